/*
 * Opens connections to SQL Server by trying a list of drivers in order. For each step
 * test_connection has two strings built from the same login, one for the driver and one masked for
 * the log, and test_generic_connection then allocates a handle, sets the attributes that must
 * precede the login, and connects. A driver that cannot be loaded makes the step return false, so
 * the next one is tried, while other connection failures end the search with an exception. All
 * connections are allocated on one process-wide environment.
 */
#include "MSS/odb_conn.h"

#include <algorithm>

#include "MSS/odb_errs.h"
#include "MSS/odb_text.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"

const char odb_no_driver_text[] =
    "Failed to load ODBC driver for MS SQL server. You should install it\r\nto proceed with the application.\r\n";

namespace {

#ifndef ODB_FREETDS_LIBRARY
#define ODB_FREETDS_LIBRARY "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so"
#endif
// The empty L"" literal joins with the macro's narrow literal into one wide literal, so a build
// that overrides ODB_FREETDS_LIBRARY has to define it as a quoted string.
constexpr wchar_t kFreeTdsLibrary[] = L"" ODB_FREETDS_LIBRARY;
constexpr wchar_t kMask[] = L"***";

SQLHENV make_environment() {
  SQLHENV env = SQL_NULL_HENV;
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  if (odb_failed(rc)) {
    tk_logger::log(tk_log_trace, "Error code: %08X", ODB_E_FAIL);
    // There is no handle to read diagnostics from, so the record list is empty and only the number
    // describes the failure.
    throw odb_exception(ODB_E_FAIL, {});
  }
  // The driver manager needs the ODBC version before it will allocate a connection on this
  // environment.
  rc = SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  odb_check(rc, SQL_HANDLE_ENV, env, odb_failure::connection);
  return env;
}

// A driver that is not installed or whose library cannot be loaded.
bool is_missing_driver(const std::vector<odb_diag_record>& records) {
  for (const odb_diag_record& rec : records) {
    if (rec.state == "IM002" || rec.state == "IM003") return true;
    // unixODBC reports a library it cannot load under the general state 01000, so only the message
    // text tells it from an ordinary warning.
    if (rec.state == "01000" && rec.message.find(L"Can't open lib") != std::wstring::npos) return true;
  }
  return false;
}

// SQL Server's port when none is given and no instance is named.
constexpr wchar_t kSqlServerPort[] = L"1433";

// No host (also before "\instance") is this machine.
void split_server(const std::wstring& server, std::wstring& host, std::wstring& port) {
  size_t comma = server.rfind(L',');
  host = comma == std::wstring::npos ? server : server.substr(0, comma);
  port = comma == std::wstring::npos ? std::wstring() : server.substr(comma + 1);
  if (host.empty() || host.front() == L'\\') host = L"localhost" + host;
}

void add_attribute(std::wstring& out, const std::wstring& key, const std::wstring& value, odb_driver_kind kind) {
  // The separator goes in front of each attribute but the first, so fixed text appended later must
  // bring its own ";".
  if (!out.empty()) out += L';';
  out += key + L'=' + odb_brace(key, value, kind);
}

// Takes the key by value to normalise it: ASCII letters are raised and outer spaces dropped, so "
// pwd " counts as PWD.
bool is_password_key(std::wstring key) {
  for (wchar_t& c : key) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  while (!key.empty() && key.back() == L' ') key.pop_back();
  while (!key.empty() && key.front() == L' ') key.erase(0, 1);
  return key == L"PWD" || key == L"PASSWORD";
}

}  // namespace

// Walks the key=value pairs and copies them unchanged except for password values.
// "UID={a};PWD={x;}}y}" becomes "UID={a};PWD=***": the ";" inside the braces does not end the
// value, and the doubled "}}" is stepped over as one character of it.
std::wstring odb_mask_connection_string(const std::wstring& text) {
  std::wstring out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eq = text.find(L'=', pos);
    if (eq == std::wstring::npos) {
      out += text.substr(pos);
      break;
    }
    const std::wstring key = text.substr(pos, eq - pos);
    size_t end = eq + 1;
    while (end < text.size() && text[end] == L' ') ++end;
    if (end < text.size() && text[end] == L'{') {
      // A braced value ends at a "}" that is not doubled.
      for (++end; end < text.size(); ++end) {
        if (text[end] != L'}') continue;
        if (end + 1 < text.size() && text[end + 1] == L'}') {
          ++end;
          continue;
        }
        ++end;
        break;
      }
    }
    // What follows a closing brace up to the next ";" still belongs to the value. With no ";"
    // left, or a brace that is never closed, npos is cut back to the end of the text.
    end = std::min(text.find(L';', end), text.size());
    out += key + L'=';
    out += is_password_key(key) ? std::wstring(kMask) : text.substr(eq + 1, end - eq - 1);
    if (end < text.size()) out += L';';
    pos = end + 1;
  }
  return out;
}

