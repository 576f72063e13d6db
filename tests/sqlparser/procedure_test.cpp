// Procedure parameters, options and body (SQL Server to PostgreSQL).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "dml_body.h"
#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

namespace {

TEST(ProcedureParameters, ModesDefaultsAndParentheses) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @a INT = 0, @b VARCHAR(10) OUTPUT AS BEGIN SELECT 1 END\nGO\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT = 0, INOUT vb VARCHAR(10) = NULL, INOUT cur refcursor DEFAULT NULL) AS "
       "$$ BEGIN\n  vb := CAST(vb AS VARCHAR(10)); OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;\n"},
      // An OUTPUT parameter takes DEFAULT NULL, so that a plain CALL may leave
      // it out, unless a parameter without a default follows it.
      {"CREATE PROCEDURE p @a INT, @b INT OUTPUT, @c INT OUT AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT vb INT DEFAULT NULL, INOUT vc INT DEFAULT NULL, INOUT cur "
       "refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @o INT OUTPUT, @a INT, @b INT OUTPUT AS BEGIN SET @o = @a END",
       "CREATE OR REPLACE PROCEDURE p ( INOUT vo INT, va INT, INOUT vb INT DEFAULT NULL) AS $$ BEGIN vo := va; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // After a default every later parameter gets "= NULL".
      {"CREATE PROCEDURE p (@a INT = -1, @b NVARCHAR(20) = N'x', @c DATETIME) AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p (va INT = -1, vb VARCHAR(20) = 'x', vc TIMESTAMP(3) = NULL, INOUT cur refcursor "
       "DEFAULT NULL) AS $$ BEGIN\n  vb := CAST(vb AS VARCHAR(20));\n  vc := datetime_round(CAST(vc AS TIMESTAMP)); OPEN cur FOR "
       "SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @a INT = 1, @b INT AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT = 1, vb INT = NULL, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN "
       "cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

// AS before a parameter's type and READONLY after a table type are SQL
// Server's own; a table-valued parameter is an array of its composite type.
TEST(ProcedureParameters, AsAndReadonlyAreRemoved) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @a AS INT, @b AS VARCHAR(5) = 'x' OUTPUT AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT vb VARCHAR(5) = 'x', INOUT cur refcursor DEFAULT NULL) AS $$ "
       "BEGIN\n  vb := CAST(vb AS VARCHAR(5)); OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // READONLY once ended the parameters: the body began with BEGIN READONLY.
      {"CREATE PROCEDURE p @t dbo.tt READONLY, @n INT AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( vt tt[], vn INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR "
       "SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p (@t tt READONLY) AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p (vt tt[], INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
  std::string out = ConvertRoutine("CREATE PROCEDURE p @a AS INT, @t tt READONLY AS BEGIN SELECT 1 END", SQL_SQLSERVER);
  EXPECT_NE(out.find("@a AS INT, @t tt READONLY AS"), std::string::npos) << out;
}

// PostgreSQL applies no parameter's length, precision or scale: the body
// gives each one its type as it starts, and a value assigned to it is
// rounded to a DECIMAL's scale, cut to a text's length, rounded to
// SMALLDATETIME's minute. A variable (PostgreSQL rounds it), NULL, a value of
// the same type and a cast to it stay.
TEST(ProcedureParameters, TakeTheirDeclaredType) {
  const char* head = "CREATE PROCEDURE p @p DECIMAL(5, 2) OUTPUT, @q NUMERIC(5, 2), @s SMALLDATETIME OUTPUT AS BEGIN ";
  const char* out_head =
      "  vp := CAST(vp AS NUMERIC(5,2));\n  vq := CAST(vq AS NUMERIC(5,2));\n"
      "  vs := date_trunc('minute', CAST(vs AS TIMESTAMP) + INTERVAL '30.001 second'); ";
  const Case cases[] = {
      {"SET @p = 100.0 / 3", "vp := CAST(decimal_quotient(100.0, 3, 6) AS NUMERIC(5,2));"},
      {"SET @p *= @q", "vp := CAST(vp * (vq) AS NUMERIC(5,2));"},
      {"SELECT @p = @q / 7", "vp := CAST(decimal_quotient(vq, 7, 6) AS NUMERIC(5,2));"},
      {"SET @s = GETDATE()",
       "clock_now := clock_timestamp(); vs := date_trunc('minute', CAST(clock_now AS TIMESTAMP) + INTERVAL '30.001 second');"},
      {"SET @p = @q", "vp := vq;"},
      {"SET @p = NULL", "vp := NULL;"},
      {"SET @p = CAST(@q * 2 AS DECIMAL(5, 2))", "vp := CAST(vq * 2 AS DECIMAL(5, 2));"},
      {"SET @s = CONVERT(SMALLDATETIME, '2024-01-01')",
       "vs := date_trunc('minute', CAST('2024-01-01' AS TIMESTAMP) + INTERVAL '30.001 second');"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string out = ConvertRoutine(std::string(head) + c.input + " END");
    // The head's first line takes the clock's declaration when a case reads it.
    EXPECT_NE(out.find(std::string("BEGIN\n") + out_head), std::string::npos) << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
  // The variable is rounded by PostgreSQL itself.
  EXPECT_NE(ConvertRoutine(std::string(head) + "DECLARE @v DECIMAL(5, 2) SET @v = 100.0 / 3 END").find("v_v := decimal_quotient(100.0, 3, 6);"),
            std::string::npos);
}

// A caller's GUID, in either letter case or with braces, takes SQL
// Server's form as the routine starts, so that it finds the rows SQL
// Server's form wrote.
TEST(ProcedureParameters, GuidTakesSqlServerFormOnEntry) {
  const std::string out = ConvertRoutine(
      "CREATE PROCEDURE p @ErrorId UNIQUEIDENTIFIER AS BEGIN SELECT AllXml FROM e WHERE ErrorId = @ErrorId END");
  EXPECT_NE(out.find("BEGIN\n  vErrorId := upper(CAST(CAST(vErrorId AS UUID) AS TEXT)); OPEN cur FOR"), std::string::npos)
      << out;
}

// A table-valued parameter is read through unnest, under the alias the
// query gives it or its own name.
TEST(ProcedureParameters, TableParameterIsReadThroughUnnest) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @t tt READONLY, @n INT OUTPUT AS BEGIN SELECT @n = COUNT(*) FROM @t WHERE id > 1 END",
       "CREATE OR REPLACE PROCEDURE p ( vt tt[], INOUT vn INT DEFAULT NULL) AS $$ BEGIN SELECT COUNT(*) INTO vn FROM unnest(vt) "
       "AS vt WHERE id > 1; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @t tt READONLY, @n INT OUTPUT AS BEGIN SELECT @n = SUM(x.a) FROM @t AS x JOIN u ON u.a = x.a END",
       "CREATE OR REPLACE PROCEDURE p ( vt tt[], INOUT vn INT DEFAULT NULL) AS $$ BEGIN SELECT trunc_for_int(SUM(x.a)) INTO vn FROM unnest(vt) AS "
       "x JOIN u ON u.a = x.a; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @t tt READONLY AS BEGIN DELETE FROM u WHERE a IN (SELECT a FROM u JOIN @t ON b = a) END",
       "CREATE OR REPLACE PROCEDURE p ( vt tt[]) AS $$ BEGIN DELETE FROM u WHERE a IN (SELECT a FROM u JOIN unnest(vt) "
       "AS vt ON b = a); END;\n$$ LANGUAGE plpgsql;"},
      // A table variable of the same routine stays a table.
      {"CREATE PROCEDURE p @t tt READONLY AS BEGIN DECLARE @v TABLE (a INT) INSERT INTO @v SELECT a FROM @t END",
       "CREATE OR REPLACE PROCEDURE p ( vt tt[]) AS $$ BEGIN\nDROP TABLE IF EXISTS \"p@v\";\nCREATE TEMPORARY TABLE "
       "\"p@v\" (a INT);\n INSERT INTO \"p@v\" SELECT a FROM unnest(vt) AS vt; END;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

// Forms kept as written that PostgreSQL refuses or fails on: each is logged
// with the entry and its line; @@SPID and @@VERSION have counterparts.
TEST(ProcedureWarnings, KeptFormsAreLoggedWithTheirLine) {
  std::string many = "CREATE PROCEDURE wide ";
  for (int i = 1; i <= 100; ++i) many += (i > 1 ? ", @p" : "@p") + std::to_string(i) + " INT";
  many += " AS\nSELECT 1";
  struct WarningCase {
    std::string input;
    std::string line;
    std::string learnt = {};  // an entry of the same script, read first
  };
  const WarningCase cases[] = {
      {"CREATE PROCEDURE p_num;1 AS\nSELECT 1", "p_num: line 1: numbered procedure (;1) kept as written"},
      {"CREATE PROCEDURE p_cv\n@c CURSOR VARYING OUTPUT AS\nSELECT 1", "p_cv: line 2: CURSOR VARYING OUTPUT parameter kept as written"},
      {"CREATE PROCEDURE p_nl AS\nBEGIN\n  IF @@NESTLEVEL > 1 SELECT 1\nEND",
       "p_nl: line 3: @@NESTLEVEL kept as written: PostgreSQL has no such name"},
      {"CREATE PROCEDURE p_sn AS\nSELECT @@SERVERNAME", "p_sn: line 2: @@SERVERNAME kept as written: PostgreSQL has no such name"},
      {"CREATE PROCEDURE p_ties AS\nSELECT TOP 2 WITH TIES a FROM t",
       "p_ties: line 2: TOP ... WITH TIES without ORDER BY: written as LIMIT"},
      {"CREATE PROCEDURE p_pct AS\n\nSELECT DISTINCT TOP 5 PERCENT @a = a FROM t",
       "p_pct: line 3: TOP ... PERCENT with DISTINCT: the rows are counted before DISTINCT"},
      {"CREATE PROCEDURE p_dp AS\nBEGIN\n  EXEC other.p 1,\n    DEFAULT, 3\nEND",
       "p_dp: line 4: DEFAULT argument of other.p kept as written: PostgreSQL has no DEFAULT argument, and the script "
       "does not give the procedure's parameters"},
      {"CREATE PROCEDURE p_df AS\nSELECT 1,\n  dbo.other_f(DEFAULT, 2)",
       "p_df: line 3: DEFAULT argument of dbo.other_f() kept as written: PostgreSQL has no DEFAULT argument, and the "
       "script does not give the function's parameters"},
      {"CREATE PROCEDURE p_diff AS\nSELECT DIFFERENCE('a', 'b'),\n  CERT_ID('c')",
       "p_diff: line 2: DIFFERENCE() kept as written: neither PostgreSQL, the support file nor the script defines it"},
      {"CREATE PROCEDURE p_ci AS\nSELECT DIFFERENCE('a', 'b'),\n  CERT_ID('c')",
       "p_ci: line 3: CERT_ID() kept as written: neither PostgreSQL, the support file nor the script defines it"},
      {"CREATE PROCEDURE p_rb AS\nBEGIN\n  INSERT INTO t VALUES (1)\n  ROLLBACK\nEND",
       "p_rb: line 4: ROLLBACK raises where it runs: PL/pgSQL cannot limit it to its transaction's work there"},
      {many, "wide: line 1: 101 parameters with the result-set cursors: PostgreSQL takes 100 at most"},
      {"CREATE PROCEDURE p_ck AS\nSELECT a,\n  CHECKSUM(*) FROM t",
       "p_ck: line 3: CHECKSUM(*) kept as written: PostgreSQL's CHECKSUM takes values, not a row; name the columns"},
      {"CREATE PROCEDURE p_tzv @z VARCHAR(40) AS\nSELECT SYSDATETIMEOFFSET()\n  AT TIME ZONE @z",
       "p_tzv: line 3: AT TIME ZONE @z kept as written: the zone's name is SQL Server's, which PostgreSQL does not "
       "know unless it is an IANA name ('America/Los_Angeles')"},
      {"CREATE PROCEDURE p_tzn AS\nSELECT GETDATE() AT TIME ZONE 'Mars Standard Time'",
       "p_tzn: line 2: AT TIME ZONE 'Mars Standard Time' kept as written: no IANA name is known for this SQL Server "
       "zone, and PostgreSQL knows no other"},
      {"CREATE PROCEDURE p_pv AS\nSELECT * FROM (SELECT a, b FROM t) AS s\n  PIVOT (SUM(a) FOR b IN ([x], [y])) AS pv",
       "p_pv: line 3: PIVOT kept as written: PostgreSQL has no PIVOT"},
      {"CREATE PROCEDURE p_upv AS\nSELECT k, v FROM t unpivot (v FOR k IN (c1, c2)) AS u",
       "p_upv: line 2: UNPIVOT kept as written: PostgreSQL has no UNPIVOT"},
      {"CREATE PROCEDURE p_mo AS\nMERGE t AS d USING s ON d.a = s.a\nWHEN MATCHED THEN UPDATE SET b = s.b\nOUTPUT $action, inserted.a;",
       "p_mo: line 4: MERGE ... OUTPUT kept as written: PostgreSQL's MERGE has no RETURNING"},
      {"CREATE PROCEDURE p_back AS\nBEGIN\n  DECLARE @i INT = 0\nagain:\n  SET @i = @i + 1\n  IF @i < 3 GOTO again\nEND",
       "p_back: line 6: GOTO again back to a label before it: written as a RAISE where it runs"},
      {"CREATE PROCEDURE p_in AS\nBEGIN\n  IF @@ROWCOUNT = 0 GOTO inner\n  IF 1 = 1\n  BEGIN\ninner:\n    SELECT 1\n  END\nEND",
       "p_in: line 3: GOTO inner to no label of a block around it: written as a RAISE where it runs"},
      {"CREATE TYPE [dbo].[Money] FROM decimal(19, 4) NOT NULL",
       "Type Money has the name of a PostgreSQL type, which a name without schema reaches first; created and used as "
       "public.Money"},
      {"CREATE PROCEDURE p_itf AS\nSELECT x.a\nFROM t x CROSS APPLY dbo.f_plain(x.a) AS r",
       "p_itf: line 3: inline table function dbo.f_plain called without a column list: PostgreSQL needs the columns "
       "and their types",
       "CREATE FUNCTION f_plain (@a INT) RETURNS TABLE AS RETURN SELECT a, b FROM t WHERE a = @a"},
      {"CREATE PROCEDURE p_named AS\nSELECT * FROM f_one() AS r (x)",
       "p_named: line 2: inline table function f_one called without a column list: PostgreSQL needs the columns and "
       "their types",
       "CREATE FUNCTION f_one () RETURNS TABLE AS RETURN SELECT 1 AS a"},
      // UPDATE ... SET @v: the forms that keep reading the row as updated, or
      // the variables as they were.
      {"CREATE PROCEDURE p_uc @v INT OUTPUT AS\nUPDATE t SET @v = c, c = 0\n  WHERE CURRENT OF k",
       "p_uc: line 2: UPDATE ... SET @variable = column: the variable takes the column as updated, not as it was "
       "(WHERE CURRENT OF, TOP without WHERE, an outer join or APPLY of its own table, or a table named deleted)"},
      {"CREATE PROCEDURE p_ur @r INT OUTPUT AS\nUPDATE t SET\n  @r = total = @r + amount",
       "p_ur: line 3: UPDATE ... SET column = @r: the column reads @r as it was before the UPDATE, not as the SET list "
       "assigns it row by row"},
      {"CREATE PROCEDURE p_uq @v INT OUTPUT AS\nUPDATE t SET c = 0,\n  @v = @v + (SELECT MAX(k) FROM u)",
       "p_uq: line 3: SET @v = ...: the value reads the variables as they were before the UPDATE, not row by row"},
      {"CREATE PROCEDURE p_uo @v INT OUTPUT AS\nUPDATE t SET @v = c, c = 0\n  OUTPUT inserted.c",
       "p_uo: line 3: OUTPUT kept as written: beside SET @variable only OUTPUT ... INTO a table, without inserted.* "
       "or deleted.*, is converted"},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 60));
    log_capture log(tk_log_user);
    testing_sqlparser::ScriptConverter script;
    if (!c.learnt.empty()) {
      script.Learn(c.learnt);
      script.Learn(c.input);
    }
    script.Convert(c.input);
    EXPECT_TRUE(log.has_line(c.line)) << log.text();
  }
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p AS\nSELECT @@SPID, @@VERSION, SYSTEM_USER"),
            "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
            "OPEN cur FOR SELECT pg_backend_pid(), version(), SESSION_USER;\nEND;\n$$ LANGUAGE plpgsql;");
}

