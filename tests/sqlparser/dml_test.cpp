// DELETE, INSERT, UPDATE, MERGE, TRUNCATE and LOCK inside a procedure body,
// SQL Server to PostgreSQL, and a few other-target forms.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;

namespace {

// Each case pairs a T-SQL statement with the text expected in the converted body, where @a has
// become va. The inputs have no semicolon, so the one in each result is added by the conversion.
TEST(Delete, ConditionTranslatedAndEnded) {
  const Case cases[] = {
      // The name goes through the general identifier conversion: dbo stays.
      {"DELETE FROM dbo.t WHERE id = @a", "DELETE FROM dbo.t WHERE id = va;"},
      {"DELETE FROM t", "DELETE FROM t;"},
      {"DELETE FROM t x WHERE x.a = @a", "DELETE FROM t x WHERE x.a = va;"},
      {"DELETE FROM t WHERE CURRENT OF c", "DELETE FROM t WHERE CURRENT OF c;"},
      // FROM left out: PostgreSQL requires it.
      {"DELETE t WHERE id = @a", "DELETE FROM t WHERE id = va;"},
  };
  ExpectInBody(cases);
}

// PostgreSQL's DELETE has no JOIN after its target, so the other tables move to USING and the ON
// conditions to WHERE. The target must not be listed again in USING, since PostgreSQL would read
// that as a self-join.
TEST(Delete, JoinFormBecomesUsing) {
  // The statement's own WHERE is added in parentheses after the ON conditions. An ON condition
  // with OR is wrapped too, because AND binds tighter: without the parentheses, a.j = b.j AND v.k
  // = b.k would group first. DELETE a, which names an alias, becomes DELETE FROM t a.
  const Case cases[] = {
      {"DELETE t FROM t JOIN u ON t.k = u.k", "DELETE FROM t USING u WHERE t.k = u.k;"},
      {"DELETE FROM t FROM t JOIN u ON t.k = u.k WHERE u.z = @a",
       "DELETE FROM t USING u WHERE t.k = u.k AND (u.z = va);"},
      {"DELETE a FROM t a INNER JOIN u b ON a.k = b.k OR a.j = b.j JOIN v ON v.k = b.k",
       "DELETE FROM t a USING u b, v WHERE (a.k = b.k OR a.j = b.j) AND v.k = b.k;"},
      // Forms that keep their shape: outer joins and comma lists.
      {"DELETE a FROM t a LEFT JOIN u b ON a.k = b.k WHERE b.k IS NULL",
       "DELETE a FROM t a LEFT JOIN u b ON a.k = b.k WHERE b.k IS NULL;"},
      {"DELETE t FROM t, u WHERE t.k = u.k", "DELETE t FROM t, u WHERE t.k = u.k;"},
  };
  ExpectInBody(cases);
}

// A false return means the statement is not taken.
TEST(Delete, NotHandled) {
  // FROM is added for PostgreSQL only where it is missing; with SQL Server as the target the short
  // form is refused.
  testing_sqlparser::Scan scan("DELETE t WHERE x = 1", SQL_SQLSERVER, SQL_SQLSERVER);
  EXPECT_FALSE(scan.parser().ParseDeleteStatement(scan.parser().GetNextToken()));
  testing_sqlparser::Scan alone("DELETE");
  EXPECT_FALSE(alone.parser().ParseDeleteStatement(alone.parser().GetNextToken()));
  EXPECT_FALSE(alone.parser().ParseDeleteStatement(nullptr));
}

// A missing INTO is added whether a column list or VALUES follows the table. Unlike in DELETE, the
// dbo prefix of the table goes: dbo.t becomes t.
TEST(Insert, FormsForPostgres) {
  const Case cases[] = {
      {"INSERT INTO t (a, b) VALUES (1, 'x')", "INSERT INTO t (a, b) VALUES (1, 'x');"},
      {"INSERT t VALUES (@a)", "INSERT INTO t VALUES (va);"},
      {"INSERT t (a) VALUES (@a), (2)", "INSERT INTO t (a) VALUES (va), (2);"},
      {"INSERT INTO dbo.t (a) SELECT x FROM u WHERE y = @a", "INSERT INTO t (a) SELECT x FROM u WHERE y = va;"},
      {"INSERT INTO t DEFAULT VALUES", "INSERT INTO t DEFAULT VALUES;"},
  };
  ExpectInBody(cases);
}

TEST(Insert, NotHandled) {
  // Without INTO for another target, and without rows or a query.
  testing_sqlparser::Scan no_into("INSERT t VALUES (1)", SQL_SQLSERVER, SQL_SQLSERVER);
  EXPECT_FALSE(no_into.parser().ParseInsertStatement(no_into.parser().GetNextToken()));
  // The column list is valid, but EXEC as the source of the rows is refused by this method.
  testing_sqlparser::Scan no_rows("INSERT INTO t (a) EXEC p");
  EXPECT_FALSE(no_rows.parser().ParseInsertStatement(no_rows.parser().GetNextToken()));
  EXPECT_FALSE(no_rows.parser().ParseInsertStatement(nullptr));
}

// The table hint is dropped, as PostgreSQL has no such syntax. In the join form the target leaves
// the FROM list and its ON condition becomes the WHERE, as for DELETE with USING.
TEST(Update, GeneralAndSqlServerForms) {
  const Case cases[] = {
      {"UPDATE t SET a = @a WHERE b = @s", "UPDATE t SET a = va WHERE b = v_s;"},
      {"UPDATE t WITH (ROWLOCK) SET a = @a", "UPDATE t SET a = va;"},
      {"UPDATE t SET a = 1 FROM t JOIN u ON t.k = u.k", "UPDATE t SET a = 1 FROM u WHERE t.k = u.k;"},
  };
  ExpectInBody(cases);
  EXPECT_FALSE(testing_sqlparser::Scan("x").parser().ParseUpdateStatement(nullptr));
}

TEST(MergeTruncateLock, KeepTheirForm) {
  // Only the variables change in MERGE, and its own semicolon is not doubled.
  const Case cases[] = {
      {"MERGE INTO t AS d USING s ON d.k = s.k WHEN MATCHED AND s.a > @a THEN UPDATE SET a = s.a "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, @a);",
       "MERGE INTO t AS d USING s ON d.k = s.k WHEN MATCHED AND s.a > va THEN UPDATE SET a = s.a "
       "WHEN NOT MATCHED THEN INSERT (k, a) VALUES (s.k, va);"},
      {"TRUNCATE TABLE t", "TRUNCATE TABLE t;"},
  };
  ExpectInBody(cases);
  // A MERGE that ends after its ON condition, with no WHEN clause, is refused.
  testing_sqlparser::Scan merge("MERGE t USING s ON t.k = s.k");
  EXPECT_FALSE(merge.parser().ParseMergeStatement(merge.parser().GetNextToken()));
  // The word TABLE is required here.
  testing_sqlparser::Scan truncate("TRUNCATE t");
  EXPECT_FALSE(truncate.parser().ParseTruncateStatement(truncate.parser().GetNextToken(), ROUTINE_PROCEDURE));

  // PL/SQL takes no DDL as a direct statement, so for Oracle the TRUNCATE is put in a string for
  // EXECUTE IMMEDIATE. ReadAll reads the remaining tokens before the output is compared.
  testing_sqlparser::Scan oracle("TRUNCATE TABLE t", SQL_SQLSERVER, SQL_ORACLE);
  EXPECT_TRUE(oracle.parser().ParseTruncateStatement(oracle.parser().GetNextToken(), ROUTINE_PROCEDURE));
  EXPECT_EQ(oracle.ReadAll().Output(), "EXECUTE IMMEDIATE 'TRUNCATE TABLE t'");
  // MySQL writes the lock as LOCK TABLES with a mode after the table, so IN EXCLUSIVE MODE becomes
  // WRITE.
  testing_sqlparser::Scan lock("LOCK TABLE t IN EXCLUSIVE MODE", SQL_ORACLE, SQL_MYSQL);
  EXPECT_TRUE(lock.parser().ParseLockStatement(lock.parser().GetNextToken()));
  EXPECT_EQ(lock.ReadAll().Output(), "LOCK TABLES t WRITE");
}

}  // namespace
