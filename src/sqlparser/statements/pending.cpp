// Statement translators still to come: each answers that it did not handle
// its statement, so the statement's text passes through unchanged.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseCollectStatistics(Token*) { return false; }
bool SqlParser::ParseDropDatabase(Token*, Token*) { return false; }
bool SqlParser::ParseDropTable(Token*, Token*) { return false; }
bool SqlParser::ParseDropProcedure(Token*, Token*) { return false; }
bool SqlParser::ParseDropTrigger(Token*, Token*) { return false; }
bool SqlParser::ParseDropSchema(Token*, Token*) { return false; }
bool SqlParser::ParseDropSequence(Token*, Token*) { return false; }
bool SqlParser::ParseDropStogroup(Token*, Token*) { return false; }
bool SqlParser::ParseExportStatement(Token*) { return false; }
bool SqlParser::ParseHelpStatistics(Token*) { return false; }
bool SqlParser::ParseAssociativeArrayAssignment(Token*) { return false; }
