// DATEPART, DATENAME, EXTRACT and the functions that take one part out of a
// date or time value (YEAR, MONTH, DAY, HOUR, ...), rewritten by target.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// A SQL Server date part as PostgreSQL computes it. Weeks and week days
// count from Sunday, SQL Server's default first day; seconds are whole.
enum PostgresForm { PG_UNIT, PG_WEEK };

struct PostgresPart {
  std::string_view words[3];  // "" where a part has two
  const char* unit;         // quoted; its letter case follows the part word
  PostgresForm form;
  const char* head;         // the new function name and what opens before it
  const char* tail;         // closes after the call's ")"
  const char* name_format;  // DATENAME's TO_CHAR format, or null
};

constexpr PostgresPart kPostgresParts[] = {
    {{"yy", "yyyy", "year"}, "'YEAR'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"qq", "q", "quarter"}, "'QUARTER'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"mm", "m", "month"}, "'MONTH'", PG_UNIT, "DATE_PART", nullptr, "'FMMonth'"},
    {{"dd", "d", "day"}, "'DAY'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"dy", "y", "dayofyear"}, "'DOY'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"isowk", "isoww", "iso_week"}, "'WEEK'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"hh", "hour", ""}, "'HOUR'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"mi", "n", "minute"}, "'MINUTE'", PG_UNIT, "DATE_PART", nullptr, nullptr},
    {{"dw", "w", "weekday"}, "'DOW'", PG_UNIT, "(DATE_PART", " + 1)", "'FMDay'"},
    {{"wk", "ww", "week"}, "'DOY'", PG_WEEK, "((DATE_PART", nullptr, nullptr},
    {{"ss", "s", "second"}, "'SECOND'", PG_UNIT, "TRUNC(DATE_PART", ")", nullptr},
    {{"ms", "millisecond", ""}, "'MILLISECOND'", PG_UNIT, "(TRUNC(DATE_PART", ")::INT % 1000)", nullptr},
    {{"mcs", "microsecond", ""}, "'MICROSECOND'", PG_UNIT, "(TRUNC(DATE_PART", ")::INT % 1000000)", nullptr},
    // PostgreSQL keeps microseconds: the nanoseconds are their thousands.
    {{"ns", "nanosecond", ""}, "'MICROSECOND'", PG_UNIT, "(TRUNC(DATE_PART", ")::INT % 1000000 * 1000)", nullptr},
};

const PostgresPart* FindPostgresPart(const Token* part) {
  for (const PostgresPart& row : kPostgresParts) {
    if (IsAnyWord(part, {row.words[0], row.words[1], row.words[2]})) return &row;
  }
  return nullptr;
}

// The MySQL group names a function per part; null: the part is not known.
struct MySqlPart {
  std::string_view words[2];
  const char* datepart;
  const char* datename;
};

constexpr MySqlPart kMySqlParts[] = {
    {{"yy", "year"}, "YEAR", "YEAR"},
    {{"qq", "quarter"}, "QUARTER", "QUARTER"},
    {{"mm", "month"}, "MONTH", "MONTHNAME"},
    {{"wk", "week"}, "WEEK", "WEEK"},
    {{"dd", "day"}, "DAY", "DAY"},
    {{"dy", "dayofyear"}, "DAYOFYEAR", "DAYOFYEAR"},
    {{"dw", "weekday"}, "DAYOFWEEK", "DAYNAME"},
    {{"hh", "hour"}, "HOUR", "HOUR"},
    {{"mi", "minute"}, "MINUTE", "MINUTE"},
    {{"ss", "second"}, "SECOND", "SECOND"},
    {{"ms", "millisecond"}, "MICROSECOND", "MICROSECOND"},
    {{"us", "microsecond"}, "MICROSECOND", "MICROSECOND"},
};

const MySqlPart* FindMySqlPart(const Token* part) {
  for (const MySqlPart& row : kMySqlParts) {
    if (IsAnyWord(part, {row.words[0], row.words[1]})) return &row;
  }
  return nullptr;
}

