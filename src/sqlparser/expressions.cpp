// Expression translator: one operand, then the operator readers, which read
// the right-hand side as a whole expression again.
#include <cstdint>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/number_types.h"
#include "sqlparser/host_output.h"
#include "sqlparser/reader_words.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Words that begin a statement or clause: a backward walk from OUTPUT that
// meets one of them first has left any EXEC argument list or parameter list.
bool EndsOutputWalk(const Token* t) {
  return readerwords::AnyWord(readerwords::kEndsOutputWalk, [t](std::string_view w) { return Is(t, w); });
}

// Whether the call at `name`, read through `last`, has OVER after its ")":
// the function's translator may have read the window.
bool CallHasWindow(const Token* name, const Token* last) {
  int depth = 0;
  bool opened = false;
  for (const Token* t = name->next; t != nullptr; t = t->next) {
    if (!(t->flags & TOKEN_INSERTED)) {
      if (IsCharToken(t, '(')) {
        ++depth;
        opened = true;
      } else if (IsCharToken(t, ')')) {
        --depth;
      } else if (opened && depth == 0 && Is(t, "OVER")) {
        return true;
      }
    }
    if (t == last) break;
  }
  return false;
}

// An arithmetic or bitwise operator, or a word it is glued to (+1, &1).
bool StartsBinaryOperator(const Token* t) {
  if (t == nullptr) return false;
  if (t->type == TOKEN_CHAR) return t->chr != 0 && std::strchr("+-*/%&|^", t->chr) != nullptr;
  return t->type == TOKEN_WORD && t->source != nullptr && t->source_len > 1 &&
         (t->source[0] == '+' || t->source[0] == '-' || t->source[0] == '&');
}

// "TRUE" or "FALSE" for a literal that ConvertBitLiteral rewrites, else null.
const char* BitLiteralText(const Token* value) {
  if (value == nullptr || value->source == nullptr) return nullptr;
  std::string_view text(value->source, value->source_len);
  if (value->type == TOKEN_STRING) {
    if (!text.empty() && (text[0] == 'N' || text[0] == 'n')) text.remove_prefix(1);
    // Untouched, or only without its N (DropNationalPrefix).
    if (value->replacement != nullptr && std::string_view(value->replacement, value->replacement_len()) != text)
      return nullptr;
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return nullptr;
    text = text.substr(1, text.size() - 2);
  } else if (value->replacement != nullptr || (value->type != TOKEN_WORD && value->type != TOKEN_IDENT)) {
    // A number is a word, or an IDENT once the identifier conversion has seen it.
    return nullptr;
  }
  auto is = [&](std::string_view word) {
    return text.size() == word.size() && EqualsNoCase(text.data(), word.data(), word.size());
  };
  bool string = value->type == TOKEN_STRING;
  bool truth = text == "1" || (string && is("true"));
  bool falsity = text == "0" || (string && is("false"));
  if (!truth && !falsity) return nullptr;
  return truth ? "TRUE" : "FALSE";
}

}  // namespace

