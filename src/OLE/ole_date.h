// A date, a time, or both, read from many text layouts and printed in one.
#pragma once

#include <cstdint>
#include <string>

#include "OLE/ole_types.h"

class ole_date {
 public:
  enum : int32_t { kind_none = 0, kind_datetime = 1, kind_date = 2, kind_time = 3 };

  ole_date();
  explicit ole_date(const SYSTEMTIME& value);
  explicit ole_date(const VARIANT& value);
  explicit ole_date(const std::string& text);
  explicit ole_date(const std::wstring& text);

  void init_from_string(const std::string& text);
  void import_from_string(const std::string& text);
  bool is_valid() const;
  // Reads the seconds with their fraction; null throws.
  void process_milliseconds(const char* seconds);
  void refine_type();
  std::string to_string(bool with_fraction) const;
  std::wstring to_wstring(bool with_fraction) const;

  int32_t kind = kind_none;
  int32_t tz_offset = 0;
  bool midnight_as_date = true;
  int32_t microseconds = 0;
  SYSTEMTIME time;

 private:
  bool try_compact(const std::string& text);
  bool try_pure_time(const std::string& text);
  bool try_date_time(const std::string& text);
  bool try_platform(const std::string& text);
  void swap_day_year();
};

bool is_leap_year(int year);
