// RAISERROR, RAISE_ERROR, ERRORMSG and SQLERRM by target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/routine_convert.h"

namespace {

using testing_sqlparser::Blanks;
using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::ExprRun;
using testing_sqlparser::Folded;
using testing_sqlparser::TargetCase;
using testing_sqlparser::Translation;

constexpr const char* kVars = "DECLARE @id INT; DECLARE @who VARCHAR(20); DECLARE @msg VARCHAR(100);";

TEST(Raiserror, LiteralMessageBecomesRaiseException) {
  const ExprCase cases[] = {
      {"", "RAISERROR('Customer not found', 16, 1);", "RAISE EXCEPTION 'Customer not found';"},
      {"", "raiserror('x', 16, 1)", "raise exception 'x'"},
      // The blank before "(" stays.
      {"", "RAISERROR ('a', 16, 1)", "RAISE EXCEPTION  'a'"},
      {"", "RAISERROR ( 'a' , 16 , 1 );", "RAISE EXCEPTION   'a';"},
      {"", "RAISERROR(N'Unicode text', 16, 1)", "RAISE EXCEPTION 'Unicode text'"},
      {"", "RAISERROR('It''s 100%% wrong', 16, 1)", "RAISE EXCEPTION 'It''s 100%% wrong'"},
      // The severity decides: up to 10 informational, else an error.
      {"", "RAISERROR('a', 10, 1)", "RAISE NOTICE 'a'"},
      {"", "RAISERROR('a', 0, 1)", "RAISE NOTICE 'a'"},
      {"", "RAISERROR('a', 11, 1)", "RAISE EXCEPTION 'a' USING DETAIL = 'T-SQL error 50000, severity 11, state 1'"},
      {"", "RAISERROR('a', -1, -1)", "RAISE EXCEPTION 'a'"},
      // A severity in a variable decides when the routine runs.
      {"DECLARE @sev INT;", "RAISERROR('a', @sev, 1)",
       "IF v_sev > 10 THEN RAISE EXCEPTION 'a' USING DETAIL = 'T-SQL error 50000, severity ' || v_sev || ', state 1'; "
       "ELSE RAISE NOTICE 'a'; END IF"},
      {"DECLARE @sev INT; DECLARE @msg VARCHAR(100);", "raiserror(@msg, @sev, 1) WITH NOWAIT;",
       "if v_sev > 10 then raise exception '%', v_msg using detail = 'T-SQL error 50000, severity ' || v_sev || ', state 1'; "
       "else raise notice '%', v_msg; end if;"},
  };
  ExpectTranslated(cases);
}

// ERROR_SEVERITY(), ERROR_STATE() and ERROR_NUMBER() of a CATCH part read
// the detail; 16 and 1, and a negative number, are what they give without it.
TEST(Raiserror, SeverityAndStateGoInTheDetail) {
  const ExprCase cases[] = {
      {"", "RAISERROR('a', 11, 7)", "RAISE EXCEPTION 'a' USING DETAIL = 'T-SQL error 50000, severity 11, state 7'"},
      {"", "RAISERROR('a', 16, 2)", "RAISE EXCEPTION 'a' USING DETAIL = 'T-SQL error 50000, severity 16, state 2'"},
      {"", "RAISERROR('a', 16, 1)", "RAISE EXCEPTION 'a'"},
      {"", "RAISERROR('a', -1, 3)", "RAISE EXCEPTION 'a' USING DETAIL = 'T-SQL error 50000, severity 16, state 3'"},
      {"", "RAISERROR(50001, 12, 1)", "RAISE EXCEPTION '%', 50001 USING DETAIL = 'T-SQL error 50001, severity 12, state 1'"},
      {"DECLARE @st INT;", "RAISERROR('a %d', 16, @st, 5)",
       "RAISE EXCEPTION 'a %', 5 USING DETAIL = 'T-SQL error 50000, severity 16, state ' || v_st"},
      // A notice reaches no CATCH part.
      {"", "RAISERROR('a', 10, 5)", "RAISE NOTICE 'a'"},
  };
  ExpectTranslated(cases);
}

TEST(Raiserror, PlaceholdersBecomePercentWithTheirArguments) {
  const ExprCase cases[] = {
      {kVars, "RAISERROR('Order %d of %s failed', 16, 1, @id, @who);",
       "RAISE EXCEPTION 'Order % of % failed', v_id, v_who;"},
      {kVars, "RAISERROR('%i/%u/%ld/%hd', 16, 1, @id, @id, @id, @id)", "RAISE EXCEPTION '%/%/%/%', v_id, v_id, v_id, v_id"},
      {kVars, "RAISERROR('Query %I64d of %I64d', 0, 1, @id, @id)", "RAISE NOTICE 'Query % of %', v_id, v_id"},
      {kVars, "RAISERROR(N'%s done: 50%%', 10, 1, @who) WITH NOWAIT;", "RAISE NOTICE '% done: 50%%', v_who;"},
      // A "%" that starts no placeholder is a literal one.
      {"", "RAISERROR('100% (%) sure%', 16, 1)", "RAISE EXCEPTION '100%% (%%) sure%%'"},
      // Arguments are translated.
      {kVars, "RAISERROR('%s', 16, 1, @who + 'x')", "RAISE EXCEPTION '%', v_who || 'x'"},
      {kVars, "RAISERROR('%d', 16, 1, LEN(@who))", "RAISE EXCEPTION '%', LENGTH(RTRIM(v_who))"},
      // Placeholders without arguments print (null); arguments without placeholders go.
      {kVars, "RAISERROR('%s and %s', 16, 1, @who)", "RAISE EXCEPTION '% and %', v_who, '(null)'"},
      {kVars, "RAISERROR('no placeholder', 16, 1, @who, @id)", "RAISE EXCEPTION 'no placeholder'"},
  };
  ExpectTranslated(cases, Translation{SQL_SQLSERVER, SQL_POSTGRESQL, Blanks::kFolded});
}

TEST(Raiserror, OtherMessagesTakeAPercentFormat) {
  const ExprCase cases[] = {
      {kVars, "RAISERROR(@msg, 16, 1)", "RAISE EXCEPTION '%', v_msg"},
      {kVars, "RAISERROR(@msg, 10, 1) WITH NOWAIT;", "RAISE NOTICE '%', v_msg;"},
      {"", "RAISERROR(50001, 16, 1);", "RAISE EXCEPTION '%', 50001;"},
      {kVars, "RAISERROR('Missing: ' + @who, 16, 1)", "RAISE EXCEPTION '%', 'Missing: ' || v_who"},
      // A message in a variable with arguments is read when the routine runs.
      {kVars, "RAISERROR(@msg, 16, 1, @id)", "RAISE EXCEPTION '%', raiserror_format(v_msg, v_id::TEXT)"},
      {kVars, "RAISERROR(@msg, 16, 1, @who + 'x', 5, NULL)",
       "RAISE EXCEPTION '%', raiserror_format(v_msg, (v_who || 'x')::TEXT, 5::TEXT, NULL::TEXT)"},
  };
  ExpectTranslated(cases);
}

// What RAISE's own "%" cannot write goes through FORMAT(), or the support
// function where FORMAT() has no counterpart.
TEST(Raiserror, FormattedPlaceholders) {
  const ExprCase cases[] = {
      // "%d%%" in RAISE's format would read "%%" first.
      {kVars, "RAISERROR('Progress: %d%%', 10, 1, @id)", "RAISE NOTICE '%', FORMAT('Progress: %s%%', COALESCE(v_id::TEXT, '(null)'))"},
      {kVars, "raiserror('%d%% of %s', 16, 1, @id, @who)", "raise exception '%', format('%s%% of %s', coalesce(v_id::TEXT, '(null)'), coalesce(v_who::TEXT, '(null)'))"},
      {kVars, "RAISERROR('%x-%X', 16, 1, @id, @id)", "RAISE EXCEPTION '%', FORMAT('%s-%s', COALESCE((TO_HEX(v_id))::TEXT, '(null)'), COALESCE((UPPER(TO_HEX(v_id)))::TEXT, '(null)'))"},
      {kVars, "RAISERROR('[%-10s] [%5d] [%.2s]', 16, 1, @who, @id, @who)",
       "RAISE EXCEPTION '%', FORMAT('[%-10s] [%5s] [%s]', COALESCE(v_who::TEXT, '(null)'), COALESCE(v_id::TEXT, '(null)'), COALESCE((LEFT(v_who, 2))::TEXT, '(null)'))"},
      // A "*" width takes an argument of its own.
      {kVars, "RAISERROR('<%*d>', 16, 1, 5, @id)", "RAISE EXCEPTION '%', FORMAT('<%*s>', 5, COALESCE(v_id::TEXT, '(null)'))"},
      {kVars, "RAISERROR('%5s|%s', 16, 1, @who)", "RAISE EXCEPTION '%', FORMAT('%5s|%s', COALESCE(v_who::TEXT, '(null)'), '(null)')"},
      // Octal, zero padding, signs, "#" and a "*" precision.
      {kVars, "RAISERROR('%o', 16, 1, @id)", "RAISE EXCEPTION '%', raiserror_format('%o', v_id::TEXT)"},
      {kVars, "RAISERROR(N'[%05d] [%+d] [%#x] [%.*s]', 16, 1, @id, @id, @id, 2, @who)",
       "RAISE EXCEPTION '%', raiserror_format('[%05d] [%+d] [%#x] [%.*s]', v_id::TEXT, v_id::TEXT, v_id::TEXT, 2::TEXT, "
       "v_who::TEXT)"},
      {kVars, "RAISERROR('%o %s', 16, 1, @id)", "RAISE EXCEPTION '%', raiserror_format('%o %s', v_id::TEXT, NULL)"},
  };
  ExpectTranslated(cases, Translation{SQL_SQLSERVER, SQL_POSTGRESQL, Blanks::kFolded});
}

TEST(Raiserror, WithOptionsGo) {
  const ExprCase cases[] = {
      {"", "RAISERROR('a', 0, 1) WITH NOWAIT;", "RAISE NOTICE 'a';"},
      {"", "RAISERROR('a', 16, 1) with log;", "RAISE EXCEPTION 'a';"},
      {"", "RAISERROR('a', 16, 1) WITH LOG, NOWAIT, SETERROR;", "RAISE EXCEPTION 'a';"},
      {"", "RAISERROR('a', 16, 1)\nWITH NOWAIT;", "RAISE EXCEPTION 'a'\n;"},
  };
  ExpectTranslated(cases);
}

// A WITH that is not one of the options belongs to what follows.
TEST(Raiserror, OtherWithIsLeftForTheNextStatement) {
  ExprRun run("", "RAISERROR('a', 16, 1) WITH x AS (SELECT 1) SELECT * FROM x");
  EXPECT_TRUE(run.result());
  Token* next = run.parser().GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(Token::IsWord(next, "WITH"));
}

TEST(Raiserror, IncompleteCallIsNotHandled) {
  for (const char* text : {"RAISERROR(", "RAISERROR('a'", "RAISERROR('a', 16,"}) {
    SCOPED_TRACE(text);
    ExprRun run("", text);
    EXPECT_EQ(run.output().find("RAISE "), std::string::npos);
  }
}

TEST(Raiserror, OtherTargets) {
  const TargetCase cases[] = {
      {SQL_MYSQL, "RAISERROR('Customer not found', 16, 1);",
       "SIGNAL SQLSTATE '02000' SET MESSAGE_TEXT = 'Customer not found';"},
      {SQL_MYSQL_SIBLING, "raiserror('x', 16, 1)", "signal SQLSTATE '02000' SET MESSAGE_TEXT = 'x'"},
      {SQL_MYSQL, "RAISERROR(50001, 16, 1)", "SIGNAL SQLSTATE '02000' SET MESSAGE_TEXT = 50001"},
      {SQL_MYSQL, "RAISERROR('%d', 16, 1, 5)", "SIGNAL SQLSTATE '02000' SET MESSAGE_TEXT = '%d'"},
      {SQL_ORACLE, "RAISERROR('a', 16, 1) WITH NOWAIT", "RAISERROR('a', 16, 1) WITH NOWAIT"},
      {SQL_SQLSERVER, "RAISERROR('a %d', 16, 1, 5)", "RAISERROR('a %d', 16, 1, 5)"},
  };
  ExpectTranslated(cases);
}

TEST(ErrorFunctions, ByTarget) {
  const TargetCase cases[] = {
      {SQL_SQLSERVER, "ERRORMSG()", "STR(@@ERROR)"},
      {SQL_SQLSERVER, "errormsg()", "str(@@error)"},
      {SQL_SQLSERVER, "ERRORMSG(5)", "ERRORMSG(5)"},
      {SQL_ORACLE, "ERRORMSG()", "SQLERRM"},
      {SQL_ORACLE, "ERRORMSG(5)", "SQLERRM(5)"},
      {SQL_POSTGRESQL, "ERRORMSG()", "ERRORMSG()"},
      {SQL_POSTGRESQL, "ERRORMSG(5)", "ERRORMSG(5)"},
      {SQL_ORACLE, "RAISE_ERROR('70001', 'bad')", "RAISE_APPLICATION_ERROR('70001', 'bad')"},
      {SQL_POSTGRESQL, "RAISE_ERROR('70001', 'bad')", "RAISE_ERROR('70001', 'bad')"},
      {SQL_POSTGRESQL, "SQLERRM(5)", "SQLERRM(5)"},
  };
  ExpectTranslated(cases);
}

TEST(ErrorFunctions, ArgumentsAreTranslated) {
  const ExprCase cases[] = {
      {"DECLARE @c INT;", "ERRORMSG(@c)", "ERRORMSG(v_c)"},
      {"DECLARE @c INT;", "SQLERRM(@c)", "SQLERRM(v_c)"},
      {"DECLARE @s VARCHAR(5);", "RAISE_ERROR('70001', 'bad ' + @s)", "RAISE_ERROR('70001', 'bad ' || v_s)"},
  };
  ExpectTranslated(cases);
}

// Whole routines: the statement forms met in real code.
TEST(Raiserror, InRoutines) {
  const std::string out = ConvertRoutine(
      "CREATE PROCEDURE p @id INT, @who VARCHAR(20) AS\n"
      "BEGIN\n"
      "  DECLARE @msg VARCHAR(100)\n"
      "  IF @id IS NULL\n"
      "    RAISERROR('Order %d of %s failed', 16, 1, @id, @who)\n"
      "  RAISERROR ('Step %s', 0, 1,\n"
      "             @who) WITH NOWAIT\n"
      "  BEGIN TRY\n"
      "    SET @id = 1 / @id\n"
      "  END TRY\n"
      "  BEGIN CATCH\n"
      "    SET @msg = ERROR_MESSAGE()\n"
      "    RAISERROR(@msg, 16, 1)\n"
      "  END CATCH\n"
      "END\n");
  EXPECT_NE(out.find("RAISE EXCEPTION 'Order % of % failed', vid, vwho;"), std::string::npos) << out;
  EXPECT_NE(Folded(out).find("RAISE NOTICE 'Step %', vwho;"), std::string::npos) << out;
  EXPECT_NE(out.find("RAISE EXCEPTION '%', v_msg;"), std::string::npos) << out;
  EXPECT_EQ(out.find("NOWAIT"), std::string::npos) << out;
}

// FORMATMESSAGE of a text formats it as RAISERROR does, through the support
// file; a message number names a message of sys.messages, which PostgreSQL
// has not: the call stays. A signed argument is cast in parentheses, as
// "::" binds before the sign.
TEST(Formatmessage, FormatsItsTextAsRaiserrorDoes) {
  const ExprCase cases[] = {
      {kVars, "FORMATMESSAGE('Order %d of %s', @id, @who)", "raiserror_format('Order %d of %s', v_id::TEXT, v_who::TEXT)"},
      {kVars, "FORMATMESSAGE(@msg, @id + 1, -5, NULL)", "raiserror_format(v_msg, (v_id + 1)::TEXT, (-5)::TEXT, NULL::TEXT)"},
      {kVars, "formatmessage(N'no placeholder')", "raiserror_format('no placeholder')"},
      {kVars, "FORMATMESSAGE('%s', @who) + '!'", "raiserror_format('%s', v_who::TEXT) || '!'"},
      {kVars, "FORMATMESSAGE(50001, @id)", "FORMATMESSAGE(50001, v_id)"},
      {kVars, "FORMATMESSAGE(@id, 'x')", "FORMATMESSAGE(v_id, 'x')"},
      {kVars, "RAISERROR('%+d, %5d', 16, 1, -5, +7)", "RAISE EXCEPTION '%', raiserror_format('%+d, %5d', (-5)::TEXT, (+7)::TEXT)"},
  };
  ExpectTranslated(cases);
}

}  // namespace

