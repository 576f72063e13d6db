// The routine cases of tests/cases/ (see its README.md): each <name>.sql
// converts from SQL Server to exactly <name>.pg.sql, which then loads into the
// private PostgreSQL 15 with the bodies checked. PELLADOR_CASES_REWRITE=1
// writes the converted output to the .pg.sql files instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pg_load.h"
#include "routine_convert.h"

#ifndef PELLADOR_CASES_DIR
#error "PELLADOR_CASES_DIR must name the tests/cases folder"
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char kInputSuffix[] = ".sql";
constexpr const char kExpectedSuffix[] = ".pg.sql";

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

// One test per case; `problem` is set when the folder cannot give one.
struct CaseFile {
  std::string name;
  fs::path input;
  std::string problem;
};

void PrintTo(const CaseFile& c, std::ostream* os) {
  *os << (c.problem.empty() ? c.input.lexically_relative(PELLADOR_CASES_DIR).generic_string() : c.problem);
}

// A test name from a path under the folder: "dml/dml_rows" -> "dml_dml_rows".
std::string TestName(const fs::path& relative) {
  std::string name = relative.generic_string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// PELLADOR_CASES_AREA, when set, names the one area folder to walk (ctest
// runs each area in a process of its own); test names stay those of the
// whole walk.
std::vector<CaseFile> FindCases() {
  const fs::path root = PELLADOR_CASES_DIR;
  const char* area = std::getenv("PELLADOR_CASES_AREA");
  const fs::path walked = area != nullptr && *area != '\0' ? root / area : root;
  std::error_code error;
  if (!fs::is_directory(walked, error)) return {{"cases_folder_missing", {}, "no case folder at " + walked.string()}};
  std::vector<CaseFile> found;
  fs::recursive_directory_iterator it(walked, error), end;
  for (; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const fs::path& path = it->path();
    std::string file = path.filename().string();
    // The walk's paths start with the root as given: no look-up of each on
    // disk, which every test process of the program would pay at start.
    fs::path relative = path.lexically_relative(root);
    if (EndsWith(file, kExpectedSuffix)) {
      // An expected output needs its input.
      std::string stem = file.substr(0, file.size() - sizeof(kExpectedSuffix) + 1);
      if (!fs::exists(path.parent_path() / (stem + kInputSuffix))) {
        found.push_back({TestName(relative), {}, path.string() + " has no " + stem + kInputSuffix});
      }
    } else if (EndsWith(file, kInputSuffix)) {
      std::string name = relative.generic_string();
      found.push_back({TestName(name.substr(0, name.size() - sizeof(kInputSuffix) + 1)), path, ""});
    }
  }
  if (error) found.push_back({"cases_folder_unreadable", {}, "cannot walk " + walked.string() + ": " + error.message()});
  if (found.empty()) found.push_back({"cases_folder_empty", {}, "no .sql case under " + walked.string()});
  std::sort(found.begin(), found.end(), [](const CaseFile& a, const CaseFile& b) { return a.name < b.name; });
  return found;
}

// A case file: its leading "-- key: value" lines, then the T-SQL input.
struct CaseText {
  std::string fixture;             // run in its own session before loading
  std::vector<std::string> needs;  // cases of the same folder loaded first
  std::string calls;               // run after loading, in the same session
  std::string results;             // psql's expected output
  std::string input;
};

CaseText ParseCase(const std::string& text) {
  CaseText c;
  size_t at = 0;
  while (at < text.size()) {
    size_t eol = text.find('\n', at);
    size_t next = eol == std::string::npos ? text.size() : eol + 1;
    std::string line = text.substr(at, next - at);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    size_t colon = line.find(':');
    if (line.rfind("-- ", 0) != 0 || colon == std::string::npos) break;
    std::string key = line.substr(3, colon - 3);
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (key == "fixture") {
      c.fixture += value + "\n";
    } else if (key == "needs") {
      std::istringstream names(value);
      for (std::string name; names >> name;) c.needs.push_back(name);
    } else if (key == "call") {
      c.calls += value + "\n";
    } else if (key == "result") {
      c.results += value + "\n";
    } else if (key != "note") {
      break;
    }
    at = next;
  }
  c.input = text.substr(at);
  return c;
}

bool Rewriting() {
  const char* value = std::getenv("PELLADOR_CASES_REWRITE");
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

class RoutineCase : public ::testing::TestWithParam<CaseFile> {};

TEST_P(RoutineCase, ConvertsAndLoads) {
  const CaseFile& file = GetParam();
  ASSERT_TRUE(file.problem.empty()) << file.problem;
  std::optional<std::string> text = ReadFile(file.input);
  ASSERT_TRUE(text) << "cannot read " << file.input;
  CaseText c = ParseCase(*text);
  // The routines the case needs are converted first, by the same parser, as
  // a script's earlier entries are; as in a run, every text is learnt from
  // before any is converted.
  testing_sqlparser::ScriptConverter script_converter;
  std::vector<std::string> needed_inputs;
  for (const std::string& need : c.needs) {
    fs::path path = file.input.parent_path() / (need + kInputSuffix);
    std::optional<std::string> needed = ReadFile(path);
    ASSERT_TRUE(needed) << "cannot read " << path << ", which " << file.input << " needs";
    needed_inputs.push_back(ParseCase(*needed).input);
  }
  for (const std::string& needed : needed_inputs) script_converter.Learn(needed);
  script_converter.Learn(c.input);
  std::string needed_routines;
  for (const std::string& needed : needed_inputs) needed_routines += script_converter.Convert(needed) + "\n";
  std::string converted = script_converter.Convert(c.input);

  std::string input = file.input.string();
  fs::path expected_path = input.substr(0, input.size() - sizeof(kInputSuffix) + 1) + kExpectedSuffix;
  if (Rewriting()) {
    std::ofstream out(expected_path, std::ios::binary);
    out << converted;
    out.close();
    ASSERT_TRUE(out) << "cannot write " << expected_path;
    std::cerr << "rewrote " << expected_path.string() << "\n";
  } else {
    ASSERT_TRUE(fs::exists(expected_path)) << file.input << " has no " << expected_path.filename();
    std::optional<std::string> expected = ReadFile(expected_path);
    ASSERT_TRUE(expected) << "cannot read " << expected_path;
    EXPECT_EQ(converted, *expected) << "the conversion of " << file.input << " differs from " << expected_path;
  }

  testing_pg::PgServer& server = testing_pg::PgServer::Get();
  if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
  ASSERT_TRUE(server.error().empty()) << server.error();
  if (!c.fixture.empty()) {
    ASSERT_EQ(testing_pg::ScriptErrors(c.fixture), "") << c.fixture;
  }
  std::string script = testing_pg::kCheckBodies + needed_routines + converted + "\n" + c.calls;
  std::string errors;
  std::string out = server.RunScript(script, &errors);
  EXPECT_EQ(errors, "") << script;
  EXPECT_EQ(out, c.results) << script;
}

INSTANTIATE_TEST_SUITE_P(Postgres, RoutineCase, ::testing::ValuesIn(FindCases()),
                         [](const ::testing::TestParamInfo<CaseFile>& info) { return info.param.name; });

}  // namespace
