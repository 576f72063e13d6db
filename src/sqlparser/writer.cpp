// The output writer: turns the token list back into text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sqlparser/sqlparser.h"

namespace {

bool IsLineEnd(const Token* t) { return t->chr == '\r' || t->chr == '\n'; }

// Copies len bytes; the short texts most tokens have are moved in a few
// overlapping loads and stores instead of a call.
inline void CopyBytes(char* to, const char* from, size_t len) {
  if (len > 16) {
    std::memcpy(to, from, len);
  } else if (len >= 8) {
    uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + len - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + len - 8, &b, 8);
  } else if (len >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + len - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + len - 4, &b, 4);
  } else if (len > 0) {
    const char first = from[0], middle = from[len / 2], last = from[len - 1];
    to[0] = first;
    to[len / 2] = middle;
    to[len - 1] = last;
  }
}

// Makes room in `owner` (holding `size` bytes of text, `capacity` in all)
// for `more` bytes; the new buffer.
[[gnu::noinline]] char* Grow(std::unique_ptr<char[]>& owner, size_t size, size_t& capacity, size_t more) {
  size_t grown = std::max(capacity * 2, size + more);
  std::unique_ptr<char[]> bigger(new char[grown]);
  std::memcpy(bigger.get(), owner.get(), size);
  owner = std::move(bigger);
  capacity = grown;
  return owner.get();
}

}  // namespace

