// ROLLBACK, SAVEPOINT, GRANT, REVOKE, USE and the other small statements.
#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"

namespace {

using testing_sqlparser::Scan;

struct Case {
  const char* input;
  const char* expected;
};

// Runs statements as the statement loop does, inside a routine of the given
// object type (0: outside any routine).
std::string RunBody(const std::string& text, int object_type, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL) {
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  p._object_type = object_type;
  for (Token* t = p.GetNextToken(); t != nullptr; t = p.GetNextToken()) {
    int result_sets = 0;
    p.Parse(t, object_type, &result_sets);
  }
  std::string lf;
  for (char c : scan.Output())
    if (c != '\r') lf.push_back(c);
  return lf;
}

void RunCases(const Case* cases, size_t n, int object_type, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].input);
    EXPECT_EQ(RunBody(cases[i].input, object_type, source, target), cases[i].expected);
  }
}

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
  RunCases(cases, std::size(cases), 1);
}

TEST(Rollback, OtherPlaces) {
  // Outside a routine the statement stays; a GO line gets it its ";".
  const Case outside[] = {
      {"ROLLBACK TRANSACTION", "ROLLBACK TRANSACTION"},
      {"ROLLBACK TRANSACTION\nGO\n", "ROLLBACK TRANSACTION;\n \n"},
  };
  RunCases(outside, std::size(outside), 0);
  const Case greenplum[] = {
      {"ROLLBACK TRANSACTION;", "/* ROLLBACK TRANSACTION; */"},
      {"ROLLBACK TRAN t1", "/* ROLLBACK TRAN t1 */"},
  };
  RunCases(greenplum, std::size(greenplum), 1, SQL_SQLSERVER, SQL_GREENPLUM);
  const Case mysql[] = {
      {"ROLLBACK TRANSACTION;", "ROLLBACK;"},
  };
  RunCases(mysql, std::size(mysql), 1, SQL_SQLSERVER, SQL_MYSQL);
}

TEST(Savepoint, EndsWithSemicolon) {
  const Case cases[] = {
      {"SAVEPOINT s1", "SAVEPOINT s1;"},
      {"SAVEPOINT s1;", "SAVEPOINT s1;"},
  };
  RunCases(cases, std::size(cases), 1);
}

TEST(Grant, PrivilegeForms) {
  const Case cases[] = {
      {"GRANT EXECUTE ON PROCEDURE p TO u;", "GRANT EXECUTE ON FUNCTION p TO u;"},
      {"GRANT EXECUTE ON PROCEDURE p(INT, CHAR) TO u AS dba;", "GRANT EXECUTE ON FUNCTION p(INT, CHAR) TO u;"},
      {"GRANT USAGE ON LANGUAGE SPL TO u;", "GRANT USAGE ON LANGUAGE PLPGSQL TO u;"},
      {"REVOKE USAGE ON LANGUAGE SPL FROM u AS dba;", "REVOKE USAGE ON LANGUAGE PLPGSQL FROM u;"},
  };
  RunCases(cases, std::size(cases), 1, SQL_INFORMIX, SQL_POSTGRESQL);
  EXPECT_EQ(RunBody("GRANT", 1), "GRANT");
  EXPECT_EQ(RunBody("REVOKE", 1), "REVOKE");
}

TEST(Use, StaysAndBlanksGo) {
  const Case cases[] = {
      {"USE db\nGO\n", "USE db;\n \n"},
      {"USE db;\nGO\n", "USE db;\n \n"},
  };
  RunCases(cases, std::size(cases), 0);
  EXPECT_EQ(RunBody("USE db\nGO\n", 0, SQL_SQLSERVER, SQL_ORACLE), "ALTER SESSION SET CURRENT_SCHEMA = db;\n \n");
}

TEST(OtherStatements, ByDialect) {
  // NULL is a statement of PL/SQL only.
  EXPECT_EQ(RunBody("NULL;", 1, SQL_ORACLE, SQL_POSTGRESQL), "NULL;");
  Scan scan("NULL", SQL_SQLSERVER, SQL_POSTGRESQL);
  Token* null_word = scan.parser().GetNextToken();
  EXPECT_FALSE(scan.parser().ParseNullStatement(null_word));
  // PREPARE is recorded, and removed for Oracle.
  Scan prepared("PREPARE s FROM v_sql;", SQL_DB2, SQL_ORACLE);
  SqlParser& p = prepared.parser();
  p._object_type = 1;
  EXPECT_TRUE(p.ParsePrepareStatement(p.GetNextToken()));
  EXPECT_EQ(p._prepared_statements.count, 1);
  EXPECT_EQ(prepared.Output(), "");
  EXPECT_EQ(RunBody("PREPARE s", 1, SQL_DB2, SQL_ORACLE), "PREPARE s");
  EXPECT_EQ(RunBody("TERMINATE;", 1, SQL_TERADATA, SQL_GREENPLUM), "/* TERMINATE; */");
  EXPECT_EQ(RunBody("TERMINATE;", 1, SQL_TERADATA, SQL_POSTGRESQL), "TERMINATE;");
}

}  // namespace
