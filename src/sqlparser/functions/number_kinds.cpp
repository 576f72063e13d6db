/*
 * Works out which T-SQL number kind a value has, and uses that to decide whether a value turning
 * into an integer must be truncated first. Evidence comes from the tokens themselves: a literal's
 * spelling, the type written after a declaration, or a column's kind in the script's tables.
 * KindOf joins the operands of an argument by taking the widest kind, and one operand it cannot
 * place makes the whole argument unknown. Since a select list stands before its FROM, columns the
 * current scope does not know are looked up through the routine's shared from_ahead scan.
 * TruncateToInteger acts on the result by putting a call around the tokens.
 */
#include "sqlparser/functions/number_kinds.h"

#include <string>
#include <string_view>
#include <vector>

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/from_ahead.h"
#include "sqlparser/functions/number_types.h"
#include "sqlparser/script_types.h"
#include "sqlparser/token_text.h"

using function_args::Argument;

namespace number_kinds {

namespace {

// Only the five number kinds are carried over. A column of another kind, such as KIND_STRING,
// becomes NUMBER_UNKNOWN, which makes KindOf give up on the argument that holds it.
NumberKind FromScriptKind(ScriptTypes::Kind k) {
  switch (k) {
    case ScriptTypes::KIND_INTEGER: return NUMBER_INTEGER;
    case ScriptTypes::KIND_BIGINT: return NUMBER_BIGINT;
    case ScriptTypes::KIND_EXACT: return NUMBER_EXACT;
    case ScriptTypes::KIND_MONEY: return NUMBER_MONEY;
    case ScriptTypes::KIND_FLOAT: return NUMBER_FLOAT;
    default: return NUMBER_UNKNOWN;
  }
}

// 12 and 2147483647 are INT; a larger whole number is NUMERIC in SQL Server.
NumberKind LiteralKind(std::string_view text) {
  bool point = false;
  std::string digits;
  for (char c : text) {
    // An exponent settles the kind at once, even after a point: 1.5e3 is a float, not an exact
    // number.
    if (c == 'e' || c == 'E') return NUMBER_FLOAT;
    if (c == '.') point = true;
    else if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  }
  if (point) return NUMBER_EXACT;
  // Comparing as text is right only because both sides have ten digits here. 2147483647 stays an
  // integer, while 2147483648 compares greater and becomes NUMBER_EXACT, with no conversion that
  // could overflow.
  if (digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647")) return NUMBER_INTEGER;
  return NUMBER_EXACT;
}

// Checks the spelling, not the token type. After an optional sign the text must begin with a digit
// or a point, and a further sign may only follow an e: -1.5e-3 passes, while 1-2, 0x0A and a lone
// point do not.
bool IsNumberLiteral(const Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0) return false;
  uint32_t start = t->source[0] == '-' || t->source[0] == '+' ? 1 : 0;
  if (start == t->source_len) return false;
  char c = t->source[start];
  if (!((c >= '0' && c <= '9') || c == '.')) return false;
  bool digit = false;
  for (uint32_t i = start; i < t->source_len; ++i) {
    char d = t->source[i];
    if (d >= '0' && d <= '9') digit = true;
    else if (d != '.' && d != 'e' && d != 'E' && !((d == '+' || d == '-') && i > 0 &&
                                                    (t->source[i - 1] == 'e' || t->source[i - 1] == 'E')))
      return false;
  }
  return digit;
}

// The type written after a declared variable or parameter: "@a INT",
// "@a AS DECIMAL(10, 2)".
NumberKind DeclaredKind(const Token* declared) {
  int steps = 0;
  // The first token that is not skipped decides, whether or not it names a number type. Skipped
  // tokens count toward the limit of 16 too.
  for (const Token* t = declared->next; t != nullptr && steps < 16; t = t->next, ++steps) {
    if (Token::IsBlank(t) || t->type == TOKEN_COMMENT || (t->flags & TOKEN_INSERTED) || t->source == nullptr) continue;
    if (Token::IsWord(t, "AS")) continue;
    return KindOfType(std::string_view(t->source, t->source_len));
  }
  return NUMBER_UNKNOWN;
}

// Relies on the order of the enumerators in NumberKind: integer, bigint, money, exact, float, with
// unknown lowest. Reordering them changes the result of mixed arithmetic.
NumberKind Wider(NumberKind a, NumberKind b) { return a > b ? a : b; }

}  // namespace

// The scan ahead of a column reads this many characters at most.
constexpr size_t kAheadLimit = 20000;

ScriptTypes::Kind ColumnKindAheadAfter(SqlParser& p, const Token* column, const Token* end, int* length,
                                       bool* national, int* digits);

// Gives the table's text only when the scan finds exactly one. No table and several tables both
// give an empty view.
std::string_view OneTableAhead(SqlParser& p, const Token* after) {
  if (after == nullptr) return {};
  FromAhead& ahead = p.routine().from_ahead;
  return ahead.Find(Token::PositionAfter(after), kAheadLimit) == 1 ? ahead.TableText(0) : std::string_view();
}

ScriptTypes::Kind ColumnKindAheadOf(SqlParser& p, const Token* column, const Token* end) {
  if (column == nullptr || end == nullptr) return ScriptTypes::KIND_UNKNOWN;
  return ColumnKindAheadAfter(p, column, end, nullptr, nullptr, nullptr);
}

// The column serves as its own end, so the search for FROM starts right behind it.
ScriptTypes::Kind ColumnKindAhead(SqlParser& p, const Token* column, int* length, bool* national, int* digits) {
  return ColumnKindAheadAfter(p, column, column, length, national, digits);
}

// Goes through the tables ahead and keeps a kind only while those that know the column agree.
// Tables that do not know it are passed over. *length and *digits are reset first, but *national
// is written only when a text column is found, so a caller must set it beforehand.
ScriptTypes::Kind ColumnKindAheadAfter(SqlParser& p, const Token* column, const Token* end, int* length,
                                       bool* national, int* digits) {
  if (length != nullptr) *length = -1;
  if (digits != nullptr) *digits = -1;
  // Without a table to look in, no column's kind is known: the scan for the
  // FROM ahead is spared.
  if (column == nullptr || p.script_types().FindsNoTable()) return ScriptTypes::KIND_UNKNOWN;
  FromAhead& ahead = p.routine().from_ahead;
  const int tables = ahead.Find(Token::PositionAfter(end), kAheadLimit);
  // FROM a [x], b JOIN c ON ...: the names after FROM, "," and JOIN.
  const std::string_view name(column->source, column->source_len);
  const std::string_view routine = p.RoutineKey();
  ScriptTypes::Kind kind = ScriptTypes::KIND_UNKNOWN;
  bool found = false;
  for (int table = 0; table < tables; ++table) {
    ScriptTypes::Kind k = ahead.ColumnKind(p.script_types(), routine, table, name);
    if (k == ScriptTypes::KIND_UNKNOWN) continue;
    // Two tables that give the name different kinds make it ambiguous, and no later table can
    // settle that.
    if (found && k != kind) return ScriptTypes::KIND_UNKNOWN;
    // A text column's length, when each table that has it agrees.
    if (length != nullptr && k == ScriptTypes::KIND_STRING) {
      const int n = p.script_types().ColumnLength(routine, ahead.TableText(table), name);
      *length = !found || *length == n ? n : -1;
    }
    if (national != nullptr && k == ScriptTypes::KIND_STRING) {
      const bool n = p.script_types().ColumnNational(routine, ahead.TableText(table), name);
      *national = (!found || *national) && n;
    }
    if (digits != nullptr) {
      const int n = p.script_types().ColumnDigits(routine, ahead.TableText(table), name);
      *digits = !found || *digits == n ? n : -1;
    }
    kind = k;
    found = true;
  }
  return kind;
}

// Walks the query token by token and gives up at the first one that does not fit the expected
// shape. *column stays null unless the kind is known, so a caller can test either one.
ScriptTypes::Kind SubqueryColumnKind(SqlParser& p, Token* select, Token** column) {
  using function_args::NextSourceToken;
  *column = nullptr;
  if (!sqltext::Is(select, "SELECT")) return ScriptTypes::KIND_UNKNOWN;
  Token* t = NextSourceToken(select);
  if (sqltext::Is(t, "DISTINCT") || sqltext::Is(t, "ALL")) t = NextSourceToken(t);
  if (sqltext::Is(t, "TOP")) {
    t = NextSourceToken(t);
    if (sqltext::IsCharToken(t, '(')) {
      // Steps over the bracket and a single token, so TOP (5) passes, while TOP (@n + 1) is not
      // followed by the closing bracket and ends as unknown.
      t = NextSourceToken(NextSourceToken(t));  // (n)
      if (!sqltext::IsCharToken(t, ')')) return ScriptTypes::KIND_UNKNOWN;
    }
    t = NextSourceToken(t);
  }
  Token* name = t;
  if (name == nullptr || name->source == nullptr || name->source[0] == '@' || name->type == TOKEN_STRING ||
      name->type == TOKEN_CHAR || Token::IsNumber(name))
    return ScriptTypes::KIND_UNKNOWN;
  t = NextSourceToken(name);
  if (sqltext::Is(t, "AS")) t = NextSourceToken(t);
  // A comma, an operator or a bracket is a TOKEN_CHAR and is not taken for an alias. In SELECT a,
  // b FROM t the comma therefore fails the FROM test below, which keeps the query to one column.
  if (t != nullptr && !sqltext::Is(t, "FROM") && t->type != TOKEN_CHAR) t = NextSourceToken(t);  // an alias
  if (!sqltext::Is(t, "FROM")) return ScriptTypes::KIND_UNKNOWN;
  Token* source = NextSourceToken(t);
  if (source == nullptr || source->source == nullptr) return ScriptTypes::KIND_UNKNOWN;
  const std::string_view column_name(name->source, name->source_len);
  const std::string_view source_name(source->source, source->source_len);
  ScriptTypes::Kind kind = ScriptTypes::KIND_UNKNOWN;
  if (sqltext::IsCharToken(NextSourceToken(source), '(')) {
    // A table function: STRING_SPLIT's and OPENJSON's values are text.
    if (IsTextRowsCall(source)) {
      const std::string key = ScriptTypes::Key(column_name);
      kind = key == "value" || key.ends_with(".value") ? ScriptTypes::KIND_STRING : ScriptTypes::KIND_UNKNOWN;
    } else {
      kind = p.script_types().ColumnKind("", ScriptTypes::FunctionResultTable(source_name), column_name);
    }
  } else {
    kind = p.script_types().ColumnKind(p.RoutineKey(), source_name, column_name);
  }
  if (kind != ScriptTypes::KIND_UNKNOWN) *column = name;
  return kind;
}

bool IsTextRowsCall(Token* name) {
  using function_args::NextSourceToken;
  if (sqltext::Is(name, "STRING_SPLIT")) return true;
  if (!sqltext::Is(name, "OPENJSON")) return false;
  Token* t = NextSourceToken(name);
  if (!sqltext::IsCharToken(t, '(')) return false;
  // Counts brackets to find the one that closes the call itself: in OPENJSON(f(x)) WITH the depth
  // runs 1, 2, 1, 0, and only then is the next token tested. A call that is never closed gives
  // false.
  for (int depth = 0; t != nullptr; t = NextSourceToken(t)) {
    if (sqltext::IsCharToken(t, '(')) ++depth;
    else if (sqltext::IsCharToken(t, ')') && --depth == 0) return !sqltext::Is(NextSourceToken(t), "WITH");
  }
  return false;
}

bool IsNationalColumn(SqlParser& p, Token* column) {
  if (column == nullptr || column->source == nullptr || column->source_len == 0 || column->source[0] == '@' ||
      column->type == TOKEN_STRING || column->type == TOKEN_FUNCTION || Token::IsNumber(column))
    return false;
  if (p.script_types().ScopeColumnNational(std::string_view(column->source, column->source_len))) return true;
  bool national = false;
  // The scan ahead is used only when the scope does not know the column. Otherwise a table further
  // on with a column of the same name could override the right one.
  if (p.ScriptKind(column) == ScriptTypes::KIND_UNKNOWN) ColumnKindAhead(p, column, nullptr, &national);
  return national;
}

NumberKind KindOfType(std::string_view type) {
  std::string key = ScriptTypes::Key(type);
  // Cuts off length, precision and anything after a blank, so decimal(10, 2) is compared as
  // decimal.
  size_t end = key.find_first_of(" (\t\r\n");
  if (end != std::string::npos) key.resize(end);
  if (key.size() > 4 && key.compare(0, 4, "sys.") == 0) key.erase(0, 4);
  if (key == "int" || key == "integer" || key == "smallint" || key == "tinyint") return NUMBER_INTEGER;
  if (key == "bigint") return NUMBER_BIGINT;
  if (key == "decimal" || key == "numeric" || key == "dec") return NUMBER_EXACT;
  if (key == "money" || key == "smallmoney") return NUMBER_MONEY;
  if (key == "float" || key == "real") return NUMBER_FLOAT;
  return NUMBER_UNKNOWN;
}

// Reads the tokens from a.first to a.last. For @i * 1.5 with an INT variable the kind goes from
// integer to exact. A comma, a comparison, a call, a string or an operand of unknown kind ends the
// walk as unknown.
NumberKind KindOf(SqlParser& p, const Argument& a) {
  if (a.missing()) return NUMBER_UNKNOWN;
  NumberKind kind = NUMBER_UNKNOWN;
  bool operand = false;
  int steps = 0;
  for (Token* t = a.first; t != nullptr; t = t->next) {
    // A long argument is not looked into; a last token never met ends it too.
    if (++steps > 512) return NUMBER_UNKNOWN;
    if (!(t->flags & TOKEN_REMOVED) && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) {
      // What a translator added (a quotient's decimal_quotient) is read
      // past: the source's own arithmetic tells the type.
      if (t->flags & TOKEN_INSERTED) return number_types::TypeOf(p, a.first, a.last).kind;
      if (t->type == TOKEN_CHAR) {
        if (t->chr != '+' && t->chr != '-' && t->chr != '*' && t->chr != '/' && t->chr != '%' && t->chr != '(' &&
            t->chr != ')')
          return NUMBER_UNKNOWN;
      } else {
        if (t->source == nullptr || t->source_len == 0) return NUMBER_UNKNOWN;
        NumberKind k = NUMBER_UNKNOWN;
        if (IsNumberLiteral(t)) {
          k = LiteralKind(std::string_view(t->source, t->source_len));
        } else if (t->type == TOKEN_STRING || t->type == TOKEN_FUNCTION) {
          return NUMBER_UNKNOWN;
        } else if (t->source[0] == '@') {
          Token* declared = p.FindVariableOrParameter(t);
          if (declared != nullptr && declared != t) k = DeclaredKind(declared);
        } else if (t->source[0] == '-' || t->source[0] == '+') {
          uint32_t prefix = 0;
          if (const Token* declared = function_args::FindSignedDeclaration(p, t, &prefix)) k = DeclaredKind(declared);
        } else {
          k = FromScriptKind(p.ScriptKind(t));
          if (k == NUMBER_UNKNOWN && t->type != TOKEN_STRING) k = FromScriptKind(ColumnKindAhead(p, t));
        }
        if (k == NUMBER_UNKNOWN) return NUMBER_UNKNOWN;
        kind = Wider(kind, k);
        operand = true;
      }
    }
    if (t == a.last) break;
  }
  return operand ? kind : NUMBER_UNKNOWN;
}

// Tests each token by itself, because KindOf on the whole argument would give up at a call or an
// unknown column, while one float is enough here. Arguments of other functions are looked at as
// well, so ABS(@f) with a FLOAT variable gives true.
bool HoldsFloat(SqlParser& p, const Argument& a) {
  if (a.missing()) return false;
  int steps = 0;
  for (Token* t = a.first; t != nullptr; t = t->next) {
    if (++steps > 512) return false;
    if (!(t->flags & (TOKEN_REMOVED | TOKEN_INSERTED)) && t->source != nullptr && t->source_len > 0 &&
        t->type != TOKEN_STRING && t->type != TOKEN_CHAR && t->type != TOKEN_COMMENT) {
      const std::string_view text(t->source, t->source_len);
      if (t->type == TOKEN_FUNCTION) {
        if (function_args::IsAnyWord(t, {"SQRT", "SQUARE", "EXP", "LOG", "LOG10", "PI", "RAND", "SIN", "COS", "TAN",
                                         "COT", "ASIN", "ACOS", "ATAN", "ATN2"}))
          return true;
      } else if (KindOfType(text) == NUMBER_FLOAT || KindOf(p, Argument{t, t}) == NUMBER_FLOAT) {
        return true;  // CAST(v AS FLOAT), a FLOAT variable or column, 1e0
      }
    }
    if (t == a.last) break;
  }
  return false;
}

bool TruncateToInteger(SqlParser& p, Token* first, Token* last, Token* model) {
  if (first == nullptr || last == nullptr) return false;
  const NumberKind kind = KindOf(p, Argument{first, last});
  // IsFraction counts money as a fraction, so money must leave before that test.
  if (kind == NUMBER_MONEY) return false;
  const char* call = nullptr;
  if (IsFraction(kind)) {
    // A DECIMAL of no scale is whole, and a whole literal past INT's range
    // is a BIGINT in PostgreSQL, which TRUNC would take through double
    // precision and lose digits of.
    const number_types::NumberType type = number_types::TypeOf(p, first, last);
    // Without this, 3000000000, which LiteralKind calls exact, would be wrapped in TRUNC.
    if (type.kind == NUMBER_EXACT && type.scale == 0) return false;
    call = "TRUNC(";
  } else if (kind == NUMBER_UNKNOWN && p.IsTarget(SQL_POSTGRESQL)) {
    // A variable's type is known; a text, a date or a BIT stays as it is.
    // A binary literal read as a number (CAST(0x0A AS INT)) is a whole one.
    bool known = first->data_class == DATA_STRING || first->data_class == DATA_DATETIME || p.IsBitOperand(first) ||
                 (first == last && (first->type == TOKEN_STRING || (first->source != nullptr && first->source[0] == '@') ||
                                    (first->data_class == DATA_NUMBER && first->source != nullptr &&
                                     first->source_len > 2 && first->source[0] == '0' && (first->source[1] | 0x20) == 'x')));
    // One string token anywhere in the value is enough to leave it unwrapped.
    for (Token* t = first; t != nullptr && !known; t = t->next) {
      known = t->type == TOKEN_STRING;
      if (t == last) break;
    }
    if (!known) call = "trunc_for_int(";
  }
  if (call == nullptr) return false;
  // In front of what translators put before the value, a blank there aside.
  Token* at = function_args::WithInsertedBefore(first);
  while (at != first && Token::IsBlank(at)) at = at->next;
  if (IsFraction(kind) && model != nullptr) p.Prepend(at, call, model);
  else p.PrependRaw(at, call);
  // The bracket goes behind whatever translators added after the value, matching the start chosen
  // above, so that the call encloses those additions too.
  p.AppendRaw(sqltext::WithInsertedAfter(last), ")");
  return true;
}

bool IsIntegerTypeToken(const Token* type) {
  if (type == nullptr || type->source == nullptr) return false;
  return IsInteger(KindOfType(std::string_view(type->source, type->source_len)));
}

}  // namespace number_kinds
