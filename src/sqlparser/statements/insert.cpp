// INSERT: the column list, VALUES rows, DEFAULT VALUES or a query; INTO is
// added where T-SQL left it out.
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/dml_top.h"
#include "sqlparser/statements/output_clause.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;
using namespace sqldml;

namespace {

// One row of VALUES: its parentheses and the "," after it.
struct ValuesRow {
  Token* open = nullptr;
  Token* close = nullptr;
  Token* comma = nullptr;
};

bool IsFiller(const Token* t) { return t->IsRemoved() || t->type == TOKEN_COMMENT || Token::IsBlank(t); }

Token* NextLive(Token* t) {
  for (Token* n = t != nullptr ? Token::NextPastBlank(t) : nullptr; n != nullptr; n = Token::NextPastBlank(n))
    if (!IsFiller(n)) return n;
  return nullptr;
}

Token* PrevLive(Token* t) {
  for (Token* n = t != nullptr ? Token::PrevPastBlank(t) : nullptr; n != nullptr; n = Token::PrevPastBlank(n))
    if (!IsFiller(n)) return n;
  return nullptr;
}

// Removes a list item of one token with the "," after it, or the one
// before it when it is the last item.
void RemoveListItem(Token* item) {
  Token* after = NextLive(item);
  if (IsCharToken(after, ',')) {
    Token::Remove(item, false);
    Token::Remove(after, false);
    return;
  }
  Token* before = PrevLive(item);
  if (IsCharToken(before, ',')) Token::RemoveRange(before, item);
  else Token::Remove(item, false);
}

// Whether the text written before `t` ends in a blank or a line feed.
bool BlankBefore(Token* t) {
  for (Token* p = t != nullptr ? static_cast<Token*>(t->prev) : nullptr; p != nullptr; p = p->prev) {
    if (p->IsRemoved()) continue;
    return Token::IsBlank(p);
  }
  return true;
}

// Rows given by a sequence's next value: SQL Server fills an identity
// column itself, so the value leaves with its column.
void RemoveSequenceValues(const std::vector<Token*>& columns, const std::vector<Token*>& values,
                          std::vector<bool>& removed) {
  for (size_t i = 0; i < values.size() && i < columns.size(); ++i) {
    Token* value = values[i];
    if (value == nullptr || value->type != TOKEN_IDENT || value->role != ROLE_SEQUENCE_NEXT) continue;
    RemoveListItem(value);
    if (removed.size() < columns.size()) removed.resize(columns.size(), false);
    if (!removed[i]) RemoveListItem(columns[i]);
    removed[i] = true;
  }
}

// Several VALUES rows become one query: SELECT values FROM dual, joined by
// UNION ALL.
void ConvertValuesRowsToDual(SqlParser& p, Token* insert, Token* values, const std::vector<ValuesRow>& rows) {
  if (rows.size() < 2) return;
  for (const ValuesRow& row : rows)
    if (row.open == nullptr || row.close == nullptr) return;
  Token::Remove(values, false);
  for (const ValuesRow& row : rows) {
    Token::Change(row.open, BlankBefore(row.open) ? "SELECT " : " SELECT ", insert);
    p.Prepend(row.close, " FROM ", insert);
    p.PrependRaw(row.close, "dual");
    row.close->flags |= TOKEN_REMOVED;
    if (row.comma != nullptr) Token::Change(row.comma, " UNION ALL", insert);
  }
}

// RETURNING column INTO variable after the rows: the identity value the
// INSERT gave, read by SCOPE_IDENTITY() in a statement of its own.
void ConvertReturningToScopeIdentity(SqlParser& p, Token* last_row) {
  Token* returning = p.GetNextWordToken("RETURNING");
  if (returning == nullptr) return;
  Token* column = p.GetNextIdentToken(IDENT_COLUMN);
  Token* into = column != nullptr ? p.GetNextWordToken("INTO") : nullptr;
  Token* variable = into != nullptr ? p.GetNextIdentToken(IDENT_VARIABLE) : nullptr;
  if (variable == nullptr) return;
  Token::Change(into, "SET", into);
  SqlParser::ToSqlServerVariable(variable);
  p.AppendRaw(variable, " = SCOPE_IDENTITY()");
  p.AppendRaw(last_row, ";");
  Token::RemoveRange(returning, column);
}

// Whether the output text of a query holds a LIMIT, OFFSET or FETCH of its
// own, outside brackets and quotes: a second LIMIT cannot follow it.
bool LimitsItsRows(const std::string& query) {
  auto name_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
  int depth = 0;
  char quote = 0;
  for (size_t i = 0; i < query.size(); ++i) {
    const char c = query[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0 && (i == 0 || !name_char(query[i - 1]))) {
      for (std::string_view word : {"LIMIT", "OFFSET", "FETCH"}) {
        const size_t end = i + word.size();
        if (end <= query.size() && EqualsNoCase(query.data() + i, word.data(), word.size()) &&
            (end == query.size() || !name_char(query[end])))
          return true;
      }
    }
  }
  return false;
}

// INSERT TOP (n) inserts n of the rows: a query's rows take LIMIT n, in a
// sub-query when the query limits its rows itself; VALUES rows beyond a
// number n go, and a count of another kind is a LIMIT of the rows.
void LimitInsertedRows(SqlParser& p, const DmlTop& top, Token* insert, Token* first, Token* last,
                       const std::vector<ValuesRow>* rows) {
  if (top.top == nullptr || first == nullptr || last == nullptr) return;
  Token::RemoveRange(top.top, top.end);
  if (rows != nullptr && top.first == top.last && Token::IsNumber(top.first)) {
    const int32_t n = Token::GetInt(top.first);
    if (n > 0 && static_cast<size_t>(n) < rows->size()) Token::RemoveRange((*rows)[n - 1].comma, rows->back().close);
    if (n > 0) return;
  }
  last = WithInsertedAfter(last);
  if (rows == nullptr && LimitsItsRows(OutputRange(first, last))) {
    p.Prepend(first, "SELECT * FROM ", insert);
    p.PrependRaw(first, "(");
    last = p.AppendRaw(last, ") ");
    last = p.Append(last, "AS", insert);
    last = p.AppendRaw(last, " insert_top");
  }
  last = p.Append(last, " LIMIT ", insert);
  p.AppendCopies(last, top.first, top.last, true);
}

}  // namespace

