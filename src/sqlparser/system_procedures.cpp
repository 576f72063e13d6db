// System procedure calls.
#include "sqlparser/sqlparser.h"

// Not built yet: calls pass through unchanged.
bool SqlParser::ParseSystemProcedure(Token*) { return false; }
