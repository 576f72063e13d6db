// ROLLBACK, SAVEPOINT, GRANT, REVOKE, USE and the other small statements.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::RunBody;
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

TEST(Grant, PrivilegeForms) {
  const Case cases[] = {
      {"GRANT EXECUTE ON PROCEDURE p TO u;", "GRANT EXECUTE ON FUNCTION p TO u;"},
      {"GRANT EXECUTE ON PROCEDURE p(INT, CHAR) TO u AS dba;", "GRANT EXECUTE ON FUNCTION p(INT, CHAR) TO u;"},
      {"GRANT USAGE ON LANGUAGE SPL TO u;", "GRANT USAGE ON LANGUAGE PLPGSQL TO u;"},
      {"REVOKE USAGE ON LANGUAGE SPL FROM u AS dba;", "REVOKE USAGE ON LANGUAGE PLPGSQL FROM u;"},
  };
  ExpectBodies(cases, {.source = SQL_INFORMIX});
  EXPECT_EQ(RunBody("GRANT"), "GRANT");
  EXPECT_EQ(RunBody("REVOKE"), "REVOKE");
}

TEST(Use, StaysAndBlanksGo) {
  const Case cases[] = {
      {"USE db\nGO\n", "USE db;\n \n"},
      {"USE db;\nGO\n", "USE db;\n \n"},
  };
  ExpectBodies(cases, {.routine = ROUTINE_NONE});
  EXPECT_EQ(RunBody("USE db\nGO\n", {.routine = ROUTINE_NONE, .target = SQL_ORACLE}), "ALTER SESSION SET CURRENT_SCHEMA = db;\n \n");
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
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  EXPECT_TRUE(p.ParsePrepareStatement(p.GetNextToken()));
  EXPECT_EQ(SqlParserTestAccess::Routine(p).prepared_statements.count, 1);
  EXPECT_EQ(prepared.Output(), "");
  EXPECT_EQ(RunBody("PREPARE s", {.source = SQL_DB2, .target = SQL_ORACLE}), "PREPARE s");
  EXPECT_EQ(RunBody("TERMINATE;", {.source = SQL_TERADATA, .target = SQL_GREENPLUM}), "/* TERMINATE; */");
  EXPECT_EQ(RunBody("TERMINATE;", {.source = SQL_TERADATA}), "TERMINATE;");
}

}  // namespace
