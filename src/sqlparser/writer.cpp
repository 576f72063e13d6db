// The output writer: turns the token list back into text.
#include <cstring>
#include <string>

#include "sqlparser/sqlparser.h"

namespace {

bool IsLineEnd(const Token* t) { return t->chr == '\r' || t->chr == '\n'; }

// A TAB, or a run of three or more spaces, that follows other text on a line
// starts a new line. Removed flags play no part.
bool BreaksBefore(const Token* t) {
  const Token* p = t->prev;
  if (p == nullptr) return false;
  if (t->chr == '\t') return p->chr != '\t' && p->chr != '\n';
  if (t->chr == ' ') {
    return p->chr != ' ' && p->chr != '\n' && t->next != nullptr && t->next->chr == ' ' &&
           t->next->next != nullptr && t->next->next->chr == ' ';
  }
  return false;
}

}  // namespace

// One walk both tidies and writes. A line whose every non-blank token was
// removed is dropped at its line end: its blanks and the line end are marked
// removed, and what was written for it since the last line-end token (only
// blanks and line breaks, since nothing on it was kept) is written again as
// the line breaks alone, exactly as a second walk over the new flags would.
void SqlParser::BuildOutput(char** out_text, uint32_t* out_len) {
  if (out_text == nullptr) return;
  std::string& out = _output;
  out.clear();
  size_t segment_start = 0;  // output position after the last line-end token
  int segment_breaks = 0;    // line breaks written since then
  int kept = 0, dropped = 0;
  for (_tokens.current = _tokens.head; _tokens.current != nullptr; _tokens.current = _tokens.following) {
    Token* t = _tokens.current;
    _tokens.following = t->next;
    if (BreaksBefore(t)) {
      out.append("\r\n", 2);
      ++segment_breaks;
    }
    if (IsLineEnd(t) && !t->IsRemoved()) {
      if (kept == 0 && dropped > 0) {
        Token::Remove(t, true);
        if (t->chr == '\r' && t->next != nullptr && t->next->chr == '\n') Token::Remove(t->next, true);
        for (Token* b = t->prev; b != nullptr && !IsLineEnd(b); b = b->prev) {
          if (Token::IsBlank(b) && !b->IsRemoved()) Token::Remove(b, true);
        }
        out.resize(segment_start);
        out.append(2 * static_cast<size_t>(segment_breaks), '\0');
        for (size_t i = segment_start; i < out.size(); i += 2) std::memcpy(&out[i], "\r\n", 2);
      } else {
        Token::Write(t, out);
      }
      kept = dropped = 0;
    } else {
      Token::Write(t, out);
      if (!Token::IsBlank(t)) {
        if (t->IsRemoved()) ++dropped;
        else ++kept;
      }
    }
    if (IsLineEnd(t)) {
      segment_start = out.size();
      segment_breaks = 0;
    }
  }

  if (out.empty()) {
    *out_text = nullptr;
    if (out_len != nullptr) *out_len = 0;
    return;
  }
  char* buffer = new char[out.size() + 1];
  std::memcpy(buffer, out.data(), out.size());
  buffer[out.size()] = '\0';
  *out_text = buffer;
  if (out_len != nullptr) *out_len = static_cast<uint32_t>(out.size());
  if (out.capacity() > (64u << 20)) std::string().swap(out);  // keep no huge buffer between routines
}
