/*
 * Checks how paths are made absolute and split into parts, and how files, folders and access
 * rights are queried. Most functions exist in a narrow and a wide form, and the tables run both on
 * the same path to show that they agree. The queries answer false for something missing, but the
 * probe modes of the file check throw the system error instead. Tests that take permissions away
 * are skipped for root, who is not bound by them. The temporary directory change is tried in a
 * child process.
 */
#include "TK/tk_fname.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "TK/tk_excep.h"
#include "TK/tk_utils.h"
#include "tk_test_support.h"

namespace {

std::string program_path() {
  char exe[4096];
  // readlink adds no terminating NUL, so the string is built from the returned length. A failure
  // gives an empty string.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  return n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
}

// Copies byte by byte without decoding, which is right only for ASCII. Names with other characters
// are therefore written as wide literals in the tests.
std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A folder holding a file, a sub-folder and nothing called "missing".
class TkPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(file_, "content");
    ASSERT_EQ(mkdir(sub_.c_str(), 0755), 0);
  }

  temp_folder folder_;
  std::string file_ = folder_ / "plain.txt";
  std::string sub_ = folder_ / "sub";
  std::string missing_ = folder_ / "missing";
};

}  // namespace

TEST(TkFileName, SplitsFullPathIntoParts) {
  struct Case {
    std::string path;
    std::string directory, name, extension;
  };
  std::string cwd = current_dir();
  // The parent keeps its final slash: from /w/b it is "/w/".
  std::string parent = cwd.substr(0, cwd.rfind('/') + 1);
  // The path is folded first and split afterwards. "/a/b/.." becomes "/a", so the directory is "/"
  // and the name "a", while "/a/b/" keeps its final slash and has no name. The extension starts at
  // the last dot of the name, but a leading dot belongs to the name, as in ".bashrc". Going above
  // the root stays at the root.
  const Case cases[] = {
      {"log.txt", cwd + "/", "log", ".txt"},
      {"./a/../log.txt", cwd + "/", "log", ".txt"},
      {"../up.sql", parent, "up", ".sql"},
      {"/a/b/../c//d.tar.gz", "/a/c/", "d.tar", ".gz"},
      {"/home/u/.bashrc", "/home/u/", ".bashrc", ""},
      {"/home/u/.hidden.txt", "/home/u/", ".hidden", ".txt"},
      {"/dir.d/file", "/dir.d/", "file", ""},
      {"/x/archive.", "/x/", "archive", "."},
      {"/a/b/", "/a/b/", "", ""},
      {"/a/b/..", "/", "a", ""},
      {"/../../x", "/", "x", ""},
      {"/", "/", "", ""},
      {"//", "/", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    tk_file_name name(c.path);
    // The drive stays empty for each of these paths, so directory, name and extension alone make
    // up the full path.
    EXPECT_EQ(name.drive, "");
    EXPECT_EQ(name.directory, c.directory);
    EXPECT_EQ(name.name, c.name);
    EXPECT_EQ(name.extension, c.extension);
    EXPECT_EQ(name.get_dir(), c.directory);
    EXPECT_EQ(name.get_path(), c.directory + c.name + c.extension);

    tk_file_wname wide(widen(c.path));
    EXPECT_EQ(wide.drive, L"");
    EXPECT_EQ(wide.directory, widen(c.directory));
    EXPECT_EQ(wide.name, widen(c.name));
    EXPECT_EQ(wide.extension, widen(c.extension));
    EXPECT_EQ(wide.get_dir(), widen(c.directory));
  }
}

TEST(TkFileName, EmptyPathIsTheProgramFileWithoutName) {
  std::string program = program_path();
  ASSERT_FALSE(program.empty());
  tk_file_name probe(program);
  tk_file_name own("");
  // An empty path takes directory and extension from the running program and clears only the name.
  EXPECT_EQ(own.directory, probe.directory);
  EXPECT_EQ(own.extension, probe.extension);
  EXPECT_EQ(own.name, "");
  EXPECT_EQ(own.get_dir(), tk_get_module_dir());

  tk_file_wname wide(L"");
  EXPECT_EQ(wide.get_dir(), widen(probe.directory));
  EXPECT_EQ(wide.name, L"");
}

TEST(TkFileName, PartsCanBeReplacedAndJoined) {
  tk_file_wname name(L"/data/Prüfung.sql");
  EXPECT_EQ(name.name, L"Prüfung");
  EXPECT_EQ(name.get_path(), L"/data/Prüfung.sql");
  // get_path joins the parts as they stand at the time of the call, so an extension may hold more
  // than one dot.
  name.extension = L".pg.sql";
  EXPECT_EQ(name.get_path(), L"/data/Prüfung.pg.sql");
}

TEST(TkFileName, NullPathIsABrokenInvariant) {
  try {
    // The cast gives the null pointer a definite type, so the constructor for a C string is
    // chosen.
    tk_file_name name(static_cast<const char*>(nullptr));
    ADD_FAILURE() << "no throw";
  } catch (const tk_mail_assertion& error) {
    EXPECT_EQ(error.message(), "Internal error: \ncode=746b5f666e616d655c3331");  // "tk_fname\31"
  }
  try {
    tk_file_wname name(static_cast<const wchar_t*>(nullptr));
    ADD_FAILURE() << "no throw";
  } catch (const tk_mail_assertion& error) {
    EXPECT_EQ(error.message(), "Internal error: \ncode=746b5f666e616d655c3833");  // "tk_fname\83"
  }
}

TEST(TkFileName, TracesTheGivenPath) {
  log_capture log(1);
  tk_file_name narrow("/tmp/a.b");
  tk_file_wname wide(L"/tmp/ä.b");
  EXPECT_TRUE(log.has_line("tk_file_name::ctor(/tmp/a.b)"));
  // The wide class is expected to leave this line as well as its own, and both show the path in
  // UTF-8.
  EXPECT_TRUE(log.has_line("tk_file_name::ctor(/tmp/\xC3\xA4.b)"));
  EXPECT_TRUE(log.has_line("tk_file_wname::initialize(/tmp/\xC3\xA4.b)"));
}

TEST_F(TkPaths, FileExistenceModes) {
  struct Case {
    std::string path;
    unsigned mode;
    bool expected;
  };
  // Modes 0x4000 and 1 only answer yes or no: a folder is not a file, and a path that leads
  // through a file is false rather than an error.
  const Case cases[] = {
      {file_, 0x4000, true},    {sub_, 0x4000, false},    {missing_, 0x4000, false}, {"", 0x4000, false},
      {file_, 1, true},         {sub_, 1, false},         {missing_, 1, false},
      {folder_ / "plain.txt/x", 0x4000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " mode " + std::to_string(c.mode));
    EXPECT_EQ(tk_is_file_exist1(c.path, c.mode), c.expected);
    EXPECT_EQ(tk_is_file_exist2(widen(c.path), c.mode), c.expected);
  }
}

TEST_F(TkPaths, ReadOnlyFileIsNotWritable) {
  SKIP_AS_ROOT();
  ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
  EXPECT_TRUE(tk_is_file_exist1(file_, 0x4000));
  // Mode 1 asks for write permission as well, while mode 0x4000 above is content with the file
  // being there.
  EXPECT_FALSE(tk_is_file_exist1(file_, 1));
  EXPECT_FALSE(tk_is_file_exist2(widen(file_), 1));
}

TEST_F(TkPaths, ProbeModeNeverCreatesOrEmpties) {
  EXPECT_TRUE(tk_is_file_exist1(file_, 0));
  EXPECT_EQ(read_file(file_), "content");
  // For a missing name the probe answers whether the file could be created, and it must leave
  // nothing behind.
  EXPECT_TRUE(tk_is_file_exist1(missing_, 2));
  EXPECT_FALSE(file_exists(missing_));
  EXPECT_TRUE(tk_is_file_exist2(widen(missing_), 0x80000000u));
  EXPECT_FALSE(file_exists(missing_));
}

TEST_F(TkPaths, ProbeModeThrowsWithTheSystemError) {
  struct Case {
    std::string path;
    int error;
  };
  // Each path fails for a different reason except the last: a missing folder, a folder in place of
  // a file, a file in place of a folder, and an empty name. The code carried by the exception
  // tells them apart.
  const Case cases[] = {
      {folder_ / "no/such.txt", ENOENT},
      {sub_, EISDIR},
      {file_ + "/x", ENOTDIR},
      {"", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (bool wide : {false, true}) {
      try {
        wide ? tk_is_file_exist2(widen(c.path), 0) : tk_is_file_exist1(c.path, 0);
        ADD_FAILURE() << "no throw";
      } catch (const tk_exception_ex& error) {
        EXPECT_EQ(error.code(), static_cast<uint32_t>(c.error));
        EXPECT_EQ(error.level(), 1);
        // The message is the bare system text, without a prefix or the path.
        EXPECT_EQ(error.message(), std::strerror(c.error));
      }
    }
  }
}

TEST_F(TkPaths, WideNameThatIsNoUnicode) {
  // A lone surrogate has no UTF-8 form, so the name cannot be handed to the system at all. The
  // yes-or-no queries treat that as absent, and the probe mode throws EILSEQ.
  std::wstring bad = widen(folder_.path()) + L"/" + wchar_t(0xDC00);
  EXPECT_FALSE(tk_is_file_exist2(bad, 0x4000));
  EXPECT_FALSE(tk_is_file_exist2(bad, 1));
  try {
    tk_is_file_exist2(bad, 0);
    ADD_FAILURE() << "no throw";
  } catch (const tk_exception_ex& error) {
    EXPECT_EQ(error.code(), static_cast<uint32_t>(EILSEQ));
  }
  EXPECT_FALSE(tk_is_path_exist(bad));
  EXPECT_FALSE(tk_check_access2(bad.c_str(), 0x40000000u));
}

TEST_F(TkPaths, NonAsciiNamesAreFound) {
  std::string folder = folder_ / "Prüfung";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  write_file(folder + "/daten.sql", "");
  // The folder was made through a narrow name, so the wide name has to be converted to the same
  // UTF-8 bytes to find it.
  EXPECT_TRUE(tk_is_path_exist(widen(folder_.path()) + L"/Prüfung"));
  EXPECT_TRUE(tk_is_file_exist2(widen(folder_.path()) + L"/Prüfung/daten.sql", 0x4000));
  EXPECT_TRUE(tk_check_access2((widen(folder_.path()) + L"/Prüfung").c_str(), 0x40000000u));
}

TEST_F(TkPaths, PathExistsForFoldersOnlyAndKeepsCurrentDirectory) {
  struct Case {
    std::string path;
    bool expected;
  };
  const Case cases[] = {
      {folder_.path(), true},
      {sub_ + "/", true},
      {sub_ + "/../sub", true},
      {file_, false},
      {missing_, false},
      {"", true},  // the program's folder
  };
  std::string before = current_dir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(tk_is_path_exist(c.path), c.expected);
    EXPECT_EQ(tk_is_path_exist(widen(c.path)), c.expected);
    // The current directory belongs to the whole process, so a query may not leave it changed,
    // whether the answer is yes or no.
    EXPECT_EQ(current_dir(), before);
  }
}

TEST_F(TkPaths, FolderThatCannotBeEnteredIsNoPath) {
  SKIP_AS_ROOT();
  // Mode 0600 takes away the execute bit, without which a folder can be listed but not entered.
  ASSERT_EQ(chmod(sub_.c_str(), 0600), 0);
  // EXPECT rather than ASSERT lets the test go on after a failure and restore the mode below.
  EXPECT_FALSE(tk_is_path_exist(sub_));
  ASSERT_EQ(chmod(sub_.c_str(), 0755), 0);
}

TEST_F(TkPaths, CheckAccessMapsGenericRights) {
  // The desired rights are bits that may be combined, and each one asked for must be granted. That
  // is why "all" fails on a file without an execute bit but succeeds on a folder.
  constexpr uint32_t read = 0x80000000u, write = 0x40000000u, execute = 0x20000000u, all = 0x10000000u;
  struct Case {
    std::string path;
    uint32_t desired;
    bool expected;
  };
  // These answers hold for root too: execution needs an execute bit even then.
  const Case cases[] = {
      {folder_.path(), write, true}, {folder_.path(), all, true},  {file_, read, true},
      {file_, write, true},          {file_, read | write, true},  {file_, execute, false},
      {file_, all, false},           {missing_, write, false},     {missing_, read, false},
      {"", read, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.desired));
    EXPECT_EQ(tk_check_access1(c.path.c_str(), c.desired), c.expected);
    EXPECT_EQ(tk_check_access2(widen(c.path).c_str(), c.desired), c.expected);
  }
  // A null path is answered with false here, unlike in tk_file_name, where it raises an assertion.
  EXPECT_FALSE(tk_check_access1(nullptr, write));
  EXPECT_FALSE(tk_check_access2(nullptr, write));
}

