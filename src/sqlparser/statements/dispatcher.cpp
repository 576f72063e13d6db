// Statement dispatcher: each statement is recognised by its first keyword, a
// row of the statement words, and handed to its translator; a handled
// statement's ";" is consumed and, outside a routine, a GO after it becomes a
// blank.
#include <cstdint>
#include <string>

#include "TK/tk_log.h"
#include "sqlparser/sqlparser.h"
#include "sqlparser/statements/statement_helpers.h"
#include "sqlparser/statements/statement_words.h"
#include "sqlparser/token_text.h"

using namespace sqltext;

namespace {

using sqlwords::Handler;

// The statements whose @@ROWCOUNT is read right before them; IF and SET
// place the read themselves. An UPDATE that sets variables and a MERGE with
// NOT MATCHED BY SOURCE count their rows into the same variable, so neither
// is one.
bool ReadsRowCountBefore(Handler handler) {
  switch (handler) {
    case Handler::Select: case Handler::With: case Handler::Insert: case Handler::Delete: case Handler::Return:
    case Handler::Exec: case Handler::Execute: case Handler::Print:
      return true;
    default: return false;
  }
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
  routine_.statement_first = first;

  // A column named alone is looked up in this statement's tables.
  script_types_.BeginStatement();

  // A clause without a PostgreSQL form found in this statement, not in one
  // nested in it; what the enclosing statement found comes back after.
  struct ClauseScope {
    std::string& slot;
    std::string outer;
    ~ClauseScope() {
      if (slot.empty()) slot = std::move(outer);
    }
  } clause_scope{routine_.unconverted_clause, std::move(routine_.unconverted_clause)};
  routine_.unconverted_clause.clear();
  Token* before_statement = first->prev;
  const int32_t raises_before = routine_.not_converted_raises;
  const size_t followers_before = routine_.statement_followers.size() + routine_.rowcount_lines.size();

  // Whether a translator took the statement; if none did, the fall-backs try.
  bool handled = false;
  auto take = [&handled](bool result) { handled = result; };
  Token* out_slot = nullptr;
  // The word's row of the statement words names its translator; the first
  // letter picks the rows worth comparing. A row limited to Teradata (its
  // abbreviations) counts for that source alone; the other translators check
  // the source themselves.
  const sqlwords::StatementWord* word = sqlwords::Find(first);
  Handler handler = word != nullptr ? word->handler : Handler::None;
  if (handler != Handler::None && word->sources == sqlwords::kTeradata && !IsSource(SQL_TERADATA))
    handler = Handler::None;
  // T-SQL: (SELECT ...) [UNION (SELECT ...)] is a query statement.
  if (word == nullptr && Token::IsChar(first, '(') && IsSqlServerSource()) {
    PushBack(first);
    if (ParenOpensQuery()) handler = Handler::Select;
    GetNextToken();
  }
  // Every statement but a declaration ends the routine's declarations; SET
  // decides for itself, as a SET option is no statement of the body.
  if (handler != Handler::Declare && handler != Handler::Define && handler != Handler::Set) EndDeclarations(first);

  // A @@ROWCOUNT that a query, INSERT, DELETE, RETURN, EXEC or PRINT reads is
  // the count of the statement before it, read right before this one.
  Token* rowcount_anchor = _rowcount_anchor;
  if (IsSqlServerSource() && routine_.object_type != ROUTINE_NONE && ReadsRowCountBefore(handler))
    _rowcount_anchor = first;
  switch (handler) {
    case Handler::None:
      take(ParseLabelDeclaration(first, false) || ParseSqlServerLabel(first));
      if (!handled && word != nullptr && (word->roles & sqlwords::kNoPostgres) && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) &&
          routine_.object_type != ROUTINE_NONE)
        WarnStatementOnce(first, SourceText(first) + " ... kept as written: PostgreSQL has no such statement");
      break;
    case Handler::Allocate: take(ParseAllocateStatement(first)); break;
    case Handler::Alter: take(ParseAlterStatement(first, result_set_count, &out_slot)); break;
    case Handler::Associate: take(ParseAssociateStatement(first)); break;
    case Handler::Begin: take(ParseBeginStatement(first)); break;
    case Handler::Break: take(ParseBreakStatement(first)); break;
    case Handler::Call: take(ParseCallStatement(first)); break;
    case Handler::Case: take(ParseCaseStatement(first, true)); break;
    case Handler::Close: take(ParseCloseStatement(first)); break;
    case Handler::CollectStatistics: take(ParseCollectStatistics(first)); break;
    case Handler::Comment: take(ParseCommentStatement(first)); break;
    case Handler::Commit: take(ParseCommitStatement(first)); break;
    case Handler::Connect: take(ParseConnectStatement(first)); break;
    case Handler::Continue: take(ParseContinueStatement(first)); break;
    case Handler::Create: take(ParseCreateStatement(first, result_set_count, &out_slot)); break;
    case Handler::Deallocate: take(ParseDeallocateStatement(first)); break;
    case Handler::Declare: take(ParseDeclareStatement(first)); break;
    case Handler::Define: take(ParseDefineStatement(first)); break;
    case Handler::Delete: take(ParseDeleteStatement(first)); break;
    case Handler::Delimiter: take(ParseDelimiterStatement(first)); break;
    case Handler::Drop: take(ParseDropStatement(first)); break;
    case Handler::ExceptionBlock: take(ParseExceptionBlock(first)); break;
    case Handler::Exec: take(ParseExecStatement(first)); break;
    case Handler::Execute: take(ParseExecuteStatement(first)); break;
    case Handler::Exit: take(ParseExitStatement(first)); break;
    case Handler::Export: take(ParseExportStatement(first)); break;
    case Handler::Fetch: take(ParseFetchStatement(first)); break;
    case Handler::For: take(ParseForStatement(first, routine_kind)); break;
    case Handler::Foreach: take(ParseForeachStatement(first, routine_kind)); break;
    case Handler::Free: take(ParseFreeStatement(first)); break;
    case Handler::Function: {
      Token* create = Prepend(first, "CREATE ", first);
      take(ParseCreateFunction(create, nullptr, nullptr, first));
      if (!handled) create->flags |= TOKEN_REMOVED;  // declined: nothing is added
      break;
    }
    case Handler::GetDiagnostics: take(ParseGetDiagnosticsStatement(first)); break;
    case Handler::Grant: take(ParseGrantStatement(first)); break;
    case Handler::HelpStatistics: take(ParseHelpStatistics(first)); break;
    case Handler::If: take(ParseIfStatement(first, routine_kind)); break;
    case Handler::InsertAbbreviation:
      if (!IsTarget(SQL_TERADATA)) Token::Change(first, "INSERT", nullptr);
      take(ParseInsertStatement(first));
      break;
    case Handler::Insert: take(ParseInsertStatement(first)); break;
    case Handler::Leave: take(ParseLeaveStatement(first)); break;
    case Handler::Let: take(ParseLetStatement(first)); break;
    case Handler::Lock: take(ParseLockStatement(first)); break;
    case Handler::Loop: take(ParseLoopStatement(first, routine_kind)); break;
    case Handler::Merge: take(ParseMergeStatement(first)); break;
    case Handler::Null: take(ParseNullStatement(first)); break;
    case Handler::On: take(ParseOnStatement(first)); break;
    case Handler::Open: take(ParseOpenStatement(first)); break;
    case Handler::Perform: take(ParsePerformStatement(first)); break;
    case Handler::Prepare: take(ParsePrepareStatement(first)); break;
    case Handler::Print: take(ParsePrintStatement(first)); break;
    case Handler::Procedure: {
      Token* create = Prepend(first, "CREATE ", first);
      take(ParseCreateProcedure(create, nullptr, nullptr, first, nullptr));
      if (!handled) create->flags |= TOKEN_REMOVED;
      break;
    }
    case Handler::Prompt: take(ParsePromptStatement(first)); break;
    case Handler::Remark: take(ParseRemarkStatement(first)); break;
    case Handler::Raise: take(ParseRaiseStatement(first)); break;
    case Handler::Repeat: take(ParseRepeatStatement(first, routine_kind)); break;
    case Handler::Replace: take(ParseReplaceStatement(first)); break;
    case Handler::Resignal: take(ParseResignalStatement(first)); break;
    case Handler::Return: take(ParseReturnStatement(first)); break;
    case Handler::Revoke: take(ParseRevokeStatement(first)); break;
    case Handler::Rollback: take(ParseRollbackStatement(first)); break;
    case Handler::Savepoint: take(ParseSavepointStatement(first)); break;
    case Handler::SelectAbbreviation:
      if (!IsTarget(SQL_TERADATA)) Token::Change(first, "SELECT", nullptr);
      take(ParseSelectStatement(first, routine_kind, SELECT_STATEMENT, result_set_count));
      break;
    case Handler::Select: take(ParseSelectStatement(first, routine_kind, SELECT_STATEMENT, result_set_count)); break;
    case Handler::Set: take(ParseSetStatement(first)); break;
    case Handler::Show: take(ParseShowStatement(first)); break;
    case Handler::Signal: take(ParseSignalStatement(first)); break;
    case Handler::System: take(ParseSystemStatement(first)); break;
    case Handler::Terminate: take(ParseTerminateStatement(first)); break;
    case Handler::Throw: take(ParseThrowStatement(first)); break;
    case Handler::Truncate: take(ParseTruncateStatement(first, routine_kind)); break;
    case Handler::Update: take(ParseUpdateStatement(first)); break;
    case Handler::Use: take(ParseUseStatement(first)); break;
    case Handler::Values: take(ParseValuesStatement(first, result_set_count)); break;
    case Handler::While: take(ParseWhileStatement(first, routine_kind)); break;
    case Handler::With: take(ParseWithStatement(first, routine_kind, result_set_count)); break;
    case Handler::Goto: take(ParseGotoStatement(first)); break;
    case Handler::Save: take(ParseSaveTransaction(first)); break;
    case Handler::Waitfor: take(ParseWaitforStatement(first)); break;
    case Handler::NotConverted: take(ParseNotConvertedStatement(first)); break;
    case Handler::SwitchTrigger:
      take(ParseSwitchTriggerStatement(first) || ParseLabelDeclaration(first, false) || ParseSqlServerLabel(first));
      break;
  }
  _rowcount_anchor = rowcount_anchor;
  // A savepoint's ROLLBACK in a CATCH part undoes no more than the exception
  // handler did only while the part has changed no data.
  switch (handler) {
    case Handler::Insert: case Handler::InsertAbbreviation: case Handler::Update: case Handler::Delete:
    case Handler::Merge: case Handler::Exec: case Handler::Execute: case Handler::Truncate: case Handler::Create:
    case Handler::Drop: case Handler::Alter: case Handler::Call: case Handler::SwitchTrigger:
      if (WritesTableVariableOnly(first)) ++routine_.table_variable_writes_count;
      else ++routine_.writes;
      break;
    default: break;
  }
  switch (handler) {
    case Handler::Insert: case Handler::InsertAbbreviation: case Handler::Update: case Handler::Delete:
    case Handler::Merge:
      NoteTableVariableWrite(first);
      break;
    default: break;
  }
  switch (handler) {
    case Handler::Insert: case Handler::InsertAbbreviation: case Handler::Update: case Handler::Delete:
    case Handler::Merge: case Handler::Exec: case Handler::Execute: case Handler::Call:
      if (handled) NoteOtherWriteAfterRollback(first);
      break;
    default: break;
  }

