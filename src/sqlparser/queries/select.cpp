// The query translator: a query is walked clause by clause; the select list
// and the FROM clause have translators of their own (select_list.cpp,
// from_where.cpp). Queries nest by calling it again.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/queries/query_words.h"
#include "sqlparser/statements/dml_top.h"
#include "sqlparser/statements/key_lock.h"
#include "sqlparser/token_text.h"

using sqlquery::IsCharToken;
using sqlquery::Is;
using sqlquery::Len;
using sqlquery::Txt;
using sqltext::OutputText;

namespace {

// Whether DISTINCT (or UNIQUE) follows SELECT.
bool IsDistinct(Token* select) {
  Token* t = select != nullptr ? Token::SkipBlanks(select->next) : nullptr;
  return Is(t, "DISTINCT") || Is(t, "UNIQUE");
}

// Whether the select list from `first` to `last` calls a window function
// (name(...) OVER (...)).
bool HasWindow(Token* first, Token* last) {
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && Is(t, "OVER") && IsCharToken(Token::SkipBlanks(t->next), '(')) return true;
    if (t == last) break;
  }
  return false;
}

// Whether OR joins parts of the condition from `first` to `last` outside
// parentheses: an AND after it would bind to its last operand only.
bool HasOuterOr(Token* first, Token* last) {
  int depth = 0;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (!t->IsRemoved() && !(t->flags & TOKEN_INSERTED)) {
      if (IsCharToken(t, '(')) ++depth;
      else if (IsCharToken(t, ')')) --depth;
      else if (depth == 0 && Is(t, "OR")) return true;
    }
    if (t == last) break;
  }
  return false;
}

// The last token before `t` that is written, blanks skipped.
Token* WrittenBefore(Token* t) {
  Token* p = t != nullptr ? Token::PrevPastBlank(t) : nullptr;
  while (p != nullptr && (p->IsRemoved() || Token::IsBlank(p))) p = Token::PrevPastBlank(p);
  return p;
}

}  // namespace

