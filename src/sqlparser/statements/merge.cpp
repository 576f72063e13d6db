// MERGE INTO target USING source ON condition WHEN [NOT] MATCHED ...: the
// statement keeps its form; its names, conditions and values are converted.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/output_clause.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;
using namespace sqldml;

namespace {

// [(columns)] VALUES (values) | DEFAULT VALUES of an INSERT branch of MERGE.
void ReadMergeInsert(SqlParser& p) {
  if (p.GetNextCharToken('(') != nullptr) {
    do {
      if (p.GetNextIdentToken(IDENT_COLUMN) == nullptr) break;
    } while (p.GetNextCharToken(',') != nullptr);
    p.GetNextCharToken(')');
  }
  if (Token* default_word = p.GetNextWordToken("DEFAULT")) {
    if (p.GetNextWordToken("VALUES") == nullptr) p.PushBack(default_word);
    return;
  }
  if (p.GetNextWordToken("VALUES") == nullptr) return;
  if (p.GetNextCharToken('(') == nullptr) return;
  ReadValueList(p);
  p.GetNextCharToken(')');
}

// USING (VALUES (...), ...): the rows of a table value constructor; false,
// nothing read, when no such source follows.
bool ReadValuesSource(SqlParser& p) {
  Token* open = p.GetNextCharToken('(');
  if (open == nullptr) return false;
  if (p.GetNextWordToken("VALUES") == nullptr) {
    p.PushBack(open);
    return false;
  }
  do {
    if (p.GetNextCharToken('(') == nullptr) break;
    ReadValueList(p);
    p.GetNextCharToken(')');
  } while (p.GetNextCharToken(',') != nullptr);
  p.GetNextCharToken(')');
  return true;
}

}  // namespace

bool SqlParser::ParseMergeStatement(Token* merge) {
  if (merge == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseMergeStatement(%.*s)", Len(merge), Txt(merge));
  routine_.statement_start = merge;
  if (GetNextWordToken("INTO") == nullptr) {
    // T-SQL may leave out INTO; PostgreSQL requires it.
    if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
    Token* name = GetNextToken();
    bool table = IsName(name) && !sqlwords::EndsClause(*this, name) && !Is(name, "TOP");
    PushBack(name);
    if (!table) return false;
    Append(merge, " INTO", merge);
  }
  if (GetNextIdentToken(IDENT_OBJECT) == nullptr) return true;
  ParseTableHints();
  ReadAlias(*this);
  if (GetNextWordToken("USING") == nullptr) return true;
  if (!ReadQuery(*this, SELECT_MERGE_SOURCE) && !ReadValuesSource(*this)) GetNextIdentToken(IDENT_OBJECT);
  if (ReadAlias(*this) != nullptr && GetNextCharToken('(') != nullptr) {
    // The source's column names: AS s (a, b).
    do {
      if (GetNextIdentToken(IDENT_NAME) == nullptr) break;
    } while (GetNextCharToken(',') != nullptr);
    GetNextCharToken(')');
  }
  // A source this reader does not know: what follows is left to the statement loop.
  Token* on = GetNextWordToken("ON");
  if (on == nullptr) return true;
  ParseBooleanExpression(COND_MERGE_ON, on, nullptr, nullptr, nullptr, nullptr);
  for (;;) {
    Token* when = GetNextWordToken("WHEN");
    if (when == nullptr) break;
    GetNextWordToken("NOT");
    if (GetNextWordToken("MATCHED") == nullptr) break;
    if (GetNextWordToken("BY") != nullptr) GetNextToken();  // BY TARGET or BY SOURCE
    if (Token* and_word = GetNextWordToken("AND"))
      ParseBooleanExpression(COND_MERGE_ON, and_word, nullptr, nullptr, nullptr, nullptr);
    if (GetNextWordToken("THEN") == nullptr) break;
    Token* action = GetNextToken();
    if (Is(action, "UPDATE")) {
      if (GetNextWordToken("SET") != nullptr) ReadAssignments(*this);
    } else if (Is(action, "INSERT")) {
      ReadMergeInsert(*this);
    } else if (!Is(action, "DELETE")) {
      PushBack(action);
      break;
    }
  }
  // PostgreSQL's MERGE has no RETURNING and cannot stand in WITH: the clause
  // stays as written.
  OutputClause output;
  ReadOutputClause(*this, output);
  SqlServerAddStmtDelimiter(false);
  return true;
}
