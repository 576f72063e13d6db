// PRINT becomes RAISE NOTICE for PostgreSQL; THROW; and ERROR_MESSAGE() in a
// CATCH part; the other dialects' message, error and line-command statements.
#include <gtest/gtest.h>

#include <string>

#include "TK/tk_test_support.h"
#include "dml_body.h"
#include "routine_convert.h"
#include "scan_fixture.h"

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;
using testing_sqlparser::ExpectConverted;
using testing_sqlparser::RunBody;

namespace {

TEST(Print, BecomesRaiseNotice) {
  const Case cases[] = {
      {"PRINT 'Sum: ' + CAST(@s AS VARCHAR(20))", "RAISE NOTICE '%', 'Sum: ' || CAST(v_s AS VARCHAR(20));"},
      {"PRINT @a", "RAISE NOTICE '%', va;"},
      {"print 'a' + @sql;", "raise notice '%', 'a' || v_sql;"},
  };
  ExpectInBody(cases);
}

TEST(Messages, OtherDialects) {
  const struct {
    const char* input;
    SqlDialect source, target;
    const char* expected;
  } cases[] = {
      {"PRINT 'x';", SQL_SQLSERVER, SQL_MYSQL, "/* PRINT 'x'; */"},
      {"SIGNAL SQLSTATE '75001' ('bad');", SQL_DB2, SQL_ORACLE, "RAISE_APPLICATION_ERROR (-20001, 'bad');"},
      {"SIGNAL SQLSTATE '75001';", SQL_DB2, SQL_SQLSERVER, "RAISERROR(SQLSTATE '75001', 16, 1);"},
      {"REM some text\nx", SQL_ORACLE, SQL_POSTGRESQL, "-- some text\nx"},
      {"GET DIAGNOSTICS v = ROW_COUNT;", SQL_DB2, SQL_POSTGRESQL, "GET DIAGNOSTICS v = ROW_COUNT;"},
      {"GET DIAGNOSTICS v = ROW_COUNT;", SQL_DB2, SQL_ORACLE, " v := SQL%ROWCOUNT;"},
      {"RESIGNAL;", SQL_DB2, SQL_ORACLE, "RAISE;"},
      {"PROMPT hello world\nx", SQL_ORACLE, SQL_SQLSERVER, "PRINT 'hello world'\nGO\nx"},
      // A bare RAISE of a named exception gets an empty message, quotes closed.
      {"RAISE my_error;", SQL_ORACLE, SQL_POSTGRESQL_SIBLING, "RAISE EXCEPTION '' my_error;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RunBody(c.input, {.routine = ROUTINE_NONE, .source = c.source, .target = c.target}), c.expected);
  }
  testing_sqlparser::Scan get("GET x");
  EXPECT_FALSE(get.parser().ParseGetDiagnosticsStatement(get.parser().GetNextToken()));
  testing_sqlparser::Scan on("ON x");
  EXPECT_FALSE(on.parser().ParseOnStatement(on.parser().GetNextToken()));
  EXPECT_FALSE(on.parser().ParsePrintStatement(nullptr));
}

// A procedure whose CATCH part holds `body`, and its conversion with the
// exception handler holding `handler`.
std::string WithCatch(const std::string& body) {
  return "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @m VARCHAR(200)\n  BEGIN TRY\n    SET @m = 'a'\n  END TRY\n"
         "  BEGIN CATCH\n" + body + "  END CATCH\nEND\n";
}
std::string WithHandler(const std::string& handler) {
  return "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_m VARCHAR(200);\nBEGIN\n  BEGIN\n    v_m := 'a';\n"
         "  EXCEPTION WHEN OTHERS THEN\n" + handler + "  END;\nEND;\n$$ LANGUAGE plpgsql;\n";
}

TEST(CatchPart, ThrowReraisesAndErrorMessageIsSqlerrm) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {WithCatch("    THROW;\n"), WithHandler("    RAISE;\n")},
      // Without its ";" before END CATCH, and in lower case.
      {WithCatch("    throw\n"), WithHandler("    raise;\n")},
      {WithCatch("    IF @m IS NULL\n      THROW;\n    SET @m = 'b'\n"),
       WithHandler("    IF v_m IS NULL THEN\n      RAISE;\n    END IF;\n    v_m := 'b';\n")},
      // THROW with arguments raises an error of its own.
      {WithCatch("    THROW 50000, 'bad', 1;\n"),
       WithHandler("    RAISE EXCEPTION USING MESSAGE = 'bad', DETAIL = 'T-SQL error 50000, state 1', ERRCODE = 'P0001';\n")},
      {WithCatch("    SET @m = ERROR_MESSAGE()\n    INSERT INTO t (msg) VALUES ('x: ' + ERROR_MESSAGE())\n"),
       WithHandler("    v_m := CAST(SQLERRM AS VARCHAR(200));\n    INSERT INTO t (msg) VALUES ('x: ' || SQLERRM);\n")},
      {WithCatch("    SET @m = error_message ( )\n"), WithHandler("    v_m := CAST(sqlerrm AS VARCHAR(200));\n")},
      // A TRY part inside a CATCH part still handles the outer error; the
      // inner CATCH part ends without taking the outer one with it.
      {WithCatch("    BEGIN TRY\n      SET @m = ERROR_MESSAGE()\n    END TRY\n    BEGIN CATCH\n      THROW;\n    END CATCH\n"
                 "    THROW;\n"),
       WithHandler("    BEGIN\n      v_m := CAST(SQLERRM AS VARCHAR(200));\n    EXCEPTION WHEN OTHERS THEN\n      RAISE;\n    END;\n    RAISE;\n")},
      // Outside a CATCH part both stay as they are.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @m VARCHAR(200)\n  SET @m = ERROR_MESSAGE()\n  BEGIN TRY\n"
       "    SET @m = ERROR_MESSAGE()\n  END TRY\n  BEGIN CATCH\n    THROW;\n  END CATCH\n  SET @m = ERROR_MESSAGE()\n"
       "  THROW;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_m VARCHAR(200);\nBEGIN\n  v_m := CAST(ERROR_MESSAGE() AS VARCHAR(200));\n  BEGIN\n"
       "    v_m := CAST(ERROR_MESSAGE() AS VARCHAR(200));\n  EXCEPTION WHEN OTHERS THEN\n    RAISE;\n  END;\n  v_m := CAST(ERROR_MESSAGE() AS VARCHAR(200));\n"
       "  THROW;\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

// A converted CATCH part that reads the error: the handler opens with GET
// STACKED DIAGNOSTICS, and its statements come before kHandlerEnd.
const std::string kDiagnosedHandler =
    "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_m VARCHAR(200);\n  v_error_detail TEXT;\n"
    "  v_error_context TEXT;\nBEGIN\n  BEGIN\n    v_m := 'a';\n  EXCEPTION WHEN OTHERS THEN\n"
    "    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;\n";
const std::string kHandlerEnd = "  END;\nEND;\n$$ LANGUAGE plpgsql;\n";
// Body lines 2 (the DECLARE) to 5 are T-SQL line 3, line 6 (BEGIN TRY) line
// 4, 7 line 5, lines 8 (BEGIN CATCH) and 9 line 7, 10 (its statement) line 8.
const std::string kPlacesEnd = "  END;\nEND;\n-- T-SQL routine p, lines 2=3 6:4 8=7 10:8\n$$ LANGUAGE plpgsql;\n";

// The other error functions of a CATCH part read the handler's SQLSTATE and
// the detail and context GET STACKED DIAGNOSTICS gives at its start.
TEST(CatchPart, ErrorFunctionsReadTheHandlersError) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {WithCatch("    SET @m = ERROR_NUMBER()\n"), kDiagnosedHandler + "    v_m := error_number_of(SQLSTATE, v_error_detail, SQLERRM);\n" + kHandlerEnd},
      // ERROR_LINE() and ERROR_PROCEDURE() read where the error arose: the
      // body ends with the T-SQL lines and name the support file maps it by.
      {WithCatch("    INSERT INTO t VALUES (ERROR_MESSAGE(), ERROR_STATE(), ERROR_LINE())\n"),
       kDiagnosedHandler +
           "    INSERT INTO t VALUES (SQLERRM, error_state_of(SQLSTATE, v_error_detail), error_line_of(v_error_context));\n" +
           kPlacesEnd},
      // The routine an EXEC calls reads the error through the support file.
      {WithCatch("    EXEC dbo.log_error\n"),
       kDiagnosedHandler + "    PERFORM error_push(SQLSTATE, SQLERRM, v_error_detail, v_error_context, 'p');\n" +
           "    CALL log_error();\n    PERFORM error_pop();\n" + kHandlerEnd},
      {WithCatch("    SET @m = ERROR_PROCEDURE()\n"),
       kDiagnosedHandler + "    v_m := CAST(error_procedure_of(v_error_context) AS VARCHAR(200));\n" + kPlacesEnd},
      {WithCatch("    INSERT INTO t VALUES (ERROR_SEVERITY())\n"),
       kDiagnosedHandler + "    INSERT INTO t VALUES (error_severity_of(SQLSTATE, v_error_detail));\n" + kHandlerEnd},
  };
  ExpectConverted(cases);
}

