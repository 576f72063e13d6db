// The connection page's logic and its connect job.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "app/run/udb_prof.h"
#include "app/wizard/vdk_connect.h"
#include "page_fakes.h"

using namespace page_test;

namespace {

class fake_mss_view : public mss_settings_view {
 public:
  void set_text(int ctrl, const std::wstring& text) override { texts[ctrl] = text; }
  std::wstring get_text(int ctrl) const override {
    auto it = texts.find(ctrl);
    return it == texts.end() ? std::wstring() : it->second;
  }
  void check_radio(int ctrl) override { checked = ctrl; }
  bool is_checked(int ctrl) const override { return checked == ctrl; }
  void enable_ctrl(int ctrl, bool enable) override { enabled[ctrl] = enable; }

  std::map<int, std::wstring> texts;
  std::map<int, bool> enabled;
  int checked = 0;
};

// An opener that fails as told.
class throwing_opener : public mss_source_opener {
 public:
  explicit throwing_opener(std::function<void()> fail) : fail_(std::move(fail)) {}
  std::unique_ptr<mss_data_source> open(const std::wstring&, const std::wstring&, const std::wstring&,
                                        const std::wstring&, bool) override {
    fail_();
    return nullptr;
  }
  bool native_client() const override { return false; }

 private:
  std::function<void()> fail_;
};

class ConnectTest : public converter_test {
 protected:
  void type(const std::wstring& server_name, bool windows, const std::wstring& login, const std::wstring& password,
            const std::wstring& database) {
    view.texts[mss_ctrl_server] = server_name;
    view.checked = windows ? mss_ctrl_windows_auth : mss_ctrl_sql_auth;
    view.texts[mss_ctrl_login] = login;
    view.texts[mss_ctrl_password] = password;
    view.texts[mss_ctrl_database] = database;
  }
  void fail_with(std::function<void()> fail) { conv().engine.set_opener(std::make_unique<throwing_opener>(fail)); }

  fake_mss_view view;
  sync_waiter waiter;
  fake_error_handler handler;
  mssql_settings_logic page{view, host, waiter, conv()};
};

}  // namespace

TEST_F(ConnectTest, PageInitShowsTheConvertersSettings) {
  struct {
    bool windows;
    int checked;
  } cases[] = {{true, mss_ctrl_windows_auth}, {false, mss_ctrl_sql_auth}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windows);
    conv().source = L"Sales";
    conv().host = L"srv";
    conv().user = L"bob";
    conv().password = L"b";
    conv().windows_auth = c.windows;
    EXPECT_TRUE(page.page_init());
    EXPECT_EQ(view.texts[mss_ctrl_database], L"Sales");
    EXPECT_EQ(view.texts[mss_ctrl_server], L"srv");
    EXPECT_EQ(view.texts[mss_ctrl_login], L"bob");
    EXPECT_EQ(view.texts[mss_ctrl_password], L"b");
    EXPECT_EQ(view.checked, c.checked);
    EXPECT_EQ(view.enabled[mss_ctrl_login], !c.windows);
    EXPECT_EQ(view.enabled[mss_ctrl_password], !c.windows);
  }
}

TEST_F(ConnectTest, WindowsAuthenticationGreysOutLoginAndPasswordKeepingTheirTexts) {
  type(L"", false, L"bob", L"b", L"");
  page.on_windows_auth();
  EXPECT_EQ(view.checked, mss_ctrl_windows_auth);
  EXPECT_FALSE(view.enabled[mss_ctrl_login]);
  EXPECT_FALSE(view.enabled[mss_ctrl_password]);
  page.on_sql_auth();
  EXPECT_EQ(view.checked, mss_ctrl_sql_auth);
  EXPECT_TRUE(view.enabled[mss_ctrl_login]);
  EXPECT_TRUE(view.enabled[mss_ctrl_password]);
  EXPECT_EQ(view.texts[mss_ctrl_login], L"bob");
  EXPECT_EQ(view.texts[mss_ctrl_password], L"b");
}

