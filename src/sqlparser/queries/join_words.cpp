// The join-keyword reader shared by the FROM clauses of queries, UPDATE and
// DELETE.
#include "sqlparser/queries/join_words.h"

#include "sqlparser/token_text.h"

namespace sqlquery {

using sqltext::Is;

namespace {

// T-SQL's join hint after the join type: INNER HASH JOIN, LEFT OUTER MERGE
// JOIN. Read here, MERGE would start a statement.
Token* ReadJoinHint(SqlParser& p) {
  for (std::string_view word : {"LOOP", "HASH", "MERGE", "REMOTE"})
    if (Token* hint = p.GetNextWordToken(word)) return hint;
  return nullptr;
}

}  // namespace

JoinWords ReadJoinWords(SqlParser& p, Token* t, JoinSyntax syntax) {
  JoinWords words;
  if (t == nullptr) return words;
  Token* join = nullptr;
  Token* hint = nullptr;
  JoinForm form = JoinForm::kNone;
  if (Is(t, "JOIN")) {
    join = t;
    form = JoinForm::kInner;
  } else if (Is(t, "INNER")) {
    hint = ReadJoinHint(p);
    join = p.GetNextWordToken("JOIN");
    form = JoinForm::kInner;
  } else if (Is(t, "LEFT") || Is(t, "RIGHT") || Is(t, "FULL")) {
    p.GetNextWordToken("OUTER");
    hint = ReadJoinHint(p);
    join = p.GetNextWordToken("JOIN");
    form = JoinForm::kOuter;
  } else if (Is(t, "CROSS") || Is(t, "OUTER")) {
    bool cross = Is(t, "CROSS");
    if (cross || syntax.outer_join) {
      join = p.GetNextWordToken("JOIN");
      form = cross ? JoinForm::kCross : JoinForm::kOuter;
    }
    if (join == nullptr && syntax.apply) {
      join = p.GetNextWordToken("APPLY");
      form = JoinForm::kApply;
    }
  }
  if (join == nullptr) {
    p.PushBack(t);
    p.GetNextToken();
    return words;
  }
  words.join = join;
  words.first = t;
  words.hint = hint;
  words.form = form;
  // PostgreSQL chooses its join methods itself: the hint stays as a comment.
  if (hint != nullptr && !p.IsSqlServerTarget()) p.CommentOut(hint, hint);
  return words;
}

}  // namespace sqlquery
