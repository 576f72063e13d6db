// T-SQL statements without a translator of their own keyword: the empty
// statement, a statement that begins with common table expressions, and the
// statements no translator takes, which pass through whole.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// Whether the output up to `t` ends a statement or opens a block, so that a
// ";" after it ends nothing.
bool EndsNothing(SqlParser& p, Token* t) {
  std::string text = LastOutputUpTo(p, t);
  if (text.empty() || text.back() == ';' || text.ends_with("$$")) return true;
  size_t start = text.size();
  while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
  std::string_view word(text.data() + start, text.size() - start);
  for (const char* opener : {"BEGIN", "THEN", "ELSE", "LOOP", "AS"})
    if (word.size() == std::strlen(opener) && EqualsNoCase(word.data(), opener, word.size())) return true;
  return false;
}

bool IsLive(const Token* t) {
  return t != nullptr && !t->IsRemoved() && !(t->flags & TOKEN_INSERTED) && !Token::IsBlank(t) &&
         t->type != TOKEN_COMMENT;
}

// The source's tokens after `t` through `last`, outside brackets, that are
// neither blanks, comments nor translators' text; `visit` stops the walk by
// answering false.
template <typename Visit>
void WalkTopLevel(Token* t, Token* last, Visit visit) {
  int depth = 0;
  for (Token* k = t != nullptr ? static_cast<Token*>(t->next) : nullptr; k != nullptr; k = k->next) {
    if (IsLive(k)) {
      if (IsCharToken(k, '(')) ++depth;
      else if (IsCharToken(k, ')')) --depth;
      else if (depth == 0 && !visit(k)) return;
    }
    if (k == last) return;
  }
}

// The base table of a common table's query that reads one table alone:
// SELECT ... FROM table [[AS] alias] [WHERE ...] [ORDER BY ...]; null for
// another query (joins, grouping, DISTINCT, a set operation).
Token* SingleBaseTable(const SqlParser::CommonTable& c) {
  if (!Is(c.query, "SELECT")) return nullptr;
  Token* from = nullptr;
  Token* table = nullptr;
  bool single = true;
  WalkTopLevel(c.query, c.close, [&](Token* k) {
    if (Is(k, "DISTINCT") || Is(k, "GROUP") || Is(k, "UNION") || Is(k, "EXCEPT") || Is(k, "INTERSECT") ||
        Is(k, "JOIN") || Is(k, "APPLY") || (from != nullptr && (Is(k, "FROM") || IsCharToken(k, ',')))) {
      single = false;
      return false;
    }
    if (Is(k, "FROM")) from = k;
    else if (from != nullptr && table == nullptr) table = k;
    return true;
  });
  return single && table != nullptr && (table->type == TOKEN_WORD || table->type == TOKEN_IDENT) ? table : nullptr;
}

// The rows a common table that an UPDATE or DELETE changes gives are locked
// as it reads them (FOR UPDATE before its ")"): the statement then waits for
// a row another transaction holds and takes it as last committed, or the
// next row in its place, as T-SQL's does; without the lock the changed row
// no longer meets its old address and is left alone. READPAST on the base
// table skips such rows; UPDLOCK or XLOCK wrote the lock already, and a
// window function leaves none possible.
void LockCommonTableRows(SqlParser& p, const SqlParser::CommonTable& c, Token* base, Token* model) {
  bool skip = false;
  for (Token* k = base->next; k != nullptr && k != c.close; k = k->next) {
    if (IsLive(k) && (Is(k, "WHERE") || Is(k, "ORDER") || Is(k, "OPTION"))) break;
    if (Is(k, "UPDLOCK") || Is(k, "XLOCK")) return;
    if (Is(k, "READPAST")) skip = true;
  }
  for (Token* k = c.query; k != nullptr && k != c.close; k = k->next)
    if (!k->IsRemoved() && Is(k, "OVER")) return;
  p.Prepend(c.close, skip ? " FOR UPDATE SKIP LOCKED" : " FOR UPDATE", model);
}

}  // namespace

