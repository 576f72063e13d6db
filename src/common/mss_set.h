// The SQL Server connection page's fields (server, authentication, login,
// password, database) and their exchange with a converter, over a small view.
#pragma once

#include <string>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_singl.h"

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

// t_converter: a singleton with host, user, password, windows_auth and an
// engine with set_as_dbo.
template <class t_converter>
class mss_settings_page {
 public:
  explicit mss_settings_page(mss_settings_view& view) : view_(view) {}
  virtual ~mss_settings_page() = default;

  // Fills the fields from the converter; the password only from its
  // in-memory value. True.
  bool page_init() {
    tk_logger::log(tk_log_detail, "mssql_settings_page<t_converter>::page_init");
    if (!tk_singleton<t_converter>::exists()) throw tk_mail_assertion("mss_set", 57);
    t_converter& conv = tk_singleton<t_converter>::ref();
    view_.set_text(mss_ctrl_database, database);
    view_.set_text(mss_ctrl_server, conv.host);
    view_.set_text(mss_ctrl_login, conv.user);
    view_.set_text(mss_ctrl_password, conv.password);
    view_.check_radio(conv.windows_auth ? mss_ctrl_windows_auth : mss_ctrl_sql_auth);
    enable_login(!conv.windows_auth);
    return true;
  }

  // Stores the fields in the converter and clears a "connect as DBO".
  void read_back() {
    if (!tk_singleton<t_converter>::exists()) throw tk_mail_assertion("mss_set", 132);
    t_converter& conv = tk_singleton<t_converter>::ref();
    conv.windows_auth = view_.is_checked(mss_ctrl_windows_auth);
    conv.host = view_.get_text(mss_ctrl_server);
    conv.user = view_.get_text(mss_ctrl_login);
    conv.password = view_.get_text(mss_ctrl_password);
    database = view_.get_text(mss_ctrl_database);
    conv.engine.set_as_dbo(false);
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
};
