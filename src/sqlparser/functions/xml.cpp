// XML functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionXmlagg(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlattributes(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlcast(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmldiff(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlelement(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlextract(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlforest(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlgen(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlisvalid(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlnamespaces(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlparse(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlpi(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlquery(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlroot(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlrow(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlsequence(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlserialize(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXmlvalidate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionXsltransform(Token* name, Token*) { return ParseGenericFunction(name); }
