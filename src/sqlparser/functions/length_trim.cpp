// Length, trim, pad and case functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionBitLength(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionByteLength(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCharacterLength(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDatalength(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLcase(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLen(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLength(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLengthb(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLower(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLpad(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLtrim(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionOctetLength(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRepeat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionReplicate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRpad(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRtrim(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSpace(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionStrip(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTrim(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUcase(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionUpper(Token* name, Token*) { return ParseGenericFunction(name); }
