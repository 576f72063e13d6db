// CAST and CONVERT; TRY_CAST, TRY_CONVERT and TRY_PARSE, which for PostgreSQL
// call the support file's try_cast and try_parse.
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/datatypes/type_support.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/string_fit.h"
#include "sqlparser/functions/value_text.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;
using sqltypes::IsPlainOrBracketed;

namespace {

// A date style of CONVERT and the PostgreSQL mask that writes or reads it;
// width is the length of the text the style gives. A style that only
// writes is not used to read text; `fix` is what REPLACE does to the
// written text (its arguments after the text).
struct StyleMask {
  int code;
  const char* mask;
  int width;
  bool reads = true;
  const char* fix = nullptr;
};

// Day and hour padded with a blank: " 01" becomes "  1".
constexpr const char* kBlankPadded = "' 0', '  '";
// No fraction when the milliseconds are 0.
constexpr const char* kNoZeroFraction = "'.000', ''";

const StyleMask kPostgresStyles[] = {
    {0, "'Mon DD YYYY HH12:MIAM'", 19, false, kBlankPadded},
    {1, "'MM/DD/YY'", 8, false},
    {2, "'YY.MM.DD'", 8, false},
    {3, "'DD/MM/YY'", 8, false},
    {4, "'DD.MM.YY'", 8, false},
    {5, "'DD-MM-YY'", 8, false},
    {6, "'DD Mon YY'", 9, false},
    {7, "'Mon dd, yy'", 10},
    {8, "'HH24:MI:SS'", 8},
    {9, "'Mon DD YYYY HH12:MI:SS:MSAM'", 26, false, kBlankPadded},
    {10, "'MM-DD-YY'", 8, false},
    {11, "'YY/MM/DD'", 8, false},
    {12, "'YYMMDD'", 6, false},
    {13, "'DD Mon YYYY HH24:MI:SS:MS'", 24, false},
    {14, "'HH24:MI:SS:MS'", 12, false},
    {20, "'YYYY-MM-DD HH24:MI:SS'", 19},
    {21, "'YYYY-MM-DD HH24:MI:SS.MS'", 23},
    {22, "'MM/DD/YY HH12:MI:SS AM'", 20, false, kBlankPadded},
    {23, "'YYYY-MM-DD'", 10},
    {100, "'Mon DD YYYY HH12:MIAM'", 19, false, kBlankPadded},
    {101, "'MM/DD/YYYY'", 10},
    {102, "'YYYY.MM.DD'", 10},
    {103, "'DD/MM/YYYY'", 10},
    {104, "'dd.mm.yyyy'", 10},
    {105, "'DD-MM-YYYY'", 10},
    {106, "'DD Mon YYYY'", 11},
    {107, "'Mon DD, YYYY'", 12},
    {108, "'HH24:MI:SS'", 8},
    {109, "'Mon DD YYYY HH12:MI:SS:MSAM'", 26, false, kBlankPadded},
    {110, "'MM-DD-YYYY'", 10},
    {111, "'YYYY/MM/DD'", 10},
    {112, "'YYYYMMDD'", 8},
    {113, "'DD Mon YYYY HH24:MI:SS:MS'", 24, false},
    {114, "'HH24:MI:SS:MS'", 12},
    {120, "'YYYY-MM-DD HH24:MI:SS'", 19},
    {121, "'YYYY-MM-DD HH24:MI:SS.MS'", 23},
    {126, "'YYYY-MM-DD\"T\"HH24:MI:SS.MS'", 23, true, kNoZeroFraction},
    {127, "'YYYY-MM-DD\"T\"HH24:MI:SS.MS'", 23, false, kNoZeroFraction},
};

// SQL Server's text of a DATETIME without a style (CAST, CONVERT).
const StyleMask& DefaultDateStyle() { return kPostgresStyles[0]; }

// Styles of a SQL Server source for the MySQL targets.
const struct {
  const char* code;
  const char* mask;
} kMysqlStyles[] = {
    {"101", "'%m/%d/%Y'"}, {"103", "'%d/%m/%Y'"}, {"108", "'%T'"},
    {"112", "'%Y%m%d'"},   {"121", "'%Y-%m-%d %T.%f'"}, {"20", "'%Y-%m-%d %T'"},
};

// Styles of dialect 6 for the MySQL targets; a code not listed stays.
const struct {
  const char* codes[2];
  const char* mask;
} kDateFormatStyles[] = {
    {{"0", "100"}, "'%b %d %Y %h:%i%p'"},
    {{"1", nullptr}, "'%m/%d/%y'"},
    {{"101", nullptr}, "'%m/%d/%Y'"},
    {{"2", nullptr}, "'%y.%m.%d'"},
    {{"102", nullptr}, "'%Y.%m.%d'"},
    {{"3", nullptr}, "'%d/%m/%y'"},
    {{"103", nullptr}, "'%d/%m/%Y'"},
    {{"4", nullptr}, "'%d.%m.%y'"},
    {{"104", nullptr}, "'%d.%m.%Y'"},
    {{"5", nullptr}, "'%d-%m-%y'"},
    {{"105", nullptr}, "'%d-%m-%Y'"},
    {{"6", nullptr}, "'%d %b %y'"},
    {{"106", nullptr}, "'%d %b %Y'"},
    {{"7", nullptr}, "'%b %d, %y'"},
    {{"107", nullptr}, "'%b %d, %Y'"},
    {{"8", "108"}, "'%H:%i:%s'"},
    {{"9", "109"}, "'%b %d %Y %h:%i:%s:%f%p'"},
    {{"10", nullptr}, "'%m-%d-%y'"},
    {{"110", nullptr}, "'%m-%d-%Y'"},
    {{"11", nullptr}, "'%y/%m/%d'"},
    {{"111", nullptr}, "'%Y/%m/%d'"},
    {{"12", nullptr}, "'%y%m%d'"},
    {{"112", nullptr}, "'%Y%m%d'"},
    {{"13", nullptr}, "'%y/%d/%m'"},
    {{"113", nullptr}, "'%Y/%d/%m'"},
    {{"14", nullptr}, "'%m/%y/%d'"},
    {{"114", nullptr}, "'%m/%Y/%d'"},
    {{"15", nullptr}, "'%d/%y/%m'"},
    {{"115", nullptr}, "'%d/%Y/%m'"},
    {{"16", "116"}, "'%b %d %Y %H:%i:%s'"},
    {{"17", "117"}, "'%h:%i%p'"},
    {{"18", "118"}, "'%H:%i'"},
    {{"19", nullptr}, "'%h:%i:%s:%f%p'"},
    {{"20", nullptr}, "'%H:%i:%s:%f'"},
    {{"21", nullptr}, "'%y/%m/%d %H:%i:%s'"},
    {{"22", nullptr}, "'%y/%m/%d %h:%i%p'"},
    {{"23", nullptr}, "'%Y-%m-%dT%H:%i:%s'"},
    {{"36", "136"}, "'%h:%i:%s.%f%p'"},
    {{"37", "137"}, "'%H:%i:%s.%f'"},
    {{"38", nullptr}, "'%b %d %y %h:%i:%s.%f%p'"},
    {{"138", nullptr}, "'%b %d %Y %h:%i:%s.%f%p'"},
    {{"39", nullptr}, "'%b %d %y %H:%i:%s.%f'"},
    {{"139", nullptr}, "'%b %d %Y %H:%i:%s.%f'"},
    {{"40", nullptr}, "'%y-%m-%d %H:%i:%s.%f'"},
    {{"140", nullptr}, "'%Y-%m-%d %H:%i:%s.%f'"},
};

const StyleMask* FindPostgresStyle(const Token* style) {
  if (style == nullptr || !Token::IsNumber(style)) return nullptr;
  int code = Token::GetInt(style);
  for (const StyleMask& s : kPostgresStyles)
    if (s.code == code) return &s;
  return nullptr;
}

// The mask that reads text in a style as a date: the style's own, then the
// time of day the text may carry after it (PostgreSQL stops where the text
// ends, so a date alone still reads as midnight). DATETIME2 takes six
// digits of a second's fraction, the other types three.
std::string ReadMask(const StyleMask& style, bool micro) {
  std::string mask(style.mask);
  mask.pop_back();
  const char* fraction = micro ? "US" : "MS";
  auto ends_with = [&](std::string_view end) {
    return mask.size() >= end.size() && mask.compare(mask.size() - end.size(), end.size(), end) == 0;
  };
  if (mask.find("HH") == std::string::npos) mask += std::string(" HH24:MI:SS.") + fraction;
  else if (ends_with("SS")) mask += std::string(".") + fraction;
  else if (ends_with("MS")) mask.replace(mask.size() - 2, 2, fraction);
  return mask + "'";
}

// A DATETIME or SMALLDATETIME value written alone (a variable, a
// parameter): SQL Server writes it as text in its default style.
bool IsDatetimeValue(const Token* first, const Token* last) {
  return first != nullptr && first == last && first->data_class == DATA_DATETIME &&
         first->subclass == SUBCLASS_DATETIME;
}

// TO_CHAR(...) at `name` through `close` gets the style's REPLACE and, for a
// shorter text, the LEFT that cuts it as SQL Server cuts it.
void WrapDateText(SqlParser& p, Token* name, Token* close, const StyleMask& style, int length) {
  bool cut = length > 0 && length < style.width;
  if (cut) p.Prepend(name, "LEFT(", name);
  if (style.fix != nullptr) p.Prepend(name, "REPLACE(", name);
  Token* end = WithInsertedAfter(close);
  if (style.fix != nullptr) end = p.AppendRaw(end, std::string(", ") + style.fix + ")");
  if (cut) p.AppendRaw(end, ", " + std::to_string(length) + ")");
}

bool IsCharacterType(const Token* t) {
  return IsPlainOrBracketed(t, "VARCHAR") || IsPlainOrBracketed(t, "CHAR") || IsPlainOrBracketed(t, "NVARCHAR") ||
         IsPlainOrBracketed(t, "NCHAR");
}

bool IsDateType(const Token* t) {
  return IsPlainOrBracketed(t, "DATETIME") || IsPlainOrBracketed(t, "DATETIME2") ||
         IsPlainOrBracketed(t, "SMALLDATETIME") || IsPlainOrBracketed(t, "DATE");
}

// The declared length of a type the type converter has read: its first
// number, 0 for MAX, -1 when it has none (inserted defaults do not count).
int DeclaredLength(Token* type, Token* type_end) {
  for (Token* t = type->next; t != nullptr; t = t->next) {
    if (!(t->flags & TOKEN_INSERTED)) {
      if (Token::IsNumber(t)) return Token::GetInt(t);
      if (Token::IsWord(t, "MAX")) return 0;
    }
    if (t == type_end) break;
  }
  return -1;
}

// The string type's name as T-SQL writes it, brackets aside.
std::string_view StringTypeName(const Token* type) {
  std::string_view name(type->source, type->source_len);
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

// A BINARY value or a number given to a character type: the bytes read as
// characters or written in hex as `style` says, a number too long for
// `length` characters "*" or an overflow error (value_text).
void WriteAsStringType(SqlParser& p, Token* type, int length, Token* first, Token* last, int style) {
  if (type->source == nullptr) return;
  if (string_fit::IsBinaryValue(p, first, last))
    string_fit::BinaryAsText(p, first, last, style,
                             IsPlainOrBracketed(type, "NVARCHAR") || IsPlainOrBracketed(type, "NCHAR"));
  else
    string_fit::FitNumber(p, first, last, StringTypeName(type), length);
}

// A cast of a number with a fraction to an integer type truncates in SQL
// Server and rounds in PostgreSQL: TRUNC(x) inside the cast (see
// number_kinds::TruncateToInteger).
void TruncateForIntegerCast(SqlParser& p, Token* type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSource(SQL_SQLSERVER) || !number_kinds::IsIntegerTypeToken(type)) return;
  number_kinds::TruncateToInteger(p, first, last, type);
}

// The bytes an integer type takes from a binary value.
int IntegerBytes(const Token* type) {
  if (IsPlainOrBracketed(type, "BIGINT")) return 8;
  if (IsPlainOrBracketed(type, "SMALLINT")) return 2;
  if (IsPlainOrBracketed(type, "TINYINT")) return 1;
  return 4;
}

// A BINARY or VARBINARY value cast to an integer type: SQL Server reads its
// last bytes as the number (CAST(SUBSTRING(@bin, 1, 4) AS INT)), where
// PostgreSQL casts no bytea to a number: pellador_bytes_int(x, 4). False
// for any other value.
bool CastBytesToInteger(SqlParser& p, Token* type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSqlServerSource() || !number_kinds::IsIntegerTypeToken(type) ||
      !string_fit::IsBinaryValue(p, first, last))
    return false;
  p.PrependRaw(WithInsertedBefore(first), "pellador_bytes_int(");
  p.AppendRaw(WithInsertedAfter(last), ", " + std::to_string(IntegerBytes(type)) + ")");
  return true;
}

