#include "OLE/ole_date.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "OLE/ole_auto.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

bool has_date_part(const SYSTEMTIME& t) { return t.wYear != 0 || t.wMonth != 0 || t.wDay != 0; }

bool is_midnight(const SYSTEMTIME& t, int32_t microseconds) {
  return t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0 && t.wMilliseconds == 0 && microseconds == 0;
}

int month_days(int year, int month) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : lengths[month - 1];
}

// The next calendar day; a date the calendar does not know is left alone.
void next_day(SYSTEMTIME& t) {
  if (t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return;
  if (t.wDay < month_days(t.wYear, t.wMonth)) {
    ++t.wDay;
    return;
  }
  t.wDay = 1;
  if (++t.wMonth > 12) {
    t.wMonth = 1;
    ++t.wYear;
  }
}

template <class Char>
std::basic_string<Char> widen_ascii(const char* text) {
  std::basic_string<Char> result;
  for (; *text != 0; ++text) result += static_cast<Char>(*text);
  return result;
}

}  // namespace

bool is_leap_year(int year) {
  if (year <= 0) ++year;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

ole_date::ole_date() { tk_logger::log(tk_log_detail, "ole_date::ole_date()"); }

ole_date::ole_date(const SYSTEMTIME& value) : time(value) {
  tk_logger::log(tk_log_detail, "ole_date::ole_date(SYSTEMTIME)");
  kind = kind_datetime;
  refine_type();
}

ole_date::ole_date(const VARIANT& value) {
  tk_logger::log(tk_log_detail, "ole_date::ole_date(VARIANT, vt=%d)", value.vt);
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return;
  if (value.vt != VT_DATE) throw tk_mail_assertion("ole_date", 90);
  if (!VariantTimeToSystemTime(value.date, &time)) {
    time = SYSTEMTIME();
    tk_logger::log(tk_log_trace, "Failed to convert VARIANT->SYSTEMTIME");
    return;
  }
  kind = kind_datetime;
  refine_type();
}

ole_date::ole_date(const std::string& text) { init_from_string(text); }

ole_date::ole_date(const std::wstring& text) {
  std::string narrow;
  // Text the code page cannot hold reads as no date.
  if (!tk_utf8_encode(text.c_str(), narrow)) narrow.clear();
  init_from_string(narrow);
}

void ole_date::init_from_string(const std::string& text) {
  tk_logger::log(tk_log_detail, "ole_date::ole_date('%s')", text.c_str());
  time = SYSTEMTIME();
  kind = kind_none;
  microseconds = 0;
  std::string trimmed = tk_trim(text);
  tk_logger::log(tk_log_detail, "After tk_trim: %s", trimmed.c_str());
  for (const char* marker : {"AM", "PM", "am", "pm"}) {
    size_t at = trimmed.find(marker);
    if (at == std::string::npos) continue;
    trimmed = tk_trim(trimmed.substr(0, at));
    break;
  }
  if (trimmed.size() < 5) {
    tk_logger::log(tk_log_trace, "Invalid date/time format: '%s'", text.c_str());
    return;
  }
  import_from_string(trimmed);
  bool pm = text.find("PM") != std::string::npos || text.find("pm") != std::string::npos;
  bool am = !pm && (text.find("AM") != std::string::npos || text.find("am") != std::string::npos);
  if (pm && time.wHour < 12) time.wHour += 12;
  // Twelve in the morning is the first hour of the day.
  if (am && time.wHour == 12) time.wHour = 0;
}

void ole_date::import_from_string(const std::string& text) {
  tk_logger::log(tk_log_detail, "ole_date::import_from_string(%s)", text.c_str());
  if (try_compact(text) || try_pure_time(text) || try_date_time(text) || try_platform(text)) return;
  kind = kind_none;
  tk_logger::log(tk_log_trace, "Invalid date/time format: '%s'", text.c_str());
}

bool ole_date::try_compact(const std::string& text) {
  if (text.size() == 14) {
    tk_logger::log(tk_log_detail, "Trying timestamp format (1)...");
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int count = std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s);
    time.wYear = static_cast<uint16_t>(y);
    time.wMonth = static_cast<uint16_t>(mo);
    time.wDay = static_cast<uint16_t>(d);
    time.wHour = static_cast<uint16_t>(h);
    time.wMinute = static_cast<uint16_t>(mi);
    time.wSecond = static_cast<uint16_t>(s);
    swap_day_year();
    if (count == 6) {
      kind = kind_datetime;
      if (is_valid()) return true;
    }
    time = SYSTEMTIME();
  } else if (text.size() == 8) {
    tk_logger::log(tk_log_detail, "Trying timestamp format (2)...");
    int y = 0, mo = 0, d = 0;
    int count = std::sscanf(text.c_str(), "%4d%2d%2d", &y, &mo, &d);
    time.wYear = static_cast<uint16_t>(y);
    time.wMonth = static_cast<uint16_t>(mo);
    time.wDay = static_cast<uint16_t>(d);
    if (count == 3) {
      kind = kind_date;
      if (is_valid()) return true;
    }
    time = SYSTEMTIME();
  }
  return false;
}