// A script, every line the log gets about it, and its output when the
// conversion matters.
struct LogCase {
  std::string input;
  std::vector<std::string> lines;
  std::string output = {};
};

template <size_t N>
void ExpectLogLines(const LogCase (&cases)[N]) {
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 60));
    log_capture log(tk_log_user);
    testing_sqlparser::ScriptConverter script;
    const std::string output = script.Convert(c.input);
    for (const std::string& line : c.lines) EXPECT_TRUE(log.has_line(line)) << line << " in\n" << log.text();
    // Nothing else is said: each form once, no other log line.
    size_t said = 0;
    for (size_t at = log.text().find(": line "); at != std::string::npos; at = log.text().find(": line ", at + 1)) ++said;
    EXPECT_EQ(said, c.lines.size()) << log.text();
    if (!c.output.empty()) {
      EXPECT_EQ(output, c.output);
    }
  }
}

// geography and geometry, which PostgreSQL lacks, are kept as written: each
// type name, method, static method and property is logged with its line; a
// plain column that bears a property's name is not, and converts as before.
TEST(ProcedureWarnings, SpatialTypesAndMethodsAreLoggedWithTheirLine) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_par\n  @loc geography,\n  @g [sys].[geometry] = NULL AS\nSELECT 1",
       {"p_par: line 2: geography type kept as written: PostgreSQL has no geography type",
        "p_par: line 3: [sys].[geometry] type kept as written: PostgreSQL has no geometry type"}},
      {"CREATE PROCEDURE p_tab AS\nBEGIN\n  DECLARE @t TABLE (id INT, pos GEOGRAPHY)\n  CREATE TABLE #g (id INT,\n"
       "    shape geometry NULL)\n  SELECT CAST(NULL AS geography), CONVERT(sys.geometry, NULL)\nEND",
       {"p_tab: line 3: GEOGRAPHY type kept as written: PostgreSQL has no geography type",
        "p_tab: line 5: geometry type kept as written: PostgreSQL has no geometry type",
        "p_tab: line 6: geography type kept as written: PostgreSQL has no geography type",
        "p_tab: line 6: sys.geometry type kept as written: PostgreSQL has no geometry type"}},
      {"CREATE FUNCTION f_loc (@id INT)\nRETURNS geography AS\nBEGIN\n  RETURN NULL\nEND",
       {"f_loc: line 2: geography type kept as written: PostgreSQL has no geography type"}},
      // The static call stays whole: the declaration's value no longer
      // splits at its "(".
      {"CREATE PROCEDURE p_pt AS\nBEGIN\n  DECLARE @p geography =\n    geography::Point(47.6, -122.3, 4326)\n"
       "  SELECT geometry::STGeomFromText('POINT(1 2)', 0)\nEND",
       {"p_pt: line 3: geography type kept as written: PostgreSQL has no geography type",
        "p_pt: line 4: geography::Point() kept as written: PostgreSQL has no geography type",
        "p_pt: line 5: geometry::STGeomFromText() kept as written: PostgreSQL has no geometry type"},
       "CREATE OR REPLACE PROCEDURE p_pt(INOUT cur refcursor DEFAULT NULL) AS $$\n  DECLARE v_p geography =\n"
       "    geography::Point(47.6, -122.3, 4326);\nBEGIN\n  OPEN cur FOR SELECT geometry::STGeomFromText('POINT(1 2)', 0);\n"
       "END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_m @a geography,\n  @b geography AS\nBEGIN\n  DECLARE @lat FLOAT = @a.Lat\n"
       "  SELECT @a.STDistance(@b),\n    @b.ToString()\nEND",
       {"p_m: line 1: geography type kept as written: PostgreSQL has no geography type",
        "p_m: line 2: geography type kept as written: PostgreSQL has no geography type",
        "p_m: line 4: geography property @a.Lat kept as written: PostgreSQL has no geography type",
        "p_m: line 5: geography method @a.STDistance() kept as written: PostgreSQL has no geography type",
        "p_m: line 6: geography method @b.ToString() kept as written: PostgreSQL has no geography type"}},
      // A column's type is not known: the spatial names tell it, and the
      // alias before the method stays.
      {"CREATE PROCEDURE p_col AS\nSELECT ct.[Location].Lat, ct.[Location].Long,\n  ct.Location.STAsText()\n"
       "FROM Cities ct",
       {"p_col: line 2: geography or geometry property ct.[Location].Lat kept as written: PostgreSQL has no such type",
        "p_col: line 2: geography or geometry property ct.[Location].Long kept as written: PostgreSQL has no such type",
        "p_col: line 3: geography or geometry method ct.Location.STAsText() kept as written: PostgreSQL has no such "
        "type"},
       "CREATE OR REPLACE PROCEDURE p_col(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\nOPEN cur FOR SELECT "
       "ct.Location.Lat, ct.Location.Long,\n  ct.Location.STAsText()\nFROM Cities ct;\nEND;\n$$ LANGUAGE plpgsql;"},
      // hierarchyid: the type wherever named, its methods on a variable or
      // a column, its static calls.
      {"CREATE PROCEDURE p_h @h hierarchyid AS\nBEGIN\n  DECLARE @r sys.hierarchyid = hierarchyid::GetRoot()\n"
       "  CREATE TABLE #n (node hierarchyid)\n  SELECT @h.GetAncestor(1), @h.GetLevel(),\n    @h.IsDescendantOf(@r), "
       "hierarchyid::Parse('/1/')\n  SELECT n.node.GetDescendant(NULL, NULL), n.node.ToString() FROM #n n\nEND",
       {"p_h: line 1: hierarchyid type kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 3: sys.hierarchyid type kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 3: hierarchyid::GetRoot() kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 4: hierarchyid type kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 5: hierarchyid method @h.GetAncestor() kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 5: hierarchyid method @h.GetLevel() kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 6: hierarchyid method @h.IsDescendantOf() kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 6: hierarchyid::Parse() kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 7: hierarchyid method n.node.GetDescendant() kept as written: PostgreSQL has no hierarchyid type",
        "p_h: line 7: hierarchyid, geography or geometry method n.node.ToString() kept as written: PostgreSQL has no "
        "such type"}},
      // A column's path in brackets loses them, so that the routine loads.
      {"CREATE PROCEDURE p_hb AS\nSELECT [e].[Node].GetAncestor(1)\nFROM Emp e",
       {"p_hb: line 2: hierarchyid method [e].[Node].GetAncestor() kept as written: PostgreSQL has no hierarchyid type"},
       "CREATE OR REPLACE PROCEDURE p_hb(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\nOPEN cur FOR SELECT "
       "e.Node.GetAncestor(1)\nFROM Emp e;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_lv AS\nSELECT dbo.GetLevel(1)",
       {"p_lv: line 2: dbo.GetLevel() kept as written: neither PostgreSQL, the support file nor the script defines it"}},
      // Plain columns and variables named like the properties, a table's
      // column by its schema, a method of another type: nothing to say.
      {"CREATE PROCEDURE p_plain @Lat FLOAT, @geography INT AS\nSELECT s.Lat, s.Long, dbo.Stores.Lat, @Lat, @geography\n"
       "FROM dbo.Stores s WHERE s.Status = 1",
       {},
       "CREATE OR REPLACE PROCEDURE p_plain ( vLat DOUBLE PRECISION, vgeography INT, INOUT cur refcursor DEFAULT NULL) "
       "AS $$\nBEGIN\nOPEN cur FOR SELECT s.Lat, s.Long, Stores.Lat, vLat, vgeography\nFROM Stores s WHERE s.Status = "
       "1;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectLogLines(cases);
}

