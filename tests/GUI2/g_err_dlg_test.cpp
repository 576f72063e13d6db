// GUI error reporting: the Continue/Abort dialog, the internal-error dialog,
// error boxes, the kept error texts, the clipboard and the bug-report mail.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "GUI2/g_desk.h"
#include "GUI2/g_err_dlg.h"
#include "GUI2/g_wiz_pg.h"
#include "GUI2/g_wiz_sh.h"
#include "GUI2/gui_test_util.h"
#include "TK/tk_regk.h"

// Drives the GUI error handler and the bug-report functions end to end and checks what the user
// sees and what is left behind. A fixture replaces process exit and the mail launcher with
// recorders and points the settings root at a private folder, so a test can go through a fatal
// error and read the result from its fields. Dialogs are answered by callbacks registered
// beforehand, because the call that opens a modal box does not return until the box is closed.
// Many errors are raised on a worker thread while the test thread runs the event loop. The mail
// tests at the end call the sending function directly, with a recording launcher, a fake composer
// on PATH, or the installed one.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string instead of an exception, so a missing report
// shows up as a failed comparison in the caller. Binary mode keeps line ends as they were written.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ErrorTest : public ::testing::Test, gui_test::with_app {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's settings and reports.
    folder = fs::temp_directory_path() / ("g1_err_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    tk_set_settings_root(folder.string());
    // Stands in for ending the process: the status is stored and the handler carries on, so code
    // after a fatal error still runs in these tests. The field starts at -1, which tells "not
    // called" from a real status.
    handler.exit_process = [this](int status) { exit_status = status; };
    // Returning true reports a composer that started. Tests that need a failure or the real
    // launcher install their own after this one.
    tk_set_mail_launcher([this](const std::vector<std::string>& argv) {
      mails.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    gui_test::cancel_pending();
    // The recording launcher captures this fixture, so it must be gone before the fixture is
    // destroyed; a later call would otherwise write into a dead object.
    tk_set_mail_launcher(nullptr);
    tk_set_settings_root("");
    fs::remove_all(folder);
  }

  // Shows the wizard, so captions carry the title and errors are kept.
  void show_wizard() {
    // The shell is handed a raw pointer while the fixture owns the page. The page is declared
    // after the shell and is therefore destroyed before it.
    page = std::make_unique<wizard_page>(103, wiz_next, psp_hideheader);
    shell.add_page(page.get());
    shell.show();
  }

  // Reports the error on a worker thread, as a job or the run does.
  bool handle_on_worker(const tk_exception& e, int final) {
    // The test thread must not join at once: the dialog is answered from its event loop, so a
    // plain join would leave both threads waiting for each other. It polls the atomic flag while
    // events run, then joins, which also makes the plain bool fit to read. The result is true when
    // the handler threw tk_final_exception; another exception type would leave the thread function
    // and terminate the process.
    std::atomic<bool> done{false};
    bool aborted = false;
    std::thread worker([&] {
      try {
        handler.handle(e, final);
      } catch (const tk_final_exception&) {
        aborted = true;
      }
      done = true;
    });
    // A timeout after ten seconds is recorded as a failure, yet the join below still waits for the
    // worker, since destroying a joinable thread would terminate the process.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    worker.join();
    return aborted;
  }

  fs::path folder;
  wizard_shell shell{L"Pellador 1.3 ", 501, 311, 312};
  gui_error_handler handler{k_error_table_size, k_error_table};
  std::unique_ptr<wizard_page> page;
  int exit_status = -1;
  std::vector<std::vector<std::string>> mails;
};

// Abort throws with final 0 and returns normally with final 1, so the last row expects false
// although the same button is pressed. The line break in the message is shown as a blank: "entry
// failed\nbadly" becomes "entry failed badly".
TEST_F(ErrorTest, LevelZeroOffersContinueAndAbort) {
  show_wizard();
  struct row {
    const char* button;
    int final;
    bool aborted;
  };
  for (const row& r : {row{"Continue", 0, false}, row{"Abort", 0, true}, row{"Abort", 1, false}}) {
    SCOPED_TRACE(std::string(r.button) + " final " + std::to_string(r.final));
    gui_test::seen_box seen;
    gui_test::record_and_click(seen, r.button);
    EXPECT_EQ(handle_on_worker(tk_exception(std::string("entry failed\nbadly"), 0), r.final), r.aborted);
    EXPECT_EQ(seen.caption, "Pellador 1.3  Error");
    EXPECT_EQ(seen.text, "entry failed badly");
    EXPECT_EQ(seen.default_button, "Continue");
    EXPECT_FALSE(handler.silent);
  }
  // The same text was reported three times and counts three times: repeated errors are not merged.
  EXPECT_EQ(shell.errors().size(), 3u);
}

// Closing the box with Escape counts as Continue, so no exception reaches the worker.
TEST_F(ErrorTest, EscapeContinues) {
  gui_test::on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(handle_on_worker(tk_exception(std::string("x"), 0), 0));
}

TEST_F(ErrorTest, DoNotShowAgainSilencesLaterBoxes) {
  show_wizard();
  gui_test::on_modal([](QWidget* w) {
    auto* dialog = qobject_cast<dlg_error_continue*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->check_box()->text(), "&Do not show this dialog box again");
    gui_test::save_shot(dialog, "dlg_error_continue");
    dialog->check_box()->click();
    dialog->button(dlg_error_continue::id_continue)->click();
  });
  handle_on_worker(tk_exception(std::string("first"), 0), 0);
  // An assertion and not an expectation, because if the box were still enabled, the direct calls
  // below would open one on this thread with nobody to answer it.
  ASSERT_TRUE(handler.silent);
  // Nothing is shown now: no box would be answered, and the calls return.
  handler.handle(tk_exception(std::string("second"), 0), 0);
  // Level 1 is silenced as well, though the box was ticked on a level 0 error. Both later texts
  // are still added to the kept errors.
  handler.handle(tk_exception(std::string("third"), 1), 1);
  EXPECT_EQ(shell.errors(), (std::vector<std::string>{"first", "second", "third"}));
}

