// Column and table constraints: what follows a column's type, and the
// out-of-line keys, foreign keys and checks of a table body.
#include <cctype>
#include <string>
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/datatypes/type_support.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// A temporary table (#t, ##t, tempdb..#t) or a table variable (@t).
bool IsTemporaryTableName(const Token* table) {
  // A null table or one without source text counts as permanent. The "@" test comes first because
  // a table variable is told by its first character alone, while the "#" forms are left to
  // TempTableName, whose non-empty result means temporary.
  if (table == nullptr || table->source == nullptr || table->source_len == 0) return false;
  if (table->source[0] == '@') return true;
  return !SqlParser::TempTableName(std::string_view(table->source, table->source_len)).empty();
}

// The table's output name with "_seq", inside a closing double quote.
std::string SequenceName(const Token* table) {
  std::string name = OutputText(table);
  // A table variable whose output name is not quoted gets a quoted name built from its source
  // text, because "@" cannot stand in a bare PostgreSQL identifier. It is lower-cased too, so
  // @Orders gives "@orders_seq" with the quotes around the whole name.
  if (table != nullptr && table->source != nullptr && table->source[0] == '@' && (name.empty() || name[0] != '"')) {
    name = "\"" + std::string(table->source, table->source_len) + "\"";
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return NameWithSuffix(name, "_seq");
}

// The leading name of a type (letters, digits, "_"), upper case.
std::string TypeWord(const std::string& text) {
  // Reading stops at the first other character, so "varchar(10)" gives VARCHAR and "double
  // precision" gives DOUBLE. A text that starts with a bracket or a quote gives an empty word,
  // which DefaultKindOf maps to DEFAULT_NONE.
  std::string word;
  for (char c : text) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) break;
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return word;
}

enum DefaultKind { DEFAULT_NONE, DEFAULT_CHAR, DEFAULT_NUMBER, DEFAULT_TIMESTAMP, DEFAULT_DATE, DEFAULT_CLOB };

DefaultKind DefaultKindOf(const std::string& word) {
  // The match is on the whole upper-case word, so the caller must pass the result of TypeWord and
  // not a type with its length. A word in none of the lists ends as DEFAULT_NONE, and
  // ParseDefaultClause then adds no value.
  static const char* const chars[] = {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "CHARACTER", "VARCHAR2", "NVARCHAR2",
                                      "TEXT", "NTEXT"};
  static const char* const numbers[] = {"INT",     "INTEGER", "SMALLINT", "BIGINT", "TINYINT", "DECIMAL", "NUMERIC",
                                        "NUMBER",  "DEC",     "INT2",     "INT4",   "INT8",    "FLOAT",   "REAL",
                                        "MONEY",   "SMALLMONEY"};
  static const char* const timestamps[] = {"TIMESTAMP", "DATETIME", "DATETIME2", "SMALLDATETIME"};
  for (const char* c : chars)
    if (word == c) return DEFAULT_CHAR;
  for (const char* c : numbers)
    if (word == c) return DEFAULT_NUMBER;
  for (const char* c : timestamps)
    if (word == c) return DEFAULT_TIMESTAMP;
  if (word == "DATE") return DEFAULT_DATE;
  if (word == "CLOB") return DEFAULT_CLOB;
  return DEFAULT_NONE;
}

// A ")" counts as an end because it closes the table's column list. That holds only while nested
// parentheses are read whole, so code that meets a "(" inside a column must consume its ")" before
// this test runs again.
bool EndsColumn(const Token* t) { return IsCharToken(t, ',') || IsCharToken(t, ';') || IsCharToken(t, ')'); }

}  // namespace

// Puts a CREATE SEQUENCE statement before the anchor and turns the identity keyword into a DEFAULT
// that draws from that sequence. Each Prepend lands directly before the anchor, so the pieces
// appear in the order of the calls. With a null anchor just the DEFAULT is written. Empty start or
// step texts leave their clauses out.
void SqlParser::AddIdentitySequence(Token* anchor, Token* table, Token* keyword, const std::string& start,
                                    const std::string& step) {
  std::string name = SequenceName(table);
  bool temporary = IsTemporaryTableName(table);
  if (anchor != nullptr) {
    // A PostgreSQL temporary sequence lives until the session ends, so a routine called twice in
    // one session would fail at its second CREATE. The DROP before it lets the routine run again.
    if (temporary && routine_.object_type != ROUTINE_NONE) {
      Prepend(anchor, "DROP SEQUENCE IF EXISTS ", anchor);
      PrependRaw(anchor, name);
      Prepend(anchor, ";\n", anchor);
    }
    Prepend(anchor, temporary ? "CREATE TEMPORARY SEQUENCE " : "CREATE SEQUENCE ", anchor);
    PrependRaw(anchor, name);
    if (!start.empty()) {
      Prepend(anchor, " START WITH ", anchor);
      PrependRaw(anchor, start);
    }
    if (!step.empty()) {
      Prepend(anchor, " INCREMENT BY ", anchor);
      PrependRaw(anchor, step);
    }
    // PostgreSQL's default bounds are a minimum of 1 for a rising sequence and a maximum of -1 for
    // a falling one, so some starts would be refused. Start -5 with step 1 gets MINVALUE -5, and
    // start 100 with step -1 gets MAXVALUE 100.
    if (!start.empty()) {
      // The start bounds the sequence on the side it counts away from.
      Prepend(anchor, !step.empty() && step[0] == '-' ? " MAXVALUE " : " MINVALUE ", anchor);
      PrependRaw(anchor, start);
    }
    Prepend(anchor, ";\n\n", anchor);
  }
  Token::Change(keyword, "DEFAULT", keyword);
  // The sequence name stands inside a string literal here, unlike in the CREATE above, so its
  // apostrophes have to be doubled.
  Token* t = Append(keyword, " NEXTVAL ('", keyword);
  t = AppendRaw(t, QuotesDoubled(name));
  AppendRaw(t, "')");
}

// The sequence of a GENERATED ... AS IDENTITY column, named after its table.
void SqlParser::AddGeneratedSequence(Token* anchor, Token* table, Token* generated, const std::string& start,
                                     const std::string& step) {
  std::string name = SequenceName(table);
  // A null anchor means there is no place for a separate statement, and just the column's DEFAULT
  // is written. The name is the one SequenceName builds for AddIdentitySequence too, so both kinds
  // of identity follow the same naming.
  if (anchor != nullptr) {
    Prepend(anchor, "CREATE SEQUENCE ", anchor);
    PrependRaw(anchor, name);
    if (!start.empty()) {
      Prepend(anchor, " START WITH ", anchor);
      PrependRaw(anchor, start);
    }
    if (!step.empty()) {
      Prepend(anchor, " INCREMENT BY ", anchor);
      PrependRaw(anchor, step);
    }
    PrependRaw(anchor, ";\n\n");
  }
  Token::Change(generated, "DEFAULT", generated);
  Token* t = AppendRaw(generated, " nextval ('");
  t = AppendRaw(t, QuotesDoubled(name));
  AppendRaw(t, "')");
}

