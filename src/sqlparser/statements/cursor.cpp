// Cursors: declarations, OPEN, FETCH, CLOSE, DEALLOCATE, other dialects' FOR
// loop and EXIT; for PostgreSQL only what PL/pgSQL lacks is dropped.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_types.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// T-SQL cursor options written between CURSOR and FOR.
bool IsCursorOption(const Token* t) {
  static constexpr std::string_view kOptions[] = {"LOCAL",    "GLOBAL",       "FORWARD_ONLY", "STATIC",     "KEYSET",
                                         "DYNAMIC",  "FAST_FORWARD", "READ_ONLY",    "SCROLL_LOCKS", "OPTIMISTIC",
                                         "TYPE_WARNING", "SCROLL", "INSENSITIVE"};
  for (std::string_view o : kOptions)
    if (Is(t, o)) return true;
  return false;
}

bool IsFetchDirection(const Token* t) { return Is(t, "NEXT") || Is(t, "PRIOR") || Is(t, "FIRST") || Is(t, "LAST"); }

// A T-SQL cursor variable: @name.
bool IsCursorVariable(SqlParser& p, const Token* name) {
  return p.IsSqlServerSource() && !p.IsSqlServerTarget() && name != nullptr && name->type != TOKEN_STRING &&
         name->source != nullptr && name->source_len > 1 && name->source[0] == '@';
}

// The cursor an OPEN or FETCH names: a cursor variable takes its variable
// name, as in its declaration.
Token* ReadCursorName(SqlParser& p) {
  Token* t = p.GetNextToken();
  if (t == nullptr) return nullptr;
  p.PushBack(t);
  return p.GetNextIdentToken(IsCursorVariable(p, t) ? IDENT_VARIABLE : IDENT_NAME);
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && EqualsNoCase(a.data(), b.data(), a.size());
}

// pg_cursors lists the open portals: a cursor never opened is NULL or
// names none.
std::string CloseIfOpen(std::string_view cursor) {
  std::string text = "IF ";
  text.append(cursor).append("::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE ");
  return text.append(cursor).append("; END IF;");
}

// The token written last before `t`, past what the output leaves out.
Token* WrittenBefore(Token* t) {
  if (t == nullptr) return nullptr;
  for (t = t->prev; t != nullptr && WrittenText(t).empty(); t = t->prev) {
  }
  return t;
}

// The cursor that a "CLOSE c;" written right before `at` closes, or a
// DEALLOCATE's CloseIfOpen; empty when none stands there.
std::string ClosedRightBefore(Token* at) {
  Token* semi = WrittenBefore(at);
  if (semi == nullptr || WrittenText(semi) != ";") return {};
  Token* cursor = WrittenBefore(semi);
  if (cursor == nullptr) return {};
  if (const std::string text = OutputText(cursor); text.starts_with("IF ") && text.ends_with(" END IF")) {
    const size_t close = text.find(" THEN CLOSE ");
    const size_t end = text.rfind("; END IF");
    if (close == std::string::npos || end == std::string::npos || end < close + 12) return {};
    const std::string name = text.substr(close + 12, end - close - 12);
    return CloseIfOpen(name) == text + ";" ? name : std::string();
  }
  Token* close = WrittenBefore(cursor);
  if (close == nullptr || !SameNoCase(WrittenText(close), "CLOSE")) return {};
  return OutputText(cursor);
}

// CLOSE GLOBAL c and DEALLOCATE GLOBAL c: PostgreSQL has one scope of
// cursors. GLOBAL is the word when a name follows it.
Token* ReadGlobalWord(SqlParser& p) {
  Token* global = p.GetNextWordToken("GLOBAL");
  if (global == nullptr) return nullptr;
  Token* next = p.GetNextToken();
  const bool name = next != nullptr && (next->type == TOKEN_WORD || next->type == TOKEN_IDENT) &&
                    !sqlwords::EndsStatementBefore(p, next);
  p.PushBack(next);
  if (name) return global;
  p.PushBack(global);
  return nullptr;
}

}  // namespace