// A number cast to BIT is 1 for any value but 0: PostgreSQL casts only an
// INT to BOOLEAN, and a BIGINT, a COUNT, a SIGN or a DECIMAL becomes (x) <> 0.
void CompareNumberForBitCast(SqlParser& p, Token* type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSource(SQL_SQLSERVER) || !IsPlainOrBracketed(type, "BIT") || p.IsBitOperand(first)) return;
  const number_kinds::NumberKind kind = number_kinds::KindOf(p, function_args::Argument{first, last});
  const bool number = (kind != number_kinds::NUMBER_UNKNOWN && kind != number_kinds::NUMBER_INTEGER) ||
                      (first->type == TOKEN_FUNCTION && IsAnyWord(first, {"COUNT", "COUNT_BIG", "SIGN"}));
  if (!number) return;
  p.PrependRaw(first, "(");
  p.AppendRaw(WithInsertedAfter(last), ") <> 0");
}

// A number the translator knows as one: a literal, a value of a numeric
// type, a call that rounds, a number variable, column or arithmetic of them
// (a FLOAT's too).
bool IsNumberValue(SqlParser& p, Token* first, Token* last) {
  return (first == last && Token::IsNumber(first)) || first->data_class == DATA_NUMBER ||
         IsAnyWord(first, {"FLOOR", "CEILING", "ROUND"}) ||
         number_kinds::KindOf(p, Argument{first, last}) != number_kinds::NUMBER_UNKNOWN;
}

