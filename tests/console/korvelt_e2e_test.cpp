// The console program run as a user runs it: its streams, its exit status,
// its output script and the settings it leaves for the next run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TK/tk_test_support.h"
#include "app/korvelt.h"
#include "TK/tk_utils.h"
#include "app/udb_prof.h"
#include "app/vdk_script.h"
#include "sqlparser/pg_load.h"
#include "sqlparser/sqlparser.h"

extern char** environ;

namespace {

struct run_result {
  int status = -1;  // exit status, or 1000 + signal
  std::string out;
  std::string err;
};

// Each test gets a home of its own, so the user's settings are never touched.
class KorveltE2eTest : public ::testing::Test {
 protected:
  std::string settings_file() const { return home_ / "cfg/Corvantis/Pellador/settings"; }
  std::string path(const std::string& name) const { return work_ / name; }

  // `folder`: the program's current folder; empty for the test's own.
  run_result run(const std::vector<std::string>& arguments, const std::string& folder = "") {
    std::vector<std::string> env_texts = {"HOME=" + home_.path(), "XDG_CONFIG_HOME=" + (home_ / "cfg")};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
        env_texts.push_back(*e);
    }
    std::vector<char*> env;
    for (std::string& t : env_texts) env.push_back(t.data());
    env.push_back(nullptr);

    std::vector<std::string> arg_texts = {KORVELT_PATH};
    arg_texts.insert(arg_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : arg_texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    // Files rather than pipes: nothing can stall on a full pipe.
    std::string out_path = streams_ / "out", err_path = streams_ / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    run_result result;
    if (rc != 0) {
      ADD_FAILURE() << "posix_spawn: " << std::strerror(rc);
      return result;
    }
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid) ADD_FAILURE() << "waitpid failed";
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.status = 1000 + WTERMSIG(wstatus);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
  }

  temp_folder home_;
  temp_folder work_;
  temp_folder streams_;
};

const std::string kSeparator = "\r\n--\r\n--\r\n--\r\n\r\n";
const std::string kUsage = korvelt_usage_text() + "\n";

const char kScript[] =
    "-- three routines\n"
    "CREATE PROCEDURE B\n"
    "AS\n"
    "SELECT 2\n"
    "GO\n"
    "CREATE PROCEDURE A\n"
    "AS\n"
    "SELECT 1\n"
    "GO\n"
    "CREATE FUNCTION C()\n"
    "RETURNS INT\n"
    "AS\n"
    "BEGIN\n"
    "  RETURN 3\n"
    "END\n"
    "GO\n";

struct converted {
  std::string name;
  std::string text;
  int32_t lines = 0;
};

// What the translator makes of each routine of the script, in name order.
std::vector<converted> expected_entries(const std::string& script) {
  entry_list list;
  entry_map entries;
  read_script_entries(std::wstring(script.begin(), script.end()), list, entries);
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  std::vector<converted> result;
  for (const auto& [name, text] : entries) {
    char* out = nullptr;
    uint32_t length = 0;
    converted c{name, "", 0};
    parser.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &length, &c.lines);
    std::unique_ptr<char[]> owned(out);
    if (out != nullptr) c.text.assign(out, length);
    result.push_back(c);
  }
  return result;
}

TEST_F(KorveltE2eTest, NoArgumentPrintsUsageAndTouchesNoSettings) {
  run_result r = run({});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err, kUsage);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(file_exists(home_ / "cfg"));
}

TEST_F(KorveltE2eTest, UsageAndSilentDependOnOrder) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--help", "--silent"}, kUsage},
      {{"--silent", "--help"}, ""},
      {{"--src=a.sql", "--dest=b.sql", "--help"}, kUsage},
      {{"--src=a.sql", "stray", "--dest=b.sql"}, kUsage},
      {{"stray", "--silent"}, ""},  // a later --silent still silences the usage
      {{"--SRC=a.sql"}, kUsage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(file_exists(settings_file()));
  }
}

