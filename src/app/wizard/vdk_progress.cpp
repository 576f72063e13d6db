#include "app/wizard/vdk_progress.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "app/run/vdk_conv.h"

namespace {

constexpr size_t kStatusMax = 255;

}  // namespace

uint32_t vdk_progress_position(uint32_t total, uint32_t done, uint64_t inner_total, uint64_t inner_done) {
  if (total == 0) return 0;
  uint32_t position = done * 100u / total;
  if (inner_total != 0) position += static_cast<uint32_t>(inner_done * 100u / inner_total / total);
  return position;
}

std::wstring vdk_progress_status(const std::wstring& name) {
  if (name.empty()) return std::wstring();
  std::wstring text = L"Processing table '" + name + L"'";
  if (text.size() > kStatusMax) text.resize(kStatusMax);
  return text;
}

vdk_run_thread::~vdk_run_thread() { join(); }

tk_thread_functor* vdk_run_thread::create_functor() { return &conv_; }

void vdk_run_thread::join() {
  if (thread_.joinable()) thread_.join();
  cleanup();
}

progress_logic::progress_logic(progress_view& view, vendrik_convertor& conv) : view_(view), worker_(conv) {}

bool progress_logic::page_init() {
  tk_logger::log(tk_log_trace, "progress_page::page_init");
  if (started_) return true;
  started_ = true;
  view_.disable_buttons();
  view_.set_position(0);
  view_.clear_lines();
  running_ = true;
  worker_.start();
  return true;
}

void progress_logic::on_timer(vendrik_convertor& conv) {
  view_.set_position(vdk_progress_position(conv.total, conv.done, conv.inner_total, conv.inner_done));
  if (conv.finished) {
    tk_logger::log(tk_log_trace, "progress_page - conversion is finished");
    view_.stop_timer();
    running_ = false;
    worker_.join();
    if (stopping_) {
      view_.close_wizard();
    } else {
      view_.show_finish();
    }
    return;
  }
  view_.set_status(vdk_progress_status(conv.get_current_name()));
}

void progress_logic::cancel_confirmed() {
  if (stopping_) return;
  stopping_ = true;
  tk_logger::log(tk_log_trace, "progress_page - stop requested");
  view_.disable_cancel();
  view_.request_stop();
}
