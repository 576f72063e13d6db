// CASE as a statement (its branches are statement blocks) and as an
// expression (its branches are expressions).
#include <cstring>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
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
  std::vector<Token*> results;  // the results that are one token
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
      if (ParseExpression(value, EXPR_NORMAL) && GetLastToken() == value) results.push_back(value);
      if (value != nullptr && (value->type == TOKEN_STRING ? !Token::IsNumericString(value)
                                                           : value->data_class == DATA_STRING))
        string_branch = true;
    }
  }
  if (GetNextWordToken("END") != nullptr) GetNextWordToken("CASE");
  if (!statement && DateBesideBlankOrNumber(results)) return true;
  // The "+" translator reads the class: a branch that gives a string (a
  // literal, a text variable, column or function) makes "+" a concatenation.
  if (string_branch) first->data_class = DATA_STRING;
  return true;
}

// CASE ... THEN date_column ELSE '' END: T-SQL reads '' as the date of day 0,
// 1900-01-01, where PostgreSQL refuses '' as a timestamp; beside a DATETIME
// a number counts days from it (ELSE 0 is 1900-01-01 too).
bool SqlParser::DateBesideBlankOrNumber(const std::vector<Token*>& results) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  bool date = false;
  for (Token* r : results) {
    if (r->type == TOKEN_STRING || r->source == nullptr || Token::IsNumber(r)) continue;
    if (r->data_class == DATA_DATETIME) {
      date = true;
    } else if (r->source_len > 0 && r->source[0] != '@') {
      ScriptTypes::Kind kind = ScriptKind(r);
      if (kind == ScriptTypes::KIND_UNKNOWN) kind = number_kinds::ColumnKindAheadOf(*this, r, GetLastToken());
      date = date || kind == ScriptTypes::KIND_DATETIME || kind == ScriptTypes::KIND_DATE;
    }
  }
  if (!date) return false;
  bool changed = false;
  for (Token* r : results) {
    const std::string_view text = r->type == TOKEN_STRING ? std::string_view(r->source, r->source_len) : "";
    if (text == "''" || text == "N''") {
      Token::ChangeRaw(r, "'1900-01-01'");
      changed = true;
    } else if (r->type != TOKEN_STRING && r->replacement == nullptr && Token::IsNumber(r)) {
      function_args::DayNumberAsTimestamp({r, r}, nullptr);
      changed = true;
    }
  }
  return changed;
}
