// CREATE TRIGGER: the head in SQL Server's and the standard forms, and the
// body. PostgreSQL triggers carry no body, so for it the statement becomes a
// trigger function followed by a CREATE TRIGGER that executes it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "sqlparser/reader_words.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/statements/statement_words.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

bool IsEvent(const Token* t) { return Is(t, "INSERT") || Is(t, "UPDATE") || Is(t, "DELETE"); }

bool HasLetters(const Token* t) {
  if (t == nullptr || t->source == nullptr) return false;
  for (uint32_t i = 0; i < t->source_len; ++i) {
    char c = t->source[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

// The tokens from `first` through `last`, in list order; empty when `last`
// does not follow `first`.
std::vector<Token*> Run(Token* first, Token* last) {
  std::vector<Token*> run;
  for (Token* t = first; t != nullptr; t = t->next) {
    run.push_back(t);
    if (t == last) return run;
  }
  return {};
}

bool AllBlank(const std::vector<Token*>& run) {
  for (Token* t : run)
    if (!Token::IsBlank(t) && !t->IsRemoved()) return false;
  return true;
}

// Whether `later` stands after `t` in the list.
bool Precedes(const Token* t, const Token* later) {
  for (const Token* p = t != nullptr ? static_cast<Token*>(t->next) : nullptr; p != nullptr; p = p->next)
    if (p == later) return true;
  return false;
}

// A name made of the trigger's and a suffix: a quoted name takes the suffix
// inside its closing quote, and the whole is fitted to PostgreSQL's length.
std::string DerivedName(SqlParser& p, const std::string& name, std::string_view suffix) {
  std::string joined = NameWithSuffix(name, suffix);
  std::string fitted = SqlParser::FitPostgresName(joined);
  p.NoteFittedName(joined, fitted);
  return fitted;
}

// The trigger name without its schema: a trigger lives in its table's schema.
std::string UnqualifiedName(const Token* name) {
  std::string text = OutputText(name);
  size_t cut = std::string::npos;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '[' || c == '`') {
      quote = c == '[' ? ']' : c;
    } else if (c == '.') {
      cut = i;
    }
  }
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

// T-SQL's transition tables: a reference to inserted or deleted in a trigger
// body, as a table (FROM deleted) or as a qualifier (deleted.col).
enum TransitionTable { kNoTable = 0, kInserted = 1, kDeleted = 2 };

Token* PrevWord(Token* t) {
  for (Token* p = t->prev; p != nullptr; p = p->prev)
    if (!Token::IsBlank(p) && p->type != TOKEN_COMMENT && !p->IsRemoved()) return p;
  return nullptr;
}

int TableNamed(const Token* t) {
  if (t == nullptr || t->IsRemoved() || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT)) return kNoTable;
  if (Is(t, "inserted")) return kInserted;
  if (Is(t, "deleted")) return kDeleted;
  return kNoTable;
}

// A table reference: inserted or deleted after FROM, JOIN or a comma.
int TableReference(Token* t) {
  int table = TableNamed(t);
  if (table == kNoTable) return kNoTable;
  Token* before = PrevWord(t);
  if (Is(before, "FROM") || Is(before, "JOIN") || IsCharToken(before, ',')) return table;
  return kNoTable;
}

// A copy of an input word that the translator moved, as a cursor's query
// moves to the declaration section: input, though inserted.
bool IsMovedInput(const Token* t) {
  return (t->flags & TOKEN_INSERTED) && t->replacement == nullptr && t->source != nullptr;
}

// The same as the input wrote it: after FROM, JOIN or a comma, whatever the
// translation made of them (an UPDATE's JOIN becomes a comma).
int SourceTableReference(Token* t) {
  int table = TableNamed(t);
  if (table == kNoTable) return kNoTable;
  for (Token* p = t->prev; p != nullptr; p = p->prev) {
    if (Token::IsBlank(p) || p->type == TOKEN_COMMENT || ((p->flags & TOKEN_INSERTED) && !(IsMovedInput(t) && IsMovedInput(p))))
      continue;
    return Is(p, "FROM") || Is(p, "JOIN") || IsCharToken(p, ',') ? table : kNoTable;
  }
  return kNoTable;
}

int QualifierReference(const Token* t) {
  if (t == nullptr || t->IsRemoved() || t->source == nullptr) return kNoTable;
  if (Token::IsWordAt(t, "inserted.", 0)) return kInserted;
  if (Token::IsWordAt(t, "deleted.", 0)) return kDeleted;
  return kNoTable;
}

// The next word of the input: the translator's own text (a ";" or RETURN
// it added) is no alias. After a moved word, the words moved with it.
Token* NextInputWord(Token* t) {
  const bool moved = IsMovedInput(t);
  for (Token* p = t->next; p != nullptr; p = p->next) {
    if (moved && !p->IsRemoved() && OutputText(p) == ";") return nullptr;  // the moved declaration's end
    if (!Token::IsBlank(p) && p->type != TOKEN_COMMENT && !p->IsRemoved() &&
        (!(p->flags & TOKEN_INSERTED) || (moved && IsMovedInput(p))))
      return p;
  }
  return nullptr;
}

// Whether an alias follows a table reference.
bool AliasFollows(const SqlParser& p, Token* t) {
  Token* next = NextInputWord(t);
  if (Is(next, "AS")) return true;
  if (next == nullptr || (next->type != TOKEN_WORD && next->type != TOKEN_IDENT)) return false;
  return !sqlwords::EndsClause(p, next);
}

// An empty set with the row type of the other table, for an event that lacks `table`.
std::string EmptyTable(const SqlParser& p, Token* t, int table) {
  std::string text = table == kDeleted ? "(SELECT * FROM inserted WHERE FALSE)" : "(SELECT * FROM deleted WHERE FALSE)";
  if (!AliasFollows(p, t)) text += " AS " + SourceText(t);
  return text;
}

std::string LowerWord(const Token* t) {
  std::string text = SourceText(t);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Added text in the letter case of the input: in lower case when `model` is;
// the text between quotes as it is.
std::string InCase(const Token* model, std::string text) {
  std::string source = SourceText(model);
  for (char c : source)
    if (c >= 'A' && c <= 'Z') return text;
  bool quoted = false;
  for (char& c : text) {
    if (c == '\'') quoted = !quoted;
    else if (!quoted && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The parts of a name as SQL Server compares them: without brackets or
// quotes, in lower case.
std::vector<std::string> NameParts(const Token* t) {
  std::vector<std::string> parts(1);
  std::string text = SourceText(t);
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      else parts.back() += c;
    } else if (c == '[' || c == '"') {
      quote = c == '[' ? ']' : c;
    } else if (c == '.') {
      parts.emplace_back();
    } else if (c != ' ' && c != '\t') {
      parts.back() += c;
    }
  }
  for (std::string& part : parts)
    for (char& c : part)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return parts;
}

std::string Hash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (int shift = 60; shift >= 0; shift -= 4) hex += kDigits[(h >> shift) & 0xf];
  return hex;
}

// Whether PostgreSQL takes `part` as one part of a custom setting's name or
// as an identifier: letters and "_", then digits and "$" too.
bool PlainPart(std::string_view part) {
  if (part.empty()) return false;
  for (size_t i = 0; i < part.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(part[i]);
    bool letter = (c >= 'a' && c <= 'z') || c == '_' || (c & 0x80);
    bool later = (c >= '0' && c <= '9') || c == '$';
    if (!letter && !(i > 0 && later)) return false;
  }
  return true;
}

// PostgreSQL cuts names at 63 bytes.
constexpr size_t kLongestName = 63;

// A transaction-local setting's name, "prefix.part.part": parts PostgreSQL
// would refuse, or a name too long, give way to a hash of them.
std::string SettingName(std::string_view prefix, const std::vector<std::string>& parts) {
  std::string joined;
  bool plain = true;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += '.';
    joined += part;
    plain = plain && PlainPart(part);
  }
  std::string name = std::string(prefix) + "." + joined;
  if (plain && name.size() <= kLongestName) return name;
  return std::string(prefix) + ".h" + Hash(joined);
}

// The setting an UPDATE of `column` (its key) sets for the trigger whose own
// setting is `trigger_setting`.
std::string ColumnSetting(const std::string& trigger_setting, const std::string& column) {
  std::vector<std::string> parts;
  size_t from = trigger_setting.find('.');
  while (from != std::string::npos) {
    size_t to = trigger_setting.find('.', from + 1);
    parts.push_back(trigger_setting.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1));
    from = to;
  }
  parts.push_back(column);
  return SettingName("pellador_updated", parts);
}

