// What the tests that follow the docs' pages share: the pages' fenced blocks,
// and a fixture with a database of the tests' PostgreSQL and a shell that
// finds it as a reader's shell does.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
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

namespace page_test {

inline const std::string kSource = PELLADOR_SOURCE_DIR;
// The system's Python, which the system's psycopg2 belongs to.
inline constexpr const char* kSystemPython = "/usr/bin/python3";

// A fenced block of a page: its info word ("sh", "sql", "text", ...) and its
// lines, without the fence's indentation.
struct page_block {
  std::string info;
  std::string text;
};

inline std::string page_text(const std::string& page) { return read_file(kSource + "/docs/" + page); }

// The fenced blocks of a page, in order; of the section under the "## "
// heading `section` alone when one is named.
inline std::vector<page_block> fenced_blocks(const std::string& page, const std::string& section = "") {
  std::istringstream in(page);
  std::vector<page_block> blocks;
  bool inside_section = section.empty();
  bool inside_block = false;
  size_t indent = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(' ');
    const std::string_view body = first == std::string::npos ? std::string_view() : std::string_view(line).substr(first);
    if (!inside_block && line.rfind("## ", 0) == 0) {
      if (!section.empty()) inside_section = line == "## " + section;
      continue;
    }
    if (body.rfind("```", 0) == 0) {
      if (inside_block) {
        inside_block = false;
      } else if (inside_section) {
        inside_block = true;
        indent = first;
        blocks.push_back({std::string(body.substr(3)), ""});
      }
      continue;
    }
    if (inside_block) blocks.back().text += (line.size() >= indent ? line.substr(indent) : std::string()) + "\n";
  }
  return blocks;
}

struct shell_result {
  int status = -1;
  std::string out;
  std::string err;
};

// A database of the tests' PostgreSQL under a name of the test's own (test
// programs share the run's server), which a page's "shop" stands for.
class page_pg_test : public korvelt_process_test {
 protected:
  // Names the test's database, or skips the test without a server.
  void name_database(const std::string& prefix) {
    testing_pg::PgServer& server = testing_pg::PgServer::Get();
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.error().empty()) << server.error();
    static std::atomic<int> count{0};
    database_ = prefix + std::to_string(getpid()) + "_" + std::to_string(count++);
  }

  // Creates the database with the support file loaded.
  void create_with_support_file() {
    const std::string& server = testing_pg::PgServer::Get().dir();
    std::string errors;
    testing_pg::RunPsql(server, "postgres", streams_.path(), "CREATE DATABASE \"" + database_ + "\";\n", &errors);
    ASSERT_EQ(errors, "");
    ASSERT_EQ(testing_pg::LoadScriptFile(server, database_, streams_.path(), kSource + "/sql/pellador_support.sql"), "");
  }

  void TearDown() override {
    if (database_.empty()) return;
    std::string errors;
    testing_pg::RunPsql(testing_pg::PgServer::Get().dir(), "postgres", streams_.path(),
                        "DROP DATABASE IF EXISTS \"" + database_ + "\" WITH (FORCE);\n", &errors);
  }

  // A page's text with the database's name in place of "shop".
  std::string with_database(const std::string& text) const {
    return std::regex_replace(text, std::regex(R"(\bshop\b)"), database_);
  }

  // Runs a page's command lines in the work folder, "shop" the database, the
  // server found as the pages say: PGHOST names its socket's folder, PGUSER
  // the user.
  shell_result run_shell(const std::string& commands) {
    const std::string script = streams_ / "commands.sh";
    write_file(script, "set -e\nunset PGPORT PGDATABASE PGSERVICE PGOPTIONS\nexport PATH='" +
                           std::string(testing_pg::ServerProcess::kBin) + "':\"$PATH\" PGHOST='" +
                           testing_pg::PgServer::Get().dir() + "' PGUSER=postgres PSQLRC=/dev/null HOME='" +
                           home_.path() + "' XDG_CONFIG_HOME='" + (home_ / "cfg") + "'\ncd '" + work_.path() +
                           "'\n" + with_database(commands));
    const std::string out = streams_ / "shell.out", err = streams_ / "shell.err";
    const int status = std::system(("/bin/sh '" + script + "' > '" + out + "' 2> '" + err + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
  }

  // Runs a page's Python example with the system's Python.
  shell_result run_python(const std::string& example) {
    write_file(streams_ / "example.py", with_database(example));
    return run_shell(std::string(kSystemPython) + " '" + (streams_ / "example.py") + "'");
  }

  // psycopg2 is what the pages' examples use; CI must have it.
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

}  // namespace page_test
