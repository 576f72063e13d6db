// TOP (n) of T-SQL's UPDATE and DELETE. PostgreSQL has no row limit on these
// statements: the rows are chosen by a sub-query on their row address.
#pragma once

#include <string>
#include <string_view>

#include "sqlparser/sqlparser.h"

namespace sqldml {

// A TOP clause read after UPDATE or DELETE.
struct DmlTop {
  Token* top = nullptr;    // TOP; null when there is none
  Token* first = nullptr;  // the count, from its first token
  Token* last = nullptr;   // to its last
  Token* end = nullptr;    // the clause's last token: ")" or PERCENT
  bool percent = false;
  bool rowcount = false;   // a SET ROWCOUNT limit may hold as well
  bool skip = false;       // READPAST on the table: rows another transaction holds are skipped
};

// The limit SET ROWCOUNT set, as a LIMIT reads it: NULL, no limit, for 0.
inline constexpr std::string_view kRowCountLimit = "NULLIF(v_rowcount_limit, 0)";

// Reads TOP (expression) [PERCENT] or TOP n at the reading position; nothing
// is read when TOP does not follow.
DmlTop ReadDmlTop(SqlParser& p);

// TOP n PERCENT takes the ceiling of n percent of the rows: appends
// "(SELECT CEIL(COUNT(*) * n / 100.0)" after `anchor`, n copied from `first`
// to `last` (bracketed when more than one token). The caller appends the
// FROM the rows are counted in, and the ")". `model` gives the letter case.
void AppendPercentCountHead(SqlParser& p, Token* anchor, Token* model, Token* first, Token* last);

// UPDATE TOP (n) t SET ... [WHERE w] and DELETE TOP (n) FROM t [WHERE w]
// become ... WHERE ctid IN (SELECT ctid FROM t [alias] [WHERE w] LIMIT n
// FOR UPDATE): the sub-query locks the rows it picks, so that one another
// transaction changed while it waited is checked again and the next row
// taken in its place (SKIP LOCKED with `skip`), where the row's old address
// would meet nothing. The TOP clause goes, the condition moves into the
// sub-query in place, and
// a statement without WHERE gets one after `after`. `model` gives the letter
// case of the keywords. With `rowcount` the LIMIT is the ROWCOUNT limit, or
// the smaller of both beside a TOP. TOP n PERCENT counts the rows of the
// table that meet the condition. False, nothing changed, for a WHERE
// CURRENT OF (no condition end).
bool LimitRowsByAddress(SqlParser& p, const DmlTop& top, Token* model, Token* table, Token* alias, Token* where,
                        Token* where_last, Token* after);

// The text of `first` through `last` as the output writes it, without the
// removed tokens and the comments (a line comment would hide what follows).
std::string LiveText(Token* first, Token* last);

// UPDATE TOP (n) ... FROM ... and DELETE TOP (n) t FROM t JOIN ...: n rows
// of the joined tables, by the address of the target's row:
// "row.ctid IN (SELECT inner.ctid FROM rows LIMIT n)", `rows` the FROM list
// and WHERE as the statement wrote them before its own rewrite, `inner` the
// target's name there. With `top.rowcount` the LIMIT is SET ROWCOUNT's, or
// the smaller of both; TOP n PERCENT counts the joined rows. `model` gives
// the letter case of the keywords.
std::string JoinedRowsCondition(const DmlTop& top, const Token* model, std::string_view row, std::string_view inner,
                                std::string_view rows);

}  // namespace sqldml
