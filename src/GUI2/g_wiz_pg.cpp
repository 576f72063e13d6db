#include "GUI2/g_wiz_pg.h"

#include <QAbstractButton>

#include "GUI2/g_wiz_sh.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "app/run/err_hand.h"

wizard_page::wizard_page(int idd, unsigned buttons, unsigned flags, const std::wstring& header_title,
                         const std::wstring& header_subtitle, QWidget* parent)
    : QWizardPage(parent), idd_(idd), buttons_(buttons), flags_(flags) {
  if ((flags & psp_hideheader) == 0) {
    setTitle(QString::fromStdWString(header_title));
    setSubTitle(QString::fromStdWString(header_subtitle));
  }
}

wizard_page::~wizard_page() {
  tk_logger::log(tk_log_trace, "wizard_page::dtor");
  // Pages belong to the entry point and may go before the shell.
  if (wizard_shell::exists() && wizard_shell::ref().find_page(idd_) == this) wizard_shell::ref().forget_page(idd_);
}

bool wizard_page::on_cancel() {
  tk_logger::log(tk_log_trace, "wizard_page::on_cancel");
  wizard_shell::ptr();
  return wizard_shell::question(L"Are you sure you want to exit the wizard?", mb_defbutton2);
}

void wizard_page::invert_chbox(QAbstractButton* box) {
  tk_logger::log(tk_log_detail, "wizard_page::invert_chbox(%d)", box != nullptr ? 1 : 0);
  if (box == nullptr || !box->isCheckable()) throw tk_mail_assertion("g_wiz_pg", 127);
  box->setChecked(!box->isChecked());
}

void wizard_page::show_ctrl(QWidget* control, bool show) {
  tk_logger::log(tk_log_detail, "wizard_page::show_ctrl(%d=%d)", control != nullptr ? 1 : 0, show ? 1 : 0);
  if (control != nullptr) control->setVisible(show);
}

int wizard_page::nextId() const {
  if (jump_ > 0) return jump_;
  wizard_shell* shell = qobject_cast<wizard_shell*>(wizard());
  return shell != nullptr ? shell->following_page(idd_) : -1;
}

bool wizard_page::activate() {
  tk_logger::log(tk_log_detail, "wizard_page::OnSetActive");
  return guarded(
      [&] {
        jump_ = 0;
        wizard_shell::ptr()->set_wizard_buttons(buttons_);
        wizard_shell::ptr()->initialize_if();
        wizard_shell::ptr()->set_current_page(this);
        return page_init();
      },
      false);
}

bool wizard_page::leave_forward() {
  return guarded(
      [&] {
        int result = on_next();
        if (result == -1) return false;
        if (!on_kill_active()) return false;
        jump_ = result > 0 ? result : 0;
        return true;
      },
      false);
}

void wizard_page::report_exception(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const tk_exception& e) {
    try {
      if (error_handler::exists()) error_handler::ref().handle(e, 1);
      else wizard_shell::error(e.message());
    } catch (...) {
      // A report that fails itself has nowhere left to go.
    }
  } catch (const tk_final_exception&) {
    // Abort: the work stops quietly.
  } catch (const std::exception& e) {
    try {
      wizard_shell::error(std::string(e.what()));
    } catch (...) {
    }
  } catch (...) {
    try {
      wizard_shell::error(std::wstring(L"Unknown exception"));
    } catch (...) {
    }
  }
}
