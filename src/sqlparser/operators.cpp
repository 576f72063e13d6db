// Operator readers: each recognises one operator after an operand, reads the
// right-hand side as a whole expression and rewrites the operator per target.
#include <cstring>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

void Drop(Token* t) {
  if (t != nullptr) t->flags |= TOKEN_REMOVED;
}

bool IsNonNumericLiteral(const Token* t) { return t->type == TOKEN_STRING && !Token::IsNumericString(t); }

bool IsStringOperand(const Token* t) { return IsNonNumericLiteral(t) || t->data_class == DATA_STRING; }

}  // namespace

bool SqlParser::ParseOperators(Token* left, ExprMode mode) {
  if (left == nullptr) return false;
  bool pipes = ParseConcatOperator(left, mode);
  if (ParseConcatKeyword(left, mode) || pipes) return true;
  return ParsePlusOperator(left, mode) || ParseOperatorsAfterPlus(left, mode);
}

bool SqlParser::ParseOperatorsAfterPlus(Token* left, ExprMode mode) {
  return ParseMinusOperator(left, mode) || ParseMultiplyDivide(left) || ParseCursorAttribute(left) ||
         ParseBracketSubstring(left) || ParseCastOperator(left) || ParseModKeyword(left) ||
         ParseIntervalUnits(left);
}

// Reads the right-hand side from the next token; a token that starts no
// expression is given back. Null when no token follows.
Token* SqlParser::ParseRightOperand(ExprMode mode) {
  Token* r = GetNextToken();
  if (r != nullptr && !ParseExpression(r, mode)) {
    PushBack(r);
    return nullptr;
  }
  return r;
}

// Wraps first..last as open ... close, for operands that may be NULL.
void SqlParser::WrapNullable(Token* first, Token* last, const char* open) {
  if (first == nullptr || last == nullptr || !first->may_be_null) return;
  PrependRaw(first, open);
  AppendRaw(last, ", '')");
  first->may_be_null = 0;
}

bool SqlParser::ParseConcatOperator(Token* left, ExprMode mode) {
  Token* left_end = GetLastToken();
  Token* p1 = GetNextCharToken('|');
  if (p1 == nullptr) return false;
  Token* p2 = GetNextCharToken('|');
  if (p2 == nullptr) {
    PushBack(p1);  // a single "|" is the caller's
    return false;
  }
  Token* r = ParseRightOperand(EXPR_CONCAT_RIGHT);
  Token* right_end = r != nullptr ? GetLastToken() : nullptr;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(p1, "+", nullptr);
    Drop(p2);
    WrapNullable(left, left_end, "ISNULL(");
    WrapNullable(r, right_end, "ISNULL(");
  } else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
    if (mode != EXPR_CONCAT_RIGHT) PrependRaw(left, "CONCAT(");
    Token::Change(p1, ",", nullptr);
    Drop(p2);
    WrapNullable(left, left_end, "IFNULL(");
    WrapNullable(r, right_end, "IFNULL(");
    if (mode != EXPR_CONCAT_RIGHT) AppendRaw(GetTokenOrLast(right_end), ")");
  }
  return true;
}

bool SqlParser::ParseConcatKeyword(Token*, ExprMode) {
  Token* kw = GetNextWordToken("CONCAT");
  if (kw == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) {
    PushBack(kw);
    return false;
  }
  if (!ParseExpression(r, EXPR_CONCAT_RIGHT)) PushBack(r);
  if (IsTarget(SQL_SQLSERVER)) Token::Change(kw, "+", nullptr);
  else if (IsTarget(SQL_ORACLE)) Token::Change(kw, "||", nullptr);
  return true;
}

// A chain a + b + c ... is read term by term in a loop, not one recursion a
// term, so that a flat chain of any length fits the stack. Each term's own
// "||" or CONCAT, and the other operators after the last term, are read as
// the right operand's expression would read them; then the "+" operators are
// rewritten from the last back to the first, as the recursion did.
bool SqlParser::ParsePlusOperator(Token* left, ExprMode mode) {
  struct Step {
    Token* left;
    Token* left_end;
    Token* op;
    Token* right;     // first token of the right operand; null: the operator stands alone
    Token* negation;  // NOT before the right operand
    ExprMode mode;
  };
  std::vector<Step> steps;
  Token* current = left;
  ExprMode current_mode = mode;
  for (;;) {
    Token* left_end = GetLastToken();
    Token* op = GetNextCharSplit('+');
    if (op == nullptr) {
      if (steps.empty()) return false;
      ParseOperatorsAfterPlus(current, current_mode);
      break;
    }
    tk_logger::log(1, "SqlParser::ParsePlusOperator");
    Token* r = GetNextToken();
    Token* operand = nullptr;
    Token* negation = nullptr;
    OperandRead read = r != nullptr ? ParseOperand(r, &operand, &negation) : OPERAND_NONE;
    if (read == OPERAND_NONE) {
      PushBack(r);  // what follows the operator is the caller's
      break;
    }
    steps.push_back({current, left_end, op, r, negation, current_mode});
    if (read == OPERAND_ALONE) break;
    bool pipes = ParseConcatOperator(operand, EXPR_PLUS_RIGHT);
    if (ParseConcatKeyword(operand, EXPR_PLUS_RIGHT) || pipes) break;
    current = operand;
    current_mode = EXPR_PLUS_RIGHT;
  }
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    FinishNegation(step->negation);
    RewritePlus(step->left, step->left_end, step->op, step->right, GetLastToken(), step->mode);
  }
  return true;
}

