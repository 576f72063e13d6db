// BEGIN (transactions), CASE, CALL, CLOSE, COMMIT, COMMENT, CONNECT, ALLOCATE
// and ASSOCIATE. For PostgreSQL, transaction control inside a procedure is
// commented out (a procedure called inside a transaction block cannot manage
// it), and a DEALLOCATE right after CLOSE goes, as PL/pgSQL frees the cursor.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// WORK, else TRANSACTION, else TRAN after BEGIN or COMMIT.
Token* ReadTransactionWord(SqlParser& p) {
  Token* word = p.GetNextWordToken("WORK");
  if (word == nullptr) word = p.GetNextWordToken("TRANSACTION");
  if (word == nullptr) word = p.GetNextWordToken("TRAN");
  // Null means none of the three words followed. ParseBeginStatement relies on this to tell a
  // transaction from a BEGIN that opens a block.
  return word;
}

// The name (or WITH MARK text) of BEGIN/COMMIT TRAN, when one follows on the
// same line: a commented-out statement must not leave it behind as live text.
Token* ReadTransactionName(SqlParser& p, Token* word) {
  // A bare COMMIT or BEGIN gets no name: what follows it may already be the next statement.
  // Callers then fall back to their own first token.
  if (word == nullptr) return nullptr;
  Token* name = p.GetNextToken();
  if (name == nullptr) return word;
  bool same_line = name->line == word->line;
  // T-SQL needs no ";" between statements, so a word on the same line may start the next one. In
  // BEGIN TRAN t1 the result is t1. In COMMIT TRAN PRINT 'x' it stays TRAN, and PRINT goes back to
  // the parser.
  if (same_line && (name->type == TOKEN_WORD || name->type == TOKEN_IDENT) && !Token::IsWord(name, "WITH") &&
      p.IsValidAlias(name) && !Token::IsWord(name, "BEGIN") && !Token::IsWord(name, "COMMIT") &&
      !Token::IsWord(name, "ROLLBACK") && !Token::IsWord(name, "WHILE") && !Token::IsWord(name, "PRINT") &&
      !Token::IsWord(name, "DELETE") && !Token::IsWord(name, "SAVE")) {
    word = name;
    name = p.GetNextToken();
    if (name == nullptr) return word;
    // The line is compared again, now with the name's own, so that a WITH on the next line is not
    // taken as part of this statement.
    same_line = name->line == word->line;
  }
  // BEGIN TRAN t1 WITH MARK 'm' ends at the string, or at MARK when no string follows. A WITH
  // without MARK is pushed back below, as it may open a common table expression.
  if (same_line && Token::IsWord(name, "WITH")) {
    Token* mark = p.GetNextWordToken("MARK");
    if (mark != nullptr) {
      Token* text = p.GetNextStringToken();
      return text != nullptr ? text : mark;
    }
  }
  p.PushBack(name);
  return word;
}

}  // namespace

