// The log writer: one plain-text log file per run, one line per call.
#pragma once

#include <atomic>
#include <climits>
#include <cstdarg>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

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

  // While held, lines are kept in memory and the file is neither emptied nor
  // written, so a path not yet checked cannot harm what it names. release
  // ends the hold: the file is emptied (once, as ever) and gets the kept
  // lines. discard ends it too, drops the lines and disables the writer.
  void hold();
  void release();
  void discard();
  bool held() const { return held_; }

  const std::string& path() const { return path_; }
  int min_level() const { return min_level_; }
  bool enabled() const { return enabled_; }

  // The first failure to open or write the file since its path was set, as
  // an errno value (0: none). Lines that fail are lost; the writer goes on.
  int write_error() const { return write_error_.load(std::memory_order_acquire); }
  // "Cannot write the log file <path>: <reason>" when the registered writer
  // lost a line, empty otherwise.
  static std::string failure();

  // A line below the gate's level costs one test at the call site (with g++;
  // another compiler makes the call and tests there).
#if defined(__GNUC__) && !defined(__clang__)
  __attribute__((always_inline, format(printf, 2, 3))) static inline void log(tk_log_level level, const char* format, ...) {
    if (level < gate_.load(std::memory_order_relaxed)) return;
    write_log(level, format, __builtin_va_arg_pack());
  }
#else
  static void log(tk_log_level level, const char* format, ...) __attribute__((format(printf, 2, 3)));
#endif
  static void write_log(tk_log_level level, const char* format, ...) __attribute__((format(printf, 2, 3)));
  // In the format, %s and %c take wide arguments.
  static void wlog(tk_log_level level, const wchar_t* format, ...);
  // Writes lines a tk_log_capture took, as they would have been written then.
  static void replay(const std::vector<std::string>& lines);

 private:
  bool begin_line(int level);
  void write_line(const std::string& text);
  void append_to_file(const std::string& text) const;
  void close_file();
  void note_error(int error) const;
  static void write_log_v(int level, const char* format, va_list args);

  std::string path_;
  int min_level_;
  bool line_end_ = true;
  std::atomic<bool> enabled_;
  std::atomic<bool> truncated_{false};
  bool time_prefix_;
  std::atomic<bool> held_{false};
  std::mutex held_lock_;
  std::string held_text_;
  mutable std::atomic<int> fd_{-1};
  mutable std::mutex fd_lock_;
  mutable std::atomic<int> write_error_{0};
  // The lowest level that reaches write_log: the writer's own level once the
  // file has been emptied (or while held), every level before, none while
  // disabled or while no writer is registered.
  void refresh_gate();
  static inline std::atomic<int> gate_{INT_MAX};
};

// While one lives, the calling thread's log lines are dropped (for work
// whose output is discarded, such as a trial run); they nest.
class tk_log_mute {
 public:
  tk_log_mute() { ++depth_; }
  ~tk_log_mute() { --depth_; }
  tk_log_mute(const tk_log_mute&) = delete;
  tk_log_mute& operator=(const tk_log_mute&) = delete;
  static bool active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

// While one lives, the calling thread's log lines that would be written are
// kept in `lines` instead, for tk_logger::replay to write later.
class tk_log_capture {
 public:
  explicit tk_log_capture(std::vector<std::string>* lines) : outer_(target_) { target_ = lines; }
  ~tk_log_capture() { target_ = outer_; }
  tk_log_capture(const tk_log_capture&) = delete;
  tk_log_capture& operator=(const tk_log_capture&) = delete;
  static std::vector<std::string>* target() { return target_; }

 private:
  std::vector<std::string>* outer_;
  static inline thread_local std::vector<std::string>* target_ = nullptr;
};

// "hh:mm:ss " put before each line when the writer has a time prefix.
std::string tk_log_time_prefix(const std::tm& when);