// T-SQL updates and deletes the base table's rows through a common table
// that reads one table: PostgreSQL's common tables take no changes. The
// common table gives each row's address as cte_row, and the statement changes
// the base table's rows whose address it gives, after the condition, which
// reads the common table's columns:
//   WITH d AS (SELECT ctid AS cte_row, ... FROM t ...)
//   DELETE FROM t WHERE ctid IN (SELECT cte_row FROM d WHERE rn > 1)
void SqlParser::ChangeThroughCommonTable(Token* main, const std::vector<CommonTable>& tables) {
  if (!IsTarget(SQL_POSTGRESQL) || !(Is(main, "UPDATE") || Is(main, "DELETE"))) return;
  Token* last = GetLastToken();
  Token* target = nullptr;
  WalkTopLevel(main, last, [&](Token* k) {
    if (Is(main, "DELETE") && Is(k, "FROM") && target == nullptr) return true;
    target = k;
    return false;
  });
  const CommonTable* common = nullptr;
  for (const CommonTable& c : tables)
    if (target != nullptr && c.name != nullptr && SourceText(c.name).size() == SourceText(target).size() &&
        EqualsNoCase(c.name->source, target->source, target->source_len))
      common = &c;
  if (common == nullptr) return;
  Token* base = SingleBaseTable(*common);
  Token* where = nullptr;
  bool plain = true;  // no TOP, OUTPUT nor FROM of its own
  WalkTopLevel(target, last, [&](Token* k) {
    if (Is(k, "TOP") || Is(k, "OUTPUT") || Is(k, "FROM")) plain = false;
    if (Is(k, "WHERE") && where == nullptr) where = k;
    return plain;
  });
  if (base == nullptr || !plain) {
    WarnEntry(main, SourceText(main) + " of the common table " + SourceText(target) +
                        " kept as written: only one that reads one table alone, with no TOP, OUTPUT nor FROM, is "
                        "converted");
    return;
  }
  tk_logger::log(tk_log_detail, "%.*s through a common table: the base table's rows by address", Len(main), Txt(main));
  AppendRaw(common->query, " ctid AS cte_row,");
  LockCommonTableRows(*this, *common, base, main);
  const std::string name = OutputText(common->name);
  Token::ChangeRaw(target, OutputText(base));
  // The rows joined as "deleted" by their address are the common table's:
  // without a condition they pick the rows already.
  if (where == nullptr && routine_.common_table_rows_joined == main) return;
  const std::string rows = std::string("ctid IN (SELECT cte_row FROM ") + name;
  if (where != nullptr) AppendRaw(where, " " + rows + " WHERE");
  const std::string close = where != nullptr ? ")" : " WHERE " + rows + ")";
  // Right after the condition's last token, before what translators added
  // after it: the statement's ";", or the RETURNING an OUTPUT clause gave.
  Token* condition_end = last;
  // T-SQL's ";", maybe that of the next line (";WITH").
  if (OutputText(last) == ";" && !(last->flags & TOKEN_INSERTED)) condition_end = last->prev;
  while (condition_end != nullptr && !IsLive(condition_end)) condition_end = condition_end->prev;
  if (condition_end == nullptr) return;
  Token* added = condition_end->next;
  // A ")" a translator added closes a call around the condition's last
  // value (trunc_for_int(...)): the condition goes on after it.
  auto closes_only = [](Token* k) {
    const std::string text = OutputText(k);
    return !text.empty() && text.find_first_not_of(") ") == std::string::npos;
  };
  for (; added != nullptr; added = added->next) {
    if (added->flags & TOKEN_INSERTED) {
      if (!closes_only(added)) break;
      condition_end = added;
    } else if (!added->IsRemoved() && !Token::IsBlank(added) && added->type != TOKEN_COMMENT) {
      break;
    }
  }
  if (added != nullptr && (added->flags & TOKEN_INSERTED)) PrependRaw(added, close);
  else InsertRawAfter(condition_end, close);
}

bool SqlParser::ParseEmptyStatement(Token* semi) {
  if (semi == nullptr || !IsSqlServerSource()) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseEmptyStatement");
  // PL/pgSQL has no empty statement: a ";" after the end of a statement, or
  // right after a block opens, goes.
  if (IsTarget(SQL_POSTGRESQL) && EndsNothing(*this, semi->prev)) RemoveEmptyStatement(semi);
  return true;
}

