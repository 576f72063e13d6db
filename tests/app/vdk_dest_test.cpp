#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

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

}  // namespace
