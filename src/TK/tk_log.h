// The log writer: one plain-text log file per run, one line per call.
#pragma once

#include <atomic>
#include <ctime>
#include <string>

#include "TK/tk_singl.h"

enum tk_log_level {
  tk_log_detail = 1,  // values, steps
  tk_log_trace = 2,   // entered functions ("class::method")
  tk_log_user = 3,    // lines meant for the user
};

class tk_logger : public tk_singleton<tk_logger> {
 public:
  tk_logger(const char* path, bool enabled, int min_level, bool time_prefix);
  ~tk_logger() override;

  static std::string default_file_name();
  void truncate_once();
  void set_path(const char* path);
  void enable();

  const std::string& path() const { return path_; }
  int min_level() const { return min_level_; }
  bool enabled() const { return enabled_; }

  static void log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
  // In the format, %s and %c take wide arguments.
  static void wlog(int level, const wchar_t* format, ...);

 private:
  bool begin_line(int level);
  void write_line(const std::string& text) const;

  std::string path_;
  int min_level_;
  bool line_end_ = true;
  std::atomic<bool> enabled_;
  std::atomic<bool> truncated_{false};
  bool time_prefix_;
};

// "hh:mm:ss " put before each line when the writer has a time prefix.
std::string tk_log_time_prefix(const std::tm& when);
