#include "app/run/vdk_dest.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

constexpr uint32_t kGenericWrite = 0x40000000;
constexpr size_t kBufferSize = size_t(1) << 16;
constexpr int kTempAttempts = 100;

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The hidden name part taken from the destination's name: short enough that
// "." + part + "." + six letters fits the folder's name limit, cut at a
// character boundary of UTF-8.
std::string temp_name_part(int folder, const std::string& name) {
  long limit = fpathconf(folder, _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  size_t room = limit > 8 ? static_cast<size_t>(limit) - 8 : 0;
  if (name.size() <= room) return name;
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// A new file of a fresh name beside `name` in the open folder, created with
// `mode` (before the umask); -1 with errno set when none can be made.
int make_temp(int folder, const std::string& name, mode_t mode, std::string& temp) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string base = "." + temp_name_part(folder, name) + ".";
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    temp = base;
    for (int i = 0; i < 6; ++i) temp += letters[random() % (sizeof letters - 1)];
    int fd = openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The folder a file is made in, kept open so that the file is reached through
// it even after the folder has been renamed. O_PATH: no read permission is
// needed.
int open_folder(const std::string& path) {
  return open(folder_of(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The signals that remove the new file: those that end the process by
// default, but SIGKILL and SIGSTOP, which cannot be caught, and the faults
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS), after which no
// handler should run.
constexpr int kRemovingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGPIPE, SIGQUIT, SIGUSR1,
                                    SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPROF};

// The new file being written, for the signal handler: its folder and its
// name there. The flag is set only while both are whole.
char g_temp_name[NAME_MAX + 1];
volatile sig_atomic_t g_temp_folder = -1;
volatile sig_atomic_t g_temp_set = 0;

void remember_temp(int folder, const std::string& name) {
  g_temp_set = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (name.size() >= sizeof g_temp_name) return;
  std::memcpy(g_temp_name, name.c_str(), name.size() + 1);
  g_temp_folder = folder;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_temp_set = 1;
}

void forget_temp() {
  g_temp_set = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Holds back the signals that remove the new file while it is made and
// named for the handler.
class signals_held {
 public:
  signals_held() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : kRemovingSignals) sigaddset(&held, signal_number);
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  ~signals_held() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;

 private:
  sigset_t saved_;
};

// Async-signal-safe: removes the new file, then ends as the signal would have.
extern "C" void remove_temp_and_reraise(int signal_number) {
  if (g_temp_set) unlinkat(g_temp_folder, g_temp_name, 0);
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Whether an existing file's permission bits grant no write: the read-only
// attribute, which holds even for a process that could write the file (root).
bool has_no_write_bits(const std::wstring& path) {
  std::string narrow;
  struct stat st;
  return tk_utf8_encode(path, narrow) && stat(narrow.c_str(), &st) == 0 &&
         (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Whether the path leads to a pipe, socket or device, which is written in
// place whatever its folder allows.
bool is_written_in_place(const std::wstring& path) {
  std::string narrow;
  struct stat st;
  return tk_utf8_encode(path, narrow) && stat(narrow.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

const char kFolderRefusesMessage[] =
    "Cannot create or write into the destination file.\nRun the program as Administrator or change folder.";

const char kFolderAppendOnlyMessage[] =
    "Destination folder is append-only: no file can be renamed or removed there.\nPlease change folder.";

// The path as takes_new_file tries it: through a link, the link's file.
std::string tried_path(const std::wstring& path) {
  std::string narrow;
  if (!tk_utf8_encode(path, narrow)) return std::string();
  struct stat st;
  char resolved[PATH_MAX];
  if (lstat(narrow.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(narrow.c_str(), resolved) != nullptr)
    narrow = resolved;
  return narrow;
}

// Whether the folder takes new files but lets none be renamed or removed
// (chattr +a): the run's new file could be neither put in place nor
// removed, nor could the probe of takes_new_file. False when it cannot be told.
bool folder_is_append_only(const std::wstring& path) {
  std::string narrow = tried_path(path);
  if (narrow.empty()) return false;
  int folder = open(folder_of(narrow).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (folder < 0) return false;
  int flags = 0;
  bool append_only = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
  close(folder);
  return append_only;
}

// Whether the run could make its new file beside the destination (through a
// link, beside the link's file): the permission bits do not tell for root,
// nor on a file system that takes no new files (/proc).
bool takes_new_file(const std::wstring& path) {
  std::string narrow = tried_path(path);
  if (narrow.empty()) return true;
  int folder = open_folder(narrow);
  if (folder < 0) return false;
  int fd = -1;
  {
    signals_held held;
    std::string temp;
    fd = make_temp(folder, name_of(narrow), 0600, temp);
    if (fd >= 0) {
      close(fd);
      unlinkat(folder, temp.c_str(), 0);
    }
  }
  close(folder);
  return fd >= 0;
}

}  // namespace

const char vdk_dangling_link_message[] =
    "Destination name specifies a symbolic link to a missing file.\nPlease give another destination file name.";

void common_check_dest(const std::wstring& path) {
  tk_logger::wlog(tk_log_detail, L"common_check_dest(%s)", path.c_str());
  if (tk_is_path_exist(path)) throw tk_exception("Destination name should specify a file, not folder.", 1);
  if (tk_is_file_exist2(path, 0x4000) && (!tk_is_file_exist2(path, 1) || has_no_write_bits(path)))
    throw tk_exception("Destination name specifies an existing read-only file.", 1);
  if (is_written_in_place(path)) return;
  std::wstring folder = tk_file_wname(path).get_dir();
  if (!tk_is_path_exist(folder)) {
    std::string cause = tk_folder_cause(tk_wstring_to_utf8(folder));
    throw tk_exception(
        "Destination path does not exist.\nPlease verify the correct path was given." + (cause.empty() ? "" : "\n" + cause),
        1);
  }
  if (!tk_check_access2(folder.c_str(), kGenericWrite)) throw tk_exception(kFolderRefusesMessage, 1);
  // Before the probe, which could not be removed there.
  if (folder_is_append_only(path)) throw tk_exception(kFolderAppendOnlyMessage, 1);
  if (!takes_new_file(path)) throw tk_exception(kFolderRefusesMessage, 1);
}

void vdk_remove_temp_on_signals() {
  for (int signal_number : kRemovingSignals) {
    struct sigaction old {};
    // A signal the caller ignores (nohup) stays ignored.
    if (sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = remove_temp_and_reraise;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

std::string vdk_dest_target(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  // What open would reach: /dev/stdout leads to a pipe through a name that
  // is no path ("pipe:[N]"), so a pipe, socket or device is written through
  // the link itself.
  if (stat(path.c_str(), &st) != 0) throw tk_exception(vdk_dangling_link_message, tk_level_fail);
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr)
    throw tk_exception("Error opening file " + path + ": " + std::strerror(errno), tk_level_fail);
  return resolved;
}

vdk_output::vdk_output(const std::string& path) : path_(path), target_(vdk_dest_target(path)) {
  tk_logger::log(tk_log_trace, "vdk_output::vdk_output(%s)", path.c_str());
  struct stat st;
  bool exists = stat(target_.c_str(), &st) == 0;
  direct_ = exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  int error = 0;
  if (direct_) {
    fd_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    error = errno;
  } else {
    // The new file takes the old one's owner and group where the process may
    // set them, and its permission bits at the commit (a write would clear
    // setuid and setgid); until then only the owner may read it. It is made,
    // removed and renamed through its folder, opened once.
    keep_mode_ = exists && S_ISREG(st.st_mode);
    mode_ = keep_mode_ ? st.st_mode & 07777 : 0;
    folder_ = open_folder(target_);
    error = errno;
    if (folder_ >= 0) {
      signals_held held;
      fd_ = make_temp(folder_, name_of(target_), keep_mode_ ? 0600 : 0666, temp_name_);
      error = errno;
      if (fd_ >= 0) remember_temp(folder_, temp_name_);
    }
  }
  if (fd_ < 0) {
    close_folder();
    temp_name_.clear();
    throw tk_exception("Error opening file " + path_ + ": " + std::strerror(error), tk_level_fail);
  }
  if (!direct_) temp_ = folder_of(target_) + "/" + temp_name_;
  if (keep_mode_ && fchown(fd_, st.st_uid, st.st_gid) != 0) {
    [[maybe_unused]] int group_only = fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
  }
  tk_logger::log(tk_log_detail, direct_ ? "Writing %s directly" : "Writing %s through %s", target_.c_str(), temp_.c_str());
}

vdk_output::~vdk_output() {
  if (!done_) discard();
  close_folder();
}

void vdk_output::close_folder() {
  if (folder_ >= 0) close(folder_);
  folder_ = -1;
}

void vdk_output::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_name_.empty()) {
    unlinkat(folder_, temp_name_.c_str(), 0);
    forget_temp();
  }
  temp_.clear();
  temp_name_.clear();
  close_folder();
  done_ = true;
}

void vdk_output::fail(int error) {
  discard();
  throw tk_exception("Cannot write the destination file " + path_ + ": " + std::strerror(error), tk_level_fail);
}

void vdk_output::flush() {
  write_out(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void vdk_output::write_out(const char* data, size_t size) {
  for (size_t at = 0; at < size;) {
    ssize_t n = ::write(fd_, data + at, size - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : EIO);
    at += static_cast<size_t>(n);
  }
}

void vdk_output::write(const char* data, size_t size) {
  if (done_) return;
  // A text as long as the buffer goes out as it is, after what is held.
  if (size >= kBufferSize) {
    flush();
    write_out(data, size);
    return;
  }
  while (size > 0) {
    size_t room = kBufferSize - buffer_.size();
    size_t n = size < room ? size : room;
    buffer_.append(data, n);
    data += n;
    size -= n;
    if (buffer_.size() == kBufferSize) flush();
  }
}

void vdk_output::commit() {
  if (done_) return;
  flush();
  // A full disk may show only at the sync or the close.
  if (!direct_ && fsync(fd_) != 0) fail(errno);
  if (keep_mode_ && fchmod(fd_, mode_) != 0) fail(errno);
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) fail(errno);
  if (!direct_) {
    // Into the folder opened at the start, wherever it is now.
    if (renameat(folder_, temp_name_.c_str(), folder_, name_of(target_).c_str()) != 0) fail(errno);
    forget_temp();
    temp_.clear();
    temp_name_.clear();
    int folder = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      [[maybe_unused]] int ignored = fsync(folder);
      close(folder);
    }
    close_folder();
  }
  done_ = true;
  tk_logger::log(tk_log_detail, "vdk_output::commit - END");
}
