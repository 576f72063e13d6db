// Query clauses that PostgreSQL writes otherwise: APPLY, string and keyword
// column aliases, query hints, recursive common tables, bracketed set
// branches and temporal tables.
#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;

TEST(QueryClauses, ApplyBecomesLateralJoin) {
  const Case cases[] = {
      // A correlated subquery: LATERAL sees the columns of the items before it.
      {"SELECT o.id, b.amount FROM o CROSS APPLY (SELECT TOP 1 l.amount FROM l WHERE l.oid = o.id ORDER BY l.amount DESC) b",
       "OPEN cur FOR SELECT o.id, b.amount FROM o CROSS JOIN LATERAL "
       "(SELECT l.amount FROM l WHERE l.oid = o.id ORDER BY l.amount DESC NULLS LAST LIMIT 1) b;"},
      // OUTER APPLY keeps the rows the subquery has nothing for.
      {"SELECT o.id, x.n FROM o OUTER APPLY (SELECT COUNT(*) n FROM l WHERE l.oid = o.id) AS x WHERE o.id > 1",
       "OPEN cur FOR SELECT o.id, x.n FROM o LEFT JOIN LATERAL (SELECT COUNT(*) n FROM l WHERE l.oid = o.id) AS x ON TRUE WHERE o.id > 1;"},
      {"select * from o outer apply (select top 1 a from l) x join m on m.id = o.id",
       "open cur for select * from o left join lateral (select a from l limit 1) x ON TRUE join m on m.id = o.id;"},
      // A table function, with or without an alias.
      {"SELECT t.text FROM sys.dm_exec_requests r CROSS APPLY sys.dm_exec_sql_text(r.sql_handle) AS t",
       "OPEN cur FOR SELECT t.text FROM sys.dm_exec_requests r CROSS JOIN LATERAL sys.dm_exec_sql_text(r.sql_handle) AS t;"},
      {"SELECT * FROM o OUTER APPLY dbo.f(o.id)",
       "OPEN cur FOR SELECT * FROM o LEFT JOIN LATERAL f(o.id) ON TRUE;"},
      // Derived-table column names, and a subquery without an alias gets one.
      {"SELECT v.n FROM o CROSS APPLY (VALUES (o.a), (o.b)) v(n)",
       "OPEN cur FOR SELECT v.n FROM o CROSS JOIN LATERAL (VALUES (o.a), (o.b)) v(n);"},
      {"SELECT * FROM o CROSS APPLY (SELECT 1 AS one)", "OPEN cur FOR SELECT * FROM o CROSS JOIN LATERAL (SELECT 1 AS one) apply1;"},
      // A table needs no LATERAL.
      {"SELECT * FROM a CROSS APPLY b x OUTER APPLY [dbo].[c] WHERE x.id = 1",
       "OPEN cur FOR SELECT * FROM a CROSS JOIN b x LEFT JOIN c ON TRUE WHERE x.id = 1;"},
      // Two in a row, and a CROSS JOIN stays one.
      {"SELECT * FROM o CROSS APPLY (SELECT 1 a) x OUTER APPLY (SELECT x.a b) y CROSS JOIN z",
       "OPEN cur FOR SELECT * FROM o CROSS JOIN LATERAL (SELECT 1 a) x LEFT JOIN LATERAL (SELECT x.a b) y ON TRUE CROSS JOIN z;"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(QueryClauses, StringAndKeywordAliases) {
  const Case cases[] = {
      {"SELECT COUNT(x) AS 'Total' FROM t", "OPEN cur FOR SELECT COUNT(x) AS Total FROM t;"},
      {"SELECT COUNT(x) 'Total rows' FROM t", "OPEN cur FOR SELECT COUNT(x) \"Total rows\" FROM t;"},
      {"SELECT 'Total' = COUNT(x), a FROM t GROUP BY a ORDER BY Total",
       "OPEN cur FOR SELECT COUNT(x) AS Total, a FROM t GROUP BY a ORDER BY Total NULLS FIRST;"},
      // A string alias is written as the same name in brackets is.
      {"SELECT 'Order' = a, b 'year', c N'Ünits' FROM t", "OPEN cur FOR SELECT a AS \"Order\", b AS year, c \"Ünits\" FROM t;"},
      {"SELECT N'It''s \"x\"' = 1", "OPEN cur FOR SELECT 1 AS \"It's \"\"x\"\"\";"},
      {"SELECT [Total] = COUNT(x) FROM t", "OPEN cur FOR SELECT COUNT(x) AS Total FROM t;"},
      // A string that is a value stays one.
      {"SELECT 'a' AS x, 'b' FROM t", "OPEN cur FOR SELECT 'a' AS x, 'b' FROM t;"},
      // PostgreSQL takes these keywords as a column name only after AS.
      {"SELECT DATEPART(yy, d) year, m month, x FROM t", "OPEN cur FOR SELECT DATE_PART('year', d)::INT as year, m as month, x FROM t;"},
      {"select a day from t", "open cur for select a as day from t;"},
      {"SELECT a AS year, b [order] FROM t", "OPEN cur FOR SELECT a AS year, b \"order\" FROM t;"},
  };
  ExpectBodies(cases, {.lf = false});
}

// Columns and aliases named with words PostgreSQL reserves and T-SQL does
// not are double-quoted; the same words in their T-SQL roles stay.
TEST(QueryClauses, NamesPostgresReservesAreQuoted) {
  const Case cases[] = {
      {"SELECT Limit, a AS Offset, b window FROM t WHERE Only > 1",
       "OPEN cur FOR SELECT \"limit\", a AS \"offset\", b \"window\" FROM t WHERE \"only\" > 1;"},
      {"SELECT returning = a + do FROM t", "OPEN cur FOR SELECT a + \"do\" AS \"returning\" FROM t;"},
      {"UPDATE t SET limit = limit + 1 WHERE offset = 2", "UPDATE t SET \"limit\" = \"limit\" + 1 WHERE \"offset\" = 2;"},
      {"INSERT INTO t (limit, only) VALUES (1, 2)", "INSERT INTO t (\"limit\", \"only\") VALUES (1, 2);"},
      {"MERGE t USING s ON t.a = s.a WHEN MATCHED THEN UPDATE SET limit = s.limit;",
       "MERGE INTO t USING s ON t.a = s.a WHEN MATCHED THEN UPDATE SET \"limit\" = s.limit;"},
      // T-SQL's own OFFSET, ONLY, CAST and USING; a column after a period.
      {"SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST OFFSET 5 ROWS FETCH NEXT 2 ROWS ONLY;"},
      {"SELECT CAST(x AS INT), t.limit FROM t", "OPEN cur FOR SELECT CAST(trunc_for_int(x) AS INT), t.limit FROM t;"},
      {"DECLARE c CURSOR FOR SELECT a FROM t FOR READ ONLY", "DECLARE c CURSOR FOR SELECT a FROM t FOR READ ONLY;"},
      {"SELECT TRIM(LEADING 'x' FROM s), a FROM t ORDER BY offset",
       "OPEN cur FOR SELECT TRIM(LEADING 'x' FROM s), a FROM t ORDER BY \"offset\" NULLS FIRST;"},
      {"DECLARE @t TABLE (limit INT)\nINSERT INTO @t (limit) SELECT window FROM t GROUP BY window",
       "CREATE TEMPORARY TABLE \"@t\" (\"limit\" INT);\nINSERT INTO \"@t\" (\"limit\") SELECT \"window\" FROM t GROUP BY \"window\";"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(QueryClauses, QueryHintsBecomeComments) {
  const Case cases[] = {
      {"SELECT a FROM t OPTION (RECOMPILE)", "OPEN cur FOR SELECT a FROM t /* OPTION (RECOMPILE) */;"},
      {"SELECT a FROM t ORDER BY a OPTION(MAXDOP 1, OPTIMIZE FOR (@p UNKNOWN));",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST /* OPTION(MAXDOP 1, OPTIMIZE FOR (@p UNKNOWN)) */;"},
      {"UPDATE t SET a = 1 WHERE b = 2 OPTION (RECOMPILE)", "UPDATE t SET a = 1 WHERE b = 2 /* OPTION (RECOMPILE) */;"},
      {"DELETE FROM t WHERE b = 2 OPTION (MAXDOP 1)\nSELECT 1", "DELETE FROM t WHERE b = 2 /* OPTION (MAXDOP 1) */;\nOPEN cur FOR SELECT 1;"},
      {"INSERT INTO t (a) SELECT b FROM u OPTION (RECOMPILE)", "INSERT INTO t (a) SELECT b FROM u /* OPTION (RECOMPILE) */;"},
      {"SELECT @n = COUNT(*) FROM t OPTION (RECOMPILE)", "SELECT COUNT(*) INTO v_n FROM t /* OPTION (RECOMPILE) */;"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(QueryClauses, CommonTableReadingItselfIsRecursive) {
  const Case cases[] = {
      {"WITH c AS (SELECT 1 n UNION ALL SELECT n + 1 FROM c WHERE n < 5) SELECT n FROM c",
       "OPEN cur FOR WITH RECURSIVE c AS (SELECT 1 n UNION ALL SELECT n + 1 FROM c WHERE n < 5) SELECT n FROM c;"},
      // One RECURSIVE for the list, whichever item reads itself.
      {"WITH a AS (SELECT 1 x), [b] AS (SELECT x FROM a UNION ALL SELECT x + 1 FROM [B] WHERE x < 3) SELECT * FROM b",
       "OPEN cur FOR WITH RECURSIVE a AS (SELECT 1 x), b AS (SELECT x FROM a UNION ALL SELECT x + 1 FROM B WHERE x < 3) SELECT * FROM b;"},
      {"with a as (select 1 x union all select x + 1 from a where x < 3), b as (select x from b) select * from b",
       "open cur for with recursive a as (select 1 x union all select x + 1 from a where x < 3), b as (select x from b) select * from b;"},
      // Reading another common table only: no RECURSIVE.
      {"WITH a AS (SELECT 1 x), b AS (SELECT x FROM a) SELECT * FROM b",
       "OPEN cur FOR WITH a AS (SELECT 1 x), b AS (SELECT x FROM a) SELECT * FROM b;"},
      // The query of a cursor.
      {"DECLARE c CURSOR FOR WITH r AS (SELECT 1 n UNION ALL SELECT n + 1 FROM r WHERE n < 3) SELECT n FROM r",
       "DECLARE c CURSOR FOR WITH RECURSIVE r AS (SELECT 1 n UNION ALL SELECT n + 1 FROM r WHERE n < 3) SELECT n FROM r;"},
      {";WITH r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) INSERT INTO t (a) SELECT n FROM r OPTION (MAXRECURSION 0)",
       "WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) INSERT INTO t (a) SELECT n FROM r /* OPTION (MAXRECURSION 0) */;"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(QueryClauses, BracketedSetBranchesStayWhole) {
  const Case cases[] = {
      {"SELECT * FROM ((SELECT a FROM t EXCEPT SELECT a FROM u) UNION ALL (SELECT a FROM u EXCEPT SELECT a FROM t)) x",
       "OPEN cur FOR SELECT * FROM ((SELECT a FROM t EXCEPT SELECT a FROM u) UNION ALL (SELECT a FROM u EXCEPT SELECT a FROM t)) x;"},
      {"SELECT a FROM t UNION ALL (SELECT a FROM u EXCEPT SELECT a FROM v)",
       "OPEN cur FOR SELECT a FROM t UNION ALL (SELECT a FROM u EXCEPT SELECT a FROM v);"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(QueryClauses, TemporalQueryIsCommentedOutAndRaises) {
  const Case cases[] = {
      {"DECLARE @d DATE, @n INT, @m INT\nSELECT @n = COUNT(*) FROM t FOR SYSTEM_TIME AS OF @d\nSET @m = 1",
       "DECLARE v_d DATE; v_n INT; v_m INT;\n/* SELECT COUNT(*) INTO v_n FROM t FOR SYSTEM_TIME AS OF v_d */ RAISE EXCEPTION 'not converted: FOR SYSTEM_TIME';\nv_m := 1;"},
      {"SELECT a FROM t FOR SYSTEM_TIME ALL AS h LEFT JOIN u FOR SYSTEM_TIME BETWEEN '2020-01-01' AND '2021-01-01' v ON v.id = h.id;",
       "/* OPEN cur FOR SELECT a FROM t FOR SYSTEM_TIME ALL AS h LEFT JOIN u FOR SYSTEM_TIME BETWEEN '2020-01-01' AND '2021-01-01' v ON v.id = h.id */ RAISE EXCEPTION 'not converted: FOR SYSTEM_TIME';"},
      {"IF 1 = 1\n  INSERT INTO r SELECT * FROM t FOR SYSTEM_TIME CONTAINED IN ('2020-01-01', '2021-01-01')\nSELECT 1",
       "IF 1 = 1 THEN\n  /* INSERT INTO r SELECT * FROM t FOR SYSTEM_TIME CONTAINED IN ('2020-01-01', '2021-01-01') */ RAISE EXCEPTION 'not converted: FOR SYSTEM_TIME';\nEND IF;\nOPEN cur FOR SELECT 1;"},
      // In a condition: the whole IF goes, the statements after it stay.
      {"DECLARE @a INT\nIF EXISTS (SELECT 1 FROM t FOR SYSTEM_TIME ALL)\n  SET @a = 1\nELSE\n  SET @a = 2\nSET @a = 3",
       "DECLARE v_a INT;\n/* IF EXISTS (SELECT 1 FROM t FOR SYSTEM_TIME ALL) THEN\n  v_a := 1;\nELSE\n  v_a := 2;\nEND IF; */ "
       "RAISE EXCEPTION 'not converted: FOR SYSTEM_TIME';\nv_a := 3;"},
      // FOR XML after a table is no temporal clause.
      {"SELECT a FROM t FOR XML PATH('')", "OPEN cur FOR SELECT string_agg(pellador_xml_escaped(concat(a)), '') FROM t;"},
  };
  ExpectBodies(cases);
}

}  // namespace
