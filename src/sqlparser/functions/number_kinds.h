// What is known of a numeric argument's T-SQL type, for the handlers whose
// PostgreSQL form depends on it (integer AVG, truncating casts, ROUND of a
// float, POWER of an integer).
#pragma once

#include <string_view>

#include "sqlparser/functions/arguments.h"
#include "sqlparser/sqlparser.h"

namespace number_kinds {

enum NumberKind {
  NUMBER_UNKNOWN,  // not known to be a number
  NUMBER_INTEGER,  // INT, SMALLINT, TINYINT; an integer literal
  NUMBER_BIGINT,
  NUMBER_MONEY,    // MONEY, SMALLMONEY
  NUMBER_EXACT,    // DECIMAL, NUMERIC; a literal with a decimal point
  NUMBER_FLOAT,    // FLOAT, REAL; a literal with an exponent
};

// The kind of a T-SQL type name (brackets and "sys." allowed).
NumberKind KindOfType(std::string_view type);

// The kind of a translated argument: a literal, a variable or parameter, a
// column the script defines, or arithmetic on them (the widest kind wins).
// Anything else (a call, a string, a column of unknown type) is unknown.
NumberKind KindOf(SqlParser& p, const function_args::Argument& a);

// Whether a float takes part in the argument: a FLOAT or REAL variable,
// column, literal or CAST, or a function whose value is a float (SQRT,
// EXP, LOG, ...). T-SQL's float outranks the other numbers, so arithmetic
// that holds one gives a float.
bool HoldsFloat(SqlParser& p, const function_args::Argument& a);

// A column named in a select list, before the statement's FROM: its kind
// in the script's tables that FROM names (the outermost FROM of the query the
// column stands in, before the next statement), when they agree. `length`,
// when given, gets a text column's declared length (-1 when not known);
// `national`, whether each table that has it makes it NCHAR, NVARCHAR or NTEXT;
// `digits`, a number column's precision and scale (ScriptTypes::Digits, -1
// when not known).
ScriptTypes::Kind ColumnKindAhead(SqlParser& p, const Token* column, int* length = nullptr, bool* national = nullptr,
                                  int* digits = nullptr);
// The same for a column inside an expression that ends at `end` (a CASE):
// the FROM is looked for after it.
ScriptTypes::Kind ColumnKindAheadOf(SqlParser& p, const Token* column, const Token* end);

// The one column of the query `SELECT [DISTINCT] [TOP n] column [[AS] alias]
// FROM source ...` that `select` starts: its token in *column, and its kind
// as the script tells it, of a table the script creates, of a function the
// script defines with RETURNS @t TABLE, or the `value` of a call whose rows
// hold text (IsTextRowsCall). The source is read, as written. Unknown for
// any other query.
ScriptTypes::Kind SubqueryColumnKind(SqlParser& p, Token* select, Token** column);

// Whether the table source `name` calls a function whose `value` column is
// text: STRING_SPLIT, or OPENJSON without WITH (whose own columns are typed).
bool IsTextRowsCall(Token* name);

// Whether `column`, a name alone, is an NCHAR, NVARCHAR or NTEXT column of
// a table the script creates: of the statement's tables, else of those its
// FROM ahead names.
bool IsNationalColumn(SqlParser& p, Token* column);

inline bool IsInteger(NumberKind k) { return k == NUMBER_INTEGER || k == NUMBER_BIGINT; }
inline bool IsFraction(NumberKind k) { return k == NUMBER_MONEY || k == NUMBER_EXACT || k == NUMBER_FLOAT; }

// "::INT" or "::BIGINT": the PostgreSQL type SQL Server keeps for an integer.
inline const char* IntegerCast(NumberKind k) { return k == NUMBER_BIGINT ? "::BIGINT" : "::INT"; }

// Whether the type token names an integer type (INT, INTEGER, SMALLINT,
// TINYINT, BIGINT) in the source.
bool IsIntegerTypeToken(const Token* type);

// A value that becomes an integer is cut toward zero in SQL Server and
// rounded in PostgreSQL: TRUNC(x) for an x known to hold a fraction. MONEY
// and SMALLMONEY round in both: nothing is added. An x
// whose type is not known (a column of a table outside the script, a call)
// may hold one too: trunc_for_int(x), which the support file gives for each
// type (an integer or a BOOLEAN as it is, a text read as a number), as TRUNC
// of a text fails. `model`, when given, sets
// the letter case of TRUNC. False when nothing was added.
bool TruncateToInteger(SqlParser& p, Token* first, Token* last, Token* model);

}  // namespace number_kinds
