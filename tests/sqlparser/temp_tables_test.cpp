// Temporary tables for PostgreSQL: #names wherever they stand, CREATE TABLE
// #t, SELECT ... INTO a table, and DROP TABLE of temporary tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routine_convert.h"

using testing_sqlparser::ExpectConverted;

namespace {

// Expected texts are built by TempTableProc, so the cases hold strings.
struct TempTableCase {
  std::string input;
  std::string expected;
};

std::string TempTableProc(const std::string& body, bool cursor = false) {
  return std::string("CREATE OR REPLACE PROCEDURE p(") + (cursor ? "INOUT cur refcursor DEFAULT NULL" : "") +
         ") AS $$\nBEGIN\n" + body + "\nEND;\n$$ LANGUAGE plpgsql;";
}

TEST(TempTables, NamesAreQuotedInLowerCaseWhereverTheyStand) {
  const TempTableCase cases[] = {
      {"CREATE PROCEDURE p AS BEGIN SELECT a INTO #t FROM t1; INSERT INTO t2 SELECT #t.a FROM #T END",
       "CREATE OR REPLACE PROCEDURE p() AS $$ BEGIN DROP TABLE IF EXISTS \"#t\";\n CREATE TEMPORARY TABLE \"#t\" AS "
       "SELECT a FROM t1; INSERT INTO t2 SELECT \"#t\".a FROM \"#t\"; DROP TABLE IF EXISTS \"#t\"; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  UPDATE #t SET a = 1 WHERE #t.b = 2\n  DELETE FROM #T\n  TRUNCATE TABLE #t\n"
       "  SELECT x.a FROM t1 x JOIN #t y ON y.a = x.a\nEND",
       TempTableProc("  UPDATE \"#t\" SET a = 1 WHERE \"#t\".b = 2;\n  DELETE FROM \"#t\";\n  TRUNCATE TABLE \"#t\" RESTART IDENTITY;\n"
            "  OPEN cur FOR SELECT x.a FROM t1 x JOIN \"#t\" y ON y.a = x.a;",
            true)},
      // tempdb..#t names the same table; a bracketed #t is quoted as written.
      {"SELECT tempdb..#t.a, [#t].b FROM tempdb..#T", "SELECT \"#t\".a, \"#t\".b FROM \"#t\""},
  };
  ExpectConverted(cases);
}

TEST(TempTables, CreateTableMakesATemporaryTableDroppedFirstInARoutine) {
  const TempTableCase cases[] = {
      {"CREATE TABLE #Tmp (a INT)", "CREATE TEMPORARY TABLE \"#tmp\" (a INT);"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  CREATE TABLE #Tmp (a INT)\n  INSERT INTO #tmp VALUES (1)\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#tmp\";\n  CREATE TEMPORARY TABLE \"#tmp\" (a INT);\n"
            "  INSERT INTO \"#tmp\" VALUES (1);\n  DROP TABLE IF EXISTS \"#tmp\";")},
      {"CREATE PROCEDURE p AS\nBEGIN\n  CREATE TABLE ##G (a INT)\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"##g\";\n  CREATE TEMPORARY TABLE \"##g\" (a INT);")},
      {"CREATE FUNCTION f() RETURNS INT AS\nBEGIN\n  CREATE TABLE #t (a INT);\n  INSERT INTO #t VALUES (1);\n"
       "  RETURN (SELECT COUNT(*) FROM #t)\nEND",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$\nBEGIN\n  DROP TABLE IF EXISTS \"#t\";\n"
       "  CREATE TEMPORARY TABLE \"#t\" (a INT);\n  INSERT INTO \"#t\" VALUES (1);\n"
       "  RETURN (SELECT COUNT(*) FROM \"#t\");\nEND;\n$$ LANGUAGE plpgsql;"},
      // A table of the database stays a table of the database.
      {"CREATE TABLE t1 (a INT)", "CREATE TABLE t1 (a INT);"},
  };
  ExpectConverted(cases);
}

TEST(TempTables, SelectIntoATableCreatesIt) {
  const TempTableCase cases[] = {
      {"SELECT a INTO #t FROM t1", "CREATE TEMPORARY TABLE \"#t\" AS SELECT a FROM t1"},
      // The table is created before WITH, and from the whole query.
      {"CREATE PROCEDURE p AS\nBEGIN\n  WITH c AS (SELECT 1 AS a) SELECT a INTO #t FROM c\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";\n  CREATE TEMPORARY TABLE \"#t\" AS WITH c AS (SELECT 1 AS a) SELECT a FROM c;\n"
            "  DROP TABLE IF EXISTS \"#t\";")},
      {"CREATE PROCEDURE p AS\nBEGIN\n  SELECT a INTO #t FROM t1 UNION ALL SELECT b FROM t2\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";\n  CREATE TEMPORARY TABLE \"#t\" AS SELECT a FROM t1 UNION ALL SELECT b FROM t2;\n"
            "  DROP TABLE IF EXISTS \"#t\";")},
      // A table of the database is created as one, without a DROP.
      {"CREATE PROCEDURE p AS\nBEGIN\n  SELECT a INTO t2 FROM t1\nEND", TempTableProc("  CREATE TABLE t2 AS SELECT a FROM t1;")},
      {"CREATE PROCEDURE p AS\nBEGIN\n  SELECT a INTO dbo.t2 FROM t1\nEND", TempTableProc("  CREATE TABLE t2 AS SELECT a FROM t1;")},
      // Variables are no table.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @a INT\n  SELECT @a = a FROM t1\nEND",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_a INT;\n  select_row RECORD;\nBEGIN\n"
       "  FOR select_row IN SELECT trunc_for_int(a) AS c1 FROM t1 LOOP v_a := select_row.c1; END LOOP;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(TempTables, DropTable) {
  const TempTableCase cases[] = {
      {"DROP TABLE IF EXISTS #tmp", "DROP TABLE IF EXISTS \"#tmp\""},
      {"DROP TABLE #tmp", "DROP TABLE \"#tmp\""},
      {"DROP TABLE #a, ##b;", "DROP TABLE \"#a\", \"##b\";"},
      {"DROP TABLE t1", "DROP TABLE t1"},
      // IF OBJECT_ID(...) IS NOT NULL DROP TABLE of the same table: DROP ... IF EXISTS.
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t') IS NOT NULL DROP TABLE #t\n  SELECT 1\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";\n  OPEN cur FOR SELECT 1;", true)},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t') IS NOT NULL\n    DROP TABLE #t;\n  SELECT 1\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";\n  OPEN cur FOR SELECT 1;", true)},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID(N'tempdb..#T', 'U') IS NOT NULL DROP TABLE #t\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";")},
      // Parentheses around the condition and BEGIN ... END around the DROP.
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF (OBJECT_ID('tempdb..##R') IS NOT NULL) DROP TABLE ##R;\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"##r\";")},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t') IS NOT NULL\n  BEGIN\n    DROP TABLE #t\n  END\n  SELECT 1\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";\n  OPEN cur FOR SELECT 1;", true)},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t') IS NOT NULL BEGIN DROP TABLE #t; END;\nEND",
       TempTableProc("  DROP TABLE IF EXISTS \"#t\";")},
      // With an ELSE, more statements in the block, another table, or a table of the database the IF stays.
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t') IS NOT NULL BEGIN DROP TABLE #t; SELECT 1 END\nEND",
       TempTableProc("  IF to_regclass('\"#t\"') IS NOT NULL THEN DROP TABLE \"#t\"; OPEN cur FOR SELECT 1; END IF;\n"
                     "  cur := pellador_cursor_if_open(cur);", true)},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t', 'U') IS NOT NULL DROP TABLE #t ELSE SELECT 1\nEND",
       TempTableProc("  IF to_regclass('\"#t\"') IS NOT NULL THEN DROP TABLE \"#t\"; ELSE OPEN cur FOR SELECT 1;\n  END IF;\n"
                     "  cur := pellador_cursor_if_open(cur);", true)},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('tempdb..#a') IS NOT NULL DROP TABLE #b\nEND",
       TempTableProc("  IF to_regclass('\"#a\"') IS NOT NULL THEN DROP TABLE \"#b\";\n  END IF;")},
      {"CREATE PROCEDURE p AS\nBEGIN\n  IF OBJECT_ID('t1') IS NOT NULL DROP TABLE t1\nEND",
       TempTableProc("  IF to_regclass('t1') IS NOT NULL THEN DROP TABLE t1;\n  END IF;")},
  };
  ExpectConverted(cases);
}

