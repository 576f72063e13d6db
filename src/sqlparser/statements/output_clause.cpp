// The OUTPUT clause of the data-changing statements, and its PostgreSQL form
// for rows kept in a table: a data-modifying WITH whose RETURNING gives them.
#include "sqlparser/statements/output_clause.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;

namespace sqldml {

namespace {

// The tokens first..last that reach the output, with a null for each run of
// blanks or comments between two of them.
std::vector<Token*> TokensOf(Token* first, Token* last) {
  std::vector<Token*> run;
  bool blank = false;
  for (Token* t = first; t != nullptr; t = t->next) {
    if (Token::IsBlank(t) || t->type == TOKEN_COMMENT) {
      blank = true;
    } else if (!t->IsRemoved()) {
      if (blank && !run.empty()) run.push_back(nullptr);
      run.push_back(t);
      blank = false;
    }
    if (t == last) break;
  }
  return run;
}

// One OUTPUT clause from its OUTPUT token.
void ReadOneClause(SqlParser& p, Token* output, OutputClause& clause) {
  clause.output = output;
  do {
    Token* item = p.GetNextToken();
    if (item == nullptr) break;
    if (!p.ParseExpression(item, EXPR_NORMAL)) {
      p.PushBack(item);
      break;
    }
    if (Token* alias = sqlstatement::ReadAlias(p)) clause.aliases.push_back(alias);
  } while (p.GetNextCharToken(',') != nullptr);
  clause.items = TokensOf(output->next, p.GetLastToken());
  if (Token* into = p.GetNextWordToken("INTO")) {
    Token* name = p.GetNextToken();
    p.PushBack(name);
    if (IsName(name) && !sqlwords::EndsClause(p, name)) clause.table = p.GetNextIdentToken(IDENT_OBJECT);
    else p.PushBack(into);
    if (clause.table != nullptr) {
      if (Token* open = p.GetNextCharToken('(')) {
        Token* next = p.GetNextToken();
        p.PushBack(next);
        if (Is(next, "SELECT") || Is(next, "WITH") || IsCharToken(next, '(')) {
          p.PushBack(open);  // INSERT's parenthesised query, not a column list
        } else {
          do {
            if (p.GetNextIdentToken(IDENT_COLUMN) == nullptr) break;
          } while (p.GetNextCharToken(',') != nullptr);
          p.GetNextCharToken(')');
          clause.columns = TokensOf(open, p.GetLastToken());
        }
      }
    }
  }
  clause.last = p.GetLastToken();
}

// The row named by inserted.c or deleted.c is the row RETURNING gives: the
// qualifier goes, or names the target (`target` not empty); with `old_rows`
// deleted.c is the field of the row as it was.
void ChangeRowQualifier(Token* copy, const std::string& target, bool old_rows) {
  std::string text = OutputText(copy);
  for (const char* row : {"inserted.", "deleted."}) {
    size_t n = std::strlen(row);
    if (text.size() > n && EqualsNoCase(text.data(), row, n)) {
      if (old_rows && row[0] == 'd') Token::ChangeRaw(copy, "(deleted.deleted_row)." + text.substr(n));
      else Token::ChangeRaw(copy, target.empty() ? text.substr(n) : target + "." + text.substr(n));
      return;
    }
  }
}

// Appends copies of the tokens of `run` after `anchor`, a blank for each null;
// with `qualifier`, row qualifiers change as ChangeRowQualifier does.
void AppendRun(SqlParser& p, Token* anchor, const std::vector<Token*>& run, const std::string* qualifier,
               bool old_rows = false) {
  for (Token* t : run) {
    if (t == nullptr) {
      p.AppendRaw(anchor, " ");
      continue;
    }
    Token* copy = p.AppendCopy(anchor, t);
    if (qualifier != nullptr) ChangeRowQualifier(copy, *qualifier, old_rows);
  }
}

bool IsDeletedItem(const Token* t) { return t != nullptr && Token::IsWordAt(t, "deleted.", 0); }

// The column an item of one name gives; empty for another item.
std::string ItemColumn(const std::vector<Token*>& item) {
  if (item.size() != 1 || item[0] == nullptr) return {};
  std::string text = OutputText(item[0]);
  size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

bool SameColumn(const std::string& a, const std::string& b) {
  return !a.empty() && a.size() == b.size() && EqualsNoCase(a.data(), b.data(), a.size());
}

// The items of a clause: their tokens without the blanks around them.
std::vector<std::vector<Token*>> SplitItems(const std::vector<Token*>& run) {
  std::vector<std::vector<Token*>> items(1);
  int depth = 0;
  for (Token* t : run) {
    if (t != nullptr && t->type == TOKEN_CHAR) {
      if (t->chr == '(') ++depth;
      else if (t->chr == ')') --depth;
      else if (t->chr == ',' && depth == 0) {
        items.emplace_back();
        continue;
      }
    }
    if (t == nullptr && items.back().empty()) continue;
    items.back().push_back(t);
  }
  for (auto& item : items)
    while (!item.empty() && item.back() == nullptr) item.pop_back();
  return items;
}

// Rows kept in a table need a name per column: a deleted.c item whose
// column another item gives too is named deleted_c.
void AppendItemsForRows(SqlParser& p, Token* anchor, const std::vector<Token*>& run, const std::string& qualifier) {
  std::vector<std::vector<Token*>> items = SplitItems(run);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) p.AppendRaw(anchor, ", ");
    AppendRun(p, anchor, items[i], &qualifier, true);
    std::string column = ItemColumn(items[i]);
    if (column.empty() || column == "*" || !IsDeletedItem(items[i][0])) continue;
    bool twice = false;
    for (size_t k = 0; k < items.size(); ++k) twice = twice || (k != i && SameColumn(ItemColumn(items[k]), column));
    if (!twice) continue;
    if (column.front() == '"') p.AppendRaw(anchor, " AS \"deleted_" + column.substr(1));
    else p.AppendRaw(anchor, " AS deleted_" + column);
  }
}

// The item without its alias, and without the blanks at its end.
std::vector<Token*> WithoutAlias(std::vector<Token*> item, const std::vector<Token*>& aliases) {
  auto trim = [&item]() {
    while (!item.empty() && item.back() == nullptr) item.pop_back();
  };
  trim();
  if (item.size() < 2 || std::find(aliases.begin(), aliases.end(), item.back()) == aliases.end()) return item;
  item.pop_back();
  trim();
  if (!item.empty() && Is(item.back(), "AS")) item.pop_back();
  trim();
  return item;
}

// An item of all columns (inserted.*, deleted.*), which no alias can name.
bool IsAllColumns(const std::vector<Token*>& item) {
  std::string text;
  for (const Token* t : item)
    if (t != nullptr) text += OutputText(t);
  return !text.empty() && text.back() == '*';
}

// A string literal or NULL, which RETURNING would give as text: the INSERT
// of the rows writes it in its own select list instead, where PostgreSQL
// gives it the type of its column (a DATETIME's NULL, a date in a string).
bool IsLiteralItem(const std::vector<Token*>& item) {
  return item.size() == 1 && item[0] != nullptr && (item[0]->type == TOKEN_STRING || Is(item[0], "NULL"));
}

// The relation a whole-row reference names: the qualifier without a schema.
std::string RowName(const std::string& qualifier) {
  size_t dot = std::string::npos;
  char quote = 0;
  for (size_t i = 0; i < qualifier.size(); ++i) {
    if (quote != 0) {
      if (qualifier[i] == quote) quote = 0;
    } else if (qualifier[i] == '"') {
      quote = '"';
    } else if (qualifier[i] == '.') {
      dot = i;
    }
  }
  return dot == std::string::npos ? qualifier : qualifier.substr(dot + 1);
}

// Rows returned to the caller where an item of all columns stands beside
// other items: the table that keeps them holds no column twice, so each item
// takes a name of its own (output_1, ...), an item of all columns its whole
// row, and the cursor gives them back as the items named them. The cursor's
// select list; empty where the items keep their own names.
std::string RowItemsList(const OutputClause& clause, const std::string& qualifier) {
  std::vector<std::vector<Token*>> items = SplitItems(clause.items);
  if (items.size() < 2 || qualifier.empty()) return {};
  bool all_columns = false;
  for (const std::vector<Token*>& item : items)
    all_columns = all_columns || IsAllColumns(WithoutAlias(item, clause.aliases));
  if (!all_columns) return {};
  std::string list;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string name = "output_" + std::to_string(i + 1);
    if (i > 0) list += ", ";
    std::vector<Token*> value = WithoutAlias(items[i], clause.aliases);
    if (IsAllColumns(value)) {
      list += "(" + name + ").*";
      continue;
    }
    list += name;
    // An alias, or the column of a column's item; another item has no name.
    std::string column;
    if (value.size() < items[i].size()) column = OutputText(items[i].back());
    else if (value.size() == 1 && (value[0]->type == TOKEN_WORD || value[0]->type == TOKEN_IDENT) &&
             !Token::IsNumber(value[0]) && !Is(value[0], "NULL"))
      column = ItemColumn(value);
    if (!column.empty()) list += " AS " + column;
  }
  return list;
}

