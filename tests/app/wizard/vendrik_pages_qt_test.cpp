// The entries, progress and finish pages inside the wizard, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TK/tk_test_support.h"
#include "GUI2/g_call.h"
#include "GUI2/g_err_dlg.h"
#include "GUI2/g_finish.h"
#include "GUI2/g_front.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"
#include "app/wizard/vdk_pages_b.h"

namespace {

// One application for every test of the program, offscreen.
void application() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_vendrik";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  new QApplication(argc, argv);
}

// Waits, handling events, until `done` holds or ten seconds have passed.
template <class F>
bool wait_until(F done) {
  for (int i = 0; i < 1000 && !done(); ++i) QTest::qWait(10);
  return done();
}

std::string shot_path(const std::string& name) {
  QDir().mkpath(QStringLiteral(VENDRIK_SHOTS_DIR));
  return std::string(VENDRIK_SHOTS_DIR) + "/" + name + ".png";
}

void save_shot_of(QWidget& widget, const std::string& name) {
  widget.grab().save(QString::fromStdString(shot_path(name)));
}

class wizard_pages : public ::testing::Test {
 protected:
  wizard_pages() {
    application();
    conv_.direct_mode = false;
    conv_.set_front_end(front_.get());
  }
  ~wizard_pages() override {
    if (progress_) progress_->join();
    // The shell first: it lets go of the pages, activating none of them.
    if (shell_) shell_->blockSignals(true);
    shell_.reset();
    progress_.reset();
    finish_.reset();
    entries_.reset();
  }

  void write_script(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += "CREATE PROCEDURE " + n + " AS\nSELECT 1\nGO\n";
    write_file(files_ / "src.sql", text);
    conv_.source = tk_utf8_to_wstring(files_ / "src.sql");
    conv_.destination = tk_utf8_to_wstring(files_ / "out.sql");
  }
  // What the entries page (or the quick launch) does before the run.
  void read_entries() {
    entry_list list;
    conv_.get_sps(list);
  }

  void make_shell() { shell_ = std::make_unique<wizard_shell>(L"Pellador 1.3 ", 501, 311, 312); }
  void add_progress_and_finish() {
    progress_ = std::make_unique<progress_page>(conv_, front_.get());
    finish_ = std::make_unique<gui_finish_page_t<vendrik_convertor>>(kFinishSuccessText, kFinishErrorText, L"vdkc");
    shell_->add_page(progress_.get());
    shell_->add_page(finish_.get());
  }
  QAbstractButton* button(QWizard::WizardButton which) const { return shell_->button(which); }

  gui_error_handler handler_{k_error_table_size, k_error_table};
  std::unique_ptr<wizard_front_end> front_ = std::make_unique<wizard_front_end>();
  vendrik_convertor conv_;
  temp_folder files_;
  std::unique_ptr<wizard_shell> shell_;
  std::unique_ptr<conv_settings_page> entries_;
  std::unique_ptr<progress_page> progress_;
  std::unique_ptr<gui_finish_page> finish_;
};

TEST_F(wizard_pages, EntriesShownReversedAndSelectionStoredTopDown) {
  write_script({"A", "B", "C"});
  make_shell();
  entries_ = std::make_unique<conv_settings_page>(conv_);
  shell_->add_page(entries_.get());
  shell_->show();
  QTreeWidget* tree = entries_->tree();
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->columnCount(), 2);
  EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Entry Name"));
  EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Entry Type"));
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(tree->topLevelItem(row)->text(0), QString(QChar(u'C' - row)));
    EXPECT_EQ(tree->topLevelItem(row)->text(1), QStringLiteral("PROCEDURE"));
  }
  EXPECT_EQ(shell_->currentPage()->title(), QStringLiteral("Step 3 of 4"));
  EXPECT_EQ(shell_->currentPage()->subTitle(), QStringLiteral("Entries to Convert"));
  QTest::qWait(50);
  shell_->grab().save(QString::fromStdString(shot_path("page_109_entries")));

  const std::vector<std::vector<int>> orders = {{0, 2}, {2, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    tree->clearSelection();
    for (int row : order) tree->topLevelItem(row)->setSelected(true);
    EXPECT_EQ(entries_->on_next(), 0);
    EXPECT_EQ(conv_.selected_names, (std::vector<std::wstring>{L"C", L"A"}));
  }
}

