// DATEADD, DATEDIFF, ADD_MONTHS, MONTHS_BETWEEN, TIMESTAMPADD, TIMESTAMPDIFF,
// ADDDATE and DATE_SUB: interval arithmetic or a function per unit, by target.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// The interval unit of a DATEADD part word; a quarter is 3 months.
struct IntervalUnit {
  const char* unit;
  int factor;
};
const IntervalUnit* DateaddUnit(const Token* part) {
  static const IntervalUnit kYear{"YEAR", 1}, kQuarter{"MONTH", 3}, kMonth{"MONTH", 1}, kWeek{"WEEK", 1},
      kDay{"DAY", 1}, kHour{"HOUR", 1}, kMinute{"MINUTE", 1}, kSecond{"SECOND", 1}, kMilli{"MILLISECOND", 1},
      kMicro{"MICROSECOND", 1};
  if (IsAnyWord(part, {"YEAR", "YY", "YYYY"})) return &kYear;
  if (IsAnyWord(part, {"QUARTER", "QQ", "Q"})) return &kQuarter;
  if (IsAnyWord(part, {"MONTH", "MM", "M"})) return &kMonth;
  if (IsAnyWord(part, {"WEEK", "WK", "WW"})) return &kWeek;
  if (IsAnyWord(part, {"DAY", "DD", "D", "DAYOFYEAR", "DY", "Y", "WEEKDAY", "DW", "W"})) return &kDay;
  if (IsAnyWord(part, {"HOUR", "HH"})) return &kHour;
  if (IsAnyWord(part, {"MINUTE", "MI", "N"})) return &kMinute;
  if (IsAnyWord(part, {"SECOND", "SS", "S"})) return &kSecond;
  if (IsAnyWord(part, {"MILLISECOND", "MS"})) return &kMilli;
  if (IsAnyWord(part, {"MICROSECOND", "MCS"})) return &kMicro;
  return nullptr;
}

// The unit whose boundaries DATEDIFF counts, by its word or abbreviation, or
// null: the support functions are datediff_<unit> and datediff_big('<unit>', ...).
const char* DatediffUnit(const Token* part) {
  if (IsAnyWord(part, {"YEAR", "YY", "YYYY"})) return "year";
  if (IsAnyWord(part, {"QUARTER", "QQ", "Q"})) return "quarter";
  if (IsAnyWord(part, {"MONTH", "MM", "M"})) return "month";
  if (IsAnyWord(part, {"WEEK", "WK", "WW"})) return "week";
  if (IsAnyWord(part, {"DAY", "DD", "D", "DAYOFYEAR", "DY", "Y", "WEEKDAY", "DW", "W"})) return "day";
  if (IsAnyWord(part, {"HOUR", "HH"})) return "hour";
  if (IsAnyWord(part, {"MINUTE", "MI", "N"})) return "minute";
  if (IsAnyWord(part, {"SECOND", "SS", "S"})) return "second";
  if (IsAnyWord(part, {"MILLISECOND", "MS"})) return "millisecond";
  if (IsAnyWord(part, {"MICROSECOND", "MCS"})) return "microsecond";
  if (IsAnyWord(part, {"NANOSECOND", "NS"})) return "nanosecond";
  return nullptr;
}

// The MySQL unit of a part word; "" leaves it as written.
const char* MysqlUnit(const Token* part, bool dateadd) {
  if (Is(part, "yy")) return "year";
  if (Is(part, "qq")) return "quarter";
  if (Is(part, "mm")) return "month";
  if (Is(part, "wk")) return "week";
  if (Is(part, "dd")) return "day";
  if (IsAnyWord(part, {"dy", "dw", "dayofyear", "weekday"})) return dateadd ? "day" : "";
  if (Is(part, "hh")) return "hour";
  if (Is(part, "mi")) return "minute";
  if (Is(part, "ss")) return "second";
  if (IsAnyWord(part, {"ms", "millisecond", "us"})) return "microsecond";
  return "";
}

bool IsMillisecond(const Token* part) { return IsAnyWord(part, {"ms", "millisecond"}); }

