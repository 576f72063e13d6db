// T-SQL session options (SET XACT_ABORT ON, SET ROWCOUNT n, ...) and
// SET TRANSACTION ISOLATION LEVEL in whole routines, SQL Server to PostgreSQL.
#include <gtest/gtest.h>

#include <string>

#include "TK/tk_test_support.h"
#include "dml_body.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ConvertInBody;
using testing_dml::ExpectInBody;
using testing_sqlparser::Case;
using testing_sqlparser::ExpectConverted;

// Each option with ON and OFF: the statement after it must stay whole.
TEST(SessionOptions, OnOffOptionsBecomeComments) {
  for (const char* name :
       {"XACT_ABORT", "ARITHABORT", "ARITHIGNORE", "ANSI_WARNINGS", "ANSI_DEFAULTS", "ANSI_NULL_DFLT_ON",
        "ANSI_NULL_DFLT_OFF", "CONCAT_NULL_YIELDS_NULL", "NUMERIC_ROUNDABORT", "IMPLICIT_TRANSACTIONS",
        "CURSOR_CLOSE_ON_COMMIT", "FMTONLY", "NOEXEC", "PARSEONLY", "FORCEPLAN", "SHOWPLAN_ALL", "SHOWPLAN_TEXT",
        "SHOWPLAN_XML", "ANSI_NULLS", "ANSI_PADDING", "QUOTED_IDENTIFIER"}) {
    for (const char* value : {"ON", "OFF"}) {
      std::string option = std::string("SET ") + name + " " + value;
      SCOPED_TRACE(option);
      EXPECT_EQ(ConvertInBody(option + "\nUPDATE t SET a = 1"), "/* " + option + " */\nUPDATE t SET a = 1;");
    }
  }
}

TEST(SessionOptions, ValueAndListFormsBecomeComments) {
  const Case cases[] = {
      // The ON no longer starts a statement that takes the next one with it.
      {"SET XACT_ABORT ON\nUPDATE t SET a = 1", "/* SET XACT_ABORT ON */\nUPDATE t SET a = 1;"},
      {"set xact_abort on;\nSET @s = 1", "/* set xact_abort on; */\nv_s := 1;"},
      // DATEFORMAT sets DateStyle's order; one PostgreSQL lacks stays a comment.
      {"SET DATEFORMAT dmy\nSET @s = 1", "PERFORM set_config('datestyle', 'DMY', true);\nv_s := 1;"},
      {"SET DATEFORMAT 'ymd'\nSET @s = 1", "PERFORM set_config('datestyle', 'YMD', true);\nv_s := 1;"},
      {"SET DATEFORMAT @sql;\nSET @s = 1", "PERFORM set_config('datestyle', v_sql, true);\nv_s := 1;"},
      {"SET DATEFORMAT ydm\nSET @s = 1", "/* SET DATEFORMAT ydm */\nv_s := 1;"},
      {"SET DATEFIRST 1\nSET @s = 1", "/* SET DATEFIRST 1 */\nv_s := 1;"},
      {"SET LANGUAGE N'us_english'\nSET @s = 1", "/* SET LANGUAGE N'us_english' */\nv_s := 1;"},
      {"SET LANGUAGE [British English]\nSET @s = 1", "/* SET LANGUAGE [British English] */\nv_s := 1;"},
      {"SET DEADLOCK_PRIORITY LOW\nSET @s = 1", "/* SET DEADLOCK_PRIORITY LOW */\nv_s := 1;"},
      {"SET DEADLOCK_PRIORITY -5\nSET @s = 1", "/* SET DEADLOCK_PRIORITY -5 */\nv_s := 1;"},
      {"SET LOCK_TIMEOUT -1;\nSET @s = 1", "/* SET LOCK_TIMEOUT -1; */\nv_s := 1;"},
      {"SET TEXTSIZE 2048\nSET @s = 1", "/* SET TEXTSIZE 2048 */\nv_s := 1;"},
      {"SET CONTEXT_INFO 0x01\nSET @s = 1", "/* SET CONTEXT_INFO 0x01 */\nv_s := 1;"},
      {"SET CONTEXT_INFO CAST(@a AS VARBINARY(128))\nSET @s = 1",
       "/* SET CONTEXT_INFO CAST(@a AS VARBINARY(128)) */\nv_s := 1;"},
      {"SET QUERY_GOVERNOR_COST_LIMIT 0\nSET @s = 1", "/* SET QUERY_GOVERNOR_COST_LIMIT 0 */\nv_s := 1;"},
      {"SET STATISTICS IO ON\nSET @s = 1", "/* SET STATISTICS IO ON */\nv_s := 1;"},
      {"SET STATISTICS XML, TIME, IO OFF;\nSET @s = 1", "/* SET STATISTICS XML, TIME, IO OFF; */\nv_s := 1;"},
      {"SET STATISTICS PROFILE ON\nSET @s = 1", "/* SET STATISTICS PROFILE ON */\nv_s := 1;"},
      {"SET IDENTITY_INSERT dbo.t ON\nSET @s = 1", "/* SET IDENTITY_INSERT dbo.t ON */\nv_s := 1;"},
      {"SET ANSI_NULLS, QUOTED_IDENTIFIER ON;\nSET @s = 1", "/* SET ANSI_NULLS, QUOTED_IDENTIFIER ON; */\nv_s := 1;"},
      {"SET ANSI_PADDING, ANSI_WARNINGS, CONCAT_NULL_YIELDS_NULL, ARITHABORT OFF\nSET @s = 1",
       "/* SET ANSI_PADDING, ANSI_WARNINGS, CONCAT_NULL_YIELDS_NULL, ARITHABORT OFF */\nv_s := 1;"},
      // NOCOUNT goes only alone; in a list with others the list stays as a comment.
      {"SET NOCOUNT ON;\nSET @s = 1", "v_s := 1;"},
      {"SET NOCOUNT, XACT_ABORT ON\nSET @s = 1", "/* SET NOCOUNT, XACT_ABORT ON */\nv_s := 1;"},
  };
  ExpectInBody(cases);
}