// The box is 264 x 76 dialog units (about 400 pixels across with the usual
// fonts): an entry's error of a hundred characters takes two lines.
TEST_F(ErrorTest, ContinueBoxHasItsSizeAndTheMessageOneOrTwoLines) {
  show_wizard();
  const std::string text =
      "dbo.usp_orders_by_customer: Incorrect syntax near 'FROM'; the statement was left as it was written";
  // Filled inside the callback and checked after the box has closed. The starting values fail the
  // checks below, so a callback that did not run cannot pass: a default QSize has width -1, and
  // zero lines is less than one.
  QSize size, units;
  int lines = 0;
  gui_test::on_modal([&](QWidget* w) {
    auto* dialog = qobject_cast<dlg_error_continue*>(w);
    ASSERT_NE(dialog, nullptr);
    size = dialog->size();
    units = gui_dialog_units(dialog, 264, 76);
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics = label->fontMetrics();
    // The height of 100000 is just room to grow, so the width alone decides the wrapping. Dividing
    // by the line spacing gives the line count; rounding is needed because the last line carries
    // no leading. With a spacing of 17 and a height of 33, 1.94 becomes 2.
    QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text());
    lines = qRound(double(needed.height()) / metrics.lineSpacing());
    gui_test::save_shot(dialog, "dlg_error_continue_two_lines");
    dialog->button(dlg_error_continue::id_continue)->click();
  });
  handle_on_worker(tk_exception(text, 0), 0);
  EXPECT_EQ(size, units);
  EXPECT_GT(size.width(), 300);
  EXPECT_LT(size.width(), 500);
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 2);
}

// The code set on the exception selects a text from the table, which replaces "provider text"
// altogether. The prefix goes in front of it with a colon and a blank.
TEST_F(ErrorTest, LevelOneShowsAnErrorBoxWithThePrefixAndTheCodeTableText) {
  show_wizard();
  handler.set_prefix(L"dbo.p1");
  tk_exception e(std::string("provider text"), 1);
  e.set_code(0x80E4D);
  gui_test::seen_box seen;
  gui_test::record_and_click(seen, "OK");
  handler.handle(e, 1);
  EXPECT_EQ(seen.text, "dbo.p1: Invalid user name or password.");
  EXPECT_EQ(seen.caption, "Pellador 1.3  Error");
}

