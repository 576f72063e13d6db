// System and metadata functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionArgn(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionAsehostname(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionColName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCursorRowcount(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDbId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDbInstanceid(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDbName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDbinfo(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionExprtype(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHash(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHostId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHostName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIdentity(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIndexCol(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIndexColorder(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIndexName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInstanceName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLastautoinc(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNewid(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNewidstring(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNextIdentity(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionObjectName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionObjectOwnerId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPartitionId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPasswordRandom(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionScopeIdentity(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSuserId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSuserName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSysContext(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSysGuid(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTsequal(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUscalar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUserId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUserName(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUserenv(Token* name, Token*) { return ParseGenericFunction(name); }
