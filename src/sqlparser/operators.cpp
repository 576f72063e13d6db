// Operator readers: each recognises one operator after an operand, starts
// its right-hand side and rewrites the operator per target once that is read.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/xpath_text.h"
#include "sqlparser/functions/value_text.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/string_fit.h"
#include "sqlparser/time_zones.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

void Drop(Token* t) {
  if (t != nullptr) t->flags |= TOKEN_REMOVED;
}

bool IsNonNumericLiteral(const Token* t) { return t->type == TOKEN_STRING && !Token::IsNumericString(t); }

bool IsStringOperand(const Token* t) { return IsNonNumericLiteral(t) || t->data_class == DATA_STRING; }

// A string operand, or ISNULL or COALESCE whose first argument begins with
// one (ISNULL(@s + ',', '')).
bool BeginsWithString(const Token* t) {
  if (IsStringOperand(t)) return true;
  if (!Is(t, "ISNULL") && !Is(t, "COALESCE")) return false;
  const Token* open = Token::SkipBlanks(t->next);
  const Token* first = IsCharToken(open, '(') ? Token::SkipBlanks(open->next) : nullptr;
  return first != nullptr && IsStringOperand(first);
}

// An operand of one token whose type nothing has told yet: a column of a
// select list, whose FROM comes after it.
bool IsUntypedColumn(const Token* t, const Token* end) {
  return t == end && t->data_class == DATA_UNKNOWN && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) &&
         t->source != nullptr && t->source_len > 0 && t->source[0] != '@' && !Token::IsNumber(t);
}

// A string operand, or a column its FROM ahead gives a text type.
bool IsStringOperandAhead(SqlParser& p, Token* t, Token* end) {
  if (IsStringOperand(t)) return true;
  if (!IsUntypedColumn(t, end) || number_kinds::ColumnKindAhead(p, t) != ScriptTypes::KIND_STRING) return false;
  t->data_class = DATA_STRING;
  return true;
}

// A DATETIME or SMALLDATETIME operand (a DATE takes no number in T-SQL).
bool IsDateTimeOperand(const Token* t) {
  return t != nullptr && t->data_class == DATA_DATETIME && t->subclass != SUBCLASS_DATE;
}

// T-SQL adds a number to a DATETIME as days, fractions included. The
// number, a literal or a numeric variable, becomes an interval in place,
// which keeps the operators after it right: an interval scales linearly.
bool NumberToDays(SqlParser& p, Token* r) {
  if (r == nullptr) return false;
  if (r->type != TOKEN_STRING && Token::IsNumber(r)) {
    std::string days = "INTERVAL '" + std::string(r->source, r->source_len) + " day'";
    Token::ChangeRaw(r, days);
    r->data_class = DATA_INTERVAL;
    return true;
  }
  if (r->data_class == DATA_NUMBER && r->source != nullptr && r->source_len > 1 && r->source[0] == '@') {
    p.PrependRaw(r, "(");
    p.AppendRaw(r, " * INTERVAL '1 day')");
    // No number's arithmetic (number_types) takes it in any more.
    r->data_class = DATA_INTERVAL;
    return true;
  }
  return false;
}

// The next significant token, given back at once. A reader whose operator
// cannot start with it reads it and gives it back too, so it need not run.
Token* PeekNext(SqlParser& p) {
  Token* t = p.GetNextToken();
  p.PushBack(t);
  return t;
}

// What GetNextCharToken(c) takes.
bool IsOperatorChar(const Token* t, char c) { return t->type == TOKEN_CHAR && t->chr == c; }

// What GetNextCharSplit(c) may take: the character, or a word it starts.
bool MayStartWith(const Token* t, char c) {
  return IsOperatorChar(t, c) ||
         (t->type == TOKEN_WORD && t->source != nullptr && t->source_len > 1 && t->source[0] == c);
}

// The zone of AT TIME ZONE, first..last, for PostgreSQL: SQL Server's
// Windows name becomes the IANA name PostgreSQL knows the zone by. Any other
// zone stays as written, and what the log says of it is returned.
std::string ConvertTimeZoneName(Token* first, Token* last) {
  const std::string written = "AT TIME ZONE " + SourceText(first) + " kept as written: ";
  if (first != last || first->type != TOKEN_STRING)
    return written + "the zone's name is SQL Server's, which PostgreSQL does not know unless it is an IANA name "
                     "('America/Los_Angeles')";
  std::string_view iana = timezones::IanaName(xpath_text::LiteralText(SourceText(first)));
  if (iana.empty()) return written + "no IANA name is known for this SQL Server zone, and PostgreSQL knows no other";
  Token::ChangeRaw(first, xpath_text::Literal(iana));
  return {};
}

