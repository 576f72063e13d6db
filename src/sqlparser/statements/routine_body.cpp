// Routine body opening: PL/pgSQL has one declaration section in front of one
// BEGIN, so the body's BEGIN moves behind the last declaration. Also the
// routine additions other dialect pairs need.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

bool IsOpenParen(const Token* t) {
  return Token::IsChar(t, '(') || (t != nullptr && t->replacement != nullptr && t->replacement_len() == 1 &&
                                   t->replacement[0] == '(');
}
bool IsCloseParen(const Token* t) {
  return Token::IsChar(t, ')') || (t != nullptr && t->replacement != nullptr && t->replacement_len() == 1 &&
                                   t->replacement[0] == ')');
}

}  // namespace

void SqlParser::AddBodyBegin(Token* create, Token* as, Token* begin, Token* header_end) {
  Token* model = begin != nullptr ? begin : create;
  // Gives the token that now opens the body.
  auto open_body = [&]() -> Token* {
    if (routine_.last_declaration != nullptr) {
      Token* opened = nullptr;
      if (Token* d = GetDeclarationsEnd()) {
        if (Token::IsBlank(d->next)) opened = Append(d, "\nBEGIN", model);
        else if (Token::IsBlank(d->prev)) opened = Append(d, "BEGIN\n", model);
        else opened = Append(d, "\nBEGIN\n", model);
      }
      if (IsTarget(SQL_ORACLE) && as == nullptr) {
        if (begin != nullptr) Token::Change(begin, "IS", nullptr);
        else Append(header_end, " IS ", create);
        return opened;
      }
      if (begin != nullptr) Token::Remove(begin, true);
      return opened;
    }
    if (IsTarget(SQL_ORACLE) && as == nullptr) {
      if (begin != nullptr) {
        Prepend(begin, "IS\n");
        return begin;
      }
      Token* is = Append(header_end, " IS ", create);
      return Append(is, "\nBEGIN", create);
    }
    if (begin == nullptr) return Append(header_end, "\nBEGIN", create);
    return begin;
  };
  routine_.body_begin_out = open_body();
  if (IsTarget(SQL_POSTGRESQL)) AddTableVariableCreates();
}

// Each table variable's DROP and CREATE TEMPORARY TABLE move from where it
// was declared to the start of the body.
void SqlParser::AddTableVariableCreates() {
  Token* at = routine_.body_begin_out;
  if (at == nullptr) return;
  std::string text;
  auto take = [&text](Token* first, Token* last) {
    for (Token* t = first; t != nullptr; t = t->next) {
      Token::Write(t, text);
      t->flags |= TOKEN_REMOVED;
      if (t == last) break;
    }
  };
  std::string indent;
  if (Token* result = routine_.result_table) {
    // The function's result table, with the keys, defaults and checks that
    // its RETURNS TABLE column list leaves out.
    Token* line = at->next;
    while (line != nullptr && (line->chr == '\r' || line->chr == '\n')) line = line->next;
    for (Token* b = line; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->next) indent.append(Token::RunLength(b), b->chr);
    if (indent.empty()) indent = "  ";
    std::string table = TableVariableName(result);
    text += "\r\n" + indent + "DROP TABLE IF EXISTS " + table + ";\r\n";
    // What the column readers put before the clause (an identity's sequence)
    // comes after the DROP, which frees the sequence, one line each.
    std::string before_table;
    std::swap(text, before_table);
    take(routine_.result_table_mark, routine_.result_table_anchor);
    std::swap(text, before_table);
    size_t from = 0;
    while (from < before_table.size()) {
      size_t end = before_table.find('\n', from);
      if (end == std::string::npos) end = before_table.size();
      std::string line = before_table.substr(from, end - from);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
      size_t lead = line.find_first_not_of(" \t");
      if (lead != std::string::npos) text += indent + line.substr(lead) + "\r\n";
      from = end + 1;
    }
    text += indent + "CREATE TEMPORARY TABLE " + table + " ";
    for (Token* t = routine_.result_table_open; t != nullptr; t = t->next) {
      Token::Write(t, text);
      if (t == routine_.result_table_close) break;
    }
    text += ";";
    for (TokenTuple* e = routine_.result_table_extras.head; e != nullptr; e = e->next) RemoveRun(e->First(), e->Second());
  }
  for (TokenTuple* c = routine_.table_variable_creates.head; c != nullptr; c = c->next) {
    if (indent.empty()) {
      // The indentation of the line the declaration stood on.
      Token* line = c->First();
      while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
      for (Token* b = line; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->next) indent.append(Token::RunLength(b), b->chr);
    }
    // A call of a procedure that calls itself hides its caller's table.
    const std::string table = TableVariableName(c->Third());
    const std::string hide = HideTableCall(table);
    text += "\r\n" + indent + (hide.empty() ? "DROP TABLE IF EXISTS " + table : hide) + ";\r\n" + indent;
    take(c->First(), c->Second());
    // A statement that shared its line leaves one blank between its neighbours.
    Token* before = c->First()->prev;
    Token* after = c->Second()->next;
    if (before != nullptr && after != nullptr && Token::IsBlank(before) && after->chr == ' ') after->flags |= TOKEN_REMOVED;
  }
  if (text.empty()) return;
  std::string opened = OutputText(at);
  if (!opened.empty() && opened.back() == '\n') text = text.substr(2) + "\r\n";
  else if (at->next != nullptr && at->next->chr != '\r' && at->next->chr != '\n') text += "\r\n";
  InsertRawAfter(at, text);
}

