// Names written without parentheses (USER, SYSDATE, @@ROWCOUNT, SQL%ROWCOUNT ...) and NULL.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionConstant(Token*) { return false; }
bool SqlParser::ParseFunctionWithoutParameters(Token*) { return false; }
