// The script's procedures, looked up by their names as SQL Server takes them.
#include "sqlparser/script_procedures.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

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
  for (const std::string& callee : it->second->callees)
    if ((called_[callee] += by) == 0) called_.erase(callee);
}

std::string ScriptProcedures::CalledKey(std::string_view name) {
  // The dots outside brackets and double quotes part the name.
  std::vector<size_t> dots;
  char quote = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (quote != 0) quote = c == quote ? 0 : quote;
    else if (c == '[') quote = ']';
    else if (c == '"') quote = '"';
    else if (c == '.') dots.push_back(i);
  }
  if (dots.size() != 2) return Key(name);
  // db..p names the procedure in the default schema.
  return Key(name.substr(dots[1] == dots[0] + 1 ? dots[1] + 1 : dots[0] + 1));
}

void ScriptProcedures::Record(std::string_view name, ScriptProcedure procedure) {
  std::string key = Key(name);
  log_.Replaced(key);
  CountCalls(key, -1);
  procedures_.insert_or_assign(key, SharedRecord<ScriptProcedure>(std::move(procedure)));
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
  return it != procedures_.end() ? &*it->second : nullptr;
}

bool ScriptProcedures::Exists(std::string_view name) const {
  std::string key = Key(name);
  const bool present = procedures_.contains(key);
  log_.ReadPresence(key, present);
  return present;
}

int ScriptProcedures::ResultSets(std::string_view name) const { return ResultSetsOf(Key(name), 0, false); }

int ScriptProcedures::LeastResultSets(std::string_view name) const { return ResultSetsOf(Key(name), 0, true); }

int ScriptProcedures::PathsResultSets(const ResultSetPaths& paths, std::string_view own) const {
  return PathsOf(Key(own), paths, 0);
}

int ScriptProcedures::ResultSetsOf(const std::string& key, int depth, bool least) const {
  log_.Read(key);
  auto it = procedures_.find(key);
  if (it == procedures_.end() || depth > kMaxCallDepth) return 0;
  const ScriptProcedure& procedure = *it->second;
  const ResultSetPaths& paths = least ? procedure.least_paths : procedure.most_paths;
  if (!paths.classes.empty()) return PathsOf(key, paths, depth);
  int count = procedure.own_result_sets;
  for (const std::string& callee : procedure.callees) {
    std::set<std::string> seen;
    if (callee == key || ReachesKey(callee, key, seen, depth + 1)) continue;
    count += ResultSetsOf(callee, depth + 1, least);
  }
  return count;
}

// A callee that leads back to `key` passes nothing on.
int ScriptProcedures::PathsOf(const std::string& key, const ResultSetPaths& paths, int depth) const {
  int result = 0;
  bool first = true;
  for (const ResultSetPath& path : paths.classes) {
    int count = path.own;
    for (const std::string& callee : path.callees) {
      std::set<std::string> seen;
      if (callee == key || ReachesKey(callee, key, seen, depth + 1)) continue;
      count += ResultSetsOf(callee, depth + 1, !paths.most);
    }
    result = first ? count : paths.most ? std::max(result, count) : std::min(result, count);
    first = false;
  }
  return result;
}

namespace {

// Whether `a` holds each callee of `b` at least as many times.
bool HoldsCallees(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return std::includes(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

void ResultSetPaths::AddOwn(int n) {
  for (ResultSetPath& path : classes) path.own += n;
}

void ResultSetPaths::AddCallee(const std::string& key) {
  for (ResultSetPath& path : classes) path.callees.insert(std::upper_bound(path.callees.begin(), path.callees.end(), key), key);
}

void ResultSetPaths::Join(const ResultSetPaths& other) {
  for (const ResultSetPath& path : other.classes) {
    // One that a class bounds already adds nothing; one that bounds classes
    // takes their place.
    auto bounds = [this](const ResultSetPath& a, const ResultSetPath& b) {
      return most ? a.own >= b.own && HoldsCallees(a.callees, b.callees)
                  : a.own <= b.own && HoldsCallees(b.callees, a.callees);
    };
    if (std::any_of(classes.begin(), classes.end(), [&](const ResultSetPath& c) { return bounds(c, path); })) continue;
    std::erase_if(classes, [&](const ResultSetPath& c) { return bounds(path, c); });
    classes.push_back(path);
  }
  if (classes.size() <= kMaxClasses) return;
  // One class for all: the most of each, or the least.
  ResultSetPath merged = classes.front();
  for (size_t i = 1; i < classes.size(); ++i) {
    const ResultSetPath& c = classes[i];
    std::vector<std::string> callees;
    if (most) {
      merged.own = std::max(merged.own, c.own);
      std::set_union(merged.callees.begin(), merged.callees.end(), c.callees.begin(), c.callees.end(),
                     std::back_inserter(callees));
    } else {
      merged.own = std::min(merged.own, c.own);
      std::set_intersection(merged.callees.begin(), merged.callees.end(), c.callees.begin(), c.callees.end(),
                            std::back_inserter(callees));
    }
    merged.callees = std::move(callees);
  }
  classes = {merged};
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
  for (const auto& [key, record] : procedures_) {
    // Any procedure's list may change the answer.
    log_.Read(key);
    const ScriptProcedure& procedure = *record;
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
  for (const std::string& callee : it->second->callees)
    if (callee == to || ReachesKey(callee, to, seen, depth + 1)) return true;
  return false;
}