// The readers tried after "+", next being the token that follows.
bool StartOperatorsAfterPlusAt(SqlParser& p, SqlParser::OperatorSteps& steps, Token* left, Token* next,
                               ExprMode mode) {
  if (next->type == TOKEN_CHAR) {
    bool read = false;
    switch (next->chr) {
      case '-': read = p.StartMinusOperator(steps, left); break;
      case '*':
      case '/': read = p.StartMultiplyDivide(steps, left); break;
      case '&':
      case '|':
      case '^': read = p.StartBitwiseOperator(steps); break;
      case '%': read = p.StartCursorAttribute(steps, left); break;
      case '[': read = p.ParseBracketSubstring(left); break;
      case ':': read = p.ParseCastOperator(left); break;
      default: break;
    }
    return read || p.ParseIntervalUnits(left);
  }
  if (MayStartWith(next, '-') && p.StartMinusOperator(steps, left)) return true;
  if (MayStartWith(next, '&') && p.StartBitwiseOperator(steps)) return true;
  if (Is(next, "AT") && p.StartAtTimeZone(steps, left, mode)) return true;
  return (Is(next, "MOD") && p.StartModKeyword(steps, left)) || p.ParseIntervalUnits(left);
}

}  // namespace

bool SqlParser::ParseOperators(Token* left, ExprMode mode, Token* before) {
  if (left == nullptr) return false;
  // A nested expression finds the spare stack taken and starts its own, and
  // a chain of its own.
  OperatorSteps steps = std::move(spare_steps_);
  steps.clear();
  const OperatorChain outer = chain_;
  chain_ = {before != nullptr ? before : Token::PrevPastBlank(left), false};
  bool read = StartOperators(steps, left, mode);
  if (!steps.empty()) RunOperatorSteps(steps);
  chain_ = outer;
  spare_steps_ = std::move(steps);
  return read;
}

// T-SQL reads &, |, ^, + and - at one level, left to right; PostgreSQL's +
// and - bind tighter than its &, | and #. A "+" or "-" after a bitwise
// operator takes the chain before it in parentheses: a & b + 1 is
// (a & b) + 1, as a + b & 1 already is. The "(" joins the text of the
// chain's first token, so that a range or a copy from that token holds it.
void SqlParser::CloseBitwiseChain(Token* left_end) {
  if (!chain_.bitwise || left_end == nullptr) return;
  chain_.bitwise = false;
  Token* first = chain_.before != nullptr ? static_cast<Token*>(chain_.before->next) : static_cast<Token*>(_tokens.head);
  while (first != nullptr && first != left_end && (Token::IsBlank(first) || first->IsRemoved())) first = first->next;
  if (first == nullptr) return;
  Token::ChangeRaw(first, "(" + OutputText(first));
  AppendRaw(left_end, ")");
}

void SqlParser::RunOperatorSteps(OperatorSteps& steps) {
  while (!steps.empty()) {
    OperatorStep step = steps.back();
    steps.pop_back();
    switch (step.kind) {
      case OperatorStep::READ_OPERATORS: StartOperators(steps, step.left, step.mode); break;
      case OperatorStep::READ_CONCAT_KEYWORD: StartConcatKeyword(steps, step.left, step.mode); break;
      case OperatorStep::REWRITE_PIPES: RewritePipes(step); break;
      case OperatorStep::REWRITE_CONCAT_KEYWORD:
        if (IsTarget(SQL_SQLSERVER)) Token::Change(step.op, "+", nullptr);
        else if (IsTarget(SQL_ORACLE)) Token::Change(step.op, "||", nullptr);
        break;
      case OperatorStep::REWRITE_PLUS:
        FinishNegation(step.negation);
        if (step.strings) {
          Token::Change(step.op, "||", nullptr);
          string_fit::BinaryOperandAsText(*this, step.left, step.left_end);
          string_fit::BinaryOperandAsText(*this, step.right, GetLastToken());
          value_text::KeepTrailingBlanks(*this, step.left, step.right, step.mode != EXPR_PLUS_RIGHT);
        } else {
          RewritePlus(step.left, step.left_end, step.op, step.right, GetLastToken(), step.mode);
        }
        break;
      case OperatorStep::REWRITE_MINUS: RewriteMinus(step); break;
      case OperatorStep::REWRITE_MOD: RewriteMod(step); break;
      case OperatorStep::FINISH_NEGATION: FinishNegation(step.op); break;
    }
  }
}

