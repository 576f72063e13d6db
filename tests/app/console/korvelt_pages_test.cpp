// The pages a new user follows, followed as they are printed: the sample is
// converted as the set-up script converts it, the steps of the tables page's
// worked example and the calls of the calling page run on a new database of
// the tests' PostgreSQL, and each prints what the page shows after it.
// The pages themselves are read, so that a page and the program cannot drift.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "page_test_support.h"

namespace {

namespace fs = std::filesystem;

using page_test::fenced_blocks;
using page_test::kSource;
using page_test::page_block;
using page_test::page_text;
using page_test::shell_result;

// What a page's printed output and a run's have in common: a psql table's
// cells without their padding, times without their value (each run has its
// own), no blanks at the ends of lines, no empty lines at the end.
std::string normalized(const std::string& text) {
  static const std::regex time(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(\.\d+)?)");
  std::istringstream in(std::regex_replace(text, time, "<time>"));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const bool table_line = line.find('|') != std::string::npos ||
                            (!line.empty() && line.find_first_not_of("-+") == std::string::npos);
    if (table_line) {
      std::string cells;
      std::string cell;
      auto end_cell = [&](char separator) {
        const size_t a = cell.find_first_not_of(' ');
        const size_t b = cell.find_last_not_of(' ');
        std::string trimmed = a == std::string::npos ? "" : cell.substr(a, b - a + 1);
        if (!trimmed.empty() && trimmed.find_first_not_of('-') == std::string::npos) trimmed = "-";
        cells += trimmed;
        if (separator != '\0') cells += separator;
        cell.clear();
      };
      for (char c : line) {
        if (c == '|' || c == '+') end_cell(c);
        else cell += c;
      }
      end_cell('\0');
      line = cells;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0) out.pop_back();
  return out;
}

class PagesTest : public page_test::page_pg_test {
 protected:
  void SetUp() override {
    // The page's database, under a name of this test's own.
    name_database("shop_");
    if (IsSkipped() || HasFatalFailure()) return;
    // The top folder of the project as the pages see it, with the build
    // folder of its own.
    fs::create_symlink(kSource + "/samples", path("samples"));
    fs::create_symlink(kSource + "/sql", path("sql"));
    fs::create_directory(path("build"));
  }

  // The sample converted as the set-up script converts it.
  void convert_the_sample() {
    const std::string setup = read_file(kSource + "/scripts/setup.sh");
    const std::string program = "./build/KORVELT ";
    const size_t at = setup.find("\n" + program);
    ASSERT_NE(at, std::string::npos) << "scripts/setup.sh converts no script";
    std::istringstream line(setup.substr(at + 1 + program.size(), setup.find('\n', at + 1) - at - 1 - program.size()));
    std::vector<std::string> arguments;
    for (std::string argument; line >> argument;) arguments.push_back(argument);
    run_result r = run(arguments, work_.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_TRUE(file_exists(path("build/sample_pg.sql")));
  }

  // Runs the blocks of a page in order: each sh block as shell commands,
  // each sql block typed into psql (or saved as `sql_file`, when named), the
  // python block by the system's Python. A text block after one is what it
  // prints.
  void follow(const std::vector<page_block>& blocks, const std::string& sql_file = "") {
    ASSERT_FALSE(blocks.empty());
    for (size_t i = 0; i < blocks.size(); ++i) {
      const page_block& b = blocks[i];
      SCOPED_TRACE(b.info + " block:\n" + b.text);
      shell_result r;
      if (b.info == "sh") {
        r = run_shell(b.text);
      } else if (b.info == "sql" && !sql_file.empty()) {
        write_file(path(sql_file), b.text);
        continue;
      } else if (b.info == "sql") {
        write_file(streams_ / "typed.sql", with_database(b.text));
        r = run_shell("psql -d shop < '" + (streams_ / "typed.sql") + "'");
      } else if (b.info == "python") {
        if (!python_has_psycopg2()) continue;
        r = run_python(b.text);
      } else {
        continue;
      }
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      if (i + 1 < blocks.size() && blocks[i + 1].info == "text") EXPECT_EQ(normalized(r.out), normalized(blocks[i + 1].text));
    }
  }
};

// The worked example: the database made, the tables, the support file and
// the output loaded, and the first order's id printed.
TEST_F(PagesTest, TablesPageWorkedExampleRunsAsPrinted) {
  convert_the_sample();
  std::vector<page_block> blocks = fenced_blocks(page_text("tables.md"), "A worked example");
  follow(blocks, "tables.sql");
  EXPECT_TRUE(file_exists(path("tables.sql")));
}

// Every table the tables page writes loads, in order, into a new database:
// the forms of identity columns and of alias types it gives.
TEST_F(PagesTest, TablesPageTablesLoad) {
  std::string tables;
  for (const page_block& b : fenced_blocks(page_text("tables.md")))
    if (b.info == "sql") tables += b.text;
  write_file(path("all_tables.sql"), tables);
  shell_result r = run_shell(
      "createdb shop\n"
      "psql -q -d shop -v ON_ERROR_STOP=1 -f sql/pellador_support.sql\n"
      "psql -q -d shop -v ON_ERROR_STOP=1 -f all_tables.sql\n");
  EXPECT_EQ(r.status, 0) << tables;
  EXPECT_EQ(r.err, "") << tables;
}

// The calling page's calls, on the database of the worked example: the
// second order and the shipping, then the result sets read in psql, in
// Python and in one round trip.
TEST_F(PagesTest, CallingPageRunsAsPrinted) {
  convert_the_sample();
  std::vector<page_block> setup = fenced_blocks(page_text("tables.md"), "A worked example");
  follow(setup, "tables.sql");
  // The client developer's section has a script and a database of its own,
  // which ClientPagePgTest follows.
  const std::string page = page_text("calling-routines.md");
  follow(fenced_blocks(page.substr(0, page.find("\n## What a client developer finds different\n"))));
}

}  // namespace
