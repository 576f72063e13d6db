// Forms shared by several dialects other than SQL Server, and those of the
// numbered dialects and of a PostgreSQL source.
#include <cstring>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Parts of a handler header that the source may leave out, such as VALUE, BEGIN or END, arrive
// here as null and are skipped.
void RemoveHandlerWord(Token* t) {
  if (t != nullptr) Token::Remove(t, false);
}

}  // namespace

// Takes PREPARE name FROM source. The name and source pair is recorded before an Oracle target
// drops the statement with its ";", or up to the source when there is none. An incomplete
// statement returns false and records nothing.
bool SqlParser::ParsePrepareStatement(Token* prepare) {
  if (prepare == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParsePrepareStatement(%.*s)", Len(prepare), Txt(prepare));
  Token* name = GetNextToken();
  Token* from = name != nullptr ? GetNextWordToken("FROM") : nullptr;
  Token* source = from != nullptr ? GetNextToken() : nullptr;
  if (source == nullptr) return false;
  routine_.prepared_statements.Add(name, source);
  if (IsTarget(SQL_ORACLE)) {
    Token* semi = GetNextCharToken(';');
    Token::RemoveRange(prepare, semi != nullptr ? semi : source);
  }
  return true;
}

// The token after PERFORM is read here and handed to ParseExpression as its start. For Oracle the
// keyword is then dropped, so PERFORM f(1) leaves f(1).
bool SqlParser::ParsePerformStatement(Token* perform) {
  if (perform == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParsePerformStatement(%.*s)", Len(perform), Txt(perform));
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  ParseExpression(first, EXPR_NORMAL);
  if (IsTarget(SQL_ORACLE)) Token::Remove(perform, false);
  return true;
}

bool SqlParser::ParseCommentStatement(Token* first) {
  if (first == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseCommentStatement(%.*s)", Len(first), Txt(first));
  Token* on = GetNextWordToken("ON");
  Token* kind = on != nullptr ? GetNextToken() : nullptr;
  if (kind == nullptr) return false;
  // This must run before the name is read: in COMMENT ON t (c IS 'x') the token taken as the kind
  // is the table itself. With no "(" it returns false and the normal form goes on from the same
  // place.
  if (ParseColumnComments(first, on, kind)) return true;
  Token* name = GetNextIdentToken(IDENT_NAME);
  Token* is = GetNextWordToken("IS");
  Token* text = is != nullptr ? GetNextToken() : nullptr;

  if (Is(kind, "TABLE")) {
    if (_stats != nullptr) RecordStatement(true, first, "COMMENT ON TABLE");
    // COMMENT ON TABLE t IS 'x' becomes ALTER TABLE t COMMENT 'x'.
    if (IsMySqlTarget()) {
      Token::Change(first, "ALTER", nullptr);
      Token::Remove(on, true);
      Token::Change(is, "COMMENT", nullptr);
    }
  } else if (Is(kind, "COLUMN")) {
    if (_stats != nullptr) RecordStatementDetail(true, first, "COMMENT ON COLUMN", "Comment on column", 5, 2);
    // COMMENT ON COLUMN s.t.c IS 'x' becomes EXECUTE sp_addextendedproperty 'MS_Description', 'x',
    // 'user', s, 'table', t, 'column', c. The IS token carries the property name, so it stays
    // while everything from ON to the name is removed.
    if (IsTarget(SQL_SQLSERVER) && name != nullptr && text != nullptr) {
      Token::Change(first, "EXECUTE", nullptr);
      AppendRaw(first, " sp_addextendedproperty");
      Token::ChangeRaw(is, "'MS_Description',");
      // The position is shared by the calls below, so they must run in the order user, table,
      // column. A name of fewer than three parts has no user part to consume, and its first part
      // is the table.
      int32_t pos = 0;
      TextBuffer user, table, column;
      if (GetIdentPartsCount(name) >= 3) GetNextIdentPart(name, user, &pos);
      else user.Append("user_name()");
      GetNextIdentPart(name, table, &pos);
      GetNextIdentPart(name, column, &pos);
      Token* at = AppendRaw(text, ", 'user', ");
      at = AppendRawText(at, &user);
      at = AppendRaw(at, ", 'table', ");
      at = AppendRawText(at, &table);
      at = AppendRaw(at, ", 'column', ");
      AppendRawText(at, &column);
      Token::RemoveRange(on, name);
    } else if (IsMySqlTarget()) {
      // The text is copied to the position noted for the column, since the original stays inside
      // the statement that is commented out below.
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
      // Without a ";" the comment ends at the text, or at the last token read when IS or its text
      // is absent.
      CommentOut(first, semi != nullptr ? semi : text != nullptr ? text : GetLastToken());
    }
  }
  return true;
}

// Handles the list form, COMMENT ON t (c IS 'x', ...). It returns false only when no "(" follows,
// which tells the caller to try the single-object form. Targets other than SQL Server and Oracle
// keep the list as written.
bool SqlParser::ParseColumnComments(Token* comment, Token* on, Token* table) {
  if (GetNextCharToken('(') == nullptr) return false;
  Token* open = GetLastToken();
  bool first_item = true;
  for (;;) {
    Token* column = GetNextIdentToken(IDENT_NAME);
    if (column == nullptr) break;
    Token* is = GetNextWordToken("IS");
    if (is == nullptr) break;
    Token* text = GetNextToken();
    // For one item, t (c IS 'x') ends as EXECUTE sp_addextendedproperty 'Comment', 'x', 'table',
    // t, 'column', c. The table is copied here because the original is removed after the loop.
    if (IsTarget(SQL_SQLSERVER)) {
      Token* at = AppendRaw(text, ", 'table', ");
      at = AppendCopy(at, table);
      at = AppendRaw(at, ", 'column', ");
      AppendCopy(at, column);
      Token::Remove(column, true);
      Token::Remove(is, true);
    } else if (IsTarget(SQL_ORACLE) && first_item) {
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
    Token::Change(comment, "EXECUTE", nullptr);
    AppendRaw(comment, " sp_addextendedproperty 'Comment',");
    Token::Remove(on, true);
    Token::Remove(table, true);
  }
  if (IsSqlServerOrOracleTarget()) {
    DropWord(open);
    Token::Remove(close, false);
  }
  return true;
}

bool SqlParser::ParseDeclareHandler(Token* declare, Token* first) {
  if (declare == nullptr || first == nullptr) return false;
  if (!IsSource(SQL_DB2, SQL_MYSQL, SQL_TERADATA)) return false;
  bool exit = Is(first, "EXIT");
  if (!exit && !Is(first, "CONTINUE") && !Is(first, "UNDO")) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseDeclareHandler(%.*s)", Len(first), Txt(first));
  if (_stats != nullptr) RecordStatement(false, declare, "DECLARE HANDLER");
  routine_.statement_start = declare;
  Token* handler = GetNextWordToken("HANDLER");
  Token* for_word = GetNextWordToken("FOR");

  // The conditions.
  std::vector<Token*> condition_words;
  Token* not_found = nullptr;
  Token* sqlexception = nullptr;
  Token* sqlwarning = nullptr;
  Token* sqlstate = nullptr;
  Token* value = nullptr;
  Token* literal = nullptr;
  Token* condition_name = nullptr;
  for (;;) {
    Token* t = GetNextToken();
    if (t == nullptr) break;
    if (Is(t, "NOT")) {
      Token* found = GetNextWordToken("FOUND");
      not_found = t;
      condition_words.push_back(t);
      if (found != nullptr) condition_words.push_back(found);
    } else if (Is(t, "SQLEXCEPTION")) {
      sqlexception = t;
      condition_words.push_back(t);
    } else if (Is(t, "SQLWARNING")) {
      sqlwarning = t;
      condition_words.push_back(t);
    } else if (Is(t, "SQLSTATE")) {
      // These tokens stay out of condition_words because the Oracle branch may rewrite or comment
      // them out instead of removing them.
      sqlstate = t;
      value = GetNextWordToken("VALUE");
      literal = GetNextToken();
    } else {
      // Any other word is taken as a declared condition name and ends the list, so no comma is
      // looked for after it.
      condition_name = t;
      condition_words.push_back(t);
      break;
    }
    Token* comma = GetNextCharToken(',');
    if (comma == nullptr) break;
    if (IsTarget(SQL_ORACLE)) Token::Remove(comma, false);
  }

  // The handler's body.
  Token* begin = GetNextWordToken("BEGIN");
  int result_sets = 0;
  // The body is either a BEGIN ... END block or a single statement; the second argument tells
  // ParseBlock which.
  ParseBlock(BLOCK_HANDLER_BODY, begin != nullptr, ROUTINE_PROCEDURE, &result_sets);
  Token* end = begin != nullptr ? GetNextWordToken("END") : nullptr;
  Token* end_semi = end != nullptr ? GetNextCharToken(';') : nullptr;
  if (end_semi != nullptr && !IsTarget(SQL_ORACLE)) {
    // The statement's own ";" stays for the dispatcher.
    PushBack(end_semi);
    end_semi = nullptr;
  }
  Token* last = GetLastToken();

  if (IsTarget(SQL_ORACLE)) {
    // This value stays when no branch below applies, as for SQLWARNING alone. The Oracle emitters
    // match only CONTINUE kinds, so they pass such a block over.
    SavedBlockCondition kind = HANDLER_WARNING_ONLY;
    if (exit) Token::Change(declare, "WHEN", nullptr);
    else RemoveHandlerWord(declare);
    // A handler is saved under one kind, chosen in this order: SQLEXCEPTION, NOT FOUND, SQLSTATE,
    // condition name. FOR NOT FOUND, SQLEXCEPTION is therefore an exception handler.
    if (sqlexception != nullptr) {
      kind = exit ? HANDLER_EXIT_EXCEPTION : HANDLER_CONTINUE_EXCEPTION;
      if (exit) {
        Token::Change(first, "OTHERS", nullptr);
        if (handler != nullptr) Token::Change(handler, "THEN", nullptr);
      } else {
        RemoveHandlerWord(first);
        RemoveHandlerWord(handler);
      }
    } else if (not_found != nullptr) {
      kind = exit ? HANDLER_EXIT_NOT_FOUND : HANDLER_CONTINUE_NOT_FOUND;
      // DECLARE EXIT HANDLER FOR NOT FOUND becomes WHEN NO_DATA_FOUND THEN: DECLARE, EXIT and
      // HANDLER are changed in place, and the remaining header words are removed below.
      if (exit) {
        Token::Change(first, "NO_DATA_FOUND", nullptr);
        if (handler != nullptr) Token::Change(handler, "THEN", nullptr);
      } else {
        RemoveHandlerWord(first);
        RemoveHandlerWord(handler);
      }
    } else if (sqlstate != nullptr) {
      kind = exit ? HANDLER_EXIT_SQLSTATE : HANDLER_CONTINUE_SQLSTATE;
      // The exception name and THEN go into the block itself, because AddInsertHandlers writes
      // only EXCEPTION WHEN before a SQLSTATE block.
      if (IsSource(SQL_TERADATA) && Token::IsWord(literal, "'23505'")) {
        Token::Change(sqlstate, "DUP_VAL_ON_INDEX THEN ", nullptr);
        RemoveHandlerWord(first);
        RemoveHandlerWord(handler);
        RemoveHandlerWord(value);
        RemoveHandlerWord(literal);
      } else if (IsSource(SQL_TERADATA)) {
        Token::Change(first, "OTHERS THEN ", nullptr);
        RemoveHandlerWord(handler);
        RemoveHandlerWord(value);
        CommentOut(sqlstate, literal != nullptr ? literal : sqlstate);
      }
    } else if (condition_name != nullptr) {
      kind = exit ? HANDLER_EXIT_CONDITION : HANDLER_CONTINUE_CONDITION;
      RemoveHandlerWord(first);
      RemoveHandlerWord(handler);
    }
    if (sqlwarning != nullptr && sqlexception == nullptr && not_found == nullptr && sqlstate == nullptr &&
        condition_name == nullptr)
      kind = HANDLER_WARNING_ONLY;
    RemoveHandlerWord(for_word);
    for (Token* t : condition_words) RemoveHandlerWord(t);
    RemoveHandlerWord(begin);
    RemoveHandlerWord(end);
    RemoveHandlerWord(end_semi);
    // The condition name is the anchor even though its token was just removed: DeclaredSqlstate
    // compares it with the declared conditions to find the SQLSTATE. The range ends at the last
    // token read, which includes the body.
    SaveBlock(SAVED_ROUTINE, kind, condition_name != nullptr ? condition_name : declare, declare, last);
  }
  // A handler counts as a declaration only while the routine has no first statement yet.
  if (routine_.first_statement == nullptr) routine_.last_declaration = last;
  return true;
}
