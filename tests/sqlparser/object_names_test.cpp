// Object names in routines, SQL Server to PostgreSQL: the dbo schema and the
// brackets go wherever a name of a table, routine or type stands; a name of
// another database loses the database name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "dml_body.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;
using testing_sqlparser::ScriptConverter;

// A call keeps its argument list and any space before it, and only the name is rewritten. Quotes
// appear only where PostgreSQL needs them, so [fn_x] becomes fn_x but [fn x] becomes "fn x". A
// schema other than dbo, such as sales, stays. In the expected text va is a parameter and v_s a
// local variable, and a call's result assigned to v_s passes through trunc_for_int, while one
// compared in IF or WHERE does not.
TEST(ObjectNames, CallsOfUserFunctions) {
  // SELECT @s = ... FROM becomes a loop because T-SQL leaves the variable alone when no row
  // matches and keeps the last value when several do; a plain SELECT INTO would set NULL or take
  // the first row. The long names come out at exactly 63 bytes: 54 of the name, an underscore and
  // 8 hex digits. In the sign case only the dbo call gains public, since sales.sign already has a
  // schema and the bare SIGN means the built-in.
  const Case cases[] = {
      {"SET @s = dbo.fn(@a)", "v_s := trunc_for_int(fn(va));"},
      {"SET @s = DBO.fn (@a, 1)", "v_s := trunc_for_int(fn (va, 1));"},
      {"SET @s = [dbo].[fn_x](@a)", "v_s := trunc_for_int(fn_x(va));"},
      {"SET @s = [fn x](@a)", "v_s := trunc_for_int(\"fn x\"(va));"},
      {"SET @s = sales.fn(@a)", "v_s := trunc_for_int(sales.fn(va));"},
      {"IF dbo.fn(@a) > 0 SET @s = 1", "IF fn(va) > 0 THEN v_s := 1;\nEND IF;"},
      {"SELECT @s = dbo.fn(a) FROM dbo.t WHERE a = dbo.fn(@a)",
       "FOR select_row IN SELECT trunc_for_int(fn(a)) AS c1 FROM t WHERE a = fn(va) LOOP v_s := select_row.c1; END LOOP;"},
      {"SELECT * FROM dbo.tvf(@a) f", "OPEN cur FOR SELECT * FROM tvf(va) f;"},
      // Three names: the database goes, and dbo with it.
      {"SET @s = db.dbo.fn(@a)", "v_s := trunc_for_int(fn(va));"},
      {"SET @s = [db].[dbo].[fn](@a)", "v_s := trunc_for_int(fn(va));"},
      // pg_catalog's age() and sign() would answer these calls without a schema.
      {"SET @s = dbo.Age(@a)", "v_s := trunc_for_int(public.Age(va));"},
      {"SET @s = [dbo].[sign](@a) + sales.sign(@a) + SIGN(@a)", "v_s := trunc_for_int(public.sign(va) + sales.sign(va) + SIGN(va));"},
      {"SET @s = dbo.nm_long_function_name_that_runs_on_past_the_sixty_three_bytes_of_pg_x(@a)",
       "v_s := trunc_for_int(nm_long_function_name_that_runs_on_past_the_sixty_thre_fc61785c(va));"},
      {"SELECT * FROM dbo.nm_long_table_function_name_that_runs_on_past_the_sixty_three_bytes_x(@a) f",
       "OPEN cur FOR SELECT * FROM nm_long_table_function_name_that_runs_on_past_the_sixt_9ba28983(va) f;"},
  };
  ExpectInBody(cases);
}

// CALL needs parentheses even without arguments, so EXECUTE dbo.p2 gives p2(). OUTPUT goes because
// CALL has no such word for an argument; the parameter's mode is part of the procedure's
// definition.
TEST(ObjectNames, ProcedureCalls) {
  // The suffix dcd071b5 is expected again for the same name in QualifiedAndFittedNamesAreLogged,
  // so a change in how long names are shortened has to be carried to both tests.
  const Case cases[] = {
      {"EXEC dbo.p2 @a", "CALL p2(va);"},
      {"EXEC [dbo].[p2] @a, @b OUTPUT", "CALL p2(va, vb);"},
      {"EXECUTE dbo.p2", "CALL p2();"},
      {"EXEC msdb.dbo.p2 @a", "CALL p2(va);"},
      // PostgreSQL would cut the name at 63 bytes.
      {"EXEC dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first",
       "CALL nm_long_procedure_name_that_runs_on_past_the_sixty_thr_dcd071b5();"},
  };
  ExpectInBody(cases);
}

