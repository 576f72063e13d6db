// Transactions: BEGIN, COMMIT, ROLLBACK and SAVEPOINT.
#include <gtest/gtest.h>

#include <string>

#include "TK/tk_test_support.h"
#include "dml_body.h"
#include "expression_fixture.h"
#include "parser_access.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;

using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExpectConverted;

using testing_sqlparser::Scan;

// A ROLLBACK with no BEGIN TRAN of its procedure before it has no work of its
// own to undo: in each of its forms it raises where it runs, never ending
// the caller's transaction; the words after it stay outside the comment.
TEST(Rollback, WithoutItsBeginTranRaisesInsideAProcedure) {
  struct TextCase {
    std::string input, expected;
  };
  const std::string raise =
      " RAISE EXCEPTION 'not converted: ROLLBACK at line 1, which PL/pgSQL cannot limit to its transaction''s work';";
  const TextCase cases[] = {
      {"ROLLBACK TRANSACTION;", "/* ROLLBACK TRANSACTION; */" + raise},
      {"ROLLBACK TRANSACTION", "/* ROLLBACK TRANSACTION */" + raise},
      {"ROLLBACK TRAN", "/* ROLLBACK TRAN */" + raise},
      {"rollback tran t1;", "/* rollback tran t1; */" + raise},
      {"ROLLBACK TRANSACTION @name", "/* ROLLBACK TRANSACTION @name */" + raise},
      {"ROLLBACK", "/* ROLLBACK */" + raise},
      {"ROLLBACK WORK", "/* ROLLBACK WORK */" + raise},
      {"ROLLBACK TRAN\nSET @a = 1", "/* ROLLBACK TRAN */" + raise + "\nv_a := 1;"},
      // Never a commented keyword with live words after it.
      {"ROLLBACK TO s1;", "/* ROLLBACK TO s1; */"},
  };
  ExpectBodies(cases);
}

TEST(Rollback, OtherPlaces) {
  // Outside a routine the statement stays; a GO line gets it its ";".
  const Case outside[] = {
      {"ROLLBACK TRANSACTION", "ROLLBACK TRANSACTION"},
      {"ROLLBACK TRANSACTION\nGO\n", "ROLLBACK TRANSACTION;\n \n"},
  };
  ExpectBodies(outside, {.routine = ROUTINE_NONE});
  const Case greenplum[] = {
      {"ROLLBACK TRANSACTION;", "/* ROLLBACK TRANSACTION; */"},
      {"ROLLBACK TRAN t1", "/* ROLLBACK TRAN t1 */"},
  };
  ExpectBodies(greenplum, {.target = SQL_GREENPLUM});
  const Case mysql[] = {
      {"ROLLBACK TRANSACTION;", "ROLLBACK;"},
  };
  ExpectBodies(mysql, {.target = SQL_MYSQL});
}

TEST(Savepoint, EndsWithSemicolon) {
  const Case cases[] = {
      {"SAVEPOINT s1", "SAVEPOINT s1;"},
      {"SAVEPOINT s1;", "SAVEPOINT s1;"},
  };
  ExpectBodies(cases);
}

TEST(BeginStatement, TransactionsInAProcedureAreCommentedOut) {
  const Case cases[] = {
      {"BEGIN TRAN;", "/* BEGIN TRAN; */"},
      {"BEGIN TRANSACTION;\nCOMMIT TRANSACTION;", "/* BEGIN TRANSACTION; */\n/* COMMIT TRANSACTION; */"},
      // Without ";" no ";" is added: it would stand alone after the comment.
      {"BEGIN TRAN", "/* BEGIN TRAN */"},
      // A transaction name on the same line, or WITH MARK, goes inside the comment.
      {"BEGIN TRANSACTION t1", "/* BEGIN TRANSACTION t1 */"},
      {"BEGIN TRAN @name;\nSET @x = 1;", "/* BEGIN TRAN @name; */\nv_x := 1;"},
      {"BEGIN TRAN WITH MARK 'm'", "/* BEGIN TRAN WITH MARK 'm' */"},
      {"BEGIN TRAN\nSET @x = 1;", "/* BEGIN TRAN */\nv_x := 1;"},
      {"COMMIT TRAN t1;", "/* COMMIT TRAN t1; */"},
      {"BEGIN WORK;", "/* BEGIN WORK; */"},
      {"BEGIN;", "/* BEGIN; */"},
      {"COMMIT;", "/* COMMIT; */"},
      {"COMMIT TRAN", "/* COMMIT TRAN */"},
  };
  ExpectBodies(cases);
}

// BEGIN DISTRIBUTED TRAN[SACTION] is a transaction start like BEGIN TRAN.
TEST(BeginStatement, DistributedTransactions) {
  const Case cases[] = {
      {"BEGIN DISTRIBUTED TRANSACTION;", "/* BEGIN DISTRIBUTED TRANSACTION; */"},
      {"BEGIN DISTRIBUTED TRAN", "/* BEGIN DISTRIBUTED TRAN */"},
      {"begin distributed tran t1;\nSET @x = 1", "/* begin distributed tran t1; */\nv_x := 1;"},
  };
  ExpectBodies(cases);
  const Case in_function[] = {{"BEGIN DISTRIBUTED TRAN;", "BEGIN DISTRIBUTED TRAN;"}};
  ExpectBodies(in_function, {.routine = ROUTINE_FUNCTION});
  const Case to_mysql[] = {{"BEGIN DISTRIBUTED TRANSACTION;", "START TRANSACTION;"}};
  ExpectBodies(to_mysql, {.routine = ROUTINE_FUNCTION, .target = SQL_MYSQL});
  // It was read as a nested block, which took the routine's END.
  const Case routine[] = {
      {"CREATE PROCEDURE p @a INT AS\nBEGIN\n  BEGIN DISTRIBUTED TRANSACTION\n  SET @a = 1\n  COMMIT\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( va INT) AS $$\nBEGIN\n  /* BEGIN DISTRIBUTED TRANSACTION */\n  va := 1;\n"
       "  /* COMMIT */\nEND;\n$$ LANGUAGE plpgsql;\n"},
  };
  ExpectConverted(routine);
}

TEST(BeginStatement, StaysInFunctionsAndScripts) {
  const Case in_function[] = {
      {"BEGIN TRAN;", "BEGIN TRAN;"},
      {"COMMIT TRANSACTION;", "COMMIT TRANSACTION;"},
      {"COMMIT", "COMMIT;"},
      // A function's caller's transaction is not counted.
      {"SET @x = @@TRANCOUNT + XACT_STATE()", "v_x := 0 + 0;"},
  };
  ExpectBodies(in_function, {.routine = ROUTINE_FUNCTION});
  const Case in_script[] = {
      {"BEGIN TRAN;", "BEGIN TRAN;"},
      {"BEGIN TRAN\nGO\n", "BEGIN TRAN;\n \n"},
  };
  ExpectBodies(in_script, {.routine = ROUTINE_NONE});
  const Case to_mysql[] = {{"BEGIN TRANSACTION;", "START TRANSACTION;"}, {"COMMIT TRAN;", "COMMIT ;"}};
  ExpectBodies(to_mysql, {.routine = ROUTINE_FUNCTION, .target = SQL_MYSQL});
}

TEST(BeginStatement, OtherWordsAreNotTaken) {
  Scan scan("BEGIN SET @a = 1 END");
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* begin = p.GetNextToken();
  EXPECT_FALSE(p.ParseBeginStatement(begin));
  // Nothing after BEGIN was consumed.
  Token* next = p.GetNextToken();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(Token::IsWord(next, "SET"));
  EXPECT_FALSE(p.ParseBeginStatement(nullptr));
}

}  // namespace

