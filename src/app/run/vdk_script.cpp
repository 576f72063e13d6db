#include "app/run/vdk_script.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/app_utf8.h"
#include "sqlparser/name_case.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Position of `word` (upper case) in `line`, letter case ignored; npos when absent.
size_t find_nocase(std::string_view line, std::string_view word) {
  if (word.size() > line.size()) return std::string_view::npos;
  if (word.empty()) return 0;
  // Only where the word's first letter (a blank may come before it) matches
  // is the whole word compared.
  size_t anchor = 0;
  while (anchor + 1 < word.size() && !(word[anchor] >= 'A' && word[anchor] <= 'Z')) ++anchor;
  const char upper = word[anchor];
  const char lower = upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper - 'A' + 'a') : upper;
  const size_t last = line.size() - word.size();  // the last start that fits
  const char* at = line.data() + anchor;
  const size_t span = last + 1;  // candidate anchor positions
  auto next = [&](char c, size_t from) -> size_t {
    const void* hit = std::memchr(at + from, c, span - from);
    return hit != nullptr ? static_cast<size_t>(static_cast<const char*>(hit) - at) : span;
  };
  size_t next_upper = next(upper, 0);
  size_t next_lower = lower != upper ? next(lower, 0) : span;
  while (next_upper < span || next_lower < span) {
    const size_t i = next_upper < next_lower ? next_upper : next_lower;
    size_t k = 0;
    while (k < word.size() && ascii_upper(line[i + k]) == word[k]) ++k;
    if (k == word.size()) return i;
    if (i == next_upper) next_upper = next(upper, i + 1);
    else next_lower = next(lower, i + 1);
  }
  return std::string_view::npos;
}

struct header_keyword {
  const char* pattern;  // with its blank on each side
  const char* type;
  const char* trace;
  const char* alter_trace;
};

// In a CREATE line that the header's words do not make a header, the first
// keyword of this order found anywhere on the line decides. " PROC " needs a blank after the C, so it never matches inside
// " PROCEDURE "; tried after PROCEDURE, a full PROCEDURE elsewhere on the line
// still wins.
const header_keyword kKeywords[] = {
    {" FUNCTION ", "FUNCTION", "Got 'CREATE FUNCTION'", "Got 'ALTER FUNCTION'"},
    {" PROCEDURE ", "PROCEDURE", "Got 'CREATE PROCEDURE'", "Got 'ALTER PROCEDURE'"},
    {" PROC ", "PROCEDURE", "Got 'CREATE PROC'", "Got 'ALTER PROC'"},
    {" TRIGGER ", "TRIGGER", "Got 'CREATE TRIGGER'", "Got 'ALTER TRIGGER'"},
};

// The keyword whose word (without its blanks) is `word`, letter case ignored.
const header_keyword* keyword_named(std::string_view word) {
  for (const header_keyword& keyword : kKeywords) {
    std::string_view name = std::string_view(keyword.pattern).substr(1);
    name.remove_suffix(1);
    if (word.size() == name.size() && find_nocase(word, name) == 0) return &keyword;
  }
  return nullptr;
}

// A line (leading blanks removed) that begins with "CREATE " and holds one of
// the keywords, with a blank on each side, anywhere: the first keyword of the
// order found decides. Read when the words of the line make no header.
const header_keyword* match_create_line(std::string_view line, size_t& name_start) {
  if (line.size() < 7 || ascii_upper(line[0]) != 'C' || find_nocase(line.substr(0, 7), "CREATE ") != 0) return nullptr;
  for (const header_keyword& keyword : kKeywords) {
    std::string_view pattern(keyword.pattern);
    size_t at = find_nocase(line, pattern);
    if (at != std::string_view::npos) {
      name_start = at + pattern.size();
      return &keyword;
    }
  }
  return nullptr;
}

size_t skip_to_comment_stop(const char* line, size_t i, size_t n);

// From `i`, past blanks and comments; `depth` is the nesting of a block
// comment, carried from line to line. The offset of the first byte of code,
// or the line's size.
size_t skip_gap(std::string_view line, size_t i, size_t& depth) {
  const size_t n = line.size();
  while (i < n) {
    if (depth > 0) {
      // Only "/*" and "*/" count in a comment.
      i = skip_to_comment_stop(line.data(), i, n);
      if (i + 1 >= n) return n;
      if (line[i] == '/' && line[i + 1] == '*') {
        ++depth;
        i += 2;
      } else if (line[i] == '*' && line[i + 1] == '/') {
        --depth;
        i += 2;
      } else {
        ++i;
      }
      continue;
    }
    const char c = line[i];
    const char next = i + 1 < n ? line[i + 1] : '\0';
    if (is_blank(c)) {
      ++i;
    } else if (c == '-' && next == '-') {
      return n;
    } else if (c == '/' && next == '*') {
      depth = 1;
      i += 2;
    } else {
      return i;
    }
  }
  return n;
}

bool is_word_byte(char c) {
  auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '@' ||
         b == '#' || b == '$' || b >= 0x80;
}

// The words of a routine's header as T-SQL reads them: CREATE [OR ALTER] or
// ALTER, the first words of a line that starts in code, then PROCEDURE, PROC,
// FUNCTION or TRIGGER, then the name; blanks, line breaks and comments may
// stand between them.
class header_reader {
 public:
  enum class outcome {
    none,   // no header
    more,   // the words so far may begin one: read the next line
    open,   // the keyword came; the name stands on a later line
    named,  // the keyword and the start of the name came
  };

  // Reads `line` from where the last line left off. `name_start` gets where
  // the name begins on it.
  outcome read(std::string_view line, size_t& name_start) {
    size_t i = 0;
    for (;;) {
      i = skip_gap(line, i, depth_);
      if (i == line.size()) {
        if (stage_ == stage::first) return outcome::none;
        return stage_ == stage::name ? outcome::open : outcome::more;
      }
      if (stage_ == stage::name) {
        name_start = i;
        return outcome::named;
      }
      size_t end = i;
      while (end < line.size() && is_word_byte(line[end])) ++end;
      std::string_view word = line.substr(i, end - i);
      i = end;
      auto is = [word](std::string_view upper) { return word.size() == upper.size() && find_nocase(word, upper) == 0; };
      switch (stage_) {
        case stage::first:
          if (is("CREATE")) {
            stage_ = stage::create;
          } else if (is("ALTER")) {
            stage_ = stage::alter;
            alter_ = true;
          } else {
            return outcome::none;
          }
          break;
        case stage::create_or:
          if (!is("ALTER")) return outcome::none;
          stage_ = stage::alter;
          break;
        case stage::create:
          if (is("OR")) {
            stage_ = stage::create_or;
            break;
          }
          [[fallthrough]];
        case stage::alter:
          keyword_ = keyword_named(word);
          if (keyword_ == nullptr) return outcome::none;
          stage_ = stage::name;
          break;
        case stage::name:
          break;
      }
    }
  }

  // Words read, and no header yet decided.
  bool pending() const { return stage_ != stage::first && stage_ != stage::name; }
  // A block comment between the words is open.
  bool in_comment() const { return depth_ > 0; }
  const header_keyword* keyword() const { return keyword_; }
  // The header began with ALTER (not CREATE OR ALTER).
  bool alter() const { return alter_; }

