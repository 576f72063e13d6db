// UPDATE, and T-SQL's UPDATE ... SET ... FROM, whose FROM naming the target
// again is folded into the target and the WHERE clause for PostgreSQL.
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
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

// The "(" of a parenthesised query, (SELECT ...); any other "(" opens an
// expression and is left unread.
Token* OpenOfQuery(SqlParser& p) {
  Token* open = p.GetNextCharToken('(');
  if (open != nullptr && p.PeekNextWordToken("SELECT") == nullptr) {
    p.PushBack(open);
    return nullptr;
  }
  return open;
}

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
    p.ConvertTableParameterReference(entry.table);  // a READONLY table parameter: unnest(p)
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

// CROSS APPLY x: CROSS JOIN LATERAL; OUTER APPLY: LEFT JOIN LATERAL ... ON
// TRUE, which keeps the rows x has nothing for. As in a query's FROM. An
// item that reads the target's own table (CROSS APPLY (SELECT SUM(...) ...
// WHERE p.ForumID = f.ForumID) AS t) reads the copy of it that FROM keeps:
// PostgreSQL's UPDATE cannot name its target from a LATERAL item.
void ConvertUpdateApply(SqlParser& p, const FromEntry& entry) {
  if (!entry.apply || entry.last == nullptr || !p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL)) return;
  ApplyAsLateral(p, entry.join_first, entry.join_word, entry.last, nullptr);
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
// the WHERE. A common table as the target (`common`) gives its own rows, as
// it read and locked them, with their address as cte_row; the target, its
// base table then, is the one table of the statement with a ctid.
void JoinOldRows(SqlParser& p, Token* update, Token* table, Token* target, Token* from_last, Token* where,
                 Token* where_last, bool limited, bool where_written, bool common) {
  const std::string rows = " (" + KeywordLike(update, "SELECT") + " deleted_row." + (common ? "cte_row" : "ctid") +
                           ", deleted_row " + KeywordLike(update, "FROM") + " " + OutputText(table) + " " +
                           KeywordLike(update, "AS") + " deleted_row) " + KeywordLike(update, "AS") +
                           " deleted (deleted_ctid, deleted_row)";
  const std::string condition = (common ? std::string() : OutputText(target) + ".") + "ctid = deleted.deleted_ctid";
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

// A name as PostgreSQL compares it: without its quotes, in lower case.
std::string BareName(std::string text);

// An UPDATE that sets variables, whose FROM joins its own table by an outer
// join beside the target (target_row): that copy of the table shows its row
// as one column, own_row, so that a column named without a table reads the
// target's (the same row, by its address), where PostgreSQL would find it in
// both. The columns named through the copy between `first` and `last` read
// (copy.own_row).column. Keywords take the letter case of `model`. Returns
// the copy's name.
std::string HideOwnColumns(SqlParser& p, const FromEntry& self, Token* first, Token* last, std::string row,
                           const Token* model) {
  // A schema's name cannot name the copy.
  if (self.alias == nullptr) row = row.substr(row.rfind('.') + 1);
  const std::string key = BareName(row);
  // The items that only set a variable left the SET list, removed, but
  // RETURNING gives their values as written: they are read through the copy too.
  for (Token* t = first; t != nullptr; t = t->next) {
    if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) {
      const std::string text = OutputText(t);
      const size_t dot = text.rfind('.');
      if (dot != std::string::npos && dot > 0 && dot + 1 < text.size()) {
        const std::string qualifier = text.substr(0, dot);
        const size_t inner = qualifier.rfind('.');
        // schema.table.column names the table, not its alias.
        if (BareName(inner == std::string::npos ? qualifier : qualifier.substr(inner + 1)) == key &&
            (inner == std::string::npos || self.alias == nullptr))
          Token::ChangeRaw(t, "(" + row + ".own_row)." + text.substr(dot + 1));
      }
    }
    if (t == last) break;
  }
  p.PrependRaw(self.table, "(" + KeywordLike(model, "SELECT") + " ctid, own_row " + KeywordLike(model, "FROM") + " ");
  p.AppendRaw(self.table, " " + KeywordLike(model, "AS") + " own_row)" +
                              (self.alias == nullptr ? " " + KeywordLike(model, "AS") + " " + row : ""));
  return row;
}

