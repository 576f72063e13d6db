// CREATE TABLE and the column definitions it shares with declared tables.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

// The one column of a PRIMARY KEY written between `from` (excluded) and
// `last`, as a key: `column` for PRIMARY KEY in its definition, the name in
// PRIMARY KEY (c) of a table's constraint; empty for none or several.
std::string PrimaryKeyColumn(Token* from, Token* last, const Token* column) {
  Token* primary = nullptr;
  std::vector<const Token*> names;
  int depth = 0;
  for (Token* t = from != nullptr ? Token::NextPastBlank(from) : nullptr; t != nullptr; t = Token::NextPastBlank(t)) {
    if (!(t->flags & TOKEN_INSERTED) && !Token::IsBlank(t) && t->type != TOKEN_COMMENT) {
      if (primary == nullptr) {
        if (Is(t, "PRIMARY")) primary = t;
        if (primary != nullptr && column != nullptr) break;
      } else if (IsCharToken(t, '(')) {
        if (++depth > 1) return std::string();
      } else if (IsCharToken(t, ')')) {
        if (depth == 1) break;
      } else if (depth == 1 && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) && !Is(t, "ASC") && !Is(t, "DESC")) {
        names.push_back(t);
      }
    }
    if (t == last) break;
  }
  if (primary == nullptr) return std::string();
  if (column != nullptr) return column->source != nullptr ? ScriptTypes::Key(SourceText(column)) : std::string();
  return names.size() == 1 && names[0]->source != nullptr ? ScriptTypes::Key(SourceText(names[0])) : std::string();
}

// PERIOD FOR SYSTEM_TIME (start, end) among a T-SQL table's columns, read as
// written: it names no column (WarnTemporalTable logs it).
bool ReadSystemTimePeriod(SqlParser& p) {
  if (!p.IsSqlServerSource()) return false;
  Token* period = p.GetNextWordToken("PERIOD");
  if (period == nullptr) return false;
  Token* for_word = p.GetNextWordToken("FOR");
  if (for_word == nullptr || p.GetNextWordToken("SYSTEM_TIME") == nullptr || p.GetNextCharToken('(') == nullptr) {
    p.PushBack(period);
    return false;
  }
  while (Token* t = p.GetNextToken())
    if (Token::IsChar(t, ')')) break;
  return true;
}

}  // namespace

