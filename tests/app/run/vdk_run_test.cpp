// The conversion run, with what it shows recorded by the test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"
#include "app/run/vdk_conv.h"
#include "app/run/vdk_entry_source.h"
#include "app/run/vdk_guard.h"

namespace {

// Records what the run shows; a progress line may be made to fail.
class recording_front_end : public vdk_front_end {
 public:
  void progress_line(const std::wstring& line) override {
    lines.push_back(line);
    if (fails_on(line, fail_on)) throw tk_exception("boom", fail_level);
    if (fails_on(line, abort_on)) throw tk_final_exception();
    if (fails_on(line, std_error_on)) throw std::runtime_error("std boom");
    if (fails_on(line, unknown_error_on)) throw 42;
  }
  void error_box(const std::string& text) override { boxes.push_back(text); }
  void error_box_unknown() override { boxes.push_back("<unknown>"); }
  void start_progress_timer(unsigned interval_ms) override { timers.push_back(interval_ms); }

  std::vector<std::wstring> lines;
  std::vector<std::string> boxes;
  std::vector<unsigned> timers;
  std::wstring fail_on;           // a progress line containing this throws an error of fail_level
  int fail_level = 0;
  std::wstring abort_on;          // ... or ends the run as the GUI's Abort does
  std::wstring std_error_on;      // ... or throws a standard exception
  std::wstring unknown_error_on;  // ... or throws something of no known type

 private:
  static bool fails_on(const std::wstring& line, const std::wstring& text) {
    return !text.empty() && line.find(text) != std::wstring::npos;
  }
};

const std::string kSep = "\r\n--\r\n--\r\n--\r\n\r\n";
// What every output starts with, before its first entry.
const std::string kHead = "SET client_encoding = 'UTF8';\r\n";

// The names in a folder, sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Takes the run's errors and stop requests itself, as the wizard will.
class reporting_front_end : public recording_front_end {
 public:
  struct report {
    std::string message;
    int level;
    int final_level;
    std::wstring entry;
    bool operator==(const report&) const = default;
  };
  void report_error(const tk_exception& e, int final_level, const std::wstring& entry) override {
    reports.push_back({e.message(), e.level(), final_level, entry});
    if (abort_on_error) throw tk_final_exception();
  }
  bool stop_requested() override { return stop_after >= 0 && asked++ >= stop_after; }

  std::vector<report> reports;
  bool abort_on_error = false;  // the wizard's Abort on the first error
  int stop_after = -1;          // entries walked before a stop is asked for
  int asked = 0;
};

// Entries kept in the test, with the names the run asks for.
class fake_entry_source : public entry_source {
 public:
  struct entry {
    std::string name;
    std::string type;
    std::string text;
  };
  explicit fake_entry_source(std::vector<entry> entries) : entries_(std::move(entries)) {}

  void read(entry_list& list) override {
    list.clear();
    for (const entry& e : entries_) list.emplace_back(tk_utf8_to_wstring(e.name), tk_utf8_to_wstring(e.type));
  }
  std::vector<std::string> names() const override {
    std::vector<std::string> names;
    for (const entry& e : entries_) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }
  const std::string* text(const std::string& name) const override {
    asked.push_back(name);
    if (name == throw_on && thrower) thrower();
    for (const entry& e : entries_)
      if (e.name == name) return &e.text;
    return nullptr;
  }
  const std::string* failure(const std::string& name) const override {
    auto it = failures.find(name);
    return it != failures.end() ? &it->second : nullptr;
  }

  mutable std::vector<std::string> asked;
  std::map<std::string, std::string> failures;  // entries the source cannot give whole
  std::string throw_on;    // asking for this entry's text calls thrower
  void (*thrower)() = nullptr;

 private:
  std::vector<entry> entries_;
};

// A body the translator refuses with a level-0 error.
std::string too_deep() {
  return "CREATE PROCEDURE B AS\nSELECT " + std::string(3000, '(') + "1" + std::string(3000, ')') + "\n";
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk_set_settings_root(settings_.path());
    conv_ = std::make_unique<vendrik_convertor>();
    conv_->set_front_end(&front_);
    conv_->direct_mode = false;
    conv_->source = L"app.sql";
    conv_->destination = tk_utf8_to_wstring(out_.path() + "/out.sql");
  }
  void TearDown() override {
    conv_.reset();
    tk_set_settings_root("");
  }
  std::string Output() { return read_file(out_.path() + "/out.sql"); }

  temp_folder settings_;
  temp_folder out_;
  log_capture log_{3};
  korvelt_error_handler handler_{k_error_table_size, k_error_table};
  recording_front_end front_;
  std::unique_ptr<vendrik_convertor> conv_;
};


TEST_F(RunTest, WritesEntriesInNameOrderWithSeparators) {
  conv_->entries = {{"C", "-- c1\n-- c2"}, {"A", "-- a"}, {"B", "-- b"}};
  (*conv_)();
  EXPECT_EQ(Output(), kHead + "-- a" + kSep + "-- b" + kSep + "-- c1\n-- c2");
  ASSERT_EQ(front_.lines.size(), 4u);
  EXPECT_EQ(front_.lines[1], L"Entry 'A' converted: 1 lines processed\r\n");
  EXPECT_EQ(front_.lines[3], L"Entry 'C' converted: 2 lines processed\r\n");
  EXPECT_TRUE(log_.has_line("Total: 4 lines of code have been processed\n"));
  EXPECT_EQ(conv_->total, 0u);
  EXPECT_EQ(conv_->done, 0u);
  EXPECT_EQ(conv_->get_current_name(), L"C");  // stays after the run
  EXPECT_EQ(handler_.prefix(), "");
}

