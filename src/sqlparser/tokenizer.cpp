// The tokenizer: cuts the routine text into tokens on demand, and the typed
// readers that every translator uses on top of it.
#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/reader_words.h"
#include "sqlparser/sqlparser.h"

namespace {

// Character classes, one table lookup per byte.
enum : uint8_t { C_DELIM = 1, C_BLANK = 2, C_COMMENT = 4, C_PLAIN = 8, C_ENDS_WORD = 16, C_IN_WORD = 32, C_QUOTE = 64 };

struct CharClasses {
  uint8_t cls[256] = {};
  constexpr CharClasses() {
    const char* delims = " _\"'.,;:(){}[]=+-*<>!$~|`@#%^&/\\\n\r\t";
    for (const char* p = delims; *p; ++p) cls[static_cast<unsigned char>(*p)] = C_DELIM;
    cls[0] = C_DELIM;  // NUL counts as a delimiter
    cls[static_cast<unsigned char>(' ')] = C_DELIM | C_BLANK;
    cls[static_cast<unsigned char>('\t')] = C_DELIM | C_BLANK;
    cls[static_cast<unsigned char>('\n')] = C_DELIM | C_BLANK;
    cls[static_cast<unsigned char>('\r')] = C_DELIM | C_BLANK;
    // Only these bytes can open a comment in some dialect.
    for (const char* p = "-/{#*"; *p; ++p) cls[static_cast<unsigned char>(*p)] |= C_COMMENT;
    // Delimiters that no scanner rule looks at: always a token of their own.
    for (const char* p = ",;()}]=<>!~|%^\\"; *p; ++p) cls[static_cast<unsigned char>(*p)] |= C_PLAIN | C_ENDS_WORD;
    // Besides those, a word always ends before these.
    for (const char* p = "\n\r\t"; *p; ++p) cls[static_cast<unsigned char>(*p)] |= C_ENDS_WORD;
    // What a word goes on over whatever follows: word characters, "_", "#" and "$".
    for (int c = 0; c < 256; ++c)
      if (cls[c] == 0) cls[c] = C_IN_WORD;
    for (const char* p = "_#$"; *p; ++p) cls[static_cast<unsigned char>(*p)] |= C_IN_WORD;
    // What opens a string or a quoted name.
    for (const char* p = "'[\""; *p; ++p) cls[static_cast<unsigned char>(*p)] |= C_QUOTE;
  }
};
constexpr CharClasses kClasses;

inline bool IsDelimiter(unsigned char c) { return (kClasses.cls[c] & C_DELIM) != 0; }
inline bool IsBlankByte(unsigned char c) { return (kClasses.cls[c] & C_BLANK) != 0; }
inline bool MayOpenComment(unsigned char c) { return (kClasses.cls[c] & C_COMMENT) != 0; }
inline bool MayStartBlankOrComment(unsigned char c) { return (kClasses.cls[c] & (C_BLANK | C_COMMENT)) != 0; }

// Length of the run of `c` that starts at p[0], at most `len`; eight bytes
// compared at a time.
inline int32_t RunOf(const char* p, int32_t len, char c) {
  int32_t run = 1;
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t all = 0x0101010101010101ull * static_cast<unsigned char>(c);
    while (len - run >= 8) {
      uint64_t word;
      std::memcpy(&word, p + run, 8);
      const uint64_t diff = word ^ all;
      if (diff != 0) return run + (__builtin_ctzll(diff) >> 3);
      run += 8;
    }
  }
  while (run < len && p[run] == c) ++run;
  return run;
}

inline bool InWord(unsigned char c) { return (kClasses.cls[c] & C_IN_WORD) != 0; }

// End of the run of word characters ("_", "#" and "$" among them) that goes
// on from p[n], at most `end`; eight bytes tested per bound check.
inline int32_t WordRunEnd(const char* p, int32_t n, int32_t end) {
  for (; end - n >= 8; n += 8) {
    for (int i = 0; i < 8; ++i)
      if (!InWord(static_cast<unsigned char>(p[n + i]))) return n + i;
  }
  while (n < end && InWord(static_cast<unsigned char>(p[n]))) ++n;
  return n;
}

