/*
 * Works out the type, precision and scale T-SQL gives a numeric expression, and uses them to make
 * PostgreSQL keep the same digits. TypeOf and KeepArithmeticScale first flatten the token range
 * with SourceTokens; a Reader then walks that vector by recursive descent and asks Combine for the
 * type at each binary operator. Parentheses and call arguments go to a nested Reader that only
 * types them. An unknown type spreads through the operators above it without stopping the reading,
 * whereas a structure that cannot be read ends it without a result. Rewrites are collected while
 * reading and applied only once the whole expression was read.
 */
#include "sqlparser/functions/number_types.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "sqlparser/script_types.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using function_args::DeclaredType;
using function_args::IsAnyWord;
using function_args::IsSourceChar;
using number_kinds::NumberKind;

namespace number_types {

namespace {

constexpr int kMaxPrecision = 38;
// An expression of more source tokens, or deeper parentheses, is not read.
constexpr size_t kTokenLimit = 512;
constexpr int kDepthLimit = 32;

// The precision counts only when the integer meets a DECIMAL: the literal 12 then acts as
// DECIMAL(2, 0), an INT column as DECIMAL(10, 0).
NumberType Integer(int precision) { return {number_kinds::NUMBER_INTEGER, precision, 0}; }
NumberType Bigint() { return {number_kinds::NUMBER_BIGINT, 19, 0}; }
NumberType Money(int precision) { return {number_kinds::NUMBER_MONEY, precision, 4}; }
// FLOAT carries no digits because Combine answers FLOAT before it looks at the precision or scale
// of either operand.
NumberType Float() { return {number_kinds::NUMBER_FLOAT, 0, 0}; }
// Digits out of range give the unknown type rather than a clamped one, so a literal of 39 digits
// makes the arithmetic around it unknown too. Callers that want a result cut to 38 digits must do
// so first, as FitDigits does.
NumberType Exact(int precision, int scale) {
  if (precision < 1 || precision > kMaxPrecision || scale < 0 || scale > precision) return {};
  return {number_kinds::NUMBER_EXACT, precision, scale};
}

bool IsIntegerType(const NumberType& t) { return number_kinds::IsInteger(t.kind); }

// 100.0 is DECIMAL(4,1), 0.05 DECIMAL(2,2), 12 an INT of two digits, a whole
// number past INT's range DECIMAL(n,0), 1E5 a FLOAT.
NumberType LiteralType(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s.empty()) return {};
  int before = 0, after = 0;
  bool point = false, digit = false;
  std::string whole;
  for (char c : s) {
    // One digit before the exponent settles the type as FLOAT, so the rest of the literal is not
    // looked at.
    if (c == 'e' || c == 'E') return digit ? Float() : NumberType();
    if (c == '.') {
      if (point) return {};
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
      // Every digit after the point counts, but leading zeros before it do not: 0.05 ends with
      // before 0 and after 2, hence DECIMAL(2, 2), and 007 has one digit.
      if (point) {
        ++after;
      } else if (!whole.empty() || c != '0') {
        whole += c;
        ++before;
      }
    } else {
      return {};
    }
  }
  if (!digit) return {};
  if (!point) {
    // Strings of equal length compare like the numbers they spell, so ten digits are tested
    // against INT's maximum without overflow: 2147483647 is an INT, 2147483648 a DECIMAL(10, 0). A
    // plain 0 leaves before at 0 and still counts as one digit.
    if (before < 10 || (before == 10 && whole <= "2147483647")) return Integer(std::max(before, 1));
    return Exact(before, 0);
  }
  // The minimum of 1 serves a literal such as "0.", where neither side of the point counted a
  // digit; it becomes DECIMAL(1, 0).
  return Exact(std::max(before + after, 1), after);
}

// Only the character after an optional sign is tested, so 0x0A passes here too; LiteralType then
// stops at the "x" and returns the unknown type. A "." alone is not a number.
bool IsNumberWord(const Token* t) {
  if (t->type == TOKEN_STRING || t->source == nullptr || t->source_len == 0) return false;
  std::string_view s(t->source, t->source_len);
  if (s[0] == '-' || s[0] == '+') s.remove_prefix(1);
  return !s.empty() && ((s[0] >= '0' && s[0] <= '9') || (s[0] == '.' && s.size() > 1));
}

// $5.25, -$5: T-SQL's MONEY literal; "$" alone is 0 of it.
bool IsMoneyWord(const Token* t) {
  if (t->type == TOKEN_STRING || t->source == nullptr || t->source_len == 0) return false;
  std::string_view s(t->source, t->source_len);
  if (s[0] == '-' || s[0] == '+') s.remove_prefix(1);
  return !s.empty() && s[0] == '$';
}

// Whether a literal the translators gave a text of its own still writes a
// number there ($5 as 5, 0x0A as 10), not an interval or bytes; any other
// token writes what its source names.
bool WritesNumber(const Token* t) {
  if (t->replacement == nullptr || !(IsNumberWord(t) || IsMoneyWord(t))) return true;
  const std::string_view text(t->replacement, t->replacement_len());
  // Letters other than "e" and "E", quotes and backslashes rule a text out, which is what
  // separates an interval or a bytes literal from a number with an exponent. An empty text writes
  // no number either.
  return !text.empty() && text.find_first_not_of("0123456789.+-eE() ") == std::string_view::npos;
}

// `digits` packs both values as precision * 100 + scale: 1002 is (10, 2). Zero or less means they
// are not known; an integer then takes 10 digits and MONEY 19, but a DECIMAL has no such default
// and stays unknown.
NumberType OfScriptKind(ScriptTypes::Kind kind, int digits) {
  const int precision = digits > 0 ? digits / 100 : 0;
  const int scale = digits > 0 ? digits % 100 : 0;
  switch (kind) {
    case ScriptTypes::KIND_INTEGER: return Integer(precision > 0 ? precision : 10);
    case ScriptTypes::KIND_BIGINT: return Bigint();
    case ScriptTypes::KIND_MONEY: return Money(precision > 0 ? precision : 19);
    case ScriptTypes::KIND_EXACT: return digits > 0 ? Exact(precision, scale) : NumberType();
    case ScriptTypes::KIND_FLOAT: return Float();
    default: return {};
  }
}

// T-SQL fits a result of more than 38 digits by cutting its scale, keeping
// the integral part whole, but no further than 6 (its own scale when less).
struct Fitted {
  NumberType type;
  bool cut = false;
};
// With 20 integral digits and scale 30, 18 places remain and the result is DECIMAL(38, 18). From
// 32 integral digits on, the scale stops at 6 even though the integral part no longer fits:
// precision 49 with scale 13 has 36 of them and gives DECIMAL(38, 6). `cut` is set in both cases.
Fitted FitDigits(int precision, int scale) {
  if (precision <= kMaxPrecision) return {Exact(precision, scale), false};
  const int integral = precision - scale;
  int fitted = integral < 32 ? std::min(scale, kMaxPrecision - integral) : std::min(scale, 6);
  return {Exact(kMaxPrecision, std::max(fitted, 0)), fitted < scale};
}

// A DECIMAL operand's digits: an integer converts as DECIMAL(p, 0), MONEY
// as DECIMAL(19, 4).
NumberType AsExact(const NumberType& t) {
  if (t.kind == number_kinds::NUMBER_EXACT) return t;
  return {number_kinds::NUMBER_EXACT, t.precision, t.scale};
}

// What an operator makes of its operands' types in T-SQL; `cut` tells a
// quotient's scale was cut to fit.
NumberType Combine(char op, const NumberType& a, const NumberType& b, bool* cut) {
  *cut = false;
  if (!a.known() || !b.known()) return {};
  const bool integers = IsIntegerType(a) && IsIntegerType(b);
  // These operators are typed for integers only; with any other operand the result is unknown, so
  // nothing above them is rewritten on a guess.
  if (op == '&' || op == '|' || op == '^' || op == '%') {
    if (!integers) return {};
    return a.kind == number_kinds::NUMBER_BIGINT || b.kind == number_kinds::NUMBER_BIGINT ? Bigint() : Integer(10);
  }
  // This test must precede the DECIMAL rules: a FLOAT has precision 0, and AsExact would turn it
  // into a DECIMAL without digits.
  if (a.kind == number_kinds::NUMBER_FLOAT || b.kind == number_kinds::NUMBER_FLOAT) return Float();
  if (integers)
    return a.kind == number_kinds::NUMBER_BIGINT || b.kind == number_kinds::NUMBER_BIGINT ? Bigint() : Integer(10);
  // MONEY outranks the integers, DECIMAL outranks MONEY.
  if (a.kind != number_kinds::NUMBER_EXACT && b.kind != number_kinds::NUMBER_EXACT) return Money(19);
  const NumberType x = AsExact(a), y = AsExact(b);
  const int p1 = x.precision, s1 = x.scale, p2 = y.precision, s2 = y.scale;
  switch (op) {
    case '+':
    case '-': {
      const int scale = std::max(s1, s2);
      const int integral = std::max(p1 - s1, p2 - s2);
      // The extra digit is for the carry: DECIMAL(5, 2) + DECIMAL(4, 3) has scale 3 and 3 integral
      // digits, so DECIMAL(7, 3).
      const int precision = scale + integral + 1;
      if (precision <= kMaxPrecision) return Exact(precision, scale);
      // Unlike in FitDigits, the scale has no floor of 6 here: DECIMAL(38, 10) + DECIMAL(38, 2)
      // needs 36 integral digits, which leaves DECIMAL(38, 2).
      return Exact(kMaxPrecision, std::max(0, std::min(scale, kMaxPrecision - integral)));
    }
    case '*': return FitDigits(p1 + p2 + 1, s1 + s2).type;
    case '/': {
      // DECIMAL(10, 2) / DECIMAL(5, 1) has scale max(6, 2 + 5 + 1) = 8 and precision 10 - 2 + 1 +
      // 8 = 17. DECIMAL(38, 2) / DECIMAL(10, 0) would need (49, 13), is cut to (38, 6) and so
      // reports `cut`.
      const int scale = std::max(6, s1 + p2 + 1);
      const Fitted fitted = FitDigits(p1 - s1 + s2 + scale, scale);
      *cut = fitted.cut;
      return fitted.type;
    }
    default: return {};
  }
}

// What KeepArithmeticScale writes around one operator of the expression.
struct Rewrite {
  enum Kind { QUOTIENT, QUOTIENT_ROUNDED, MONEY_PRODUCT };
  Kind kind;
  // Both ends are indexes into the token vector, not positions in the text, and both are
  // inclusive; the vector must outlive the rewriting.
  size_t left_first;  // in the reader's tokens
  Token* op;
  size_t right_last;
  int scale;
};

// Reads the source tokens of an expression by T-SQL's order of operators:
// unary signs and "~", then "*", "/" and "%", then "+", "-", "&", "^" and
// "|", each left to right.
class Reader {
 public:
  Reader(SqlParser& p, const std::vector<Token*>& tokens, size_t begin, size_t end, bool rewrite)
      : p_(p), tokens_(tokens), pos_(begin), end_(end), rewrite_(rewrite) {}