  void reset() { *this = header_reader(); }

 private:
  enum class stage { first, create, create_or, alter, name };
  stage stage_ = stage::first;
  size_t depth_ = 0;
  const header_keyword* keyword_ = nullptr;
  bool alter_ = false;
};

// A batch end: GO alone, in any letter case, with an optional count and an
// optional "--" comment. Leading blanks are removed already.
bool is_go_line(std::string_view line) {
  if (line.size() < 2 || ascii_upper(line[0]) != 'G' || ascii_upper(line[1]) != 'O') return false;
  auto comment_at = [&line](size_t i) { return i + 1 < line.size() && line[i] == '-' && line[i + 1] == '-'; };
  size_t i = 2;
  if (i < line.size() && !is_blank(line[i]) && !comment_at(i)) return false;
  while (i < line.size() && is_blank(line[i])) ++i;
  if (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    while (i < line.size() && is_blank(line[i])) ++i;
  }
  return i == line.size() || comment_at(i);
}

#if defined(__SSE2__)
// The first offset at or after `i` whose byte `marks` (one bit a byte of
// sixteen) marks, or `n`, sixteen bytes a step; the last step overlaps the
// one before it. A text of fewer than 16 bytes is left to the caller: `i`.
template <class Marks>
size_t first_marked(const char* text, size_t i, size_t n, Marks marks) {
  auto at = [&](size_t k) { return marks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k))); };
  while (n - i >= 16) {
    if (unsigned mask = at(i); mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
    i += 16;
  }
  if (i < n && n >= 16) {
    const size_t base = n - 16;
    const unsigned mask = at(base) >> (i - base);
    return mask != 0 ? i + static_cast<size_t>(__builtin_ctz(mask)) : n;
  }
  return i;
}
#endif

// What of T-SQL's lexical state carries from one line to the next: a string
// ('...', N'...'), a quoted name ("..." or [...]) or a block comment (nested)
// left open. A "--" comment ends with its line.
// The bytes that can change the lexer's state in code.
constexpr std::array<bool, 256> kCodeStops = [] {
  std::array<bool, 256> stops{};
  for (unsigned char c : {'-', '/', '\'', '"', '['}) stops[c] = true;
  return stops;
}();

// Offset of the first byte at or after `i` that can change the lexer's
// state in code, or `n`.
size_t skip_to_code_stop(const char* line, size_t i, size_t n) {
#if defined(__SSE2__)
  const __m128i dash = _mm_set1_epi8('-'), slash = _mm_set1_epi8('/'), quote = _mm_set1_epi8('\''),
                dquote = _mm_set1_epi8('"'), bracket = _mm_set1_epi8('[');
  i = first_marked(line, i, n, [&](__m128i bytes) {
    __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, dash), _mm_cmpeq_epi8(bytes, slash)),
                                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, dquote)),
                                             _mm_cmpeq_epi8(bytes, bracket)));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  });
#endif
  while (i < n && !kCodeStops[static_cast<unsigned char>(line[i])]) ++i;
  return i;
}

// Offset of the first "/" or "*" at or after `i`, or `n`: where a block
// comment may open or close.
size_t skip_to_comment_stop(const char* line, size_t i, size_t n) {
#if defined(__SSE2__)
  const __m128i slash = _mm_set1_epi8('/'), star = _mm_set1_epi8('*');
  i = first_marked(line, i, n, [&](__m128i bytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, slash), _mm_cmpeq_epi8(bytes, star))));
  });
#endif
  while (i < n && line[i] != '/' && line[i] != '*') ++i;
  return i;
}

class script_lexer {
 public:
  // Whether a line that starts now starts in code.
  bool in_code() const { return quote_ == 0 && depth_ == 0; }

  // What is open, for the log: "a string", "a comment".
  const char* open_kind() const {
    return depth_ > 0 ? "a comment" : quote_ == '[' ? "a bracketed name" : quote_ == '"' ? "a double-quoted name or string"
                                                                                         : "a string";
  }
  // The log's line when nothing closes it.
  std::string open_notice() const {
    return "Line " + std::to_string(opened_at_) + " of the source script opens " + open_kind() + " that is never closed";
  }
  bool in_comment() const { return depth_ > 0; }
  // Whether a string literal is open: '...' or N'...', or "..." when
  // `double_quoted_strings` (QUOTED_IDENTIFIER OFF).
  bool in_string(bool double_quoted_strings) const {
    return quote_ == '\'' || (quote_ == '"' && double_quoted_strings);
  }
  // The line the open string, name or comment opened on.
  uint64_t opened_at() const { return opened_at_; }

  // Back to code, as at a batch's start.
  void reset() { *this = script_lexer(); }

  void scan(std::string_view line, uint64_t number) {
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
      if (depth_ > 0) {
        i = skip_to_comment_stop(line.data(), i, n);
        if (i + 1 >= n) return;
        if (line[i] == '/' && line[i + 1] == '*') {
          ++depth_;
          i += 2;
        } else if (line[i] == '*' && line[i + 1] == '/') {
          --depth_;
          i += 2;
        } else {
          ++i;
        }
      } else if (quote_ != 0) {
        char close = quote_ == '[' ? ']' : quote_;
        const void* at = std::memchr(line.data() + i, close, n - i);
        if (at == nullptr) return;
        i = static_cast<size_t>(static_cast<const char*>(at) - line.data());
        if (i + 1 < n && line[i + 1] == close) {
          i += 2;  // doubled: the quote itself
        } else {
          quote_ = 0;
          ++i;
        }
      } else {
        i = skip_to_code_stop(line.data(), i, n);
        if (i >= n) return;
        char c = line[i];
        char next = i + 1 < n ? line[i + 1] : '\0';
        if (c == '-' && next == '-') return;
        if (c == '/' && next == '*') {
          depth_ = 1;
          opened_at_ = number;
          i += 2;
        } else {
          if (c == '\'' || c == '"' || c == '[') {
            quote_ = c;
            opened_at_ = number;
          }
          ++i;
        }
      }
    }
  }

 private:
  char quote_ = 0;  // the opening quote of an open string or name
  size_t depth_ = 0;
  uint64_t opened_at_ = 0;  // the line of what is open
};

