// The declared T-SQL type of a variable or parameter, read back from the
// source text of its declaration, for the handlers that follow SQL Server's
// implicit conversions.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"

namespace function_args {

struct DeclaredType {
  enum Family { UNKNOWN, INTEGER, EXACT, FLOAT, CHARACTER, DATETIME, OTHER };
  Family family = UNKNOWN;
  bool national = false;  // NCHAR, NVARCHAR, NTEXT
  bool fixed = false;     // CHAR, NCHAR: blank-padded
  int length = -1;        // declared characters; -1 when none (MAX, TEXT)
  // DECIMAL, NUMERIC and the money types: the digits and those after the
  // point, T-SQL's defaults filled in (DECIMAL is DECIMAL(18,0)). DATETIME2,
  // TIME and DATETIMEOFFSET: the digits of a second's fraction (7 by default).
  int precision = -1;
  int scale = -1;
  std::string word;       // the type name in upper case
  bool known() const { return family != UNKNOWN; }
};

// The next token of the source: blanks, comments and inserted tokens skipped.
const Token* NextSource(const Token* t);
bool IsSourceChar(const Token* t, char c);

// The type written after `declaration` (the name in DECLARE or in the
// parameter list): [AS] type [(n)]. Unknown for other tokens.
DeclaredType TypeAfterDeclaration(const Token* declaration);

// The type whose name is `word` (a RETURNS type), its length, precision and
// scale read from the source after it.
DeclaredType TypeAt(const Token* word);

// The type a base type's text names, as CREATE TYPE t FROM base gives it
// ("varchar(100)", "decimal(9, 2)").
DeclaredType TypeOfText(std::string_view text);

// The declared type of `arg` when it is a variable or parameter alone.
DeclaredType TypeOfVariable(SqlParser& p, const Argument& arg);

// SQL Server's implicit conversion to text of a number or date variable
// given to a string function: CAST(x AS VARCHAR), or TO_CHAR with SQL
// Server's default mask for a DATETIME; with `keep_blanks`, a CHAR(n) or
// NCHAR(n) variable keeps its trailing blanks: RPAD(x, n). False when `arg`
// is no such variable.
bool ConvertToText(SqlParser& p, const Argument& arg, bool keep_blanks = true);

// The arguments a T-SQL string function reads as text, from SQL Server to
// PostgreSQL: each converted as ConvertToText does, its extent taking in the
// conversion, for handlers that copy it afterwards.
void ConvertStringArguments(SqlParser& p, std::initializer_list<Argument*> args);

// A DATETIME's text as CAST(x AS VARCHAR) writes it for PostgreSQL: TO_CHAR
// with SQL Server's default style around `first` through `last`
// (cast_convert.cpp).
void DatetimeAsText(SqlParser& p, Token* first, Token* last);

// A date written as a number, which counts days from 1900-01-01 as SQL
// Server reads a DATETIME: that timestamp, plus the days when there are any
// (TIMESTAMP '1900-01-01' + INTERVAL '5 DAY'); nothing for another argument
// (date_arithmetic.cpp).
void DayNumberAsTimestamp(const Argument& a, const Token* model);

// A number of days `first` through `last` as SQL Server counts a DATETIME,
// from 1900-01-01: TIMESTAMP '1900-01-01' + INTERVAL '1 DAY' * (n)
// (date_arithmetic.cpp).
void DayCountAsTimestamp(SqlParser& p, Token* first, Token* last, Token* model);

// Whether first ... last is one call alone as the text reads it: a name,
// "(" and the ")" that closes it, followed up to `last` only by what
// translators inserted or removed, blanks and comments. `close` gets the ")".
bool IsCallAlone(const Token* first, const Token* last, const Token** close = nullptr);

// SWITCHOFFSET(x, offset) read as a date or time (CAST or CONVERT to a date
// or time type, DATEPART, DATENAME, YEAR, MONTH, DAY): the support file's
// switchoffset_local, the local time at the new offset, where the
// timestamptz SWITCHOFFSET gives would be read in the session's time zone
// (date_other.cpp). False when first ... last is no such call alone.
bool ReadOffsetAsLocalTime(SqlParser& p, Token* first, Token* last);

// GETUTCDATE() or SYSUTCDATETIME() given to or compared with a
// DATETIMEOFFSET, alone or as the date of DATEADD: the current instant,
// which a timestamptz holds whatever the session's time zone, where the UTC
// clock's time would be read in that zone (current_time.cpp). False when
// first ... last is no such value.
bool UtcClockAsInstant(SqlParser& p, Token* first, Token* last);
// Whether a value beginning with `first` may be one (GETUTCDATE,
// SYSUTCDATETIME or DATEADD): without it, UtcClockAsInstant changes nothing.
bool MayBeUtcClock(const Token* first);

// A DATETIMEOFFSET operand: a variable or parameter, or a column of the
// script's tables (current_time.cpp).
bool IsOffsetOperand(SqlParser& p, Token* t);

// The declaration of a signed operand such as "-@y" (one word for the
// tokenizer), found by the name after the sign and its blanks; `prefix`
// gets the length of the sign and blanks.
Token* FindSignedDeclaration(SqlParser& p, const Token* t, uint32_t* prefix);

// Whether a string literal holds a time with a second's fraction
// ('2024-01-31 23:59:59.999'), which a DATETIME rounds to its steps of 1/300
// second; false for other tokens.
bool HasSecondFraction(const Token* t);

// Text first ... last given to `type`, a DATETIME2, TIME or DATETIMEOFFSET
// of seven fraction digits (the default), of which PostgreSQL keeps six: it
// would round a seventh into the next second or day ('23:59:59.9999999' is
// the next midnight) where SQL Server keeps the instant in its day. The
// seventh digit is cut: a literal's as written, a text value's through the
// support file's fraction_cut_to_six (cast_convert.cpp). False when nothing
// was changed.
bool CutSeventhDigit(SqlParser& p, const DeclaredType& type, Token* first, Token* last);

// The characters of a string literal ('it''s', N'x'); -1 for other tokens.
int LiteralLength(const Token* t);

}  // namespace function_args
