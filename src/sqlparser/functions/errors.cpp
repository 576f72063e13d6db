// Error functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionSqlerrm(Token* name, Token*) { return ParseGenericFunction(name); }
