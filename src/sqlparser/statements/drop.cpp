// DROP, handed on by the kind of object it drops: DATABASE, TABLE, PROCEDURE,
// TRIGGER, SCHEMA, SEQUENCE and STOGROUP. Other kinds go to the fall-backs.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Removes `t` and the blanks after it.
void RemoveWord(Token* t) {
  if (t == nullptr) return;
  t->flags |= TOKEN_REMOVED;
  for (Token* b = t->next; b != nullptr && (b->chr == ' ' || b->chr == '\t'); b = b->next) b->flags |= TOKEN_REMOVED;
}

// A name written into a generated string literal: its quotes doubled.
void QuoteForLiteral(Token* name) {
  std::string text = OutputText(name);
  if (text.find('\'') == std::string::npos) return;
  Token::ChangeRaw(name, QuotesDoubled(text));
}

}  // namespace

bool SqlParser::ParseDropStatement(Token* first) {
  Token* kind = GetNextToken();
  if (kind == nullptr) return false;
  if (Is(kind, "DATABASE")) return ParseDropDatabase(first, kind);
  if (Is(kind, "TABLE")) return ParseDropTable(first, kind);
  if (Is(kind, "PROCEDURE") || Is(kind, "PROC")) return ParseDropProcedure(first, kind);
  if (Is(kind, "TRIGGER")) return ParseDropTrigger(first, kind);
  if (Is(kind, "SCHEMA")) return ParseDropSchema(first, kind);
  if (Is(kind, "SEQUENCE")) return ParseDropSequence(first, kind);
  if (Is(kind, "STOGROUP")) return ParseDropStogroup(first, kind);
  if (Is(kind, "INDEX") && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) return ParseDropIndex(first, kind);
  WarnObjectPostgresLacks(first, kind);
  return false;  // the kind word stays consumed
}

std::string SqlParser::TempProcedureName(std::string_view name) {
  std::string temp = TempTableName(name);
  if (temp.empty() || temp.back() != '"') return "";  // a column after the name
  return "pg_temp." + temp;
}

void SqlParser::NoteCreatedTempTable(const std::string& name) {
  // A global temporary table (##t) outlives the routine that created it.
  if (name.compare(0, 3, "\"##") == 0) return;
  if (routine_.created_temp_table_set.insert(name).second) routine_.created_temp_tables.push_back(name);
}

void SqlParser::NoteResultSetTempTables(Token* first, Token* last) {
  // Blanks name no table: a space not yet a token stays so.
  for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    // TempTableName finds none unless the name starts with "#" or a letter
    // of its prefixes ("tempdb..", "dbo.").
    const char first_letter = t->source != nullptr ? static_cast<char>(t->source[0] | 0x20) : 0;
    if (t->source != nullptr && t->source_len > 1 && !t->IsRemoved() &&
        (t->source[0] == '#' || first_letter == 't' || first_letter == 'd')) {
      std::string name = TempTableName(std::string_view(t->source, t->source_len));
      // A column after the table: the table's quoted name only.
      size_t close = name.find('"', 1);
      if (close != std::string::npos) name.resize(close + 1);
      if (!name.empty() && routine_.result_set_temp_table_set.insert(name).second)
        routine_.result_set_temp_tables.push_back(name);
    }
    if (t == last) break;
  }
}

bool SqlParser::IsReadByResultSet(std::string_view name) const {
  return routine_.result_set_temp_table_set.contains(std::string(name));
}

