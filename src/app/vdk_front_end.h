// What a conversion run asks of the program that hosts it. Each front end
// (the console, the wizard) implements it and hands it to the converter.
#pragma once

#include <string>

class vdk_front_end {
 public:
  vdk_front_end() = default;
  virtual ~vdk_front_end() = default;
  vdk_front_end(const vdk_front_end&) = delete;
  vdk_front_end& operator=(const vdk_front_end&) = delete;

  // A progress line, ending in "\r\n"; the run has logged it already. May
  // throw tk_final_exception to end the run.
  virtual void progress_line(const std::wstring& line) = 0;
  // A message that ends a run: a standard exception's text.
  virtual void error_box(const std::string& text) = 0;
  // An exception of no known type ended the run.
  virtual void error_box_unknown() = 0;
  // Starts the display's progress timer.
  virtual void start_progress_timer(unsigned interval_ms) = 0;
};
