// Data-type dispatcher.
#include "sqlparser/sqlparser.h"

// Not built yet: type names pass through unchanged.
bool SqlParser::ParseDataType(Token*, int) { return false; }
