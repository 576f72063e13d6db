// Built-in function calls: a name followed by "(" is looked up among the
// built-in names and handed to its handler; any other call passes through
// with its arguments translated.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/postgres_functions.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/support_functions.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

constexpr size_t kLongestName = 24;

// One row of builtin_functions.def: its handler, or the handler and the
// constant it is given; `handler_name` names the handler in the log.
struct BuiltinFunction {
  std::string_view name;
  const char* handler_name;
  SqlParser::FunctionHandler handler = nullptr;
  SqlParser::FunctionHandlerWith handler_with = nullptr;
  std::string_view constant = {};
};

constexpr BuiltinFunction kBuiltinFunctions[] = {
#define BUILTIN_FUNCTION(text, handler) {text, #handler, &SqlParser::ParseFunction##handler},
#define BUILTIN_ALSO BUILTIN_FUNCTION
#define BUILTIN_WITH(text, handler, constant) {text, #handler, nullptr, &SqlParser::ParseFunction##handler, constant},
#define BUILTIN_WITH_HANDLER(handler)
#include "sqlparser/functions/builtin_functions.def"
#undef BUILTIN_WITH_HANDLER
#undef BUILTIN_WITH
#undef BUILTIN_ALSO
#undef BUILTIN_FUNCTION
};

constexpr size_t kBuiltinCount = std::size(kBuiltinFunctions);

// The entries by first letter and length, each bucket in table order.
struct BuiltinIndex {
  static constexpr size_t kBuckets = 26 * (kLongestName + 1);
  uint16_t start[kBuckets + 1] = {};
  uint16_t order[kBuiltinCount] = {};
  static constexpr size_t Bucket(char first, size_t len) {
    return static_cast<size_t>(first - 'A') * (kLongestName + 1) + len;
  }
};

constexpr BuiltinIndex kBuiltinIndex = [] {
  BuiltinIndex index;
  uint16_t counts[BuiltinIndex::kBuckets] = {};
  for (const BuiltinFunction& f : kBuiltinFunctions) ++counts[BuiltinIndex::Bucket(f.name[0], f.name.size())];
  for (size_t b = 0; b < BuiltinIndex::kBuckets; ++b) index.start[b + 1] = static_cast<uint16_t>(index.start[b] + counts[b]);
  uint16_t fill[BuiltinIndex::kBuckets] = {};
  for (size_t i = 0; i < kBuiltinCount; ++i) {
    size_t b = BuiltinIndex::Bucket(kBuiltinFunctions[i].name[0], kBuiltinFunctions[i].name.size());
    index.order[index.start[b] + fill[b]++] = static_cast<uint16_t>(i);
  }
  return index;
}();

