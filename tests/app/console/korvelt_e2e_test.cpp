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

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TK/tk_test_support.h"
#include "app/console/korvelt_process.h"
#include "app/console/korvelt.h"
#include "TK/tk_utils.h"
#include "app/run/udb_prof.h"
#include "app/run/vdk_load_sql.h"
#include "app/run/vdk_script.h"
#include "sqlparser/pg_load.h"
#include "sqlparser/sqlparser.h"

namespace {

class KorveltE2eTest : public korvelt_process_test {};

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
  std::string text;     // as the translator writes it
  std::string written;  // as the output holds it, with the SQL the run puts around it
  int32_t lines = 0;
};

// What the translator makes of each routine of the script, in name order.
std::vector<converted> expected_entries(const std::string& script) {
  entry_list list;
  entry_map entries;
  read_script_entries(std::wstring(script.begin(), script.end()), list, entries);
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  std::set<std::string> schemas;
  std::vector<converted> result;
  for (const auto& [name, text] : entries) {
    char* out = nullptr;
    uint32_t length = 0;
    converted c{name, "", "", 0};
    parser.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &length, &c.lines);
    std::unique_ptr<char[]> owned(out);
    if (out != nullptr) c.text.assign(out, length);
    entry_frame frame = vdk_entry_frame(parser.OutputObjects(), schemas);
    c.written = frame.before + c.text + frame.after;
    result.push_back(c);
  }
  return result;
}

