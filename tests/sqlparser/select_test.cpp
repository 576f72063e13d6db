// The query translator: SELECT statements and embedded queries, the select
// list with assignments and INTO, FROM with joins and hints, WHERE.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;
using testing_sqlparser::Scan;

// What follows the assignments picks the form of the result. Without FROM, each item becomes its
// own ":=" statement; an aggregate over a table yields a single row and goes through SELECT ...
// INTO; plain columns of a table go through a FOR loop over select_row.
TEST(Select, AssignmentsAndInto) {
  // trunc_for_int appears where an INT variable takes a value not known to be an integer, such as
  // MAX(x): T-SQL cuts the fraction on that assignment while PostgreSQL rounds, so 2.7 has to give
  // 2 and not 3. COUNT(*) and v_b + 1 go without it. The name of a temporary table is quoted
  // because "#" cannot stand in a plain PostgreSQL identifier.
  const Case cases[] = {
      {"SELECT @n = COUNT(*) FROM t WHERE x = 1", "SELECT COUNT(*) INTO v_n FROM t WHERE x = 1;"},
      {"SELECT @a = x, @b = y FROM t",
       "FOR select_row IN SELECT x AS c1, y AS c2 FROM t LOOP v_a := select_row.c1; v_b := select_row.c2; END LOOP;"},
      {"DECLARE @a INT\nSELECT @a = MAX(x) FROM t;", "DECLARE v_a INT;\nSELECT trunc_for_int(MAX(x)) INTO v_a FROM t;"},
      {"SELECT @a = 1", "v_a := 1;"},
      {"SELECT @a = 1, @b = 2", "v_a := 1; v_b := 2;"},
      {"declare @b int\nselect @a = @b + 1", "declare v_b int;\nv_a := v_b + 1;"},
      {"SELECT @a = (SELECT 1) + 1", "v_a := (SELECT 1) + 1;"},
      // A subquery item stays as written.
      {"SELECT @v = (SELECT MAX(x) FROM t)", "v_v := (SELECT MAX(x) FROM t);"},
      // INTO a table creates it; a temporary one is dropped first.
      {"SELECT * INTO #tmp FROM t", "DROP TABLE IF EXISTS \"#tmp\";\r\nCREATE TEMPORARY TABLE \"#tmp\" AS SELECT * FROM t;"},
      {"SELECT a, b INTO #t2 FROM t WHERE a > 0",
       "DROP TABLE IF EXISTS \"#t2\";\r\nCREATE TEMPORARY TABLE \"#t2\" AS SELECT a, b FROM t WHERE a > 0;"},
  };
  // With this setting a line break the translator adds itself is expected as "\r\n", as between
  // DROP TABLE and CREATE TEMPORARY TABLE, while a line break taken over from the source stays
  // "\n".
  ExpectBodies(cases, {.lf = false});
}

