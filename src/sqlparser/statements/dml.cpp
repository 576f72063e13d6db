// INSERT, UPDATE, MERGE, TRUNCATE and LOCK: the statement is walked
// so that its names, expressions, conditions and queries are converted.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"

using namespace sqltext;
using namespace sqlstatement;

namespace {

bool IsName(const Token* t) { return t != nullptr && (t->type == TOKEN_WORD || t->type == TOKEN_IDENT); }

// Words after a table name that are never its alias.
bool IsClauseWord(const Token* t) {
  static const char* const kWords[] = {
      "SET", "FROM", "WHERE", "USING", "ON", "WHEN", "THEN", "VALUES", "DEFAULT", "SELECT", "WITH", "OUTPUT",
      "OPTION", "AS", "IN", "MODE", "BEGIN", "END", "GO", "DECLARE", "IF", "ELSE", "WHILE", "RETURN", "PRINT",
      "EXEC", "EXECUTE", "INSERT", "UPDATE", "DELETE", "MERGE", "TRUNCATE", "COMMIT", "ROLLBACK", "FETCH",
      "OPEN", "CLOSE", "DEALLOCATE", "RAISERROR", "THROW", "BREAK", "CONTINUE", "RETURNING"};
  // A null token is among what the callers may pass on, and the match is tried word by word. The
  // function is also handed to ReadAlias as the test that keeps a word such as SET or WHEN from
  // being taken for an alias.
  for (const char* w : kWords)
    if (Is(t, w)) return true;
  return false;
}

// A query at the reading position, with `select_kind` telling where it stands;
// false, nothing read, when no query starts there.
bool ReadQuery(SqlParser& p, SelectKind select_kind) {
  Token* start = p.GetSelectStart();
  if (start == nullptr) return false;  // the query's first token is read
  // When the full parse fails, the fall-back reads on from the same start token, and the closing
  // bracket is taken here if the query opened with one. The result is still true, because the
  // query has been read and a caller must not try another form at this position.
  if (!p.ParseSelectStatement(start, ROUTINE_NONE, select_kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr)) {
    p.ReadQueryFallback(start, IsCharToken(start, '('));
    if (IsCharToken(start, '(')) p.GetNextCharToken(')');
  }
  return true;
}

// Expressions separated by "," up to the ")" that closes the list.
void ReadValueList(SqlParser& p) {
  for (;;) {
    Token* value = p.GetNextToken();
    if (value == nullptr) return;
    // This is reached for an empty list or after a trailing comma. The bracket is put back because
    // the callers read the ")" themselves, so they can treat "()" and "(1, a + 2)" alike.
    if (IsCharToken(value, ')')) {
      p.PushBack(value);
      return;
    }
    if (!p.ParseExpression(value, EXPR_NORMAL)) {
      p.PushBack(value);
      return;
    }
    if (p.GetNextCharToken(',') == nullptr) return;
  }
}

// The SET list of UPDATE: column = value or (columns) = (values | query).
void ReadAssignments(SqlParser& p) {
  for (;;) {
    bool tuple = false;
    if (p.GetNextCharToken('(') != nullptr) {
      tuple = true;
      do {
        if (p.GetNextIdentToken(IDENT_NAME, 0) == nullptr) break;
      } while (p.GetNextCharToken(',') != nullptr);
      p.GetNextCharToken(')');
    } else if (p.GetNextIdentToken(IDENT_NAME, 0) == nullptr) {
      return;
    }
    if (p.GetNextCharToken('=') == nullptr) return;
    if (tuple) {
      // A query is tried first because a sub-query and a row of values both begin with "(". For
      // (a, b) = (1, 2) no query starts there, nothing is read, and the bracket is then taken as
      // the start of a value list.
      if (!ReadQuery(p, SELECT_UPDATE_VALUE)) {
        if (p.GetNextCharToken('(') != nullptr) {
          ReadValueList(p);
          p.GetNextCharToken(')');
        } else {
          p.ParseExpression();
        }
      }
    } else if (p.ParseExpression() == nullptr) {
      return;
    }
    if (p.GetNextCharToken(',') == nullptr) return;
  }
}

// [(columns)] VALUES (values) | DEFAULT VALUES of an INSERT branch of MERGE.
void ReadMergeInsert(SqlParser& p) {
  if (p.GetNextCharToken('(') != nullptr) {
    do {
      if (p.GetNextIdentToken(IDENT_COLUMN, 0) == nullptr) break;
    } while (p.GetNextCharToken(',') != nullptr);
    p.GetNextCharToken(')');
  }
  if (Token* default_word = p.GetNextWordToken("DEFAULT")) {
    // DEFAULT is put back unless VALUES follows, so a lone DEFAULT stays at the reading position
    // for the MERGE loop.
    if (p.GetNextWordToken("VALUES") == nullptr) p.PushBack(default_word);
    return;
  }
  if (p.GetNextWordToken("VALUES") == nullptr) return;
  if (p.GetNextCharToken('(') == nullptr) return;
  ReadValueList(p);
  p.GetNextCharToken(')');
}

}  // namespace

