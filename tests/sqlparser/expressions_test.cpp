// Operands of the expression translator: declared variables, parentheses,
// OUTPUT markers, named arguments, literals and calls passed through.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "sqlparser/expression_fixture.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ExprCase;
using testing_sqlparser::TranslateExpression;

// Each row makes its own ExprRun, so no declaration carries over to the next row. The declarations
// go on the first line, where DeclareAll renames "@a" to "v_a". A single ParseExpression call then
// starts at the first token after them, and output() reads the rest and drops that first line. A
// row without declarations still has the line break, so its empty first line is what gets dropped.
TEST(Expressions, OperandsByTable) {
  const ExprCase cases[] = {
      // A declared variable takes its declaration's text.
      {"DECLARE @name VARCHAR(10);", "@name", "v_name"},
      {"DECLARE @name VARCHAR(10);", "@NAME", "v_name"},
      // A sign glued to a variable does not hide it.
      {"DECLARE @y INT;", "-@y", "-v_y"},
      {"DECLARE @y INT;", "- @y", "- v_y"},
      // Literals and numbers keep their text.
      {"", "'abc'", "'abc'"},
      {"", "42", "42"},
      {"", "DATE '2020-01-01'", "DATE '2020-01-01'"},
      {"", "-@undeclared", "-@undeclared"},
      // Parenthesised operands, also without their ")".
      {"DECLARE @a INT;", "(@a)", "(v_a)"},
      {"DECLARE @a INT;", "((@a))", "((v_a))"},
      {"", "()", "()"},
      {"DECLARE @a INT;", "(@a", "(v_a"},
      // Named arguments use PostgreSQL's ":=".
      {"DECLARE @a INT;", "p => @a", "p := v_a"},
      // A call keeps its name and has its arguments translated.
      {"DECLARE @a INT; DECLARE @s VARCHAR(5);", "f(@a, @s)", "f(v_a, v_s)"},
      {"DECLARE @a INT;", "COUNT(*)", "COUNT(*)"},
      {"DECLARE @a INT;", "COUNT(DISTINCT @a)", "COUNT(DISTINCT v_a)"},
      {"DECLARE @a INT;", "f()", "f()"},
      {"DECLARE @a INT;", "f(g(@a), 1)", "f(g(v_a), 1)"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
}

// PostgreSQL reads N'...' as a fixed-length string: 'a' || N': ' || 'b'
// gives a:b there.
TEST(Expressions, NationalLiteralsLoseTheirN) {
  // The last two rows declare @n as INT, so the literal alone decides what "+" becomes: '5' leaves
  // it, 'x5' turns it into "||".
  const ExprCase cases[] = {
      {"", "N'abc'", "'abc'"},
      {"", "'a' + N': ' + 'b'", "'a' || ': ' || 'b'"},
      {"", "N''", "''"},
      {"", "N'it''s'", "'it''s'"},
      {"DECLARE @s VARCHAR(5);", "f(N'x', @s)", "f('x', v_s)"},
      // N'5' is a number like '5': "+" adds.
      {"DECLARE @n INT;", "N'5' + @n", "'5' + v_n"},
      {"DECLARE @n INT;", "N'x5' + @n", "'x5' || v_n"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
  // With SQL Server as the target too, both the N and the "+" must stay. The helper defaults to
  // PostgreSQL output, so both dialects are passed here.
  ExprCase kept = {"", "N'abc' + N'd'", "N'abc' + N'd'"};
  EXPECT_EQ(TranslateExpression(kept, SQL_SQLSERVER, SQL_SQLSERVER), kept.expected);
}

// Whole routines take the literals through parameter defaults, an IN list, PRINT, INSERT, LIKE,
// CASE and RETURN. The default N'1' of a BIT parameter must end up as TRUE, not as a string
// without its N. The real declaration translators run here instead of DeclareAll, so @s comes out
// as vs, not v_s.
TEST(Expressions, NationalLiteralsInRoutines) {
  const testing_sqlparser::Case cases[] = {
      {"CREATE PROCEDURE p @s NVARCHAR(10) = N'x ', @b BIT = N'1' AS\n"
       "BEGIN\n"
       "  IF @s IN (N'a', N'b') PRINT N'in' + @s\n"
       "  INSERT INTO t (c) VALUES (N'v')\n"
       "  SELECT c FROM t WHERE c LIKE N'%a' AND d = CASE WHEN @b = 1 THEN N'y' ELSE N'n' END\n"
       "END",
       "CREATE OR REPLACE PROCEDURE p ( vs VARCHAR(10) = 'x ', vb BOOLEAN = TRUE, INOUT cur refcursor DEFAULT NULL) AS "
       "$$\n"
       "BEGIN\n  vs := CAST(vs AS VARCHAR(10));\n  IF vs IN ('a', 'b') THEN RAISE NOTICE '%', 'in' || vs;\n  END IF;\n"
       "  INSERT INTO t (c) VALUES ('v');\n"
       "  OPEN cur FOR SELECT c FROM t WHERE c LIKE '%a' AND d = CASE WHEN vb = TRUE THEN 'y' ELSE 'n' END;\n"
       "END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@s NVARCHAR(10) = N'x') RETURNS NVARCHAR(20) AS\n"
       "BEGIN\n"
       "  RETURN @s + N'!'\n"
       "END",
       "CREATE OR REPLACE  FUNCTION f (vs VARCHAR(10) = 'x') RETURNS VARCHAR(20) AS $$\n"
       "BEGIN\n"
       "  vs := CAST(vs AS VARCHAR(10));\n"
       "  RETURN vs || '!';\n"
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  testing_sqlparser::ExpectConverted(cases);
}

// The VARCHAR class was set on the token in the DECLARE line. first() is the later @name, so the
// class must have reached it from the declaration.
TEST(Expressions, DeclaredOperandTakesDataClass) {
  testing_sqlparser::ExprRun run("DECLARE @name VARCHAR(10);", "@name");
  ASSERT_NE(run.first(), nullptr);
  EXPECT_EQ(run.first()->data_class, DATA_STRING);
}

// first() is the "(" here, not the variable: the class of the inner operand has to be passed up to
// the opening token.
TEST(Expressions, ParenthesisTakesInnerDataClass) {
  testing_sqlparser::ExprRun run("DECLARE @name VARCHAR(10);", "(@name)");
  ASSERT_NE(run.first(), nullptr);
  EXPECT_EQ(run.first()->data_class, DATA_STRING);
}

// OUTPUT can only be judged by the statement around it, so these rows feed every token to the
// translator in turn. The same word goes after an EXEC argument or a procedure parameter and stays
// in a SELECT, even when an EXEC stands on the line before.
TEST(Expressions, OutputMarkerRemovedOnlyForArgumentsAndParameters) {
  const ExprCase cases[] = {
      // Argument of EXEC: removed with the blank before it.
      {"", "EXEC p @x OUTPUT\nSELECT 1", "EXEC p @x\nSELECT 1"},
      {"", "EXEC p @x OUTPUT, @y OUTPUT)", "EXEC p @x, @y)"},
      {"", "EXECUTE p @a = @x OUTPUT, @y", "EXECUTE p @a = @x, @y"},
      // Parameter of a procedure.
      {"", "CREATE PROCEDURE p @a INT OUTPUT AS", "CREATE PROCEDURE p @a INT AS"},
      {"", "CREATE PROCEDURE p @a VARCHAR(5) = 'x' OUTPUT, @b INT AS",
       "CREATE PROCEDURE p @a VARCHAR(5) = 'x', @b INT AS"},
      // A column or alias named Output, and the OUTPUT clause of DML, stay.
      {"", "SELECT Output FROM t", "SELECT Output FROM t"},
      {"", "SELECT a Output FROM t", "SELECT a Output FROM t"},
      {"", "SELECT a AS Output FROM t", "SELECT a AS Output FROM t"},
      {"", "EXEC p @x\nSELECT a Output FROM t", "EXEC p @x\nSELECT a Output FROM t"},
      {"", "UPDATE t SET a = 1 OUTPUT inserted.a", "UPDATE t SET a = 1 OUTPUT inserted.a"},
      {"", "DELETE FROM t OUTPUT deleted.a", "DELETE FROM t OUTPUT deleted.a"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    // Nothing is declared on this path, so @x keeps its name, and the output is compared whole,
    // with its first line.
    EXPECT_EQ(testing_sqlparser::TranslateEveryToken(c.expression), c.expected);
  }
}

// The run starts at the comma itself, and the translator must refuse it. A null start token is
// refused in the same way.
TEST(Expressions, NullStartAndDelimitersAreNoOperands) {
  testing_sqlparser::ExprRun run("", ", x");
  EXPECT_FALSE(run.result());
  EXPECT_FALSE(run.parser().ParseExpression(nullptr, EXPR_NORMAL));
}

// This overload fetches its own token. When it returns null it must have pushed the ")" back, or
// the caller would lose the end of its list.
TEST(Expressions, ReaderWithoutArgumentsGivesBackWhatItCannotRead) {
  testing_sqlparser::Scan s(") x");
  EXPECT_EQ(s.parser().ParseExpression(), nullptr);
  Token* next = s.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(next), ")");
}

// The count lives in the parser's routine state, not in the result, so it is read through the test
// access.
TEST(Expressions, SubSelectCountsOneAndPassesThrough) {
  testing_sqlparser::ExprRun run("", "(SELECT 1) x");
  EXPECT_TRUE(run.result());
  EXPECT_EQ(SqlParserTestAccess::Routine(run.parser()).subselect_count, 1);
  EXPECT_EQ(run.output(), "(SELECT 1) x");
}

// The closing END does not depend on ENDIF: the second row stops after "ELSE 2" and still gets it.
TEST(Expressions, IfExpressionBecomesCase) {
  const ExprCase cases[] = {
      {"DECLARE @a INT;", "IF @a > 0 THEN 1 ELSE 2 ENDIF", "CASE WHEN v_a > 0 THEN 1 ELSE 2 END"},
      {"DECLARE @a INT;", "IF @a > 0 THEN 1 ELSE 2", "CASE WHEN v_a > 0 THEN 1 ELSE 2 END"},
  };
  for (const ExprCase& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(TranslateExpression(c), c.expected);
  }
}

TEST(Expressions, MySqlIfFunctionBecomesCase) {
  // The commas become " THEN " and " ELSE " around the blanks already there.
  ExprCase c = {"DECLARE @a INT;", "IF(@a > 0, 1, 2) x", "CASE WHEN v_a > 0 THEN  1 ELSE  2 END x"};
  // The source has to be MySQL, as the default is SQL Server. The x after the call shows that END
  // goes where the ")" was and that the text behind it stays.
  EXPECT_EQ(TranslateExpression(c, SQL_MYSQL, SQL_POSTGRESQL), c.expected);
}

TEST(Expressions, IfStatementIsNoIfExpression) {
  // No THEN: what the condition reader read is given back.
  testing_sqlparser::ExprRun run("", "IF @a = 1 BEGIN");
  // The call still reports success, although the IF was not turned into a CASE.
  EXPECT_TRUE(run.result());
  Token* next = run.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  // The condition reader had already gone past "@a = 1" to look for THEN. Getting @a next shows
  // that the tokens came back in their old order, ready for the statement translator.
  EXPECT_EQ(testing_sqlparser::TextOf(next), "@a");
  EXPECT_EQ(run.output(), "IF @a = 1 BEGIN");
}

// The comma inside the parentheses must not end the clause: reading goes on to the matching ")",
// so the next token is x.
TEST(Expressions, OverClauseIsReadWithoutChange) {
  testing_sqlparser::Scan s("OVER (PARTITION BY a, b) x");
  SqlParser& p = s.parser();
  Token* over = p.GetNextToken();
  EXPECT_TRUE(p.ParseOverClause(over));
  EXPECT_EQ(testing_sqlparser::TextOf(p.GetNextToken()), "x");
  EXPECT_FALSE(p.ParseOverClause(nullptr));
}

}  // namespace