// Every name is upper case, begins with a letter and fits kLongestName.
constexpr bool BuiltinNamesFit() {
  for (const BuiltinFunction& f : kBuiltinFunctions) {
    if (f.name.empty() || f.name.size() > kLongestName || f.name[0] < 'A' || f.name[0] > 'Z') return false;
    for (char c : f.name)
      if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}
static_assert(BuiltinNamesFit());

// The row of a built-in name as written (not its replacement text), or
// null; the first entry of a name counts. Quoted and qualified names never
// match.
const BuiltinFunction* FindBuiltin(const Token* name) {
  if (name->source == nullptr || name->source_len == 0 || name->source_len > kLongestName) return nullptr;
  char upper[kLongestName];
  for (uint32_t i = 0; i < name->source_len; ++i) {
    char c = name->source[i];
    upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  if (upper[0] < 'A' || upper[0] > 'Z') return nullptr;
  const size_t bucket = BuiltinIndex::Bucket(upper[0], name->source_len);
  for (uint16_t k = kBuiltinIndex.start[bucket]; k < kBuiltinIndex.start[bucket + 1]; ++k) {
    const BuiltinFunction& f = kBuiltinFunctions[kBuiltinIndex.order[k]];
    if (std::memcmp(f.name.data(), upper, name->source_len) == 0) return &f;
  }
  return nullptr;
}

// Names from S to Z answer false when their handler fails; the others fall
// back to the pass-through.
bool FallsBackToPassThrough(const Token* name) {
  char c = name->source[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return c < 'S';
}

// Built-ins whose value is text that no handler types: "+" beside one
// joins strings, as in T-SQL.
bool ReturnsText(const Token* name) {
  static constexpr std::string_view kNames[] = {"APP_NAME",    "DB_NAME",     "HOST_NAME",     "JSON_VALUE",
                                                "OBJECT_NAME", "OBJECT_SCHEMA_NAME", "REVERSE", "SCHEMA_NAME",
                                                "STR",         "STRING_ESCAPE", "SUSER_NAME", "SUSER_SNAME",
                                                "TRANSLATE",   "USER_NAME"};
  for (std::string_view n : kNames)
    if (Is(name, n)) return true;
  return false;
}

// The call's "(" and last token are kept only when asked: each record costs
// a look-up in a table that a long script makes large.
void MarkFunctionCall(Token* name, Token* open, Token* last, bool keep_ends) {
  name->type = TOKEN_FUNCTION;
  if (name->data_class == DATA_UNKNOWN && ReturnsText(name)) name->data_class = DATA_STRING;
  if (!keep_ends) return;
  name->set_call_open(open);
  name->set_call_close(last);
}

// Whether a call kept as written, its name in lower case, gives a value that
// depends on when it runs: a user function, which reads the tables as they
// are then, the support file's error and identity functions, and a
// sequence's.
bool ReadsTheMoment(std::string_view folded) {
  static constexpr std::string_view kNames[] = {
      "currval",         "error_line",    "error_message",  "error_number", "error_procedure", "error_severity",
      "error_state",     "ident_current", "inserted_identity", "lastval",  "nextval",         "scope_identity",
      "session_identity", "setval"};
  for (std::string_view n : kNames)
    if (folded == n) return true;
  return !pgfunctions::IsBuiltin(folded) && !supportfunctions::Has(folded);
}

// A word T-SQL reserves for a clause or a condition, which a statement puts
// before "(" (JOIN t ON(c), TOP(n), EXISTS(query)): no function has that
// name without brackets, so the text read as a call of it calls nothing.
bool IsClauseWord(const Token* name) {
  static constexpr std::string_view kWords[] = {"AND",  "AS",     "EXISTS", "FOR",   "FROM",    "IN",
                                                "NOT",  "ON",     "OPTION", "OR",    "PIVOT",   "SELECT",
                                                "SET",  "TOP",    "UNPIVOT", "VALUES", "WHERE", "WITH"};
  for (std::string_view word : kWords)
    if (Is(name, word)) return true;
  return false;
}

}  // namespace

bool SqlParser::ParseFunction(Token* name) {
  if (name == nullptr) return false;
  // A variable, literal or character is no function name.
  if (name->type != TOKEN_WORD && name->type != TOKEN_IDENT && name->type != TOKEN_FUNCTION) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseFunction(%.*s)", Len(name), Txt(name));
  // Only these targets' translators look at a call's ends again.
  const bool keep_ends = IsTarget(SQL_SQLSERVER, SQL_DIALECT_15);

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) NoteErrorPlaceRead(name);
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && Is(name, "ERROR_MESSAGE") && routine_.catch_depth > 0) {
    // The exception handler a CATCH part became has the message in SQLERRM.
    if (Token* close = GetNextCharToken(')')) {
      Token::Change(name, "SQLERRM", nullptr);
      Token::RemoveRange(open, close);
      MarkFunctionCall(name, open, close, keep_ends);
      return true;
    }
  }

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.catch_depth > 0 && ParseCatchErrorFunction(name, open)) {
    MarkFunctionCall(name, open, GetLastToken(), keep_ends);
    return true;
  }

  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && Is(name, "XACT_STATE") &&
      (routine_.object_type == ROUTINE_PROCEDURE || routine_.object_type == ROUTINE_FUNCTION) &&
      ConvertTransactionState(name, open)) {
    MarkFunctionCall(name, open, GetLastToken(), keep_ends);
    return true;
  }

  if (ParseXmlMethodCall(name, open) || ParseSpatialMethodCall(name)) {
    MarkFunctionCall(name, open, GetLastToken(), keep_ends);
    return true;
  }

  if (const BuiltinFunction* f = FindBuiltin(name)) {
    // Every handler's call is logged here, by the handler's name.
    tk_logger::log(tk_log_detail, "SqlParser::ParseFunction%s(%.*s)", f->handler_name, Len(name), Txt(name));
    const bool handled =
        f->handler != nullptr ? (this->*f->handler)(name, open) : (this->*f->handler_with)(name, open, f->constant);
    if (handled) {
      MarkFunctionCall(name, open, GetLastToken(), keep_ends);
      RecordFunctionCall(name);
      if (_stats != nullptr) RecordBuiltinFunction(name);
      return true;
    }
    if (!FallsBackToPassThrough(name)) return false;
  }
  if (!ParseGenericFunction(name)) return false;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && name->source != nullptr && !IsClauseWord(name)) {
    std::string folded(name->source, name->source_len);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (folded.find_first_of(".[\"") != std::string::npos || ReadsTheMoment(folded)) ++routine_.moment_reads;
  }
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    FitCallArguments(name, open, GetLastToken());
    LeaveOutDefaultArguments(name, open, GetLastToken());
    JsonModifyValueAsJson(name, open, GetLastToken());
  }
  if (IsSqlServerSource() && name->source != nullptr && name->source_len > 0 &&
      (std::memchr(name->source, '.', name->source_len) != nullptr ||
       std::memchr(name->source, '[', name->source_len) != nullptr)) {
    // A user function's name: dbo and brackets go as from any object name.
    ConvertIdentifier(name, IDENT_OBJECT);
    WriteRoutineName(name);
    // T-SQL reaches a user scalar function only by a qualified name.
    if (IsTarget(SQL_POSTGRESQL) && std::memchr(name->source, '.', name->source_len) != nullptr)
      QualifyShadowedFunction(name);
  }
  // Only a user function's name can be longer than PostgreSQL keeps.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) FitNameOf(name);
  MarkFunctionCall(name, open, GetLastToken(), keep_ends);
  if (IsTarget(SQL_SQLSERVER)) AddDboPrefix(name);
  RecordUnknownFunction(name);
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !IsClauseWord(name)) WarnMissingBuiltin(name);
  return true;
}