// Reads the operand at r as a right-hand side and puts its operators on the
// stack; false when r starts no expression (the caller gives it back).
bool SqlParser::StartRightOperand(OperatorSteps& steps, Token* r, ExprMode mode) {
  Token* operand = nullptr;
  Token* negation = nullptr;
  switch (ParseOperand(r, &operand, &negation)) {
    case OPERAND_NONE: return false;
    case OPERAND_ALONE: return true;
    case OPERAND_READ: break;
  }
  if (negation != nullptr) steps.push_back({OperatorStep::FINISH_NEGATION, mode, nullptr, nullptr, negation});
  steps.push_back({OperatorStep::READ_OPERATORS, mode, operand});
  return true;
}

// Each reader is tried only when the next token may start its operator; one
// that declines gives that token back, so the next one sees it again.
bool SqlParser::StartOperators(OperatorSteps& steps, Token* left, ExprMode mode) {
  Token* next = PeekNext(*this);
  if (next == nullptr) return false;
  if (Is(next, "COLLATE") && SkipCollateClause()) {
    StartOperators(steps, left, mode);
    return true;
  }
  // After a "||" (and its right operand) only a CONCAT may follow.
  if (IsOperatorChar(next, '|') && StartConcatOperator(steps, left, mode)) return true;
  return (Is(next, "CONCAT") && StartConcatKeyword(steps, left, mode)) ||
         (MayStartWith(next, '+') && StartPlusOperator(steps, left, mode)) ||
         StartOperatorsAfterPlusAt(*this, steps, left, next, mode);
}

// COLLATE name after an operand is part of the expression. SQL Server's
// collation names (Latin1_General_..., DATABASE_DEFAULT) do not exist in
// the other dialects: the clause goes, as it does on a column.
bool SqlParser::SkipCollateClause() {
  Token* collate = GetNextWordToken("COLLATE");
  if (collate == nullptr) return false;
  Token* name = GetNextToken();
  if (name == nullptr || name->type == TOKEN_CHAR || name->type == TOKEN_STRING) {
    PushBack(collate);
    return false;
  }
  if (IsSqlServerSource() && !IsSqlServerTarget()) Token::RemoveRange(collate, name);
  return true;
}

bool SqlParser::StartOperatorsAfterPlus(OperatorSteps& steps, Token* left, ExprMode mode) {
  Token* next = PeekNext(*this);
  return next != nullptr && StartOperatorsAfterPlusAt(*this, steps, left, next, mode);
}

// Wraps first..last as open ... close, for operands that may be NULL.
void SqlParser::WrapNullable(Token* first, Token* last, const char* open) {
  if (first == nullptr || last == nullptr || !first->may_be_null) return;
  PrependRaw(first, open);
  AppendRaw(last, ", '')");
  first->may_be_null = 0;
}

bool SqlParser::StartConcatOperator(OperatorSteps& steps, Token* left, ExprMode mode) {
  Token* left_end = GetLastToken();
  Token* p1 = GetNextCharToken('|');
  if (p1 == nullptr) return false;
  Token* p2 = GetNextCharToken('|');
  if (p2 == nullptr) {
    PushBack(p1);  // a single "|" is the bitwise or
    return false;
  }
  steps.push_back({OperatorStep::READ_CONCAT_KEYWORD, mode, left});
  size_t rewrite = steps.size();
  steps.push_back({OperatorStep::REWRITE_PIPES, mode, left, left_end, p1, p2});
  Token* r = GetNextToken();
  if (r != nullptr && !StartRightOperand(steps, r, EXPR_CONCAT_RIGHT)) {
    PushBack(r);
    r = nullptr;
  }
  steps[rewrite].right = r;
  return true;
}