// SQL Server counts a DATETIME in days after 1900-01-01, the time of day
// their fraction: a DATETIME cast to a float gives that count, to an
// integer that count rounded, a number cast to a DATETIME the time it counts to.
void CastBetweenDaysAndDatetime(SqlParser& p, Token* name, Token* type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL)) return;
  // The current time is read as a local timestamp, which has no daylight-saving hour.
  const bool now = IsAnyWord(first, {"GETDATE", "GETUTCDATE", "CURRENT_TIMESTAMP"});
  if ((IsPlainOrBracketed(type, "FLOAT") || IsPlainOrBracketed(type, "REAL")) && (now || IsDatetimeValue(first, last))) {
    p.Prepend(WithInsertedBefore(first), now ? "EXTRACT(EPOCH FROM CAST(" : "EXTRACT(EPOCH FROM ", name);
    p.AppendRaw(WithInsertedAfter(last), now ? " AS TIMESTAMP) - TIMESTAMP '1900-01-01') / 86400"
                                             : " - TIMESTAMP '1900-01-01') / 86400");
    return;
  }
  // To an integer the count is rounded: from noon on, the next day.
  if (number_kinds::IsIntegerTypeToken(type) && IsDatetimeValue(first, last)) {
    p.Prepend(WithInsertedBefore(first), "ROUND(EXTRACT(EPOCH FROM ", name);
    p.AppendRaw(WithInsertedAfter(last), " - TIMESTAMP '1900-01-01') / 86400)");
    return;
  }
  if (!(IsPlainOrBracketed(type, "DATETIME") || IsPlainOrBracketed(type, "SMALLDATETIME")) ||
      !IsNumberValue(p, first, last))
    return;
  DayCountAsTimestamp(p, first, last, name);
}

// What SQL Server reads blank text ('' or spaces) as when it converts it to
// the type: 0 for the integer, floating and money types, 1900-01-01 for
// DATETIME and SMALLDATETIME. Null for the other types: DECIMAL and NUMERIC
// fail there as PostgreSQL does.
const char* BlankTextValue(const Token* type) {
  for (const char* word : {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "FLOAT", "REAL", "MONEY", "SMALLMONEY"})
    if (IsPlainOrBracketed(type, word)) return "'0'";
  if (IsPlainOrBracketed(type, "DATETIME") || IsPlainOrBracketed(type, "SMALLDATETIME")) return "'1900-01-01'";
  return nullptr;
}

// A string literal of blanks alone ('', '  ', N'').
bool IsBlankLiteral(const Token* t) {
  if (t == nullptr || t->type != TOKEN_STRING || t->source == nullptr) return false;
  std::string_view text(t->source, t->source_len);
  if (!text.empty() && (text[0] == 'N' || text[0] == 'n')) text.remove_prefix(1);
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
  return text.substr(1, text.size() - 2).find_first_not_of(' ') == std::string_view::npos;
}

// Whether first..last is one call, from its name to the ")" that closes it.
bool IsWholeCall(Token* first, Token* last) {
  Token* open = NextSourceToken(first);
  if (!Token::IsChar(open, '(')) return false;
  int depth = 0;
  for (Token* t = open; t != nullptr; t = NextSourceToken(t)) {
    if (Token::IsChar(t, '(')) ++depth;
    else if (Token::IsChar(t, ')') && --depth == 0) return t == last;
    if (t == last) return false;
  }
  return false;
}

// A value known to be text: a variable, parameter or column of a string
// type, or a call that gives text (of a string operand, for ISNULL and
// COALESCE, whose value takes their first argument's type).
bool IsStringOperand(SqlParser& p, Token* first, Token* last) {
  if (first == last) return p.IsStringValue(first);
  if (first->type != TOKEN_FUNCTION || !IsWholeCall(first, last)) return false;
  if (IsAnyWord(first, {"LTRIM", "RTRIM", "TRIM", "SUBSTRING", "LEFT", "RIGHT", "REPLACE", "UPPER", "LOWER", "STUFF",
                        "REPLICATE"}))
    return true;
  if (!IsAnyWord(first, {"ISNULL", "COALESCE"})) return false;
  Token* value = NextSourceToken(NextSourceToken(first));
  return p.IsStringValue(value) && Token::IsChar(NextSourceToken(value), ',');
}

// A string literal that SQL Server reads as MONEY and PostgreSQL's NUMERIC
// does not: with a currency sign or a comma ('$123.123', '1,000').
bool IsMoneyText(const Token* t) {
  const std::string_view text(t->source, t->source_len);
  for (std::string_view mark : {"$", ",", "\xC2\xA3", "\xE2\x82\xAC", "\xC2\xA5"})
    if (text.find(mark) != std::string_view::npos) return true;
  return false;
}

// CAST or CONVERT of text to a type that reads blank text as a value: a
// blank literal becomes that value's text, and a string operand is read
// through blank_as (support file); other values stay. MONEY and SMALLMONEY
// read text with a currency sign and commas too: money_from_text.
void ReadBlankTextAs(SqlParser& p, Token* type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL) || first == nullptr || last == nullptr)
    return;
  const char* blank = BlankTextValue(type);
  if (blank == nullptr) return;
  const bool money = IsPlainOrBracketed(type, "MONEY") || IsPlainOrBracketed(type, "SMALLMONEY");
  if (first == last && first->type == TOKEN_STRING) {
    if (IsBlankLiteral(first)) {
      Token::ChangeRaw(first, blank);
    } else if (money && IsMoneyText(first)) {
      p.PrependRaw(WithInsertedBefore(first), "money_from_text(");
      p.AppendRaw(WithInsertedAfter(last), ")");
    }
    return;
  }
  if (!IsStringOperand(p, first, last)) return;
  if (money) {
    p.PrependRaw(WithInsertedBefore(first), "money_from_text(");
    p.AppendRaw(WithInsertedAfter(last), ")");
    return;
  }
  p.PrependRaw(WithInsertedBefore(first), "blank_as(");
  p.AppendRaw(WithInsertedAfter(last), std::string(", ") + blank + ")");
}

// Whether a literal's text is a time without a date ('01:01:21 +10:00',
// '9:30PM'): hours, ":" and the rest of a time, an AM or PM and an offset.
bool IsTimeAloneText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  size_t hours = 0;
  while (hours < text.size() && text[hours] >= '0' && text[hours] <= '9') ++hours;
  if (hours == 0 || hours > 2 || hours == text.size() || text[hours] != ':') return false;
  return text.find_first_not_of("0123456789:. +-AaPpMmZz") == std::string_view::npos;
}

