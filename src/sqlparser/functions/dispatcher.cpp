// Built-in function dispatcher.
#include "sqlparser/sqlparser.h"

// Not built yet: calls pass through unchanged.
bool SqlParser::ParseFunction(Token*) { return false; }
bool SqlParser::ParseFunctionConstant(Token*) { return false; }
bool SqlParser::ParseFunctionWithoutParameters(Token*) { return false; }
