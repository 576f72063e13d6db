// Small helpers shared by the statement translators and the block reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

namespace sqlstatement {

// Drops the last entry of a stack kept as a list (BEGIN or loop stack).
inline void PopLast(TokenRefList& stack) {
  TokenRef* top = stack.tail;
  if (top == nullptr) return;
  stack.tail = top->prev;
  if (stack.tail != nullptr) stack.tail->next = nullptr;
  else stack.head = nullptr;
  --stack.count;
  delete top;
}

// Whether any text of the tokens first..last holds a "$"; the body's text
// is built for the dollar tag only then. `clean` (of `clean_len` characters)
// is a text known to hold no "$": a source inside it is not searched.
inline bool AnyDollar(const Token* first, const Token* last, const char* clean = nullptr, size_t clean_len = 0) {
  const uintptr_t lo = reinterpret_cast<uintptr_t>(clean);
  const uintptr_t hi = lo + (clean != nullptr ? clean_len : 0);
  for (const Token* t = first; t != nullptr; t = t->next) {
    __builtin_prefetch(reinterpret_cast<const char*>(t) + 16 * sizeof(Token));
    if (t->chr == '$') return true;
    if (t->replacement != nullptr && std::memchr(t->replacement, '$', t->replacement_len()) != nullptr) return true;
    if (t->source != nullptr) {
      const uintptr_t at = reinterpret_cast<uintptr_t>(static_cast<const char*>(t->source));
      if (!(at >= lo && at + t->source_len <= hi) && std::memchr(t->source, '$', t->source_len) != nullptr) return true;
    }
    if (t == last) break;
  }
  return false;
}

// Whether a token may hold a "$": always when the text does (`clean` null),
// else only when a token other than `open` was given one since `seen`.
inline bool MayHoldDollar(const char* clean, uint64_t seen, const Token* open) {
  return clean == nullptr || Token::DollarSince(seen, open);
}

// The first of "$$", "$body$", "$body1$", ... that `text` does not contain, so
// that a string holding "$$" cannot end the body early.
inline std::string DollarTag(const std::string& text) {
  if (text.find("$$") == std::string::npos) return "$$";
  for (int i = 0;; ++i) {
    std::string tag = i == 0 ? "$body$" : "$body" + std::to_string(i) + "$";
    if (text.find(tag) == std::string::npos) return tag;
  }
}

// Tells whether pieces of a text hold a "$", the pieces read mostly in text
// order: one at or past the last looked at is told by comparing it with the
// next "$" of the text; any other piece, or one outside it, is searched.
// Given the offsets of the text's "$"s (ScanState::Dollars), the next one is
// looked up there instead of searched for.
class DollarCursor {
 public:
  DollarCursor(const char* text, size_t len, const std::vector<int32_t>* dollars = nullptr)
      : text_(text), from_(reinterpret_cast<uintptr_t>(text)), end_(from_ + (text != nullptr ? len : 0)),
        dollars_(dollars) {
    Find(text);
  }
  bool Holds(const char* s, size_t len) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(s);
    if (at < from_ || at > end_ || len > end_ - at) return std::memchr(s, '$', len) != nullptr;
    if (at > next_) {
      from_ = at;
      Find(s);
    }
    return next_ - at < len;
  }

 private:
  // No "$" lies from from_ up to next_, which is the end or a "$".
  void Find(const char* s) {
    if (dollars_ != nullptr) {
      const auto offset = static_cast<int32_t>(from_ - reinterpret_cast<uintptr_t>(text_));
      auto it = std::lower_bound(dollars_->begin(), dollars_->end(), offset);
      next_ = it != dollars_->end() ? reinterpret_cast<uintptr_t>(text_) + static_cast<uintptr_t>(*it) : end_;
      return;
    }
    const void* d = from_ < end_ ? std::memchr(s, '$', end_ - from_) : nullptr;
    next_ = d != nullptr ? reinterpret_cast<uintptr_t>(d) : end_;
  }
  const char* text_;
  uintptr_t from_;
  uintptr_t end_;
  uintptr_t next_ = 0;
  const std::vector<int32_t>* dollars_;
};

