// TO_CHAR, TO_DATE, TO_NUMBER, TO_TIMESTAMP and the small TO_ conversions.
// For a PostgreSQL target the calls keep their form; TO_CHAR and TO_DATE
// still tell the operators that they give a string and a date. SQL Server's
// FORMAT becomes FORMAT_VALUE.
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

struct MaskElement {
  std::string_view element;
  std::string_view mysql;
  bool date_too;  // also an element of TO_DATE masks
};

const MaskElement kMySqlElements[] = {
    {"YYYY", "%Y", true}, {"RRRR", "%Y", true}, {"RR", "%y", true}, {"MM", "%m", true}, {"MON", "%b", false},
    {"DD", "%d", true},   {"HH24", "%H", true}, {"MI", "%i", true}, {"SS", "%s", true},
};

// The literal's mask with each date element in the MySQL form; false when
// no element was found.
bool ToMySqlMask(const Token* literal, bool for_date, TextBuffer& out) {
  bool found = false;
  for (uint64_t pos = 0; pos < literal->source_len;) {
    const MaskElement* match = nullptr;
    for (const MaskElement& e : kMySqlElements) {
      if ((e.date_too || !for_date) && Token::IsWordAt(literal, e.element, pos)) {
        match = &e;
        break;
      }
    }
    if (match != nullptr) {
      out.Append(match->mysql);
      pos += match->element.size();
      found = true;
    } else {
      out.AppendPart(literal, pos, 1);
      ++pos;
    }
  }
  return found;
}

// An Informix mask ("%Y-%m-%d") as the Oracle one ("YYYY-MM-DD").
void ToOracleMask(const Token* literal, TextBuffer& out) {
  static const struct {
    std::string_view element;
    std::string_view oracle;
  } kElements[] = {{"%Y", "YYYY"}, {"%y", "RR"}, {"%m", "MM"}, {"%d", "DD"}};
  for (uint64_t pos = 0; pos < literal->source_len;) {
    bool matched = false;
    for (const auto& e : kElements) {
      if (Token::IsExactWordAt(literal, e.element, pos)) {
        out.Append(e.oracle);
        pos += e.element.size();
        matched = true;
        break;
      }
    }
    if (!matched) {
      out.AppendPart(literal, pos, 1);
      ++pos;
    }
  }
}

bool IsStringLiteral(const Token* t) { return t != nullptr && t->type == TOKEN_STRING; }

}  // namespace

// TO_CHAR(value[, format])
bool SqlParser::ParseFunctionToChar(Token* name, Token* open) {
  Token* value = ReadArgument(*this).first;
  if (value == nullptr) return false;
  Token* format = nullptr;
  if (GetNextCharToken(',') != nullptr) {
    format = ReadArgument(*this).first;
    if (format == nullptr) return false;
  }
  Token* close = GetNextCharToken(')');

  if (format == nullptr) {
    if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(name, "CONVERT(VARCHAR, ", nullptr);
      Token::Remove(open, true);
    } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      Token::Change(name, "CAST", nullptr);
      Prepend(close, " AS VARCHAR(30)", name);
    }
  } else if (IsStringLiteral(format)) {
    if (Is(format, "'FM$9,999,999'") && IsMySqlTarget()) {
      Token::Change(name, "CONCAT('$', FORMAT", nullptr);
      Token::ChangeRaw(format, "0");
      Append(close, ")", name);
    } else if (Is(format, "'9,999,999'") && IsMySqlTarget()) {
      Token::Change(name, "FORMAT", nullptr);
      Token::ChangeRaw(format, "0");
    } else if (IsTarget(SQL_SQLSERVER)) {
      static const struct {
        std::string_view mask;
        std::string_view convert;
        std::string_view style;
      } kStyles[] = {
          {"'YYYY-MM-DD'", "CONVERT(VARCHAR(10), ", "120"},
          {"'YYYYMMDD'", "CONVERT(VARCHAR(8), ", "112"},
          {"'YYYY/MM/DD'", "CONVERT(VARCHAR(10), ", "111"},
          {"'HH24:MI:SS'", "CONVERT(VARCHAR(8), ", "108"},
      };
      for (const auto& s : kStyles) {
        if (!Token::IsWord(format, s.mask)) continue;
        Token::Change(name, s.convert, nullptr);
        Token::Remove(open, true);
        Token::ChangeRaw(format, s.style);
        break;
      }
    } else if (IsTarget(SQL_MYSQL)) {
      TextBuffer mask;
      if (ToMySqlMask(format, false, mask)) Token::Change(name, "DATE_FORMAT", nullptr);
      Token::ChangeToText(format, mask);
    } else if (IsSource(SQL_INFORMIX) && IsTarget(SQL_ORACLE, SQL_DB2)) {
      TextBuffer mask;
      ToOracleMask(format, mask);
      Token::ChangeToText(format, mask);
    }
  }

  name->data_class = DATA_STRING;
  if (!value->may_be_null) name->may_be_null = 0;
  return true;
}

