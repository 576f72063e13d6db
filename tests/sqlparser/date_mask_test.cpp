// The date-literal format mask chosen from a literal's shape.
#include <gtest/gtest.h>

#include <string>

#include "scan_fixture.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::Scan;

// The mask for the first token of the text, or "-" when there is none.
std::string Mask(const std::string& text, const std::string& before = "") {
  Scan scan(text);
  TextBuffer buffer;
  // The buffer starts with the caller's text, so the result shows whether the mask is appended or
  // overwrites what was there.
  buffer.Append(before);
  Token* t = scan.parser().GetNextToken();
  bool found = scan.parser().GetDateFormatMask(t, buffer);
  // The return value must agree with the buffer: true only if text was added, false only if it is
  // unchanged.
  EXPECT_EQ(found, buffer.text() != before);
  return found ? buffer.text() : "-";
}

TEST(DateMask, Shapes) {
  // Expected masks carry their own quotes. A mask does not prove a real date: 'abcdefgh' gets the
  // same one as '20210131', yet '2020-13-01 10:20:30' gets none.
  const Case cases[] = {
      {"'20210131'", "'YYYYMMDD'"},
      {"'abcdefgh'", "'YYYYMMDD'"},
      {"'05/05/2021'", "'MM/DD/YYYY'"},
      {"'05-05-2021'", "'MM-DD-YYYY'"},
      {"'05.05.2021'", "'MM.DD.YYYY'"},
      {"'12/31/2020'", "-"},
      {"'05/05-2021'", "-"},
      {"'ab/ab/2021'", "-"},
      {"'2020-01-31 10:20:30'", "'YYYY-MM-DD HH24:MI:SS.FF'"},
      {"'2020-01-31 10:20:30.123'", "'YYYY-MM-DD HH24:MI:SS.FF'"},
      {"'2020-13-01 10:20:30'", "-"},
      {"'2020-xx-01 10:20:30'", "'YYYY-MM-DD HH24:MI:SS.FF'"},
      {"'2020-01-31 10:20:'", "'YYYY-MM-DD HH24:MI:SS'"},
      {"'2020-01-31'", "-"},
      {"''", "-"},
      {"word", "-"},
      {"12345678", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Mask(c.input), c.expected);
  }
  EXPECT_EQ(Mask("'20210131'", ", "), ", 'YYYYMMDD'");
  TextBuffer buffer;
  // This scan only supplies a parser; its text is never read, because the token passed is null.
  Scan scan("x");
  EXPECT_FALSE(scan.parser().GetDateFormatMask(nullptr, buffer));
  EXPECT_EQ(buffer.length(), 0u);
}

}  // namespace
