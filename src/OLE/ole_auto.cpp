/*
 * Converts values between the VARIANT tags, and between texts, DECIMAL, CY, dates and plain
 * numbers. A source is first read into an exact decimal number, or into a double for R4, R8 and
 * dates, and then rounded and range-checked for its target. Dates travel as day counts from
 * 1899-12-30 with the time as a fraction. Texts are read and written in en-US form, and the locale
 * and flag arguments have no effect. Failures come back as ole_hr codes, or as false from the two
 * system time functions.
 */
#include "OLE/ole_auto.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using u128 = unsigned __int128;
using i128 = __int128;

// ±mant × 10^-scale; sticky when digits beyond mant were dropped non-zero.
struct number {
  bool neg = false;
  u128 mant = 0;
  // Text 1.25 is mant 125 with scale 2. A negative scale stands for zeros at the end: 12e3 is mant
  // 12 with scale -3.
  int scale = 0;
  bool sticky = false;
};

// A digit is appended only while the mantissa is below this value, so it stays under 10^37 and
// cannot overflow 128 bits.
constexpr u128 max_mant_digits_value = static_cast<u128>(1000000000000000000ull) * 1000000000000000000ull;  // 10^36
// The first magnitude that no longer fits the 96-bit mantissa of a DECIMAL.
constexpr u128 decimal_limit = static_cast<u128>(1) << 96;
constexpr int64_t days_to_1899_12_30 = 693594;  // from 0001-01-01 (day 1) to 1899-12-30

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view trim_blanks(std::wstring_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// en-US number text: sign, digits grouped by ',', '.', fraction, exponent.
// ascii receives the plain form (no groups) for strtod.
bool parse_number(std::wstring_view text, number& out, std::string& ascii) {
  text = trim_blanks(text);
  out = number();
  ascii.clear();
  size_t i = 0;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    out.neg = text[i] == L'-';
    if (out.neg) ascii += '-';
    ++i;
  }
  int digits = 0;
  auto add_digit = [&](wchar_t c, bool fraction) {
    int d = c - L'0';
    ascii += static_cast<char>(c);
    ++digits;
    // Once the mantissa is full, further integer digits only lower the scale, which keeps the
    // magnitude, and further fraction digits are dropped. A non-zero digit lost either way sets
    // sticky, so that a later rounding still knows the value was above what is stored.
    if (out.mant < max_mant_digits_value) {
      out.mant = out.mant * 10 + static_cast<unsigned>(d);
      if (fraction) ++out.scale;
    } else {
      if (!fraction) --out.scale;
      if (d != 0) out.sticky = true;
    }
  };
  bool last_group = false;
  for (; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      add_digit(c, false);
      last_group = false;
    } else if (c == L',' && digits > 0 && !last_group) {
      // A comma needs a digit before it and another after it, but the group length is not checked:
      // 1,2,34 reads as 1234, while "1," and "1,,2" fail.
      last_group = true;
    } else {
      break;
    }
  }
  if (last_group) return false;
  if (i < text.size() && text[i] == L'.') {
    ascii += '.';
    for (++i; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) add_digit(text[i], true);
  }
  // Counts the digits on both sides of the point, so ".5" and "5." are numbers but "." is not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    ascii += 'e';
    ++i;
    bool exp_neg = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
      exp_neg = text[i] == L'-';
      ascii += static_cast<char>(text[i]);
      ++i;
    }
    int exponent = 0;
    size_t start = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
      ascii += static_cast<char>(text[i]);
      // Growth stops once the exponent has six digits, so a long run of digits cannot overflow the
      // int.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - L'0');
    }
    if (i == start) return false;
    // For 1.5e3 the mantissa is 15 with scale 1, and the exponent makes the scale -2, which is
    // 1500.
    out.scale += exp_neg ? exponent : -exponent;
  }
  return i == text.size();
}

// Rounds (half to even) or extends to the scale; false when the magnitude
// does not fit 128 bits.
bool rescale(number& n, int target) {
  // Extending multiplies by ten step by step. On false the number may be partly extended, so
  // callers give it up.
  while (n.scale < target) {
    if (n.mant > std::numeric_limits<u128>::max() / 10) return false;
    n.mant *= 10;
    ++n.scale;
  }
  if (n.scale == target) return true;
  int round_digit = 0;
  bool sticky = n.sticky;
  while (n.scale > target) {
    // Only the last digit removed decides the rounding; earlier ones merely count as "something
    // more". 2.5 goes to 2 and 3.5 to 4, but 2.51 leaves round digit 5 with sticky set and goes to
    // 3.
    sticky = sticky || round_digit != 0;
    round_digit = static_cast<int>(n.mant % 10);
    n.mant /= 10;
    --n.scale;
  }
  if (round_digit > 5 || (round_digit == 5 && (sticky || (n.mant & 1) != 0))) ++n.mant;
  n.sticky = false;
  return true;
}