// An output of these entries, each as the run writes it.
std::string output_of(const std::vector<const converted*>& entries) {
  std::string out = kEncodingLine;
  for (size_t i = 0; i < entries.size(); ++i) out += (i > 0 ? kSeparator : "") + entries[i]->written;
  return out;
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
      {{"--src=a.sql", "stray", "--dest=b.sql"}, "Unknown argument 'stray'\n" + kUsage},
      {{"stray", "--silent"}, ""},  // a later --silent still silences the usage
      {{"--SRC=a.sql"}, "Unknown option '--SRC'\n" + kUsage},
      {{"--sorce=x", "--dest=b.sql"}, "Unknown option '--sorce'\n" + kUsage},
      // The first one is named; an option's value never shows.
      {{"--mssqlpw=s3cret", "-v", "stray"}, "Unknown option '--mssqlpw'\n" + kUsage},
      {{"--src", "a.sql", "--dest=b.sql"}, "Option '--src' takes its value after '=': --src=...\n" + kUsage},
      {{"--dest=b.sql", ""}, "Unknown argument ''\n" + kUsage},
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

// The message says why, unless the name alone is missing.
TEST_F(KorveltE2eTest, MissingScriptOrFolderAsScript) {
  write_file(path("a.sql"), kScript);
  struct Case {
    std::string source;
    std::string cause;
  } cases[] = {
      {path("nope.sql"), ""},
      {path("no/such/dir/a.sql"), ""},
      {work_.path(), ": it is a folder"},
      {path("a.sql/b.sql"), ": Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    run_result r = run({"--src=" + c.source, "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "File '" + c.source + "' does not exist" + c.cause + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(file_exists(path("out.sql")));
  }
}

// A log or destination in a folder that is not there names the folder.
TEST_F(KorveltE2eTest, UnusableLogFileOrDestinationFolderIsALevelOneError) {
  write_file(path("a.sql"), kScript);
  struct Case {
    std::string log;
    std::string dest;
    std::string out;
  } cases[] = {
      {path("no/such/dir/run.log"), path("o.sql"),
       "Error:\nLogfile path does not exist. Please verify the correct path was given. Folder " + path("no/such/dir") +
           ": No such file or directory\n"},
      {path("run.log"), path("gone/o.sql"),
       "Error:\nDestination path does not exist. Please verify the correct path was given. Folder " + path("gone") +
           ": No such file or directory\n"},
      {path("a.sql/run.log"), path("o.sql"),
       "Error:\nLogfile path does not exist. Please verify the correct path was given. Folder " + path("a.sql") +
           ": Not a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log + " " + c.dest);
    run_result r = run({"--logfile=" + c.log, "--src=" + path("a.sql"), "--dest=" + c.dest});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(file_exists(path("o.sql")));
  }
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
  std::string file = kEncodingLine;
  int32_t total = 0;
  const char* names[] = {"A", "B", "C"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].name, names[i]);
    out += "Entry '" + expected[i].name + "' converted: " + std::to_string(expected[i].lines) + " lines processed\r\n";
    if (i > 0) file += kSeparator;
    file += expected[i].written;
    total += expected[i].lines;
  }
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(read_file(path("out.sql")), file);
  EXPECT_NE(read_file(path("run.log")).find("Total: " + std::to_string(total) + " lines of code have been processed\n"),
            std::string::npos);
}

// Two routines of one name: the run converts the first text, and its log
// names both, with their lines.
TEST_F(KorveltE2eTest, RoutineOfANameAlreadyReadIsLoggedAsLeftOut) {
  write_file(path("twice.sql"), "CREATE PROCEDURE p AS\nSELECT 'first'\nGO\nCREATE TRIGGER P ON t AFTER INSERT AS\n"
                                "SELECT 'second'\nGO\n");
  run_result r = run({"--src=" + path("twice.sql"), "--dest=" + path("out.sql"), "--logfile=" + path("run.log")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_file(path("out.sql")).find("'first'"), std::string::npos);
  EXPECT_EQ(read_file(path("out.sql")).find("'second'"), std::string::npos);
  EXPECT_NE(read_file(path("run.log"))
                .find("P: line 4: TRIGGER P left out: PROCEDURE p at line 1 of the script has its name and is the one converted"),
            std::string::npos)
      << read_file(path("run.log"));
}

// Each form the output keeps as written is one log line with its entry and
// line, which the command of docs/log.md lists; a statement commented out
// with a RAISE in its place is listed by the page's next command.
TEST_F(KorveltE2eTest, FormsKeptAsWrittenAreListedByTheLogPagesCommand) {
  write_file(path("kept.sql"),
             "CREATE PROCEDURE dbo.e2e_kept @x XML AS\r\nBEGIN\r\n  DECLARE @v INT\r\n"
             "  EXEC msdb..sp_send_dbmail @recipients = 'a@b.c', @subject = 'x'\r\n"  // 4
             "  EXEC sp_who\r\n"
             "  SET @x.modify('delete /a')\r\n"
             "  SELECT name FROM dbo.t FOR XML RAW\r\n"
             "  DELETE TOP (1) x FROM dbo.t x LEFT JOIN dbo.t y ON x.k = y.k WHERE y.k IS NULL\r\n"  // 8
             "  SELECT dbo.e2e_missing(1)\r\n"
             "  UPDATE dbo.t SET @v = k WHERE k = 1\r\n"
             "  EXEC otherdb..e2e_p 1\r\n"
             "  EXEC Archive.dbo.e2e_kept NULL\r\n"  // 12
             "END\r\nGO\r\n");
  run_result r = run({"--src=" + path("kept.sql"), "--dest=" + path("out.sql"), "--logfile=" + path("run.log")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = read_file(path("run.log"));
  // The page's commands, as it prints them.
  const std::string page = read_file(PELLADOR_LOG_PAGE);
  auto command_after = [&](const std::string& title) {
    const size_t at = page.find(title + "\n\n    ");
    if (at == std::string::npos) return std::string();
    const size_t start = at + title.size() + 6;
    return page.substr(start, page.find('\n', start) - start);
  };
  auto listed = [&](const std::string& command) {
    std::string out;
    if (FILE* f = popen(("cd '" + work_.path() + "' && " + command).c_str(), "r")) {
      char buffer[4096];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
      pclose(f);
    }
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());  // the log's lines end in CR LF
    return out;
  };
  const std::string kept = command_after("Each form kept as written, with its entry and line:");
  const std::string raising = command_after("Each statement commented out with a RAISE in its place, with its entry and line:");
  ASSERT_NE(kept, "");
  ASSERT_NE(raising, "");
  const std::string e = "dbo.e2e_kept: line ";
  EXPECT_EQ(listed(kept),
            e + "4: EXEC msdb..sp_send_dbmail kept as written: a system procedure PostgreSQL has not\n" + e +
                "5: EXEC sp_who kept as written: a system procedure PostgreSQL has not\n" + e +
                "6: xml method @x.modify() kept as written: PostgreSQL's xml has no modify()\n" + e +
                "7: FOR XML RAW kept as written: not converted (mode)\n" + e +
                "8: DELETE TOP (n) kept as written: only TOP over one table, or over tables joined to the target by "
                "JOIN ... ON or USING, is converted\n" +
                e + "9: dbo.e2e_missing() kept as written: neither PostgreSQL, the support file nor the script defines it\n" +
                e + "10: UPDATE that only sets variables kept as written: PostgreSQL's UPDATE sets a column\n")
      << log;
  EXPECT_EQ(listed(raising), e + "12: EXEC Archive.dbo.e2e_kept: another database's routine not converted: commented "
                                 "out, raising where it runs\n")
      << log;
  // No other line says a form stays or goes unconverted.
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("as written") != std::string::npos || line.find("not converted") != std::string::npos)
      EXPECT_EQ(line.rfind(e, 0), 0u) << line;
  }
}

// A routine the translator gives up on (nested too deeply, or a hang that
// once never ended) is reported and the entries around it still convert.
TEST_F(KorveltE2eTest, RoutinesTheTranslatorRefusesAreSkipped) {
  std::string deep = "SELECT " + std::string(30000, '(') + "1" + std::string(30000, ')');
  const std::string script = "CREATE PROCEDURE A AS\nSELECT 1\nGO\nCREATE PROCEDURE B AS\n" + deep +
                             "\nGO\nCREATE PROCEDURE C AS\nUPDATE t SET c = 1 FROM t JOIN u ON, v\nGO\n";
  write_file(path("bad.sql"), script);
  write_file(path("out.sql"), "old");  // replaced: some routines converted
  run_result r = run({"--src=" + path("bad.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Entry 'A' converted"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("B: Statement nested too deeply"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entry 'C' converted"), std::string::npos) << r.out;
  EXPECT_NE(read_file(path("out.sql")).find("UPDATE t SET c = 1 FROM u, v;"), std::string::npos);
  EXPECT_NE(read_file(path("out.sql")), "old");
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
       "(clock_now + INTERVAL '3 MONTH' * 3074457345618258603)"},
      {"negative quarter count", "SELECT DATEADD(qq, -3074457345618258603, GETDATE())",
       "(clock_now + INTERVAL '3 month' * -3074457345618258603)"},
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
  EXPECT_EQ(read_file(path("out.sql")), output_of({&expected[0], &expected[1], &expected[2]}));
}

// A path taken from the remembered settings is named on the console before
// the run reads or writes anything.
TEST_F(KorveltE2eTest, SourceAndDestinationBecomeTheNextRunsDefaults) {
  write_file(path("three.sql"), kScript);
  const std::string processing = "Processing database '" + path("three.sql") + "'";
  const std::string reading = "Reading MS SQL stored procedures and functions...";
  const std::string source_line = "Source from the last run: '" + path("three.sql") + "'\n";
  const std::string destination_line = "Destination from the last run, written over: '" + path("second.sql") + "'\n";
  run_result first = run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")});
  ASSERT_EQ(first.status, 0);
  ASSERT_TRUE(file_exists(settings_file()));
  EXPECT_EQ(first.out.rfind(reading, 0), 0u) << first.out;  // both given: nothing named

  run_result second = run({"--dest=" + path("second.sql")});  // source from the first run
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.rfind(source_line + reading, 0), 0u) << second.out;
  EXPECT_NE(second.out.find(processing), std::string::npos);
  EXPECT_TRUE(file_exists(path("second.sql")));

  std::remove(path("second.sql").c_str());
  run_result third = run({"--src=" + path("three.sql")});  // destination from the second run
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.out.rfind(destination_line + reading, 0), 0u) << third.out;
  EXPECT_TRUE(file_exists(path("second.sql")));

  run_result silent = run({"--silent", "--src=" + path("three.sql")});
  EXPECT_EQ(silent.status, 0) << silent.err;
  EXPECT_EQ(silent.out, "");

  // A profile's paths are named by it, as options; one it leaves out is the last run's.
  write_file(path("p.vdkc"), "[Generic settings]\r\nsrc=" + path("three.sql") + "\r\n");
  run_result profile = run({"--profile=" + path("p.vdkc")});
  EXPECT_EQ(profile.status, 0) << profile.err;
  EXPECT_EQ(profile.out.rfind(destination_line + reading, 0), 0u) << profile.out;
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
  EXPECT_EQ(read_file(path("out.sql")), output_of({&expected[2], &expected[0]}));
  EXPECT_NE(r.out.find("2 stored procedures/functions found"), std::string::npos);
}

// Callers before the procedures they call: how a call converts depends on
// the callee (an OUTPUT parameter, a result set).
const char kCallsScript[] =
    "CREATE PROCEDURE UseRandomString AS\r\nBEGIN\r\n  EXEC CreateRandomString 5, NULL\r\nEND\r\nGO\r\n"
    "CREATE PROCEDURE CreateRandomString @n INT, @s VARCHAR(10) OUTPUT AS\r\nSET @s = 'x'\r\nGO\r\n"
    "CREATE PROCEDURE CallReport AS\r\nEXEC ReportRows 1\r\nGO\r\n"
    "CREATE PROCEDURE ReportRows @x INT AS\r\nSELECT @x\r\nGO\r\n";

// An entry chosen by a profile converts as in the run of every entry: the
// entries not chosen, such as the procedure it calls, are learnt too.
TEST_F(KorveltE2eTest, EntryChosenAloneConvertsAsInTheWholeRun) {
  write_file(path("calls.sql"), kCallsScript);
  run_result whole_run = run({"--src=" + path("calls.sql"), "--dest=" + path("all.sql")});
  ASSERT_EQ(whole_run.status, 0) << whole_run.err;
  const std::string whole = kSeparator + read_file(path("all.sql")).substr(strlen(kEncodingLine)) + kSeparator;
  struct Case {
    const wchar_t* chosen;
    const char* call;  // as the entry makes it, knowing its callee
  } cases[] = {
      {L"UseRandomString", "CALL CreateRandomString(5, call_arg1);"},  // the OUTPUT parameter given a variable
      {L"CallReport", "CALL ReportRows(1, cur => cur);"},              // the result set passed on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tk_wstring_to_ansi(c.chosen, -1));
    udb_profile profile;
    profile.set_value(L"Generic settings", L"src", tk_utf8_to_wstring(path("calls.sql")));
    profile.set_value(L"Generic settings", L"dest", tk_utf8_to_wstring(path("chosen.sql")));
    profile.set_value(L"MS SQL Server settings", L"direct mode", L"0");
    profile.set_value(udb_section_tables, c.chosen, L"");
    ASSERT_TRUE(profile.store(tk_utf8_to_wstring(path("chosen.vdkc"))));
    run_result r = run({"--profile=" + path("chosen.vdkc")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string chosen = read_file(path("chosen.sql")).substr(strlen(kEncodingLine));
    EXPECT_NE(chosen.find(c.call), std::string::npos) << chosen;
    EXPECT_NE(whole.find(kSeparator + chosen + kSeparator), std::string::npos) << chosen;
  }
}

// Every real-world script converts: exit status 0, nothing on standard error.
// The scripts, in name order, are dealt to shards that run side by side.
constexpr int kCorpusShards = 8;

class KorveltCorpusTest : public KorveltE2eTest, public testing::WithParamInterface<int> {};

TEST_P(KorveltCorpusTest, EveryCorpusScriptConverts) {
  namespace fs = std::filesystem;
  std::vector<fs::path> scripts;
  if (fs::exists(PELLADOR_CORPUS_DIR)) {
    for (const auto& e : fs::recursive_directory_iterator(PELLADOR_CORPUS_DIR))
      if (e.is_regular_file() && e.path().extension() == ".sql") scripts.push_back(e.path());
  }
  if (scripts.empty()) GTEST_SKIP() << "no corpus at " << PELLADOR_CORPUS_DIR;
  std::sort(scripts.begin(), scripts.end());
  for (size_t i = static_cast<size_t>(GetParam()); i < scripts.size(); i += kCorpusShards) {
    const fs::path& script = scripts[i];
    SCOPED_TRACE(script.string());
    std::remove(path("run.log").c_str());
    run_result r = run({"--silent", "--src=" + script.string(), "--dest=" + path("out.sql"),
                        "--logfile=" + path("run.log")});
    // A script of no routine (tables only) ends with its error, and no other.
    if (r.status != 0) {
      EXPECT_EQ(r.status, 255);
      EXPECT_NE(read_file(path("run.log")).find("No routine of '"), std::string::npos);
    }
    EXPECT_EQ(r.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Shard, KorveltCorpusTest, testing::Range(0, kCorpusShards));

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
  EXPECT_EQ(out, output_of({&expected[0], &expected[1]}));
  // The ALTER routine, then the one whose string and comment hold headers.
  EXPECT_EQ(expected[0].text.rfind("CREATE OR REPLACE PROCEDURE second (\r\n    va int)\r\nAS $$\r\nBEGIN\r\n    va := 2;\r\n", 0), 0u)
      << out;
  EXPECT_NE(out.find("CREATE OR REPLACE PROCEDURE wrapper ("), std::string::npos) << out;
  EXPECT_NE(out.find("= '\r\nCREATE PROCEDURE dbo.inner AS\r\n    SELECT 1';\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    /* old code:\r\n    CREATE PROCEDURE dbo.older AS\r\n    */\r\n"), std::string::npos) << out;
  EXPECT_EQ(count_of(out, "CREATE OR REPLACE PROCEDURE"), 2u) << out;
  for (const char* absent : {"GRANT", "IF OBJECT_ID", "SET ANSI_NULLS", "RETURN 0", "\r\r\n"}) {
    EXPECT_EQ(out.find(absent), std::string::npos) << absent << " in\n" << out;
  }
}

// A routine in each header form T-SQL accepts: blanks, tabs, line breaks and
// comments between the words, a quoted name right after the keyword.
const char kHeaderFormsScript[] =
    "CREATE\tPROCEDURE dbo.e2e_h1 AS\r\nPRINT 'h1'\r\nGO\r\n"
    "CREATE PROCEDURE\tdbo.e2e_h2 AS\r\nPRINT 'h2'\r\nGO\r\n"
    "CREATE PROC\te2e_h3 AS\r\nPRINT 'h3'\r\nGO\r\n"
    "CREATE FUNCTION\tdbo.e2e_h4() RETURNS INT AS\r\nBEGIN\r\n  RETURN 4\r\nEND\r\nGO\r\n"
    "CREATE\r\nPROCEDURE dbo.e2e_h5 AS\r\nPRINT 'h5'\r\nGO\r\n"
    "/* v2 */ CREATE PROCEDURE dbo.e2e_h6 AS\r\nPRINT 'h6'\r\nGO\r\n"
    "CREATE PROCEDURE[dbo].[e2e_h7] AS\r\nPRINT 'h7'\r\nGO\r\n"
    "CREATE -- new\r\nOR ALTER /* v3 */ PROCEDURE -- the name:\r\n  dbo.e2e_h8 AS\r\nPRINT 'h8'\r\nGO\r\n"
    "ALTER\tFUNCTION [e2e_h9]() RETURNS INT AS\r\nBEGIN\r\n  RETURN 9\r\nEND\r\nGO\r\n"
    "CREATE TRIGGER\t[dbo].[e2e_h10]ON[e2e_ht] AFTER INSERT AS\r\nPRINT 'h10'\r\nGO\r\n"
    "PRINT 'CREATE\r\nPROCEDURE dbo.e2e_text AS'\r\nGO\r\n";

TEST_F(KorveltE2eTest, EveryHeaderFormTSqlAcceptsIsFoundAndConverted) {
  write_file(path("headers.sql"), kHeaderFormsScript);
  run_result r = run({"--src=" + path("headers.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("': 10 stored procedures/functions found\r\n"), std::string::npos) << r.out;
  std::vector<converted> expected = expected_entries(path("headers.sql"));
  std::vector<std::string> names;
  std::vector<const converted*> entries;
  for (const converted& c : expected) {
    names.push_back(c.name);
    EXPECT_NE(r.out.find("Entry '" + c.name + "' converted"), std::string::npos) << r.out;
    entries.push_back(&c);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"dbo.e2e_h1", "dbo.e2e_h10", "dbo.e2e_h2", "dbo.e2e_h4", "dbo.e2e_h5",
                                             "dbo.e2e_h6", "dbo.e2e_h7", "dbo.e2e_h8", "e2e_h3", "e2e_h9"}));
  const std::string out = read_file(path("out.sql"));
  EXPECT_EQ(out, output_of(entries));
  EXPECT_EQ(out.find("Not converted"), std::string::npos) << out;
  EXPECT_EQ(out.find("e2e_text"), std::string::npos) << out;
  EXPECT_NE(out.find("PROCEDURE e2e_h7("), std::string::npos) << out;
}

// What the reader tells of the script's lines reaches the console's log file.
TEST_F(KorveltE2eTest, ReaderNoticesReachTheLogFile) {
  static const char kScript[] =
      "USE db\r\nGO\r\nCREATE PROCEDURE p AS\r\n-- caf\xE9\r\n-- \x93v2\x94\r\nSELECT 1 /* \0 */; DELETE FROM t\r\nGO\r\n";
  write_file(path("notes.sql"), std::string(kScript, sizeof kScript - 1));
  run_result r = run({"--src=" + path("notes.sql"), "--dest=" + path("out.sql"), "--logfile=" + path("run.log")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string log = read_file(path("run.log"));
  for (const char* line : {"Lines 1 to 2 of the source script are in no routine: skipped",
                           "Lines 4 to 5 of the source script are not UTF-8: read as Windows-1252",
                           "Line 6 of the source script holds a NUL byte: read as U+FFFD"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
  }
  const std::string out = read_file(path("out.sql"));
  EXPECT_NE(out.find("-- caf\xC3\xA9"), std::string::npos) << out;
  EXPECT_NE(out.find("DELETE FROM t"), std::string::npos) << out;
}

// A string that nothing closes fails its own routine, with the line it
// opened on; the routines after it convert.
TEST_F(KorveltE2eTest, StringLeftOpenFailsItsRoutineAndTheOnesAfterItConvert) {
  write_file(path("open.sql"),
             "CREATE PROCEDURE A AS\nSET @m = 'abc\nGO\nCREATE PROCEDURE B AS\nSELECT 2\nGO\n"
             "CREATE PROCEDURE C AS\nSELECT 'it''s'\nGO\n");
  run_result r = run({"--src=" + path("open.sql"), "--dest=" + path("out.sql"), "--logfile=" + path("run.log")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string error = "A: Line 2 of the source script opens a string that is never closed";
  EXPECT_NE(r.out.find(console_error(error)), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Entry 'A' converted"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entry 'B' converted"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Entry 'C' converted"), std::string::npos) << r.out;
  EXPECT_NE(read_file(path("run.log")).find(error), std::string::npos);
  const std::string out = read_file(path("out.sql"));
  EXPECT_EQ(out.find("abc"), std::string::npos) << out;
  EXPECT_NE(out.find("'it''s'"), std::string::npos) << out;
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

// What the console writes loads into PostgreSQL as it stands: the routines
// of a batch script, and a Windows-1252 script's text as UTF-8.
class KorveltPgTest : public KorveltE2eTest {
 protected:
  void SetUp() override {
    testing_pg::PgServer& server = testing_pg::PgServer::Get();
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.error().empty()) << server.error();
  }

  // What psql prints of `sql`, loaded with function bodies checked and
  // notices off; its messages in `errors`.
  static std::string Load(const std::string& sql, std::string* errors) {
    return testing_pg::PgServer::Get().RunScript(
        std::string(testing_pg::kCheckBodies) + "SET client_min_messages = warning;\n" + sql, errors);
  }

  // Converts `script` (its log in run.log), then loads `before`, the output
  // and `calls`.
  std::string ConvertAndCall(const std::string& script, const std::string& before, const std::string& calls,
                             std::string* errors) {
    write_file(path("in.sql"), script);
    run_result r = run({"--src=" + path("in.sql"), "--dest=" + path("out.sql"), "--logfile=" + path("run.log")});
    EXPECT_EQ(r.status, 0) << r.err;
    return Load(before + read_file(path("out.sql")) + "\n" + calls + "\n", errors);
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
  // A Windows-1252 comment in a later routine leaves an earlier one's UTF-8.
  const std::string mixed =
      "CREATE FUNCTION dbo.e2e_mixed () RETURNS NVARCHAR(20) AS\r\nBEGIN\r\n"
      "  RETURN N'caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC'\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION dbo.e2e_mixed2 () RETURNS INT AS\r\nBEGIN\r\n  -- \x93v2\x94 caf\xE9\r\n  RETURN 2\r\nEND\r\nGO\r\n";
  // The routine with a string left open fails alone.
  const std::string left_open =
      "CREATE PROCEDURE e2e_open AS\r\nBEGIN\r\n  DECLARE @m VARCHAR(10)\r\n  SET @m = 'abc\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION dbo.e2e_after_open () RETURNS VARCHAR(10) AS\r\nBEGIN\r\n  RETURN 'it''s'\r\nEND\r\nGO\r\n";
  // Routines and a type in schemas other than dbo, which the output creates
  // before the first object that needs each.
  const std::string schemas =
      "CREATE FUNCTION e2e_hr.e2e_calc (@a INT, @c e2e_hr.e2e_code) RETURNS INT AS\r\nBEGIN\r\n"
      "  RETURN @a + LEN(@c)\r\nEND\r\nGO\r\n"
      "CREATE TYPE [e2e_hr].[e2e_code] FROM VARCHAR(10) NOT NULL\r\nGO\r\n"
      "CREATE PROCEDURE [e2e_web].[e2e_search] @s NVARCHAR(10), @n INT OUTPUT AS\r\nBEGIN\r\n"
      "  SET @n = e2e_hr.e2e_calc(LEN(@s), 'x')\r\nEND\r\nGO\r\n";
  // The script's types, one over BIT made NOT NULL and one named as
  // PostgreSQL's name, and an INSTEAD OF trigger on a view the script does
  // not create. An earlier output's domain still NOT NULL loses it.
  const std::string own_types =
      "CREATE TYPE dbo.e2e_flag FROM bit NOT NULL\r\nGO\r\nCREATE TYPE [dbo].[Name] FROM nvarchar(128) NULL\r\nGO\r\n"
      "CREATE FUNCTION dbo.e2e_named (@n Name, @on e2e_flag = 1) RETURNS INT AS\r\nBEGIN\r\n"
      "  DECLARE @unset dbo.e2e_flag\r\n"
      "  RETURN CASE WHEN @on = 1 AND @unset IS NULL THEN LEN(@n) ELSE 0 END\r\nEND\r\nGO\r\n"
      "CREATE TRIGGER dbo.e2e_io ON dbo.e2e_io_v INSTEAD OF INSERT AS\r\n"
      "  INSERT INTO dbo.e2e_io_t (a) SELECT a * 10 FROM inserted\r\nGO\r\n";
  const std::string own_types_before =
      "SET client_min_messages = warning;\nDROP VIEW IF EXISTS e2e_io_v;\nDROP TABLE IF EXISTS e2e_io_t;\n"
      "CREATE TABLE e2e_io_t (a INT);\nCREATE VIEW e2e_io_v AS SELECT a FROM e2e_io_t;\n"
      "DROP DOMAIN IF EXISTS e2e_flag CASCADE;\nCREATE DOMAIN e2e_flag AS boolean NOT NULL;\n";
  // UTF-8 text, loaded by a psql whose client encoding is a Windows console's.
  const std::string utf8 =
      "CREATE FUNCTION dbo.e2e_enc () RETURNS NVARCHAR(20) AS\r\nBEGIN\r\n"
      "  RETURN N'caf\xC3\xA9 \xE2\x82\xAC'\r\nEND\r\nGO\r\n";
  const std::string batch = std::string(kBatchScript);
  // A literal over several lines holds the script's own line ends, as SQL
  // Server stores it: LEN counts them, stored texts keep their bytes, also
  // through dynamic SQL and a "..." string under QUOTED_IDENTIFIER OFF.
  auto multi_line = [](const std::string& end) {
    std::string script =
        "CREATE FUNCTION dbo.e2e_ml_len () RETURNS INT AS|BEGIN|  RETURN LEN('ab|cd')|END|GO|"
        "CREATE PROCEDURE dbo.e2e_ml_store AS|BEGIN|  DELETE FROM e2e_ml_t|"
        "  INSERT INTO e2e_ml_t (k, v) VALUES (1, 'a|b'), (2, N'c|d')|"
        "  EXEC ('INSERT INTO e2e_ml_t (k, v) VALUES (3, ''e|f'')')|END|GO|"
        "SET QUOTED_IDENTIFIER OFF|GO|"
        "CREATE FUNCTION dbo.e2e_ml_dq () RETURNS INT AS|BEGIN|  RETURN LEN(\"ab|cd\")|END|GO|";
    std::string text;
    for (char c : script) text += c == '|' ? end : std::string(1, c);
    return text;
  };
  const std::string ml_calls =
      "SELECT e2e_ml_len(), e2e_ml_dq();\nCALL e2e_ml_store();\n"
      "SELECT string_agg(replace(replace(v, E'\\r', '<CR>'), E'\\n', '<LF>'), ',' ORDER BY k) FROM e2e_ml_t;";
  const std::string ml_table = "DROP TABLE IF EXISTS e2e_ml_t;\nCREATE TABLE e2e_ml_t (k INT, v VARCHAR(20));\n";
  const std::string lf_result = "5|5\na<LF>b,c<LF>d,e<LF>f\n";
  const std::string crlf_result = "6|6\na<CR><LF>b,c<CR><LF>d,e<CR><LF>f\n";
  // A GO line ends its batch inside a block comment: the routine that
  // opened the comment fails, the ones up to its close are converted, and
  // the log names every CREATE.
  const std::string comment_at_go =
      "CREATE FUNCTION dbo.e2e_note_a () RETURNS INT AS\nBEGIN\n  /* note: the old body\n  RETURN 0\nEND\nGO\n"
      "CREATE FUNCTION dbo.e2e_note_b () RETURNS INT AS\nBEGIN\n  RETURN 2\nEND\nGO\n*/\n"
      "CREATE FUNCTION dbo.e2e_note_c () RETURNS INT AS\nBEGIN\n  /*\n"
      "  CREATE FUNCTION dbo.e2e_note_old () RETURNS INT\n  */\n  RETURN 3\nEND\nGO\n";
  struct Case {
    const char* what;
    std::string script;
    std::string calls;
    std::string result;
    std::string before;             // SQL run before the converted script
    std::vector<std::string> log;  // lines the log holds
  };
  const Case cases[] = {
      {"batches", batch, "CALL wrapper(1); CALL second(5);", "", ""},
      {"Windows-1252", cp1252, "SELECT e2e_note();", "caf\xC3\xA9 \xE2\x82\xAC 5\n", ""},
      {"a stub ALTERed", stub_then_alter, "SELECT e2e_stub();", "2\n", ""},
      {"header forms", kHeaderFormsScript,
       "CALL e2e_h1(); CALL e2e_h2(); CALL e2e_h3(); CALL e2e_h5(); CALL e2e_h6(); CALL e2e_h7(); CALL e2e_h8();\n"
       "INSERT INTO e2e_ht VALUES (1);\nSELECT e2e_h4() + e2e_h9();",
       "13\n", "CREATE TABLE IF NOT EXISTS e2e_ht (a INT);\n"},
      {"mixed encodings", mixed, "SELECT e2e_mixed() || e2e_mixed2();",
       "caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC" "2\n", ""},
      {"a string left open", left_open, "SELECT e2e_after_open();", "it's\n", ""},
      {"multi-line literals, LF", multi_line("\n"), ml_calls, lf_result, ml_table},
      {"multi-line literals, CR LF", multi_line("\r\n"), ml_calls, crlf_result, ml_table},
      {"multi-line literals, CR", multi_line("\r"), ml_calls, "5|5\na<CR>b,c<CR>d,e<CR>f\n", ml_table},
      {"multi-line literals, UTF-16LE, LF", utf16_of(multi_line("\n"), false), ml_calls, lf_result, ml_table},
      {"multi-line literals, UTF-16BE, CR LF", utf16_of(multi_line("\r\n"), true), ml_calls, crlf_result, ml_table},
      {"a comment left open at a GO line", comment_at_go,
       "SELECT e2e_note_b() + e2e_note_c(), (SELECT count(*) FROM pg_proc WHERE proname = 'e2e_note_a');", "5|0\n", "",
       {": 3 stored procedures/functions found",
        "dbo.e2e_note_a: Line 3 of the source script opens a comment that is still open at the GO line 6",
        "Entry 'dbo.e2e_note_b' converted", "Line 12 of the source script is in no routine: skipped",
        "Line 16 of the source script starts routine 'dbo.e2e_note_old' inside a comment opened at line 15: read as a "
        "comment",
        "Entry 'dbo.e2e_note_c' converted"}},
      {"schemas", schemas, "SELECT e2e_hr.e2e_calc(1, 'abc');\nCALL e2e_web.e2e_search('abcd', NULL);", "4\n5\n", ""},
      {"the script's types and an INSTEAD OF trigger", own_types,
       "INSERT INTO e2e_io_v VALUES (1), (2);\nSELECT sum(a) FROM e2e_io_t;\nSELECT e2e_named(repeat('x', 100));",
       "30\n100\n", own_types_before},
      // Six characters; read as WIN1252 the UTF-8 bytes would be nine.
      {"a WIN1252 client", utf8, "SELECT length(e2e_enc()), e2e_enc();", "6|caf\xC3\xA9 \xE2\x82\xAC\n",
       "SET client_encoding = 'WIN1252';\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errors;
    std::string out = ConvertAndCall(c.script, c.before, c.calls, &errors);
    const std::string log = read_file(path("run.log"));
    for (const std::string& line : c.log) EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(out, c.result);
  }
}

// T-SQL finds a routine by its name in any letter case, beyond ASCII too:
// the definition and every call write one form, so each call reaches its
// routine, and the log names no routine of the script as missing.
TEST_F(KorveltPgTest, RoutinesAreFoundInAnyLetterCase) {
  const std::string uber = "\xC3\x9C" "berweisung", uber_upper = "\xC3\x9C" "BERWEISUNG";  // Überweisung
  const std::string size = "Gr\xC3\xB6\xC3\x9F" "e", size_upper = "GR\xC3\x96\xC3\x9F" "E";  // Größe
  const std::string script =
      "CREATE PROCEDURE [dbo].[Close Order] @id INT, @total INT OUTPUT AS\r\nBEGIN\r\n"
      "  SET @total = dbo.NETTOTAL(@id) + dbo.[" + uber_upper + "](@id)\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION dbo.NetTotal (@id INT) RETURNS INT AS\r\nBEGIN\r\n  RETURN @id * 2\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION dbo.[" + uber + "] (@a INT) RETURNS INT AS\r\nBEGIN\r\n  RETURN @a + 100\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION dbo." + size + " (@a INT) RETURNS INT AS\r\nBEGIN\r\n  RETURN @a * 10\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION [dbo].[User] (@a INT) RETURNS INT AS\r\nBEGIN\r\n  RETURN @a + 1000\r\nEND\r\nGO\r\n"
      "CREATE FUNCTION dbo.[Order Lines] (@n INT) RETURNS TABLE AS\r\nRETURN (SELECT @n AS n)\r\nGO\r\n"
      "CREATE PROCEDURE dbo.Runner @x INT, @r INT OUTPUT AS\r\nBEGIN\r\n  DECLARE @t INT\r\n"
      "  EXEC [dbo].[close order] @id = @x, @total = @t OUTPUT\r\n"
      "  SELECT @r = @t + dbo." + size_upper + "(1) + dbo.[USER](0)\r\n"
      "    + (SELECT SUM(b.n) FROM dbo.[ORDER LINES](@x) a CROSS APPLY DBO.[order lines](a.n) b)\r\nEND\r\nGO\r\n"
      // Never called: the one call the log names.
      "CREATE FUNCTION dbo.Unused () RETURNS INT AS\r\nBEGIN\r\n  RETURN dbo.[Missing Fn](1)\r\nEND\r\nGO\r\n";
  std::string errors;
  // Close Order gives NetTotal's 10 + Überweisung's 105; then Größe's 10,
  // User's 1000 and the table function's 5.
  const std::string result = ConvertAndCall(script, "", "CALL runner(5, NULL);", &errors);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(result, "1130\n") << read_file(path("out.sql"));
  const std::string log = read_file(path("run.log"));
  const std::string missing = "kept as written: neither PostgreSQL, the support file nor the script defines it";
  size_t first = log.find(missing);
  EXPECT_NE(log.find("dbo.[Missing Fn]() " + missing), std::string::npos) << log;
  EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << log;
}

// A script converted and loaded again over an earlier output: each routine's
// new version replaces the old ones the converter made, whatever their
// parameters or kind; routines it did not make stay, and a drop that
// something depends on fails the load with PostgreSQL's message.
TEST_F(KorveltPgTest, ScriptLoadedAgainReplacesTheOlderVersionsOfItsRoutines) {
  auto function = [](const std::string& name, const std::string& parameters, int value) {
    return "CREATE FUNCTION " + name + " (" + parameters + ") RETURNS INT AS\r\nBEGIN\r\n  RETURN " +
           std::to_string(value) + "\r\nEND\r\nGO\r\n";
  };
  auto trigger = [](int value) {
    return "CREATE TRIGGER dbo.e2e_r7 ON dbo.e2e_r7_t AFTER INSERT AS\r\nBEGIN\r\n  INSERT INTO dbo.e2e_r7_log VALUES (" +
           std::to_string(value) + ")\r\nEND\r\nGO\r\n";
  };
  struct Case {
    const char* what;
    std::string first;   // the script as converted and loaded first
    std::string second;  // and then
    std::string calls;
    std::string result;
    std::string before = {};   // SQL run before the first output
    std::string between = {};  // and before the second
    std::string error = {};    // what the load's errors hold; empty: none
  };
  const Case cases[] = {
      {"another parameter type", function("dbo.e2e_r1", "@a INT", 1), function("dbo.e2e_r1", "@a VARCHAR(10)", 2),
       "SELECT count(*) FROM pg_proc WHERE proname = 'e2e_r1';\nSELECT e2e_r1(NULL);", "1\n2\n"},
      {"another parameter, an OUTPUT one",
       "CREATE PROCEDURE e2e_r2 @a INT AS\r\nSET @a = 1\r\nGO\r\n",
       "CREATE PROCEDURE e2e_r2 @a INT, @b INT OUTPUT AS\r\nSET @b = @a * 2\r\nGO\r\n",
       "SELECT count(*) FROM pg_proc WHERE proname = 'e2e_r2';\nCALL e2e_r2(3, NULL);", "1\n6\n"},
      {"a function become a procedure", function("e2e_r3", "@a INT", 1),
       "CREATE PROCEDURE e2e_r3 @a INT AS\r\nSET @a = 1\r\nGO\r\n",
       "SELECT string_agg(prokind::TEXT, ',') FROM pg_proc WHERE proname = 'e2e_r3';", "p\n"},
      {"in its own schema only", function("e2e_rs.e2e_r4", "@a INT", 1) + function("dbo.e2e_r4", "@a INT", 0),
       function("e2e_rs.e2e_r4", "@a VARCHAR(5)", 2),
       "SELECT count(*) FROM pg_proc WHERE proname = 'e2e_r4';\nSELECT e2e_r4(7), e2e_rs.e2e_r4('x');", "2\n0|2\n"},
      {"not a routine of the user's own", function("e2e_r5", "@a INT", 1), function("e2e_r5", "@a BIGINT", 2),
       "SELECT count(*) FROM pg_proc WHERE proname = 'e2e_r5';\nSELECT e2e_r5('x'::TEXT), e2e_r5(1::BIGINT);",
       "2\n9|2\n", "CREATE FUNCTION e2e_r5(a TEXT) RETURNS INT LANGUAGE sql AS 'SELECT 9';\n"},
      // The support file's two versions of the name stay.
      {"not the support file's", function("dbo.datediff_day", "@a INT", 1), function("dbo.datediff_day", "@a BIGINT", 2),
       "SELECT count(*) FROM pg_proc WHERE proname = 'datediff_day';\nSELECT datediff_day(1::BIGINT);\n"
       "SELECT datediff_day('2024-01-31'::timestamp, '2024-03-01'::timestamp);\nDROP FUNCTION datediff_day(BIGINT);",
       "3\n2\n30\n"},
      // A trigger of the same name on its table is replaced, not refused.
      {"a trigger loaded again", trigger(1), trigger(2),
       "INSERT INTO e2e_r7_t VALUES (1);\nSELECT string_agg(n::TEXT, ',') FROM e2e_r7_log;", "2\n",
       "DROP TABLE IF EXISTS e2e_r7_t, e2e_r7_log;\nCREATE TABLE e2e_r7_t (a INT);\nCREATE TABLE e2e_r7_log (n INT);\n"},
      // Loaded where the support file is not, the routine loads and the older
      // version stays, with a warning.
      {"without the support file", function("e2e_r8", "@a INT", 1), function("e2e_r8", "@a VARCHAR(10)", 2),
       "SELECT count(*) FROM pg_proc WHERE proname = 'e2e_r8';\nSELECT e2e_r8('x');\nROLLBACK;", "2\n2\n", "",
       "BEGIN;\nDROP PROCEDURE pellador_drop_older_versions(text, text, text);\n",
       "WARNING:  older versions of e2e_r8 are kept: the support file is not loaded\n"},
      {"a view on the old version", function("e2e_r6", "@a INT", 1), function("e2e_r6", "@a VARCHAR(10)", 2),
       "SELECT x FROM e2e_r6_view;", "1\n", "", "CREATE VIEW e2e_r6_view AS SELECT e2e_r6(1) AS x;\n",
       "ERROR:  cannot drop function e2e_r6(integer) because other objects depend on it\n"
       "DETAIL:  view e2e_r6_view depends on function e2e_r6(integer)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string outputs[2];
    for (int i = 0; i < 2; ++i) {
      write_file(path("in.sql"), i == 0 ? c.first : c.second);
      run_result r = run({"--src=" + path("in.sql"), "--dest=" + path("out.sql")});
      ASSERT_EQ(r.status, 0) << r.err;
      outputs[i] = read_file(path("out.sql"));
    }
    // One line before each routine, the rest is the support file's.
    const size_t call = outputs[1].find("CALL pellador_drop_older_versions('");
    ASSERT_NE(call, std::string::npos) << outputs[1];
    EXPECT_EQ(outputs[1].find("CREATE OR REPLACE", call), outputs[1].find("\r\n", call) + 2) << outputs[1];
    const size_t line = outputs[1].rfind("\r\n", call);
    EXPECT_EQ(outputs[1].compare(line == std::string::npos ? 0 : line + 2, 3, "DO "), 0) << outputs[1];
    std::string errors;
    std::string out =
        Load(c.before + outputs[0] + "\n" + c.between + outputs[1] + "\n" + c.calls + "\n", &errors);
    if (c.error.empty()) {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
    EXPECT_EQ(out, c.result);
  }
}

// A bare "$" is the money value 0, and a BEGIN ... END that stands alone
// ends where it ends: the routines load and give T-SQL's results, and the
// log calls no tally's name a function that nothing defines.
TEST_F(KorveltPgTest, BareMoneySignsAndBlocksAloneLoadAndRun) {
  const std::string tally =
      "CREATE FUNCTION dbo.e2e_tally (@n INT) RETURNS INT AS\r\nBEGIN\r\n"
      "  DECLARE @c INT, @m MONEY = $\r\n"
      "  SET @c = 0\r\n"
      "  ;WITH e1(z) AS (SELECT z FROM (VALUES ($),($),($)) x(z)), e2(z) AS (SELECT a.z FROM e1 a, e1 b)\r\n"
      "  SELECT @c = COUNT(*), @m = @m + SUM(z) + $-1 FROM (SELECT TOP (@n) z FROM e2) t\r\n"
      "  RETURN @c * 10 + @m\r\nEND\r\nGO\r\n";
  const std::string blocks =
      "CREATE PROCEDURE dbo.e2e_blocks @k INT AS\r\n"
      "  DECLARE @n INT\r\n"
      "  BEGIN SET @n = @k END UPDATE e2e_bt SET a = a + @n\r\n"
      "  BEGIN\r\n    BEGIN SET @n = @n * 2 END\r\n    INSERT INTO e2e_bt VALUES (@n)\r\n  END\r\nGO\r\n"
      "CREATE FUNCTION dbo.e2e_nested (@x INT) RETURNS INT AS\r\nBEGIN\r\n"
      "  DECLARE @r INT\r\n"
      "  BEGIN SET @r = @x END\r\n"
      "  IF @x > 0 BEGIN BEGIN SET @r = @r + 1 END END\r\n"
      "  BEGIN BEGIN SET @r = @r * 3 END END RETURN @r\r\nEND\r\nGO\r\n";
  struct Case {
    const char* what;
    std::string script;
    std::string calls;
    std::string result;
    std::string before;  // SQL run before the converted script
  };
  const Case cases[] = {
      {"a tally of $", tally, "SELECT e2e_tally(4), e2e_tally(20);", "39|89\n", ""},
      {"blocks alone", blocks,
       "INSERT INTO e2e_bt VALUES (1), (2);\nCALL e2e_blocks(3);\n"
       "SELECT string_agg(a::TEXT, ',' ORDER BY a) FROM e2e_bt;\nSELECT e2e_nested(2), e2e_nested(0);",
       "4,5,6\n9|0\n", "DROP TABLE IF EXISTS e2e_bt;\nCREATE TABLE e2e_bt (a INT);\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errors;
    std::string out = ConvertAndCall(c.script, c.before, c.calls, &errors);
    EXPECT_EQ(read_file(path("run.log")).find("kept as written"), std::string::npos) << read_file(path("run.log"));
    EXPECT_EQ(errors, "");
    EXPECT_EQ(out, c.result);
  }
}

// The script's types are entries of their own, written before the routines
// that name them, and the output loads a second time over the first.
TEST_F(KorveltPgTest, ScriptTypesLoadBeforeTheirRoutinesAndAgain) {
  const std::string script =
      "CREATE FUNCTION dbo.e2e_sum_lines (@lines dbo.e2e_lines READONLY, @code dbo.e2e_code) RETURNS INT AS\r\n"
      "BEGIN\r\n"
      "  RETURN (SELECT SUM(qty) FROM @lines WHERE name <> @code)\r\n"
      "END\r\n"
      "GO\r\n"
      "IF TYPE_ID('dbo.e2e_lines') IS NULL\r\n"
      "CREATE TYPE dbo.e2e_lines AS TABLE (id INT NOT NULL PRIMARY KEY, qty INT DEFAULT 1,\r\n"
      "  name NVARCHAR(20) NULL, INDEX ix_qty (qty))\r\n"
      "GO\r\n"
      "GRANT EXECUTE ON TYPE::dbo.e2e_lines TO public\r\n"
      "GO\r\n"
      "CREATE TYPE [dbo].[e2e_code] FROM varchar(10) NOT NULL\r\n"
      "GO\r\n";
  write_file(path("in.sql"), script);
  run_result r = run({"--src=" + path("in.sql"), "--dest=" + path("out.sql")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string out = read_file(path("out.sql"));
  size_t type = out.find("CREATE TYPE e2e_lines AS (");
  size_t domain = out.find("CREATE DOMAIN e2e_code AS");
  size_t function = out.find("FUNCTION e2e_sum_lines");
  ASSERT_NE(type, std::string::npos) << out;
  ASSERT_NE(domain, std::string::npos) << out;
  EXPECT_LT(type, function);
  EXPECT_LT(domain, function);
  EXPECT_EQ(out.find("GRANT"), std::string::npos) << out;
  std::string errors;
  std::string result = Load(
      "DROP FUNCTION IF EXISTS e2e_sum_lines; DROP TYPE IF EXISTS e2e_lines; DROP DOMAIN IF EXISTS e2e_code;\n" + out +
          "\n" + out + "\nSELECT e2e_sum_lines(ARRAY[ROW(1, 2, 'a')::e2e_lines, ROW(2, 5, 'b')::e2e_lines], 'b');\n",
      &errors);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(result, "2\n");
}

// A script of types and no routine is converted: the routines of another
// script load after its output. sp_addtype between batches makes a type as
// CREATE TYPE does; in one run with the routines, one named as PostgreSQL's
// own type is the script's in their parameters.
TEST_F(KorveltPgTest, TypesOfAScriptWithoutRoutinesAndOfSpAddType) {
  const std::string types =
      "EXEC sp_addtype tid, 'varchar(6)', 'NOT NULL'\r\n"
      "execute sp_addtype e2e_yes ,bit\r\n"
      "GO\r\n"
      "CREATE TYPE dbo.e2e_ids AS TABLE (id INT)\r\nGO\r\n";
  const std::string routines =
      "CREATE FUNCTION dbo.e2e_count_ids (@ids dbo.e2e_ids READONLY) RETURNS INT AS\r\n"
      "BEGIN\r\n  RETURN (SELECT COUNT(*) FROM @ids)\r\nEND\r\nGO\r\n";
  const std::string before =
      "DROP FUNCTION IF EXISTS e2e_count_ids; DROP FUNCTION IF EXISTS e2e_tid_len;\n"
      "DROP TYPE IF EXISTS e2e_ids; DROP DOMAIN IF EXISTS public.tid; DROP DOMAIN IF EXISTS e2e_yes;\n";
  write_file(path("types.sql"), types);
  write_file(path("routines.sql"), routines);
  run_result r = run({"--src=" + path("types.sql"), "--dest=" + path("types_pg.sql")});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  r = run({"--src=" + path("routines.sql"), "--dest=" + path("routines_pg.sql")});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string types_out = read_file(path("types_pg.sql"));
  EXPECT_NE(types_out.find("CREATE DOMAIN public.tid AS varchar(6) /* NOT NULL */;"), std::string::npos) << types_out;
  std::string errors;
  EXPECT_EQ(Load(before + types_out + "\n" + read_file(path("routines_pg.sql")) +
                     "\nSELECT e2e_count_ids(ARRAY[ROW(1), ROW(2)]::e2e_ids[]);\n",
                 &errors),
            "2\n");
  EXPECT_EQ(errors, "");

  const std::string tid_len =
      "CREATE FUNCTION dbo.e2e_tid_len (@t tid, @y e2e_yes) RETURNS INT AS\r\n"
      "BEGIN\r\n  RETURN LEN(@t) + CASE WHEN @y = 1 THEN 10 ELSE 0 END\r\nEND\r\nGO\r\n";
  EXPECT_EQ(ConvertAndCall(types + tid_len, before, "SELECT e2e_tid_len('BU1032', TRUE), e2e_tid_len(NULL, FALSE);", &errors),
            "16|\n");
  EXPECT_EQ(errors, "");
}

// A source that cannot be read, or of which no routine converts (none in
// it, or each one failed), leaves the old destination as it was: the run
// fails with its error on the console and in the log.
TEST_F(KorveltE2eTest, SourceThatCannotBeReadOrConvertsNothingLeavesTheOldDestination) {
  temp_folder side;  // the scripts and the log, away from the destination
  const std::string deep = "SELECT " + std::string(30000, '(') + "1" + std::string(30000, ')');
  const std::string reading = "Reading MS SQL stored procedures and functions...";
  auto nothing = [&](const std::string& source, int found, const std::string& errors) {
    return "done\nProcessing database '" + source + "': " + std::to_string(found) +
           " stored procedures/functions found\r\n" + errors +
           console_error("No routine of '" + source + "' was converted; the destination '" + path("out.sql") +
                         "' was left as it was.");
  };
  struct Case {
    std::string source;
    std::string bytes;  // written to the source first when not empty
    std::string out;    // after `reading`
  } cases[] = {
      {"/dev/zero", "", console_error("A line of the source script is longer than 67108864 bytes.")},
      {"/proc/self/mem", "", console_error("Failed to read from the source file /proc/self/mem: Input/output error")},
      {side / "tables.sql", "CREATE TABLE t (a INT)\nGO\nCREATE TABLE u (b VARCHAR(10))\nGO\n",
       nothing(side / "tables.sql", 0, "")},
      {side / "utf16.sql", utf16_of(kScript, false).substr(2), nothing(side / "utf16.sql", 0, "")},
      {side / "failing.sql",
       "CREATE PROCEDURE A AS\n" + deep + "\nGO\nCREATE PROCEDURE B AS\n" + deep + "\nGO\n",
       nothing(side / "failing.sql", 2,
               console_error("A: Statement nested too deeply") + console_error("B: Statement nested too deeply"))},
      // A type of the script converts, its routines fail: the old output stays.
      {side / "type_beside_failing.sql", "EXEC sp_addtype e2e_t, 'int'\nGO\nCREATE PROCEDURE A AS\n" + deep + "\nGO\n",
       nothing(side / "type_beside_failing.sql", 1,
               "Entry 'e2e_t' converted: 1 lines processed\r\n" + console_error("A: Statement nested too deeply"))},
      // Its only routine is written as a comment: no routine is converted.
      {side / "ddl_trigger.sql", "CREATE TRIGGER audit ON DATABASE FOR CREATE_TABLE AS\nPRINT 'x'\nGO\n",
       nothing(side / "ddl_trigger.sql", 1,
               console_error("audit: Not converted: a trigger on DDL or logon events; written commented out"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    if (c.bytes.empty() && !file_exists(c.source)) continue;
    if (!c.bytes.empty()) write_file(c.source, c.bytes);
    write_file(path("out.sql"), "old");
    std::remove((side / "run.log").c_str());
    run_result r = run({"--src=" + c.source, "--dest=" + path("out.sql"), "--logfile=" + (side / "run.log")});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, reading + c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("out.sql")), "old");
    EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"out.sql"}));
    // The error's last line, as the log has it.
    const std::string error = c.out.substr(c.out.rfind("Error:\n") + 7, c.out.size() - c.out.rfind("Error:\n") - 8);
    EXPECT_NE(read_file(side / "run.log").find(error), std::string::npos) << read_file(side / "run.log");
  }
}

TEST_F(KorveltE2eTest, SourceWithoutReadPermissionIsNamed) {
  SKIP_AS_ROOT();
  write_file(path("locked.sql"), kScript);
  ASSERT_EQ(chmod(path("locked.sql").c_str(), 0200), 0);
  run_result r = run({"--src=" + path("locked.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "Reading MS SQL stored procedures and functions..." +
                       console_error("Failed to read from the source file " + path("locked.sql") + ": Permission denied"));
  EXPECT_FALSE(file_exists(path("out.sql")));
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

// Memory running out, shown by an address-space limit the program starts
// under: the run ends with the error and keeps the old destination. The
// tokens of one long routine outgrow what the limit leaves them, so the
// token pool runs out in the middle of a text, and the next text must not
// be handed a block that was never there.
TEST_F(KorveltE2eTest, MemoryRunningOutEndsTheRunAndKeepsTheOldDestination) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
#endif
  std::string script = "CREATE PROCEDURE p AS\nBEGIN\n  DECLARE @a INT = 0\n";
  while (script.size() < (size_t{4} << 20)) script += "  SET @a = @a + 1\n";
  script += "END\n";
  write_file(path("long.sql"), script);
  write_file(path("out.sql"), "old");
  wrapper_ = {"/bin/sh", "-c", "ulimit -v 150000 && exec \"$0\" \"$@\""};
  run_result r = run({"--src=" + path("long.sql"), "--dest=" + path("out.sql")});
  wrapper_.clear();
  EXPECT_EQ(r.status, 255) << r.out << r.err;
  EXPECT_EQ(r.err, "std::bad_alloc\n") << r.out;
  EXPECT_EQ(read_file(path("out.sql")), "old");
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
  EXPECT_EQ(read_file(path("target.sql")), output_of({&expected[0], &expected[1], &expected[2]}));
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
  EXPECT_EQ(read_file(path("out.sql")), output_of({&expected[0], &expected[1], &expected[2]}));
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

// A run whose output was written ends with 0 when the settings cannot be
// stored, saying so in one line on standard error.
TEST_F(KorveltE2eTest, SettingsThatCannotBeStoredLeaveTheStatusAtZero) {
  write_file(path("three.sql"), kScript);
  write_file(home_ / "cfg", "a file where the configuration folder should be");
  run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.err, "Cannot write the settings file " + settings_file() + ": Not a directory\n");
  EXPECT_NE(r.out.find("3 stored procedures/functions found"), std::string::npos) << r.out;
  EXPECT_TRUE(file_exists(path("out.sql")));
}

// What stands in the settings file's place is refused before anything is
// read or written, or written through when it is a link to a file.
TEST_F(KorveltE2eTest, SettingsFileThatIsNoRegularFileIsRefusedAndALinkIsWrittenThrough) {
  write_file(path("three.sql"), kScript);
  const std::string target = path("real_settings");
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string out;  // the error; empty: the run succeeds
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(settings_file().c_str(), 0600), 0); },
       console_error("Cannot use the settings file " + settings_file() + ": it is a FIFO")},
      {"a link to a device", [&] { ASSERT_EQ(symlink("/dev/null", settings_file().c_str()), 0); },
       console_error("Cannot use the settings file " + settings_file() + ": it is a device")},
      {"a folder", [&] { std::filesystem::create_directory(settings_file()); },
       console_error("Cannot use the settings file " + settings_file() + ": it is a folder")},
      {"a link to a file", [&] {
         write_file(target, "");
         ASSERT_EQ(symlink(target.c_str(), settings_file().c_str()), 0);
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(home_ / "cfg");
    std::filesystem::create_directories(home_ / "cfg/Corvantis/Pellador");
    std::remove(path("out.sql").c_str());
    c.make();
    run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql")});
    EXPECT_EQ(r.err, "");
    if (!c.out.empty()) {
      EXPECT_EQ(r.status, 255);
      EXPECT_EQ(r.out, c.out);
      EXPECT_FALSE(file_exists(path("out.sql")));
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.out;
    struct stat st {};
    ASSERT_EQ(lstat(settings_file().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(read_file(target).find("\ndest=SZ:" + path("out.sql") + "\n"), std::string::npos) << read_file(target);
  }
}

// A value that is no UTF-8 ends the run before anything is written: the
// destination remembered from the last run is not written over.
TEST_F(KorveltE2eTest, OptionValueThatIsNoUtf8LeavesTheRememberedDestinationAlone) {
  write_file(path("three.sql"), kScript);
  ASSERT_EQ(run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")}).status, 0);
  write_file(path("first.sql"), "kept");
  const std::string settings = read_file(settings_file());
  struct Case {
    std::vector<std::string> arguments;
    std::string option;
  } cases[] = {
      {{"--dest=" + path("out\xff.sql")}, "--dest="},
      {{"--src=" + path("caf\xe9.sql")}, "--src="},
      {{"--profile=" + path("p\xff.vdkc")}, "--profile="},
      {{"--logfile=" + path("run\xff.log")}, "--logfile="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, console_error("The value of " + c.option + " is not valid UTF-8"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("first.sql")), "kept");
    EXPECT_EQ(read_file(settings_file()), settings);
  }
}

// A profile that cannot be read or sets nothing known is a level-1 error;
// the remembered source and destination are never used in its place.
TEST_F(KorveltE2eTest, BadProfileIsRefusedAndUnknownKeysAreLogged) {
  write_file(path("three.sql"), kScript);
  ASSERT_EQ(run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")}).status, 0);
  write_file(path("first.sql"), "kept");
  const std::string profile = path("p.vdkc");
  const std::string no_setting = console_error("The profile " + profile + " holds no setting of a conversion");
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string out;
  } cases[] = {
      {"a misspelled section", [&] { write_file(profile, "[Generic setting]\r\nsrc=" + path("three.sql") + "\r\n"); },
       no_setting},
      {"misspelled keys", [&] { write_file(profile, "[Generic settings]\r\nsource=" + path("three.sql") + "\r\n"); },
       no_setting},
      {"a key before the first section", [&] { write_file(profile, "dest=" + path("x.sql") + "\r\n[Generic settings]\r\n"); },
       console_error("Cannot read the profile " + profile + ": line 1 stands before the first section")},
      {"/dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", profile.c_str()), 0); },
       console_error("Cannot read the profile " + profile + ": it is a device")},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(profile.c_str(), 0600), 0); },
       console_error("Cannot read the profile " + profile + ": it is a FIFO")},
      {"a folder", [&] { std::filesystem::create_directory(profile); },
       console_error("Cannot read the profile " + profile + ": it is a folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(profile);
    c.make();
    run_result r = run({"--profile=" + profile});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("first.sql")), "kept");
  }

  // Known keys are used beside unknown ones, which the log names.
  std::filesystem::remove_all(profile);
  write_file(profile, "[Generic settings]\r\nscr=/typo.sql\r\ndest=" + path("second.sql") +
                          "\r\nlogfile=" + path("run.log") + "\r\n[MS SQL Server settings]\r\ndirect mode=0\r\n");
  run_result r = run({"--profile=" + profile});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(file_exists(path("second.sql")));
  EXPECT_EQ(read_file(path("first.sql")), "kept");
  EXPECT_NE(read_file(path("run.log")).find("Profile " + profile + ": unknown key 'scr' in [Generic settings] ignored"),
            std::string::npos);
}


// A profile's value that is no UTF-8 ends the run as an option's does.
TEST_F(KorveltE2eTest, ProfileValueThatIsNoUtf8LeavesTheRememberedDestinationAlone) {
  write_file(path("three.sql"), kScript);
  ASSERT_EQ(run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")}).status, 0);
  write_file(path("first.sql"), "kept");
  const std::string settings = read_file(settings_file());
  const std::string profile = path("p.vdkc");
  struct Case {
    std::string line;
    std::string key;
  } cases[] = {
      {"dest=" + path("out\xff.sql"), "dest"},
      {"logfile=" + path("caf\xe9.log"), "logfile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    write_file(profile, "[Generic settings]\r\n" + c.line + "\r\n[MS SQL Server settings]\r\ndirect mode=0\r\n");
    run_result r = run({"--profile=" + profile});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, console_error("The value of " + c.key + "= in the profile " + profile + " is not valid UTF-8"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("first.sql")), "kept");
    EXPECT_EQ(read_file(settings_file()), settings);
    EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"first.sql", "p.vdkc", "three.sql"}));
  }
}

// Unknown keys and sections reach the log file wherever it is named: before
// the profile, after it, or in it.
TEST_F(KorveltE2eTest, UnknownProfileKeysAreLoggedWhateverTheOrderOfTheOptions) {
  write_file(path("three.sql"), kScript);
  const std::string profile = path("p.vdkc"), own_log = path("own.vdkc");
  const std::string body = "[Generic settings]\r\nscr=/typo.sql\r\nsrc=" + path("three.sql") + "\r\ndest=" +
                           path("out.sql") + "\r\n[MS SQL Server settings]\r\ndirect mode=0\r\n[Extra]\r\nk=v\r\n";
  write_file(profile, body);
  write_file(own_log, body + "[Generic settings]\r\nlogfile=" + path("run.log") + "\r\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string profile;
  } cases[] = {
      {{"--profile=" + profile, "--logfile=" + path("run.log")}, profile},
      {{"--logfile=" + path("run.log"), "--profile=" + profile}, profile},
      {{"--profile=" + profile, "--silent", "--logfile=" + path("run.log")}, profile},
      {{"--profile=" + own_log}, own_log},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::remove(path("run.log").c_str());
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string log = "\r\n" + read_file(path("run.log"));
    for (const std::string& line : {"Profile " + c.profile + ": unknown key 'scr' in [Generic settings] ignored",
                                    "Profile " + c.profile + ": unknown section [Extra] ignored"}) {
      size_t at = log.find("\r\n" + line + "\r\n");
      EXPECT_NE(at, std::string::npos) << line << "\n" << log;
      EXPECT_EQ(log.find("\r\n" + line + "\r\n", at + 1), std::string::npos) << line;
    }
  }
}

// A profile whose chosen entries are all missing from the script ends with
// an error naming them and keeps the old destination; one that finds some
// converts those and logs the others.
TEST_F(KorveltE2eTest, ProfileChoosingNoEntryOfTheScriptKeepsTheOldDestination) {
  write_file(path("three.sql"), kScript);
  auto profile_of = [&](const std::vector<std::wstring>& chosen) {
    udb_profile profile;
    profile.set_value(L"Generic settings", L"src", tk_utf8_to_wstring(path("three.sql")));
    profile.set_value(L"Generic settings", L"dest", tk_utf8_to_wstring(path("out.sql")));
    profile.set_value(L"Generic settings", L"logfile", tk_utf8_to_wstring(path("run.log")));
    profile.set_value(L"MS SQL Server settings", L"direct mode", L"0");
    for (const std::wstring& name : chosen) profile.set_value(udb_section_tables, name, L"");
    EXPECT_TRUE(profile.store(tk_utf8_to_wstring(path("run.vdkc"))));
  };
  profile_of({L"X", L"dbo.Y"});
  write_file(path("out.sql"), "old");
  run_result none = run({"--profile=" + path("run.vdkc")});
  EXPECT_EQ(none.status, 255);
  const std::string error = console_error("None of the selected entries is in '" + path("three.sql") + "': 'X', 'dbo.Y'");
  EXPECT_EQ(none.out, "Reading MS SQL stored procedures and functions...done\n" + error) << none.out;
  EXPECT_EQ(none.err, "");
  EXPECT_EQ(read_file(path("out.sql")), "old");
  EXPECT_NE(read_file(path("run.log")).find("None of the selected entries is in"), std::string::npos);
  EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"out.sql", "run.log", "run.vdkc", "three.sql"}));
  EXPECT_FALSE(file_exists(settings_file()));

  profile_of({L"X", L"A"});
  run_result some = run({"--profile=" + path("run.vdkc")});
  EXPECT_EQ(some.status, 0) << some.out;
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(read_file(path("out.sql")), kEncodingLine + kSeparator + expected[0].written);
  EXPECT_NE(read_file(path("run.log")).find("\r\nItem 'X' not found\r\n"), std::string::npos);
}

// The settings file is neither the destination nor the log, by any name; a
// settings file that is a link keeps its target's permission bits.
TEST_F(KorveltE2eTest, SettingsFileIsRefusedAsDestinationOrLogAndALinkedOneKeepsItsMode) {
  write_file(path("three.sql"), kScript);
  ASSERT_EQ(run({"--src=" + path("three.sql"), "--dest=" + path("first.sql")}).status, 0);
  const std::string settings = read_file(settings_file());
  ASSERT_EQ(symlink(settings_file().c_str(), path("settings.sql").c_str()), 0);
  const std::string dest_refusal =
      console_error("Destination file is the settings file.\nPlease give another destination file name.");
  const std::string log_refusal = console_error("Log file is the settings file.\nPlease give another log file name.");
  const std::string src = "--src=" + path("three.sql");
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{src, "--dest=" + settings_file()}, dest_refusal},
      {{src, "--dest=" + path("settings.sql")}, dest_refusal},
      {{src, "--dest=" + path("out.sql"), "--logfile=" + settings_file()}, log_refusal},
      {{src, "--dest=" + path("out.sql"), "--logfile=" + path("settings.sql")}, log_refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(settings_file()), settings);
    EXPECT_FALSE(file_exists(path("out.sql")));
  }

  // Moved elsewhere and linked to, readable by others.
  const std::string target = path("shared_settings");
  ASSERT_EQ(std::rename(settings_file().c_str(), target.c_str()), 0);
  ASSERT_EQ(chmod(target.c_str(), 0644), 0);
  ASSERT_EQ(symlink(target.c_str(), settings_file().c_str()), 0);
  run_result r = run({src, "--dest=" + path("second.sql")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(read_file(target).find("\ndest=SZ:" + path("second.sql") + "\n"), std::string::npos) << read_file(target);
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A log that cannot be written ends the run with exit status 255 and an
// error naming it: the old destination stays, as after any failed run.
TEST_F(KorveltE2eTest, LogThatCannotBeWrittenFailsTheRunAndKeepsTheOldDestination) {
  write_file(path("three.sql"), kScript);
  struct Case {
    std::string log;
    std::string err;  // empty: not checked (the refusal of a read-only file when not root)
  } cases[] = {
      {"/dev/full", "Cannot write the log file /dev/full: No space left on device\n"},
      {"/proc/version", geteuid() == 0 ? "Cannot write the log file /proc/version: " : ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    if (!file_exists(c.log)) continue;
    write_file(path("out.sql"), "old");
    run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql"), "--logfile=" + c.log});
    EXPECT_EQ(r.status, 255) << r.out << r.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_EQ(read_file(path("out.sql")), "old");
    EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"out.sql", "three.sql"}));
  }
}

// Reads a pipe to its end.
std::string read_all(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// A log path that is the profile read is refused before anything is written
// to it; a link is written through to its file; /dev/stderr and /dev/stdout
// into pipes are written.
TEST_F(KorveltE2eTest, ProfileAsLogOrDestinationIsRefusedAndOtherPathsAreWritten) {
  write_file(path("three.sql"), kScript);
  udb_profile profile;
  profile.set_value(L"MS SQL Server settings", L"direct mode", L"0");
  profile.set_value(L"Generic settings", L"logfile", tk_utf8_to_wstring(path("self.vdkc")));
  ASSERT_TRUE(profile.store(tk_utf8_to_wstring(path("self.vdkc"))));
  const std::string self_profile = read_file(path("self.vdkc"));
  udb_profile own_dest;
  own_dest.set_value(L"MS SQL Server settings", L"direct mode", L"0");
  own_dest.set_value(L"Generic settings", L"src", tk_utf8_to_wstring(path("three.sql")));
  own_dest.set_value(L"Generic settings", L"dest", tk_utf8_to_wstring(path("dest.vdkc")));
  ASSERT_TRUE(own_dest.store(tk_utf8_to_wstring(path("dest.vdkc"))));
  const std::string dest_profile = read_file(path("dest.vdkc"));
  udb_profile plain;
  plain.set_value(L"MS SQL Server settings", L"direct mode", L"0");
  ASSERT_TRUE(plain.store(tk_utf8_to_wstring(path("p.vdkc"))));
  const std::string plain_profile = read_file(path("p.vdkc"));
  ASSERT_EQ(symlink(path("p.vdkc").c_str(), path("p-link.log").c_str()), 0);
  const std::string refusal = console_error("Log file is the profile file itself.\nPlease give another log file name.");
  const std::string dest_refusal =
      console_error("Destination file is the profile file itself.\nPlease give another destination file name.");
  const std::string src = "--src=" + path("three.sql"), dest = "--dest=" + path("out.sql");
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"--profile=" + path("p.vdkc"), "--logfile=" + path("p.vdkc"), src, dest}, refusal},
      {{"--logfile=" + path("p.vdkc"), "--profile=" + path("p.vdkc"), src, dest}, refusal},
      {{"--logfile=" + path("p-link.log"), "--profile=" + path("p.vdkc"), src, dest}, refusal},
      {{"--profile=" + path("self.vdkc"), src, dest}, refusal},
      {{"--profile=" + path("p.vdkc"), src, "--dest=" + path("p.vdkc")}, dest_refusal},
      {{"--dest=" + path("p-link.log"), "--profile=" + path("p.vdkc"), src}, dest_refusal},
      {{"--profile=" + path("dest.vdkc")}, dest_refusal},
      {{"--profile=" + path("dest.vdkc"), "--logfile=" + path("run.log")}, dest_refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    run_result r = run(c.arguments);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("p.vdkc")), plain_profile);
    EXPECT_EQ(read_file(path("self.vdkc")), self_profile);
    EXPECT_EQ(read_file(path("dest.vdkc")), dest_profile);
    EXPECT_FALSE(file_exists(path("out.sql")));
  }
  EXPECT_NE(read_file(path("run.log")).find("Destination file is the profile file itself."), std::string::npos);

  // Through a link to its file, which stays a link.
  write_file(path("real.log"), "old log");
  ASSERT_EQ(symlink(path("real.log").c_str(), path("link.log").c_str()), 0);
  run_result linked = run({"--logfile=" + path("link.log"), src, dest});
  EXPECT_EQ(linked.status, 0) << linked.out;
  EXPECT_NE(read_file(path("real.log")).find("Entry 'C' converted: "), std::string::npos);
  EXPECT_EQ(read_file(path("real.log")).find("old log"), std::string::npos);
  struct stat st;
  ASSERT_EQ(lstat(path("link.log").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  std::remove(path("out.sql").c_str());

  // /dev/stderr and /dev/stdout into pipes.
  std::vector<converted> expected = expected_entries(path("three.sql"));
  ASSERT_EQ(expected.size(), 3u);
  const std::string output = output_of({&expected[0], &expected[1], &expected[2]});
  struct PipeCase {
    std::vector<std::string> arguments;
    int stream;            // the program's stream that is a pipe
    std::string contains;  // in what came through the pipe
  } pipe_cases[] = {
      {{"--logfile=/dev/stderr", src, dest}, 2, "Entry 'C' converted: "},
      {{"--silent", src, "--dest=/dev/stdout"}, 1, output},
      {{"--logfile=/dev/stderr", "--silent", src, "--dest=/dev/stdout"}, 1, output},
  };
  for (const PipeCase& c : pipe_cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    pid_t pid = start(c.arguments, c.stream == 1 ? ends[1] : -1, c.stream == 2 ? ends[1] : -1);
    close(ends[1]);
    std::string got = read_all(ends[0]);
    close(ends[0]);
    ASSERT_GT(pid, 0);
    run_result r = finish(pid);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(got.find(c.contains), std::string::npos) << got;
    if (c.stream == 1) {
      EXPECT_EQ(got, output);
    }
  }
}

// The replaced destination keeps its permission bits and, as far as the
// program may set them, its owner and group.
TEST_F(KorveltE2eTest, ReplacedDestinationKeepsItsModeOwnerAndGroup) {
  write_file(path("three.sql"), kScript);
  struct Case {
    mode_t mode;
    bool other_owner;  // root only
  } cases[] = {{0600, false}, {0640, false}, {02775, false}, {0640, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (c.other_owner && geteuid() != 0) continue;
    write_file(path("out.sql"), "old");
    ASSERT_EQ(chmod(path("out.sql").c_str(), c.mode), 0);
    if (c.other_owner) {
      ASSERT_EQ(chown(path("out.sql").c_str(), 4321, 8765), 0);
    }
    struct stat before {}, after {};
    ASSERT_EQ(stat(path("out.sql").c_str(), &before), 0);
    run_result r = run({"--src=" + path("three.sql"), "--dest=" + path("out.sql")});
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(stat(path("out.sql").c_str(), &after), 0);
    EXPECT_NE(read_file(path("out.sql")), "old");
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    std::remove(path("out.sql").c_str());
  }
}

TEST_F(KorveltE2eTest, DestinationNamesUpToTheNameLimitAreWritten) {
  write_file(path("three.sql"), kScript);
  for (size_t length : {247, 248, 250, 255}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'x') + ".sql";
    for (bool old_file : {false, true}) {
      if (old_file) write_file(path(name), "old");
      run_result r = run({"--src=" + path("three.sql"), "--dest=" + path(name)});
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_NE(read_file(path(name)).find("CREATE"), std::string::npos);
      EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"three.sql", name}));
    }
    std::remove(path(name).c_str());
  }
}

// A script long enough to convert for a while.
std::string long_script() {
  std::string script;
  for (int i = 0; i < 12000; ++i) {
    script += "CREATE PROCEDURE p" + std::to_string(i) + " @a INT\nAS\nBEGIN\n";
    for (int k = 0; k < 20; ++k) script += "  UPDATE t SET c = c + " + std::to_string(k) + " WHERE id = @a\n";
    script += "END\nGO\n";
  }
  return script;
}

// Whether the folder holds the hidden new file of "out.sql".
bool has_new_file(const std::string& folder) {
  for (const std::string& name : names_in(folder))
    if (name.rfind(".out.sql.", 0) == 0) return true;
  return false;
}

// Interrupted while the output is written: the new file is removed and the
// program ends by the signal; the old destination stays. SIGPIPE comes from
// a closed pipe on standard output, as with `| head`.
TEST_F(KorveltE2eTest, InterruptedRunLeavesNoNewFileAndEndsByTheSignal) {
  write_file(path("long.sql"), long_script());
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal_number));
    write_file(path("out.sql"), "old");
    int ends[2] = {-1, -1};
    if (signal_number == SIGPIPE) {
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
      fcntl(ends[0], F_SETFL, O_NONBLOCK);  // the test's end only
    }
    pid_t pid = start({"--src=" + path("long.sql"), "--dest=" + path("out.sql")}, ends[1], -1);
    if (ends[1] >= 0) close(ends[1]);
    ASSERT_GT(pid, 0);
    // Waits until the new file is there (or the program has ended).
    bool seen = false;
    for (int i = 0; i < 120000 && !seen; ++i) {
      if (ends[0] >= 0) {
        char buffer[4096];
        while (read(ends[0], buffer, sizeof buffer) > 0) {
        }
      }
      seen = has_new_file(work_.path());
      if (!seen) usleep(500);
      siginfo_t info{};
      if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) break;
    }
    if (signal_number == SIGPIPE) {
      close(ends[0]);  // the next progress line meets a pipe nobody reads
    } else {
      kill(pid, signal_number);
    }
    run_result r = finish(pid);
    EXPECT_TRUE(seen);
    EXPECT_EQ(r.status, 1000 + signal_number) << r.out << r.err;
    EXPECT_EQ(read_file(path("out.sql")), "old");
    EXPECT_EQ(names_in(work_.path()), (std::vector<std::string>{"long.sql", "out.sql"}));
  }
}

}  // namespace
