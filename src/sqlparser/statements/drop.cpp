// DROP, handed on by the kind of object it drops; the kinds' translators are
// still to come, so the text passes through unchanged.
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseDropStatement(Token* first) {
  Token* kind = GetNextToken();
  if (kind == nullptr) return false;
  if (Is(kind, "DATABASE")) return ParseDropDatabase(first, kind);
  if (Is(kind, "TABLE")) return ParseDropTable(first, kind);
  if (Is(kind, "PROCEDURE")) return ParseDropProcedure(first, kind);
  if (Is(kind, "TRIGGER")) return ParseDropTrigger(first, kind);
  if (Is(kind, "SCHEMA")) return ParseDropSchema(first, kind);
  if (Is(kind, "SEQUENCE")) return ParseDropSequence(first, kind);
  if (Is(kind, "STOGROUP")) return ParseDropStogroup(first, kind);
  return false;  // the kind word stays consumed
}

// Translators of the kinds, still to come.
bool SqlParser::ParseDropDatabase(Token*, Token*) { return false; }
bool SqlParser::ParseDropTable(Token*, Token*) { return false; }
bool SqlParser::ParseDropProcedure(Token*, Token*) { return false; }
bool SqlParser::ParseDropTrigger(Token*, Token*) { return false; }
bool SqlParser::ParseDropSchema(Token*, Token*) { return false; }
bool SqlParser::ParseDropSequence(Token*, Token*) { return false; }
