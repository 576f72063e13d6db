// Identifier conversion.
#include "sqlparser/sqlparser.h"

// Not built yet: names keep their text.
void SqlParser::ConvertIdentifier(Token*, int, int) {}