TEST_F(wizard_pages, ProgressRunsThenFinishShowsSuccess) {
  write_script({"dbo.p1", "dbo.p2", "dbo.p3"});
  read_entries();
  make_shell();
  add_progress_and_finish();
  shell_->show();
  EXPECT_EQ(shell_->currentPage()->title(), QStringLiteral("Step 4 of 4"));
  EXPECT_EQ(shell_->currentPage()->subTitle(), QStringLiteral("Code conversion is in progress"));
  QApplication::processEvents();
  EXPECT_FALSE(button(QWizard::BackButton)->isEnabled());
  EXPECT_FALSE(button(QWizard::NextButton)->isEnabled());
  EXPECT_FALSE(button(QWizard::FinishButton)->isEnabled());
  EXPECT_TRUE(button(QWizard::CancelButton)->isEnabled());
  shell_->grab().save(QString::fromStdString(shot_path("page_107_progress")));

  ASSERT_TRUE(wait_until([&] { return shell_->currentId() == 116; }));
  EXPECT_TRUE(progress_->log_box()->toPlainText().contains(QStringLiteral("Entry 'dbo.p3' converted")))
      << progress_->log_box()->toPlainText().toStdString() << " errors: " << shell_->errors().size()
      << (shell_->errors().empty() ? "" : shell_->errors()[0]);
  EXPECT_EQ(finish_->text_label()->text().toStdWString(),
            L"Wizard has converted MS SQL stored procedures into PostgreSQL format successfully.\n\n"
            L"Click 'Finish' to exit the wizard.");
  EXPECT_FALSE(finish_->error_list()->isVisibleTo(finish_.get()));
  EXPECT_FALSE(button(QWizard::CancelButton)->isEnabled());
  EXPECT_FALSE(button(QWizard::HelpButton)->isEnabled());
  EXPECT_NE(read_file(files_ / "out.sql").find("p3"), std::string::npos);
  shell_->grab().save(QString::fromStdString(shot_path("page_116_finish")));
}

TEST_F(wizard_pages, FinishListsReportedErrors) {
  make_shell();
  finish_ = std::make_unique<gui_finish_page_t<vendrik_convertor>>(kFinishSuccessText, kFinishErrorText, L"vdkc");
  shell_->add_page(finish_.get());
  shell_->add_error("dbo.p1: first");
  shell_->add_error("dbo.p2: second");
  shell_->show();
  EXPECT_EQ(finish_->text_label()->text().toStdWString(),
            L"There were some errors while converting the database. Click 'Finish' to exit the wizard.");
  ASSERT_TRUE(finish_->error_list()->isVisibleTo(finish_.get()));
  EXPECT_EQ(finish_->error_list()->toPlainText(), QStringLiteral("dbo.p1: first\n\ndbo.p2: second\n\n"));
  EXPECT_TRUE(finish_->error_list()->isReadOnly());
  EXPECT_FALSE(button(QWizard::CancelButton)->isEnabled());
  EXPECT_FALSE(button(QWizard::HelpButton)->isEnabled());
  shell_->grab().save(QString::fromStdString(shot_path("page_116_finish_errors")));
}