// A whole number times a factor, into *out; false when the number or the
// product does not fit 64 bits (the count then stays as written).
bool ScaledNumber(const std::string& text, int factor, std::string* out) {
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  long long product = 0;
  if (errno == ERANGE || end == text.c_str() || *end != '\0' || __builtin_mul_overflow(value, factor, &product))
    return false;
  *out = std::to_string(product);
  return true;
}

// The whole part of a count written [+-]digits[.digits], as SQL Server
// truncates DATEADD's count toward zero (1.7 is 1, -1.7 is -1); false for
// other forms.
bool WholeCount(const std::string& text, std::string* out) {
  size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  const size_t digits_begin = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  std::string whole = text.substr(0, i);
  bool any_digit = i > digits_begin;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const size_t fraction_begin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    any_digit = any_digit || i > fraction_begin;
  }
  if (!any_digit || i != text.size()) return false;
  if (whole.find_first_not_of("+-0") == std::string::npos) whole = "0";
  *out = whole;
  return true;
}

// Whether a count needs TRUNC to be whole: a number with a fraction or an
// exponent in it.
bool MayHaveFraction(const Argument& n) {
  for (Token* t = n.first; t != nullptr; t = t->next) {
    const std::string text = SourceText(t);
    const bool number = (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && !text.empty() &&
                        (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') &&
                        text.find_first_of("xX") == std::string::npos;
    if (!t->IsRemoved() && number && text.find_first_of(".eE") != std::string::npos) return true;
    if (t == n.last) break;
  }
  return false;
}

// Whether an argument is the current time as PostgreSQL writes it.
bool IsCurrentTime(const Token* t) {
  std::string text = OutputText(t);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* word : {"NOW", "CURRENT_TIMESTAMP", "CURRENT_DATE", "LOCALTIMESTAMP", "CLOCK_NOW", "CLOCK_TIMESTAMP"}) {
    std::string_view w(word);
    if (text.compare(0, w.size(), w) == 0 &&
        (text.size() == w.size() || !(std::isalnum(static_cast<unsigned char>(text[w.size()])) || text[w.size()] == '_')))
      return true;
  }
  return false;
}

// A date given as a number that is not written out (a DATEDIFF, an integer
// variable): days from 1900-01-01 as well.
void ChangeDayCountToDate(SqlParser& p, const Argument& a, Token* model) {
  if (a.IsOneNumber() || (a.first->data_class != DATA_NUMBER && !IsAnyWord(a.first, {"DATEDIFF", "DATEDIFF_BIG"})))
    return;
  DayCountAsTimestamp(p, a.first, a.last, model);
}

// A DATE value, which DATEADD gives back as a DATE.
bool IsDateValue(const Argument& a) { return a.first->data_class == DATA_DATETIME && a.first->subclass == SUBCLASS_DATE; }

// Copies of the count before the name, in parentheses when it is more than one token.
void PrependCount(SqlParser& p, Token* name, const Argument& n) {
  bool many = n.first != n.last;
  if (many) p.PrependRaw(name, "(");
  p.PrependCopies(name, n.first, n.last, false);
  if (many) p.PrependRaw(name, ")");
}

// A string literal, the current time or a DATE value is read by DATEDIFF's
// functions as a timestamp, which counts no daylight-saving hour.
void CastToTimestamp(SqlParser& p, Token* name, const Argument& a) {
  bool date = (a.first == a.last || Is(a.first, "DATEADD")) && IsDateValue(a);
  if (!a.IsString() && !date && !IsCurrentTime(a.first)) return;
  p.Prepend(WithInsertedBefore(a.first), "CAST(", name);
  p.Append(a.last, " AS TIMESTAMP)", name);
}

// A TIME variable, parameter or column. DATEDIFF's functions take
// timestamps, and T-SQL reads a TIME there as that time on 1900-01-01.
void TimeOnFirstDay(SqlParser& p, Token* name, const Argument& a) {
  if (a.first != a.last || a.first->source == nullptr || a.first->source_len == 0) return;
  const ScriptTypes::Kind kind =
      a.first->source[0] == '@' ? ScriptTypes::KindOf(TypeAfterDeclaration(p.FindVariableOrParameter(a.first)).word)
                                : p.ScriptKind(a.first);
  if (kind == ScriptTypes::KIND_TIME) p.Prepend(WithInsertedBefore(a.first), "DATE '1900-01-01' + ", name);
}

// DATEADD for PostgreSQL: one parenthesised term (x + INTERVAL 'n unit'), or
// (x + INTERVAL '1 unit' * n) for a count that is not a plain number. Comments
// in the call stay where they were, outside the interval's literal.
void DateaddForPostgres(SqlParser& p, Token* name, Token* open, Token* part, const Argument& n, const Argument& x,
                        Token* close) {
  const IntervalUnit* unit = DateaddUnit(part);
  const int factor = unit != nullptr ? unit->factor : 1;
  // A count with a fraction is truncated; one whose product with the unit's
  // factor does not fit goes into the multiplier as it is written.
  std::string count;
  bool literal = false;
  if (n.IsOneNumber() && WholeCount(SourceText(n.first), &count))
    literal = factor == 1 || ScaledNumber(count, factor, &count);

  // PostgreSQL adds an interval to a DATE as a timestamp.
  const bool date = IsDateValue(x);
  DayNumberAsTimestamp(x, name);
  ChangeDayCountToDate(p, x, name);
  if (x.IsString()) {
    p.Prepend(x.first, "CAST(", name);
    p.Append(x.last, " AS TIMESTAMP)", name);
  }
  if (close == nullptr) close = p.AppendRaw(WithInsertedAfter(x.last), ")");

  p.Prepend(close, " + INTERVAL '", name);
  p.PrependRaw(close, literal ? count + " " : std::to_string(factor) + " ");
  if (unit != nullptr) p.Prepend(close, unit->unit, part);
  else p.PrependRaw(close, OutputText(part));
  p.PrependRaw(close, "'");
  Token* count_first = WithInsertedBefore(n.first);
  Token* count_last = WithInsertedAfter(n.last);
  if (!literal) {
    p.PrependRaw(close, " * ");
    // A FLOAT or DECIMAL variable or column is cut as a literal is; a
    // whole literal past BIGINT's range is whole already.
    const bool trunc =
        MayHaveFraction(n) || (!n.IsOneNumber() && number_kinds::IsFraction(number_kinds::KindOf(p, n)));
    const bool many = n.first != n.last;
    if (trunc) p.Prepend(close, "TRUNC(", name);
    else if (many) p.PrependRaw(close, "(");
    p.PrependCopies(close, count_first, count_last, false);
    if (trunc || many) p.PrependRaw(close, ")");
  }
  if (date) p.Prepend(close, " AS DATE", name);

  // The call's own tokens before x go; comments stay, and with one among
  // them the blanks stay too. The count's tokens go whole: its copy stands
  // behind the interval.
  bool comment = false;
  for (Token* t = open; t != nullptr && t != x.first; t = t->next) {
    if (t == count_first) t = count_last;
    else if (t->type == TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0) comment = true;
  }
  Token::Change(name, date ? "CAST(" : "(", nullptr);
  Token* x_begin = WithInsertedBefore(x.first);
  // A line end stays with the indentation after it.
  bool indent = false;
  for (Token* t = open; t != nullptr && t != x_begin; t = t->next) {
    const bool line_end = t->chr == '\n' || t->chr == '\r';
    indent = line_end || (indent && Token::IsBlank(t));
    if (t->type != TOKEN_COMMENT && !indent && (!comment || !Token::IsBlank(t))) t->flags |= TOKEN_REMOVED;
  }
  for (Token* t = count_first; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (t == count_last) break;
  }
}

// Whether DATEADD's date is a DATETIME, whose result is one too: a
// DATETIME variable or parameter, a string literal, a number of days, or
// DATEADD of one of these. The current time keeps PostgreSQL's digits, as
// GETDATE() does elsewhere.
bool IsDatetimeDate(SqlParser& p, const Argument& x) {
  if (x.first == x.last) return x.IsString() || x.IsOneNumber() || TypeOfVariable(p, x).word == "DATETIME";
  return Is(x.first, "DATEADD") && x.first->data_class == DATA_DATETIME && x.first->subclass == SUBCLASS_DATETIME &&
         IsCallAlone(x.first, x.last);
}

}  // namespace