// Row-lock hints of a query's tables become its locking clause, each table by
// its alias or its name without schema: UPDLOCK and XLOCK lock for update,
// HOLDLOCK and SERIALIZABLE alone for share, with the range they also lock
// logged; where PostgreSQL locks no rows the hint goes, logged with why.
// READPAST beside a lock skips the rows another transaction locked: the
// table's clause of its own takes SKIP LOCKED. NOLOCK and ROWLOCK, and
// READPAST without a lock, go and say nothing. A result set's rows are locked
// where its query stands (PERFORM), and its cursor reads them without the
// clause.
TEST(ProcedureWarnings, RowLockHintsBecomeLockingClauses) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_skip AS\nBEGIN\n  DECLARE @n INT\n"
       "  SELECT TOP 1 @n = q.id FROM queue q WITH (UPDLOCK, READPAST) JOIN kinds k WITH (UPDLOCK) ON k.id = q.kind\n"
       "  SELECT @n = id FROM queue WITH (READPAST, ROWLOCK) WHERE id > @n\nEND",
       {},
       "CREATE OR REPLACE PROCEDURE p_skip() AS $$\n  DECLARE v_n INT;\n  select_row RECORD;\nBEGIN\n"
       "  FOR select_row IN SELECT trunc_for_int(q.id) AS c1 FROM queue q JOIN kinds k ON k.id = q.kind LIMIT 1 "
       "FOR UPDATE OF k FOR UPDATE OF q SKIP LOCKED LOOP v_n := select_row.c1; END LOOP;\n"
       "  FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM queue WHERE id > v_n LOOP v_n := select_row.c1; "
       "END LOOP;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_up @id INT AS\nBEGIN\n  DECLARE @n INT\n"
       "  SELECT @n = n FROM dbo.fails WITH (UPDLOCK, ROWLOCK) WHERE id = @id\n"
       "  SELECT o.id, l.x FROM orders o (XLOCK) JOIN lines l WITH (NOLOCK) ON l.oid = o.id ORDER BY o.id\nEND",
       {},
       "CREATE OR REPLACE PROCEDURE p_up ( vid INT, INOUT cur refcursor DEFAULT NULL) AS $$\n  DECLARE v_n INT;\n"
       "  select_row RECORD;\nBEGIN\n  FOR select_row IN SELECT trunc_for_int(n) AS c1 FROM fails WHERE id = vid "
       "FOR UPDATE OF fails LOOP v_n := select_row.c1; END LOOP;\n  PERFORM o.id, l.x FROM orders o JOIN lines l ON "
       "l.oid = o.id ORDER BY o.id NULLS FIRST FOR UPDATE OF o;\n  OPEN cur FOR SELECT o.id, l.x FROM orders o JOIN "
       "lines l ON l.oid = o.id ORDER BY o.id NULLS FIRST;\nEND;\n$$ LANGUAGE plpgsql;"},
      // A result set's rows are locked where its query stands, the cursor
      // reads them without the clause; after common tables, in a sub-query.
      {"CREATE PROCEDURE p_with AS\nBEGIN\n  WITH c AS (SELECT id FROM kinds)\n"
       "  SELECT o.id FROM orders o WITH (UPDLOCK) JOIN c ON c.id = o.kind\nEND",
       {},
       "CREATE OR REPLACE PROCEDURE p_with(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n  PERFORM 1 FROM (WITH c AS "
       "(SELECT id FROM kinds)\n  SELECT o.id FROM orders o JOIN c ON c.id = o.kind FOR UPDATE OF o) AS locked_rows;\n"
       "  OPEN cur FOR WITH c AS (SELECT id FROM kinds)\n  SELECT o.id FROM orders o JOIN c ON c.id = o.kind;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_hold @id INT AS\nBEGIN\n  DECLARE @n INT\n"
       "  SELECT @n = f.n FROM fails AS f WITH (HOLDLOCK)\n    WHERE f.id = @id\n"
       "  SELECT @n = o.id FROM orders o WITH (UPDLOCK, SERIALIZABLE)\n    JOIN lines l WITH (SERIALIZABLE) ON l.oid = o.id"
       "\nEND",
       {"p_hold: line 6: UPDLOCK on o: FOR UPDATE locks the rows read; the range SQL Server also locks, which keeps "
        "new rows out of it, has no PostgreSQL form",
        "p_hold: line 7: SERIALIZABLE on l: FOR SHARE locks the rows read; the range SQL Server also locks, which "
        "keeps new rows out of it, has no PostgreSQL form"},
       "CREATE OR REPLACE PROCEDURE p_hold ( vid INT) AS $$\n  DECLARE v_n INT;\n  select_row RECORD;\nBEGIN\n"
       "  PERFORM pellador_key_lock('fails', 'id', CAST(vid AS TEXT));\n"
       "  FOR select_row IN SELECT trunc_for_int(f.n) AS c1 FROM fails AS f\n    WHERE f.id = vid FOR SHARE OF f LOOP "
       "v_n := select_row.c1; END LOOP;\n  FOR select_row IN SELECT trunc_for_int(o.id) AS c1 FROM orders o\n    "
       "JOIN lines l ON l.oid = o.id FOR UPDATE OF o FOR SHARE OF l LOOP v_n := select_row.c1; END LOOP;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_none AS\nBEGIN\n  DECLARE @n INT\n"
       "  SELECT @n = COUNT(*) FROM fails WITH (UPDLOCK)\n"
       "  SELECT DISTINCT id FROM fails WITH (XLOCK)\n"
       "  SELECT id FROM fails WITH (UPDLOCK) GROUP BY id\n"
       "  SELECT @n = o.id FROM orders o WITH (UPDLOCK) LEFT JOIN lines l WITH (UPDLOCK) ON l.oid = o.id\n"
       "  SELECT @n = o.id FROM orders o WITH (UPDLOCK) RIGHT JOIN lines l ON l.oid = o.id\n"
       "  SELECT id FROM orders WITH (UPDLOCK) UNION SELECT oid FROM lines\n"
       "  SELECT id, ROW_NUMBER() OVER (ORDER BY id) AS rn FROM orders WITH (UPDLOCK)\n"
       "  SELECT IDENTITY(int, 1, 1) AS rn, id INTO #o FROM orders WITH (UPDLOCK)\nEND",
       {"p_none: line 4: UPDLOCK on fails dropped: PostgreSQL locks no rows of a query with an aggregate",
        "p_none: line 5: XLOCK on fails dropped: PostgreSQL locks no rows of a query with DISTINCT",
        "p_none: line 6: UPDLOCK on fails dropped: PostgreSQL locks no rows of a query with GROUP BY",
        "p_none: line 7: UPDLOCK on l dropped: PostgreSQL locks no rows of the nullable side of an outer join",
        "p_none: line 8: UPDLOCK on o dropped: PostgreSQL locks no rows of the nullable side of an outer join",
        "p_none: line 9: UPDLOCK on orders dropped: PostgreSQL locks no rows of a query with UNION, EXCEPT or "
        "INTERSECT",
        "p_none: line 10: UPDLOCK on orders dropped: PostgreSQL locks no rows of a query with a window function",
        "p_none: line 11: UPDLOCK on orders dropped: PostgreSQL locks no rows of a query with a window function"}},
  };
  ExpectLogLines(cases);
}

// HOLDLOCK's range: the key its condition names, `column = value` terms of
// a variable, number or string joined by AND, is locked on a line before the
// statement (before an IF whose condition holds the query), the columns in
// order of their names; the range is not logged then. A bare column names the
// locked table's only where the query reads one table. No key (OR, another
// comparison, a value that reads a column), a condition of ELSE IF or WHILE,
// read again: the range is logged as before.
TEST(ProcedureWarnings, HoldlockLocksTheKeyItsConditionNames) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_key @k INT, @s VARCHAR(9) AS\nBEGIN\n  BEGIN TRAN\n"
       "  IF NOT EXISTS (SELECT 1 FROM dbo.apps WITH (UPDLOCK, HOLDLOCK) WHERE name = @s AND 3 = kind)\n"
       "    INSERT INTO apps (name, kind) VALUES (@s, 3)\n"
       "  IF (SELECT COUNT(*) FROM apps a WITH (HOLDLOCK) JOIN kinds k ON k.id = a.kind WHERE a.name = @s) = 0\n"
       "    SET @k = 0\n  COMMIT\nEND",
       {"p_key: line 6: HOLDLOCK on a dropped: PostgreSQL locks no rows of a query with an aggregate"},
       "CREATE OR REPLACE PROCEDURE p_key ( vk INT, vs VARCHAR(9)) AS $$\nBEGIN\n  vs := CAST(vs AS VARCHAR(9));\n"
       "  /* BEGIN TRAN */\n  PERFORM pellador_key_lock('apps', 'kind', CAST(3 AS TEXT), 'name', CAST(vs AS TEXT));\n"
       "  IF NOT EXISTS (SELECT 1 FROM apps WHERE name = vs AND 3 = kind FOR UPDATE OF apps) THEN\n"
       "    INSERT INTO apps (name, kind) VALUES (vs, 3);\n  END IF;\n"
       "  PERFORM pellador_key_lock('apps', 'name', CAST(vs AS TEXT));\n"
       "  IF (SELECT COUNT(*) FROM apps a JOIN kinds k ON k.id = a.kind WHERE a.name = vs) = 0 THEN\n"
       "    vk := 0;\n  END IF;\n  /* COMMIT */\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_range @k INT AS\nBEGIN\n  DECLARE @n INT\n"
       "  SELECT @n = n FROM t WITH (HOLDLOCK) WHERE k = @k OR k = 0\n"
       "  SELECT @n = n FROM t WITH (HOLDLOCK) WHERE k >= @k\n"
       "  SELECT @n = n FROM t WITH (HOLDLOCK) WHERE k = n + @k\n"
       "  SELECT @n = t.n FROM t WITH (HOLDLOCK) JOIN u ON u.k = t.k WHERE k = @k\n"
       "  WHILE EXISTS (SELECT 1 FROM t WITH (HOLDLOCK) WHERE k = @k) SET @k = @k + 1\nEND",
       {"p_range: line 4: HOLDLOCK on t: FOR SHARE locks the rows read; the range SQL Server also locks, which keeps "
        "new rows out of it, has no PostgreSQL form",
        "p_range: line 5: HOLDLOCK on t: FOR SHARE locks the rows read; the range SQL Server also locks, which keeps "
        "new rows out of it, has no PostgreSQL form",
        "p_range: line 6: HOLDLOCK on t: FOR SHARE locks the rows read; the range SQL Server also locks, which keeps "
        "new rows out of it, has no PostgreSQL form",
        "p_range: line 7: HOLDLOCK on t: FOR SHARE locks the rows read; the range SQL Server also locks, which keeps "
        "new rows out of it, has no PostgreSQL form",
        "p_range: line 8: HOLDLOCK on t: FOR SHARE locks the rows read; the range SQL Server also locks, which keeps "
        "new rows out of it, has no PostgreSQL form"}},
  };
  ExpectLogLines(cases);
}