namespace {

// What the script tells of a column or function operand goes on its token,
// for the operators and comparisons that read it.
void MarkScriptKind(SqlParser& p, Token* t) {
  switch (p.ScriptKind(t)) {
    case ScriptTypes::KIND_BIT: t->subclass = SUBCLASS_BOOLEAN; break;
    case ScriptTypes::KIND_STRING: t->data_class = DATA_STRING; break;
    default: break;
  }
}

// The hex digits of a binary literal 0x.. as written; false for other tokens.
bool HexDigits(const Token* t, std::string_view* digits) {
  if (t == nullptr || t->type != TOKEN_WORD || t->source == nullptr || t->source_len < 2) return false;
  if (t->source[0] != '0' || (t->source[1] | 0x20) != 'x') return false;
  std::string_view d(t->source + 2, t->source_len - 2);
  for (char c : d) {
    char l = static_cast<char>(c | 0x20);
    if (!((c >= '0' && c <= '9') || (l >= 'a' && l <= 'f'))) return false;
  }
  *digits = d;
  return true;
}

// What a binary literal stands for where it is written.
enum class HexUse { kUnknown, kInteger, kBigint, kBinary };

// A literal in an INT context is read as SQL Server converts binary to INT:
// its last four bytes, signed; in a BIGINT one, or when longer than four
// bytes, its last eight. Negative values come in parentheses.
std::string HexNumber(std::string_view digits, HexUse use) {
  const size_t width = use == HexUse::kBigint || digits.size() > 8 ? 16 : 8;
  if (digits.size() > width) digits.remove_prefix(digits.size() - width);
  uint64_t value = 0;
  for (char c : digits) {
    char l = static_cast<char>(c | 0x20);
    value = value * 16 + static_cast<uint64_t>(l >= 'a' ? l - 'a' + 10 : l - '0');
  }
  int64_t number = 0;
  if (width == 8) number = static_cast<int32_t>(static_cast<uint32_t>(value));
  else number = static_cast<int64_t>(value);
  if (use == HexUse::kBigint && digits.size() <= 8) number = static_cast<int64_t>(value);
  return number < 0 ? "(" + std::to_string(number) + ")" : std::to_string(number);
}

std::string HexBytes(std::string_view digits) {
  std::string out = "'\\x";
  if (digits.size() % 2 != 0) out.push_back('0');
  out.append(digits);
  return out + "'::bytea";
}

bool IsAnyChar(const Token* t, std::string_view chars) {
  return t != nullptr && t->type == TOKEN_CHAR && chars.find(t->chr) != std::string_view::npos;
}

HexUse UseOfTypeWord(const Token* word) {
  if (word == nullptr || word->source == nullptr) return HexUse::kUnknown;
  switch (ScriptTypes::KindOf(std::string_view(word->source, word->source_len))) {
    case ScriptTypes::KIND_BIGINT: return HexUse::kBigint;
    case ScriptTypes::KIND_INTEGER:
    case ScriptTypes::KIND_EXACT:
    case ScriptTypes::KIND_MONEY:
    case ScriptTypes::KIND_FLOAT:
    case ScriptTypes::KIND_BIT: return HexUse::kInteger;
    default: break;
  }
  if (Is(word, "BINARY") || Is(word, "VARBINARY") || Is(word, "IMAGE") || Is(word, "ROWVERSION") ||
      Is(word, "TIMESTAMP"))
    return HexUse::kBinary;
  return HexUse::kUnknown;
}

// What an operand tells of the binary literal it meets: a variable's or
// column's declared type, a number, or a literal already decided.
HexUse UseOfOperand(SqlParser& p, Token* o) {
  if (o == nullptr || o->type == TOKEN_CHAR) return HexUse::kUnknown;
  std::string_view digits;
  if (HexDigits(o, &digits))
    return o->replacement != nullptr && o->replacement[0] == '\'' ? HexUse::kBinary : HexUse::kInteger;
  if (Token::IsNumber(o)) return HexUse::kInteger;
  if (o->source != nullptr && o->source_len > 0 && o->source[0] == '@') {
    Token* declared = p.FindVariableOrParameter(o);
    if (declared == nullptr) return HexUse::kUnknown;
    function_args::DeclaredType type = function_args::TypeAfterDeclaration(declared);
    if (type.word == "BIGINT") return HexUse::kBigint;
    if (type.family == function_args::DeclaredType::INTEGER || type.family == function_args::DeclaredType::EXACT ||
        type.family == function_args::DeclaredType::FLOAT)
      return HexUse::kInteger;
    if (type.word == "BINARY" || type.word == "VARBINARY" || type.word == "IMAGE") return HexUse::kBinary;
    return HexUse::kUnknown;
  }
  switch (p.ScriptKind(o)) {
    case ScriptTypes::KIND_BIGINT: return HexUse::kBigint;
    case ScriptTypes::KIND_INTEGER:
    case ScriptTypes::KIND_EXACT:
    case ScriptTypes::KIND_MONEY:
    case ScriptTypes::KIND_FLOAT: return HexUse::kInteger;
    default: break;
  }
  return o->data_class == DATA_NUMBER ? HexUse::kInteger : HexUse::kUnknown;
}

// A string literal, or a variable or parameter of a character type: a
// binary literal joined to it by "+" is read as text.
bool IsTextOperand(SqlParser& p, Token* o) {
  if (o == nullptr) return false;
  if (o->type == TOKEN_STRING) return true;
  if (o->source == nullptr || o->source_len < 2 || o->source[0] != '@') return false;
  return function_args::TypeAfterDeclaration(p.FindVariableOrParameter(o)).family ==
         function_args::DeclaredType::CHARACTER;
}

// The operand before a comparison or assignment whose operator ends at `op`
// ("=", "<>", ">=", "!=" ...), or null.
Token* OperandBeforeComparison(SqlParser& p, Token* op) {
  Token* before = p.GetPrevToken(op);
  while (IsAnyChar(before, "=<>!:")) before = p.GetPrevToken(before);
  return before;
}

// The type word that ends at `last`: the word itself, or the word before
// the "(" of type(n) when `last` is its ")".
Token* TypeWordBefore(SqlParser& p, Token* last) {
  if (!IsCharToken(last, ')')) return last;
  int depth = 0;
  Token* b = last;
  for (; b != nullptr; b = p.GetPrevToken(b)) {
    if (IsCharToken(b, ')')) ++depth;
    else if (IsCharToken(b, '(') && --depth == 0) break;
  }
  return b != nullptr ? p.GetPrevToken(b) : nullptr;
}

}  // namespace

