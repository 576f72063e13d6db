// The client developer's section of docs/calling-routines.md, followed as it is
// printed: its T-SQL saved and converted by the program, loaded with its
// table into a new database, and each Python example run by the system's
// Python, which must print what the page shows after it. The page is read
// itself, so that it and the program cannot drift; so is the support file,
// whose table of SQL Server's errors the page gives.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_test_support.h"
#include "app/console/korvelt_process.h"
#include "sqlparser/pg_load.h"

#ifndef PELLADOR_SOURCE_DIR
#error "PELLADOR_SOURCE_DIR must name the project's top folder"
#endif

namespace {

namespace fs = std::filesystem;

const std::string kSource = PELLADOR_SOURCE_DIR;
// The heading of the page's section for client developers.
constexpr std::string_view kClientSection = "## What a client developer finds different";
// The file the page saves its T-SQL in.
constexpr const char* kScriptName = "customers.sql";
// The system's Python, which the system's psycopg2 belongs to.
constexpr const char* kSystemPython = "/usr/bin/python3";

std::string page_section() {
  const std::string page = read_file(kSource + "/docs/calling-routines.md");
  const size_t at = page.find("\n" + std::string(kClientSection) + "\n");
  if (at == std::string::npos) return "";
  const size_t end = page.find("\n## ", at + 1);
  return page.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// A fenced block: its info word ("tsql", "sh", "python", "text") and lines.
struct fenced_block {
  std::string info;
  std::string text;
};

std::vector<fenced_block> fenced_blocks(const std::string& section) {
  std::istringstream in(section);
  std::vector<fenced_block> blocks;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      if (!inside) blocks.push_back({line.substr(3), ""});
      inside = !inside;
    } else if (inside) {
      blocks.back().text += line + "\n";
    }
  }
  return blocks;
}

// The rows of the page's table of SQLSTATEs (`state` | `condition` | number |
// severity), a line "state number severity" each, so that a difference shows
// as the lines that differ; the conditions go to *conditions.
std::string page_errors(const std::string& section, std::string* conditions) {
  static const std::regex row(R"(^ *\| `(\w{5})` \| `(\w+)` \| (\d+) \| (\d+) \|)");
  std::istringstream in(section);
  std::string lines;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    lines += m[1].str() + " " + m[3].str() + " " + m[4].str() + "\n";
    *conditions += m[1].str() + " " + m[2].str() + "\n";
  }
  return lines;
}

// The rows of the support file's system_error: ('state', pattern, number, severity, ends_batch).
std::string support_file_errors() {
  const std::string text = read_file(kSource + "/sql/pellador_support.sql");
  const size_t at = text.find("CREATE OR REPLACE FUNCTION system_error(");
  if (at == std::string::npos) return "";
  const std::string body = text.substr(at, text.find("\n$$;", at) - at);
  static const std::regex row(R"(\('(\w{5})', (?:NULL|'[^']*'),\s*(\d+), (\d+), (?:true|false)\))");
  std::string lines;
  for (std::sregex_iterator m(body.begin(), body.end(), row), end; m != end; ++m)
    lines += (*m)[1].str() + " " + (*m)[2].str() + " " + (*m)[3].str() + "\n";
  return lines;
}

// The page gives the support file's table, row for row in its order, so that
// a row added or changed there shows here.
TEST(ClientPageTest, TableOfSqlStatesIsTheSupportFiles) {
  const std::string section = page_section();
  ASSERT_FALSE(section.empty()) << "docs/calling-routines.md has no section '" << kClientSection << "'";
  std::string conditions;
  const std::string support = support_file_errors();
  ASSERT_FALSE(support.empty()) << "no rows of system_error found in the support file";
  EXPECT_EQ(page_errors(section, &conditions), support);
}

struct shell_result {
  int status = -1;
  std::string out;
  std::string err;
};

