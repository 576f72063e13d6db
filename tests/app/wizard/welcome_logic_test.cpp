// The welcome page's logic: the source choice, the page flow and profiles.
#include <gtest/gtest.h>

#include <optional>

#include "app/wizard/vdk_welcome.h"
#include "page_fakes.h"

using namespace page_test;

namespace {

class fake_welcome_view : public welcome_view {
 public:
  void check_direct(bool value) override { direct = value; }
  bool direct_checked() const override { return direct; }
  std::optional<std::wstring> open_file(const file_filters& f, const std::wstring& t) override {
    filters = f;
    title = t;
    return chosen;
  }
  bool direct = false;
  file_filters filters;
  std::wstring title;
  std::optional<std::wstring> chosen;
};

class WelcomeTest : public converter_test {
 protected:
  fake_welcome_view view;
  welcome_logic page{view, conv()};
};

}  // namespace

TEST_F(WelcomeTest, ShowChecksTheConvertersChoice) {
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    conv().direct_mode = direct;
    view.direct = !direct;
    EXPECT_TRUE(page.show());
    EXPECT_EQ(view.direct, direct);
  }
}

TEST_F(WelcomeTest, NextStoresTheChoiceAndScriptModeJumpsToTheFilePage) {
  struct {
    bool direct;
    int result;
    int next_id;
  } cases[] = {{true, 0, 118}, {false, 106, 106}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direct);
    conv().direct_mode = !c.direct;
    view.direct = c.direct;
    EXPECT_EQ(page.next_id(), c.next_id);
    EXPECT_EQ(conv().direct_mode, !c.direct) << "next_id has no side effects";
    EXPECT_EQ(page.on_next(), c.result);
    EXPECT_EQ(conv().direct_mode, c.direct);
  }
}

TEST_F(WelcomeTest, LoadingAProfileSwitchesTheChoiceAtOnce) {
  std::wstring profile = page_text(files_ / "p.vdkc");
  conv().direct_mode = false;
  conv().source = L"/d/b.txt";
  ASSERT_TRUE(conv().store_profile_file(profile));
  conv().direct_mode = true;
  page.show();
  view.chosen = profile;
  EXPECT_EQ(page.on_load(), 0);
  EXPECT_FALSE(view.direct);
  EXPECT_EQ(conv().source, L"/d/b.txt");
  EXPECT_EQ(view.title, L"Select Profile");
  EXPECT_EQ(view.filters, (file_filters{{L"Profile Files (.vdkc)", L"*.vdkc"}, {L"All Files (*.*)", L"*.*"}}));
}

// The log writer may be open already (the files page passed an earlier log
// file): a profile's log file, here its own script, gets nothing before it
// is checked.
TEST_F(WelcomeTest, AProfilesLogFileGetsNothingBeforeItIsChecked) {
  log_capture log;
  const std::string script = "CREATE PROCEDURE p AS SELECT 1\n";
  write_file(files_ / "in.sql", script);
  write_file(files_ / "p.vdkc", "[Generic settings]\r\nsrc=" + (files_ / "in.sql") + "\r\nlogfile=" +
                                    (files_ / "in.sql") + "\r\n[MS SQL Server settings]\r\ndirect mode=0\r\n");
  view.chosen = page_text(files_ / "p.vdkc");
  EXPECT_EQ(page.on_load(), 0);
  tk_logger::log(tk_log_user, "after the load");
  EXPECT_EQ(read_file(files_ / "in.sql"), script);
  EXPECT_THROW(conv().check_log_file(), tk_exception);
  EXPECT_EQ(read_file(files_ / "in.sql"), script);
}

TEST_F(WelcomeTest, CancellingTheDialogChangesNothing) {
  conv().direct_mode = true;
  conv().source = L"kept";
  page.show();
  EXPECT_EQ(page.on_load(), 0);
  EXPECT_TRUE(view.direct);
  EXPECT_EQ(conv().source, L"kept");
}

TEST_F(WelcomeTest, AProfileThatCannotBeReadThrowsAfterTheChoiceFollowed) {
  conv().direct_mode = true;
  view.direct = false;
  view.chosen = page_text(files_ / "missing.vdkc");
  EXPECT_THROW(page.on_load(), tk_exception);
  EXPECT_TRUE(view.direct);
}

TEST_F(WelcomeTest, AProfileExtensionOfAnotherLengthIsAnInternalError) {
  for (const wchar_t* ext : {L"pr", L"vdkcx"}) {
    page.profile_ext = ext;
    EXPECT_THROW(page.on_load(), tk_mail_assertion);
  }
}

TEST(WelcomeFilter, BarsSplitIntoPairs) {
  EXPECT_EQ(split_filter(L"A (.a)|*.a|All Files (*.*)|*.*|"),
            (file_filters{{L"A (.a)", L"*.a"}, {L"All Files (*.*)", L"*.*"}}));
  EXPECT_EQ(split_filter(L"A|*.a|B"), (file_filters{{L"A", L"*.a"}}));
  EXPECT_TRUE(split_filter(L"").empty());
}

