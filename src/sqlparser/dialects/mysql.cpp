// MySQL: SET options, the DEFINER options of CREATE, the client's DELIMITER
// line, and the NOT FOUND handler a MySQL target would need.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseDelimiterStatement(Token* first) {
  Token* rest = GetRestOfLine();
  if (IsSqlServerOrOracleTarget()) Token::RemoveRange(first, rest != nullptr ? rest : first);
  return true;
}

// Not built yet: each answers that it read nothing, or does nothing.
bool SqlParser::ParseMySqlSetOption(Token*) { return false; }  // SET options
bool SqlParser::ParseDefinerOptions(Token*) { return false; }  // DEFINER, ALGORITHM and SQL SECURITY of CREATE
void SqlParser::AddNotFoundHandler() {}                        // NOT FOUND handler of a MySQL target
void SqlParser::AddNotFoundResets() {}                         // its flag resets
bool SqlParser::ParseCreateDatabaseOptions(Token*, Token*, Token*) { return false; }  // CREATE DATABASE options
