// Helpers shared by the toolkit tests: private temp folders, whole-file reads
// and a log writer whose lines a test can read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_log.h"

// A fresh folder from mkdtemp, removed with everything in it.
class temp_folder {
 public:
  temp_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tk_test_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~temp_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool file_exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

inline std::string current_dir() {
  char* cwd = getcwd(nullptr, 0);
  std::string dir = cwd != nullptr ? cwd : "";
  std::free(cwd);
  return dir;
}

// Under root every file counts as writable, so read-only cases cannot be shown.
#define SKIP_AS_ROOT()                                                     \
  do {                                                                     \
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";        \
  } while (0)

// The registered log writer for one test, on the test's stack, writing every
// level into a file of its own.
class log_capture {
 public:
  explicit log_capture(int min_level = 1)
      : path_(folder_ / "trace.log"), logger_(path_.c_str(), true, min_level, false) {
    EXPECT_EQ(tk_logger::ptr(), &logger_) << "another log writer is still registered";
  }
  std::string text() const { return read_file(path_); }
  // Whether some line of the log is exactly this text.
  bool has_line(const std::string& line) const { return ("\r\n" + text()).find("\r\n" + line + "\r\n") != std::string::npos; }

 private:
  temp_folder folder_;
  std::string path_;
  tk_logger logger_;
};

// Arguments as main receives them, the program name first.
class command_line {
 public:
  explicit command_line(std::vector<std::string> list) : texts_(std::move(list)) {
    texts_.insert(texts_.begin(), "KORVELT");
    for (const std::string& t : texts_) pointers_.push_back(t.c_str());
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(texts_.size()); }
  const char* const* argv() const { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> pointers_;
};
