// The wizard program as a user starts it: offscreen, in a private home, with
// a stand-in user (the autoclick plugin) that answers each box with its
// default button and presses Finish; what it saw is in its record.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TK/tk_test_support.h"
#include "TK/tk_utils.h"
#include "app/run/udb_prof.h"
#include "MSS/tds_fixture.h"
#include "app/wizard/vdk_shel.h"

extern char** environ;

namespace {

struct program_result {
  int status = -1;  // exit status, or 1000 + signal
  std::string seen;  // the stand-in user's record
  std::string err;
};

class vendrik_program : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return work_ / name; }

  program_result run(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> env_texts = extra_env_;
    std::vector<std::string> base = {"HOME=" + home_.path(), "XDG_CONFIG_HOME=" + (home_ / "cfg"),
                                          "QT_QPA_PLATFORM=offscreen",
                                          std::string("QT_PLUGIN_PATH=") + VENDRIK_AUTOCLICK_DIR,
                                          "QT_QPA_GENERIC_PLUGINS=vendrikautoclick",
                                          "VENDRIK_AUTOCLICK_LOG=" + (streams_ / "seen"),
                                          std::string("ODBCSYSINI=") + PELLADOR_ODBC_DIR};
    env_texts.insert(env_texts.end(), base.begin(), base.end());
    for (char** e = environ; *e != nullptr; ++e) {
      std::string text = *e;
      std::string name = text.substr(0, text.find('=') + 1);
      bool replaced = false;
      for (const std::string& mine : env_texts) replaced |= mine.compare(0, name.size(), name) == 0;
      if (!replaced) env_texts.push_back(text);
    }
    std::vector<char*> env;
    for (std::string& t : env_texts) env.push_back(t.data());
    env.push_back(nullptr);
    std::vector<std::string> arg_texts = {program};
    arg_texts.insert(arg_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : arg_texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    write_file(streams_ / "seen", "");
    const std::string err_path = streams_ / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, work_.path().c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    program_result result;
    if (rc != 0) {
      ADD_FAILURE() << "posix_spawn: " << std::strerror(rc);
      return result;
    }
    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &wstatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
      ADD_FAILURE() << "the program did not end within two minutes";
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
    }
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.status = 1000 + WTERMSIG(wstatus);
    result.seen = read_file(streams_ / "seen");
    result.err = read_file(err_path);
    return result;
  }

  program_result vendrik(const std::vector<std::string>& arguments) { return run(VENDRIK_PATH, arguments); }

  void write_script_profile(const std::string& name, const std::string& src, const std::string& dest) {
    udb_profile profile;
    profile.set_value(udb_section_generic, L"src", tk_utf8_to_wstring(src));
    profile.set_value(udb_section_generic, L"dest", tk_utf8_to_wstring(dest));
    profile.set_value(L"MS SQL Server settings", L"direct mode", L"0");
    ASSERT_TRUE(profile.store(tk_utf8_to_wstring(path(name))));
  }

  void write_three() {
    write_file(path("three.sql"),
               "CREATE PROCEDURE dbo.p1 AS\nSELECT 1\nGO\n"
               "CREATE PROCEDURE dbo.p2 @a INT AS\nBEGIN\n  SET @a = @a + 1\n  SELECT @a\nEND\nGO\n"
               "CREATE FUNCTION dbo.f1 (@x INT) RETURNS INT AS\nBEGIN\n  RETURN @x * 2\nEND\nGO\n");
  }

  std::vector<std::string> extra_env_;
  temp_folder home_;
  temp_folder work_;
  temp_folder streams_;
};

TEST(vendrik_command_line, ArgumentsJoinedWithOneBlank) {
  struct row {
    std::vector<const char*> argv;
    std::string path;
  };
  const row rows[] = {{{"vendrik"}, ""},
                      {{"vendrik", "p.vdkc"}, "p.vdkc"},
                      {{"vendrik", "my", "p.vdkc"}, "my p.vdkc"},
                      {{"vendrik", "\"a b.vdkc\""}, "\"a b.vdkc\""}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(vdk_quick_launch_path(static_cast<int>(r.argv.size()), r.argv.data()), r.path);
  }
}