// Returns false when BEGIN has neither a transaction word nor a ";" and the source is not Oracle,
// so the caller must then read the block. An Oracle block is parsed right here.
bool SqlParser::ParseBeginStatement(Token* first) {
  tk_logger::log(1, "SqlParser::ParseBeginStatement(%.*s)", first != nullptr ? Len(first) : 6,
                 first != nullptr ? Txt(first) : "<null>");
  if (first == nullptr) return false;
  Token* word = ReadTransactionWord(*this);
  if (word == nullptr) {
    // BEGIN; with nothing between starts a transaction. The ";" is pushed back because the
    // branches below read it themselves, to end the comment or the statement.
    Token* semi = GetNextCharToken(';');
    if (semi == nullptr) {
      if (IsSource(SQL_ORACLE)) {
        ParseBlock(BLOCK_BEGIN_STATEMENT, true, ROUTINE_NONE, &frame_.result_set_count);
        return true;
      }
      return false;  // BEGIN opens a block for the caller
    }
    PushBack(semi);
  }
  if (IsTarget(SQL_ORACLE) || (IsTarget(SQL_POSTGRESQL) && routine_.object_type == ROUTINE_PROCEDURE)) {
    // The last token is chosen from the far end inwards: the ";", else the name or mark, else
    // BEGIN itself. BEGIN TRAN t1; is thus commented out whole, and a bare BEGIN; has a null
    // `last` but still ends at its ";".
    Token* last = ReadTransactionName(*this, word);
    Token* semi = GetNextCharToken(';');
    CommentOut(first, semi != nullptr ? semi : last != nullptr ? last : first);
    // A ";" after the comment would stand alone, which PostgreSQL rejects.
    if (IsTarget(SQL_POSTGRESQL)) return true;
  } else if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING) && (Is(word, "TRANSACTION") || Is(word, "TRAN"))) {
    // BEGIN TRAN becomes START TRANSACTION. BEGIN WORK and BEGIN; keep their words.
    Token::Change(first, "START", nullptr);
    Token::Change(word, "TRANSACTION", nullptr);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Reads both kinds of CASE after its first token. With `statement` set, each branch is parsed as a
// block of statements; otherwise as one expression. A missing END is not reported: the result is
// still true.
bool SqlParser::ParseCaseStatement(Token* first, bool statement) {
  if (first == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseCaseStatement(%.*s)", Len(first), Txt(first));
  Token* t = GetNextToken();
  if (t == nullptr) return false;
  // WHEN right after CASE means each WHEN holds a condition. Otherwise the operand is parsed once
  // here, and each WHEN holds a value to compare with it.
  bool searched = Is(t, "WHEN");
  if (searched) PushBack(t);
  else ParseExpression(t, EXPR_NORMAL);

  Token* else_first = nullptr;
  for (;;) {
    Token* word = GetNextToken();
    if (Is(word, "WHEN")) {
      if (searched) ParseBooleanExpression(COND_CASE_WHEN, first, nullptr, nullptr, nullptr, nullptr);
      else ParseExpression(GetNextToken(), EXPR_NORMAL);
      GetNextWordToken("THEN");
    } else if (Is(word, "ELSE")) {
      // Only looked at, then pushed back, since the branch parse at the foot of the loop must read
      // it. It is kept because a string here, as in ELSE 'n/a', decides the class of the whole
      // CASE after the loop.
      else_first = GetNextToken();
      PushBack(else_first);
    } else {
      // Neither WHEN nor ELSE: normally the END, which is read after the loop.
      PushBack(word);
      break;
    }
    if (statement) ParseBlock(BLOCK_CASE_BRANCH, true, ROUTINE_NONE, &frame_.result_set_count);
    else ParseExpression(GetNextToken(), EXPR_NORMAL);
  }
  // Takes both endings, END and END CASE.
  if (GetNextWordToken("END") != nullptr) GetNextWordToken("CASE");
  // The "+" translator reads the class: a string ELSE makes "+" a concatenation.
  if (else_first != nullptr && else_first->type == TOKEN_STRING && !Token::IsNumericString(else_first))
    first->data_class = DATA_STRING;
  return true;
}

// Notes each call in routine_.calls_made as the pair of name and last argument.
// ParseAllocateStatement uses the pair later to pass a cursor to the call, so the CALL has to be
// parsed before the ALLOCATE.
bool SqlParser::ParseCallStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseCallStatement(%.*s)", Len(first), Txt(first));
  Token* name = GetNextIdentToken(IDENT_NAME, 0);
  if (name == nullptr) return false;
  Token* last_argument = nullptr;
  if (GetNextCharToken('(') != nullptr) {
    for (;;) {
      Token* t = GetNextToken();
      if (t == nullptr) break;
      // Covers an empty list; the ")" goes back so that the read after the loop takes it in either
      // case.
      if (Token::IsChar(t, ')')) {
        PushBack(t);
        break;
      }
      ParseExpression(t, EXPR_NORMAL);
      // The end of the argument, not its start: in p(a, b + 1) this is the 1, so text appended
      // after it becomes a further argument. It stays null for a call without arguments.
      last_argument = GetLastToken();
      if (GetNextCharToken(',') == nullptr) break;
    }
    GetNextCharToken(')');
  }
  routine_.calls_made.Add(name, last_argument);
  // Within PL/SQL a procedure is called by its name alone.
  if (IsTarget(SQL_ORACLE)) Token::Remove(first, false);
  return true;
}

bool SqlParser::ParseCloseStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseCloseStatement(%.*s)", Len(first), Txt(first));
  Token* cursor = GetNextToken();
  if (cursor == nullptr) return false;
  SqlServerAddStmtDelimiter(false);

  if (_language == LANGUAGE_JAVA) {
    // CLOSE c1 becomes c1_stmt.close(): the suffix follows the cursor's name and the CLOSE word is
    // removed.
    AppendRaw(cursor, "_stmt.close()");
    Token::Remove(first, true);
  } else if (IsSource(SQL_ORACLE, SQL_DB2, SQL_INFORMIX) && IsTarget(SQL_SQLSERVER)) {
    // In SQL Server a closed cursor still exists until it is deallocated. The copy runs from the
    // cursor through the ";", so CLOSE c; gains a second line, DEALLOCATE c;.
    Token* semi = GetNextCharToken(';');
    Token* last = semi != nullptr ? semi : GetLastToken();
    Token* at = Append(last, "\nDEALLOCATE ", first);
    AppendCopies(at, cursor, last, false);
  } else if (IsSqlServerSource() && !IsSqlServerTarget()) {
    if (Token* deallocate = GetNextWordToken("DEALLOCATE")) {
      GetNextWordToken("CURSOR");
      Token* name = GetNextToken();
      if (name != nullptr) {
        Token::RemoveRange(deallocate, name);
        // Without its DEALLOCATE this ";" would be left as an empty statement.
        if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
      }
    }
  } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
    // Here the whole CLOSE goes, with its ";". The order of the branches matters: a SQL Server
    // source bound for another dialect is taken above and keeps its CLOSE.
    Token::RemoveRange(first, cursor);
    if (Token* semi = GetNextCharToken(';')) Token::Remove(semi, false);
  }
  return true;
}

