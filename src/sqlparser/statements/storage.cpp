// Storage clauses after a table or index body, and the options of declared
// temporary tables.
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Removes a clause with the spaces before it.
void RemoveStorageClause(Token* first, Token* last) {
  // The range is marked first, then the blanks before it, so that several removed options in a row
  // do not leave a run of spaces in the output.
  Token::RemoveRange(first, last);
  // Walks back from the clause over spaces and tabs. A line break ends the walk and stays, as does
  // a blank that an earlier call already removed.
  for (Token* b = first->prev; b != nullptr && (b->chr == ' ' || b->chr == '\t') && !b->IsRemoved(); b = b->prev)
    b->flags |= TOKEN_REMOVED;
}

}  // namespace

// Picks the reader for the source dialect and returns true when at least one option was taken.
// `auto_increment` and `comment` matter for MySQL sources, `last_column` and `last_body` for a
// Teradata primary index; the other readers do not touch them.
bool SqlParser::ParseTableOptions(Token* table, Token** auto_increment, Token** comment, Token* last_column,
                                  Token* last_body) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseTableOptions(%.*s)", Len(table), Txt(table));
  if (IsSource(SQL_ORACLE)) return ParseOraclePhysicalAttributes();

  if (IsSource(SQL_SQLSERVER)) {
    // ON filegroup or partition scheme, TEXTIMAGE_ON filegroup and WITH
    // options, in any order; the default filegroup is dropped for other
    // targets.
    bool any = false;
    // One clause is taken per pass, so WITH and ON may come in either order and repeat. The loop
    // ends at the first token that neither reader accepts.
    for (;;) {
      // Table options WITH (...) (compression, memory, distribution) go for
      // other targets as an index's do.
      if (Token* with = GetNextWordToken("WITH")) {
        if (!ParseSqlServerIndexOptions(with)) {
          // ParseSqlServerIndexOptions declined, so the reader goes back to WITH and the caller
          // can try it as something else.
          PushBack(with);
          break;
        }
        any = true;
        continue;
      }
      if (!ParseOnFilegroup()) break;
      any = true;
    }
    return any;
  }

  if (IsSource(SQL_MYSQL)) return ParseMySqlTableOptions(table, auto_increment, comment);
  if (IsSource(SQL_DB2)) return ParseDb2TableOptions();
  if (IsSource(SQL_INFORMIX)) return ParseInformixStorage();

  if (IsSource(SQL_TERADATA)) {
    bool any = false;
    for (;;) {
      Token* t = GetNextToken();
      if (t == nullptr) break;
      if (Is(t, "UNIQUE") || Is(t, "PRIMARY")) {
        Token* unique = Is(t, "UNIQUE") ? t : nullptr;
        // With UNIQUE the word PRIMARY must follow; without it `t` is PRIMARY itself. On failure
        // `t` is pushed back, which returns both words.
        Token* primary = unique != nullptr ? GetNextWordToken("PRIMARY") : t;
        if (primary == nullptr || !ParseTeradataPrimaryIndex(unique, primary, last_column, last_body)) {
          PushBack(t);
          break;
        }
      } else if (Is(t, "WITH")) {
        // NO is optional: WITH DATA leaves `no` null, WITH NO DATA sets it. DATA is required,
        // otherwise the reader goes back to WITH.
        Token* no = GetNextWordToken("NO");
        Token* data = GetNextWordToken("DATA");
        if (data == nullptr) {
          PushBack(t);
          break;
        }
        // Only the plain WITH DATA is dropped here. WITH NO DATA changes what the statement does,
        // so it stays in the text.
        if (no == nullptr && IsTarget(SQL_DIALECT_15)) Token::RemoveRange(t, data);
      } else {
        PushBack(t);
        break;
      }
      any = true;
    }
    return any;
  }

  if (IsSource(SQL_DIALECT_16)) {
    bool any = false;
    while (Token* in = GetNextWordToken("IN")) {
      Token* database = GetNextWordToken("DATABASE");
      if (!IsTarget(SQL_DIALECT_16)) Token::RemoveRange(in, database != nullptr ? database : in);
      any = true;
    }
    return any;
  }
  return false;
}