bool SqlParser::ParseSelectStatement(Token* first, RoutineKind routine_kind, SelectKind select_kind, int* result_set_count) {
  return ParseSelectStatement(first, routine_kind, select_kind, result_set_count, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
}

Token* SqlParser::GetSelectStart() {
  Token* open = GetNextCharToken('(');
  Token* t = GetNextToken();
  bool sel = IsSource(SQL_TERADATA) && Is(t, "SEL");
  if (!Is(t, "SELECT") && !Is(t, "WITH") && !sel) {
    PushBack(open != nullptr ? open : t);
    return nullptr;
  }
  if (sel && !IsTarget(SQL_TERADATA)) Token::Change(t, "SELECT", nullptr);
  if (open != nullptr) {
    PushBack(t);
    return open;
  }
  return t;
}

bool SqlParser::ParenOpensQuery() {
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  bool query = Is(GetNextToken(), "SELECT");
  PushBack(open);
  return query;
}

bool SqlParser::ParseSelectStatement(Token* start, RoutineKind routine_kind, SelectKind select_kind, int* result_set_count,
                                     Token** select_list_end, TokenRefList* first_items, TokenRefList* items,
                                     TokenRefList* into_targets, int* alias_counter, Token** from_end,
                                     Token** where_end) {
  Nesting nesting(*this);
  // A query inside the value of a SELECT assignment: its operands are its own.
  struct PauseWatch {
    OperandWatch*& watch;
    OperandWatch* outer;
    explicit PauseWatch(OperandWatch*& w) : watch(w), outer(w) {
      if (outer != nullptr) outer->query = true;
      watch = nullptr;
    }
    ~PauseWatch() { watch = outer; }
  } pause_watch(operand_watch_);
  if (start == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseSelectStatement(%s)", "NULL");
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSelectStatement(%.*s)", Len(start), Txt(start));

  Token* open = nullptr;
  if (IsCharToken(start, '(')) {
    open = start;
    start = GetSelectStart();
    if (start == nullptr) return false;
    if (IsCharToken(start, '(')) {
      // ((query)): the inner parentheses are a query of their own.
      bool done = ParseSelectStatement(start, routine_kind, select_kind, result_set_count, select_list_end,
                                       first_items, items, into_targets, alias_counter, from_end, where_end);
      ParseSetOperator(routine_kind, select_kind);
      GetNextCharToken(')');
      return done;
    }
  }
  int aliases = alias_counter != nullptr ? *alias_counter : 0;
  // The moment-dependent values read before the query; a WITH before it counts.
  const int32_t moment_before = select_kind == SELECT_STATEMENT && routine_.result_set_start != nullptr
                                    ? routine_.with_moment_reads
                                    : routine_.moment_reads;
  PushContext(CONTEXT_QUERY);
  // This query's row-lock hints, apart from those of the queries inside.
  const size_t lock_begin = routine_.lock_hints.size();
  const size_t outer_lock_begin = routine_.lock_hints_begin;
  routine_.lock_hints_begin = lock_begin;

  // WITH items, each name [(columns)] AS (query).
  Token* select_word = start;  // a branch that takes parentheses opens here
  if (Is(start, "WITH")) {
    for (;;) {
      Token* name = GetNextIdentToken(IDENT_NAME);
      if (name == nullptr) break;
      if (GetNextCharToken('(') != nullptr) {
        do {
          if (GetNextIdentToken(IDENT_NAME) == nullptr) break;
        } while (GetNextCharToken(',') != nullptr);
        GetNextCharToken(')');
      }
      GetNextWordToken("AS");
      Token* open_query = GetNextCharToken('(');
      if (open_query == nullptr) break;
      Token* query = GetSelectStart();
      if (query == nullptr) break;
      ParseSelectStatement(query, ROUTINE_NONE, SELECT_WITH_ITEM, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      MarkRecursiveCommonTable(start, name, open_query, GetNextCharToken(')'));
      if (GetNextCharToken(',') == nullptr) break;
    }
    if (Token* select = GetNextWordToken("SELECT")) select_word = select;
  }

  // The select list.
  TokenRefList local_firsts, local_items;
  TokenRefList* firsts = first_items != nullptr ? first_items : &local_firsts;
  bool has_into = false, rewritten = false, has_aggregate = false, has_list = false, percent = false;
  Token* count = nullptr;
  Token* limit_last = nullptr;
  // SELECT @v = ... FROM of a routine: an INTO or a loop, once the query is read.
  SelectAssignments assignments;
  bool assignment_rows = select_kind == SELECT_STATEMENT && IsTarget(SQL_POSTGRESQL) && IsSqlServerSource() &&
                         routine_.object_type != ROUTINE_NONE;
  ParseSelectList(start, select_kind, &has_into, &rewritten, &has_aggregate, &has_list, firsts,
                  items != nullptr ? items : &local_items, into_targets, &count, &percent, &limit_last,
                  assignment_rows ? &assignments : nullptr);
  Token* list_end = GetLastToken();
  if (select_list_end != nullptr) *select_list_end = list_end;

  // FROM, and the declared types of plain columns.
  Token* from = nullptr;
  Token* from_last = nullptr;
  TokenTupleList tables;
  ParseSelectFromClause(start, false, &from, &from_last, &aliases, rewritten, &tables);
  if (_stats != nullptr && select_kind == SELECT_STATEMENT) RecordStatement(false, start, nullptr, "Execute a query");
  for (TokenRef* r = firsts->head; r != nullptr && tables.head != nullptr; r = r->next) {
    Token* item = r->token;
    if (item->role == ROLE_PLAIN_COLUMN) {
      for (TokenTuple* pair = tables.head; pair != nullptr; pair = pair->next) {
        if (const char* type = GetColumnType(pair->Second(), item)) {
          item->set_column_type(type);
          item->set_column_table(pair->Second());
          break;
        }
      }
    } else if (IsCharToken(item, '*') && tables.count == 1) {
      item->set_column_table(tables.head->Second());
    }
  }

  // WHERE.
  Token* where = GetNextWordToken("WHERE");
  Token* where_last = nullptr;
  int row_limit = 0;
  // This query's rownum variable, apart from those of the queries inside.
  rownum_variables_.emplace_back();
  struct PopRownumVariable {
    std::vector<RownumVariable>& stack;
    ~PopRownumVariable() { stack.pop_back(); }
  } pop_rownum_variable{rownum_variables_};
  if (where != nullptr) {
    bool current_of = false;
    if (Token* current = GetNextWordToken("CURRENT")) {
      current_of = GetNextWordToken("OF") != nullptr && GetNextToken() != nullptr;
      if (!current_of) PushBack(current);
    }
    if (!current_of) {
      int kept = 0;
      ParseBooleanExpression(COND_WHERE, where, &kept, &row_limit, nullptr, nullptr);
      if (row_limit > 0 && kept == 0) Token::Remove(where, true);
      where_last = GetLastToken();
    }
  }

  // Hierarchical clauses of Oracle input.
  if (IsSource(SQL_ORACLE)) {
    for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
      if (Is(t, "CONNECT")) {
        if (GetNextWordToken("BY") != nullptr) {
          GetNextWordToken("PRIOR");
          ParseBooleanExpression(COND_CONNECT_BY, t, nullptr, nullptr, nullptr, nullptr);
        }
      } else if (Is(t, "START")) {
        if (GetNextWordToken("WITH") != nullptr) ParseBooleanExpression(COND_START_WITH, t, nullptr, nullptr, nullptr, nullptr);
      } else {
        PushBack(t);
        break;
      }
    }
  }

  // GROUP BY and HAVING.
  bool grouped = false;
  if (GetNextWordToken("GROUP") != nullptr) {
    if (Token* by = GetNextWordToken("BY")) {
      grouped = true;
      Token* first = nullptr;
      do {
        if (ParseGroupingSet()) continue;
        Token* item = ParseExpression();
        if (item == nullptr) break;
        if (first == nullptr) first = item;
      } while (GetNextCharToken(',') != nullptr);
      ParseGroupByWith(by, first);
    }
  }
  if (Token* having = GetNextWordToken("HAVING")) {
    grouped = true;
    ParseBooleanExpression(COND_HAVING, having, nullptr, nullptr, nullptr, nullptr);
  }
  if (IsSource(SQL_TERADATA)) ParseQualifyClause(start, list_end);
  // FROM through HAVING: the rows TOP n PERCENT counts.
  Token* body_last = GetLastToken();

  // ORDER BY, a row limit of the MySQL family and the options.
  Token* order = nullptr;
  Token* limit_token = nullptr;
  bool row_limit_added = false;
  auto read_tail = [&]() {
    ParseOrderByClause(&order);
    // A PostgreSQL target takes the row limit of an Oracle rownum condition too.
    bool limit_target = IsMySqlTarget() || (IsSource(SQL_ORACLE) && IsPostgreSqlFamilyTarget());
    if (row_limit > 0 && limit_target && !row_limit_added) {
      AppendRowLimit(GetLastToken(), row_limit, start);
      row_limit_added = true;
    }
    ParseSelectOptions(start, from_last, where, order, &limit_token, &row_limit);
  };
  // TOP n that the quantifier removed comes back as LIMIT n after `anchor`.
  bool limit_pending = limit_last != nullptr && count != nullptr;
  // TOP 100 PERCENT (a view's ORDER BY needs it in T-SQL) takes every row.
  if (limit_pending && percent && count == limit_last && Token::IsNumber(count) && Token::GetInt(count) == 100)
    limit_pending = false;
  const bool with_ties =
      limit_pending && std::find(ties_counts_.begin(), ties_counts_.end(), count) != ties_counts_.end();
  // TOP n PERCENT: the ceiling of n percent of the rows the query gives,
  // counted by the same FROM through HAVING, each group or distinct row once.
  // `rows_last`: the last token of the rows counted, taken before the limit
  // is written after it.
  auto append_percent_count = [&](Token* anchor, Token* rows_last) {
    sqldml::AppendPercentCountHead(*this, anchor, start, count, limit_last);
    const bool distinct = IsDistinct(select_word);
    // The select list of a SELECT assignment or of SELECT ... INTO is not
    // the rows': they are counted before DISTINCT.
    const bool distinct_list = distinct && assignments.items.empty() && !has_into;
    if (distinct && !distinct_list)
      WarnEntry(start, "TOP ... PERCENT with DISTINCT: the rows are counted before DISTINCT");
    const bool rows = grouped || distinct_list;
    if (rows) {
      Append(anchor, " FROM (", start);
      if (distinct_list) AppendCopies(anchor, select_word, sqltext::WithInsertedAfter(list_end), false);
      else Append(anchor, "SELECT 1", start);
    }
    if (from != nullptr && rows_last != nullptr) {
      AppendRaw(anchor, " ");
      AppendCopies(anchor, from, rows_last, false);
    }
    if (rows) AppendRaw(anchor, ") percent_rows");
    AppendRaw(anchor, ")");
  };
  // With `rowcount` the limit of SET ROWCOUNT, or the smaller of both.
  auto append_limit = [&](Token* anchor, bool rowcount = false) {
    Token* rows_last = percent && body_last != nullptr ? sqltext::WithInsertedAfter(body_last) : nullptr;
    if (with_ties && !rowcount && order != nullptr) {
      // WITH TIES needs the ORDER BY, which T-SQL asks for too.
      Append(anchor, " FETCH FIRST ", start);
      if (percent) {
        append_percent_count(anchor, rows_last);
      } else {
        if (count != limit_last) AppendRaw(anchor, "(");
        AppendCopies(anchor, count, limit_last, true);
        if (count != limit_last) AppendRaw(anchor, ")");
      }
      Append(anchor, " ROWS WITH TIES", start);
      limit_pending = false;
      return;
    }
    if (with_ties) WarnEntry(start, "TOP ... WITH TIES without ORDER BY: written as LIMIT");
    Append(anchor, " LIMIT ", start);
    if (limit_pending && rowcount) Append(anchor, "LEAST(", start);
    if (limit_pending && percent) append_percent_count(anchor, rows_last);
    else if (limit_pending) AppendCopies(anchor, count, limit_last, true);
    if (limit_pending && rowcount) AppendRaw(anchor, ", ");
    if (rowcount) AppendRaw(anchor, sqldml::kRowCountLimit);
    if (limit_pending && rowcount) AppendRaw(anchor, ")");
    limit_pending = false;
  };

  // The ")" of a query that began with "(": what stands before it, ORDER BY
  // included, is the query's own, and so is its row limit.
  Token* inner_last = GetLastToken();
  Token* close = nullptr;
  bool tail_inside = false;  // ORDER BY and the options were read before the ")"
  if (open != nullptr) {
    close = GetNextCharToken(')');
    if (close == nullptr) {
      tail_inside = true;
      read_tail();
      inner_last = GetLastToken();
      close = GetNextCharToken(')');
    }
    if (limit_pending) append_limit(inner_last);
  }

  // A branch of UNION, EXCEPT or INTERSECT keeps its TOP: the branch goes in
  // parentheses with its LIMIT. A statement cannot begin with "(" in a
  // PL/pgSQL body: there, and in the query of SET @v = (query), which becomes
  // a statement, the first branch becomes a derived table. A branch after an
  // operator leaves the operators that follow it to the loop that read it,
  // unless they stand inside its own parentheses.
  bool chained = select_kind == SELECT_AFTER_SET_OPERATOR && (open == nullptr || close != nullptr);
  bool set_operator = !chained && ParseSetOperator(routine_kind, select_kind);
  Token* wrapper = nullptr;  // first token of the derived-table wrapper
  if (limit_pending && (set_operator || select_kind == SELECT_AFTER_SET_OPERATOR)) {
    TokenTuple* own = routine_.context.tail;
    bool set_value = select_kind == SELECT_SUBSELECT && own != nullptr && own->prev != nullptr &&
                     own->prev->value == CONTEXT_SET;
    bool derived = (select_kind == SELECT_STATEMENT || set_value) && IsTarget(SQL_POSTGRESQL);
    if (derived) wrapper = Prepend(select_word, "SELECT * FROM (", start);
    else PrependRaw(select_word, "(");
    append_limit(inner_last);
    if (derived) AppendRaw(inner_last, ") s");
    else AppendRaw(inner_last, ")");
  }

  auto finish = [&]() {
    routine_.lock_hints.resize(lock_begin);
    routine_.lock_hints_begin = outer_lock_begin;
    PopContext(CONTEXT_QUERY);
    if (alias_counter != nullptr) *alias_counter = aliases;
    if (from_end != nullptr) *from_end = from_last;
    if (where_end != nullptr) *where_end = where_last;
    return true;
  };
  // The query before a set operator owns ORDER BY and what follows; a branch
  // in parentheses, (a EXCEPT b ORDER BY c), ends at its own ")".
  constexpr const char* kSetOperators = "UNION, EXCEPT or INTERSECT";
  if (select_kind == SELECT_AFTER_SET_OPERATOR) {
    if (open != nullptr && close == nullptr) {
      read_tail();
      GetNextCharToken(')');
    }
    WriteRowLocks(nullptr, start, kSetOperators);
    return finish();
  }

  read_tail();
  if (set_operator && order != nullptr) NameSetOperatorOrderColumns(order, GetLastToken());
  bool for_clause = for_clause_.for_word != nullptr;
  // SET ROWCOUNT limits a statement's rows and those an INSERT takes, not a
  // query without FROM (one row) nor one that has a row limit already.
  bool rowcount = routine_.rowcount_limit != 0 && IsTarget(SQL_POSTGRESQL) && from != nullptr &&
                  limit_token == nullptr && row_limit == 0 &&
                  (select_kind == SELECT_STATEMENT || select_kind == SELECT_INSERT_SOURCE);
  // Under FOR XML or FOR JSON it limits the rows the aggregate takes.
  for_clause_.rowcount = rowcount;
  if (for_clause_.for_word != nullptr &&
      ConvertForClause(select_word, list_end, firsts, order, count, limit_pending && !percent ? limit_last : nullptr,
                       from)) {
    limit_pending = false;
    rowcount = false;
  }
  if (limit_pending || rowcount) append_limit(GetLastToken(), rowcount);
  Token* row_locks = nullptr;  // the locking clause written for the hints
  if (routine_.lock_hints.size() > lock_begin) {
    bool hinted = false;
    for (size_t i = lock_begin; i < routine_.lock_hints.size(); ++i) hinted = hinted || routine_.lock_hints[i].hint;
    bool aggregate = has_aggregate;
    for (const SelectAssignment& a : assignments.items) aggregate = aggregate || a.aggregate;
    const char* no_lock = !hinted && assignments.items.empty() ? nullptr
                          : set_operator               ? kSetOperators
                          : grouped                    ? "GROUP BY"
                          : IsDistinct(select_word)    ? "DISTINCT"
                          : aggregate                  ? "an aggregate"
                          : HasWindow(start, list_end) || routine_.select_identity.call != nullptr
                                                       ? "a window function"
                          : for_clause                 ? "FOR XML or FOR JSON"
                          : wrapper != nullptr         ? "TOP in a branch of UNION"
                          : open != nullptr            ? "parentheses around it"
                                                       : nullptr;
    if (!assignments.items.empty())
      NoteRowRead(GetLastToken(), start, assignments, no_lock == nullptr && routine_.unconverted_clause.empty());
    row_locks = WriteRowLocks(GetLastToken(), start, no_lock, where, where_last);
  } else if (!assignments.items.empty()) {
    NoteRowRead(GetLastToken(), start, assignments, false);
  }

  bool into_temp = IsSource(SQL_INFORMIX) && ParseSelectIntoTemp(start);

  // A query of a procedure that stores nothing returns a result set.
  Token* with_start = select_kind == SELECT_STATEMENT ? routine_.result_set_start : nullptr;
  if (select_kind == SELECT_STATEMENT) routine_.result_set_start = nullptr;
  bool runs_here = false;  // the cursor's query runs at its statement's end
  bool gathered_here = false;  // a loop's INSERT takes its rows
  // The result sets sent before one whose cursor is chosen when the call
  // runs, for the CASE that stores it (StoreChosenCursor).
  bool chosen = false;
  int32_t chosen_low = 0, chosen_high = 0;
  if (select_kind == SELECT_STATEMENT && routine_kind == ROUTINE_PROCEDURE && !has_into && !into_temp) {
    if (IsTarget(SQL_ORACLE)) {
      TextBuffer* name = new TextBuffer();
      MakeCursorName(*name);
      Prepend(start, "OPEN ", start);
      PrependRawText(start, name);
      Prepend(start, " FOR ", start);
      routine_.result_set_cursors.emplace_back(name->view());
      routine_.scratch.Add(name);
    } else if (IsTarget(SQL_POSTGRESQL) && !IsSource(SQL_POSTGRESQL)) {
      // The rows go back through a cursor parameter added to the procedure.
      TextBuffer name;
      MakeCursorName(name);
      std::string text(name.view());
      // (SELECT ...) UNION (SELECT ...): the statement starts at its "(".
      Token* at = with_start != nullptr ? with_start : open != nullptr ? open : wrapper != nullptr ? wrapper : start;
      if (!routine_.while_loops.empty() && IsSqlServerSource()) {
        // In a loop each pass returns rows: they gather in a table that the
        // cursor reads once the outermost loop is done.
        const std::string table = "\"" + text + "$rows\"";
        const std::string query = sqltext::OutputRange(at, sqltext::WithInsertedAfter(GetLastToken()));
        gathered_here = KeepsFetchFound();
        if (gathered_here) {
          PrependRaw(at, "v_fetch_found := ");
          Prepend(at, "FOUND; ", start);
        }
        Prepend(at, "CREATE TEMPORARY TABLE IF NOT EXISTS ", start);
        PrependRaw(at, table);
        Prepend(at, " AS ", start);
        PrependRaw(at, query);
        Prepend(at, " WITH NO DATA; INSERT INTO ", start);
        PrependRaw(at, table + " ");
        auto& gathered = routine_.while_loops.front().gathered;
        if (std::find(gathered.begin(), gathered.end(), std::make_pair(text, table)) == gathered.end())
          gathered.emplace_back(text, table);
      } else {
        // The cursor of the result set's place in the order T-SQL sends them.
        const ResultSetTarget target = IsSqlServerSource() ? SendResultSet(false, true) : ResultSetTarget{text, "", ""};
        Token* open_word = Prepend(at, "OPEN ", start);
        Token* name_word = PrependRaw(at, target.cursor);
        Token* for_word = Prepend(at, " FOR ", start);
        if (!target.before.empty()) AddLineBefore(open_word, target.before);
        if (target.chosen) {
          chosen = true;
          chosen_low = target.low;
          chosen_high = target.high;
        }
        if (row_locks != nullptr && IsSqlServerSource()) LockResultSetRows(at, start, row_locks, open_word);
        // One a ROLLBACK after it may close: its rows are kept (WriteKeptResultSets),
        // where its cursor is known when the routine is read.
        if (IsSqlServerSource() && routine_.select_names_distinct && !learning_ && target.before.empty())
          routine_.result_set_opens.push_back({target.cursor, open_word, name_word, for_word, nullptr});
        if (IsSqlServerSource() && (open == nullptr || close != nullptr)) {
          RoutineState::ResultSetQuery& q = routine_.result_set_query;
          q = {};
          q.cursor = target.cursor;
          q.open = open_word;
          q.for_word = for_word;
          q.end = sqltext::WithInsertedAfter(GetLastToken());
          // T-SQL runs the query here: its errors reach the CATCH, and the
          // values that depend on the moment are those of this point.
          if (routine_.try_depth > 0 || routine_.moment_reads != moment_before) {
            MaterialiseResultSetQuery();
            runs_here = true;
          }
        }
      }
      // A query in another branch of an IF may have opened it already.
      if (!IsSqlServerSource() && routine_.result_set_name_set.insert(text).second)
        routine_.result_set_names.push_back(text);
      NoteResultSetTempTables(at, GetLastToken());
      if (routine_.while_loops.empty()) NoteResultSetNames(at, GetLastToken());
    }
    ++routine_.cursor_count;
    if (result_set_count != nullptr) ++*result_set_count;
  }
  if (has_into && from == nullptr && IsMySqlTarget()) Token::Change(start, "SET", nullptr);

  if (has_list && IsTarget(SQL_SQLSERVER)) Append(GetLastToken(), " FOR XML PATH('')), 1, 1, '')", start);
  if (IsTarget(SQL_ORACLE) && !IsSource(SQL_ORACLE)) {
    OracleLimitQuery q;
    // A query in parentheses whose ORDER BY follows its ")" is wrapped whole.
    bool outside = open != nullptr && close != nullptr && !tail_inside;
    q.start = outside ? open : start;
    q.last = open != nullptr && close != nullptr && tail_inside ? inner_last : GetLastToken();
    q.count = count != nullptr ? count : limit_token;
    q.percent = percent;
    q.row_limit = row_limit;
    q.from = from;
    q.from_last = from_last;
    q.where = where;
    q.where_last = where_last;
    q.order = order;
    q.wrap = order != nullptr || grouped || has_aggregate || IsDistinct(select_word);
    AddOracleRowLimit(q);
  }
  if (IsTarget(SQL_ORACLE) && has_into) AddSelectIntoHandlers(start);

  // An aggregate without GROUP BY gives one row: INTO takes it. Otherwise
  // the variables keep their values when no row comes, and the last row's
  // values win.
  if (!assignments.items.empty()) {
    bool aggregate = false;
    for (const SelectAssignment& a : assignments.items)
      if (a.aggregate) aggregate = true;
    // Without FROM the query gives one row: INTO takes it, unless a value
    // reads a variable the list assigns before it, which the loop's body
    // reads in T-SQL's order.
    if ((from == nullptr && !ReadsAssignedVariables(assignments)) || (aggregate && !grouped) || set_operator ||
        wrapper != nullptr || for_clause ||
        !routine_.unconverted_clause.empty())
      WriteAssignmentInto(start, assignments);
    else
      WriteAssignmentLoop(with_start != nullptr ? with_start : start, GetLastToken(), assignments);
  }

  if (select_kind == SELECT_STATEMENT) {
    if (IsSource(SQL_DIALECT_16) && routine_.object_type == ROUTINE_FUNCTION && !has_into && from != nullptr && from->IsRemoved() &&
        firsts->count == 1)
      ConvertCallToExecute(start, firsts);
    SqlServerAddStmtDelimiter(false);
    if (!routine_.result_set_opens.empty() && routine_.result_set_opens.back().end == nullptr)
      routine_.result_set_opens.back().end = StatementEndToken();
    if (gathered_here)
      routine_.statement_followers.push_back({StatementEndToken(), start, "FOUND := v_fetch_found;"});
    if (chosen) routine_.statement_followers.push_back({StatementEndToken(), start, "", true, chosen_low, chosen_high});
    // A trigger's rows reach no caller in PostgreSQL, where a query without
    // a destination fails every statement that fires it.
    if (routine_.object_type == ROUTINE_TRIGGER && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !has_into &&
        !into_temp && assignments.items.empty() && !learning_) {
      Token* first = with_start != nullptr ? with_start : open != nullptr ? open : wrapper != nullptr ? wrapper : start;
      // The statement's own ";" stays inside the comment.
      Token* last = StatementEndToken();
      BreakCommentMarks(first, last);
      PrependRaw(first, "/* result set of a trigger: ");
      if (Token::IsChar(last, ';')) Token::ChangeRaw(last, "; */");
      else InsertRawAfter(last, " */");
      WarnEntry(start, "result set of a trigger commented out: a PostgreSQL trigger returns no rows to its caller");
    }
    if (runs_here) {
      // The reader takes the source's ";" again: the MOVEs go before it.
      if (Token* semi = GetNextCharToken(';')) {
        PushBack(semi);
        RunResultSetQuery(PrependRaw(semi, ";"), false, false);
      } else {
        RunResultSetQuery(StatementEndToken(), false, true);
      }
    }
    if (routine_.first_statement == nullptr) routine_.first_statement = start;
    AddSelectIntoIdentity(start);
  }
  if (open != nullptr && close == nullptr) GetNextCharToken(')');
  return finish();
}

// T-SQL locks a hinted result set's rows where its SELECT stands and sends
// them as they are there; a cursor's FOR UPDATE would lock them at FETCH,
// after the procedure changed them (a DELETE after the SELECT leaves it no
// row). A PERFORM of the query with its locking clause locks them before the
// OPEN, and the cursor reads them without it.
void SqlParser::LockResultSetRows(Token* at, Token* start, Token* clause, Token* open_word) {
  Token* end = sqltext::WithInsertedAfter(GetLastToken());
  std::string perform;
  if (at == start && Is(start, "SELECT")) {
    std::string rest = sqltext::OutputRange(start->next, end);
    rest.erase(0, rest.find_first_not_of(" \t\r\n"));
    perform = "PERFORM " + rest;
  } else {
    perform = "PERFORM 1 FROM (" + sqltext::OutputRange(at, end) + ") AS locked_rows";
  }
  for (Token* t = clause; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (t == end) break;
  }
  AddLineBefore(open_word, perform + ";");
}

Token* SqlParser::WriteRowLocks(Token* last, Token* model, const char* no_lock, Token* where, Token* where_last) {
  // The names each clause locks; READPAST's tables in clauses of their own.
  std::vector<std::string> update, share, update_skip, share_skip;
  // A column without its table's name is the locked table's when the query
  // reads one table alone.
  const bool one_table = routine_.lock_hints.size() == routine_.lock_hints_begin + 1;
  // HOLDLOCK's range: the key `column = @value` of the condition, locked
  // before the statement.
  auto lock_key = [&](const RoutineState::LockHint& lock) {
    if (!lock.range || where == nullptr || where_last == nullptr || lock.table.empty()) return false;
    std::vector<sqlkeylock::KeyPart> parts = sqlkeylock::ReadKeyParts(
        where->next, where_last, sqltext::NameKey(lock.name), one_table, sqlkeylock::KeyValue::kConstant);
    if (parts.empty()) return false;
    const bool lower = model != nullptr && model->source != nullptr && std::islower(static_cast<unsigned char>(*model->source));
    const std::string call = sqlkeylock::KeyLockCall(lock.table, std::move(parts), lower);
    tk_logger::log(tk_log_detail, "key lock %s", call.c_str());
    return AddLineBeforeStatement((lower ? "perform " : "PERFORM ") + call + ";");
  };
  for (size_t i = routine_.lock_hints_begin; i < routine_.lock_hints.size(); ++i) {
    const RoutineState::LockHint& lock = routine_.lock_hints[i];
    if (lock.hint == nullptr) continue;
    const std::string hint = lock.level.empty() ? sqltext::SourceText(lock.hint) : lock.level;
    const bool key_locked = lock_key(lock);
    if (no_lock != nullptr || lock.nullable || last == nullptr) {
      WarnEntry(lock.hint, hint + " on " + lock.name + " dropped: PostgreSQL locks no rows of " +
                               (lock.nullable ? std::string("the nullable side of an outer join")
                                              : "a query with " + std::string(no_lock)));
      continue;
    }
    std::vector<std::string>& names =
        lock.update ? (lock.skip ? update_skip : update) : (lock.skip ? share_skip : share);
    if (std::find(names.begin(), names.end(), lock.name) == names.end()) names.push_back(lock.name);
    if (lock.range && !key_locked)
      WarnEntry(lock.hint, hint + " on " + lock.name + ": " + (lock.update ? "FOR UPDATE" : "FOR SHARE") +
                               " locks the rows read; the range SQL Server also locks, which keeps new rows out of "
                               "it, has no PostgreSQL form");
  }
  routine_.lock_hints.resize(routine_.lock_hints_begin);
  Token* first = nullptr;
  auto write = [&](std::string_view clause, const std::vector<std::string>& names, bool skip) {
    if (names.empty()) return;
    Token* written = Append(last, clause, model);
    if (first == nullptr) first = written;
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    AppendRaw(last, list);
    if (skip) Append(last, " SKIP LOCKED", model);
  };
  write(" FOR UPDATE OF ", update, false);
  write(" FOR UPDATE OF ", update_skip, true);
  write(" FOR SHARE OF ", share, false);
  write(" FOR SHARE OF ", share_skip, true);
  return first;
}

bool SqlParser::AddLineBeforeStatement(std::string_view text) {
  if (learning_ || routine_.object_type == ROUTINE_NONE || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* first = routine_.statement_first;
  if (first == nullptr || Is(first, "WHILE") || Is(first, "DECLARE") || Is(first, "CREATE") || Is(first, "ALTER") ||
      (Is(first, "IF") && Is(GetPrevToken(first), "ELSE")))
    return false;
  if (Token* with = CommonTablesBefore(first)) first = with;
  // Before what translators wrote ahead of the statement, on a line of its
  // own at the statement's indentation: a line end of its own, which later
  // translators that indent by the statement's line (END IF) read.
  while (first->prev != nullptr && (first->prev->flags & TOKEN_INSERTED) && !first->prev->IsRemoved())
    first = first->prev;
  std::vector<Token*> indent;
  for (Token* b = first->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev) indent.push_back(b);
  PrependRaw(first, text);
  LinkBefore(first, NewInsertedLineEnd());
  for (auto it = indent.rbegin(); it != indent.rend(); ++it) LinkBefore(first, CopyOf(*it));
  return true;
}

void SqlParser::NoteRowRead(Token* last, Token* select, const SelectAssignments& assignments, bool lockable) {
  if (routine_.object_type != ROUTINE_PROCEDURE || learning_ || last == nullptr) return;
  RoutineState::RowRead read;
  for (const SelectAssignment& a : assignments.items)
    if (a.variable != nullptr && a.variable->source != nullptr)
      read.variables.push_back(sqltext::NameKey(sqltext::SourceText(a.variable)));
  for (RoutineState::RowRead& r : routine_.row_reads)
    std::erase_if(r.variables, [&read](const std::string& v) {
      return std::find(read.variables.begin(), read.variables.end(), v) != read.variables.end();
    });
  const OpenTransaction* tr = InnermostTransaction();
  if (tr == nullptr || !lockable) return;
  read.select = select;
  read.transaction = static_cast<size_t>(tr - routine_.transactions.data());
  for (size_t i = routine_.lock_hints_begin; i < routine_.lock_hints.size(); ++i) {
    const RoutineState::LockHint& lock = routine_.lock_hints[i];
    // A table the query locks for update already, or cannot lock.
    if ((lock.hint != nullptr && lock.update) || lock.nullable || lock.table.empty()) continue;
    read.tables.emplace_back(lock.name, lock.table);
  }
  if (read.tables.empty() || read.variables.empty()) return;
  read.at = AppendRaw(last, "");
  routine_.row_reads.push_back(std::move(read));
}

void SqlParser::NoteRowChange(Token* change, Token* table, Token* where, Token* where_last) {
  if (routine_.row_reads.empty() || table == nullptr || where == nullptr || where_last == nullptr || learning_) return;
  const OpenTransaction* tr = InnermostTransaction();
  if (tr == nullptr) return;
  const size_t transaction = static_cast<size_t>(tr - routine_.transactions.data());
  std::string name = sqltext::OutputText(table);
  name = sqltext::NameKey(name.substr(name.rfind('.') + 1));
  // The variables the condition reads.
  std::vector<std::string> read;
  for (const Token* t = where; t != nullptr; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) == 0 && t->source != nullptr && t->source_len > 1 && t->source[0] == '@' &&
        t->source[1] != '@')
      read.push_back(sqltext::NameKey(sqltext::SourceText(t)));
    if (t == where_last) break;
  }
  for (RoutineState::RowRead& r : routine_.row_reads) {
    if (r.transaction != transaction || r.at->IsRemoved()) continue;
    bool by_value = false;
    for (const std::string& v : r.variables) by_value = by_value || std::find(read.begin(), read.end(), v) != read.end();
    if (!by_value) continue;
    for (const auto& [locked_name, key] : r.tables) {
      if (key != name || std::find(r.locked.begin(), r.locked.end(), locked_name) != r.locked.end()) continue;
      r.locked.push_back(locked_name);
      Token::ChangeRaw(r.at, sqltext::OutputText(r.at) + (r.locked.size() == 1 ? " FOR UPDATE OF " : ", ") + locked_name);
      WarnEntry(r.select, "SELECT locks the rows it reads of " + locked_name + " (FOR UPDATE OF " + locked_name +
                              "): the same transaction changes them by the value read at line " +
                              std::to_string(Token::Line(change)));
    }
  }
}

// A cursor's rewind runs a plain query again (volatile calls too); a
// materialised common table keeps the rows it read, so that the query runs
// once, where T-SQL runs it.
void SqlParser::MaterialiseResultSetQuery() {
  RoutineState::ResultSetQuery& q = routine_.result_set_query;
  if (q.for_word == nullptr || q.end == nullptr || q.runs) return;
  // Its rows are kept by the cursor's own scroll.
  std::erase_if(routine_.result_set_opens,
                [&q](const RoutineState::ResultSetOpen& o) { return o.for_word == q.for_word; });
  Prepend(q.for_word, " SCROLL", q.for_word);
  Token* with = InsertAfter(q.for_word, "WITH ", q.for_word);
  with = InsertRawAfter(with, "result_rows");
  InsertAfter(with, " AS MATERIALIZED (", q.for_word);
  Token* end = InsertRawAfter(q.end, ")");
  end = InsertAfter(end, " SELECT * FROM ", q.for_word);
  q.end = InsertRawAfter(end, "result_rows");
  q.runs = true;
}

void SqlParser::RunResultSetQuery(Token* semi, bool count, bool last_semi) {
  RoutineState::ResultSetQuery& q = routine_.result_set_query;
  if (semi == nullptr || !q.runs || q.moved != nullptr) return;
  // Each statement on a line of its own, at the indentation of the OPEN's line.
  Token* line = q.open;
  while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
  for (Token* b = line; b != q.open && (b->chr == ' ' || b->chr == '\t'); b = b->next)
    if (!b->IsRemoved()) q.indent.append(Token::RunLength(b), b->chr);
  auto statement = [&](Token* at, std::string_view words, std::string_view rest) {
    at = StartResultSetLine(at);
    at = InsertAfter(at, words, q.for_word);
    return InsertRawAfter(at, rest);
  };
  // The MOVEs set FOUND: a FETCH's, which @@FETCH_STATUS reads, comes back after them.
  const bool keep_found = KeepsFetchFound();
  if (keep_found) {
    Token* at = InsertRawAfter(StartResultSetLine(semi), "v_fetch_found := ");
    semi = InsertAfter(at, "FOUND;", q.for_word);
  }
  q.moved = statement(semi, "MOVE FORWARD ALL IN ", q.cursor + ";");
  Token* at = q.moved;
  if (count) {
    at = statement(at, "GET DIAGNOSTICS ", "v_sqlrowcount");
    at = InsertAfter(at, " = ROW_COUNT;", q.for_word);
  }
  q.moves_end = statement(at, "MOVE ABSOLUTE 0 IN ", last_semi || keep_found ? q.cursor + ";" : q.cursor);
  if (keep_found) q.moves_end = statement(q.moves_end, "FOUND", last_semi ? " := v_fetch_found;" : " := v_fetch_found");
}

bool SqlParser::KeepsFetchFound() {
  if (routine_.last_fetch == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  routine_.fetch_found_kept = 1;
  return true;
}

// A line end the writer writes as the output's, then the OPEN's indentation.
Token* SqlParser::StartResultSetLine(Token* at) {
  Token* line = NewInsertedLineEnd();
  LinkDirectlyAfter(at, line);
  for (char c : routine_.result_set_query.indent) {
    Token* blank = NewInsertedChar(c);
    LinkDirectlyAfter(line, blank);
    line = blank;
  }
  return line;
}

bool SqlParser::CountResultSetRows(Token* anchor) {
  RoutineState::ResultSetQuery& q = routine_.result_set_query;
  if (anchor == nullptr || q.end == nullptr) return false;
  if (q.counted == anchor) return true;  // the condition reads it again
  if (q.counted != nullptr) return false;
  // The statement before the anchor, and the ";" that ends it.
  Token* semi = nullptr;
  Token* b = anchor->prev;
  for (; b != nullptr; b = b->prev) {
    if (b->IsRemoved() || Token::IsBlank(b) || b->type == TOKEN_COMMENT) continue;
    std::string_view written = sqltext::WrittenText(b);
    if (written == ";") semi = b;
    else if (!written.empty()) break;
  }
  if (b == nullptr) return false;
  if (q.moved != nullptr) {
    // The query runs already: the count goes between its two MOVEs.
    if (b != q.moves_end) return false;
    Token* at = InsertAfter(StartResultSetLine(q.moved), "GET DIAGNOSTICS ", q.for_word);
    at = InsertRawAfter(at, "v_sqlrowcount");
    InsertAfter(at, " = ROW_COUNT;", q.for_word);
  } else {
    if (b != q.end || semi == nullptr) return false;
    MaterialiseResultSetQuery();
    RunResultSetQuery(semi, true, true);
  }
  routine_.rowcount_needed = 1;
  q.counted = anchor;
  return true;
}

bool SqlParser::ParseSubquery(Token* open, SelectKind select_kind) {
  if (open == nullptr) return false;
  Token* t = GetNextToken();
  if (IsCharToken(t, '(')) {
    if (ParseSubquery(t, select_kind)) {
      GetNextCharToken(')');
      ParseSetOperator(ROUTINE_NONE, SELECT_STATEMENT);
      return true;
    }
    PushBack(t);
    return false;
  }
  if (Is(t, "SELECT") || Is(t, "WITH"))
    return ParseSelectStatement(t, ROUTINE_NONE, select_kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
  PushBack(t);
  return false;
}

// Reads a chain of set operators and their branches, one branch a round, so
// a long chain does not nest.
bool SqlParser::ParseSetOperator(RoutineKind routine_kind, SelectKind) {
  bool any = false;
  for (;;) {
    Token* op = GetNextToken();
    if (Is(op, "UNION")) {
      GetNextWordToken("ALL");
    } else if (Is(op, "EXCEPT")) {
      if (IsTarget(SQL_ORACLE)) Token::Change(op, "MINUS", nullptr);
    } else if (!Is(op, "MINUS") && !Is(op, "INTERSECT")) {
      PushBack(op);
      return any;
    }
    any = true;
    tk_logger::log(tk_log_detail, "SqlParser::ParseSetOperator(%.*s)", Len(op), Txt(op));
    Token* t = GetNextToken();
    if (IsCharToken(t, '(')) {
      // A branch in parentheses reads its own ORDER BY and TOP, and the set
      // operators inside them.
      if (!ParseSelectStatement(t, routine_kind, SELECT_AFTER_SET_OPERATOR, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr)) {
        GetNextCharToken(')');
        return true;
      }
    } else if (Is(t, "SELECT")) {
      ParseSelectStatement(t, routine_kind, SELECT_AFTER_SET_OPERATOR, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
    } else {
      PushBack(t);
      return true;
    }
  }
}

// ORDER BY after UNION, EXCEPT or INTERSECT sorts by output columns in
// PostgreSQL: T-SQL's a.Name, a column of the first query, is Name there.
void SqlParser::NameSetOperatorOrderColumns(Token* order, Token* last) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  int depth = 0;
  for (Token* t = order; t != nullptr; t = t->next) {
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    else if (depth == 0 && !t->IsRemoved() && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT)) {
      const std::string text = OutputText(t);
      const size_t dot = text.rfind('.');
      if (dot != std::string::npos && dot + 1 < text.size() && text.find('\'') == std::string::npos)
        Token::ChangeRaw(t, text.substr(dot + 1));
    }
    if (t == last) break;
  }
}

bool SqlParser::ParseOrderByClause(Token** order) {
  Token* o = GetNextWordToken("ORDER");
  if (o == nullptr) return false;
  if (GetNextWordToken("BY") == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOrderByClause(%.*s)", Len(o), Txt(o));
  if (order != nullptr) *order = o;
  for (;;) {
    Token* item = GetNextToken();
    if (item == nullptr) break;
    if (!ParseExpression(item, EXPR_NORMAL)) {
      PushBack(item);
      break;
    }
    ParseSortDirection(o);
    if (GetNextCharToken(',') == nullptr) break;
  }
  return true;
}

void SqlParser::ParseSortDirection(Token* order) {
  Token* direction = GetNextToken();
  if (!Is(direction, "ASC") && !Is(direction, "DESC")) {
    PushBack(direction);
    direction = nullptr;
  }
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  // NULLS FIRST or LAST written out (T-SQL has no such words) stays.
  if (PeekNextWordToken("NULLS") != nullptr) return;
  // T-SQL sorts NULL below every value, PostgreSQL above: NULLs come first
  // going up and last going down only when the item says so.
  Token* last = direction != nullptr ? direction : GetLastToken();
  Append(last, Is(direction, "DESC") ? " NULLS LAST" : " NULLS FIRST", order);
}

bool SqlParser::ParseSelectQuantifier(Token** count, bool* percent, Token** limit_last) {
  bool any = false;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (Is(t, "DISTINCT")) {
      any = true;
    } else if (Is(t, "UNIQUE")) {
      if (!IsTarget(SQL_INFORMIX)) Token::Change(t, "DISTINCT", nullptr);
      any = true;
    } else if (Is(t, "TOP")) {
      tk_logger::log(tk_log_detail, "SqlParser::ParseSelectQuantifier(%.*s)", Len(t), Txt(t));
      Token* open = GetNextCharToken('(');
      Token* first = GetNextToken();
      if (first == nullptr) break;
      Token* last = first;
      if (open != nullptr && Is(first, "SELECT")) {
        // TOP (SELECT ...): the brackets are the sub-query's own, and the
        // count is the bracketed sub-query, as LIMIT needs it.
        // The operand alone: "*" after it is the select list.
        PushBack(first);
        Token* operand = nullptr;
        Token* negation = nullptr;
        ParseOperand(open, &operand, &negation);
        first = open;
        last = GetLastToken();
        open = nullptr;
      } else if (open != nullptr) {
        if (ParseExpression(first, EXPR_NORMAL)) last = GetLastToken();
        else PushBack(first);
      } else if (first->source != nullptr && first->source[0] == '@') {
        ConvertIdentifier(first, IDENT_VARIABLE);
      }
      Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;
      Token* pct = GetNextWordToken("PERCENT");
      Token* with = GetNextWordToken("WITH");
      Token* ties = GetNextWordTokenIf(with, "TIES");
      if (with != nullptr && ties == nullptr) PushBack(with);
      if (count != nullptr) *count = first;
      if (percent != nullptr) *percent = pct != nullptr;
      if (IsTarget(SQL_ORACLE)) {
        Token::RemoveRange(t, FirstNotNull(pct, close, last));
      } else if (IsTarget(SQL_POSTGRESQL) && pct == nullptr && ties == nullptr) {
        // PostgreSQL has no TOP: the count moves to a LIMIT at the query's end.
        Token::RemoveRange(t, close != nullptr ? close : last);
        if (limit_last != nullptr) *limit_last = last;
      } else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource() && limit_last != nullptr) {
        // TOP n WITH TIES: FETCH FIRST n ROWS WITH TIES after the ORDER BY;
        // TOP n PERCENT: a limit of the rows the query counts.
        Token::RemoveRange(t, FirstNotNull(ties, pct));
        *limit_last = last;
        if (ties != nullptr) ties_counts_.push_back(first);
      } else if (IsTarget(SQL_POSTGRESQL) && IsSqlServerSource()) {
        WarnEntry(t, "TOP kept as written: PostgreSQL has no TOP");
      }
      any = true;
    } else if (Is(t, "FIRST") && IsSource(SQL_INFORMIX)) {
      if (GetNextCharToken('(') != nullptr) {  // FIRST(...) is a call
        PushBack(t);
        break;
      }
      Token* n = GetNextToken();
      if (n == nullptr) break;
      if (count != nullptr) *count = n;
      if (IsTarget(SQL_ORACLE)) {
        Token::RemoveRange(t, n);
      } else if (IsTarget(SQL_SQLSERVER)) {
        Token::Change(t, "TOP", nullptr);
        if (!Token::IsNumber(n) && FindVariableOrParameter(n) == nullptr) {
          AppendRaw(t, " 1");
          PushBack(n);
        }
      }
      any = true;
    } else {
      PushBack(t);
      break;
    }
  }
  return any;
}

// The row count of OFFSET or FETCH at `first`: PostgreSQL takes a constant,
// a variable or a bracketed expression there, so any other expression gets
// brackets. False when no expression starts at `first`.
bool SqlParser::ParseRowCountExpression(Token* first) {
  if (first == nullptr || !ParseExpression(first, EXPR_NORMAL)) return false;
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return true;
  Token* last = GetLastToken();
  if (last == first) return true;
  // One bracket around it all: ( ... ) with no ")" closing it before the end.
  if (IsCharToken(first, '(') && IsCharToken(last, ')')) {
    int depth = 0;
    Token* t = first;
    for (; t != nullptr; t = t->next) {
      if (t->flags & TOKEN_INSERTED) continue;
      if (IsCharToken(t, '(')) ++depth;
      else if (IsCharToken(t, ')') && --depth == 0) break;
    }
    if (t == last) return true;
  }
  PrependRaw(first, "(");
  AppendRaw(last, ")");
  return true;
}

bool SqlParser::ParseFetchFirstClause(Token* fetch, Token** count, int* limit) {
  if (!Is(fetch, "FETCH") && !Is(fetch, "FIRST")) return false;
  Token* after = GetNextToken();
  PushBack(after);
  Token* first = Is(fetch, "FIRST") ? fetch : GetNextWordToken("FIRST");
  if (first == nullptr) first = GetNextWordToken("NEXT");
  Token* n = first != nullptr ? GetNextNumberToken() : nullptr;
  // T-SQL's FETCH NEXT @n ROWS, or an expression, after OFFSET.
  if (first != nullptr && n == nullptr && IsSqlServerSource()) {
    Token* word = GetNextToken();
    if (word != nullptr && !Is(word, "ROWS") && !Is(word, "ROW")) ParseRowCountExpression(word);
    else PushBack(word);
  }
  Token* rows = first != nullptr ? GetNextWordToken("ROWS") : nullptr;
  if (first != nullptr && rows == nullptr) rows = GetNextWordToken("ROW");
  Token* only = GetNextWordTokenIf(rows, "ONLY");
  if (only == nullptr) {
    PushBack(after);
    return false;
  }
  if (n != nullptr && count != nullptr) *count = n;
  if (n == nullptr && limit != nullptr) *limit = 1;
  if (IsTarget(SQL_ORACLE)) Token::RemoveRange(fetch, only);
  return true;
}

// PostgreSQL has ROLLUP, CUBE and GROUPING SETS as T-SQL writes them. Their
// lists hold expressions, lists of them in parentheses, () and, in GROUPING
// SETS, the other two: none of them is a call.
bool SqlParser::ParseGroupingSet() {
  Nesting nesting(*this);
  Token* t = GetNextToken();
  Token* open = nullptr;
  if (Is(t, "ROLLUP") || Is(t, "CUBE")) open = GetNextCharToken('(');
  else if (Is(t, "GROUPING") && GetNextWordToken("SETS") != nullptr) open = GetNextCharToken('(');
  if (open == nullptr) {
    PushBack(t);
    return false;
  }
  do {
    if (ParseGroupingSet()) continue;
    if (GetNextCharToken('(') != nullptr) {
      if (GetNextCharToken(')') != nullptr) continue;  // (): the grand total
      do {
        if (ParseExpression() == nullptr) break;
      } while (GetNextCharToken(',') != nullptr);
      GetNextCharToken(')');
    } else if (ParseExpression() == nullptr) {
      break;
    }
  } while (GetNextCharToken(',') != nullptr);
  GetNextCharToken(')');
  return true;
}

// T-SQL's GROUP BY a, b WITH ROLLUP (or CUBE): GROUP BY ROLLUP (a, b).
void SqlParser::ParseGroupByWith(Token* by, Token* first) {
  Token* with = GetNextWordToken("WITH");
  if (with == nullptr) return;
  Token* kind = GetNextToken();
  if (!Is(kind, "ROLLUP") && !Is(kind, "CUBE")) {
    PushBack(kind);
    PushBack(with);
    return;
  }
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || first == nullptr) return;
  Token* last = WrittenBefore(with);
  Token* list = Token::SkipBlanks(by->next);
  if (list == nullptr || last == nullptr) return;
  PrependCopy(list, kind);
  PrependRaw(list, " (");
  AppendRaw(last, ")");
  Token::RemoveRange(with, kind);
  // The blank before WITH goes with it.
  if (Token::IsBlank(with->prev)) Token::Remove(with->prev, false);
}