bool SqlParser::ConvertHexLiteral(Token* t) {
  std::string_view digits;
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || t->replacement != nullptr || !HexDigits(t, &digits))
    return false;
  HexUse use = HexUse::kUnknown;
  Token* prev = GetPrevToken(t);
  Token* next = GetNextToken();
  PushBack(next);
  if (IsAnyChar(prev, "&|^*/%~") || IsAnyChar(next, "&|^*/%")) {
    use = HexUse::kInteger;
    Token* other = IsAnyChar(prev, "&|^*/%") ? GetPrevToken(prev) : nullptr;
    if (UseOfOperand(*this, other) == HexUse::kBigint) use = HexUse::kBigint;
  } else if (IsAnyChar(prev, "+-")) {
    // "+" joins two binary values, or text and the bytes read as text.
    Token* other = GetPrevToken(prev);
    use = IsCharToken(prev, '+') && (UseOfOperand(*this, other) == HexUse::kBinary || IsTextOperand(*this, other))
              ? HexUse::kBinary
              : HexUse::kInteger;
  } else if (IsAnyChar(next, "+-")) {
    use = HexUse::kInteger;
    if (IsCharToken(next, '+')) {
      GetNextToken();
      Token* other = GetNextToken();
      if (IsTextOperand(*this, other)) use = HexUse::kBinary;
      PushBack(next);
    }
  } else if (IsAnyChar(prev, "=<>")) {
    Token* other = OperandBeforeComparison(*this, prev);
    // DECLARE @v type = 0x..: the type.
    if (IsCharToken(other, ')')) {
      use = UseOfTypeWord(TypeWordBefore(*this, other));
    } else {
      use = UseOfTypeWord(other);
      if (use == HexUse::kUnknown || (other != nullptr && other->source != nullptr && other->source[0] == '@'))
        use = UseOfOperand(*this, other);
    }
  } else if (Is(prev, "DEFAULT")) {
    // A column's default: the column's type.
    use = UseOfTypeWord(TypeWordBefore(*this, GetPrevToken(prev)));
  } else if (Is(prev, "RETURN")) {
    // A procedure's return status is an integer, as a function's value may be.
    if (routine_.object_type == ROUTINE_PROCEDURE ||
        (routine_.object_type == ROUTINE_FUNCTION && frame_.returns_int_or_bool))
      use = HexUse::kInteger;
  } else if (Is(prev, "BETWEEN")) {
    // A range is mostly one of numbers.
    use = UseOfOperand(*this, GetPrevToken(prev));
    if (use == HexUse::kUnknown) use = HexUse::kInteger;
  } else if (Is(prev, "AND") && Is(GetPrevToken(GetPrevToken(prev)), "BETWEEN")) {
    use = UseOfOperand(*this, GetPrevToken(prev));
  } else if (IsCharToken(prev, '(')) {
    // CHAR(0x0D), NCHAR(0x263A): a character code.
    Token* name = GetPrevToken(prev);
    if (Is(name, "CHAR") || Is(name, "NCHAR")) {
      use = HexUse::kInteger;
    } else if ((Is(name, "CAST") || Is(name, "TRY_CAST")) && Is(next, "AS")) {
      // CAST(0x0000000A AS INT): the number SQL Server reads the bytes as.
      GetNextToken();
      Token* type = GetNextToken();
      PushBack(next);
      if (number_kinds::IsIntegerTypeToken(type)) use = UseOfTypeWord(type);
    }
  } else if (IsCharToken(prev, ',')) {
    // CONVERT(INT, 0x0000000A) likewise.
    Token* type = TypeWordBefore(*this, GetPrevToken(prev));
    Token* open = type != nullptr ? GetPrevToken(type) : nullptr;
    if (IsCharToken(open, '(') && (Is(GetPrevToken(open), "CONVERT") || Is(GetPrevToken(open), "TRY_CONVERT")) &&
        number_kinds::IsIntegerTypeToken(type))
      use = UseOfTypeWord(type);
  }
  if (use == HexUse::kInteger || use == HexUse::kBigint) {
    Token::ChangeRaw(t, HexNumber(digits, use));
    t->data_class = DATA_NUMBER;
  } else {
    Token::ChangeRaw(t, HexBytes(digits));
  }
  return true;
}

bool SqlParser::ConvertMoneyLiteral(Token* t) {
  if (t == nullptr || t->source == nullptr || t->replacement != nullptr || !IsSqlServerSource() ||
      !IsTarget(SQL_POSTGRESQL))
    return false;
  std::string_view s(t->source, t->source_len);
  std::string number;
  // A sign, and the blanks the tokenizer takes after a minus.
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    if (s[0] == '-') number.push_back('-');
    s.remove_prefix(1);
    while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  }
  static constexpr std::string_view kSymbols[] = {"$", "\xC2\xA3", "\xE2\x82\xAC", "\xC2\xA5"};
  bool symbol = false;
  for (std::string_view sign : kSymbols) {
    if (s.starts_with(sign)) {
      s.remove_prefix(sign.size());
      symbol = true;
      break;
    }
  }
  if (!symbol) return false;
  if (s.empty()) {
    // "$" alone is the money value 0; the scale is money's, as in NUMERIC(19,4).
    if (t->source[t->source_len - 1] != '$') return false;
    number.append("0.0000");
    Token::ChangeRaw(t, number);
    t->data_class = DATA_NUMBER;
    return true;
  }
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  if (!digit) return false;
  number.append(s);
  Token::ChangeRaw(t, number);
  t->data_class = DATA_NUMBER;
  return true;
}

void SqlParser::ConvertHexBeforeNumber(Token* number) {
  Token* prev = GetPrevToken(number);
  Token* hex = nullptr;
  if (IsAnyChar(prev, "=<>")) hex = OperandBeforeComparison(*this, prev);
  else if (Is(prev, "BETWEEN")) hex = GetPrevToken(prev);
  std::string_view digits;
  if (hex == nullptr || hex->replacement == nullptr || hex->replacement[0] != '\'' || !HexDigits(hex, &digits)) return;
  Token::ChangeRaw(hex, HexNumber(digits, HexUse::kInteger));
  hex->data_class = DATA_NUMBER;
}

// OUTPUT marks an argument of EXEC or a procedure parameter only there; a
// column or alias named Output, or the OUTPUT clause of a DML statement, stays.
bool SqlParser::IsOutputMarker(Token* output) {
  Token* prev = GetPrevToken(output);
  if (prev == nullptr || IsCharToken(prev, ',') || IsCharToken(prev, '(') || IsCharToken(prev, ';')) return false;
  int steps = 0;
  for (Token* p = prev; p != nullptr && steps < 5000; p = GetPrevToken(p), ++steps) {
    if (p->type == TOKEN_CHAR) {
      if (p->chr == ';') return false;
      continue;
    }
    if (Is(p, "EXEC") || Is(p, "EXECUTE") || Is(p, "PROCEDURE") || Is(p, "PROC")) return true;
    if (EndsOutputWalk(p)) return false;
  }
  return false;
}

bool SqlParser::IsBitVariable(Token* t) {
  if (t == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* declared = FindVariableOrParameter(t);
  return declared != nullptr && declared->subclass == SUBCLASS_BOOLEAN;
}

bool SqlParser::IsBitOperand(Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0) return false;
  if (t->source[0] == '@') return IsBitVariable(t);
  // ParseOperand marks a column or function the script gives as BIT.
  return t->subclass == SUBCLASS_BOOLEAN && IsSource(SQL_SQLSERVER) && IsTarget(SQL_POSTGRESQL);
}

