// UTF-8 checks and the decodings of text read from users' files.
#include "app/run/app_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(AppUtf8, TellsWellFormedUtf8) {
  struct Case {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain ASCII\0with a NUL"s, true},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},  // 2, 3 and 4 bytes, U+10FFFF
      {"\xE9", false},                                                   // a Windows-1252 letter
      {"\x80", false},                                                   // a stray continuation byte
      {"\xC0\xAF", false},                                               // overlong
      {"\xE0\x80\xAF", false},                                           // overlong
      {"\xF0\x80\x80\xAF", false},                                       // overlong
      {"\xED\xA0\x80", false},                                           // an encoded surrogate
      {"\xF4\x90\x80\x80", false},                                       // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE2\x82", false},                                               // cut short at the end
      {"\xE2\x82 x", false},                                             // cut short inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(app_is_utf8(c.bytes), c.utf8);
  }
}

TEST(AppUtf8, Windows1252BecomesUtf8) {
  struct Case {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {"ASCII stays\r\n", "ASCII stays\r\n"},
      {"\x80", "\xE2\x82\xAC"},       // euro sign
      {"\x85", "\xE2\x80\xA6"},       // ellipsis
      {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},
      {"\x93" "q" "\x94", "\xE2\x80\x9C" "q" "\xE2\x80\x9D"},
      {"\x99", "\xE2\x84\xA2"},       // trade mark sign
      {"\x9F", "\xC5\xB8"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: C1 controls
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string out = app_cp1252_to_utf8(c.bytes);
    EXPECT_EQ(out, c.utf8);
    EXPECT_TRUE(app_is_utf8(out));
  }
  // Every byte decodes to one character, and no two bytes to the same one.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::wstring wide = app_utf8_to_wstring_lenient(app_cp1252_to_utf8(all));
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide.find(L'\uFFFD'), std::wstring::npos);
  for (size_t i = 0; i < wide.size(); ++i)
    EXPECT_EQ(wide.find(wide[i], i + 1), std::wstring::npos) << "byte " << i;
}

TEST(AppUtf8, LenientDecodingReplacesEachIllFormedRunOnce) {
  struct Case {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", L"caf\u00E9 \U0001F600"},
      {"caf\xE9!", L"caf\uFFFD!"},
      {"\xF0\x9F\x98!", L"\uFFFD!"},               // a sequence cut short: one replacement
      {"\xE0\x80\x80", L"\uFFFD\uFFFD\uFFFD"},     // overlong: each byte
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},     // a surrogate: each byte
      {"\xC3", L"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(app_utf8_to_wstring_lenient(c.bytes), c.text);
  }
}

TEST(AppUtf8, RepairKeepsWellFormedBytesAndReplacesTheRest) {
  struct Case {
    std::string bytes;
    std::string repaired;
    bool any;
  } cases[] = {
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80", false},
      {"", "", false},
      {"caf\xE9!", "caf\xEF\xBF\xBD!", true},
      {"\xF0\x9F\x98!", "\xEF\xBF\xBD!", true},                        // cut short: one replacement
      {"\xE0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", true},  // overlong: each byte
      {"a\xC3", "a\xEF\xBF\xBD", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    bool any = !c.any;
    EXPECT_EQ(app_utf8_repair(c.bytes, &any), c.repaired);
    EXPECT_EQ(any, c.any);
  }
}

}  // namespace