bool SqlParser::ParseCommitStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseCommitStatement(%.*s)", Len(first), Txt(first));
  Token* word = ReadTransactionWord(*this);
  if (_language == LANGUAGE_JAVA) {
    Token::ChangeRaw(first, "conn.commit()");
    Token::Remove(word, true);
    SqlServerAddStmtDelimiter(false);
  } else if (routine_.object_type == ROUTINE_PROCEDURE && IsTarget(SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING, SQL_GREENPLUM)) {
    // As for BEGIN, the name and the ";" go into the comment with COMMIT, and no delimiter is
    // added after it. Outside a procedure COMMIT stays live and takes the last branch.
    Token* last = ReadTransactionName(*this, word);
    Token* semi = GetNextCharToken(';');
    CommentOut(first, semi != nullptr ? semi : last != nullptr ? last : first);
  } else {
    // MySQL takes COMMIT and COMMIT WORK but not COMMIT TRANSACTION, so only that word is dropped.
    if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING) && (Is(word, "TRANSACTION") || Is(word, "TRAN"))) Token::Remove(word, true);
    SqlServerAddStmtDelimiter(false);
  }
  return true;
}

// Reads COMMENT ON kind name IS text and rewrites it by kind and target. A pair without a branch
// here is left as written and still returns true.
bool SqlParser::ParseCommentStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseCommentStatement(%.*s)", Len(first), Txt(first));
  Token* on = GetNextWordToken("ON");
  Token* kind = on != nullptr ? GetNextToken() : nullptr;
  if (kind == nullptr) return false;
  // Tried first because in the form COMMENT ON t (c IS 'x') the token after ON is the table's
  // name, not a kind. It returns false when no "(" follows, and reading goes on from there.
  if (ParseCommentList(first, on, kind)) return true;
  Token* name = GetNextIdentToken(IDENT_NAME, 0);
  Token* is = GetNextWordToken("IS");
  Token* text = is != nullptr ? GetNextToken() : nullptr;

  if (Is(kind, "TABLE")) {
    if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
      // COMMENT ON TABLE t IS 'x' becomes ALTER TABLE t COMMENT 'x'.
      Token::Change(first, "ALTER", nullptr);
      Token::Remove(on, true);
      Token::Change(is, "COMMENT", nullptr);
    }
  } else if (Is(kind, "COLUMN")) {
    if (IsTarget(SQL_SQLSERVER) && name != nullptr && text != nullptr) {
      Token::Change(first, "EXECUTE", nullptr);
      AppendRaw(first, " sp_addextendedproperty");
      Token::ChangeRaw(is, "'MS_Description',");
      // `pos` carries the place in the name from one call to the next, so the parts must be read
      // from left to right. For s.t.c the three buffers get s, t and c.
      int32_t pos = 0;
      TextBuffer user, table, column;
      if (GetIdentPartsCount(name) >= 3) GetNextIdentPart(name, user, &pos);
      else user.Append("user_name()");
      GetNextIdentPart(name, table, &pos);
      GetNextIdentPart(name, column, &pos);
      // Each append returns the token to append after, which keeps the pieces in order behind the
      // text: 'x', 'user', s, 'table', t, 'column', c.
      Token* at = AppendRaw(text, ", 'user', ");
      at = AppendRawText(at, &user);
      at = AppendRaw(at, ", 'table', ");
      at = AppendRawText(at, &table);
      at = AppendRaw(at, ", 'column', ");
      AppendRawText(at, &column);
      Token::RemoveRange(on, name);
    } else if (IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL)) {
      // MySQL keeps a column's comment in the column's definition, so the text is copied to the
      // position noted for that column. The statement itself is then commented out.
      if (ObjectNote* note = FindColumnNote(NOTE_COLUMN, name)) {
        if (note->position != nullptr && text != nullptr) {
          Token* at = Append(note->position, " COMMENT ", first);
          AppendCopy(at, text);
        }
      }
      Token* semi = GetNextCharToken(';');
      static const char kNote[] = "Moved to CREATE TABLE\n";
      CommentOutWithNote(kNote, first, semi != nullptr ? semi : GetLastToken());
    }
  } else if (Is(kind, "INDEX")) {
    if (IsTarget(SQL_GREENPLUM)) {
      Token* semi = GetNextCharToken(';');
      CommentOut(first, semi != nullptr ? semi : text != nullptr ? text : GetLastToken());
    }
  }
  return true;
}