// T-SQL ends a number where a letter follows its digits: "0ORDER" is 0 and
// ORDER. A 0x binary literal, an exponent's E and a file size's unit (10MB)
// stay in it.
inline int32_t NumberRunEnd(const char* p, int32_t n) {
  if (n < 2 || p[0] < '0' || p[0] > '9' || (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) return n;
  for (int32_t i = 1; i < n; ++i) {
    const char c = p[i];
    if ((c >= '0' && c <= '9') || ((c == 'e' || c == 'E') && (i + 1 == n || (p[i + 1] >= '0' && p[i + 1] <= '9'))))
      continue;
    if (n - i == 2 && (p[i + 1] == 'B' || p[i + 1] == 'b')) {
      for (char unit : std::string_view("KkMmGgTt"))
        if (c == unit) return n;
    }
    return i;
  }
  return n;
}

bool IsSignificant(const Token* t) { return !Token::IsBlank(t) && t->type != TOKEN_COMMENT; }

// A blank token: `run` copies of `c` read where `remaining` characters are
// left (a run of more than one is indentation).
inline Token* NewBlank(char c, int32_t run, int32_t remaining) {
  Token* t = new Token;
  t->type = TOKEN_CHAR;
  t->chr = c;
  if (run > 1) t->source_len = static_cast<uint32_t>(run);
  Token::SetEnd(t, token_text_end - (remaining - run));
  t->has_position = 1;
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// Scanner helpers

// Appends the blank token of the next `run` characters, all `c`, and reads
// past them; a run of more than one stands for them all (Token::RunLength).
inline void SqlParser::AddBlank(char c, int32_t run) {
  _tokens.Add(NewBlank(c, run, scan_.remaining));
  ++scan_.scanned;
  scan_.cursor += run;
  scan_.remaining -= run;
}

inline bool SqlParser::ScanSpaces() {
  return scan_.remaining > 0 && IsBlankByte(static_cast<unsigned char>(*scan_.cursor)) && ScanBlankRun();
}

inline bool SqlParser::ScanComment() {
  return scan_.remaining > 0 && MayStartBlankOrComment(static_cast<unsigned char>(*scan_.cursor)) && ScanComments();
}

Token* SqlParser::NewScanned(uint8_t type, int32_t len) {
  Token* t = new Token;
  t->type = type;
  t->source = scan_.cursor;
  t->source_len = static_cast<uint64_t>(len);
  t->has_position = 1;
  _tokens.Add(t);
  ++scan_.scanned;
  return t;
}

void SqlParser::Advance(int32_t len) {
  scan_.cursor += len;
  scan_.remaining -= len;
}

// Makes t the token of the next len characters, appends it and reads past it.
[[gnu::always_inline]] inline void SqlParser::TakeToken(Token* t, uint8_t type, int32_t len) {
  t->type = type;
  t->chr = 0;
  t->source = scan_.cursor;
  t->source_len = static_cast<uint32_t>(len);
  t->has_line = 1;
  t->has_position = 1;
  _tokens.Add(t);
  ++scan_.scanned;
  Advance(len);
}

// One-character token. A NUL byte keeps its text so that it is written back.
[[gnu::always_inline]] inline void SqlParser::TakeChar(Token* t) {
  const char* at = scan_.cursor;
  char c = *at;
  TakeToken(t, TOKEN_CHAR, 1);
  t->chr = c;
  if (c != 0) {
    t->source = nullptr;
    t->source_len = 0;
    Token::SetEnd(t, at + 1);
  }
}

// Line ends inside [p, p+len): an LF counts, a CR counts unless an LF follows;
// a line end that is the last character of the text does not count.
int32_t SqlParser::CountLineEnds(const char* p, int32_t len) const {
  if (len <= 0) return 0;
  const char* end = scan_.text + scan_.text_len;
  const char* stop = p + len;
  int32_t lines = 0;
  // Each kind of line end found with memchr: long strings and comments hold few.
  for (const char* c = p; (c = static_cast<const char*>(std::memchr(c, '\n', stop - c))) != nullptr; ++c)
    if (c + 1 < end) ++lines;
  for (const char* c = p; (c = static_cast<const char*>(std::memchr(c, '\r', stop - c))) != nullptr; ++c)
    if (c + 1 < end && c[1] != '\n') ++lines;
  return lines;
}

// Length of the rest of the current line from offset `from`, up to a CR or LF.
int32_t SqlParser::ScanRestOfLine(int32_t from) const {
  int32_t i = from;
  while (i < scan_.remaining && scan_.cursor[i] != '\r' && scan_.cursor[i] != '\n') ++i;
  return i - from;
}

// ---------------------------------------------------------------------------
// Scanners

bool SqlParser::ScanBlankRun() {
  // Worked on in locals: the token stores could alias the scanner's fields.
  const char* p = scan_.cursor;
  int32_t remaining = scan_.remaining;
  if (remaining <= 0 || !IsBlankByte(static_cast<unsigned char>(*p))) return false;
  const bool normal = _mode == MODE_NORMAL;
  const char* const text = scan_.text;
  int32_t line = scan_.line;
  uint64_t scanned = scan_.scanned;
  do {
    const char c = *p;
    int32_t run = 1;
    bool crlf = false;
    if (c == ' ' || c == '\t') {
      // The indentation after a line end, a run of one character, is one token.
      if (normal && p != text && (p[-1] == '\n' || p[-1] == '\r')) run = RunOf(p, remaining, c);
    } else if (c == '\r' && remaining > 1 && p[1] == '\n') {
      // A CR LF is one line feed that keeps its two characters (Token::IsCrLf).
      crlf = true;
      run = 2;
      if (remaining > 2) ++line;
    } else if (remaining > 1) {
      // A line end, unless it is the text's last byte.
      ++line;
    }
    Token* t = NewBlank(crlf ? '\n' : c, run, remaining);
    if (crlf) t->source = p;
    _tokens.Add(t);
    ++scanned;
    p += run;
    remaining -= run;
  } while (remaining > 0 && IsBlankByte(static_cast<unsigned char>(*p)));
  scan_.cursor = p;
  scan_.remaining = remaining;
  scan_.line = line;
  scan_.scanned = scanned;
  return true;
}

bool SqlParser::ScanComments() {
  bool any = false;
  for (;;) {
    ScanSpaces();
    if (scan_.remaining <= 0) break;
    unsigned char c0 = At(0);
    if (!MayOpenComment(c0)) break;
    unsigned char c1 = At(1);
    if (scan_.remaining >= 2 && c0 == '-' && c1 == '-') {
      NewScanned(TOKEN_COMMENT, 2);
      Advance(2);
      if (IsMySqlTarget() && scan_.remaining > 0 && At(0) != ' ' && At(0) != '\t') {
        // These targets need a blank after "--": one is added.
        Token* space = new Token;
        space->type = TOKEN_CHAR;
        space->chr = ' ';
        space->flags = TOKEN_INSERTED;
        Token::SetEnd(space, scan_.cursor);
        space->has_position = 1;
        _tokens.Add(space);
        ++scan_.scanned;
      }
      int32_t len = ScanRestOfLine(0);
      NewScanned(TOKEN_COMMENT, len);
      Advance(len);
      any = true;
      continue;
    }
    if (scan_.remaining >= 2 && c0 == '/' && c1 == '*') {
      // Runs to the "*/" that closes it, or to the end of the text when there
      // is none. T-SQL and PostgreSQL nest block comments; other dialects
      // end one at the first "*/".
      int32_t len = scan_.remaining;
      if (IsSqlServerSource() || IsSource(SQL_POSTGRESQL)) {
        int depth = 0;
        for (int32_t i = 0; i + 1 < scan_.remaining; ++i) {
          char a = scan_.cursor[i], b = scan_.cursor[i + 1];
          if (a == '/' && b == '*') {
            ++depth;
            ++i;
          } else if (a == '*' && b == '/') {
            ++i;
            if (--depth == 0) {
              len = i + 1;
              break;
            }
          }
        }
      } else {
        const char* close = static_cast<const char*>(memmem(scan_.cursor + 2, scan_.remaining - 2, "*/", 2));
        if (close != nullptr) len = static_cast<int32_t>(close - scan_.cursor) + 2;
      }
      NewScanned(TOKEN_COMMENT, len);
      scan_.line += CountLineEnds(scan_.cursor, len);
      Advance(len);
      any = true;
      continue;
    }
    if (IsSource(SQL_INFORMIX) && c0 == '{') {
      Token* open = NewScanned(TOKEN_COMMENT, 1);
      open->chr = '{';
      if (!IsTarget(SQL_INFORMIX)) Token::ChangeRaw(open, "/*");
      Advance(1);
      const char* close = static_cast<const char*>(std::memchr(scan_.cursor, '}', scan_.remaining));
      int32_t len = close != nullptr ? static_cast<int32_t>(close - scan_.cursor) : scan_.remaining;
      NewScanned(TOKEN_COMMENT, len);
      scan_.line += CountLineEnds(scan_.cursor, len);
      Advance(len);
      if (scan_.remaining > 0) {
        Token* end = NewScanned(TOKEN_COMMENT, 1);
        end->chr = '}';
        if (!IsTarget(SQL_INFORMIX)) Token::ChangeRaw(end, "*/");
        Advance(1);
      }
      any = true;
      continue;
    }
    const char* marker = nullptr;
    int32_t marker_len = 1;
    const char* replacement = nullptr;
    if (IsSource(SQL_DIALECT_9, SQL_DIALECT_16) && scan_.remaining >= 2 && c0 == '/' && c1 == '/') {
      marker_len = 2;
      marker = "//";
      if (!IsTarget(SQL_DIALECT_9, SQL_DIALECT_16)) replacement = "--";
    } else if (IsSource(SQL_MYSQL) && c0 == '#') {
      marker = "#";
      if (!IsTarget(SQL_MYSQL)) replacement = "--";
    } else if (_mode == MODE_COBOL_HOST && c0 == '*') {
      marker = "*";
      if (_language != LANGUAGE_COBOL) replacement = "-- ";
    }
    if (marker == nullptr) break;
    Token* m = NewScanned(TOKEN_COMMENT, marker_len);
    if (marker_len == 1) m->chr = *marker;
    if (replacement != nullptr) Token::ChangeRaw(m, replacement);
    Advance(marker_len);
    int32_t len = ScanRestOfLine(0);
    NewScanned(TOKEN_COMMENT, len);
    Advance(len);
    any = true;
  }
  if (any) ScanSpaces();
  return any;
}

// The end of the blanks, line breaks and comments from `at`: nested block
// comments, and line comments through their line end.
// The token reads as `text` from now on, an owned copy, its span in the
// source kept.
static void ReadTokenAs(Token* t, std::string_view text) {
  Token::KeepSpan(t);
  char* owned = new char[text.size() + 1];
  std::memcpy(owned, text.data(), text.size());
  owned[text.size()] = '\0';
  t->source = owned;
  t->source_len = static_cast<uint32_t>(text.size());
  t->owns_text = 1;
  Token::NoteOwner(t);
  Token::NoteIfDollar(t);
}

static int32_t NameGapEnd(const char* p, int32_t at, int32_t end) {
  int32_t i = at;
  while (i < end) {
    if (IsBlankByte(static_cast<unsigned char>(p[i]))) {
      ++i;
    } else if (i + 1 < end && p[i] == '/' && p[i + 1] == '*') {
      int depth = 0;
      int32_t j = i;
      for (; j + 1 < end; ++j) {
        if (p[j] == '/' && p[j + 1] == '*') {
          ++depth;
          ++j;
        } else if (p[j] == '*' && p[j + 1] == '/') {
          ++j;
          if (--depth == 0) break;
        }
      }
      if (depth != 0) return i;  // unclosed: no gap
      i = j + 1;
    } else if (i + 1 < end && p[i] == '-' && p[i + 1] == '-') {
      int32_t j = i;
      while (j < end && p[j] != '\n' && p[j] != '\r') ++j;
      if (j >= end) return i;
      i = j;
    } else {
      break;
    }
  }
  return i;
}

// Where a name part may start after a dot: a letter, "_", "#", "@" or a quote.
static bool StartsNamePart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#' || c == '@' || c == '[' ||
         c == '"' || c >= 0x80;
}

// The "." after a gap at `at` (T-SQL: dbo /* c */ . p), followed over
// another gap by a name part; -1 when there is none.
int32_t SqlParser::NameDotAfterGap(const char* p, int32_t at, int32_t end) const {
  if (!IsSqlServerSource()) return -1;
  int32_t q = NameGapEnd(p, at, end);
  if (q == at || q >= end || p[q] != '.') return -1;
  if (q + 1 >= end) return -1;
  int32_t part = NameGapEnd(p, q + 1, end);
  return part < end && StartsNamePart(static_cast<unsigned char>(p[part])) ? q : -1;
}

// The start of the name part after a dot and a gap at `at`; -1 when no gap
// or no name part follows.
int32_t SqlParser::NamePartAfterGap(const char* p, int32_t at, int32_t end) const {
  if (!IsSqlServerSource()) return -1;
  int32_t q = NameGapEnd(p, at, end);
  if (q == at || q >= end || !StartsNamePart(static_cast<unsigned char>(p[q]))) return -1;
  return q;
}

// Whether a dotted name holds blanks or comments outside its quoted parts.
static bool HasNameGap(std::string_view s) {
  char close = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (close != 0) {
      if (c == close && i + 1 < s.size() && s[i + 1] == close) ++i;  // doubled: the name's own
      else if (c == close) close = 0;
    } else if (c == '[') {
      close = ']';
    } else if (c == '"') {
      close = '"';
    } else if (IsBlankByte(static_cast<unsigned char>(c)) || (i + 1 < s.size() && ((c == '/' && s[i + 1] == '*') ||
                                                                               (c == '-' && s[i + 1] == '-')))) {
      return true;
    }
  }
  return false;
}