// A call kept as written that nothing defines, neither PostgreSQL, the
// support file nor the script: it fails when it runs. A qualified or
// delimited name is a user function, which only the script can define.
void SqlParser::WarnMissingBuiltin(Token* name) {
  if (learning_ || name->source == nullptr || name->source_len == 0) return;
  const std::string_view source(name->source, name->source_len);
  if (source.find_first_of(".[\"") == std::string_view::npos) {
    std::string folded(source);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (pgfunctions::IsBuiltin(folded) || supportfunctions::Has(folded)) return;
  }
  if (script_types_.HasFunction(source) || ScriptDefinesRoutine(source)) return;
  WarnEntry(name, std::string(source) + "() kept as written: neither PostgreSQL, the support file nor the script defines it");
}

// name "(" [expression {"," expression}] ")": the arguments are translated,
// the name, parentheses and commas stay. False when the text ends inside the
// call. A token other than "," or ")" after an argument is given back to the
// caller (a form of a call not known here): the name stays a call.
bool SqlParser::ParseGenericFunction(Token* name) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseGenericFunction(%.*s)", Len(name), Txt(name));
  if (GetNextCharToken(')') != nullptr) return true;
  for (;;) {
    Token* arg = GetNextToken();
    if (arg == nullptr) return false;
    // COUNT(DISTINCT x), COUNT(ALL x): the quantifier is no operand.
    if ((Is(arg, "DISTINCT") || Is(arg, "ALL")) && (arg = GetNextToken()) == nullptr) return false;
    if (IsCharToken(arg, '*')) {
      // COUNT(*): nothing to translate.
    } else if (!ParseExpression(arg, EXPR_NORMAL)) {
      // f(a, ): no argument after the ",".
      if (!IsCharToken(arg, ')')) PushBack(arg);
      return true;
    }
    Token* sep = GetNextToken();
    // TRY_CAST(value AS type): the type is read so the call ends at its ")".
    if (Is(sep, "AS")) {
      Token* type = GetNextToken();
      if (type != nullptr && (type->type == TOKEN_WORD || type->type == TOKEN_IDENT)) {
        ParseDataType(type, TYPE_CAST);
        name->data_class = type->data_class;
        sep = GetNextToken();
      } else {
        PushBack(type);
      }
    }
    if (IsCharToken(sep, ',')) continue;
    if (!IsCharToken(sep, ')')) PushBack(sep);
    return sep != nullptr;
  }
}