ScriptTypes::Kind SqlParser::ScriptKind(Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0 || t->source[0] == '@') return ScriptTypes::KIND_UNKNOWN;
  std::string_view name(t->source, t->source_len);
  if (t->type == TOKEN_FUNCTION) return script_types_.FunctionKind(name);
  return script_types_.ScopeColumnKind(name);
}

std::string_view SqlParser::RoutineKey() const {
  const Token* name = routine_.routine_name;
  if (name == nullptr || name->source == nullptr) return {};
  return std::string_view(name->source, name->source_len);
}

void SqlParser::LearnColumn(Token* table, Token* column, Token* type) {
  if (table == nullptr || table->source == nullptr) return;
  LearnColumnIn(RoutineKey(), std::string_view(table->source, table->source_len), column, type);
}

void SqlParser::LearnColumnIn(std::string_view routine, std::string_view table, Token* column, Token* type) {
  if (column == nullptr || type == nullptr || column->source == nullptr || type->source == nullptr ||
      !IsSqlServerSource())
    return;
  const function_args::DeclaredType declared = function_args::TypeAt(type);
  // A number's digits decide a quotient's scale (number_types).
  const number_types::NumberType number = number_types::OfDeclared(declared);
  const bool digits = number.kind == number_kinds::NUMBER_INTEGER || number.kind == number_kinds::NUMBER_BIGINT ||
                      number.kind == number_kinds::NUMBER_MONEY || number.kind == number_kinds::NUMBER_EXACT;
  script_types_.AddColumn(routine, table, std::string_view(column->source, column->source_len),
                          ScriptTypes::KindOf(std::string_view(type->source, type->source_len)),
                          declared.family == function_args::DeclaredType::CHARACTER ? declared.length : -1,
                          declared.national, digits ? ScriptTypes::Digits(number.precision, number.scale) : -1);
}

bool SqlParser::IsBitColumnOf(Token* column, Token* table) {
  if (column == nullptr || column->source == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL))
    return false;
  std::string_view name(column->source, column->source_len);
  if (table == nullptr) return script_types_.ScopeColumnKind(name) == ScriptTypes::KIND_BIT;
  if (table->source == nullptr) return false;
  return script_types_.ColumnKind(RoutineKey(), std::string_view(table->source, table->source_len), name) ==
         ScriptTypes::KIND_BIT;
}

// An INT, SMALLINT or TINYINT column of the statement's table, which T-SQL
// fills with a number cut toward zero.
bool SqlParser::IsIntegerColumnOf(Token* column) {
  if (column == nullptr || column->source == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL))
    return false;
  const ScriptTypes::Kind kind = script_types_.ScopeColumnKind(std::string_view(column->source, column->source_len));
  return kind == ScriptTypes::KIND_INTEGER || kind == ScriptTypes::KIND_BIGINT;
}

// A string variable or parameter written into a DATETIME, integer or xml
// column of the script's tables: T-SQL converts it, PostgreSQL assigns no
// text to those types.
bool SqlParser::CastStringToColumn(Token* value, ScriptTypes::Kind kind) {
  if (value == nullptr || value->source == nullptr || value->source_len < 2 || value->source[0] != '@' ||
      !IsStringValue(value))
    return false;
  const char* type = kind == ScriptTypes::KIND_DATETIME ? "TIMESTAMP"
                     : kind == ScriptTypes::KIND_DATE   ? "DATE"
                     : kind == ScriptTypes::KIND_INTEGER ? "INT"
                     : kind == ScriptTypes::KIND_BIGINT  ? "BIGINT"
                     : kind == ScriptTypes::KIND_XML     ? "XML"
                                                         : nullptr;
  if (type == nullptr) return false;
  PrependRaw(value, "CAST(");
  AppendRaw(value, std::string(" AS ") + type + ")");
  return true;
}

void SqlParser::CastBitToInteger(Token* first, Token* last) {
  PrependRaw(first, "CAST(");
  AppendRaw(last, " AS INT)");
}

bool SqlParser::ConvertBitLiteral(Token* value) {
  const char* text = BitLiteralText(value);
  if (text == nullptr) return false;
  Token::ChangeRaw(value, text);
  value->type = TOKEN_WORD;
  return true;
}

// PostgreSQL reads N'...' as a fixed-length string, whose trailing blanks a
// concatenation drops: there the literal loses its N.
bool SqlParser::DropNationalPrefix(Token* literal) {
  if (literal == nullptr || literal->type != TOKEN_STRING || literal->replacement != nullptr ||
      literal->source == nullptr || literal->source_len < 3 || literal->source[0] != 'N' ||
      !IsTarget(SQL_POSTGRESQL) || IsSource(SQL_POSTGRESQL))
    return false;
  Token::ChangeRaw(literal, std::string_view(literal->source + 1, literal->source_len - 1));
  return true;
}

bool SqlParser::ConvertBitValue(Token* variable, Token* value) {
  // The literal is tested before the variable's declaration is looked up.
  if (variable == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL) || BitLiteralText(value) == nullptr)
    return false;
  return IsBitOperand(variable) && ConvertBitLiteral(value);
}

