// The destination script: checks of its path before a run, and the writer
// that puts the output there.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Returns when the path may be written as the output script; throws a
// level-1 tk_exception that says what is wrong otherwise. Whether its folder
// takes the run's new file is tried by making one there and removing it.
void common_check_dest(const std::wstring& path);

// Refused as a destination: a symbolic link whose target does not exist.
extern const char vdk_dangling_link_message[];

// The file a destination path stands for: a symbolic link to a file is
// followed to it, a link to a pipe, socket or device (/dev/stdout) and any
// other path are kept as given. Throws a level-1 tk_exception
// (vdk_dangling_link_message) for a link to nothing.
std::string vdk_dest_target(const std::string& path);

// Has SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGXCPU, SIGXFSZ and SIGPROF (those not ignored) remove the new
// file of the output being written, then end the process as the signal does.
void vdk_remove_temp_on_signals();

// The output script, written front to back. A regular file, or a new name,
// is written into a new file beside it that commit renames over it, so the
// old file stays as it was until the run has succeeded; a device or a FIFO
// is written directly, in order, and never renamed over. A symbolic link is
// written through to its target (vdk_dest_target). The new file takes the old
// file's permission bits, owner and group (where the process may set them);
// a new name gets the mode a plain create gives. The new file is made,
// removed and renamed through its folder, opened once: in a folder renamed
// during the run it is still removed, or renamed over the old file there.
//
// Failures are level-1 tk_exceptions: "Error opening file <path>: <reason>"
// when the file cannot be made or opened, "Cannot write the destination file <path>:
// <reason>" when a write, flush or close fails. After a failure the new file
// is gone and later writes and commits do nothing.
class vdk_output {
 public:
  explicit vdk_output(const std::string& path);
  // Without a commit the new file is removed.
  ~vdk_output();
  vdk_output(const vdk_output&) = delete;
  vdk_output& operator=(const vdk_output&) = delete;

  void write(const char* data, size_t size);
  // Flushes and closes, then puts the new file in place; once only.
  void commit();

  bool direct() const { return direct_; }
  // The new file beside the destination; empty when written directly.
  const std::string& temp_path() const { return temp_; }

 private:
  void flush();
  void write_out(const char* data, size_t size);
  [[noreturn]] void fail(int error);
  void discard();
  void close_folder();

  std::string path_;
  std::string target_;
  std::string temp_;
  std::string temp_name_;  // temp_ in folder_
  std::string buffer_;
  int folder_ = -1;
  int fd_ = -1;
  mode_t mode_ = 0;
  bool keep_mode_ = false;
  bool direct_ = false;
  bool done_ = false;
};
