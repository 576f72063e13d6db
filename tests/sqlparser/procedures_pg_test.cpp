// Procedure bodies with cursor loops, calls with OUTPUT arguments, dynamic
// SQL, DML, transactions, and triggers on tables made here, converted for
// PostgreSQL, must load into a real PostgreSQL 15 with the bodies checked.
#include <gtest/gtest.h>

#include <string>

#include "pg_load.h"

namespace {

// Before each test the fixture rebuilds two tables and a view in the server, and each test then
// hands an array of T-SQL routines to ExpectAllLoad. The samples refer to these tables by name, so
// the columns made here and the samples must change together. Loading is as far as the procedure
// tests go: none of them calls what it loaded. The trigger test also runs statements against the
// tables and compares the rows that come back.
class ProceduresPostgres : public testing_pg::PgTest {
 protected:
  void SetUp() override {
    PgTest::SetUp();
    // A return inside the base SetUp leaves only that function, so this one has to ask for itself
    // before it sends the script.
    if (Stopped()) return;
    // The view goes first because PostgreSQL refuses to drop a table that a view still reads.
    // Dropping the tables also removes their triggers and rows, which the exact counts in
    // TriggersLoadAndRun rely on. The raised message level keeps the notices of DROP IF EXISTS out
    // of the output.
    ASSERT_EQ(testing_pg::ScriptErrors("SET client_min_messages = warning;\n"
                                       "DROP VIEW IF EXISTS pp_items_view;\n"
                                       "DROP TABLE IF EXISTS pp_items, pp_log;\n"
                                       "CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, "
                                       "price NUMERIC(10,2));\n"
                                       "CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));\n"
                                       "CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;\n"),
              "");
  }
};

TEST_F(ProceduresPostgres, CursorLoopsLoad) {
  const char* samples[] = {
      "CREATE PROCEDURE pp_cursor_loop AS\nBEGIN\n  DECLARE @id INT, @name VARCHAR(50)\n"
      "  DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT id, name FROM pp_items\n  OPEN c\n"
      "  FETCH NEXT FROM c INTO @id, @name\n  WHILE @@FETCH_STATUS = 0\n  BEGIN\n    PRINT @name\n"
      "    FETCH NEXT FROM c INTO @id, @name\n  END\n  CLOSE c\n  DEALLOCATE c\nEND\nGO\n",
      "CREATE PROCEDURE pp_cursor_plain AS\nBEGIN\n  DECLARE @q INT\n  DECLARE c CURSOR FOR SELECT qty FROM pp_items\n"
      "  OPEN c\n  FETCH c INTO @q\n  WHILE @@FETCH_STATUS = 0\n  BEGIN\n    SET @q = @q + 1\n    FETCH c INTO @q\n"
      "  END\n  CLOSE c\n  DEALLOCATE c\nEND\n",
  };
  testing_pg::ExpectAllLoad(samples);
}

TEST_F(ProceduresPostgres, CallsWithOutputArgumentsLoad) {
  // pp_get_total stands before the procedure that calls it. The calls pass the output argument by
  // position, by name and with the short OUT, and the last sample takes a return code.
  const char* samples[] = {
      "CREATE PROCEDURE pp_get_total @id INT, @total DECIMAL(10,2) OUTPUT AS\nBEGIN\n"
      "  SELECT @total = qty * price FROM pp_items WHERE id = @id\nEND\nGO\n",
      "CREATE PROCEDURE pp_call_out @id INT AS\nBEGIN\n  DECLARE @t DECIMAL(10,2)\n  EXEC pp_get_total @id, @t OUTPUT\n"
      "  EXEC pp_get_total @id = @id, @total = @t OUTPUT\n  EXECUTE dbo.pp_get_total @id, @t OUT\n"
      "  PRINT 'Total: ' + CAST(@t AS VARCHAR(20))\nEND\nGO\n",
      "CREATE PROCEDURE pp_call_rc AS\nBEGIN\n  DECLARE @rc INT\n  EXEC @rc = pp_cursor_loop\n  EXEC pp_cursor_loop\nEND\n",
  };
  testing_pg::ExpectAllLoad(samples);
}

TEST_F(ProceduresPostgres, DynamicSqlLoads) {
  const char* samples[] = {
      "CREATE PROCEDURE pp_dynamic @table VARCHAR(50) AS\nBEGIN\n  DECLARE @sql VARCHAR(200)\n"
      "  SET @sql = 'DELETE FROM ' + @table\n  EXEC (@sql)\n  EXECUTE sp_executesql @sql\nEND\nGO\n",
  };
  testing_pg::ExpectAllLoad(samples);
}

TEST_F(ProceduresPostgres, DmlLoads) {
  // Covers the T-SQL spellings PostgreSQL lacks: INSERT without INTO, DELETE without FROM, and a
  // DELETE with a second FROM that joins.
  const char* samples[] = {
      "CREATE PROCEDURE pp_dml @id INT, @name VARCHAR(50) AS\nBEGIN\n"
      "  INSERT INTO pp_items (id, name, qty, price) VALUES (@id, @name, 1, 2.5)\n"
      "  INSERT pp_log (msg) VALUES ('added')\n  UPDATE pp_items SET qty = qty + 1 WHERE id = @id\n"
      "  DELETE FROM dbo.pp_items WHERE id = @id\n  DELETE pp_log WHERE msg = 'x'\n"
      "  DELETE FROM pp_log FROM pp_log JOIN pp_items ON pp_items.name = pp_log.msg WHERE pp_items.qty = 0\n"
      "  TRUNCATE TABLE pp_log\nEND\nGO\n",
  };
  testing_pg::ExpectAllLoad(samples);
}

TEST_F(ProceduresPostgres, TransactionsLoad) {
  // One sample leaves early with RETURN after a rollback inside an IF; the other commits in TRY
  // and rolls back in CATCH.
  const char* samples[] = {
      "CREATE PROCEDURE pp_tran @id INT AS\nBEGIN\n  BEGIN TRAN;\n  UPDATE pp_items SET qty = 0 WHERE id = @id\n"
      "  IF @id < 0\n  BEGIN\n    ROLLBACK TRANSACTION;\n    RETURN\n  END\n  COMMIT TRANSACTION;\nEND\nGO\n",
      "CREATE PROCEDURE pp_try @id INT AS\nBEGIN\n  BEGIN TRY\n    BEGIN TRANSACTION\n"
      "    DELETE FROM pp_items WHERE id = @id\n    COMMIT\n  END TRY\n  BEGIN CATCH\n    ROLLBACK TRAN\n"
      "  END CATCH\nEND\n",
  };
  testing_pg::ExpectAllLoad(samples);
}

TEST_F(ProceduresPostgres, TriggersLoadAndRun) {
  // The second trigger has no BEGIN and END around its body, and the third needs the fixture's
  // view, since INSTEAD OF row triggers in PostgreSQL go on views only.
  const char* samples[] = {
      "CREATE TRIGGER pp_items_change ON pp_items AFTER INSERT, UPDATE AS\nBEGIN\n  SET NOCOUNT ON\n"
      "  INSERT INTO pp_log (msg) VALUES ('changed')\nEND\nGO\n",
      "create trigger pp_items_delete on pp_items for delete as\n  insert into pp_log (msg) values ('deleted')\ngo\n",
      "CREATE TRIGGER pp_items_view_insert ON pp_items_view INSTEAD OF INSERT AS\nBEGIN\n"
      "  INSERT INTO pp_items (id, name) SELECT id, name FROM inserted\nEND\n",
  };
  testing_pg::ExpectAllLoad(samples);
  // The row triggers let the statements through and write their rows.
  std::string errors;
  std::string out = testing_pg::PgServer::Get().RunScript(
      "INSERT INTO pp_items (id, name, qty, price) VALUES (1, 'a', 1, 1), (2, 'b', 2, 2);\n"
      "UPDATE pp_items SET qty = 3 WHERE id = 1;\nDELETE FROM pp_items WHERE id = 2;\n"
      "SELECT msg, count(*) FROM pp_log GROUP BY msg ORDER BY msg;\nSELECT count(*) FROM pp_items;\n",
      &errors);
  EXPECT_EQ(errors, "");
  // Two inserted rows and one updated row give 3 for 'changed'; firing once per statement would
  // give 2. One delete gives 1, and the last line counts the one item left.
  EXPECT_EQ(out, "changed|3\ndeleted|1\n1\n");
}

}  // namespace