  // The whole range as one expression; false when it is not one.
  bool ReadAll(NumberType* type) {
    const Operand whole = ReadSum(0);
    // Tokens left over mean that two operands stand side by side without an operator, or that
    // something other than arithmetic follows. The caller's `type` is then left untouched.
    if (failed_ || pos_ != end_) return false;
    *type = whole.type;
    return true;
  }
  const std::vector<Rewrite>& rewrites() const { return rewrites_; }

 private:
  struct Operand {
    NumberType type;
    size_t first = 0;
    size_t last = 0;
  };

  bool AtChar(char c) const {
    return pos_ < end_ && tokens_[pos_]->type == TOKEN_CHAR && IsSourceChar(tokens_[pos_], c);
  }
  // Moving pos_ to the end makes the later AtChar tests false, so the loops of the callers unwind
  // without reading on. Use it only when the end of an operand cannot be found; an operand of
  // unknown type is returned as such instead.
  Operand Fail() {
    failed_ = true;
    pos_ = end_;
    return {};
  }

  Operand ReadSum(int depth) {
    Operand left = ReadTerm(depth);
    while (!failed_ && (AtChar('+') || AtChar('-') || AtChar('&') || AtChar('|') || AtChar('^'))) {
      const char op = tokens_[pos_]->chr;
      ++pos_;
      const Operand right = ReadTerm(depth);
      bool cut = false;
      // The result spans from the first token of the left operand to the last of the right one, so
      // that a chain such as a - b + c groups to the left.
      left = {Combine(op, left.type, right.type, &cut), left.first, right.last};
    }
    return left;
  }