// One walk both tidies and writes. A line whose every non-blank token was
// removed is dropped at its line end: its blanks and the line end are marked
// removed, and what was written for it since the last line-end token (only
// blanks and line breaks, since nothing on it was kept) is written again as
// the line breaks alone, exactly as a second walk over the new flags would.
void SqlParser::BuildOutput(char** out_text, uint32_t* out_len) {
  if (out_text == nullptr) return;
  // The text is written straight into the buffer handed out, sized from the
  // text and what the changes added to it (removals left out: a bound seldom
  // far off, found without a walk over the tokens) and grown when the writer
  // adds more, so that a long output is not copied as it grows.
  size_t capacity = static_cast<size_t>(scan_.text_len) +
                    static_cast<size_t>(std::max<int64_t>(0, Token::OutputGrowth() - scan_.growth_before));
  capacity += capacity / 32 + 256;
  std::unique_ptr<char[]> owner(new char[capacity]);
  // A plain local, so that the byte stores need not reload it.
  char* buf = owner.get();
  size_t size = 0;
  auto reserve = [&](size_t more) {
    if (size + more > capacity) buf = Grow(owner, size, capacity, more);
  };
  auto append = [&](const char* text, size_t len) {
    reserve(len);
    CopyBytes(buf + size, text, len);
    size += len;
  };
  // A bracketed name written without its brackets keeps a blank from a word
  // of the text it was glued to: EXEC[p] is not EXECp, [c]INT is not cINT.
  // Text the translator adds against it is meant to join it.
  bool after_bracket = false;  // the last text written was such a name, ending in a word character
  auto word_char = [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return static_cast<unsigned>((u | 0x20) - 'a') < 26u || static_cast<unsigned>(u - '0') < 10u || u == '_' || u == '$' || u >= 0x80;
  };
  // A token the translator changed, or one written after a bracketed name.
  auto write_edited = [&](const Token* t) {
    if (after_bracket) {
      const char first = t->replacement != nullptr ? (t->replacement_len() > 0 ? t->replacement[0] : ' ')
                         : t->chr != 0             ? t->chr
                         : t->source != nullptr && t->source_len > 0 ? t->source[0] : ' ';
      if (word_char(first) && !(t->flags & TOKEN_INSERTED)) append(" ", 1);
      after_bracket = false;
    }
    if (t->replacement != nullptr) {
      const uint32_t n = t->replacement_len();
      if (n > 0 && t->source != nullptr && t->source_len > 1) {
        if (t->source[0] == '[' && size > 0 && t->prev != nullptr && !(t->prev->flags & TOKEN_INSERTED) &&
            word_char(buf[size - 1]) && word_char(t->replacement[0]))
          append(" ", 1);
        after_bracket = t->source[t->source_len - 1] == ']' && word_char(t->replacement[n - 1]);
      }
      // Text added after an operand ("::INT" after a call) keeps a blank
      // from a word of the text that followed the operand: ")::INT END".
      if ((t->flags & TOKEN_INSERTED) && n > 1 && !word_char(t->replacement[0]) && word_char(t->replacement[n - 1]))
        after_bracket = true;
      append(t->replacement, n);
    }
    else if (t->chr != 0 && !Token::IsCrLf(t)) {
      uint32_t n = Token::RunLength(t);
      reserve(n);
      if (n == 1) buf[size] = t->chr;
      else std::memset(buf + size, t->chr, n);
      size += n;
    }
    else if (t->source != nullptr) append(t->source, t->source_len);
  };
  // Two texts that would join into a comment, "-" and "-" or "/" and "*"
  // (- -x with its blank dropped), keep a blank between them.
  auto keep_apart = [&](const Token* t) {
    const Token* p = Token::PrevPastBlank(t);
    while (p != nullptr && p->IsRemoved()) p = Token::PrevPastBlank(p);
    if (p != nullptr && p->type == TOKEN_COMMENT) return;  // a comment's text goes on
    const char last = buf[size - 1];
    const char first = t->replacement != nullptr ? (t->replacement_len() > 0 ? t->replacement[0] : ' ')
                       : t->chr != 0             ? t->chr
                       : t->source != nullptr && t->source_len > 0 ? t->source[0] : ' ';
    if ((last == '-' && first == '-') || (last == '/' && first == '*')) append(" ", 1);
  };
  // As Token::Write does; a token as read is written in place.
  auto write = [&](const Token* t) __attribute__((always_inline)) {
    if (t->IsRemoved()) return;
    if (size > 0 && (buf[size - 1] == '-' || buf[size - 1] == '/')) [[unlikely]] keep_apart(t);
    if (after_bracket || t->replacement != nullptr) {
      write_edited(t);
    } else if (t->chr != 0 && !Token::IsCrLf(t)) {
      // A character, or a run of it; a CR LF writes its text.
      uint32_t n = Token::RunLength(t);
      reserve(n);
      if (n == 1) buf[size] = t->chr;
      else std::memset(buf + size, t->chr, n);
      size += n;
    } else if (t->source != nullptr) {
      append(t->source, t->source_len);
    }
  };
  // Where each token was written, for the bodies that end with the line of
  // their error places (WithErrorPlaces); noted for no other text.
  const bool places = !error_places_.empty();
  std::vector<std::pair<const Token*, size_t>> written;
  size_t segment_start = 0;  // output position after the last line-end token
  int segment_breaks = 0;    // line breaks written since then
  int kept = 0, dropped = 0;
  // A TAB, or a run of three or more spaces, that follows other text on a
  // line starts a new line; removed flags play no part. A run of
  // indentation counts as the spaces it stands for.
  auto break_before_blank = [&](char c, const Token* p, uint32_t spaces, const Token* next) {
    bool breaks = false;
    if (p != nullptr) {
      if (c == '\t') {
        breaks = p->chr != '\t' && p->chr != '\n';
      } else if (p->chr != ' ' && p->chr != '\n') {
        for (const Token* n = next; spaces < 3 && n != nullptr && n->chr == ' '; n = n->next)
          spaces += Token::RunLength(n);
        breaks = spaces >= 3;
      }
    }
    if (breaks) {
      append("\r\n", 2);
      ++segment_breaks;
    }
  };
  // A single space after `t` that is not a token (blank_after), written as
  // its token would be.
  auto write_blank_after = [&](const Token* t, const Token* next) {
    break_before_blank(' ', t, 1, next);
    if (t->blank_removed) return;
    after_bracket = false;
    reserve(1);
    buf[size++] = ' ';
  };
  for (Token* t = _tokens.head; t != nullptr;) {
    Token* next = Token::NextPastBlank(t);
    // Tokens mostly lie in list order in the pool's blocks: fetching a few
    // ahead hides the walk's memory latency (a wrong guess costs nothing).
    __builtin_prefetch(reinterpret_cast<const char*>(t) + 16 * sizeof(Token));
    const char c = t->chr;
    if (c == ' ' || c == '\t') {
      break_before_blank(c, t->prev, Token::RunLength(t), next);
      write(t);
      if (t->blank_after) write_blank_after(t, next);
      t = next;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (!t->IsRemoved()) {
        if (kept == 0 && dropped > 0) {
          Token::Remove(t, true);
          if (c == '\r' && t->next != nullptr && t->next->chr == '\n') Token::Remove(t->next, true);
          for (Token* b = t->prev; b != nullptr && !IsLineEnd(b);) {
            if (Token::IsBlank(b) && !b->IsRemoved()) Token::Remove(b, true);
            // A single space not yet a token is removed where it stands.
            Token* p = Token::PrevPastBlank(b);
            if (p != nullptr && p->blank_after && Token::RemoveBlankAfter(p)) b = p;
            else b = b->prev;
          }
          size = segment_start;
          for (int i = 0; i < segment_breaks; ++i) append("\r\n", 2);
        } else {
          write(t);
        }
        kept = dropped = 0;
      }
      segment_start = size;
      segment_breaks = 0;
    } else {
      // Only what stays: a dropped line's text is written again, over.
      if (places && !t->IsRemoved()) [[unlikely]] written.emplace_back(t, size);
      write(t);
      if (t->IsRemoved()) ++dropped;
      else ++kept;
    }
    if (t->blank_after) write_blank_after(t, next);
    t = next;
  }
  _tokens.current = _tokens.following = nullptr;

  if (size == 0) {
    *out_text = nullptr;
    if (out_len != nullptr) *out_len = 0;
    return;
  }
  if (places) {
    const std::string text = WithErrorPlaces(std::string_view(buf, size), written);
    size = 0;
    append(text.data(), text.size());
  }
  reserve(1);
  buf[size] = '\0';
  *out_text = owner.release();
  if (out_len != nullptr) *out_len = static_cast<uint32_t>(size);
}

