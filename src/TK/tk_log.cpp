#include "TK/tk_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "TK/tk_fname.h"
#include "TK/tk_utils.h"

namespace {

// A symbolic link at the log path is written through (/dev/stderr too), and
// O_NONBLOCK keeps a FIFO without a reader from stalling the caller (the open
// then just fails).
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// Opened, writes wait as usual: a full pipe loses no line.
int open_log(const std::string& path, int extra_flags) {
  int fd = open(path.c_str(), kOpenFlags | extra_flags, 0644);
  if (fd >= 0) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

// Wide formats of the system follow the other platform's rule that %s and %c
// take wide arguments; glibc wants %ls and %lc for those.
std::wstring widen_conversions(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p != L'\0';) {
    out += *p;
    if (*p++ != L'%') continue;
    if (*p == L'%') {
      out += *p++;
      continue;
    }
    while (*p != L'\0' && std::wcschr(L"0123456789$-+ #'.*", *p) != nullptr) out += *p++;
    bool sized = false;
    while (*p != L'\0' && std::wcschr(L"hlLqjzZt", *p) != nullptr) {
      sized = true;
      out += *p++;
    }
    if ((*p == L's' || *p == L'c') && !sized) out += L'l';
    if (*p != L'\0') out += *p++;
  }
  return out;
}

// Past this a vswprintf failure is taken for a bad argument, not a short buffer.
constexpr size_t kMaxWideLine = size_t(1) << 22;

}  // namespace

std::string tk_log_time_prefix(const std::tm& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d ", when.tm_hour, when.tm_min, when.tm_sec);
  return text;
}

tk_logger::tk_logger(const char* path, bool enabled, int min_level, bool time_prefix)
    : min_level_(min_level), enabled_(false), time_prefix_(time_prefix) {
  // Finding the default name logs through this registered object: it must
  // still be disabled then, or the first trace would spend the truncation.
  path_ = path != nullptr ? std::string(path) : default_file_name();
  enabled_ = enabled;
  if (enabled) truncate_once();
  refresh_gate();
}

tk_logger::~tk_logger() {
  if (exists() && &ref() == this) gate_ = INT_MAX;
  close_file();
}

void tk_logger::refresh_gate() {
  if (!exists() || &ref() != this) return;
  if (!enabled_) gate_ = INT_MAX;
  else if (truncated_ || held_) gate_ = min_level_;
  else gate_ = INT_MIN;
}

std::string tk_logger::default_file_name() {
  tk_file_name name(tk_get_module_name());
  name.extension = ".log";
  return name.get_path();
}

void tk_logger::truncate_once() {
  if (!enabled_ || truncated_.exchange(true)) return;
  refresh_gate();
  int fd = open_log(path_, 0);
  if (fd < 0) {
    note_error(errno);
    return;
  }
  // Only a regular file is emptied: a device or FIFO at the path keeps its data.
  // A failure goes unreported: the lines still reach the file.
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    [[maybe_unused]] int rc = ftruncate(fd, 0);
  }
  close(fd);
}

void tk_logger::set_path(const char* path) {
  if (path == nullptr) throw tk_mail_assertion("..\\TK/tk_log", 82);
  close_file();
  path_ = path;
  write_error_ = 0;
}

void tk_logger::enable() {
  enabled_ = true;
  refresh_gate();
}

void tk_logger::hold() {
  held_ = true;
  refresh_gate();
}

void tk_logger::release() {
  std::string text;
  {
    std::lock_guard<std::mutex> lock(held_lock_);
    if (!held_) return;
    held_ = false;
    text.swap(held_text_);
  }
  if (!enabled_) return;
  truncate_once();
  if (!text.empty()) append_to_file(text);
}

void tk_logger::discard() {
  std::lock_guard<std::mutex> lock(held_lock_);
  enabled_ = false;
  held_ = false;
  held_text_.clear();
  refresh_gate();
  close_file();
}

