// Transactions: BEGIN, COMMIT, ROLLBACK and SAVEPOINT.
#include <gtest/gtest.h>

#include <string>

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