bool SqlParser::ParseFunctionToClob(Token*, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  Token* comma = GetNextCharToken(',');
  Token* second = nullptr;
  if (comma != nullptr && (second = ReadArgument(*this).first) == nullptr) return false;
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE) && second != nullptr) {
    Token::Remove(comma, true);
    Token::Remove(second, true);
  }
  return true;
}

// TO_DATE(value[, format[, settings]])
bool SqlParser::ParseFunctionToDate(Token* name, Token* open) {
  if (ReadArgument(*this).first == nullptr) return false;
  Token* comma = GetNextCharToken(',');
  Token* format = nullptr;
  if (comma != nullptr) {
    if ((format = ReadArgument(*this).first) == nullptr) return false;
    if (GetNextCharToken(',') != nullptr && ReadArgument(*this).first == nullptr) return false;
  }
  Token* close = GetNextCharToken(')');

  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CONVERT", nullptr);
    Append(open, "DATETIME, ", open);
    if (IsStringLiteral(format) &&
        (Is(format, "'YYYY-MM-DD'") || Is(format, "'YYYY/MM/DD'") || Is(format, "'DD-MON-YYYY'")))
      Token::RemoveRange(comma, format);
  } else if (IsMySqlTarget()) {
    if (format == nullptr) {
      Token::Change(name, "CAST", nullptr);
      PrependRaw(close, " AS DATETIME");
    } else {
      Token::Change(name, "STR_TO_DATE", nullptr);
      if (IsTarget(SQL_MYSQL) && IsStringLiteral(format)) {
        TextBuffer mask;
        ToMySqlMask(format, true, mask);
        Token::ChangeToText(format, mask);
      }
    }
  }

  name->data_class = DATA_DATETIME;
  return true;
}

// TO_NCHAR(value[, second])
bool SqlParser::ParseFunctionToNchar(Token* name, Token* open) {
  if (ReadArgument(*this).first == nullptr) return false;
  Token* second = nullptr;
  if (GetNextCharToken(',') != nullptr) second = ReadArgument(*this).first;
  GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER) && second == nullptr) {
    Token::Change(name, "CONVERT", nullptr);
    Append(open, "NCHAR, ", name);
  }
  return true;
}

// TO_NUMBER(value[, format]): no target needs a change.
bool SqlParser::ParseFunctionToNumber(Token*, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  if (GetNextCharToken(',') != nullptr && ReadArgument(*this).first == nullptr) return false;
  GetNextCharToken(')');
  return true;
}

// TO_TIMESTAMP(value[, format]): no target needs a change.
bool SqlParser::ParseFunctionToTimestamp(Token*, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  if (GetNextCharToken(',') != nullptr && ReadArgument(*this).first == nullptr) return false;
  GetNextCharToken(')');
  return true;
}

bool SqlParser::ParseFunctionToTimestampTz(Token*, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  if (GetNextCharToken(',') != nullptr && ReadArgument(*this).first == nullptr) return false;
  GetNextCharToken(')');
  return true;
}

// TO_UNICHAR(value)
bool SqlParser::ParseFunctionToUnichar(Token* name, Token* open) {
  if (ReadArgument(*this).first == nullptr) return false;
  if (GetNextCharToken(')') == nullptr) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "CONVERT(NVARCHAR, ", nullptr);
    Token::Remove(open, true);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "TO_UNICHAR", nullptr);
  }
  return true;
}

// FORMAT(value, pattern [, culture]) from SQL Server: PostgreSQL's format()
// is another function, so the call names the support file's format_value.
bool SqlParser::ParseFunctionFormat(Token* name, Token*) {
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "FORMAT_VALUE", nullptr);
    name->data_class = DATA_STRING;
  }
  return ParseGenericFunction(name);
}
