// The text SQL Server writes for a value given to a string type, where it
// differs from PostgreSQL's: a BINARY's bytes read as characters, a number
// too long for the string's length, a date column in a CONVERT style. For a
// SQL Server source and a PostgreSQL target.
#pragma once

#include <string_view>

#include "sqlparser/sqlparser.h"

namespace string_fit {

// A BINARY or VARBINARY value: a 0x.. literal written as bytes, a variable
// or parameter declared with such a type, or a call that gives bytes
// (HASHBYTES, CAST or CONVERT to such a type, SUBSTRING, LEFT or RIGHT of
// a binary value) from its name to its ")".
bool IsBinaryValue(SqlParser& p, const Token* first, const Token* last);

// The binary value first..last as the text CONVERT to a string type gives
// it in `style`: 0, the bytes read as characters (pellador_bytes_text; only
// for CHAR and VARCHAR, whose characters are bytes), 1, "0x" and the hex
// digits, 2, the hex digits alone. False, with nothing changed, for another
// style or an NCHAR or NVARCHAR style 0.
bool BinaryAsText(SqlParser& p, Token* first, Token* last, int style, bool national);

// A binary value first..last joined to text by "+" or CONCAT, which read it
// as CONVERT style 0 does; the value then counts as text. False for other
// values.
bool BinaryOperandAsText(SqlParser& p, Token* first, Token* last);

// What a caller knows of a value that the translator's kinds may not: an
// integer (a call such as LEN) or a number with a fraction.
enum class NumberGuess { kNone, kInteger, kFraction };

// A number first..last given to the string type `type` (CHAR, VARCHAR,
// NCHAR, NVARCHAR) of `length` characters, -1 when none is written (SQL
// Server's 30): pellador_fit_text(value, length, 'type') around it unless
// its text is known to fit, so that a number too long gives "*" or SQL
// Server's overflow error as SQL Server does. False when first..last is not
// known to be a number, or fits.
bool FitNumber(SqlParser& p, Token* first, Token* last, std::string_view type, int length,
               NumberGuess guess = NumberGuess::kNone);

// A column alone whose type the script shows as DATE, DATETIME, DATETIME2
// or SMALLDATETIME: a value a date style writes, as it writes a variable of
// those types.
bool IsDateColumn(SqlParser& p, Token* first, Token* last);

}  // namespace string_fit