namespace {

// ROLLBACK TRAN to a savepoint undoes the work since the SAVE and no more:
// a block with an exception handler in the SAVE's block, a comment in the
// CATCH part whose handler already undid it, a raise anywhere else; never a
// full ROLLBACK.
TEST(Savepoint, RollbackUndoesTheWorkSinceTheSave) {
  const Case cases[] = {
      {"INSERT INTO t VALUES (1)\nSAVE TRANSACTION s\nINSERT INTO t VALUES (2)\nROLLBACK TRANSACTION s\n"
       "INSERT INTO t VALUES (3)",
       "INSERT INTO t VALUES (1);\n/* SAVE TRANSACTION s */\nBEGIN\nINSERT INTO t VALUES (2);\n"
       "/* ROLLBACK TRANSACTION s */ RAISE SQLSTATE 'SP001';\nEXCEPTION WHEN SQLSTATE 'SP001' THEN NULL;\nEND;\n"
       "INSERT INTO t VALUES (3);"},
      {"SAVE TRAN s;\nBEGIN TRY\n  INSERT INTO t VALUES (1)\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK TRAN s;\n  SET @s = 1\nEND CATCH",
       "/* SAVE TRAN s; */\nBEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n  IF tran_count > 0 THEN "
       "/* the exception handler undid the work since the savepoint: ROLLBACK TRAN s; */\n  END IF;\n  v_s := 1;\n"
       "END;"},
      // Statements that change no data may stand between the SAVE and the TRY.
      {"SAVE TRAN s\nSET @s = 1\nBEGIN TRY\n  INSERT INTO t VALUES (1)\nEND TRY\nBEGIN CATCH\n  ROLLBACK TRAN s\n"
       "END CATCH",
       "/* SAVE TRAN s */\nv_s := 1;\nBEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the work since the savepoint: ROLLBACK TRAN s */\nEND;"},
      // The CATCH part wrote before the ROLLBACK, which would undo that too.
      {"SAVE TRAN s\nBEGIN TRY\n  INSERT INTO t VALUES (1)\nEND TRY\nBEGIN CATCH\n  INSERT INTO log VALUES (1)\n"
       "  ROLLBACK TRAN s\nEND CATCH",
       "/* SAVE TRAN s */\nBEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n  INSERT INTO log VALUES (1);\n"
       "  /* ROLLBACK TRAN s */ RAISE EXCEPTION 'not converted: ROLLBACK TRAN s (to a savepoint)';\nEND;"},
      // Data changed between the SAVE and the TRY.
      {"SAVE TRAN s\nDELETE FROM t\nBEGIN TRY\n  INSERT INTO t VALUES (1)\nEND TRY\nBEGIN CATCH\n  ROLLBACK TRAN s\n"
       "END CATCH",
       "/* SAVE TRAN s */\nDELETE FROM t;\nBEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* ROLLBACK TRAN s */ RAISE EXCEPTION 'not converted: ROLLBACK TRAN s (to a savepoint)';\nEND;"},
      // Under an IF the rest of the block would run on.
      {"SAVE TRAN @sql\nINSERT INTO t VALUES (1)\nIF @a = 1 ROLLBACK TRAN @sql",
       "/* SAVE TRAN @sql */\nINSERT INTO t VALUES (1);\nIF va = 1 THEN /* ROLLBACK TRAN @sql */ RAISE EXCEPTION "
       "'not converted: ROLLBACK TRAN @sql (to a savepoint)';\nEND IF;"},
      // The block of a savepoint closes once.
      {"SAVE TRAN s\nROLLBACK TRAN s\nINSERT INTO t VALUES (1)\nROLLBACK TRAN s",
       "/* SAVE TRAN s */\nBEGIN\n/* ROLLBACK TRAN s */ RAISE SQLSTATE 'SP001';\nEXCEPTION WHEN SQLSTATE 'SP001' THEN "
       "NULL;\nEND;\nINSERT INTO t VALUES (1);\n/* ROLLBACK TRAN s */ RAISE EXCEPTION 'not converted: ROLLBACK TRAN s "
       "(to a savepoint)';"},
      // A name that is no savepoint of the routine names the transaction.
      {"ROLLBACK TRAN other",
       "/* ROLLBACK TRAN other */ RAISE EXCEPTION 'not converted: ROLLBACK at line 4, which PL/pgSQL cannot limit to "
       "its transaction''s work';"},
      {"SAVE TRANSACTION s;", "/* SAVE TRANSACTION s; */"},
  };
  testing_dml::ExpectInBody(cases);
}

}  // namespace

