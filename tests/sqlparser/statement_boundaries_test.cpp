// Statement boundaries of a T-SQL body, which needs no ";" between
// statements: a statement ends before the next word that can begin one, and
// never before a word that merely continues it.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::ConvertRoutine;

namespace {

std::string Procedure(const std::string& body) {
  return "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @n int, @s varchar(20)\n" + body + "\nEND\n";
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
  return out;
}

// The text of `text` with its string literals emptied, so that a ";" in a
// string does not count.
std::string WithoutStrings(const std::string& text) {
  std::string out;
  bool in_string = false;
  for (char c : text) {
    if (c == '\'') in_string = !in_string;
    else if (!in_string) out += c;
  }
  return out;
}

// Each statement followed by each statement start converts the same with a
// ";" between them as without one.
TEST(StatementBoundaries, AStatementEndsBeforeEveryStatementStart) {
  const std::string statements[] = {
      "DELETE FROM #t",
      "DELETE FROM t WHERE a = 1",
      "DELETE t FROM t JOIN u ON t.a = u.a",
      "UPDATE t SET a = 1",
      "UPDATE t SET a = 1 WHERE b = 2",
      "INSERT INTO t (a) VALUES (1)",
      "INSERT INTO t (a) SELECT b FROM u",
      "SELECT @n = a FROM t",
      "SELECT @n = 1",
      "EXEC dbo.p2",
      "EXEC dbo.p2 @n",
      "SET @n = 1",
      "PRINT 'x'",
      "TRUNCATE TABLE t",
      "DECLARE @m int",
      "IF @n = 1 SET @n = 2",
      "WHILE @n < 3 SET @n = @n + 1",
      "RAISERROR('x', 16, 1)",
      "MERGE t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET b = u.b",
  };
  const std::string starts[] = {
      "DROP TABLE #t",
      "CREATE TABLE #u (a int)",
      "ALTER TABLE t ADD c int",
      "GRANT SELECT ON t TO r",
      "REVOKE SELECT ON t FROM r",
      "DENY SELECT ON t TO r",
      "SAVE TRANSACTION s",
      "WAITFOR DELAY '00:00:01'",
      "GOTO done\ndone:\n  PRINT 'y'",
      "USE master",
      "BEGIN TRANSACTION",
      "COMMIT",
      "THROW 50000, 'x', 1",
      "WITH c AS (SELECT 1 AS a) SELECT a FROM c",
      "SELECT a FROM t",
      "DECLARE @k int",
      "SET @n = 2",
      "EXEC dbo.p3",
      "RETURN",
  };
  for (const std::string& statement : statements) {
    for (const std::string& start : starts) {
      SCOPED_TRACE(statement + "\n" + start);
      EXPECT_EQ(WithoutBlanks(ConvertRoutine(Procedure("  " + statement + "\n  " + start))),
                WithoutBlanks(ConvertRoutine(Procedure("  " + statement + ";\n  " + start))));
    }
  }
}

// Words inside a statement that no translator changes: the statement goes on
// through them and its one ";" comes at its end.
TEST(StatementBoundaries, NoEndBeforeAWordThatContinuesTheStatement) {
  const std::string statements[] = {
      "SELECT @s = name COLLATE Latin1_General_CI_AS FROM t",
      "SELECT @n = NEXT VALUE FOR dbo.seq",
      "SELECT a FROM t FOR SYSTEM_TIME AS OF '2020-01-01'",
      "SELECT @s = x.value('(a)[1]', 'int') FROM t",
      "SELECT a FROM t PIVOT (MAX(v) FOR k IN ([a])) p",
      "SELECT a FROM t TABLESAMPLE (10 PERCENT)",
      "SELECT a, SUM(b) FROM t GROUP BY a WITH ROLLUP",
      "SET @n += 1",
      "SET @s = 'a'\n    + 'b'",
      "SELECT @s = 'a'\n    + 'b'",
      "SET @s =\n    + 'a'",
      "SELECT a FROM (VALUES (1), (2)) v(a)",
      "SELECT @n = a FROM (VALUES (1), (2)) v(a)",
      // Brackets an expression reader opened and left: the end comes past them.
      "SELECT a FROM t OPTION (MAXRECURSION 0)",
      "SELECT a FROM t OPTION (RECOMPILE, MAXDOP 1)",
      "SELECT a FROM t OPTION (OPTIMIZE FOR (@n = 1))",
  };
  for (const std::string& statement : statements) {
    SCOPED_TRACE(statement);
    const std::string out = ConvertRoutine(Procedure("  " + statement + "\n  PRINT 'next'"));
    // The body's first statement, from the line after BEGIN to the PRINT.
    const size_t begin = out.find("BEGIN\n");
    const size_t next = out.find("RAISE NOTICE");
    ASSERT_NE(begin, std::string::npos) << out;
    ASSERT_NE(next, std::string::npos) << out;
    std::string text = WithoutBlanks(WithoutStrings(out.substr(begin + 6, next - begin - 6)));
    // The statements of a SELECT assignment's loop are its own.
    if (size_t loop = text.find("LOOP"); loop != std::string::npos) {
      size_t end = text.find("ENDLOOP", loop);
      ASSERT_NE(end, std::string::npos) << out;
      text.erase(loop, end + 7 - loop);
    }
    EXPECT_EQ(text.find(';'), text.size() - 1) << out;
  }
}

}  // namespace
