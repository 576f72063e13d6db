// Storage clauses after a table or index body, and the options of declared
// temporary tables.
#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseTableOptions(Token*, Token**, Token**, Token*, Token*) { return false; }
bool SqlParser::ParseIndexStorage() { return false; }
bool SqlParser::ParseTempTableOptions(Token*, Token**, Token**, int*) { return false; }