namespace {

// A procedure's ROLLBACK undoes the work since its BEGIN TRAN and no more:
// through a block that ends at the ROLLBACK in the same walk, or at the COMMIT
// when a RETURN follows the ROLLBACK under an IF, or the handler of a TRY
// whose work is the transaction; every other shape raises where it runs.
TEST(Rollback, UndoesOnlyItsTransactionsWork) {
  const testing_sqlparser::Case cases[] = {
      {"INSERT INTO t VALUES (1)\nBEGIN TRAN\nINSERT INTO t VALUES (2)\nROLLBACK\nINSERT INTO t VALUES (3)",
       "INSERT INTO t VALUES (1);\n/* BEGIN TRAN */\nBEGIN\nINSERT INTO t VALUES (2);\n"
       "/* ROLLBACK */ RAISE SQLSTATE 'TR001';\nEXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\nEND;\n"
       "INSERT INTO t VALUES (3);"},
      {"BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @a = 1\nBEGIN\n  ROLLBACK TRAN\n  RETURN 5\nEND\nCOMMIT TRAN\nRETURN 0",
       "  return_status := 0;\n/* BEGIN TRAN */\nBEGIN\nINSERT INTO t VALUES (1);\nIF va = 1\nTHEN\n"
       "  /* ROLLBACK TRAN */\n  return_status := 5; RAISE SQLSTATE 'TR002';\nEND IF;\n/* COMMIT TRAN */\n"
       "EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;\nEND;\nreturn_status := 0; RETURN;"},
      // The handler's RETURN drops the temporary tables as every exit does.
      {"CREATE TABLE #t (a INT)\nBEGIN TRAN\nIF @a = 1\nBEGIN\n  ROLLBACK\n  RETURN\nEND\nCOMMIT",
       "DROP TABLE IF EXISTS \"#t\";\nCREATE TEMPORARY TABLE \"#t\" (a INT);\n/* BEGIN TRAN */\nBEGIN\nIF va = 1\nTHEN\n"
       "  /* ROLLBACK */\n  DROP TABLE IF EXISTS \"#t\";\n  RAISE SQLSTATE 'TR002';\nEND IF;\n/* COMMIT */\n"
       "EXCEPTION WHEN SQLSTATE 'TR002' THEN DROP TABLE IF EXISTS \"#t\"; RETURN;\nEND;\n  DROP TABLE IF EXISTS \"#t\";"},
      // Both kinds in one block; a statement between ROLLBACK and RETURN runs
      // after the undo, in the handler, as one that reads data must.
      {"BEGIN TRAN\nIF @a = 1\nBEGIN\n  ROLLBACK\n  PRINT 'no'\n  RETURN\nEND\nINSERT INTO t VALUES (1)\nROLLBACK",
       "/* BEGIN TRAN */\nBEGIN\nIF va = 1\nTHEN\n  /* ROLLBACK */ RAISE SQLSTATE 'TR003';\nEND IF;\n"
       "INSERT INTO t VALUES (1);\n/* ROLLBACK */ RAISE SQLSTATE 'TR001';\n"
       "EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\n          WHEN SQLSTATE 'TR003' THEN\n"
       "  RAISE NOTICE '%', 'no';\n  RETURN;\nEND;"},
      // A COMMIT before it in the walk closed the first transaction.
      {"BEGIN TRAN\nINSERT INTO t VALUES (1)\nCOMMIT\nBEGIN TRAN\nINSERT INTO t VALUES (2)\nROLLBACK",
       "/* BEGIN TRAN */\nINSERT INTO t VALUES (1);\n/* COMMIT */\n/* BEGIN TRAN */\nBEGIN\n"
       "INSERT INTO t VALUES (2);\n/* ROLLBACK */ RAISE SQLSTATE 'TR001';\n"
       "EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\nEND;"},
      // No COMMIT in the walk: the block has no end.
      {"BEGIN TRAN\nIF @a = 1\nBEGIN\n  ROLLBACK\n  RETURN 1\nEND",
       "  return_status := 0;\n/* BEGIN TRAN */\nIF va = 1\nTHEN\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 7, which PL/pgSQL cannot limit to "
       "its transaction''s work';\n"
       "  return_status := 1; RETURN;\nEND IF;"},
      // Data changed after the ROLLBACK: the statements up to the RETURN run
      // in the handler, once the work is undone.
      {"BEGIN TRAN\nIF @a = 1\nBEGIN\n  ROLLBACK\n  INSERT INTO log VALUES (1)\n  RETURN 1\nEND\nCOMMIT",
       "  return_status := 0;\n/* BEGIN TRAN */\nBEGIN\nIF va = 1\nTHEN\n  /* ROLLBACK */ RAISE SQLSTATE 'TR003';\n"
       "END IF;\n/* COMMIT */\nEXCEPTION WHEN SQLSTATE 'TR003' THEN\n  INSERT INTO log VALUES (1);\n"
       "  return_status := 1; RETURN;\nEND;"},
      // Nothing returned after the ROLLBACK.
      {"BEGIN TRAN\nIF @a = 1\n  ROLLBACK\nCOMMIT",
       "/* BEGIN TRAN */\nIF va = 1 THEN\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 6, which PL/pgSQL cannot limit to "
       "its transaction''s work';\n"
       "END IF;\n/* COMMIT */"},
      // The RETURN runs on every path, the ROLLBACK on one.
      {"BEGIN TRAN\nIF @a = 1 ROLLBACK\nRETURN 1\nCOMMIT",
       "  return_status := 0;\n/* BEGIN TRAN */\n"
       "IF va = 1 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 5, which PL/pgSQL "
       "cannot limit to its transaction''s work';\n"
       "END IF;\nreturn_status := 1; RETURN;\n/* COMMIT */"},
      {"BEGIN TRAN\nIF @a = 1\nBEGIN\n  ROLLBACK\n  IF @b = 1 RETURN 2\n  RETURN 1\nEND\nCOMMIT",
       "  return_status := 0;\n/* BEGIN TRAN */\nIF va = 1\nTHEN\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 7, which PL/pgSQL cannot limit to "
       "its transaction''s work';\n"
       "  IF vb = 1 THEN return_status := 2; RETURN;\n  END IF;\n  return_status := 1; RETURN;\nEND IF;\n"
       "/* COMMIT */"},
      // A COMMIT on one path, a nested BEGIN TRAN.
      {"BEGIN TRAN\nIF @a = 1 COMMIT\nROLLBACK",
       "/* BEGIN TRAN */\nIF va = 1 THEN /* COMMIT */\nEND IF;\n"
       "/* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 6, which PL/pgSQL cannot limit to "
       "its transaction''s work';"},
      {"BEGIN TRAN\nBEGIN TRAN\nINSERT INTO t VALUES (1)\nROLLBACK",
       "/* BEGIN TRAN */\n/* BEGIN TRAN */\nINSERT INTO t VALUES (1);\n"
       "/* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 7, which PL/pgSQL cannot limit to "
       "its transaction''s work';"},
      // A TRY part's ROLLBACK goes on after its block.
      {"BEGIN TRAN\nBEGIN TRY\n  ROLLBACK\nEND TRY\nBEGIN CATCH\n  SET @s = 1\nEND CATCH\nCOMMIT",
       "/* BEGIN TRAN */\nBEGIN\n  BEGIN\n  /* ROLLBACK */ RAISE SQLSTATE 'TR001';\n"
       "  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\n  END;\n"
       "EXCEPTION WHEN OTHERS THEN\n  v_s := 1;\nEND;\n/* COMMIT */"},
      // The TRY changed data before its BEGIN TRAN, or the CATCH part before the ROLLBACK.
      {"BEGIN TRY\n  INSERT INTO log VALUES (1)\n  BEGIN TRAN\n  INSERT INTO t VALUES (1)\n  COMMIT\nEND TRY\n"
       "BEGIN CATCH\n  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH",
       "BEGIN\n  INSERT INTO log VALUES (1);\n  /* BEGIN TRAN */ tran_count := tran_count + 1;\n"
       "  INSERT INTO t VALUES (1);\n  /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\n"
       "EXCEPTION WHEN OTHERS THEN\n"
       "  IF tran_count > 0 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 11, which "
       "PL/pgSQL cannot limit to its transaction''s work';\n"
       "  END IF;\nEND;"},
      {"BEGIN TRY\n  BEGIN TRAN\n  INSERT INTO t VALUES (1)\n  COMMIT\nEND TRY\nBEGIN CATCH\n  INSERT INTO log VALUES (1)\n"
       "  ROLLBACK\nEND CATCH",
       "BEGIN\n  /* BEGIN TRAN */\n  INSERT INTO t VALUES (1);\n  /* COMMIT */\nEXCEPTION WHEN OTHERS THEN\n"
       "  INSERT INTO log VALUES (1);\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 11, which PL/pgSQL cannot limit "
       "to its transaction''s work';\n"
       "END;"},
      // With an ELSE the test stays; XACT_STATE() is never -1.
      {"BEGIN TRY\n  BEGIN TRAN\n  INSERT INTO t VALUES (1)\n  COMMIT\nEND TRY\nBEGIN CATCH\n  IF XACT_STATE() = -1 ROLLBACK\n"
       "  ELSE SET @s = 1\nEND CATCH",
       "BEGIN\n  /* BEGIN TRAN */ tran_count := tran_count + 1;\n  INSERT INTO t VALUES (1);\n"
       "  /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\nEXCEPTION WHEN OTHERS THEN\n"
       "  IF LEAST(tran_count, 1) = -1 THEN /* the exception handler undid the transaction: ROLLBACK */ "
       "tran_count := 0;\n  ELSE v_s := 1;\n  END IF;\nEND;"},
      // In a CATCH part whose TRY opened no transaction the count is 0: a
      // ROLLBACK under a test of it is a comment, a bare one still raises.
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\nEND TRY\nBEGIN CATCH\n  WHILE @@TRANCOUNT > 0 ROLLBACK TRAN\n"
       "  IF XACT_STATE() <> 0\n  BEGIN\n    ROLLBACK\n    SET @s = 1\n  END\n  ROLLBACK\nEND CATCH",
       "BEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n"
       "  WHILE tran_count > 0 LOOP /* no transaction of the procedure is open here: ROLLBACK TRAN */ "
       "tran_count := 0;\n  END LOOP;\n  IF LEAST(tran_count, 1) <> 0\n  THEN\n"
       "    /* no transaction of the procedure is open here: ROLLBACK */ tran_count := 0;\n    v_s := 1;\n"
       "  END IF;\n  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 14, which PL/pgSQL cannot limit "
       "to its transaction''s work';\nEND;"},
      // A BEGIN TRAN later in the loop, or on one path, may have opened one.
      {"WHILE @a > 0\nBEGIN\n  IF @@TRANCOUNT > 0 ROLLBACK\n  BEGIN TRAN\n  SET @a = @a - 1\nEND",
       "WHILE va > 0\nLOOP\n  IF tran_count > 0 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 6, "
       "which PL/pgSQL cannot limit to its transaction''s work';\n  END IF;\n"
       "  /* BEGIN TRAN */ tran_count := tran_count + 1;\n  va := va - 1;\nEND LOOP;"},
      {"IF @a = 1 BEGIN TRAN\nIF @@TRANCOUNT > 0 ROLLBACK",
       "IF va = 1 THEN /* BEGIN TRAN */ tran_count := tran_count + 1;\nEND IF;\n"
       "IF tran_count > 0 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 5, which PL/pgSQL "
       "cannot limit to its transaction''s work';\nEND IF;"},
      // BEGIN TRAN right before the TRY: the handler undid the transaction,
      // and the COMMIT after the CATCH part finds the count at 0.
      {"BEGIN TRAN\nBEGIN TRY\n  UPDATE t SET a = 1\n  INSERT INTO t VALUES (2)\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK\n  INSERT INTO log VALUES (1)\nEND CATCH\nIF @@TRANCOUNT > 0 COMMIT",
       "/* BEGIN TRAN */ tran_count := tran_count + 1;\nBEGIN\n  UPDATE t SET a = 1;\n  INSERT INTO t VALUES (2);\n"
       "EXCEPTION WHEN OTHERS THEN\n  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */ "
       "tran_count := 0;\n  INSERT INTO log VALUES (1);\nEND;\n"
       "IF tran_count > 0 THEN /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\nEND IF;"},
      // BEGIN TRAN in the TRY part and the COMMIT after the CATCH part: the
      // handler undid the transaction, open past the part; not so the data
      // changed before the BEGIN TRAN.
      {"BEGIN TRY\n  IF @a IS NULL SET @a = 1\n  BEGIN TRAN\n  UPDATE t SET a = @a\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH\nIF @@TRANCOUNT > 0 COMMIT",
       "BEGIN\n  IF va IS NULL THEN va := 1;\n  END IF;\n  /* BEGIN TRAN */ tran_count := tran_count + 1;\n"
       "  UPDATE t SET a = va;\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */ tran_count := 0;\n"
       "END;\nIF tran_count > 0 THEN /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\nEND IF;"},
      {"BEGIN TRY\n  INSERT INTO log VALUES (1)\n  BEGIN TRAN\n  UPDATE t SET a = @a\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH\nIF @@TRANCOUNT > 0 COMMIT",
       "BEGIN\n  INSERT INTO log VALUES (1);\n  /* BEGIN TRAN */ tran_count := tran_count + 1;\n"
       "  UPDATE t SET a = va;\nEXCEPTION WHEN OTHERS THEN\n"
       "  IF tran_count > 0 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 10, which "
       "PL/pgSQL cannot limit to its transaction''s work';\n  END IF;\n"
       "END;\nIF tran_count > 0 THEN /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\nEND IF;"},
      // Data changed between them: T-SQL's ROLLBACK undoes that too.
      {"BEGIN TRAN\nDELETE FROM t\nBEGIN TRY\n  UPDATE t SET a = 1\nEND TRY\nBEGIN CATCH\n  ROLLBACK\nEND CATCH\nCOMMIT",
       "/* BEGIN TRAN */\nDELETE FROM t;\nBEGIN\n  UPDATE t SET a = 1;\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 10, which PL/pgSQL cannot limit to its "
       "transaction''s work';\nEND;\n/* COMMIT */"},
  };
  testing_dml::ExpectInBody(cases);
}

