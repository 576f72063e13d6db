// The page template: every wizard page derives from `wizard_page` and
// overrides the hooks it needs. The shell calls the hooks; each call is
// guarded, so no exception passes through Qt.
#pragma once

#include <QWizardPage>
#include <exception>
#include <string>

class QAbstractButton;
class QPlainTextEdit;
class wizard_shell;

// Wizard buttons of a page: enabled on every activation.
enum wizard_button_mask : unsigned {
  wiz_back = 1,
  wiz_next = 2,
  wiz_finish = 4,
};

// Page flags: a page with psp_hideheader shows the watermark and no header.
enum page_flag : unsigned {
  psp_usetitle = 0x20,
  psp_hideheader = 0x800,
};

class wizard_page : public QWizardPage {
  Q_OBJECT

 public:
  // `idd`: the page id (103, 118, 106, 109, 107, 116); `buttons`: the mask
  // above; `flags`: the flags above; the header texts of a page with a header.
  wizard_page(int idd, unsigned buttons, unsigned flags, const std::wstring& header_title = std::wstring(),
              const std::wstring& header_subtitle = std::wstring(), QWidget* parent = nullptr);
  ~wizard_page() override;

  int idd() const { return idd_; }
  unsigned buttons() const { return buttons_; }
  unsigned flags() const { return flags_; }

  // Hooks, with their defaults. `page_init` runs on every activation (Next
  // and Back alike). `on_next`/`on_back`: 0 goes on in order, -1 stays, a page
  // id goes to that page.
  virtual bool page_init() { return true; }
  virtual bool on_kill_active() { return true; }
  virtual bool on_finish() { return true; }
  virtual void on_help() {}
  virtual int on_next() { return 0; }
  virtual int on_back() { return 0; }
  // Asks "Are you sure you want to exit the wizard?", No the default.
  virtual bool on_cancel();
  // A tick of the shell's progress timer while this page is current.
  virtual void on_timer() {}
  // The box that receives progress lines (the page's log box), or null.
  virtual QPlainTextEdit* log_box() { return nullptr; }

  // Toggles a check box.
  void invert_chbox(QAbstractButton* box);
  // Shows or hides a control.
  void show_ctrl(QWidget* control, bool show);

  // The page the wizard goes to on Next: a jump chosen by `on_next`, or else
  // the page added after this one. Pages may override it (without side
  // effects; QWizard calls it often).
  int nextId() const override;

  // The activation steps, run by the shell when the page becomes current:
  // buttons, the shell's one-time set-up, the current page, `page_init`.
  bool activate();
  // Next: `on_next` then `on_kill_active`; false keeps the page.
  bool leave_forward();

  // Runs a hook: a tk_exception goes to the error handler (final 1), any
  // other exception to an error box; then `fallback` is returned.
  template <class R, class F>
  static R guarded(F&& fn, R fallback) {
    try {
      return fn();
    } catch (...) {
      report_exception(std::current_exception());
      return fallback;
    }
  }
  // The same for a hook without a result.
  template <class F>
  static void guarded_call(F&& fn) {
    try {
      fn();
    } catch (...) {
      report_exception(std::current_exception());
    }
  }
  static void report_exception(std::exception_ptr error);

 protected:
  int jump_ = 0;

 private:
  int idd_;
  unsigned buttons_;
  unsigned flags_;
};
