// Function parameters, options, return clause and body (SQL Server to PostgreSQL).
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

namespace {

TEST(FunctionFrame, ParametersReturnsAndBody) {
  const Case cases[] = {
      {"CREATE FUNCTION f(@a INT = 1, @b INT) RETURNS INT AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f(va INT = 1, vb INT = NULL ) RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      // Without AS: "AS $$" before BEGIN.
      {"CREATE FUNCTION f() RETURNS INT BEGIN RETURN 1 END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$\n BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;"},
      // Name conversion, AS before a parameter's type, WITH RECOMPILE removed.
      {"CREATE FUNCTION dbo.[f] (@a AS INT) RETURNS INT WITH RECOMPILE AS BEGIN RETURN @a END",
       "CREATE OR REPLACE  FUNCTION f (va AS INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f() RETURNS INT AS\nBEGIN\n  DECLARE @x INT\n  SET @x = 2\n  RETURN @x\nEND\nGO\n",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$\n  DECLARE v_x INT;\nBEGIN\n  v_x := 2;\n  RETURN v_x;\nEND;\n"
       "$$ LANGUAGE plpgsql;\n \n"},
      // A function after a procedure in one text.
      {"CREATE PROCEDURE p AS BEGIN SELECT 1 END\nGO\nCREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$ BEGIN SELECT 1; END;\n$$ LANGUAGE plpgsql;\n"
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

TEST(FunctionFrame, TrailingReturnBecomesEnd) {
  // The body's last token is a RETURN: it closes the body as END;.
  std::string out = ConvertRoutine("CREATE FUNCTION f() RETURNS TABLE AS RETURN");
  EXPECT_EQ(out, "CREATE OR REPLACE  FUNCTION f() RETURNS TABLE AS $$\nBEGIN END;\n$$ LANGUAGE plpgsql;");
}

}  // namespace