  if (!handled) {
    if (!(IsSource(SQL_ORACLE) && ParseAssociativeArrayAssignment(first)) && !ParseAssignmentStatement(first))
      return false;
  }

  // The statement end: an optional ";", and outside a routine a GO line. A
  // T-SQL statement that took its ";", or whose translator wrote one, has no
  // second one: a ";" after it is an empty statement.
  Token* last = GetLastToken();
  bool ended = (Token::IsChar(last, ';') && last->replacement == nullptr) ||
               sqlstatement::LastOutputEndsWith(*this, last, ';');
  if (!IsSqlServerSource() || !ended) GetNextCharToken(';');
  // The routine an EXEC in a CATCH part calls reads the error the part handles.
  if (handled && (handler == Handler::Exec || handler == Handler::Execute || handler == Handler::Call) &&
      routine_.catch_depth > 0 && routine_.object_type != ROUTINE_NONE && IsSqlServerSource() &&
      IsTarget(SQL_POSTGRESQL))
    PassErrorToCall(before_statement, first, GetLastToken());
  if (!routine_.unconverted_clause.empty() && routine_.object_type != ROUTINE_NONE) {
    Token* statement = before_statement != nullptr ? before_statement->next : _tokens.head;
    CommentOutUnconvertedStatement(statement, GetLastToken(), routine_.unconverted_clause);
    routine_.unconverted_clause.clear();
  }
  if (routine_.object_type == ROUTINE_NONE) SqlServerBlankGo(true);
  if (routine_.object_type == ROUTINE_PROCEDURE && IsSqlServerSource() && IsTarget(SQL_POSTGRESQL) && !learning_) {
    // Lines written after it once the body is read would fall outside its block.
    const bool alone = handled && routine_.try_depth == 0 && routine_.xact_abort == 0 &&
                       routine_.not_converted_raises == raises_before &&
                       routine_.statement_followers.size() + routine_.rowcount_lines.size() == followers_before;
    bool goes_on = false;
    switch (handler) {
      case Handler::Insert: case Handler::InsertAbbreviation: case Handler::Update: case Handler::Delete:
      case Handler::Merge: case Handler::Exec: case Handler::Execute: case Handler::Call: case Handler::Truncate:
        goes_on = alone;
        break;
      case Handler::Set: case Handler::Select:
        // An assignment whose value may fail (a division, a query): T-SQL
        // goes on after its error too.
        goes_on = alone && sqlstatement::AssignmentMayFail(first, GetLastToken());
        break;
      default: break;
    }
    routine_.checked_statement = RoutineState::CheckedStatement{};
    routine_.checked_statement.before = before_statement;
    routine_.checked_statement.end = sqltext::WithInsertedAfter(GetLastToken());
    routine_.checked_statement.may_go_on = goes_on;
  }
  return true;
}
