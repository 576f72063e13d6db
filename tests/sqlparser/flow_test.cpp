// IF, WHILE, LOOP, REPEAT, LEAVE, BREAK, CONTINUE and RETURN.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "parser_access.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExpectConverted;
using testing_sqlparser::Scan;

TEST(IfStatement, SqlServerPartsForPostgres) {
  const Case cases[] = {
      // One statement: " THEN" after the condition, "\nEND IF;" after the statement.
      {"IF @a = 1 SET @b = 2", "IF @a = 1 THEN v_b := 2;\nEND IF;"},
      {"IF @a = 1\n  SET @b = 2;\nSET @b = 3", "IF @a = 1 THEN\n  v_b := 2;\nEND IF;\nv_b := 3;"},
      // A block: BEGIN becomes THEN, END becomes END IF;.
      {"IF @a = 1 BEGIN SET @b = 2 END", "IF @a = 1 THEN v_b := 2; END IF;"},
      {"IF @a = 1\nBEGIN\n  SET @b = 2\nEND;", "IF @a = 1\nTHEN\n  v_b := 2;\nEND IF;"},
      // Two blocks: the first END and the ELSE's BEGIN go, the last END closes.
      {"IF @a = 1 BEGIN SET @b = 2 END ELSE BEGIN SET @b = 3 END",
       "IF @a = 1 THEN v_b := 2; ELSE v_b := 3; END IF;"},
      {"IF @a = 1 SET @b = 2 ELSE BEGIN SET @b = 3 END", "IF @a = 1 THEN v_b := 2; ELSE v_b := 3; END IF;"},
      {"IF @a = 1 BEGIN SET @b = 2 END ELSE SET @b = 3", "IF @a = 1 THEN v_b := 2; ELSE v_b := 3;\nEND IF;"},
      {"IF @a = 1 SET @b = 2 ELSE SET @b = 3", "IF @a = 1 THEN v_b := 2; ELSE v_b := 3;\nEND IF;"},
      // Nested IF inside a block.
      {"IF @a = 1 BEGIN IF @b = 2 SET @c = 3 END",
       "IF @a = 1 THEN IF @b = 2 THEN v_c := 3;\n END IF; END IF;"},
  };
  ExpectBodies(cases);
}

TEST(IfStatement, ElseIfChainsBecomeElsif) {
  const Case cases[] = {
      {"IF @a = 1 SET @b = 1 ELSE IF @a = 2 SET @b = 2 ELSE SET @b = 3",
       "IF @a = 1 THEN v_b := 1; ELSIF @a = 2 THEN v_b := 2; ELSE v_b := 3;\nEND IF;"},
      {"IF @a = 1 SET @b = 1 ELSE IF @a = 2 SET @b = 2", "IF @a = 1 THEN v_b := 1; ELSIF @a = 2 THEN v_b := 2;\nEND IF;"},
      {"IF @a = 1 BEGIN SET @b = 1 END ELSE IF @a = 2 BEGIN SET @b = 2 END ELSE BEGIN SET @b = 3 END",
       "IF @a = 1 THEN v_b := 1; ELSIF @a = 2 THEN v_b := 2; ELSE v_b := 3; END IF;"},
      {"IF @a = 1 BEGIN SET @b = 1 END ELSE IF @a = 2 BEGIN SET @b = 2 END",
       "IF @a = 1 THEN v_b := 1; ELSIF @a = 2 THEN v_b := 2; END IF;"},
      {"IF @a = 1 SET @b = 1 ELSE IF @a = 2 SET @b = 2 ELSE IF @a = 3 SET @b = 3 ELSE SET @b = 4",
       "IF @a = 1 THEN v_b := 1; ELSIF @a = 2 THEN v_b := 2; ELSIF @a = 3 THEN v_b := 3; ELSE v_b := 4;\nEND IF;"},
  };
  ExpectBodies(cases);
}