bool to_integer(number n, i128 low, i128 high, i128& out) {
  // Zero is settled before the scale is looked at, so 0e99 is 0 and not an overflow.
  if (n.mant == 0) {
    out = 0;
    return true;
  }
  // A non-zero mantissa at such a scale is at least 10^41, beyond 128 bits. The number is a copy,
  // so the caller's value keeps its scale.
  if (n.scale < -40 || !rescale(n, 0)) return false;
  if (n.mant > static_cast<u128>(std::numeric_limits<i128>::max())) return false;
  i128 value = static_cast<i128>(n.mant);
  if (n.neg) value = -value;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

long double to_long_double(const number& n) {
  long double value = static_cast<long double>(n.mant);
  if (n.scale > 0)
    value /= std::pow(10.0L, n.scale);
  else if (n.scale < 0)
    value *= std::pow(10.0L, -n.scale);
  return n.neg ? -value : value;
}

number from_i128(i128 value) {
  number n;
  n.neg = value < 0;
  // The callers pass values of at most 64 bits, so negating even INT64_MIN fits in 128 bits.
  n.mant = n.neg ? static_cast<u128>(-value) : static_cast<u128>(value);
  return n;
}

number from_decimal(const DECIMAL& d) {
  number n;
  n.neg = (d.sign & DECIMAL_NEG) != 0;
  // Hi32 holds the top 32 bits of the 96-bit mantissa and Lo64 the rest.
  n.mant = (static_cast<u128>(d.Hi32) << 64) | d.Lo64;
  n.scale = d.scale;
  return n;
}

number from_cy(const CY& value) {
  number n = from_i128(value.int64);
  // A CY counts ten-thousandths: int64 12345 is 1.2345.
  n.scale = 4;
  return n;
}

// Doubles reach a decimal through their first digits, as the platform does
// (15 for double, 7 for float).
number from_floating(double value, int digits) {
  char buffer[64];
  // One digit stands before the point, hence digits - 1 after it. 0.1 with 15 digits prints as
  // 1.00000000000000e-01, which parse_number reads as mant 10^14 with scale 15.
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  std::wstring text(buffer, buffer + std::strlen(buffer));
  number n;
  std::string ascii;
  parse_number(text, n, ascii);
  // Removes the padding zeros of the fixed digit count, so 0.1 ends as mant 1 with scale 1 and not
  // with scale 15.
  while (n.mant != 0 && n.mant % 10 == 0) {
    n.mant /= 10;
    --n.scale;
  }
  return n;
}

int32_t to_decimal(number n, DECIMAL* out) {
  if (n.mant == 0) {
    *out = DECIMAL();
    return ole_hr::ok;
  }
  if (n.scale < 0) {
    // A DECIMAL has no negative scale, so the zeros must go into the mantissa. Below -29 the value
    // is at least 10^30, above the 96-bit limit of about 7.9 × 10^28, and needs no multiplying.
    if (n.scale < -29 || !rescale(n, 0)) return ole_hr::overflow;
  }
  if (n.scale > DECIMAL_MAX_SCALE) rescale(n, DECIMAL_MAX_SCALE);
  while (n.mant >= decimal_limit && n.scale > 0) rescale(n, n.scale - 1);
  // The loop above gives up fraction digits one at a time to make the mantissa fit. If it is still
  // too large with scale 0, the integer part alone exceeds the type.
  if (n.mant >= decimal_limit) return ole_hr::overflow;
  DECIMAL d;
  d.scale = static_cast<uint8_t>(n.scale);
  // A tiny negative number can round to zero on the way, and zero must not carry a minus sign.
  d.sign = n.neg && n.mant != 0 ? DECIMAL_NEG : 0;
  d.Hi32 = static_cast<uint32_t>(n.mant >> 64);
  d.Lo64 = static_cast<uint64_t>(n.mant);
  *out = d;
  return ole_hr::ok;
}

int32_t to_cy(number n, CY* out) {
  // Rounds to four decimals: 1.23456 becomes mantissa 12346.
  if (n.scale < -20 || !rescale(n, 4)) return ole_hr::overflow;
  n.scale = 0;  // the mantissa now counts ten-thousandths
  i128 value;
  if (!to_integer(n, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value))
    return ole_hr::overflow;
  out->int64 = static_cast<int64_t>(value);
  return ole_hr::ok;
}

// Half to even, as the platform rounds; false for NaN or out of range.
bool double_to_integer(double value, i128 low, i128 high, i128& out) {
  if (std::isnan(value)) return false;
  double rounded = std::nearbyint(value);
  // The largest 64-bit values are not exact as doubles: INT64_MAX turns into 2^63, and adding 1
  // does not change it. Comparing with >= therefore turns away 2^63 itself, which would not fit.
  // NaN was ruled out before, since its comparisons are all false.
  if (rounded < static_cast<double>(low) || rounded >= static_cast<double>(high) + 1.0) return false;
  i128 result = static_cast<i128>(rounded);
  if (result < low || result > high) return false;
  out = result;
  return true;
}

// Digits of the magnitude with the point placed by the scale; trailing
// zeros of the fraction dropped.
std::wstring format_number(const number& n) {
  std::string digits;
  u128 mant = n.mant;
  // Runs at least once, so zero gives the digit 0 and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mant % 10)));
    mant /= 10;
  } while (mant != 0);
  int scale = n.scale;
  if (scale > 0) {
    // Leading zeros guarantee a digit before the point. Mantissa 5 with scale 3 is padded to 0005
    // and then becomes 0.005.
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<size_t>(scale), 1, '.');
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  } else if (scale < 0 && n.mant != 0) {
    digits.append(static_cast<size_t>(-scale), '0');
  }
  // Tested after the zeros were stripped, so a negative zero is written without a sign.
  if (n.neg && digits != "0") digits.insert(0, 1, '-');
  return std::wstring(digits.begin(), digits.end());
}