// A SELECT that sets variables inside a transaction of the procedure, whose
// table the same transaction then deletes from or updates where a variable
// it set is read, locks the rows it reads of that table (FOR UPDATE OF, its
// alias or name), logged with the line of the change. Outside a
// transaction, changed by another value, after the COMMIT, a query that
// cannot lock rows, or a table locked for update already: as before.
TEST(ProcedureWarnings, RowReadThenChangedInOneTransactionIsLocked) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_claim @d INT AS\nBEGIN\n  DECLARE @o INT, @c INT\n  BEGIN TRAN\n"
       "  SELECT TOP 1 @o = n.o_id FROM dbo.new_order n WHERE n.d_id = @d ORDER BY n.o_id\n"
       "  IF @@ROWCOUNT <> 0\n  BEGIN\n    DELETE dbo.new_order WHERE d_id = @d AND o_id = @o\n"
       "    UPDATE orders SET carrier = 1, @c = c_id WHERE o_id = @o\n  END\n  COMMIT\nEND",
       {"p_claim: line 5: SELECT locks the rows it reads of n (FOR UPDATE OF n): the same transaction changes them "
        "by the value read at line 8"},
       "CREATE OR REPLACE PROCEDURE p_claim ( vd INT) AS $$\n  DECLARE v_o INT; v_c INT;\n"
       "  v_sqlrowcount INT;\n  select_row RECORD;\n  update_row RECORD;\n"
       "BEGIN\n  /* BEGIN TRAN */\n  v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(n.o_id) AS c1 "
       "FROM new_order n WHERE n.d_id = vd ORDER BY n.o_id NULLS FIRST LIMIT 1 FOR UPDATE OF n LOOP v_sqlrowcount "
       ":= v_sqlrowcount + 1; v_o := select_row.c1; END LOOP;\n  IF v_sqlrowcount <> 0\n"
       "  THEN\n    DELETE FROM new_order WHERE d_id = vd AND o_id = v_o;\n"
       "    FOR update_row IN UPDATE orders SET carrier = 1 WHERE o_id = v_o RETURNING c_id AS c1 LOOP v_c := "
       "update_row.c1; END LOOP;\n  END IF;\n  /* COMMIT */\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_twice @d INT AS\nBEGIN\n  DECLARE @o INT, @k INT\n  BEGIN TRAN\n"
       "  SELECT @o = o_id, @k = k FROM queue JOIN kinds ON kinds.id = queue.kind WHERE d_id = @d\n"
       "  UPDATE kinds SET used = 1 WHERE id = @k\n  DELETE FROM queue WHERE o_id = @o\n"
       "  UPDATE queue SET d_id = 0 WHERE o_id = @o\n  COMMIT\nEND",
       {"p_twice: line 5: SELECT locks the rows it reads of kinds (FOR UPDATE OF kinds): the same transaction "
        "changes them by the value read at line 6",
        "p_twice: line 5: SELECT locks the rows it reads of queue (FOR UPDATE OF queue): the same transaction "
        "changes them by the value read at line 7"},
       "CREATE OR REPLACE PROCEDURE p_twice ( vd INT) AS $$\n  DECLARE v_o INT; v_k INT;\n"
       "  select_row RECORD;\nBEGIN\n  /* BEGIN TRAN */\n  FOR select_row IN SELECT trunc_for_int(o_id) AS c1, "
       "trunc_for_int(k) AS c2 FROM queue JOIN kinds ON kinds.id = queue.kind WHERE d_id = vd FOR UPDATE OF "
       "kinds, queue LOOP v_o := select_row.c1; v_k := select_row.c2; END LOOP;\n"
       "  UPDATE kinds SET used = 1 WHERE id = v_k;\n  DELETE FROM queue WHERE o_id = v_o;\n"
       "  UPDATE queue SET d_id = 0 WHERE o_id = v_o;\n  /* COMMIT */\n"
       "END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_none @d INT AS\nBEGIN\n  DECLARE @o INT\n"
       "  SELECT @o = o_id FROM queue WHERE d_id = @d\n  DELETE FROM queue WHERE o_id = @o\n"
       "  BEGIN TRAN\n  SELECT @o = o_id FROM queue WHERE d_id = @d\n  DELETE FROM queue WHERE d_id = @d\n"
       "  SELECT @o = MAX(o_id) FROM queue WHERE d_id = @d\n  DELETE FROM queue WHERE o_id = @o\n"
       "  SELECT @o = o_id FROM queue WITH (UPDLOCK) WHERE d_id = @d\n  DELETE FROM queue WHERE o_id = @o\n"
       "  SELECT @o = o_id FROM queue WHERE d_id = @d\n  COMMIT\n  DELETE FROM queue WHERE o_id = @o\nEND",
       {},
       "CREATE OR REPLACE PROCEDURE p_none ( vd INT) AS $$\n  DECLARE v_o INT;\n"
       "  select_row RECORD;\nBEGIN\n  FOR select_row IN SELECT trunc_for_int(o_id) AS c1 FROM queue WHERE d_id "
       "= vd LOOP v_o := select_row.c1; END LOOP;\n  DELETE FROM queue WHERE o_id = v_o;\n"
       "  /* BEGIN TRAN */\n  FOR select_row IN SELECT trunc_for_int(o_id) AS c1 FROM queue WHERE d_id = vd "
       "LOOP v_o := select_row.c1; END LOOP;\n  DELETE FROM queue WHERE d_id = vd;\n"
       "  SELECT trunc_for_int(MAX(o_id)) INTO v_o FROM queue WHERE d_id = vd;\n"
       "  DELETE FROM queue WHERE o_id = v_o;\n  FOR select_row IN SELECT trunc_for_int(o_id) AS c1 FROM queue "
       "WHERE d_id = vd FOR UPDATE OF queue LOOP v_o := select_row.c1; END LOOP;\n"
       "  DELETE FROM queue WHERE o_id = v_o;\n  FOR select_row IN SELECT trunc_for_int(o_id) AS c1 FROM queue "
       "WHERE d_id = vd LOOP v_o := select_row.c1; END LOOP;\n  /* COMMIT */\n"
       "  DELETE FROM queue WHERE o_id = v_o;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectLogLines(cases);
}

// sp_releaseapplock of a lock the transaction owns (the default owner, or
// one not written as 'Session') is logged: PostgreSQL holds it until the
// transaction ends.
TEST(ProcedureWarnings, ReleaseOfATransactionsAppLockIsLogged) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_rel @o VARCHAR(32) AS\nBEGIN\n  EXEC sp_releaseapplock @Resource = 'a'\n"
       "  EXEC sp_releaseapplock 'a', 'Transaction'\n  EXEC sp_releaseapplock 'a', @o\n"
       "  EXEC sp_releaseapplock @LockOwner = N'session', @Resource = 'a'\nEND",
       {"p_rel: line 3: sp_releaseapplock of a lock the transaction owns: PostgreSQL frees it when the transaction ends",
        "p_rel: line 4: sp_releaseapplock of a lock the transaction owns: PostgreSQL frees it when the transaction ends",
        "p_rel: line 5: sp_releaseapplock of a lock the transaction owns: PostgreSQL frees it when the transaction "
        "ends"}},
  };
  ExpectLogLines(cases);
}

