// The statement loop's machinery: the dispatcher, statement ends and GO, the
// block walker and the fall-back statements.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

// Checks how a T-SQL text is split into statements and how each one is ended. Convert runs a whole
// text, while the other tests build a Scan, read by hand the tokens a caller would have consumed,
// and call a single step: the dispatcher, a semicolon or GO method, the block walker or the
// assignment fall-back. They then check the next token as well as the output, because one step
// hands over to the following one through the reading position. The routine's object_type is set
// where a step depends on being inside a routine, and its begin_stack must be empty again after a
// walk.
std::string Convert(const std::string& text, SqlDialect target = SQL_POSTGRESQL) {
  SqlParser p;
  p.SetDialects(SQL_SQLSERVER, target);
  char* out = nullptr;
  uint32_t len = 0;
  p.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &len, nullptr);
  std::string result = out != nullptr ? std::string(out, len) : std::string();
  // The caller owns the buffer and frees it as an array. It may still be null here, which delete[]
  // accepts, and the text has to be copied before this line.
  delete[] out;
  return result;
}

// The new keyword takes the case of the old one, so exec gives call. A call without arguments
// still needs its empty brackets in PostgreSQL.
TEST(Dispatcher, RecognisesStatementsByTheirFirstKeyword) {
  struct Case {
    std::string text;
    SqlDialect target;
    std::string expected;
  } cases[] = {
      {"exec p1", SQL_POSTGRESQL, "call p1()"},  // PostgreSQL runs procedures with CALL
      {"EXEC p1", SQL_SQLSERVER, "EXEC p1"},
      {"DELIMITER //\nSELECT 1", SQL_POSTGRESQL, "DELIMITER //\nSELECT 1"},
      {"DELIMITER //\nSELECT 1", SQL_SQLSERVER, "SELECT 1"},  // the emptied line goes
      {"DELIMITER //\nGO\nx", SQL_POSTGRESQL, "DELIMITER //\n \nx"},  // handled: a GO after it is blanked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Convert(c.text, c.target), c.expected);
  }
}

// False means that no translator took the statement, but the words read to decide that are gone:
// after DROP VIEW reading goes on at v, after WAITFOR at DELAY. A caller must not expect to find
// the whole statement again.
TEST(Dispatcher, UnhandledStatementsGiveBackWhatTheyDidNotRead) {
  Scan scan("DROP VIEW v; x");
  SqlParser& p = scan.parser();
  EXPECT_FALSE(p.ParseStatement(p.GetNextToken(), ROUTINE_NONE, nullptr));
  EXPECT_EQ(TextOf(p.GetNextToken()), "v");  // the kind word stays consumed

  Scan unknown("WAITFOR DELAY '00:01';");
  SqlParser& q = unknown.parser();
  EXPECT_FALSE(q.ParseStatement(q.GetNextToken(), ROUTINE_NONE, nullptr));
  EXPECT_EQ(TextOf(q.GetNextToken()), "DELAY");

  Scan sel("SEL a FROM t", SQL_SQLSERVER);  // SEL is a keyword for Teradata sources only
  EXPECT_FALSE(sel.parser().ParseStatement(sel.parser().GetNextToken(), ROUTINE_NONE, nullptr));
  EXPECT_EQ(sel.ReadAll().Output(), "SEL a FROM t");
  EXPECT_FALSE(sel.parser().ParseStatement(nullptr, ROUTINE_NONE, nullptr));
}

// What a statement translator does at its end: read its tokens, then ask for
// the ";" that SQL Server left out.
std::string EndStatement(const std::string& text, RoutineKind object_type, int words, bool always,
                         SqlDialect target = SQL_POSTGRESQL) {
  Scan scan(text, SQL_SQLSERVER, target);
  SqlParser& p = scan.parser();
  SqlParserTestAccess::Routine(p).object_type = object_type;
  // Stands in for the translator's own reading: three words take DELETE FROM t1, blanks not
  // counted, and leave the position right behind the table name.
  for (int i = 0; i < words; ++i) p.GetNextToken();
  p.SqlServerAddStmtDelimiter(always);
  return scan.ReadAll().Output();
}

