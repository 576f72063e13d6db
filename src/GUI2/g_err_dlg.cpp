#include "GUI2/g_err_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "GUI2/g_call.h"
#include "GUI2/g_desk.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_log.h"
#include "GUI2/g_text.h"
#include "TK/tk_utils.h"

namespace {

QPushButton* make_button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  return b;
}

// The message with the system's error icon on its left, buttons below.
QHBoxLayout* message_row(QDialog* dialog, const std::wstring& text) {
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(dialog);
  icon->setPixmap(dialog->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* label = new QLabel(qs(text), dialog);
  label->setObjectName(QStringLiteral("message"));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(icon);
  row->addWidget(label, 1);
  return row;
}

// At its natural size, or at `units` (dialog units) and taller only when
// the message needs it; centred on its owner, or on the screen.
void place(QDialog* dialog, QSize units = QSize()) {
  if (units.isEmpty()) {
    dialog->adjustSize();
  } else {
    QSize size = gui_dialog_units(dialog, units.width(), units.height());
    QLayout* layout = dialog->layout();
    if (layout != nullptr && layout->hasHeightForWidth())
      size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    dialog->resize(size);
  }
  QWidget* owner = dialog->parentWidget();
  QRect area = owner != nullptr ? owner->geometry()
                                : (dialog->screen() != nullptr ? dialog->screen()->availableGeometry() : QRect());
  if (!area.isNull()) dialog->move(area.center() - dialog->rect().center());
}

// The dialogs' owner: the wizard once its first page was shown.
QWidget* dialog_owner() { return wizard_shell::is_initialized() ? &wizard_shell::ref() : nullptr; }

}  // namespace

std::wstring error_caption() { return wizard_shell::caption(L"Error"); }

QSize gui_dialog_units(const QWidget* widget, int x, int y) {
  const QFontMetrics metrics = widget->fontMetrics();
  return QSize(x * metrics.averageCharWidth() / 4, y * metrics.height() / 8);
}

dlg_error_ex::dlg_error_ex(const std::wstring& text, QWidget* parent) : QDialog(parent), text_(text) {
  tk_logger::log(tk_log_detail, "dlg_error_ex::ctor");
  tk_logger::log(tk_log_detail, "dlg_error_ex::on_init");
  setWindowTitle(qs(error_caption()));
  send_ = make_button("Send bug", this);
  ok_ = make_button("OK", this);
  copy_ = make_button("Copy to clipboard", this);
  // Enter closes the dialog: it never mails a report by itself.
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(send_);
  buttons->addWidget(ok_);
  buttons->addWidget(copy_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(message_row(this, text));
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { done(id_ok); });
  connect(copy_, &QPushButton::clicked, this, &dlg_error_ex::on_copy);
  connect(send_, &QPushButton::clicked, this, &dlg_error_ex::on_send_bug);
  ok_->setFocus();
  place(this);
}

QPushButton* dlg_error_ex::button(int id) const {
  switch (id) {
    case id_ok: return ok_;
    case id_copy: return copy_;
    case id_send_bug: return send_;
    default: return nullptr;
  }
}

void dlg_error_ex::reject() {
  // Escape leaves the dialog open.
}

void dlg_error_ex::closeEvent(QCloseEvent* event) { event->ignore(); }

void dlg_error_ex::on_copy() {
  std::string saved = tk_copy_to_clipboard2(text_);
  std::wstring note = L"The report was copied to the clipboard.";
  if (!saved.empty()) note += L"\nIt was also saved in " + to_wide(saved) + L".";
  QMessageBox box(QMessageBox::Information, qs(wizard_shell::caption(L"Message")), qs(note), QMessageBox::Ok, this);
  box.exec();
  done(id_copy);
}

void dlg_error_ex::on_send_bug() {
  std::string title = wizard_shell::is_initialized() ? to_narrow(wizard_shell::ref().title()) : std::string();
  tk_mail_result sent = tk_send_bug(title, to_narrow(text_));
  if (!sent.launched) {
    std::wstring note = L"The mail program could not be started.";
    if (!sent.saved_path.empty()) note += L"\nThe report was saved in " + to_wide(sent.saved_path) + L".";
    QMessageBox box(QMessageBox::Information, qs(wizard_shell::caption(L"Message")), qs(note), QMessageBox::Ok, this);
    box.exec();
  }
  done(id_send_bug);
}

dlg_error_continue::dlg_error_continue(const std::wstring& text, QWidget* parent) : QDialog(parent), text_(text) {
  tk_logger::log(tk_log_detail, "dlg_error_continue::ctor");
  tk_logger::log(tk_log_detail, "dlg_error_continue::on_init");
  setWindowTitle(qs(error_caption()));
  continue_ = make_button("Continue", this);
  abort_ = make_button("Abort", this);
  continue_->setDefault(true);
  check_ = new QCheckBox(QStringLiteral("&Do not show this dialog box again"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(continue_);
  buttons->addWidget(abort_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(message_row(this, text));
  // The room the message leaves goes below it.
  layout->addStretch(1);
  layout->addWidget(check_);
  layout->addLayout(buttons);
  connect(continue_, &QPushButton::clicked, this, [this] { done(id_continue); });
  connect(abort_, &QPushButton::clicked, this, [this] { done(id_abort); });
  connect(check_, &QCheckBox::toggled, this, [this](bool on) { dont_show_ = on; });
  continue_->setFocus();
  place(this, QSize(264, 76));
}

QPushButton* dlg_error_continue::button(int id) const {
  switch (id) {
    case id_abort: return abort_;
    case id_continue: return continue_;
    default: return nullptr;
  }
}

void dlg_error_continue::reject() { done(id_continue); }

gui_error_handler::gui_error_handler(uint32_t count, const tk_error_entry* table)
    : error_handler(count, table), exit_process([](int status) { std::_Exit(status); }) {}

gui_error_handler::~gui_error_handler() = default;

void gui_error_handler::internal_error(const tk_exception& e) {
  tk_logger::log(tk_log_user, "Internal error:\n%s", e.message().c_str());
  std::wstring text = to_wide(e.message());
  gui_call([&] {
    dlg_error_ex dialog(text, dialog_owner());
    dialog.exec();
  });
  exit_process(255);
}

void gui_error_handler::handle(const tk_exception& e, int final) {
  tk_logger::log(tk_log_trace, "error_handler::handle");
  if (e.level() == tk_level_internal) {
    internal_error(e);
    return;
  }
  std::string text = compose(e);
  tk_logger::log(tk_log_user, "Error:\n%s", text.c_str());
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (wizard_shell::is_initialized()) wizard_shell::ref().add_error(text);
  if (e.level() == tk_level_fail) {
    tk_logger::log(tk_log_detail, "Got 1-level error");
    if (!silent) {
      tk_logger::log(tk_log_detail, "Step 1");
      wizard_shell::error(text);
    }
    tk_logger::log(tk_log_detail, "Step 2");
    return;
  }
  tk_logger::log(tk_log_detail, "Got 0-level error");
  if (silent) return;
  std::wstring wide = to_wide(text);
  bool dont_show = false;
  int result = gui_call_result<int>([&] {
    dlg_error_continue dialog(wide, dialog_owner());
    int r = dialog.exec();
    dont_show = dialog.dont_show();
    return r;
  });
  if (result == dlg_error_continue::id_abort && final == 0) throw tk_final_exception();
  silent = dont_show;
}
