// ABS, CEILING, FLOOR, ROUND, POWER, LOG, RAND and the other numeric and
// mathematical functions: renamed or rewritten by target.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/number_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// The tokens of one call: its arguments, the "," after the first and the
// closing ")" (null when another token follows the last argument).
struct Call {
  Argument x;
  Argument y;
  Token* comma = nullptr;
  Token* close = nullptr;
};

// (x): false when the text ends after "(".
bool ReadOne(SqlParser& p, Call* c) {
  c->x = ReadArgument(p);
  if (c->x.missing()) return false;
  c->close = p.GetNextCharToken(')');
  return true;
}

// (x, y): false without x, without the "," or (when required) without y.
bool ReadTwo(SqlParser& p, Call* c, bool need_y = false) {
  c->x = ReadArgument(p);
  if (c->x.missing()) return false;
  c->comma = p.GetNextCharToken(',');
  if (c->comma == nullptr) return false;
  c->y = ReadArgument(p);
  if (need_y && c->y.missing()) return false;
  c->close = p.GetNextCharToken(')');
  return true;
}

// (x[, y]): y when a "," follows x.
bool ReadOneOrTwo(SqlParser& p, Call* c) {
  c->x = ReadArgument(p);
  if (c->x.missing()) return false;
  c->comma = p.GetNextCharToken(',');
  if (c->comma != nullptr) c->y = ReadArgument(p);
  c->close = p.GetNextCharToken(')');
  return true;
}

// (x, ...): one more argument after each ",".
bool ReadList(SqlParser& p, Call* c) {
  c->x = ReadArgument(p);
  if (c->x.missing()) return false;
  while (p.GetNextCharToken(',') != nullptr) {
    if (ReadArgument(p).missing()) break;
  }
  c->close = p.GetNextCharToken(')');
  return true;
}

// A "$" right after "(" (CEILING($5.5)); null when there is none.
Token* ReadDollar(SqlParser& p) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return nullptr;
  if (IsCharToken(t, '$') || SourceText(t) == "$") return t;
  p.PushBack(t);
  return nullptr;
}

// SQL Server keeps the integer type of x where PostgreSQL computes in double
// precision: TRUNC(call)::INT (::BIGINT), the fraction cut as SQL Server
// cuts it.
void KeepIntegerResult(SqlParser& p, Token* name, const Call& c) {
  if (p.Learning() || c.close == nullptr || !p.IsSource(SQL_SQLSERVER) || !p.IsTarget(SQL_POSTGRESQL)) return;
  number_kinds::NumberKind kind = number_kinds::KindOf(p, c.x);
  if (!number_kinds::IsInteger(kind)) return;
  p.Prepend(name, "TRUNC(", name);
  p.Append(WithInsertedAfter(c.close), std::string(")") + number_kinds::IntegerCast(kind), name);
}

// POWER gives its first argument's type in SQL Server: a DECIMAL(p, s) or a
// literal with s digits after the point gives DECIMAL(38, s), MONEY money,
// rounded, where PostgreSQL's numeric result keeps its digits. Only a
// variable, a parameter or a literal alone tells the scale.
void KeepDecimalScale(SqlParser& p, Token* name, const Call& c) {
  if (p.Learning() || c.close == nullptr || c.x.first != c.x.last || !p.IsSource(SQL_SQLSERVER) ||
      !p.IsTarget(SQL_POSTGRESQL))
    return;
  Token* x = c.x.first;
  int precision = 38;
  int scale = -1;
  if (x->source != nullptr && x->source_len > 1 && x->source[0] == '@') {
    DeclaredType type = TypeAfterDeclaration(p.FindVariableOrParameter(x));
    if (type.family != DeclaredType::EXACT) return;
    scale = type.scale;
    if (type.word == "MONEY" || type.word == "SMALLMONEY") precision = type.precision;
  } else if (number_kinds::KindOf(p, c.x) == number_kinds::NUMBER_EXACT) {
    const std::string text = SourceText(x);
    const size_t point = text.find('.');
    // A whole number past INT's range is a DECIMAL(p, 0).
    scale = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  }
  if (scale < 0) return;
  p.PrependRaw(name, "CAST(");
  p.AppendRaw(WithInsertedAfter(c.close),
              " AS NUMERIC(" + std::to_string(precision) + "," + std::to_string(scale) + "))");
}

