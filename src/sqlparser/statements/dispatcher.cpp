// Statement dispatcher: each statement is recognised by its first keyword and
// handed to its translator; a handled statement's ";" is consumed and, outside
// a routine, a GO after it becomes a blank.
#include <cstring>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

// Is(t, word) for the keyword literals below, the word passed as a pointer
// and a length: no string object per comparison, which keeps the frame of
// the recursive dispatcher small in instrumented builds.
inline bool KwEquals(const Token* t, const char* word, size_t len) {
  return t != nullptr && t->source != nullptr && t->source_len == len && EqualsNoCase(t->source, word, len);
}
template <size_t N>
inline bool Kw(const Token* t, const char (&word)[N]) {
  return KwEquals(t, word, N - 1);
}

}  // namespace

void SqlParser::EndDeclarations(Token* statement) {
  if (routine_.object_type != ROUTINE_NONE && routine_.first_statement == nullptr) routine_.first_statement = statement;
}

bool SqlParser::ParseStatement(Token* first, RoutineKind routine_kind, int* result_set_count) {
  Nesting nesting(*this);
  if (first == nullptr) {
    tk_logger::log(tk_log_detail, "SqlParser::ParseStatement(%s)", "<null>");
    return false;
  }
  tk_logger::log(tk_log_detail, "SqlParser::ParseStatement(%.*s)", Len(first), Txt(first));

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
  if (!(key == 'd' && (Kw(first, "DECLARE") || Kw(first, "DEFINE"))) && !(key == 's' && Kw(first, "SET")))
    EndDeclarations(first);

  bool matched = true;
  switch (key) {
    case 'a':
      if (Kw(first, "ALTER")) take(ParseAlterStatement(first, result_set_count, &out_slot));
      else if (Kw(first, "ALLOCATE")) take(ParseAllocateStatement(first));
      else if (Kw(first, "ASSOCIATE")) take(ParseAssociateStatement(first));
      else matched = false;
      break;
    case 'b':
      if (Kw(first, "BEGIN")) take(ParseBeginStatement(first));
      else if (Kw(first, "BREAK")) take(ParseBreakStatement(first));
      else matched = false;
      break;
    case 'c':
      if (Kw(first, "CALL")) take(ParseCallStatement(first));
      else if (Kw(first, "CASE")) take(ParseCaseStatement(first, true));
      else if (Kw(first, "CLOSE")) take(ParseCloseStatement(first));
      else if (Kw(first, "COLLECT")) take(ParseCollectStatistics(first));
      else if (Kw(first, "CONNECT")) take(ParseConnectStatement(first));
      else if (Kw(first, "CONTINUE")) take(ParseContinueStatement(first));
      else if (Kw(first, "COMMENT")) take(ParseCommentStatement(first));
      else if (Kw(first, "COMMIT")) take(ParseCommitStatement(first));
      else if (Kw(first, "CREATE")) take(ParseCreateStatement(first, result_set_count, &out_slot));
      else matched = false;
      break;
    case 'd':
      if (Kw(first, "DECLARE")) take(ParseDeclareStatement(first));
      else if (Kw(first, "DEALLOCATE")) take(ParseDeallocateStatement(first));
      else if (Kw(first, "DEFINE")) handled = ParseDefineStatement(first) ? 2 : -1;
      else if (Kw(first, "DELETE")) take(ParseDeleteStatement(first));
      else if (IsSource(SQL_TERADATA) && Kw(first, "DEL")) take(ParseDeleteStatement(first));
      else if (Kw(first, "DELIMITER")) handled = ParseDelimiterStatement(first) ? 2 : -1;
      else if (Kw(first, "DROP")) take(ParseDropStatement(first));
      else matched = false;
      break;
    case 'e':
      if (Kw(first, "EXCEPTION")) take(ParseExceptionBlock(first));
      else if (Kw(first, "EXEC")) take(ParseExecStatement(first));
      else if (Kw(first, "EXECUTE")) take(ParseExecuteStatement(first));
      else if (Kw(first, "EXIT")) take(ParseExitStatement(first));
      else if (Kw(first, "EXPORT")) take(ParseExportStatement(first));
      else matched = false;
      break;
    case 'f':
      if (Kw(first, "FETCH")) take(ParseFetchStatement(first));
      else if (Kw(first, "FOR")) take(ParseForStatement(first, routine_kind));
      else if (Kw(first, "FOREACH")) take(ParseForeachStatement(first, routine_kind));
      else if (Kw(first, "FREE")) take(ParseFreeStatement(first));
      else if (Kw(first, "FUNCTION")) {
        Token* create = Prepend(first, "CREATE ", first);
        take(ParseCreateFunction(create, nullptr, nullptr, first));
        if (handled < 0) create->flags |= TOKEN_REMOVED;  // declined: nothing is added
      } else matched = false;
      break;
    case 'g':
      if (Kw(first, "GET")) take(ParseGetDiagnosticsStatement(first));
      else if (Kw(first, "GRANT")) take(ParseGrantStatement(first));
      else matched = false;
      break;
    case 'h':
      if (Kw(first, "HELP")) {
        if (IsSource(SQL_TERADATA) && ParseHelpStatistics(first)) handled = 2;
      } else matched = false;
      break;
    case 'i':
      if (Kw(first, "IF")) take(ParseIfStatement(first, routine_kind));
      else if (IsSource(SQL_TERADATA) && Kw(first, "INS")) {
        if (!IsTarget(SQL_TERADATA)) Token::Change(first, "INSERT", nullptr);
        take(ParseInsertStatement(first));
      } else if (Kw(first, "INSERT")) take(ParseInsertStatement(first));
      else matched = false;
      break;
    case 'l':
      if (Kw(first, "LEAVE")) take(ParseLeaveStatement(first));
      else if (Kw(first, "LET")) take(ParseLetStatement(first));
      else if (Kw(first, "LOCK")) take(ParseLockStatement(first));
      else if (Kw(first, "LOOP")) take(ParseLoopStatement(first, routine_kind));
      else matched = false;
      break;
    case 'm':
      if (Kw(first, "MERGE")) take(ParseMergeStatement(first));
      else matched = false;
      break;
    case 'n':
      if (Kw(first, "NULL")) take(ParseNullStatement(first));
      else matched = false;
      break;
    case 'o':
      if (Kw(first, "ON")) take(ParseOnStatement(first));
      else if (Kw(first, "OPEN")) take(ParseOpenStatement(first));
      else matched = false;
      break;
    case 'p':
      if (Kw(first, "PERFORM")) take(ParsePerformStatement(first));
      else if (Kw(first, "PREPARE")) take(ParsePrepareStatement(first));
      else if (Kw(first, "PRINT")) take(ParsePrintStatement(first));
      else if (Kw(first, "PROCEDURE")) {
        Token* create = Prepend(first, "CREATE ", first);
        take(ParseCreateProcedure(create, nullptr, nullptr, first, nullptr));
        if (handled < 0) create->flags |= TOKEN_REMOVED;
      } else if (Kw(first, "PROMPT")) take(ParsePromptStatement(first));
      else matched = false;
      break;
    case 'r':
      if (Kw(first, "REM") || Kw(first, "REMARK")) take(ParseRemarkStatement(first));
      else if (Kw(first, "RAISE")) take(ParseRaiseStatement(first));
      else if (Kw(first, "REPEAT")) take(ParseRepeatStatement(first, routine_kind));
      else if (Kw(first, "REPLACE")) take(ParseReplaceStatement(first));
      else if (Kw(first, "RESIGNAL")) take(ParseResignalStatement(first));
      else if (Kw(first, "RETURN")) take(ParseReturnStatement(first));
      else if (Kw(first, "REVOKE")) take(ParseRevokeStatement(first));
      else if (Kw(first, "ROLLBACK")) take(ParseRollbackStatement(first));
      else matched = false;
      break;
    case 's':
      if (Kw(first, "SAVEPOINT")) take(ParseSavepointStatement(first));
      else if (IsSource(SQL_TERADATA) && Kw(first, "SEL")) {
        if (!IsTarget(SQL_TERADATA)) Token::Change(first, "SELECT", nullptr);
        take(ParseSelectStatement(first, routine_kind, SELECT_STATEMENT, result_set_count));
      } else if (Kw(first, "SELECT")) take(ParseSelectStatement(first, routine_kind, SELECT_STATEMENT, result_set_count));
      else if (Kw(first, "SET")) take(ParseSetStatement(first));
      else if (Kw(first, "SHOW")) take(ParseShowStatement(first));
      else if (Kw(first, "SIGNAL")) take(ParseSignalStatement(first));
      else if (Kw(first, "SYSTEM")) take(ParseSystemStatement(first));
      else matched = false;
      break;
    case 't':
      if (Kw(first, "TERMINATE")) take(ParseTerminateStatement(first));
      else if (Kw(first, "THROW")) take(ParseThrowStatement(first));
      else if (Kw(first, "TRUNCATE")) take(ParseTruncateStatement(first, routine_kind));
      else matched = false;
      break;
    case 'u':
      if (Kw(first, "UPDATE")) take(ParseUpdateStatement(first));
      else if (Kw(first, "USE")) take(ParseUseStatement(first));
      else matched = false;
      break;
    case 'v':
      if (Kw(first, "VALUES")) take(ParseValuesStatement(first, result_set_count));
      else matched = false;
      break;
    case 'w':
      if (Kw(first, "WHILE")) take(ParseWhileStatement(first, routine_kind));
      else if (Kw(first, "WITH")) take(ParseWithStatement(first, routine_kind, result_set_count));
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