void SqlParser::WarnTemporalTable(Token* first, Token* last) {
  if (learning_ || first == nullptr || last == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return;
  // The next word or sign of the statement as written.
  auto next = [last](Token* t) -> Token* {
    while (t != nullptr && t != last) {
      t = Token::NextPastBlank(t);
      if (t != nullptr && !Token::IsBlank(t) && t->type != TOKEN_COMMENT && (t->flags & TOKEN_INSERTED) == 0) return t;
    }
    return nullptr;
  };
  const char* kept = " kept as written: PostgreSQL has no system-versioned tables and rejects it";
  for (Token* t = first; t != nullptr; t = next(t)) {
    if (Is(t, "PERIOD")) {
      Token* for_word = next(t);
      if (Is(for_word, "FOR") && Is(next(for_word), "SYSTEM_TIME"))
        WarnStatementOnce(t, std::string("PERIOD FOR SYSTEM_TIME") + kept);
    } else if (Is(t, "GENERATED")) {
      Token* always = next(t);
      Token* as = Is(always, "ALWAYS") ? next(always) : nullptr;
      Token* row = Is(as, "AS") ? next(as) : nullptr;
      Token* edge = Is(row, "ROW") ? next(row) : nullptr;
      if (Is(edge, "START") || Is(edge, "END"))
        WarnStatementOnce(t, "GENERATED ALWAYS AS ROW " + SourceText(edge) + kept);
    } else if (Is(t, "SYSTEM_VERSIONING")) {
      Token* equals = next(t);
      Token* value = Token::IsChar(equals, '=') ? next(equals) : nullptr;
      std::string form = "SYSTEM_VERSIONING" + (value != nullptr ? " = " + SourceText(value) : std::string());
      // CREATE TABLE's WITH options go for PostgreSQL; ALTER TABLE's SET stays.
      if (t->IsRemoved())
        WarnStatementOnce(t, form + " left out: PostgreSQL has no system-versioned tables, so the table keeps no history");
      else
        WarnStatementOnce(t, form + kept);
    }
  }
}

// CREATE TABLE name (columns and constraints) or AS query, then the storage
// clauses and the statement's end; false when the name, "(" or ")" is missing.
bool SqlParser::ParseCreateTable(Token* create, Token* table) {
  tk_logger::log(tk_log_trace, "SqlParser::ParseCreateTable(%.*s,%.*s)", LenOrNull(create), TxtOrNull(create),
                 LenOrNull(table), TxtOrNull(table));
  if (_stats != nullptr) CountStatsWord(false, "CREATE TABLE statements");
  if (table == nullptr) return false;

  if (Token* if_word = GetNextWordToken("IF")) {
    Token* not_word = GetNextWordToken("NOT");
    Token* exists = not_word != nullptr ? GetNextWordToken("EXISTS") : nullptr;
    if (exists == nullptr) {
      PushBack(if_word);
    } else if (IsSqlServerOrOracleTarget()) {
      Token::RemoveRange(if_word, exists);
    }
  }

  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) {
    if (_stats != nullptr) RecordStatement(true, FirstNotNull(create, table), "CREATE TABLE");
    return false;
  }

  // A T-SQL temporary table (#t, ##t, tempdb..#t): PostgreSQL and the MySQL
  // family create it TEMPORARY; inside a routine it is dropped first, as T-SQL
  // drops it when the routine ends. The drop goes in before anything the
  // column readers put before the statement.
  std::string temp = name->source != nullptr ? TempTableName(SourceText(name)) : "";
  bool temporary = !temp.empty() || (name->source != nullptr && name->source[0] == '#') ||
                   Token::IsWordAt(name, "tempdb..", 0);
  bool postgres_temp = IsTarget(SQL_POSTGRESQL) && IsSqlServerSource() && !temp.empty();
  if (temporary && (IsMySqlTarget() || postgres_temp)) {
    _create_kind = CREATED_TEMPORARY_TABLE;
    Append(create, " TEMPORARY", create);
    if (postgres_temp && routine_.object_type != ROUTINE_NONE) {
      PrependTempTableDrop(create, temp, create);
      NoteCreatedTempTable(temp);
    }
  }

  AddObjectNote(NOTE_TABLE, name, create);
  ParseTeradataTableOptions();

  TokenRefList primary_key;
  TokenTupleList indexes;
  Token* identity = nullptr;
  Token* seed = nullptr;
  Token* increment = nullptr;
  uint8_t identity_kind = 1;
  Token* comment = nullptr;
  Token* last_column = nullptr;
  Token* last_body = nullptr;

  if (GetNextWordToken("AS") != nullptr) {
    Token* open = GetNextCharToken('(');
    Token* start = GetSelectStart();
    if (start != nullptr) TranslateQuery(*this, start, SELECT_CREATE_TABLE_AS);
    if (open != nullptr) GetNextCharToken(')');
    last_body = GetLastToken();
  } else {
    if (GetNextCharToken('(') == nullptr) {
      if (_stats != nullptr) RecordStatement(true, FirstNotNull(create, table), "CREATE TABLE");
      return false;
    }
    ParseColumnDefinitions(create, name, &primary_key, &identity, &seed, &increment, &identity_kind, &indexes,
                           &last_column);
    last_body = GetLastToken();
    Token* close = GetNextCharToken(')');
    if (close == nullptr) {
      if (_stats != nullptr) RecordStatement(true, FirstNotNull(create, table), "CREATE TABLE");
      return false;
    }
    AddObjectNote(NOTE_DISTRIBUTION, name, close);
    if (IsTarget(SQL_GREENPLUM) && primary_key.head != nullptr)
      AddDistributedBy(create, close, &primary_key, FindObjectNote(NOTE_DISTRIBUTION, name));
  }

  Token* auto_increment = nullptr;
  ParseTableOptions(name, &auto_increment, &comment, last_column, last_body);
  SqlServerDropGo();
  Token* semi = GetNextCharToken(';');
  Token* end = GetLastToken();
  if (IsTarget(SQL_DIALECT_15) && semi == nullptr) AppendRaw(end, ";");
  AddObjectNote(NOTE_TABLE_END, name, end);

  if (IsTarget(SQL_ORACLE) && comment != nullptr) {
    Token* at = Append(end, "\n\nCOMMENT ON TABLE ", create);
    at = AppendCopy(at, name);
    at = Append(at, " IS ", create);
    AppendCopy(at, comment);
  }
  if (IsTarget(SQL_ORACLE) && identity != nullptr) {
    if (semi == nullptr && !IsSqlServerSource()) AppendRaw(end, ";");
    AddIdentitySequenceTrigger(create, name, identity, GetLastToken(), seed, increment, identity_kind);
  }
  if (IsSource(SQL_MYSQL) && indexes.head != nullptr) MoveInlineIndexes(&indexes, GetLastToken());
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && indexes.head != nullptr)
    MoveTableIndexes(create, name, &indexes, WithInsertedAfter(GetLastToken()));

  WarnTemporalTable(create, GetLastToken());
  if (routine_.first_statement == nullptr) routine_.first_statement = create;
  routine_.last_statement = create;
  if (_stats != nullptr) RecordStatement(true, FirstNotNull(create, table), "CREATE TABLE", "Create table");
  return true;
}

