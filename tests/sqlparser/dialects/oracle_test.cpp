// Oracle: the EXCEPTION section of PL/SQL blocks.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/parser_access.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::Scan;

// Walks the text as a routine body.
std::string RunBody(const std::string& text, SqlDialect source, SqlDialect target) {
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  int result_sets = 0;
  p.ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, &result_sets);
  return scan.OutputLf();
}

TEST(ExceptionSection, StaysForPostgres) {
  EXPECT_EQ(RunBody("EXCEPTION WHEN NO_DATA_FOUND THEN NULL; WHEN OTHERS THEN NULL;", SQL_ORACLE, SQL_POSTGRESQL),
            "EXCEPTION WHEN NO_DATA_FOUND THEN NULL; WHEN OTHERS THEN NULL;");
}

TEST(ExceptionSection, WithoutWhenIsNotOne) {
  Scan scan("EXCEPTION x", SQL_ORACLE, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseExceptionBlock(p.GetNextToken()));
}

TEST(ExceptionSection, HandlersForMySql) {
  std::string out = RunBody("BEGIN\nNULL;\nEXCEPTION\nWHEN NO_DATA_FOUND THEN NULL;\nWHEN OTHERS THEN NULL;\nEND;", SQL_ORACLE,
                        SQL_MYSQL);
  EXPECT_NE(out.find("DECLARE EXIT HANDLER FOR NOT FOUND BEGIN NULL;\nEND;"), std::string::npos) << out;
  EXPECT_NE(out.find("DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN NULL;\nEND;"), std::string::npos) << out;
  EXPECT_EQ(out.find("EXCEPTION\n"), std::string::npos) << out;
  EXPECT_LT(out.find("DECLARE EXIT"), out.find("NULL;\n")) << out;
}

}  // namespace