// CAST or CONVERT of a literal time without a date to DATETIMEOFFSET,
// DATETIME2, DATETIME or SMALLDATETIME: SQL Server puts it on 1900-01-01
// (CAST('01:01:21 +10:00' AS DATETIMEOFFSET)), where PostgreSQL refuses it.
void PutTimeAloneOnDayZero(SqlParser& p, Token* type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL) || first == nullptr || first != last ||
      first->type != TOKEN_STRING)
    return;
  if (!IsPlainOrBracketed(type, "DATETIMEOFFSET") && !IsPlainOrBracketed(type, "DATETIME2") &&
      !IsPlainOrBracketed(type, "DATETIME") && !IsPlainOrBracketed(type, "SMALLDATETIME"))
    return;
  const std::string written = OutputText(first);
  std::string_view text(written);
  if (!text.empty() && (text[0] == 'N' || text[0] == 'n')) text.remove_prefix(1);
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'' ||
      !IsTimeAloneText(text.substr(1, text.size() - 2)))
    return;
  Token::ChangeRaw(first, "'1900-01-01 " + std::string(text.substr(1)));
}

// NCHAR or NVARCHAR text, whose bytes SQL Server keeps as UTF-16: an N''
// literal, a variable or parameter, a column of the script's tables.
bool IsNationalText(SqlParser& p, Token* first, Token* last) {
  if (first != last) return false;
  if (first->type == TOKEN_STRING) return first->source != nullptr && (first->source[0] | 0x20) == 'n';
  return TypeOfVariable(p, {first, last}).national || number_kinds::IsNationalColumn(p, first);
}

// Text or a binary value cast to BINARY(n) or VARBINARY(n): SQL Server
// takes the bytes of the text (UTF-16 for NVARCHAR), cuts them to n (30
// without a length) and pads a BINARY with zero bytes, so that
// CAST('ab' AS BINARY(4)) is 0x61620000; PostgreSQL would read the text as
// bytea's escapes and keep the length: pellador_bytes_fit(x, n, padded).
void FitBytes(SqlParser& p, Token* type, int length, Token* first, Token* last) {
  if (p.Learning() || !p.IsSqlServerSource() || first == nullptr || last == nullptr) return;
  const bool padded = IsPlainOrBracketed(type, "BINARY");
  if (!padded && !IsPlainOrBracketed(type, "VARBINARY")) return;
  const bool bytes = string_fit::IsBinaryValue(p, first, last);
  if (!bytes && !(first == last && first->type == TOKEN_STRING) && !IsStringOperand(p, first, last)) return;
  // VARBINARY(MAX) holds any bytes as they are, and a 0x.. literal that
  // has the bytes the type takes needs nothing.
  if (bytes && !padded && length == 0) return;
  if (bytes && first == last && first->source[0] == '0') {
    const int count = static_cast<int>(first->source_len - 1) / 2;
    const int size = length < 0 ? 30 : length;
    if (padded ? count == size : count <= size) return;
  }
  const bool national = !bytes && IsNationalText(p, first, last);
  const std::string size = length == 0 ? "NULL" : std::to_string(length < 0 ? 30 : length);
  p.PrependRaw(WithInsertedBefore(first), national ? "pellador_bytes_fit(nvarchar_bytes(" : "pellador_bytes_fit(");
  p.AppendRaw(WithInsertedAfter(last), std::string(national ? ")" : "") + ", " + size + (padded ? ", TRUE)" : ", FALSE)"));
}

// SMALLDATETIME holds whole minutes: 29.998 seconds or less round down,
// 29.999 up. PostgreSQL's TIMESTAMP(0) rounds to the second, so the cast
// takes TIMESTAMP (its inserted "(0)" goes) and the call at `name`..`close`
// is rounded to the minute.
bool IsSmalldatetimeCast(SqlParser& p, Token* type, Token* close) {
  return close != nullptr && !p.Learning() && p.IsSqlServerSource() && p.IsTarget(SQL_POSTGRESQL) &&
         IsPlainOrBracketed(type, "SMALLDATETIME");
}

void DropInsertedPrecision(Token* type, Token* type_end) {
  for (Token* t = type->next; t != nullptr && t != type_end->next; t = t->next)
    if (t->flags & TOKEN_INSERTED) t->flags |= TOKEN_REMOVED;
}

void RoundToMinute(SqlParser& p, Token* name, Token* close) {
  p.PrependRaw(name, "date_trunc('minute', ");
  p.AppendRaw(WithInsertedAfter(close), " + INTERVAL '30.001 second')");
}

// DATETIME holds steps of 1/300 second (.000, .003, .007), where
// TIMESTAMP(3) keeps the millisecond: a conversion to it rounds through the
// support file's datetime_round, unless the value is a DATETIME already (a
// variable, the current time), NULL or a literal without a second's
// fraction.
bool IsDatetimeStepCast(SqlParser& p, Token* type, Token* close, Token* first, Token* last) {
  if (close == nullptr || p.Learning() || !p.IsSource(SQL_SQLSERVER) || !p.IsTarget(SQL_POSTGRESQL) ||
      !IsPlainOrBracketed(type, "DATETIME") || IsDatetimeValue(first, last) ||
      IsAnyWord(first, {"GETDATE", "GETUTCDATE", "CURRENT_TIMESTAMP"}))
    return false;
  if (first == last && Is(first, "NULL")) return false;
  return first != last || first->type != TOKEN_STRING || HasSecondFraction(first);
}

// The call at `name`..`close`, a timestamp, rounded to DATETIME's step;
// `zoned`: it gives a timestamptz (TO_TIMESTAMP), read as local time.
void RoundToDatetimeStep(SqlParser& p, Token* name, Token* close, bool zoned) {
  p.PrependRaw(name, zoned ? "datetime_round(CAST(" : "datetime_round(");
  p.AppendRaw(WithInsertedAfter(close), zoned ? " AS TIMESTAMP))" : ")");
}

// The literal's text with a second's fraction cut after six digits
// ('23:59:59.9999999' is '23:59:59.999999'); empty when it has no more.
std::string FractionCutToSix(std::string_view text) {
  auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::string out;
  bool cut = false;
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // ":s." or ":ss." begins a second's fraction.
    const bool seconds = text[i] == '.' && i >= 2 && digit(i - 1) &&
                         (text[i - 2] == ':' || (i >= 3 && digit(i - 2) && text[i - 3] == ':'));
    if (!seconds) continue;
    size_t end = i + 1;
    while (digit(end)) ++end;
    if (end - i - 1 <= 6) continue;
    out.append(text.substr(i + 1, 6));
    i = end - 1;
    cut = true;
  }
  return cut ? out : std::string();
}

// value AS type of TRY_CAST and TRY_PARSE, the type read as a cast's.
struct TryValueAsType {
  Token* first = nullptr;
  Token* last = nullptr;
  Token* as = nullptr;
  Token* type = nullptr;
  Token* type_end = nullptr;
  bool answer = false;  // the reader's answer when no type was read
};

