/*
 * Checks the editing calls that the parser uses to change its linked list of tokens. Each test
 * scans a short text, reads all of it, looks up tokens by their text, edits around them and
 * compares the joined output. The raw calls insert text as given, while Append and Prepend fit
 * letter case and line indentation to a model token. Further tests cover copied runs, text turned
 * into comments, and the head, tail and count of the list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

// AppendRaw puts new text after what was already appended to the same token, so 1 then 2 gives
// a12. InsertRawAfter puts it directly behind the token, which pushes earlier insertions away and
// gives a21.
TEST(Editing, AppendKeepsOrderInsertAfterReversesIt) {
  Scan scan("a b");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  Token* a = scan.Find("a");
  p.AppendRaw(a, "1");
  p.AppendRaw(a, "2");
  EXPECT_EQ(scan.Output(), "a12 b");

  Scan direct("a b");
  direct.ReadAll();
  Token* a2 = direct.Find("a");
  direct.parser().InsertRawAfter(a2, "1");
  direct.parser().InsertRawAfter(a2, "2");
  EXPECT_EQ(direct.Output(), "a21 b");

  Scan before("a b");
  before.ReadAll();
  Token* b = before.Find("b");
  // Each prepended text lands directly before b, so repeated calls keep their order: 1 then 2
  // gives 12b.
  before.parser().PrependRaw(b, "1");
  before.parser().PrependRaw(b, "2");
  EXPECT_EQ(before.Output(), "a 12b");
}

// Without a separate model the anchor serves as one: PERFORM turns lower case before call_me, and
// perform turns upper case before SELECT.
TEST(Editing, NewKeywordsFollowTheModelsLetterCase) {
  struct Case {
    const char* text;
    const char* anchor;
    const char* insert;
    bool prepend;
    const char* expected;
  } cases[] = {
      {"x := 1", "1", ";", false, "x := 1;"},
      {"call_me(1)", "call_me", "PERFORM ", true, "perform call_me(1)"},
      {"SELECT 1", "SELECT", "perform ", true, "PERFORM SELECT 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    Token* anchor = scan.Find(c.anchor);
    // ASSERT leaves the whole test, so later cases do not run if an anchor is not found.
    ASSERT_NE(anchor, nullptr);
    if (c.prepend) scan.parser().Prepend(anchor, c.insert);
    else scan.parser().Append(anchor, c.insert);
    EXPECT_EQ(scan.Output(), c.expected);
  }
}

TEST(Editing, NewLineTakesTheIndentationOfTheModel) {
  Scan scan("BEGIN\n\t\tSET x = 1\nEND");
  scan.ReadAll();
  Token* set = scan.Find("SET");
  Token* one = scan.Find("1");
  // SET is the model here, not the anchor 1: its two tabs indent the new line and its upper case
  // turns end into END. The inserted break is CR LF while the breaks of the source stay LF, and
  // the returned token holds END; without the break.
  Token* end = scan.parser().Append(one, "\nend;", set);
  EXPECT_EQ(TextOf(end), "END;");
  EXPECT_EQ(scan.Output(), "BEGIN\n\t\tSET x = 1\r\n\t\tEND;\nEND");
}

TEST(Editing, PrependedLineKeepsTheAnchorIndented) {
  Scan scan("BEGIN\n  x = 1\nEND");
  scan.ReadAll();
  // The break at the end of the text would leave x at the start of a line, so the two spaces
  // before x are repeated after it.
  scan.parser().Prepend(scan.Find("x"), "DECLARE y\n");
  // The keyword takes the letter case of the anchor x.
  EXPECT_EQ(scan.Output(), "BEGIN\n  declare y\r\n  x = 1\nEND");
}

TEST(Editing, CopiesOfRuns) {
  Scan scan("f(a, b) ; x");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  Token* x = scan.Find("x");
  // The return value is the first copied token, not the anchor.
  Token* first = p.AppendCopies(x, scan.Find("f"), scan.Find(")"), false);
  EXPECT_EQ(TextOf(first), "f");
  EXPECT_EQ(scan.Output(), "f(a, b) ; xf(a, b)");

  Scan removed("a b c ; z");
  removed.ReadAll();
  // A removed token stays in the list but prints nothing. The spaces on both sides of b remain,
  // hence two between a and c.
  removed.Find("b")->flags |= TOKEN_REMOVED;
  removed.parser().AppendCopies(removed.Find("z"), removed.Find("a"), removed.Find("c"), false);
  EXPECT_EQ(removed.Output(), "a  c ; za  c");
  Scan with_removed("a b c ; z");
  with_removed.ReadAll();
  with_removed.Find("b")->flags |= TOKEN_REMOVED;
  // With true as the last argument the copies lose the removed mark, so b shows again in the copy
  // while the original stays hidden.
  with_removed.parser().AppendCopies(with_removed.Find("z"), with_removed.Find("a"), with_removed.Find("c"), true);
  EXPECT_EQ(with_removed.Output(), "a  c ; za b c");  // the copies are not removed
}

TEST(Editing, CopyingARunThatHoldsItsAnchorEnds) {
  Scan scan("a b c");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  p.AppendCopies(scan.Find("b"), scan.Find("a"), nullptr, false);  // single token
  p.AppendCopies(scan.Find("c"), scan.Find("a"), scan.Find("c"), false);
  // The copies go in directly before b, inside the run being copied. Walking on past the anchor
  // would meet them again and again, so only a and its space are copied.
  p.PrependCopies(scan.Find("b"), scan.Find("a"), scan.Find("c"), false);
  // The second run holds the copy made first; the third stops at its anchor.
  EXPECT_EQ(scan.Output(), "a a ba ca ba c");
}

TEST(Editing, LongRunsAreCopiedWhole) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "w ";
  text += "; end";
  Scan scan(text);
  scan.ReadAll();
  Token* end = scan.Find("end");
  // The run ends at the space before the semicolon: 1500 words of one letter, each with a space,
  // make the 3000 characters expected again at the end.
  scan.parser().AppendCopies(end, scan.Tokens().front(), scan.Find(";")->prev, false);
  EXPECT_EQ(scan.Output(), text + text.substr(0, 3000));
}

TEST(Editing, CommentOutWrapsAndBreaksInnerMarks) {
  struct Case {
    const char* text;
    const char* first;
    const char* last;  // nullptr: the first token alone
    const char* expected;
  } cases[] = {
      {"SET NOCOUNT ON;", "SET", ";", "/* SET NOCOUNT ON; */"},
      {"a b c", "b", nullptr, "a /* b */ c"},
      {"x /* old */ y;", "x", ";", "/* x / * old * / y; */"},
      {"x = a*/b;", "x", ";", "/* x = a* /b; */"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    Token* next = scan.parser().CommentOut(scan.Find(c.first), c.last ? scan.Find(c.last) : nullptr);
    (void)next;
    EXPECT_EQ(scan.Output(), c.expected);
  }
  Scan note("GO x");
  note.ReadAll();
  // The returned token is the one after the commented run, here the space, so a caller can go on
  // from there.
  Token* after = note.parser().CommentOutWithNote("Not supported: ", note.Find("GO"), nullptr);
  EXPECT_EQ(TextOf(after), " ");
  EXPECT_EQ(note.Output(), "/* Not supported: GO */ x");
  Scan tight("a b");
  tight.ReadAll();
  tight.parser().CommentOutTight(tight.Find("a"), nullptr);
  EXPECT_EQ(tight.Output(), "/*a*/ b");
}