void SqlParser::RewritePlus(Token* left, Token* left_end, Token* op, Token* r, Token* right_end, ExprMode mode) {
  if (!IsSqlServerSource()) {
    bool date = (IsSource(SQL_DB2) && r->data_class == DATA_INTERVAL) ||
                (IsSource(SQL_DIALECT_16) && left->data_class == DATA_DATETIME);
    if (date && IsTarget(SQL_SQLSERVER)) {
      ConvertToDateadd(op, left, left_end, r, right_end);
      ParseDateArithmeticChain(left);
    }
    return;
  }

  bool concat = IsNonNumericLiteral(left) || IsNonNumericLiteral(r) || (IsStringOperand(left) && IsStringOperand(r));
  if (!concat) return;
  if (IsTarget(SQL_ORACLE, SQL_POSTGRESQL)) {
    Token::Change(op, "||", nullptr);
  } else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
    if (mode != EXPR_PLUS_RIGHT) PrependRaw(left, "CONCAT(");
    if (IsSource(SQL_SQLSERVER_SIBLING)) {
      if (left->type != TOKEN_STRING) WrapNullable(left, left_end, "IFNULL(");
      if (r->type != TOKEN_STRING) WrapNullable(r, right_end, "IFNULL(");
    }
    if (mode != EXPR_PLUS_RIGHT) AppendRaw(right_end, ")");
    Token::Change(op, ",", nullptr);
  }
}

bool SqlParser::ParseMinusOperator(Token* left, ExprMode) {
  Token* left_end = GetLastToken();
  Token* op = GetNextCharSplit('-');
  if (op == nullptr) return false;
  Token* r = ParseRightOperand(EXPR_NORMAL);
  if (r == nullptr) return true;
  Token* right_end = GetLastToken();
  if (IsSource(SQL_ORACLE) && IsTarget(SQL_SQLSERVER) && left->data_class == DATA_DATETIME &&
      r->data_class == DATA_DATETIME) {
    PrependRaw(left, "CONVERT(FLOAT, ");
    AppendRaw(left_end, ")");
    PrependRaw(r, "CONVERT(FLOAT, ");
    AppendRaw(right_end, ")");
  } else if (IsSource(SQL_DB2) && r->data_class == DATA_INTERVAL && IsTarget(SQL_SQLSERVER)) {
    ConvertToDateadd(op, left, left_end, r, right_end);
    ParseDateArithmeticChain(left);
  }
  return true;
}

// After a date rewrite the chain goes on with a further "+" or "-".
bool SqlParser::ParseDateArithmeticChain(Token* left) {
  return ParsePlusOperator(left, EXPR_PLUS_RIGHT) || ParseMinusOperator(left, EXPR_NORMAL);
}

bool SqlParser::ParseMultiplyDivide(Token*) {
  Token* op = GetNextCharToken('*');
  if (op == nullptr) op = GetNextCharToken('/');
  if (op == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) {
    PushBack(op);
    return false;
  }
  if (!ParseExpression(r, EXPR_NORMAL)) PushBack(r);
  return true;
}

bool SqlParser::ParseCursorAttribute(Token* left) {
  Token* pct = GetNextCharToken('%');
  if (pct == nullptr) return false;
  Token* word = GetNextToken();
  if (word == nullptr) {
    PushBack(pct);
    return false;
  }
  tk_logger::log(1, "SqlParser::ParseCursorAttribute(%.*s)", static_cast<int>(word->source ? word->source_len : 1),
                 word->source ? word->source : &word->chr);
  bool notfound = Is(word, "NOTFOUND");
  if (notfound || Is(word, "FOUND")) {
    if (_language == LANGUAGE_JAVA) {
      if (notfound) PrependRaw(left, "!");
      AppendRaw(left, "_found");
      Drop(pct);
      Drop(word);
    } else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
      Token::Change(word, notfound ? "NOT_FOUND = 1" : "NOT_FOUND = 0", nullptr);
      Drop(left);
      Drop(pct);
    } else if (notfound && IsTarget(SQL_SQLSERVER)) {
      Token::Change(word, "@@FETCH_STATUS <> 0", nullptr);
      Drop(left);
      Drop(pct);
    }
    return true;
  }
  // In SQL Server "%" between operands is the modulo operator.
  if (IsSqlServerSource() && !ParseExpression(word, EXPR_NORMAL)) PushBack(word);
  return true;
}

