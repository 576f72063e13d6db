// The script's procedures, looked up by their names as SQL Server takes them.
#include "sqlparser/script_procedures.h"

#include <algorithm>
#include <cstring>

#include "sqlparser/name_case.h"

namespace {

// Deeper chains of calls than this are taken as a cycle.
constexpr int kMaxCallDepth = 64;

}  // namespace

std::string ScriptProcedures::Key(std::string_view name) {
  // Written in place; a byte left out is written over by the next.
  std::string key(name.size(), '\0');
  char* const begin = key.data();
  char* to = begin;
  for (char c : name) {
    *to = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    to += c != '[' && c != ']' && c != '"';
  }
  key.resize(static_cast<size_t>(to - begin));
  if (namecase::HasNonAscii(key)) key = namecase::Lower(key);
  if (key.size() > 4 && std::memcmp(key.data(), "dbo.", 4) == 0) key.erase(0, 4);
  return key;
}

void ScriptProcedures::CountCalls(const std::string& key, int by) {
  auto it = procedures_.find(key);
  if (it == procedures_.end()) return;
  for (const std::string& callee : it->second.callees)
    if ((called_[callee] += by) == 0) called_.erase(callee);
}

void ScriptProcedures::Record(std::string_view name, ScriptProcedure procedure) {
  std::string key = Key(name);
  log_.Replaced(key);
  CountCalls(key, -1);
  procedures_[key] = std::move(procedure);
  CountCalls(key, 1);
}

void ScriptProcedures::Apply(const Changes& changes) {
  for (const auto& change : changes.procedures) CountCalls(change.key, -1);
  KnowledgeLog<ProcedureMap>::Apply(procedures_, changes.procedures);
  for (const auto& change : changes.procedures) CountCalls(change.key, 1);
}

void ScriptProcedures::Revert(const ScriptProcedures& base) {
  const std::vector<std::string> keys(log_.written().begin(), log_.written().end());
  for (const std::string& key : keys) CountCalls(key, -1);
  log_.Revert(procedures_, base.procedures_);
  for (const std::string& key : keys) CountCalls(key, 1);
}

const ScriptProcedure* ScriptProcedures::Find(std::string_view name) const {
  std::string key = Key(name);
  log_.Read(key);
  auto it = procedures_.find(key);
  return it != procedures_.end() ? &it->second : nullptr;
}

bool ScriptProcedures::Exists(std::string_view name) const {
  std::string key = Key(name);
  const bool present = procedures_.contains(key);
  log_.ReadPresence(key, present);
  return present;
}

int ScriptProcedures::ResultSets(std::string_view name) const { return ResultSetsOf(Key(name), 0); }

int ScriptProcedures::ResultSetsOf(const std::string& key, int depth) const {
  log_.Read(key);
  auto it = procedures_.find(key);
  if (it == procedures_.end() || depth > kMaxCallDepth) return 0;
  int count = it->second.own_result_sets;
  for (const std::string& callee : it->second.callees) {
    std::set<std::string> seen;
    if (callee == key || ReachesKey(callee, key, seen, depth + 1)) continue;
    count += ResultSetsOf(callee, depth + 1);
  }
  return count;
}

bool ScriptProcedures::Reaches(std::string_view from, std::string_view to) const {
  std::set<std::string> seen;
  return ReachesKey(Key(from), Key(to), seen, 0);
}

bool ScriptProcedures::NestsInCreator(std::string_view routine, std::string_view table) const {
  const std::string to = Key(routine);
  // Most procedures are called by none: then no creator reaches them.
  log_.Read(to);
  if (!called_.contains(to)) return false;
  for (const auto& [key, procedure] : procedures_) {
    // Any procedure's list may change the answer.
    log_.Read(key);
    if (procedure.callees.empty() ||
        std::find(procedure.temp_tables.begin(), procedure.temp_tables.end(), table) == procedure.temp_tables.end())
      continue;
    std::set<std::string> seen;
    if (ReachesKey(key, to, seen, 0)) return true;
  }
  return false;
}

// A chain of calls deeper than the limit is taken as leading back, as the
// count of result sets takes it (SQL Server itself stops at 32 levels): the
// search ends there, whatever the length of the chain.
bool ScriptProcedures::ReachesKey(const std::string& from, const std::string& to, std::set<std::string>& seen,
                                  int depth) const {
  if (depth > kMaxCallDepth) return true;
  if (!seen.insert(from).second) return false;
  log_.Read(from);
  auto it = procedures_.find(from);
  if (it == procedures_.end()) return false;
  for (const std::string& callee : it->second.callees)
    if (callee == to || ReachesKey(callee, to, seen, depth + 1)) return true;
  return false;
}