// The order decides who gets PCTFREE. ParseOraclePhysicalAttributes accepts that word too and, for
// a target other than Oracle, removes it with its number, so a DB2 source must try its own reader
// first.
bool SqlParser::ParseIndexStorage() {
  // DB2's PCTFREE is an index option of its own (a fill factor elsewhere).
  if (IsSource(SQL_DB2) && ParseDb2IndexOptions()) return true;
  if (ParseOraclePhysicalAttributes()) return true;
  return ParseDb2IndexOptions();
}

// Reads physical attributes in any order until a word it does not know, which is pushed back. It
// serves both table and index bodies, and ParseIndexStorage also calls it for sources other than
// Oracle.
bool SqlParser::ParseOraclePhysicalAttributes() {
  bool any = false;
  // The clauses are read in the same way for an Oracle target, so that the reader gets past them;
  // this flag decides whether most of them are removed.
  bool other = !IsTarget(SQL_ORACLE);
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    if (Is(t, "SEGMENT") || Is(t, "DB")) {
      Token* creation = GetNextWordToken("CREATION");
      Token* value = GetNextToken();
      if (other && creation != nullptr) Token::RemoveRange(t, FirstNotNull(value, creation));
    } else if (Is(t, "PCTFREE") || Is(t, "PCTUSED") || Is(t, "INITRANS") || Is(t, "MAXTRANS") ||
               Is(t, "PARALLEL")) {
      // PARALLEL alone stays; with its degree it goes.
      Token* number = GetNextToken();
      // A token that is no number belongs to the next clause and goes back. PCTFREE 10 INITRANS 2
      // takes two passes, with 10 and 2 as the numbers.
      if (!Token::IsNumber(number)) {
        PushBack(number);
        number = nullptr;
      }
      if (other && number != nullptr) Token::RemoveRange(t, number);
    } else if (Is(t, "COMPRESS")) {
      Token* value = GetNextToken();
      // COMPRESS may stand alone or with BASIC or a number. Unlike PARALLEL, it is removed for
      // other targets even without a value.
      if (!Is(value, "BASIC") && !Token::IsNumber(value)) {
        PushBack(value);
        value = nullptr;
      }
      if (other) Token::RemoveRange(t, FirstNotNull(value, t));
    } else if (Is(t, "NOCOMPRESS") || Is(t, "NOCACHE") || Is(t, "LOGGING") || Is(t, "NOLOGGING") ||
               Is(t, "NOPARALLEL") || Is(t, "NOMONITORING") || Is(t, "REVERSE")) {
      if (other) Token::RemoveRange(t, t);
    } else if (Is(t, "TABLESPACE")) {
      Token* name = GetNextToken();
      // Only the keyword changes and the name stays: TABLESPACE users becomes ON users for SQL
      // Server and IN users for DB2.
      if (IsTarget(SQL_SQLSERVER)) Token::Change(t, "ON", t);
      else if (IsTarget(SQL_DB2)) Token::Change(t, "IN", t);
      else Token::RemoveRange(t, FirstNotNull(name, t));
    } else if (Is(t, "STORAGE")) {
      if (!ParseStorageClause(t)) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "LOB")) {
      if (!ParseLobStorage(t)) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "COMPUTE")) {
      Token* statistics = GetNextWordToken("STATISTICS");
      if (statistics == nullptr) {
        PushBack(t);
        break;
      }
      if (other) Token::RemoveRange(t, statistics);
    } else if (Is(t, "ENABLE")) {
      Token* row = GetNextWordToken("ROW");
      // MOVEMENT is looked for only after ROW. If either is missing, the reader goes back to
      // ENABLE, which also returns a ROW already read.
      Token* movement = row != nullptr ? GetNextWordToken("MOVEMENT") : nullptr;
      if (movement == nullptr) {
        PushBack(t);
        break;
      }
      if (other) Token::RemoveRange(t, movement);
    } else if (!ParsePartitioning(t)) {
      // LOCAL, GLOBAL, PARTITION or SUBPARTITION start a partitioning.
      PushBack(t);
      break;
    }
    // Reached only when the pass took a clause: the branches that decline break out before it, so
    // a word given back does not count.
    any = true;
  }
  return any;
}