TEST(IfStatement, SqlServerTargetKeepsTheText) {
  const Case cases[] = {
      {"IF @a = 1 BEGIN RETURN END ELSE RETURN", "IF @a = 1 BEGIN RETURN; END ELSE RETURN;"},
      {"IF @a = 1 RETURN ELSE IF @a = 2 RETURN", "IF @a = 1 RETURN; ELSE IF @a = 2 RETURN;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER});
}

TEST(IfStatement, OutsideARoutineAndAtTheEnd) {
  const Case cases[] = {
      {"IF @a = 1 SET @b = 2", "IF @a = 1 THEN v_b := 2;\nEND IF;"},
      // Nothing after the condition: the IF is not handled.
      {"IF @a = 1", "IF @a = 1"},
  };
  ExpectBodies(cases, {.routine = ROUTINE_NONE});
  // The IF raises the object type only while it runs.
  Scan scan("IF @a = 1 SET @b = 2");
  SqlParser& p = scan.parser();
  EXPECT_TRUE(p.ParseIfStatement(p.GetNextToken(), ROUTINE_NONE));
  EXPECT_EQ(SqlParserTestAccess::Routine(p).object_type, 0);
  EXPECT_EQ(SqlParserTestAccess::Routine(p).if_token, nullptr);
  EXPECT_FALSE(p.ParseIfStatement(nullptr, ROUTINE_NONE));
}

TEST(IfStatement, ThenEndIfFormOfOtherSources) {
  const Case cases[] = {
      {"IF a = 1 THEN SET b = 2; ELSEIF a = 2 THEN SET b = 3; ELSE SET b = 4; END IF;",
       "IF a = 1 THEN b := 2; ELSEIF a = 2 THEN b := 3; ELSE b := 4; END IF;"},
      {"IF a = 1 THEN SET b = 2; END IF", "IF a = 1 THEN b := 2; END IF;"},
      // No THEN: not handled.
      {"IF a = 1 SET b = 2;", "IF a = 1 b := 2;"},
  };
  ExpectBodies(cases, {.source = SQL_MYSQL});
}

TEST(WhileStatement, LoopsForPostgres) {
  const Case cases[] = {
      {"WHILE @a < 10 BEGIN SET @a = @a + 1 END", "WHILE @a < 10 LOOP v_a := @a + 1; END LOOP;"},
      {"WHILE @a < 10\nBEGIN\n  SET @a = @a + 1\nEND;\nSET @b = 1",
       "WHILE @a < 10\nLOOP\n  v_a := @a + 1;\nEND LOOP;\nv_b := 1;"},
      {"WHILE @@FETCH_STATUS = 0 BEGIN SET @a = 1 END", "WHILE FOUND LOOP v_a := 1; END LOOP;"},
      // One statement without BEGIN: the loop ends after it.
      {"WHILE @a < 10 SET @a = @a + 1\nSET @b = 1", "WHILE @a < 10 LOOP v_a := @a + 1;\nEND LOOP;\nv_b := 1;"},
      // Nested blocks and IF inside the body.
      {"WHILE @a < 10 BEGIN IF @a = 5 BEGIN SET @b = 1 END SET @a = @a + 1 END",
       "WHILE @a < 10 LOOP IF @a = 5 THEN v_b := 1; END IF; v_a := @a + 1; END LOOP;"},
  };
  ExpectBodies(cases);
}

// T-SQL allows a ";" after the BEGIN of a block: BEGIN; opens the block of
// IF, ELSE and WHILE, and the ";" goes, as PL/pgSQL has no empty statement.
TEST(BeginSemicolon, OpensTheBlockOfIfElseAndWhile) {
  const Case cases[] = {
      {"IF @a = 1 BEGIN; SET @b = 1; END;", "IF @a = 1 THEN v_b := 1; END IF;"},
      {"IF @a = 1\nBEGIN;\n  SET @b = 1;\nEND;\nSET @b = 2;", "IF @a = 1\nTHEN\n  v_b := 1;\nEND IF;\nv_b := 2;"},
      {"IF @a = 1 BEGIN; SET @b = 1; END ELSE BEGIN; SET @b = 2; END;",
       "IF @a = 1 THEN v_b := 1; ELSE v_b := 2; END IF;"},
      {"IF @a = 1 SET @b = 1; ELSE BEGIN ; SET @b = 2; END", "IF @a = 1 THEN v_b := 1; ELSE v_b := 2; END IF;"},
      {"WHILE @a < 3 BEGIN; SET @a = @a + 1; END;", "WHILE @a < 3 LOOP v_a := @a + 1; END LOOP;"},
      {"WHILE @a < 3\nBEGIN;\n  SET @a = @a + 1;\nEND;\nSET @b = 1;",
       "WHILE @a < 3\nLOOP\n  v_a := @a + 1;\nEND LOOP;\nv_b := 1;"},
      // BEGIN TRAN stays the one statement of the part.
      {"IF @a = 1 BEGIN TRAN;", "IF @a = 1 THEN /* BEGIN TRAN; */\nEND IF;"},
      {"IF @a = 1 BEGIN DISTRIBUTED TRAN;", "IF @a = 1 THEN /* BEGIN DISTRIBUTED TRAN; */\nEND IF;"},
  };
  ExpectBodies(cases);
  // SQL Server keeps its ";".
  const Case to_sqlserver[] = {
      {"IF @a = 1 BEGIN; SET @b = 1; END;", "IF @a = 1 BEGIN; SET @b = 1; END;"},
      {"WHILE @a < 3 BEGIN; SET @a = @a + 1; END;", "WHILE @a < 3 BEGIN; SET @a = @a + 1; END;"},
  };
  ExpectBodies(to_sqlserver, {.target = SQL_SQLSERVER});
}

// A BEGIN ... END that is no IF, WHILE or TRY part is a statement of its
// own: PL/pgSQL ends it with END;, else the next word is read as its label.
TEST(BlockAlone, EndsWithItsSemicolon) {
  const Case cases[] = {
      {"BEGIN SET @s = 1 END SET @s = 2", "BEGIN v_s := 1; END; v_s := 2;"},
      {"BEGIN\n  SET @s = 1\nEND\nUPDATE t SET c = 1", "BEGIN\n  v_s := 1;\nEND;\nUPDATE t SET c = 1;"},
      {"BEGIN BEGIN SET @s = 1 END END", "BEGIN BEGIN v_s := 1; END; END;"},
      {"BEGIN SET @s = 1; END; SET @s = 2;", "BEGIN v_s := 1; END; v_s := 2;"},
      {"BEGIN END", "BEGIN END;"},
      // The parts of IF, WHILE and TRY end as before.
      {"IF @a = 1 BEGIN SET @s = 1 END ELSE BEGIN SET @s = 2 END", "IF va = 1 THEN v_s := 1; ELSE v_s := 2; END IF;"},
      {"WHILE @a < 3 BEGIN BEGIN SET @s = 1 END END", "WHILE va < 3 LOOP BEGIN v_s := 1; END; END LOOP;"},
      {"BEGIN TRY SET @s = 1 END TRY BEGIN CATCH BEGIN SET @s = 2 END END CATCH",
       "BEGIN v_s := 1; EXCEPTION WHEN OTHERS THEN BEGIN v_s := 2; END; END;"},
  };
  testing_dml::ExpectInBody(cases);
  EXPECT_EQ(testing_dml::ConvertInBody("BEGIN SET @s = 1 END SET @s = 2", SQL_SQLSERVER),
            "DECLARE @sql NVARCHAR(100), @s INT, @rc INT;\nBEGIN SET @s = 1; END SET @s = 2;");
}

// BREAK and CONTINUE are statements of their own with their ";", so an IF
// part that ends with one closes after it.
TEST(BreakContinue, StatementsOfTheLoop) {
  const Case cases[] = {
      {"WHILE @a < 9 BEGIN SET @a = @a + 1 IF @a = 2 CONTINUE IF @a = 5 BREAK END",
       "WHILE @a < 9 LOOP v_a := @a + 1; IF @a = 2 THEN CONTINUE;\n END IF; IF @a = 5 THEN EXIT;\n END IF; END LOOP;"},
      {"WHILE @a < 9 BEGIN SET @a = @a + 1; IF @a = 2 CONTINUE; IF @a = 5 BREAK; END",
       "WHILE @a < 9 LOOP v_a := @a + 1; IF @a = 2 THEN CONTINUE;\n END IF; IF @a = 5 THEN EXIT;\n END IF; END LOOP;"},
      {"IF @a = 1 BREAK ELSE CONTINUE", "IF @a = 1 THEN EXIT; ELSE CONTINUE;\nEND IF;"},
      {"break\nSET @a = 1", "exit;\nv_a := 1;"},
      {"WHILE 1 = 1 BREAK", "WHILE 1 = 1 LOOP EXIT;\nEND LOOP;"},
  };
  ExpectBodies(cases);
  const Case to_oracle[] = {{"IF @a = 1 BREAK", "IF @a = 1 THEN EXIT;\nEND IF;"}};
  ExpectBodies(to_oracle, {.target = SQL_ORACLE});
  const Case to_sqlserver[] = {{"IF @a = 1 BREAK ELSE CONTINUE", "IF @a = 1 BREAK; ELSE CONTINUE;"}};
  ExpectBodies(to_sqlserver, {.target = SQL_SQLSERVER});
  // Other sources have no such statements.
  Scan scan("BREAK", SQL_MYSQL, SQL_POSTGRESQL);
  EXPECT_FALSE(scan.parser().ParseBreakStatement(scan.parser().GetNextToken()));
  Scan next("CONTINUE", SQL_MYSQL, SQL_POSTGRESQL);
  EXPECT_FALSE(next.parser().ParseContinueStatement(next.parser().GetNextToken()));
}

TEST(WhileStatement, OtherTargets) {
  const Case to_mysql[] = {
      {"WHILE @a < 10 BEGIN SET @a = 1 END", "WHILE @a < 10 DO SET v_a = 1; END WHILE;"},
  };
  ExpectBodies(to_mysql, {.target = SQL_MYSQL});
  const Case to_sqlserver[] = {
      {"WHILE a < 10 DO SET a = 1; END WHILE;", "WHILE a < 10 BEGIN SET @a = 1; END;"},
  };
  ExpectBodies(to_sqlserver, {.source = SQL_MYSQL, .target = SQL_SQLSERVER});
}

TEST(LoopStatements, LoopRepeatAndLeave) {
  const Case to_postgres[] = {
      {"LOOP SET a = 1; END LOOP;", "LOOP a := 1; END LOOP;"},
      {"lbl: LOOP LEAVE lbl; END LOOP lbl;", "lbl: LOOP LEAVE lbl; END LOOP lbl;"},
      {"REPEAT SET a = a + 1; UNTIL a > 5 END REPEAT;", "REPEAT a := a + 1; UNTIL a > 5 END REPEAT;"},
  };
  ExpectBodies(to_postgres, {.source = SQL_MYSQL});
  const Case to_oracle[] = {
      {"REPEAT SET a = a + 1; UNTIL a > 5 END REPEAT;", "LOOP a := a + 1; EXIT WHEN a > 5; END LOOP;"},
      {"LEAVE x;", "EXIT x;"},
  };
  ExpectBodies(to_oracle, {.source = SQL_MYSQL, .target = SQL_ORACLE});
  const Case to_sqlserver[] = {
      {"LOOP SET a = 1; END LOOP;", "WHILE 1=1 BEGIN SET @a = 1; END;"},
      {"LEAVE;", "BREAK;"},
  };
  ExpectBodies(to_sqlserver, {.source = SQL_MYSQL, .target = SQL_SQLSERVER});
  // A missing END or UNTIL: not handled.
  Scan loop("LOOP SET a = 1;", SQL_MYSQL, SQL_POSTGRESQL);
  EXPECT_FALSE(loop.parser().ParseLoopStatement(loop.parser().GetNextToken(), ROUTINE_PROCEDURE));
  Scan repeat("REPEAT SET a = 1; END", SQL_MYSQL, SQL_POSTGRESQL);
  EXPECT_FALSE(repeat.parser().ParseRepeatStatement(repeat.parser().GetNextToken(), ROUTINE_PROCEDURE));
}

TEST(ReturnStatement, EndsAndValues) {
  const Case in_procedure[] = {
      {"RETURN", "RETURN;"},
      {"RETURN;", "RETURN;"},
      // A PostgreSQL procedure returns no value: it sets the status parameter.
      {"RETURN 0", "return_status := 0; RETURN;"},
      // A status that may be NULL returns 0 for NULL, as in T-SQL; a number
      // as written, or @@ERROR written as one, stays.
      {"RETURN (@a + 1);", "return_status := COALESCE(trunc_for_int((@a + 1)), 0); RETURN;"},
      {"RETURN NULL", "return_status := COALESCE(NULL, 0); RETURN;"},
      {"RETURN -(1)", "return_status := -(1); RETURN;"},
      // A sign before "(" or a call belongs to the value.
      {"RETURN -ABS(@a)", "return_status := COALESCE(trunc_for_int(-ABS(@a)), 0); RETURN;"},
      {"RETURN @@ERROR", "return_status := 0; RETURN;"},
      // Another statement follows: RETURN has no value.
      {"IF @a = 1 RETURN\nSET @b = 2", "IF @a = 1 THEN RETURN;\nEND IF;\nv_b := 2;"},
  };
  ExpectBodies(in_procedure);
  const Case in_function[] = {
      {"RETURN @a + 1", "RETURN @a + 1;"},
      {"RETURN 0;", "RETURN 0;"},
  };
  ExpectBodies(in_function, {.routine = ROUTINE_FUNCTION});
  // Target 2 comments a numeric return code out.
  const Case to_oracle[] = {{"RETURN 0", "RETURN /*0*/;"}};
  ExpectBodies(to_oracle, {.target = SQL_ORACLE});

  Scan scan("RETURN 5");
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_FUNCTION;
  EXPECT_TRUE(p.ParseReturnStatement(p.GetNextToken()));
  EXPECT_EQ(SqlParserTestAccess::Routine(p).return_count, 1);
  EXPECT_EQ(SqlParserTestAccess::Routine(p).result_values.count, 1);
  EXPECT_FALSE(p.ParseReturnStatement(nullptr));
}

TEST(ControlFlow, WholeProcedures) {
  const Case cases[] = {
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  IF @a = 1\n  BEGIN\n    SET @a = 2\n  END\n  ELSE\n  BEGIN\n"
       "    SET @a = 3\n  END\n  WHILE @a < 10\n  BEGIN\n    SET @a = @a + 1\n  END\n  RETURN 0\nEND\nGO\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT, INOUT return_status INT DEFAULT 0) AS $$\nBEGIN\n"
       "  return_status := 0;\n  IF va = 1\n  THEN\n    va := 2;\n  ELSE\n"
       "    va := 3;\n  END IF;\n  WHILE va < 10\n  LOOP\n    va := va + 1;\n  END LOOP;\n"
       "  return_status := 0; RETURN;\nEND;\n"
       "$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(cases);
}

}  // namespace

namespace {

// A forward GOTO to a label of a block around it leaves a labelled block
// that ends at the label; any other GOTO raises where it runs, and a label
// no GOTO leaves for is a comment.
TEST(Goto, ForwardJumpsExitALabelledBlock) {
  const Case cases[] = {
      {"SET @s = 1\nIF @a = 1 GOTO done\nSET @s = 2\ndone:",
       "v_s := 1;\n<<done>>\nBEGIN\nIF va = 1 THEN EXIT done;\nEND IF;\nv_s := 2;\nEND;"},
      // From inside a loop to the end of its body: the next round.
      {"WHILE @a < 5\nBEGIN\n  SET @a = @a + 1\n  IF @a = 3 GOTO next_a\n  SET @s = @a\n  next_a:\nEND",
       "WHILE va < 5\nLOOP\n  va := va + 1;\n  <<next_a>>\n  BEGIN\n  IF va = 3 THEN EXIT next_a;\n  END IF;\n"
       "  v_s := va;\n  END;\nEND LOOP;"},
      // The second block would cut into the first: it takes it in whole.
      {"IF @a = 1 GOTO A\nIF @a = 2 GOTO B\nSET @s = 0\nA:\nSET @s = 5\nB:\nSET @rc = 1",
       "<<B>>\nBEGIN\n<<A>>\nBEGIN\nIF va = 1 THEN EXIT A;\nEND IF;\nIF va = 2 THEN EXIT B;\nEND IF;\nv_s := 0;\n"
       "END;\nv_s := 5;\nEND;\nv_rc := 1;"},
      // Labels ignore the letter case; statements after the label follow the block.
      {"goto Finish\nSET @s = 1\nFINISH:\nSET @s = 2",
       "<<FINISH>>\nBEGIN\nexit FINISH;\nv_s := 1;\nEND;\nv_s := 2;"},
      // Out of a TRY block and out of its CATCH part.
      {"BEGIN TRY\n  IF @a = 1 GOTO done\n  SET @s = 1\nEND TRY\nBEGIN CATCH\n  GOTO done\nEND CATCH\ndone:",
       "<<done>>\nBEGIN\nBEGIN\n  IF va = 1 THEN EXIT done;\n  END IF;\n  v_s := 1;\nEXCEPTION WHEN OTHERS THEN\n"
       "  EXIT done;\nEND;\nEND;"},
      // A label right after a table or a column without alias is no alias.
      {"IF @a = 1 GOTO done\nSELECT @s = 1 FROM t\ndone:\nUPDATE t SET c = @s FROM t\nlast: SET @rc = 1",
       "<<done>>\nBEGIN\nIF va = 1 THEN EXIT done;\nEND IF;\n"
       "FOR select_row IN SELECT 1 AS c1 FROM t LOOP v_s := select_row.c1; END LOOP;\nEND;\n"
       "UPDATE t SET c = v_s;\n/* last: */ v_rc := 1;"},
  };
  testing_dml::ExpectInBody(cases);
}

TEST(Goto, OtherJumpsRaise) {
  const Case cases[] = {
      // Backward.
      {"again:\nSET @a = @a + 1\nIF @a < 3 GOTO again",
       "/* again: */\nva := va + 1;\nIF va < 3 THEN /* GOTO again */ RAISE EXCEPTION 'not converted: GOTO again';\n"
       "END IF;"},
      // To a label in no block around the GOTO.
      {"IF @a = 1\nBEGIN\n  GOTO there\nEND\nELSE\nBEGIN\n  there:\n  SET @s = 1\nEND",
       "IF va = 1\nTHEN\n  /* GOTO there */ RAISE EXCEPTION 'not converted: GOTO there';\nELSE\n  /* there: */\n"
       "  v_s := 1;\nEND IF;"},
      {"GOTO nowhere;", "/* GOTO nowhere */ RAISE EXCEPTION 'not converted: GOTO nowhere';"},
      {"unused:\nSET @s = 1", "/* unused: */\nv_s := 1;"},
  };
  testing_dml::ExpectInBody(cases);
}

// A query in a WHILE loop that ends a TRY block: the loop's END LOOP keeps
// its ";" before the cursor is opened over the gathered rows.
TEST(WhileResultSets, LoopAtTheEndOfATryBlock) {
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE pw @n INT AS\nBEGIN\n  DECLARE @i INT = 1\n  BEGIN TRY\n    WHILE @i <= @n\n    BEGIN\n"
      "      SELECT @i AS i\n      SET @i = @i + 1\n    END\n  END TRY\n  BEGIN CATCH\n    SELECT 0 AS e\n  END CATCH\nEND\n");
  EXPECT_NE(out.find("    END LOOP;\n    IF to_regclass('pg_temp.\"cur$rows\"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM "
                     "\"cur$rows\"; END IF;\n  EXCEPTION"),
            std::string::npos)
      << out;
}

// A RETURN inside a loop, nested or not, on a line of its own or after IF,
// with a value or without, opens the cursors over the rows gathered so far
// before it leaves; a RETURN after the loop opens nothing itself.
TEST(WhileResultSets, ReturnInsideTheLoopOpensTheGatheredRows) {
  const std::string out = testing_sqlparser::ConvertRoutine(
      "CREATE PROCEDURE pr @n INT AS\nBEGIN\n  WHILE @n > 0\n  BEGIN\n    WHILE @n > 5\n    BEGIN\n"
      "      IF @n = 7 RETURN 7\n      SET @n = @n - 1\n    END\n    SELECT @n AS n\n    IF @n = 2\n    BEGIN\n"
      "      RETURN\n    END\n    SET @n = @n - 1\n  END\n  RETURN 1\nEND\n");
  const std::string open = "IF to_regclass('pg_temp.\"cur$rows\"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM \"cur$rows\"; END IF;";
  // The loop may have run no query: each exit gives back the cursor only
  // when it opened.
  const std::string kept = "cur := pellador_cursor_if_open(cur);";
  EXPECT_NE(out.find("IF vn = 7 THEN " + open + " " + kept + " return_status := 7; RETURN;"), std::string::npos) << out;
  EXPECT_NE(out.find("    THEN\n      " + open + "\n      " + kept + " RETURN;"), std::string::npos) << out;
  EXPECT_NE(out.find("  END LOOP;\n  " + open + "\n  " + kept + "\n  return_status := 1; RETURN;"), std::string::npos)
      << out;
}

}  // namespace
