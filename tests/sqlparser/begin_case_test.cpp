// BEGIN (transactions), CASE, CALL, CLOSE, COMMIT, COMMENT, CONNECT,
// ALLOCATE and ASSOCIATE.
#include <gtest/gtest.h>

#include <string>

#include "expression_fixture.h"
#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExprRun;
using testing_sqlparser::Scan;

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

TEST(CloseStatement, DeallocateRightAfterCloseGoes) {
  const Case cases[] = {
      {"CLOSE c DEALLOCATE c", "CLOSE c;"},
      {"CLOSE c\nDEALLOCATE c;\nSET @a = 1", "CLOSE c;\nv_a := 1;"},
      {"CLOSE c DEALLOCATE CURSOR c", "CLOSE c;"},
      {"CLOSE c", "CLOSE c;"},
  };
  ExpectBodies(cases);
  // With ";" between, the DEALLOCATE statement is left to its own translator.
  Scan separate("CLOSE c; DEALLOCATE c;");
  SqlParserTestAccess::Routine(separate.parser()).object_type = ROUTINE_PROCEDURE;
  EXPECT_TRUE(separate.parser().ParseCloseStatement(separate.parser().GetNextToken()));
  EXPECT_TRUE(Token::IsChar(separate.parser().GetNextToken(), ';'));
  Token* deallocate = separate.parser().GetNextToken();
  ASSERT_NE(deallocate, nullptr);
  EXPECT_TRUE(Token::IsWord(deallocate, "DEALLOCATE"));
  EXPECT_FALSE(deallocate->IsRemoved());
  Scan scan("CLOSE");
  EXPECT_FALSE(scan.parser().ParseCloseStatement(scan.parser().GetNextToken()));
  // Another source and target pair: CLOSE c; gets its DEALLOCATE.
  const Case to_sqlserver[] = {{"CLOSE c;", "CLOSE c;\nDEALLOCATE c;"}};
  ExpectBodies(to_sqlserver, {.source = SQL_ORACLE, .target = SQL_SQLSERVER});
}

TEST(CaseStatement, ElseStringMakesTheCaseAString) {
  {
    ExprRun run("DECLARE @a INT;", "CASE WHEN @a > 0 THEN 'p' ELSE 'n' END");
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.first()->data_class, DATA_STRING);
    EXPECT_EQ(run.output(), "CASE WHEN v_a > 0 THEN 'p' ELSE 'n' END");
  }
  {
    ExprRun run("DECLARE @a INT;", "CASE WHEN @a > 0 THEN '1' ELSE '0' END");
    EXPECT_NE(run.first()->data_class, DATA_STRING);
  }
  {
    ExprRun run("DECLARE @a INT;", "CASE @a WHEN 1 THEN 'one' WHEN 2 THEN 'two' END");
    EXPECT_EQ(run.output(), "CASE v_a WHEN 1 THEN 'one' WHEN 2 THEN 'two' END");
    EXPECT_NE(run.first()->data_class, DATA_STRING);
  }
  Scan scan("CASE");
  EXPECT_FALSE(scan.parser().ParseCaseStatement(scan.parser().GetNextToken(), false));
}

TEST(CaseStatement, StatementBranches) {
  const Case cases[] = {
      {"CASE a WHEN 1 THEN SET b = 1; ELSE SET b = 2; END CASE;", "CASE a WHEN 1 THEN b := 1; ELSE b := 2; END CASE;"},
  };
  ExpectBodies(cases, {.source = SQL_MYSQL});
}

TEST(CallStatement, ArgumentsAndCallsMade) {
  Scan scan("CALL p(1, @x);");
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* call = p.GetNextToken();
  int result_sets = 0;
  EXPECT_TRUE(p.ParseStatement(call, ROUTINE_PROCEDURE, &result_sets));
  // The dispatcher took the ";".
  EXPECT_EQ(p.GetNextToken(), nullptr);
  ASSERT_EQ(SqlParserTestAccess::Routine(p).calls_made.count, 1);
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).calls_made.head->First(), "p"));
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).calls_made.head->Second(), "@x"));

  // The blank after a removed first word of the text stays.
  const Case to_oracle[] = {{"CALL p();", " p();"}, {"CALL q", " q"}};
  ExpectBodies(to_oracle, {.source = SQL_DB2, .target = SQL_ORACLE});
  Scan none("CALL");
  EXPECT_FALSE(none.parser().ParseCallStatement(none.parser().GetNextToken()));
}

TEST(CommentStatement, ColumnsAndTables) {
  const Case to_postgres[] = {
      {"COMMENT ON COLUMN t.c IS 'x';", "COMMENT ON COLUMN t.c IS 'x';"},
      {"COMMENT ON TABLE t IS 'x';", "COMMENT ON TABLE t IS 'x';"},
  };
  ExpectBodies(to_postgres, {.routine = ROUTINE_NONE, .source = SQL_ORACLE});
  const Case to_sqlserver[] = {
      {"COMMENT ON COLUMN t.c IS 'x';",
       "EXECUTE sp_addextendedproperty 'MS_Description', 'x', 'user', user_name(), 'table', t, 'column', c;"},
      {"COMMENT ON COLUMN s.t.c IS 'x';",
       "EXECUTE sp_addextendedproperty 'MS_Description', 'x', 'user', s, 'table', t, 'column', c;"},
  };
  ExpectBodies(to_sqlserver, {.routine = ROUTINE_NONE, .source = SQL_ORACLE, .target = SQL_SQLSERVER});
  const Case to_mysql[] = {{"COMMENT ON TABLE t IS 'x';", "ALTER TABLE t COMMENT 'x';"}};
  ExpectBodies(to_mysql, {.routine = ROUTINE_NONE, .source = SQL_ORACLE, .target = SQL_MYSQL});
  Scan missing("COMMENT t", SQL_ORACLE, SQL_POSTGRESQL);
  EXPECT_FALSE(missing.parser().ParseCommentStatement(missing.parser().GetNextToken()));
}

TEST(OtherStatements, ConnectAllocateAssociate) {
  const Case to_greenplum[] = {
      {"CONNECT TO db;", "/* CONNECT TO db; */"},
      {"CONNECT RESET;", "/* CONNECT RESET; */"},
  };
  ExpectBodies(to_greenplum, {.source = SQL_DB2, .target = SQL_GREENPLUM});

  Scan scan("ASSOCIATE RESULT SET LOCATOR (loc1) WITH PROCEDURE p;\nALLOCATE c1 CURSOR FOR RESULT SET loc1;",
            SQL_DB2, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  EXPECT_TRUE(p.ParseAssociateStatement(p.GetNextToken()));
  ASSERT_EQ(SqlParserTestAccess::Routine(p).locator_associations.count, 1);
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).locator_associations.head->First(), "p"));
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).locator_associations.head->Second(), "loc1"));
  p.GetNextCharToken(';');
  EXPECT_TRUE(p.ParseAllocateStatement(p.GetNextToken()));
  ASSERT_EQ(SqlParserTestAccess::Routine(p).locator_allocations.count, 1);
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).locator_allocations.head->First(), "c1"));

  Scan short_allocate("ALLOCATE c1 CURSOR FOR", SQL_DB2, SQL_POSTGRESQL);
  EXPECT_FALSE(short_allocate.parser().ParseAllocateStatement(short_allocate.parser().GetNextToken()));
  Scan short_associate("ASSOCIATE RESULT SET LOCATOR (loc1) WITH", SQL_DB2, SQL_POSTGRESQL);
  EXPECT_FALSE(short_associate.parser().ParseAssociateStatement(short_associate.parser().GetNextToken()));
}

}  // namespace
