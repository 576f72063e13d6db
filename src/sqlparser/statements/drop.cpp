// DROP, handed on by the kind of object it drops; most kinds' translators
// are still to come, so their text passes through unchanged.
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
bool SqlParser::ParseDropProcedure(Token*, Token*) { return false; }
bool SqlParser::ParseDropTrigger(Token*, Token*) { return false; }
bool SqlParser::ParseDropSchema(Token*, Token*) { return false; }
bool SqlParser::ParseDropSequence(Token*, Token*) { return false; }

// DROP TABLE [IF EXISTS] #t: the temporary table's name for PostgreSQL; other
// tables pass through as written.
bool SqlParser::ParseDropTable(Token*, Token*) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* if_word = GetNextWordToken("IF");
  if (if_word != nullptr && GetNextWordToken("EXISTS") == nullptr) {
    PushBack(if_word);
    return false;
  }
  Token* name = GetNextToken();
  if (name == nullptr || name->source == nullptr || TempTableName(SourceText(name)).empty()) {
    PushBack(if_word != nullptr ? if_word : name);
    return false;
  }
  ConvertIdentifier(name, IDENT_OBJECT, 0);
  while (GetNextCharToken(',') != nullptr)
    if (GetNextIdentToken(IDENT_OBJECT, 0) == nullptr) break;
  SqlServerAddStmtDelimiter(false);
  return true;
}