void SqlParser::NoteResultSetNames(Token* first, Token* last) {
  for (Token* t = first; t != nullptr; t = Token::NextPastBlank(t)) {
    if ((t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && !t->IsRemoved()) {
      const std::string name = OutputText(t);
      routine_.result_set_names_read.insert(NameKey(std::string_view(name).substr(name.rfind('.') + 1)));
    }
    if (t == last) break;
  }
}

bool SqlParser::IsReadByResultSetCursor(Token* table) const {
  if (routine_.object_type != ROUTINE_PROCEDURE || table == nullptr || table->source == nullptr) return false;
  const std::string temp = TempTableName(SourceText(table));
  if (!temp.empty()) return IsReadByResultSet(temp);
  const std::string name = OutputText(table);
  return routine_.result_set_names_read.contains(NameKey(std::string_view(name).substr(name.rfind('.') + 1)));
}

// Up to this many temporary tables, each exit of a routine drops them with
// statements of its own.
constexpr size_t kTempDropsWrittenAtEachExit = 4;

// The CREATE of a temporary table that a result set reads may run again,
// in a later call of the same transaction, while the earlier call's cursor
// still reads the table: the DROP before it sets such a table aside.
std::string SqlParser::TempTableDropCall(std::string_view table) {
  return "PERFORM pellador_drop_temp_table('" + QuotesDoubled(table) + "');";
}

std::string SqlParser::HiddenTableVariable(std::string_view table) {
  constexpr size_t kNameBytes = 63;
  std::string name = "hidden";
  for (char c : table)
    if (c != '"') name.push_back(c);
  return "\"" + (name.size() > kNameBytes ? CutWithHash(name, name, kNameBytes) : name) + "\"";
}

const std::string* SqlParser::HiddenVariableOf(std::string_view table) const {
  for (const auto& [name, variable] : routine_.hidden_tables)
    if (name == table) return &variable;
  return nullptr;
}

std::string SqlParser::HideTableCall(std::string_view table) const {
  const std::string* variable = HiddenVariableOf(table);
  if (variable == nullptr) return "";
  return *variable + " := pellador_hide_temp_table('" + QuotesDoubled(table) + "', " + *variable + ")";
}

// T-SQL gives each call its own table variables and #tables; PostgreSQL's
// temporary tables are the session's. Where a call may run while a caller's
// call uses the same name, it hides the caller's table and names it back at
// its ends. The script's calls tell where: a procedure that leads back to
// itself, for its table variables; for a #table, a procedure that creates
// one of that name and reaches this one.
void SqlParser::FindHiddenTables() {
  routine_.hidden_tables.clear();
  if (routine_.object_type != ROUTINE_PROCEDURE || learning_ || routine_.routine_name == nullptr ||
      routine_.routine_name->source == nullptr || !IsTarget(SQL_POSTGRESQL) || !IsSqlServerSource())
    return;
  const std::string own = SourceText(routine_.routine_name);
  auto add = [this](const std::string& table, const std::string& variable) {
    if (!table.empty() && HiddenVariableOf(table) == nullptr) routine_.hidden_tables.emplace_back(table, variable);
  };
  if (routine_.table_variable_creates.head != nullptr && script_procedures_.Reaches(own, own))
    for (TokenTuple* c = routine_.table_variable_creates.head; c != nullptr; c = c->next)
      add(TableVariableName(c->Third()), HiddenTableVariable(NameKey(SourceText(c->Third()))));
  for (const std::string& t : routine_.created_temp_tables)
    if (script_procedures_.NestsInCreator(own, t)) add(t, HiddenTableVariable(t));
}

void SqlParser::AddTempTableDrops(Token* end) {
  if (!IsTarget(SQL_POSTGRESQL) || !IsSqlServerSource()) return;
  FindHiddenTables();
  for (const RoutineState::TempTableDrop& d : routine_.temp_table_creation_drops) {
    if (d.drop->IsRemoved()) continue;
    std::string call = HideTableCall(d.table);
    if (call.empty() && !IsReadByResultSet(d.table)) continue;
    if (call.empty()) {
      call = TempTableDropCall(d.table);
      call.pop_back();  // the DROP's ";" follows
    }
    Token::ChangeRaw(d.drop, call);
    Token::Remove(d.name, false);
  }
  std::vector<std::string_view> tables;
  for (const std::string& t : routine_.created_temp_tables)
    if (!IsReadByResultSet(t) && HiddenVariableOf(t) == nullptr) tables.push_back(t);
  // A hidden table's own goes and the caller's comes back, after the drops.
  std::vector<std::string> shows;
  for (const auto& [table, variable] : routine_.hidden_tables)
    shows.push_back("PERFORM pellador_show_temp_table('" + QuotesDoubled(table) + "', " + variable + ")");
  if (tables.empty() && shows.empty()) return;
  // Each table's DROP and each show, between `before` and `after`.
  auto drops_of = [&](std::string_view before, std::string_view after, bool with_drops = true) {
    std::string text;
    if (with_drops)
      for (std::string_view t : tables) text.append(before).append("DROP TABLE IF EXISTS ").append(t).append(after);
    for (const std::string& show : shows) text.append(before).append(show).append(after);
    return text;
  };
  const std::string drops = drops_of("", ";");
  // Many tables and several exits: the drops are written once, in a
  // declared text that each exit runs, so the output grows with the
  // routine rather than with tables times exits.
  size_t exits = 0;
  for (TokenRef* r = routine_.temp_table_exits.head; r != nullptr; r = r->next)
    if (r->token != SCOPE_MARKER && !r->token->IsRemoved()) ++exits;
  const bool shared = tables.size() > kTempDropsWrittenAtEachExit && exits > 1;
  if (shared) {
    std::string literal = "'";
    for (std::string_view t : tables)
      for (char c : "DROP TABLE IF EXISTS " + std::string(t) + "; ") literal.append(c == '\'' ? 2 : 1, c);
    while (literal.back() == ' ') literal.pop_back();
    routine_.temp_table_drops = literal + "';";
  }
  for (TokenRef* r = routine_.temp_table_exits.head; r != nullptr; r = r->next) {
    if (r->token == SCOPE_MARKER || r->token->IsRemoved()) continue;
    const bool own_line = sqlstatement::FirstOnLine(r->token);
    const std::string indent = sqlstatement::IndentOfLine(r->token);
    // A shared text runs the drops; the shows read the call's variables.
    if (shared && own_line) PrependRaw(r->token, "EXECUTE temp_table_drops;\n" + indent + drops_of("", ";\n" + indent, false));
    else if (shared) PrependRaw(r->token, "EXECUTE temp_table_drops; " + drops_of("", "; ", false));
    else if (own_line) PrependRaw(r->token, drops_of("", ";\n" + indent));
    else PrependRaw(r->token, drops + " ");
  }
  Token* first = routine_.first_statement;
  std::string body_indent =
      first != nullptr && sqlstatement::FirstOnLine(first) ? sqlstatement::IndentOfLine(first) : "  ";
  if (end != nullptr && sqlstatement::FirstOnLine(end)) {
    // On lines of their own above the END's line.
    Token* line = end;
    while (line->prev != nullptr && line->prev->chr != '\n') line = line->prev;
    PrependRaw(line, drops_of(body_indent, ";\n"));
  } else if (end != nullptr) {
    PrependRaw(end, drops + " ");
  } else if (Token* last = GetLastToken()) {
    AppendRaw(last, drops_of("\n" + body_indent, ";"));
  }
}

bool SqlParser::IsGlobalTempTable(Token* name) {
  for (TokenRef* r = routine_.global_temp_tables.head; r != nullptr; r = r->next)
    if (r->token != SCOPE_MARKER && IsSameName(r->token, name)) return true;
  return false;
}

// IF EXISTS after the kind word; both words read, or nothing.
static Token* ReadIfExists(SqlParser& p, Token** exists) {
  Token* if_word = p.GetNextWordToken("IF");
  if (if_word == nullptr) return nullptr;
  *exists = p.GetNextWordToken("EXISTS");
  if (*exists != nullptr) return if_word;
  p.PushBack(if_word);
  return nullptr;
}

bool SqlParser::ParseDropDatabase(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP DATABASE");
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropDatabase(%.*s)", Len(name), Txt(name));
  if (IsTarget(SQL_ORACLE)) {
    if (IsSource(SQL_DB2)) {
      Token* semi = GetNextCharToken(';');
      CommentOut(drop, semi != nullptr ? semi : name);
      return true;
    }
    if (IsSource(SQL_MYSQL)) {
      Token::Change(kind, "USER", kind);
      Append(name, " CASCADE", drop);
      if (if_word != nullptr) {
        RemoveRun(if_word, exists);
        RemoveWord(exists);
      }
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropTable(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP TABLE");
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropTable(%.*s)", Len(name), Txt(name));
  Token* last = name;
  while (Token* comma = GetNextCharToken(',')) {
    Token* next = GetNextIdentToken(IDENT_OBJECT);
    if (next == nullptr) {
      PushBack(comma);
      break;
    }
    last = next;
  }
  if (IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE && name == last && name->source != nullptr &&
      IsReadByResultSet(TempTableName(SourceText(name)))) {
    // A result-set cursor still reads the table: it stays for the caller to fetch.
    Token* semi = GetNextCharToken(';');
    CommentOutWithNote("read by a result set: ", drop, semi != nullptr ? semi : last);
    return true;
  }
  if (IsTarget(SQL_ORACLE)) {
    if (if_word != nullptr) {
      // A missing table is no error.
      RemoveRun(if_word, exists);
      RemoveWord(exists);
      QuoteForLiteral(name);
      Prepend(drop, "BEGIN\n   EXECUTE IMMEDIATE '", drop);
      Append(last, "';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/", drop);
      if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      return true;
    }
    if (IsGlobalTempTable(name)) {
      Token::Change(drop, "TRUNCATE", drop);
      if (routine_.object_type != ROUTINE_NONE) {
        QuoteForLiteral(name);
        Prepend(drop, "EXECUTE IMMEDIATE '", drop);
        AppendRaw(last, "'");
      }
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropProcedure(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP PROCEDURE");
  Token* exists = nullptr;
  ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropProcedure(%.*s)", Len(name), Txt(name));
  if (!IsSqlServerTarget() && Is(kind, "PROC")) Token::Change(kind, "PROCEDURE", kind);
  for (Token* t = name; t != nullptr;) {
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && t->source != nullptr) {
      std::string temp = TempProcedureName(SourceText(t));
      if (!temp.empty()) Token::ChangeRaw(t, temp);
      FitNameOf(t);
    }
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    t = GetNextIdentToken(IDENT_OBJECT);
    if (t == nullptr) PushBack(comma);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropTrigger(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP TRIGGER");
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  // T-SQL names no table, which PostgreSQL's DROP TRIGGER needs: the support
  // file finds the trigger on the tables of its schema, named as CREATE
  // TRIGGER writes it. ON DATABASE and ON ALL SERVER, of DDL triggers, stay
  // as written.
  const bool by_schema = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE;
  const IdentKind kind_of_name = by_schema ? IDENT_OBJECT : IDENT_NAME;
  Token* name = GetNextIdentToken(kind_of_name);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropTrigger(%.*s)", Len(name), Txt(name));
  if (by_schema && PeekNextWordToken("ON") == nullptr) {
    const std::string exists_text = if_word != nullptr ? "TRUE" : "FALSE";
    std::string text;
    Token* last = name;
    for (Token* n = name;;) {
      if (!text.empty()) text += "; ";
      text += "PERFORM pellador_drop_trigger('" + QuotesDoubled(OutputText(n)) + "', " + exists_text + ")";
      Token* comma = GetNextCharToken(',');
      if (comma == nullptr) break;
      n = GetNextIdentToken(kind_of_name);
      if (n == nullptr) {
        PushBack(comma);
        break;
      }
      last = n;
    }
    Token::ChangeRaw(drop, text);
    Token::RemoveRange(drop->next, last);
    SqlServerAddStmtDelimiter(false);
    return true;
  }
  if (if_word != nullptr && IsTarget(SQL_ORACLE)) {
    RemoveRun(if_word, exists);
    RemoveWord(exists);
    QuoteForLiteral(name);
    Prepend(drop, "BEGIN\n   EXECUTE IMMEDIATE '", drop);
    Append(name, "';\nEXCEPTION\n   WHEN OTHERS THEN NULL;\nEND;\n/", drop);
    if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
    return true;
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropSchema(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP SCHEMA");
  Token* exists = nullptr;
  Token* if_word = ReadIfExists(*this, &exists);
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropSchema(%.*s)", LenOrNull(name), TxtOrNull(name));
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(kind, "USER", kind);
    if (name != nullptr) Append(name, " CASCADE", drop);
    if (if_word != nullptr) {
      RemoveRun(if_word, exists);
      RemoveWord(exists);
    }
  }
  if (name != nullptr) SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropSequence(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP SEQUENCE");
  if (_stats != nullptr) RecordSequenceStatement(drop, "DROP SEQUENCE", nullptr);
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropSequence(%.*s)", Len(name), Txt(name));
  if (IsTarget(SQL_MYSQL)) {
    // The sequence emulation's procedure drops it.
    Token::Change(drop, "CALL", drop);
    RemoveWord(kind);
    PrependRaw(name, "DropSequence('");
    AppendRaw(name, "')");
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

// T-SQL's DROP INDEX ix ON t and DROP INDEX t.ix: PostgreSQL names the
// index alone, with the name CREATE INDEX gave it (TempIndexName).
bool SqlParser::ParseDropIndex(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (Token* if_word = GetNextWordToken("IF"); if_word != nullptr && GetNextWordToken("EXISTS") == nullptr) {
    PushBack(if_word);
    return false;
  }
  for (;;) {
    Token* name = GetNextToken();
    if (name == nullptr || name->source == nullptr || name->type == TOKEN_CHAR) return false;
    std::string_view written(name->source, name->source_len);
    std::string index, table;
    if (Token* on = GetNextWordToken("ON")) {
      Token* on_table = GetNextToken();
      if (on_table == nullptr || on_table->source == nullptr) return false;
      index = PostgresNamePart(written);
      table = SourceText(on_table);
      // " ON t" goes, with the blank before it.
      Token* from = Token::IsBlank(on->prev) ? on->prev : on;
      Token::RemoveRange(from, on_table);
    } else {
      size_t dot = written.rfind('.');
      if (dot == std::string_view::npos) {
        index = PostgresNamePart(written);
      } else {
        index = PostgresNamePart(written.substr(dot + 1));
        table = std::string(written.substr(0, dot));
      }
    }
    std::string temp = table.empty() ? "" : TempIndexName(index, table);
    Token::ChangeRaw(name, temp.empty() ? index : temp);
    if (GetNextCharToken(',') == nullptr) break;
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseDropStogroup(Token* drop, Token* kind) {
  if (drop == nullptr || kind == nullptr) return false;
  if (_stats != nullptr) RecordStatement(true, drop, "DROP STOGROUP");
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDropStogroup(%.*s)", Len(name), Txt(name));
  if (!IsTarget(SQL_DB2)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(drop, semi != nullptr ? semi : name);
  }
  return true;
}

// An OUTPUT without INTO in a procedure returns its rows as a result set:
// they go to a temporary table named for the cursor, which the cursor then
// reads (the table stays for the caller to fetch from, and the next call
// drops it first). Before `statement`, or before the common tables it
// starts with: the drop and "CREATE TEMPORARY TABLE name AS "; the answer is
// what follows the statement: the OPEN of the cursor for the query. Empty
// when the rows have no cursor to go to.
std::string SqlParser::OpenOutputRowsCursor(Token* statement, std::string_view columns) {
  if (routine_.object_type != ROUTINE_PROCEDURE || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return {};
  TextBuffer name;
  MakeCursorName(name);
  const std::string cursor(name.view());
  const std::string table = "\"" + cursor + "$output\"";
  // Before the common tables the statement starts with, if any.
  Token* start = CommonTablesBefore(statement);
  if (start == nullptr) start = statement;
  PrependRaw(start, TempTableDropCall(table) + " ");
  Prepend(start, "CREATE TEMPORARY TABLE ", statement);
  PrependRaw(start, table);
  Prepend(start, " AS ", statement);
  if (routine_.result_set_temp_table_set.insert(table).second) routine_.result_set_temp_tables.push_back(table);
  ++routine_.cursor_count;
  const ResultSetTarget target = SendResultSet();
  std::string open = target.before.empty() ? "" : target.before + " ";
  open += "OPEN " + target.cursor + " FOR SELECT " + std::string(columns) + " FROM " + table;
  if (!target.after.empty()) open += "; " + target.after;
  return open;
}
