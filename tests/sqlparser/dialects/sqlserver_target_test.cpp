// What the translator adds for a SQL Server target: "dbo." before user
// function names, aliases of derived tables, DATEADD for date arithmetic,
// late cursor declarations moved to their OPEN and row-level triggers.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::ConvertRoutineFrom;

struct ToSqlServerCase {
  SqlDialect source;
  const char* input;
  const char* expected;
};

template <size_t N>
void ExpectToSqlServer(const ToSqlServerCase (&cases)[N]) {
  for (const ToSqlServerCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutineFrom(c.source, c.input, SQL_SQLSERVER), c.expected);
  }
}

TEST(SqlServerTarget, FunctionNamesAndDerivedTables) {
  const ToSqlServerCase cases[] = {
      {SQL_POSTGRESQL, "SELECT fn(x) FROM t;", "SELECT dbo.fn(x) FROM t;"},
      {SQL_POSTGRESQL, "SELECT sch.fn(x) FROM t;", "SELECT sch.fn(x) FROM t;"},
      {SQL_POSTGRESQL, "SELECT a FROM (SELECT a FROM t);", "SELECT a FROM (SELECT a FROM t) s;"},
      {SQL_POSTGRESQL, "SELECT a FROM (SELECT a FROM t), (SELECT b FROM u), (SELECT c FROM v);",
       "SELECT a FROM (SELECT a FROM t) s, (SELECT b FROM u) s1, (SELECT c FROM v) s2;"},
      {SQL_POSTGRESQL, "SELECT a FROM (SELECT a FROM t) x;", "SELECT a FROM (SELECT a FROM t) x;"},
  };
  ExpectToSqlServer(cases);
  // The T-SQL road keeps a user function's name as PostgreSQL reads it.
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "SELECT fn(x) FROM t;", SQL_POSTGRESQL), "SELECT fn(x) FROM t;");
}

TEST(SqlServerTarget, DateArithmetic) {
  const ToSqlServerCase cases[] = {
      {SQL_DB2, "SET d = d + 3 DAYS;", "SET @d = DATEADD(dd, 3, d);"},
      {SQL_DB2, "SET d = d - 2 MONTHS;", "SET @d = DATEADD(mm, -2, d);"},
      {SQL_DB2, "SET d = d + n MINUTES;", "SET @d = DATEADD(mi, n, d);"},
      {SQL_DB2, "SET d = d + 5 SECOND;", "SET @d = DATEADD(ss, 5, d);"},
      {SQL_DB2, "SET d = d + 1;", "SET @d = d + 1;"},
      // In a chain the later operator wraps the earlier one.
      {SQL_DB2, "SET d = d + 3 DAYS - 2 MONTHS;", "SET @d = DATEADD(mm, -2, DATEADD(dd, 3, d));"},
  };
  ExpectToSqlServer(cases);
}