// What a line that starts in code sets an ON/OFF option to (QUOTED_IDENTIFIER,
// ANSI_NULLS): SET option ON or OFF, or SET a, option, b OFF; the last such
// statement counts. 1 for ON, 0 for OFF, -1 when the line sets none.
// Strings, quoted names and comments are passed over; the line is read up
// to one left open.
int option_set(std::string_view line, std::string_view option) {
  if (find_nocase(line, option) == std::string_view::npos) return -1;
  enum class at { none, set, list, comma } stage = at::none;
  bool named = false;  // QUOTED_IDENTIFIER is in the list
  int result = -1;
  const size_t n = line.size();
  for (size_t i = 0; i < n;) {
    const char c = line[i];
    const char next = i + 1 < n ? line[i + 1] : '\0';
    if (is_blank(c)) {
      ++i;
      continue;
    }
    if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
      if (c == '-') break;
      size_t depth = 0;
      size_t end = skip_gap(line, i, depth);
      if (depth > 0) break;
      i = end;
      continue;
    }
    if (c == '\'' || c == '"' || c == '[') {
      const char close = c == '[' ? ']' : c;
      size_t j = i + 1;
      for (; j < n; ++j) {
        if (line[j] != close) continue;
        if (j + 1 < n && line[j + 1] == close) ++j;
        else break;
      }
      if (j >= n) break;
      i = j + 1;
      stage = at::none;
      continue;
    }
    if (c == ',') {
      stage = stage == at::list ? at::comma : at::none;
      ++i;
      continue;
    }
    if (!is_word_byte(c)) {
      stage = at::none;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && is_word_byte(line[end])) ++end;
    const std::string_view word = line.substr(i, end - i);
    i = end;
    auto is = [word](std::string_view upper) { return word.size() == upper.size() && find_nocase(word, upper) == 0; };
    if (stage == at::list && (is("ON") || is("OFF"))) {
      if (named) result = is("ON") ? 1 : 0;
      stage = at::none;
    } else if (stage == at::set || stage == at::comma) {
      if (stage == at::set) named = false;
      named = named || is(option);
      stage = at::list;
    } else {
      stage = is("SET") ? at::set : at::none;
    }
  }
  return result;
}

std::string_view strip_leading_blanks(std::string_view line) {
  const size_t n = line.size();
  if (n == 0 || !is_blank(line[0])) return line;  // most lines
  size_t i = 0;
#if defined(__SSE2__)
  // Blanks are " " and 09 to 0D: sixteen bytes at a time while they last.
  const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), span = _mm_set1_epi8('\r' - '\t');
  i = first_marked(line.data(), i, n, [&](__m128i bytes) {
    __m128i control = _mm_sub_epi8(bytes, tab);
    __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(_mm_min_epu8(control, span), control));
    return ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
  });
#endif
  while (i < n && is_blank(line[i])) ++i;
  return line.substr(i);
}

// Whether every byte of `line` is ASCII and none is NUL: such a line is
// UTF-8 as it stands.
bool is_plain_ascii(std::string_view line) {
  const char* at = line.data();
  const size_t n = line.size();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  i = first_marked(at, i, n, [&](__m128i bytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, zero))));
  });
#endif
  // Eight bytes at a time: a high bit, or a zero byte (a borrow that reaches
  // a high bit not set before), tells.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  for (; n - i >= 8; i += 8) {
    uint64_t word;
    std::memcpy(&word, at + i, 8);
    if ((((word - kOnes) & ~word) | word) & kHigh) return false;
  }
  for (; i < n; ++i) {
    auto b = static_cast<unsigned char>(at[i]);
    if (b == 0 || b >= 0x80) return false;
  }
  return true;
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Unpaired surrogates become U+FFFD; `replaced` tells whether one did.
std::string utf16_to_utf8(const std::u16string& units, bool& replaced) {
  std::string out;
  out.reserve(units.size());
  replaced = false;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00u);
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      replaced = true;
      u = 0xFFFD;
    }
    append_utf8(out, u);
  }
  return out;
}

std::atomic<size_t> script_limit{vdk_default_script_limit};

std::string limit_message(const std::string& what) {
  return what + " of the source script is longer than " + std::to_string(script_limit.load()) + " bytes.";
}

// The script's bytes, read front to back only, so a pipe reads like a file.
// The message of a source that cannot be opened or read, with its path and why.
std::string read_failure(const std::string& path, int error) {
  return "Failed to read from the source file " + path + ": " + std::strerror(error);
}

class byte_source {
 public:
  byte_source(int fd, const std::string& path) : fd_(fd), path_(path) {}

  // The next byte, or -1 at the end.
  int get() {
    if (at_ == size_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[at_++]);
  }

  // The bytes up to a line feed (dropped) into `line`; true when one was met.
  // A line that lies whole in the buffer is seen in place, valid up to the
  // next read; one that spans reads is gathered in `spill`.
  bool take_line(std::string_view& line, std::string& spill, size_t limit) {
    if (at_ < size_) {
      const char* begin = buffer_ + at_;
      const char* stop = static_cast<const char*>(std::memchr(begin, '\n', size_ - at_));
      if (stop != nullptr) {
        size_t n = static_cast<size_t>(stop - begin);
        if (n > limit) throw tk_exception(limit_message("A line"), tk_level_fail);
        line = std::string_view(begin, n);
        at_ += n + 1;
        return true;
      }
    }
    spill.clear();
    bool ended = false;
    for (;;) {
      if (at_ == size_ && !fill()) break;
      const char* begin = buffer_ + at_;
      const char* stop = static_cast<const char*>(std::memchr(begin, '\n', size_ - at_));
      size_t n = stop != nullptr ? static_cast<size_t>(stop - begin) : size_ - at_;
      if (n > limit - spill.size()) throw tk_exception(limit_message("A line"), tk_level_fail);
      spill.append(begin, n);
      at_ += n;
      if (stop != nullptr) {
        ++at_;
        ended = true;
        break;
      }
    }
    line = spill;
    return ended;
  }

  // Puts back the few bytes got so far, in their order.
  void put_back(const char* bytes, size_t count) {
    std::memmove(buffer_ + count, buffer_ + at_, size_ - at_);
    std::memcpy(buffer_, bytes, count);
    size_ = count + size_ - at_;
    at_ = 0;
  }

 private:
  bool fill() {
    for (;;) {
      ssize_t n = read(fd_, buffer_, kChunk);
      if (n > 0) {
        at_ = 0;
        size_ = static_cast<size_t>(n);
        return true;
      }
      if (n == 0) return false;
      if (errno != EINTR) throw tk_exception(read_failure(path_, errno), tk_level_fail);
    }
  }

  static constexpr size_t kChunk = 65536;
  static constexpr size_t kPutBackRoom = 4;

  int fd_;
  const std::string& path_;
  char buffer_[kChunk + kPutBackRoom];
  size_t at_ = 0;
  size_t size_ = 0;
};

enum class script_encoding { bytes, utf16le, utf16be };

// How the script ended a line: a line end inside a string literal is part
// of its value, so there the script's own is kept.
enum class line_ending : uint8_t { none, lf, crlf, cr };

std::string_view ending_text(line_ending ending) {
  switch (ending) {
    case line_ending::lf: return "\n";
    case line_ending::crlf: return "\r\n";
    case line_ending::cr: return "\r";
    case line_ending::none: break;
  }
  return {};
}

// One line of the script at a time, without its line feed; `more` tells
// whether a line feed ended it (so another line, perhaps empty, follows).
class script_lines {
 public:
  script_lines(byte_source& in, script_encoding encoding) : in_(in), encoding_(encoding) {}

  // The next line into `line`, valid up to the next call. A CR alone ends
  // a line too, and a byte-order mark at a line's start (scripts joined
  // with cat) is dropped as the file's own is. A CR that ends `line` is
  // that of its CR LF (or of a lone CR at the end of the script).
  void next(std::string_view& line, bool& more) {
    if (has_rest_) {
      // What followed a lone CR: copied, as `line` may be split again.
      cr_line_.swap(rest_);
      line = cr_line_;
      more = rest_more_;
      has_rest_ = false;
    } else {
      next_physical(line, more);
    }
    const size_t cr = line.empty() ? std::string_view::npos : line.find('\r');
    if (cr != std::string_view::npos && cr + 1 < line.size()) {
      rest_.assign(line.substr(cr + 1));
      rest_more_ = more;
      has_rest_ = true;
      line = line.substr(0, cr);
      more = true;
      ending_ = line_ending::cr;
    } else if (!line.empty() && line.back() == '\r') {
      ending_ = more ? line_ending::crlf : line_ending::cr;
    } else {
      ending_ = more ? line_ending::lf : line_ending::none;
    }
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.remove_prefix(3);
  }

