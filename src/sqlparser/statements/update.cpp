// UPDATE, and T-SQL's UPDATE ... SET ... FROM, whose FROM naming the target
// again is folded into the target and the WHERE clause for PostgreSQL.
#include <cstring>
#include <string>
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
using namespace sqldml;

namespace {

bool IsSignificantInUpdate(const Token* t) {
  return t != nullptr && !t->IsRemoved() && t->type != TOKEN_COMMENT && !Token::IsBlank(t) &&
         !(t->flags & TOKEN_INSERTED);
}

// One table of a FROM clause, with the join that brings it in.
struct FromEntry {
  Token* join_first = nullptr;  // first join keyword; none for an item's first table
  Token* join_word = nullptr;   // JOIN or APPLY
  bool inner = true;
  bool apply = false;           // CROSS APPLY or OUTER APPLY
  Token* first = nullptr;       // first token of the table reference
  Token* table = nullptr;       // the name; none for a derived table
  Token* alias = nullptr;
  Token* last = nullptr;        // last token of the reference
  Token* on = nullptr;
  Token* condition_last = nullptr;
};

// A comma-separated item: a table and the tables joined to it.
struct FromItem {
  Token* comma = nullptr;  // the "," before the item
  std::vector<FromEntry> entries;
};

// Marks `first` and the tokens after it removed, up to `stop`, which stays.
void RemoveUpTo(Token* first, Token* stop) {
  for (Token* t = first; t != nullptr && t != stop; t = t->next) t->flags |= TOKEN_REMOVED;
}

bool IsVariableName(const Token* t) { return t != nullptr && t->source != nullptr && t->source[0] == '@'; }

Token* NextSignificantBefore(Token* t, Token* last) {
  // Nothing lies after `t` when it is the last token itself (an ON with no
  // condition).
  if (t == last) return nullptr;
  for (Token* n = t != nullptr ? static_cast<Token*>(t->next) : nullptr; n != nullptr; n = n->next) {
    if (IsSignificantInUpdate(n)) return n;
    if (n == last) break;
  }
  return nullptr;
}

// Reads one table reference of a FROM clause: a name or a parenthesised
// query, an optional alias and table hints.
bool ReadTableReference(SqlParser& p, FromEntry& entry) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return false;
  entry.first = t;
  Token* call_end = nullptr;  // ")" of a function's arguments
  if (IsCharToken(t, '(')) {
    Token* select = p.GetNextWordToken("SELECT");
    if (select == nullptr || !p.ParseSelectStatement(select, ROUTINE_NONE, SELECT_UPDATE_FROM, nullptr)) p.ReadQueryFallback(select != nullptr ? select : t, true);
    p.GetNextCharToken(')');
  } else {
    if (t->type == TOKEN_CHAR || sqlwords::EndsClause(p, t) || !p.IsValidAlias(t)) {
      p.PushBack(t);
      return false;
    }
    p.PushBack(t);
    entry.table = p.GetNextIdentToken(IDENT_OBJECT);
    if (entry.table == nullptr) return false;
    if (Is(entry.table, "OPENJSON")) {
      // With its WITH (columns), which are no table hints.
      call_end = p.ParseTableFunctionCall();
    } else if (Token* open = p.GetNextCharToken('(')) {  // a table-valued function
      p.WriteRoutineName(entry.table);
      if (p.IsSqlServerSource() && p.IsTarget(SQL_POSTGRESQL)) p.FitNameOf(entry.table);
      p.ReadQueryFallback(open, true);
      call_end = p.GetNextCharToken(')');
    }
  }
  Token* as = p.GetNextWordToken("AS");
  Token* alias = p.GetNextToken();
  if (alias != nullptr && (alias->type == TOKEN_WORD || alias->type == TOKEN_IDENT) &&
      !sqlwords::EndsClause(p, alias) && p.IsValidAlias(alias)) {
    p.ConvertIdentifier(alias, IDENT_NAME);
    entry.alias = alias;
    if (call_end != nullptr) p.WriteCallColumns(entry.table, alias, nullptr);
  } else {
    p.PushBack(alias);
    if (as != nullptr) p.PushBack(as);
    if (call_end != nullptr) p.WriteCallColumns(entry.table, nullptr, call_end);
  }
  // Table hints: PostgreSQL has none.
  if (Token* with = p.GetNextWordToken("WITH")) {
    if (p.GetNextCharToken('(') != nullptr) {
      Token* last = p.ReadQueryFallback(with, true);
      Token* close = p.GetNextCharToken(')');
      if (!p.IsSqlServerTarget()) Token::RemoveRange(with, close != nullptr ? close : last);
    } else {
      p.PushBack(with);
    }
  }
  entry.last = p.GetLastToken();
  return true;
}