// The items of RowItemsList, each named: an item of all columns is the
// target's row, or with `old_rows` deleted.* the row as it was.
void AppendRowItems(SqlParser& p, Token* anchor, const OutputClause& clause, const std::string& qualifier,
                    bool old_rows, Token* model) {
  std::vector<std::vector<Token*>> items = SplitItems(clause.items);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) p.AppendRaw(anchor, ", ");
    std::vector<Token*> value = WithoutAlias(items[i], clause.aliases);
    if (IsAllColumns(value)) p.AppendRaw(anchor, old_rows && IsDeletedItem(value[0]) ? "deleted.deleted_row" : RowName(qualifier));
    else AppendRun(p, anchor, value, &qualifier, old_rows);
    p.Append(anchor, " AS ", model);
    p.AppendRaw(anchor, "output_" + std::to_string(i + 1));
  }
}

}  // namespace

bool ReadOutputClause(SqlParser& p, OutputClause& clause) {
  bool any = false;
  while (Token* output = p.GetNextWordToken("OUTPUT")) {
    if (any) {
      OutputClause other;
      ReadOneClause(p, output, other);
      clause.several = true;
    } else {
      ReadOneClause(p, output, clause);
    }
    any = true;
  }
  return any;
}

bool ReadsOldRows(const OutputClause& clause) {
  if (clause.output == nullptr || clause.several) return false;
  for (Token* t : clause.items)
    if (IsDeletedItem(t)) return true;
  return false;
}

