// DECLARE statement: variables, name lists, defaults, conditions, table
// variables, and the keyword only the first DECLARE of a routine keeps.
#include <gtest/gtest.h>

#include <string>

#include "parser_access.h"
#include "routine_convert.h"
#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

TEST(Declare, SqlServerToPostgres) {
  const Case cases[] = {
      {"DECLARE @a INT, @b VARCHAR(10) = 'x'", "DECLARE v_a INT; v_b VARCHAR(10) = 'x';"},
      {"DECLARE @a INT;", "DECLARE v_a INT;"},
      // Only the first DECLARE of the routine keeps its keyword.
      {"DECLARE @a INT\nDECLARE @b INT", "DECLARE v_a INT;\nv_b INT;"},
      {"DECLARE @a INT\nSET @a = 1\nDECLARE @c INT", "DECLARE v_a INT;\nv_a := 1;\nv_c INT;"},
      {"SET @a = 1\nDECLARE @c INT", "v_a := 1;\nDECLARE v_c INT;"},
      {"DECLARE @x AS INT", "DECLARE v_x INT;"},
      {"declare @n int = 5\nset @n = @n + 1", "declare v_n int = 5;\nv_n := v_n + 1;"},
      // The value takes the variable's type: cut toward zero, cut to the length.
      {"DECLARE @n INT = 2.5 * 1.5", "DECLARE v_n INT = TRUNC(2.5 * 1.5);"},
      {"DECLARE @m VARCHAR(3) = 'abcd', @k CHAR(3) = 'abc'", "DECLARE v_m VARCHAR(3) = CAST('abcd' AS VARCHAR(3)); v_k CHAR(3) = 'abc';"},
      // A table variable is a temporary table (dropped first and moved behind BEGIN in a whole routine).
      {"DECLARE @t TABLE (id INT PRIMARY KEY, name VARCHAR(10) NOT NULL)",
       "CREATE TEMPORARY TABLE \"@t\" (id INT PRIMARY KEY, name VARCHAR(10) NOT NULL);"},
      {"DECLARE", "DECLARE"},
      {"DECLARE @a", "DECLARE @a"},
  };
  ExpectBodies(cases, {.lf = false});
}

TEST(Declare, SqlServerTargetKeepsItsForms) {
  const Case cases[] = {
      {"DECLARE @x AS INT", "DECLARE @x AS INT;"},
      {"DECLARE @a INT, @b INT DEFAULT 1", "DECLARE @a INT, @b INT = 1;"},
  };
  ExpectBodies(cases, {.target = SQL_SQLSERVER, .lf = false});
}

TEST(Declare, LastDeclarationAndVariables) {
  Scan body("DECLARE @a INT, @b VARCHAR(10) = 'x'\nSET @a = 1\nDECLARE @c INT");
  body.RunBody();
  SqlParser& p = body.parser();
  ASSERT_NE(SqlParserTestAccess::Routine(p).last_declaration, nullptr);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).last_declaration), "'x'");
  ASSERT_NE(SqlParserTestAccess::Routine(p).first_statement, nullptr);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).first_statement), "SET");
  ASSERT_EQ(SqlParserTestAccess::Routine(p).variables.count, 3);
  Token* b = SqlParserTestAccess::Routine(p).variables.head->next->token;
  EXPECT_EQ(TextOf(b), "v_b");
  EXPECT_EQ(b->data_class, DATA_STRING);
  EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(p).statement_start), "DECLARE");
}

TEST(Declare, NullTokens) {
  Scan scan("");
  EXPECT_FALSE(scan.parser().ParseDeclareStatement(nullptr));
  EXPECT_FALSE(scan.parser().ParseDeclareVariable(nullptr, nullptr, nullptr, 0));
}

TEST(Declare, InformixDefineListGetsOneTypePerName) {
  const Case cases[] = {
      {"DEFINE a, b INT;", "DECLARE a INT; b INT;"},
  };
  ExpectBodies(cases, {.source = SQL_INFORMIX, .lf = false});
}

TEST(Declare, SqlcodeVariableIsRemoved) {
  const Case cases[] = {
      {"DECLARE SQLCODE INT DEFAULT 0;\nSET x = 1;", "x := 1;"},
  };
  ExpectBodies(cases, {.source = SQL_DB2, .lf = false});
  const Case kept[] = {{"DECLARE SQLCODE INT DEFAULT 0;", "DECLARE SQLCODE INT DEFAULT 0;"}};
  ExpectBodies(kept, {.source = SQL_DB2, .target = SQL_DB2, .lf = false});
}

