/*
 * Checks the message, code and level that each exception constructor sets, and that they survive a
 * throw by copy. tk_exception takes its text directly, tk_exception_ex reads errno while it is
 * being built, and tk_mail_assertion gets its text from a file name and a line number, the same
 * text that make_err_message returns. The constructors also write trace lines, so a log_capture
 * has to exist before the exception does.
 */
#include <cerrno>
#include <cstring>
#include <type_traits>

#include "TK/tk_excep.h"
#include "tk_test_support.h"

TEST(TkException, MessageCodeAndLevelFromEachConstructor) {
  struct Case {
    const char* name;
    tk_exception error;
    std::string message;
    int level;
  };
  // The UTF-8 literal is split after \xBC because a hex escape runs on over every hex digit that
  // follows; the f of "fung" would otherwise become part of it. The text with a NUL needs its
  // explicit length 5, or the wstring itself would already end at "ab".
  const Case cases[] = {
      {"narrow text", tk_exception(std::string("Disk full"), 0), "Disk full", 0},
      {"empty narrow text", tk_exception(std::string(), 1), "Unknown exception", 1},
      {"level only", tk_exception(2), "Unknown exception", 2},
      // The wide form keeps an empty text empty.
      {"empty wide text", tk_exception(std::wstring(), 1), "", 1},
      {"wide text", tk_exception(std::wstring(L"Prüfung €"), 0), "Pr\xC3\xBC" "fung \xE2\x82\xAC", 0},
      {"wide text cut at NUL", tk_exception(std::wstring(L"ab\0cd", 5), 0), "ab", 0},
      // A char that is no code point cannot be converted: the message stays empty.
      {"unconvertible wide text", tk_exception(std::wstring(1, wchar_t(0xD800)), 1), "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.error.message(), c.message);
    EXPECT_STREQ(c.error.what(), c.message.c_str());
    EXPECT_EQ(c.error.code(), 0u);
    EXPECT_EQ(c.error.level(), c.level);
  }
}

TEST(TkException, CopyKeepsMessageCodeAndLevel) {
  tk_exception original("Broken pipe", 1);
  original.set_code(0x80004005u);
  try {
    // Throwing a named object copies it, so the handler sees the copy. Catching by std::exception
    // reference and casting back shows that the copy kept its full type.
    throw original;
  } catch (const std::exception& caught) {
    auto* copy = dynamic_cast<const tk_exception*>(&caught);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->message(), "Broken pipe");
    EXPECT_EQ(copy->code(), 0x80004005u);
    EXPECT_EQ(copy->level(), 1);
  }
}

TEST(TkExceptionEx, CarriesErrnoAndItsSystemText) {
  struct Case {
    const char* prefix;
    bool with_prefix;
    int level;
    int expected_level;
  };
  const Case cases[] = {
      {"Cannot convert to ANSI string: ", true, 0, 0},
      {"", true, 2, 2},
      {"", false, 0, 1},  // no prefix: always level 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + (c.with_prefix ? " with prefix" : " without prefix"));
    // Set on each pass, directly before the construction, because other library calls may change
    // errno.
    errno = EINVAL;
    tk_exception_ex error = c.with_prefix ? tk_exception_ex(c.prefix, c.level) : tk_exception_ex();
    EXPECT_EQ(error.code(), static_cast<uint32_t>(EINVAL));
    EXPECT_EQ(error.level(), c.expected_level);
    EXPECT_EQ(error.message(), std::string(c.prefix) + "Invalid argument");
  }
}

TEST(TkExceptionEx, ErrorWithoutSystemTextStaysUnknownAndDropsPrefix) {
  // A number for which the system has no text. The code is still kept, but the given prefix is not
  // put before the fallback message.
  errno = 98765;
  tk_exception_ex error("Cannot convert to UTF8 string: ", 0);
  EXPECT_EQ(error.code(), 98765u);
  EXPECT_EQ(error.level(), 0);
  EXPECT_EQ(error.message(), "Unknown exception");
}

TEST(TkExceptionEx, TracesTheSystemText) {
  log_capture log(2);
  errno = ENOENT;
  tk_exception_ex error;
  EXPECT_TRUE(log.has_line("GetLastError: No such file or directory")) << log.text();
}

TEST(TkMailAssertion, MessageCodesFileAndLine) {
  struct Case {
    const char* file;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"a.c", 7, "Internal error: \ncode=612e635c37"},
      {"a.c", 64, "Internal error: \ncode=612e635c3634"},
      {"tk_utils", 904, "Internal error: \ncode=746b5f7574696c735c393034"},
      // Bytes past 0x7F still give two digits each.
      {"\xC3\xA9", 1, "Internal error: \ncode=c3a95c31"},
      {"", -5, "Internal error: \ncode=5c2d35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + std::to_string(c.line));
    tk_mail_assertion error(c.file, c.line);
    EXPECT_EQ(error.message(), c.message);
    EXPECT_EQ(make_err_message(c.file, c.line), c.message);
    EXPECT_EQ(error.level(), 2);
    EXPECT_EQ(error.code(), 0u);
  }
}

TEST(TkMailAssertion, WritesItsTraceLines) {
  log_capture log(2);
  tk_mail_assertion error("a.c", 7);
  // Comparing the whole text fixes the order too: the message is built before the constructor
  // writes its own line. The result is traced in plain form, before it is turned into hex.
  EXPECT_EQ(log.text(),
            "make_err_message(a.c, 7)\r\n"
            "result=a.c\\7\r\n"
            "tk_mail_assertion::ctor(a.c)\r\n");
}

TEST(TkFinalException, StandsOutsideTheFamily) {
  static_assert(!std::is_base_of_v<tk_exception, tk_final_exception>);
  log_capture log(2);
  bool caught_final = false;
  try {
    // The inner handler must not match; the exception has to pass it and reach the outer one.
    try {
      throw tk_final_exception();
    } catch (const tk_exception&) {
      ADD_FAILURE() << "caught as tk_exception";
    }
  } catch (const tk_final_exception&) {
    caught_final = true;
  }
  EXPECT_TRUE(caught_final);
  EXPECT_TRUE(log.has_line("tk_final_exception::ctor"));
}