// PostgreSQL reads committed data by default: the weaker levels go into a
// comment. In a routine the stricter ones do too, as PostgreSQL takes a level
// only before the transaction's first query (the call).
TEST(SessionOptions, IsolationLevels) {
  const Case cases[] = {
      {"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\nSET @s = 1",
       "/* SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED */\nv_s := 1;"},
      {"SET TRANSACTION ISOLATION LEVEL READ COMMITTED;\nSET @s = 1",
       "/* SET TRANSACTION ISOLATION LEVEL READ COMMITTED; */\nv_s := 1;"},
      {"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE\nSET @s = 1",
       "/* SET TRANSACTION ISOLATION LEVEL SERIALIZABLE */\nv_s := 1;"},
      {"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ;\nSET @s = 1",
       "/* SET TRANSACTION ISOLATION LEVEL REPEATABLE READ; */\nv_s := 1;"},
      {"SET TRANSACTION ISOLATION LEVEL SNAPSHOT\nSET @s = 1", "SET TRANSACTION ISOLATION LEVEL SNAPSHOT;\nv_s := 1;"},
  };
  ExpectInBody(cases);
}

// In a routine the stricter levels go into a comment too (PostgreSQL takes a
// level only before the transaction's first query, the call): the tables of
// the queries after them lock the rows read instead, FOR SHARE as HOLDLOCK,
// SERIALIZABLE the key of the condition as well (a MERGE's too), until a
// level that takes no locks. A query that can lock no rows says so.
TEST(SessionOptions, StricterIsolationLevelsLockTheRowsReadAfterThem) {
  const struct {
    const char* input;
    const char* expected;
    const char* line;  // the log's one line, if any
  } cases[] = {
      {"CREATE PROCEDURE p_ser @k INT AS\nBEGIN\n  DECLARE @n INT\n  SELECT @n = a FROM t WHERE k = @k\n"
       "  SET TRANSACTION ISOLATION LEVEL SERIALIZABLE\n  SELECT @n = a FROM t WHERE k = @k\n"
       "  MERGE u USING (SELECT @k AS k) s ON u.k = s.k WHEN NOT MATCHED THEN INSERT (k) VALUES (s.k);\n"
       "  SET TRANSACTION ISOLATION LEVEL READ COMMITTED\n  SELECT @n = a FROM t WHERE k = @k\nEND",
       "  FOR select_row IN SELECT trunc_for_int(a) AS c1 FROM t WHERE k = vk LOOP v_n := select_row.c1; END LOOP;\n"
       "  /* SET TRANSACTION ISOLATION LEVEL SERIALIZABLE */\n"
       "  PERFORM pellador_key_lock('t', 'k', CAST(vk AS TEXT));\n"
       "  FOR select_row IN SELECT trunc_for_int(a) AS c1 FROM t WHERE k = vk FOR SHARE OF t LOOP v_n := "
       "select_row.c1; END LOOP;\n"
       "  PERFORM pellador_key_lock('u', 'k', CAST(s.k AS TEXT)) FROM (SELECT vk AS k) s;\n"
       "  MERGE INTO u USING (SELECT vk AS k) s ON u.k = s.k WHEN NOT MATCHED THEN INSERT (k) VALUES (s.k);\n"
       "  /* SET TRANSACTION ISOLATION LEVEL READ COMMITTED */\n"
       "  FOR select_row IN SELECT trunc_for_int(a) AS c1 FROM t WHERE k = vk LOOP v_n := select_row.c1; END LOOP;\n",
       nullptr},
      // Before the body's BEGIN; REPEATABLE READ locks no key. A result set's
      // rows are locked where its SELECT stands.
      {"CREATE PROCEDURE p_rr @k INT AS\nSET TRANSACTION ISOLATION LEVEL REPEATABLE READ;\nBEGIN\n"
       "  SELECT t.a, u.b FROM t JOIN u ON u.id = t.id WHERE t.k = @k\nEND",
       "/* SET TRANSACTION ISOLATION LEVEL REPEATABLE READ; */\nBEGIN\n  PERFORM t.a, u.b FROM t JOIN u ON u.id = t.id "
       "WHERE t.k = vk FOR SHARE OF t, u;\n  OPEN cur FOR SELECT t.a, u.b FROM t JOIN u ON u.id = t.id WHERE t.k = vk;\n",
       nullptr},
      {"CREATE PROCEDURE p_sum @k INT AS\nBEGIN\n  SET TRANSACTION ISOLATION LEVEL SERIALIZABLE\n  DECLARE @n INT\n"
       "  SELECT @n = SUM(a) FROM t WHERE k = @k\nEND",
       "  PERFORM pellador_key_lock('t', 'k', CAST(vk AS TEXT));\n"
       "  SELECT trunc_for_int(SUM(a)) INTO v_n FROM t WHERE k = vk;\n",
       "p_sum: line 5: isolation level SERIALIZABLE on t dropped: PostgreSQL locks no rows of a query with an "
       "aggregate"},
      {"CREATE PROCEDURE p_range @k INT AS\nBEGIN\n  SET TRANSACTION ISOLATION LEVEL SERIALIZABLE\n"
       "  DECLARE @n INT\n  SELECT @n = a FROM t WHERE k > @k\nEND",
       "FROM t WHERE k > vk FOR SHARE OF t LOOP",
       "p_range: line 5: isolation level SERIALIZABLE on t: FOR SHARE locks the rows read; the range SQL Server also "
       "locks, which keeps new rows out of it, has no PostgreSQL form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    log_capture log(tk_log_user);
    testing_sqlparser::ScriptConverter script;
    const std::string output = script.Convert(c.input);
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    if (c.line != nullptr) {
      EXPECT_TRUE(log.has_line(c.line)) << log.text();
    }
    EXPECT_EQ(log.text().find(": line ") == std::string::npos, c.line == nullptr) << log.text();
  }
}

TEST(SessionOptions, StayForSqlServer) {
  std::string out = ConvertInBody("SET XACT_ABORT ON\nSET ROWCOUNT 10;", SQL_SQLSERVER);
  EXPECT_NE(out.find("\nSET XACT_ABORT ON\nSET ROWCOUNT 10;"), std::string::npos) << out;
  EXPECT_EQ(out.find("/*"), std::string::npos) << out;
}

// Options before the body's BEGIN: the BEGIN is still found, and a BEGIN TRY
// or BEGIN TRANSACTION there is a statement of the body.
TEST(SessionOptions, BeforeTheBodysBegin) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS\nSET NOCOUNT ON\nSET XACT_ABORT ON\nBEGIN\n  UPDATE t SET a = 1\nEND\nGO\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n/* SET XACT_ABORT ON */\nBEGIN\n  UPDATE t SET a = 1;\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED;\nBEGIN\n  UPDATE t SET a = 1\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n/* SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED; */\nBEGIN\n"
       "  UPDATE t SET a = 1;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nSET XACT_ABORT ON;\nBEGIN TRY\n  UPDATE t SET a = 1\nEND TRY\nBEGIN CATCH\n"
       "  UPDATE t SET a = 2\nEND CATCH\nGO\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n/* SET XACT_ABORT ON; */\nBEGIN\n  UPDATE t SET a = 1;\n"
       "EXCEPTION WHEN OTHERS THEN\n  UPDATE t SET a = 2;\nEND;\n\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nBEGIN TRY\n  UPDATE t SET a = 1\nEND TRY\nBEGIN CATCH\n  UPDATE t SET a = 2\nEND CATCH\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\nBEGIN\n  UPDATE t SET a = 1;\nEXCEPTION WHEN OTHERS THEN\n"
       "  UPDATE t SET a = 2;\nEND;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE PROCEDURE p AS\nSET NOCOUNT ON;\nBEGIN TRANSACTION\n  UPDATE t SET a = 1\nCOMMIT\nGO\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n/* BEGIN TRANSACTION */\n  UPDATE t SET a = 1;\n/* COMMIT */\n\n"
       "END;\n$$ LANGUAGE plpgsql;\n"},
      // In a trigger the options are statements of the body.
      {"CREATE TRIGGER tr ON t AFTER INSERT AS\nSET NOCOUNT ON\nSET XACT_ABORT ON\nUPDATE u SET a = 1\nGO\n",
       "CREATE OR REPLACE FUNCTION tr_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n/* SET XACT_ABORT ON */\n"
       "UPDATE u SET a = 1;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER tr AFTER INSERT \nON t \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE tr_trigger_function();\n\n \n"},
  };
  ExpectConverted(cases);
}

