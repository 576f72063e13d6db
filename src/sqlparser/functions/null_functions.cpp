// ISNULL, COALESCE, NVL, DECODE, IIF, CHOOSE and the other null and
// conditional functions: renamed, or rewritten as CASE expressions, by target.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/functions/arguments.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/xpath_text.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace function_args;

namespace {

// Further ", x" arguments after the ones read; returns how many.
int ReadMoreArguments(SqlParser& p, Argument* last) {
  int count = 0;
  while (p.GetNextCharToken(',') != nullptr) {
    Argument a = ReadArgument(p);
    if (a.first == nullptr) break;
    *last = a;
    ++count;
  }
  return count;
}

// The literal 0 or 1.
bool IsZeroOrOne(const Token* t) {
  return t != nullptr && t->source_len == 1 && t->source != nullptr && (t->source[0] == '0' || t->source[0] == '1');
}

// What the script's tables tell of a column named alone: its kind, and a
// text column's length (-1 when not known), from the statement's tables or
// those its FROM names ahead. Unknown for anything else.
struct ColumnType {
  ScriptTypes::Kind kind = ScriptTypes::KIND_UNKNOWN;
  int length = -1;
  bool ahead = false;  // the kind is the FROM ahead's
};

ColumnType ColumnTypeOf(SqlParser& p, const Argument& a) {
  ColumnType type;
  Token* t = a.first;
  if (t == nullptr || t != a.last || t->source == nullptr || t->source_len == 0 || t->source[0] == '@' ||
      t->type == TOKEN_STRING || t->type == TOKEN_FUNCTION)
    return type;
  type.kind = p.ScriptKind(t);
  if (type.kind == ScriptTypes::KIND_UNKNOWN) {
    type.kind = number_kinds::ColumnKindAhead(p, t, &type.length);
    type.ahead = true;
  } else if (type.kind == ScriptTypes::KIND_STRING) type.length = p.script_types().ScopeColumnLength(SourceText(t));
  return type;
}

// ISNULL's value has its first argument's type: a default converts to it
// as SQL Server converts it (a text cut to the variable's or column's
// length, a number to text, '' to 0 for an integer).
void ConvertIsnullDefault(SqlParser& p, const Argument& value, const ColumnType& column, const Argument& fallback) {
  if (value.first == nullptr || value.first != value.last) return;
  DeclaredType type = TypeAfterDeclaration(p.FindVariableOrParameter(value.first));
  if (column.kind == ScriptTypes::KIND_INTEGER || column.kind == ScriptTypes::KIND_BIGINT) {
    type.family = DeclaredType::INTEGER;
    type.word = column.kind == ScriptTypes::KIND_BIGINT ? "BIGINT" : "INT";
  } else if (column.kind == ScriptTypes::KIND_STRING && column.length > 0) {
    type.family = DeclaredType::CHARACTER;
    type.length = column.length;
  }
  if (type.family == DeclaredType::INTEGER) {
    if (LiteralLength(fallback.first) == 0 && fallback.first == fallback.last) Token::ChangeRaw(fallback.first, "0");
    // A decimal default is cut to the integer, as SQL Server converts it.
    bool decimal = false;
    const std::string text = fallback.first == fallback.last ? OutputText(fallback.first) : std::string();
    if (!text.empty() && fallback.first->type != TOKEN_STRING &&
        text.find_first_not_of("0123456789.eE+-") == std::string::npos && text.find_first_of("0123456789") != std::string::npos) {
      decimal = text.find_first_of(".eE") != std::string::npos;
    } else if (fallback.first == fallback.last && fallback.first->source != nullptr && fallback.first->source[0] == '@') {
      DeclaredType other = TypeAfterDeclaration(p.FindVariableOrParameter(fallback.first));
      decimal = other.family == DeclaredType::EXACT || other.family == DeclaredType::FLOAT;
    }
    if (decimal) {
      const char* to = type.word == "BIGINT" ? " AS BIGINT)" : type.word == "SMALLINT" || type.word == "TINYINT" ? " AS SMALLINT)" : " AS INT)";
      p.PrependRaw(WithInsertedBefore(fallback.first), "CAST(TRUNC(");
      p.AppendRaw(fallback.last, std::string(")") + to);
    }
    return;
  }
  if (type.family != DeclaredType::CHARACTER || type.length <= 0) return;
  int literal = fallback.first == fallback.last ? LiteralLength(fallback.first) : -1;
  if (literal >= 0 && literal <= type.length) return;
  if (fallback.first == fallback.last && fallback.first->source != nullptr && fallback.first->source[0] == '@') {
    DeclaredType other = TypeAfterDeclaration(p.FindVariableOrParameter(fallback.first));
    if (other.family == DeclaredType::CHARACTER && other.length > 0 && other.length <= type.length) return;
  }
  Token* from = WithInsertedBefore(fallback.first);
  p.PrependRaw(from, "CAST(");
  std::string to = std::string(" AS ") + (type.fixed ? "CHAR(" : "VARCHAR(") + std::to_string(type.length) + "))";
  p.AppendRaw(fallback.last, to);
}

// The date or time type of a variable, a column the script defines (its
// kind `column`, when already looked up) or a call of the current time;
// unknown for anything else.
ScriptTypes::Kind DateKindOf(SqlParser& p, const Argument& a, const ColumnType* column = nullptr) {
  Token* t = a.first;
  if (t == nullptr || t->source == nullptr || t->source_len == 0) return ScriptTypes::KIND_UNKNOWN;
  if (t == a.last && t->source[0] == '@') {
    const DeclaredType type = TypeAfterDeclaration(p.FindVariableOrParameter(t));
    return ScriptTypes::KindOf(type.word);
  }
  if (IsAnyWord(t, {"GETDATE", "SYSDATETIME", "GETUTCDATE", "SYSUTCDATETIME", "CURRENT_TIMESTAMP"})) {
    // The call alone: the name and its parentheses, or the name alone.
    int source_tokens = 0;
    for (Token* u = t; u != nullptr; u = u->next) {
      if (!Token::IsBlank(u) && u->type != TOKEN_COMMENT && (u->flags & TOKEN_INSERTED) == 0) ++source_tokens;
      if (u == a.last) break;
    }
    return source_tokens == 1 || source_tokens == 3 ? ScriptTypes::KIND_DATETIME : ScriptTypes::KIND_UNKNOWN;
  }
  const ScriptTypes::Kind kind = column != nullptr ? column->kind : ColumnTypeOf(p, a).kind;
  return ScriptTypes::IsDateOrTime(kind) ? kind : ScriptTypes::KIND_UNKNOWN;
}

// ISNULL of a date or time keeps its first argument's type where COALESCE
// would take the wider one: a DATETIME default loses its time for a DATE
// and its date for a TIME, and a TIME default for a DATETIME falls on
// 1900-01-01 (PostgreSQL matches no TIME with a TIMESTAMP).
void ConvertIsnullDateDefault(SqlParser& p, const Argument& value, const ColumnType& column,
                              const Argument& fallback) {
  const ScriptTypes::Kind to = DateKindOf(p, value, &column);
  if (to == ScriptTypes::KIND_UNKNOWN) return;
  // A number counts days from 1900-01-01, as T-SQL reads it for a DATETIME:
  // ISNULL(@created, 0) is 1900-01-01.
  if (to == ScriptTypes::KIND_DATETIME && fallback.IsOneNumber() && fallback.first->replacement == nullptr) {
    DayNumberAsTimestamp(fallback, nullptr);
    return;
  }
  const ScriptTypes::Kind from = DateKindOf(p, fallback);
  Token* first = WithInsertedBefore(fallback.first);
  if (from == ScriptTypes::KIND_DATETIME && (to == ScriptTypes::KIND_DATE || to == ScriptTypes::KIND_TIME)) {
    p.PrependRaw(first, "CAST(");
    p.AppendRaw(fallback.last, to == ScriptTypes::KIND_DATE ? " AS DATE)" : " AS TIME)");
  } else if (from == ScriptTypes::KIND_TIME && to == ScriptTypes::KIND_DATETIME) {
    p.PrependRaw(first, "TIMESTAMP '1900-01-01' + ");
  }
}

// A value that gives text: a string literal or a token typed as text alone,
// a call typed as text, or a value whose own "+" joins strings (middle + ' ').
bool IsTextValue(const Argument& a) {
  const Token* t = a.first;
  if (t == nullptr) return false;
  if (t->type == TOKEN_STRING ? !Token::IsNumericString(t) : t->data_class == DATA_STRING)
    if (t == a.last || t->type == TOKEN_FUNCTION) return true;
  int depth = 0;
  for (const Token* u = t; u != nullptr; u = Token::NextPastBlank(u)) {
    if (!u->IsRemoved()) {
      if (IsCharToken(u, '(')) ++depth;
      else if (IsCharToken(u, ')')) --depth;
      else if (depth == 0 && u->replacement != nullptr && std::string_view(u->replacement, u->replacement_len()) == "||")
        return true;
    }
    if (u == a.last) break;
  }
  return false;
}

// A JSON_QUERY call alone: PostgreSQL's json, which meets no text.
bool IsJsonQueryCall(const Argument& a) {
  return Is(a.first, "JSON_QUERY") && a.first->type == TOKEN_FUNCTION && IsCharToken(a.last, ')');
}

// Beside text (ISNULL(JSON_QUERY(@j, '$.a'), 'N')) T-SQL's JSON_QUERY is
// the text it is: the json becomes text, and so does the call's value.
bool JsonQueriesAsText(SqlParser& p, const std::vector<Argument>& arguments) {
  bool text = false;
  for (const Argument& a : arguments) text = text || (!IsJsonQueryCall(a) && IsTextValue(a));
  if (!text) return false;
  for (const Argument& a : arguments) {
    if (!IsJsonQueryCall(a)) continue;
    p.PrependRaw(WithInsertedBefore(a.first), "CAST(");
    p.AppendRaw(a.last, " AS text)");
    a.first->data_class = DATA_STRING;
  }
  return true;
}

// (SELECT [TOP n] column FROM source ...) whose column the script gives a
// text type.
bool IsTextSubquery(SqlParser& p, const Argument& a) {
  if (!IsCharToken(a.first, '(') || !IsCharToken(a.last, ')')) return false;
  Token* column = nullptr;
  return number_kinds::SubqueryColumnKind(p, NextSourceToken(a.first), &column) == ScriptTypes::KIND_STRING;
}

// The rank of a number type in T-SQL's precedence of types; 0 for none.
int NumberRank(const std::string& type) {
  if (type == "DOUBLE PRECISION") return 5;
  if (type == "REAL") return 4;
  if (type == "NUMERIC") return 3;
  if (type == "BIGINT") return 2;
  return type.empty() ? 0 : 1;
}

// COALESCE has the type of its argument that ranks highest, and numbers
// rank above text: a text argument beside a number takes the number's type,
// where PostgreSQL matches no text with a number (the setting read as
// text in COALESCE((SELECT TOP 1 value FROM settings ...), 1)). A text
// literal is left to PostgreSQL. True when the call's value is a number so.
bool TextArgumentsAsNumber(SqlParser& p, const std::vector<Argument>& arguments) {
  std::string type;
  for (const Argument& a : arguments) {
    if (a.first != a.last) continue;
    const std::string t = p.NumberTypeOf(a.first);
    if (NumberRank(t) > NumberRank(type)) type = t;
  }
  if (type.empty()) return false;
  for (const Argument& a : arguments) {
    const bool text = a.first == a.last ? p.IsStringValue(a.first) : IsTextSubquery(p, a);
    if (!text) continue;
    p.PrependRaw(WithInsertedBefore(a.first), "CAST(");
    p.AppendRaw(WithInsertedAfter(a.last), " AS " + type + ")");
  }
  return true;
}

// (SELECT [TOP n] column FROM table ...), the column BIT in the script's table.
bool IsBitSubquery(SqlParser& p, Token* first, Token* last) {
  if (!IsCharToken(first, '(') || !IsCharToken(last, ')')) return false;
  Token* t = NextSourceToken(first);
  if (!Is(t, "SELECT")) return false;
  t = NextSourceToken(t);
  if (Is(t, "TOP")) {
    t = NextSourceToken(t);
    if (IsCharToken(t, '(')) t = NextSourceToken(NextSourceToken(t));  // TOP (n)
    t = NextSourceToken(t);
  }
  Token* column = t;
  Token* from = NextSourceToken(column);
  Token* table = Is(from, "FROM") ? NextSourceToken(from) : nullptr;
  if (column == nullptr || table == nullptr || column->source == nullptr || table->source == nullptr) return false;
  return p.IsBitColumnOf(column, table);
}

}  // namespace