bool SqlParser::ParseDeclareCursor(Token* declare, Token* name, Token* cursor) {
  if (declare == nullptr || name == nullptr || cursor == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareCursor(%.*s)", Len(name), Txt(name));
  if (_stats != nullptr) RecordStatement(false, declare, "DECLARE CURSOR");
  bool to_sqlserver = IsSqlServerTarget();

  // ISO form: DECLARE c [INSENSITIVE] [SCROLL] CURSOR.
  Token* scroll = nullptr;
  bool insensitive = false;
  while (!Is(cursor, "CURSOR")) {
    if (Is(cursor, "SCROLL")) {
      scroll = cursor;
    } else if (Is(cursor, "INSENSITIVE")) {
      insensitive = true;
      if (!to_sqlserver) DropWord(cursor);
    } else {
      return false;
    }
    cursor = GetNextToken();
    if (cursor == nullptr) return false;
  }
  bool moving = routine_.moving_declare == declare;
  // DECLARE @c CURSOR: a variable the cursor is assigned to later.
  bool variable = IsCursorVariable(*this, name);
  bool declared_before = moving && (variable ? FindVariable(name) != nullptr
                                             : FindDeclaredCursor(name) != nullptr);
  ConvertIdentifier(name, variable ? IDENT_VARIABLE : IDENT_NAME);
  if (!declared_before) {
    if (variable) AddVariable(name);
    else AddDeclaredCursor(name);
  }
  routine_.current_cursor = name;
  routine_.current_cursor_used = 0;

  // T-SQL options: PL/pgSQL knows only SCROLL, written before CURSOR.
  bool local = false;
  Token* keyset = nullptr;
  // T-SQL fills the cursor at OPEN, which @@CURSOR_ROWS counts.
  bool filled = insensitive;
  for (Token* option = GetNextToken(); option != nullptr; option = GetNextToken()) {
    if (!IsCursorOption(option)) {
      PushBack(option);
      break;
    }
    local = local || Is(option, "LOCAL");
    if (Is(option, "KEYSET") || Is(option, "DYNAMIC")) keyset = option;
    filled = filled || Is(option, "KEYSET") || Is(option, "STATIC") || Is(option, "INSENSITIVE");
    if (to_sqlserver) continue;
    DropWord(option);
    if (Is(option, "SCROLL") && scroll == nullptr && IsTarget(SQL_POSTGRESQL)) {
      Prepend(cursor, "SCROLL ", option);
      scroll = option;
    }
  }
  // A cursor the call alone uses: a function's, a cursor variable, and a
  // procedure's or trigger's LOCAL one. T-SQL keeps a procedure's GLOBAL
  // cursor (the default) after the call, as the portal named after it stays.
  const RoutineKind kind = routine_.object_type;
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
      (kind == ROUTINE_FUNCTION || ((kind == ROUTINE_PROCEDURE || kind == ROUTINE_TRIGGER) && (variable || local)))) {
    std::string written = OutputText(name);
    bool known = written.empty();
    for (const RoutineState::LocalCursor& c : routine_.local_cursors) known = known || SameNoCase(c.name, written);
    if (!known) routine_.local_cursors.push_back({std::move(written), !variable});
  }
  if (scroll != nullptr && !to_sqlserver && !IsTarget(SQL_POSTGRESQL) && scroll->prev != nullptr &&
      !scroll->IsRemoved() && scroll->source != nullptr)
    DropWord(scroll);

  // WITH HOLD and WITH RETURN [ONLY] [TO x].
  bool with_return = false;
  while (Token* with = GetNextWordToken("WITH")) {
    if (Token* hold = GetNextWordToken("HOLD")) {
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(with, hold);
      continue;
    }
    Token* ret = GetNextWordToken("RETURN");
    if (ret == nullptr) {
      PushBack(with);
      break;
    }
    with_return = true;
    ++routine_.cursor_count;
    Token* last = ret;
    if (Token* only = GetNextWordToken("ONLY")) last = only;
    if (Token* to = GetNextWordToken("TO")) last = FirstNotNull(GetNextTokenIf(to), to);
    if (!IsTarget(SQL_DB2, SQL_TERADATA)) Token::RemoveRange(with, last);
  }

  Token* for_word = GetNextWordToken("FOR");
  Token* as = for_word == nullptr ? GetNextWordToken("AS") : nullptr;
  bool saved = false;
  // A declaration that another of the same name may replace at run time.
  RoutineState::CursorDeclaration site;
  const bool keeps_site = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !variable;
  if (Token* query_first = GetSelectStart()) {
    TokenRefList first_items;
    TokenRefList items;
    std::vector<RoutineState::FetchedItem> item_kinds;
    routine_.select_item_kinds = &item_kinds;
    Token* query_last = TranslateQuery(*this, query_first, SELECT_CURSOR, &first_items, &items);
    routine_.select_item_kinds = nullptr;
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
      const std::string written = OutputText(name);
      std::erase_if(routine_.cursor_item_kinds, [&written](const auto& c) { return SameNoCase(c.first, written); });
      routine_.cursor_item_kinds.emplace_back(written, std::move(item_kinds));
    }
    // PostgreSQL's cursor reads the rows as OPEN finds them; a KEYSET
    // cursor's FETCH reads each row's values as they are then.
    // A DYNAMIC cursor's FETCH does so too, and passes over a row deleted
    // since OPEN, as T-SQL's does.
    if (keyset != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !variable &&
        routine_.object_type != ROUTINE_NONE) {
      const bool dynamic = Is(keyset, "DYNAMIC");
      const std::string kind = dynamic ? "DYNAMIC" : "KEYSET";
      if (!ReadKeysetKey(name, query_first, query_last, dynamic))
        WarnEntry(keyset, kind + " cursor " + SourceText(name) +
                              " reads the rows as OPEN found them: PostgreSQL's cursor does not see later changes, and "
                              "only the query of one table of the script with an IDENTITY column or a PRIMARY KEY of "
                              "one column is read again at FETCH");
      else if (dynamic)
        WarnEntry(keyset, "DYNAMIC cursor " + SourceText(name) +
                              ": a row inserted since OPEN is not fetched, and one that no longer meets the query's "
                              "WHERE still is");
      else
        WarnEntry(keyset, "KEYSET cursor " + SourceText(name) +
                              ": a row deleted since OPEN ends its FETCH with @@FETCH_STATUS -1, not -2");
    }
    if (keeps_site) {
      site.query = OutputRange(query_first, WithInsertedAfter(query_last));
      site.known = !with_return;
      const std::string written = OutputText(name);
      std::erase_if(routine_.counted_cursors, [&written](const auto& c) { return SameNoCase(c.first, written); });
      if (filled) routine_.counted_cursors.emplace_back(written, site.query);
    }
    if (first_items.head != nullptr) routine_.cursor_first_items.Add(name, first_items.head->token);
    for (TokenRef* item = items.head; item != nullptr; item = item->next) routine_.cursor_items.Add(name, item->token);
    if (!with_return) {
      if (IsTarget(SQL_ORACLE)) {
        Token::Change(declare, "CURSOR", nullptr);
        if (for_word != nullptr) Token::Change(for_word, "IS", nullptr);
        Token::Remove(cursor, false);
      } else if (IsTarget(SQL_SQLSERVER) && as != nullptr) {
        Token::Change(as, "FOR", nullptr);
      }
    } else if (IsSqlServerOrOracleTarget() && _mode != MODE_COBOL_HOST) {
      if (IsTarget(SQL_SQLSERVER) && for_word != nullptr) Token::Remove(for_word, false);
      // Oracle opens the cursor FOR the query: the FOR goes with it.
      Token* saved_first = IsTarget(SQL_ORACLE) && for_word != nullptr ? for_word : query_first;
      SaveBlock(SAVED_ROUTINE, SAVED_CURSOR_QUERY, name, saved_first, query_last);
      Token::RemoveRange(declare, cursor);
      if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      saved = true;
    }
  } else if (!IsSqlServerSource() || for_word != nullptr || as != nullptr) {
    // A cursor over a prepared statement.
    Token* statement = GetNextToken();
    if (statement != nullptr) {
      for (TokenTuple* p = routine_.prepared_statements.head; p != nullptr; p = p->next)
        if (IsSameName(p->First(), statement)) statement = p->First();
      routine_.dynamic_cursors.Add(name, statement);
      if (with_return) routine_.result_set_dynamic_cursors.Add(name, statement);
      if (IsTarget(SQL_ORACLE)) {
        if (with_return) {
          Token* semi = GetNextCharToken(';');
          Token::RemoveRange(declare, semi != nullptr ? semi : statement);
          saved = true;
        } else {
          Token::Change(cursor, "SYS_REFCURSOR", nullptr);
          Token::Remove(declare, false);
          Token::RemoveRange(FirstNotNull(for_word, as, statement), statement);
        }
      }
    }
  } else if (IsTarget(SQL_POSTGRESQL)) {
    // DECLARE @c CURSOR: a cursor variable.
    Token::Change(cursor, "REFCURSOR", nullptr);
  }
  if (routine_.current_cursor_used) routine_.dependent_cursors.Add(name);

  if (IsTarget(SQL_SQLSERVER) && !IsSqlServerSource() && !saved &&
      (routine_.object_type == ROUTINE_PROCEDURE || frame_.func_to_proc))
    Append(cursor, " LOCAL", cursor);

  Token* declaration_last = GetLastToken();
  Token* semi = GetNextCharToken(';');
  Token* end = semi != nullptr ? semi : GetLastToken();
  routine_.cursor_declarations.Add(name, declare, end);
  if (keeps_site) {
    site.name = OutputText(name);
    site.scroll = scroll != nullptr;
    site.known = site.known && !saved && (moving || routine_.first_statement == nullptr);
  }
  if (moving && !saved) {
    // PL/pgSQL declares cursors in the declaration section only.
    if (!declared_before) {
      Token* section_semi = MoveToDeclarationSection(name, declaration_last, declare, &site.section_first);
      if (section_semi != nullptr) site.section_last = section_semi->prev;
    }
    site.moved_from = WithInsertedAfter(end);
    Token::RemoveRange(name, site.moved_from);
    if (keeps_site) routine_.cursor_sites.push_back(std::move(site));
    routine_.current_cursor = nullptr;
    return true;
  }
  if (keeps_site) {
    site.section_first = name;
    site.section_last = WithInsertedAfter(declaration_last);
    site.in_section = true;
    routine_.cursor_sites.push_back(std::move(site));
  }
  if (routine_.first_statement == nullptr && !saved && !routine_.current_cursor_used) routine_.last_declaration = end;

  bool moved = IsMySqlTarget() && HoistCursorDeclaration(declare, end);
  if (!moved && !saved) SqlServerAddStmtDelimiter(false);
  routine_.current_cursor = nullptr;
  return true;
}

