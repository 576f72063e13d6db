// Declarations added to a body: what converted statements asked for (row
// count, dynamic SQL, record fields, RETURN NEXT) is declared at the end of
// the routine's declarations once the body has been read.
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// The part of a field reference after its first period.
std::string FieldPart(const Token* f) {
  std::string text = SourceText(f);
  size_t dot = text.find('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

// A ";" of the text, or one a translator inserted.
bool IsSemicolon(const Token* t) {
  if (t == nullptr || t->IsRemoved()) return false;
  if (t->replacement != nullptr) return t->replacement_len() == 1 && t->replacement[0] == ';';
  return Token::IsChar(t, ';');
}

// Whether the copies of what [first, last] writes would be written one after
// the other, so that one token can stand for them; `text` is then their
// text. Copies are inserted tokens, to which the writer adds nothing, but it
// acts on line ends, TABs and gaps of several spaces; texts holding a "$" stay
// apart, as the dollar tag reads them piece by piece.
bool WritesAsOne(const Token* first, const Token* last, std::string& text) {
  bool any = false;         // a piece was taken
  bool blank_last = false;  // the last piece taken is a blank
  for (const Token* t = first; t != nullptr;) {
    if (!t->IsRemoved()) {
      if (t->type == TOKEN_COMMENT) return false;
      if (Token::IsBlank(t)) {
        // One space between two other pieces.
        const bool space = t->chr == ' ' && Token::RunLength(t) == 1 && t->replacement == nullptr;
        if (!space || !any || blank_last) return false;
      }
      const std::string piece = OutputText(t);
      if (piece.find('$') != std::string::npos ||
          (t->source != nullptr && std::memchr(t->source, '$', t->source_len) != nullptr))
        return false;
      text += piece;
      any = true;
      blank_last = Token::IsBlank(t);
    }
    if (t == last) break;
    if (t->blank_after) {
      // A single space not yet a token: a piece like any other space.
      if (!t->blank_removed) {
        if (!any || blank_last) return false;
        text += ' ';
        blank_last = true;
      }
      t = Token::NextPastBlank(t);
    } else {
      t = t->next;
    }
  }
  return any && !blank_last;
}

}  // namespace

Token* SqlParser::GetDeclarationsEnd() {
  Token* last = routine_.last_declaration;
  if (last == nullptr) return nullptr;
  if (IsSemicolon(last)) return last;
  Token* blank = last;
  Token* t = last->next;
  while (t != nullptr && Token::IsBlank(t)) {
    blank = t;
    t = t->next;
  }
  if (IsSemicolon(t)) return t;
  return blank;
}

// Whether the declarations of the DECLARE statement whose first name is
// `first_name` go to the declaration section: PL/pgSQL declares only in front
// of the body's BEGIN, so a DECLARE after the first statement (inside IF,
// WHILE or a nested block too), any DECLARE of a trigger body and a second
// declaration of a name are moved there.
bool SqlParser::DeclarationsMove(Token* first_name, bool always) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  if (routine_.object_type == ROUTINE_NONE || routine_.routine_start == nullptr) return false;
  if (routine_.last_declaration == nullptr && frame_.dollar_quote_open == nullptr) return false;  // no section to go to
  return always || routine_.first_statement != nullptr || routine_.object_type == ROUTINE_TRIGGER ||
         FindVariable(first_name) != nullptr;
}

