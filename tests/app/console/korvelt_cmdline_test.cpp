// The console's option parser and front end, in process: the paths that
// return. The paths that end the process are run against the program itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_regk.h"
#include "TK/tk_test_support.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"
#include "app/console/korvelt_services.h"
#include "app/run/vdk_conv.h"

namespace {

// Settings are read from and written to a private folder.
class settings_root {
 public:
  settings_root() { tk_set_settings_root(folder_.path()); }
  ~settings_root() { tk_set_settings_root(""); }

 private:
  temp_folder folder_;
};

class KorveltCmdLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conv_.reset();  // a second converter would not be registered
    conv_ = std::make_unique<vendrik_convertor>();
    // What an earlier run would have left.
    conv_->host = L"oldhost";
    conv_->user = L"olduser";
    conv_->password = L"oldpw";
    conv_->windows_auth = true;
    conv_->direct_mode = true;
  }
  void TearDown() override { conv_.reset(); }
  bool parse(std::vector<std::string> list) {
    command_line a(std::move(list));
    return parse_cmd_line(a.argc(), a.argv());
  }

  settings_root root_;
  log_capture log_{1};
  korvelt_error_handler handler_{k_error_table_size, k_error_table};
  std::unique_ptr<vendrik_convertor> conv_;
};

TEST_F(KorveltCmdLineTest, ServerOptionsDecideTheModeWithoutAProfile) {
  struct Case {
    std::vector<std::string> server_options;
    bool direct;
    const wchar_t* host;
    const wchar_t* user;
    const wchar_t* password;
    bool windows_auth;
  } cases[] = {
      {{}, false, L"oldhost", L"olduser", L"oldpw", true},
      {{"--mssqlh=", "--mssqlu=", "--mssqlp="}, false, L"oldhost", L"olduser", L"oldpw", true},
      {{"--mssqlh=srv"}, true, L"srv", L"", L"", true},
      {{"--mssqlu=sa", "--mssqlp=pw"}, true, L"", L"sa", L"pw", false},
      {{"--mssqlh=srv", "--mssqlp=pw"}, true, L"srv", L"", L"pw", true},
      {{"--mssqlu=a", "--mssqlu=b"}, true, L"", L"b", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.server_options));
    SetUp();
    std::vector<std::string> list = {"--src=db", "--dest=out.sql"};
    list.insert(list.end(), c.server_options.begin(), c.server_options.end());
    ASSERT_TRUE(parse(list));
    EXPECT_EQ(conv_->direct_mode, c.direct);
    EXPECT_EQ(conv_->host, c.host);
    EXPECT_EQ(conv_->user, c.user);
    EXPECT_EQ(conv_->password, c.password);
    EXPECT_EQ(conv_->windows_auth, c.windows_auth);
    EXPECT_EQ(conv_->source, L"db");
    EXPECT_EQ(conv_->destination, L"out.sql");
  }
}

TEST_F(KorveltCmdLineTest, LastValueWinsAndStoredValuesStandIn) {
  conv_->source = L"stored.sql";
  conv_->destination = L"stored_out.sql";
  ASSERT_TRUE(parse({"--src=a.sql", "--src=b.sql"}));
  EXPECT_EQ(conv_->source, L"b.sql");
  EXPECT_EQ(conv_->destination, L"stored_out.sql");
}

TEST_F(KorveltCmdLineTest, PositionalArgumentFailsAfterApplyingEveryOption) {
  EXPECT_FALSE(parse({"--src=a.sql", "stray", "--silent", "--dest=o.sql"}));
  EXPECT_EQ(conv_->source, L"a.sql");
  EXPECT_EQ(conv_->destination, L"o.sql");
  EXPECT_TRUE(conv_->is_silent());
  EXPECT_TRUE(handler_.silent);
}

TEST_F(KorveltCmdLineTest, PasswordStaysOutOfTheLog) {
  ASSERT_TRUE(parse({"--src=db", "--dest=o.sql", "--mssqlu=sa", "--mssqlp=s3cret"}));
  EXPECT_EQ(conv_->password, L"s3cret");
  EXPECT_TRUE(log_.has_line("parameter #3: --mssqlu=sa"));
  EXPECT_TRUE(log_.has_line("parameter #4: --mssqlp=***"));
  EXPECT_EQ(log_.text().find("s3cret"), std::string::npos);
}

// A value that is no UTF-8 never lets a remembered value stand in for it.
TEST_F(KorveltCmdLineTest, ValueThatIsNoUtf8IsALevelOneErrorNamingTheOption) {
  struct Case {
    std::string argument;
    std::string option;
  } cases[] = {
      {"--dest=out\xff.sql", "--dest="},
      {"--src=caf\xe9.sql", "--src="},
      {"--profile=\xc3(.vdkc", "--profile="},
      {"--mssqlh=\xff", "--mssqlh="},
      {"--mssqlu=\xed\xa0\x80", "--mssqlu="},
      {"--mssqlp=\xff", "--mssqlp="},
      {"--logfile=run\xff.log", "--logfile="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    SetUp();
    conv_->source = L"kept.sql";
    conv_->destination = L"kept_out.sql";
    try {
      parse({"--src=a.sql", "--dest=b.sql", c.argument});
      ADD_FAILURE() << "accepted";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), "The value of " + c.option + " is not valid UTF-8");
      EXPECT_EQ(e.level(), 1);
    }
  }
}