// The suffix a column gives the names made for it (variable, trigger).
std::string ColumnSuffix(const std::string& column) {
  if (PlainPart(column) && column.size() <= 40) return column;
  return "h" + Hash(column).substr(0, 8);
}

// The tables an event provides: INSERT the new rows, DELETE the old ones.
int EventTables(const Token* event) {
  if (Is(event, "INSERT")) return kInserted;
  if (Is(event, "DELETE")) return kDeleted;
  return kInserted | kDeleted;
}

// The setting an INSTEAD OF trigger on `table` marks the statements it takes
// with.
std::string InsteadOfMark(const Token* table) {
  std::vector<std::string> parts = NameParts(table);
  return SettingName("pellador_instead_of", {parts.size() > 1 ? parts[parts.size() - 2] : "dbo", parts.back()});
}

// What goes before a statement added after a trigger body's BEGIN: a line of
// its own, indented as the body's first statement, when that one stands on a
// line of its own; else a blank.
std::string BodyGap(Token* begin) {
  std::string indent;
  Token* first = NextInputWord(begin);
  for (Token* b = first != nullptr ? static_cast<Token*>(first->prev) : nullptr; b != nullptr && b != begin; b = b->prev) {
    if (b->IsRemoved() || !Token::IsBlank(b)) continue;
    if (b->chr == '\n') return "\r\n" + indent;
    if (b->chr == ' ' || b->chr == '\t') indent.insert(0, Token::RunLength(b), b->chr);
    else if (b->chr != '\r') indent.clear();
  }
  return " ";
}

// The statement that makes the temporary table `kept`, which an INSTEAD OF
// trigger keeps its statement's rows in, when the session has none yet: the
// columns of `table`, without its constraints, which the body may yet meet.
std::string KeptRowsTable(const Token* model, const std::string& kept, const std::string& table) {
  return InCase(model, "IF to_regclass(") + "'pg_temp." + QuotesDoubled(kept) + "'" +
         InCase(model, ") IS NULL THEN CREATE TEMPORARY TABLE ") + kept + InCase(model, " AS SELECT * FROM ") + table +
         InCase(model, " WITH NO DATA; END IF;");
}

}  // namespace

// What the steps of CREATE TRIGGER read of its head.
struct SqlParser::TriggerHead {
  Token* create = nullptr;
  Token* trigger = nullptr;
  Token* model = nullptr;  // letter-case model of added text
  Token* name = nullptr;
  Token* on = nullptr;
  Token* table = nullptr;
  bool table_first = false;  // ON table stands before the timing (SQL Server)
  bool writes = false;       // the body may fire the trigger again (AddTriggerChecks)
  Token* timing = nullptr;
  Token* timing_of = nullptr;  // OF of INSTEAD OF
  Token* insert = nullptr;
  Token* update = nullptr;
  Token* del = nullptr;
  Token* events_end = nullptr;  // last token of the events, a column list included
  Token* for_token = nullptr;
  Token* row = nullptr;
  Token* as = nullptr;
  // PostgreSQL: the trigger function and the CREATE TRIGGER written after it.
  Token* split = nullptr;        // first token of the trigger function
  std::vector<Token*> head;      // the trigger statement's tokens in order; null for " \n"
  Token* head_for = nullptr;
  Token* dollar_open = nullptr;  // " $$" after AS
  Token* function_suffix = nullptr;  // the function's name and "()" in its header
  // SQL Server's INSTEAD OF, a row trigger for PostgreSQL: on the script's
  // view, on its table, or on either, chosen when the output loads.
  enum InsteadOf : uint8_t { kNotInsteadOf, kOnView, kOnTable, kOnEither };
  InsteadOf instead_of = kNotInsteadOf;
};

bool SqlParser::ParseCreateTrigger(Token* create, Token* or_token, Token* trigger) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseCreateTrigger");
  if (_stats != nullptr) RecordStatement(true, FirstNotNull(create, trigger), "CREATE TRIGGER");
  if (trigger == nullptr) return false;
  Reset();
  routine_.object_type = ROUTINE_TRIGGER;
  routine_.routine_start = create != nullptr ? create : trigger;
  frame_.Start(routine_.object_type);
  TriggerHead h;
  h.create = create;
  h.trigger = trigger;
  h.model = create != nullptr ? create : trigger;

  if (or_token != nullptr && !IsSqlServerTarget()) {
    // CREATE OR ALTER: the other dialects write OR REPLACE.
    Token* alter = Token::SkipBlanks(or_token->next);
    if (Is(alter, "ALTER")) Token::Change(alter, "REPLACE", nullptr);
  }
  if (IsTarget(SQL_ORACLE, SQL_DB2) && or_token == nullptr) Token::Change(create, "CREATE OR REPLACE", create);

  if (!ReadTriggerName(h)) return false;
  if (CommentOutDdlTrigger(h.model)) {
    Reset();
    return true;
  }
  // PostgreSQL: a trigger loaded again replaces the one of its name on its
  // table, as the output's functions do.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && or_token == nullptr && Is(create, "CREATE"))
    Token::Change(create, "CREATE OR REPLACE", create);
  ReadTriggerTiming(h);
  ReadTriggerEvents(h);
  ReadTriggerTable(h);
  ReadTriggerReferencing();
  ReadTriggerForEach(h);
  StartTriggerFunction(h);

  Token* end = nullptr;
  ParseCreateTriggerBody(create, h.name, h.table, h.timing, h.insert, h.update, h.del, &end);
  frame_.trigger_return = TRIGGER_RETURNS_NOTHING;

  FinishTriggerFunction(h, end);
  FinishTrigger(h, end);
  DeleteSavedBlocks(SAVED_ROUTINE);
  Reset();
  return true;
}

// A T-SQL trigger ON DATABASE or ON ALL SERVER fires on DDL or logon
// events; PostgreSQL's event triggers are another thing. Its whole text, to
// the end of its batch, is commented out.
bool SqlParser::CommentOutDdlTrigger(Token* first) {
  if (!IsSqlServerSource() || IsSqlServerTarget()) return false;
  Token* on = GetNextWordToken("ON");
  Token* scope = on != nullptr ? GetNextToken() : nullptr;
  if (!Is(scope, "DATABASE") && !(Is(scope, "ALL") && PeekNextWordToken("SERVER") != nullptr)) {
    PushBack(on);
    return false;
  }
  Token* last = scope;
  Token* t = GetNextToken();
  for (; t != nullptr && !Is(t, "GO"); t = GetNextToken()) last = t;
  PushBack(t);
  not_converted_ = "Not converted: a trigger on DDL or logon events; written commented out";
  CommentOutWithNote(
      "Not converted: a trigger on DDL or logon events; PostgreSQL's event triggers are another thing\n", first,
      last);
  return true;
}