SQLHENV odb_environment() {
  // A function-local static is initialised once even when threads race here. If make_environment
  // throws, the next call tries again.
  static const SQLHENV env = make_environment();
  return env;
}

odb_connection::odb_connection() {
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, odb_environment(), &dbc_);
  // A failed allocation leaves its diagnostics on the parent environment, as there is no
  // connection handle yet.
  odb_check(rc, SQL_HANDLE_ENV, odb_environment(), odb_failure::connection);
  tk_logger::log(tk_log_detail, "odb_connection::ctor");
}

odb_connection::~odb_connection() {
  tk_logger::log(tk_log_detail, "odb_connection::dtor");
  // ODBC refuses to free a connection handle that is still connected, so the disconnect has to
  // come first.
  if (connected_) SQLDisconnect(dbc_);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

void odb_connection::set_login_timeout(SQLUINTEGER seconds) {
  // The number itself travels in the pointer argument; it is not an address.
  SQLRETURN rc = SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
  odb_check(rc, SQL_HANDLE_DBC, dbc_, odb_failure::connection);
}

void odb_connection::request_bulk_copy() {
  SQLRETURN rc = SQLSetConnectAttrW(dbc_, SQL_COPT_SS_BCP, reinterpret_cast<SQLPOINTER>(SQL_BCP_ON), SQL_IS_INTEGER);
  // A refusal is only logged and the login goes ahead; bulk_copy_enabled tells afterwards whether
  // the switch took effect.
  if (odb_failed(rc)) tk_logger::log(tk_log_detail, "odb_connection: bulk copy switch refused");
}

bool odb_connection::bulk_copy_enabled() const {
  SQLULEN value = 0;
  SQLINTEGER length = 0;
  SQLRETURN rc = SQLGetConnectAttrW(dbc_, SQL_COPT_SS_BCP, &value, sizeof(value), &length);
  return !odb_failed(rc) && rc != SQL_NO_DATA && value == static_cast<SQLULEN>(SQL_BCP_ON);
}

bool odb_connection::driver_connect(const std::wstring& connection_string) {
  std::u16string text = odb_to_utf16(connection_string);
  SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, odb_sqlw(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                                   nullptr, SQL_DRIVER_NOPROMPT);
  // A login that succeeds with warnings counts as connected. SQL_NO_DATA needs its own test
  // because odb_failed does not cover it.
  connected_ = !odb_failed(rc) && rc != SQL_NO_DATA;
  return connected_;
}

const std::vector<odb_driver_step>& odb_default_cascade() {
  // The order is the order of preference. The last entry names the library file, which works even
  // when no driver is registered as "FreeTDS".
  static const std::vector<odb_driver_step> cascade = {
      {L"ODBC Driver 18 for SQL Server", odb_driver_kind::microsoft},
      {L"ODBC Driver 17 for SQL Server", odb_driver_kind::microsoft},
      {L"FreeTDS", odb_driver_kind::freetds},
      {kFreeTdsLibrary, odb_driver_kind::freetds},
  };
  return cascade;
}

std::wstring odb_brace(const std::wstring& key, const std::wstring& value, odb_driver_kind kind) {
  if (kind == odb_driver_kind::freetds) {
    // The driver ends a braced value at the first "};" and does not undouble "}}".
    if (value.find(L"};") != std::wstring::npos) {
      // This is thrown while the string is being built, so it stops the cascade instead of moving
      // on to another driver. The narrow copy of the key suits plain ASCII keywords such as PWD.
      throw tk_exception("The value of '" + std::string(key.begin(), key.end()) +
                             "' holds \"}\" followed by \";\", which the ODBC driver cannot take.",
                         1);
    }
    return L'{' + value + L'}';
  }
  // Doubling keeps a brace from ending the value early: a}b becomes {a}}b}.
  std::wstring out = L"{";
  for (wchar_t c : value) {
    out += c;
    if (c == L'}') out += L'}';
  }
  return out + L'}';
}

// For the server "db1,1500" the Microsoft kind gets Server={db1,1500}, while FreeTDS gets
// Server={db1};Port={1500}. An empty login selects Windows authentication, and the password is
// then ignored.
std::wstring odb_connection_string(const odb_driver_step& step, const odb_login& login, bool mask_password) {
  const odb_driver_kind kind = step.kind;
  std::wstring host;
  std::wstring port;
  split_server(login.server, host, port);
  std::wstring out;
  add_attribute(out, L"Driver", step.driver, kind);
  if (kind == odb_driver_kind::freetds) {
    add_attribute(out, L"Server", host, kind);
    // This driver has no default port: it gets 1433, except for a named
    // instance, whose port it looks up itself when given no Port.
    if (!port.empty()) {
      add_attribute(out, L"Port", port, kind);
    } else if (host.find(L'\\') == std::wstring::npos) {
      add_attribute(out, L"Port", kSqlServerPort, kind);
    }
  } else {
    // These drivers know no Port keyword: the port follows the host.
    add_attribute(out, L"Server", port.empty() ? host : host + L',' + port, kind);
  }
  if (login.login.empty()) {
    out += L";Trusted_Connection=yes";
  } else {
    add_attribute(out, L"UID", login.login, kind);
    if (mask_password) {
      out += std::wstring(L";PWD=") + kMask;
    } else {
      add_attribute(out, L"PWD", login.password, kind);
    }
  }
  if (!login.database.empty()) add_attribute(out, L"Database", login.database, kind);
  if (kind == odb_driver_kind::freetds) out += L";TDS_Version=7.4;ClientCharset=UTF-8";
  return out;
}

odb_initializer::odb_initializer() : odb_initializer(odb_default_cascade()) {}

odb_initializer::odb_initializer(std::vector<odb_driver_step> cascade) : cascade_(std::move(cascade)) {
  tk_logger::log(tk_log_detail, "odb_initializer::ctor");
}

void odb_initializer::test_connection(odb_data_source& data_source, const std::wstring& server,
                                      const std::wstring& login, const std::wstring& password,
                                      const std::wstring& database, bool fast_load) {
  tk_logger::wlog(tk_log_detail, L"odb_initializer::test_connection(%s,%s,%s,%s)", server.c_str(), login.c_str(),
                  kMask, database.c_str());
  const odb_login args{server, login, password, database};
  for (const odb_driver_step& step : cascade_) {
    if (test_native_connection(data_source, step, args, fast_load)) {
      tk_logger::wlog(tk_log_trace, L"%s succeeded", step.driver.c_str());
      // Must follow the successful step, because test_generic_connection sets the flag back to
      // false for strings supplied by a caller.
      native_client = true;
      return;
    }
  }
  // Reached when each step reported a missing driver, and also when the cascade is empty.
  throw tk_exception(odb_no_driver_text, 1);
}

bool odb_initializer::test_native_connection(odb_data_source& data_source, const odb_driver_step& step,
                                             const odb_login& login, bool fast_load) {
  tk_logger::log(tk_log_detail, "odb_initializer::test_native_connection");
  const std::wstring text = odb_connection_string(step, login, false);
  return test_generic_connection(data_source, text, odb_connection_string(step, login, true), fast_load);
}

bool odb_initializer::test_generic_connection(odb_data_source& data_source, const std::wstring& connection_string,
                                              const std::wstring& log_text, bool fast_load) {
  tk_logger::wlog(tk_log_detail, L"odb_initializer::test_generic_connection(%s)",
                  (log_text.empty() ? odb_mask_connection_string(connection_string) : log_text).c_str());
  // Held locally until the login succeeds: on a false return or an exception the last reference
  // goes, the handle is freed, and data_source keeps what it had.
  auto connection = std::make_shared<odb_connection>();
  connection->set_login_timeout(odb_login_timeout);
  if (fast_load) connection->request_bulk_copy();
  if (!connection->driver_connect(connection_string)) {
    // Read before any other call on this handle, since the next ODBC call on it would discard the
    // records.
    std::vector<odb_diag_record> records = odb_read_diagnostics(SQL_HANDLE_DBC, connection->handle());
    if (is_missing_driver(records)) {
      tk_logger::log(tk_log_detail, "Driver not loaded, trying the next one");
      return false;
    }
    uint32_t hresult = odb_hresult_of(records, odb_failure::connection);
    tk_logger::log(tk_log_trace, "Error code: %08X", hresult);
    throw odb_exception(hresult, records);
  }
  data_source = std::move(connection);
  native_client = false;
  return true;
}
