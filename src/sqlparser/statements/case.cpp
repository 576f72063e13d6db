// CASE as a statement (its branches are statement blocks) and as an
// expression (its branches are expressions).
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseCaseStatement(Token* first, bool statement) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCaseStatement(%.*s)", Len(first), Txt(first));
  Token* t = GetNextToken();
  if (t == nullptr) return false;
  bool searched = Is(t, "WHEN");
  Token* operand = nullptr;  // the operand of a simple CASE when it is one token
  if (searched) PushBack(t);
  else if (ParseExpression(t, EXPR_NORMAL) && GetLastToken() == t) operand = t;

  bool string_branch = false;
  for (;;) {
    Token* word = GetNextToken();
    if (Is(word, "WHEN")) {
      if (searched) ParseBooleanExpression(COND_CASE_WHEN, first, nullptr, nullptr, nullptr, nullptr);
      else if (Token* value = GetNextToken(); ParseExpression(value, EXPR_NORMAL) && GetLastToken() == value)
        ConvertBitValue(operand, value);  // CASE @bit WHEN 1
      GetNextWordToken("THEN");
    } else if (!Is(word, "ELSE")) {
      PushBack(word);
      break;
    }
    if (statement) {
      ParseBlock(BLOCK_CASE_BRANCH, true, ROUTINE_NONE, &frame_.result_set_count);
    } else {
      Token* value = GetNextToken();
      ParseExpression(value, EXPR_NORMAL);
      if (value != nullptr && (value->type == TOKEN_STRING ? !Token::IsNumericString(value)
                                                           : value->data_class == DATA_STRING))
        string_branch = true;
    }
  }
  if (GetNextWordToken("END") != nullptr) GetNextWordToken("CASE");
  // The "+" translator reads the class: a branch that gives a string (a
  // literal, a text variable, column or function) makes "+" a concatenation.
  if (string_branch) first->data_class = DATA_STRING;
  return true;
}