// SET ROWCOUNT n limits the statements after it in the text, as TOP would:
// the limit is a variable (0 for none), so a SET in a branch or a loop holds
// when it ran. Sub-queries, a query without FROM, a query with its own FETCH,
// SET @v = (query) and VALUES take no limit; a TOP takes the smaller.
TEST(SessionOptions, RowCountLimitsTheStatementsAfterIt) {
  const Case cases[] = {
      {"SET ROWCOUNT 1\nDELETE FROM q\nSET ROWCOUNT 0\nDELETE FROM q",
       "v_rowcount_limit := 1;\nDELETE FROM q WHERE ctid IN (SELECT ctid FROM q LIMIT NULLIF(v_rowcount_limit, 0) FOR "
       "UPDATE);\nv_rowcount_limit := 0;\nDELETE FROM q WHERE ctid IN (SELECT ctid FROM q LIMIT "
       "NULLIF(v_rowcount_limit, 0) FOR UPDATE);"},
      {"DELETE FROM q WHERE v = 1\nSET ROWCOUNT @a", "DELETE FROM q WHERE v = 1;\nv_rowcount_limit := va;"},
      {"SET ROWCOUNT @a\nUPDATE q SET v = v + 1 WHERE v > 0 OR v IS NULL",
       "v_rowcount_limit := va;\nUPDATE q SET v = v + 1 WHERE ctid IN (SELECT ctid FROM q WHERE v > 0 OR v IS NULL "
       "LIMIT NULLIF(v_rowcount_limit, 0) FOR UPDATE);"},
      {"SET ROWCOUNT 2\nDELETE TOP (@a) q WHERE v IN (SELECT v FROM r)",
       "v_rowcount_limit := 2;\nDELETE FROM q WHERE ctid IN (SELECT ctid FROM q WHERE v IN (SELECT v FROM r) "
       "LIMIT LEAST(va, NULLIF(v_rowcount_limit, 0)) FOR UPDATE);"},
      {"SET ROWCOUNT 2\nSELECT TOP 3 v FROM q ORDER BY v",
       "v_rowcount_limit := 2;\nOPEN cur FOR SELECT v FROM q ORDER BY v NULLS FIRST LIMIT LEAST(3, NULLIF(v_rowcount_limit, 0));"},
      {"SET ROWCOUNT 2\nSELECT @s = v FROM q\nSELECT @s = 1\nSET @s = (SELECT MAX(v) FROM q)",
       "v_rowcount_limit := 2;\nFOR select_row IN SELECT trunc_for_int(v) AS c1 FROM q LIMIT NULLIF(v_rowcount_limit, 0) LOOP "
       "v_s := select_row.c1; END LOOP;\nv_s := 1;\n"
       "v_s := (SELECT trunc_for_int(MAX(v)) FROM q);"},
      {"SET ROWCOUNT 2\nINSERT INTO r (v) SELECT v FROM q ORDER BY v\nINSERT INTO r (v) VALUES (1)",
       "v_rowcount_limit := 2;\nINSERT INTO r (v) SELECT v FROM q ORDER BY v NULLS FIRST LIMIT NULLIF(v_rowcount_limit, 0);\n"
       "INSERT INTO r (v) VALUES (1);"},
      {"SET ROWCOUNT 2\nSELECT v FROM q UNION ALL SELECT v FROM r",
       "v_rowcount_limit := 2;\nOPEN cur FOR SELECT v FROM q UNION ALL SELECT v FROM r LIMIT NULLIF(v_rowcount_limit, 0);"},
      {"SET ROWCOUNT 2\nSELECT v FROM q ORDER BY v OFFSET 1 ROWS FETCH NEXT 5 ROWS ONLY",
       "v_rowcount_limit := 2;\nOPEN cur FOR SELECT v FROM q ORDER BY v NULLS FIRST OFFSET 1 ROWS FETCH NEXT 5 ROWS ONLY;"},
      {"SET ROWCOUNT 1\nSELECT v INTO #t FROM q",
       "v_rowcount_limit := 1;\nDROP TABLE IF EXISTS \"#t\";\n"
       "CREATE TEMPORARY TABLE \"#t\" AS SELECT v FROM q LIMIT NULLIF(v_rowcount_limit, 0);\n"
       "DROP TABLE IF EXISTS \"#t\";"},
      {"IF @a > 0\n  SET ROWCOUNT @a\nWHILE @s > 0\nBEGIN\n  DELETE FROM q WHERE v = @s\n  SET @s = @s - 1\nEND",
       "IF va > 0 THEN\n  v_rowcount_limit := va;\nEND IF;\nWHILE v_s > 0\nLOOP\n"
       "  DELETE FROM q WHERE ctid IN (SELECT ctid FROM q WHERE v = v_s LIMIT NULLIF(v_rowcount_limit, 0) FOR "
       "UPDATE);\n"
       "  v_s := v_s - 1;\nEND LOOP;"},
  };
  ExpectInBody(cases);
}

