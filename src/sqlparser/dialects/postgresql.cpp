// PostgreSQL as the source: the end of a dollar-quoted function body and the
// % placeholders of RAISE NOTICE.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::IsDollarQuoteWord(const Token* t) {
  std::string text = SourceText(t);
  return text.size() >= 2 && text.front() == '$' && text.back() == '$';
}

// $$ or $tag$ after a function body, then LANGUAGE plpgsql [VOLATILE] [COST n] [;].
// The tokenizer gives a dollar quote as one word, or as "$" tokens.
bool SqlParser::ParsePlpgsqlBodyEnd() {
  Token* dollar = GetNextToken();
  if (dollar == nullptr) return false;
  Token* tag = nullptr;
  Token* quote_end = dollar;
  if (!IsDollarQuoteWord(dollar)) {
    quote_end = IsCharToken(dollar, '$') ? GetNextCharToken('$') : nullptr;
    if (quote_end == nullptr && IsCharToken(dollar, '$')) {
      tag = GetNextToken();
      quote_end = tag != nullptr ? GetNextCharToken('$') : nullptr;
    }
    if (quote_end == nullptr) {
      PushBack(dollar);
      return false;
    }
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParsePlpgsqlBodyEnd");
  Token* language = GetNextWordToken("LANGUAGE");
  Token* plpgsql = language != nullptr ? GetNextWordToken("PLPGSQL") : nullptr;
  if (language != nullptr && plpgsql == nullptr) PushBack(language);
  Token* semi = nullptr;
  if (plpgsql != nullptr) {
    for (;;) {
      Token* t = GetNextToken();
      Token* last = nullptr;
      if (Is(t, "VOLATILE")) {
        last = t;
      } else if (Is(t, "COST")) {
        last = FirstNotNull(GetNextToken(), t);
      } else {
        PushBack(t);
        break;
      }
      if (!IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(t, last);
    }
    semi = GetNextCharToken(';');
  }
  if (IsTarget(SQL_ORACLE)) {
    Token::ChangeRaw(dollar, "/");
    if (quote_end != dollar) Token::RemoveRange(dollar->next, FirstNotNull(plpgsql, quote_end));
    else if (plpgsql != nullptr) Token::RemoveRange(dollar->next, plpgsql);
    if (semi != nullptr) Token::Remove(semi, false);
  }
  return true;
}

namespace {

// Where the format's texts go: each before its argument, the tail after the
// last one.
struct RaiseTexts {
  std::vector<std::string> before;  // one per argument, "" for none
  std::string tail;                 // "" for none
};

// Splits the text between the quotes at its "%" signs. A "%" with no
// argument left stays in the text.
RaiseTexts SplitRaiseFormat(const std::string& text, size_t arguments, bool* placeholder) {
  RaiseTexts texts;
  texts.before.assign(arguments, std::string());
  std::string opening = "'";
  std::string chunk = opening;
  size_t next = 0;
  for (char c : text) {
    if (c != '%' || next >= arguments) {
      chunk += c;
      continue;
    }
    *placeholder = true;
    if (chunk.size() > opening.size()) texts.before[next] = chunk + "' || ";
    opening = " || '";
    chunk = opening;
    ++next;
  }
  if (chunk.size() > opening.size()) texts.tail = chunk + "'";
  return texts;
}

}  // namespace

// RAISE NOTICE's format and values as one text: 'Count: % rows', n gives
// 'Count: ' || n || ' rows'.
void SqlParser::ConvertRaiseFormat(Token* format, const TokenRefList& arguments) {
  if (format == nullptr || format->source == nullptr || format->source_len <= 2) return;
  std::vector<Token*> firsts;
  for (TokenRef* r = arguments.head; r != nullptr; r = r->next) firsts.push_back(r->token);
  if (firsts.empty() || IsTarget(SQL_POSTGRESQL)) return;
  std::string text(format->source + 1, format->source_len - 2);
  bool placeholder = false;
  RaiseTexts texts = SplitRaiseFormat(text, firsts.size(), &placeholder);
  if (!placeholder) return;
  for (size_t i = 0; i < firsts.size(); ++i) {
    if (!texts.before[i].empty()) PrependRaw(firsts[i], texts.before[i]);
  }
  // After the whole last argument, which the caller has just read.
  if (!texts.tail.empty()) AppendRaw(WithInsertedAfter(GetLastToken()), texts.tail);
  Token::Remove(format, true);
}
