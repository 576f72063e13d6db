#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TK/tk_test_support.h"
#include "TK/tk_utils.h"
#include "app/run/vdk_dest.h"

namespace {

std::string Failure(const std::string& path) {
  try {
    common_check_dest(tk_utf8_to_wstring(path));
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    return e.message();
  }
  return "";
}

TEST(DestinationCheck, ReportsWhatIsWrongWithThePath) {
  temp_folder dir;
  const std::string base = dir.path();
  std::ofstream(base + "/old.sql") << "old";
  struct Case {
    std::string path;
    std::string expected;  // empty: accepted
  } cases[] = {
      {base, "Destination name should specify a file, not folder."},
      {"", "Destination name should specify a file, not folder."},  // the program's own folder
      {base + "/missing/out.sql", "Destination path does not exist.\nPlease verify the correct path was given.\nFolder " +
                                      base + "/missing: No such file or directory"},
      {base + "/old.sql/out.sql", "Destination path does not exist.\nPlease verify the correct path was given.\nFolder " +
                                      base + "/old.sql: Not a directory"},
      {base + "/out.sql", ""},
      {base + "/old.sql", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Failure(c.path), c.expected);
  }
}

TEST(DestinationCheck, BareNameIsTestedAgainstTheCurrentFolder) {
  EXPECT_EQ(Failure("no_such_output_file.sql"), "");
}

TEST(DestinationCheck, RefusesReadOnlyFileAndFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write anything";
  temp_folder dir;
  const std::string file = dir.path() + "/ro.sql";
  std::ofstream(file) << "x";
  chmod(file.c_str(), 0444);
  EXPECT_EQ(Failure(file), "Destination name specifies an existing read-only file.");
  const std::string locked = dir.path() + "/locked";
  mkdir(locked.c_str(), 0555);
  EXPECT_EQ(Failure(locked + "/out.sql"),
            "Cannot create or write into the destination file.\nRun the program as Administrator or change folder.");
}

// The permission bits stand for the read-only attribute: a file whose bits
// grant no write is refused also when the process could write it (as root).
TEST(DestinationCheck, FileWithoutWriteBitsIsReadOnlyEvenForRoot) {
  temp_folder dir;
  const std::string refusal = "Destination name specifies an existing read-only file.";
  struct Case {
    mode_t mode;
    std::string expected;  // empty: accepted
  } cases[] = {
      {0444, refusal}, {0400, refusal}, {0555, refusal}, {0644, ""}, {0600, ""}, {0200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string file = dir.path() + "/out" + std::to_string(c.mode) + ".sql";
    write_file(file, "old");
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    EXPECT_EQ(Failure(file), c.expected);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

// The names in a folder, so a test can see that no new file stays behind.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The check makes a new file in the folder and removes it: a folder whose
// permission bits let root write but that takes no new file is refused.
TEST(DestinationCheck, FolderIsTriedWithANewFileThatDoesNotStay) {
  temp_folder dir;
  write_file(dir / "old.sql", "old");
  EXPECT_EQ(Failure(dir / "old.sql"), "");
  EXPECT_EQ(Failure(dir / "new.sql"), "");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"old.sql"});
  struct stat st;
  if (stat("/proc/self", &st) != 0) GTEST_SKIP() << "no /proc";
  EXPECT_EQ(Failure("/proc/out.sql"),
            "Cannot create or write into the destination file.\nRun the program as Administrator or change folder.");
}

// Sets the append-only attribute of a folder (chattr +a) for its lifetime.
class append_only_folder {
 public:
  explicit append_only_folder(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY)) {
    int flags = 0;
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) {
      failure_ = std::strerror(errno);
      return;
    }
    flags_ = flags;
    flags |= FS_APPEND_FL;
    if (ioctl(fd_, FS_IOC_SETFLAGS, &flags) != 0) failure_ = std::strerror(errno);
    set_ = failure_.empty();
  }
  ~append_only_folder() {
    if (set_) ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    if (fd_ >= 0) close(fd_);
  }
  append_only_folder(const append_only_folder&) = delete;
  append_only_folder& operator=(const append_only_folder&) = delete;
  // Empty when the attribute was set; why not otherwise (no root, tmpfs).
  const std::string& failure() const { return failure_; }

 private:
  int fd_;
  int flags_ = 0;
  bool set_ = false;
  std::string failure_;
};