bool MoveOutputIntoWith(SqlParser& p, Token* statement, Token* last, const OutputClause& clause, Token* target,
                        bool old_rows, std::string_view values) {
  if (statement == nullptr || last == nullptr || clause.output == nullptr) return false;
  if (!p.IsSqlServerSource() || !p.IsTarget(SQL_POSTGRESQL)) return false;
  std::vector<std::vector<Token*>> items;
  bool literals = false;  // an item is a literal, which the INSERT selects itself
  if (clause.table != nullptr && !clause.several) {
    bool all_columns = false;
    for (const std::vector<Token*>& item : SplitItems(clause.items)) {
      items.push_back(WithoutAlias(item, clause.aliases));
      all_columns = all_columns || items.back().empty() || IsAllColumns(items.back());
      literals = literals || IsLiteralItem(items.back());
    }
    // The rows go to the table and the values to the statement's query: the
    // items take names to be told apart.
    if (!values.empty() && all_columns) return false;
    // Beside inserted.* no name tells the literal's place: it stays there.
    if (all_columns) literals = false;
  } else if (!values.empty()) {
    return false;
  }
  // Rows returned to the caller: a result set of the procedure, as its
  // queries' are, read from a temporary table the statement fills.
  std::string rows;
  const std::string qualifier = target != nullptr ? OutputText(target) : std::string();
  std::string row_items;
  if (clause.table == nullptr && !clause.several && values.empty()) {
    row_items = RowItemsList(clause, qualifier);
    rows = p.OpenOutputRowsCursor(statement, row_items.empty() ? "*" : row_items);
  }
  if ((clause.table == nullptr && rows.empty()) || clause.several) {
    tk_logger::log(tk_log_detail, "OUTPUT clause without INTO kept as written");
    return false;
  }
  tk_logger::log(tk_log_detail, "OUTPUT ... INTO becomes WITH ... RETURNING");
  if (Is(statement, "UPDATE") && !old_rows)
    for (Token* t : clause.items)
      if (Token::IsWordAt(t, "deleted.", 0))
        tk_logger::log(tk_log_detail, "%.*s: RETURNING gives the new value, not the old one", Len(t), Txt(t));
  // The INSERT into the clause's table and its columns.
  auto append_insert = [&](const char* words) {
    p.Append(last, words, statement);
    p.AppendCopy(last, clause.table);
    if (!clause.columns.empty()) {
      p.AppendRaw(last, " ");
      AppendRun(p, last, clause.columns, nullptr);
    }
  };
  // The keywords take the statement's letter case; the name stays "o". After
  // common tables the statement starts with, "o" is one more of their list.
  if (p.CommonTablesBefore(statement) != nullptr) {
    p.PrependRaw(statement, ", o ");
  } else {
    p.Prepend(statement, "WITH", statement);
    p.PrependRaw(statement, " o ");
  }
  p.Prepend(statement, "AS (", statement);
  p.Append(last, " RETURNING ", statement);
  // The named items of RETURNING, and the select list of the INSERT that
  // reads them, literals in their places.
  std::string selected;
  auto append_named_items = [&]() {
    bool any = false;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) selected += ", ";
      if (IsLiteralItem(items[i])) {
        selected += OutputText(items[i][0]);
        continue;
      }
      const std::string name = "output_" + std::to_string(i + 1);
      if (any) p.AppendRaw(last, ", ");
      AppendRun(p, last, items[i], &qualifier, old_rows);
      p.Append(last, " AS ", statement);
      p.AppendRaw(last, name);
      selected += name;
      any = true;
    }
    return any;
  };
  if (!values.empty()) {
    if (append_named_items()) p.AppendRaw(last, ", ");
    p.AppendRaw(last, values);
    p.AppendRaw(last, "), output_rows ");
    append_insert("AS (INSERT INTO ");
    p.Append(last, " SELECT ", statement);
    p.AppendRaw(last, selected);
    p.Append(last, " FROM", statement);
    p.AppendRaw(last, " o) ");
    p.Append(last, "SELECT * FROM", statement);
    p.AppendRaw(last, " o");
  } else if (literals && rows.empty()) {
    // Each row the statement changes gives one, also when every item is a
    // literal.
    if (!append_named_items()) p.AppendRaw(last, "1");
    append_insert(") INSERT INTO ");
    p.Append(last, " SELECT ", statement);
    p.AppendRaw(last, selected);
    p.Append(last, " FROM", statement);
    p.AppendRaw(last, " o");
  } else {
    if (!row_items.empty()) AppendRowItems(p, last, clause, qualifier, old_rows, statement);
    else if (old_rows && !rows.empty()) AppendItemsForRows(p, last, clause.items, qualifier);
    else AppendRun(p, last, clause.items, &qualifier, old_rows);
    if (!rows.empty()) {
      p.Append(last, ") SELECT * FROM", statement);
      p.AppendRaw(last, " o; ");
      p.AppendRaw(last, rows);
    } else {
      append_insert(") INSERT INTO ");
      p.Append(last, " SELECT * FROM", statement);
      p.AppendRaw(last, " o");
    }
  }
  Token::RemoveRange(clause.output, clause.last);
  DropWord(clause.output);  // all of its indentation, so that its own lines go
  // A blank on each side of the clause: one goes.
  Token* before = clause.output->prev;
  while (before != nullptr && before->IsRemoved()) before = before->prev;
  Token* after = clause.last->next;
  while (after != nullptr && after->IsRemoved()) after = after->next;
  if (Token::IsBlank(before) && (IsCharToken(after, ' ') || IsCharToken(after, '\t'))) after->flags |= TOKEN_REMOVED;
  return true;
}

}  // namespace sqldml