bool SqlParser::ParseWithStatement(Token* with, RoutineKind routine_kind, int* result_set_count) {
  if (with == nullptr || !IsSqlServerSource()) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseWithStatement(%.*s)", Len(with), Txt(with));
  const int32_t moment_reads = routine_.moment_reads;
  Token* after = GetNextToken();
  if (after == nullptr) return false;
  PushBack(after);
  // WITH XMLNAMESPACES (...): its namespaces serve this statement's XPaths.
  struct NamespaceScope {
    RoutineState& r;
    ~NamespaceScope() {
      r.xml_namespaces.clear();
      r.xml_default_prefix.clear();
    }
  } namespace_scope{routine_};
  bool namespaces_alone = false;
  if (ReadXmlNamespaces(with, &namespaces_alone) && !namespaces_alone) {
    after = GetNextToken();  // the first common table's name
    PushBack(after);
  }
  // Each common table, name [(columns)] AS (query), is translated as it is
  // read: the readers cannot split a token that was read ahead.
  std::vector<CommonTable> tables;
  for (bool first = true; !namespaces_alone; first = false) {
    std::vector<Token*> names;
    Token* name = GetNextToken();
    bool shaped = name != nullptr && (name->type == TOKEN_WORD || name->type == TOKEN_IDENT);
    if (shaped) names.push_back(name);
    Token* t = shaped ? GetNextToken() : nullptr;
    if (IsCharToken(t, '(')) {
      for (;;) {
        Token* column = GetNextToken();
        Token* separator = GetNextTokenIf(column);
        shaped = column != nullptr && (column->type == TOKEN_WORD || column->type == TOKEN_IDENT) &&
                 (IsCharToken(separator, ',') || IsCharToken(separator, ')'));
        if (!shaped) break;
        names.push_back(column);
        if (IsCharToken(separator, ')')) break;
      }
      t = shaped ? GetNextToken() : nullptr;
    }
    Token* open = shaped && Is(t, "AS") ? GetNextCharToken('(') : nullptr;
    Token* query = open != nullptr ? GetSelectStart() : nullptr;
    if (query == nullptr) {
      if (!first) break;
      PushBack(after);  // no common tables: WITH XMLNAMESPACES (...)
      return false;
    }
    for (Token* n : names) ConvertIdentifier(n, IDENT_NAME);
    TranslateQuery(*this, query, SELECT_WITH_ITEM);
    Token* close = GetNextCharToken(')');
    MarkRecursiveCommonTable(with, name, open, close);
    // A list of column names renames the query's: no row address is added.
    if (names.size() == 1) tables.push_back({name, query, close});
    if (GetNextCharToken(',') == nullptr) break;
  }
  // The statement they serve: a query, or INSERT, UPDATE, DELETE or MERGE.
  Token* main = GetNextToken();
  if (Is(main, "SELECT")) {
    routine_.result_set_start = namespaces_alone ? nullptr : with;  // a returned result set opens before WITH
    routine_.with_moment_reads = moment_reads;
    return ParseSelectStatement(main, routine_kind, SELECT_STATEMENT, result_set_count);
  }
  if (main != nullptr) {
    Token* outer_with = routine_.common_tables_with;
    Token* outer_main = routine_.common_tables_main;
    std::vector<std::string> outer_names = std::move(routine_.common_table_names);
    routine_.common_tables_with = namespaces_alone ? nullptr : with;
    routine_.common_tables_main = main;
    routine_.common_table_names.clear();
    for (const CommonTable& c : tables) routine_.common_table_names.push_back(NameKey(SourceText(c.name)));
    script_types_.KeepScope(true);
    Parse(main, routine_kind, result_set_count);
    script_types_.KeepScope(false);
    routine_.common_tables_with = outer_with;
    routine_.common_tables_main = outer_main;
    routine_.common_table_names = std::move(outer_names);
  }
  // The clock is read before WITH, not between the common tables and the
  // statement they serve.
  std::vector<Token*>& clocks = routine_.clock_statements;
  std::replace(clocks.begin(), clocks.end(), main, with);
  clocks.erase(std::unique(clocks.begin(), clocks.end()), clocks.end());
  ChangeThroughCommonTable(main, tables);
  return true;
}

Token* SqlParser::CommonTablesBefore(const Token* statement) const {
  return statement != nullptr && statement == routine_.common_tables_main ? routine_.common_tables_with : nullptr;
}

bool SqlParser::ParseOtherStatement(Token* first) {
  if (first == nullptr || !IsSqlServerSource()) return false;
  // Only a statement word starts a statement; what a translator left behind
  // (an operator, a CASE branch) and the words that end a block go to the
  // expression translator as before.
  if (!sqlwords::EndsStatementBefore(*this, first) || Is(first, "END") || Is(first, "ELSE") || Is(first, "GO"))
    return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOtherStatement(%.*s)", Len(first), Txt(first));
  // DROP read its kind word (DROP VIEW): the statement goes on from there. A
  // translator that gave up after reading more leaves the rest to the
  // expression translator.
  Token* before = GetLastToken();
  if (before != first && !(Is(first, "DROP") && GetPrevToken(before) == first)) return false;
  if (before == first) ParseExpression(first, EXPR_NORMAL);
  ParseRestOfStatement(before);
  return true;
}

