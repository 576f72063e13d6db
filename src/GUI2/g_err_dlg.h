// The GUI's error reporting: the internal-error dialog, the Continue/Abort
// dialog and the GUI build of `error_handler::handle`.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/run/err_hand.h"

class QCheckBox;
class QPushButton;

// Internal error: "Send bug", "OK" (the default), "Copy to clipboard". Escape
// and the close box leave it open. Results: 1 OK, 1108 Copy, 1112 Send bug.
class dlg_error_ex : public QDialog {
  Q_OBJECT

 public:
  static constexpr int id_ok = 1;
  static constexpr int id_copy = 1108;
  static constexpr int id_send_bug = 1112;

  explicit dlg_error_ex(const std::wstring& text, QWidget* parent = nullptr);
  const std::wstring& text() const { return text_; }
  QPushButton* button(int id) const;

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void on_copy();
  void on_send_bug();

  std::wstring text_;
  QPushButton* send_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* copy_ = nullptr;
};

// A recoverable error: "Continue" (the default, also Escape) and "Abort",
// with "&Do not show this dialog box again". Results: 1 Abort, 2 Continue.
// 264 x 76 dialog units, taller only for a message of more lines than fit.
class dlg_error_continue : public QDialog {
  Q_OBJECT

 public:
  static constexpr int id_abort = 1;
  static constexpr int id_continue = 2;
  static constexpr int id_dont_show = 1222;

  explicit dlg_error_continue(const std::wstring& text, QWidget* parent = nullptr);
  bool dont_show() const { return dont_show_; }
  QPushButton* button(int id) const;
  QCheckBox* check_box() const { return check_; }

 public slots:
  void reject() override;

 private:
  std::wstring text_;
  bool dont_show_ = false;
  QPushButton* continue_ = nullptr;
  QPushButton* abort_ = nullptr;
  QCheckBox* check_ = nullptr;
};

// Shows a dialog modally on the GUI thread (from any thread); its result.
int exec_dialog(dlg_error_ex& dialog);

// The GUI build of the error handler. Level 2: the internal-error dialog,
// then the end of the process (status 255, nothing stored). Level 1: an
// error box. Level 0: the Continue/Abort dialog; Abort with final 0 throws
// tk_final_exception. Every shown text is kept for the finish page.
class gui_error_handler : public error_handler {
 public:
  gui_error_handler(uint32_t count, const tk_error_entry* table);
  ~gui_error_handler() override;

  void handle(const tk_exception& e, int final) override;

  // The process's end after an internal error; tests replace it.
  std::function<void(int)> exit_process;

 private:
  void internal_error(const tk_exception& e);
};

// The caption of the error dialogs: the title and " Error" once the wizard's
// first page was shown, else "Error".
std::wstring error_caption();

// A size in dialog units of the widget's font: a quarter of its average
// character width across, an eighth of its line height down.
QSize gui_dialog_units(const QWidget* widget, int x, int y);