// A cursor name that T-SQL declares again with another query (in each branch
// of an IF, or after DEALLOCATE) becomes one REFCURSOR and a number that
// each DECLARE sets where it stood; each OPEN opens the query of that number.
void SqlParser::OpenRedeclaredCursors() {
  using Declaration = RoutineState::CursorDeclaration;
  const std::vector<Declaration>& sites = routine_.cursor_sites;
  if (sites.size() < 2) return;
  std::vector<bool> done(sites.size(), false);
  for (size_t i = 0; i < sites.size(); ++i) {
    if (done[i]) continue;
    const std::string& name = sites[i].name;
    std::vector<const Declaration*> group;
    bool known = sites[i].section_first != nullptr && sites[i].section_last != nullptr;
    bool same_query = true;
    for (size_t j = i; j < sites.size(); ++j) {
      const Declaration& d = sites[j];
      if (d.name.size() != name.size() || !EqualsNoCase(d.name.data(), name.data(), name.size())) continue;
      done[j] = true;
      group.push_back(&d);
      known = known && d.known && (j == i || d.moved_from != nullptr);
      same_query = same_query && d.query == sites[i].query && d.scroll == sites[i].scroll;
    }
    // One query for every DECLARE: the declared cursor already opens it.
    if (group.size() < 2 || same_query || !known) continue;
    tk_logger::log(tk_log_detail, "SqlParser::OpenRedeclaredCursors(%s)", name.c_str());
    const std::string number = NameWithSuffix(name, "$query");
    // An unbound REFCURSOR starts NULL: its OPEN takes a name of the call's own.
    for (RoutineState::LocalCursor& c : routine_.local_cursors)
      if (SameNoCase(c.name, name)) c.bound = false;

    const Declaration& first = *group.front();
    std::string declaration = name + " REFCURSOR; " + number + " INT";
    if (first.in_section) declaration += " := 1";
    Token::ChangeRaw(first.section_first, declaration);
    if (first.section_last != first.section_first) Token::RemoveRange(first.section_first->next, first.section_last);
    std::vector<Token*> assignments(group.size(), nullptr);
    for (size_t k = 0; k < group.size(); ++k) {
      if (group[k]->moved_from != nullptr)
        assignments[k] = InsertRawAfter(group[k]->moved_from, number + " := " + std::to_string(k + 1) + ";");
    }

    for (TokenTuple* open = routine_.open_statements.head; open != nullptr; open = open->next) {
      Token* open_word = open->First();
      Token* cursor = open->Second();
      if (open_word == nullptr || cursor == nullptr) continue;
      const std::string opened = OutputText(cursor);
      if (opened.size() != name.size() || !EqualsNoCase(opened.data(), name.data(), name.size())) continue;
      // An OPEN right after a DECLARE opens that DECLARE's query.
      Token* before = open_word->prev;
      while (before != nullptr && (before->IsRemoved() || Token::IsBlank(before) || before->type == TOKEN_COMMENT))
        before = before->prev;
      size_t declared = 0;
      while (declared < group.size() && (before == nullptr || assignments[declared] != before)) ++declared;
      // The body's first statement, after the one DECLARE of the section.
      if (first.in_section && routine_.first_statement == open_word) declared = 0;
      if (declared < group.size()) {
        InsertRawAfter(cursor, std::string(group[declared]->scroll ? " SCROLL FOR " : " FOR ") + group[declared]->query);
        continue;
      }
      std::vector<Token*> indent;
      for (Token* b = open_word->prev; IsSpaceOrTab(b); b = b->prev) indent.insert(indent.begin(), b);
      // CASE n WHEN 1 THEN OPEN c FOR query; WHEN 2 THEN ...; END CASE, a WHEN a line.
      Token* at = PrependRaw(open_word, "CASE " + number);
      at = StartLineAfter(at, indent);
      InsertRawAfter(at, "  WHEN 1 THEN ");
      at = cursor;
      for (size_t k = 0; k < group.size(); ++k) {
        if (k > 0) {
          at = StartLineAfter(InsertRawAfter(at, ";"), indent);
          at = InsertRawAfter(at, "  WHEN " + std::to_string(k + 1) + " THEN OPEN " + opened);
        }
        at = InsertRawAfter(at, std::string(group[k]->scroll ? " SCROLL FOR " : " FOR ") + group[k]->query);
      }
      at = StartLineAfter(InsertRawAfter(at, ";"), indent);
      InsertRawAfter(at, "END CASE");
    }
  }
}

void SqlParser::CloseLocalCursors(Token* end) {
  if (routine_.local_cursors.empty() || !IsTarget(SQL_POSTGRESQL)) return;
  tk_logger::log(tk_log_detail, "SqlParser::CloseLocalCursors(%zu)", routine_.local_cursors.size());
  using Cursors = std::vector<RoutineState::LocalCursor>;
  auto closes = [](const Cursors& cursors, std::string_view before, std::string_view after) {
    std::string text;
    for (const RoutineState::LocalCursor& c : cursors) text.append(before).append(CloseIfOpen(c.name)).append(after);
    return text;
  };
  // The cursors still open at `at`: those that the statements right before
  // it close need nothing more, as `at` follows them only.
  auto open_at = [this](Token* at) {
    Cursors open = routine_.local_cursors;
    for (std::string closed = ClosedRightBefore(at); !closed.empty();) {
      std::erase_if(open, [&closed](const RoutineState::LocalCursor& c) { return SameNoCase(c.name, closed); });
      // The CLOSE before it: past its ";", its name and its word.
      at = WrittenBefore(WrittenBefore(WrittenBefore(at)));
      closed = ClosedRightBefore(at);
    }
    return open;
  };
  for (TokenRef* r = routine_.routine_exits.head; r != nullptr; r = r->next) {
    if (r->token == SCOPE_MARKER || r->token->IsRemoved()) continue;
    const Cursors open = open_at(r->token);
    if (open.empty()) continue;
    if (FirstOnLine(r->token)) PrependRaw(r->token, closes(open, "", "\n" + IndentOfLine(r->token)));
    else PrependRaw(r->token, closes(open, "", " "));
  }
  // A function's body ends with its RETURN.
  if (routine_.object_type == ROUTINE_FUNCTION) return;
  const Cursors open = end != nullptr ? open_at(end) : routine_.local_cursors;
  if (open.empty()) return;
  Token* first = routine_.first_statement;
  const std::string body_indent = first != nullptr && FirstOnLine(first) ? IndentOfLine(first) : "  ";
  // On lines of their own ending the line before the END's, ahead of what
  // others put in front of the END (temporary tables' drops, a trigger's
  // RETURN).
  Token* line_end = end != nullptr ? static_cast<Token*>(end->prev) : nullptr;
  while (line_end != nullptr && line_end->chr != '\n' &&
         (line_end->chr == ' ' || line_end->chr == '\t' || (line_end->flags & TOKEN_INSERTED)))
    line_end = line_end->prev;
  // Past the lines that removed statements leave blank, which the writer drops.
  if (line_end != nullptr && line_end->chr == '\n') {
    for (Token* t = line_end->prev; t != nullptr && WrittenText(t).empty(); t = t->prev)
      if (t->chr == '\n' && !t->IsRemoved()) line_end = t;
  }
  if (line_end != nullptr && line_end->chr == '\n') {
    // Modelled on the END: a copy of the line end would read as a blank.
    LinkBefore(line_end, RawFrom(end, closes(open, "\n" + body_indent, "")));
  } else if (end != nullptr) {
    PrependRaw(end, closes(open, "", " "));
  } else if (Token* last = GetLastToken()) {
    AppendRaw(last, closes(open, "\n" + body_indent, ""));
  }
}

void SqlParser::ResetLocalCursors() {
  Token* begin = routine_.body_begin_out;
  if (begin == nullptr || !IsTarget(SQL_POSTGRESQL)) return;
  Token* first = routine_.first_statement;
  const std::string indent = first != nullptr && FirstOnLine(first) ? IndentOfLine(first) : "  ";
  std::string text;
  for (const RoutineState::LocalCursor& c : routine_.local_cursors)
    if (c.bound) text.append("\r\n").append(indent).append(c.name).append(" := NULL;");
  if (!text.empty()) InsertRawAfter(begin, text);
}