// In a routine, the end of the text or a word that begins a statement brings the semicolon; a
// comma or a semicolon already there does not. Outside a routine it takes a GO line or always. It
// goes directly behind the last word, since after "-- c" it would be part of the comment.
TEST(StatementEnds, SqlServerStatementsGetTheirSemicolon) {
  struct Case {
    std::string text;
    RoutineKind object_type;
    bool always;
    std::string expected;
  } cases[] = {
      {"DELETE FROM t1 -- c\nDELETE FROM t2", ROUTINE_PROCEDURE, false, "DELETE FROM t1; -- c\nDELETE FROM t2"},
      {"DELETE FROM t1;\nDELETE FROM t2", ROUTINE_PROCEDURE, false, "DELETE FROM t1;\nDELETE FROM t2"},
      {"DELETE FROM t1 , x", ROUTINE_PROCEDURE, false, "DELETE FROM t1 , x"},
      {"DELETE FROM t1\nDELETE FROM t2", ROUTINE_NONE, false, "DELETE FROM t1\nDELETE FROM t2"},
      {"DELETE FROM t1\ngo\n", ROUTINE_NONE, false, "DELETE FROM t1;\ngo\n"},
      {"DELETE FROM t1\nDELETE FROM t2", ROUTINE_NONE, true, "DELETE FROM t1;\nDELETE FROM t2"},
      {"DELETE FROM t1", ROUTINE_PROCEDURE, false, "DELETE FROM t1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EndStatement(c.text, c.object_type, 3, c.always), c.expected);
  }
  // The rule holds for every target.
  EXPECT_EQ(EndStatement("DELETE FROM t1", ROUTINE_PROCEDURE, 3, false, SQL_SQLSERVER), "DELETE FROM t1;");
}

// SqlServerBlankGo adds a semicolon only if GO follows, and no_delimiter turns that off;
// SqlServerDropGo adds a missing one even without GO and removes the whole GO line. For the SQL
// Server target GO stays and is still to be read. Where no GO follows, a semicolon looked at on
// the way is given back, as "USE db;\nx" shows.
TEST(StatementEnds, GoLinesBecomeBlanksOrGo) {
  struct Case {
    std::string text;
    bool drop;          // SqlServerDropGo instead of SqlServerBlankGo
    bool no_delimiter;
    SqlDialect target;
    std::string expected;
    std::string next;   // what the next read returns
  } cases[] = {
      {"USE db\nGO\nx", false, false, SQL_POSTGRESQL, "USE db;\n \nx", "x"},
      {"USE db\nx", false, false, SQL_POSTGRESQL, "USE db\nx", "x"},
      {"USE db;\nx", false, false, SQL_POSTGRESQL, "USE db;\nx", ";"},
      {"USE db\nGO\nx", false, true, SQL_POSTGRESQL, "USE db\n \nx", "x"},
      {"USE db\nGO\nx", false, false, SQL_SQLSERVER, "USE db\nGO\nx", "GO"},
      {"CREATE t;\nGO\nx", true, false, SQL_POSTGRESQL, "CREATE t;\nx", "x"},
      {"CREATE t\nx", true, false, SQL_POSTGRESQL, "CREATE t;\nx", "x"},
      {"CREATE t\nGO\nx", true, false, SQL_SQLSERVER, "CREATE t\nGO\nx", "GO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.drop ? " (drop)" : " (blank)"));
    Scan scan(c.text, SQL_SQLSERVER, c.target);
    SqlParser& p = scan.parser();
    // Each text begins with a statement of two words, and both methods expect to be called right
    // behind it.
    p.GetNextToken();
    p.GetNextToken();
    if (c.drop) p.SqlServerDropGo();
    else p.SqlServerBlankGo(c.no_delimiter);
    EXPECT_EQ(TextOf(p.GetNextToken()), c.next);
    EXPECT_EQ(scan.ReadAll().Output(), c.expected);
  }
}

// CREATE alone does not decide: CREATE TABLE belongs to the body, CREATE PROCEDURE ends it. The
// walker has to look one word ahead and then give CREATE back, so that the next routine can be
// read from its start.
TEST(BlockWalker, RoutineBodyStopsAtTheNextRoutine) {
  Scan scan("x = 1; CREATE TABLE t (a int); y = 2; CREATE PROCEDURE p AS");
  SqlParser& p = scan.parser();
  EXPECT_TRUE(p.ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, nullptr));
  Token* next = p.GetNextToken();
  EXPECT_EQ(TextOf(next), "CREATE");
  EXPECT_EQ(TextOf(p.GetNextToken()), "PROCEDURE");
}

TEST(BlockWalker, NestedGroupsAndTransactionStatements) {
  // BEGIN TRAN is a statement; BEGIN ... END is a group walked to its END.
  Scan scan("BEGIN TRAN; BEGIN x = 1; BEGIN y = 2 END END; z = 3 END tail");
  SqlParser& p = scan.parser();
  EXPECT_TRUE(p.ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, nullptr));
  // Both groups have met their END. If BEGIN TRAN had been counted as a group, the END after z = 3
  // would have been taken to close it; instead it is left for the caller.
  EXPECT_EQ(SqlParserTestAccess::Routine(p).begin_stack.count, 0);
  Token* end = p.GetNextToken();
  EXPECT_EQ(TextOf(end), "END");
  EXPECT_EQ(TextOf(p.GetNextToken()), "tail");

  // Without a frontier: the group, then one more statement.
  Scan one("BEGIN a = 1 END; b = 2; c = 3");
  SqlParser& q = one.parser();
  // With false the walk does not run on to a stop word: it is over after the group and its
  // semicolon, and b = 2 is still unread.
  q.ParseBlock(BLOCK_IF_BRANCH, false, ROUTINE_PROCEDURE, nullptr);
  EXPECT_EQ(TextOf(q.GetNextToken()), "b");
}