  Operand ReadTerm(int depth) {
    Operand left = ReadUnary(depth);
    while (!failed_ && (AtChar('*') || AtChar('/') || AtChar('%'))) {
      Token* op = tokens_[pos_];
      const char c = op->chr;
      ++pos_;
      const Operand right = ReadUnary(depth);
      bool cut = false;
      const NumberType type = Combine(c, left.type, right.type, &cut);
      // An operator with a replacement was rewritten by an earlier reading; recording it again
      // would wrap the same call twice. Its type is still worked out for the operators around it.
      if (rewrite_ && depth == 0 && !failed_ && op->replacement == nullptr) {
        // Integer and FLOAT quotients are left alone. MONEY divided by an integer is MONEY, so it
        // is recorded with scale 4.
        if (c == '/' && (type.kind == number_kinds::NUMBER_EXACT || type.kind == number_kinds::NUMBER_MONEY))
          rewrites_.push_back({cut ? Rewrite::QUOTIENT_ROUNDED : Rewrite::QUOTIENT, left.first, op, right.last,
                               type.scale});
        else if (c == '*' && left.type.kind == number_kinds::NUMBER_MONEY &&
                 right.type.kind == number_kinds::NUMBER_MONEY)
          rewrites_.push_back({Rewrite::MONEY_PRODUCT, left.first, op, right.last, 4});
      }
      left = {type, left.first, right.last};
    }
    return left;
  }