bool ole_date::try_pure_time(const std::string& text) {
  tk_logger::log(tk_log_detail, "Trying pure time format...");
  short h = 0, mi = 0;
  std::vector<char> seconds(text.size() + 1, '\0');
  int count = std::sscanf(text.c_str(), "%hd:%hd:%s", &h, &mi, seconds.data());
  time.wHour = static_cast<uint16_t>(h);
  time.wMinute = static_cast<uint16_t>(mi);
  if (count == 3 || (count == 2 && seconds[0] == '\0')) {
    kind = kind_time;
    if (is_valid()) {
      if (count == 3) process_milliseconds(seconds.data());
      return true;
    }
  }
  time = SYSTEMTIME();
  return false;
}

bool ole_date::try_date_time(const std::string& text) {
  static const char* const layouts[] = {"%hd-%hd-%hd %hd:%hd:%s", "%hd/%hd/%hd %hd:%hd:%s", "%hd.%hd.%hd %hd:%hd:%s"};
  std::vector<char> seconds(text.size() + 1, '\0');
  for (int layout = 0; layout < 3; ++layout) {
    tk_logger::log(tk_log_detail, "Trying datetime format #%d", layout);
    short y = static_cast<short>(time.wYear), mo = static_cast<short>(time.wMonth), d = static_cast<short>(time.wDay);
    short h = static_cast<short>(time.wHour), mi = static_cast<short>(time.wMinute);
    seconds[0] = '\0';
    int count = std::sscanf(text.c_str(), layouts[layout], &y, &mo, &d, &h, &mi, seconds.data());
    time.wYear = static_cast<uint16_t>(y);
    time.wMonth = static_cast<uint16_t>(mo);
    time.wDay = static_cast<uint16_t>(d);
    time.wHour = static_cast<uint16_t>(h);
    time.wMinute = static_cast<uint16_t>(mi);
    if (count != 3 && count != 6) continue;
    swap_day_year();
    if (count == 3) {
      tk_logger::log(tk_log_detail, "Format #%d succeeded (3 items)", layout);
      kind = kind_date;
      if (is_valid()) return true;
      continue;
    }
    tk_logger::log(tk_log_detail, "Format #%d succeeded (6 items)", layout);
    kind = kind_datetime;
    if (is_valid()) {
      process_milliseconds(seconds.data());
      refine_type();
      return true;
    }
  }
  return false;
}

bool ole_date::try_platform(const std::string& text) {
  std::wstring wide;
  if (!tk_utf8_decode(text, wide)) return false;
  double date = 0;
  SYSTEMTIME parsed;
  if (ole_hr::failed(VarDateFromStr(wide, OLE_LOCALE_EN_US, 0, &date)) || !VariantTimeToSystemTime(date, &parsed))
    return false;
  tk_logger::log(tk_log_detail, "Got datetime using Microsoft API");
  time = parsed;
  time.wDayOfWeek = 0;
  microseconds = 0;
  kind = kind_datetime;
  refine_type();
  return true;
}

void ole_date::swap_day_year() {
  if (time.wDay > 31 && time.wYear < 32) {
    std::swap(time.wDay, time.wYear);
    tk_logger::log(tk_log_trace, "Swap day and year: day=%d, year=%d", time.wDay, time.wYear);
  }
}

