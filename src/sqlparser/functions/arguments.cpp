/*
 * Reads call arguments from the parser's token stream and hands each back as a first and last
 * token. The readers consume tokens as they go, so a handler must call them in the order the
 * source writes the arguments. They differ in what they return when ParseExpression reads nothing.
 * The other helpers step over or take in inserted tokens, test words, and rewrite a separator in
 * place.
 */
#include "sqlparser/functions/arguments.h"

#include "sqlparser/token_text.h"

using namespace sqltext;

namespace function_args {

Argument ReadArgument(SqlParser& p) {
  Argument a;
  a.first = p.GetNextToken();
  if (a.first == nullptr) return a;
  p.ParseExpression(a.first, EXPR_NORMAL);
  a.last = p.GetLastToken();
  return a;
}

Argument ReadArgumentOrFirstToken(SqlParser& p) {
  Argument a;
  a.first = p.GetNextToken();
  if (a.first == nullptr) return a;
  if (p.ParseExpression(a.first, EXPR_NORMAL)) a.last = p.GetLastToken();
  else a.last = a.first;
  return a;
}

Argument ReadArgumentOrGiveBack(SqlParser& p) {
  Argument a;
  Token* t = p.GetNextToken();
  if (t == nullptr) return a;
  if (!p.ParseExpression(t, EXPR_NORMAL)) {
    p.PushBack(t);
    return a;
  }
  // Set only once an expression was read, so missing() also covers a refused token.
  a.first = t;
  a.last = p.GetLastToken();
  return a;
}

Argument ReadArgumentWithInserted(SqlParser& p) {
  Argument a = ReadArgumentOrGiveBack(p);
  if (a.missing()) return a;
  a.first = WithInsertedBefore(a.first);
  a.last = WithInsertedAfter(a.last);
  return a;
}

Argument ReadArgumentAfterComma(SqlParser& p) {
  if (p.GetNextCharToken(',') == nullptr) return Argument();
  return ReadArgument(p);
}

Token* NextSourceToken(Token* t) {
  // Steps past t before testing, so t itself is not returned; a null t gives null.
  for (t = t != nullptr ? Token::NextPastBlank(t) : nullptr; t != nullptr; t = Token::NextPastBlank(t))
    if ((t->flags & TOKEN_INSERTED) == 0 && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) return t;
  return nullptr;
}

// A removed token ends the run too, even with inserted ones before it.
Token* WithInsertedBefore(Token* t) {
  // A single space not yet a token follows a token read from the text, which
  // ends the run as that space would.
  for (Token* p; t != nullptr && (p = Token::PrevPastBlank(t)) != nullptr && (p->flags & TOKEN_INSERTED) &&
                 !p->IsRemoved();)
    t = p;
  return t;
}

// Views, not C strings: a list of literals is measured once, when compiled.
bool IsAnyWord(const Token* t, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (!w.empty() && Is(t, w)) return true;
  }
  return false;
}

bool IsUnitWord(const Token* t) { return Is(t, "CODEUNITS16") || Is(t, "CODEUNITS32") || Is(t, "OCTETS"); }

bool IsGuardedCall(SqlParser& p, Token* name) {
  Token* before = p.GetPrevToken(name);
  // A name with no token before it passes as well.
  return before == nullptr || (before->type != TOKEN_WORD && before->type != TOKEN_IDENT);
}

void ChangeToKeyword(Token* t, const std::string& word, const Token* model, BlankAfterKeyword after) {
  if (t == nullptr) return;
  // With "FROM" and BLANK_UNLESS_BLANK, a comma between two non-blank tokens becomes " FROM "; if
  // a blank token follows, it becomes " FROM".
  std::string text = IsSpaceOrTab(t->prev) ? word : " " + word;
  if ((after == BLANK_UNLESS_BLANK && !Token::IsBlank(t->next)) ||
      (after == BLANK_UNLESS_SPACE_OR_TAB && !IsSpaceOrTab(t->next)))
    text += " ";
  Token::Change(t, text, model);
}

}  // namespace function_args