  Operand ReadUnary(int depth) {
    if (AtChar('-') || AtChar('+') || AtChar('~')) {
      const size_t first = pos_;
      const bool tilde = AtChar('~');
      ++pos_;
      Operand operand = ReadUnary(depth);
      // "~" is an integer operator, so the type is dropped for anything else, while a sign keeps
      // its operand's type.
      if (tilde && !IsIntegerType(operand.type)) operand.type = {};
      return {operand.type, first, operand.last};
    }
    return ReadPrimary(depth);
  }

  // The index of the ")" that closes the "(" at `open`; end_ when none.
  size_t Close(size_t open) const {
    int nesting = 0;
    for (size_t i = open; i < end_; ++i) {
      if (tokens_[i]->type != TOKEN_CHAR) continue;
      if (IsSourceChar(tokens_[i], '(')) ++nesting;
      else if (IsSourceChar(tokens_[i], ')') && --nesting == 0) return i;
    }
    return end_;
  }

  // The type of tokens begin..end - 1 as an expression of their own.
  NumberType TypeOfRange(size_t begin, size_t end, int depth) {
    if (begin >= end || depth >= kDepthLimit) return {};
    // The inner reader records no rewrites, since its range is an expression that is handled on
    // its own. If it fails, the parentheses merely have an unknown type and the outer reader goes
    // on behind them.
    Reader inner(p_, tokens_, begin, end, false);
    inner.nested_ = depth + 1;
    NumberType type;
    return inner.ReadAll(&type) ? type : NumberType();
  }

