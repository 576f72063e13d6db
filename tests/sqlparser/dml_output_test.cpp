// The OUTPUT clause of INSERT, UPDATE, DELETE and MERGE, MERGE without INTO,
// and UPDATE ... SET @v = column = value.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;

// The rows go to a table: a data-modifying WITH whose RETURNING gives them.
TEST(OutputClause, IntoTableBecomesDataModifyingWith) {
  const Case cases[] = {
      {"INSERT INTO t (a, b) OUTPUT inserted.a, inserted.b INTO log_t (x, y) VALUES (1, 2)",
       "WITH o AS (INSERT INTO t (a, b) VALUES (1, 2) RETURNING a, b) INSERT INTO log_t (x, y) SELECT * FROM o;"},
      // deleted.b of UPDATE is the old value: the rows as they were join by address,
      // once the rows are locked, so that the UPDATE reads a row another
      // transaction changed meanwhile as last committed.
      {"UPDATE t SET a = a + 1 OUTPUT inserted.a, deleted.b INTO log_t (x, y) WHERE k = @a",
       "PERFORM FROM t WHERE k = va FOR UPDATE;\nWITH o AS (UPDATE t SET a = a + 1 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted "
       "(deleted_ctid, deleted_row) WHERE k = va AND t.ctid = deleted.deleted_ctid RETURNING t.a, (deleted.deleted_row).b) "
       "INSERT INTO log_t (x, y) SELECT * FROM o;"},
      {"DELETE FROM t OUTPUT deleted.* INTO dbo.gone WHERE k = 1",
       "WITH o AS (DELETE FROM t WHERE k = 1 RETURNING *) INSERT INTO gone SELECT * FROM o;"},
      {"DELETE t OUTPUT deleted.k INTO gone WHERE k = @s",
       "WITH o AS (DELETE FROM t WHERE k = v_s RETURNING k) INSERT INTO gone SELECT * FROM o;"},
      {"INSERT t OUTPUT inserted.id, @a + 1 AS n INTO log_t SELECT id FROM s",
       "WITH o AS (INSERT INTO t SELECT id FROM s RETURNING id, va + 1 AS n) INSERT INTO log_t SELECT * FROM o;"},
      {"insert into t output inserted.id into log_t default values",
       "with o as (insert into t default values returning id) insert into log_t select * from o;"},
      {"INSERT INTO t (a)\n    OUTPUT\n        inserted.[Lineage Key] AS k\n        INTO log_t (x)\n    VALUES (1)",
       "WITH o AS (INSERT INTO t (a)\n    VALUES (1) RETURNING \"Lineage Key\" AS k) INSERT INTO log_t (x) SELECT * FROM o;"},
      // Joined tables: the target's columns are named through the target.
      {"UPDATE t SET a = 1 OUTPUT inserted.a INTO log_t FROM t JOIN u ON u.k = t.k WHERE u.z = 2",
       "WITH o AS (UPDATE t SET a = 1 FROM u WHERE u.z = 2 AND u.k = t.k RETURNING t.a) INSERT INTO log_t SELECT * FROM o;"},
      {"UPDATE d SET a = 1 OUTPUT inserted.k INTO log_t FROM t d JOIN u ON u.k = d.k",
       "WITH o AS (UPDATE t AS d SET a = 1 FROM u WHERE u.k = d.k RETURNING d.k) INSERT INTO log_t SELECT * FROM o;"},
      {"DELETE t OUTPUT deleted.a INTO log_t (x) FROM t JOIN u ON u.k = t.k WHERE u.z = 1",
       "WITH o AS (DELETE FROM t USING u WHERE u.k = t.k AND (u.z = 1) RETURNING t.a) INSERT INTO log_t (x) SELECT * FROM o;"},
  };
  ExpectInBody(cases);
}