TEST_F(RunTest, AFailingFirstEntryLeavesTheSeparatorOfTheNext) {
  conv_->entries = {{"A", "-- a"}, {"B", "-- b"}, {"C", "-- c"}};
  front_.fail_on = L"'A'";
  testing::internal::CaptureStdout();
  (*conv_)();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error:\nA: boom\n");
  EXPECT_EQ(Output(), kHead + kSep + "-- b" + kSep + "-- c");
  EXPECT_TRUE(log_.has_line("Total: 2 lines of code have been processed\n"));
}

TEST_F(RunTest, EntryPastTheSizeLimitFailsAlone) {
  conv_->entries = {{"A", "-- a"}, {"B", std::string((size_t(64) << 20) + 1, 'x')}, {"C", "-- c"}};
  testing::internal::CaptureStdout();
  (*conv_)();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error:\nB: Entry too large to convert\n");
  EXPECT_EQ(Output(), kHead + "-- a" + kSep + "-- c");
}

TEST_F(RunTest, SelectedNamesRunInTheirOrderAndMissingOnesAreLogged) {
  conv_->entries = {{"A", "-- a"}, {"C", "-- c"}};
  conv_->selected_names = {L"C", L"X", L"A", L"C"};
  (*conv_)();
  EXPECT_EQ(Output(), kHead + "-- c" + kSep + "-- a" + kSep + "-- c");
  EXPECT_EQ(front_.lines[0], L"Processing database 'app.sql': 4 stored procedures/functions found\r\n");
  EXPECT_TRUE(log_.has_line("Item 'X' not found"));
  EXPECT_TRUE(log_.has_line("Convert selected items"));
}

TEST_F(RunTest, EmptyTranslationStillWritesItsSeparator) {
  conv_->entries = {{"A", "-- a"}, {"B", ""}, {"C", "-- c"}};
  (*conv_)();
  EXPECT_EQ(Output(), kHead + "-- a" + kSep + kSep + "-- c");
}

TEST_F(RunTest, UnopenableDestinationIsReportedOnce) {
  conv_->entries = {{"A", "-- a"}};
  conv_->destination = tk_utf8_to_wstring(out_.path() + "/gone/out.sql");
  // The console reports a level-1 error and ends; its text goes to standard
  // output, which the child sends to standard error for the check.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        (*conv_)();
      },
      testing::ExitedWithCode(255),
      "Error:\nError opening file " + out_.path() + "/gone/out.sql: No such file or directory\n");
  EXPECT_TRUE(front_.lines.empty());
}

TEST_F(RunTest, AbortEndsTheRunAndKeepsWhatWasWritten) {
  conv_->entries = {{"A", "-- a"}, {"B", "-- b"}, {"C", "-- c"}};
  front_.abort_on = L"'B'";
  (*conv_)();
  EXPECT_EQ(Output(), kHead + "-- a");
  EXPECT_TRUE(conv_->finished);
  EXPECT_EQ(conv_->done, 1u);  // the walk stopped inside B
  EXPECT_FALSE(log_.has_line("Total: 1 lines of code have been processed\n"));
}

TEST_F(RunTest, StartsTheProgressTimerOnce) {
  conv_->entries = {{"A", "-- a"}, {"B", "-- b"}};
  (*conv_)();
  EXPECT_EQ(front_.timers, std::vector<unsigned>{200});
}