void SqlParser::RewritePipes(const OperatorStep& step) {
  Token* r = step.right;
  Token* right_end = r != nullptr ? GetLastToken() : nullptr;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(step.op, "+", nullptr);
    Drop(step.op2);
    WrapNullable(step.left, step.left_end, "ISNULL(");
    WrapNullable(r, right_end, "ISNULL(");
  } else if (IsMySqlTarget()) {
    if (step.mode != EXPR_CONCAT_RIGHT) PrependRaw(step.left, "CONCAT(");
    Token::Change(step.op, ",", nullptr);
    Drop(step.op2);
    WrapNullable(step.left, step.left_end, "IFNULL(");
    WrapNullable(r, right_end, "IFNULL(");
    if (step.mode != EXPR_CONCAT_RIGHT) AppendRaw(GetTokenOrLast(right_end), ")");
  }
}

bool SqlParser::StartConcatKeyword(OperatorSteps& steps, Token*, ExprMode mode) {
  Token* kw = GetNextWordToken("CONCAT");
  if (kw == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) {
    PushBack(kw);
    return false;
  }
  steps.push_back({OperatorStep::REWRITE_CONCAT_KEYWORD, mode, nullptr, nullptr, kw});
  if (!StartRightOperand(steps, r, EXPR_CONCAT_RIGHT)) PushBack(r);
  return true;
}

