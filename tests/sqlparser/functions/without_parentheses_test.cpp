// Names written without parentheses, NULL, and where the row count of the
// last statement is read.
#include <gtest/gtest.h>

#include <string>

#include "../expression_fixture.h"
#include "function_cases.h"
#include "../routine_convert.h"

using namespace testing_sqlparser;

TEST(BareNames, ToPostgres) {
  const ExprCase cases[] = {
      {"", "USER", "CURRENT_USER"},
      {"", "user", "current_user"},
      {"", "SYSDATE", "CURRENT_TIMESTAMP"},
      {"", "SYSTIMESTAMP", "CURRENT_TIMESTAMP"},
      {"", "CURRENT DATE", "CURRENT_DATE"},
      {"", "CURRENT TIMESTAMP", "CURRENT_TIMESTAMP"},
      {"", "(CURRENT TIMESTAMP)", "(CURRENT_TIMESTAMP)"},
      {"", "CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP"},
      {"", "CURRENT_USER", "CURRENT_USER"},
      // The login, as in T-SQL: PostgreSQL 15 has no SYSTEM_USER.
      {"", "SYSTEM_USER", "SESSION_USER"},
      {"", "@@SPID", "pg_backend_pid()"},
      {"", "@@VERSION", "version()"},
      {"", "NULL", "NULL"},
      {"", "SQLERRM", "SQLERRM"},
      {"DECLARE @a INT;", "SQLERRM(@a + 1)", "SQLERRM(v_a + 1)"},
      {"", "@@IDENTITY", "session_identity()"},
      {"", "@@identity + 1", "session_identity() + 1"},
      // No statement to read the count before: left for PostgreSQL to reject.
      {"", "@@ROWCOUNT", "@@ROWCOUNT"},
      // SYSDATE is no built-in call: it passes through.
      {"", "SYSDATE()", "SYSDATE()"},
  };
  ExpectTranslated(cases);
}

TEST(BareNames, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, SQL_SQLSERVER, "SYSDATE", "GETDATE()"},
      {SQL_SQLSERVER, SQL_SQLSERVER, "CURRENT DATE", "CONVERT(DATE, GETDATE())"},
      {SQL_SQLSERVER, SQL_ORACLE, "CURRENT DATE", "TRUNC(SYSDATE)"},
      {SQL_SQLSERVER, SQL_ORACLE, "SYSTEM_USER", "SYS_CONTEXT('USERENV','OS_USER')"},
      {SQL_SQLSERVER, SQL_MYSQL, "@@ROWCOUNT", "FOUND_ROWS()"},
      {SQL_SQLSERVER, SQL_MYSQL, "USER", "USER()"},
      {SQL_SQLSERVER, SQL_MYSQL, "SYSDATE", "SYSDATE()"},
      {SQL_DB2, SQL_ORACLE, "NEXTVAL FOR seq", "seq.NEXTVAL"},
      {SQL_DB2, SQL_ORACLE, "INTERVAL 5 DAY", "INTERVAL '5' DAY"},
      {SQL_TERADATA, SQL_ORACLE, "DATE", "SYSDATE"},
      {SQL_ORACLE, SQL_SQLSERVER, "SQL%ROWCOUNT", "@@ROWCOUNT"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SQL%NOTFOUND", "NOT FOUND"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SQL%FOUND", "FOUND"},
      {SQL_SQLSERVER, SQL_POSTGRESQL_SIBLING, "SQLCODE", "0/* SQLCODE */"},
  };
  ExpectTranslated(cases);
}

TEST(BareNames, MarksTheNameAndItsValue) {
  ExprRun user("", "USER");
  EXPECT_TRUE(user.result());
  EXPECT_EQ(user.first()->type, TOKEN_FUNCTION);
  EXPECT_EQ(user.first()->may_be_null, 0);
  ExprRun now("", "CURRENT_TIMESTAMP");
  EXPECT_EQ(now.first()->data_class, DATA_DATETIME);
  ExprRun sysdate("", "SYSDATE");
  EXPECT_EQ(sysdate.first()->data_class, DATA_DATETIME);
}