// IDENTITY of T-SQL on an integer column becomes PostgreSQL's identity, whose
// sequence belongs to the column: TRUNCATE ... RESTART IDENTITY restarts it,
// and it goes with the table.
void SqlParser::AddIdentityColumn(Token* keyword, const std::string& start, const std::string& step) {
  // BY DEFAULT lets an INSERT give its own value for the column, which GENERATED ALWAYS would
  // refuse without an OVERRIDING clause. With both texts empty the sequence keeps PostgreSQL's
  // defaults and no parentheses are written.
  Token::Change(keyword, "GENERATED BY DEFAULT AS IDENTITY", keyword);
  if (start.empty() && step.empty()) return;
  Token* t = AppendRaw(keyword, " (");
  if (!start.empty()) {
    t = Append(t, "START WITH ", keyword);
    t = AppendRaw(t, start);
  }
  if (!step.empty()) {
    // The leading space is needed only behind START WITH. Start 7 and step 2 give (START WITH 7
    // INCREMENT BY 2 MINVALUE 7), while a step of 2 alone gives (INCREMENT BY 2).
    t = Append(t, start.empty() ? "INCREMENT BY " : " INCREMENT BY ", keyword);
    t = AppendRaw(t, step);
  }
  if (!start.empty()) {
    // The start bounds the sequence on the side it counts away from.
    t = Append(t, !step.empty() && step[0] == '-' ? " MAXVALUE " : " MINVALUE ", keyword);
    t = AppendRaw(t, start);
  }
  AppendRaw(t, ")");
}

// Whether the type from `first` to `last` is converted to one of PostgreSQL's
// integers, the types an identity column may have.
bool SqlParser::IsIntegerType(const Token* first, const Token* last) {
  // A type of several tokens, such as NUMERIC(10,0), is refused at once. The comparison uses the
  // output text, so the type has to be converted before this is asked. A refused T-SQL identity
  // gets a separate sequence instead.
  if (first == nullptr || (last != nullptr && last != first)) return false;
  std::string name = OutputText(first);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::string_view integer : {"SMALLINT", "INT", "INTEGER", "BIGINT", "INT2", "INT4", "INT8"})
    if (name == integer) return true;
  return false;
}

// A signed number: its text ("-" kept, "+" dropped), and its number token in
// `number`; nothing read gives "".
std::string SqlParser::ReadSignedNumber(Token** number) {
  std::string text;
  Token* t = GetNextToken();
  if (IsCharToken(t, '-') || IsCharToken(t, '+')) {
    if (IsCharToken(t, '-')) text = "-";
    t = GetNextToken();
  }
  // A token that is not a number goes back to the caller, and the empty result makes callers leave
  // the clause out.
  if (t == nullptr || !Token::IsNumber(t)) {
    PushBack(t);
    return std::string();
  }
  // The token handed out holds the digits without the sign. For -5 the returned text is "-5" while
  // the token is 5, so a caller that needs the sign must use the text.
  if (number != nullptr) *number = t;
  return text + SourceText(t);
}

