// Runs the console program as a user runs it, in a private home, and
// collects its streams and exit status.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"

extern char** environ;

struct run_result {
  int status = -1;  // exit status, or 1000 + signal
  std::string out;
  std::string err;
};

// Each test gets a home of its own, so the user's settings are never touched.
class korvelt_process_test : public ::testing::Test {
 protected:
  std::string settings_file() const { return home_ / "cfg/Corvantis/Pellador/settings"; }
  std::string path(const std::string& name) const { return work_ / name; }

  // `folder`: the program's current folder; empty for the test's own.
  run_result run(const std::vector<std::string>& arguments, const std::string& folder = "") {
    pid_t pid = start(arguments, -1, -1, folder);
    return pid > 0 ? finish(pid) : run_result{};
  }

  // Starts the program without waiting for it; its standard output and
  // error go to `out_fd` and `err_fd`, or to the test's files when -1.
  pid_t start(const std::vector<std::string>& arguments, int out_fd, int err_fd, const std::string& folder = "") {
    std::vector<std::string> env_texts = {"HOME=" + home_.path(), "XDG_CONFIG_HOME=" + (home_ / "cfg")};
    env_texts.insert(env_texts.end(), extra_env_.begin(), extra_env_.end());
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && !replaced(*e))
        env_texts.push_back(*e);
    }
    std::vector<char*> env;
    for (std::string& t : env_texts) env.push_back(t.data());
    env.push_back(nullptr);

    std::vector<std::string> arg_texts = wrapper_;
    arg_texts.push_back(KORVELT_PATH);
    arg_texts.insert(arg_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : arg_texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    // Files rather than pipes: nothing can stall on a full pipe.
    std::string out_path = streams_ / "out", err_path = streams_ / "err";
    write_file(out_path, "");
    write_file(err_path, "");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out_fd >= 0)
      posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    else
      posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err_fd >= 0)
      posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
    else
      posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // The signals a run may be ended by take their default action, whatever
    // the test's own parent set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal_number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "posix_spawn: " << std::strerror(rc);
      return -1;
    }
    return pid;
  }

  // Waits for the program; what went to the test's files is in the result.
  // A program still running after five minutes is killed and the test fails.
  run_result finish(pid_t pid) {
    run_result result;
    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &wstatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
      ADD_FAILURE() << "the program did not end within five minutes";
      kill(pid, SIGKILL);
      ended = waitpid(pid, &wstatus, 0);
    }
    if (ended != pid) ADD_FAILURE() << "waitpid failed";
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.status = 1000 + WTERMSIG(wstatus);
    result.out = read_file(streams_ / "out");
    result.err = read_file(streams_ / "err");
    return result;
  }

  // "NAME=value" texts the program gets in place of the test's own.
  std::vector<std::string> extra_env_;
  // A program that runs the program's path and arguments given after its
  // own (a shell that sets a limit first); none when empty.
  std::vector<std::string> wrapper_;
  temp_folder home_;
  temp_folder work_;
  temp_folder streams_;

 private:
  bool replaced(const char* variable) const {
    for (const std::string& e : extra_env_) {
      size_t name_end = e.find('=') + 1;
      if (std::strncmp(variable, e.c_str(), name_end) == 0) return true;
    }
    return false;
  }
};