  Operand ReadPrimary(int depth) {
    if (pos_ >= end_ || depth + nested_ >= kDepthLimit) return Fail();
    const size_t first = pos_;
    Token* t = tokens_[pos_];
    if (t->type == TOKEN_CHAR) {
      if (!IsSourceChar(t, '(')) return Fail();
      const size_t close = Close(pos_);
      if (close == end_) return Fail();
      NumberType type;
      // Empty parentheses and a subquery keep the unknown type, but are stepped over as one
      // operand, so a quotient elsewhere in the expression can still be rewritten.
      if (close > pos_ + 1 && !Is(tokens_[pos_ + 1], "SELECT")) type = TypeOfRange(pos_ + 1, close, depth + nested_);
      pos_ = close + 1;
      return {type, first, close};
    }
    ++pos_;
    if (t->type == TOKEN_STRING || t->source == nullptr || t->source_len == 0) return {NumberType(), first, first};
    if (Is(t, "CASE")) {
      // Its value's type is not read; its end is.
      for (int nesting = 1; pos_ < end_; ++pos_) {
        // A CASE within the CASE has an END of its own, hence the count; operators inside are
        // passed over and never recorded.
        if (Is(tokens_[pos_], "CASE")) ++nesting;
        else if (Is(tokens_[pos_], "END") && --nesting == 0) break;
      }
      if (pos_ >= end_) return Fail();
      // The END is the operand's last token, and pos_ moves past it only after its index was
      // taken.
      return {NumberType(), first, pos_++};
    }
    if (pos_ < end_ && tokens_[pos_]->type == TOKEN_CHAR && IsSourceChar(tokens_[pos_], '(')) return ReadCall(first, depth);
    // A number added to a DATETIME counts days: it became an interval.
    if (t->data_class == DATA_INTERVAL || !WritesNumber(t)) return {NumberType(), first, first};
    if (IsMoneyWord(t)) return {Money(19), first, first};
    if (IsNumberWord(t)) return {LiteralType(std::string_view(t->source, t->source_len)), first, first};
    return {OperandType(t), first, first};
  }

  // Literals were settled by ReadPrimary, so a leading sign here belongs to a name. Variables and
  // parameters take their declared type; "@@" names, NULL and a token that is its own declaration
  // stay unknown.
  NumberType OperandType(Token* t) {
    if (t->source[0] == '@') {
      if (t->source_len > 1 && t->source[1] == '@') return {};
      Token* declared = p_.FindVariableOrParameter(t);
      return declared != nullptr && declared != t ? OfDeclared(function_args::TypeAfterDeclaration(declared))
                                                  : NumberType();
    }
    if (t->source[0] == '-' || t->source[0] == '+') {
      uint32_t prefix = 0;
      const Token* declared = function_args::FindSignedDeclaration(p_, t, &prefix);
      return declared != nullptr ? OfDeclared(function_args::TypeAfterDeclaration(declared)) : NumberType();
    }
    if (t->type != TOKEN_WORD && t->type != TOKEN_IDENT) return {};
    if (Is(t, "NULL")) return {};
    const std::string_view name(t->source, t->source_len);
    // A kind the script already knows is paired with the digits recorded under the column's name;
    // otherwise the look ahead supplies kind and digits together.
    ScriptTypes::Kind kind = p_.ScriptKind(t);
    int digits = -1;
    if (kind != ScriptTypes::KIND_UNKNOWN) digits = p_.script_types().ScopeColumnDigits(name);
    else kind = number_kinds::ColumnKindAhead(p_, t, nullptr, nullptr, &digits);
    return OfScriptKind(kind, digits);
  }

  // name(arguments) [OVER (...)], the "(" at pos_.
  Operand ReadCall(size_t first, int depth) {
    Token* name = tokens_[first];
    const size_t open = pos_;
    const size_t close = Close(open);
    if (close == end_) return Fail();
    pos_ = close + 1;
    // The OVER clause must belong to the operand: a rewrite that closed its text right after the
    // arguments would split SUM(x) OVER (...) in two.
    if (pos_ + 1 < end_ && Is(tokens_[pos_], "OVER") && IsSourceChar(tokens_[pos_ + 1], '(')) {
      const size_t over_close = Close(pos_ + 1);
      if (over_close == end_) return Fail();
      pos_ = over_close + 1;
    }
    return {CallType(name, open, close, depth + nested_), first, pos_ - 1};
  }