 private:
  void next_physical(std::string_view& line, bool& more) {
    size_t limit = script_limit.load();
    surrogate_ = false;
    if (encoding_ == script_encoding::bytes) {
      more = in_.take_line(line, line_, limit);
      return;
    }
    // Split at the 16-bit unit 0x000A: a byte 0x0A may be half of another character.
    units_.clear();
    more = false;
    for (;;) {
      int first = in_.get();
      if (first < 0) break;
      int second = in_.get();
      if (second < 0) break;  // an odd last byte is no character
      position_ += 2;
      auto lo = static_cast<unsigned>(encoding_ == script_encoding::utf16le ? first : second);
      auto hi = static_cast<unsigned>(encoding_ == script_encoding::utf16le ? second : first);
      char16_t unit = static_cast<char16_t>(lo | hi << 8);
      if (unit == u'\n') {
        more = true;
        break;
      }
      if (units_.size() >= limit / 2) throw tk_exception(limit_message("A line"), tk_level_fail);
      units_ += unit;
    }
    line_ = utf16_to_utf8(units_, surrogate_);
    line = line_;
    tk_logger::log(tk_log_detail, "utf8=%s", line_.c_str());
    if (more) tk_logger::log(tk_log_detail, "pos=%d", static_cast<int>(position_ - 1));
  }

 public:
  void start_at(uint64_t position) { position_ = position; }

  // Whether the last line held an unpaired surrogate, read as U+FFFD.
  bool replaced_surrogate() const { return surrogate_; }
  // How the last line ended.
  line_ending ending() const { return ending_; }

 private:
  byte_source& in_;
  script_encoding encoding_;
  std::u16string units_;
  std::string line_;  // a line that is not seen in place
  uint64_t position_ = 0;
  bool surrogate_ = false;
  line_ending ending_ = line_ending::none;
  // The rest of a physical line after a lone CR, given as the next line.
  std::string rest_;
  std::string cr_line_;
  bool rest_more_ = false;
  bool has_rest_ = false;
};

// Lines that share a notice, logged for the user as one line per run of
// lines: "Line 4 of the source script is ..." or "Lines 4 to 6 ... are ...".
class line_notice {
 public:
  // `joins_gaps`: a run goes on over lines that need no notice.
  line_notice(const char* one, const char* many, bool joins_gaps = false)
      : one_(one), many_(many), joins_gaps_(joins_gaps) {}

  void add(uint64_t number) {
    if (first_ != 0 && (number == last_ + 1 || (joins_gaps_ && number > last_))) {
      last_ = number;
      return;
    }
    flush();
    first_ = last_ = number;
  }

  void flush() {
    if (first_ != 0) log_run();
  }

  // Drops the lines from `number` on from the run not yet logged.
  void forget_from(uint64_t number) {
    if (first_ == 0 || last_ < number) return;
    if (first_ >= number) first_ = last_ = 0;
    else last_ = number - 1;
  }

 private:
  void log_run() {
    std::string message = first_ == last_ ? "Line " + std::to_string(first_) + " of the source script " + one_
                                          : "Lines " + std::to_string(first_) + " to " + std::to_string(last_) +
                                                " of the source script " + many_;
    tk_logger::log(tk_log_user, "%s", message.c_str());
    first_ = last_ = 0;
  }

  const char* one_;
  const char* many_;
  bool joins_gaps_;
  uint64_t first_ = 0;  // 0: no run open
  uint64_t last_ = 0;
};

// Cuts the lines into entries. An entry starts at a header met in code and
// ends at the first GO line after it, or at the next header; lines of no
// entry are dropped. A header's words may stand on several lines: those
// lines are held until they make a header or not.
class entry_collector {
 public:
  // `utf8_mark`: the script began with a UTF-8 byte-order mark, so each of
  // its 8-bit lines is UTF-8; otherwise a line that is not is Windows-1252.
  entry_collector(entry_list& list, entry_map& entries, script_encoding encoding, bool utf8_mark,
                  std::vector<std::string>* other_batches, entry_map* failures)
      : list_(list),
        entries_(entries),
        encoding_(encoding),
        utf8_mark_(utf8_mark),
        other_batches_(other_batches),
        failures_(failures) {}

  // One line as read, without its line feed, and how it ended.
  void take(std::string_view raw, uint64_t number, bool replaced_surrogate, line_ending ending) {
    if (replaced_surrogate) surrogate_lines_.add(number);
    take_decoded(decode(raw, number), number, ending);
  }

  // Closes the open entry and hands out every entry closed so far.
  void finish() {
    replay(false);  // words of a header cut short by the end
    for (int rereads = 0; !lexer_.in_code(); ++rereads) {
      // Nothing closed it: what it swallowed from its first batch end on is
      // read again as code, the entry it opened in fails.
      reread lines = std::move(reread_);
      reread_ = {};
      swallowed_.drop();
      const std::string notice = lines.armed || lines.on ? lines.notice : lexer_.open_notice();
      if (open_) {
        if (lines.on) text_.resize(lines.entry_text_at);
        failure_ = notice;
        close();
      } else {
        tk_logger::log(tk_log_user, "%s", notice.c_str());
        if (lines.on) {
          other_.resize(std::min(other_.size(), lines.other_text_at));
          skipped_lines_.forget_from(lines.lines.front().number);
        }
      }
      close_other();
      if (!lines.on) break;
      // Each reading again costs up to the script's length: past a few, the
      // routines left are only named.
      if (rereads == kMaxRereads) {
        name_routines(lines);
        break;
      }
      lexer_.reset();
      size_t begin = 0;
      for (const held_line& held : lines.lines) {
        take_decoded(std::string_view(lines.text).substr(begin, held.end - begin), held.number, held.ending);
        begin = held.end;
      }
      replay(false);
    }
    swallowed_.log();
    close_other();
    close();
    publish();
    log_routines_in_strings();
  }

  // Hands out the entries closed so far; the open one is left out.
  void publish() {
    for (line_notice* notice : {&cp1252_lines_, &repaired_lines_, &nul_lines_, &surrogate_lines_, &skipped_lines_})
      notice->flush();
    for (closed_entry& entry : closed_) {
      list_.emplace_back(app_utf8_to_wstring_lenient(entry.name), app_utf8_to_wstring_lenient(entry.type));
      // A repeated name keeps its first text, unless the later one ALTERs it:
      // that text is the routine the script leaves behind. Names are the
      // same as SQL Server takes them: any letter case, dbo. or not.
      auto [known, added] = keys_.try_emplace(server_name(entry.name), known_name{entry.name, entry.type, entry.line});
      if (!added) log_same_name(known->second, entry);
      if (!added && !entry.alter) continue;
      if (failures_ != nullptr) {
        if (!entry.failure.empty()) failures_->insert_or_assign(known->second.name, std::move(entry.failure));
        else failures_->erase(known->second.name);
      }
      if (added) {
        entries_.emplace(std::move(entry.name), std::move(entry.text));
      } else {
        known->second.type = entry.type;
        known->second.line = entry.line;
        entries_.insert_or_assign(known->second.name, std::move(entry.text));
      }
    }
    closed_.clear();
  }

