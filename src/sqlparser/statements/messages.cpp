// Statements that print messages, raise errors or read diagnostics: PRINT,
// RAISE, THROW, SIGNAL, RESIGNAL and GET DIAGNOSTICS.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

// Translates the statements that print, raise or inspect errors by editing the source's tokens in
// place, so that the same token chain comes out in the target's dialect. Each method gets the
// already read keyword, reads the rest of its statement through the GetNext calls and then
// changes, removes or adds text around those tokens. A token read too far goes back with PushBack,
// so that the next reader sees it. A null keyword gives false throughout; some methods also give
// false for a statement whose shape they do not take.
bool SqlParser::ParsePrintStatement(Token* print) {
  if (print == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParsePrintStatement(%.*s)", Len(print), Txt(print));
  if (_stats != nullptr) RecordStatement(false, print);
  routine_.statement_start = print;
  Token* first = GetNextToken();
  // A token that starts no expression is returned, so that the caller meets it as the next thing
  // to parse.
  if (first != nullptr && !ParseExpression(first, EXPR_NORMAL)) PushBack(first);
  if (IsMySqlTarget()) {
    // The ";" is read here so that it falls inside the comment too; without one the comment ends
    // at the last token read.
    Token* semi = GetNextCharToken(';');
    CommentOut(print, FirstNotNull(semi, GetLastToken()));
    return true;
  }
  // PostgreSQL has no PRINT: a notice carries the message.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) {
    // The message becomes the argument of a lone % placeholder: PRINT 'a' gives RAISE NOTICE '%',
    // 'a'. A percent sign inside the message is thus printed, not taken for a placeholder.
    Token::Change(print, "RAISE NOTICE '%',", nullptr);
    SqlServerAddStmtDelimiter(false);
  }
  return true;
}

// Looks for NOTICE, then EXCEPTION, after the keyword. Any other word is taken as the name of what
// is raised and handled at once, for Java as a constructor call; with a level, the way the rest is
// read depends on the source and target.
bool SqlParser::ParseRaiseStatement(Token* raise) {
  if (raise == nullptr) return false;
  tk_logger::log(tk_log_trace, "SqlParser::ParseRaiseStatement");
  if (_stats != nullptr) RecordStatement(false, raise, nullptr, "Raise an exception");
  routine_.statement_start = raise;
  Token* level = GetNextWordToken("NOTICE");
  if (level == nullptr) level = GetNextWordToken("EXCEPTION");
  if (level == nullptr) {
    Token* name = GetNextToken();
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(raise, "throw new ");
      AppendRaw(name, "()");
    } else if (IsTarget(SQL_POSTGRESQL_SIBLING)) {
      AppendRaw(raise, " EXCEPTION ''");
    }
    return true;
  }
  bool oracle = IsTarget(SQL_ORACLE);
  if (oracle) {
    // Both replacements open a bracket that stays open while the message is read; the ")" is added
    // at the end of the method, under the same oracle condition.
    Token::Change(raise, Is(level, "NOTICE") ? "DBMS_OUTPUT.PUT_LINE(" : "RAISE_APPLICATION_ERROR(", raise);
    DropWord(level);
  }
  // The format and its values: PostgreSQL's form, which every source but
  // Informix writes when it reaches a target that merges them.
  if (IsSource(SQL_POSTGRESQL) || (oracle && !IsSource(SQL_INFORMIX))) {
    if (IsSource(SQL_POSTGRESQL)) tk_logger::log(tk_log_detail, "_source == SQL_POSTGRESQL");
    Token* format = GetNextToken();
    if (format != nullptr && format->type == TOKEN_STRING) {
      TokenRefList arguments;
      while (Token* comma = GetNextCharToken(',')) {
        // The values are collected in source order, since the format refers to them by position. A
        // comma with no expression after it ends the list.
        Token* argument = ParseExpression();
        if (argument == nullptr) break;
        arguments.Add(argument);
        if (oracle) Token::Remove(comma, false);
      }
      // The "," go for Oracle: the values join the format's text.
      if (oracle) ConvertRaiseFormat(format, arguments);
    } else if (format != nullptr && !(oracle && ParseExpression(format, EXPR_NORMAL))) {
      // For Oracle a message that is no literal is the text printed.
      PushBack(format);
    }
  } else if (IsSource(SQL_INFORMIX)) {
    // Reads up to three single tokens with commas between them, and stops early where a value or
    // comma is missing: two values leave the loop at i = 1.
    for (int i = 0; i < 3; ++i) {
      if (GetNextToken() == nullptr) break;
      if (i < 2 && GetNextCharToken(',') == nullptr) break;
    }
  }
  // Every target but Oracle keeps the statement.
  if (oracle) {
    // The blanks after the dropped level go, so that the message follows the opening bracket
    // directly.
    for (Token* b = level->next; IsSpaceOrTab(b); b = b->next) b->flags |= TOKEN_REMOVED;
    AppendRaw(WithInsertedAfter(GetLastToken()), ")");
  }
  return true;
}