// UPDATE ... OUTPUT deleted.c gives the row as it was: the UPDATE joins a
// copy of its table's rows, taken before it, by row address.
TEST(OutputClause, UpdateReadsDeletedFromTheRowsAsTheyWere) {
  const Case cases[] = {
      // No WHERE; a condition with OR keeps its meaning.
      {"UPDATE dbo.t SET a = 0 OUTPUT deleted.* INTO log_t",
       "PERFORM FROM t FOR UPDATE;\nWITH o AS (UPDATE t SET a = 0 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted "
       "(deleted_ctid, deleted_row) WHERE t.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).*) "
       "INSERT INTO log_t SELECT * FROM o;"},
      {"update t set a = 1 output deleted.a, inserted.a into log_t where k = 1 or k = 2",
       "perform from t where k = 1 or k = 2 for update;\nwith o as (update t set a = 1 from (select deleted_row.ctid, deleted_row from t as deleted_row) as deleted "
       "(deleted_ctid, deleted_row) where (k = 1 or k = 2) and t.ctid = deleted.deleted_ctid returning "
       "(deleted.deleted_row).a, t.a) insert into log_t select * from o;"},
      // Joined tables: the copy ends the FROM list; the target by its alias.
      {"UPDATE d SET a = u.a OUTPUT deleted.a, inserted.a INTO log_t FROM t d JOIN u ON u.k = d.k",
       "WITH o AS (UPDATE t AS d SET a = u.a FROM u, (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS "
       "deleted (deleted_ctid, deleted_row) WHERE u.k = d.k AND d.ctid = deleted.deleted_ctid RETURNING "
       "(deleted.deleted_row).a, d.a) INSERT INTO log_t SELECT * FROM o;"},
      // TOP with a WHERE: the rows the limit picks, joined the same way.
      {"UPDATE TOP (1) t SET a = 1 OUTPUT deleted.a INTO log_t WHERE a = 0",
       "PERFORM FROM t WHERE ctid IN (SELECT ctid FROM t WHERE a = 0 LIMIT 1 FOR UPDATE) FOR UPDATE;\nWITH o AS "
       "(UPDATE t SET a = 1 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted "
       "(deleted_ctid, deleted_row) WHERE ctid IN (SELECT ctid FROM t WHERE a = 0 LIMIT 1 FOR UPDATE) AND t.ctid = "
       "deleted.deleted_ctid RETURNING (deleted.deleted_row).a) INSERT INTO log_t SELECT * FROM o;"},
      // Rows to the caller: a deleted column another item returns too takes a name of its own.
      {"UPDATE t SET a = a + 1 OUTPUT deleted.k, deleted.a, inserted.a WHERE k = 3",
       "PERFORM FROM t WHERE k = 3 FOR UPDATE;\nPERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (UPDATE t SET a = a + 1 "
       "FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted (deleted_ctid, deleted_row) "
       "WHERE k = 3 AND t.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).k, (deleted.deleted_row).a AS "
       "deleted_a, t.a) SELECT * FROM o; OPEN cur FOR SELECT * FROM \"cur$output\";"},
      // Where the join cannot stand, RETURNING gives the new value.
      {"UPDATE t SET a = 1 OUTPUT deleted.a INTO log_t FROM t LEFT JOIN u ON u.k = t.k",
       "WITH o AS (UPDATE t AS target_row SET a = 1 FROM t LEFT JOIN u ON u.k = t.k WHERE target_row.ctid = t.ctid "
       "RETURNING t.a) INSERT INTO log_t SELECT * FROM o;"},
  };
  ExpectInBody(cases);
}