// Copies `first` through `last` (and what translators inserted right after
// `last`) to the end of the declaration section, followed by ";". Without
// declarations so far the section is opened after the body's "$$" with a
// DECLARE line. `model` gives letter case and indentation. The new ";" is
// the last declaration; null when the routine has no section to go to.
Token* SqlParser::MoveToDeclarationSection(Token* first, Token* last, Token* model, Token** first_copy) {
  if (first == nullptr || last == nullptr || model == nullptr) return nullptr;
  Token* at = GetDeclarationsEnd();
  std::vector<Token*> pieces;
  pieces.reserve(32);
  auto line_end = [&pieces]() { pieces.push_back(NewInsertedLineEnd()); };
  if (at == nullptr) {
    at = frame_.dollar_quote_open;
    if (at == nullptr) return nullptr;
    std::string open = OutputText(at);
    if (open.empty() || open.back() != '\n') line_end();
    pieces.push_back(FromModel(model, "DECLARE"));
  }
  line_end();
  Token* indent = model;
  while (indent->prev != nullptr && (indent->prev->chr == ' ' || indent->prev->chr == '\t')) indent = indent->prev;
  for (Token* b = indent; b != model; b = b->next) pieces.push_back(CopyOf(b));
  while (last->next != nullptr && (last->next->flags & TOKEN_INSERTED) && !IsSemicolon(last->next) &&
         !Token::IsBlank(last->next))
    last = last->next;
  // A trigger's declarations stay tokens: its transition tables are looked
  // for among them (a cursor over deleted).
  const size_t copies = pieces.size();
  if (std::string one; routine_.object_type != ROUTINE_TRIGGER && WritesAsOne(first, last, one)) {
    pieces.push_back(RawFrom(first, one));
  } else {
    for (Token* t = first; t != nullptr; t = t->next) {
      if (!t->IsRemoved()) pieces.push_back(CopyOf(t));
      if (t == last) break;
    }
  }
  if (first_copy != nullptr) *first_copy = pieces.size() > copies ? pieces[copies] : nullptr;
  Token* semi = RawFrom(model, ";");
  pieces.push_back(semi);
  // Linked one behind the other, ahead of text others inserted after `at`.
  for (Token* piece : pieces) {
    LinkDirectlyAfter(at, piece);
    at = piece;
  }
  routine_.last_declaration = semi;
  return semi;
}

