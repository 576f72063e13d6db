// The entries, progress and finish pages' logic over fake views.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "GUI2/g_finish.h"
#include "TK/tk_excep.h"
#include "TK/tk_regk.h"
#include "app/run/vdk_conv.h"
#include "app/wizard/vdk_entries_pg.h"
#include "app/wizard/vdk_progress.h"

namespace {

// The converters of these tests keep their settings in a private folder.
class settings_folder : public ::testing::Environment {
 public:
  void SetUp() override { tk_set_settings_root(root_.path()); }
  void TearDown() override { tk_set_settings_root(""); }

 private:
  temp_folder root_;
};
[[maybe_unused]] ::testing::Environment* const kSettings = ::testing::AddGlobalTestEnvironment(new settings_folder);

class fake_entries_view : public entries_view {
 public:
  void setup_columns() override { ++setups; }
  void clear() override { rows.clear(), selected.clear(); }
  void insert_top(const std::wstring& name, const std::wstring& type) override {
    rows.insert(rows.begin(), {name, type});
    selected.insert(selected.begin(), false);
  }
  int count() const override { return static_cast<int>(rows.size()); }
  std::wstring name_at(int row) const override { return rows[row].first; }
  void select(int row) override { selected[row] = true; }
  std::vector<int> selected_rows() const override {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
      if (selected[i]) out.push_back(i);
    return out;
  }
  std::vector<std::wstring> names() const {
    std::vector<std::wstring> out;
    for (const auto& row : rows) out.push_back(row.first);
    return out;
  }

  entry_list rows;
  std::vector<bool> selected;
  int setups = 0;
};

struct entries_fixture : ::testing::Test {
  entries_fixture()
      : logic(view, [this](entry_list& list) {
          ++reads;
          list = source_entries;
        }) {}

  vendrik_convertor conv;
  fake_entries_view view;
  entry_list source_entries{{L"A", L"PROCEDURE"}, {L"B", L"FUNCTION"}, {L"C", L"TRIGGER"}};
  int reads = 0;
  entries_logic logic;
};

TEST_F(entries_fixture, ShowsEntriesReversedAndStoresSelectionTopDown) {
  conv.source = L"Sales";
  ASSERT_TRUE(logic.page_init(conv));
  EXPECT_EQ(view.names(), (std::vector<std::wstring>{L"C", L"B", L"A"}));
  EXPECT_EQ(view.rows[0].second, L"TRIGGER");
  view.select(2);  // A
  view.select(0);  // C
  EXPECT_EQ(logic.on_next(conv), 0);
  EXPECT_EQ(conv.selected_names, (std::vector<std::wstring>{L"C", L"A"}));
}

TEST_F(entries_fixture, NothingSelectedStoresEmptySelection) {
  conv.source = L"Sales";
  conv.selected_names = {L"old"};
  logic.page_init(conv);
  logic.on_next(conv);
  EXPECT_TRUE(conv.selected_names.empty());
}

TEST_F(entries_fixture, ReadsAgainOnlyForAnotherSource) {
  struct step {
    const wchar_t* source;
    int reads;
  };
  const step steps[] = {{L"Sales", 1}, {L"Sales", 1}, {L"SALES", 1}, {L"Other", 2}, {L"Sales", 3}};
  for (const step& s : steps) {
    SCOPED_TRACE(testing::Message() << "source " << std::string(s.source, s.source + wcslen(s.source)));
    conv.source = s.source;
    logic.page_init(conv);
    EXPECT_EQ(reads, s.reads);
  }
  EXPECT_EQ(view.setups, 1);
}

TEST_F(entries_fixture, SameSourceKeepsTheSelection) {
  conv.source = L"Sales";
  logic.page_init(conv);
  view.select(1);
  logic.page_init(conv);
  EXPECT_EQ(view.selected_rows(), std::vector<int>{1});
}

TEST_F(entries_fixture, ProfileSelectionMatchesCase) {
  conv.source = L"Sales";
  conv.selected_tables = {{L"B", L""}, {L"c", L""}};
  logic.page_init(conv);
  EXPECT_EQ(view.selected_rows(), std::vector<int>{1});
}

TEST_F(entries_fixture, FailedReadKeepsWhatWasRead) {
  entries_logic failing(view, [](entry_list& list) { list = {{L"X", L"PROCEDURE"}}; });
  conv.source = L"Sales";
  EXPECT_TRUE(failing.page_init(conv));
  EXPECT_EQ(view.names(), std::vector<std::wstring>{L"X"});
}

TEST(vendrik_progress, PositionIsCutNotRounded) {
  struct row {
    uint32_t total, done;
    uint64_t inner_total, inner_done;
    uint32_t expected;
  };
  const row rows[] = {{0, 0, 0, 0, 0},     {3, 0, 0, 0, 0},     {3, 1, 0, 0, 33},  {3, 2, 0, 0, 66},
                      {3, 3, 0, 0, 100},   {3, 1, 10, 5, 49},   {2, 1, 3, 2, 83},  {0, 5, 10, 5, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.total << " " << r.done << " " << r.inner_total << " " << r.inner_done);
    EXPECT_EQ(vdk_progress_position(r.total, r.done, r.inner_total, r.inner_done), r.expected);
  }
}

TEST(vendrik_progress, StatusText) {
  EXPECT_EQ(vdk_progress_status(L"dbo.p1"), L"Processing table 'dbo.p1'");
  EXPECT_EQ(vdk_progress_status(L""), L"");
  EXPECT_EQ(vdk_progress_status(std::wstring(400, L'x')).size(), 255u);
}

class fake_progress_view : public progress_view {
 public:
  void disable_buttons() override { calls.push_back("disable_buttons"); }
  void set_position(uint32_t p) override { positions.push_back(p); }
  void clear_lines() override { calls.push_back("clear_lines"); }
  void set_status(const std::wstring& text) override { status = text; }
  void stop_timer() override { calls.push_back("stop_timer"); }
  void show_finish() override { calls.push_back("show_finish"); }
  void close_wizard() override { calls.push_back("close_wizard"); }
  void disable_cancel() override { calls.push_back("disable_cancel"); }
  void request_stop() override { calls.push_back("request_stop"); }