// BEGIN TRAN under IF @@TRANCOUNT = 0, where the procedure's count is 0,
// always begins the transaction: its block opens before the IF. A ROLLBACK
// deeper in the walk whose next statement is a RETURN sets the RETURN's
// status and raises itself; the block ends at a COMMIT of the walk or after
// its last statement.
TEST(Rollback, TransactionBegunWhenNoneIsOpen) {
  const testing_sqlparser::Case cases[] = {
      {"IF @@TRANCOUNT = 0 BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @a = 1\nBEGIN\n  ROLLBACK\n  RETURN @a\nEND\n"
       "COMMIT",
       "  return_status := 0;\nBEGIN\n"
       "IF tran_count = 0 THEN /* BEGIN TRAN */ tran_count := tran_count + 1;\nEND IF;\n"
       "INSERT INTO t VALUES (1);\nIF va = 1\nTHEN\n"
       "  /* ROLLBACK */ tran_count := 0; return_status := COALESCE(va, 0); RAISE SQLSTATE 'TR002';\n"
       "  return_status := COALESCE(va, 0); RETURN;\nEND IF;\n"
       "/* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\n"
       "EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;\nEND;"},
      {"IF (@@TRANCOUNT = 0)\nBEGIN\n  BEGIN TRAN\n  SET @b = 1\nEND\nINSERT INTO t VALUES (1)\n"
       "IF @b = 1 BEGIN SET @b = 0 COMMIT END\nIF @b = 1 ROLLBACK\nRETURN -1",
       "  return_status := 0;\nBEGIN\nIF (tran_count = 0)\nTHEN\n"
       "  /* BEGIN TRAN */ tran_count := tran_count + 1;\n  vb := 1;\nEND IF;\nINSERT INTO t VALUES (1);\n"
       "IF vb = 1 THEN vb := 0; /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0); END IF;\n"
       "IF vb = 1 THEN /* ROLLBACK */ IF tran_count > 0 THEN tran_count := 0; return_status := -1; "
       "RAISE SQLSTATE 'TR002'; END IF;\n"
       "END IF;\nreturn_status := -1; RETURN;\nEXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;\nEND;"},
      // The RETURN's value reads a table, which the undo changes.
      {"IF @@TRANCOUNT = 0 BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @b = 1 ROLLBACK\nRETURN (SELECT COUNT(*) FROM t)",
       "  return_status := 0;\nIF tran_count = 0 THEN /* BEGIN TRAN */ tran_count := tran_count + 1;\n"
       "END IF;\nINSERT INTO t VALUES (1);\n"
       "IF vb = 1 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
       "ROLLBACK at line 6, which PL/pgSQL cannot limit to its transaction''s work';\n"
       "END IF;\nreturn_status := COALESCE((SELECT COUNT(*) FROM t), 0); RETURN;"},
      // A statement between the ROLLBACK and the RETURN.
      {"IF @@TRANCOUNT = 0 BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @b = 1 ROLLBACK\nSET @a = 1\nRETURN 1",
       "  return_status := 0;\nIF tran_count = 0 THEN /* BEGIN TRAN */ tran_count := tran_count + 1;\n"
       "END IF;\nINSERT INTO t VALUES (1);\n"
       "IF vb = 1 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
       "ROLLBACK at line 6, which PL/pgSQL cannot limit to its transaction''s work';\n"
       "END IF;\nva := 1;\nreturn_status := 1; RETURN;"},
      // A GOTO's block opens before the IF and ends inside the transaction's.
      {"IF @a = 1 GOTO done\nIF @@TRANCOUNT = 0 BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @b = 1 ROLLBACK\n"
       "RETURN 1\ndone:\nRETURN 0",
       "  return_status := 0;\n<<done>>\nBEGIN\nIF va = 1 THEN EXIT done;\nEND IF;\n"
       "IF tran_count = 0 THEN /* BEGIN TRAN */ tran_count := tran_count + 1;\nEND IF;\n"
       "INSERT INTO t VALUES (1);\n"
       "IF vb = 1 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
       "ROLLBACK at line 7, which PL/pgSQL cannot limit to its transaction''s work';\n"
       "END IF;\nreturn_status := 1; RETURN;\nEND;\nreturn_status := 0; RETURN;"},
      // A transaction begun before: the count may not be 0.
      {"BEGIN TRAN\nCOMMIT\nIF @@TRANCOUNT = 0 BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @b = 1 ROLLBACK\nRETURN 1",
       "  return_status := 0;\n/* BEGIN TRAN */ tran_count := tran_count + 1;\n"
       "/* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\n"
       "IF tran_count = 0 THEN /* BEGIN TRAN */ tran_count := tran_count + 1;\nEND IF;\n"
       "INSERT INTO t VALUES (1);\n"
       "IF vb = 1 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
       "ROLLBACK at line 8, which PL/pgSQL cannot limit to its transaction''s work';\n"
       "END IF;\nreturn_status := 1; RETURN;"},
  };
  testing_dml::ExpectInBody(cases);
}

// What a TRY part's sub-block keeps of the error, and the block that raises
// it again for the CATCH part.
const std::string kKeep =
    "EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = "
    "MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;";
const std::string kRaiseAgain =
    "END;\nIF caught_state IS NOT NULL THEN\nBEGIN\n  IF v_error_detail = '' THEN RAISE EXCEPTION USING ERRCODE = "
    "caught_state, MESSAGE = caught_message;\n  ELSE RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = "
    "caught_message, DETAIL = v_error_detail;\n  END IF;\nEXCEPTION WHEN OTHERS THEN caught_state := NULL;\n";

