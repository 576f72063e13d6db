// ASCII, CHAR, CHR, UNISTR, CONCAT, COMPARE, QUOTENAME and the encoding
// functions: renamed, or rebuilt, by target.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/string_fit.h"
#include "sqlparser/functions/value_text.h"
#include "sqlparser/reader_words.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// A call of one argument: the argument and the closing ")" (null when
// missing); false when the text ends before the argument.
bool ReadOneArgument(SqlParser& p, Argument* x, Token** close) {
  *x = ReadArgument(p);
  if (x->first == nullptr) return false;
  *close = p.GetNextCharToken(')');
  return true;
}

// Words after which a CHAR( begins an operand, never a column's type.
bool IsOperandKeyword(const Token* t) {
  return readerwords::AnyWord(readerwords::kBeforeOperand, [t](std::string_view w) { return Is(t, w); });
}

// CHAR(n) that stands as a column's type in a column list the statement
// translators leave to the expression translator: "(name CHAR(n)",
// ", name CHAR(n)", "ADD name CHAR(n)", "COLUMN name CHAR(n)".
bool IsColumnType(SqlParser& p, Token* name) {
  Token* column = p.GetPrevToken(name);
  if (column == nullptr || (column->type != TOKEN_WORD && column->type != TOKEN_IDENT)) return false;
  if (Token::IsNumber(column) || IsOperandKeyword(column)) return false;
  Token* before = p.GetPrevToken(column);
  return IsCharToken(before, '(') || IsCharToken(before, ',') || Is(before, "ADD") || Is(before, "COLUMN");
}

}  // namespace

// ASCII(x) keeps its form; the code is a number.
bool SqlParser::ParseFunctionAscii(Token* name, Token*) {
  Argument x;
  Token* close = nullptr;
  if (!ReadOneArgument(*this, &x, &close)) return false;
  // ASCII('') is NULL in SQL Server, 0 in PostgreSQL (whose text holds no
  // character 0).
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && close != nullptr && !(x.IsString() && LiteralLength(x.first) > 0)) {
    PrependRaw(WithInsertedBefore(name), "NULLIF(");
    AppendRaw(close, ", 0)");
  }
  return true;
}

// QUOTENAME(s [, quote]) mostly builds dynamic SQL, which runs on
// PostgreSQL: quotename_pg of the support file gives PostgreSQL's quoted
// name for [ ] " and a string literal for ', not SQL Server's brackets.
bool SqlParser::ParseFunctionQuotename(Token* name, Token*) {
  if (ReadArgument(*this).missing()) return false;
  if (GetNextCharToken(',') != nullptr) ReadArgument(*this);
  GetNextCharToken(')');
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) Token::Change(name, "QUOTENAME_PG", nullptr);
  name->data_class = DATA_STRING;
  return true;
}

// UNISTR(x).
bool SqlParser::ParseFunctionUnistr(Token* name, Token*) {
  Argument x;
  Token* close = nullptr;
  if (!ReadOneArgument(*this, &x, &close)) return false;
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "NCHAR", nullptr);
  } else if (IsMySqlTarget()) {
    Token::Change(name, "CHAR", nullptr);
    Append(x.last, " USING UCS2", name);
  }
  return true;
}

// BASE64_DECODE(x) and BASE64_ENCODE(x).
bool SqlParser::ParseFunctionBase64Decode(Token* name, Token*) {
  Argument x;
  Token* close = nullptr;
  if (!ReadOneArgument(*this, &x, &close)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Prepend(name, "UTL_RAW.CAST_TO_VARCHAR2(UTL_ENCODE.", name);
    Append(name, "(UTL_RAW.CAST_TO_RAW", name);
    AppendRaw(close, "))");
  }
  return true;
}

// HTML_ENCODE(x).
bool SqlParser::ParseFunctionHtmlEncode(Token* name, Token*) {
  Argument x;
  Token* close = nullptr;
  if (!ReadOneArgument(*this, &x, &close)) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "HTF.ESCAPE_SC", nullptr);
  } else if (IsTarget(SQL_SQLSERVER)) {
    // (SELECT x FOR XML PATH('')).
    Token::Remove(name, true);
    Prepend(x.first, "SELECT ", name);
    Append(x.last, " FOR XML PATH('')", name);
  }
  return true;
}

