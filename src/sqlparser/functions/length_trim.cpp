// Length, trim, pad and case functions: LEN, DATALENGTH, TRIM, LTRIM, RTRIM,
// STRIP, LPAD, RPAD, SPACE, REPEAT, REPLICATE, UPPER, LOWER and their kin.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// A one-argument call: the argument and the closing ")" (null when missing).
struct OneArgument {
  Argument x;
  Token* close = nullptr;
};

bool ReadSingleArgument(SqlParser& p, OneArgument& call) {
  call.x = ReadArgumentOrGiveBack(p);
  if (call.x.missing()) return false;
  call.close = p.GetNextCharToken(')');
  return true;
}

// A count that SQL Server answers with NULL when negative, where RPAD and
// REPEAT give '': CASE WHEN n >= 0 THEN n END, unless n is a number; a
// negative number is NULL.
void GuardCount(SqlParser& p, const Argument& n) {
  if (n.missing()) return;
  if (n.IsOneNumber()) {
    if (n.first->source[0] == '-') Token::ChangeRaw(n.first, "NULL");
    return;
  }
  Token* first = WithInsertedBefore(n.first);
  Token* at = p.PrependRaw(first, "CASE WHEN ");
  p.AppendCopies(at, first, n.last, false);
  p.AppendRaw(at, " >= 0 THEN ");
  p.AppendRaw(n.last, " END");
}

// The trim sides, long and one-letter: LEADING, TRAILING, BOTH, L, T, B.
bool IsTrimSide(const Token* t) {
  for (const char* word : {"LEADING", "TRAILING", "BOTH", "L", "T", "B"})
    if (Is(t, word)) return true;
  return false;
}

// The long form of a one-letter trim side; null for other words.
const char* SpelledOut(const Token* t) {
  if (Is(t, "L")) return "LEADING";
  if (Is(t, "T")) return "TRAILING";
  if (Is(t, "B")) return "BOTH";
  return nullptr;
}

// The ")" that closes the call whose name is `name`, when it ends the
// argument `x` (blanks and what translators added aside); null otherwise.
Token* CloseOfCallAlone(Token* name, const Argument& x) {
  Token* open = name->next;
  while (open != nullptr && Token::IsBlank(open)) open = open->next;
  if (!IsCharToken(open, '(')) return nullptr;
  int depth = 0;
  for (Token* t = open; t != nullptr; t = t->next) {
    if (t->IsRemoved()) continue;
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')') && --depth == 0) return WithInsertedAfter(t) == x.last || t == x.last ? t : nullptr;
    if (t == x.last) break;
  }
  return nullptr;
}

// A value LEN reads as the text of a number: an integer or a decimal
// (number_kinds::KindOf), COUNT(...), or MIN, MAX or SUM of such a value.
// PostgreSQL writes their text as SQL Server does; a FLOAT's or MONEY's it
// does not.
bool IsNumberAsText(SqlParser& p, const Argument& x) {
  const number_kinds::NumberKind kind = number_kinds::KindOf(p, x);
  if (number_kinds::IsInteger(kind) || kind == number_kinds::NUMBER_EXACT) return true;
  if (x.missing() || !IsAnyWord(x.first, {"COUNT", "COUNT_BIG", "MIN", "MAX", "SUM"})) return false;
  Token* close = CloseOfCallAlone(x.first, x);
  if (close == nullptr) return false;
  if (IsAnyWord(x.first, {"COUNT", "COUNT_BIG"})) return true;
  Token* open = x.first->next;
  while (Token::IsBlank(open)) open = open->next;
  Token* inner = open->next;
  while (inner != close && (Token::IsBlank(inner) || inner->IsRemoved())) inner = inner->next;
  Token* inner_last = close->prev;
  while (inner_last != inner && (Token::IsBlank(inner_last) || inner_last->IsRemoved())) inner_last = inner_last->prev;
  if (inner == close || Is(inner, "DISTINCT") || Is(inner, "ALL")) return false;
  return IsNumberAsText(p, Argument{inner, inner_last});
}

void Log(const char* handler, const Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::%s(%.*s)", handler, Len(name), Txt(name));
}

}  // namespace

