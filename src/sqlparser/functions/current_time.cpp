// GETDATE, GETUTCDATE, NOW, CURDATE, CURRENT_DATE, CURRENT_TIMESTAMP and the
// other current date and time functions written with parentheses.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// The parentheses of the call; only the "(" when the ")" is missing.
void RemoveParentheses(Token* open, Token* close) { Token::RemoveRange(open, close); }

// The optional "*" and the ")" of NOW(*) and TODAY(*); the "*" stays only
// for dialect 9. Gives the ")".
Token* ReadStarAndClose(SqlParser& p) {
  Token* star = p.GetNextCharToken('*');
  Token* close = p.GetNextCharToken(')');
  if (!p.IsTarget(SQL_DIALECT_9)) Token::Remove(star, true);
  return close;
}

// CURRENT_BIGDATETIME() and CURRENT_BIGTIME(): CURRENT_TIMESTAMP for Oracle,
// GETDATE for SQL Server, `mysql_name`(6) for the MySQL group.
void ChangeBigCurrent(SqlParser& p, Token* name, Token* open, const char* mysql_name) {
  Token* close = p.GetNextCharToken(')');
  if (p.IsTarget(SQL_ORACLE)) {
    Token::Change(name, "CURRENT_TIMESTAMP", nullptr);
    RemoveParentheses(open, close);
  } else if (p.IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "GETDATE", nullptr);
  } else if (function_args::IsMysqlTarget(p)) {
    Token::Change(name, mysql_name, nullptr);
    p.AppendRaw(open, "6");
  }
}

}  // namespace

bool function_args::MayBeUtcClock(const Token* first) {
  return IsAnyWord(first, {"GETUTCDATE", "SYSUTCDATETIME", "DATEADD"});
}

bool function_args::UtcClockAsInstant(SqlParser& p, Token* first, Token* last) {
  if (first == nullptr || last == nullptr || p.Learning() || !p.IsSource(SQL_SQLSERVER) ||
      !p.IsTarget(SQL_POSTGRESQL) || !MayBeUtcClock(first))
    return false;
  const Token* close = nullptr;
  if (!IsCallAlone(first, last, &close)) return false;
  if (IsAnyWord(first, {"GETUTCDATE", "SYSUTCDATETIME"})) {
    const std::string clock = p.StatementClock();
    Token::ChangeRaw(first, clock.empty() ? "current_timestamp" : clock);
    return true;
  }
  if (!Is(first, "DATEADD")) return false;
  // DATEADD(part, n, x) adds to x: x's instant gives the sum's.
  int depth = 0;
  int commas = 0;
  Token* x = nullptr;
  Token* x_last = nullptr;
  for (const Token* t = NextSource(first); t != nullptr && t != close; t = NextSource(t)) {
    if (IsSourceChar(t, '(')) ++depth;
    else if (IsSourceChar(t, ')')) --depth;
    if (depth == 1 && IsSourceChar(t, ',') && ++commas == 2) continue;
    if (commas == 2 && x == nullptr) x = const_cast<Token*>(t);
    if (x != nullptr) x_last = const_cast<Token*>(t);
  }
  return x != nullptr && UtcClockAsInstant(p, x, x_last);
}

bool function_args::IsOffsetOperand(SqlParser& p, Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0 || t->type == TOKEN_STRING) return false;
  if (t->source[0] == '@') return TypeAfterDeclaration(p.FindVariableOrParameter(t)).word == "DATETIMEOFFSET";
  return t->type != TOKEN_FUNCTION && p.ScriptKind(t) == ScriptTypes::KIND_DATETIMEOFFSET;
}

// T-SQL reads the clock when each statement runs, where NOW() gives the
// transaction's start: a statement reads clock_now, set just before it, so
// all its rows see one value and a comparison with it can use an index. A
// condition of WHILE or ELSE IF, read again and again, a declaration, which
// may move ahead of the body, and DDL, which takes no variables, read
// clock_timestamp() itself.
std::string SqlParser::StatementClock() {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || routine_.object_type == ROUTINE_NONE) return {};
  Token* first = routine_.statement_first;
  if (first == nullptr) return {};
  if (function_args::IsAnyWord(first, {"WHILE", "DECLARE", "CREATE", "ALTER"})) return "clock_timestamp()";
  if (Is(first, "IF") && Is(GetPrevToken(first), "ELSE")) return "clock_timestamp()";
  if (routine_.clock_statements.empty() || routine_.clock_statements.back() != first)
    routine_.clock_statements.push_back(first);
  return "clock_now";
}

void SqlParser::AddClockReadings() {
  for (Token* statement : routine_.clock_statements) AddLineBefore(statement, "clock_now := clock_timestamp();");
}

// GETDATE().
bool SqlParser::ParseFunctionGetdate(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  name->data_class = DATA_DATETIME;
  if (std::string clock = StatementClock(); !clock.empty()) {
    Token::ChangeRaw(name, clock);
    RemoveParentheses(open, close);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "NOW", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SYSTIMESTAMP", nullptr);
    RemoveParentheses(open, close);
  } else if (function_args::IsMysqlTarget(*this)) {
    Token::Change(name, "NOW", nullptr);
    AppendRaw(open, "3");
  }
  return true;
}

