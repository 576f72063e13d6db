// The select list: quantifiers, items with their aliases, the T-SQL
// assignment items (@v = expression) and the INTO clause.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/postgres_keywords.h"
#include "sqlparser/queries/query_words.h"

using sqlquery::IsCharToken;
using sqlquery::Is;
using sqlquery::Len;
using sqlquery::Txt;
using sqltext::OutputText;
using sqltext::QuotesDoubled;
using sqltext::SourceText;
using sqltext::WithInsertedAfter;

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

// 'name' or N'name', a T-SQL column alias: the quoted name "name", or for
// PostgreSQL what the same name in brackets becomes, a plain one bare
// ('Total' is Total, which an unquoted Total in ORDER BY finds) and any
// other quoted with its letters ("Total Sales").
std::string StringAlias(const SqlParser& p, const Token* s) {
  std::string_view text(s->source, s->source_len);
  if (!text.empty() && (text.front() == 'N' || text.front() == 'n')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
  const bool postgres = p.IsTarget(SQL_POSTGRESQL) && !text.empty();
  std::string name = postgres ? "[" : "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
    if (text[i] == (postgres ? ']' : '"')) name += text[i];
    name += text[i];
  }
  name += postgres ? ']' : '"';
  return postgres ? SqlParser::PostgresNamePart(name) : name;
}

// PostgreSQL keywords that name a column only after AS (SELECT 1 year fails).
bool NeedsAs(const Token* alias) { return pgwords::Counts(sqltext::OutputText(alias), pgwords::kLabelNeedsAs); }

// The query's first token begins the statement: no "(" stands before it.
bool StandsFirst(const Token* start) {
  const Token* t = start->prev;
  while (t != nullptr && (t->IsRemoved() || Token::IsBlank(t) || t->type == TOKEN_COMMENT)) t = t->prev;
  return !IsCharToken(t, '(');
}

