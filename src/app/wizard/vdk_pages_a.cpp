#include "app/wizard/vdk_pages_a.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>

#include "GUI2/g_f_dlg.h"
#include "GUI2/g_text.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_log.h"

namespace {

QLabel* add_label(QWidget* page, const wchar_t* text) { return new QLabel(qs(text), page); }

// Runs a slot's work: no exception passes into Qt.
template <class F>
void guarded_slot(F&& fn) {
  wizard_page::guarded(
      [&] {
        fn();
        return 0;
      },
      0);
}

}  // namespace

void shell_host::error(const std::wstring& text) { wizard_shell::error(text); }
void shell_host::message(const std::wstring& text) { wizard_shell::message(text); }
bool shell_host::question(const std::wstring& text) { return wizard_shell::question(text, mb_defbutton2); }
void shell_host::end_process(int status) { std::_Exit(status); }

page_host& wizard_host() {
  static shell_host host;
  return host;
}

std::wstring dialog_filter(const file_filters& filters) {
  std::wstring text;
  for (const auto& [description, pattern] : filters) {
    text += description;
    text += L'\0';
    text += pattern;
    text += L'\0';
  }
  text += L'\0';
  return text;
}

// ---- welcome page (103) ----

welcome_page::welcome_page(vendrik_convertor& conv, QWidget* parent)
    : wizard_page(103, wiz_next, psp_hideheader | psp_usetitle, std::wstring(), std::wstring(), parent),
      direct_(new QRadioButton(QStringLiteral("Load from &MS SQL database"), this)),
      script_(new QRadioButton(QStringLiteral("Load from &T-SQL script"), this)),
      load_(new QPushButton(QStringLiteral("&Load Settings..."), this)),
      link_(new QLabel(QStringLiteral("<a href=\"help\">Corvantis</a>"), this)),
      logic_(*this, conv) {
  auto* layout = new QVBoxLayout(this);
  QLabel* title = add_label(this, L"Pellador\nMS SQL to PostgreSQL Wizard");
  title->setObjectName(QStringLiteral("title_1337"));
  QFont font(QStringLiteral("Segoe UI"));
  font.setPointSize(13);
  font.setWeight(QFont::Normal);
  title->setFont(font);
  layout->addWidget(title);
  layout->addWidget(add_label(this, L"This wizard helps you to migrate stored procedures\n"
                                    L"and functions from MS SQL to PostgreSQL."));
  layout->addWidget(add_label(this, L"Click 'Next' to continue."));
  auto* load_row = new QHBoxLayout;
  load_row->addWidget(load_);
  load_row->addStretch(1);
  layout->addLayout(load_row);
  layout->addStretch(1);
  layout->addWidget(add_label(this, L"Select conversion scenario:"));
  layout->addWidget(direct_);
  layout->addWidget(script_);
  auto* group = new QButtonGroup(this);
  group->addButton(direct_);
  group->addButton(script_);
  auto* notice = new QHBoxLayout;
  notice->addWidget(add_label(this, L"Copyright \u00A9 2024"));
  link_->setTextFormat(Qt::RichText);
  link_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  link_->setOpenExternalLinks(false);
  notice->addWidget(link_);
  notice->addStretch(1);
  layout->addLayout(notice);

  connect(load_, &QPushButton::clicked, this, [this] { guarded_slot([&] { logic_.on_load(); }); });
  // The link opens the help file.
  connect(link_, &QLabel::linkActivated, this, [] {
    QDesktopServices::openUrl(QUrl::fromLocalFile(qs(wizard_shell::help_path())));
  });
  // The jump to the file page follows the choice at once.
  connect(direct_, &QRadioButton::toggled, this, [this] { emit completeChanged(); });
}

void welcome_page::on_help() { wizard_shell::ref().display_help(1012); }

void welcome_page::check_direct(bool direct) { (direct ? direct_ : script_)->setChecked(true); }

bool welcome_page::direct_checked() const { return direct_->isChecked(); }

std::optional<std::wstring> welcome_page::open_file(const file_filters& filters, const std::wstring& title) {
  open_file_dialog dialog(this, filter_title(dialog_filter(filters), title), std::wstring());
  if (!dialog.show()) return std::nullopt;
  return dialog.file_name();
}

// ---- connection page (118) ----