// The terms of a chain a + b + c ... are read here in a loop. A term's own
// "||" or CONCAT ends the chain; after the last term come the other
// operators. The "+" operators are rewritten from the last back to the
// first, once everything after them is read: their steps lie below all
// that the chain's readers put on the stack.
bool SqlParser::StartPlusOperator(OperatorSteps& steps, Token* left, ExprMode mode) {
  bool any = false;
  // T-SQL reads a chain from the left: a string first operand assigned to a
  // string variable makes each "+" a concatenation.
  const bool strings = left == string_chain_start_ && BeginsWithString(left) && IsTarget(SQL_POSTGRESQL);
  Token* current = left;
  ExprMode current_mode = mode;
  for (;;) {
    Token* left_end = GetLastToken();
    Token* op = GetNextCharSplit('+');
    if (op == nullptr) {
      if (!any) return false;
      StartOperatorsAfterPlus(steps, current, current_mode);
      return true;
    }
    tk_logger::log(tk_log_detail, "SqlParser::ParsePlusOperator");
    Token* r = GetNextToken();
    Token* operand = nullptr;
    Token* negation = nullptr;
    OperandRead read = r != nullptr ? ParseOperand(r, &operand, &negation) : OPERAND_NONE;
    if (read == OPERAND_NONE) {
      PushBack(r);  // what follows the operator is the caller's
      break;
    }
    CloseBitwiseChain(left_end);
    // The first "+" of a chain between a string and a number adds: T-SQL
    // converts the string. Further terms add to a sum whose type is not known.
    if (!strings && !any && current == left_end && GetLastToken() == r) ConvertMixedOperands(current, r);
    // @s + + CAST(...): the unary "+" goes, and the value after it is the operand.
    Token* right = IsCharToken(r, '+') && operand != nullptr ? operand : r;
    steps.push_back({OperatorStep::REWRITE_PLUS, current_mode, current, left_end, op, nullptr, right, negation, strings});
    any = true;
    if (read == OPERAND_ALONE) break;
    Token* next = PeekNext(*this);
    // a + b COLLATE name + c: the clause goes with the term.
    if (next != nullptr && Is(next, "COLLATE") && SkipCollateClause()) next = PeekNext(*this);
    if (next == nullptr) break;
    if ((IsOperatorChar(next, '|') && StartConcatOperator(steps, operand, EXPR_PLUS_RIGHT)) ||
        (Is(next, "CONCAT") && StartConcatKeyword(steps, operand, EXPR_PLUS_RIGHT)))
      return true;
    current = operand;
    current_mode = EXPR_PLUS_RIGHT;
    if (!MayStartWith(next, '+')) {
      StartOperatorsAfterPlusAt(*this, steps, current, next, current_mode);
      return true;
    }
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

  // A DATETIME column of the script's tables takes days as a variable does.
  const bool datetime = IsDateTimeOperand(left) || (left == left_end && ScriptKind(left) == ScriptTypes::KIND_DATETIME);
  if (IsPostgreSqlFamilyTarget() && datetime && NumberToDays(*this, r)) return;
  bool concat = IsNonNumericLiteral(left) || IsNonNumericLiteral(r) || (IsStringOperand(left) && IsStringOperand(r));
  // Folder + FileName in a select list: the columns' types are in the FROM
  // ahead, asked only where one side is not known to be a string already.
  if (!concat && IsTarget(SQL_POSTGRESQL) && (IsStringOperand(left) || IsUntypedColumn(left, left_end)) &&
      (IsStringOperand(r) || IsUntypedColumn(r, right_end)))
    concat = IsStringOperandAhead(*this, left, left_end) && IsStringOperandAhead(*this, r, right_end);
  // A BINARY value joined to a string becomes text; PostgreSQL would join
  // bytes or write the value's hex form.
  const bool left_bytes = IsTarget(SQL_POSTGRESQL) && string_fit::IsBinaryValue(*this, left, left_end);
  const bool right_bytes = IsTarget(SQL_POSTGRESQL) && string_fit::IsBinaryValue(*this, r, right_end);
  if ((left_bytes && IsStringOperand(r)) || (right_bytes && IsStringOperand(left))) concat = true;
  if (!concat) return;
  if (left_bytes) string_fit::BinaryOperandAsText(*this, left, left_end);
  if (right_bytes) string_fit::BinaryOperandAsText(*this, r, right_end);
  if (IsOracleOrPostgreSqlTarget()) {
    Token::Change(op, "||", nullptr);
    // A chain's later terms are each the right operand of the "+" before.
    value_text::KeepTrailingBlanks(*this, left, r, mode != EXPR_PLUS_RIGHT);
  } else if (IsMySqlTarget()) {
    if (mode != EXPR_PLUS_RIGHT) PrependRaw(left, "CONCAT(");
    if (IsSource(SQL_SQLSERVER_SIBLING)) {
      if (left->type != TOKEN_STRING) WrapNullable(left, left_end, "IFNULL(");
      if (r->type != TOKEN_STRING) WrapNullable(r, right_end, "IFNULL(");
    }
    if (mode != EXPR_PLUS_RIGHT) AppendRaw(right_end, ")");
    Token::Change(op, ",", nullptr);
  }
}

bool SqlParser::StartMinusOperator(OperatorSteps& steps, Token* left) {
  Token* left_end = GetLastToken();
  Token* op = GetNextCharSplit('-');
  if (op == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) return true;
  steps.push_back({OperatorStep::REWRITE_MINUS, EXPR_NORMAL, left, left_end, op, nullptr, r});
  if (!StartRightOperand(steps, r, EXPR_NORMAL)) {
    PushBack(r);
    steps.pop_back();  // no right operand: nothing to rewrite
  } else {
    CloseBitwiseChain(left_end);
    if (left == left_end && GetLastToken() == r) ConvertMixedOperands(left, r);
  }
  return true;
}

void SqlParser::RewriteMinus(const OperatorStep& step) {
  Token* left = step.left;
  Token* r = step.right;
  Token* right_end = GetLastToken();
  if (IsSource(SQL_ORACLE) && IsTarget(SQL_SQLSERVER) && left->data_class == DATA_DATETIME &&
      r->data_class == DATA_DATETIME) {
    PrependRaw(left, "CONVERT(FLOAT, ");
    AppendRaw(step.left_end, ")");
    PrependRaw(r, "CONVERT(FLOAT, ");
    AppendRaw(right_end, ")");
  } else if (IsSource(SQL_DB2) && r->data_class == DATA_INTERVAL && IsTarget(SQL_SQLSERVER)) {
    ConvertToDateadd(step.op, left, step.left_end, r, right_end);
    ParseDateArithmeticChain(left);
  } else if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && IsDateTimeOperand(left) && r == right_end &&
             IsDateTimeOperand(r)) {
    // DATETIME - DATETIME is a DATETIME in T-SQL, the span after
    // 1900-01-01; PostgreSQL gives the interval.
    PrependRaw(left, "(TIMESTAMP '1900-01-01' + (");
    AppendRaw(right_end, "))");
  } else if (IsSqlServerSource() && IsPostgreSqlFamilyTarget() &&
             (IsDateTimeOperand(left) ||
              (left == step.left_end && ScriptKind(left) == ScriptTypes::KIND_DATETIME))) {
    NumberToDays(*this, r);
  }
}

// After a date rewrite the chain goes on with a further "+" or "-".
bool SqlParser::ParseDateArithmeticChain(Token* left) {
  Nesting nesting(*this);
  OperatorSteps steps;
  bool read = StartPlusOperator(steps, left, EXPR_PLUS_RIGHT) || StartMinusOperator(steps, left);
  RunOperatorSteps(steps);
  return read;
}