std::wstring format_floating(double value, int digits) {
  if (std::isnan(value)) return L"NaN";
  char buffer[64];
  // The G form changes to an exponent for large and very small values: 1e20 is written as 1E+20.
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
  return std::wstring(buffer, buffer + std::strlen(buffer));
}

// Days from 0001-01-01 (day 1) in the proleptic Gregorian calendar.
int64_t day_number(int year, int month, int day) {
  // Years are counted from March, which puts the leap day at the end. January and February
  // therefore belong to the year before.
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t mp = (month + 9) % 12;
  // With March as month 0 the formula gives the days before a month: April is (153 + 2) / 5 = 31.
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Each era of 400 years has 146097 days. 0001-01-01 falls on day 306 of its March-based year,
  // and 306 - 719468 + 719163 gives 1.
  return era * 146097 + doe - 719468 + 719163;  // 719163: days from 0001-01-01 to 1970-01-01
}

void civil_from_days(int64_t days, int& year, int& month, int& day) {
  // The reverse of day_number(): undoes the two offsets, so that day 0 is a first of March at the
  // start of an era.
  int64_t z = days - 719163 + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; otherwise the last days of long stretches
  // would land in the following year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int month_length(int year, int month) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : lengths[month - 1];
}

bool valid_date(int year, int month, int day) {
  // The month is tested before month_length() is called, because that function uses it as an array
  // index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= month_length(year, month);
}

std::wstring format_date(double date) {
  SYSTEMTIME t;
  // An empty text marks a date outside the calendar range; to_text() reports it as an overflow.
  if (!VariantTimeToSystemTime(date, &t)) return std::wstring();
  char buffer[64] = "";
  int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
  const char* marker = t.wHour < 12 ? "AM" : "PM";
  bool has_time = t.wHour != 0 || t.wMinute != 0 || t.wSecond != 0;
  // Day zero counts as "no date", so 0.5 is written as 12:00:00 PM alone, and 0 as 12:00:00 AM. A
  // whole day such as 1 is written without a time: 12/31/1899.
  bool has_date = !(t.wYear == 1899 && t.wMonth == 12 && t.wDay == 30);
  if (has_date && has_time)
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d %s", t.wMonth, t.wDay, t.wYear, hour12, t.wMinute,
                  t.wSecond, marker);
  else if (has_date)
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d", t.wMonth, t.wDay, t.wYear);
  else
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour12, t.wMinute, t.wSecond, marker);
  return std::wstring(buffer, buffer + std::strlen(buffer));
}

// The value of a numeric tag: exact, or floating for R4, R8 and dates.
struct numeric_source {
  bool floating = false;
  double value = 0;
  number exact;
  std::string ascii;  // the plain text of a parsed text
};

int32_t read_numeric(const VARIANT& src, numeric_source& out) {
  switch (src.vt) {
    // An empty value counts as zero, while NULL falls to the default and is a mismatch.
    case VT_EMPTY: out.exact = number(); return ole_hr::ok;
    case VT_I1: out.exact = from_i128(src.cVal); return ole_hr::ok;
    case VT_UI1: out.exact = from_i128(src.bVal); return ole_hr::ok;
    case VT_I2: out.exact = from_i128(src.iVal); return ole_hr::ok;
    case VT_UI2: out.exact = from_i128(src.uiVal); return ole_hr::ok;
    case VT_I4: out.exact = from_i128(src.lVal); return ole_hr::ok;
    case VT_INT: out.exact = from_i128(src.intVal); return ole_hr::ok;
    case VT_UI4: out.exact = from_i128(src.ulVal); return ole_hr::ok;
    case VT_UINT: out.exact = from_i128(src.uintVal); return ole_hr::ok;
    case VT_I8: out.exact = from_i128(src.llVal); return ole_hr::ok;
    case VT_UI8: out.exact = from_i128(src.ullVal); return ole_hr::ok;
    // True is -1 as a number, so converting it to an unsigned tag overflows.
    case VT_BOOL: out.exact = from_i128(src.boolVal == 0 ? 0 : -1); return ole_hr::ok;
    case VT_CY: out.exact = from_cy(src.cyVal); return ole_hr::ok;
    case VT_DECIMAL: out.exact = from_decimal(src.decVal); return ole_hr::ok;
    case VT_R4: out.floating = true; out.value = src.fltVal; return ole_hr::ok;
    case VT_R8: out.floating = true; out.value = src.dblVal; return ole_hr::ok;
    case VT_DATE: out.floating = true; out.value = src.date; return ole_hr::ok;
    case VT_BSTR:
      if (parse_number(src.bstrVal, out.exact, out.ascii)) return ole_hr::ok;
      return ole_hr::type_mismatch;
    default: return ole_hr::type_mismatch;
  }
}

