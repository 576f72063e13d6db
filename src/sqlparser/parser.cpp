// The translator object: construction, per-routine reset and the conversion entry.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"

SqlParser::SqlParser() { Reset(); }

SqlParser::~SqlParser() {
  // Lists free their own nodes; the saved blocks delete their cloned tokens.
  ClearRoutineState();
}

bool SqlParser::IsSource(int c1, int c2, int c3, int c4, int c5, int c6) const {
  uint16_t s = static_cast<uint16_t>(_source);
  auto eq = [s](int c) { return c != SQL_NO_DIALECT && static_cast<uint16_t>(c) == s; };
  return eq(c1) || eq(c2) || eq(c3) || eq(c4) || eq(c5) || eq(c6);
}

bool SqlParser::IsTarget(int c1, int c2, int c3, int c4, int c5, int c6) const {
  uint16_t s = static_cast<uint16_t>(_target);
  auto eq = [s](int c) { return c != SQL_NO_DIALECT && static_cast<uint16_t>(c) == s; };
  return eq(c1) || eq(c2) || eq(c3) || eq(c4) || eq(c5) || eq(c6);
}

void SqlParser::ClearRoutineState() {
  _conditions.Clear();
  _trigger_row_refs.Clear();
  _section_cursors.Clear();
  _varchar2_declarations.Clear();
  _declared_cursors.Clear();
  _dependent_cursors.Clear();
  _cursor_declarations.Clear();
  _current_of_cursors.Clear();
  _cursor_entries.Clear();
  _cursor_first_items.Clear();
  _cursor_items.Clear();
  _record_variables.Clear();
  _record_fields.Clear();
  _fetch_record_targets.Clear();
  _loop_records.Clear();
  _loop_record_fields.Clear();
  _loop_record_fetches.Clear();
  _local_temp_tables.Clear();
  _global_temp_tables.Clear();
  _tables_to_truncate.Clear();
  _pipelined_rows.Clear();
  _pipelined_types.Clear();
  _open_statements.Clear();
  _prepared_statements.Clear();
  _dynamic_cursors.Clear();
  _result_set_dynamic_cursors.Clear();
  _returned_cursors.Clear();
  _loop_qualifiers.Clear();
  _result_set_locators.Clear();
  _locator_associations.Clear();
  _locator_allocations.Clear();
  _loop_stack.Clear();
  _calls_made.Clear();
}

void SqlParser::Reset() {
  _object_type = 0;
  _routine_name = nullptr;
  _routine_start = nullptr;
  _external_routine = 0;
  _statement_start = nullptr;
  _variables.Clear();
  _parameters.Clear();
  _context.Clear();
  _body_start = nullptr;
  _body_end = nullptr;
  _begin_stack.Clear();
  _last_declaration = nullptr;
  _first_statement = nullptr;
  _declaration_section_first = nullptr;
  _declaration_section_model = nullptr;
  _if_token = nullptr;
  _last_statement = nullptr;
  _trigger_new = nullptr;
  _trigger_old = nullptr;
  _cursor_count = 0;
  _result_set_cursors.Clear();
  _scratch.DeleteAll();
  _result_value_count = 0;
  _result_values.Clear();
  _terminator = 0;

  ClearRoutineState();
  _collection_types.Clear();
  _last_label = nullptr;
  _current_cursor = nullptr;
  _current_cursor_used = 0;
  _params_end = nullptr;
  _returns_clause = nullptr;
  _pipelined_type = nullptr;
  _function_returns = 0;
  _foreach_count = 0;
  _return_count = 0;
  _last_insert = nullptr;
  _last_open = nullptr;
  _last_fetch = nullptr;
  _last_fetched_cursor = nullptr;
  _loop_label_count = 0;
  _pipelined = 0;
  _returns_table = 0;
  _not_found_handler = 0;
  _not_found_used = 0;
  _rowcount_needed = 0;
  _dynamic_sql_needed = 0;
  _datefirst_used = 0;
  _subselect_count = 0;
}

int32_t SqlParser::Convert(const char* text, int32_t length, char** out_text, uint32_t* out_len,
                           int32_t* out_lines) {
  if (text == nullptr) return -1;
  if (length < 0) length = 0;

  // Whatever an interrupted routine left behind is dropped first.
  _tokens.DeleteAll();
  _notes.DeleteAll();
  _saved_blocks.DeleteAll();
  _replay = nullptr;
  _text = text;
  _cursor = text;
  _text_len = length;
  _remaining = length;
  _line = 1;
  Reset();

  if (_remaining > 2 && std::memcmp(_cursor, "\xEF\xBB\xBF", 3) == 0) {
    Token* bom = NewScanned(TOKEN_BOM, 3);
    bom->line = 0;
    Advance(3);
  }

  CreateCobolConverter();

  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    int result_sets = 0;
    Parse(t, ROUTINE_NONE, &result_sets);
  }

  ApplyObjectNotes();
  if (out_text != nullptr) BuildOutput(out_text, out_len);

  _created_types.Clear();
  _created_rules.Clear();
  _user_types.Clear();
  _collection_types.Clear();
  _notes.DeleteAll();
  // Nothing saved outlives its routine.
  _saved_blocks.DeleteAll();
  _tokens.DeleteAll();
  _replay = nullptr;

  if (out_lines != nullptr) *out_lines = _line;
  return 0;
}

bool SqlParser::Parse(Token* first, int routine_kind, int* result_set_count) {
  if (first != nullptr) {
    tk_logger::log(1, "SqlParser::Parse(%.*s)", static_cast<int>(first->source ? first->source_len : 1),
                   first->source ? first->source : &first->chr);
  } else {
    tk_logger::log(1, "SqlParser::Parse(%s)", "<null>");
  }
  if (_mode != MODE_NORMAL) {
    // Host-program mode: the COBOL converter sees the statement first.
    _pass = 1;
    bool handled = false;
    _pass = 2;
    if (handled) return true;
  }
  if (ParseStatement(first, routine_kind, result_set_count)) return true;
  if (ParseSystemProcedure(first)) return true;
  bool result = ParseExpression(first, EXPR_NORMAL);
  if (result && IsSource(SQL_ORACLE) && first->type == TOKEN_FUNCTION && first->statement_flag != 10 &&
      _object_type == 1) {
    // A bare call standing as a statement becomes a statement of the target.
    if (IsTarget(SQL_POSTGRESQL)) Prepend(first, "PERFORM ");
    else if (IsTarget(SQL_POSTGRESQL_SIBLING)) Prepend(first, "CALL ");
    return true;
  }
  return result;
}