// Dialect 16: a cursor whose query reads another cursor's row is declared
// where it is opened, once that row has been fetched.
TEST(SqlServerTarget, LateCursorDeclarations) {
  const std::string input =
      "CREATE PROCEDURE p() BEGIN DECLARE c1 CURSOR FOR SELECT a FROM t; DECLARE c2 CURSOR FOR SELECT b FROM u WHERE "
      "u.a = c1.a;\n OPEN c1; FETCH c1 INTO x; ";
  const std::string head =
      "CREATE PROCEDURE p() AS\n BEGIN\n SET NOCOUNT ON; DECLARE c1 CURSOR LOCAL FOR SELECT a FROM t;\n DECLARE "
      "@c1_a VARCHAR(200); -- Unresolved data type: review it\n \n OPEN c1; FETCH c1 INTO @x; ";
  const std::string moved = "DECLARE c2 CURSOR LOCAL FOR SELECT b FROM u WHERE u.a = @c1_a;\n ";
  const struct {
    std::string rest;
    std::string expected;
  } cases[] = {
      {"OPEN c2; END;", head + moved + "OPEN c2; END;"},
      // Every OPEN gets its copy; the name is compared without case.
      {"OPEN c2; CLOSE c2; OPEN C2; END;", head + moved + "OPEN c2; CLOSE c2; " + moved + "OPEN C2; END;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest);
    EXPECT_EQ(ConvertRoutineFrom(SQL_DIALECT_16, input + c.rest, SQL_SQLSERVER), c.expected);
  }
}

TEST(SqlServerTarget, LongCursorDeclarationMovesWhole) {
  std::string items;
  for (int i = 0; i < 600; ++i) items += "b" + std::to_string(i) + ", ";
  items += "b";
  std::string input = "CREATE PROCEDURE p() BEGIN DECLARE c1 CURSOR FOR SELECT a FROM t; DECLARE c2 CURSOR FOR SELECT " +
                      items + " FROM u WHERE u.a = c1.a;\n OPEN c1; FETCH c1 INTO x; OPEN c2; END;";
  std::string out = ConvertRoutineFrom(SQL_DIALECT_16, input, SQL_SQLSERVER);
  std::string moved = "DECLARE c2 CURSOR LOCAL FOR SELECT " + items + " FROM u WHERE u.a = @c1_a;\n OPEN c2; END;";
  ASSERT_GE(out.size(), moved.size());
  EXPECT_EQ(out.substr(out.size() - moved.size()), moved);
  EXPECT_EQ(out.find("DECLARE c2"), out.rfind("DECLARE c2"));
}

TEST(SqlServerTarget, RowTrigger) {
  const ToSqlServerCase cases[] = {
      // DELETE alone: the old rows are read from deleted and deleted again.
      {SQL_DB2,
       "CREATE TRIGGER tr AFTER DELETE ON t REFERENCING OLD AS o FOR EACH ROW BEGIN ATOMIC DECLARE n INT; "
       "INSERT INTO log VALUES (o.id, o.amount); END",
       "CREATE TRIGGER tr ON t AFTER DELETE AS BEGIN ATOMIC DECLARE @n INT;\n \n DECLARE @o_id VARCHAR(1000);\n "
       "DECLARE @o_amount DECIMAL(19,4);\n DECLARE deleted_cur CURSOR FOR SELECT id, amount FROM deleted;\n \n OPEN "
       "DELETED_CUR;\n WHILE 1=0 BEGIN\n FETCH DELETED_CUR INTO @o_id, @o_amount;\n IF @@FETCH_STATUS <> 0 BREAK; "
       "INSERT INTO log VALUES (@o_id, @o_amount); END\n CLOSE DELETED_CUR;\nDEALLOCATE DELETED_CUR;\nDELETE FROM t "
       "WHERE (id, amount) IN (SELECT id, amount FROM DELETED);\n END;"},
      // No DELETE event: the loop alone, after BEGIN ATOMIC when nothing is declared.
      {SQL_DB2,
       "CREATE TRIGGER tr AFTER UPDATE ON t REFERENCING OLD AS o FOR EACH ROW BEGIN ATOMIC "
       "INSERT INTO log VALUES (o.id); END",
       "CREATE TRIGGER tr ON t AFTER UPDATE AS BEGIN ATOMIC\n \n DECLARE @o_id VARCHAR(1000);\n WHILE 1=0 BEGIN\n IF "
       "@@FETCH_STATUS <> 0 BREAK; INSERT INTO log VALUES (@o_id); END\n END;"},
      // Without an old-row alias the references become @old_ variables.
      {SQL_ORACLE,
       "CREATE TRIGGER tr AFTER DELETE ON t FOR EACH ROW BEGIN INSERT INTO log VALUES (:OLD.id, :OLD.id); END;",
       "CREATE TRIGGER tr ON t AFTER DELETE AS BEGIN\n \n DECLARE @old_id VARCHAR(1000);\n DECLARE deleted_cur CURSOR "
       "FOR SELECT id FROM deleted;\n \n OPEN DELETED_CUR;\n WHILE 1=0 BEGIN\n FETCH DELETED_CUR INTO @old_id;\n IF "
       "@@FETCH_STATUS <> 0 BREAK; INSERT INTO log VALUES (@old_id, @old_id); END\n CLOSE DELETED_CUR;\nDEALLOCATE "
       "DELETED_CUR;\nDELETE FROM t WHERE (id) IN (SELECT id FROM DELETED);\n END;"},
      // DELETE with INSERT: no DELETE FROM after the loop.
      {SQL_ORACLE, "CREATE TRIGGER tr AFTER INSERT, DELETE ON t FOR EACH ROW BEGIN INSERT INTO log VALUES (:OLD.id); END;",
       "CREATE TRIGGER tr ON t AFTER INSERT, DELETE AS BEGIN\n \n DECLARE @old_id VARCHAR(1000);\n DECLARE deleted_cur "
       "CURSOR FOR SELECT id FROM deleted;\n \n OPEN DELETED_CUR;\n WHILE 1=0 BEGIN\n FETCH DELETED_CUR INTO @old_id;\n "
       "IF @@FETCH_STATUS <> 0 BREAK; INSERT INTO log VALUES (@old_id); END\n CLOSE DELETED_CUR;\nDEALLOCATE "
       "DELETED_CUR;END;"},
  };
  ExpectToSqlServer(cases);
}

}  // namespace