// Reads the join keywords before a joined table; false (nothing read) when
// no join follows.
bool ReadUpdateJoin(SqlParser& p, FromEntry& entry) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return false;
  sqlquery::JoinWords words = sqlquery::ReadJoinWords(p, t, {.apply = true});
  if (words.join == nullptr) {
    p.PushBack(t);
    return false;
  }
  entry.join_first = t;
  entry.join_word = words.join;
  entry.inner = words.form == sqlquery::JoinForm::kInner || words.form == sqlquery::JoinForm::kCross;
  entry.apply = words.form == sqlquery::JoinForm::kApply;
  return true;
}

// CROSS APPLY OPENJSON(...): CROSS JOIN LATERAL; OUTER APPLY: LEFT JOIN
// LATERAL ... ON TRUE, which keeps the rows the document has nothing for. As
// in a query's FROM; other applied items keep their shape.
void ConvertUpdateApply(SqlParser& p, const FromEntry& entry) {
  if (!entry.apply || entry.last == nullptr || !Is(entry.table, "OPENJSON") || !p.IsSqlServerSource() ||
      !p.IsTarget(SQL_POSTGRESQL))
    return;
  if (Is(entry.join_first, "OUTER")) {
    Token::Change(entry.join_first, "LEFT", entry.join_first);
    p.AppendRaw(entry.last, " ON TRUE");
  }
  Token::Change(entry.join_word, "JOIN LATERAL", entry.join_word);
}

// Appends copies of the condition's tokens (comments left out) after `anchor`.
void AppendUpdateCondition(SqlParser& p, Token* anchor, Token* first, Token* last) {
  bool wrap = HasTopLevelOr(first, last, IsSignificantInUpdate);
  if (wrap) p.AppendRaw(anchor, "(");
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && t->type != TOKEN_COMMENT) p.AppendCopy(anchor, t);
    if (t == last) break;
  }
  if (wrap) p.AppendRaw(anchor, ")");
}

// A table of the Teradata UPDATE's FROM list: its first and last tokens
// (before the alias) and the "," after it.
struct MergeSource {
  Token* first = nullptr;
  Token* last = nullptr;
  Token* comma = nullptr;
};

// UPDATE name FROM t1 a, t2 b SET ... WHERE c becomes MERGE INTO t1 a USING
// (SELECT * FROM t2) b ON c WHEN MATCHED THEN UPDATE SET ...
void ConvertUpdateFromToMerge(SqlParser& p, Token* update, Token* table, Token* from,
                              const std::vector<MergeSource>& sources, Token* list_last, Token* set, Token* where,
                              Token* where_last) {
  Token::Change(update, "MERGE", update);
  Token::Remove(table, false);
  Token::Change(from, "INTO", from);
  for (size_t i = 0; i < sources.size(); ++i) {
    const MergeSource& s = sources[i];
    if (i == 0 && s.comma != nullptr) Token::Change(s.comma, " USING", update);
    if (i == 0 || s.first == nullptr || s.last == nullptr || IsCharToken(s.first, '(')) continue;
    p.Prepend(s.first, "(SELECT * FROM ", update);
    p.AppendRaw(s.last, ")");
  }
  Token::Change(set, "WHEN MATCHED THEN UPDATE SET", set);
  if (where == nullptr || where_last == nullptr || list_last == nullptr) return;
  Token::Change(where, "ON", where);
  p.AppendSpaceAndCopies(list_last, where, where_last, false);
  Token* before = where->prev;
  Token::RemoveRange(before != nullptr && Token::IsBlank(before) ? before : where, where_last);
}

