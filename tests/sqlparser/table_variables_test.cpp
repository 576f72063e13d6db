// Table variables as temporary tables "p@t" created at the start of the body,
// and multi-statement table functions returning their result table.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

namespace {

struct TableVariableCase {
  std::string input;
  std::string expected;
};

std::string Proc(const std::string& body, bool cursor = false, const std::string& declarations = "") {
  return std::string("CREATE OR REPLACE PROCEDURE p(") + (cursor ? "INOUT cur refcursor DEFAULT NULL" : "") +
         ") AS $$\n" + declarations + "BEGIN\n" + body + "\nEND;\n$$ LANGUAGE plpgsql;";
}

TEST(TableVariables, DeclaredTablesAreCreatedRightAfterBegin) {
  const TableVariableCase cases[] = {
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @T TABLE (id INT PRIMARY KEY, n VARCHAR(10));\n"
       "  INSERT INTO @t VALUES (1, 'a');\n  SELECT n FROM @t\nEND",
       Proc("  DROP TABLE IF EXISTS \"p@t\";\n  CREATE TEMPORARY TABLE \"p@t\" (id INT PRIMARY KEY, n VARCHAR(10));\n"
            "  INSERT INTO \"p@t\" VALUES (1, 'a');\n  OPEN cur FOR SELECT n FROM \"p@t\";",
            true)},
      // Declared after other statements, two of them, the second with AS: both
      // open the body, ahead of the loop that fills them.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @n INT = 1\n  SET @n = 2\n  DECLARE @a TABLE (id INT)\n"
       "  WHILE @n < 3 BEGIN DECLARE @b AS TABLE (v DATETIME) INSERT @b VALUES (GETDATE()) SET @n = @n + 1 END\n"
       "END",
       Proc("  DROP TABLE IF EXISTS \"p@a\";\n  CREATE TEMPORARY TABLE \"p@a\" (id INT);\n"
            "  DROP TABLE IF EXISTS \"p@b\";\n  CREATE TEMPORARY TABLE \"p@b\" (v TIMESTAMP(3));\n  v_n := 2;\n"
            "  WHILE v_n < 3 LOOP clock_now := clock_timestamp(); INSERT INTO \"p@b\" VALUES (clock_now); v_n := v_n + 1; END LOOP;",
            false, "  DECLARE v_n INT = 1;\n  clock_now TIMESTAMPTZ;\n")},
      // A table declared ahead of the scalars: they still form the declaration section.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @t TABLE (a INT)\n  DECLARE @x INT\n  SELECT @x = a FROM @t\nEND",
       Proc("  DROP TABLE IF EXISTS \"p@t\";\n  CREATE TEMPORARY TABLE \"p@t\" (a INT);\n"
            "  FOR select_row IN SELECT a AS c1 FROM \"p@t\" LOOP v_x := select_row.c1; END LOOP;",
            false, "  DECLARE v_x INT;\n  select_row RECORD;\n")},
      // A body without BEGIN gets one, the table right after it.
      {"CREATE PROCEDURE p AS\nDECLARE @t TABLE (a INT)\nINSERT INTO @t VALUES (1)",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\nDROP TABLE IF EXISTS \"p@t\";\n"
       "CREATE TEMPORARY TABLE \"p@t\" (a INT);\nINSERT INTO \"p@t\" VALUES (1);\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(TableVariables, NamesBecomeTheTemporaryTableWhereverTheyStand) {
  const TableVariableCase cases[] = {
      // DML targets, joins, subqueries, column qualifiers; @A and @a are one table.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @a TABLE (id INT)\n  DECLARE @b TABLE (id INT, v INT)\n"
       "  DECLARE @id INT = 1\n  INSERT @a (id) VALUES (@id)\n  INSERT INTO @b (id) SELECT id FROM @A WHERE @a.id > 0\n"
       "  UPDATE @b SET v = @id WHERE id IN (SELECT id FROM @a)\n  DELETE FROM @b WHERE id = @id\n  DELETE @a\n"
       "  UPDATE x SET v = 1 FROM @b x JOIN @A y ON y.id = x.id\nEND",
       Proc("  DROP TABLE IF EXISTS \"p@a\";\n  CREATE TEMPORARY TABLE \"p@a\" (id INT);\n"
            "  DROP TABLE IF EXISTS \"p@b\";\n  CREATE TEMPORARY TABLE \"p@b\" (id INT, v INT);\n"
            "  INSERT INTO \"p@a\" (id) VALUES (v_id);\n"
            "  INSERT INTO \"p@b\" (id) SELECT id FROM \"p@a\" WHERE \"p@a\".id > 0;\n"
            "  UPDATE \"p@b\" SET v = v_id WHERE id IN (SELECT id FROM \"p@a\");\n  DELETE FROM \"p@b\" WHERE id = v_id;\n"
            "  DELETE FROM \"p@a\";\n  UPDATE \"p@b\" AS x SET v = 1 FROM \"p@a\" y WHERE y.id = x.id;",
            false, "  DECLARE v_id INT = 1;\n")},
      // Conditions, assignments and MERGE.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @q TABLE (id INT, v INT)\n  DECLARE @n INT\n"
       "  IF EXISTS (SELECT 1 FROM @q) SET @n = (SELECT COUNT(*) FROM @Q)\n"
       "  WHILE EXISTS (SELECT * FROM @q WHERE v IS NULL) UPDATE TOP (1) @q SET v = 1 WHERE v IS NULL\n"
       "  MERGE @q AS tgt USING t AS src ON tgt.id = src.id WHEN MATCHED THEN UPDATE SET v = src.v "
       "WHEN NOT MATCHED THEN INSERT (id, v) VALUES (src.id, src.v);\nEND",
       Proc("  DROP TABLE IF EXISTS \"p@q\";\n  CREATE TEMPORARY TABLE \"p@q\" (id INT, v INT);\n"
            "  IF EXISTS (SELECT 1 FROM \"p@q\") THEN v_n := (SELECT COUNT(*) FROM \"p@q\");\n  END IF;\n"
            "  WHILE EXISTS (SELECT * FROM \"p@q\" WHERE v IS NULL) LOOP UPDATE \"p@q\" SET v = 1 WHERE ctid IN "
            "(SELECT ctid FROM \"p@q\" WHERE v IS NULL LIMIT 1 FOR UPDATE);\n  END LOOP;\n"
            "  MERGE INTO \"p@q\" AS tgt USING t AS src ON tgt.id = src.id WHEN MATCHED THEN UPDATE SET v = src.v "
            "WHEN NOT MATCHED THEN INSERT (id, v) VALUES (src.id, src.v);",
            false, "  DECLARE v_n INT;\n")},
      // OUTPUT ... INTO a table variable.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @ids TABLE (id INT)\n  UPDATE t SET a = 1 OUTPUT inserted.id INTO @ids\n"
       "  DELETE FROM t OUTPUT deleted.id INTO @IDS(id) WHERE a = 2\nEND",
       Proc("  DROP TABLE IF EXISTS \"p@ids\";\n  CREATE TEMPORARY TABLE \"p@ids\" (id INT);\n"
            "  WITH o AS (UPDATE t SET a = 1 RETURNING id) INSERT INTO \"p@ids\" SELECT * FROM o;\n"
            "  WITH o AS (DELETE FROM t WHERE a = 2 RETURNING id) INSERT INTO \"p@ids\" (id) SELECT * FROM o;")},
  };
  ExpectConverted(cases);
}