// Walks over what follows a column's type, one clause per round, and keeps, rewrites or removes
// each for the target. It stops in front of the token that ends the column, which stays unread for
// the caller. The identity, seed, increment and by_default outputs are optional and are written
// only when an identity is met, so the caller must initialise them.
bool SqlParser::ParseColumnConstraints(Token* anchor, Token* table, Token* column, Token* type_start, Token* type_end,
                                       Token** identity, Token** seed, Token** increment, uint8_t* by_default) {
  // Counts the clauses handled so far. ParseDefaultClause uses it to see whether something stands
  // between the type and the DEFAULT, in which case some targets need the DEFAULT moved.
  int position = 0;
  Token* null_word = nullptr;
  // A column's FOREIGN KEY REFERENCES, which PostgreSQL takes without FOREIGN KEY.
  auto warn_foreign_key = [this](Token* foreign) {
    if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && routine_.object_type != ROUTINE_NONE)
      WarnStatementOnce(foreign, "FOREIGN KEY in a column's definition kept as written: PostgreSQL's column "
                                 "constraint is REFERENCES alone");
  };

  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    // A T-SQL ALTER TABLE ... ADD ends where the next statement begins.
    if (EndsColumn(t) || (_alter_table != 0 && IsSqlServerSource() && sqlstatement::StartsNextStatement(*this, t))) {
      PushBack(t);
      return true;
    }
    bool handled = true;
    if (Is(t, "CONSTRAINT")) {
      Token* name = GetNextIdentToken(IDENT_NAME);
      Token* word = GetNextToken();
      // The name was the last thing in the column. The token goes back so that the next round of
      // the loop sees it and ends the column there.
      if (word == nullptr || EndsColumn(word)) {
        PushBack(word);
        continue;
      }
      bool read = true;
      if (Is(word, "PRIMARY") || Is(word, "UNIQUE") || Is(word, "INDEX") || Is(word, "KEY")) {
        // True means the key brought its own column list and is really a table constraint. The
        // comma then goes before the word CONSTRAINT, not before the key word, so the name stays
        // with its key. False leaves a plain column key whose options are still unread.
        if (ParseKeyConstraint(anchor, table, word, nullptr, true, nullptr)) {
          SeparateColumnKey(t);
        } else {
          ParseIndexClause();
        }
      } else if (Is(word, "REFERENCES")) {
        ParseReferences(word);
      } else if (Is(word, "DEFAULT")) {
        ParseDefaultClause(type_start, type_end, word, position);
        // Oracle takes no name for a default, so CONSTRAINT and the name go and the DEFAULT stays.
        if (IsTarget(SQL_ORACLE)) Token::RemoveRange(t, name != nullptr ? name : t);
      } else if (Is(word, "FOREIGN")) {
        warn_foreign_key(word);
        ParseForeignKey(word);
      } else if (!ParseCheckConstraint(word)) {
        read = false;
      }
      if (read) {
        ParseConstraintState();
        if (IsTarget(SQL_DIALECT_14)) CommentOut(t, name != nullptr ? name : t);
      }
    } else if (Is(t, "NULL")) {
      // Remembered because a later COMPUTE for SQL Server has to take this word away again.
      null_word = t;
    } else if (Is(t, "NOT")) {
      Token* next = GetNextToken();
      if (Is(next, "NULL")) {
        // The count covers columns of newly created permanent tables. Columns from ALTER TABLE and
        // from temporary tables are left out.
        if (_stats != nullptr && _alter_table == 0 && !IsTemporaryTableName(table))
          CountStatsWord(false, "NOT NULL constraints");
        if (IsTarget(SQL_DIALECT_13)) Token::RemoveRange(t, next);
      } else if (Is(next, "LOGGED") || Is(next, "COMPACT")) {
        if (!IsTarget(SQL_DB2)) Token::RemoveRange(t, next);
      } else if (Is(next, "CASESPECIFIC")) {
        if (IsTarget(SQL_DIALECT_15) && !IsSource(SQL_DIALECT_15)) {
          // The words move to directly behind the type for this target, so they are written there
          // first and then removed where they stood.
          Append(type_end, " NOT CASESPECIFIC", t);
          Token::RemoveRange(t, next);
        } else if (!IsTarget(SQL_TERADATA, SQL_DIALECT_15)) {
          Token::RemoveRange(t, next);
        }
      } else if (Is(next, "FOR")) {
        // NOT FOR REPLICATION
        Token* replication = GetNextWordToken("REPLICATION");
        if (!IsSqlServerTarget()) Token::RemoveRange(t, FirstNotNull(replication, next));
      } else {
        PushBack(next);
      }
    } else if (Is(t, "CHECK")) {
      ParseCheckConstraint(t);
    } else if (Is(t, "PRIMARY") || Is(t, "UNIQUE")) {
      if (ParseKeyConstraint(anchor, table, t, nullptr, true, nullptr)) {
        SeparateColumnKey(t);
      } else {
        ParseIndexClause();
      }
    } else if (Is(t, "INDEX")) {
      // An index on the column: only SQL Server writes it here.
      GetNextIdentToken(IDENT_NAME);
      // The optional words are read in their fixed order, the clustering, then HASH, then the
      // options. GetLastToken below then marks the end of the whole index clause, which is what
      // gets removed for other targets.
      if (GetNextWordToken("CLUSTERED") == nullptr) GetNextWordToken("NONCLUSTERED");
      if (IsSqlServerSource()) GetNextWordToken("HASH");
      ParseIndexClause();
      if (!IsSqlServerTarget()) {
        Token::RemoveRange(t, GetLastToken());
        DropWord(t);
      }
    } else if (Is(t, "REFERENCES")) {
      ParseReferences(t);
    } else if (Is(t, "FOREIGN")) {
      warn_foreign_key(t);
      ParseForeignKey(t);
    } else if (Is(t, "IDENTITY")) {
      Token* open = GetNextCharToken('(');
      Token* seed_token = nullptr;
      Token* step_token = nullptr;
      std::string start, step;
      Token* close = nullptr;
      if (open != nullptr) {
        // Both numbers are read before anything is changed, since the branches below remove their
        // tokens. For IDENTITY(10,5) the texts are "10" and "5", and a bare IDENTITY leaves both
        // empty.
        start = ReadSignedNumber(&seed_token);
        if (GetNextCharToken(',') != nullptr) step = ReadSignedNumber(&step_token);
        close = GetNextCharToken(')');
      }
      if (identity != nullptr) *identity = column;
      if (seed != nullptr) *seed = seed_token;
      if (increment != nullptr) *increment = step_token;
      Token* last = FirstNotNull(close, GetLastToken());
      if (IsTarget(SQL_ORACLE)) {
        Token::RemoveRange(t, last);
        DropWord(t);
      } else if (open != nullptr && IsTarget(SQL_POSTGRESQL, SQL_MYSQL)) {
        // The numbers go together with the blanks before the "(", so the text added to the keyword
        // later is not followed by a stray gap.
        Token::RemoveRange(open, last);
        for (Token* b = t->next; b != nullptr && b != open; b = b->next)
          if (Token::IsBlank(b)) b->flags |= TOKEN_REMOVED;
      }
      if (IsTarget(SQL_POSTGRESQL)) {
        // IDENTITY(1,1) is what a PostgreSQL sequence does by default, so both texts are cleared
        // and no options are written. IDENTITY(1,5) keeps both, because the step differs.
        if (start == "1" && (step.empty() || step == "1")) start.clear(), step.clear();
        if (IsSqlServerSource() && IsIntegerType(type_start, type_end)) AddIdentityColumn(t, start, step);
        else AddIdentitySequence(anchor, table, t, start, step);
      } else if (IsMySqlTarget()) {
        Token::Change(t, "AUTO_INCREMENT", t);
      }
    } else if (Is(t, "ROWGUIDCOL")) {
      if (!IsTarget(SQL_SQLSERVER)) Token::Remove(t, true);
    } else if (Is(t, "DEFAULT") || Is(t, "WITH")) {
      if (!ParseDefaultClause(type_start, type_end, t, position)) {
        // WITH may open index options instead of a default, so it is put back for
        // ParseIndexClause. If that reads nothing either, the word has to be stepped over, or the
        // loop would meet the same token forever.
        PushBack(t);
        if (!ParseIndexClause()) {
          GetNextToken();
          handled = false;
        }
      }
    } else if (Is(t, "ENABLE")) {
      if (!IsTarget(SQL_ORACLE)) Token::Remove(t, true);
    } else if (Is(t, "GENERATED")) {
      // When this is no identity, the words after GENERATED are read again by this loop. They fall
      // to the last branch, which leaves them as written and passes over a parenthesised
      // expression whole.
      ParseGeneratedIdentity(anchor, table, column, t, identity, seed, increment, by_default);
    } else if (Is(t, "FOR")) {
      Token* kind = GetNextToken();
      Token* data = kind != nullptr ? GetNextWordToken("DATA") : nullptr;
      if (data != nullptr && (Is(kind, "BIT") || Is(kind, "SBCS") || Is(kind, "MIXED"))) {
        if (!IsTarget(SQL_DB2)) Token::RemoveRange(t, data);
      } else {
        PushBack(kind);
        handled = false;
      }
    } else if (Is(t, "CCSID") || Is(t, "PREFIX")) {
      Token* n = GetNextToken();
      if (!IsTarget(Is(t, "CCSID") ? SQL_DB2 : SQL_DIALECT_9)) Token::RemoveRange(t, FirstNotNull(n, t));
    } else if (Is(t, "LOGGED") || Is(t, "COMPACT")) {
      if (!IsTarget(SQL_DB2)) Token::Remove(t, true);
    } else if (Is(t, "INLINE")) {
      GetNextWordToken("LENGTH");
      Token* n = GetNextToken();
      if (!IsTarget(SQL_DB2, SQL_DIALECT_9)) Token::RemoveRange(t, FirstNotNull(n, t));
    } else if (Is(t, "COMPUTE")) {
      Token* first = ParseExpression();
      if (first != nullptr && IsTarget(SQL_SQLSERVER)) {
        // A computed column in SQL Server is a name, AS and an expression, without a type or a
        // NULL. The type and any NULL seen earlier are therefore removed once the expression has
        // been read.
        Token::Change(t, "AS", t);
        if (type_start != nullptr) Token::RemoveRange(type_start, type_end != nullptr ? type_end : type_start);
        if (null_word != nullptr) Token::Remove(null_word, true);
      }
    } else if (Is(t, "AUTO_INCREMENT")) {
      if (identity != nullptr) *identity = column;
      if (IsTarget(SQL_SQLSERVER)) {
        Token::Change(t, "IDENTITY", t);
      } else if (IsTarget(SQL_ORACLE)) {
        Token::Remove(t, true);
      } else if (IsPostgreSqlOrGreenplumTarget()) {
        // Two empty texts leave the sequence with its defaults, so it starts at 1 and counts by 1.
        AddIdentitySequence(anchor, table, t, "", "");
      }
    } else if (Is(t, "UNSIGNED")) {
      if (!IsTarget(SQL_MYSQL)) {
        Token::Change(t, "CHECK (", t);
        Token* c = AppendCopy(t, column);
        AppendRaw(c, " > 0)");
      }
    } else if (Is(t, "COLLATE")) {
      Token* name = GetNextToken();
      if (!IsTarget(SQL_MYSQL)) Token::RemoveRange(t, FirstNotNull(name, t));
    } else if (Is(t, "CHARACTER")) {
      Token* set = GetNextWordToken("SET");
      // Without SET this is not the character set of the column. The word goes back unread and the
      // column's clauses end here.
      if (set == nullptr) {
        PushBack(t);
        return true;
      }
      Token* name = GetNextToken();
      if (IsTarget(SQL_SQLSERVER, SQL_ORACLE, SQL_DIALECT_13) || (IsTarget(SQL_DIALECT_15) && Is(name, "LATIN")))
        Token::RemoveRange(t, FirstNotNull(name, set));
    } else if (Is(t, "COMMENT")) {
      Token* text = GetNextToken();
      if (!IsTarget(SQL_MYSQL)) Token::RemoveRange(t, FirstNotNull(text, t));
    } else if (Is(t, "ON")) {
      Token* update = GetNextWordToken("UPDATE");
      Token* value = update != nullptr ? GetNextWordToken("CURRENT_TIMESTAMP") : nullptr;
      // ON may also name a filegroup. Putting back the ON returns a consumed UPDATE as well, so
      // ParseIndexClause reads the clause from its start, and an ON it does not take is stepped
      // over to keep the loop moving.
      if (value == nullptr) {
        PushBack(t);
        if (!ParseIndexClause()) {
          GetNextToken();
          handled = false;
        }
      } else if (!IsTarget(SQL_MYSQL)) {
        Token::RemoveRange(t, value);
      }
    } else if (Is(t, "CASESPECIFIC")) {
      if (!IsTarget(SQL_TERADATA)) Token::Remove(t, true);
    } else if (Is(t, "COMPRESS")) {
      ParseCompressClause(t);
    } else if (Is(t, "TITLE") || Is(t, "FORMAT")) {
      Token* text = GetNextToken();
      if (text != nullptr && text->type == TOKEN_STRING) {
        if (!IsTarget(SQL_TERADATA)) Token::RemoveRange(t, text);
      } else {
        PushBack(text);
        handled = false;
      }
    } else if (Is(t, "ENCRYPT")) {
      if (!IsTarget(SQL_SQLSERVER_SIBLING)) Token::Remove(t, true);
    } else {
      handled = false;
      if (IsCharToken(t, '(')) {
        // Passed over whole, so that its ")" does not end the column.
        int depth = 1;
        // The next token is read only while the depth is above zero. Once the matching ")" is
        // reached nothing more is consumed, so the token behind it is left for the outer loop.
        for (Token* u = GetNextToken(); u != nullptr && depth > 0; u = depth > 0 ? GetNextToken() : nullptr) {
          if (IsCharToken(u, '(')) ++depth;
          else if (IsCharToken(u, ')')) --depth;
          else if (u->type == TOKEN_WORD && u->source != nullptr && u->source[0] == '@')
            ConvertIdentifier(u, IDENT_OPERAND);
        }
      } else if (t->type == TOKEN_WORD && t->source != nullptr && t->source[0] == '@') {
        ConvertIdentifier(t, IDENT_OPERAND);
      }
    }
    // Words that were passed over unknown do not count, so they alone never cause a following
    // DEFAULT to be moved.
    if (handled) ++position;
  }
  return true;
}

