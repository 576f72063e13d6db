// Transactions: BEGIN, COMMIT, ROLLBACK and SAVEPOINT.
#include <gtest/gtest.h>

#include <string>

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

TEST(Rollback, InsideAProcedureForPostgres) {
  const Case cases[] = {
      {"ROLLBACK TRANSACTION;", "ROLLBACK;"},
      {"ROLLBACK TRANSACTION", "ROLLBACK;"},
      {"ROLLBACK TRAN", "ROLLBACK;"},
      {"rollback tran t1;", "rollback;"},
      {"ROLLBACK TRANSACTION @name", "ROLLBACK;"},
      {"ROLLBACK", "ROLLBACK;"},
      {"ROLLBACK WORK", "ROLLBACK;"},
      {"ROLLBACK TRAN\nSET @a = 1", "ROLLBACK;\nv_a := 1;"},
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
       "/* SAVE TRAN s; */\nBEGIN\n  INSERT INTO t VALUES (1);\nEXCEPTION WHEN OTHERS THEN\n  IF @@TRANCOUNT > 0 THEN "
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
      {"ROLLBACK TRAN other", "ROLLBACK;"},
      {"SAVE TRANSACTION s;", "/* SAVE TRANSACTION s; */"},
  };
  testing_dml::ExpectInBody(cases);
}

}  // namespace
