// Statement translators still to come: each answers that it did not handle
// its statement, so the statement's text passes through unchanged.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseAllocateStatement(Token*) { return false; }
bool SqlParser::ParseAssociateStatement(Token*) { return false; }
bool SqlParser::ParseBeginStatement(Token*) { return false; }
bool SqlParser::ParseCallStatement(Token*) { return false; }
bool SqlParser::ParseCaseStatement(Token*, bool) { return false; }
bool SqlParser::ParseCloseStatement(Token*) { return false; }
bool SqlParser::ParseCollectStatistics(Token*) { return false; }
bool SqlParser::ParseConnectStatement(Token*) { return false; }
bool SqlParser::ParseCommentStatement(Token*) { return false; }
bool SqlParser::ParseCommitStatement(Token*) { return false; }
bool SqlParser::ParseDeleteStatement(Token*) { return false; }
bool SqlParser::ParseDropDatabase(Token*, Token*) { return false; }
bool SqlParser::ParseDropTable(Token*, Token*) { return false; }
bool SqlParser::ParseDropProcedure(Token*, Token*) { return false; }
bool SqlParser::ParseDropTrigger(Token*, Token*) { return false; }
bool SqlParser::ParseDropSchema(Token*, Token*) { return false; }
bool SqlParser::ParseDropSequence(Token*, Token*) { return false; }
bool SqlParser::ParseDropStogroup(Token*, Token*) { return false; }
bool SqlParser::ParseExceptionBlock(Token*) { return false; }
bool SqlParser::ParseExecuteStatement(Token*) { return false; }
bool SqlParser::ParseExitStatement(Token*) { return false; }
bool SqlParser::ParseExportStatement(Token*) { return false; }
bool SqlParser::ParseFetchStatement(Token*) { return false; }
bool SqlParser::ParseForStatement(Token*, int) { return false; }
bool SqlParser::ParseForeachStatement(Token*, int) { return false; }
bool SqlParser::ParseFreeStatement(Token*) { return false; }
bool SqlParser::ParseHelpStatistics(Token*) { return false; }
bool SqlParser::ParseIfStatement(Token*, int) { return false; }
bool SqlParser::ParseInsertStatement(Token*) { return false; }
bool SqlParser::ParseGetDiagnosticsStatement(Token*) { return false; }
bool SqlParser::ParseGrantStatement(Token*) { return false; }
bool SqlParser::ParseLeaveStatement(Token*) { return false; }
bool SqlParser::ParseLockStatement(Token*) { return false; }
bool SqlParser::ParseLoopStatement(Token*, int) { return false; }
bool SqlParser::ParseMergeStatement(Token*) { return false; }
bool SqlParser::ParseNullStatement(Token*) { return false; }
bool SqlParser::ParseOnStatement(Token*) { return false; }
bool SqlParser::ParseOpenStatement(Token*) { return false; }
bool SqlParser::ParsePerformStatement(Token*) { return false; }
bool SqlParser::ParsePrepareStatement(Token*) { return false; }
bool SqlParser::ParsePrintStatement(Token*) { return false; }
bool SqlParser::ParsePromptStatement(Token*) { return false; }
bool SqlParser::ParseRemarkStatement(Token*) { return false; }
bool SqlParser::ParseRaiseStatement(Token*) { return false; }
bool SqlParser::ParseRepeatStatement(Token*, int) { return false; }
bool SqlParser::ParseReplaceStatement(Token*) { return false; }
bool SqlParser::ParseResignalStatement(Token*) { return false; }
bool SqlParser::ParseReturnStatement(Token*) { return false; }
bool SqlParser::ParseRevokeStatement(Token*) { return false; }
bool SqlParser::ParseRollbackStatement(Token*) { return false; }
bool SqlParser::ParseSavepointStatement(Token*) { return false; }
bool SqlParser::ParseSelectStatement(Token*, int, int, int*) { return false; }
bool SqlParser::ParseSignalStatement(Token*) { return false; }
bool SqlParser::ParseSystemStatement(Token*) { return false; }
bool SqlParser::ParseTerminateStatement(Token*) { return false; }
bool SqlParser::ParseTruncateStatement(Token*, int) { return false; }
bool SqlParser::ParseUseStatement(Token*) { return false; }
bool SqlParser::ParseValuesStatement(Token*, int*) { return false; }
bool SqlParser::ParseWhileStatement(Token*, int) { return false; }
bool SqlParser::ParseAssociativeArrayAssignment(Token*) { return false; }