  NumberType CallType(Token* name, size_t open, size_t close, int depth) {
    if (IsAnyWord(name, {"COUNT"})) return Integer(10);
    if (IsAnyWord(name, {"COUNT_BIG"})) return Bigint();
    if (IsAnyWord(name, {"RAND", "PI", "SQRT", "SQUARE", "EXP", "LOG", "LOG10", "SIN", "COS", "TAN", "COT", "ASIN",
                         "ACOS", "ATAN", "ATN2"}))
      return Float();
    if (IsAnyWord(name, {"CAST", "TRY_CAST"})) {
      // Only an AS outside inner parentheses names this call's type: in CAST(CAST(x AS INT) AS
      // DECIMAL(10, 2)) the first AS is at nesting 1 and is skipped.
      int nesting = 0;
      for (size_t i = open + 1; i < close; ++i) {
        const Token* t = tokens_[i];
        if (t->type == TOKEN_CHAR && IsSourceChar(t, '(')) ++nesting;
        else if (t->type == TOKEN_CHAR && IsSourceChar(t, ')')) --nesting;
        else if (nesting == 0 && Is(t, "AS") && i + 1 < close) return OfDeclared(function_args::TypeAt(tokens_[i + 1]));
      }
      return {};
    }
    if (IsAnyWord(name, {"CONVERT", "TRY_CONVERT"}))
      return open + 1 < close ? OfDeclared(function_args::TypeAt(tokens_[open + 1])) : NumberType();
    // ROUND(x, n[, f]) and SIGN(x) keep x's type.
    if (IsAnyWord(name, {"ROUND", "SIGN"})) {
      // The argument ends at the first "," outside inner parentheses, or at the call's ")", so the
      // places in ROUND(x, 2) do not take part in the type.
      size_t end = open + 1;
      for (int nesting = 0; end < close; ++end) {
        const Token* t = tokens_[end];
        if (t->type != TOKEN_CHAR) continue;
        if (IsSourceChar(t, '(')) ++nesting;
        else if (IsSourceChar(t, ')')) --nesting;
        else if (nesting == 0 && IsSourceChar(t, ',')) break;
      }
      return TypeOfRange(open + 1, end, depth);
    }
    if (!IsAnyWord(name, {"SUM", "AVG", "MIN", "MAX", "ABS"})) {
      if (name->type == TOKEN_FUNCTION &&
          p_.script_types().FunctionKind(std::string_view(name->source, name->source_len)) == ScriptTypes::KIND_FLOAT)
        return Float();
      return {};
    }
    size_t begin = open + 1;
    // DISTINCT and ALL are not part of the expression; left in, they would make the reading of the
    // argument fail.
    if (begin < close && (Is(tokens_[begin], "DISTINCT") || Is(tokens_[begin], "ALL"))) ++begin;
    const NumberType arg = TypeOfRange(begin, close, depth);
    if (!arg.known() || IsAnyWord(name, {"MIN", "MAX", "ABS"})) return arg;
    const bool avg = Is(name, "AVG");
    // Aggregates widen their argument: over DECIMAL(10, 2), SUM gives DECIMAL(38, 2) and AVG
    // DECIMAL(38, 6), and over a SMALLINT both give an INT. BIGINT and FLOAT stay as they are.
    switch (arg.kind) {
      case number_kinds::NUMBER_INTEGER: return Integer(10);
      case number_kinds::NUMBER_MONEY: return Money(19);
      case number_kinds::NUMBER_EXACT: return Exact(kMaxPrecision, avg ? std::max(arg.scale, 6) : arg.scale);
      default: return arg;
    }
  }

  SqlParser& p_;
  const std::vector<Token*>& tokens_;
  size_t pos_;
  size_t end_;
  bool rewrite_;
  // Parentheses and arguments open a new Reader each time, so the depth is handed on here; without
  // it kDepthLimit could not stop deep nesting.
  int nested_ = 0;
  bool failed_ = false;
  std::vector<Rewrite> rewrites_;
};

// The source tokens of first..last: what translators inserted, blanks and
// comments left out, removed tokens kept. False past kTokenLimit.
bool SourceTokens(Token* first, Token* last, std::vector<Token*>& out) {
  out.reserve(16);  // most values: one allocation
  for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if (!Token::IsBlank(t) && t->type != TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0 &&
        !(t->source == nullptr && t->chr == 0)) {
      // Exactly kTokenLimit tokens are still accepted; the next one gives up, and the caller then
      // treats the expression as unknown.
      if (out.size() == kTokenLimit) return false;
      out.push_back(t);
    }
    if (t == last) return true;
  }
  // The list ran out before `last` was met, so the two tokens do not bound a range in this order.
  return false;
}

}  // namespace

