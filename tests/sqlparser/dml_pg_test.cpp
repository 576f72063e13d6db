// Procedures with calls with OUTPUT arguments, dynamic SQL, INSERT, UPDATE,
// DELETE and PRINT, converted for PostgreSQL, must load into PostgreSQL 15
// with the bodies checked, and run.
#include <gtest/gtest.h>

#include <string>

#include "pg_load.h"

using testing_sqlparser::ConvertRoutine;

namespace {

using DmlPostgres = testing_pg::PgTest;

// Each T-SQL routine goes through ConvertRoutine and the joined script runs on a server, so output
// that looks right but does not parse or run fails here.
TEST_F(DmlPostgres, CallsDynamicSqlDmlAndPrintLoadAndRun) {
  // With check_function_bodies on, PostgreSQL checks a body when its CREATE runs, so a syntax
  // error shows even in a branch the calls below do not reach.
  std::string script =
      "SET check_function_bodies = on;\n"
      "CREATE TABLE dml_t (id INT, name VARCHAR(50), qty INT);\n"
      "CREATE TABLE dml_u (id INT, flag INT);\n";
  const char* routines[] = {
      // The called procedures exist before their callers.
      "CREATE PROCEDURE dml_total @id INT, @total INT OUTPUT AS\nBEGIN\n"
      "  SELECT @total = 7\nEND\nGO\n",
      "CREATE PROCEDURE dml_touch AS\nBEGIN\n  UPDATE dml_t SET qty = qty + 1\nEND\n",
      "CREATE PROCEDURE dml_calls @id INT AS\nBEGIN\n  DECLARE @t INT, @rc INT\n"
      "  EXEC dml_total @id, @t OUTPUT\n  EXEC dbo.dml_total @id = @id, @total = @t OUTPUT\n"
      "  EXEC @rc = dml_touch\n  EXECUTE dml_touch\n"
      "  PRINT 'Total: ' + CAST(@t AS VARCHAR(20))\nEND\nGO\n",
      "CREATE PROCEDURE dml_dynamic @table VARCHAR(30) AS\nBEGIN\n  DECLARE @sql VARCHAR(200)\n"
      "  SET @sql = 'DELETE FROM ' + @table\n  EXEC (@sql)\n  EXEC ('UPDATE ' + @table + ' SET qty = 0')\nEND\n",
      "CREATE PROCEDURE dml_rows @id INT, @name VARCHAR(50) AS\nBEGIN\n"
      "  INSERT INTO dml_t (id, name, qty) VALUES (@id, @name, 1)\n  INSERT dml_u VALUES (@id, 1)\n"
      "  INSERT INTO dml_u (id, flag) SELECT id, 0 FROM dml_t WHERE id = @id\n"
      "  UPDATE dml_t SET qty = qty + 1 WHERE id = @id\n"
      "  UPDATE dml_t SET name = 'x' FROM dml_t JOIN dml_u ON dml_u.id = dml_t.id WHERE dml_u.flag = 9\n"
      "  DELETE dml_u WHERE flag = 0\n"
      "  DELETE FROM dml_t FROM dml_t JOIN dml_u ON dml_u.id = dml_t.id WHERE dml_u.flag = 5\n"
      "  DELETE d FROM dml_u d JOIN dml_t e ON e.id = d.id\n"
      "  PRINT @name\nEND\nGO\n",
  };
  for (const char* routine : routines) script += ConvertRoutine(routine) + "\n";
  script +=
      "CALL dml_rows(1, 'a');\nCALL dml_calls(1);\nSELECT count(*) FROM dml_u;\n"
      "SELECT qty FROM dml_t;\nCALL dml_dynamic('dml_t');\nSELECT count(*) FROM dml_t;\n";
  std::string errors;
  std::string out = testing_pg::PgServer::Get().RunScript(script, &errors);
  // NOTICEs go to standard error: only errors count.
  EXPECT_EQ(errors.find("ERROR"), std::string::npos) << errors << script;
  // dml_rows inserts qty 1 and raises it to 2; its last DELETE joins on id and empties dml_u,
  // hence the first 0. dml_calls runs dml_touch twice, with and without a return code, so qty is
  // 4. dml_dynamic then deletes the rows of the table it is given, which leaves the last 0.
  EXPECT_EQ(out, "0\n4\n0\n") << script;
  // The checks above are EXPECT, not ASSERT, so this cleanup runs even after a failure. It drops
  // the tables only; the procedures are not dropped.
  testing_pg::PgServer::Get().RunScript("DROP TABLE dml_t; DROP TABLE dml_u;\n", &errors);
}

}  // namespace
