// The text SQL Server gives a value where it becomes a string (CAST and
// CONVERT to a character type, CONCAT, "+" between strings), for the types
// PostgreSQL writes otherwise: a BIT is 1 or 0, not true; MONEY has two
// decimals, FLOAT six digits; DATETIME2, TIME and DATETIMEOFFSET their
// declared fraction digits; CHAR(n) keeps its trailing blanks. A value is
// rewritten only where its T-SQL type is known.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"

namespace value_text {

// What of a value's T-SQL type decides its text.
struct TextForm {
  enum Kind : uint8_t {
    NONE,            // PostgreSQL writes the text SQL Server writes, or the type is not known
    BIT,
    MONEY,           // MONEY, SMALLMONEY
    FLOAT,           // FLOAT, REAL
    DATETIME,        // DATETIME, SMALLDATETIME
    DATETIME2,
    TIME,
    DATETIMEOFFSET,
    FIXED_CHAR,      // CHAR(n), NCHAR(n)
  };
  Kind kind = NONE;
  int size = 0;  // fraction digits of DATETIME2, TIME and DATETIMEOFFSET; characters of CHAR(n)
  bool known() const { return kind != NONE; }
};

// The form of the type whose name is `type`, with its "(n)"; a CHAR without
// a length holds 30 characters in CAST and CONVERT, one in a declaration.
TextForm FormOfType(const Token* type, bool in_cast);

// The form of a translated value: a variable or parameter, a column of the
// script's tables (BIT and FLOAT), a float or money literal, a call whose
// type is known (CAST, CONVERT, the current-time functions, the float
// functions, a script function giving a BIT or a FLOAT).
TextForm FormOf(SqlParser& p, const function_args::Argument& value);

// Whether CastValueAsText writes the value's text: no other rewriting of
// the value then applies.
bool HasTextOfItsOwn(SqlParser& p, Token* first, Token* last);

// CAST(value AS character type), or CONVERT without a style: the value
// SQL Server writes otherwise is rewritten in place, inside the cast.
// DATETIME variables and CHAR(n) are not this function's: the first has
// its own TO_CHAR, the second keeps PostgreSQL's text in a cast, which a
// comparison may read.
void CastValueAsText(SqlParser& p, Token* first, Token* last, Token* model);

// CONVERT(character type, value, style): as CastValueAsText, MONEY and FLOAT
// in their styles, DATETIME2 in 21 and 121 (a literal style; none is 0).
// True when the value was rewritten: the style is then spent.
bool ConvertValueAsText(SqlParser& p, Token* first, Token* last, const Token* style, const Token* style_end,
                        Token* model);

// CONCAT's arguments, each as SQL Server converts it to text.
void ConcatArgumentsAsText(SqlParser& p, std::vector<function_args::Argument>& args, Token* model);

// The operands of a "+" that joins strings: a CHAR(n) value keeps its
// trailing blanks, which PostgreSQL drops from a character(n) joined with
// "||". `left` counts only when `with_left` (a chain's first term; the
// others are each the right operand of the "+" before them).
void KeepTrailingBlanks(SqlParser& p, Token* left, Token* right, bool with_left);

// SQL Server writes a UNIQUEIDENTIFIER in upper case without braces, and
// the output keeps it as CHAR(36) text in that form, so that letter case
// does not decide a comparison. A value given to one (a variable, a
// parameter, CAST or CONVERT) takes the form through this text around it;
// PostgreSQL's uuid reads braces and either letter case.
inline constexpr std::string_view kGuidFormBefore = "upper(CAST(CAST(";
inline constexpr std::string_view kGuidFormAfter = " AS UUID) AS TEXT))";

// Whether first ... last has that form without the text around it: NULL, a
// UNIQUEIDENTIFIER variable or parameter, NEWID(), or a GUID literal, which
// is rewritten in the form ('{6f9619ff-...}' becomes '6F9619FF-...').
bool GuidFormInPlace(SqlParser& p, Token* first, Token* last);

// first ... last given to a UNIQUEIDENTIFIER: in the form, as above.
void WriteGuidForm(SqlParser& p, Token* first, Token* last);

}  // namespace value_text
