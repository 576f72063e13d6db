#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "parser_access.h"
#include "sqlparser/sqlparser.h"

namespace {

struct Result {
  int32_t rc = 0;
  std::string text;
  bool null_text = false;
  uint32_t len = 0;
  int32_t lines = 0;
};

// Converts from a buffer of exactly the text's size: no NUL follows it.
Result ConvertText(SqlParser& p, const std::string& text) {
  std::unique_ptr<char[]> exact(new char[text.size() ? text.size() : 1]);
  std::memcpy(exact.get(), text.data(), text.size());
  Result r;
  char* out = nullptr;
  r.rc = p.Convert(exact.get(), static_cast<int32_t>(text.size()), &out, &r.len, &r.lines);
  r.null_text = out == nullptr;
  if (out != nullptr) r.text.assign(out, r.len);
  delete[] out;
  return r;
}

class ConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parser_.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  }
  SqlParser parser_;
};

TEST_F(ConvertTest, NullTextChangesNothing) {
  char* out = reinterpret_cast<char*>(0x10);
  uint32_t len = 33;
  int32_t lines = 44;
  EXPECT_EQ(parser_.Convert(nullptr, 5, &out, &len, &lines), -1);
  EXPECT_EQ(out, reinterpret_cast<char*>(0x10));
  EXPECT_EQ(len, 33u);
  EXPECT_EQ(lines, 44);
}

TEST_F(ConvertTest, PassesTextThroughWithItsLineCount) {
  struct Case {
    std::string text;
    int32_t lines;
  } cases[] = {
      {"-- header\r\n/* a block\r\n   comment */\r\n  WAITFOR -- one\r\n", 4},
      {"one line", 1},
      {"a\r\nb", 2},
      {"\xEF\xBB\xBF", 1},
      {"\xEF\xBB", 1},
      {"\xEF\xBB\xBF-- c\r\n/* d */", 2},
      {"/* unterminated\n comment", 2},
      {"x = 'unterminated", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result r = ConvertText(parser_, c.text);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.len, c.text.size());
    EXPECT_EQ(r.lines, c.lines);
  }
}

TEST_F(ConvertTest, EmptyTextGivesNoOutput) {
  Result r = ConvertText(parser_, "");
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(r.null_text);
  EXPECT_EQ(r.len, 0u);
  EXPECT_EQ(r.lines, 1);
}

TEST_F(ConvertTest, EachRoutineStartsAfresh) {
  Result first = ConvertText(parser_, "a\nb\nc");
  Result second = ConvertText(parser_, "x");
  EXPECT_EQ(first.lines, 3);
  EXPECT_EQ(second.text, "x");
  EXPECT_EQ(second.lines, 1);
  EXPECT_EQ(SqlParserTestAccess::Tokens(parser_).head, nullptr);
  EXPECT_EQ(SqlParserTestAccess::Tokens(parser_).count, 0);
}

// A routine converts after others as it does alone: nothing of an earlier
// text (its "$$", where declarations go) is used again.
TEST_F(ConvertTest, RoutineConvertsAfterOthersAsItDoesAlone) {
  const std::string function = "CREATE FUNCTION f() RETURNS INT AS\nBEGIN\n  DECLARE @a INT\n  RETURN 1\nEND\n";
  const std::string trigger = "CREATE TRIGGER t ON x AFTER INSERT AS\nBEGIN\n  SET @n = 1\n  DECLARE @b INT\nEND\n";
  struct Case {
    const char* what;
    std::string earlier;
    std::string routine;
  } cases[] = {
      {"a trigger whose name is not read, after a function", function,
       "CREATE TRIGGER <name> ON x AS\nSET @n = 1\nDECLARE @b INT = 2\n"},
      {"a trigger after a function", function, trigger},
      {"a function after a trigger", trigger, function},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqlParser fresh;
    fresh.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
    std::string alone = ConvertText(fresh, c.routine).text;
    ConvertText(parser_, c.earlier);
    EXPECT_EQ(ConvertText(parser_, c.routine).text, alone);
  }
}

// The words a text writes, kept from its learning, serve its conversion:
// the cursor's name keeps clear of "cur" as it does when they are read
// again. Words of another text, or of the same bytes at another place, are
// not taken: they would leave "cur" free.
TEST_F(ConvertTest, WordsKeptFromLearningServeOnlyTheirOwnText) {
  const std::string text = "CREATE PROCEDURE p AS\nBEGIN\n  SELECT cur FROM t\nEND\n";
  const std::string other = "CREATE PROCEDURE p AS\nBEGIN\n  SELECT x FROM t\nEND\n";
  const std::string alone = ConvertText(parser_, text).text;
  ASSERT_NE(alone.find("OPEN cur_1 FOR SELECT cur FROM t"), std::string::npos) << alone;
  // The learnt text stays where it is, as a run's entries do.
  const std::string kept_text = text;
  const std::string kept_other = other;
  struct Case {
    const char* what;
    const std::string* learnt;
  } cases[] = {
      {"its own words", &kept_text},
      {"another text's words", &kept_other},
      {"the words of the same bytes elsewhere", &text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqlParser learner;
    learner.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
    learner.KeepOwnWords(true);
    learner.Learn(c.learnt->data(), static_cast<int32_t>(c.learnt->size()));
    std::unique_ptr<OwnWords> words = learner.TakeOwnWords();
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->Of(*c.learnt));
    parser_.UseOwnWords(std::move(words));
    char* out = nullptr;
    uint32_t len = 0;
    int32_t lines = 0;
    parser_.Convert(kept_text.data(), static_cast<int32_t>(kept_text.size()), &out, &len, &lines);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(out, len), alone);
    delete[] out;
  }
  // Nothing is kept unless asked.
  SqlParser learner;
  learner.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  learner.Learn(kept_text.data(), static_cast<int32_t>(kept_text.size()));
  EXPECT_EQ(learner.TakeOwnWords(), nullptr);
}

TEST_F(ConvertTest, ByteOrderMarkBecomesItsOwnToken) {
  // With the mark split off, the word after it is scanned on its own.
  Result r = ConvertText(parser_, "\xEF\xBB\xBF\tx");
  EXPECT_EQ(r.text, "\xEF\xBB\xBF\r\n\tx");
}

TEST_F(ConvertTest, OptionalOutputsMayBeLeftOut) {
  const char text[] = "abc";
  char* out = nullptr;
  EXPECT_EQ(parser_.Convert(text, 3, &out, nullptr, nullptr), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "abc");
  delete[] out;
  EXPECT_EQ(parser_.Convert(text, 3, nullptr, nullptr, nullptr), 0);
}

}  // namespace