// ISNULL(a, b [, x ...]).
bool SqlParser::ParseFunctionIsnull(Token* name, Token*) {
  Argument first = ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  Argument second = ReadArgument(*this);
  if (second.first == nullptr) return false;
  Argument last = second;
  int count = 2 + ReadMoreArguments(*this, &last);
  GetNextCharToken(')');

  if (IsTarget(SQL_POSTGRESQL)) {
    Token::Change(name, "COALESCE", nullptr);
    if (count == 2 && IsSqlServerSource()) {
      // A column's type is looked up once for both.
      const ColumnType column = ColumnTypeOf(*this, first);
      if (column.kind == ScriptTypes::KIND_STRING) name->data_class = DATA_STRING;
      JsonQueriesAsText(*this, {first, second});
      // ISNULL(@s + 'x', 1): the default takes the value's type, text; so
      // for a text literal and a query of a text column.
      const bool text_value = (first.first != first.last || first.first->type == TOKEN_STRING) && IsTextValue(first);
      if ((text_value || IsTextSubquery(*this, first)) && second.IsOneNumber() && second.first->type != TOKEN_STRING) {
        Token::ChangeRaw(second.first, xpath_text::Literal(OutputText(second.first)));
        name->data_class = DATA_STRING;
      }
      ConvertIsnullDefault(*this, first, column, second);
      ConvertIsnullDateDefault(*this, first, column, second);
      ConvertBitFallbacks(name,
                          {first.first == first.last ? first.first : nullptr,
                           second.first == second.last ? second.first : nullptr},
                          column.ahead ? first.first : nullptr, column.kind);
      // ISNULL((SELECT TOP 1 bit_column FROM t ...), 0).
      if (name->subclass != SUBCLASS_BOOLEAN && second.first == second.last && IsZeroOrOne(second.first) &&
          IsBitSubquery(*this, first.first, first.last)) {
        ConvertBitLiteral(second.first);
        name->subclass = SUBCLASS_BOOLEAN;
      }
    }
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (count >= 3) Token::Change(name, "COALESCE", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, count == 2 ? "NVL" : "COALESCE", nullptr);
  } else if (IsMySqlTarget()) {
    Token::Change(name, "IFNULL", nullptr);
  }
  // A text default makes the value a string, for "+" after the call.
  if (IsTextValue(first) || (second.first->type == TOKEN_STRING && !Token::IsNumericString(second.first)))
    name->data_class = DATA_STRING;
  return true;
}

