// The whole wizard in script mode, page by page, offscreen; and a picture of
// every page and of the wait dialog in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "TK/tk_test_support.h"
#include "GUI2/g_err_dlg.h"
#include "GUI2/g_finish.h"
#include "GUI2/g_front.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"
#include "app/wizard/vdk_pages_a.h"
#include "app/wizard/vdk_pages_b.h"

namespace {

void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_vendrik";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  new QApplication(argc, argv);
}

template <class F>
bool wait_for(F done) {
  for (int i = 0; i < 1000 && !done(); ++i) QTest::qWait(10);
  return done();
}

void save_shot(QWidget& widget, const std::string& name) {
  QDir().mkpath(QStringLiteral(VENDRIK_SHOTS_DIR));
  widget.grab().save(QStringLiteral(VENDRIK_SHOTS_DIR "/") + QString::fromStdString(name) + QStringLiteral(".png"));
}

// The six pages in the wizard's order, as the program builds them.
class wizard_flow : public ::testing::Test {
 protected:
  wizard_flow() {
    conv_.set_front_end(&front_);
    write_file(files_ / "src.sql",
               "CREATE PROCEDURE A AS\nSELECT 1\nGO\nCREATE PROCEDURE B AS\nSELECT 2\nGO\n"
               "CREATE PROCEDURE C AS\nSELECT 3\nGO\n");
  }
  ~wizard_flow() override {
    if (progress_) progress_->join();
    // Taking the pages out of the shell activates none of them.
    if (shell_) shell_->blockSignals(true);
    shell_.reset();
  }

  void build(bool all = true) {
    shell_ = std::make_unique<wizard_shell>(tk_ansi_to_wstring(conv_.get_title()), 501, 311, 312);
    if (all) {
      shell_->add_page(&welcome_);
      shell_->add_page(&connection_);
      shell_->add_page(&files_page_);
      shell_->add_page(&entries_);
    }
    progress_ = std::make_unique<progress_page>(conv_, &front_);
    shell_->add_page(progress_.get());
    shell_->add_page(&finish_);
  }
  QAbstractButton* button(QWizard::WizardButton which) { return shell_->button(which); }

  // Widgets need the application: made before any member widget.
  struct application_ready {
    application_ready() { ensure_application(); }
  } ready_;
  gui_error_handler handler_{k_error_table_size, k_error_table};
  wizard_front_end front_;
  vendrik_convertor conv_;
  temp_folder files_;
  welcome_page welcome_{conv_};
  mssql_settings_page connection_{conv_};
  sel_file_page files_page_{conv_};
  conv_settings_page entries_{conv_};
  gui_finish_page_t<vendrik_convertor> finish_{kFinishSuccessText, kFinishErrorText, L"vdkc"};
  std::unique_ptr<progress_page> progress_;
  std::unique_ptr<wizard_shell> shell_;
};

TEST_F(wizard_flow, ScriptModeFromWelcomeToFinish) {
  conv_.direct_mode = false;
  build();
  shell_->show();
  ASSERT_EQ(shell_->currentId(), 103);
  save_shot(*shell_, "page_103_welcome");
  welcome_.script_radio()->click();
  button(QWizard::NextButton)->click();
  ASSERT_EQ(shell_->currentId(), 106);
  EXPECT_EQ(shell_->currentPage()->title(), QStringLiteral("Step 2 of 4"));
  EXPECT_EQ(shell_->currentPage()->subTitle(), QStringLiteral("Select Source and Destination"));
  qobject_cast<QLineEdit*>(files_page_.control(sel_ctrl_script))->setText(QString::fromStdString(files_ / "src.sql"));
  qobject_cast<QLineEdit*>(files_page_.control(sel_ctrl_dest))->setText(QString::fromStdString(files_ / "out.sql"));
  save_shot(*shell_, "page_106_source_destination");

  // The list is read while the wait dialog is up; its picture is taken then.
  bool dialog_seen = false;
  QTimer::singleShot(0, [&] {
    if (entries_.wait_dialog() != nullptr && entries_.wait_dialog()->isVisible()) {
      dialog_seen = true;
      save_shot(*entries_.wait_dialog(), "dialog_101_wait");
    }
  });
  button(QWizard::NextButton)->click();
  ASSERT_EQ(shell_->currentId(), 109);
  EXPECT_TRUE(dialog_seen);
  QTreeWidget* tree = entries_.tree();
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  tree->topLevelItem(0)->setSelected(true);  // C
  tree->topLevelItem(2)->setSelected(true);  // A
  save_shot(*shell_, "page_109_entries_flow");

  button(QWizard::NextButton)->click();
  EXPECT_EQ(shell_->currentId(), 107);
  EXPECT_EQ(conv_.selected_names, (std::vector<std::wstring>{L"C", L"A"}));
  ASSERT_TRUE(wait_for([&] { return shell_->currentId() == 116; }));
  const std::string out = read_file(files_ / "out.sql");
  // The selection in its order: C, then A; B not at all.
  const size_t c = out.find("PROCEDURE C("), a = out.find("PROCEDURE A(");
  EXPECT_NE(c, std::string::npos) << out;
  EXPECT_NE(a, std::string::npos) << out;
  EXPECT_LT(c, a) << out;
  EXPECT_EQ(out.find("PROCEDURE B("), std::string::npos) << out;
  EXPECT_EQ(finish_.text_label()->text().toStdWString(),
            L"Wizard has converted MS SQL stored procedures into PostgreSQL format successfully.\n\n"
            L"Click 'Finish' to exit the wizard.");
  button(QWizard::FinishButton)->click();
  EXPECT_FALSE(shell_->isVisible());
  EXPECT_EQ(shell_->result(), QDialog::Accepted);
}

TEST_F(wizard_flow, BackToSourcePageAndForwardKeepsTheList) {
  conv_.direct_mode = false;
  build();
  shell_->show();
  welcome_.script_radio()->click();
  button(QWizard::NextButton)->click();
  qobject_cast<QLineEdit*>(files_page_.control(sel_ctrl_script))->setText(QString::fromStdString(files_ / "src.sql"));
  qobject_cast<QLineEdit*>(files_page_.control(sel_ctrl_dest))->setText(QString::fromStdString(files_ / "out.sql"));
  button(QWizard::NextButton)->click();
  ASSERT_EQ(shell_->currentId(), 109);
  entries_.tree()->topLevelItem(1)->setSelected(true);
  button(QWizard::BackButton)->click();
  ASSERT_EQ(shell_->currentId(), 106);
  button(QWizard::NextButton)->click();
  ASSERT_EQ(shell_->currentId(), 109);
  EXPECT_TRUE(entries_.tree()->topLevelItem(1)->isSelected());
  EXPECT_EQ(entries_.tree()->topLevelItemCount(), 3);
}

TEST_F(wizard_flow, DirectModePicturesOfConnectionPage) {
  conv_.direct_mode = true;
  build();
  shell_->show();
  welcome_.direct_radio()->click();
  button(QWizard::NextButton)->click();
  ASSERT_EQ(shell_->currentId(), 118);
  EXPECT_EQ(shell_->currentPage()->title(), QStringLiteral("Step 1 of 4"));
  EXPECT_EQ(shell_->currentPage()->subTitle(), QStringLiteral("Connect to Microsoft SQL server"));
  save_shot(*shell_, "page_118_connection");
}

}  // namespace
