/*
 * Checks the conversion between wide strings and UTF-16 both ways, including a surrogate pair, and
 * the replacement of unpaired surrogates.
 */
#include "MSS/odb_text.h"

#include <gtest/gtest.h>

namespace {

TEST(OdbText, Utf16RoundTrip) {
  struct Case {
    std::wstring wide;
    std::u16string utf16;
  };
  const Case cases[] = {
      {L"", u""},
      {L"abc", u"abc"},
      {L"\u00e9t\u00e9 \u20ac", u"\u00e9t\u00e9 \u20ac"},
      {L"a\U0001F600b", u"a\xD83D\xDE00" u"b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf16.size());
    EXPECT_EQ(odb_to_utf16(c.wide), c.utf16);
    EXPECT_EQ(odb_from_utf16(c.utf16), c.wide);
  }
}

TEST(OdbText, LoneSurrogatesBecomeReplacementCharacters) {
  // Built from single code units, because a string literal cannot name a lone surrogate.
  const std::u16string lone = {u'a', static_cast<char16_t>(0xD800), u'b', static_cast<char16_t>(0xDC00)};
  EXPECT_EQ(odb_from_utf16(lone), L"a\uFFFDb\uFFFD");
}

}  // namespace
