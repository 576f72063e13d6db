// The first pages as widgets in the wizard, offscreen: flow, headers,
// buttons, boxes, the wait dialog, the database box, and a connect against
// the TDS test server. Pictures of the pages go into the build folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>

#include "MSS/tds_fixture.h"
#include "GUI2/g_wiz_sh.h"
#include "GUI2/gui_test_util.h"
#include "app/wizard/vdk_pages_a.h"
#include "app/wizard/vdk_same_file.h"
#include "page_fakes.h"

using namespace page_test;
using gui_test::seen_box;

namespace {

const std::wstring kTitle = L"Pellador 1.3 ";

// Records the URLs the desktop is asked to open.
class url_catcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

// Waits, bounded, while the GUI thread keeps its events going.
bool wait_for(const std::function<bool()>& done, int bound_ms = 10000) {
  for (int waited = 0; waited < bound_ms; waited += 10) {
    if (done()) return true;
    QTest::qWait(10);
  }
  return done();
}

class PagesQt : public converter_test, public gui_test::with_app {
 protected:
  void SetUp() override {
    converter_test::SetUp();
    shell = std::make_unique<wizard_shell>(kTitle, 0, 0, 0);
    welcome = std::make_unique<welcome_page>(conv());
    connection = std::make_unique<mssql_settings_page>(conv());
    files = std::make_unique<sel_file_page>(conv());
    entries = std::make_unique<wizard_page>(109, wiz_back | wiz_next, psp_usetitle, L"Step 3 of 4",
                                            L"Entries to Convert");
    for (wizard_page* page : std::initializer_list<wizard_page*>{welcome.get(), connection.get(), files.get(),
                                                                 entries.get()})
      shell->add_page(page);
  }
  void TearDown() override {
    wizard_shell::set_help_path(L"");
    shell.reset();
    entries.reset();
    files.reset();
    connection.reset();
    welcome.reset();
    converter_test::TearDown();
  }

  void start(bool direct) {
    conv().direct_mode = direct;
    shell->show();
    ASSERT_TRUE(wait_for([&] { return shell->currentId() == 103; }));
  }
  void next() { shell->next(); }
  void back() { shell->button(QWizard::BackButton)->click(); }
  QWidget* control(int ctrl) { return files->control(ctrl); }
  void set_field(int ctrl, const std::wstring& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control(ctrl))) edit->setText(QString::fromStdWString(text));
    if (auto* box = qobject_cast<QComboBox*>(control(ctrl))) box->setEditText(QString::fromStdWString(text));
  }
  // Goes to the file page in script mode with the fields given.
  void open_file_page(const std::wstring& script, const std::wstring& dest) {
    start(false);
    next();
    ASSERT_EQ(shell->currentId(), 106);
    set_field(sel_ctrl_script, script);
    set_field(sel_ctrl_dest, dest);
  }

  std::unique_ptr<wizard_shell> shell;
  std::unique_ptr<welcome_page> welcome;
  std::unique_ptr<mssql_settings_page> connection;
  std::unique_ptr<sel_file_page> files;
  std::unique_ptr<wizard_page> entries;
};

}  // namespace

TEST_F(PagesQt, ScriptModeJumpsOverTheConnectionPageAndBackRunsTheWelcomeHookAgain) {
  log_capture log(1);
  start(true);
  welcome->script_radio()->click();
  EXPECT_EQ(welcome->nextId(), 106);
  EXPECT_TRUE(conv().direct_mode) << "choosing alone stores nothing";
  gui_test::save_shot(shell.get(), "page_103_welcome");
  next();
  ASSERT_EQ(shell->currentId(), 106);
  EXPECT_FALSE(conv().direct_mode);
  EXPECT_EQ(files->title(), QStringLiteral("Step 2 of 4"));
  EXPECT_EQ(files->subTitle(), QStringLiteral("Select Source and Destination"));
  EXPECT_TRUE(control(sel_ctrl_script)->isVisible());
  EXPECT_FALSE(control(sel_ctrl_db_combo)->isVisible());
  gui_test::save_shot(shell.get(), "page_106_script");
  auto shows = [&] {
    std::string text = log.text();
    size_t count = 0;
    for (size_t at = text.find("welcome_page::show"); at != std::string::npos;
         at = text.find("welcome_page::show", at + 1))
      ++count;
    return count;
  };
  size_t before = shows();
  back();
  EXPECT_EQ(shell->currentId(), 103);
  EXPECT_EQ(shows(), before + 1);
  EXPECT_TRUE(welcome->script_radio()->isChecked());
}

