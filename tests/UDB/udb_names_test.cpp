#include "UDB/udb_names.h"

#include <gtest/gtest.h>

namespace {

struct name_case {
  const wchar_t* a;
  const wchar_t* b;
  bool same;
};

}  // namespace

TEST(UdbNames, CaseIsIgnoredWithoutALocale) {
  const name_case cases[] = {
      {L"Name", L"nAME", true},
      {L"ID", L"id", true},
      {L"", L"", true},
      {L"a", L"ab", false},
      {L"a_1", L"A_1", true},
      {L"[x]", L"[X]", true},
      {L"@", L"`", false},           // neighbours of the ASCII letters
      {L"[", L"{", false},
      {L"\u00C9t\u00C9", L"\u00E9t\u00E9", true},  // Latin-1
      {L"\u00D7", L"\u00F7", false},               // multiplication and division signs
      {L"\u00DF", L"SS", false},                   // sharp s keeps its length
      {L"\u0141\u00F3d\u017A", L"\u0142\u00D3D\u0179", true},  // Latin Extended-A, both pairings
      {L"\u0178", L"\u00FF", true},
      {L"\u0130", L"i", false},  // dotted capital I stays itself
      {L"\u0414\u0401", L"\u0434\u0451", true},  // Cyrillic
      {L"\u03A3\u03A9", L"\u03C3\u03C9", true},  // Greek
      {L"\u4E2D", L"\u4E2D", true},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(udb_same_name(c.a, c.b), c.same);
    EXPECT_EQ(udb_same_name(c.b, c.a), c.same);
  }
}