// The wizard is left unshown on purpose: the caption then lacks the program title and the shell
// keeps no text, though the box itself still appears.
TEST_F(ErrorTest, ErrorsBeforeTheFirstPageAreShownUnderErrorAndNotKept) {
  gui_test::seen_box seen;
  gui_test::record_and_click(seen, "OK");
  handler.handle(tk_exception(std::string("Profile does not exist."), 1), 1);
  EXPECT_EQ(seen.caption, "Error");
  EXPECT_TRUE(shell.errors().empty());
}

TEST_F(ErrorTest, InternalErrorDialogHasItsButtonsAndOkAsDefault) {
  show_wizard();
  // Opened with show and not as a modal box, so the test can send keys itself and look at the
  // dialog between them.
  dlg_error_ex dialog(L"Internal error: \ncode=41");
  EXPECT_EQ(dialog.windowTitle(), "Pellador 1.3  Error");
  EXPECT_EQ(dialog.button(dlg_error_ex::id_send_bug)->text(), "Send bug");
  EXPECT_EQ(dialog.button(dlg_error_ex::id_ok)->text(), "OK");
  EXPECT_EQ(dialog.button(dlg_error_ex::id_copy)->text(), "Copy to clipboard");
  EXPECT_TRUE(dialog.button(dlg_error_ex::id_ok)->isDefault());
  EXPECT_FALSE(dialog.button(dlg_error_ex::id_send_bug)->isDefault());
  dialog.show();
  gui_test::save_shot(&dialog, "dlg_error_ex");
  // Escape must leave this dialog open: it is closed through a button.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // Return acts as OK even while Send bug has the focus, so a hasty key press sends no mail. The
  // empty mail list at the end confirms it.
  dialog.button(dlg_error_ex::id_send_bug)->setFocus();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), dlg_error_ex::id_ok);
  EXPECT_TRUE(mails.empty());
}

TEST_F(ErrorTest, EveryButtonOfTheInternalErrorEndsTheProcessWith255) {
  show_wizard();
  for (const char* button : {"OK", "Copy to clipboard", "Send bug"}) {
    SCOPED_TRACE(button);
    // Reset in each round, so that a 255 left by the previous button cannot satisfy the check.
    exit_status = -1;
    gui_test::on_modal([button](QWidget* w) {
      // Copy answers with a note naming the saved report.
      if (std::string(button) == "Copy to clipboard") {
        // Registered before the click, because the click opens the note and does not return until
        // the note is answered.
        gui_test::on_modal([](QWidget* note) { gui_test::click(note, "OK"); }, w);
      }
      gui_test::click(w, button);
    });
    // Level 2 leads to the internal-error dialog. With the exit replaced by the recorder, the
    // handler returns here and the worker can finish.
    handle_on_worker(tk_exception(std::string("Internal error: \ncode=61"), 2), 1);
    EXPECT_EQ(exit_status, 255);
  }
  // Internal errors are not added to the shell's list, even with the wizard shown.
  EXPECT_TRUE(shell.errors().empty());
}

TEST_F(ErrorTest, SendBugOpensTheComposerWithTheSubjectAndSavesTheReport) {
  show_wizard();
  gui_test::on_modal([](QWidget* w) { gui_test::click(w, "Send bug"); });
  handle_on_worker(tk_exception(std::string("Internal error: \ncode=61"), 2), 1);
  ASSERT_EQ(mails.size(), 1u);
  const std::vector<std::string>& argv = mails[0];
  // Program, --utf8, --subject, the subject, --body and the body make six. The settings folder is
  // new and holds no support address, so no recipient follows.
  ASSERT_EQ(argv.size(), 6u);
  EXPECT_EQ(argv[0], "xdg-email");
  EXPECT_EQ(argv[1], "--utf8");
  EXPECT_EQ(argv[3], "Bug report on Pellador 1.3 ");
  EXPECT_EQ(argv[5], "Internal error: \ncode=61");
  std::string saved = read_file(tk_report_path());
  EXPECT_NE(saved.find("Bug report on Pellador 1.3 "), std::string::npos);
  EXPECT_NE(saved.find("code=61"), std::string::npos);
}