TEST_F(KorveltE2eTest, MissingSourceOrDestination) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--src=a.sql", "--dest="}, "You should enter destination file name\n"},
      {{"--dest=b.sql"}, "You should enter source MS SQL database or T-SQL script\n"},
      {{"--silent", "--dest=b.sql"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(KorveltE2eTest, MissingScriptOrFolderAsScript) {
  struct Case {
    std::string source;
  } cases[] = {{path("nope.sql")}, {work_.path()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    run_result r = run({"--src=" + c.source, "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "File '" + c.source + "' does not exist\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(file_exists(path("out.sql")));
  }
}

TEST_F(KorveltE2eTest, DirectModeFailsWithALevelOneError) {
  run_result r = run({"--src=sales", "--dest=" + path("out.sql"), "--mssqlh=srv", "--mssqlu=sa", "--mssqlp=pw"});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out.rfind("Connecting to MS SQL server...Error:\n", 0), 0u) << r.out;
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\n', std::strlen("Connecting to MS SQL server...Error:\n")), r.out.size() - 1);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(file_exists(settings_file()));
}

TEST_F(KorveltE2eTest, UnusableLogFileIsALevelOneError) {
  write_file(path("a.sql"), kScript);
  run_result r = run({"--logfile=" + path("no/such/dir/run.log"), "--src=" + path("a.sql"), "--dest=" + path("o.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "Error:\nLogfile path does not exist. Please verify the correct path was given.\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(file_exists(path("o.sql")));
}

TEST_F(KorveltE2eTest, ConvertsAScriptOfThreeRoutines) {
  write_file(path("three.sql"), kScript);
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);
  run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql"), "--logfile=" + path("run.log")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  std::string out = "Reading MS SQL stored procedures and functions...done\n";
  out += "Processing database '" + path("three.sql") + "': 3 stored procedures/functions found\r\n";
  std::string file;
  int32_t total = 0;
  const char* names[] = {"A", "B", "C"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].name, names[i]);
    out += "Entry '" + expected[i].name + "' converted: " + std::to_string(expected[i].lines) + " lines processed\r\n";
    if (i > 0) file += kSeparator;
    file += expected[i].text;
    total += expected[i].lines;
  }
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(read_file(path("out.sql")), file);
  EXPECT_NE(read_file(path("run.log")).find("Total: " + std::to_string(total) + " lines of code have been processed\n"),
            std::string::npos);
}

// A routine the translator gives up on (nested too deeply, or a hang that
// once never ended) is reported and the entries around it still convert.
TEST_F(KorveltE2eTest, RoutinesTheTranslatorRefusesAreSkipped) {
  std::string deep = "SELECT " + std::string(30000, '(') + "1" + std::string(30000, ')');
  const std::string script = "CREATE PROCEDURE A AS\nSELECT 1\nGO\nCREATE PROCEDURE B AS\n" + deep +
                             "\nGO\nCREATE PROCEDURE C AS\nUPDATE t SET c = 1 FROM t JOIN u ON, v\nGO\n";
  write_file(path("bad.sql"), script);
  run_result r = run({"--src=" + path("bad.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Entry 'A' converted"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("B: Statement nested too deeply"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entry 'C' converted"), std::string::npos) << r.out;
  EXPECT_NE(read_file(path("out.sql")).find("UPDATE t SET c = 1 FROM u, v;"), std::string::npos);
}

// Inputs that once crashed the program or took minutes convert: a long
// prefix chain, a DATEADD count whose months do not fit 64 bits, and long
// runs of statements that write nothing.
TEST_F(KorveltE2eTest, LongChainsHugeCountsAndSilentRunsConvert) {
  auto repeat = [](const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
  };
  const struct {
    const char* name;
    std::string body;
    std::string expected;  // part of the converted routine
  } cases[] = {
      {"tilde chain", "SELECT " + repeat("~", 200000) + "1", "SELECT " + repeat("~", 200000) + "1;"},
      {"unary plus chain", "SET @a = " + repeat("+ ", 100000) + "1\nSELECT 1", "BEGIN\r\nva := 1;\r\n"},
      {"quarter count", "SELECT DATEADD(QUARTER, 3074457345618258603, GETDATE())",
       "3074457345618258603 * INTERVAL '3 MONTH' + NOW()"},
      {"negative quarter count", "SELECT DATEADD(qq, -3074457345618258603, GETDATE())",
       "-3074457345618258603 * INTERVAL '3 month' + NOW()"},
      {"empty statements", "BEGIN\n" + repeat(";", 200000) + "\nEND", "BEGIN\r\nEND;"},
      {"SET NOCOUNT ON", "BEGIN\n" + repeat("SET NOCOUNT ON\n", 40000) + "END", "BEGIN\r\nEND;"},
      {"cursor declarations", "BEGIN\n" + repeat("DECLARE c CURSOR FOR SELECT 1\n", 40000) + "END",
       repeat("DECLARE c CURSOR FOR SELECT 1;\r\n", 40000) + "BEGIN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(path("in.sql"), "CREATE PROCEDURE p @a INT AS\n" + c.body + "\nGO\n");
    run_result r = run({"--src=" + path("in.sql"), "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Entry 'p' converted"), std::string::npos) << r.out;
    EXPECT_NE(read_file(path("out.sql")).find(c.expected), std::string::npos);
  }
}

TEST_F(KorveltE2eTest, SilentRunPrintsNothingAndSucceeds) {
  write_file(path("three.sql"), kScript);
  run_result r = run({"--silent", "--src=" + path("three.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(read_file(path("out.sql")),
            expected[0].text + kSeparator + expected[1].text + kSeparator + expected[2].text);
}

TEST_F(KorveltE2eTest, SourceAndDestinationBecomeTheNextRunsDefaults) {
  write_file(path("three.sql"), kScript);
  const std::string processing = "Processing database '" + path("three.sql") + "'";
  ASSERT_EQ(run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")}).status, 0);
  ASSERT_TRUE(file_exists(settings_file()));

  run_result second = run({"--dest=" + path("second.sql")});  // source from the first run
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find(processing), std::string::npos);
  EXPECT_TRUE(file_exists(path("second.sql")));

  std::remove(path("second.sql").c_str());
  run_result third = run({"--src=" + path("three.sql")});  // destination from the second run
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_TRUE(file_exists(path("second.sql")));
}

TEST_F(KorveltE2eTest, RunEndedByAnErrorWritesNoSettingsBack) {
  write_file(path("three.sql"), kScript);
  ASSERT_EQ(run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")}).status, 0);
  const std::string before = read_file(settings_file());

  struct Case {
    std::vector<std::string> arguments;
  } cases[] = {
      {{"--src=" + path("other.sql"), "--dest=" + path("x.sql")}},                // missing script
      {{"--src=" + path("three.sql"), "--dest=" + path("x.sql"), "--help"}},      // usage
      {{"--src=" + path("three.sql"), "--dest=" + path("x.sql"), "--mssqlh=s"}},  // level-1 error
      {{"--src=" + path("x.sql"), "--dest=" + work_.path()}},                     // destination is a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(run(c.arguments).status, 255);
    EXPECT_EQ(read_file(settings_file()), before);
  }
}

TEST_F(KorveltE2eTest, ProfileSelectionRestrictsTheRunToItsEntriesInOrder) {
  write_file(path("three.sql"), kScript);
  udb_profile profile;
  profile.set_value(L"Generic settings", L"src", tk_utf8_to_wstring(path("three.sql")));
  profile.set_value(L"Generic settings", L"dest", tk_utf8_to_wstring(path("out.sql")));
  profile.set_value(L"MS SQL Server settings", L"direct mode", L"0");
  profile.set_value(udb_section_tables, L"C", L"");
  profile.set_value(udb_section_tables, L"A", L"");
  const std::string profile_path = path("run.vdkc");
  ASSERT_TRUE(profile.store(tk_utf8_to_wstring(profile_path)));

  run_result r = run({"--profile=" + profile_path});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);  // A, B, C
  EXPECT_EQ(read_file(path("out.sql")), expected[2].text + kSeparator + expected[0].text);
  EXPECT_NE(r.out.find("2 stored procedures/functions found"), std::string::npos);
}

// Every real-world script converts: exit status 0, nothing on standard error.
TEST_F(KorveltE2eTest, EveryCorpusScriptConverts) {
  namespace fs = std::filesystem;
  std::vector<fs::path> scripts;
  if (fs::exists(PELLADOR_CORPUS_DIR)) {
    for (const auto& e : fs::recursive_directory_iterator(PELLADOR_CORPUS_DIR))
      if (e.is_regular_file() && e.path().extension() == ".sql") scripts.push_back(e.path());
  }
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << PELLADOR_CORPUS_DIR;
  std::sort(scripts.begin(), scripts.end());
  for (const fs::path& script : scripts) {
    SCOPED_TRACE(script.string());
    run_result r = run({"--silent", "--src=" + script.string(), "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

// The names in the test's work folder.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// An error as the console prints it: newlines of the message become blanks.
std::string console_error(std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');
  return "Error:\n" + message + "\n";
}

TEST_F(KorveltE2eTest, LogFileThatIsTheSourceOrTheDestinationIsRefused) {
  const std::string source_refusal = console_error("Log file is the source script itself.\nPlease give another log file name.");
  const std::string dest_refusal =
      console_error("Log file is the destination file itself.\nPlease give another log file name.");
  write_file(path("a.sql"), kScript);
  ASSERT_EQ(link(path("a.sql").c_str(), path("hard.sql").c_str()), 0);
  udb_profile profile;
  profile.set_value(L"Generic settings", L"logfile", tk_utf8_to_wstring(path("a.sql")));
  profile.set_value(L"MS SQL Server settings", L"direct mode", L"0");
  ASSERT_TRUE(profile.store(tk_utf8_to_wstring(path("log.vdkc"))));
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    bool old_destination;  // o.sql holds "old" before the run
  } cases[] = {
      {{"--logfile=" + path("a.sql"), "--src=" + path("a.sql"), "--dest=" + path("o.sql")}, source_refusal, false},
      {{"--src=" + path("a.sql"), "--dest=" + path("o.sql"), "--logfile=" + path("a.sql")}, source_refusal, true},
      {{"--logfile=" + path("hard.sql"), "--src=" + path("a.sql"), "--dest=" + path("o.sql")}, source_refusal, true},
      {{"--logfile=" + work_.path() + "/./a.sql", "--src=" + path("a.sql"), "--dest=" + path("o.sql")},
       source_refusal, false},
      {{"--profile=" + path("log.vdkc"), "--src=" + path("a.sql"), "--dest=" + path("o.sql")}, source_refusal, true},
      {{"--src=" + path("a.sql"), "--dest=" + path("o.sql"), "--profile=" + path("log.vdkc")}, source_refusal, false},
      {{"--logfile=" + path("o.sql"), "--src=" + path("a.sql"), "--dest=" + path("o.sql")}, dest_refusal, true},
      {{"--src=" + path("a.sql"), "--dest=" + path("o.sql"), "--logfile=" + path("o.sql")}, dest_refusal, false},
      {{"--src=" + path("a.sql"), "--dest=" + path("o.sql"), "--logfile=" + work_.path() + "/../" +
                                                              std::filesystem::path(work_.path()).filename().string() +
                                                              "/o.sql"},
       dest_refusal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::remove(path("o.sql").c_str());
    if (c.old_destination) write_file(path("o.sql"), "old");
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("a.sql")), kScript);
    EXPECT_EQ(file_exists(path("o.sql")), c.old_destination);
    if (c.old_destination) {
      EXPECT_EQ(read_file(path("o.sql")), "old");
    }
    EXPECT_FALSE(file_exists(settings_file()));
  }
}

// A script as such tools write them: CR LF, indented routines, GO after each
// batch, grants and checks between routines, a stub created in a string and
// then altered, and CREATE PROCEDURE lines inside a string and a comment.
const char kBatchScript[] =
    "SET ANSI_NULLS ON\r\n"
    "GO\r\n"
    "CREATE PROCEDURE dbo.wrapper\r\n"
    "    @n int\r\n"
    "AS\r\n"
    "BEGIN\r\n"
    "    DECLARE @s nvarchar(200) = N'\r\n"
    "CREATE PROCEDURE dbo.inner AS\r\n"
    "    SELECT 1';\r\n"
    "    /* old code:\r\n"
    "    CREATE PROCEDURE dbo.older AS\r\n"
    "    GO\r\n"
    "    */\r\n"
    "    SET @n = @n + 1;\r\n"
    "END\r\n"
    "GO\r\n"
    "GRANT EXECUTE ON dbo.wrapper TO app\r\n"
    "GO\r\n"
    "IF OBJECT_ID(N'dbo.second') IS NULL\r\n"
    "    EXEC (N'CREATE PROCEDURE dbo.second AS RETURN 0;');\r\n"
    "GO\r\n"
    "ALTER PROCEDURE [dbo].[second]\r\n"
    "    @a int\r\n"
    "AS\r\n"
    "BEGIN\r\n"
    "    SET @a = 2;\r\n"
    "END\r\n"
    "GO\r\n"
    "GRANT EXECUTE ON dbo.second TO app\r\n";

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(KorveltE2eTest, ScriptIsCutAtItsBatchesAndHeadersInCode) {
  write_file(path("batches.sql"), kBatchScript);
  run_result r = run({"--src=" + path("batches.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("': 2 stored procedures/functions found\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entry 'dbo.second' converted"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entry 'dbo.wrapper' converted"), std::string::npos) << r.out;

  const std::string out = read_file(path("out.sql"));
  std::vector<converted> expected = expected_entries(path("batches.sql"));
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(out, expected[0].text + kSeparator + expected[1].text);
  // The ALTER routine, then the one whose string and comment hold headers.
  EXPECT_EQ(out.rfind("CREATE OR REPLACE PROCEDURE second (\r\n    va int)\r\nAS $$\r\nBEGIN\r\n    va := 2;\r\n", 0), 0u)
      << out;
  EXPECT_NE(out.find("CREATE OR REPLACE PROCEDURE wrapper ("), std::string::npos) << out;
  EXPECT_NE(out.find("= '\r\nCREATE PROCEDURE dbo.inner AS\r\n    SELECT 1';\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    /* old code:\r\n    CREATE PROCEDURE dbo.older AS\r\n    GO\r\n    */\r\n"), std::string::npos)
      << out;
  EXPECT_EQ(count_of(out, "CREATE OR REPLACE PROCEDURE"), 2u) << out;
  for (const char* absent : {"GRANT", "IF OBJECT_ID", "SET ANSI_NULLS", "RETURN 0", "\r\r\n"}) {
    EXPECT_EQ(out.find(absent), std::string::npos) << absent << " in\n" << out;
  }
}

// What the console writes loads into PostgreSQL as it stands: the routines
// of a batch script, and a Windows-1252 script's text as UTF-8.
class KorveltPgTest : public KorveltE2eTest {
 protected:
  void SetUp() override {
    testing_pg::PgServer& server = testing_pg::PgServer::Get();
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.error().empty()) << server.error();
  }
};

TEST_F(KorveltPgTest, ConvertedScriptsLoadAndRun) {
  const std::string cp1252 =
      "CREATE FUNCTION dbo.e2e_note () RETURNS VARCHAR(20) AS\r\n"
      "BEGIN\r\n"
      "  RETURN 'caf\xE9 \x80 5'\r\n"
      "END\r\n"
      "GO\r\n"
      "GRANT EXECUTE ON dbo.e2e_note TO public\r\n"
      "GO\r\n";
  // A stub created first, then ALTERed under another spelling of its name:
  // loading leaves the ALTER's routine, as SQL Server would.
  const std::string stub_then_alter =
      "CREATE FUNCTION dbo.e2e_stub () RETURNS INT AS\r\nBEGIN\r\n  RETURN 0\r\nEND\r\nGO\r\n"
      "ALTER FUNCTION [E2E_Stub] () RETURNS INT AS\r\nBEGIN\r\n  RETURN 2\r\nEND\r\nGO\r\n";
  const std::string batch = std::string(kBatchScript);
  struct Case {
    const char* what;
    std::string script;
    std::string calls;
    std::string result;
  };
  const Case cases[] = {
      {"batches", batch, "CALL wrapper(1); CALL second(5);", ""},
      {"Windows-1252", cp1252, "SELECT e2e_note();", "caf\xC3\xA9 \xE2\x82\xAC 5\n"},
      {"a stub ALTERed", stub_then_alter, "SELECT e2e_stub();", "2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path("in.sql"), c.script);
    run_result r = run({"--src=" + path("in.sql"), "--dest=" + path("out.sql")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string errors;
    std::string out = testing_pg::PgServer::Get().RunScript(
        std::string(testing_pg::kCheckBodies) + "SET client_min_messages = warning;\n" + read_file(path("out.sql")) +
            "\n" + c.calls + "\n",
        &errors);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(out, c.result);
  }
}

TEST_F(KorveltE2eTest, SourceThatCannotBeReadLeavesTheOldDestination) {
  struct Case {
    std::string source;
    std::string error;
  } cases[] = {
      {"/dev/zero", console_error("A line of the source script is longer than 67108864 bytes.")},
      {"/proc/self/mem", console_error("Failed to read from the source file")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    if (!file_exists(c.source)) continue;
    write_file(path("out.sql"), "old");
    run_result r = run({"--src=" + c.source, "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "Reading MS SQL stored procedures and functions..." + c.error);
    EXPECT_EQ(read_file(path("out.sql")), "old");
    EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"out.sql"}));
  }
}

// The next run, started in another folder, writes where the first one did.
TEST_F(KorveltE2eTest, RelativePathsAreStoredAbsolute) {
  temp_folder other;
  write_file(path("three.sql"), kScript);
  write_file(other / "out.sql", "keep");
  run_result first = run({"--src=three.sql", "--dest=out.sql", "--logfile=./run.log"}, work_.path());
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  const std::string settings = read_file(settings_file());
  EXPECT_NE(settings.find("\ndest=SZ:" + path("out.sql") + "\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\nsrc=SZ:" + path("three.sql") + "\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\nlog_file=SZ:" + path("run.log") + "\n"), std::string::npos) << settings;

  std::remove(path("out.sql").c_str());
  run_result next = run({"--silent"}, other.path());
  EXPECT_EQ(next.status, 0) << next.out << next.err;
  EXPECT_TRUE(file_exists(path("out.sql")));
  EXPECT_EQ(read_file(other / "out.sql"), "keep");
  EXPECT_EQ(names_in(other.path()), (std::vector<std::string>{"out.sql"}));
}

TEST_F(KorveltE2eTest, RunEndedBeforeTheChecksStillLogs) {
  run_result r = run({"--logfile=" + path("run.log"), "--src=" + path("nope.sql"), "--dest=" + path("o.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_NE(read_file(path("run.log")).find("File '" + path("nope.sql") + "' does not exist"), std::string::npos);
}

TEST_F(KorveltE2eTest, DeviceDestinationsAreWrittenInPlace) {
  write_file(path("three.sql"), kScript);
  struct Case {
    std::string dest;
    int status;
    std::string error;
  } cases[] = {
      {"/dev/null", 0, ""},
      {"/dev/full", 255, console_error("Cannot write the destination file /dev/full: No space left on device")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dest);
    struct stat st;
    if (stat(c.dest.c_str(), &st) != 0) continue;
    run_result r = run({"--src=" + path("three.sql"), "--dest=" + c.dest});
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.out.find("3 stored procedures/functions found"), std::string::npos);
    EXPECT_EQ(r.out.size() >= c.error.size() && r.out.compare(r.out.size() - c.error.size(), c.error.size(), c.error) == 0,
              true)
        << r.out;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(lstat(c.dest.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

// A full disk, shown by a file-size limit the program inherits.
TEST_F(KorveltE2eTest, FailedWriteKeepsTheOldDestination) {
  // Long entries: the output passes the limit long before the progress lines do.
  std::string script;
  for (int i = 0; i < 3; ++i) {
    script += "CREATE PROCEDURE p" + std::to_string(i) + "\nAS\n";
    for (int k = 0; k < 2000; ++k) script += "SELECT " + std::to_string(k) + "\n";
  }
  write_file(path("many.sql"), script);
  write_file(path("out.sql"), "old");
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &saved);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit limit = old_limit;
  limit.rlim_cur = 16384;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  run_result r = run({"--src=" + path("many.sql"), "--dest=" + path("out.sql")});
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &saved, nullptr);
  EXPECT_EQ(r.status, 255);
  const std::string error = console_error("Cannot write the destination file " + path("out.sql") + ": File too large");
  ASSERT_GE(r.out.size(), error.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - error.size()), error);
  EXPECT_EQ(read_file(path("out.sql")), "old");
  EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"many.sql", "out.sql"}));
  EXPECT_FALSE(file_exists(settings_file()));
}

TEST_F(KorveltE2eTest, LinkDestinationIsWrittenThroughOrRefusedWhenItLeadsNowhere) {
  write_file(path("three.sql"), kScript);
  write_file(path("target.sql"), "old");
  ASSERT_EQ(symlink(path("target.sql").c_str(), path("link.sql").c_str()), 0);
  ASSERT_EQ(symlink(path("missing.sql").c_str(), path("dangling.sql").c_str()), 0);

  run_result refused = run({"--src=" + path("three.sql"), "--dest=" + path("dangling.sql")});
  EXPECT_EQ(refused.status, 255);
  EXPECT_EQ(refused.out, console_error("Destination name specifies a symbolic link to a missing file.\n"
                                       "Please give another destination file name."));
  EXPECT_FALSE(file_exists(path("missing.sql")));

  run_result written = run({"--src=" + path("three.sql"), "--dest=" + path("link.sql")});
  EXPECT_EQ(written.status, 0) << written.out;
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(read_file(path("target.sql")),
            expected[0].text + kSeparator + expected[1].text + kSeparator + expected[2].text);
  struct stat st;
  ASSERT_EQ(lstat(path("link.sql").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(names_in(work_.path()),
            (std::vector<std::string>{"dangling.sql", "link.sql", "target.sql", "three.sql"}));
}

// Also when the run could write it (tests run as root): the permission bits
// say read-only.
TEST_F(KorveltE2eTest, ReadOnlyDestinationIsRefusedAndStaysAsItWas) {
  write_file(path("three.sql"), kScript);
  write_file(path("out.sql"), "old");
  ASSERT_EQ(chmod(path("out.sql").c_str(), 0444), 0);
  run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, console_error("Destination name specifies an existing read-only file."));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(path("out.sql")), "old");
  struct stat st;
  ASSERT_EQ(stat(path("out.sql").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"out.sql", "three.sql"}));
}

TEST_F(KorveltE2eTest, EndlessScriptStopsAtTheLineLimit) {
  if (!file_exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  run_result r = run({"--src=/dev/zero", "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "Reading MS SQL stored procedures and functions..." +
                       console_error("A line of the source script is longer than 67108864 bytes."));
  EXPECT_FALSE(file_exists(path("out.sql")));
}

TEST_F(KorveltE2eTest, ScriptFromAFifoConverts) {
  const std::string fifo = path("script.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] ssize_t n = write(fd, kScript, sizeof kScript - 1);
    close(fd);
  });
  run_result r = run({"--src=" + fifo, "--dest=" + path("out.sql")});
  // A run that never opened the FIFO would leave the writer waiting for a reader.
  int unblock = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  if (unblock >= 0) close(unblock);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("3 stored procedures/functions found"), std::string::npos) << r.out;
  write_file(path("three.sql"), kScript);
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(read_file(path("out.sql")), expected[0].text + kSeparator + expected[1].text + kSeparator + expected[2].text);
}

// UTF-16 of ASCII text, in either byte order, with its mark.
std::string utf16_of(const std::string& text, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : text) {
    out += big_endian ? '\0' : c;
    out += big_endian ? c : '\0';
  }
  return out;
}

TEST_F(KorveltE2eTest, Utf16ScriptsConvertInEitherByteOrderAndDespiteAStraySurrogate) {
  std::string stray = utf16_of(kScript, false);
  const std::string select = utf16_of("SELECT 2", false).substr(2);
  size_t at = stray.find(select);
  ASSERT_NE(at, std::string::npos);
  stray.insert(at + select.size(), std::string("\x00\xD8", 2));  // a lead surrogate alone
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"big-endian", utf16_of(kScript, true)},
      {"little-endian with a stray surrogate", stray},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path("u.sql"), c.bytes);
    run_result r = run({"--src=" + path("u.sql"), "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("3 stored procedures/functions found"), std::string::npos) << r.out;
  }
}

TEST_F(KorveltE2eTest, SettingsFileThatCannotBeWrittenIsALevelOneError) {
  write_file(path("three.sql"), kScript);
  std::filesystem::create_directories(settings_file());  // a folder in the file's place
  run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  const std::string error = console_error("Cannot write the settings file " + settings_file() + ": Is a directory");
  ASSERT_GE(r.out.size(), error.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - error.size()), error);
  EXPECT_TRUE(file_exists(path("out.sql")));
}

}  // namespace
