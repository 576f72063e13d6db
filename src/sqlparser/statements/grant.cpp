// Privileges: GRANT and REVOKE; the AS grantor clause goes for PostgreSQL.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Walks a privilege statement's words in grammar order and rewrites in place those PostgreSQL
// spells another way. The GRANT or REVOKE word is already read by the caller; both methods note it
// as the statement's start, branch on the next token, then take one grantee token and an optional
// AS clause. A word that is looked for and not found stays for the next try, so the order of the
// calls matters. With no token after the first word, both return false.
bool SqlParser::ParseGrantStatement(Token* grant) {
  if (grant == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseGrantStatement(%.*s)", Len(grant), Txt(grant));
  routine_.statement_start = grant;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  if (Is(first, "EXECUTE")) {
    Token* on = GetNextWordToken("ON");
    Token* kind = GetNextWordToken("PROCEDURE");
    if (kind == nullptr) kind = GetNextWordToken("FUNCTION");
    // GRANT EXECUTE ON PROCEDURE p becomes ON FUNCTION p; a FUNCTION already written stays.
    if (kind != nullptr && IsTarget(SQL_POSTGRESQL) && Is(kind, "PROCEDURE")) Token::Change(kind, "FUNCTION", nullptr);
    if (on != nullptr || kind != nullptr) {
      GetNextIdentToken(IDENT_OBJECT);
      if (GetNextCharToken('(') != nullptr) {
        // The body is empty: the parameter types are read past unchanged, up to the first ")" or
        // the end of the input.
        for (Token* t = GetNextToken(); t != nullptr && !Token::IsChar(t, ')'); t = GetNextToken()) {
        }
      }
    }
  } else if (Is(first, "USAGE")) {
    Token* on = GetNextWordToken("ON");
    Token* language = on != nullptr ? GetNextWordToken("LANGUAGE") : nullptr;
    Token* spl = language != nullptr ? GetNextWordToken("SPL") : nullptr;
    if (spl != nullptr && IsTarget(SQL_POSTGRESQL)) Token::Change(spl, "PLPGSQL", nullptr);
  } else if (Is(first, "DROP")) {
    GetNextToken();
  }
  if (GetNextWordToken("TO") != nullptr) GetNextToken();
  if (Token* as = GetNextWordToken("AS")) {
    Token* grantor = GetNextToken();
    // An AS with nothing after it is removed alone.
    if (IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(as, grantor != nullptr ? grantor : as);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseRevokeStatement(Token* revoke) {
  if (revoke == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseRevokeStatement(%.*s)", Len(revoke), Txt(revoke));
  routine_.statement_start = revoke;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  if (Is(first, "USAGE")) {
    Token* on = GetNextWordToken("ON");
    Token* language = on != nullptr ? GetNextWordToken("LANGUAGE") : nullptr;
    Token* spl = language != nullptr ? GetNextWordToken("SPL") : nullptr;
    // SPL changes only as part of ON LANGUAGE SPL, since each word is looked for after the one
    // before it was found.
    if (spl != nullptr && IsTarget(SQL_POSTGRESQL)) Token::Change(spl, "PLPGSQL", nullptr);
  }
  if (GetNextWordToken("FROM") != nullptr) GetNextToken();
  if (Token* as = GetNextWordToken("AS")) {
    Token* grantor = GetNextToken();
    if (IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(as, grantor != nullptr ? grantor : as);
  }
  return true;
}
