// Numeric type-named conversions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionBigint(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionBiginttohex(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDecfloat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDecfloatFormat(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDecimal(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDigits(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDouble(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHextobigint(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHextoint(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInteger(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionInttohex(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSmallint(Token* name, Token*) { return ParseGenericFunction(name); }