bool SqlParser::ParseInsertStatement(Token* insert) {
  if (insert == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseInsertStatement(%.*s)", Len(insert), Txt(insert));
  routine_.statement_start = insert;
  // INSERT TOP (n): a LIMIT of the rows. TOP n PERCENT stays as written.
  DmlTop top;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    top = ReadDmlTop(*this);
    if (top.percent) {
      WarnEntry(top.top, "INSERT TOP (n) PERCENT kept as written");
      top = DmlTop{};
    }
  }
  Token* into = GetNextWordToken("INTO");
  if (into == nullptr) {
    // T-SQL may leave out INTO; PostgreSQL requires it.
    if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
    Token* name = GetNextToken();
    bool table = IsName(name) && !sqlwords::EndsClause(*this, name);
    PushBack(name);
    if (!table) return false;
    Append(insert, " INTO", insert);
  }
  Token* table = GetNextIdentToken(IDENT_OBJECT);
  if (table == nullptr) return false;
  routine_.last_insert = table;
  ParseTableHints(false);  // INSERT INTO t WITH (TABLOCK): no "(hint)" form, a column list may follow

  // The column list.
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    Token* t = GetNextToken();
    if (t != nullptr && IsName(t) && !sqlwords::EndsClause(*this, t) && !Is(t, "EXEC") && IsValidAlias(t)) {
      open = GetNextCharToken('(');  // after an alias
    } else {
      PushBack(t);
    }
  }
  // The kinds of the columns filled, when the script defines the table: a
  // BIT column's 0 and 1 become FALSE and TRUE.
  std::vector<ScriptTypes::Kind> kinds;
  bool known = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && table->source != nullptr;
  std::string_view table_name = known ? std::string_view(table->source, table->source_len) : std::string_view();
  std::vector<Token*> columns;
  const ScriptTypes::Columns* table_columns = nullptr;
  if (open != nullptr) {
    Token* next = GetNextToken();
    PushBack(next);
    if (Is(next, "SELECT") || Is(next, "WITH") || IsCharToken(next, '(')) {
      PushBack(open);  // a parenthesised query, no column list
      open = nullptr;
    } else {
      if (known) table_columns = script_types_.Find(RoutineKey(), table_name);
      // Room for most column lists at once.
      columns.reserve(16);
      if (known) kinds.reserve(16);
      for (;;) {
        Token* column = GetNextIdentToken(IDENT_COLUMN);
        if (column == nullptr) break;
        columns.push_back(column);
        if (known)
          kinds.push_back(column->source == nullptr
                              ? ScriptTypes::KIND_UNKNOWN
                              : ScriptTypes::ColumnKind(table_columns,
                                                        std::string_view(column->source, column->source_len)));
        if (GetNextCharToken(',') == nullptr) break;
      }
      GetNextCharToken(')');
    }
  }
  // Without a column list T-SQL fills the columns but the IDENTITY one, in
  // their order, where PostgreSQL would start with it: they are named.
  std::vector<std::string> filled;
  if (known && open == nullptr) {
    if (const ScriptTypes::IdentityTable* identity = script_types_.FindIdentityTable(RoutineKey(), table_name);
        identity != nullptr && !identity->identity.empty())
      filled = identity->filled;
    kinds = script_types_.FilledKinds(RoutineKey(), table_name);
  }
  auto name_filled = [&]() -> Token* {
    if (filled.empty()) return nullptr;
    std::string list;
    for (const std::string& column : filled) list += (list.empty() ? " (" : ", ") + column;
    filled.clear();
    return AppendRaw(table, list + ")");
  };
  auto convert_bits = [&](const std::vector<Token*>& values) {
    for (size_t i = 0; i < values.size() && i < kinds.size(); ++i)
      if (values[i] != nullptr && kinds[i] == ScriptTypes::KIND_BIT) ConvertBitLiteral(values[i]);
  };
  // T-SQL cuts a fraction toward zero for an integer column, converts a
  // string variable for a DATETIME or integer one and gives the UTC clock's
  // instant to a DATETIMEOFFSET one.
  auto fit_to_columns = [&](const std::vector<std::pair<Token*, Token*>>& spans) {
    for (size_t i = 0; i < spans.size() && i < kinds.size(); ++i) {
      if (spans[i].first == spans[i].second && CastStringToColumn(spans[i].first, kinds[i])) continue;
      if (kinds[i] == ScriptTypes::KIND_DATETIMEOFFSET)
        function_args::UtcClockAsInstant(*this, spans[i].first, spans[i].second);
      if (kinds[i] == ScriptTypes::KIND_INTEGER || kinds[i] == ScriptTypes::KIND_BIGINT)
        TruncateAssignedInteger(spans[i].first, spans[i].second);
    }
  };

  OutputClause output;
  ReadOutputClause(*this, output);

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && output.output == nullptr) {
    // INSERT ... EXEC: the rows of a procedure or of dynamic SQL.
    Token* head_last = GetLastToken();
    Token* exec = GetNextWordToken("EXEC");
    if (exec == nullptr) exec = GetNextWordToken("EXECUTE");
    if (exec != nullptr) {
      std::vector<std::string> names = filled;
      for (Token* column : columns) names.push_back(OutputText(column));
      // A script's statement stays as written, and so does one the reader
      // leaves.
      Token* list = routine_.object_type != ROUTINE_NONE ? name_filled() : nullptr;
      if (ParseInsertExec(insert, WithInsertedAfter(head_last), exec, table, names)) return true;
      if (list != nullptr) list->flags |= TOKEN_REMOVED;
      filled.clear();
      PushBack(exec);
    }
  }
  // A row of values, which a CATCH part may write through write_committed.
  Token* write_values = nullptr;
  Token* write_values_end = nullptr;
  if (Token* values_word = GetNextWordToken("VALUES")) {
    name_filled();
    PushContext(CONTEXT_INSERT);
    std::vector<ValuesRow> rows;
    std::vector<Token*> values;
    values.reserve(16);  // a row's values, taken again for each row
    std::vector<std::pair<Token*, Token*>> spans;
    std::vector<bool> sequence_columns;
    for (;;) {
      Token* row_open = GetNextCharToken('(');
      if (row_open == nullptr) break;
      values.clear();
      spans.clear();
      ReadValueList(*this, &values, &spans);
      convert_bits(values);
      fit_to_columns(spans);
      if (IsTarget(SQL_SQLSERVER) && !IsSqlServerSource()) RemoveSequenceValues(columns, values, sequence_columns);
      Token* row_close = GetNextCharToken(')');
      Token* comma = GetNextCharToken(',');
      rows.push_back({row_open, row_close, comma});
      if (comma == nullptr) break;
    }
    PopContext(CONTEXT_INSERT);
    if (rows.empty()) return false;
    if (rows.size() == 1) {
      write_values = rows[0].open;
      write_values_end = rows[0].close;
    }
    LimitInsertedRows(*this, top, insert, values_word, FirstNotNull(rows.back().close, GetLastToken()), &rows);
    if (IsTarget(SQL_ORACLE)) ConvertValuesRowsToDual(*this, insert, values_word, rows);
    if (IsTarget(SQL_SQLSERVER) && !IsSqlServerSource()) ConvertReturningToScopeIdentity(*this, FirstNotNull(rows.back().close, GetLastToken()));
  } else if (Token* default_word = GetNextWordToken("DEFAULT")) {
    if (GetNextWordToken("VALUES") == nullptr) return false;
    if (open != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE)
      WarnStatementOnce(default_word, "DEFAULT VALUES after a column list kept as written: PostgreSQL takes "
                                      "DEFAULT VALUES without one");
  } else {
    name_filled();
    // The select list reads the kinds for its constant columns.
    insert_kinds_ = std::move(kinds);
    Token* query_first = GetNextToken();
    PushBack(query_first);
    bool query = ReadQuery(*this, SELECT_INSERT_SOURCE);
    insert_kinds_.clear();
    if (!query) return false;  // INSERT ... EXEC and other forms: left to the fall-backs
    if (Is(query_first, "SELECT")) {
      write_values = query_first;
      write_values_end = GetLastToken();
    }
    LimitInsertedRows(*this, top, insert, query_first, GetLastToken(), nullptr);
  }
  MoveOutputIntoWith(*this, insert, GetLastToken(), output);
  if (IsTarget(SQL_ORACLE)) AddInsertHandlers(insert);
  SqlServerAddStmtDelimiter(false);
  NoteIdentityInsert(insert, table);
  if (output.output == nullptr && top.top == nullptr) NoteWriteAfterRollback(insert, table, write_values, write_values_end);
  else NoteWriteAfterRollback(insert, table, nullptr, nullptr);
  return true;
}

