#include "UDB/udb_rule.h"

#include <gtest/gtest.h>

#include "UDB/udb_test_support.h"

struct udb_column_desc {
  std::wstring type_name;
};

namespace {

// Accepts integer values and integer columns.
class integers_as_text : public udb_conversion_rule {
 public:
  explicit integers_as_text(std::wstring tag) : tag_(std::move(tag)) {}
  bool accepts_value(const udb_field& value) const override { return value.get_type() == VT_I4; }
  bool accepts_column(const t_ftd& column) const override { return column.type == VT_I4; }
  std::wstring value_text(const udb_field& value) const override { return tag_ + value.to_wstring(); }
  void rewrite_column(const t_ftd&, udb_column_desc& desc) const override { desc.type_name = tag_; }

 private:
  std::wstring tag_;
};

}  // namespace

TEST(UdbCustomConversion, WithoutTheObjectNothingIsAccepted) {
  ASSERT_FALSE(udb_custom_conversion::exists());
  udb_field value(L"v", 4, ole_variant(int(1)));
  t_ftd column(4, L"c", VT_I4, false, false, ole_variant(), 0, L"");
  udb_column_desc desc{L"int"};
  EXPECT_FALSE(udb_custom_conversion::is_acceptable1(column));
  EXPECT_FALSE(udb_custom_conversion::is_acceptable2(value));
  udb_custom_conversion::handle1_1(column, desc);
  EXPECT_EQ(desc.type_name, L"int");
  EXPECT_EQ(udb_custom_conversion::handle2(value), L"");

  udb_custom_conversion empty;
  EXPECT_FALSE(udb_custom_conversion::is_acceptable2(value));
  EXPECT_EQ(udb_custom_conversion::handle2(value), L"");
}

TEST(UdbCustomConversion, TheFirstAcceptingRuleAnswers) {
  udb_custom_conversion conversion;
  conversion.rules.push_back(std::make_unique<integers_as_text>(L"first:"));
  conversion.rules.push_back(std::make_unique<integers_as_text>(L"second:"));
  udb_field number(L"n", 4, ole_variant(int(7)));
  udb_field text(L"t", 0, ole_variant(std::wstring(L"x")));
  t_ftd int_column(4, L"c", VT_I4, false, false, ole_variant(), 0, L"");
  t_ftd text_column(4, L"c", VT_BSTR, false, false, ole_variant(), 0, L"");

  EXPECT_TRUE(udb_custom_conversion::is_acceptable1(int_column));
  EXPECT_FALSE(udb_custom_conversion::is_acceptable1(text_column));
  EXPECT_TRUE(udb_custom_conversion::is_acceptable2(number));
  EXPECT_FALSE(udb_custom_conversion::is_acceptable2(text));
  EXPECT_EQ(udb_custom_conversion::handle2(number), L"first:7");

  udb_column_desc desc{L"int"};
  udb_custom_conversion::handle1_1(text_column, desc);
  EXPECT_EQ(desc.type_name, L"int");
  udb_custom_conversion::handle1_1(int_column, desc);
  EXPECT_EQ(desc.type_name, L"first:");

  expect_assertion([&] { udb_custom_conversion::handle2(text); }, "udb_rule", 88);
}
