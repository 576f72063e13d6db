// The console program in direct mode against the TDS test server, where the
// catalogue gives what a script would not: a NUL inside a routine's text, a
// refused catalogue query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "MSS/tds_fixture.h"
#include "TK/tk_test_support.h"
#include "TK/tk_utils.h"
#include "app/run/vdk_db_source.h"
#include "app/run/vdk_load_sql.h"
#include "app/console/korvelt_process.h"
#include "sqlparser/sqlparser.h"

namespace {

using tds_test::tds_server;

// A scenario of database "db" whose routine query gets `routines_answer`
// (a "results" or an "error" member) and whose trigger query gets no row.
std::string catalogue_scenario(const std::string& routines_answer) {
  const std::string text_column = R"j({"name": "definition", "type": "nvarchar", "length": "max"})j";
  return R"j({"logins": {"u": "p"}, "queries": [
  {"text": "SELECT @@VERSION", "results": [{"columns": [{"name": "", "type": "nvarchar", "length": 300}],
    "rows": [["Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64)"]]}]},
  {"text": "SELECT name from master.sys.databases ORDER BY name",
    "results": [{"columns": [{"name": "name", "type": "nvarchar", "length": 128}], "rows": [["db"]]}]},
  {"text": ")j" + tk_wstring_to_utf8(vdk_routines_query) + R"j(", )j" + routines_answer + R"j(},
  {"text": ")j" + tk_wstring_to_utf8(vdk_triggers_query) +
         R"j(", "results": [{"columns": [{"name": "", "type": "nvarchar", "length": 257}, )j" + text_column +
         R"j(], "rows": []}]}]}
)j";
}

std::string converted_routine(const std::string& text) {
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  char* out = nullptr;
  uint32_t length = 0;
  int32_t lines = 0;
  parser.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &length, &lines);
  std::unique_ptr<char[]> owned(out);
  if (out == nullptr) return std::string();
  std::set<std::string> schemas;
  entry_frame frame = vdk_entry_frame(parser.OutputObjects(), schemas);
  return frame.before + std::string(out, length) + frame.after;
}

class KorveltCatalogueTest : public korvelt_process_test {
 protected:
  // The tests' own driver list: a missing "ODBC Driver 18 for SQL Server", then FreeTDS.
  void SetUp() override { extra_env_.push_back(std::string("ODBCSYSINI=") + PELLADOR_ODBC_DIR); }

  run_result run_on(const tds_server& server) {
    return run({"--mssqlh=" + server.host(), "--mssqlu=u", "--mssqlp=p", "--src=db", "--dest=" + path("out.sql"),
                "--logfile=" + path("run.log")});
  }
};

// A NUL inside a routine's text reads as U+FFFD, as in a script: the text
// after it is converted too, and the log tells of it.
TEST_F(KorveltCatalogueTest, ANulInARoutineReadsAsAReplacementCharacter) {
  const std::string name_column = R"j({"name": "", "type": "nvarchar", "length": 257})j";
  write_file(path("nul.json"),
             catalogue_scenario(R"j("results": [{"columns": [)j" + name_column +
                                R"j(, {"name": "ROUTINE_TYPE", "type": "nvarchar", "length": 20},
    {"name": "definition", "type": "nvarchar", "length": "max"}],
    "rows": [["dbo.p", "PROCEDURE", "CREATE PROCEDURE dbo.p AS\r\nBEGIN\r\n  PRINT 'a\u0000b'\r\n  SELECT 1\r\nEND\r\n"]]}])j"));
  tds_server server(path("nul.json"));
  ASSERT_TRUE(server.running()) << server.failure();
  run_result r = run_on(server);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Entry 'dbo.p' converted"), std::string::npos) << r.out;

  const std::string written = read_file(path("out.sql"));
  EXPECT_EQ(written, kEncodingLine + converted_routine("CREATE PROCEDURE dbo.p AS\r\nBEGIN\r\n  PRINT 'a\xEF\xBF\xBD"
                                       "b'\r\n  SELECT 1\r\nEND\r\n"));
  EXPECT_NE(written.find("a\xEF\xBF\xBD"
                         "b'"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("END"), std::string::npos) << written;
  const std::string log = read_file(path("run.log"));
  EXPECT_NE(log.find("Entry 'dbo.p' of the database holds a NUL byte: read as U+FFFD"), std::string::npos) << log;
}

// A catalogue query that fails with an error the code table maps is
// reported with the server's own text after the program's, on the console
// and in the log.
TEST_F(KorveltCatalogueTest, AFailedCatalogueQueryShowsTheServersText) {
  struct Case {
    const char* what;
    int number;
    int severity;
    std::string server_text;
    std::string mapped;  // as the log has it; the console puts blanks for the line breaks
  } cases[] = {
      {"refused", 229, 14,
       "The SELECT permission was denied on the object 'ROUTINES', database 'mssqlsystemresource', schema "
       "'INFORMATION_SCHEMA'.",
       "You are not allowed to access MS SQL database. Ask your\nsystem administrator to grant you necessary "
       "privileges."},
      {"missing", 208, 16, "Invalid object name 'INFORMATION_SCHEMA.ROUTINES'.", "The specified table does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path("failed.json"),
               catalogue_scenario(R"j("error": {"number": )j" + std::to_string(c.number) + R"j(, "state": 5, "class": )j" +
                                  std::to_string(c.severity) + R"j(, "message": ")j" + c.server_text + "\"}"));
    std::remove(path("run.log").c_str());
    tds_server server(path("failed.json"));
    ASSERT_TRUE(server.running()) << server.failure();
    run_result r = run_on(server);
    EXPECT_EQ(r.status, 255);
    std::string shown = c.mapped;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(r.out,
              "Connecting to MS SQL server...done\n"
              "Reading MS SQL stored procedures and functions...Error:\n" +
                  shown + " " + c.server_text + "\n");
    const std::string log = read_file(path("run.log"));
    EXPECT_NE(log.find(c.mapped + "\n" + c.server_text), std::string::npos) << log;
  }
}

}  // namespace
