// CREATE INDEX, VIEW, TYPE, SCHEMA, SEQUENCE, DATABASE and RULE.
#include "sqlparser/sqlparser.h"

// Object translators of later work: the statement passes through as written.
bool SqlParser::ParseCreateDatabase(Token*, Token*) { return false; }
bool SqlParser::ParseCreateIndex(Token*, Token*, Token*) { return false; }
bool SqlParser::ParseCreateRule(Token*, Token*) { return false; }
bool SqlParser::ParseCreateSchema(Token*, Token*) { return false; }
bool SqlParser::ParseCreateSequence(Token*, Token*) { return false; }
bool SqlParser::ParseCreateType(Token*, Token*) { return false; }
bool SqlParser::ParseCreateView(Token*, Token*, Token*) { return false; }