void SqlParser::AddBodyDeclarations() {
  if (IsTarget(SQL_POSTGRESQL)) {
    OpenRedeclaredCursors();
    ResetLocalCursors();
    FitParametersOnEntry();
  }
  if (routine_.not_found_used && IsMySqlTarget()) {
    AddNotFoundHandler();
    AddNotFoundResets();
  }
  Token* line_model = routine_.statement_start;
  if (IsSource(SQL_ORACLE) && routine_.declaration_section_model != nullptr) {
    line_model = IsTarget(SQL_SQLSERVER) ? routine_.declaration_section_model->prev : routine_.declaration_section_model;
  }
  Token* case_model = FirstNotNull(routine_.statement_start, routine_.body_start, routine_.body_end);
  if (routine_.dynamic_sql_needed && IsTarget(SQL_SQLSERVER) && routine_.declaration_section_first != nullptr) {
    Token* at = Append(routine_.declaration_section_first, "\n", line_model);
    at = Append(at, "DECLARE ", case_model);
    at = AppendRaw(at, "@sql ");
    Append(at, "NVARCHAR(max);", case_model);
  }
  // PL/pgSQL variables that translated statements read: name, type and
  // a value written as it stands.
  struct Added {
    std::string_view name, type, value;
  };
  std::vector<Added> added;
  std::vector<std::string> error_names;  // what `added` of the error variables points into
  std::vector<std::string> shadow_heads;  // and of the FETCH shadows
  std::vector<std::string> shadow_types;
  std::vector<std::string> keyset_keys;   // and of the KEYSET cursors' keys
  std::vector<std::string> kept_rows;     // and of the table variables' kept rows
  std::vector<std::string> hidden_names;  // and of what the call hid of its callers' tables
  std::vector<std::string> chosen_names;  // and of a chosen result-set cursor
  if (IsTarget(SQL_POSTGRESQL)) {
    if (routine_.rowcount_needed) added.push_back({"v_sqlrowcount ", "INT;", ""});
    if (routine_.unmatched_rowcount_needed) added.push_back({"v_unmatched_rowcount ", "INT;", ""});
    // A FETCH's shadows, each of its target's type.
    // One that converts as SET does takes the value whole, in a type of its own.
    for (const auto& [shadow, target] : routine_.fetch_shadows) {
      std::string type = "%TYPE;";
      for (const auto& [s, own] : routine_.fetch_shadow_types)
        if (s == shadow) type = own + ";";
      shadow_heads.push_back(shadow + " " + (type == "%TYPE;" ? target : std::string()));
      shadow_types.push_back(std::move(type));
    }
    for (size_t i = 0; i < shadow_heads.size(); ++i) added.push_back({shadow_heads[i], shadow_types[i], ""});
    for (const RoutineState::KeysetCursor& k : routine_.keyset_cursors) keyset_keys.push_back(k.key + " " + k.type_of);
    for (size_t i = 0; i < keyset_keys.size(); ++i)
      added.push_back({keyset_keys[i], routine_.keyset_cursors[i].type_of.empty() ? "BIGINT;" : "%TYPE;", ""});
    // The detail and context of the error each depth of exception handler caught.
    for (int32_t depth = 1; depth <= routine_.error_depth; ++depth) {
      const std::string suffix = depth > 1 ? std::to_string(depth) : std::string();
      error_names.push_back("v_error_detail" + suffix + " ");
      error_names.push_back("v_error_context" + suffix + " ");
    }
    for (const std::string& n : error_names) added.push_back({n, "TEXT;", ""});
    // What a TRY part's sub-block caught, for its CATCH part.
    if (routine_.caught_error) {
      added.push_back({"caught_state ", "TEXT;", ""});
      added.push_back({"caught_message ", "TEXT;", ""});
    }
    if (routine_.statement_error_needed) added.push_back({"v_statement_error ", "INT;", ""});
    // A result set whose cursor is chosen when the call runs.
    if (routine_.result_set_chosen) {
      chosen_names = {ResultSetNumberName() + " ", ChosenCursorName() + " "};
      added.push_back({chosen_names[0], "INT;", ""});
      added.push_back({chosen_names[1], "refcursor;", ""});
    }
    if (routine_.count_read) {
      WriteTransactionCount();
      added.push_back({"tran_count ", "INT := 0;", ""});
    }
    if (routine_.rowcount_limit) added.push_back({"v_rowcount_limit ", "INT DEFAULT 0;", ""});
    for (const std::string& c : routine_.cursor_choices) added.push_back({c, "INT;", ""});
    // The copies of kept table variables' rows go after the statement's other followers.
    // Neither changes which of the tokens asked of comes first.
    const TokenPlaces places = KeptPlaces();
    kept_rows = WriteKeptTableVariables(places);
    for (std::string& n : WriteKeptResultSets(places)) kept_rows.push_back(std::move(n));
    for (const std::string& n : kept_rows) added.push_back({n, "JSONB;", ""});
    for (const auto& [table, variable] : routine_.hidden_tables) hidden_names.push_back(variable + " ");
    for (const std::string& n : hidden_names) added.push_back({n, "TEXT[];", ""});
    for (const RoutineState::StatementFollower& f : routine_.statement_followers) {
      if (f.end->IsRemoved()) continue;
      if (f.chosen) AddLineAfter(f.end, f.line, StoreChosenCursor(f.chosen_low, f.chosen_high) + ";");
      else AddLineAfter(f.end, f.line, f.text);
    }
    if (routine_.scope_identity_read) {
      AddScopeIdentityCaptures();
      added.push_back({"v_scope_identity ", "NUMERIC;", ""});
    }
    if (!routine_.identity_statements.empty()) {
      for (Token* statement : routine_.identity_statements)
        AddLineBefore(statement, "v_session_identity := session_identity();");
      added.push_back({"v_session_identity ", "NUMERIC;", ""});
    }
    if (!routine_.clock_statements.empty()) {
      AddClockReadings();
      added.push_back({"clock_now ", "TIMESTAMPTZ;", ""});
    }
    if (routine_.cursor_rows_read) {
      for (const RoutineState::CursorRowsSite& site : routine_.cursor_rows_sites)
        if (!site.end->IsRemoved()) AddLineAfter(site.end, site.line, site.text);
      added.push_back({"cursor_rows ", "INT := 0;", ""});
    }
    if (routine_.fetch_found_kept) added.push_back({"v_fetch_found ", "BOOLEAN;", ""});
    if (routine_.select_row_needed) added.push_back({"select_row ", "RECORD;", ""});
    if (routine_.update_row_needed) added.push_back({"update_row ", "RECORD;", ""});
    if (!routine_.temp_table_drops.empty())
      added.push_back({"temp_table_drops ", "CONSTANT TEXT := ", routine_.temp_table_drops});
  }
  if (!added.empty()) {
    // Linked right after the declarations, ahead of the BEGIN that the body
    // opening put there; without declarations a section is opened after "$$".
    Token* at = GetDeclarationsEnd();
    bool section = at != nullptr;
    if (!section) at = frame_.dollar_quote_open;
    auto line_end = [&]() {
      Token* brk = NewInsertedLineEnd();
      LinkDirectlyAfter(at, brk);
      at = brk;
    };
    if (at != nullptr && section) {
      // The indentation of the line that holds the last declaration.
      Token* line = at;
      while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
      std::vector<Token*> indent;
      for (Token* b = line; b != at && (b->chr == ' ' || b->chr == '\t'); b = b->next) indent.push_back(b);
      for (const Added& a : added) {
        line_end();
        for (Token* b : indent) {
          Token* copy = CopyOf(b);
          LinkDirectlyAfter(at, copy);
          at = copy;
        }
        at = InsertRawAfter(at, a.name);
        at = InsertAfter(at, a.type, case_model);
        if (!a.value.empty()) at = InsertRawAfter(at, a.value);
      }
    } else if (at != nullptr) {
      std::string open = OutputText(at);
      bool open_ends_line = !open.empty() && open.back() == '\n';
      if (!open_ends_line) line_end();
      at = InsertAfter(at, "DECLARE", case_model);
      for (const Added& a : added) {
        at = InsertRawAfter(at, " ");
        at = InsertRawAfter(at, a.name);
        at = InsertAfter(at, a.type, case_model);
        if (!a.value.empty()) at = InsertRawAfter(at, a.value);
      }
      if (open_ends_line) line_end();
    }
  }
}

