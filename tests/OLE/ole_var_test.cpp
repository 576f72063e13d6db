/*
 * Covers how ole_variant holds a value: construction, copying, moving, assignment and the direct
 * attaching of bytes and texts. The value lives in an inner variant with a type tag, and mirrors
 * beside it keep what the variant alone would lose, such as the microseconds of a date. Copies and
 * assignments must therefore carry both parts along. Most checks go through the tag and the
 * printed text, and some look straight into the variant or a mirror.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OLE/ole_var.h"
#include "TK/tk_utils.h"
#include "ole_test_support.h"

namespace {

// The amount counts ten-thousandths, so 125000 stands for 12.5 and -5 for -0.0005.
CY make_cy(int64_t amount) {
  CY cy;
  cy.int64 = amount;
  return cy;
}

// The value is magnitude / 10^scale with the sign kept apart: 12345 with scale 2 and negative set
// is -123.45.
DECIMAL decimal_of(uint64_t magnitude, uint8_t scale, bool negative = false) {
  DECIMAL d;
  d.Lo64 = magnitude;
  d.scale = scale;
  d.sign = negative ? DECIMAL_NEG : 0;
  return d;
}

// Writes the raw number past the constructor, which turns a C++ bool into a proper VARIANT_BOOL;
// this is how a value such as 1 gets in.
ole_variant with_bool(VARIANT_BOOL raw) {
  ole_variant value(true);
  value.variant.boolVal = raw;
  return value;
}

TEST(OleVariant, EachConstructorSetsTagAndText) {
  const uint8_t bytes[] = {0x00, 0xAB};
  struct Case {
    const char* name;
    ole_variant value;
    VARTYPE type;
    std::string text;
  };
  // The casts pick the constructor and with it the tag: the same number gets VT_I2 as a short and
  // VT_I4 as an int. Zero bytes give VT_EMPTY, not an empty array, even with a valid pointer.
  const Case cases[] = {
      {"empty", ole_variant(), VT_EMPTY, ""},
      {"double", ole_variant(1.5), VT_R8, "1.5000000000000000e+00"},
      {"float", ole_variant(1.5f), VT_R4, "1.500000e+00"},
      {"true", ole_variant(true), VT_BOOL, "1"},
      {"false", ole_variant(false), VT_BOOL, "0"},
      // Only VARIANT_TRUE prints as true.
      {"bool holding 1", with_bool(1), VT_BOOL, "0"},
      {"short", ole_variant(static_cast<short>(-5)), VT_I2, "-5"},
      {"int", ole_variant(-70000), VT_I4, "-70000"},
      {"char", ole_variant(static_cast<char>(-3)), VT_I1, "-3"},
      {"byte", ole_variant(static_cast<uint8_t>(200)), VT_UI1, "200"},
      {"ushort", ole_variant(static_cast<uint16_t>(65535)), VT_UI2, "65535"},
      {"uint", ole_variant(4000000000u), VT_UI4, "4000000000"},
      {"int64", ole_variant(static_cast<int64_t>(-9000000000LL)), VT_I8, "-9000000000"},
      {"uint64", ole_variant(static_cast<uint64_t>(18000000000000000000ULL)), VT_UI8, "18000000000000000000"},
      {"currency", ole_variant(make_cy(125000)), VT_CY, "12.5"},
      {"negative currency", ole_variant(make_cy(-5)), VT_CY, "-0.0005"},
      {"decimal", ole_variant(decimal_of(12345, 2, true)), VT_DECIMAL, "-123.45"},
      {"wide text", ole_variant(std::wstring(L"caf\u00e9")), VT_BSTR, "caf\xC3\xA9"},
      {"narrow text", ole_variant(std::string("caf\xC3\xA9")), VT_BSTR, "caf\xC3\xA9"},
      {"literal", ole_variant("abc"), VT_BSTR, "abc"},
      {"wide literal", ole_variant(L"abc"), VT_BSTR, "abc"},
      {"bytes", ole_variant(2u, bytes), VT_ARRAY_UI1, "0x00AB"},
      {"no bytes", ole_variant(0u, bytes), VT_EMPTY, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.get_type(), c.type);
    EXPECT_EQ(c.value.to_string(), c.text);
    // The wide text must be the UTF-8 decoding of the narrow one, so one expected text serves
    // both.
    EXPECT_EQ(c.value.to_wstring(), tk_utf8_to_wstring(c.text));
  }
}

TEST(OleVariant, NullPrintsEmpty) {
  ole_variant value;
  // The tag is set directly, so the printers must decide by the tag alone.
  value.variant.vt = VT_NULL;
  EXPECT_EQ(value.to_string(), "");
  EXPECT_EQ(value.to_wstring(), L"");
}

TEST(OleVariant, DatesPrintTheirMirror) {
  ole_variant value(ole_date(std::string("2020-01-15 10:30:45.5")));
  EXPECT_EQ(value.get_type(), VT_DATE);
  EXPECT_EQ(value.to_string(), "2020-01-15 10:30:45.500000");
  // 43845 is the day number of 2020-01-15, and the time adds 37845.5 seconds of 86400. The
  // variant's number and the mirror must describe the same moment.
  EXPECT_DOUBLE_EQ(value.variant.date, 43845.0 + (10 * 3600 + 30 * 60 + 45.5) / 86400.0);

  ole_variant time(ole_date(std::string("10:30")));
  EXPECT_EQ(time.to_string(), "0000-00-00 10:30:00");
  // The value's wide text is its narrow text; the date's own wide text is the time alone.
  EXPECT_EQ(time.to_wstring(), L"0000-00-00 10:30:00");
  EXPECT_EQ(time.date_mirror.to_wstring(true), L"10:30:00");

  SYSTEMTIME t;
  t.wYear = 2020;
  t.wMonth = 2;
  t.wDay = 29;
  ole_variant from_time(t);
  EXPECT_EQ(from_time.to_string(), "2020-02-29");
  EXPECT_EQ(from_time.to_systemtime().wDay, 29);
}

// The 64-bit number and the date details are checked in the mirrors themselves, since a copy of
// the tag alone would still look right. Assigning in turn a date over a text and a number over a
// date shows that nothing of the previous value remains.
TEST(OleVariant, CopiesKeepMirrorsAndDetails) {
  ole_variant big(static_cast<int64_t>(1) << 40);
  ole_variant big_copy(big);
  EXPECT_EQ(big_copy.get_type(), VT_I8);
  EXPECT_EQ(big_copy.i8_mirror, int64_t(1) << 40);

  ole_variant date(ole_date(std::string("2020-01-15 10:30:45.123456")));
  ole_variant date_copy(date);
  EXPECT_EQ(date_copy.date_mirror.kind, 1);
  EXPECT_EQ(date_copy.date_mirror.microseconds, 123456);
  EXPECT_EQ(date_copy.to_string(), "2020-01-15 10:30:45.123456");
  EXPECT_DOUBLE_EQ(date_copy.variant.date, date.variant.date);

  ole_variant assigned(std::wstring(L"old"));
  assigned = date;
  EXPECT_EQ(assigned.to_string(), "2020-01-15 10:30:45.123456");
  assigned = big;
  EXPECT_EQ(assigned.to_string(), "1099511627776");

  const uint8_t bytes[] = {1, 2, 3};
  ole_variant array(3u, bytes);
  ole_variant array_copy(array);
  // Changing the source after the copy proves that the copy has its own bytes.
  array.variant.parray[0] = 9;
  EXPECT_EQ(array_copy.to_string(), "0x010203");
}

// A moved-from ole_variant is not merely unspecified: it must be VT_EMPTY and print as an empty
// text, for construction as well as assignment.
TEST(OleVariant, MovesLeaveTheSourceEmpty) {
  ole_variant source(std::wstring(L"moved"));
  ole_variant target(std::move(source));
  EXPECT_EQ(target.to_string(), "moved");
  EXPECT_EQ(source.get_type(), VT_EMPTY);
  ole_variant date(ole_date(std::string("2020-01-15 10:30:45.25")));
  target = std::move(date);
  EXPECT_EQ(target.get_type(), VT_DATE);
  EXPECT_EQ(target.to_string(), "2020-01-15 10:30:45.250000");
  EXPECT_EQ(date.to_string(), "");
}

TEST(OleVariant, AssignmentToItselfKeepsTheValue) {
  ole_variant value(std::wstring(L"same"));
  ole_variant& alias = value;
  // An assignment that cleared the target before reading the source would lose the text here.
  value = alias;
  EXPECT_EQ(value.to_string(), "same");
}

TEST(OleVariant, ByteAssignments) {
  ole_variant value(5);
  // Assigning an empty vector changes nothing, so the int and its tag stay.
  value = std::vector<uint8_t>();
  EXPECT_EQ(value.get_type(), VT_I4);
  value = std::vector<uint8_t>{0xDE, 0xAD};
  EXPECT_EQ(value.get_type(), VT_ARRAY_UI1);
  EXPECT_EQ(value.to_wstring(), L"0xDEAD");
  // A larger array keeps its tag and takes the new length.
  value.change_type(VT_BLOB);
  value = std::vector<uint8_t>{1, 2, 3};
  EXPECT_EQ(value.get_type(), VT_BLOB);
  EXPECT_EQ(value.to_string(), "0x010203");
  // Size 0 is allowed and leaves nothing to print, not even the 0x prefix.
  value.allocate_safe_array(0);
  EXPECT_EQ(value.to_string(), "");
  // A null pointer breaks an invariant when the length is not 0.
  EXPECT_OLE_ASSERTION(value.attach_binary(2u, nullptr), "ole_var", 1297);
}

TEST(OleVariant, TextsKeepEmbeddedZeros) {
  ole_variant value;
  // The explicit length 5 keeps the zero and the letters after it. The stored text holds all five
  // characters, but both printers stop at the zero and give "ab".
  value.attach_wstring(std::wstring(L"ab\0cd", 5));
  EXPECT_EQ(value.variant.bstrVal.size(), 5u);
  EXPECT_EQ(value.to_wstring(), L"ab");
  EXPECT_EQ(value.to_string(), "ab");
  value = L"new";
  EXPECT_EQ(value.to_string(), "new");
  // An empty text is still a text: the tag is VT_BSTR, not VT_EMPTY.
  value.attach_string("");
  EXPECT_EQ(value.get_type(), VT_BSTR);
  EXPECT_EQ(value.to_string(), "");
  // Bytes that are no UTF-8 leave an empty text.
  value.attach_string("\xFF\xFE");
  EXPECT_EQ(value.get_type(), VT_BSTR);
  EXPECT_EQ(value.to_wstring(), L"");
}

}  // namespace
