#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TK/tk_test_support.h"
#include "TK/tk_log.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "app/run/vdk_conv.h"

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

// Root could write it, but a file whose permission bits grant no write is
// read-only, named directly or through a link.
TEST_F(CheckDestTest, RefusesAReadOnlyDestinationAndKeepsIt) {
  std::string dest = dir_.path() + "/out.sql", link = dir_.path() + "/link.sql";
  write_file(dest, "old");
  ASSERT_EQ(chmod(dest.c_str(), 0444), 0);
  ASSERT_EQ(symlink(dest.c_str(), link.c_str()), 0);
  for (const std::string& name : {dest, link}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Check(name), "Destination name specifies an existing read-only file.");
    EXPECT_EQ(read_file(dest), "old");
    struct stat st;
    ASSERT_EQ(stat(dest.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
  }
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

// The output would replace the profile the run was read from.
TEST_F(CheckDestTest, RefusesAProfileHoweverNamed) {
  const std::string refusal = "Destination file is the profile file itself.\nPlease give another destination file name.";
  const std::string profile = dir_.path() + "/run.vdkc", soft = dir_.path() + "/link.sql",
                    hard = dir_.path() + "/hard.sql";
  write_file(profile, "[Generic settings]\r\n");
  ASSERT_EQ(symlink(profile.c_str(), soft.c_str()), 0);
  ASSERT_EQ(link(profile.c_str(), hard.c_str()), 0);
  conv_->profile_files = {tk_utf8_to_wstring(dir_.path() + "/other.vdkc"), tk_utf8_to_wstring(profile)};
  write_file(dir_.path() + "/other.vdkc", "[Generic settings]\r\n");
  struct Case {
    std::string dest;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {profile, refusal},
      {dir_.path() + "/./run.vdkc", refusal},
      {soft, refusal},
      {hard, refusal},
      {dir_.path() + "/run.sql", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dest);
    EXPECT_EQ(Check(c.dest), c.refusal);
    EXPECT_EQ(read_file(profile), "[Generic settings]\r\n");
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

// The log writer as the console sets it up: held until check_dest.
TEST_F(CheckDestTest, LogFileNamedAsSourceOrDestinationIsRefusedAndNeverWritten) {
  const std::string source_refusal = "Log file is the source script itself.\nPlease give another log file name.";
  const std::string dest_refusal = "Log file is the destination file itself.\nPlease give another log file name.";
  const std::string profile_refusal = "Log file is the profile file itself.\nPlease give another log file name.";
  std::string dest = dir_.path() + "/out.sql";
  std::string hard = dir_.path() + "/hard.sql";
  ASSERT_EQ(link(source_.c_str(), hard.c_str()), 0);
  std::string profile = dir_.path() + "/run.vdkc";
  write_file(profile, "[Generic settings]\r\n");
  conv_->profile_files = {tk_utf8_to_wstring(profile)};
  const std::string source_link = dir_.path() + "/source.log", dest_link = dir_.path() + "/dest.log",
                    log_link = dir_.path() + "/link.log", profile_link = dir_.path() + "/profile.log";
  ASSERT_EQ(symlink(source_.c_str(), source_link.c_str()), 0);
  ASSERT_EQ(symlink("out.sql", dest_link.c_str()), 0);  // to nothing yet, relative
  ASSERT_EQ(symlink((dir_.path() + "/other.log").c_str(), log_link.c_str()), 0);
  ASSERT_EQ(symlink(profile.c_str(), profile_link.c_str()), 0);
  struct Case {
    std::string log;
    bool old_destination;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {source_, false, source_refusal},
      {hard, false, source_refusal},
      {dir_.path() + "/./app.sql", false, source_refusal},
      {dest, true, dest_refusal},
      {dest, false, dest_refusal},  // one name of a file yet to be made
      {dir_.path() + "/../" + std::filesystem::path(dir_.path()).filename().string() + "/out.sql", false, dest_refusal},
      {dir_.path() + "/run.log", false, ""},
      {source_link, false, source_refusal},
      {dest_link, false, dest_refusal},
      {profile, false, profile_refusal},
      {profile_link, true, profile_refusal},
      {log_link, false, ""},  // written through to other.log
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    std::remove(dest.c_str());
    if (c.old_destination) write_file(dest, "old");
    tk_logger logger(nullptr, false, 1, false);
    logger.hold();
    logger.set_path(c.log.c_str());
    logger.enable();
    tk_logger::log(tk_log_user, "held line");
    EXPECT_EQ(Check(dest), c.refusal);
    tk_logger::log(tk_log_user, "later line");
    EXPECT_EQ(read_file(source_), "CREATE PROCEDURE p AS SELECT 1\n");
    EXPECT_EQ(read_file(profile), "[Generic settings]\r\n");
    EXPECT_EQ(file_exists(dest), c.old_destination);
    EXPECT_FALSE(logger.held());
    EXPECT_EQ(logger.enabled(), c.refusal.empty());
    if (c.refusal.empty()) {
      EXPECT_NE(read_file(c.log).find("held line\r\n"), std::string::npos);
      EXPECT_NE(read_file(c.log).find("later line\r\n"), std::string::npos);
    }
  }
}

// The settings file kept between runs is neither the destination nor the
// log, by any name, also before it is first written.
TEST_F(CheckDestTest, SettingsFileIsRefusedAsDestinationAndAsLog) {
  const std::string dest_refusal = "Destination file is the settings file.\nPlease give another destination file name.";
  const std::string log_refusal = "Log file is the settings file.\nPlease give another log file name.";
  const std::string folder = settings_.path() + "/Corvantis/Pellador";
  const std::string settings = folder + "/settings";
  std::filesystem::create_directories(folder);
  const std::string link = dir_.path() + "/link.sql";
  ASSERT_EQ(symlink(settings.c_str(), link.c_str()), 0);
  struct Case {
    std::string path;
    bool settings_exist;
    bool refused;
  } cases[] = {
      {settings, true, true},
      {folder + "/./settings", true, true},
      {link, true, true},
      {settings, false, true},  // one name of a file yet to be made
      {link, false, true},
      {folder + "/other", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.settings_exist ? "" : ", no settings yet"));
    std::remove(settings.c_str());
    if (c.settings_exist) write_file(settings, "[Software\\Corvantis\\Pellador]\n");
    EXPECT_EQ(Check(c.path), c.refused ? dest_refusal : "");

    tk_logger logger(nullptr, false, 1, false);
    logger.hold();
    logger.set_path(c.path.c_str());
    logger.enable();
    tk_logger::log(tk_log_user, "held line");
    EXPECT_EQ(Check(dir_.path() + "/out.sql"), c.refused ? log_refusal : "");
    EXPECT_EQ(logger.enabled(), !c.refused);
    EXPECT_EQ(file_exists(settings), c.settings_exist);
    if (c.settings_exist) {
      EXPECT_EQ(read_file(settings), "[Software\\Corvantis\\Pellador]\n");
    }
    std::remove((folder + "/other").c_str());
  }
}

}  // namespace
