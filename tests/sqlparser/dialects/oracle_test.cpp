// Oracle: the EXCEPTION section of PL/SQL blocks; rownum limits, package
// calls, outer joins, collection assignments and SQL*Plus settings.
#include <gtest/gtest.h>

#include <string>

#include "TK/tk_test_support.h"
#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"
#include "sqlparser/statistics.h"

namespace {

using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::Scan;
using testing_sqlparser::ScriptConverter;

// Walks the text as a routine body.
std::string RunBody(const std::string& text, SqlDialect source, SqlDialect target) {
  // The scan holds both the input and the output, so it has to live until the converted text has
  // been taken from it.
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  // The text has no CREATE PROCEDURE header from which the parser could learn the routine kind, so
  // it is set by hand before the block is parsed.
  SqlParserTestAccess::Routine(p).object_type = ROUTINE_PROCEDURE;
  // The call takes a pointer to this count; the tests here look only at the text.
  int result_sets = 0;
  p.ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, &result_sets);
  return scan.OutputLf();
}

// PL/pgSQL has the same EXCEPTION section and the same two condition names, so the text passes
// unchanged. The input starts at EXCEPTION itself, with no BEGIN before it.
TEST(ExceptionSection, StaysForPostgres) {
  EXPECT_EQ(RunBody("EXCEPTION WHEN NO_DATA_FOUND THEN NULL; WHEN OTHERS THEN NULL;", SQL_ORACLE, SQL_POSTGRESQL),
            "EXCEPTION WHEN NO_DATA_FOUND THEN NULL; WHEN OTHERS THEN NULL;");
}

