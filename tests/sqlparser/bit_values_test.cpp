// BIT variables and parameters become BOOLEAN: the 0 and 1 they meet become
// FALSE and TRUE, in defaults, assignments and comparisons.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

namespace {

TEST(BitValues, ParameterAndVariableDefaults) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @b BIT = 0, @c BIT = 1, @n INT = 1 AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( vb BOOLEAN = FALSE, vc BOOLEAN = TRUE, vn INT = 1, INOUT cur refcursor DEFAULT "
       "NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // Strings SQL Server reads as bits; any other string stays.
      {"CREATE PROCEDURE p (@a BIT = '1', @b bit = 'false', @c BIT = N'True', @d BIT = 'x') AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p (va BOOLEAN = TRUE, vb boolean = FALSE, vc BOOLEAN = TRUE, vd BOOLEAN = 'x', "
       "INOUT cur refcursor DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      // NULL, other numbers and a signed number are no bit literals.
      {"CREATE PROCEDURE p @a BIT = NULL, @b BIT = 2, @c BIT = -1 AS BEGIN SELECT 1 END",
       "CREATE OR REPLACE PROCEDURE p ( va BOOLEAN = NULL, vb BOOLEAN = 2, vc BOOLEAN = -1, INOUT cur refcursor "
       "DEFAULT NULL) AS $$ BEGIN OPEN cur FOR SELECT 1; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE FUNCTION f (@b BIT = 1, @n INT = 0) RETURNS INT AS BEGIN RETURN @n END",
       "CREATE OR REPLACE  FUNCTION f (vb BOOLEAN = TRUE, vn INT = 0) RETURNS INT AS $$ BEGIN RETURN vn; END;\n"
       "$$ LANGUAGE plpgsql;"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @b BIT = 1, @c BIT = 'false', @n INT = 1, @d BIT = 1 - 0\n  SELECT 1\nEND",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\n"
       "  DECLARE v_b BOOLEAN = TRUE; v_c BOOLEAN = FALSE; v_n INT = 1; v_d BOOLEAN = 1 - 0;\nBEGIN\n"
       "  OPEN cur FOR SELECT 1;\nEND;\n$$ LANGUAGE plpgsql;"},
      // An IIF, a CASE or an INT variable: any number but 0 is TRUE.
      {"CREATE PROCEDURE p @i INT AS\nBEGIN\n  DECLARE @b BIT = IIF(@i > 0, 1, 0), @c BIT = CASE @i WHEN 0 THEN 0 ELSE 1 END, "
       "@d BIT = @i\nEND",
       "CREATE OR REPLACE PROCEDURE p ( vi INT) AS $$\n"
       "  DECLARE v_b BOOLEAN = (CASE WHEN vi > 0 THEN 1 ELSE 0 END) <> 0; v_c BOOLEAN = (CASE vi WHEN 0 THEN 0 ELSE 1 END) <> 0; "
       "v_d BOOLEAN = (vi) <> 0;\nBEGIN\nEND;\n$$ LANGUAGE plpgsql;"},
  };
  ExpectConverted(cases);
}

TEST(BitValues, Assignments) {
  const char* head = "CREATE PROCEDURE p @pb BIT AS\nBEGIN\n  DECLARE @b BIT, @i INT\n";
  const char* out_head = "CREATE OR REPLACE PROCEDURE p ( vpb BOOLEAN) AS $$\n  DECLARE v_b BOOLEAN; v_i INT;\nBEGIN\n";
  const Case cases[] = {
      {"  SET @b = 1\n", "  v_b := TRUE;\n"},
      {"  SET @pb = '0'\n", "  vpb := FALSE;\n"},
      {"  SELECT @b = 0, @i = 1\n", "  v_b := FALSE; v_i := 1;\n"},
      // A literal given to a BIT variable changes; an INT variable is tested against 0.
      {"  SET @i = 1\n", "  v_i := 1;\n"},
      {"  SET @b = @i\n", "  v_b := (v_i) <> 0;\n"},
      {"  SET @b = 1 - @i\n", "  v_b := 1 - v_i;\n"},
      // Any number but 0 is 1, as T-SQL stores it.
      {"  SET @b = (SELECT 1)\n", "  v_b := (SELECT TRUE);\n"},
      {"  SET @b = 5\n", "  v_b := TRUE;\n"},
      {"  SET @b = -0.0\n", "  v_b := FALSE;\n"},
      {"  SELECT @b = -2, @i = 5\n", "  v_b := TRUE; v_i := 5;\n"},
      {"  SET @b = IIF(@i > 0, 1, 0)\n", "  v_b := (CASE WHEN v_i > 0 THEN 1 ELSE 0 END) <> 0;\n"},
      {"  SELECT @b = CASE WHEN @i > 0 THEN 1 ELSE 0 END\n", "  v_b := (CASE WHEN v_i > 0 THEN 1 ELSE 0 END) <> 0;\n"},
      // ISNULL and COALESCE of a BIT take FALSE and TRUE; "~" is NOT.
      {"  SET @b = ISNULL(@pb, 0)\n", "  v_b := COALESCE(vpb, FALSE);\n"},
      {"  SET @b = COALESCE(@pb, @b, 1)\n", "  v_b := COALESCE(vpb, v_b, TRUE);\n"},
      {"  SET @b = ~@pb\n", "  v_b := NOT vpb;\n"},
      {"  SET @b = ~ISNULL(@pb, 1)\n", "  v_b := NOT COALESCE(vpb, TRUE);\n"},
      // ~ of a BIT is a BIT: its text is 1 or 0.
      {"  SELECT @i = LEN(CAST(~@b AS VARCHAR(1)) + CONCAT(~@pb, @b))\n",
       "  v_i := LENGTH(RTRIM(CAST(CAST(NOT v_b AS INT) AS VARCHAR(1)) || CONCAT(CAST(NOT vpb AS INT), CAST(v_b AS INT))));\n"},
      {"  SET @i = ISNULL(@i, 0)\n", "  v_i := COALESCE(v_i, 0);\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutine(std::string(head) + c.input + "END"),
              std::string(out_head) + c.expected + "END;\n$$ LANGUAGE plpgsql;");
  }
  // A query's rows, read in a loop whose record is declared.
  const char* loop_head =
      "CREATE OR REPLACE PROCEDURE p ( vpb BOOLEAN) AS $$\n  DECLARE v_b BOOLEAN; v_i INT;\n  select_row RECORD;\nBEGIN\n";
  const Case rows[] = {
      {"  SELECT @b = 1 FROM t WHERE k = @i\n",
       "  FOR select_row IN SELECT TRUE AS c1 FROM t WHERE k = v_i LOOP v_b := select_row.c1; END LOOP;\n"},
  };
  for (const Case& c : rows) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutine(std::string(head) + c.input + "END"),
              std::string(loop_head) + c.expected + "END;\n$$ LANGUAGE plpgsql;");
  }
}

