// Starts the small TDS 7.4 test server (tests/MSS/tds_server/tds_server.py)
// for one test and reads back what it received.
//
//   tds_server server("versions.json");          // a file of the scenario folder
//   ASSERT_TRUE(server.running()) << server.failure();
//   ... connect to 127.0.0.1 on server.port() ...
//   EXPECT_EQ(server.batches(), (std::vector<std::string>{"SELECT @@VERSION"}));
//
// A program that uses it calls pellador_use_tds_server(target) in CMake.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tds_test {

// One LOGIN7 the server received, texts in UTF-8.
struct login_record {
  std::string user;
  std::string password;  // de-obfuscated
  std::string database;  // empty when the client named none
  std::string app_name;
  bool accepted = false;
};

// One RPC request: the procedure name (or "#<id>" for a numbered one) and its
// parameters rendered as "@name=value, ..." (texts as N'...').
struct rpc_record {
  std::string name;
  std::string params;
};

// Accepted logins: login name -> password.
using login_map = std::map<std::string, std::string>;

// The folder of the scenario files (tests/MSS/tds_server/scenarios).
std::string scenario_folder();
// A scenario file of that folder by name; an absolute path stays as it is.
std::string scenario_path(const std::string& name);

class tds_server {
 public:
  // Starts the server on 127.0.0.1, port 0, with a scenario file. `logins`,
  // when not empty, replaces the scenario's accepted logins. Never throws:
  // check running() and failure().
  explicit tds_server(const std::string& scenario, const login_map& logins = {});
  ~tds_server();  // stop()
  tds_server(const tds_server&) = delete;
  tds_server& operator=(const tds_server&) = delete;

  bool running() const { return port_ != 0; }
  std::string failure() const { return failure_; }
  uint16_t port() const { return port_; }
  // "127.0.0.1,<port>", the form of --mssqlh and of the engine's server name.
  std::string host() const;
  // A FreeTDS ODBC connection string for this server (values braced, ended by
  // ";": FreeTDS keeps the "}" of a braced value that ends the string).
  std::string freetds_connection_string(const std::string& user, const std::string& password,
                                        const std::string& database = "") const;

  // Ends the server (closes its standard input; killed if it does not end
  // within a few seconds). The records stay readable.
  void stop();

  // What the server received so far, in order. Every record is written before
  // the server answers, so a client that got its answer finds its request here.
  std::vector<login_record> logins() const;
  std::vector<std::string> batches() const;  // SQL batch texts, UTF-8
  std::vector<rpc_record> rpcs() const;
  // Every record as key -> value texts ("type" is "login", "batch", "rpc",
  // "attention", "connect" or "error").
  std::vector<std::map<std::string, std::string>> records() const;
  std::string log_path() const { return log_path_; }

 private:
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  uint16_t port_ = 0;
  std::string failure_;
  std::string dir_;
  std::string log_path_;
};

// Reads one flat JSON object line ({"k": "text", "n": 1, "b": true, ...})
// into texts; nested values are kept as their JSON text. Used on the log.
std::map<std::string, std::string> parse_flat_json(const std::string& line);

}  // namespace tds_test