// Most branches only find the last token of their clause and leave the removal to the end of the
// pass. A branch that cannot complete its clause pushes `t` back and ends the loop.
bool SqlParser::ParseDb2TableOptions() {
  bool any = false;
  bool other = !IsTarget(SQL_DB2);
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    Token* last = nullptr;  // the clause's last token, removed from t for other targets
    if (Is(t, "IN")) {
      Token* name = GetNextToken();
      if (IsTarget(SQL_ORACLE)) {
        Token::Change(t, "TABLESPACE", t);
        // Oracle has no database before the tablespace: IN db1.ts1 becomes TABLESPACE ts1, the
        // text after the first dot. Without a name the text is empty, no dot is found, and the
        // null `name` is not changed.
        std::string text = name != nullptr ? OutputText(name) : "";
        size_t dot = text.find('.');
        if (dot != std::string::npos) Token::ChangeRaw(name, text.substr(dot + 1));
      } else {
        last = FirstNotNull(name, t);
      }
    } else if (Is(t, "INDEX")) {
      Token* in = GetNextWordToken("IN");
      if (in == nullptr) {
        PushBack(t);
        break;
      }
      last = FirstNotNull(GetNextToken(), in);
    } else if (Is(t, "COMPRESS") || Is(t, "CCSID") || Is(t, "AUDIT") || Is(t, "APPEND")) {
      last = FirstNotNull(GetNextToken(), t);
    } else if (Is(t, "DATA")) {
      Token* capture = GetNextWordToken("CAPTURE");
      if (capture == nullptr) {
        PushBack(t);
        break;
      }
      last = FirstNotNull(GetNextToken(), capture);
    } else if (Is(t, "NOT")) {
      last = GetNextWordToken("VOLATILE");
      if (last == nullptr) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "VOLATILE")) {
      last = t;
    } else if (Is(t, "WITH")) {
      Token* restrict = GetNextWordToken("RESTRICT");
      Token* on = restrict != nullptr ? GetNextWordToken("ON") : nullptr;
      // Each word is asked for only when the one before it was found, so `last` is set for the
      // full WITH RESTRICT ON DROP alone. Any shorter form is given back from WITH.
      last = on != nullptr ? GetNextWordToken("DROP") : nullptr;
      if (last == nullptr) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "PARTITION")) {
      Token* by = GetNextWordToken("BY");
      Token* kind = by != nullptr ? GetNextToken() : nullptr;
      if (Is(kind, "SIZE")) {
        last = kind;
        if (Token* every = GetNextWordToken("EVERY")) {
          Token* n = GetNextToken();
          Token* g = GetNextWordToken("G");
          // The clause ends at the furthest part present: at G in EVERY 4 G, at 4 in EVERY 4, at
          // EVERY when nothing follows.
          last = FirstNotNull(g, n, every);
        }
      } else if (by != nullptr) {
        // The word after BY was read only to test for SIZE. It goes back because
        // ParseDb2RangePartition starts reading right after BY.
        PushBack(kind);
        if (!ParseDb2RangePartition(t, by)) {
          PushBack(t);
          break;
        }
      } else {
        PushBack(t);
        break;
      }
    } else if (Is(t, "ORGANIZE")) {
      Token* by = GetNextWordToken("BY");
      Token* what = by != nullptr ? GetNextToken() : nullptr;
      if (!Is(what, "COLUMN") && !Is(what, "ROW")) {
        PushBack(t);
        break;
      }
    } else {
      PushBack(t);
      break;
    }
    // `last` is null when the clause was rewritten in place, as IN is for Oracle, or was left to
    // ParseDb2RangePartition.
    if (other && last != nullptr) Token::RemoveRange(t, last);
    any = true;
  }
  return any;
}

