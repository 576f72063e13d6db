// The wizard shell and the page template: captions, Cancel, flow, buttons,
// help, the progress timer and progress lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QScrollBar>
#include <QTextBrowser>
#include <atomic>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "GUI2/g_front.h"
#include "GUI2/g_help.h"
#include "GUI2/g_init.h"
#include "GUI2/g_wiz_pg.h"
#include "GUI2/g_wiz_sh.h"
#include "GUI2/gui_test_util.h"
#include "TK/tk_excep.h"

namespace {

// The trailing space is part of the title. Box captions add a space and a word of their own, which
// is why the tests expect two spaces in "Pellador 1.3  Error".
const std::wstring k_title = L"Pellador 1.3 ";

// A page whose hooks count their calls and answer what the test sets.
class test_page : public wizard_page {
 public:
  using wizard_page::wizard_page;
  bool page_init() override {
    ++inits;
    // The call is counted before the throw, so inits also covers entries that fail.
    if (throw_on_init) throw std::runtime_error("init failed");
    // -1 leaves the page's own button mask in force, while 0 is a real override that takes away
    // both Back and Next.
    if (own_buttons >= 0) wizard_shell::ref().set_wizard_buttons(static_cast<unsigned>(own_buttons));
    return true;
  }
  int on_next() override {
    ++nexts;
    // The shell reads 0 as the next page in order, -1 as staying here, and a page id as a jump to
    // that page.
    return next_result;
  }
  int on_back() override {
    ++backs;
    return back_result;
  }
  void on_help() override { ++helps; }
  void on_timer() override { ++ticks; }
  QPlainTextEdit* log_box() override { return box; }

  int inits = 0, nexts = 0, backs = 0, helps = 0;
  std::atomic<int> ticks{0};
  int next_result = 0, back_result = 0, own_buttons = -1;
  bool throw_on_init = false;
  QPlainTextEdit* box = nullptr;
};

// The base with_app is built before the members, which matters because shell is a widget and Qt
// widgets cannot be made without an application object.
class ShellTest : public ::testing::Test, gui_test::with_app {
 protected:
  void SetUp() override { gui_test::app(); }
  void TearDown() override {
    // Pending answers hold references to seen_box locals of the test body, so they must not fire
    // once the test has ended.
    gui_test::cancel_pending();
    // The help path is static and outlives the shell; without the reset it would leak into the
    // next test.
    wizard_shell::set_help_path(L"");
  }

  // The pages in the wizard's order with their ids, buttons and headers.
  void add_pages() {
    welcome = new test_page(103, wiz_next, psp_hideheader | psp_usetitle);
    connect = new test_page(118, wiz_back | wiz_next, psp_usetitle, L"Step 1 of 4", L"Connect to Microsoft SQL server");
    files = new test_page(106, wiz_back | wiz_next, psp_usetitle, L"Step 2 of 4", L"Select Source and Destination");
    entries = new test_page(109, wiz_back | wiz_next, psp_usetitle, L"Step 3 of 4", L"Entries to Convert");
    // The order of adding makes the order of the wizard, not the ids: with a next_result of 0,
    // page 103 leads to 118 although 106 is the nearer number.
    for (test_page* p : {welcome, connect, files, entries}) {
      owned.emplace_back(p);
      shell.add_page(p);
    }
  }