// `text` with the line of its error places at the end of each body that
// tells them: the routine's T-SQL name, and its lines as pairs of a line of
// the body (1 is the line of the opening dollar quote, as PL/pgSQL counts)
// and the T-SQL line of the first token of the source written on it, or of
// the last line before it that has one, where that line is not the one
// the last pair gives: b:t gives each line after b one more, b=t the same.
//   -- T-SQL routine usp_Order, lines 2:3 4=3 6:4
// `written` gives where each token was written.
std::string SqlParser::WithErrorPlaces(std::string_view text,
                                       const std::vector<std::pair<const Token*, size_t>>& written) const {
  struct Insertion {
    size_t at;
    std::string line;
  };
  std::vector<Insertion> insertions;
  // Where the dollar quotes were written, in one pass: a text may hold many bodies.
  std::unordered_map<const Token*, size_t> quotes;
  for (const ErrorPlaces& places : error_places_) {
    quotes.emplace(places.open, std::string_view::npos);
    quotes.emplace(places.close, std::string_view::npos);
  }
  for (const auto& [t, at] : written)
    if (auto it = quotes.find(t); it != quotes.end()) it->second = at;
  for (const ErrorPlaces& places : error_places_) {
    const size_t open = quotes[places.open], close = quotes[places.close];
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) continue;
    // The body: from the end of the opening tag ($$ or $tag$) to the closing one.
    const size_t tag = text.find('$', open);
    const size_t tag_end = tag != std::string_view::npos ? text.find('$', tag + 1) : tag;
    const size_t end = text.find('$', close);
    if (tag_end == std::string_view::npos || end == std::string_view::npos || end <= tag_end) continue;
    const size_t start = tag_end + 1;
    // The T-SQL line of each body line's first token of the source (0 for none).
    std::vector<int64_t> source_of(1, 0);
    int64_t body_line = 1;
    size_t counted = start;  // line ends counted up to here
    // `written` is in the order of the text.
    auto first = std::lower_bound(written.begin(), written.end(), start,
                                  [](const std::pair<const Token*, size_t>& w, size_t at) { return w.second < at; });
    for (auto w = first; w != written.end() && w->second < end; ++w) {
      const auto& [t, at] = *w;
      if (t->IsRemoved() || t->source == nullptr || (t->flags & TOKEN_INSERTED) || t->type == TOKEN_COMMENT) continue;
      for (; counted < at; ++counted) body_line += text[counted] == '\n';
      if (source_of.size() <= static_cast<size_t>(body_line)) source_of.resize(static_cast<size_t>(body_line) + 1, 0);
      if (source_of[static_cast<size_t>(body_line)] == 0) source_of[static_cast<size_t>(body_line)] = Token::Line(t);
    }
    // A line the conversion wrote (a declaration, the raise of a kept error)
    // takes the line of the last one of the source before it; the lines
    // after the last such line need no pair.
    const size_t last_line = source_of.size() - 1;
    source_of.push_back(0);
    for (size_t b = 2; b <= last_line; ++b)
      if (source_of[b] == 0) source_of[b] = source_of[b - 1];
    std::string pairs;
    int64_t last_body = 0, last_source = 0;
    bool flat = false;
    for (size_t b = 1; b <= last_line; ++b) {
      const int64_t current = source_of[b];
      const int64_t next = source_of[b + 1];
      if (current == 0 || (last_body != 0 && current == last_source + (flat ? 0 : static_cast<int64_t>(b) - last_body)))
        continue;
      flat = next == current;
      pairs += (pairs.empty() ? "" : " ") + std::to_string(b) + (flat ? "=" : ":") + std::to_string(current);
      last_body = static_cast<int64_t>(b);
      last_source = current;
    }
    if (pairs.empty()) continue;
    // A name that would end the comment or the body is left out: the
    // support file then names the routine as PostgreSQL does.
    std::string routine = places.routine;
    for (char c : routine)
      if (c == '$' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) routine.clear();
    std::string line = "-- T-SQL routine " + routine + ", lines " + pairs + "\r\n";
    if (end > 0 && text[end - 1] != '\n') line.insert(0, "\r\n");
    insertions.push_back({end, std::move(line)});
  }
  std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at < b.at; });
  std::string out;
  out.reserve(text.size() + 64 * insertions.size());
  size_t from = 0;
  for (const Insertion& i : insertions) {
    out.append(text.substr(from, i.at - from));
    out += i.line;
    from = i.at;
  }
  out.append(text.substr(from));
  return out;
}