mssql_settings_page::mssql_settings_page(vendrik_convertor& conv, QWidget* parent)
    : wizard_page(118, wiz_back | wiz_next, psp_usetitle, L"Step 1 of 4", L"Connect to Microsoft SQL server", parent),
      server_(new QLineEdit(this)),
      login_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      database_(new QLineEdit(this)),
      windows_(new QRadioButton(QStringLiteral("&Windows authentication"), this)),
      sql_(new QRadioButton(QStringLiteral("S&QL Server authentication"), this)),
      logic_(*this, wizard_host(), waiter_, conv) {
  password_->setEchoMode(QLineEdit::Password);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(add_label(this, L"Provide necessary information to establish MS SQL server connection."));
  layout->addWidget(add_label(this, L"Leave 'MS SQL Server' field empty to connect to local server."));
  auto* server_row = new QHBoxLayout;
  QLabel* server_label = add_label(this, L"MS &SQL Server:");
  server_label->setBuddy(server_);
  server_row->addWidget(server_label);
  server_row->addWidget(server_);
  server_row->addStretch(1);
  layout->addLayout(server_row);

  auto* box = new QGroupBox(QStringLiteral(" Connect using: "), this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(windows_, 0, 0, 1, 2);
  grid->addWidget(sql_, 0, 2, 1, 2);
  QLabel* login_label = add_label(box, L"&Login name:");
  login_label->setBuddy(login_);
  QLabel* password_label = add_label(box, L"&Password:");
  password_label->setBuddy(password_);
  grid->addWidget(login_label, 1, 0);
  grid->addWidget(login_, 1, 1);
  grid->addWidget(password_label, 1, 2);
  grid->addWidget(password_, 1, 3);
  layout->addWidget(box);

  auto* db_row = new QHBoxLayout;
  QLabel* db_label = add_label(this, L"&Database:");
  db_label->setBuddy(database_);
  db_row->addWidget(db_label);
  db_row->addWidget(database_);
  db_row->addWidget(add_label(this, L"(connect to non-default database\nor leave it blank). It must exist"));
  layout->addLayout(db_row);
  layout->addStretch(1);

  connect(windows_, &QRadioButton::clicked, this, [this] { guarded_slot([&] { logic_.on_windows_auth(); }); });
  connect(sql_, &QRadioButton::clicked, this, [this] { guarded_slot([&] { logic_.on_sql_auth(); }); });
}

void mssql_settings_page::on_help() { wizard_shell::ref().display_help(1010); }

QLineEdit* mssql_settings_page::field(int ctrl) const {
  switch (ctrl) {
    case mss_ctrl_server: return server_;
    case mss_ctrl_login: return login_;
    case mss_ctrl_password: return password_;
    case mss_ctrl_database: return database_;
    default: return nullptr;
  }
}

void mssql_settings_page::set_text(int ctrl, const std::wstring& text) {
  if (QLineEdit* edit = field(ctrl)) edit->setText(qs(text));
}

std::wstring mssql_settings_page::get_text(int ctrl) const {
  QLineEdit* edit = field(ctrl);
  return edit != nullptr ? edit->text().toStdWString() : std::wstring();
}

void mssql_settings_page::check_radio(int ctrl) { radio(ctrl)->setChecked(true); }

bool mssql_settings_page::is_checked(int ctrl) const { return radio(ctrl)->isChecked(); }

void mssql_settings_page::enable_ctrl(int ctrl, bool enable) {
  if (QLineEdit* edit = field(ctrl)) edit->setEnabled(enable);
}

// ---- source and destination page (106) ----

void db_combo_box::showPopup() {
  emit about_to_open();
  QComboBox::showPopup();
}

sel_file_page::sel_file_page(vendrik_convertor& conv, QWidget* parent)
    : wizard_page(106, wiz_back | wiz_next, psp_usetitle, L"Step 2 of 4", L"Select Source and Destination", parent),
      explain_(new QLabel(this)),
      source_label_(new QLabel(this)),
      script_(new QLineEdit(this)),
      script_browse_(new QPushButton(QStringLiteral("Browse..."), this)),
      db_combo_(new db_combo_box(this)),
      dest_(new QLineEdit(this)),
      dest_browse_(new QPushButton(QStringLiteral("Browse..."), this)),
      log_(new QLineEdit(this)),
      log_browse_(new QPushButton(QStringLiteral("Browse..."), this)),
      logic_(*this, wizard_host(), conv) {
  explain_->setWordWrap(true);
  explain_->setMinimumHeight(explain_->fontMetrics().lineSpacing() * 3);
  explain_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  db_combo_->setEditable(true);
  db_combo_->setInsertPolicy(QComboBox::NoInsert);
  db_combo_->setMaxVisibleItems(10);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explain_);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  grid->addWidget(source_label_, 0, 0);
  grid->addWidget(script_, 0, 1);
  grid->addWidget(db_combo_, 0, 1);
  grid->addWidget(script_browse_, 0, 2);
  QLabel* dest_label = add_label(this, L"&PostgreSQL script file:");
  dest_label->setBuddy(dest_);
  grid->addWidget(dest_label, 1, 0);
  grid->addWidget(dest_, 1, 1);
  grid->addWidget(dest_browse_, 1, 2);
  QLabel* log_label = add_label(this, L"&Logfile:");
  log_label->setBuddy(log_);
  grid->addWidget(log_label, 2, 0);
  grid->addWidget(log_, 2, 1);
  grid->addWidget(log_browse_, 2, 2);
  layout->addLayout(grid);
  layout->addStretch(1);

  connect(db_combo_, &db_combo_box::about_to_open, this, [this] { guarded_slot([&] { logic_.on_dropdown(); }); });
  // A user's choice only; a selection made by the page itself is no change.
  connect(db_combo_, &QComboBox::activated, this, [this] { guarded_slot([&] { logic_.on_sel_change(); }); });
  for (QPushButton* button : {dest_browse_, log_browse_, script_browse_}) {
    int id = button == dest_browse_ ? sel_ctrl_dest_browse
             : button == log_browse_ ? sel_ctrl_log_browse
                                     : sel_ctrl_script_browse;
    connect(button, &QPushButton::clicked, this, [this, id] { guarded_slot([&] { logic_.on_browse(id); }); });
  }
}

