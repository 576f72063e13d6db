#include "GUI2/g_wiz_sh.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "GUI2/g_call.h"
#include "GUI2/g_help.h"
#include "GUI2/g_init.h"
#include "GUI2/g_wiz_pg.h"
#include "TK/tk_log.h"
#include "GUI2/g_text.h"
#include "TK/tk_utils.h"

namespace {

// The log box holds at most this many characters; the rest is cut.
constexpr int log_box_limit = 1000000;

std::wstring& help_path_override() {
  static std::wstring path;
  return path;
}

// A box with the shared caption and owner rule, shown on the GUI thread.
int show_box(QMessageBox::Icon icon, const std::wstring& kind, const std::wstring& text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
  return gui_call_result<int>([&] {
    QWidget* owner = wizard_shell::is_initialized() ? &wizard_shell::ref() : nullptr;
    QMessageBox box(icon, qs(wizard_shell::caption(kind)), qs(text), buttons, owner);
    box.setDefaultButton(default_button);
    return box.exec();
  });
}

}  // namespace

wizard_shell::wizard_shell(const std::wstring& title, int icon_id, int watermark_id, int header_id, QWidget* parent)
    : QWizard(parent), icon_id_(icon_id), title_(title) {
  tk_logger::wlog(tk_log_detail, L"wizard_shell::ctor(%s)", title.c_str());
  setWizardStyle(QWizard::ModernStyle);
  setOption(QWizard::HaveHelpButton, true);
  setOption(QWizard::NoBackButtonOnStartPage, false);
  // The watermark goes to the pages without header only (add_page).
  if (watermark_id != 0) watermark_ = resource_image(watermark_id);
  if (header_id != 0) setPixmap(QWizard::LogoPixmap, resource_image(header_id));

  // Back runs the page's on_back before QWizard moves.
  QAbstractButton* back = button(QWizard::BackButton);
  disconnect(back, nullptr, this, nullptr);
  connect(back, &QAbstractButton::clicked, this, &wizard_shell::back_clicked);

  connect(this, &QWizard::currentIdChanged, this, &wizard_shell::on_current_id_changed);
  connect(this, &QWizard::helpRequested, this, &wizard_shell::on_help_requested);

  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &wizard_shell::on_tick);
}

wizard_shell::~wizard_shell() {
  tk_logger::log(tk_log_detail, "wizard_shell::dtor");
  initialized_ = false;
  stop_timer();
  // Removing the current page makes the wizard switch pages; no page hook may
  // run while the shell is taken down.
  blockSignals(true);
  // Pages belong to their owner, not to the wizard.
  while (!order_.empty()) forget_page(order_.back());
}

void wizard_shell::forget_page(int idd) {
  order_.erase(std::remove(order_.begin(), order_.end(), idd), order_.end());
  QWizardPage* p = page(idd);
  if (p == nullptr) return;
  if (p == current_page_) current_page_ = nullptr;
  removePage(idd);
  p->setParent(nullptr);
}

void wizard_shell::add_page(wizard_page* page) {
  order_.push_back(page->idd());
  setPage(page->idd(), page);
  if (page->flags() & psp_hideheader) page->setPixmap(QWizard::WatermarkPixmap, watermark_);
  if (order_.size() == 1) setStartId(page->idd());
}

int wizard_shell::following_page(int idd) const {
  auto it = std::find(order_.begin(), order_.end(), idd);
  if (it == order_.end() || it + 1 == order_.end()) return -1;
  return *(it + 1);
}

wizard_page* wizard_shell::find_page(int idd) const { return qobject_cast<wizard_page*>(page(idd)); }

void wizard_shell::initialize_if() {
  tk_logger::log(tk_log_trace, "wizard_shell::initialize_if");
  if (initialized_) return;
  setWindowTitle(qs(title_));
  if (icon_id_ != 0) setWindowIcon(QIcon(resource_image(icon_id_)));
  QWidget* owner = parentWidget();
  QRect area = owner != nullptr ? owner->geometry()
                                : (screen() != nullptr ? screen()->availableGeometry() : QRect());
  if (!area.isNull()) move(area.center() - rect().center());
  initialized_ = true;
}

bool wizard_shell::is_initialized() {
  tk_logger::log(tk_log_detail, "wizard_shell::is_initialized");
  if (!exists()) {
    tk_logger::log(tk_log_detail, "Before return false");
    return false;
  }
  tk_logger::log(tk_log_detail, "Singleton has been initialized");
  return ref().initialized_;
}

void wizard_shell::start_timer(unsigned period_ms) {
  gui_call([&] {
    if (timer_running_) throw tk_mail_assertion("g_wiz_sh", 280);
    timer_->start(static_cast<int>(period_ms));
    if (!timer_->isActive()) throw tk_mail_assertion("g_wiz_sh", 288);
    timer_running_ = true;
  });
}

void wizard_shell::stop_timer() {
  gui_call([&] {
    if (!timer_running_) return;
    timer_->stop();
    timer_running_ = false;
  });
}

void wizard_shell::on_tick() {
  if (current_page_ != nullptr) wizard_page::guarded_call([&] { current_page_->on_timer(); });
}

