// Oracle: PL/SQL forms (packages, EXCEPTION sections, NULL, ...), SQL*Plus
// lines (PROMPT, REM, SHOW ERRORS) and what an Oracle target would need.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statistics.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Whether a line break stands between `t` and the token before it.
bool StartsLine(const Token* t) {
  for (const Token* p = t != nullptr ? t->prev : nullptr; p != nullptr; p = p->prev) {
    if (p->chr == ' ' || p->chr == '\t') continue;
    return p->chr == '\n' || p->chr == '\r';
  }
  return true;
}

}  // namespace

bool SqlParser::ParseShowStatement(Token* show) {
  if (show == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseShowStatement(%.*s)", Len(show), Txt(show));
  Token* what = GetNextToken();
  if (what == nullptr) return false;
  if ((Is(what, "ERRORS") || Is(what, "ERR")) && !IsTarget(SQL_ORACLE)) Token::RemoveRange(show, what);
  return true;
}

// A parameter default written with "=" takes DEFAULT.
void SqlParser::ParseOracleParameterDefault(Token* equals) { ConvertParameterDefault(equals); }

bool SqlParser::ParseNullStatement(Token* null_word) {
  tk_logger::log(tk_log_detail, "SqlParser::ParseNullStatement(%.*s)", Len(null_word), Txt(null_word));
  return null_word != nullptr && IsSource(SQL_ORACLE);
}

bool SqlParser::ParsePromptStatement(Token* prompt) {
  if (prompt == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParsePromptStatement(%.*s)", Len(prompt), Txt(prompt));
  if (_stats != nullptr) RecordStatement(false, prompt);
  Token* first = nullptr;
  Token* last = nullptr;
  for (Token* t = GetNextToken(); t != nullptr; t = GetNextToken()) {
    if (StartsLine(t)) {
      PushBack(t);
      break;
    }
    if (first == nullptr) first = t;
    last = t;
  }
  if (IsTarget(SQL_SQLSERVER) && first != nullptr) {
    Token::Change(prompt, "PRINT", nullptr);
    PrependRaw(first, "'");
    Token* quote = AppendRaw(last, "'");
    Append(quote, "\nGO", prompt);
  }
  return true;
}

bool SqlParser::ParseRemarkStatement(Token* remark) {
  if (remark == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseRemarkStatement(%.*s)", Len(remark), Txt(remark));
  GetRestOfLine();
  if (!IsTarget(SQL_ORACLE)) Token::ChangeRaw(remark, "--");
  return true;
}

bool SqlParser::ParseExceptionBlock(Token* exception) {
  if (exception == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseExceptionBlock(%.*s)", Len(exception), Txt(exception));
  Token* when = GetNextWordToken("WHEN");
  if (when == nullptr) return false;
  bool mysql = IsMySqlTarget();
  bool first_handler = true;
  StatsEntry handler_stats;  // the levels of the handled names
  while (when != nullptr) {
    Token* name = GetNextToken();
    Token* then = name != nullptr ? GetNextWordToken("THEN") : nullptr;
    if (then == nullptr) break;
    if (_stats != nullptr) RecordExceptionName(name, &handler_stats);
    if (_language == LANGUAGE_JAVA) {
      Token::ChangeRaw(when, "catch");
      Token::ChangeRaw(then, "{");
      PrependRaw(name, "(");
      AppendRaw(name, " e)");
      if (!first_handler) PrependRaw(when, "}\n");
    } else if (mysql) {
      Token::Change(when, "DECLARE EXIT HANDLER FOR", nullptr);
      Token::Change(then, "BEGIN", nullptr);
      Token::Remove(exception, false);
    }
    bool no_data = Is(name, "NO_DATA_FOUND");
    if (Is(name, "DUP_VAL_ON_INDEX") && mysql) {
      Token::ChangeRaw(name, "SQLSTATE '23000'");
    } else if (no_data && mysql) {
      Token::Change(name, "NOT FOUND", nullptr);
    } else if (no_data && IsTarget(SQL_POSTGRESQL_SIBLING)) {
      Token::Change(when, "IF", nullptr);
      Token::Change(name, "NOT FOUND", nullptr);
      Token::Remove(exception, false);
    } else if (Is(name, "OTHERS")) {
      if (_language == LANGUAGE_JAVA) Token::ChangeRaw(name, "SQLException");
      else if (mysql) Token::Change(name, "SQLEXCEPTION", nullptr);
    }

    int result_sets = 0;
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
  if (_stats != nullptr) RecordStatementEntry(false, exception, "Exception block", &handler_stats);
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

// Not built yet: each answers that it read nothing, or does nothing.
bool SqlParser::ParseOraclePackageCall(Token*) { return false; }                                  // built-in package calls
int SqlParser::ParseOuterJoinOperator(Token*) { return 0; }                                       // the (+) outer join
bool SqlParser::ParseRownumCondition(Token*, Token*, Token*, int*) { return false; }              // ROWNUM limits
void SqlParser::ConvertExistsToCount(Token*, Token*, Token*, Token*, Token*) {}                   // EXISTS as a count, Oracle target
bool SqlParser::ParseOracleSetOption(Token*) { return false; }                                    // SET options
bool SqlParser::ParseAlterCompile() { return false; }                                             // ALTER ... COMPILE
bool SqlParser::ParseSupplementalLog(Token*) { return false; }                                    // ADD SUPPLEMENTAL LOG GROUP
bool SqlParser::ParseDeclarationSection(Token*) { return false; }                                 // declaration section of a block
bool SqlParser::ParseCreateDatabaseLink(Token*, Token*) { return false; }                         // CREATE DATABASE LINK
bool SqlParser::ParseAssociativeArrayAssignment(Token*) { return false; }                         // associative array assignments
void SqlParser::AddUpdateNotFoundHandler(Token*) {}                                               // NOT FOUND check after UPDATE, Oracle target
void SqlParser::AddSelectIntoHandlers(Token*) {}                                                  // NO_DATA_FOUND handlers, Oracle target

// Not built yet: STORAGE, LOB storage and partitioning clauses read nothing.
bool SqlParser::ParseStorageClause(Token*) { return false; }
bool SqlParser::ParseLobStorage(Token*) { return false; }
bool SqlParser::ParsePartitioning(Token*) { return false; }
