// CAST and CONVERT.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionCast(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConvert(Token* name, Token*) { return ParseGenericFunction(name); }

bool SqlParser::ParseFunctionConvertDatetime(Token* name, Token*, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConvertImage(Token* name, Token*, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConvertInteger(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConvertText(Token* name, Token*, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConvertVarchar(Token* name, Token*, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConvertValueFirst(Token* name) { return ParseGenericFunction(name); }
void SqlParser::ConvertStyleToDateFormat(Token*) {}