// LEN(x): LENGTH(RTRIM(x)) from SQL Server, whose LEN ignores trailing blanks.
bool SqlParser::ParseFunctionLen(Token* name, Token*) {
  Log("ParseFunctionLen", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;

  const char* length = nullptr;
  if (IsOracleOrPostgreSqlTarget()) length = "LENGTH";
  else if (IsMySqlTarget()) length = "CHAR_LENGTH";
  if (length == nullptr) return true;
  if (IsSource(SQL_SQLSERVER)) {
    // LEN of a number counts the characters of its text; RTRIM takes none.
    if (IsTarget(SQL_POSTGRESQL) && !ConvertToText(*this, call.x, false) && IsNumberAsText(*this, call.x)) {
      PrependRaw(WithInsertedBefore(call.x.first), "CAST(");
      AppendRaw(WithInsertedAfter(call.x.last), " AS VARCHAR)");
    }
    Token::Change(name, std::string(length) + "(RTRIM", nullptr);
    if (call.close != nullptr) AppendRaw(call.close, ")");
  } else {
    Token::Change(name, length, nullptr);
  }
  return true;
}

// LENGTH(x).
bool SqlParser::ParseFunctionLength(Token* name, Token*) {
  Log("ParseFunctionLength", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "LEN", nullptr);
  else if (IsAnyMySqlTarget()) Token::Change(name, "CHAR_LENGTH", nullptr);
  return true;
}

// LENGTHB(x): the length in bytes.
bool SqlParser::ParseFunctionLengthb(Token* name, Token*) {
  Log("ParseFunctionLengthb", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsAnyMySqlTarget()) Token::Change(name, "LENGTH", nullptr);
  return true;
}

// DATALENGTH(x): the length in bytes; PostgreSQL calls it OCTET_LENGTH.
bool SqlParser::ParseFunctionDatalength(Token* name, Token*) {
  Log("ParseFunctionDatalength", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "OCTET_LENGTH", nullptr);
    // SQL Server keeps NCHAR and NVARCHAR text in two bytes a character.
    bool national = false;
    if (call.x.first == call.x.last && call.x.first->source != nullptr && call.x.first->source[0] == '@') {
      national = TypeAfterDeclaration(FindVariableOrParameter(call.x.first)).national;
    } else if (call.x.IsString()) {
      national = call.x.first->source[0] == 'N' || call.x.first->source[0] == 'n';
    } else if (call.x.first == call.x.last) {
      national = number_kinds::IsNationalColumn(*this, call.x.first);
    }
    if (national && call.close != nullptr) {
      Token::Change(name, "LENGTH", nullptr);
      PrependRaw(WithInsertedBefore(name), "(");
      AppendRaw(call.close, " * 2)");
    } else {
      // Numbers and dates of a fixed size: PostgreSQL stores these in as
      // many bytes as SQL Server.
      DeclaredType type = TypeOfVariable(*this, call.x);
      if (type.word == "INT" || type.word == "INTEGER" || type.word == "BIGINT" || type.word == "SMALLINT" ||
          type.word == "FLOAT" || type.word == "REAL" || type.word == "DATETIME")
        Token::Change(name, "PG_COLUMN_SIZE", nullptr);
    }
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "LENGTHB", nullptr);
  } else if (IsAnyMySqlTarget()) {
    Token::Change(name, "LENGTH", nullptr);
  }
  return true;
}

// CHARACTER_LENGTH(x [, unit]) and CHAR_LENGTH.
bool SqlParser::ParseFunctionCharacterLength(Token* name, Token*) {
  Log("ParseFunctionCharacterLength", name);
  Argument x = ReadArgumentOrGiveBack(*this);
  if (x.missing()) return false;
  Token* comma = GetNextCharToken(',');
  Token* unit = comma != nullptr ? GetNextToken() : nullptr;
  GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE)) {
    if (unit == nullptr) {
      Token::Change(name, "LENGTH", nullptr);
      return true;
    }
    if (Is(unit, "CODEUNITS16")) Token::Change(name, "LENGTH2", nullptr);
    else if (Is(unit, "CODEUNITS32")) Token::Change(name, "LENGTH4", nullptr);
    else if (Is(unit, "OCTETS")) Token::Change(name, "LENGTHB", nullptr);
    Token::Remove(comma, true);
    Token::Remove(unit, true);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "LEN", nullptr);
  }
  return true;
}

// OCTET_LENGTH(x).
bool SqlParser::ParseFunctionOctetLength(Token* name, Token*) {
  Log("ParseFunctionOctetLength", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "LENGTHB", nullptr);
  return true;
}

// BIT_LENGTH(x): the length in bytes times 8 where there is no such function.
bool SqlParser::ParseFunctionBitLength(Token* name, Token*) {
  Log("ParseFunctionBitLength", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  const char* length = IsTarget(SQL_ORACLE) ? "LENGTH" : IsTarget(SQL_SQLSERVER) ? "LEN" : nullptr;
  if (length == nullptr) return true;
  Token::Change(name, length, nullptr);
  if (call.close != nullptr) AppendRaw(call.close, " * 8");
  return true;
}

// BYTE_LENGTH(x).
bool SqlParser::ParseFunctionByteLength(Token* name, Token*) {
  Log("ParseFunctionByteLength", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "LENGTHB", nullptr);
  else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "DATALENGTH", nullptr);
  return true;
}