// x[i] and x[i,j] of Informix input.
bool SqlParser::ParseBracketSubstring(Token* left) {
  if (!IsSource(SQL_INFORMIX)) return false;
  Token* open = GetNextCharToken('[');
  if (open == nullptr) return false;
  Token* start = GetNextToken();
  Token* comma = start != nullptr ? GetNextCharToken(',') : nullptr;
  Token* end = comma != nullptr ? GetNextToken() : nullptr;
  Token* close = start != nullptr && (comma == nullptr || end != nullptr) ? GetNextCharToken(']') : nullptr;
  if (close == nullptr) {
    PushBack(open);
    return false;
  }
  if (!IsTarget(SQL_ORACLE, SQL_SQLSERVER)) return true;
  if (IsTarget(SQL_ORACLE)) PrependRaw(left, "SUBSTR(");
  else PrependRaw(left, "SUBSTRING(");
  Token::Change(open, ",", nullptr);
  if (end != nullptr) Token::ChangeToInt(end, Token::GetInt(end) + 1 - Token::GetInt(start));
  else AppendRaw(start, ", 1");
  Token::Change(close, ")", nullptr);
  return true;
}

bool SqlParser::ParseCastOperator(Token* left) {
  Token* c1 = GetNextCharToken(':');
  if (c1 == nullptr) return false;
  Token* c2 = GetNextCharToken(':');
  Token* type = c2 != nullptr ? GetNextToken() : nullptr;
  if (type == nullptr) {
    PushBack(c1);  // a single ":" is the caller's
    return false;
  }
  ParseDataType(type, TYPE_COLON_CAST);
  if (IsTarget(SQL_ORACLE, SQL_SQLSERVER)) {
    PrependRaw(left, "CAST(");
    Token::Change(c1, " AS ", nullptr);
    Drop(c2);
    AppendRaw(GetLastToken(), ")");
  }
  return true;
}

bool SqlParser::ParseModKeyword(Token* left) {
  // SQL Server has no MOD operator; there the word is a name (an alias).
  if (IsSqlServerSource()) return false;
  Token* left_end = GetLastToken();
  Token* kw = GetNextWordToken("MOD");
  if (kw == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) {
    PushBack(kw);
    return false;
  }
  if (!ParseExpression(r, EXPR_NORMAL)) PushBack(r);
  if (IsTarget(SQL_ORACLE)) {
    Prepend(left, "MOD(", kw);
    AppendRaw(left_end, ",");
    AppendRaw(GetLastToken(), ")");
    Drop(kw);
  }
  return true;
}

bool SqlParser::ParseIntervalUnits(Token* left) {
  if (!IsSource(SQL_DB2, SQL_INFORMIX)) return false;
  Token* left_end = GetLastToken();
  Token* units = GetNextWordToken("UNITS");
  if (units == nullptr && IsSource(SQL_INFORMIX)) return false;
  Token* unit = GetNextToken();
  uint8_t subclass = SUBCLASS_NONE;
  if (Is(unit, "MONTH") || Is(unit, "MONTHS")) subclass = SUBCLASS_MONTHS;
  else if (Is(unit, "DAY") || Is(unit, "DAYS")) subclass = SUBCLASS_DAYS;
  else if (Is(unit, "MINUTE") || Is(unit, "MINUTES")) subclass = SUBCLASS_MINUTES;
  else if (Is(unit, "SECOND")) subclass = SUBCLASS_SECONDS;
  if (subclass == SUBCLASS_NONE) {
    PushBack(units != nullptr ? units : unit);
    return false;
  }
  bool number = Token::IsNumber(left);
  if (IsTarget(SQL_ORACLE)) {
    if (number) {
      PrependRaw(left, "INTERVAL '");
      AppendRaw(left_end, "'");
    } else {
      PrependRaw(left, "NUMTODSINTERVAL(");
      AppendRaw(left_end, ",");
      PrependRaw(unit, "'");
      AppendRaw(unit, "')");
    }
    if (Is(unit, "DAYS")) Token::Change(unit, "DAY", nullptr);
    else if (Is(unit, "MINUTES")) Token::Change(unit, "MINUTE", nullptr);
    Drop(units);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Drop(unit);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    if (number) {
      PrependRaw(left, "INTERVAL '");
      AppendRaw(left_end, "'");
      Drop(units);
    } else if (units != nullptr) {
      Token::Change(units, "* INTERVAL '1'", nullptr);
    }
  }
  left->data_class = DATA_INTERVAL;
  left->subclass = subclass;
  return true;
}