bool text_is(std::wstring_view text, const char* word) {
  text = trim_blanks(text);
  size_t n = std::strlen(word);
  if (text.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    wchar_t c = text[i];
    // Only the text is lowered, so the word has to be given in lower case.
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    if (c != static_cast<wchar_t>(word[i])) return false;
  }
  return true;
}

int32_t to_integer_tag(const numeric_source& src, VARTYPE type, VARIANT& out) {
  i128 low, high;
  switch (type) {
    case VT_I1: low = INT8_MIN; high = INT8_MAX; break;
    case VT_UI1: low = 0; high = UINT8_MAX; break;
    case VT_I2: low = INT16_MIN; high = INT16_MAX; break;
    case VT_UI2: low = 0; high = UINT16_MAX; break;
    case VT_I4: case VT_INT: low = INT32_MIN; high = INT32_MAX; break;
    case VT_UI4: case VT_UINT: low = 0; high = UINT32_MAX; break;
    case VT_I8: low = INT64_MIN; high = INT64_MAX; break;
    case VT_UI8: low = 0; high = UINT64_MAX; break;
    default: return ole_hr::type_mismatch;
  }
  i128 value;
  // Both paths round half to even before the range check: 127.5 becomes 128 and overflows VT_I1,
  // while 126.5 becomes 126 and fits.
  bool fits = src.floating ? double_to_integer(src.value, low, high, value) : to_integer(src.exact, low, high, value);
  if (!fits) return ole_hr::overflow;
  out.vt = type;
  switch (type) {
    case VT_I1: out.cVal = static_cast<int8_t>(value); break;
    case VT_UI1: out.bVal = static_cast<uint8_t>(value); break;
    case VT_I2: out.iVal = static_cast<int16_t>(value); break;
    case VT_UI2: out.uiVal = static_cast<uint16_t>(value); break;
    case VT_I4: case VT_INT: out.lVal = static_cast<int32_t>(value); break;
    case VT_UI4: case VT_UINT: out.ulVal = static_cast<uint32_t>(value); break;
    case VT_I8: out.llVal = static_cast<int64_t>(value); break;
    default: out.ullVal = static_cast<uint64_t>(value); break;
  }
  return ole_hr::ok;
}

double numeric_as_double(const numeric_source& src) {
  if (src.floating) return src.value;
  // A parsed text goes through strtod, which reads all its digits at once and avoids the rounding
  // steps of the mantissa and the power of ten.
  if (!src.ascii.empty()) return std::strtod(src.ascii.c_str(), nullptr);
  return static_cast<double>(to_long_double(src.exact));
}

int32_t to_number_tag(const VARIANT& src, VARTYPE type, VARIANT& out) {
  numeric_source value;
  int32_t hr = read_numeric(src, value);
  // A text that is no number may still be the word true or false, but only when a BOOL is wanted.
  if (type == VT_BOOL && src.vt == VT_BSTR && ole_hr::failed(hr)) {
    if (text_is(src.bstrVal, "true") || text_is(src.bstrVal, "false")) {
      out.vt = VT_BOOL;
      out.boolVal = text_is(src.bstrVal, "true") ? VARIANT_TRUE : VARIANT_FALSE;
      return ole_hr::ok;
    }
  }
  if (ole_hr::failed(hr)) return hr;
  switch (type) {
    case VT_BOOL:
      out.vt = VT_BOOL;
      // The value is not rounded first, so 0.4 is true.
      out.boolVal = (value.floating ? value.value != 0 : value.exact.mant != 0) ? VARIANT_TRUE : VARIANT_FALSE;
      return ole_hr::ok;
    case VT_R8:
    case VT_DATE: {
      double d = numeric_as_double(value);
      // Text such as 1e400 is well formed but becomes infinite in strtod.
      if (std::isinf(d)) return ole_hr::overflow;
      out.vt = type;
      out.dblVal = d;
      return ole_hr::ok;
    }
    case VT_R4: {
      double d = numeric_as_double(value);
      if (std::fabs(d) > FLT_MAX) return ole_hr::overflow;
      out.vt = VT_R4;
      out.fltVal = static_cast<float>(d);
      return ole_hr::ok;
    }
    case VT_CY: {
      CY cy;
      if (value.floating) {
        i128 scaled;
        if (!double_to_integer(value.value * 10000.0, INT64_MIN, INT64_MAX, scaled)) return ole_hr::overflow;
        cy.int64 = static_cast<int64_t>(scaled);
      } else if (int32_t r = to_cy(value.exact, &cy); ole_hr::failed(r)) {
        return r;
      }
      out.vt = VT_CY;
      out.cyVal = cy;
      return ole_hr::ok;
    }
    case VT_DECIMAL: {
      // A float holds about 7 decimal digits. Taking 15 from its widened double would turn 0.1
      // into 0.100000001490116.
      number n = value.floating ? from_floating(value.value, src.vt == VT_R4 ? 7 : 15) : value.exact;
      DECIMAL d;
      if (int32_t r = to_decimal(n, &d); ole_hr::failed(r)) return r;
      out.vt = VT_DECIMAL;
      out.decVal = d;
      return ole_hr::ok;
    }
    default: return to_integer_tag(value, type, out);
  }
}

