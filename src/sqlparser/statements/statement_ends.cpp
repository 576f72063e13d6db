// SQL Server statement ends: a ";" where a statement has none, and GO lines,
// which PostgreSQL does not have.
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using sqltext::IsCharToken;

void SqlParser::SqlServerReadToStatementEnd() {
  int depth = 0;  // brackets opened here
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (IsCharToken(t, '(')) {
      ++depth;
      continue;
    }
    if (depth > 0) {
      if (IsCharToken(t, ')')) --depth;
      else if (t->type != TOKEN_CHAR) ParseExpression(t, EXPR_NORMAL);
      continue;
    }
    bool label = false;
    if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) {
      Token* colon = GetNextCharToken(':');
      PushBack(colon);
      label = colon != nullptr || (t->source != nullptr && t->source_len > 1 && t->source[t->source_len - 1] == ':');
    }
    if (IsCharToken(t, ';') || IsCharToken(t, ',') || IsCharToken(t, ')') || label ||
        sqlstatement::StartsNextStatement(*this, t)) {
      PushBack(t);
      return;
    }
    if (t->type != TOKEN_CHAR) ParseExpression(t, EXPR_NORMAL);
  }
}

void SqlParser::SqlServerAddStmtDelimiter(bool always) {
  if (!IsSqlServerSource()) return;
  if (Token::IsChar(GetLastToken(), ';')) return;
  // A statement ends before a word that can begin the next one, never before
  // a word its translator did not know: those stay in the statement.
  if (routine_.object_type != ROUTINE_NONE) SqlServerReadToStatementEnd();
  // Outside a routine a statement gets ";" only when a GO line ends its batch.
  if (routine_.object_type == ROUTINE_NONE && !always && PeekNextWordToken("GO") == nullptr) return;
  if (Token* semi = GetNextCharToken(';')) {
    PushBack(semi);
    return;
  }
  if (Token* comma = GetNextCharToken(',')) {  // an item of a list that goes on
    PushBack(comma);
    return;
  }
  AppendRaw(GetLastToken(), ";");
}

bool SqlParser::SqlServerBlankGo(bool no_delimiter) {
  if (!IsSqlServerSource() || IsSqlServerTarget()) return false;
  Token* last = GetLastToken();
  Token* semi = GetNextCharToken(';');
  Token* go = GetNextWordToken("GO");
  if (go == nullptr) {
    PushBack(semi);
    return false;
  }
  if (semi == nullptr && !no_delimiter) AppendRaw(last, ";");
  Token::Change(go, " ", nullptr);
  return true;
}

void SqlParser::SqlServerDropGo() {
  if (!IsSqlServerSource() || IsSqlServerTarget()) return;
  Token* last = GetLastToken();
  Token* semi = GetNextCharToken(';');
  Token* go = GetNextWordToken("GO");
  if (semi == nullptr) AppendRaw(last, ";");
  if (go != nullptr) Token::Remove(go, true);
}