// SET @c = CURSOR [options] FOR query: PL/pgSQL opens a cursor variable with
// its query, so the query, translated, waits for the OPEN of the variable
// and the assignment goes. SCROLL goes along with the query. False, with
// nothing read, for any other SET.
bool SqlParser::ParseSetCursorVariable(Token* set) {
  if (!IsTarget(SQL_POSTGRESQL)) return false;
  Token* variable = GetNextToken();
  if (!IsCursorVariable(*this, variable)) {
    PushBack(variable);
    return false;
  }
  Token* cursor = GetNextCharToken('=') != nullptr ? GetNextWordToken("CURSOR") : nullptr;
  if (cursor == nullptr) {
    PushBack(variable);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSetCursorVariable(%.*s)", Len(variable), Txt(variable));
  routine_.statement_start = set;
  ConvertIdentifier(variable, IDENT_VARIABLE);
  Token* scroll = nullptr;
  for (Token* option = GetNextToken(); option != nullptr; option = GetNextToken()) {
    if (!IsCursorOption(option)) {
      PushBack(option);
      break;
    }
    if (Is(option, "SCROLL")) scroll = option;
  }
  Token* for_word = GetNextWordToken("FOR");
  Token* query_first = for_word != nullptr ? GetSelectStart() : nullptr;
  if (query_first == nullptr) return true;  // the statement stays as written
  Token* query_last = TranslateQuery(*this, query_first, SELECT_CURSOR);
  Token* semi = GetNextCharToken(';');
  Token* saved_first = scroll != nullptr ? Prepend(for_word, "SCROLL ", scroll) : for_word;
  SaveBlock(SAVED_ROUTINE, SAVED_CURSOR_VARIABLE_QUERY, variable, saved_first, query_last);
  RoutineState::CursorVariableSet site;
  site.variable = variable;
  site.last = semi != nullptr ? semi : query_last;
  site.query = _saved_blocks.tail;
  Token::RemoveRange(set, site.last);
  // A second assignment (again in the text, or each pass of a loop) frees
  // the cursor the variable held, as T-SQL does: closed if open, so that
  // the OPEN after it opens the new one.
  bool again = !routine_.while_loops.empty();
  for (const RoutineState::CursorVariableSet& s : routine_.cursor_variable_sets)
    again = again || (s.opened && Token::Equals(s.variable, variable));
  again = again && !SameNoCase(ClosedRightBefore(set), OutputText(variable));
  if (again) {
    InsertRawAfter(site.last, CloseIfOpen(OutputText(variable)));
    for (Token* blank = set->prev; blank != nullptr && (blank->chr == ' ' || blank->chr == '\t'); blank = blank->prev)
      blank->flags &= ~TOKEN_REMOVED;
  }
  // The indentation too, so that the line goes even when the statement
  // spanned several.
  Token* b = set->prev;
  while (b != nullptr && (b->chr == ' ' || b->chr == '\t')) b = b->prev;
  if (!again && (b == nullptr || b->chr == '\n' || b->chr == '\r')) {
    for (Token* blank = set->prev; blank != b; blank = blank->prev) blank->flags |= TOKEN_REMOVED;
    if (b != set->prev) site.line = set;
  }
  routine_.cursor_variable_sets.push_back(site);
  if (routine_.first_statement == nullptr) routine_.first_statement = set;
  return true;
}

// OPEN of a cursor variable: the query assigned since its last OPEN follows
// the name. Queries assigned in the branches of an IF are several: each SET
// leaves its number in a variable of its own, and the OPEN becomes a CASE of
// that number, so that the branch that ran chooses the query.
bool SqlParser::AppendCursorVariableQuery(Token* variable) {
  std::vector<RoutineState::CursorVariableSet*> pending;
  for (RoutineState::CursorVariableSet& s : routine_.cursor_variable_sets)
    if (!s.opened && Token::Equals(s.variable, variable)) pending.push_back(&s);
  if (pending.empty()) {
    // An OPEN again after the last SET (a loop): the latest query.
    SavedBlock* query = nullptr;
    for (RoutineState::CursorVariableSet& s : routine_.cursor_variable_sets)
      if (Token::Equals(s.variable, variable)) query = s.query;
    if (query == nullptr) return false;
    Token* at = AppendRaw(variable, " ");
    for (Token* t = query->tokens.head; t != nullptr; t = t->next) at = AppendCopy(at, t);
    return true;
  }
  for (RoutineState::CursorVariableSet* s : pending) s->opened = true;
  if (pending.size() == 1) {
    Token* at = AppendRaw(variable, " ");
    for (Token* t = pending.front()->query->tokens.head; t != nullptr; t = t->next) at = AppendCopy(at, t);
    return true;
  }
  const std::string name = OutputText(variable);
  const std::string choice = NameWithSuffix(name, "$query");
  if (std::find(routine_.cursor_choices.begin(), routine_.cursor_choices.end(), choice + " ") ==
      routine_.cursor_choices.end())
    routine_.cursor_choices.push_back(choice + " ");
  Token* open = routine_.statement_start;
  PrependRaw(open, "CASE " + choice + " WHEN 1 THEN ");
  Token* at = variable;
  for (size_t i = 0; i < pending.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    if (i > 0) at = AppendRaw(at, "; WHEN " + number + " THEN OPEN " + name);
    at = AppendRaw(at, " ");
    for (Token* t = pending[i]->query->tokens.head; t != nullptr; t = t->next) at = AppendCopy(at, t);
    // The SET stays as the number of its query.
    Token* site = pending[i]->last;
    if (Token* set = pending[i]->line) {
      for (Token* blank = set->prev; blank != nullptr && (blank->chr == ' ' || blank->chr == '\t'); blank = blank->prev)
        blank->flags &= ~TOKEN_REMOVED;
    }
    InsertRawAfter(site, choice + " := " + number + ";");
  }
  AppendRaw(at, "; END CASE");
  return true;
}

void SqlParser::NoteCursorItemKind(Token* first, Token* last) {
  std::vector<RoutineState::FetchedItem>& kinds = *routine_.select_item_kinds;
  if (IsCharToken(first, '*') || (first->source_len > 1 && first->source[first->source_len - 1] == '*')) {
    // Columns of a table, as many as it has: the items after them are not counted.
    kinds.clear();
    routine_.select_item_kinds = nullptr;
    return;
  }
  RoutineState::FetchedItem item;
  number_kinds::NumberKind kind = number_types::TypeOf(*this, first, last).kind;
  if (kind == number_kinds::NUMBER_UNKNOWN) kind = number_kinds::KindOf(*this, {first, last});
  if (kind == number_kinds::NUMBER_EXACT || kind == number_kinds::NUMBER_FLOAT) {
    item.kind = RoutineState::FETCHED_FRACTION;
  } else if (kind != number_kinds::NUMBER_UNKNOWN) {
    item.kind = RoutineState::FETCHED_NUMBER;
  } else if (first == last && first->type == TOKEN_IDENT &&
             number_kinds::ColumnKindAhead(*this, first, &item.length) == ScriptTypes::KIND_STRING) {
    item.kind = RoutineState::FETCHED_TEXT;
  }
  kinds.push_back(item);
}

// PL/pgSQL's FETCH rounds a fraction into an integer variable and refuses a
// string longer than a VARCHAR's length; T-SQL converts as SET does: the
// shadow takes the value whole, and the target its value cut toward zero
// (TRUNC) or cut to its length (CAST).
std::string SqlParser::FetchedValue(const std::string& cursor, size_t item, Token* target, const std::string& shadow) {
  RoutineState::FetchedItem fetched;
  for (const auto& [name, kinds] : routine_.cursor_item_kinds)
    if (SameNoCase(name, cursor) && item < kinds.size()) fetched = kinds[item];
  const RoutineState::FetchedKind kind = fetched.kind;
  Token* declaration = FindVariableOrParameter(target);
  if (declaration == nullptr || declaration == target) return shadow;
  const function_args::DeclaredType type = function_args::TypeAfterDeclaration(declaration);
  std::string shadow_type, value;
  if (type.family == function_args::DeclaredType::INTEGER && kind == RoutineState::FETCHED_FRACTION) {
    shadow_type = "NUMERIC";
    value = "TRUNC(" + shadow + ")";
  } else if (type.family == function_args::DeclaredType::CHARACTER && type.length > 0 &&
             (kind == RoutineState::FETCHED_UNKNOWN ||
              (kind == RoutineState::FETCHED_TEXT && (fetched.length < 0 || fetched.length > type.length)))) {
    shadow_type = "TEXT";
    value = "CAST(" + shadow + (type.fixed ? " AS CHAR(" : " AS VARCHAR(") + std::to_string(type.length) + "))";
  } else {
    return shadow;
  }
  bool known = false;
  for (const auto& [s, t] : routine_.fetch_shadow_types) known = known || s == shadow;
  if (!known) routine_.fetch_shadow_types.emplace_back(shadow, shadow_type);
  return value;
}

bool SqlParser::ReadKeysetKey(Token* name, Token* query_first, Token* query_last, bool dynamic) {
  if (!Is(query_first, "SELECT") || learning_) return false;
  // The query's words as written, outside parentheses: SELECT list FROM
  // table [[AS] alias], then WHERE, ORDER BY or FOR only.
  Token* list_first = nullptr;
  Token* list_last = nullptr;
  Token* from = nullptr;
  Token* table = nullptr;
  Token* alias = nullptr;
  bool after_table = false;  // WHERE or a later clause read
  bool as = false;
  int depth = 0;
  Token* previous = query_first;
  for (Token* t = query_first->next; t != nullptr; t = t->next) {
    // What the input wrote, also where the translation dropped it (TOP).
    const bool written = !(t->flags & TOKEN_INSERTED) && !Token::IsBlank(t) && t->type != TOKEN_COMMENT;
    if (written) {
      if (IsCharToken(t, '(')) ++depth;
      if (IsCharToken(t, ')')) --depth;
      if (depth == 0 && (Is(t, "UNION") || Is(t, "EXCEPT") || Is(t, "INTERSECT") || Is(t, "GROUP") ||
                         Is(t, "HAVING") || Is(t, "DISTINCT") || Is(t, "TOP") || Is(t, "INTO")))
        return false;
    }
    if (written && !t->IsRemoved()) {
      if (depth == 0 && (IsCharToken(t, ',') ? from != nullptr : false)) return false;
      if (depth == 0) {
        if (from == nullptr) {
          if (Is(t, "FROM")) {
            from = t;
            list_last = previous;
          } else {
            if (list_first == nullptr) list_first = t;
            if (IsAggregateName(t) && IsCharToken(t->next, '(')) return false;
          }
        } else if (table == nullptr) {
          if (t->type != TOKEN_WORD && t->type != TOKEN_IDENT) return false;
          table = t;
        } else if (!after_table && Is(t, "WHERE")) {
          after_table = true;
        } else if (!after_table && (Is(t, "ORDER") || Is(t, "FOR") || Is(t, "OPTION"))) {
          after_table = true;
        } else if (!after_table && alias == nullptr && Is(t, "AS") && !as) {
          as = true;
        } else if (!after_table && alias == nullptr && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) &&
                   !Is(t, "JOIN") && !Is(t, "INNER") && !Is(t, "LEFT") && !Is(t, "RIGHT") && !Is(t, "FULL") &&
                   !Is(t, "CROSS") && !Is(t, "OUTER") && !Is(t, "WITH")) {
          alias = t;
        } else if (!after_table) {
          return false;
        }
      }
      previous = t;
    }
    if (t == query_last) break;
  }
  if (list_first == nullptr || list_last == nullptr || table == nullptr || table->source == nullptr) return false;
  const ScriptTypes::IdentityTable* identity =
      script_types_.FindIdentityTable(RoutineKey(), std::string_view(table->source, table->source_len));
  if (identity == nullptr) return false;
  // The IDENTITY column, else a PRIMARY KEY of one column of a table of the
  // database (a temporary table is made after the routine's declarations).
  const bool by_identity = !identity->identity.empty();
  if (!by_identity && (table->source[0] == '#' || table->source[0] == '@')) return false;
  const std::string& column = by_identity ? identity->identity : identity->primary_key;
  if (!IsPlainPostgresName(column)) return false;
  RoutineState::KeysetCursor k;
  k.cursor = OutputText(name);
  k.list = OutputRange(list_first, WithInsertedAfter(list_last));
  k.from = OutputRange(table, WithInsertedAfter(alias != nullptr ? alias : table));
  k.column = OutputText(alias != nullptr ? alias : table) + "." + column;
  k.key = NameWithSuffix(k.cursor, "$key");
  k.dynamic = dynamic;
  if (!by_identity) k.type_of = OutputText(table) + "." + column;
  // Named apart, so that an ORDER BY of an output column's name still finds one.
  AppendRaw(WithInsertedAfter(list_last), ", " + k.column + " AS " + k.key);
  for (const RoutineState::KeysetCursor& known : routine_.keyset_cursors)
    if (SameNoCase(known.cursor, k.cursor)) return true;
  routine_.keyset_cursors.push_back(std::move(k));
  return true;
}

