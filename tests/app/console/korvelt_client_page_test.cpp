// The client developer's section of docs/calling-routines.md, followed as it is
// printed: its T-SQL saved and converted by the program, loaded with its
// table into a new database, and each Python example run by the system's
// Python, which must print what the page shows after it. The page is read
// itself, so that it and the program cannot drift; so is the support file,
// whose table of SQL Server's errors the page gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "page_test_support.h"

namespace {

namespace fs = std::filesystem;

using page_test::kSource;
using page_test::page_block;
using page_test::shell_result;

// The heading of the page's section for client developers.
constexpr std::string_view kClientSection = "What a client developer finds different";
// The file the page saves its T-SQL in.
constexpr const char* kScriptName = "customers.sql";

// The section's text, for its table of errors.
std::string page_section() {
  const std::string page = page_test::page_text("calling-routines.md");
  const size_t at = page.find("\n## " + std::string(kClientSection) + "\n");
  if (at == std::string::npos) return "";
  const size_t end = page.find("\n## ", at + 1);
  return page.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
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

// A new database of the tests' PostgreSQL with the support file loaded, as
// the database of the page's examples has it.
class ClientPagePgTest : public page_test::page_pg_test {
 protected:
  void SetUp() override {
    name_database("client_page_");
    if (IsSkipped() || HasFatalFailure()) return;
    create_with_support_file();
  }
};

// The script saved and converted, the table and the routines loaded, then
// each example in order on the same database, as a reader follows them.
TEST_F(ClientPagePgTest, ExamplesRunAsPrinted) {
  const std::vector<page_block> blocks =
      page_test::fenced_blocks(page_test::page_text("calling-routines.md"), std::string(kClientSection));
  ASSERT_FALSE(blocks.empty()) << "docs/calling-routines.md has no examples under '" << kClientSection << "'";
  fs::create_directory(path("build"));
  fs::create_symlink(KORVELT_PATH, path("build/KORVELT"));
  const bool python = python_has_psycopg2();
  for (size_t i = 0; i < blocks.size(); ++i) {
    const page_block& b = blocks[i];
    SCOPED_TRACE(b.info + " block:\n" + b.text);
    shell_result r;
    if (b.info == "tsql") {
      write_file(path(kScriptName), b.text);
      continue;
    } else if (b.info == "sh") {
      r = run_shell(b.text);
    } else if (b.info == "python") {
      if (!python) continue;
      r = run_python(b.text);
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
