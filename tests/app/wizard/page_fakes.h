// Fakes for the page logic tests: the wizard's boxes, a wait dialog that runs
// its job at once, the error handler, and a converter in a private settings
// folder with an engine that talks to a scripted server.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MSS/mss_fakes.h"
#include "TK/tk_test_support.h"
#include "TK/tk_regk.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"
#include "common/page_host.h"

namespace page_test {

// Records every box; question answers `yes`.
class fake_host : public page_host {
 public:
  void error(const std::wstring& text) override { errors.push_back(text); }
  void message(const std::wstring& text) override { messages.push_back(text); }
  bool question(const std::wstring& text) override {
    questions.push_back(text);
    return yes;
  }
  void end_process(int status) override { exit_status = status; }

  std::vector<std::wstring> errors, messages, questions;
  bool yes = false;
  int exit_status = -1;
};

// Runs the job on the calling thread.
class sync_waiter : public wait_runner {
 public:
  void run_waiting(const std::function<void()>& job) override {
    ++runs;
    job();
  }
  int runs = 0;
};

// Records what it is given; Abort (tk_final_exception) when `abort` is set.
class fake_error_handler : public error_handler {
 public:
  fake_error_handler() : error_handler(k_error_table_size, k_error_table) {}
  void handle(const tk_exception& e, int final) override {
    handled.push_back(e.message());
    finals.push_back(final);
    if (abort) throw tk_final_exception();
  }
  std::vector<std::string> handled;
  std::vector<int> finals;
  bool abort = false;
};

inline const wchar_t kVersionQuery[] = L"SELECT @@VERSION";
inline const wchar_t kListQuery[] = L"SELECT name from master.sys.databases ORDER BY name";

inline mss_test::answer text_rows(std::initializer_list<const wchar_t*> texts) {
  mss_test::answer a;
  for (const wchar_t* t : texts) a.rows.push_back({std::wstring(t)});
  return a;
}

// A converter whose settings live in a private folder and whose engine
// connects to `server` (logins u/p, sa/pw; databases db, master, Sales).
class converter_test : public ::testing::Test {
 protected:
  // Made before the fixtures' pages, which are handed it.
  converter_test() {
    tk_set_settings_root(settings_.path());
    conv_ = std::make_unique<vendrik_convertor>();
  }
  void SetUp() override {
    server.script[kVersionQuery] = text_rows({L"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5"});
    server.script[kListQuery] = text_rows({L"db", L"master", L"Sales"});
    conv_->engine.set_opener(std::make_unique<mss_test::fake_opener>(server));
  }
  void TearDown() override {
    conv_.reset();
    tk_set_settings_root("");
  }
  vendrik_convertor& conv() { return *conv_; }
  std::string settings_text() const { return read_file(settings_ / "Corvantis/Pellador/settings"); }
  // Destroys the converter, which stores the settings.
  void close_converter() { conv_.reset(); }

  temp_folder settings_;
  temp_folder files_;
  mss_test::fake_server server;
  fake_host host;
  std::unique_ptr<vendrik_convertor> conv_;
};

}  // namespace page_test