// What of a text can hold a dollar tag ("$$", "$body$", "$body1$", ...):
// each added text with a "$", or made only of a tag's other characters, is
// kept as it is; any other stands as a line feed, which no tag holds. So
// DollarTag(Text()) is DollarTag of the whole text, without building it.
class TagText {
 public:
  void Add(const char* text, size_t len) {
    if (len == 0) return;
    if (std::memchr(text, '$', len) != nullptr || TagOnly(text, len)) text_.append(text, len);
    else Separate();
  }
  void AddRun(char c, size_t n) {
    if (c == '$' || TagChar(c)) text_.append(n, c);
    else Separate();
  }
  // The text Token::Write writes for `t` when it is not removed.
  void Add(const Token* t) {
    if (t->replacement != nullptr) Add(t->replacement, t->replacement_len());
    else if (t->chr != 0) AddRun(t->chr, Token::RunLength(t));
    else if (t->source != nullptr) Add(t->source, t->source_len);
  }
  const std::string& Text() const { return text_; }
  // `other`'s text after this one's, apart from it.
  void Append(const TagText& other) {
    if (other.text_.empty()) return;
    Separate();
    text_ += other.text_;
  }

 private:
  static bool TagChar(char c) {
    return c == 'b' || c == 'o' || c == 'd' || c == 'y' || static_cast<unsigned>(c - '0') < 10u;
  }
  static bool TagOnly(const char* text, size_t len) {
    for (size_t i = 0; i < len; ++i)
      if (!TagChar(text[i])) return false;
    return true;
  }
  void Separate() {
    if (!text_.empty() && text_.back() != '\n') text_ += '\n';
  }
  std::string text_;
};

// Whether the TagText of the tokens first..last as written (removed ones
// left out), followed apart by that of the sources replacements took the
// place of, holds "$$": only then is the tag other than "$$". A "$$" lies in
// one piece, or joins a piece ending in "$" to the next one that is not
// empty. Sources mostly lie in `text`, of `len` characters, whose "$"s are
// at `offsets` when given.
inline bool TwoDollars(const Token* first, const Token* last, const char* text, size_t len,
                       const std::vector<int32_t>* offsets = nullptr) {
  DollarCursor dollars(text, len, offsets);
  // Whether the last piece that was not empty ended in "$": in the text as
  // written, and in the texts replacements took the place of.
  bool written_dollar = false;
  bool replaced_dollar = false;
  auto piece = [](bool& after_dollar, const char* s, size_t count, bool dollar) {
    if (count == 0) return false;
    if (!dollar) {
      after_dollar = false;
      return false;
    }
    if ((after_dollar && s[0] == '$') || std::string_view(s, count).find("$$") != std::string_view::npos) return true;
    after_dollar = s[count - 1] == '$';
    return false;
  };
  auto source = [&](bool& after_dollar, const Token* t) {
    return t->source != nullptr && piece(after_dollar, t->source, t->source_len, dollars.Holds(t->source, t->source_len));
  };
  for (const Token* t = first; t != nullptr;) {
    if (t->IsRemoved()) {
      // Writes nothing: the pieces around it join.
    } else if (t->replacement != nullptr) {
      const size_t n = t->replacement_len();
      if (piece(written_dollar, t->replacement, n, n > 0 && std::memchr(t->replacement, '$', n) != nullptr) ||
          source(replaced_dollar, t))
        return true;
    } else if (t->chr != 0) {
      if (t->chr != '$') written_dollar = false;
      else if (written_dollar || Token::RunLength(t) > 1) return true;
      else written_dollar = true;
    } else if (source(written_dollar, t)) {
      return true;
    }
    if (t == last) break;
    if (t->blank_after) {
      // A single space not yet a token, read as its token would be.
      if (!t->blank_removed) written_dollar = false;
      t = Token::NextPastBlank(t);
    } else {
      t = t->next;
    }
  }
  return false;
}

// Puts `tag` in place of the "$$" a token's output text holds.
inline void UseTag(Token* t, const std::string& tag) {
  if (t == nullptr || tag == "$$") return;
  std::string text = sqltext::OutputText(t);
  size_t at = text.find("$$");
  if (at == std::string::npos) return;
  text.replace(at, 2, tag);
  Token::ChangeRaw(t, text);
}

// An optional [AS] alias after a table: a name that is no clause or statement
// word and no @variable; the alias, or null with both tokens given back.
inline Token* ReadAlias(SqlParser& p) {
  Token* as = p.GetNextWordToken("AS");
  Token* alias = p.GetNextToken();
  if (alias != nullptr && (alias->type == TOKEN_WORD || alias->type == TOKEN_IDENT) &&
      !sqlwords::EndsClause(p, alias) && alias->source != nullptr && alias->source[0] != '@' && p.IsValidAlias(alias)) {
    p.ConvertTableAlias(alias);
    return alias;
  }
  p.PushBack(alias);
  if (as != nullptr) p.PushBack(as);
  return nullptr;
}

