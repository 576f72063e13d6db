// Small token tests and texts shared by the translators: word and character
// tests, lengths and texts for "%.*s" trace lines, and output texts.
#pragma once

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "sqlparser/sqlparser.h"

namespace sqltext {

// Inline in every caller: the readers ask it of most tokens.
[[gnu::always_inline]] inline bool Is(const Token* t, std::string_view word) { return Token::IsWord(t, word); }

inline bool IsCharToken(const Token* t, char c) {
  return t != nullptr && t->type == TOKEN_CHAR && Token::IsChar(t, c);
}

// Length and text for "%.*s": the source, else the character; none gives "".
inline int Len(const Token* t) {
  if (t == nullptr) return 0;
  if (t->source != nullptr) return static_cast<int>(t->source_len);
  return t->chr != 0 ? 1 : 0;
}
inline const char* Txt(const Token* t) { return t == nullptr ? "" : t->source != nullptr ? t->source : &t->chr; }

// `text` appended to `out` with each `c` in it written twice, a run at a time.
inline void AppendDoubling(std::string& out, std::string_view text, char c) {
  for (size_t start = 0;;) {
    const size_t at = text.find(c, start);
    if (at == std::string_view::npos) {
      out.append(text.substr(start));
      return;
    }
    out.append(text.substr(start, at + 1 - start));
    out += c;
    start = at + 1;
  }
}

// As Len and Txt, but no token gives "<null>".
inline int LenOrNull(const Token* t) { return t == nullptr ? 6 : Len(t); }
inline const char* TxtOrNull(const Token* t) { return t == nullptr ? "<null>" : Txt(t); }

// The source text alone; a character token without one gives "".
inline std::string SourceText(const Token* t) {
  return t != nullptr && t->source != nullptr ? std::string(t->source, t->source_len) : std::string();
}

// The text a token stands for in the output: its replacement, else its
// character, else its source (a token holding both holds the same character
// in each), added to the end of `out`; OutputText returns it.
inline void AppendOutputText(std::string& out, const Token* t) {
  if (t == nullptr) return;
  if (t->replacement != nullptr) out.append(t->replacement, t->replacement_len());
  else if (t->chr != 0 && !Token::IsCrLf(t)) out.append(Token::RunLength(t), t->chr);
  else if (t->source != nullptr) out.append(t->source, t->source_len);
}

inline std::string OutputText(const Token* t) {
  std::string text;
  AppendOutputText(text, t);
  return text;
}

// The text a token writes, without its trailing blanks; empty for a removed
// token and for a comment left as it is.
inline std::string_view WrittenText(const Token* t) {
  if (t->IsRemoved() || (t->type == TOKEN_COMMENT && t->replacement == nullptr)) return {};
  const char* text = nullptr;
  size_t len = 0;
  if (t->replacement != nullptr) {
    text = t->replacement;
    len = t->replacement_len();
  } else if (t->chr != 0) {
    text = &t->chr;  // a run writes the same character again
    len = 1;
  } else if (t->source != nullptr) {
    text = t->source;
    len = t->source_len;
  }
  while (len > 0 && (text[len - 1] == ' ' || text[len - 1] == '\t' || text[len - 1] == '\r' || text[len - 1] == '\n'))
    --len;
  return std::string_view(text, len);
}

// Whether two tokens have the same output text, ignoring case; an empty
// text matches nothing.
inline bool SameName(const Token* a, const Token* b) {
  std::string x = OutputText(a), y = OutputText(b);
  return !x.empty() && x.size() == y.size() && EqualsNoCase(x.data(), y.data(), x.size());
}

inline bool IsSpaceOrTab(const Token* t) { return t != nullptr && (t->chr == ' ' || t->chr == '\t'); }

// A word read as ".name" after a closing parenthesis: a method of what the
// parentheses hold, as (query).value(...).
inline bool IsMethodWord(const Token* t) {
  return t != nullptr && t->type == TOKEN_WORD && t->source != nullptr && t->source_len > 1 && t->source[0] == '.';
}

// A name as SQL Server compares it: brackets and double quotes out, in lower
// case, so "[t].[C]" is t.c.
inline std::string NameKey(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '[' && c != ']' && c != '"') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// A name with `suffix` added, inside its closing double quote when it has one.
inline std::string NameWithSuffix(std::string name, std::string_view suffix) {
  if (!name.empty() && name.back() == '"') name.insert(name.size() - 1, suffix);
  else name += suffix;
  return name;
}

// `text` with each single quote doubled, to stand inside a string literal.
inline std::string QuotesDoubled(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  return out;
}

// Marks the tokens first..last removed; comments stay.
inline void RemoveRun(Token* first, Token* last) {
  for (Token* t = first; t != nullptr; t = t->next) {
    if (t->type != TOKEN_COMMENT) t->flags |= TOKEN_REMOVED;
    if (t == last) break;
  }
}

// `t`, or the last of the tokens translators inserted right after it.
inline Token* WithInsertedAfter(Token* t) {
  // A single space not yet a token after t was read, not inserted.
  for (Token* n; t != nullptr && !t->blank_after && (n = Token::NextPastBlank(t)) != nullptr &&
                 (n->flags & TOKEN_INSERTED);)
    t = n;
  return t;
}

// The output text of `first` through `last`, the removed tokens left out and
// the blanks at either end trimmed.
inline std::string OutputRange(const Token* first, const Token* last) {
  std::string text;
  // A single space not yet a token is written where it stands.
  for (const Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if (!t->IsRemoved()) AppendOutputText(text, t);
    if (t == last) break;
    if (t->blank_after && !t->blank_removed) text += ' ';
  }
  size_t from = text.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return std::string();
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  text.erase(0, from);
  return text;
}

// Marks a word removed with the blanks in front of it.
inline void DropWord(Token* t) {
  if (t == nullptr) return;
  t->flags |= TOKEN_REMOVED;
  for (Token* b = t->prev; IsSpaceOrTab(b); b = b->prev) b->flags |= TOKEN_REMOVED;
}

}  // namespace sqltext