TEST_F(PagesQt, DirectModeLeadsToTheConnectionPageWhereWindowsAuthenticationGreysTheLogin) {
  conv().windows_auth = false;
  conv().user = L"u";
  conv().password = L"typed this session";
  start(true);
  EXPECT_TRUE(welcome->direct_radio()->isChecked());
  next();
  ASSERT_EQ(shell->currentId(), 118);
  EXPECT_EQ(connection->title(), QStringLiteral("Step 1 of 4"));
  EXPECT_EQ(connection->subTitle(), QStringLiteral("Connect to Microsoft SQL server"));
  EXPECT_EQ(connection->field(mss_ctrl_password)->text(), QStringLiteral("typed this session"));
  EXPECT_EQ(connection->field(mss_ctrl_password)->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(connection->field(mss_ctrl_login)->isEnabled());
  gui_test::save_shot(shell.get(), "page_118_connection");
  connection->radio(mss_ctrl_windows_auth)->click();
  EXPECT_FALSE(connection->field(mss_ctrl_login)->isEnabled());
  EXPECT_FALSE(connection->field(mss_ctrl_password)->isEnabled());
  connection->radio(mss_ctrl_sql_auth)->click();
  EXPECT_TRUE(connection->field(mss_ctrl_login)->isEnabled());
  EXPECT_TRUE(connection->field(mss_ctrl_password)->isEnabled());
}

TEST_F(PagesQt, NextOnTheConnectionPageConnectsWhileTheWaitDialogTurns) {
  start(true);
  next();
  ASSERT_EQ(shell->currentId(), 118);
  connection->radio(mss_ctrl_sql_auth)->click();
  connection->field(mss_ctrl_server)->setText(QStringLiteral("srv"));
  connection->field(mss_ctrl_login)->setText(QStringLiteral("u"));
  connection->field(mss_ctrl_password)->setText(QStringLiteral("p"));
  connection->field(mss_ctrl_database)->setText(QStringLiteral("sal"));
  next();
  ASSERT_EQ(shell->currentId(), 106);
  EXPECT_TRUE(conv().engine.connected);
  EXPECT_EQ(connection->wait_dialog()->frame.load(), -1);
  EXPECT_FALSE(connection->wait_dialog()->isVisible());
  // The database typed there is preselected from the list on its first opening.
  auto* box = qobject_cast<QComboBox*>(control(sel_ctrl_db_combo));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 0);
  box->showPopup();
  EXPECT_EQ(box->count(), 3);
  EXPECT_EQ(box->currentText(), QStringLiteral("Sales"));
  box->hidePopup();
  box->showPopup();
  box->hidePopup();
  EXPECT_EQ(box->count(), 3) << "filled once";
  gui_test::save_shot(shell.get(), "page_106_direct");
}

TEST_F(PagesQt, AFailedConnectShowsTheErrorAndStays) {
  start(true);
  next();
  connection->radio(mss_ctrl_sql_auth)->click();
  connection->field(mss_ctrl_login)->setText(QStringLiteral("u"));
  connection->field(mss_ctrl_password)->setText(QStringLiteral("wrong"));
  seen_box seen;
  gui_test::record_and_click(seen, QStringLiteral("OK"));
  next();
  EXPECT_EQ(shell->currentId(), 118);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, QStringLiteral("Pellador 1.3  Error"));
  EXPECT_EQ(seen.text, QStringLiteral("Invalid user name or password."));
  EXPECT_FALSE(connection->wait_dialog()->isVisible());
}

