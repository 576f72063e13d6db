// Oracle declaration sections: variables, cursors, types, exceptions and
// pragmas between IS and BEGIN, translated for each target.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::Scan;

TEST(OracleDeclarationSection, ConvertsByTarget) {
  const DialectCase cases[] = {
      // Variables: "\nDECLARE" after IS, the type converted, ":=" without ":".
      {SQL_ORACLE, SQL_POSTGRESQL, "CREATE PROCEDURE p IS\n  v_count NUMBER := 0;\nBEGIN\n  v_count := 1;\nEND;",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n  v_count INT = 0;\nBEGIN\n  v_count := 1;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      // A cursor with a parameter takes the PL/pgSQL form.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p IS\n  CURSOR c1 (p_id NUMBER) IS SELECT a FROM t WHERE id = p_id;\nBEGIN\n  NULL;\nEND;",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n"
       "  c1 CURSOR (p_id DOUBLE PRECISION) FOR SELECT a FROM t WHERE id = p_id;\nBEGIN\n  NULL;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      // Exceptions and their pragmas go.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p IS\n  e_bad EXCEPTION;\n  PRAGMA EXCEPTION_INIT(e_bad, -20001);\n  v NUMBER;\nBEGIN\n  NULL;\nEND;",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n  v INT;\nBEGIN\n  NULL;\nEND;\n$$ LANGUAGE plpgsql;"},
      // Oracle keeps them, and "=" before a value becomes ":=".
      {SQL_ORACLE, SQL_ORACLE,
       "CREATE PROCEDURE p IS\n  e_bad EXCEPTION;\n  PRAGMA EXCEPTION_INIT(e_bad, -20001);\n  v NUMBER = 1;\nBEGIN\n  NULL;\nEND;",
       "CREATE OR REPLACE PROCEDURE p IS\n  e_bad EXCEPTION;\n  PRAGMA EXCEPTION_INIT(e_bad, -20001);\n"
       "  v NUMBER := 1;\nBEGIN\n  NULL;\nEND;"},
      // SQL Server: a DECLARE for each variable, "@" names.
      {SQL_ORACLE, SQL_SQLSERVER, "CREATE PROCEDURE p IS\n  v_name VARCHAR2(30);\nBEGIN\n  NULL;\nEND;",
       "CREATE PROCEDURE p AS\n BEGIN\n  DECLARE @v_name VARCHAR(30);\n     \nSET NOCOUNT ON;\n  NULL;\nEND;"},
      // SQL Server: a cursor parameter becomes a variable declared before the cursor.
      {SQL_ORACLE, SQL_SQLSERVER,
       "CREATE PROCEDURE p IS\n  CURSOR c (p NUMBER) IS SELECT a FROM t WHERE id = p;\nBEGIN\n  NULL;\nEND;",
       "CREATE PROCEDURE p AS\n BEGIN\n  DECLARE @c_p FLOAT;\n\n"
       "  DECLARE c CURSOR LOCAL FOR SELECT a FROM t WHERE id = @c_p;\n     \nSET NOCOUNT ON;\n  NULL;\nEND;"},
      // MySQL: ":=" becomes DEFAULT, and a cursor goes after the variables.
      {SQL_ORACLE, SQL_MYSQL,
       "CREATE PROCEDURE p IS\n  CURSOR c IS SELECT a FROM t;\n  v_total NUMBER := 0;\nBEGIN\n  NULL;\nEND;",
       "DELIMITER //\n\nCREATE PROCEDURE p()\n BEGIN\n  DECLARE v_total DOUBLE DEFAULT 0;\n\n"
       "DECLARE c CURSOR FOR SELECT a FROM t;\n     \n  NULL;\nEND;\n//\n\nDELIMITER ;\n\n"},
      // Types keep their text, with their element types converted.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p IS\n  TYPE t_list IS TABLE OF VARCHAR2(10) INDEX BY PLS_INTEGER;\n  SUBTYPE s_id IS NUMBER;\nBEGIN\n  NULL;\nEND;",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n"
       "  TYPE t_list IS TABLE OF VARCHAR(10) INDEX BY PLS_INTEGER;\n  SUBTYPE s_id IS DOUBLE PRECISION;\n"
       "BEGIN\n  NULL;\nEND;\n$$ LANGUAGE plpgsql;"},
      // A function's section: BEGIN follows the last declaration.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE FUNCTION f RETURN NUMBER IS\n  v NUMBER := 2;\nBEGIN\n  RETURN v;\nEND;",
       "CREATE OR REPLACE  FUNCTION f RETURN INT IS $$\nDECLARE\n  v INT = 2;\nBEGIN\n  RETURN v;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      // SQL Server: OPEN with arguments sets each parameter's variable first.
      {SQL_ORACLE, SQL_SQLSERVER,
       "CREATE PROCEDURE p IS\n  CURSOR c (a NUMBER, b NUMBER) IS SELECT x FROM t WHERE y = a AND z = b;\n"
       "BEGIN\n  OPEN c(1, 2);\nEND;",
       "CREATE PROCEDURE p AS\n BEGIN\n  DECLARE @c_a FLOAT;\n  DECLARE @c_b FLOAT;\n\n"
       "  DECLARE c CURSOR LOCAL FOR SELECT x FROM t WHERE y = @c_a AND z = @c_b;\n     \nSET NOCOUNT ON;\n"
       "  SET @c_a = 1;\nSET @c_b = 2;\n\nOPEN c;\nEND;"},
      // CREATE PACKAGE: prototypes and variables.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PACKAGE pk AS\n  g_count NUMBER := 0;\n  PROCEDURE run(p_id NUMBER);\n"
       "  FUNCTION total RETURN NUMBER;\nEND pk;",
       "CREATE PACKAGE pk AS\n  g_count INT = 0;\n  PROCEDURE run(p_id INT);\n"
       "  FUNCTION total RETURN DOUBLE PRECISION;\nEND ;"},
  };
  ExpectDialects(cases);
}

