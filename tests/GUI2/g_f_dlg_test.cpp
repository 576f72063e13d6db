// File dialogs: the default-extension rule, filters, the initial folder,
// and the dialogs answered from a timer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <memory>

#include "GUI2/g_f_dlg.h"
#include "GUI2/gui_test_util.h"
#include "TK/tk_excep.h"

namespace {

namespace fs = std::filesystem;

// Checks how file names and filters are prepared for the file dialogs, and then runs the real Qt
// dialogs. The first tests work on plain strings and freshly built dialog objects. The later ones
// use a fixture with a temporary folder: a callback is registered first, then show opens the
// dialog, and the callback types a name and accepts or rejects it. The outcome is read from the
// return value of show and from the file name the object holds afterwards.
const filter_title k_script_filter{std::wstring(L"Script Files (.sql)\0*.sql\0All Files (*.*)\0*.*\0\0", 45),
                                   L"Select Output File"};

// The search for the extension is case-sensitive and covers the whole text, not just its end. So
// "report.sql.old" and "a.sqlx" stay as they are, because both contain ".sql", while "REPORT.SQL"
// does not and gets ".sql" appended.
TEST(DefaultExtension, AddedOnlyWhenTheTextDoesNotOccur) {
  struct row {
    const wchar_t* name;
    const wchar_t* expected;
  };
  for (const row& r : {row{L"/d/report", L"/d/report.sql"}, row{L"/d/report.sql.old", L"/d/report.sql.old"},
                       row{L"/d/REPORT.SQL", L"/d/REPORT.SQL.sql"}, row{L"/d/report.sql", L"/d/report.sql"},
                       row{L"/d/a.sqlx", L"/d/a.sqlx"}}) {
    SCOPED_TRACE(QString::fromWCharArray(r.name).toStdString());
    EXPECT_EQ(add_default_ext(r.name, L".sql"), r.expected);
  }
}

TEST(Filters, BarsBecomeZerosAndAllFilesMatchesEverything) {
  std::wstring filter = filter_from_bars(L"Profile Files (.%s)|*.%s|All Files (*.*)|*.*|", L"vdkc");
  // The explicit length is needed because the text contains zeros; without it the string would end
  // after the first title. Here it counts 50 characters, including the two zeros at the end.
  EXPECT_EQ(filter, std::wstring(L"Profile Files (.vdkc)\0*.vdkc\0All Files (*.*)\0*.*\0\0", 50));
  // Titles and patterns are taken in pairs. "*.*" turns into "*", since as a Qt wildcard it would
  // demand a dot and hide names without one.
  EXPECT_EQ(name_filters(filter), (QStringList{"Profile Files (.vdkc) (*.vdkc)", "All Files (*.*) (*)"}));
}

// A null extension throws from the constructor, before a dialog is shown. "sql" and ".sql" both
// end up as ".sql", so the dot is not doubled.
TEST(SaveDialog, MissingExtensionIsAnAssertionAndTheDotIsAdded) {
  EXPECT_THROW(save_file_dialog(nullptr, k_script_filter, L"", nullptr), tk_mail_assertion);
  EXPECT_EQ(save_file_dialog(nullptr, k_script_filter, L"", L"sql").default_ext(), L".sql");
  EXPECT_EQ(save_file_dialog(nullptr, k_script_filter, L"", L".sql").default_ext(), L".sql");
}

TEST(SaveDialog, InitialPathGivesFolderAndProposedName) {
  open_file_dialog dialog(nullptr, k_script_filter, L"/out/result.sql");
  // The folder keeps its closing slash, and the proposed name loses its extension.
  EXPECT_EQ(dialog.initial_dir(), L"/out/");
  EXPECT_EQ(dialog.file_name(), L"result");
}

// Types a name into the dialog's file-name field.
void type_name(QFileDialog* dialog, const QString& name) {
  // This is the object name inside Qt's own dialog. A native one would have no such child, and the
  // assertion below would fail.
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
}

class FileDialogTest : public ::testing::Test, gui_test::with_app {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("g1_fdlg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Kept to check that choosing a file in another folder leaves the current directory alone.
    start_dir = fs::current_path();
    // Qt keeps the last file dialog's view in its own settings: those of the
    // test, not the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString((folder / "qt").string()));
  }
  void TearDown() override {
    gui_test::cancel_pending();
    fs::remove_all(folder);
  }
  // Answers the next file dialog with `name` typed in.
  void answer(const QString& name, QString* shown_filters = nullptr) {
    // The callback runs after this function has returned, so the name is captured by value. The
    // filter string is captured as a pointer and must live until the dialog has closed.
    gui_test::on_modal([name, shown_filters](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
      if (shown_filters != nullptr) {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // Joins the visible entries with a bar after each. They are the titles without the
        // patterns that Qt is given in parentheses.
        for (int i = 0; combo != nullptr && i < combo->count(); ++i) *shown_filters += combo->itemText(i) + "|";
        gui_test::save_shot(dialog, "file_dialog");
      }
      type_name(dialog, name);
      // QFileDialog declares accept as protected, while QDialog has it public. The call is
      // virtual, so the file dialog's own checks still run.
      static_cast<QDialog*>(dialog)->accept();
    });
  }
  fs::path folder;
  fs::path start_dir;
};

TEST_F(FileDialogTest, SaveAddsTheDefaultExtension) {
  struct row {
    const char* typed;
    const wchar_t* ext;
    const char* chosen;
  };
  for (const row& r : {row{"report", L"sql", "report.sql"}, row{"report.sql.old", L"sql", "report.sql.old"},
                       row{"REPORT.SQL", L"sql", "REPORT.SQL.sql"}, row{"p", L"vdkc", "p.vdkc"}}) {
    SCOPED_TRACE(r.typed);
    // The extension comes from the last argument, not from the script filter: the row with "vdkc"
    // turns "p" into "p.vdkc".
    save_file_dialog dialog(nullptr, k_script_filter, (folder / "result.sql").wstring(), r.ext);
    answer(r.typed);
    ASSERT_TRUE(dialog.show());
    EXPECT_EQ(fs::path(dialog.file_name()), folder / r.chosen);
    EXPECT_EQ(fs::current_path(), start_dir);
  }
}

TEST_F(FileDialogTest, SaveOverAnExistingFileAsksNothing) {
  std::ofstream(folder / "old.sql") << "x";
  save_file_dialog dialog(nullptr, k_script_filter, (folder / "x").wstring(), L"sql");
  QString shown;
  // This answers the file dialog itself; no answer is prepared for a question about overwriting,
  // as none may come.
  answer("old.sql", &shown);
  ASSERT_TRUE(dialog.show());
  EXPECT_EQ(fs::path(dialog.file_name()), folder / "old.sql");
  EXPECT_EQ(shown, "Script Files (.sql)|All Files (*.*)|");
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileAndCancelReturnsFalse) {
  open_file_dialog dialog(nullptr, k_script_filter, (folder / "in.sql").wstring());
  bool refused = false;
  gui_test::on_modal([&refused](QWidget* w) {
    auto* file_dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(file_dialog, nullptr);
    // The dialog's own warning about the missing file.
    gui_test::on_modal([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); }, w);
    type_name(file_dialog, QStringLiteral("missing.sql"));
    static_cast<QDialog*>(file_dialog)->accept();
    // Read straight after accept: a dialog still visible has refused the name. It is then
    // rejected, which makes show return false.
    refused = file_dialog->isVisible();
    file_dialog->reject();
  });
  EXPECT_FALSE(dialog.show());
  EXPECT_TRUE(refused);
  // A cancelled dialog leaves the proposed name from the initial path in place, not the name that
  // was typed.
  EXPECT_EQ(dialog.file_name(), L"in");
}