// A new database of the tests' PostgreSQL with the support file loaded, as
// the database of the page's examples has it.
class ClientPagePgTest : public korvelt_process_test {
 protected:
  void SetUp() override {
    testing_pg::PgServer& server = testing_pg::PgServer::Get();
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.error().empty()) << server.error();
    static std::atomic<int> count{0};
    const std::string name = "client_page_" + std::to_string(getpid()) + "_" + std::to_string(count++);
    std::string errors;
    testing_pg::RunPsql(server.dir(), "postgres", streams_.path(), "CREATE DATABASE \"" + name + "\";\n", &errors);
    ASSERT_EQ(errors, "");
    database_ = name;
    ASSERT_EQ(testing_pg::LoadScriptFile(server.dir(), database_, streams_.path(), kSource + "/sql/pellador_support.sql"), "");
  }

  void TearDown() override {
    if (database_.empty()) return;
    std::string errors;
    testing_pg::RunPsql(testing_pg::PgServer::Get().dir(), "postgres", streams_.path(),
                        "DROP DATABASE IF EXISTS \"" + database_ + "\" WITH (FORCE);\n", &errors);
  }

  // A page's text with this test's database in place of "shop".
  std::string with_database(const std::string& text) const {
    return std::regex_replace(text, std::regex(R"(\bshop\b)"), database_);
  }

  // Runs commands in the work folder, whose build/KORVELT is the program, as
  // a reader runs them: the server found by PGHOST and PGUSER.
  shell_result run_shell(const std::string& commands) {
    const std::string script = streams_ / "commands.sh";
    write_file(script, "set -e\nunset PGPORT PGDATABASE PGSERVICE PGOPTIONS\nexport PATH='" +
                           std::string(testing_pg::ServerProcess::kBin) + "':\"$PATH\" PGHOST='" +
                           testing_pg::PgServer::Get().dir() + "' PGUSER=postgres PSQLRC=/dev/null HOME='" +
                           home_.path() + "' XDG_CONFIG_HOME='" + (home_ / "cfg") + "'\ncd '" + work_.path() +
                           "'\n" + commands);
    const std::string out = streams_ / "shell.out", err = streams_ / "shell.err";
    const int status = std::system(("/bin/sh '" + script + "' > '" + out + "' 2> '" + err + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
  }

  // psycopg2 is what the page's examples use; CI must have it.
  bool python_has_psycopg2() {
    if (run_shell(std::string(kSystemPython) + " -c 'import psycopg2'").status == 0) return true;
    if (testing_pg::MissingServerFails(std::getenv("CI")))
      ADD_FAILURE() << "no psycopg2 for " << kSystemPython << " (CI is set: python3-psycopg2 is required)";
    else
      std::cerr << "no psycopg2 for " << kSystemPython << ": the Python examples are not run\n";
    return false;
  }

  std::string database_;
};

// The script saved and converted, the table and the routines loaded, then
// each example in order on the same database, as a reader follows them.
TEST_F(ClientPagePgTest, ExamplesRunAsPrinted) {
  const std::vector<fenced_block> blocks = fenced_blocks(page_section());
  ASSERT_FALSE(blocks.empty()) << "docs/calling-routines.md has no examples under '" << kClientSection << "'";
  fs::create_directory(path("build"));
  fs::create_symlink(KORVELT_PATH, path("build/KORVELT"));
  const bool python = python_has_psycopg2();
  for (size_t i = 0; i < blocks.size(); ++i) {
    const fenced_block& b = blocks[i];
    SCOPED_TRACE(b.info + " block:\n" + b.text);
    shell_result r;
    if (b.info == "tsql") {
      write_file(path(kScriptName), b.text);
      continue;
    } else if (b.info == "sh") {
      r = run_shell(with_database(b.text));
    } else if (b.info == "python") {
      if (!python) continue;
      write_file(streams_ / "example.py", with_database(b.text));
      r = run_shell(std::string(kSystemPython) + " '" + (streams_ / "example.py") + "'");
    } else {
      continue;
    }
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // What it prints is the text block after it, or nothing.
    const bool shown = i + 1 < blocks.size() && blocks[i + 1].info == "text";
    EXPECT_EQ(r.out, shown ? blocks[i + 1].text : "");
  }
}

// Each condition the table names is the SQLSTATE beside it, as PL/pgSQL and
// psycopg2's error classes know it.
TEST_F(ClientPagePgTest, ConditionsOfTheTableAreTheirSqlStates) {
  std::string conditions;
  page_errors(page_section(), &conditions);
  ASSERT_FALSE(conditions.empty());
  std::istringstream in(conditions);
  std::string script;
  for (std::string state, condition; in >> state >> condition;)
    script += "DO $$BEGIN RAISE SQLSTATE '" + state + "'; EXCEPTION WHEN " + condition + " THEN NULL; END$$;\n";
  std::string errors;
  testing_pg::RunPsql(testing_pg::PgServer::Get().dir(), database_, streams_.path(), script, &errors);
  EXPECT_EQ(errors, "") << script;
}

}  // namespace