// Handles the form that comments on several columns of one table. False means that no "(" followed
// and nothing was changed; once the list is opened the result is true.
bool SqlParser::ParseCommentList(Token* comment, Token* on, Token* table) {
  if (GetNextCharToken('(') == nullptr) return false;
  Token* open = GetLastToken();
  bool first_item = true;
  for (;;) {
    Token* column = GetNextIdentToken(IDENT_NAME, 0);
    if (column == nullptr) break;
    Token* is = GetNextWordToken("IS");
    if (is == nullptr) break;
    Token* text = GetNextToken();
    if (IsTarget(SQL_SQLSERVER)) {
      // The table and column are copied behind the text because their originals are removed. For
      // one item, (c IS 'x') turns into 'x', 'table', t, 'column', c.
      Token* at = AppendRaw(text, ", 'table', ");
      at = AppendCopy(at, table);
      at = AppendRaw(at, ", 'column', ");
      AppendCopy(at, column);
      Token::Remove(column, true);
      Token::Remove(is, true);
    } else if (IsTarget(SQL_ORACLE) && first_item) {
      // The column moves out of the list to the table's name: COMMENT ON t (c IS 'x') becomes
      // COMMENT ON COLUMN t.c IS 'x' once the parentheses are removed below.
      Append(on, " COLUMN", comment);
      Token* at = AppendRaw(table, ".");
      AppendCopy(at, column);
      Token::Remove(column, true);
    }
    first_item = false;
    if (GetNextCharToken(',') == nullptr) break;
  }
  Token* close = GetNextCharToken(')');
  if (IsTarget(SQL_SQLSERVER)) {
    // The head of the statement is rewritten once, after the loop, while the copies of the table's
    // name are made for each item.
    Token::Change(comment, "EXECUTE", nullptr);
    AppendRaw(comment, " sp_addextendedproperty 'Comment',");
    Token::Remove(on, true);
    Token::Remove(table, true);
  }
  if (IsTarget(SQL_SQLSERVER, SQL_ORACLE)) {
    Token::Remove(open, false);
    Token::Remove(close, false);
  }
  return true;
}

// Changes the text only for Greenplum, where CONNECT TO and CONNECT RESET are commented out. For
// other targets the words are read and left as written.
bool SqlParser::ParseConnectStatement(Token* first) {
  if (first == nullptr) return false;
  Token* word = GetNextToken();
  if (word == nullptr) return false;
  if (Is(word, "TO")) {
    Token* name = GetNextIdentToken(IDENT_NAME, 0);
    if (IsTarget(SQL_GREENPLUM)) {
      Token* semi = GetNextCharToken(';');
      CommentOut(first, semi != nullptr ? semi : name != nullptr ? name : word);
    }
  } else if (Is(word, "RESET") && IsTarget(SQL_GREENPLUM)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(first, semi != nullptr ? semi : word);
  }
  return true;
}