TEST(BitValues, Comparisons) {
  const char* head = "CREATE PROCEDURE p @pb BIT AS\nBEGIN\n  DECLARE @b BIT, @i INT\n";
  const char* out_head = "CREATE OR REPLACE PROCEDURE p ( vpb BOOLEAN) AS $$\n  DECLARE v_b BOOLEAN; v_i INT;\nBEGIN\n";
  const Case cases[] = {
      {"  IF @b = 1 RETURN\n", "  IF v_b = TRUE THEN RETURN;\n  END IF;\n"},
      {"  IF @pb <> 0 RETURN\n", "  IF vpb <> FALSE THEN RETURN;\n  END IF;\n"},
      {"  IF @b != 1 RETURN\n", "  IF v_b != TRUE THEN RETURN;\n  END IF;\n"},
      {"  IF 0 = @pb RETURN\n", "  IF FALSE = vpb THEN RETURN;\n  END IF;\n"},
      {"  IF @b = 'true' AND @i = 1 RETURN\n", "  IF v_b = TRUE AND v_i = 1 THEN RETURN;\n  END IF;\n"},
      {"  IF NOT @b = 0 RETURN\n", "  IF NOT v_b = FALSE THEN RETURN;\n  END IF;\n"},
      {"  WHILE @b = 1 SET @b = 0\n", "  WHILE v_b = TRUE LOOP v_b := FALSE;\n  END LOOP;\n"},
      {"  IF (@b = 1) RETURN\n", "  IF (v_b = TRUE) THEN RETURN;\n  END IF;\n"},
      // Other operators and other numbers compare the BIT as an integer, an
      // INT variable too; longer operands stay; arithmetic takes the BIT as
      // an integer.
      {"  IF @b > 0 OR @b = 2 OR @b = 1 + 0 OR @b + 0 = 1 RETURN\n",
       "  IF CAST(v_b AS INT) > 0 OR CAST(v_b AS INT) = 2 OR v_b = 1 + 0 OR CAST(v_b AS INT) + 0 = 1 THEN RETURN;\n"
       "  END IF;\n"},
      {"  IF @i > @b OR @b <> @pb RETURN\n", "  IF v_i > CAST(v_b AS INT) OR v_b <> vpb THEN RETURN;\n  END IF;\n"},
      {"  UPDATE t SET c = 1, d = @b WHERE c = 0 AND @b = 1\n", "  UPDATE t SET c = 1, d = v_b WHERE c = 0 AND v_b = TRUE;\n"},
      {"  DELETE FROM t WHERE 1 = @pb\n", "  DELETE FROM t WHERE TRUE = vpb;\n"},
      {"  INSERT INTO t (c, d) VALUES (1, @b)\n", "  INSERT INTO t (c, d) VALUES (1, v_b);\n"},
      // NOT ranks below comparisons and takes no arithmetic; an INT keeps "~".
      {"  IF ~@b = 1 RETURN\n", "  IF (NOT v_b) = 1 THEN RETURN;\n  END IF;\n"},
      {"  IF ~@b IS NULL OR ~@pb + 1 = 1 RETURN\n",
       "  IF (NOT v_b) IS NULL OR CAST(NOT vpb AS INT) + 1 = 1 THEN RETURN;\n  END IF;\n"},
      {"  IF ~@i = 0 AND ISNULL(@b, 0) = 0 RETURN\n", "  IF ~v_i = 0 AND COALESCE(v_b, FALSE) = 0 THEN RETURN;\n  END IF;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutine(std::string(head) + c.input + "END"),
              std::string(out_head) + c.expected + "END;\n$$ LANGUAGE plpgsql;");
  }
  // A query that returns rows adds its cursor parameter to the head.
  const char* rows_head =
      "CREATE OR REPLACE PROCEDURE p ( vpb BOOLEAN, INOUT cur refcursor DEFAULT NULL) AS $$\n"
      "  DECLARE v_b BOOLEAN; v_i INT;\nBEGIN\n";
  const Case queries[] = {
      {"  SELECT CASE WHEN @pb = 1 THEN 'y' END\n", "  OPEN cur FOR SELECT CASE WHEN vpb = TRUE THEN 'y' END;\n"},
      {"  SELECT CASE @pb WHEN 1 THEN 'y' WHEN '0' THEN 'n' END, CASE @i WHEN 1 THEN 'y' END\n",
       "  OPEN cur FOR SELECT CASE vpb WHEN TRUE THEN 'y' WHEN FALSE THEN 'n' END, CASE v_i WHEN 1 THEN 'y' END;\n"},
      // A column's type is unknown: only the variable's side counts.
      {"  SELECT a FROM t WHERE c = 1 AND c = @b AND @b = 1\n",
       "  OPEN cur FOR SELECT a FROM t WHERE c = 1 AND c = v_b AND v_b = TRUE;\n"},
  };
  for (const Case& c : queries) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutine(std::string(head) + c.input + "END"),
              std::string(rows_head) + c.expected + "END;\n$$ LANGUAGE plpgsql;");
  }
}

