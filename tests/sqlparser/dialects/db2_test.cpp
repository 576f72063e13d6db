// DB2: CONNECT, ALLOCATE and ASSOCIATE.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/parser_access.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::Scan;

// A CONNECT statement bound for Greenplum goes through a whole conversion, while ASSOCIATE and
// ALLOCATE are read by calling their parser methods directly on a Scan. Such a method takes the
// token GetNextToken has just returned, answers whether it read the statement, and leaves what it
// learned in the parser's routine state, where the test looks it up.
TEST(OtherStatements, ConnectAllocateAssociate) {
  const Case to_greenplum[] = {
      {"CONNECT TO db;", "/* CONNECT TO db; */"},
      {"CONNECT RESET;", "/* CONNECT RESET; */"},
  };
  ExpectBodies(to_greenplum, {.source = SQL_DB2, .target = SQL_GREENPLUM});

  // Both statements share one scan, so the second read starts where the first stopped.
  Scan scan("ASSOCIATE RESULT SET LOCATOR (loc1) WITH PROCEDURE p;\nALLOCATE c1 CURSOR FOR RESULT SET loc1;",
            SQL_DB2, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  EXPECT_TRUE(p.ParseAssociateStatement(p.GetNextToken()));
  ASSERT_EQ(SqlParserTestAccess::Routine(p).locator_associations.count, 1);
  // The pair is stored as procedure, then locator, the reverse of their order in the text.
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).locator_associations.head->First(), "p"));
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).locator_associations.head->Second(), "loc1"));
  // ParseAssociateStatement leaves the semicolon unread; unless it is taken here, GetNextToken
  // would hand it to the ALLOCATE reader.
  p.GetNextCharToken(';');
  EXPECT_TRUE(p.ParseAllocateStatement(p.GetNextToken()));
  ASSERT_EQ(SqlParserTestAccess::Routine(p).locator_allocations.count, 1);
  EXPECT_TRUE(Token::IsWord(SqlParserTestAccess::Routine(p).locator_allocations.head->First(), "c1"));

  // Text that ends right after a required keyword must give false.
  Scan short_allocate("ALLOCATE c1 CURSOR FOR", SQL_DB2, SQL_POSTGRESQL);
  EXPECT_FALSE(short_allocate.parser().ParseAllocateStatement(short_allocate.parser().GetNextToken()));
  Scan short_associate("ASSOCIATE RESULT SET LOCATOR (loc1) WITH", SQL_DB2, SQL_POSTGRESQL);
  EXPECT_FALSE(short_associate.parser().ParseAssociateStatement(short_associate.parser().GetNextToken()));
}

}  // namespace