// Rows returned to the caller in a procedure: a result set, its rows kept
// in a temporary table that the cursor reads.
TEST(OutputClause, WithoutIntoReturnsTheRowsThroughACursor) {
  const Case cases[] = {
      {"INSERT INTO t (a) OUTPUT inserted.a VALUES (1)",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (INSERT INTO t (a) VALUES (1) "
       "RETURNING a) SELECT * FROM o; OPEN cur FOR SELECT * FROM \"cur$output\";"},
      {"INSERT t (a) OUTPUT inserted.a SELECT b FROM s",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (INSERT INTO t (a) SELECT b FROM s "
       "RETURNING a) SELECT * FROM o; OPEN cur FOR SELECT * FROM \"cur$output\";"},
      {"UPDATE t SET a = 1 OUTPUT inserted.a WHERE k = 3",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (UPDATE t SET a = 1 WHERE k = 3 "
       "RETURNING a) SELECT * FROM o; OPEN cur FOR SELECT * FROM \"cur$output\";"},
      {"DELETE FROM t OUTPUT deleted.a WHERE a = 1",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (DELETE FROM t WHERE a = 1 "
       "RETURNING a) SELECT * FROM o; OPEN cur FOR SELECT * FROM \"cur$output\";"},
      // A second clause returns rows too: nothing is rewritten.
      {"DELETE FROM t OUTPUT deleted.a INTO log_t OUTPUT deleted.a WHERE k = 1",
       "DELETE FROM t OUTPUT deleted.a INTO log_t OUTPUT deleted.a WHERE k = 1;"},
      // PostgreSQL's MERGE has no RETURNING and cannot stand in WITH.
      {"MERGE INTO t USING s ON t.k = s.k WHEN MATCHED THEN DELETE OUTPUT $action, deleted.k INTO log_t;",
       "MERGE INTO t USING s ON t.k = s.k WHEN MATCHED THEN DELETE OUTPUT $action, deleted.k INTO log_t;"},
  };
  ExpectInBody(cases);
  // Other targets read the clause and keep it.
  EXPECT_EQ(testing_sqlparser::RunBody("DELETE FROM t OUTPUT deleted.a INTO log_t WHERE a = 1\nSELECT 1",
                                      {.target = SQL_SQLSERVER}),
            "DELETE FROM t OUTPUT deleted.a INTO log_t WHERE a = 1;\nSELECT 1;");
}

// Beside other items an item of all columns keeps each row whole, so that
// the rows' table holds no column twice; the cursor gives the columns back
// under their own names.
TEST(OutputClause, AllColumnsBesideOtherItemsKeepTheirRowsWhole) {
  const Case cases[] = {
      {"UPDATE t SET a = 1 OUTPUT inserted.*, deleted.* WHERE k = 3",
       "PERFORM FROM t WHERE k = 3 FOR UPDATE;\nPERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (UPDATE t "
       "SET a = 1 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted (deleted_ctid, deleted_row) "
       "WHERE k = 3 AND t.ctid = deleted.deleted_ctid RETURNING t AS output_1, deleted.deleted_row AS output_2) SELECT * "
       "FROM o; OPEN cur FOR SELECT (output_1).*, (output_2).* FROM \"cur$output\";"},
      // An alias names its item again; a literal has no name.
      {"UPDATE dbo.t SET a = a + 1 OUTPUT deleted.a AS was, inserted.*, 5 WHERE k = 3",
       "PERFORM FROM t WHERE k = 3 FOR UPDATE;\nPERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (UPDATE t "
       "SET a = a + 1 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted (deleted_ctid, "
       "deleted_row) WHERE k = 3 AND t.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).a AS output_1, t AS "
       "output_2, 5 AS output_3) SELECT * FROM o; OPEN cur FOR SELECT output_1 AS was, (output_2).*, output_3 FROM "
       "\"cur$output\";"},
      // One item of all columns names each column once.
      {"UPDATE t SET a = 1 OUTPUT deleted.* WHERE k = 3",
       "PERFORM FROM t WHERE k = 3 FOR UPDATE;\nPERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH o AS (UPDATE t "
       "SET a = 1 FROM (SELECT deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted (deleted_ctid, deleted_row) "
       "WHERE k = 3 AND t.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).*) SELECT * FROM o; OPEN cur FOR "
       "SELECT * FROM \"cur$output\";"},
  };
  ExpectInBody(cases);
}

// Common tables before the statement: its rows join their list, and a
// result set's table is made before them.
TEST(OutputClause, AfterCommonTablesJoinsTheirList) {
  const Case cases[] = {
      {"WITH c AS (SELECT k FROM u) UPDATE t SET a = 1 OUTPUT inserted.a INTO log_t FROM t JOIN c ON c.k = t.k",
       "WITH c AS (SELECT k FROM u) , o AS (UPDATE t SET a = 1 FROM c WHERE c.k = t.k RETURNING t.a) INSERT INTO log_t "
       "SELECT * FROM o;"},
      {";WITH c AS (SELECT k FROM u) DELETE t OUTPUT deleted.a FROM t JOIN c ON c.k = t.k",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH c AS (SELECT k "
       "FROM u) , o AS (DELETE FROM t USING c WHERE c.k = t.k RETURNING t.a) SELECT * FROM o; OPEN cur FOR SELECT * "
       "FROM \"cur$output\";"},
      {"WITH c AS (SELECT k FROM u) INSERT INTO t (a) OUTPUT inserted.a SELECT k FROM c",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH c AS (SELECT k "
       "FROM u) , o AS (INSERT INTO t (a) SELECT k FROM c RETURNING a) SELECT * FROM o; OPEN cur FOR SELECT * FROM "
       "\"cur$output\";"},
      // UPDATE of the common table itself: the base table's rows by address,
      // which the common table locks as it reads them.
      {"WITH c AS (SELECT TOP (1) k, a FROM t ORDER BY k) UPDATE c SET a = 1 OUTPUT inserted.k",
       "PERFORM pellador_drop_temp_table('\"cur$output\"'); CREATE TEMPORARY TABLE \"cur$output\" AS WITH c AS (SELECT "
       "ctid AS cte_row, k, a FROM t ORDER BY k NULLS FIRST LIMIT 1 FOR UPDATE) , o AS (UPDATE t SET a = 1 WHERE ctid "
       "IN (SELECT cte_row FROM c) RETURNING k) SELECT * FROM o; OPEN cur FOR SELECT * FROM \"cur$output\";"},
      {"WITH c AS (SELECT k, a FROM t) DELETE c OUTPUT deleted.k INTO log_t WHERE a = 0",
       "WITH c AS (SELECT ctid AS cte_row, k, a FROM t FOR UPDATE) , o AS (DELETE FROM t WHERE ctid IN (SELECT cte_row "
       "FROM c WHERE a = 0) RETURNING k) INSERT INTO log_t SELECT * FROM o;"},
      // deleted.col of the UPDATE: the rows as they were are the common
      // table's own, by their address; a condition still reads them.
      {"WITH c AS (SELECT TOP (1) * FROM t WITH (READPAST, UPDLOCK) ORDER BY k) UPDATE c SET a = 1 OUTPUT deleted.k, "
       "deleted.a INTO log_t",
       "WITH c AS (SELECT ctid AS cte_row, * FROM t ORDER BY k NULLS FIRST LIMIT 1 FOR UPDATE OF t SKIP LOCKED) , o AS "
       "(UPDATE t SET a = 1 FROM (SELECT deleted_row.cte_row, deleted_row FROM c AS deleted_row) AS deleted "
       "(deleted_ctid, deleted_row) WHERE ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).k, "
       "(deleted.deleted_row).a) INSERT INTO log_t SELECT * FROM o;"},
      {"WITH c AS (SELECT k, a FROM t WITH (READPAST)) UPDATE c SET a = 1 OUTPUT deleted.a INTO log_t WHERE c.k = 1 OR "
       "c.a = 2",
       "WITH c AS (SELECT ctid AS cte_row, k, a FROM t FOR UPDATE SKIP LOCKED) , o AS (UPDATE t SET a = 1 FROM (SELECT "
       "deleted_row.cte_row, deleted_row FROM c AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE ctid IN "
       "(SELECT cte_row FROM c WHERE (c.k = 1 OR c.a = 2)) AND ctid = deleted.deleted_ctid RETURNING "
       "(deleted.deleted_row).a) INSERT INTO log_t SELECT * FROM o;"},
      // No OUTPUT: the statement stays after its common tables.
      {"WITH c AS (SELECT k FROM u) UPDATE t SET a = 1 FROM t JOIN c ON c.k = t.k",
       "WITH c AS (SELECT k FROM u) UPDATE t SET a = 1 FROM c WHERE c.k = t.k;"},
  };
  ExpectInBody(cases);
}

TEST(MergeWithoutInto, ReadsItsBranches) {
  const Case cases[] = {
      {"MERGE t AS d USING s ON d.k = s.k WHEN MATCHED THEN UPDATE SET a = s.a "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, @a);",
       "MERGE INTO t AS d USING s ON d.k = s.k WHEN MATCHED THEN UPDATE SET a = s.a "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, va);"},
      {"merge dbo.t as target using inserted as source on target.k = source.k\n"
       "when not matched then insert (k) values (source.k);",
       "merge into t as target using inserted as source on target.k = source.k\n"
       "when not matched then insert (k) values (source.k);"},
      // The source's column names.
      {"MERGE t USING (SELECT k, a FROM s) AS src (k, a) ON (t.k = src.k) WHEN MATCHED THEN DELETE;",
       "MERGE INTO t USING (SELECT k, a FROM s) AS src (k, a) ON (t.k = src.k) WHEN MATCHED THEN DELETE;"},
      {"MERGE t USING (VALUES (1, @a), (2, 3)) AS s (k, a) ON t.k = s.k "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, s.a);",
       "MERGE INTO t USING (VALUES (1, va), (2, 3)) AS s (k, a) ON t.k = s.k "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, s.a);"},
      // No ";": the statement ends after its last branch.
      {"MERGE t USING s ON t.k = s.k WHEN MATCHED THEN UPDATE SET a = s.a, b = 2\nSELECT 1",
       "MERGE INTO t USING s ON t.k = s.k WHEN MATCHED THEN UPDATE SET a = s.a, b = 2;\nOPEN cur FOR SELECT 1;"},
  };
  ExpectInBody(cases);
}

// Assigns and updates at once: the variable takes the new value of each row
// through RETURNING, in a loop that leaves it alone when no row changes.
TEST(UpdateAssigningVariable, BecomesALoopOverReturning) {
  const Case cases[] = {
      {"UPDATE t SET @s = a = a + 1 WHERE k = @a",
       "FOR update_row IN UPDATE t SET a = a + 1 WHERE k = va RETURNING a AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET @s = a = a + 1, b = 2",
       "FOR update_row IN UPDATE t SET a = a + 1, b = 2 RETURNING a AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET a = @s = a + 1",
       "FOR update_row IN UPDATE t SET a = a + 1 RETURNING a AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET @s = a = a + 1, @rc = b = b * 2 WHERE k = 1",
       "FOR update_row IN UPDATE t SET a = a + 1, b = b * 2 WHERE k = 1 RETURNING a AS c1, b AS c2 LOOP v_s := "
       "update_row.c1; v_rc := update_row.c2; END LOOP;"},
      {"update t set @b = a = 0",
       "for update_row in update t set a = 0 returning a as c1 loop vb := update_row.c1; end loop;"},
      // The item keeps its indentation.
      {"UPDATE t\n  SET x = 1,\n      @s = a = CASE WHEN a > 0 THEN a + 1 ELSE 0 END\n  WHERE k = 1",
       "FOR update_row IN UPDATE t\n  SET x = 1,\n      a = CASE WHEN a > 0 THEN a + 1 ELSE 0 END\n  WHERE k = 1 "
       "RETURNING a AS c1 LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET @s = a = u.a FROM t JOIN u ON u.k = t.k",
       "FOR update_row IN UPDATE t SET a = u.a FROM u WHERE u.k = t.k RETURNING t.a AS c1 LOOP v_s := update_row.c1; "
       "END LOOP;"},
      // A variable alone takes no column: not this form.
      {"UPDATE t SET @s = a + 1 WHERE k = 1", "UPDATE t SET @s = a + 1 WHERE k = 1;"},
      // OUTPUT ... INTO beside it: the rows go to the table, the values to the loop.
      {"UPDATE t SET @s = a = a + 1 OUTPUT inserted.a INTO log_t",
       "FOR update_row IN WITH o AS (UPDATE t SET a = a + 1 RETURNING a AS output_1, a AS c1), output_rows AS (INSERT "
       "INTO log_t SELECT output_1 FROM o) SELECT * FROM o LOOP v_s := update_row.c1; END LOOP;"},
      {"UPDATE t SET @s = c, c = 2 OUTPUT inserted.c AS now, deleted.c was INTO log_t (x, y) WHERE k = 1",
       "PERFORM FROM t WHERE k = 1 FOR UPDATE;\nFOR update_row IN WITH o AS (UPDATE t SET c = 2 FROM (SELECT "
       "deleted_row.ctid, deleted_row FROM t AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE k = 1 AND t.ctid = deleted.deleted_ctid RETURNING "
       "t.c AS output_1, (deleted.deleted_row).c AS output_2, (deleted.deleted_row).c AS c1), output_rows AS (INSERT "
       "INTO log_t (x, y) SELECT output_1, output_2 FROM o) SELECT * FROM o LOOP v_s := update_row.c1; END LOOP;"},
      // All columns have no name to tell them apart: kept, and logged.
      {"UPDATE t SET @s = a = 1 OUTPUT inserted.* INTO log_t",
       "FOR update_row IN UPDATE t SET a = 1 OUTPUT inserted.* INTO log_t RETURNING a AS c1 LOOP v_s := update_row.c1; "
       "END LOOP;"},
  };
  ExpectInBody(cases);
}

}  // namespace
