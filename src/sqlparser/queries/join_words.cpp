// The join-keyword reader shared by the FROM clauses of queries, UPDATE and
// DELETE.
#include "sqlparser/queries/join_words.h"

#include "sqlparser/token_text.h"

namespace sqlquery {

using sqltext::Is;

JoinWords ReadJoinWords(SqlParser& p, Token* t, JoinSyntax syntax) {
  JoinWords words;
  if (t == nullptr) return words;
  Token* join = nullptr;
  JoinForm form = JoinForm::kNone;
  if (Is(t, "JOIN")) {
    join = t;
    form = JoinForm::kInner;
  } else if (Is(t, "INNER")) {
    join = p.GetNextWordToken("JOIN");
    form = JoinForm::kInner;
  } else if (Is(t, "LEFT") || Is(t, "RIGHT") || Is(t, "FULL")) {
    p.GetNextWordToken("OUTER");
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
  words.form = form;
  return words;
}

}  // namespace sqlquery
