// DB2: result-set locators, CONNECT, TERMINATE, EXPORT, storage groups,
// auxiliary tables, SET options and trigger transition variables.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseConnectStatement(Token* first) {
  if (first == nullptr) return false;
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  if (Is(word, "TO")) {
    Token* name = GetNextIdentToken(IDENT_NAME);
    if (IsTarget(SQL_GREENPLUM)) {
      Token* semi = GetNextCharToken(';');
      CommentOut(first, semi != nullptr ? semi : name != nullptr ? name : word);
    }
  } else if (Is(word, "RESET") && IsTarget(SQL_GREENPLUM)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(first, semi != nullptr ? semi : word);
  }
  return true;
}

bool SqlParser::ParseAllocateStatement(Token* first) {
  if (first == nullptr) return false;
  Token* cursor = GetNextToken();
  Token* word = GetNextWordTokenIf(cursor, "CURSOR");
  word = GetNextWordTokenIf(word, "FOR");
  word = GetNextWordTokenIf(word, "RESULT");
  word = GetNextWordTokenIf(word, "SET");
  Token* locator = GetNextTokenIf(word);
  if (locator == nullptr) return false;
  routine_.locator_allocations.Add(cursor, locator);
  if (!IsTarget(SQL_ORACLE)) return true;
  for (TokenRef* r = routine_.result_set_locators.head; r != nullptr; r = r->next) {
    if (r->token == nullptr || !Token::Equals(r->token, locator)) continue;
    Token* at = AppendCopy(r->token, cursor);
    AppendRaw(at, " SYS_REFCURSOR;");
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(first, semi != nullptr ? semi : locator);
    break;
  }
  for (TokenTuple* a = routine_.locator_associations.head; a != nullptr; a = a->next) {
    if (a->Second() == nullptr || !Token::Equals(a->Second(), locator)) continue;
    for (TokenTuple* c = routine_.calls_made.head; c != nullptr; c = c->next) {
      if (c->First() == nullptr || !IsSameName(c->First(), a->First())) continue;
      if (c->Second() != nullptr) {
        Token* at = AppendRaw(c->Second(), ", ");
        AppendCopy(at, cursor);
      } else {
        Token* at = AppendRaw(c->First(), "(");
        at = AppendCopy(at, cursor);
        AppendRaw(at, ")");
      }
    }
  }
  return true;
}

bool SqlParser::ParseAssociateStatement(Token* first) {
  if (first == nullptr) return false;
  Token* word = GetNextWordToken("RESULT");
  word = GetNextWordTokenIf(word, "SET");
  word = GetNextTokenIf(word);  // LOCATOR or LOCATORS
  if (word == nullptr) return false;
  bool open = GetNextCharToken('(') != nullptr;
  TokenRefList locators;
  for (;;) {
    Token* locator = GetNextToken();
    if (locator == nullptr) break;
    if (Token::IsChar(locator, ')') || Is(locator, "WITH") || Is(locator, "PROCEDURE")) {
      PushBack(locator);
      break;
    }
    locators.Add(locator);
    if (GetNextCharToken(',') == nullptr) break;
  }
  if (open) GetNextCharToken(')');
  GetNextWordToken("WITH");
  Token* procedure = GetNextWordToken("PROCEDURE");
  Token* name = GetNextTokenIf(procedure);
  if (name == nullptr) return false;
  for (TokenRef* r = locators.head; r != nullptr; r = r->next) routine_.locator_associations.Add(name, r->token);
  if (IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(first, semi != nullptr ? semi : name);
  }
  return true;
}

bool SqlParser::ParseTerminateStatement(Token* terminate) {
  if (terminate == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseTerminateStatement(%.*s)", Len(terminate), Txt(terminate));
  if (IsTarget(SQL_GREENPLUM)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(terminate, semi != nullptr ? semi : terminate);
  }
  return true;
}

// Not built yet: each answers that it read nothing, or does nothing.
bool SqlParser::ParseDb2SetOption(Token*) { return false; }                      // SET options
void SqlParser::ConvertTransitionVariable(Token*) {}                             // trigger transition variables
bool SqlParser::ParseResultSetLocator(Token*, Token*, Token*) { return false; }  // DECLARE ... RESULT_SET_LOCATOR
bool SqlParser::ParseExportStatement(Token*) { return false; }                   // EXPORT
bool SqlParser::ParseDb2DatabaseOptions(Token*, Token*, Token*) { return false; }  // CREATE DATABASE options
bool SqlParser::ParseDb2TablespaceOptions(Token*, Token*) { return false; }       // CREATE TABLESPACE

// Not built yet: DB2's index options and range partitions read nothing.
bool SqlParser::ParseDb2IndexOptions() { return false; }
bool SqlParser::ParseDb2RangePartition(Token*) { return false; }