// A BIT function returns BOOLEAN, and a BIT parameter of a function takes
// one: 0 and 1 are FALSE and TRUE, a CASE or an IIF (value) <> 0.
TEST(BitValues, ReturnsAndArguments) {
  testing_sqlparser::ScriptConverter c;
  const std::string function =
      "CREATE FUNCTION fb (@n INT, @on BIT) RETURNS BIT AS\nBEGIN\n  IF @n = 0 RETURN 0\n  IF @n = 1 RETURN @n\n"
      "  RETURN IIF(@n > 1, 1, 0)\nEND";
  const std::string caller =
      "CREATE PROCEDURE p @i INT AS\nBEGIN\n  IF dbo.fb(@i, IIF(@i > 0, 1, 0)) = 1 RETURN\n"
      "  IF dbo.fb(@i, CASE WHEN @i > 0 THEN 1 ELSE 0 END) = 1 RETURN\nEND";
  for (const std::string* text : {&function, &caller}) c.Learn(*text);
  EXPECT_EQ(c.Convert(function),
            "CREATE OR REPLACE  FUNCTION fb (vn INT, von BOOLEAN) RETURNS BOOLEAN AS $$\nBEGIN\n"
            "  IF vn = 0 THEN RETURN FALSE;\n  END IF;\n  IF vn = 1 THEN RETURN (vn) <> 0;\n  END IF;\n"
            "  RETURN (CASE WHEN vn > 1 THEN 1 ELSE 0 END) <> 0;\nEND;\n$$ LANGUAGE plpgsql;");
  EXPECT_EQ(c.Convert(caller),
            "CREATE OR REPLACE PROCEDURE p ( vi INT) AS $$\nBEGIN\n"
            "  IF fb(vi, (CASE WHEN vi > 0 THEN 1 ELSE 0 END) <> 0) = 1 THEN RETURN;\n  END IF;\n"
            "  IF fb(vi, (CASE WHEN vi > 0 THEN 1 ELSE 0 END) <> 0) = 1 THEN RETURN;\n  END IF;\nEND;\n$$ LANGUAGE plpgsql;");
}

