// Generated T-SQL procedures of a typical shape, for the benchmarks.
#pragma once

#include <string>

// A procedure of a typical shape: parameters, declarations, a loop, queries
// with joins, DML, a TRY block and a temporary table.
inline std::string GeneratedProcedure(int i) {
  std::string n = std::to_string(i);
  return "CREATE PROCEDURE dbo.usp_generated_" + n +
         " @customer_id INT, @from DATETIME = NULL, @note NVARCHAR(200) = N'none' OUTPUT\r\n"
         "AS\r\nBEGIN\r\n    SET NOCOUNT ON;\r\n    DECLARE @total MONEY = 0, @count INT = 0, @i INT = 1;\r\n"
         "    DECLARE @name VARCHAR(100);\r\n"
         "    IF @from IS NULL SET @from = DATEADD(DAY, -30, GETDATE());\r\n"
         "    CREATE TABLE #orders (id INT IDENTITY(1,1) PRIMARY KEY, amount MONEY NOT NULL DEFAULT 0);\r\n"
         "    INSERT INTO #orders (amount)\r\n        SELECT o.amount FROM dbo.orders o\r\n"
         "        INNER JOIN dbo.customers c ON c.id = o.customer_id\r\n"
         "        WHERE o.customer_id = @customer_id AND o.created >= @from AND ISNULL(o.status, 'N') <> 'X';\r\n"
         "    WHILE @i <= 10\r\n    BEGIN\r\n        SELECT @total = @total + ISNULL(SUM(amount), 0), @count = COUNT(*)\r\n"
         "        FROM #orders WHERE id % 10 = @i - 1;\r\n        SET @i = @i + 1;\r\n    END\r\n"
         "    BEGIN TRY\r\n        UPDATE dbo.customers SET total = @total, updated = GETDATE() WHERE id = @customer_id;\r\n"
         "    END TRY\r\n    BEGIN CATCH\r\n        SET @note = ERROR_MESSAGE();\r\n    END CATCH\r\n"
         "    SELECT @name = LTRIM(RTRIM(name)) FROM dbo.customers WHERE id = @customer_id;\r\n"
         "    IF @count > 0 PRINT 'Customer ' + @name + ': ' + CONVERT(VARCHAR(20), @total);\r\n"
         "    DROP TABLE #orders;\r\nEND\r\n";
}

// A script of `count` generated procedures, each ended by a GO line.
inline std::string GeneratedScript(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += GeneratedProcedure(i) + "GO\r\n";
  return script;
}

// A script of `count` short procedures, each calling the one before it.
inline std::string CallChainScript(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) {
    std::string call = i == 0 ? "SELECT @x" : "EXEC dbo.p" + std::to_string(i - 1) + " @x";
    script += "CREATE PROCEDURE dbo.p" + std::to_string(i) + " @x INT AS\r\nBEGIN\r\n  DECLARE @y INT = @x + 1\r\n  " + call +
              "\r\nEND\r\nGO\r\n";
  }
  return script;
}

// `count` batches of CREATE TYPE ... FROM INT, then a procedure that uses one.
inline std::string TypeBatchesScript(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "CREATE TYPE dbo.T" + std::to_string(i) + " FROM INT\r\nGO\r\n";
  return script + "CREATE PROCEDURE dbo.p @a dbo.T1 AS SELECT @a\r\nGO\r\n";
}

// One procedure that creates `count` temporary tables, with a RETURN after
// every tenth.
inline std::string TempTablesScript(int count) {
  std::string script = "CREATE PROCEDURE dbo.p @a INT AS\r\nBEGIN\r\n";
  for (int i = 0; i < count; ++i) {
    script += "  CREATE TABLE #t" + std::to_string(i) + " (a INT)\r\n";
    if (i % 10 == 9) script += "  IF @a = " + std::to_string(i) + " RETURN\r\n";
  }
  return script + "END\r\nGO\r\n";
}

// The speed inputs' procedures: 200 procedures of the same 10 query
// statements (each on its own table), the 200 written 20 times, each ended by
// a GO line; about 5 MB.
inline std::string SpeedProceduresScript() {
  const std::string head = "SELECT TOP 10 ISNULL(a,0), GETDATE(), LEN(b), CONVERT(VARCHAR(10), d, 120) FROM dbo.t";
  const std::string tail = " WITH (NOLOCK) WHERE c = @p;\n";
  std::string script;
  for (int round = 0; round < 20; ++round) {
    for (int p = 0; p < 200; ++p) {
      script += "CREATE PROCEDURE dbo.p" + std::to_string(round) + "_" + std::to_string(p) + " @p INT\nAS\nBEGIN\n";
      for (int i = 0; i < 10; ++i) script += "    " + head + std::to_string(p * 10 + i) + tail;
      script += "END\nGO\n";
    }
  }
  return script;
}