// T-SQL may name the target again in its FROM clause, in another spelling: [dbo].[t] and dbo.t are
// one table. The converter has to see that and drop the second mention, since PostgreSQL rejects a
// table name given twice. What is left moves to USING or FROM, and the join condition to WHERE.
TEST(ObjectNames, TablesOfStatements) {
  // RESTART IDENTITY is written out because T-SQL's TRUNCATE resets the identity counter, while
  // PostgreSQL's keeps it by default. A semicolon in the source does not lead to a second one in
  // the result.
  const Case cases[] = {
      {"DELETE FROM [dbo].[t] WHERE a = @a", "DELETE FROM t WHERE a = va;"},
      {"DELETE dbo.t WHERE a = @a", "DELETE FROM t WHERE a = va;"},
      {"DELETE FROM dbo.t FROM dbo.t JOIN [dbo].[u] ON u.a = t.a", "DELETE FROM t USING u WHERE u.a = t.a;"},
      {"DELETE FROM master.dbo.t", "DELETE FROM t;"},
      {"TRUNCATE TABLE [dbo].[t]", "TRUNCATE TABLE t RESTART IDENTITY;"},
      {"TRUNCATE TABLE dbo.t;", "TRUNCATE TABLE t RESTART IDENTITY;"},
      {"TRUNCATE TABLE db.dbo.t", "TRUNCATE TABLE t RESTART IDENTITY;"},
      {"UPDATE [dbo].[t] SET a = 1 FROM dbo.t JOIN dbo.u ON u.a = t.a", "UPDATE t SET a = 1 FROM u WHERE u.a = t.a;"},
  };
  ExpectInBody(cases);
}

// Column qualifiers have to follow their table: once FROM says t, a column written dbo.t.a would
// name a schema that the query no longer uses. This holds from inside a subquery for a table of
// the outer query too, as the EXISTS case shows. With s.t the schema stays in both places.
TEST(ObjectNames, NamesInsideQueries) {
  // A SELECT that returns rows to the client has no direct form in PL/pgSQL, so each expected text
  // opens the cursor cur for the query.
  const Case cases[] = {
      // schema.table.column loses the schema its table lost.
      {"SELECT dbo.t.a, [dbo].[t].[b] FROM dbo.t", "OPEN cur FOR SELECT t.a, t.b FROM t;"},
      {"SELECT [dbo].[t].*, [t].* FROM [dbo].[t]", "OPEN cur FOR SELECT t.*, t.* FROM t;"},
      {"SELECT a FROM t WHERE EXISTS (SELECT 1 FROM [dbo].[u] WHERE u.a = dbo.t.a)",
       "OPEN cur FOR SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.a = t.a);"},
      {"SELECT a FROM master.dbo.t", "OPEN cur FOR SELECT a FROM t;"},
      {"SELECT a FROM [master].[dbo].[t]", "OPEN cur FOR SELECT a FROM t;"},
      {"SELECT s.t.a FROM s.t", "OPEN cur FOR SELECT s.t.a FROM s.t;"},
  };
  ExpectInBody(cases);
}

