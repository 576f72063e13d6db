// The console program in direct mode against the TDS test server: the
// connection, the database test, the catalogue queries and the converted file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MSS/tds_fixture.h"
#include "TK/tk_test_support.h"
#include "app/console/korvelt_process.h"
#include "app/run/vdk_load_sql.h"
#include "sqlparser/sqlparser.h"

namespace {

using tds_test::tds_server;

const std::string kEntrySeparator = "\r\n--\r\n--\r\n--\r\n\r\n";

// The routines of direct_e2e.json, by qualified name.
std::string long_routine() {
  std::string text = "CREATE PROCEDURE dbo.a AS\r\nBEGIN\r\n";
  for (int i = 0; i < 1200; ++i)
    text += "  PRINT 'a line of the long routine, long enough to make a hundred kilobytes in all';\r\n";
  return text + "END\r\n";
}

const std::vector<std::pair<std::string, std::string>>& served_routines() {
  static const std::vector<std::pair<std::string, std::string>> routines = {
      {"dbo.a", long_routine()},
      {"dbo.b", "CREATE PROCEDURE dbo.b AS\r\nSELECT 2\r\n"},
      {"dbo.t", "CREATE TRIGGER dbo.t ON dbo.x AFTER INSERT AS\r\nBEGIN\r\n  PRINT 't'\r\nEND\r\n"},
      {"sales.c", "CREATE FUNCTION sales.c() RETURNS INT AS\r\nBEGIN\r\n  RETURN 3\r\nEND\r\n"},
  };
  return routines;
}

const char kQuery1[] =
    "SELECT SPECIFIC_SCHEMA+'.'+ROUTINE_NAME, ROUTINE_TYPE, "
    "CASE WHEN uses_quoted_identifier = 0 THEN N'SET QUOTED_IDENTIFIER OFF'+NCHAR(13)+NCHAR(10)+N'GO'+NCHAR(13)+NCHAR(10) "
    "ELSE N'' END+definition FROM INFORMATION_SCHEMA.ROUTINES, "
    "SYS.SQL_MODULES WHERE ROUTINE_TYPE IN ('FUNCTION','PROCEDURE') AND object_id = "
    "OBJECT_ID(QUOTENAME(SPECIFIC_SCHEMA)+'.'+QUOTENAME(ROUTINE_NAME)) ORDER BY LEN(definition) ASC";
const char kQuery2[] =
    "SELECT SCHEMA_NAME(so.schema_id)+'.'+so.name, "
    "CASE WHEN sm.uses_quoted_identifier = 0 THEN N'SET QUOTED_IDENTIFIER OFF'+NCHAR(13)+NCHAR(10)+N'GO'+NCHAR(13)+NCHAR(10) "
    "ELSE N'' END+sm.definition from sys.objects so LEFT JOIN sys.sql_modules sm "
    "ON so.object_id = sm.object_id WHERE so.type='TR'";

struct converted_entry {
  std::string name;
  std::string text;
  int32_t lines = 0;
};

// The routine as the output holds it, with the SQL the run puts around it;
// `schemas`: those the routines before it made.
converted_entry convert(const std::string& name, const std::string& text, std::set<std::string>& schemas) {
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  char* out = nullptr;
  uint32_t length = 0;
  converted_entry c{name, "", 0};
  parser.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &length, &c.lines);
  std::unique_ptr<char[]> owned(out);
  if (out == nullptr) return c;
  entry_frame frame = vdk_entry_frame(parser.OutputObjects(), schemas);
  c.text = frame.before + std::string(out, length) + frame.after;
  return c;
}

size_t first_difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

class KorveltDirectTest : public korvelt_process_test {
 protected:
  // The tests' own driver list: a missing "ODBC Driver 18 for SQL Server", then FreeTDS.
  void SetUp() override { extra_env_.push_back(std::string("ODBCSYSINI=") + PELLADOR_ODBC_DIR); }

  // Runs the program with the server's address.
  run_result run_direct(const tds_server& server, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--mssqlh=" + server.host());
    return run(arguments);
  }
};

