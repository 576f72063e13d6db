#include "app/wizard/vdk_welcome.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "app/run/vdk_conv.h"

namespace {

// A log file a profile names gets nothing before the files page has checked
// it; a log already written goes on when the profile names no other.
class log_held_while_loading {
 public:
  log_held_while_loading() {
    if (!tk_logger::exists()) return;
    logger_ = &tk_logger::ref();
    path_ = logger_->path();
    live_ = logger_->enabled() && !logger_->held();
    if (live_) logger_->hold();
  }
  ~log_held_while_loading() {
    if (live_ && logger_->enabled() && logger_->path() == path_) logger_->release();
  }
  log_held_while_loading(const log_held_while_loading&) = delete;
  log_held_while_loading& operator=(const log_held_while_loading&) = delete;

 private:
  tk_logger* logger_ = nullptr;
  std::string path_;
  bool live_ = false;
};

}  // namespace

file_filters split_filter(const std::wstring& filter) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (size_t bar = filter.find(L'|'); bar != std::wstring::npos; bar = filter.find(L'|', start)) {
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  if (start < filter.size()) parts.push_back(filter.substr(start));
  file_filters pairs;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

bool welcome_logic::show() {
  tk_logger::log(tk_log_trace, "welcome_page::show");
  set_source_choice();
  return true;
}

void welcome_logic::set_source_choice() {
  view_.check_direct(conv_.direct_mode);
}

int welcome_logic::on_next() {
  tk_logger::log(tk_log_detail, "welcome_page::on_next");
  bool direct = view_.direct_checked();
  tk_logger::log(tk_log_detail, "settind direct_mode to %d", direct ? 1 : 0);
  conv_.direct_mode = direct;
  return direct ? 0 : 106;
}

int welcome_logic::next_id() const { return view_.direct_checked() ? 118 : 106; }

int welcome_logic::on_load() {
  std::wstring filter = L"Profile Files (." + profile_ext + L")|*." + profile_ext + L"|All Files (*.*)|*.*|";
  tk_logger::wlog(tk_log_detail, L"welcome_page_t::on_load(%s)", filter.c_str());
  if (profile_ext.size() < 3 || profile_ext.size() > 4) throw tk_mail_assertion("g_finish", 266);
  std::optional<std::wstring> path = view_.open_file(split_filter(filter), L"Select Profile");
  if (path) {
    log_held_while_loading held;
    try {
      conv_.load_profile_file(*path);
    } catch (...) {
      set_source_choice();
      throw;
    }
  }
  set_source_choice();
  return 0;
}
