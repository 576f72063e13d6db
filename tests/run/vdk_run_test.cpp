// The conversion run, with the front-end services recorded by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../TK/tk_test_support.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "app/err_hand.h"
#include "app/vdk_conv.h"

namespace {
std::vector<std::wstring> g_lines;
std::vector<std::string> g_boxes;
std::wstring g_fail_on;   // a progress line containing this throws a level-0 error
std::wstring g_abort_on;  // ... or ends the run as the GUI's Abort does
}  // namespace

void vdk_progress_line(const std::wstring& line) {
  g_lines.push_back(line);
  if (!g_fail_on.empty() && line.find(g_fail_on) != std::wstring::npos) throw tk_exception("boom", 0);
  if (!g_abort_on.empty() && line.find(g_abort_on) != std::wstring::npos) throw tk_final_exception();
}
void vdk_error_box(const std::string& text) { g_boxes.push_back(text); }
void vdk_error_box_unknown() { g_boxes.push_back("<unknown>"); }
void vdk_start_progress_timer(unsigned) {}

namespace {

const std::string kSep = "\r\n--\r\n--\r\n--\r\n\r\n";

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    g_boxes.clear();
    g_fail_on.clear();
    g_abort_on.clear();
    tk_set_settings_root(settings_.path());
    conv_ = std::make_unique<vendrik_convertor>();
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
  error_handler handler_{k_error_table_size, k_error_table};
  std::unique_ptr<vendrik_convertor> conv_;
};

TEST_F(RunTest, EmptyMapCreatesAnEmptyScript) {
  (*conv_)();
  EXPECT_EQ(Output(), "");
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0], L"Processing database 'app.sql': 0 stored procedures/functions found\r\n");
  EXPECT_TRUE(log_.has_line("Total: 0 lines of code have been processed\n"));
  EXPECT_TRUE(conv_->finished);
}

TEST_F(RunTest, WritesEntriesInNameOrderWithSeparators) {
  conv_->entries = {{"C", "c1\nc2"}, {"A", "a"}, {"B", "b"}};
  (*conv_)();
  EXPECT_EQ(Output(), "a" + kSep + "b" + kSep + "c1\nc2");
  ASSERT_EQ(g_lines.size(), 4u);
  EXPECT_EQ(g_lines[1], L"Entry 'A' converted: 1 lines processed\r\n");
  EXPECT_EQ(g_lines[3], L"Entry 'C' converted: 2 lines processed\r\n");
  EXPECT_TRUE(log_.has_line("Total: 4 lines of code have been processed\n"));
  EXPECT_EQ(conv_->total, 0u);
  EXPECT_EQ(conv_->done, 0u);
  EXPECT_EQ(conv_->get_current_name(), L"C");  // stays after the run
  EXPECT_EQ(handler_.prefix(), "");
}

TEST_F(RunTest, AFailingFirstEntryLeavesTheSeparatorOfTheNext) {
  conv_->entries = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
  g_fail_on = L"'A'";
  testing::internal::CaptureStdout();
  (*conv_)();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error:\nA: boom\n");
  EXPECT_EQ(Output(), kSep + "b" + kSep + "c");
  EXPECT_TRUE(log_.has_line("Total: 2 lines of code have been processed\n"));
}

TEST_F(RunTest, SelectedNamesRunInTheirOrderAndMissingOnesAreLogged) {
  conv_->entries = {{"A", "a"}, {"C", "c"}};
  conv_->selected_names = {L"C", L"X", L"A", L"C"};
  (*conv_)();
  EXPECT_EQ(Output(), "c" + kSep + "a" + kSep + "c");
  EXPECT_EQ(g_lines[0], L"Processing database 'app.sql': 4 stored procedures/functions found\r\n");
  EXPECT_TRUE(log_.has_line("Item 'X' not found"));
  EXPECT_TRUE(log_.has_line("Convert selected items"));
}

TEST_F(RunTest, EmptyTranslationStillWritesItsSeparator) {
  conv_->entries = {{"A", "a"}, {"B", ""}, {"C", "c"}};
  (*conv_)();
  EXPECT_EQ(Output(), "a" + kSep + kSep + "c");
}

TEST_F(RunTest, UnopenableDestinationIsReportedOnce) {
  conv_->entries = {{"A", "a"}};
  conv_->destination = tk_utf8_to_wstring(out_.path() + "/gone/out.sql");
  // The console reports a level-1 error and ends; its text goes to standard
  // output, which the child sends to standard error for the check.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        (*conv_)();
      },
      testing::ExitedWithCode(255), "Error:\nError opening file\n");
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(RunTest, AbortEndsTheRunAndKeepsWhatWasWritten) {
  conv_->entries = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
  g_abort_on = L"'B'";
  (*conv_)();
  EXPECT_EQ(Output(), "a");
  EXPECT_TRUE(conv_->finished);
  EXPECT_EQ(conv_->done, 1u);  // the walk stopped inside B
  EXPECT_FALSE(log_.has_line("Total: 1 lines of code have been processed\n"));
}

}  // namespace
