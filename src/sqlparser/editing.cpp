// Token-list editing: new text after or before an anchor, copies of token
// runs, and comment wrapping. Inserted tokens never move other tokens.
#include <cstring>
#include <string>
#include <vector>

#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Copies every field but the links and the replacement; an owned source text
// is copied so that each token frees only its own text.
Token* CopyFields(const Token* from) {
  Token* t = Token::Clone(from);
  Token::ChangeRaw(t, {});
  return t;
}

}  // namespace

Token* SqlParser::FromModel(Token* model, std::string_view text) {
  Token* t = CopyFields(model);
  t->flags = TOKEN_INSERTED;
  Token::Change(t, text, nullptr);  // the copy's own source is the model's
  return t;
}

Token* SqlParser::RawFrom(Token* anchor, std::string_view text) {
  Token* t = CopyFields(anchor);
  t->flags = TOKEN_INSERTED;
  Token::ChangeRaw(t, text);
  return t;
}

Token* SqlParser::CopyOf(Token* t) {
  Token* c = Token::Clone(t);
  c->flags = static_cast<uint8_t>((c->flags & ~TOKEN_REMOVED) | TOKEN_INSERTED);
  return c;
}

void SqlParser::LinkDirectlyAfter(Token* anchor, Token* t) {
  if (anchor->next != nullptr && (anchor->next->flags & TOKEN_PASSED)) ++passed_token_edits;
  t->prev = anchor;
  t->next = anchor->next;
  if (anchor->next != nullptr) anchor->next->prev = t;
  anchor->next = t;
  if (_tokens.tail == anchor) _tokens.tail = t;
  ++_tokens.count;
}

void SqlParser::LinkAfter(Token* anchor, Token* t) {
  Token* p = anchor;
  while (p->next != nullptr && (p->next->flags & TOKEN_INSERTED)) p = p->next;
  LinkDirectlyAfter(p, t);
}

void SqlParser::LinkBefore(Token* anchor, Token* t) {
  if (anchor->flags & TOKEN_PASSED) ++passed_token_edits;
  t->next = anchor;
  t->prev = anchor->prev;
  if (anchor->prev != nullptr) anchor->prev->next = t;
  anchor->prev = t;
  if (_tokens.head == anchor) _tokens.head = t;
  ++_tokens.count;
}

bool SqlParser::MoveTokensAfter(Token* first, Token* last, Token* anchor) {
  if (first == nullptr || last == nullptr || anchor == nullptr) return false;
  // first..last is a run of the list without the anchor.
  Token* t = first;
  for (; t != nullptr && t != anchor && t != last; t = t->next) {}
  if (t != last) return false;
  // A backward search for output may have passed them.
  ++passed_token_edits;
  Token* before = first->prev;
  Token* after = last->next;
  if (before != nullptr) before->next = after;
  else _tokens.head = after;
  if (after != nullptr) after->prev = before;
  else _tokens.tail = before;
  first->prev = anchor;
  last->next = anchor->next;
  if (anchor->next != nullptr) anchor->next->prev = last;
  else _tokens.tail = last;
  anchor->next = first;
  return true;
}

Token* SqlParser::NewInsertedChar(char c) {
  Token* t = new Token;
  t->type = TOKEN_CHAR;
  t->chr = c;
  t->flags = TOKEN_INSERTED;
  if (c == '$') Token::NoteDollar(t);
  return t;
}

Token* SqlParser::NewInsertedLineEnd() {
  static constexpr char kCrLf[] = "\r\n";
  Token* t = NewInsertedChar('\n');
  t->source = kCrLf;
  t->source_len = 2;
  return t;
}

Token* SqlParser::StartLineAfter(Token* at, const std::vector<Token*>& indent) {
  Token* line = NewInsertedLineEnd();
  LinkDirectlyAfter(at, line);
  at = line;
  for (Token* b : indent) {
    Token* copy = CopyOf(b);
    LinkDirectlyAfter(at, copy);
    at = copy;
  }
  return at;
}

Token* SqlParser::Append(Token* anchor, std::string_view text, Token* model) {
  if (anchor == nullptr || text.data() == nullptr) return nullptr;
  Token* from = model != nullptr ? model : anchor;
  if (!text.empty() && text.front() == '\n') {
    // A new line: CR LF, then the indentation in front of the model.
    LinkAfter(anchor, NewInsertedLineEnd());
    ShortList<Token*, 16> indent;
    for (Token* b = from->prev; IsSpaceOrTab(b); b = b->prev) indent.push_back(b);
    for (size_t i = indent.size(); i-- > 0;) LinkAfter(anchor, CopyOf(indent[i]));
    text.remove_prefix(1);
  }
  Token* t = FromModel(from, text);
  LinkAfter(anchor, t);
  return t;
}

Token* SqlParser::AppendText(Token* anchor, const TextBuffer* text, Token* model) {
  if (text == nullptr) return nullptr;
  return Append(anchor, text->view(), model);
}