// A key with its own column list after a column is a table constraint: a ","
// before it makes it one, except for Oracle, which drops the list.
void SqlParser::SeparateColumnKey(Token* first) {
  if (IsSqlServerTarget() || IsTarget(SQL_ORACLE)) return;
  // With "a INT PRIMARY KEY (a, b)" the comma goes behind INT and gives "a INT, PRIMARY KEY (a,
  // b)". The comma is attached to the previous token so that it stands before the blanks and not
  // after them.
  if (Token* before = GetPrevToken(first)) AppendRaw(before, ",");
}

// The 0 or 1 (or '0', 'true' ...) of a BIT column's default, in any
// parentheses, becomes the boolean the column now holds.
void SqlParser::ConvertBitDefault(Token* type_start, Token* value, Token* last) {
  if (!sqltypes::IsPlainOrBracketed(type_start, "BIT")) return;
  Token* literal = nullptr;
  // Looks for exactly one token that is neither blank, parenthesis nor removed. ((1)) yields the
  // 1, while (1 + 0) meets a second such token and is left alone.
  for (Token* t = value; t != nullptr; t = t->next) {
    if (!Token::IsBlank(t) && !IsCharToken(t, '(') && !IsCharToken(t, ')') && !t->IsRemoved()) {
      if (literal != nullptr) return;  // an expression, left as written
      literal = t;
    }
    if (t == last) break;
  }
  ConvertBitLiteral(literal);
}