 private:
  struct closed_entry {
    std::string name;
    std::string type;
    std::string text;
    bool alter;
    std::string failure;  // why it cannot be converted, for the log
    uint64_t line;        // of its header
  };

  // The entry whose text a name stands for.
  struct known_name {
    std::string name;  // as first read: the key of its text
    std::string type;
    uint64_t line;
  };

  // A routine named as one read before it: the run converts one text per
  // name, so the user is told which one it is and which is not converted.
  static void log_same_name(const known_name& known, const closed_entry& entry) {
    // The lines are the script's: the translator's own lines count from a
    // routine's first line.
    const std::string before = known.type + " " + known.name + " at line " + std::to_string(known.line) + " of the script";
    const std::string later = entry.type + " " + entry.name;
    if (entry.alter)
      tk_logger::log(tk_log_user, "%s: line %llu: ALTER %s replaces %s: the text at line %llu of the script is converted",
                     entry.name.c_str(), static_cast<unsigned long long>(entry.line), later.c_str(), before.c_str(),
                     static_cast<unsigned long long>(entry.line));
    else
      tk_logger::log(tk_log_user, "%s: line %llu: %s left out: %s has its name and is the one converted",
                     entry.name.c_str(), static_cast<unsigned long long>(entry.line), later.c_str(), before.c_str());
  }

  struct held_line {
    size_t end;  // in the text that holds the line
    uint64_t number;
    line_ending ending;
  };

  // The lines after the first that would end a batch or start a routine in
  // code, met while a string, name or comment is open: read again from there
  // when nothing closes it.
  struct reread {
    std::string notice;  // of what was open at the first of them
    bool armed = false;  // a GO line came first: the lines after it
    bool on = false;     // lines are kept
    size_t entry_text_at = 0;  // the open entry's text before them
    size_t other_text_at = 0;  // the batch of no entry before them
    std::string text;
    std::vector<held_line> lines;
  };

  static constexpr int kMaxRereads = 32;

  // The GO line `number`, met in a block comment (or in one between a
  // header's words), ends the batch, as SQL Server's tools cut scripts: the
  // comment is left open there, however late a "*/" comes. The entry it
  // opened in fails (without one the notice is logged), the GO line ends it
  // as code, and the headers in the comment stay comment text.
  void end_comment_at_go(uint64_t number) {
    const std::string notice = "Line " + std::to_string(lexer_.opened_at()) +
                               " of the source script opens a comment that is still open at the GO line " +
                               std::to_string(number);
    if (open_ && !name_.empty()) failure_ = notice;
    else tk_logger::log(tk_log_user, "%s", notice.c_str());
    reread_ = {};
    swallowed_.log();
    lexer_.reset();
  }

  void take_decoded(std::string_view line, uint64_t number, line_ending ending) {
    if ((lexer_.in_comment() || header_.in_comment()) && is_go_line(strip_leading_blanks(line))) {
      if (header_.pending()) replay(false);  // a header's words cut by the batch end
      if (lexer_.in_comment()) end_comment_at_go(number);
    }
    if (goes_on(line)) {
      watch_open(line, number, ending);
      lexer_.scan(line, number);
      add_text(line, ending);
      return;
    }
    take_line(line, number, true, ending);
  }

  // Before `line` is scanned: keeps the lines a reading again would need.
  // A string closed and another opened on one line leaves the quotes paired
  // otherwise than meant: only a line that starts in code lets them stand.
  void watch_open(std::string_view line, uint64_t number, line_ending ending) {
    if (lexer_.in_code()) {
      if (reread_.armed || reread_.on) {
        reread_ = {};
        swallowed_.log();
      }
      return;
    }
    const bool header = starts_routine(line);
    const bool go = !header && is_go_line(strip_leading_blanks(line));
    // A routine's header in a string (dynamic SQL, or two quotes left open
    // pairing up across a batch end) or in a comment is named in the log.
    if (header) swallowed_.add(line, number, lexer_);
    if (!reread_.on) {
      if (!reread_.armed) {
        if (!go && !header) return;
        reread_.notice = lexer_.open_notice();
        if (go) {
          reread_.armed = true;
          return;
        }
      }
      reread_.on = true;
      reread_.entry_text_at = text_.size();
      reread_.other_text_at = other_.size();
    }
    if (reread_.text.size() + line.size() > script_limit.load()) {
      const uint64_t first = reread_.lines.empty() ? number : reread_.lines.front().number;
      throw tk_exception(limit_message("The text from line " + std::to_string(first)), tk_level_fail);
    }
    reread_.text += line;
    reread_.lines.push_back({reread_.text.size(), number, ending});
  }

  // Whether `line`, read alone in code, starts a routine with its name.
  static bool starts_routine(std::string_view line) {
    const std::string_view text = strip_leading_blanks(line);
    if (!may_open_header(text)) return false;
    header_reader reader;
    size_t name_start = 0;
    const header_reader::outcome outcome = reader.read(line, name_start);
    if (outcome == header_reader::outcome::named || outcome == header_reader::outcome::open) return true;
    return match_create_line(text, name_start) != nullptr;
  }

  // The name of the routine `line` starts (empty when it stands on a later line).
  static std::string routine_name(std::string_view line) {
    size_t name_start = 0;
    const std::string whole(line);
    const std::string text(strip_leading_blanks(line));
    if (header_reader reader; reader.read(line, name_start) == header_reader::outcome::named)
      return get_entry_name(whole, name_start);
    if (match_create_line(text, name_start) != nullptr) return get_entry_name(text, name_start);
    return std::string();
  }

  // The routines that start in `lines`, logged as not read.
  static void name_routines(const reread& lines) {
    size_t begin = 0;
    for (const held_line& held : lines.lines) {
      const std::string_view line = std::string_view(lines.text).substr(begin, held.end - begin);
      begin = held.end;
      if (!starts_routine(line)) continue;
      tk_logger::log(tk_log_user,
                     "Line %llu of the source script starts routine '%s', not read: a string, name or comment is "
                     "left open before it",
                     static_cast<unsigned long long>(held.number), routine_name(line).c_str());
    }
  }

  // EXEC sp_executesql N'CREATE PROCEDURE ...' outside a routine, as SQL
  // Server's scripting writes a routine created only when missing: the
  // routine is a string's text, which is not converted. Kept by line, as
  // lines may be read again.
  void note_routine_in_string(std::string_view line, uint64_t number) {
    for (size_t quote = line.find('\''); quote != std::string_view::npos; quote = line.find('\'', quote + 1)) {
      const std::string_view text = line.substr(quote + 1);
      if (!starts_routine(text)) continue;
      string_routines_[number] = routine_name(text);
      return;
    }
  }