TEST(Declare, ConditionIsRecorded) {
  const char* text = "DECLARE c1 CONDITION FOR SQLSTATE '02000';";
  for (SqlDialect target : {SQL_POSTGRESQL, SQL_SQLSERVER, SQL_ORACLE}) {
    SCOPED_TRACE(target);
    Scan body(text, SQL_DB2, target);
    body.RunBody();
    ASSERT_EQ(SqlParserTestAccess::Routine(body.parser()).conditions.count, 1);
    EXPECT_EQ(TextOf(SqlParserTestAccess::Routine(body.parser()).conditions.head->Second()), "'02000'");
    EXPECT_EQ(body.Output(), target == SQL_POSTGRESQL ? text : "");
  }
}

}  // namespace

namespace {

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ExpectConverted;

// PL/pgSQL declares only in front of the body's BEGIN: a DECLARE after the
// first statement, in a branch, a loop or a nested block leaves there only
// the assignment of its initial value.
TEST(DeclareAnywhere, MovesToTheDeclarationSection) {
  const Case cases[] = {
      // After declarations in place: the moved one follows them.
      {"CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @a INT = 1\n  INSERT INTO t VALUES (@a)\n  DECLARE @b INT = @a + 1\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\n  DECLARE v_a INT = 1;\n  v_b INT;\nBEGIN\n  INSERT INTO t VALUES (v_a);\n"
       "  v_b := v_a + 1;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // No declaration before: the section opens after "$$".
      {"CREATE PROCEDURE p AS\nBEGIN\n  PRINT 'x'\n  DECLARE @b VARCHAR(10)\n  SET @b = 'y'\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n  v_b VARCHAR(10);\nBEGIN\n  RAISE NOTICE '%', 'x';\n  v_b := 'y';\n"
       "END;\n$$ LANGUAGE plpgsql;\n"},
      // A list in an IF: AS before the type goes, each name moves.
      {"CREATE PROCEDURE p @n INT AS\nBEGIN\n  IF @n > 0\n  BEGIN\n    DECLARE @x AS INT = 5, @y INT\n    SET @y = @x\n  END\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( vn INT) AS $$\nDECLARE\n    v_x INT;\n    v_y INT;\nBEGIN\n  IF vn > 0\n  THEN\n"
       "    v_x := 5;\n    v_y := v_x;\n  END IF;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // In a loop; a declaration without value leaves nothing, its comma neither.
      {"CREATE PROCEDURE p @n INT AS\nBEGIN\n  WHILE @n > 0\n  BEGIN\n    DECLARE @y INT, @x INT = 5\n    SET @n = @n - @x\n  END\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( vn INT) AS $$\nDECLARE\n    v_y INT;\n    v_x INT;\nBEGIN\n  WHILE vn > 0\n  LOOP\n"
       "    v_x := 5;\n    vn := vn - v_x;\n  END LOOP;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // A nested block is a statement: its declarations move out of it.
      {"CREATE PROCEDURE p AS\nBEGIN\n  BEGIN\n    DECLARE @x INT = 1;\n    SELECT @x;\n  END;\nEND\n",
       "CREATE OR REPLACE PROCEDURE p(INOUT cur refcursor DEFAULT NULL) AS $$\nDECLARE\n    v_x INT;\n"
       "BEGIN\n  BEGIN\n    v_x := 1;\n    OPEN cur FOR SELECT v_x;\n  END;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // Declared in both branches: declared once.
      {"CREATE PROCEDURE p @n INT AS\nBEGIN\n  IF @n = 1\n    DECLARE @x INT = 1\n  ELSE\n    DECLARE @X INT = 2\nEND\n",
       "CREATE OR REPLACE PROCEDURE p ( vn INT) AS $$\nDECLARE\n    v_x INT;\nBEGIN\n  IF vn = 1 THEN\n    v_x := 1;\n  ELSE\n"
       "    v_x := 2;\n  END IF;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // A cursor: OPEN then finds it declared.
      {"CREATE PROCEDURE p AS\nBEGIN\n  UPDATE t SET a = 1\n  DECLARE c1 CURSOR LOCAL FAST_FORWARD FOR SELECT TOP 2 a FROM t\n  OPEN c1\nEND\n",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n  c1 CURSOR FOR SELECT a FROM t LIMIT 2;\nBEGIN\n  c1 := NULL;\n"
       "  UPDATE t SET a = 1;\n  OPEN c1;\n"
       "  IF c1::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c1; END IF;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      {"CREATE FUNCTION f() RETURNS INT AS\nBEGIN\n  DECLARE @a INT = 1\n  SET @a = 2\n  DECLARE @b INT = @a\n  RETURN @b\nEND\n",
       "CREATE OR REPLACE  FUNCTION f() RETURNS INT AS $$\n  DECLARE v_a INT = 1;\n  v_b INT;\nBEGIN\n  v_a := 2;\n  v_b := v_a;\n"
       "  RETURN v_b;\nEND;\n$$ LANGUAGE plpgsql;\n"},
      // The opening DECLARE takes the letter case of the moved one.
      {"create procedure p as\nbegin\n  delete from t\n  declare @d int = 0\nend\n",
       "create or replace procedure p() as $$\ndeclare\n  v_d int;\nbegin\n  delete from t;\n  v_d := 0;\nend;\n$$ language plpgsql;\n"},
  };
  ExpectConverted(cases);
}

// A moved declaration writes in the section as it was written in place,
// whether its pieces are taken as one or one by one: a type in parentheses,
// in brackets or replaced, a comment, a "$", and gaps the writer acts on (a
// TAB or several spaces after text start a new line).
TEST(DeclareAnywhere, MovedDeclarationWritesAsItsPieces) {
  struct Form {
    const char* declared;
    const char* in_section;
  } forms[] = {
      {"@a DECIMAL(10, 2)", "  v_a DECIMAL(10, 2);"},
      {"@b [int]", "  v_b int;"},
      {"@c    INT", "  v_c\n    INT;"},
      {"@d\tINT", "  v_d\n\tINT;"},
      {"@e /* c */ INT", "  v_e /* c */ INT;"},
      {"@f$ INT", "  v_f$ INT;"},
      {"@g NVARCHAR(MAX)", "  v_g TEXT;"},
      {"@h  INT", "  v_h  INT;"},
      {"@i VARCHAR ( 20 )", "  v_i VARCHAR ( 20 );"},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.declared);
    const std::string out = ConvertRoutine(std::string("CREATE PROCEDURE p AS\r\nBEGIN\r\n  PRINT 'x'\r\n  DECLARE ") +
                                           f.declared + "\r\n  SET @v = 1\r\nEND\r\n");
    EXPECT_EQ(out.rfind(std::string("CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n") + f.in_section + "\nBEGIN\n", 0), 0u)
        << out;
  }
}

// Every executable statement ends the declarations, not only SET, IF and a query.
TEST(DeclareAnywhere, AnyStatementEndsTheDeclarations) {
  const char* const statements[] = {
      "INSERT INTO t VALUES (1)", "UPDATE t SET a = 1", "DELETE FROM t", "EXEC q", "PRINT 'x'",
      "TRUNCATE TABLE t",         "BEGIN TRY UPDATE t SET a = 1 END TRY BEGIN CATCH DELETE FROM t END CATCH",
  };
  for (const char* statement : statements) {
    SCOPED_TRACE(statement);
    std::string out = ConvertRoutine(std::string("CREATE PROCEDURE p AS\nBEGIN\n  ") + statement +
                                     "\n  DECLARE @v INT = 1\nEND\n");
    EXPECT_EQ(out.find("CREATE OR REPLACE PROCEDURE p() AS $$\nDECLARE\n  v_v INT;\nBEGIN\n"), 0u) << out;
    EXPECT_NE(out.find("\n  v_v := 1;\nEND;\n"), std::string::npos) << out;
  }
}

// A trigger function declares in front of its BEGIN too, with or without one
// in the source.
TEST(DeclareAnywhere, TriggerBodyDeclarations) {
  const Case cases[] = {
      {"CREATE TRIGGER trg ON tab AFTER INSERT AS\nBEGIN\n  DECLARE @n INT = 0;\n  SELECT @n = COUNT(*) FROM inserted;\nEND\n",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\nDECLARE\n  v_n INT;\nBEGIN\n  v_n := 0;\n"
       "  SELECT COUNT(*) INTO v_n FROM inserted;\nRETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER INSERT \n"
       "ON tab \nREFERENCING NEW TABLE AS INSERTED\nFOR EACH STATEMENT\nEXECUTE PROCEDURE trg_trigger_function();\n\n"},
      {"CREATE TRIGGER trg ON tab AFTER DELETE AS\n  DECLARE @n INT\n  SET @n = 1\nGO\n",
       "CREATE OR REPLACE FUNCTION trg_trigger_function()\nRETURNS TRIGGER\nAS $$\nDECLARE\n  v_n INT;\nBEGIN\n  v_n := 1;\n"
       "RETURN NULL;\nEND;\n$$ LANGUAGE PLPGSQL;\n\nCREATE OR REPLACE TRIGGER trg AFTER DELETE \nON tab \nFOR EACH STATEMENT\n"
       "EXECUTE PROCEDURE trg_trigger_function();\n\n \n"},
  };
  ExpectConverted(cases);
}

// SQL Server keeps its declarations where they stand.
TEST(DeclareAnywhere, SqlServerTargetKeepsThePlace) {
  std::string out = ConvertRoutine("CREATE PROCEDURE p AS\nBEGIN\n  PRINT 'x'\n  DECLARE @b INT = 1\nEND\n", SQL_SQLSERVER);
  EXPECT_NE(out.find("PRINT 'x'\n  DECLARE @b INT = 1"), std::string::npos) << out;
}

}  // namespace