bool SqlParser::ParseRestOfStatement(Token* before) {
  Token* previous = before;
  Token* earlier = nullptr;  // the token before `previous`
  for (Token* t = GetNextToken(); t != nullptr; earlier = previous, previous = t, t = GetNextToken()) {
    if (Token::IsChar(t, ';')) break;
    // GENERATED ALWAYS AS ROW END names a column's role, no block's end.
    if (StartsNextStatement(*this, t) && !(Is(t, "END") && Is(previous, "ROW") && Is(earlier, "AS"))) {
      PushBack(t);
      break;
    }
    // PERIOD FOR SYSTEM_TIME (start, end) calls no function SYSTEM_TIME.
    if (Is(t, "SYSTEM_TIME") && Is(previous, "FOR")) continue;
    if (t->type != TOKEN_CHAR || IsCharToken(t, '(')) ParseExpression(t, EXPR_NORMAL);
  }
  // A keyword alone that its translator declined (FETCH, GRANT) gets nothing.
  if (GetLastToken() == before) return false;
  SqlServerAddStmtDelimiter(false);
  return true;
}

// WAITFOR DELAY 'hh:mm:ss' sleeps that long: pg_sleep_for. WAITFOR TIME
// 'hh:mm' sleeps until that time of day comes next: pg_sleep_until today's
// time, or tomorrow's when it is past. Other forms (WAITFOR (RECEIVE ...))
// only raise.
bool SqlParser::ParseWaitforStatement(Token* waitfor) {
  if (waitfor == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) ||
      routine_.object_type == ROUTINE_NONE)
    return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseWaitforStatement(%.*s)", Len(waitfor), Txt(waitfor));
  Token* kind = GetNextWordToken("DELAY");
  bool delay = kind != nullptr;
  if (kind == nullptr) kind = GetNextWordToken("TIME");
  if (kind == nullptr) return ParseNotConvertedStatement(waitfor);
  routine_.statement_start = waitfor;
  Token* value = GetNextToken();
  if (value == nullptr || !ParseExpression(value, EXPR_NORMAL)) return false;
  Token* last = GetLastToken();
  std::string text = OutputRange(value, last);
  bool bracket = value != last;
  if (bracket) text = "(" + text + ")";
  Token::Change(waitfor, "PERFORM", nullptr);
  Token::Remove(kind, true);
  // The value stays in place as the first argument.
  PrependRaw(value, delay ? "pg_sleep_for(" : "pg_sleep_until(CURRENT_DATE + ");
  if (bracket) PrependRaw(value, "(");
  AppendRaw(last, std::string(bracket ? ")" : "") +
                      (delay ? "::interval)"
                             : "::time + CASE WHEN " + text +
                                   "::time > LOCALTIME THEN INTERVAL '0' ELSE INTERVAL '1 day' END)"));
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Statements PostgreSQL has nothing for (DBCC, RECONFIGURE): commented out,
// raising where they run. The statement runs to its ";" or to the next
// statement outside brackets.
bool SqlParser::ParseNotConvertedStatement(Token* first, Token* read_to, std::string what) {
  if (first == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || routine_.object_type == ROUTINE_NONE)
    return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseNotConvertedStatement(%.*s)", Len(first), Txt(first));
  routine_.statement_start = first;
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  const bool named = !what.empty();
  if (!named) what = upper(SourceText(first));
  Token* last = read_to != nullptr ? read_to : first;
  int depth = 0;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (depth == 0 && (IsCharToken(t, ';') || IsCharToken(t, ')') || StartsNextStatement(*this, t))) {
      PushBack(t);
      break;
    }
    if (IsCharToken(t, '(')) ++depth;
    else if (IsCharToken(t, ')')) --depth;
    // DBCC names its command.
    if (!named && last == first && Is(first, "DBCC") && t->type == TOKEN_WORD) what += " " + upper(SourceText(t));
    last = t;
  }
  WarnEntry(first, what + " not converted: commented out, raising where it runs");
  CommentOutNotConverted(first, last, what);
  SqlServerAddStmtDelimiter(false);
  return true;
}
