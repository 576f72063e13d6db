/*
 * Walks a command line against a table of prefixes and checks the id and the rest of each
 * argument. The parser reads its first argument when it is built, so a loop tests has_more(),
 * reads id() and value(), and then calls next(). Arguments that match no prefix get the positional
 * id and are also collected in a list of their own. Reading past the end or overfilling that list
 * throws an exception of the internal level.
 */
#include "TK/tk_cmdli.h"
#include "TK/tk_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kPositional = TCmdLine::positional_id;

// Id 0 belongs to --dest=, so it cannot mark the end; the row with the empty text closes the
// table, and an empty argument still comes out positional. --s must stand after --silent and
// --src=, or it would take their arguments.
const option_entry kOptions[] = {
    {0, "--dest="}, {1, "--help"}, {7, "--silent"}, {8, "--src="}, {9, "--s"}, {0, ""},
};

// Reports from the header carry a path before the name and those from the source file do not; the
// text must match exactly.
std::string assertion_text(int line, bool header) {
  return make_err_message(header ? "..\\TK/tk_cmdli" : "tk_cmdli", line);
}

TEST(CmdLine, MatchesPrefixesInTableOrder) {
  struct Case {
    const char* argument;
    int32_t id;
    const char* value;
  } cases[] = {
      {"--dest=/tmp/out.sql", 0, "/tmp/out.sql"},
      {"--dest=", 0, ""},
      {"--help", 1, ""},
      {"--helpme", 1, "me"},        // a prefix only has to start the argument
      {"--silent=yes", 7, "=yes"},
      {"--src=a=b", 8, "a=b"},
      {"--sx", 9, "x"},             // "--silent" and "--src=" do not match; "--s" does
      {"--DEST=x", kPositional, "--DEST=x"},  // case matters
      {"-dest=x", kPositional, "-dest=x"},
      {"--dest", kPositional, "--dest"},     // no equals sign
      {"", kPositional, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    command_line a({c.argument});
    ansi_cmd_line cmd(a.argc(), a.argv(), kOptions);
    ASSERT_TRUE(cmd.has_more());
    EXPECT_EQ(cmd.id(), c.id);
    EXPECT_STREQ(cmd.value(), c.value);
    // The count is already right before next() is called, because construction reads the first
    // argument.
    EXPECT_EQ(cmd.positional_count(), c.id == kPositional ? 1u : 0u);
  }
}

// The table is searched from the top and the search stops at the first hit: --a takes --abc and
// leaves "bc", although --ab would match more.
TEST(CmdLine, FirstMatchingRowWinsOverALongerOne) {
  const option_entry table[] = {{1, "--a"}, {2, "--ab"}, {0, ""}};
  command_line a({"--abc"});
  ansi_cmd_line cmd(a.argc(), a.argv(), table);
  EXPECT_EQ(cmd.id(), 1);
  EXPECT_STREQ(cmd.value(), "bc");
}

TEST(CmdLine, WalksArgumentsInOrderAndKeepsPositionals) {
  command_line a({"--src=a", "one", "--help", "two", "--src=b"});
  ansi_cmd_line cmd(a.argc(), a.argv(), kOptions);
  std::vector<int32_t> ids;
  std::vector<std::string> values;
  for (; cmd.has_more(); cmd.next()) {
    ids.push_back(cmd.id());
    values.push_back(cmd.value());
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{8, kPositional, 1, kPositional, 8}));
  EXPECT_EQ(values, (std::vector<std::string>{"a", "one", "", "two", "b"}));
  ASSERT_EQ(cmd.positional_count(), 2u);
  EXPECT_STREQ(cmd.positional(0), "one");
  EXPECT_STREQ(cmd.positional(1), "two");
  // An index beyond the list gives null, unlike id() and value() past the end, which throw.
  EXPECT_EQ(cmd.positional(2), nullptr);
}

TEST(CmdLine, NoArgumentsAndReadsPastTheEndAreBrokenInvariants) {
  command_line a({});
  ansi_cmd_line cmd(a.argc(), a.argv(), kOptions);
  EXPECT_FALSE(cmd.has_more());
  EXPECT_EQ(cmd.positional_count(), 0u);
  struct Case {
    const char* what;
    // Each call is wrapped so that it runs inside the try block below, not while the table is
    // built.
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"id", [&] { (void)cmd.id(); }, assertion_text(140, true)},
      {"value", [&] { (void)cmd.value(); }, assertion_text(147, true)},
      {"next", [&] { cmd.next(); }, assertion_text(60, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), tk_level_internal);
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST(CmdLine, TwentyPositionalsFitTheTwentyFirstIsABrokenInvariant) {
  std::vector<std::string> list(20, "x");
  list.push_back("--help");
  list.push_back("y");
  command_line a(list);
  ansi_cmd_line cmd(a.argc(), a.argv(), kOptions);
  // Construction reads the first x, 19 steps read the others, and the 20th reaches the option,
  // which takes no place in the list.
  for (int i = 0; i < 20; ++i) cmd.next();  // the last step reaches "--help"
  EXPECT_EQ(cmd.positional_count(), 20u);
  EXPECT_EQ(cmd.id(), 1);
  try {
    // Reads "y", which would be the 21st positional; the error comes from this step, not from a
    // later read.
    cmd.next();
    ADD_FAILURE() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), tk_level_internal);
    EXPECT_EQ(e.message(), assertion_text(52, true));
  }
}

}  // namespace
