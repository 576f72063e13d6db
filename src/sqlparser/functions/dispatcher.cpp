// Built-in function dispatcher.
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Only ERROR_MESSAGE() in a CATCH part is translated so far; other calls pass
// through unchanged.
bool SqlParser::ParseFunction(Token* name) {
  if (name == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  if (!Is(name, "ERROR_MESSAGE") || routine_.catch_depth == 0) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  Token* close = GetNextCharToken(')');
  if (close == nullptr) {
    PushBack(open);
    return false;
  }
  // The exception handler the CATCH part became has the message in SQLERRM.
  Token::Change(name, "SQLERRM", nullptr);
  name->type = TOKEN_FUNCTION;
  Token::RemoveRange(open, close);
  return true;
}

bool SqlParser::ParseFunctionConstant(Token*) { return false; }
bool SqlParser::ParseFunctionWithoutParameters(Token*) { return false; }