// A folder that takes new files but lets none be renamed or removed (chattr
// +a) is refused before anything is made there, named directly or through
// a link from another folder.
TEST(DestinationCheck, AppendOnlyFolderIsRefusedAndGetsNoFile) {
  temp_folder dir;
  const std::string locked = dir / "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  write_file(locked + "/old.sql", "old");
  ASSERT_EQ(symlink((locked + "/old.sql").c_str(), (dir / "link.sql").c_str()), 0);
  append_only_folder attribute(locked);
  if (!attribute.failure().empty()) GTEST_SKIP() << "cannot make a folder append-only here: " << attribute.failure();
  const std::string refusal =
      "Destination folder is append-only: no file can be renamed or removed there.\nPlease change folder.";
  for (const std::string& path : {locked + "/old.sql", locked + "/new.sql", dir / "link.sql"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Failure(path), refusal);
    EXPECT_EQ(names_in(locked), std::vector<std::string>{"old.sql"});
    EXPECT_EQ(read_file(locked + "/old.sql"), "old");
  }
}

std::string output_failure(vdk_output& out) {
  try {
    out.commit();
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    return e.message();
  }
  return "";
}

TEST(DestinationOutput, NewFileBesideTheOldOneReplacesItOnCommit) {
  temp_folder dir;
  const std::string dest = dir / "out.sql";
  struct Case {
    const char* what;
    bool old_file;
  } cases[] = {{"an old file", true}, {"a new name", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.old_file) write_file(dest, "old");
    {
      vdk_output out(dest);
      EXPECT_FALSE(out.direct());
      EXPECT_EQ(std::filesystem::path(out.temp_path()).parent_path(), dir.path());
      std::string big(200000, 'b');
      out.write("a", 1);
      out.write(big.data(), big.size());
      EXPECT_EQ(file_exists(dest), c.old_file);
      if (c.old_file) {
        EXPECT_EQ(read_file(dest), "old");
      }
      out.commit();
      out.commit();  // once only
      EXPECT_EQ(read_file(dest), "a" + big);
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out.sql"});
    std::remove(dest.c_str());
  }
}

TEST(DestinationOutput, WithoutCommitTheOldFileStaysAndTheNewOneGoes) {
  temp_folder dir;
  const std::string dest = dir / "out.sql";
  write_file(dest, "old");
  {
    vdk_output out(dest);
    out.write("new", 3);
    EXPECT_TRUE(file_exists(out.temp_path()));
  }
  EXPECT_EQ(read_file(dest), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out.sql"});
}

// 0 when writing 5000 bytes under a limit of 1000 fails as it should.
int write_past_a_size_limit(const std::string& dest) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = 1000;
  setrlimit(RLIMIT_FSIZE, &limit);
  vdk_output out(dest);
  std::string big(5000, 'b');
  out.write(big.data(), big.size());
  std::string message = output_failure(out);
  return message == "Cannot write the destination file " + dest + ": File too large" ? 0 : 1;
}

// A full disk shown by a file-size limit: the write fails in a child process
// that reports what it saw by its exit status.
TEST(DestinationOutput, FailedWriteKeepsTheOldFile) {
  temp_folder dir;
  const std::string dest = dir / "out.sql";
  write_file(dest, "old");
  EXPECT_EXIT(std::exit(write_past_a_size_limit(dest)), testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(dest), "old");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out.sql"});
}

TEST(DestinationOutput, FullDeviceIsAFailureAndStaysADevice) {
  if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  vdk_output out("/dev/full");
  EXPECT_TRUE(out.direct());
  EXPECT_EQ(out.temp_path(), "");
  out.write("x", 1);
  EXPECT_EQ(output_failure(out), "Cannot write the destination file /dev/full: No space left on device");
  out.write("y", 1);  // nothing more after a failure
  EXPECT_EQ(output_failure(out), "");
  struct stat st;
  ASSERT_EQ(lstat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(DestinationOutput, FifoIsWrittenInOrderAndStaysAFifo) {
  temp_folder dir;
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = read_file(fifo); });
  std::string expected;
  {
    vdk_output out(fifo);
    EXPECT_TRUE(out.direct());
    for (int i = 0; i < 50; ++i) {
      std::string chunk(3000 + i, static_cast<char>('a' + i % 26));
      out.write(chunk.data(), chunk.size());
      expected += chunk;
    }
    out.commit();
  }
  reader.join();
  EXPECT_EQ(got, expected);
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(DestinationOutput, LinkIsWrittenThroughToItsFileAndStaysALink) {
  temp_folder dir;
  ASSERT_EQ(mkdir((dir / "real").c_str(), 0755), 0);
  const std::string target = dir / "real/out.sql", link = dir / "link.sql";
  write_file(target, "old");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  {
    vdk_output out(link);
    EXPECT_EQ(std::filesystem::path(out.temp_path()).parent_path(), dir / "real");
    out.write("new", 3);
    out.commit();
  }
  EXPECT_EQ(read_file(target), "new");
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(names_in(dir / "real"), std::vector<std::string>{"out.sql"});
}

TEST(DestinationOutput, LinkToNothingIsRefusedAndCreatesNothing) {
  temp_folder dir;
  const std::string target = dir / "missing.sql", link = dir / "link.sql";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  try {
    vdk_output out(link);
    ADD_FAILURE() << "accepted";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), vdk_dangling_link_message);
    EXPECT_EQ(e.level(), 1);
  }
  EXPECT_FALSE(file_exists(target));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"link.sql"});
}

