// Valid T-SQL that reads unlike other dialects: nested block comments, blanks
// and comments around the dots of a name, escaped brackets, a comment inside
// a declaration and NOT NULL on a parameter.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ConvertRoutine;

// One routine as SQL Server takes it and the PL/pgSQL text the conversion has to give for it. Both
// point at string literals, so a case owns nothing.
struct ValidCase {
  // A whole CREATE PROCEDURE or CREATE FUNCTION, in some cases with a GO line and its count after
  // it; neither GO nor the count reaches the expected text.
  const char* input;
  // The complete output, blanks and line breaks included: the GO 5 case expects a blank after
  // "END;", so a change in spacing alone fails a case.
  const char* expected;
};

TEST(ValidTsql, ReadAsSqlServerReadsIt) {
  const ValidCase cases[] = {
      {"CREATE PROCEDURE p AS\n/* old: SELECT 1 /* note */ SELECT 2 */\nUPDATE t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n/* old: SELECT 1 /* note */ SELECT 2 */\nUPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE dbo . p AS UPDATE t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE dbo. p AS UPDATE t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE dbo/*c*/.p AS UPDATE t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p /*c*/() AS $$\nBEGIN UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE [dbo]\n.[p] AS UPDATE t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS UPDATE [x]]y] SET [a]]b] = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE \"x]y\" SET \"a]b\" = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS DECLARE /* rows */ @t TABLE (a INT); INSERT INTO @t VALUES (1)", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\nDROP TABLE IF EXISTS \"p@t\";\nCREATE TEMPORARY TABLE /* rows */ \"p@t\" (a INT);\n INSERT INTO \"p@t\" VALUES (1);\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @a INT, @b INT NOT NULL, @c INT = 1 AS UPDATE t SET a = @a + @b + @c", 
       "CREATE OR REPLACE PROCEDURE p ( va INT, vb INT, vc INT = 1) AS $$\nBEGIN UPDATE t SET a = va + vb + vc;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS EXEC dbo . q 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN CALL q(1);\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS UPDATE dbo .t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE dbo .p AS UPDATE dbo .t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS UPDATE dbo. -- c\n t SET a = 1", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN UPDATE t /* c */ SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS\nUPDATE t SET a = 1\nGO 5\n", 
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\nUPDATE t SET a = 1;\n\nEND; \n$$ LANGUAGE plpgsql;\n"},
      {"CREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END\nGO 2\n", 
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$ BEGIN RETURN 1; END;\n$$ LANGUAGE plpgsql;\n  \n"},
      {"CREATE FUNCTION f (@a INT NOT NULL) RETURNS INT AS BEGIN RETURN @a END", 
       "CREATE OR REPLACE  FUNCTION f (va INT) RETURNS INT AS $$ BEGIN RETURN va; END;\n$$ LANGUAGE plpgsql;"},
  };
  for (const ValidCase& c : cases) {
    // All cases fail at the same source line, so the trace names the input; it lasts for one pass
    // of the loop.
    SCOPED_TRACE(c.input);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    EXPECT_EQ(ConvertRoutine(c.input), c.expected);
  }
}

}  // namespace