// In PL/SQL the word EXCEPTION is also a type, as in "e EXCEPTION;", so only a WHEN after it makes
// it a section. Here "x" follows and the parser must refuse.
TEST(ExceptionSection, WithoutWhenIsNotOne) {
  Scan scan("EXCEPTION x", SQL_ORACLE, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  // The caller reads the EXCEPTION token and hands it over; the method looks at what comes next.
  EXPECT_FALSE(p.ParseExceptionBlock(p.GetNextToken()));
}

// MySQL has no EXCEPTION section and wants handlers declared at the start of a block, so each WHEN
// moves from the end to the front with a BEGIN and END of its own. They are EXIT handlers because
// PL/SQL also leaves the block once an exception has been handled.
TEST(ExceptionSection, HandlersForMySql) {
  std::string out = RunBody("BEGIN\nNULL;\nEXCEPTION\nWHEN NO_DATA_FOUND THEN NULL;\nWHEN OTHERS THEN NULL;\nEND;", SQL_ORACLE,
                        SQL_MYSQL);
  EXPECT_NE(out.find("DECLARE EXIT HANDLER FOR NOT FOUND BEGIN NULL;\nEND;"), std::string::npos) << out;
  EXPECT_NE(out.find("DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN NULL;\nEND;"), std::string::npos) << out;
  // The newline is part of the search on purpose: "SQLEXCEPTION BEGIN" contains the bare word and
  // would match without it.
  EXPECT_EQ(out.find("EXCEPTION\n"), std::string::npos) << out;
  // If the block's own NULL came ahead of the handlers, it would be the first match and the order
  // would fail.
  EXPECT_LT(out.find("DECLARE EXIT"), out.find("NULL;\n")) << out;
}

// A rownum test becomes LIMIT only as a plain AND term of a SELECT's own WHERE; under OR, in
// brackets, or in UPDATE and DELETE it stays. The term goes together with its AND, or with WHERE
// if nothing else is left, and LIMIT is written at the end of that query, inside the brackets for
// a subquery. As statements, DBMS_OUTPUT.ENABLE disappears for PostgreSQL, PUT_LINE becomes RAISE
// NOTICE, and other package calls get PERFORM, which PL/pgSQL needs to call a function and drop
// its result.
TEST(OracleForms, RownumPackageCallsOuterJoinAndSettings) {
  // Worked limits: "<= 10" gives 10 and "< 10" gives 9. "= 1" gives 1 but "= 10" gives 0, since no
  // row can be numbered 10 before nine others have been accepted. "> 0" holds for every row, so it
  // is no limit and stays. For a parameter, "< n" gives GREATEST(n - 1, 0): with n = 0 the bare n
  // - 1 would be -1, and PostgreSQL rejects a negative LIMIT. The same n outside a routine is not
  // a known variable, so that query is left alone.
  const DialectCase cases[] = {
      // rownum in a query's WHERE condition is its row limit.
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum <= 10;", "SELECT a FROM t\nLIMIT 10;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum < 10;", "SELECT a FROM t\nLIMIT 9;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE ROWNUM = 1;", "SELECT a FROM t\nLIMIT 1;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE a = 1 AND rownum < 5;",
       "SELECT a FROM t WHERE a = 1\nLIMIT 4;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE RowNum <= 5 AND a = 1 ORDER BY a;",
       "SELECT a FROM t WHERE a = 1 ORDER BY a\nLIMIT 5;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE rownum <= 3;",
       "SELECT * FROM (SELECT a FROM t ORDER BY a)\nLIMIT 3;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE id IN (SELECT id FROM u WHERE rownum <= 5) AND b = 1;",
       "SELECT a FROM t WHERE id IN (SELECT id FROM u\nLIMIT 5) AND b = 1;"},
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p IS\nBEGIN\n  SELECT a INTO v FROM t WHERE b = 1 AND rownum = 1;\nEND;\n/",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n  SELECT a INTO v FROM t WHERE b = 1\n  LIMIT 1;\nEND;\n"
       "$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum <= 2 AND (a = 1 OR b = 2) GROUP BY a;",
       "SELECT a FROM t WHERE (a = 1 OR b = 2) GROUP BY a\nLIMIT 2;"},
      {SQL_ORACLE, SQL_MYSQL, "SELECT a FROM t WHERE rownum <= 10;", "SELECT a FROM t\nLIMIT 10;"},
      {SQL_ORACLE, SQL_ORACLE, "SELECT a FROM t WHERE rownum <= 10;", "SELECT a FROM t WHERE rownum <= 10;"},
      // rownum counts the rows returned from 1: these return none.
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum > 10;", "SELECT a FROM t\nLIMIT 0;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum >= 2;", "SELECT a FROM t\nLIMIT 0;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE RowNum = 10;", "SELECT a FROM t\nLIMIT 0;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum < 1;", "SELECT a FROM t\nLIMIT 0;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE a = 1 AND rownum <= 0;", "SELECT a FROM t WHERE a = 1\nLIMIT 0;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum = 10 AND rownum <= 3;", "SELECT a FROM t\nLIMIT 0;"},
      // A variable or parameter as the limit.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p(n IN NUMBER) IS\nBEGIN\n  SELECT a INTO v FROM t WHERE b = 1 AND rownum <= n;\nEND;\n/", 
       "CREATE OR REPLACE PROCEDURE p(n INT) AS $$\nBEGIN\n  SELECT a INTO v FROM t WHERE b = 1\n  LIMIT n;\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p(n IN NUMBER) IS\nBEGIN\n  SELECT a INTO v FROM t WHERE rownum < n;\nEND;\n/", 
       "CREATE OR REPLACE PROCEDURE p(n INT) AS $$\nBEGIN\n  SELECT a INTO v FROM t\n  LIMIT GREATEST(n - 1, 0);\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, SQL_ORACLE,
       "CREATE PROCEDURE p(n IN NUMBER) IS\nBEGIN\n  SELECT a INTO v FROM t WHERE rownum <= n;\nEND;\n/", 
       "CREATE OR REPLACE PROCEDURE p(n NUMBER) IS\nBEGIN\n  SELECT a INTO v FROM t WHERE rownum <= n;\nEND;\n/"},
      // No limit: these stay as written.
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum > 0;", "SELECT a FROM t WHERE rownum > 0;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum <= n;", "SELECT a FROM t WHERE rownum <= n;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum <= 10 + 1;",
       "SELECT a FROM t WHERE rownum <= 10 + 1;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE a = 1 OR rownum < 5;",
       "SELECT a FROM t WHERE a = 1 OR rownum < 5;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE rownum < 5 AND a = 1 OR b = 2;",
       "SELECT a FROM t WHERE rownum < 5 AND a = 1 OR b = 2;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t WHERE (rownum < 5);", "SELECT a FROM t WHERE (rownum < 5);"},
      {SQL_ORACLE, SQL_POSTGRESQL, "DELETE FROM t WHERE a = 1 AND rownum <= 1;",
       "DELETE FROM t WHERE a = 1 AND rownum <= 1;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "UPDATE t SET a = 1 WHERE rownum <= 1;", "UPDATE t SET a = 1 WHERE rownum <= 1;"},
      // Package calls: DBMS_OUTPUT by target, the others as written.
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p IS\nBEGIN\n  DBMS_OUTPUT.ENABLE(20000);\n  DBMS_OUTPUT.PUT_LINE('Done');\nEND;\n/",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n  RAISE NOTICE '%', 'Done';\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, SQL_SQLSERVER,
       "CREATE PROCEDURE p IS\nBEGIN\n  DBMS_OUTPUT.PUT_LINE('Done');\nEND;\n/",
       "CREATE PROCEDURE p AS\nBEGIN\nSET NOCOUNT ON;\n  PRINT 'Done';\nEND;\nGO"},
      {SQL_ORACLE, SQL_POSTGRESQL,
       "CREATE PROCEDURE p IS\nBEGIN\n  dbms_output.enable;\n  dbms_output.put_line('a' || x);\n"
       "  DBMS_OUTPUT.NEW_LINE();\n  DBMS_LOB.FREETEMPORARY(v);\nEND;\n/",
       "CREATE OR REPLACE PROCEDURE p() AS $$\nBEGIN\n  raise notice '%', 'a' || x;\n"
       "  PERFORM DBMS_OUTPUT.NEW_LINE();\n  PERFORM DBMS_LOB.FREETEMPORARY(v);\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_ORACLE, SQL_MYSQL, "CREATE PROCEDURE p IS\nBEGIN\n  DBMS_OUTPUT.PUT_LINE('Done');\nEND;\n/",
       "DELIMITER //\n\nCREATE PROCEDURE p()\nBEGIN\n  PUT_LINE('Done');\nEND;\n//\n\nDELIMITER ;\n\n"},
      {SQL_ORACLE, SQL_ORACLE, "CREATE PROCEDURE p IS\nBEGIN\n  DBMS_OUTPUT.PUT_LINE('Done');\nEND;\n/",
       "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  DBMS_OUTPUT.PUT_LINE('Done');\nEND;\n/"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT SYS.DBMS_LOB.GETLENGTH(x), utl_raw.length(y) FROM t;",
       "SELECT SYS.DBMS_LOB.GETLENGTH(x), utl_raw.length(y) FROM t;"},
      // The outer-join marker stays.
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t, u WHERE t.id = u.id(+);",
       "SELECT a FROM t, u WHERE t.id = u.id(+);"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SELECT a FROM t, u WHERE t.id(+) = u.id AND u.b = 1;",
       "SELECT a FROM t, u WHERE t.id(+) = u.id AND u.b = 1;"},
      // SQL*Plus settings.
      {SQL_ORACLE, SQL_POSTGRESQL, "SET SERVEROUTPUT ON;\nSET DEFINE OFF;",
       "/* SET SERVEROUTPUT ON; */\n/* SET DEFINE OFF; */"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SET DEFINE OFF\nSELECT a FROM t;", "/* SET DEFINE OFF */\nSELECT a FROM t;"},
      {SQL_ORACLE, SQL_POSTGRESQL, "SET SERVEROUTPUT ON SIZE 1000000;", "/* SET SERVEROUTPUT ON SIZE 1000000; */"},
      {SQL_ORACLE, SQL_ORACLE, "SET DEFINE OFF;", "SET DEFINE OFF;"},
      // From T-SQL, RowNum is a column and DBMS_OUTPUT no package.
      {SQL_SQLSERVER, SQL_POSTGRESQL, "SELECT a FROM t WHERE RowNum > 10;", "SELECT a FROM t WHERE RowNum > 10;"},
      {SQL_SQLSERVER, SQL_POSTGRESQL, "SELECT a FROM t WHERE RowNum <= 10;",
       "SELECT a FROM t WHERE RowNum <= 10;"},
      {SQL_SQLSERVER, SQL_POSTGRESQL, "UPDATE t SET a = 1 WHERE RowNum < 10;",
       "UPDATE t SET a = 1 WHERE RowNum < 10;"},
      {SQL_SQLSERVER, SQL_POSTGRESQL, "DELETE FROM t WHERE RowNum <= 10;", "DELETE FROM t WHERE RowNum <= 10;"},
      {SQL_SQLSERVER, SQL_POSTGRESQL, "SELECT DBMS_OUTPUT.PUT_LINE('x');", "SELECT DBMS_OUTPUT.PUT_LINE('x');"},
  };
  // Rows whose expected text equals the input matter as much as the others: they mark where a
  // conversion has to hold back, so a wider rule that breaks one of them changes the meaning of a
  // query.
  ExpectDialects(cases);
}

