// Date parts.
#include "sqlparser/sqlparser.h"

bool SqlParser::ParseFunctionDatename(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDatepart(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDay(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDayname(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDayofmonth(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDayofweek(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDayofweekIso(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDayofyear(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDays(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionDow(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionExtract(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionHour(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionJulianDay(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMicrosecond(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMidnightSeconds(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMinute(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMonth(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionMonthname(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionQuarter(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionSecond(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionWeek(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionWeekIso(Token* name, Token*) { return ParseGenericFunction(name); }
bool SqlParser::ParseFunctionYear(Token* name, Token*) { return ParseGenericFunction(name); }