// SELECT @v = ... FROM assigns once per row: the variables keep their values
// when no row comes and the last row's values win, in a loop over the rows.
// An item that reads the variables assigned is evaluated in the loop, row by
// row, from the columns it reads. An aggregate without GROUP BY gives one
// row: INTO takes it.
TEST(Select, AssignmentsFromRows) {
  // Columns of select_row are numbered with the items kept in the query first, then the columns
  // that the loop's own expressions read. In the case with @n, @m, @a and @c the kept items a and
  // c become c1 and c2, and b, read by @m + b, becomes c3. A column read twice in one expression
  // shares its number, as t.Name does. When no column is needed the query still selects 1, so that
  // the loop runs once per row. The CAST to VARCHAR(100) cuts a text that is too long, where a
  // plain PL/pgSQL assignment would raise an error.
  const Case cases[] = {
      {"SELECT @id = id FROM dbo.users WHERE name = 'a'",
       "FOR select_row IN SELECT id AS c1 FROM users WHERE name = 'a' LOOP v_id := select_row.c1; END LOOP;"},
      {"SELECT DISTINCT @a = a.x, @b = b.y FROM t a JOIN u b ON a.id = b.id ORDER BY a.x",
       "FOR select_row IN SELECT DISTINCT a.x AS c1, b.y AS c2 FROM t a JOIN u b ON a.id = b.id ORDER BY a.x NULLS FIRST LOOP "
       "v_a := select_row.c1; v_b := select_row.c2; END LOOP;"},
      {"SELECT @n = code FROM t GROUP BY code",
       "FOR select_row IN SELECT code AS c1 FROM t GROUP BY code LOOP v_n := select_row.c1; END LOOP;"},
      {"SELECT @n = COUNT(*) FROM t GROUP BY code HAVING COUNT(*) > 1",
       "FOR select_row IN SELECT COUNT(*) AS c1 FROM t GROUP BY code HAVING COUNT(*) > 1 LOOP v_n := select_row.c1; "
       "END LOOP;"},
      {"SELECT @n = ROW_NUMBER() OVER (ORDER BY code) FROM t",
       "FOR select_row IN SELECT ROW_NUMBER() OVER (ORDER BY code NULLS FIRST) AS c1 FROM t LOOP v_n := select_row.c1; END LOOP;"},
      {"SELECT @n = COUNT(*) OVER () FROM t",
       "FOR select_row IN SELECT COUNT(*) OVER () AS c1 FROM t LOOP v_n := select_row.c1; END LOOP;"},
      {";WITH c AS (SELECT 1 AS x) SELECT @a = x FROM c",
       "FOR select_row IN WITH c AS (SELECT 1 AS x) SELECT x AS c1 FROM c LOOP v_a := select_row.c1; END LOOP;"},
      {"SELECT @a = (SELECT MAX(y) FROM u WHERE u.id = t.id) FROM t",
       "FOR select_row IN SELECT (SELECT MAX(y) FROM u WHERE u.id = t.id) AS c1 FROM t LOOP v_a := select_row.c1; "
       "END LOOP;"},
      // One row.
      {"SELECT @n = ISNULL(SUM(x), 0) + 1 FROM t WHERE x > 1", "SELECT COALESCE(SUM(x), 0) + 1 INTO v_n FROM t WHERE x > 1;"},
      {"SELECT @a = MIN(x), @b = MAX(x) FROM t", "SELECT MIN(x), MAX(x) INTO v_a, v_b FROM t;"},
      {"SELECT @s = STRING_AGG(name, ',') FROM t", "SELECT STRING_AGG(CAST(name AS VARCHAR), ',') INTO v_s FROM t;"},
      // Row by row.
      {"DECLARE @s VARCHAR(100) = ''\nSELECT @s = @s + name + ',' FROM t ORDER BY code",
       "DECLARE v_s VARCHAR(100) = '';\nFOR select_row IN SELECT name AS c1 FROM t ORDER BY code NULLS FIRST LOOP "
       "v_s := CAST(v_s || select_row.c1 || ',' AS VARCHAR(100)); END LOOP;"},
      {"DECLARE @s VARCHAR(100)\nSELECT @s = COALESCE(@s + ',', '') + name FROM t",
       "DECLARE v_s VARCHAR(100);\nFOR select_row IN SELECT name AS c1 FROM t LOOP "
       "v_s := CAST(COALESCE(v_s || ',', '') || select_row.c1 AS VARCHAR(100)); END LOOP;"},
      {"DECLARE @s VARCHAR(100)\nSELECT @s = ISNULL(@s + ', ', '') + t.[Name] + '=' + t.[Name] FROM t",
       "DECLARE v_s VARCHAR(100);\nFOR select_row IN SELECT t.Name AS c1 FROM t LOOP "
       "v_s := CAST(COALESCE(v_s || ', ', '') || select_row.c1 || '=' || select_row.c1 AS VARCHAR(100)); END LOOP;"},
      {"DECLARE @t INT = 0\nSELECT @t = @t + qty FROM t WHERE qty > 0",
       "DECLARE v_t INT = 0;\nFOR select_row IN SELECT qty AS c1 FROM t WHERE qty > 0 LOOP v_t := trunc_for_int(v_t + select_row.c1); "
       "END LOOP;"},
      {"DECLARE @n INT = 0\nSELECT @n = @n + 1 FROM t",
       "DECLARE v_n INT = 0;\nFOR select_row IN SELECT 1 FROM t LOOP v_n := v_n + 1; END LOOP;"},
      // The blank the writer keeps between a translator's text and a word.
      {"DECLARE @s VARCHAR(100) = ''\nSELECT @s = @s + CAST(DATEPART(mm, d)AS VARCHAR(30)) FROM t",
       "DECLARE v_s VARCHAR(100) = '';\nFOR select_row IN SELECT d AS c1 FROM t LOOP "
       "v_s := CAST(v_s || CAST(DATE_PART('month', select_row.c1)::INT AS VARCHAR(30)) AS VARCHAR(100)); END LOOP;"},
      // The items in order: a later one reads what an earlier one assigned.
      {"DECLARE @t INT = 0, @p INT, @last INT\nSELECT @p = @t, @last = qty, @t = @t + qty FROM t ORDER BY id",
       "DECLARE v_t INT = 0; v_p INT; v_last INT;\n"
       "FOR select_row IN SELECT trunc_for_int(qty) AS c1, qty AS c2 FROM t ORDER BY id NULLS FIRST LOOP "
       "v_p := v_t; v_last := select_row.c1; v_t := trunc_for_int(v_t + select_row.c2); END LOOP;"},
      // Kept items and those of the body in any order.
      {"DECLARE @n INT = 0, @m INT = 0\nSELECT @n = @n + 1, @m = @m + b, @a = a, @c = c, @n = @n * 2 FROM t",
       "DECLARE v_n INT = 0; v_m INT = 0;\nFOR select_row IN SELECT a AS c1, c AS c2, b AS c3 FROM t LOOP "
       "v_n := v_n + 1; v_m := trunc_for_int(v_m + select_row.c3); v_a := select_row.c1; v_c := select_row.c2; v_n := v_n * 2; END LOOP;"},
      // A line comment between the items keeps its line end.
      {"DECLARE @n INT = 0\nSELECT @n = @n + 1 -- counts\n  , @s = CASE WHEN a = 1 THEN 'x' END FROM t",
       "DECLARE v_n INT = 0;\nFOR select_row IN SELECT -- counts\nCASE WHEN a = 1 THEN 'x' END AS c1 FROM t LOOP v_n := v_n + 1; "
       "v_s := select_row.c1; END LOOP;"},
      // A query in the value: read with the values before the query.
      {"DECLARE @t INT = 0\nSELECT @t = @t + (SELECT MAX(y) FROM u) FROM t",
       "DECLARE v_t INT = 0;\nFOR select_row IN SELECT trunc_for_int(v_t + (SELECT MAX(y) FROM u)) AS c1 FROM t LOOP "
       "v_t := select_row.c1; END LOOP;"},
      // @@ROWCOUNT right after the loop: the loop counts its rows.
      {"SELECT @a = x FROM t WHERE id = 1\nIF @@ROWCOUNT = 0 SET @a = 0",
       "v_sqlrowcount := 0; FOR select_row IN SELECT x AS c1 FROM t WHERE id = 1 LOOP v_sqlrowcount := v_sqlrowcount + 1; "
       "v_a := select_row.c1; END LOOP;\nIF v_sqlrowcount = 0 THEN v_a := 0;\r\nEND IF;"},
      // After another statement the count is that statement's: a SET's is 1.
      {"SELECT @a = x FROM t\nDELETE FROM u\nSELECT @c = @@ROWCOUNT",
       "FOR select_row IN SELECT x AS c1 FROM t LOOP v_a := select_row.c1; END LOOP;\nDELETE FROM u;\n"
       "GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\r\nv_c := v_sqlrowcount;"},
      {"SELECT @a = x FROM t\nSET @b = 1\nSELECT @c = @@ROWCOUNT",
       "FOR select_row IN SELECT x AS c1 FROM t LOOP v_a := select_row.c1; END LOOP;\nv_b := 1;\nv_c := 1;"},
  };
  // The counter of the @@ROWCOUNT case is set to 0 before the loop, so a query without rows leaves
  // 0 and the IF branch runs; with three rows it ends at 3. The counter is expected just where
  // @@ROWCOUNT is read next. After a DELETE the count comes from GET DIAGNOSTICS, and after a SET
  // it is the constant 1.
  ExpectBodies(cases, {.lf = false});
}

// @v += x and the other compound assignments, which PL/pgSQL lacks:
// v := v op (x), "+" of strings as "||".
TEST(Select, CompoundAssignments) {
  // The right side is put in brackets because the operator applies to its whole value: with @n =
  // 10 and x = 3, "@n -= x + 1" is 10 - (3 + 1) = 6, while 10 - 3 + 1 would give 8. T-SQL's "^" is
  // exclusive or, which PostgreSQL writes "#"; its own "^" is a power. A variable of type TEXT
  // needs no CAST, as it has no length to cut to.
  const Case cases[] = {
      {"DECLARE @s NVARCHAR(MAX)\nSELECT @s += N'a'", "DECLARE v_s TEXT;\nv_s := v_s || ('a');"},
      {"DECLARE @n INT\nSELECT @n += 1, @n *= 2", "DECLARE v_n INT;\nv_n := v_n + (1); v_n := v_n * (2);"},
      {"DECLARE @n INT\nSELECT @n -= x + 1", "DECLARE v_n INT;\nv_n := trunc_for_int(v_n - (x + 1));"},
      {"DECLARE @n INT\nSELECT @n ^= 3", "DECLARE v_n INT;\nv_n := v_n # (3);"},
      // With FROM, row by row.
      {"DECLARE @s VARCHAR(100)\nSELECT @s += name + ',' FROM t WHERE id > 1",
       "DECLARE v_s VARCHAR(100);\nFOR select_row IN SELECT name AS c1 FROM t WHERE id > 1 LOOP v_s := CAST(v_s || "
       "(select_row.c1 || ',') AS VARCHAR(100)); END LOOP;"},
      {"DECLARE @s VARCHAR(100)\nSELECT @s +=N'a' + name FROM t",
       "DECLARE v_s VARCHAR(100);\nFOR select_row IN SELECT name AS c1 FROM t LOOP v_s := CAST( v_s || ('a' || select_row.c1) AS VARCHAR(100)); "
       "END LOOP;"},
      {"DECLARE @n INT\nSELECT @n+=1", "DECLARE v_n INT;\nv_n:= v_n + (1);"},
      // A plain assignment beside a compound one.
      {"DECLARE @n INT\nSELECT @n = 1, @n += 2", "DECLARE v_n INT;\nv_n := 1; v_n := v_n + (2);"},
      // Of a query's value.
      {"DECLARE @n INT\nSELECT @n += (SELECT COUNT(*) FROM t), @n -= (SELECT MAX(a) FROM t) * 2",
       "DECLARE v_n INT;\nv_n := v_n + ((SELECT COUNT(*) FROM t)); v_n := trunc_for_int(v_n - ((SELECT MAX(a) FROM t) * 2));"},
  };
  // Several compound items keep their order, since each reads what the one before it stored: from
  // @n = 3, "+= 1" and then "*= 2" give 8. The uneven blanks in "CAST( v_s" and "v_n:= v_n" follow
  // the source's spacing around the operator, so a change in how blanks are carried over shows up
  // here.
  ExpectBodies(cases, {.lf = false});
}