// False, with the call read to its ")", when no value or no type follows.
bool ReadTryValueAsType(SqlParser& p, TryValueAsType& v) {
  v.first = p.GetNextToken();
  if (v.first == nullptr) return false;
  p.ParseExpression(v.first, EXPR_NORMAL);
  v.last = p.GetLastToken();
  v.as = p.GetNextWordToken("AS");
  v.type = v.as != nullptr ? p.GetNextToken() : nullptr;
  if (v.type == nullptr) {
    p.GetNextCharToken(')');
    v.answer = v.as == nullptr;
    return false;
  }
  p.ParseDataType(v.type, TYPE_CAST);
  v.type_end = WithInsertedAfter(p.GetLastToken());
  return true;
}

// CONVERT(type, expression[, style]) for PostgreSQL: TO_CHAR or TO_TIMESTAMP
// (TO_DATE) with the style's mask, else CAST(expression AS type).
bool ConvertForPostgres(SqlParser& p, Token* name, Token* open, Token* type) {
  bool character = IsCharacterType(type);
  bool date = IsDateType(type);
  p.ParseDataType(type, TYPE_CAST);
  Token* type_end = WithInsertedAfter(p.GetLastToken());
  int length = DeclaredLength(type, type_end);
  Token* comma = p.GetNextCharToken(',');
  Token* first = comma != nullptr ? p.GetNextToken() : nullptr;
  if (first == nullptr) {
    p.GetNextCharToken(')');
    return false;
  }
  p.ParseExpression(first, EXPR_NORMAL);
  Token* last = p.GetLastToken();
  Token* style_comma = p.GetNextCharToken(',');
  Token* style = style_comma != nullptr ? p.GetNextToken() : nullptr;
  Token* style_end = nullptr;
  if (style != nullptr) {
    p.ParseExpression(style, EXPR_NORMAL);
    style_end = p.GetLastToken();
  }
  Token* close = p.GetNextCharToken(')');
  if (close != nullptr && (date || IsPlainOrBracketed(type, "TIME"))) ReadOffsetAsLocalTime(p, first, last);
  if (close != nullptr) CutSeventhDigit(p, TypeAt(type), first, last);
  // A BIT, MONEY, FLOAT or DATETIME2 value is written as SQL Server writes
  // it, its style with it, and then cast.
  const bool as_text = character && close != nullptr &&
                       value_text::ConvertValueAsText(p, first, last, style, style_end, name);
  // TRY_CONVERT gives NULL where CONVERT fails: its number keeps the plain cast.
  const bool try_form = Is(name, "TRY_CONVERT");

  // SQL Server ignores the style of a text or number value; a value that
  // is already a date is not read again with a mask either.
  uint8_t value = first->type == TOKEN_STRING ? static_cast<uint8_t>(DATA_STRING) : first->data_class;
  // A column of a date type the script shows takes the style as a variable does.
  if (value == DATA_UNKNOWN && style != nullptr && !p.Learning() && p.IsSqlServerSource() &&
      string_fit::IsDateColumn(p, first, last))
    value = DATA_DATETIME;
  // A binary value's style is no date's: 0, 1 and 2 write its bytes.
  const int binary_style =
      style == nullptr ? 0 : style == style_end && Token::IsNumber(style) ? Token::GetInt(style) : -1;
  const bool binary = character && !as_text && binary_style >= 0 && binary_style <= 2 &&
                      string_fit::IsBinaryValue(p, first, last);
  bool style_applies = !as_text && (character ? value != DATA_STRING && value != DATA_NUMBER
                                              : date && (value == DATA_STRING || value == DATA_UNKNOWN));
  const StyleMask* mask = style != nullptr && style == style_end && !binary ? FindPostgresStyle(style) : nullptr;
  // Styles 0 to 14 also write numbers: only a known date takes them.
  if (mask != nullptr && !mask->reads && (date || value != DATA_DATETIME)) mask = nullptr;
  if (style != nullptr && !as_text && (mask == nullptr || !style_applies))
    tk_logger::log(tk_log_trace, "SqlParser::ParseFunctionConvert: style %.*s dropped, CAST instead", Len(style), Txt(style));
  // Without a style a DATETIME is written in the default one.
  bool default_style = style == nullptr && character && !as_text && IsDatetimeValue(first, last);

  if ((mask != nullptr && style_applies && character) || default_style) {
    const StyleMask& written = default_style ? DefaultDateStyle() : *mask;
    Token::Change(name, "TO_CHAR", nullptr);
    p.Prepend(WithInsertedBefore(first), "(", name);
    Token::RemoveRange(open, comma);
    if (default_style) p.AppendRaw(WithInsertedAfter(last), std::string(", ") + written.mask);
    else Token::ChangeRaw(style, written.mask);
    WrapDateText(p, name, close != nullptr ? close : WithInsertedAfter(default_style ? last : style), written, length);
    name->data_class = DATA_STRING;
    return true;
  }
  if (mask != nullptr && style_applies && date) {
    Token::Change(name, IsPlainOrBracketed(type, "DATE") ? "TO_DATE" : "TO_TIMESTAMP", nullptr);
    Token::RemoveRange(type, type_end);
    Token::Remove(comma, false);
    Token::ChangeRaw(style, ReadMask(*mask, IsPlainOrBracketed(type, "DATETIME2")));
    name->data_class = DATA_DATETIME;
    if (IsSmalldatetimeCast(p, type, close)) RoundToMinute(p, name, close);
    if (IsDatetimeStepCast(p, type, close, first, last)) RoundToDatetimeStep(p, name, close, true);
    return true;
  }

  const bool bytes_read = CastBytesToInteger(p, type, first, last);
  if (!bytes_read) TruncateForIntegerCast(p, type, first, last);
  CompareNumberForBitCast(p, type, first, last);
  CastBetweenDaysAndDatetime(p, name, type, first, last);
  if (!bytes_read) ReadBlankTextAs(p, type, first, last);
  PutTimeAloneOnDayZero(p, type, first, last);
  if (IsPlainOrBracketed(type, "UNIQUEIDENTIFIER")) value_text::WriteGuidForm(p, first, last);
  // Styles 1 and 2 read text as hex digits: only style 0 takes its bytes.
  if (binary_style == 0) FitBytes(p, type, length, first, last);
  if (character && !as_text && (binary || !try_form)) WriteAsStringType(p, type, length, first, last, binary_style);
  Token::Change(name, "CAST", nullptr);
  Token* as = p.Append(WithInsertedAfter(last), " AS ", name);
  const bool minute = IsSmalldatetimeCast(p, type, close);
  const bool step = IsDatetimeStepCast(p, type, close, first, last);
  if (minute || step) DropInsertedPrecision(type, type_end);
  p.AppendCopies(as, type, type_end, false);
  if (minute) RoundToMinute(p, name, close);
  if (step) RoundToDatetimeStep(p, name, close, false);
  Token::RemoveRange(type, type_end);
  Token::Remove(comma, false);
  if (style_comma != nullptr)
    Token::RemoveRange(style_comma, WithInsertedAfter(SqlParser::FirstNotNull(style_end, style_comma)));
  name->data_class = type->data_class;
  if (character) name->data_class = DATA_STRING;
  if (date) name->data_class = DATA_DATETIME;
  return true;
}