TEST_F(ConnectTest, NextConnectsAsTheFieldsSay) {
  struct {
    const char* what;
    bool windows;
    const wchar_t* database;
    const wchar_t* login_sent;  // empty: Windows authentication
  } cases[] = {
      {"login, no database", false, L"", L"u"},
      {"windows, no database", true, L"", L""},
      {"a database uses the login even with windows chosen", true, L"Sales", L"u"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.opens.clear();
    type(L"127.0.0.1,1433", c.windows, L"u", L"p", c.database);
    EXPECT_EQ(page.on_next(), 0);
    EXPECT_TRUE(page.animation.connected);
    ASSERT_EQ(server.opens.size(), 1u);
    EXPECT_EQ(server.opens[0].server, L"127.0.0.1,1433");
    EXPECT_EQ(server.opens[0].login, c.login_sent);
    EXPECT_EQ(server.opens[0].database, c.database);
    EXPECT_EQ(conv().source, c.database);
    EXPECT_EQ(conv().windows_auth, c.windows);
    EXPECT_TRUE(host.errors.empty());
  }
}

TEST_F(ConnectTest, AnEmptyServerFieldAsksForTheLocalServer) {
  type(L"", false, L"u", L"p", L"");
  EXPECT_EQ(page.on_next(), 0);
  ASSERT_EQ(server.opens.size(), 1u);
  EXPECT_EQ(server.opens[0].server, L"");
}

TEST_F(ConnectTest, AFailedLoginShowsTheTableTextAndStaysAndNextTriesAgain) {
  type(L"srv", false, L"u", L"wrong", L"");
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_FALSE(page.animation.connected);
  EXPECT_EQ(host.errors, (std::vector<std::wstring>{L"Invalid user name or password."}));
  view.texts[mss_ctrl_password] = L"p";
  EXPECT_EQ(page.on_next(), 0);
  EXPECT_EQ(waiter.runs, 2);
}

TEST_F(ConnectTest, ADriverErrorWithoutATableTextShowsItsOwnText) {
  fail_with([] { throw odb_exception(L"Unable to connect to data source"); });
  type(L"srv", true, L"", L"", L"");
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_EQ(host.errors, (std::vector<std::wstring>{L"Unable to connect to data source"}));
}

TEST_F(ConnectTest, AToolkitErrorGoesToTheErrorHandler) {
  fail_with([] { throw tk_exception("No SQL Server ODBC driver", 1); });
  type(L"srv", true, L"", L"", L"");
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_EQ(handler.handled, (std::vector<std::string>{"No SQL Server ODBC driver"}));
  EXPECT_EQ(handler.finals, (std::vector<int>{0}));
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(ConnectTest, AbortInTheErrorDialogEndsTheJobQuietly) {
  fail_with([] { throw tk_exception("recoverable", 0); });
  handler.abort = true;
  type(L"srv", true, L"", L"", L"");
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_FALSE(page.animation.connected);
  EXPECT_EQ(host.exit_status, -1);
}

TEST_F(ConnectTest, AnUnexpectedExceptionIsShownAndEndsTheProcess) {
  fail_with([] { throw std::runtime_error("bad things"); });
  type(L"srv", true, L"", L"", L"");
  EXPECT_EQ(page.on_next(), -1);
  EXPECT_EQ(host.errors, (std::vector<std::wstring>{L"bad things"}));
  EXPECT_EQ(host.exit_status, 255);
}

TEST_F(ConnectTest, BackKeepsWhatWasTypedAndClearsConnectAsDbo) {
  conv().engine.set_as_dbo(true);
  type(L"srv", false, L"bob", L"secret", L"Sales");
  EXPECT_EQ(page.on_back(), 0);
  EXPECT_FALSE(conv().engine.as_dbo);
  view.texts.clear();
  page.page_init();
  EXPECT_EQ(view.texts[mss_ctrl_server], L"srv");
  EXPECT_EQ(view.texts[mss_ctrl_login], L"bob");
  EXPECT_EQ(view.texts[mss_ctrl_password], L"secret");
  EXPECT_EQ(server.opens.size(), 0u);
}

TEST_F(ConnectTest, ThePasswordReachesNeitherSettingsNorProfiles) {
  type(L"127.0.0.1,1433", false, L"u", L"p", L"");
  ASSERT_EQ(page.on_next(), 0);
  std::wstring profile = page_text(files_ / "p.vdkc");
  ASSERT_TRUE(conv().store_profile_file(profile));
  close_converter();
  std::string settings = settings_text();
  EXPECT_NE(settings.find("127.0.0.1,1433"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("mssqlp"), std::string::npos) << settings;
  std::string saved = read_file(files_ / "p.vdkc");
  EXPECT_NE(saved.find("127.0.0.1,1433"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("password"), std::string::npos) << saved;
}

