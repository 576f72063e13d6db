// Character codes, concatenation and encoding functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionAscii(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionBase64Decode(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionChar(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionChr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCompare(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionConcat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHtmlEncode(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUnistr(Token* name, Token*) { return ParseGenericFunction(name); }