// A BIT compared with a number other than a 0 or 1 made TRUE or FALSE
// (@b > 0, @count > @b): T-SQL compares them as integers.
bool SqlParser::CompareBitAsInteger(Token* left, Token* right) {
  if (left == nullptr || right == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL)) return false;
  const bool left_bit = IsBitOperand(left);
  if (left_bit == IsBitOperand(right)) return false;
  Token* bit = left_bit ? left : right;
  Token* number = left_bit ? right : left;
  const std::string written = OutputText(number);
  const bool boolean = (written.size() == 4 && EqualsNoCase(written.data(), "TRUE", 4)) ||
                       (written.size() == 5 && EqualsNoCase(written.data(), "FALSE", 5));
  if (boolean || NumberTypeOf(number).empty()) return false;
  CastBitToInteger(bit, bit);
  return true;
}

// A BIT variable or parameter set from a number (ConvertNumberToBit).
bool SqlParser::ConvertToBit(Token* variable, Token* first, Token* last) {
  if (variable == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL) || !IsBitOperand(variable))
    return false;
  return ConvertNumberToBit(first, last, variable);
}

// A BIT set from an integer variable, a CASE, an IIF or a COUNT: T-SQL's 0 is FALSE
// and any other number TRUE, so the value becomes (value) <> 0.
bool SqlParser::ConvertNumberToBit(Token* first, Token* last, const Token* target) {
  if (first == nullptr || last == nullptr || (first->source == nullptr && !IsCharToken(first, '(')) ||
      !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL))
    return false;
  bool integer = false;
  if (first == last && first->replacement == nullptr && first->type != TOKEN_STRING && Token::IsNumber(first)) {
    // A number literal (DECLARE @b BIT = 5): TRUE unless it is zero.
    const std::string_view digits(first->source, first->source_len);
    if (digits.find_first_of("0123456789") == std::string_view::npos) return false;
    Token::ChangeRaw(first, digits.find_first_not_of("+-0.") == std::string_view::npos ? "FALSE" : "TRUE");
    first->type = TOKEN_WORD;
    return true;
  }
  if (first == last && first->source_len > 0 && first->source[0] == '@') {
    Token* declaration = FindVariableOrParameter(first);
    integer = declaration != nullptr && declaration != target && !IsBitOperand(first) &&
              declaration->data_class == DATA_NUMBER && declaration->subclass == SUBCLASS_INTEGER;
  } else if (Is(first, "CASE") || (first->type == TOKEN_FUNCTION && (Is(first, "IIF") || Is(first, "COUNT") || Is(first, "COUNT_BIG")))) {
    integer = true;
  } else if (IsCharToken(first, '(') && IsCharToken(last, ')')) {
    // (1), (@n) and (SELECT COUNT(*) ...): an integer in parentheses.
    Token* inner = Token::SkipBlanks(first->next);
    Token* after = inner != nullptr ? Token::SkipBlanks(inner->next) : nullptr;
    if (Is(inner, "SELECT")) {
      integer = after != nullptr && (Is(after, "COUNT") || Is(after, "COUNT_BIG"));
    } else if (after == last && inner != nullptr && !IsBitOperand(inner) && BitLiteralText(inner) == nullptr) {
      const std::string type = NumberTypeOf(inner);
      integer = type == "INT" || type == "BIGINT" || type == "SMALLINT";
    } else if (after == last && inner != nullptr && Token::IsNumber(inner)) {
      integer = true;
    }
  }
  if (!integer) return false;
  PrependRaw(first, "(");
  AppendRaw(sqltext::WithInsertedAfter(last), ") <> 0");
  return true;
}

// ~x of a BIT operand: PostgreSQL's "~" takes integers only, and a BIT's
// complement is NOT x. In arithmetic it is the integer CAST(NOT x AS INT);
// before a comparison, IS, IN, BETWEEN or LIKE, which rank above NOT in
// PostgreSQL, NOT x goes in parentheses. The operand after `tilde` has just
// been read.
bool SqlParser::FinishBitNot(Token* tilde, Token* operand) {
  if (!IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL) || operand == nullptr) return false;
  Token* last = GetLastToken();
  if (!IsBitOperand(operand)) {
    // A BIT column of a select list, whose table its FROM names ahead.
    if (last != operand || operand->source == nullptr || operand->source_len == 0 || operand->source[0] == '@' ||
        (operand->type != TOKEN_WORD && operand->type != TOKEN_IDENT) || Token::IsNumber(operand) ||
        number_kinds::ColumnKindAhead(*this, operand) != ScriptTypes::KIND_BIT)
      return false;
    operand->subclass = SUBCLASS_BOOLEAN;
  }
  Token* after = GetNextToken();
  PushBack(after);
  Token::ChangeRaw(tilde, "NOT ");
  if (StartsBinaryOperator(after) || StartsBinaryOperator(GetPrevToken(tilde))) {
    CastBitToInteger(tilde, last);
    return true;
  }
  tilde->subclass = SUBCLASS_BOOLEAN;
  const std::string_view comparison_chars("=<>!");
  const char first = after == nullptr ? '\0'
                     : after->chr != 0 ? after->chr
                     : after->source != nullptr && after->source_len > 0 ? after->source[0]
                                                                         : '\0';
  bool comparison = first != '\0' && comparison_chars.find(first) != std::string_view::npos;
  for (const char* word : {"IS", "IN", "BETWEEN", "LIKE", "NOT"}) comparison = comparison || Is(after, word);
  if (comparison) {
    PrependRaw(tilde, "(");
    AppendRaw(last, ")");
  }
  return true;
}

