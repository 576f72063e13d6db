/*
 * Reads date texts in many layouts and checks what is stored and how it prints. The reader sorts
 * each text into a kind: 0 for no date, 1 for date and time, 2 for a date alone and 3 for a time
 * alone. Kind, narrow text and wide text are compared together, since a date can print the same
 * under two kinds. Dates built from SYSTEMTIME and VARIANT use the same kinds.
 */
#include <gtest/gtest.h>

#include <string>

#include "OLE/ole_auto.h"
#include "OLE/ole_date.h"
#include "ole_test_support.h"

namespace {

struct read_case {
  const char* text;
  int kind;
  const char* narrow;  // with fraction
  // Differs from the narrow text only for a time alone, where the zero date is left out.
  const wchar_t* wide;
};

// A time of zero is not printed, whether the kind is 1, as for 20200115000000, or 2, as for
// 2020-01-15 00:00:00. With 12 as the hour, PM keeps 12 and AM makes it 0; other PM hours gain 12,
// so 01:30 PM is 13:30.
TEST(OleDate, ReadsEachLayout) {
  const read_case cases[] = {
      {"2020-01-15 10:30:45.5", 1, "2020-01-15 10:30:45.500000", L"2020-01-15 10:30:45.500000"},
      {"10:30", 3, "0000-00-00 10:30:00", L"10:30:00"},
      {"10:30:05.25", 3, "0000-00-00 10:30:05.250000", L"10:30:05.250000"},
      {"20200115103045", 1, "2020-01-15 10:30:45", L"2020-01-15 10:30:45"},
      {"20200115000000", 1, "2020-01-15", L"2020-01-15"},
      {"20200115", 2, "2020-01-15", L"2020-01-15"},
      {"2020-01-15", 2, "2020-01-15", L"2020-01-15"},
      {"2020/01/15 08:05:03", 1, "2020-01-15 08:05:03", L"2020-01-15 08:05:03"},
      {"2020.01.15", 2, "2020-01-15", L"2020-01-15"},
      {"2020-01-15 00:00:00", 2, "2020-01-15", L"2020-01-15"},
      // Day first: day and year change places.
      {"15.01.2020", 2, "2020-01-15", L"2020-01-15"},
      {"15-01-2020", 2, "2020-01-15", L"2020-01-15"},
      {"31/12/2020", 2, "2020-12-31", L"2020-12-31"},
      {"1/2/3", 2, "0001-02-03", L"0001-02-03"},
      // Month first reaches the platform's parser.
      {"01/15/2020", 2, "2020-01-15", L"2020-01-15"},
      {"Jan 15, 2020 10:30:00", 1, "2020-01-15 10:30:00", L"2020-01-15 10:30:00"},
      {"2020-01-15 01:30:00 PM", 1, "2020-01-15 13:30:00", L"2020-01-15 13:30:00"},
      {"2020-01-15 12:30:00 PM", 1, "2020-01-15 12:30:00", L"2020-01-15 12:30:00"},
      {"2020-01-15 12:30:00 AM", 1, "2020-01-15 00:30:00", L"2020-01-15 00:30:00"},
      {"10:30 pm", 3, "0000-00-00 22:30:00", L"22:30:00"},
      {"2020-02-29", 2, "2020-02-29", L"2020-02-29"},
      {"2000-02-29", 2, "2000-02-29", L"2000-02-29"},
      {"2020-04-30 23:59:59.999", 1, "2020-04-30 23:59:59.999000", L"2020-04-30 23:59:59.999000"},
      {"1899-12-29 06:00:00", 1, "1899-12-29 06:00:00", L"1899-12-29 06:00:00"},
      {"1753-01-01", 2, "1753-01-01", L"1753-01-01"},
      // The fraction carries into the second, the minute and the hour.
      {"2020-01-15 10:30:59.9999999", 1, "2020-01-15 10:31:00", L"2020-01-15 10:31:00"},
      // Past midnight the date moves on too.
      {"2020-12-31 23:59:59.9999999", 2, "2021-01-01", L"2021-01-01"},
      {"2020-02-28 23:59:59.9999999", 2, "2020-02-29", L"2020-02-29"},
      {"  2020-01-15 10:30:45.123  ", 1, "2020-01-15 10:30:45.123000", L"2020-01-15 10:30:45.123000"},
      {"2020-01-15 10:30:45.0004", 1, "2020-01-15 10:30:45.000400", L"2020-01-15 10:30:45.000400"},
      {"2020-01-15 10:30:45.9996", 1, "2020-01-15 10:30:45.999600", L"2020-01-15 10:30:45.999600"},
      // Hour and minute 60 pass the checks.
      {"60:60", 3, "0000-00-00 60:60:00", L"60:60:00"},
  };
  for (const read_case& c : cases) {
    SCOPED_TRACE(c.text);
    ole_date date{std::string(c.text)};
    EXPECT_EQ(date.kind, c.kind);
    EXPECT_TRUE(date.is_valid());
    EXPECT_EQ(date.to_string(true), c.narrow);
    EXPECT_EQ(date.to_wstring(true), c.wide);
  }
}

// The day is checked against its month and year: April has no 31st, and 2019 is no leap year. A
// refused text leaves kind 0, which prints as an empty text.
TEST(OleDate, TextsWithoutADate) {
  const char* const texts[] = {"", "2020", "10:3", "2019-02-29", "2020-13-01", "2020-04-31", "hello world",
                               "abcdef", "99:99"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Round parentheses would declare a function named date with a parameter named text, so the
    // braces are needed.
    ole_date date{std::string(text)};
    EXPECT_EQ(date.kind, 0);
    EXPECT_FALSE(date.is_valid());
    EXPECT_EQ(date.to_string(true), "");
    EXPECT_EQ(date.to_wstring(true), L"");
  }
}

// The fraction is stored twice, as 500 milliseconds and as 500000 microseconds. Printing takes the
// microseconds and falls back to the milliseconds when they are 0.
TEST(OleDate, FractionsPrintOnlyWhenAsked) {
  ole_date date{std::string("2020-01-15 10:30:45.5")};
  EXPECT_EQ(date.time.wMilliseconds, 500);
  EXPECT_EQ(date.microseconds, 500000);
  EXPECT_EQ(date.to_string(false), "2020-01-15 10:30:45");
  // Milliseconds alone print with three digits.
  date.microseconds = 0;
  EXPECT_EQ(date.to_string(true), "2020-01-15 10:30:45.500");
  EXPECT_EQ(date.to_wstring(true), L"2020-01-15 10:30:45.500");
  // With this flag off, a zero time is written out instead of leaving the date alone. The
  // microseconds are already 0 from the step above.
  date.midnight_as_date = false;
  date.time.wHour = date.time.wMinute = date.time.wSecond = date.time.wMilliseconds = 0;
  EXPECT_EQ(date.to_string(true), "2020-01-15 00:00:00");
}

// A fraction of .9996 would round to 1000 milliseconds, one more than wMilliseconds may hold, so
// it stops at 999 and the second stays 45. A fraction that rounds to 1000000 microseconds, such as
// .9999999, carries into the second instead.
TEST(OleDate, MillisecondsStayBelowOneSecond) {
  ole_date date{std::string("2020-01-15 10:30:45.9996")};
  EXPECT_EQ(date.time.wSecond, 45);
  EXPECT_EQ(date.time.wMilliseconds, 999);
  EXPECT_EQ(date.microseconds, 999600);
}

TEST(OleDate, WideTextIsReadLikeNarrow) {
  ole_date date{std::wstring(L"2020-01-15 10:30:45.5")};
  EXPECT_EQ(date.to_string(true), "2020-01-15 10:30:45.500000");
}

TEST(OleDate, FromSystemTimeAndVariant) {
  SYSTEMTIME t;
  t.wYear = 2020;
  t.wMonth = 1;
  t.wDay = 15;
  // The hour is not set yet, so kind 2 relies on SYSTEMTIME starting its time fields at zero.
  ole_date date_only(t);
  EXPECT_EQ(date_only.kind, 2);
  t.wHour = 10;
  ole_date both(t);
  EXPECT_EQ(both.kind, 1);

  VARIANT value;
  value.vt = VT_DATE;
  // Counts days from 1899-12-30, with the time as a fraction: 0.4375 * 24 = 10.5 hours.
  value.date = 43845.4375;  // 2020-01-15 10:30
  ole_date from_variant(value);
  EXPECT_EQ(from_variant.kind, 1);
  EXPECT_EQ(from_variant.to_string(true), "2020-01-15 10:30:00");

  // VT_NULL is accepted as "no date", while a tag of another type, such as VT_I4, breaks an
  // invariant.
  value.vt = VT_NULL;
  EXPECT_EQ(ole_date(value).kind, 0);
  value.vt = VT_I4;
  // As a statement, ole_date(value) would declare a new variable named value and convert nothing;
  // the braces force the conversion.
  EXPECT_OLE_ASSERTION(ole_date{value}, "ole_date", 90);
}

TEST(OleDate, MissingSecondsTextIsAnInternalError) {
  ole_date date;
  EXPECT_OLE_ASSERTION(date.process_milliseconds(nullptr), "ole_date", 559);
}

TEST(OleDate, LeapYears) {
  // Years up to 0 count one on: 0 is read as 1, -1 as 0.
  const int leap[] = {2000, 2020, 1600, 4, -1};
  // 1900 and 2100 divide by 100 but not by 400, unlike 1600 and 2000.
  const int common[] = {1900, 2019, 2100, 1, 0, -2};
  for (int year : leap) EXPECT_TRUE(is_leap_year(year)) << year;
  for (int year : common) EXPECT_FALSE(is_leap_year(year)) << year;
}

}  // namespace