  // Those routines the script does not define again as entries (a stub
  // created in a string and then ALTERed is converted from the ALTER).
  void log_routines_in_strings() {
    for (const auto& [number, name] : string_routines_) {
      if (!name.empty() && keys_.count(server_name(name)) != 0) continue;
      tk_logger::log(tk_log_user, "Line %llu of the source script creates %s in a string: not converted",
                     static_cast<unsigned long long>(number),
                     (name.empty() ? std::string("a routine") : "routine '" + name + "'").c_str());
    }
    string_routines_.clear();
  }

  // Routine headers met in a string, quoted name or comment: logged once
  // it closes, as the routines stay text; dropped when the lines are read
  // again.
  class swallowed_headers {
   public:
    void add(std::string_view line, uint64_t number, const script_lexer& lexer) {
      // The name may stand on a later line.
      const std::string name = routine_name(line);
      lines_.push_back("Line " + std::to_string(number) + " of the source script starts " +
                       (name.empty() ? "a routine" : "routine '" + name + "'") + " inside " + lexer.open_kind() +
                       " opened at line " + std::to_string(lexer.opened_at()) +
                       (lexer.in_comment() ? ": read as a comment" : ": read as text"));
    }
    void log() {
      for (const std::string& line : lines_) tk_logger::log(tk_log_user, "%s", line.c_str());
      lines_.clear();
    }
    void drop() { lines_.clear(); }

   private:
    std::vector<std::string> lines_;
  };

