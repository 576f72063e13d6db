// Aggregate and ranking functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionAvg(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCount(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDenseRank(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionFirst(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionList(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMax(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMin(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionNumber(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRank(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRowNumber(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSum(Token* name, Token*) { return ParseGenericFunction(name); }
