// The key a HOLDLOCK query or MERGE reads, and the call that locks it.
#include "sqlparser/statements/key_lock.h"

#include <algorithm>

#include "sqlparser/token_text.h"

using namespace sqltext;

namespace sqlkeylock {

namespace {

// A token of the source as it stands: no blank, comment, removed token nor
// one a translator inserted.
bool IsLive(const Token* t) {
  return t != nullptr && !t->IsRemoved() && !(t->flags & TOKEN_INSERTED) && !Token::IsBlank(t) &&
         t->type != TOKEN_COMMENT;
}

// The name after the last "." of a name's text, and what stands before it.
std::string LastPart(const std::string& text) { return text.substr(text.rfind('.') + 1); }

std::string Qualifier(const std::string& text) {
  const size_t dot = text.rfind('.');
  return dot == std::string::npos ? std::string() : LastPart(text.substr(0, dot));
}

bool IsName(const Token* t) {
  return t != nullptr && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && t->source != nullptr &&
         t->source_len > 0 && t->source[0] != '@' && !Token::IsNumber(t);
}

// A translator wrote around it: its text alone is not what stands there.
// An empty mark a translator keeps beside it writes nothing, and what
// follows the condition's `last` token (LIMIT, FOR UPDATE) is no part of it.
bool Wrapped(const Token* t, const Token* last) {
  auto writes = [](const Token* n) { return !n->IsRemoved() && !OutputText(n).empty(); };
  for (const Token* n = t->next; t != last && n != nullptr && (n->flags & TOKEN_INSERTED); n = n->next)
    if (writes(n)) return true;
  for (const Token* n = t->prev; n != nullptr && (n->flags & TOKEN_INSERTED); n = n->prev)
    if (writes(n)) return true;
  return false;
}

// Whether `t` names a column of the locked table.
bool NamesOwnColumn(const Token* t, const Token* last, std::string_view own, bool bare) {
  if (!IsName(t) || Wrapped(t, last)) return false;
  const std::string qualifier = NameKey(Qualifier(OutputText(t)));
  return qualifier.empty() ? bare : qualifier == own;
}

bool Balanced(const std::string& text) {
  int depth = 0;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth < 0) {
      return false;
    }
  }
  return depth == 0 && quote == 0;
}

// The value side's text, from `first` through `last`; empty when it is not
// a value the key takes.
std::string ValueText(const std::vector<Token*>& side, Token* first, Token* last, const Token* condition_last,
                      std::string_view own, KeyValue kind) {
  if (side.empty()) return {};
  if (kind == KeyValue::kConstant) {
    const Token* v = side.front();
    const bool variable = v->source != nullptr && v->source_len > 1 && v->source[0] == '@' && v->source[1] != '@';
    if (side.size() != 1 || Wrapped(v, condition_last) || !(variable || Token::IsNumber(v) || v->type == TOKEN_STRING)) return {};
    return OutputText(v);
  }
  for (const Token* t : side)
    if (IsName(t) && NameKey(Qualifier(OutputText(t))) == own) return {};
  std::string text = OutputRange(first, last);
  return Balanced(text) ? text : std::string();
}

}  // namespace

std::string TableKey(std::string_view name) { return NameKey(LastPart(std::string(name))); }

std::vector<KeyPart> ReadKeyParts(Token* first, Token* last, std::string_view own, bool bare, KeyValue value) {
  std::vector<KeyPart> parts;
  if (first == nullptr || last == nullptr) return parts;
  // Each term: its live tokens at any depth, the "=" at its top, and the
  // tokens that bound it (the AND before and after it, or the ends).
  std::vector<Token*> live;
  Token* equals = nullptr;
  int equals_count = 0;
  Token* term_first = first;
  int depth = 0;
  auto close_term = [&](Token* term_last) {
    if (equals_count == 1 && live.size() >= 3 && live.front() != equals && live.back() != equals) {
      const size_t at = static_cast<size_t>(std::find(live.begin(), live.end(), equals) - live.begin());
      std::vector<Token*> left(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(at));
      std::vector<Token*> right(live.begin() + static_cast<std::ptrdiff_t>(at) + 1, live.end());
      // "<=", ">=", "!=" are two tokens: the "=" alone makes the term.
      const bool comparison = IsCharToken(left.back(), '<') || IsCharToken(left.back(), '>') ||
                              IsCharToken(left.back(), '!');
      Token* left_last = equals->prev;
      Token* right_last = term_last == last ? last : WithInsertedAfter(live.back());
      if (!comparison && left.size() == 1 && NamesOwnColumn(left.front(), last, own, bare)) {
        std::string text = ValueText(right, equals->next, right_last, last, own, value);
        if (!text.empty()) parts.push_back({NameKey(LastPart(OutputText(left.front()))), std::move(text)});
      } else if (!comparison && right.size() == 1 && NamesOwnColumn(right.front(), last, own, bare)) {
        std::string text = ValueText(left, term_first, left_last, last, own, value);
        if (!text.empty()) parts.push_back({NameKey(LastPart(OutputText(right.front()))), std::move(text)});
      }
    }
    live.clear();
    equals = nullptr;
    equals_count = 0;
  };
  for (Token* t = first; t != nullptr; t = t->next) {
    if (IsLive(t)) {
      if (IsCharToken(t, '(')) {
        ++depth;
      } else if (IsCharToken(t, ')')) {
        --depth;
      } else if (depth == 0 && Is(t, "OR")) {
        return {};
      } else if (depth == 0 && Is(t, "AND")) {
        close_term(t->prev);
        term_first = t->next;
        if (t == last) break;
        continue;
      } else if (depth == 0 && IsCharToken(t, '=')) {
        equals = t;
        ++equals_count;
      }
      live.push_back(t);
    }
    if (t == last) {
      close_term(last);
      break;
    }
  }
  return parts;
}

std::string KeyLockCall(std::string_view table, std::vector<KeyPart> parts, bool lower) {
  std::stable_sort(parts.begin(), parts.end(), [](const KeyPart& a, const KeyPart& b) { return a.column < b.column; });
  std::string call = "pellador_key_lock('" + QuotesDoubled(table) + "'";
  for (const KeyPart& part : parts)
    call += ", '" + QuotesDoubled(part.column) + "', " + (lower ? "cast(" : "CAST(") + part.value +
            (lower ? " as text)" : " AS TEXT)");
  return call + ")";
}

}  // namespace sqlkeylock
