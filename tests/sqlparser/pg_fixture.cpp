// The test run's PostgreSQL, as a ctest fixture:
//   pg_fixture start STATE [SCRIPT]   starts a server, loads SCRIPT into the
//                                     template database, writes STATE
//   pg_fixture stop STATE             stops the server STATE names
// STATE is the file that PELLADOR_PG_FIXTURE names to the test programs
// (pg_server.h). A server left by an interrupted run is stopped by the next start.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pg_server.h"

namespace {

using testing_pg::FixtureState;

int Usage() {
  std::fprintf(stderr, "usage: pg_fixture start STATE [SCRIPT] | pg_fixture stop STATE\n");
  return 2;
}

void StopEarlier(const std::string& state_path) {
  FixtureState earlier;
  if (testing_pg::ReadFixtureState(state_path, &earlier)) testing_pg::ServerProcess::StopAndRemove(earlier.dir);
  std::error_code ignored;
  std::filesystem::remove(state_path, ignored);
}

// Written beside and renamed, so a reader never sees half a file.
bool WriteState(const std::string& state_path, const FixtureState& state) {
  std::string part = state_path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << testing_pg::FixtureStateText(state);
    if (!out.flush()) return false;
  }
  return std::rename(part.c_str(), state_path.c_str()) == 0;
}

int Start(const std::string& state_path, const std::string& script) {
  StopEarlier(state_path);
  testing_pg::ServerProcess server;
  server.Start();
  if (!server.skip().empty()) {
    std::printf("PostgreSQL tests will be skipped: %s\n", server.skip().c_str());
    return WriteState(state_path, {"", server.skip()}) ? 0 : 1;
  }
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "pg_fixture: %s\n", why.c_str());
    testing_pg::ServerProcess::StopAndRemove(server.dir());  // also a folder whose server did not start
    return 1;
  };
  if (!server.error().empty()) return fail(server.error());

  char pattern[] = "/tmp/pgwork.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return fail("cannot make a temporary folder");
  const std::string work = pattern;
  std::string errors;
  testing_pg::RunPsql(server.dir(), "postgres", work,
                      std::string("CREATE DATABASE ") + testing_pg::kTemplateDatabase + ";\n", &errors);
  if (errors.empty() && !script.empty())
    errors = testing_pg::LoadScriptFile(server.dir(), testing_pg::kTemplateDatabase, work, script);
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  if (!errors.empty()) return fail("preparing the template database failed: " + errors);
  if (!WriteState(state_path, {server.dir(), ""})) return fail("cannot write " + state_path);
  std::printf("PostgreSQL 15 on the socket in %s\n", server.dir().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1], state_path = argv[2];
  if (command == "start" && argc <= 4) return Start(state_path, argc == 4 ? argv[3] : "");
  if (command == "stop" && argc == 3) {
    StopEarlier(state_path);
    return 0;
  }
  return Usage();
}