// GETUTCDATE().
bool SqlParser::ParseFunctionGetutcdate(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  name->data_class = DATA_DATETIME;
  if (std::string clock = StatementClock(); !clock.empty()) {
    Token::ChangeRaw(name, "(" + clock + " at time zone 'utc')");
    RemoveParentheses(open, close);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    // One term wherever it stands: a column's DEFAULT takes no bare AT TIME ZONE.
    Token::Change(name, "(current_timestamp at time zone 'utc')", nullptr);
    RemoveParentheses(open, close);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SYS_EXTRACT_UTC(SYSTIMESTAMP", nullptr);
    Token::Remove(open, true);
  } else if (function_args::IsMysqlTarget(*this)) {
    Token::Change(name, "UTC_TIMESTAMP", nullptr);
    AppendRaw(open, "3");
  }
  return true;
}

// NOW() and NOW(*).
bool SqlParser::ParseFunctionNow(Token* name, Token* open) {
  Token* close = ReadStarAndClose(*this);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SYSTIMESTAMP", nullptr);
    RemoveParentheses(open, close);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "GETDATE", nullptr);
  }
  return true;
}

// CURDATE().
bool SqlParser::ParseFunctionCurdate(Token* name, Token* open) {
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TRUNC(SYSDATE", nullptr);
    Token::Remove(open, true);
  }
  return true;
}

// CURRENT_BIGDATETIME().
bool SqlParser::ParseFunctionCurrentBigdatetime(Token* name, Token* open) {
  ChangeBigCurrent(*this, name, open, "NOW");
  return true;
}

// CURRENT_BIGTIME().
bool SqlParser::ParseFunctionCurrentBigtime(Token* name, Token* open) {
  ChangeBigCurrent(*this, name, open, "CURTIME");
  return true;
}

// CURRENT_DATE().
bool SqlParser::ParseFunctionCurrentDate(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  name->data_class = DATA_DATETIME;
  name->may_be_null = 0;
  if (IsTarget(SQL_MYSQL, SQL_SQLSERVER_SIBLING, SQL_MYSQL_SIBLING, SQL_DIALECT_16)) return true;
  RemoveParentheses(open, close);
  if (IsSource(SQL_ORACLE)) return true;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "TRUNC(SYSDATE)", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "CONVERT(DATE, GETDATE())", nullptr);
  return true;
}

// CURRENT_TIMESTAMP() and CURRENT_TIMESTAMP(precision).
bool SqlParser::ParseFunctionCurrentTimestamp(Token* name, Token* open) {
  GetNextNumberToken();
  Token* close = GetNextCharToken(')');
  name->data_class = DATA_DATETIME;
  name->may_be_null = 0;
  if (IsTarget(SQL_SQLSERVER)) RemoveParentheses(open, close);
  else if (std::string clock = StatementClock(); !clock.empty()) {
    Token::ChangeRaw(name, clock);
    RemoveParentheses(open, close);
  }
  return true;
}

// SYSDATETIME(): the local time without a zone, as GETDATE's NOW() at the
// transaction's start.
bool SqlParser::ParseFunctionSysdatetime(Token* name, Token* open) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  Token* close = GetNextCharToken(')');
  name->data_class = DATA_DATETIME;
  std::string clock = StatementClock();
  if (clock.empty()) Token::Change(name, "LOCALTIMESTAMP", nullptr);
  else Token::ChangeRaw(name, "CAST(" + clock + " AS TIMESTAMP)");
  RemoveParentheses(open, close);
  return true;
}

// SYSDATETIMEOFFSET().
bool SqlParser::ParseFunctionSysdatetimeoffset(Token* name, Token* open) {
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "SYSTIMESTAMP", nullptr);
    RemoveParentheses(open, close);
  } else if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    name->data_class = DATA_DATETIME;
    if (std::string clock = StatementClock(); !clock.empty()) {
      Token::ChangeRaw(name, clock);
      RemoveParentheses(open, close);
    } else {
      Token::Change(name, "NOW", nullptr);
    }
  }
  return true;
}

// SYSUTCDATETIME(): as GETUTCDATE().
bool SqlParser::ParseFunctionSysutcdatetime(Token* name, Token* open) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  Token* close = GetNextCharToken(')');
  name->data_class = DATA_DATETIME;
  std::string clock = StatementClock();
  if (clock.empty()) Token::Change(name, "(current_timestamp at time zone 'utc')", nullptr);
  else Token::ChangeRaw(name, "(" + clock + " at time zone 'utc')");
  RemoveParentheses(open, close);
  return true;
}

// TODAY() and TODAY(*).
bool SqlParser::ParseFunctionToday(Token* name, Token* open) {
  Token* close = ReadStarAndClose(*this);
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TRUNC(SYSDATE", nullptr);
    Token::Remove(open, true);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CAST(GETDATE", nullptr);
    Append(close, " AS DATE)", name);
  }
  return true;
}