  wizard_shell shell{k_title, 501, 311, 312};
  // These four pointers only give the tests access to the pages; they are null until add_pages
  // runs, and owned holds the objects.
  test_page* welcome = nullptr;
  test_page* connect = nullptr;
  test_page* files = nullptr;
  test_page* entries = nullptr;
  // Declared after shell and therefore destroyed first: each page is deleted while the shell still
  // exists and leaves its Qt parent, so the shell does not delete it a second time.
  std::vector<std::unique_ptr<test_page>> owned;
};

TEST_F(ShellTest, BoxCaptionIsPlainBeforeTheFirstPageAndTitledAfter) {
  add_pages();
  gui_test::seen_box before;
  gui_test::record_and_click(before, "OK");
  wizard_shell::error(std::wstring(L"first"));
  EXPECT_EQ(before.caption, "Error");
  // Building the shell and adding pages is not enough; the state turns true once show() has
  // brought up the first page.
  EXPECT_FALSE(wizard_shell::is_initialized());

  shell.show();
  ASSERT_TRUE(wizard_shell::is_initialized());
  gui_test::seen_box after;
  gui_test::record_and_click(after, "OK");
  wizard_shell::error(std::string("second"));
  EXPECT_EQ(after.caption, "Pellador 1.3  Error");
  EXPECT_EQ(after.text, "second");
  EXPECT_EQ(shell.windowTitle(), "Pellador 1.3 ");
}

TEST_F(ShellTest, CancelAsksWithNoAsDefaultAndNoKeepsThePage) {
  add_pages();
  shell.show();
  gui_test::seen_box no;
  gui_test::record_and_click(no, "No");
  shell.button(QWizard::CancelButton)->click();
  EXPECT_EQ(no.text, "Are you sure you want to exit the wizard?");
  EXPECT_EQ(no.caption, "Pellador 1.3  Question");
  EXPECT_EQ(no.default_button, "No");
  EXPECT_TRUE(shell.isVisible());
  EXPECT_EQ(shell.currentId(), 103);

  // A second record is used because shown stays true once set; only a fresh one proves that the
  // question was asked again.
  gui_test::seen_box yes;
  gui_test::record_and_click(yes, "Yes");
  shell.button(QWizard::CancelButton)->click();
  EXPECT_TRUE(yes.shown);
  EXPECT_FALSE(shell.isVisible());
  EXPECT_EQ(shell.result(), QDialog::Rejected);
}

// The jump from 103 to 106 passes over 118 without running its entry hook. Back then returns to
// the page that was really visited, 103, and not to 118, which stands before 106 in the order.
// Entering 103 again raises its inits to 2, so page_init must cope with repeated calls.
TEST_F(ShellTest, NextJumpsWhereOnNextSaysAndBackRunsTheEntryHookAgain) {
  add_pages();
  welcome->next_result = 106;
  shell.show();
  EXPECT_EQ(welcome->inits, 1);
  shell.button(QWizard::NextButton)->click();
  EXPECT_EQ(shell.currentId(), 106);
  EXPECT_EQ(connect->inits, 0);
  EXPECT_EQ(shell.currentPage()->title(), "Step 2 of 4");
  EXPECT_EQ(shell.currentPage()->subTitle(), "Select Source and Destination");
  EXPECT_EQ(shell.current_page(), files);

  shell.button(QWizard::BackButton)->click();
  EXPECT_EQ(files->backs, 1);
  EXPECT_EQ(shell.currentId(), 103);
  EXPECT_EQ(welcome->inits, 2);

  welcome->next_result = 0;
  shell.button(QWizard::NextButton)->click();
  EXPECT_EQ(shell.currentId(), 118);
  EXPECT_EQ(shell.currentPage()->subTitle(), "Connect to Microsoft SQL server");
}

// Both hooks are still called once, but the refused move does not enter the page again, so inits
// stays at 1.
TEST_F(ShellTest, MinusOneKeepsThePageForNextAndBack) {
  add_pages();
  shell.show();
  shell.button(QWizard::NextButton)->click();
  ASSERT_EQ(shell.currentId(), 118);
  connect->next_result = -1;
  connect->back_result = -1;
  shell.button(QWizard::NextButton)->click();
  shell.button(QWizard::BackButton)->click();
  EXPECT_EQ(shell.currentId(), 118);
  EXPECT_EQ(connect->nexts, 1);
  EXPECT_EQ(connect->backs, 1);
  EXPECT_EQ(connect->inits, 1);
}

// The mask of page 118 would enable Back and Next. Its page_init sets 0 and both end up disabled,
// so the mask must be applied before the hook runs. Cancel is outside the mask and stays enabled
// until enable_button turns it off.
TEST_F(ShellTest, ButtonsFollowThePageMaskAndAPageMayOverrideIt) {
  add_pages();
  connect->own_buttons = 0;
  shell.show();
  EXPECT_FALSE(shell.button(QWizard::BackButton)->isEnabled());
  EXPECT_TRUE(shell.button(QWizard::NextButton)->isEnabled());
  shell.button(QWizard::NextButton)->click();
  ASSERT_EQ(shell.currentId(), 118);
  EXPECT_FALSE(shell.button(QWizard::BackButton)->isEnabled());
  EXPECT_FALSE(shell.button(QWizard::NextButton)->isEnabled());
  EXPECT_TRUE(shell.button(QWizard::CancelButton)->isEnabled());
  shell.enable_button(id_cancel_button, false);
  shell.enable_button(id_help_button, false);
  EXPECT_FALSE(shell.button(QWizard::CancelButton)->isEnabled());
  EXPECT_FALSE(shell.button(QWizard::HelpButton)->isEnabled());
}

TEST_F(ShellTest, WatermarkOnlyOnPagesWithoutHeader) {
  add_pages();
  EXPECT_FALSE(welcome->pixmap(QWizard::WatermarkPixmap).isNull());
  EXPECT_TRUE(files->pixmap(QWizard::WatermarkPixmap).isNull());
  EXPECT_EQ(shell.wizardStyle(), QWizard::ModernStyle);
  shell.show();
  gui_test::save_shot(&shell, "wizard_shell_welcome");
  shell.button(QWizard::NextButton)->click();
  gui_test::save_shot(&shell, "wizard_shell_header_page");
}

// The exception is thrown while the click is being handled. The shell turns it into a box with the
// exception's text, and the wizard stays on the page it was entering instead of going back.
TEST_F(ShellTest, AnExceptionInAHookBecomesAnErrorBox) {
  add_pages();
  connect->throw_on_init = true;
  shell.show();
  gui_test::seen_box seen;
  gui_test::record_and_click(seen, "OK");
  shell.button(QWizard::NextButton)->click();
  EXPECT_EQ(seen.text, "init failed");
  EXPECT_EQ(seen.caption, "Pellador 1.3  Error");
  EXPECT_EQ(shell.currentId(), 118);
}

TEST_F(ShellTest, HelpButtonAndF1ReachTheCurrentPage) {
  add_pages();
  shell.show();
  shell.button(QWizard::HelpButton)->click();
  EXPECT_EQ(welcome->helps, 1);
  shell.activateWindow();
  QTest::keyClick(&shell, Qt::Key_F1);
  EXPECT_EQ(welcome->helps, 2);
}

// No pages are added, so a help request must work without a current page; a failed one creates no
// help window.
TEST_F(ShellTest, MissingHelpFileShowsAnErrorBox) {
  wizard_shell::set_help_path(L"/nonexistent/vendrik.html");
  gui_test::seen_box seen;
  gui_test::record_and_click(seen, "OK");
  shell.display_help(1010);
  EXPECT_EQ(seen.text, "Help file does not exist. Reinstall the program.");
  EXPECT_EQ(shell.help_window(), nullptr);
}

TEST_F(ShellTest, HelpShowsTheFileAtTheTopicAnchor) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "g1_help_test.html";
  {
    // The inner block closes the file, so its contents are written out before the browser reads
    // them.
    QFile out(QString::fromStdString(file.string()));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(resource_help());
  }
  wizard_shell::set_help_path(file.wstring());
  // The last topic lies far down the file; the start is its first line, also
  // in the window left at a topic.
  for (int topic : {0, 1010, 1012, 1016, 0}) {
    SCOPED_TRACE(topic);
    shell.display_help(topic);
    ASSERT_NE(shell.help_window(), nullptr);
    QTextBrowser* browser = shell.help_window()->browser();
    EXPECT_EQ(browser->source().toLocalFile().toStdString(), file.string());
    EXPECT_TRUE(browser->isVisible());
    if (topic != 0) {
      EXPECT_TRUE(browser->document()->toHtml().contains(QString::number(topic)));
    }
    if (topic == 1016) EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    if (topic == 0) EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
  }
  EXPECT_TRUE(shell.help_window()->browser()->toPlainText().contains("Connect to Microsoft SQL server"));
  gui_test::save_shot(shell.help_window(), "help_dialog");
  std::filesystem::remove(file);
}