// DATEADD(part, n, x). Milliseconds added to a DATETIME give a DATETIME,
// in its steps of 1/300 second: datetime_round(x + INTERVAL '-1
// MILLISECOND') is midnight again for a midnight x, as in SQL Server, where
// PostgreSQL would keep 23:59:59.999.
bool SqlParser::ParseFunctionDateadd(Token* name, Token* open) {
  Token* part = GetNextIdentToken(IDENT_NAME);
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument n = ReadArgumentOrFirstToken(*this);
  if (n.first == nullptr) return false;
  Token* comma2 = GetNextCharToken(',');
  if (comma2 == nullptr) return false;
  Argument x = ReadArgumentOrFirstToken(*this);
  if (x.first == nullptr) return false;
  Token* close = GetNextCharToken(')');

  const bool datetime = IsTarget(SQL_POSTGRESQL) && IsSqlServerSource() && !Learning() && IsDatetimeDate(*this, x);
  if (IsTarget(SQL_POSTGRESQL)) {
    DateaddForPostgres(*this, name, open, part, n, x, close);
    if (datetime && IsMillisecond(part)) PrependRaw(name, "datetime_round");
  } else if (IsTarget(SQL_ORACLE)) {
    if (IsAnyWord(part, {"DAY", "DD"})) AppendRaw(part, "(5)");
    if (n.IsOneNumber()) {
      Token::Change(name, "INTERVAL '", nullptr);
      Token::Remove(open, true);
      Token::Remove(comma1, true);
      Token::Change(comma2, " +", nullptr);
      Token::Remove(close, true);
      AppendCopy(name, n.first);
      AppendRaw(name, "' ");
      Token::Remove(n.first, true);
    } else {
      PrependCount(*this, name, n);
      Token::Change(name, " * INTERVAL '1' ", nullptr);
      Token::Remove(open, true);
      Token::RemoveRange(comma1, n.last);
      Token::Change(comma2, " +", nullptr);
      Token::Remove(close, true);
    }
  } else if (IsMySqlTarget()) {
    Token::Change(name, "TIMESTAMPADD", nullptr);
    if (IsMillisecond(part)) {
      if (n.first != n.last) {
        PrependRaw(n.first, "(");
        AppendRaw(n.last, ")");
      }
      AppendRaw(WithInsertedAfter(n.last), " * 1000");
    }
    const char* unit = MysqlUnit(part, true);
    if (*unit != '\0') Token::Change(part, unit, part);
  }
  name->data_class = DATA_DATETIME;
  if (IsTarget(SQL_POSTGRESQL) && IsDateValue(x)) name->subclass = SUBCLASS_DATE;
  else if (datetime) name->subclass = SUBCLASS_DATETIME;
  return true;
}