TEST_F(RunTest, OtherErrorsEndTheRunInAnErrorBox) {
  struct Case {
    const char* name;
    std::wstring recording_front_end::*trigger;
    std::string box;
  } cases[] = {
      {"standard exception", &recording_front_end::std_error_on, "std boom"},
      {"unknown exception", &recording_front_end::unknown_error_on, "<unknown>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    recording_front_end front;
    conv_->set_front_end(&front);
    conv_->entries = {{"A", "-- a"}, {"B", "-- b"}, {"C", "-- c"}};
    front.*c.trigger = L"'B'";
    write_file(out_.path() + "/out.sql", "old");
    (*conv_)();
    EXPECT_EQ(front.boxes, std::vector<std::string>{c.box});
    EXPECT_EQ(Output(), "old");  // the partial output is not committed
    EXPECT_EQ(names_in(out_.path()), std::vector<std::string>{"out.sql"});
    EXPECT_TRUE(conv_->ended_by_exception);
    EXPECT_TRUE(conv_->finished);
    EXPECT_FALSE(log_.has_line("Total: 1 lines of code have been processed\n"));
    conv_->set_front_end(nullptr);  // `front` ends here
  }
}

// An entry source that fails while the texts are gathered (memory exhausted
// by a large routine) ends the run early: the old destination stays, the new
// file is gone and the run says it failed. A stop or the run's own errors
// still keep what was written.
TEST_F(RunTest, ExceptionFromTheEntrySourceKeepsTheOldDestination) {
  struct Case {
    const char* name;
    void (*thrower)();
    std::vector<std::string> boxes;
  } cases[] = {
      {"allocation failure", [] { throw std::bad_alloc(); }, {std::bad_alloc().what()}},
      {"standard exception", [] { throw std::length_error("too long"); }, {"too long"}},
      {"unknown exception", [] { throw 7; }, {"<unknown>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (bool old_file : {true, false}) {
      SCOPED_TRACE(old_file ? "old destination" : "no destination");
      if (old_file) write_file(out_.path() + "/out.sql", "old");
      recording_front_end front;
      fake_entry_source source({{"A", "PROCEDURE", "-- a"}, {"B", "PROCEDURE", "-- b"}});
      source.throw_on = "B";
      source.thrower = c.thrower;
      conv_->set_front_end(&front);
      conv_->run(source);
      EXPECT_EQ(front.boxes, c.boxes);
      EXPECT_TRUE(conv_->ended_by_exception);
      EXPECT_TRUE(conv_->finished);
      EXPECT_EQ(names_in(out_.path()), old_file ? std::vector<std::string>{"out.sql"} : std::vector<std::string>{});
      if (old_file) {
        EXPECT_EQ(Output(), "old");
      }
      conv_->set_front_end(nullptr);
      std::remove((out_.path() + "/out.sql").c_str());
    }
  }
  // The next run that goes through is no failure.
  conv_->entries = {{"A", "-- a"}};
  (*conv_)();
  EXPECT_FALSE(conv_->ended_by_exception);
  EXPECT_EQ(Output(), kHead + "-- a");
}

// Only the log names the entries that failed: a run whose log lost lines
// ends in an error box that names it, and the old destination stays.
TEST_F(RunTest, LostLogLinesFailTheRunAndKeepTheOldDestination) {
  if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  conv_->entries = {{"A", "-- a"}, {"B", "-- b"}};
  write_file(out_.path() + "/out.sql", "old");
  tk_logger::ref().set_path("/dev/full");
  (*conv_)();
  EXPECT_EQ(front_.boxes, std::vector<std::string>{"Cannot write the log file /dev/full: No space left on device"});
  EXPECT_TRUE(conv_->ended_by_exception);
  EXPECT_EQ(Output(), "old");
  EXPECT_EQ(names_in(out_.path()), std::vector<std::string>{"out.sql"});
}

// A choice of which the source has nothing ends the run with an error
// naming it before the destination is touched.
TEST_F(RunTest, ChoiceOfNoEntryOfTheSourceIsAnErrorAndKeepsTheOldDestination) {
  std::vector<std::wstring> many;
  std::string many_named;
  for (int i = 0; i < 25; ++i) {
    many.push_back(L"N" + std::to_wstring(i));
    if (i < 20) many_named += std::string(i == 0 ? " 'N" : ", 'N") + std::to_string(i) + "'";
  }
  struct Case {
    std::vector<std::wstring> chosen;
    bool old_destination;
    std::string message;
  } cases[] = {
      {{L"X", L"Y"}, true, "None of the selected entries is in 'app.sql': 'X', 'Y'"},
      {{L"X"}, false, "None of the selected entries is in 'app.sql': 'X'"},
      {many, true, "None of the selected entries is in 'app.sql':" + many_named + " and 5 more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::remove((out_.path() + "/out.sql").c_str());
    if (c.old_destination) write_file(out_.path() + "/out.sql", "old");
    reporting_front_end front;
    conv_->set_front_end(&front);
    conv_->entries = {{"A", "-- a"}, {"B", "-- b"}};
    conv_->selected_names = c.chosen;
    (*conv_)();
    EXPECT_EQ(front.reports, (std::vector<reporting_front_end::report>{{c.message, 1, 1, L""}}));
    EXPECT_TRUE(front.lines.empty());
    EXPECT_EQ(names_in(out_.path()), c.old_destination ? std::vector<std::string>{"out.sql"} : std::vector<std::string>{});
    if (c.old_destination) {
      EXPECT_EQ(Output(), "old");
    }
    conv_->set_front_end(nullptr);
  }
}

TEST_F(RunTest, WithoutAFrontEndTheRunShowsNothing) {
  conv_->set_front_end(nullptr);
  conv_->entries = {{"A", "-- a"}, {"B", "-- b"}};
  conv_->run();
  EXPECT_EQ(Output(), kHead + "-- a" + kSep + "-- b");
  EXPECT_TRUE(conv_->finished);
  EXPECT_NE(log_.text().find("Entry 'B' converted: 1 lines processed"), std::string::npos);
  EXPECT_TRUE(front_.lines.empty());
  EXPECT_TRUE(front_.timers.empty());
}

// Entries whose output, separators included, is about `size` bytes.
entry_map entries_of_size(size_t count, size_t size) {
  entry_map map;
  for (size_t i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "E%04zu", i);
    map.emplace(name, "--" + std::string(size / count - 2, 'x'));
  }
  return map;
}

// Bytes the process has handed to write calls so far; -1 when not known.
long long bytes_written() {
  std::ifstream in("/proc/self/io");
  std::string key;
  long long value = 0;
  while (in >> key >> value)
    if (key == "wchar:") return value;
  return -1;
}

// A device takes the output in order: nothing is written but the output and
// the log (the run that wrote at offsets padded each entry with zeros).
TEST_F(RunTest, DeviceGetsTheOutputAndNoPadding) {
  if (bytes_written() < 0) GTEST_SKIP() << "no /proc/self/io";
  conv_->entries = entries_of_size(300, 30000);
  (*conv_)();
  const size_t output_size = Output().size();
  ASSERT_GT(output_size, 30000u);
  conv_->destination = L"/dev/null";
  size_t log_before = log_.text().size();
  long long before = bytes_written();
  (*conv_)();
  long long written = bytes_written() - before;
  size_t logged = log_.text().size() - log_before;
  EXPECT_GE(written, static_cast<long long>(output_size));
  EXPECT_LE(written, static_cast<long long>(output_size + logged));
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(RunTest, FifoGetsTheOutputInOrder) {
  conv_->entries = entries_of_size(40, 400000);
  (*conv_)();
  const std::string expected = Output();
  const std::string fifo = out_.path() + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = read_file(fifo); });
  conv_->destination = tk_utf8_to_wstring(fifo);
  (*conv_)();
  reader.join();
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(front_.boxes.empty());
}

// Runs in a child process under a file-size limit; the console reports the
// level-1 error and ends with status 255.
void run_under_size_limit(vendrik_convertor& conv, rlim_t limit) {
  dup2(2, 1);
  signal(SIGXFSZ, SIG_IGN);
  rlimit size{};
  size.rlim_cur = size.rlim_max = limit;
  setrlimit(RLIMIT_FSIZE, &size);
  conv();
  std::exit(0);
}

TEST_F(RunTest, FailedWriteIsALevelOneErrorAndKeepsTheOldDestination) {
  const std::string dest = out_.path() + "/out.sql";
  struct Case {
    std::string destination;
    std::string message;
  } cases[] = {
      {dest, "Cannot write the destination file " + dest + ": File too large"},
      {"/dev/full", "Cannot write the destination file /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    if (!file_exists(c.destination) && c.destination != dest) continue;
    write_file(dest, "old");
    conv_->entries = entries_of_size(20, 300000);
    conv_->destination = tk_utf8_to_wstring(c.destination);
    EXPECT_EXIT(run_under_size_limit(*conv_, 100000), testing::ExitedWithCode(255), "Error:\n" + c.message + "\n");
    EXPECT_EQ(read_file(dest), "old");
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(out_.path())) names.push_back(item.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"out.sql"});
  }
}