// A ROLLBACK in a TRY part of the transaction begun right before it: the
// TRY block's handler undoes that transaction's work, and a WHEN of its own
// before WHEN OTHERS runs the statements up to the RETURN. Statements after
// the COMMIT run in sub-blocks that keep the committed work; no data change
// between the BEGIN TRAN and the TRY.
TEST(Rollback, InsideATryOfTheTransactionAroundIt) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1\n  BEGIN\n    ROLLBACK\n"
       "    INSERT INTO log VALUES (1)\n    RETURN 1\n  END\n  COMMIT\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH",
       "  return_status := 0;\n/* BEGIN TRAN */\nBEGIN\n  INSERT INTO t VALUES (1);\n  IF va = 1\n  THEN\n"
       "    /* ROLLBACK */ RAISE SQLSTATE 'TR003';\n  END IF;\n  /* COMMIT */\n"
       "EXCEPTION WHEN SQLSTATE 'TR003' THEN\n    INSERT INTO log VALUES (1);\n"
       "    return_status := 1; RETURN;\n          WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */\nEND;"},
      // An error after the COMMIT finds the count at 0: the CATCH part's
      // ROLLBACK, which tests no count, raises.
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1\n  BEGIN\n    ROLLBACK\n    RETURN 1\n  END\n"
       "  COMMIT\n  UPDATE t SET a = 2\nEND TRY\nBEGIN CATCH\n  ROLLBACK\nEND CATCH",
       "  return_status := 0;\n/* BEGIN TRAN */\n<<try_1>>\nBEGIN\n  INSERT INTO t VALUES (1);\n  IF va = 1\n  THEN\n"
       "    /* ROLLBACK */ RAISE SQLSTATE 'TR003';\n  END IF;\n  /* COMMIT */\n  BEGIN\n  UPDATE t SET a = 2;\n  " +
           kKeep + " EXIT try_1;\n  END;\nEXCEPTION WHEN SQLSTATE 'TR003' THEN\n    return_status := 1; RETURN;\n"
           "          WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = "
           "MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;\n" +
           kRaiseAgain +
           "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
           "ROLLBACK at line 16, which PL/pgSQL cannot limit to its transaction''s work';\nEND;\nEND IF;"},
      {"BEGIN TRAN\nDELETE FROM t\nBEGIN TRY\n  IF @a = 1\n  BEGIN\n    ROLLBACK\n    RETURN 1\n  END\n  COMMIT\n"
       "END TRY\nBEGIN CATCH\n  ROLLBACK\nEND CATCH",
       "  return_status := 0;\n/* BEGIN TRAN */\nDELETE FROM t;\nBEGIN\n  IF va = 1\n  THEN\n"
       "    /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
       "ROLLBACK at line 9, which PL/pgSQL cannot limit to its transaction''s work';\n"
       "    return_status := 1; RETURN;\n  END IF;\n  /* COMMIT */\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: "
       "ROLLBACK at line 15, which PL/pgSQL cannot limit to its transaction''s work';\nEND;"},
  };
  testing_dml::ExpectInBody(cases);
}

// A ROLLBACK in a TRY part of the transaction begun right before it, after
// which the part goes on without a RETURN: a block opens at the part's first
// statement and ends after the part's statement that holds the ROLLBACK (a
// whole branch of an IF, or the last statement of one), which raises TR001
// to it; the rest of the part runs once the work is undone. A statement
// after it in its branch, or a COMMIT after it in the part, leaves it
// raising; so does a CATCH part's ROLLBACK that tests no count.
TEST(Rollback, InsideATryAfterWhichThePartGoesOn) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1 ROLLBACK ELSE SET @n = 1\n"
       "  SELECT @n = COUNT(*) FROM t\nEND TRY\nBEGIN CATCH\n  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH\n"
       "IF @@TRANCOUNT > 0 COMMIT",
       "/* BEGIN TRAN */ tran_count := tran_count + 1;\nBEGIN\n  BEGIN\n  INSERT INTO t VALUES (1);\n"
       "  IF va = 1 THEN /* ROLLBACK */ tran_count := 0; RAISE SQLSTATE 'TR001'; ELSE v_n := 1;\n  END IF;\n"
       "  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\n  END;\n  SELECT COUNT(*) INTO v_n FROM t;\n"
       "EXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */ tran_count := 0;\n"
       "END;\nIF tran_count > 0 THEN /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\nEND IF;"},
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1\n  BEGIN\n    SET @n = 0\n    ROLLBACK\n  END\n"
       "  INSERT INTO log VALUES (@a)\nEND TRY\nBEGIN CATCH\n  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH",
       "/* BEGIN TRAN */\nBEGIN\n  BEGIN\n  INSERT INTO t VALUES (1);\n  IF va = 1\n  THEN\n    v_n := 0;\n"
       "    /* ROLLBACK */ RAISE SQLSTATE 'TR001';\n  END IF;\n"
       "  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\n  END;\n  INSERT INTO log VALUES (va);\n"
       "EXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */\nEND;"},
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  ROLLBACK\n  INSERT INTO log VALUES (1)\nEND TRY\n"
       "BEGIN CATCH\n  SET @s = 1\nEND CATCH",
       "/* BEGIN TRAN */\nBEGIN\n  BEGIN\n  INSERT INTO t VALUES (1);\n"
       "  /* ROLLBACK */ RAISE SQLSTATE 'TR001';\n  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\n  END;\n"
       "  INSERT INTO log VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n  v_s := 1;\nEND;"},
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1\n  BEGIN\n    ROLLBACK\n    SET @n = 0\n  END\n"
       "  INSERT INTO log VALUES (@a)\nEND TRY\nBEGIN CATCH\n  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH",
       "/* BEGIN TRAN */\nBEGIN\n  INSERT INTO t VALUES (1);\n  IF va = 1\n  THEN\n"
       "    /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 9, which PL/pgSQL cannot limit to "
       "its transaction''s work';\n"
       "    v_n := 0;\n  END IF;\n  INSERT INTO log VALUES (va);\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */\nEND;"},
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1 ROLLBACK\n  COMMIT\nEND TRY\n"
       "BEGIN CATCH\n  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH",
       "/* BEGIN TRAN */\nBEGIN\n  INSERT INTO t VALUES (1);\n"
       "  IF va = 1 THEN /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 7, which PL/pgSQL "
       "cannot limit to its transaction''s work';\n"
       "  END IF;\n  /* COMMIT */\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */\nEND;"},
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1 ROLLBACK\n  SET @n = 10 / @a\nEND TRY\n"
       "BEGIN CATCH\n  ROLLBACK\nEND CATCH",
       "/* BEGIN TRAN */\nBEGIN\n  BEGIN\n  INSERT INTO t VALUES (1);\n"
       "  IF va = 1 THEN /* ROLLBACK */ RAISE SQLSTATE 'TR001';\n  END IF;\n"
       "  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;\n  END;\n  v_n := 10 / va;\n"
       "EXCEPTION WHEN OTHERS THEN\n"
       "  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 11, which PL/pgSQL cannot limit to "
       "its transaction''s work';\nEND;"},
      // After the COMMIT: an error there keeps the committed work.
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  COMMIT\n  SET @n = 10 / @a\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK\nEND CATCH",
       "/* BEGIN TRAN */\n<<try_1>>\nBEGIN\n  INSERT INTO t VALUES (1);\n  BEGIN\n  /* COMMIT */\n"
       "  v_n := 10 / va;\n  " + kKeep + " EXIT try_1;\n  END;\n" + kKeep + "\n" + kRaiseAgain +
           "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */\nEND;\nEND IF;"},
      // Nothing after the COMMIT may fail: the part stays one block.
      {"BEGIN TRAN\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1\n  BEGIN\n    ROLLBACK\n    RETURN 1\n  END\n"
       "  COMMIT\n  SET @n = 1\nEND TRY\nBEGIN CATCH\n  ROLLBACK\nEND CATCH",
       "  return_status := 0;\n/* BEGIN TRAN */\nBEGIN\n  INSERT INTO t VALUES (1);\n  IF va = 1\n  THEN\n"
       "    /* ROLLBACK */ RAISE SQLSTATE 'TR003';\n  END IF;\n  /* COMMIT */\n  v_n := 1;\n"
       "EXCEPTION WHEN SQLSTATE 'TR003' THEN\n    return_status := 1; RETURN;\n          WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: ROLLBACK */\nEND;"},
  };
  testing_dml::ExpectInBody(cases);
}

