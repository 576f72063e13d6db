// Aggregate and ranking functions. For a PostgreSQL target the calls keep
// their form; the handlers read them whole, with a DISTINCT or ALL before the
// argument and the OVER clause after the call, so that the call ends where
// it should.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/functions/number_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// DISTINCT or ALL before the first argument, when there is one.
Token* ReadQuantifier(SqlParser& p) {
  Token* q = p.GetNextWordToken("DISTINCT");
  if (q == nullptr) q = p.GetNextWordToken("ALL");
  return q;
}

// The argument that begins at the next token; the "*" of COUNT(*) is read as
// it is. A token that starts no expression (")") is given back. False at the
// end of the text.
bool ReadValue(SqlParser& p) {
  Token* first = p.GetNextToken();
  if (first == nullptr) return false;
  if (IsCharToken(first, '*')) return true;
  if (!p.ParseExpression(first, EXPR_NORMAL)) p.PushBack(first);
  return true;
}

// OVER (...) after the call.
void ReadOver(SqlParser& p) {
  if (Token* over = p.GetNextWordToken("OVER")) p.ParseOverClause(over);
}

// COUNT, SUM, AVG, GROUPING: ([DISTINCT | ALL] x) [OVER (...)]; no edit for any
// target.
bool ReadAggregate(SqlParser& p) {
  ReadQuantifier(p);
  if (!ReadValue(p)) return false;
  p.GetNextCharToken(')');
  ReadOver(p);
  return true;
}

// MIN, MAX: ([DISTINCT | ALL] x {, y}) [OVER (...)]; with several arguments
// they are LEAST and GREATEST for Oracle.
bool ReadMinMax(SqlParser& p, Token* name, std::string_view oracle_name) {
  ReadQuantifier(p);
  if (!ReadValue(p)) return false;
  int count = 1;
  while (p.GetNextCharToken(',') != nullptr) {
    if (!ReadValue(p)) break;
    ++count;
  }
  p.GetNextCharToken(')');
  ReadOver(p);
  if (count > 1 && p.IsTarget(SQL_ORACLE)) Token::Change(name, oracle_name, nullptr);
  return true;
}

// RANK, DENSE_RANK, ROW_NUMBER: () OVER (...).
bool ReadRanking(SqlParser& p) {
  p.GetNextCharToken(')');
  ReadOver(p);
  return true;
}

// Whether a translated value is text for certain: a string literal, a text
// variable or column, or a value a call or "||" made text.
bool IsTextValue(SqlParser& p, const function_args::Argument& x) {
  if (x.first->type == TOKEN_STRING || x.first->data_class == DATA_STRING) return true;
  if (x.first == x.last) {
    if (function_args::TypeOfVariable(p, x).family == function_args::DeclaredType::CHARACTER) return true;
    return p.ScriptKind(x.first) == ScriptTypes::KIND_STRING;
  }
  int depth = 0;
  for (const Token* t = x.first; t != nullptr; t = t->next) {
    if (!t->IsRemoved()) {
      if (IsCharToken(t, '(')) ++depth;
      if (IsCharToken(t, ')')) --depth;
      if (depth == 0 && OutputText(t) == "||") return true;
    }
    if (t == x.last) break;
  }
  return false;
}

// SQL Server joins a number or a date as its text; PostgreSQL's string_agg
// takes text only. x is converted as CAST(x AS VARCHAR) converts it: a
// DATETIME in SQL Server's default style, a BIT as 1 or 0.
void JoinedAsText(SqlParser& p, function_args::Argument x) {
  if (IsTextValue(p, x)) return;
  const function_args::DeclaredType type = function_args::TypeOfVariable(p, x);
  bool datetime = type.word == "DATETIME" || type.word == "SMALLDATETIME" ||
                  (x.first == x.last && x.first->data_class == DATA_DATETIME && x.first->subclass == SUBCLASS_DATETIME);
  bool bit = type.word == "BIT" || (x.first == x.last && (p.ScriptKind(x.first) == ScriptTypes::KIND_BIT ||
                                                         x.first->subclass == SUBCLASS_BOOLEAN));
  x.first = function_args::WithInsertedBefore(x.first);
  x.last = WithInsertedAfter(x.last);
  if (datetime) {
    function_args::DatetimeAsText(p, x.first, x.last);
    return;
  }
  p.PrependRaw(x.first, bit ? "CAST(CAST(" : "CAST(");
  p.AppendRaw(x.last, bit ? " AS INT) AS VARCHAR)" : " AS VARCHAR)");
}

}  // namespace