// A BIT column of the script's table set through a common table or the
// UPDATE's alias, whose table the SET list reads before FROM names it.
TEST(BitValues, ColumnThroughCommonTableOrAlias) {
  testing_sqlparser::ScriptConverter c;
  const std::string table = "CREATE TABLE dbo.outbox (id INT, sent BIT, tries INT)";
  const Case cases[] = {
      {"WITH u AS (SELECT * FROM dbo.outbox WHERE id > 1)\n  UPDATE u SET sent = 1",
       "WITH u AS (SELECT ctid AS cte_row, * FROM outbox WHERE id > 1)\n  UPDATE outbox SET sent = TRUE WHERE ctid IN "
       "(SELECT cte_row FROM u);"},
      {"UPDATE o SET sent = 1, tries = 0 FROM dbo.outbox o WHERE o.id = 1",
       "UPDATE outbox AS o SET sent = TRUE, tries = 0 WHERE o.id = 1;"},
      {"UPDATE o SET sent = CASE WHEN x.n > 0 THEN 0 ELSE 1 END FROM dbo.other x JOIN [dbo].[outbox] AS o ON o.id = x.id",
       "UPDATE outbox AS o SET sent = (CASE WHEN x.n > 0 THEN 0 ELSE 1 END) <> 0 FROM other x WHERE o.id = x.id;"},
      // Another table's column of that name stays as it is.
      {"UPDATE o SET sent = 1 FROM dbo.other o", "UPDATE other AS o SET sent = 1;"},
  };
  c.Learn(table);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.input);
    const std::string text = "CREATE PROCEDURE p AS\nBEGIN\n  " + std::string(k.input) + "\nEND";
    c.Learn(text);
    EXPECT_EQ(c.Convert(text), "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n  " + std::string(k.expected) +
                                   "\nEND;\n$$ LANGUAGE plpgsql;");
  }
}

TEST(BitValues, OnlyForPostgres) {
  // SQL Server keeps BIT, and its 0 and 1 with it.
  std::string out = ConvertRoutine(
      "CREATE PROCEDURE p @b BIT = 1 AS BEGIN DECLARE @c BIT = 0 IF @b = 1 SET @c = 1 END", SQL_SQLSERVER);
  EXPECT_EQ(out.find("TRUE"), std::string::npos) << out;
  EXPECT_EQ(out.find("FALSE"), std::string::npos) << out;
}

}  // namespace