// O through E, or O alone when E is missing.
void RemoveCallParentheses(Token* open, Token* close) { Token::RemoveRange(open, close != nullptr ? close : open); }

}  // namespace

bool SqlParser::ParseFunctionAbs(Token*, Token*) {
  Call c;
  return ReadOne(*this, &c);
}

bool SqlParser::ParseFunctionAbsval(Token* name, Token*) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "ABS", nullptr);
  return true;
}

// ATAN2(x, y); DB2 writes the arguments the other way round.
bool SqlParser::ParseFunctionAtan2(Token* name, Token* open) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsSource(SQL_DB2) && IsTarget(SQL_ORACLE, SQL_DIALECT_9)) {
    if (c.y.present()) {
      AppendCopies(open, c.y.first, c.y.last, true);
      AppendRaw(open, ", ");
      Token::RemoveRange(c.comma, c.y.last);
    }
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "ATN2", nullptr);
  }
  return true;
}

bool SqlParser::ParseFunctionAtn2(Token* name, Token*) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsTarget(SQL_POSTGRESQL, SQL_ORACLE, SQL_MYSQL, SQL_MYSQL_SIBLING)) Token::Change(name, "ATAN2", nullptr);
  return true;
}

// BITAND(x, y) is (x & y) where "&" is the operator.
bool SqlParser::ParseFunctionBitand(Token* name, Token*) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsAnyMySqlTarget()) {
    Token::Remove(name, true);
    Token::Change(c.comma, " &", name);
  }
  return true;
}

bool SqlParser::ParseFunctionCeil(Token* name, Token*) {
  Token* dollar = ReadDollar(*this);
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Remove(dollar, true);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "CEILING", nullptr);
  return true;
}

bool SqlParser::ParseFunctionCeiling(Token* name, Token*) {
  Token* dollar = ReadDollar(*this);
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Remove(dollar, true);
    Token::Change(name, "CEIL", nullptr);
  }
  return true;
}

// COSH(x) is (EXP(x) + EXP(-(x)))/2 where there is no COSH.
bool SqlParser::ParseFunctionCosh(Token* name, Token*) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsMysqlTarget(*this) && c.close != nullptr) {
    Prepend(name, "(", name);
    Token::Change(name, "EXP", nullptr);
    Append(c.close, " + EXP(-(", name);
    AppendCopies(c.close, c.x.first, c.x.last, true);
    Append(c.close, ")))/2", name);
  }
  return true;
}

// COT(x) is COS(x)/SIN(x) for Oracle.
bool SqlParser::ParseFunctionCot(Token* name, Token*) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "COS(", nullptr);
    AppendCopies(name, c.x.first, c.x.last, true);
    Append(name, ")/SIN", name);
  }
  return true;
}

bool SqlParser::ParseFunctionDegrees(Token* name, Token*) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Remove(name, true);
    Append(c.close, " * 180/3.1415926535", name);
  }
  return true;
}

bool SqlParser::ParseFunctionFloor(Token*, Token*) {
  Token* dollar = ReadDollar(*this);
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE, SQL_MYSQL)) Token::Remove(dollar, true);
  return true;
}

namespace {

// GREATER and LESSER for SQL Server: CASE WHEN x > y THEN x ELSE y END.
void BuildGreaterOrLesser(SqlParser& p, Token* name, Token* open, const Call& c, const char* op) {
  Token::Change(name, "CASE WHEN ", nullptr);
  Token::Change(c.comma, op, name);
  if (c.close != nullptr) {
    p.Append(c.close, " THEN ", name);
    p.AppendCopies(c.close, c.x.first, c.x.last, true);
    p.Append(c.close, " ELSE ", name);
    if (c.y.present()) p.AppendCopies(c.close, c.y.first, c.y.last, true);
    p.Append(c.close, " END", name);
  }
  Token::Remove(open, true);
  Token::Remove(c.close, true);
}

}  // namespace

bool SqlParser::ParseFunctionGreater(Token* name, Token* open) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "GREATEST", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) BuildGreaterOrLesser(*this, name, open, c, " >");
  return true;
}

bool SqlParser::ParseFunctionGreatest(Token*, Token*) {
  Call c;
  return ReadList(*this, &c);
}