// AVG of an integer is an integer in SQL Server, truncated toward zero:
// TRUNC(AVG(x) [OVER (...)])::INT, ::BIGINT for a BIGINT. AVG of MONEY is
// MONEY, its sum divided by the count cut at four decimals: TRUNC(AVG(x), 4).
// AVG of a DECIMAL(p, s) is a DECIMAL(38, max(s, 6)), cut there as T-SQL's
// quotient is, where PostgreSQL keeps some sixteen digits: TRUNC(AVG(x), 6).
bool SqlParser::ParseFunctionAvg(Token* name, Token*) {
  ReadQuantifier(*this);
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  function_args::Argument x;
  if (IsCharToken(first, '*')) {
    x.first = x.last = first;
  } else if (ParseExpression(first, EXPR_NORMAL)) {
    x.first = first;
    x.last = GetLastToken();
  } else {
    PushBack(first);
  }
  Token* close = GetNextCharToken(')');
  ReadOver(*this);
  if (Learning() || close == nullptr || !IsSource(SQL_SQLSERVER) || !IsTarget(SQL_POSTGRESQL)) return true;
  number_kinds::NumberKind kind = number_kinds::KindOf(*this, x);
  if (kind == number_kinds::NUMBER_MONEY || kind == number_kinds::NUMBER_EXACT) {
    int scale = 4;
    if (kind == number_kinds::NUMBER_EXACT) {
      const number_types::NumberType type = number_types::TypeOf(*this, name, GetLastToken());
      if (type.kind != number_kinds::NUMBER_EXACT) return true;
      scale = type.scale;
    }
    Prepend(name, "TRUNC(", name);
    AppendRaw(WithInsertedAfter(GetLastToken()), ", " + std::to_string(scale) + ")");
    return true;
  }
  if (!number_kinds::IsInteger(kind)) return true;
  Prepend(name, "TRUNC(", name);
  Append(WithInsertedAfter(GetLastToken()), std::string(")") + number_kinds::IntegerCast(kind), name);
  return true;
}
bool SqlParser::ParseFunctionAggregate(Token*, Token*) { return ReadAggregate(*this); }

bool SqlParser::ParseFunctionMinMax(Token* name, Token*, std::string_view oracle_name) {
  return ReadMinMax(*this, name, oracle_name);
}

bool SqlParser::ParseFunctionRanking(Token*, Token*) { return ReadRanking(*this); }

// NUMBER(*): ROWNUM for Oracle, ROW_NUMBER() OVER(ORDER BY (SELECT 1)) for
// SQL Server.
bool SqlParser::ParseFunctionNumber(Token* name, Token* open) {
  Token* star = GetNextCharToken('*');
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(name, "ROWNUM", nullptr);
    Token::RemoveRange(open, close != nullptr ? close : open);
  } else if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "ROW_NUMBER", nullptr);
    if (star != nullptr) Token::Remove(star, true);
    Append(close, " OVER(ORDER BY (SELECT 1))", name);
  }
  return true;
}

// FIRST(x): TOP 1 x for SQL Server.
bool SqlParser::ParseFunctionFirst(Token* name, Token* open) {
  ReadValue(*this);
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(name, "TOP 1", nullptr);
    Token::Change(open, " ", nullptr);
    Token::Remove(close, true);
  }
  return true;
}

// LIST([ALL | DISTINCT] x[, delimiter]): for SQL Server the start of
// STUFF((SELECT delimiter + x ... FOR XML PATH('')), 1, 1, ''), which the
// query reader completes.
bool SqlParser::ParseFunctionList(Token* name, Token* open) {
  Token* all = GetNextWordToken("ALL");
  Token* distinct = all == nullptr ? GetNextWordToken("DISTINCT") : nullptr;
  ReadValue(*this);
  Token* comma = GetNextCharToken(',');
  Token* delimiter = comma != nullptr ? GetNextToken() : nullptr;
  Token* close = GetNextCharToken(')');
  if (!IsTarget(SQL_SQLSERVER)) return true;

  Token::Change(name, "STUFF", nullptr);
  Token* select = Append(open, "(SELECT ", name);
  Token* quantifier = distinct != nullptr ? distinct : all;
  Token* at = quantifier != nullptr ? AppendRaw(quantifier, " ") : select;
  if (delimiter != nullptr) {
    at = AppendCopy(at, delimiter);
    Token::RemoveRange(comma, delimiter);
  } else {
    at = AppendRaw(at, "','");
  }
  AppendRaw(at, " + ");
  if (close != nullptr) Token::Remove(close, true);
  return true;
}

