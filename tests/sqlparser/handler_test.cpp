// Condition handlers of DB2, MySQL and Teradata, and the EXCEPTION section of
// PL/SQL blocks.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Scan;

// Walks the text as a routine body.
std::string RunBody(const std::string& text, int source, int target) {
  // The object type is set by hand because the text holds a body without the CREATE header that
  // would name it. It has to be in place before ParseBlock runs.
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  int result_sets = 0;
  p.ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, &result_sets);
  return scan.OutputLf();
}

// The caller has already read DECLARE and CONTINUE and passes both in. A refusal must leave
// HANDLER unread, so that the caller can try another kind of declaration.
TEST(Handler, NotRecognisedForSqlServer) {
  Scan scan("DECLARE CONTINUE HANDLER FOR NOT FOUND SET @done = 1", SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* declare = p.GetNextToken();
  Token* first = p.GetNextToken();
  EXPECT_FALSE(p.ParseDeclareHandler(declare, first));
  EXPECT_EQ(p.GetNextToken()->source[0], 'H');  // nothing read beyond CONTINUE
}

// For Oracle the handler is put on the list of saved blocks while its DECLARE is parsed. CONTINUE
// with NOT FOUND is stored as condition 2; the EXIT form in the next test is 1.
TEST(Handler, SavedForOracle) {
  Scan scan("DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;\nSET x = 2;", SQL_DB2, SQL_ORACLE);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  Token* declare = p.GetNextToken();
  EXPECT_TRUE(p.ParseDeclareStatement(declare));
  ASSERT_NE(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->kind, 1u);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->condition, 2u);
  EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).count, 1);
}

TEST(Handler, ExitHandlerKinds) {
  struct KindCase {
    const char* input;
    uint32_t condition;
  };
  // The number combines the action with the condition, and for the same condition EXIT is one
  // below CONTINUE: 3 and 4 for SQLEXCEPTION, 8 and 9 for SQLSTATE. The word VALUE after SQLSTATE
  // is optional, and the handler body may be one statement or a BEGIN block.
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
    Scan scan(c.input, SQL_DB2, SQL_ORACLE);
    SqlParser& p = scan.parser();
    SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
    EXPECT_TRUE(p.ParseDeclareStatement(p.GetNextToken()));
    ASSERT_NE(SqlParserTestAccess::SavedBlocks(p).head, nullptr);
    EXPECT_EQ(SqlParserTestAccess::SavedBlocks(p).head->condition, c.condition);
  }
}

TEST(ExceptionSection, StaysForPostgres) {
  EXPECT_EQ(RunBody("EXCEPTION WHEN NO_DATA_FOUND THEN NULL; WHEN OTHERS THEN NULL;", SQL_ORACLE, SQL_POSTGRESQL),
            "EXCEPTION WHEN NO_DATA_FOUND THEN NULL; WHEN OTHERS THEN NULL;");
}

// EXCEPTION may also be an ordinary word, so the section is recognised by the WHEN that follows
// it.
TEST(ExceptionSection, WithoutWhenIsNotOne) {
  Scan scan("EXCEPTION x", SQL_ORACLE, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseExceptionBlock(p.GetNextToken()));
}

// MySQL has no EXCEPTION section and wants handlers declared ahead of a block's statements. Each
// WHEN therefore becomes an EXIT handler at the top: NO_DATA_FOUND turns into NOT FOUND, and
// OTHERS into SQLEXCEPTION.
TEST(ExceptionSection, HandlersForMySql) {
  std::string out = RunBody("BEGIN\nNULL;\nEXCEPTION\nWHEN NO_DATA_FOUND THEN NULL;\nWHEN OTHERS THEN NULL;\nEND;", SQL_ORACLE,
                        SQL_MYSQL);
  EXPECT_NE(out.find("DECLARE EXIT HANDLER FOR NOT FOUND BEGIN NULL;\nEND;"), std::string::npos) << out;
  EXPECT_NE(out.find("DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN NULL;\nEND;"), std::string::npos) << out;
  // The line break in the search text keeps it from matching the SQLEXCEPTION of the new handler.
  EXPECT_EQ(out.find("EXCEPTION\n"), std::string::npos) << out;
  // The first "NULL;" may be the one inside a handler, which still passes; the check fails if the
  // block's own statement comes before the first DECLARE.
  EXPECT_LT(out.find("DECLARE EXIT"), out.find("NULL;\n")) << out;
}

}  // namespace
