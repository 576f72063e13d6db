// ALTER statements: ALTER PROCEDURE, FUNCTION and TRIGGER go to the routine
// header translators, which take the ALTER token in the place of CREATE.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseAlterStatement(Token* alter, int* result_set_count, Token** out) {
  if (alter == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseAlterStatement(%.*s)", static_cast<int>(alter->source_len), alter->source);
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  bool function = Is(word, "FUNCTION");
  bool procedure = Is(word, "PROCEDURE") || Is(word, "PROC");
  if (function || procedure) {
    if (IsSource(SQL_ORACLE)) return ParseAlterCompile();
    if (IsTarget(SQL_ORACLE)) Token::Change(alter, "CREATE OR REPLACE", nullptr);
    else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) Token::Change(alter, "CREATE", nullptr);
    if (function) return ParseCreateFunction(alter, nullptr, nullptr, word);
    bool result = ParseCreateProcedure(alter, nullptr, nullptr, word, result_set_count);
    if (out != nullptr) *out = word;
    return result;
  }
  if (Is(word, "TRIGGER") && IsSource(SQL_SQLSERVER)) {
    // As CREATE OR ALTER TRIGGER: the other dialects replace the trigger.
    if (!IsSqlServerTarget()) Token::Change(alter, "CREATE OR REPLACE", nullptr);
    return ParseCreateTrigger(alter, nullptr, word);
  }
  if (Is(word, "PACKAGE")) return ParseAlterCompile();
  // TABLE, INDEX, SEQUENCE and the rest belong to later work: their text goes
  // on to the fall-backs as before.
  PushBack(word);
  return false;
}