// PERCENTILE_CONT(f) WITHIN GROUP (ORDER BY v [ASC | DESC]) OVER ([PARTITION
// BY g]), and PERCENTILE_DISC: PostgreSQL has these aggregates, but no window
// form of them. The values of the row's partition come as an array, and the
// support file's function of them gives the percentile:
// percentile_cont_of(f, array_agg(v) OVER (PARTITION BY g), descending).
// Another form is logged and kept as written.
bool SqlParser::ParseFunctionPercentile(Token* name, Token*, std::string_view support_name) {
  Token* fraction = GetNextToken();
  if (fraction == nullptr) return false;
  if (!ParseExpression(fraction, EXPR_NORMAL)) PushBack(fraction);
  Token* close = GetNextCharToken(')');
  Token* within = close != nullptr ? GetNextWordToken("WITHIN") : nullptr;
  Token* group = within != nullptr ? GetNextWordToken("GROUP") : nullptr;
  Token* open = group != nullptr ? GetNextCharToken('(') : nullptr;
  Token* order = open != nullptr ? GetNextWordToken("ORDER") : nullptr;
  Token* by = order != nullptr ? GetNextWordToken("BY") : nullptr;
  Token* value = by != nullptr ? GetNextToken() : nullptr;
  Token* value_last = nullptr;
  bool descending = false;
  Token* end = nullptr;
  if (value != nullptr && ParseExpression(value, EXPR_NORMAL)) {
    value_last = GetLastToken();
    descending = GetNextWordToken("DESC") != nullptr;
    if (!descending) GetNextWordToken("ASC");
    end = GetNextCharToken(')');
  } else if (value != nullptr) {
    PushBack(value);
  }
  Token* over = end != nullptr ? GetNextWordToken("OVER") : nullptr;
  bool window = over != nullptr && ParseOverClause(over);
  Token* over_last = GetLastToken();
  // A window of the partition alone: an ORDER BY or a frame there is no
  // T-SQL of these functions.
  for (Token* t = over; window && t != over_last; t = t->next)
    window = !Is(t, "ORDER") && !Is(t, "ROWS") && !Is(t, "RANGE");
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return true;
  if (!window || !IsCharToken(over_last, ')')) {
    WarnEntry(name, SourceText(name) +
                        " kept as written: only ... WITHIN GROUP (ORDER BY value) OVER ([PARTITION BY ...]) is converted");
    return true;
  }
  Token* stop = WithInsertedAfter(over_last);
  const std::string text = ", array_agg(" + OutputRange(value, WithInsertedAfter(value_last)) + ") " +
                           OutputRange(over, stop) + (descending ? ", TRUE)" : ", FALSE)");
  Token::ChangeRaw(name, support_name);
  Token::RemoveRange(close, stop);
  AppendRaw(stop, text);
  return true;
}

// STRING_AGG(x, delimiter) [WITHIN GROUP (ORDER BY ...)] [OVER (...)]: for
// PostgreSQL the order goes inside the call, STRING_AGG(x, d ORDER BY ...).
bool SqlParser::ParseFunctionStringAgg(Token* name, Token*) {
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  if (ParseExpression(first, EXPR_NORMAL)) {
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) JoinedAsText(*this, {first, GetLastToken()});
  } else {
    PushBack(first);
  }
  if (GetNextCharToken(',') != nullptr) ReadValue(*this);
  Token* close = GetNextCharToken(')');
  Token* within = close != nullptr ? GetNextWordToken("WITHIN") : nullptr;
  if (within != nullptr) {
    Token* group = GetNextWordToken("GROUP");
    Token* open = group != nullptr ? GetNextCharToken('(') : nullptr;
    Token* order = open != nullptr ? GetNextWordToken("ORDER") : nullptr;
    Token* by = order != nullptr ? GetNextWordToken("BY") : nullptr;
    if (by == nullptr) return true;
    while (Token* t = GetNextToken()) {
      if (!ParseExpression(t, EXPR_NORMAL)) {
        PushBack(t);
        break;
      }
      ParseSortDirection(order);
      if (GetNextCharToken(',') == nullptr) break;
    }
    Token* end = GetNextCharToken(')');
    if (end != nullptr && IsTarget(SQL_POSTGRESQL)) {
      Token::RemoveRange(close, open);
      PrependRaw(order, " ");
    }
  }
  ReadOver(*this);
  name->data_class = DATA_STRING;
  return true;
}