// COALESCE(a [, x ...]) keeps its form.
bool SqlParser::ParseFunctionCoalesce(Token* name, Token*) {
  Argument first = ReadArgument(*this);
  if (first.first == nullptr) return false;
  std::vector<Argument> arguments{first};
  while (GetNextCharToken(',') != nullptr) {
    Argument a = ReadArgument(*this);
    if (a.first == nullptr) break;
    arguments.push_back(a);
  }
  GetNextCharToken(')');
  std::vector<Token*> lone;
  for (const Argument& a : arguments) lone.push_back(a.first == a.last ? a.first : nullptr);
  ConvertBitFallbacks(name, lone);
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return true;
  if (!Learning() && TextArgumentsAsNumber(*this, arguments)) return true;
  bool text = JsonQueriesAsText(*this, arguments);
  // COALESCE(middle, first_name) of text columns gives text.
  for (const Argument& a : arguments)
    text = text || IsTextValue(a) || (a.first == a.last && ColumnTypeOf(*this, a).kind == ScriptTypes::KIND_STRING);
  if (text) name->data_class = DATA_STRING;
  return true;
}

// ISNULL or COALESCE of a BIT operand has a BIT's value: its 0 and 1
// arguments become FALSE and TRUE, as PostgreSQL matches no BOOLEAN with an
// integer, and the call is a BIT operand itself (for "~", arithmetic). A
// column of a select list is looked up in the FROM ahead.
void SqlParser::ConvertBitFallbacks(Token* name, const std::vector<Token*>& lone, const Token* read,
                                    ScriptTypes::Kind read_kind) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  bool literal = false;
  for (Token* t : lone) literal = literal || IsZeroOrOne(t);
  if (!literal) return;
  bool bit = false;
  for (Token* t : lone) {
    if (t == nullptr || t->type == TOKEN_STRING || Token::IsNumber(t)) continue;
    bit = IsBitOperand(t) || (t->source != nullptr && t->source_len > 0 && t->source[0] != '@' &&
                              ScriptKind(t) == ScriptTypes::KIND_UNKNOWN &&
                              (t == read ? read_kind : number_kinds::ColumnKindAhead(*this, t)) ==
                                  ScriptTypes::KIND_BIT);
    if (bit) break;
  }
  if (!bit) return;
  for (Token* t : lone) ConvertBitLiteral(t);
  name->subclass = SUBCLASS_BOOLEAN;
}

