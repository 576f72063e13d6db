// Expression translator.
#include "sqlparser/sqlparser.h"

// Not built yet: operands pass through unchanged.
bool SqlParser::ParseExpression(Token*, int) { return false; }