// DATEDIFF(part, start, end) and DATEDIFF_BIG; DATEDIFF(start, end) from MySQL.
bool SqlParser::ParseFunctionDatediff(Token* name, Token* open) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseFunctionDatediff(%.*s/%.*s)", LenOrNull(name), TxtOrNull(name),
                 name == nullptr ? 6 : static_cast<int>(name->replacement_len()),
                 name == nullptr ? "<null>" : name->replacement != nullptr ? name->replacement : "");
  (void)open;
  const bool from_mysql = IsSource(SQL_MYSQL);
  // DATEDIFF_BIG counts as a bigint; other targets keep it as written.
  const bool big = Is(name, "DATEDIFF_BIG");
  if (big && (from_mysql || !IsTarget(SQL_POSTGRESQL))) return ParseGenericFunction(name);
  Token* part = nullptr;
  Token* comma1 = nullptr;
  if (!from_mysql) {
    part = GetNextIdentToken(IDENT_NAME);
    comma1 = GetNextCharToken(',');
    if (comma1 == nullptr) return false;
  }
  Argument start = ReadArgumentOrFirstToken(*this);
  if (start.first == nullptr) return false;
  Token* comma2 = GetNextCharToken(',');
  if (comma2 == nullptr) return false;
  Argument end = ReadArgumentOrFirstToken(*this);
  if (end.first == nullptr) return false;
  Token* close = GetNextCharToken(')');

  if (from_mysql) {
    if (IsTarget(SQL_ORACLE)) {
      Token::Remove(name, true);
      Token::Remove(open, true);
      for (const Argument* a : {&start, &end}) {
        if (!a->IsString()) continue;
        Prepend(a->first, "TO_DATE(", name);
        AppendRaw(a->last, ")");
      }
      Token::ChangeRaw(comma2, "-");
      Token::Remove(close, true);
    }
    return true;
  }

  if (IsTarget(SQL_POSTGRESQL)) {
    tk_logger::log(tk_log_detail, "datepart=[%.*s], start=[%.*s], end=[%.*s]", Len(part), Txt(part),
                   static_cast<int>(start.first->replacement_len()),
                   start.first->replacement != nullptr ? start.first->replacement : "",
                   static_cast<int>(end.first->replacement_len()),
                   end.first->replacement != nullptr ? end.first->replacement : "");
    // A unit without a function keeps the call as written.
    const char* unit = DatediffUnit(part);
    if (unit == nullptr) return true;
    if (big) {
      Token::ChangeRaw(part, std::string("'") + unit + "'");
    } else {
      Token::Change(name, std::string("datediff_") + unit, nullptr);
      Token::Remove(part, true);
      Token::Remove(comma1, true);
    }
    DayNumberAsTimestamp(start, name);
    DayNumberAsTimestamp(end, name);
    CastToTimestamp(*this, name, start);
    CastToTimestamp(*this, name, end);
    TimeOnFirstDay(*this, name, start);
    TimeOnFirstDay(*this, name, end);
  } else if (IsTarget(SQL_ORACLE)) {
    auto to_date = [&](const Argument& a) {
      if (!a.IsString()) return;
      Prepend(a.first, "TO_DATE(", name);
      AppendRaw(a.last, ")");
    };
    bool month = IsAnyWord(part, {"MONTH", "MM"}), year = IsAnyWord(part, {"YEAR", "YY"});
    bool day = IsAnyWord(part, {"DAY", "DD"});
    const char* factor = IsAnyWord(part, {"HOUR", "HH"})     ? " * 24"
                         : IsAnyWord(part, {"MINUTE", "MI"}) ? " * 1440"
                         : IsAnyWord(part, {"SECOND", "SS"}) ? " * 86400"
                                                           : nullptr;
    if (!month && !year && !day && factor == nullptr) return true;
    to_date(start);
    to_date(end);
    Token::Remove(part, true);
    if (month || year) {
      // MONTHS_BETWEEN(end, start)
      Token::Change(name, "MONTHS_BETWEEN", nullptr);
      AppendCopies(open, end.first, end.last, false);
      Token::RemoveRange(comma2, end.last);
      if (year) AppendRaw(close, " / 12");
    } else if (day) {
      // end - start
      Token::Remove(name, true);
      Token::Remove(open, true);
      AppendCopies(open, end.first, end.last, false);
      Token::Change(comma1, " -", nullptr);
      Token::RemoveRange(comma2, close != nullptr ? close : end.last);
    } else {
      // (end - start) * factor
      Token::Remove(name, true);
      AppendCopies(open, end.first, end.last, false);
      Token::Change(comma1, " -", nullptr);
      Token::RemoveRange(comma2, end.last);
      AppendRaw(close, factor);
    }
  } else if (IsMySqlTarget()) {
    Token::Change(name, "TIMESTAMPDIFF", nullptr);
    if (IsMillisecond(part)) AppendRaw(close, "/1000");
    const char* unit = MysqlUnit(part, false);
    if (*unit != '\0') Token::Change(part, unit, part);
  }
  return true;
}