// The limit's variable is declared with the routine's others, or opens a
// section; a cursor's query takes no limit. A trigger keeps the option as a
// comment.
TEST(SessionOptions, RowCountVariableIsDeclared) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS\n  SET ROWCOUNT 1\n  SELECT a FROM q",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "DECLARE v_rowcount_limit INT DEFAULT 0;\nBEGIN\n  v_rowcount_limit := 1;\n"
       "  OPEN cur FOR SELECT a FROM q LIMIT NULLIF(v_rowcount_limit, 0);\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @n INT\n  DECLARE c CURSOR FOR SELECT a FROM q\n  SET ROWCOUNT 1\n"
       "  DELETE FROM q\n  SET @n = @@ROWCOUNT\nEND",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_n INT;\n  DECLARE c CURSOR FOR SELECT a FROM q;\n"
       "  v_sqlrowcount INT;\n  v_rowcount_limit INT DEFAULT 0;\nBEGIN\n  v_rowcount_limit := 1;\n"
       "  DELETE FROM q WHERE ctid IN (SELECT ctid FROM q LIMIT NULLIF(v_rowcount_limit, 0) FOR UPDATE);\n"
       "  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  v_n := v_sqlrowcount;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE TRIGGER tr ON q AFTER INSERT AS\nBEGIN\n  SET ROWCOUNT 1\n  DELETE FROM r\nEND",
       "CREATE OR REPLACE FUNCTION tr_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n  /* SET ROWCOUNT 1 */\n"
       "  DELETE FROM r;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER tr AFTER INSERT \nON q \n"
       "FOR EACH STATEMENT\nEXECUTE PROCEDURE tr_trigger_function();\n"},
  };
  ExpectConverted(cases);
}

