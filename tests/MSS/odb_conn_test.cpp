#include "MSS/odb_conn.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "MSS/odb_errs.h"
#include "MSS/odb_test_env.h"
#include "TK/tk_test_support.h"

namespace {

const odb_driver_step kMicrosoft{L"ODBC Driver 18 for SQL Server", odb_driver_kind::microsoft};
const odb_driver_step kFreeTds{L"FreeTDS", odb_driver_kind::freetds};

// A local port nothing listens on: bound, then closed again.
int closed_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

TEST(OdbConnectionString, Table) {
  struct Case {
    const odb_driver_step* step;
    odb_login login;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {&kFreeTds, {L"host,1444", L"u", L"p", L"db"},
       L"Driver={FreeTDS};Server={host};Port={1444};UID={u};PWD={p};Database={db};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"", L"u", L"", L""},
       L"Driver={FreeTDS};Server={localhost};Port={1433};UID={u};PWD={};TDS_Version=7.4;ClientCharset=UTF-8"},
      // A named instance goes without Port: the driver looks its port up.
      {&kFreeTds, {L"h\\inst", L"", L"ignored", L""},
       L"Driver={FreeTDS};Server={h\\inst};Trusted_Connection=yes;TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"\\inst", L"u", L"p", L""},
       L"Driver={FreeTDS};Server={localhost\\inst};UID={u};PWD={p};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"h\\inst,1500", L"u", L"p", L""},
       L"Driver={FreeTDS};Server={h\\inst};Port={1500};UID={u};PWD={p};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"h", L"u", L"p;w", L""},
       L"Driver={FreeTDS};Server={h};Port={1433};UID={u};PWD={p;w};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"h", L"u", L"a}b", L""},
       L"Driver={FreeTDS};Server={h};Port={1433};UID={u};PWD={a}b};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kMicrosoft, {L"h", L"u", L"p", L""}, L"Driver={ODBC Driver 18 for SQL Server};Server={h};UID={u};PWD={p}"},
      {&kMicrosoft, {L"host,1444", L"u", L"a}b;c", L"d}b"},
       L"Driver={ODBC Driver 18 for SQL Server};Server={host,1444};UID={u};PWD={a}}b;c};Database={d}}b}"},
      {&kMicrosoft, {L",1444", L"", L"", L""},
       L"Driver={ODBC Driver 18 for SQL Server};Server={localhost,1444};Trusted_Connection=yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.login.server.begin(), c.login.server.end()));
    EXPECT_EQ(odb_connection_string(*c.step, c.login, false), c.expected);
  }
}

TEST(OdbConnectionString, FreeTdsRefusesBraceSemicolon) {
  for (const wchar_t* password : {L"x};y", L"};"}) {
    try {
      odb_connection_string(kFreeTds, {L"h", L"u", password, L""}, false);
      FAIL() << "accepted";
    } catch (const odb_exception&) {
      FAIL() << "wrong exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), 1);
      EXPECT_EQ(std::string(e.what()).find("x};y"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("'PWD'"), std::string::npos);
    }
  }
  EXPECT_EQ(odb_brace(L"PWD", L"x};y", odb_driver_kind::microsoft), L"{x}};y}");
}

TEST(OdbConnectionString, MaskedPassword) {
  EXPECT_EQ(odb_connection_string(kFreeTds, {L"h", L"u", L"secret", L""}, true),
            L"Driver={FreeTDS};Server={h};Port={1433};UID={u};PWD=***;TDS_Version=7.4;ClientCharset=UTF-8");
  struct Case {
    const wchar_t* text;
    const wchar_t* masked;
  };
  const Case cases[] = {
      {L"Driver=X;PWD=secret;UID=u", L"Driver=X;PWD=***;UID=u"},
      {L"Driver=X;pwd={se}}c;ret};UID=u", L"Driver=X;pwd=***;UID=u"},
      {L"Driver=X; Password = {s;t}", L"Driver=X; Password =***"},
      {L"Driver=SQLite3;Database=/tmp/a.db", L"Driver=SQLite3;Database=/tmp/a.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text);
    EXPECT_EQ(odb_mask_connection_string(c.text), c.masked);
  }
}

TEST(OdbCascade, DefaultSteps) {
  const std::vector<odb_driver_step>& steps = odb_default_cascade();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].driver, L"ODBC Driver 18 for SQL Server");
  EXPECT_EQ(steps[1].driver, L"ODBC Driver 17 for SQL Server");
  EXPECT_EQ(steps[2].driver, L"FreeTDS");
  EXPECT_TRUE(steps[3].driver.ends_with(L"/libtdsodbc.so"));
  EXPECT_EQ(steps[1].kind, odb_driver_kind::microsoft);
  EXPECT_EQ(steps[3].kind, odb_driver_kind::freetds);
}

TEST(OdbCascade, MissingDriverMovesOnToFreeTds) {
  log_capture log;
  odb_initializer init;  // the private odbcinst.ini names a missing ODBC Driver 18
  odb_data_source ds;
  const std::wstring server = L"127.0.0.1," + std::to_wstring(closed_port());
  try {
    init.test_connection(ds, server, L"u", L"pass;word", L"db");
    FAIL() << "connected";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x84005u);
    EXPECT_NE(std::string(e.what()).find("connect"), std::string::npos) << e.what();
    EXPECT_NE(e.source.find(L"FreeTDS"), std::wstring::npos);
  }
  EXPECT_FALSE(ds);
  EXPECT_FALSE(init.native_client);
  const std::string text = log.text();
  EXPECT_NE(text.find("Driver={ODBC Driver 18 for SQL Server}"), std::string::npos);
  EXPECT_NE(text.find("Driver={FreeTDS}"), std::string::npos);
  EXPECT_EQ(text.find("pass"), std::string::npos);
}

// A failed call's text: what failed and the system's reason.
std::string call_failure(const std::string& what) { return what + ": " + std::strerror(errno); }

bool write_own_proc_file(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// Moves the calling process into a network namespace of its own (inside a
// user namespace of its own unless it is root) with its loopback up, where
// ports 1433 and 1434 are free whatever the machine runs. Empty, or why not.
std::string enter_own_network() {
  const std::string uid = std::to_string(geteuid());
  const std::string gid = std::to_string(getegid());
  if (geteuid() != 0 || unshare(CLONE_NEWNET) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return call_failure("unshare");
    write_own_proc_file("/proc/self/setgroups", "deny");
    if (!write_own_proc_file("/proc/self/uid_map", "0 " + uid + " 1") ||
        !write_own_proc_file("/proc/self/gid_map", "0 " + gid + " 1"))
      return call_failure("user namespace");
  }
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return call_failure("socket");
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  if (up) {
    request.ifr_flags |= IFF_UP;
    up = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  }
  const std::string why = up ? std::string() : call_failure("loopback");
  close(fd);
  return why;
}

// SQL Server's ports on 127.0.0.1: TCP 1433, and UDP 1434 of the browser
// service, which answers an instance lookup with port 1433. Each TCP
// connection is closed after its first byte. What came is kept as texts:
// "lookup NAME" for a lookup of instance NAME, "tds 12" for a connection
// whose first packet is of type 0x12 (PRELOGIN).
class sql_server_ports {
 public:
  ~sql_server_ports() {
    stop();
    if (tcp_ >= 0) close(tcp_);
    if (udp_ >= 0) close(udp_);
  }

  // Empty, or why the ports cannot be had.
  std::string open() {
    tcp_ = bound_socket(SOCK_STREAM, 1433);
    if (tcp_ < 0 || listen(tcp_, 8) != 0) return call_failure("TCP port 1433 of 127.0.0.1");
    udp_ = bound_socket(SOCK_DGRAM, 1434);
    if (udp_ < 0) return call_failure("UDP port 1434 of 127.0.0.1");
    return {};
  }

  void start() {
    seen_.clear();
    serving_ = true;
    thread_ = std::thread([this] { serve(); });
  }

  // What came since start().
  std::vector<std::string> stop() {
    serving_ = false;
    if (thread_.joinable()) thread_.join();
    return seen_;
  }

 private:
  static int bound_socket(int type, uint16_t port) {
    const int fd = socket(AF_INET, type, 0);
    if (fd < 0) return -1;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return -1;
    }
    return fd;
  }

  void serve() {
    while (serving_) {
      pollfd fds[2] = {{tcp_, POLLIN, 0}, {udp_, POLLIN, 0}};
      if (poll(fds, 2, 50) <= 0) continue;
      if ((fds[0].revents & POLLIN) != 0) take_connection();
      if ((fds[1].revents & POLLIN) != 0) answer_lookup();
    }
  }

  void take_connection() {
    const int fd = accept(tcp_, nullptr, nullptr);
    if (fd < 0) return;
    pollfd in{fd, POLLIN, 0};
    unsigned char type = 0;
    char text[16] = "tds none";
    if (poll(&in, 1, 5000) > 0 && recv(fd, &type, 1, 0) == 1) std::snprintf(text, sizeof text, "tds %02x", type);
    seen_.push_back(text);
    close(fd);
  }

  // A lookup (CLNT_UCAST_INST) is 0x04 and the instance's name; the answer
  // (SVR_RESP) is 0x05, the length of its text (2 bytes, LE) and the text.
  void answer_lookup() {
    char request[512];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = recvfrom(udp_, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 2 || request[0] != 0x04) return;
    const std::string name(request + 1, strnlen(request + 1, static_cast<size_t>(n - 1)));
    seen_.push_back("lookup " + name);
    const std::string text =
        "ServerName;TEST;InstanceName;" + name + ";IsClustered;No;Version;16.0.1000.6;tcp;1433;;";
    std::string answer = {'\x05', static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)};
    answer += text;
    sendto(udp_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
  }

  int tcp_ = -1;
  int udp_ = -1;
  std::atomic<bool> serving_{false};
  std::thread thread_;
  std::vector<std::string> seen_;
};

// The child of the test: connects to each server in turn, in a network of
// its own when it can have one, and writes to `out` one line per server of
// what the ports saw ("tds 12, ..."), or a single "skip: REASON" line.
[[noreturn]] void connect_on_own_ports(int out, const std::vector<std::wstring>& servers) {
  auto report = [out](const std::string& line) {
    const std::string text = line + "\n";
    if (write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
  };
  const std::string no_network = enter_own_network();
  sql_server_ports ports;
  const std::string no_ports = ports.open();
  if (!no_ports.empty()) {
    report("skip: " + (no_network.empty() ? std::string() : "no network of the test's own (" + no_network + "), ") +
           no_ports);
    _exit(0);
  }
  for (const std::wstring& server : servers) {
    ports.start();
    try {
      odb_initializer init;
      odb_data_source ds;
      init.test_connection(ds, server, L"u", L"p", L"");
    } catch (const std::exception&) {
      // The ports end each connection: every attempt fails.
    }
    std::string line;
    for (const std::string& seen : ports.stop()) line += (line.empty() ? "" : ", ") + seen;
    report(line.empty() ? "nothing" : line);
  }
  _exit(0);
}

// Everything the descriptor gives until it is closed; false when that takes
// longer than `seconds`.
bool read_all_within(int fd, int seconds, std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd in{fd, POLLIN, 0};
    if (poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// A server named without a port is sought on port 1433; a named instance
// is looked up through the browser service (UDP 1434), then connected to on
// the port it answers. The ports are those of a network namespace of the
// test's own where one can be had, else the machine's, when free.
TEST(OdbDefaultPort, AServerWithoutAPortIsSoughtOnPort1433) {
  struct Case {
    const wchar_t* server;
    const char* seen;
  };
  const Case cases[] = {
      {L"", "tds 12"},
      {L"localhost", "tds 12"},
      {L"127.0.0.1", "tds 12"},
      {L"127.0.0.1\\INST", "lookup INST, tds 12"},
  };
  std::vector<std::wstring> servers;
  for (const Case& c : cases) servers.push_back(c.server);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    connect_on_own_ports(pipe_fds[1], servers);
  }
  close(pipe_fds[1]);
  std::string text;
  const bool ended = read_all_within(pipe_fds[0], 120, text);
  close(pipe_fds[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(ended) << "the connections took more than 120 seconds; so far: " << text;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << text;
  if (text.starts_with("skip: ")) GTEST_SKIP() << text.substr(6);
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  ASSERT_EQ(lines.size(), std::size(cases)) << text;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "server '" << std::string(servers[i].begin(), servers[i].end()) << "'");
    EXPECT_EQ(lines[i], cases[i].seen);
  }
}

// Runs in a process of its own: the driver manager keeps the first driver
// list it read. Exits 0 when the cascade reached FreeTDS by its library path.
void connect_with_only_a_missing_driver_listed() {
  setenv("ODBCSYSINI", (odb_test_ini_dir() + "/missing_only").c_str(), 1);
  log_capture log;
  odb_initializer init;
  odb_data_source ds;
  try {
    init.test_connection(ds, L"127.0.0.1," + std::to_wstring(closed_port()), L"u", L"p", L"");
  } catch (const odb_exception& e) {
    const bool by_path = log.text().find("Driver={/") != std::string::npos;
    const bool freetds = e.code() == 0x84005u && e.source.find(L"FreeTDS") != std::wstring::npos;
    std::fprintf(stderr, by_path && freetds ? "reached the library path\n" : "did not: %s\n", e.what());
    std::exit(by_path && freetds ? 0 : 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "did not: %s\n", e.what());
    std::exit(1);
  }
  std::exit(2);
}

TEST(OdbCascade, OnlyAMissingDriverListedLeadsToFreeTdsByPath) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(connect_with_only_a_missing_driver_listed(), testing::ExitedWithCode(0), "reached the library path");
}

TEST(OdbCascade, NoDriverLeftIsALevelOneError) {
  odb_initializer init({{L"/nonexistent/libnone.so", odb_driver_kind::freetds},
                        {L"No Such Driver", odb_driver_kind::microsoft}});
  odb_data_source ds;
  try {
    init.test_connection(ds, L"h", L"", L"", L"");
    FAIL() << "connected";
  } catch (const odb_exception&) {
    FAIL() << "wrong exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    EXPECT_STREQ(e.what(),
                 "Failed to load ODBC driver for MS SQL server. You should install it\r\nto proceed with the "
                 "application.\r\n");
  }
  EXPECT_FALSE(ds);
}

TEST(OdbCascade, GenericConnectionOverSqlite) {
  temp_folder folder;
  odb_initializer init;
  init.native_client = true;
  odb_data_source ds;
  const std::string file = folder / "g.db";
  ASSERT_TRUE(init.test_generic_connection(ds, L"Driver=SQLite3;Database=" + std::wstring(file.begin(), file.end())));
  ASSERT_TRUE(ds);
  EXPECT_TRUE(ds->is_connected());
  EXPECT_FALSE(init.native_client);
  EXPECT_FALSE(ds->bulk_copy_enabled());
  odb_data_source none;
  EXPECT_FALSE(init.test_generic_connection(none, L"Driver=No Such Driver"));
  EXPECT_FALSE(none);
}

}  // namespace