// NVL(a, b [, x ...]).
bool SqlParser::ParseFunctionNvl(Token* name, Token*) {
  ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  Argument last = ReadArgument(*this);
  int count = 2 + ReadMoreArguments(*this, &last);
  GetNextCharToken(')');

  if (count == 2) {
    if (IsTarget(SQL_POSTGRESQL)) Token::Change(name, "COALESCE", nullptr);
    else if (IsTarget(SQL_SQLSERVER)) Token::Change(name, "ISNULL", nullptr);
    else if (IsMySqlTarget()) Token::Change(name, "IFNULL", nullptr);
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "COALESCE", nullptr);
  }
  return true;
}

// NVL2(a, b, c) keeps its form.
bool SqlParser::ParseFunctionNvl2(Token*, Token*) {
  ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  ReadArgument(*this);
  if (GetNextCharToken(',') == nullptr) return false;
  ReadArgument(*this);
  GetNextCharToken(')');
  return true;
}

// IFNULL(a, b [, c]).
bool SqlParser::ParseFunctionIfnull(Token* name, Token* open) {
  Argument first = ReadArgument(*this);
  Token* comma1 = GetNextCharToken(',');
  if (comma1 == nullptr) return false;
  Argument second = ReadArgument(*this);
  Token* comma2 = GetNextCharToken(',');
  Argument third;
  if (comma2 != nullptr) third = ReadArgument(*this);
  Token* close = GetNextCharToken(')');

  if (IsTarget(SQL_ORACLE) && IsSource(SQL_MYSQL)) {
    Token::Change(name, "NVL", nullptr);
  } else if (IsTarget(SQL_ORACLE) && IsSource(SQL_DIALECT_9)) {
    // IFNULL(a, b, c) is NVL2(a, c, b); IFNULL(a, b) is NVL2(a, NULL, b).
    Token::Change(name, "NVL2", nullptr);
    if (third.first != nullptr) {
      AppendRaw(comma1, " ");
      AppendCopies(comma1, third.first, third.last, true);
      AppendRaw(comma1, ", ");
      Token::RemoveRange(comma2, third.last);
    } else {
      Prepend(second.first, "NULL, ", name);
    }
  } else if (IsTarget(SQL_SQLSERVER)) {
    if (IsSource(SQL_DIALECT_16)) {
      Token::Change(name, "ISNULL", nullptr);
    } else {
      Token::Change(name, "CASE WHEN ", nullptr);
      Token::Remove(open, true);
      Append(first.last, " IS NULL THEN ", name);
      Token::Remove(comma1, true);
      if (third.first != nullptr) {
        Append(second.last, " ELSE ", name);
        Token::Remove(comma2, true);
        Append(third.last, " END", name);
      } else {
        Append(second.last, " ELSE NULL END", name);
      }
      Token::Remove(close, true);
    }
  }
  return true;
}

