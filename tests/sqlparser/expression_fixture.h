// Runs the expression and condition translators on a short text, with
// variables declared the way the declaration translators declare them.
#pragma once

#include <string>

#include "parser_access.h"
#include "sqlparser/scan_fixture.h"

namespace testing_sqlparser {

struct ExprCase {
  const char* declarations;  // "DECLARE @a INT; DECLARE @s VARCHAR(5);" or ""
  const char* expression;
  const char* expected;
};

// Reads "DECLARE @name TYPE" lines as the declaration translator leaves them:
// the name is renamed ("@" becomes "v_"), takes the type's data class (a
// string, a date, a date and time, else a number) and is
// added to the declared variables.
inline void DeclareAll(SqlParser& p, const char* end) {
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    const char* at = t->source != nullptr ? t->source : Token::PositionAfter(t) - 1;
    if (at >= end) {
      p.PushBack(t);
      return;
    }
    if (t->source == nullptr || t->source[0] != '@') continue;
    Token* type = p.GetNextToken();
    std::string name = "v_" + std::string(t->source + 1, t->source_len - 1);
    Token::ChangeRaw(t, name);
    t->type = TOKEN_IDENT;
    bool text = Token::IsWord(type, "VARCHAR") || Token::IsWord(type, "NVARCHAR") ||
                Token::IsWord(type, "CHAR");
    bool date = Token::IsWord(type, "DATE");
    bool datetime = Token::IsWord(type, "DATETIME") || Token::IsWord(type, "SMALLDATETIME");
    t->data_class = text ? DATA_STRING : date || datetime ? DATA_DATETIME : DATA_NUMBER;
    if (date || datetime) t->subclass = date ? SUBCLASS_DATE : SUBCLASS_DATETIME;
    p.AddVariable(t);
  }
}

// Output after the declarations line.
inline std::string AfterFirstLine(const std::string& out) {
  size_t nl = out.find('\n');
  return nl == std::string::npos ? out : out.substr(nl + 1);
}

class ExprRun {
 public:
  ExprRun(const std::string& declarations, const std::string& expression, SqlDialect source = SQL_SQLSERVER,
          SqlDialect target = SQL_POSTGRESQL)
      : scan_(declarations + "\n" + expression, source, target) {
    SqlParser& p = scan_.parser();
    DeclareAll(p, SqlParserTestAccess::Scanner(p).text + declarations.size());
    first_ = p.GetNextToken();
    result_ = p.ParseExpression(first_, EXPR_NORMAL);
  }
  SqlParser& parser() { return scan_.parser(); }
  Token* first() const { return first_; }
  bool result() const { return result_; }
  std::string output() {
    scan_.ReadAll();
    return AfterFirstLine(scan_.Output());
  }

 private:
  Scan scan_;
  Token* first_ = nullptr;
  bool result_ = false;
};

inline std::string TranslateExpression(const ExprCase& c, SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL) {
  ExprRun run(c.declarations, c.expression, source, target);
  return run.output();
}

// Hands every token that is left to the expression translator, as the
// statement loop does for statements nothing else recognised.
inline std::string TranslateEveryToken(const std::string& text, SqlDialect source = SQL_SQLSERVER,
                                       SqlDialect target = SQL_POSTGRESQL) {
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) p.ParseExpression(t, EXPR_NORMAL);
  return scan.Output();
}

// Reads the statement keyword, then the condition after it.
class CondRun {
 public:
  CondRun(const std::string& declarations, const std::string& statement, ConditionKind kind, SqlDialect source = SQL_SQLSERVER,
          SqlDialect target = SQL_POSTGRESQL)
      : scan_(declarations + "\n" + statement, source, target) {
    SqlParser& p = scan_.parser();
    DeclareAll(p, SqlParserTestAccess::Scanner(p).text + declarations.size());
    Token* keyword = p.GetNextToken();
    result_ = p.ParseBooleanExpression(kind, keyword, &count_, nullptr, nullptr, &end_);
    Token* next = p.GetNextToken();
    if (next != nullptr) {
      next_ = TextOf(next);
      p.PushBack(next);
    }
  }
  SqlParser& parser() { return scan_.parser(); }
  bool result() const { return result_; }
  int count() const { return count_; }
  uint8_t end() const { return end_; }
  const std::string& next() const { return next_; }  // the token after the condition
  std::string output() {
    scan_.ReadAll();
    return AfterFirstLine(scan_.Output());
  }

 private:
  Scan scan_;
  bool result_ = false;
  int count_ = -1;
  uint8_t end_ = 0;
  std::string next_;
};

}  // namespace testing_sqlparser