bool SqlParser::ParseFunctionLeast(Token*, Token*) {
  Call c;
  return ReadList(*this, &c);
}

bool SqlParser::ParseFunctionLesser(Token* name, Token* open) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "LEAST", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) BuildGreaterOrLesser(*this, name, open, c, " <");
  return true;
}

// LOG(x) is the natural logarithm and LOG(x, b) takes the base second;
// PostgreSQL's LOG is base 10 and takes the base first, so both become LN.
bool SqlParser::ParseFunctionLog(Token* name, Token*) {
  Call c;
  c.x = ReadArgument(*this);
  if (c.x.missing()) return false;
  c.comma = GetNextCharToken(',');
  if (c.comma != nullptr) {
    c.y = ReadArgument(*this);
    if (c.y.missing()) return false;
  }
  c.close = GetNextCharToken(')');

  if (IsTarget(SQL_POSTGRESQL)) {
    if (c.comma == nullptr) {
      Token::Change(name, "LN", nullptr);
    } else if (c.close != nullptr) {
      // (LN(x) / LN(b))
      Token::Change(name, "(LN", nullptr);
      if (IsSpaceOrTab(c.comma->next)) {
        Token::Change(c.comma, ") /", name);
        Prepend(c.y.first, "LN(", name);
      } else {
        Token::Change(c.comma, ") / LN(", name);
      }
      Token::Change(c.close, "))", name);
    }
  }
  return true;
}

// LOG10(x) is LOG(10, x) for Oracle.
bool SqlParser::ParseFunctionLog10(Token* name, Token* open) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "LOG", nullptr);
    Append(open, "10, ", name);
  }
  return true;
}

bool SqlParser::ParseFunctionMod(Token* name, Token*) {
  Call c;
  if (!ReadTwo(*this, &c, true)) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Remove(name, true);
    Token::Change(c.comma, " %", name);
  }
  return true;
}

// MULTIPLY_ALT(x, y) is (x * y) for Oracle.
bool SqlParser::ParseFunctionMultiplyAlt(Token* name, Token*) {
  Call c;
  c.x = ReadArgument(*this);
  if (c.x.missing()) return false;
  c.comma = GetNextCharToken(',');
  c.y = ReadArgument(*this);
  if (c.y.missing()) return false;
  c.close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Token::Remove(name, true);
    Token::Change(c.comma, " * ", name);
  }
  return true;
}

// PI() or PI(*).
bool SqlParser::ParseFunctionPi(Token* name, Token* open) {
  Token* star = GetNextToken();
  if (star != nullptr && !IsCharToken(star, '*')) {
    PushBack(star);
    star = nullptr;
  }
  Token* close = GetNextCharToken(')');
  if (star != nullptr && !IsTarget(SQL_DIALECT_9)) Token::Remove(star, true);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "3.1415926535897931", nullptr);
    RemoveCallParentheses(open, close);
  }
  return true;
}

bool SqlParser::ParseFunctionPower(Token* name, Token*) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  KeepIntegerResult(*this, name, c);
  KeepDecimalScale(*this, name, c);
  return true;
}

bool SqlParser::ParseFunctionRadians(Token* name, Token*) {
  Call c;
  c.x = ReadArgument(*this);
  if (c.x.present()) c.close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Token::Remove(name, true);
    Append(c.close, " * 3.1415926535/180", name);
  }
  KeepIntegerResult(*this, name, c);
  return true;
}

namespace {

// RAND([seed]) and RAND2([seed]): the seed and the closing ")".
Call ReadSeed(SqlParser& p) {
  Call c;
  Token* t = p.GetNextToken();
  if (t != nullptr && IsCharToken(t, ')')) {
    p.PushBack(t);
  } else if (t != nullptr) {
    p.ParseExpression(t, EXPR_NORMAL);
    c.x.first = t;
    c.x.last = p.GetLastToken();
  }
  c.close = p.GetNextCharToken(')');
  return c;
}

// ROUND and SIGN give their argument's type in T-SQL, a DECIMAL or MONEY
// with its scale (ROUND(1.2345, 2) is 1.2300, SIGN(-2.50) -1.00), where
// PostgreSQL's result has the scale of its value: TRUNC(call, scale) around
// the call at `name` .. `close` writes the scale again without changing the
// value.
void KeepScaleOf(SqlParser& p, Token* name, const Argument& x, Token* close) {
  if (p.Learning() || close == nullptr || !p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL)) return;
  const number_types::NumberType type = number_types::TypeOf(p, x.first, x.last);
  if (type.kind != number_kinds::NUMBER_EXACT && type.kind != number_kinds::NUMBER_MONEY) return;
  p.Prepend(WithInsertedBefore(name), "TRUNC(", name);
  p.AppendRaw(WithInsertedAfter(close), ", " + std::to_string(type.scale) + ")");
}

}  // namespace