  // The line as UTF-8 without the CR of its line end. A NUL byte reads as
  // U+FFFD, so nothing after it is lost.
  std::string_view decode(std::string_view line, uint64_t number) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_plain_ascii(line)) return line;
    if (encoding_ == script_encoding::bytes && !app_is_utf8(line)) {
      if (utf8_mark_) {
        decoded_ = app_utf8_repair(line);
        repaired_lines_.add(number);
      } else {
        decoded_ = app_cp1252_to_utf8(line);
        cp1252_lines_.add(number);
      }
      line = decoded_;
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
      nul_free_.clear();
      for (char c : line) {
        if (c == '\0') nul_free_ += "\xEF\xBF\xBD";
        else nul_free_ += c;
      }
      nul_lines_.add(number);
      line = nul_free_;
    }
    return line;
  }

  // Whether `line` (read as may start a header) only goes on with the open
  // entry: no header's words are held, no name is looked for, and it starts
  // in no code or with none of the first letters of CREATE, ALTER, a block
  // comment or GO.
  bool goes_on(std::string_view line) const {
    if (!open_ || awaiting_name_ || name_open_end_ || header_.pending()) return false;
    if (!lexer_.in_code()) return true;
    const std::string_view text = strip_leading_blanks(line);
    if (text.empty()) return true;
    switch (text[0]) {
      case 'C': case 'c': case 'A': case 'a': case '/': case 'G': case 'g':
        return false;
      default:
        return true;
    }
  }

  // `may_start`: the line may begin a header's words (a line held before
  // and given back may not, for it was read as no header).
  void take_line(std::string_view line, uint64_t number, bool may_start, line_ending ending) {
    size_t name_start = 0;
    if (header_.pending()) {
      hold(line, number, ending);
      header_reader::outcome outcome = header_.read(line, name_start);
      if (outcome == header_reader::outcome::none) {
        replay(true);
      } else if (outcome != header_reader::outcome::more) {
        begin_entry(outcome, name_start);
      } else if (held_size_ > script_limit.load()) {
        replay(false);  // too long for a header: not one
      }
      return;
    }
    const bool in_code = lexer_.in_code();
    // [dbo] on one line, .[p] on the next: one name.
    if (name_open_end_ && open_ && in_code) {
      const std::string_view rest = strip_leading_blanks(line);
      if (!rest.empty()) {
        name_open_end_ = false;
        if (rest[0] == '.') {
          bool more = false;
          name_ += get_entry_name(std::string(rest), 0, &more);
          name_open_end_ = more;
          tk_logger::log(tk_log_trace, "Name goes on: '%s'", name_.c_str());
        }
      }
    }
    // Only a line that starts in code is read for a header or a GO.
    std::string_view text = in_code ? strip_leading_blanks(line) : line;
    if (in_code && may_start && may_open_header(text)) {
      header_.reset();
      header_reader::outcome outcome = header_.read(line, name_start);
      if (outcome != header_reader::outcome::none) {
        hold(line, number, ending);
        if (outcome != header_reader::outcome::more) begin_entry(outcome, name_start);
        return;
      }
      header_.reset();
    }
    const header_keyword* keyword = in_code ? match_create_line(text, name_start) : nullptr;
    const bool go = keyword == nullptr && in_code && is_go_line(text);
    if (keyword != nullptr) {
      open_entry(keyword, false, number);
      name_entry(std::string(text), name_start);
    } else if (awaiting_name_) {
      if (go) {
        close();  // no name before the batch ends: no entry
      } else if (name_reader_.read(line, name_start) == header_reader::outcome::named) {
        awaiting_name_ = false;
        name_entry(std::string(line), name_start);
      }
    }
    append(line, number, go, ending);
  }

  // Whether a line that starts with `text` (after its blanks) may open a
  // header: CREATE or ALTER, or a block comment before them.
  static bool may_open_header(std::string_view text) {
    if (text.empty()) return false;
    const char c = ascii_upper(text[0]);
    return c == 'C' || c == 'A' || c == '/';
  }

  void hold(std::string_view line, uint64_t number, line_ending ending) {
    held_text_ += line;
    held_lines_.push_back({held_text_.size(), number, ending});
    held_size_ += line.size() + 2 + sizeof(held_line);
  }

  // The held lines made a header: its entry starts with them.
  void begin_entry(header_reader::outcome outcome, size_t name_start) {
    open_entry(header_.keyword(), header_.alter(), held_lines_.front().number);
    std::string text = std::move(held_text_);
    std::vector<held_line> lines = std::move(held_lines_);
    clear_held();
    size_t last_begin = lines.size() > 1 ? lines[lines.size() - 2].end : 0;
    if (outcome == header_reader::outcome::named) {
      name_entry(text.substr(last_begin), name_start);
    } else {
      awaiting_name_ = true;
      name_reader_ = header_;
    }
    header_.reset();
    size_t begin = 0;
    for (const held_line& held : lines) {
      append(std::string_view(text).substr(begin, held.end - begin), held.number, false, held.ending);
      begin = held.end;
    }
  }

  // The held lines made no header: each is read again as a line of its own.
  // Only the last may begin a header, when `last_may_start`: the words of the
  // others went on into the next line.
  void replay(bool last_may_start) {
    header_.reset();
    if (held_lines_.empty()) return;
    std::string text = std::move(held_text_);
    std::vector<held_line> lines = std::move(held_lines_);
    clear_held();
    size_t begin = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      bool may_start = last_may_start && k > 0 && k + 1 == lines.size();
      take_line(std::string_view(text).substr(begin, lines[k].end - begin), lines[k].number, may_start,
                lines[k].ending);
      begin = lines[k].end;
    }
  }

  void clear_held() {
    held_text_.clear();
    held_lines_.clear();
    held_size_ = 0;
  }

  void open_entry(const header_keyword* keyword, bool alter, uint64_t line) {
    tk_logger::log(tk_log_detail, "%s", alter ? keyword->alter_trace : keyword->trace);
    close_other();
    close();
    open_ = true;
    line_ = line;
    alter_ = alter;
    type_ = keyword->type;
    // The setting the routine is created with, as the batch before it gave it.
    if (quoted_identifier_off_) text_ = vdk_quoted_identifier_off;
    if (ansi_nulls_off_) text_ += vdk_ansi_nulls_off;
  }

  // Lines before the first header, after a GO, and under a header without a
  // name belong to no entry.
  void append(std::string_view line, uint64_t number, bool go, line_ending ending) {
    if (!open_ && lexer_.in_code()) {
      if (int set = option_set(line, "QUOTED_IDENTIFIER"); set >= 0) quoted_identifier_off_ = set == 0;
      if (int set = option_set(line, "ANSI_NULLS"); set >= 0) ansi_nulls_off_ = set == 0;
    }
    watch_open(line, number, ending);
    lexer_.scan(line, number);
    if (!open_) {
      if (!strip_leading_blanks(line).empty()) skipped_lines_.add(number);
      note_routine_in_string(line, number);
      take_other(line, go, ending);
      return;
    }
    add_text(line, ending);
    if (go) close();
  }

  // The end of a line just scanned: CR LF, or inside a string literal the
  // script's own, which is part of the string's value (a multi-line
  // message keeps its length and bytes).
  std::string_view text_ending(line_ending ending) const {
    if (ending != line_ending::none && lexer_.in_string(quoted_identifier_off_)) return ending_text(ending);
    return "\r\n";
  }

  // A line of the open entry, with its end.
  void add_text(std::string_view line, line_ending ending) {
    skipped_lines_.flush();
    size_t limit = script_limit.load();
    if (text_.size() > limit || line.size() + 2 > limit - text_.size())
      throw tk_exception(limit_message("Entry '" + name_ + "'"), tk_level_fail);
    text_ += line;
    text_ += text_ending(ending);
  }

  // The name as SQL Server compares it: letters in lower case, beyond ASCII
  // too, the default schema left out.
  static std::string server_name(const std::string& name) {
    std::string key = namecase::Lower(name);
    if (key.size() > 4 && key.compare(0, 4, "dbo.") == 0) key.erase(0, 4);
    return key;
  }

  // Takes the entry's name from `line` at `start`; a name that comes out
  // empty drops the entry.
  void name_entry(const std::string& line, size_t start) {
    name_ = get_entry_name(line, start, &name_open_end_);
    tk_logger::log(tk_log_trace, "Got %s '%s'", type_.c_str(), name_.c_str());
    if (name_.empty()) close();
  }

  // A line of no entry: kept while its batch may create something.
  void take_other(std::string_view line, bool go, line_ending ending) {
    if (other_batches_ == nullptr) return;
    if (go) {
      close_other();
    } else if (!other_dropped_) {
      // A batch longer than an entry may be is not learnt from.
      if (other_.size() + line.size() + 2 > script_limit.load()) {
        other_dropped_ = true;
        std::string().swap(other_);
      } else {
        other_ += line;
        other_ += text_ending(ending);
      }
    }
  }

  // Only a batch that creates something (sp_addtype makes a type too) can
  // tell the entries of a type.
  void close_other() {
    if (other_batches_ != nullptr &&
        (find_nocase(other_, "CREATE") != std::string_view::npos || find_nocase(other_, "SP_ADDTYPE") != std::string_view::npos))
      other_batches_->push_back(std::move(other_));
    other_.clear();
    other_dropped_ = false;
  }

  void close() {
    if (open_ && !name_.empty()) {
      // Kept for the whole run: without the room it grew into, which large
      // pages would keep resident.
      text_.shrink_to_fit();
      closed_.push_back({std::move(name_), std::move(type_), std::move(text_), alter_, std::move(failure_), line_});
    }
    failure_.clear();
    open_ = false;
    awaiting_name_ = false;
    name_.clear();
    name_open_end_ = false;
    type_.clear();
    text_.clear();
  }

  entry_list& list_;
  entry_map& entries_;
  script_encoding encoding_;
  bool utf8_mark_;
  std::vector<std::string>* other_batches_;
  entry_map* failures_;
  std::string other_;  // the batch of no entry being read
  bool other_dropped_ = false;
  std::string decoded_;   // a line read as Windows-1252 or repaired
  std::string nul_free_;  // a line whose NUL bytes became U+FFFD
  script_lexer lexer_;
  header_reader header_;       // the words of a header being read
  header_reader name_reader_;  // where the open entry's name is looked for
  std::string held_text_;      // the lines of those words
  std::vector<held_line> held_lines_;
  size_t held_size_ = 0;
  std::vector<closed_entry> closed_;
  // Each name as SQL Server compares it, to the entry whose text it keeps.
  std::unordered_map<std::string, known_name> keys_;
  std::map<uint64_t, std::string> string_routines_;  // line: name of a routine created in a string
  bool open_ = false;
  bool quoted_identifier_off_ = false;  // SET QUOTED_IDENTIFIER OFF read outside the entries
  bool ansi_nulls_off_ = false;         // SET ANSI_NULLS OFF read outside the entries
  bool alter_ = false;          // the open entry came from an ALTER
  uint64_t line_ = 0;           // the open entry's header line
  bool awaiting_name_ = false;  // the header ended with its keyword
  std::string name_;
  bool name_open_end_ = false;  // the name reached its line's end: ".p" may follow
  std::string type_;
  std::string text_;
  std::string failure_;  // the open entry's, when it cannot be converted
  reread reread_;
  swallowed_headers swallowed_;
  line_notice cp1252_lines_{"is not UTF-8: read as Windows-1252", "are not UTF-8: read as Windows-1252"};
  line_notice repaired_lines_{"is not valid UTF-8: its bad bytes read as U+FFFD",
                              "are not valid UTF-8: their bad bytes read as U+FFFD"};
  line_notice nul_lines_{vdk_nul_notice, vdk_nul_notice_many};
  line_notice surrogate_lines_{"holds an unpaired UTF-16 surrogate: read as U+FFFD",
                               "hold unpaired UTF-16 surrogates: read as U+FFFD"};
  // Lines with text since the last line of an entry.
  line_notice skipped_lines_{"is in no routine: skipped", "are in no routine: skipped", true};
};

}  // namespace

// The end of the blanks and comments of `line` from `i` (block comments
// nested, a line comment to the end).
static size_t entry_name_gap_end(const std::string& line, size_t i) {
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
    } else if (i + 1 < line.size() && line[i] == '-' && line[i + 1] == '-') {
      return line.size();
    } else if (i + 1 < line.size() && line[i] == '/' && line[i + 1] == '*') {
      int depth = 0;
      size_t j = i;
      for (; j + 1 < line.size(); ++j) {
        if (line[j] == '/' && line[j + 1] == '*') {
          ++depth;
          ++j;
        } else if (line[j] == '*' && line[j + 1] == '/') {
          ++j;
          if (--depth == 0) break;
        }
      }
      if (depth != 0) return line.size();
      i = j + 1;
    } else {
      break;
    }
  }
  return i;
}

