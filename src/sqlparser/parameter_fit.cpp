// A call of a routine of the script whose argument is of another type than
// its parameter. SQL Server converts the argument to the parameter's type;
// PostgreSQL finds the routine only when its implicit casts reach the
// parameter types (smallint, int, bigint, numeric, real, double precision
// up that chain; varchar to text; date to timestamp to timestamptz), so any
// other pair is written as a conversion that gives SQL Server's value. An
// argument whose type the converter does not know stays as written.
#include <string>
#include <string_view>
#include <vector>

#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using function_args::NextSourceToken;

namespace {

// The types a conversion decision tells apart, as PostgreSQL sees them.
enum class ValueType {
  kUnknown,  // not known: stays as written
  kUntyped,  // a quoted string or NULL, which PostgreSQL fits to any type
  kSmallint,
  kInt,
  kBigint,
  kNumeric,
  kReal,
  kDouble,
  kString,
  kDate,
  kTime,
  kTimestamp,
  kTimestamptz,
  kBoolean,
  // DATETIME and SMALLDATETIME: a timestamp whose text SQL Server writes
  // in its own default style.
  kDatetime,
};

// The place of a number type on PostgreSQL's implicit chain; -1 for others.
int NumberRank(ValueType type) {
  switch (type) {
    case ValueType::kSmallint: return 0;
    case ValueType::kInt: return 1;
    case ValueType::kBigint: return 2;
    case ValueType::kNumeric: return 3;
    case ValueType::kReal: return 4;
    case ValueType::kDouble: return 5;
    default: return -1;
  }
}

bool IsInteger(ValueType type) { return NumberRank(type) >= 0 && NumberRank(type) <= 2; }

// Whether PostgreSQL takes an argument of `from` for a parameter of `to`
// without a cast.
bool ReachesImplicitly(ValueType from, ValueType to) {
  if (from == to || from == ValueType::kUntyped || from == ValueType::kUnknown || to == ValueType::kUnknown)
    return true;
  if (NumberRank(from) >= 0 && NumberRank(to) >= 0) return NumberRank(from) <= NumberRank(to);
  if (from == ValueType::kDate) return to == ValueType::kTimestamp || to == ValueType::kTimestamptz;
  if (from == ValueType::kTimestamp) return to == ValueType::kTimestamptz;
  return false;
}

std::string UpperWord(std::string_view text) {
  std::string word;
  for (char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) break;
    word.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return word;
}

// A parameter's type from its PostgreSQL text ("NUMERIC(5,2)", "TIMESTAMP(3)").
ValueType ParameterType(std::string_view text) {
  const std::string word = UpperWord(text);
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const bool zoned = upper.find("WITH TIME ZONE") != std::string::npos;
  if (word == "SMALLINT" || word == "INT2") return ValueType::kSmallint;
  if (word == "INT" || word == "INTEGER" || word == "INT4") return ValueType::kInt;
  if (word == "BIGINT" || word == "INT8") return ValueType::kBigint;
  if (word == "NUMERIC" || word == "DECIMAL") return ValueType::kNumeric;
  if (word == "REAL" || word == "FLOAT4") return ValueType::kReal;
  if (word == "DOUBLE" || word == "FLOAT8") return ValueType::kDouble;
  if (word == "VARCHAR" || word == "CHAR" || word == "CHARACTER" || word == "TEXT" || word == "BPCHAR")
    return ValueType::kString;
  if (word == "DATE") return ValueType::kDate;
  if (word == "TIME" && !zoned) return ValueType::kTime;
  if (word == "TIMESTAMP") return zoned ? ValueType::kTimestamptz : ValueType::kTimestamp;
  if (word == "TIMESTAMPTZ") return ValueType::kTimestamptz;
  if (word == "BOOLEAN" || word == "BOOL") return ValueType::kBoolean;
  return ValueType::kUnknown;
}

// A variable's or parameter's type from its T-SQL declaration.
ValueType DeclaredValueType(const function_args::DeclaredType& declared) {
  const std::string& w = declared.word;
  if (w == "TINYINT" || w == "SMALLINT") return ValueType::kSmallint;
  if (w == "INT" || w == "INTEGER") return ValueType::kInt;
  if (w == "BIGINT") return ValueType::kBigint;
  if (declared.family == function_args::DeclaredType::EXACT) return ValueType::kNumeric;
  if (w == "REAL") return ValueType::kReal;
  if (w == "FLOAT") return ValueType::kDouble;
  if (declared.family == function_args::DeclaredType::CHARACTER) return ValueType::kString;
  if (w == "DATE") return ValueType::kDate;
  if (w == "DATETIME" || w == "SMALLDATETIME") return ValueType::kDatetime;
  if (w == "DATETIME2") return ValueType::kTimestamp;
  if (w == "DATETIMEOFFSET") return ValueType::kTimestamptz;
  if (w == "TIME") return ValueType::kTime;
  if (w == "BIT") return ValueType::kBoolean;
  return ValueType::kUnknown;
}

// A parameter's type from its text as the output writes it: a domain of
// the script (CREATE TYPE t FROM base) has its base type's.
ValueType ParameterType(const ScriptTypes& types, std::string_view text) {
  std::string_view name = text;
  // A domain named as one of PostgreSQL's types is written in public.
  if (name.size() > 7 && EqualsNoCase(name.data(), "public.", 7)) name.remove_prefix(7);
  if (const ScriptTypes::Alias* alias = types.FindAlias(name))
    return DeclaredValueType(function_args::TypeOfText(alias->base));
  return ParameterType(text);
}

// A number literal's type as PostgreSQL reads it.
ValueType LiteralValueType(std::string_view digits) {
  if (digits.find_first_of(".eE") != std::string_view::npos) return ValueType::kNumeric;
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  if (digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647")) return ValueType::kInt;
  if (digits.size() < 19 || (digits.size() == 19 && digits <= "9223372036854775807")) return ValueType::kBigint;
  return ValueType::kNumeric;
}

// What a script function returns, by its kind.
ValueType FunctionResultType(ScriptTypes::Kind kind) {
  switch (kind) {
    case ScriptTypes::KIND_BIT: return ValueType::kBoolean;
    case ScriptTypes::KIND_STRING: return ValueType::kString;
    case ScriptTypes::KIND_INTEGER: return ValueType::kInt;
    case ScriptTypes::KIND_BIGINT: return ValueType::kBigint;
    case ScriptTypes::KIND_EXACT:
    case ScriptTypes::KIND_MONEY: return ValueType::kNumeric;
    case ScriptTypes::KIND_FLOAT: return ValueType::kDouble;
    default: return ValueType::kUnknown;
  }
}

// The current-time functions, by their T-SQL name, and the type of what
// they become: GETDATE() is NOW(), a timestamptz.
ValueType CurrentTimeType(const Token* name) {
  for (const char* zoned : {"GETDATE", "CURRENT_TIMESTAMP", "SYSDATETIMEOFFSET"})
    if (Token::IsWord(name, zoned)) return ValueType::kTimestamptz;
  for (const char* local : {"GETUTCDATE", "SYSDATETIME", "SYSUTCDATETIME"})
    if (Token::IsWord(name, local)) return ValueType::kTimestamp;
  return ValueType::kUnknown;
}

bool IsWritten(const Token* t) { return !t->IsRemoved() && !Token::IsBlank(t) && t->type != TOKEN_COMMENT; }

// The tokens of first..last the output writes, blanks and comments aside.
std::vector<Token*> LiveTokens(Token* first, Token* last) {
  std::vector<Token*> live;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (IsWritten(t)) live.push_back(t);
    if (t == last) break;
  }
  return live;
}

// Whether live[from..] is "(" ... ")" with the ")" closing the "(".
bool IsWholeArgumentList(const std::vector<Token*>& live, size_t from) {
  if (from >= live.size() || !Token::IsChar(live[from], '(')) return false;
  int depth = 0;
  for (size_t i = from; i < live.size(); ++i) {
    if (Token::IsChar(live[i], '(')) ++depth;
    else if (Token::IsChar(live[i], ')') && --depth == 0) return i + 1 == live.size();
  }
  return false;
}

// The argument's type: a variable or parameter, a literal, a current-time
// function, a call of a script function. A token a translator inserted
// means the argument was rewritten already: its type is not read again.
ValueType ArgumentType(SqlParser& p, Token* first, Token* last) {
  std::vector<Token*> live = LiveTokens(first, last);
  if (live.empty()) return ValueType::kUnknown;
  for (const Token* t : live)
    if ((t->flags & TOKEN_INSERTED) != 0) return ValueType::kUnknown;
  Token* head = live.front();
  if (live.size() == 2 && (Token::IsChar(head, '-') || Token::IsChar(head, '+')) && Token::IsNumber(live[1]))
    return LiteralValueType(std::string_view(live[1]->source, live[1]->source_len));
  if (live.size() == 1) {
    if (head->type == TOKEN_STRING || Token::IsWord(head, "NULL")) return ValueType::kUntyped;
    if (head->source == nullptr || head->source_len == 0) return ValueType::kUnknown;
    std::string_view text(head->source, head->source_len);
    if (Token::IsNumber(head)) {
      if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
      return LiteralValueType(text);
    }
    if (text[0] == '@') return DeclaredValueType(function_args::TypeAfterDeclaration(p.FindVariableOrParameter(head)));
    // CURRENT_TIMESTAMP, or a call whose parentheses its translation dropped.
    return CurrentTimeType(head);
  }
  if (head->type != TOKEN_FUNCTION || !IsWholeArgumentList(live, 1)) return ValueType::kUnknown;
  if (live.size() == 3) {
    ValueType now = CurrentTimeType(head);
    if (now != ValueType::kUnknown) return now;
  }
  if (head->source == nullptr) return ValueType::kUnknown;
  return FunctionResultType(p.script_types().FunctionKind(std::string_view(head->source, head->source_len)));
}

// The type name a cast to a parameter of `type` writes.
std::string CastName(ValueType type, const std::string& parameter_text) {
  switch (type) {
    case ValueType::kSmallint: return "SMALLINT";
    case ValueType::kInt: return "INT";
    case ValueType::kBigint: return "BIGINT";
    // The parameter's precision and scale round the value as SQL Server does.
    case ValueType::kNumeric: return parameter_text;
    case ValueType::kReal: return "REAL";
    case ValueType::kDouble: return "DOUBLE PRECISION";
    case ValueType::kString: return "VARCHAR";
    case ValueType::kDate: return "DATE";
    case ValueType::kTime: return "TIME";
    case ValueType::kTimestamp: return "TIMESTAMP";
    case ValueType::kTimestamptz: return "TIMESTAMPTZ";
    default: return "";
  }
}

// The texts written before and after an argument; both empty when it stays.
struct ArgumentFit {
  std::string before;
  std::string after;
  bool empty() const { return before.empty(); }
};

ArgumentFit FitOf(ValueType from, ValueType to, const std::string& parameter_text) {
  const bool datetime_text = from == ValueType::kDatetime;
  if (datetime_text) from = ValueType::kTimestamp;
  if (ReachesImplicitly(from, to)) return {};
  const std::string name = CastName(to, parameter_text);
  const ArgumentFit cast{"CAST(", " AS " + name + ")"};
  if (IsInteger(to)) {
    // SQL Server truncates a fraction where PostgreSQL's cast rounds.
    if (from == ValueType::kNumeric || from == ValueType::kReal || from == ValueType::kDouble)
      return {"CAST(TRUNC(", ") AS " + name + ")"};
    if (IsInteger(from) || from == ValueType::kString) return cast;
    // A BIT is 0 or 1; PostgreSQL casts a boolean to int only.
    if (from == ValueType::kBoolean)
      return to == ValueType::kInt ? cast : ArgumentFit{"CAST(CAST(", " AS INT) AS " + name + ")"};
    return {};
  }
  switch (to) {
    case ValueType::kNumeric:
    case ValueType::kReal:
    case ValueType::kDouble:
      if (from == ValueType::kBoolean) return {"CAST(CAST(", " AS INT) AS " + name + ")"};
      return NumberRank(from) >= 0 || from == ValueType::kString ? cast : ArgumentFit{};
    case ValueType::kString:
      // SQL Server's default style, day and hour padded with a blank.
      if (datetime_text) return {"REPLACE(TO_CHAR(", ", 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')"};
      // A BIT's text is 1 or 0.
      if (from == ValueType::kBoolean) return {"CAST(CAST(", " AS INT) AS VARCHAR)"};
      // A float's and a DATETIME2's digits can differ from SQL Server's text.
      return NumberRank(from) >= 0 || from == ValueType::kDate || from == ValueType::kTimestamp ? cast : ArgumentFit{};
    case ValueType::kDate:
    case ValueType::kTime:
      return from == ValueType::kTimestamp || from == ValueType::kTimestamptz || from == ValueType::kString
                 ? cast
                 : ArgumentFit{};
    case ValueType::kTimestamp:
    case ValueType::kTimestamptz:
      return from == ValueType::kTimestamptz || from == ValueType::kString ? cast : ArgumentFit{};
    case ValueType::kBoolean:
      // Any number but 0 is a BIT's 1.
      return IsInteger(from) || from == ValueType::kNumeric ? ArgumentFit{"(", " <> 0)"} : ArgumentFit{};
    default: return {};
  }
}

// One argument of a call, at the call's own depth: the first and last of its
// tokens the output writes (null for an empty one), and the "," after it
// (null for the last).
struct ArgumentSpan {
  Token* first = nullptr;
  Token* last = nullptr;
  Token* comma = nullptr;
};

// The arguments of the call from `open` to `close`. A translator's inserted
// text is not the source's and has no separator of its own; the source's
// parentheses count where a translation removed or replaced them (IIF's "("
// goes, its "," become THEN and ELSE).
std::vector<ArgumentSpan> ArgumentSpans(Token* open, Token* close) {
  std::vector<ArgumentSpan> arguments(1);
  int depth = 0;
  for (Token* t = open->next; t != nullptr && t != close; t = t->next) {
    const bool source = (t->flags & TOKEN_INSERTED) == 0 && !Token::IsBlank(t) && t->type != TOKEN_COMMENT;
    if (source && Token::IsChar(t, '(')) ++depth;
    else if (source && Token::IsChar(t, ')')) --depth;
    else if (source && depth == 0 && Token::IsChar(t, ',') && IsWritten(t)) {
      arguments.back().comma = t;
      arguments.emplace_back();
      continue;
    }
    if (!IsWritten(t)) continue;
    if (arguments.back().first == nullptr) arguments.back().first = t;
    arguments.back().last = t;
  }
  return arguments;
}

// The source's ")" that closes the source's "(" `open`, whatever the
// translation removed or inserted between them.
Token* SourceClose(Token* open) {
  int depth = 0;
  for (Token* t = open; t != nullptr; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) != 0 || Token::IsBlank(t) || t->type == TOKEN_COMMENT) continue;
    if (Token::IsChar(t, '(')) ++depth;
    else if (Token::IsChar(t, ')') && --depth == 0) return t;
  }
  return nullptr;
}