// The text a converted type writes, blanks folded.
std::string WrittenTypeText(Token* type, Token* type_end) {
  std::string raw;
  for (Token* t = type; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && t->type != TOKEN_COMMENT) raw += OutputText(t);
    if (t == type_end) break;
  }
  std::string text;
  for (char c : raw) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blank) text.push_back(c);
    else if (!text.empty() && text.back() != ' ') text.push_back(' ');
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The type try_parse converts to: the PostgreSQL type, or the SQL Server
// name of a type whose PostgreSQL type takes more (TINYINT, BIT,
// UNIQUEIDENTIFIER).
std::string TryParseTypeName(Token* type, Token* type_end) {
  for (const char* word : {"TINYINT", "BIT", "UNIQUEIDENTIFIER"})
    if (IsPlainOrBracketed(type, word)) return word;
  return WrittenTypeText(type, type_end);
}

// The type try_cast converts to: as for try_parse, and MONEY and SMALLMONEY
// by name, as they read blank text as 0 where a NUMERIC fails.
std::string TryCastTypeName(Token* type, Token* type_end) {
  for (const char* word : {"MONEY", "SMALLMONEY"})
    if (IsPlainOrBracketed(type, word)) return word;
  return TryParseTypeName(type, type_end);
}

// value..last becomes `function`(value, 'type'[, extra]), the call's name
// CAST and " AS type" follows; the caller removes the type where it stood.
void WrapInTryFunction(SqlParser& p, Token* name, const char* function, Token* first, Token* last,
                       const std::string& type_text, const std::string& extra, Token* type, Token* type_end) {
  p.Prepend(WithInsertedBefore(first), std::string(function) + "(", name);
  p.AppendRaw(WithInsertedAfter(last), ", '" + QuotesDoubled(type_text) + "'" + extra + ")");
  Token* as = p.Append(WithInsertedAfter(last), " AS ", name);
  p.AppendCopies(as, type, type_end, false);
  Token::Change(name, "CAST", nullptr);
  name->data_class = type->data_class;
  if (IsDateType(type)) name->data_class = DATA_DATETIME;
}

}  // namespace

bool SqlParser::ParseFunctionCast(Token* name, Token* open) {
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  if (ParseTimeofdayCast(name, open, first)) return true;
  ParseExpression(first, EXPR_NORMAL);
  Token* last = GetLastToken();
  Token* as = GetNextWordToken("AS");
  if (as == nullptr) return false;
  Token* type = GetNextToken();
  if (type == nullptr) return false;
  ParseDataType(type, TYPE_CAST);
  Token* type_end = WithInsertedAfter(GetLastToken());
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_POSTGRESQL) && close != nullptr) {
    if (IsDateType(type) || IsPlainOrBracketed(type, "TIME")) ReadOffsetAsLocalTime(*this, first, last);
    CutSeventhDigit(*this, TypeAt(type), first, last);
    const bool bytes_read = CastBytesToInteger(*this, type, first, last);
    if (!bytes_read) TruncateForIntegerCast(*this, type, first, last);
    CompareNumberForBitCast(*this, type, first, last);
    CastBetweenDaysAndDatetime(*this, name, type, first, last);
    if (!bytes_read) ReadBlankTextAs(*this, type, first, last);
    PutTimeAloneOnDayZero(*this, type, first, last);
    if (IsPlainOrBracketed(type, "UNIQUEIDENTIFIER")) value_text::WriteGuidForm(*this, first, last);
    FitBytes(*this, type, DeclaredLength(type, type_end), first, last);
    if (IsSmalldatetimeCast(*this, type, close)) {
      DropInsertedPrecision(type, type_end);
      RoundToMinute(*this, name, close);
    }
    if (IsDatetimeStepCast(*this, type, close, first, last)) {
      DropInsertedPrecision(type, type_end);
      RoundToDatetimeStep(*this, name, close, false);
    }
  }
  // The call stands for a value of its type: a cast to a character type joins with "+".
  name->data_class = type->data_class;
  if (IsTarget(SQL_POSTGRESQL) && IsCharacterType(type) && close != nullptr &&
      !value_text::HasTextOfItsOwn(*this, first, last))
    WriteAsStringType(*this, type, DeclaredLength(type, type_end), first, last, 0);

  // A DATETIME cast to text: SQL Server's default style.
  if (IsTarget(SQL_POSTGRESQL) && IsCharacterType(type) && close != nullptr && IsDatetimeValue(first, last)) {
    Token::Change(name, "TO_CHAR", nullptr);
    Token::RemoveRange(as, type_end);
    AppendRaw(WithInsertedAfter(first), std::string(", ") + DefaultDateStyle().mask);
    WrapDateText(*this, name, close, DefaultDateStyle(), DeclaredLength(type, type_end));
    name->data_class = DATA_STRING;
    return true;
  }
  if (IsTarget(SQL_POSTGRESQL) && IsCharacterType(type) && close != nullptr)
    value_text::CastValueAsText(*this, first, last, name);

  if (!IsSource(SQL_ORACLE) && IsTarget(SQL_ORACLE)) {
    TextBuffer mask;
    if (Is(type, "VARCHAR")) {
      Token::Change(name, "TO_CHAR", nullptr);
      Token::RemoveRange(as, close != nullptr ? close->prev : type_end);
    } else if (Is(type, "DATE") && first->type == TOKEN_STRING && GetDateFormatMask(first, mask)) {
      Token::Change(name, "TO_DATE", nullptr);
      TextBuffer text;
      text.Append(", ");
      text.AppendBuffer(mask);
      AppendRawText(first, &text);
      Token::RemoveRange(as, type);
    }
  }
  return true;
}

bool function_args::CutSeventhDigit(SqlParser& p, const DeclaredType& type, Token* first, Token* last) {
  if (p.Learning() || !p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL) || first == nullptr || last == nullptr ||
      (type.word != "DATETIME2" && type.word != "TIME" && type.word != "DATETIMEOFFSET") || type.precision != 7)
    return false;
  bool cut = false;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && t->type == TOKEN_STRING) {
      const std::string text = FractionCutToSix(OutputText(t));
      if (!text.empty()) {
        Token::ChangeRaw(t, text);
        cut = true;
      }
    }
    if (t == last) break;
  }
  if (cut || !IsStringOperand(p, first, last)) return cut;
  // A text too short for a time with seven digits ('0:0:0.0000000') holds none.
  const DeclaredType text = TypeOfVariable(p, {first, last});
  if (text.length > 0 && text.length < 13) return false;
  p.PrependRaw(WithInsertedBefore(first), "fraction_cut_to_six(");
  p.AppendRaw(WithInsertedAfter(last), ")");
  return true;
}

void function_args::DatetimeAsText(SqlParser& p, Token* first, Token* last) {
  const StyleMask& style = DefaultDateStyle();
  p.PrependRaw(first, "REPLACE(TO_CHAR(");
  p.AppendRaw(last, std::string(", ") + style.mask + "), " + style.fix + ")");
}