TEST_F(RunTest, EntriesComeFromTheEntrySourceAlone) {
  struct Case {
    const char* name;
    std::vector<std::wstring> selected;
    std::string output;
    std::vector<std::string> asked;
  } cases[] = {
      {"every entry once, in byte order", {}, kHead + "-- a" + kSep + "-- b" + kSep + "-- c", {"A", "B", "C"}},
      // Every entry is learnt, then the selected ones are converted.
      {"the selected ones in their order", {L"C", L"X", L"A", L"C"}, kHead + "-- c" + kSep + "-- a" + kSep + "-- c",
       {"A", "B", "C", "C", "X", "A", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_entry_source source({{"C", "PROCEDURE", "-- c"}, {"A", "FUNCTION", "-- a"}, {"B", "TRIGGER", "-- b"}, {"A", "PROCEDURE", "-- x"}});
    conv_->entries = {{"A", "from the map"}, {"Z", "from the map"}};
    conv_->selected_names = c.selected;
    conv_->run(source);
    EXPECT_EQ(Output(), c.output);
    EXPECT_EQ(source.asked, c.asked);
    EXPECT_EQ(conv_->entries.size(), 2u);  // neither read nor written by the run
  }
}

TEST_F(RunTest, ErrorsAndStopsGoThroughTheFrontEnd) {
  using report = reporting_front_end::report;
  const report refused{"Statement nested too deeply", 0, 0, L"B"};
  struct Case {
    const char* name;
    void (*setup)(reporting_front_end&, vendrik_convertor&);
    std::string output;
    std::vector<report> reports;
    uint32_t done;  // 0 after a run that went through
    bool completed;
    std::string stopped;  // the log's line before its last, for a run the user stopped
  } cases[] = {
      {"an entry fails and the run goes on", [](reporting_front_end&, vendrik_convertor&) {},
       kHead + "-- a" + kSep + "-- c", {refused}, 0, true, ""},
      {"a later entry's error ends the run",
       [](reporting_front_end& f, vendrik_convertor&) {
         f.fail_on = L"'C'";
         f.fail_level = 1;
       },
       kHead + "-- a", {refused, {"boom", 1, 1, L"C"}}, 2, false, ""},
      {"abort at the first error", [](reporting_front_end& f, vendrik_convertor&) { f.abort_on_error = true; }, kHead + "-- a",
       {refused}, 1, false, "Conversion stopped by the user: 1 of 3 entries written"},
      {"the destination cannot be opened",
       [](reporting_front_end&, vendrik_convertor& conv) { conv.destination += L".d/out.sql"; }, "",
       {{"Error opening file " + out_.path() + "/out.sql.d/out.sql: No such file or directory", 1, 1, L""}}, 0, false,
       ""},
      {"stop before any entry", [](reporting_front_end& f, vendrik_convertor&) { f.stop_after = 0; }, kHead, {}, 0,
       false, "Conversion stopped by the user: 0 of 3 entries written"},
      {"stop after one entry", [](reporting_front_end& f, vendrik_convertor&) { f.stop_after = 1; }, kHead + "-- a", {}, 1,
       false, "Conversion stopped by the user: 1 of 3 entries written"},
      {"stop after the failing entry", [](reporting_front_end& f, vendrik_convertor&) { f.stop_after = 2; }, kHead + "-- a",
       {refused}, 2, false, "Conversion stopped by the user: 1 of 3 entries written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    write_file(out_.path() + "/out.sql", "");
    reporting_front_end front;
    fake_entry_source source({{"A", "PROCEDURE", "-- a"}, {"B", "PROCEDURE", too_deep()}, {"C", "PROCEDURE", "-- c"}});
    conv_->set_front_end(&front);
    c.setup(front, *conv_);
    const size_t log_start = log_.text().size();
    testing::internal::CaptureStdout();
    conv_->run(source);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // nothing reached the console's error handler
    EXPECT_EQ(Output(), c.output);
    EXPECT_EQ(front.reports, c.reports);
    EXPECT_EQ(conv_->done, c.done);
    EXPECT_EQ(conv_->total, c.completed || front.lines.empty() ? 0u : 3u);
    EXPECT_TRUE(conv_->finished);
    EXPECT_TRUE(front.boxes.empty());
    EXPECT_EQ(log_.text().find("Total: ", log_start) != std::string::npos, c.completed);
    // Each line of the run's log behind its line break.
    const std::string run_log = "\r\n" + log_.text().substr(log_start);
    const size_t last = run_log.rfind("\r\n", run_log.size() - 3);
    const size_t before_last = run_log.rfind("\r\n", last - 1);
    EXPECT_EQ(run_log.substr(last + 2).rfind("Conversion ended on ", 0), 0u) << run_log;
    if (!c.stopped.empty()) {
      EXPECT_EQ(run_log.substr(before_last + 2, last - before_last - 2), c.stopped) << run_log;
    }
    EXPECT_EQ(run_log.find("Conversion stopped") != std::string::npos, !c.stopped.empty()) << run_log;
    conv_->set_front_end(nullptr);
  }
}

// Without a front end of its own, an entry's error goes to the process's
// error handler with the entry's name, and the name is gone once it returns.
TEST_F(RunTest, DefaultReportGoesToTheErrorHandler) {
  conv_->set_front_end(nullptr);
  conv_->entries = {{"A", "-- a"}, {"B", too_deep()}, {"C", "-- c"}};
  testing::internal::CaptureStdout();
  conv_->run();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error:\nB: Statement nested too deeply\n");
  EXPECT_EQ(handler_.prefix(), "");
  EXPECT_EQ(Output(), kHead + "-- a" + kSep + "-- c");
}

// A run that converts no routine (none in the source, or every one failed)
// keeps the old destination and fails; an old file of none stays absent.
TEST_F(RunTest, RunThatConvertsNoRoutineKeepsTheOldDestination) {
  using report = reporting_front_end::report;
  const std::string dest = out_.path() + "/out.sql";
  const report nothing{"No routine of 'app.sql' was converted; the destination '" + dest + "' was left as it was.", 1,
                       1, L""};
  const report refused{"Statement nested too deeply", 0, 0, L"B"};
  const report refused_c{"Statement nested too deeply", 0, 0, L"C"};
  const report ddl{"Not converted: a trigger on DDL or logon events; written commented out", 0, 0, L"T"};
  const std::string open_string = "Line 2 of the source script opens a string that is never closed";
  struct Case {
    const char* name;
    std::vector<fake_entry_source::entry> entries;
    std::vector<std::wstring> selected;
    bool old_file;
    std::vector<report> reports;
    std::map<std::string, std::string> failures = {};
  } cases[] = {
      {"no entry", {}, {}, true, {nothing}},
      {"no entry, no old file", {}, {}, false, {nothing}},
      {"every entry fails", {{"B", "PROCEDURE", too_deep()}, {"C", "PROCEDURE", too_deep()}}, {}, true,
       {refused, refused_c, nothing}},
      {"the one selected entry found fails", {{"A", "PROCEDURE", "-- a"}, {"B", "PROCEDURE", too_deep()}},
       {L"X", L"B"}, true, {refused, nothing}},
      // Written commented out, which is not converted.
      {"a trigger on DDL events alone",
       {{"T", "TRIGGER", "CREATE TRIGGER T ON DATABASE FOR CREATE_TABLE AS\nPRINT 'x'\n"}}, {}, true, {ddl, nothing}},
      {"the one selected entry has a string left open",
       {{"A", "PROCEDURE", "-- a"}, {"B", "PROCEDURE", "CREATE PROCEDURE B AS\nSELECT 'x\n"}}, {L"B"}, true,
       {{open_string, 0, 0, L"B"}, nothing}, {{"B", open_string}}},
      // Written commented out by the guard, which is not converted either.
      {"an entry whose output holds a statement outside its routine", {{"G", "PROCEDURE", "DELETE FROM t"}}, {}, true,
       {{kGuardMessage, 0, 0, L"G"}, nothing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::remove(dest.c_str());
    if (c.old_file) write_file(dest, "old");
    reporting_front_end front;
    fake_entry_source source(c.entries);
    source.failures = c.failures;
    conv_->set_front_end(&front);
    conv_->selected_names = c.selected;
    conv_->run(source);
    EXPECT_EQ(front.reports, c.reports);
    // No entry is shown as converted: one verdict each.
    for (const std::wstring& line : front.lines) EXPECT_EQ(line.find(L"' converted"), std::wstring::npos) << line;
    EXPECT_EQ(names_in(out_.path()), c.old_file ? std::vector<std::string>{"out.sql"} : std::vector<std::string>{});
    if (c.old_file) {
      EXPECT_EQ(Output(), "old");
    }
    ASSERT_FALSE(front.lines.empty());
    EXPECT_EQ(front.lines[0], L"Processing database 'app.sql': " + std::to_wstring(c.selected.empty() ? c.entries.size()
                                                                                                      : c.selected.size()) +
                                  L" stored procedures/functions found\r\n");
    EXPECT_TRUE(conv_->finished);
    EXPECT_FALSE(conv_->ended_by_exception);
    conv_->set_front_end(nullptr);
  }
  // Through the console's error handler the run ends with status 255.
  TearDown();
  SetUp();
  write_file(dest, "old");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        (*conv_)();
      },
      testing::ExitedWithCode(255), "Error:\nNo routine of 'app.sql' was converted; the destination '" + dest +
                                        "' was left as it was.\n");
  EXPECT_EQ(Output(), "old");
}

}  // namespace

TEST_F(RunTest, EveryEntryIsLearntBeforeAnyIsConverted) {
  // The procedure comes first and calls a string function defined after it.
  fake_entry_source source({{"A", "PROCEDURE",
                             "CREATE PROCEDURE a AS BEGIN DECLARE @s VARCHAR(9) SET @s = @s + dbo.b(1) END"},
                            {"B", "FUNCTION", "CREATE FUNCTION dbo.b (@n INT) RETURNS CHAR(2) AS BEGIN RETURN 'x' END"}});
  conv_->run(source);
  EXPECT_NE(Output().find("v_s := CAST(v_s || b(1) AS VARCHAR(9));"), std::string::npos) << Output();
  EXPECT_EQ(source.asked, (std::vector<std::string>{"A", "B"}));
}

// A script's SET QUOTED_IDENTIFIER OFF, a batch of its own, makes "..." a
// string in the routines after it, up to SET QUOTED_IDENTIFIER ON.
TEST_F(RunTest, QuotedIdentifierOffOfTheScriptReachesTheRoutinesAfterIt) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> found;  // in the output, in order
    std::vector<std::string> absent;
  } cases[] = {
      {"off, then on again",
       "CREATE FUNCTION a (@n VARCHAR(9)) RETURNS INT AS BEGIN IF @n = \"x\" RETURN 1 RETURN 0 END\nGO\n"
       "SET QUOTED_IDENTIFIER OFF\nGO\n"
       "CREATE FUNCTION b (@n VARCHAR(9)) RETURNS VARCHAR(9) AS BEGIN IF @n = \"it's\" RETURN \"say \"\"hi\"\"\" RETURN '' END\nGO\n"
       "SET QUOTED_IDENTIFIER ON\nGO\n"
       "CREATE FUNCTION c (@n VARCHAR(9)) RETURNS INT AS BEGIN IF @n = \"y\" RETURN 1 RETURN 0 END\nGO\n",
       {"vn = \"x\"", "/* SET QUOTED_IDENTIFIER OFF */", "vn = 'it''s'", "RETURN 'say \"hi\"'", "vn = \"y\""},
       {"SET QUOTED_IDENTIFIER ON"}},
      {"off in a routine's body: its own batch is read as it was created",
       "CREATE PROCEDURE p AS\nSET QUOTED_IDENTIFIER OFF\nSELECT \"z\" FROM t\nGO\n",
       {"SELECT \"z\" FROM t"},
       {"'z'"}},
  };
  const std::string script = out_.path() + "/in.sql";
  conv_->source = tk_utf8_to_wstring(script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(script, c.script);
    entry_list list;
    conv_->get_sps(list);  // the script is read as the list of entries, then run
    conv_->run();
    const std::string out = Output();
    size_t at = 0;
    for (const std::string& text : c.found) {
      size_t found = out.find(text, at);
      EXPECT_NE(found, std::string::npos) << text << "\n" << out;
      if (found != std::string::npos) at = found + text.size();
    }
    for (const std::string& text : c.absent) EXPECT_EQ(out.find(text), std::string::npos) << text << "\n" << out;
  }
}