// RAND() is RANDOM() for PostgreSQL; a seed stays as written.
bool SqlParser::ParseFunctionRand(Token* name, Token* open) {
  Call c = ReadSeed(*this);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "DBMS_RANDOM.VALUE", nullptr);
    RemoveCallParentheses(open, c.close);
  } else if (IsTarget(SQL_POSTGRESQL) && c.x.missing()) {
    Token::Change(name, "RANDOM", nullptr);
  }
  return true;
}

bool SqlParser::ParseFunctionRand2(Token* name, Token* open) {
  Call c = ReadSeed(*this);
  if (c.close == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "DBMS_RANDOM.VALUE", nullptr);
    RemoveCallParentheses(open, c.close);
  }
  return true;
}

bool SqlParser::ParseFunctionRemainder(Token* name, Token*) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) {
    if (!IsSource(SQL_ORACLE)) Token::Change(name, "MOD", nullptr);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Remove(name, true);
    Token::Change(c.comma, " %", name);
  }
  return true;
}

// ROUND(x[, n[, f]]): a non-zero f truncates instead, so for PostgreSQL
// ROUND(x, n, f) is ROUND(x, n) or TRUNC(x, n). A DECIMAL or MONEY keeps
// its scale.
bool SqlParser::ParseFunctionRound(Token* name, Token*) {
  Call c;
  c.x = ReadArgument(*this);
  if (c.x.missing()) return false;
  c.comma = GetNextCharToken(',');
  if (c.comma == nullptr) {
    GetNextCharToken(')');
    return true;
  }
  c.y = ReadArgument(*this);
  Token* comma2 = c.y.present() ? GetNextCharToken(',') : nullptr;
  Argument f;
  if (comma2 != nullptr) {
    f = ReadArgument(*this);
    if (f.missing()) return false;
  }
  c.close = GetNextCharToken(')');

  if (comma2 != nullptr && IsTarget(SQL_POSTGRESQL)) {
    bool round = f.IsOneNumber() && Token::GetInt(f.first) == 0;
    if (!round) Token::Change(name, "TRUNC", nullptr);
    Token::RemoveRange(comma2, f.last);
  }
  // PostgreSQL rounds a float to places only as NUMERIC; SQL Server's
  // result stays a float.
  if (!Learning() && c.close != nullptr && c.y.present() && IsSource(SQL_SQLSERVER) && IsTarget(SQL_POSTGRESQL) &&
      (number_kinds::KindOf(*this, c.x) == number_kinds::NUMBER_FLOAT || number_kinds::HoldsFloat(*this, c.x))) {
    Prepend(WithInsertedBefore(c.x.first), "CAST(", name);
    Append(WithInsertedAfter(c.x.last), " AS NUMERIC)", name);
    Prepend(name, "CAST(", name);
    Append(WithInsertedAfter(c.close), " AS DOUBLE PRECISION)", name);
  } else if (c.y.present()) {
    KeepScaleOf(*this, name, c.x, c.close);
  }
  return true;
}

// SIGN of a BIT is that of its 0 or 1: PostgreSQL has no SIGN(BOOLEAN). A
// column of a select list is looked up in the FROM ahead. A DECIMAL or
// MONEY keeps its scale.
bool SqlParser::ParseFunctionSign(Token* name, Token*) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  Token* x = c.x.first;
  if (x != nullptr && x == c.x.last && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
      (IsBitOperand(x) || (x->source != nullptr && x->source_len > 0 && x->source[0] != '@' &&
                           x->type != TOKEN_STRING && !Token::IsNumber(x) &&
                           number_kinds::ColumnKindAhead(*this, x) == ScriptTypes::KIND_BIT)))
    CastBitToInteger(x, x);
  else
    KeepScaleOf(*this, name, c.x, c.close);
  return true;
}