// Indexes share the schema of all temporary tables: an index on one is named
// after the table too, and DROP INDEX, in either T-SQL form, uses that name.
TEST(TempTables, IndexNamesTakeTheTableName) {
  const TempTableCase cases[] = {
      {"CREATE INDEX ix_k ON #a (k)", "CREATE INDEX ix_k_a ON \"#a\" (k);"},
      {"CREATE UNIQUE INDEX [IX K] ON ##Glob (k)", "CREATE UNIQUE INDEX \"IX K_glob\" ON \"##glob\" (k);"},
      {"CREATE INDEX ix_k ON t (k)", "CREATE INDEX ix_k ON t (k);"},
      {"DROP INDEX ix_k ON #a", "DROP INDEX ix_k_a;"},
      {"DROP INDEX #a.ix_k", "DROP INDEX ix_k_a;"},
      {"DROP INDEX IF EXISTS ix_k ON #a, ix_j ON t", "DROP INDEX IF EXISTS ix_k_a, ix_j;"},
      {"DROP INDEX dbo.t.ix_k", "DROP INDEX ix_k;"},
  };
  for (const TempTableCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(testing_sqlparser::ConvertRoutine("CREATE PROCEDURE p AS\nBEGIN\n" + c.input + "\nEND"),
              TempTableProc(c.expected));
  }
}

