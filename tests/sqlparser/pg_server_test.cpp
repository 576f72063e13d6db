// When PostgreSQL is missing, the PostgreSQL tests skip on a developer's
// machine and fail in CI.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