// Qt opens a file dialog as the last one was left: here a list, or details
// without the size and the date. Both dialogs show the details, each column
// as wide as its texts.
TEST_F(FileDialogTest, DetailsShowTheSizeAndTheDateWhateverTheLastDialogShowed) {
  std::ofstream(folder / "old.sql") << "x";
  for (QFileDialog::ViewMode last_mode : {QFileDialog::List, QFileDialog::Detail}) {
    {
      // Lives in its own block because Qt saves the view settings when a file dialog is destroyed,
      // and that must happen before the dialogs under test open.
      QFileDialog last;
      last.setOption(QFileDialog::DontUseNativeDialog);
      last.setViewMode(last_mode);
      auto* tree = last.findChild<QTreeView*>(QStringLiteral("treeView"));
      ASSERT_NE(tree, nullptr);
      // In Qt's file model column 1 is the size and column 3 the date; column 2 is the type and
      // stays visible.
      tree->header()->hideSection(1);
      tree->header()->hideSection(3);
    }
    for (bool save : {false, true}) {
      SCOPED_TRACE(std::string(last_mode == QFileDialog::List ? "after a list" : "after details") +
                   (save ? ", save" : ", open"));
      // Proves that the callback ran. Without it, a dialog that did not open could return false
      // and pass unnoticed.
      bool seen = false;
      gui_test::on_modal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->isVisible());
        // The folder is read in the background.
        QModelIndex file;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              // The search starts at the first row under the shown folder, and the index stays
              // invalid until the file has been listed.
              const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0, tree->rootIndex()),
                                                                 Qt::DisplayRole, QStringLiteral("old.sql"));
              if (!found.isEmpty()) file = found.front();
              return file.isValid();
            },
            5000));
        QTest::qWait(50);
        // Strictly wider than the text, so that nothing is cut off in the size, type and date
        // columns.
        for (int column : {1, 2, 3}) {
          const QString text = file.siblingAtColumn(column).data().toString();
          SCOPED_TRACE(text.toStdString());
          EXPECT_FALSE(tree->header()->isSectionHidden(column));
          EXPECT_GT(tree->header()->sectionSize(column), tree->fontMetrics().horizontalAdvance(text));
        }
        if (save) gui_test::save_shot(dialog, "file_dialog_details");
        dialog->reject();
      });
      std::unique_ptr<file_dialog> dialog;
      if (save)
        dialog = std::make_unique<save_file_dialog>(nullptr, k_script_filter, (folder / "x").wstring(), L"sql");
      else
        dialog = std::make_unique<open_file_dialog>(nullptr, k_script_filter, (folder / "in.sql").wstring());
      EXPECT_FALSE(dialog->show());
      EXPECT_TRUE(seen);
    }
  }
}

TEST_F(FileDialogTest, OpenReturnsAnExistingFile) {
  std::ofstream(folder / "in.sql") << "x";
  open_file_dialog dialog(nullptr, k_script_filter, (folder / "in.sql").wstring());
  answer("in.sql");
  ASSERT_TRUE(dialog.show());
  // After a successful show the name is the full path, whereas the initial path gave just the bare
  // name.
  EXPECT_EQ(fs::path(dialog.file_name()), folder / "in.sql");
}

}  // namespace