// T-SQL drops a routine's temporary tables when it ends: at the END, before
// each RETURN; a table a result-set cursor reads stays for the caller.
TEST(TempTables, DroppedWhenTheRoutineEnds) {
  const TempTableCase cases[] = {
      {"CREATE PROCEDURE p @x INT AS\nBEGIN\n  IF OBJECT_ID('tempdb..#t') IS NULL\n    CREATE TABLE #t (a INT)\n"
       "  IF @x = 1\n    RETURN\n  INSERT INTO #t VALUES (@x)\n  IF @x = 2 RETURN\nEND",
       "CREATE OR REPLACE PROCEDURE p ( vx INT) AS $$\nBEGIN\n"
       "  IF to_regclass('\"#t\"') IS NULL THEN\n    DROP TABLE IF EXISTS \"#t\";\n\n"
       "    CREATE TEMPORARY TABLE \"#t\" (a INT);\n  END IF;\n  IF vx = 1 THEN\n"
       "    DROP TABLE IF EXISTS \"#t\";\n    RETURN;\n  END IF;\n"
       "  INSERT INTO \"#t\" VALUES (vx);\n  IF vx = 2 THEN DROP TABLE IF EXISTS \"#t\"; RETURN;\n"
       "  END IF;\n  DROP TABLE IF EXISTS \"#t\";\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  SELECT id INTO #ids FROM inserted\n"
       "  UPDATE t2 SET a = 1 WHERE id IN (SELECT id FROM #ids)\nEND",
       "CREATE OR REPLACE FUNCTION tr_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n"
       "  DROP TABLE IF EXISTS \"#ids\";\n"
       "  CREATE TEMPORARY TABLE \"#ids\" AS SELECT id FROM inserted;\n"
       "  UPDATE t2 SET a = 1 WHERE id IN (SELECT id FROM \"#ids\");\n"
       "  DROP TABLE IF EXISTS \"#ids\";\nRETURN NULL; END;\n$$ LANGUAGE PLPGSQL;\n\n"
       "CREATE OR REPLACE TRIGGER tr AFTER INSERT \nON t \nREFERENCING NEW TABLE AS INSERTED\n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE tr_trigger_function();\n"},
      // Read by a result set: a DROP after the query sets it aside, as the
      // one before the CREATE does while an earlier call's cursor reads it;
      // none at the end.
      {"CREATE PROCEDURE p AS\nBEGIN\n  CREATE TABLE #r (a INT)\n  CREATE TABLE #w (a INT)\n  SELECT r.a FROM #r r\n"
       "  DROP TABLE #r\n  IF OBJECT_ID('tempdb..#r') IS NOT NULL DROP TABLE #r;\nEND",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "  PERFORM pellador_drop_temp_table('\"#r\"');\n  CREATE TEMPORARY TABLE \"#r\" (a INT);\n"
       "  DROP TABLE IF EXISTS \"#w\";\n  CREATE TEMPORARY TABLE \"#w\" (a INT);\n"
       "  OPEN cur FOR SELECT r.a FROM \"#r\" r;\n"
       "  PERFORM pellador_drop_temp_table('\"#r\"');\n"
       "  PERFORM pellador_drop_temp_table('\"#r\"');\n"
       "  DROP TABLE IF EXISTS \"#w\";\nEND;\n$$ LANGUAGE plpgsql;"},
      // A DROP before the query runs: the cursor is not open yet.
      {"CREATE PROCEDURE p AS\nBEGIN\n  SELECT 1 AS a INTO #r\n  DROP TABLE #r\n  SELECT 2 AS a INTO #r\n  SELECT a FROM #r\nEND",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "  PERFORM pellador_drop_temp_table('\"#r\"');\n  CREATE TEMPORARY TABLE \"#r\" AS SELECT 1 AS a;\n"
       "  DROP TABLE \"#r\";\n  PERFORM pellador_drop_temp_table('\"#r\"');\n"
       "  CREATE TEMPORARY TABLE \"#r\" AS SELECT 2 AS a;\n  OPEN cur FOR SELECT a FROM \"#r\";\n"
       "END;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

// T-SQL's SELECT ... INTO keeps the IDENTITY of the one table it reads,
// when the column is read alone and once, and the query neither joins nor
// groups: then the new table's column becomes an identity with the source's
// seed and step.
TEST(TempTables, SelectIntoKeepsTheIdentityOfTheTableItReads) {
  testing_sqlparser::ScriptConverter script;
  script.Convert("CREATE TABLE dbo.si (id INT IDENTITY(10, 5), g INT)");
  script.Convert("CREATE TABLE dbo.sn (k NUMERIC(9, 0) IDENTITY, g INT)");
  const struct {
    const char* query;
    const char* column;  // the column that becomes an identity; none when null
  } cases[] = {
      {"SELECT * INTO #s FROM dbo.si WHERE g > 0", "id"},
      {"SELECT id AS k, g INTO #s FROM si", "k"},
      {"SELECT TOP 5 [id], g INTO #s FROM dbo.si s ORDER BY g", "id"},
      {"SELECT s.* INTO #s FROM dbo.si s JOIN dbo.sn n ON n.g = s.g", nullptr},
      {"SELECT id, g INTO #s FROM dbo.si, dbo.sn", nullptr},
      {"SELECT id + 0 AS id, g INTO #s FROM dbo.si", nullptr},
      {"SELECT id, id AS again INTO #s FROM dbo.si", nullptr},
      {"SELECT g, MAX(id) AS id INTO #s FROM dbo.si GROUP BY g", nullptr},
      {"SELECT DISTINCT id INTO #s FROM dbo.si", nullptr},
      {"SELECT id INTO #s FROM dbo.si UNION SELECT 1", nullptr},
      {"SELECT * INTO #s FROM dbo.sn", nullptr},  // a NUMERIC identity gets a sequence of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const std::string out = script.Convert(std::string("CREATE PROCEDURE p AS\nBEGIN\n  ") + c.query + "\nEND");
    if (c.column == nullptr) {
      EXPECT_EQ(out.find("GENERATED BY DEFAULT AS IDENTITY"), std::string::npos) << out;
      continue;
    }
    const std::string column = c.column;
    EXPECT_NE(out.find("ALTER TABLE \"#s\" ALTER COLUMN " + column + " SET NOT NULL, ALTER COLUMN " + column +
                       " ADD GENERATED BY DEFAULT AS IDENTITY (START WITH 10 INCREMENT BY 5 MINVALUE 10);"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("PERFORM setval(pg_get_serial_sequence('\"#s\"', '" + column + "'), max(" + column + "))"),
              std::string::npos)
        << out;
  }
}

// SELECT ... INTO gives the new table its columns' types; a table the
// script creates keeps the types of its CREATE, which an INTO that reads
// an unknown table would lose.
TEST(TempTables, SelectIntoGivesTheColumnsTypes) {
  testing_sqlparser::ScriptConverter script;
  script.Convert("CREATE TABLE dbo.sb (id INT, done BIT)");
  const struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"SELECT id, done INTO #p FROM dbo.sb\n  UPDATE #p SET done = 1", "UPDATE \"#p\" SET done = TRUE;"},
      {"SELECT id, done AS shipped INTO #p FROM dbo.sb\n  UPDATE #p SET shipped = 0", "UPDATE \"#p\" SET shipped = FALSE;"},
      {"SELECT id, done INTO #p FROM #other\n  UPDATE #p SET done = 1", "UPDATE \"#p\" SET done = 1;"},
      {"DROP TABLE dbo.sb\n  SELECT id, done INTO dbo.sb FROM #other\n  UPDATE dbo.sb SET done = 1", "UPDATE sb SET done = TRUE;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string out = script.Convert(std::string("CREATE PROCEDURE p AS\nBEGIN\n  ") + c.input + "\nEND");
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

TEST(TempTables, SqlServerTargetKeepsTheNames) {
  EXPECT_EQ(testing_sqlparser::ConvertRoutine("SELECT a INTO #t FROM #T2", SQL_SQLSERVER), "SELECT a INTO #t FROM #T2");
}

}  // namespace

// With many tables and many RETURNs the drops are written once: the output
// grows as the routine does, not as tables times RETURNs.
TEST(TempTables, DropsAtManyExitsAreWrittenOnce) {
  auto routine = [](int count) {
    std::string text = "CREATE PROCEDURE p @a INT AS\nBEGIN\n";
    for (int i = 0; i < count; ++i)
      text += "  CREATE TABLE #t" + std::to_string(i) + " (a INT)\n  IF @a = " + std::to_string(i) + " RETURN\n";
    return text + "END\n";
  };
  const std::string small = routine(25), large = routine(200);
  const std::string small_out = testing_sqlparser::ConvertRoutine(small);
  const std::string large_out = testing_sqlparser::ConvertRoutine(large);
  EXPECT_LT(large_out.size(), small_out.size() * 10);
  EXPECT_NE(large_out.find("temp_table_drops CONSTANT TEXT := 'DROP TABLE IF EXISTS \"#t0\"; "), std::string::npos);
  EXPECT_NE(large_out.find("THEN EXECUTE temp_table_drops; RETURN;"), std::string::npos);
}

namespace {

// Texts learnt as a script's entries, then the last converted.
struct NestedCase {
  std::vector<std::string> before;
  std::string input;
  std::string expected;
};

// Where a call may run while a caller's call uses a table of the same name
// (a procedure calling itself, a procedure that creates the #table and
// reaches this one), the call hides the caller's table at its CREATE and
// names it back at each of its ends; elsewhere the DROP stays.
TEST(TempTables, ACallHidesTheTableOfACallerOfItsName) {
  const NestedCase cases[] = {
      // A table variable of a procedure that calls itself, a RETURN among its ends.
      {{},
       "CREATE PROCEDURE r @n INT AS\nBEGIN\n  DECLARE @t TABLE (a INT)\n  IF @n = 0 RETURN\n"
       "  INSERT INTO @t VALUES (@n)\n  SET @n = @n - 1\n  EXEC r @n\nEND",
       "CREATE OR REPLACE PROCEDURE r ( vn INT) AS $$\nDECLARE \"hidden@t\" TEXT[];\nBEGIN\n"
       "  \"hidden@t\" := pellador_hide_temp_table('\"r@t\"', \"hidden@t\");\n  CREATE TEMPORARY TABLE \"r@t\" (a INT);\n"
       "  IF vn = 0 THEN PERFORM pellador_show_temp_table('\"r@t\"', \"hidden@t\"); RETURN;\n  END IF;\n"
       "  INSERT INTO \"r@t\" VALUES (vn);\n  vn := vn - 1;\n  CALL r(vn);\n"
       "  PERFORM pellador_show_temp_table('\"r@t\"', \"hidden@t\");\nEND;\n$$ LANGUAGE plpgsql;"},
      // Through another procedure; a #table of its own too.
      {{"CREATE PROCEDURE q AS\nBEGIN\n  EXEC r\nEND"},
       "CREATE PROCEDURE r AS\nBEGIN\n  DECLARE @t TABLE (a INT)\n  CREATE TABLE #w (a INT)\n  EXEC q\nEND",
       "CREATE OR REPLACE PROCEDURE r() AS $$\nDECLARE \"hidden@t\" TEXT[]; \"hidden#w\" TEXT[];\nBEGIN\n"
       "  \"hidden@t\" := pellador_hide_temp_table('\"r@t\"', \"hidden@t\");\n  CREATE TEMPORARY TABLE \"r@t\" (a INT);\n"
       "  \"hidden#w\" := pellador_hide_temp_table('\"#w\"', \"hidden#w\");\n  CREATE TEMPORARY TABLE \"#w\" (a INT);\n"
       "  CALL q();\n  PERFORM pellador_show_temp_table('\"r@t\"', \"hidden@t\");\n"
       "  PERFORM pellador_show_temp_table('\"#w\"', \"hidden#w\");\nEND;\n$$ LANGUAGE plpgsql;"},
      // A procedure that calls no one back keeps its DROPs.
      {{"CREATE PROCEDURE q AS\nBEGIN\n  EXEC r\nEND"},
       "CREATE PROCEDURE r AS\nBEGIN\n  DECLARE @t TABLE (a INT)\n  CREATE TABLE #w (a INT)\nEND",
       "CREATE OR REPLACE PROCEDURE r() AS $$\nBEGIN\n  DROP TABLE IF EXISTS \"r@t\";\n"
       "  CREATE TEMPORARY TABLE \"r@t\" (a INT);\n  DROP TABLE IF EXISTS \"#w\";\n"
       "  CREATE TEMPORARY TABLE \"#w\" (a INT);\n  DROP TABLE IF EXISTS \"#w\";\nEND;\n$$ LANGUAGE plpgsql;"},
      // The callee of a procedure that creates #w hides it; not #v, which
      // its caller does not create, nor the caller's own #w.
      {{"CREATE PROCEDURE q AS\nBEGIN\n  SELECT 1 AS a INTO #w\n  EXEC r\nEND"},
       "CREATE PROCEDURE r AS\nBEGIN\n  SELECT 2 AS a INTO #W\n  CREATE TABLE #v (a INT)\nEND",
       "CREATE OR REPLACE PROCEDURE r() AS $$\nDECLARE \"hidden#w\" TEXT[];\nBEGIN\n"
       "  \"hidden#w\" := pellador_hide_temp_table('\"#w\"', \"hidden#w\");\n"
       "  CREATE TEMPORARY TABLE \"#w\" AS SELECT 2 AS a;\n  DROP TABLE IF EXISTS \"#v\";\n"
       "  CREATE TEMPORARY TABLE \"#v\" (a INT);\n  DROP TABLE IF EXISTS \"#v\";\n"
       "  PERFORM pellador_show_temp_table('\"#w\"', \"hidden#w\");\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  for (const NestedCase& c : cases) {
    SCOPED_TRACE(c.input);
    testing_sqlparser::ScriptConverter converter;
    for (const std::string& text : c.before) converter.Learn(text);
    converter.Learn(c.input);
    for (const std::string& text : c.before) converter.Convert(text);
    EXPECT_EQ(converter.Convert(c.input), c.expected);
  }
  // With many tables the drops are written once; the shows read the call's
  // own variables at each exit.
  std::string text = "CREATE PROCEDURE r @a INT AS\nBEGIN\n  CREATE TABLE #h (a INT)\n";
  for (int i = 0; i < 5; ++i)
    text += "  CREATE TABLE #t" + std::to_string(i) + " (a INT)\n  IF @a = " + std::to_string(i) + " RETURN\n";
  text += "END\n";
  const std::string caller = "CREATE PROCEDURE q AS\nBEGIN\n  CREATE TABLE #h (a INT)\n  EXEC r 0\nEND\n";
  testing_sqlparser::ScriptConverter converter;
  converter.Learn(caller);
  converter.Learn(text);
  const std::string out = converter.Convert(text);
  EXPECT_NE(out.find("temp_table_drops CONSTANT TEXT := 'DROP TABLE IF EXISTS \"#t0\"; "), std::string::npos) << out;
  EXPECT_EQ(out.find("DROP TABLE IF EXISTS \"#h\""), std::string::npos) << out;
  EXPECT_NE(out.find("THEN EXECUTE temp_table_drops; PERFORM pellador_show_temp_table('\"#h\"', \"hidden#h\"); "
                     "RETURN;"),
            std::string::npos)
      << out;
}

}  // namespace