// SCOPE_IDENTITY() reads v_scope_identity, which each INSERT of the routine
// sets on a line after it from its own table's identity sequence: a value
// that the INSERT's triggers took from other tables stays out, and an INSERT
// that wrote no row or took no value keeps the value before it. FOUND and
// the row count are left as the INSERT set them.
void SqlParser::AddScopeIdentityCaptures() {
  for (TokenTuple* item = routine_.identity_inserts.head; item != nullptr; item = item->next) {
    Token* insert = item->First();
    Token* end = item->Third();
    if (end->IsRemoved() || insert->IsRemoved()) continue;
    AddLineAfter(end, insert, "v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('" +
                                  QuotesDoubled(OutputText(item->Second())) + "') END, v_scope_identity);");
  }
}

// A line of text right after `at`, ahead of text inserted after it before,
// indented as the line that holds `line_of`.
void SqlParser::AddLineAfter(Token* at, Token* line_of, std::string_view text) {
  Token* line = line_of;
  while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
  // Only what writes blanks: a text put after a blank (a block's BEGIN
  // before the statement) takes the blank's character too.
  auto blank = [](const Token* b) {
    return (b->chr == ' ' || b->chr == '\t') &&
           OutputText(b).find_first_not_of(" \t") == std::string::npos;
  };
  std::vector<Token*> indent;
  for (Token* b = line; b != line_of && blank(b); b = b->next) indent.push_back(b);
  InsertRawAfter(StartLineAfter(at, indent), text);
}

// A line of text before all the output of the statement that starts with
// `statement`, also what a later step removed of it (the DROP a SELECT ...
// INTO writes, become a call): on a line of its own, indented as the
// statement, when the statement starts its line; else before it on the same
// line.
void SqlParser::AddLineBefore(Token* statement, std::string_view text) {
  Token* first = statement;
  while (first->prev != nullptr && (first->prev->flags & TOKEN_INSERTED)) first = first->prev;
  while (first != statement && first->IsRemoved()) first = first->next;
  Token* line = first;
  while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
  std::string indent = "\n";
  Token* b = line;
  for (; b != first && (b->chr == ' ' || b->chr == '\t'); b = b->next) indent += OutputText(b);
  PrependRaw(first, std::string(text) + (b == first ? indent : " "));
}

void SqlParser::AddReturnNext(Token* anchor) {
  if (!IsSource(SQL_ORACLE) || !IsTarget(SQL_POSTGRESQL)) return;
  if (routine_.result_values.head == nullptr || anchor == nullptr) return;
  bool many = routine_.result_values.count > 1;
  for (TokenRef* r = routine_.result_values.head; r != nullptr; r = r->next) {
    Prepend(anchor, "RETURN ");
    if (many) Prepend(anchor, "NEXT ");
    PrependCopy(anchor, r->token);
    Prepend(anchor, ";\n");
  }
}