std::string get_entry_name(const std::string& line, size_t start, bool* open_end) {
  tk_logger::log(tk_log_trace, "get_entry_name(%s, %d)", line.c_str(), static_cast<int>(start));
  if (open_end != nullptr) *open_end = false;
  std::string name;
  // After a part: blanks and comments, then a dot and the next part, go on
  // with the name (dbo . p, [dbo]/* c */.[p]); true when it goes on at i.
  auto dot_after = [&](size_t& i) {
    size_t g = entry_name_gap_end(line, i);
    if (g >= line.size()) {
      if (open_end != nullptr) *open_end = true;  // ".p" may open the next line
      return false;
    }
    if (line[g] != '.') return false;
    name += '.';
    i = entry_name_gap_end(line, g + 1);
    return true;
  };
  for (size_t i = start; i < line.size();) {
    char c = line[i];
    if (c == '[' || c == '"') {
      // A quoted part is taken whole, blanks included; a doubled closing
      // quote stands for itself.
      char close = c == '[' ? ']' : '"';
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        if (line[i] == close) {
          if (i + 1 < line.size() && line[i + 1] == close) {
            ++i;
          } else {
            closed = true;
            break;
          }
        }
        name += line[i];
      }
      if (!closed) {
        while (!name.empty() && is_blank(name.back())) name.pop_back();
        break;
      }
      // Only a dot goes on to the next part: [t]ON is the name t.
      ++i;
      if (!dot_after(i)) break;
      continue;
    }
    if (c == ']') {
      ++i;
      continue;
    }
    if (name.empty() && is_blank(c)) {
      ++i;
      continue;
    }
    const bool comment = i + 1 < line.size() && ((c == '-' && line[i + 1] == '-') || (c == '/' && line[i + 1] == '*'));
    if (!name.empty() && (is_blank(c) || comment)) {
      if (!dot_after(i)) break;
      continue;
    }
    if (!name.empty() && (c == '(' || c == ')')) break;
    name += c;
    ++i;
    // A dot followed by blanks or a comment: the next part comes after them.
    if (c == '.' && i < line.size() && (is_blank(line[i]) || line[i] == '/' || line[i] == '-')) {
      size_t g = entry_name_gap_end(line, i);
      if (g < line.size() && line[g] != '(' && line[g] != ')') i = g;
    }
  }
  tk_logger::log(tk_log_trace, "res=%s", name.c_str());
  return name;
}

namespace {

// The entries' texts fill fresh heap memory about the script's size, which
// small pages fault in 4 KB at a time, each fault costing microseconds. The
// next `bytes` of the heap's top are advised for large pages, from the first
// large-page boundary, the last one whole: what the texts leave of it takes
// the run's next blocks, which would fault in fresh pages too. The block
// returned fills the heap up to the boundary (with this allocator the next
// blocks then begin there) and is freed once the texts are read. Off the main
// heap, or where the allocator places blocks otherwise, the advice is only
// less useful.
void* advise_large_pages_ahead(size_t bytes) {
  constexpr uintptr_t kLarge = uintptr_t(2) << 20;
  if (bytes < kLarge) return nullptr;
  // A block this size comes from the top of the heap.
  void* probe = malloc(kLarge / 8);
  if (probe == nullptr) return nullptr;
  const uintptr_t at = reinterpret_cast<uintptr_t>(probe);
  free(probe);
  const uintptr_t heap_end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kLarge - 1);
  const uintptr_t begin = (at + kLarge - 1) & ~(kLarge - 1);
  uintptr_t end = (begin + bytes + kLarge - 1) & ~(kLarge - 1);
  if (end > heap_end) end = heap_end;
  if (at >= heap_end || end <= begin) return nullptr;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  // Up to the boundary, less the block's own header.
  const size_t gap = begin - at;
  return gap > 64 ? malloc(gap - 16) : nullptr;
}

}  // namespace

size_t vdk_script_limit() { return script_limit.load(); }

void vdk_set_script_limit(size_t bytes) { script_limit = bytes != 0 ? bytes : vdk_default_script_limit; }

void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries,
                         std::vector<std::string>* other_batches, entry_map* failures) {
  tk_logger::wlog(tk_log_trace, L"vendrik_convertor::get_sps_from_script(%s)", source.c_str());
  entries.clear();
  list.clear();
  if (other_batches != nullptr) other_batches->clear();
  if (failures != nullptr) failures->clear();

  std::string path = tk_wstring_to_utf8(source);
  // A folder opens here but cannot be read: refuse it the same way.
  int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  int error = fd >= 0 ? 0 : path.empty() ? ENOENT : errno;
  struct stat st;
  if (fd >= 0) {
    if (fstat(fd, &st) != 0) {
      error = errno;
    } else if (S_ISDIR(st.st_mode)) {
      error = EISDIR;
    }
    if (error != 0) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) throw tk_exception(read_failure(path, error), tk_level_fail);
  std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { close(*f); });
  // The script and a quarter for the CR LF line ends the texts take: more
  // would put later blocks on large pages too, whose every byte stays resident.
  std::unique_ptr<void, void (*)(void*)> filler(
      advise_large_pages_ahead(static_cast<size_t>(st.st_size) + static_cast<size_t>(st.st_size) / 4), free);
  byte_source in(fd, path);

  // The byte-order mark is read forward only; bytes of no mark are put back.
  script_encoding encoding = script_encoding::bytes;
  uint64_t start = 0;
  char head[3] = {};
  size_t got = 0;
  for (int b; got < 3 && (b = in.get()) >= 0;) head[got++] = static_cast<char>(b);
  auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
  if (got >= 2 && b0 == 0xFF && b1 == 0xFE) {
    encoding = script_encoding::utf16le;
  } else if (got >= 2 && b0 == 0xFE && b1 == 0xFF) {
    encoding = script_encoding::utf16be;
  }
  if (encoding != script_encoding::bytes) {
    tk_logger::log(tk_log_trace, "Got BOM -> utf16");
    start = 2;
    in.put_back(head + 2, got - 2);
  } else if (got == 3 && head[0] == '\xEF' && head[1] == '\xBB' && head[2] == '\xBF') {
    // A UTF-8 byte-order mark would keep the first line from being a header.
    start = 3;
  } else {
    in.put_back(head, got);
  }

  script_lines lines(in, encoding);
  lines.start_at(start);
  entry_collector collector(list, entries, encoding, start == 3, other_batches, failures);
  try {
    std::string_view line;
    for (uint64_t number = 1;; ++number) {
      bool more = false;
      lines.next(line, more);
      collector.take(line, number, lines.replaced_surrogate(), lines.ending());
      if (!more) break;
    }
  } catch (...) {
    collector.publish();
    throw;
  }
  collector.finish();
  tk_logger::log(tk_log_trace, "vendrik_convertor::get_sps_from_script - END");
}

void script_entry_source::read(entry_list& list) {
  read_script_entries(path_, list, entries_, &other_batches_, &failures_);
}

const std::string* script_entry_source::failure(const std::string& name) const {
  auto it = failures_.find(name);
  return it != failures_.end() ? &it->second : nullptr;
}

std::vector<std::string> script_entry_source::names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& entry : entries_) names.push_back(entry.first);
  return names;
}

const std::string* script_entry_source::text(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() ? &it->second : nullptr;
}