// CHAR(n) is CHR(n); for a DB2 source CHAR(x [, fmt]) is the cast to a
// character string. A string for "+" after the call.
bool SqlParser::ParseFunctionChar(Token* name, Token* open) {
  if (!IsSource(SQL_SQLSERVER, SQL_DB2, SQL_SQLSERVER_SIBLING, SQL_DIALECT_9)) return false;
  Argument x = ReadArgument(*this);
  if (x.first == nullptr) return false;
  Token* comma = GetNextCharToken(',');
  Argument fmt;
  if (comma != nullptr) {
    fmt = ReadArgument(*this);
    if (fmt.first == nullptr) return false;
  }
  Token* close = GetNextCharToken(')');

  if (IsSource(SQL_DB2)) {
    Token* word = fmt.first;
    // CONVERT(VARCHAR, x, style) for a SQL Server target.
    auto to_convert = [&](const char* style) {
      Token::Change(name, "CONVERT", nullptr);
      Append(open, "VARCHAR, ", name);
      Token::ChangeRaw(word, style);
    };
    if (word != nullptr && !Token::IsNumber(word)) {
      if (Is(word, "ISO") || Is(word, "JIS")) {
        if (IsTarget(SQL_SQLSERVER)) to_convert("120");
      } else if (Is(word, "USA")) {
        if (IsTarget(SQL_ORACLE)) {
          Token::Change(name, "TO_CHAR", nullptr);
          Token::ChangeRaw(word, "'MM/DD/YYYY'");
        } else if (IsTarget(SQL_SQLSERVER)) {
          to_convert("101");
        }
      } else if (Is(word, "EUR")) {
        if (IsTarget(SQL_SQLSERVER)) to_convert("104");
      }
    } else if (word != nullptr) {
      // RPAD(SUBSTR(x, 1, n), n).
      if (IsTarget(SQL_ORACLE)) {
        Token::Change(name, "RPAD(SUBSTR", nullptr);
        AppendRaw(comma, " 1,");
        AppendRaw(close, ", ");
        AppendCopy(close, word);
        AppendRaw(close, ")");
      }
    } else if (IsTarget(SQL_ORACLE)) {
      Token::Change(name, "TO_CHAR", nullptr);
    }
  } else if (IsColumnType(*this, name)) {
    return true;
  } else {
    // SQL Server's CHAR takes codes 0 to 255 and gives NULL for others;
    // CHR takes any code point.
    if (IsTarget(SQL_POSTGRESQL) && Is(name, "CHAR") && close != nullptr && fmt.first == nullptr &&
        !(x.IsOneNumber() && Token::GetInt(x.first) <= 255)) {
      Prepend(name, "CASE WHEN ", name);
      PrependCopies(name, WithInsertedBefore(x.first), x.last, false);
      Prepend(name, " BETWEEN 0 AND 255 THEN ", name);
      Append(close, " END", name);
    }
    Token::Change(name, "CHR", nullptr);
  }
  name->data_class = DATA_STRING;
  return true;
}

// CHR(n [USING NCHAR_CS]).
bool SqlParser::ParseFunctionChr(Token* name, Token*) {
  if (ReadArgument(*this).first == nullptr) return false;
  Token* using_word = GetNextWordToken("USING");
  if (using_word != nullptr) GetNextWordToken("NCHAR_CS");
  Token* close = GetNextCharToken(')');
  if (IsSqlServerOrMySqlTarget()) {
    Token::Change(name, "CHAR", nullptr);
    if (!IsTarget(SQL_SQLSERVER) && using_word == nullptr) Prepend(close, " USING ASCII", name);
  }
  return true;
}

// CONCAT(a, b [, c ...]); a string for "+" after the call. SQL Server joins
// each value's text as CAST writes it.
bool SqlParser::ParseFunctionConcat(Token* name, Token* open) {
  // A BINARY argument is read as text, as CONVERT style 0 reads it.
  std::vector<Argument> args;
  auto read = [this, &args] {
    args.push_back(ReadArgument(*this));
    string_fit::BinaryOperandAsText(*this, args.back().first, args.back().last);
    return args.back();
  };
  read();
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  read();
  std::vector<Token*> commas;
  for (Token* comma = GetNextCharToken(','); comma != nullptr; comma = GetNextCharToken(',')) {
    if (read().first == nullptr) break;
    commas.push_back(comma);
  }
  Token* close = GetNextCharToken(')');
  if (close != nullptr) value_text::ConcatArgumentsAsText(*this, args, name);

  if (IsTarget(SQL_ORACLE) && !commas.empty()) {
    // a || b || c.
    for (Token* comma : commas) Token::Change(comma, " ||", nullptr);
    Token::Change(comma1, " ||", nullptr);
    Token::RemoveRange(name, open);
    Token::Remove(close, true);
  }
  name->data_class = DATA_STRING;
  return true;
}

// COMPARE(a, b [, collation]) is CASE WHEN a = b THEN 0 WHEN a < b THEN -1
// ELSE 1 END.
bool SqlParser::ParseFunctionCompare(Token* name, Token* open) {
  Argument a = ReadArgument(*this);
  Token* comma = GetNextCharToken(',');
  if (comma == nullptr) return false;
  Argument b = ReadArgument(*this);
  Token* collation = nullptr;
  if (GetNextCharToken(',') != nullptr) {
    collation = GetNextToken();
    if (collation == nullptr) return false;
  }
  Token* close = GetNextCharToken(')');

  if (IsTarget(SQL_SQLSERVER_SIBLING, SQL_DIALECT_9) || collation != nullptr) return true;
  if (a.first == nullptr || b.first == nullptr) return true;
  const bool blank_after_comma = Token::IsBlank(comma->next);
  Prepend(a.first, " WHEN ", name);
  Append(a.last, " = ", name);
  AppendCopies(a.last, b.first, b.last, false);
  Append(a.last, " THEN 0", name);
  Append(comma, " WHEN ", name);
  AppendCopies(comma, a.first, a.last, false);
  AppendRaw(comma, blank_after_comma ? " <" : " < ");
  Append(b.last, " THEN -1 ELSE 1 END", name);
  Token::Change(name, "CASE", nullptr);
  Token::Remove(open, true);
  Token::Remove(comma, true);
  Token::Remove(close, true);
  return true;
}