// @@ERROR is the caught error's number in the CATCH part's first statement
// alone, as every statement (an IF too) resets it; any other statement that
// runs follows a success, or is the error of the data-changing statement
// right before it, which goes on after it in a CATCH part too.
TEST(CatchPart, GlobalErrorIsTheCaughtNumberInTheFirstStatementAlone) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {WithCatch("    INSERT INTO t VALUES (@@ERROR)\n    INSERT INTO t VALUES (@@error)\n"),
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_m VARCHAR(200);\n  v_error_detail TEXT;\n  v_error_context TEXT;\n"
       "  v_error_detail2 TEXT;\n  v_error_context2 TEXT;\n  v_statement_error INT;\nBEGIN\n  BEGIN\n    v_m := 'a';\n"
       "  EXCEPTION WHEN OTHERS THEN\n"
       "    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;\n"
       "    v_statement_error := 0;\n    BEGIN\n"
       "    INSERT INTO t VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM));\n"
       "    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail2 = PG_EXCEPTION_DETAIL; "
       "IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; "
       "v_statement_error := error_number_of(SQLSTATE, v_error_detail2, SQLERRM);\n    END;\n"
       "    INSERT INTO t VALUES (v_statement_error);\n" +
           kHandlerEnd},
      {WithCatch("    IF @@ERROR = 547\n      INSERT INTO t VALUES (@@ERROR)\n"),
       kDiagnosedHandler + "    IF error_number_of(SQLSTATE, v_error_detail, SQLERRM) = 547 THEN\n      INSERT INTO t VALUES (0);\n    END IF;\n" +
           kHandlerEnd},
      // Read after the first statement it needs no diagnostics.
      {WithCatch("    SET @m = 'b'\n    INSERT INTO t VALUES (@@ERROR)\n"),
       WithHandler("    v_m := 'b';\n    INSERT INTO t VALUES (0);\n")},
      // A CATCH part inside a CATCH part reads its own error.
      {WithCatch("    BEGIN TRY\n      SET @m = 'c'\n    END TRY\n    BEGIN CATCH\n      INSERT INTO t VALUES (@@ERROR)\n"
                 "    END CATCH\n"),
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_m VARCHAR(200);\n  v_error_detail TEXT;\n  v_error_context TEXT;\n"
       "  v_error_detail2 TEXT;\n  v_error_context2 TEXT;\nBEGIN\n  BEGIN\n    v_m := 'a';\n  EXCEPTION WHEN OTHERS THEN\n"
       "    BEGIN\n      v_m := 'c';\n    EXCEPTION WHEN OTHERS THEN\n      GET STACKED DIAGNOSTICS v_error_detail2 = "
       "PG_EXCEPTION_DETAIL, v_error_context2 = PG_EXCEPTION_CONTEXT;\n      INSERT INTO t VALUES (error_number_of(SQLSTATE, "
       "v_error_detail2, SQLERRM));\n    END;\n  END;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // Outside a CATCH part, in the TRY part too.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @e INT\n  SET @e = @@ERROR\n  BEGIN TRY\n    IF @@ERROR <> 0 RETURN\n"
       "  END TRY\n  BEGIN CATCH\n    SET @e = 1\n  END CATCH\n  SELECT @e = @@ERROR\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_e INT;\nBEGIN\n  v_e := 0;\n  BEGIN\n    IF 0 <> 0 THEN RETURN;\n"
       "    END IF;\n  EXCEPTION WHEN OTHERS THEN\n    v_e := 1;\n  END;\n  v_e := 0;\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

}  // namespace

