// A value given to a parameter of a routine of the script, fitted to the
// parameter's type. SQL Server converts an argument to its parameter's type;
// PostgreSQL finds a routine only where its implicit casts reach the
// parameter types, so the conversion is written where they do not.
#include <string>
#include <string_view>

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Named: the unity batches share file-local names.
namespace parameter_fit {

// PostgreSQL types as function resolution sees them.
enum class FitKind { UNKNOWN, SMALLINT, INT, BIGINT, NUMERIC, REAL, DOUBLE, STRING, DATE, TIMESTAMP, TIMESTAMPTZ, BOOLEAN };

struct FitType {
  FitKind kind = FitKind::UNKNOWN;
  // A DATETIME's text in T-SQL is 'Mon DD YYYY hh:miAM'.
  bool datetime_text = false;
};

bool IsInteger(FitKind k) { return k == FitKind::SMALLINT || k == FitKind::INT || k == FitKind::BIGINT; }
bool IsNumber(FitKind k) {
  return IsInteger(k) || k == FitKind::NUMERIC || k == FitKind::REAL || k == FitKind::DOUBLE;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return out;
}

// The kind of a converted type text: "TIMESTAMP(3)", "NUMERIC(5,2)",
// "DOUBLE PRECISION", "TIMESTAMP WITH TIME ZONE".
FitKind KindOfTypeText(std::string_view type) {
  std::string text = Upper(type);
  size_t end = text.find_first_of("( \t\r\n");
  std::string word = text.substr(0, end);
  if (word == "SMALLINT" || word == "INT2") return FitKind::SMALLINT;
  if (word == "INT" || word == "INTEGER" || word == "INT4") return FitKind::INT;
  if (word == "BIGINT" || word == "INT8") return FitKind::BIGINT;
  if (word == "NUMERIC" || word == "DECIMAL") return FitKind::NUMERIC;
  if (word == "REAL" || word == "FLOAT4") return FitKind::REAL;
  if (word == "DOUBLE" || word == "FLOAT8" || word == "FLOAT") return FitKind::DOUBLE;
  if (word == "VARCHAR" || word == "CHAR" || word == "CHARACTER" || word == "TEXT" || word == "BPCHAR")
    return FitKind::STRING;
  if (word == "DATE") return FitKind::DATE;
  if (word == "TIMESTAMPTZ") return FitKind::TIMESTAMPTZ;
  if (word == "TIMESTAMP")
    return text.find("WITH TIME ZONE") != std::string::npos && text.find("WITHOUT") == std::string::npos
               ? FitKind::TIMESTAMPTZ
               : FitKind::TIMESTAMP;
  if (word == "BOOLEAN" || word == "BOOL") return FitKind::BOOLEAN;
  return FitKind::UNKNOWN;
}

// The converted type of a declared T-SQL type word.
FitType TypeOfDeclared(const function_args::DeclaredType& declared) {
  const std::string& w = declared.word;
  FitType type;
  if (w == "INT" || w == "INTEGER") type.kind = FitKind::INT;
  else if (w == "BIGINT") type.kind = FitKind::BIGINT;
  else if (w == "SMALLINT" || w == "TINYINT") type.kind = FitKind::SMALLINT;
  else if (declared.family == function_args::DeclaredType::EXACT) type.kind = FitKind::NUMERIC;
  else if (w == "REAL") type.kind = FitKind::REAL;
  else if (w == "FLOAT") type.kind = FitKind::DOUBLE;
  else if (declared.family == function_args::DeclaredType::CHARACTER) type.kind = FitKind::STRING;
  else if (w == "DATE") type.kind = FitKind::DATE;
  else if (w == "DATETIME" || w == "SMALLDATETIME" || w == "DATETIME2") type.kind = FitKind::TIMESTAMP;
  else if (w == "DATETIMEOFFSET") type.kind = FitKind::TIMESTAMPTZ;
  else if (w == "BIT") type.kind = FitKind::BOOLEAN;
  type.datetime_text = w == "DATETIME" || w == "SMALLDATETIME";
  return type;
}

// The current-time functions as converted: GETDATE() is NOW(), a time with
// a zone, SYSDATETIME() LOCALTIMESTAMP, one without.
FitType TypeOfClock(const Token* name) {
  FitType type;
  if (Is(name, "GETDATE") || Is(name, "CURRENT_TIMESTAMP") || Is(name, "SYSDATETIMEOFFSET")) {
    type.kind = FitKind::TIMESTAMPTZ;
  } else if (Is(name, "SYSDATETIME") || Is(name, "GETUTCDATE") || Is(name, "SYSUTCDATETIME")) {
    type.kind = FitKind::TIMESTAMP;
  }
  type.datetime_text = Is(name, "GETDATE") || Is(name, "CURRENT_TIMESTAMP") || Is(name, "GETUTCDATE");
  return type;
}

// Whether `first` through `last` is a call without arguments: the name, then
// "(" and ")" alone.
bool IsBareCall(const Token* first, const Token* last) {
  int parentheses = 0;
  for (const Token* t = first->next; t != nullptr; t = t->next) {
    if (Token::IsChar(t, '(') || Token::IsChar(t, ')')) ++parentheses;
    else if (!Token::IsBlank(t) && !(t->flags & TOKEN_INSERTED)) return false;
    if (t == last) return parentheses == 2;
  }
  return false;
}

// Whether PostgreSQL converts a `from` value to `to` on its own when it
// looks for a routine.
bool ConvertsImplicitly(FitKind from, FitKind to) {
  if (from == to) return true;
  switch (from) {
    case FitKind::SMALLINT: return to == FitKind::INT || to == FitKind::BIGINT || to == FitKind::NUMERIC ||
                                     to == FitKind::REAL || to == FitKind::DOUBLE;
    case FitKind::INT: return to == FitKind::BIGINT || to == FitKind::NUMERIC || to == FitKind::REAL ||
                                to == FitKind::DOUBLE;
    case FitKind::BIGINT: return to == FitKind::NUMERIC || to == FitKind::REAL || to == FitKind::DOUBLE;
    case FitKind::NUMERIC: return to == FitKind::REAL || to == FitKind::DOUBLE;
    case FitKind::REAL: return to == FitKind::DOUBLE;
    case FitKind::DATE: return to == FitKind::TIMESTAMP || to == FitKind::TIMESTAMPTZ;
    case FitKind::TIMESTAMP: return to == FitKind::TIMESTAMPTZ;
    default: return false;
  }
}

std::string Cast(const std::string& value, std::string_view type) { return "CAST(" + value + " AS " + std::string(type) + ")"; }

// `value` of type `from` as SQL Server converts it to `to` (written
// `type`); empty where no form is known.
std::string Converted(const std::string& value, const FitType& from, FitKind to, const std::string& type) {
  const FitKind k = from.kind;
  if (IsInteger(to)) {
    // SQL Server cuts a fraction toward zero; PostgreSQL's CAST rounds.
    if (k == FitKind::NUMERIC || k == FitKind::REAL || k == FitKind::DOUBLE) return Cast("TRUNC(" + value + ")", type);
    if (IsInteger(k) || k == FitKind::STRING) return Cast(value, type);
    if (k == FitKind::BOOLEAN) return to == FitKind::INT ? Cast(value, "INT") : Cast(Cast(value, "INT"), type);
    return "";
  }
  switch (to) {
    case FitKind::NUMERIC:
    case FitKind::REAL:
    case FitKind::DOUBLE:
      if (IsNumber(k) || k == FitKind::STRING) return Cast(value, type);
      if (k == FitKind::BOOLEAN) return Cast(Cast(value, "INT"), type);
      return "";
    case FitKind::STRING:
      if (from.datetime_text && (k == FitKind::TIMESTAMP || k == FitKind::TIMESTAMPTZ))
        return "TO_CHAR(" + value + ", 'Mon DD YYYY HH12:MIAM')";
      if (IsNumber(k) || k == FitKind::DATE || k == FitKind::TIMESTAMP) return Cast(value, "VARCHAR");
      // BIT's text is 1 or 0.
      if (k == FitKind::BOOLEAN) return Cast(Cast(value, "INT"), "VARCHAR");
      return "";
    case FitKind::DATE:
      if (k == FitKind::TIMESTAMP || k == FitKind::TIMESTAMPTZ || k == FitKind::STRING) return Cast(value, "DATE");
      return "";
    case FitKind::TIMESTAMP:
    case FitKind::TIMESTAMPTZ:
      if (k == FitKind::TIMESTAMPTZ || k == FitKind::STRING) return Cast(value, type);
      return "";
    case FitKind::BOOLEAN:
      if (IsNumber(k)) return "(" + value + " <> 0)";
      if (k == FitKind::STRING) return Cast(value, "BOOLEAN");
      return "";
    default: return "";
  }
}

}  // namespace parameter_fit

