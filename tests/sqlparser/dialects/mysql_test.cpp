// MySQL: CREATE options, dump-header SET statements, CREATE DATABASE options,
// DELIMITER lines, the NOT FOUND handler and hoisted cursor declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sqlparser/parser_access.h"
#include "sqlparser/routine_convert.h"
#include "sqlparser/scan_fixture.h"

namespace {

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::DialectCase;
using testing_sqlparser::ExpectDialects;
using testing_sqlparser::Scan;

// MySQL text is converted for several targets and searched for fragments that must or must not
// remain, with exact counts where a line could be repeated by mistake. Other tests call the
// readers for CREATE options and delimiter lines directly on a Scan, and check both the answer and
// where the parser stands afterwards. T-SQL input goes through the CREATE options reader too, to
// show that it is left alone.
size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after the start of a match, so overlapping matches count:
  // "aa" is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(MySqlForms, SqlServerTextIsGivenBack) {
  // The CREATE options reader sees every word after CREATE.
  const char* words[] = {"PROCEDURE p", "FUNCTION f", "TRIGGER t", "TABLE t", "SQL x", "SQL SECURITY", "VIEW v"};
  for (const char* text : words) {
    SCOPED_TRACE(text);
    Scan scan(text, SQL_SQLSERVER, SQL_POSTGRESQL);
    SqlParser& p = scan.parser();
    Token* first = p.GetNextToken();
    // The reader is given the first word itself, not CREATE. SQL x and SQL SECURITY begin like a
    // MySQL option but must be refused for this source as well.
    EXPECT_FALSE(p.ParseCreateOptions(first));
    Token* next = p.GetNextToken();
    ASSERT_NE(next, nullptr);
    // The blank between the two words is a token of its own, so the first word is two steps back.
    EXPECT_EQ(next->prev->prev, first);  // the word after the one given, nothing skipped
  }
  // A T-SQL trigger has no delimiter line: the text after it stays.
  const std::string trigger = "CREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  SET NOCOUNT ON;\nEND;\n";
  const std::string converted = ConvertRoutine(trigger);
  EXPECT_NE(converted.find("CREATE OR REPLACE TRIGGER tr"), std::string::npos);
  EXPECT_EQ(converted.find("GO"), std::string::npos);
}

