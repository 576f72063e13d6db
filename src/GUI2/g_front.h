// The wizard's answer to what a conversion run asks of its host: progress
// lines in the current page's box, error boxes, the 200 ms progress timer and
// the stop request. Owned by the entry point and handed to the converter
// before any job; every call from the run's worker reaches the widgets as a
// blocking call on the GUI thread.
#pragma once

#include <atomic>
#include <string>

#include "app/run/vdk_front_end.h"

class wizard_front_end : public vdk_front_end {
 public:
  wizard_front_end() = default;

  void progress_line(const std::wstring& line) override;
  void error_box(const std::string& text) override;
  void error_box_unknown() override;
  void start_progress_timer(unsigned interval_ms) override;
  bool stop_requested() override { return stop_.load(); }

  // Cancel-Yes during a run: the run stops before its next entry.
  void request_stop() { stop_.store(true); }

 private:
  std::atomic<bool> stop_{false};
};
