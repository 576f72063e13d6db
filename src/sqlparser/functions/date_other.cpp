// DATE_FORMAT, DATEFORMAT, MDY, LAST_DAY, NEXT_DAY, ROUND_TIMESTAMP,
// TRUNC_TIMESTAMP and TODATETIMEOFFSET: renamed or rebuilt for the targets
// that have other names for them; PostgreSQL keeps them as written.
// DATEFROMPARTS becomes PostgreSQL's MAKE_DATE; SWITCHOFFSET read as a date
// or time, the local time at its offset.
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// "x, y" where the call needs both.
bool ReadTwoArguments(SqlParser& p) {
  if (!ReadArgumentOrGiveBack(p).present()) return false;
  if (p.GetNextCharToken(',') == nullptr) return false;
  return ReadArgumentOrGiveBack(p).present();
}

struct FormatSpecifier {
  std::string_view from;
  std::string_view to;
};

// DATE_FORMAT specifiers with an Oracle and DB2 mask of their own.
constexpr FormatSpecifier kDateFormatSpecifiers[] = {
    {"%Y", "YYYY"}, {"%y", "RR"}, {"%m", "MM"}, {"%M", "MONTH"}, {"%d", "DD"}, {"%T", "HH24:MI:SS"},
};

// The source text of a DATE_FORMAT literal, quotes included, with its
// specifiers made a mask.
TextBuffer DateFormatMask(const Token* literal) {
  TextBuffer out;
  uint64_t pos = 0;
  while (literal->source != nullptr && pos < literal->source_len) {
    bool matched = false;
    for (const FormatSpecifier& s : kDateFormatSpecifiers) {
      if (Token::IsExactWordAt(literal, s.from, pos)) {
        out.Append(s.to);
        pos += s.from.size();
        matched = true;
        break;
      }
    }
    if (!matched) {
      out.Append(std::string_view(literal->source + pos, 1));
      ++pos;
    }
  }
  return out;
}

struct DateformatStyle {
  std::string_view format;
  std::string_view convert;
  std::string_view style;
};

// DATEFORMAT literals that a CONVERT style gives.
constexpr DateformatStyle kDateformatStyles[] = {
    {"'YYYY-MM-DD'", "CONVERT(VARCHAR(10), ", "120"},
    {"'YYYYMMDD'", "CONVERT(VARCHAR(8), ", "112"},
    {"'YYYY/MM/DD'", "CONVERT(VARCHAR(10), ", "111"},
};


}  // namespace

// DATE_FORMAT(x, format).
bool SqlParser::ParseFunctionDateFormat(Token* name, Token*) {
  ReadArgumentOrGiveBack(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  Argument format = ReadArgumentOrGiveBack(*this);
  if (!format.present()) return false;
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE, SQL_DB2) && format.first->type == TOKEN_STRING) {
    TextBuffer mask = DateFormatMask(format.first);
    Token::ChangeToText(format.first, mask);
  }
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "TO_CHAR", nullptr);
  else if (IsTarget(SQL_DB2)) Token::Change(name, "VARCHAR_FORMAT", nullptr);
  name->data_class = DATA_STRING;
  return true;
}

// DATEFROMPARTS(year, month, day): MAKE_DATE takes the same arguments, is
// NULL when one is and fails on a day the month does not have.
bool SqlParser::ParseFunctionDatefromparts(Token* name, Token*) {
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "MAKE_DATE", nullptr);
    name->data_class = DATA_DATETIME;
  }
  return ParseGenericFunction(name);
}

// DATEFORMAT(x, format).
bool SqlParser::ParseFunctionDateformat(Token* name, Token* open) {
  Argument x = ReadArgumentOrGiveBack(*this);
  if (!x.present()) return false;
  if (GetNextCharToken(',') == nullptr) return false;
  // A literal format is one token; any other is translated as an expression,
  // so that a variable gets its new name.
  Token* format = GetNextToken();
  if (format != nullptr && format->type != TOKEN_STRING && !ParseExpression(format, EXPR_NORMAL)) {
    PushBack(format);
    format = nullptr;
  }
  GetNextCharToken(')');

  if (format == nullptr) {
    if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(name, "CONVERT(VARCHAR, ", nullptr);
      Token::Remove(open, true);
    } else if (IsTarget(SQL_ORACLE)) {
      Token::Change(name, "TO_CHAR", nullptr);
    }
  } else if (format->type == TOKEN_STRING) {
    if (IsTarget(SQL_ORACLE)) {
      Token::Change(name, "TO_CHAR", nullptr);
    } else if (IsTarget(SQL_SQLSERVER)) {
      for (const DateformatStyle& s : kDateformatStyles) {
        if (!Token::IsWord(format, s.format)) continue;
        Token::Change(name, s.convert, nullptr);
        Token::Remove(open, true);
        Token::Change(format, s.style, nullptr);
        break;
      }
    }
  }
  name->data_class = DATA_STRING;
  if (!x.first->may_be_null) name->may_be_null = 0;
  return true;
}

