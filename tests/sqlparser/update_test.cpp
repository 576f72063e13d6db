// UPDATE: the general form and T-SQL's UPDATE ... SET ... FROM.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

TEST(UpdateFrom, OwnTableLeavesTheFromClause) {
  const Case cases[] = {
      {"update t set c = 1 from t a join u b on a.id = b.id where b.x = 1",
       "update t as a set c = 1 from u b where b.x = 1 and a.id = b.id;"},
      {"UPDATE a SET a.c = b.c FROM dbo.t a INNER JOIN u b ON a.id = b.id",
       "UPDATE t AS a SET c = b.c FROM u b WHERE a.id = b.id;"},
      {"UPDATE t SET c = 1 FROM t, u WHERE t.id = u.id OR u.k = 2",
       "UPDATE t SET c = 1 FROM u WHERE t.id = u.id OR u.k = 2;"},
      {"UPDATE t SET c = 1 FROM u, t WHERE t.id = u.id", "UPDATE t SET c = 1 FROM u WHERE t.id = u.id;"},
      {"UPDATE t SET c = 1 FROM u JOIN t ON u.id = t.id JOIN v ON v.id = t.v",
       "UPDATE t SET c = 1 FROM u, v WHERE u.id = t.id AND v.id = t.v;"},
      {"UPDATE a SET c = 1 FROM t a JOIN u b ON a.id = b.id OR b.k = 1 WHERE a.x = 1 OR a.y = 2",
       "UPDATE t AS a SET c = 1 FROM u b WHERE (a.x = 1 OR a.y = 2) AND (a.id = b.id OR b.k = 1);"},
      {"UPDATE a SET c = 1 FROM t a WHERE a.k = 1", "UPDATE t AS a SET c = 1 WHERE a.k = 1;"},
      {"UPDATE t SET a = (SELECT MAX(x) FROM u) FROM t WHERE t.k = 1",
       "UPDATE t SET a = (SELECT MAX(x) FROM u) WHERE t.k = 1;"},
      {"UPDATE a SET c = 1 FROM t a WITH (NOLOCK) JOIN u ON u.id = a.id",
       "UPDATE t AS a SET c = 1 FROM u WHERE u.id = a.id;"},
      {"UPDATE a SET c = 1 FROM t a INNER MERGE JOIN u ON u.id = a.id INNER HASH JOIN v ON v.id = a.id",
       "UPDATE t AS a SET c = 1 FROM u, v WHERE u.id = a.id AND v.id = a.id;"},
  };
  ExpectBodies(cases, {.lf = false});
}

