/*
 * Checks the text helpers: the running program's path, conversion between wchar_t text and UTF-8
 * bytes, trimming, hex output and tk_wstring editing. Many tests walk a local table of cases, and
 * SCOPED_TRACE names the row so a failure leads back to its input. The conversion tests pin two
 * ways of failing: the forms that return a string throw tk_exception_ex, while the pointer and
 * out-parameter forms return false.
 */
#include "TK/tk_utils.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include "TK/tk_excep.h"
#include "tk_test_support.h"

namespace {

const std::string kBadSequence = std::strerror(EILSEQ);

// readlink writes no NUL after the path, so the string is built from the returned byte count. A
// failed call gives -1 and therefore an empty string.
std::string test_program_path() {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  return n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
}

}  // namespace

TEST(TkModule, NameDirAndWideName) {
  std::string program = test_program_path();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(tk_get_module_name(), program);
  EXPECT_EQ(tk_get_module_dir(), program.substr(0, program.rfind('/') + 1));
  EXPECT_EQ(tk_get_module_wname(), tk_utf8_to_wstring(program));
}

TEST(TkConversions, Utf8EncodingAtEachLengthBoundary) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  // Rows sit on both sides of the points where UTF-8 grows by a byte and beside the surrogate gap,
  // at 0xD7FF and 0xE000. For 0x80, 0x80 >> 6 = 2 gives C2 and the low six bits, 0, give 80. One
  // element must hold 0x10FFFF, so the table relies on a 32-bit wchar_t.
  const Case cases[] = {
      {L"", ""},
      {L"plain ASCII", "plain ASCII"},
      {std::wstring(1, 0x7F), "\x7F"},
      {std::wstring(1, 0x80), "\xC2\x80"},
      {std::wstring(1, 0x7FF), "\xDF\xBF"},
      {std::wstring(1, 0x800), "\xE0\xA0\x80"},
      {std::wstring(1, 0xD7FF), "\xED\x9F\xBF"},
      {std::wstring(1, 0xE000), "\xEE\x80\x80"},
      {std::wstring(1, 0xFFFF), "\xEF\xBF\xBF"},
      {std::wstring(1, 0x10000), "\xF0\x90\x80\x80"},
      {std::wstring(1, 0x10FFFF), "\xF4\x8F\xBF\xBF"},
      {L"Grüße € 𝄞", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9D\x84\x9E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(tk_wstring_to_utf8(c.wide), c.utf8);
    // The ANSI code page is UTF-8 here: characters of every script pass.
    EXPECT_EQ(tk_wstring_to_ansi(c.wide, -1), c.utf8);
    // 65001 is the Windows number for UTF-8 and must give the same bytes as -1; the failure test
    // expects 1252 to be refused with EINVAL.
    EXPECT_EQ(tk_wstring_to_ansi(c.wide, 65001), c.utf8);
    EXPECT_EQ(tk_utf8_to_wstring(c.utf8), c.wide);
    EXPECT_EQ(tk_ansi_to_wstring(c.utf8), c.wide);
  }
}

// The explicit lengths keep the embedded NUL in the input. Built from the bare literals, the
// strings would already end there and the converters would go untested.
TEST(TkConversions, StopAtTheFirstNul) {
  EXPECT_EQ(tk_ansi_to_wstring(std::string("ab\0cd", 5)), L"ab");
  EXPECT_EQ(tk_utf8_to_wstring(std::string("\0x", 2)), L"");
  EXPECT_EQ(tk_wstring_to_utf8(std::wstring(L"ä\0b", 3)), "\xC3\xA4");
  EXPECT_EQ(tk_wstring_to_ansi(std::wstring(L"x\0\xD800", 3)), "x");  // the bad char lies past the NUL
}

