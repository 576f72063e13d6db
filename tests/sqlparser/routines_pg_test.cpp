// Sample SQL Server procedures and functions, converted for PostgreSQL, must
// load into a real PostgreSQL 15 with the bodies checked.
#include <gtest/gtest.h>

#include <string>

#include "pg_load.h"

namespace {

using RoutinesPostgres = testing_pg::PgTest;

// Builds one fixed list of T-SQL routine texts and hands the whole list to the shared load check
// in a single call. No expected output is compared here, so a sample states only that its
// conversion must load, not how it must read. Each sample uses its own routine name, and the two
// plain ALTER samples name routines that no other sample creates.
TEST_F(RoutinesPostgres, SampleRoutinesLoad) {
  // Several samples sit where the two dialects differ. PostgreSQL wants a default on every input
  // parameter after one that has a default, yet r_defaults leaves @c bare after @a and @b, and
  // f_defaults leaves @b bare after @a = 1. The literal in r_dollar holds both $$ and $body$, so a
  // body quoted with either tag would end inside the string.
  const char* samples[] = {
      // No parameters, empty bodies.
      "CREATE PROCEDURE r_empty AS BEGIN SET NOCOUNT ON; END",
      "create proc r_lower as\nbegin\n  declare @a int\n  set @a = 1\nend\ngo\n",
      // Parameters of every SQL Server type.
      "CREATE PROCEDURE r_types @p1 BIGINT, @p2 INT, @p3 SMALLINT, @p4 TINYINT, @p5 BIT, @p6 DECIMAL(10,2),\n"
      "  @p7 NUMERIC(18,4), @p8 MONEY, @p9 SMALLMONEY, @p10 FLOAT, @p11 REAL, @p12 DATE, @p13 TIME,\n"
      "  @p14 DATETIME, @p15 DATETIME2, @p16 SMALLDATETIME, @p17 DATETIMEOFFSET, @p18 CHAR(10),\n"
      "  @p19 VARCHAR(50), @p20 VARCHAR(MAX), @p21 NCHAR(10), @p22 NVARCHAR(100), @p23 NVARCHAR(MAX),\n"
      "  @p24 TEXT, @p25 NTEXT, @p26 BINARY(16), @p27 VARBINARY(MAX), @p28 IMAGE, @p29 UNIQUEIDENTIFIER,\n"
      "  @p30 XML, @p31 FLOAT(24), @p32 DEC(5), @p33 TIME(3), @p34 DATETIME2(3), @p35 VARBINARY(20)\n"
      "AS\nBEGIN\n  SET NOCOUNT ON\nEND\nGO\n",
      // OUTPUT parameters and defaults.
      "CREATE PROCEDURE r_out @a INT = 0, @b VARCHAR(10) OUTPUT, @c INT OUT AS\nBEGIN\n  SET @b = 'x'\n  SET @c = @a + 1\nEND\nGO\n",
      "CREATE PROCEDURE r_defaults (@a INT = -1, @b NVARCHAR(20) = N'x', @c DATETIME) AS\n"
      "BEGIN\n  SET @c = @c\nEND\n",
      // Declarations and SET, with and without BEGIN.
      "CREATE PROCEDURE r_decl @n INT AS\nBEGIN\n  DECLARE @a INT = 1, @b VARCHAR(10) = 'x'\n  DECLARE @c DECIMAL(10,2)\n"
      "  SET @c = @a * @n\n  SET @b = @b + 'y'\nEND\nGO\n",
      "CREATE PROCEDURE r_nobegin @n INT AS\nDECLARE @a INT\nSET @a = @n\nGO\n",
      "CREATE PROCEDURE r_nobegin2 AS\nSET NOCOUNT ON\nDECLARE @a INT\nSET @a = 2\n",
      "ALTER PROCEDURE r_alter @a INT AS BEGIN SET @a = 1 END",
      "CREATE OR ALTER PROCEDURE r_or_alter @a INT AS BEGIN SET @a = 2 END",
      "CREATE PROCEDURE r_options @a INT WITH RECOMPILE AS BEGIN SET @a = 1 END",
      "CREATE PROCEDURE r_execute_as @a INT WITH EXECUTE AS OWNER AS BEGIN SET @a = 1 END",
      // Nested BEGIN ... END.
      "CREATE PROCEDURE r_nested AS\nBEGIN\n  DECLARE @a INT\n  BEGIN\n    SET @a = 1;\n    BEGIN\n      SET @a = 2\n    END;\n  END;\nEND\nGO\n",
      // A string holding the quote marks.
      "CREATE PROCEDURE r_dollar AS\nBEGIN\n  DECLARE @s VARCHAR(20)\n  SET @s = '$$ and $body$'\nEND\n",
      // Functions.
      "CREATE FUNCTION f_defaults(@a INT = 1, @b INT) RETURNS INT AS BEGIN DECLARE @x INT; SET @x = @a + @b; END",
      "CREATE FUNCTION f_types(@a DATETIME, @b NVARCHAR(MAX), @c BIT, @d MONEY, @e UNIQUEIDENTIFIER)\n"
      "RETURNS DECIMAL(18,2)\nAS\nBEGIN\n  DECLARE @r DECIMAL(18,2)\n  SET @r = @d\nEND\nGO\n",
      "CREATE FUNCTION f_noas() RETURNS BIT BEGIN DECLARE @x BIT; SET @x = 1; END",
      "ALTER FUNCTION f_alter(@s VARCHAR(10) = 'a') RETURNS VARCHAR(20) AS\nBEGIN\n  DECLARE @t VARCHAR(20)\n"
      "  SET @t = @s + '$$'\nEND\n",
  };
  // Neither a count nor a closing null goes along, so the size must come from the array's type;
  // keep samples an array, not a pointer. A new sample needs only another entry with an unused
  // routine name.
  testing_pg::ExpectAllLoad(samples);
}

}  // namespace