// The identity columns take written values, so IDENTITY_INSERT ON has nothing
// to do; OFF moves the table's identity past the largest value it holds,
// found in the catalogue when the routine runs. TRUNCATE reseeds.
std::string IdentityMovedOn(const std::string& table_literal) {
  return "EXECUTE COALESCE((SELECT format('SELECT setval(%L, m) FROM (SELECT max(%I) AS m FROM %s) x WHERE m >= "
         "COALESCE(pg_sequence_last_value(%L), m)', identity_seq, attname, attrelid::regclass, identity_seq) FROM "
         "(SELECT attname, attrelid, pg_get_serial_sequence(" +
         table_literal + ", attname) AS identity_seq FROM pg_attribute WHERE attrelid = " + table_literal +
         "::regclass AND attnum > 0 AND NOT attisdropped) c WHERE identity_seq IS NOT NULL LIMIT 1), 'SELECT');";
}

TEST(SessionOptions, IdentityInsertAndTruncate) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {"SET IDENTITY_INSERT [dbo].[t] OFF;\nSET @s = 1", IdentityMovedOn("'t'") + "\nv_s := 1;"},
      {"SET IDENTITY_INSERT #t ON\nINSERT INTO #t (id) VALUES (10)\nSET IDENTITY_INSERT #t OFF",
       "/* SET IDENTITY_INSERT #t ON */\nINSERT INTO \"#t\" (id) VALUES (10);\n" + IdentityMovedOn("'\"#t\"'")},
      {"SET IDENTITY_INSERT [O'Brien] OFF", IdentityMovedOn("'\"O''Brien\"'")},
      {"TRUNCATE TABLE #t", "TRUNCATE TABLE \"#t\" RESTART IDENTITY;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertInBody(c.input), c.expected);
  }
}

}  // namespace