TEST(TkConversions, FailuresThrowAtLevelZeroWithPrefix) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string prefix;
    int error;
  };
  // Overlong forms spend more bytes than a character needs: C0 AF carries the bits of 0x2F, a
  // plain slash, and must be refused. ED A0 80 would decode to 0xD800, and F4 90 80 80 to 0x100000
  // + 0x10000 = 0x110000, one past the last code point.
  const Case cases[] = {
      {"lone high surrogate", [] { tk_wstring_to_utf8(std::wstring(1, 0xD800)); }, "Cannot convert to UTF8 string: ",
       EILSEQ},
      {"lone low surrogate", [] { tk_wstring_to_ansi(L"a" + std::wstring(1, 0xDFFF)); },
       "Cannot convert to ANSI string: ", EILSEQ},
      {"past U+10FFFF", [] { tk_wstring_to_utf8(std::wstring(1, 0x110000)); }, "Cannot convert to UTF8 string: ",
       EILSEQ},
      {"negative wchar_t", [] { tk_wstring_to_ansi(std::wstring(1, wchar_t(-1))); },
       "Cannot convert to ANSI string: ", EILSEQ},
      {"unknown code page", [] { tk_wstring_to_ansi(L"abc", 1252); }, "Cannot convert to ANSI string: ", EINVAL},
      {"Latin-1 bytes", [] { tk_ansi_to_wstring("caf\xE9"); }, "Cannot convert to UNICODE string: ", EILSEQ},
      {"overlong slash", [] { tk_utf8_to_wstring("\xC0\xAF"); }, "Cannot convert to UNICODE string: ", EILSEQ},
      {"overlong three bytes", [] { tk_utf8_to_wstring("\xE0\x80\xAF"); }, "Cannot convert to UNICODE string: ",
       EILSEQ},
      {"encoded surrogate", [] { tk_utf8_to_wstring("\xED\xA0\x80"); }, "Cannot convert to UNICODE string: ", EILSEQ},
      {"past U+10FFFF bytes", [] { tk_utf8_to_wstring("\xF4\x90\x80\x80"); }, "Cannot convert to UNICODE string: ",
       EILSEQ},
      {"cut sequence", [] { tk_utf8_to_wstring("ok\xE2\x82"); }, "Cannot convert to UNICODE string: ", EILSEQ},
      {"stray continuation", [] { tk_ansi_to_wstring("\x80"); }, "Cannot convert to UNICODE string: ", EILSEQ},
      {"five-byte lead", [] { tk_utf8_to_wstring("\xF8\x88\x80\x80\x80"); }, "Cannot convert to UNICODE string: ",
       EILSEQ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // A missing throw is recorded without ending the loop, so later rows still run. An exception
      // of an unrelated type leaves the test body and fails it.
      ADD_FAILURE() << "no throw";
    } catch (const tk_exception_ex& error) {
      EXPECT_EQ(error.level(), 0);
      EXPECT_EQ(error.code(), static_cast<uint32_t>(c.error));
      EXPECT_EQ(error.message(), c.prefix + std::strerror(c.error));
    }
  }
}

TEST(TkConversions, AnsiToUnicodeReplacesTheBuffer) {
  // The starting buffer comes from new[] because the callee releases what out points to; a stack
  // array here would be freed wrongly.
  wchar_t* out = new wchar_t[4]{L'o', L'l', L'd', L'\0'};
  // The literal is split before the e because a hex escape swallows the hex digits that follow, so
  // 9Fe would be read as one number.
  ASSERT_TRUE(tk_ansi_to_unicode("Gr\xC3\xBC\xC3\x9F" "e", &out));  // frees the old buffer
  EXPECT_STREQ(out, L"Grüße");
  EXPECT_FALSE(tk_ansi_to_unicode(nullptr, &out));
  EXPECT_STREQ(out, L"Grüße");  // a null text leaves *out alone
  EXPECT_FALSE(tk_ansi_to_unicode("caf\xE9", &out));
  ASSERT_NE(out, nullptr);  // still allocated, the caller frees it
  delete[] out;
}