// MDY(m, d, y).
bool SqlParser::ParseFunctionMdy(Token* name, Token* open) {
  Argument m = ReadArgumentOrGiveBack(*this);
  if (!m.present()) return false;
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument d = ReadArgumentOrGiveBack(*this);
  if (!d.present()) return false;
  Token* comma2 = GetNextCharToken(',');
  if (comma2 == nullptr) return false;
  Argument y = ReadArgumentOrGiveBack(*this);
  if (!y.present()) return false;
  Token* close = GetNextCharToken(')');

  if (!IsTarget(SQL_ORACLE)) return true;
  // Three plain numbers make a date literal; an argument of several tokens
  // is no plain number.
  auto plain = [](const Argument& a) { return a.first == a.last && Token::IsNumber(a.first); };
  if (plain(m) && plain(d) && plain(y)) {
    Token::Change(name, "DATE", nullptr);
    std::string literal = " '" + OutputText(y.first) + "-" + OutputText(m.first) + "-" + OutputText(d.first) + "'";
    AppendRaw(name, literal);
    Token::RemoveRange(open, close != nullptr ? close : y.last);
    return true;
  }
  // TO_DATE(TO_CHAR(m, 'FM09') || TO_CHAR(d, 'FM09') || TO_CHAR(y, 'FM0009'), 'MMDDYYYY')
  Token::Change(name, "TO_DATE", nullptr);
  Token::Change(comma1, " ", nullptr);
  Token::Change(comma2, " ", nullptr);
  Prepend(m.first, "TO_CHAR(", name);
  Prepend(d.first, "TO_CHAR(", name);
  Prepend(y.first, "TO_CHAR(", name);
  AppendRaw(m.last, ", 'FM09') ||");
  AppendRaw(d.last, ", 'FM09') ||");
  AppendRaw(y.last, ", 'FM0009')");
  PrependRaw(close, ", 'MMDDYYYY'");
  return true;
}

// LAST_DAY(x) keeps its form.
bool SqlParser::ParseFunctionLastDay(Token*, Token*) {
  if (!ReadArgumentOrGiveBack(*this).present()) return false;
  GetNextCharToken(')');
  return true;
}

// NEXT_DAY(x, weekday) keeps its form.
bool SqlParser::ParseFunctionNextDay(Token*, Token*) {
  if (!ReadTwoArguments(*this)) return false;
  GetNextCharToken(')');
  return true;
}

namespace {

// x [, format], then ")"; false when x, or the format after a ",", is missing.
bool ReadValueAndFormat(SqlParser& p) {
  if (!ReadArgumentOrGiveBack(p).present()) return false;
  if (p.GetNextCharToken(',') != nullptr && !ReadArgumentOrGiveBack(p).present()) return false;
  p.GetNextCharToken(')');
  return true;
}

}  // namespace

// ROUND_TIMESTAMP(x [, format]).
bool SqlParser::ParseFunctionRoundTimestamp(Token* name, Token*) {
  if (!ReadValueAndFormat(*this)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "ROUND", nullptr);
  return true;
}

// TRUNC_TIMESTAMP(x [, format]).
bool SqlParser::ParseFunctionTruncTimestamp(Token* name, Token*) {
  if (!ReadValueAndFormat(*this)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "TRUNC", nullptr);
  return true;
}

// TODATETIMEOFFSET(x, offset).
bool SqlParser::ParseFunctionTodatetimeoffset(Token* name, Token*) {
  if (!ReadTwoArguments(*this)) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "FROM_TZ", nullptr);
  return true;
}

bool function_args::ReadOffsetAsLocalTime(SqlParser& p, Token* first, Token* last) {
  if (first == nullptr || last == nullptr || p.Learning() || !p.IsSource(SQL_SQLSERVER) ||
      !p.IsTarget(SQL_POSTGRESQL) || !Is(first, "SWITCHOFFSET"))
    return false;
  if (!IsCallAlone(first, last)) return false;
  Token::Change(first, "switchoffset_local", nullptr);
  return true;
}
