// Small helpers shared by the query translators: keyword and character tests,
// trace texts, and the words that can never be an alias inside a query.
#pragma once

#include <cstring>
#include <string_view>

#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

namespace sqlquery {

using sqltext::Is;
using sqltext::IsCharToken;
using sqltext::Len;
using sqltext::Txt;

// Clause keywords and words that begin or end a statement: a T-SQL body
// separates statements without ";", so a query must end before any of them.
inline bool IsQueryStopWord(const SqlParser& p, const Token* t) { return sqlwords::EndsClause(p, t); }

// A word that can stand as an alias after a table or an expression.
inline bool IsAliasWord(SqlParser& p, Token* t) {
  if (t == nullptr || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT)) return false;
  if (t->source == nullptr || t->source[0] == '@' || Token::IsNumber(t)) return false;
  return !IsQueryStopWord(p, t) && p.IsValidAlias(t);
}

}  // namespace sqlquery