// One DECLARE with four variables becomes four declarations, each ended by its own semicolon. A
// trigger becomes two objects, a function and the trigger that runs it, and the function's name
// must be the same in both. FOR EACH STATEMENT matches T-SQL, where a trigger fires once per
// statement and not per row.
TEST(ObjectNames, UserDefinedTypesAndTriggers) {
  // With the suffix outside the quotes, "tr 2"_trigger_function would not be one identifier, so
  // the suffix is added before quoting.
  const Case cases[] = {
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @p [dbo].[Phone], @q dbo.Phone, @r [Phone], @s sales.Phone\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_p Phone; v_q Phone; v_r Phone; v_s sales.Phone;\nBEGIN\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
      {"CREATE TRIGGER [dbo].[tr] ON [dbo].[t] AFTER INSERT AS\nBEGIN\n  DELETE FROM dbo.u\nEND\nGO\n",
       "CREATE OR REPLACE FUNCTION tr_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n  DELETE FROM u;\nRETURN NULL;\n"
       "END;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER tr AFTER INSERT \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE tr_trigger_function();\n\n \n"},
      // A name that needs quotes is quoted as a whole with the function's suffix.
      {"CREATE TRIGGER [dbo].[tr 2] ON [dbo].[t] AFTER INSERT AS\nBEGIN\n  DELETE FROM dbo.u\nEND\nGO\n",
       "CREATE OR REPLACE FUNCTION \"tr 2_trigger_function\"()\nRETURNS TRIGGER\nAS $$\nBEGIN\n  DELETE FROM u;\n"
       "RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER \"tr 2\" AFTER INSERT \nON t \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE \"tr 2_trigger_function\"();\n\n \n"},
  };
  ExpectConverted(cases);
}

