// Teradata: COLLECT and HELP STATISTICS, its comparison words and
// REPLACE PROCEDURE.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseReplaceStatement(Token* replace) {
  if (replace == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseReplaceStatement(%.*s)", Len(replace), Txt(replace));
  Token* procedure = GetNextWordToken("PROCEDURE");
  if (procedure == nullptr) return true;
  if (!IsTarget(SQL_TERADATA)) Token::Change(replace, "CREATE", nullptr);
  int result_sets = 0;
  ParseCreateProcedure(replace, nullptr, nullptr, procedure, &result_sets);
  return true;
}

// Not built yet: each answers that it read nothing, or does nothing.
bool SqlParser::ParseCollectStatistics(Token*) { return false; }     // COLLECT STATISTICS
bool SqlParser::ParseHelpStatistics(Token*) { return false; }        // HELP STATISTICS
bool SqlParser::ConvertTeradataComparison(Token*) { return false; }  // comparison words (EQ, NE, ...)

// Not built yet: PRIMARY INDEX after a column list reads nothing.
bool SqlParser::ParseTeradataPrimaryIndex(Token*, Token*, Token*, Token*) { return false; }
