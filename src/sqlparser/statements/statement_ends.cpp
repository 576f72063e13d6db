// SQL Server statement ends: a ";" where a statement has none, and GO lines,
// which PostgreSQL does not have.
#include "sqlparser/sqlparser.h"

void SqlParser::SqlServerAddStmtDelimiter(bool always) {
  if (!IsSource(SQL_SQLSERVER, 6)) return;
  if (Token::IsChar(GetLastToken(), ';')) return;
  // Outside a routine a statement gets ";" only when a GO line ends its batch.
  if (_object_type == 0 && !always && PeekNextWordToken("GO", 2) == nullptr) return;
  if (Token* semi = GetNextCharToken(';')) {
    PushBack(semi);
    return;
  }
  if (Token* comma = GetNextCharToken(',')) {  // an item of a list that goes on
    PushBack(comma);
    return;
  }
  AppendRaw(GetLastToken(), ";", 1);
}

bool SqlParser::SqlServerBlankGo(bool no_delimiter) {
  if (!IsSource(SQL_SQLSERVER, 6) || IsTarget(SQL_SQLSERVER, 6)) return false;
  Token* last = GetLastToken();
  Token* semi = GetNextCharToken(';');
  Token* go = GetNextWordToken("GO", 2);
  if (go == nullptr) {
    PushBack(semi);
    return false;
  }
  if (semi == nullptr && !no_delimiter) AppendRaw(last, ";", 1);
  Token::Change(go, " ", 1, nullptr);
  return true;
}

void SqlParser::SqlServerDropGo() {
  if (!IsSource(SQL_SQLSERVER, 6) || IsTarget(SQL_SQLSERVER, 6)) return;
  Token* last = GetLastToken();
  Token* semi = GetNextCharToken(';');
  Token* go = GetNextWordToken("GO", 2);
  if (semi == nullptr) AppendRaw(last, ";", 1);
  if (go != nullptr) Token::Remove(go, true);
}