TEST(BareNames, WordsThatAreNoValueHereAreLeftAlone) {
  // A T-SQL column named DATE or TIME.
  for (const char* word : {"DATE", "TIME", "TODAY"}) {
    ExprRun run("", word);
    EXPECT_NE(run.first()->type, TOKEN_FUNCTION) << word;
  }
  // T-SQL has no interval literal, and sql % 2 is a modulo.
  ExprRun interval("", "interval + 1");
  EXPECT_NE(interval.first()->type, TOKEN_FUNCTION);
  ExprRun modulo("", "sql % 2");
  EXPECT_NE(modulo.first()->type, TOKEN_FUNCTION);
  EXPECT_EQ(modulo.parser().GetNextToken(), nullptr);
  EXPECT_EQ(modulo.output(), "sql % 2");
  // CURRENT OF cursor: OF is given back.
  ExprRun current("", "CURRENT OF c");
  EXPECT_NE(current.first()->type, TOKEN_FUNCTION);
  Token* next = current.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(TextOf(next), "OF");
  EXPECT_EQ(current.output(), "CURRENT OF c");
  // SQLERRM alone reads nothing after it.
  ExprRun sqlerrm("", "SQLERRM + 1");
  Token* plus = sqlerrm.parser().GetNextToken();
  EXPECT_EQ(plus, nullptr) << "the operator belongs to the expression";
}

// @@ROWCOUNT is read with GET DIAGNOSTICS right before the statement whose
// condition, assigned value, result set, RETURN, EXEC argument or PRINT reads
// it, after the statement it counts.
TEST(BareNames, RowCountIsReadBeforeTheStatementThatReadsIt) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @id INT AS\nBEGIN\n  UPDATE t SET v = 1 WHERE id = @id\n"
       "  IF @@ROWCOUNT = 0 INSERT INTO t (id, v) VALUES (@id, 1)\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( vid INT) AS $$\nDECLARE v_sqlrowcount INT;\nBEGIN\n"
       "  UPDATE t SET v = 1 WHERE id = vid;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  IF v_sqlrowcount = 0 THEN INSERT INTO t (id, v) VALUES (vid, 1);\n  END IF;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // In a branch the SET is the anchor, not the IF; an ELSIF condition
      // and a WHILE condition have none; two reads in one condition, one
      // GET DIAGNOSTICS.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @n INT, @m INT\n  UPDATE t SET v = 1\n"
       "  IF @@ROWCOUNT = 0 OR @@ROWCOUNT > 9\n  BEGIN\n    INSERT INTO t (v) VALUES (1)\n    SET @n = @@ROWCOUNT\n  END\n"
       "  ELSE IF @@ROWCOUNT > 5\n    SET @n = -1\n"
       "  SELECT @m = @@ROWCOUNT\n  WHILE @@ROWCOUNT > 0 BREAK\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_n INT; v_m INT;\n  v_sqlrowcount INT;\nBEGIN\n"
       "  UPDATE t SET v = 1;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  IF v_sqlrowcount = 0 OR v_sqlrowcount > 9\n  THEN\n    INSERT INTO t (v) VALUES (1);\n"
       "    GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n    v_n := v_sqlrowcount;\n"
       "  ELSIF @@ROWCOUNT > 5 THEN\n    v_n := -1;\n  END IF;\n"
       "  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  v_m := v_sqlrowcount;\n"
       "  WHILE @@ROWCOUNT > 0 LOOP EXIT;\n  END LOOP;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // A result set (after WITH, in a branch too), INSERT, DELETE, EXEC
      // arguments, PRINT and RETURN each read the count of the statement
      // before them.
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  UPDATE t SET v = 1\n  SELECT @@ROWCOUNT AS n\n  DELETE FROM t WHERE v = @a\n"
       "  IF @a = 1 WITH c AS (SELECT @@ROWCOUNT AS n) SELECT n FROM c\n  INSERT INTO t (v) VALUES (@a)\n"
       "  DELETE FROM t WHERE v = @@ROWCOUNT\n  INSERT INTO t (v) SELECT @@ROWCOUNT\n"
       "  EXEC q @@ROWCOUNT, @m = @@ROWCOUNT\n  PRINT @@ROWCOUNT\n  UPDATE t SET v = 2\n  RETURN @@ROWCOUNT\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, "
       "INOUT return_status INT DEFAULT 0) AS $$\nDECLARE v_sqlrowcount INT;\nBEGIN\n  return_status := 0;\n"
       "  UPDATE t SET v = 1;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  OPEN cur FOR SELECT v_sqlrowcount AS n;\n"
       "  DELETE FROM t WHERE v = va;\n  IF va = 1 THEN GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       " OPEN cur2 FOR WITH c AS (SELECT v_sqlrowcount AS n) SELECT n FROM c;\n  END IF;\n"
       "  INSERT INTO t (v) VALUES (va);\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  DELETE FROM t WHERE v = v_sqlrowcount;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  INSERT INTO t (v) SELECT v_sqlrowcount;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  CALL q(v_sqlrowcount, vm => v_sqlrowcount);\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  RAISE NOTICE '%', v_sqlrowcount;\n  UPDATE t SET v = 2;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  cur2 := pellador_cursor_if_open(cur2);\n  return_status := COALESCE(v_sqlrowcount, 0); RETURN;\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
      // Letter case follows the statement keyword.
      {"create procedure p as\nbegin\n  delete from t\n  if @@rowcount = 0 return\nend\n",
       "create or replace procedure p() as $$\ndeclare v_sqlrowcount int;\nbegin\n  delete from t;\n"
       "  get diagnostics v_sqlrowcount = row_count;\n  if v_sqlrowcount = 0 then return;\n  end if;\nend;\n"
       "$$ language plpgsql;\n"},
  };
  ExpectConverted(cases);
}