TEST_F(KorveltDirectTest, ConvertsTheRoutinesOfADatabase) {
  tds_server server("direct_e2e.json");
  ASSERT_TRUE(server.running()) << server.failure();
  run_result r = run_direct(server, {"--mssqlu=u", "--mssqlp=p", "--src=db", "--dest=" + path("out.sql"),
                                     "--logfile=" + path("run.log")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");

  std::string out =
      "Connecting to MS SQL server...done\n"
      "Reading MS SQL stored procedures and functions...done\n"
      "Processing database 'db': 4 stored procedures/functions found\r\n";
  std::string file = kEncodingLine;
  std::set<std::string> schemas;
  for (const auto& [name, text] : served_routines()) {
    converted_entry c = convert(name, text, schemas);
    out += "Entry '" + name + "' converted: " + std::to_string(c.lines) + " lines processed\r\n";
    if (file != kEncodingLine) file += kEntrySeparator;
    file += c.text;
  }
  EXPECT_EQ(r.out, out);
  // The 100 KB routine arrived whole.
  std::string written = read_file(path("out.sql"));
  EXPECT_TRUE(written == file) << "written " << written.size() << " bytes of " << file.size()
                               << ", the first difference at " << first_difference(written, file);
  // The schema of sales.c, before its routine.
  EXPECT_LT(written.find("CREATE SCHEMA IF NOT EXISTS sales;"), written.find("FUNCTION sales.c")) << written;

  // The catalogue queries, in order, each byte for byte.
  std::vector<std::string> expected = {"SELECT @@VERSION", "SELECT name from master.sys.databases ORDER BY name",
                                       kQuery1, kQuery2};
  std::vector<std::string> seen;
  for (const std::string& b : server.batches()) {
    for (const std::string& e : expected) {
      if (b == e) seen.push_back(b);
    }
  }
  EXPECT_EQ(seen, expected);

  auto logins = server.logins();
  ASSERT_GE(logins.size(), 2u);
  EXPECT_EQ(logins.front().database, "");
  EXPECT_EQ(logins.back().database, "db");
  for (const auto& l : logins) EXPECT_TRUE(l.accepted) << l.user;
}

TEST_F(KorveltDirectTest, AMissingDatabaseEndsTheRun) {
  tds_server server("direct_e2e.json");
  ASSERT_TRUE(server.running()) << server.failure();
  run_result r = run_direct(server, {"--mssqlu=u", "--mssqlp=p", "--src=nodb", "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "Connecting to MS SQL server...done\n");
  EXPECT_EQ(r.err, "Database 'nodb' does not exist\n");
}

TEST_F(KorveltDirectTest, AWrongPasswordIsReported) {
  tds_server server("direct_e2e.json");
  ASSERT_TRUE(server.running()) << server.failure();
  run_result r = run_direct(server, {"--mssqlu=u", "--mssqlp=wrong", "--src=db", "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "Connecting to MS SQL server...Error:\nInvalid user name or password.\n");
  EXPECT_TRUE(server.batches().empty());
}

// A refused login returns through the error handler, so the server and login
// become the next run's defaults; a missing database ends the process at once
// and stores nothing.
TEST_F(KorveltDirectTest, ARefusedLoginStoresTheSettingsAMissingDatabaseDoesNot) {
  tds_server server("direct_e2e.json");
  ASSERT_TRUE(server.running()) << server.failure();
  ASSERT_EQ(run_direct(server, {"--mssqlu=u", "--mssqlp=p", "--src=nodb", "--dest=" + path("out.sql")}).status, 255);
  EXPECT_FALSE(file_exists(settings_file()));

  ASSERT_EQ(run_direct(server, {"--mssqlu=u", "--mssqlp=wrong", "--src=db", "--dest=" + path("out.sql")}).status, 255);
  std::string settings = read_file(settings_file());
  EXPECT_NE(settings.find(server.host()), std::string::npos) << settings;
  EXPECT_EQ(settings.find("wrong"), std::string::npos) << settings;  // the password is never stored
}

TEST_F(KorveltDirectTest, ARefusedDatabaseIsReported) {
  tds_server server("refused_db.json");
  ASSERT_TRUE(server.running()) << server.failure();
  run_result r = run_direct(server, {"--mssqlu=u", "--mssqlp=p", "--src=db", "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_NE(r.out.find("User 'u' does not have permission to access database 'db'"), std::string::npos) << r.out;
}

// Passwords reach the server as typed and never reach the log.
TEST_F(KorveltDirectTest, PasswordsArriveIntactAndAreNotLogged) {
  for (const std::string password : {"p;w", "a}b"}) {
    SCOPED_TRACE(password);
    tds_server server("direct_e2e.json", {{"u", password}});
    ASSERT_TRUE(server.running()) << server.failure();
    std::string log = path("run.log");
    run_result r = run_direct(server, {"--mssqlu=u", "--mssqlp=" + password, "--src=nodb",
                                       "--dest=" + path("out.sql"), "--logfile=" + log});
    EXPECT_EQ(r.err, "Database 'nodb' does not exist\n");
    auto logins = server.logins();
    ASSERT_FALSE(logins.empty());
    for (const auto& l : logins) EXPECT_EQ(l.password, password);
    std::string text = read_file(log);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(password), std::string::npos) << text;
  }
}

TEST_F(KorveltDirectTest, APasswordThatWouldEndItsValueIsRefused) {
  tds_server server("direct_e2e.json", {{"u", "x};y"}});
  ASSERT_TRUE(server.running()) << server.failure();
  run_result r = run_direct(server, {"--mssqlu=u", "--mssqlp=x};y", "--src=db", "--dest=" + path("out.sql")});
  EXPECT_EQ(r.status, 255);
  EXPECT_TRUE(server.logins().empty());
  EXPECT_EQ((r.out + r.err).find("x};y"), std::string::npos);
}

// A profile without "direct mode" runs in the mode the last run left (direct
// mode on a fresh machine); when it names no server either, a failed
// connection says so and how the profile asks for a script.
TEST_F(KorveltDirectTest, AProfileNamingNoServerSaysItRunsInDirectMode) {
  tds_server server("direct_e2e.json");
  ASSERT_TRUE(server.running()) << server.failure();
  const std::string profile = path("p.vdkc");
  const std::string note = " The profile " + profile +
                           " names no server and runs in direct mode (the mode of the last run, when it sets none); "
                           "for a T-SQL script, put the line 'direct mode=0' under [MS SQL Server settings] in it.";
  const std::string refused = "Connecting to MS SQL server...Error:\nInvalid user name or password.";
  struct Case {
    const char* what;
    bool fresh;          // no earlier run: no settings file
    std::string server;  // the profile's server line
    std::string out;     // empty: only the note is checked
  } cases[] = {
      {"the server of the last run", false, "", refused + note + "\n"},
      {"a server named", false, "server=" + server.host() + "\r\n", refused + "\n"},
      {"a fresh machine: the local server", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(home_ / "cfg");
    if (!c.fresh) {
      // A run that stores the server and the login, and direct mode.
      ASSERT_EQ(run_direct(server, {"--mssqlu=u", "--mssqlp=wrong", "--src=db", "--dest=" + path("out.sql")}).status,
                255);
      ASSERT_TRUE(file_exists(settings_file()));
    }
    write_file(profile, "[Generic settings]\r\nsrc=db\r\ndest=" + path("out.sql") +
                            "\r\n[MS SQL Server settings]\r\n" + c.server + "password=wrong\r\n");
    run_result r = run({"--profile=" + profile});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "");
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out);
    } else {
      EXPECT_EQ(r.out.substr(0, 36), "Connecting to MS SQL server...Error:") << r.out;
      EXPECT_GT(r.out.size(), note.size() + 1) << r.out;
      EXPECT_EQ(r.out.substr(r.out.size() - note.size() - 1), note + "\n") << r.out;
    }
    EXPECT_FALSE(file_exists(path("out.sql")));
  }
}

// A JSON string of the text.
std::string json_text(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += ch;
    }
  }
  return out + "\"";
}

// A scenario of the TDS test server for database "db", which holds these
// procedures (qualified name, definition) and no trigger.
std::string procedures_scenario(const std::vector<std::pair<std::string, std::string>>& procedures) {
  std::string rows;
  for (const auto& [name, text] : procedures)
    rows += (rows.empty() ? "[" : ", [") + json_text(name) + ", \"PROCEDURE\", " + json_text(text) + "]";
  const std::string name_column = R"j({"name": "", "type": "nvarchar", "length": 257})j";
  const std::string text_column = R"j({"name": "definition", "type": "nvarchar", "length": "max"})j";
  return R"j({"logins": {"u": "p"}, "queries": [
  {"text": "SELECT @@VERSION", "results": [{"columns": [{"name": "", "type": "nvarchar", "length": 300}],
    "rows": [["Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64)"]]}]},
  {"text": "SELECT name from master.sys.databases ORDER BY name",
    "results": [{"columns": [{"name": "name", "type": "nvarchar", "length": 128}], "rows": [["db"]]}]},
  {"text": )j" + json_text(kQuery1) + R"j(, "results": [{"columns": [)j" + name_column +
         R"j(, {"name": "ROUTINE_TYPE", "type": "nvarchar", "length": 20}, )j" + text_column + R"j(],
    "rows": [)j" + rows + R"j(]}]},
  {"text": )j" + json_text(kQuery2) + R"j(, "results": [{"columns": [)j" + name_column + ", " + text_column +
         R"j(], "rows": []}]}]}
)j";
}

// A routine chosen by a profile converts as in the run of every routine of
// the database: the others, such as the procedure it calls, are learnt too.
TEST_F(KorveltDirectTest, RoutineChosenAloneConvertsAsInTheWholeRun) {
  write_file(path("calls.json"),
             procedures_scenario({{"dbo.UseRandomString", "CREATE PROCEDURE dbo.UseRandomString AS\r\nBEGIN\r\n"
                                                          "  EXEC dbo.CreateRandomString 5, NULL\r\nEND\r\n"},
                                  {"dbo.CreateRandomString", "CREATE PROCEDURE dbo.CreateRandomString @n INT, "
                                                             "@s VARCHAR(10) OUTPUT AS\r\nSET @s = 'x'\r\n"}}));
  tds_server server(path("calls.json"));
  ASSERT_TRUE(server.running()) << server.failure();
  run_result whole_run = run_direct(server, {"--mssqlu=u", "--mssqlp=p", "--src=db", "--dest=" + path("all.sql")});
  ASSERT_EQ(whole_run.status, 0) << whole_run.out << whole_run.err;
  const std::string whole = kEntrySeparator + read_file(path("all.sql")).substr(strlen(kEncodingLine)) + kEntrySeparator;

  // Written by hand: a stored profile leaves the password out.
  write_file(path("chosen.vdkc"), "[Generic settings]\nsrc=db\ndest=" + path("chosen.sql") +
                                      "\n[MS SQL Server settings]\ndirect mode=1\nserver=" + server.host() +
                                      "\nlogin=u\npassword=p\nwindows authentication=0\n"
                                      "[Selected Tables]\ndbo.UseRandomString=\n");
  run_result r = run({"--profile=" + path("chosen.vdkc")});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("1 stored procedures/functions found"), std::string::npos) << r.out;
  const std::string chosen = read_file(path("chosen.sql")).substr(strlen(kEncodingLine));
  // The OUTPUT parameter of the callee is given a variable.
  EXPECT_NE(chosen.find("CALL CreateRandomString(5, call_arg1);"), std::string::npos) << chosen;
  EXPECT_NE(whole.find(kEntrySeparator + chosen + kEntrySeparator), std::string::npos) << chosen;
}

}  // namespace