// A keyword in the letter case of `model`.
std::string KeywordLike(const Token* model, std::string word) {
  if (model != nullptr && model->source != nullptr && model->source_len > 0 && model->source[0] >= 'a' &&
      model->source[0] <= 'z')
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return word;
}

// UPDATE ... OUTPUT deleted.c for PostgreSQL, whose RETURNING sees the new
// row only: the rows as they were join as
//   (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted (deleted_ctid, deleted_row)
// on target.ctid = deleted.deleted_ctid. The derived table goes at the end
// of the FROM list that stays (`from_last`), or in a FROM of its own before
// the WHERE.
void JoinOldRows(SqlParser& p, Token* update, Token* table, Token* target, Token* from_last, Token* where,
                 Token* where_last, bool limited, bool where_written) {
  const std::string rows = " (" + KeywordLike(update, "SELECT") + " deleted_row.ctid, deleted_row " +
                           KeywordLike(update, "FROM") + " " + OutputText(table) + " " + KeywordLike(update, "AS") +
                           " deleted_row) " + KeywordLike(update, "AS") + " deleted (deleted_ctid, deleted_row)";
  const std::string condition = OutputText(target) + ".ctid = deleted.deleted_ctid";
  Token* last = p.GetLastToken();
  if (from_last != nullptr) {
    p.InsertRawAfter(from_last, "," + rows);
  } else if (where != nullptr) {
    p.PrependRaw(where, KeywordLike(update, "FROM") + rows + " ");
  } else {
    p.AppendRaw(last, " " + KeywordLike(update, "FROM") + rows);
  }
  if (where != nullptr && where_last != nullptr) {
    last = where_last;
    Token* first = NextSignificantBefore(where, where_last);
    if (!limited && first != nullptr && HasTopLevelOr(first, where_last, IsSignificantInUpdate)) {
      p.PrependRaw(first, "(");
      p.AppendRaw(last, ")");
    }
  }
  p.AppendRaw(last, " " + KeywordLike(update, where != nullptr || where_written ? "AND" : "WHERE") + " " + condition);
}

}  // namespace

