// The FROM clause with its joins and table hints, and the WHERE clause of
// DELETE and UPDATE.
#include <cctype>
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/queries/join_words.h"
#include "sqlparser/queries/query_words.h"
#include "sqlparser/statements/dml_readers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

using sqlquery::IsCharToken;
using sqlquery::Is;
using sqlquery::Len;
using sqlquery::Txt;

namespace {

// Table hints that T-SQL also accepts without WITH: t (NOLOCK).
bool IsHintWord(const Token* t) {
  static constexpr std::string_view kHints[] = {
      "NOLOCK",       "READUNCOMMITTED", "UPDLOCK",   "ROWLOCK",           "HOLDLOCK",         "TABLOCK",
      "TABLOCKX",     "PAGLOCK",         "XLOCK",     "READPAST",          "READCOMMITTED",    "READCOMMITTEDLOCK",
      "REPEATABLEREAD", "SERIALIZABLE",  "NOWAIT",    "INDEX",             "FORCESEEK",        "FORCESCAN",
      "NOEXPAND",     "SNAPSHOT",        "KEEPIDENTITY", "KEEPDEFAULTS",   "IGNORE_CONSTRAINTS", "IGNORE_TRIGGERS",
      "FASTFIRSTROW", "SPATIAL_WINDOW_MAX_CELLS"};
  for (std::string_view w : kHints)
    if (Is(t, w)) return true;
  return false;
}

// The row-lock words of a hint list from `first` to its ")": UPDLOCK and
// XLOCK lock rows to update them, HOLDLOCK and SERIALIZABLE hold the rows
// read (and a range) to the transaction's end.
void ReadLockWords(Token* first, Token* close, RoutineState::LockHint& lock) {
  for (Token* t = first; t != nullptr && t != close; t = t->next) {
    // READPAST skips the rows the lock would wait for.
    if (Is(t, "READPAST")) lock.skip = true;
    const bool update = Is(t, "UPDLOCK") || Is(t, "XLOCK");
    const bool range = Is(t, "HOLDLOCK") || Is(t, "SERIALIZABLE");
    if (!update && !range) continue;
    if (lock.hint == nullptr) lock.hint = t;
    lock.update = lock.update || update;
    lock.range = lock.range || range;
  }
}

// The name FOR UPDATE OF takes for a table item: its alias, else the table's
// name without its schema.
std::string LockedName(Token* table, Token* alias) {
  std::string name = OutputText(alias != nullptr ? alias : table);
  if (alias != nullptr) return name;
  char quote = 0;
  size_t last_dot = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (quote != 0) {
      if (name[i] == quote) quote = 0;
    } else if (name[i] == '"') {
      quote = '"';
    } else if (name[i] == '.') {
      last_dot = i;
    }
  }
  return last_dot == std::string::npos ? name : name.substr(last_dot + 1);
}

