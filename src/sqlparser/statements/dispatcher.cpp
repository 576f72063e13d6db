// Statement dispatcher: each statement is recognised by its first keyword and
// handed to its translator; a handled statement's ";" is consumed and, outside
// a routine, a GO after it becomes a blank.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

void SqlParser::EndDeclarations(Token* statement) {
  if (routine_.object_type != ROUTINE_NONE && routine_.first_statement == nullptr) routine_.first_statement = statement;
}

bool SqlParser::ParseStatement(Token* first, RoutineKind routine_kind, int* result_set_count) {
  Nesting nesting(*this);
  if (first == nullptr) {
    tk_logger::log(1, "SqlParser::ParseStatement(%s)", "<null>");
    return false;
  }
  tk_logger::log(1, "SqlParser::ParseStatement(%.*s)", Len(first), Txt(first));

  // A ";" alone ends no statement.
  if (Token::IsChar(first, ';') && IsSqlServerSource()) return ParseEmptyStatement(first);

  // -1: no keyword matched or its translator declined: try the fall-backs.
  // 1: handled. 2: handled, the statement end follows without fall-backs.
  int handled = -1;
  auto take = [&handled](bool result) { handled = result ? 1 : -1; };
  Token* out_slot = nullptr;
  // Every statement but a declaration ends the routine's declarations; SET
  // decides for itself, as a SET option is no statement of the body.
  // The first letter, in lower case, picks the keywords worth comparing;
  // within a letter they are tried in their usual order.
  const char key = first->source != nullptr && first->source_len > 0 ? static_cast<char>(first->source[0] | 0x20) : 0;
  if (!(key == 'd' && (Is(first, "DECLARE") || Is(first, "DEFINE"))) && !(key == 's' && Is(first, "SET")))
    EndDeclarations(first);

  bool matched = true;
  switch (key) {
    case 'a':
      if (Is(first, "ALTER")) take(ParseAlterStatement(first, result_set_count, &out_slot));
      else if (Is(first, "ALLOCATE")) take(ParseAllocateStatement(first));
      else if (Is(first, "ASSOCIATE")) take(ParseAssociateStatement(first));
      else matched = false;
      break;
    case 'b':
      if (Is(first, "BEGIN")) take(ParseBeginStatement(first));
      else if (Is(first, "BREAK")) take(ParseBreakStatement(first));
      else matched = false;
      break;
    case 'c':
      if (Is(first, "CALL")) take(ParseCallStatement(first));
      else if (Is(first, "CASE")) take(ParseCaseStatement(first, true));
      else if (Is(first, "CLOSE")) take(ParseCloseStatement(first));
      else if (Is(first, "COLLECT")) take(ParseCollectStatistics(first));
      else if (Is(first, "CONNECT")) take(ParseConnectStatement(first));
      else if (Is(first, "CONTINUE")) take(ParseContinueStatement(first));
      else if (Is(first, "COMMENT")) take(ParseCommentStatement(first));
      else if (Is(first, "COMMIT")) take(ParseCommitStatement(first));
      else if (Is(first, "CREATE")) take(ParseCreateStatement(first, result_set_count, &out_slot));
      else matched = false;
      break;
    case 'd':
      if (Is(first, "DECLARE")) take(ParseDeclareStatement(first));
      else if (Is(first, "DEALLOCATE")) take(ParseDeallocateStatement(first));
      else if (Is(first, "DEFINE")) handled = ParseDefineStatement(first) ? 2 : -1;
      else if (Is(first, "DELETE")) take(ParseDeleteStatement(first));
      else if (IsSource(SQL_TERADATA) && Token::IsWord(first, "DEL")) take(ParseDeleteStatement(first));
      else if (Is(first, "DELIMITER")) handled = ParseDelimiterStatement(first) ? 2 : -1;
      else if (Is(first, "DROP")) take(ParseDropStatement(first));
      else matched = false;
      break;
    case 'e':
      if (Is(first, "EXCEPTION")) take(ParseExceptionBlock(first));
      else if (Is(first, "EXEC")) take(ParseExecStatement(first));
      else if (Is(first, "EXECUTE")) take(ParseExecuteStatement(first));
      else if (Is(first, "EXIT")) take(ParseExitStatement(first));
      else if (Is(first, "EXPORT")) take(ParseExportStatement(first));
      else matched = false;
      break;
    case 'f':
      if (Is(first, "FETCH")) take(ParseFetchStatement(first));
      else if (Is(first, "FOR")) take(ParseForStatement(first, routine_kind));
      else if (Is(first, "FOREACH")) take(ParseForeachStatement(first, routine_kind));
      else if (Is(first, "FREE")) take(ParseFreeStatement(first));
      else if (Is(first, "FUNCTION")) {
        Token* create = Prepend(first, "CREATE ", first);
        take(ParseCreateFunction(create, nullptr, nullptr, first));
        if (handled < 0) create->flags |= TOKEN_REMOVED;  // declined: nothing is added
      } else matched = false;
      break;
    case 'g':
      if (Is(first, "GET")) take(ParseGetDiagnosticsStatement(first));
      else if (Is(first, "GRANT")) take(ParseGrantStatement(first));
      else matched = false;
      break;
    case 'h':
      if (Is(first, "HELP")) {
        if (IsSource(SQL_TERADATA) && ParseHelpStatistics(first)) handled = 2;
      } else matched = false;
      break;
    case 'i':
      if (Is(first, "IF")) take(ParseIfStatement(first, routine_kind));
      else if (IsSource(SQL_TERADATA) && Is(first, "INS")) {
        if (!IsTarget(SQL_TERADATA)) Token::Change(first, "INSERT", nullptr);
        take(ParseInsertStatement(first));
      } else if (Is(first, "INSERT")) take(ParseInsertStatement(first));
      else matched = false;
      break;
    case 'l':
      if (Is(first, "LEAVE")) take(ParseLeaveStatement(first));
      else if (Is(first, "LET")) take(ParseLetStatement(first));
      else if (Is(first, "LOCK")) take(ParseLockStatement(first));
      else if (Is(first, "LOOP")) take(ParseLoopStatement(first, routine_kind));
      else matched = false;
      break;
    case 'm':
      if (Is(first, "MERGE")) take(ParseMergeStatement(first));
      else matched = false;
      break;
    case 'n':
      if (Is(first, "NULL")) take(ParseNullStatement(first));
      else matched = false;
      break;
    case 'o':
      if (Is(first, "ON")) take(ParseOnStatement(first));
      else if (Is(first, "OPEN")) take(ParseOpenStatement(first));
      else matched = false;
      break;
    case 'p':
      if (Is(first, "PERFORM")) take(ParsePerformStatement(first));
      else if (Is(first, "PREPARE")) take(ParsePrepareStatement(first));
      else if (Is(first, "PRINT")) take(ParsePrintStatement(first));
      else if (Is(first, "PROCEDURE")) {
        Token* create = Prepend(first, "CREATE ", first);
        take(ParseCreateProcedure(create, nullptr, nullptr, first, nullptr));
        if (handled < 0) create->flags |= TOKEN_REMOVED;
      } else if (Is(first, "PROMPT")) take(ParsePromptStatement(first));
      else matched = false;
      break;
    case 'r':
      if (Is(first, "REM") || Is(first, "REMARK")) take(ParseRemarkStatement(first));
      else if (Is(first, "RAISE")) take(ParseRaiseStatement(first));
      else if (Is(first, "REPEAT")) take(ParseRepeatStatement(first, routine_kind));
      else if (Is(first, "REPLACE")) take(ParseReplaceStatement(first));
      else if (Is(first, "RESIGNAL")) take(ParseResignalStatement(first));
      else if (Is(first, "RETURN")) take(ParseReturnStatement(first));
      else if (Is(first, "REVOKE")) take(ParseRevokeStatement(first));
      else if (Is(first, "ROLLBACK")) take(ParseRollbackStatement(first));
      else matched = false;
      break;
    case 's':
      if (Is(first, "SAVEPOINT")) take(ParseSavepointStatement(first));
      else if (IsSource(SQL_TERADATA) && Is(first, "SEL")) {
        if (!IsTarget(SQL_TERADATA)) Token::Change(first, "SELECT", nullptr);
        take(ParseSelectStatement(first, routine_kind, SELECT_STATEMENT, result_set_count));
      } else if (Is(first, "SELECT")) take(ParseSelectStatement(first, routine_kind, SELECT_STATEMENT, result_set_count));
      else if (Is(first, "SET")) take(ParseSetStatement(first));
      else if (Is(first, "SHOW")) take(ParseShowStatement(first));
      else if (Is(first, "SIGNAL")) take(ParseSignalStatement(first));
      else if (Is(first, "SYSTEM")) take(ParseSystemStatement(first));
      else matched = false;
      break;
    case 't':
      if (Is(first, "TERMINATE")) take(ParseTerminateStatement(first));
      else if (Is(first, "THROW")) take(ParseThrowStatement(first));
      else if (Is(first, "TRUNCATE")) take(ParseTruncateStatement(first, routine_kind));
      else matched = false;
      break;
    case 'u':
      if (Is(first, "UPDATE")) take(ParseUpdateStatement(first));
      else if (Is(first, "USE")) take(ParseUseStatement(first));
      else matched = false;
      break;
    case 'v':
      if (Is(first, "VALUES")) take(ParseValuesStatement(first, result_set_count));
      else matched = false;
      break;
    case 'w':
      if (Is(first, "WHILE")) take(ParseWhileStatement(first, routine_kind));
      else if (Is(first, "WITH")) take(ParseWithStatement(first, routine_kind, result_set_count));
      else matched = false;
      break;
    default:
      matched = false;
      break;
  }
  if (!matched) take(ParseLabelDeclaration(first, false));

  if (handled < 0) {
    if (IsSource(SQL_ORACLE) && ParseAssociativeArrayAssignment(first)) handled = 1;
    else if (ParseAssignmentStatement(first)) handled = 1;
    else return false;
  }

  // The statement end: an optional ";", and outside a routine a GO line. A
  // T-SQL statement that took its ";", or whose translator wrote one, has no
  // second one: a ";" after it is an empty statement.
  Token* last = GetLastToken();
  bool ended = (Token::IsChar(last, ';') && last->replacement == nullptr) ||
               sqlstatement::LastOutputEndsWith(last, ';');
  if (!IsSqlServerSource() || !ended) GetNextCharToken(';');
  if (routine_.object_type == ROUTINE_NONE) SqlServerBlankGo(true);
  return true;
}