// The finish page, with or without errors: the title at the top, the text
// right below it, and no line that the label wraps before a line break of
// the text (which would leave a short line in the middle of a sentence).
TEST_F(wizard_pages, FinishShowsTheTitleAtTheTopAndTheTextBelowWithoutBrokenLines) {
  for (bool errors : {false, true}) {
    SCOPED_TRACE(errors ? "errors" : "success");
    make_shell();
    finish_ = std::make_unique<gui_finish_page_t<vendrik_convertor>>(kFinishSuccessText, kFinishErrorText, L"vdkc");
    shell_->add_page(finish_.get());
    if (errors) shell_->add_error("dbo.p1: first");
    shell_->show();
    QApplication::processEvents();
    auto* title = finish_->findChild<QLabel*>(QStringLiteral("finish_title"));
    QLabel* text = finish_->text_label();
    ASSERT_NE(title, nullptr);
    const QMargins margins = finish_->layout()->contentsMargins();
    const int spacing = finish_->layout()->spacing();
    EXPECT_LE(title->geometry().top(), margins.top() + 2);
    EXPECT_LE(text->geometry().top() - title->geometry().bottom() - 1, spacing + 2);
    const QStringList lines = text->text().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i + 1].isEmpty()) continue;
      SCOPED_TRACE(lines[i].toStdString());
      EXPECT_LE(text->fontMetrics().horizontalAdvance(lines[i]), text->contentsRect().width());
    }
    shell_->blockSignals(true);
    shell_.reset();
  }
}

TEST_F(wizard_pages, SaveSettingsStoresProfileWithItsExtension) {
  conv_.direct_mode = false;
  conv_.source = L"/d/src.sql";
  make_shell();
  finish_ = std::make_unique<gui_finish_page_t<vendrik_convertor>>(kFinishSuccessText, kFinishErrorText, L"vdkc");
  shell_->add_page(finish_.get());
  shell_->show();
  QString seen_title;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    seen_title = dialog->windowTitle();
    save_shot_of(*dialog, "dialog_select_profile");
    dialog->selectFile(QString::fromStdString(files_ / "p"));
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  finish_->save_button()->click();
  EXPECT_EQ(seen_title, QStringLiteral("Select Profile"));
  const std::string profile = read_file(files_ / "p.vdkc");
  EXPECT_NE(profile.find("src=/d/src.sql"), std::string::npos) << profile;
}

// Presses Cancel (and Yes) once, while the run writes its first entry's line.
class cancelling_front_end : public wizard_front_end {
 public:
  void progress_line(const std::wstring& line) override {
    wizard_front_end::progress_line(line);
    if (asked_ || line.rfind(L"Entry '", 0) != 0) return;
    asked_ = true;
    gui_call([this] {
      QTimer::singleShot(0, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        question = box->text().toStdWString();
        no_default = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::Yes)->click();
      });
      wizard_shell::ref().reject();
      cancel_enabled_after = wizard_shell::ref().button(QWizard::CancelButton)->isEnabled();
      still_open = wizard_shell::ref().isVisible();
    });
  }

  std::wstring question;
  bool no_default = false;
  bool cancel_enabled_after = true;
  bool still_open = false;

 private:
  bool asked_ = false;
};

TEST_F(wizard_pages, CancelDuringRunStopsAfterWholeEntryAndCloses) {
  log_capture log(3);
  auto* cancelling = new cancelling_front_end;
  front_.reset(cancelling);
  conv_.set_front_end(cancelling);
  write_script({"dbo.p1", "dbo.p2", "dbo.p3"});
  read_entries();
  make_shell();
  add_progress_and_finish();
  shell_->show();
  ASSERT_TRUE(wait_until([&] { return !shell_->isVisible(); }));
  EXPECT_EQ(shell_->result(), QDialog::Rejected);
  EXPECT_EQ(cancelling->question, L"Are you sure you want to exit the wizard?");
  EXPECT_TRUE(cancelling->no_default);
  EXPECT_FALSE(cancelling->cancel_enabled_after);
  EXPECT_TRUE(cancelling->still_open);
  EXPECT_NE(shell_->currentId(), 116);
  progress_->join();
  // The first entry whole, then nothing.
  const std::string out = read_file(files_ / "out.sql");
  EXPECT_NE(out.find("PROCEDURE p1("), std::string::npos) << out;
  EXPECT_NE(out.find("$$ LANGUAGE plpgsql;"), std::string::npos) << out;
  EXPECT_EQ(out.find("p2"), std::string::npos) << out;
  // The log's last lines: the stop, then the end of the run.
  const std::string text = log.text();
  const size_t stopped = text.rfind("\r\nConversion stopped by the user: 1 of 3 entries written\r\nConversion ended on ");
  ASSERT_NE(stopped, std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin() + stopped, text.end(), '\n'), 3) << text;
}

}  // namespace