// ENABLE | DISABLE TRIGGER name [, ...] | ALL ON table: PostgreSQL switches a
// table's triggers with ALTER TABLE table ENABLE | DISABLE TRIGGER name, one
// action per trigger. T-SQL's ALL is PostgreSQL's USER: PostgreSQL's ALL
// takes the triggers that check foreign keys too, which only a superuser may
// switch. ON DATABASE and ON ALL SERVER switch DDL triggers, which are not
// converted: the statement is commented out and the log says so.
bool SqlParser::ParseSwitchTriggerStatement(Token* first) {
  if (first == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  Token* trigger = GetNextWordToken("TRIGGER");
  if (trigger == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSwitchTriggerStatement(%.*s)", Len(first), Txt(first));
  routine_.statement_start = first;
  std::vector<std::string> names;
  Token* all = GetNextWordToken("ALL");
  if (all == nullptr) {
    do {
      Token* name = GetNextIdentToken(IDENT_OBJECT);
      if (name == nullptr) break;
      WriteRoutineName(name);
      FitNameOf(name);
      names.push_back(UnqualifiedName(name));
      // An INSTEAD OF trigger is made of three.
      if (name->source != nullptr &&
          script_types_.IsInsteadOfTrigger(std::string_view(name->source, name->source_len))) {
        names.push_back(DerivedName(*this, names.back(), "_rows"));
        names.push_back(DerivedName(*this, names[names.size() - 2], "_statement"));
      }
      // One that reads inserted or deleted for several events, of one per event.
      if (name->source != nullptr) {
        const std::string_view source(name->source, name->source_len);
        const std::string own = names.back();
        bool split = false;
        for (std::string_view event : {"insert", "update", "delete"}) {
          if (!script_types_.HasSplitTriggerEvent(source, event)) continue;
          if (!split) names.pop_back();
          split = true;
          names.push_back(DerivedName(*this, own, "_" + std::string(event)));
        }
      }
    } while (GetNextCharToken(',') != nullptr);
  }
  Token* on = GetNextWordToken("ON");
  Token* scope = on != nullptr ? GetNextToken() : nullptr;
  if (Is(scope, "DATABASE") || (Is(scope, "ALL") && GetNextWordToken("SERVER") != nullptr)) {
    WarnEntry(first, SourceText(first) + " TRIGGER ... ON " + (Is(scope, "ALL") ? "ALL SERVER" : "DATABASE") +
                         " commented out: DDL triggers are not converted");
    GetNextCharToken(';');  // inside the comment: no empty statement stays
    CommentOut(first, GetLastToken());
    return true;
  }
  PushBack(scope);
  Token* table = on != nullptr ? GetNextIdentToken(IDENT_OBJECT) : nullptr;
  if (table == nullptr || (all == nullptr && names.empty())) {
    PushBack(trigger);
    return false;
  }
  auto keyword = [first](std::string word) { return InCase(first, std::move(word)); };
  const std::string action = keyword(Is(first, "DISABLE") ? "DISABLE TRIGGER " : "ENABLE TRIGGER ");
  std::string text = keyword("ALTER TABLE ") + OutputText(table) + " ";
  if (all != nullptr) text += action + keyword("USER");
  for (size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + action + names[i];
  Token::ChangeRaw(first, text);
  Token::RemoveRange(first->next, table);
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ReadTriggerName(TriggerHead& h) {
  h.name = GetNextIdentToken(IDENT_OBJECT);
  tk_logger::log(tk_log_detail, "name=%.*s", LenOrNull(h.name), TxtOrNull(h.name));
  if (h.name == nullptr) return false;
  // TRIGGER[dbo].[t]: the brackets went, a blank takes their place.
  if (!Token::IsBlank(h.name->prev)) PrependRaw(h.name, " ");
  routine_.routine_name = h.name;
  if (IsTarget(SQL_POSTGRESQL)) {
    // The trigger's function takes its name from this one.
    WriteRoutineName(h.name, true);
    FitNameOf(h.name);
  }

  if (Token* no = GetNextWordToken("NO")) {
    Token* cascade = GetNextWordToken("CASCADE");
    if (cascade != nullptr && IsTarget(SQL_ORACLE)) {
      Token::Remove(no, true);
      Token::Remove(cascade, true);
    }
  }
  return true;
}

void SqlParser::ReadTriggerTiming(TriggerHead& h) {
  h.table_first = IsSource(SQL_SQLSERVER, SQL_DIALECT_16);
  if (h.table_first) {
    h.on = GetNextWordToken("ON");
    if (h.on != nullptr) h.table = GetNextIdentToken(IDENT_OBJECT);
    if (h.table != nullptr && !Token::IsBlank(h.table->prev)) PrependRaw(h.table, " ");
    routine_.trigger_table = h.table;
    tk_logger::log(tk_log_detail, "Got 'ON TABLE' (1): table=%.*s", LenOrNull(h.table), TxtOrNull(h.table));
    // SQL Server's WITH ENCRYPTION, EXECUTE AS ...: the other dialects lack them.
    if (Token* with = GetNextWordToken("WITH")) {
      RoutineOption o{*this, with, with};
      if (!ReadWithOptions(o, nullptr)) PushBack(with);
      else if (!IsSqlServerTarget()) Token::RemoveRange(with, o.last);
    }
  }

  h.timing = GetNextWordToken("BEFORE");
  if (h.timing == nullptr) h.timing = GetNextWordToken("AFTER");
  if (h.timing == nullptr) {
    h.timing = GetNextWordToken("INSTEAD");
    if (h.timing != nullptr) h.timing_of = GetNextWordToken("OF");
  }
  if (h.timing == nullptr) {
    // SQL Server's FOR INSERT means AFTER INSERT; FOR EACH ROW is no timing.
    if (Token* word = GetNextWordToken("FOR")) {
      Token* next = GetNextToken();
      PushBack(next);
      if (IsEvent(next)) {
        h.timing = word;
        if (!IsSqlServerTarget()) Token::Change(word, "AFTER", nullptr);
      } else {
        PushBack(word);
      }
    }
  }
}

void SqlParser::ReadTriggerEvents(TriggerHead& h) {
  std::vector<Token*> commas;
  for (;;) {
    Token* t = GetNextToken();
    tk_logger::log(tk_log_detail, "Got operation=%.*s", LenOrNull(t), TxtOrNull(t));
    if (t == nullptr) break;
    Token* end_of_event = t;
    if (Is(t, "INSERT")) {
      h.insert = t;
    } else if (Is(t, "DELETE")) {
      h.del = t;
    } else if (Is(t, "UPDATE")) {
      h.update = t;
      if (Token* of = GetNextWordToken("OF")) {
        end_of_event = of;
        if (Token* column = GetNextToken()) end_of_event = column;
        while (GetNextCharToken(',') != nullptr) {
          if (Token* column = GetNextToken()) end_of_event = column;
        }
      }
    } else {
      tk_logger::log(tk_log_detail, "Unknown operation, abort cycle");
      PushBack(t);
      break;
    }
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) {
      h.events_end = end_of_event;
      break;
    }
    if (IsTarget(SQL_POSTGRESQL)) commas.push_back(comma);
  }
  // PostgreSQL joins the events with OR; a comma does not load. The blank
  // after a comma is known once the next event is read.
  for (Token* comma : commas) {
    if (Token::IsBlank(comma->next)) Token::Change(comma, " OR", comma->prev);
    else Token::Change(comma, " OR ", comma->prev);
  }
}

void SqlParser::ReadTriggerTable(TriggerHead& h) {
  if (!h.table_first) {
    h.on = GetNextWordToken("ON");
    if (h.on != nullptr) h.table = GetNextIdentToken(IDENT_OBJECT);
    if (h.table != nullptr && !Token::IsBlank(h.table->prev)) PrependRaw(h.table, " ");
    tk_logger::log(tk_log_detail, "Got 'ON TABLE' (2): table=%.*s", LenOrNull(h.table), TxtOrNull(h.table));
  }

  if (IsSqlServerSource()) {
    // WITH APPEND and NOT FOR REPLICATION after the events: SQL Server's own.
    for (;;) {
      Token* first = GetNextToken();
      Token* last = nullptr;
      if (Is(first, "WITH")) last = GetNextWordToken("APPEND");
      else if (Is(first, "NOT") && GetNextWordToken("FOR") != nullptr) last = GetNextWordToken("REPLICATION");
      if (last == nullptr) {
        PushBack(first);
        break;
      }
      if (!IsSqlServerTarget()) Token::RemoveRange(first, last);
    }
  }

  if (IsTarget(SQL_SQLSERVER)) {
    if (!h.table_first && h.on != nullptr && h.table != nullptr) {
      AppendSpaceAndCopies(h.name, h.on, h.table, false);
      Token::RemoveRange(h.on, h.table);
    }
    if (Is(h.timing, "BEFORE")) Token::Change(h.timing, "INSTEAD OF", nullptr);
  }
}

void SqlParser::ReadTriggerReferencing() {
  Token* referencing = GetNextWordToken("REFERENCING");
  if (referencing == nullptr) return;
  if (IsTarget(SQL_SQLSERVER)) Token::Remove(referencing, true);
  for (;;) {
    Token* t = GetNextToken();
    if (Is(t, "NEW") || Is(t, "OLD")) {
      GetNextWordToken("AS");
      Token* alias = GetNextToken();
      if (Is(t, "NEW")) routine_.trigger_new = alias;
      else routine_.trigger_old = alias;
      if (IsTarget(SQL_SQLSERVER)) Token::RemoveRange(t, alias != nullptr ? alias : t);
    } else if (Is(t, "NEW_TABLE") || Is(t, "OLD_TABLE")) {
      GetNextWordToken("AS");
      GetNextToken();
    } else {
      PushBack(t);
      break;
    }
  }
}

void SqlParser::ReadTriggerForEach(TriggerHead& h) {
  h.for_token = GetNextWordToken("FOR");
  if (h.for_token != nullptr) {
    Token* each = GetNextWordToken("EACH");
    if (each != nullptr) {
      h.row = GetNextWordToken("ROW");
      if (h.row == nullptr) GetNextWordToken("STATEMENT");
    }
  } else {
    GetNextWordToken("STATEMENT");
  }

  if (Token* mode = GetNextWordToken("MODE")) {
    Token* db2sql = GetNextWordToken("DB2SQL");
    if (db2sql != nullptr && IsTarget(SQL_ORACLE)) {
      Token::Remove(mode, true);
      Token::Remove(db2sql, true);
    }
  }

  if (Token* when = GetNextWordToken("WHEN")) {
    PushContext(CONTEXT_CREATE_TRIGGER);
    ParseBooleanExpression(COND_TRIGGER_WHEN, when, nullptr, nullptr, nullptr, nullptr);
    PopContext(CONTEXT_CREATE_TRIGGER);
  }
}

void SqlParser::StartTriggerFunction(TriggerHead& h) {
  frame_.dollar_quote_open = nullptr;  // where the body's declarations go
  h.as = GetNextWordToken("AS");
  Token* as = h.as;
  Token* name = h.name;
  Token* on = h.on;
  Token* table = h.table;
  Token* events_end = h.events_end;
  Token* for_token = h.for_token;
  if (as == nullptr) {
    tk_logger::log(tk_log_detail, "'AS' not found");
    if (IsTarget(SQL_SQLSERVER)) Append(GetLastToken(), " AS", h.model);
  } else if (IsTarget(SQL_POSTGRESQL)) {
    tk_logger::log(tk_log_detail, "'AS' found, create trigger-function");
    // The head in PostgreSQL's order, N timing events ON T FOR EACH ROW, is
    // written as copies after the function; the text's own tokens stay where
    // they stand, removed, so every input character keeps its token.
    std::vector<Token*>& head = h.head;
    head = Run(h.create != nullptr ? h.create : h.trigger, name);
    auto add = [&head](const std::vector<Token*>& run) { head.insert(head.end(), run.begin(), run.end()); };
    auto line = [&head]() { head.push_back(nullptr); };  // marks " \n"
    if (on != nullptr && table != nullptr && Precedes(name, on) && Precedes(table, as) &&
        (events_end == nullptr || (Precedes(table, events_end) && Precedes(events_end, as))) &&
        (for_token == nullptr || Precedes(events_end != nullptr ? events_end : table, for_token))) {
      Token* tail = events_end != nullptr ? events_end : table;
      std::vector<Token*> before_on = on->prev != name ? Run(name->next, on->prev) : std::vector<Token*>();
      std::vector<Token*> events = events_end != nullptr ? Run(table->next, events_end) : std::vector<Token*>();
      Token* stop = for_token != nullptr ? for_token : as;
      std::vector<Token*> before_stop = tail->next != stop ? Run(tail->next, stop->prev) : std::vector<Token*>();
      // Blanks between the moved parts drop out; a comment stays.
      if (!AllBlank(before_on)) add(before_on);
      add(events);
      if (!events.empty()) line();
      add(Run(on, table));
      line();
      if (!AllBlank(before_stop)) add(before_stop);
      if (for_token != nullptr) add(Run(for_token, as->prev));
    } else {
      add(name->next != as ? Run(name->next, as->prev) : std::vector<Token*>());
    }
    h.head_for = for_token;
    h.split = Prepend(as, "CREATE OR REPLACE FUNCTION ", as);
    if (h.split->prev == nullptr) throw tk_mail_assertion("statements", 3046);
    const std::string function = DerivedName(*this, OutputText(name), "_trigger_function");
    h.function_suffix = PrependRaw(as, function + "()");
    NoteCreated(OutputObject::FUNCTION, function);
    Prepend(as, "\nRETURNS TRIGGER", as);
    PrependRaw(as, "\r\n");  // as is: AS takes no indentation
    h.dollar_open = InsertRawAfter(as, " $$");
    frame_.dollar_quote_open = h.dollar_open;
    frame_.trigger_return = Is(h.timing, "BEFORE") || Is(h.timing, "INSTEAD") ? TRIGGER_RETURNS_NEW : TRIGGER_RETURNS_NULL;
    if (IsSqlServerSource() && h.head_for == nullptr && Is(h.timing, "INSTEAD") && h.timing_of != nullptr &&
        h.table != nullptr && (h.insert != nullptr || h.update != nullptr || h.del != nullptr)) {
      StartInsteadOfFunction(h);
    } else if (IsSqlServerSource() && h.head_for == nullptr && (Is(h.timing, "AFTER") || Is(h.timing, "FOR"))) {
      // SQL Server does not fire an AFTER trigger again through its own
      // statements: a setting holds the trigger depth its body runs at.
      // Trigger names are unique in their schema.
      std::vector<std::string> name = NameParts(h.name);
      std::vector<std::string> table = h.table != nullptr ? NameParts(h.table) : std::vector<std::string>();
      std::string schema = name.size() > 1 ? name[name.size() - 2] : table.size() > 1 ? table[table.size() - 2] : "dbo";
      routine_.trigger_setting = SettingName("pellador_trigger", {schema, name.back()});
      // The statements an INSTEAD OF trigger of the script takes in its place.
      if (h.table != nullptr && h.table->source != nullptr &&
          script_types_.HasInsteadOf(std::string_view(h.table->source, h.table->source_len)))
        routine_.instead_of_mark = InsteadOfMark(h.table);
    }
  }
}

// T-SQL runs an INSTEAD OF trigger once per statement, in its place, with
// the statement's rows in inserted and deleted. PostgreSQL's INSTEAD OF is a
// row trigger (on a view; on a table, which takes none, BEFORE, returning
// NULL so that the statement writes nothing): it keeps each row in a
// temporary table of the session, and the body runs once, in an AFTER ...
// FOR EACH STATEMENT trigger, over those tables. A name the script creates
// as neither gets the row trigger's form when the output loads
// (WriteInsteadOfTrigger); one it creates as a view and a table, a view's.
void SqlParser::StartInsteadOfFunction(TriggerHead& h) {
  const std::string_view table(h.table->source != nullptr ? h.table->source : "", h.table->source_len);
  const bool view = script_types_.IsView(table);
  // A view's columns are known as a table's too.
  const bool base_table = !view && script_types_.Find(RoutineKey(), table) != nullptr;
  h.instead_of = view && !base_table ? TriggerHead::kOnView
                 : base_table && !view ? TriggerHead::kOnTable
                                       : TriggerHead::kOnEither;
  routine_.instead_of_row = h.del == nullptr ? "NEW"
                            : h.insert == nullptr && h.update == nullptr ? "OLD"
                                                                           : "COALESCE(NEW, OLD)";
  const std::string name = UnqualifiedName(h.name);
  routine_.instead_of_inserted = DerivedName(*this, name, "$inserted");
  routine_.instead_of_deleted = DerivedName(*this, name, "$deleted");
  routine_.instead_of_mark = InsteadOfMark(h.table);
  if (h.name->source != nullptr)
    script_types_.AddInsteadOf(table, std::string_view(h.name->source, h.name->source_len));
  frame_.trigger_return = TRIGGER_RETURNS_NULL;
  // SQL Server writes the table itself when the body's own statements
  // write it; the row trigger lets a row through at the depth the body runs
  // at, which a setting holds as for an AFTER trigger. A view's INSTEAD OF
  // trigger has no such way: it fires again.
  if (h.instead_of == TriggerHead::kOnView) return;
  std::vector<std::string> parts = NameParts(h.name);
  std::vector<std::string> table_parts = NameParts(h.table);
  std::string schema = parts.size() > 1                  ? parts[parts.size() - 2]
                       : table_parts.size() > 1 ? table_parts[table_parts.size() - 2]
                                                : "dbo";
  routine_.trigger_setting = SettingName("pellador_trigger", {schema, parts.back()});
}

// In front of a RETURN of the trigger function: the statement that gives the
// setting back its value from before the body.
void SqlParser::AddTriggerExit(Token* before) {
  if (before == nullptr) return;
  // An INSTEAD OF trigger's body has read the rows its row trigger kept.
  if (!routine_.instead_of_inserted.empty())
    PrependRaw(before, InCase(before, "DELETE FROM ") + routine_.instead_of_inserted + "; " +
                           InCase(before, "DELETE FROM ") + routine_.instead_of_deleted + "; ");
  if (routine_.trigger_setting.empty()) return;
  // A body nested in another of the trigger gives that one its rows back;
  // both go where the body writes nothing (AddTriggerChecks).
  std::string text;
  if (!routine_.instead_of_inserted.empty())
    text = InCase(before, "PERFORM pellador_nested_rows_back(") + "'" + QuotesDoubled(routine_.instead_of_inserted) +
           "', '" + QuotesDoubled(routine_.instead_of_deleted) + "', '" + routine_.instead_of_mark + "', " +
           InCase(before, "TG_OP); ");
  text += InCase(before, "PERFORM set_config('" + routine_.trigger_setting + "', v_outer_depth, TRUE); ");
  routine_.trigger_exits.push_back(PrependRaw(before, text));
}

// @@ROWCOUNT before any statement of an AFTER trigger's body (SET NOCOUNT
// and a DECLARE without a value are none): the rows of the statement that
// fired the trigger, which its transition tables hold. The table is chosen
// for each event when the function is written.
bool SqlParser::ConvertTriggerRowCount(Token* name, Token* anchor) {
  if (routine_.object_type != ROUTINE_TRIGGER || routine_.trigger_setting.empty() || learning_) {
    if (routine_.instead_of_row.empty() || learning_) return false;
  }
  if (routine_.first_statement != nullptr && routine_.first_statement != anchor) return false;
  if (!routine_.instead_of_row.empty()) {
    // The rows the INSTEAD OF trigger's row trigger kept: a DELETE's in
    // deleted, an INSERT's or UPDATE's in inserted.
    auto count = [name](const std::string& table) { return InCase(name, "(SELECT COUNT(*) FROM ") + table + ")"; };
    const std::string& row = routine_.instead_of_row;
    Token::ChangeRaw(name, row == "NEW" ? count(routine_.instead_of_inserted)
                           : row == "OLD" ? count(routine_.instead_of_deleted)
                                          : InCase(name, "GREATEST(") + count(routine_.instead_of_inserted) + ", " +
                                                count(routine_.instead_of_deleted) + ")");
    return true;
  }
  tk_logger::log(tk_log_detail, "@@ROWCOUNT at the start of a trigger: the rows of its transition table");
  Token::ChangeRaw(name, InCase(name, "(SELECT COUNT(*) FROM inserted)"));
  routine_.trigger_rowcounts.push_back(name);
  return true;
}

// UPDATE(col) in a trigger: true in an INSERT trigger and when the UPDATE
// that fired it set the column, whatever its value; the trigger function
// reads that into a variable as it starts.
bool SqlParser::ParseFunctionUpdate(Token* name, Token* open) {
  (void)open;
  // A row trigger's INSTEAD OF has no statement-level trigger to record the columns in.
  if (routine_.trigger_setting.empty() || !routine_.instead_of_row.empty()) return ParseGenericFunction(name);
  Token* column = GetNextToken();
  Token* close = column != nullptr ? GetNextCharToken(')') : nullptr;
  if (close == nullptr || (column->type != TOKEN_WORD && column->type != TOKEN_IDENT)) {
    PushBack(column);
    return ParseGenericFunction(name);
  }
  ConvertIdentifier(column, IDENT_COLUMN);
  const std::string variable = UpdatedColumnVariable(NameParts(column).back(), OutputText(column));
  Token::ChangeRaw(name, InCase(name, variable));
  Token::RemoveRange(name->next, close);
  return true;
}

std::string SqlParser::UpdatedColumnVariable(const std::string& key, const std::string& output) {
  const std::string suffix = ColumnSuffix(key);
  bool known = false;
  for (const RoutineState::UpdatedColumn& c : routine_.updated_columns) known = known || ColumnSuffix(c.key) == suffix;
  if (!known) routine_.updated_columns.push_back({key, output});
  return "v_updated_" + suffix;
}

// COLUMNS_UPDATED() in a trigger: SQL Server's bit mask of the columns an
// UPDATE set (all of them in an INSERT), a byte for each eight columns in
// their order, the first column the lowest bit of the first byte, as an
// integer reads it: the last four bytes, the first byte highest. Each column
// is read as UPDATE(col) reads it, so the trigger's table must be one whose
// columns the script gives, of plain names PostgreSQL does not reserve.
bool SqlParser::ParseFunctionColumnsUpdated(Token* name, Token* open) {
  (void)open;
  Token* close = GetNextCharToken(')');
  if (close == nullptr) return ParseGenericFunction(name);
  if (learning_ || routine_.trigger_setting.empty() || !routine_.instead_of_row.empty()) return true;
  const Token* table = routine_.trigger_table;
  const ScriptTypes::Columns* columns =
      table != nullptr && table->source != nullptr
          ? script_types_.Find(RoutineKey(), std::string_view(table->source, table->source_len))
          : nullptr;
  bool plain = columns != nullptr && !columns->empty();
  for (size_t i = 0; plain && i < columns->size(); ++i)
    plain = PlainPart((*columns)[i].first) && !IsPostgresReserved((*columns)[i].first);
  if (!plain) {
    WarnEntry(name, "COLUMNS_UPDATED() kept as written: the columns of the trigger's table are not known to the script");
    return true;
  }
  const size_t bytes = (columns->size() + 7) / 8;
  std::string mask;
  for (size_t i = 0; i < columns->size(); ++i) {
    const size_t byte_from_end = bytes - 1 - i / 8;
    if (byte_from_end >= 4) continue;
    const size_t bit = 8 * byte_from_end + i % 8;
    const std::string& column = (*columns)[i].first;
    mask += std::string(mask.empty() ? "" : " | ") + "(" + UpdatedColumnVariable(column, column) + "::INT << " +
            std::to_string(bit) + ")";
  }
  Token::ChangeRaw(name, InCase(name, "(" + (mask.empty() ? std::string("0") : mask) + ")"));
  Token::RemoveRange(name->next, close);
  return true;
}

void SqlParser::FinishTriggerFunction(TriggerHead& h, Token* end) {
  if (h.as == nullptr || !IsTarget(SQL_POSTGRESQL)) return;
  AddBodyDeclarations();  // v_sqlrowcount
  if (h.instead_of != TriggerHead::kNotInsteadOf) AddInsteadOfTables(h);
  AddTriggerChecks(h);
  Token* as = h.as;
  Token* last = GetLastToken();
  tk_logger::log(tk_log_detail, "Add close-transaction pattern for PostgreSQL");
  Token* case_model = HasLetters(last) ? last : end != nullptr ? end : h.model;
  TagText body;
  Token* from = h.dollar_open != nullptr ? static_cast<Token*>(h.dollar_open->next) : nullptr;
  const char* clean = scan_.DollarFreeText();
  if (MayHoldDollar(clean, scan_.dollars_before, h.dollar_open) &&
      AnyDollar(from, last, clean, clean != nullptr ? static_cast<size_t>(scan_.text_len) : 0)) {
    for (Token* t = from; t != nullptr; t = t->next) {
      if (!t->IsRemoved()) body.Add(t);
      if (t == last) break;
    }
  }
  std::string tag = DollarTag(body.Text());
  // Line ends as is: a new line through Append would copy the indentation.
  AppendRaw(last, "\r\n");
  // A trigger lives in its table's schema, whose tables its body names bare.
  std::string path;
  if (IsSqlServerSource()) {
    std::string schema = OutputSchemaOf(h.name);
    if (schema.empty()) schema = OutputSchemaOf(h.table);
    if (!schema.empty()) path = " " + InCase(case_model, "SET") + " search_path = " + schema + ", public";
  }
  Token* closing = Append(last, path.empty() ? "$$ LANGUAGE plpgsql;" : "$$ LANGUAGE plpgsql", case_model);
  UseTag(h.dollar_open, tag);
  UseTag(closing, tag);
  NoteErrorPlaces(h.dollar_open, closing);
  if (!path.empty()) closing = AppendRaw(closing, path + ";");
  tk_logger::log(tk_log_detail, "Re-link 'CREATE TRIGGER' statement after 'CREATE FUNCTION' block");

  if (h.instead_of != TriggerHead::kNotInsteadOf) {
    WriteInsteadOfTrigger(h, last);
    RemoveTriggerHead(h);
    return;
  }

  // A T-SQL AFTER trigger fires once per statement and reads inserted and
  // deleted as sets: PostgreSQL's transition tables.
  bool per_statement = IsSqlServerSource() && h.head_for == nullptr && (Is(h.timing, "AFTER") || Is(h.timing, "FOR"));
  std::vector<std::pair<Token*, int>> refs;
  int reads = kNoTable;
  if (per_statement) {
    for (Token* t = h.dollar_open != nullptr ? static_cast<Token*>(h.dollar_open->next) : nullptr; t != nullptr; t = t->next) {
      if (int table = TableReference(t)) {
        refs.emplace_back(t, table);
        reads |= table;
      } else {
        reads |= QualifierReference(t);
      }
      if (t == last) break;
    }
  }
  std::vector<Token*> events;
  for (Token* e : {h.insert, h.update, h.del})
    if (e != nullptr) events.push_back(e);

  // The rows of the firing statement: DELETE has only deleted.
  const std::vector<Token*>& rowcounts = routine_.trigger_rowcounts;
  constexpr int kCountsDeleted = 4;
  auto count_text = [&](Token* name, int variant) {
    return InCase(name, variant & kCountsDeleted ? "(SELECT COUNT(*) FROM deleted)" : "(SELECT COUNT(*) FROM inserted)");
  };

  if ((reads == kNoTable && rowcounts.empty()) || events.empty()) {
    AppendRaw(last, "\r\n\r\n");
    AppendTriggerHead(h, last, nullptr,
                      h.head_for != nullptr ? nullptr : per_statement ? "FOR EACH STATEMENT" : "FOR EACH ROW", "",
                      DerivedName(*this, OutputText(h.name), "_trigger_function"));
  } else {
    // One trigger per event: PostgreSQL takes transition tables only on a
    // trigger with one event. An event lacking a table the body reads runs a
    // copy of the function where that table is an empty set.
    // A function per variant: the tables an event lacks, and which table
    // gives the row count.
    bool counts = !rowcounts.empty();
    auto missing = [reads, counts](Token* e) {
      return (reads & ~EventTables(e)) | (counts && Is(e, "DELETE") ? kCountsDeleted : 0);
    };
    int in_place = missing(events.front());
    for (Token* e : events)
      if (missing(e) == kNoTable) in_place = kNoTable;
    for (auto& [t, table] : refs)
      if (table & in_place) Token::Change(t, EmptyTable(*this, t, table), as);
    if (in_place & kCountsDeleted)
      for (Token* t : rowcounts) Token::ChangeRaw(t, count_text(t, in_place));

    std::vector<Token*> function = Run(h.split, closing);
    std::vector<int> copied;
    for (Token* e : events) {
      int variant = missing(e);
      if (variant == in_place || std::find(copied.begin(), copied.end(), variant) != copied.end()) continue;
      copied.push_back(variant);
      AppendRaw(last, "\r\n\r\n");
      for (Token* t : function) {
        if (t->IsRemoved()) {
          // Kept as removed, so the writer drops the lines it left empty.
          if (Token* copy = AppendCopy(last, t)) copy->flags |= TOKEN_REMOVED;
          continue;
        }
        if (t == h.function_suffix) {
          const std::string copy_name = DerivedName(*this, OutputText(h.name), "_" + LowerWord(e) + "_trigger_function");
          AppendRaw(last, copy_name + "()");
          NoteCreated(OutputObject::FUNCTION, copy_name);
          continue;
        }
        Token* copy = AppendCopy(last, t);
        if (std::find(rowcounts.begin(), rowcounts.end(), t) != rowcounts.end())
          Token::ChangeRaw(copy, count_text(t, variant));
        for (auto& [ref, table] : refs) {
          if (ref != t) continue;
          if (table & variant) Token::Change(copy, EmptyTable(*this, ref, table), as);
          else if (table & in_place) Token::ChangeRaw(copy, SourceText(ref));
        }
      }
    }

    std::string name = UnqualifiedName(h.name);
    for (Token* e : events) {
      if (events.size() > 1 && h.name->source != nullptr)
        script_types_.AddSplitTriggerEvent(std::string_view(h.name->source, h.name->source_len), LowerWord(e));
      AppendRaw(last, e == events.front() ? "\r\n\r\n" : "\r\n");
      for (Token* t : Run(h.create != nullptr ? h.create : h.trigger, h.trigger))
        if (!t->IsRemoved()) AppendCopy(last, t);
      AppendRaw(last, " " + (events.size() > 1 ? DerivedName(*this, name, "_" + LowerWord(e)) : name) + " ");
      AppendCopy(last, h.timing);
      AppendRaw(last, " ");
      // The event with an UPDATE's column list, up to the next comma.
      for (Token* t = e; t != nullptr; t = t->next) {
        if (Token::IsChar(t, ',') && t->type == TOKEN_CHAR) break;
        if (!t->IsRemoved()) AppendCopy(last, t);
        if (t == h.events_end) break;
      }
      Append(last, " \n", as);
      AppendCopy(last, h.on);
      AppendRaw(last, " ");
      AppendCopy(last, h.table);
      Append(last, " \n", as);
      int tables = EventTables(e);
      std::string referencing = "REFERENCING";
      if (tables & kInserted) referencing += " NEW TABLE AS inserted";
      if (tables & kDeleted) referencing += " OLD TABLE AS deleted";
      Append(last, referencing, as);
      AppendRaw(last, "\r\n");
      Append(last, "FOR EACH STATEMENT", as);
      AppendRaw(last, "\r\n");
      Append(last, "EXECUTE PROCEDURE ", as);
      std::string suffix = missing(e) != in_place ? "_" + LowerWord(e) + "_trigger_function" : "_trigger_function";
      AppendRaw(last, DerivedName(*this, OutputText(h.name), suffix) + "();\r\n");
    }
  }
  AddUpdatedColumnTriggers(h, last);
  RemoveTriggerHead(h);
}

void SqlParser::RemoveTriggerHead(TriggerHead& h) {
  Token* head_end = h.split != nullptr ? static_cast<Token*>(h.split->prev) : nullptr;
  for (Token* t = h.create != nullptr ? h.create : h.trigger; t != nullptr; t = t->next) {
    t->flags |= TOKEN_REMOVED;
    if (t == head_end) break;
  }
}

// The tables the INSTEAD OF trigger's row trigger keeps the statement's rows
// in, made as the body starts when the statement gave no row.
void SqlParser::AddInsteadOfTables(TriggerHead& h) {
  Token* begin = routine_.trigger_begin;
  if (begin == nullptr || h.table == nullptr) return;
  std::string text;
  for (const std::string* table : {&routine_.instead_of_inserted, &routine_.instead_of_deleted})
    text += BodyGap(begin) + KeptRowsTable(h.as, *table, OutputText(h.table));
  InsertRawAfter(begin, text);
}

void SqlParser::WriteInsteadOfTrigger(TriggerHead& h, Token* last) {
  Token* as = h.as;
  // The tables every event gives, and those some event gives.
  int every = kInserted | kDeleted;
  int some = kNoTable;
  for (Token* e : {h.insert, h.update, h.del}) {
    if (e == nullptr) continue;
    every &= EventTables(e);
    some |= EventTables(e);
  }

  // inserted and deleted as tables: the rows the row trigger kept.
  for (Token* t = h.dollar_open != nullptr ? static_cast<Token*>(h.dollar_open->next) : nullptr; t != nullptr;
       t = t->next) {
    if (int table = SourceTableReference(t)) {
      std::string kept = table == kInserted ? routine_.instead_of_inserted : routine_.instead_of_deleted;
      if (!AliasFollows(*this, t)) kept += " " + InCase(as, "AS") + " " + SourceText(t);
      Token::ChangeRaw(t, kept);
    }
    if (t == last) break;
  }

  // The row trigger's function: a row of the body's own statement goes on,
  // any other is kept for the body and goes no further.
  const std::string table = OutputText(h.table);
  const std::string function = DerivedName(*this, OutputText(h.name), "_rows_function");
  NoteCreated(OutputObject::FUNCTION, function);
  const std::string& row = routine_.instead_of_row;
  std::string tag = "$$";
  const std::string names = routine_.instead_of_inserted + routine_.instead_of_deleted + table + routine_.trigger_setting;
  for (int n = 1; names.find(tag) != std::string::npos; ++n) tag = "$rows" + std::to_string(n) + "$";
  std::string text = InCase(as, "CREATE OR REPLACE FUNCTION ") + function + "()\r\n" + InCase(as, "RETURNS TRIGGER") +
                     "\r\n" + InCase(as, "AS ") + tag + "\r\n" + InCase(as, "BEGIN") + "\r\n";
  if (!routine_.trigger_setting.empty())
    text += "  " +
            InCase(as, "IF current_setting('" + routine_.trigger_setting + "', TRUE) = (pg_trigger_depth() - 1)::TEXT" +
                           (h.instead_of == TriggerHead::kOnEither ? " AND TG_WHEN = 'BEFORE'" : "") + " THEN RETURN " +
                           row + "; END IF;") +
            "\r\n";
  // Before the statement, its mark for the AFTER triggers of the table; a
  // statement issued below a running body of the trigger keeps its rows
  // apart from that body's.
  const std::string nested =
      routine_.trigger_setting.empty() || !h.writes
          ? ""
          : InCase(as, " PERFORM pellador_nested_rows_aside(") + "'" + QuotesDoubled(routine_.instead_of_inserted) +
                "', '" + QuotesDoubled(routine_.instead_of_deleted) + "', '" + routine_.trigger_setting + "');";
  text += "  " +
          InCase(as, "IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('" + routine_.instead_of_mark +
                         "', pg_trigger_depth()::TEXT || TG_OP, TRUE);") +
          nested + InCase(as, " RETURN NULL; END IF;") + "\r\n";
  auto keep = [&](int kind, const std::string& kept, const char* record, const char* other_event) {
    if ((some & kind) == 0) return;
    std::string line = "  ";
    if ((every & kind) == 0) line += InCase(as, std::string("IF TG_OP <> '") + other_event + "' THEN ");
    line += KeptRowsTable(as, kept, table) + " " + InCase(as, "INSERT INTO ") + kept + " " +
            InCase(as, std::string("SELECT ") + record + ".*;");
    if ((every & kind) == 0) line += InCase(as, " END IF;");
    text += line + "\r\n";
  };
  keep(kInserted, routine_.instead_of_inserted, "NEW", "DELETE");
  keep(kDeleted, routine_.instead_of_deleted, "OLD", "INSERT");
  // A view's statement counts the row; a table's writes nothing.
  const std::string result = h.instead_of == TriggerHead::kOnView    ? row
                             : h.instead_of == TriggerHead::kOnTable ? "NULL"
                                                                      : "CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE " + row + " END";
  text += InCase(as, "  RETURN " + result + ";") + "\r\n" + InCase(as, "END;") + "\r\n" + tag +
          InCase(as, " LANGUAGE plpgsql;");
  AppendRaw(last, "\r\n\r\n" + text + "\r\n\r\n");

  // The row trigger, INSTEAD OF on a view, BEFORE on a table; then the
  // statement's mark and the body's statement trigger, which PostgreSQL takes
  // on both.
  auto write_rows = [&](bool before) {
    AppendTriggerHead(h, last, before ? "BEFORE" : nullptr, "FOR EACH ROW", "_rows", function);
  };
  if (h.instead_of != TriggerHead::kOnEither) {
    write_rows(h.instead_of == TriggerHead::kOnTable);
  } else {
    // PostgreSQL refuses INSTEAD OF on a table: then the table's form.
    std::string do_tag = "$instead_of$";
    const std::string head_names = OutputText(h.name) + table;
    for (int n = 1; head_names.find(do_tag) != std::string::npos; ++n) do_tag = "$instead_of" + std::to_string(n) + "$";
    AppendRaw(last, InCase(as, "DO ") + do_tag + InCase(as, " BEGIN") + "\r\n");
    write_rows(false);
    AppendRaw(last, InCase(as, "EXCEPTION WHEN wrong_object_type THEN") + "\r\n");
    write_rows(true);
    AppendRaw(last, InCase(as, "END ") + do_tag + ";\r\n");
  }
  AppendRaw(last, "\r\n");
  AppendTriggerHead(h, last, "BEFORE", "FOR EACH STATEMENT", "_statement", function);
  AppendRaw(last, "\r\n");
  AppendTriggerHead(h, last, "AFTER", "FOR EACH STATEMENT", "", DerivedName(*this, OutputText(h.name), "_trigger_function"));
}

void SqlParser::AppendTriggerHead(const TriggerHead& h, Token* last, const char* timing, const char* for_each,
                                  std::string_view suffix, const std::string& function) {
  bool skipping = false;  // past the timing's first word, up to INSTEAD OF's OF
  for (Token* t : h.head) {
    if (timing != nullptr && t == h.timing) {
      Append(last, timing, h.timing);
      skipping = h.timing_of != nullptr;
    } else if (skipping) {
      skipping = t != h.timing_of;
    } else if (t == nullptr) {
      Append(last, " \n", h.as);
    } else if (t == h.name) {
      AppendRaw(last, suffix.empty() ? UnqualifiedName(t) : DerivedName(*this, UnqualifiedName(t), suffix));
    } else if (!t->IsRemoved()) {
      AppendCopy(last, t);
    }
  }
  if (for_each != nullptr) Append(last, for_each, h.as);
  AppendRaw(last, "\r\n");
  Append(last, "EXECUTE PROCEDURE ", h.as);
  AppendRaw(last, function + "();\r\n");
}

void SqlParser::AddTriggerChecks(TriggerHead& h) {
  const std::string& setting = routine_.trigger_setting;
  Token* begin = routine_.trigger_begin;
  if (setting.empty() || begin == nullptr) return;
  Token* model = h.as;
  // An AFTER trigger does not run for a statement an INSTEAD OF trigger
  // took: its check goes first, written last as each goes in after `begin`.
  const bool after_instead_of = routine_.instead_of_row.empty() && !routine_.instead_of_mark.empty();
  auto skip_taken = [&]() {
    if (after_instead_of)
      InsertRawAfter(begin, InCase(model, BodyGap(begin) + "IF current_setting('" + routine_.instead_of_mark +
                                              "', TRUE) = pg_trigger_depth()::TEXT || TG_OP THEN RETURN NULL; END IF;"));
  };
  std::vector<std::string> names;
  for (const RoutineState::UpdatedColumn& c : routine_.updated_columns) names.push_back(ColumnSuffix(c.key));
  // Only a body that runs a procedure, or writes and names the trigger's
  // table, can fire the trigger again.
  bool exec = false, dml = false, names_table = false;
  std::string table = h.table != nullptr ? NameParts(h.table).back() : std::string();
  Token* last = GetLastToken();
  for (Token* t = begin; t != nullptr && t != last; t = t->next) {
    if ((t->flags & TOKEN_INSERTED) || (t->type != TOKEN_WORD && t->type != TOKEN_IDENT)) continue;
    exec = exec || Is(t, "EXEC") || Is(t, "EXECUTE");
    dml = dml || readerwords::AnyWord(readerwords::kWritesTable, [t](std::string_view w) { return Is(t, w); });
    names_table = names_table || NameParts(t).back() == table;
  }
  bool writes = exec || (dml && names_table);
  h.writes = writes;
  if (!writes) {
    for (Token* exit : routine_.trigger_exits) Token::Remove(exit, false);
    if (names.empty()) return skip_taken();
  }

  // The declarations: after the body's own, or in a section opened after "$$".
  std::string declarations = writes ? "v_outer_depth TEXT;" : "";
  for (const std::string& n : names) declarations += (declarations.empty() ? "v_updated_" : " v_updated_") + n + " BOOLEAN;";
  if (Token* at = GetDeclarationsEnd()) {
    InsertRawAfter(InsertRawAfter(at, "\r\n"), InCase(model, declarations));
  } else if ((at = frame_.dollar_quote_open) != nullptr) {
    InsertRawAfter(InsertRawAfter(at, "\r\n"), InCase(model, "DECLARE " + declarations));
  } else {
    return skip_taken();
  }

  const std::string gap = BodyGap(begin);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // A statement-level BEFORE UPDATE OF col trigger set it at this depth
    // for the statement that fired this one; cleared for the next statement.
    std::string column = ColumnSetting(setting, routine_.updated_columns[i].key);
    text += gap + "v_updated_" + names[i] + " := TG_OP = 'INSERT' OR COALESCE(current_setting('" + column +
            "', TRUE), '') = pg_trigger_depth()::TEXT;";
    text += gap + "PERFORM set_config('" + column + "', '', TRUE);";
  }
  // A firing one level below the body's own comes from its statements.
  if (writes) text += gap + "v_outer_depth := current_setting('" + setting + "', TRUE);";
  if (writes) text += gap + "IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;";
  // An INSTEAD OF trigger and an AFTER trigger of its table that write the
  // table fire each other, as in SQL Server, up to its nesting limit.
  if (writes && (after_instead_of || !routine_.instead_of_row.empty())) text += gap + "PERFORM pellador_check_nesting();";
  if (writes) text += gap + "PERFORM set_config('" + setting + "', pg_trigger_depth()::TEXT, TRUE);";
  InsertRawAfter(begin, InCase(model, text));
  skip_taken();
}

// Each column an UPDATE(col) names gets a statement-level BEFORE UPDATE OF
// col trigger that records the statement's depth for the trigger function.
void SqlParser::AddUpdatedColumnTriggers(TriggerHead& h, Token* last) {
  if (routine_.trigger_setting.empty() || routine_.updated_columns.empty() || h.update == nullptr) return;
  Token* model = h.as;
  AppendRaw(last, "\r\n\r\n");
  Append(last, "CREATE OR REPLACE FUNCTION ", model);
  const std::string function = DerivedName(*this, OutputText(h.name), "_updated_function");
  AppendRaw(last, function + "()");
  NoteCreated(OutputObject::FUNCTION, function);
  Append(last, "\nRETURNS TRIGGER", model);
  AppendRaw(last, "\r\n");
  Append(last, "AS $$", model);
  AppendRaw(last, "\r\n");
  AppendRaw(last, InCase(model, "BEGIN PERFORM set_config(TG_ARGV[0], pg_trigger_depth()::TEXT, TRUE); RETURN NULL; END;"));
  AppendRaw(last, "\r\n");
  Append(last, "$$ LANGUAGE plpgsql;", model);
  std::string name = UnqualifiedName(h.name);
  for (const RoutineState::UpdatedColumn& column : routine_.updated_columns) {
    AppendRaw(last, "\r\n\r\n");
    Append(last, "CREATE OR REPLACE TRIGGER ", model);
    AppendRaw(last, DerivedName(*this, name, "_updated_" + ColumnSuffix(column.key)) + " ");
    Append(last, "BEFORE UPDATE OF ", model);
    AppendRaw(last, column.output);
    Append(last, " \n", model);
    AppendCopy(last, h.on);
    AppendRaw(last, " ");
    AppendCopy(last, h.table);
    Append(last, " \n", model);
    Append(last, "FOR EACH STATEMENT", model);
    AppendRaw(last, "\r\n");
    Append(last, "EXECUTE PROCEDURE ", model);
    AppendRaw(last, function + "('" + ColumnSetting(routine_.trigger_setting, column.key) + "');\r\n");
  }
}

void SqlParser::FinishTrigger(TriggerHead& h, Token* end) {
  if (Token* priority = GetNextWordToken("PRIORITY")) {
    Token* number = GetNextToken();
    if (!IsTarget(SQL_DIALECT_16)) Token::RemoveRange(priority, number != nullptr ? number : priority);
  }
  if (IsSource(SQL_DB2) && IsTarget(SQL_ORACLE) && !routine_.terminator) Append(GetLastToken(), "\n/", h.model);
  if (IsTarget(SQL_SQLSERVER) && h.row != nullptr) {
    ConvertRowTriggerToSqlServer(h.table, h.timing, h.insert, h.update, h.del, end);
    Token::RemoveRange(h.for_token, h.row);
  }
}

bool SqlParser::ParseCreateTriggerBody(Token* create, Token* name, Token* table, Token* timing, Token* insert,
                                       Token* update, Token* del, Token** end_out) {
  (void)update;
  (void)del;
  tk_logger::log(tk_log_trace, "SqlParser::ParseCreateTriggerBody");
  ParseLabelDeclaration(nullptr, true);
  Token* model = create != nullptr ? create : name;

  // A body of one TRY ... CATCH has no BEGIN of its own.
  Token* begin = ReadBodyBegin();
  if (begin != nullptr && IsSqlServerSource() && !IsSqlServerTarget()) {
    DropAtomicBlock();
  } else if (begin != nullptr) {
    Token* atomic = GetNextWordToken("ATOMIC");
    if (atomic != nullptr && IsTarget(SQL_ORACLE)) Token::Remove(atomic, true);
  }

  if (ConvertSequenceTrigger(create, table, timing, insert)) {
    Token* end = GetNextWordToken("END");
    Token* semi = end != nullptr ? GetNextCharToken(';') : nullptr;
    Token::RemoveRange(create, semi != nullptr ? semi : end);
    if (end_out != nullptr) *end_out = end;
    return true;
  }

  Token* opened = begin;  // the BEGIN of the converted body, read or added
  if (begin == nullptr && !IsSqlServerOrMySqlTarget()) {
    bool declare_ahead = false;
    if (IsSource(SQL_ORACLE)) {
      Token* next = GetNextToken();
      PushBack(next);
      declare_ahead = Is(next, "DECLARE");
    }
    if ((IsSource(SQL_ORACLE) && !declare_ahead) || IsSource(SQL_SQLSERVER, SQL_DB2)) {
      tk_logger::log(tk_log_trace, "Insert 'BEGIN' token");
      opened = Append(GetLastToken(), "\nBEGIN", model);
      routine_.trigger_begin = opened;
    }
  }

  routine_.body_start = begin;
  if (begin != nullptr) routine_.trigger_begin = begin;
  routine_.begin_stack.Add(begin != nullptr ? begin : GetLastToken());
  ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_TRIGGER, nullptr);
  if (opened != nullptr && IsTarget(SQL_POSTGRESQL)) {
    routine_.body_begin_out = opened;
    AddTableVariableCreates();
  }

  Token* end = GetNextWordToken("END");
  routine_.body_end = end;
  AddTempTableDrops(end);
  CloseLocalCursors(end);
  // A trigger function must return its row, or NULL after the event.
  const char* result = frame_.trigger_return == TRIGGER_RETURNS_NULL ? "RETURN NULL;"
                       : frame_.trigger_return == TRIGGER_RETURNS_NEW ? "RETURN NEW;" : nullptr;
  if (result != nullptr && end != nullptr) {
    Token* first_blank = end;
    while (first_blank->prev != nullptr && Token::IsBlank(first_blank->prev) && !first_blank->prev->IsRemoved())
      first_blank = first_blank->prev;
    AddTriggerExit(end);
    Prepend(end, result, end);
    if (first_blank == end) {
      PrependRaw(end, " ");
    } else {
      for (Token* b = first_blank; b != nullptr && Token::IsBlank(b); b = b->next) {
        if (b->flags & TOKEN_INSERTED) break;
        PrependCopy(end, b);
      }
    }
  }
  if (begin == nullptr && end == nullptr && IsOracleOrPostgreSqlTarget()) {
    tk_logger::log(tk_log_trace, "Insert 'END' token");
    Token* last = GetLastToken();
    if (result != nullptr) {
      Append(last, "\n", model);
      AddTriggerExit(Append(last, result, model));
    }
    Append(last, "\nEND;", model);
  }

  Token* semi = GetNextCharToken(';');
  if (semi == nullptr) {
    ParseRoutineEndName(name, end);
    semi = GetNextCharToken(';');
    if (semi == nullptr && end != nullptr) AppendRaw(end, ";");
  }
  ParseDelimiterLine();
  if (end != nullptr) CommentOutAfterRoutineEnd(name);
  if (end_out != nullptr) *end_out = end;
  return true;
}