namespace {

// THROW number, message, state raises the message; the number and state go
// to the detail, and the SQLSTATE is that of a user error.
TEST(Throw, RaisesTheMessageWithNumberAndState) {
  const Case cases[] = {
      {"THROW 50001, 'zero', 1;",
       "RAISE EXCEPTION USING MESSAGE = 'zero', DETAIL = 'T-SQL error 50001, state 1', ERRCODE = 'P0001';"},
      // A variable message, no ";".
      {"THROW 51000, @sql, 1\nSET @s = 1",
       "RAISE EXCEPTION USING MESSAGE = v_sql, DETAIL = 'T-SQL error 51000, state 1', ERRCODE = 'P0001';\nv_s := 1;"},
      // Number and state in variables: the detail is built at run time.
      {"THROW @a, N'it''s', @s;",
       "RAISE EXCEPTION USING MESSAGE = 'it''s', DETAIL = 'T-SQL error ' || va || ', state ' || v_s, ERRCODE = "
       "'P0001';"},
      {"IF @a = 0\n  THROW 50000, 'none', 16;",
       "IF va = 0 THEN\n  RAISE EXCEPTION USING MESSAGE = 'none', DETAIL = 'T-SQL error 50000, state 16', ERRCODE = "
       "'P0001';\nEND IF;"},
  };
  ExpectInBody(cases);
}

}  // namespace

