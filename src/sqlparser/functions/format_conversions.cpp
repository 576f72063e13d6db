// TO_CHAR, TO_DATE, TO_NUMBER, TO_TIMESTAMP and the small TO_ conversions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionToChar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToClob(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToDate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToNchar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToNumber(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToTimestamp(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToTimestampTz(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionToUnichar(Token* name, Token*) { return ParseGenericFunction(name); }
