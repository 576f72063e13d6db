#include "sqlparser/functions/string_fit.h"

#include <string>
#include <string_view>

#include "sqlparser/datatypes/type_support.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/script_types.h"
#include "sqlparser/token_text.h"

using function_args::DeclaredType;
using function_args::WithInsertedBefore;
using sqltext::Is;
using sqltext::WithInsertedAfter;

namespace string_fit {

namespace {

bool Applies(const SqlParser& p) {
  return !p.Learning() && p.IsSource(SQL_SQLSERVER) && p.IsTarget(SQL_POSTGRESQL);
}

bool IsVariable(const Token* t) { return t->source != nullptr && t->source_len > 1 && t->source[0] == '@'; }

// SQL Server's text of a number literal: no "+", no leading zeros, "0"
// before a bare point. -1 for a literal with an exponent (a FLOAT, whose
// text is SQL Server's own).
int LiteralTextLength(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.find_first_of("eE") != std::string_view::npos) return -1;
  const size_t point = s.find('.');
  std::string_view whole = s.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  const size_t digits = whole.empty() ? 1 : whole.size();
  return static_cast<int>(digits + (fraction.empty() ? 0 : fraction.size() + 1)) + (negative ? 1 : 0);
}

// The longest text of a DECIMAL(p, s) declared after `declaration`: a sign,
// the digits, a point when s > 0 and a "0" before it when p = s. SQL
// Server's default is DECIMAL(18, 0).
int DecimalTextLength(const Token* declaration) {
  int precision = 18;
  int scale = 0;
  const Token* word = function_args::NextSource(declaration);
  if (Is(word, "AS")) word = function_args::NextSource(word);
  const Token* open = word != nullptr ? function_args::NextSource(word) : nullptr;
  if (function_args::IsSourceChar(open, '(')) {
    const Token* p = function_args::NextSource(open);
    if (p == nullptr || !Token::IsNumber(p)) return -1;
    precision = Token::GetInt(p);
    const Token* comma = function_args::NextSource(p);
    if (function_args::IsSourceChar(comma, ',')) {
      const Token* s = function_args::NextSource(comma);
      if (s == nullptr || !Token::IsNumber(s)) return -1;
      scale = Token::GetInt(s);
    }
  }
  if (precision <= 0 || scale < 0 || scale > precision) return -1;
  return 1 + (scale == precision ? scale + 2 : precision + (scale > 0 ? 1 : 0));
}

// The longest text of a declared number variable; -1 when its type does
// not say (FLOAT, whose text is SQL Server's own).
int VariableTextLength(SqlParser& p, Token* t) {
  const Token* declaration = p.FindVariableOrParameter(t);
  const DeclaredType type = function_args::TypeAfterDeclaration(declaration);
  if (type.word == "TINYINT") return 3;
  if (type.word == "SMALLINT") return 6;
  if (type.word == "INT" || type.word == "INTEGER") return 11;
  if (type.word == "BIGINT") return 20;
  if (type.word == "DECIMAL" || type.word == "NUMERIC") return DecimalTextLength(declaration);
  // SQL Server writes money with two decimals.
  if (type.word == "MONEY") return 19;
  if (type.word == "SMALLMONEY") return 10;
  return -1;
}

// The longest text of a number of a kind: an INT, a BIGINT, and else a
// DECIMAL(38, 38) ("-0." and 38 digits), longer than any FLOAT's.
int KindTextLength(number_kinds::NumberKind kind) {
  switch (kind) {
    case number_kinds::NUMBER_INTEGER: return 11;
    case number_kinds::NUMBER_BIGINT: return 20;
    default: return 41;
  }
}

// The longest text first..last may have when it is a number; -1 when it is
// not known to be one.
int LongestNumberText(SqlParser& p, Token* first, Token* last, NumberGuess guess) {
  const number_kinds::NumberKind kind = number_kinds::KindOf(p, function_args::Argument{first, last});
  if (kind == number_kinds::NUMBER_UNKNOWN) {
    if (guess == NumberGuess::kInteger) return KindTextLength(number_kinds::NUMBER_BIGINT);
    return guess == NumberGuess::kFraction ? KindTextLength(number_kinds::NUMBER_EXACT) : -1;
  }
  int longest = -1;
  if (first == last && first->source != nullptr && first->type != TOKEN_STRING) {
    if (Token::IsNumber(first)) longest = LiteralTextLength(std::string_view(first->source, first->source_len));
    else if (IsVariable(first)) longest = VariableTextLength(p, first);
  }
  // A column or arithmetic: the longest of its kind.
  return longest >= 0 ? longest : KindTextLength(kind);
}

bool IsBinaryTypeWord(const Token* t) {
  return sqltypes::IsPlainOrBracketed(t, "BINARY") || sqltypes::IsPlainOrBracketed(t, "VARBINARY");
}

// A call that gives bytes, from its name to `last`, the ")" that closes it:
// HASHBYTES, CAST or CONVERT to BINARY or VARBINARY, and SUBSTRING, LEFT or
// RIGHT of a binary value. The source is read: a converted CONVERT keeps it.
bool IsBinaryCall(SqlParser& p, const Token* name, const Token* last, int depth) {
  if (depth > 8 || name->type == TOKEN_STRING || !function_args::IsSourceChar(function_args::NextSource(name), '('))
    return false;
  const Token* open = function_args::NextSource(name);
  const Token* argument = function_args::NextSource(open);
  const Token* argument_last = nullptr;  // of the first argument
  const Token* cast_type = nullptr;      // the word after CAST's AS
  int nesting = 1;
  const Token* before = open;
  for (const Token* t = argument; t != nullptr; before = t, t = function_args::NextSource(t)) {
    if (function_args::IsSourceChar(t, '(')) {
      ++nesting;
    } else if (function_args::IsSourceChar(t, ')')) {
      if (--nesting == 0) {
        if (t != last) return false;
        if (argument_last == nullptr) argument_last = before;
        break;
      }
    } else if (nesting == 1 && argument_last == nullptr && function_args::IsSourceChar(t, ',')) {
      argument_last = before;
    } else if (nesting == 1 && Is(t, "AS") && cast_type == nullptr) {
      cast_type = function_args::NextSource(t);
      if (argument_last == nullptr) argument_last = before;
    }
    if (t == last) return false;
  }
  if (argument == nullptr || argument_last == nullptr || argument == open) return false;
  if (Is(name, "HASHBYTES")) return true;
  if (function_args::IsAnyWord(name, {"CAST", "TRY_CAST"})) return IsBinaryTypeWord(cast_type);
  if (function_args::IsAnyWord(name, {"CONVERT", "TRY_CONVERT"})) return IsBinaryTypeWord(argument);
  if (!function_args::IsAnyWord(name, {"SUBSTRING", "LEFT", "RIGHT"})) return false;
  if (argument == argument_last) return IsBinaryValue(p, argument, argument_last);
  return IsBinaryCall(p, argument, argument_last, depth + 1);
}

}  // namespace