// The text first..last writes, trimmed, with the blanks the writer keeps
// between a word and text a translator put against it (")::INT" before AS).
std::string WrittenRange(const Token* first, const Token* last) {
  auto word_char = [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == '_' || u == '$' || u >= 0x80;
  };
  std::string text;
  bool after_word = false;  // a blank goes before a word of the text
  for (const Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved()) {
      std::string written = OutputText(t);
      if (after_word && !written.empty() && word_char(written[0]) && !(t->flags & TOKEN_INSERTED)) text += ' ';
      after_word = false;
      if (t->replacement != nullptr && !written.empty()) {
        if (t->source != nullptr && t->source_len > 1) {
          if (t->source[0] == '[' && !text.empty() && t->prev != nullptr && !(t->prev->flags & TOKEN_INSERTED) &&
              word_char(text.back()) && word_char(written[0]))
            text += ' ';
          after_word = t->source[t->source_len - 1] == ']' && word_char(written.back());
        }
        if ((t->flags & TOKEN_INSERTED) && written.size() > 1 && !word_char(written[0]) && word_char(written.back()))
          after_word = true;
      }
      text += written;
    }
    if (t == last) break;
  }
  size_t from = text.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return std::string();
  return text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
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
                                TokenRefList* into_targets, Token** count, bool* percent, Token** limit_last,
                                SelectAssignments* assignments_out) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSelectList(%.*s)", Len(start), Txt(start));
  bool into = false, rewritten = false, aggregate = false, list = false;
  // An IDENTITY(...) of a statement that ended early counts for no other.
  if (select_kind == SELECT_STATEMENT) routine_.select_identity = {};
  // A DISTINCT list's items are what its ORDER BY may name: they stay as written.
  const bool distinct = PeekNextWordToken("DISTINCT") != nullptr;
  ParseSelectQuantifier(count, percent, limit_last);

  ShortList<Assignment, 4> assignments;
  std::vector<SelectAssignment> read;  // the same items, for assignments_out
  ShortList<Token*, 8> firsts;
  ShortList<Token*, 8> commas;
  // For the columns of a table or view the list makes, and the names a
  // statement's result set gives: only such lists ask.
  std::vector<SelectItemName> named;
  bool sqlserver = IsSqlServerSource();
  const bool name_items = sqlserver && (select_kind == SELECT_STATEMENT || select_kind == SELECT_VIEW);
  if (name_items) named.reserve(16);  // one allocation for most lists
  auto add_item = [&](Token* t) {
    if (items != nullptr) items->Add(t);
    if (name_items && t != nullptr) named.push_back(SelectItemName{firsts.empty() ? t : firsts[firsts.size() - 1], t});
    // The name of an IDENTITY(...) item, read as the item's alias.
    RoutineState::SelectIdentity& identity = routine_.select_identity;
    if (identity.call != nullptr && identity.column.empty() && t != nullptr && t != identity.call)
      identity.column = OutputText(t);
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
    if (select_kind == SELECT_CURSOR && routine_.select_item_kinds != nullptr) NoteCursorItemKind(q, GetLastToken());
    bool single = GetLastToken() == q && q->type == TOKEN_IDENT;
    // A constant the INSERT gives a BIT column of the script.
    bool converted = false;
    if (select_kind == SELECT_INSERT_SOURCE && firsts.size() <= insert_kinds_.size() && GetLastToken() == q) {
      if (insert_kinds_[firsts.size() - 1] == ScriptTypes::KIND_BIT) ConvertBitLiteral(q);
      else converted = ConvertTextToNumber(insert_kinds_[firsts.size() - 1], q);  // a text the number column takes
    }
    // A value known to be a fraction that the INSERT gives an integer column
    // is cut toward zero.
    if (select_kind == SELECT_INSERT_SOURCE && firsts.size() <= insert_kinds_.size() && !converted && !distinct &&
        !IsCharToken(q, '*') &&
        (insert_kinds_[firsts.size() - 1] == ScriptTypes::KIND_INTEGER ||
         insert_kinds_[firsts.size() - 1] == ScriptTypes::KIND_BIGINT))
      TruncateAssignedInteger(q, GetLastToken(), true);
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
        SelectAssignment item;
        item.variable = q;
        item.equals = equals;
        Token* open = GetNextCharToken('(');
        Token* select = open != nullptr ? GetNextWordToken("SELECT") : nullptr;
        if (select != nullptr) {
          ParseSelectStatement(select, ROUTINE_NONE, SELECT_ASSIGNMENT_ITEM, nullptr, &a.list_end, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
          a.close = GetNextCharToken(')');
          a.open = open;
          ReadXmlMethodAfter(open);  // (SELECT ... FOR XML PATH(''), TYPE).value(...)
          // The subquery may be an operand of a longer expression.
          Token* before = GetLastToken();
          ParseOperators(open, EXPR_NORMAL);
          if (GetLastToken() != before) a.open = nullptr;
          item.first = open;
          item.last = GetLastToken();
          // @v += (SELECT ...): the variable joins the value.
          Token* op = Token::BlankBefore(equals) ? nullptr : static_cast<Token*>(equals->prev);
          if (IsCompoundOperator(op) && !IsSqlServerTarget()) {
            a.op = op;
            a.open = nullptr;
            if (q->replacement == nullptr) ConvertIdentifier(q, IDENT_VARIABLE);
            if (!Token::IsBlank(open->prev)) PrependRaw(open, " ");
            RewriteCompoundAssignment(q, op, open, GetLastToken());
            ConvertAssignedValue(FindVariableOrParameter(q), open, GetLastToken(), true);
          }
        } else {
          PushBack(open);
          // The value may read the row count, before the SELECT statement.
          Token* rowcount_anchor = _rowcount_anchor;
          if (select_kind == SELECT_STATEMENT && StandsFirst(start)) _rowcount_anchor = start;
          Token* value = GetNextToken();
          // The value's columns and calls are watched; a string variable
          // joins strings with "+".
          OperandWatch watch;
          OperandWatch* outer_watch = operand_watch_;
          Token* outer_chain = string_chain_start_;
          int32_t subselects = routine_.subselect_count;
          operand_watch_ = assignments_out != nullptr ? &watch : nullptr;
          Token* declared = IsTarget(SQL_POSTGRESQL) ? FindVariableOrParameter(q) : nullptr;
          string_chain_start_ = declared != nullptr && declared->data_class == DATA_STRING ? value : nullptr;
          bool parsed = value != nullptr && ParseExpression(value, EXPR_NORMAL);
          operand_watch_ = outer_watch;
          string_chain_start_ = outer_chain;
          if (value != nullptr && !parsed) PushBack(value);
          else if (value != nullptr && GetLastToken() == value) {
            if (!ConvertBitValue(q, value) && !ConvertToBit(q, value, value)) ConvertIntegerColumnToBit(q, value);
          } else if (value != nullptr) {
            ConvertToBit(q, value, GetLastToken());
          }
          if (parsed) {
            item.first = value;
            item.last = GetLastToken();
            item.aggregate = watch.aggregate;
            item.columns_known = !watch.query && !watch.window && routine_.subselect_count == subselects;
            item.columns = std::move(watch.columns);
          }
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
        item.compound = a.op != nullptr;
        assignments.push_back(a);
        read.push_back(std::move(item));
      } else {
        // name = expression is a T-SQL column alias: expression AS name.
        Token* value = GetNextToken();
        if (value != nullptr && !ParseExpression(value, EXPR_NORMAL)) PushBack(value);
        if (!IsSqlServerTarget()) {
          Token* last = GetLastToken();
          Token::RemoveRange(q, equals);
          Append(last, " AS ", start);
          if (q->type == TOKEN_STRING) AppendRaw(last, StringAlias(*this, q));  // 'name' = expression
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
      if (!IsSqlServerTarget()) {
        Token::ChangeRaw(h, StringAlias(*this, h));  // expression 'name'
        if (!after_as && IsTarget(SQL_POSTGRESQL) && NeedsAs(h)) PrependRaw(h, "AS ");
      }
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
  if (select_kind == SELECT_STATEMENT) {
    std::vector<std::string> names;
    names.reserve(named.size());
    bool distinct_names = !named.empty();
    for (const SelectItemName& item : named) {
      const bool plain = item.name != item.first || item.first->role == ROLE_PLAIN_COLUMN;
      if (!plain || item.name->source == nullptr || IsCharToken(item.first, '*')) {
        distinct_names = false;
        break;
      }
      std::string key = ScriptTypes::Key(SourceText(item.name));
      key.erase(0, key.rfind('.') + 1);
      distinct_names = distinct_names && std::find(names.begin(), names.end(), key) == names.end();
      names.push_back(std::move(key));
    }
    routine_.select_names_distinct = distinct_names;
  }
  if (select_kind == SELECT_VIEW && routine_.view_name != nullptr && routine_.view_name->source != nullptr) {
    LearnSelectColumns(SourceText(routine_.view_name), named, list_end, nullptr, true);
    routine_.view_name = nullptr;  // a UNION's later branches name no columns
  }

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
      // A permanent table the script creates keeps the columns its CREATE gives.
      const bool learn = !temp.empty() || script_types_.Find(RoutineKey(), SourceText(t)) == nullptr;
      LearnSelectColumns(SourceText(t), named, t,
                         routine_.select_identity.call == nullptr && !aggregate && !distinct
                             ? &routine_.select_identity
                             : nullptr,
                         learn);
      if (routine_.select_identity.call != nullptr || routine_.select_identity.copied)
        routine_.select_identity.table = name;
      Prepend(at, " AS ", start);
      Token::RemoveRange(into_word, t);
      Token::Remove(into_word, true);
      into = true;
      ++routine_.select_intos;  // data a TRY keeps when a later statement fails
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
    bool complete = read.size() == assignments.size() && firsts.size() == read.size() &&
                    commas.size() + 1 == read.size();
    for (const SelectAssignment& item : read)
      if (item.first == nullptr) complete = false;
    // WITH c AS (...) SELECT @a = (SELECT ... FROM c): the common tables
    // belong to a query, which stores its row as one with FROM does.
    const bool common_tables =
        IsTarget(SQL_POSTGRESQL) && select_kind == SELECT_STATEMENT && routine_.result_set_start != nullptr;
    if (PeekNextWordToken("FROM") != nullptr || common_tables) {
      // SELECT @a = x, @b = y FROM t: SELECT x, y INTO a, b FROM t, or a loop
      // over the rows, which the statement's end decides.
      SelectAssignments found;
      found.list_end = list_end;
      for (size_t i = 0; i < assignments.size(); ++i) {
        if (complete) {
          read[i].comma = i < commas.size() ? commas[i] : nullptr;
          found.items.push_back(std::move(read[i]));
        } else {
          SelectAssignment plain;
          plain.variable = assignments[i].variable;
          plain.equals = assignments[i].equals;
          found.items.push_back(std::move(plain));
        }
      }
      if (assignments_out != nullptr && complete) *assignments_out = std::move(found);
      else if (!IsSqlServerTarget()) WriteAssignmentInto(start, found);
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

void SqlParser::WriteAssignmentInto(Token* start, const SelectAssignments& assignments) {
  Token* list_end = assignments.list_end;
  for (size_t i = 0; i < assignments.items.size(); ++i) {
    const SelectAssignment& a = assignments.items[i];
    if (i == 0) Append(list_end, " INTO ", start);
    else AppendRaw(list_end, ", ");
    AppendCopy(list_end, a.variable);
    Token::RemoveRange(a.variable, a.equals);
  }
}

bool SqlParser::ReadsAssignedVariable(const std::vector<SelectAssignment>& items, size_t count, const Token* t) {
  if (t->source == nullptr || t->source_len < 2 || t->source[0] != '@') return false;
  for (size_t i = 0; i < count && i < items.size(); ++i) {
    const Token* v = items[i].variable;
    if (v->source_len == t->source_len && EqualsNoCase(v->source, t->source, t->source_len)) return true;
  }
  return false;
}

bool SqlParser::ReadsAssignedVariables(const SelectAssignments& assignments) {
  const std::vector<SelectAssignment>& items = assignments.items;
  for (size_t i = 1; i < items.size(); ++i)
    for (const Token* t = items[i].first; t != nullptr; t = t->next) {
      if (!t->IsRemoved() && ReadsAssignedVariable(items, i, t)) return true;
      if (t == items[i].last) break;
    }
  return false;
}

void SqlParser::WriteAssignmentLoop(Token* at, Token* last, SelectAssignments& assignments) {
  tk_logger::log(tk_log_detail, "SqlParser::WriteAssignmentLoop");
  std::vector<SelectAssignment>& items = assignments.items;
  // Whether a token reads a variable the items assign.
  auto assigned = [&items](const Token* t) { return ReadsAssignedVariable(items, items.size(), t); };
  // A column operand the loop's query gives the body: not a variable nor a
  // constant word.
  auto column = [](const Token* t) {
    return t->source != nullptr && t->source_len > 0 && t->source[0] != '@' && !Is(t, "NULL") && !Is(t, "TRUE") &&
           !Is(t, "FALSE") && !Token::IsNumber(t);
  };

  // An item that reads the variables assigned is evaluated in the body, row
  // by row; the others are columns of the query.
  std::vector<bool> in_body(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    SelectAssignment& a = items[i];
    bool reads = a.compound;
    for (Token* t = a.first; t != nullptr && !reads; t = t->next) {
      if (!t->IsRemoved() && assigned(t)) reads = true;
      if (t == a.last) break;
    }
    if (!reads) continue;
    bool known = a.columns_known && !a.aggregate;
    for (Token* c : a.columns)
      if (c->IsRemoved() && column(c)) known = false;
    if (known) in_body[i] = true;
    else
      tk_logger::log(tk_log_user, "SELECT %.*s = ...: the value is read with the variables' values before the query",
                     Len(a.variable), Txt(a.variable));
  }

  int count = 0;
  auto alias = [&count]() { return "c" + std::to_string(++count); };
  std::vector<std::string> item_alias(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    if (!in_body[i]) item_alias[i] = alias();
  // The columns the body reads, each once: (text, alias).
  std::vector<std::pair<std::string, std::string>> columns;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!in_body[i]) continue;
    for (Token* c : items[i].columns) {
      if (!column(c)) continue;
      std::string text = OutputText(c);
      auto found = std::find_if(columns.begin(), columns.end(), [&text](const auto& e) { return e.first == text; });
      if (found == columns.end()) found = columns.insert(columns.end(), {text, alias()});
      Token::ChangeRaw(c, "select_row." + found->second);
    }
  }

  std::string body;
  for (size_t i = 0; i < items.size(); ++i) {
    const SelectAssignment& a = items[i];
    body += OutputText(a.variable) + " := ";
    // The value from after "=": a compound assignment wrote its variable there.
    if (in_body[i]) body += WrittenRange(a.equals->next, WithInsertedAfter(a.last));
    else body += "select_row." + item_alias[i];
    body += "; ";
  }

  // The select list keeps the other items, each with its alias, and takes
  // the columns the body reads. Comments stay, and so do line ends, which
  // end line comments.
  auto remove = [](Token* first, Token* last) {
    for (Token* t = first; t != nullptr; t = t->next) {
      if (t->type != TOKEN_COMMENT && t->chr != '\n') t->flags |= TOKEN_REMOVED;
      if (t == last) break;
    }
  };
  bool any_kept = false;
  for (size_t i = 0; i < items.size(); ++i) {
    SelectAssignment& a = items[i];
    if (in_body[i]) {
      // With the "," before it after a kept item, else with the "," and
      // blanks after it. The blank after SELECT stays.
      if (any_kept && items[i - 1].comma != nullptr) remove(items[i - 1].comma, WithInsertedAfter(a.last));
      else if (i + 1 < items.size() && a.comma != nullptr) remove(a.variable, items[i + 1].variable->prev);
      else remove(a.variable, WithInsertedAfter(a.last));
      continue;
    }
    remove(a.variable, a.equals);
    Token::RemoveSpaceAfter(a.equals);
    Append(a.last, " AS ", at);
    AppendRaw(a.last, item_alias[i]);
    any_kept = true;
  }
  std::string added;
  for (const auto& [text, name] : columns) {
    if (any_kept || !added.empty()) added += ", ";
    added += text + " AS " + name;
  }
  if (!any_kept && columns.empty()) added = "1";
  if (!added.empty()) AppendRaw(assignments.list_end, added);

  routine_.assignment_loop_for = Prepend(at, "FOR ", at);
  PrependRaw(at, "select_row");
  Prepend(at, " IN ", at);
  routine_.assignment_loop_body = Append(last, " LOOP ", at);
  AppendRaw(last, body);
  routine_.assignment_loop_end = Append(last, "END LOOP", at);
  routine_.select_row_needed = 1;
}

// SELECT @bit = int_column: T-SQL's 0 is FALSE and any other number TRUE.
// The column is looked up in the FROM ahead.
bool SqlParser::ConvertIntegerColumnToBit(Token* variable, Token* value) {
  if (!IsBitVariable(variable) || value->source == nullptr || value->source_len == 0 || value->source[0] == '@' ||
      value->type == TOKEN_STRING || Token::IsNumber(value))
    return false;
  const ScriptTypes::Kind kind = number_kinds::ColumnKindAhead(*this, value);
  if (kind != ScriptTypes::KIND_INTEGER && kind != ScriptTypes::KIND_BIGINT) return false;
  PrependRaw(value, "(");
  AppendRaw(sqltext::WithInsertedAfter(value), ") <> 0");
  return true;
}

// Whether `end` is the last token written before `anchor`, past blanks,
// comments, ";" and removed tokens, and past inserted ones with `inserted`.
bool SqlParser::WrittenRightBefore(Token* end, Token* anchor, bool inserted) {
  if (end == nullptr || anchor == nullptr) return false;
  Token* b = anchor->prev;
  while (b != nullptr && b != end &&
         (b->IsRemoved() || Token::IsBlank(b) || b->type == TOKEN_COMMENT || sqltext::WrittenText(b).empty() ||
          sqltext::WrittenText(b) == ";" || (inserted && (b->flags & TOKEN_INSERTED))))
    b = b->prev;
  return b == end;
}

bool SqlParser::CountAssignmentLoopRows(Token* anchor) {
  std::vector<std::pair<Token*, Token*>> loops;
  if (WrittenRightBefore(routine_.assignment_loop_end, anchor, false)) {
    loops.emplace_back(routine_.assignment_loop_for, routine_.assignment_loop_body);
    routine_.assignment_loop_for = nullptr;
  } else if (WrittenRightBefore(routine_.branch_loops_if_last, anchor, true)) {
    loops = std::move(routine_.branch_loops);
    routine_.branch_loops.clear();
    // Without ELSE, the count read before the IF stands when the branch does not run.
    Token* before = routine_.branch_loops_if;
    routine_.branch_loops_if = nullptr;
    if (before != nullptr && !ReadRowCountBefore(before)) return false;
  } else {
    return false;
  }
  routine_.rowcount_needed = 1;
  for (const auto& [for_word, body] : loops) {
    if (for_word == nullptr) continue;
    PrependRaw(for_word, "v_sqlrowcount := 0; ");
    InsertRawAfter(body, "v_sqlrowcount := v_sqlrowcount + 1; ");
  }
  return true;
}

void SqlParser::LearnSelectColumns(std::string_view table, const std::vector<SelectItemName>& items, Token* after,
                                   RoutineState::SelectIdentity* identity, bool learn) {
  if (!IsSqlServerSource() || items.empty() || table.empty()) return;
  const std::string_view routine = RoutineKey();
  const std::string_view source = number_kinds::OneTableAhead(*this, after);
  auto is_star = [](const Token* t) {
    return IsCharToken(t, '*') || (t->source != nullptr && t->source_len > 2 && t->source[t->source_len - 1] == '*');
  };
  // A "*" of a join or of no table of the script: the columns' order is not known.
  const ScriptTypes::Columns* source_columns = source.empty() ? nullptr : script_types_.Find(routine, source);
  for (const SelectItemName& item : items)
    if (is_star(item.first) && source_columns == nullptr) return;
  const ScriptTypes::Columns copy = source_columns != nullptr ? *source_columns : ScriptTypes::Columns();
  const ScriptTypes::IdentityTable* found =
      source_columns != nullptr ? script_types_.FindIdentityTable(routine, source) : nullptr;
  const ScriptTypes::IdentityTable source_identity = found != nullptr ? *found : ScriptTypes::IdentityTable();
  // The name a column takes: the part of its name after the last ".".
  auto last_part = [](std::string text) {
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
  };
  if (learn) script_types_.StartTable(routine, table);
  ScriptTypes::IdentityTable kept;  // the new table's identity, if it keeps one
  int identities = 0;
  ScriptTypes::Kind identity_kind = ScriptTypes::KIND_UNKNOWN;
  std::string identity_column;  // as the output writes it
  for (const SelectItemName& item : items) {
    if (is_star(item.first)) {
      for (const auto& [column, kind] : copy) {
        if (learn)
          script_types_.AddColumn(routine, table, column, kind, script_types_.ColumnLength(routine, source, column),
                                  script_types_.ColumnNational(routine, source, column),
                                  script_types_.ColumnDigits(routine, source, column));
        if (!source_identity.identity.empty() && ScriptTypes::Key(column) == source_identity.identity) {
          ++identities;
          identity_kind = kind;
          identity_column = source_identity.identity;
          kept.identity = source_identity.identity;
        }
      }
      kept.filled.insert(kept.filled.end(), source_identity.filled.begin(), source_identity.filled.end());
      continue;
    }
    const std::string name = last_part(SourceText(item.name));
    int length = -1, digits = -1;
    bool national = false;
    ScriptTypes::Kind kind = ScriptTypes::KIND_UNKNOWN;
    if (item.first->role == ROLE_PLAIN_COLUMN) kind = number_kinds::ColumnKindAhead(*this, item.first, &length, &national, &digits);
    if (learn) script_types_.AddColumn(routine, table, name, kind, length, national, digits);
    // The identity column read alone, under its name or another.
    if (!source_identity.identity.empty() && item.first->role == ROLE_PLAIN_COLUMN &&
        ScriptTypes::Key(last_part(SourceText(item.first))) == source_identity.identity) {
      ++identities;
      identity_kind = kind;
      identity_column = last_part(OutputText(item.name));
      kept.identity = ScriptTypes::Key(name);
    } else {
      kept.filled.push_back(last_part(OutputText(item.name)));
    }
  }
  if (identities != 1 || identity == nullptr) return;
  kept.seed = source_identity.seed;
  kept.step = source_identity.step;
  if (learn) script_types_.AddIdentityTable(routine, table, kept);
  // The column as PostgreSQL names it: a plain name only.
  if (!IsPlainPostgresName(identity_column)) return;
  identity->copied = true;
  identity->integer = identity_kind == ScriptTypes::KIND_INTEGER || identity_kind == ScriptTypes::KIND_BIGINT;
  identity->seed = kept.seed;
  identity->step = kept.step;
  identity->column = identity_column;
}

// SELECT IDENTITY(type, seed, step) AS c ... INTO t in a routine, for
// PostgreSQL: after the statement (once the body is read) the column of the
// table it created becomes an identity that goes on after its largest value
// (its smallest when descending), so later INSERTs that leave it out are
// numbered as in T-SQL. So does the identity column SELECT * INTO t copies
// from the one table it reads, when the query neither groups nor joins
// sets of rows (T-SQL's new column then keeps the IDENTITY property).
void SqlParser::AddSelectIntoIdentity(Token* start) {
  RoutineState::SelectIdentity identity = std::move(routine_.select_identity);
  routine_.select_identity = {};
  if ((identity.call == nullptr && !identity.copied) || !identity.integer || identity.column.empty() ||
      identity.table.empty() || routine_.object_type == ROUTINE_NONE || learning_)
    return;
  Token* end = StatementEndToken();
  if (end == nullptr) return;
  if (identity.copied) {
    int depth = 0;
    for (Token* t = start; t != nullptr; t = t->next) {
      if (IsCharToken(t, '(')) ++depth;
      if (IsCharToken(t, ')')) --depth;
      if (depth == 0 && (t->flags & TOKEN_INSERTED) == 0 &&
          (Is(t, "GROUP") || Is(t, "UNION") || Is(t, "EXCEPT") || Is(t, "INTERSECT")))
        return;
      if (t == end) break;
    }
  }
  const bool descending = !identity.step.empty() && identity.step[0] == '-';
  // pg_get_serial_sequence takes the column's name as stored.
  std::string stored = identity.column;
  if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"') {
    stored = stored.substr(1, stored.size() - 2);
  } else {
    for (char& c : stored) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string& t = identity.table;
  const std::string& c = identity.column;
  // The second line goes in first: each goes right after the statement.
  std::string text = "PERFORM setval(pg_get_serial_sequence('" + QuotesDoubled(t) + "', '" + QuotesDoubled(stored) +
                     "'), " + (descending ? "min(" : "max(") + c + ")) FROM " + t + ";";
  routine_.statement_followers.push_back({end, start, std::move(text)});
  text = "ALTER TABLE " + t + " ALTER COLUMN " + c + " SET NOT NULL, ALTER COLUMN " + c +
         " ADD GENERATED BY DEFAULT AS IDENTITY (START WITH " + identity.seed + " INCREMENT BY " + identity.step +
         (descending ? " MAXVALUE " : " MINVALUE ") + identity.seed + ");";
  routine_.statement_followers.push_back({end, start, std::move(text)});
  // They set ROW_COUNT: T-SQL's count of the rows selected is read before them.
  routine_.rowcount_lines.push_back({end, {{end, start, "GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;"}}});
}