// Whether the condition from `first` to `last` has an OR outside parentheses;
// only the tokens `counts` accepts are looked at.
inline bool HasTopLevelOr(Token* first, Token* last, bool (*counts)(const Token*)) {
  int depth = 0;
  for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if (counts(t)) {
      if (sqltext::IsCharToken(t, '(')) ++depth;
      else if (sqltext::IsCharToken(t, ')')) --depth;
      else if (depth == 0 && sqltext::Is(t, "OR")) return true;
    }
    if (t == last) break;
  }
  return false;
}

// One routine option being read: its first word, its last token so far, and
// whether it is removed.
struct RoutineOption {
  SqlParser& p;
  Token* t;
  Token* last;
  bool remove = false;

  // Reads the next word when it is `w`; the option's last token moves on.
  bool Word(const char* w) {
    Token* x = p.GetNextWordToken(w);
    if (x != nullptr) last = x;
    return x != nullptr;
  }
  void Value() {
    if (Token* x = p.GetNextToken()) last = x;
  }
};

// One option of SQL Server's WITH list of a routine: SCHEMABINDING,
// ENCRYPTION, RECOMPILE, NATIVE_COMPILATION, VIEW_METADATA, EXECUTE AS
// principal, INLINE = ON|OFF, RETURNS NULL ON NULL INPUT or CALLED ON NULL
// INPUT; `with`, when given, keeps what the output or the log needs. Whether
// one was read; the option's last token is then o.last.
inline bool ReadWithOption(RoutineOption& o, RoutineWith* with) {
  if (o.Word("SCHEMABINDING")) {
    if (with != nullptr) with->schemabinding = o.last;
    return true;
  }
  if (o.Word("NATIVE_COMPILATION")) {
    if (with != nullptr) with->native_compilation = o.last;
    return true;
  }
  if (o.Word("ENCRYPTION") || o.Word("RECOMPILE") || o.Word("VIEW_METADATA")) return true;
  Token* start = o.p.GetNextToken();
  if (start == nullptr) return false;
  o.p.PushBack(start);
  if ((o.Word("EXECUTE") || o.Word("EXEC")) && o.Word("AS")) {
    o.Value();
    if (with != nullptr) {
      with->execute = start;
      with->execute_as = o.last;
    }
    return true;
  }
  if (o.Word("INLINE")) {
    if (Token* equals = o.p.GetNextCharToken('=')) {
      o.last = equals;
      o.Value();
    }
    return true;
  }
  if (o.Word("RETURNS") && o.Word("NULL") && o.Word("ON") && o.Word("NULL") && o.Word("INPUT")) {
    if (with != nullptr) with->strict = true;
    return true;
  }
  if (o.Word("CALLED") && o.Word("ON") && o.Word("NULL") && o.Word("INPUT")) return true;
  o.p.PushBack(start);
  return false;
}

// SQL Server's WITH list of routine options after the WITH token o.t; false
// when no option follows WITH. Stops before a "," that no option follows.
inline bool ReadWithOptions(RoutineOption& o, RoutineWith* with) {
  if (!ReadWithOption(o, with)) return false;
  while (Token* comma = o.p.GetNextCharToken(',')) {
    Token* last = o.last;
    if (!ReadWithOption(o, with)) {
      o.p.PushBack(comma);
      o.last = last;
      break;
    }
  }
  return true;
}

// Reads routine options: [NOT] DETERMINISTIC, then those `own` knows (it
// returns whether it knew one), then SQL SECURITY and SQL Server's WITH list
// (WITH RECOMPILE, EXECUTE AS ..., SCHEMABINDING, ...), which the other
// dialects lack; `with` keeps what that list said. The first other word goes
// back, with the words read after it. Whether any option was read.
template <typename Own>
bool ReadRoutineOptions(SqlParser& p, Own own, RoutineWith* with) {
  using sqltext::Is;
  bool any = false;
  for (;;) {
    Token* t = p.GetNextToken();
    if (t == nullptr) break;
    RoutineOption o{p, t, t};
    if (Is(t, "DETERMINISTIC")) {
      o.remove = !p.IsTarget(SQL_MYSQL);
      if (o.remove) tk_logger::log(tk_log_detail, "remove 'DETERMINISTIC'");
    } else if (Is(t, "NOT") && o.Word("DETERMINISTIC")) {
      o.remove = !p.IsTarget(SQL_MYSQL);
      if (o.remove) tk_logger::log(tk_log_detail, "remove 'NOT DETERMINISTIC'");
    } else if (own(o)) {
    } else if (Is(t, "SQL") && o.Word("SECURITY")) {
      Token* security = o.last;
      o.Value();
      if (p.IsTarget(SQL_ORACLE)) {
        Token::Change(t, "AUTHID", nullptr);
        Token::Remove(security, true);
        if (Is(o.last, "INVOKER")) Token::Change(o.last, "CURRENT_USER", nullptr);
      }
    } else if (Is(t, "WITH") && ReadWithOptions(o, with)) {
      o.remove = !p.IsTarget(SQL_SQLSERVER);
    } else {
      p.PushBack(t);
      break;
    }
    if (o.remove) Token::RemoveRange(t, o.last);
    any = true;
  }
  return any;
}

