// The progress page: starts the conversion run on a worker thread, moves the
// bar and the status line on the progress timer's ticks, and hands over to
// the finish page when the run has finished. The logic works over a small
// view interface, so it runs without widgets.
#pragma once

#include <cstdint>
#include <string>

#include "TK/tk_threa.h"

class vendrik_convertor;

// The bar's position, 0 to 100: done out of total, plus the share of the
// entry at hand; each quotient is cut towards zero.
uint32_t vdk_progress_position(uint32_t total, uint32_t done, uint64_t inner_total, uint64_t inner_done);

// "Processing table '<name>'", at most 255 characters; empty for no name.
std::wstring vdk_progress_status(const std::wstring& name);

class progress_view {
 public:
  virtual ~progress_view() = default;
  // Back, Next and Finish off; Cancel as it was.
  virtual void disable_buttons() = 0;
  virtual void set_position(uint32_t position) = 0;
  // Empties the progress lines.
  virtual void clear_lines() = 0;
  virtual void set_status(const std::wstring& text) = 0;
  virtual void stop_timer() = 0;
  // On to the finish page.
  virtual void show_finish() = 0;
  // Ends the wizard as Cancel does.
  virtual void close_wizard() = 0;
  virtual void disable_cancel() = 0;
  // Asks the run to stop before its next entry.
  virtual void request_stop() = 0;
};

// Runs the converter on its own thread.
class vdk_run_thread : public tk_thread {
 public:
  explicit vdk_run_thread(vendrik_convertor& conv) : tk_thread(false), conv_(conv) {}
  ~vdk_run_thread() override;
  tk_thread_functor* create_functor() override;
  // Waits for the run to end.
  void join();
  bool started() const { return thread_.joinable(); }
  // The run has not returned yet (waits up to 10 ms to see it end).
  bool busy() const { return running(); }

 private:
  vendrik_convertor& conv_;
};

class progress_logic {
 public:
  // `conv`: the converter the page runs; it must outlive the page.
  progress_logic(progress_view& view, vendrik_convertor& conv);

  // Clears the display and starts the run, once per page: the page may be
  // activated again only as the wizard is taken down. True.
  bool page_init();
  // One tick of the progress timer.
  void on_timer(vendrik_convertor& conv);
  // The user confirmed Cancel while the run works: the run stops before its
  // next entry, keeping the entries written, and the wizard then closes.
  void cancel_confirmed();
  // The run works: started and not yet seen finished.
  bool running() const { return running_; }
  bool stopping() const { return stopping_; }
  bool busy() const { return worker_.busy(); }
  void join() { worker_.join(); }

 private:
  progress_view& view_;
  vdk_run_thread worker_;
  bool started_ = false;
  bool running_ = false;
  bool stopping_ = false;
};