// Reads DEFAULT or WITH DEFAULT with its value and adapts it to the type and the target. False
// means that this is no default or that the text ends after it. A DEFAULT without a value is
// accepted and gets one from the type's kind. A positive position says that other clauses stand
// between the type and this one.
bool SqlParser::ParseDefaultClause(Token* type_start, Token* type_end, Token* keyword, int position) {
  if (Is(keyword, "WITH")) {
    Token* def = GetNextWordToken("DEFAULT");
    if (def == nullptr) return false;
    if (!IsTarget(SQL_DB2)) Token::Remove(keyword, false);
    keyword = def;
  } else if (!Is(keyword, "DEFAULT")) {
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseDefaultClause(%.*s)", Len(keyword), Txt(keyword));
  Token* value = GetNextToken();
  if (value == nullptr) return false;
  Token* last = nullptr;
  bool commented = false;
  // These tokens cannot begin a value, so the DEFAULT stands alone. The token is put back, and the
  // null value selects the fill-in by type further down.
  if (EndsColumn(value) || Is(value, "CHECK") || Is(value, "FOR")) {
    PushBack(value);
    value = nullptr;
  } else if (Is(value, "GLOBAL")) {
    Token* autoincrement = GetNextWordToken("AUTOINCREMENT");
    Token* open = GetNextCharTokenIf(autoincrement, '(');
    if (open != nullptr) {
      GetNextToken();
      GetNextCharToken(')');
    }
    last = GetLastToken();
    if (autoincrement == nullptr) {
      PushBack(value);
      value = nullptr;
    } else if (IsTarget(SQL_SQLSERVER)) {
      Token::Change(keyword, "IDENTITY", keyword);
      Token::RemoveRange(value, last);
      return true;
    }
  } else {
    // The token was read just to look at it. It goes back so that ParseExpression gets the value
    // from its first token.
    PushBack(value);
    value = ParseExpression();
    last = GetLastToken();
    if (value != nullptr && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) ConvertBitDefault(type_start, value, last);
    if (value != nullptr && IsTarget(SQL_DIALECT_15)) {
      Token* next = Token::SkipBlanks(value->next);
      // This target keeps a function call as a default only for the three current date and time
      // words. Another call, default keyword included, is turned into a comment, and the flag
      // keeps the move below from copying it.
      bool call = value->call_open() != nullptr || IsCharToken(next, '(');
      if (call && !Is(value, "CURRENT_DATE") && !Is(value, "CURRENT_TIMESTAMP") && !Is(value, "CURRENT_TIME")) {
        CommentOut(keyword, last);
        commented = true;
      }
    }
  }
  Token* date_value = value;
  // Oracle wants the default before the column's constraints. "a NUMBER NOT NULL DEFAULT 5"
  // reaches this with position 1 and becomes "a NUMBER DEFAULT 5 NOT NULL". At position 0 it
  // already stands behind the type and nothing moves.
  if (value != nullptr && !commented && position > 0 && IsTarget(SQL_ORACLE, SQL_DIALECT_15) && type_end != nullptr) {
    Token* moved = Append(type_end, " DEFAULT ", keyword);
    AppendCopies(moved, value, last, false);
    // The date conversion below must work on the copy, because the original is removed in the next
    // step and anything put around it would stand in the wrong place.
    date_value = moved->next;
    Token::RemoveRange(keyword, last);
  }
  if (date_value != nullptr) ConvertDateDefault(type_start, date_value, keyword);
  if (value == nullptr && !IsTarget(SQL_DB2)) {
    // The converted type decides first. The source type is the fallback for when the output name
    // is in none of the lists.
    DefaultKind kind = DefaultKindOf(TypeWord(OutputText(type_start)));
    if (kind == DEFAULT_NONE) kind = DefaultKindOf(TypeWord(SourceText(type_start)));
    const char* text = nullptr;
    switch (kind) {
      case DEFAULT_CHAR: text = " ''"; break;
      case DEFAULT_NUMBER: text = " 0"; break;
      case DEFAULT_TIMESTAMP:
        text = IsTarget(SQL_SQLSERVER) ? " GETDATE()" : IsTarget(SQL_ORACLE) ? " SYSTIMESTAMP" : " CURRENT_TIMESTAMP";
        break;
      case DEFAULT_DATE:
        text = IsTarget(SQL_SQLSERVER) ? " GETDATE()" : IsTarget(SQL_ORACLE) ? " SYSDATE" : " CURRENT_DATE";
        break;
      case DEFAULT_CLOB: text = IsTarget(SQL_ORACLE) ? " EMPTY_CLOB()" : " ''"; break;
      case DEFAULT_NONE: break;
    }
    if (text != nullptr) last = Append(keyword, text, keyword);
  }
  if (IsTarget(SQL_DIALECT_13)) Token::RemoveRange(keyword, FirstNotNull(last, keyword));
  return true;
}

// Wraps a string default of a date column in a conversion call, so that Oracle does not read it by
// the session's date format. It needs the type's class to be set already. The result is true in
// every case, also when nothing was changed or no mask could be found and the string stays as
// written.
bool SqlParser::ConvertDateDefault(Token* type, Token* value, Token* model) {
  if (!IsTarget(SQL_ORACLE) || IsSource(SQL_ORACLE) || type == nullptr || value == nullptr) return true;
  if (type->data_class != DATA_DATETIME || value->type != TOKEN_STRING) return true;
  TextBuffer mask;
  if (GetDateFormatMask(value, mask)) {
    Prepend(value, type->subclass == SUBCLASS_DATE ? "TO_DATE(" : "TO_TIMESTAMP(", model);
    Token* t = AppendRaw(value, ", ");
    t = AppendRaw(t, mask.view());
    AppendRaw(t, ")");
  }
  return true;
}

// Reads a primary key, a unique key or an index, with its column list and options. True means that
// the list was read. False has two meanings: another keyword consumes nothing, while PRIMARY KEY
// or UNIQUE without a list stays consumed up to the place where the list would be. Callers for a
// column rely on this and go on with ParseIndexClause.
bool SqlParser::ParseKeyConstraint(Token*, Token* table, Token* keyword, TokenRefList* primary_key,
                                   bool inline_key, TokenTupleList* indexes) {
  bool primary = Is(keyword, "PRIMARY");
  bool unique = Is(keyword, "UNIQUE");
  bool index = Is(keyword, "INDEX") || Is(keyword, "KEY");
  if (!primary && !unique && !index) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseKeyConstraint(%.*s)", Len(keyword), Txt(keyword));
  if (_stats != nullptr && _alter_table == 1 && (primary || unique))
    CountStatsWord(true, primary ? "Add PRIMARY KEY" : "Add UNIQUE constraint");
  auto clustered = [](const Token* t) { return Is(t, "CLUSTERED") || Is(t, "NONCLUSTERED"); };
  // A memory-optimized table's HASH key or index, after [NON]CLUSTERED: a
  // plain one elsewhere, its WITH (BUCKET_COUNT = n) going with the other
  // index options.
  auto hash = [this](Token* t) {
    if (!Is(t, "HASH") || !IsSqlServerSource()) return false;
    if (!IsTarget(SQL_SQLSERVER)) Token::Remove(t, true);
    return true;
  };
  Token* index_name = nullptr;
  if (primary) {
    GetNextWordToken("KEY");
  } else if (unique) {
    Token* word = GetNextWordToken("INDEX");
    if (word == nullptr) word = GetNextWordToken("KEY");
    if (word != nullptr) {
      Token* name = GetNextToken();
      // A "(" or a clustering word here means that the key has no name. The extra INDEX or KEY is
      // then simply dropped for targets other than MySQL.
      if (name == nullptr || name->type == TOKEN_CHAR || clustered(name)) {
        PushBack(name);
        if (!IsTarget(SQL_MYSQL)) Token::Remove(word, true);
      } else if (!IsTarget(SQL_MYSQL)) {
        ConvertIdentifier(name, IDENT_NAME);
        // Other targets name a key in front of it, so "UNIQUE KEY uk (a)" becomes "CONSTRAINT uk
        // UNIQUE (a)". The name is converted before it is copied, since the copy would not pick up
        // a later change.
        Prepend(keyword, "CONSTRAINT ", keyword);
        PrependCopy(keyword, name);
        PrependRaw(keyword, " ");
        Token::RemoveRange(word, name);
      }
    }
  } else {
    // An index inside the table body: a name (or none), then its columns.
    Token* first = GetNextToken();
    Token* name = first;
    Token* next = first;
    // This pass only looks ahead to see whether a "(" follows at the right place. Nothing is
    // converted until that is sure, and on failure everything after the keyword is unread again.
    if (name != nullptr && name->type != TOKEN_CHAR && !clustered(name)) {
      next = GetNextToken();
    } else {
      name = nullptr;
    }
    if (clustered(next)) next = GetNextToken();
    if (Is(next, "HASH") && IsSqlServerSource()) next = GetNextToken();
    if (!IsCharToken(next, '(')) {
      PushBack(first);
      return false;
    }
    // Back to the start of the name, so that it is now read as an identifier and the common code
    // below finds the clustering words itself.
    PushBack(first);
    index_name = name != nullptr ? GetNextIdentToken(IDENT_NAME) : nullptr;
    if (!IsTarget(SQL_MYSQL)) {
      // The entry is rewritten in place as a statement, for example "INDEX ix (a)" as "CREATE
      // INDEX ix ON t (a)". At the end it is noted for the caller or removed.
      Token::Change(keyword, "CREATE INDEX", keyword);
      Token* on = Append(FirstNotNull(index_name, keyword), " ON ", keyword);
      AppendCopy(on, table);
    }
  }
  Token* next = GetNextToken();
  if (clustered(next)) {
    if (!IsTarget(SQL_SQLSERVER)) Token::Remove(next, true);
    next = GetNextToken();
  }
  if (hash(next)) {
    if (IsTarget(SQL_POSTGRESQL))
      WarnEntry(next, std::string(primary ? "PRIMARY KEY" : unique ? "UNIQUE" : "INDEX") +
                          (index_name != nullptr ? " " + SourceText(index_name) : std::string()) + " ... HASH written as a plain " +
                          (index ? "index" : "key") + ", without HASH and BUCKET_COUNT");
    next = GetNextToken();
  }
  // A column's own key has no list. Just the token that was looked at goes back, and the key words
  // stay read.
  if (!IsCharToken(next, '(')) {
    PushBack(next);
    return false;
  }
  Token* open = next;
  // Target 8: the first key names the table's distribution.
  if (IsTarget(SQL_GREENPLUM) && !index) {
    ObjectNote* created = FindObjectNote(NOTE_TABLE, table);
    ObjectNote* distribution = FindObjectNote(NOTE_DISTRIBUTION, table);
    // The flag is set with the first key, so a later key of the same table adds no second clause.
    // Both notes must exist, which limits this to tables whose creation was recorded. For (a DESC,
    // b) the clause is DISTRIBUTED BY (a, b), as the order words are skipped.
    if (created != nullptr && distribution != nullptr && !distribution->distribution_key_given) {
      distribution->distribution_key_given = 1;
      Token* at = Append(distribution->position, " DISTRIBUTED BY (", distribution->position);
      bool first = true;
      for (Token* t = open->next; t != nullptr && !IsCharToken(t, ')'); t = t->next) {
        if (t->type == TOKEN_WORD || t->type == TOKEN_IDENT) {
          if (Is(t, "ASC") || Is(t, "DESC")) continue;
          if (!first) at = AppendRaw(at, ", ");
          at = AppendCopy(at, t);
          first = false;
        }
      }
      AppendRaw(at, ")");
    }
  }
  for (;;) {
    Token* column = GetNextIdentToken(IDENT_NAME);
    if (column == nullptr) break;
    if (primary && primary_key != nullptr) primary_key->Add(column);
    // A PostgreSQL key takes no order; an index does.
    bool unordered = !index && IsPostgreSqlOrGreenplumTarget();
    if (Token* order = GetNextWordToken("ASC")) {
      // Oracle takes no order in a table's key either, so ASC, being the default, is removed. DESC
      // is kept as a comment below, because dropping it loses something the script said.
      if ((IsTarget(SQL_ORACLE) && !inline_key) || unordered) Token::Remove(order, true);
    } else if (Token* desc = GetNextWordToken("DESC")) {
      if (unordered) {
        Token::Remove(desc, true);
      } else if (IsTarget(SQL_ORACLE) && !inline_key) {
        CommentOut(desc, desc);
      }
    }
    if (GetNextCharToken(',') == nullptr) break;
  }
  Token* close = GetNextCharToken(')');
  ParseIndexClause();
  // A key written in a column applies to that column in Oracle and takes no list, so "PRIMARY KEY
  // (a)" shrinks to "PRIMARY KEY".
  if (primary && inline_key && IsTarget(SQL_ORACLE)) Token::RemoveRange(open, FirstNotNull(close, GetLastToken()));
  if (index && !IsTarget(SQL_MYSQL)) {
    // The comma before the entry must go with it, or the table body would be left with two commas
    // in a row or one before its closing parenthesis.
    Token* comma = GetPrevToken(keyword);
    if (IsCharToken(comma, ',')) Token::Remove(comma, true);
    if (indexes != nullptr) {
      // The caller gets the first and last token of the rewritten statement along with its name.
      // ParseIndexClause has already run, so the range covers the options too.
      indexes->Add(keyword, GetLastToken(), index_name);
    } else {
      // No caller to move it out of the body: it goes.
      Token::RemoveRange(keyword, GetLastToken());
    }
  }
  return true;
}

bool SqlParser::ParseForeignKey(Token* foreign) {
  if (!Is(foreign, "FOREIGN")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseForeignKey(%.*s)", Len(foreign), Txt(foreign));
  if (_stats != nullptr && _alter_table == 1) CountStatsWord(true, "Add FOREIGN KEY");
  GetNextWordToken("KEY");
  if (GetNextCharToken('(') != nullptr) {
    // The loop has no body because reading a name also converts it. It ends at the first name
    // without a comma behind it.
    while (GetNextIdentToken(IDENT_NAME) != nullptr && GetNextCharToken(',') != nullptr) {
    }
    GetNextCharToken(')');
  }
  // ParseReferences reads the trailing options itself, so they are read here only when REFERENCES
  // is missing. The result is true either way, as the FOREIGN word has been consumed.
  if (Token* references = GetNextWordToken("REFERENCES")) {
    ParseReferences(references);
  } else {
    ParseIndexClause();
  }
  return true;
}

// REFERENCES table [(columns)] and its actions, in a foreign key or after a
// column's type.
bool SqlParser::ParseReferences(Token* references) {
  if (!Is(references, "REFERENCES")) return false;
  GetNextIdentToken(IDENT_OBJECT);
  if (GetNextCharToken('(') != nullptr) {
    while (GetNextIdentToken(IDENT_NAME) != nullptr && GetNextCharToken(',') != nullptr) {
    }
    GetNextCharToken(')');
  }
  // The actions and NOT FOR REPLICATION may come in any order and number, so the loop runs until
  // neither ON nor NOT leads to one of them.
  for (;;) {
    if (Token* on = GetNextWordToken("ON")) {
      Token* event = GetNextToken();
      if (!Is(event, "DELETE") && !Is(event, "UPDATE")) {
        // This ON belongs to something else, such as a filegroup. It goes back together with the
        // word after it, and ParseIndexClause below gets to see it.
        PushBack(on);
        break;
      }
      Token* action = GetNextToken();
      if (Is(action, "NO")) {
        Token* last = FirstNotNull(GetNextWordToken("ACTION"), action);
        // Oracle has no NO ACTION clause, but refusing the change is what it does without one, so
        // the whole action can go without a change in meaning.
        if (IsTarget(SQL_ORACLE)) Token::RemoveRange(on, last);
      } else if (Is(action, "SET")) {
        GetNextToken();  // NULL or DEFAULT
      } else if (!Is(action, "CASCADE") && !Is(action, "RESTRICT")) {
        PushBack(action);
      }
    } else if (Token* no = GetNextWordToken("NOT")) {
      Token* for_word = GetNextWordToken("FOR");
      if (for_word == nullptr) {
        // In "REFERENCES t (a) NOT NULL" the NOT belongs to the column, so it is returned for
        // ParseColumnConstraints to read.
        PushBack(no);
        break;
      }
      Token* last = FirstNotNull(GetNextWordToken("REPLICATION"), for_word);
      if (!IsSqlServerTarget()) Token::RemoveRange(no, last);
    } else {
      break;
    }
  }
  ParseIndexClause();
  return true;
}

bool SqlParser::ParseCheckConstraint(Token* check) {
  if (!Is(check, "CHECK")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCheckConstraint(%.*s)", Len(check), Txt(check));
  if (_stats != nullptr && _alter_table == 1) CountStatsWord(true, "Add CHECK constraint");
  // NOT FOR REPLICATION may stand between CHECK and its condition. FOR decides whether it is that
  // option, and without FOR the NOT is put back. Targets other than SQL Server lose the words.
  if (Token* no = GetNextWordToken("NOT")) {
    Token* for_word = GetNextWordToken("FOR");
    Token* last = FirstNotNull(GetNextWordTokenIf(for_word, "REPLICATION"), for_word);
    if (for_word == nullptr) PushBack(no);
    else if (!IsSqlServerTarget()) Token::RemoveRange(no, last);
  }
  Token* open = GetNextCharToken('(');
  if (open == nullptr) return true;
  int count = 0;
  int row_limit = 0;
  ParseBooleanExpression(COND_CHECK, check, &count, &row_limit, nullptr, nullptr);
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_DIALECT_14)) CommentOut(check, FirstNotNull(close, GetLastToken()));
  return true;
}

// Reads the state words behind a constraint, as many as there are, so "ENABLE NOVALIDATE" is taken
// as a whole. They stay for Oracle alone. The first other word is put back.
bool SqlParser::ParseConstraintState() {
  bool any = false;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (!Is(t, "ENABLE") && !Is(t, "DISABLE") && !Is(t, "VALIDATE") && !Is(t, "NOVALIDATE")) {
      PushBack(t);
      break;
    }
    if (!IsTarget(SQL_ORACLE)) Token::Remove(t, true);
    any = true;
  }
  return any;
}