// The atomic block of a natively compiled SQL Server routine, BEGIN ATOMIC
// WITH (options), read after its BEGIN: ATOMIC through the options' ")" is
// removed, as PL/pgSQL has a plain BEGIN. The WITH whose options went, if
// any.
inline Token* DropAtomicBlockOptions(SqlParser& p) {
  Token* atomic = p.GetNextWordToken("ATOMIC");
  if (atomic == nullptr) return nullptr;
  Token* last = atomic;
  Token* with = p.GetNextWordToken("WITH");
  if (with != nullptr) {
    if (p.GetNextCharToken('(') == nullptr) {
      p.PushBack(with);
      with = nullptr;
    } else {
      int depth = 1;
      for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
        last = t;
        if (sqltext::IsCharToken(t, '(')) ++depth;
        else if (sqltext::IsCharToken(t, ')') && --depth == 0) break;
      }
    }
  }
  Token::RemoveRange(atomic, last);
  return with;
}

// What the output holds up to `t`, read backwards: the text of the last token
// that stays and writes more than blanks or a comment, without its blanks;
// empty when there is none.
inline std::string LastOutputUpTo(SqlParser& p, Token* t) {
  const Token* last = p.LastOutputToken(t);
  if (last == nullptr) return std::string();
  std::string text = sqltext::OutputText(last);
  size_t end = text.find_last_not_of(" \t\r\n");
  size_t begin = text.find_first_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Whether LastOutputUpTo(p, t) ends with `c`, without building the text.
inline bool LastOutputEndsWith(SqlParser& p, Token* t, char c) {
  const Token* last = p.LastOutputToken(t);
  return last != nullptr && sqltext::WrittenText(last).back() == c;
}

// Removes a ";" that ends no statement. The blanks before it go too when a
// blank, a line end or the end of the text follows it, so that words stay
// apart and no line keeps a trailing blank.
inline void RemoveEmptyStatement(Token* semi) {
  if (semi == nullptr) return;
  semi->flags |= TOKEN_REMOVED;
  const char* after = Token::PositionAfter(semi);
  bool blank_after = after == nullptr || token_text_end - after <= 0 || *after == ' ' || *after == '\t' ||
                     *after == '\n' || *after == '\r';
  if (!blank_after) return;
  for (Token* b = semi->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev) b->flags |= TOKEN_REMOVED;
}

// CROSS APPLY as CROSS JOIN LATERAL; OUTER APPLY as LEFT JOIN LATERAL
// ... ON TRUE after the source's `last` token, which keeps the rows the
// source has nothing for. ON TRUE takes the letter case of `model`, if any.
inline void ApplyAsLateral(SqlParser& p, Token* join_first, Token* join_word, Token* last, Token* model) {
  if (sqltext::Is(join_first, "OUTER")) {
    Token::Change(join_first, "LEFT", join_first);
    if (model != nullptr) p.Append(last, " ON TRUE", model);
    else p.AppendRaw(last, " ON TRUE");
  }
  Token::Change(join_word, "JOIN LATERAL", join_word);
}

// The blanks that open the line of `t`, up to `t`.
inline std::string IndentOfLine(const Token* t) {
  std::string indent;
  const Token* line = t;
  while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
  for (const Token* b = line; b != nullptr && b != t && (b->chr == ' ' || b->chr == '\t'); b = b->next)
    indent.append(Token::RunLength(b), b->chr);
  return indent;
}

// Whether only blanks stand before `t` on its line.
inline bool FirstOnLine(const Token* t) {
  for (const Token* b = t->prev; b != nullptr && b->chr != '\n'; b = b->prev)
    if (b->chr != ' ' && b->chr != '\t') return false;
  return true;
}

// Whether `t`, just read inside a statement, begins the next one. DROP TABLE
// IF EXISTS name keeps its IF; WITH begins a statement only as WITH name AS
// or WITH name (, not as WITH NOWAIT or WITH (NOLOCK); a SELECT after UNION,
// EXCEPT, INTERSECT or ALL is the query's next operand. The look goes no
// further: a token read ahead can no longer be split by the readers.
inline bool StartsNextStatement(SqlParser& p, Token* t) {
  if (!sqlwords::EndsStatementBefore(p, t)) return false;
  if (sqltext::Is(t, "SELECT")) {
    const Token* before = t->prev;
    while (before != nullptr && (Token::IsBlank(before) || before->type == TOKEN_COMMENT)) before = before->prev;
    if (sqltext::Is(before, "UNION") || sqltext::Is(before, "EXCEPT") || sqltext::Is(before, "INTERSECT") ||
        sqltext::Is(before, "ALL"))
      return false;
  }
  if (sqltext::Is(t, "IF")) {
    Token* exists = p.GetNextWordToken("EXISTS");
    if (exists == nullptr) return true;
    Token* open = p.GetNextCharToken('(');
    p.PushBack(exists);
    return open != nullptr;
  }
  if (sqltext::Is(t, "WITH")) {
    Token* name = p.GetNextToken();
    if (name == nullptr) return false;
    Token* next = (name->type == TOKEN_WORD || name->type == TOKEN_IDENT) ? p.GetNextToken() : nullptr;
    p.PushBack(name);
    return sqltext::Is(next, "AS") || sqltext::IsCharToken(next, '(');
  }
  return true;
}

// Translates the query that starts at `start` (SELECT, WITH or the "(" before
// it, as GetSelectStart reads it): the query translator first, the plain
// reader when it declines. Returns the query's last token.
inline Token* TranslateQuery(SqlParser& p, Token* start, SelectKind select_kind, TokenRefList* first_items = nullptr,
                      TokenRefList* items = nullptr, TokenRefList* into = nullptr) {
  int result_sets = 0;
  if (!p.ParseSelectStatement(start, ROUTINE_NONE, select_kind, &result_sets, nullptr, first_items, items, into, nullptr, nullptr,
                              nullptr)) {
    if (sqltext::IsCharToken(start, '(')) {
      p.ReadQueryFallback(p.GetNextToken(), true);
      p.GetNextCharToken(')');
    } else {
      p.ReadQueryFallback(start, false);
    }
  }
  return p.GetLastToken();
}

// Whether the statement first..last may fail: all may but an empty one, a
// jump, a DEALLOCATE (a CLOSE of its cursor if open), and an assignment,
// PRINT or RETURN of variables and literals joined by + - * (no call, no
// query, no division).
inline bool MayFail(const Token* first, const Token* last) {
  using sqltext::Is;
  if (Token::IsChar(first, ';') || Is(first, "BREAK") || Is(first, "CONTINUE") || Is(first, "GOTO") ||
      Is(first, "DEALLOCATE"))
    return false;
  if (!(Is(first, "SET") || Is(first, "SELECT") || Is(first, "PRINT") || Is(first, "RETURN"))) return true;
  for (const Token* t = Token::NextPastBlank(first); t != nullptr; t = Token::NextPastBlank(t)) {
    const bool source = (t->flags & TOKEN_INSERTED) == 0;
    if (source && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) {
      const bool variable = (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && t->source != nullptr &&
                            t->source_len > 1 && t->source[0] == '@' && t->source[1] != '@';
      const bool mark = t->type == TOKEN_CHAR && std::strchr("+-*(),=;", t->chr) != nullptr;
      if (!variable && !mark && t->type != TOKEN_STRING && !Token::IsNumber(t) && !Is(t, "NULL")) return true;
    }
    if (t == last) break;
  }
  return false;
}

// A SET or SELECT that assigns variables (SET @v = ..., SELECT @a = x, @b = y
// FROM ...) and may fail (MayFail), reading no @@ name: T-SQL goes on after
// its error, which a @@ERROR right after it reads.
inline bool AssignmentMayFail(const Token* first, const Token* last) {
  using sqltext::Is;
  if (!(Is(first, "SET") || Is(first, "SELECT"))) return false;
  const Token* target = nullptr;
  for (const Token* t = Token::NextPastBlank(first); t != nullptr; t = Token::NextPastBlank(t)) {
    const bool source = (t->flags & TOKEN_INSERTED) == 0;
    if (source && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) {
      if (t->source != nullptr && t->source_len > 1 && t->source[0] == '@' && t->source[1] == '@') return false;
      if (target == nullptr) {
        target = t;
        if (t->source == nullptr || t->source_len < 2 || t->source[0] != '@') return false;
      }
    }
    if (t == last) break;
  }
  return target != nullptr && MayFail(first, last);
}

}  // namespace sqlstatement