// A name read over gaps takes its text without them; the comments in the
// gaps follow it as one comment token.
void SqlParser::CompactNameGaps(Token* t) {
  if (t == nullptr || t->source == nullptr || t->owns_text || !IsSqlServerSource()) return;
  std::string_view s(t->source, t->source_len);
  if (!HasNameGap(s)) return;
  std::string name, comments;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '[' || c == '"') {
      char close = c == '[' ? ']' : '"';
      size_t j = i + 1;
      for (; j < s.size(); ++j) {
        if (s[j] != close) continue;
        if (j + 1 < s.size() && s[j + 1] == close) {
          ++j;
          continue;
        }
        break;
      }
      j = std::min(j + 1, s.size());
      name.append(s.substr(i, j - i));
      i = j;
      continue;
    }
    int32_t gap = NameGapEnd(s.data(), static_cast<int32_t>(i), static_cast<int32_t>(s.size()));
    if (gap == static_cast<int32_t>(i)) {
      name.push_back(c);
      ++i;
      continue;
    }
    // The comments of the gap, each as a block comment.
    for (size_t k = i; k < static_cast<size_t>(gap);) {
      if (s[k] == '/' && k + 1 < s.size() && s[k + 1] == '*') {
        int depth = 0;
        size_t j = k;
        for (; j + 1 < static_cast<size_t>(gap); ++j) {
          if (s[j] == '/' && s[j + 1] == '*') {
            ++depth;
            ++j;
          } else if (s[j] == '*' && s[j + 1] == '/') {
            ++j;
            if (--depth == 0) break;
          }
        }
        comments += " ";
        comments.append(s.substr(k, j + 1 - k));
        k = j + 1;
      } else if (s[k] == '-' && k + 1 < s.size() && s[k + 1] == '-') {
        size_t j = k + 2;
        while (j < static_cast<size_t>(gap) && s[j] != '\n' && s[j] != '\r') ++j;
        std::string text(s.substr(k + 2, j - k - 2));
        for (size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at)) text.insert(at + 1, " ");
        comments += " /*" + text + " */";
        k = j;
      } else {
        ++k;
      }
    }
    i = static_cast<size_t>(gap);
  }
  ReadTokenAs(t, name);
  if (!comments.empty()) AppendRaw(t, comments);
}