// T-SQL finds a routine of the script by its name in any letter case;
// PostgreSQL keeps the case of a quoted name and of letters beyond ASCII. Once
// the script is learnt, the definition and every call write the form the
// definition writes; other names keep their own.
TEST(ObjectNames, RoutinesOfTheScriptAreWrittenAsTheirDefinitionsWriteThem) {
  // The order matters: a case below takes script[6], the procedure with the long name, as its
  // input. The literals are split after \x9C and \x9F because a hex escape takes in every hex
  // digit that follows, and the b or e of the next word would be read as part of it.
  const std::vector<std::string> script = {
      "CREATE PROCEDURE [dbo].[Close Order] @id INT AS SELECT @id",
      "CREATE FUNCTION dbo.NetTotal (@a INT) RETURNS INT AS BEGIN RETURN @a END",
      "CREATE FUNCTION dbo.[\xC3\x9C" "berweisung] (@a INT) RETURNS INT AS BEGIN RETURN @a END",
      "CREATE FUNCTION dbo.Gr\xC3\xB6\xC3\x9F" "e (@a INT) RETURNS INT AS BEGIN RETURN @a END",
      "CREATE FUNCTION [dbo].[User] (@a INT) RETURNS INT AS BEGIN RETURN @a END",
      "CREATE FUNCTION sales.[Lines Of] (@n INT) RETURNS TABLE AS RETURN (SELECT @n AS n)",
      "CREATE PROCEDURE dbo.[Nm Long Procedure Name That Runs On Past The Sixty Three Bytes Of Pg] AS SELECT 1",
      "CREATE TRIGGER [dbo].[Audit Trg] ON dbo.t AFTER INSERT AS DELETE FROM dbo.u",
      "CREATE PROCEDURE dbo.[\xC3\x9C" "berweisen] @a INT AS SELECT @a",
  };
  // Computed and not spelled out, so these cases check that the call and the definition agree on
  // the fitted name, whatever its suffix. The call is in capitals, so it must be matched to its
  // definition before the name is shortened.
  const std::string long_name =
      SqlParser::FitPostgresName("\"Nm Long Procedure Name That Runs On Past The Sixty Three Bytes Of Pg\"");
  // The argument cur => cur appears where the learnt procedure returns a result set, which the
  // caller passes on through its own cursor. [Close Orders] is not in the script, so its call gets
  // no cursor and keeps its own spelling.
  const struct {
    const char* what;
    // A std::string and not a pointer, since one case copies its text from script.
    std::string text;
    std::string expected;  // in the output
  } cases[] = {
      {"EXEC", "CREATE PROCEDURE c AS EXEC [dbo].[close order] 1", "CALL \"Close Order\"(1, cur => cur);"},
      {"EXEC with named arguments", "CREATE PROCEDURE c AS EXEC [CLOSE ORDER] @ID = 2",
       "CALL \"Close Order\"(vID => 2, cur => cur);"},
      {"a scalar call", "CREATE PROCEDURE c AS SELECT dbo.NETTOTAL(1) AS a", "SELECT NetTotal(1) AS a"},
      {"letters beyond ASCII, bracketed", "CREATE PROCEDURE c AS SELECT dbo.[\xC3\x9C" "BERWEISUNG](1) AS a",
       "SELECT \"\xC3\x9C" "berweisung\"(1) AS a"},
      {"letters beyond ASCII, bare", "CREATE PROCEDURE c AS SELECT dbo.GR\xC3\x96\xC3\x9F" "E(1) AS a",
       "SELECT Gr\xC3\xB6\xC3\x9F" "e(1) AS a"},
      // Its result set is passed on: the procedure's record is found too.
      {"EXEC, letters beyond ASCII", "CREATE PROCEDURE c AS EXEC dbo.[\xC3\x9C" "BERWEISEN] 1",
       "CALL \"\xC3\x9C" "berweisen\"(1, cur => cur);"},
      {"a reserved word", "CREATE PROCEDURE c AS SELECT dbo.USER(1) AS a", "SELECT \"User\"(1) AS a"},
      {"a table function in FROM and APPLY",
       "CREATE PROCEDURE c AS SELECT * FROM sales.[LINES OF](1) a CROSS APPLY SALES.[lines of](a.n) b",
       "FROM sales.\"Lines Of\"(1) a(n INT) CROSS JOIN LATERAL sales.\"Lines Of\"(a.n) b(n INT);"},
      {"a name fitted to 63 bytes",
       "CREATE PROCEDURE c AS EXEC dbo.[NM LONG PROCEDURE NAME THAT RUNS ON PAST THE SIXTY THREE BYTES OF PG]",
       "CALL " + long_name + "(cur => cur);"},
      {"its definition", script[6], "PROCEDURE " + long_name + "(INOUT cur"},
      {"the definition, ALTERed in another case",
       "ALTER PROCEDURE [dbo].[CLOSE ORDER] @id INT AS SELECT @id", "PROCEDURE \"Close Order\" ( vid INT"},
      {"a trigger's function", "ALTER TRIGGER [dbo].[AUDIT TRG] ON dbo.t AFTER INSERT AS DELETE FROM dbo.u",
       "EXECUTE PROCEDURE \"Audit Trg_trigger_function\"();"},
      {"a table named as a procedure keeps its name", "CREATE PROCEDURE c AS SELECT * FROM [CLOSE ORDER]",
       "SELECT * FROM \"CLOSE ORDER\";"},
      {"a routine the script does not define", "CREATE PROCEDURE c AS EXEC [Close Orders] 1",
       "CALL \"Close Orders\"(1);"},
  };
  ScriptConverter converter;
  // All definitions are learnt before the first conversion, because the texts with calls do not
  // contain the definitions they refer to.
  for (const std::string& text : script) converter.Learn(text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = converter.Convert(c.text);
    // Only a fragment is looked for, so a failure prints the whole output to show what was written
    // instead.
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

// A user function named as one of PostgreSQL's, and a name cut at 63 bytes,
// are each listed once for the user.
TEST(ObjectNames, QualifiedAndFittedNamesAreLogged) {
  // Must exist before the conversions whose messages it is to catch; both of them write to this
  // one log.
  log_capture log(tk_log_user);
  // The function is called in two spellings that differ only in case. The message carries the
  // first, Sign, and begins with dbo.f, the routine being converted, not the function called.
  ConvertRoutine("CREATE FUNCTION dbo.f (@a INT) RETURNS INT AS\nBEGIN\nRETURN dbo.Sign(@a) + dbo.sign(@a)\nEND");
  EXPECT_TRUE(log.has_line("dbo.f: user function Sign has the name of a PostgreSQL function, which a call without "
                           "schema would reach first; created and called as public.Sign"))
      << log.text();
  // The search is case-sensitive, so public.Sign does not match; a hit would mean that the second
  // spelling was reported as another function.
  EXPECT_EQ(log.text().find("public.sign"), std::string::npos) << log.text();
  // The procedure calls itself, so the long name is met both as a definition and as a call.
  ConvertRoutine("CREATE PROCEDURE dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first AS\n"
                 "EXEC dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first");
  EXPECT_TRUE(log.has_line("dbo.nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first: "
                           "nm_long_procedure_name_that_runs_on_past_the_sixty_three_bytes_of_pg_first is longer "
                           "than PostgreSQL's 63 bytes of a name; written as "
                           "nm_long_procedure_name_that_runs_on_past_the_sixty_thr_dcd071b5"))
      << log.text();
}

}  // namespace
