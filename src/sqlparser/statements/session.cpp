// Session statements: USE database, whose GO line becomes a blank.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Returns false when no name follows USE, though statement_start already points at this USE by
// then.
bool SqlParser::ParseUseStatement(Token* use) {
  if (use == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseUseStatement(%.*s)", Len(use), Txt(use));
  routine_.statement_start = use;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  // Only the keyword is replaced, since the name after it completes the clause: USE sales becomes
  // ALTER SESSION SET CURRENT_SCHEMA = sales.
  if (IsTarget(SQL_ORACLE)) Token::Change(use, "ALTER SESSION SET CURRENT_SCHEMA =", nullptr);
  SqlServerBlankGo(false);
  return true;
}
