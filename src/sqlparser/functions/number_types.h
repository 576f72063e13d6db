// T-SQL's type of numeric arithmetic, read from the source of an
// expression: each operand's kind with the precision and scale DECIMAL,
// NUMERIC, MONEY and the integers convert with, and what T-SQL's operators
// make of them. PostgreSQL's numeric keeps other digits: a quotient has some
// sixteen significant digits where T-SQL gives DECIMAL(p1 - s1 + s2 +
// max(6, s1 + p2 + 1), ...), and MONEY keeps no four decimals of its own.
#pragma once

#include "sqlparser/functions/declared_types.h"
#include "sqlparser/functions/number_kinds.h"
#include "sqlparser/sqlparser.h"

namespace number_types {

struct NumberType {
  number_kinds::NumberKind kind = number_kinds::NUMBER_UNKNOWN;
  // The digits and those after the point: DECIMAL(p, s), MONEY (19, 4),
  // SMALLMONEY (10, 4); an integer as the DECIMAL it converts to (INT 10,
  // SMALLINT 5, a literal its digits).
  int precision = 0;
  int scale = 0;
  bool known() const { return kind != number_kinds::NUMBER_UNKNOWN; }
};

// The type a declared variable, parameter or column has in arithmetic.
NumberType OfDeclared(const function_args::DeclaredType& type);

// The type of first..last read as arithmetic of literals, variables,
// parameters, columns of the script's tables, CAST and CONVERT, SUM, AVG,
// MIN, MAX, ABS and COUNT, in T-SQL's order of operators. Only the source
// is read: what translators inserted, a division's rewriting included, is
// not. Unknown unless every operand's type is known.
NumberType TypeOf(SqlParser& p, Token* first, Token* last);

// The arithmetic of the expression first..last, outside its parentheses
// and calls (each of which is an expression read on its own), takes
// T-SQL's digits where its operands' types are known: a quotient of
// DECIMAL, NUMERIC or MONEY values becomes decimal_quotient(a, b, scale)
// of the support file, cut at T-SQL's scale (rounded where T-SQL cut the
// scale to fit 38 digits), and a product of two MONEY values ROUND(a * b, 4).
void KeepArithmeticScale(SqlParser& p, Token* first, Token* last);

}  // namespace number_types