// The word tells types of one family apart: BIGINT, SMALLINT and TINYINT have their own digits,
// any other integer word takes INT's 10. MONEY and SMALLMONEY arrive in the EXACT family and must
// be picked out before the DECIMAL rule.
NumberType OfDeclared(const DeclaredType& type) {
  switch (type.family) {
    case DeclaredType::INTEGER:
      if (type.word == "BIGINT") return Bigint();
      if (type.word == "SMALLINT") return Integer(5);
      if (type.word == "TINYINT") return Integer(3);
      return Integer(10);
    case DeclaredType::EXACT:
      if (type.word == "MONEY" || type.word == "SMALLMONEY") return Money(type.precision);
      return Exact(type.precision, type.scale);
    case DeclaredType::FLOAT: return Float();
    default: return {};
  }
}

NumberType TypeOf(SqlParser& p, Token* first, Token* last) {
  if (first == nullptr || last == nullptr) return {};
  std::vector<Token*> tokens;
  if (!SourceTokens(first, last, tokens) || tokens.empty()) return {};
  Reader reader(p, tokens, 0, tokens.size(), false);
  NumberType type;
  return reader.ReadAll(&type) ? type : NumberType();
}

void KeepArithmeticScale(SqlParser& p, Token* first, Token* last) {
  if (first == nullptr || last == nullptr || p.Learning() || !p.IsSource(SQL_SQLSERVER) ||
      !p.IsTarget(SQL_POSTGRESQL))
    return;
  std::vector<Token*> tokens;
  // Fewer than three tokens cannot hold an operator with an operand on both sides.
  if (!SourceTokens(first, last, tokens) || tokens.size() < 3) return;
  Reader reader(p, tokens, 0, tokens.size(), true);
  NumberType type;
  // The text has not been touched up to here, so an expression that is not fully read stays
  // exactly as it was.
  if (!reader.ReadAll(&type)) return;
  // Inner operators first: the one around them takes in what they added.
  for (const Rewrite& r : reader.rewrites()) {
    // Text inserted earlier is taken in on both sides. For a / b / c the first rewrite gives
    // decimal_quotient(a, b, s); the second starts at the same token and must go in front of that
    // call, giving decimal_quotient(decimal_quotient(a, b, s), c, t).
    Token* left = function_args::WithInsertedBefore(tokens[r.left_first]);
    Token* right = WithInsertedAfter(tokens[r.right_last]);
    if (r.kind == Rewrite::MONEY_PRODUCT) {
      p.PrependRaw(left, "ROUND(");
      p.AppendRaw(right, ", 4)");
      // Given its own text again, the operator is known as rewritten when
      // the expression is read a second time.
      Token::ChangeRaw(r.op, "*");
      continue;
    }
    p.PrependRaw(left, "decimal_quotient(");
    // "a / b" becomes "a, b": the blank before the operator goes.
    Token* before = Token::PrevPastBlank(r.op);
    // When the blank is a token of its own, one step further back reaches the operand whose
    // following space has to go.
    if (before != nullptr && !before->blank_after && before->type == TOKEN_CHAR && before->chr == ' ')
      before = Token::PrevPastBlank(before);
    Token::RemoveSpaceAfter(before);
    Token::ChangeRaw(r.op, ",");
    // The scale is the one Combine found: DECIMAL(10, 2) / DECIMAL(5, 1) ends in ", 8)", while
    // DECIMAL(38, 2) / DECIMAL(10, 0), whose scale was cut, ends in ", 6, TRUE)".
    p.AppendRaw(right, ", " + std::to_string(r.scale) + (r.kind == Rewrite::QUOTIENT_ROUNDED ? ", TRUE)" : ")"));
  }
}

}  // namespace number_types