bool SqlParser::ParseExpression(Token* first, ExprMode mode) {
  Nesting nesting(*this);
  Token* operand = nullptr;
  Token* negation = nullptr;
  // What the operand's reader puts before it belongs to the expression.
  Token* before = first != nullptr ? Token::PrevPastBlank(first) : nullptr;
  switch (ParseOperand(first, &operand, &negation)) {
    case OPERAND_NONE: return false;
    case OPERAND_ALONE: return true;
    case OPERAND_READ: break;
  }
  const uint32_t products = routine_.products_read;
  ParseOperators(operand, mode, before);
  FinishNegation(negation);
  // A "*" or "/" was read: a quotient or a product of MONEY values may
  // need T-SQL's digits.
  if (routine_.products_read != products) number_types::KeepArithmeticScale(*this, first, GetLastToken());
  return true;
}

void SqlParser::FinishNegation(Token* negation) {
  if (negation != nullptr && IsTarget(SQL_SQLSERVER))
    Append(GetLastToken(), " = 1 THEN 0 ELSE 1 END", negation);
}

// An operand after any run of prefixes "~" and unary "+": the run is read in
// a loop, each prefix finished from the innermost out once its operand is
// read, so that a chain of any length fits the machine stack.
SqlParser::OperandRead SqlParser::ParseOperand(Token* first, Token** operand, Token** negation_out) {
  struct Prefix {
    Token* token;  // the "~", "+" or "-"
    Token* next;   // the token read after it
  };
  std::vector<Prefix> prefixes;
  Token* t = first;
  Token* inner = nullptr;
  Token* inner_negation = nullptr;
  bool inner_set = false;
  OperandRead read = OPERAND_NONE;
  for (;;) {
    Token* prefix = nullptr;
    read = ParseOperandAfterPrefixes(t, &inner, &inner_negation, &prefix);
    if (prefix == nullptr) break;
    Token* next = GetNextToken();
    prefixes.push_back({prefix, next});
    if (next == nullptr) break;
    t = next;
  }
  if (read == OPERAND_READ) inner_set = true;

  for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
    const bool tilde = IsCharToken(it->token, '~');
    if (read == OPERAND_NONE) {
      // Each prefix gives back what it read, the outermost last.
      PushBack(it->next != nullptr || tilde ? it->next : it->token);
      continue;
    }
    if (tilde && FinishBitNot(it->token, it->next)) {
      FinishNegation(inner_set ? inner_negation : nullptr);
      inner = it->token;
      inner_negation = nullptr;
      inner_set = true;
      read = OPERAND_READ;
    } else if (tilde) {
      FinishBitwiseNot(it->token, inner_set ? inner_negation : nullptr);
      inner = it->token;
      inner_negation = nullptr;
      inner_set = true;
      read = OPERAND_READ;
    } else if (!IsSqlServerTarget() && IsCharToken(it->token, '+')) {
      // A unary "+" (THEN + 'x') changes nothing in T-SQL; PostgreSQL has
      // none for a string, so it goes.
      Token::Remove(it->token, false);
    }
  }
  if (inner_set) {
    *operand = inner;
    *negation_out = inner_negation;
  }
  return read;
}

