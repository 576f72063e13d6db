// Dialect 16: EXECUTE PROCEDURE calls, WHILE FETCH cursor loops and a
// procedure called as a function, with their SQL Server forms.
#include <string>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Reads three cursor and call constructs from the token stream and, when the target is SQL Server,
// rewrites their tokens in place. A fetch loop is finished in two stages: while the loop is
// parsed, each FETCH ... INTO is written without its variables and queued in
// `routine_.pending_fetches`. CompletePendingFetches later appends the variables from
// `routine_.fetch_loop_variables`, so it has to run once those are recorded.
bool SqlParser::ParseExecuteProcedureCall() {
  Token* procedure = GetNextWordToken("PROCEDURE");
  if (procedure == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_NAME);
  if (name == nullptr) {
    PushBack(procedure);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseExecuteProcedureCall(%.*s)", Len(name), Txt(name));
  Token* open = GetNextCharToken('(');
  Token* close = nullptr;
  while (open != nullptr) {
    if ((close = GetNextCharToken(')')) != nullptr) break;
    Token* argument = GetNextToken();
    if (argument == nullptr) break;
    ParseExpression(argument, EXPR_NORMAL);
    if (GetNextCharToken(',') == nullptr) {
      close = GetNextCharToken(')');
      break;
    }
  }
  // Both parentheses must have been read, so an unfinished list keeps its text. `p(1, 2)` becomes
  // `p 1, 2`; in `p (1)` the existing blank already separates name and argument.
  if (IsTarget(SQL_SQLSERVER) && open != nullptr && close != nullptr) {
    // The arguments stay apart from the name.
    if (Token::IsBlank(open->prev) || Token::IsBlank(open->next)) Token::Remove(open, false);
    else Token::ChangeRaw(open, " ");
    Token::Remove(close, false);
  }
  if (!IsTarget(SQL_DIALECT_16)) Token::Remove(procedure, false);
  return true;
}

// "FETCH cursor INTO " before `anchor`, its variables added at the routine's end.
void SqlParser::AddPendingFetch(Token* anchor, Token* cursor, Token* model) {
  Token* fetch = Prepend(anchor, "FETCH ", model);
  PrependCopy(anchor, cursor);
  Token* into = Prepend(anchor, " INTO ", model);
  // The INTO token is kept because the variables are later appended right behind it.
  routine_.pending_fetches.push_back({cursor, into, fetch});
}

bool SqlParser::ParseWhileFetchLoop(Token* while_token, Token* fetch, RoutineKind routine_kind) {
  Token* cursor = GetNextIdentToken(IDENT_NAME);
  if (cursor == nullptr) {
    PushBack(fetch);
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseWhileFetchLoop(%.*s)", Len(cursor), Txt(cursor));
  routine_.fetch_loop_cursors.push_back(cursor);
  Token* do_word = GetNextWordToken("DO");
  bool sqlserver = IsTarget(SQL_SQLSERVER);
  if (sqlserver) {
    if (do_word != nullptr) Token::Change(do_word, "BEGIN", nullptr);
    // The first FETCH goes before WHILE and a second one before END, so `@@FETCH_STATUS` is set
    // before the first test and again on each turn.
    AddPendingFetch(while_token, cursor, while_token);
    Token::ChangeRaw(fetch, "@@FETCH_STATUS=0");
  }
  int result_sets = 0;
  ParseBlock(BLOCK_WHILE_BODY, true, routine_kind, &result_sets);
  Token* end = GetNextWordToken("END");
  Token* end_while = end != nullptr ? GetNextWordToken("WHILE") : nullptr;
  if (sqlserver) {
    if (end != nullptr) AddPendingFetch(end, cursor, end);
    // The loop's own cursor name goes last, after both FETCH statements have taken their copies of
    // it.
    Token::Remove(cursor, true);
    if (end_while != nullptr) Token::Remove(end_while, true);
  }
  std::erase(routine_.fetch_loop_cursors, cursor);
  return true;
}

// Completes each pending FETCH target with the variables recorded for its cursor.
void SqlParser::CompletePendingFetches() {
  for (const RoutineState::PendingFetch& pending : routine_.pending_fetches) {
    Token* at = pending.into;
    bool any = false;
    for (const auto& [cursor, variable] : routine_.fetch_loop_variables) {
      // Cursors are matched by name because the recorded token and the pending one may be
      // different occurrences.
      if (!IsSameName(cursor, pending.cursor)) continue;
      if (any) at = AppendRaw(at, ", ");
      at = AppendCopy(at, variable);
      any = true;
    }
    at = AppendRaw(at, ";");
    AppendRaw(at, "\n");
  }
  // Emptying the queue keeps a second call from appending the same variables again.
  routine_.pending_fetches.clear();
}

// For SQL Server, turns `SELECT f(1)` into `EXECUTE f 1`. Only the first select item is looked at,
// and every check comes before the first edit, so a statement that does not fit stays unchanged.
void SqlParser::ConvertCallToExecute(Token* select, TokenRefList* items) {
  if (select == nullptr || items == nullptr || items->head == nullptr) return;
  Token* call = items->head->token;
  if (call == nullptr || call->type != TOKEN_FUNCTION || !IsTarget(SQL_SQLSERVER)) return;
  Token* open = call->call_open();
  Token* close = call->call_close();
  if (open == nullptr || close == nullptr || !Token::IsChar(close, ')')) return;
  Token::Change(select, "EXECUTE", nullptr);
  Token::ChangeRaw(open, " ");
  Token::Remove(close, false);
}
