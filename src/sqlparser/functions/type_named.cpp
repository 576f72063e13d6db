// Type names used as conversion functions: VARCHAR(x), DATE(x), STR(n) and
// others. For a PostgreSQL target they keep their form, but NCHAR(code),
// which PostgreSQL does not know, becomes CHR(code).
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using function_args::IsGuardedCall;

namespace {

// The tokens of a call of one value and an optional second argument.
struct Call {
  Token* value = nullptr;   // first token of the value
  Token* comma = nullptr;
  Token* second = nullptr;  // first token of the second argument
  Token* close = nullptr;
};

enum SecondArgument { SECOND_NONE, SECOND_TRANSLATED, SECOND_SINGLE_TOKEN };

// Reads value[, second] and the ")"; false when the text ends where an
// argument should start.
bool ReadTypeNamedCall(SqlParser& p, SecondArgument second, Call& call) {
  call.value = p.GetNextToken();
  if (call.value == nullptr) return false;
  p.ParseExpression(call.value, EXPR_NORMAL);
  if (second != SECOND_NONE && (call.comma = p.GetNextCharToken(',')) != nullptr) {
    call.second = p.GetNextToken();
    if (call.second == nullptr) return false;
    if (second == SECOND_TRANSLATED) p.ParseExpression(call.second, EXPR_NORMAL);
  }
  call.close = p.GetNextCharToken(')');
  return true;
}

// Drops ", second" with the blanks before each.
void RemoveSecond(const Call& call) {
  if (call.second == nullptr) return;
  Token::Remove(call.comma, true);
  Token::Remove(call.second, true);
}

// The handlers whose only rewrite is a new name for one target.
bool RenameFor(SqlParser& p, Token* name, SecondArgument second, SqlDialect target, std::string_view new_name) {
  Call call;
  if (!ReadTypeNamedCall(p, second, call)) return false;
  if (p.IsTarget(target)) Token::Change(name, new_name, nullptr);
  return true;
}

// As RenameFor, and the second argument goes.
bool RenameWithoutSecond(SqlParser& p, Token* name, std::string_view new_name) {
  Call call;
  if (!ReadTypeNamedCall(p, SECOND_TRANSLATED, call)) return false;
  if (p.IsTarget(SQL_ORACLE)) {
    Token::Change(name, new_name, nullptr);
    RemoveSecond(call);
  }
  return true;
}

// NCHAR(n) read as the type of CONVERT(NCHAR(n), x) or TRY_CONVERT(...).
bool IsConvertType(SqlParser& p, Token* name) {
  Token* open = p.GetPrevToken(name);
  if (!IsCharToken(open, '(')) return false;
  Token* call = p.GetPrevToken(open);
  return Is(call, "CONVERT") || Is(call, "TRY_CONVERT");
}

// Informix DATETIME (2024-01-31 10:20:30.000) YEAR TO FRACTION: the value is
// read as tokens up to ")", then the qualifiers; for Oracle the literal
// becomes TIMESTAMP '...' or DATE '...'.
bool ParseDatetimeParts(SqlParser& p, Token* name, Token* open) {
  Token* first = nullptr;
  Token* last = nullptr;
  for (int count = 0; count < 14; ++count) {
    Token* t = p.GetNextToken();
    if (t == nullptr) break;
    if (IsCharToken(t, ')')) {
      p.PushBack(t);
      break;
    }
    if (first == nullptr) first = t;
    last = t;
  }
  Token* close = p.GetNextCharToken(')');
  Token* start = p.GetNextToken();
  Token* end = start;
  if (start != nullptr && p.GetNextWordToken("TO") != nullptr) end = p.GetNextToken();

  std::string_view type;
  if (Is(start, "YEAR") && Is(end, "FRACTION")) type = "TIMESTAMP";
  else if (Is(start, "YEAR") && Is(end, "DAY")) type = "DATE";
  if (p.IsTarget(SQL_ORACLE) && !type.empty()) {
    Token::Change(name, type, nullptr);
    p.PrependRaw(first, "'");
    p.AppendRaw(last, "'");
    Token::Remove(open, true);
    Token::Remove(close, true);
    Token::RemoveRange(start, end);
  }
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionBintostr(Token* name, Token*) {
  Call call;
  if (!ReadTypeNamedCall(*this, SECOND_NONE, call)) return false;
  if (IsMySqlTarget()) Token::Change(name, "HEX", nullptr);
  return true;
}

bool SqlParser::ParseFunctionBlob(Token* name, Token*) { return RenameWithoutSecond(*this, name, "TO_BLOB"); }

// In other dialects' code a type name with "(" is a type, as in
// CONVERT(VARCHAR(10), x): it is read as written, so that the "(" and what
// follows stay in step.
bool SqlParser::ParseFunctionClob(Token* name, Token*) {
  if (!IsSource(SQL_DB2)) return ParseGenericFunction(name);
  if (!IsGuardedCall(*this, name)) return false;
  return RenameWithoutSecond(*this, name, "TO_CLOB");
}

// CSCONVERT(value, charset[, charset])
bool SqlParser::ParseFunctionCsconvert(Token* name, Token*) {
  Token* value = GetNextToken();
  if (value == nullptr) return false;
  ParseExpression(value, EXPR_NORMAL);
  if (GetNextCharToken(',') == nullptr || GetNextToken() == nullptr) return false;
  if (GetNextCharToken(',') != nullptr && GetNextToken() == nullptr) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "CONVERT", nullptr);
  return true;
}

// DATE(value): by the value's kind, a literal, a day number or an expression.
bool SqlParser::ParseFunctionDate(Token* name, Token* open) {
  Call call;
  if (!ReadTypeNamedCall(*this, SECOND_NONE, call)) return false;
  Token* value = call.value;
  if (value->type == TOKEN_STRING) {
    if (IsTarget(SQL_ORACLE)) {
      Token::Change(name, "TO_DATE", nullptr);
      TextBuffer mask;
      if (GetDateFormatMask(value, mask)) {
        TextBuffer text;
        text.Append(", ");
        text.AppendBuffer(mask);
        AppendRawText(value, &text);
      }
    } else if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(name, "CONVERT", nullptr);
      InsertAfter(open, "DATE, ", name);
    }
  } else if (Token::IsNumber(value)) {
    // A day number counted from 0001-01-01 as day 1.
    if (IsTarget(SQL_ORACLE)) {
      Token::ChangeRaw(open, " '0001-01-01' + ");
      AppendRaw(value, " - 1");
      Token::Remove(call.close, true);
    }
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CONVERT", nullptr);
    InsertAfter(open, "DATE, ", name);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, value->data_class == DATA_DATETIME ? "TRUNC" : "TO_DATE", nullptr);
  }
  return true;
}

