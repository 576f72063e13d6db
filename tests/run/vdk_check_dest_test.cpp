#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "../TK/tk_test_support.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "app/vdk_conv.h"

namespace {

class CheckDestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk_set_settings_root(settings_.path());
    conv_ = std::make_unique<vendrik_convertor>();
    conv_->direct_mode = false;
    source_ = dir_.path() + "/app.sql";
    write_file(source_, "CREATE PROCEDURE p AS SELECT 1\n");
    conv_->source = tk_utf8_to_wstring(source_);
  }
  void TearDown() override {
    conv_.reset();
    tk_set_settings_root("");
  }
  std::string Check(const std::string& dest) {
    conv_->destination = tk_utf8_to_wstring(dest);
    try {
      conv_->check_dest();
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), 1);
      return e.message();
    }
    return "";
  }

  temp_folder settings_;
  temp_folder dir_;
  std::string source_;
  std::unique_ptr<vendrik_convertor> conv_;
};

// The run replaces it only when it succeeds.
TEST_F(CheckDestTest, KeepsAnOldDestination) {
  std::string dest = dir_.path() + "/out.sql";
  write_file(dest, "old");
  EXPECT_EQ(Check(dest), "");
  EXPECT_EQ(read_file(dest), "old");
}

TEST_F(CheckDestTest, RefusesALinkToNothingAndCreatesNothing) {
  std::string target = dir_.path() + "/missing.sql", link = dir_.path() + "/link.sql";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(Check(link),
            "Destination name specifies a symbolic link to a missing file.\nPlease give another destination file name.");
  EXPECT_FALSE(file_exists(target));
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(CheckDestTest, RefusesTheSourceScriptHoweverNamed) {
  const std::string refusal = "Destination file is the source script itself.\nPlease give another destination file name.";
  std::string link = dir_.path() + "/link.sql";
  ASSERT_EQ(symlink(source_.c_str(), link.c_str()), 0);
  struct Case {
    std::string dest;
  } cases[] = {{source_}, {dir_.path() + "/./app.sql"}, {link}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dest);
    EXPECT_EQ(Check(c.dest), refusal);
    EXPECT_EQ(read_file(source_), "CREATE PROCEDURE p AS SELECT 1\n");
  }
}

TEST_F(CheckDestTest, NeverDeletesSomethingThatIsNotAFile) {
  std::string fifo = dir_.path() + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Check(fifo), "");
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CheckDestTest, FolderIsRefusedBeforeAnythingIsDeleted) {
  EXPECT_EQ(Check(dir_.path()), "Destination name should specify a file, not folder.");
  EXPECT_TRUE(file_exists(source_));
}

}  // namespace
