// Current date and time.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionCurdate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCurrentBigdatetime(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCurrentBigtime(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCurrentDate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCurrentTimestamp(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionGetdate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionGetutcdate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNow(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSysdatetimeoffset(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToday(Token* name, Token*) { return ParseGenericFunction(name); }
