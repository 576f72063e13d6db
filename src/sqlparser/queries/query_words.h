// Small helpers shared by the query translators: keyword and character tests,
// trace texts, and the words that can never be an alias inside a query.
#pragma once

#include <cstring>
#include <string_view>

#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

namespace sqlquery {

using sqltext::Is;
using sqltext::IsCharToken;
using sqltext::Len;
using sqltext::Txt;

// Clause keywords and words that begin a statement: a T-SQL body separates
// statements without ";", so a query must end before any of them.
inline bool IsQueryStopWord(const Token* t) {
  static constexpr std::string_view kWords[] = {
      "FROM",     "WHERE",    "JOIN",      "INNER",    "LEFT",     "RIGHT",     "FULL",      "CROSS",
      "OUTER",    "ON",       "GROUP",     "ORDER",    "HAVING",   "UNION",     "EXCEPT",    "INTERSECT",
      "MINUS",    "OPTION",   "WITH",      "FOR",      "INTO",     "BEGIN",     "END",       "WHILE",
      "PRINT",    "DELETE",   "COMMIT",    "ROLLBACK", "RAISERROR", "OPEN",     "CLOSE",     "FETCH",
      "DEALLOCATE", "TRUNCATE", "MERGE",   "EXEC",     "EXECUTE",  "RETURN",    "BREAK",     "CONTINUE",
      "GOTO",     "WAITFOR",  "THROW",     "DECLARE",  "SET",      "SELECT",    "INSERT",    "UPDATE",
      "IF",       "ELSE",     "GO",        "USE",      "CREATE",   "DROP",      "ALTER",     "APPLY",
      "LIMIT",    "OFFSET",   "VALUES",    "CASE",     "WHEN",     "THEN",      "AND",       "OR",
      "NOT",      "AS",       "IS",        "IN",       "LIKE",     "BETWEEN",   "USING",     "CALL",
      "LOOP",     "GRANT",    "REVOKE",    "SAVE",     "CONNECT",  "START",     "COMPUTE",   "WINDOW",
      "QUALIFY",  "DBCC",     "KILL",      "CHECKPOINT", "REVERT", "ENABLE",    "DISABLE",   "BULK",
      "LEAVE",    "ITERATE",  "REPEAT",    "UNTIL",    "SIGNAL",   "RESIGNAL",  "ELSIF",     "ELSEIF",
      "NULL"};
  for (std::string_view w : kWords)
    if (Is(t, w)) return true;
  return false;
}

// A word that can stand as an alias after a table or an expression.
inline bool IsAliasWord(SqlParser& p, Token* t) {
  if (t == nullptr || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT)) return false;
  if (t->source == nullptr || t->source[0] == '@' || Token::IsNumber(t)) return false;
  return !IsQueryStopWord(t) && p.IsValidAlias(t);
}

}  // namespace sqlquery
