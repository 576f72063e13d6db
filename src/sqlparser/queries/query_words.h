// Small helpers shared by the query translators: keyword and character tests,
// trace texts, and the words that can never be an alias inside a query.
#pragma once

#include <cstring>

#include "sqlparser/sqlparser.h"

namespace sqlquery {

inline bool Is(const Token* t, const char* word) { return Token::IsWord(t, word, std::strlen(word)); }

inline bool IsCharToken(const Token* t, char c) {
  return t != nullptr && t->type == TOKEN_CHAR && Token::IsChar(t, c);
}

inline int Len(const Token* t) {
  if (t == nullptr) return 0;
  if (t->source != nullptr) return static_cast<int>(t->source_len);
  return t->chr != 0 ? 1 : 0;
}
inline const char* Txt(const Token* t) { return t == nullptr ? "" : t->source != nullptr ? t->source : &t->chr; }

// Clause keywords and words that begin a statement: a T-SQL body separates
// statements without ";", so a query must end before any of them.
inline bool IsQueryStopWord(const Token* t) {
  static const char* const kWords[] = {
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
  for (const char* w : kWords)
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