// A script's SET ANSI_NULLS OFF, in a batch of its own or a list, makes the
// routines after it compare with NULL as that setting does, up to SET
// ANSI_NULLS ON; with QUOTED_IDENTIFIER OFF both hold.
TEST_F(RunTest, AnsiNullsOffOfTheScriptReachesTheRoutinesAfterIt) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> found;  // in the output, in order
  } cases[] = {
      {"off, then on again",
       "CREATE FUNCTION a (@n INT) RETURNS INT AS BEGIN IF @n = NULL RETURN 1 RETURN 0 END\nGO\n"
       "SET ANSI_NULLS OFF\nGO\n"
       "CREATE FUNCTION b (@n INT) RETURNS INT AS BEGIN IF @n = NULL RETURN 1 RETURN 0 END\nGO\n"
       "SET ANSI_NULLS ON\nGO\n"
       "CREATE FUNCTION c (@n INT) RETURNS INT AS BEGIN IF @n = NULL RETURN 1 RETURN 0 END\nGO\n",
       {"IF vn = NULL", "/* SET ANSI_NULLS OFF */", "IF vn IS NOT DISTINCT FROM NULL", "IF vn = NULL"}},
      {"in a list with QUOTED_IDENTIFIER",
       "SET ANSI_NULLS, QUOTED_IDENTIFIER OFF\nGO\n"
       "CREATE FUNCTION d (@n VARCHAR(9)) RETURNS INT AS BEGIN IF @n <> \"x\" OR @n = NULL RETURN 1 RETURN 0 END\nGO\n",
       {"/* SET QUOTED_IDENTIFIER OFF */", "/* SET ANSI_NULLS OFF */", "IF NULLIF('x', vn) IS NOT NULL OR vn IS NOT DISTINCT FROM NULL"}},
  };
  const std::string script = out_.path() + "/in.sql";
  conv_->source = tk_utf8_to_wstring(script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(script, c.script);
    entry_list list;
    conv_->get_sps(list);
    conv_->run();
    const std::string out = Output();
    size_t at = 0;
    for (const std::string& text : c.found) {
      size_t found = out.find(text, at);
      EXPECT_NE(found, std::string::npos) << text << "\n" << out;
      if (found != std::string::npos) at = found + text.size();
    }
  }
}