TEST_F(vendrik_program, QuickLaunchWritesWhatTheConsoleWrites) {
  write_three();
  write_script_profile("p.vdkc", path("three.sql"), path("out.sql"));
  write_file(path("out.sql"), "old destination");
  program_result r = vendrik({"p.vdkc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.seen.find("PAGE|107"), std::string::npos) << r.seen;
  EXPECT_EQ(r.seen.find("PAGE|103"), std::string::npos) << r.seen;
  EXPECT_NE(r.seen.find("FINISH|Wizard has converted MS SQL stored procedures into"), std::string::npos) << r.seen;
  const std::string wizard_bytes = read_file(path("out.sql"));
  ASSERT_NE(wizard_bytes.find("p2"), std::string::npos);

  std::remove(path("out.sql").c_str());
  program_result console = run(KORVELT_PATH, {"--profile=" + path("p.vdkc")});
  EXPECT_EQ(console.status, 0) << console.err;
  EXPECT_EQ(read_file(path("out.sql")), wizard_bytes);
}

TEST_F(vendrik_program, ProfilePathMayHoldBlanks) {
  write_three();
  write_script_profile("my p.vdkc", path("three.sql"), path("blank.sql"));
  program_result r = vendrik({"my", "p.vdkc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_file(path("blank.sql")).find("p1"), std::string::npos) << r.seen;
}

TEST_F(vendrik_program, MissingProfileShowsErrorAndEndsWithZero) {
  program_result r = vendrik({"nothing.vdkc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.seen.find("BOX|Error|Profile does not exist. Please verify the correct path/name was given."),
            std::string::npos)
      << r.seen;
  EXPECT_EQ(r.seen.find("PAGE|"), std::string::npos) << r.seen;
}

TEST_F(vendrik_program, DestinationThatIsTheScriptIsRefused) {
  write_three();
  const std::string script = read_file(path("three.sql"));
  write_script_profile("same.vdkc", path("three.sql"), path("three.sql"));
  program_result r = vendrik({"same.vdkc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.seen.find("BOX|Error|Destination file is the source script itself."), std::string::npos) << r.seen;
  EXPECT_EQ(r.seen.find("PAGE|"), std::string::npos) << r.seen;
  EXPECT_EQ(read_file(path("three.sql")), script);
}

// A profile that is its own destination is refused, and a run that converts
// no routine fails: either way the old files stay as they were.
TEST_F(vendrik_program, QuickLaunchKeepsTheProfileAndTheOldDestination) {
  write_file(path("tables.sql"), "CREATE TABLE t (a INT)\nGO\n");
  write_script_profile("self.vdkc", path("tables.sql"), path("self.vdkc"));
  write_script_profile("tables.vdkc", path("tables.sql"), path("out.sql"));
  struct {
    const char* profile;
    std::string kept;  // the file that must stay as it was
    std::string box;
  } cases[] = {
      {"self.vdkc", path("self.vdkc"), "BOX|Error|Destination file is the profile file itself."},
      {"tables.vdkc", path("out.sql"), "Error|No routine of '" + path("tables.sql") + "' was converted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    write_file(path("out.sql"), "old destination");
    const std::string before = read_file(c.kept);
    program_result r = vendrik({c.profile});
    EXPECT_NE(r.seen.find(c.box), std::string::npos) << r.seen;
    EXPECT_EQ(read_file(c.kept), before);
    EXPECT_EQ(read_file(path("out.sql")), "old destination");
  }
}

// A profile name that is not UTF-8 is refused, as the console refuses it:
// neither the last run's destination nor the one the file names is written.
TEST_F(vendrik_program, ProfileNameThatIsNoUtf8IsRefusedAndNothingIsWritten) {
  write_three();
  write_script_profile("p.vdkc", path("three.sql"), path("last.sql"));
  ASSERT_EQ(vendrik({"p.vdkc"}).status, 0);
  ASSERT_NE(read_file(path("last.sql")).find("p1"), std::string::npos);
  write_file(path("last.sql"), "old destination");
  write_file(path("caf\xE9.vdkc"), "[Generic settings]\r\nsrc=" + path("three.sql") + "\r\ndest=" + path("named.sql") +
                                      "\r\n[MS SQL Server settings]\r\ndirect mode=0\r\n");
  program_result r = vendrik({"caf\xE9.vdkc"});
  EXPECT_NE(r.seen.find("BOX|Error|The profile path 'caf\xEF\xBF\xBD.vdkc' is not valid UTF-8"), std::string::npos)
      << r.seen;
  EXPECT_EQ(r.seen.find("PAGE|"), std::string::npos) << r.seen;
  EXPECT_EQ(read_file(path("last.sql")), "old destination");
  EXPECT_FALSE(file_exists(path("named.sql")));
}

TEST_F(vendrik_program, DirectModeWithBadServerEndsWith255) {
  udb_profile profile;
  profile.set_value(L"MS SQL Server settings", L"direct mode", L"1");
  profile.set_value(L"MS SQL Server settings", L"server", L"127.0.0.1,1");
  profile.set_value(L"MS SQL Server settings", L"windows authentication", L"0");
  profile.set_value(L"MS SQL Server settings", L"login", L"u");
  profile.set_value(udb_section_generic, L"src", L"Sales");
  profile.set_value(udb_section_generic, L"dest", tk_utf8_to_wstring(path("d.sql")));
  ASSERT_TRUE(profile.store(tk_utf8_to_wstring(path("bad.vdkc"))));
  program_result r = vendrik({"bad.vdkc"});
  EXPECT_EQ(r.status, 255) << r.err;
  EXPECT_NE(r.seen.find("BOX|Error|"), std::string::npos) << r.seen;
  EXPECT_EQ(r.seen.find("PAGE|"), std::string::npos) << r.seen;
}

TEST_F(vendrik_program, EmptyCommandLineOpensWelcomeAndCancelYesEndsWithZero) {
  extra_env_ = {"VENDRIK_AUTOCLICK_CANCEL=1", "VENDRIK_AUTOCLICK_YES=1"};
  program_result r = vendrik({});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.seen.rfind("PAGE|103", 0), 0u) << r.seen;
  EXPECT_NE(r.seen.find("BOX|Pellador 1.3  Question|Are you sure you want to exit the wizard?|default=&No"),
            std::string::npos)
      << r.seen;
  // The settings of the session were stored.
  EXPECT_FALSE(read_file(home_ / "cfg/Corvantis/Pellador/settings").empty());
}

TEST_F(vendrik_program, DirectQuickLaunchWritesWhatTheConsoleWritesAndStoresNoPassword) {
  tds_test::tds_server server("direct_e2e.json", {{"u", "Secret-p4ss"}});
  ASSERT_TRUE(server.running()) << server.failure();
  // Written by hand: a profile of an older version, with its password.
  write_file(path("direct.vdkc"), "[Generic settings]\r\nsrc=db\r\ndest=" + path("direct.sql") +
                                      "\r\n[MS SQL Server settings]\r\ndirect mode=1\r\nserver=" + server.host() +
                                      "\r\nwindows authentication=0\r\nlogin=u\r\npassword=Secret-p4ss\r\n");
  program_result r = vendrik({"direct.vdkc"});
  EXPECT_EQ(r.status, 0) << r.err << r.seen;
  EXPECT_NE(r.seen.find("FINISH|"), std::string::npos) << r.seen;
  const std::string wizard_bytes = read_file(path("direct.sql"));
  EXPECT_FALSE(wizard_bytes.empty());
  EXPECT_EQ(read_file(home_ / "cfg/Corvantis/Pellador/settings").find("Secret-p4ss"), std::string::npos);

  std::remove(path("direct.sql").c_str());
  program_result console = run(KORVELT_PATH, {"--profile=" + path("direct.vdkc")});
  EXPECT_EQ(console.status, 0) << console.err;
  EXPECT_EQ(read_file(path("direct.sql")), wizard_bytes);
}

}  // namespace