void sel_file_page::on_help() { wizard_shell::ref().display_help(1016); }

QWidget* sel_file_page::control(int ctrl) const {
  switch (ctrl) {
    case sel_ctrl_explain: return explain_;
    case sel_ctrl_source_label: return source_label_;
    case sel_ctrl_script: return script_;
    case sel_ctrl_script_browse: return script_browse_;
    case sel_ctrl_db_combo: return db_combo_;
    case sel_ctrl_dest: return dest_;
    case sel_ctrl_dest_browse: return dest_browse_;
    case sel_ctrl_log: return log_;
    case sel_ctrl_log_browse: return log_browse_;
    default: return nullptr;
  }
}

void sel_file_page::set_text(int ctrl, const std::wstring& text) {
  QWidget* widget = control(ctrl);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(qs(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(qs(text));
  } else if (widget == db_combo_) {
    db_combo_->setEditText(qs(text));
  }
}

std::wstring sel_file_page::get_text(int ctrl) const {
  QWidget* widget = control(ctrl);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdWString();
  if (widget == db_combo_) return db_combo_->currentText().toStdWString();
  return std::wstring();
}

void sel_file_page::show_ctrl(int ctrl, bool show) {
  wizard_page::show_ctrl(control(ctrl), show);
  if (ctrl == sel_ctrl_db_combo) source_label_->setBuddy(show ? static_cast<QWidget*>(db_combo_) : script_);
}

void sel_file_page::clear_combo() { db_combo_->clear(); }

void sel_file_page::add_combo_item(const std::wstring& text) {
  // Adding to an empty list would select the item: the typed text stays.
  QString typed = db_combo_->currentText();
  db_combo_->addItem(qs(text));
  db_combo_->setCurrentIndex(-1);
  db_combo_->setEditText(typed);
}

std::vector<std::wstring> sel_file_page::combo_items() const {
  std::vector<std::wstring> items;
  for (int i = 0; i < db_combo_->count(); ++i) items.push_back(db_combo_->itemText(i).toStdWString());
  return items;
}

void sel_file_page::select_combo_item(int index) { db_combo_->setCurrentIndex(index); }

std::optional<std::wstring> sel_file_page::browse(const browse_info& info, const std::wstring& initial) {
  filter_title filter(dialog_filter(info.filters), info.title);
  if (info.save) {
    save_file_dialog dialog(this, filter, initial, info.default_ext.c_str());
    if (!dialog.show()) return std::nullopt;
    return dialog.file_name();
  }
  open_file_dialog dialog(this, filter, initial);
  if (!dialog.show()) return std::nullopt;
  return dialog.file_name();
}