// A ROLLBACK right after a label that GOTOs from inside a transaction reach
// past its COMMIT (the error handler of older code) finds the transaction
// open: the RETURN after it raises TR002 to a block from the BEGIN TRAN to
// that RETURN. Where the label may be reached otherwise, or statements stand
// between the ROLLBACK and the RETURN, it raises where it runs, also under
// a test of the count, which is above 0 on those paths.
TEST(Rollback, AfterALabelThatGotosReachPastTheCommit) {
  const std::string handler = "BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @a = 1 GOTO failed\nCOMMIT TRAN\nRETURN 0\n";
  const struct {
    std::string input, expected;
  } cases[] = {
      {handler + "failed:\nROLLBACK TRAN\nRETURN @a",
       "  return_status := 0;\n/* BEGIN TRAN */\nBEGIN\nINSERT INTO t VALUES (1);\n<<failed>>\nBEGIN\n"
       "IF va = 1 THEN EXIT failed;\nEND IF;\n/* COMMIT TRAN */\nreturn_status := 0; RETURN;\nEND;\n"
       "/* ROLLBACK TRAN */ return_status := COALESCE(va, 0); RAISE SQLSTATE 'TR002';\n"
       "return_status := COALESCE(va, 0); RETURN;\nEXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;\nEND;"},
      {handler + "failed:\nIF @@TRANCOUNT > 0 ROLLBACK TRAN\nRETURN @a",
       "  return_status := 0;\n/* BEGIN TRAN */ tran_count := tran_count + 1;\nBEGIN\n"
       "INSERT INTO t VALUES (1);\n<<failed>>\nBEGIN\nIF va = 1 THEN EXIT failed;\nEND IF;\n"
       "/* COMMIT TRAN */ tran_count := GREATEST(tran_count - 1, 0);\nreturn_status := 0; RETURN;\nEND;\n"
       "IF tran_count > 0 THEN /* ROLLBACK TRAN */ tran_count := 0; return_status := COALESCE(va, 0); RAISE "
       "SQLSTATE 'TR002';\nEND IF;\nreturn_status := COALESCE(va, 0); RETURN;\n"
       "EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;\nEND;"},
      {handler + "failed:\nIF @@TRANCOUNT > 0\nBEGIN\n  ROLLBACK TRAN\nEND\nRETURN @a",
       "  return_status := 0;\n/* BEGIN TRAN */ tran_count := tran_count + 1;\nBEGIN\n"
       "INSERT INTO t VALUES (1);\n<<failed>>\nBEGIN\nIF va = 1 THEN EXIT failed;\nEND IF;\n"
       "/* COMMIT TRAN */ tran_count := GREATEST(tran_count - 1, 0);\nreturn_status := 0; RETURN;\nEND;\n"
       "IF tran_count > 0\nTHEN\n"
       "  /* ROLLBACK TRAN */ tran_count := 0; return_status := COALESCE(va, 0); RAISE SQLSTATE 'TR002';\n"
       "END IF;\nreturn_status := COALESCE(va, 0); RETURN;\nEXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;\n"
       "END;"},
      // A GOTO before the BEGIN TRAN reaches it with no transaction open.
      {"IF @a = 2 GOTO failed\n" + handler + "failed:\nIF @@TRANCOUNT > 0 ROLLBACK TRAN\nRETURN @a",
       "  return_status := 0;\n<<failed>>\nBEGIN\nIF va = 2 THEN EXIT failed;\nEND IF;\n"
       "/* BEGIN TRAN */ tran_count := tran_count + 1;\nINSERT INTO t VALUES (1);\n"
       "IF va = 1 THEN EXIT failed;\nEND IF;\n/* COMMIT TRAN */ tran_count := GREATEST(tran_count - 1, 0);\n"
       "return_status := 0; RETURN;\nEND;\n"
       "IF tran_count > 0 THEN /* ROLLBACK TRAN */ RAISE EXCEPTION 'not converted: ROLLBACK at line 11, "
       "which PL/pgSQL cannot limit to its transaction''s work';\nEND IF;\n"
       "return_status := COALESCE(va, 0); RETURN;"},
      // The COMMIT's path runs on into the label.
      {"BEGIN TRAN\nINSERT INTO t VALUES (1)\nIF @a = 1 GOTO failed\nCOMMIT TRAN\nfailed:\nROLLBACK TRAN\nRETURN @a",
       "  return_status := 0;\n/* BEGIN TRAN */\nINSERT INTO t VALUES (1);\n<<failed>>\nBEGIN\n"
       "IF va = 1 THEN EXIT failed;\nEND IF;\n/* COMMIT TRAN */\nEND;\n"
       "/* ROLLBACK TRAN */ RAISE EXCEPTION 'not converted: ROLLBACK at line 9, which PL/pgSQL cannot limit "
       "to its transaction''s work';\nreturn_status := COALESCE(va, 0); RETURN;"},
      {handler + "failed:\nROLLBACK TRAN\nINSERT INTO log VALUES (1)\nRETURN @a",
       "  return_status := 0;\n/* BEGIN TRAN */\nINSERT INTO t VALUES (1);\n<<failed>>\nBEGIN\n"
       "IF va = 1 THEN EXIT failed;\nEND IF;\n/* COMMIT TRAN */\nreturn_status := 0; RETURN;\nEND;\n"
       "/* ROLLBACK TRAN */ RAISE EXCEPTION 'not converted: ROLLBACK at line 10, which PL/pgSQL cannot "
       "limit to its transaction''s work';\nINSERT INTO log VALUES (1);\n"
       "return_status := COALESCE(va, 0); RETURN;"},
  };
  testing_dml::ExpectInBody(cases);
}

// A variable set from @@TRANCOUNT before any transaction of the procedure,
// and given no other value, holds the count the procedure starts with, 0:
// IF @tc = 0 BEGIN TRAN always begins one, as IF @@TRANCOUNT = 0 does, so
// the CATCH part's ROLLBACKs, of the transaction or of the savepoint the
// other branch sets, are the handler's undo.
TEST(Rollback, CountReadIntoAVariableAtTheStart) {
  const std::string tail =
      "IF @tc = 0 BEGIN TRANSACTION; ELSE SAVE TRANSACTION sp;\nBEGIN TRY\n  INSERT INTO t VALUES (1)\n"
      "  IF @tc = 0 COMMIT\nEND TRY\nBEGIN CATCH\n  IF @tc = 0 ROLLBACK; ELSE IF XACT_STATE() <> -1 "
      "ROLLBACK TRANSACTION sp;\n  THROW;\nEND CATCH";
  // The output up to the CATCH part's first ROLLBACK, and after it.
  const std::string head =
      "v_tc := tran_count;\n"
      "IF v_tc = 0 THEN /* BEGIN TRANSACTION; */ tran_count := tran_count + 1; ELSE /* SAVE TRANSACTION "
      "sp; */\nEND IF;\nBEGIN\n  INSERT INTO t VALUES (1);\n"
      "  IF v_tc = 0 THEN /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\n  END IF;\n"
      "EXCEPTION WHEN OTHERS THEN\n  IF v_tc = 0 THEN ";
  const std::string savepoint =
      " ELSIF LEAST(tran_count, 1) <> -1 THEN /* the exception handler undid the work since the savepoint: "
      "ROLLBACK TRANSACTION sp; */\n  END IF;\n  RAISE;\nEND;";
  const std::string undone = "/* the exception handler undid the transaction: ROLLBACK; */ tran_count := 0;";
  auto raises = [](int line) {
    return "/* ROLLBACK; */ RAISE EXCEPTION 'not converted: ROLLBACK at line " + std::to_string(line) +
           ", which PL/pgSQL cannot limit to its transaction''s work';";
  };
  const struct {
    std::string input, expected;
  } cases[] = {
      {"DECLARE @tc INT = @@TRANCOUNT\n" + tail, head + undone + savepoint},
      {"DECLARE @tc INT\nSET @tc = @@TRANCOUNT\n" + tail, head + undone + savepoint},
      // Given another value later: its value is not known.
      {"DECLARE @tc INT = @@TRANCOUNT\n" + tail + "\nSET @tc = 1", head + raises(11) + savepoint + "\nv_tc := 1;"},
      {"DECLARE @tc INT = @@TRANCOUNT\n" + tail + "\nSELECT TOP 1 @tc = a FROM t",
       head + raises(11) + savepoint +
           "\nFOR select_row IN SELECT trunc_for_int(a) AS c1 FROM t LIMIT 1 LOOP v_tc := select_row.c1; END LOOP;"},
      {"DECLARE @tc INT = @@TRANCOUNT\n" + tail + "\nEXEC q @tc OUTPUT", head + raises(11) + savepoint + "\nCALL q(v_tc);"},
      // Read after a transaction began, the count may be above 0.
      {"BEGIN TRAN\nCOMMIT\nDECLARE @tc INT = @@TRANCOUNT\n" + tail,
       "/* BEGIN TRAN */ tran_count := tran_count + 1;\n/* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);\n" +
           head + raises(13) + savepoint},
  };
  testing_dml::ExpectInBody(cases);
}