// Reads the options that may follow a key or an index, in any order, until a token fits none of
// them. The result tells whether something was read. ParseColumnConstraints depends on it, since a
// false answer for a word it has put back means that it must step over that word itself.
bool SqlParser::ParseIndexClause() {
  bool any = false;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (Is(t, "USING")) {
      Token* what = GetNextToken();
      if (Is(what, "INDEX")) {
        Token* name = GetNextToken();
        // USING INDEX may come without a name. A word that starts a storage or state option is not
        // taken as one and goes back, so that it is read as the option it is.
        if (name == nullptr || name->type == TOKEN_CHAR || Is(name, "ENABLE") || Is(name, "NOVALIDATE") ||
            Is(name, "TABLESPACE") || Is(name, "PCTFREE") || Is(name, "STORAGE") || Is(name, "COMPRESS"))
          PushBack(name);
        ParseIndexStorage();
        if (!IsTarget(SQL_ORACLE)) Token::RemoveRange(t, GetLastToken());
      } else if (Is(what, "BTREE") || Is(what, "HASH")) {
        if (!IsTarget(SQL_MYSQL)) Token::RemoveRange(t, what);
      } else if (what == nullptr) {
        break;
      }
      any = true;
    } else if (Is(t, "ENABLE") || Is(t, "NOVALIDATE")) {
      if (!IsTarget(SQL_ORACLE)) Token::Remove(t, true);
      any = true;
    } else if (Is(t, "WITH")) {
      if (!ParseSqlServerIndexOptions(t)) {
        PushBack(t);
        break;
      }
      any = true;
    } else if (Is(t, "ON")) {
      // ParseOnFilegroup expects to read the ON itself, so it is returned before the call.
      PushBack(t);
      if (!ParseOnFilegroup()) break;
      any = true;
    } else {
      PushBack(t);
      break;
    }
  }
  return any;
}