bool SqlParser::ParseFetchStatement(Token* fetch) {
  if (fetch == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseFetchStatement(%.*s)", Len(fetch), Txt(fetch));
  if (_stats != nullptr) RecordStatement(false, fetch);
  routine_.statement_start = fetch;

  // T-SQL orientation: NEXT, PRIOR, FIRST, LAST, ABSOLUTE n or RELATIVE n, then FROM.
  Token* direction = nullptr;
  Token* from = nullptr;
  if (Token* word = GetNextToken()) {
    if (IsFetchDirection(word)) {
      from = GetNextWordToken("FROM");
      if (from != nullptr) direction = word;
      else PushBack(word);  // a cursor named like a direction
    } else if (Is(word, "ABSOLUTE") || Is(word, "RELATIVE")) {
      ParseExpression(GetNextToken(), EXPR_NORMAL);
      from = GetNextWordToken("FROM");
      if (from != nullptr) direction = word;
      else PushBack(word);
    } else {
      PushBack(word);
    }
  }
  if (from == nullptr) from = GetNextWordToken("FROM");
  if (direction != nullptr && !IsTarget(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING, SQL_POSTGRESQL)) {
    // Only NEXT is known elsewhere, and it is the default.
    Token::RemoveRange(direction, from);
    from = nullptr;
  }
  if (Token* global = GetNextWordToken("GLOBAL")) {
    if (!IsSqlServerTarget()) DropWord(global);
  }
  Token* cursor = ReadCursorName(*this);
  if (cursor == nullptr) return false;
  if (IsTarget(SQL_ORACLE) && from != nullptr) Token::Remove(from, false);
  routine_.last_fetched_cursor = cursor;
  routine_.last_fetch = fetch;

  Token* into = GetNextWordToken("INTO");
  std::string name = OutputText(cursor);
  if (_language == LANGUAGE_JAVA) {
    std::string text = "if (" + name + "_found = " + name + "_rs.next())";
    Token::ChangeRaw(fetch, text);
    Token::Remove(cursor, false);
    if (into != nullptr) Token::Remove(into, false);
  } else if (IsTarget(SQL_POSTGRESQL_SIBLING) && into != nullptr) {
    Token::RemoveRange(fetch, into);
  }

  // PL/pgSQL's FETCH sets its targets to NULL when no row comes, T-SQL's
  // leaves them as they were: the row goes to shadows of the targets, which
  // take it when one came.
  const bool shadowed = into != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
                        routine_.object_type != ROUTINE_NONE && _language == LANGUAGE_SQL;
  std::string kept;
  std::string shadows;  // the shadows, in their order
  Token* last_target = nullptr;
  if (into != nullptr) {
    for (size_t item = 0;; ++item) {
      Token* target = GetNextIdentToken(IDENT_VARIABLE);
      if (target == nullptr) break;
      last_target = target;
      if (shadowed) {
        const std::string variable = OutputText(target);
        const size_t quoted = variable.starts_with('"') ? 1 : 0;
        std::string shadow = variable;
        shadow.insert(quoted, "fetched_");
        Token::ChangeRaw(target, shadow);
        kept += variable + " := " + FetchedValue(name, item, target, shadow) + "; ";
        shadows += (shadows.empty() ? "" : ", ") + shadow;
        const auto entry = std::make_pair(shadow, variable);
        if (std::find(routine_.fetch_shadows.begin(), routine_.fetch_shadows.end(), entry) ==
            routine_.fetch_shadows.end())
          routine_.fetch_shadows.push_back(entry);
      }
      bool record = false;
      for (TokenRef* r = routine_.record_variables.head; r != nullptr && !record; r = r->next)
        record = r->token != nullptr && IsSameName(r->token, target);
      if (record) {
        routine_.fetch_record_targets.Add(target);
        if (_language == LANGUAGE_JAVA) AppendRaw(target, ".set()");
      }
      if (IsSqlServerTarget()) ToSqlServerVariable(target);
      Token* comma = GetNextCharToken(',');
      if (IsTarget(SQL_POSTGRESQL_SIBLING) && !record) {
        Token* at = AppendRaw(target, " := ");
        at = AppendCopy(at, cursor);
        at = AppendRaw(at, ".");
        AppendCopy(at, target);
        if (comma != nullptr) Token::ChangeRaw(comma, ";");
      }
      if (comma == nullptr) break;
    }
  }
  // A KEYSET cursor's row: its key, then its values as they are now; a
  // row deleted since OPEN is no row.
  std::string reread;
  if (!kept.empty() && last_target != nullptr) {
    for (const RoutineState::KeysetCursor& k : routine_.keyset_cursors) {
      if (!SameNoCase(k.cursor, name)) continue;
      InsertRawAfter(last_target, ", " + k.key);
      const std::string select =
          "SELECT " + k.list + " INTO " + shadows + " FROM " + k.from + " WHERE " + k.column + " = " + k.key + ";";
      // A DYNAMIC cursor's next row in the same direction, past the rows
      // deleted since OPEN.
      std::string onward;
      if (k.dynamic && (direction == nullptr || Is(direction, "NEXT") || Is(direction, "FIRST"))) onward = "NEXT";
      else if (k.dynamic && (Is(direction, "PRIOR") || Is(direction, "LAST"))) onward = "PRIOR";
      if (onward.empty())
        reread = "IF FOUND THEN " + select + " END IF; ";
      else
        reread = "WHILE FOUND LOOP " + select + " EXIT WHEN FOUND; FETCH " + onward + " FROM " + name + " INTO " +
                 shadows + ", " + k.key + "; END LOOP; ";
      break;
    }
  }
  if (IsTarget(SQL_ORACLE)) AddFetchNotFoundHandler(fetch, cursor);
  SqlServerAddStmtDelimiter(false);
  if (!kept.empty()) {
    // Written once the body is read, right after the ";", so that an IF
    // or a loop the FETCH ends closes after it.
    routine_.statement_followers.push_back({StatementEndToken(), fetch, reread + "IF FOUND THEN " + kept + "END IF;"});
  }
  return true;
}

bool SqlParser::ParseOpenStatement(Token* open) {
  if (open == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseOpenStatement(%.*s)", Len(open), Txt(open));
  routine_.statement_start = open;
  if (Token* global = GetNextWordToken("GLOBAL")) {
    if (!IsSqlServerTarget()) DropWord(global);
  }
  Token* name = ReadCursorName(*this);
  if (name == nullptr) return false;
  routine_.current_cursor = name;
  routine_.open_statements.Add(open, name);
  routine_.last_open = open;

  if (Token* for_word = GetNextWordToken("FOR")) {
    if (Token* query = GetSelectStart()) {
      TranslateQuery(*this, query, SELECT_OPEN_FOR);
      if (IsTarget(SQL_SQLSERVER)) {
        Token::RemoveRange(open, for_word);
      } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
        Token::Change(open, "FOR", nullptr);
        Token::Change(for_word, "IN EXECUTE", nullptr);
      }
    } else {
      Token* first = GetNextToken();
      ParseExpression(first, EXPR_NORMAL);
      Token* last = GetLastToken();
      if (Token* using_word = GetNextWordToken("USING")) {
        for (Token* arg = GetNextIdentToken(IDENT_VARIABLE); arg != nullptr; arg = GetNextIdentToken(IDENT_VARIABLE)) {
          if (GetNextCharToken(',') == nullptr) break;
        }
        if (IsTarget(SQL_SQLSERVER)) Token::ChangeRaw(using_word, ",");
      }
      if (IsTarget(SQL_SQLSERVER) && first != nullptr) {
        if (first != last) {
          Token::Change(open, "SET", nullptr);
          Token::ChangeRaw(name, "@sql = ");
          Token* at = AppendRaw(last, ";");
          at = Append(at, "\nEXECUTE", open);
          AppendRaw(at, " sp_executesql @sql");
          Token::Remove(for_word, false);
          routine_.dynamic_sql_needed = 1;
        } else if (first->type == TOKEN_STRING) {
          Token::Change(open, "EXECUTE", nullptr);
          Token::ChangeRaw(name, "sp_executesql");
          PrependRaw(first, "N");
          Token::Remove(for_word, false);
        } else {
          Token::Change(open, "EXECUTE", nullptr);
          ToSqlServerVariable(first);
          PrependRaw(first, "(");
          AppendRaw(first, ")");
          Token::RemoveRange(name, for_word);
        }
      } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
        Token::Change(open, "FOR", nullptr);
        Token::Change(for_word, "IN EXECUTE", nullptr);
      }
    }
    if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      return true;
    }
  } else {
    Token* statement = nullptr;
    for (TokenTuple* d = routine_.dynamic_cursors.head; d != nullptr && statement == nullptr; d = d->next)
      if (IsSameName(d->First(), name)) statement = d->Second();
    Token* prepared_source = nullptr;
    for (TokenTuple* p = routine_.prepared_statements.head; statement != nullptr && p != nullptr; p = p->next)
      if (IsSameName(p->First(), statement)) prepared_source = p->Second();
    if (prepared_source != nullptr && IsTarget(SQL_ORACLE)) {
      Token* at = Append(name, " FOR ", open);
      AppendCopy(at, prepared_source);
    } else if (IsSqlServerOrOracleTarget()) {
      if (AppendCursorQuery(name) && IsTarget(SQL_SQLSERVER)) Token::RemoveRange(open, name);
    } else if (IsCursorVariable(*this, name)) {
      AppendCursorVariableQuery(name);
    }
    if (Token* paren = GetNextCharToken('(')) {
      std::vector<Token*> args;
      for (;;) {
        Token* arg = GetNextToken();
        if (arg == nullptr || IsCharToken(arg, ')')) break;
        ParseExpression(arg, EXPR_NORMAL);
        args.push_back(arg);
        if (GetNextCharToken(',') == nullptr) break;
      }
      Token* close = GetNextCharToken(')');
      if (IsSqlServerOrMySqlTarget()) {
        // Those cursors have no parameters: each argument is assigned first.
        // The cursor's parameters, in order, as its declaration recorded them.
        TokenTuple* decl = FindTuple(routine_.section_cursors, name, nullptr);
        size_t i = 0;
        for (Token* arg : args) {
          Prepend(open, "SET ", open);
          if (decl != nullptr) PrependCopy(open, decl->Third());
          PrependRaw(open, " = ");
          PrependCopy(open, arg);
          PrependRaw(open, ";\n");
          do decl = decl != nullptr ? decl->next : nullptr;
          while (decl != nullptr && !Token::Equals(decl->First(), name));
          ++i;
        }
        if (i > 0) PrependRaw(open, "\n");
        RemoveRun(paren, close != nullptr ? close : GetLastToken());
      }
    }
    if (_language == LANGUAGE_JAVA) {
      std::string text = "ResultSet " + OutputText(name) + "_rs = stmt.executeQuery(";
      Token::ChangeRaw(name, text);
      AppendRaw(GetLastToken(), ")");
      Token::Remove(open, false);
    }
  }

  if (Token* semi = GetNextCharToken(';')) {
    if (ParseWhileSqlcodeLoop(name)) return true;
    PushBack(semi);
  }
  SqlServerAddStmtDelimiter(false);
  NoteCursorOpened(OutputText(name), StatementEndToken(), open);
  return true;
}