// ROLLBACK TRAN with a name in a CATCH part whose handler undid the
// transaction: the name goes into the comment with the statement. A
// savepoint's name keeps the savepoint's own rules.
TEST(Rollback, NamedTransactionInACatchPart) {
  const std::string try_part = "BEGIN TRY\n  BEGIN TRAN t1\n  DELETE FROM t\n  COMMIT TRAN t1\nEND TRY\nBEGIN CATCH\n";
  const struct {
    std::string input, expected;
  } cases[] = {
      {try_part + "  IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION t1\n  SET @s = 1\nEND CATCH",
       "BEGIN\n  /* BEGIN TRAN t1 */\n  DELETE FROM t;\n  /* COMMIT TRAN t1 */\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION t1 */\n"
       "  v_s := 1;\nEND;"},
      {try_part + "  IF @@TRANCOUNT > 0 BEGIN ROLLBACK TRAN t1 END\nEND CATCH",
       "BEGIN\n  /* BEGIN TRAN t1 */\n  DELETE FROM t;\n  /* COMMIT TRAN t1 */\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 BEGIN ROLLBACK TRAN t1 END */\n"
       "END;"},
      {try_part + "  IF XACT_STATE() <> 0 ROLLBACK TRAN @sql;\nEND CATCH",
       "BEGIN\n  /* BEGIN TRAN t1 */\n  DELETE FROM t;\n  /* COMMIT TRAN t1 */\nEXCEPTION WHEN OTHERS THEN\n"
       "  /* the exception handler undid the transaction: IF XACT_STATE() <> 0 ROLLBACK TRAN @sql; */\nEND;"},
      {"SAVE TRAN s\nBEGIN TRY\n  DELETE FROM t\nEND TRY\nBEGIN CATCH\n  IF @@TRANCOUNT > 0 ROLLBACK TRAN s\nEND CATCH",
       "/* SAVE TRAN s */\nBEGIN\n  DELETE FROM t;\nEXCEPTION WHEN OTHERS THEN\n"
       "  IF tran_count > 0 THEN /* the exception handler undid the work since the savepoint: ROLLBACK TRAN "
       "s */\n  END IF;\nEND;"},
  };
  testing_dml::ExpectInBody(cases);
}

