// INSERT: the column list, VALUES rows, DEFAULT VALUES or a query; INTO is
// added where T-SQL left it out.
#include <cstring>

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
  if (open != nullptr) {
    Token* next = GetNextToken();
    PushBack(next);
    if (Is(next, "SELECT") || Is(next, "WITH") || IsCharToken(next, '(')) {
      PushBack(open);  // a parenthesised query, no column list
    } else {
      for (;;) {
        if (GetNextIdentToken(IDENT_COLUMN) == nullptr) break;
        if (GetNextCharToken(',') == nullptr) break;
      }
      GetNextCharToken(')');
    }
  }

  OutputClause output;
  ReadOutputClause(*this, output);

  if (GetNextWordToken("VALUES") != nullptr) {
    PushContext(CONTEXT_INSERT);
    bool rows = false;
    for (;;) {
      if (GetNextCharToken('(') == nullptr) break;
      rows = true;
      ReadValueList(*this);
      GetNextCharToken(')');
      if (GetNextCharToken(',') == nullptr) break;
    }
    PopContext(CONTEXT_INSERT);
    if (!rows) return false;
  } else if (GetNextWordToken("DEFAULT") != nullptr) {
    if (GetNextWordToken("VALUES") == nullptr) return false;
  } else if (!ReadQuery(*this, SELECT_INSERT_SOURCE)) {
    return false;  // INSERT ... EXEC and other forms: left to the fall-backs
  }
  MoveOutputIntoWith(*this, insert, GetLastToken(), output);
  SqlServerAddStmtDelimiter(false);
  return true;
}
