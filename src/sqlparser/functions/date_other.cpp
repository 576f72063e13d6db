// Other date functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionDateFormat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDateformat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLastDay(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMdy(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNextDay(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRoundTimestamp(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTodatetimeoffset(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTruncTimestamp(Token* name, Token*) { return ParseGenericFunction(name); }
