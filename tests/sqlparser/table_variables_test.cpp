// Table variables as temporary tables "@t" created at the start of the body,
// and multi-statement table functions returning their result table.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::ExpectConverted;

namespace {

struct Case {
  std::string input;
  std::string expected;
};

std::string Proc(const std::string& body, bool cursor = false) {
  return std::string("CREATE OR REPLACE PROCEDURE p(") + (cursor ? "INOUT cur refcursor DEFAULT NULL" : "") +
         ") AS $$\nBEGIN\n" + body + "\nEND;\n$$ LANGUAGE plpgsql;";
}

TEST(TableVariables, Scratch) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @T TABLE (id INT PRIMARY KEY, n VARCHAR(10));\n"
       "  INSERT INTO @t VALUES (1, 'a');\n  SELECT n FROM @t\nEND", ""},
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @n INT = 1\n  SET @n = 2\n  DECLARE @a TABLE (id INT)\n  DECLARE @b TABLE (id INT, v DATETIME)\n"
       "  INSERT @a (id) VALUES (@n)\n  WHILE @n < 3 BEGIN INSERT INTO @b (id) SELECT id FROM @A WHERE @a.id > 0; SET @n = @n + 1 END\n"
       "  UPDATE @b SET v = GETDATE() WHERE id IN (SELECT id FROM @a)\n  DELETE FROM @b WHERE id = @n\n  DELETE @a\n"
       "  SELECT x.id FROM @a x JOIN @B y ON y.id = x.id\nEND", ""},
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @ids TABLE (id INT)\n  UPDATE t SET a = 1 OUTPUT inserted.id INTO @ids\n"
       "  DELETE FROM t OUTPUT deleted.id INTO @ids(id) WHERE a = 2\nEND", ""},
      {"CREATE FUNCTION f(@x INT) RETURNS @r TABLE (a INT PRIMARY KEY, b VARCHAR(10) NOT NULL DEFAULT 'z')\nAS\nBEGIN\n"
       "  DECLARE @n INT\n  IF @x > 1\n  BEGIN\n    INSERT INTO @r (a, b) VALUES (1, 'a')\n    RETURN\n  END\n"
       "  INSERT @r VALUES (2, 'b')\n  SELECT @n = COUNT(*) FROM @r WHERE a > 0\n  RETURN\nEND", ""},
      {"CREATE FUNCTION dbo.f() RETURNS @r TABLE (a INT, b NVARCHAR(MAX)) AS BEGIN INSERT INTO @r SELECT 1, 'x' RETURN END", ""},
      {"CREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  DECLARE @k TABLE (id INT)\n  INSERT INTO @k SELECT id FROM inserted\n"
       "  UPDATE t SET a = 1 WHERE id IN (SELECT id FROM @k)\nEND", ""},
  };
  ExpectConverted(cases);
}

}  // namespace