bool SqlParser::ParseFunctionDatetime(Token* name, Token* open) {
  if (IsSource(SQL_INFORMIX)) return ParseDatetimeParts(*this, name, open);
  Call call;
  if (!ReadTypeNamedCall(*this, SECOND_NONE, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_TIMESTAMP", nullptr);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CONVERT", nullptr);
    Append(open, "DATETIME, ", name);
  }
  return true;
}

bool SqlParser::ParseFunctionDbclob(Token* name, Token*) { return RenameWithoutSecond(*this, name, "TO_CLOB"); }

// EMPTY_BLOB(), EMPTY_CLOB()
bool SqlParser::ParseFunctionEmptyBlob(Token*, Token*) {
  GetNextCharToken(')');
  return true;
}

// EMPTY_DBCLOB(), EMPTY_NCLOB()
bool SqlParser::ParseFunctionEmptyDbclob(Token* name, Token*) {
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "EMPTY_CLOB", nullptr);
  return true;
}

bool SqlParser::ParseFunctionHextoraw(Token*, Token*) {
  Call call;
  return ReadTypeNamedCall(*this, SECOND_NONE, call);
}

bool SqlParser::ParseFunctionLongVarchar(Token* name, Token*) {
  return RenameFor(*this, name, SECOND_NONE, SQL_ORACLE, "TO_CLOB");
}

