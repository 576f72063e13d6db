#include "sqlparser/token_list.h"

#include "sqlparser/sqlparser.h"

TokenList::~TokenList() {
  if (!does_not_own) DeleteAll();
}

void TokenList::DeleteAll() {
  if (count > 0 && Token::LiveCount() == static_cast<size_t>(count) + Token::SplitCount()) {
    // This list holds every token of the thread (with the characters that
    // removals parted from runs, which it does not count): the pool frees
    // what they own and takes them all back at once.
    Token::ReleaseAll();
  } else {
    for (Token* t = head; t != nullptr;) {
      Token* next = Token::NextPastBlank(t);
      delete t;  // the destructor clears the owned texts
      t = next;
    }
  }
  head = tail = current = following = nullptr;
  count = 0;
}

TokenTuple* SqlParser::FindTuple(TokenTupleList& list, Token* first, Token* second) {
  if (first == nullptr && second == nullptr) return nullptr;
  for (TokenTuple* n = list.head; n != nullptr; n = n->next) {
    if (first != nullptr && !Token::Equals(n->First(), first)) continue;
    if (second != nullptr && !Token::Equals(n->Second(), second)) continue;
    return n;
  }
  return nullptr;
}

Token* SqlParser::FindTokenRef(TokenRefList& list, Token* t) {
  if (t == nullptr) return nullptr;
  for (TokenRef* n = list.head; n != nullptr; n = n->next) {
    if (n->token == SCOPE_MARKER) continue;
    if (Token::Equals(n->token, t)) return n->token;
  }
  return nullptr;
}