void wizard_shell::write_log(const std::wstring& text) {
  tk_logger::wlog(tk_log_detail, L"wizard_shell::write_log(%s)", text.c_str());
  gui_call([&] {
    if (current_page_ == nullptr) return;
    QPlainTextEdit* box = current_page_->log_box();
    if (box == nullptr) {
      tk_logger::log(tk_log_detail, "Editbox failed to be initialized");
      return;
    }
    // A "\r\n" line end is one line break in the box.
    QString line = qs(text);
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int room = log_box_limit - box->document()->characterCount();
    if (room <= 0) return;
    if (line.size() > room) line.truncate(room);
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    cursor.insertText(line);
    box->setTextCursor(cursor);
  });
}

std::wstring wizard_shell::help_path() {
  if (!help_path_override().empty()) return help_path_override();
  return tk_get_module_wname() + L".html";
}

void wizard_shell::set_help_path(const std::wstring& path) { help_path_override() = path; }

void wizard_shell::display_help(int topic) {
  tk_logger::log(tk_log_detail, "wizard_shell::display_help(%d)", topic);
  std::wstring path = help_path();
  if (!QFileInfo(qs(path)).isFile()) {
    error(std::wstring(L"Help file does not exist. Reinstall the program."));
    return;
  }
  if (help_.isNull()) help_ = new help_dialog(this);
  help_->show_topic(path, topic);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void wizard_shell::display_help() {
  tk_logger::log(tk_log_detail, "wizard_shell::display_help");
  display_help(0);
}

void wizard_shell::enable_button(int button_id, bool enable) {
  gui_call([&] {
    QAbstractButton* b = nullptr;
    switch (button_id) {
      case id_back_button: b = button(QWizard::BackButton); break;
      case id_next_button: b = button(QWizard::NextButton); break;
      case id_finish_button: b = button(QWizard::FinishButton); break;
      case id_cancel_button: b = button(QWizard::CancelButton); break;
      case id_help_button: b = button(QWizard::HelpButton); break;
      default: break;
    }
    tk_logger::log(tk_log_trace, "wizard_shell::enable_button(%08X)", static_cast<unsigned>(button_id));
    if (b != nullptr) b->setEnabled(enable);
  });
}

void wizard_shell::set_wizard_buttons(unsigned mask) {
  gui_call([&] {
    button(QWizard::BackButton)->setEnabled((mask & wiz_back) != 0);
    button(QWizard::NextButton)->setEnabled((mask & wiz_next) != 0);
    button(QWizard::FinishButton)->setEnabled((mask & wiz_finish) != 0);
  });
}

std::wstring wizard_shell::caption(const std::wstring& kind) {
  return is_initialized() ? ref().title_ + L" " + kind : kind;
}

void wizard_shell::error(const std::wstring& text) {
  tk_logger::wlog(tk_log_detail, L"wizard_shell::error(%s)", text.c_str());
  show_box(QMessageBox::Critical, L"Error", text, QMessageBox::Ok, QMessageBox::Ok);
  tk_logger::wlog(tk_log_user, L"%s", text.c_str());
}

void wizard_shell::error(const std::string& text) { error(to_wide(text)); }

void wizard_shell::message(const std::wstring& text) {
  tk_logger::wlog(tk_log_detail, L"wizard_shell::message(%s)", text.c_str());
  show_box(QMessageBox::Information, L"Message", text, QMessageBox::Ok, QMessageBox::Ok);
  tk_logger::wlog(tk_log_user, L"%s", text.c_str());
}

bool wizard_shell::question(const std::wstring& text, unsigned flags) {
  QMessageBox::StandardButton def = (flags & mb_defbutton2) ? QMessageBox::No : QMessageBox::Yes;
  return show_box(QMessageBox::Question, L"Question", text, QMessageBox::Yes | QMessageBox::No, def) ==
         QMessageBox::Yes;
}

void wizard_shell::add_error(const std::string& text) {
  gui_call([&] {
    if (errors_.size() < max_errors) errors_.push_back(text);
  });
}

void wizard_shell::back_clicked() {
  wizard_page* p = qobject_cast<wizard_page*>(currentPage());
  if (p == nullptr) return;
  int result = wizard_page::guarded([&] { return p->on_back(); }, -1);
  if (result == -1) return;
  if (result == 0) back();
  else go_back_to(result);
}

void wizard_shell::go_back_to(int idd) {
  QList<int> visited = visitedIds();
  if (!visited.contains(idd) || idd == currentId()) return;
  for (qsizetype steps = visited.size(); steps > 0 && currentId() != idd; --steps) back();
}

void wizard_shell::reject() {
  wizard_page* p = qobject_cast<wizard_page*>(currentPage());
  bool may_close = p == nullptr || wizard_page::guarded([&] { return p->on_cancel(); }, false);
  if (may_close) QWizard::reject();
}

bool wizard_shell::validateCurrentPage() {
  wizard_page* p = qobject_cast<wizard_page*>(currentPage());
  if (p == nullptr) return QWizard::validateCurrentPage();
  if (nextId() == -1) return wizard_page::guarded([&] { return p->on_finish(); }, false);
  return p->leave_forward();
}

void wizard_shell::on_current_id_changed(int id) {
  wizard_page* p = find_page(id);
  if (p != nullptr) p->activate();
}

void wizard_shell::keyPressEvent(QKeyEvent* event) {
  // F1 acts as the Help button.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    event->accept();
    on_help_requested();
    return;
  }
  QWizard::keyPressEvent(event);
}

void wizard_shell::on_help_requested() {
  wizard_page* p = qobject_cast<wizard_page*>(currentPage());
  if (p == nullptr) return;
  QAbstractButton* help = button(QWizard::HelpButton);
  if (help != nullptr && !help->isEnabled()) return;
  wizard_page::guarded_call([&] { p->on_help(); });
}