// The tokens of DATEPART(part, x) and DATENAME(part, x).
struct PartCall {
  Token* part = nullptr;
  Token* comma = nullptr;
  Argument x;
  Token* close = nullptr;
  Token* end() const { return close != nullptr ? close : x.last; }
};

// Reads "part, x)"; false when no "," follows the part word.
bool ReadPartCall(SqlParser& p, PartCall& call) {
  call.part = p.GetNextIdentToken(IDENT_NAME);
  if (call.part == nullptr) return false;
  call.comma = p.GetNextCharToken(',');
  if (call.comma == nullptr) return false;
  call.x = ReadArgument(p);
  call.close = p.GetNextCharToken(')');
  return true;
}

// DATE_PART('unit', x) and the forms built around it; `prefix` opens before
// the new name.
void DatePartForPostgres(SqlParser& p, Token* name, const PartCall& call, std::string_view prefix) {
  const PostgresPart* row = FindPostgresPart(call.part);
  if (row == nullptr) {
    Token::Change(name, std::string(prefix) + "DATE_PART", nullptr);
    return;
  }
  Token::Change(name, std::string(prefix) + row->head, nullptr);
  Token::Change(call.part, row->unit, nullptr);
  Token* end = call.end();
  if (row->form == PG_WEEK) {
    // (day of year + week day of January 1 - 1) / 7 + 1
    p.Append(end, " + DATE_PART(", name);
    p.Append(end, "'DOW'", call.part);
    p.Append(end, ", DATE_TRUNC(", name);
    p.Append(end, "'YEAR'", call.part);
    p.AppendRaw(end, ", ");
    p.AppendCopies(end, call.x.first, call.x.last, false);
    p.Append(end, ")) - 1)::INT / 7 + 1)", name);
  } else if (row->words[0] == "dw" && !p.routine().datefirst.empty() &&
             p.routine().datefirst != "7") {
    // After SET DATEFIRST n the week starts on day n (1 Monday, 7 Sunday).
    const std::string& first = p.routine().datefirst;
    bool number = first.find_first_not_of("0123456789") == std::string::npos;
    Token::Change(name, std::string(prefix) + "((DATE_PART", nullptr);
    if (number) {
      p.Append(end, "::INT + " + std::to_string(7 - std::stoi(first) % 7), name);
    } else {
      p.Append(end, "::INT + 7 - ", name);
      p.AppendRaw(end, first);
    }
    p.Append(end, ") % 7 + 1)", name);
  } else if (row->tail != nullptr) {
    p.Append(end, row->tail, name);
  }
}

// A date part is an integer in SQL Server; DATE_PART and EXTRACT give
// double precision and numeric: "::INT" after the call's last token.
void MarkIntegerPart(SqlParser& p, Token* name, Token* close) {
  if (close != nullptr) p.Append(WithInsertedAfter(close), "::INT", name);
}

// PostgreSQL reads a quoted date only with a type; SQL Server reads it as a
// DATETIME here. The argument takes in the cast.
void CastLiteralForPostgres(SqlParser& p, Token* name, PartCall& call) {
  if (!call.x.IsString()) return;
  call.x.first = p.Prepend(call.x.first, "CAST(", name);
  call.x.last = p.Append(call.x.last, " AS TIMESTAMP)", name);
}

// Oracle: x moves in front of the quoted part word, a string literal read
// as a date.
void MoveValueInFront(SqlParser& p, Token* name, Token* open, const PartCall& call) {
  if (call.x.IsString()) p.Append(open, "TO_DATE(", name);
  p.AppendCopies(open, call.x.first, call.x.last, false);
  if (call.x.IsString()) p.AppendRaw(open, ")");
  p.AppendRaw(open, ", ");
  Token::ChangeRaw(call.part, "'" + SourceText(call.part) + "'");
  Token::RemoveRange(call.comma, call.x.last);
}

// MySQL group: FUNCTION(x) named after the part.
void PartFunctionForMySql(SqlParser& p, Token* name, const PartCall& call, bool datename) {
  const MySqlPart* row = FindMySqlPart(call.part);
  if (row == nullptr) return;
  Token::Remove(call.part, false);
  Token::Remove(call.comma, false);
  Token::Change(name, datename ? row->datename : row->datepart, nullptr);
  if (IsAnyWord(call.part, {"ms", "millisecond"})) {
    p.Prepend(name, "CAST(", name);
    p.Append(call.end(), "/1000 AS INT)", name);
  }
}

