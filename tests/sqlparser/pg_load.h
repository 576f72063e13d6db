// Fixture and helpers for tests that run SQL in the private PostgreSQL 15 of
// pg_server.h.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pg_server.h"

namespace testing_pg {

// Skips when PostgreSQL is not installed (fails instead when CI is set);
// fails when it did not start.
class PgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PgServer& server = PgServer::Get();
    if (!server.skip_reason().empty()) GTEST_SKIP() << server.skip_reason();
    ASSERT_TRUE(server.error().empty()) << server.error();
  }
};

// Runs a script in its own session; psql's standard error, empty when all went well.
inline std::string ScriptErrors(const std::string& script) {
  std::string errors;
  PgServer::Get().RunScript(script, &errors);
  return errors;
}

// Loads routines with their bodies checked.
constexpr const char* kCheckBodies = "SET check_function_bodies = on;\n";

}  // namespace testing_pg
