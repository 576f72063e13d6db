// Condition handlers (DECLARE ... HANDLER of DB2, MySQL and Teradata) and the
// EXCEPTION section of a PL/SQL block. PostgreSQL's EXCEPTION section has the
// PL/SQL shape, so only its statements are translated.
#include <cstring>
#include <vector>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Turns error handling from one dialect's shape into another's by editing the tokens where they
// stand. One method reads a DECLARE ... HANDLER whole, conditions and body, and only then, for
// Oracle, reshapes it into a WHEN branch and saves its range with a condition kind. The other goes
// the opposite way, from WHEN branches to MySQL handlers, Java catch clauses or an IF NOT FOUND.
// Both leave the statements inside a handler to ParseBlock, and both need the last token read to
// know where the handler ends.
void RemoveWord(Token* t) {
  if (t != nullptr) Token::Remove(t, false);
}

}  // namespace

// Returns false before reading a token unless the source is one of the three dialects and the word
// after DECLARE is EXIT, CONTINUE or UNDO, so the caller can still try DECLARE as something else.
// Both tokens passed in are already read.
bool SqlParser::ParseDeclareHandler(Token* declare, Token* first) {
  if (declare == nullptr || first == nullptr) return false;
  if (!IsSource(SQL_DB2, SQL_MYSQL, SQL_TERADATA)) return false;
  // UNDO leaves this false and so takes the CONTINUE paths below.
  bool exit = Is(first, "EXIT");
  if (!exit && !Is(first, "CONTINUE") && !Is(first, "UNDO")) return false;
  tk_logger::log(1, "SqlParser::ParseDeclareHandler(%.*s)", Len(first), Txt(first));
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
  // Reads conditions as long as a "," follows. FOR NOT FOUND, SQLEXCEPTION sets both not_found and
  // sqlexception; the Oracle part then picks one kind for the whole handler.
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
      sqlstate = t;
      value = GetNextWordToken("VALUE");
      literal = GetNextToken();
    } else {
      // Any other token counts as a condition's name and ends the list.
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
  // The body is a BEGIN ... END block or, without BEGIN, a single statement; the second argument
  // tells ParseBlock which.
  ParseBlock(BLOCK_HANDLER_BODY, begin != nullptr, ROUTINE_PROCEDURE, &result_sets);
  Token* end = begin != nullptr ? GetNextWordToken("END") : nullptr;
  Token* end_semi = end != nullptr ? GetNextCharToken(';') : nullptr;
  if (end_semi != nullptr && !IsTarget(SQL_ORACLE)) {
    // The statement's own ";" stays for the dispatcher.
    PushBack(end_semi);
    end_semi = nullptr;
  }
  // Taken after the ";" may have been pushed back, so that the handler's range ends where its own
  // tokens do.
  Token* last = GetLastToken();

  if (IsTarget(SQL_ORACLE)) {
    SavedBlockCondition kind = HANDLER_WARNING_ONLY;
    if (exit) Token::Change(declare, "WHEN", nullptr);
    else RemoveWord(declare);
    // The order of these tests is the precedence: SQLEXCEPTION wins over NOT FOUND, then SQLSTATE,
    // then a name.
    if (sqlexception != nullptr) {
      kind = exit ? HANDLER_EXIT_EXCEPTION : HANDLER_CONTINUE_EXCEPTION;
      if (exit) {
        // The words are reused in place: DECLARE EXIT HANDLER FOR SQLEXCEPTION becomes WHEN OTHERS
        // THEN, with FOR and SQLEXCEPTION removed further down.
        Token::Change(first, "OTHERS", nullptr);
        if (handler != nullptr) Token::Change(handler, "THEN", nullptr);
      } else {
        // A CONTINUE handler gets no WHEN branch here: its heading goes and its body remains,
        // saved under a CONTINUE kind.
        RemoveWord(first);
        RemoveWord(handler);
      }
    } else if (not_found != nullptr) {
      kind = exit ? HANDLER_EXIT_NOT_FOUND : HANDLER_CONTINUE_NOT_FOUND;
      if (exit) {
        Token::Change(first, "NO_DATA_FOUND", nullptr);
        if (handler != nullptr) Token::Change(handler, "THEN", nullptr);
      } else {
        RemoveWord(first);
        RemoveWord(handler);
      }
    } else if (sqlstate != nullptr) {
      kind = exit ? HANDLER_EXIT_SQLSTATE : HANDLER_CONTINUE_SQLSTATE;
      // Unique violation has a predefined Oracle exception, so an EXIT handler for it reads WHEN
      // DUP_VAL_ON_INDEX THEN.
      if (IsSource(SQL_TERADATA) && Token::IsWord(literal, "'23505'")) {
        Token::Change(sqlstate, "DUP_VAL_ON_INDEX THEN ", nullptr);
        RemoveWord(first);
        RemoveWord(handler);
        RemoveWord(value);
        RemoveWord(literal);
      } else if (IsSource(SQL_TERADATA)) {
        Token::Change(first, "OTHERS THEN ", nullptr);
        RemoveWord(handler);
        RemoveWord(value);
        // Other states are caught by OTHERS, and the state asked for stays readable in a comment.
        CommentOut(sqlstate, literal != nullptr ? literal : sqlstate);
      }
    } else if (condition_name != nullptr) {
      kind = exit ? HANDLER_EXIT_CONDITION : HANDLER_CONTINUE_CONDITION;
      RemoveWord(first);
      RemoveWord(handler);
    }
    if (sqlwarning != nullptr && sqlexception == nullptr && not_found == nullptr && sqlstate == nullptr &&
        condition_name == nullptr)
      kind = HANDLER_WARNING_ONLY;
    RemoveWord(for_word);
    for (Token* t : condition_words) RemoveWord(t);
    // The statements of a WHEN branch need no BEGIN and END around them. RemoveWord accepts the
    // null tokens of a body without them.
    RemoveWord(begin);
    RemoveWord(end);
    RemoveWord(end_semi);
    SaveBlock(SAVED_ROUTINE, kind, condition_name != nullptr ? condition_name : declare, declare, last);
  }
  // Until the routine's first statement is read, a handler still belongs to the declarations and
  // moves their end.
  if (routine_.first_statement == nullptr) routine_.last_declaration = last;
  return true;
}