// Reads ALLOCATE c CURSOR FOR RESULT SET loc. For Oracle the result set becomes a SYS_REFCURSOR
// passed to the procedure as an argument. This joins what ParseCallStatement and
// ParseAssociateStatement noted, so both must have run before it.
bool SqlParser::ParseAllocateStatement(Token* first) {
  if (first == nullptr) return false;
  Token* cursor = GetNextToken();
  // Each step reads on only if the one before found its word, so a single test of `locator` covers
  // the whole chain.
  Token* word = GetNextWordTokenIf(cursor, "CURSOR");
  word = GetNextWordTokenIf(word, "FOR");
  word = GetNextWordTokenIf(word, "RESULT");
  word = GetNextWordTokenIf(word, "SET");
  Token* locator = GetNextTokenIf(word);
  if (locator == nullptr) return false;
  // Noted for every target, before the Oracle conversion.
  routine_.locator_allocations.Add(cursor, locator);
  if (!IsTarget(SQL_ORACLE)) return true;
  // Finds the noted token of the same locator, puts the cursor's name and SYS_REFCURSOR; after it,
  // and removes the ALLOCATE. Without a match the ALLOCATE stays in the text.
  for (TokenRef* r = routine_.result_set_locators.head; r != nullptr; r = r->next) {
    if (r->token == nullptr || !Token::Equals(r->token, locator)) continue;
    Token* at = AppendCopy(r->token, cursor);
    AppendRaw(at, " SYS_REFCURSOR;");
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(first, semi != nullptr ? semi : locator);
    break;
  }
  // An association pairs a procedure with a locator, and a call pairs a name with its last
  // argument. With loc associated with p, CALL p(a) gains the cursor as p(a, c). There is no
  // break, so every noted call of p is extended.
  for (TokenTuple* a = routine_.locator_associations.head; a != nullptr; a = a->next) {
    if (a->Second() == nullptr || !Token::Equals(a->Second(), locator)) continue;
    for (TokenTuple* c = routine_.calls_made.head; c != nullptr; c = c->next) {
      if (c->First() == nullptr || !IsSameName(c->First(), a->First())) continue;
      if (c->Second() != nullptr) {
        Token* at = AppendRaw(c->Second(), ", ");
        AppendCopy(at, cursor);
      } else {
        // A call noted without arguments has no parentheses to extend, so p becomes p(c).
        Token* at = AppendRaw(c->First(), "(");
        at = AppendCopy(at, cursor);
        AppendRaw(at, ")");
      }
    }
  }
  return true;
}

// Reads ASSOCIATE RESULT SET LOCATORS (l1, l2) WITH PROCEDURE p and notes who returns which
// locator, for ParseAllocateStatement to look up.
bool SqlParser::ParseAssociateStatement(Token* first) {
  if (first == nullptr) return false;
  Token* word = GetNextWordToken("RESULT");
  word = GetNextWordTokenIf(word, "SET");
  word = GetNextTokenIf(word);  // LOCATOR or LOCATORS
  if (word == nullptr) return false;
  bool open = GetNextCharToken('(') != nullptr;
  TokenRefList locators;
  for (;;) {
    Token* locator = GetNextToken();
    if (locator == nullptr) break;
    // The parentheses are optional, so WITH and PROCEDURE end the list too. The token goes back
    // for the reads after the loop.
    if (Token::IsChar(locator, ')') || Is(locator, "WITH") || Is(locator, "PROCEDURE")) {
      PushBack(locator);
      break;
    }
    locators.Add(locator);
    if (GetNextCharToken(',') == nullptr) break;
  }
  if (open) GetNextCharToken(')');
  GetNextWordToken("WITH");
  Token* procedure = GetNextWordToken("PROCEDURE");
  Token* name = GetNextTokenIf(procedure);
  if (name == nullptr) return false;
  // The procedure is named after the locators, hence the list gathered first. Two locators give
  // two pairs, (p, l1) and (p, l2).
  for (TokenRef* r = locators.head; r != nullptr; r = r->next) routine_.locator_associations.Add(name, r->token);
  // For Oracle the noted pairs are all that is needed, so the statement goes with its ";". Other
  // targets keep it as written.
  if (IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(first, semi != nullptr ? semi : name);
  }
  return true;
}
