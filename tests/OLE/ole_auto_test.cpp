/*
 * Checks conversions between dates, texts, decimals, currency amounts and variants, comparing each
 * result with a worked value. Most tests walk a table of cases, convert the input, and often
 * convert or print the result back, so both directions are covered. A trace names the failing row
 * where a loop sets one. The tests share no state beyond two small builders for times and
 * decimals, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OLE/ole_auto.h"

namespace {

// Copies the parts without checking them, so a test can build an impossible time such as month 13
// or hour 24. The weekday is not set here.
SYSTEMTIME make_time(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<uint16_t>(y);
  t.wMonth = static_cast<uint16_t>(mo);
  t.wDay = static_cast<uint16_t>(d);
  t.wHour = static_cast<uint16_t>(h);
  t.wMinute = static_cast<uint16_t>(mi);
  t.wSecond = static_cast<uint16_t>(s);
  t.wMilliseconds = static_cast<uint16_t>(ms);
  return t;
}

// The value is the magnitude divided by ten to the scale, with the sign held apart: 12345 with
// scale 2 is 123.45. Magnitudes are limited to 64 bits.
DECIMAL make_decimal(uint64_t magnitude, uint8_t scale, bool negative = false) {
  DECIMAL d;
  d.Lo64 = magnitude;
  d.scale = scale;
  d.sign = negative ? DECIMAL_NEG : 0;
  return d;
}

TEST(OleAuto, DatesCountDaysFromTheEpoch) {
  struct Case {
    const char* name;
    SYSTEMTIME time;
    double date;
  };
  // The whole part counts days from 1899-12-30 and the fraction is the time of day, so noon adds
  // 0.5. For a negative date the fraction is read by its size: 06:00 on day -1 is -1 - 0.25 =
  // -1.25, not -0.75.
  const Case cases[] = {
      {"epoch", make_time(1899, 12, 30), 0.0},
      {"day after", make_time(1899, 12, 31), 1.0},
      {"noon", make_time(2020, 1, 15, 12), 43845.5},
      {"leap day", make_time(2020, 2, 29), 43890.0},
      {"end of month", make_time(2021, 3, 1), 44256.0},
      // Before the epoch the fraction still counts forward from midnight.
      {"day before, 06:00", make_time(1899, 12, 29, 6), -1.25},
      {"1800-01-01", make_time(1800, 1, 1), -36522.0},
      {"time alone", make_time(0, 0, 0, 18), 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, so the epoch row, whose answer is 0.0, cannot pass on an
    // output that was never written.
    double date = 99;
    ASSERT_TRUE(SystemTimeToVariantTime(&c.time, &date));
    EXPECT_DOUBLE_EQ(date, c.date);
    SYSTEMTIME back;
    ASSERT_TRUE(VariantTimeToSystemTime(date, &back));
    // A time alone has year 0 but comes back on the epoch day, as 0.75 is 18:00 on 1899-12-30. Its
    // date fields therefore differ from the input and only the hour is compared.
    if (c.time.wYear != 0) {
      EXPECT_EQ(back.wYear, c.time.wYear);
      EXPECT_EQ(back.wMonth, c.time.wMonth);
      EXPECT_EQ(back.wDay, c.time.wDay);
    }
    EXPECT_EQ(back.wHour, c.time.wHour);
  }
}

TEST(OleAuto, MillisecondsSurviveTheRoundTrip) {
  // The last millisecond of a day is the hardest case: rounding to whole seconds would carry into
  // the 16th.
  SYSTEMTIME t = make_time(2020, 1, 15, 23, 59, 59, 999);
  double date = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&t, &date));
  SYSTEMTIME back;
  ASSERT_TRUE(VariantTimeToSystemTime(date, &back));
  EXPECT_EQ(back.wDay, 15);
  EXPECT_EQ(back.wSecond, 59);
  EXPECT_EQ(back.wMilliseconds, 999);
  EXPECT_EQ(back.wDayOfWeek, 3);  // a Wednesday
}

TEST(OleAuto, ImpossibleTimesAreRefused) {
  const SYSTEMTIME times[] = {make_time(2019, 2, 29), make_time(2020, 4, 31), make_time(2020, 13, 1),
                              make_time(2020, 1, 1, 24), make_time(10000, 1, 1), make_time(2020, 0, 1)};
  for (const SYSTEMTIME& t : times) {
    double date = 0;
    EXPECT_FALSE(SystemTimeToVariantTime(&t, &date)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
  }
  SYSTEMTIME t;
  // Day 2958465 is 9999-12-31, so three million days lies past the last year that is accepted. NaN
  // names no day at all.
  EXPECT_FALSE(VariantTimeToSystemTime(3e6, &t));
  EXPECT_FALSE(VariantTimeToSystemTime(std::nan(""), &t));
}

TEST(OleAuto, DateTextsAreReadMonthFirst) {
  struct Case {
    const wchar_t* text;
    SYSTEMTIME time;
  };
  // Two-digit years fall in either century: 99 gives 1999 and 03 gives 2003. 12:00 AM is hour 0,
  // the fraction .25 is 250 milliseconds, and a time without a date lands on the epoch day.
  const Case cases[] = {
      {L"1/15/2020", make_time(2020, 1, 15)},
      {L"01/15/2020 10:30:05 PM", make_time(2020, 1, 15, 22, 30, 5)},
      {L"12/31/99", make_time(1999, 12, 31)},
      {L"1/2/03", make_time(2003, 1, 2)},
      {L"2020-01-15 10:30", make_time(2020, 1, 15, 10, 30)},
      {L"January 15, 2020", make_time(2020, 1, 15)},
      {L"15 jan 2020 12:00 AM", make_time(2020, 1, 15, 0)},
      {L"10:30:05.25", make_time(1899, 12, 30, 10, 30, 5, 250)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    double date = 0;
    ASSERT_EQ(VarDateFromStr(c.text, OLE_LOCALE_EN_US, 0, &date), ole_hr::ok);
    SYSTEMTIME t;
    ASSERT_TRUE(VariantTimeToSystemTime(date, &t));
    EXPECT_EQ(t.wYear, c.time.wYear);
    EXPECT_EQ(t.wMonth, c.time.wMonth);
    EXPECT_EQ(t.wDay, c.time.wDay);
    EXPECT_EQ(t.wHour, c.time.wHour);
    EXPECT_EQ(t.wMinute, c.time.wMinute);
    EXPECT_EQ(t.wSecond, c.time.wSecond);
    EXPECT_EQ(t.wMilliseconds, c.time.wMilliseconds);
  }
  // Each text must fail, but the exact code is left open. 15/15/2020 has no valid month in either
  // position, and 1/2 lacks a year.
  const wchar_t* const bad[] = {L"", L"15/15/2020", L"2019-02-29", L"hello", L"1/2", L"13:00 PM", L"25:00"};
  for (const wchar_t* text : bad) {
    double date = 0;
    EXPECT_TRUE(ole_hr::failed(VarDateFromStr(text, OLE_LOCALE_EN_US, 0, &date)))
        << testing::PrintToString(std::wstring(text));
  }
}

TEST(OleAuto, DecimalTexts) {
  struct Case {
    const wchar_t* text;
    int32_t hr;
    const wchar_t* printed;
    uint8_t scale;
  };
  // The scale keeps the digits as written while printing drops trailing zeros: 12.50 has scale 2
  // but prints 12.5. The largest magnitude is 2^96 - 1, and one more overflows. At the top scale
  // of 28, a tie such as 1.5 units goes to 2, while 0.5 goes to 0.
  const Case cases[] = {
      {L"12.50", ole_hr::ok, L"12.5", 2},
      {L"-0.001", ole_hr::ok, L"-0.001", 3},
      {L"1,234,567.891", ole_hr::ok, L"1234567.891", 3},
      {L" 42 ", ole_hr::ok, L"42", 0},
      {L"1.5e3", ole_hr::ok, L"1500", 0},
      {L"79228162514264337593543950335", ole_hr::ok, L"79228162514264337593543950335", 0},
      {L"79228162514264337593543950336", ole_hr::overflow, L"", 0},
      // More digits than the magnitude holds: the scale gives way, rounding half to even.
      {L"7.9228162514264337593543950335", ole_hr::ok, L"7.9228162514264337593543950335", 28},
      {L"0.00000000000000000000000000005", ole_hr::ok, L"0", 28},
      {L"0.00000000000000000000000000015", ole_hr::ok, L"0.0000000000000000000000000002", 28},
      {L"12a", ole_hr::type_mismatch, L"", 0},
      {L"", ole_hr::type_mismatch, L"", 0},
      {L"1,,2", ole_hr::type_mismatch, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    DECIMAL d;
    ASSERT_EQ(VarDecFromStr(c.text, OLE_LOCALE_EN_US, 0, &d), c.hr);
    if (c.hr != ole_hr::ok) continue;
    EXPECT_EQ(d.scale, c.scale);
    std::wstring text;
    ASSERT_EQ(VarBstrFromDec(d, OLE_LOCALE_EN_US, 0, &text), ole_hr::ok);
    EXPECT_EQ(text, c.printed);
  }
}

TEST(OleAuto, CurrencyRoundsHalfToEven) {
  struct Case {
    const wchar_t* text;
    int64_t amount;
    const wchar_t* printed;
  };
  // Amounts are stored in ten-thousandths. 1.00005 is 10000.5 units and goes to the even 10000,
  // 1.00015 is 10001.5 and goes to 10002, while 1.000051 is past the tie and goes up. A negative
  // amount that rounds to zero prints without a minus sign.
  const Case cases[] = {
      {L"12.5", 125000, L"12.5"},
      {L"1.00005", 10000, L"1"},
      {L"1.00015", 10002, L"1.0002"},
      {L"1.000051", 10001, L"1.0001"},
      {L"-1.00005", -10000, L"-1"},
      {L"922337203685477.5807", INT64_MAX, L"922337203685477.5807"},
      {L"-0.00001", 0, L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    CY cy;
    ASSERT_EQ(VarCyFromStr(c.text, OLE_LOCALE_EN_US, 0, &cy), ole_hr::ok);
    EXPECT_EQ(cy.int64, c.amount);
    std::wstring text;
    VarBstrFromCy(cy, OLE_LOCALE_EN_US, 0, &text);
    EXPECT_EQ(text, c.printed);
  }
  CY cy;
  // One ten-thousandth above the largest 64-bit amount.
  EXPECT_EQ(VarCyFromStr(L"922337203685477.5808", OLE_LOCALE_EN_US, 0, &cy), ole_hr::overflow);
  int32_t whole = 0;
  // Two ties are needed to prove the rule: rounding halves up would give 3 for the first, and
  // truncating would give 3 for the second.
  cy.int64 = 25000;  // 2.5
  EXPECT_EQ(VarI4FromCy(cy, &whole), ole_hr::ok);
  EXPECT_EQ(whole, 2);
  cy.int64 = 35000;  // 3.5
  EXPECT_EQ(VarI4FromCy(cy, &whole), ole_hr::ok);
  EXPECT_EQ(whole, 4);
}

TEST(OleAuto, DecimalToNumbers) {
  int32_t i4 = 0;
  EXPECT_EQ(VarI4FromDec(make_decimal(12345, 2), &i4), ole_hr::ok);
  EXPECT_EQ(i4, 123);
  EXPECT_EQ(VarI4FromDec(make_decimal(250, 2, true), &i4), ole_hr::ok);
  EXPECT_EQ(i4, -2);
  EXPECT_EQ(VarI4FromDec(make_decimal(3000000000u, 0), &i4), ole_hr::overflow);
  int8_t i1 = 0;
  // The signed range is uneven, so 128 overflows where -128 fits.
  EXPECT_EQ(VarI1FromDec(make_decimal(128, 0), &i1), ole_hr::overflow);
  EXPECT_EQ(VarI1FromDec(make_decimal(128, 0, true), &i1), ole_hr::ok);
  EXPECT_EQ(i1, -128);
  uint64_t ui8 = 0;
  EXPECT_EQ(VarUI8FromDec(make_decimal(1, 0, true), &ui8), ole_hr::overflow);
  double r8 = 0;
  EXPECT_EQ(VarR8FromDec(make_decimal(15, 1), &r8), ole_hr::ok);
  EXPECT_DOUBLE_EQ(r8, 1.5);
  DECIMAL d;
  // The double nearest 0.1 becomes exactly 1 with scale 1, without the digits of its binary error.
  EXPECT_EQ(VarDecFromR8(0.1, &d), ole_hr::ok);
  EXPECT_EQ(d.Lo64, 1u);
  EXPECT_EQ(d.scale, 1);
  // The magnitude 2^63 does not fit a positive int64_t, so it must be formed as unsigned with the
  // sign set apart.
  EXPECT_EQ(VarDecFromI8(INT64_MIN, &d), ole_hr::ok);
  EXPECT_EQ(d.Lo64, 9223372036854775808u);
  EXPECT_EQ(d.sign, DECIMAL_NEG);
  EXPECT_EQ(VarDecFromR8(1e30, &d), ole_hr::overflow);
}

TEST(OleAuto, ChangeTypeBetweenNumbersAndTexts) {
  struct Case {
    const char* name;
    VARIANT source;
    VARTYPE type;
    int32_t hr;
    std::wstring text;  // the result printed by the same conversion
  };
  auto text = [](const wchar_t* t) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = t;
    return v;
  };
  auto r8 = [](double d) {
    VARIANT v;
    v.vt = VT_R8;
    v.dblVal = d;
    return v;
  };
  auto boolean = [](VARIANT_BOOL b) {
    VARIANT v;
    v.vt = VT_BOOL;
    v.boolVal = b;
    return v;
  };
  // True is stored as -1 in a VARIANT_BOOL, which is why it becomes -1 as a number and as text,
  // not 1 or True.
  const Case cases[] = {
      {"text to R8", text(L"1.5"), VT_R8, ole_hr::ok, L"1.5"},
      {"text to UI1 rounds half to even", text(L"2.5"), VT_UI1, ole_hr::ok, L"2"},
      {"text to UI1 overflow", text(L"256"), VT_UI1, ole_hr::overflow, L""},
      {"text to I4 with groups", text(L"-1,234"), VT_I4, ole_hr::ok, L"-1234"},
      {"bad text to I4", text(L"abc"), VT_I4, ole_hr::type_mismatch, L""},
      {"text to BOOL", text(L"True"), VT_BOOL, ole_hr::ok, L"-1"},
      {"R8 to I4 half to even", r8(-2.5), VT_I4, ole_hr::ok, L"-2"},
      {"R8 to text", r8(0.1), VT_BSTR, ole_hr::ok, L"0.1"},
      {"R8 to I2 overflow", r8(40000), VT_I2, ole_hr::overflow, L""},
      {"R8 to CY", r8(1.23456), VT_CY, ole_hr::ok, L"1.2346"},
      {"BOOL to I4", boolean(VARIANT_TRUE), VT_I4, ole_hr::ok, L"-1"},
      {"BOOL to text", boolean(VARIANT_FALSE), VT_BSTR, ole_hr::ok, L"0"},
      {"text to DATE", text(L"1/15/2020"), VT_DATE, ole_hr::ok, L"1/15/2020"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT result;
    ASSERT_EQ(VariantChangeType(&result, &c.source, 0, c.type), c.hr);
    if (c.hr != ole_hr::ok) continue;
    EXPECT_EQ(result.vt, c.type);
    // Printing through a second conversion lets one text column check results of every target
    // type.
    VARIANT printed;
    ASSERT_EQ(VariantChangeType(&printed, &result, 0, VT_BSTR), ole_hr::ok);
    EXPECT_EQ(printed.bstrVal, c.text);
  }
}

TEST(OleAuto, FailedChangeLeavesTheValue) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = L"not a number";
  // Source and destination are the same object, so the result may be stored only after the
  // conversion succeeds; otherwise the text would be lost.
  EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_R8), ole_hr::type_mismatch);
  EXPECT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(v.bstrVal, L"not a number");
  v.vt = VT_NULL;
  EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_I4), ole_hr::type_mismatch);
}

TEST(OleAuto, CaseIsIgnoredForAsciiOnly) {
  EXPECT_TRUE(ole_equal_nocase("TrUe", "true"));
  EXPECT_FALSE(ole_equal_nocase("true ", "true"));
  // These are the UTF-8 bytes of an upper and a lower case accented e. They stay unequal because
  // folding covers ASCII letters only.
  EXPECT_FALSE(ole_equal_nocase("\xC3\x89", "\xC3\xA9"));
}

}  // namespace
