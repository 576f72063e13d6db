// SQL Server procedures with cursor loops and transactions, converted for
// PostgreSQL, must load into a real PostgreSQL 15 with the bodies checked.
#include <gtest/gtest.h>

#include <string>

#include "pg_load.h"

namespace {

class CursorsPostgres : public testing_pg::PgTest {
 protected:
  static void CreateTable() {
    ASSERT_EQ(testing_pg::ScriptErrors(
                  "SET client_min_messages = warning;\nCREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));\n"),
              "");
  }
};

TEST_F(CursorsPostgres, CursorStatementsLoad) {
  const char* samples[] = {
      // Declarations with T-SQL options, OPEN and every FETCH orientation.
      "CREATE PROCEDURE cur_fetch AS\nBEGIN\n  DECLARE @id INT, @name VARCHAR(50)\n"
      "  DECLARE c CURSOR LOCAL FAST_FORWARD READ_ONLY FOR SELECT id, name FROM cur_items\n"
      "  DECLARE s CURSOR LOCAL SCROLL STATIC FOR SELECT id FROM cur_items\n"
      "  OPEN c\n  FETCH NEXT FROM c INTO @id, @name\n  FETCH c INTO @id, @name\n"
      "  OPEN s\n  FETCH FIRST FROM s INTO @id\n  FETCH LAST FROM s INTO @id\n  FETCH PRIOR FROM s INTO @id\n"
      "  FETCH ABSOLUTE 2 FROM s INTO @id\n  FETCH RELATIVE -1 FROM s INTO @id\n  DEALLOCATE c\nEND\nGO\n",
      "CREATE PROCEDURE cur_iso @n INT AS\nBEGIN\n  DECLARE @id INT\n"
      "  DECLARE c INSENSITIVE SCROLL CURSOR FOR SELECT id FROM cur_items WHERE id > @n\n"
      "  OPEN c;\n  FETCH ABSOLUTE @n FROM c INTO @id;\n  DEALLOCATE GLOBAL c;\nEND;\n",
      // ROLLBACK in its T-SQL forms.
      "CREATE PROCEDURE cur_rollback AS\nBEGIN\n  ROLLBACK TRANSACTION;\n  ROLLBACK TRAN t1\n  ROLLBACK\n"
      "  ROLLBACK WORK\nEND\n",
      // SYSNAME parameters and variables.
      "CREATE PROCEDURE cur_sysname @schema SYSNAME, @table sysname = N'x' AS\nBEGIN\n"
      "  DECLARE @full [sysname]\n  SET @full = @schema + '.' + @table\nEND\n",
  };
  CreateTable();
  testing_pg::ExpectAllLoad(samples);
}

TEST_F(CursorsPostgres, CursorLoopsAndTransactionsLoad) {
  const char* samples[] = {
      // The classic loop: FETCH before the loop and at its end.
      "CREATE PROCEDURE cur_loop @total INT OUTPUT AS\nBEGIN\n  SET NOCOUNT ON\n  DECLARE @id INT, @name VARCHAR(50)\n"
      "  DECLARE c CURSOR LOCAL FAST_FORWARD FOR\n    SELECT id, name FROM cur_items WHERE id > 0\n"
      "  SET @total = 0\n  OPEN c\n  FETCH NEXT FROM c INTO @id, @name\n  WHILE @@FETCH_STATUS = 0\n  BEGIN\n"
      "    SET @total = @total + @id\n    FETCH NEXT FROM c INTO @id, @name\n  END\n  CLOSE c\n  DEALLOCATE c\nEND\nGO\n",
      // A transaction undone when a test fails.
      "CREATE PROCEDURE cur_tran @id INT AS\nBEGIN\n  BEGIN TRAN;\n  IF @id < 0\n  BEGIN\n"
      "    ROLLBACK TRANSACTION;\n    RETURN;\n  END\n  COMMIT TRANSACTION;\nEND\n",
      // A loop whose cursor is closed and freed in one statement.
      "CREATE PROCEDURE cur_close AS\nBEGIN\n  DECLARE @id INT\n  DECLARE c CURSOR FOR SELECT id FROM cur_items;\n"
      "  OPEN c;\n  FETCH NEXT FROM c INTO @id;\n  WHILE (@@FETCH_STATUS = 0)\n  BEGIN\n"
      "    FETCH NEXT FROM c INTO @id;\n  END;\n  CLOSE c DEALLOCATE c\nEND\n",
  };
  CreateTable();
  testing_pg::ExpectAllLoad(samples);
}

}  // namespace