// ADD_MONTHS(x, n).
bool SqlParser::ParseFunctionAddMonths(Token* name, Token* open) {
  Argument x = ReadArgumentOrFirstToken(*this);
  if (x.first == nullptr) return false;
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  Argument n = ReadArgumentOrFirstToken(*this);
  if (n.first == nullptr) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER) || IsMySqlTarget()) {
    Token::Change(name, IsTarget(SQL_SQLSERVER) ? "DATEADD" : "TIMESTAMPADD", nullptr);
    Append(open, "MONTH, ", name);
    AppendCopies(WithInsertedAfter(open), n.first, n.last, true);
    AppendRaw(WithInsertedAfter(open), ", ");
    Token::RemoveRange(comma, n.last);
  }
  return true;
}

// MONTHS_BETWEEN(a, b).
bool SqlParser::ParseFunctionMonthsBetween(Token* name, Token*) {
  if (ReadArgumentOrFirstToken(*this).first == nullptr) return false;
  if (GetNextCharToken(',') == nullptr) return false;
  if (ReadArgumentOrFirstToken(*this).first == nullptr) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) PrependRaw(name, "dbo.");
  return true;
}

// TIMESTAMPADD(unit, n, x).
bool SqlParser::ParseFunctionTimestampadd(Token* name, Token*) {
  Token* unit = GetNextToken();
  if (unit == nullptr) return false;
  if (GetNextCharToken(',') == nullptr) return false;
  if (ReadArgumentOrFirstToken(*this).first == nullptr) return false;
  if (GetNextCharToken(',') == nullptr) return false;
  if (ReadArgumentOrFirstToken(*this).first == nullptr) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "DATEADD", nullptr);
    static const char* const kParts[][2] = {
        {"SQL_TSI_YEAR", "yy"},   {"SQL_TSI_QUARTER", "qq"}, {"SQL_TSI_MONTH", "mm"},
        {"SQL_TSI_WEEK", "wk"},   {"SQL_TSI_DAY", "dd"},     {"SQL_TSI_HOUR", "hh"},
        {"SQL_TSI_MINUTE", "mi"}, {"SQL_TSI_SECOND", "ss"},  {"SQL_TSI_FRAC_SECOND", "ss"},
    };
    for (const auto& p : kParts) {
      if (!Is(unit, p[0])) continue;
      Token::ChangeRaw(unit, p[1]);
      break;
    }
  }
  return true;
}