// TRIM([side] [chars] [FROM] str).
bool SqlParser::ParseFunctionTrim(Token* name, Token*) {
  Log("ParseFunctionTrim", name);
  Token* side = GetNextToken();
  if (IsTrimSide(side)) {
    // A lone L, T or B is the string (a column), not a trim side.
    Token* after = GetNextToken();
    PushBack(after);
    if (after == nullptr || IsCharToken(after, ')') || IsCharToken(after, ',')) {
      PushBack(side);
      side = nullptr;
    }
  } else {
    PushBack(side);
    side = nullptr;
  }

  Token* t = GetNextToken();
  if (t == nullptr) return false;
  if (Is(t, "FROM")) {
    if (ReadArgumentOrGiveBack(*this).missing()) return false;
  } else {
    PushBack(t);
    if (ReadArgumentOrGiveBack(*this).missing()) return false;
    if (GetNextWordToken("FROM") != nullptr && ReadArgumentOrGiveBack(*this).missing()) return false;
  }
  Token* close = GetNextCharToken(')');

  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "RTRIM(LTRIM", nullptr);
    if (close != nullptr) AppendRaw(close, ")");
  } else if (IsTarget(SQL_ORACLE) && side != nullptr) {
    if (const char* word = SpelledOut(side)) Token::Change(side, word, nullptr);
  }
  name->data_class = DATA_STRING;
  return true;
}