// The section reader gives back what it read when no declaration comes.
TEST(OracleDeclarationSection, GivesBack) {
  struct Case {
    SqlDialect source;
    std::string text;
    std::string next;
  } cases[] = {
      // T-SQL has no such section: its DECLARE has its own translator.
      {SQL_SQLSERVER, "DECLARE @a INT;", "DECLARE"},
      {SQL_ORACLE, "BEGIN NULL; END;", "BEGIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text, c.source, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    EXPECT_FALSE(p.ParseDeclarationSection(nullptr));
    Token* next = p.GetNextToken();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(testing_sqlparser::TextOf(next), c.next);
  }
}

// T-SQL DECLARE converts as it always has.
TEST(OracleDeclarationSection, SqlServerDeclareUnchanged) {
  EXPECT_EQ(ConvertRoutine("CREATE PROCEDURE p AS\nDECLARE @a INT = 1;\nSELECT @a;"), "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nDECLARE v_a INT = 1;\nBEGIN\n"
            "OPEN cur FOR SELECT v_a;\nEND;\n$$ LANGUAGE plpgsql;");
}

// The not_found variable that MySQL needs follows the last variable.
TEST(OracleDeclarationSection, NotFoundAfterLastVariable) {
  std::string out = ConvertRoutineFrom(SQL_ORACLE,
                                       "CREATE PROCEDURE p IS\n  CURSOR c IS SELECT a FROM t;\n  v NUMBER;\nBEGIN\n"
                                       "  OPEN c;\n  LOOP\n    FETCH c INTO v;\n    EXIT WHEN c%NOTFOUND;\n  END LOOP;\n"
                                       "  CLOSE c;\nEND;",
                                       SQL_MYSQL);
  EXPECT_EQ(out, "DELIMITER //\n\nCREATE PROCEDURE p()\n BEGIN\n  DECLARE v DOUBLE;\nDECLARE not_found INT DEFAULT 0;\n\n"
            "DECLARE c CURSOR FOR SELECT a FROM t;\nDECLARE CONTINUE HANDLER FOR NOT FOUND SET not_found = 1;\n     \n"
            "  OPEN c;\n  loop_label:\nLOOP\n    FETCH c INTO v;\n    IF NOT_FOUND = 1 THEN LEAVE loop_label; END IF;;\n"
            "  END LOOP;\n  CLOSE c;\nEND;\n//\n\nDELIMITER ;\n\n");
}

// A cursor declaration moves whole, however long it is.
TEST(OracleDeclarationSection, LongCursorMovesWhole) {
  std::string columns;
  for (int i = 0; i < 600; ++i) columns += (i > 0 ? ", c" : "c") + std::to_string(i);
  std::string out = ConvertRoutineFrom(SQL_ORACLE,
                                       "CREATE PROCEDURE p IS\n  CURSOR c IS SELECT " + columns +
                                           " FROM t;\n  v NUMBER;\nBEGIN\n  NULL;\nEND;",
                                       SQL_MYSQL);
  size_t variable = out.find("DECLARE v ");
  size_t cursor = out.find("DECLARE c CURSOR FOR SELECT " + columns + " FROM t;");
  ASSERT_NE(variable, std::string::npos) << out;
  ASSERT_NE(cursor, std::string::npos) << out;
  EXPECT_LT(variable, cursor) << out;
  EXPECT_EQ(out.find("c599"), out.rfind("c599")) << out;  // written once
}

// A nested routine does not lose the cursor parameters declared before it.
TEST(OracleDeclarationSection, NestedRoutineKeepsCursorParameters) {
  std::string out = ConvertRoutineFrom(SQL_ORACLE,
                                       "CREATE PROCEDURE p IS\n  CURSOR c (a NUMBER) IS SELECT x FROM t WHERE y = a;\n"
                                       "  PROCEDURE q IS BEGIN NULL; END;\nBEGIN\n  OPEN c(1);\nEND;",
                                       SQL_SQLSERVER);
  EXPECT_NE(out.find("DECLARE @c_a FLOAT;\n\n  DECLARE c CURSOR LOCAL FOR SELECT x FROM t WHERE y = @c_a;"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("SET @c_a = 1;\n\nOPEN c;"), std::string::npos) << out;
}

// Every cut of a section converts for every target without a crash.
TEST(OracleDeclarationSection, CutTextsConvert) {
  const std::string text =
      "CREATE PROCEDURE p IS\n  CURSOR c (a IN NUMBER, b t.x%TYPE) IS SELECT x FROM t WHERE y = a;\n"
      "  TYPE r IS RECORD (f1 NUMBER(5) NOT NULL := 0, f2 VARCHAR2(10));\n  TYPE v IS VARRAY(3) OF DATE;\n"
      "  TYPE rc IS REF CURSOR;\n  SUBTYPE s IS NUMBER;\n  e EXCEPTION;\n  PRAGMA EXCEPTION_INIT(e, -1);\n"
      "  k CONSTANT NUMBER NOT NULL DEFAULT 1;\n  PROCEDURE q IS BEGIN NULL; END;\nBEGIN\n  OPEN c(1, 2);\nEND;";
  for (SqlDialect target : {SQL_POSTGRESQL, SQL_SQLSERVER, SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_ORACLE,
                            SQL_POSTGRESQL_SIBLING}) {
    for (size_t cut = 1; cut <= text.size(); ++cut) {
      SCOPED_TRACE(std::to_string(target) + ": " + text.substr(0, cut));
      std::string out = ConvertRoutineFrom(SQL_ORACLE, text.substr(0, cut), target);
      if (cut == text.size()) {
        EXPECT_NE(out.find("END;"), std::string::npos) << out;
      }
    }
  }
}

}  // namespace