bool SqlParser::ParseFunctionConvert(Token* name, Token* open) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseFunctionConvert(%.*s/%.*s)", LenOrNull(name), TxtOrNull(name),
                 name == nullptr ? 6 : static_cast<int>(name->replacement_len()),
                 name == nullptr ? "<null>" : name->replacement != nullptr ? name->replacement : "");
  if (IsSource(SQL_MYSQL, SQL_DIALECT_16)) return ParseFunctionConvertValueFirst(name);
  Token* type = GetNextToken();
  if (type == nullptr) return false;

  if (IsTarget(SQL_POSTGRESQL)) {
    ConvertForPostgres(*this, name, open, type);
    return true;
  }

  if (Is(type, "DATETIME") || Is(type, "SMALLDATETIME")) {
    ParseFunctionConvertDatetime(name, open, type);
  } else if (Is(type, "IMAGE")) {
    ParseFunctionConvertImage(name, open, type);
  } else if (Is(type, "INTEGER")) {
    ParseFunctionConvertInteger(name, open);
  } else if (Is(type, "TEXT")) {
    ParseFunctionConvertText(name, open, type);
  } else if (Is(type, "VARCHAR") || Is(type, "CHAR")) {
    ParseFunctionConvertVarchar(name, open, type);
  } else if (IsSource(SQL_ORACLE)) {
    // CONVERT(text, destination[, source]): character sets.
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) return false;
    GetNextToken();
    Token* source_comma = GetNextCharToken(',');
    if (source_comma != nullptr) GetNextToken();
    GetNextCharToken(')');
    if (IsMySqlTarget() && source_comma == nullptr) Token::Change(comma, " USING", nullptr);
  }
  return true;
}

bool SqlParser::ParseFunctionConvertDatetime(Token* name, Token* open, Token* type) {
  Token* comma = GetNextCharToken(',');
  if (Token* first = GetNextToken()) ParseExpression(first, EXPR_NORMAL);
  Token* style = GetNextCharToken(',') != nullptr ? GetNextNumberToken() : nullptr;
  Token* close = GetNextCharToken(')');
  if (IsMySqlTarget()) {
    if (style != nullptr) {
      Token::Change(name, "STR_TO_DATE", nullptr);
      if (IsSource(SQL_SQLSERVER)) {
        if (Is(style, "101")) Token::ChangeRaw(style, "'%m/%d/%Y'");
        else if (Is(style, "121")) Token::ChangeRaw(style, "'%Y-%m-%d %T.%f'");
      } else if (IsSource(SQL_SQLSERVER_SIBLING)) {
        ConvertStyleToDateFormat(style);
      }
    } else {
      if (Is(type, "SMALLDATETIME")) {
        Append(open, "DATE_FORMAT(", name);
        Prepend(close, ", '%Y-%m-%d %H-%i-00')", close);
      }
      Prepend(close, ", DATETIME", type);
    }
    Token::Remove(type, true);
    Token::Remove(comma, false);
  }
  name->data_class = DATA_DATETIME;
  return true;
}

// CONVERT(IMAGE | INTEGER | TEXT, x): the SQL Server and Oracle forms.
namespace {

enum class LobKind { IMAGE, INTEGER, TEXT };

bool ConvertLob(SqlParser& p, Token* name, Token* open, Token* type, LobKind kind) {
  Token* comma = p.GetNextCharToken(',');
  if (kind == LobKind::INTEGER && comma == nullptr) return false;
  Token* first = p.GetNextToken();
  if (first == nullptr) return false;
  p.ParseExpression(first, EXPR_NORMAL);
  p.GetNextCharToken(')');
  if (p.IsTarget(SQL_SQLSERVER) && kind != LobKind::INTEGER) {
    Token::Change(type, kind == LobKind::IMAGE ? "VARBINARY" : "VARCHAR", nullptr);
    p.AppendRaw(type, "(max)");
  } else if (p.IsTarget(SQL_ORACLE)) {
    Token::Change(name, kind == LobKind::IMAGE ? "TO_BLOB" : kind == LobKind::INTEGER ? "TRUNC" : "TO_CLOB", nullptr);
    p.Prepend(WithInsertedBefore(first), "(", name);
    Token::RemoveRange(open, comma != nullptr ? comma : type);
  }
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionConvertImage(Token* name, Token* open, Token* type) {
  return ConvertLob(*this, name, open, type, LobKind::IMAGE);
}

bool SqlParser::ParseFunctionConvertInteger(Token* name, Token* open) {
  return ConvertLob(*this, name, open, nullptr, LobKind::INTEGER);
}

bool SqlParser::ParseFunctionConvertText(Token* name, Token* open, Token* type) {
  return ConvertLob(*this, name, open, type, LobKind::TEXT);
}

bool SqlParser::ParseFunctionConvertVarchar(Token* name, Token* open, Token* type) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseFunctionConvertVarchar(%.*s/%.*s)", LenOrNull(name), TxtOrNull(name),
                 name == nullptr ? 6 : static_cast<int>(name->replacement_len()),
                 name == nullptr ? "<null>" : name->replacement != nullptr ? name->replacement : "");
  if (name == nullptr) return false;
  Token* length = nullptr;
  if (GetNextCharToken('(') != nullptr) {
    length = GetNextToken();
    ParseExpression(length, EXPR_NORMAL);
    GetNextCharToken(')');
  }
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  ParseExpression(first, EXPR_NORMAL);
  Token* last = GetLastToken();
  Token* style = GetNextCharToken(',') != nullptr ? GetNextNumberToken() : nullptr;
  GetNextCharToken(')');

  bool mysql = IsMySqlTarget();
  if (IsTarget(SQL_ORACLE) || (mysql && (first->data_class == DATA_DATETIME || style != nullptr))) {
    Token::Change(name, mysql ? "DATE_FORMAT" : "TO_CHAR", nullptr);
    Prepend(WithInsertedBefore(first), "(", name);
    Token::RemoveRange(open, comma);
    if (!mysql) {
      if (Is(style, "104")) Token::ChangeRaw(style, "'dd.mm.yyyy'");
      else if (Is(style, "7")) Token::Change(style, "'Mon dd, yy'", nullptr);
    } else if (IsSource(SQL_SQLSERVER)) {
      for (const auto& s : kMysqlStyles)
        if (Is(style, s.code)) {
          Token::ChangeRaw(style, s.mask);
          break;
        }
    } else if (IsSource(SQL_SQLSERVER_SIBLING)) {
      ConvertStyleToDateFormat(style);
    }
  } else if (mysql && first->data_class == DATA_STRING) {
    Token::Change(name, "CAST", nullptr);
    Token* anchor = WithInsertedAfter(last);
    Append(anchor, " AS CHAR(", type);
    if (length != nullptr) AppendCopy(anchor, length);
    AppendRaw(anchor, ")");
    Token::RemoveRange(type, comma);
  }
  name->data_class = DATA_STRING;
  return true;
}

