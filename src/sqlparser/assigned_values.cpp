// A value assigned to a variable, a parameter or a function's result takes
// the target's type in T-SQL: a number is cut toward zero for an integer and
// rounded to a DECIMAL's scale, a string cut to the declared length, a time
// rounded to SMALLDATETIME's minute or DATETIME's 1/300 second, a GUID
// written as SQL Server writes it. PostgreSQL rounds the number for an
// integer, stops a variable's too long string with "value too long", and
// keeps a parameter's or a function result's value whole: it applies no
// length, precision or scale of theirs.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/string_fit.h"
#include "sqlparser/functions/value_text.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using function_args::DeclaredType;

namespace {

// The tokens of first..last as read from the text: the translators'
// insertions, blanks and comments left out, removed tokens kept.
std::vector<Token*> AssignedSourceTokens(Token* first, Token* last) {
  std::vector<Token*> out;
  out.reserve(16);  // most values: one allocation
  int steps = 0;
  // A single space not yet a token counts as the token it stands for.
  for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if (++steps > 512) return {};  // a long value is not looked into
    if (!Token::IsBlank(t) && t->type != TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0 &&
        (t->source != nullptr || t->chr != 0))
      out.push_back(t);
    if (t == last) break;
    if ((steps += t->blank_after) > 512) return {};
  }
  return out;
}

bool IsSourceCharOf(const Token* t, char c) {
  return t != nullptr && (t->source != nullptr ? t->source_len == 1 && t->source[0] == c : t->chr == c);
}

// The THEN and ELSE values of the CASE at `i`, as index ranges of `t`, and
// in `next` the index after its END; false when no END comes before `to`.
bool CaseValues(const std::vector<Token*>& t, size_t i, size_t to, std::vector<std::pair<size_t, size_t>>* values,
                size_t* next) {
  int depth = 0;     // parentheses
  int cases = 0;     // CASE nested in this one
  size_t value = 0;  // start of the THEN or ELSE value being read
  for (size_t k = i + 1; k < to; ++k) {
    const Token* w = t[k];
    if (IsSourceCharOf(w, '(')) ++depth;
    else if (IsSourceCharOf(w, ')')) --depth;
    if (depth != 0) continue;
    if (Token::IsWord(w, "CASE")) {
      ++cases;
    } else if (Token::IsWord(w, "END") && cases > 0) {
      --cases;
    } else if (cases == 0 && (Token::IsWord(w, "WHEN") || Token::IsWord(w, "ELSE") || Token::IsWord(w, "END") ||
                              Token::IsWord(w, "THEN"))) {
      if (value != 0) values->emplace_back(value, k);
      value = Token::IsWord(w, "THEN") || Token::IsWord(w, "ELSE") ? k + 1 : 0;
      if (Token::IsWord(w, "END")) {
        *next = k + 1;
        return true;
      }
    }
  }
  return false;
}

// The arguments of the call whose "(" is at `open` and ")" at `close`, as
// index ranges of `t`.
std::vector<std::pair<size_t, size_t>> CallArguments(const std::vector<Token*>& t, size_t open, size_t close) {
  std::vector<std::pair<size_t, size_t>> out;
  int depth = 0;
  size_t start = open + 1;
  for (size_t k = open + 1; k < close; ++k) {
    if (IsSourceCharOf(t[k], '(')) ++depth;
    else if (IsSourceCharOf(t[k], ')')) --depth;
    else if (depth == 0 && IsSourceCharOf(t[k], ',')) {
      out.emplace_back(start, k);
      start = k + 1;
    }
  }
  if (start < close) out.emplace_back(start, close);
  return out;
}

// The index of the ")" that closes the "(" at `open`; -1 when none.
int ClosingParenthesis(const std::vector<Token*>& tokens, size_t open) {
  int depth = 0;
  for (size_t i = open; i < tokens.size(); ++i) {
    if (IsSourceCharOf(tokens[i], '(')) ++depth;
    else if (IsSourceCharOf(tokens[i], ')') && --depth == 0) return static_cast<int>(i);
  }
  return -1;
}