// The single-part functions: their rewrites by target.
enum SqlServerPrefix { SS_PREFIX_CASED, SS_PREFIX_RAW };

struct SinglePart {
  const char* postgres;      // EXTRACT(UNIT FROM  (also Oracle's), or null
  const char* postgres_cast; // the type a string literal is cast to
  const char* oracle_wrap;   // what reads a string literal for Oracle
  const char* oracle_format; // TO_NUMBER(TO_CHAR(x, format)
  const char* sqlserver_name;
  const char* sqlserver_prefix;
  SqlServerPrefix prefix_kind;
};

}  // namespace

// ---------------------------------------------------------------------------
// DATEPART(part, x)

bool SqlParser::ParseFunctionDatepart(Token* name, Token* open) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseFunctionDatepart(%.*s/%.*s)", Len(name), Txt(name),
                 static_cast<int>(name->replacement != nullptr ? name->replacement_len() : 0),
                 name->replacement != nullptr ? name->replacement : "");
  PartCall call;
  if (!ReadPartCall(*this, call)) return false;

  if (IsTarget(SQL_POSTGRESQL)) {
    ReadOffsetAsLocalTime(*this, call.x.first, call.x.last);
    CastLiteralForPostgres(*this, name, call);
    DatePartForPostgres(*this, name, call, "");
    // The week and millisecond forms are integers already.
    const PostgresPart* row = FindPostgresPart(call.part);
    if (row != nullptr && row->form == PG_UNIT && (row->tail == nullptr || std::string_view(row->tail).find("INT") ==
                                                                               std::string_view::npos))
      MarkIntegerPart(*this, name, call.close);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_NUMBER(TO_CHAR", nullptr);
    MoveValueInFront(*this, name, open, call);
    AppendRaw(call.close, ")");
  } else if (IsMySqlTarget()) {
    PartFunctionForMySql(*this, name, call, false);
  }
  return true;
}

// DATENAME(part, x): PostgreSQL has none; month and week-day names come from
// TO_CHAR, the other parts are the DATEPART number as text.
bool SqlParser::ParseFunctionDatename(Token* name, Token* open) {
  PartCall call;
  if (!ReadPartCall(*this, call)) return false;

  if (IsTarget(SQL_POSTGRESQL)) {
    ReadOffsetAsLocalTime(*this, call.x.first, call.x.last);
    CastLiteralForPostgres(*this, name, call);
    const PostgresPart* row = FindPostgresPart(call.part);
    if (row != nullptr && row->name_format != nullptr) {
      Token::Change(name, "TO_CHAR", nullptr);
      Token::Remove(call.part, false);
      Token::Remove(call.comma, false);
      AppendRaw(call.x.last, std::string(", ") + row->name_format);
    } else {
      DatePartForPostgres(*this, name, call, "CAST(");
      Append(call.end(), " AS VARCHAR)", name);
    }
    name->data_class = DATA_STRING;
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_CHAR", nullptr);
    MoveValueInFront(*this, name, open, call);
  } else if (IsMySqlTarget()) {
    PartFunctionForMySql(*this, name, call, true);
  }
  return true;
}

// DATETRUNC(part, x): the support file's datetrunc('part', x), of x's own
// type, which reads the part words and their abbreviations; a quoted date
// is read as a timestamp, as SQL Server reads it there. After SET DATEFIRST
// n a week starts on day n: datetrunc('week', x, n).
bool SqlParser::ParseFunctionDatetrunc(Token* name, Token*) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  PartCall call;
  if (!ReadPartCall(*this, call)) return false;
  Token::ChangeRaw(call.part, "'" + QuotesDoubled(SourceText(call.part)) + "'");
  CastLiteralForPostgres(*this, name, call);
  if (!routine_.datefirst.empty() && routine_.datefirst != "7" && call.close != nullptr &&
      IsAnyWord(call.part, {"wk", "ww", "week"}))
    AppendRaw(WithInsertedAfter(call.x.last), ", " + routine_.datefirst);
  return true;
}