bool SqlParser::ParseUpdateStatement(Token* update) {
  if (update == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseUpdateStatement(%.*s)", Len(update), Txt(update));
  routine_.statement_start = update;
  if (IsSource(SQL_INFORMIX) && ParseUpdateStatistics(update)) return true;
  if (IsSource(SQL_INFORMIX)) routine_.current_cursor = nullptr;
  if (IsSqlServerSource() && ParseSqlServerUpdateFrom(update)) return true;

  Token* table = GetNextIdentToken(IDENT_OBJECT);
  if (table == nullptr) return false;
  Token* next = GetNextToken();
  if (next == nullptr) return false;
  Token* from = nullptr;
  std::vector<MergeSource> sources;
  if (Is(next, "FROM")) {
    // The Teradata form: UPDATE name FROM table list SET ...
    from = next;
    do {
      MergeSource source;
      source.first = GetNextToken();
      PushBack(source.first);
      if (!ReadQuery(*this, SELECT_UPDATE_FROM)) {
        if (GetNextIdentToken(IDENT_OBJECT) == nullptr) break;
      }
      source.last = GetLastToken();
      ReadAlias(*this);
      sources.push_back(source);
    } while ((sources.back().comma = GetNextCharToken(',')) != nullptr);
    next = GetNextToken();
  }
  if (!Is(next, "SET")) {
    // Table hints or an alias stand between the name and SET.
    PushBack(next);
    ParseTableHints();
    ReadAlias(*this);
    next = GetNextWordToken("SET");
  }
  Token* set = next;
  Token* list_last = from != nullptr ? GetPrevToken(set) : nullptr;
  if (next != nullptr) ReadAssignments(*this);
  OutputClause output;
  ReadOutputClause(*this, output);
  Token* where = nullptr;
  Token* where_last = nullptr;
  ParseWhereClause(WHERE_OF_UPDATE, &where, &where_last, nullptr);
  if (IsTarget(SQL_DIALECT_15) && from != nullptr && set != nullptr && !sources.empty())
    ConvertUpdateFromToMerge(*this, update, table, from, sources, list_last, set, where, where_last);
  MoveOutputIntoWith(*this, update, GetLastToken(), output);
  if (IsTarget(SQL_ORACLE)) AddUpdateNotFoundHandler(update);
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseSqlServerUpdateFrom(Token* update) {
  if (update == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSqlServerUpdateFrom(%.*s)", Len(update), Txt(update));
  DmlTop top = ReadDmlTop(*this);
  Token* table = GetNextIdentToken(IDENT_OBJECT);
  if (table == nullptr) {
    PushBack(top.top);
    return false;
  }
  ParseTableHints();  // UPDATE t WITH (ROWLOCK) SET ...
  Token* set = GetNextWordToken("SET");
  if (set == nullptr) {
    PushBack(top.top != nullptr ? top.top : table);
    return false;
  }

  std::vector<Token*> columns;
  // @v = column = value and column = @v = value: the column and the variable.
  std::vector<std::pair<Token*, Token*>> assigned;
  // @v = expression alone: the variable takes the expression of the row;
  // the item leaves the SET list for RETURNING.
  struct Returned {
    Token* variable;
    std::string value;
  };
  std::vector<Returned> returned;
  std::vector<std::pair<Token*, Token*>> dropped;  // items leaving the SET list: first, and the token after
  Token* comma_before = nullptr;  // the "," before the current item
  bool set_left = false;          // an item stays in the SET list
  for (;;) {
    Token* column = GetNextIdentToken(IDENT_NAME);
    if (column == nullptr) break;
    // A column named limit or offset, which T-SQL leaves unreserved.
    if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) QuoteBareReservedName(column);
    columns.push_back(column);
    Token* op = nullptr;
    Token* equals = ReadSetEquals(*this, &op);
    if (equals == nullptr) break;
    size_t assigned_before = assigned.size();
    Token* value_first = nullptr;
    if (op != nullptr) {
      Token* value = GetNextToken();
      if (value == nullptr) break;
      if (!ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        break;
      }
      RewriteCompoundSet(*this, column, op, value, GetLastToken());
    } else if (Token* open = GetNextCharToken('(')) {
      Token* select = GetNextWordToken("SELECT");
      if (select == nullptr) {
        PushBack(open);
        break;  // a "(" that opens no query ends the list
      }
      if (!ParseSelectStatement(select, ROUTINE_NONE, SELECT_UPDATE_VALUE, nullptr)) ReadQueryFallback(select, true);
      GetNextCharToken(')');
      // The query may be an operand of a longer expression.
      ParseOperators(open, EXPR_NORMAL);
    } else {
      Token* value = GetNextToken();
      if (value == nullptr) break;
      value_first = value;
      if (!ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        value_first = nullptr;
      } else if (GetLastToken() == value && IsBitColumnOf(column, nullptr)) {
        ConvertBitLiteral(value);
      } else if (GetLastToken() != value && IsBitColumnOf(column, nullptr)) {
        ConvertNumberToBit(value, GetLastToken(), nullptr);
      } else if (GetLastToken() == value && IsName(value)) {
        if (GetNextCharToken('=') != nullptr) {
          // Assigns and updates at once; the variable takes the new value.
          Token* rest = GetNextToken();
          if (rest != nullptr && !ParseExpression(rest, EXPR_NORMAL)) PushBack(rest);
          bool variable_first = IsVariableName(column) && !IsVariableName(value);
          bool column_first = !IsVariableName(column) && IsVariableName(value);
          // "@v = " goes; the indentation before it stays.
          if (variable_first) {
            assigned.emplace_back(value, column);
            columns.back() = value;
            RemoveUpTo(column, value);
          } else if (column_first && rest != nullptr) {
            assigned.emplace_back(column, value);
            RemoveUpTo(value, rest);
          }
        }
      }
    }
    Token* item_last = GetLastToken();
    Token* comma = GetNextCharToken(',');
    if (IsVariableName(column) && assigned.size() == assigned_before && value_first != nullptr &&
        IsTarget(SQL_POSTGRESQL)) {
      // From the "=": a translation may write before the value's first token.
      returned.push_back({column, OutputRange(equals->next, item_last)});
      // The item goes with one of the commas around it.
      if (comma != nullptr) {
        PushBack(GetNextToken());  // the blanks after the comma are read
        Token* stop = WithInsertedAfter(comma)->next;
        while (stop != nullptr && Token::IsBlank(stop)) stop = stop->next;
        dropped.emplace_back(column, stop);
      } else if (comma_before != nullptr && set_left) {
        dropped.emplace_back(comma_before, item_last->next);
      } else {
        dropped.emplace_back(column, item_last->next);
      }
    } else {
      set_left = true;
      comma_before = comma;  // a comma that stays
    }
    if (comma == nullptr) break;
  }
  if (!set_left) {
    // Without a column to set the statement stays as written.
    if (!returned.empty()) tk_logger::log(tk_log_user, "UPDATE that only assigns variables: PostgreSQL needs a SET column");
    returned.clear();
  }
  for (const Returned& r : returned) ConvertVariableIdentifier(r.variable);
  if (!returned.empty())
    for (const auto& d : dropped) RemoveUpTo(d.first, d.second);
  Token* set_last = GetLastToken();
  OutputClause output;
  ReadOutputClause(*this, output);

  std::vector<FromItem> items;
  Token* from = GetNextWordToken("FROM");
  Token* from_last = nullptr;
  if (from != nullptr) {
    Token* comma = nullptr;
    for (;;) {
      FromItem item;
      item.comma = comma;
      FromEntry first_entry;
      if (!ReadTableReference(*this, first_entry)) break;
      item.entries.push_back(first_entry);
      for (;;) {
        FromEntry entry;
        if (!ReadUpdateJoin(*this, entry)) break;
        if (!ReadTableReference(*this, entry)) {
          item.entries.push_back(entry);
          break;
        }
        ConvertUpdateApply(*this, entry);
        if (Token* on = GetNextWordToken("ON")) {
          ParseBooleanExpression(COND_JOIN_ON, on, nullptr, nullptr, nullptr, nullptr);
          entry.on = on;
          entry.condition_last = GetLastToken();
        }
        item.entries.push_back(entry);
      }
      items.push_back(item);
      if ((comma = GetNextCharToken(',')) == nullptr) break;
    }
    from_last = GetLastToken();
  }
  Token* where = nullptr;
  Token* where_last = nullptr;
  ParseWhereClause(WHERE_OF_UPDATE, &where, &where_last, nullptr);
  bool current_of = where != nullptr && where_last == nullptr;

  if (from != nullptr && IsMySqlTarget()) {
    // UPDATE t JOIN u ON ... SET ...: the tables stand after UPDATE there.
    Token* copies_first = NextSignificantBefore(from, from_last);
    if (copies_first != nullptr) {
      AppendCopies(table, copies_first, from_last, false);
      table->flags |= TOKEN_REMOVED;
    }
    Token::RemoveRange(from, from_last);
  }

  // With other tables joined, RETURNING names the target's columns through it.
  Token* joined_target = nullptr;
  bool outer_target = false;   // the target took the name target_row
  bool where_written = false;  // a WHERE was added to a statement without one
  if (from != nullptr && IsTarget(SQL_POSTGRESQL)) joined_target = table;
  if (IsTarget(SQL_POSTGRESQL)) {
    // A SET column may not be qualified there.
    for (Token* column : columns) {
      std::string text = OutputText(column);
      size_t dot = text.rfind('.');
      if (dot == std::string::npos) continue;
      std::string qualifier = text.substr(0, dot);
      bool own = EqualsNoCase(qualifier.data(), OutputText(table).data(), qualifier.size()) &&
                 qualifier.size() == OutputText(table).size();
      for (const FromItem& item : items)
        for (const FromEntry& e : item.entries)
          if (e.alias != nullptr && SameName(e.alias, table) &&
              OutputText(e.alias).size() == qualifier.size() &&
              EqualsNoCase(qualifier.data(), OutputText(e.alias).data(), qualifier.size()))
            own = true;
      if (own) {
        std::string bare = text.substr(dot + 1);
        Token::ChangeRaw(column, bare);
      }
    }

    // The FROM clause naming the UPDATE's own table again would join a second
    // copy of it: that entry goes, and its alias moves to the target.
    size_t item_index = 0, entry_index = 0;
    bool found = false;
    for (size_t i = 0; i < items.size() && !found && !current_of; ++i)
      for (size_t k = 0; k < items[i].entries.size() && !found; ++k) {
        const FromEntry& e = items[i].entries[k];
        if (e.table == nullptr) continue;
        if ((e.alias != nullptr && SameName(e.alias, table)) || (e.alias == nullptr && SameName(e.table, table)) ||
            (e.alias != nullptr && SameName(e.table, table))) {
          item_index = i;
          entry_index = k;
          found = true;
        }
      }
    bool all_inner = found;
    if (found) {
      for (const FromEntry& e : items[item_index].entries)
        if (!e.inner || (e.join_first != nullptr && e.last == nullptr)) all_inner = false;
    }
    if (found && !all_inner) {
      // The own table in an outer join stays in FROM, where the join reads
      // it; the target takes a name of its own and is the FROM's row by its
      // address, so rows the join matches nothing for are updated too.
      tk_logger::log(tk_log_detail, "UPDATE ... FROM: own table joined by an outer join, target row by address");
      outer_target = true;
      const FromEntry& self = items[item_index].entries[entry_index];
      const std::string row = OutputText(self.alias != nullptr ? self.alias : self.table);
      if (!SameName(self.table, table)) Token::ChangeToToken(table, self.table);
      Append(table, " AS ", update);
      AppendRaw(table, "target_row");
      Token* anchor = where_last;
      if (anchor != nullptr && HasTopLevelOr(NextSignificantBefore(where, where_last), where_last, IsSignificantInUpdate)) {
        PrependRaw(NextSignificantBefore(where, where_last), "(");
        AppendRaw(anchor, ")");
      }
      if (anchor == nullptr) {
        anchor = from_last;
        Append(anchor, " WHERE ", update);
      } else {
        Append(anchor, " AND ", update);
      }
      AppendRaw(anchor, "target_row.ctid = " + row + ".ctid");
    } else if (found) {
      FromItem& item = items[item_index];
      FromEntry self = item.entries[entry_index];
      std::vector<std::pair<Token*, Token*>> moved;
      for (size_t k = entry_index; k < item.entries.size(); ++k) {
        FromEntry& e = item.entries[k];
        if (e.on == nullptr) continue;
        Token* first = NextSignificantBefore(e.on, e.condition_last);
        if (first != nullptr) moved.emplace_back(first, e.condition_last);
      }
      // The target takes the table's name and alias.
      if (self.alias != nullptr) {
        joined_target = self.alias;
        if (SameName(self.alias, table)) Token::ChangeToToken(table, self.table);
        Append(table, " AS ", update);
        AppendCopy(table, self.alias);
      }
      // Conditions are copied before anything is removed.
      Token* anchor = where_last;
      if (anchor != nullptr && !moved.empty() &&
          HasTopLevelOr(NextSignificantBefore(where, where_last), where_last, IsSignificantInUpdate)) {
        PrependRaw(NextSignificantBefore(where, where_last), "(");
        AppendRaw(anchor, ")");
      }
      if (anchor == nullptr && !moved.empty()) {
        anchor = from_last;
        Append(anchor, " WHERE ", update);
        where_written = true;
      } else if (!moved.empty()) {
        Append(anchor, " AND ", update);
      }
      for (size_t i = 0; i < moved.size(); ++i) {
        if (i > 0) Append(anchor, " AND ", update);
        AppendUpdateCondition(*this, anchor, moved[i].first, moved[i].second);
      }
      if (item.entries.size() == 1) {
        // The whole item goes, with the "," that joined it to the list.
        if (item.comma != nullptr) Token::RemoveRange(item.comma, self.last);
        else if (item_index + 1 < items.size()) Token::RemoveRange(self.first, items[item_index + 1].comma);
        else Token::RemoveRange(from, self.last);
      }
      for (size_t k = entry_index; k < item.entries.size() && item.entries.size() > 1; ++k) {
        FromEntry& e = item.entries[k];
        if (e.on != nullptr) Token::RemoveRange(e.on, e.condition_last);
        if (k == entry_index) {
          Token::RemoveRange(e.join_first != nullptr ? e.join_first : e.first, e.last);
        } else if (k == entry_index + 1 && entry_index == 0) {
          Token::RemoveRange(e.join_first, e.join_word);  // it now leads the item
        } else {
          Token* before = GetPrevToken(e.join_first);
          Token::RemoveRange(e.join_first, e.join_word);
          AppendRaw(before, ",");
        }
      }
    }
  }

  // UPDATE TOP (n), or under SET ROWCOUNT: n rows of the table, chosen by
  // their address.
  top.rowcount = routine_.rowcount_limit != 0;
  bool limited = false;
  if ((top.top != nullptr || top.rowcount) && from == nullptr && IsTarget(SQL_POSTGRESQL))
    limited = LimitRowsByAddress(*this, top, update, table, nullptr, where, where_last, set_last);

  // OUTPUT deleted.c gives the row as it was: the statement joins a copy of
  // the table's rows taken before it, by row address.
  bool old_rows = false;
  if (IsTarget(SQL_POSTGRESQL) && assigned.empty() && returned.empty() && ReadsOldRows(output)) {
    bool names_deleted = false;
    for (const FromItem& item : items)
      for (const FromEntry& e : item.entries)
        names_deleted = names_deleted || Is(e.table, "deleted") || Is(e.alias, "deleted");
    if (current_of || outer_target || names_deleted || (limited && where == nullptr)) {
      tk_logger::log(tk_log_detail, "UPDATE ... OUTPUT deleted: RETURNING gives the new value, not the old one");
    } else {
      old_rows = true;
      if (joined_target == nullptr) joined_target = table;
      JoinOldRows(*this, update, table, joined_target, from != nullptr && !from->IsRemoved() ? from_last : nullptr,
                  where, where_last, limited, where_written);
    }
  }

  if (IsTarget(SQL_ORACLE)) AddUpdateNotFoundHandler(update);
  if ((!assigned.empty() || !returned.empty()) && IsTarget(SQL_POSTGRESQL)) {
    // One row at most: PL/pgSQL raises an error when RETURNING ... INTO
    // meets several.
    Token* last = GetLastToken();
    Append(last, " RETURNING ", update);
    for (size_t i = 0; i < assigned.size(); ++i) {
      if (i > 0) AppendRaw(last, ", ");
      Token* column = AppendCopy(last, assigned[i].first);
      if (joined_target != nullptr && OutputText(column).find('.') == std::string::npos)
        Token::ChangeRaw(column, OutputText(joined_target) + "." + OutputText(column));
    }
    // RETURNING gives the row as updated; T-SQL's @v = column reads it
    // before, which differs for a column the same SET changes.
    for (size_t i = 0; i < returned.size(); ++i) {
      if (i > 0 || !assigned.empty()) AppendRaw(last, ", ");
      AppendRaw(last, returned[i].value);
    }
    Append(last, " INTO ", update);
    for (size_t i = 0; i < assigned.size(); ++i) {
      if (i > 0) AppendRaw(last, ", ");
      ConvertIdentifier(AppendCopy(last, assigned[i].second), IDENT_VARIABLE);
    }
    for (size_t i = 0; i < returned.size(); ++i) {
      if (i > 0 || !assigned.empty()) AppendRaw(last, ", ");
      AppendRaw(last, OutputText(returned[i].variable));
    }
    if (output.output != nullptr) tk_logger::log(tk_log_detail, "UPDATE with RETURNING ... INTO: OUTPUT clause kept as written");
  } else {
    MoveOutputIntoWith(*this, update, GetLastToken(), output, joined_target, old_rows);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}