bool SqlParser::StartMultiplyDivide(OperatorSteps& steps, Token* left) {
  Token* left_end = GetLastToken();
  Token* op = GetNextCharToken('*');
  if (op == nullptr) op = GetNextCharToken('/');
  if (op == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) {
    PushBack(op);
    return false;
  }
  ++routine_.products_read;
  if (!StartRightOperand(steps, r, EXPR_NORMAL)) PushBack(r);
  else if (left == left_end && GetLastToken() == r) ConvertMixedOperands(left, r);
  return true;
}

// The bitwise operators &, | and ^ (an "&" glued to the next word, as in
// &1, is split off it). PostgreSQL's "^" is a power: its exclusive or is "#".
bool SqlParser::StartBitwiseOperator(OperatorSteps& steps) {
  Token* op = GetNextCharSplit('&');
  if (op == nullptr) op = GetNextCharToken('|');
  if (op == nullptr) op = GetNextCharToken('^');
  if (op == nullptr) return false;
  Token* r = GetNextToken();
  if (r == nullptr) {
    PushBack(op);
    return false;
  }
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    if (op->chr == '^') Token::ChangeRaw(op, "#");
    chain_.bitwise = true;
  }
  if (!StartRightOperand(steps, r, EXPR_NORMAL)) PushBack(r);
  return true;
}

bool SqlParser::StartCursorAttribute(OperatorSteps& steps, Token* left) {
  Token* pct = GetNextCharToken('%');
  if (pct == nullptr) return false;
  Token* word = GetNextToken();
  if (word == nullptr) {
    PushBack(pct);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseCursorAttribute(%.*s)", static_cast<int>(word->source ? word->source_len : 1),
                 word->source ? word->source : &word->chr);
  bool notfound = Is(word, "NOTFOUND");
  if (notfound || Is(word, "FOUND")) {
    if (_language == LANGUAGE_JAVA) {
      if (notfound) PrependRaw(left, "!");
      AppendRaw(left, "_found");
      Drop(pct);
      Drop(word);
    } else if (IsMySqlTarget()) {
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
  if (IsSqlServerSource() && !StartRightOperand(steps, word, EXPR_NORMAL)) PushBack(word);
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
  if (!IsSqlServerOrOracleTarget()) return true;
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
  if (ParseSpatialStaticCall(left, type)) return true;
  ParseDataType(type, TYPE_COLON_CAST);
  if (IsSqlServerOrOracleTarget()) {
    PrependRaw(left, "CAST(");
    Token::Change(c1, " AS ", nullptr);
    Drop(c2);
    AppendRaw(GetLastToken(), ")");
  }
  return true;
}

// x AT TIME ZONE zone binds tighter than arithmetic, in T-SQL as in
// PostgreSQL: the zone is one operand, and the operators after it take the
// whole as their left operand.
bool SqlParser::StartAtTimeZone(OperatorSteps& steps, Token* left, ExprMode mode) {
  Token* at = GetNextWordToken("AT");
  if (at == nullptr) return false;
  Token* time = GetNextWordToken("TIME");
  Token* zone_word = time != nullptr ? GetNextWordToken("ZONE") : nullptr;
  Token* zone = zone_word != nullptr ? GetNextToken() : nullptr;
  Token* operand = nullptr;
  Token* negation = nullptr;
  OperandRead read = zone != nullptr ? ParseOperand(zone, &operand, &negation) : OPERAND_NONE;
  if (read == OPERAND_NONE) {
    PushBack(at);
    return false;
  }
  FinishNegation(negation);
  tk_logger::log(tk_log_detail, "SqlParser::StartAtTimeZone");
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    std::string kept = ConvertTimeZoneName(zone, GetLastToken());
    if (!kept.empty()) WarnEntry(at, kept);
  }
  if (read == OPERAND_READ) steps.push_back({OperatorStep::READ_OPERATORS, mode, left});
  return true;
}

bool SqlParser::StartModKeyword(OperatorSteps& steps, Token* left) {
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
  steps.push_back({OperatorStep::REWRITE_MOD, EXPR_NORMAL, left, left_end, kw});
  if (!StartRightOperand(steps, r, EXPR_NORMAL)) PushBack(r);
  return true;
}

void SqlParser::RewriteMod(const OperatorStep& step) {
  if (!IsTarget(SQL_ORACLE)) return;
  Prepend(step.left, "MOD(", step.op);
  AppendRaw(step.left_end, ",");
  AppendRaw(GetLastToken(), ")");
  Drop(step.op);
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