bool SqlParser::ParseSelectOptions(Token* start, Token*, Token*, Token*, Token** limit_token, int* row_limit) {
  bool any = false;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (Is(t, "FOR")) {
      if (GetNextWordToken("UPDATE") != nullptr) {
        if (Token* of = GetNextWordToken("OF")) {
          Token* last = of;
          do {
            Token* name = GetNextIdentToken(IDENT_NAME);
            if (name == nullptr) break;
            last = name;
          } while (GetNextCharToken(',') != nullptr);
          // T-SQL lists the columns a cursor may update, PostgreSQL the tables
          // whose rows it locks: FOR UPDATE alone locks a row of each table
          // read, which WHERE CURRENT OF needs.
          if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && last != of) {
            Token::RemoveRange(of, last);
            if (Token::IsBlank(of->prev)) Token::Remove(of->prev, false);
          }
        }
        if (Token* skip = GetNextWordToken("SKIP")) {
          Token* locked = GetNextWordToken("LOCKED");
          if (IsMySqlTarget()) CommentOut(skip, GetTokenOrLast(locked));
        } else {
          GetNextWordToken("NOWAIT");
        }
      } else if (Token* read = GetNextWordToken("READ")) {
        Token* only = GetNextWordToken("ONLY");
        if (IsTarget(SQL_SQLSERVER)) Token::RemoveRange(t, GetTokenOrLast(only != nullptr ? only : read));
      } else if (Token* kind = GetNextWordToken("XML") ? GetLastToken() : GetNextWordToken("JSON")) {
        ReadForXmlClause(t, kind);
      } else {
        GetNextWordToken("BROWSE");
      }
      any = true;
    } else if (Is(t, "WITH")) {
      Token* level = GetNextToken();
      if (!Is(level, "UR") && !Is(level, "CS") && !Is(level, "RS") && !Is(level, "RR")) {
        PushBack(t);
        break;
      }
      if (!IsTarget(SQL_DB2)) Token::RemoveRange(t, level);
      any = true;
    } else if (Is(t, "FETCH")) {
      if (!ParseFetchFirstClause(t, limit_token, row_limit)) {
        PushBack(t);
        break;
      }
      any = true;
    } else if (Is(t, "OFFSET") && GetNextNumberToken() != nullptr) {
      // OFFSET n ROWS of T-SQL and PostgreSQL: kept.
      if (GetNextWordToken("ROWS") == nullptr) GetNextWordToken("ROW");
      any = true;
    } else if (Is(t, "OFFSET") && IsSqlServerSource()) {
      // OFFSET @n ROWS, or an expression: T-SQL's ROWS is never left out.
      Token* n = GetNextToken();
      if (!ParseRowCountExpression(n)) {
        PushBack(t);
        break;
      }
      if (GetNextWordToken("ROWS") == nullptr) GetNextWordToken("ROW");
      any = true;
    } else if (Is(t, "LIMIT")) {
      Token* n = GetNextToken();
      if (limit_token != nullptr) *limit_token = n;
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(t, GetTokenOrLast(n));
      any = true;
    } else if (Is(t, "OPTION") && ParseQueryHintOption(t)) {
      any = true;
    } else {
      PushBack(t);
      break;
    }
  }
  if (any) tk_logger::log(tk_log_detail, "SqlParser::ParseSelectOptions(%.*s)", Len(start), Txt(start));
  return any;
}

