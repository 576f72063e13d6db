// Host-language output: the Java helpers and the COBOL host-program pre-pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TK/tk_excep.h"
#include "sqlparser/host_output.h"
#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::Scan;
using testing_sqlparser::ScriptConverter;

// Two kinds of host-language output are covered here. The Java helpers are called directly, on
// type names or on tokens taken from a Scan, and their edits are read back from the scan's output.
// COBOL programs go through ConvertCobol, which sets the parser's mode before converting and can
// report whether a COBOL converter was created. Since the generated PL/SQL is long, those tests
// mostly search it for fragments that must or must not appear instead of comparing it whole.
TEST(JavaOutput, TypesAndSuffix) {
  struct TypeCase {
    const char* sql;
    const char* java;
  };
  // Type names match without regard to case but only as whole words: INTEGERS is not taken for
  // INTEGER and falls to Object, as the empty name does.
  const TypeCase types[] = {
      {"NUMBER", "Double"}, {"number", "Double"}, {"INT", "Integer"}, {"Integer", "Integer"},
      {"VARCHAR2", "Object"}, {"INTEGERS", "Object"}, {"", "Object"},
  };
  for (const TypeCase& c : types) {
    SCOPED_TRACE(c.sql);
    EXPECT_STREQ(JavaOutput::GetJavaType(c.sql), c.java);
  }
  // A null name gives null back, not the Object fallback.
  EXPECT_EQ(JavaOutput::GetJavaType(nullptr), nullptr);

  Scan scan("total", SQL_ORACLE, SQL_POSTGRESQL);
  Token* t = scan.parser().GetNextToken();
  // The suffix is added on each call with no check for an earlier one, so a caller that visits a
  // token twice gets OutOut.
  JavaOutput::AddOutSuffix(t);
  JavaOutput::AddOutSuffix(t);
  EXPECT_EQ(scan.Output(), "totalOutOut");
}