// THROW without arguments re-raises the error a CATCH part handles; in the
// exception handler the CATCH part becomes, that is RAISE without arguments.
// THROW number, message, state raises the message with the number and state
// in its detail; THROW takes the user error numbers, 50000 and up, whose
// SQLSTATE is that of RAISE EXCEPTION, P0001.
bool SqlParser::ParseThrowStatement(Token* throw_word) {
  if (throw_word == nullptr || !IsSqlServerSource() || !IsTarget(SQL_POSTGRESQL)) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseThrowStatement(%.*s)", Len(throw_word), Txt(throw_word));
  Token* next = GetNextToken();
  // The next token is only peeked at. End of input, a ";" or the start of another statement all
  // mean that THROW has no arguments.
  bool bare = next == nullptr || Token::IsChar(next, ';') || sqlwords::EndsStatementBefore(*this, next);
  PushBack(next);
  // A bare RAISE is valid only inside an exception handler, so outside a CATCH part the statement
  // is declined before any token is changed.
  if (bare && routine_.catch_depth == 0) return false;
  routine_.statement_start = throw_word;
  NoteCatchRaise();
  if (bare) {
    Token::Change(throw_word, "RAISE", nullptr);
    SqlServerAddStmtDelimiter(false);
    return true;
  }
  // The three arguments, each an expression (a literal or a variable).
  Token* first[3] = {};
  Token* last[3] = {};
  Token* comma[2] = {};
  for (int i = 0; i < 3; ++i) {
    first[i] = GetNextToken();
    if (first[i] == nullptr || !ParseExpression(first[i], EXPR_NORMAL)) return false;
    last[i] = GetLastToken();
    if (i < 2 && (comma[i] = GetNextCharToken(',')) == nullptr) return false;
  }
  // Both texts are taken after the expressions were translated but before their tokens are removed
  // below; later there would be no output left to copy.
  std::string number = OutputRange(first[0], last[0]);
  std::string state = OutputRange(first[2], last[2]);
  // Two plain numbers fit in one literal; anything else, such as a variable, must be joined with
  // || at run time. THROW 50001, 'Gone', 1 gives RAISE EXCEPTION USING MESSAGE = 'Gone', DETAIL =
  // 'T-SQL error 50001, state 1', ERRCODE = 'P0001'.
  std::string detail = first[0] == last[0] && first[2] == last[2] && Token::IsNumber(first[0]) && Token::IsNumber(first[2])
                           ? "'T-SQL error " + number + ", state " + state + "'"
                           : "'T-SQL error ' || " + number + " || ', state ' || " + state;
  Token::Change(throw_word, "RAISE EXCEPTION USING MESSAGE =", nullptr);
  Token::RemoveRange(first[0], comma[0]);
  Token::RemoveRange(comma[1], last[2]);
  AppendRaw(last[1], ", DETAIL = " + detail + ", ERRCODE = 'P0001'");
  SqlServerAddStmtDelimiter(false);
  return true;
}

