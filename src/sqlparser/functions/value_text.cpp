#include "sqlparser/functions/value_text.h"

#include <cctype>
#include <string>
#include <string_view>

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/number_types.h"
#include "sqlparser/script_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using function_args::Argument;
using function_args::IsAnyWord;
using function_args::IsSourceChar;
using function_args::NextSource;
using function_args::WithInsertedBefore;

namespace value_text {

namespace {

// The "(n)" after a type name: n, or `otherwise` without one (MAX too).
int TypeArgument(const Token* type, int otherwise) {
  const Token* open = NextSource(type);
  if (!IsSourceChar(open, '(')) return otherwise;
  const Token* n = NextSource(open);
  return n != nullptr && Token::IsNumber(n) ? Token::GetInt(n) : otherwise;
}

// A number literal with an exponent, which T-SQL reads as a FLOAT.
bool IsFloatLiteral(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) return false;
  bool exponent = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == 'e' || c == 'E') exponent = true;
    else if (!((c >= '0' && c <= '9') || c == '.' || ((c == '+' || c == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
      return false;
  }
  return exponent;
}

bool IsFloatLiteral(const Token* t) {
  return t->type != TOKEN_STRING && t->source != nullptr && t->source_len > 1 &&
         IsFloatLiteral(std::string_view(t->source, t->source_len));
}

// 1E-5 is read as "1E", "-" and "5": the text of first ... last when it
// stands in the source without a gap.
std::string JoinedSource(const Token* first, const Token* last) {
  if (first->source == nullptr || last->source == nullptr) return {};
  std::string text;
  for (const Token* t = first;; t = t->next) {
    if (t == nullptr || t->type == TOKEN_STRING || (t->flags & TOKEN_INSERTED) != 0) return {};
    if (t->source != nullptr) text.append(t->source, t->source_len);
    else text.push_back(t->chr);
    if (t == last) break;
  }
  if (last->source != first->source + (text.size() - last->source_len)) return {};
  return text;
}

// $5.25, -$5: T-SQL's MONEY literal.
bool IsMoneyLiteral(const Token* t) {
  if (t->type == TOKEN_STRING || t->source == nullptr || t->source_len == 0) return false;
  std::string_view s(t->source, t->source_len);
  if (s[0] == '-' || s[0] == '+') s.remove_prefix(1);
  return !s.empty() && s[0] == '$';
}

// The ")" that closes the call whose name is `name`, read in the source;
// null when `name` is not followed by "(".
const Token* CallClose(const Token* name) {
  const Token* open = NextSource(name);
  if (!IsSourceChar(open, '(')) return nullptr;
  int depth = 1;
  for (const Token* t = NextSource(open); t != nullptr; t = NextSource(t)) {
    if (IsSourceChar(t, '(')) ++depth;
    else if (IsSourceChar(t, ')') && --depth == 0) return t;
  }
  return nullptr;
}

// Whether `last` is `close` or comes after it with only what translators
// inserted, blanks and comments between: the value is the call alone.
bool EndsAt(const Token* close, const Token* last) {
  int steps = 0;
  for (const Token* t = close; t != nullptr && steps < 64; t = static_cast<const Token*>(t->next), ++steps) {
    if (t == last) return true;
    const Token* next = t->next;
    if (next == nullptr) return false;
    if (!Token::IsBlank(next) && next->type != TOKEN_COMMENT && (next->flags & TOKEN_INSERTED) == 0 &&
        !(next->source == nullptr && next->chr == 0))
      return next == last;
  }
  return false;
}

// The type of CAST(x AS type) or CONVERT(type, x): the token of its name.
const Token* CastType(const Token* name, const Token* close) {
  const Token* open = NextSource(name);
  if (IsAnyWord(name, {"CONVERT", "TRY_CONVERT"})) return NextSource(open);
  int depth = 0;
  for (const Token* t = NextSource(open); t != nullptr && t != close; t = NextSource(t)) {
    if (IsSourceChar(t, '(')) ++depth;
    else if (IsSourceChar(t, ')')) --depth;
    else if (depth == 0 && Is(t, "AS")) return NextSource(t);
  }
  return nullptr;
}

ScriptTypes::Kind ColumnKind(SqlParser& p, Token* column) {
  ScriptTypes::Kind kind = p.ScriptKind(column);
  if (kind == ScriptTypes::KIND_UNKNOWN && column->type != TOKEN_STRING && column->type != TOKEN_FUNCTION &&
      !Token::IsNumber(column) && !Is(column, "NULL"))
    kind = number_kinds::ColumnKindAhead(p, column);
  return kind;
}

TextForm FromScriptKind(ScriptTypes::Kind kind) {
  if (kind == ScriptTypes::KIND_BIT) return {TextForm::BIT};
  if (kind == ScriptTypes::KIND_FLOAT) return {TextForm::FLOAT};
  if (kind == ScriptTypes::KIND_MONEY) return {TextForm::MONEY};
  return {};
}

// The form of the one value `t` stands for alone.
TextForm FormOfToken(SqlParser& p, Token* t) {
  if (t->source == nullptr || t->source_len == 0) return {};
  if (t->source[0] == '@') {
    const Token* declared = p.FindVariableOrParameter(t);
    if (declared == nullptr || declared == t) return {};
    const Token* type = NextSource(declared);
    if (Is(type, "AS")) type = NextSource(type);
    return FormOfType(type, false);
  }
  if (IsFloatLiteral(t)) return {TextForm::FLOAT};
  if (IsMoneyLiteral(t)) return {TextForm::MONEY};
  if (Is(t, "CURRENT_TIMESTAMP")) return {TextForm::DATETIME};
  if (t->type == TOKEN_STRING || Token::IsNumber(t)) return {};
  // ParseOperand marks a column or function the script gives as BIT.
  if (t->subclass == SUBCLASS_BOOLEAN) return {TextForm::BIT};
  return FromScriptKind(ColumnKind(p, t));
}

bool IsCastName(const Token* name) { return IsAnyWord(name, {"CAST", "TRY_CAST", "CONVERT", "TRY_CONVERT"}); }

// The form of a call by its name alone, before its end is looked for; a
// CAST or CONVERT is FIXED_CHAR here, its type read once the call is known.
TextForm FormOfCallName(SqlParser& p, Token* name) {
  if (IsCastName(name)) return {TextForm::FIXED_CHAR};
  if (IsAnyWord(name, {"GETDATE", "GETUTCDATE"})) return {TextForm::DATETIME};
  if (IsAnyWord(name, {"SYSDATETIME", "SYSUTCDATETIME"})) return {TextForm::DATETIME2, 7};
  if (Is(name, "SYSDATETIMEOFFSET")) return {TextForm::DATETIMEOFFSET, 7};
  if (IsAnyWord(name, {"RAND", "PI", "SQRT", "SQUARE", "EXP", "LOG", "LOG10", "SIN", "COS", "TAN", "COT", "ASIN",
                       "ACOS", "ATAN", "ATN2"}))
    return {TextForm::FLOAT};
  if (name->type != TOKEN_FUNCTION || name->source == nullptr) return {};
  return FromScriptKind(p.script_types().FunctionKind(std::string_view(name->source, name->source_len)));
}

// first ... last inside before ... after; `before` takes the letter case
// of `model` when there is one, and so does `after` with `after_too` (it
// holds a mask otherwise, written as it is).
void Wrap(SqlParser& p, Token*& first, Token*& last, std::string_view before, std::string_view after, Token* model,
          bool after_too = false) {
  first = WithInsertedBefore(first);
  last = WithInsertedAfter(last);
  first = model != nullptr ? p.Prepend(first, before, model) : p.PrependRaw(first, before);
  last = model != nullptr && after_too ? p.Append(last, after, model) : p.AppendRaw(last, after);
}

// The TO_CHAR mask of a date or time with `digits` fraction digits, of
// which PostgreSQL keeps six: a seventh is 0.
std::string FractionMask(const char* whole, int digits) {
  std::string mask = std::string("'") + whole;
  if (digits > 0) mask += ".FF" + std::to_string(digits > 6 ? 6 : digits) + (digits > 6 ? "\"0\"" : "");
  return mask;
}

// Rewrites first ... last to give SQL Server's text of `form` in CONVERT's
// `style`; false, nothing changed, for a style the form does not take.
bool WriteText(SqlParser& p, Token*& first, Token*& last, TextForm form, int style, Token* model) {
  switch (form.kind) {
    case TextForm::BIT:
      // PostgreSQL casts a BOOLEAN to an integer, whose text is 1 or 0.
      Wrap(p, first, last, "CAST(", " AS INT)", model, true);
      return true;
    case TextForm::MONEY:
      // Style 0 two decimals, rounded; 1 with thousands separators; 2 (and
      // 126) four decimals. A parameter keeps the scale it was passed.
      if (style == 0) Wrap(p, first, last, "ROUND(", ", 2)", model);
      else if (style == 1) Wrap(p, first, last, "TO_CHAR(", ", 'FM999,999,999,999,990.00')", model);
      else if (style == 2 || style == 126) Wrap(p, first, last, "ROUND(", ", 4)", model);
      else return false;
      return true;
    case TextForm::FLOAT:
      if (style < 0 || style > 3) return false;
      Wrap(p, first, last, "float_text(", style == 0 ? ")" : ", " + std::to_string(style) + ")", nullptr);
      return true;
    case TextForm::DATETIME:
      if (style != 0) return false;
      first = WithInsertedBefore(first);
      last = WithInsertedAfter(last);
      function_args::DatetimeAsText(p, first, last);
      first = WithInsertedBefore(first);
      last = WithInsertedAfter(last);
      return true;
    case TextForm::DATETIME2:
    case TextForm::TIME:
    case TextForm::DATETIMEOFFSET: {
      // Styles 21 and 121 write a DATETIME2 as CAST does, all its digits.
      const bool odbc_style = form.kind == TextForm::DATETIME2 && (style == 21 || style == 121);
      if (style != 0 && !odbc_style) return false;
      const char* whole = form.kind == TextForm::TIME ? "HH24:MI:SS" : "YYYY-MM-DD HH24:MI:SS";
      std::string mask = FractionMask(whole, form.size);
      if (form.kind == TextForm::DATETIMEOFFSET) mask += " TZH:TZM";
      Wrap(p, first, last, "TO_CHAR(", ", " + mask + "')", model);
      return true;
    }
    case TextForm::FIXED_CHAR:
      // PostgreSQL drops a character(n)'s trailing blanks when it becomes
      // text, and a parameter holds what it was passed: RPAD pads to n.
      Wrap(p, first, last, "RPAD(", ", " + std::to_string(form.size) + ")", model);
      return true;
    case TextForm::NONE: break;
  }
  return false;
}

// SQL Server's texts; its sibling dialect writes some of them otherwise.
bool Applies(SqlParser& p) { return p.IsSource(SQL_SQLSERVER) && p.IsTarget(SQL_POSTGRESQL) && !p.Learning(); }

// A style written as a number; -1 for another expression.
int StyleCode(const Token* style, const Token* style_end) {
  if (style == nullptr) return 0;
  return style == style_end && Token::IsNumber(style) ? Token::GetInt(style) : -1;
}

// ISNULL(x, y) has the type of x: a CHAR(n) x pads the whole call to n.
// COALESCE keeps each CHAR(n) argument's blanks.
void KeepBlanksOfNullFunction(SqlParser& p, Token* name) {
  const Token* close = CallClose(name);
  if (close == nullptr) return;
  const bool whole = Is(name, "ISNULL");
  const Token* first = NextSource(NextSource(name));
  const Token* last = nullptr;
  int depth = 0;
  for (const Token* t = first; t != nullptr; t = NextSource(t)) {
    const bool ends = depth == 0 && (t == close || IsSourceChar(t, ','));
    if (!ends) {
      if (IsSourceChar(t, '(')) ++depth;
      else if (IsSourceChar(t, ')')) --depth;
      last = t;
      continue;
    }
    if (first == t || last == nullptr) return;
    Token* value_first = const_cast<Token*>(first);
    Token* value_last = const_cast<Token*>(last);
    const TextForm form = FormOf(p, {value_first, value_last});
    if (whole) {
      if (form.kind != TextForm::FIXED_CHAR) return;
      Token* call_last = const_cast<Token*>(close);
      WriteText(p, name, call_last, form, 0, name);
      return;
    }
    if (form.kind == TextForm::FIXED_CHAR) WriteText(p, value_first, value_last, form, 0, name);
    if (t == close) return;
    first = NextSource(t);
    last = nullptr;
  }
}

// The literal's GUID in SQL Server's form, quoted; empty when the literal
// holds no GUID (36 characters in groups of 8, 4, 4, 4 and 12 hex digits,
// braces around them or not).
std::string GuidLiteralForm(const Token* t) {
  if (t->type != TOKEN_STRING || t->source == nullptr) return {};
  std::string_view s(t->source, t->source_len);
  if (!s.empty() && (s[0] == 'N' || s[0] == 'n')) s.remove_prefix(1);
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return {};
  s = s.substr(1, s.size() - 2);
  if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  if (s.size() != 36) return {};
  std::string form = "'";
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return {};
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return {};
    }
    form.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return form + "'";
}

}  // namespace

bool GuidFormInPlace(SqlParser& p, Token* first, Token* last) {
  if (first == last) {
    if (Is(first, "NULL")) return true;
    if (first->type == TOKEN_STRING) {
      const std::string form = GuidLiteralForm(first);
      if (form.empty()) return false;
      Token::ChangeRaw(first, form);
      return true;
    }
    return function_args::TypeOfVariable(p, {first, last}).word == "UNIQUEIDENTIFIER";
  }
  if (!Is(first, "NEWID")) return false;
  const Token* close = CallClose(first);
  return close != nullptr && EndsAt(close, last);
}

void WriteGuidForm(SqlParser& p, Token* first, Token* last) {
  if (!Applies(p) || first == nullptr || last == nullptr || GuidFormInPlace(p, first, last)) return;
  Wrap(p, first, last, kGuidFormBefore, kGuidFormAfter, nullptr);
}

TextForm FormOfType(const Token* type, bool in_cast) {
  if (type == nullptr || type->source == nullptr || type->type == TOKEN_STRING) return {};
  // NATIONAL CHARACTER(n) is NCHAR(n).
  if (Is(type, "NATIONAL")) type = NextSource(type);
  if (type == nullptr || type->source == nullptr) return {};
  std::string key = ScriptTypes::Key(std::string_view(type->source, type->source_len));
  if (key.size() > 4 && key.compare(0, 4, "sys.") == 0) key.erase(0, 4);
  if (key == "bit") return {TextForm::BIT};
  if (key == "money" || key == "smallmoney") return {TextForm::MONEY};
  if (key == "float" || key == "real" || (key == "double" && Is(NextSource(type), "PRECISION")))
    return {TextForm::FLOAT};
  if (key == "datetime" || key == "smalldatetime") return {TextForm::DATETIME};
  if (key == "datetime2") return {TextForm::DATETIME2, TypeArgument(type, 7)};
  if (key == "time") return {TextForm::TIME, TypeArgument(type, 7)};
  if (key == "datetimeoffset") return {TextForm::DATETIMEOFFSET, TypeArgument(type, 7)};
  if ((key == "char" || key == "nchar" || key == "character") && !Is(NextSource(type), "VARYING")) {
    const int length = TypeArgument(type, in_cast ? 30 : 1);
    if (length > 0) return {TextForm::FIXED_CHAR, length};
  }
  return {};
}

TextForm FormOf(SqlParser& p, const Argument& value) {
  if (value.missing()) return {};
  if (value.first == value.last) return FormOfToken(p, value.first);
  // ~ of a BIT, NOT x (FinishBitNot), is a BIT: 1 or 0, not true.
  if (IsSourceChar(value.first, '~') && value.first->subclass == SUBCLASS_BOOLEAN) return {TextForm::BIT};
  if (value.first->next == value.last || (value.first->next != nullptr && value.first->next->next == value.last)) {
    const std::string literal = JoinedSource(value.first, value.last);
    if (literal.size() > 1 && IsFloatLiteral(literal)) return {TextForm::FLOAT};
  }
  // A call whose name tells its type is looked into.
  const TextForm form = FormOfCallName(p, value.first);
  if (form.known()) {
    const Token* close = CallClose(value.first);
    if (close != nullptr && EndsAt(close, value.last))
      return IsCastName(value.first) ? FormOfType(CastType(value.first, close), true) : form;
  }
  // Arithmetic that holds a FLOAT gives a FLOAT: @part / @whole, @f * 3;
  // MONEY arithmetic without a DECIMAL or FLOAT, and ROUND of a MONEY, give
  // a MONEY: @price * @qty.
  const number_kinds::NumberKind kind = number_types::TypeOf(p, value.first, value.last).kind;
  if (kind == number_kinds::NUMBER_FLOAT) return {TextForm::FLOAT};
  if (kind == number_kinds::NUMBER_MONEY) return {TextForm::MONEY};
  return {};
}

bool HasTextOfItsOwn(SqlParser& p, Token* first, Token* last) {
  if (!Applies(p) || first == nullptr || last == nullptr) return false;
  const TextForm form = FormOf(p, {first, last});
  return form.known() && form.kind != TextForm::FIXED_CHAR;
}

void CastValueAsText(SqlParser& p, Token* first, Token* last, Token* model) {
  if (!Applies(p) || first == nullptr || last == nullptr) return;
  const TextForm form = FormOf(p, {first, last});
  if (form.kind == TextForm::FIXED_CHAR) return;
  WriteText(p, first, last, form, 0, model);
}

bool ConvertValueAsText(SqlParser& p, Token* first, Token* last, const Token* style, const Token* style_end,
                        Token* model) {
  if (!Applies(p) || first == nullptr || last == nullptr) return false;
  const TextForm form = FormOf(p, {first, last});
  if (form.kind == TextForm::FIXED_CHAR) return false;
  // A TIME in style 0 or 100 is its hour and minute, 9:00AM; a TIME column
  // of the script's tables too, whose digits the style does not write.
  const int time_style = StyleCode(style, style_end);
  if (style != nullptr && (time_style == 0 || time_style == 100) &&
      (form.kind == TextForm::TIME ||
       (first == last && !Token::IsNumber(first) && ColumnKind(p, first) == ScriptTypes::KIND_TIME))) {
    Wrap(p, first, last, "TO_CHAR(", ", 'FMHH12:MIAM')", model);
    return true;
  }
  // A date's styles are CONVERT's masks, but for a DATETIME2's 21 and 121,
  // whose mask writes milliseconds only; a DATETIME variable without one
  // takes its default style there too.
  if (style != nullptr && form.kind != TextForm::MONEY && form.kind != TextForm::FLOAT && form.kind != TextForm::BIT &&
      form.kind != TextForm::DATETIME2)
    return false;
  if (form.kind == TextForm::DATETIME && first == last && first->data_class == DATA_DATETIME &&
      first->subclass == SUBCLASS_DATETIME)
    return false;
  // SQL Server ignores a BIT's style.
  const int code = form.kind == TextForm::BIT ? 0 : StyleCode(style, style_end);
  return WriteText(p, first, last, form, code, model);
}

void ConcatArgumentsAsText(SqlParser& p, std::vector<Argument>& args, Token* model) {
  if (!Applies(p)) return;
  for (Argument& arg : args) {
    if (arg.missing()) continue;
    const TextForm form = FormOf(p, arg);
    if (form.known()) WriteText(p, arg.first, arg.last, form, 0, model);
  }
}

void KeepTrailingBlanks(SqlParser& p, Token* left, Token* right, bool with_left) {
  if (!Applies(p)) return;
  for (Token* operand : {with_left ? left : nullptr, right}) {
    if (operand == nullptr) continue;
    if (IsAnyWord(operand, {"ISNULL", "COALESCE"})) {
      KeepBlanksOfNullFunction(p, operand);
      continue;
    }
    // A variable alone, or a call to its ")".
    Token* last = operand;
    if (operand->source != nullptr && operand->source_len > 0 && operand->source[0] != '@') {
      // Only CAST and CONVERT give a CHAR(n).
      if (!IsCastName(operand)) continue;
      const Token* close = CallClose(operand);
      if (close == nullptr) continue;
      last = const_cast<Token*>(close);
    }
    Token* first = operand;
    const TextForm form = FormOf(p, {first, last});
    // A call's name gives the letter case; a variable's does not.
    Token* model = last != operand ? operand : p.routine().statement_start;
    if (form.kind == TextForm::FIXED_CHAR) WriteText(p, first, last, form, 0, model);
  }
}

}  // namespace value_text
