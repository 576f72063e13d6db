// DELETE FROM table [alias] [WHERE ...] and the T-SQL form with a second
// table list, DELETE target FROM table [JOIN ...] {, table} [WHERE ...].
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/queries/join_words.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/dml_top.h"
#include "sqlparser/statements/output_clause.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// Neither removed nor a comment.
bool IsLive(const Token* t) { return !t->IsRemoved() && t->type != TOKEN_COMMENT; }

// One table of the DELETE's FROM list with the join that brings it in.
struct DeleteSource {
  Token* join_first = nullptr;  // first join keyword; none for an item's first table
  Token* join_word = nullptr;   // JOIN
  bool inner = true;
  Token* table = nullptr;       // the name; none for a derived table
  bool call = false;            // the name is a table function's, with its arguments
  Token* alias = nullptr;
  Token* on = nullptr;
  Token* condition_last = nullptr;
  bool apply = false;           // CROSS APPLY or OUTER APPLY
  Token* last = nullptr;        // the source's last token, before any ON
};

// One table reference: a name, a parenthesised query or table of values,
// alias, a derived table's column names and hints.
bool ReadSource(SqlParser& p, DeleteSource& source) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return false;
  if (IsCharToken(t, '(') && sqldml::ReadValuesTable(p)) {
    // (VALUES (a, b), ...): its rows, no call of VALUES.
    p.GetNextCharToken(')');
  } else if (IsCharToken(t, '(')) {
    p.PushBack(t);  // the query reader takes the "(" with the query
    Token* select = p.GetSelectStart();
    if (select == nullptr) {
      p.PushBack(t);
      return false;
    }
    if (!p.ParseSelectStatement(select, ROUTINE_NONE, SELECT_UPDATE_FROM, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr)) {
      p.ReadQueryFallback(select, true);
      p.GetNextCharToken(')');
    }
  } else {
    if (t->type != TOKEN_WORD && t->type != TOKEN_IDENT) {
      p.PushBack(t);
      return false;
    }
    p.PushBack(t);
    source.table = p.GetNextIdentToken(IDENT_OBJECT);
    p.ConvertTableParameterReference(source.table);  // a READONLY table parameter: unnest(p)
    // A table function's arguments; OPENJSON's with its WITH (columns).
    source.call = source.table != nullptr && p.ParseTableFunctionCall() != nullptr;
  }
  source.alias = ReadAlias(p);
  // A derived table's column names, d(a, b): no call of d.
  if (source.table == nullptr && source.alias != nullptr) sqldml::ReadDerivedColumnNames(p);
  p.ParseTableHints();
  return true;
}

// Join keywords before a joined table; false, nothing read, when none follow.
bool ReadJoin(SqlParser& p, DeleteSource& source) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return false;
  // CROSS APPLY and OUTER APPLY are read, so that their subquery is read as one.
  sqlquery::JoinWords words = sqlquery::ReadJoinWords(p, t, {.apply = true});
  if (words.join == nullptr) {
    p.PushBack(t);
    return false;
  }
  source.join_first = t;
  source.join_word = words.join;
  source.inner = words.form == sqlquery::JoinForm::kInner;  // a CROSS JOIN has no condition to move
  source.apply = words.form == sqlquery::JoinForm::kApply;
  return true;
}

// CROSS APPLY (query) x: CROSS JOIN LATERAL (query) x, and so for a table
// function's call; OUTER APPLY: LEFT JOIN LATERAL ... ON TRUE, which keeps
// the rows the query has nothing for.
void ConvertApply(SqlParser& p, Token* del, const DeleteSource& source) {
  ApplyAsLateral(p, source.join_first, source.join_word, source.last, del);
}

// Copies of the condition's tokens (comments and removed tokens left out)
// after `anchor`, in parentheses when an OR stands outside any; the last
// inserted token comes back.
Token* AppendCondition(SqlParser& p, Token* anchor, Token* first, Token* last) {
  bool wrap = HasTopLevelOr(first, last, IsLive);
  if (wrap) anchor = p.AppendRaw(anchor, "(");
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && t->type != TOKEN_COMMENT) anchor = p.AppendCopy(anchor, t);
    if (t == last) break;
  }
  if (wrap) anchor = p.AppendRaw(anchor, ")");
  return anchor;
}

