// Binary literals, names of other databases, bracketed names glued to words,
// variable names PostgreSQL does not accept, NEXT VALUE FOR and OBJECT_ID
// of one name, SQL Server to PostgreSQL.
#include <gtest/gtest.h>

#include <string>

#include "TK/tk_test_support.h"
#include "dml_body.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

// The literal is a number beside a bitwise or arithmetic operator, or where
// it meets an integer; it is bytea where it meets a binary value and where
// nothing tells (SQL Server's type of it). An INT context reads its last
// four bytes signed, a BIGINT one or a longer literal its last eight.
TEST(HexLiterals, NumberOrBytesByWhatTheyMeet) {
  const Case cases[] = {
      {"SET @s = @a & 0x0F", "v_s := va & 15;"},
      {"SET @s = (@a / 0x1000000) & 0xff", "v_s := (va / 16777216) & 255;"},
      {"SET @s = 0xFFFF0000 | @a", "v_s := (-65536) | va;"},
      {"SET @s = @a -0xFFFF0000", "v_s := va -(-65536);"},
      {"SET @s = @a * 0x10 + 0x1", "v_s := va * 16 + 1;"},
      {"SET @s = 0x7FFF", "v_s := 32767;"},
      {"IF @a = 0x80 SET @s = 1", "IF va = 128 THEN v_s := 1;\nEND IF;"},
      {"IF 0x0D BETWEEN 0 AND 255 SET @s = 1", "IF 13 BETWEEN 0 AND 255 THEN v_s := 1;\nEND IF;"},
      {"SELECT c FROM t WHERE c.status&0x80 = 0x80", "OPEN cur FOR SELECT c FROM t WHERE c.status&128 = 128;"},
      {"SELECT n FROM t WHERE n BETWEEN 0x000000 AND 0x014700",
       "OPEN cur FOR SELECT n FROM t WHERE n BETWEEN 0 AND 83712;"},
      {"SELECT CHAR(0x41)", "OPEN cur FOR SELECT CASE WHEN 65 BETWEEN 0 AND 255 THEN CHR(65) END;"},
      {"SELECT @s = MAX(h & 0x7ff0000000000000) FROM t", "SELECT MAX(h & 9218868437227405312) INTO v_s FROM t;"},
      {"SELECT @s = h & 0xFFFFFFFFFFFFFFFF FROM t",
       "FOR select_row IN SELECT h & (-1) AS c1 FROM t LOOP v_s := select_row.c1; END LOOP;"},
      {"RETURN 0x10", "  return_status := 0;\nreturn_status := 16; RETURN;"},
      {"CREATE TABLE #h (b VARBINARY(2) DEFAULT 0x00, i INT DEFAULT 0x10)",
       "DROP TABLE IF EXISTS \"#h\";\nCREATE TEMPORARY TABLE \"#h\" (b BYTEA DEFAULT '\\x00'::bytea, i INT DEFAULT 16);"
       "\n  DROP TABLE IF EXISTS \"#h\";"},
      // Where nothing tells, the literal is the binary value SQL Server has.
      {"SELECT SUSER_SNAME(0x01)", "OPEN cur FOR SELECT SUSER_SNAME('\\x01'::bytea);"},
      {"SELECT q FROM t WHERE q.query_hash <> 0x0000000000000000",
       "OPEN cur FOR SELECT q FROM t WHERE q.query_hash <> '\\x0000000000000000'::bytea;"},
      {"SELECT CAST(0x0a00 AS VARBINARY(2))", "OPEN cur FOR SELECT CAST('\\x0a00'::bytea AS BYTEA);"},
      {"SELECT x FROM t WHERE x IN (0x10, 0xf)",
       "OPEN cur FOR SELECT x FROM t WHERE x IN ('\\x10'::bytea, '\\x0f'::bytea);"},
      // Beside "+" and a string, the bytes read as text.
      {"SELECT 'x' + 0x41, 0x41 + @sql",
       "OPEN cur FOR SELECT 'x' || pellador_bytes_text('\\x41'::bytea), pellador_bytes_text('\\x41'::bytea) || v_sql;"},
      // Text that only looks like one stays.
      {"SELECT '0x0a', x0x1 FROM t", "OPEN cur FOR SELECT '0x0a', x0x1 FROM t;"},
  };
  ExpectInBody(cases);
}