// VALUE(a [, x ...]).
bool SqlParser::ParseFunctionValue(Token* name, Token*) {
  Argument first = ReadArgument(*this);
  if (first.first == nullptr) return false;
  ReadMoreArguments(*this, &first);
  GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) Token::Change(name, "COALESCE", nullptr);
  return true;
}

// ZEROIFNULL(a) is the value or 0.
bool SqlParser::ParseFunctionZeroifnull(Token* name, Token*) {
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  Token* last = nullptr;
  if (ParseExpression(first, EXPR_NORMAL)) last = GetLastToken();
  else PushBack(first);
  GetNextCharToken(')');

  name->may_be_null = 0;
  if (IsTarget(SQL_TERADATA)) return true;
  const char* function = IsTarget(SQL_ORACLE) ? "NVL" : IsMySqlTarget() ? "IFNULL" : "COALESCE";
  Token::Change(name, function, nullptr);
  AppendRaw(last, ", 0");
  return true;
}

// DECODE(x, s1, r1, s2, r2, ..., d) becomes CASE x WHEN s1 THEN r1 ... ELSE d
// END, searched (CASE WHEN x IS NULL ...) when a search value is NULL.
bool SqlParser::ParseFunctionDecode(Token* name, Token* open) {
  if (open == nullptr) return false;
  Token* x = GetNextToken();
  if (x == nullptr) return false;
  ParseExpression(x, EXPR_NORMAL);
  const bool case_form = !IsTarget(SQL_ORACLE, SQL_INFORMIX);
  if (case_form) {
    Token::Change(name, "CASE ", nullptr);
    Token::Remove(open, true);
  }

  std::vector<Token*> search_values;
  bool null_search = false;
  Token* comma = GetNextCharToken(',');
  while (comma != nullptr) {
    Token* v = GetNextToken();
    if (v == nullptr) break;
    ParseExpression(v, EXPR_NORMAL);
    Token* then = GetNextCharToken(',');
    if (then == nullptr) {
      // The default.
      if (case_form) {
        Prepend(v, " ELSE ", name);
        Token::Remove(comma, true);
      }
      break;
    }
    search_values.push_back(v);
    if (Is(v, "NULL")) null_search = true;
    if (case_form) {
      Prepend(v, " WHEN ", name);
      Token::Remove(comma, true);
      Token::Change(then, " THEN ", name);
    }
    Token* result = GetNextToken();
    if (result == nullptr) break;
    ParseExpression(result, EXPR_NORMAL);
    comma = GetNextCharToken(',');
  }
  Token* close = GetNextCharToken(')');
  if (!case_form) return true;
  if (close != nullptr) Token::Change(close, " END", name);

  if (null_search) {
    Token::Remove(x, true);
    for (Token* v : search_values) {
      PrependCopy(v, x);
      Prepend(v, Is(v, "NULL") ? " IS " : " = ", v);
    }
  }
  return true;
}