// A failed start must not lose the report: the user is told where the file is, and the process
// still ends with 255.
TEST_F(ErrorTest, AMailThatCannotStartNamesTheSavedReport) {
  tk_set_mail_launcher([](const std::vector<std::string>&) { return false; });
  gui_test::seen_box note;
  gui_test::on_modal([&note](QWidget* w) {
    gui_test::record_and_click(note, "OK");
    gui_test::click(w, "Send bug");
  });
  handle_on_worker(tk_exception(std::string("Internal error: \ncode=62"), 2), 1);
  EXPECT_TRUE(note.text.contains(QString::fromStdString(tk_report_path())));
  EXPECT_EQ(exit_status, 255);
}

TEST_F(ErrorTest, CopyFillsTheClipboardAndSavesTheReport) {
  gui_test::seen_box note;
  gui_test::on_modal([&note](QWidget* w) {
    gui_test::record_and_click(note, "OK");
    gui_test::click(w, "Copy to clipboard");
  });
  handle_on_worker(tk_exception(std::string("Internal error: \ncode=63"), 2), 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Internal error: \ncode=63");
  // The file ends with a line feed that the clipboard text does not have.
  EXPECT_EQ(read_file(tk_report_path()), "Internal error: \ncode=63\n");
  EXPECT_TRUE(note.text.contains(QString::fromStdString(tk_report_path())));
  EXPECT_TRUE(mails.empty());
}

// The real launcher, with a recording xdg-email first on the child's PATH.
TEST_F(ErrorTest, TheComposerIsStartedFromPath) {
  tk_set_mail_launcher(nullptr);
  fs::path bin = folder / "bin";
  fs::create_directories(bin);
  fs::path record = folder / "record.txt";
  {
    std::ofstream script(bin / "xdg-email");
    // Writes one argument per line to a side file and then renames it. The record thus appears
    // under its final name complete, and waiting for its existence is enough.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (folder / "part").string()
           << "\"\nmv \"" << (folder / "part").string() << "\" \"" << record.string() << "\"\n";
  }
  // Without the execute permission the PATH search could not start the script.
  fs::permissions(bin / "xdg-email", fs::perms::owner_all);
  // Copied into a string, because the pointer from getenv may become invalid once setenv changes
  // the variable.
  std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  tk_mail_result result = tk_send_bug("Pellador 1.3 ", "body text");
  ::setenv("PATH", old_path.c_str(), 1);
  EXPECT_TRUE(result.launched);
  // A launched result means the composer was started, not that it has finished, so its output has
  // to be awaited.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 10000));
  EXPECT_EQ(read_file(record), "--utf8\n--subject\nBug report on Pellador 1.3 \n--body\nbody text\n");
}

// Sets the support address in the settings; null leaves no settings file.
void set_support_address(const char* address) {
  // An ASSERT in this helper leaves the helper but not the calling test, which would go on with
  // the settings as they are.
  if (address == nullptr) {
    fs::remove(tk_settings_path());
    return;
  }
  tk_reg_key key;
  ASSERT_EQ(key.create(tk_hkey_current_user, tk_settings_key), 0);
  ASSERT_EQ(key.set_value(address, tk_support_address_name), 0);
  ASSERT_EQ(key.close(), 0);
}

// The configured support address reaches the composer as a mailto URL of
// its own argument, encoded so that it stays one recipient, adds no header
// field and reads as no option; without one the composer gets none.
TEST_F(ErrorTest, SendBugAddressesTheConfiguredSupportAddress) {
  const std::vector<std::string> base = {"xdg-email", "--utf8", "--subject", "Bug report on t", "--body", "b"};
  // The address is trimmed and then percent-encoded byte by byte: in the last row % becomes %25, +
  // becomes %2B, the blank %20 and the two bytes of the letter %C3%B6, while @ and the dot stay.
  // The mailto: prefix keeps a leading dash from standing first in the argument.
  struct Case {
    const char* what;
    const char* address;    // null: no settings at all
    const char* recipient;  // null: none
  } cases[] = {
      {"no settings", nullptr, nullptr},
      {"empty", "", nullptr},
      {"blanks only", " \t", nullptr},
      {"a plain address", "support@example.com", "mailto:support@example.com"},
      {"blanks around", " support@example.com\n", "mailto:support@example.com"},
      {"a leading dash", "-x@example.com", "mailto:-x@example.com"},
      {"an option", "--attach=/etc/passwd", "mailto:--attach%3D%2Fetc%2Fpasswd"},
      {"header fields", "a@x.org?cc=b@y.org&body=hi", "mailto:a@x.org%3Fcc%3Db@y.org%26body%3Dhi"},
      {"a second recipient", "a@x.org,b@y.org", "mailto:a@x.org%2Cb@y.org"},
      {"a line break", "a@x.org\r\nBcc: b@y.org", "mailto:a@x.org%0D%0ABcc%3A%20b@y.org"},
      {"percent, plus, blank, UTF-8", "100%+j \xC3\xB6@x.org", "mailto:100%25%2Bj%20%C3%B6@x.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_support_address(c.address);
    // Emptied so that the size check below counts the mail of this case alone.
    mails.clear();
    EXPECT_TRUE(tk_send_bug("t", "b").launched);
    std::vector<std::string> expected = base;
    if (c.recipient != nullptr) expected.push_back(c.recipient);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0], expected);
  }
}

