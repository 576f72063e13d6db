// Substrings and string editing.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionBitSubstr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionByteSubstr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInsert(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInsertstr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLeft(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionOverlay(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionReplace(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRight(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionStrReplace(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionStuff(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSubstr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSubstr2(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSubstrb(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSubstring(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTranslate(Token* name, Token*) { return ParseGenericFunction(name); }