std::string SqlParser::FitArgument(Token* first, Token* last, const std::string& parameter_type) {
  using namespace parameter_fit;
  if (first == nullptr || last == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return "";
  const FitKind to = KindOfTypeText(parameter_type);
  if (to == FitKind::UNKNOWN) return "";
  FitType from;
  if (first == last && first->source != nullptr && first->type != TOKEN_STRING) {
    std::string_view source(first->source, first->source_len);
    if (Token::IsNumber(first)) {
      // An integer literal is an INT in PostgreSQL; one with a point, or past
      // INT's range, a NUMERIC.
      from.kind = NumberTypeOf(first) == "INT" ? FitKind::INT : FitKind::NUMERIC;
    } else if (source.size() > 1 && source[0] == '@' && source[1] != '@') {
      from = TypeOfDeclared(function_args::TypeAfterDeclaration(FindVariableOrParameter(first)));
    } else if (Is(first, "CURRENT_TIMESTAMP")) {
      from = TypeOfClock(first);
    }
  } else if (first != last && IsBareCall(first, last)) {
    from = TypeOfClock(first);
  }
  // A string literal or NULL fits any type; an unknown type stays as written.
  if (from.kind == FitKind::UNKNOWN || ConvertsImplicitly(from.kind, to)) return "";
  std::string type = parameter_type;
  if (IsInteger(to)) type = Upper(type.substr(0, type.find_first_of("( \t")));
  return Converted(OutputRange(function_args::WithInsertedBefore(first), WithInsertedAfter(last)), from, to, type);
}