bool SqlParser::ParseDeallocateStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeallocateStatement(%.*s)", Len(first), Txt(first));
  if (!IsSqlServerSource()) return false;
  routine_.statement_start = first;
  Token* global = ReadGlobalWord(*this);
  Token* name = ReadCursorName(*this);
  if (name == nullptr) return false;
  (void)global;
  if (IsSqlServerTarget()) {
    SqlServerAddStmtDelimiter(false);
    return true;
  }
  // PostgreSQL frees a cursor when it is closed; its DEALLOCATE names a
  // prepared statement. T-SQL's DEALLOCATE closes the cursor too: one of the
  // routine's own that no CLOSE right before it closed is closed if open, so
  // that it opens again (an inner cursor of a loop).
  const std::string cursor = OutputText(name);
  Token* semi = GetNextCharToken(';');
  const bool own = IsCursorVariable(*this, name) ? FindVariable(name) != nullptr : FindDeclaredCursor(name) != nullptr;
  if (!own || !IsTarget(SQL_POSTGRESQL) || SameNoCase(ClosedRightBefore(first), cursor)) {
    Token::RemoveRange(first, semi != nullptr ? semi : name);
    return true;
  }
  if (semi != nullptr) PushBack(semi);
  std::string text = CloseIfOpen(cursor);
  text.pop_back();  // the statement's ";"
  Token::ChangeRaw(first, text);
  Token::RemoveRange(first->next, name);
  SqlServerAddStmtDelimiter(false);
  NoteCursorClosed(cursor, StatementEndToken(), first);
  return true;
}