bool tk_logger::begin_line(int level) {
  if (!enabled_.load(std::memory_order_relaxed)) return false;
  if (!held_) truncate_once();
  return level >= min_level_;
}

void tk_logger::write_line(const std::string& text) {
  if (std::vector<std::string>* kept = tk_log_capture::target()) {
    kept->push_back(text);
    return;
  }
  std::string line;
  if (time_prefix_) {
    std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    line = tk_log_time_prefix(when);
  }
  line += text;
  if (line_end_) line += "\r\n";
  if (held_) {
    std::lock_guard<std::mutex> lock(held_lock_);
    if (held_) {
      held_text_ += line;
      return;
    }
  }
  append_to_file(line);
}

void tk_logger::append_to_file(const std::string& line) const {
  // The file stays open for the run; one write per line keeps lines whole.
  int fd = fd_.load(std::memory_order_acquire);
  if (fd < 0) {
    std::lock_guard<std::mutex> lock(fd_lock_);
    fd = fd_.load(std::memory_order_relaxed);
    if (fd < 0) {
      fd = open_log(path_, O_APPEND);
      if (fd < 0) {
        note_error(errno);
        return;
      }
      fd_.store(fd, std::memory_order_release);
    }
  }
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      note_error(n < 0 ? errno : EIO);
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void tk_logger::note_error(int error) const {
  int none = 0;
  write_error_.compare_exchange_strong(none, error != 0 ? error : EIO, std::memory_order_acq_rel);
}

std::string tk_logger::failure() {
  if (!exists()) return std::string();
  const tk_logger& self = ref();
  int error = self.write_error();
  if (error == 0 || !self.enabled()) return std::string();
  return "Cannot write the log file " + self.path_ + ": " + std::strerror(error);
}

void tk_logger::close_file() {
  std::lock_guard<std::mutex> lock(fd_lock_);
  int fd = fd_.exchange(-1);
  if (fd >= 0) close(fd);
}

void tk_logger::write_log(tk_log_level level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  write_log_v(level, format, args);
  va_end(args);
}

#if !defined(__GNUC__) || defined(__clang__)
void tk_logger::log(tk_log_level level, const char* format, ...) {
  if (level < gate_.load(std::memory_order_relaxed)) return;
  va_list args;
  va_start(args, format);
  write_log_v(level, format, args);
  va_end(args);
}
#endif

void tk_logger::write_log_v(int level, const char* format, va_list args) {
  if (!exists() || tk_log_mute::active()) return;
  tk_logger& self = ref();
  if (!self.begin_line(level) || format == nullptr) return;

  // Most lines fit the stack buffer; a longer one is measured, then formatted.
  char small[512];
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    text.resize(static_cast<size_t>(n));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  if (n < 0) return;
  self.write_line(text);
}

void tk_logger::replay(const std::vector<std::string>& lines) {
  if (!exists() || tk_log_mute::active()) return;
  tk_logger& self = ref();
  for (const std::string& line : lines) self.write_line(line);
}

void tk_logger::wlog(tk_log_level level, const wchar_t* format, ...) {
  if (!exists() || tk_log_mute::active()) return;
  tk_logger& self = ref();
  if (!self.begin_line(level) || format == nullptr) return;

  std::wstring wide_format = widen_conversions(format);
  // vswprintf cannot measure: it answers -1 when the buffer is short.
  std::wstring text(256, L'\0');
  for (;;) {
    va_list args;
    va_start(args, format);
    int n = std::vswprintf(text.data(), text.size(), wide_format.c_str(), args);
    va_end(args);
    if (n >= 0) {
      text.resize(std::wcslen(text.c_str()));
      break;
    }
    if (text.size() >= kMaxWideLine) return;
    text.resize(text.size() * 2);
  }
  // A line that cannot be written as UTF-8 without loss is dropped.
  std::string utf8;
  if (!tk_utf8_encode(text, utf8)) return;
  self.write_line(utf8);
}