// The operand at `first`, or, when `first` is a prefix "~" or unary sign,
// nothing read after it and the prefix in *prefix_out.
SqlParser::OperandRead SqlParser::ParseOperandAfterPrefixes(Token* first, Token** operand, Token** negation_out,
                                                            Token** prefix_out) {
  if (first == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseExpression2(NULL)");
    return OPERAND_NONE;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseExpression2(%.*s)", Len(first), Txt(first));
  Token* t = first;
  Token* negation = nullptr;

  if (IsSource(SQL_DIALECT_16) && Is(t, "NOT")) {
    negation = t;
    t = GetNextToken();
    if (t == nullptr) return OPERAND_NONE;
    if (IsTarget(SQL_SQLSERVER)) Token::Change(negation, "CASE WHEN", nullptr);
  }

  if (Is(t, "OUTPUT") && IsTarget(SQL_POSTGRESQL) && IsOutputMarker(t)) {
    tk_logger::log(tk_log_detail, "Skip keyword 'OUTPUT' for target=PostgreSQL");
    // The token after it is scanned first, so that the blank before OUTPUT
    // goes when a line break follows.
    PushBack(GetNextToken());
    Token::Remove(t, true);
    return OPERAND_ALONE;
  }

  // A sign the tokenizer left apart from its operand, as before "(": -(@a).
  if (IsCharToken(t, '~') || ((IsCharToken(t, '+') || IsCharToken(t, '-')) && IsSqlServerSource())) {
    *prefix_out = t;
    return OPERAND_NONE;
  }

  bool operand_done = false;
  // The declaration of t as looked up below, when one was found by its name.
  Token* declared_as_named = nullptr;
  // The token after t once it is known and given back: a call needs "(".
  Token* after = nullptr;
  bool after_known = false;
  if (IsCharToken(t, '(')) {
    tk_logger::log(tk_log_detail, "expression starts with open (, parse recursively");
    Token* next = GetNextToken();
    bool closed = false;
    if (Is(next, "SELECT")) {
      closed = ParseInputSubselect(t, next);
      if (!closed) {
        tk_logger::log(tk_log_detail, "Before ParseSelectStatement");
        ParseSelectStatement(next, ROUTINE_NONE, SELECT_SUBSELECT, nullptr);
      }
      ++routine_.subselect_count;
    } else if (next != nullptr) {
      tk_logger::log(tk_log_detail, "Before ParseExpression(next)");
      if (ParseExpression(next, EXPR_NORMAL)) t->data_class = next->data_class;
      else PushBack(next);  // "()" or a delimiter: left for the ")" test and the caller
    }
    if (!closed) GetNextCharToken(')');
    ReadXmlMethodAfter(t);  // (query).value(...)
    operand_done = true;
  } else if ((Is(t, "TIMESTAMP") || Is(t, "DATE")) && GetNextStringToken() != nullptr) {
    operand_done = true;
  } else {
    Token* eq = GetNextToken();
    Token* gt = IsCharToken(eq, '=') ? GetNextCharToken('>') : nullptr;
    if (gt != nullptr) {
      if (IsTarget(SQL_POSTGRESQL)) {
        Token::Change(eq, ":", nullptr);
        Token::Change(gt, "=", nullptr);
      }
      ParseExpression();
      tk_logger::log(tk_log_detail, "After ParseNamedVarExpression(first)");
      operand_done = true;
    } else {
      PushBack(eq);
      after = eq;
      after_known = true;
    }
  }

  // T-SQL: a literal or a variable before "(SELECT" is no call; the
  // parenthesized query starts the next statement.
  const bool query_after = !operand_done && after_known && IsCharToken(after, '(') && IsSqlServerSource() &&
                           (Token::IsNumber(t) || t->type == TOKEN_STRING ||
                            (t->source != nullptr && t->source_len > 1 && t->source[0] == '@')) &&
                           ParenOpensQuery();
  if (!operand_done) {
    // CASE and IF read on; a reader that declines gives back what it read.
    if (Is(t, "CASE") || Is(t, "IF")) after_known = false;
    if (Is(t, "CASE") && ParseCaseStatement(t, false)) {
      operand_done = true;
    } else if (Is(t, "IF") && ParseIfExpression(t)) {
      operand_done = true;
    } else if (IsSource(SQL_ORACLE) && ParseOraclePackageCall(t)) {
      operand_done = true;
    } else if ((!after_known || IsCharToken(after, '(')) && !query_after && ParseFunction(t)) {
      tk_logger::log(tk_log_detail, "After ParseFunction(first)");
      operand_done = true;
      ReadXmlMethodAfter(t);  // CAST(... AS XML).value(...)
      // f(...) OVER (...): the window is part of the operand, so that a CASE
      // branch or an operator after it reads on past it.
      Token* over = GetNextWordToken("OVER");
      bool window = over != nullptr && ParseOverClause(over);
      if (over != nullptr && !window) PushBack(over);
      if (operand_watch_ != nullptr) {
        if (window || CallHasWindow(t, GetLastToken())) operand_watch_->window = true;
        else if (IsAggregateName(t)) operand_watch_->aggregate = true;
      }
      if (t->type == TOKEN_FUNCTION) MarkScriptKind(*this, t);
    } else if (ParseFunctionConstant(t)) {
      tk_logger::log(tk_log_detail, "After ParseFunctionConstant(first)");
      operand_done = true;
    } else if (ParseFunctionWithoutParameters(t)) {
      tk_logger::log(tk_log_detail, "After ParseFunctionWithoutParameters(first)");
      operand_done = true;
    } else if (IsSource(SQL_DIALECT_16) && (Is(t, "TRUE") || Is(t, "FALSE"))) {
      if (IsTarget(SQL_SQLSERVER)) Token::Change(t, Is(t, "TRUE") ? "1" : "0", nullptr);
      operand_done = true;
    }
  }

  if (!operand_done) {
    if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) {
      tk_logger::log(tk_log_detail, "first->type == TOKEN_WORD || TOKEN_IDENT");
      if (_mode == MODE_COBOL_HOST && _pass == 2 && _cobol != nullptr) {
        _cobol->ConvertHostVariable(t);
      } else {
        // A binary literal starts with "0x": other words skip the call.
        if (t->source != nullptr && t->source_len > 1 && t->source[0] == '0' && ConvertHexLiteral(t)) {
          *operand = t;
          *negation_out = negation;
          return OPERAND_READ;
        }
        if (t->source != nullptr && t->source_len == 1 && t->source[0] == '$' && IsSqlServerSource() &&
            IsTarget(SQL_POSTGRESQL)) {
          // "$ 5": the sign of the number after the blank, which is the operand.
          Token* number = GetNextToken();
          if (number != nullptr && number->source != nullptr && number->source_len > 0 &&
              ((number->source[0] >= '0' && number->source[0] <= '9') || number->source[0] == '.') &&
              Token::IsNumber(number)) {
            Token::Remove(t, false);
            *operand = number;
            *negation_out = negation;
            return OPERAND_READ;
          }
          PushBack(number);
        }
        if (t->source != nullptr && (t->source_len > 1 || t->source[0] == '$') && ConvertMoneyLiteral(t)) {
          *operand = t;
          *negation_out = negation;
          return OPERAND_READ;
        }
        if (Token::IsNumber(t) && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
          ConvertHexBeforeNumber(t);
          // 0ORDER BY: the word read against the number is written apart from it.
          Token* after = GetNextToken();
          PushBack(after);
          if (after != nullptr && after->type == TOKEN_WORD && after->source == t->source + t->source_len &&
              after->source_len > 0 && std::isalpha(static_cast<unsigned char>(after->source[0])))
            AppendRaw(t, " ");
        }
        Token* declared = FindVariableOrParameter(t);
        declared_as_named = declared;
        uint32_t prefix = 0;
        if (declared == nullptr) declared = function_args::FindSignedDeclaration(*this, t, &prefix);
        if (declared != nullptr) {
          if (declared->replacement != nullptr && declared != t) {
            if (prefix == 0) {
              Token::ChangeRaw(t, std::string_view(declared->replacement, declared->replacement_len()));
            } else {
              // The sign and its blanks stay in front of the renamed variable.
              std::string text(t->source, prefix);
              text.append(declared->replacement, declared->replacement_len());
              Token::ChangeRaw(t, text);
            }
            t->type = declared->type;
            t->data_class = declared->data_class;
            t->subclass = declared->subclass;
          }
        } else {
          WarnSpatialProperty(t);
          ConvertIdentifier(t, IDENT_OPERAND);
          MarkScriptKind(*this, t);
          if (operand_watch_ != nullptr && !Token::IsNumber(t)) operand_watch_->columns.push_back(t);
        }
      }
    } else if (t->type != TOKEN_STRING) {
      return OPERAND_NONE;
    } else {
      DropNationalPrefix(t);
    }
  }

  // BOOLEAN takes no arithmetic: a BIT operand of one becomes an integer.
  // A variable found above is not looked up a second time.
  if (IsSource(SQL_SQLSERVER) && IsTarget(SQL_POSTGRESQL) &&
      (declared_as_named != nullptr && t->source != nullptr && t->source_len > 0 && t->source[0] == '@'
           ? declared_as_named->subclass == SUBCLASS_BOOLEAN
           : IsBitOperand(t))) {
    // After "~" the BIT's complement decides (FinishBitNot).
    Token* last = GetLastToken();
    Token* after = GetNextToken();
    PushBack(after);
    Token* before = GetPrevToken(t);
    if (!IsCharToken(before, '~') && (StartsBinaryOperator(after) || StartsBinaryOperator(before)))
      CastBitToInteger(t, last);
  }

  *operand = t;
  *negation_out = negation;
  return OPERAND_READ;
}