// The built-in functions and @@ values that give an integer.
bool IsIntegerCall(const Token* name) {
  // A number, a string or a mark is none of the words; none is longer than 15.
  if (name == nullptr || name->source == nullptr || name->source_len == 0 || name->source_len > 15) return false;
  const char c = name->source[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@')) return false;
  return function_args::IsAnyWord(
      name, {"LEN", "DATALENGTH", "CHARINDEX", "PATINDEX", "COUNT", "COUNT_BIG", "DATEDIFF", "DATEDIFF_BIG",
             "DATEPART", "YEAR", "MONTH", "DAY", "ASCII", "UNICODE", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE",
             "ERROR_NUMBER", "ERROR_LINE", "ERROR_SEVERITY", "ERROR_STATE", "OBJECT_ID", "DB_ID", "CHECKSUM",
             "BINARY_CHECKSUM", "@@ROWCOUNT", "@@ERROR", "@@FETCH_STATUS", "@@TRANCOUNT", "@@NESTLEVEL", "@@SPID",
             "@@DATEFIRST", "@@IDENTITY", "SCOPE_IDENTITY", "IDENT_CURRENT", "ISDATE", "ISNUMERIC", "INT",
             "INTEGER", "SMALLINT", "TINYINT", "BIGINT"});
}

// What an assigned value is known to be, from its source text.
enum class ValueKind { kNull, kInteger, kFraction, kText, kUnknown };

ValueKind FromNumberKind(number_kinds::NumberKind k) {
  if (number_kinds::IsInteger(k)) return ValueKind::kInteger;
  if (number_kinds::IsFraction(k)) return ValueKind::kFraction;
  return ValueKind::kUnknown;
}

// Two operands of arithmetic or branches of a choice: text and unknown win,
// then a fraction; NULL takes the other's kind.
ValueKind Combine(ValueKind a, ValueKind b) {
  if (a == ValueKind::kNull) return b;
  if (b == ValueKind::kNull) return a;
  if (a == ValueKind::kUnknown || b == ValueKind::kUnknown) return ValueKind::kUnknown;
  if (a == ValueKind::kText || b == ValueKind::kText) return ValueKind::kText;
  if (a == ValueKind::kFraction || b == ValueKind::kFraction) return ValueKind::kFraction;
  return ValueKind::kInteger;
}

class ValueReader {
 public:
  ValueReader(SqlParser& p, std::vector<Token*> tokens) : p_(p), t_(std::move(tokens)) {}

  ValueKind All() { return t_.empty() ? ValueKind::kUnknown : Range(0, t_.size()); }

 private:
  // The kind of t_[from, to): operands joined by operators at its own level.
  ValueKind Range(size_t from, size_t to) {
    if (from >= to) return ValueKind::kUnknown;
    ValueKind kind = ValueKind::kNull;
    bool bitwise = false;
    size_t i = from;
    for (;;) {
      while (i < to && (IsSourceCharOf(t_[i], '-') || IsSourceCharOf(t_[i], '+') || IsSourceCharOf(t_[i], '~'))) ++i;
      if (i >= to) return ValueKind::kUnknown;
      size_t next = i + 1;
      ValueKind operand = Operand(i, to, &next);
      if (next > to) return ValueKind::kUnknown;
      kind = Combine(kind, operand);
      i = next;
      if (i >= to) break;
      const Token* op = t_[i];
      if (IsSourceCharOf(op, '&') || IsSourceCharOf(op, '|') || IsSourceCharOf(op, '^')) bitwise = true;
      else if (!IsSourceCharOf(op, '+') && !IsSourceCharOf(op, '-') && !IsSourceCharOf(op, '*') &&
               !IsSourceCharOf(op, '/') && !IsSourceCharOf(op, '%'))
        return ValueKind::kUnknown;
      ++i;
    }
    // Bitwise operators take and give integers.
    if (bitwise && kind != ValueKind::kText) return ValueKind::kInteger;
    return kind;
  }

  // The ")" closing the "(" at `open`, before `to`; `to` when none.
  size_t Close(size_t open, size_t to) {
    int c = ClosingParenthesis(t_, open);
    return c < 0 || static_cast<size_t>(c) >= to ? to : static_cast<size_t>(c);
  }

  std::vector<std::pair<size_t, size_t>> Arguments(size_t open, size_t close) {
    return CallArguments(t_, open, close);
  }

  ValueKind Operand(size_t i, size_t to, size_t* next) {
    Token* t = t_[i];
    *next = i + 1;
    if (t->type == TOKEN_STRING) return ValueKind::kText;
    if (Token::IsWord(t, "NULL")) return ValueKind::kNull;
    if (IsSourceCharOf(t, '(')) {
      size_t close = Close(i, to);
      if (close >= to) return ValueKind::kUnknown;
      *next = close + 1;
      // (SELECT item FROM ...): the one item's kind.
      if (i + 1 < close && Token::IsWord(t_[i + 1], "SELECT")) {
        size_t end = i + 2;
        int depth = 0;
        for (; end < close; ++end) {
          if (IsSourceCharOf(t_[end], '(')) ++depth;
          else if (IsSourceCharOf(t_[end], ')')) --depth;
          else if (depth == 0 && (Token::IsWord(t_[end], "FROM") || IsSourceCharOf(t_[end], ','))) break;
        }
        if (end < close && IsSourceCharOf(t_[end], ',')) return ValueKind::kUnknown;
        return Range(i + 2, end);
      }
      return Range(i + 1, close);
    }
    if (Token::IsWord(t, "CASE")) return Case(i, to, next);
    if (i + 1 < to && IsSourceCharOf(t_[i + 1], '(') && t->type != TOKEN_STRING) {
      size_t close = Close(i + 1, to);
      if (close >= to) return ValueKind::kUnknown;
      *next = close + 1;
      // OVER (...) after the call.
      if (*next + 1 < to && Token::IsWord(t_[*next], "OVER") && IsSourceCharOf(t_[*next + 1], '('))
        *next = Close(*next + 1, to) + 1;
      if (*next > to) return ValueKind::kUnknown;
      return Call(t, Arguments(i + 1, close));
    }
    if (IsIntegerCall(t)) return ValueKind::kInteger;
    // A binary literal 0x.. and a sequence's NEXT VALUE FOR s become integers.
    if (t->type == TOKEN_WORD && t->source != nullptr && t->source_len > 2 && t->source[0] == '0' &&
        (t->source[1] == 'x' || t->source[1] == 'X'))
      return ValueKind::kInteger;
    if (Token::IsWord(t, "NEXT") && i + 3 < to && Token::IsWord(t_[i + 1], "VALUE") && Token::IsWord(t_[i + 2], "FOR")) {
      *next = i + 4;
      return ValueKind::kInteger;
    }
    if (t->source != nullptr && t->source_len > 1 && t->source[0] == '@' && t->source[1] != '@') {
      DeclaredType type = function_args::TypeAfterDeclaration(p_.FindVariableOrParameter(t));
      if (type.family == DeclaredType::CHARACTER) return ValueKind::kText;
      if (type.family == DeclaredType::INTEGER) return ValueKind::kInteger;
      if (type.family == DeclaredType::EXACT || type.family == DeclaredType::FLOAT) return ValueKind::kFraction;
      return ValueKind::kUnknown;
    }
    return FromNumberKind(number_kinds::KindOf(p_, function_args::Argument{t, t}));
  }

  ValueKind Call(const Token* name, const std::vector<std::pair<size_t, size_t>>& args) {
    if (IsIntegerCall(name)) return ValueKind::kInteger;
    if (args.empty()) return ValueKind::kUnknown;
    if (function_args::IsAnyWord(name, {"SUM", "MIN", "MAX", "AVG", "ABS"}) && args.size() == 1) {
      size_t from = args[0].first;
      if (from < args[0].second && (Token::IsWord(t_[from], "DISTINCT") || Token::IsWord(t_[from], "ALL"))) ++from;
      return Range(from, args[0].second);
    }
    // ISNULL gives its first argument's type.
    if (function_args::IsAnyWord(name, {"ISNULL"}) && args.size() == 2) {
      ValueKind kind = Range(args[0].first, args[0].second);
      return kind == ValueKind::kNull ? Range(args[1].first, args[1].second) : kind;
    }
    if (function_args::IsAnyWord(name, {"COALESCE"})) {
      ValueKind kind = ValueKind::kNull;
      for (const auto& a : args) kind = Combine(kind, Range(a.first, a.second));
      return kind;
    }
    if (function_args::IsAnyWord(name, {"NULLIF"})) return Range(args[0].first, args[0].second);
    // CAST(x AS type), CONVERT(type, x): the type's kind.
    const Token* type = nullptr;
    if (function_args::IsAnyWord(name, {"CONVERT", "TRY_CONVERT"})) {
      type = t_[args[0].first];
    } else if (function_args::IsAnyWord(name, {"CAST", "TRY_CAST"}) && args.size() == 1) {
      int depth = 0;
      for (size_t k = args[0].first; k < args[0].second; ++k) {
        if (IsSourceCharOf(t_[k], '(')) ++depth;
        else if (IsSourceCharOf(t_[k], ')')) --depth;
        else if (depth == 0 && Token::IsWord(t_[k], "AS") && k + 1 < args[0].second) type = t_[k + 1];
      }
    }
    if (type == nullptr && name->source != nullptr) {
      // A scalar function of the script.
      switch (p_.script_types().FunctionKind(std::string_view(name->source, name->source_len))) {
        case ScriptTypes::KIND_BIT:
        case ScriptTypes::KIND_INTEGER:
        case ScriptTypes::KIND_BIGINT: return ValueKind::kInteger;
        case ScriptTypes::KIND_EXACT:
        case ScriptTypes::KIND_MONEY:
        case ScriptTypes::KIND_FLOAT: return ValueKind::kFraction;
        case ScriptTypes::KIND_STRING: return ValueKind::kText;
        default: return ValueKind::kUnknown;
      }
    }
    if (type == nullptr || type->source == nullptr) return ValueKind::kUnknown;
    std::string_view word(type->source, type->source_len);
    ValueKind kind = FromNumberKind(number_kinds::KindOfType(word));
    if (kind == ValueKind::kUnknown && function_args::IsAnyWord(type, {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR"}))
      kind = ValueKind::kText;
    return kind;
  }

  // CASE ... END: the kinds of its THEN and ELSE values together.
  ValueKind Case(size_t i, size_t to, size_t* next) {
    std::vector<std::pair<size_t, size_t>> values;
    if (!CaseValues(t_, i, to, &values, next)) return ValueKind::kUnknown;
    ValueKind kind = ValueKind::kNull;
    for (const auto& v : values) kind = Combine(kind, Range(v.first, v.second));
    return kind;
  }

  SqlParser& p_;
  std::vector<Token*> t_;
};

// The most characters a string value can hold, from what the text says of
// each part joined by "+": a literal, NULL, a variable or parameter of a
// sized text type, CAST or CONVERT to a sized text, CHAR, LEFT, SUBSTRING,
// SPACE, REPLICATE, STUFF, the trimming and case functions, ISNULL,
// COALESCE and IIF of such parts. -1 when a part is not known.
class LengthReader {
 public:
  LengthReader(SqlParser& p, std::vector<Token*> tokens) : p_(p), t_(std::move(tokens)) {}

  int All() { return t_.empty() ? -1 : Range(0, t_.size()); }

 private:
  int Range(size_t from, size_t to) {
    if (from >= to) return -1;
    int total = 0;
    for (size_t i = from;;) {
      size_t next = i + 1;
      int length = Part(i, to, &next);
      if (length < 0) return -1;
      total += length;
      i = next;
      if (i >= to) break;
      if (!IsSourceCharOf(t_[i], '+') || ++i >= to) return -1;
    }
    return total;
  }

  int Part(size_t i, size_t to, size_t* next) {
    Token* t = t_[i];
    *next = i + 1;
    if (t->type == TOKEN_STRING) return function_args::LiteralLength(t);
    if (Token::IsWord(t, "NULL")) return 0;
    if (t->source != nullptr && t->source_len > 1 && t->source[0] == '@' && t->source[1] != '@') {
      DeclaredType type = function_args::TypeAfterDeclaration(p_.FindVariableOrParameter(t));
      return type.family == DeclaredType::CHARACTER ? type.length : -1;
    }
    if (IsSourceCharOf(t, '(')) {
      int close = ClosingParenthesis(t_, i);
      if (close < 0 || static_cast<size_t>(close) >= to) return -1;
      *next = static_cast<size_t>(close) + 1;
      return Range(i + 1, static_cast<size_t>(close));
    }
    if (Token::IsWord(t, "CASE")) return Case(i, to, next);
    if (i + 1 >= to || !IsSourceCharOf(t_[i + 1], '(')) return -1;
    int c = ClosingParenthesis(t_, i + 1);
    if (c < 0 || static_cast<size_t>(c) >= to) return -1;
    size_t close = static_cast<size_t>(c);
    *next = close + 1;
    std::vector<std::pair<size_t, size_t>> args = CallArguments(t_, i + 1, close);
    if (args.empty()) return -1;
    auto literal = [&](size_t a) {
      return args[a].second == args[a].first + 1 && Token::IsNumber(t_[args[a].first]) ? Token::GetInt(t_[args[a].first])
                                                                                       : -1;
    };
    auto shorter = [](int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); };
    if (function_args::IsAnyWord(t, {"CHAR", "NCHAR"}) && args.size() == 1) return 1;
    // The longest names of days and months: "Wednesday", "September".
    if (function_args::IsAnyWord(t, {"DATENAME"}) && args.size() == 2 &&
        function_args::IsAnyWord(t_[args[0].first], {"WEEKDAY", "DW", "MONTH", "MM", "M"}))
      return 9;
    if (function_args::IsAnyWord(t, {"LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER"}) && args.size() == 1)
      return Range(args[0].first, args[0].second);
    if (function_args::IsAnyWord(t, {"LEFT", "RIGHT"}) && args.size() == 2)
      return shorter(Range(args[0].first, args[0].second), literal(1));
    if (function_args::IsAnyWord(t, {"SUBSTRING"}) && args.size() == 3)
      return shorter(Range(args[0].first, args[0].second), literal(2));
    if (function_args::IsAnyWord(t, {"SPACE"}) && args.size() == 1) return literal(0);
    if (function_args::IsAnyWord(t, {"REPLICATE"}) && args.size() == 2) {
      const int once = Range(args[0].first, args[0].second);
      const int times = literal(1);
      if (once < 0 || times < 0) return -1;
      return static_cast<int>(std::min<long long>(static_cast<long long>(once) * times, 1 << 30));
    }
    // STUFF(s, start, n, r) is at most s and r together.
    if (function_args::IsAnyWord(t, {"STUFF"}) && args.size() == 4) {
      const int s = Range(args[0].first, args[0].second);
      const int r = Range(args[3].first, args[3].second);
      return s < 0 || r < 0 ? -1 : s + r;
    }
    // IIF(condition, a, b): the longer of its values.
    if (function_args::IsAnyWord(t, {"IIF"}) && args.size() == 3) {
      const int a = Range(args[1].first, args[1].second);
      const int b = Range(args[2].first, args[2].second);
      return a < 0 || b < 0 ? -1 : std::max(a, b);
    }
    if (function_args::IsAnyWord(t, {"ISNULL", "COALESCE"})) {
      int longest = 0;
      for (const auto& a : args) {
        int n = Range(a.first, a.second);
        if (n < 0) return -1;
        longest = std::max(longest, n);
      }
      return longest;
    }
    // CAST(x AS type): the type after the last AS of the call's own level;
    // CONVERT(type, x): the first word.
    size_t type_at = 0;
    if (function_args::IsAnyWord(t, {"CONVERT"})) {
      type_at = args[0].first;
    } else if (function_args::IsAnyWord(t, {"CAST"}) && args.size() == 1) {
      int depth = 0;
      for (size_t k = args[0].first; k < args[0].second; ++k) {
        if (IsSourceCharOf(t_[k], '(')) ++depth;
        else if (IsSourceCharOf(t_[k], ')')) --depth;
        else if (depth == 0 && Token::IsWord(t_[k], "AS")) type_at = k + 1;
      }
    }
    if (type_at == 0 || type_at >= close || !function_args::IsAnyWord(t_[type_at], {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR"}))
      return -1;
    if (type_at + 3 < close && IsSourceCharOf(t_[type_at + 1], '(') && IsSourceCharOf(t_[type_at + 3], ')'))
      return Token::IsNumber(t_[type_at + 2]) ? Token::GetInt(t_[type_at + 2]) : -1;
    return 30;  // SQL Server's length of a cast without one
  }

  // CASE ... END: its longest THEN or ELSE value.
  int Case(size_t i, size_t to, size_t* next) {
    std::vector<std::pair<size_t, size_t>> values;
    if (!CaseValues(t_, i, to, &values, next)) return -1;
    int longest = 0;
    for (const auto& v : values) {
      int n = Range(v.first, v.second);
      if (n < 0) return -1;
      longest = std::max(longest, n);
    }
    return longest;
  }

  SqlParser& p_;
  std::vector<Token*> t_;
};

// Where the text of a value starts: what translators put in front of it
// (the target of a compound assignment), without a blank before it.
Token* ValueStart(Token* first) {
  Token* at = function_args::WithInsertedBefore(first);
  while (at != first && Token::IsBlank(at)) at = at->next;
  return at;
}

// `text` to write before the value at `at`, with a blank in front where a
// word stands right before it (RETURN(x)), which would join the two.
std::string Before(const Token* at, std::string_view text) {
  const Token* prev = at->prev;
  const bool joined = prev != nullptr && prev->type == TOKEN_WORD && !prev->blank_after && !Token::IsBlank(prev);
  return joined ? " " + std::string(text) : std::string(text);
}

// The text around a value that gives it T-SQL's `type` where PostgreSQL
// keeps more: a DECIMAL's or MONEY's scale, the digits of DATETIME2's and
// TIME's fraction, SMALLDATETIME's minute (29.998 seconds or less round
// down), DATETIME's 1/300 second, a GUID's form. `checked`: the target is a
// PL/pgSQL variable, which PostgreSQL fits to its declared type itself,
// SMALLDATETIME's TIMESTAMP(0) to the second and DATETIME's TIMESTAMP(3) to
// the millisecond only. Both empty when nothing is needed.
struct Fit {
  std::string before, after;
  bool empty() const { return before.empty(); }
};

Fit FitFor(const DeclaredType& type, bool checked) {
  if (type.word == "SMALLDATETIME") return {"date_trunc('minute', CAST(", " AS TIMESTAMP) + INTERVAL '30.001 second')"};
  // DATETIME holds steps of 1/300 second, TIMESTAMP(3) milliseconds.
  if (type.word == "DATETIME") return {"datetime_round(CAST(", " AS TIMESTAMP))"};
  // PostgreSQL's CHAR(36) keeps the letter case and refuses braces.
  if (type.word == "UNIQUEIDENTIFIER")
    return {std::string(value_text::kGuidFormBefore), std::string(value_text::kGuidFormAfter)};
  if (checked) return {};
  if (type.family == DeclaredType::EXACT && type.precision > 0 && type.scale >= 0)
    return {"CAST(", " AS NUMERIC(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + "))"};
  // PostgreSQL keeps six digits at most.
  if ((type.word == "DATETIME2" || type.word == "TIME") && type.precision >= 0 && type.precision < 6)
    return {"CAST(", std::string(type.word == "TIME" ? " AS TIME(" : " AS TIMESTAMP(") + std::to_string(type.precision) + "))"};
  return {};
}

// Whether two declared types hold the same values.
bool SameFit(const DeclaredType& a, const DeclaredType& b) {
  if (a.family == DeclaredType::EXACT && b.family == DeclaredType::EXACT)
    return a.precision == b.precision && a.scale == b.scale;
  return a.word == b.word && a.precision == b.precision;
}

// The type a value written as one CAST or CONVERT call converts to; null
// for any other value.
const Token* ConvertedType(const std::vector<Token*>& t) {
  if (t.size() < 4 || !function_args::IsAnyWord(t[0], {"CAST", "CONVERT", "TRY_CAST", "TRY_CONVERT"}) ||
      !IsSourceCharOf(t[1], '(') || ClosingParenthesis(t, 1) != static_cast<int>(t.size()) - 1)
    return nullptr;
  if (function_args::IsAnyWord(t[0], {"CONVERT", "TRY_CONVERT"})) return t[2];
  const Token* type = nullptr;
  int depth = 0;
  for (size_t k = 2; k + 1 < t.size(); ++k) {
    if (IsSourceCharOf(t[k], '(')) ++depth;
    else if (IsSourceCharOf(t[k], ')')) --depth;
    else if (depth == 0 && Token::IsWord(t[k], "AS")) type = t[k + 1];
  }
  return type;
}

// A value a DATETIME takes as it is: a number, which T-SQL counts in days
// and the output does not cast to a timestamp, the current-time calls that
// give a DATETIME, and a literal without a second's fraction.
bool IsDatetimeAsItIs(SqlParser& p, const std::vector<Token*>& tokens) {
  if (tokens.size() == 1 && Token::IsWord(tokens[0], "CURRENT_TIMESTAMP")) return true;
  if (tokens.size() == 1 && tokens[0]->type == TOKEN_STRING) return !function_args::HasSecondFraction(tokens[0]);
  if (tokens.size() == 3 && function_args::IsAnyWord(tokens[0], {"GETDATE", "GETUTCDATE"}) &&
      IsSourceCharOf(tokens[1], '(') && IsSourceCharOf(tokens[2], ')'))
    return true;
  const ValueKind kind = ValueReader(p, tokens).All();
  return kind == ValueKind::kInteger || kind == ValueKind::kFraction;
}

// first..last given to a target of `type` gets what FitFor says, unless it
// is NULL, a variable or parameter of the same type (already fitted, on its
// assignment or as the routine starts) or a conversion to that type.
// `compound`: the target's own value is joined in front (SET @p *= @q).
bool FitValue(SqlParser& p, const DeclaredType& type, bool checked, Token* first, Token* last, bool compound) {
  Fit fit = FitFor(type, checked);
  if (fit.empty()) return false;
  if (type.word == "UNIQUEIDENTIFIER" && (compound || value_text::GuidFormInPlace(p, first, last))) return false;
  std::vector<Token*> tokens = AssignedSourceTokens(first, last);
  if (tokens.empty()) return false;
  if (type.word == "DATETIME" && (compound || IsDatetimeAsItIs(p, tokens))) return false;
  if (tokens.size() == 1 && !compound) {
    const Token* t = tokens[0];
    if (Token::IsWord(t, "NULL")) return false;
    if (t->source != nullptr && t->source_len > 1 && t->source[0] == '@' && t->source[1] != '@' &&
        SameFit(function_args::TypeAfterDeclaration(p.FindVariableOrParameter(tokens[0])), type))
      return false;
  }
  if (const Token* converted = ConvertedType(tokens);
      !compound && converted != nullptr && SameFit(function_args::TypeAt(converted), type))
    return false;
  Token* start = ValueStart(first);
  p.PrependRaw(start, Before(start, fit.before));
  p.AppendRaw(WithInsertedAfter(last), fit.after);
  return true;
}

}  // namespace

bool SqlParser::ConvertAssignedValue(Token* declaration, Token* first, Token* last, bool compound) {
  NoteAssignedText(declaration, first, last, compound);  // in Learn too: it decides the result sets
  if (declaration == nullptr || first == nullptr || last == nullptr || Learning() || !IsSource(SQL_SQLSERVER) ||
      !IsTarget(SQL_POSTGRESQL))
    return false;
  DeclaredType type = function_args::TypeAfterDeclaration(declaration);
  if (function_args::CutSeventhDigit(*this, type, first, last)) return true;
  if (type.word == "DATETIMEOFFSET") return function_args::UtcClockAsInstant(*this, first, last);
  if (type.family == DeclaredType::INTEGER) return TruncateAssignedInteger(first, last);
  if (type.family == DeclaredType::CHARACTER) return CutAssignedString(type.length, type.fixed, type.national, first, last, compound);
  // A variable is checked by PostgreSQL, a parameter is not.
  return FitValue(*this, type, FindParameter(declaration) != declaration, first, last, compound);
}

bool SqlParser::CutAssignedString(int length, bool fixed, bool national, Token* first, Token* last, bool compound) {
  if (length <= 0) return false;
  // A value too long to look into stays as it is.
  std::vector<Token*> tokens = AssignedSourceTokens(first, last);
  if (tokens.empty()) return false;
  // A number is converted by its own rules: SQL Server writes "*" where an
  // integer does not fit a CHAR or VARCHAR, and fails elsewhere.
  ValueKind kind = ValueReader(*this, tokens).All();
  if ((kind == ValueKind::kInteger || kind == ValueKind::kFraction) && !compound) {
    const char* name = national ? (fixed ? "nchar" : "nvarchar") : (fixed ? "char" : "varchar");
    return string_fit::FitNumber(*this, first, last, name, length,
                                 kind == ValueKind::kInteger ? string_fit::NumberGuess::kInteger
                                                             : string_fit::NumberGuess::kFraction);
  }
  if (kind == ValueKind::kInteger || kind == ValueKind::kFraction || kind == ValueKind::kNull) return false;
  // A parameter holds no more than its length: the routine cuts it as it
  // starts (FitParametersOnEntry).
  if (!compound) {
    int longest = LengthReader(*this, std::move(tokens)).All();
    if (longest >= 0 && longest <= length) return false;
  }
  Token* start = ValueStart(first);
  PrependRaw(start, Before(start, "CAST("));
  AppendRaw(WithInsertedAfter(last), std::string(" AS ") + (fixed ? "CHAR(" : "VARCHAR(") + std::to_string(length) + "))");
  return true;
}

bool SqlParser::FitReturnedValue(Token* first, Token* last) {
  if (frame_.returns_type == nullptr || first == nullptr || last == nullptr || Learning() ||
      !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL))
    return false;
  DeclaredType type = function_args::TypeAt(frame_.returns_type);
  if (type.word == "DATETIMEOFFSET") return function_args::UtcClockAsInstant(*this, first, last);
  if (type.family == DeclaredType::CHARACTER) return CutAssignedString(type.length, type.fixed, type.national, first, last, false);
  return FitValue(*this, type, false, first, last, false);
}

void SqlParser::FitParametersOnEntry() {
  Token* begin = routine_.body_begin_out;
  if (begin == nullptr || Learning() || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL) ||
      (routine_.object_type != ROUTINE_PROCEDURE && routine_.object_type != ROUTINE_FUNCTION))
    return;
  Token* first = routine_.first_statement;
  const std::string indent =
      first != nullptr && sqlstatement::FirstOnLine(first) ? sqlstatement::IndentOfLine(first) : "  ";
  std::string text;
  for (TokenRef* r = routine_.parameters.head; r != nullptr; r = r->next) {
    Token* parameter = r->token;
    if (parameter == nullptr || parameter == SCOPE_MARKER) continue;
    DeclaredType type = function_args::TypeAfterDeclaration(parameter);
    Fit fit;
    if (type.family == DeclaredType::CHARACTER && type.length > 0 && type.word != "SYSNAME")
      fit = {"CAST(", std::string(type.fixed ? " AS CHAR(" : " AS VARCHAR(") + std::to_string(type.length) + "))"};
    else
      fit = FitFor(type, false);
    if (fit.empty()) continue;
    const std::string name = OutputText(parameter);
    text.append("\r\n").append(indent).append(name).append(" := ").append(fit.before).append(name).append(fit.after).append(";");
  }
  if (!text.empty()) InsertRawAfter(begin, text);
}

bool SqlParser::TruncateAssignedInteger(Token* first, Token* last, bool fractions_only) {
  if (first == nullptr || last == nullptr || Learning() || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL))
    return false;
  // A column's DEFAULT stays as it is.
  if (first == last && Token::IsWord(first, "DEFAULT")) return false;
  // A BIT is 0 or 1 there.
  if (first == last && IsBitOperand(first)) {
    CastBitToInteger(first, last);
    return true;
  }
  // A value too long to look into stays as it is.
  std::vector<Token*> tokens = AssignedSourceTokens(first, last);
  if (tokens.empty()) return false;
  ValueKind kind = ValueReader(*this, std::move(tokens)).All();
  if (kind == ValueKind::kInteger || kind == ValueKind::kText || kind == ValueKind::kNull) return false;
  if (fractions_only && kind != ValueKind::kFraction) return false;
  return number_kinds::TruncateToInteger(*this, first, last, nullptr);
}