TEST(HexLiterals, DeclaredTypesDecide) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @b VARBINARY(8), @n BIGINT AS\nBEGIN\nDECLARE @i INT = 0x0F, @v VARBINARY(16) = 0x0a00\n"
       "IF @b = 0x0001 SET @n = @n & 0xFFFF0000\nIF @v <> 0xff SET @v = 0x00\nEND",
       "CREATE OR REPLACE PROCEDURE p ( vb BYTEA, vn BIGINT) AS $$\nDECLARE v_i INT = 15; v_v BYTEA = "
       "'\\x0a00'::bytea;\nBEGIN\nIF vb = '\\x0001'::bytea THEN vn := vn & 4294901760;\nEND IF;\n"
       "IF v_v <> '\\xff'::bytea THEN v_v := '\\x00'::bytea;\nEND IF;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
  EXPECT_EQ(ConvertRoutine("CREATE FUNCTION f () RETURNS INT AS\nBEGIN\nRETURN 0x10\nEND"),
            "CREATE OR REPLACE  FUNCTION f () RETURNS INT AS $$\nBEGIN\nRETURN 16;\nEND;\n$$ LANGUAGE plpgsql;");
  EXPECT_EQ(ConvertRoutine("CREATE FUNCTION f () RETURNS VARBINARY(2) AS\nBEGIN\nRETURN 0x10\nEND"),
            "CREATE OR REPLACE  FUNCTION f () RETURNS BYTEA AS $$\nBEGIN\nRETURN '\\x10'::bytea;\nEND;\n$$ LANGUAGE plpgsql;");
}

// A money literal is the number it holds: $5 would be a parameter reference.
TEST(MoneyLiterals, BecomeTheirNumbers) {
  const Case cases[] = {
      {"SET @s = $5.25 * @a", "v_s := trunc_for_int(5.25 * va);"},
      {"SET @s = @a - $1 + $.5", "v_s := trunc_for_int(va - 1 + .5);"},
      {"SET @s = -$45.56", "v_s := trunc_for_int(-45.56);"},
      {"SET @s = @a + -$0.25", "v_s := trunc_for_int(va + -0.25);"},
      {"SET @s = +$42", "v_s := trunc_for_int(42);"},
      {"SET @s = \xE2\x82\xAC" "3.5 + \xC2\xA3" "2 + \xC2\xA5" "1", "v_s := trunc_for_int(3.5 + 2 + 1);"},
      {"SELECT x FROM t WHERE price > $10", "OPEN cur FOR SELECT x FROM t WHERE price > 10;"},
      // "$" alone is 0, with a sign, before a minus and as a tally's rows.
      {"SET @s = @a + $ - -$", "v_s := trunc_for_int(va + 0.0000 - -0.0000);"},
      {"SET @s = $-1", "v_s := trunc_for_int(0.0000-1);"},
      // A blank between the sign and the number.
      {"SET @s = $ 5 * 2", "v_s := 5 * 2;"},
      {"SELECT n FROM (VALUES ($),($)) v(n)", "OPEN cur FOR SELECT n FROM (VALUES (0.0000),(0.0000)) v(n);"},
      {"INSERT INTO t (m) VALUES ($)\nSELECT 1", "INSERT INTO t (m) VALUES (0.0000);\nOPEN cur FOR SELECT 1;"},
      // Not money: a name with "$" in it, and one before a letter.
      {"SELECT a$b, $x FROM t", "OPEN cur FOR SELECT a$b, $x FROM t;"},
  };
  ExpectInBody(cases);
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p @m MONEY = $2.5 AS\nBEGIN\nDECLARE @t MONEY = $1\nSET @m = @m\nEND"),
            "CREATE OR REPLACE PROCEDURE p ( vm NUMERIC(19,4) = 2.5) AS $$\nDECLARE v_t NUMERIC(19,4) = 1;\nBEGIN\n"
            "vm := CAST(vm AS NUMERIC(19,4));\nvm := vm;\nEND;\n"
            "$$ LANGUAGE plpgsql;");
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p @m MONEY = $ AS\nBEGIN\nDECLARE @t MONEY = $\nSET @m = @t\nEND"),
            "CREATE OR REPLACE PROCEDURE p ( vm NUMERIC(19,4) = 0.0000) AS $body$\nDECLARE v_t NUMERIC(19,4) = 0.0000;\nBEGIN\n"
            "vm := CAST(vm AS NUMERIC(19,4));\nvm := v_t;\nEND;\n$body$ LANGUAGE plpgsql;");
}

// The database (and server) of a longer name go: PostgreSQL reads the object
// in the database it is connected to. Temporary tables in tempdb are as before.
TEST(OtherDatabases, DatabaseAndServerNamesAreDropped) {
  const Case cases[] = {
      {"SELECT spid FROM master..sysprocesses", "OPEN cur FOR SELECT spid FROM sysprocesses;"},
      {"SELECT a FROM db.dbo.t", "OPEN cur FOR SELECT a FROM t;"},
      {"SELECT a FROM db.sales.t", "OPEN cur FOR SELECT a FROM sales.t;"},
      {"SELECT a FROM srv.db.dbo.t", "OPEN cur FOR SELECT a FROM t;"},
      {"SELECT a FROM [srv].[db].[my schema].[t]", "OPEN cur FOR SELECT a FROM \"my schema\".t;"},
      {"SELECT h.a FROM msdb..sysjobhistory h JOIN db.dbo.u ON u.id = h.id",
       "OPEN cur FOR SELECT h.a FROM sysjobhistory h JOIN u ON u.id = h.id;"},
      {"DELETE FROM db.dbo.t WHERE a = 1", "DELETE FROM t WHERE a = 1;"},
      {"SELECT a FROM tempdb..#t", "OPEN cur FOR SELECT a FROM \"#t\";"},
  };
  ExpectInBody(cases);
}