// True when only spaces and tabs stand between t and the end of its line.
bool SqlParser::LineEndsAfter(Token* t) {
  for (Token* n = t->next; n != nullptr; n = n->next) {
    for (char c : OutputText(n)) {
      if (c == '\n' || c == '\r') return true;
      if (c != ' ' && c != '\t') return false;
    }
  }
  return true;
}

void SqlParser::AddFieldVariableDeclarations(Token* model) {
  Token* anchor = GetDeclarationsEnd();
  Token* case_model = routine_.statement_start != nullptr ? routine_.statement_start : model;
  if (anchor != nullptr) {
    for (TokenTuple* pair = routine_.loop_record_fields.head; pair != nullptr; pair = pair->next) {
      Token* record = pair->First();
      Token* field = pair->Second();
      std::string part = FieldPart(field);
      Token* at = Append(anchor, "\nDECLARE ", case_model);
      at = AppendCopy(at, field);
      std::string type;
      for (TokenTuple* item = routine_.cursor_items.head; item != nullptr && type.empty(); item = item->next) {
        Token* column = item->Second();
        if (!IsSameName(item->First(), record) || column == nullptr) continue;
        if (column->column_type() != nullptr && SourceText(column) == part) type = column->column_type();
        else if (column->column_table() != nullptr && Token::IsChar(column, '*')) {
          const char* found = GetColumnType(column->column_table(), field);
          if (found != nullptr) type = found;
        }
      }
      if (!type.empty()) {
        at = AppendRaw(at, " ");
        at = AppendRaw(at, type);
        Append(at, ";", case_model);
      } else {
        at = Append(at, " VARCHAR(200)", case_model);
        at = AppendRaw(at, "; -- Unresolved data type: review it");
        // The comment runs to the line's end: what follows starts a line of its own.
        if (!LineEndsAfter(at)) AppendRaw(at, "\n");
      }
    }
  }
  for (TokenTuple* fetch = routine_.loop_record_fetches.head; fetch != nullptr; fetch = fetch->next) {
    std::string list;
    for (TokenTuple* pair = routine_.loop_record_fields.head; pair != nullptr; pair = pair->next) {
      if (pair->First() != fetch->First()) continue;
      if (!list.empty()) list += ", ";
      list += OutputText(pair->Second());
    }
    Token* at = AppendRaw(fetch->Second(), list);
    at = AppendRaw(at, ";");
    AppendRaw(at, "\n");
  }
  for (TokenTuple* item = routine_.cursor_first_items.head; item != nullptr; item = item->next) {
    Token* star = item->Second();
    if (!Token::IsChar(star, '*')) continue;
    std::string list;
    for (TokenTuple* pair = routine_.loop_record_fields.head; pair != nullptr; pair = pair->next) {
      if (pair->First() != item->First()) continue;
      if (!list.empty()) list += ", ";
      list += FieldPart(pair->Second());
    }
    if (list.empty()) continue;
    TextBuffer text;
    text.Append(list);
    Token::ChangeToText(star, text);
  }
}

void SqlParser::AddTempVariableDeclarations(Token* model) {
  CompletePendingFetches();
  for (TokenRef* record = routine_.record_variables.head; record != nullptr; record = record->next) {
    Token* at = record->token;
    bool first = true;
    for (TokenTuple* pair = routine_.record_fields.head; pair != nullptr; pair = pair->next) {
      if (pair->First() != record->token) continue;
      if (!first) at = Append(at, "\nDECLARE ", model);
      at = AppendCopy(at, pair->Second());
      at = AppendRaw(at, ";");
      first = false;
    }
  }
  for (TokenRef* placeholder = routine_.fetch_record_targets.head; placeholder != nullptr; placeholder = placeholder->next) {
    Token* at = placeholder->token;
    bool any = false;
    for (TokenTuple* pair = routine_.record_fields.head; pair != nullptr; pair = pair->next) {
      if (pair->First() == nullptr || !IsSameName(pair->First(), placeholder->token)) continue;
      if (any) at = AppendRaw(at, ", ");
      at = AppendCopy(at, pair->Second());
      any = true;
    }
    if (any) Token::Remove(placeholder->token, true);
  }
}