bool SqlParser::ScanWord(Token* t) {
  int32_t n = 0;  // characters taken; the cursor stays until the word is complete
  int32_t lines = 0;
  unsigned char c0 = At(0);
  if (scan_.remaining >= 2 && (c0 == '+' || c0 == '-') && At(1) != '-') {
    n = 1;
    // A minus sign, the spaces after it and the operand after them form one word.
    if (c0 == '-')
      while (scan_.remaining - n > 1 && At(n) == ' ') ++n;
    // A sign before CASE stays an operator of its own, so that the CASE is
    // read as an expression, to its END (+CASE WHEN ... END).
    bool is_case = scan_.remaining - n > 4 && IsDelimiter(At(n + 4));
    for (int32_t k = 0; is_case && k < 4; ++k) is_case = (At(n + k) | 0x20) == "case"[k];
    if (is_case) return false;
  }
  while (n < scan_.remaining) {
    if (n == 0 && ScanComment()) {
      c0 = At(0);  // the word starts after the comment
      continue;
    }
    const char* const text = scan_.cursor;  // n is inside the text from here
    unsigned char c = static_cast<unsigned char>(text[n]);
    if (n > 0 && (IsBlankByte(c) || c == '/' || c == '-') && StartsNamePart(c0)) {
      // T-SQL: dbo /* c */ . p, dbo. p
      int32_t q = text[n - 1] == '.' ? NamePartAfterGap(text, n, scan_.remaining) : NameDotAfterGap(text, n, scan_.remaining);
      if (q >= 0) {
        lines += CountLineEnds(text + n, q - n);
        n = q;
        if ((text[n] == '[' || text[n] == '"') && GetQuotedIdentifier(t, true)) return true;
        continue;
      }
    }
    if (!IsDelimiter(c)) {
      // The rest of a run of word characters in one tight loop; "_", "#"
      // and "$" are always taken too.
      n = WordRunEnd(scan_.cursor, n + 1, scan_.remaining);
      continue;
    }
    if (c == ' ') {
      if (n == 0) return false;
      // Blanks followed by a period belong to a dotted name: "a .b".
      int32_t q = n;
      while (q < scan_.remaining && IsBlankByte(static_cast<unsigned char>(text[q]))) ++q;
      if (q < scan_.remaining && text[q] == '.') {
        lines += CountLineEnds(scan_.cursor + n, q - n);
        n = q;
        continue;
      }
      break;
    }
    bool take = false;
    switch (c) {
      case '.':
        if (!IsSqlServerSource() && ((n > 0 && text[n - 1] == '.') || At(n + 1) == '.')) break;
        take = !(_mode == MODE_COBOL_HOST && _pass == 1);
        break;
      case '*':
        if (n == 0) return false;
        take = text[n - 1] == '.';
        break;
      case '"':
      case '[':
        if (n == 0) return false;
        if (text[n - 1] == '.') {
          // A dotted name with quoted parts is one identifier.
          if (GetQuotedIdentifier(t, true)) return true;
        }
        break;
      case ':': {
        bool prev_colon = n > 0 ? text[n - 1] == ':' : (scan_.cursor > scan_.text && scan_.cursor[-1] == ':');
        if (At(n + 1) == '=' || At(n + 1) == ':' || prev_colon) break;
        if (IsSource(SQL_DB2, SQL_TERADATA, SQL_MYSQL) && !IsInContext(CONTEXT_QUERY)) break;
        take = true;
        break;
      }
      case '&':
        take = n == 0;
        break;
      case '-':
        take = _mode == MODE_COBOL_HOST || _pass == 1;
        break;
      case '@':
        take = !(n + 1 >= scan_.remaining || IsBlankByte(At(n + 1)));
        break;
      case '#':
      case '_':
      case '$':
        take = true;
        break;
      default:
        break;
    }
    if (!take) break;
    ++n;
  }
  if (n == 0) return false;
  if (n == 1) {
    const unsigned char first = static_cast<unsigned char>(*scan_.cursor);
    // T-SQL's "$" alone is a money literal, a word as "$12" is, not a char
    // that other dialects' dollar quotes and parameters begin with.
    const bool money = first == '$' && IsSqlServerSource();
    if ((IsDelimiter(first) && !money) || (first == 'N' && At(1) == '\'')) return false;
  }

  TakeToken(t, TOKEN_WORD, n);
  if (_stats != nullptr) CountHighBitWord(t);
  scan_.line += lines;
  return true;
}