// The real xdg-email, its hook (taken before any mail program) recording
// the URL it would open: the recipient is the address, and nothing more.
TEST_F(ErrorTest, TheComposerTakesTheEncodedAddressAsTheRecipient) {
  const std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  // Looks through the PATH saved above for an executable file, skipping empty entries.
  auto on_path = [&](const std::string& program) {
    std::stringstream dirs(old_path);
    for (std::string dir; std::getline(dirs, dir, ':');)
      if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
  };
  // Decided before PATH is changed, so a skipped test has nothing to restore.
  if (!on_path("xdg-email") || !on_path("which")) GTEST_SKIP() << "no xdg-email";
  fs::path bin = folder / "bin";
  fs::create_directories(bin);
  const fs::path url = folder / "url.txt";
  {
    std::ofstream hook(bin / "xdg-email-hook.sh");
    // The printf writes no line end, so the file can be compared with the expected URL exactly.
    hook << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << url.string() << "\"\n";
  }
  fs::permissions(bin / "xdg-email-hook.sh", fs::perms::owner_all);
  // Waited for: the hook has written the URL when the launcher returns.
  tk_set_mail_launcher([](const std::vector<std::string>& args) {
    // posix_spawnp wants an array of non-const pointers closed by a null. They point into the
    // strings of args, which live until the child has been started.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // True needs a normal exit with status 0; a composer killed by a signal counts as not
    // launched.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  });
  ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  // The ?, = and & of an address are encoded, so the first bare ? in the opened URL is the one the
  // composer puts before its own subject and body.
  struct Case {
    const char* address;
    const char* opened;
  } cases[] = {
      {"support@example.com", "mailto:support@example.com?subject=Bug%20report%20on%20t&body=b"},
      {"--attach=/etc/passwd", "mailto:--attach%3D%2Fetc%2Fpasswd?subject=Bug%20report%20on%20t&body=b"},
      {"a@x.org?cc=b@y.org&body=hi", "mailto:a@x.org%3Fcc%3Db@y.org%26body%3Dhi?subject=Bug%20report%20on%20t&body=b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    set_support_address(c.address);
    // Without this, a round in which the hook did not run would read the URL of the round before.
    fs::remove(url);
    EXPECT_TRUE(tk_send_bug("t", "b").launched);
    EXPECT_EQ(read_file(url), c.opened);
  }
  ::setenv("PATH", old_path.c_str(), 1);
}

TEST_F(ErrorTest, ComposerMissingFromPathIsReported) {
  tk_set_mail_launcher(nullptr);
  std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", (folder / "empty").string().c_str(), 1);
  // PATH names a folder that was not created, so no composer can be found.
  tk_mail_result result = tk_send_bug("t", "b");
  ::setenv("PATH", old_path.c_str(), 1);
  EXPECT_FALSE(result.launched);
  // The report path is returned although nothing was launched, which lets a caller name the file
  // to the user.
  EXPECT_EQ(result.saved_path, tk_report_path());
}

}  // namespace