TEST(TableVariables, InATrigger) {
  std::string out = ConvertRoutine(
      "CREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  DECLARE @n INT\n  SET @n = 1\n  DECLARE @k TABLE (id INT)\n"
      "  INSERT INTO @k SELECT id FROM inserted\n  UPDATE t SET a = 1 WHERE id IN (SELECT id FROM @k)\nEND");
  // The body updates its own table: the checks that keep it from firing itself come first.
  EXPECT_NE(out.find("BEGIN\n  v_outer_depth := current_setting('pellador_trigger.dbo.tr', TRUE);\n"
                     "  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;\n"
                     "  PERFORM set_config('pellador_trigger.dbo.tr', pg_trigger_depth()::TEXT, TRUE);\n"
                     "  DROP TABLE IF EXISTS \"tr@k\";\n  CREATE TEMPORARY TABLE \"tr@k\" (id INT);\n"
                     "  v_n := 1;\n  INSERT INTO \"tr@k\" SELECT id FROM inserted;\n"
                     "  UPDATE t SET a = 1 WHERE id IN (SELECT id FROM \"tr@k\");\n"),
            std::string::npos)
      << out;
}

TEST(TableVariables, TableFunctionsReturnTheirResultTable) {
  const TableVariableCase cases[] = {
      {"CREATE FUNCTION f() RETURNS @r TABLE (a INT, b VARCHAR(10))\nAS\nBEGIN\n"
       "  INSERT INTO @r VALUES (1, 'a')\n  INSERT INTO @R VALUES (2, 'b')\n  RETURN\nEND",
       "CREATE OR REPLACE  FUNCTION f() RETURNS TABLE (a INT, b VARCHAR(10))\nAS $$\n#variable_conflict use_column\n"
       "BEGIN\n  DROP TABLE IF EXISTS \"f@r\";\n  CREATE TEMPORARY TABLE \"f@r\" (a INT, b VARCHAR(10));\n"
       "  INSERT INTO \"f@r\" VALUES (1, 'a');\n  INSERT INTO \"f@r\" VALUES (2, 'b');\n"
       "  RETURN QUERY SELECT * FROM \"f@r\"; RETURN;\nEND;\n$$ LANGUAGE plpgsql;"},
      // Keys, defaults and table constraints stay with the temporary table;
      // every RETURN gives back the rows, the one inside IF too.
      {"CREATE FUNCTION f(@x INT) RETURNS @r TABLE (a INT PRIMARY KEY, b VARCHAR(10) NOT NULL DEFAULT 'z', "
       "c DATETIME, UNIQUE (b, c))\nAS\nBEGIN\n  DECLARE @n INT\n  DECLARE @s TABLE (a INT)\n"
       "  IF @x > 1\n  BEGIN\n    INSERT INTO @r (a, b) VALUES (1, 'a')\n    RETURN\n  END\n"
       "  INSERT @s VALUES (2)\n  INSERT @r (a) SELECT s.a FROM @s s\n  SELECT @n = COUNT(*) FROM @r WHERE a > 0\n"
       "  RETURN\nEND",
       "CREATE OR REPLACE  FUNCTION f(vx INT) RETURNS TABLE (a INT, b VARCHAR(10), c TIMESTAMP(3))\nAS $$\n"
       "#variable_conflict use_column\n  DECLARE v_n INT;\nBEGIN\n  DROP TABLE IF EXISTS \"f@r\";\n"
       "  CREATE TEMPORARY TABLE \"f@r\" (a INT PRIMARY KEY, b VARCHAR(10) NOT NULL DEFAULT 'z', c TIMESTAMP(3), "
       "UNIQUE (b, c));\n  DROP TABLE IF EXISTS \"f@s\";\n  CREATE TEMPORARY TABLE \"f@s\" (a INT);\n"
       "  IF vx > 1\n  THEN\n    INSERT INTO \"f@r\" (a, b) VALUES (1, 'a');\n"
       "    RETURN QUERY SELECT * FROM \"f@r\"; RETURN;\n  END IF;\n  INSERT INTO \"f@s\" VALUES (2);\n"
       "  INSERT INTO \"f@r\" (a) SELECT s.a FROM \"f@s\" s;\n  SELECT COUNT(*) INTO v_n FROM \"f@r\" WHERE a > 0;\n"
       "  RETURN QUERY SELECT * FROM \"f@r\"; RETURN;\nEND;\n$$ LANGUAGE plpgsql;"},
      // All on one line, a constraint first in the list.
      {"CREATE FUNCTION dbo.f() RETURNS @r TABLE (PRIMARY KEY (a), a INT, b NVARCHAR(MAX)) AS BEGIN "
       "INSERT INTO @r SELECT 1, 'x' RETURN END",
       "CREATE OR REPLACE  FUNCTION f() RETURNS TABLE (a INT, b TEXT) AS $$\n#variable_conflict use_column\n"
       " BEGIN\n DROP TABLE IF EXISTS \"f@r\";\n CREATE TEMPORARY TABLE \"f@r\" (PRIMARY KEY (a), a INT, b TEXT);\n"
       " INSERT INTO \"f@r\" SELECT 1, 'x'; RETURN QUERY SELECT * FROM \"f@r\"; RETURN; END;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

// Each routine's table variables get tables of their own, named for the
// routine, so that a callee's DROP TABLE never empties its caller's table.
TEST(TableVariables, EachRoutineNamesItsOwnTables) {
  const std::string long_name(70, 'x');
  const TableVariableCase cases[] = {
      {"CREATE PROCEDURE dbo.Caller AS\nDECLARE @T TABLE (a INT)\nINSERT @t VALUES (1)", "\"caller@t\""},
      // Another schema stays in the name; brackets go, the letter case is lowered.
      {"CREATE PROCEDURE [Sales].[Get Items] AS\nDECLARE @T TABLE (a INT)\nINSERT @t VALUES (1)",
       "\"sales.get items@t\""},
      {"CREATE PROCEDURE [a\"b] AS\nDECLARE @t TABLE (a INT)\nINSERT @t VALUES (1)", "\"a\"\"b@t\""},
      {"CREATE TRIGGER dbo.tr ON t AFTER INSERT AS\nDECLARE @k TABLE (a INT)\nINSERT @k VALUES (1)", "\"tr@k\""},
      // Too long for PostgreSQL with "_seq" after it: the start and a hash of the whole.
      {"CREATE PROCEDURE " + long_name + " AS\nDECLARE @t TABLE (a INT)\nINSERT @t VALUES (1)",
       "\"" + std::string(50, 'x') + "_6d5f4609\""},
      {"CREATE PROCEDURE " + long_name + "y AS\nDECLARE @t TABLE (a INT)\nINSERT @t VALUES (1)",
       "\"" + std::string(50, 'x') + "_56f291b0\""},
  };
  for (const TableVariableCase& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = ConvertRoutine(c.input);
    EXPECT_NE(out.find("DROP TABLE IF EXISTS " + c.expected + ";"), std::string::npos) << out;
    EXPECT_NE(out.find("CREATE TEMPORARY TABLE " + c.expected + " (a INT);"), std::string::npos) << out;
    EXPECT_NE(out.find("INSERT INTO " + c.expected + " VALUES (1);"), std::string::npos) << out;
  }
}

// A caller and its callee in one script, both declaring @t: each keeps its own.
TEST(TableVariables, CallerAndCalleeInOneScriptKeepTheirTables) {
  testing_sqlparser::ScriptConverter script;
  std::string callee = script.Convert("CREATE PROCEDURE callee AS\nDECLARE @t TABLE (a INT)\nINSERT @t VALUES (1)");
  std::string caller = script.Convert(
      "CREATE PROCEDURE caller AS\nDECLARE @t TABLE (a INT)\nINSERT @t VALUES (1)\nEXEC callee\nSELECT a FROM @t");
  EXPECT_NE(callee.find("DROP TABLE IF EXISTS \"callee@t\";"), std::string::npos) << callee;
  EXPECT_NE(caller.find("DROP TABLE IF EXISTS \"caller@t\";"), std::string::npos) << caller;
  EXPECT_NE(caller.find("OPEN cur FOR SELECT a FROM \"caller@t\";"), std::string::npos) << caller;
  EXPECT_EQ(caller.find("callee@t"), std::string::npos) << caller;
}

TEST(TableVariables, ScalarsAndOtherTargetsAreUnaffected) {
  const TableVariableCase cases[] = {
      // A scalar variable next to a table variable keeps its own name.
      {"CREATE PROCEDURE p @t INT AS\nBEGIN\n  DECLARE @tv TABLE (t INT)\n  INSERT INTO @tv SELECT @t\nEND",
       "CREATE OR REPLACE PROCEDURE p ( vt INT) AS $$\nBEGIN\n  DROP TABLE IF EXISTS \"p@tv\";\n"
       "  CREATE TEMPORARY TABLE \"p@tv\" (t INT);\n  INSERT INTO \"p@tv\" SELECT vt;\nEND;\n$$ LANGUAGE plpgsql;"},
      // Outside a routine the table is created in place.
      {"DECLARE @t TABLE (a INT)\nINSERT INTO @t VALUES (1)\nSELECT a FROM @T",
       "DROP TABLE IF EXISTS \"@t\";\nCREATE TEMPORARY TABLE \"@t\" (a INT);\nINSERT INTO \"@t\" VALUES (1)\n"
       "SELECT a FROM \"@t\""},
      // An inline table function is no table variable.
      {"CREATE FUNCTION f() RETURNS TABLE AS RETURN (SELECT 1 AS a)",
       "CREATE OR REPLACE  FUNCTION f() RETURNS SETOF RECORD /* name the result columns and their types: RETURNS "
       "TABLE (...) */ AS $$\nBEGIN RETURN QUERY SELECT 1 AS a;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

}  // namespace