TEST(Editing, SpacedChangesAndInts) {
  Scan scan("a+b");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  // The scanner reads the sign and the name as one token, so the text to look up is +b.
  Token* plus = scan.Find("+b");
  ASSERT_NE(plus, nullptr);
  // The new text takes the lower case of the token it replaces, and a space is added before +b.
  p.ChangeSpaced(scan.Find("a"), "AA", nullptr);
  p.AppendInt(plus, 42);
  EXPECT_EQ(scan.Output(), "aa +b42");
  EXPECT_EQ(SqlParser::FirstNotNull(nullptr, nullptr, plus), plus);
  EXPECT_EQ(p.Append(nullptr, "x"), nullptr);
}

TEST(Editing, ListStaysConsistent) {
  Scan scan("a");
  scan.ReadAll();
  SqlParser& p = scan.parser();
  Token* a = scan.Find("a");
  Token* tail = p.AppendRaw(a, "z");
  Token* head = p.PrependRaw(a, "y");
  // Inserting at either end must move the list's head or tail to the new token and raise the
  // count, here from 1 to 3.
  EXPECT_EQ(SqlParserTestAccess::Tokens(p).head, head);
  EXPECT_EQ(SqlParserTestAccess::Tokens(p).tail, tail);
  EXPECT_EQ(SqlParserTestAccess::Tokens(p).count, 3);
  EXPECT_EQ(scan.Output(), "yaz");
}

}  // namespace