// Makes one pass for each WHEN ... THEN branch, changing its heading, parsing its body and closing
// it in the target's form. Without a first WHEN it returns false.
bool SqlParser::ParseExceptionBlock(Token* exception) {
  if (exception == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseExceptionBlock(%.*s)", Len(exception), Txt(exception));
  Token* when = GetNextWordToken("WHEN");
  if (when == nullptr) return false;
  bool mysql = IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING);
  bool first_handler = true;
  while (when != nullptr) {
    Token* name = GetNextToken();
    Token* then = name != nullptr ? GetNextWordToken("THEN") : nullptr;
    if (then == nullptr) break;
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(when, "catch");
      Token::ChangeRaw(then, "{");
      // WHEN OTHERS THEN comes out as catch (SQLException e) {, the name itself being replaced
      // further down. Each later branch first closes the one before it; the last is closed after
      // the loop.
      PrependRaw(name, "(");
      AppendRaw(name, " e)");
      if (!first_handler) PrependRaw(when, "}\n");
    } else if (mysql) {
      Token::Change(when, "DECLARE EXIT HANDLER FOR", nullptr);
      Token::Change(then, "BEGIN", nullptr);
      Token::Remove(exception, false);
    }
    // Kept in a variable because the name token may be rewritten below, while the closing text
    // after the body still depends on it.
    bool no_data = Is(name, "NO_DATA_FOUND");
    if (Is(name, "DUP_VAL_ON_INDEX") && mysql) {
      Token::ChangeRaw(name, "SQLSTATE '23000'");
    } else if (no_data && mysql) {
      Token::Change(name, "NOT FOUND", nullptr);
    } else if (no_data && IsTarget(SQL_POSTGRESQL_SIBLING)) {
      // THEN stays as written, which gives IF NOT FOUND THEN, closed by END IF after the body.
      Token::Change(when, "IF", nullptr);
      Token::Change(name, "NOT FOUND", nullptr);
      Token::Remove(exception, false);
    } else if (Is(name, "OTHERS")) {
      if (_language == LANGUAGE_JAVA) Token::ChangeRaw(name, "SQLException");
      else if (mysql) Token::Change(name, "SQLEXCEPTION", nullptr);
    }

    int result_sets = 0;
    // A branch may hold a block with declarations of its own; its END and ";" are read here so
    // that the next WHEN can be found.
    if (Token* declare = GetNextWordToken("DECLARE")) {
      ParseDeclarationSection(declare);
      Token* begin = GetNextWordToken("BEGIN");
      if (begin != nullptr && mysql) Token::Remove(begin, false);
      ParseBlock(BLOCK_EXCEPTION_HANDLER, true, ROUTINE_PROCEDURE, &result_sets);
      GetNextWordToken("END");
      GetNextCharToken(';');
    } else {
      ParseBlock(BLOCK_EXCEPTION_HANDLER, true, ROUTINE_PROCEDURE, &result_sets);
    }
    if (no_data && IsTarget(SQL_POSTGRESQL_SIBLING)) Append(GetLastToken(), "\nEND IF;", when);
    else if (mysql) Append(GetLastToken(), "\nEND;", when);
    first_handler = false;
    when = GetNextWordToken("WHEN");
  }

  Token* last = GetLastToken();
  if (_language == LANGUAGE_JAVA) {
    Token::Remove(exception, false);
    AppendRaw(last, "\n}");
  } else if (mysql && routine_.begin_stack.tail != nullptr && routine_.begin_stack.tail->token != nullptr) {
    // Handlers stand at the start of their block there.
    AppendCopies(routine_.begin_stack.tail->token, exception, last, false);
    for (Token* t = exception; t != nullptr; t = t->next) {
      t->flags |= TOKEN_REMOVED;
      if (t == last) break;
    }
  }
  return true;
}
