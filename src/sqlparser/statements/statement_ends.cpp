// SQL Server statement ends: a ";" where a statement has none, and GO lines,
// which PostgreSQL does not have.
#include <algorithm>

#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using sqltext::IsCharToken;
using sqltext::WithInsertedAfter;

namespace {

// Reads the expression at `t`; how many more brackets it opened than it
// closed (a reader that stopped inside them, or fewer: one that closed a
// bracket left open before), so that the statement never ends inside one.
int ReadExpressionBrackets(SqlParser& p, Token* t) {
  p.ParseExpression(t, EXPR_NORMAL);
  Token* next = p.GetNextToken();
  p.PushBack(next);
  int open = 0;
  Token* k = t->next;
  for (; k != nullptr && k != next; k = k->next) {
    if (k->flags & TOKEN_INSERTED) continue;
    if (IsCharToken(k, '(')) ++open;
    else if (IsCharToken(k, ')')) --open;
  }
  // A next token met elsewhere than after the ones read tells nothing.
  return k == next ? open : 0;
}

}  // namespace

void SqlParser::SqlServerReadToStatementEnd() {
  int depth = 0;      // brackets opened here
  int left_open = 0;  // brackets an expression reader opened and left
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (IsCharToken(t, '(')) {
      // (SELECT ...) where nothing is left open starts the next statement.
      if (depth == 0 && left_open == 0) {
        PushBack(t);
        if (ParenOpensQuery()) return;
        GetNextToken();
      }
      ++depth;
      continue;
    }
    if (depth > 0) {
      if (IsCharToken(t, ')')) --depth;
      else if (t->type != TOKEN_CHAR) ParseExpression(t, EXPR_NORMAL);
      continue;
    }
    // Inside a bracket left open, "," and ")" belong to it; the next
    // statement still ends it, as an unclosed bracket is no reason to run on.
    if (left_open > 0 && (IsCharToken(t, ',') || IsCharToken(t, ')'))) {
      if (IsCharToken(t, ')')) --left_open;
      continue;
    }
    if (ParseQueryHintOption(t)) continue;  // OPTION (hints) ends DML statements too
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
    if (t->type != TOKEN_CHAR) left_open = std::max(0, left_open + ReadExpressionBrackets(*this, t));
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

// The token the statement just read ends with: the source's ";" (left to be
// read), else the last text added after its last token.
Token* SqlParser::StatementEndToken() {
  if (Token* semi = GetNextCharToken(';')) {
    PushBack(semi);
    return semi;
  }
  return WithInsertedAfter(GetLastToken());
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
  RemoveGoCount(go);
  Token::Change(go, " ", nullptr);
  return true;
}

// GO n runs its batch n times; the count goes with the GO it follows on
// its line. Only for a GO that goes.
void SqlParser::RemoveGoCount(Token* go) {
  if (go == nullptr || !IsSqlServerSource() || IsSqlServerTarget()) return;
  Token* count = GetNextToken();
  if (count != nullptr && Token::IsNumber(count) && Token::Line(count) == Token::Line(go)) Token::Remove(count, true);
  else PushBack(count);
}

void SqlParser::SqlServerDropGo() {
  if (!IsSqlServerSource() || IsSqlServerTarget()) return;
  Token* last = GetLastToken();
  Token* semi = GetNextCharToken(';');
  Token* go = GetNextWordToken("GO");
  if (semi == nullptr) AppendRaw(last, ";");
  RemoveGoCount(go);
  if (go != nullptr) Token::Remove(go, true);
}