// Forms rewritten into ones PostgreSQL loads, each logged with its line:
// typed xml, a CREATE TABLE's inline index and HASH key, a variable named as
// one the converted body declares itself; dynamic SQL whose rows cannot be
// returned and dynamic SQL built at run time, each once per routine.
TEST(ProcedureWarnings, RewrittenFormsAreLoggedWithTheirLine) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_x AS\nBEGIN\n  DECLARE @x XML(dbo.OrderSchemas), @y XML (CONTENT [s].[c]) = '<a/>'\n"
       "  SELECT @x, @y\nEND",
       {"p_x: line 3: XML(dbo.OrderSchemas) written as plain xml: PostgreSQL has no XML schema collections, so the "
        "value is not validated",
        "p_x: line 3: XML(CONTENT [s].[c]) written as plain xml: PostgreSQL has no XML schema collections, so the "
        "value is not validated"},
       "CREATE OR REPLACE PROCEDURE p_x(INOUT cur refcursor DEFAULT NULL) AS $$\n  DECLARE v_x XML; v_y XML = '<a/>';\n"
       "BEGIN\n  OPEN cur FOR SELECT v_x, v_y;\nEND;\n$$ LANGUAGE plpgsql;"},
      // Plain xml says nothing.
      {"CREATE PROCEDURE p_px AS\nBEGIN\n  DECLARE @x XML = '<a/>'\n  SELECT @x\nEND", {}},
      {"CREATE PROCEDURE p_ix AS\nBEGIN\n  CREATE TABLE #t (id INT NOT NULL,\n    v INT,\n"
       "    PRIMARY KEY NONCLUSTERED HASH (id) WITH (BUCKET_COUNT = 100),\n    INDEX ix_v (v))\n  SELECT id FROM #t\nEND",
       {"p_ix: line 5: PRIMARY KEY ... HASH written as a plain key, without HASH and BUCKET_COUNT",
        "p_ix: line 6: INDEX ix_v written as CREATE INDEX ix_v_t ON \"#t\" (v) after the table"},
       "CREATE OR REPLACE PROCEDURE p_ix(INOUT cur refcursor DEFAULT NULL) AS $$\nBEGIN\n"
       "  PERFORM pellador_drop_temp_table('\"#t\"');\n"
       "  CREATE TEMPORARY TABLE \"#t\" (id INT NOT NULL,\n    v INT,\n    PRIMARY KEY (id)\n);\n"
       "  CREATE INDEX ix_v_t ON \"#t\" (v);\n  OPEN cur FOR SELECT id FROM \"#t\";\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_ix2 AS\nBEGIN\n  CREATE TABLE #u (INDEX ix_a NONCLUSTERED (a, b DESC), a INT,\n"
       "    b INT INDEX ix_b, c INT)\nEND",
       {"p_ix2: line 3: INDEX ix_a written as CREATE INDEX ix_a_u ON \"#u\" (a, b DESC) after the table"}, "CREATE OR REPLACE PROCEDURE p_ix2() AS $$\nBEGIN\n  DROP TABLE IF EXISTS \"#u\";\n"
       "  CREATE TEMPORARY TABLE \"#u\" ( a INT,\n    b INT, c INT);\n  CREATE INDEX ix_a_u ON \"#u\" (a, b DESC);\n"
       "  DROP TABLE IF EXISTS \"#u\";\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_own @sqlrowcount INT AS\nBEGIN\n  DECLARE @error_detail NVARCHAR(50) = N'x',\n"
       "    @SqlRowCount2 INT = 1\n  UPDATE t SET a = 1\n  SET @error_detail = @error_detail + CAST(@@ROWCOUNT AS "
       "NVARCHAR(10))\n  SELECT @sqlrowcount, @error_detail\nEND",
       {"p_own: line 3: @error_detail written as v_error_detail_1: v_error_detail is a variable the converted body "
        "declares itself"},
       "CREATE OR REPLACE PROCEDURE p_own ( vsqlrowcount INT, INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "  DECLARE v_error_detail_1 VARCHAR(50) = 'x';\n    v_SqlRowCount2 INT = 1;\n    v_sqlrowcount INT;\nBEGIN\n"
       "  UPDATE t SET a = 1;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  v_error_detail_1 := CAST(v_error_detail_1 || CAST(v_sqlrowcount AS VARCHAR(10)) AS VARCHAR(50));\n"
       "  OPEN cur FOR SELECT vsqlrowcount, v_error_detail_1;\nEND;\n$$ LANGUAGE plpgsql;"},
      // Dynamic SQL from a parameter: said once, however often it runs.
      {"CREATE PROCEDURE p_dyn @q NVARCHAR(200) AS\nBEGIN\n  DECLARE @s NVARCHAR(200) = N'SELECT 1'\n  EXEC (@s)\n"
       "  EXEC (@q)\n  EXEC sp_executesql @q\nEND",
       {"p_dyn: line 4: dynamic SQL built at run time runs as written (T-SQL)",
        "p_dyn: line 5: rows of dynamic SQL whose text is not seen to begin with SELECT or WITH are not returned"},
       "CREATE OR REPLACE PROCEDURE p_dyn ( vq VARCHAR(200), INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "  DECLARE v_s VARCHAR(200) = 'SELECT 1';\nBEGIN\n  vq := CAST(vq AS VARCHAR(200));\n"
       "  OPEN cur FOR EXECUTE (v_s);\n  EXECUTE (vq);\n  EXECUTE vq;\nEND;\n$$ LANGUAGE plpgsql;"},
      // A text that begins otherwise, or that stores its rows, returns none: nothing to say.
      {"CREATE PROCEDURE p_dml AS\nBEGIN\n  DECLARE @s NVARCHAR(200), @n INT\n  SET @s = N'DELETE FROM t'\n  EXEC (@s)\n"
       "  EXEC (N'/* rows */ SELECT a INTO #c FROM t')\n  EXEC sp_executesql N'SELECT @n = COUNT(*) FROM t', N'@n INT "
       "OUTPUT', @n = @n OUTPUT\nEND",
       {"p_dml: line 5: dynamic SQL built at run time runs as written (T-SQL)"},
       "CREATE OR REPLACE PROCEDURE p_dml() AS $$\n  DECLARE v_s VARCHAR(200); v_n INT;\nBEGIN\n"
       "  v_s := 'DELETE FROM t';\n  EXECUTE (v_s);\n  EXECUTE ('/* rows */ SELECT a INTO #c FROM t');\n"
       "  EXECUTE 'SELECT COUNT(*) FROM t' INTO v_n;\nEND;\n$$ LANGUAGE plpgsql;"},
      // A function returns no result sets.
      {"CREATE FUNCTION f_dyn (@q NVARCHAR(200)) RETURNS INT AS\nBEGIN\n  EXEC (@q)\n  RETURN 1\nEND",
       {"f_dyn: line 3: dynamic SQL built at run time runs as written (T-SQL)"}},
      // A text built up at run time runs as the T-SQL it is, said once with the
      // first EXEC's line, whatever runs it; a literal is converted here.
      {"CREATE PROCEDURE p_built @name NVARCHAR(20), @n INT OUTPUT AS\nBEGIN\n  DECLARE @sql NVARCHAR(MAX)\n"
       "  EXEC sp_executesql N'DELETE FROM t WHERE a = @a', N'@a INT', 1\n"
       "  SET @sql = N'SELECT @n = COUNT(*) FROM t WHERE 1 = 1'\n  SET @sql = @sql + N' AND [Name] LIKE @name'\n"
       "  EXEC sp_executesql @sql, N'@name NVARCHAR(20), @n INT OUTPUT', @name, @n = @n OUTPUT\n"
       "  EXEC (N'DELETE FROM t WHERE a = 2' + @name)\n  INSERT INTO #t EXEC (@sql)\nEND",
       {"p_built: line 7: dynamic SQL built at run time runs as written (T-SQL)"}},
      {"CREATE TRIGGER tr_built ON t AFTER INSERT AS\nBEGIN\n  DECLARE @sql NVARCHAR(100) = N'DELETE FROM u'\n"
       "  SET @sql = @sql + N' WHERE a = 1'\n  INSERT INTO #log EXEC (@sql)\n  EXEC (@sql)\nEND",
       {"tr_built: line 5: dynamic SQL built at run time runs as written (T-SQL)"}},
      // A date order PostgreSQL reads is set; another is said.
      {"CREATE PROCEDURE p_df AS\nBEGIN\n  SET DATEFORMAT dmy\n  SET DATEFORMAT dym\nEND",
       {"p_df: line 4: SET DATEFORMAT dym kept as a comment: PostgreSQL reads dates in the orders mdy, dmy and ymd only"}},
  };
  ExpectLogLines(cases);
}

// Statement forms without a PostgreSQL form, each logged with its line: a
// DDL trigger switched (such triggers are not converted), a percentile over
// a window that orders its rows, INSERT TOP n PERCENT, a DELETE of a common
// table that joins tables.
TEST(ProcedureWarnings, StatementFormsWithoutAFormAreLogged) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_sw AS\nBEGIN\n  DISABLE TRIGGER ALL ON DATABASE;\n  ENABLE TRIGGER trg_ddl ON ALL SERVER\n"
       "  DELETE FROM t\nEND",
       {"p_sw: line 3: DISABLE TRIGGER ... ON DATABASE commented out: DDL triggers are not converted",
        "p_sw: line 4: ENABLE TRIGGER ... ON ALL SERVER commented out: DDL triggers are not converted"},
       "CREATE OR REPLACE PROCEDURE p_sw() AS $$\nBEGIN\n  /* DISABLE TRIGGER ALL ON DATABASE; */\n"
       "  /* ENABLE TRIGGER trg_ddl ON ALL SERVER */\n  DELETE FROM t;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_pc AS\nSELECT g,\n  PERCENTILE_DISC(0.5) WITHIN GROUP (ORDER BY v) OVER (PARTITION BY g ORDER BY v)\n"
       "FROM t",
       {"p_pc: line 3: PERCENTILE_DISC kept as written: only ... WITHIN GROUP (ORDER BY value) OVER ([PARTITION BY ...]) "
        "is converted"}},
      {"CREATE PROCEDURE p_it AS\nINSERT TOP (10) PERCENT INTO t SELECT a FROM s",
       {"p_it: line 2: INSERT TOP (n) PERCENT kept as written"}},
      {"CREATE PROCEDURE p_cj AS\nWITH j AS (SELECT p.id FROM p JOIN q ON q.id = p.id)\nDELETE j",
       {"p_cj: line 3: DELETE of the common table j kept as written: only one that reads one table alone, with no TOP, "
        "OUTPUT nor FROM, is converted"}},
  };
  ExpectLogLines(cases);
}

// What the header or the body says that PostgreSQL has no place for, and
// what the output keeps although PostgreSQL refuses it: each is logged with
// its line; the forms PostgreSQL has (EXECUTE AS CALLER, SCHEMABINDING of a
// function, @@SPID, a call of another database's routine of another name)
// are not.
TEST(ProcedureWarnings, DroppedAndRefusedFormsAreLoggedWithTheirLine) {
  const LogCase cases[] = {
      {"CREATE PROCEDURE p_ea @a INT\nWITH EXECUTE AS 'web'\nAS SET @a = 1",
       {"p_ea: line 2: WITH EXECUTE AS 'web' dropped: the routine runs as its caller (PostgreSQL runs a routine as its "
        "caller or its owner)"}},
      {"CREATE PROCEDURE p_ec @a INT WITH EXECUTE AS CALLER AS SET @a = 1", {},
       "CREATE OR REPLACE PROCEDURE p_ec ( va INT) AS $$\nBEGIN va := 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f_sb (@a INT) RETURNS INT WITH SCHEMABINDING AS BEGIN RETURN @a END", {}},
      {"CREATE PROCEDURE p_nc @a INT\nWITH NATIVE_COMPILATION,\n  SCHEMABINDING\nAS\nBEGIN ATOMIC WITH (TRANSACTION "
       "ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english')\n  SET @a = 1\nEND",
       {"p_nc: line 2: WITH NATIVE_COMPILATION dropped: PL/pgSQL compiles no routine to native code",
        "p_nc: line 3: WITH SCHEMABINDING dropped: nothing keeps the objects the procedure names from changing",
        "p_nc: line 5: BEGIN ATOMIC WITH (...) dropped: a plain BEGIN; a call runs as one statement, at its caller's "
        "isolation level and language"}},
      {"CREATE FUNCTION f_nc () RETURNS INT WITH NATIVE_COMPILATION AS\nBEGIN ATOMIC WITH (TRANSACTION ISOLATION "
       "LEVEL = SNAPSHOT, LANGUAGE = N'English')\n  RETURN 1\nEND",
       {"f_nc: line 1: WITH NATIVE_COMPILATION dropped: PL/pgSQL compiles no routine to native code",
        "f_nc: line 2: BEGIN ATOMIC WITH (...) dropped: a plain BEGIN; a call runs as one statement, at its caller's "
        "isolation level and language"}},
      // Without its database the name is the routine's own: a call of itself.
      {"CREATE PROCEDURE dbo.p_self @a INT AS\nBEGIN\n  EXEC otherdb.dbo.p_self @a\n  EXEC [otherdb]..[P_SELF] @a\n"
       "  EXEC otherdb.dbo.p_other @a\n  EXEC dbo.p_self @a\nEND",
       {"dbo.p_self: line 3: otherdb.dbo.p_self names another database; written without the database name",
        "dbo.p_self: line 3: otherdb.dbo.p_self names this routine itself once its database goes: written as a RAISE "
        "where it runs, not as a call of itself",
        "dbo.p_self: line 3: EXEC otherdb.dbo.p_self: another database's routine not converted: commented out, raising "
        "where it runs",
        "dbo.p_self: line 4: [otherdb]..[P_SELF] names another database; written without the database name",
        "dbo.p_self: line 4: [otherdb]..[P_SELF] names this routine itself once its database goes: written as a RAISE "
        "where it runs, not as a call of itself",
        "dbo.p_self: line 4: EXEC [otherdb]..[P_SELF]: another database's routine not converted: commented out, raising "
        "where it runs",
        "dbo.p_self: line 5: otherdb.dbo.p_other names another database; written without the database name"}},
      {"CREATE PROCEDURE p_df @v sql_variant,\n  @s sysname = @@SERVERNAME, @n INT = @@SPID AS SET @n = 1",
       {"p_df: line 1: type sql_variant kept as written: neither PostgreSQL nor the script defines it",
        "p_df: line 2: @@SERVERNAME as a parameter's default kept as written: PostgreSQL has no such name"}},
      {"CREATE FUNCTION f_df (@d INT = @@DATEFIRST) RETURNS INT AS BEGIN RETURN @d END",
       {"f_df: line 1: @@DATEFIRST as a parameter's default kept as written: PostgreSQL has no such name"}},
      {"CREATE PROCEDURE p_db AS\nBEGIN\n  ALTER DATABASE CURRENT SET RECOVERY SIMPLE WITH NO_WAIT\n"
       "  DBCC FREEPROCCACHE\n  SET NOCOUNT ON\nEND",
       {"p_db: line 3: ALTER DATABASE not converted: commented out, raising where it runs",
        "p_db: line 4: DBCC FREEPROCCACHE not converted: commented out, raising where it runs"},
       "CREATE OR REPLACE PROCEDURE p_db() AS $$\nBEGIN\n  /* ALTER DATABASE CURRENT SET RECOVERY SIMPLE WITH NO_WAIT */ "
       "RAISE EXCEPTION 'not converted: ALTER DATABASE';\n  /* DBCC FREEPROCCACHE */ RAISE EXCEPTION 'not converted: "
       "DBCC FREEPROCCACHE';\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p_xm @x xml OUTPUT AS\nBEGIN\n  SET @x.modify('delete /a/b')\nEND",
       {"p_xm: line 3: xml method @x.modify() kept as written: PostgreSQL's xml has no modify()"}},
      {"CREATE PROCEDURE p_ut AS\nBEGIN\n  DECLARE @u dbo.Phone, @d DATE\nEND",
       {"p_ut: line 3: type dbo.Phone kept as written: neither PostgreSQL nor the script defines it"}},
  };
  ExpectLogLines(cases);
}

