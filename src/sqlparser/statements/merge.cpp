// MERGE INTO target USING source ON condition WHEN [NOT] MATCHED ...: the
// statement keeps its form; its names, conditions and values are converted.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/statements/key_lock.h"
#include "sqlparser/statements/output_clause.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;
using namespace sqldml;

namespace {

// [(columns)] VALUES (values) | DEFAULT VALUES of an INSERT branch of MERGE;
// `columns` and `values` receive the columns named and each value that is
// one token (null for a longer one).
void ReadMergeInsert(SqlParser& p, std::vector<Token*>& columns, std::vector<Token*>& values) {
  if (p.GetNextCharToken('(') != nullptr) {
    do {
      Token* column = p.GetNextIdentToken(IDENT_COLUMN);
      if (column == nullptr) break;
      columns.push_back(column);
    } while (p.GetNextCharToken(',') != nullptr);
    p.GetNextCharToken(')');
  }
  if (Token* default_word = p.GetNextWordToken("DEFAULT")) {
    if (p.GetNextWordToken("VALUES") == nullptr) p.PushBack(default_word);
    return;
  }
  if (p.GetNextWordToken("VALUES") == nullptr) return;
  if (p.GetNextCharToken('(') == nullptr) return;
  ReadValueList(p, &values);
  p.GetNextCharToken(')');
}

// USING (VALUES (...), ...): the rows of a table value constructor; false,
// nothing read, when no such source follows.
bool ReadValuesSource(SqlParser& p) {
  Token* open = p.GetNextCharToken('(');
  if (open == nullptr) return false;
  if (p.GetNextWordToken("VALUES") == nullptr) {
    p.PushBack(open);
    return false;
  }
  do {
    if (p.GetNextCharToken('(') == nullptr) break;
    ReadValueList(p);
    p.GetNextCharToken(')');
  } while (p.GetNextCharToken(',') != nullptr);
  p.GetNextCharToken(')');
  return true;
}

// A WHEN clause as read: its first token, its condition after AND, its
// action and its last token, the columns its UPDATE sets.
struct MergeClause {
  Token* when = nullptr;
  bool by_source = false;
  Token* by = nullptr;  // BY and TARGET or SOURCE
  Token* by_kind = nullptr;
  Token* condition_first = nullptr;
  Token* condition_last = nullptr;
  Token* action = nullptr;
  Token* last = nullptr;
  std::vector<Token*> columns;
};

// The output text from `first` through `last` and what was inserted after it.
std::string MergeText(Token* first, Token* last) {
  return first != nullptr && last != nullptr ? OutputRange(first, WithInsertedAfter(last)) : std::string();
}

// The indentation of the line `t` stands on.
std::string MergeIndent(Token* t) {
  Token* line = t;
  while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
  std::string indent;
  for (Token* b = line; b != nullptr && b != t && (b->chr == ' ' || b->chr == '\t'); b = b->next)
    indent.append(Token::RunLength(b), b->chr);
  return indent;
}

// PostgreSQL names the columns an UPDATE of MERGE sets without the target's
// name or alias; PostgreSQL 15 has no WHEN NOT MATCHED BY SOURCE, whose
// rows (the target's rows no source row matches) each such clause updates
// or deletes in a statement of its own before the MERGE: those rows are
// none of the MERGE's other clauses'. The answer holds each such statement,
// and whether the MERGE is left.
struct UnmatchedStatements {
  std::vector<Token*> statements;
  bool merge_kept = true;
};

UnmatchedStatements ConvertMergeClauses(SqlParser& p, Token* merge, Token* target, Token* alias, Token* using_word, Token* source_last,
                         Token* on, Token* on_last, std::vector<MergeClause>& clauses) {
  const std::string target_name = OutputText(target);
  const std::string alias_name = alias != nullptr ? OutputText(alias) : std::string();
  for (MergeClause& clause : clauses) {
    for (Token* column : clause.columns) {
      std::string text = OutputText(column);
      size_t dot = text.rfind('.');
      if (dot == std::string::npos) continue;
      std::string qualifier = text.substr(0, dot);
      if (qualifier == target_name || (!alias_name.empty() && qualifier == alias_name)) Token::ChangeRaw(column, text.substr(dot + 1));
    }
  }
  const std::string table = target_name + (alias_name.empty() ? std::string() : " AS " + alias_name);
  const std::string unmatched = "NOT EXISTS (SELECT 1 FROM " + MergeText(Token::SkipBlanks(using_word->next), source_last) +
                                " WHERE " + MergeText(Token::SkipBlanks(on->next), on_last) + ")";
  const std::string indent = MergeIndent(merge);
  std::string earlier;  // the conditions of the clauses before: a row takes the first that fits
  size_t kept = 0;
  UnmatchedStatements answer;
  for (MergeClause& clause : clauses) {
    if (!clause.by_source) {
      // WHEN NOT MATCHED BY TARGET is PostgreSQL's WHEN NOT MATCHED.
      if (clause.by != nullptr && clause.by_kind != nullptr) {
        Token::RemoveRange(clause.by, clause.by_kind);
        if (Token::IsBlank(clause.by->prev)) Token::Remove(clause.by->prev, false);
      }
      ++kept;
      continue;
    }
    std::string where = unmatched + earlier;
    std::string condition = MergeText(clause.condition_first, clause.condition_last);
    if (!condition.empty()) where += " AND (" + condition + ")";
    std::string statement;
    if (Is(clause.action, "DELETE")) {
      statement = "DELETE FROM " + table + " WHERE " + where;
    } else {
      statement = MergeText(clause.action, clause.last) + " WHERE " + where;
      statement.insert(Is(clause.action, "UPDATE") ? 6 : 0, " " + table);
    }
    answer.statements.push_back(p.PrependRaw(merge, statement + ";"));
    p.PrependRaw(merge, "\n" + indent);
    earlier += condition.empty() ? " AND FALSE" : " AND (" + condition + ") IS NOT TRUE";
    Token::RemoveRange(clause.when, WithInsertedAfter(clause.last));
    for (Token* b = clause.when->prev; b != nullptr && Token::IsBlank(b) && !b->IsRemoved(); b = b->prev) {
      b->flags |= TOKEN_REMOVED;
      if (b->chr == '\n') break;
    }
  }
  // Nothing left for the MERGE to do: it goes.
  if (kept == 0 && clauses.size() > 0) Token::RemoveRange(merge, WithInsertedAfter(clauses.back().last));
  answer.merge_kept = kept > 0;
  return answer;
}

// @@ROWCOUNT after the MERGE counts the rows of its NOT MATCHED BY SOURCE
// statements too: each adds its count to v_unmatched_rowcount, and the last
// statement's count is added to theirs.
void RecordUnmatchedRowCount(RoutineState& routine, const UnmatchedStatements& unmatched, Token* merge_end) {
  // The lines take the indentation of the first statement's line, which
  // holds no line written after a statement.
  Token* model = unmatched.statements.front();
  std::vector<Token*> counted = unmatched.statements;
  Token* end = merge_end;
  if (!unmatched.merge_kept) {
    if (counted.size() < 2) return;  // one statement: its own count
    end = counted.back();
    counted.pop_back();
  }
  if (counted.empty() || end == nullptr) return;
  RoutineState::RowCountLines lines;
  lines.end = end;
  for (Token* statement : counted) {
    std::string text = statement == counted.front()
                           ? "GET DIAGNOSTICS v_unmatched_rowcount = ROW_COUNT;"
                           : "GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT; "
                             "v_unmatched_rowcount := v_unmatched_rowcount + v_sqlrowcount;";
    lines.lines.push_back({statement, model, std::move(text)});
  }
  lines.lines.push_back(
      {end, model, "GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT; v_sqlrowcount := v_sqlrowcount + v_unmatched_rowcount;"});
  lines.unmatched = true;
  routine.rowcount_lines.push_back(std::move(lines));
}

// MERGE with HOLDLOCK on its target: SQL Server keeps the ON condition's key
// range locked, so that two sessions that upsert one key take turns where
// PostgreSQL's MERGE would insert it twice. The keys the source gives are
// locked first, each row's (PERFORM pellador_key_lock('t', 'k', CAST(s.k AS
// TEXT)) FROM source); an ON without `t.k = value` locks the table against
// writers instead. False where no line can stand before the statement.
bool LockMergeKeys(SqlParser& p, Token* merge, Token* target, Token* alias, Token* using_word, Token* source_last,
                   Token* on, Token* on_last) {
  const std::string target_name = OutputText(target);
  const std::string own = NameKey(alias != nullptr ? OutputText(alias) : sqlkeylock::TableKey(target_name));
  std::vector<sqlkeylock::KeyPart> parts = sqlkeylock::ReadKeyParts(Token::SkipBlanks(on->next), on_last, own, false,
                                                                    sqlkeylock::KeyValue::kOtherTables);
  const bool lower = merge->source != nullptr && std::islower(static_cast<unsigned char>(*merge->source));
  auto word = [lower](std::string text) {
    if (lower)
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::string lock;
  if (parts.empty()) {
    lock = word("LOCK TABLE ") + target_name + word(" IN SHARE ROW EXCLUSIVE MODE;");
  } else {
    lock = word("PERFORM ") + sqlkeylock::KeyLockCall(sqlkeylock::TableKey(target_name), std::move(parts), lower) +
           word(" FROM ") + MergeText(Token::SkipBlanks(using_word->next), source_last) + ";";
  }
  tk_logger::log(tk_log_detail, "MERGE with HOLDLOCK: %s", lock.c_str());
  return p.AddLineBeforeStatement(lock);
}

}  // namespace

bool SqlParser::ParseMergeStatement(Token* merge) {
  if (merge == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseMergeStatement(%.*s)", Len(merge), Txt(merge));
  routine_.statement_start = merge;
  if (GetNextWordToken("INTO") == nullptr) {
    // T-SQL may leave out INTO; PostgreSQL requires it.
    if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
    Token* name = GetNextToken();
    bool table = IsName(name) && !sqlwords::EndsClause(*this, name) && !Is(name, "TOP");
    PushBack(name);
    if (!table) return false;
    Append(merge, " INTO", merge);
  }
  Token* target = GetNextIdentToken(IDENT_OBJECT);
  if (target == nullptr) return true;
  routine_.read_lock_hint = {};
  ParseTableHints();
  // HOLDLOCK or SERIALIZABLE on the target, or the routine's SERIALIZABLE
  // level: its key range is locked.
  const bool range = routine_.read_lock_hint.range || routine_.isolation_range;
  routine_.read_lock_hint = {};
  Token* alias = ReadAlias(*this);
  Token* using_word = GetNextWordToken("USING");
  if (using_word == nullptr) return true;
  if (!ReadQuery(*this, SELECT_MERGE_SOURCE) && !ReadValuesSource(*this)) GetNextIdentToken(IDENT_OBJECT);
  if (ReadAlias(*this) != nullptr && GetNextCharToken('(') != nullptr) {
    // The source's column names: AS s (a, b).
    do {
      if (GetNextIdentToken(IDENT_NAME) == nullptr) break;
    } while (GetNextCharToken(',') != nullptr);
    GetNextCharToken(')');
  }
  Token* source_last = GetLastToken();
  // A source this reader does not know: what follows is left to the statement loop.
  Token* on = GetNextWordToken("ON");
  if (on == nullptr) return true;
  ParseBooleanExpression(COND_MERGE_ON, on, nullptr, nullptr, nullptr, nullptr);
  Token* on_last = GetLastToken();
  std::vector<MergeClause> clauses;
  for (;;) {
    Token* when = GetNextWordToken("WHEN");
    if (when == nullptr) break;
    MergeClause clause;
    clause.when = when;
    GetNextWordToken("NOT");
    if (GetNextWordToken("MATCHED") == nullptr) break;
    if ((clause.by = GetNextWordToken("BY")) != nullptr) {
      clause.by_kind = GetNextToken();  // TARGET or SOURCE
      clause.by_source = Is(clause.by_kind, "SOURCE");
    }
    if (Token* and_word = GetNextWordToken("AND")) {
      ParseBooleanExpression(COND_MERGE_ON, and_word, nullptr, nullptr, nullptr, nullptr);
      clause.condition_first = Token::SkipBlanks(and_word->next);
      clause.condition_last = GetLastToken();
    }
    if (GetNextWordToken("THEN") == nullptr) break;
    Token* action = GetNextToken();
    clause.action = action;
    // A BIT column of the target takes FALSE and TRUE for 0 and 1, as in
    // UPDATE and INSERT.
    if (Is(action, "UPDATE")) {
      std::vector<std::pair<Token*, Token*>> values;
      if (GetNextWordToken("SET") != nullptr) ReadAssignments(*this, &clause.columns, &values);
      for (size_t i = 0; i < values.size() && i < clause.columns.size(); ++i) {
        auto [first, last] = values[i];
        if (first == nullptr || !IsBitColumnOf(clause.columns[i], target)) continue;
        if (first == last) ConvertBitLiteral(first);
        else ConvertNumberToBit(first, last, nullptr);
      }
    } else if (Is(action, "INSERT")) {
      std::vector<Token*> columns, values;
      ReadMergeInsert(*this, columns, values);
      for (size_t i = 0; i < values.size() && i < columns.size(); ++i)
        if (values[i] != nullptr && IsBitColumnOf(columns[i], target)) ConvertBitLiteral(values[i]);
    } else if (!Is(action, "DELETE")) {
      PushBack(action);
      break;
    }
    clause.last = GetLastToken();
    clauses.push_back(std::move(clause));
  }
  UnmatchedStatements unmatched;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    unmatched = ConvertMergeClauses(*this, merge, target, alias, using_word, source_last, on, on_last, clauses);
    if (range && !LockMergeKeys(*this, merge, target, alias, using_word, source_last, on, on_last))
      WarnEntry(merge, "MERGE ... WITH (HOLDLOCK): the key range SQL Server locks is not locked");
  }
  // PostgreSQL's MERGE has no RETURNING and cannot stand in WITH: the clause
  // stays as written.
  OutputClause output;
  if (ReadOutputClause(*this, output) && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL))
    WarnEntry(output.output, "MERGE ... OUTPUT kept as written: PostgreSQL's MERGE has no RETURNING");
  SqlServerAddStmtDelimiter(false);
  if (!unmatched.statements.empty() && routine_.object_type != ROUTINE_NONE)
    RecordUnmatchedRowCount(routine_, unmatched, StatementEndToken());
  return true;
}