TEST(JavaOutput, SplitStringLiteral) {
  Scan scan("SELECT a\n  FROM t\r\n  WHERE b = 1", SQL_ORACLE, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* first = p.GetNextToken();
  // The rest of the text has to be tokenized first; until then GetLastToken would not return the
  // end of the statement.
  scan.ReadAll();
  JavaOutput java(&p);
  java.SplitStringLiteral(first, p.GetLastToken());
  // Each source line becomes its own quoted piece, with the quote opened after the indentation and
  // the + placed before the line break. The input mixes LF and CRLF, and the comparison expects LF
  // alone.
  EXPECT_EQ(scan.OutputLf(), "\"SELECT a\" +\n  \"FROM t\" +\n  \"WHERE b = \"1");
}

// A COBOL program converted with `_mode` 3.
std::string ConvertCobol(const std::string& program, SqlDialect target, int16_t mode = MODE_COBOL_HOST,
                         bool* made = nullptr, SqlDialect source = SQL_DB2) {
  ScriptConverter converter(source, target);
  // The mode must be in place before Convert runs, as it decides whether the COBOL pre-pass takes
  // part.
  SqlParserTestAccess::Mode(converter.parser()) = mode;
  std::string out = converter.Convert(program);
  // This has to be read before returning, because the parser goes away with the local converter.
  if (made != nullptr) *made = SqlParserTestAccess::Cobol(converter.parser()) != nullptr;
  return out;
}

TEST(CobolPrePass, OracleProgram) {
  struct CobolCase {
    const char* program;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The picture decides the type: 9(5) gives NUMBER(5), and XXX is counted to give VARCHAR2(3).
  // Names declared in the DATA DIVISION get the v_ prefix wherever they are used, so MOVE A TO B
  // gives v_B := v_A; in the program without declarations the same statement gives B := A.
  const CobolCase cases[] = {
      {"DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 WS-COUNT PIC 9(5).\n", {"v_WS_COUNT NUMBER(5);"},
       {"01", "PIC", "WORKING-STORAGE", "DIVISION"}},
      {"DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 WS-NAME PIC XXX.\n", {"v_WS_NAME VARCHAR2(3);"}, {"XXX"}},
      {"DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 A PIC 9(5).\n01 B PIC 9(5).\n"
       "PROCEDURE DIVISION.\nMOVE A TO B.\n",
       {"v_B := v_A;"}, {"MOVE", " TO "}},
      {"DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 X PIC 9(1).\n01 Y PIC 9(1).\n"
       "PROCEDURE DIVISION.\nIF X = 1 MOVE 1 TO Y.\n",
       {"IF v_X = 1 THEN", "v_Y := 1;", "\nEND IF;"}, {}},
      {"PROCEDURE DIVISION.\nMOVE A TO B.\n", {"B := A;"}, {"MOVE", "."}},
      {"PROCEDURE DIVISION.\nGOBACK.\n", {"\nEND;\n/"}, {"GOBACK"}},
  };
  for (const CobolCase& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string out = ConvertCobol(c.program, SQL_ORACLE);
    for (const std::string& part : c.present) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    for (const std::string& part : c.absent) EXPECT_EQ(out.find(part), std::string::npos) << part << "\n" << out;
  }
  const std::string out = ConvertCobol("PROCEDURE DIVISION.\nGOBACK.", SQL_ORACLE);
  // The ending is seven characters long. On a shorter output the subtraction below would wrap
  // around and substr would throw, so the test stops here first.
  ASSERT_GE(out.size(), 7u);
  EXPECT_EQ(out.substr(out.size() - 7), "\nEND;\n/");
}

TEST(CobolPrePass, RecordsAndEmbeddedSql) {
  const std::string records =
      "DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 REC.\n05 A PIC X(3).\n05 B PIC 9(2).\n"
      "PROCEDURE DIVISION.\nEXEC SQL SELECT c INTO :A FROM t END-EXEC.\nGOBACK.";
  const std::string out = ConvertCobol(records, SQL_ORACLE);
  EXPECT_NE(out.find("TYPE v_REC IS RECORD (\nv_A VARCHAR2(3),\nv_B NUMBER(2));"), std::string::npos) << out;
  EXPECT_NE(out.find("SELECT c INTO v_A FROM t;"), std::string::npos) << out;
  EXPECT_EQ(out.find("EXEC"), std::string::npos) << out;
  const std::string nested = ConvertCobol(
      "DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 R.\n05 A PIC X(2).\n05 S.\n10 B PIC 9(2).\n05 C PIC X(1).", SQL_ORACLE);
  // PL/SQL needs a record type declared before another type uses it, so the inner group S must
  // come out ahead of R although the COBOL text opens R first.
  EXPECT_LT(nested.find("TYPE v_S IS RECORD (\nv_B NUMBER(2));"), nested.find("TYPE v_R IS RECORD (")) << nested;
  // Inside the outer record the group is a field that carries the same name as its type.
  EXPECT_NE(nested.find("v_S v_S"), std::string::npos) << nested;
  const std::string cursors =
      "DATA DIVISION.\nWORKING-STORAGE SECTION.\nEXEC SQL INCLUDE SQLCA END-EXEC.\n"
      "EXEC SQL DECLARE C1 CURSOR FOR SELECT a FROM t END-EXEC.\n"
      "PROCEDURE DIVISION.\nEXEC SQL OPEN C1 END-EXEC.\nGOBACK.";
  // INCLUDE SQLCA leaves no trace, and the cursor query moves from the FOR form to Oracle's CURSOR
  // ... IS.
  const std::string oracle = ConvertCobol(cursors, SQL_ORACLE);
  EXPECT_NE(oracle.find("CURSOR C1 IS SELECT a FROM t;"), std::string::npos) << oracle;
  EXPECT_NE(oracle.find("OPEN C1;"), std::string::npos) << oracle;
  EXPECT_EQ(oracle.find("SQLCA"), std::string::npos) << oracle;
  const std::string mysql = ConvertCobol(cursors, SQL_MYSQL);
  EXPECT_NE(mysql.find("C1 CURSOR FOR SELECT a FROM t;"), std::string::npos) << mysql;
  EXPECT_EQ(mysql.find("DECLARE"), std::string::npos) << mysql;
  // Cut-off programs end without a fault.
  const char* cut[] = {"01", "PIC", "IF", "MOVE", "MOVE A", "MOVE A TO", "EXEC SQL", "EXEC SQL SELECT",
                       "PROCEDURE DIVISION USING", "DATA DIVISION.\nWORKING-STORAGE SECTION.\n01 A PIC X(",
                       "DATA DIVISION.\nLINKAGE SECTION.\n01 A.\n05", "IDENTIFICATION DIVISION.\nPROGRAM-ID."};
  std::string deep = "DATA DIVISION.\nWORKING-STORAGE SECTION.\n";
  // Every level number is higher than the one before, so each group nests in the previous one,
  // 4,999 levels deep. Such input must end in a tk_exception, not in exhausted stack space.
  for (int level = 1; level < 5000; ++level) deep += std::to_string(level) + " G" + std::to_string(level) + ".\n";
  EXPECT_THROW(ConvertCobol(deep, SQL_ORACLE), tk_exception);
  for (const char* text : cut) {
    SCOPED_TRACE(text);
    // Some output must remain even when a statement or picture breaks off in the middle.
    EXPECT_FALSE(ConvertCobol(text, SQL_ORACLE).empty());
    EXPECT_FALSE(ConvertCobol(text, SQL_POSTGRESQL).empty());
  }
}

TEST(CobolPrePass, ProcedureHeaderFromLinkage) {
  const std::string program =
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. PAY.\nDATA DIVISION.\nLINKAGE SECTION.\n01 AMOUNT PIC 9(7).\n"
      "01 CODE PIC X(4).\nPROCEDURE DIVISION USING AMOUNT, CODE.\nGOBACK.\n";
  // This program is read with Oracle as the source, not the helper's DB2 default; the null only
  // fills the place of the made argument before it.
  const std::string out = ConvertCobol(program, SQL_ORACLE, MODE_COBOL_HOST, nullptr, SQL_ORACLE);
  // Oracle allows no length on a parameter's type, so 9(7) becomes plain NUMBER in the header. The
  // sized form survives in the comments checked next.
  EXPECT_NE(out.find("CREATE OR REPLACE PROCEDURE PAY(p_AMOUNT NUMBER, p_CODE VARCHAR2)\nIS"), std::string::npos)
      << out;
  EXPECT_NE(out.find("/* p_AMOUNT NUMBER(7); */\n/* p_CODE VARCHAR2(4); */"), std::string::npos) << out;
}

TEST(CobolPrePass, OnlyInCobolMode) {
  // Starting from true shows that the false checked below was written by the helper.
  bool made = true;
  const std::string sql = "SELECT a FROM t;";
  EXPECT_EQ(ConvertCobol(sql, SQL_ORACLE, MODE_NORMAL, &made), sql);
  EXPECT_FALSE(made);
  ConvertCobol("PROCEDURE DIVISION.\n", SQL_ORACLE, MODE_COBOL_HOST, &made);
  EXPECT_TRUE(made);
  // One converter a text, each deleted with the next or with the parser.
  ScriptConverter converter(SQL_DB2, SQL_ORACLE);
  SqlParserTestAccess::Mode(converter.parser()) = MODE_COBOL_HOST;
  // Two conversions on one parser exercise the replacement of the first COBOL converter by the
  // second.
  converter.Convert("PROCEDURE DIVISION.\n");
  converter.Convert("PROCEDURE DIVISION.\n");
  EXPECT_EQ(SqlParserTestAccess::Language(converter.parser()), LANGUAGE_PLSQL_HOST);
  // The T-SQL conversion makes none.
  ScriptConverter tsql;
  tsql.Convert("CREATE PROCEDURE p AS SELECT 1");
  EXPECT_EQ(SqlParserTestAccess::Cobol(tsql.parser()), nullptr);
}

}  // namespace