// ~x, the bitwise not, binds tighter than every operator after it. The
// prefix "~" of PostgreSQL ranks below arithmetic, so ~x followed by one is
// put in parentheses there. The operand after `tilde` has just been read.
void SqlParser::FinishBitwiseNot(Token* tilde, Token* inner_negation) {
  FinishNegation(inner_negation);
  if (!IsTarget(SQL_POSTGRESQL)) return;
  Token* last = GetLastToken();
  Token* after = GetNextToken();
  bool arithmetic = StartsBinaryOperator(after);
  PushBack(after);
  if (arithmetic) {
    PrependRaw(tilde, "(");
    AppendRaw(last, ")");
  }
}

Token* SqlParser::ParseExpression() {
  tk_logger::log(tk_log_detail, "SqlParser::ParseExpression1");
  Token* first = GetNextToken();
  if (ParseExpression(first, EXPR_NORMAL)) {
    tk_logger::log(tk_log_detail, "Just before 'return first'");
    return first;
  }
  tk_logger::log(tk_log_detail, "Just before 'PushBack'");
  PushBack(first);
  return nullptr;
}

// IF cond THEN a [ELSE b] [ENDIF] and IF(cond, a, b) become CASE WHEN.
bool SqlParser::ParseIfExpression(Token* t) {
  if (!Is(t, "IF")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseIfExpression(%.*s)", Len(t), Txt(t));
  Token* after_if = GetNextToken();
  if (after_if == nullptr) return false;
  PushBack(after_if);
  // A reader that declines gives back what it read; the IF token stays read.
  auto decline = [&]() {
    PushBack(after_if);
    return false;
  };
  Token* open = IsSource(SQL_MYSQL) ? GetNextCharToken('(') : nullptr;
  ParseBooleanExpression(COND_IF_EXPRESSION, t, nullptr, nullptr, nullptr, nullptr);
  Token* then_comma = nullptr;
  Token* then_word = GetNextWordToken("THEN");
  if (then_word == nullptr) then_comma = GetNextCharToken(',');
  if (then_word == nullptr && then_comma == nullptr) return decline();
  Token* value = GetNextToken();
  if (value == nullptr) return decline();
  if (!ParseExpression(value, EXPR_NORMAL)) PushBack(value);
  Token* else_comma = nullptr;
  if (GetNextWordToken("ELSE") != nullptr) {
    ParseExpression();
  } else if ((else_comma = GetNextCharToken(',')) != nullptr) {
    ParseExpression();
  }
  Token* endif = GetNextWordToken("ENDIF");
  Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;
  if (IsTarget(SQL_DIALECT_9)) return true;
  Token::Change(t, "CASE WHEN", nullptr);
  if (endif != nullptr) Token::Change(endif, "END", t);
  else Append(GetTokenOrLast(close), " END", t);
  if (then_comma != nullptr) Token::Change(then_comma, " THEN ", t);
  if (else_comma != nullptr) Token::Change(else_comma, " ELSE ", t);
  if (open != nullptr) Token::Change(open, " ", nullptr);
  if (close != nullptr) Token::Remove(close, false);
  return true;
}

// OVER ( [PARTITION [BY] item {, item}] [ORDER BY ...] ): read, not rewritten.
bool SqlParser::ParseOverClause(Token* name) {
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOverClause(%.*s)", Len(name), Txt(name));
  if (GetNextCharToken('(') == nullptr) return false;
  if (GetNextWordToken("PARTITION") != nullptr) {
    GetNextWordToken("BY");
    do {
      Token* item = GetNextToken();
      if (item == nullptr) return true;
      if (!ParseExpression(item, EXPR_NORMAL)) {
        PushBack(item);
        break;
      }
    } while (GetNextCharToken(',') != nullptr);
  }
  ParseOrderByClause(nullptr);
  // ROWS | RANGE [BETWEEN] ... [AND ...]: the frame's words and numbers are
  // the same in PostgreSQL and are read as written, up to the clause's ")".
  if (Token* frame = GetNextToken()) {
    if (Is(frame, "ROWS") || Is(frame, "RANGE")) {
      int depth = 0;
      for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
        if (IsCharToken(t, '(')) ++depth;
        if ((IsCharToken(t, ')') && depth-- == 0) || IsCharToken(t, ';')) {
          PushBack(t);
          break;
        }
      }
    } else {
      PushBack(frame);
    }
  }
  GetNextCharToken(')');
  return true;
}
