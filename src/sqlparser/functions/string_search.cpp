// String search functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionCharindex(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInstr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInstrb(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLocate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLocateInString(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPatindex(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPosition(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPosstr(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRegexpLike(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRegexpSubstr(Token* name, Token*) { return ParseGenericFunction(name); }