// Keeps a T-SQL routine's INSERT with the token its statement ends with.
void SqlParser::NoteIdentityInsert(Token* insert, Token* table) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || routine_.object_type == ROUTINE_NONE) return;
  if (Token* end = StatementEndToken()) routine_.identity_inserts.Add(insert, table, end);
}

namespace {

// The output text of `first` through `last`, the removed tokens left out.
std::string Written(const Token* first, const Token* last) {
  std::string text;
  for (const Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved()) text += OutputText(t);
    if (t == last) break;
  }
  return text;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80); }

// The items of a list written as PL/pgSQL: split at its commas outside
// parentheses, quotes and comments, each without the blanks around it.
// Empty when the text ends inside one of them.
std::vector<std::string> ListItems(std::string_view text) {
  std::vector<std::string> items;
  std::string item;
  int depth = 0;
  auto end_item = [&]() {
    const size_t from = item.find_first_not_of(" \t\r\n");
    items.push_back(from == std::string::npos ? std::string() : item.substr(from, item.find_last_not_of(" \t\r\n") - from + 1));
    item.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      // E'...' takes backslash escapes.
      const bool escapes = c == '\'' && i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e') &&
                           (i < 2 || !IsWordChar(text[i - 2]));
      size_t j = i + 1;
      for (; j < text.size(); ++j) {
        if (escapes && text[j] == '\\') {
          ++j;
        } else if (text[j] == c) {
          if (j + 1 < text.size() && text[j + 1] == c) ++j;
          else break;
        }
      }
      if (j >= text.size()) return {};
      item.append(text.substr(i, j + 1 - i));
      i = j;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      const size_t j = text.find('\n', i);
      if (j == std::string_view::npos) return {};
      item.append(text.substr(i, j + 1 - i));
      i = j;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t j = text.find("*/", i + 2);
      if (j == std::string_view::npos) return {};
      item.append(text.substr(i, j + 2 - i));
      i = j + 1;
    } else if (c == ',' && depth == 0) {
      end_item();
    } else {
      if (c == '(' || c == '[') ++depth;
      if (c == ')' || c == ']') --depth;
      if (depth < 0) return {};
      item += c;
    }
  }
  if (depth != 0) return {};
  end_item();
  return items;
}