// A type the script creates, or one of PostgreSQL's names, is no type that
// nothing defines; a memory-optimized table type's WITH is said to go.
TEST(ProcedureWarnings, TypesTheScriptDefinesAreNotLogged) {
  log_capture log(tk_log_user);
  testing_sqlparser::ScriptConverter script;
  const std::string type = "CREATE TYPE dbo.Ids AS TABLE (id INT) WITH (MEMORY_OPTIMIZED = ON)";
  const std::string procedure = "CREATE PROCEDURE p_ids @t dbo.Ids READONLY AS\nSELECT id FROM @t";
  script.Learn(type);
  script.Learn(procedure);
  EXPECT_EQ(script.Convert(type), "CREATE TYPE Ids AS (id INT) /* WITH (MEMORY_OPTIMIZED = ON) */;");
  script.Convert(procedure);
  EXPECT_TRUE(log.has_line("Type dbo.Ids: WITH (MEMORY_OPTIMIZED = ON) dropped: a composite type has no storage of "
                           "its own"))
      << log.text();
  EXPECT_EQ(log.text().find("kept as written: neither PostgreSQL nor the script"), std::string::npos) << log.text();
}

// A call kept as written is logged only when nothing defines it: not
// PostgreSQL, not the support file, not a function of the script, in an
// expression or as a table source.
TEST(ProcedureWarnings, CallsNothingDefinesAreLogged) {
  const std::string script_functions =
      "CREATE FUNCTION dbo.tf (@n INT) RETURNS TABLE AS RETURN (SELECT @n AS x)\nGO\n"
      "CREATE FUNCTION dbo.mf (@n INT) RETURNS @r TABLE (x INT) AS BEGIN INSERT INTO @r VALUES (@n) RETURN END\nGO\n"
      "CREATE FUNCTION dbo.sf (@n INT) RETURNS INT AS BEGIN RETURN @n END\nGO\n";
  struct CallCase {
    const char* call;
    const char* name;  // as the log line names it
    bool logged;
  } cases[] = {
      {"SELECT value FROM STRING_SPLIT(@s, ',')", "STRING_SPLIT", false},
      {"SELECT ISNUMERIC(@s), upper(@s), COUNT_BIG(*)", "ISNUMERIC", false},
      {"SELECT dbo.sf(1)", "dbo.sf", false},
      {"SELECT x FROM dbo.tf(1)", "dbo.tf", false},
      {"SELECT x FROM tf(1)", "tf", false},
      {"SELECT x FROM [dbo].[mf](1)", "[dbo].[mf]", false},
      {"SELECT dbo.nowhere(1)", "dbo.nowhere", true},
      {"SELECT x FROM dbo.tf_elsewhere(1)", "dbo.tf_elsewhere", true},
      {"SELECT x FROM t CROSS APPLY dbo.tf_elsewhere(t.id) a", "dbo.tf_elsewhere", true},
      {"SELECT STRING_SPLITX(@s, ',')", "STRING_SPLITX", true},
      {"SELECT CHECKSUM_AGG(1)", "CHECKSUM_AGG", true},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.call);
    log_capture log(tk_log_user);
    ConvertRoutine(script_functions + "CREATE PROCEDURE p @s VARCHAR(20) AS\n" + c.call);
    // The call stands on the text's eighth line, after the functions.
    const std::string line = "p: line 8: " + std::string(c.name) +
                             "() kept as written: neither PostgreSQL, the support file nor the script defines it";
    EXPECT_EQ(log.has_line(line), c.logged) << log.text();
  }
}