// An element of a collection variable: Java output calls put, other output
// keeps the assignment; anything else is given back unread.
TEST(OracleForms, CollectionElementAssignment) {
  const struct {
    const char* input;
    int16_t language;
    // The expected return value; when false, the test also checks which token is read next.
    bool taken;
    // For refused rows this equals the input, which shows that nothing was lost or written twice.
    const char* expected;
  } cases[] = {
      {"m m(k) := v + 1;", LANGUAGE_JAVA, true, "m m.put(k, v + 1);"},
      {"m m(k) := v + 1;", LANGUAGE_SQL, true, "m m(k) := v + 1;"},
      {"m m(k, j) := v;", LANGUAGE_JAVA, false, "m m(k, j) := v;"},
      {"m m(k) = v;", LANGUAGE_JAVA, false, "m m(k) = v;"},
      {"m x(k) := v;", LANGUAGE_JAVA, false, "m x(k) := v;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Scan scan(c.input, SQL_ORACLE, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    // Set before the assignment is parsed, as it alone decides the form: the same "m(k) := v + 1"
    // becomes "m.put(k, v + 1)" for Java and stays as it is for SQL.
    SqlParserTestAccess::Language(p) = c.language;
    // The first "m" of each input stands in for a declaration: it is read, marked as a user type
    // and registered as a variable. In the last row the assignment is to x, which was not
    // registered, so it is refused although its shape is right.
    Token* declared = p.GetNextToken();
    declared->subclass = SUBCLASS_USER_TYPE;
    p.AddVariable(declared);
    Token* name = p.GetNextToken();
    // The other refusals come from the shape: "m(k, j)" has two subscripts, and "m(k) = v" uses
    // "=" instead of ":=".
    EXPECT_EQ(p.ParseAssociativeArrayAssignment(name), c.taken);
    if (!c.taken) {
      // Given back: the next read is the "(" after the name.
      Token* next = p.GetNextToken();
      EXPECT_TRUE(next != nullptr && next->chr == '(');
      // Returned once more so that ReadAll below still meets the bracket and the whole text can be
      // compared.
      p.PushBack(next);
    }
    EXPECT_EQ(scan.ReadAll().OutputLf(), c.expected);
  }
}

// The statistics collector sees the outer-join marker and the package calls;
// recording never changes the output.
TEST(OracleForms, Recorded) {
  // The marker sits in a subquery of an UPDATE inside a routine, so it has to be noticed at depth
  // and not just in a top-level SELECT.
  const std::string text =
      "CREATE PROCEDURE p IS\nBEGIN\n  DBMS_OUTPUT.PUT_LINE('Done');\n"
      "  UPDATE t SET a = 1 WHERE EXISTS (SELECT 1 FROM u WHERE t.id = u.id(+));\nEND;\n/";
  // The baseline comes from a converter of its own with no collector attached, so no state carries
  // over into the second run.
  ScriptConverter plain(SQL_ORACLE, SQL_POSTGRESQL);
  const std::string without = plain.Convert(text);

  // Declared before the collector that uses its path, so it is destroyed after it.
  temp_folder folder;
  ConversionStats stats(folder.path());
  ScriptConverter converter(SQL_ORACLE, SQL_POSTGRESQL);
  // The collector has to be attached before Convert, as recording happens while the text is being
  // converted.
  converter.parser().AttachStatistics(&stats, "p");
  EXPECT_EQ(converter.Convert(text), without);
  // The parser was given the address of a local object, so it is detached as soon as the
  // conversion is done.
  converter.parser().AttachStatistics(nullptr, "");

  // ASSERT stops here if the key is absent, before at() is called with it.
  ASSERT_EQ(stats.outer_join_records.count("Outer join (+)"), 1u);
  const StatsRecord& join = stats.outer_join_records.at("Outer join (+)");
  EXPECT_EQ(join.description, "Oracle outer join (+) syntax");
  // The recorded text is just the marked column, not the whole comparison "t.id = u.id(+)".
  EXPECT_EQ(join.occurrences.at(0).source_text, "u.id(+)");
  // The key is the Oracle name from the source, although the PostgreSQL output has RAISE NOTICE in
  // its place.
  ASSERT_EQ(stats.package_call_records.count("DBMS_OUTPUT.PUT_LINE"), 1u);
  EXPECT_EQ(stats.package_call_records.at("DBMS_OUTPUT.PUT_LINE").description,
            "Place line in the buffer or print line");
}

}  // namespace