// An ON with no condition moves nothing; copying it once ran on over its own
// copies for ever.
TEST(UpdateFrom, JoinWithoutConditionEnds) {
  const Case cases[] = {
      {"UPDATE t SET c = 1 FROM t JOIN u ON, v", "UPDATE t SET c = 1 FROM u, v;"},
      {"UPDATE t SET c = 1 FROM t JOIN u ON", "UPDATE t SET c = 1 FROM u ;"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(UpdateFrom, OtherFormsKeepTheirShape) {
  const Case cases[] = {
      // The own table in an outer join: the target is the joined row, by its address.
      {"UPDATE t SET c = 1 FROM t a LEFT JOIN u b ON a.id = b.id",
       "UPDATE t AS target_row SET c = 1 FROM t a LEFT JOIN u b ON a.id = b.id WHERE target_row.ctid = a.ctid;"},
      {"UPDATE t SET c = u.c FROM u WHERE t.id = u.id", "UPDATE t SET c = u.c FROM u WHERE t.id = u.id;"},
      {"UPDATE t SET c = 1 WHERE k = 2", "UPDATE t SET c = 1 WHERE k = 2;"},
      {"UPDATE [dbo].[t] SET c = 1", "UPDATE t SET c = 1;"},
      {"UPDATE a SET c = 1 FROM (SELECT id FROM t) a", "UPDATE a SET c = 1 FROM (SELECT id FROM t) a;"},
  };
  ExpectBodies(cases, {.lf = false});
}

// OPENJSON's WITH (columns) is no table hint: the document becomes a
// subquery, as in a query's FROM, and APPLY of it becomes LATERAL.
TEST(UpdateFrom, OpenJsonWithIsATable) {
  const Case cases[] = {
      {"UPDATE t SET c = j.c FROM OPENJSON(@a) WITH (c INT '$.n') AS j WHERE t.id = 1",
       "UPDATE t SET c = j.c FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.n') AS INT) AS c FROM openjson_rows(@a) AS "
       "openjson_row) AS j WHERE t.id = 1;"},
      {"UPDATE t SET c = 1 FROM t JOIN OPENJSON(@a) WITH (id INT) ON id = t.id",
       "UPDATE t SET c = 1 FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM openjson_rows(@a) AS "
       "openjson_row) AS openjson WHERE id = t.id;"},
      {"UPDATE t SET c = j.c FROM t OUTER APPLY OPENJSON(t.d) WITH (c INT) j",
       "UPDATE t AS target_row SET c = j.c FROM t LEFT JOIN LATERAL (SELECT CAST(JSON_VALUE(openjson_row, '$.c') AS INT) "
       "AS c FROM openjson_rows(t.d) AS openjson_row) j ON TRUE WHERE target_row.ctid = t.ctid;"},
      // Without WITH the function's own columns.
      {"UPDATE t SET c = 1 FROM t JOIN OPENJSON(@a) j ON j.[key] = t.k",
       "UPDATE t SET c = 1 FROM OPENJSON(@a) j WHERE j.key = t.k;"},
      // Other applied items join laterally too, over the FROM's copy of the target.
      {"UPDATE t SET c = f.c FROM t CROSS APPLY f(t.id) f",
       "UPDATE t AS target_row SET c = f.c FROM t CROSS JOIN LATERAL f(t.id) f WHERE target_row.ctid = t.ctid;"},
      {"UPDATE x SET c = s.n FROM t x OUTER APPLY (SELECT COUNT(*) AS n FROM u WHERE u.k = x.k) s WHERE x.id = 1",
       "UPDATE t AS target_row SET c = s.n FROM t x LEFT JOIN LATERAL (SELECT COUNT(*) AS n FROM u WHERE u.k = x.k) s "
       "ON TRUE WHERE x.id = 1 AND target_row.ctid = x.ctid;"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(UpdateFrom, SqlServerTargetKeepsEverything) {
  const Case cases[] = {
      {"UPDATE a SET a.c = 1 FROM t a JOIN u ON u.id = a.id",
       "UPDATE a SET a.c = 1 FROM t a JOIN u ON u.id = a.id;"},
      {"UPDATE t SET c = j.c FROM OPENJSON(@a) WITH (c INT '$.n') AS j",
       "UPDATE t SET c = j.c FROM OPENJSON(@a) WITH (c INT '$.n') AS j;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER, .lf = false});
}

TEST(UpdateFrom, MySqlMovesTheTablesBehindUpdate) {
  const Case cases[] = {
      {"UPDATE t SET c = 1 FROM t JOIN u ON t.id = u.id", "UPDATE t JOIN u ON t.id = u.id SET c = 1;"},
  };
  ExpectBodies(cases, {.target = SQL_MYSQL, .lf = false});
}

TEST(UpdateFrom, NoSetIsNotTaken) {
  Scan scan("UPDATE t STATISTICS");
  SqlParser& p = scan.parser();
  Token* update = p.GetNextToken();
  EXPECT_FALSE(p.ParseSqlServerUpdateFrom(update));
  EXPECT_EQ(TextOf(p.GetNextToken()), "t");
  EXPECT_FALSE(p.ParseSqlServerUpdateFrom(nullptr));
}

TEST(Update, GeneralAndSqlServerForms) {
  const Case cases[] = {
      {"UPDATE t SET a = @a WHERE b = @s", "UPDATE t SET a = va WHERE b = v_s;"},
      {"UPDATE t WITH (ROWLOCK) SET a = @a", "UPDATE t SET a = va;"},
      {"UPDATE t SET a = 1 FROM t JOIN u ON t.k = u.k", "UPDATE t SET a = 1 FROM u WHERE t.k = u.k;"},
  };
  ExpectInBody(cases);
  EXPECT_FALSE(testing_sqlparser::Scan("x").parser().ParseUpdateStatement(nullptr));
}

// PostgreSQL has no UPDATE TOP: n rows are chosen by their address.
TEST(Update, TopChoosesRowsByAddress) {
  const Case cases[] = {
      {"UPDATE TOP (5) t SET a = 1 WHERE b = @a",
       "UPDATE t SET a = 1 WHERE ctid IN (SELECT ctid FROM t WHERE b = va LIMIT 5 FOR UPDATE);"},
      {"UPDATE TOP (@a) dbo.t WITH (ROWLOCK) SET t.a = 1",
       "UPDATE t SET a = 1 WHERE ctid IN (SELECT ctid FROM t LIMIT va FOR UPDATE);"},
      {"update top (1) t set a = 1 where b = 2 or c = 3 -- one",
       "update t set a = 1 where ctid in (select ctid from t where b = 2 or c = 3 limit 1 for update); -- one"},
      {"UPDATE TOP (SELECT n FROM u) t SET a = 1",
       "UPDATE t SET a = 1 WHERE ctid IN (SELECT ctid FROM t LIMIT (SELECT n FROM u) FOR UPDATE);"},
      // READPAST: the rows another transaction holds are skipped.
      {"UPDATE TOP (1) dbo.t WITH (READPAST, ROWLOCK) SET a = 1 WHERE b = 0",
       "UPDATE t SET a = 1 WHERE ctid IN (SELECT ctid FROM t WHERE b = 0 LIMIT 1 FOR UPDATE SKIP LOCKED);"},
      // PERCENT: the ceiling of the share of the rows the condition takes.
      {"UPDATE TOP (10) PERCENT t SET a = 1",
       "UPDATE t SET a = 1 WHERE ctid IN (SELECT ctid FROM t LIMIT (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM t) FOR "
       "UPDATE);"},
      {"UPDATE TOP (@a + 1) PERCENT t SET a = 1 WHERE b = 2",
       "UPDATE t SET a = 1 WHERE ctid IN (SELECT ctid FROM t WHERE b = 2 LIMIT (SELECT CEIL(COUNT(*) * (va + 1) / 100.0) "
       "FROM t WHERE b = 2) FOR UPDATE);"},
      // With FROM: n rows of the join, the target's by address.
      {"UPDATE TOP (1) t SET a = 1 FROM t JOIN u ON t.k = u.k",
       "UPDATE t SET a = 1 FROM u WHERE t.k = u.k AND t.ctid IN (SELECT t.ctid FROM t JOIN u ON t.k = u.k LIMIT 1);"},
      {"UPDATE TOP (500) dbo.Folders SET Depth = F2.Depth + 1 FROM dbo.Folders AS F1 INNER JOIN dbo.Folders AS F2 ON "
       "F1.ParentId = F2.Id WHERE F1.Depth IS NULL OR F1.Depth < 0",
       "UPDATE Folders AS F1 SET Depth = F2.Depth + 1 FROM Folders AS F2 WHERE (F1.Depth IS NULL OR F1.Depth < 0) AND "
       "F1.ParentId = F2.Id AND F1.ctid IN (SELECT F1.ctid FROM Folders AS F1 INNER JOIN Folders AS F2 ON F1.ParentId = "
       "F2.Id WHERE F1.Depth IS NULL OR F1.Depth < 0 LIMIT 500);"},
      // The target not among the tables joins them.
      {"UPDATE TOP (2) t SET a = u.a FROM u WHERE u.k = t.k",
       "UPDATE t SET a = u.a FROM u WHERE u.k = t.k AND t.ctid IN (SELECT t.ctid FROM t, u WHERE u.k = t.k LIMIT 2);"},
      {"SET ROWCOUNT 3\nUPDATE x SET a = 1 FROM t x LEFT JOIN u ON x.k = u.k",
       "v_rowcount_limit := 3;\nUPDATE t AS target_row SET a = 1 FROM t x LEFT JOIN u ON x.k = u.k WHERE target_row.ctid "
       "= x.ctid AND target_row.ctid IN (SELECT x.ctid FROM t x LEFT JOIN u ON x.k = u.k LIMIT NULLIF(v_rowcount_limit, "
       "0));"},
  };
  ExpectInBody(cases);
}

TEST(Update, CurrentOfHintsAndQualifiedColumns) {
  const Case cases[] = {
      {"UPDATE t SET a = @a WHERE CURRENT OF c", "UPDATE t SET a = va WHERE CURRENT OF c;"},
      {"UPDATE t WITH (ROWLOCK) SET a = 1 FROM t JOIN u ON t.k = u.k", "UPDATE t SET a = 1 FROM u WHERE t.k = u.k;"},
      {"UPDATE t WITH (ROWLOCK, UPDLOCK) SET a = 1 WHERE b = 2", "UPDATE t SET a = 1 WHERE b = 2;"},
      {"UPDATE t (NOLOCK) SET a = 1", "UPDATE t SET a = 1;"},
      // The target's own name goes from a SET column; PostgreSQL rejects it.
      {"UPDATE dbo.t SET t.a = 1, b = t.b + 1 WHERE t.c = @a", "UPDATE t SET a = 1, b = t.b + 1 WHERE t.c = va;"},
      {"UPDATE t SET u.a = 1", "UPDATE t SET u.a = 1;"},
  };
  ExpectInBody(cases);
}

TEST(UpdateSet, CompoundAssignments) {
  const Case cases[] = {
      {"UPDATE t SET c += 1", "UPDATE t SET c = c + (1);"},
      {"UPDATE t SET c -= @a, d *= 2, e /= 3 + 1, f %= 4 WHERE k = 1",
       "UPDATE t SET c = c - (va), d = d * (2), e = e / (3 + 1), f = f % (4) WHERE k = 1;"},
      {"UPDATE t SET s += 'x', m |= 2, n ^= 1", "UPDATE t SET s = s || ('x'), m = m | (2), n = n # (1);"},
      {"UPDATE a SET a.c += b.c FROM t a JOIN u b ON a.id = b.id",
       "UPDATE t AS a SET c = a.c + (b.c) FROM u b WHERE a.id = b.id;"},
      {"MERGE t USING s ON t.k = s.k WHEN MATCHED THEN UPDATE SET q += s.q;",
       "MERGE INTO t USING s ON t.k = s.k WHEN MATCHED THEN UPDATE SET q = q + (s.q);"},
  };
  ExpectInBody(cases);
}

// @v = expression: RETURNING gives the value of each updated row to a loop
// that assigns the variables in the list's order. A column the list changes
// is read from the row as it was, joined by its address, the rows locked
// first when the UPDATE has no other table; a value that reads a variable
// the list assigns is evaluated in the loop, row by row.
TEST(UpdateSet, VariableItemsMoveToReturning) {
  const Case cases[] = {
      {"UPDATE t SET @s = c, d = 1 WHERE e = 1",
       "FOR update_row IN UPDATE t SET d = 1 WHERE e = 1 RETURNING c AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET d = 1, @s = c + 1, e = 2",
       "FOR update_row IN UPDATE t SET d = 1, e = 2 RETURNING c + 1 AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET d = 1, @s = c, @rc = e",
       "FOR update_row IN UPDATE t SET d = 1 RETURNING c AS c1, e AS c2 LOOP v_s := update_row.c1; v_rc := "
       "update_row.c2; END LOOP;"},
      // A translation that writes before the value's first token: ASCII of an empty text.
      {"UPDATE t SET d = 1, @s = NULLIF(ASCII(c), 0) + 1",
       "FOR update_row IN UPDATE t SET d = 1 RETURNING NULLIF(NULLIF(ASCII(c), 0), 0) + 1 AS c1 LOOP v_s := "
       "update_row.c1; END LOOP;"},
      {"UPDATE t SET @s = a = a + 1, @rc = b, c = 2",
       "FOR update_row IN UPDATE t SET a = a + 1, c = 2 RETURNING a AS c1, b AS c2 LOOP v_s := update_row.c1; v_rc := "
       "update_row.c2; END LOOP;"},
      {"UPDATE t\n  SET @s = c,\n      d = 1",
       "FOR update_row IN UPDATE t\n  SET d = 1 RETURNING c AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      // A column the list changes: the value before the update.
      {"update t set @s = c, c = 1 where e = 1",
       "perform from t where e = 1 for update;\nfor update_row in update t set c = 1 from (select deleted_row.ctid, "
       "deleted_row from t as deleted_row) as "
       "deleted (deleted_ctid, deleted_row) where e = 1 and t.ctid = deleted.deleted_ctid returning "
       "(deleted.deleted_row).c as c1 loop v_s := update_row.c1; end loop;"},
      {"UPDATE TOP (1) t SET @s = c, c = 1 WHERE e = 0",
       "PERFORM FROM t WHERE ctid IN (SELECT ctid FROM t WHERE e = 0 LIMIT 1 FOR UPDATE) FOR UPDATE;\nFOR update_row "
       "IN UPDATE t SET c = 1 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted "
       "(deleted_ctid, deleted_row) WHERE ctid IN (SELECT ctid FROM t WHERE e = 0 LIMIT 1 FOR UPDATE) AND t.ctid = "
       "deleted.deleted_ctid RETURNING (deleted.deleted_row).c AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      // Qualified by the target's alias, by another table, or unqualified beside one.
      {"UPDATE a SET @s = a.c + b.c + d, c = 0 FROM t a JOIN u b ON a.id = b.id",
       "FOR update_row IN UPDATE t AS a SET c = 0 FROM u b, (SELECT deleted_row.ctid, deleted_row FROM t AS "
       "deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE a.id = b.id AND a.ctid = deleted.deleted_ctid "
       "RETURNING (deleted.deleted_row).c + b.c + d AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET @s = c + u.k, c = 0 FROM t JOIN u ON t.id = u.id",
       "FOR update_row IN UPDATE t SET c = 0 FROM u, (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS "
       "deleted (deleted_ctid, deleted_row) WHERE t.id = u.id AND t.ctid = deleted.deleted_ctid RETURNING (SELECT c "
       "FROM (SELECT (deleted.deleted_row).*) AS deleted_row) + u.k AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      // Left to right: @rc reads @s as the item before set it.
      {"UPDATE t SET @s = c, c = 2, @rc = @s * 2 + c + e",
       "PERFORM FROM t FOR UPDATE;\nFOR update_row IN UPDATE t SET c = 2 FROM (SELECT deleted_row.ctid, deleted_row "
       "FROM t AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE t.ctid = deleted.deleted_ctid RETURNING "
       "(deleted.deleted_row).c AS c1, e AS c2 LOOP v_s := update_row.c1; v_rc := v_s * 2 + update_row.c1 + update_row.c2; END LOOP;"},
      // A running total, and a text that grows.
      {"UPDATE t SET c = 1, @s = @s + d WHERE c = 0",
       "FOR update_row IN UPDATE t SET c = 1 WHERE c = 0 RETURNING d AS c1 LOOP v_s := v_s + update_row.c1; END "
       "LOOP;"},
      {"UPDATE t SET c = 1, @sql += d, @s -= 2",
       "FOR update_row IN UPDATE t SET c = 1 RETURNING d AS c1 LOOP v_sql := v_sql || (update_row.c1); v_s := v_s - "
       "(2); END LOOP;"},
      {"UPDATE t SET c = 1, @sql = @sql + d",
       "FOR update_row IN UPDATE t SET c = 1 RETURNING d AS c1 LOOP v_sql := v_sql || update_row.c1; END LOOP;"},
      // A counter that reads no column.
      {"UPDATE t SET c = @s, @s = @s + 1 WHERE k = @a",
       "FOR update_row IN UPDATE t SET c = v_s WHERE k = va RETURNING 1 LOOP v_s := v_s + 1; END LOOP;"},
      // A variable alone takes no column: kept.
      {"UPDATE t SET @s = c WHERE k = 1", "UPDATE t SET @s = c WHERE k = 1;"},
      // The own table joined by an outer join: @s takes the column as
      // updated, from the target; the FROM's copy shows its row as own_row,
      // so that a column without its table's name reads the target's.
      {"UPDATE t SET @s = c = c + 1, d = @a FROM t LEFT JOIN u ON t.k = u.k WHERE t.e = 1 AND (u.k IS NULL OR x < 2)",
       "FOR update_row IN UPDATE t AS target_row SET c = c + 1, d = va FROM (SELECT ctid, own_row FROM t AS own_row) "
       "AS t LEFT JOIN u ON (t.own_row).k = u.k WHERE (t.own_row).e = 1 AND (u.k IS NULL OR x < 2) AND "
       "target_row.ctid = t.ctid RETURNING target_row.c AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE x SET @s = x.c = c + 1 FROM dbo.t AS x LEFT JOIN u ON x.k = u.k WHERE c > 0",
       "FOR update_row IN UPDATE t AS target_row SET c = c + 1 FROM (SELECT ctid, own_row FROM t AS own_row) AS x "
       "LEFT JOIN u ON (x.own_row).k = u.k WHERE c > 0 AND target_row.ctid = x.ctid RETURNING target_row.c AS c1 "
       "LOOP v_s := update_row.c1; END LOOP;"},
  };
  ExpectInBody(cases);
}

// UPDATE of a common table: the condition on the base table's rows goes
// after the last value of SET, past a call a translator wrapped it in, and
// before the statement's ";".
TEST(UpdateFrom, CommonTableConditionFollowsAWrappedValue) {
  const Case cases[] = {
      {"DECLARE @t TABLE (n VARCHAR(10), o INT, s INT)\n"
       ";WITH c AS (SELECT n, o, ROW_NUMBER() OVER (ORDER BY s) AS r FROM @t t WHERE s > 0) UPDATE c SET o = r\nSELECT 1",
       "DROP TABLE IF EXISTS \"p@t\";\nCREATE TEMPORARY TABLE \"p@t\" (n VARCHAR(10), o INT, s INT)\n;\nWITH c AS "
       "(SELECT ctid AS cte_row, n, o, ROW_NUMBER() OVER (ORDER BY s NULLS FIRST) AS r FROM \"p@t\" t WHERE s > 0) "
       "UPDATE \"p@t\" SET o = trunc_for_int(r) WHERE ctid IN (SELECT cte_row FROM c);\nOPEN cur FOR SELECT 1;"},
      // The common table locks the rows it gives; with a window function it cannot.
      {"WITH c AS (SELECT a FROM t WHERE b = 1) UPDATE c SET a = 2",
       "WITH c AS (SELECT ctid AS cte_row, a FROM t WHERE b = 1 FOR UPDATE) UPDATE t SET a = 2 WHERE ctid IN (SELECT "
       "cte_row FROM c);"},
  };
  ExpectInBody(cases);
}

}  // namespace