// A name's parts in lower case, without their brackets or quotes: the
// schema of "master..t" is the empty part.
std::vector<std::string> LowerNameParts(std::string_view name) {
  std::vector<std::string> parts(1);
  char close = 0;
  for (char c : name) {
    if (close != 0) {
      if (c == close) close = 0;
      else parts.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else if (c == '[' || c == '"') {
      close = c == '[' ? ']' : '"';
    } else if (c == '.') {
      parts.emplace_back();
    } else {
      parts.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return parts;
}

// SQL Server's system tables of old, kept as views of its catalogue (and
// msdb's job tables): names a user table may not take without a clash.
bool IsOldSystemTable(std::string_view name) {
  static constexpr std::string_view kTables[] = {
      "sysaltfiles",   "syscacheobjects", "syscharsets",     "syscolumns",  "syscomments",   "sysconfigures",
      "sysconstraints", "syscurconfigs",  "sysdatabases",    "sysdepends",  "sysdevices",    "sysfilegroups",
      "sysfiles",      "sysforeignkeys",  "sysfulltextcatalogs", "sysindexes", "sysindexkeys", "syslanguages",
      "syslockinfo",   "syslogins",       "sysmembers",      "sysmessages", "sysobjects",    "sysoledbusers",
      "sysperfinfo",   "syspermissions",  "sysprocesses",    "sysprotects", "sysreferences", "sysremotelogins",
      "sysservers",    "systypes",        "sysusers",        "sysjobs",     "sysjobsteps",   "sysjobhistory",
      "sysjobschedules", "sysschedules",  "sysjobactivity",  "sysjobservers", "sysalerts",   "sysoperators",
      "syscategories"};
  for (std::string_view t : kTables)
    if (name == t) return true;
  return false;
}

// Reads from `t`, just after a "(", to the ")" that closes it; null when the
// statement or the input ends first.
Token* ReadToClose(SqlParser& p, Token* t) {
  int depth = 1;
  for (; t != nullptr; t = p.GetNextToken()) {
    if (IsCharToken(t, '(')) {
      ++depth;
    } else if (IsCharToken(t, ')') && --depth == 0) {
      return t;
    } else if (IsCharToken(t, ';')) {
      return nullptr;
    }
  }
  return nullptr;
}

// The JSON path of an OPENJSON column given without one: $.name, quoted
// when the name is not a plain word.
std::string DefaultJsonPath(const Token* column) {
  std::string name = SourceText(column);
  if (name.size() >= 2 && (name.front() == '[' || name.front() == '"')) name = name.substr(1, name.size() - 2);
  bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
  for (char c : name) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (plain) return "'$." + QuotesDoubled(name) + "'";
  std::string quoted;
  for (char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return "'$.\"" + QuotesDoubled(quoted) + "\"'";
}

// OPENJSON(json[, path]) WITH (name type [path] [AS JSON], ...) for
// PostgreSQL: a subquery over the rows the support file's openjson_rows
// gives (each element of an array, or the object), each column the value at
// its path cast to its type (JSON_QUERY for AS JSON), a binary type's
// Base64 text decoded.
// One column definition of OPENJSON ... WITH: name type [path] [AS JSON].
struct JsonColumn {
  Token* name = nullptr;
  Token* type = nullptr;
  Token* type_end = nullptr;
  Token* path = nullptr;  // null: $.name
  bool as_json = false;
};

void ConvertOpenJsonColumns(SqlParser& p, Token* name, Token* close, Token* with, Token* list_close,
                            const std::vector<JsonColumn>& columns) {
  std::string select = "(SELECT ";
  for (const JsonColumn& c : columns) {
    if (&c != &columns.front()) select += ", ";
    std::string at = c.path != nullptr ? OutputText(c.path) : DefaultJsonPath(c.name);
    if (at.size() > 1 && (at[0] == 'N' || at[0] == 'n') && at[1] == '\'') at.erase(0, 1);
    // SQL Server reads a binary column's text as Base64.
    if (!c.as_json && (Is(c.type, "VARBINARY") || Is(c.type, "BINARY") || Is(c.type, "IMAGE")))
      select += "decode(JSON_VALUE(openjson_row, " + at + "), 'base64') AS " + OutputText(c.name);
    else
      select += "CAST(" + std::string(c.as_json ? "JSON_QUERY" : "JSON_VALUE") + "(openjson_row, " + at + ") AS " +
                OutputRange(c.type, c.type_end) + ") AS " + OutputText(c.name);
  }
  Token::ChangeRaw(name, select + " FROM openjson_rows");
  p.AppendRaw(close, " AS openjson_row)");
  RemoveRun(with, list_close);
  for (Token* b = with->prev; b != nullptr && (Token::IsBlank(b) || b->IsRemoved()) && b->type != TOKEN_COMMENT;
       b = b->prev)
    b->flags |= TOKEN_REMOVED;
  // A subquery in FROM needs an alias.
  Token* next = p.GetNextToken();
  if (!Is(next, "AS") && !sqlquery::IsAliasWord(p, next)) p.AppendRaw(list_close, " AS openjson");
  if (next != nullptr) p.PushBack(next);
}

// OPENJSON(...) WITH (column definitions): the columns of the function's
// result, no hints; converted for PostgreSQL, else kept as written.
void ReadResultColumns(SqlParser& p, Token* name, Token* close) {
  Token* with = p.GetNextWordToken("WITH");
  if (with == nullptr) return;
  Token* open = p.GetNextCharToken('(');
  Token* first = open != nullptr ? p.GetNextToken() : nullptr;
  bool defined = first != nullptr && (first->type == TOKEN_WORD || first->type == TOKEN_IDENT) && !IsHintWord(first);
  if (!defined) {
    p.PushBack(with);
    return;
  }
  bool convert = Is(name, "OPENJSON") && p.IsSqlServerSource() && p.IsTarget(SQL_POSTGRESQL);
  if (!convert) {
    if (ReadToClose(p, first) == nullptr) p.PushBack(with);
    return;
  }
  std::vector<JsonColumn> columns;
  for (Token* column = first;; column = p.GetNextToken()) {
    Token* type = column != nullptr ? p.GetNextToken() : nullptr;
    if (type == nullptr || type->type != TOKEN_WORD) break;
    p.ConvertIdentifier(column, IDENT_NAME);
    p.ParseDataType(type, TYPE_CAST);
    Token* type_end = WithInsertedAfter(p.GetLastToken());
    Token* path = p.GetNextToken();
    if (path != nullptr && path->type != TOKEN_STRING) {
      p.PushBack(path);
      path = nullptr;
    }
    Token* as = p.GetNextWordToken("AS");
    Token* json = as != nullptr ? p.GetNextWordToken("JSON") : nullptr;
    if (as != nullptr && json == nullptr) break;
    columns.push_back({column, type, type_end, path, json != nullptr});
    if (p.GetNextCharToken(',') != nullptr) continue;
    if (Token* list_close = p.GetNextCharToken(')')) {
      ConvertOpenJsonColumns(p, name, close, with, list_close, columns);
      return;
    }
    break;
  }
  // Not read: to the ")" as written.
  if (ReadToClose(p, p.GetNextToken()) == nullptr) p.PushBack(with);
}

// The arguments of a table-valued function after its name, when "(" follows;
// the ")" that closes them, or null.
Token* ReadTableFunctionArguments(SqlParser& p) {
  Token* name = p.GetLastToken();
  Token* open = p.GetNextCharToken('(');
  if (open == nullptr) return nullptr;
  Token* first = p.GetNextToken();
  if (IsHintWord(first)) {  // t (NOLOCK): a hint, read by the caller
    p.PushBack(open);
    return nullptr;
  }
  p.PushBack(first);
  if (p.IsSqlServerSource() && p.IsTarget(SQL_POSTGRESQL)) {
    p.WriteRoutineName(name);
    // Fitted as the function's definition is: PostgreSQL would cut it otherwise.
    p.FitNameOf(name);
    p.WarnMissingBuiltin(name);
  }
  if (Token* close = p.GetNextCharToken(')')) return close;
  do {
    Token* arg = p.GetNextToken();
    if (arg == nullptr) return nullptr;
    if (!p.ParseExpression(arg, EXPR_NORMAL)) {
      p.PushBack(arg);
      break;
    }
  } while (p.GetNextCharToken(',') != nullptr);
  Token* close = p.GetNextCharToken(')');
  if (close != nullptr) {
    p.FitCallArguments(name, open, close);
    p.LeaveOutDefaultArguments(name, open, close);
    ReadResultColumns(p, name, close);
  }
  return close;
}

}  // namespace

bool SqlParser::ParseTableHints(bool bare) {
  bool any = false;
  for (;;) {
    Token* with = GetNextWordToken("WITH");
    if (with == nullptr && !bare) return any;
    Token* open = GetNextCharToken('(');
    if (open == nullptr) {
      PushBack(with);
      return any;
    }
    Token* word = GetNextToken();
    if (!IsHintWord(word)) {
      PushBack(with != nullptr ? with : open);
      return any;
    }
    tk_logger::log(tk_log_detail, "option=%.*s", Len(word), Txt(word));
    // The hint list runs to the matching ")"; one that is not closed stays.
    Token* close = ReadToClose(*this, word);
    if (close == nullptr) {
      PushBack(with != nullptr ? with : open);
      return any;
    }
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) ReadLockWords(word, close, routine_.read_lock_hint);
    if (!IsSqlServerTarget()) {
      Token* first = with != nullptr ? with : open;
      Token* last = close;
      PushBack(GetNextToken());  // the blank after the hint is scanned now
      Token::RemoveRange(first, last);
      // t (NOLOCK) JOIN: one blank is enough between the table and the join.
      Token* before = first->prev;
      if (before != nullptr && !before->IsRemoved() && before->chr == ' ' && Token::IsBlank(last->next))
        before->flags |= TOKEN_REMOVED;
    }
    any = true;
  }
}

Token* SqlParser::ParseTableFunctionCall() { return ReadTableFunctionArguments(*this); }

void SqlParser::NoteLockHint(Token* table, Token* alias, bool nullable) {
  RoutineState::LockHint lock = std::move(routine_.read_lock_hint);
  routine_.read_lock_hint = {};
  // A table without a hint too: a later change of the row read may lock it.
  if (table == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  if (lock.hint == nullptr && !routine_.isolation_locks.empty()) {
    // The routine's isolation level locks what a hint does not.
    lock.hint = table;
    lock.level = routine_.isolation_locks;
    lock.range = routine_.isolation_range;
  }
  std::string table_name = LockedName(table, nullptr);
  lock.table = NameKey(table_name);
  lock.name = alias != nullptr ? LockedName(table, alias) : std::move(table_name);
  lock.nullable = nullable;
  routine_.lock_hints.push_back(std::move(lock));
}

bool SqlParser::ParseSelectFromClause(Token* start, bool no_from_keyword, Token** from_out, Token** from_end,
                                      int* alias_counter, bool no_default_from, TokenTupleList* tables,
                                      bool first_read) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseSelectFromClause");
  Token* from = nullptr;
  if (!no_from_keyword) {
    from = GetNextWordToken("FROM");
    if (from == nullptr) {
      if (!no_default_from && start != nullptr) {
        Token* last = GetLastToken();
        if (IsTarget(SQL_ORACLE)) {
          Append(last, " FROM ", start);
          AppendRaw(last, "dual");
        } else if (IsTarget(SQL_DB2)) {
          Append(last, " FROM ", start);
          AppendRaw(last, "sysibm.sysdummy1");
        }
      }
      if (from_out != nullptr) *from_out = nullptr;
      if (from_end != nullptr) *from_end = nullptr;
      return true;
    }
  }

  int count = 0;
  bool dummy = false;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    bool derived = false;
    Token* table = nullptr;
    Token* call = nullptr;  // the name of a function called
    bool item_dummy = false;
    if (first_read) {
      PushBack(t);
      first_read = false;
      derived = true;
    } else if (IsCharToken(t, '(')) {
      if (!sqldml::ReadValuesTable(*this) && !ParseSubquery(t, SELECT_DERIVED_TABLE)) {
        ParseSelectFromClause(start, true, nullptr, nullptr, alias_counter, true, tables);
      } else if (IsCharToken(Token::SkipBlanks(t->next), '(')) {
        // ((SELECT ...) AS a JOIN b ON ...): the query read opens a join in
        // parentheses, whose alias and joins follow.
        Token* after = GetNextToken();
        PushBack(after);
        if (!IsCharToken(after, ')')) ParseSelectFromClause(start, true, nullptr, nullptr, alias_counter, true, tables, true);
      }
      derived = GetNextCharToken(')') != nullptr;
    } else if (Is(t, "TABLE") && GetNextCharToken('(') != nullptr) {
      ParseExpression();
      GetNextCharToken(')');
    } else {
      if (t->type == TOKEN_CHAR || t->type == TOKEN_STRING || sqlquery::IsQueryStopWord(*this, t)) {
        PushBack(t);
        break;
      }
      PushBack(t);
      bool nodes = ReadXmlNodesTable();  // x.nodes('path') AS t(c), with its alias
      table = nodes ? nullptr : GetNextIdentToken(IDENT_OBJECT);
      if (table == nullptr && !nodes) break;
      if (table != nullptr && routine_.table_parameters.head != nullptr) ConvertTableParameterReference(table);
      if (Is(table, "dual")) {
        if (IsTarget(SQL_POSTGRESQL_SIBLING)) Token::Change(table, "_v_dual", nullptr);
        item_dummy = true;
      } else if (Is(table, "SYSIBM.SYSDUMMY1") || Is(table, "SYSIBM.SYSDUMMY") || Is(table, "SYSTEM.IOTA")) {
        if (IsTarget(SQL_ORACLE)) {
          Token::Change(table, "dual", nullptr);
          item_dummy = true;
        }
      }
      if (!nodes && ReadTableFunctionArguments(*this) != nullptr) call = table;
      if (call == nullptr) WarnCatalogView(table);
      ParseSystemTimeClause();
    }
    ++count;
    dummy = item_dummy;
    routine_.read_lock_hint = {};
    ParseTableHints();
    Token* item_end = GetLastToken();
    Token* next = GetNextToken();
    tk_logger::log(tk_log_detail, "first_end=%.*s", LenOrNull(item_end), TxtOrNull(item_end));
    tk_logger::log(tk_log_detail, "second=%.*s", LenOrNull(next), TxtOrNull(next));

    WarnPivot(next);
    // The alias, with hints also after it.
    Token* as = Is(next, "AS") ? next : nullptr;
    if (as != nullptr) next = GetNextToken();
    if (as != nullptr ? next != nullptr && (next->type == TOKEN_WORD || next->type == TOKEN_IDENT)
                      : sqlquery::IsAliasWord(*this, next)) {
      ConvertTableAlias(next);
      if (!derived && table != nullptr && tables != nullptr) tables->Add(next, table);
      if (derived) sqldml::ReadDerivedColumnNames(*this);
      if (call != nullptr) WriteCallColumns(call, next, nullptr);
      if (call != nullptr) NoteTextRows(call, next);
      ParseTableHints();
      NoteLockHint(derived || call != nullptr ? nullptr : table, next, false);
      next = GetNextToken();
      WarnPivot(next);
    } else {
      if (as != nullptr) {
        PushBack(as);
        next = GetNextToken();
      }
      NoteLockHint(derived || call != nullptr ? nullptr : table, nullptr, false);
      if (call != nullptr) WriteCallColumns(call, nullptr, item_end);
      if (call != nullptr) NoteTextRows(call, nullptr);
      if (derived && IsTarget(SQL_SQLSERVER)) AddSqlServerTableAlias(item_end, alias_counter);
      if (table != nullptr && tables != nullptr) tables->Add(table, table);
    }

    if (ParseJoinClause(table, next, derived, tables)) next = GetNextToken();
    if (IsCharToken(next, ',')) continue;
    PushBack(next);
    break;
  }

  if (count == 1 && dummy && from != nullptr &&
      (IsTarget(SQL_SQLSERVER) || (IsMySqlTarget() && !IsSource(SQL_ORACLE))))
    Token::RemoveRange(from, GetLastToken());
  if (from_out != nullptr) *from_out = from;
  if (from_end != nullptr) *from_end = GetLastToken();
  return true;
}

bool SqlParser::ParseJoinClause(Token* table, Token* next, bool derived, TokenTupleList* tables) {
  if (next == nullptr) return false;
  const sqlquery::JoinSyntax syntax{.apply = true, .outer_join = true};
  sqlquery::JoinWords words = sqlquery::ReadJoinWords(*this, next, syntax);
  if (words.join == nullptr) {
    // An alias the caller did not read, then the join.
    if (table == nullptr || !sqlquery::IsAliasWord(*this, next)) return false;
    if (!derived && tables != nullptr) tables->Add(next, table);
    Token* after = GetNextToken();
    words = sqlquery::ReadJoinWords(*this, after, syntax);
    if (words.join == nullptr) {
      PushBack(after);
      return false;
    }
  }
  Token* join = words.join;
  bool on_follows = words.HasCondition();
  tk_logger::log(tk_log_detail, "SqlParser::ParseJoinClause(%.*s)", Len(join), Txt(join));
  // CROSS APPLY x: CROSS JOIN LATERAL x; OUTER APPLY x: LEFT JOIN LATERAL x
  // ON TRUE, which keeps the rows x has nothing for. LATERAL stands only
  // before a subquery or a function call.
  bool apply = words.form == sqlquery::JoinForm::kApply && IsTarget(SQL_POSTGRESQL);
  bool outer_apply = apply && Is(words.first, "OUTER");
  if (outer_apply) Token::Change(words.first, "LEFT", words.first);

  // The joined item: a subquery, a parenthesised join or a table.
  Token* t = GetNextToken();
  if (t == nullptr) return true;
  Token* close = nullptr;  // ")" of a derived table
  Token* call = nullptr;   // the name of a function called, and its ")"
  Token* call_end = nullptr;
  Token* joined_table = nullptr;
  if (IsCharToken(t, '(')) {
    if (sqldml::ReadValuesTable(*this)) {
      // the rows are read
    } else if (Token* query = GetSelectStart()) {
      ParseSelectStatement(query, ROUTINE_NONE, SELECT_JOINED, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
      ParseSelectFromClause(nullptr, true, nullptr, nullptr, nullptr, true, nullptr);
    }
    close = GetNextCharToken(')');
    if (apply) Token::Change(join, "JOIN LATERAL", join);
  } else {
    PushBack(t);
    if (ReadXmlNodesTable()) {  // x.nodes('path') AS t(c), with its alias
      if (apply) Token::Change(join, "JOIN LATERAL", join);
    } else {
      Token* name = GetNextIdentToken(IDENT_OBJECT);
      if (apply) Token::Change(join, "JOIN", join);
      if (name == nullptr) return true;
      joined_table = name;
      if (routine_.table_parameters.head != nullptr) ConvertTableParameterReference(name);
      if (Token* call_close = ReadTableFunctionArguments(*this)) {
        call = name;
        call_end = call_close;
      } else {
        WarnCatalogView(name);
      }
      if (apply && GetLastToken() != name) Token::Change(join, "JOIN LATERAL", join);  // name(arguments)
      ParseSystemTimeClause();
    }
  }
  routine_.read_lock_hint = {};
  ParseTableHints();
  // The joined table's rows may be NULL; RIGHT and FULL make those before it so.
  const bool nullable = Is(words.first, "LEFT") || Is(words.first, "FULL") || outer_apply;
  if (Is(words.first, "RIGHT") || Is(words.first, "FULL")) {
    for (size_t i = routine_.lock_hints_begin; i < routine_.lock_hints.size(); ++i)
      routine_.lock_hints[i].nullable = true;
  }
  Token* locked_table = call == nullptr ? joined_table : nullptr;

  Token* on = GetNextWordToken("ON");
  if (on != nullptr) NoteLockHint(locked_table, nullptr, nullable);  // no alias
  if (on != nullptr && call != nullptr) NoteTextRows(call, nullptr);
  if (on == nullptr) {
    Token* as = GetNextWordToken("AS");
    Token* alias = GetNextToken();
    if (as != nullptr ? alias != nullptr && alias->type != TOKEN_CHAR : sqlquery::IsAliasWord(*this, alias)) {
      ConvertTableAlias(alias);
      if (close != nullptr) sqldml::ReadDerivedColumnNames(*this);
      if (call != nullptr) WriteCallColumns(call, alias, nullptr);
      if (call != nullptr) NoteTextRows(call, alias);
      ParseTableHints();
      NoteLockHint(locked_table, alias, nullable);
      on = GetNextWordToken("ON");
    } else {
      NoteLockHint(locked_table, nullptr, nullable);
      PushBack(as != nullptr ? as : alias);
      if (call != nullptr) WriteCallColumns(call, nullptr, call_end);
      if (call != nullptr) NoteTextRows(call, nullptr);
      // A LATERAL subquery needs an alias.
      if (apply && close != nullptr) {
        AppendRaw(close, " apply" + std::to_string(++routine_.apply_alias_count));
      }
    }
  }
  if (outer_apply) {
    if (on != nullptr) PushBack(on);
    on = nullptr;
    AppendRaw(GetLastToken(), " ON TRUE");
  }
  if (on != nullptr && on_follows) ParseBooleanExpression(COND_JOIN_ON, on, nullptr, nullptr, nullptr, nullptr);
  else if (on != nullptr) PushBack(on);

  // A further join.
  Token* further = GetNextToken();
  if (further != nullptr && !ParseJoinClause(nullptr, further, false, nullptr)) PushBack(further);
  return true;
}

bool SqlParser::ParseSystemTimeClause() {
  Token* f = GetNextWordToken("FOR");
  if (f == nullptr) return false;
  Token* system_time = GetNextWordToken("SYSTEM_TIME");
  if (system_time == nullptr) {
    PushBack(f);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseSystemTimeClause");
  // AS OF t, FROM a TO b, BETWEEN a AND b, CONTAINED IN (a, b) or ALL.
  auto value = [&]() {
    Token* v = GetNextToken();
    if (v != nullptr && !ParseExpression(v, EXPR_NORMAL)) PushBack(v);
  };
  std::string form = "FOR SYSTEM_TIME";
  if (GetNextWordToken("AS") != nullptr) {
    GetNextWordToken("OF");
    form += " AS OF";
    value();
  } else if (GetNextWordToken("FROM") != nullptr) {
    form += " FROM ... TO";
    value();
    if (GetNextWordToken("TO") != nullptr) value();
  } else if (GetNextWordToken("BETWEEN") != nullptr) {
    form += " BETWEEN";
    value();
    if (GetNextWordToken("AND") != nullptr) value();
  } else if (GetNextWordToken("CONTAINED") != nullptr) {
    form += " CONTAINED IN";
    GetNextWordToken("IN");
    if (GetNextCharToken('(') != nullptr) {
      value();
      if (GetNextCharToken(',') != nullptr) value();
      GetNextCharToken(')');
    }
  } else if (GetNextWordToken("ALL") != nullptr) {
    form += " ALL";
  }
  if (!IsTarget(SQL_POSTGRESQL)) return true;
  if (routine_.object_type != ROUTINE_NONE) {
    routine_.unconverted_clause = "FOR SYSTEM_TIME";
    WarnStatementOnce(f, form + " commented out with its statement, which raises where it runs: PostgreSQL has no "
                                "system-versioned tables");
  } else {
    WarnStatementOnce(f, form + " kept as written: PostgreSQL has no system-versioned tables and rejects it");
  }
  return true;
}

bool SqlParser::ParseWhereClause(WhereOwner kind, Token** where, Token** end, int* row_limit) {
  Token* w = GetNextWordToken("WHERE");
  if (w == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseWhereClause(%d)", kind);
  if (where != nullptr) *where = w;
  if (Token* current = GetNextWordToken("CURRENT")) {
    Token* of = GetNextWordToken("OF");
    Token* name = of != nullptr ? GetNextIdentToken(IDENT_NAME) : nullptr;
    if (name != nullptr) {
      if (kind == WHERE_OF_UPDATE || kind == WHERE_OF_DELETE) routine_.current_of_cursors.Add(name);
      return true;
    }
    PushBack(current);
  }
  int kept = 0;
  ParseBooleanExpression(COND_WHERE, w, &kept, row_limit, nullptr, nullptr);
  if (row_limit != nullptr && *row_limit > 0 && kept == 0) Token::Remove(w, true);
  if (end != nullptr) *end = GetLastToken();
  return true;
}

void SqlParser::AddSqlServerTableAlias(Token* after, int* counter) {
  if (after == nullptr) return;
  std::string alias = " s";
  if (counter != nullptr && *counter > 0) alias += std::to_string(*counter);
  AppendRaw(after, alias);
  if (counter != nullptr) ++*counter;
}

void SqlParser::WriteCallColumns(Token* name, Token* alias, Token* call_end) {
  if (name == nullptr || name->source == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  const ScriptTypes::TableFunctionColumns* columns =
      script_types_.FindTableFunction(std::string_view(name->source, name->source_len));
  if (columns == nullptr) return;
  // Column names after the alias, as T-SQL allows: PostgreSQL wants the types too.
  Token* open = alias != nullptr ? GetNextCharToken('(') : nullptr;
  if (open != nullptr || columns->empty()) {
    PushBack(open);
    WarnEntry(name, "inline table function " + SourceText(name) +
                        " called without a column list: PostgreSQL needs the columns and their types");
    return;
  }
  std::string list = alias != nullptr ? "(" : " AS (";
  for (const auto& [column, type] : *columns) {
    if (list.back() != '(') list += ", ";
    list += column + " " + type;
  }
  AppendRaw(alias != nullptr ? alias : call_end, list + ")");
}

void SqlParser::NoteTextRows(Token* call, const Token* alias) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || !number_kinds::IsTextRowsCall(call)) return;
  script_types_.UseTextRows(alias != nullptr && alias->source != nullptr
                                ? std::string_view(alias->source, alias->source_len)
                                : std::string_view());
}

void SqlParser::WarnCatalogView(const Token* name) {
  if (learning_ || name == nullptr || name->source == nullptr || routine_.object_type == ROUTINE_NONE ||
      !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL))
    return;
  const std::string_view source(name->source, name->source_len);
  bool sys = false;  // every name checked here holds "sys"
  for (size_t i = 0; !sys && i + 3 <= source.size(); ++i) sys = EqualsNoCase(source.data() + i, "sys", 3);
  if (!sys) return;
  std::vector<std::string> parts = LowerNameParts(source);
  if (parts.size() < 2 && !IsOldSystemTable(parts.back())) return;
  const std::string_view schema = parts.size() >= 2 ? std::string_view(parts[parts.size() - 2]) : "";
  const std::string& object = parts.back();
  const char* kind = nullptr;
  if (schema == "sys") kind = object.compare(0, 3, "dm_") == 0 ? "dynamic management view" : "catalogue view";
  else if ((schema.empty() || schema == "dbo") && IsOldSystemTable(object)) kind = "system table";
  // master's and msdb's own tables (msdb.dbo.syspolicy_policies): every sys* name there is SQL Server's.
  else if (parts.size() >= 3 && (schema.empty() || schema == "dbo") && object.compare(0, 3, "sys") == 0 &&
           (parts[parts.size() - 3] == "msdb" || parts[parts.size() - 3] == "master"))
    kind = "system table";
  if (kind == nullptr) return;
  // The support file's views serve these in the database the routine runs in.
  if (parts.size() <= 2 && ((schema == "sys" && (object == "objects" || object == "tables" ||
                                                 object == "procedures" || object == "columns")) ||
                            (schema != "sys" && object == "sysobjects")))
    return;
  // A table of that name that the script creates is its own.
  if (script_types_.Find("", source) != nullptr) return;
  WarnStatementOnce(name, std::string(source) + " kept as written: SQL Server's " + kind +
                              ", which PostgreSQL does not have (its catalogue is pg_catalog and information_schema)");
}

void SqlParser::WarnPivot(const Token* word) {
  if (learning_ || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  for (std::string_view w : {"PIVOT", "UNPIVOT"})
    if (Is(word, w)) WarnEntry(word, std::string(w) + " kept as written: PostgreSQL has no " + std::string(w));
}