// T-SQL's NULL or NOT NULL after a parameter's type (natively compiled
// routines): a parameter elsewhere takes no such option.
bool SqlParser::ParseParameterNullability() {
  if (!IsSqlServerSource()) return false;
  Token* not_word = GetNextWordToken("NOT");
  Token* null_word = GetNextWordToken("NULL");
  // NOT alone is no nullability, so it goes back and the caller sees the parameter's text
  // unchanged. With NULL alone the removed range is that one word, with NOT NULL it is both.
  if (null_word == nullptr) {
    PushBack(not_word);
    return false;
  }
  if (!IsSqlServerTarget()) Token::RemoveRange(FirstNotNull(not_word, null_word), null_word);
  return true;
}

bool SqlParser::ParseUnsignedKeyword() {
  bool any = false;
  // The loop takes repeated words as well, and the result says whether there was at least one.
  while (Token* t = GetNextWordToken("UNSIGNED")) {
    if (!IsTarget(SQL_MYSQL)) Token::Remove(t, true);
    any = true;
  }
  return any;
}

// Reads constraints that stand apart from a column, with or without parentheses around them. A
// comma is not consumed: it ends the loop and is left for the caller. The result is true once one
// constraint was read, and primary_key and indexes collect what ParseKeyConstraint finds.
bool SqlParser::ParseTableConstraints(Token* anchor, Token* table, TokenRefList* primary_key, TokenTupleList* indexes) {
  Token* open = GetNextCharToken('(');
  bool any = false;
  for (;;) {
    Token* first = GetNextToken();
    if (first == nullptr) break;
    Token* keyword = first;
    Token* name = nullptr;
    if (Is(first, "CONSTRAINT")) {
      name = GetNextIdentToken(IDENT_NAME);
      keyword = GetNextToken();
    }
    // The three readers are tried in turn. This works because each refuses a foreign keyword
    // without consuming anything. After a failure the first token is put back, which returns
    // CONSTRAINT and its name too.
    bool read = keyword != nullptr && (ParseKeyConstraint(anchor, table, keyword, primary_key, false, indexes) ||
                                       ParseForeignKey(keyword) || ParseCheckConstraint(keyword));
    if (!read) {
      PushBack(first);
      break;
    }
    if (name != nullptr && IsTarget(SQL_DIALECT_14)) CommentOut(first, name);
    ParseConstraintState();
    if (IsTarget(SQL_DIALECT_13)) Token::RemoveRange(keyword, GetLastToken());
    any = true;
  }
  if (open != nullptr) {
    // With no constraint inside, the parenthesis belongs to something else, such as a list of
    // columns, and the caller gets it back unread.
    if (!any) {
      PushBack(open);
      return false;
    }
    Token* close = GetNextCharToken(')');
    if (!IsTarget(SQL_ORACLE)) {
      Token::Remove(open, false);
      if (close != nullptr) Token::Remove(close, true);
    }
  }
  return any;
}