// Each such name is listed for the user with the routine it is in.
TEST(OtherDatabases, EachNameIsLogged) {
  log_capture log(tk_log_user);
  ConvertRoutine("CREATE PROCEDURE dbo.p AS\nSELECT a FROM master..sysprocesses JOIN [db].[dbo].[t] ON 1 = 1");
  EXPECT_TRUE(log.has_line("dbo.p: line 2: master..sysprocesses names another database; written without the database name"))
      << log.text();
  EXPECT_TRUE(log.has_line("dbo.p: line 2: [db].[dbo].[t] names another database; written without the database name"))
      << log.text();
}

// Brackets written against a word: the name keeps a blank from it.
TEST(BracketedNames, KeepABlankFromAGluedWord) {
  const Case cases[] = {
      {"EXEC[dbo].[q] 1", "CALL q(1);"},
      {"SELECT[a]FROM[t]", "OPEN cur FOR SELECT a FROM t;"},
      {"SELECT [a]+[b]FROM t", "OPEN cur FOR SELECT a+b FROM t;"},
      {"SELECT [order]FROM t", "OPEN cur FOR SELECT \"order\"FROM t;"},
      {"IF(@a = 1)DROP TABLE t", "IF(va = 1) THEN DROP TABLE t;\nEND IF;"},
      {"DECLARE [c] CURSOR FOR SELECT a FROM t\nOPEN [c]\nCLOSE [c]", "OPEN c;\nCLOSE c;"},
      {"CREATE TABLE #z ([c]BIGINT, d INT)",
       "DROP TABLE IF EXISTS \"#z\";\nCREATE TEMPORARY TABLE \"#z\" (c BIGINT, d INT);\n  DROP TABLE IF EXISTS \"#z\";"},
  };
  ExpectInBody(cases);
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p @p[int] AS\nSELECT @p"),
            "CREATE OR REPLACE PROCEDURE p ( vp int, INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
            "OPEN cur FOR SELECT vp;\nEND;\n$$ LANGUAGE plpgsql;");
}

// T-SQL allows "#" and "@" in a variable's name; each becomes "_", the same
// at the declaration and every use.
TEST(VariableNames, CharactersPostgresRejectsBecomeUnderscores) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @#n INT AS\nBEGIN\nDECLARE @#x INT, @x#y INT, @@z INT\nSET @#x = @#n\n"
       "SELECT @x#y = @#x + 1, @@z = @x#y\nSELECT @#x, @x#y, @@z\nEND",
       "CREATE OR REPLACE PROCEDURE p ( v_n INT, INOUT cur refcursor DEFAULT NULL) AS $$\nDECLARE v__x INT; v_x_y INT; "
       "v__z INT;\nBEGIN\nv__x := v_n;\nv_x_y := v__x + 1; v__z := v_x_y;\n"
       "OPEN cur FOR SELECT v__x, v_x_y, v__z;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(Sequences, NextValueForBecomesNextval) {
  const Case cases[] = {
      {"SET @s = NEXT VALUE FOR dbo.s", "v_s := nextval('s');"},
      {"SET @s = NEXT VALUE FOR [sales].[order seq] + 1", "v_s := nextval('sales.\"order seq\"') + 1;"},
      {"INSERT INTO t (id) VALUES (NEXT VALUE FOR s)", "INSERT INTO t (id) VALUES (nextval('s'));"},
      // A column called next is no sequence.
      {"SELECT next FROM t", "OPEN cur FOR SELECT next FROM t;"},
  };
  ExpectInBody(cases);
}

// One literal name: a table look-up, or a routine one for a procedure the
// script creates; a name in a variable keeps the support function.
TEST(ObjectId, OneNameIsLookedUpAsATable) {
  const Case cases[] = {
      {"IF OBJECT_ID('dbo.t') IS NULL SET @s = 1", "IF to_regclass('t') IS NULL THEN v_s := 1;\nEND IF;"},
      {"IF OBJECT_ID(N'[sales].[t]') IS NOT NULL SET @s = 1",
       "IF to_regclass('sales.t') IS NOT NULL THEN v_s := 1;\nEND IF;"},
      {"IF OBJECT_ID('p') IS NOT NULL SET @s = 1", "IF to_regproc('p') IS NOT NULL THEN v_s := 1;\nEND IF;"},
      {"IF OBJECT_ID(@sql) IS NULL SET @s = 1", "IF OBJECT_ID(v_sql) IS NULL THEN v_s := 1;\nEND IF;"},
  };
  ExpectInBody(cases);
}

}  // namespace
