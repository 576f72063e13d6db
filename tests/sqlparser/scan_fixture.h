// Helpers that run the tokenizer over a text without the conversion entry,
// so that tests can look at the token list before it is written and freed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "parser_access.h"
#include "sqlparser/sqlparser.h"

namespace testing_sqlparser {

// The text without the CR of the writer's CR LF line ends.
inline std::string WithoutCr(const std::string& text) {
  std::string lf;
  for (char c : text)
    if (c != '\r') lf.push_back(c);
  return lf;
}

// The text a token stands for in the output, ignoring the removed flag.
inline std::string TextOf(const Token* t) {
  if (t->replacement != nullptr) return std::string(t->replacement, t->replacement_len());
  if (t->chr != 0 && !Token::IsCrLf(t)) return std::string(Token::RunLength(t), t->chr);
  if (t->source != nullptr) return std::string(t->source, t->source_len);
  return std::string();
}

class Scan {
 public:
  explicit Scan(std::string text, SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL)
      : text_(std::move(text)) {
    parser_.SetDialects(source, target);
    SqlParserTestAccess::Scanner(parser_).BeginText(text_.data(), static_cast<int32_t>(text_.size()));
  }
  ~Scan() { SqlParserTestAccess::Tokens(parser_).DeleteAll(); }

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
      parser_.Parse(t, ROUTINE_NONE, &result_sets);
    }
    return *this;
  }

  // Runs the statement loop as the block walker does inside a routine of the
  // given kind.
  Scan& RunBody(RoutineKind routine = ROUTINE_PROCEDURE) {
    SqlParserTestAccess::Routine(parser_).object_type = routine;
    for (Token* t = parser_.GetNextToken(); t != nullptr; t = parser_.GetNextToken()) {
      int result_sets = 0;
      parser_.Parse(t, routine, &result_sets);
    }
    return *this;
  }

  // Empty when the tokens that came from the text (all but inserted ones)
  // still cover every character of it, in order; else where they do not.
  std::string CheckTokensCoverText() {
    const char* expected = text_.data();
    for (Token* t = SqlParserTestAccess::Tokens(parser_).head; t != nullptr; t = t->next) {
      if (t->flags & TOKEN_INSERTED) continue;
      size_t length = t->source != nullptr ? t->source_len : Token::RunLength(t);
      const char* start = t->source != nullptr ? t->source : Token::PositionAfter(t) - length;
      // A name that dropped the blanks and comments around its dots covers
      // the text it was read from.
      if (const char* kept = Token::KeptStart(t)) {
        start = kept;
        length = static_cast<size_t>(Token::EndRead(t) - kept);
      }
      if (start != expected) return "gap or overlap at offset " + std::to_string(expected - text_.data());
      expected += length;
    }
    if (expected != text_.data() + text_.size())
      return "text not covered after offset " + std::to_string(expected - text_.data());
    return "";
  }

  std::vector<Token*> Tokens() {
    std::vector<Token*> all;
    for (Token* t = SqlParserTestAccess::Tokens(parser_).head; t != nullptr; t = t->next) all.push_back(t);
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

  // The output with LF line ends.
  std::string OutputLf() { return WithoutCr(Output()); }

 private:
  std::string text_;
  SqlParser parser_;
};

// An input text and the output expected for it.
struct Case {
  const char* input;
  const char* expected;
};

// Expects run(input) to give each case's expected output.
template <class C, size_t N, class Run>
void ExpectEach(const C (&cases)[N], Run run) {
  for (const C& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(run(c.input), c.expected);
  }
}

// How RunBody runs a text through the statement loop.
struct BodyRun {
  RoutineKind routine = ROUTINE_PROCEDURE;
  SqlDialect source = SQL_SQLSERVER;
  SqlDialect target = SQL_POSTGRESQL;
  bool lf = true;  // drop the CR of CR LF line ends
};

inline std::string RunBody(const std::string& text, const BodyRun& run = {}) {
  Scan scan(text, run.source, run.target);
  scan.RunBody(run.routine);
  return run.lf ? scan.OutputLf() : scan.Output();
}

template <class C, size_t N>
void ExpectBodies(const C (&cases)[N], const BodyRun& run = {}) {
  ExpectEach(cases, [&run](const std::string& input) { return RunBody(input, run); });
}

}  // namespace testing_sqlparser
