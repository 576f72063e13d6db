// Statements on a whole table: TRUNCATE TABLE and LOCK TABLE.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

bool SqlParser::ParseTruncateStatement(Token* truncate, RoutineKind routine_kind) {
  if (truncate == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseTruncateStatement(%.*s)", Len(truncate), Txt(truncate));
  routine_.statement_start = truncate;
  Token* table_word = GetNextWordToken("TABLE");
  if (table_word == nullptr) return false;
  Token* name = GetNextIdentToken(IDENT_OBJECT);
  if (name == nullptr) return false;
  if (IsTarget(SQL_ORACLE) && (routine_kind == ROUTINE_PROCEDURE || routine_kind == ROUTINE_FUNCTION)) {
    PrependRaw(truncate, "EXECUTE IMMEDIATE '");
    AppendRaw(name, "'");
  }
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && IsReadByResultSetCursor(name)) {
    // An earlier result set's cursor still reads the table: PostgreSQL
    // refuses TRUNCATE of a table in use, and the cursor would lose its
    // rows. A DELETE leaves them to it (it reads the table as its OPEN found
    // it), and the identity restarts as TRUNCATE's does.
    Token::Change(truncate, "DELETE", nullptr);
    Token::Change(table_word, "FROM", nullptr);
    AppendRaw(name, "; PERFORM pellador_restart_identity('" + QuotesDoubled(OutputText(name)) + "')");
    SqlServerAddStmtDelimiter(false);
    return true;
  }
  // T-SQL's TRUNCATE reseeds the table's identity.
  if (IsSqlServerSource() && IsTarget(SQL_POSTGRESQL)) Append(name, " RESTART IDENTITY", truncate);
  SqlServerAddStmtDelimiter(false);
  return true;
}

bool SqlParser::ParseLockStatement(Token* lock) {
  if (lock == nullptr) return false;
  tk_logger::log(tk_log_detail, "SqlParser::ParseLockStatement(%.*s)", Len(lock), Txt(lock));
  routine_.statement_start = lock;
  Token* table_word = GetNextWordToken("TABLE");
  if (table_word != nullptr && IsMySqlTarget()) Token::Change(table_word, "TABLES", nullptr);
  GetNextIdentToken(IDENT_OBJECT);
  if (Token* in = GetNextWordToken("IN")) {
    Token* mode = GetNextWordToken("EXCLUSIVE");
    bool exclusive = mode != nullptr;
    if (mode == nullptr) mode = GetNextWordToken("SHARE");
    Token* mode_word = mode != nullptr ? GetNextWordToken("MODE") : nullptr;
    if (mode == nullptr) {
      PushBack(in);
    } else if (IsMySqlTarget()) {
      Token::Change(in, exclusive ? "WRITE" : "READ", nullptr);
      Token::RemoveRange(mode, FirstNotNull(mode_word, mode));
    }
  }
  SqlServerAddStmtDelimiter(false);
  return true;
}