// A name without "@" before "=" in a select list is a column alias, not an assignment. It has to
// move behind the expression as AS Total, because PostgreSQL would read "Total = SUM(x)" as a
// comparison and return a boolean.
TEST(Select, ColumnAliases) {
  // A query that returns rows becomes OPEN cur FOR, since PL/pgSQL rejects a plain SELECT that has
  // no destination for its result. The cases also pin that an alias without AS stays that way, and
  // that a bracketed name with a blank is turned into a double-quoted one.
  const Case cases[] = {
      {"SELECT Total = SUM(x) FROM t", "OPEN cur FOR SELECT SUM(x) AS Total FROM t;"},
      {"SELECT a, Total = SUM(x) FROM t GROUP BY a", "OPEN cur FOR SELECT a, SUM(x) AS Total FROM t GROUP BY a;"},
      {"SELECT a AS x, b y, c FROM t", "OPEN cur FOR SELECT a AS x, b y, c FROM t;"},
      {"SELECT a [the name] FROM t", "OPEN cur FOR SELECT a \"the name\" FROM t;"},
      {"SELECT COUNT(*) AS n FROM t GROUP BY a HAVING COUNT(*) > 1 ORDER BY n DESC",
       "OPEN cur FOR SELECT COUNT(*) AS n FROM t GROUP BY a HAVING COUNT(*) > 1 ORDER BY n DESC NULLS LAST;"},
      {"SELECT ROW_NUMBER() OVER (ORDER BY a DESC) AS rn FROM t",
       "OPEN cur FOR SELECT ROW_NUMBER() OVER (ORDER BY a DESC NULLS LAST) AS rn FROM t;"},
  };
  ExpectBodies(cases, {.lf = false});
}