// NCHAR(code): the character with that code, a string.
bool SqlParser::ParseFunctionNchar(Token* name, Token*) {
  Token* value = GetNextToken();
  if (value == nullptr) return false;
  ParseExpression(value, EXPR_NORMAL);
  Token* second = nullptr;
  if (GetNextCharToken(',') != nullptr && (second = GetNextToken()) != nullptr) ParseExpression(second, EXPR_NORMAL);
  GetNextCharToken(')');

  if (IsSqlServerSource()) {
    if (!IsSqlServerTarget() && !IsConvertType(*this, name)) Token::Change(name, "CHR", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    if (IsSource(SQL_DB2) && second == nullptr) Token::Change(name, "TO_NCHAR", nullptr);
    else if (IsSource(SQL_DIALECT_9)) Token::Change(name, "NCHR", nullptr);
  }
  name->data_class = DATA_STRING;
  return true;
}

bool SqlParser::ParseFunctionNclob(Token* name, Token*) { return RenameWithoutSecond(*this, name, "TO_NCLOB"); }

bool SqlParser::ParseFunctionNvarchar(Token* name, Token*) {
  Call call;
  if (!ReadTypeNamedCall(*this, SECOND_TRANSLATED, call)) return false;
  if (IsTarget(SQL_ORACLE) && call.second == nullptr) Token::Change(name, "TO_NCHAR", nullptr);
  return true;
}

// STR(value[, length[, decimals]])
bool SqlParser::ParseFunctionStr(Token* name, Token*) {
  Token* value = GetNextToken();
  if (value == nullptr) return false;
  ParseExpression(value, EXPR_NORMAL);
  Token* commas[2] = {nullptr, nullptr};
  Token* args[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if ((commas[i] = GetNextCharToken(',')) == nullptr) break;
    if ((args[i] = GetNextToken()) == nullptr) break;
    ParseExpression(args[i], EXPR_NORMAL);
  }
  Token* close = GetNextCharToken(')');

  bool oracle = IsTarget(SQL_ORACLE);
  bool mysql = IsMySqlTarget();
  if (!oracle && !mysql) return true;
  for (int i = 0; i < 2; ++i)
    if (args[i] != nullptr) Token::RemoveRange(commas[i], args[i]);
  if (oracle) {
    Token::Change(name, "TO_CHAR", nullptr);
  } else {
    Token::Change(name, "CONVERT", nullptr);
    Prepend(close, ", CHAR", name);
  }
  return true;
}

// STRING(a, b, ...): a concatenation.
bool SqlParser::ParseFunctionString(Token* name, Token*) {
  Token* value = GetNextToken();
  if (value == nullptr) return false;
  ParseExpression(value, EXPR_NORMAL);
  bool oracle = IsTarget(SQL_ORACLE);
  for (Token* comma = GetNextCharToken(','); comma != nullptr; comma = GetNextCharToken(',')) {
    if (oracle) Token::ChangeRaw(comma, " ||");
    Token* arg = GetNextToken();
    if (arg == nullptr) break;
    ParseExpression(arg, EXPR_NORMAL);
  }
  Token* close = GetNextCharToken(')');
  if (oracle && close != nullptr) Token::Remove(name, true);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "CONCAT", nullptr);
  return true;
}

// TIME(x), TIMESTAMP_ISO(x)
bool SqlParser::ParseFunctionTime(Token* name, Token*) {
  return RenameFor(*this, name, SECOND_NONE, SQL_ORACLE, "TO_TIMESTAMP");
}

bool SqlParser::ParseFunctionTimestamp(Token* name, Token*) {
  if (!IsSource(SQL_DB2)) return ParseGenericFunction(name);
  if (!IsGuardedCall(*this, name)) return false;
  return RenameFor(*this, name, SECOND_TRANSLATED, SQL_ORACLE, "TO_TIMESTAMP");
}

bool SqlParser::ParseFunctionTimestampFormat(Token* name, Token*) {
  return RenameFor(*this, name, SECOND_TRANSLATED, SQL_ORACLE, "TO_TIMESTAMP");
}

bool SqlParser::ParseFunctionVarchar(Token* name, Token*) {
  if (!IsSource(SQL_DB2)) return ParseGenericFunction(name);
  if (!IsGuardedCall(*this, name)) return false;
  return RenameFor(*this, name, SECOND_TRANSLATED, SQL_ORACLE, "TO_CHAR");
}

bool SqlParser::ParseFunctionVarcharBitFormat(Token* name, Token*) {
  Call call;
  if (!ReadTypeNamedCall(*this, SECOND_SINGLE_TOKEN, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "HEXTORAW", nullptr);
    RemoveSecond(call);
  }
  return true;
}

bool SqlParser::ParseFunctionVarcharFormat(Token* name, Token*) {
  return RenameFor(*this, name, SECOND_SINGLE_TOKEN, SQL_ORACLE, "TO_CHAR");
}

// VARCHAR_FORMAT_BIT(x[, format]): no target takes the format.
bool SqlParser::ParseFunctionVarcharFormatBit(Token* name, Token*) {
  Call call;
  if (!ReadTypeNamedCall(*this, SECOND_SINGLE_TOKEN, call)) return false;
  RemoveSecond(call);
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "RAWTOHEX", nullptr);
  return true;
}

bool SqlParser::ParseFunctionVargraphic(Token* name, Token*) {
  return RenameFor(*this, name, SECOND_TRANSLATED, SQL_ORACLE, "TO_NCHAR");
}
