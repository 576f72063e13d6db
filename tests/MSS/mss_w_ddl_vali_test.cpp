/*
 * Checks which table and field names are acceptable, how a free name is found when one is taken,
 * and which existing names a validator starts from. The validators work on lists in memory, so no
 * connection or engine settings are needed.
 */
#include "MSS/mss_vali.h"

#include <gtest/gtest.h>

#include "TK/tk_excep.h"

namespace {

TEST(MssValidator, FirstCharacterRule) {
  mss_tn_validator v({}, {});
  struct Case {
    const wchar_t* name;
    bool acceptable;
  };
  // Only the first character counts, so blanks further on are fine. Letters beyond ASCII pass. An
  // opening bracket permits a digit or blank next, but not a name that ends there.
  const Case cases[] = {
      {L"[1 a]", true}, {L"[ x]", true}, {L"1abc", false}, {L" abc", false}, {L"#t", false},
      {L"@v", false},   {L"$x", false},  {L"_x", true},   {L"abc", true},   {L"\u00e9t\u00e9", true},
      {L"\u0416x", true}, {L"[", false}, {L"a b c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(v.is_acceptable(c.name), c.acceptable);
  }
  EXPECT_THROW(v.is_acceptable(L""), tk_mail_assertion);
}

TEST(MssValidator, SafeNamePrefixCycle) {
  struct Case {
    std::vector<std::wstring> in_use;
    const wchar_t* expected;
  };
  // Each clash adds to the previous candidate, an underscore and a number in turn: N, _N, 1_N,
  // _1_N, 2_1_N. Case is ignored, so n also blocks N.
  const Case cases[] = {
      {{}, L"N"},
      {{L"N"}, L"_N"},
      {{L"n"}, L"_N"},
      {{L"N", L"_N"}, L"1_N"},
      {{L"N", L"_N", L"1_N"}, L"_1_N"},
      {{L"N", L"_N", L"1_N", L"_1_N"}, L"2_1_N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in_use.size());
    mss_tn_validator v(c.in_use, {});
    EXPECT_EQ(v.get_safe_name(L"N"), c.expected);
    EXPECT_EQ(v.existing_names, c.in_use);
  }
  mss_tn_validator v({}, {});
  // Only clashes matter here: 9x is returned as it is, though is_acceptable refuses a leading
  // digit.
  EXPECT_EQ(v.get_safe_name(L"9x"), L"9x");
}

TEST(MssValidator, TableNamesFromBothLists) {
  mss_tn_validator v({L"a", L"1b"}, {L"c"});
  EXPECT_EQ(v.existing_names, (std::vector<std::wstring>{L"a", L"1b", L"c"}));
  EXPECT_TRUE(v.is_duplicated(L"A"));
}

TEST(MssValidator, FieldNamesKeepOnlyAcceptable) {
  t_ftd a(0, L"name", VT_I4, false, false, ole_variant(), 0, L"");
  t_ftd b(0, L"1st", VT_I4, false, false, ole_variant(), 0, L"");
  std::vector<t_ftd*> columns{&a, &b};
  mss_fn_validator v(columns);
  // Unlike the table validator, which keeps 1b, this one leaves out names it finds unacceptable.
  EXPECT_EQ(v.existing_names, (std::vector<std::wstring>{L"name"}));
  EXPECT_TRUE(v.renames.empty());
  t_ftd empty(0, L"", VT_I4, false, false, ole_variant(), 0, L"");
  std::vector<t_ftd*> bad{&empty};
  EXPECT_THROW(mss_fn_validator{bad}, tk_mail_assertion);
}

}  // namespace
