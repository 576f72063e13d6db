// Error functions.
#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"

// SQLERRM and SQLERRM(code) pass through with the argument translated;
// written without parentheses, open is null and nothing more is read.
bool SqlParser::ParseFunctionSqlerrm(Token* name, Token* open) {
  if (name == nullptr) return false;
  if (open != nullptr) {
    Token* argument = GetNextToken();
    if (argument != nullptr && !ParseExpression(argument, EXPR_NORMAL)) PushBack(argument);
    GetNextCharToken(')');
  }
  return true;
}

bool SqlParser::ParseFunctionErrormsg(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRaiseError(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRaiserror(Token* name, Token*) { return ParseGenericFunction(name); }