namespace {

// A CATCH part's INSERT after its ROLLBACK, which T-SQL commits at once,
// goes through write_committed where an error raised after it (THROW, a
// RAISERROR of severity 11 and up, in the part or in a CATCH part inside
// it) would undo it; the values worked out in the handler are put in as
// literals, a constant stays in the text. A form it cannot take, a write to
// a temporary table, an UPDATE or an EXEC is logged and stays.
TEST(CatchPart, WritesAfterTheRollbackStayWhenTheErrorIsRaisedAgain) {
  const std::string rollback = "    IF @@TRANCOUNT > 0 ROLLBACK\n";
  const std::string kept =
      "p: line 9: INSERT after the CATCH part's ROLLBACK written through write_committed, a second connection to the "
      "database: T-SQL commits it at once, and the error raised after it would undo it here; the database needs the "
      "dblink extension";
  const std::string undone = " after the CATCH part's ROLLBACK runs in the transaction of the call, which the error "
                             "raised after it undoes: T-SQL commits its writes at once";
  const struct {
    std::string body;      // the CATCH part, from line 8
    std::string written;   // in the output
    std::string log_line;  // empty: none
  } cases[] = {
      {rollback + "    INSERT INTO log (m, n, note) VALUES (@m, ERROR_NUMBER(), '50% off')\n    THROW;\n",
       "    PERFORM write_committed(format('INSERT INTO log (m, n, note) VALUES (%L, %L, ''50%% off'')', v_m, "
       "error_number_of(SQLSTATE, v_error_detail, SQLERRM)));\n    RAISE;\n",
       kept},
      {rollback + "    INSERT log (n, note)\n    SELECT ERROR_NUMBER() AS n, 'x'\n    RAISERROR('failed', 16, 1)\n",
       "    PERFORM write_committed(format('INSERT INTO log (n, note) VALUES (%L, ''x'')', "
       "error_number_of(SQLSTATE, v_error_detail, SQLERRM)));\n",
       kept},
      // A select item's alias without AS, which a value cannot keep.
      {rollback + "    INSERT log (n, note)\n    SELECT ERROR_NUMBER() AS n, 'x' note\n    RAISERROR('failed', 16, 1)\n",
       "    INSERT INTO log (n, note)\n    SELECT error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS n, 'x' note;\n",
       "p: line 9: INSERT" + undone},
      {rollback + "    INSERT INTO log (note) VALUES ('x')\n    THROW 50001, 'again', 1;\n",
       "    PERFORM write_committed('INSERT INTO log (note) VALUES (''x'')');\n", kept},
      // An error raised in a CATCH part inside it leaves it too; one raised in
      // a TRY part inside it goes to that part's CATCH part.
      {rollback + "    INSERT INTO log (note) VALUES (@m)\n    BEGIN TRY\n      SET @m = 'b'\n    END TRY\n"
                  "    BEGIN CATCH\n      THROW;\n    END CATCH\n",
       "PERFORM write_committed(format('INSERT INTO log (note) VALUES (%L)', v_m));", kept},
      {rollback + "    INSERT INTO log (note) VALUES (@m)\n    BEGIN TRY\n      THROW 50001, 'x', 1;\n    END TRY\n"
                  "    BEGIN CATCH\n      SET @m = 'c'\n    END CATCH\n",
       "    INSERT INTO log (note) VALUES (v_m);\n", ""},
      // Nothing raised after it, a notice, or no ROLLBACK before it: it stays.
      {rollback + "    INSERT INTO log (note) VALUES (@m)\n", "    INSERT INTO log (note) VALUES (v_m);\n", ""},
      {rollback + "    INSERT INTO log (note) VALUES (@m)\n    RAISERROR('note', 10, 1)\n",
       "    INSERT INTO log (note) VALUES (v_m);\n", ""},
      {"    INSERT INTO log (note) VALUES (@m)\n    THROW;\n", "    INSERT INTO log (note) VALUES (v_m);\n", ""},
      // A ROLLBACK under another test may not run, and leave the transaction
      // open to a caller's ROLLBACK.
      {"    IF @m = 'a' ROLLBACK\n    INSERT INTO log (note) VALUES (@m)\n    THROW;\n",
       "    INSERT INTO log (note) VALUES (v_m);\n", ""},
      // What a second connection cannot take or see stays, and is logged.
      {rollback + "    INSERT INTO #log (note) VALUES (@m)\n    THROW;\n", "INSERT INTO \"#log\"", "p: line 9: INSERT" + undone},
      {rollback + "    INSERT INTO log (note) SELECT name FROM t\n    THROW;\n", "    INSERT INTO log (note) SELECT name FROM t;\n",
       "p: line 9: INSERT" + undone},
      {rollback + "    UPDATE jobs SET state = 'failed'\n    THROW;\n", "    UPDATE jobs SET state = 'failed';\n",
       "p: line 9: UPDATE" + undone},
      {rollback + "    EXEC dbo.log_error\n    THROW;\n", "    CALL log_error();\n", "p: line 9: EXEC" + undone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    log_capture log(tk_log_user);
    const std::string out = testing_sqlparser::ConvertRoutine(WithCatch(c.body));
    EXPECT_NE(out.find(c.written), std::string::npos) << out;
    if (c.log_line.empty()) EXPECT_EQ(log.text().find("after the CATCH part's ROLLBACK"), std::string::npos) << log.text();
    else EXPECT_TRUE(log.has_line(c.log_line)) << log.text();
  }
  // A ROLLBACK that is a statement of the part, of the TRY's transaction.
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @m VARCHAR(200)\n  BEGIN TRY\n    BEGIN TRAN\n    SET @m = 'a'\n"
      "    COMMIT\n  END TRY\n  BEGIN CATCH\n    ROLLBACK\n    INSERT INTO log (note) VALUES (@m)\n    THROW;\n"
      "  END CATCH\nEND\n");
  EXPECT_NE(out.find("    /* the exception handler undid the transaction: ROLLBACK */\n"
                     "    PERFORM write_committed(format('INSERT INTO log (note) VALUES (%L)', v_m));\n"),
            std::string::npos)
      << out;
}

}  // namespace