namespace {

// @@ERROR right after a statement that changes data or calls a procedure,
// outside a TRY part, reads that statement's error: the statement runs in a
// block of its own. After any other statement, or one that may not have run,
// it stays 0.
TEST(StatementError, BlockOnlyForTheStatementRightBeforeTheCheck) {
  const std::string head = "CREATE PROCEDURE p @a INT AS\nBEGIN\n  DECLARE @e INT\n";
  const struct {
    std::string input, expected;
  } cases[] = {
      {head + "  EXEC dbo.q @a\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  v_statement_error := 0;\n  BEGIN\n  CALL q(va);\n  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS "
       "v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; "
       "v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);\n"
       "  END;\n  IF v_statement_error <> 0 THEN"},
      // On one line with its check the block stays on that line.
      {head + "  DELETE FROM t WHERE id = @a; SET @e = @@ERROR\nEND\n",
       "  v_statement_error := 0;\n  BEGIN\n  DELETE FROM t WHERE id = va;\n  EXCEPTION WHEN OTHERS THEN GET STACKED "
       "DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; "
       "v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);\n  END; v_e := v_statement_error;"},
      // The INSERT under the IF may not have run.
      {head + "  IF @a = 1 INSERT INTO t VALUES (1)\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  IF va = 1 THEN INSERT INTO t VALUES (1);\n  END IF;\n  IF 0 <> 0 THEN"},
      // In a TRY part an error enters the CATCH part.
      {head + "  BEGIN TRY\n    INSERT INTO t VALUES (1)\n    SET @e = @@ERROR\n  END TRY\n  BEGIN CATCH\n"
              "    SET @e = -1\n  END CATCH\nEND\n",
       "    INSERT INTO t VALUES (1);\n    BEGIN\n    v_e := 0;\n"},
      // A statement between them resets it.
      {head + "  UPDATE t SET v = 1\n  SET @e = 5\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  UPDATE t SET v = 1;\n  v_e := 5;\n  IF 0 <> 0 THEN"},
      // An assignment that may fail (a division, a query) goes on after its error too.
      {head + "  SET @e = 10 / @a\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  v_statement_error := 0;\n  BEGIN\n  v_e := 10 / va;\n  EXCEPTION WHEN OTHERS THEN"},
      {head + "  SELECT @e = COUNT(*) FROM t\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  v_statement_error := 0;\n  BEGIN\n  SELECT COUNT(*) INTO v_e FROM t;\n  EXCEPTION WHEN OTHERS THEN"},
      // One that cannot fail, or that reads @@ERROR or @@ROWCOUNT itself: the
      // check after it reads 0, as the first read reset it.
      {head + "  SET @e = @a + 1\n  IF @@ERROR <> 0 RETURN 1\nEND\n", "  v_e := va + 1;\n  IF 0 <> 0 THEN"},
      {head + "  DELETE FROM t\n  SET @e = @@ERROR\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  END;\n  v_e := v_statement_error;\n  IF 0 <> 0 THEN"},
      {head + "  DELETE FROM t\n  SET @e = @@ROWCOUNT\n  IF @@ERROR <> 0 RETURN 1\nEND\n",
       "  v_e := v_sqlrowcount;\n  IF 0 <> 0 THEN"},
      // SCOPE_IDENTITY() read with it: its capture stays inside the INSERT's block.
      {head + "  INSERT INTO t (v) VALUES (@a)\n  SELECT @e = @@ERROR, @a = SCOPE_IDENTITY()\nEND\n",
       "  BEGIN\n  INSERT INTO t (v) VALUES (va);\n  v_scope_identity := COALESCE(CASE WHEN FOUND THEN "
       "inserted_identity('t') END, v_scope_identity);\n  EXCEPTION WHEN OTHERS THEN"},
      // Under SET XACT_ABORT ON an error ends the call: no block, up to an OFF.
      {head + "  SET XACT_ABORT ON\n  UPDATE t SET v = 1\n  IF @@ERROR <> 0 RETURN 1\n  SET XACT_ABORT OFF\n"
              "  UPDATE t SET v = 2\n  SET @e = @@ERROR\nEND\n",
       "  UPDATE t SET v = 1;\n  IF 0 <> 0 THEN return_status := 1; RETURN;\n  END IF;\n  /* SET XACT_ABORT OFF */\n"
       "  v_statement_error := 0;\n  BEGIN\n  UPDATE t SET v = 2;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = ConvertRoutine(c.input);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
  // A trigger's statement error ends the batch: no block.
  const std::string trigger = ConvertRoutine(
      "CREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  INSERT INTO log_t SELECT id FROM inserted\n"
      "  IF @@ERROR <> 0 RETURN\nEND\n");
  EXPECT_EQ(trigger.find("v_statement_error"), std::string::npos) << trigger;
}

}  // namespace

namespace {

using testing_sqlparser::ScriptConverter;

// A script that reads ERROR_LINE() or ERROR_PROCEDURE() anywhere gives every
// routine the line that maps its body to its T-SQL lines and name, also one
// that reads neither (the error may arise in it); learnt apart, the
// knowledge travels with the changes a run applies and with a copy.
TEST(ErrorPlaces, AScriptThatReadsThemTellsThemInEveryRoutine) {
  const std::string reader =
      "CREATE PROCEDURE dbo.r AS\nBEGIN\n  BEGIN TRY\n    EXEC dbo.q\n  END TRY\n  BEGIN CATCH\n"
      "    SELECT ERROR_LINE() AS l\n  END CATCH\nEND\n";
  const std::string quiet = "CREATE PROCEDURE dbo.q AS\nBEGIN\n  DECLARE @x INT\n\n  SET @x = 1 / 0\nEND\n";
  // Body lines 2 to 4 are T-SQL line 3 (its DECLARE), line 5 line 5 (the SET).
  const std::string places = "-- T-SQL routine q, lines 2=3 5:5\n$$";
  ScriptConverter alone;
  EXPECT_EQ(alone.Convert(quiet).find("-- T-SQL routine"), std::string::npos);
  ScriptConverter in_turn;
  in_turn.Learn(reader);
  in_turn.Learn(quiet);
  EXPECT_NE(in_turn.Convert(quiet).find(places), std::string::npos) << in_turn.Convert(quiet);

  ScriptConverter empty;
  ScriptConverter apart;
  apart.parser().TrackKnowledge(true, true);
  apart.Learn(reader);
  const SqlParser::KnowledgeChanges changes = apart.parser().TakeKnowledgeChanges(&empty.parser());
  ScriptConverter run;
  run.Learn(quiet);
  EXPECT_TRUE(run.parser().KnowledgeHolds(changes));
  run.parser().ApplyKnowledge(changes);
  EXPECT_TRUE(run.parser().KnowledgeChangedFrom(empty.parser()));
  ScriptConverter worker;
  worker.parser().CopyKnowledge(run.parser());
  EXPECT_NE(worker.Convert(quiet).find(places), std::string::npos);
}

}  // namespace