// The entries of a run's output, in order, the head before them left out.
std::vector<std::string> output_entries(const std::string& output) {
  std::vector<std::string> entries;
  for (size_t at = output.rfind(kHead, 0) == 0 ? kHead.size() : 0;;) {
    size_t end = output.find(kSep, at);
    entries.push_back(output.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return entries;
    at = end + kSep.size();
  }
}

// A selected entry converts as it does in the run of every entry, one by one
// or side by side: the entries not selected are learnt too, such as the
// procedures a selected one calls.
TEST_F(RunTest, SelectedEntriesConvertAsInTheWholeRun) {
  fake_entry_source source({{"c", "PROCEDURE", "CREATE PROCEDURE c AS EXEC b 1"},
                            {"b", "PROCEDURE", "CREATE PROCEDURE b @x INT AS SELECT @x"},
                            {"u", "PROCEDURE", "CREATE PROCEDURE u AS EXEC r 5, NULL"},
                            {"r", "PROCEDURE", "CREATE PROCEDURE r @n INT, @s VARCHAR(10) OUTPUT AS SET @s = 'x'"}});
  struct Case {
    std::vector<std::wstring> selected;
    std::vector<std::string> calls;  // as each selected entry makes them, knowing its callee
  } cases[] = {
      {{L"c"}, {"CALL b(1, cur => cur);"}},  // b's result set passed on
      {{L"u"}, {"CALL r(5, call_arg1);"}},   // r's OUTPUT parameter given a variable
      {{L"u", L"c"}, {"CALL r(5, call_arg1);", "CALL b(1, cur => cur);"}},
  };
  for (unsigned workers : {1u, 4u}) {
    conv_->entry_workers = workers;
    conv_->selected_names.clear();
    conv_->run(source);
    const std::vector<std::string> whole = output_entries(Output());
    ASSERT_EQ(whole.size(), 4u);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << workers << " workers, " << c.selected.size() << " selected");
      conv_->selected_names = c.selected;
      conv_->run(source);
      const std::vector<std::string> chosen = output_entries(Output());
      ASSERT_EQ(chosen.size(), c.calls.size());
      for (size_t i = 0; i < chosen.size(); ++i) {
        EXPECT_NE(chosen[i].find(c.calls[i]), std::string::npos) << chosen[i];
        EXPECT_NE(std::find(whole.begin(), whole.end(), chosen[i]), whole.end()) << chosen[i];
      }
    }
  }
}