void SqlParser::AddExceptionSection(Token* end) {
  if (end == nullptr) return;
  bool first = true;
  for (SavedBlock* block = _saved_blocks.head; block != nullptr; block = block->next) {
    if (block->condition != HANDLER_EXIT_NOT_FOUND && block->condition != HANDLER_EXIT_EXCEPTION &&
        block->condition != HANDLER_EXIT_SQLSTATE) continue;
    if (first) Prepend(end, "EXCEPTION\n");
    first = false;
    for (Token* t = block->tokens.head; t != nullptr; t = t->next) PrependCopy(end, t);
    PrependRaw(end, "\n");
  }
}

// One OUT SYS_REFCURSOR parameter per cursor the procedure returns: the
// cursors declared WITH RETURN and those opened for its result sets.
void SqlParser::AddRefCursorParameters(Token* create, Token* name, Token* last_parameter) {
  std::vector<SavedBlock*> declared;
  for (SavedBlock* block = _saved_blocks.head; block != nullptr; block = block->next)
    if (block->condition == SAVED_CURSOR_QUERY && block->anchor != nullptr) declared.push_back(block);
  if (declared.empty() && routine_.result_set_cursors.empty() && routine_.result_set_dynamic_cursors.head == nullptr)
    return;
  // With parameters the entries go before the list's ")", else in a list of their own.
  Token* close = last_parameter != nullptr ? routine_.params_end : nullptr;
  Token* at = close != nullptr ? nullptr : last_parameter != nullptr ? last_parameter : AppendRaw(name, " (");
  int written = last_parameter != nullptr ? 1 : 0;
  auto add = [&](Token* cursor, const std::string* text) {
    if (close != nullptr) {
      PrependRaw(close, ", ");
      if (cursor != nullptr) PrependCopy(close, cursor);
      else PrependRaw(close, *text);
      Prepend(close, " OUT SYS_REFCURSOR", create);
    } else {
      if (written > 0) at = AppendRaw(at, ", ");
      at = cursor != nullptr ? AppendCopy(at, cursor) : AppendRaw(at, *text);
      at = Append(at, " OUT SYS_REFCURSOR", create);
    }
    ++written;
  };
  for (SavedBlock* block : declared) add(block->anchor, nullptr);
  for (const std::string& cursor : routine_.result_set_cursors) add(nullptr, &cursor);
  for (TokenTuple* c = routine_.result_set_dynamic_cursors.head; c != nullptr; c = c->next)
    if (c->First() != nullptr) add(c->First(), nullptr);
  if (last_parameter == nullptr) AppendRaw(at, ")");
}

void SqlParser::AddCursorParameterLengths() {
  for (TokenTuple* d = routine_.varchar2_declarations.head; d != nullptr; d = d->next) {
    Token* type = d->Third();
    if (Token::IsWord(type, "VARCHAR2")) InsertRawAfter(type, "(4000)");
  }
}