// Whether `item` is one of the words `words` at depth 0, outside quotes:
// read from the items ListItems gives, whose quotes are whole.
bool HasTopLevelWord(std::string_view item, std::initializer_list<std::string_view> words) {
  int depth = 0;
  for (size_t i = 0; i < item.size(); ++i) {
    const char c = item[i];
    if (c == '\'' || c == '"') {
      const size_t j = item.find(c, i + 1);
      if (j == std::string_view::npos) return false;
      i = j;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0 && IsWordChar(c) && (i == 0 || !IsWordChar(item[i - 1]))) {
      size_t j = i;
      while (j < item.size() && IsWordChar(item[j])) ++j;
      for (std::string_view w : words)
        if (j - i == w.size() && EqualsNoCase(item.data() + i, w.data(), w.size())) return true;
      i = j - 1;
    }
  }
  return false;
}

// A select item without its "AS name".
std::string WithoutAlias(const std::string& item) {
  size_t end = item.size();
  if (end > 0 && item[end - 1] == '"') {
    const size_t open = item.rfind('"', end - 2);
    if (open == std::string::npos) return item;
    end = open;
  } else {
    while (end > 0 && IsWordChar(item[end - 1])) --end;
    if (end == item.size()) return item;
  }
  size_t as = end;
  while (as > 0 && (item[as - 1] == ' ' || item[as - 1] == '\t' || item[as - 1] == '\r' || item[as - 1] == '\n')) --as;
  if (as == end || as < 2 || !EqualsNoCase(item.data() + as - 2, "AS", 2) || (as > 2 && IsWordChar(item[as - 3])))
    return item;
  std::string value = item.substr(0, as - 2);
  value.erase(value.find_last_not_of(" \t\r\n") + 1);
  return value;
}

