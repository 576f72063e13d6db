// Dialect 16: EXECUTE PROCEDURE, WHILE FETCH loops and a procedure called as
// a function.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::ConvertRoutineFrom;

// Whole routines written in SQL_DIALECT_16 are converted and the complete output is compared, line
// breaks and spaces included. A row holds just the target, the input and the expected text,
// because the source dialect is fixed in the loop that runs the table.
struct Dialect16Case {
  SqlDialect target;
  const char* input;
  const char* expected;
};

TEST(Dialect16Forms, Convert) {
  // EXECUTE PROCEDURE p(a, b) becomes EXECUTE p a, b for SQL Server, without parentheses, and
  // keeps its original form when source and target are the same. SQL Server has no WHILE FETCH, so
  // one FETCH goes before the loop and another at the end of its body, which gives @@FETCH_STATUS
  // a new value before the condition is tested again. In the row with c.a + c.b and then c.a, the
  // repeated column yields one variable: @c_a and @c_b are declared once and fetched in order of
  // first use.
  const Dialect16Case cases[] = {
      {SQL_SQLSERVER, "CREATE PROCEDURE q() BEGIN EXECUTE PROCEDURE p(a, b); END;", "CREATE PROCEDURE q() AS\n BEGIN\n SET NOCOUNT ON; EXECUTE p a, b; END;"},
      {SQL_POSTGRESQL, "CREATE PROCEDURE q() BEGIN EXECUTE PROCEDURE p(a, b); END;", "CREATE OR REPLACE PROCEDURE q() AS $$\n BEGIN EXECUTE p(a, b); END;\n$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, "CREATE PROCEDURE q() BEGIN EXECUTE PROCEDURE p; END;", "CREATE OR REPLACE PROCEDURE q IS\n BEGIN EXECUTE p; END;"},
      {SQL_DIALECT_16, "CREATE PROCEDURE q() BEGIN EXECUTE PROCEDURE p(a); END;", "CREATE PROCEDURE q() BEGIN EXECUTE PROCEDURE p(a); END;"},
      {SQL_SQLSERVER, "CREATE PROCEDURE q() BEGIN WHILE FETCH c DO SET x = 1; END WHILE; END;", "CREATE PROCEDURE q() AS\n BEGIN\n SET NOCOUNT ON; FETCH c INTO ;\nWHILE @@FETCH_STATUS=0 BEGIN SET @x = 1; FETCH c INTO ;\nEND; END;"},
      // The loop's cursor columns become the variables its two FETCHes fill.
      {SQL_SQLSERVER, "CREATE PROCEDURE q() BEGIN DECLARE x INT; WHILE FETCH c DO SET x = c.a + c.b; SET x = c.a; END WHILE; END;",
       "CREATE PROCEDURE q() AS\n BEGIN\n SET NOCOUNT ON; DECLARE @x INT;\n DECLARE @c_a VARCHAR(200); -- Unresolved data type: review it\n\n"
       " DECLARE @c_b VARCHAR(200); -- Unresolved data type: review it\n FETCH c INTO @c_a, @c_b;\nWHILE @@FETCH_STATUS=0 BEGIN "
       "SET @x = @c_a + @c_b; SET @x = @c_a; FETCH c INTO @c_a, @c_b;\nEND; END;"},
      {SQL_POSTGRESQL, "CREATE PROCEDURE q() BEGIN WHILE FETCH c DO SET x = 1; END WHILE; END;", "CREATE OR REPLACE PROCEDURE q() AS $$\n BEGIN WHILE FETCH c DO x := 1; END WHILE; END;\n$$ LANGUAGE plpgsql;"},
      {SQL_SQLSERVER, "CREATE FUNCTION g() RETURNS INT BEGIN SELECT f(a, b) FROM dual; RETURN 1; END;",
       "CREATE FUNCTION g() RETURNS INT BEGIN EXECUTE dbo.f a, b; RETURN 1; END;\nGO"},
  };
  for (const Dialect16Case& c : cases) {
    // The trace tells failing rows apart by input only; some inputs are used with two targets.
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutineFrom(SQL_DIALECT_16, c.input, c.target), c.expected);
  }
}

}  // namespace