bool SqlParser::ScanDelimiter(Token* t) {
  while (ScanComment()) {
  }
  if (scan_.remaining <= 0) return false;
  if (GetQuotedIdentifier(t, false)) return true;
  if (ScanString(t)) return true;
  if (!IsDelimiter(At(0))) return false;
  TakeChar(t);
  return true;
}

bool SqlParser::GetQuotedIdentifier(Token* t, bool flag) {
  if (t == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::GetQuotedIdentifier(%s)", "NULL");
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::GetQuotedIdentifier(%.*s)", static_cast<int>(t->source ? t->source_len : 0),
                 t->source ? t->source : "");
  int32_t p = 0;
  bool quoted = false;
  if (scan_.double_quoted_strings && At(0) == '"') return false;  // a string
  for (;;) {
    unsigned char c = At(p);
    if (p < scan_.remaining && (c == '"' || c == '`' || (c == '[' && !IsSource(SQL_INFORMIX)))) {
      char close = c == '[' ? ']' : static_cast<char>(c);
      const char* end = static_cast<const char*>(std::memchr(scan_.cursor + p + 1, close, scan_.remaining - p - 1));
      // A doubled closing character is one of the name's own: [x]]y], "a""b".
      while (end != nullptr && end + 1 < scan_.cursor + scan_.remaining && end[1] == close) {
        const char* from = end + 2;
        end = static_cast<const char*>(std::memchr(from, close, scan_.cursor + scan_.remaining - from));
      }
      quoted = true;
      if (end == nullptr) {
        // Unclosed: the identifier runs to the end of the text, nothing is lost.
        p = scan_.remaining;
        break;
      }
      p = static_cast<int32_t>(end - scan_.cursor) + 1;
    } else if (p > 0 && p < scan_.remaining && At(p) == '*' && At(p - 1) == '.') {
      ++p;  // [t].*: all columns of the table
      break;
    } else if (p > 0 || flag) {
      // An unquoted part takes what a word takes: "#t", "@t", "a#b", "a$b".
      while (p < scan_.remaining && (!IsDelimiter(At(p)) || At(p) == '_' || At(p) == ':' || At(p) == '#' ||
                                     At(p) == '$' || (At(p) == '@' && p == 0)))
        ++p;
    } else {
      break;
    }
    if (p > 0 && p < scan_.remaining) {
      // T-SQL: blanks, line breaks and comments around the dot.
      int32_t dot = At(p) == '.' ? p : NameDotAfterGap(scan_.cursor, p, scan_.remaining);
      if (dot >= 0) {
        int32_t part = NamePartAfterGap(scan_.cursor, dot + 1, scan_.remaining);
        p = part >= 0 ? part : dot + 1;
        continue;
      }
    }
    break;
  }
  if (!quoted) return false;
  scan_.line += CountLineEnds(scan_.cursor, p);
  TakeToken(t, TOKEN_IDENT, p);
  return true;
}