// TRY_CAST(value AS type): CAST(try_cast(value, 'type') AS type), NULL where
// SQL Server's conversion fails; a conversion to text cannot fail and is a
// plain CAST.
bool SqlParser::ParseFunctionTryCast(Token* name, Token*) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  TryValueAsType read;
  if (!ReadTryValueAsType(*this, read)) return read.answer;
  Token *first = read.first, *last = read.last, *as = read.as, *type = read.type, *type_end = read.type_end;
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return true;
  if (IsCharacterType(type)) {
    Token::Change(name, "CAST", nullptr);
    name->data_class = DATA_STRING;
    if (IsDatetimeValue(first, last)) {
      Token::Change(name, "TO_CHAR", nullptr);
      Token::RemoveRange(as, type_end);
      AppendRaw(WithInsertedAfter(first), std::string(", ") + DefaultDateStyle().mask);
      WrapDateText(*this, name, close, DefaultDateStyle(), DeclaredLength(type, type_end));
    } else {
      value_text::CastValueAsText(*this, first, last, name);
    }
    return true;
  }
  CutSeventhDigit(*this, TypeAt(type), first, last);
  WrapInTryFunction(*this, name, "try_cast", first, last, TryCastTypeName(type, type_end), "", type, type_end);
  if (IsDatetimeStepCast(*this, type, close, first, last)) RoundToDatetimeStep(*this, name, close, false);
  Token::RemoveRange(as, type_end);
  return true;
}

// TRY_CONVERT(type, value [, style]): as CONVERT for a text type; else
// CAST(try_cast(value, 'type'[, mask]) AS type), the mask of a date style
// reading text.
bool SqlParser::ParseFunctionTryConvert(Token* name, Token* open) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return ParseGenericFunction(name);
  Token* type = GetNextToken();
  if (type == nullptr) return false;
  if (IsCharacterType(type)) {
    ConvertForPostgres(*this, name, open, type);
    return true;
  }
  const bool date = IsDateType(type);
  ParseDataType(type, TYPE_CAST);
  Token* type_end = WithInsertedAfter(GetLastToken());
  Token* comma = GetNextCharToken(',');
  Token* first = comma != nullptr ? GetNextToken() : nullptr;
  if (first == nullptr) {
    GetNextCharToken(')');
    return true;
  }
  ParseExpression(first, EXPR_NORMAL);
  Token* last = GetLastToken();
  Token* style_comma = GetNextCharToken(',');
  Token* style = style_comma != nullptr ? GetNextToken() : nullptr;
  Token* style_end = nullptr;
  if (style != nullptr) {
    ParseExpression(style, EXPR_NORMAL);
    style_end = GetLastToken();
  }
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return true;

  // A style reads text (or a value of unknown type) as a date.
  uint8_t value = first->type == TOKEN_STRING ? static_cast<uint8_t>(DATA_STRING) : first->data_class;
  const StyleMask* mask = style != nullptr && style == style_end ? FindPostgresStyle(style) : nullptr;
  if (mask != nullptr && (!mask->reads || !date || (value != DATA_STRING && value != DATA_UNKNOWN))) mask = nullptr;
  std::string extra = mask != nullptr ? ", " + ReadMask(*mask, IsPlainOrBracketed(type, "DATETIME2")) : std::string();
  CutSeventhDigit(*this, TypeAt(type), first, last);
  WrapInTryFunction(*this, name, "try_cast", first, last, TryCastTypeName(type, type_end), extra, type, type_end);
  if (IsDatetimeStepCast(*this, type, close, first, last)) RoundToDatetimeStep(*this, name, close, false);
  Token::RemoveRange(type, type_end);
  Token::Remove(comma, false);
  if (style_comma != nullptr)
    Token::RemoveRange(style_comma, WithInsertedAfter(SqlParser::FirstNotNull(style_end, style_comma)));
  return true;
}

namespace {

// PARSE and TRY_PARSE(text AS type [USING culture]): CAST(function(text,
// 'type' [, culture]) AS type), `function` the support file's parse or
// try_parse.
bool ParseAsType(SqlParser& p, Token* name, std::string_view function) {
  if (!p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL)) return p.ParseGenericFunction(name);
  TryValueAsType read;
  if (!ReadTryValueAsType(p, read)) return read.answer;
  Token *first = read.first, *last = read.last, *as = read.as, *type = read.type, *type_end = read.type_end;
  Token* using_word = p.GetNextWordToken("USING");
  Argument culture = using_word != nullptr ? ReadArgumentWithInserted(p) : Argument();
  Token* close = p.GetNextCharToken(')');
  if (close == nullptr || (using_word != nullptr && culture.missing())) return true;
  // function(text, 'type'[, culture]) AS type: the culture moves into the
  // call, after the type.
  const std::string type_text = "'" + QuotesDoubled(TryParseTypeName(type, type_end)) + "'";
  p.AppendRaw(WithInsertedAfter(last), ", " + type_text + (culture.present() ? "," : ""));
  if (culture.present()) Token::Remove(using_word, true);
  Token* call_close = p.AppendRaw(WithInsertedAfter(culture.present() ? culture.last : last), ")");
  p.AppendCopies(p.Append(call_close, " AS ", name), type, type_end, false);
  Token::RemoveRange(as, type_end);
  p.Prepend(WithInsertedBefore(first), std::string(function) + "(", name);
  Token::Change(name, "CAST", nullptr);
  name->data_class = IsDateType(type) ? static_cast<uint8_t>(DATA_DATETIME) : type->data_class;
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionTryParse(Token* name, Token*) { return ParseAsType(*this, name, "try_parse"); }

// PARSE fails where TRY_PARSE gives NULL: the support file's parse raises
// SQL Server's error.
bool SqlParser::ParseFunctionParse(Token* name, Token*) { return ParseAsType(*this, name, "parse"); }

// CONVERT(expression, type) of the MySQL source and dialect 16.
bool SqlParser::ParseFunctionConvertValueFirst(Token* name) {
  if (name == nullptr) return false;
  if (Token* first = GetNextToken()) ParseExpression(first, EXPR_NORMAL);
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  Token* type = GetNextToken();
  if (!IsSource(SQL_DIALECT_16)) {
    ParseDataType(type, TYPE_CAST);
  } else if (Is(type, "SQL_CHAR")) {
    Token::Change(type, "VARCHAR", nullptr);
  } else if (Is(type, "SQL_DATE")) {
    Token::Change(type, "DATE", nullptr);
  } else if (Is(type, "SQL_INTEGER")) {
    Token::Change(type, "INTEGER", nullptr);
  } else if (Is(type, "SQL_TIME")) {
    if (IsTarget(SQL_SQLSERVER)) Token::Change(type, "TIME(3)", nullptr);
  } else if (Is(type, "SQL_TIMESTAMP")) {
    Token::Change(type, IsTarget(SQL_SQLSERVER) ? "DATETIME2(3)" : "TIMESTAMP", nullptr);
  }
  GetNextCharToken(')');
  if (!IsTarget(SQL_MYSQL, SQL_DIALECT_16)) {
    Token::Change(name, "CAST", nullptr);
    Token::Change(comma, " AS ", name);
  }
  return true;
}

void SqlParser::ConvertStyleToDateFormat(Token* style) {
  if (style == nullptr || !IsMySqlTarget()) return;
  for (const auto& s : kDateFormatStyles) {
    if (Is(style, s.codes[0]) || (s.codes[1] != nullptr && Is(style, s.codes[1]))) {
      Token::ChangeRaw(style, s.mask);
      return;
    }
  }
}