int32_t to_text(const VARIANT& src, std::wstring& out) {
  switch (src.vt) {
    case VT_EMPTY: out.clear(); return ole_hr::ok;
    case VT_BSTR: out = src.bstrVal; return ole_hr::ok;
    case VT_R4: out = format_floating(src.fltVal, 7); return ole_hr::ok;
    case VT_R8: out = format_floating(src.dblVal, 15); return ole_hr::ok;
    case VT_DATE: out = format_date(src.date); return out.empty() ? ole_hr::overflow : ole_hr::ok;
    case VT_CY: return VarBstrFromCy(src.cyVal, OLE_LOCALE_EN_US, 0, &out);
    case VT_DECIMAL: return VarBstrFromDec(src.decVal, OLE_LOCALE_EN_US, 0, &out);
    // Integers and BOOL arrive here, so true is written as -1 and not as a word.
    default: {
      numeric_source value;
      if (src.vt == VT_NULL || ole_is_byte_array(src.vt) || ole_hr::failed(read_numeric(src, value)))
        return ole_hr::type_mismatch;
      out = format_number(value.exact);
      return ole_hr::ok;
    }
  }
}

bool is_number_tag(VARTYPE type) {
  switch (type) {
    // BOOL and DATE are included because to_number_tag() produces them too.
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT:
    case VT_I8: case VT_UI8: case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL: case VT_BOOL: case VT_DATE:
      return true;
    default: return false;
  }
}

int32_t convert(const VARIANT& src, VARTYPE type, VARIANT& out) {
  // Equal tags are copied before any other rule applies, which is how NULL to NULL succeeds
  // although NULL is refused as a source further down.
  if (type == src.vt) {
    out = src;
    return ole_hr::ok;
  }
  // Nothing is written here; out has to come in as a fresh value, as VariantChangeType() passes
  // it.
  if (type == VT_EMPTY) return ole_hr::ok;
  if (type == VT_NULL) {
    out.vt = VT_NULL;
    return ole_hr::ok;
  }
  if (src.vt == VT_NULL) return ole_hr::type_mismatch;
  if (type == VT_BSTR) {
    std::wstring text;
    if (int32_t hr = to_text(src, text); ole_hr::failed(hr)) return hr;
    out.vt = VT_BSTR;
    out.bstrVal = std::move(text);
    return ole_hr::ok;
  }
  // Text for a date is read by the date parser and not as a day count, so "1.5" is a mismatch here
  // although it is a valid number.
  if (type == VT_DATE && src.vt == VT_BSTR) {
    double date;
    if (int32_t hr = VarDateFromStr(src.bstrVal, OLE_LOCALE_EN_US, 0, &date); ole_hr::failed(hr)) return hr;
    out.vt = VT_DATE;
    out.date = date;
    return ole_hr::ok;
  }
  if (!is_number_tag(type)) return ole_hr::type_mismatch;
  return to_number_tag(src, type, out);
}

}  // namespace

void VariantInit(VARIANT* value) { *value = VARIANT(); }

void VariantClear(VARIANT* value) { *value = VARIANT(); }

int32_t VariantCopy(VARIANT* dest, const VARIANT* source) {
  if (dest != source) *dest = *source;
  return ole_hr::ok;
}

int32_t VariantChangeType(VARIANT* dest, const VARIANT* source, uint16_t, VARTYPE type) {
  // Converting into a local value lets dest and source be the same object, and leaves dest as it
  // was when the conversion fails.
  VARIANT result;
  int32_t hr = convert(*source, type, result);
  if (ole_hr::failed(hr)) return hr;
  *dest = std::move(result);
  return ole_hr::ok;
}

bool SystemTimeToVariantTime(const SYSTEMTIME* time, double* date) {
  if (time == nullptr || date == nullptr) return false;
  if (time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59 || time->wMilliseconds > 999) return false;
  int64_t days = 0;
  // A date of all zeros means a time alone and stands for day zero; any other date must exist in
  // the calendar.
  bool time_alone = time->wYear == 0 && time->wMonth == 0 && time->wDay == 0;
  if (!time_alone) {
    if (!valid_date(time->wYear, time->wMonth, time->wDay)) return false;
    days = day_number(time->wYear, time->wMonth, time->wDay) - days_to_1899_12_30;
  }
  // The fraction is the time since midnight, also before 1899-12-30, so there it is subtracted:
  // 06:00 on 1899-12-29 is -1.25, not -0.75.
  double fraction =
      ((time->wHour * 60.0 + time->wMinute) * 60.0 + time->wSecond + time->wMilliseconds / 1000.0) / 86400.0;
  *date = days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
  return true;
}