// SINH(x) is (EXP(x) - EXP(-(x)))/2 where there is no SINH.
bool SqlParser::ParseFunctionSinh(Token* name, Token* open) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsMysqlTarget(*this) && c.close != nullptr) {
    Token::Remove(name, true);
    Append(open, "EXP(", name);
    Append(c.x.last, ") - EXP(-(", name);
    AppendCopies(c.x.last, c.x.first, c.x.last, true);
    Append(c.close, "))/2", name);
  }
  return true;
}

bool SqlParser::ParseFunctionSqrt(Token*, Token*) {
  Call c;
  return ReadOne(*this, &c);
}

// SQUARE(x) is POWER(x, 2) where there is no SQUARE.
bool SqlParser::ParseFunctionSquare(Token* name, Token*) {
  Call c;
  if (!ReadOne(*this, &c) || c.close == nullptr) return false;
  if (IsTarget(SQL_POSTGRESQL, SQL_ORACLE, SQL_MYSQL_SIBLING, SQL_MYSQL)) {
    Token::Change(name, "POWER", nullptr);
    AppendRaw(c.x.last, ", 2");
  }
  return true;
}

// TANH(x) is (EXP(2*(x)) - 1) / (EXP(2*(x)) + 1) where there is no TANH.
bool SqlParser::ParseFunctionTanh(Token* name, Token* open) {
  Call c;
  if (!ReadOne(*this, &c)) return false;
  if (IsMysqlTarget(*this) && c.close != nullptr) {
    Token::Change(name, "(EXP(2*", nullptr);
    Append(c.close, ") - 1) / (EXP(2*", name);
    AppendCopies(c.close, open, c.close, true);
    Append(c.close, ") + 1)", name);
  }
  return true;
}

// TRUNC(x[, y]): a date with a format literal, else a number.
bool SqlParser::ParseFunctionTrunc(Token* name, Token* open) {
  Call c;
  if (!ReadOneOrTwo(*this, &c)) return false;
  const bool sqlserver = IsTarget(SQL_SQLSERVER);
  const bool mysql = IsMysqlTarget(*this);

  if (c.y.present() && c.y.first->type == TOKEN_STRING) {
    name->data_class = DATA_DATETIME;
    Token* mask = c.y.first;
    if (Token::IsWord(mask, "'DD'")) {
      if (sqlserver) {
        Token::Change(name, "CONVERT(DATETIME, CONVERT(DATE, ", nullptr);
        Token::Remove(open, true);
        Append(c.close, ")", name);
        Token::RemoveRange(c.comma, mask);
      } else if (mysql) {
        Token::Change(name, "DATE", nullptr);
        Token::RemoveRange(c.comma, mask);
      }
    } else if (Token::IsWord(mask, "'MM'")) {
      if (sqlserver) {
        Token::Change(name, "CONVERT(DATETIME, CONVERT(VARCHAR(7), ", nullptr);
        Token::Remove(open, true);
        Token::Change(mask, "120) + '-01'", name);
      } else if (mysql) {
        Token::Change(name, "DATE_FORMAT", nullptr);
        Token::ChangeRaw(mask, "'%Y-%m-01'");
      }
    }
  } else if (c.y.missing() && c.x.first->data_class == DATA_DATETIME) {
    if (sqlserver) {
      Token::Change(name, "CONVERT(DATETIME, CONVERT(DATE, ", nullptr);
      Token::Remove(open, true);
      Append(c.close, ")", name);
      name->data_class = DATA_DATETIME;
    } else if (mysql) {
      Token::Change(name, "DATE", nullptr);
    }
  } else if (mysql) {
    Token::Change(name, "TRUNCATE", nullptr);
    if (c.y.missing()) AppendRaw(c.x.last, ", 0");
  }
  return true;
}

bool SqlParser::ParseFunctionTruncate(Token* name, Token*) {
  Call c;
  if (!ReadOneOrTwo(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "TRUNC", nullptr);
  return true;
}

bool SqlParser::ParseFunctionTruncnum(Token* name, Token*) {
  Call c;
  if (!ReadTwo(*this, &c)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "TRUNC", nullptr);
  return true;
}