// EXTRACT(part FROM x) keeps its form but for SQL Server and MySQL, which
// have YEAR(x) and the like.
bool SqlParser::ParseFunctionExtract(Token* name, Token*) {
  Token* part = GetNextToken();
  Token* from = GetNextWordTokenIf(part, "FROM");
  if (from == nullptr) return false;
  ReadArgument(*this);
  GetNextCharToken(')');

  bool date = IsAnyWord(part, {"YEAR", "MONTH", "DAY"}) && IsSqlServerOrMySqlTarget();
  bool time = IsAnyWord(part, {"HOUR", "MINUTE", "SECOND"}) && IsTarget(SQL_MYSQL);
  if (date || time) {
    Token::Change(name, SourceText(part), nullptr);
    Token::Remove(part, false);
    Token::Remove(from, false);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Single-part functions

namespace {

constexpr SinglePart kYear = {"EXTRACT(YEAR FROM ", "DATE", "TO_DATE(", nullptr, nullptr, nullptr, SS_PREFIX_CASED};
constexpr SinglePart kMonth = {"EXTRACT(MONTH FROM ", "DATE", "TO_DATE(", nullptr, nullptr, nullptr, SS_PREFIX_CASED};
constexpr SinglePart kDay = {"EXTRACT(DAY FROM ", "DATE", "TO_DATE(", nullptr, nullptr, nullptr, SS_PREFIX_CASED};
constexpr SinglePart kHour = {"EXTRACT(HOUR FROM ", "TIME", "TO_TIMESTAMP(", nullptr, "DATEPART", "HH, ",
                              SS_PREFIX_CASED};
constexpr SinglePart kMinute = {"EXTRACT(MINUTE FROM ", "TIME", "TO_TIMESTAMP(", nullptr, "DATEPART", "MI, ",
                                SS_PREFIX_CASED};
constexpr SinglePart kSecond = {"TRUNC(EXTRACT(SECOND FROM ", "TIME", "TO_TIMESTAMP(", nullptr, "DATEPART", "SS, ",
                                SS_PREFIX_CASED};
constexpr SinglePart kDayofweek = {nullptr, nullptr, nullptr, ", 'D')", "DATEPART", "dw, ", SS_PREFIX_RAW};
constexpr SinglePart kDayofyear = {nullptr, nullptr, nullptr, ", 'DDD')", "DATEPART", "dy, ", SS_PREFIX_RAW};
constexpr SinglePart kWeek = {nullptr, nullptr, nullptr, ", 'WW')", nullptr, nullptr, SS_PREFIX_RAW};
constexpr SinglePart kWeekIso = {nullptr, nullptr, nullptr, ", 'IW')", nullptr, nullptr, SS_PREFIX_RAW};
constexpr SinglePart kJulianDay = {nullptr, nullptr, nullptr, ", 'J')", nullptr, nullptr, SS_PREFIX_RAW};
constexpr SinglePart kMicrosecond = {nullptr, nullptr, nullptr, ", 'FF6')", nullptr, nullptr, SS_PREFIX_RAW};
constexpr SinglePart kMidnightSeconds = {nullptr, nullptr, nullptr, ", 'SSSSS')", nullptr, nullptr, SS_PREFIX_RAW};

// The tokens of a single-part call: x, an optional second argument, ")".
struct SingleCall {
  Argument x;
  Token* comma = nullptr;
  Argument second;
  Token* close = nullptr;
};

enum SecondKind { SECOND_NONE, SECOND_EXPRESSION, SECOND_TOKEN };

// Reads "x [, second])"; false when no token follows the "(".
bool ReadSingleCall(SqlParser& p, SecondKind kind, SingleCall& call) {
  call.x = ReadArgument(p);
  if (call.x.first == nullptr) return false;
  if (kind != SECOND_NONE && (call.comma = p.GetNextCharToken(',')) != nullptr) {
    if (kind == SECOND_EXPRESSION) {
      call.second = ReadArgument(p);
    } else {
      call.second.first = call.second.last = p.GetNextToken();
    }
  }
  call.close = p.GetNextCharToken(')');
  return true;
}

// A string literal x wrapped as `opening`x")".
void WrapLiteral(SqlParser& p, Token* name, const Argument& x, const char* opening) {
  if (!x.IsString()) return;
  p.Prepend(x.first, opening, name);
  p.AppendRaw(x.last, ")");
}

// The rewrites of one table row, by target.
void RewriteSinglePart(SqlParser& p, Token* name, Token* open, const SingleCall& call, const SinglePart& row) {
  if (p.IsTarget(SQL_POSTGRESQL) && row.postgres != nullptr) {
    ReadOffsetAsLocalTime(p, call.x.first, call.x.last);
    Token::Change(name, row.postgres, nullptr);
    Token::Remove(open, true);
    // PostgreSQL has no one-argument TO_DATE or TO_TIMESTAMP.
    if (call.x.IsString()) {
      p.Prepend(call.x.first, "CAST(", name);
      p.Append(call.x.last, std::string(" AS ") + row.postgres_cast + ")", name);
    }
  } else if (p.IsTarget(SQL_ORACLE) && row.postgres != nullptr) {
    Token::Change(name, row.postgres, nullptr);
    Token::Remove(open, true);
    WrapLiteral(p, name, call.x, row.oracle_wrap);
  } else if (p.IsTarget(SQL_ORACLE) && row.oracle_format != nullptr) {
    Token::Change(name, "TO_NUMBER(TO_CHAR", nullptr);
    p.Append(call.x.last, row.oracle_format);
  } else if (p.IsTarget(SQL_SQLSERVER) && row.sqlserver_name != nullptr) {
    Token::Change(name, row.sqlserver_name, nullptr);
    if (row.prefix_kind == SS_PREFIX_RAW) p.AppendRaw(open, row.sqlserver_prefix);
    else p.Append(open, row.sqlserver_prefix, name);
  }
}

bool ParseSinglePart(SqlParser& p, Token* name, Token* open, const SinglePart& row) {
  SingleCall call;
  if (!ReadSingleCall(p, SECOND_NONE, call)) return false;
  RewriteSinglePart(p, name, open, call, row);
  if (p.IsTarget(SQL_POSTGRESQL) && row.postgres != nullptr) MarkIntegerPart(p, name, call.close);
  return true;
}

// Oracle's TO_NUMBER(TO_CHAR(x, ...)) head, a string literal read by TO_DATE.
void OracleNumberOfLiteral(SqlParser& p, Token* name, const SingleCall& call) {
  Token::Change(name, "TO_NUMBER(TO_CHAR", nullptr);
  WrapLiteral(p, name, call.x, "TO_DATE(");
}

}  // namespace

// The single-part functions by the constant of their rows in the table of
// built-in functions.
bool SqlParser::ParseFunctionSinglePart(Token* name, Token* open, std::string_view part) {
  static constexpr std::pair<std::string_view, const SinglePart*> kParts[] = {
      {"YEAR", &kYear},
      {"MONTH", &kMonth},
      {"DAY", &kDay},
      {"HOUR", &kHour},
      {"MINUTE", &kMinute},
      {"DAYOFWEEK", &kDayofweek},
      {"DAYOFYEAR", &kDayofyear},
      {"WEEK", &kWeek},
      {"WEEK_ISO", &kWeekIso},
      {"JULIAN_DAY", &kJulianDay},
      {"MICROSECOND", &kMicrosecond},
      {"MIDNIGHT_SECONDS", &kMidnightSeconds},
  };
  for (const auto& [text, row] : kParts)
    if (text == part) return ParseSinglePart(*this, name, open, *row);
  return false;
}

// SECOND(x [, y]): whole seconds.
bool SqlParser::ParseFunctionSecond(Token* name, Token* open) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_EXPRESSION, call)) return false;
  RewriteSinglePart(*this, name, open, call, kSecond);
  if (IsOracleOrPostgreSqlTarget()) AppendRaw(call.close, ")");
  if (IsTarget(SQL_POSTGRESQL)) MarkIntegerPart(*this, name, call.close);
  return true;
}

