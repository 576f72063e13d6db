// Block walker.
#include "sqlparser/sqlparser.h"

// Not built yet: the caller walks the body itself.
bool SqlParser::ParseBlock(int, bool, int) { return false; }
