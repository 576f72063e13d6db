// Date arithmetic.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionAddMonths(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionAdddate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDateSub(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDateadd(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDatediff(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMonthsBetween(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTimestampadd(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTimestampdiff(Token* name, Token*) { return ParseGenericFunction(name); }
