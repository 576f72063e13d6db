// Join keywords before a joined table, one reader for the query's FROM clause
// and for the FROM clauses of UPDATE and DELETE.
#pragma once

#include "sqlparser/sqlparser.h"

namespace sqlquery {

// What the keywords make of the join.
enum class JoinForm {
  kNone,   // no join
  kInner,  // JOIN, INNER JOIN
  kOuter,  // LEFT, RIGHT or FULL [OUTER] JOIN, and OUTER JOIN
  kCross,  // CROSS JOIN
  kApply,  // CROSS APPLY, OUTER APPLY
};

// The forms a reader takes besides JOIN, INNER JOIN, LEFT, RIGHT or FULL
// [OUTER] JOIN and CROSS JOIN.
struct JoinSyntax {
  bool apply = false;       // CROSS APPLY and OUTER APPLY
  bool outer_join = false;  // OUTER JOIN without LEFT, RIGHT or FULL
};

struct JoinWords {
  Token* join = nullptr;   // JOIN or APPLY; null when no join follows
  Token* first = nullptr;  // the first keyword: INNER, LEFT, CROSS, OUTER or JOIN
  Token* hint = nullptr;   // LOOP, HASH, MERGE or REMOTE before JOIN
  JoinForm form = JoinForm::kNone;

  // Whether an ON condition belongs to the join.
  bool HasCondition() const { return form == JoinForm::kInner || form == JoinForm::kOuter; }
};

// Reads the join keywords from `t`, which is read already. Without a join the
// reading position is right after `t`. A join hint becomes a comment where
// the target is not SQL Server.
JoinWords ReadJoinWords(SqlParser& p, Token* t, JoinSyntax syntax);

}  // namespace sqlquery