TEST(DestinationOutput, UnopenableFileIsReported) {
  temp_folder dir;
  try {
    vdk_output out(dir / "gone/out.sql");
    ADD_FAILURE() << "accepted";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "Error opening file " + (dir / "gone/out.sql") + ": No such file or directory");
    EXPECT_EQ(e.level(), 1);
  }
}

// The replaced file keeps its permission bits, owner and group; a new name
// gets what a plain create under the umask gives.
TEST(DestinationOutput, ReplacedFileKeepsItsModeOwnerAndGroup) {
  const bool root = geteuid() == 0;
  struct Case {
    const char* what;
    bool old_file;
    mode_t mode;  // of the old file, or the umask for a new name
    mode_t expected;
    bool other_owner;  // the old file belongs to another user and group (root only)
  } cases[] = {
      {"owner only", true, 0600, 0600, false},
      {"group may read", true, 0640, 0640, false},
      {"others may write", true, 0666, 0666, false},
      {"setuid, setgid and sticky", true, 07755, 07755, false},
      {"another owner and group", true, 0640, 0640, true},
      {"new name, umask 022", false, 022, 0644, false},
      {"new name, umask 077", false, 077, 0600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.other_owner && !root) continue;
    temp_folder dir;
    const std::string dest = dir / "out.sql";
    mode_t saved_umask = umask(c.old_file ? 022 : c.mode);
    if (c.old_file) {
      write_file(dest, "old");
      ASSERT_EQ(chmod(dest.c_str(), c.mode), 0);
      if (c.other_owner) {
        ASSERT_EQ(chown(dest.c_str(), 4321, 8765), 0);
      }
    }
    struct stat before {};
    if (c.old_file) {
      ASSERT_EQ(stat(dest.c_str(), &before), 0);
    }
    {
      vdk_output out(dest);
      out.write("new", 3);
      out.commit();
    }
    umask(saved_umask);
    struct stat after {};
    ASSERT_EQ(stat(dest.c_str(), &after), 0);
    EXPECT_EQ(read_file(dest), "new");
    EXPECT_EQ(after.st_mode & 07777, c.expected);
    if (c.old_file) {
      EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not rewritten
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out.sql"});
  }
}

// Names up to the limit of 255 bytes: the new file's name must fit too.
TEST(DestinationOutput, LongNamesAreWrittenAndReplaced) {
  std::string euro;
  for (int i = 0; i < 85; ++i) euro += "\xE2\x82\xAC";  // 255 bytes of three-byte characters
  struct Case {
    const char* what;
    std::string name;
    size_t character;  // bytes of one character of the name
  } cases[] = {
      {"200 bytes", std::string(196, 'a') + ".sql", 1},
      {"247 bytes", std::string(243, 'b') + ".sql", 1},
      {"248 bytes", std::string(244, 'c') + ".sql", 1},
      {"255 bytes", std::string(251, 'd') + ".sql", 1},
      {"255 bytes of UTF-8", euro, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder dir;
    const std::string dest = dir / c.name;
    for (const char* text : {"first", "second"}) {
      vdk_output out(dest);
      std::string temp = std::filesystem::path(out.temp_path()).filename();
      ASSERT_LE(temp.size(), 255u);
      ASSERT_GT(temp.size(), 8u);
      // "." + the name's start, cut between characters + "." + six letters
      const size_t part = temp.size() - 8;
      EXPECT_EQ(temp.substr(0, part + 2), "." + c.name.substr(0, part) + ".");
      EXPECT_EQ(part % c.character, 0u);
      out.write(text, std::strlen(text));
      out.commit();
      EXPECT_EQ(read_file(dest), text);
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{c.name});
  }
}

// /dev/stdout into a pipe is a link to "pipe:[N]", no path: the pipe is
// written through the link. So is a link to a FIFO.
TEST(DestinationOutput, LinkToAPipeIsWrittenDirectly) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  temp_folder dir;
  const std::string fifo = dir / "pipe", fifo_link = dir / "pipe.sql";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink(fifo.c_str(), fifo_link.c_str()), 0);
  struct Case {
    std::string path;
    bool fifo;
  } cases[] = {
      {"/proc/self/fd/" + std::to_string(ends[1]), false},
      {fifo_link, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    struct stat st;
    if (lstat(c.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;  // no /proc
    EXPECT_EQ(vdk_dest_target(c.path), c.path);
    EXPECT_EQ(Failure(c.path), "");
    std::string got;
    std::thread reader([&] {
      if (c.fifo) {
        got = read_file(fifo);
        return;
      }
      char buffer[64];
      ssize_t n = read(ends[0], buffer, sizeof buffer);
      if (n > 0) got.assign(buffer, static_cast<size_t>(n));
    });
    {
      vdk_output out(c.path);
      EXPECT_TRUE(out.direct());
      out.write("through", 7);
      out.commit();
    }
    reader.join();
    EXPECT_EQ(got, "through");
    ASSERT_EQ(lstat(c.path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  }
  close(ends[0]);
  close(ends[1]);
}

// The folder is renamed while the output is written: the new file is still
// removed without a commit, and a commit renames it over the old file in the
// folder's new place.
TEST(DestinationOutput, FolderRenamedDuringTheRunIsStillReached) {
  struct Case {
    const char* what;
    bool commit;
    std::string expected;
  } cases[] = {{"without a commit", false, "old"}, {"with a commit", true, "new"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder dir;
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    write_file(dir / "sub/out.sql", "old");
    {
      vdk_output out(dir / "sub/out.sql");
      out.write("new", 3);
      ASSERT_EQ(rename((dir / "sub").c_str(), (dir / "moved").c_str()), 0);
      if (c.commit) out.commit();
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"moved"});
    EXPECT_EQ(names_in(dir / "moved"), std::vector<std::string>{"out.sql"});
    EXPECT_EQ(read_file(dir / "moved/out.sql"), c.expected);
  }
}

// In a child: the output is being written when the signal comes, after its
// folder was renamed to `moved_to` when that is not empty; the child must end
// by that signal and leave nothing but the old file.
[[noreturn]] void signalled_while_writing(const std::string& dest, int signal_number, const std::string& moved_to) {
  // SIGQUIT, SIGXCPU and SIGXFSZ would leave a core file.
  rlimit no_core{};
  setrlimit(RLIMIT_CORE, &no_core);
  vdk_remove_temp_on_signals();
  vdk_output out(dest);
  std::string big(300000, 'n');
  out.write(big.data(), big.size());
  if (!moved_to.empty() && rename(std::filesystem::path(dest).parent_path().c_str(), moved_to.c_str()) != 0)
    std::exit(2);
  raise(signal_number);
  std::exit(0);
}

TEST(DestinationOutput, SignalRemovesTheNewFileAndEndsAsTheSignalDoes) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU,
                            SIGXFSZ, SIGPROF}) {
    for (bool renamed : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal_number)) + (renamed ? ", folder renamed" : ""));
      temp_folder dir;
      ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
      const std::string dest = dir / "sub/out.sql";
      const std::string folder = renamed ? dir / "moved" : dir / "sub";
      write_file(dest, "old");
      EXPECT_EXIT(signalled_while_writing(dest, signal_number, renamed ? folder : ""),
                  testing::KilledBySignal(signal_number), "");
      EXPECT_EQ(read_file(folder + "/out.sql"), "old");
      EXPECT_EQ(names_in(folder), std::vector<std::string>{"out.sql"});
    }
  }
}

}  // namespace