// A trigger's BEGIN TRAN nests in the transaction of the statement that
// fired it, and its COMMIT commits nothing of its own: both are comments. A
// COMMIT without one would end the firing statement's transaction, which a
// PostgreSQL trigger cannot: it raises where it runs.
TEST(TriggerTransactions, NestInTheFiringStatementsTransaction) {
  const Case cases[] = {
      {"BEGIN TRAN\nINSERT INTO t VALUES (1)\nSAVE TRAN s\nCOMMIT TRAN",
       "/* BEGIN TRAN */\nINSERT INTO t VALUES (1);\n/* SAVE TRAN s */\n/* COMMIT TRAN */"},
      {"BEGIN TRANSACTION t1;\nCOMMIT TRANSACTION t1;",
       "/* BEGIN TRANSACTION t1; */\n/* COMMIT TRANSACTION t1; */"},
      {"COMMIT",
       "/* COMMIT */ RAISE EXCEPTION 'not converted: COMMIT in a trigger';"},
      {"BEGIN TRAN\nCOMMIT\nCOMMIT TRAN;",
       "/* BEGIN TRAN */\n/* COMMIT */\n"
       "/* COMMIT TRAN */ RAISE EXCEPTION 'not converted: COMMIT in a trigger';"},
  };
  ExpectBodies(cases, {.routine = ROUTINE_TRIGGER});
  // The log names the COMMIT that raises, not the paired one.
  log_capture log(tk_log_user);
  testing_sqlparser::ScriptConverter script;
  script.Convert("CREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  BEGIN TRAN\n  COMMIT\n  COMMIT\nEND\n");
  EXPECT_EQ(log.text().find("line 4: COMMIT"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("tr: line 5: COMMIT of the firing statement's transaction raises where it runs"),
            std::string::npos)
      << log.text();
}

// A table variable written inside a block whose undo may take its rows: the
// block's BEGIN and each of those writes keep a copy of its rows, each of the
// block's handlers that goes on puts them back. `copies` and `restores` count
// them; nothing is logged.
TEST(Rollback, TableVariableRowsOutliveAnUndo) {
  const std::string copy = "\"kept@t\" := pellador_kept_rows('\"p@t\"');";
  const std::string restore = "\"kept@t\" := pellador_restore_rows('\"p@t\"', \"kept@t\");";
  const struct {
    const char* input;
    int copies, restores;
    const char* shown;  // a part of the output, or nullptr
  } cases[] = {
      // Written before and inside the TRY's transaction, read in the CATCH:
      // a copy where the TRY begins and after each write inside it.
      {"CREATE PROCEDURE p AS\nDECLARE @t TABLE (msg VARCHAR(100))\nINSERT INTO @t VALUES ('before')\n"
       "BEGIN TRY\n  BEGIN TRAN\n  INSERT INTO @t VALUES ('a')\n  UPDATE @t SET msg = 'b'\n  COMMIT\nEND TRY\n"
       "BEGIN CATCH\n  ROLLBACK\n  SELECT msg FROM @t\nEND CATCH",
       3, 1, "EXCEPTION WHEN OTHERS THEN \"kept@t\" := pellador_restore_rows"},
      // A loop's writes before the block take no copy.
      {"CREATE PROCEDURE p AS\nDECLARE @t TABLE (a INT)\nDECLARE @i INT = 0\n"
       "WHILE @i < 3\nBEGIN\n  INSERT INTO @t VALUES (@i)\n  SET @i = @i + 1\nEND\n"
       "BEGIN TRY\n  INSERT INTO @t VALUES (9)\nEND TRY\nBEGIN CATCH\n  SELECT a FROM @t\nEND CATCH",
       2, 1, "BEGIN \"kept@t\" := pellador_kept_rows('\"p@t\"');"},
      // A ROLLBACK that ends its block: the handler goes on after it.
      {"CREATE PROCEDURE p AS\nDECLARE @t TABLE (a INT)\nBEGIN TRAN\nDELETE FROM @t\nROLLBACK\nSELECT a FROM @t", 2, 1,
       "WHEN SQLSTATE 'TR001' THEN NULL; \"kept@t\" := pellador_restore_rows"},
      // Written through an OUTPUT ... INTO and through its alias.
      {"CREATE PROCEDURE p @x INT AS\nDECLARE @t TABLE (a INT)\nBEGIN TRAN\n"
       "UPDATE u SET a = 1 OUTPUT inserted.a INTO @t\nUPDATE x SET a = 2 FROM @t AS x\n"
       "IF @x = 1\nBEGIN\n  ROLLBACK\n  SELECT a FROM @t\n  RETURN 1\nEND\nCOMMIT",
       3, 1, "WHEN SQLSTATE 'TR003' THEN \"kept@t\" := pellador_restore_rows"},
      // A block whose handler returns: nothing to put back.
      {"CREATE PROCEDURE p @x INT AS\nDECLARE @t TABLE (a INT)\nBEGIN TRAN\nINSERT INTO @t VALUES (1)\n"
       "IF @x = 1\nBEGIN\n  ROLLBACK\n  RETURN 1\nEND\nCOMMIT",
       0, 0, nullptr},
      // Only read inside the transaction: no copy.
      {"CREATE PROCEDURE p AS\nDECLARE @t TABLE (a INT)\nINSERT INTO @t VALUES (1)\nBEGIN TRAN\n"
       "INSERT INTO t SELECT a FROM @t\nCOMMIT",
       0, 0, nullptr},
      // No transaction nor TRY: no copy.
      {"CREATE PROCEDURE p AS\nDECLARE @t TABLE (a INT)\nINSERT INTO @t VALUES (1)\nDELETE FROM @t", 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    log_capture log(tk_log_user);
    testing_sqlparser::ScriptConverter script;
    const std::string out = script.Convert(c.input);
    auto count = [&out](const std::string& what) {
      int n = 0;
      for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(copy), c.copies) << out;
    EXPECT_EQ(count(restore), c.restores) << out;
    EXPECT_EQ(count("\"kept@t\" JSONB;"), c.copies > 0 ? 1 : 0) << out;
    if (c.shown != nullptr) {
      EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    }
    EXPECT_EQ(log.text().find("table variable"), std::string::npos) << log.text();
  }
}

// A TRY part that opens no transaction keeps the work done before an error:
// after a statement that changed data, a sub-block holds the rest of its
// block when a statement that may fail follows; a loop's body that changes
// data is one at each pass. Where nothing would be lost, or a transaction,
// savepoint or label rules the part, it stays one block.
TEST(TryBlock, KeepsTheWorkDoneBeforeTheError) {
  const struct {
    std::string input, expected;
  } cases[] = {
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\n  INSERT INTO t VALUES (2)\nEND TRY\nBEGIN CATCH\n"
       "  IF @@TRANCOUNT > 0 ROLLBACK\n  SET @s = 1\nEND CATCH",
       "<<try_1>>\nBEGIN\n  INSERT INTO t VALUES (1);\n  BEGIN\n  INSERT INTO t VALUES (2);\n  " + kKeep +
           " EXIT try_1;\n  END;\n" + kKeep + "\n" + kRaiseAgain +
           "  IF tran_count > 0 THEN /* no transaction of the procedure is open here: ROLLBACK */ tran_count := 0;\n"
           "  END IF;\n  v_s := 1;\nEND;\nEND IF;"},
      // RAISERROR after the INSERT; THROW; raises the kept error again.
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @@ROWCOUNT = 0 RAISERROR('none', 16, 1)\nEND TRY\nBEGIN CATCH\n"
       "  THROW;\nEND CATCH",
       "<<try_1>>\nBEGIN\n  INSERT INTO t VALUES (1);\n  BEGIN\n  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;\n"
       "  IF v_sqlrowcount = 0 THEN RAISE EXCEPTION 'none';\n  END IF;\n  " + kKeep + " EXIT try_1;\n  END;\n" +
           kKeep + "\n" + kRaiseAgain + "  RAISE;\nEND;\nEND IF;"},
      {"BEGIN TRY\n  WHILE @a > 0\n  BEGIN\n    SET @a = @a - 1\n    INSERT INTO t VALUES (@a)\n  END\nEND TRY\n"
       "BEGIN CATCH\n  SET @s = ERROR_NUMBER()\nEND CATCH",
       "<<try_1>>\nBEGIN\n  WHILE va > 0\n  LOOP\n    BEGIN\n    va := va - 1;\n    INSERT INTO t VALUES (va);\n    " +
           kKeep + " EXIT try_1;\n    END;\n  END LOOP;\n" + kKeep + "\n" + kRaiseAgain +
           "  v_s := error_number_of(SQLSTATE, v_error_detail, SQLERRM);\nEND;\nEND IF;"},
      // SELECT ... INTO a table changes data too.
      {"BEGIN TRY\n  SELECT a INTO dbo.t_copy FROM t\n  SET @s = 10 / @a\nEND TRY\nBEGIN CATCH\n  SET @s = 0\nEND CATCH",
       "<<try_1>>\nBEGIN\n  CREATE TABLE t_copy AS SELECT a FROM t;\n  BEGIN\n  v_s := 10 / va;\n  " + kKeep +
           " EXIT try_1;\n  END;\n" + kKeep + "\n" + kRaiseAgain + "  v_s := 0;\nEND;\nEND IF;"},
      // Only assignments of variables and a RETURN after the change.
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\n  SET @s = @a + 1\n  RETURN\nEND TRY\nBEGIN CATCH\n  SET @s = 0\n"
       "END CATCH",
       "BEGIN\n  INSERT INTO t VALUES (1);\n  v_s := va + 1;\n  RETURN;\nEXCEPTION WHEN OTHERS THEN\n  v_s := 0;\n"
       "END;"},
      // Nothing changed before what may fail.
      {"BEGIN TRY\n  SET @s = 10 / @a\n  INSERT INTO t VALUES (1)\nEND TRY\nBEGIN CATCH\n  SET @s = 0\nEND CATCH",
       "BEGIN\n  v_s := 10 / va;\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n  v_s := 0;\nEND;"},
      {"BEGIN TRY\n  BEGIN TRAN\n  INSERT INTO t VALUES (1)\n  INSERT INTO t VALUES (2)\n  COMMIT\nEND TRY\n"
       "BEGIN CATCH\n  ROLLBACK\nEND CATCH",
       "BEGIN\n  /* BEGIN TRAN */\n  INSERT INTO t VALUES (1);\n  INSERT INTO t VALUES (2);\n  /* COMMIT */\n"
       "EXCEPTION WHEN OTHERS THEN\n  /* the exception handler undid the transaction: ROLLBACK */\nEND;"},
      // Statements that write nothing after the last sub-block's statement
      // leave its end in place; alone after a change they open none.
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\n  SET @s = 10 / @a\n  DEALLOCATE c\n  SET NOCOUNT OFF\nEND TRY\n"
       "BEGIN CATCH\n  SET @s = 0\nEND CATCH",
       "<<try_1>>\nBEGIN\n  INSERT INTO t VALUES (1);\n  BEGIN\n  v_s := 10 / va;\n  " + kKeep + " EXIT try_1;\n  END;\n" +
           kKeep + "\n" + kRaiseAgain + "  v_s := 0;\nEND;\nEND IF;"},
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\n  DEALLOCATE c\nEND TRY\nBEGIN CATCH\n  SET @s = 0\nEND CATCH",
       "BEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n  v_s := 0;\nEND;"},
      {"BEGIN TRY\n  INSERT INTO t VALUES (1)\n  IF @a = 1 GOTO done\n  INSERT INTO t VALUES (2)\n  done:\n"
       "  SET @s = 1\nEND TRY\nBEGIN CATCH\n  SET @s = 0\nEND CATCH",
       "BEGIN\n  INSERT INTO t VALUES (1);\n  <<done>>\n  BEGIN\n  IF va = 1 THEN EXIT done;\n  END IF;\n"
       "  INSERT INTO t VALUES (2);\n  END;\n  v_s := 1;\nEXCEPTION WHEN OTHERS THEN\n  v_s := 0;\nEND;"},
  };
  testing_dml::ExpectInBody(cases);
}

}  // namespace
