// Transactions, privileges and the other small statements: ROLLBACK,
// SAVEPOINT, GRANT, REVOKE, USE, PREPARE, PERFORM, NULL, SYSTEM, TERMINATE
// and REPLACE PROCEDURE.
#include <cstring>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Words that start the next statement, so they cannot name a transaction.
bool StartsStatement(const Token* t) {
  static const char* const kWords[] = {
      "ALTER", "BEGIN",   "BREAK",  "CLOSE",  "COMMIT", "CONTINUE", "CREATE",   "DEALLOCATE", "DECLARE", "DELETE",
      "DROP",  "ELSE",    "END",    "EXEC",   "EXECUTE", "FETCH",   "GO",       "GOTO",       "IF",      "INSERT",
      "MERGE", "OPEN",    "PRINT",  "RAISERROR", "RETURN", "ROLLBACK", "SAVE",  "SELECT",     "SET",     "THROW",
      "TRUNCATE", "UPDATE", "WAITFOR", "WHILE", "WITH"};
  for (const char* w : kWords)
    if (Is(t, w)) return true;
  return false;
}

}  // namespace

bool SqlParser::ParseRollbackStatement(Token* rollback) {
  if (rollback == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseRollbackStatement(%.*s)", Len(rollback), Txt(rollback));
  routine_.statement_start = rollback;
  Token* work = GetNextWordToken("WORK");
  Token* tran = work == nullptr ? GetNextWordToken("TRANSACTION") : nullptr;
  if (work == nullptr && tran == nullptr) tran = GetNextWordToken("TRAN");
  // T-SQL names the transaction or savepoint after TRAN[SACTION].
  Token* name = nullptr;
  if (tran != nullptr && IsSqlServerSource()) {
    Token* next = GetNextToken();
    if (next != nullptr && (next->type == TOKEN_WORD || next->type == TOKEN_IDENT) && !StartsStatement(next)) {
      name = next;
      if (next->source != nullptr && next->source[0] == '@') ConvertIdentifier(next, IDENT_OPERAND, 0);
    } else {
      PushBack(next);
    }
  }
  Token* to = GetNextWordToken("TO");
  Token* savepoint = nullptr;
  if (to != nullptr) {
    GetNextWordToken("SAVEPOINT");
    savepoint = GetNextToken();
  }

  if (routine_.object_type == ROUTINE_PROCEDURE && IsTarget(SQL_POSTGRESQL) && to == nullptr) {
    // PL/pgSQL knows ROLLBACK alone; the transaction name means nothing there.
    DropWord(work);
    DropWord(tran);
    DropWord(name);
  } else if (routine_.object_type == ROUTINE_PROCEDURE && IsTarget(SQL_POSTGRESQL, SQL_GREENPLUM)) {
    // The whole statement goes into the comment, never a keyword alone.
    Token* semi = GetNextCharToken(';');
    CommentOut(rollback, semi != nullptr ? semi : GetLastToken());
    return true;
  } else if (IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING) && tran != nullptr) {
    DropWord(tran);
  }
  (void)savepoint;
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseSavepointStatement(Token* savepoint) {
  if (savepoint == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseSavepointStatement(%.*s)", Len(savepoint), Txt(savepoint));
  routine_.statement_start = savepoint;
  GetNextToken();
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseGrantStatement(Token* grant) {
  if (grant == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseGrantStatement(%.*s)", Len(grant), Txt(grant));
  routine_.statement_start = grant;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  if (Is(first, "EXECUTE")) {
    Token* on = GetNextWordToken("ON");
    Token* kind = GetNextWordToken("PROCEDURE");
    if (kind == nullptr) kind = GetNextWordToken("FUNCTION");
    if (kind != nullptr && IsTarget(SQL_POSTGRESQL) && Is(kind, "PROCEDURE")) Token::Change(kind, "FUNCTION", nullptr);
    if (on != nullptr || kind != nullptr) {
      GetNextIdentToken(IDENT_OBJECT, 0);
      if (GetNextCharToken('(') != nullptr) {
        for (Token* t = GetNextToken(); t != nullptr && !Token::IsChar(t, ')'); t = GetNextToken()) {
        }
      }
    }
  } else if (Is(first, "USAGE")) {
    Token* on = GetNextWordToken("ON");
    Token* language = on != nullptr ? GetNextWordToken("LANGUAGE") : nullptr;
    Token* spl = language != nullptr ? GetNextWordToken("SPL") : nullptr;
    if (spl != nullptr && IsTarget(SQL_POSTGRESQL)) Token::Change(spl, "PLPGSQL", nullptr);
  } else if (Is(first, "DROP")) {
    GetNextToken();
  }
  if (GetNextWordToken("TO") != nullptr) GetNextToken();
  if (Token* as = GetNextWordToken("AS")) {
    Token* grantor = GetNextToken();
    if (IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(as, grantor != nullptr ? grantor : as);
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseRevokeStatement(Token* revoke) {
  if (revoke == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseRevokeStatement(%.*s)", Len(revoke), Txt(revoke));
  routine_.statement_start = revoke;
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  if (Is(first, "USAGE")) {
    Token* on = GetNextWordToken("ON");
    Token* language = on != nullptr ? GetNextWordToken("LANGUAGE") : nullptr;
    Token* spl = language != nullptr ? GetNextWordToken("SPL") : nullptr;
    if (spl != nullptr && IsTarget(SQL_POSTGRESQL)) Token::Change(spl, "PLPGSQL", nullptr);
  }
  if (GetNextWordToken("FROM") != nullptr) GetNextToken();
  if (Token* as = GetNextWordToken("AS")) {
    Token* grantor = GetNextToken();
    if (IsTarget(SQL_POSTGRESQL)) Token::RemoveRange(as, grantor != nullptr ? grantor : as);
  }
  return true;
}

bool SqlParser::ParseUseStatement(Token* use) {
  if (use == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseUseStatement(%.*s)", Len(use), Txt(use));
  routine_.statement_start = use;
  Token* name = GetNextIdentToken(IDENT_NAME, 0);
  if (name == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) Token::Change(use, "ALTER SESSION SET CURRENT_SCHEMA =", nullptr);
  SqlServerBlankGo(false);
  return true;
}

bool SqlParser::ParsePrepareStatement(Token* prepare) {
  if (prepare == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParsePrepareStatement(%.*s)", Len(prepare), Txt(prepare));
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

bool SqlParser::ParsePerformStatement(Token* perform) {
  if (perform == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParsePerformStatement(%.*s)", Len(perform), Txt(perform));
  Token* first = GetNextToken();
  if (first == nullptr) return false;
  ParseExpression(first, EXPR_NORMAL);
  if (IsTarget(SQL_ORACLE)) Token::Remove(perform, false);
  return true;
}

bool SqlParser::ParseNullStatement(Token* null_word) {
  tk_logger::log(1, "SqlParser::ParseNullStatement(%.*s)", Len(null_word), Txt(null_word));
  return null_word != nullptr && IsSource(SQL_ORACLE);
}

bool SqlParser::ParseSystemStatement(Token* system) {
  if (system == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseSystemStatement(%.*s)", Len(system), Txt(system));
  Token* command = GetNextToken();
  if (command == nullptr) return false;
  if (IsTarget(SQL_ORACLE)) {
    Token::Change(system, "DBMS_SCHEDULER.CREATE_JOB(", nullptr);
    Token* at = AppendRaw(system, "job_name => '");
    if (routine_.routine_name != nullptr) at = AppendCopy(at, routine_.routine_name);
    AppendRaw(at, "_job', job_type => 'EXECUTABLE', job_action =>");
    AppendRaw(command, ", enabled => true)");
  }
  return true;
}

bool SqlParser::ParseTerminateStatement(Token* terminate) {
  if (terminate == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseTerminateStatement(%.*s)", Len(terminate), Txt(terminate));
  if (IsTarget(SQL_GREENPLUM)) {
    Token* semi = GetNextCharToken(';');
    CommentOut(terminate, semi != nullptr ? semi : terminate);
  }
  return true;
}

bool SqlParser::ParseReplaceStatement(Token* replace) {
  if (replace == nullptr) return false;
  tk_logger::log(1, "SqlParser::ParseReplaceStatement(%.*s)", Len(replace), Txt(replace));
  Token* procedure = GetNextWordToken("PROCEDURE");
  if (procedure == nullptr) return true;
  if (!IsTarget(SQL_TERADATA)) Token::Change(replace, "CREATE", nullptr);
  int result_sets = 0;
  ParseCreateProcedure(replace, nullptr, nullptr, procedure, &result_sets);
  return true;
}