TEST_F(KorveltCmdLineTest, SettingsFileThatIsNoRegularFileIsRefusedAfterTheOptions) {
  const std::string file = tk_settings_path();
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  SetUp();  // a converter that loads beside the FIFO without waiting on it
  try {
    parse({"--src=a.sql", "--dest=b.sql"});
    ADD_FAILURE() << "accepted";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "Cannot use the settings file " + file + ": it is a FIFO");
    EXPECT_EQ(e.level(), 1);
  }
  std::remove(file.c_str());
}

TEST_F(KorveltCmdLineTest, SettingsThatCannotBeStoredGiveOneLineOnStandardError) {
  const std::string file = tk_settings_path();
  const std::string folder = std::filesystem::path(file).parent_path();
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
  write_file(folder, "a file where the folder should be");
  struct Case {
    bool silent;
    std::string err;
  } cases[] = {
      {false, "Cannot write the settings file " + file + ": Not a directory\n"},
      {true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silent);
    SetUp();
    conv_->set_silent(c.silent);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    korvelt_store_settings();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_TRUE(log_.has_line("Cannot write the settings file " + file + ": Not a directory"));
  }
  std::remove(folder.c_str());
}

TEST(KorveltUsage, BannerAndUsageLine) {
  std::string usage = korvelt_usage_text();
  EXPECT_EQ(usage.substr(0, usage.find('\n')).rfind("KORVELT v1.3, ", 0), 0u);
  EXPECT_NE(usage.find("\nUsage: KORVELT OPTIONS\n\n"), std::string::npos);
  EXPECT_EQ(usage.find(".EXE"), std::string::npos);
  EXPECT_EQ(usage.find('@'), std::string::npos);
  EXPECT_NE(usage.find("\n   --src=...      MS SQL database or T-SQL script\n\nNOTES:\n"), std::string::npos);
  const std::string last = "      quotes (for example --src=\"my database\").";
  ASSERT_GE(usage.size(), last.size());
  EXPECT_EQ(usage.substr(usage.size() - last.size()), last);  // no line feed after it
}

TEST(KorveltConsoleText, WideTextBecomesUtf8) {
  struct Case {
    std::wstring text;
    std::string expected;
  } cases[] = {
      {L"plain", "plain"},
      {L"caf\u00e9", "caf\xc3\xa9"},
      {std::wstring(L"a") + wchar_t(0xD800) + L"b", "a?b"},
      {L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(korvelt_console_text(c.text), c.expected);
  }
}

class KorveltFrontEndTest : public ::testing::Test {
 protected:
  settings_root root_;
  log_capture log_{3};
  vendrik_convertor conv_;
  korvelt_front_end front_end_;
};

TEST_F(KorveltFrontEndTest, ProgressLineGoesToStandardOutputUnlessSilent) {
  testing::internal::CaptureStdout();
  front_end_.progress_line(L"Entry 'caf\u00e9' converted: 3 lines processed\r\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Entry 'caf\xc3\xa9' converted: 3 lines processed\r\n");

  front_end_.silent = true;
  testing::internal::CaptureStdout();
  front_end_.progress_line(L"quiet\r\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(KorveltFrontEndTest, ErrorBoxGoesToStandardErrorAndTheLog) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  front_end_.error_box("std::bad_alloc");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "std::bad_alloc\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(log_.has_line("ERROR:\nstd::bad_alloc"));

  front_end_.silent = true;
  testing::internal::CaptureStderr();
  front_end_.error_box("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(log_.has_line("ERROR:\nquiet"));
}

TEST_F(KorveltFrontEndTest, UnknownErrorGoesToStandardErrorAndTheLog) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  front_end_.error_box_unknown();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR:\nUnknown error\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(log_.has_line("ERROR:\nUnknown error"));

  front_end_.silent = true;
  testing::internal::CaptureStderr();
  front_end_.error_box_unknown();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::string log = log_.text();
  size_t first = log.find("ERROR:\nUnknown error");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("ERROR:\nUnknown error", first + 1), std::string::npos);  // logged when silent too
}

// The run's errors reach the console's error handler by the interface's
// default: printed with the entry's name, which is gone after the report; a
// level-1 error ends the process.
TEST_F(KorveltFrontEndTest, ErrorReportsPrintAsTheErrorHandlerDoes) {
  korvelt_error_handler handler(k_error_table_size, k_error_table);
  EXPECT_FALSE(front_end_.stop_requested());
  struct Case {
    std::wstring entry;
    std::string out;
  } cases[] = {
      {L"dbo.p", "Error:\ndbo.p: bad text\n"},
      {L"", "Error:\nbad text\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    testing::internal::CaptureStdout();
    front_end_.report_error(tk_exception("bad\ntext", 0), 0, c.entry);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(handler.prefix(), "");
  }
  EXPECT_EXIT(
      {
        dup2(2, 1);
        front_end_.report_error(tk_exception("bad", 1), 1, L"dbo.p");
      },
      testing::ExitedWithCode(255), "Error:\ndbo.p: bad\n");
}

}  // namespace