TEST_F(PagesQt, TheWaitDialogShowsItsTextUntilTheJobEndsAndJoinsTheWorker) {
  dialog_waiter waiter(shell.get());
  std::atomic<bool> seen{false};
  std::atomic<bool> job_ended{false};
  QString text;
  gui_test::on_modal([&](QWidget* w) {
    if (auto* dialog = qobject_cast<dlg_animation*>(w)) {
      text = dialog->text_label()->text();
      gui_test::save_shot(dialog, "wait_dialog");
      EXPECT_GE(dialog->frame.load(), 0);
      QTest::keyClick(dialog, Qt::Key_Escape);
      dialog->close();
      EXPECT_TRUE(dialog->isVisible()) << "only the job closes it";
    }
    seen = true;
  });
  waiter.run_waiting([&] {
    for (int waited = 0; waited < 10000 && !seen; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    job_ended = true;
  });
  EXPECT_TRUE(seen);
  EXPECT_TRUE(job_ended);
  EXPECT_EQ(text, QStringLiteral("Connecting to MS SQL server. Please wait..."));
  EXPECT_EQ(waiter.dialog()->frame.load(), -1);
  // A job that ends at once still closes its dialog.
  waiter.run_waiting([] {});
  EXPECT_FALSE(waiter.dialog()->isVisible());
  // The quick launch's dialog has no page and no parent.
  dialog_waiter alone(nullptr);
  bool ran = false;
  alone.run_waiting([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(PagesQt, FilePageChecksAppearInBoxes) {
  write_file(files_ / "in.sql", "CREATE PROCEDURE p AS SELECT 1\n");
  write_file(files_ / "o.sql", "old");
  open_file_page(L"", page_text(files_ / "o.sql"));
  seen_box missing;
  gui_test::record_and_click(missing, QStringLiteral("OK"));
  next();
  EXPECT_EQ(shell->currentId(), 106);
  EXPECT_EQ(missing.text, QStringLiteral("You should enter name of T-SQL script file"));
  EXPECT_EQ(missing.caption, QStringLiteral("Pellador 1.3  Message"));

  set_field(sel_ctrl_script, page_text(files_ / "in.sql"));
  seen_box overwrite;
  gui_test::record_and_click(overwrite, QStringLiteral("No"));
  next();
  EXPECT_EQ(shell->currentId(), 106);
  EXPECT_EQ(overwrite.text, QStringLiteral("Destination file already exists. Overwrite?"));
  EXPECT_EQ(overwrite.default_button, QStringLiteral("No"));
  EXPECT_EQ(read_file(files_ / "o.sql"), "old");
}

TEST_F(PagesQt, ADestinationThatIsTheScriptIsRefusedBeforeTheQuestion) {
  const std::string script = "CREATE PROCEDURE p AS SELECT 1\n";
  write_file(files_ / "b.sql", script);
  open_file_page(page_text(files_ / "b.sql"), page_text(files_ / "b.sql"));
  seen_box refused;
  // Yes would answer an overwrite question; the refusal has OK alone.
  gui_test::on_modal([&](QWidget* w) {
    refused.shown = true;
    refused.caption = w->windowTitle();
    refused.text = gui_test::text_of(w);
    QAbstractButton* ok = gui_test::find_button(w, QStringLiteral("OK"));
    (ok != nullptr ? ok : gui_test::find_button(w, QStringLiteral("Yes")))->click();
  });
  next();
  EXPECT_EQ(shell->currentId(), 106);
  EXPECT_EQ(refused.text.toStdString(), vdk_dest_is_source_message);
  EXPECT_EQ(refused.caption, QStringLiteral("Pellador 1.3  Error"));
  EXPECT_EQ(read_file(files_ / "b.sql"), script);
}

TEST_F(PagesQt, ProposesTheDestinationFromTheScript) {
  conv().source = L"/d/b.txt";
  conv().destination.clear();
  start(false);
  next();
  ASSERT_EQ(shell->currentId(), 106);
  EXPECT_EQ(qobject_cast<QLineEdit*>(control(sel_ctrl_dest))->text(), QStringLiteral("/d/b.sql"));
}

TEST_F(PagesQt, TheWelcomeLinkOpensTheHelpFile) {
  url_catcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
  start(true);
  emit welcome->link()->linkActivated(QStringLiteral("help"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(QString::fromStdWString(wizard_shell::help_path())));
}

TEST_F(PagesQt, EachPagesHelpOpensTheHelpFile) {
  start(true);
  std::string help = files_ / "vendrik.html";
  write_file(help, "<html><body><a name=\"1010\"></a><a name=\"1012\"></a><a name=\"1016\"></a></body></html>");
  for (wizard_page* page : std::initializer_list<wizard_page*>{welcome.get(), connection.get(), files.get()}) {
    SCOPED_TRACE(page->idd());
    wizard_shell::set_help_path(page_text(files_ / "missing.html"));
    seen_box missing;
    gui_test::record_and_click(missing, QStringLiteral("OK"));
    page->on_help();
    EXPECT_EQ(missing.text, QStringLiteral("Help file does not exist. Reinstall the program."));
    wizard_shell::set_help_path(page_text(help));
    page->on_help();
    ASSERT_NE(shell->help_window(), nullptr);
    EXPECT_TRUE(shell->help_window()->isVisible());
    shell->help_window()->hide();
  }
}

TEST_F(PagesQt, ConnectsToTheTdsTestServer) {
  setenv("ODBCSYSINI", PELLADOR_ODBC_DIR, 1);
  tds_test::tds_server server("direct_e2e.json");
  if (!server.running()) GTEST_SKIP() << "the TDS test server did not start: " << server.failure();
  conv().engine.set_opener(mss_make_odbc_opener());
  start(true);
  next();
  connection->radio(mss_ctrl_sql_auth)->click();
  connection->field(mss_ctrl_server)->setText(QString::fromStdString(server.host()));
  connection->field(mss_ctrl_login)->setText(QStringLiteral("u"));
  connection->field(mss_ctrl_password)->setText(QStringLiteral("p"));
  connection->field(mss_ctrl_database)->clear();
  seen_box failure;
  gui_test::on_modal([&](QWidget* w) {
    failure.shown = true;
    failure.text = gui_test::text_of(w);
    gui_test::click(w, QStringLiteral("OK"));
  }, connection->wait_dialog(), 20000);
  next();
  ASSERT_EQ(shell->currentId(), 106) << failure.text.toStdString();
  EXPECT_TRUE(conv().engine.connected);
  ASSERT_FALSE(server.logins().empty());
  EXPECT_EQ(server.logins()[0].user, "u");
  auto* box = qobject_cast<QComboBox*>(control(sel_ctrl_db_combo));
  box->showPopup();
  box->hidePopup();
  EXPECT_EQ(box->count(), 6);
}

#include "pages_qt_test.moc"