// The block's kind decides which words stop it. The stop word stays unread, because the caller has
// to see what ended the block: ELSE opens another branch, UNTIL a condition.
TEST(BlockWalker, StopWordsByKind) {
  struct Case {
    BlockKind kind;
    std::string text;
    std::string stop;
  } cases[] = {
      {BLOCK_IF_BRANCH, "x = 1; ELSE y = 2;", "ELSE"},
      {BLOCK_CASE_BRANCH, "x = 1; WHEN 2", "WHEN"},
      {BLOCK_REPEAT_BODY, "x = 1; UNTIL z", "UNTIL"},
      {BLOCK_WHILE_BODY, "x = 1; GO", "GO"},
      {BLOCK_ROUTINE_BODY, "x = 1; ELSE", "ELSE"},
      {BLOCK_EXCEPTION_HANDLER, "x = 1; WHEN", "WHEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    SqlParser& p = scan.parser();
    p.ParseBlock(c.kind, true, ROUTINE_PROCEDURE, nullptr);
    Token* next = p.GetNextToken();
    if (c.kind == BLOCK_ROUTINE_BODY) {
      EXPECT_EQ(next, nullptr);  // ELSE is no stop word of a routine body
    } else {
      EXPECT_EQ(TextOf(next), c.stop);
    }
  }
}

// END TRY and BEGIN CATCH merge into one EXCEPTION line, and END CATCH becomes END with exactly
// one semicolon, whether or not the source had it. An empty CATCH gets NULL as its statement, and
// the new words follow the case of the old.
TEST(BlockWalker, TryCatchBecomesAnExceptionBlock) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"BEGIN TRY\n  x = 1;\nEND TRY\nBEGIN CATCH\n  y = 2;\nEND CATCH\nz = 3;",
       "BEGIN\n  x = 1;\nEXCEPTION WHEN OTHERS THEN\n  y = 2;\nEND;\nz = 3;"},
      {"BEGIN TRY\n  x = 1;\nEND TRY\nBEGIN CATCH\nEND CATCH;",
       "BEGIN\n  x = 1;\nEXCEPTION WHEN OTHERS THEN\r\nNULL;\nEND;"},
      {"begin try\n  x = 1;\nend try\nbegin catch\n  y = 2;\nend catch\n",
       "begin\n  x = 1;\nexception when others then\n  y = 2;\nend;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    SqlParser& p = scan.parser();
    p.ParseBlock(BLOCK_ROUTINE_BODY, true, ROUTINE_PROCEDURE, nullptr);
    EXPECT_EQ(scan.ReadAll().Output(), c.expected);
    EXPECT_EQ(SqlParserTestAccess::Routine(p).begin_stack.count, 0);
  }
}

// A name before := is an assignment wherever it stands, even after foo. A plain = can also be a
// comparison, so it counts only where a statement can begin, here after a semicolon or BEGIN.
// Oracle output turns = into :=, PostgreSQL output keeps either sign, and SQL Server output needs
// SET and an @ name, so #t becomes @t.
TEST(FallBack, AssignmentsByTargetAndPlace) {
  struct Case {
    std::string text;
    SqlDialect target;
    bool assignment;
    std::string expected;
  } cases[] = {
      {"; x := 1", SQL_POSTGRESQL, true, "; x := 1"},
      {"foo x := 1", SQL_POSTGRESQL, true, "foo x := 1"},
      {"; x = 1", SQL_POSTGRESQL, true, "; x = 1"},
      {"foo x = 1", SQL_POSTGRESQL, false, "foo x = 1"},
      {"BEGIN x = 1", SQL_ORACLE, true, "BEGIN x := 1"},
      // Without a statement start token the new keyword follows the name's case.
      {"; x := 1", SQL_SQLSERVER, true, "; set @x = 1"},
      {"; #t := 1", SQL_SQLSERVER, true, "; Set @t = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text, SQL_SQLSERVER, c.target);
    SqlParser& p = scan.parser();
    Token* t = p.GetNextToken();
    // The first token is just context and the second, the assigned name, is passed on, so the
    // method has to look back from it to tell "; x" from "foo x".
    t = p.GetNextToken();
    EXPECT_EQ(p.ParseAssignmentStatement(t), c.assignment);
    EXPECT_EQ(scan.ReadAll().Output(), c.expected);
  }
}

}  // namespace