bool VariantTimeToSystemTime(double date, SYSTEMTIME* time) {
  if (time == nullptr || std::isnan(date)) return false;
  // The first day's times extend downwards from its whole number, so anything above lowest - 1
  // still belongs to 0001-01-01. The upper end is the midnight after 9999-12-31 and is excluded.
  const double lowest = static_cast<double>(1 - days_to_1899_12_30);
  const double highest = static_cast<double>(day_number(9999, 12, 31) - days_to_1899_12_30) + 1.0;
  if (date <= lowest - 1.0 || date >= highest) return false;
  // Truncating towards zero, with the absolute fraction below, matches the way negative dates are
  // built: -1.25 gives day -1 and 06:00.
  int64_t days = static_cast<int64_t>(std::trunc(date));
  int64_t ms = std::llround(std::fabs(date - static_cast<double>(days)) * 86400000.0);
  // Rounding to milliseconds can reach a full day: 1.9999999999 gives 86400000 and must become day
  // 2 at midnight, not hour 24.
  if (ms >= 86400000) {
    ms -= 86400000;
    days += 1;
  }
  int64_t day = days + days_to_1899_12_30;
  // Tested again because the carry above may have moved past the last day.
  if (day < 1 || day > day_number(9999, 12, 31)) return false;
  int year, month, dom;
  civil_from_days(day, year, month, dom);
  time->wYear = static_cast<uint16_t>(year);
  time->wMonth = static_cast<uint16_t>(month);
  time->wDay = static_cast<uint16_t>(dom);
  // Adding 7 makes the remainder of negative days positive: day -1 gives (-1 + 7 + 6) % 7 = 5, a
  // Friday.
  time->wDayOfWeek = static_cast<uint16_t>(((days % 7) + 7 + 6) % 7);  // 1899-12-30 was a Saturday
  time->wHour = static_cast<uint16_t>(ms / 3600000);
  time->wMinute = static_cast<uint16_t>(ms / 60000 % 60);
  time->wSecond = static_cast<uint16_t>(ms / 1000 % 60);
  time->wMilliseconds = static_cast<uint16_t>(ms % 1000);
  return true;
}

