// INSERT: the column list, VALUES rows, DEFAULT VALUES or a query; INTO is
// added where T-SQL left it out.
#include <cstring>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/output_clause.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;
using namespace sqldml;

bool SqlParser::ParseInsertStatement(Token* insert) {
  if (insert == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseInsertStatement(%.*s)", Len(insert), Txt(insert));
  routine_.statement_start = insert;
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
  if (open != nullptr) {
    Token* next = GetNextToken();
    PushBack(next);
    if (Is(next, "SELECT") || Is(next, "WITH") || IsCharToken(next, '(')) {
      PushBack(open);  // a parenthesised query, no column list
      open = nullptr;
    } else {
      for (;;) {
        Token* column = GetNextIdentToken(IDENT_COLUMN);
        if (column == nullptr) break;
        columns.push_back(column);
        if (known)
          kinds.push_back(column->source == nullptr
                              ? ScriptTypes::KIND_UNKNOWN
                              : script_types_.ColumnKind(RoutineKey(), table_name,
                                                         std::string_view(column->source, column->source_len)));
        if (GetNextCharToken(',') == nullptr) break;
      }
      GetNextCharToken(')');
    }
  }
  if (known && open == nullptr) kinds = script_types_.ColumnKinds(RoutineKey(), table_name);
  auto convert_bits = [&](const std::vector<Token*>& values) {
    for (size_t i = 0; i < values.size() && i < kinds.size(); ++i)
      if (values[i] != nullptr && kinds[i] == ScriptTypes::KIND_BIT) ConvertBitLiteral(values[i]);
  };

  OutputClause output;
  ReadOutputClause(*this, output);

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && output.output == nullptr) {
    // INSERT ... EXEC: the rows of a procedure or of dynamic SQL.
    Token* head_last = GetLastToken();
    Token* exec = GetNextWordToken("EXEC");
    if (exec == nullptr) exec = GetNextWordToken("EXECUTE");
    if (exec != nullptr) {
      if (ParseInsertExec(insert, head_last, exec, table, columns)) return true;
      PushBack(exec);
    }
  }
  if (GetNextWordToken("VALUES") != nullptr) {
    PushContext(CONTEXT_INSERT);
    bool rows = false;
    std::vector<Token*> values;
    for (;;) {
      if (GetNextCharToken('(') == nullptr) break;
      rows = true;
      values.clear();
      ReadValueList(*this, &values);
      convert_bits(values);
      GetNextCharToken(')');
      if (GetNextCharToken(',') == nullptr) break;
    }
    PopContext(CONTEXT_INSERT);
    if (!rows) return false;
  } else if (GetNextWordToken("DEFAULT") != nullptr) {
    if (GetNextWordToken("VALUES") == nullptr) return false;
  } else {
    // The select list reads the kinds for its constant columns.
    insert_kinds_ = std::move(kinds);
    bool query = ReadQuery(*this, SELECT_INSERT_SOURCE);
    insert_kinds_.clear();
    if (!query) return false;  // INSERT ... EXEC and other forms: left to the fall-backs
  }
  MoveOutputIntoWith(*this, insert, GetLastToken(), output);
  if (IsTarget(SQL_ORACLE)) AddInsertHandlers(insert);
  SqlServerAddStmtDelimiter(false);
  return true;
}
