// ISNULL, COALESCE, NVL, DECODE, IIF and the other null and conditional functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionCoalesce(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDecode(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIfnull(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIif(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionIsnull(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNvl(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNvl2(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionValue(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionZeroifnull(Token* name, Token*) { return ParseGenericFunction(name); }