bool SqlParser::ParseInformixStorage() {
  bool any = false;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    Token* last = nullptr;
    if (Is(t, "EXTENT") || Is(t, "NEXT") || Is(t, "LOCK")) {
      // EXTENT and NEXT need SIZE after them, LOCK needs MODE; the value is the token after that.
      Token* second = GetNextWordToken(Is(t, "LOCK") ? "MODE" : "SIZE");
      if (second == nullptr) {
        PushBack(t);
        break;
      }
      last = FirstNotNull(GetNextToken(), second);
      // Clearing `last` keeps the clause for an Informix target. The removal below tests `last`
      // alone, not the target as ParseDb2TableOptions does.
      if (IsTarget(SQL_INFORMIX)) last = nullptr;
    } else if (Is(t, "FRAGMENT")) {
      if (!ParseFragmentBy(t)) {
        PushBack(t);
        break;
      }
    } else if (Is(t, "IN")) {
      Token* name = GetNextToken();
      if (IsTarget(SQL_ORACLE)) Token::Change(t, "TABLESPACE", t);
      else if (!IsTarget(SQL_INFORMIX, SQL_DB2)) last = FirstNotNull(name, t);
    } else {
      PushBack(t);
      break;
    }
    if (last != nullptr) Token::RemoveRange(t, last);
    any = true;
  }
  return any;
}

bool SqlParser::ParseMySqlTableOptions(Token* table, Token** auto_increment, Token** comment) {
  bool any = false;
  Token* number = nullptr;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    // Keeps the start of the option, DEFAULT included, so that DEFAULT CHARSET=utf8 is removed or
    // pushed back as a whole while `t` moves on to CHARSET.
    Token* first = t;
    if (Is(t, "DEFAULT")) {
      Token* word = GetNextToken();
      if (Is(word, "CHARACTER")) {
        if (GetNextWordToken("SET") == nullptr) break;
      } else if (!Is(word, "CHARSET") && !Is(word, "COLLATE")) {
        any = true;  // DEFAULT and another word: read over as written
        continue;
      }
      t = word;
    }
    if (!Is(t, "ENGINE") && !Is(t, "AUTO_INCREMENT") && !Is(t, "CHARSET") && !Is(t, "CHARACTER") &&
        !Is(t, "COLLATE") && !Is(t, "PACK_KEYS") && !Is(t, "ROW_FORMAT") && !Is(t, "COMMENT")) {
      PushBack(first);
      break;
    }
    // After DEFAULT the SET was already read above, so it is asked for here only when the option
    // began with CHARACTER itself.
    if (Is(t, "CHARACTER") && first == t && GetNextWordToken("SET") == nullptr) {
      PushBack(first);
      break;
    }
    // The sign is optional and its result is not needed: ENGINE=InnoDB and ENGINE InnoDB both go
    // on to the value.
    GetNextCharToken('=');
    Token* value = GetNextToken();
    if (value == nullptr) break;
    // When AUTO_INCREMENT is repeated, the last value counts.
    if (Is(t, "AUTO_INCREMENT")) number = value;
    if (Is(t, "COMMENT") && comment != nullptr) *comment = value;
    if (!IsTarget(SQL_MYSQL)) RemoveStorageClause(first, value);
    any = true;
  }
  // Written on every call, null when no start value was found, whereas `*comment` is set only when
  // a COMMENT is read, so the caller must initialise that one.
  if (auto_increment != nullptr) *auto_increment = number;
  // The removed start value becomes a statement of its own: for a table orders with
  // AUTO_INCREMENT=100 the text after the ";" is ALTER SEQUENCE orders_seq RESTART WITH 100;
  if (number != nullptr && table != nullptr && IsPostgreSqlOrGreenplumTarget()) {
    Token* semi = GetNextCharToken(';');
    Token* at = semi != nullptr ? semi : GetLastToken();
    std::string sequence = NameWithSuffix(OutputText(table), "_seq");
    // Each append returns the token to continue after; `at` must be passed on or the pieces would
    // come out in the wrong order.
    at = AppendRaw(at, "\n\nALTER SEQUENCE ");
    at = AppendRaw(at, sequence);
    at = AppendRaw(at, " RESTART WITH ");
    at = AppendCopy(at, number);
    AppendRaw(at, ";");
  }
  return any;
}

