// Calls read by their argument pattern; they keep their form.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionAcos(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionBinToNum(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionBitandnot(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionGetBit(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionObjectId(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionReserveIdentity(Token* name, Token*) { return ParseGenericFunction(name); }