  std::vector<std::string> calls;
  std::vector<uint32_t> positions;
  std::wstring status;
};

TEST(vendrik_progress, TicksMoveBarAndStatusThenFinish) {
  vendrik_convertor conv;
  fake_progress_view view;
  progress_logic logic(view, conv);
  conv.total = 3;
  conv.set_current_name(L"dbo.p1");
  for (uint32_t done = 0; done < 3; ++done) {
    conv.done = done;
    logic.on_timer(conv);
  }
  EXPECT_EQ(view.positions, (std::vector<uint32_t>{0, 33, 66}));
  EXPECT_EQ(view.status, L"Processing table 'dbo.p1'");
  conv.finished = true;
  logic.on_timer(conv);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"stop_timer", "show_finish"}));
}

TEST(vendrik_progress, ConfirmedCancelStopsThenCloses) {
  vendrik_convertor conv;
  fake_progress_view view;
  progress_logic logic(view, conv);
  logic.cancel_confirmed();
  logic.cancel_confirmed();
  EXPECT_TRUE(logic.stopping());
  conv.finished = true;
  logic.on_timer(conv);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"disable_cancel", "request_stop", "stop_timer", "close_wizard"}));
}

TEST(vendrik_finish, SuccessWithoutErrors) {
  finish_display d = gui_finish_compose({}, kFinishSuccessText, kFinishErrorText);
  EXPECT_EQ(d.message,
            L"Wizard has converted MS SQL stored procedures into\nPostgreSQL format successfully.\n\n"
            L"Click 'Finish' to exit the wizard.");
  EXPECT_FALSE(d.show_list);
  EXPECT_TRUE(d.list.empty());
}

TEST(vendrik_finish, ErrorsListedEachFollowedByEmptyLine) {
  finish_display d = gui_finish_compose({"p1: bad\nthing", "p2: worse"}, kFinishSuccessText, kFinishErrorText);
  EXPECT_EQ(d.message, L"There were some errors while converting the database.\nClick 'Finish' to exit the wizard.");
  EXPECT_TRUE(d.show_list);
  EXPECT_EQ(d.list, L"p1: bad thing\r\n\r\np2: worse\r\n\r\n");
}

TEST(vendrik_finish, AtMostTwentyErrors) {
  std::vector<std::string> errors;
  for (int i = 0; i < 25; ++i) errors.push_back("e" + std::to_string(i));
  finish_display d = gui_finish_compose(errors, kFinishSuccessText, kFinishErrorText);
  EXPECT_NE(d.list.find(L"e19\r\n\r\n"), std::wstring::npos);
  EXPECT_EQ(d.list.find(L"e20"), std::wstring::npos);
}

TEST(vendrik_finish, ProfileFilterNeedsThreeOrFourCharacters) {
  EXPECT_EQ(gui_finish_profile_filter(L"vdkc"), L"Profile Files (.vdkc)|*.vdkc|All Files (*.*)|*.*|");
  EXPECT_THROW(gui_finish_profile_filter(L"ab"), tk_mail_assertion);
  EXPECT_THROW(gui_finish_profile_filter(L"abcde"), tk_mail_assertion);
}

class fake_finish_view : public finish_view {
 public:
  void disable_cancel_and_help() override { ++disabled; }
  void show(const finish_display& d) override { shown = d; }
  std::optional<std::wstring> ask_save_path(const std::wstring& filter, const std::wstring& title,
                                            const std::wstring& ext) override {
    asked = filter + L"|" + title + L"|" + ext;
    return answer;
  }
  int disabled = 0;
  finish_display shown;
  std::wstring asked;
  std::optional<std::wstring> answer;
};

struct recording_store : finish_profile_store {
  void store(const std::wstring& path) override { paths.push_back(path); }
  std::vector<std::wstring> paths;
};

TEST(vendrik_finish, PageInitGreysCancelAndHelp) {
  fake_finish_view view;
  finish_logic logic(view, kFinishSuccessText, kFinishErrorText, L"vdkc");
  EXPECT_TRUE(logic.page_init({"x"}));
  EXPECT_EQ(view.disabled, 1);
  EXPECT_TRUE(view.shown.show_list);
}

TEST(vendrik_finish, StoreAsksThenSaves) {
  fake_finish_view view;
  finish_logic logic(view, kFinishSuccessText, kFinishErrorText, L"vdkc");
  recording_store store;
  EXPECT_EQ(logic.on_store(store), 0);
  EXPECT_TRUE(store.paths.empty());
  EXPECT_EQ(view.asked, L"Profile Files (.vdkc)|*.vdkc|All Files (*.*)|*.*||Select Profile|vdkc");
  view.answer = L"/tmp/p.vdkc";
  logic.on_store(store);
  EXPECT_EQ(store.paths, std::vector<std::wstring>{L"/tmp/p.vdkc"});
}

}  // namespace
