// CREATE TABLE and the column definitions it shares with declared tables.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

// CREATE TABLE #t: a temporary table for PostgreSQL, dropped first inside a
// routine as T-SQL drops it when the routine ends. Other tables, and the
// column definitions, pass through as written.
bool SqlParser::ParseCreateTable(Token* create, Token*) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || _create_kind != CREATED_TABLE) return false;
  Token* name = GetNextToken();
  std::string temp = name != nullptr && name->source != nullptr ? TempTableName(SourceText(name)) : "";
  if (temp.empty()) {
    PushBack(name);
    return false;
  }
  tk_logger::log(1, "SqlParser::ParseCreateTable(%.*s)", Len(name), Txt(name));
  ConvertIdentifier(name, IDENT_OBJECT, 0);
  Append(create, " TEMPORARY", create);
  if (routine_.object_type != ROUTINE_NONE) PrependTempTableDrop(create, temp, create);
  if (!ParseRestOfStatement(name)) SqlServerAddStmtDelimiter(false);
  return true;
}


bool SqlParser::ParseColumnDefinitions(Token* anchor, Token* table, TokenRefList* primary_key, Token** serial,
                                       Token** seed, Token** increment, uint8_t* identity_kind,
                                       TokenTupleList* indexes, Token** last_column) {
  bool any = false;
  for (;;) {
    if (ParseTableConstraints(anchor, table, primary_key, indexes)) {
      any = true;
    } else {
      Token* column = GetNextIdentToken(IDENT_COLUMN, 0);
      if (column == nullptr) return any;
      Token* type = GetNextToken();
      if (type == nullptr) return true;
      ParseDataType(type, TYPE_DECLARATION);
      if (serial != nullptr && type->source != nullptr && Token::IsWordAt(type, "SERIAL", 0)) *serial = column;
      ParseColumnConstraints(anchor, table, column, type, GetLastToken(), serial, seed, increment, identity_kind);
      AddColumnNote(NOTE_COLUMN, table, column, GetLastToken());
      if (last_column != nullptr) *last_column = column;
      any = true;
    }
    if (GetNextCharToken(',') == nullptr) return true;
    if (Token* close = GetNextCharToken(')')) {
      PushBack(close);
      return true;
    }
  }
}
