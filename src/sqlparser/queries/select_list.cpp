// The select list: quantifiers, items with their aliases, the T-SQL
// assignment items (@v = expression) and the INTO clause.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/postgres_keywords.h"
#include "sqlparser/queries/query_words.h"

using sqlquery::IsCharToken;
using sqlquery::Is;
using sqlquery::Len;
using sqlquery::Txt;

namespace {

// COUNT, SUM, MIN, MAX or AVG followed by "(": the function translators
// leave a call they do not know as a plain word.
bool IsAggregateCall(SqlParser& p, Token* t) {
  if (p.IsAggregateFunction(t)) return true;
  if (t == nullptr || t->type != TOKEN_WORD) return false;
  bool name = Is(t, "COUNT") || Is(t, "SUM") || Is(t, "MIN") || Is(t, "MAX") || Is(t, "AVG");
  Token* next = t->next;
  while (next != nullptr && (Token::IsBlank(next) || next->type == TOKEN_COMMENT)) next = next->next;
  return name && IsCharToken(next, '(');
}

// An alias written after an expression; after AS any name is one.
bool IsItemAlias(SqlParser& p, Token* h, bool after_as) {
  if (h == nullptr) return false;
  if (after_as) return h->type != TOKEN_CHAR;
  if (h->type == TOKEN_STRING) return p.IsSqlServerSource();
  return sqlquery::IsAliasWord(p, h);
}

// 'name' or N'name', a T-SQL column alias, as the quoted name "name".
std::string QuotedAlias(const Token* s) {
  std::string_view text(s->source, s->source_len);
  if (!text.empty() && (text.front() == 'N' || text.front() == 'n')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
  std::string name = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
    if (text[i] == '"') name += '"';
    name += text[i];
  }
  name += '"';
  return name;
}

// PostgreSQL keywords that name a column only after AS (SELECT 1 year fails).
bool NeedsAs(const Token* alias) { return pgwords::Counts(sqltext::OutputText(alias), pgwords::kLabelNeedsAs); }

// The query's first token begins the statement: no "(" stands before it.
bool StandsFirst(const Token* start) {
  const Token* t = start->prev;
  while (t != nullptr && (t->IsRemoved() || Token::IsBlank(t) || t->type == TOKEN_COMMENT)) t = t->prev;
  return !IsCharToken(t, '(');
}

struct Assignment {
  Token* variable;
  Token* equals;
  Token* open;      // "(" of @v = (SELECT ...)
  Token* list_end;  // last token of that subquery's select list
  Token* close;
  Token* op = nullptr;  // the operator of @v += x and the other compound forms
};

}  // namespace