// An argument whose T-SQL value is JSON text that JSON_MODIFY puts in as
// JSON: a JSON_MODIFY call, or a sub-query that ends in FOR JSON. Here
// both are text (WITHOUT_ARRAY_WRAPPER's string_agg) or json.
bool IsJsonText(const ArgumentSpan& a) {
  if (a.first == nullptr) return false;
  if (a.first->type == TOKEN_FUNCTION && Token::IsWord(a.first, "JSON_MODIFY")) {
    Token* open = NextSourceToken(a.first);
    return Token::IsChar(open, '(') && SourceClose(open) == a.last;
  }
  if (!Token::IsChar(a.first, '(') || SourceClose(a.first) != a.last || !Token::IsWord(NextSourceToken(a.first), "SELECT"))
    return false;
  int depth = 0;
  for (Token* t = NextSourceToken(a.first); t != nullptr && t != a.last; t = NextSourceToken(t)) {
    if (Token::IsChar(t, '(')) ++depth;
    else if (Token::IsChar(t, ')')) --depth;
    else if (depth == 0 && Token::IsWord(t, "FOR") && Token::IsWord(NextSourceToken(t), "JSON")) return true;
  }
  return false;
}

}  // namespace

std::string SqlParser::FitArgument(Token* first, Token* last, const std::string& parameter_type) {
  if (first == nullptr || last == nullptr) return "";
  ArgumentFit fit =
      FitOf(ArgumentType(*this, first, last), ParameterType(script_types_, parameter_type), parameter_type);
  if (fit.empty()) return "";
  return fit.before + sqltext::OutputRange(first, last) + fit.after;
}