void PrependCondition(SqlParser& p, Token* anchor, Token* first, Token* last) {
  bool wrap = HasTopLevelOr(first, last, IsLive);
  if (wrap) p.PrependRaw(anchor, "(");
  std::vector<Token*> run;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && t->type != TOKEN_COMMENT) run.push_back(t);
    if (t == last) break;
  }
  for (Token* t : run) p.PrependCopy(anchor, t);
  if (wrap) p.PrependRaw(anchor, ")");
}

Token* NextSignificant(Token* t) {
  for (Token* n = t != nullptr ? Token::NextPastBlank(t) : nullptr; n != nullptr; n = Token::NextPastBlank(n))
    if (!n->IsRemoved() && n->type != TOKEN_COMMENT && !Token::IsBlank(n)) return n;
  return nullptr;
}

// Whether `a` and `b` end in the same name, schemas aside: Sales.t and t
// may be one table.
bool SameLastName(const Token* a, const Token* b) {
  auto last = [](const Token* t) {
    std::string text = OutputText(t);
    size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
  };
  std::string x = last(a), y = last(b);
  return !x.empty() && x.size() == y.size() && EqualsNoCase(x.data(), y.data(), x.size());
}

// `w` with `condition` added by AND, in parentheses when an OR stands
// outside any; WHERE `condition` after `list_last` when there is no WHERE.
void AddDeleteCondition(SqlParser& p, Token* del, Token* where, Token* where_last, Token* list_last,
                        std::string_view condition) {
  if (where == nullptr) {
    p.AppendRaw(p.Append(list_last, " WHERE ", del), condition);
    return;
  }
  Token* first = NextSignificant(where);
  if (first != nullptr && HasTopLevelOr(first, where_last, IsLive)) {
    p.PrependRaw(first, "(");
    p.AppendRaw(where_last, ")");
  }
  p.AppendRaw(p.Append(where_last, " AND ", del), condition);
}

// DELETE target FROM t1 a, t2 b WHERE c becomes MERGE INTO t1 a USING
// (SELECT * FROM t2) b ON c WHEN MATCHED THEN DELETE.
void ConvertDeleteToMerge(SqlParser& p, Token* del, Token* from1, Token* target, Token* from2,
                          const std::vector<std::vector<DeleteSource>>& items, const std::vector<Token*>& commas,
                          Token* where) {
  Token* last = p.GetLastToken();
  if (!commas.empty()) Token::Change(commas[0], " USING", del);
  for (size_t i = 1; i < items.size(); ++i) {
    const DeleteSource& source = items[i][0];
    if (source.table == nullptr) continue;  // a derived table is a query already
    p.Prepend(source.table, "(SELECT * FROM ", del);
    p.AppendRaw(source.table, ")");
  }
  Token::Change(del, "MERGE", del);
  Token::Change(from2, "INTO", from2);
  // In the letter case of WHERE, else of DELETE.
  Token* when = p.Append(last, "\nWHEN MATCHED THEN DELETE", del);
  if (where != nullptr) Token::Change(when, "WHEN MATCHED THEN DELETE", where);
  if (where != nullptr) Token::Change(where, "ON", where);
  if (from1 != nullptr) Token::Remove(from1, false);
  Token::Remove(target, false);
}

}  // namespace

