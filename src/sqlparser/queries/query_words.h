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
  // The words by first letter, so that a token is compared with those alone.
  struct Index {
    uint8_t first[26] = {};  // start of each letter's words in `order`
    uint8_t count[26] = {};
    uint8_t order[sizeof kWords / sizeof kWords[0]] = {};
  };
  static constexpr Index kIndex = [] {
    Index index;
    uint8_t at = 0;
    for (int letter = 0; letter < 26; ++letter) {
      index.first[letter] = at;
      for (size_t i = 0; i < sizeof kWords / sizeof kWords[0]; ++i)
        if (kWords[i][0] - 'A' == letter) index.order[at++] = static_cast<uint8_t>(i);
      index.count[letter] = static_cast<uint8_t>(at - index.first[letter]);
    }
    return index;
  }();
  if (t == nullptr || t->source == nullptr || t->source_len == 0) return false;
  const unsigned letter = static_cast<unsigned>((t->source[0] | 0x20) - 'a');
  if (letter >= 26) return false;
  for (uint8_t k = 0; k < kIndex.count[letter]; ++k)
    if (Is(t, kWords[kIndex.order[kIndex.first[letter] + k]])) return true;
  return false;
}

// A word that can stand as an alias after a table or an expression.
inline bool IsAliasWord(SqlParser& p, Token* t) {
  if (t == nullptr || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT)) return false;
  if (t->source == nullptr || t->source[0] == '@' || Token::IsNumber(t)) return false;
  return !IsQueryStopWord(t) && p.IsValidAlias(t);
}

}  // namespace sqlquery
