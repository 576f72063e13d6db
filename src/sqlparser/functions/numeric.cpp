// Numeric functions.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionAbs(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionAbsval(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionAtan2(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionAtn2(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionBitand(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCeil(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCeiling(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCosh(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionCot(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDegrees(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionFloor(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionGreater(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionGreatest(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLeast(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLesser(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLog(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionLog10(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMod(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMultiplyAlt(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPi(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionPower(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRadians(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRand(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRand2(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRemainder(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionRound(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSign(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSinh(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSqrt(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSquare(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTanh(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTrunc(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTruncate(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionTruncnum(Token* name, Token*) { return ParseGenericFunction(name); }
