/*
 * Checks how ole_variant turns text into typed values, changes a value's type in place and reads
 * it back as plain C++ types. Most tests walk a table of inputs, wanted types and expected
 * outcomes, with a trace naming the row that failed. Three outcomes must be kept apart: a
 * converted value, a value left empty or as it was, and an exception. Changing a type and reading
 * through a getter round differently, so a number that holds for one path need not hold for the
 * other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "OLE/ole_var.h"
#include "TK/tk_utils.h"
#include "ole_test_support.h"

namespace {

// The tag may differ from the one asked for: result is what get_type() must say afterwards, and
// printed is the to_string() text.
struct parse_case {
  const char* text;
  VARTYPE type;
  VARTYPE result;
  const char* printed;
};

// Integers keep the low bits of their width: 70000 as VT_I2 is 70000 - 65536 = 4464, and 300 as
// VT_UI1 is 300 - 256 = 44. A decimal comma reads like a point, and currency rounds to four
// places. Text that is no number gives 0 for VT_UI4 but an empty value for VT_CY. Booleans are not
// trimmed, so " true" is false.
TEST(OleVariantFromString, EachTypeOfTheTable) {
  const parse_case cases[] = {
      {"", VT_I4, VT_EMPTY, ""},
      {"", VT_BSTR, VT_BSTR, ""},
      {"12.34", VT_I4, VT_I4, "12"},
      {"70000", VT_I2, VT_I2, "4464"},
      {"-1", VT_I1, VT_I1, "-1"},
      {"300", VT_UI1, VT_UI1, "44"},
      {"65536", VT_UI2, VT_UI2, "0"},
      {"4000000000", VT_UI4, VT_UI4, "4000000000"},
      {"x", VT_UI4, VT_UI4, "0"},
      {"-9000000000", VT_I8, VT_I8, "-9000000000"},
      {"18000000000000000000", VT_UI8, VT_UI8, "18000000000000000000"},
      {"1,5", VT_R8, VT_R8, "1.5000000000000000e+00"},
      {"2.25", VT_R4, VT_R4, "2.250000e+00"},
      {"12,5", VT_CY, VT_CY, "12.5"},
      {"1.23456", VT_CY, VT_CY, "1.2346"},
      {"abc", VT_CY, VT_EMPTY, ""},
      {"-123.4500", VT_DECIMAL, VT_DECIMAL, "-123.45"},
      // A text the decimal cannot read falls back to a double.
      {"1e400", VT_DECIMAL, VT_R8, ""},
      {"2020-01-15 10:30:45.5", VT_DATE, VT_DATE, "2020-01-15 10:30:45.500000"},
      {"no date", VT_DATE, VT_EMPTY, ""},
      {"TRUE", VT_BOOL, VT_BOOL, "1"},
      {"Yes", VT_BOOL, VT_BOOL, "1"},
      {"2", VT_BOOL, VT_BOOL, "1"},
      {"f", VT_BOOL, VT_BOOL, "0"},
      {" true", VT_BOOL, VT_BOOL, "0"},
      {"0x0A0b", VT_ARRAY_UI1, VT_ARRAY_UI1, "0x0A0B"},
      {"0A0B", VT_BLOB, VT_BLOB, "0x0A0B"},
      {"text", VT_BSTR, VT_BSTR, "text"},
      {"42", VT_INT, VT_INT, "42"},
      {"caf\xC3\xA9", VT_BSTR, VT_BSTR, "caf\xC3\xA9"},
  };
  for (const parse_case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " as " + std::to_string(c.type));
    ole_variant value = ole_variant::from_string(c.text, c.type);
    EXPECT_EQ(value.get_type(), c.result);
    // The 1e400 row has no printed text, which skips the comparison here; its value is checked
    // after the loop.
    if (c.result != VT_R8 || *c.printed != '\0') {
      EXPECT_EQ(value.to_string(), c.printed);
    }
  }
  // 1e400 is above the largest double, about 1.8e308, so the fallback gives infinity.
  EXPECT_TRUE(std::isinf(ole_variant::from_string("1e400", VT_DECIMAL).to_double()));
}

TEST(OleVariantFromString, TypeWithoutTextFormIsRefused) {
  const VARTYPE types[] = {VT_SAFEARRAY, VT_BLOB_OBJECT, VT_NULL + 100};
  for (VARTYPE type : types) {
    SCOPED_TRACE(type);
    try {
      ole_variant::from_string("1", type);
      ADD_FAILURE() << "no exception";
    } catch (const ole_type_exception& error) {
      EXPECT_STREQ(error.what(), "The operating type is not supported yet");
      EXPECT_EQ(error.level(), 1);
    }
  }
  // VT_UINT refuses "abc", while VT_UI4 in the table above reads "x" as 0.
  EXPECT_THROW(ole_variant::from_string("abc", VT_UINT), ole_type_exception);
}

TEST(OleVariantFromString, MoneyTextThatIsNoUtf8IsAnInternalError) {
  // The byte 0xFF cannot occur in UTF-8. Unlike "abc", which gives an empty value, such text
  // breaks an invariant. The file name and number are part of the compared message and must match
  // what ole_var reports.
  EXPECT_OLE_ASSERTION(ole_variant::from_string("1\xFF", VT_CY), "ole_var", 1590);
  EXPECT_OLE_ASSERTION(ole_variant::from_string("1\xFF", VT_DECIMAL), "ole_var", 1620);
}

TEST(OleVariantFromWstring, HexTextsAndTexts) {
  struct Case {
    const wchar_t* text;
    VARTYPE type;
    VARTYPE result;
    std::vector<uint8_t> bytes;
  };
  // The prefix may be 0x, \x or absent. "0x" alone is a valid array of no bytes, while an odd
  // digit count or an empty text gives VT_EMPTY.
  const Case cases[] = {
      {L"0x0A0b", VT_ARRAY_UI1, VT_ARRAY_UI1, {0x0A, 0x0B}},
      {L"0A0B", VT_ARRAY_UI1, VT_ARRAY_UI1, {0x0A, 0x0B}},
      {L"\\xff00", VT_BLOB, VT_BLOB, {0xFF, 0x00}},
      {L"0x", VT_ARRAY_UI1, VT_ARRAY_UI1, {}},
      {L"0x1", VT_ARRAY_UI1, VT_EMPTY, {}},
      {L"", VT_BLOB, VT_EMPTY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    ole_variant value = ole_variant::from_wstring(c.text, c.type);
    EXPECT_EQ(value.get_type(), c.result);
    EXPECT_EQ(value.variant.parray, c.bytes);
  }
  // The length 3 carries the zero into the string; from_wstring keeps only what stands before it.
  ole_variant text = ole_variant::from_wstring(std::wstring(L"a\0b", 3), VT_BSTR);
  EXPECT_EQ(text.variant.bstrVal, L"a");
  EXPECT_EQ(ole_variant::from_wstring(L"\u00e9t\u00e9", VT_BSTR).to_string(), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(ole_variant::from_wstring(L"1,5", VT_R8).to_double(), 1.5);
  ole_variant time = ole_variant::from_wstring(L"10:30", VT_DATE);
  EXPECT_EQ(time.get_type(), VT_DATE);
  EXPECT_EQ(time.to_wstring(), L"0000-00-00 10:30:00");
}

// Takes the value by copy, so the table rows stay unchanged, and puts the tag before the text; a
// change that left the type alone then shows up as the old tag.
std::string changed(ole_variant value, VARTYPE type) {
  value.change_type(type);
  return std::to_string(value.get_type()) + ":" + value.to_string();
}

// Rounding depends on source and target: R8 2.5 becomes 2 in VT_I8 but 3 in VT_I4, while the
// decimal 12.5 becomes 12. A bool becomes -1, the stored VARIANT_TRUE. Numbers turn into
// little-endian bytes, 0x0102 giving 02 01. Bytes made from a number or text carry tag 8209 even
// when VT_BLOB was asked for, whereas an existing array takes tag 65. Some pairs, such as text to
// VT_I4, leave the value as it is without an exception.
TEST(OleVariantChangeType, RulesInOrder) {
  const uint8_t text_bytes[] = {'a', 'b', 0, 'c'};
  DECIMAL d125;
  d125.Lo64 = 125;
  d125.scale = 1;  // 12.5
  struct Case {
    const char* name;
    ole_variant value;
    VARTYPE type;
    std::string result;
  };
  const Case cases[] = {
      {"array to blob", ole_variant(2u, text_bytes), VT_BLOB, "65:0x6162"},
      {"empty stays", ole_variant(), VT_I4, "0:"},
      {"text to I4 stays text", ole_variant("12"), VT_I4, "8:12"},
      {"text to R8", ole_variant("12.5"), VT_R8, "5:1.2500000000000000e+01"},
      {"text yes to BOOL", ole_variant("YES"), VT_BOOL, "11:1"},
      {"text f to BOOL", ole_variant("f"), VT_BOOL, "11:0"},
      {"I8 to I2 low bits", ole_variant(int64_t(70000)), VT_I2, "2:4464"},
      {"I8 to text", ole_variant(int64_t(-5)), VT_BSTR, "8:-5"},
      {"I8 to CY", ole_variant(int64_t(7)), VT_CY, "6:7"},
      {"I8 to decimal", ole_variant(int64_t(-7)), VT_DECIMAL, "14:-7"},
      {"I8 to UI8", ole_variant(int64_t(-1)), VT_UI8, "21:18446744073709551615"},
      {"UI8 to R8", ole_variant(uint64_t(1) << 63), VT_R8, "5:9.2233720368547758e+18"},
      {"UI8 to I8", ole_variant(uint64_t(5)), VT_I8, "20:5"},
      {"date to text", ole_variant(ole_date(std::string("2020-01-15 10:30:45.5"))), VT_BSTR,
       "8:2020-01-15 10:30:45.500000"},
      {"time to text", ole_variant(ole_date(std::string("10:30"))), VT_BSTR, "8:10:30:00"},
      {"I2 to I8", ole_variant(short(-2)), VT_I8, "20:-2"},
      {"BOOL to I8", ole_variant(true), VT_I8, "20:-1"},
      {"UI4 to I8", ole_variant(4000000000u), VT_I8, "20:4000000000"},
      {"R8 to I8", ole_variant(2.5), VT_I8, "20:2"},
      {"CY to I8", ole_variant(CY{35000}), VT_I8, "20:4"},
      {"decimal to I8", ole_variant(d125), VT_I8, "20:12"},
      {"I4 to UI8 sign-extended", ole_variant(-1), VT_UI8, "21:18446744073709551615"},
      {"R8 -2.5 to I4", ole_variant(-2.5), VT_I4, "3:-3"},
      {"R8 2.5 to I4", ole_variant(2.5), VT_I4, "3:3"},
      {"R4 to UI2", ole_variant(1.5f), VT_UI2, "18:2"},
      {"decimal to I2", ole_variant(d125), VT_I2, "2:12"},
      {"decimal to I1", ole_variant(d125), VT_I1, "16:12"},
      {"R8 to I1 stays", ole_variant(2.5), VT_I1, "5:2.5000000000000000e+00"},
      {"text to date", ole_variant("01/15/2020"), VT_DATE, "7:2020-01-15"},
      {"bytes to text", ole_variant(4u, text_bytes), VT_BSTR, "8:ab"},
      {"I2 to bytes", ole_variant(short(0x0102)), VT_ARRAY_UI1, "8209:0x0201"},
      {"I8 to bytes", ole_variant(int64_t(1)), VT_BLOB, "8209:0x0100000000000000"},
      {"text to bytes", ole_variant("ab"), VT_BLOB, "8209:0x6162"},
      {"empty text to bytes stays", ole_variant(""), VT_BLOB, "8:"},
      {"I4 to text", ole_variant(-12), VT_BSTR, "8:-12"},
      {"CY to R8", ole_variant(CY{125000}), VT_R8, "5:1.2500000000000000e+01"},
      {"R8 to decimal", ole_variant(0.1), VT_DECIMAL, "14:0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(changed(c.value, c.type), c.result);
  }
}

// Floating-point and decimal sources are range checked: 3e9 is above 2147483647, and 300 is above
// 127. An I8 source wraps into VT_I2 instead, as 70000 does above. INT64_MAX fails for currency
// because the amount is stored times 10000 in 64 bits.
TEST(OleVariantChangeType, RefusedChanges) {
  struct Case {
    const char* name;
    ole_variant value;
    VARTYPE type;
  };
  const Case cases[] = {
      {"text maybe to BOOL", ole_variant("maybe"), VT_BOOL},
      {"I8 to date", ole_variant(int64_t(1)), VT_DATE},
      {"I8 beyond currency", ole_variant(INT64_MAX), VT_CY},
      {"date to I4", ole_variant(ole_date(std::string("2020-01-15"))), VT_I4},
      {"text to I8", ole_variant("5"), VT_I8},
      {"R8 beyond I8", ole_variant(1e30), VT_I8},
      {"negative R8 to UI8", ole_variant(-1.0), VT_UI8},
      {"decimal beyond I1", ole_variant(DECIMAL{0, 0, 0, 0, 300}), VT_I1},
      {"R8 beyond I4", ole_variant(3e9), VT_I4},
      {"bad text to date", ole_variant("no date"), VT_DATE},
      {"I4 to date", ole_variant(5), VT_DATE},
      {"text to R8", ole_variant("abc"), VT_R8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ole_variant value = c.value;
    try {
      value.change_type(c.type);
      ADD_FAILURE() << "no exception";
    } catch (const ole_cast_exception& error) {
      EXPECT_STREQ(error.what(), "Cannot cast from source type to destination type");
      EXPECT_EQ(error.level(), 0);
    }
  }
}

// Readers answer where change_type refuses: text reads as 0 through to_i8(), and -2.5 as 0 through
// to_ui8(). to_long() cuts R8 -2.5 to -2, while to_i8() rounds it to -3. A true value reads as 1,
// not as the stored -1. UI4 4000000000 wraps in to_long() to 4000000000 - 4294967296 = -294967296.
TEST(OleVariantReaders, ByTag) {
  DECIMAL d;
  d.Lo64 = 255;
  d.scale = 1;  // 25.5
  d.sign = DECIMAL_NEG;
  ole_variant bool_one(true);
  // Only VARIANT_TRUE, which is -1, counts as true, so a raw 1 must read as false or 0 in each
  // reader.
  bool_one.variant.boolVal = 1;
  struct Case {
    const char* name;
    ole_variant value;
    bool as_bool;
    int32_t as_long;
    int64_t as_i8;
    uint64_t as_ui8;
    double as_double;
  };
  const Case cases[] = {
      {"empty", ole_variant(), false, 0, 0, 0, 0},
      {"I2", ole_variant(short(-2)), true, -2, -2, uint64_t(-2), -2},
      {"R8 -2.5", ole_variant(-2.5), true, -2, -3, 0, -2.5},
      {"R8 2.5", ole_variant(2.5), true, 2, 3, 2, 2.5},
      {"R4 0", ole_variant(0.0f), false, 0, 0, 0, 0},
      {"CY 2.5", ole_variant(CY{25000}), true, 2, 2, 2, 2.5},
      {"true", ole_variant(true), true, 1, 1, 1, 1},
      {"bool holding 1", bool_one, false, 0, 0, 0, 0},
      {"decimal -25.5", ole_variant(d), true, -26, -26, 0, -25.5},
      {"UI4", ole_variant(4000000000u), true, -294967296, 4000000000, 4000000000, 4e9},
      {"I8", ole_variant(int64_t(0x100000001)), true, 1, 0x100000001, 0x100000001, 4294967297.0},
      {"UI8", ole_variant(uint64_t(1) << 63), true, 0, INT64_MIN, uint64_t(1) << 63, 9223372036854775808.0},
      {"text", ole_variant("5"), false, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.to_bool(), c.as_bool);
    EXPECT_EQ(c.value.to_long(), c.as_long);
    EXPECT_EQ(c.value.to_i8(), c.as_i8);
    EXPECT_EQ(c.value.to_ui8(), c.as_ui8);
    // Text has no floating-point reading and breaks an invariant, so the -1 in that row is not
    // compared.
    if (c.value.get_type() == VT_BSTR) {
      EXPECT_OLE_ASSERTION(c.value.to_double(), "ole_var", 932);
      EXPECT_OLE_ASSERTION(c.value.to_float(), "ole_var", 792);
    } else {
      EXPECT_DOUBLE_EQ(c.value.to_double(), c.as_double);
      EXPECT_FLOAT_EQ(c.value.to_float(), static_cast<float>(c.as_double));
    }
  }
}

// The sign is held apart from the magnitude: -5 gives 5 with DECIMAL_NEG, and 1.25 gives 125 with
// scale 2.
TEST(OleVariantReaders, Decimal) {
  DECIMAL out;
  ole_variant(-5).to_decimal(&out);
  EXPECT_EQ(out.Lo64, 5u);
  EXPECT_EQ(out.sign, DECIMAL_NEG);
  ole_variant(int64_t(1) << 40).to_decimal(&out);
  EXPECT_EQ(out.Lo64, uint64_t(1) << 40);
  ole_variant(1.25).to_decimal(&out);
  EXPECT_EQ(out.Lo64, 125u);
  EXPECT_EQ(out.scale, 2);
  EXPECT_THROW(ole_variant(true).to_decimal(&out), ole_cast_exception);
  // A decimal holds a 96-bit magnitude, at most about 7.9e28, so 1e300 does not fit.
  EXPECT_THROW(ole_variant(1e300).to_decimal(&out), ole_cast_exception);
  EXPECT_OLE_ASSERTION(ole_variant(1).to_decimal(nullptr), "ole_var", 800);
}

TEST(OleVariantReaders, Bytes) {
  char* out = nullptr;
  EXPECT_EQ(ole_variant().get_bytes1(&out), 0);
  // In UTF-8 the two accented letters take two bytes each: 1 + 2 + 1 + 2 = 6.
  ole_variant text(std::wstring(L"d\u00e9j\u00e0"));
  int count = text.get_bytes1(&out);
  // Every byte of the 8-bit text is counted.
  EXPECT_EQ(count, 6);
  // The comparison runs to a terminating zero, which the count of 6 leaves out.
  EXPECT_STREQ(out, "d\xC3\xA9j\xC3\xA0");
  // The buffer belongs to the caller and is freed as an array.
  delete[] out;
  const uint8_t bytes[] = {7, 8, 9};
  ole_variant array(3u, bytes);
  EXPECT_EQ(array.get_bytes1(&out), 3);
  EXPECT_EQ(std::memcmp(out, bytes, 3), 0);
  EXPECT_OLE_ASSERTION(ole_variant(1).get_bytes1(&out), "ole_var", 1221);

  EXPECT_EQ(get_safe_array_size(&array.variant.parray), 3);
  EXPECT_EQ(get_safe_array_size(nullptr), 0);
  std::vector<uint8_t> copy;
  EXPECT_EQ(convert_to_byte_array(bytes, 2, copy), (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(ole_variant(5).to_systemtime().wYear, 0);
}

}  // namespace