// The refused second start leaves the first timer running, as the ticks that follow show. Stopping
// twice checks that a stop without a running timer does no harm.
TEST_F(ShellTest, TimerTicksReachTheCurrentPageAndAStartWhileRunningIsAnAssertion) {
  add_pages();
  shell.show();
  shell.start_timer(10);
  EXPECT_TRUE(shell.timer_running());
  EXPECT_THROW(shell.start_timer(10), tk_mail_assertion);
  // The wait keeps the event loop running, without which no tick could be delivered, and gives up
  // after 5 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return welcome->ticks.load() >= 2; }, 5000));
  shell.stop_timer();
  shell.stop_timer();
  EXPECT_FALSE(shell.timer_running());
}

TEST_F(ShellTest, ProgressLinesFromAWorkerReachTheLogBox) {
  add_pages();
  QPlainTextEdit box;
  welcome->box = &box;
  shell.show();
  wizard_front_end front_end;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    front_end.progress_line(L"Processing table 'dbo.p1'\r\n");
    front_end.progress_line(L"second\r\n");
    front_end.start_progress_timer(200);
    done = true;
  });
  // Waiting in the event loop comes before the join, because a GUI thread blocked in join could
  // not handle what the worker hands over.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000));
  worker.join();
  // Each CR LF pair ends up as one line break, so two lines give two breaks and no blank line
  // between them.
  EXPECT_EQ(box.toPlainText(), "Processing table 'dbo.p1'\nsecond\n");
  EXPECT_TRUE(shell.timer_running());
  shell.stop_timer();

  EXPECT_FALSE(front_end.stop_requested());
  front_end.request_stop();
  EXPECT_TRUE(front_end.stop_requested());
}

