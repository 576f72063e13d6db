#include "sqlparser/script_types.h"

#include <algorithm>
#include <cstddef>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool IsLocal(std::string_view key) { return !key.empty() && (key[0] == '#' || key[0] == '@'); }

// The last part of a dotted name, for a column written with its table.
std::string_view LastPart(std::string_view name) {
  // A dot inside brackets or quotes belongs to the part.
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '[') {
      quote = ']';
    } else if (c == '"') {
      quote = '"';
    } else if (c == '.') {
      start = i + 1;
    }
  }
  return name.substr(start);
}

// Key(routine), kept for the routine the look-ups keep asking about.
const std::string& RoutineKeyOf(std::string_view routine) {
  thread_local std::string text;
  thread_local std::string key;
  if (std::string_view(text) != routine) {
    text.assign(routine);
    key.clear();
    ScriptTypes::AppendKey(key, routine);
  }
  return key;
}

// The thread's buffer for a look-up's key, emptied: a look-up allocates
// nothing once it has grown. Valid up to the next look-up.
std::string& LookupBuffer() {
  thread_local std::string key;
  key.clear();
  return key;
}

// Key(name) in the look-up buffer.
const std::string& LookupKey(std::string_view name) {
  std::string& key = LookupBuffer();
  ScriptTypes::AppendKey(key, name);
  return key;
}

}  // namespace

std::string ScriptTypes::Key(std::string_view name) {
  std::string key;
  AppendKey(key, name);
  return key;
}

void ScriptTypes::AppendKey(std::string& out, std::string_view name) {
  const size_t start = out.size();
  out.resize(start + name.size());
  char* to = out.data() + start;
  for (char c : name)
    if (c != '[' && c != ']' && c != '"') *to++ = Lower(c);
  out.resize(static_cast<size_t>(to - out.data()));
  std::string_view key(out.data() + start, out.size() - start);
  size_t drop = 0;
  if (key.size() > 4 && key.compare(0, 4, "dbo.") == 0) drop = 4;
  // tempdb..#t is #t.
  if (key.size() - drop > 8 && key.compare(drop, 8, "tempdb..") == 0) drop += 8;
  if (drop != 0) out.erase(start, drop);
}

ScriptTypes::Kind ScriptTypes::KindOf(std::string_view type) {
  std::string key = Key(type);
  size_t end = key.find_first_of(" (\t\r\n");
  if (end != std::string::npos) key.resize(end);
  if (key.size() > 4 && key.compare(0, 4, "sys.") == 0) key.erase(0, 4);
  if (key == "bit") return KIND_BIT;
  static constexpr std::string_view kStrings[] = {"char", "varchar", "nchar", "nvarchar", "text", "ntext", "sysname"};
  for (std::string_view s : kStrings)
    if (key == s) return KIND_STRING;
  if (key == "int" || key == "integer" || key == "smallint" || key == "tinyint") return KIND_INTEGER;
  if (key == "bigint") return KIND_BIGINT;
  if (key == "decimal" || key == "numeric" || key == "dec" || key == "money" || key == "smallmoney") return KIND_EXACT;
  if (key == "float" || key == "real") return KIND_FLOAT;
  return key.empty() ? KIND_UNKNOWN : KIND_OTHER;
}

std::string ScriptTypes::TableKey(std::string_view routine, std::string_view table) {
  std::string key;
  AppendTableKey(key, routine, table);
  return key;
}

void ScriptTypes::AppendTableKey(std::string& out, std::string_view routine, std::string_view table) {
  const size_t start = out.size();
  AppendKey(out, table);
  // Temporary tables and table variables are the routine's own.
  if (!IsLocal(std::string_view(out).substr(start))) return;
  // routine key, \x01, then the table's.
  const std::string& routine_key = RoutineKeyOf(routine);
  out.insert(start, routine_key.size() + 1, '\x01');
  std::copy(routine_key.begin(), routine_key.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
}

void ScriptTypes::StartTable(std::string_view routine, std::string_view table) {
  tables_[TableKey(routine, table)].clear();
}

void ScriptTypes::AddColumn(std::string_view routine, std::string_view table, std::string_view column, Kind kind) {
  Columns& columns = tables_[TableKey(routine, table)];
  std::string name = Key(column);
  for (auto& [known, known_kind] : columns)
    if (known == name) {
      known_kind = kind;
      return;
    }
  columns.emplace_back(std::move(name), kind);
}

void ScriptTypes::AddFunction(std::string_view name, Kind kind) { functions_[Key(name)] = kind; }

ScriptTypes::Kind ScriptTypes::FunctionKind(std::string_view name) const {
  auto it = functions_.find(LookupKey(name));
  return it != functions_.end() ? it->second : KIND_UNKNOWN;
}

const ScriptTypes::Columns* ScriptTypes::Find(std::string_view routine, std::string_view table) const {
  std::string& key = LookupBuffer();
  AppendTableKey(key, routine, table);
  auto it = tables_.find(key);
  return it != tables_.end() ? &it->second : nullptr;
}

std::vector<ScriptTypes::Kind> ScriptTypes::ColumnKinds(std::string_view routine, std::string_view table) const {
  std::vector<Kind> kinds;
  if (const Columns* columns = Find(routine, table))
    for (const auto& column : *columns) kinds.push_back(column.second);
  return kinds;
}

ScriptTypes::Kind ScriptTypes::ColumnKind(std::string_view routine, std::string_view table,
                                          std::string_view column) const {
  const Columns* columns = Find(routine, table);
  if (columns == nullptr) return KIND_UNKNOWN;
  const std::string& name = LookupKey(LastPart(column));
  for (const auto& [known, kind] : *columns)
    if (known == name) return kind;
  return KIND_UNKNOWN;
}

void ScriptTypes::UseTable(std::string_view routine, std::string_view table) {
  const Columns* columns = Find(routine, table);
  if (columns == nullptr || std::find(scope_.begin(), scope_.end(), columns) != scope_.end()) return;
  scope_.push_back(columns);
}

ScriptTypes::Kind ScriptTypes::ScopeColumnKind(std::string_view column) const {
  if (scope_.empty()) return KIND_UNKNOWN;
  const std::string& name = LookupKey(LastPart(column));
  Kind found = KIND_UNKNOWN;
  for (const Columns* columns : scope_) {
    for (const auto& [known, kind] : *columns) {
      if (known != name) continue;
      if (found != KIND_UNKNOWN && found != kind) return KIND_UNKNOWN;
      found = kind;
    }
  }
  return found;
}