// @@CURSOR_ROWS: the value T-SQL gives after the routine's last OPEN
// (cursor_rows, which the OPENs and CLOSEs set once the body is read).
void SqlParser::ConvertCursorRows(Token* name) {
  Token::ChangeRaw(name, "cursor_rows");
  name->data_class = DATA_NUMBER;
  name->may_be_null = 0;
  routine_.cursor_rows_read = 1;
}

// An OPEN of `cursor` ending with `end`: the rows T-SQL counts at OPEN for
// a cursor it fills then, else -1, for @@CURSOR_ROWS.
void SqlParser::NoteCursorOpened(const std::string& cursor, Token* end, Token* line) {
  if (end == nullptr || learning_ || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  std::string text = "cursor_rows := -1;";
  for (const auto& [name, query] : routine_.counted_cursors)
    if (SameNoCase(name, cursor)) text = "cursor_rows := (SELECT count(*) FROM (" + query + ") AS opened_rows);";
  routine_.cursor_rows_sites.push_back({end, line, std::move(text)});
  routine_.last_opened_cursor = cursor;
}

// A CLOSE or DEALLOCATE of the cursor opened last: @@CURSOR_ROWS is 0.
void SqlParser::NoteCursorClosed(const std::string& cursor, Token* end, Token* line) {
  if (end == nullptr || learning_ || !SameNoCase(cursor, routine_.last_opened_cursor)) return;
  routine_.cursor_rows_sites.push_back({end, line, "cursor_rows := 0;"});
}

bool SqlParser::ParseForStatement(Token* for_word, RoutineKind routine_kind) {
  if (for_word == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseForStatement(%.*s)", Len(for_word), Txt(for_word));
  if (_stats != nullptr) RecordStatement(false, for_word, nullptr, "FOR loop statement");
  routine_.statement_start = for_word;
  Token* variable = GetNextIdentToken(IDENT_NAME);
  if (variable == nullptr) return false;
  Token* in = GetNextWordToken("IN");
  Token* as = in == nullptr ? GetNextWordToken("AS") : nullptr;
  if (in == nullptr && as == nullptr) return false;
  Token* paren = GetNextCharToken('(');
  Token* next = GetNextToken();
  if (next == nullptr) return false;

  Token* declared = nullptr;  // a cursor named in the loop
  if (IsSource(SQL_DB2, SQL_TERADATA) && !Is(next, "SELECT")) {
    Token* cursor_word = GetNextWordToken("CURSOR");
    Token* cursor_for = cursor_word != nullptr ? GetNextWordToken("FOR") : nullptr;
    if (cursor_for != nullptr) {
      declared = next;
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(next, cursor_for);
      next = GetNextToken();
    } else {
      PushBack(cursor_word);
    }
  }
  Token* query_last = nullptr;
  if (Is(next, "SELECT") || Is(next, "WITH")) {
    query_last = TranslateQuery(*this, next, SELECT_FOR_LOOP);
  } else if (Token* dot = GetNextCharToken('.')) {
    GetNextCharToken('.');
    (void)dot;
    ParseExpression(GetNextToken(), EXPR_NORMAL);
  } else if (FindDeclaredCursor(next) != nullptr || declared != nullptr) {
    if (declared == nullptr) declared = next;
    if (Token* args = GetNextCharToken('(')) {
      std::vector<Token*> values;
      for (Token* arg = GetNextToken(); arg != nullptr && !IsCharToken(arg, ')'); arg = GetNextToken()) {
        ParseExpression(arg, EXPR_NORMAL);
        values.push_back(arg);
        if (GetNextCharToken(',') == nullptr) break;
      }
      Token* close = GetNextCharToken(')');
      if (IsSqlServerOrMySqlTarget()) {
        for (Token* v : values) {
          Prepend(for_word, "SET ", for_word);
          PrependCopy(for_word, v);
          PrependRaw(for_word, ";\n");
        }
        if (!values.empty()) PrependRaw(for_word, "\n");
        RemoveRun(args, close != nullptr ? close : GetLastToken());
      }
    }
  } else {
    ParseExpression(next, EXPR_NORMAL);
  }
  if (query_last == nullptr) query_last = GetLastToken();
  Token* close = paren != nullptr ? GetNextCharToken(')') : nullptr;
  Token* loop = GetNextWordToken("LOOP");
  Token* do_word = loop == nullptr ? GetNextWordToken("DO") : nullptr;
  Token* body_word = FirstNotNull(loop, do_word);

  if (IsSqlServerOrMySqlTarget() && body_word != nullptr) {
    Token::Change(for_word, "DECLARE", nullptr);
    Append(variable, " CURSOR", for_word);
    Token::Change(FirstNotNull(in, as), "FOR", nullptr);
    if (paren != nullptr) Token::Remove(paren, false);
    if (close != nullptr) Token::Remove(close, false);
    AppendRaw(query_last, ";");
    bool begin = IsTarget(SQL_SQLSERVER) || do_word != nullptr;
    Token::Change(body_word, begin ? "BEGIN" : "DO", nullptr);
    std::string v = OutputText(variable);
    std::string text = "OPEN " + v + ";\nFETCH " + v + " INTO;\n";
    text += IsTarget(SQL_SQLSERVER) ? "WHILE @@FETCH_STATUS=0\n" : "WHILE not_found=0\n";
    PrependRaw(body_word, text);
    if (!IsTarget(SQL_SQLSERVER)) routine_.not_found_used = 1;
  } else if (IsTarget(SQL_ORACLE) && as != nullptr) {
    Token::Change(as, "IN", nullptr);
    PrependRaw(next, "(");
    AppendRaw(query_last, ")");
    if (do_word != nullptr) Token::Change(do_word, "LOOP", nullptr);
  }

  if (loop != nullptr) routine_.loop_stack.Add(loop);
  int result_sets = 0;
  ParseBlock(BLOCK_FOR_BODY, true, routine_kind, &result_sets);
  if (loop != nullptr && routine_.loop_stack.tail != nullptr && routine_.loop_stack.tail->token == loop) {
    TokenRef* top = routine_.loop_stack.tail;
    routine_.loop_stack.tail = top->prev;
    if (routine_.loop_stack.tail != nullptr) routine_.loop_stack.tail->next = nullptr;
    else routine_.loop_stack.head = nullptr;
    --routine_.loop_stack.count;
    delete top;
  }
  if (Token* end = GetNextWordToken("END")) {
    Token* closing = GetNextWordToken("LOOP");
    if (closing == nullptr) closing = GetNextWordToken("FOR");
    std::string v = OutputText(variable);
    if (IsTarget(SQL_SQLSERVER)) {
      std::string text = "FETCH " + v + " INTO;\n";
      PrependRaw(end, text);
      if (closing != nullptr) Token::Remove(closing, true);
      Token* semi = GetNextCharToken(';');
      std::string tail = "\nCLOSE " + v + ";\nDEALLOCATE " + v + ";";
      AppendRaw(semi != nullptr ? semi : GetLastToken(), tail);
    } else if (IsTarget(SQL_ORACLE)) {
      if (Is(closing, "FOR")) Token::Change(closing, "LOOP", nullptr);
    } else if (IsMySqlTarget()) {
      if (closing != nullptr) Token::Change(closing, "WHILE", nullptr);
      std::string c = declared != nullptr ? OutputText(declared) : v;
      std::string text = "FETCH " + c + " INTO;\n";
      PrependRaw(end, text);
      Token* semi = GetNextCharToken(';');
      std::string tail = "\nCLOSE " + c + ";";
      AppendRaw(semi != nullptr ? semi : GetLastToken(), tail);
    }
  }
  // The loop's qualifiers end with it.
  TokenTuple* q = routine_.loop_qualifiers.head;
  while (q != nullptr) {
    TokenTuple* next_q = q->next;
    if (q->First() == variable) {
      if (q->prev != nullptr) q->prev->next = q->next;
      else routine_.loop_qualifiers.head = q->next;
      if (q->next != nullptr) q->next->prev = q->prev;
      else routine_.loop_qualifiers.tail = q->prev;
      --routine_.loop_qualifiers.count;
      delete q;
    }
    q = next_q;
  }
  return true;
}

bool SqlParser::ParseExitStatement(Token* exit) {
  if (exit == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseExitStatement(%.*s)", Len(exit), Txt(exit));
  if (_stats != nullptr) RecordStatement(false, exit, nullptr, "Exit from loop");
  routine_.statement_start = exit;
  for (const char* word : {"FOR", "FOREACH", "LOOP", "WHILE"}) {
    if (Token* w = GetNextWordToken(word)) {
      if (IsTarget(SQL_ORACLE)) Token::Remove(w, false);
      break;
    }
  }
  Token* when = GetNextWordToken("WHEN");
  if (_language == LANGUAGE_JAVA) Token::ChangeRaw(exit, "break");
  if (when == nullptr) return true;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  Token* percent = GetNextCharToken('%');
  Token* notfound = percent != nullptr ? GetNextWordToken("NOTFOUND") : nullptr;
  if (notfound != nullptr) {
    if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(exit, "IF", nullptr);
      Token::Change(when, "@@FETCH_STATUS <> 0 BREAK", nullptr);
      RemoveRun(when->next, notfound);
    } else if (IsMySqlTarget()) {
      std::string label = "loop_label";
      if (routine_.loop_label_count > 0) label += std::to_string(routine_.loop_label_count + 1);
      Token::Change(exit, "IF NOT_FOUND = 1", nullptr);
      Token::Change(when, "THEN", nullptr);
      Token::Change(notfound, "LEAVE", nullptr);
      Token* at = AppendRaw(notfound, " " + label + ";");
      if (routine_.loop_stack.tail != nullptr && routine_.loop_stack.tail->token != nullptr)
        PrependRaw(routine_.loop_stack.tail->token, label + ":\n");
      ++routine_.loop_label_count;
      GetNextCharToken(';');
      Append(at, " END IF;", exit);
      RemoveRun(first, percent);
      routine_.not_found_used = 1;
    } else if (IsTarget(SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING)) {
      Token::Change(notfound, "NOT FOUND", nullptr);
      RemoveRun(first, percent);
    }
    return true;
  }
  PushBack(first);
  ParseBooleanExpression(COND_IF, exit, nullptr, nullptr, nullptr, nullptr);
  if (IsMySqlTarget()) {
    std::string label = "loop_label";
    if (routine_.loop_label_count > 0) label += std::to_string(routine_.loop_label_count + 1);
    Token::Change(exit, "IF", nullptr);
    Token::Remove(when, false);
    Token* at = Append(GetLastToken(), " THEN LEAVE", exit);
    at = AppendRaw(at, " " + label + ";");
    Append(at, " END IF;", exit);
  }
  return true;
}

bool SqlParser::ParseCloseStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCloseStatement(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, first);
  if (Token* global = ReadGlobalWord(*this); global != nullptr && !IsSqlServerTarget()) DropWord(global);
  Token* cursor = GetNextToken();
  if (cursor == nullptr) return false;
  if (IsCursorVariable(*this, cursor)) ConvertIdentifier(cursor, IDENT_VARIABLE);
  else if (IsSqlServerSource() && cursor->type == TOKEN_IDENT) ConvertIdentifier(cursor, IDENT_NAME);  // [c]
  SqlServerAddStmtDelimiter(false);

  if (_language == LANGUAGE_JAVA) {
    AppendRaw(cursor, "_stmt.close()");
    Token::Remove(first, true);
  } else if (IsSource(SQL_ORACLE, SQL_DB2, SQL_INFORMIX) && IsTarget(SQL_SQLSERVER)) {
    Token* semi = GetNextCharToken(';');
    Token* last = semi != nullptr ? semi : GetLastToken();
    Token* at = Append(last, "\nDEALLOCATE ", first);
    AppendCopies(at, cursor, last, false);
  } else if (IsSqlServerSource() && !IsSqlServerTarget()) {
    NoteCursorClosed(OutputText(cursor), StatementEndToken(), first);
    if (Token* deallocate = GetNextWordToken("DEALLOCATE")) {
      GetNextWordToken("CURSOR");
      ReadGlobalWord(*this);
      Token* name = GetNextToken();
      if (name != nullptr && !SameNoCase(SourceText(name), SourceText(cursor))) {
        // Another cursor's: a statement of its own.
        PushBack(deallocate);
      } else if (name != nullptr) {
        Token::RemoveRange(deallocate, name);
        if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      }
    }
  } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
    Token::RemoveRange(first, cursor);
    if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
  }
  return true;
}