// T-SQL's INDEX ix (columns) among a table's columns: PostgreSQL creates
// an index with a statement of its own, after the table's (which ends at
// `end`), on a line of its own as the CREATE's.
void SqlParser::MoveTableIndexes(Token* create, Token* table, TokenTupleList* indexes, Token* end) {
  const std::string indent = IndentOfLine(create);
  Token* at = end;
  for (TokenTuple* index = indexes->head; index != nullptr; index = index->next) {
    Token* from = index->First();
    Token* to = index->Second();
    if (from == nullptr || to == nullptr || from->IsRemoved()) continue;
    // Index names are unique in a schema, and all temporary tables share one.
    if (Token* name = index->Third(); name != nullptr && table != nullptr)
      if (std::string temp = TempIndexName(OutputText(name), SourceText(table)); !temp.empty())
        Token::ChangeRaw(name, temp);
    const std::string statement = OutputRange(from, WithInsertedAfter(to));
    // The first item of the list takes the "," after it.
    if (IsCharToken(GetPrevToken(from), '(')) {
      Token* after = Token::NextPastBlank(to);
      while (after != nullptr && (Token::IsBlank(after) || after->type == TOKEN_COMMENT)) after = Token::NextPastBlank(after);
      if (IsCharToken(after, ',')) Token::Remove(after, true);
    }
    Token::RemoveRange(from, to);
    DropWord(from);
    at = AppendRaw(at, "\n" + indent + statement + ";");
    WarnEntry(from, "INDEX " + (index->Third() != nullptr ? SourceText(index->Third()) + " " : std::string()) +
                        "written as " + statement + " after the table");
  }
}