bool SqlParser::ScanDoubleQuotedString(Token* t) {
  if (!scan_.double_quoted_strings || At(0) != '"' || !IsSqlServerSource()) return false;
  // "" stands for one "; an unclosed literal runs to the end.
  std::string text = "'";
  int32_t p = 1;
  for (; p < scan_.remaining; ++p) {
    char c = scan_.cursor[p];
    if (c == '"') {
      if (p + 1 < scan_.remaining && scan_.cursor[p + 1] == '"') {
        ++p;
      } else {
        ++p;
        break;
      }
    } else if (c == '\'') {
      text.push_back('\'');
    }
    text.push_back(c);
  }
  text.push_back('\'');
  int32_t lines = CountLineEnds(scan_.cursor, p);
  TakeToken(t, TOKEN_STRING, p);
  t->data_class = DATA_STRING;
  t->may_be_null = 0;
  scan_.line += lines;
  // The token reads as the string written with single quotes.
  ReadTokenAs(t, text);
  t->has_line = 0;
  t->has_position = 0;
  return true;
}

bool SqlParser::ScanString(Token* t) {
  if (At(0) == '"') return ScanDoubleQuotedString(t);
  int32_t p;
  if (At(0) == '\'') p = 1;
  else if (At(0) == 'N' && scan_.remaining >= 2 && At(1) == '\'') p = 2;
  else return false;
  // Two quotes in a row stand for one; an unclosed literal runs to the end.
  for (;;) {
    const char* q = static_cast<const char*>(std::memchr(scan_.cursor + p, '\'', scan_.remaining - p));
    if (q == nullptr) {
      p = scan_.remaining;
      break;
    }
    p = static_cast<int32_t>(q - scan_.cursor) + 1;
    if (p < scan_.remaining && scan_.cursor[p] == '\'') {
      ++p;
      continue;
    }
    break;
  }
  int32_t lines = CountLineEnds(scan_.cursor, p);
  TakeToken(t, TOKEN_STRING, p);
  t->data_class = DATA_STRING;
  t->may_be_null = 0;
  t->has_line = 0;
  t->has_position = 0;
  scan_.line += lines;
  return true;
}

// ---------------------------------------------------------------------------
// Readers