// Routines converted side by side come out as they do one by one: the same
// output, progress lines and log lines, in the same order.
TEST_F(RunTest, SideBySideWritesWhatOneByOneWrites) {
  auto other_db = [](int n) {
    std::string name = "p" + std::to_string(n);
    return fake_entry_source::entry{name, "PROCEDURE",
                                    "CREATE PROCEDURE " + name + " AS SELECT a FROM other" + std::to_string(n) +
                                        ".dbo.t WHERE b = " + std::to_string(n)};
  };
  struct script {
    const char* what;
    std::vector<fake_entry_source::entry> entries;
    const char* expected;  // a piece of the output that shows the case was read as meant
    std::vector<std::wstring> selected = {};
  };
  // q0 returns a result set, each next procedure calls the one before:
  // deeper than the calls are followed.
  std::vector<fake_entry_source::entry> chain = {other_db(1)};
  for (int i = 0; i < 80; ++i) {
    std::string name = "q" + std::to_string(i);
    chain.push_back({name, "PROCEDURE", "CREATE PROCEDURE " + name + " @x INT AS " +
                                            (i == 0 ? std::string("SELECT @x") : "EXEC q" + std::to_string(i - 1) + " @x")});
  }
  // Texts in several windows of the script and one as long as a window,
  // taken first: each calls the one before, across the windows.
  std::vector<fake_entry_source::entry> windows = {other_db(1)};
  for (int i = 0; i < 24; ++i) {
    std::string name = "w" + std::to_string(i);
    windows.push_back({name, "PROCEDURE",
                       "CREATE PROCEDURE " + name + " @x INT AS\n" + std::string(i == 12 ? 600000 : 60000, ' ') +
                           (i == 0 ? std::string("SELECT @x") : "EXEC w" + std::to_string(i - 1) + " @x")});
  }
  const script scripts[] = {
      {"routines of different sizes, each logging",
       {other_db(1), other_db(2), {"big", "PROCEDURE", "CREATE PROCEDURE big AS\n" + std::string(20000, ' ') + "SELECT 1"},
        other_db(3), other_db(4), other_db(5)},
       "FROM t WHERE b = 5"},
      // A defines f as returning a string, C as returning an integer: the
      // learning pass ends knowing C's, and converting A changes it back,
      // which B, between them, must see.
      {"a routine that changes what the script taught",
       {{"A", "FUNCTION", "CREATE FUNCTION dbo.f (@n INT) RETURNS CHAR(2) AS BEGIN RETURN 'x' END"},
        {"B", "PROCEDURE", "CREATE PROCEDURE b AS BEGIN DECLARE @s VARCHAR(9) SET @s = @s + dbo.f(1) END"},
        {"C", "FUNCTION", "CREATE FUNCTION dbo.f (@n INT) RETURNS INT AS BEGIN RETURN 1 END"},
        other_db(1), other_db(2)},
       "v_s := CAST(v_s || f(1) AS VARCHAR(9));"},
      // The same with a function's parameters: B fits its argument to A's DATE.
      {"a routine that changes the parameters the script taught",
       {{"A", "FUNCTION", "CREATE FUNCTION dbo.g (@d DATE) RETURNS INT AS BEGIN RETURN 1 END"},
        {"B", "PROCEDURE", "CREATE PROCEDURE b @dt DATETIME AS BEGIN SELECT dbo.g(@dt) END"},
        {"C", "FUNCTION", "CREATE FUNCTION dbo.g (@d DATETIME) RETURNS INT AS BEGIN RETURN 1 END"},
        other_db(1), other_db(2)},
       "g(CAST(vdt AS DATE))"},
      // c calls b and d calls c: each reading depends on the one before, so
      // c is learnt again once b is known, and d from what c is expected to
      // write; b, the longest, is learnt last.
      {"readings that depend on the texts before them",
       {{"b", "PROCEDURE", "CREATE PROCEDURE b @x INT AS\n" + std::string(20000, ' ') + "SELECT @x"},
        {"c", "PROCEDURE", "CREATE PROCEDURE c AS EXEC b 1"},
        {"d", "PROCEDURE", "CREATE PROCEDURE d AS EXEC c"},
        other_db(1)},
       "CREATE OR REPLACE PROCEDURE d(INOUT cur refcursor DEFAULT NULL) AS $$\r\nBEGIN CALL c(cur => cur);"},
      // The script defines sp_who, a system procedure's name: whether it
      // does decides whether t's call is a system procedure's, so t, read
      // apart before sp_who, the longest, is learnt again; s, converted
      // before t, passes sp_who's result set on.
      {"a procedure named as a system procedure",
       {{"sp_who", "PROCEDURE", "CREATE PROCEDURE dbo.sp_who @x INT AS\n" + std::string(20000, ' ') + "SELECT @x"},
        {"s", "PROCEDURE", "CREATE PROCEDURE s AS EXEC t"},
        {"t", "PROCEDURE", "CREATE PROCEDURE t AS EXEC sp_who 1"},
        other_db(1)},
       "CREATE OR REPLACE PROCEDURE s(INOUT cur refcursor DEFAULT NULL) AS $$\r\nBEGIN CALL t(cur => cur);"},
      // One routine named in three letter cases: the definition learnt last
      // (C's ALTER) gives the one form every text writes, A's too.
      {"a routine named in other letter cases",
       {{"A", "PROCEDURE", "CREATE PROCEDURE [dbo].[Close Order] @x INT AS\n" + std::string(20000, ' ') + "SELECT @x"},
        {"b", "PROCEDURE", "CREATE PROCEDURE b AS EXEC [close order] 1"},
        {"C", "PROCEDURE", "ALTER PROCEDURE [CLOSE ORDER] @x INT AS SELECT @x + 1"},
        other_db(1)},
       "CREATE OR REPLACE PROCEDURE \"CLOSE ORDER\" ( vx INT"},
      // The dynamic SQL's own reading logs a line, on a thread of its own:
      // it goes with its entry's lines, after those of the long p1 before it.
      {"dynamic SQL read apart",
       {{"p1", "PROCEDURE",
         "CREATE PROCEDURE p1 AS\n" + std::string(400000, ' ') + "SELECT a FROM other1.dbo.t WHERE b = 1"},
        {"q", "PROCEDURE", "CREATE PROCEDURE q AS EXEC('SELECT name FROM sys.databases')"},
        other_db(2)},
       "OPEN cur FOR EXECUTE('SELECT name FROM sys.databases');"},
      // Long routines, whose words are kept from their learning for their
      // conversion: one writes "cur", which its cursor's name keeps clear
      // of, the other does not.
      {"long routines whose words name their cursors",
       {{"l1", "PROCEDURE", "CREATE PROCEDURE l1 AS\n" + std::string(70000, ' ') + "SELECT cur FROM t"},
        {"l2", "PROCEDURE", "CREATE PROCEDURE l2 AS\n" + std::string(90000, ' ') + "SELECT x FROM t"},
        other_db(1)},
       "OPEN cur_1 FOR SELECT cur FROM t"},
      {"a chain of 80 calls", chain, "CREATE OR REPLACE PROCEDURE q79 ( vx INT) AS $$\r\nBEGIN CALL q78(vx);"},
      {"texts in several windows of the script", windows, "CALL w22(vx, cur => cur);"},
      {"errors and a missing text",
       {other_db(1), {"B", "PROCEDURE", too_deep()}, other_db(2), {"D", "PROCEDURE", std::string((size_t(64) << 20) + 1, 'x')}},
       "FROM t WHERE b = 2",
       {L"p1", L"B", L"X", L"p2", L"D"}},
  };
  // Each run's log, without the lines that tell the time.
  auto run_log = [&](size_t from) {
    std::string text = log_.text().substr(from), kept;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      end = end == std::string::npos ? text.size() : end + 2;
      std::string line = text.substr(at, end - at);
      if (line.rfind("Conversion started on", 0) != 0 && line.rfind("Conversion ended on", 0) != 0) kept += line;
      at = end;
    }
    return kept;
  };
  for (const script& s : scripts) {
    SCOPED_TRACE(s.what);
    std::vector<fake_entry_source::entry> entries = s.entries;
    fake_entry_source source(entries);
    conv_->selected_names = s.selected;
    std::string output[2], log[2];
    std::vector<std::wstring> lines[2];
    for (int pass = 0; pass < 2; ++pass) {
      conv_->entry_workers = pass == 0 ? 1 : 4;
      front_.lines.clear();
      const size_t log_start = log_.text().size();
      testing::internal::CaptureStdout();
      conv_->run(source);
      testing::internal::GetCapturedStdout();
      output[pass] = Output();
      lines[pass] = front_.lines;
      log[pass] = run_log(log_start);
    }
    EXPECT_NE(output[0].find(s.expected), std::string::npos) << output[0];
    EXPECT_EQ(output[1], output[0]);
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(log[1], log[0]);
    EXPECT_NE(log[0].find("names another database"), std::string::npos) << log[0];
  }
}
