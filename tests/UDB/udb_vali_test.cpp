#include "UDB/udb_vali.h"

#include <gtest/gtest.h>

#include <cwctype>

#include "TK/tk_test_support.h"
#include "UDB/udb_test_support.h"

namespace {

// A checker whose derived rule refuses names that end in a digit: the base
// algorithm must ask through the table of virtual operations.
class no_final_digit : public udb_validator {
 public:
  no_final_digit() : udb_validator(0) {}
  bool is_acceptable(const std::wstring& name) override {
    return !name.empty() && !iswdigit(name.back()) && udb_validator::is_acceptable(name);
  }
};

class everything_taken : public udb_validator {
 public:
  everything_taken() : udb_validator(0) {}
  bool is_duplicated(const std::wstring&) override { return true; }
};

}  // namespace

TEST(UdbValidator, AcceptsNamesWithinTheRules) {
  udb_validator v(8);
  v.restricted_names = {L"Select"};
  v.illegal_chars = {L' ', L'-'};
  v.existing_names = {L"Orders"};
  struct accept_case {
    const wchar_t* name;
    bool acceptable;
    bool duplicated;
  };
  const accept_case cases[] = {
      {L"orders", true, true},   {L"Items", true, false},     {L"SELECT", false, false},
      {L"a b", false, false},    {L"a-b", false, false},      {L"12345678", true, false},
      {L"123456789", false, false},
  };
  for (const accept_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    EXPECT_EQ(v.is_acceptable(c.name), c.acceptable);
    EXPECT_EQ(v.is_duplicated(c.name), c.duplicated);
  }
}

TEST(UdbValidator, RefusalsSayWhy) {
  log_capture log;
  udb_validator v(0);
  v.illegal_chars = {L'#'};
  EXPECT_FALSE(v.is_acceptable(L"a#b"));
  EXPECT_TRUE(log.has_line("The name contains illegal: #"));
}

TEST(UdbValidator, SafeNamesAreCutReplacedAndNumbered) {
  struct safe_case {
    const char* what;
    uint32_t max_len;
    std::vector<std::wstring> existing;
    const wchar_t* name;
    const wchar_t* expected;
  };
  const safe_case cases[] = {
      {"cut one below the limit", 10, {}, L"abcdefghijkl", L"abcdefghi"},
      {"cut name in use", 10, {L"ABCDEFGHI"}, L"abcdefghijkl", L"abcd00000"},
      {"next number", 10, {L"abcdefghi", L"abcd00000"}, L"abcdefghijkl", L"abcd00001"},
      {"illegal characters", 0, {}, L"a b-c", L"a_b_c"},
      {"no limit keeps the length", 0, {L"name"}, L"name", L"name00000"},
      {"short name in use", 10, {L"ab"}, L"ab", L"ab00000"},
  };
  for (const safe_case& c : cases) {
    SCOPED_TRACE(c.what);
    udb_validator v(c.max_len);
    v.illegal_chars = {L' ', L'-'};
    v.existing_names = c.existing;
    EXPECT_EQ(v.get_safe_name(c.name), c.expected);
    EXPECT_EQ(v.existing_names, c.existing);  // the result is not recorded
  }
}

TEST(UdbValidator, DerivedRulesDecide) {
  no_final_digit v;
  // "x00000" ends in a digit as well, so no candidate passes.
  expect_assertion([&] { v.get_safe_name(L"x1"); }, "udb_vali", 54);
  EXPECT_EQ(v.get_safe_name(L"x"), L"x");
}

TEST(UdbValidator, NoFreeSuffixIsABrokenInvariant) {
  everything_taken v;
  expect_assertion([&] { v.get_safe_name(L"t"); }, "udb_vali", 54);
}