void SqlParser::ConvertParameterDefault(Token* equals) {
  if (equals == nullptr) return;
  bool before = Token::IsBlank(equals->prev);
  bool after = Token::IsBlank(equals->next);
  const char* text = before ? (after ? "DEFAULT" : "DEFAULT ") : (after ? " DEFAULT" : " DEFAULT ");
  Token::ChangeRaw(equals, text);
}

void SqlParser::AddTruncateStatements() {
  if (routine_.first_statement == nullptr) return;
  bool first = true;
  for (TokenRef* r = routine_.tables_to_truncate.head; r != nullptr; r = r->next) {
    if (first) Prepend(routine_.first_statement, "\n");
    first = false;
    Prepend(routine_.first_statement, "EXECUTE IMMEDIATE 'TRUNCATE TABLE ");
    PrependCopy(routine_.first_statement, r->token);
    Prepend(routine_.first_statement, "';\n");
  }
  if (!first) Prepend(routine_.first_statement, "\n");
}

void SqlParser::RemoveTypeLength(Token* type_name) {
  if (type_name == nullptr) return;
  Token* t = Token::SkipBlanks(type_name->next);
  if (!IsOpenParen(t)) return;
  for (; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (IsCloseParen(t)) break;
  }
}

void SqlParser::AddResultSetParameters(int count) {
  Token* end = routine_.params_end;
  if (end == nullptr) return;
  // One cursor per result set a call may send, after the written
  // parameters, in the order T-SQL sends them, the callees' in their places;
  // the caller fetches from the cursors the call hands back.
  // Another source's queries each open a cursor of their own.
  std::vector<std::string> names = routine_.result_set_names;
  if (OrdersResultSets()) {
    names.clear();
    for (int32_t k = 1; k <= ResultSetCursorCount(); ++k) names.push_back(SlotCursorName(k));
    WriteResultSetExits(ResultSetCursorCount());
  }
  for (const std::string& name : names) {
    if (count++ > 0) PrependRaw(end, ", ");
    PrependRaw(end, "INOUT " + name + " refcursor DEFAULT NULL");
    routine_.signature_types.push_back("refcursor");
  }
  // PostgreSQL takes at most 100 arguments.
  if (int total = count + (routine_.procedure_record.returns_status ? 1 : 0); total > 100)
    WarnEntry(routine_.routine_name, std::to_string(total) + " parameters with the result-set cursors: PostgreSQL takes 100 at most");
  // Last the return status, which the procedure starts at 0 as T-SQL does.
  if (routine_.procedure_record.returns_status) {
    if (count++ > 0) PrependRaw(end, ", ");
    PrependRaw(end, "INOUT " + std::string(ScriptProcedures::kStatusName) + " INT DEFAULT 0");
    routine_.signature_types.push_back("INT");
    if (routine_.body_begin_out != nullptr)
      InsertRawAfter(routine_.body_begin_out, "\r\n  " + std::string(ScriptProcedures::kStatusName) + " := 0;");
  }
}

void SqlParser::RecordScriptProcedure(Token* name, bool done) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || name == nullptr || name->source == nullptr) return;
  std::string key = SourceText(name);
  ScriptProcedure& record = routine_.procedure_record;
  record.cursor_words.clear();
  for (const std::string& word : own_words_)
    if (word.compare(0, 3, "cur") == 0) record.cursor_words.push_back(word);
  std::sort(record.cursor_words.begin(), record.cursor_words.end());
  if (done) {
    record.temp_tables = routine_.created_temp_tables;
    // The paths to its exits that send the most result sets and the least.
    record.most_paths = ExitResultSetPaths(true);
    record.least_paths = ExitResultSetPaths(false);
    script_procedures_.Record(key, record);
    return;
  }
  // The parameters are known now, for calls of the procedure in its own
  // body; what an earlier reading learnt of the body stays until this one
  // ends.
  ScriptProcedure known = record;
  if (const ScriptProcedure* earlier = script_procedures_.Find(key)) {
    known.returns_status = earlier->returns_status;
    known.own_result_sets = earlier->own_result_sets;
    known.callees = earlier->callees;
    known.temp_tables = earlier->temp_tables;
    known.most_paths = earlier->most_paths;
    known.least_paths = earlier->least_paths;
  }
  script_procedures_.Record(key, std::move(known));
}