bool SqlParser::ParseQueryHintOption(Token* option) {
  if (!Is(option, "OPTION") || !IsSqlServerSource()) return false;
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return false;
  // The hints run to the matching ")": RECOMPILE, MAXDOP 1, MAXRECURSION 0,
  // OPTIMIZE FOR (@p UNKNOWN), ...
  Token* close = nullptr;
  int depth = 1;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (IsCharToken(t, '(')) {
      ++depth;
    } else if (IsCharToken(t, ')') && --depth == 0) {
      close = t;
      break;
    } else if (IsCharToken(t, ';')) {
      PushBack(t);
      break;
    }
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseQueryHintOption");
  // PostgreSQL has no query hints: they stay as a comment where they stand.
  if (!IsSqlServerTarget()) CommentOut(option, close != nullptr ? close : GetLastToken());
  return true;
}

void SqlParser::MarkRecursiveCommonTable(Token* with, Token* name, Token* open, Token* close) {
  if (with == nullptr || name == nullptr || open == nullptr || close == nullptr || !IsTarget(SQL_POSTGRESQL)) return;
  // A name as written, without its brackets or quotes.
  auto bare = [](const Token* t) {
    std::string_view text(t->source, t->source_len);
    if (text.size() >= 2 && ((text.front() == '[' && text.back() == ']') || (text.front() == '"' && text.back() == '"')))
      text = text.substr(1, text.size() - 2);
    return text;
  };
  if (name->source == nullptr) return;
  std::string_view own = bare(name);
  bool reads_itself = false;
  for (Token* t = Token::NextPastBlank(open); t != nullptr && t != close; t = Token::NextPastBlank(t)) {
    if ((t->type != TOKEN_WORD && t->type != TOKEN_IDENT) || t->source == nullptr || (t->flags & TOKEN_INSERTED)) continue;
    std::string_view text = bare(t);
    if (text.size() == own.size() && EqualsNoCase(text.data(), own.data(), own.size())) {
      reads_itself = true;
      break;
    }
  }
  if (!reads_itself) return;
  // WITH RECURSIVE covers every common table of the list.
  for (Token* t = with->next; t != nullptr && (t->flags & TOKEN_INSERTED); t = t->next)
    if (std::string_view w = sqltext::WrittenText(t); w.size() >= 9 && EqualsNoCase(w.data() + w.size() - 9, "RECURSIVE", 9))
      return;
  Append(with, " RECURSIVE", with);
}