bool SqlParser::ParseColumnDefinitions(Token* anchor, Token* table, TokenRefList* primary_key, Token** serial,
                                       Token** seed, Token** increment, uint8_t* identity_kind,
                                       TokenTupleList* indexes, Token** last_column) {
  bool any = false;
  const bool learn = table != nullptr && table->source != nullptr && IsSqlServerSource();
  if (learn) script_types_.StartTable(RoutineKey(), std::string_view(table->source, table->source_len));
  // The IDENTITY column and the columns an INSERT without a column list
  // fills: a computed one is filled by neither.
  Token* identity = nullptr;
  Token** identity_at = serial != nullptr ? serial : &identity;
  ScriptTypes::IdentityTable identity_table;
  auto done = [&](bool result) {
    // As written, with the sign before it.
    auto signed_number = [](const Token* number) {
      const Token* sign = number->prev;
      while (sign != nullptr && Token::IsBlank(sign)) sign = sign->prev;
      return (IsCharToken(sign, '-') ? "-" : "") + SourceText(number);
    };
    if (seed != nullptr && *seed != nullptr) identity_table.seed = signed_number(*seed);
    if (increment != nullptr && *increment != nullptr) identity_table.step = signed_number(*increment);
    if (learn && (!identity_table.identity.empty() || !identity_table.primary_key.empty()))
      script_types_.AddIdentityTable(RoutineKey(), std::string_view(table->source, table->source_len),
                                     std::move(identity_table));
    return result;
  };
  std::vector<TableColumnType> column_types;
  const bool computed = IsSqlServerSource() && IsTarget(SQL_POSTGRESQL);
  // A column commented out takes a comma with it: the one after it, else the
  // one before.
  bool commented = false;
  Token* comma_before = nullptr;
  for (;;) {
    commented = false;
    Token* before_constraint = GetLastToken();
    if (ParseTableConstraints(anchor, table, primary_key, indexes) || ReadSystemTimePeriod(*this)) {
      any = true;
      // A UNIQUE or FOREIGN KEY constraint after the key leaves it.
      if (std::string key = PrimaryKeyColumn(before_constraint, GetLastToken(), nullptr); learn && !key.empty())
        identity_table.primary_key = key;
    } else {
      Token* column = GetNextIdentToken(IDENT_COLUMN);
      if (column == nullptr) return done(any);
      if (_stats != nullptr) CountStatsWord(false, "Columns");
      Token* as = computed ? GetNextWordToken("AS") : nullptr;
      commented = as != nullptr && ParseComputedColumn(table, column, as, column_types, true);
      if (as == nullptr) ParseForColumn();
      if (as == nullptr) {
        Token* type = GetNextToken();
        if (type == nullptr) return done(true);
        ParseDataType(type, TYPE_DECLARATION);
        LearnColumn(table, column, type);  // with the length the type reader went past
        column_types.push_back({column, type, GetLastToken()});
        if (serial != nullptr && Token::IsWordAt(type, "SERIAL", 0)) *serial = column;
        Token* identity_before = *identity_at;
        ParseColumnConstraints(anchor, table, column, type, GetLastToken(), identity_at, seed, increment,
                               identity_kind);
        AddAliasNotNull(type, GetLastToken());
        if (learn && column->source != nullptr) {
          if (*identity_at == column && identity_before != column)
            identity_table.identity = ScriptTypes::Key(SourceText(column));
          else
            identity_table.filled.push_back(OutputText(column));
          if (std::string key = PrimaryKeyColumn(type, GetLastToken(), column); !key.empty())
            identity_table.primary_key = key;
        }
      }
      AddColumnNote(NOTE_COLUMN, table, column, GetLastToken());
      if (last_column != nullptr) *last_column = column;
      any = true;
    }
    Token* comma = GetNextCharToken(',');
    if (commented) {
      if (comma != nullptr) Token::Remove(comma, false);
      else if (comma_before != nullptr) Token::Remove(comma_before, false);
    }
    if (comma == nullptr) return done(true);
    comma_before = commented ? comma_before : comma;
    if (Token* close = GetNextCharToken(')')) {
      // T-SQL takes a comma before the closing parenthesis; PostgreSQL does not.
      if (IsTarget(SQL_POSTGRESQL)) comma->flags |= TOKEN_REMOVED;
      PushBack(close);
      return done(true);
    }
  }
}

