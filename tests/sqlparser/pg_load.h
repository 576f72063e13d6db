// Fixture and helpers for tests that load converted routines into the
// private PostgreSQL 15 of pg_server.h.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "pg_server.h"
#include "routine_convert.h"

namespace testing_pg {

// Skips when PostgreSQL is not installed; fails when it did not start.
class PgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PgServer& server = PgServer::Get();
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.error().empty()) << server.error();
  }

  // True when SetUp skipped or failed, so a derived SetUp stops.
  static bool Stopped() { return ::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure(); }
};

// Runs a script in its own session; psql's standard error, empty when all went well.
inline std::string ScriptErrors(const std::string& script) {
  std::string errors;
  PgServer::Get().RunScript(script, &errors);
  return errors;
}

constexpr const char* kCheckBodies = "SET check_function_bodies = on;\n";

// Converts one routine and loads it after `prefix` in its own session;
// expects psql to report no error.
inline void ExpectLoads(const std::string& routine, const std::string& prefix = kCheckBodies) {
  SCOPED_TRACE(routine);
  std::string converted = testing_sqlparser::ConvertRoutine(routine);
  std::string errors;
  PgServer::Get().RunScript(prefix + converted + "\n", &errors);
  EXPECT_EQ(errors, "") << converted;
}

template <class T, size_t N>
void ExpectAllLoad(const T (&routines)[N], const std::string& prefix = kCheckBodies) {
  for (const T& routine : routines) ExpectLoads(routine, prefix);
}

}  // namespace testing_pg
