// The private PostgreSQL 15 of the tests, reachable only through a Unix
// socket in a temporary folder (no TCP). As root the server runs as the
// postgres user, which it requires.
//
// Under ctest one server serves the whole run: the pg_fixture program starts
// it (a fixture test), loads the support functions into a template database
// and writes the server's folder to the file that PELLADOR_PG_FIXTURE names.
// Each test program then takes a database of its own, copied from the
// template, and drops it at exit. A test program run by hand, without that
// variable, starts a server of its own as before.
#pragma once

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace testing_pg {

// The environment variable naming the fixture's state file.
constexpr const char* kFixtureVariable = "PELLADOR_PG_FIXTURE";
// The database every test database is copied from, support functions loaded.
constexpr const char* kTemplateDatabase = "pellador_template";

// Whether a missing PostgreSQL fails the tests instead of skipping them, from
// the value of CI (CI services set CI=true): a run in CI must load the output.
inline bool MissingServerFails(const char* ci) {
  if (ci == nullptr) return false;
  std::string_view value = ci;
  return !value.empty() && value != "0" && value != "false";
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the fixture's state file says: the server's folder, or why there is
// no server ("skip": PostgreSQL is not installed and CI is not set).
struct FixtureState {
  std::string dir, skip;
};

// Reads a state file of lines "dir=..." and "skip=..."; false when the file
// cannot be read or names neither.
inline bool ReadFixtureState(const std::string& path, FixtureState* state) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  *state = {};
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("dir=", 0) == 0) state->dir = line.substr(4);
    else if (line.rfind("skip=", 0) == 0) state->skip = line.substr(5);
  }
  return !state->dir.empty() || !state->skip.empty();
}

inline std::string FixtureStateText(const FixtureState& state) {
  return state.skip.empty() ? "dir=" + state.dir + "\n" : "skip=" + state.skip + "\n";
}

// A server started in a new temporary folder. When it cannot be, `skip` or
// `error` says why: `skip` when PostgreSQL is missing and CI is not set.
class ServerProcess {
 public:
  static constexpr const char* kBin = "/usr/lib/postgresql/15/bin";