void SqlParser::CommentOutUnconvertedStatement(Token* first, Token* last, std::string_view clause) {
  if (first == nullptr || last == nullptr) return;
  std::string raise = NotConvertedRaise(clause);
  // The statement's ";", when it is written last, ends the RAISE instead.
  Token* end = last;
  while (end->next != nullptr && (end->next->flags & TOKEN_INSERTED)) end = end->next;
  Token* semi = end;
  while (semi != first && semi->prev != nullptr) {
    std::string_view w = sqltext::WrittenText(semi);
    if (!w.empty() && !Token::IsBlank(semi)) break;
    semi = semi->prev;
  }
  if (semi != first && sqltext::WrittenText(semi) == ";") {
    BreakCommentMarks(first, semi->prev);
    PrependRaw(first, "/* ");
    PrependRaw(semi, " */" + raise);
    return;
  }
  CommentOut(first, last);
  AppendRaw(last, raise + ";");
}

bool SqlParser::ParseValuesStatement(Token* values, int* result_set_count) {
  if (values == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseValuesStatement(%.*s)", Len(values), Txt(values));
  if (IsTarget(SQL_ORACLE) && ConvertValuesNextval(values)) return true;

  struct Value {
    Token* first;
    Token* comma;
  };
  std::vector<Value> expressions;
  std::vector<Token*> parentheses;
  for (;;) {
    Token* open = GetNextCharToken('(');
    for (;;) {
      Token* e = GetNextToken();
      if (e == nullptr || !ParseExpression(e, EXPR_NORMAL)) {
        PushBack(e);
        break;
      }
      Token* comma = GetNextCharToken(',');
      expressions.push_back({e, comma});
      if (comma == nullptr) break;
    }
    Token* close = open != nullptr ? GetNextCharToken(')') : nullptr;
    for (Token* p : {open, close}) {
      if (p == nullptr) continue;
      parentheses.push_back(p);
      if (IsTarget(SQL_ORACLE)) Token::Change(p, " ", nullptr);
    }
    if (open == nullptr || GetNextCharToken(',') == nullptr) break;
  }

  if (Token* into = GetNextWordToken("INTO")) {
    std::vector<Token*> targets;
    for (;;) {
      Token* target = GetNextIdentToken(IDENT_VARIABLE);
      if (target == nullptr) break;
      Token* comma = GetNextCharToken(',');
      targets.push_back(target);
      if (IsTarget(SQL_ORACLE)) {
        size_t i = targets.size() - 1;
        if (i < expressions.size()) {
          PrependCopy(expressions[i].first, target);
          PrependRaw(expressions[i].first, " := ");
          if (expressions[i].comma != nullptr) Token::Change(expressions[i].comma, ";", nullptr);
        }
        Token::Remove(target, true);
        if (comma != nullptr) Token::Remove(comma, true);
      }
      if (comma == nullptr) break;
    }
    if (IsTarget(SQL_ORACLE)) {
      Token::Remove(values, false);
      Token::Remove(into, true);
    } else if (!IsTarget(SQL_DB2)) {
      // Elsewhere the row becomes a select list that stores into the targets.
      Token::Change(values, "SELECT", nullptr);
      for (Token* p : parentheses) Token::Remove(p, true);
    }
    return true;
  }

  if (!IsTarget(SQL_DB2)) Token::Change(values, "SELECT", nullptr);
  if (IsTarget(SQL_ORACLE)) {
    Token* last = GetLastToken();
    Append(last, " FROM ", values);
    AppendRaw(last, "dual");
  }
  if (result_set_count != nullptr) ++*result_set_count;
  return true;
}

// A row limit as a ROWNUM condition: in the WHERE clause, or around the
// query when the rows are counted after ORDER BY, grouping or DISTINCT.
void SqlParser::AddOracleRowLimit(const OracleLimitQuery& q) {
  if (q.count == nullptr && q.row_limit <= 0) return;
  if (q.percent && q.count != nullptr && Token::IsNumber(q.count) && Token::GetInt(q.count) == 100) return;
  // No FROM: one row at most. WHERE CURRENT OF: a cursor's row.
  if (q.from == nullptr || q.from_last == nullptr || q.start == nullptr || q.last == nullptr) return;
  bool has_where = q.where != nullptr && !q.where->IsRemoved();
  if (has_where && q.where_last == nullptr) return;
  tk_logger::log(tk_log_detail, "SqlParser::AddOracleRowLimit");
  Token* anchor = q.wrap ? q.last : has_where ? q.where_last : q.from_last;
  // The rows counted for PERCENT: FROM through the query before ORDER BY;
  // the condition goes after them, so no copy takes it.
  Token* counted_last = q.order != nullptr ? WrittenBefore(q.order) : anchor;
  if (q.wrap) {
    Prepend(q.start, "SELECT * FROM (", q.start);
    Append(anchor, ") WHERE ", q.start);
  } else if (has_where) {
    if (HasOuterOr(q.where->next, q.where_last)) {
      PrependRaw(Token::SkipBlanks(q.where->next), "(");
      AppendRaw(anchor, ")");
    }
    Append(anchor, " AND ", q.where);
  } else {
    Append(anchor, " WHERE ", q.start);
  }
  AppendRaw(anchor, "rownum <= ");
  if (q.count != nullptr) AppendCopy(anchor, q.count);
  else AppendInt(anchor, q.row_limit);
  if (q.percent) {
    AppendRaw(anchor, "/100 * ");
    Append(anchor, "\n (SELECT COUNT(*) ", q.start);
    AppendCopies(anchor, q.from, counted_last, false);
    AppendRaw(anchor, ")");
  }
}

// Teradata's QUALIFY window = value: elsewhere the query goes in a derived
// table whose column rn is the window expression, and rn is compared there.
bool SqlParser::ParseQualifyClause(Token* start, Token* list_end) {
  Token* qualify = GetNextWordToken("QUALIFY");
  if (qualify == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseQualifyClause");
  Token* first = GetNextToken();
  if (first == nullptr) return true;
  if (!ParseExpression(first, EXPR_NORMAL)) {
    PushBack(first);
    return true;
  }
  if (Token* over = GetNextWordToken("OVER"); over != nullptr && !ParseOverClause(over)) PushBack(over);
  Token* last = GetLastToken();
  // The comparison: =, <, >, <=, >=, <>, != or a Teradata word for one.
  Token* op = GetNextToken();
  bool comparison = op != nullptr && ((op->type == TOKEN_CHAR && (op->chr == '=' || op->chr == '<' || op->chr == '>' ||
                                                                  op->chr == '!')) ||
                                      ConvertTeradataComparison(op));
  if (!comparison) {
    PushBack(op);
    return true;
  }
  if (op->type == TOKEN_CHAR && op->chr != '=' && GetNextCharToken('=') == nullptr && op->chr == '<')
    GetNextCharToken('>');
  if (Token* value = GetNextToken(); value != nullptr && !ParseExpression(value, EXPR_NORMAL)) PushBack(value);
  if (IsTarget(SQL_TERADATA) || start == nullptr || list_end == nullptr) return true;
  Prepend(start, "SELECT * FROM (", start);
  AppendRaw(list_end, ", ");
  AppendCopies(list_end, first, last, false);
  AppendRaw(list_end, " rn");
  Token::Remove(qualify, true);
  Token::RemoveRange(qualify, last);
  for (Token* t = last->next; t != nullptr && t != op && Token::IsBlank(t); t = t->next) t->flags |= TOKEN_REMOVED;
  Prepend(op, ") WHERE ", qualify);
  PrependRaw(op, "rn ");
  return true;
}