bool IsBinaryValue(SqlParser& p, const Token* first, const Token* last) {
  if (first == nullptr || last == nullptr || first->source == nullptr || first->source_len < 2) return false;
  // A value already read as text is one no more; SUBSTRING, LEFT and RIGHT
  // are text calls by their names, of bytes by their argument.
  if (first->data_class == DATA_STRING && (first == last || !function_args::IsAnyWord(first, {"SUBSTRING", "LEFT", "RIGHT"})))
    return false;
  if (first != last) return first->source[0] != '@' && IsBinaryCall(p, first, last, 0);
  if (first->source[0] == '0' && (first->source[1] | 0x20) == 'x')
    return first->replacement != nullptr && first->replacement[0] == '\'';
  if (!IsVariable(first)) return false;
  const DeclaredType type = function_args::TypeAfterDeclaration(p.FindVariableOrParameter(const_cast<Token*>(first)));
  return type.word == "BINARY" || type.word == "VARBINARY";
}

bool BinaryAsText(SqlParser& p, Token* first, Token* last, int style, bool national) {
  if (!Applies(p)) return false;
  const char* open = nullptr;
  const char* close = ", 'hex'))";
  switch (style) {
    case 0:
      // An NVARCHAR reads the bytes two at a time, as UTF-16.
      if (national) return false;
      open = "pellador_bytes_text(";
      close = ")";
      break;
    case 1: open = "'0x' || UPPER(ENCODE("; break;
    case 2: open = "UPPER(ENCODE("; break;
    default: return false;
  }
  p.PrependRaw(WithInsertedBefore(first), open);
  p.AppendRaw(WithInsertedAfter(last), close);
  return true;
}

bool BinaryOperandAsText(SqlParser& p, Token* first, Token* last) {
  if (!IsBinaryValue(p, first, last) || !BinaryAsText(p, first, last, 0, false)) return false;
  first->data_class = DATA_STRING;
  return true;
}

bool FitNumber(SqlParser& p, Token* first, Token* last, std::string_view type, int length, NumberGuess guess) {
  // MAX holds any number's text.
  if (!Applies(p) || first == nullptr || last == nullptr || length == 0) return false;
  const int room = length < 0 ? 30 : length;
  const int longest = LongestNumberText(p, first, last, guess);
  if (longest < 0 || longest <= room) return false;
  std::string name;
  for (char c : type) name.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  // In front of what translators put before the value, a blank there aside.
  Token* at = WithInsertedBefore(first);
  while (at != first && Token::IsBlank(at)) at = at->next;
  p.PrependRaw(at, "pellador_fit_text(");
  p.AppendRaw(WithInsertedAfter(last), ", " + std::to_string(room) + ", '" + name + "')");
  return true;
}

bool IsDateColumn(SqlParser& p, Token* first, Token* last) {
  if (first == nullptr || first != last || first->source == nullptr || first->source_len == 0 || IsVariable(first) ||
      (first->type != TOKEN_WORD && first->type != TOKEN_IDENT) || Token::IsNumber(first))
    return false;
  ScriptTypes::Kind kind = p.ScriptKind(first);
  if (kind == ScriptTypes::KIND_UNKNOWN) kind = number_kinds::ColumnKindAhead(p, first);
  return kind == ScriptTypes::KIND_DATE || kind == ScriptTypes::KIND_DATETIME;
}

}  // namespace string_fit