// Whether a select item still ends with a name after a blank that can only
// be its alias (`'x' note`): the word before it ends an operand, and is no
// word that an operand follows (AND, IS, COLLATE, ...).
bool EndsWithBareAlias(const std::string& item) {
  size_t end = item.size();
  if (end > 0 && item[end - 1] == '"') {
    const size_t open = end >= 2 ? item.rfind('"', end - 2) : std::string::npos;
    if (open == std::string::npos) return false;
    end = open;
  } else {
    while (end > 0 && IsWordChar(item[end - 1])) --end;
    if (end == item.size()) return false;
    static constexpr std::string_view kOperands[] = {"END", "NULL", "TRUE", "FALSE", "UNKNOWN"};
    for (std::string_view w : kOperands)
      if (item.size() - end == w.size() && EqualsNoCase(item.data() + end, w.data(), w.size())) return false;
  }
  size_t before = end;
  while (before > 0 && (item[before - 1] == ' ' || item[before - 1] == '\t' || item[before - 1] == '\r' ||
                        item[before - 1] == '\n'))
    --before;
  if (before == end || before == 0) return false;
  const char last = item[before - 1];
  if (!IsWordChar(last) && last != ')' && last != '\'' && last != '"' && last != ']') return false;
  size_t word = before;
  while (word > 0 && IsWordChar(item[word - 1])) --word;
  static constexpr std::string_view kLeadsAnOperand[] = {
      "AND", "OR", "NOT", "IS", "LIKE", "ILIKE", "IN", "BETWEEN", "COLLATE", "WHEN", "THEN", "ELSE", "CASE",
      "SIMILAR", "TO", "ESCAPE", "DISTINCT", "FROM", "ANY", "ALL", "SOME", "EXISTS", "AS", "ZONE"};
  for (std::string_view w : kLeadsAnOperand)
    if (before - word == w.size() && EqualsNoCase(item.data() + word, w.data(), w.size())) return false;
  return true;
}