TEST(TkConversions, UnicodeToAnsiIntoCallersBufferNeverOverruns) {
  // "€" needs three bytes: the old "twice the length plus two" would not do for three of them.
  const wchar_t* text = L"€€€";
  struct Case {
    size_t size;
    bool ok;
  };
  // Three euro signs take 3 * 3 = 9 bytes and the NUL makes 10, the smallest size that works. Size
  // 9 fails for the terminator alone, and size 0 has no room even for that.
  const Case cases[] = {{10, true}, {11, true}, {9, false}, {3, false}, {1, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(tk_unicode_to_ansi1(text, buffer, c.size), c.ok);
    if (c.ok) {
      EXPECT_STREQ(buffer, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    }
    // Bytes from size onward lie outside what the callee was offered and must still hold the
    // marker. For size 0 that is the whole array.
    for (size_t i = c.size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << "byte " << i << " written";
  }
  char buffer[8];
  EXPECT_FALSE(tk_unicode_to_ansi1(nullptr, buffer, sizeof buffer));
  EXPECT_FALSE(tk_unicode_to_ansi1(std::wstring(1, 0xD800).c_str(), buffer, sizeof buffer));
}

TEST(TkConversions, UnicodeToAnsiAllocatingForms) {
  char* out = nullptr;
  ASSERT_TRUE(tk_unicode_to_ansi2(L"𝄞 ok", &out));
  EXPECT_STREQ(out, "\xF0\x9D\x84\x9E ok");
  ASSERT_TRUE(tk_unicode_to_ansi2(L"", &out));  // replaces and frees the previous buffer
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(tk_unicode_to_ansi2(nullptr, &out));
  EXPECT_FALSE(tk_unicode_to_ansi2(std::wstring(1, 0xDBFF).c_str(), &out));
  delete[] out;

  std::string text = "old";
  EXPECT_TRUE(tk_unicode_to_ansi3(L"Straße", text));
  EXPECT_EQ(text, "Stra\xC3\x9F" "e");
  // Empty input gives false here, though tk_unicode_to_ansi2 returns true for it, so the return
  // value alone does not tell an empty result from a failed conversion.
  EXPECT_FALSE(tk_unicode_to_ansi3(L"", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(tk_unicode_to_ansi3(nullptr, text));
  EXPECT_FALSE(tk_unicode_to_ansi3(std::wstring(1, 0x110000).c_str(), text));
}

TEST(TkConversions, PointerFormsTrace) {
  log_capture log(1);
  char* out = nullptr;
  tk_unicode_to_ansi2(L"ab", &out);
  delete[] out;
  std::string text;
  tk_unicode_to_ansi3(L"ab", text);
  tk_unicode_to_ansi3(L"", text);
  // Comparing the whole text fixes the order and number of lines. The tk_unicode_to_ansi3 calls
  // log the other function's name first, but no sizes. In the sizes line, 3 is two letters plus
  // the NUL.
  EXPECT_EQ(log.text(),
            "tk_unicode_to_ansi2\r\n"
            "n_ansi=3, n_unicode=3\r\n"
            "tk_unicode_to_ansi2\r\n"
            "tk_unicode_to_ansi3 - return true\r\n"
            "tk_unicode_to_ansi2\r\n"
            "tk_unicode_to_ansi3 - return false\r\n");
}

TEST(TkTrim, OnlyBlanksAreTrimmed) {
  struct Case {
    std::string text, trimmed, right_trimmed;
  };
  // A blank means the space character. Tab and newline stop the trimming, so a newline between two
  // spaces survives.
  const Case cases[] = {
      {"   ", "", ""},
      {"", "", ""},
      {"\tA ", "\tA", "\tA"},
      {"  a b  ", "a b", "  a b"},
      {" \n ", "\n", " \n"},
      {"x", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    EXPECT_EQ(tk_trim(c.text), c.trimmed);
    EXPECT_EQ(tk_trim_right(c.text), c.right_trimmed);
    std::wstring wide(c.text.begin(), c.text.end());
    EXPECT_EQ(tk_trim(wide), std::wstring(c.trimmed.begin(), c.trimmed.end()));
    EXPECT_EQ(tk_trim_right(wide), std::wstring(c.right_trimmed.begin(), c.right_trimmed.end()));
  }
}

TEST(TkTrim, AllBlankTextIsTraced) {
  log_capture log(1);
  tk_trim_right(std::string("ab "));
  tk_trim_right(std::string(""));
  EXPECT_EQ(log.text(), "");
  tk_trim(std::wstring(L"  "));
  EXPECT_EQ(log.text(), "Special processing for all-spaces-string\r\n");
}

TEST(TkHex, UpperCaseDigitsAndNul) {
  const uint8_t bytes[] = {0x00, 0xAB, 0x7F, 0xF0};
  // Two digits per byte plus the NUL: four bytes need 2 * 4 + 1 = 9 characters.
  char out[9];
  std::memset(out, '#', sizeof out);
  tk_bytes_to_hex(3, bytes, out);
  EXPECT_STREQ(out, "00AB7F");
  wchar_t wide[9];
  tk_bytes_to_whex(4, bytes, wide);
  EXPECT_STREQ(wide, L"00AB7FF0");
  tk_bytes_to_hex(0, nullptr, out);
  EXPECT_STREQ(out, "");
}

TEST(TkHex, NullOutputIsABrokenInvariant) {
  const uint8_t byte = 1;
  try {
    tk_bytes_to_hex(1, &byte, nullptr);
    ADD_FAILURE() << "no throw";
  } catch (const tk_mail_assertion& error) {
    EXPECT_EQ(error.message(), "Internal error: \ncode=746b5f7574696c735c393034");  // "tk_utils\904"
  }
  try {
    tk_bytes_to_whex(1, &byte, nullptr);
    ADD_FAILURE() << "no throw";
  } catch (const tk_mail_assertion& error) {
    EXPECT_EQ(error.message(), "Internal error: \ncode=746b5f7574696c735c393138");  // "tk_utils\918"
  }
}

TEST(TkWstring, ReplaceAll) {
  struct Case {
    std::wstring text, from, to, result;
  };
  // Rows two and three would not end if inserted text were searched again. Empty search text
  // changes nothing, and dbo.dbo.t shows that adjoining matches are both removed.
  const Case cases[] = {
      {L"a----b", L"--", L"-", L"a--b"},  // goes on after each inserted text
      {L"a", L"a", L"aa", L"aa"},
      {L"aaa", L"a", L"aa", L"aaaaaa"},
      {L"x;y;z", L";", L"", L"xyz"},
      {L"abc", L"", L"-", L"abc"},
      {L"abc", L"d", L"-", L"abc"},
      {L"dbo.dbo.t", L"dbo.", L"", L"t"},
      {L"", L"a", L"b", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tk_wstring_to_utf8(c.text + L" / " + c.from));
    tk_wstring text(c.text);
    EXPECT_EQ(text.replace_all(c.from, c.to), c.result);
    EXPECT_EQ(text, c.result);
  }
}

TEST(TkWstring, ReplaceAllTraces) {
  log_capture log(1);
  tk_wstring text(L"a€b");
  text.replace_all(L"€", L"EUR");
  EXPECT_TRUE(log.has_line("tk_wstring::replace_all(\xE2\x82\xAC,EUR)")) << log.text();
}

TEST(TkWstring, EndsWith) {
  struct Case {
    std::wstring text, suffix;
    bool exact, expected;
  };
  // The exact flag makes the comparison case-sensitive. An empty suffix fits even empty text,
  // while a suffix longer than the text does not fit.
  const Case cases[] = {
      {L"Report.SQL", L".sql", false, true}, {L"Report.SQL", L".sql", true, false},
      {L"Report.SQL", L".SQL", true, true},  {L"Report.SQL", L"", true, true},
      {L"", L"", false, true},               {L"sql", L".sql", false, false},
      {L"Report.SQL", L"x.SQL", false, false}, {L"a.Sql", L"A.SQL", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tk_wstring_to_utf8(c.text + L" / " + c.suffix) + (c.exact ? " exact" : ""));
    EXPECT_EQ(tk_wstring(c.text).ends_with(c.suffix, c.exact), c.expected);
  }
}
