// Numeric type names used as conversion functions: INT(x), SMALLINT(x),
// DECIMAL(x, p, s) and others, and the conversions between integers and
// hexadecimal text. For PostgreSQL INT and SMALLINT become CAST; the others
// keep their form.
#include <string_view>

#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// The tokens of a call of up to four arguments.
struct Call {
  Token* first[4] = {};  // first token of each argument
  Token* last = nullptr;  // last token of the first argument
  Token* comma = nullptr;  // the "," after the first argument
  Token* close = nullptr;
};

// Reads up to `max` arguments and the ")"; false when the text ends where an
// argument should start.
bool ReadCall(SqlParser& p, int max, Call& call) {
  for (int i = 0; i < max; ++i) {
    if (i > 0) {
      Token* comma = p.GetNextCharToken(',');
      if (comma == nullptr) break;
      if (i == 1) call.comma = comma;
    }
    Token* first = p.GetNextToken();
    if (first == nullptr) return false;
    if (!p.ParseExpression(first, EXPR_NORMAL)) {
      // No expression starts here (")"): it is left for the ")".
      p.PushBack(first);
      break;
    }
    call.first[i] = first;
    if (i == 0) call.last = p.GetLastToken();
  }
  call.close = p.GetNextCharToken(')');
  return true;
}

// TRUNC(TO_NUMBER(x)) for Oracle.
void TruncToNumber(SqlParser& p, Token* name, const Call& call) {
  Token::Change(name, "TRUNC(TO_NUMBER", nullptr);
  p.Append(call.close, ")");
}

// INT(x), SMALLINT(x): CAST(x AS type), for Oracle TRUNC(TO_NUMBER(x)), for
// DB2 as written.
bool ToIntegerType(SqlParser& p, Token* name, std::string_view as_type) {
  Call call;
  if (!ReadCall(p, 1, call)) return false;
  if (p.IsTarget(SQL_ORACLE)) {
    TruncToNumber(p, name, call);
  } else if (!p.IsTarget(SQL_DB2)) {
    Token::Change(name, "CAST", nullptr);
    p.Prepend(call.close, as_type, name);
  }
  return true;
}

// Calls whose only rewrite is TO_NUMBER for Oracle.
bool ToNumber(SqlParser& p, Token* name, int max) {
  Call call;
  if (!ReadCall(p, max, call)) return false;
  if (p.IsTarget(SQL_ORACLE)) Token::Change(name, "TO_NUMBER", nullptr);
  return true;
}

// HEXTOINT(x), HEXTOBIGINT(x).
bool HexToInteger(SqlParser& p, Token* name, Token* open, std::string_view sqlserver_start) {
  Call call;
  if (!ReadCall(p, 1, call)) return false;
  if (p.IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, sqlserver_start, nullptr);
    Token::Remove(open, true);
    p.Prepend(call.close, ", 1)");
  } else if (p.IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_NUMBER", nullptr);
    p.PrependRaw(call.close, ", 'XXXXXXXXXXXXXXXXXXX'");
  } else if (function_args::IsMysqlTarget(p)) {
    Token::Change(name, "CAST(CONV", nullptr);
    p.Prepend(call.close, ",16,10) AS UNSIGNED", name);
  }
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionIntegerCast(Token* name, Token*, std::string_view as_type) {
  return ToIntegerType(*this, name, as_type);
}

bool SqlParser::ParseFunctionBigint(Token* name, Token*) {
  Call call;
  if (!ReadCall(*this, 1, call)) return false;
  if (IsTarget(SQL_ORACLE)) TruncToNumber(*this, name, call);
  return true;
}

// DB2 DECIMAL(x[, precision[, scale]]); after a name the word is a column's
// or variable's type.
bool SqlParser::ParseFunctionDecimal(Token* name, Token*) {
  if (!IsSource(SQL_DB2)) return false;
  if (!function_args::IsGuardedCall(*this, name)) return false;
  return ToNumber(*this, name, 4);
}

bool SqlParser::ParseFunctionDouble(Token* name, Token*) { return ToNumber(*this, name, 1); }
bool SqlParser::ParseFunctionDecfloatFormat(Token* name, Token*) { return ToNumber(*this, name, 2); }

// DECFLOAT(x[, digits]): Oracle's TO_NUMBER has no digits.
bool SqlParser::ParseFunctionDecfloat(Token* name, Token*) {
  Call call;
  if (!ReadCall(*this, 2, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_NUMBER", nullptr);
    if (call.first[1] != nullptr) {
      Token::Remove(call.comma, true);
      Token::Remove(call.first[1], true);
    }
  }
  return true;
}

// DIGITS(x): the digits of a number as a string.
bool SqlParser::ParseFunctionDigits(Token* name, Token*) {
  Call call;
  if (!ReadCall(*this, 1, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TRANSLATE", nullptr);
    AppendRaw(call.last, ", '0-+.,', '0'");
  }
  return true;
}

bool SqlParser::ParseFunctionHexToInteger(Token* name, Token* open, std::string_view sqlserver_start) {
  return HexToInteger(*this, name, open, sqlserver_start);
}

bool SqlParser::ParseFunctionInttohex(Token* name, Token* open) {
  Call call;
  if (!ReadCall(*this, 1, call)) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CONVERT(VARBINARY(8), ", nullptr);
    Token::Remove(open, true);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_CHAR(TO_CHAR", nullptr);
    AppendRaw(call.close, ", 'XXXXXXXX')");
  } else if (function_args::IsMysqlTarget(*this)) {
    Token::Change(name, "LPAD(HEX", nullptr);
    PrependRaw(call.close, "), 8, '0'");
  }
  return true;
}

bool SqlParser::ParseFunctionBiginttohex(Token* name, Token* open) {
  Call call;
  if (!ReadCall(*this, 1, call)) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CONVERT(VARBINARY(8), CAST(", nullptr);
    Token::Remove(open, true);
    Prepend(call.close, " AS BIGINT)");
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_CHAR(ABS", nullptr);
    PrependRaw(call.close, "), 'XXXXXXXXXXXXXXXXXXX'");
  } else if (function_args::IsMysqlTarget(*this)) {
    Token::Change(name, "LPAD(HEX", nullptr);
    PrependRaw(call.close, "), 16, '0'");
  }
  return true;
}