bool SqlParser::ParseDeleteStatement(Token* del) {
  if (del == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeleteStatement(%.*s)", Len(del), Txt(del));
  routine_.statement_start = del;
  if (IsSource(SQL_TERADATA) && !IsTarget(SQL_TERADATA) && Is(del, "DEL")) Token::Change(del, "DELETE", nullptr);

  sqldml::DmlTop top;
  if (IsSqlServerSource()) top = sqldml::ReadDmlTop(*this);
  routine_.read_lock_hint = {};
  Token* next = GetNextToken();
  if (next == nullptr) return false;
  Token* from1 = nullptr;
  Token* target = nullptr;
  Token* from2 = nullptr;
  sqldml::OutputClause output;
  Token* table = nullptr;  // the one table of DELETE FROM t and DELETE t
  Token* alias = nullptr;
  if (Is(next, "FROM")) {
    from1 = next;
    table = GetNextIdentToken(IDENT_OBJECT);
    if (table == nullptr) return false;
    ParseTableHints();
    sqldml::ReadOutputClause(*this, output);
    if ((from2 = GetNextWordToken("FROM")) != nullptr) {
      target = table;  // DELETE FROM target FROM ...
      table = nullptr;
    } else if (output.output == nullptr) {
      alias = ReadAlias(*this);
      ParseTableHints();
      sqldml::ReadOutputClause(*this, output);
    }
  } else {
    target = next;
    if (target->type == TOKEN_WORD || target->type == TOKEN_IDENT) ConvertIdentifier(target, IDENT_OBJECT);
    ParseTableHints();
    sqldml::ReadOutputClause(*this, output);
    from2 = GetNextWordToken("FROM");
    if (from2 == nullptr) {
      // T-SQL may leave out FROM; PostgreSQL requires it.
      if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || target->type == TOKEN_CHAR) return false;
      Append(del, " FROM", del);
      table = target;
      if (output.output == nullptr) {
        alias = ReadAlias(*this);
        ParseTableHints();
        sqldml::ReadOutputClause(*this, output);
      }
      target = nullptr;
    }
  }

  // READPAST on the one table: TOP skips the rows others hold.
  top.skip = routine_.read_lock_hint.skip;
  routine_.read_lock_hint = {};
  // The second table list, read once with its joins.
  std::vector<std::vector<DeleteSource>> items;
  std::vector<Token*> commas;  // between the items
  if (from2 != nullptr) {
    for (;;) {
      std::vector<DeleteSource> item;
      DeleteSource first_source;
      if (!ReadSource(*this, first_source)) break;
      item.push_back(first_source);
      for (;;) {
        DeleteSource source;
        if (!ReadJoin(*this, source)) break;
        if (!ReadSource(*this, source)) {
          item.push_back(source);
          break;
        }
        source.last = GetLastToken();
        if (Token* on = GetNextWordToken("ON")) {
          ParseBooleanExpression(COND_JOIN_ON, on, nullptr, nullptr, nullptr, nullptr);
          source.on = on;
          source.condition_last = GetLastToken();
        }
        item.push_back(source);
      }
      items.push_back(item);
      Token* comma = GetNextCharToken(',');
      if (comma == nullptr) break;
      commas.push_back(comma);
    }
  }
  Token* list_last = GetLastToken();

  routine_.last_fetched_cursor = nullptr;
  Token* where = nullptr;
  Token* where_last = nullptr;
  ParseWhereClause(WHERE_OF_DELETE, &where, &where_last, nullptr);
  if (table != nullptr && items.empty() && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL))
    NoteRowChange(del, table, where, where_last);
  // The rows TOP (n) or SET ROWCOUNT chooses among the joined tables, as
  // written before the rewrite below moves their conditions.
  const bool limited_rows = (top.top != nullptr || routine_.rowcount_limit != 0) && target != nullptr &&
                            from2 != nullptr && !items.empty() && (where == nullptr || where_last != nullptr);
  std::string joined_rows = limited_rows ? sqldml::LiveText(NextSignificant(from2), where != nullptr ? where_last : list_last)
                                         : std::string();
  // A list of tables, none joined to another.
  bool plain_list = !items.empty();
  for (const auto& item : items) plain_list = plain_list && item.size() == 1;
  if (IsTarget(SQL_DIALECT_15) && target != nullptr && from2 != nullptr && plain_list) {
    ConvertDeleteToMerge(*this, del, from1, target, from2, items, commas, where);
    SqlServerAddStmtDelimiter(false);
    return true;
  }

  // DELETE [FROM] t FROM t JOIN u ON c [WHERE w]: PostgreSQL names the other
  // tables in USING and has the join conditions in WHERE.
  bool rewrite = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && items.size() == 1 &&
                 items[0].size() > 1 && items[0][0].table != nullptr;
  if (rewrite) {
    const DeleteSource& self = items[0][0];
    rewrite = SameName(target, self.table) || (self.alias != nullptr && SameName(target, self.alias));
    for (size_t k = 1; k < items[0].size() && rewrite; ++k) {
      const DeleteSource& s = items[0][k];
      if (!s.inner || s.on == nullptr || s.condition_last == nullptr || s.join_word == nullptr) rewrite = false;
    }
  }
  if (where != nullptr && where_last != nullptr && Is(NextSignificant(where), "CURRENT")) rewrite = false;

  // DELETE a FROM t a WHERE ...: the target only names the table again.
  bool own_table = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && items.size() == 1 && items[0].size() == 1 &&
                   items[0][0].table != nullptr && target != nullptr &&
                   (SameName(target, items[0][0].table) ||
                    (items[0][0].alias != nullptr && SameName(target, items[0][0].alias)));
  if (own_table) {
    tk_logger::log(tk_log_detail, "DELETE target FROM target becomes DELETE FROM target");
    table = items[0][0].table;
    alias = items[0][0].alias;
    if (from1 != nullptr) Token::RemoveRange(target, from2);
    else Token::Remove(target, false);
  }

  if (rewrite) {
    tk_logger::log(tk_log_detail, "DELETE ... FROM ... JOIN becomes DELETE ... USING");
    std::vector<std::pair<Token*, Token*>> conditions;
    for (size_t k = 1; k < items[0].size(); ++k) {
      DeleteSource& s = items[0][k];
      Token* first = NextSignificant(s.on);
      if (first != nullptr) conditions.emplace_back(first, s.condition_last);
    }
    // Copies first: the conditions are removed from their places below.
    if (where != nullptr && where_last != nullptr) {
      Token* w_first = NextSignificant(where);
      for (auto& c : conditions) {
        PrependCondition(*this, w_first, c.first, c.second);
        Prepend(w_first, " AND ", where);
      }
      PrependRaw(w_first, "(");
      AppendRaw(where_last, ")");
    } else {
      Token* anchor = Append(list_last, " WHERE ", del);
      for (size_t i = 0; i < conditions.size(); ++i) {
        if (i > 0) anchor = Append(anchor, " AND ", del);
        anchor = AppendCondition(*this, anchor, conditions[i].first, conditions[i].second);
      }
    }
    for (size_t k = 1; k < items[0].size(); ++k) {
      DeleteSource& s = items[0][k];
      Token::RemoveRange(s.on, s.condition_last);
      if (k == 1) {
        Token::Change(s.join_first, "USING", nullptr);
        if (s.join_word != s.join_first) Token::RemoveRange(s.join_first->next, s.join_word);
      } else {
        Token* before = GetPrevToken(s.join_first);
        Token::RemoveRange(s.join_first, s.join_word);
        AppendRaw(before, ",");
      }
    }
    if (from1 != nullptr) Token::RemoveRange(target, from2);
    else Token::Remove(target, false);
  }

  // The two forms below are converted when the tables read an OPENJSON
  // document or a query or call by APPLY; with tables alone they keep their
  // shape.
  bool reads_json = false;
  bool any_apply = false;
  bool applies = true;  // every APPLY brings in a query or a call, which LATERAL takes
  for (const auto& item : items)
    for (const DeleteSource& s : item) {
      reads_json = reads_json || Is(s.table, "OPENJSON");
      if (!s.apply) continue;
      any_apply = true;
      applies = applies && (s.table == nullptr || s.call) && s.last != nullptr;
    }
  applies = applies && any_apply;
  // DELETE t FROM u JOIN t ON c: the target is joined after the first table.
  bool target_joined = false;
  if (target != nullptr && items.size() == 1 && items[0].size() > 1) {
    auto names_target = [target](const DeleteSource& s) {
      return s.table != nullptr && (SameName(target, s.table) || (s.alias != nullptr && SameName(target, s.alias)));
    };
    for (size_t k = 1; k < items[0].size(); ++k) target_joined = target_joined || names_target(items[0][k]);
    target_joined = target_joined && !names_target(items[0][0]);
  }
  bool plain = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && (reads_json || applies || target_joined) && !rewrite && !own_table &&
               target != nullptr && from2 != nullptr && (top.top == nullptr || !joined_rows.empty()) &&
               (where == nullptr || where_last != nullptr);
  // DELETE [FROM] t FROM t x LEFT JOIN u ON c [WHERE w], or FROM u JOIN t
  // x ON c: the joins stay in USING, where they read the table, and the
  // target is their row of it by address, so an outer join keeps the rows it
  // has no match for.
  Token* target_row = nullptr;
  bool converted = false;  // the tables after FROM became those of USING
  const DeleteSource* found = nullptr;  // the target among the joined tables
  if (plain && items.size() == 1 && items[0].size() > 1) {
    for (const DeleteSource& s : items[0])
      if (found == nullptr && s.table != nullptr &&
          (SameName(target, s.table) || (s.alias != nullptr && SameName(target, s.alias))))
        found = &s;
    for (size_t k = 1; k < items[0].size() && found != nullptr; ++k)
      if (items[0][k].join_word == nullptr) found = nullptr;
  }
  if (found != nullptr) {
    const DeleteSource& self = *found;
    tk_logger::log(tk_log_detail, "DELETE ... FROM ... JOIN: the target is the joined row, by address");
    Token::ChangeToToken(target, self.table);
    Append(target, " AS ", del);
    target_row = AppendRaw(target, "target_row");
    if (from1 == nullptr) Prepend(target, "FROM ", del);
    Token::Change(from2, "USING", from2);
    AddDeleteCondition(*this, del, where, where_last, list_last,
                       "target_row.ctid = " + OutputText(self.alias != nullptr ? self.alias : self.table) + ".ctid");
    converted = true;
  } else if (plain) {
    // DELETE [FROM] t FROM u WHERE u.id = t.id: t is not among the tables,
    // which PostgreSQL names in USING.
    bool apart = true;
    for (const auto& item : items)
      for (const DeleteSource& s : item)
        if ((s.table != nullptr && SameLastName(target, s.table)) || (s.alias != nullptr && SameName(target, s.alias)))
          apart = false;
    if (apart) {
      tk_logger::log(tk_log_detail, "DELETE t FROM other tables becomes DELETE FROM t USING");
      if (from1 == nullptr) Prepend(target, "FROM ", del);
      Token::Change(from2, "USING", from2);
      converted = true;
      // The target's rows join the others for the rows of TOP (n).
      if (!joined_rows.empty()) joined_rows = OutputText(target) + ", " + joined_rows;
    }
  }
  if (converted && applies)
    for (const auto& item : items)
      for (const DeleteSource& s : item)
        if (s.apply) ConvertApply(*this, del, s);

  // DELETE TOP (n), or under SET ROWCOUNT: n rows of the one table, chosen
  // by their address.
  top.rowcount = routine_.rowcount_limit != 0;
  if ((top.top != nullptr || top.rowcount) && table != nullptr && IsTarget(SQL_POSTGRESQL))
    sqldml::LimitRowsByAddress(*this, top, del, table, alias, where, where_last, list_last);
  // DELETE TOP (n) t FROM t JOIN u ...: n rows of the join, the target's by
  // address, so a loop of such statements deletes in batches.
  if (table == nullptr && !joined_rows.empty() && (rewrite || converted) && IsTarget(SQL_POSTGRESQL)) {
    std::string row = OutputText(target);
    if (rewrite) row = OutputText(items[0][0].alias != nullptr ? items[0][0].alias : items[0][0].table);
    else if (found != nullptr) row = OutputText(found->alias != nullptr ? found->alias : found->table);
    const std::string condition =
        sqldml::JoinedRowsCondition(top, del, target_row != nullptr ? OutputText(target_row) : row, row, joined_rows);
    // A WHERE the rewrite wrote or wrapped, or the statement's own.
    if (rewrite || target_row != nullptr) {
      AppendRaw(Append(where != nullptr ? where_last : list_last, " AND ", del), condition);
    } else {
      AddDeleteCondition(*this, del, where, where_last, list_last, condition);
    }
    if (top.top != nullptr) Token::RemoveRange(top.top, top.end);
  } else if (top.top != nullptr && table == nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    WarnEntry(top.top, "DELETE TOP (n) kept as written: only TOP over one table, or over tables joined to the "
                       "target by JOIN ... ON or USING, is converted");
  }

  // After USING, RETURNING names the target's columns through it.
  Token* joined_target = nullptr;
  if (rewrite) joined_target = items[0][0].alias != nullptr ? items[0][0].alias : items[0][0].table;
  if (target_row != nullptr) joined_target = target_row;
  sqldml::MoveOutputIntoWith(*this, del, GetLastToken(), output, joined_target);
  SqlServerAddStmtDelimiter(false);
  if (_stats != nullptr) RecordStatement(false, del);
  return true;
}