// The first line comes before there is a current page, the second with a page whose log_box() is
// null. Getting past both calls is the whole check.
TEST_F(ShellTest, ALineWithoutLogBoxIsDropped) {
  add_pages();
  shell.write_log(L"nothing yet\r\n");
  shell.show();
  shell.write_log(L"no box\r\n");
  SUCCEED();
}

TEST_F(ShellTest, PicturesOfTheBoxes) {
  add_pages();
  shell.show();
  struct row {
    const char* name;
    std::function<void()> open;
    const char* button;
  };
  for (const row& r : {row{"box_error", [] { wizard_shell::error(std::wstring(L"T-SQL script file does not exist")); }, "OK"},
                       row{"box_message", [] { wizard_shell::message(L"Done."); }, "OK"},
                       row{"box_question", [] { wizard_shell::question(L"Are you sure you want to exit the wizard?", mb_defbutton2); }, "No"}}) {
    SCOPED_TRACE(r.name);
    // The answer runs later from a timer, so name and button are captured by value; saved is
    // captured by reference to bring the result back. The picture comes before the click, which
    // closes the box. Without GUI_SHOT_DIR save_shot gives false, so this test needs that macro.
    bool saved = false;
    std::string name = r.name;
    QString button = r.button;
    gui_test::on_modal([&saved, name, button](QWidget* w) {
      saved = gui_test::save_shot(w, name);
      gui_test::click(w, button);
    });
    r.open();
    EXPECT_TRUE(saved);
  }
}

// Of e0 to e24 the first twenty stay and e20 to e24 are dropped: a full list refuses new texts
// instead of pushing out old ones.
TEST_F(ShellTest, ErrorListKeepsTwentyTexts) {
  for (int i = 0; i < 25; ++i) shell.add_error("e" + std::to_string(i));
  ASSERT_EQ(shell.errors().size(), 20u);
  EXPECT_EQ(shell.errors().back(), "e19");
}

}  // namespace
