#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"

using testing_sqlparser::Scan;

namespace {

TEST(Writer, BreaksLinesBeforeTabsAndLongSpaceRuns) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"a    b", "a\r\n    b"},
      {"a   b", "a\r\n   b"},
      {"a  b", "a  b"},
      {"SELECT\tx", "SELECT\r\n\tx"},
      {"\tx", "\tx"},                        // nothing before the TAB
      {"a\n\tb", "a\n\tb"},                  // TAB at the start of a line
      {"a\t\tb", "a\r\n\t\tb"},              // only the first TAB of a run
      {"a\n    b", "a\n    b"},              // indentation stays
      {"a\r    b", "a\r\r\n    b"},          // a CR alone is other text
      {"a '  x    y' b", "a '  x    y' b"},  // inside a literal nothing changes
      {"a -- x\ty\nb", "a -- x\ty\nb"},      // nor inside a comment
      {"x = 1;   -- note", "x = 1;\r\n   -- note"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    EXPECT_EQ(scan.Output(), c.expected);
  }
}

// The buffer is sized from the text and what the changes added: line
// breaks the writer adds beyond them make it grow, with nothing lost or
// written twice.
TEST(Writer, AddedLineBreaksOutgrowTheTokensTexts) {
  std::string text, expected;
  for (int i = 0; i < 20000; ++i) {
    text += "a\t";
    expected += "a\r\n\t";
  }
  Scan scan(text);
  scan.ReadAll();
  EXPECT_EQ(scan.Output(), expected);
}

TEST(Writer, CopiedIndentationBreaksAsItsSpacesWould) {
  // Text ending a line is put before an indented token, whose indentation
  // is copied after it: three spaces after other text start a new line.
  for (const char* indent : {"   ", "  "}) {
    SCOPED_TRACE(indent);
    Scan scan(std::string("BEGIN\n") + indent + "x;");
    scan.ReadAll();
    scan.parser().Prepend(scan.Find("x"), "y;\n", nullptr);
    std::string expected = std::string("BEGIN\n") + indent + "y;\r\n" + (indent[2] ? "\r\n" : "") + indent + "x;";
    EXPECT_EQ(scan.Output(), expected);
  }
}

// Removes every significant token of the line that holds `from`.
void RemoveLine(Scan& scan, const std::string& from, const std::string& to) {
  Token* first = scan.Find(from);
  Token* last = scan.Find(to);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  for (Token* t = first;; t = t->next) {
    ASSERT_NE(t, nullptr);
    if (!Token::IsBlank(t)) t->flags |= TOKEN_REMOVED;
    if (t == last) break;
  }
}

TEST(Writer, DropsLinesThatRemovalsLeftEmpty) {
  Scan scan("BEGIN\r\n    SET @a = 1;\r\n    x;\r\nEND");
  scan.ReadAll();
  RemoveLine(scan, "SET", ";");
  EXPECT_EQ(scan.Output(), "BEGIN\r\n    x;\r\nEND");
}

TEST(Writer, KeepsALineThatStillHoldsAComment) {
  Scan scan("a;\n  SET @a = 1; -- why\nb;");
  scan.ReadAll();
  RemoveLine(scan, "SET", "1");
  std::string out = scan.Output();
  EXPECT_NE(out.find("-- why\n"), std::string::npos);
  EXPECT_EQ(out.substr(0, 3), "a;\n");
  EXPECT_EQ(out.substr(out.size() - 2), "b;");
}

TEST(Writer, DropsAnEmptiedLastLineWithLoneLineFeeds) {
  Scan scan("a\n\tfoo bar\nb");
  scan.ReadAll();
  RemoveLine(scan, "foo", "bar");
  EXPECT_EQ(scan.Output(), "a\nb");
}

// Breaks depend on the characters around a token, not on removals: a removed
// TAB after other text still leaves its line break when its line is dropped.
TEST(Writer, DroppedLineKeepsBreaksBeforeItsTabs) {
  Scan scan("a\n  SET @x = 1;\t\nb");
  scan.ReadAll();
  RemoveLine(scan, "SET", ";");
  EXPECT_EQ(scan.Output(), "a\n\r\nb");
}

// Only the blanks after the last line-end token go, even when that line end
// was itself removed by a translator.
TEST(Writer, DropStopsAtARemovedLineEnd) {
  Scan scan("a\n  b  \r\n  c\nd");
  scan.ReadAll();
  scan.Find("\r\n")->flags |= TOKEN_REMOVED;
  RemoveLine(scan, "b", "b");
  RemoveLine(scan, "c", "c");
  EXPECT_EQ(scan.Output(), "a\n    d");
}

// Two texts that would join into a comment keep a blank between them when
// the blank that parted them was removed; others join.
TEST(Writer, KeepsApartTextsThatWouldOpenAComment) {
  struct Case {
    const char* text;
    const char* first;  // the new text of "a", or null
    const char* second;  // the new text of "b", after the blank
    const char* expected;
  } cases[] = {
      {"a b", "x-", "-y", "x- -y"},
      {"a b", "-", "-1", "- -1"},
      {"a b", "x/", "*y", "x/ *y"},
      {"a b", "x-", "+y", "x-+y"},
      {"a b", "x*", "/y", "x*/y"},
      {"a b", "x/", "/y", "x//y"},
      {"/* c */ b", nullptr, "*y", "/* c */*y"},  // the end of a comment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first != nullptr ? c.first : c.text) + " " + c.second);
    Scan scan(c.text);
    scan.ReadAll();
    if (c.first != nullptr) Token::ChangeRaw(scan.Find("a"), c.first);
    Token* second = scan.Find("b");
    ASSERT_NE(second, nullptr);
    Token::ChangeRaw(second, c.second);
    Token* blank = second->prev;
    ASSERT_TRUE(Token::IsBlank(blank));
    blank->flags |= TOKEN_REMOVED;
    EXPECT_EQ(scan.Output(), c.expected);
  }
}

TEST(Writer, EmptyListGivesNoText) {
  SqlParser p;
  char* out = reinterpret_cast<char*>(1);
  uint32_t len = 7;
  p.BuildOutput(&out, &len);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(len, 0u);
  p.BuildOutput(nullptr, &len);  // no out text: nothing is done
}

}  // namespace