// A column of a script type made NOT NULL (CREATE TYPE t FROM base NOT
// NULL) is NOT NULL unless it says NULL or NOT NULL itself: its domain
// leaves the clause out, as SQL Server applies it to table columns only.
void SqlParser::AddAliasNotNull(Token* type, Token* last) {
  if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL) || type == nullptr || type->source == nullptr ||
      last == nullptr)
    return;
  const ScriptTypes::Alias* alias = script_types_.FindAlias(std::string_view(type->source, type->source_len));
  if (alias == nullptr || !alias->not_null) return;
  Token* before = type;  // the word before `t`, blanks and comments aside
  int depth = 0;          // NULL in a CHECK's or a default's parentheses is a value
  for (Token* t = type->next; t != nullptr; t = t->next) {
    if (Token::IsBlank(t) || t->type == TOKEN_COMMENT || (t->flags & TOKEN_INSERTED)) {
      if (t == last) break;
      continue;
    }
    if (IsCharToken(t, '(')) ++depth;
    if (IsCharToken(t, ')') && depth > 0) --depth;
    // DEFAULT NULL gives a value, not the column's nullability.
    if (depth == 0 && Is(t, "NULL") && !Is(before, "DEFAULT")) return;
    before = t;
    if (t == last) break;
  }
  AppendRaw(WithInsertedAfter(last), " NOT NULL");
}

// Options after a Teradata table name, each after a ",".
bool SqlParser::ParseTeradataTableOptions() {
  bool any = false;
  for (;;) {
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    GetNextWordToken("NO");
    Token* word = GetNextToken();
    Token* last = nullptr;
    if (Is(word, "FALLBACK")) {
      last = word;
    } else if (Is(word, "BEFORE") || Is(word, "AFTER")) {
      // Removed only with its JOURNAL.
      last = GetNextWordToken("JOURNAL");
    } else if (Is(word, "CHECKSUM")) {
      Token* equals = GetNextCharToken('=');
      Token* value = equals != nullptr ? GetNextToken() : nullptr;
      last = value;  // removed only with "=" and a value
    } else if (Is(word, "DEFAULT")) {
      last = GetNextWordToken("MERGEBLOCKRATIO");
      if (last == nullptr) break;
    } else {
      PushBack(word);
      break;
    }
    any = true;
    if (last != nullptr && !IsTarget(SQL_TERADATA)) Token::RemoveRange(comma, last);
  }
  return any;
}

// Oracle: the sequence and the trigger that fill an identity column.
void SqlParser::AddIdentitySequenceTrigger(Token* create, Token* table, Token* column, Token* end, Token* seed,
                                           Token* increment, uint8_t kind) {
  if (!IsTarget(SQL_ORACLE) || end == nullptr || table == nullptr || column == nullptr) return;
  std::string table_name = OutputText(table);
  auto with_suffix = [&table_name](const char* suffix) { return NameWithSuffix(table_name, suffix); };
  std::string sequence = with_suffix("_seq");
  Token* at = Append(end, "\n\n", create);
  at = AppendRaw(at, "-- Generate ID using sequence and trigger");
  at = AppendRaw(at, "\n");
  at = Append(at, "CREATE SEQUENCE ", create);
  at = AppendRaw(at, sequence);
  at = Append(at, " START WITH ", create);
  at = seed != nullptr ? AppendCopy(at, seed) : AppendRaw(at, "1");
  at = Append(at, " INCREMENT BY ", create);
  at = increment != nullptr ? AppendCopy(at, increment) : AppendRaw(at, "1");
  at = Append(at, ";\n\n", create);
  at = Append(at, "CREATE OR REPLACE TRIGGER ", create);
  at = AppendRaw(at, with_suffix("_seq_tr"));
  at = Append(at, "\n BEFORE INSERT ON ", create);
  at = AppendCopy(at, table);
  at = Append(at, " FOR EACH ROW", create);
  if (kind == 1) {
    at = Append(at, "\n WHEN (NEW.", create);
    at = AppendCopy(at, column);
    at = Append(at, " IS NULL)", create);
  }
  at = Append(at, "\nBEGIN\n SELECT ", create);
  at = AppendRaw(at, sequence);
  at = Append(at, ".NEXTVAL INTO :NEW.", create);
  at = AppendCopy(at, column);
  Append(at, " FROM dual;\nEND;\n/", create);
}