// Reads the options in any order and returns whether there were any. `definition_only` is set to 1
// by WITH NO DATA or DEFINITION ONLY and is never cleared here, so the caller must start it at 0.
bool SqlParser::ParseTempTableOptions(Token* table, Token** first, Token** last, int* definition_only) {
  Token* first_read = nullptr;
  Token* last_read = nullptr;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    Token* end = nullptr;
    if (Is(t, "ON")) {
      Token* when = GetNextToken();
      if (!Is(when, "COMMIT") && !Is(when, "ROLLBACK")) {
        PushBack(when);
        break;
      }
      Token* action = GetNextToken();
      // ROWS is optional: the clause ends at ROWS in ON COMMIT PRESERVE ROWS and at PRESERVE
      // without it.
      end = FirstNotNull(GetNextWordToken("ROWS"), action, when);
      bool rollback = Is(when, "ROLLBACK");
      if (IsTarget(SQL_SQLSERVER)) {
        Token::RemoveRange(t, end);
      } else if (IsTarget(SQL_ORACLE) && rollback) {
        // For Oracle an ON ROLLBACK clause cannot stay live: PRESERVE is kept visible as a
        // comment, any other action is removed. ON COMMIT is left as written.
        if (Is(action, "PRESERVE")) CommentOut(t, end);
        else Token::RemoveRange(t, end);
      }
    } else if (Is(t, "NOT")) {
      end = GetNextWordToken("LOGGED");
      if (end == nullptr) {
        PushBack(t);
        break;
      }
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(t, end);
    } else if (Is(t, "WITH")) {
      if (Token* replace = GetNextWordToken("REPLACE")) {
        end = replace;
        // REPLACE asks for an empty table if it already exists. The table is noted in the
        // routine's state, since for targets other than DB2 the clause itself goes.
        if (table != nullptr) routine_.tables_to_truncate.Add(table);
        if (!IsTarget(SQL_DB2)) Token::RemoveRange(t, end);
      } else {
        Token* no = GetNextWordToken("NO");
        end = no != nullptr ? GetNextWordToken("DATA") : nullptr;
        if (end == nullptr) {
          PushBack(t);
          break;
        }
        if (definition_only != nullptr) *definition_only = 1;
        if (IsTarget(SQL_ORACLE)) Token::RemoveRange(t, end);
      }
    } else if (Is(t, "DEFINITION")) {
      end = GetNextWordToken("ONLY");
      if (end == nullptr) {
        PushBack(t);
        break;
      }
      if (definition_only != nullptr) *definition_only = 1;
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(t, end);
    } else if (Is(t, "IN")) {
      end = FirstNotNull(GetNextToken(), t);
      if (IsTarget(SQL_ORACLE)) Token::RemoveRange(t, end);
    } else {
      PushBack(t);
      break;
    }
    // The first option is kept and the last is renewed on each pass, so the pair spans all
    // options, from NOT to ROWS in NOT LOGGED ON COMMIT PRESERVE ROWS.
    if (first_read == nullptr) first_read = t;
    last_read = end;
  }
  if (first_read != nullptr) {
    // Without any option the caller's `first` and `last` keep the values they had.
    if (first != nullptr) *first = first_read;
    if (last != nullptr) *last = last_read;
  }
  return first_read != nullptr;
}

void SqlParser::AddDistributedBy(Token* create, Token* close, TokenRefList* keys, ObjectNote* note) {
  // An empty key list adds nothing, as DISTRIBUTED BY () would not be valid, and leaves the note
  // unchanged.
  if (close == nullptr || note == nullptr || keys == nullptr || keys->head == nullptr) return;
  Token* at = Append(close, " DISTRIBUTED BY (", create);
  for (TokenRef* key = keys->head; key != nullptr; key = key->next) {
    // The comma goes before each key but the first: keys a and b give DISTRIBUTED BY (a, b), in
    // list order.
    if (key != keys->head) at = AppendRaw(at, ", ");
    at = AppendCopy(at, key->token);
  }
  AppendRaw(at, ")");
  // Set only once the clause is written, so the note does not report a key for a table that got
  // none.
  note->distribution_key_given = 1;
}