// TIMESTAMPDIFF(a, b) keeps its form.
bool SqlParser::ParseFunctionTimestampdiff(Token*, Token*) {
  if (ReadArgumentOrFirstToken(*this).first == nullptr) return false;
  if (GetNextCharToken(',') == nullptr) return false;
  if (ReadArgumentOrFirstToken(*this).first == nullptr) return false;
  GetNextCharToken(')');
  return true;
}

namespace {

// ADDDATE(x, n) and DATE_SUB(x, n): x + n and x - n for Oracle.
bool AddOrSubtractDays(SqlParser& p, Token* name, Token* open, const char* op) {
  if (ReadArgumentOrFirstToken(p).first == nullptr) return false;
  Token* comma = p.GetNextCharToken(',');
  if (comma == nullptr) return false;
  if (ReadArgumentOrFirstToken(p).first == nullptr) return false;
  Token* close = p.GetNextCharToken(')');
  if (p.IsTarget(SQL_ORACLE)) {
    Token::Remove(name, true);
    Token::Remove(open, true);
    Token::Remove(close, true);
    Token::Change(comma, op, nullptr);
  }
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionAdddate(Token* name, Token* open) {
  return AddOrSubtractDays(*this, name, open, " +");
}

// DATE_SUB and SUBDATE.
bool SqlParser::ParseFunctionDateSub(Token* name, Token* open) {
  return AddOrSubtractDays(*this, name, open, " -");
}

void function_args::DayNumberAsTimestamp(const Argument& a, const Token* model) {
  if (!a.IsOneNumber()) return;
  std::string text = SourceText(a.first);
  bool zero = text.find_first_not_of("+-0.") == std::string::npos;
  Token::Change(a.first, zero ? "TIMESTAMP '1900-01-01'" : "TIMESTAMP '1900-01-01' + INTERVAL '" + text + " DAY'", model);
}

void function_args::DayCountAsTimestamp(SqlParser& p, Token* first, Token* last, Token* model) {
  Token* begin = WithInsertedBefore(first);
  p.Prepend(begin, "TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * ", model);
  if (first == last) return;
  p.PrependRaw(begin, "(");
  p.AppendRaw(WithInsertedAfter(last), ")");
}
