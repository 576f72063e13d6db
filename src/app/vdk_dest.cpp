#include "app/vdk_dest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// A new file of a fresh name beside `target`, with the mode a plain create
// would give it; -1 when none can be made.
int make_temp(const std::string& target, std::string& temp) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string base = folder_of(target) + "/." + name_of(target) + ".";
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    temp = base;
    for (int i = 0; i < 6; ++i) temp += letters[random() % (sizeof letters - 1)];
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Whether an existing file's permission bits grant no write: the read-only
// attribute, which holds even for a process that could write the file (root).
bool has_no_write_bits(const std::wstring& path) {
  std::string narrow;
  struct stat st;
  return tk_utf8_encode(path, narrow) && stat(narrow.c_str(), &st) == 0 &&
         (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

const char vdk_dangling_link_message[] =
    "Destination name specifies a symbolic link to a missing file.\nPlease give another destination file name.";

void common_check_dest(const std::wstring& path) {
  tk_logger::wlog(tk_log_detail, L"common_check_dest(%s)", path.c_str());
  if (tk_is_path_exist(path)) throw tk_exception("Destination name should specify a file, not folder.", 1);
  if (tk_is_file_exist2(path, 0x4000) && (!tk_is_file_exist2(path, 1) || has_no_write_bits(path)))
    throw tk_exception("Destination name specifies an existing read-only file.", 1);
  std::wstring folder = tk_file_wname(path).get_dir();
  if (!tk_is_path_exist(folder))
    throw tk_exception("Destination path does not exist.\nPlease verify the correct path was given.", 1);
  if (!tk_check_access2(folder.c_str(), kGenericWrite))
    throw tk_exception(
        "Cannot create or write into the destination file.\nRun the program as Administrator or change folder.", 1);
}

std::string vdk_dest_target(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) throw tk_exception(vdk_dangling_link_message, tk_level_fail);
  return resolved;
}

vdk_output::vdk_output(const std::string& path) : path_(path), target_(vdk_dest_target(path)) {
  tk_logger::log(tk_log_trace, "vdk_output::vdk_output(%s)", path.c_str());
  struct stat st;
  direct_ = stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  if (direct_) {
    fd_ = open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  } else {
    fd_ = make_temp(target_, temp_);
    if (fd_ < 0) temp_.clear();
  }
  if (fd_ < 0) throw tk_exception("Error opening file", tk_level_fail);
  tk_logger::log(tk_log_detail, direct_ ? "Writing %s directly" : "Writing %s through %s", target_.c_str(), temp_.c_str());
}

vdk_output::~vdk_output() {
  if (!done_) discard();
}

void vdk_output::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  done_ = true;
}

void vdk_output::fail(int error) {
  discard();
  throw tk_exception("Cannot write the destination file " + path_ + ": " + std::strerror(error), tk_level_fail);
}

void vdk_output::flush() {
  for (size_t at = 0; at < buffer_.size();) {
    ssize_t n = ::write(fd_, buffer_.data() + at, buffer_.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : EIO);
    at += static_cast<size_t>(n);
  }
  buffer_.clear();
}

void vdk_output::write(const char* data, size_t size) {
  if (done_) return;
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
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) fail(errno);
  if (!direct_) {
    if (rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    temp_.clear();
    int folder = open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      [[maybe_unused]] int ignored = fsync(folder);
      close(folder);
    }
  }
  done_ = true;
  tk_logger::log(tk_log_detail, "vdk_output::commit - END");
}