namespace {

int month_from_name(std::string_view word) {
  static const char* const names[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  // Three letters are enough to tell all the months apart. Any longer prefix also counts, so SEPT
  // is 9; the word must be in upper case.
  if (word.size() < 3) return 0;
  for (int i = 0; i < 12; ++i) {
    std::string_view name(names[i]);
    if (word.size() <= name.size() && name.substr(0, word.size()) == word) return i + 1;
  }
  return 0;
}

struct date_parts {
  // The digit count tells a short year from a full one: 29 and 0029 have the same value but mean
  // different years.
  std::vector<std::pair<int, int>> numbers;  // value, digit count
  int month_name = 0;
  bool has_time = false;
  int hour = 0, minute = 0, second = 0;
  double fraction = 0;
  int marker = 0;  // 1 AM, 2 PM
};

bool read_time(const std::string& token, date_parts& parts) {
  if (parts.has_time) return false;
  int h = 0, m = 0, s = 0, consumed = 0;
  // The %n items are not counted in the result. "9:30" gives 2 with consumed after the minutes;
  // when seconds follow, the second %n moves it past them.
  int count = std::sscanf(token.c_str(), "%d:%d%n:%d%n", &h, &m, &consumed, &s, &consumed);
  if (count < 2) return false;
  size_t rest = static_cast<size_t>(consumed);
  if (count == 3 && rest < token.size() && token[rest] == '.') {
    char* end = nullptr;
    parts.fraction = std::strtod(token.c_str() + rest, &end);
    rest = static_cast<size_t>(end - token.c_str());
  }
  // Whatever is left may only be a marker joined to the time, as in 3:05PM.
  std::string tail = token.substr(rest);
  if (tail == "AM") parts.marker = 1;
  else if (tail == "PM") parts.marker = 2;
  else if (!tail.empty()) return false;
  parts.has_time = true;
  parts.hour = h;
  parts.minute = m;
  parts.second = count == 3 ? s : 0;
  return true;
}

bool read_numbers(const std::string& token, date_parts& parts) {
  size_t i = 0;
  while (i < token.size()) {
    size_t start = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
    // Requires 1 to 4 digits between separators, which turns away "1//2" and also keeps atoi
    // within range.
    if (i == start || i - start > 4) return false;
    parts.numbers.emplace_back(std::atoi(token.substr(start, i - start).c_str()), static_cast<int>(i - start));
    if (i == token.size()) break;
    if (token[i] != '/' && token[i] != '-' && token[i] != '.') return false;
    // A separator at the end, as in "1/2/", is an error.
    if (++i == token.size()) return false;
  }
  return true;
}

bool read_token(const std::string& token, date_parts& parts) {
  // The markers come before the month names, since both begin with a letter. The token must not be
  // empty, because its first character is read below.
  if (token == "AM" || token == "PM") {
    if (parts.marker != 0) return false;
    parts.marker = token == "AM" ? 1 : 2;
    return true;
  }
  if (token.find(':') != std::string::npos) return read_time(token, parts);
  if (token[0] >= 'A' && token[0] <= 'Z') {
    int month = month_from_name(token);
    if (month == 0 || parts.month_name != 0) return false;
    parts.month_name = month;
    return true;
  }
  return read_numbers(token, parts);
}

int full_year(const std::pair<int, int>& number) {
  // Two-digit years run from 1930 to 2029: 29 becomes 2029 and 30 becomes 1930.
  if (number.second <= 2) return number.first < 30 ? 2000 + number.first : 1900 + number.first;
  return number.first;
}

bool pick_date(const date_parts& parts, int& year, int& month, int& day) {
  const auto& n = parts.numbers;
  if (parts.month_name != 0) {
    if (n.size() != 2) return false;
    month = parts.month_name;
    // With a month name the other two numbers are day and year in either order: "May 5 2020" has
    // the day first, "2020 May 5" the year. A number above 31 cannot be a day, so it is taken as
    // the year.
    bool year_first = n[0].second > 2 || n[0].first > 31;
    day = year_first ? n[1].first : n[0].first;
    year = full_year(year_first ? n[0] : n[1]);
    return true;
  }
  if (n.size() != 3) return false;
  // 2020-05-01 is read as year, month, day, while 5/1/2020 is month, day, year. The ranges are
  // left to valid_date().
  if (n[0].second > 2 || n[0].first > 31) {
    year = full_year(n[0]);
    month = n[1].first;
    day = n[2].first;
  } else {
    month = n[0].first;
    day = n[1].first;
    year = full_year(n[2]);
  }
  return true;
}

}  // namespace

// Raises the text to upper case, turns commas and tabs into blanks and reads it word by word, so
// date, time and marker may come in any order. A text with a character outside ASCII is a
// mismatch.
int32_t VarDateFromStr(const std::wstring& text, uint32_t, uint32_t, double* date) {
  std::string upper;
  for (wchar_t c : text) {
    if (c >= 0x80) return ole_hr::type_mismatch;
    char a = static_cast<char>(c);
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    upper += a == ',' || a == '\t' ? ' ' : a;
  }
  date_parts parts;
  size_t i = 0;
  while (i < upper.size()) {
    while (i < upper.size() && upper[i] == ' ') ++i;
    size_t start = i;
    while (i < upper.size() && upper[i] != ' ') ++i;
    if (i > start && !read_token(upper.substr(start, i - start), parts)) return ole_hr::type_mismatch;
  }
  // Day zero is the default, so a text with only a time gives a pure fraction: "6:00" is 0.25.
  int year = 1899, month = 12, day = 30;
  bool has_date = !parts.numbers.empty() || parts.month_name != 0;
  if (!has_date && !parts.has_time) return ole_hr::type_mismatch;
  if (has_date && (!pick_date(parts, year, month, day) || !valid_date(year, month, day))) return ole_hr::type_mismatch;
  int hour = parts.hour;
  if (parts.marker != 0) {
    // A marker needs a 12-hour time. 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15; "13:00
    // PM" and a marker without a time fail.
    if (hour < 1 || hour > 12) return ole_hr::type_mismatch;
    if (parts.marker == 1 && hour == 12) hour = 0;
    if (parts.marker == 2 && hour < 12) hour += 12;
  }
  if (hour > 23 || parts.minute > 59 || parts.second > 59) return ole_hr::type_mismatch;
  SYSTEMTIME t;
  t.wYear = static_cast<uint16_t>(year);
  t.wMonth = static_cast<uint16_t>(month);
  t.wDay = static_cast<uint16_t>(day);
  t.wHour = static_cast<uint16_t>(hour);
  t.wMinute = static_cast<uint16_t>(parts.minute);
  t.wSecond = static_cast<uint16_t>(parts.second);
  int ms = static_cast<int>(std::lround(parts.fraction * 1000.0));
  // A fraction such as .9996 rounds to 1000 and is held at 999 instead of carrying into the
  // seconds.
  t.wMilliseconds = static_cast<uint16_t>(ms > 999 ? 999 : ms);
  return SystemTimeToVariantTime(&t, date) ? ole_hr::ok : ole_hr::overflow;
}

int32_t VarCyFromStr(const std::wstring& text, uint32_t, uint32_t, CY* out) {
  number n;
  std::string ascii;
  // A malformed text is a type mismatch, while a well-formed one that is too large comes back from
  // to_cy() as an overflow.
  if (!parse_number(text, n, ascii)) return ole_hr::type_mismatch;
  return to_cy(n, out);
}

int32_t VarDecFromStr(const std::wstring& text, uint32_t, uint32_t, DECIMAL* out) {
  number n;
  std::string ascii;
  if (!parse_number(text, n, ascii)) return ole_hr::type_mismatch;
  return to_decimal(n, out);
}

int32_t VarBstrFromCy(const CY& value, uint32_t, uint32_t, std::wstring* out) {
  *out = format_number(from_cy(value));
  return ole_hr::ok;
}

int32_t VarBstrFromDec(const DECIMAL& value, uint32_t, uint32_t, std::wstring* out) {
  if (value.scale > DECIMAL_MAX_SCALE) return ole_hr::invalid_arg;
  *out = format_number(from_decimal(value));
  return ole_hr::ok;
}

// Every 64-bit integer fits the 96-bit mantissa, so none of these six conversions can overflow.
int32_t VarDecFromI2(int16_t value, DECIMAL* out) { return to_decimal(from_i128(value), out); }
int32_t VarDecFromI4(int32_t value, DECIMAL* out) { return to_decimal(from_i128(value), out); }
int32_t VarDecFromI8(int64_t value, DECIMAL* out) { return to_decimal(from_i128(value), out); }
int32_t VarDecFromUI2(uint16_t value, DECIMAL* out) { return to_decimal(from_i128(value), out); }
int32_t VarDecFromUI4(uint32_t value, DECIMAL* out) { return to_decimal(from_i128(value), out); }
int32_t VarDecFromUI8(uint64_t value, DECIMAL* out) { return to_decimal(from_i128(value), out); }

int32_t VarDecFromR4(float value, DECIMAL* out) {
  // Infinity and NaN have no digits to read, so they are turned away before from_floating().
  if (!std::isfinite(value)) return ole_hr::overflow;
  return to_decimal(from_floating(value, 7), out);
}

int32_t VarDecFromR8(double value, DECIMAL* out) {
  if (!std::isfinite(value)) return ole_hr::overflow;
  return to_decimal(from_floating(value, 15), out);
}

namespace {

// The limits come from the type of the target: 2.5 into an int16_t gives 2, and 40000 overflows.
template <class T>
int32_t integer_from(const number& n, T* out) {
  i128 value;
  if (!to_integer(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value)) return ole_hr::overflow;
  *out = static_cast<T>(value);
  return ole_hr::ok;
}

// The same for floating sources, which are rounded as doubles without passing through a decimal
// number.
template <class T>
int32_t integer_from_double(double d, T* out) {
  i128 value;
  if (!double_to_integer(d, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
    return ole_hr::overflow;
  *out = static_cast<T>(value);
  return ole_hr::ok;
}

}  // namespace

int32_t VarI1FromDec(const DECIMAL& value, int8_t* out) { return integer_from(from_decimal(value), out); }
int32_t VarI2FromDec(const DECIMAL& value, int16_t* out) { return integer_from(from_decimal(value), out); }
int32_t VarUI2FromDec(const DECIMAL& value, uint16_t* out) { return integer_from(from_decimal(value), out); }
int32_t VarI4FromDec(const DECIMAL& value, int32_t* out) { return integer_from(from_decimal(value), out); }
int32_t VarUI4FromDec(const DECIMAL& value, uint32_t* out) { return integer_from(from_decimal(value), out); }
int32_t VarI8FromDec(const DECIMAL& value, int64_t* out) { return integer_from(from_decimal(value), out); }
// A negative value overflows an unsigned target unless it rounds to zero: -0.4 gives 0, -1 fails.
int32_t VarUI8FromDec(const DECIMAL& value, uint64_t* out) { return integer_from(from_decimal(value), out); }

int32_t VarR4FromDec(const DECIMAL& value, float* out) {
  *out = static_cast<float>(to_long_double(from_decimal(value)));
  // The largest DECIMAL is about 7.9 × 10^28, well within the range of a float, so there is no
  // overflow to report.
  return ole_hr::ok;
}

int32_t VarR8FromDec(const DECIMAL& value, double* out) {
  *out = static_cast<double>(to_long_double(from_decimal(value)));
  return ole_hr::ok;
}

// A CY is rounded to whole units, half to even: 2.5 gives 2 and 3.5 gives 4.
int32_t VarI4FromCy(const CY& value, int32_t* out) { return integer_from(from_cy(value), out); }
int32_t VarI8FromCy(const CY& value, int64_t* out) { return integer_from(from_cy(value), out); }
int32_t VarUI8FromCy(const CY& value, uint64_t* out) { return integer_from(from_cy(value), out); }

int32_t VarR4FromCy(const CY& value, float* out) {
  *out = static_cast<float>(static_cast<long double>(value.int64) / 10000.0L);
  return ole_hr::ok;
}

int32_t VarR8FromCy(const CY& value, double* out) {
  *out = static_cast<double>(static_cast<long double>(value.int64) / 10000.0L);
  return ole_hr::ok;
}

// Every float is exact as a double, so the R4 forms share the helper of the R8 ones without a
// second rounding.
int32_t VarI8FromR4(float value, int64_t* out) { return integer_from_double(value, out); }
int32_t VarI8FromR8(double value, int64_t* out) { return integer_from_double(value, out); }
int32_t VarUI8FromR4(float value, uint64_t* out) { return integer_from_double(value, out); }
int32_t VarUI8FromR8(double value, uint64_t* out) { return integer_from_double(value, out); }

bool ole_equal_nocase(const std::string& a, const std::string& b) {
  // Comparing the lengths first lets the loop index both texts with one counter. Only the letters
  // A to Z are folded; other bytes must match exactly, whatever the locale.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