// A word of a clause or a condition before "(", the grouping forms
// PostgreSQL has and the names of CTEs and derived tables call nothing: none
// is logged as a call that nothing defines, and the statement converts.
TEST(ProcedureWarnings, ClauseWordsGroupingFormsAndTableNamesAreNoCalls) {
  const Case cases[] = {
      {"SELECT a.x FROM t a JOIN u b ON(a.x = b.x) WHERE(a.x > 0)",
       "OPEN cur FOR SELECT a.x FROM t a JOIN u b ON(a.x = b.x) WHERE(a.x > 0);"},
      {"SELECT TOP(5) x FROM t", "OPEN cur FOR SELECT  x FROM t LIMIT 5;"},
      {"SELECT x, GROUPING(x) AS g FROM t GROUP BY ROLLUP(x)",
       "OPEN cur FOR SELECT x, GROUPING(x) AS g FROM t GROUP BY ROLLUP(x);"},
      {"SELECT x, y FROM t GROUP BY CUBE(x), GROUPING SETS((x, y), (), ROLLUP(x, y))",
       "OPEN cur FOR SELECT x, y FROM t GROUP BY CUBE(x), GROUPING SETS((x, y), (), ROLLUP(x, y));"},
      {"ALTER TABLE t SET (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h))",
       "ALTER TABLE t SET (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h));"},
      {"WITH c(n) AS (SELECT n FROM (VALUES ($),($)) AS d(n)) SELECT @s = COUNT(*) FROM c",
       "WITH c(n) AS (SELECT n FROM (VALUES (0.0000),(0.0000)) AS d(n)) SELECT COUNT(*) INTO v_s FROM c;"},
      {"DELETE t FROM t JOIN (VALUES (1)) v(a) ON v.a = t.x", "DELETE FROM t USING (VALUES (1)) v(a) WHERE v.a = t.x;"},
      {"DELETE e FROM t AS e OUTER APPLY (SELECT TOP (1) d FROM u WHERE u.x = e.x) AS p WHERE p.d > 5",
       "DELETE FROM t AS target_row USING t AS e LEFT JOIN LATERAL (SELECT d FROM u WHERE u.x = e.x LIMIT 1) AS p ON TRUE "
       "WHERE p.d > 5 AND target_row.ctid = e.ctid;"},
      {"DELETE e FROM t AS e CROSS APPLY (SELECT TOP (1) d FROM u WHERE u.x = e.x ORDER BY d) p",
       "DELETE FROM t AS target_row USING t AS e CROSS JOIN LATERAL "
       "(SELECT d FROM u WHERE u.x = e.x ORDER BY d NULLS FIRST LIMIT 1) p "
       "WHERE target_row.ctid = e.ctid;"},
      // ORDER BY before UNION, which T-SQL refuses, leaves the reader out of
      // step: TOP stays as written, and is no call either.
      {"SELECT x FROM (SELECT TOP (1) x FROM t ORDER BY x UNION SELECT TOP (1) x FROM u ORDER BY x\n"
       "  UNION SELECT TOP (1) x FROM v ORDER BY x) d",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    log_capture log(tk_log_user);
    const std::string out = testing_dml::ConvertInBody(c.input);
    if (c.expected != nullptr) EXPECT_EQ(out, c.expected);
    EXPECT_EQ(log.text().find("kept as written: neither"), std::string::npos) << log.text();
  }
}

// SQL Server's catalogue views and the forms of its system-versioned tables,
// kept as written (or left out), are each logged with the entry and the line.
TEST(ProcedureWarnings, CatalogueViewsAndTemporalFormsAreLogged) {
  const std::string catalogue = " kept as written: SQL Server's catalogue view, which PostgreSQL does not have (its "
                                "catalogue is pg_catalog and information_schema)";
  const std::string old_table = " kept as written: SQL Server's system table, which PostgreSQL does not have (its "
                                "catalogue is pg_catalog and information_schema)";
  const std::string temporal = " kept as written: PostgreSQL has no system-versioned tables and rejects it";
  const std::string columns = "CREATE PROCEDURE p_cols AS\nSELECT c.name\nFROM [sys].[indexes] t\n"
                              "  JOIN sys.index_columns c ON c.object_id = t.object_id";
  const std::string add_period = "CREATE PROCEDURE p_ap AS\nALTER TABLE t ADD\n"
                                 "  vf DATETIME2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL DEFAULT SYSUTCDATETIME(),\n"
                                 "  vt DATETIME2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL DEFAULT '9999-12-31',\n"
                                 "  PERIOD FOR SYSTEM_TIME (vf, vt)";
  const struct {
    std::string input;
    std::string line;
  } cases[] = {
      {"CREATE PROCEDURE p_so AS\nBEGIN\n  IF EXISTS (SELECT * FROM sys.triggers WHERE name = 'x')\n    SELECT 1\nEND",
       "p_so: line 3: sys.triggers" + catalogue},
      {columns, "p_cols: line 3: [sys].[indexes]" + catalogue},
      {columns, "p_cols: line 4: sys.index_columns" + catalogue},
      {"CREATE PROCEDURE p_seq @n INT OUTPUT AS\nSELECT @n = COUNT(*)\n  FROM SYS.SEQUENCES s CROSS JOIN sys.schemas",
       "p_seq: line 3: SYS.SEQUENCES" + catalogue},
      {"CREATE PROCEDURE p_dm AS\nDECLARE c CURSOR FOR\n  SELECT session_id FROM sys.dm_exec_sessions",
       "p_dm: line 3: sys.dm_exec_sessions kept as written: SQL Server's dynamic management view, which PostgreSQL "
       "does not have (its catalogue is pg_catalog and information_schema)"},
      {"CREATE PROCEDURE p_old AS\nSELECT name FROM dbo.sysindexes WHERE indid = 1", "p_old: line 2: dbo.sysindexes" + old_table},
      {"CREATE PROCEDURE p_mso AS\nSELECT name FROM master..sysobjects", "p_mso: line 2: master..sysobjects" + old_table},
      {"CREATE PROCEDURE p_cl AS\nSELECT o.name\nFROM sysobjects o\nLEFT JOIN syscolumns c ON c.id = o.id",
       "p_cl: line 4: syscolumns" + old_table},
      {"CREATE PROCEDURE p_db AS\nSELECT name\n  FROM master..sysdatabases", "p_db: line 3: master..sysdatabases" + old_table},
      {"CREATE PROCEDURE p_msdb AS\nSELECT name FROM [msdb].[dbo].[syspolicy_policies]",
       "p_msdb: line 2: [msdb].[dbo].[syspolicy_policies]" + old_table},
      {"CREATE PROCEDURE p_st @d DATETIME2 AS\nSELECT COUNT(*)\nFROM t FOR SYSTEM_TIME AS OF @d",
       "p_st: line 3: FOR SYSTEM_TIME AS OF commented out with its statement, which raises where it runs: PostgreSQL "
       "has no system-versioned tables"},
      {"CREATE PROCEDURE p_sv AS\nBEGIN\n  ALTER TABLE t SET (SYSTEM_VERSIONING = OFF)\nEND",
       "p_sv: line 3: SYSTEM_VERSIONING = OFF" + temporal},
      {"CREATE PROCEDURE p_son AS\nALTER TABLE t\n  SET (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.t_history))",
       "p_son: line 3: SYSTEM_VERSIONING = ON" + temporal},
      {add_period, "p_ap: line 3: GENERATED ALWAYS AS ROW START" + temporal},
      {add_period, "p_ap: line 4: GENERATED ALWAYS AS ROW END" + temporal},
      {add_period, "p_ap: line 5: PERIOD FOR SYSTEM_TIME" + temporal},
      {"CREATE PROCEDURE p_dp AS\nALTER TABLE t DROP PERIOD FOR SYSTEM_TIME", "p_dp: line 2: PERIOD FOR SYSTEM_TIME" + temporal},
      {"CREATE PROCEDURE p_ct AS\nCREATE TABLE h (id INT, vf DATETIME2 GENERATED ALWAYS AS ROW START,\n"
       "  vt DATETIME2 GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (vf, vt))\n"
       "  WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.h_history))",
       "p_ct: line 4: SYSTEM_VERSIONING = ON left out: PostgreSQL has no system-versioned tables, so the table keeps "
       "no history"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log_capture log(tk_log_user);
    ConvertRoutine(c.input);
    EXPECT_TRUE(log.has_line(c.line)) << log.text();
  }
}

// A view the converter converts, PostgreSQL has or the support file gives, a
// table the script creates under an old system table's name and names that
// only look like catalogue views give no line; a view named twice in a
// statement gives one.
TEST(ProcedureWarnings, CatalogueLinesOnlyForViewsKeptAsWritten) {
  log_capture log(tk_log_user);
  testing_sqlparser::ScriptConverter script;
  const std::string table = "CREATE TABLE sysusers (id INT, name VARCHAR(20))";
  const std::string routine =
      "CREATE PROCEDURE p_ok AS\n"
      "IF OBJECT_ID('dbo.t') IS NOT NULL\n"
      "  SELECT t.table_name FROM INFORMATION_SCHEMA.TABLES t JOIN sysusers u ON u.name = t.table_name\n"
      "  JOIN dbo.system_log l ON l.id = u.id JOIN sysfoo f ON f.id = u.id\n"
      "SELECT a.name FROM sys.indexes a JOIN sys.indexes b ON b.object_id = a.object_id\n"
      "SELECT o.name FROM sysobjects o JOIN [sys].[objects] s ON s.object_id = o.id JOIN sys.tables t ON 1 = 1\n"
      "  JOIN SYS.PROCEDURES p ON 1 = 1 JOIN sys.columns c ON c.object_id = t.object_id JOIN dbo.sysobjects d ON 1 = 1";
  script.Learn(table);
  script.Learn(routine);
  const std::string out = script.Convert(routine);
  EXPECT_NE(out.find("to_regclass('t')"), std::string::npos) << out;
  const std::string text = log.text();
  EXPECT_EQ(text.find("SQL Server's system table"), std::string::npos) << text;
  EXPECT_EQ(text.find("INFORMATION_SCHEMA"), std::string::npos) << text;
  EXPECT_EQ(text.find("system_log"), std::string::npos) << text;
  EXPECT_EQ(text.find("sysfoo"), std::string::npos) << text;
  for (const char* served : {"sysobjects", "objects]", "tables", "PROCEDURES", "columns"})
    EXPECT_EQ(text.find(std::string(served) + " kept as written"), std::string::npos) << text;
  const std::string view = "sys.indexes kept as written";
  const size_t first = text.find(view);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find(view, first + 1), std::string::npos) << text;
}

// EXECUTE AS OWNER or SELF runs as the owner: SECURITY DEFINER with a fixed
// search_path; the other options PostgreSQL lacks go.
TEST(ProcedureOptions, WithOptionsPostgresLacksAreRemoved) {
  const Case cases[] = {
      {"CREATE PROCEDURE p (@a INT) WITH RECOMPILE AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p (va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @a INT WITH EXECUTE AS OWNER AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp;"},
      // The routine's own schema comes first; dbo's is public.
      {"CREATE PROCEDURE [Sales].[p] @a INT WITH EXECUTE AS SELF AS SET @a = 1",
       "CREATE OR REPLACE PROCEDURE Sales.p ( va INT) AS $$\nBEGIN va := 1;\nEND;\n"
       "$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sales, public, pg_temp;"},
      {"CREATE PROCEDURE dbo.p @a INT WITH RECOMPILE, EXECUTE AS OWNER AS SET @a = 1",
       "CREATE OR REPLACE PROCEDURE p ( va INT) AS $$\nBEGIN va := 1;\nEND;\n"
       "$$ LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp;"},
      {"CREATE PROCEDURE p (@a INT) WITH ENCRYPTION AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p (va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      // A list, and a principal in quotes.
      {"CREATE PROCEDURE p @a INT WITH ENCRYPTION, RECOMPILE, EXECUTE AS 'dbo' AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p WITH NATIVE_COMPILATION, SCHEMABINDING, EXEC AS CALLER AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @a INT WITH RECOMPILE FOR REPLICATION AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      // The atomic block of a natively compiled procedure is a plain BEGIN.
      {"CREATE PROCEDURE p @a INT WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC WITH "
       "(TRANSACTION ISOLATION LEVEL = SNAPSHOT, LANGUAGE = N'us_english') SELECT @a END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT va; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
      // WITH that opens no option list is the body's common table expression.
      {"CREATE PROCEDURE p AS WITH c AS (SELECT 1 AS x) SELECT x FROM c",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "BEGIN OPEN cur FOR WITH c AS (SELECT 1 AS x) SELECT x FROM c;\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(ProcedureOptions, SqlServerTargetKeepsWithList) {
  std::string in = "CREATE PROCEDURE p @a INT WITH ENCRYPTION, EXECUTE AS OWNER AS BEGIN SELECT 1 END";
  std::string out = ConvertRoutine(in, SQL_SQLSERVER);
  EXPECT_NE(out.find("WITH ENCRYPTION, EXECUTE AS OWNER AS"), std::string::npos) << out;
}

TEST(ProcedureBody, FrameAroundTheBody) {
  const Case cases[] = {
      // No parameters, AS followed by SELECT: "()", " $$", "\nBEGIN" and "\nEND;".
      {"CREATE PROCEDURE p AS SELECT 1",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "BEGIN OPEN cur FOR SELECT 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS SELECT 1\nGO\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "BEGIN OPEN cur FOR SELECT 1;\n\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // END with its own ";" keeps it; the GO after it goes.
      {"CREATE PROCEDURE p AS BEGIN SELECT 1 END;\nGO\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;\n"},
      // A name after END is removed.
      {"CREATE PROCEDURE p AS BEGIN SELECT 1 END p",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END; \n"
       "$$ LANGUAGE plpgsql;"},
      // BEGIN TRAN first: the body counts as having no BEGIN.
      {"CREATE PROCEDURE p AS BEGIN TRAN; COMMIT; \nGO\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN /* BEGIN TRAN; */ /* COMMIT; */ \n\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

TEST(ProcedureBody, BeginMovesBehindTheDeclarations) {
  const Case cases[] = {
      // Declaration end followed by a blank on one line.
      {"CREATE PROCEDURE p AS BEGIN DECLARE @a INT; SET @a = 1; END",
       "CREATE OR REPLACE PROCEDURE p() AS $$ DECLARE v_a INT;\n BEGIN v_a := 1; END;\n$$ LANGUAGE plpgsql;"},
      // A body that starts with BEGIN and declares nothing is left as it is.
      {"CREATE PROCEDURE p AS BEGIN BEGIN SELECT 1 END END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN BEGIN OPEN cur FOR SELECT 1; END; "
       "END;\n"
       "$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

}  // namespace

namespace {

// Each query that returns rows opens a cursor that the caller fetches from:
// the procedure gets one refcursor parameter per query, after its own.
TEST(ProcedureResultSets, QueriesOpenCursorParameters) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS SELECT 1 SELECT 2",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) "
       "AS $$\nBEGIN OPEN cur FOR SELECT 1; OPEN cur2 FOR SELECT 2;\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p @a INT, @b INT OUTPUT AS BEGIN SELECT a FROM t WHERE a = @a END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT vb INT DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN "
       "OPEN cur FOR SELECT a FROM t WHERE a = va; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p (@a INT = 1) AS BEGIN SELECT @a END",
       "CREATE OR REPLACE PROCEDURE p (va INT = 1, INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur "
       "FOR SELECT va; END;\n$$ LANGUAGE plpgsql;"},
      // A query that stores its rows returns nothing.
      {"CREATE PROCEDURE p AS BEGIN DECLARE @n INT SELECT @n = COUNT(*) FROM t SELECT a INTO #x FROM t "
       "INSERT INTO t SELECT 1 SELECT @n END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ DECLARE v_n INT;\n BEGIN "
       "SELECT COUNT(*) INTO v_n FROM t; DROP TABLE IF EXISTS \"#x\";\n CREATE TEMPORARY TABLE \"#x\" AS SELECT a FROM t; "
       "INSERT INTO t SELECT 1; OPEN cur FOR "
       "SELECT v_n; DROP TABLE IF EXISTS \"#x\"; END;\n$$ LANGUAGE plpgsql;"},
      // Queries in IF, ELSE, TRY and CATCH count, those of IF and ELSE once as
      // one of them runs, and those of TRY and CATCH once, as an error in a
      // part that changes no data closes what it opened; a query after WITH
      // opens before WITH.
      {"CREATE PROCEDURE p @a INT AS BEGIN IF @a = 1 SELECT 1 ELSE BEGIN WITH c AS (SELECT 2 AS x) SELECT x FROM c END "
       "BEGIN TRY SELECT 3 END TRY BEGIN CATCH SELECT 4 END CATCH END",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor "
       "DEFAULT NULL) AS $$ BEGIN IF "
       "va = 1 THEN OPEN cur FOR SELECT 1; ELSE OPEN cur FOR WITH c AS (SELECT 2 AS x) SELECT x FROM c; "
       "END IF; BEGIN OPEN cur2 SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT 3) SELECT * FROM result_rows;\n"
       "MOVE FORWARD ALL IN cur2;\nMOVE ABSOLUTE 0 IN cur2; EXCEPTION WHEN OTHERS THEN OPEN cur2 FOR SELECT 4; END; "
       "END;\n$$ LANGUAGE plpgsql;"},
      // In a TRY the query runs where it stands, so that its error reaches
      // the CATCH: MOVEs at the indentation of its line, before the source's
      // ";"; a @@ROWCOUNT after it reads the count between them. The error
      // closed the cursor: the CATCH part's RETURN gives back NULL.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @n INT\n  BEGIN TRY\n    select a / b from t;\n    SET @n = @@ROWCOUNT\n"
       "  END TRY\n  BEGIN CATCH\n    RETURN 1\n  END CATCH\nEND",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$\n"
       "  DECLARE v_n INT;\n  v_sqlrowcount INT;\nBEGIN\n  return_status := 0;\n  BEGIN\n"
       "    open cur scroll for with result_rows as materialized (select a / b from t) select * from result_rows;\n"
       "    move forward all in cur;\n    get diagnostics v_sqlrowcount = row_count;\n    move absolute 0 in cur;\n"
       "    v_n := v_sqlrowcount;\n  EXCEPTION WHEN OTHERS THEN\n    cur := NULL;\n    return_status := 1; RETURN;\n"
       "  END;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      // @@ROWCOUNT right after a result set (read twice, across a comment)
      // counts its rows; after another statement, or a result set in a
      // branch, it reads GET DIAGNOSTICS as before. Each RETURN sets the
      // cursors its path did not fill to NULL.
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  SELECT a FROM t WHERE a > @a ORDER BY a -- due\n"
       "  IF @@ROWCOUNT = 0 OR @@ROWCOUNT > 5 RETURN 1\n  SELECT 2\n  PRINT 'x'\n  IF @@ROWCOUNT = 0 RETURN 2\n"
       "  IF @a = 1 SELECT 3 ELSE SELECT 4\n  IF @@ROWCOUNT = 0 RETURN 3\nEND",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, "
       "INOUT cur3 refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$\nDECLARE v_sqlrowcount INT;\n"
       "BEGIN\n  return_status := 0;\n"
       "  OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT a FROM t WHERE a > va ORDER BY a NULLS FIRST) "
       "SELECT * FROM result_rows;\n  MOVE FORWARD ALL IN cur;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  MOVE ABSOLUTE 0 IN cur; -- due\n  IF v_sqlrowcount = 0 OR v_sqlrowcount > 5 THEN cur2 := NULL; cur3 := NULL; "
       "return_status := 1; RETURN;\n"
       "  END IF;\n  OPEN cur2 FOR SELECT 2;\n  RAISE NOTICE '%', 'x';\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  IF v_sqlrowcount = 0 THEN cur3 := NULL; return_status := 2; RETURN;\n  END IF;\n"
       "  IF va = 1 THEN OPEN cur3 FOR SELECT 3; ELSE OPEN cur3 FOR SELECT 4;\n  END IF;\n"
       "  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  IF v_sqlrowcount = 0 THEN return_status := 3; RETURN;\n"
       "  END IF;\nEND;\n$$ LANGUAGE plpgsql;"},
      // A declared cursor returns nothing; a UNION is one result set.
      {"CREATE PROCEDURE p AS BEGIN DECLARE c CURSOR FOR SELECT a FROM t SELECT a FROM t UNION SELECT b FROM u END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ DECLARE c CURSOR FOR SELECT a "
       "FROM t;\n BEGIN OPEN cur FOR SELECT a FROM t UNION SELECT b FROM u; END;\n$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS BEGIN SELECT TOP 1 a FROM t UNION ALL SELECT TOP 2 b FROM u END",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT * "
       "FROM (SELECT a FROM t LIMIT 1) s UNION ALL (SELECT b FROM u LIMIT 2); END;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

// A result set that reads a value depending on the moment it runs runs
// where it stands (its MOVEs); plain columns, variables and PostgreSQL's own
// functions are read at the OPEN already.
TEST(ProcedureResultSets, MomentValuesRunWhereTheQueryStands) {
  struct RunCase {
    const char* body;
    bool runs_here;
  };
  const RunCase cases[] = {
      {"INSERT INTO q (k) VALUES (1) SELECT @@IDENTITY AS id", true},
      {"SELECT ERROR_NUMBER() AS n, ERROR_MESSAGE() AS m", true},
      {"SELECT a, dbo.total(a) AS t FROM t", true},
      {"SELECT a FROM t WHERE b = dbo.total(1)", true},
      {"SELECT (SELECT dbo.total(1)) AS x", true},
      {"WITH c AS (SELECT dbo.total(1) AS x) SELECT x FROM c", true},
      {"SELECT NEXT VALUE FOR dbo.s AS n", true},
      {"SELECT a, UPPER(b), COUNT(*) OVER () AS n, @v FROM t WHERE a IN (1, 2)", false},
      {"INSERT INTO q (k) VALUES (1) SELECT SCOPE_IDENTITY() AS id", false},
      {"SET @v = dbo.total(1) SELECT @v AS v", false},
      {"BEGIN TRY SET @v = 1 END TRY BEGIN CATCH SELECT ERROR_NUMBER() AS n END CATCH", false},
  };
  for (const RunCase& c : cases) {
    const std::string out =
        ConvertRoutine(std::string("CREATE PROCEDURE p AS BEGIN DECLARE @v INT ") + c.body + " END");
    EXPECT_EQ(out.find("MOVE FORWARD ALL IN cur;") != std::string::npos, c.runs_here) << c.body << "\n" << out;
  }
}

// After a FETCH, the MOVEs of a result set that runs where it stands give
// FOUND back, which @@FETCH_STATUS reads; a @@ROWCOUNT after the query reads
// the count between them.
TEST(ProcedureResultSets, MovesKeepTheFetchStatus) {
  const std::string head =
      "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @id INT, @n INT\n  DECLARE c CURSOR FOR SELECT id FROM t\n  OPEN c\n"
      "  FETCH NEXT FROM c INTO @id\n  SELECT @@IDENTITY AS i\n";
  const struct {
    const char* tail;
    const char* expected;
  } cases[] = {
      {"  IF @@FETCH_STATUS = 0 SELECT 1 AS one\nEND",
       "  v_fetch_found := FOUND;\n  MOVE FORWARD ALL IN cur;\n  MOVE ABSOLUTE 0 IN cur;\n  FOUND := v_fetch_found;\n"
       "  IF FOUND THEN OPEN cur2 FOR SELECT 1 AS one;"},
      {"  SET @n = @@ROWCOUNT\n  WHILE @@FETCH_STATUS = 0 FETCH NEXT FROM c INTO @id\nEND",
       "  v_fetch_found := FOUND;\n  MOVE FORWARD ALL IN cur;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  MOVE ABSOLUTE 0 IN cur;\n  FOUND := v_fetch_found;\n  v_n := v_sqlrowcount;\n  WHILE FOUND"},
  };
  for (const auto& c : cases) {
    const std::string out = ConvertRoutine(head + c.tail);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    EXPECT_NE(out.find("v_fetch_found BOOLEAN;"), std::string::npos) << out;
  }
}

// Functions and the SQL Server target keep their queries as written.
TEST(ProcedureResultSets, OnlyProceduresForPostgres) {
  EXPECT_EQ(ConvertRoutine("CREATE FUNCTION f() RETURNS TABLE AS RETURN (SELECT 1 AS a)").find("OPEN"),
            std::string::npos);
  std::string out = ConvertRoutine("CREATE PROCEDURE p @a INT AS SELECT @a", SQL_SQLSERVER);
  EXPECT_EQ(out.find("OPEN"), std::string::npos) << out;
  EXPECT_EQ(out.find("refcursor"), std::string::npos) << out;
}

}  // namespace

namespace {

// A CLR routine (AS EXTERNAL NAME assembly.class.method) keeps its
// signature; its body raises, naming the method.
TEST(ClrRoutine, BodyRaisesNamingTheMethod) {
  const Case cases[] = {
      {"CREATE PROCEDURE tSQLt.NewConnection @command NVARCHAR(MAX)\nAS\n"
       "EXTERNAL NAME tSQLtCLR.[tSQLtCLR.StoredProcedures].NewConnection;\n",
       "CREATE OR REPLACE PROCEDURE tSQLt.NewConnection ( vcommand TEXT)\nAS $$\nBEGIN\n"
       "/* EXTERNAL NAME tSQLtCLR.[tSQLtCLR.StoredProcedures].NewConnection */ RAISE EXCEPTION 'not converted: CLR "
       "routine tSQLtCLR.[tSQLtCLR.StoredProcedures].NewConnection';\nEND;\n$$ LANGUAGE plpgsql SET search_path = tSQLt, public;\n"},
      {"CREATE PROCEDURE p @x INT OUTPUT WITH EXECUTE AS CALLER AS EXTERNAL NAME [asm].[ns.cls].[m]",
       "CREATE OR REPLACE PROCEDURE p ( INOUT vx INT DEFAULT NULL) AS $$\nBEGIN /* EXTERNAL NAME [asm].[ns.cls].[m] */ RAISE "
       "EXCEPTION 'not converted: CLR routine [asm].[ns.cls].[m]';\nEND;\n$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION dbo.f (@x INT) RETURNS NVARCHAR(100)\nAS EXTERNAL NAME a.b.c\n",
       "CREATE OR REPLACE  FUNCTION f (vx INT) RETURNS VARCHAR(100)\nAS $$\nBEGIN /* EXTERNAL NAME a.b.c */ RAISE "
       "EXCEPTION 'not converted: CLR routine a.b.c';\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // A CLR table function names its columns: PostgreSQL's RETURNS TABLE.
      {"CREATE FUNCTION dbo.tf (@x INT) RETURNS TABLE (a INT, b NVARCHAR(MAX))\nAS EXTERNAL NAME a.b.c\n",
       "CREATE OR REPLACE  FUNCTION tf (vx INT) RETURNS TABLE (a INT, b TEXT)\nAS $$\nBEGIN /* EXTERNAL NAME a.b.c */ "
       "RAISE EXCEPTION 'not converted: CLR routine a.b.c';\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

}  // namespace
