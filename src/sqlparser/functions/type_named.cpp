// Type names used as conversion functions: VARCHAR(x), DATE(x), STR(n) and others.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionBintostr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionBlob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionClob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCsconvert(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDatetime(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDbclob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionEmptyBlob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionEmptyDbclob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHextoraw(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLongVarchar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNchar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNclob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNvarchar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionStr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionString(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTime(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTimestamp(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTimestampFormat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionVarchar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionVarcharBitFormat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionVarcharFormat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionVarcharFormatBit(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionVargraphic(Token* name, Token*) { return ParseGenericFunction(name); }