Token* SqlParser::AppendSpaced(Token* anchor, std::string_view text, Token* model) {
  if (anchor == nullptr) return nullptr;
  if (anchor->next != nullptr && !Token::IsBlank(anchor->next)) PrependRaw(anchor->next, " ");
  return Append(anchor, text, model);
}

Token* SqlParser::InsertAfter(Token* anchor, std::string_view text, Token* model) {
  if (anchor == nullptr || text.data() == nullptr) return nullptr;
  Token* t = FromModel(model != nullptr ? model : anchor, text);
  LinkDirectlyAfter(anchor, t);
  return t;
}

Token* SqlParser::InsertRawAfter(Token* anchor, std::string_view text) {
  if (anchor == nullptr) return nullptr;
  Token* t = RawFrom(anchor, text);
  LinkDirectlyAfter(anchor, t);
  return t;
}

Token* SqlParser::AppendRaw(Token* anchor, std::string_view text) {
  if (anchor == nullptr) return nullptr;
  Token* t = RawFrom(anchor, text);
  LinkAfter(anchor, t);
  return t;
}

Token* SqlParser::AppendRawText(Token* anchor, const TextBuffer* text) {
  if (text == nullptr) return nullptr;
  return AppendRaw(anchor, text->view());
}

Token* SqlParser::AppendInt(Token* anchor, int number) {
  if (anchor == nullptr) return nullptr;
  Token* t = new Token;
  t->flags = TOKEN_INSERTED;
  Token::ChangeToInt(t, number);
  LinkAfter(anchor, t);
  return t;
}

Token* SqlParser::AppendCopy(Token* anchor, Token* t) {
  if (anchor == nullptr || t == nullptr) return nullptr;
  Token* c = CopyOf(t);
  LinkAfter(anchor, c);
  return c;
}

Token* SqlParser::AppendCopies(Token* anchor, Token* first, Token* last, bool include_removed) {
  if (anchor == nullptr || first == nullptr) return nullptr;
  // The run is taken before anything is inserted, so copies are never copied.
  ShortList<Token*, 16> run;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (include_removed || !t->IsRemoved()) run.push_back(t);
    if (last == nullptr || t == last) break;
  }
  Token* first_copy = nullptr;
  for (size_t i = 0; i < run.size(); ++i) {
    Token* c = AppendCopy(anchor, run[i]);
    if (first_copy == nullptr) first_copy = c;
  }
  return first_copy;
}

Token* SqlParser::AppendSpaceAndCopies(Token* anchor, Token* first, Token* last, bool include_removed) {
  if (anchor == nullptr) return nullptr;
  AppendRaw(anchor, " ");
  return AppendCopies(anchor, first, last, include_removed);
}

void SqlParser::ChangeSpaced(Token* t, std::string_view text, Token* pattern) {
  if (t == nullptr) return;
  if (t->prev != nullptr && !Token::IsBlank(t->prev)) PrependRaw(t, " ");
  if (t->next != nullptr && !Token::IsBlank(t->next)) AppendRaw(t, " ");
  Token::Change(t, text, pattern);
}

Token* SqlParser::Prepend(Token* anchor, std::string_view text, Token* model) {
  if (anchor == nullptr || text.data() == nullptr) return nullptr;
  Token* t = FromModel(model != nullptr ? model : anchor, text);
  LinkBefore(anchor, t);
  if (!text.empty() && text.back() == '\n') {
    // The anchor keeps its indentation on the new line the text ends.
    Token* b = anchor->prev;
    while (b != nullptr && (b->flags & TOKEN_INSERTED)) b = b->prev;
    for (; IsSpaceOrTab(b); b = b->prev) LinkDirectlyAfter(t, CopyOf(b));
  }
  return t;
}

Token* SqlParser::PrependRaw(Token* anchor, std::string_view text) {
  if (anchor == nullptr) return nullptr;
  Token* t = RawFrom(anchor, text);
  LinkBefore(anchor, t);
  return t;
}

Token* SqlParser::PrependRawText(Token* anchor, const TextBuffer* text) {
  if (text == nullptr) return nullptr;
  return PrependRaw(anchor, text->view());
}

Token* SqlParser::PrependCopy(Token* anchor, Token* t) {
  if (anchor == nullptr || t == nullptr) return nullptr;
  Token* c = CopyOf(t);
  LinkBefore(anchor, c);
  return c;
}

Token* SqlParser::PrependCopies(Token* anchor, Token* first, Token* last, bool include_removed) {
  if (anchor == nullptr || first == nullptr) return nullptr;
  ShortList<Token*, 16> run;
  for (Token* t = first; t != nullptr && t != anchor; t = t->next) {  // never past its own anchor
    if (include_removed || !t->IsRemoved()) run.push_back(t);
    if (last == nullptr || t == last) break;
  }
  Token* last_copy = nullptr;
  for (size_t i = 0; i < run.size(); ++i) last_copy = PrependCopy(anchor, run[i]);
  return last_copy;
}