namespace {

// LTRIM(str [, chars]) and RTRIM(str [, chars]); the MySQL group trims given
// characters only through TRIM(LEADING chars FROM str).
bool ParseSideTrim(SqlParser& p, Token* name, Token* open, const char* side) {
  Argument str = ReadArgumentOrGiveBack(p);
  if (str.missing()) return false;
  Token* comma = p.GetNextCharToken(',');
  Argument chars;
  if (comma != nullptr) chars = ReadArgumentOrGiveBack(p);
  p.GetNextCharToken(')');
  ConvertStringArguments(p, {&str});

  if (p.IsAnyMySqlTarget() && !p.IsSource(SQL_MYSQL) && !chars.missing() && open != nullptr) {
    Token::Change(name, "TRIM", nullptr);
    p.Append(open, std::string(side) + " ", name);
    p.AppendCopies(open, chars.first, chars.last, true);
    p.Append(open, " FROM ", name);
    Token::RemoveRange(comma, chars.last);
  }
  name->data_class = DATA_STRING;
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionLtrim(Token* name, Token* open) {
  Log("ParseFunctionLtrim", name);
  return ParseSideTrim(*this, name, open, "LEADING");
}

bool SqlParser::ParseFunctionRtrim(Token* name, Token* open) {
  Log("ParseFunctionRtrim", name);
  return ParseSideTrim(*this, name, open, "TRAILING");
}

// STRIP(str [, side [, char]]): TRIM([side] [char] [FROM] str) for Oracle.
bool SqlParser::ParseFunctionStrip(Token* name, Token* open) {
  Log("ParseFunctionStrip", name);
  Argument str = ReadArgumentOrGiveBack(*this);
  if (str.missing()) return false;
  Token* comma1 = GetNextCharToken(',');
  Token* side = nullptr;
  if (comma1 != nullptr) {
    side = GetNextToken();
    if (side == nullptr) return false;
  }
  Token* comma2 = side != nullptr ? GetNextCharToken(',') : nullptr;
  Argument chr;
  if (comma2 != nullptr) {
    chr = ReadArgumentOrGiveBack(*this);
    if (chr.missing()) return false;
  }
  GetNextCharToken(')');

  if (!IsTarget(SQL_ORACLE)) return true;
  Token::Change(name, "TRIM", nullptr);
  if (open == nullptr) return true;
  if (side != nullptr) {
    if (const char* word = SpelledOut(side)) Append(open, word, side);
    else AppendCopy(open, side);
    Token::Remove(comma1, true);
    Token::Remove(side, true);
  }
  if (!chr.missing()) {
    // The whole character argument moves, not only its first token.
    AppendRaw(open, " ");
    AppendCopies(open, chr.first, chr.last, true);
    Token::RemoveRange(comma2, chr.last);
  }
  if (side != nullptr) Prepend(str.first, " FROM ", side);
  return true;
}

namespace {

// LPAD(x, n [, pad]) and RPAD: the MySQL group needs the pad argument.
bool ParsePad(SqlParser& p) {
  if (ReadArgumentOrGiveBack(p).missing()) return false;
  if (p.GetNextCharToken(',') == nullptr) return false;
  Argument n = ReadArgumentOrGiveBack(p);
  if (n.missing()) return false;
  bool pad = false;
  if (p.GetNextCharToken(',') != nullptr) pad = !ReadArgumentOrGiveBack(p).missing();
  p.GetNextCharToken(')');
  if (!pad && p.IsAnyMySqlTarget() && !p.IsSource(SQL_MYSQL)) p.AppendRaw(n.last, ", ' '");
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionLpad(Token* name, Token*) {
  Log("ParseFunctionLpad", name);
  return ParsePad(*this);
}

bool SqlParser::ParseFunctionRpad(Token* name, Token*) {
  Log("ParseFunctionRpad", name);
  return ParsePad(*this);
}

// SPACE(n): RPAD(' ', n).
bool SqlParser::ParseFunctionSpace(Token* name, Token* open) {
  Log("ParseFunctionSpace", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsOracleOrPostgreSqlTarget()) {
    Token::Change(name, "RPAD(' ', ", nullptr);
    Token::Remove(open, true);
    if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) GuardCount(*this, call.x);
  }
  name->data_class = DATA_STRING;
  return true;
}

namespace {

// REPEAT(x, n) and REPLICATE(x, n): both arguments, and the Oracle form
// RPAD(x, LENGTH(x) * n, x); false when the "," is missing.
bool ParseRepeatCall(SqlParser& p, Token* name) {
  Argument x = ReadArgumentOrGiveBack(p);
  if (x.missing()) return false;
  Token* comma = p.GetNextCharToken(',');
  if (comma == nullptr) return false;
  Argument n = ReadArgumentOrGiveBack(p);
  if (n.missing()) return false;
  p.GetNextCharToken(')');
  ConvertStringArguments(p, {&x});

  if (p.IsTarget(SQL_POSTGRESQL) && p.IsSqlServerSource()) GuardCount(p, n);
  if (p.IsTarget(SQL_ORACLE)) {
    Token::Change(name, "RPAD", nullptr);
    p.Append(comma, " LENGTH(", name);
    p.AppendCopies(comma, x.first, x.last, true);
    p.AppendRaw(comma, ") *");
    // A count of several tokens is bracketed, for the "*" before it.
    if (n.first != n.last) {
      p.PrependRaw(n.first, "(");
      p.AppendRaw(n.last, ")");
    }
    p.AppendRaw(n.last, ", ");
    p.AppendCopies(n.last, x.first, x.last, true);
  }
  return true;
}

}  // namespace

bool SqlParser::ParseFunctionRepeat(Token* name, Token*) {
  Log("ParseFunctionRepeat", name);
  if (!ParseRepeatCall(*this, name)) return false;
  if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "REPLICATE", nullptr);
  return true;
}

// REPLICATE(x, n): REPEAT(x, n); a string, so that "+" after it joins.
bool SqlParser::ParseFunctionReplicate(Token* name, Token*) {
  Log("ParseFunctionReplicate", name);
  if (!ParseRepeatCall(*this, name)) return false;
  if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_POSTGRESQL)) Token::Change(name, "REPEAT", nullptr);
  name->data_class = DATA_STRING;
  return true;
}

// LOWER(x) and UPPER(x) keep their form; their value is a string.
bool SqlParser::ParseFunctionLower(Token* name, Token*) {
  Log("ParseFunctionLower", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  ConvertStringArguments(*this, {&call.x});
  name->data_class = DATA_STRING;
  return true;
}

bool SqlParser::ParseFunctionUpper(Token* name, Token*) {
  Log("ParseFunctionUpper", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  ConvertStringArguments(*this, {&call.x});
  name->data_class = DATA_STRING;
  return true;
}

// LCASE(x) and UCASE(x).
bool SqlParser::ParseFunctionLcase(Token* name, Token*) {
  Log("ParseFunctionLcase", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsSqlServerOrOracleTarget()) Token::Change(name, "LOWER", nullptr);
  return true;
}

bool SqlParser::ParseFunctionUcase(Token* name, Token*) {
  Log("ParseFunctionUcase", name);
  OneArgument call;
  if (!ReadSingleArgument(*this, call)) return false;
  if (IsSqlServerOrOracleTarget()) Token::Change(name, "UPPER", nullptr);
  return true;
}
