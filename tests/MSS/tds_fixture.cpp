/*
 * Runs the Python TDS server as a child process and turns its JSON-lines log into records. The
 * constructor creates a temporary folder, spawns the server and waits for the port number on its
 * standard output; port_ stays 0 on every failure. The standard input pipe is held open for the
 * server's lifetime, and closing it in stop() asks the server to end. The log is read afresh on
 * each query and remains until the destructor removes the folder.
 */
#include "MSS/tds_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; it hands the tests' environment on to the server.
extern char** environ;

namespace tds_test {

namespace {

constexpr int start_timeout_ms = 15000;
constexpr int stop_timeout_ms = 5000;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Code points are split into groups of six bits behind a lead byte. U+20AC takes the third branch
// and becomes E2 82 AC.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A cursor, i_, moves once through the text. The reader keeps only a reference, so the text must
// outlive it.
class json_reader {
 public:
  explicit json_reader(const std::string& text) : s_(text) {}

  // Malformed input ends the parse and returns the pairs found so far. A repeated key keeps its
  // last value.
  std::map<std::string, std::string> object() {
    std::map<std::string, std::string> result;
    skip();
    if (!eat('{')) return result;
    skip();
    if (eat('}')) return result;
    do {
      skip();
      std::string key = string();
      skip();
      if (!eat(':')) return result;
      skip();
      result[key] = value();
      skip();
    } while (eat(','));
    return result;
  }

