// Statement dispatcher.
#include "sqlparser/sqlparser.h"

// No statement translator yet: the statement passes through unchanged.
bool SqlParser::ParseStatement(Token*, int, int*) { return false; }
