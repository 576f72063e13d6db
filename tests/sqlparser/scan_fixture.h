// Helpers that run the tokenizer over a text without the conversion entry,
// so that tests can look at the token list before it is written and freed.
#pragma once

#include <string>
#include <vector>

#include "sqlparser/sqlparser.h"

namespace testing_sqlparser {

// The text a token stands for in the output, ignoring the removed flag.
inline std::string TextOf(const Token* t) {
  if (t->replacement != nullptr) return std::string(t->replacement, t->replacement_len);
  if (t->chr != 0) return std::string(1, t->chr);
  if (t->source != nullptr) return std::string(t->source, t->source_len);
  return std::string();
}

class Scan {
 public:
  explicit Scan(std::string text, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL)
      : text_(std::move(text)) {
    parser_._source = static_cast<int16_t>(source);
    parser_._target = static_cast<int16_t>(target);
    parser_._text = text_.data();
    parser_._cursor = text_.data();
    parser_._text_len = static_cast<int32_t>(text_.size());
    parser_._remaining = parser_._text_len;
    parser_._line = 1;
  }
  ~Scan() { parser_._tokens.DeleteAll(); }

  SqlParser& parser() { return parser_; }

  // Reads every significant token, so the whole text ends up in the list.
  Scan& ReadAll() {
    while (parser_.GetNextToken() != nullptr) {
    }
    return *this;
  }

  // Runs the statement loop of the conversion entry over the whole text.
  Scan& RunStatements() {
    for (Token* t = parser_.GetNextToken(); t != nullptr; t = parser_.GetNextToken()) {
      int result_sets = 0;
      parser_.Parse(t, 0, &result_sets);
    }
    return *this;
  }

  // Empty when the tokens that came from the text (all but inserted ones)
  // still cover every character of it, in order; else where they do not.
  std::string CheckTokensCoverText() {
    const char* expected = text_.data();
    for (Token* t = parser_._tokens.head; t != nullptr; t = t->next) {
      if (t->flags & TOKEN_INSERTED) continue;
      const char* start = t->source != nullptr ? t->source : t->position_after - 1;
      size_t length = t->source != nullptr ? t->source_len : 1;
      if (start != expected) return "gap or overlap at offset " + std::to_string(expected - text_.data());
      expected += length;
    }
    if (expected != text_.data() + text_.size())
      return "text not covered after offset " + std::to_string(expected - text_.data());
    return "";
  }

  std::vector<Token*> Tokens() {
    std::vector<Token*> all;
    for (Token* t = parser_._tokens.head; t != nullptr; t = t->next) all.push_back(t);
    return all;
  }

  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (Token* t : Tokens()) texts.push_back(TextOf(t));
    return texts;
  }

  // The first token whose text is `text`.
  Token* Find(const std::string& text) {
    for (Token* t : Tokens())
      if (TextOf(t) == text) return t;
    return nullptr;
  }

  std::string Output() {
    char* out = nullptr;
    uint32_t len = 0;
    parser_.BuildOutput(&out, &len);
    std::string result = out != nullptr ? std::string(out, len) : std::string();
    delete[] out;
    return result;
  }

 private:
  std::string text_;
  SqlParser parser_;
};

}  // namespace testing_sqlparser