// Whether "/*" or "*/" stands in `text`, or begins with its first character
// after `prev`.
static bool HasCommentMark(char prev, std::string_view text) {
  auto mark = [](char a, char b) { return (a == '*' && b == '/') || (a == '/' && b == '*'); };
  if (mark(prev, text[0])) return true;
  for (size_t i = 1; i < text.size(); ++i)
    if (mark(text[i - 1], text[i])) return true;
  return false;
}

// Comment marks inside the wrapped run are broken up ("* /", "/ *"), also
// where two tokens meet, so the comment can neither end early nor run on.
void SqlParser::BreakCommentMarks(Token* first, Token* last) {
  char prev = 0;
  for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if (!t->IsRemoved()) {
      // OutputText without a copy; a run of one character holds no mark, so
      // its character stands for it.
      std::string_view written = t->replacement != nullptr ? std::string_view(t->replacement, t->replacement_len())
                                 : t->chr != 0               ? std::string_view(&t->chr, 1)
                                 : t->source != nullptr      ? std::string_view(t->source, t->source_len)
                                                             : std::string_view();
      if (!written.empty() && !HasCommentMark(prev, written)) {
        prev = written.back();
      } else if (!written.empty()) {
        std::string text = OutputText(t);
        std::string fixed;
        fixed.reserve(text.size() + 4);
        if ((prev == '*' && text[0] == '/') || (prev == '/' && text[0] == '*')) fixed.push_back(' ');
        for (size_t i = 0; i < text.size(); ++i) {
          fixed.push_back(text[i]);
          if (i + 1 < text.size() && ((text[i] == '*' && text[i + 1] == '/') || (text[i] == '/' && text[i + 1] == '*')))
            fixed.push_back(' ');
        }
        if (fixed != text) Token::ChangeRaw(t, fixed);
        prev = fixed.back();
      }
    }
    if (last == nullptr || t == last) break;
    // A single space not yet a token is written between t and the next.
    if (t->blank_after && !t->blank_removed) prev = ' ';
  }
}

Token* SqlParser::CommentOut(Token* first, Token* last) {
  if (first == nullptr) return nullptr;
  BreakCommentMarks(first, last);
  PrependRaw(first, "/* ");
  Token* close = AppendRaw(last != nullptr ? last : first, " */");
  return close->next;
}

Token* SqlParser::CommentOutWithNote(std::string_view note, Token* first, Token* last) {
  if (first == nullptr) return nullptr;
  BreakCommentMarks(first, last);
  PrependRaw(first, "/* ");
  PrependRaw(first, note);
  Token* close = AppendRaw(last != nullptr ? last : first, " */");
  return close->next;
}

Token* SqlParser::CommentOutNotConverted(Token* first, Token* last, std::string_view what) {
  if (first == nullptr) return nullptr;
  BreakCommentMarks(first, last);
  PrependRaw(first, "/* ");
  // Right after `last`, before what was appended to it (a ";", END IF).
  Token* close = InsertRawAfter(last != nullptr ? last : first, " */");
  if (routine_.object_type == ROUTINE_NONE) return nullptr;  // a script has no RAISE
  return InsertRawAfter(close, NotConvertedRaise(what));
}

std::string SqlParser::NotConvertedRaise(std::string_view what) {
  ++routine_.not_converted_raises;
  std::string raise = " RAISE EXCEPTION 'not converted: ";
  for (char c : what) {
    if (c == '\'' || c == '%') raise += c;  // quoted, and no format mark
    raise += c;
  }
  raise += "'";
  return raise;
}

void SqlParser::CommentOutTight(Token* first, Token* last) {
  if (first == nullptr) return;
  BreakCommentMarks(first, last);
  PrependRaw(first, "/*");
  AppendRaw(last != nullptr ? last : first, "*/");
}

Token* SqlParser::FirstNotNull(Token* a, Token* b, Token* c, Token* d) {
  return a != nullptr ? a : b != nullptr ? b : c != nullptr ? c : d;
}

Token* SqlParser::LastOutputToken(Token* t) {
  ScanState& s = scan_;
  if (s.output_edits != passed_token_edits) {
    s.output_jumps.clear();
    s.output_edits = passed_token_edits;
  }
  Token* const start = t;
  while (t != nullptr && sqltext::WrittenText(t).empty()) {
    if (Token* to = nullptr; (t->flags & TOKEN_PASSED) && s.output_jumps.Find(t, &to)) {
      t = to;
      continue;
    }
    t->flags |= TOKEN_PASSED;
    // A single space not yet a token writes no more than blanks: it is
    // passed over, and counts as passed with the token before it
    // (Token::MakeBlankAfter). Where the search ends at that token, the
    // space is made a token and marked itself.
    Token* p = Token::PrevPastBlank(t);
    if (p != nullptr && p->blank_after && !sqltext::WrittenText(p).empty())
      Token::MakeBlankAfter(p)->flags |= TOKEN_PASSED;
    t = p;
  }
  if (t != start) s.output_jumps.Set(start, t);
  return t;
}
