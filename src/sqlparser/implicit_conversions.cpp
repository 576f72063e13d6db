// T-SQL's implicit conversions between strings and numbers, where the
// converter knows both types: a variable or parameter, a column of the
// script's tables, a literal. Numbers rank above strings in T-SQL, so a
// string that meets a number in a comparison or in arithmetic becomes the
// number's type; PostgreSQL has no operator between varchar and a number.
#include <string>
#include <string_view>

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/sqlparser.h"

namespace {

bool IsVariableToken(const Token* t) { return t->source != nullptr && t->source_len > 1 && t->source[0] == '@'; }

// The type of an unsigned or signed number literal: an integer past INT's
// range is a DECIMAL in T-SQL, as is one with a point.
std::string NumberLiteralType(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.find('.') != std::string_view::npos) return "NUMERIC";
  while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
  if (text.size() < 10 || (text.size() == 10 && text <= "2147483647")) return "INT";
  return "NUMERIC";
}

// The PostgreSQL type of a number kind the script tells; empty for others.
std::string NumberTypeOfKind(ScriptTypes::Kind kind) {
  switch (kind) {
    case ScriptTypes::KIND_INTEGER: return "INT";
    case ScriptTypes::KIND_BIGINT: return "BIGINT";
    case ScriptTypes::KIND_EXACT:
    case ScriptTypes::KIND_MONEY: return "NUMERIC";
    case ScriptTypes::KIND_FLOAT: return "DOUBLE PRECISION";
    default: return "";
  }
}

}  // namespace

std::string SqlParser::NumberTypeOf(Token* t) {
  if (t == nullptr || t->source == nullptr || t->type == TOKEN_STRING) return "";
  if (IsVariableToken(t)) {
    function_args::DeclaredType type = function_args::TypeAfterDeclaration(FindVariableOrParameter(t));
    switch (type.family) {
      case function_args::DeclaredType::INTEGER:
        if (type.word == "BIGINT") return "BIGINT";
        if (type.word == "SMALLINT" || type.word == "TINYINT") return "SMALLINT";
        return "INT";
      case function_args::DeclaredType::EXACT: return "NUMERIC";
      case function_args::DeclaredType::FLOAT: return type.word == "REAL" ? "REAL" : "DOUBLE PRECISION";
      default: return "";
    }
  }
  if (Token::IsNumber(t)) return NumberLiteralType(std::string_view(t->source, t->source_len));
  return NumberTypeOfKind(ScriptKind(t));
}

bool SqlParser::IsStringValue(Token* t) {
  if (t == nullptr || t->source == nullptr || t->type == TOKEN_STRING || t->type == TOKEN_CHAR) return false;
  if (IsVariableToken(t))
    return function_args::TypeAfterDeclaration(FindVariableOrParameter(t)).family ==
           function_args::DeclaredType::CHARACTER;
  return t->type != TOKEN_FUNCTION && ScriptKind(t) == ScriptTypes::KIND_STRING;
}

bool SqlParser::ConvertMixedOperands(Token* left, Token* right) {
  if (left == nullptr || right == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* string = nullptr;
  std::string type;
  if (IsStringValue(left)) {
    string = left;
    type = NumberTypeOf(right);
  } else if (IsStringValue(right)) {
    string = right;
    type = NumberTypeOf(left);
  }
  if (string == nullptr || type.empty()) return false;
  PrependRaw(string, "CAST(");
  AppendRaw(string, " AS " + type + ")");
  return true;
}

bool SqlParser::ConvertTextToNumber(ScriptTypes::Kind kind, Token* value) {
  if (value == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  const std::string type = NumberTypeOfKind(kind);
  if (type.empty()) return false;
  // A column of a select list is looked up in its FROM ahead.
  const bool text = IsStringValue(value) ||
                    (!IsVariableToken(value) && (value->type == TOKEN_WORD || value->type == TOKEN_IDENT) &&
                     !Token::IsNumber(value) && number_kinds::ColumnKindAhead(*this, value) == ScriptTypes::KIND_STRING);
  if (!text) return false;
  PrependRaw(value, "CAST(");
  AppendRaw(value, " AS " + type + ")");
  return true;
}

bool SqlParser::ConvertTextToNumberColumn(Token* column, Token* value) {
  return column != nullptr && !IsVariableToken(column) && ConvertTextToNumber(ScriptKind(column), value);
}