// A variable the SET list assigns. T-SQL reads the list row by row, left to
// right: each variable takes its value when its item comes, and the columns
// of every item read the row as it was.
struct SetVariable {
  Token* variable = nullptr;
  Token* column = nullptr;       // @v = column = value: the variable takes the column as updated
  Token* op = nullptr;           // @v op= value
  std::vector<Token*> value;     // the value's tokens as converted, from the "="
  std::vector<Token*> operands;  // its column operands
  bool operands_known = false;   // no query nor window hides other columns
};

// A column operand of a value: no variable and no constant word.
bool IsColumnOperand(const Token* t) {
  return t != nullptr && t->source != nullptr && t->source_len > 0 && t->source[0] != '@' && !Is(t, "NULL") &&
         !Is(t, "TRUE") && !Is(t, "FALSE") && !Token::IsNumber(t);
}

// A name as PostgreSQL compares it: without its quotes, in lower case.
std::string BareName(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// What the values of the list's variables read.
struct RowReads {
  std::vector<std::string> changed;       // the columns the list sets, as BareName gives them
  std::vector<std::string> target_names;  // the target's name and alias
  bool other_tables = false;              // FROM keeps other tables, which may own an unqualified column
  bool old_rows = false;                  // the rows as they were are joined as "deleted"
};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the operand names a column of the target that the list changes,
// which RETURNING gives as updated. A column of another table, or one the
// list leaves alone, reads the same there.
bool ReadsChangedColumn(const RowReads& reads, const Token* operand) {
  std::string text = OutputText(operand);
  size_t dot = text.rfind('.');
  if (dot != std::string::npos) {
    std::string qualifier = text.substr(0, dot);
    size_t inner = qualifier.rfind('.');
    if (!Contains(reads.target_names, BareName(inner == std::string::npos ? qualifier : qualifier.substr(inner + 1))))
      return false;
  }
  return Contains(reads.changed, BareName(dot == std::string::npos ? text : text.substr(dot + 1)));
}

// The operand in RETURNING: a changed column of the target from the row as
// it was. Unqualified beside other tables it is read in a sub-query over the
// old row, whose own column hides the outer ones and leaves the others'.
std::string ReadOfOperand(const RowReads& reads, const Token* operand, const Token* model) {
  std::string text = OutputText(operand);
  if (!reads.old_rows || !ReadsChangedColumn(reads, operand)) return text;
  size_t dot = text.rfind('.');
  std::string column = dot == std::string::npos ? text : text.substr(dot + 1);
  if (dot != std::string::npos || !reads.other_tables) return "(deleted.deleted_row)." + column;
  return "(" + KeywordLike(model, "SELECT") + " " + column + " " + KeywordLike(model, "FROM") + " (" +
         KeywordLike(model, "SELECT") + " (deleted.deleted_row).*) " + KeywordLike(model, "AS") + " deleted_row)";
}

// Whether `t` names a variable the list assigns.
bool AssignsVariable(const std::vector<SetVariable>& variables, const Token* t) {
  if (t->source == nullptr || t->source_len < 2 || t->source[0] != '@' || t->source[1] == '@') return false;
  for (const SetVariable& v : variables)
    if (v.variable->source_len == t->source_len && EqualsNoCase(v.variable->source, t->source, t->source_len))
      return true;
  return false;
}

// The loop's texts: what RETURNING gives (value AS c1, ...), the body that
// assigns the variables, and the forms logged.
struct LoopText {
  std::string returning;
  std::string body;
  std::vector<std::pair<const Token*, std::string>> warnings;
};

// The keywords take the letter case of `model`.
LoopText VariableLoopText(const std::vector<SetVariable>& variables, const RowReads& reads, const std::string& target,
                          const Token* model) {
  LoopText text;
  const std::string as = " " + KeywordLike(model, "AS") + " ";
  int count = 0;
  // Each value RETURNING gives once, with its alias.
  std::vector<std::pair<std::string, std::string>> given;
  auto give = [&](const std::string& value, bool shared) {
    if (shared)
      for (const auto& [v, alias] : given)
        if (v == value) return alias;
    std::string alias = "c" + std::to_string(++count);
    if (!text.returning.empty()) text.returning += ", ";
    text.returning += value + as + alias;
    given.emplace_back(value, alias);
    return alias;
  };
  auto value_text = [](const SetVariable& v) {
    std::string value;
    for (const Token* t : v.value) value += OutputText(t);
    size_t from = value.find_first_not_of(" \t\r\n");
    value = from == std::string::npos ? std::string() : value.substr(from, value.find_last_not_of(" \t\r\n") - from + 1);
    if (v.op == nullptr) return value;
    // @v op= x is @v = @v op (x); "+" joins text with "||", "^" is "#".
    const Token* first = v.value.empty() ? nullptr : v.value.front();
    bool string = v.variable->data_class == DATA_STRING ||
                  (first != nullptr && (first->type == TOKEN_STRING || first->data_class == DATA_STRING));
    std::string op(1, v.op->chr);
    if (v.op->chr == '+' && string) op = "||";
    else if (v.op->chr == '^') op = "#";
    return OutputText(v.variable) + " " + op + " (" + value + ")";
  };
  for (const SetVariable& v : variables) {
    const std::string name = OutputText(v.variable);
    if (v.column != nullptr) {
      std::string column = OutputText(v.column);
      if (!target.empty() && column.find('.') == std::string::npos) column = target + "." + column;
      text.body += name + " := update_row." + give(column, false) + "; ";
      continue;
    }
    // A value that reads a variable the list assigns, itself too, is
    // evaluated in the loop, after the items before it.
    bool in_body = v.op != nullptr;
    for (const Token* t : v.value) in_body = in_body || AssignsVariable(variables, t);
    if (in_body && !v.operands_known) {
      // A query in it, or a column a translation wrote again, which the
      // loop could not read from the row.
      text.warnings.emplace_back(v.variable, "SET " + SourceText(v.variable) +
                                                 " = ...: the value reads the variables as they were before the "
                                                 "UPDATE, not row by row");
      in_body = false;
    }
    for (Token* c : v.operands) {
      std::string read = ReadOfOperand(reads, c, model);
      if (in_body) Token::ChangeRaw(c, "update_row." + give(read, true));
      else if (read != OutputText(c)) Token::ChangeRaw(c, read);
    }
    if (in_body) text.body += name + " := " + value_text(v) + "; ";
    else text.body += name + " := update_row." + give(value_text(v), false) + "; ";
  }
  // The loop reads no column (SET c = @n, @n = @n + 1): a row each the same.
  if (text.returning.empty()) text.returning = "1";
  return text;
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
    // UPDATE STATISTICS t [index] [WITH ...]: no SET follows.
    if (next == nullptr && Is(table, "STATISTICS") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
        routine_.object_type != ROUTINE_NONE)
      WarnStatementOnce(update, "UPDATE STATISTICS kept as written: PostgreSQL's counterpart is ANALYZE");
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
  routine_.read_lock_hint = {};
  ParseTableHints();  // UPDATE t WITH (ROWLOCK) SET ...
  top.skip = routine_.read_lock_hint.skip;
  routine_.read_lock_hint = {};
  Token* set = GetNextWordToken("SET");
  if (set == nullptr) {
    PushBack(top.top != nullptr ? top.top : table);
    return false;
  }

  std::vector<Token*> columns;
  // @v = column = value and column = @v = value: the column and the variable.
  std::vector<std::pair<Token*, Token*>> assigned;
  // Every variable the list assigns, in its order (PostgreSQL): the items
  // without a column leave the SET list.
  std::vector<SetVariable> variables;
  // The values of the items that stay, from the "=", and the variable the
  // item assigns too: a value that reads a variable the list assigns.
  struct ColumnValue {
    Token* first;
    Token* last;
    Token* own;
  };
  std::vector<ColumnValue> column_values;
  std::vector<std::pair<Token*, Token*>> dropped;  // items leaving the SET list: first, and the token after
  // Column items whose column's kind is not known while the list is read:
  // UPDATE o SET flag = 1 FROM t o names t after it. Column, value's first
  // and last tokens.
  struct LaterValue {
    Token* column;
    Token* first;
    Token* last;
  };
  std::vector<LaterValue> later_values;
  Token* comma_before = nullptr;  // the "," before the current item
  bool set_left = false;          // an item stays in the SET list
  const bool pg = IsTarget(SQL_POSTGRESQL);
  for (;;) {
    Token* column = GetNextIdentToken(IDENT_NAME);
    if (column == nullptr) break;
    // A column named limit or offset, which T-SQL leaves unreserved.
    if (pg && IsSqlServerSource()) QuoteBareReservedName(column);
    columns.push_back(column);
    Token* op = nullptr;
    Token* equals = ReadSetEquals(*this, &op);
    if (equals == nullptr) break;
    size_t assigned_before = assigned.size();
    Token* value_first = nullptr;
    Token* own_variable = nullptr;
    // The column operands of a variable's value, which may have to read the
    // row as it was.
    OperandWatch watch;
    struct RestoreWatch {
      OperandWatch*& slot;
      OperandWatch* outer;
      Token*& chain_slot;
      Token* outer_chain;
      ~RestoreWatch() {
        slot = outer;
        chain_slot = outer_chain;
      }
    } restore_watch{operand_watch_, operand_watch_, string_chain_start_, string_chain_start_};
    const int32_t subselects = routine_.subselect_count;
    const bool variable_item = IsVariableName(column) && pg;
    if (variable_item) operand_watch_ = &watch;
    // A string variable's value joins strings with "+", as T-SQL reads it.
    Token* declared = variable_item ? FindVariableOrParameter(column) : nullptr;
    const bool string_variable = declared != nullptr && declared->data_class == DATA_STRING;
    if (op != nullptr) {
      Token* value = GetNextToken();
      if (value == nullptr) break;
      if (!ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        break;
      }
      // @v += x is written in the loop that assigns the variables.
      if (variable_item) value_first = value;
      else RewriteCompoundSet(*this, column, op, value, GetLastToken());
    } else if (Token* open = OpenOfQuery(*this)) {
      Token* select = GetNextWordToken("SELECT");
      if (!ParseSelectStatement(select, ROUTINE_NONE, SELECT_UPDATE_VALUE, nullptr)) ReadQueryFallback(select, true);
      GetNextCharToken(')');
      // The query may be an operand of a longer expression.
      ParseOperators(open, EXPR_NORMAL);
      if (variable_item) value_first = open;
    } else {
      Token* value = GetNextToken();
      if (value == nullptr) break;
      value_first = value;
      if (string_variable) string_chain_start_ = value;
      if (!ParseExpression(value, EXPR_NORMAL)) {
        PushBack(value);
        value_first = nullptr;
      } else if (GetLastToken() == value && IsBitColumnOf(column, nullptr)) {
        if (!ConvertBitLiteral(value)) ConvertNumberToBit(value, value, nullptr);
      } else if (GetLastToken() == value && !variable_item && ConvertTextToNumberColumn(column, value)) {
        // SET qty = @s: the text takes the column's number type.
      } else if (GetLastToken() != value && IsBitColumnOf(column, nullptr)) {
        ConvertNumberToBit(value, GetLastToken(), nullptr);
      } else if (!variable_item && GetLastToken() == value && column->source != nullptr && pg &&
                 CastStringToColumn(value, script_types_.ScopeColumnKind(SourceText(column)))) {
        // A string variable for a DATETIME or integer column, converted.
      } else if (!variable_item && pg && column->source != nullptr &&
                 script_types_.ScopeColumnKind(SourceText(column)) == ScriptTypes::KIND_DATETIMEOFFSET &&
                 function_args::UtcClockAsInstant(*this, value, GetLastToken())) {
        // The UTC clock for a DATETIMEOFFSET column: the current instant.
      } else if (!variable_item && IsIntegerColumnOf(column)) {
        TruncateAssignedInteger(value, GetLastToken());
      } else if (GetLastToken() == value && IsName(value)) {
        if (GetNextCharToken('=') != nullptr) {
          // Assigns and updates at once; the variable takes the new value.
          operand_watch_ = restore_watch.outer;
          string_chain_start_ = restore_watch.outer_chain;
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
          if (pg && assigned.size() != assigned_before) {
            own_variable = assigned.back().second;
            SetVariable v;
            v.variable = own_variable;
            v.column = assigned.back().first;
            variables.push_back(std::move(v));
          }
        }
      }
      if (pg && value_first != nullptr && !variable_item && assigned.size() == assigned_before &&
          !IsBitColumnOf(column, nullptr))
        later_values.push_back({column, value_first, GetLastToken()});
    }
    operand_watch_ = restore_watch.outer;
    string_chain_start_ = restore_watch.outer_chain;
    Token* item_last = GetLastToken();
    Token* comma = GetNextCharToken(',');
    if (variable_item && assigned.size() == assigned_before && value_first != nullptr) {
      // From the "=": a translation may write before the value's first token.
      SetVariable v;
      v.variable = column;
      v.op = op;
      for (Token* t = equals->next; t != nullptr; t = t->next) {
        if (!t->IsRemoved()) v.value.push_back(t);
        if (t == WithInsertedAfter(item_last)) break;
      }
      v.operands_known = !watch.query && !watch.window && routine_.subselect_count == subselects;
      for (Token* c : watch.columns) {
        if (!IsColumnOperand(c)) continue;
        // A translation that took the operand away may have written it again.
        if (c->IsRemoved()) v.operands_known = false;
        else v.operands.push_back(c);
      }
      variables.push_back(std::move(v));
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
      column_values.push_back({equals->next, item_last, own_variable});
    }
    if (comma == nullptr) break;
  }
  if (!set_left) {
    // Without a column to set the statement stays as written.
    if (!variables.empty())
      WarnEntry(update, "UPDATE that only sets variables kept as written: PostgreSQL's UPDATE sets a column");
    variables.clear();
  }
  for (const SetVariable& v : variables) {
    if (v.column != nullptr) ConvertIdentifier(v.variable, IDENT_VARIABLE);
    else ConvertVariableIdentifier(v.variable);
  }
  bool any_dropped = false;
  for (const SetVariable& v : variables) any_dropped = any_dropped || v.column == nullptr;
  if (any_dropped)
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
  // The table behind the target's alias, which FROM names after the SET
  // list: a BIT column of it takes FALSE and TRUE.
  Token* behind = nullptr;
  for (const FromItem& item : items)
    for (const FromEntry& e : item.entries)
      if (behind == nullptr && e.table != nullptr && e.alias != nullptr && SameName(e.alias, table)) behind = e.table;
  for (const LaterValue& v : later_values) {
    if (behind == nullptr || !IsBitColumnOf(v.column, behind)) continue;
    if (v.first != v.last || !ConvertBitLiteral(v.first)) ConvertNumberToBit(v.first, v.last, nullptr);
  }

  Token* where = nullptr;
  Token* where_last = nullptr;
  ParseWhereClause(WHERE_OF_UPDATE, &where, &where_last, nullptr);
  bool current_of = where != nullptr && where_last == nullptr;
  if (from == nullptr && pg) NoteRowChange(update, table, where, where_last);
  // The rows TOP (n) or SET ROWCOUNT chooses among the joined tables, as
  // written before the rewrite below moves their conditions.
  std::string joined_rows;
  if (pg && from != nullptr && !current_of && (top.top != nullptr || routine_.rowcount_limit != 0))
    joined_rows = LiveText(from->next, where != nullptr ? where_last : from_last);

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
  bool where_wrapped = false;  // the WHERE's condition went in parentheses
  if (from != nullptr && IsTarget(SQL_POSTGRESQL)) joined_target = table;
  if (IsTarget(SQL_POSTGRESQL)) {
    // A SET column may not be qualified there.
    for (Token* column : columns) {
      std::string text = OutputText(column);
      size_t dot = text.rfind('.');
      if (dot == std::string::npos) continue;
      std::string qualifier = text.substr(0, dot);
      // schema.table.column: the schema may be one the target's name lost.
      const std::string target = OutputText(table);
      if (size_t schema_dot = qualifier.rfind('.');
          schema_dot != std::string::npos && target.find('.') == std::string::npos)
        qualifier.erase(0, schema_dot + 1);
      bool own = EqualsNoCase(qualifier.data(), target.data(), qualifier.size()) && qualifier.size() == target.size();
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
      std::string row = OutputText(self.alias != nullptr ? self.alias : self.table);
      if (!SameName(self.table, table)) Token::ChangeToToken(table, self.table);
      if (pg && !variables.empty() && self.table != nullptr) row = HideOwnColumns(*this, self, set, GetLastToken(), row, update);
      Append(table, " AS ", update);
      AppendRaw(table, "target_row");
      Token* anchor = where_last;
      if (anchor != nullptr && HasTopLevelOr(NextSignificantBefore(where, where_last), where_last, IsSignificantInUpdate)) {
        PrependRaw(NextSignificantBefore(where, where_last), "(");
        AppendRaw(anchor, ")");
        where_wrapped = true;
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
        where_wrapped = true;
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
  if (!joined_rows.empty()) {
    // Over other tables: n rows of the join, the target's by address.
    // The target's name in the joined rows: the first entry of its table,
    // as the rewrite above takes it; else its table joins them.
    std::string row;
    for (const FromItem& item : items)
      for (const FromEntry& e : item.entries)
        if (row.empty() && e.table != nullptr &&
            ((e.alias != nullptr && SameName(e.alias, table)) || SameName(e.table, table)))
          row = OutputText(e.alias != nullptr ? e.alias : e.table);
    if (row.empty()) {
      row = OutputText(table);
      joined_rows = row + ", " + joined_rows;
    }
    const std::string outer = outer_target ? std::string("target_row")
                              : joined_target != nullptr ? OutputText(joined_target) : OutputText(table);
    Token* anchor = where != nullptr ? where_last : from_last;
    if (where != nullptr && !where_wrapped &&
        HasTopLevelOr(NextSignificantBefore(where, where_last), where_last, IsSignificantInUpdate)) {
      PrependRaw(NextSignificantBefore(where, where_last), "(");
      AppendRaw(anchor, ")");
    }
    const bool has_where = where != nullptr || where_written || outer_target;
    AppendRaw(anchor, " " + KeywordLike(update, has_where ? "AND" : "WHERE") + " " +
                          JoinedRowsCondition(top, update, outer, row, joined_rows));
    where_written = true;
    if (top.top != nullptr) Token::RemoveRange(top.top, top.end);
  } else if (top.top != nullptr && from != nullptr && pg) {
    WarnEntry(top.top, "UPDATE TOP (n) ... FROM kept as written: WHERE CURRENT OF takes no TOP");
  }
  if ((top.top != nullptr || top.rowcount) && from == nullptr && IsTarget(SQL_POSTGRESQL))
    limited = LimitRowsByAddress(*this, top, update, table, nullptr, where, where_last, set_last);

  // What the variables' values read: the columns the list changes read the
  // row as it was, through the rows joined as "deleted".
  RowReads reads;
  const bool variable_loop = pg && !variables.empty();
  bool variables_read_old = false;
  if (variable_loop) {
    for (Token* c : columns)
      if (!IsVariableName(c)) reads.changed.push_back(BareName(OutputText(c)));
    for (const Token* name : {table, joined_target}) {
      if (name == nullptr) continue;
      std::string text = OutputText(name);
      reads.target_names.push_back(BareName(text.substr(text.rfind('.') + 1)));
    }
    reads.other_tables = from != nullptr && !from->IsRemoved() && !outer_target;
    for (const SetVariable& v : variables)
      for (Token* c : v.operands) variables_read_old = variables_read_old || ReadsChangedColumn(reads, c);
    // A column's value that reads a variable the list assigns reads the
    // value the variable had before the statement, not the one of the row.
    for (const ColumnValue& cv : column_values)
      for (Token* t = cv.first; t != nullptr; t = t->next) {
        if (!t->IsRemoved() && t != cv.own && AssignsVariable(variables, t)) {
          WarnStatementOnce(t, "UPDATE ... SET column = " + SourceText(t) + ": the column reads " + SourceText(t) +
                                   " as it was before the UPDATE, not as the SET list assigns it row by row");
          break;
        }
        if (t == cv.last) break;
      }
  }

  // OUTPUT deleted.c gives the row as it was: the statement joins a copy of
  // the table's rows taken before it, by row address. So do the variables
  // that read a column the SET list changes.
  bool old_rows = false;
  const bool output_old = ReadsOldRows(output) && (!variable_loop || output.table != nullptr);
  // The target is a common table of the WITH before the statement, which
  // gives the base table's rows (ChangeThroughCommonTable).
  const std::vector<std::string>& common_names = routine_.common_table_names;
  const bool common_target = from == nullptr && routine_.common_tables_main == update &&
                             std::find(common_names.begin(), common_names.end(), NameKey(SourceText(table))) !=
                                 common_names.end();
  if (pg && (output_old || variables_read_old)) {
    bool names_deleted = false;
    for (const FromItem& item : items)
      for (const FromEntry& e : item.entries)
        names_deleted = names_deleted || Is(e.table, "deleted") || Is(e.alias, "deleted");
    if (current_of || outer_target || names_deleted || (limited && where == nullptr)) {
      tk_logger::log(tk_log_detail, "UPDATE ... OUTPUT deleted: RETURNING gives the new value, not the old one");
      if (variables_read_old)
        WarnEntry(update, "UPDATE ... SET @variable = column: the variable takes the column as updated, not as it was "
                          "(WHERE CURRENT OF, TOP without WHERE, an outer join or APPLY of its own table, or a table "
                          "named deleted)");
    } else {
      old_rows = true;
      reads.old_rows = true;
      if ((variables_read_old || output_old) && (from == nullptr || from->IsRemoved()) && !common_target) {
        // A row another transaction updates meanwhile would no longer meet
        // its old version by address, and stay as it was: the rows are
        // locked first, so that the UPDATE reads them as last committed, as
        // T-SQL's does once it has waited for them (an OUTPUT deleted.n of
        // SET n = n + 1 loses no increment).
        std::string lock = KeywordLike(update, "PERFORM FROM") + " " + OutputText(table);
        if (joined_target != nullptr && joined_target != table)
          lock += " " + KeywordLike(update, "AS") + " " + OutputText(joined_target);
        if (where != nullptr && where_last != nullptr)
          lock += " " + KeywordLike(update, "WHERE") + " " + OutputRange(where->next, WithInsertedAfter(where_last));
        // On a line of its own, at the statement's indentation.
        std::vector<Token*> indent;
        Token* b = update->prev;
        while (b != nullptr && (b->flags & TOKEN_INSERTED)) b = b->prev;
        for (; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->prev) indent.push_back(b);
        PrependRaw(update, lock + " " + KeywordLike(update, "FOR UPDATE") + ";");
        LinkBefore(update, NewInsertedLineEnd());
        for (auto it = indent.rbegin(); it != indent.rend(); ++it) LinkBefore(update, CopyOf(*it));
      }
      if (joined_target == nullptr) joined_target = table;
      JoinOldRows(*this, update, table, joined_target, from != nullptr && !from->IsRemoved() ? from_last : nullptr,
                  where, where_last, limited, where_written, common_target);
      if (common_target) routine_.common_table_rows_joined = update;
    }
  }

  if (IsTarget(SQL_ORACLE)) AddUpdateNotFoundHandler(update);
  if (variable_loop) {
    // FOR update_row IN UPDATE ... RETURNING ... LOOP v := ...; END LOOP:
    // each row assigns the variables in the list's order, several rows
    // assign them row by row, and without a row they keep their values.
    Token* for_word = Prepend(update, "FOR ", update);
    PrependRaw(update, "update_row");
    Prepend(update, " IN ", update);
    // The target's row as updated: beside its own table in FROM, the name it took.
    const std::string updated_row = outer_target              ? std::string("target_row")
                                    : joined_target != nullptr ? OutputText(joined_target)
                                                               : std::string();
    LoopText text = VariableLoopText(variables, reads, updated_row, update);
    for (const auto& [at, what] : text.warnings) WarnEntry(at, what);
    Token* last = GetLastToken();
    bool output_moved = false;
    if (output.output != nullptr) {
      output_moved = MoveOutputIntoWith(*this, update, last, output, joined_target, old_rows, text.returning);
      if (!output_moved)
        WarnEntry(output.output, "OUTPUT kept as written: beside SET @variable only OUTPUT ... INTO a table, "
                                 "without inserted.* or deleted.*, is converted");
    }
    if (!output_moved) {
      Append(last, " RETURNING ", update);
      AppendRaw(last, text.returning);
    }
    Token* loop = Append(last, " LOOP ", update);
    AppendRaw(last, text.body);
    Token* end_loop = Append(last, "END LOOP", update);
    // A @@ROWCOUNT after it counts the loop's rows, which FOR leaves alone.
    routine_.assignment_loop_for = for_word;
    routine_.assignment_loop_body = loop;
    routine_.assignment_loop_end = end_loop;
    routine_.update_row_needed = 1;
  } else {
    MoveOutputIntoWith(*this, update, GetLastToken(), output, joined_target, old_rows);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}