TEST(MySqlForms, SourceAndTargetMySql) {
  struct MySqlCase {
    SqlDialect target;
    const char* input;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Both cursors share one not_found flag. It starts at 0, so the first OPEN needs no reset, but
  // the loop over c1 may leave it at 1 and it must be cleared before c2 is opened.
  const std::string two_opens =
      "CREATE PROCEDURE p()\nBEGIN\n  DECLARE v INT;\n  DECLARE c1 CURSOR FOR SELECT a FROM t;\n"
      "  DECLARE c2 CURSOR FOR SELECT b FROM t;\n  OPEN c1;\n  FETCH c1 INTO v;\n  CLOSE c1;\n"
      "  OPEN c2;\n  FETCH c2 INTO v;\n  CLOSE c2;\n"
      "  FOR r IN (SELECT a FROM t) LOOP\n    SET v = 1;\n  END LOOP;\nEND;\n";
  // The query lists a and then c0 to c399, long enough to show that hoisting carries a cursor
  // declaration of any such length in full.
  std::string cursor_query = "SELECT a";
  for (int i = 0; i < 400; ++i) cursor_query += ", c" + std::to_string(i);
  // The cursor is declared after SET v = 1, but MySQL wants declarations ahead of statements, so
  // the expected output has it directly below DECLARE v.
  const std::string long_cursor = "CREATE PROCEDURE p()\nBEGIN\n  DECLARE v INT;\n  SET v = 1;\n  DECLARE c CURSOR FOR " +
                                  cursor_query + " FROM t;\n  OPEN c;\nEND;\n";
  // The fragments also pin down smaller rules. The // line becomes / for Oracle and GO for SQL
  // Server. DEFINER and the other view options go for foreign targets but stay for MySQL. SET
  // NAMES is commented out only when the target is not MySQL. Oracle gets a password placeholder,
  // not the database name. Inline INDEX and KEY entries leave the column list and follow the table
  // as separate CREATE INDEX statements.
  const MySqlCase cases[] = {
      {SQL_MYSQL, two_opens.c_str(),
       {"\nDECLARE not_found INT DEFAULT 0;", "\nDECLARE CONTINUE HANDLER FOR NOT FOUND SET not_found = 1;",
        "SET NOT_FOUND = 0;\n  OPEN c2;"},
       {"SET NOT_FOUND = 0;\n  OPEN c1;"}},
      {SQL_ORACLE, "CREATE PROCEDURE p()\nBEGIN\n  SET v = 1;\nEND;\n//\n", {"END;\n/"}, {"//"}},
      {SQL_SQLSERVER, "CREATE PROCEDURE p()\nBEGIN\n  SET v = 1;\nEND;\n//\n", {"\nGO"}, {"//"}},
      {SQL_ORACLE, "CREATE DATABASE shop CHARACTER SET utf8;",
       {"IDENTIFIED BY <password>", "USER shop", "/* CHARACTER SET utf8 */"}, {"IDENTIFIED BY shop"}},
      {SQL_POSTGRESQL, "CREATE DEFINER = root@localhost PROCEDURE p()\nBEGIN\n  SET v = 1;\nEND;\n",
       {"CREATE"}, {"DEFINER", "localhost"}},
      {SQL_ORACLE, "CREATE ALGORITHM=MERGE DEFINER=`root`@`%` SQL SECURITY DEFINER VIEW v AS SELECT 1;",
       {"CREATE VIEW v AS SELECT 1"}, {"root", "MERGE", "SECURITY"}},
      {SQL_MYSQL, "CREATE DEFINER = root@localhost SQL SECURITY INVOKER VIEW v AS SELECT 1;",
       {"DEFINER = root@localhost SQL SECURITY INVOKER"}, {}},
      {SQL_POSTGRESQL, "SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0;",
       {"/* SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0; */"}, {}},
      {SQL_POSTGRESQL, "SET NAMES utf8;", {"/* SET NAMES utf8; */"}, {}},
      {SQL_MYSQL, "SET NAMES utf8;", {"SET NAMES utf8;"}, {"/*"}},
      {SQL_ORACLE, "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n  SET NEW.c = 1;\nEND;\n//\n",
       {":NEW.c := 1;", "END;\n/"}, {"//"}},
      {SQL_POSTGRESQL, "CREATE TABLE t (id INT, name VARCHAR(10), INDEX ix_name (name), KEY k2 (id));",
       {"CREATE TABLE t (id INT, name VARCHAR(10));\n\nCREATE INDEX ix_name ON t (name);\nCREATE INDEX k2 ON t (id);"},
       {}},
      {SQL_MYSQL, long_cursor.c_str(), {"DECLARE v INT;\n\nDECLARE c CURSOR FOR " + cursor_query + " FROM t;"}, {}},
  };
  for (const MySqlCase& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string out = ConvertRoutineFrom(SQL_MYSQL, c.input, c.target);
    for (const std::string& part : c.present) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    for (const std::string& part : c.absent) EXPECT_EQ(out.find(part), std::string::npos) << part << "\n" << out;
  }
  // A substring search cannot tell one reset from two, hence the count; it also shows that the FOR
  // loop adds none.
  EXPECT_EQ(CountOf(ConvertRoutineFrom(SQL_MYSQL, two_opens, SQL_MYSQL), "SET NOT_FOUND = 0;"), 1u);
  // The last column must occur once: the declaration is moved up, not copied, and nothing is left
  // at its old place.
  EXPECT_EQ(CountOf(ConvertRoutineFrom(SQL_MYSQL, long_cursor, SQL_MYSQL), "c399"), 1u);
}

TEST(MySqlForms, DelimiterLine) {
  struct LineCase {
    SqlDialect target;
    const char* input;
    bool read;
    const char* output;
  };
  // The answer and the rewrite are separate: "/ /" is read as a delimiter line yet stays as
  // written for Oracle, and // is read for MySQL but needs no change. A word such as x is no
  // delimiter and must give false.
  const LineCase cases[] = {
      {SQL_ORACLE, "//", true, "/"},
      {SQL_SQLSERVER, "//", true, "GO"},
      {SQL_ORACLE, "@@", true, "/"},
      {SQL_MYSQL, "//", true, "//"},
      {SQL_ORACLE, "/ /", true, "/ /"},
      {SQL_ORACLE, "x", false, "x"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.input);
    Scan scan(std::string("END;\n") + c.input, SQL_MYSQL, c.target);
    SqlParser& p = scan.parser();
    // END and its semicolon are taken first, because ParseDelimiterLine gets no token and works
    // from the current position, which has to be at the end of the statement.
    p.GetNextToken();
    p.GetNextToken();
    EXPECT_EQ(p.ParseDelimiterLine(), c.read);
    // Reading on to the end shows that a refused line is still there for the next reader.
    scan.ReadAll();
    EXPECT_EQ(scan.OutputLf(), std::string("END;\n") + c.output);
  }
}

// UNSIGNED after a parameter's type is MySQL's alone: the rest of the list
// reads on as usual.
TEST(MySqlForms, UnsignedParameterTypes) {
  // UNSIGNED goes for PostgreSQL and stays for MySQL. A second parameter follows it in each row,
  // so a reader that stopped at UNSIGNED would lose or garble b.
  const DialectCase cases[] = {
      {SQL_MYSQL, SQL_POSTGRESQL, "CREATE PROCEDURE p(IN a INT UNSIGNED, IN b INT)\nBEGIN\n  SET b = a;\nEND;", 
       "CREATE OR REPLACE PROCEDURE p(a INT, b INT)\nAS $$\nBEGIN\n  b := a;\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_MYSQL, SQL_POSTGRESQL, "CREATE FUNCTION f(a INT UNSIGNED, b BIGINT UNSIGNED) RETURNS INT\nBEGIN\n  RETURN a + b;\nEND;",
       "CREATE OR REPLACE  FUNCTION f(a INT, b BIGINT) RETURNS INT\nAS $$\nBEGIN\n  RETURN a + b;\nEND;\n$$ LANGUAGE plpgsql;"},
      {SQL_MYSQL, SQL_MYSQL, "CREATE PROCEDURE p(IN a INT UNSIGNED, IN b INT)\nBEGIN\n  SET b = a;\nEND;", 
       "DELIMITER //\n\nCREATE PROCEDURE p(a INT UNSIGNED, b INT)\nBEGIN\n  SET b = a;\nEND;"},
  };
  ExpectDialects(cases);
}

}  // namespace
