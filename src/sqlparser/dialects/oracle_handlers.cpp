// Oracle target: the saved CONTINUE handler bodies run after the statements
// that raise their conditions (FETCH, INSERT, SELECT INTO, UPDATE), and a
// query that opens an IF condition moves into a SELECT ... INTO before it.
#include <string_view>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// The SQLSTATE literal declared for the condition name `name`, or null.
Token* DeclaredSqlstate(TokenTupleList& conditions, const Token* name) {
  if (name == nullptr) return nullptr;
  for (TokenTuple* c = conditions.head; c != nullptr; c = c->next)
    if (Token::Equals(c->First(), name) && c->Second() != nullptr) return c->Second();
  return nullptr;
}

// Where the emitters append: after the statement's ";", which is read so
// that the inserted text is never read again, or after its last token.
Token* InsertionPoint(SqlParser& p) {
  Token* semi = p.GetNextCharToken(';');
  return semi != nullptr ? semi : p.GetTokenOrLast(nullptr);
}

// Copies of every token of the block, in order, however long it is.
Token* AppendBlock(SqlParser& p, Token* at, const SavedBlock* block) {
  for (Token* t = block->tokens.head; t != nullptr; t = t->next) at = p.AppendCopy(at, t);
  return at;
}

}  // namespace

void SqlParser::AddFetchNotFoundHandler(Token* fetch, Token* cursor) {
  if (!IsTarget(SQL_ORACLE) || fetch == nullptr || cursor == nullptr) return;
  tk_logger::log(tk_log_detail, "SqlParser::AddFetchNotFoundHandler(%.*s)", Len(cursor), Txt(cursor));
  Token* at = nullptr;
  for (SavedBlock* b = _saved_blocks.head; b != nullptr; b = b->next) {
    bool not_found = b->condition == HANDLER_CONTINUE_NOT_FOUND;
    if (!not_found && b->condition == HANDLER_CONTINUE_CONDITION && IsSource(SQL_DB2))
      not_found = Token::IsWord(DeclaredSqlstate(routine_.conditions, b->anchor), "'02000'");
    if (b->kind != SAVED_ROUTINE || !not_found) continue;
    if (at == nullptr && (at = InsertionPoint(*this)) == nullptr) return;
    at = Append(at, "\nIF ", fetch);
    at = AppendCopy(at, cursor);
    at = Append(at, "%NOTFOUND THEN", fetch);
    // THEN and the body's first word stay apart.
    if (b->tokens.head != nullptr && !Token::IsBlank(b->tokens.head)) at = AppendRaw(at, " ");
    at = AppendBlock(*this, at, b);
    at = Append(at, "\nEND IF;", fetch);
  }
}

void SqlParser::AddInsertHandlers(Token* insert) {
  if (!IsTarget(SQL_ORACLE) || insert == nullptr) return;
  tk_logger::log(tk_log_detail, "SqlParser::AddInsertHandlers(%.*s)", Len(insert), Txt(insert));
  Token* at = nullptr;
  // Named conditions first, then SQLSTATE handlers; each block nests the
  // INSERT one level deeper, the first block innermost.
  for (int pass = 0; pass < 2; ++pass) {
    for (SavedBlock* b = _saved_blocks.head; b != nullptr; b = b->next) {
      if (b->kind != SAVED_ROUTINE) continue;
      Token* sqlstate = nullptr;
      if (pass == 0) {
        if (b->condition != HANDLER_CONTINUE_CONDITION) continue;
        sqlstate = DeclaredSqlstate(routine_.conditions, b->anchor);
        if (sqlstate == nullptr) continue;
      } else if (b->condition != HANDLER_CONTINUE_SQLSTATE) {
        continue;
      }
      if (at == nullptr && (at = InsertionPoint(*this)) == nullptr) return;
      Prepend(insert, "BEGIN\n", insert);
      at = Append(at, "\nEXCEPTION WHEN ", insert);
      if (pass == 0) {
        // Oracle names no exception for most SQLSTATEs: those take OTHERS.
        bool duplicate = IsSource(SQL_DB2) && Token::IsWord(sqlstate, "'23505'");
        at = Append(at, duplicate ? "DUP_VAL_ON_INDEX THEN " : "OTHERS THEN ", insert);
      }
      at = AppendBlock(*this, at, b);
      at = Append(at, "\nEND;", insert);
    }
  }
}

void SqlParser::AddSelectIntoHandlers(Token* select) {
  if (!IsTarget(SQL_ORACLE) || select == nullptr) return;
  tk_logger::log(tk_log_detail, "SqlParser::AddSelectIntoHandlers(%.*s)", Len(select), Txt(select));
  Token* at = nullptr;
  for (SavedBlock* b = _saved_blocks.head; b != nullptr; b = b->next) {
    bool not_found = b->condition == HANDLER_CONTINUE_NOT_FOUND;
    if (b->kind != SAVED_ROUTINE || (!not_found && b->condition != HANDLER_CONTINUE_EXCEPTION)) continue;
    if (at == nullptr && (at = InsertionPoint(*this)) == nullptr) return;
    Prepend(select, "BEGIN\n", select);
    at = Append(at, "\nEXCEPTION WHEN ", select);
    at = Append(at, not_found ? "NO_DATA_FOUND THEN " : "OTHERS THEN ", select);
    at = AppendBlock(*this, at, b);
    at = Append(at, "\nEND;", select);
  }
}

void SqlParser::AddUpdateNotFoundHandler(Token* update) {
  if (!IsTarget(SQL_ORACLE) || update == nullptr) return;
  tk_logger::log(tk_log_detail, "SqlParser::AddUpdateNotFoundHandler(%.*s)", Len(update), Txt(update));
  Token* at = nullptr;
  for (SavedBlock* b = _saved_blocks.head; b != nullptr; b = b->next) {
    if (b->kind != SAVED_ROUTINE || b->condition != HANDLER_CONTINUE_NOT_FOUND) continue;
    if (at == nullptr && (at = InsertionPoint(*this)) == nullptr) return;
    at = Append(at, "\nIF SQL%ROWCOUNT = 0 THEN ", update);
    at = AppendBlock(*this, at, b);
    at = Append(at, "\nEND IF;", update);
  }
}

// IF (SELECT MAX(a) FROM t) > 5 THEN gives SELECT MAX(a) INTO v_cnt FROM t;
// before the IF and IF v_cnt > 5 THEN.
void SqlParser::MoveIfQueryToVariable(Token* if_token, Token* select, Token* select_list_end, Token* open,
                                      Token* close) {
  // Without the select list's end the moved query would have no INTO.
  if (if_token == nullptr || select == nullptr || select_list_end == nullptr || open == nullptr || close == nullptr)
    return;
  if (open->next == nullptr || open->next == close) return;
  tk_logger::log(tk_log_detail, "SqlParser::MoveIfQueryToVariable(%.*s)", Len(if_token), Txt(if_token));
  // IF(SELECT ...): the variable keeps a blank after the IF.
  Token::ChangeRaw(open, Token::IsBlank(open->prev) ? "v_cnt" : " v_cnt");
  Token::ChangeRaw(close, ";");
  Token* into = Append(select_list_end, " INTO ", select);
  AppendRaw(into, "v_cnt");
  Token* first = open->next;
  PrependCopies(if_token, first, close, false);
  Prepend(if_token, "\n\n", if_token);
  Token::RemoveRange(first, close);
}
