// One private PostgreSQL 15 per test program, started on first use and
// reachable only through a Unix socket in a temporary folder (no TCP). As
// root the server runs as the postgres user, which it requires.
#pragma once

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace testing_pg {

// Whether a missing PostgreSQL fails the tests instead of skipping them, from
// the value of CI (CI services set CI=true): a run in CI must load the output.
inline bool MissingServerFails(const char* ci) {
  if (ci == nullptr) return false;
  std::string_view value = ci;
  return !value.empty() && value != "0" && value != "false";
}

class PgServer {
 public:
  // The server, started the first time it is asked for.
  static PgServer& Get() {
    static PgServer server;
    return server;
  }

  // Non-empty when PostgreSQL is not installed and CI is not set: tests skip
  // with it. In CI the same reason is an error().
  const std::string& skip_reason() const { return skip_; }
  // Non-empty when the server could not be started: tests fail with it.
  const std::string& error() const { return error_; }

  // Runs a script through one psql session with ON_ERROR_STOP off, so every
  // statement runs; returns standard output (unaligned, tuples only) and
  // appends psql's standard error to *errors.
  std::string RunScript(const std::string& script, std::string* errors) const {
    std::string path = dir_ + "/script.sql";
    std::ofstream(path, std::ios::binary) << script;
    std::string out = dir_ + "/out.txt", err = dir_ + "/err.txt";
    std::string psql = std::string(kBin) + "/psql -X -q -A -t -h '" + dir_ + "' -U postgres -d postgres -v ON_ERROR_STOP=0 -f '" +
                       path + "' > '" + out + "' 2> '" + err + "'";
    int status = std::system(psql.c_str());
    if (status != 0) *errors += "psql exited with " + std::to_string(status) + "\n";
    *errors += ReadFile(err);
    return ReadFile(out);
  }

  ~PgServer() {
    if (started_) {
      std::string stop = as_server_ + std::string(kBin) + "/pg_ctl -D '" + dir_ + "/data' -m fast -w stop > /dev/null 2>&1";
      (void)std::system(stop.c_str());
    }
    if (!dir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dir_, ignored);
    }
  }

  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

 private:
  static constexpr const char* kBin = "/usr/lib/postgresql/15/bin";

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  PgServer() {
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
      error_ = "initdb failed: " + ReadFile(dir_ + "/initdb.log");
      return;
    }
    // No TCP listener: the socket in the private folder is the only way in.
    std::string start = as_server_ + bin + "/pg_ctl -D '" + dir_ + "/data' -l '" + dir_ +
                        "/server.log' -w -t 60 -o \"-c listen_addresses='' -c unix_socket_directories='" + dir_ +
                        "' -c fsync=off\" start > /dev/null 2>&1";
    if (std::system(start.c_str()) != 0) {
      error_ = "the server did not start: " + ReadFile(dir_ + "/server.log");
      return;
    }
    started_ = true;
#ifdef PELLADOR_DATEDIFF_SQL
    LoadFile(PELLADOR_DATEDIFF_SQL);
#endif
#ifdef PELLADOR_RAISERROR_SQL
    LoadFile(PELLADOR_RAISERROR_SQL);
#endif
  }

  void Missing(const std::string& reason) {
    if (MissingServerFails(std::getenv("CI"))) error_ = reason + " (CI is set: PostgreSQL is required)";
    else skip_ = reason;
  }

  // Loads a script that every test's database needs, once; a failure fails the tests.
  void LoadFile(const std::string& path) {
    if (!std::filesystem::exists(path)) {
      error_ = "cannot read " + path;
      return;
    }
    std::string errors;
    RunScript(ReadFile(path), &errors);
    if (!errors.empty()) error_ = "loading " + path + " failed: " + errors;
  }

  std::string skip_, error_, dir_, as_server_;
  bool started_ = false;
};

}  // namespace testing_pg