// Reads the target, an optional column list and then one of three sources: VALUES rows, DEFAULT
// VALUES or a query. False means the form is not handled here; tokens already read are not put
// back on that path.
bool SqlParser::ParseInsertStatement(Token* insert) {
  if (insert == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseInsertStatement(%.*s)", Len(insert), Txt(insert));
  routine_.statement_start = insert;
  Token* into = GetNextWordToken("INTO");
  if (into == nullptr) {
    // T-SQL may leave out INTO; PostgreSQL requires it.
    if (!IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
    // The token is only looked at and put back, so that GetNextIdentToken below reads the whole
    // name. INTO is added only if a table name can stand here: INSERT t gains it, while INSERT
    // EXEC is refused.
    Token* name = GetNextToken();
    bool table = IsName(name) && !IsClauseWord(name);
    PushBack(name);
    if (!table) return false;
    Append(insert, " INTO", insert);
  }
  Token* table = GetNextIdentToken(IDENT_OBJECT, 0);
  if (table == nullptr) return false;
  routine_.last_insert = table;

  // The column list.
  Token* open = GetNextCharToken('(');
  if (open == nullptr) {
    Token* t = GetNextToken();
    // Without the clause word test, the VALUES or SELECT that follows a table with no column list
    // would be swallowed as an alias.
    if (t != nullptr && IsName(t) && !IsClauseWord(t) && !Is(t, "EXEC") && IsValidAlias(t)) {
      open = GetNextCharToken('(');  // after an alias
    } else {
      PushBack(t);
    }
  }
  if (open != nullptr) {
    Token* next = GetNextToken();
    // Tokens go back in reverse order of reading: first the one after the bracket, then, for a
    // query, the bracket itself, so that ReadQuery meets the "(" again.
    PushBack(next);
    if (Is(next, "SELECT") || Is(next, "WITH") || IsCharToken(next, '(')) {
      PushBack(open);  // a parenthesised query, no column list
    } else {
      for (;;) {
        if (GetNextIdentToken(IDENT_COLUMN, 0) == nullptr) break;
        if (GetNextCharToken(',') == nullptr) break;
      }
      GetNextCharToken(')');
    }
  }

  if (GetNextWordToken("VALUES") != nullptr) {
    // The context covers just the rows. The loop is left by break alone, and the pop comes before
    // the test of `rows`, so push and pop stay paired even when VALUES has no row after it.
    PushContext(CONTEXT_INSERT);
    bool rows = false;
    for (;;) {
      if (GetNextCharToken('(') == nullptr) break;
      // Set as soon as a bracket opens, so VALUES () counts as a row although its list is empty.
      rows = true;
      ReadValueList(*this);
      GetNextCharToken(')');
      if (GetNextCharToken(',') == nullptr) break;
    }
    PopContext(CONTEXT_INSERT);
    if (!rows) return false;
  } else if (GetNextWordToken("DEFAULT") != nullptr) {
    if (GetNextWordToken("VALUES") == nullptr) return false;
  } else if (!ReadQuery(*this, SELECT_INSERT_SOURCE)) {
    return false;  // INSERT ... EXEC and other forms: left to the fall-backs
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Handles UPDATE name SET, the form with FROM before SET, and a name followed by hints or an
// alias. The token after the name decides which one applies.
bool SqlParser::ParseUpdateStatement(Token* update) {
  if (update == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseUpdateStatement(%.*s)", Len(update), Txt(update));
  routine_.statement_start = update;
  if (IsSource(SQL_INFORMIX)) routine_.current_cursor = nullptr;
  // This must come before the table name is read, since ParseSqlServerUpdateFrom starts from the
  // UPDATE token; when it returns true, the statement is finished and nothing below runs.
  if (IsSqlServerSource() && ParseSqlServerUpdateFrom(update)) return true;

  Token* table = GetNextIdentToken(IDENT_OBJECT, 0);
  if (table == nullptr) return false;
  Token* next = GetNextToken();
  if (next == nullptr) return false;
  if (Is(next, "FROM")) {
    // The Teradata form: UPDATE name FROM table list SET ...
    do {
      if (!ReadQuery(*this, SELECT_UPDATE_FROM)) {
        // An item of the list is either a derived table, read as a query, or a plain name; its
        // alias is read the same way for both.
        if (GetNextIdentToken(IDENT_OBJECT, 0) == nullptr) break;
      }
      ReadAlias(*this, IsClauseWord);
    } while (GetNextCharToken(',') != nullptr);
    next = GetNextToken();
  }
  if (!Is(next, "SET")) {
    // Table hints or an alias stand between the name and SET.
    PushBack(next);
    ParseTableHints();
    ReadAlias(*this, IsClauseWord);
    next = GetNextWordToken("SET");
  }
  // If SET was not found the assignments are skipped, but a WHERE clause is still looked for.
  if (next != nullptr) ReadAssignments(*this);
  Token* where = nullptr;
  Token* where_last = nullptr;
  ParseWhereClause(WHERE_OF_UPDATE, &where, &where_last, nullptr);
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Only a missing INTO makes this return false. Once INTO is read, a missing target or USING ends
// the walk early with true, before the delimiter step.
bool SqlParser::ParseMergeStatement(Token* merge) {
  if (merge == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseMergeStatement(%.*s)", Len(merge), Txt(merge));
  routine_.statement_start = merge;
  if (GetNextWordToken("INTO") == nullptr) return false;
  if (GetNextIdentToken(IDENT_OBJECT, 0) == nullptr) return true;
  ParseTableHints();
  ReadAlias(*this, IsClauseWord);
  if (GetNextWordToken("USING") == nullptr) return true;
  if (!ReadQuery(*this, SELECT_MERGE_SOURCE)) GetNextIdentToken(IDENT_OBJECT, 0);
  ReadAlias(*this, IsClauseWord);
  if (Token* on = GetNextWordToken("ON")) ParseBooleanExpression(COND_MERGE_ON, on, nullptr, nullptr, nullptr, nullptr);
  for (;;) {
    Token* when = GetNextWordToken("WHEN");
    if (when == nullptr) break;
    // NOT is optional and its presence is not kept, because the action after THEN alone decides
    // what is read next.
    GetNextWordToken("NOT");
    if (GetNextWordToken("MATCHED") == nullptr) break;
    if (GetNextWordToken("BY") != nullptr) GetNextToken();  // BY TARGET or BY SOURCE
    if (Token* and_word = GetNextWordToken("AND"))
      ParseBooleanExpression(COND_MERGE_ON, and_word, nullptr, nullptr, nullptr, nullptr);
    if (GetNextWordToken("THEN") == nullptr) break;
    Token* action = GetNextToken();
    if (Is(action, "UPDATE")) {
      if (GetNextWordToken("SET") != nullptr) ReadAssignments(*this);
    } else if (Is(action, "INSERT")) {
      ReadMergeInsert(*this);
    } else if (!Is(action, "DELETE")) {
      // DELETE needs no further reading, so the loop goes on to the next WHEN. An action that is
      // none of the three is put back and ends the loop.
      PushBack(action);
      break;
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseTruncateStatement(Token* truncate, RoutineKind routine_kind) {
  if (truncate == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseTruncateStatement(%.*s)", Len(truncate), Txt(truncate));
  routine_.statement_start = truncate;
  if (GetNextWordToken("TABLE") == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME, 0);
  if (name == nullptr) return false;
  // PL/SQL does not accept TRUNCATE as a static statement, so inside a routine TRUNCATE TABLE t
  // becomes EXECUTE IMMEDIATE 'TRUNCATE TABLE t'. Outside a procedure or function the statement is
  // left as it is.
  if (IsTarget(SQL_ORACLE) && (routine_kind == ROUTINE_PROCEDURE || routine_kind == ROUTINE_FUNCTION)) {
    PrependRaw(truncate, "EXECUTE IMMEDIATE '");
    AppendRaw(name, "'");
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

// For the MySQL targets, LOCK TABLE t IN EXCLUSIVE MODE becomes LOCK TABLES t WRITE, and SHARE
// gives READ. Other targets keep their wording.
bool SqlParser::ParseLockStatement(Token* lock) {
  if (lock == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseLockStatement(%.*s)", Len(lock), Txt(lock));
  routine_.statement_start = lock;
  Token* table_word = GetNextWordToken("TABLE");
  if (table_word != nullptr && IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) Token::Change(table_word, "TABLES", nullptr);
  GetNextIdentToken(IDENT_OBJECT, 0);
  if (Token* in = GetNextWordToken("IN")) {
    Token* mode = GetNextWordToken("EXCLUSIVE");
    bool exclusive = mode != nullptr;
    if (mode == nullptr) mode = GetNextWordToken("SHARE");
    Token* mode_word = mode != nullptr ? GetNextWordToken("MODE") : nullptr;
    if (mode == nullptr) {
      // A mode that starts with neither EXCLUSIVE nor SHARE is not read here, so IN goes back to
      // the reading position.
      PushBack(in);
    } else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
      Token::Change(in, exclusive ? "WRITE" : "READ", nullptr);
      // IN itself has been turned into WRITE or READ, so just the words after it go. The range
      // ends at MODE, or at the mode's own word when MODE is absent.
      Token::RemoveRange(mode, FirstNotNull(mode_word, mode));
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}