  // initdb and start; check skip() and error() after.
  void Start() {
    std::string bin = kBin;
    if (!std::filesystem::exists(bin + "/initdb") || !std::filesystem::exists(bin + "/psql")) {
      Missing("PostgreSQL 15 binaries not found in " + bin);
      return;
    }
    uid_t uid = 0;
    gid_t gid = 0;
    if (geteuid() == 0) {
      passwd* pw = getpwnam("postgres");
      if (pw == nullptr) {
        Missing("running as root and no postgres user to run the server");
        return;
      }
      as_server_ = "runuser -u postgres -- ";
      uid = pw->pw_uid;
      gid = pw->pw_gid;
    }
    char pattern[] = "/tmp/pgtest.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      error_ = "cannot make a temporary folder";
      return;
    }
    dir_ = pattern;
    if (geteuid() == 0 && chown(dir_.c_str(), uid, gid) != 0) {
      error_ = "cannot give the temporary folder to the postgres user";
      return;
    }
    std::string initdb = as_server_ + bin + "/initdb -D '" + dir_ + "/data' -A trust -U postgres -E UTF8 --locale=C --no-sync > '" +
                         dir_ + "/initdb.log' 2>&1";
    if (std::system(initdb.c_str()) != 0) {
      error_ = "initdb failed: " + ReadWholeFile(dir_ + "/initdb.log");
      return;
    }
    // No TCP listener: the socket in the private folder is the only way in.
    std::string start = as_server_ + bin + "/pg_ctl -D '" + dir_ + "/data' -l '" + dir_ +
                        "/server.log' -w -t 60 -o \"-c listen_addresses='' -c unix_socket_directories='" + dir_ +
                        "' -c fsync=off\" start > /dev/null 2>&1";
    if (std::system(start.c_str()) != 0) {
      error_ = "the server did not start: " + ReadWholeFile(dir_ + "/server.log");
      return;
    }
    started_ = true;
  }

  // Stops the server of `dir` (started by this process or another) and
  // removes the folder.
  static void StopAndRemove(const std::string& dir) {
    if (dir.empty()) return;
    if (std::filesystem::exists(dir + "/data/postmaster.pid")) {
      std::string as_server = geteuid() == 0 ? "runuser -u postgres -- " : "";
      std::string stop = as_server + kBin + "/pg_ctl -D '" + dir + "/data' -m fast -w stop > /dev/null 2>&1";
      (void)std::system(stop.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  const std::string& dir() const { return dir_; }
  const std::string& skip() const { return skip_; }
  const std::string& error() const { return error_; }
  bool started() const { return started_; }

 private:
  void Missing(const std::string& reason) {
    if (MissingServerFails(std::getenv("CI"))) error_ = reason + " (CI is set: PostgreSQL is required)";
    else skip_ = reason;
  }

  std::string dir_, skip_, error_, as_server_;
  bool started_ = false;
};

// Runs a script through one psql session on `database` of the server in
// `dir`, with ON_ERROR_STOP off so every statement runs; returns standard
// output (unaligned, tuples only) and appends psql's standard error to
// *errors. `work` is a folder of the caller's for the script and the output.
inline std::string RunPsql(const std::string& dir, const std::string& database, const std::string& work,
                           const std::string& script, std::string* errors) {
  std::string path = work + "/script.sql";
  std::ofstream(path, std::ios::binary) << script;
  std::string out = work + "/out.txt", err = work + "/err.txt";
  std::string psql = std::string(ServerProcess::kBin) + "/psql -X -q -A -t -h '" + dir + "' -U postgres -d '" + database +
                     "' -v ON_ERROR_STOP=0 -f '" + path + "' > '" + out + "' 2> '" + err + "'";
  int status = std::system(psql.c_str());
  if (status != 0) *errors += "psql exited with " + std::to_string(status) + "\n";
  *errors += ReadWholeFile(err);
  return ReadWholeFile(out);
}

// Loads the script file at `path` into `database`; psql's errors, or why
// the file cannot be read, empty when all went well.
inline std::string LoadScriptFile(const std::string& dir, const std::string& database, const std::string& work,
                                  const std::string& path) {
  if (!std::filesystem::exists(path)) return "cannot read " + path;
  std::string errors;
  RunPsql(dir, database, work, ReadWholeFile(path), &errors);
  return errors;
}

class PgServer {
 public:
  // The server, started or joined the first time it is asked for.
  static PgServer& Get() {
    static PgServer server;
    return server;
  }

  // Non-empty when PostgreSQL is not installed and CI is not set: tests skip
  // with it. In CI the same reason is an error().
  const std::string& skip_reason() const { return skip_; }
  // Non-empty when the server could not be started or joined: tests fail with it.
  const std::string& error() const { return error_; }
  // The database the tests of this process use.
  const std::string& database() const { return database_; }
  // The folder of the server's socket, for a client the test runs itself.
  const std::string& dir() const { return dir_; }

  // Runs a script through one psql session with ON_ERROR_STOP off, so every
  // statement runs; returns standard output (unaligned, tuples only) and
  // appends psql's standard error to *errors.
  std::string RunScript(const std::string& script, std::string* errors) const {
    return RunPsql(dir_, database_, work_, script, errors);
  }

  ~PgServer() {
    // A death test's child exits through here too: only the process that
    // made the server, its database and its folder takes them away.
    if (getpid() != owner_) return;
    if (joined_) {
      std::string errors;
      RunPsql(dir_, "postgres", work_, "DROP DATABASE IF EXISTS \"" + database_ + "\" WITH (FORCE);\n", &errors);
    } else {
      ServerProcess::StopAndRemove(own_.dir());  // also a folder whose server did not start
    }
    if (!work_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(work_, ignored);
    }
  }

  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

 private:
  PgServer() {
    char pattern[] = "/tmp/pgwork.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      error_ = "cannot make a temporary folder";
      return;
    }
    work_ = pattern;
    const char* fixture = std::getenv(kFixtureVariable);
    if (fixture != nullptr && *fixture != '\0') Join(fixture);
    else StartOwn();
  }

  // The run's server: a database of this process's own, from the template.
  void Join(const std::string& state_path) {
    FixtureState state;
    if (!ReadFixtureState(state_path, &state)) {
      error_ = std::string("the PostgreSQL fixture left no server: cannot read ") + state_path;
      return;
    }
    if (!state.skip.empty()) {
      if (MissingServerFails(std::getenv("CI"))) error_ = state.skip + " (CI is set: PostgreSQL is required)";
      else skip_ = state.skip;
      return;
    }
    dir_ = state.dir;
    std::random_device random;
    database_ = "pellador_test_" + std::to_string(getpid()) + "_" + std::to_string(random() % 1000000);
    std::string errors;
    RunPsql(dir_, "postgres", work_,
            "CREATE DATABASE \"" + database_ + "\" TEMPLATE " + kTemplateDatabase + ";\n", &errors);
    if (!errors.empty()) {
      error_ = "cannot make the test database " + database_ + " on the server in " + dir_ + ": " + errors;
      return;
    }
    joined_ = true;
  }

  // A server of this process's own, as a test program run by hand has.
  void StartOwn() {
    own_.Start();
    skip_ = own_.skip();
    error_ = own_.error();
    if (!own_.started()) return;
    dir_ = own_.dir();
    database_ = "postgres";
#ifdef PELLADOR_DATEDIFF_SQL
    // What every test's database needs, once; a failure fails the tests.
    std::string errors = LoadScriptFile(dir_, database_, work_, PELLADOR_DATEDIFF_SQL);
    if (!errors.empty()) error_ = std::string("loading ") + PELLADOR_DATEDIFF_SQL + " failed: " + errors;
#endif
  }

  ServerProcess own_;
  std::string skip_, error_, dir_, database_, work_;
  bool joined_ = false;
  pid_t owner_ = getpid();
};

}  // namespace testing_pg
