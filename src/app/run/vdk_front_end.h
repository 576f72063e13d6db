// What a conversion run asks of the program that hosts it. Each front end
// (the console, the wizard) implements it and hands it to the converter.
#pragma once

#include <string>

class tk_exception;

class vdk_front_end {
 public:
  vdk_front_end() = default;
  virtual ~vdk_front_end() = default;
  vdk_front_end(const vdk_front_end&) = delete;
  vdk_front_end& operator=(const vdk_front_end&) = delete;

  // Progress text: the run's lines end in "\r\n" and are logged already; a
  // program's own steps around the run may end a line later ("Connecting to
  // MS SQL server...", then "done\n"). May throw tk_final_exception to end
  // the run.
  virtual void progress_line(const std::wstring& line) = 0;
  // A message that ends a run: a standard exception's text.
  virtual void error_box(const std::string& text) = 0;
  // An exception of no known type ended the run.
  virtual void error_box_unknown() = 0;
  // Starts the display's progress timer.
  virtual void start_progress_timer(unsigned interval_ms) = 0;

  // An error of the run. `entry` is the name shown in front of it: the
  // entry that failed, or for an error outside the entries the last one that
  // failed before it (empty when none did). `final_level` 0: one entry failed
  // and the run goes on with the next, unless this throws tk_final_exception
  // to end it (the wizard's Abort); 1: the error ends the run. By default the
  // process's error_handler shows it with the entry's name as its prefix, and
  // the prefix is empty again once the report returns.
  virtual void report_error(const tk_exception& e, int final_level, const std::wstring& entry);
  // Asked before each entry: true ends the run there, keeping what was
  // written, as tk_final_exception does. By default no stop is asked for.
  virtual bool stop_requested() { return false; }
};