bool SqlParser::IsBitParameter(const std::string& parameter_type) const {
  return ParameterType(script_types_, parameter_type) == ValueType::kBoolean;
}

void SqlParser::FitCallArguments(Token* name, Token* open, Token* close) {
  if (name == nullptr || name->source == nullptr || open == nullptr || close == nullptr ||
      !Token::IsChar(close, ')') || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL))
    return;
  const std::vector<ArgumentSpan> arguments = ArgumentSpans(open, close);
  // A table variable of a table type gives its rows as the array a
  // table-valued parameter takes, as it does to a procedure.
  if (!routine_.table_variable_types.empty())
    for (const ArgumentSpan& a : arguments)
      if (a.first != nullptr && a.first == a.last) PassTableVariableRows(a.first);
  const ScriptTypes::FunctionParameters* parameters =
      script_types_.FindFunctionParameters(std::string_view(name->source, name->source_len));
  if (parameters == nullptr) return;
  for (size_t index = 0; index < arguments.size() && index < parameters->size(); ++index) {
    Token* first = arguments[index].first;
    Token* last = arguments[index].last;
    if (first == nullptr) continue;
    const std::string& type = (*parameters)[index].type;
    // A CASE or an IIF given to a BIT parameter: (value) <> 0.
    const ValueType to = ParameterType(script_types_, type);
    const bool bit_case = first != last && to == ValueType::kBoolean && ConvertNumberToBit(first, last, nullptr);
    ArgumentFit f = bit_case ? ArgumentFit{} : FitOf(ArgumentType(*this, first, last), to, type);
    if (!f.empty()) {
      // Wrapped, not replaced: later edits of the argument's tokens still show.
      PrependRaw(first, f.before);
      AppendRaw(last, f.after);
    }
  }
}

