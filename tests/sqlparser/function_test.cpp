// Function parameters, options, return clause and body (SQL Server to PostgreSQL).
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

namespace {

constexpr char kNameColumns[] = "/* name the result columns and their types: RETURNS TABLE (...) */";

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(FunctionFrame, ParametersReturnsAndBody) {
  const Case cases[] = {
      {"CREATE FUNCTION f(@a INT = 1, @b INT) RETURNS INT AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f(va INT = 1, vb INT = NULL ) RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      // Without AS: "AS $$" before BEGIN.
      {"CREATE FUNCTION f() RETURNS INT BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$\n BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      // Name conversion; AS before a parameter's type and WITH RECOMPILE removed.
      {"CREATE FUNCTION dbo.[f] (@a AS INT) RETURNS INT WITH RECOMPILE AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n$$ LANGUAGE plpgsql;"},
      // The value takes the RETURNS type, which PostgreSQL does not apply:
      // cut toward zero for an integer, rounded to a DECIMAL's scale (the
      // parameter to its own as the body starts), to MONEY's four digits and
      // to SMALLDATETIME's minute, cut to a VARCHAR's length where it may be
      // longer.
      {"CREATE FUNCTION f (@a DECIMAL(5, 1)) RETURNS INT AS BEGIN RETURN @a / 2 END",
       "CREATE OR REPLACE  FUNCTION f (va DECIMAL(5, 1)) RETURNS INT AS $$ BEGIN\n  va := CAST(va AS NUMERIC(5,1)); "
       "RETURN TRUNC(decimal_quotient(va, 2, 6)); END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a DECIMAL(5, 1)) RETURNS DECIMAL(5, 1) AS BEGIN RETURN @a / 2 END",
       "CREATE OR REPLACE  FUNCTION f (va DECIMAL(5, 1)) RETURNS DECIMAL(5, 1) AS $$ BEGIN\n  va := CAST(va AS NUMERIC(5,1)); "
       "RETURN CAST(decimal_quotient(va, 2, 6) AS NUMERIC(5,1)); END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a FLOAT) RETURNS MONEY AS BEGIN RETURN @a * 1.19 END",
       "CREATE OR REPLACE  FUNCTION f (va DOUBLE PRECISION) RETURNS NUMERIC(19,4) AS $$ BEGIN "
       "RETURN CAST(va * 1.19 AS NUMERIC(19,4)); END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a FLOAT) RETURNS NUMERIC AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va DOUBLE PRECISION) RETURNS NUMERIC(18,0) AS $$ BEGIN "
       "RETURN CAST(va AS NUMERIC(18,0)); END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a [float], @b [varchar](3)) RETURNS [decimal](9, 1) AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va double precision, vb varchar(3)) RETURNS decimal(9, 1) AS $$ BEGIN\n"
       "  vb := CAST(vb AS VARCHAR(3)); RETURN CAST(va AS NUMERIC(9,1)); END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a DATETIME) RETURNS SMALLDATETIME AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va TIMESTAMP(3)) RETURNS TIMESTAMP(0) AS $$ BEGIN\n"
       "  va := datetime_round(CAST(va AS TIMESTAMP)); "
       "RETURN date_trunc('minute', CAST(va AS TIMESTAMP) + INTERVAL '30.001 second'); END;\n$$ LANGUAGE plpgsql;"},
      // DATETIME holds steps of 1/300 second.
      {"CREATE FUNCTION f (@a DATETIME2) RETURNS DATETIME AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va TIMESTAMP(6)) RETURNS TIMESTAMP(3) AS $$ BEGIN "
       "RETURN datetime_round(CAST(va AS TIMESTAMP)); END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a VARCHAR(10)) RETURNS VARCHAR(3) AS BEGIN IF @a IS NULL RETURN 'none' RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va VARCHAR(10)) RETURNS VARCHAR(3) AS $$ BEGIN\n  va := CAST(va AS VARCHAR(10)); "
       "IF va IS NULL THEN RETURN CAST('none' AS VARCHAR(3));\n END IF; RETURN CAST(va AS VARCHAR(3)); END;\n"
       "$$ LANGUAGE plpgsql;"},
      // NULL, a value known to fit and a variable of the same type stay.
      {"CREATE FUNCTION f (@a CHAR(2)) RETURNS NCHAR(3) AS BEGIN IF @a = 'x' RETURN NULL RETURN @a + 'x' END",
       "CREATE OR REPLACE  FUNCTION f (va CHAR(2)) RETURNS CHAR(3) AS $$ BEGIN\n  va := CAST(va AS CHAR(2)); "
       "IF va = 'x' THEN RETURN NULL;\n END IF; RETURN RPAD(va, 2) || 'x'; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f () RETURNS DECIMAL(9, 2) AS BEGIN DECLARE @d DECIMAL(9, 2) = 1.005 RETURN @d END",
       "CREATE OR REPLACE  FUNCTION f () RETURNS DECIMAL(9, 2) AS $$ DECLARE v_d DECIMAL(9, 2) = 1.005;\n BEGIN "
       "RETURN v_d; END;\n$$ LANGUAGE plpgsql;"},
      // RETURN(x) keeps a blank before the CAST.
      {"CREATE FUNCTION f (@a VARCHAR(10)) RETURNS VARCHAR(3) AS BEGIN RETURN(CASE WHEN @a = 'a' THEN 'long' ELSE @a END) END",
       "CREATE OR REPLACE  FUNCTION f (va VARCHAR(10)) RETURNS VARCHAR(3) AS $$ BEGIN\n  va := CAST(va AS VARCHAR(10)); "
       "RETURN CAST((CASE WHEN va = 'a' THEN 'long' ELSE va END) AS VARCHAR(3)); END;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(FunctionFrame, TrailingReturnBecomesEnd) {
  // The body's last token is a RETURN: it closes the body as END;.
  std::string out = ConvertRoutine("CREATE FUNCTION f() RETURNS TABLE AS RETURN");
  EXPECT_EQ(out, "CREATE OR REPLACE  FUNCTION f() RETURNS SETOF RECORD " + std::string(kNameColumns) +
                     " AS $$\nBEGIN END;\n$$ LANGUAGE plpgsql;");
}

// An inline table function returns its query's rows: RETURNS SETOF RECORD
// with a note, as the script does not give the columns' types.
TEST(FunctionInlineTable, ReturnQuery) {
  const std::string note = kNameColumns;
  const TextCase cases[] = {
      {"CREATE FUNCTION f(@a INT) RETURNS TABLE AS RETURN SELECT a, b FROM t WHERE a = @a",
       "CREATE OR REPLACE  FUNCTION f(va INT) RETURNS SETOF RECORD " + note +
           " AS $$\nBEGIN RETURN QUERY SELECT a, b FROM t WHERE a = va;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN (WITH c AS (SELECT a FROM t) SELECT a FROM c)",
       "CREATE OR REPLACE  FUNCTION f() RETURNS SETOF RECORD " + note +
           " AS $$\nBEGIN RETURN QUERY WITH c AS (SELECT a FROM t) SELECT a FROM c;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN(SELECT 1 AS a)",
       "CREATE OR REPLACE  FUNCTION f() RETURNS SETOF RECORD " + note +
           " AS $$\nBEGIN RETURN QUERY SELECT 1 AS a;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"create function f() returns table as return select 1 as a;",
       "create or replace  function f() returns setof record " + note +
           " as $$\nbegin return query select 1 as a;\nend;\n$$ language plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(FunctionInlineTable, OtherTableReturnsAreKept) {
  // A column list after TABLE, and a table variable, name their columns.
  for (const char* text : {"CREATE FUNCTION f() RETURNS TABLE (a INT) AS EXTERNAL NAME x.y.z",
                           "CREATE FUNCTION f() RETURNS @r TABLE (a INT) AS BEGIN RETURN END"}) {
    std::string out = ConvertRoutine(text);
    EXPECT_EQ(out.find("SETOF"), std::string::npos) << out;
  }
  // Another target keeps RETURNS TABLE.
  std::string out = ConvertRoutine("CREATE FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a", SQL_SQLSERVER);
  EXPECT_EQ(out.find("SETOF"), std::string::npos) << out;
  EXPECT_EQ(out.find("QUERY"), std::string::npos) << out;
}

// A call of an inline table function of the script names the columns
// PostgreSQL needs for SETOF RECORD when the function's query shows their
// types; otherwise the call stays as written (and is logged).
TEST(FunctionInlineTable, CallsNameTheColumnsTheQueryShows) {
  struct CallCase {
    std::string function;
    std::string call;
    std::string expected;  // the converted FROM clause, or what the call keeps
  };
  const std::string plain = "CREATE FUNCTION f(@a INT) RETURNS TABLE AS RETURN SELECT a, b FROM t WHERE a = @a";
  const CallCase cases[] = {
      {"CREATE FUNCTION dbo.f(@a INT, @s NVARCHAR(20)) RETURNS TABLE AS RETURN SELECT DISTINCT TOP 5 "
       "CAST(a AS BIGINT) AS a, CONVERT(VARCHAR(10), b) b, c = CAST(c AS DECIMAL(5, 2)), @s AS s, -1 AS n, "
       "'x' AS x, 2.5 d FROM t",
       "CREATE PROCEDURE p AS SELECT * FROM dbo.f(1, 'q') AS r",
       "FROM f(1, 'q') AS r(a BIGINT, b VARCHAR(10), c DECIMAL(5, 2), s VARCHAR, n INT, x TEXT, d NUMERIC)"},
      // The outer query of a common table expression; no alias.
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN (WITH c AS (SELECT 1 AS z) SELECT CAST(z AS INT) AS a FROM c)",
       "CREATE PROCEDURE p AS SELECT * FROM f()", "FROM f() AS (a INT)"},
      {"CREATE FUNCTION f(@a INT) RETURNS TABLE AS RETURN SELECT @a AS a",
       "CREATE PROCEDURE p AS SELECT x.a FROM t x OUTER APPLY f(x.a) r",
       "LEFT JOIN LATERAL f(x.a) r(a INT) ON TRUE"},
      {"CREATE FUNCTION f(@a INT) RETURNS TABLE AS RETURN SELECT @a AS a",
       "CREATE PROCEDURE p AS SELECT x.a FROM t x JOIN f(1) AS r ON r.a = x.a", "JOIN f(1) AS r(a INT) ON r.a = x.a"},
      {"CREATE FUNCTION f(@a INT) RETURNS TABLE AS RETURN SELECT @a AS a",
       "CREATE PROCEDURE p AS UPDATE t SET b = r.a FROM t JOIN f(1) r ON r.a = t.a", "FROM f(1) r(a INT) WHERE r.a = t.a"},
      // Columns without a type shown, names given at the call, a function
      // that returns a table variable's columns, a table: as written.
      {plain, "CREATE PROCEDURE p AS SELECT * FROM f(1) AS r", "FROM f(1) AS r;"},
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN SELECT CAST(1 AS INT) AS a, b FROM t",
       "CREATE PROCEDURE p AS SELECT * FROM f() AS r", "FROM f() AS r;"},
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a UNION SELECT 2.5",
       "CREATE PROCEDURE p AS SELECT * FROM f() AS r", "FROM f() AS r;"},
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a",
       "CREATE PROCEDURE p AS SELECT * FROM f() AS r (x)", "FROM f() AS r (x);"},
      {"CREATE FUNCTION f() RETURNS @r TABLE (a INT) AS BEGIN RETURN END",
       "CREATE PROCEDURE p AS SELECT * FROM f() AS r", "FROM f() AS r;"},
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a",
       "CREATE PROCEDURE p AS SELECT * FROM f AS r", "FROM f AS r;"},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.call);
    testing_sqlparser::ScriptConverter script;
    script.Learn(c.function);
    script.Learn(c.call);
    // From what the learning read, then from the function's conversion.
    std::string learnt = script.Convert(c.call);
    EXPECT_NE(learnt.find(c.expected), std::string::npos) << learnt;
    script.Convert(c.function);
    std::string out = script.Convert(c.call);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

TEST(FunctionParameters, AsAndReadonlyAreRemoved) {
  const Case cases[] = {
      {"CREATE FUNCTION f (@t tt READONLY, @a AS INT = 1, @b INT) RETURNS INT AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (vt tt[], va INT = 1, vb INT = NULL ) RETURNS INT AS $$ BEGIN RETURN va; END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

// SQL Server's WITH list goes, alone or as a list; RETURNS NULL ON NULL
// INPUT is PostgreSQL's STRICT.
TEST(FunctionOptions, WithListIsRemoved) {
  const Case cases[] = {
      // The body once went missing after WITH SCHEMABINDING.
      {"CREATE FUNCTION f (@a INT) RETURNS INT WITH SCHEMABINDING AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@a INT) RETURNS INT WITH SCHEMABINDING, ENCRYPTION, RETURNS NULL ON NULL INPUT AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n$$ LANGUAGE plpgsql STRICT;"},
      {"create function f (@a int) returns int with returns null on null input as begin return @a end",
       "create or replace  function f (va int) returns int as $$ begin return va; end;\n$$ language plpgsql strict;"},
      {"CREATE FUNCTION f (@a INT) RETURNS INT WITH EXECUTE AS CALLER, CALLED ON NULL INPUT, INLINE = OFF AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f () RETURNS INT WITH NATIVE_COMPILATION, SCHEMABINDING, EXEC AS OWNER AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f () RETURNS INT AS $$ BEGIN RETURN 1; END;\n"
       "$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp;"},
      {"CREATE FUNCTION f (@a INT) RETURNS INT WITH RETURNS NULL ON NULL INPUT, EXECUTE AS OWNER AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n"
       "$$ LANGUAGE plpgsql STRICT SECURITY DEFINER SET search_path = public, pg_temp;"},
      {"CREATE FUNCTION f () RETURNS INT WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC WITH "
       "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'English') RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f () RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
  std::string out = ConvertRoutine("CREATE FUNCTION f (@a INT) RETURNS INT WITH SCHEMABINDING, RETURNS NULL ON NULL INPUT AS BEGIN RETURN @a END",
                                   SQL_SQLSERVER);
  EXPECT_NE(out.find("WITH SCHEMABINDING, RETURNS NULL ON NULL INPUT AS"), std::string::npos) << out;
  EXPECT_EQ(out.find("STRICT"), std::string::npos) << out;
}

}  // namespace
