// The tests' PostgreSQL: a missing server skips on a developer's machine and
// fails in CI; under ctest each test process has a database of its own,
// copied from the fixture's template.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TK/tk_test_support.h"
#include "pg_server.h"

namespace {

TEST(PgServer, MissingServerFailsOnlyInCi) {
  const struct {
    const char* ci;
    bool fails;
  } cases[] = {
      {nullptr, false}, {"", false}, {"0", false}, {"false", false},
      {"true", true},   {"1", true}, {"yes", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ci != nullptr ? std::string("CI=") + c.ci : std::string("CI unset"));
    EXPECT_EQ(testing_pg::MissingServerFails(c.ci), c.fails);
  }
}

TEST(PgServer, FixtureStateFile) {
  temp_folder folder;
  const std::string path = folder / "state";
  const struct {
    const char* text;
    bool read;
    const char* dir;
    const char* skip;
  } cases[] = {
      {"dir=/tmp/pgtest.abc\n", true, "/tmp/pgtest.abc", ""},
      {"skip=PostgreSQL 15 binaries not found\n", true, "", "PostgreSQL 15 binaries not found"},
      {"dir=/tmp/with blank\n", true, "/tmp/with blank", ""},
      {"", false, "", ""},
      {"folder=/tmp/x\n", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    testing_pg::FixtureState state;
    ASSERT_EQ(testing_pg::ReadFixtureState(path, &state), c.read);
    if (!c.read) continue;
    EXPECT_EQ(state.dir, c.dir);
    EXPECT_EQ(state.skip, c.skip);
    // What the fixture writes reads back the same.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << testing_pg::FixtureStateText(state);
    testing_pg::FixtureState again;
    ASSERT_TRUE(testing_pg::ReadFixtureState(path, &again));
    EXPECT_EQ(again.dir, state.dir);
    EXPECT_EQ(again.skip, state.skip);
  }
  testing_pg::FixtureState none;
  EXPECT_FALSE(testing_pg::ReadFixtureState(folder / "missing", &none));
}

// Tests that share the run's server do not share a database: what one
// process creates is not in a database copied for another, and each copy has
// the support functions of the template.
TEST(PgServer, EachProcessHasADatabaseOfItsOwnFromTheTemplate) {
  const char* fixture = std::getenv(testing_pg::kFixtureVariable);
  if (fixture == nullptr || *fixture == '\0') GTEST_SKIP() << "needs the server of the ctest fixture";
  testing_pg::PgServer& server = testing_pg::PgServer::Get();
  if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
  ASSERT_EQ(server.error(), "");
  EXPECT_EQ(server.database().rfind("pellador_test_", 0), 0u) << server.database();

  testing_pg::FixtureState state;
  ASSERT_TRUE(testing_pg::ReadFixtureState(fixture, &state));
  temp_folder work;
  const std::string other = server.database() + "_other";
  std::string errors;
  testing_pg::RunPsql(state.dir, "postgres", work.path(),
                      "CREATE DATABASE " + other + " TEMPLATE " + testing_pg::kTemplateDatabase + ";\n", &errors);
  ASSERT_EQ(errors, "");

  EXPECT_EQ(server.RunScript("CREATE TABLE only_here (a INT); SELECT count(*) FROM pg_tables WHERE tablename = 'only_here';\n"
                             "SELECT count(*) > 0 FROM pg_proc WHERE proname = 'datediff_year';\n",
                             &errors),
            "1\nt\n");
  EXPECT_EQ(testing_pg::RunPsql(state.dir, other, work.path(),
                                "SELECT count(*) FROM pg_tables WHERE tablename = 'only_here';\n"
                                "SELECT count(*) > 0 FROM pg_proc WHERE proname = 'datediff_year';\n",
                                &errors),
            "0\nt\n");
  EXPECT_EQ(errors, "");
  testing_pg::RunPsql(state.dir, "postgres", work.path(), "DROP DATABASE " + other + " WITH (FORCE);\n", &errors);
  EXPECT_EQ(errors, "");
}

}  // namespace
