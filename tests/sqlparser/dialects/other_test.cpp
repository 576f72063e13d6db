// Forms of several other dialects: condition handlers, COMMENT ON, PREPARE
// and the other small statements.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/parser_access.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;
using testing_sqlparser::Scan;

// Checks small statements from several dialects at two levels. Whole fragments go through
// ExpectBodies or RunBody and their converted text is compared, while a Scan lets a test call one
// parse method directly and look at its return value, the parser state or the next token. A direct
// call is handed the statement's first token, already read with GetNextToken. The handler tests
// read the saved block list instead of the output text.
TEST(CommentStatement, ColumnsAndTables) {
  const Case to_postgres[] = {
      {"COMMENT ON COLUMN t.c IS 'x';", "COMMENT ON COLUMN t.c IS 'x';"},
      {"COMMENT ON TABLE t IS 'x';", "COMMENT ON TABLE t IS 'x';"},
  };
  ExpectBodies(to_postgres, {.routine = ROUTINE_NONE, .source = SQL_ORACLE});
  // With a one-part table name the user argument becomes a user_name() call; in s.t.c the
  // qualifier s takes that place.
  const Case to_sqlserver[] = {
      {"COMMENT ON COLUMN t.c IS 'x';",
       "EXECUTE sp_addextendedproperty 'MS_Description', 'x', 'user', user_name(), 'table', t, 'column', c;"},
      {"COMMENT ON COLUMN s.t.c IS 'x';",
       "EXECUTE sp_addextendedproperty 'MS_Description', 'x', 'user', s, 'table', t, 'column', c;"},
  };
  ExpectBodies(to_sqlserver, {.routine = ROUTINE_NONE, .source = SQL_ORACLE, .target = SQL_SQLSERVER});
  const Case to_mysql[] = {{"COMMENT ON TABLE t IS 'x';", "ALTER TABLE t COMMENT 'x';"}};
  ExpectBodies(to_mysql, {.routine = ROUTINE_NONE, .source = SQL_ORACLE, .target = SQL_MYSQL});
  // Without ON the text is no COMMENT ON statement, so the parser has to answer false.
  Scan missing("COMMENT t", SQL_ORACLE, SQL_POSTGRESQL);
  EXPECT_FALSE(missing.parser().ParseCommentStatement(missing.parser().GetNextToken()));
}

TEST(OtherStatements, ByDialect) {
  // NULL is a statement of PL/SQL only.
  EXPECT_EQ(RunBody("NULL;", {.source = SQL_ORACLE}), "NULL;");
  Scan scan("NULL", SQL_SQLSERVER, SQL_POSTGRESQL);
  Token* null_word = scan.parser().GetNextToken();
  EXPECT_FALSE(scan.parser().ParseNullStatement(null_word));
  // PREPARE is recorded, and removed for Oracle.
  Scan prepared("PREPARE s FROM v_sql;", SQL_DB2, SQL_ORACLE);
  SqlParser& p = prepared.parser();
  // The fragment has no CREATE header to set the routine kind, so it is set by hand before
  // parsing.
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  EXPECT_TRUE(p.ParsePrepareStatement(p.GetNextToken()));
  EXPECT_EQ(SqlParserTestAccess::Routine(p).prepared_statements.count, 1);
  EXPECT_EQ(prepared.Output(), "");
  // Without FROM the statement is kept even for Oracle, unlike the full form above.
  EXPECT_EQ(RunBody("PREPARE s", {.source = SQL_DB2, .target = SQL_ORACLE}), "PREPARE s");
  // The semicolon ends up inside the comment, so no empty statement is left behind.
  EXPECT_EQ(RunBody("TERMINATE;", {.source = SQL_TERADATA, .target = SQL_GREENPLUM}), "/* TERMINATE; */");
  EXPECT_EQ(RunBody("TERMINATE;", {.source = SQL_TERADATA}), "TERMINATE;");
}

TEST(Handler, NotRecognisedForSqlServer) {
  Scan scan("DECLARE CONTINUE HANDLER FOR NOT FOUND SET @done = 1", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* declare = p.GetNextToken();
  // This is CONTINUE. The refusal must leave HANDLER as the next token, which the 'H' below
  // confirms.
  Token* first = p.GetNextToken();
  EXPECT_FALSE(p.ParseDeclareHandler(declare, first));
  EXPECT_EQ(p.GetNextToken()->source[0], 'H');  // nothing read beyond CONTINUE
}

TEST(Handler, SavedForOracle) {
  Scan scan("DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;\nSET x = 2;", SQL_DB2, SQL_ORACLE);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* declare = p.GetNextToken();
  EXPECT_TRUE(p.ParseDeclareStatement(declare));
  // ASSERT ends the test here on an empty list, before head is dereferenced below.
  ASSERT_NE(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->kind, 1u);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->condition, 2u);
  // The SET after the handler must not be saved as a second block.
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).count, 1);
}

TEST(Handler, ExitHandlerKinds) {
  struct KindCase {
    const char* input;
    // One number encodes action and condition together: NOT FOUND gives 1 for EXIT here and 2 for
    // CONTINUE in SavedForOracle.
    uint32_t condition;
  };
  const KindCase cases[] = {
      {"DECLARE EXIT HANDLER FOR NOT FOUND SET done = 1;", 1},
      {"DECLARE EXIT HANDLER FOR SQLEXCEPTION SET done = 1;", 3},
      {"DECLARE CONTINUE HANDLER FOR SQLEXCEPTION SET done = 1;", 4},
      {"DECLARE EXIT HANDLER FOR c1 SET done = 1;", 5},
      {"DECLARE UNDO HANDLER FOR c1 SET done = 1;", 6},
      {"DECLARE EXIT HANDLER FOR SQLSTATE '23505' SET done = 1;", 8},
      {"DECLARE CONTINUE HANDLER FOR SQLSTATE VALUE '23505' BEGIN SET done = 1; END;", 9},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.input);
    // A new Scan for each case keeps its saved blocks apart, so head belongs to this input.
    Scan scan(c.input, SQL_DB2, SQL_ORACLE);
    SqlParser& p = scan.parser();
    SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
    EXPECT_TRUE(p.ParseDeclareStatement(p.GetNextToken()));
    ASSERT_NE(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
    EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->condition, c.condition);
  }
}

}  // namespace