bool SqlParser::ParseSelectList(Token* start, SelectKind select_kind, bool* has_into, bool* statement_rewritten,
                                bool* has_aggregate, bool* has_list, TokenRefList* first_items, TokenRefList* items,
                                TokenRefList* into_targets, Token** count, bool* percent, Token** limit_last) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSelectList(%.*s)", Len(start), Txt(start));
  bool into = false, rewritten = false, aggregate = false, list = false;
  ParseSelectQuantifier(count, percent, limit_last);

  ShortList<Assignment, 4> assignments;
  ShortList<Token*, 8> firsts;
  ShortList<Token*, 8> commas;
  bool sqlserver = IsSqlServerSource();
  auto add_item = [&](Token* t) {
    if (items != nullptr) items->Add(t);
  };

  for (;;) {
    Token* q = GetNextToken();
    if (q == nullptr) break;
    if (IsCharToken(q, ')') || IsCharToken(q, ';') || Is(q, "FROM") || Is(q, "INTO")) {
      PushBack(q);
      break;
    }
    if (first_items != nullptr) first_items->Add(q);
    firsts.push_back(q);
    if (!IsCharToken(q, '*') && !ParseExpression(q, EXPR_NORMAL)) {
      PushBack(q);
      break;
    }
    bool single = GetLastToken() == q && q->type == TOKEN_IDENT;
    // A constant the INSERT gives a BIT column of the script.
    if (select_kind == SELECT_INSERT_SOURCE && firsts.size() <= insert_kinds_.size() && GetLastToken() == q &&
        insert_kinds_[firsts.size() - 1] == ScriptTypes::KIND_BIT)
      ConvertBitLiteral(q);
    if (IsAggregateCall(*this, q)) aggregate = true;
    if (IsListFunction(q)) list = true;

    Token* alias = nullptr;
    bool after_as = false;
    Token* h = GetNextToken();
    if (Is(h, "AS")) {
      after_as = true;
      h = GetNextToken();
    } else if (IsCharToken(h, '(') && PeekNextWordToken("NAMED") != nullptr) {
      // Teradata (NAMED alias).
      Token* named = GetNextWordToken("NAMED");
      Token* name = GetNextToken();
      Token* close = GetNextCharToken(')');
      if (!IsTarget(SQL_TERADATA)) {
        Token::Change(named, "AS", nullptr);
        Token::Remove(h, false);
        if (close != nullptr) Token::Remove(close, false);
      }
      alias = name;
      h = GetNextToken();
    }
    if (h == nullptr) {
      add_item(alias != nullptr ? alias : q);
      break;
    }

    if (sqlserver && !after_as && alias == nullptr && IsCharToken(h, '=')) {
      Token* equals = h;
      if (q->source != nullptr && q->source[0] == '@') {
        // @v = expression: an assignment item.
        Assignment a{q, equals, nullptr, nullptr, nullptr};
        Token* open = GetNextCharToken('(');
        Token* select = open != nullptr ? GetNextWordToken("SELECT") : nullptr;
        if (select != nullptr) {
          ParseSelectStatement(select, ROUTINE_NONE, SELECT_ASSIGNMENT_ITEM, nullptr, &a.list_end, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
          a.close = GetNextCharToken(')');
          a.open = open;
          // The subquery may be an operand of a longer expression.
          Token* before = GetLastToken();
          ParseOperators(open, EXPR_NORMAL);
          if (GetLastToken() != before) a.open = nullptr;
        } else {
          PushBack(open);
          // The value may read the row count, before the SELECT statement.
          Token* rowcount_anchor = _rowcount_anchor;
          if (select_kind == SELECT_STATEMENT && StandsFirst(start)) _rowcount_anchor = start;
          Token* value = GetNextToken();
          if (value != nullptr && !ParseExpression(value, EXPR_NORMAL)) PushBack(value);
          else if (value != nullptr && GetLastToken() == value) ConvertBitValue(q, value);
          _rowcount_anchor = rowcount_anchor;
          // @v += x: the "+" was read after @v as an operator without operand.
          Token* op = Token::BlankBefore(equals) ? nullptr : static_cast<Token*>(equals->prev);  // a space is no operator
          if (value != nullptr && GetLastToken() != equals && IsCompoundOperator(op) && !IsSqlServerTarget())
            a.op = op;
          if (q->replacement == nullptr) ConvertIdentifier(q, IDENT_VARIABLE);
          if (a.op != nullptr) {
            // @v +=x: the value keeps a blank from what goes before it.
            if (!Token::IsBlank(value->prev)) PrependRaw(value, " ");
            RewriteCompoundAssignment(q, a.op, value, GetLastToken());
          }
          if (value != nullptr && GetLastToken() != equals)
            ConvertAssignedValue(FindVariableOrParameter(q), value, GetLastToken(), a.op != nullptr);
        }
        if (q->replacement == nullptr) ConvertIdentifier(q, IDENT_VARIABLE);
        assignments.push_back(a);
      } else {
        // name = expression is a T-SQL column alias: expression AS name.
        Token* value = GetNextToken();
        if (value != nullptr && !ParseExpression(value, EXPR_NORMAL)) PushBack(value);
        if (!IsSqlServerTarget()) {
          Token* last = GetLastToken();
          Token::RemoveRange(q, equals);
          Append(last, " AS ", start);
          if (q->type == TOKEN_STRING) AppendRaw(last, QuotedAlias(q));  // 'name' = expression
          else AppendCopy(last, q);
        }
        alias = q;
      }
      single = false;
      h = GetNextToken();
    }
    if (single) q->role = ROLE_PLAIN_COLUMN;  // a plain column: its type can be looked up

    if (IsCharToken(h, ',')) {
      add_item(alias != nullptr ? alias : q);
      commas.push_back(h);
      continue;
    }
    if (h == nullptr || !IsItemAlias(*this, h, after_as)) {
      add_item(alias != nullptr ? alias : q);
      PushBack(h);
      break;
    }
    if (h->type == TOKEN_STRING) {
      if (!IsSqlServerTarget()) Token::ChangeRaw(h, QuotedAlias(h));  // expression 'name'
    } else {
      ConvertIdentifier(h, IDENT_NAME);
      if (!after_as && IsTarget(SQL_POSTGRESQL) && NeedsAs(h)) Prepend(h, "AS ", h);
      if (IsTarget(SQL_POSTGRESQL) && sqlserver) QuoteBareReservedName(h);
    }
    add_item(h);
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    commas.push_back(comma);
  }
  Token* list_end = GetLastToken();

  // INTO: a T-SQL temporary table, or variables.
  if (Token* into_word = GetNextWordToken("INTO")) {
    Token* t = GetNextToken();
    bool sqlserver = IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_DIALECT_16);
    if (sqlserver && IsTarget(SQL_POSTGRESQL) && select_kind == SELECT_STATEMENT && t != nullptr &&
        t->source != nullptr && t->source[0] != '@' && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT)) {
      // SELECT ... INTO table creates the table: CREATE TABLE table AS
      // SELECT ..., before the query's WITH; a temporary one is dropped
      // first in a routine.
      std::string temp = TempTableName(std::string_view(t->source, t->source_len));
      ConvertIdentifier(t, IDENT_OBJECT);
      std::string name = t->replacement != nullptr ? std::string(t->replacement, t->replacement_len())
                                                   : std::string(t->source, t->source_len);
      Token* at = routine_.result_set_start != nullptr ? routine_.result_set_start : start;
      if (!temp.empty() && routine_.object_type != ROUTINE_NONE) {
        PrependTempTableDrop(at, temp, start);
        NoteCreatedTempTable(temp);
      }
      Prepend(at, temp.empty() ? "CREATE TABLE " : "CREATE TEMPORARY TABLE ", start);
      PrependRaw(at, name);
      Prepend(at, " AS ", start);
      Token::RemoveRange(into_word, t);
      Token::Remove(into_word, true);
      into = true;
    } else if (sqlserver && t != nullptr && t->source != nullptr && t->source[0] == '#') {
      into = true;  // SELECT ... INTO #t creates the table: kept as written
    } else {
      PushBack(t);
      Token* last_target = nullptr;
      for (size_t i = 0;; ++i) {
        Token* target = GetNextIdentToken(IDENT_VARIABLE);
        if (target == nullptr) break;
        last_target = target;
        if (IsSqlServerTarget()) {
          ToSqlServerVariable(target);
          if (select_kind != SELECT_FOREACH && i < firsts.size()) {
            PrependCopy(firsts[i], target);
            PrependRaw(firsts[i], " = ");
          }
        }
        if (into_targets != nullptr) into_targets->Add(target);
        if (i + 1 >= firsts.size() || GetNextCharToken(',') == nullptr) break;
      }
      if (last_target != nullptr &&
          (IsTarget(SQL_SQLSERVER) || (select_kind == SELECT_FOREACH && IsOracleOrPostgreSqlTarget())))
        Token::RemoveRange(into_word, last_target);
      into = true;
    }
  }

  if (!assignments.empty()) {
    into = true;
    bool any_subquery = false;
    for (const Assignment& a : assignments)
      if (a.open != nullptr && a.list_end != nullptr) any_subquery = true;
    if (PeekNextWordToken("FROM") != nullptr) {
      // SELECT @a = x, @b = y FROM t: SELECT x, y INTO a, b FROM t.
      if (!IsSqlServerTarget()) {
        for (size_t i = 0; i < assignments.size(); ++i) {
          if (i == 0) Append(list_end, " INTO ", start);
          else AppendRaw(list_end, ", ");
          AppendCopy(list_end, assignments[i].variable);
          Token::RemoveRange(assignments[i].variable, assignments[i].equals);
        }
      }
    } else if (any_subquery && !IsTarget(SQL_POSTGRESQL)) {
      if (IsTarget(SQL_ORACLE)) {
        for (const Assignment& a : assignments) {
          if (a.open == nullptr || a.list_end == nullptr) continue;
          Append(a.list_end, " INTO ", start);
          AppendCopy(a.list_end, a.variable);
          for (Token* gone : {a.variable, a.equals, a.open, a.close})
            if (gone != nullptr) Token::Remove(gone, true);
        }
        Token::Remove(start, false);
        rewritten = true;
      }
    } else if (IsOracleOrPostgreSqlTarget()) {
      // SELECT @a = 1, @b = 2: a := 1; b := 2 (the "," is no separator of
      // PL/pgSQL statements); a := (SELECT ...) assigns a sub-query's value.
      for (const Assignment& a : assignments)
        if (a.op == nullptr) Token::ChangeRaw(a.equals, ":=");  // a compound one reads ":=" already
      Token::Remove(start, false);
      Token::RemoveSpaceAfter(start);
      if (IsTarget(SQL_POSTGRESQL))
        for (Token* comma : commas) Token::Change(comma, ";", nullptr);
    }
  }

  if (has_into != nullptr) *has_into = into;
  if (statement_rewritten != nullptr) *statement_rewritten = rewritten;
  if (has_aggregate != nullptr) *has_aggregate = aggregate;
  if (has_list != nullptr) *has_list = list;
  return true;
}
