// The OUTPUT clause of INSERT, UPDATE, DELETE and MERGE: OUTPUT items
// [INTO table [(columns)]].
#pragma once

#include <string_view>
#include <vector>

#include "sqlparser/sqlparser.h"

namespace sqldml {

struct OutputClause {
  Token* output = nullptr;       // OUTPUT; none when the statement has no clause
  Token* last = nullptr;         // last token of the clause
  Token* table = nullptr;        // the table after INTO; none when the rows go to the caller
  // The items and INTO's column list as read: their tokens, with a null
  // where blanks stood. Later edits of the statement may remove the tokens.
  std::vector<Token*> items;
  std::vector<Token*> columns;
  std::vector<Token*> aliases;   // the items' aliases
  bool several = false;          // another OUTPUT clause followed the first
};

// Reads the OUTPUT clauses at the reading position (T-SQL allows one with
// INTO and one without); `clause` describes the first. False, nothing read,
// when no OUTPUT follows.
bool ReadOutputClause(SqlParser& p, OutputClause& clause);

// For PostgreSQL, an OUTPUT ... INTO of the statement from `statement` to
// `last` becomes a data-modifying WITH: WITH o AS (statement RETURNING items)
// INSERT INTO table (columns) SELECT * FROM o. inserted.c and deleted.c
// become c, or target.c when the statement joins other tables and names its
// target `target`. After common tables (WITH c AS (...) UPDATE ...), o joins
// their list: WITH c AS (...), o AS (statement ...). A clause without INTO,
// or with a second clause beside it, stays as written. True when rewritten.
// With `old_rows` (an UPDATE joined to its rows as they were, as
// "deleted (deleted_ctid, deleted_row)"), deleted.c becomes
// (deleted.deleted_row).c and inserted.c target.c.
// With `values` (RETURNING items "value AS c1, ..." that the statement gives
// beside the clause's), the statement is a query of those rows:
// WITH o AS (statement RETURNING item AS output_1, ..., values),
// output_rows AS (INSERT INTO table (columns) SELECT output_1, ... FROM o)
// SELECT * FROM o; false, nothing changed, for a clause without INTO or with
// an item of all columns (inserted.*).
bool MoveOutputIntoWith(SqlParser& p, Token* statement, Token* last, const OutputClause& clause,
                        Token* target = nullptr, bool old_rows = false, std::string_view values = {});

// Whether a single clause names a deleted.c item, which MoveOutputIntoWith
// can give from the rows as they were.
bool ReadsOldRows(const OutputClause& clause);

}  // namespace sqldml
