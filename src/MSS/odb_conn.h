// ODBC connections: the process's environment, one connection (the data
// source and its session in one), connection strings and the driver cascade
// that opens a connection to SQL Server.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

// Bulk copy switch of SQL Server's drivers, set before connecting.
#ifndef SQL_COPT_SS_BCP
#define SQL_COPT_SS_BCP 1219
#endif
#ifndef SQL_BCP_ON
#define SQL_BCP_ON 1L
#endif

// The process's ODBC environment (ODBC 3), made at the first call. The
// driver list (odbcinst.ini) is read by the driver manager from then on.
SQLHENV odb_environment();

// One ODBC connection. Not copyable; shared by the objects that use it
// through odb_data_source.
class odb_connection {
 public:
  odb_connection();
  ~odb_connection();
  odb_connection(const odb_connection&) = delete;
  odb_connection& operator=(const odb_connection&) = delete;

  SQLHDBC handle() const { return dbc_; }
  bool is_connected() const { return connected_; }

  // Before connecting.
  void set_login_timeout(SQLUINTEGER seconds);
  void request_bulk_copy();
  // After connecting: whether the driver took the bulk copy switch.
  bool bulk_copy_enabled() const;

  // SQLDriverConnectW without prompt; false (with diagnostics left on the
  // handle) when the call fails.
  bool driver_connect(const std::wstring& connection_string);

 private:
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool connected_ = false;
};

using odb_data_source = std::shared_ptr<odb_connection>;

// How a driver reads braced connection-string values.
enum class odb_driver_kind {
  microsoft,  // "}" inside a value is doubled
  freetds,    // a value is sent as {value}; "};" inside it cannot be sent
};

// One step of the cascade: a driver name of odbcinst.ini or a library path.
struct odb_driver_step {
  std::wstring driver;
  odb_driver_kind kind;
};

// ODBC Driver 18, ODBC Driver 17, FreeTDS by name, FreeTDS by library path.
const std::vector<odb_driver_step>& odb_default_cascade();

// A value in braces as the driver kind reads it. A value the driver cannot
// read back throws a level-1 tk_exception naming the key.
std::wstring odb_brace(const std::wstring& key, const std::wstring& value, odb_driver_kind kind);

struct odb_login {
  std::wstring server;    // "host", "host,port" or "host\instance"; no host: localhost
  std::wstring login;     // empty: Windows authentication
  std::wstring password;
  std::wstring database;  // empty: the login's default database
};

// The connection string of one cascade step; with mask_password the
// password reads "***" (for log lines). Without a port FreeTDS gets port
// 1433, unless an instance is named: the driver then looks its port up.
std::wstring odb_connection_string(const odb_driver_step& step, const odb_login& login, bool mask_password);

// A connection string with the values of PWD and Password read as "***".
std::wstring odb_mask_connection_string(const std::wstring& text);

// Opens connections to SQL Server through the cascade of drivers.
class odb_initializer {
 public:
  odb_initializer();
  explicit odb_initializer(std::vector<odb_driver_step> cascade);

  // Opens an initialised connection into data_source (left empty on failure).
  // A missing or unloadable driver moves on to the next step; any other
  // failure throws odb_exception; none left throws the level-1 driver text.
  // With fast_load the bulk copy switch is asked for before connecting.
  void test_connection(odb_data_source& data_source, const std::wstring& server, const std::wstring& login,
                       const std::wstring& password, const std::wstring& database, bool fast_load = false);

  // One step: false when the driver cannot be loaded.
  bool test_native_connection(odb_data_source& data_source, const odb_driver_step& step, const odb_login& login,
                              bool fast_load);
  // A connection string of the caller's; log_text stands for it in the log
  // (empty: the string with its password masked). False when the driver cannot be loaded.
  bool test_generic_connection(odb_data_source& data_source, const std::wstring& connection_string,
                               const std::wstring& log_text = {}, bool fast_load = false);

  // True when the last connection came through the cascade: the drivers
  // report date and time columns as their own types.
  bool native_client = false;

 private:
  std::vector<odb_driver_step> cascade_;
};

// Level-1 text when no driver of the cascade could be loaded.
extern const char odb_no_driver_text[];
// Seconds a login may take.
constexpr SQLUINTEGER odb_login_timeout = 15;