void SqlParser::JsonModifyValueAsJson(Token* name, Token* open, Token* close) {
  if (!Token::IsWord(name, "JSON_MODIFY") || open == nullptr || close == nullptr || !Token::IsChar(close, ')') ||
      !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL))
    return;
  const std::vector<ArgumentSpan> arguments = ArgumentSpans(open, close);
  if (arguments.size() != 3 || !IsJsonText(arguments[2])) return;
  PrependRaw(arguments[2].first, "CAST(");
  AppendRaw(arguments[2].last, " AS json)");
}

// PostgreSQL takes no DEFAULT for an argument, and leaves out only the last
// ones by position: after a DEFAULT the values go by name, and the parameter
// left out takes its default, as T-SQL's would. Runs after the fitting, so
// that the names go before what it wrote.
void SqlParser::LeaveOutDefaultArguments(Token* name, Token* open, Token* close) {
  if (name == nullptr || name->source == nullptr || open == nullptr || close == nullptr ||
      !Token::IsChar(close, ')') || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL))
    return;
  std::vector<ArgumentSpan> arguments = ArgumentSpans(open, close);
  auto is_default = [](const ArgumentSpan& a) {
    return a.first != nullptr && a.first == a.last && Token::IsWord(a.first, "DEFAULT");
  };
  // The DEFAULTs after the last value are left out: PostgreSQL takes the
  // defaults of the last parameters.
  size_t values = arguments.size();
  while (values > 0 && is_default(arguments[values - 1])) --values;
  if (values < arguments.size()) {
    Token* from = values > 0 ? arguments[values - 1].comma : open->next;
    for (Token* t = from; t != nullptr && t != close; t = t->next) t->flags |= TOKEN_REMOVED;
    arguments.resize(values);
  }
  size_t first_default = 0;
  while (first_default < arguments.size() && !is_default(arguments[first_default])) ++first_default;
  if (first_default == arguments.size() || learning_) return;
  const std::string_view function(name->source, name->source_len);
  const ScriptTypes::FunctionParameters* parameters = script_types_.FindFunctionParameters(function);
  // Each value after the DEFAULT needs its parameter's name.
  bool named = parameters != nullptr && arguments.size() <= parameters->size();
  for (size_t i = first_default; named && i < arguments.size(); ++i)
    named = !(*parameters)[i].name.empty();
  if (!named) {
    WarnEntry(arguments[first_default].first,
              "DEFAULT argument of " + std::string(function) +
                  "() kept as written: PostgreSQL has no DEFAULT argument, and the script does not give the "
                  "function's parameters");
    return;
  }
  for (size_t i = first_default; i < arguments.size(); ++i) {
    const ArgumentSpan& argument = arguments[i];
    if (argument.first == nullptr) continue;
    if (is_default(argument)) {
      // With the "," after it and the blanks up to the next value: a value
      // follows.
      Token* next = arguments[i + 1].first;
      if (next == nullptr) continue;
      for (Token* t = argument.first; t != nullptr && t != next && t != close; t = t->next)
        if (t->type != TOKEN_COMMENT) t->flags |= TOKEN_REMOVED;
      continue;
    }
    PrependRaw(argument.first, (*parameters)[i].name + " => ");
  }
}