// A value written the same in the statement write_committed runs: a
// string or number literal, NULL, TRUE, FALSE or DEFAULT.
bool IsConstantValue(const std::string& item) {
  if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') {
    for (size_t i = 1; i + 1 < item.size(); ++i)
      if (item[i] == '\'' && item[++i] != '\'') return false;
    return true;
  }
  static constexpr std::string_view kWords[] = {"NULL", "TRUE", "FALSE", "DEFAULT"};
  for (std::string_view w : kWords)
    if (item.size() == w.size() && EqualsNoCase(item.data(), w.data(), w.size())) return true;
  size_t i = item.size() > 1 && item[0] == '-' ? 1 : 0;
  bool digits = false;
  for (; i < item.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(item[i]))) digits = true;
    else if (item[i] != '.') return false;
  }
  return digits;
}

}  // namespace

void SqlParser::NoteWriteAfterRollback(Token* insert, Token* table, Token* values, Token* values_end) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || routine_.object_type != ROUTINE_PROCEDURE || learning_ ||
      routine_.catch_scopes.empty())
    return;
  CatchScope& scope = routine_.catch_scopes.back();
  if (!scope.rolled_back || scope.try_depth != routine_.try_depth) return;
  CatchScope::Write write{insert, nullptr, values, values_end, false};
  // A temporary table or a table variable is the session's: a second
  // connection does not see it, and it goes with the call in T-SQL too.
  const bool own = table != nullptr && table->source != nullptr && table->source_len > 0 &&
                   (table->source[0] == '#' || table->source[0] == '@');
  Token* end = StatementEndToken();
  if (values != nullptr && values_end != nullptr && !own && end != nullptr && OutputText(end) == ";" && end->prev != nullptr)
    write.last = end->prev;
  else
    write.values = write.values_end = nullptr;
  scope.writes_after_rollback.push_back(write);
}

// INSERT INTO log (a, b, c) VALUES (@p, ERROR_NUMBER(), 'x') becomes
//   PERFORM write_committed(format('INSERT INTO log (a, b, c) VALUES (%L, %L, ''x'')', vp, error_number_of(...)));
// the values worked out here and put in as literals, which the INSERT of the
// second connection gives the columns' types; a constant stays in the text.
// INSERT ... SELECT of values without FROM takes a VALUES row.
bool SqlParser::WriteCommitted(const CatchScope::Write& write) {
  if (write.values == nullptr || write.last == nullptr) return false;
  const bool select = Is(write.values, "SELECT");
  const std::string list = select ? Written(write.values->next, write.values_end)
                                  : Written(write.values->next, write.values_end->prev);
  std::vector<std::string> items = ListItems(list);
  if (items.empty()) return false;
  // The statement as it runs (`statement`) and as format()'s format, which
  // doubles its "%" and puts %L for each value worked out here.
  std::string statement = Written(write.first, select ? write.values->prev : write.values);
  statement.erase(statement.find_last_not_of(" \t\r\n") + 1);
  if (select) statement += " VALUES (";
  std::string format;
  AppendDoubling(format, statement, '%');
  std::string arguments;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string item = select ? WithoutAlias(items[i]) : items[i];
    if (item.empty() || (select && (EndsWithBareAlias(item) ||
                                    HasTopLevelWord(item, {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT",
                                                           "INTERSECT", "INTO", "LIMIT", "OFFSET", "FETCH", "WINDOW",
                                                           "DISTINCT", "TOP", "DEFAULT"}))))
      return false;
    const std::string separator = i > 0 ? ", " : "";
    statement += separator;
    format += separator;
    if (IsConstantValue(item)) {
      statement += item;
      AppendDoubling(format, item, '%');
    } else {
      format += "%L";
      arguments += ", " + item;
    }
  }
  std::string rest = select ? std::string(")") : Written(write.values_end, write.last);
  rest.erase(rest.find_last_not_of(" \t\r\n") + 1);
  statement += rest;
  AppendDoubling(format, rest, '%');
  const std::string call = arguments.empty()
                               ? "PERFORM write_committed('" + QuotesDoubled(statement) + "')"
                               : "PERFORM write_committed(format('" + QuotesDoubled(format) + "'" + arguments + "))";
  for (Token* t = write.first->next; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (t == write.last) break;
  }
  Token::ChangeRaw(write.first, call);
  WarnEntry(write.first, "INSERT after the CATCH part's ROLLBACK written through write_committed, a second connection "
                         "to the database: T-SQL commits it at once, and the error raised after it would undo it here; "
                         "the database needs the dblink extension");
  return true;
}