 private:
  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  bool eat(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  uint32_t hex4() {
    uint32_t v = 0;
    // Stops early at the end of the text; a character that is not a hex digit makes std::stoul
    // throw.
    for (int k = 0; k < 4 && i_ < s_.size(); ++k, ++i_) v = v * 16 + std::stoul(std::string(1, s_[i_]), nullptr, 16);
    return v;
  }
  std::string string() {
    std::string out;
    if (!eat('"')) return out;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      // A backslash that is the very last character is kept as it is, since nothing follows to
      // escape.
      if (c != '\\' || i_ >= s_.size()) {
        out += c;
        continue;
      }
      char e = s_[i_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          uint32_t cp = hex4();
          // JSON writes characters above U+FFFF as two escapes. D83D and DE00 give 0x10000 + (0x3D
          // << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp < 0xDC00 && i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u') {
            i_ += 2;
            uint32_t low = hex4();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          append_utf8(out, cp);
          break;
        }
        // Covers the quote, the backslash and the slash, which stand for themselves.
        default: out += e;
      }
    }
    eat('"');
    return out;
  }
  // A nested value or a literal, kept as its text.
  std::string value() {
    if (i_ < s_.size() && s_[i_] == '"') return string();
    // Scans to the comma or bracket that ends the value at depth 0. In {"n": [1,2], "b": true} the
    // comma inside the array is at depth 1, so the value is "[1,2]".
    size_t start = i_;
    int depth = 0;
    bool in_string = false;
    for (; i_ < s_.size(); ++i_) {
      char c = s_[i_];
      if (in_string) {
        // Steps over the escaped character, so an escaped quote does not end the string.
        if (c == '\\') ++i_;
        else if (c == '"') in_string = false;
      } else if (c == '"') {
        in_string = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // This bracket closes the enclosing object and is not part of the value.
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    std::string v = s_.substr(start, i_ - start);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\n')) v.pop_back();
    return v;
  }

  const std::string& s_;
  size_t i_ = 0;
};

// Reads one line from `fd` within the time limit; false on timeout or EOF.
bool read_line(int fd, std::string& line, int timeout_ms) {
  // One deadline covers the whole line, so bytes that trickle in cannot extend the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  line.clear();
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char c;
    ssize_t n = read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

}  // namespace

std::map<std::string, std::string> parse_flat_json(const std::string& line) { return json_reader(line).object(); }

std::string scenario_folder() { return TDS_SCENARIO_DIR; }

std::string scenario_path(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return scenario_folder() + "/" + name;
}

// Each early return sets failure_ and leaves port_ at 0, which is what running() tests.
tds_server::tds_server(const std::string& scenario, const login_map& logins) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tds_server.XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern needs a writable buffer.
  if (mkdtemp(pattern.data()) == nullptr) {
    failure_ = "cannot create a temporary folder";
    return;
  }
  dir_ = pattern;
  log_path_ = dir_ + "/log.jsonl";
  std::string err_path = dir_ + "/stderr";

  std::vector<std::string> args = {TDS_PYTHON3, TDS_SERVER_SCRIPT, "--scenario", scenario_path(scenario),
                                   "--log", log_path_};
  for (const auto& [user, password] : logins) {
    args.push_back("--login");
    args.push_back(user);
    args.push_back(password);
  }
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int in_pipe[2], out_pipe[2];
  // Close-on-exec keeps the child from inheriting the write end of its own standard input; with it
  // open the child would never see the end of input. The duplicates made for descriptors 0 and 1
  // stay open.
  if (pipe2(in_pipe, O_CLOEXEC) != 0) {
    failure_ = "pipe failed";
    return;
  }
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    close(in_pipe[0]);
    close(in_pipe[1]);
    failure_ = "pipe failed";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the child's ends closed here, read_line sees the end of the pipe at once if the server
  // dies.
  close(in_pipe[0]);
  close(out_pipe[1]);
  stdin_fd_ = in_pipe[1];
  if (rc != 0) {
    // stop() must not wait for a process that was never started; the input pipe is still closed
    // there.
    pid_ = -1;
    close(out_pipe[0]);
    failure_ = "cannot start " + args[0];
    return;
  }
  std::string line;
  bool got = read_line(out_pipe[0], line, start_timeout_ms);
  close(out_pipe[0]);
  // A timeout, an early exit and a line without a number all lead to 0 and so to the failure
  // branch.
  int port = got ? std::atoi(line.c_str()) : 0;
  if (port <= 0 || port > 65535) {
    // Ends the process before its error output is read, so the message is complete.
    stop();
    failure_ = "the server did not start: " + read_text(err_path);
    return;
  }
  port_ = static_cast<uint16_t>(port);
}

tds_server::~tds_server() {
  // The server must have ended before its folder goes. The error_code form keeps the destructor
  // from throwing.
  stop();
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string tds_server::host() const { return "127.0.0.1," + std::to_string(port_); }

std::string tds_server::freetds_connection_string(const std::string& user, const std::string& password,
                                                  const std::string& database) const {
  std::string s = "DRIVER={FreeTDS};Server=127.0.0.1;Port=" + std::to_string(port_) +
                  ";TDS_Version=7.4;ClientCharset=UTF-8;UID={" + user + "};PWD={" + password + "}";
  if (!database.empty()) s += ";Database={" + database + "}";
  return s + ";";  // FreeTDS keeps the closing brace of a braced value that ends the string
}

// Can be called repeatedly: the descriptor and the process id are reset once used.
void tds_server::stop() {
  if (stdin_fd_ >= 0) {
    close(stdin_fd_);
    stdin_fd_ = -1;
  }
  if (pid_ <= 0) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stop_timeout_ms);
  int status = 0;
  // waitpid gives 0 while the child runs; both its exit and an error leave the loop. Past the
  // deadline the child is killed and then reaped, so no zombie remains.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
}

std::vector<std::map<std::string, std::string>> tds_server::records() const {
  std::vector<std::map<std::string, std::string>> result;
  std::istringstream in(read_text(log_path_));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) result.push_back(parse_flat_json(line));
  }
  return result;
}

std::vector<login_record> tds_server::logins() const {
  std::vector<login_record> result;
  for (auto& r : records()) {
    // operator[] adds an empty text for a key the record lacks, so records of any shape can be
    // tested without a lookup first.
    if (r["type"] != "login") continue;
    // Literals are kept as their text, hence the comparison with "true".
    result.push_back({r["user"], r["password"], r["database"], r["app"], r["accepted"] == "true"});
  }
  return result;
}

std::vector<std::string> tds_server::batches() const {
  std::vector<std::string> result;
  for (auto& r : records()) {
    if (r["type"] == "batch") result.push_back(r["text"]);
  }
  return result;
}

std::vector<rpc_record> tds_server::rpcs() const {
  std::vector<rpc_record> result;
  for (auto& r : records()) {
    if (r["type"] == "rpc") result.push_back({r["name"], r["params"]});
  }
  return result;
}

}  // namespace tds_test