bool ole_date::is_valid() const {
  tk_logger::log(tk_log_detail, "ole_date::is_valid");
  if (kind == kind_none) return false;
  if (!has_date_part(time)) {
    tk_logger::log(tk_log_detail, "DATETIME is a pute time");
  } else {
    if (time.wMonth == 0 || time.wMonth > 12) return false;
    if (time.wDay > 31) return false;
    if (time.wDay > month_days(time.wYear, time.wMonth)) return false;
    if (time.wYear == 0 || time.wDay == 0) return false;
  }
  return time.wHour <= 60 && time.wMinute <= 60 && time.wSecond <= 60;
}

void ole_date::process_milliseconds(const char* seconds) {
  tk_logger::log(tk_log_detail, "ole_date::process_milliseconds");
  if (seconds == nullptr) throw tk_mail_assertion("ole_date", 559);
  tk_logger::log(tk_log_detail, "Got row sec: '%s'", seconds);
  double value = std::atof(seconds);
  double whole = std::trunc(value);
  time.wSecond = static_cast<uint16_t>(static_cast<int>(whole));
  double fraction = value - whole;
  long milliseconds = std::lround(fraction * 1000.0);
  long micro = std::lround(fraction * 1000000.0);
  tk_logger::log(tk_log_detail, "Got msec: %ld", milliseconds);
  tk_logger::log(tk_log_detail, "Got microseconds: %ld", micro);
  if (micro > 999999 || (micro == 0 && milliseconds >= 1000)) {
    milliseconds = 0;
    micro = 0;
    if (++time.wSecond >= 60) {
      time.wSecond = 0;
      if (++time.wMinute >= 60) {
        time.wMinute = 0;
        if (++time.wHour > 23) {
          time.wHour -= 24;
          // Past midnight: the date moves on with the time.
          if (has_date_part(time)) next_day(time);
        }
      }
    }
  }
  // 0.9995 s and above round to 1000 ms without carrying: keep them in range.
  if (milliseconds > 999) milliseconds = 999;
  time.wMilliseconds = static_cast<uint16_t>(milliseconds);
  microseconds = static_cast<int32_t>(micro);
}

void ole_date::refine_type() {
  tk_logger::log(tk_log_detail, "ole_date::refine_type(%d,%d,%d,%d,%d,%d)", time.wYear, time.wMonth, time.wDay,
                 time.wHour, time.wMinute, time.wSecond);
  if (!has_date_part(time)) {
    kind = kind_time;
  } else if (is_midnight(time, microseconds) && time.wYear != 0 && time.wMonth != 0 && time.wDay != 0) {
    kind = kind_date;
  }
}

namespace {

// The layouts of both texts; a time alone is led by a zero date only when asked.
template <class Char>
std::basic_string<Char> format_date(const ole_date& date, bool with_fraction, bool time_with_date) {
  const SYSTEMTIME& t = date.time;
  char buffer[96] = "";
  char fraction[16] = "";
  if (with_fraction && date.microseconds != 0)
    std::snprintf(fraction, sizeof fraction, ".%06d", date.microseconds);
  else if (with_fraction && t.wMilliseconds != 0)
    std::snprintf(fraction, sizeof fraction, ".%03d", t.wMilliseconds);
  switch (date.kind) {
    case ole_date::kind_datetime:
      if (date.midnight_as_date && is_midnight(t, date.microseconds))
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
      else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d%s", t.wYear, t.wMonth, t.wDay, t.wHour,
                      t.wMinute, t.wSecond, fraction);
      break;
    case ole_date::kind_date:
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
      break;
    case ole_date::kind_time:
      std::snprintf(buffer, sizeof buffer, "%s%02d:%02d:%02d%s", time_with_date ? "0000-00-00 " : "", t.wHour,
                    t.wMinute, t.wSecond, fraction);
      break;
    default: break;
  }
  return widen_ascii<Char>(buffer);
}

}  // namespace

std::string ole_date::to_string(bool with_fraction) const {
  tk_logger::log(tk_log_detail, "ole_date::to_string(%d)", kind);
  std::string text = format_date<char>(*this, with_fraction, true);
  tk_logger::log(tk_log_detail, "buf=%s", text.c_str());
  return text;
}

std::wstring ole_date::to_wstring(bool with_fraction) const {
  tk_logger::log(tk_log_detail, "ole_date::to_wstring(%d)", kind);
  std::wstring text = format_date<wchar_t>(*this, with_fraction, false);
  tk_logger::wlog(tk_log_detail, L"buf=%s", text.c_str());
  return text;
}