// IIF(condition, a, b): PostgreSQL has none, so it becomes
// CASE WHEN condition THEN a ELSE b END there.
bool SqlParser::ParseFunctionIif(Token* name, Token* open) {
  ParseBooleanExpression(COND_IF_EXPRESSION, name, nullptr, nullptr, nullptr, nullptr);
  Token* then = GetNextCharToken(',');
  if (then == nullptr) return false;
  const Argument a = ReadArgument(*this);
  Token* otherwise = GetNextCharToken(',');
  if (otherwise == nullptr) return false;
  const Argument b = ReadArgument(*this);
  Token* close = GetNextCharToken(')');
  // A string value makes "+" after the call a concatenation.
  if (IsTextValue(a) || IsTextValue(b)) name->data_class = DATA_STRING;

  if (!IsPostgreSqlFamilyTarget()) return true;
  Token::Change(name, "CASE WHEN ", nullptr);
  Token::Remove(open, false);
  ChangeToKeyword(then, "THEN", name, BLANK_UNLESS_SPACE_OR_TAB);
  ChangeToKeyword(otherwise, "ELSE", name, BLANK_UNLESS_SPACE_OR_TAB);
  ChangeToKeyword(close, "END", name, NO_BLANK_AFTER);
  return true;
}

// CHOOSE(index, a, b, ...): PostgreSQL has none, so it becomes
// CASE index WHEN 1 THEN a WHEN 2 THEN b ... END, NULL for an index out of
// range as in SQL Server; only the value chosen is evaluated. SQL Server
// takes the index as an INT: a DECIMAL or FLOAT one is cut toward zero
// (CASE TRUNC(2.7) picks the second), a MONEY one rounded.
bool SqlParser::ParseFunctionChoose(Token* name, Token* open) {
  if (!IsSqlServerSource() || !IsPostgreSqlFamilyTarget()) return ParseGenericFunction(name);
  const Argument index = ReadArgument(*this);
  if (index.missing()) return false;
  if (!Learning() && IsTarget(SQL_POSTGRESQL)) {
    const number_kinds::NumberKind kind = number_kinds::KindOf(*this, index);
    if (kind == number_kinds::NUMBER_MONEY) {
      Prepend(WithInsertedBefore(index.first), "ROUND(", name);
      AppendRaw(WithInsertedAfter(index.last), ")");
    } else if (number_kinds::IsFraction(kind)) {
      number_kinds::TruncateToInteger(*this, index.first, index.last, name);
    }
  }
  std::vector<Token*> commas;
  while (Token* comma = GetNextCharToken(',')) {
    commas.push_back(comma);
    if (ReadArgument(*this).missing()) return false;
  }
  Token* close = GetNextCharToken(')');
  if (commas.empty() || close == nullptr) return true;
  Token::Change(name, "CASE ", nullptr);
  Token::Remove(open, false);
  for (size_t i = 0; i < commas.size(); ++i)
    ChangeToKeyword(commas[i], "WHEN " + std::to_string(i + 1) + " THEN", name, BLANK_UNLESS_SPACE_OR_TAB);
  ChangeToKeyword(close, "END", name, NO_BLANK_AFTER);
  return true;
}
