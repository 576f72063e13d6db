// SQL Server statement ends: a ";" where a statement has none, and GO lines,
// which PostgreSQL does not have.
#include "sqlparser/sqlparser.h"

void SqlParser::SqlServerAddStmtDelimiter(bool always) {
  if (!IsSqlServerSource()) return;
  if (Token::IsChar(GetLastToken(), ';')) return;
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
