// The console's front end of a conversion run: progress on standard output,
// errors on standard error, both quiet when silent (--silent). The run's
// error reports keep the interface's default, the console's
// korvelt_error_handler, and no stop is ever asked for.
#pragma once

#include <string>

#include "app/run/vdk_front_end.h"

class korvelt_front_end : public vdk_front_end {
 public:
  void progress_line(const std::wstring& line) override;
  void error_box(const std::string& text) override;
  void error_box_unknown() override;
  // The console shows no progress display to refresh.
  void start_progress_timer(unsigned interval_ms) override;

  // Set once the options are read.
  bool silent = false;
};
