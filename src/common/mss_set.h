// The SQL Server connection page's fields (server, authentication, login,
// password, database) and their exchange with a converter, over a small view.
#pragma once

#include <string>

#include "TK/tk_log.h"

// Controls of the connection page.
enum mss_set_ctrl {
  mss_ctrl_database = 1002,
  mss_ctrl_login = 1012,
  mss_ctrl_password = 1013,
  mss_ctrl_server = 1014,
  mss_ctrl_windows_auth = 1329,
  mss_ctrl_sql_auth = 1330,
};

// The page's controls as its logic sees them.
class mss_settings_view {
 public:
  virtual ~mss_settings_view() = default;
  virtual void set_text(int ctrl, const std::wstring& text) = 0;
  virtual std::wstring get_text(int ctrl) const = 0;
  // Checks one of the two radio buttons and clears the other.
  virtual void check_radio(int ctrl) = 0;
  virtual bool is_checked(int ctrl) const = 0;
  virtual void enable_ctrl(int ctrl, bool enable) = 0;
};

// t_converter: the run's settings, with host, user, password, windows_auth
// and an engine with set_as_dbo; it must outlive the page.
template <class t_converter>
class mss_settings_page {
 public:
  mss_settings_page(mss_settings_view& view, t_converter& conv) : view_(view), conv_(conv) {}
  virtual ~mss_settings_page() = default;

  // Fills the fields from the converter; the password only from its
  // in-memory value. True.
  bool page_init() {
    tk_logger::log(tk_log_detail, "mssql_settings_page<t_converter>::page_init");
    view_.set_text(mss_ctrl_database, database);
    view_.set_text(mss_ctrl_server, conv_.host);
    view_.set_text(mss_ctrl_login, conv_.user);
    view_.set_text(mss_ctrl_password, conv_.password);
    view_.check_radio(conv_.windows_auth ? mss_ctrl_windows_auth : mss_ctrl_sql_auth);
    enable_login(!conv_.windows_auth);
    return true;
  }

  // Stores the fields in the converter and clears a "connect as DBO".
  void read_back() {
    conv_.windows_auth = view_.is_checked(mss_ctrl_windows_auth);
    conv_.host = view_.get_text(mss_ctrl_server);
    conv_.user = view_.get_text(mss_ctrl_login);
    conv_.password = view_.get_text(mss_ctrl_password);
    database = view_.get_text(mss_ctrl_database);
    conv_.engine.set_as_dbo(false);
  }

  int on_back() {
    read_back();
    return 0;
  }

  void enable_login(bool enable) {
    view_.enable_ctrl(mss_ctrl_login, enable);
    view_.enable_ctrl(mss_ctrl_password, enable);
  }

  // The radio buttons' clicks.
  void on_windows_auth() {
    view_.check_radio(mss_ctrl_windows_auth);
    enable_login(false);
  }
  void on_sql_auth() {
    view_.check_radio(mss_ctrl_sql_auth);
    enable_login(true);
  }

  std::wstring database;

 protected:
  mss_settings_view& view_;
  t_converter& conv_;
};