TEST_F(TkPaths, ReadOnlyFolderRefusesWrite) {
  SKIP_AS_ROOT();
  ASSERT_EQ(chmod(sub_.c_str(), 0555), 0);
  EXPECT_FALSE(tk_check_access1(sub_.c_str(), 0x40000000u));
  EXPECT_TRUE(tk_check_access1(sub_.c_str(), 0x80000000u));
  // Creating a file needs write permission on its folder, so the probe throws although the folder
  // exists.
  EXPECT_THROW(tk_is_file_exist1(sub_ + "/new.txt", 0), tk_exception_ex);
  ASSERT_EQ(chmod(sub_.c_str(), 0755), 0);
}

// tk_temp_chdir changes the whole process's directory, so it runs in a forked
// child; the parent's folder is shared and removed by the parent.
TEST_F(TkPaths, TempChdirDeathTest) {
  const std::string sub = sub_, missing = missing_;
  // Codes 1 and 2 cover a change that works and its undoing at the end of the scope, 3 and 4 a
  // change that fails and must leave the directory alone, 5 and 6 an empty path, which stands for
  // the program's folder. A slash is added in that comparison because tk_get_module_dir ends in
  // one. The child leaves through _exit, so it does not run the exit handlers inherited from the
  // parent.
  EXPECT_EXIT(
      {
        std::string before = current_dir();
        {
          tk_temp_chdir change(sub);
          if (!change.changed() || current_dir() != sub) _exit(1);
        }
        if (current_dir() != before) _exit(2);
        {
          tk_temp_chdir change(missing);
          if (change.changed() || current_dir() != before) _exit(3);
        }
        if (current_dir() != before) _exit(4);
        {
          tk_temp_chdir change("");
          if (!change.changed() || current_dir() + "/" != tk_get_module_dir()) _exit(5);
        }
        if (current_dir() != before) _exit(6);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");  // else the code names the failed check
}