// DAYOFWEEK_ISO counts from Monday: SQL Server needs SET DATEFIRST 1.
bool SqlParser::ParseFunctionDayofweekIso(Token* name, Token* open) {
  if (!ParseSinglePart(*this, name, open, kDayofweek)) return false;
  if (IsTarget(SQL_SQLSERVER)) routine_.datefirst_used = 1;
  return true;
}

// QUARTER(x).
bool SqlParser::ParseFunctionQuarter(Token* name, Token* open) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_NONE, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    OracleNumberOfLiteral(*this, name, call);
    Prepend(call.close, ", 'Q')", name);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "DATEPART", nullptr);
    Append(open, "Q, ", name);
  }
  return true;
}

// DOW(x).
bool SqlParser::ParseFunctionDow(Token* name, Token*) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_NONE, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    OracleNumberOfLiteral(*this, name, call);
    Append(WithInsertedAfter(call.x.last), ", 'D')", call.x.last);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "DATEPART", nullptr);
    Prepend(call.x.first, "DW, ", name);
  }
  return true;
}

// DAYOFMONTH(x) is DAY(x) in SQL Server.
bool SqlParser::ParseFunctionDayofmonth(Token* name, Token*) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_NONE, call)) return false;
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "DAY", nullptr);
  return true;
}