Token* SqlParser::ScanNextToken() {
  Token* t = new Token;
  while (scan_.cursor != nullptr && scan_.remaining > 0) {
    const char* before = scan_.cursor;
    const char* b = before;
    if (*b == ' ' && (scan_.remaining == 1 || !IsBlankByte(static_cast<unsigned char>(b[1])))) {
      // One space alone, the most common blank. Between two other tokens it
      // is made a token only when something looks at it (blank_after).
      Token* last = _tokens.tail;
      if (scan_.remaining > 1 && last != nullptr && !Token::IsBlank(last) && !last->blank_after &&
          Token::EndInText(last) == b) {
        last->blank_after = 1;
        ++scan_.scanned;
        Advance(1);
      } else {
        AddBlank(' ', 1);
      }
    } else {
      ScanSpaces();
    }
    if (scan_.remaining > 0) {
      // The common cases decided here as ScanWord and ScanDelimiter would.
      const char* p = scan_.cursor;
      const int32_t end = scan_.remaining;
      const uint8_t k = kClasses.cls[static_cast<unsigned char>(*p)];
      // A word character, or a variable's "@" before one, which ScanWord
      // takes alike; the word runs on over "_", "#" and "$" as ScanWord's does.
      int32_t n = k == C_IN_WORD ? 1 : (*p == '@' && end > 1 && InWord(static_cast<unsigned char>(p[1]))) ? 2 : 0;
      if (n > 0) {
        n = WordRunEnd(p, n, end);
        const int32_t number_end = IsSqlServerSource() ? NumberRunEnd(p, n) : n;
        if (number_end < n) {
          TakeToken(t, TOKEN_WORD, number_end);
          return t;
        }
        bool done = n == end || (kClasses.cls[static_cast<unsigned char>(p[n])] & C_ENDS_WORD) != 0;
        if (!done && p[n] == ' ') {
          // Not done when blanks and a period follow: "a .b".
          int32_t q = n + 1;
          while (q < end && IsBlankByte(static_cast<unsigned char>(p[q]))) ++q;
          done = q >= end || p[q] != '.';
        }
        // T-SQL: a comment or line break before the dot of a name.
        if (done && n < end && (IsBlankByte(static_cast<unsigned char>(p[n])) || p[n] == '/' || p[n] == '-') &&
            NameDotAfterGap(p, n, end) >= 0)
          done = false;
        if (done) {
          TakeToken(t, TOKEN_WORD, n);
          if (_stats != nullptr) CountHighBitWord(t);
          return t;
        }
      } else if ((k & C_PLAIN) != 0) {
        // What GetQuotedIdentifier logs on its way to saying no.
        tk_logger::log(tk_log_detail, "SqlParser::GetQuotedIdentifier(%.*s)", 0, "");
        TakeChar(t);
        return t;
      } else if ((k & C_QUOTE) != 0) {
        // No word starts here: a string, or a quoted name when the dialect has one.
        if (!GetQuotedIdentifier(t, false) && !ScanString(t)) TakeChar(t);
        return t;
      }
    }
    if (ScanWord(t) || ScanDelimiter(t)) return t;
    if (scan_.cursor == before && scan_.remaining > 0) {
      // Never stall: a byte nothing else took becomes a token of its own.
      TakeChar(t);
      return t;
    }
  }
  delete t;
  return nullptr;
}

void SqlParser::PushBack(Token* t) {
  if (t != nullptr) {
    ForgetBlankWatch(scan_.blank_watch);
    scan_.replay = t;
  }
}

// Steps past the watched space: a read, as the space's token would be.
void SqlParser::ResumeAfterBlank() {
  Token* after = scan_.blank_watch.after;
  Token* blank = scan_.blank_watch.blank;
  ForgetBlankWatch(scan_.blank_watch);
  ++scan_.reads;
  scan_.replay = blank != nullptr ? blank->next : Token::NextPastBlank(after);
}

// The token before where the reader waits at a watched space.
Token* SqlParser::BeforeWatchedBlank() {
  return scan_.blank_watch.blank != nullptr ? scan_.blank_watch.blank : scan_.blank_watch.after;
}

Token* SqlParser::GetNextTokenIf(Token* t) { return t != nullptr ? GetNextToken() : nullptr; }

Token* SqlParser::GetNextWordToken(std::string_view word) {
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (Token::IsWord(t, word)) return t;
  PushBack(t);
  return nullptr;
}

Token* SqlParser::GetNextWordTokenIf(Token* t, std::string_view word) {
  return t != nullptr ? GetNextWordToken(word) : nullptr;
}

Token* SqlParser::PeekNextWordToken(std::string_view word) {
  Token* t = GetNextWordToken(word);
  PushBack(t);
  return t;
}

Token* SqlParser::GetNextCharToken(char c) {
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (t->type == TOKEN_CHAR && Token::IsChar(t, c)) return t;
  PushBack(t);
  return nullptr;
}

Token* SqlParser::GetNextCharTokenIf(Token* t, char c) { return t != nullptr ? GetNextCharToken(c) : nullptr; }

Token* SqlParser::GetNextCharOrLast(char c) {
  Token* t = GetNextToken();
  if (t != nullptr && t->type == TOKEN_CHAR && Token::IsChar(t, c)) return t;
  PushBack(t);
  return GetLastToken();
}

Token* SqlParser::GetNextCharSplit(char c) {
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (t->type == TOKEN_CHAR && Token::IsChar(t, c)) return t;
  // Splitting gives text back to the scanner, which is only sound for the
  // newest scanned token with nothing waiting to be replayed.
  if (t->type == TOKEN_WORD && t->source_len > 1 && t->source[0] == c && SplitFirstChar(t)) return t;
  PushBack(t);
  return nullptr;
}

