#include "GUI2/g_finish.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "GUI2/g_f_dlg.h"
#include "GUI2/g_wiz_sh.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// Narrow texts are the ANSI code page's (UTF-8); a text that does not
// convert is shown byte by byte.
std::wstring widen(const std::string& text) {
  wchar_t* wide = nullptr;
  if (tk_ansi_to_unicode(text.c_str(), &wide)) {
    std::wstring out(wide);
    delete[] wide;
    return out;
  }
  delete[] wide;
  return std::wstring(text.begin(), text.end());
}

// The message as the label shows it: the label breaks the lines at its own
// width, so a line break inside a paragraph would leave a short line; the
// empty line between paragraphs stays.
QString paragraphs(const std::wstring& message) {
  QStringList all = QString::fromStdWString(message).split(QStringLiteral("\n\n"));
  for (QString& paragraph : all) paragraph.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return all.join(QStringLiteral("\n\n"));
}

}  // namespace

finish_display gui_finish_compose(const std::vector<std::string>& errors, const std::wstring& success_text,
                                  const std::wstring& error_text) {
  finish_display display;
  if (errors.empty()) {
    display.message = success_text;
    return display;
  }
  display.message = error_text;
  display.show_list = true;
  const size_t count = std::min(errors.size(), kFinishMaxErrors);
  for (size_t i = 0; i < count; ++i) {
    std::string line = errors[i];
    std::replace(line.begin(), line.end(), '\n', ' ');
    display.list += widen(line) + L"\r\n\r\n";
  }
  return display;
}

std::wstring gui_finish_profile_filter(const std::wstring& profile_ext) {
  if (profile_ext.size() < 3 || profile_ext.size() > 4) throw tk_mail_assertion("g_finish", 141);
  return L"Profile Files (." + profile_ext + L")|*." + profile_ext + L"|All Files (*.*)|*.*|";
}

finish_logic::finish_logic(finish_view& view, std::wstring success_text, std::wstring error_text,
                           std::wstring profile_ext)
    : view_(view),
      success_text_(std::move(success_text)),
      error_text_(std::move(error_text)),
      profile_ext_(std::move(profile_ext)) {
  tk_logger::log(tk_log_trace, "gui_finish_page::ctor");
}

bool finish_logic::page_init(const std::vector<std::string>& errors) {
  tk_logger::log(tk_log_trace, "gui_finish_page::page_init");
  view_.disable_cancel_and_help();
  finish_display display = gui_finish_compose(errors, success_text_, error_text_);
  tk_logger::log(tk_log_trace, display.show_list ? "Display errors" : "Display success-message");
  view_.show(display);
  return true;
}

int finish_logic::on_store(finish_profile_store& store) {
  // Logged before the length check, as built from the extension.
  const std::wstring shown = L"Profile Files (." + profile_ext_ + L")|*." + profile_ext_ + L"|All Files (*.*)|*.*|";
  tk_logger::wlog(tk_log_detail, L"gui_finish_page_t::on_store(%s)", shown.c_str());
  const std::wstring filter = gui_finish_profile_filter(profile_ext_);
  std::optional<std::wstring> path = view_.ask_save_path(filter, kSelectProfileTitle, profile_ext_);
  if (path && !path->empty()) store.store(*path);
  return 0;
}

gui_finish_page::gui_finish_page(std::wstring success_text, std::wstring error_text, std::wstring profile_ext,
                                 QWidget* parent)
    : wizard_page(116, wiz_finish, psp_hideheader, std::wstring(), std::wstring(), parent),
      title_(new QLabel(QString::fromStdWString(kFinishTitle))),
      text_(new QLabel),
      list_(new QPlainTextEdit),
      save_(new QPushButton(QString::fromStdWString(kSaveSettingsLabel))),
      logic_(*this, std::move(success_text), std::move(error_text), std::move(profile_ext)) {
  auto* layout = new QVBoxLayout(this);
  QFont font = title_->font();
  font.setPointSize(13);
  title_->setFont(font);
  title_->setObjectName(QStringLiteral("finish_title"));
  text_->setObjectName(QStringLiteral("finish_text"));
  text_->setWordWrap(true);
  list_->setObjectName(QStringLiteral("finish_errors"));
  list_->setVisible(false);
  save_->setObjectName(QStringLiteral("save_settings"));
  // The title at the top, the text below it; the list, or else the empty
  // room, fills the page down to the button.
  layout->addWidget(title_);
  layout->addWidget(text_);
  layout->addWidget(list_, 1);
  layout->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(save_);
  layout->addLayout(row);
  QObject::connect(save_, &QPushButton::clicked, this, [this] { guarded([this] { return on_store(); }, 0); });
}

bool gui_finish_page::page_init() { return logic_.page_init(wizard_shell::ref().errors()); }

int gui_finish_page::on_store() { return logic_.on_store(profile_store()); }

void gui_finish_page::disable_cancel_and_help() {
  wizard_shell& shell = *wizard_shell::ptr();
  shell.enable_button(id_cancel_button, false);
  shell.enable_button(id_help_button, false);
}

void gui_finish_page::show(const finish_display& display) {
  text_->setText(paragraphs(display.message));
  if (!display.show_list) {
    list_->setVisible(false);
    return;
  }
  list_->setVisible(true);
  list_->setReadOnly(false);
  list_->clear();
  QString text = QString::fromStdWString(display.list);
  // Each "\r\n" is one line break in the box.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  list_->setPlainText(text);
  list_->setReadOnly(true);
}

std::optional<std::wstring> gui_finish_page::ask_save_path(const std::wstring& filter, const std::wstring& title,
                                                           const std::wstring& default_ext) {
  save_file_dialog dialog(this, filter_title{filter_from_bars(filter), title}, std::wstring(), default_ext.c_str());
  if (!dialog.show()) return std::nullopt;
  return dialog.file_name();
}