// Reads GENERATED ALWAYS or BY DEFAULT AS IDENTITY with its options and writes the target's form.
// The outputs are set only after IDENTITY has been seen, so a false result leaves them untouched
// and the words after GENERATED unread.
bool SqlParser::ParseGeneratedIdentity(Token* anchor, Token* table, Token* column, Token* generated,
                                       Token** identity, Token** seed, Token** increment, uint8_t* by_default) {
  if (generated == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseGeneratedIdentity(%.*s)", Len(column), Txt(column));
  bool default_kind = false;
  Token* kind = GetNextWordToken("ALWAYS");
  if (kind == nullptr) {
    Token* by = GetNextWordToken("BY");
    if (by == nullptr || GetNextWordToken("DEFAULT") == nullptr) {
      PushBack(by);
      return false;
    }
    kind = by;
    default_kind = true;
    // BY DEFAULT ON NULL is accepted, and an ON without NULL goes back.
    if (Token* on = GetNextWordToken("ON")) {
      if (GetNextWordToken("NULL") == nullptr) PushBack(on);
    }
  }
  Token* as = GetNextWordToken("AS");
  Token* ident = as != nullptr ? GetNextWordToken("IDENTITY") : nullptr;
  if (ident == nullptr) {
    // GENERATED ALWAYS AS ROW START and generated expressions stay as written.
    PushBack(kind);
    return false;
  }
  std::string start, step;
  Token* start_token = nullptr;
  Token* step_token = nullptr;
  if (GetNextCharToken('(') != nullptr) {
    for (Token* t = GetNextToken(); t != nullptr && !IsCharToken(t, ')'); t = GetNextToken()) {
      if (Is(t, "START")) {
        GetNextWordToken("WITH");
        start = ReadSignedNumber(&start_token);
      } else if (Is(t, "INCREMENT")) {
        GetNextWordToken("BY");
        step = ReadSignedNumber(&step_token);
      } else if (Is(t, "MINVALUE") || Is(t, "MAXVALUE") || Is(t, "CACHE")) {
        // The number is read just to pass it. After NO MINVALUE there is none, and
        // ReadSignedNumber then puts the token back for the loop.
        Token* unused = nullptr;
        ReadSignedNumber(&unused);
      }
      // NO ..., NOCACHE, CYCLE, ORDER and "," pass.
    }
  }
  Token* last = GetLastToken();
  if (identity != nullptr) *identity = column;
  if (seed != nullptr) *seed = start_token;
  if (increment != nullptr) *increment = step_token;
  if (by_default != nullptr) *by_default = default_kind ? 1 : 0;
  // Taken before anything is appended to the GENERATED token. The new text goes between that token
  // and this one, so removing the range from here to the last token spares it.
  Token* after = Token::SkipBlanks(generated->next);
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(generated, "IDENTITY", generated);
    if (!start.empty()) {
      Token* t = AppendRaw(generated, "(" + start);
      if (!step.empty()) t = AppendRaw(t, ", " + step);
      AppendRaw(t, ")");
    }
    Token::RemoveRange(after, last);
  } else if (IsPostgreSqlOrGreenplumTarget()) {
    AddGeneratedSequence(anchor, table, generated, start, step);
    Token::RemoveRange(after, last);
  } else if (!IsTarget(SQL_DB2)) {
    Token::RemoveRange(generated, last);
  }
  return true;
}

bool SqlParser::ParseCompressClause(Token* compress) {
  if (!Is(compress, "COMPRESS")) return false;
  // The values may be a parenthesised list, a single string or number, or missing. In the last
  // case the token read is put back, and just the word COMPRESS is removed for targets other than
  // Teradata.
  Token* t = GetNextToken();
  if (IsCharToken(t, '(')) {
    int depth = 1;
    for (Token* u = GetNextToken(); u != nullptr; u = GetNextToken()) {
      if (IsCharToken(u, '(')) ++depth;
      else if (IsCharToken(u, ')') && --depth == 0) break;
    }
  } else if (t == nullptr || !(t->type == TOKEN_STRING || Token::IsNumber(t))) {
    PushBack(t);
  }
  if (!IsTarget(SQL_TERADATA)) Token::RemoveRange(compress, GetLastToken());
  return true;
}
