// The first pages of the wizard as Qt widgets: welcome (103), connection
// (118) and source and destination (106). Each page is a view for its logic
// (vdk_welcome, vdk_connect, vdk_srcdst) and hands the shell's hooks to it.
#pragma once

#include <QComboBox>
#include <optional>
#include <string>

#include "GUI2/g_wiz_pg.h"
#include "app/wizard/vdk_connect.h"
#include "app/wizard/vdk_srcdst.h"
#include "app/wizard/vdk_welcome.h"
#include "common/dlg_anim.h"
#include "common/page_host.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The page_host of the wizard: the shell's boxes; the end of the process
// with _Exit, storing nothing.
class shell_host : public page_host {
 public:
  void error(const std::wstring& text) override;
  void message(const std::wstring& text) override;
  bool question(const std::wstring& text) override;
  void end_process(int status) override;
};

// The page_host every page uses.
page_host& wizard_host();

// The zero-separated filter of the file dialogs for (description, pattern) pairs.
std::wstring dialog_filter(const file_filters& filters);

class welcome_page : public wizard_page, private welcome_view {
  Q_OBJECT

 public:
  // `conv`: the run's settings, which the page reads and fills; not owned.
  explicit welcome_page(vendrik_convertor& conv, QWidget* parent = nullptr);

  bool page_init() override { return logic_.show(); }
  int on_next() override { return logic_.on_next(); }
  void on_help() override;
  // The connection page in direct mode, the file page in script mode.
  int nextId() const override { return logic_.next_id(); }

  welcome_logic& logic() { return logic_; }
  QRadioButton* direct_radio() const { return direct_; }
  QRadioButton* script_radio() const { return script_; }
  QPushButton* load_button() const { return load_; }
  QLabel* link() const { return link_; }

 private:
  void check_direct(bool direct) override;
  bool direct_checked() const override;
  std::optional<std::wstring> open_file(const file_filters& filters, const std::wstring& title) override;

  QRadioButton* direct_;
  QRadioButton* script_;
  QPushButton* load_;
  QLabel* link_;
  welcome_logic logic_;
};

class mssql_settings_page : public wizard_page, private mss_settings_view {
  Q_OBJECT

 public:
  // `conv`: the run's settings, which the page reads and fills; not owned.
  explicit mssql_settings_page(vendrik_convertor& conv, QWidget* parent = nullptr);

  bool page_init() override { return logic_.page_init(); }
  int on_next() override { return logic_.on_next(); }
  int on_back() override { return logic_.on_back(); }
  void on_help() override;

  mssql_settings_logic& logic() { return logic_; }
  dlg_animation* wait_dialog() const { return waiter_.dialog(); }
  // The page's wait dialog, for a job of another page or of the quick launch.
  ::wait_runner* wait_runner() { return &waiter_; }
  QLineEdit* field(int ctrl) const;
  QRadioButton* radio(int ctrl) const { return ctrl == mss_ctrl_windows_auth ? windows_ : sql_; }

 private:
  void set_text(int ctrl, const std::wstring& text) override;
  std::wstring get_text(int ctrl) const override;
  void check_radio(int ctrl) override;
  bool is_checked(int ctrl) const override;
  void enable_ctrl(int ctrl, bool enable) override;

  QLineEdit* server_;
  QLineEdit* login_;
  QLineEdit* password_;
  QLineEdit* database_;
  QRadioButton* windows_;
  QRadioButton* sql_;
  dialog_waiter waiter_{this};
  mssql_settings_logic logic_;
};

// The database box: asks for its list when it is about to open.
class db_combo_box : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void about_to_open();
};

class sel_file_page : public wizard_page, private sel_file_view {
  Q_OBJECT

 public:
  // `conv`: the run's settings, which the page reads and fills; not owned.
  explicit sel_file_page(vendrik_convertor& conv, QWidget* parent = nullptr);

  bool page_init() override { return logic_.page_init(); }
  int on_next() override { return logic_.on_next(); }
  int on_back() override { return logic_.on_back(); }
  void on_help() override;

  sel_file_logic& logic() { return logic_; }
  QWidget* control(int ctrl) const;

 private:
  void set_text(int ctrl, const std::wstring& text) override;
  std::wstring get_text(int ctrl) const override;
  void show_ctrl(int ctrl, bool show) override;
  void clear_combo() override;
  void add_combo_item(const std::wstring& text) override;
  std::vector<std::wstring> combo_items() const override;
  void select_combo_item(int index) override;
  std::optional<std::wstring> browse(const browse_info& info, const std::wstring& initial) override;

  QLabel* explain_;
  QLabel* source_label_;
  QLineEdit* script_;
  QPushButton* script_browse_;
  db_combo_box* db_combo_;
  QLineEdit* dest_;
  QPushButton* dest_browse_;
  QLineEdit* log_;
  QPushButton* log_browse_;
  sel_file_logic logic_;
};