// TOP stands before the select list but LIMIT belongs after ORDER BY, so the count has to be held
// back until the end of its own query. In a sub-query that end is before the closing bracket, and
// in an assigning SELECT it is before LOOP.
TEST(Select, TopBecomesLimit) {
  // LIMIT takes an expression as it is, so the brackets of TOP (5) are dropped and ((SELECT n FROM
  // u) - 1) loses its outer pair. FETCH FIRST accepts just a simple count there, which is why v_n
  // + 1 keeps its brackets in the WITH TIES form.
  const Case cases[] = {
      {"SELECT TOP 10 a FROM t ORDER BY a", "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST LIMIT 10;"},
      {"SELECT TOP 10 a FROM t ORDER BY a;", "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST LIMIT 10;"},
      {"SELECT TOP (5) * FROM t", "OPEN cur FOR SELECT * FROM t LIMIT 5;"},
      {"select distinct top 1 a from t where b = 2", "open cur for select distinct a from t where b = 2 limit 1;"},
      {"DECLARE @n INT\nSELECT TOP (@n) a FROM t", "DECLARE v_n INT;\nOPEN cur FOR SELECT a FROM t LIMIT v_n;"},
      {"SELECT TOP 1 @a = a FROM t ORDER BY b",
       "FOR select_row IN SELECT a AS c1 FROM t ORDER BY b NULLS FIRST LIMIT 1 LOOP v_a := select_row.c1; END LOOP;"},
      {"SELECT d.a FROM (SELECT TOP 1 a FROM t ORDER BY a) d",
       "OPEN cur FOR SELECT d.a FROM (SELECT a FROM t ORDER BY a NULLS FIRST LIMIT 1) d;"},
      {"SELECT a FROM t WHERE a IN (SELECT TOP 3 b FROM u)",
       "OPEN cur FOR SELECT a FROM t WHERE a IN (SELECT b FROM u LIMIT 3);"},
      // WITH TIES: FETCH FIRST ... WITH TIES after the ORDER BY.
      {"SELECT TOP 5 WITH TIES a FROM t ORDER BY a",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST FETCH FIRST 5 ROWS WITH TIES;"},
      {"DECLARE @n INT\nSELECT TOP (@n + 1) WITH TIES a FROM t ORDER BY a DESC",
       "DECLARE v_n INT;\nOPEN cur FOR SELECT a FROM t ORDER BY a DESC NULLS LAST FETCH FIRST (v_n + 1) ROWS WITH TIES;"},
      // A sub-query's count: its brackets are the TOP's, and "*" after it is the select list.
      {"SELECT TOP (SELECT COUNT(*) FROM u) * FROM t", "OPEN cur FOR SELECT * FROM t LIMIT (SELECT COUNT(*) FROM u);"},
      {"SELECT TOP(SELECT n FROM u)a FROM t ORDER BY a",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST LIMIT (SELECT n FROM u);"},
      {"SELECT TOP ((SELECT n FROM u) - 1) a FROM t", "OPEN cur FOR SELECT a FROM t LIMIT (SELECT n FROM u) - 1;"},
      {"SELECT TOP (SELECT n FROM u) WITH TIES a FROM t ORDER BY a",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST FETCH FIRST ((SELECT n FROM u)) ROWS WITH TIES;"},
      // PERCENT: the ceiling of the share of the rows, counted by the same
      // FROM through HAVING, each group or distinct row once.
      {"SELECT TOP 10 PERCENT a FROM t", "OPEN cur FOR SELECT a FROM t LIMIT (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM t);"},
      {"SELECT TOP (5) PERCENT a, COUNT(*) FROM t JOIN u ON u.k = t.k WHERE b = 1 GROUP BY a HAVING COUNT(*) > 1 ORDER BY 2",
       "OPEN cur FOR SELECT a, COUNT(*) FROM t JOIN u ON u.k = t.k WHERE b = 1 GROUP BY a HAVING COUNT(*) > 1 ORDER BY 2 NULLS "
       "FIRST LIMIT (SELECT CEIL(COUNT(*) * 5 / 100.0) FROM (SELECT 1 FROM t JOIN u ON u.k = t.k WHERE b = 1 GROUP BY a HAVING "
       "COUNT(*) > 1) percent_rows);"},
      {"SELECT DISTINCT TOP 50 PERCENT a FROM t ORDER BY a",
       "OPEN cur FOR SELECT DISTINCT a FROM t ORDER BY a NULLS FIRST LIMIT (SELECT CEIL(COUNT(*) * 50 / 100.0) FROM (SELECT "
       "DISTINCT a FROM t) percent_rows);"},
      {"SELECT TOP 50 PERCENT WITH TIES a FROM t ORDER BY a",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST FETCH FIRST (SELECT CEIL(COUNT(*) * 50 / 100.0) FROM t) ROWS WITH "
       "TIES;"},
      {"SELECT TOP (100) PERCENT a FROM t ORDER BY a", "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST;"},
      {"SELECT TOP 50 PERCENT 1", "OPEN cur FOR SELECT 1 LIMIT (SELECT CEIL(COUNT(*) * 50 / 100.0));"},
  };
  // For PERCENT the division by 100.0 keeps the fraction: 10 percent of 25 rows is 250 / 100.0 =
  // 2.5, rounded up to 3, where whole-number division would give 2. With GROUP BY or DISTINCT the
  // rows are counted through the derived table percent_rows, because a direct COUNT(*) would count
  // the rows behind the groups. The ORDER BY is left out of the count, and 100 PERCENT needs no
  // limit at all.
  ExpectBodies(cases, {.lf = false});
}

// T-SQL sorts NULL below every value: each item of an ORDER BY says where
// NULLs go, whatever it sorts by and wherever the clause stands. Other
// sources and targets keep the clause as written.
TEST(Select, OrderBySortsNullsAsSqlServer) {
  // PostgreSQL's default is the opposite of T-SQL's, with NULL last when ascending and first when
  // descending. The values 2, NULL, 1 sorted ascending must come out as NULL, 1, 2, but without
  // NULLS FIRST they would be 1, 2, NULL. The words go right after the item and its direction,
  // before a comment, a comma or the ROWS of a window frame; behind a line comment they would be
  // lost.
  const Case cases[] = {
      {"SELECT a FROM t ORDER BY a -- first\n  , b DESC",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST -- first\n  , b DESC NULLS LAST;"},
      {"SELECT a FROM t ORDER BY a /* c */ DESC, [b]",
       "OPEN cur FOR SELECT a FROM t ORDER BY a /* c */ DESC NULLS LAST, b NULLS FIRST;"},
      {"select a from t order by a asc, 2", "open cur for select a from t order by a asc nulls first, 2 nulls first;"},
      {"SELECT a FROM t ORDER BY ISNULL(a, 0) DESC, CASE WHEN b = 1 THEN 0 ELSE 1 END",
       "OPEN cur FOR SELECT a FROM t ORDER BY COALESCE(a, 0) DESC NULLS LAST, "
       "CASE WHEN b = 1 THEN 0 ELSE 1 END NULLS FIRST;"},
      {"SELECT ROW_NUMBER() OVER (ORDER BY (SELECT NULL)) AS rn FROM t",
       "OPEN cur FOR SELECT ROW_NUMBER() OVER (ORDER BY (SELECT NULL) NULLS FIRST) AS rn FROM t;"},
      {"SELECT SUM(a) OVER (PARTITION BY b ORDER BY c ROWS UNBOUNDED PRECEDING) AS s FROM t",
       "OPEN cur FOR SELECT SUM(a) OVER (PARTITION BY b ORDER BY c NULLS FIRST ROWS UNBOUNDED PRECEDING) AS s FROM t;"},
      {"SELECT a FROM t WHERE a = (SELECT TOP 1 b FROM u ORDER BY c DESC)",
       "OPEN cur FOR SELECT a FROM t WHERE a = (SELECT b FROM u ORDER BY c DESC NULLS LAST LIMIT 1);"},
  };
  // The expected text also follows the letter case of the source: a lower-case "order by" gets
  // "nulls first" in lower case.
  ExpectBodies(cases, {.lf = false});
  // T-SQL has no NULLS FIRST or NULLS LAST, so nothing may be added when SQL Server is the target.
  const Case kept[] = {
      {"SELECT a FROM t ORDER BY a, b DESC;", "SELECT a FROM t ORDER BY a, b DESC;"},
      {"SELECT ROW_NUMBER() OVER (ORDER BY a) AS rn FROM t;", "SELECT ROW_NUMBER() OVER (ORDER BY a) AS rn FROM t;"},
  };
  ExpectBodies(kept, {.target = SQL_SQLSERVER, .lf = false});
  // A direction for NULLs that is already written must be neither doubled nor changed. With
  // PostgreSQL as the source the query also stays a plain SELECT, without OPEN cur FOR.
  const Case written[] = {
      {"SELECT a FROM t ORDER BY a DESC NULLS FIRST, b NULLS LAST;",
       "SELECT a FROM t ORDER BY a DESC NULLS FIRST, b NULLS LAST;"},
  };
  ExpectBodies(written, {.source = SQL_POSTGRESQL, .lf = false});
  // Oracle places NULLs as PostgreSQL does by default, last when ascending and first when
  // descending, so an item without an explicit place keeps its meaning unchanged. The query is
  // still opened as a cursor, unlike one from a PostgreSQL source.
  const Case oracle[] = {
      {"SELECT a FROM t ORDER BY a, b DESC;", "OPEN cur FOR SELECT a FROM t ORDER BY a, b DESC;"},
      {"SELECT a FROM t ORDER BY a DESC NULLS FIRST;", "OPEN cur FOR SELECT a FROM t ORDER BY a DESC NULLS FIRST;"},
  };
  ExpectBodies(oracle, {.source = SQL_ORACLE, .lf = false});
}

// OFFSET ... FETCH: a count that is an expression gets brackets; the query
// stays one statement.
TEST(Select, OffsetFetchCountsStayInTheQuery) {
  // The brackets must enclose the whole count. "(@p - 1) * @s" begins with a bracket but is not
  // enclosed by it, so it gets another pair, while "(@s)" and "(@s * 2)" are enclosed already and
  // get none. A number or a single variable needs no brackets. For page 3 of size 20 the offset is
  // (3 - 1) * 20 = 40.
  const Case cases[] = {
      {"SELECT a FROM t ORDER BY a OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY",
       "OPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY;"},
      {"DECLARE @p INT, @s INT\nSELECT a FROM t ORDER BY a OFFSET (@p - 1) * @s ROWS FETCH NEXT @s ROWS ONLY",
       "DECLARE v_p INT; v_s INT;\nOPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST "
       "OFFSET ((v_p - 1) * v_s) ROWS FETCH NEXT v_s ROWS ONLY;"},
      {"DECLARE @s INT\nSELECT a FROM t ORDER BY a OFFSET @s ROWS FETCH FIRST @s + 1 ROW ONLY",
       "DECLARE v_s INT;\nOPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST OFFSET v_s ROWS FETCH FIRST (v_s + 1) ROW ONLY;"},
      {"DECLARE @s INT\nSELECT a FROM t ORDER BY a OFFSET (@s) ROWS FETCH NEXT (@s * 2) ROWS ONLY",
       "DECLARE v_s INT;\nOPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST OFFSET (v_s) ROWS FETCH NEXT (v_s * 2) ROWS ONLY;"},
      {"DECLARE @s INT\nSELECT a FROM t ORDER BY a OFFSET @s ROWS\nSELECT 1",
       "DECLARE v_s INT;\nOPEN cur FOR SELECT a FROM t ORDER BY a NULLS FIRST OFFSET v_s ROWS;\nOPEN cur2 FOR SELECT 1;"},
  };
  // FETCH can also start a cursor statement in T-SQL, so after OFFSET ... ROWS the parser has to
  // take it as part of the query. The last case is the reverse: OFFSET without FETCH ends the
  // query, and the SELECT on the next line gets a cursor of its own.
  ExpectBodies(cases, {.lf = false});
}

// TOP in a branch of UNION, EXCEPT or INTERSECT limits that branch only; an
// ORDER BY after the last branch orders the whole query.
TEST(Select, TopStaysWithItsSetBranch) {
  // A bare LIMIT at the end of a set query applies to the combined result. "TOP 1 ... UNION ALL
  // TOP 2" can return three rows, but an unbracketed LIMIT 2 at the end would allow two. So a
  // limited branch is put in brackets, and a final ORDER BY stays outside them.
  const Case cases[] = {
      // A PL/pgSQL statement cannot begin with "(": the first branch becomes
      // a derived table.
      {"SELECT TOP 1 a FROM t UNION ALL SELECT TOP 2 b FROM u ORDER BY a",
       "OPEN cur FOR SELECT * FROM (SELECT a FROM t LIMIT 1) s UNION ALL (SELECT b FROM u LIMIT 2) ORDER BY a NULLS FIRST;"},
      {"select top 1 a from t union select b from u",
       "open cur for select * from (select a from t limit 1) s union select b from u;"},
      // SET @v = (query) keeps the query as its value.
      {"SET @c = (SELECT TOP 1 a FROM t UNION ALL SELECT TOP 1 b FROM u)",
       "v_c := (SELECT * FROM (SELECT a FROM t LIMIT 1) s UNION ALL (SELECT b FROM u LIMIT 1));"},
      {"SELECT a FROM t UNION SELECT TOP 3 b FROM u ORDER BY 1",
       "OPEN cur FOR SELECT a FROM t UNION (SELECT b FROM u LIMIT 3) ORDER BY 1 NULLS FIRST;"},
      {"SELECT a FROM t EXCEPT SELECT TOP 1 b FROM u INTERSECT SELECT TOP (2) c FROM v",
       "OPEN cur FOR SELECT a FROM t EXCEPT (SELECT b FROM u LIMIT 1) INTERSECT (SELECT c FROM v LIMIT 2);"},
      // A branch in parentheses keeps its own ORDER BY.
      {"SELECT a FROM t UNION ALL (SELECT TOP 1 b FROM u ORDER BY b) ORDER BY a",
       "OPEN cur FOR SELECT a FROM t UNION ALL (SELECT b FROM u ORDER BY b NULLS FIRST LIMIT 1) ORDER BY a NULLS FIRST;"},
      {"INSERT INTO w (x) (SELECT TOP 1 a FROM t ORDER BY a DESC) UNION ALL (SELECT TOP 1 b FROM u ORDER BY b)",
       "INSERT INTO w (x) (SELECT a FROM t ORDER BY a DESC NULLS LAST LIMIT 1) UNION ALL "
       "(SELECT b FROM u ORDER BY b NULLS FIRST LIMIT 1);"},
      {"INSERT INTO w SELECT TOP 2 a FROM t UNION ALL SELECT TOP 3 b FROM u",
       "INSERT INTO w (SELECT a FROM t LIMIT 2) UNION ALL (SELECT b FROM u LIMIT 3);"},
      // Embedded queries.
      {"SELECT @c = COUNT(*) FROM (SELECT TOP 2 a FROM t UNION ALL SELECT TOP 3 b FROM u) d",
       "SELECT COUNT(*) INTO v_c FROM ((SELECT a FROM t LIMIT 2) UNION ALL (SELECT b FROM u LIMIT 3)) d;"},
      {"SELECT @c = SUM(x) FROM ((SELECT TOP 1 a AS x FROM t ORDER BY a) UNION (SELECT TOP 1 b FROM u ORDER BY b)) d",
       "SELECT SUM(x) INTO v_c FROM ((SELECT a AS x FROM t ORDER BY a NULLS FIRST LIMIT 1) UNION "
       "(SELECT b FROM u ORDER BY b NULLS FIRST LIMIT 1)) d;"},
      {"DELETE FROM w WHERE x IN ((SELECT TOP 1 a FROM t ORDER BY a) UNION ALL (SELECT TOP 1 b FROM u ORDER BY b))",
       "DELETE FROM w WHERE x IN ((SELECT a FROM t ORDER BY a NULLS FIRST LIMIT 1) UNION ALL (SELECT b FROM u "
       "ORDER BY b NULLS FIRST LIMIT 1));"},
      {"DELETE FROM w WHERE x IN (SELECT a FROM t UNION SELECT TOP 1 b FROM u)",
       "DELETE FROM w WHERE x IN (SELECT a FROM t UNION (SELECT b FROM u LIMIT 1));"},
      // PERCENT counts its own branch's rows.
      {"SELECT TOP 10 PERCENT a FROM t UNION SELECT b FROM u",
       "OPEN cur FOR SELECT * FROM (SELECT a FROM t LIMIT (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM t)) s UNION SELECT b FROM u;"},
  };
  // The derived table s is needed where the query opens the statement or is the value of SET.
  // After INSERT INTO w or inside the brackets of FROM, a first branch in plain brackets is
  // enough. EXCEPT and INTERSECT keep their written order without further brackets, because
  // INTERSECT binds tighter in both languages.
  ExpectBodies(cases, {.lf = false});
}

// A hint list is removed only up to its ")"; WITH (...) after OPENJSON names
// the result's columns: a subquery over the rows openjson_rows gives, each
// column the value at its path (the column's name by default) in its type.
TEST(Select, HintListsAndResultColumns) {
  // The semicolon for the unclosed hint list goes before "-- no end", since behind it the line
  // comment would swallow it. For OPENJSON each declared type is translated inside the CAST:
  // NVARCHAR(50) to VARCHAR(50), NVARCHAR(MAX) to TEXT and BIT to BOOLEAN. CROSS APPLY becomes
  // CROSS JOIN LATERAL because the subquery reads t.doc from the table to its left.
  const Case cases[] = {
      // Not closed: it stays, in its statement, and so does what follows it,
      // comments included.
      {"SELECT a FROM t WITH (NOLOCK -- no end\nSELECT b FROM u",
       "OPEN cur FOR SELECT a FROM t WITH (NOLOCK; -- no end\nOPEN cur2 FOR SELECT b FROM u;"},
      {"SELECT j.id FROM OPENJSON(@d) WITH (id INT '$.id', name NVARCHAR(50) '$.name') AS j WHERE j.id = 1",
       "OPEN cur FOR SELECT j.id FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, "
       "CAST(JSON_VALUE(openjson_row, '$.name') AS VARCHAR(50)) AS name FROM openjson_rows(@d) AS openjson_row) AS j "
       "WHERE j.id = 1;"},
      {"SELECT j.id FROM t CROSS APPLY OPENJSON(t.doc) WITH (id INT) AS j WHERE j.id = 1",
       "OPEN cur FOR SELECT j.id FROM t CROSS JOIN LATERAL (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS "
       "id FROM openjson_rows(t.doc) AS openjson_row) AS j WHERE j.id = 1;"},
      // No alias: one is given. A name with a blank is quoted in its path;
      // AS JSON reads the fragment; N before a path goes.
      {"SELECT * FROM OPENJSON(@d, '$.a') WITH ([Order Id] INT, doc NVARCHAR(MAX) '$.d' AS JSON, "
       "k BIT N'strict $.k')",
       "OPEN cur FOR SELECT * FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.\"Order Id\"') AS INT) AS \"Order Id\", "
       "CAST(JSON_QUERY(openjson_row, '$.d') AS TEXT) AS doc, CAST(JSON_VALUE(openjson_row, 'strict $.k') AS BOOLEAN) "
       "AS k FROM openjson_rows(@d, '$.a') AS openjson_row) AS openjson;"},
      // A binary column's text is Base64, decoded.
      {"SELECT j.photo FROM OPENJSON(@d) WITH (photo VARBINARY(MAX), b BINARY(4) '$.b') AS j",
       "OPEN cur FOR SELECT j.photo FROM (SELECT decode(JSON_VALUE(openjson_row, '$.photo'), 'base64') AS photo, "
       "decode(JSON_VALUE(openjson_row, '$.b'), 'base64') AS b FROM openjson_rows(@d) AS openjson_row) AS j;"},
      // A definition not read: the list stays as written.
      {"SELECT * FROM OPENJSON(@d) WITH (id INT '$.id' 7) AS j",
       "OPEN cur FOR SELECT * FROM OPENJSON(@d) WITH (id INT '$.id' 7) AS j;"},
      {"SELECT x FROM f(1) WITH (NOLOCK) WHERE x = 1", "OPEN cur FOR SELECT x FROM f(1) WHERE x = 1;"},
  };
  // The same WITH after a function call has two meanings: after f(1) it is a hint list and goes,
  // after OPENJSON it describes columns. When its definition cannot be read, the OPENJSON call
  // stays as well as the list, so the two still fit together.
  ExpectBodies(cases, {.lf = false});
}

// Table hints are dropped in each place T-SQL allows them: before the alias, after it, and in the
// old form without WITH. The list may hold brackets of its own, as in INDEX(ix_a), so its end is
// the matching bracket and not the first one.
TEST(Select, FromJoinsAndHints) {
  // "((SELECT" after FROM may open a bracketed join or a bracketed set query. What follows the
  // inner closing bracket tells them apart: an alias and a JOIN in one case, UNION in the other.
  // Taking one for the other would misplace the end of the FROM clause and so the start of the
  // next statement.
  const Case cases[] = {
      {"SELECT a.x FROM dbo.t1 WITH (NOLOCK) a INNER JOIN dbo.t2 b ON a.id = b.id",
       "OPEN cur FOR SELECT a.x FROM t1 a INNER JOIN t2 b ON a.id = b.id;"},
      {"SELECT a.x FROM t1 a WITH (NOLOCK) JOIN t2 b WITH (NOLOCK) ON a.id = b.id WHERE a.x > 1",
       "OPEN cur FOR SELECT a.x FROM t1 a JOIN t2 b ON a.id = b.id WHERE a.x > 1;"},
      {"SELECT x FROM t1 WITH (NOLOCK, INDEX(ix_a))\nWHERE x = 1", "OPEN cur FOR SELECT x FROM t1\nWHERE x = 1;"},
      {"SELECT x FROM t1 (NOLOCK) LEFT OUTER JOIN dbo.t2 WITH (ROWLOCK) ON t1.id = t2.id",
       "OPEN cur FOR SELECT x FROM t1 LEFT OUTER JOIN t2 ON t1.id = t2.id;"},
      {"SELECT x FROM [dbo].[t1] AS p, dbo.t2 q WHERE p.id = q.id",
       "OPEN cur FOR SELECT x FROM t1 AS p, t2 q WHERE p.id = q.id;"},
      {"SELECT x FROM t1 CROSS JOIN t2", "OPEN cur FOR SELECT x FROM t1 CROSS JOIN t2;"},
      // A join in parentheses whose first table is a query; a query in parentheses.
      {"SELECT x FROM t1 p, ((SELECT k FROM t2) AS s FULL OUTER JOIN (SELECT k FROM t3) AS u ON s.k = u.k) WHERE p.k = s.k",
       "OPEN cur FOR SELECT x FROM t1 p, ((SELECT k FROM t2) AS s FULL OUTER JOIN (SELECT k FROM t3) AS u ON s.k = u.k) "
       "WHERE p.k = s.k;"},
      {"SELECT x FROM ((SELECT k FROM t2) s JOIN t3 ON t3.k = s.k)\nSELECT 1",
       "OPEN cur FOR SELECT x FROM ((SELECT k FROM t2) s JOIN t3 ON t3.k = s.k);\nOPEN cur2 FOR SELECT 1;"},
      {"SELECT x FROM ((SELECT k FROM t2) UNION (SELECT k FROM t3)) s WHERE s.k = 1",
       "OPEN cur FOR SELECT x FROM ((SELECT k FROM t2) UNION (SELECT k FROM t3)) s WHERE s.k = 1;"},
      {"SELECT x FROM t1 a JOIN (SELECT id FROM t2 WITH (NOLOCK)) b ON a.id = b.id",
       "OPEN cur FOR SELECT x FROM t1 a JOIN (SELECT id FROM t2) b ON a.id = b.id;"},
      {"SELECT x FROM t WHERE EXISTS (SELECT 1 FROM u WITH (NOLOCK) WHERE u.id = t.id)",
       "OPEN cur FOR SELECT x FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.id = t.id);"},
      {"SELECT a FROM t UNION ALL SELECT b FROM dbo.u ORDER BY 1",
       "OPEN cur FOR SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1 NULLS FIRST;"},
      // Join hints: PostgreSQL chooses the join's method; MERGE starts no statement.
      {"SELECT x FROM t1 a INNER HASH JOIN t2 b ON a.id = b.id LEFT OUTER MERGE JOIN t3 c ON c.id = a.id",
       "OPEN cur FOR SELECT x FROM t1 a INNER /* HASH */ JOIN t2 b ON a.id = b.id LEFT OUTER /* MERGE */ JOIN t3 c ON "
       "c.id = a.id;"},
      {"SELECT x FROM t1 a inner loop join t2 b ON a.id = b.id RIGHT REMOTE JOIN t3 c ON c.id = a.id\nSELECT 1",
       "OPEN cur FOR SELECT x FROM t1 a inner /* loop */ join t2 b ON a.id = b.id RIGHT /* REMOTE */ JOIN t3 c ON c.id "
       "= a.id;\nOPEN cur2 FOR SELECT 1;"},
  };
  // Unlike table hints, join hints stay visible as comments, in the letter case of the source. The
  // trailing "SELECT 1" of some cases checks that the query ended where it should: it must come
  // out as a second statement with the cursor cur2.
  ExpectBodies(cases, {.lf = false});
}

// With SQL Server as the target the query passes through in its own dialect. TOP does not become
// LIMIT, the hints are kept, and no cursor is opened, because a T-SQL procedure returns rows from
// a plain SELECT.
TEST(Select, HintsStayForSqlServer) {
  const Case cases[] = {
      {"SELECT TOP 10 a FROM t WITH (NOLOCK) ORDER BY a", "SELECT TOP 10 a FROM t WITH (NOLOCK) ORDER BY a;"},
      {"SELECT a FROM t FULL OUTER HASH JOIN u ON u.k = t.k", "SELECT a FROM t FULL OUTER HASH JOIN u ON u.k = t.k;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER, .lf = false});
}

// T-SQL lets statements follow each other without ";", but PL/pgSQL requires one after each. The
// parser therefore has to find the end of a query from the word that starts the next statement,
// and write the missing semicolon there.
TEST(Select, EndsBeforeTheNextStatement) {
  // The position after a table name is the delicate one, because an alias without AS may stand
  // there. In "t1 x" the x is an alias, but SET or SELECT on the next line must not be taken for
  // one. A second query that returns rows uses cur2, as cur already holds the first.
  const Case cases[] = {
      {"SELECT a FROM t\nSET @x = 1", "OPEN cur FOR SELECT a FROM t;\nv_x := 1;"},
      {"DECLARE @n INT\nSELECT @n = COUNT(*) FROM t WHERE x = 1\nSET @x = @n",
       "DECLARE v_n INT;\nSELECT COUNT(*) INTO v_n FROM t WHERE x = 1;\nv_x := v_n;"},
      {"SELECT @a = 1\nSET @b = 2", "v_a := 1;\nv_b := 2;"},
      {"SELECT a FROM t1 x\nSELECT b FROM t2", "OPEN cur FOR SELECT a FROM t1 x;\nOPEN cur2 FOR SELECT b FROM t2;"},
  };
  ExpectBodies(cases, {.lf = false});
}

// The options after FOR XML are separated by commas, and the clause follows a complete FROM or
// WHERE. It must be read to its end as part of the query, or its remainder would be taken for a
// new statement.
TEST(Select, ForXmlJsonAndBrowseBelongToTheQuery) {
  // PATH('') has a counterpart in string_agg, with the values escaped unless TYPE is given. Plain
  // FOR JSON AUTO is rebuilt from JSON functions, and json_strip_nulls drops NULL members as T-SQL
  // does without INCLUDE_NULL_VALUES. The forms without such a rewrite here, such as RAW, EXPLICIT
  // or JSON with options, stay in the query as written. A source that already says OPEN cur FOR
  // must not get it twice.
  const Case cases[] = {
      {"SELECT name FROM t FOR XML PATH('')",
       "OPEN cur FOR SELECT string_agg(pellador_xml_escaped(concat(name)), '') FROM t;"},
      {"SELECT name FROM t FOR XML PATH(''), TYPE\nSET @x = 1",
       "OPEN cur FOR SELECT string_agg(concat(name), '') FROM t;\nv_x := 1;"},
      {"SELECT a FROM t FOR XML RAW('row'), ROOT('rows'), ELEMENTS XSINIL, BINARY BASE64",
       "OPEN cur FOR SELECT a FROM t FOR XML RAW('row'), ROOT('rows'), ELEMENTS XSINIL, BINARY BASE64;"},
      {"SELECT a FROM t FOR XML AUTO, XMLSCHEMA('urn:x'), TYPE",
       "OPEN cur FOR SELECT a FROM t FOR XML AUTO, XMLSCHEMA('urn:x'), TYPE;"},
      {"SELECT a FROM t FOR XML EXPLICIT", "OPEN cur FOR SELECT a FROM t FOR XML EXPLICIT;"},
      {"SELECT a FROM t FOR JSON AUTO", "OPEN cur FOR SELECT json_strip_nulls(json_agg(json_build_object('a', a))) FROM t;"},
      {"OPEN cur FOR SELECT a FROM t FOR JSON PATH, ROOT('r'), INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER;",
       "OPEN cur FOR SELECT a FROM t FOR JSON PATH, ROOT('r'), INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER;"},
      {"SELECT a FROM t FOR BROWSE", "OPEN cur FOR SELECT a FROM t FOR BROWSE;"},
      {"SELECT a FROM t UNION SELECT b FROM u FOR XML PATH",
       "OPEN cur FOR SELECT a FROM t UNION SELECT b FROM u FOR XML PATH;"},
      // In a sub-query the "," after the clause is the caller's.
      {"SET @s = STUFF((SELECT ',' + name FROM t FOR XML PATH('')), 1, 1, '')",
       "v_s := (SELECT string_agg(pellador_xml_escaped(name), ',') FROM t);"},
      {"SET @x = (SELECT name FROM t FOR XML PATH(''), TYPE)\nSET @y = 1",
       "v_x := (SELECT string_agg(concat(name), '') FROM t);\nv_y := 1;"},
  };
  // In the STUFF case the source builds ",a,b" from the rows a and b and then cuts the first
  // character to get "a,b". string_agg puts the comma between the values, which gives "a,b" at
  // once, so both STUFF and the leading comma disappear.
  ExpectBodies(cases, {.lf = false});
}

// A query in the brackets of SET supplies a value, so it opens no cursor and keeps its brackets.
// The rewrites of TOP, hints, NULL order and "Total =" aliases still have to work inside it.
TEST(Select, QueriesInsideSet) {
  const Case cases[] = {
      {"SET @x = (SELECT TOP 1 c FROM t WITH (NOLOCK) ORDER BY d)", "v_x := (SELECT c FROM t ORDER BY d NULLS FIRST LIMIT 1);"},
      {"SET @x = (SELECT Total = SUM(c) FROM t)", "v_x := (SELECT SUM(c) AS Total FROM t);"},
  };
  ExpectBodies(cases, {.lf = false});
  // For SQL Server the same SET turns into an assigning SELECT. The variable goes into the select
  // list, so it has to stand behind TOP 1 and before the column.
  const Case sqlserver[] = {
      {"SET @x = (SELECT TOP 1 c FROM t)", "SELECT TOP 1 @x = c FROM t;"},
  };
  ExpectBodies(sqlserver, {.target = SQL_SQLSERVER, .lf = false});
}

// Outside a routine there is no PL/pgSQL block, so a query stays a plain SELECT without a cursor.
TEST(Select, OutsideRoutineDelimiterOnlyBeforeGo) {
  // The final statement of a script gets no semicolon when the source has none. Before GO one is
  // needed, because GO itself is replaced by a blank and would no longer separate the batches;
  // that blank is why "\n \n" is expected.
  const Case cases[] = {
      {"SELECT a FROM t", "SELECT a FROM t"},
      {"SELECT a FROM t\nGO\n", "SELECT a FROM t;\n \n"},
  };
  ExpectBodies(cases, {.routine = ROUTINE_NONE, .lf = false});
}

// This calls the parser directly to check the tokens and counts it reports to its caller, which
// the comparisons of whole texts cannot show.
TEST(Select, ResultSetsAndReports) {
  Scan scan("SELECT a, b AS c FROM t1 x WHERE a = 1", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  // No CREATE PROCEDURE is scanned here, so the routine's type is set by hand before parsing.
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  // ParseSelectStatement expects its first keyword to have been read already and takes that token
  // as an argument.
  Token* select = p.GetNextToken();
  int result_sets = 0;
  Token* list_end = nullptr;
  Token* from_end = nullptr;
  Token* where_end = nullptr;
  TokenRefList firsts, items, targets;
  EXPECT_TRUE(p.ParseSelectStatement(select, ROUTINE_PROCEDURE, SELECT_STATEMENT, &result_sets, &list_end, &firsts, &items, &targets, nullptr,
                                     &from_end, &where_end));
  EXPECT_EQ(result_sets, 1);
  // The routine remembers the token of its first statement, here the very SELECT that was passed
  // in.
  EXPECT_EQ(SqlParserTestAccess::Routine(p).first_statement, select);
  // The ASSERT lines stop the test before a null token or a missing list entry is used. The end of
  // the select list is the alias "c" and not the column "b", so text added behind this token comes
  // after the whole last item.
  ASSERT_NE(list_end, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(list_end), "c");
  // Both lists get one entry for each item of "a, b AS c". The entry in items for the second one
  // is its alias.
  EXPECT_EQ(firsts.count, 2);
  ASSERT_EQ(items.count, 2);
  EXPECT_EQ(testing_sqlparser::TextOf(items.tail->token), "c");
  // No item assigns to a variable, so there is no target to report.
  EXPECT_EQ(targets.count, 0);
  // The end of FROM includes the alias: it is "x" and not "t1". In the same way the end of WHERE
  // is the last token of its condition.
  ASSERT_NE(from_end, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(from_end), "x");
  ASSERT_NE(where_end, nullptr);
  EXPECT_EQ(testing_sqlparser::TextOf(where_end), "1");
  // The parse must leave the routine's context empty again, so that the next statement does not
  // start inside this one.
  EXPECT_EQ(SqlParserTestAccess::Routine(p).context.count, 0);

  // Without a first token there is nothing to parse and the call reports failure. The short call
  // also shows that the later out parameters may be omitted.
  EXPECT_FALSE(p.ParseSelectStatement(nullptr, ROUTINE_PROCEDURE, SELECT_STATEMENT, nullptr));
}

// A SELECT that assigns variables sends no rows to the caller, so the count of result sets must
// stay 0 although the statement has a FROM clause and parses successfully.
TEST(Select, AssignmentReturnsNoResultSet) {
  Scan scan("SELECT @a = x FROM t", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  int result_sets = 0;
  EXPECT_TRUE(p.ParseSelectStatement(p.GetNextToken(), ROUTINE_PROCEDURE, SELECT_STATEMENT, &result_sets));
  EXPECT_EQ(result_sets, 0);
}

// The table list holds one entry per comma-separated source. t2 is joined to t1 and adds no entry,
// so three tables give a count of 2.
TEST(Select, FromClauseTableList) {
  Scan scan("FROM dbo.t1 WITH (NOLOCK) a INNER JOIN dbo.t2 b ON a.id = b.id, t3", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* from = nullptr;
  Token* from_end = nullptr;
  TokenTupleList tables;
  // With a null first argument the parser reads the FROM keyword itself.
  EXPECT_TRUE(p.ParseSelectFromClause(nullptr, false, &from, &from_end, nullptr, true, &tables));
  ASSERT_EQ(tables.count, 2);
  // First() is the name by which the query refers to the table and Second() the table's own name
  // without its schema. For "dbo.t1 ... a" they are "a" and "t1"; t3 has no alias, so First() is
  // its name.
  EXPECT_EQ(testing_sqlparser::TextOf(tables.head->First()), "a");
  EXPECT_EQ(testing_sqlparser::TextOf(tables.head->Second()), "t1");
  EXPECT_EQ(testing_sqlparser::TextOf(tables.tail->First()), "t3");
  EXPECT_EQ(testing_sqlparser::TextOf(from_end), "t3");
}

// PostgreSQL accepts a SELECT without FROM, so a missing clause counts as success and the output
// gains no text.
TEST(Select, NoFromAddsNothingForPostgres) {
  Scan scan("SELECT 1", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* from = p.GetNextToken();
  // The out pointer starts as a real token, so that the null found after the call shows that the
  // parser cleared it.
  Token* out = from;
  EXPECT_TRUE(p.ParseSelectFromClause(from, false, &out, nullptr, nullptr, false, nullptr));
  EXPECT_EQ(out, nullptr);
  p.GetNextToken();
  EXPECT_EQ(scan.Output(), "SELECT 1");
}

TEST(Select, WhereClause) {
  {
    Scan scan("WHERE CURRENT OF c", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* where = nullptr;
    Token* end = nullptr;
    // Under WHERE_OF_DELETE the cursor named after CURRENT OF is recorded in the routine. The call
    // succeeds with a WHERE token but a null end, so a caller has to allow for a clause without an
    // end token.
    EXPECT_TRUE(p.ParseWhereClause(WHERE_OF_DELETE, &where, &end, nullptr));
    EXPECT_NE(where, nullptr);
    EXPECT_EQ(end, nullptr);
    ASSERT_EQ(SqlParserTestAccess::Routine(p).current_of_cursors.count, 1);
    EXPECT_EQ(testing_sqlparser::TextOf(SqlParserTestAccess::Routine(p).current_of_cursors.head->token), "c");
  }
  {
    Scan scan("WHERE CURRENT OF c", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    // The same text in another kind of statement is still accepted, but no cursor is recorded. The
    // null arguments show that a caller may ignore the positions.
    EXPECT_TRUE(p.ParseWhereClause(WHERE_OF_OTHER, nullptr, nullptr, nullptr));
    EXPECT_EQ(SqlParserTestAccess::Routine(p).current_of_cursors.count, 0);
  }
  {
    Scan scan("SET x = 1", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    // A missing WHERE gives false and consumes nothing: the next read must still return SET, or
    // the caller would lose the start of what follows.
    EXPECT_FALSE(p.ParseWhereClause(WHERE_OF_UPDATE, nullptr, nullptr, nullptr));
    EXPECT_TRUE(Token::IsWord(p.GetNextToken(), "SET"));
  }
  {
    Scan scan("WHERE a = @b AND c = 1", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* end = nullptr;
    // The end is the last token of the whole condition, "1", and not that of the part before AND.
    EXPECT_TRUE(p.ParseWhereClause(WHERE_OF_UPDATE, nullptr, &end, nullptr));
    EXPECT_EQ(testing_sqlparser::TextOf(end), "1");
  }
}

// GetSelectStart tells whether a query begins at the current position, either directly or behind
// an opening bracket. A caller needs that to separate "(SELECT 1)" from an expression such as "(1
// + 2)".
TEST(Select, GetSelectStart) {
  {
    Scan scan("(SELECT 1)", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    // The bracket is returned and counts as read, but the SELECT looked at behind it must still be
    // there for the next read.
    Token* open = p.GetSelectStart();
    EXPECT_TRUE(Token::IsChar(open, '('));
    EXPECT_TRUE(Token::IsWord(p.GetNextToken(), "SELECT"));
  }
  {
    Scan scan("WITH x AS (SELECT 1) SELECT * FROM x", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* with = p.GetSelectStart();
    EXPECT_TRUE(Token::IsWord(with, "WITH"));
    // The WITH token can be handed straight on to ParseSelectStatement. That call has to take both
    // the common table expression and the main query behind it, so no token is left afterwards.
    EXPECT_TRUE(p.ParseSelectStatement(with, ROUTINE_NONE, SELECT_SUBSELECT, nullptr));
    EXPECT_EQ(p.GetNextToken(), nullptr);
  }
  {
    Scan scan("(1 + 2)", SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    // The bracket opens no query, so the result is null and the bracket is put back. The caller
    // can then read the expression from its beginning.
    EXPECT_EQ(p.GetSelectStart(), nullptr);
    EXPECT_TRUE(Token::IsChar(p.GetNextToken(), '('));
  }
}

// VALUES as a statement of its own becomes a SELECT. Outside a routine it gets neither a cursor
// nor a final semicolon.
TEST(Select, ValuesStatement) {
  const Case cases[] = {
      {"VALUES (1, 2)", "SELECT (1, 2)"},
  };
  ExpectBodies(cases, {.routine = ROUTINE_NONE, .lf = false});
  // With INTO the brackets around the values have to go: "SELECT (1, 2)" would give one row value,
  // while x and y need two separate columns, so that x gets 1 and y gets 2. DB2 is set as the
  // source because this form belongs to its dialect.
  const Case into[] = {
      {"VALUES (1, 2) INTO x, y", "SELECT 1, 2 INTO x, y"},
  };
  ExpectBodies(into, {.routine = ROUTINE_NONE, .source = SQL_DB2, .lf = false});
}

}  // namespace