// Reads an optional SQLSTATE, then a literal state or a condition name, then an optional bracketed
// message. Only SQL Server and Oracle targets change the text; others keep it as written.
bool SqlParser::ParseSignalStatement(Token* signal) {
  if (signal == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseSignalStatement(%.*s)", Len(signal), Txt(signal));
  if (_stats != nullptr) RecordStatement(false, signal);
  routine_.statement_start = signal;
  Token* sqlstate = GetNextWordToken("SQLSTATE");
  Token* condition = GetNextToken();
  if (condition == nullptr) return false;
  Token* value = condition;
  if (condition->type != TOKEN_STRING) {
    // A name is looked up among the routine's recorded conditions. Without a match, value stays
    // the name itself; with several, the last one counts.
    for (TokenTuple* c = routine_.conditions.head; c != nullptr; c = c->next)
      if (IsSameName(c->First(), condition) && c->Second() != nullptr) value = c->Second();
  }
  Token* open = GetNextCharToken('(');
  if (open != nullptr) {
    if (ParseExpression() != nullptr) GetNextCharToken(')');
  }
  Token* last = GetLastToken();
  if (IsTarget(SQL_SQLSERVER)) {
    Token::Change(signal, "RAISERROR", nullptr);
    // An existing blank is turned into the bracket, so that exactly one "(" follows the keyword
    // either way.
    if (Token::IsBlank(signal->next)) Token::ChangeRaw(signal->next, "(");
    else AppendRaw(signal, "(");
    if (value != condition) Token::ChangeToToken(condition, value);
    AppendRaw(last, ", 16, 1)");
  } else if (IsTarget(SQL_ORACLE)) {
    Token::Change(signal, "RAISE_APPLICATION_ERROR", nullptr);
    Token::Remove(sqlstate, false);
    Token::Remove(condition, false);
    // The offset skips the opening quote and the two class characters, so '45123' gives "-20123,
    // ". Six characters are the least that hold the quote and a five-character state.
    if (open != nullptr && value->source != nullptr && value->source_len >= 6) {
      std::string code = "-20" + std::string(value->source + 3, 3) + ", ";
      InsertRawAfter(open, code);
    }
  }
  return true;
}

// Only the keyword is handled: nothing after it is read, and targets other than Oracle keep it.
bool SqlParser::ParseResignalStatement(Token* resignal) {
  if (resignal == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseResignalStatement(%.*s)", Len(resignal), Txt(resignal));
  if (_stats != nullptr) RecordStatement(false, resignal);
  if (IsTarget(SQL_ORACLE)) Token::Change(resignal, "RAISE", nullptr);
  return true;
}

// Reads one target = item pair, with an optional EXCEPTION and its number before it. For Oracle
// the pair becomes an assignment if the item is ROW_COUNT or MESSAGE_TEXT; other items stay as
// written.
bool SqlParser::ParseGetDiagnosticsStatement(Token* get) {
  if (get == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseGetDiagnosticsStatement(%.*s)", Len(get), Txt(get));
  if (_stats != nullptr) RecordStatement(false, get, nullptr, "GET DIAGNOSTICS");
  Token* diagnostics = GetNextWordToken("DIAGNOSTICS");
  if (diagnostics == nullptr) return false;
  routine_.statement_start = get;
  Token* exception = GetNextWordToken("EXCEPTION");
  Token* number = exception != nullptr ? GetNextToken() : nullptr;
  Token* target = GetNextIdentToken(IDENT_NAME);
  Token* equals = target != nullptr ? GetNextCharToken('=') : nullptr;
  Token* item = equals != nullptr ? GetNextToken() : nullptr;
  if (item == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    if (Is(item, "ROW_COUNT")) {
      Token::RemoveRange(get, diagnostics);
      // The colon before the existing "=" makes Oracle's assignment: GET DIAGNOSTICS n = ROW_COUNT
      // becomes n := SQL%ROWCOUNT.
      PrependRaw(equals, ":");
      Token::Change(item, "SQL%ROWCOUNT", nullptr);
    } else if (Is(item, "MESSAGE_TEXT")) {
      Token::RemoveRange(get, diagnostics);
      // EXCEPTION 1 must go as well, or it would stand before the assigned variable.
      if (exception != nullptr) Token::RemoveRange(exception, FirstNotNull(number, exception));
      PrependRaw(equals, ":");
      Token::Change(item, "SQLERRM", nullptr);
    }
  }
  return true;
}
