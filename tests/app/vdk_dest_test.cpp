#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../TK/tk_test_support.h"
#include "TK/tk_utils.h"
#include "app/vdk_dest.h"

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
      {base + "/missing/out.sql", "Destination path does not exist.\nPlease verify the correct path was given."},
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
    EXPECT_EQ(e.message(), "Error opening file");
    EXPECT_EQ(e.level(), 1);
  }
}

}  // namespace