// At the start of a trigger the count is that of the statement that fired
// it, which its transition table holds (for each event its own); after the
// trigger's own UPDATE it is that UPDATE's.
TEST(BareNames, RowCountInTriggers) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON t AFTER DELETE AS BEGIN IF @@ROWCOUNT = 0 RETURN END",
       "BEGIN IF (SELECT COUNT(*) FROM deleted) = 0 THEN"},
      // SET NOCOUNT and a DECLARE without a value come before it.
      {"CREATE TRIGGER trg ON t AFTER INSERT AS\nBEGIN\n  SET NOCOUNT ON;\n  DECLARE @a INT\n  DECLARE @n INT = @@ROWCOUNT\nEND\n",
       "  v_n := (SELECT COUNT(*) FROM inserted);"},
      {"create trigger trg on t after update as\nbegin\n  if @@rowcount = 0 return\nend\n",
       "  if (select count(*) from inserted) = 0 then return null;"},
      // A DELETE gets a function of its own, which counts deleted.
      {"CREATE TRIGGER trg ON t AFTER INSERT, DELETE AS\nBEGIN\n  IF @@ROWCOUNT = 0 RETURN\nEND\n",
       "CREATE OR REPLACE FUNCTION trg_delete_trigger_function()\nRETURNS TRIGGER\nAS $$\nBEGIN\n"
       "  IF (SELECT COUNT(*) FROM deleted) = 0 THEN"},
      {"CREATE TRIGGER trg ON t AFTER INSERT, DELETE AS\nBEGIN\n  IF @@ROWCOUNT = 0 RETURN\nEND\n",
       "CREATE OR REPLACE TRIGGER trg_delete AFTER DELETE \nON t \nREFERENCING OLD TABLE AS DELETED\nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_delete_trigger_function();"},
      {"CREATE TRIGGER trg ON t AFTER INSERT AS\nBEGIN\n  UPDATE c SET n = n + 1\n  IF @@ROWCOUNT = 0 INSERT INTO c (n) VALUES (1)\nEND\n",
       "AS $$\nDECLARE v_sqlrowcount INT;\nBEGIN\n  UPDATE c SET n = n + 1;\n"
       "  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  IF v_sqlrowcount = 0 THEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = ConvertRoutine(c.input);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

TEST(BareNames, OracleRowCountAttribute) {
  Scan scan("UPDATE t SET a = 1;\n  IF SQL%ROWCOUNT = 0 THEN\n    n := SQL%ROWCOUNT;\n  END IF;\n", SQL_ORACLE);
  scan.RunBody();
  EXPECT_EQ(scan.OutputLf(),
            "UPDATE t SET a = 1;\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  IF v_sqlrowcount = 0 THEN\n"
            "    n := v_sqlrowcount;\n  END IF;\n");
  EXPECT_EQ(SqlParserTestAccess::Routine(scan.parser()).rowcount_needed, 1);
}

// @@ROWCOUNT right after a SET of a variable is 1, as T-SQL sets it for a
// simple assignment; after a SET that may not have run it is read as before.
TEST(BareNames, RowCountAfterASetIsOne) {
  const std::string head = "CREATE PROCEDURE p @a INT AS\nBEGIN\n  DECLARE @e INT, @n INT\n  UPDATE t SET v = 1\n";
  const struct {
    std::string input, expected;
  } cases[] = {
      {head + "  SET @e = @@ERROR\n  SET @n = @@ROWCOUNT\nEND\n", "  v_e := v_statement_error;\n  v_n := 1;\n"},
      {head + "  SET @e = (SELECT MAX(v) FROM t)\n  IF @@ROWCOUNT = 1 RETURN\nEND\n", "  IF 1 = 1 THEN RETURN;"},
      {head + "  SET @e = @a; SELECT @n = @@ROWCOUNT\nEND\n", "  v_e := va; v_n := 1;\n"},
      {head + "  IF @a = 1 SET @e = 2\n  SET @n = @@ROWCOUNT\nEND\n",
       "  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  v_n := v_sqlrowcount;\n"},
      {head + "  SET @e = 2\n  UPDATE t SET v = 2\n  SET @n = @@ROWCOUNT\nEND\n",
       "  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n  v_n := v_sqlrowcount;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = ConvertRoutine(c.input);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}

// @@IDENTITY inside a data-changing statement reads the value from before
// it, which the statement's own rows would move: v_session_identity, set
// once on a line before it. Elsewhere it reads the session's value itself.
TEST(BareNames, IdentityInsideAStatementIsReadBeforeIt) {
  const Case cases[] = {
      {"CREATE PROCEDURE p AS\nBEGIN\n  INSERT INTO t (a) VALUES (@@IDENTITY)\nEND\n",
       "DECLARE v_session_identity NUMERIC;\nBEGIN\n  v_session_identity := session_identity();\n"
       "  INSERT INTO t (a) VALUES (v_session_identity);\n"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  UPDATE t SET a = @@IDENTITY WHERE b <> @@IDENTITY\nEND\n",
       "BEGIN\n  v_session_identity := session_identity();\n  UPDATE t SET a = v_session_identity WHERE b <> v_session_identity;\n"},
      {"CREATE PROCEDURE p AS\nBEGIN\n  DELETE FROM t WHERE a = @@IDENTITY\nEND\n",
       "  v_session_identity := session_identity();\n  DELETE FROM t WHERE a = v_session_identity;\n"},
      {"CREATE PROCEDURE p @a INT OUTPUT AS\nBEGIN\n  SET @a = @@IDENTITY\nEND\n", "  va := session_identity();\n"},
      // A variable of the name the body declares takes another.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @session_identity INT\n  INSERT INTO t (a) VALUES (@@IDENTITY)\n"
       "  SET @session_identity = 1\nEND\n",
       "  v_session_identity_1 := 1;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = ConvertRoutine(c.input);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
}