bool SqlParser::SplitFirstChar(Token* t) {
  if (scan_.replay != nullptr || scan_.blank_watch.after != nullptr || t != _tokens.tail || t->owns_text != 0 ||
      t->replacement != nullptr || t->source == nullptr || t->source_len < 1 ||
      t->source + t->source_len != scan_.cursor)
    return false;
  scan_.line -= CountLineEnds(t->source + 1, static_cast<int32_t>(t->source_len) - 1);
  scan_.cursor = t->source + 1;
  scan_.remaining = Token::RemainingAfter(t) + static_cast<int32_t>(t->source_len) - 1;
  t->type = TOKEN_CHAR;
  t->chr = t->source[0];
  t->source = nullptr;
  t->source_len = 0;
  Token::SetEnd(t, scan_.cursor);
  t->has_position = 1;
  return true;
}

Token* SqlParser::GetNextNumberToken() {
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (Token::IsNumber(t)) return t;
  PushBack(t);
  return nullptr;
}

Token* SqlParser::GetNextNumberTokenIf(Token* t) { return t != nullptr ? GetNextNumberToken() : nullptr; }

Token* SqlParser::GetNextStringToken() {
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (t->type == TOKEN_STRING) return t;
  PushBack(t);
  return nullptr;
}

Token* SqlParser::GetNextIdentToken(IdentKind kind, NameRole role) {
  tk_logger::log(tk_log_detail, "SqlParser::GetNextIdentToken");
  Token* t = GetNextToken();
  if (t == nullptr) return nullptr;
  if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) ConvertIdentifier(t, kind, role);
  if (t->type == TOKEN_CHAR) {
    PushBack(t);
    return nullptr;
  }
  return t;
}

Token* SqlParser::GetLastToken() {
  // Blanks are passed over: one not yet made a token stays so.
  Token* t = scan_.replay != nullptr            ? Token::PrevPastBlank(scan_.replay)
             : scan_.blank_watch.after != nullptr ? BeforeWatchedBlank()
                                                 : _tokens.tail;
  while (t != nullptr && !IsSignificant(t)) t = Token::PrevPastBlank(t);
  return t;
}

Token* SqlParser::GetTokenOrLast(Token* t) { return t != nullptr ? t : GetLastToken(); }

Token* SqlParser::GetPrevToken(Token* t) {
  if (t == nullptr) return nullptr;
  Token* p = Token::PrevPastBlank(t);
  while (p != nullptr && !IsSignificant(p)) p = Token::PrevPastBlank(p);
  return p;
}

Token* SqlParser::GetRestOfLine() {
  if (scan_.cursor == nullptr || scan_.remaining <= 0) return nullptr;
  int32_t len = ScanRestOfLine(0);
  if (len == 0) return nullptr;
  Token* t = NewScanned(TOKEN_COMMENT, len);
  Advance(len);
  return t;
}

Token* SqlParser::ScanCharOf(std::string_view chars) {
  ScanSpaces();
  if (scan_.remaining <= 0 || chars.empty()) return nullptr;
  char c = *scan_.cursor;
  for (char want : chars) {
    if (want != c) continue;
    Token* t = NewScanned(TOKEN_CHAR, 0);
    t->chr = c;
    t->source = nullptr;
    t->has_line = 1;
    Token::SetEnd(t, scan_.cursor + 1);
    t->has_position = 1;
    Advance(1);
    return t;
  }
  return nullptr;
}

Token* SqlParser::ScanCharOfIf(Token* t, std::string_view chars) {
  return t != nullptr ? ScanCharOf(chars) : nullptr;
}

bool SqlParser::IsValidAlias(Token* t) {
  if (t == nullptr) return false;
  // The end of a COBOL program's embedded SQL.
  if (_mode == MODE_COBOL_HOST && t->source != nullptr && t->source_len >= 8 && EqualsNoCase(t->source, "END-EXEC", 8))
    return false;
  // A T-SQL label, name ":", begins the next statement.
  if (IsSqlServerSource() && t->source != nullptr) {
    if (t->source_len > 1 && t->source[t->source_len - 1] == ':') return false;
    if (t == GetLastToken()) {
      Token* colon = GetNextCharToken(':');
      PushBack(colon);
      if (colon != nullptr) return false;
    }
  }
  // The source's column of the table; MySQL and Teradata have their words
  // and those of every other source.
  using namespace readerwords;
  uint8_t source = kOtherSources;
  if (IsSqlServerSource()) source = kTsql;
  else if (IsSource(SQL_ORACLE)) source = kOracle;
  else if (IsSource(SQL_DB2)) source = kDb2;
  else if (IsSource(SQL_MYSQL)) source = kMySql | kOtherSources;
  else if (IsSource(SQL_INFORMIX)) source = kInformix;
  else if (IsSource(SQL_TERADATA)) source = kTeradata | kOtherSources;
  for (const ReaderWord& w : kReaderWords) {
    if ((w.never_alias & source) == 0 || !Token::IsWord(t, w.text)) continue;
    if (source != kDb2 || w.db2_before.empty()) return false;
    // DB2: no alias only before one of the words; the next token is given back.
    Token* next = GetNextToken();
    bool before = false;
    for (std::string_view rest = w.db2_before; !rest.empty();) {
      const size_t blank = rest.find(' ');
      if (Token::IsWord(next, rest.substr(0, blank))) before = true;
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    PushBack(next);
    return !before;
  }
  return true;
}