namespace {

// DAYNAME(x [, locale]) and MONTHNAME(x [, locale]).
void RewriteNameOf(SqlParser& p, Token* name, Token* open, const SingleCall& call, const char* format,
                   const char* sqlserver_part, bool before_value) {
  if (p.IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_CHAR", nullptr);
    WrapLiteral(p, name, call.x, "TO_DATE(");
    p.Append(WithInsertedAfter(call.x.last), format, call.x.last);
    Token* locale = call.second.first;
    if (Is(locale, "'CLDR181_en_US'")) Token::Change(locale, "'NLS_DATE_LANGUAGE = AMERICAN'", nullptr);
    else if (Is(locale, "'CLDR181_de_DE'")) Token::Change(locale, "'NLS_DATE_LANGUAGE = GERMAN'", nullptr);
    else if (Is(locale, "'CLDR181_fr_FR'")) Token::Change(locale, "'NLS_DATE_LANGUAGE = FRENCH'", nullptr);
  } else if (p.IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "DATENAME", nullptr);
    if (before_value) p.Prepend(call.x.first, sqlserver_part, name);
    else p.Append(open, sqlserver_part, name);
  }
}

}  // namespace

bool SqlParser::ParseFunctionDayname(Token* name, Token* open) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_TOKEN, call)) return false;
  RewriteNameOf(*this, name, open, call, ", 'Day'", "DW, ", true);
  return true;
}

bool SqlParser::ParseFunctionMonthname(Token* name, Token* open) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_TOKEN, call)) return false;
  RewriteNameOf(*this, name, open, call, ", 'Month'", "MONTH, ", false);
  return true;
}

// DAYS(x [, n]): a day number for Oracle; with a number n, DATEADD for SQL
// Server.
bool SqlParser::ParseFunctionDays(Token* name, Token* open) {
  SingleCall call;
  if (!ReadSingleCall(*this, SECOND_EXPRESSION, call)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TRUNC", nullptr);
    WrapLiteral(*this, name, call.x, "TO_DATE(");
    Token* after = WithInsertedAfter(call.x.last);
    if (IsSource(SQL_DB2)) Append(after, " - DATE '0001-01-02'", name);
    else if (IsSource(SQL_DIALECT_9)) Append(after, " - DATE '0000-03-02'", name);
  } else if (IsTarget(SQL_SQLSERVER) && call.second.first != nullptr && Token::IsNumber(call.second.first)) {
    Token::Change(name, "DATEADD", nullptr);
    Append(open, "DAY, ", name);
    AppendCopies(open, call.second.first, call.second.last, true);
    AppendRaw(open, ", ");
    Token::Remove(call.comma, true);
    Token::RemoveRange(call.second.first, call.second.last);
  }
  return true;
}
