// The SQL Server instance the user works with: connection settings, state,
// version code and database list. One per process, owned by the converter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TK/tk_singl.h"

class udb_database;
class udb_recordset;

// Server version codes.
using mss_version = int32_t;
enum : mss_version {
  MSS_NOT_CONNECTED = 0,
  MSS_UNKNOWN = 1,
  MSS_7 = 2,
  MSS_2000 = 3,
  MSS_2005 = 4,
  MSS_2008 = 5,
  MSS_2010 = 6,
  MSS_2011 = 7,
  MSS_2012 = 8,
  MSS_2013 = 9,
  MSS_2014 = 10,
  MSS_2015 = 11,
  MSS_2016 = 12,
  MSS_2017 = 13,
  MSS_2018 = 14,
  MSS_2019 = 15,
  MSS_2020 = 16,
  MSS_2021 = 17,
  MSS_2022 = 18,
  MSS_AZURE = 100,
};

// Flags of open_db: 0x01 read only, 0x08 append, 0x20 (no reader), 0x80 no views.
using udb_open_flags = int32_t;

// One open connection to the server, as the engine uses it. The ODBC layer
// gives the real one; tests give fakes that answer by query text.
class mss_data_source {
 public:
  virtual ~mss_data_source() = default;
  // Whether the connection runs with fast load (bulk copy) on.
  virtual bool fast_load_enabled() const = 0;
  // Runs one statement; the recordset belongs to the caller and is read
  // with reset, is_eof, get_item and next. Failures throw odb_exception.
  virtual std::unique_ptr<udb_recordset> execute(const std::wstring& sql) = 0;
  // Hands this connection to a new database object that reads the catalogue
  // (mss_database); the data source is spent afterwards.
  virtual std::unique_ptr<udb_database> open_database(const std::wstring& name, udb_open_flags flags,
                                                      const std::wstring& schema) = 0;
};

// Opens data sources: the driver cascade over ODBC, or a test's fake.
class mss_source_opener {
 public:
  virtual ~mss_source_opener() = default;
  // An empty login means Windows (trusted) authentication; an empty database
  // the login's default one. fast_load is requested before connecting.
  // Failures throw odb_exception, or tk_exception (level 1) when no driver loads.
  virtual std::unique_ptr<mss_data_source> open(const std::wstring& server, const std::wstring& login,
                                                const std::wstring& password, const std::wstring& database,
                                                bool fast_load) = 0;
  // True when the driver of the last opened connection reports date and
  // time columns as their own types.
  virtual bool native_client() const = 0;
};

// The ODBC opener (the driver cascade).
std::unique_ptr<mss_source_opener> mss_make_odbc_opener();

class mss_engine : public tk_singleton<mss_engine> {
 public:
  explicit mss_engine(int32_t no_co_init);
  ~mss_engine() override;

  static bool is_initialized();
  void set_as_dbo(bool value);
  bool is_view_owned() const { return view_owned; }
  bool native_client() const;

  // Replaces the way data sources are opened (tests pass a fake).
  void set_opener(std::unique_ptr<mss_source_opener> value);

  // SQL Server authentication with a database, without one, and Windows
  // authentication. Each stores the settings, the version and the list.
  void connect(const std::wstring& server, const std::wstring& login, const std::wstring& password,
               const std::wstring& database, bool fast_load);
  void connect(const std::wstring& server, const std::wstring& login, const std::wstring& password,
               bool fast_load = true);
  void connect(const std::wstring& server, bool fast_load);

  bool enable_fast_load(mss_data_source& data_source, bool enable);
  mss_version get_version(mss_data_source& data_source);
  // The version code of a version text (the rules of get_version); a year
  // after the newest known reads as the newest known.
  static mss_version parse_version(const std::wstring& text);
  void init_db_contents(mss_data_source& data_source);
  const std::vector<std::wstring>& get_contents();
  bool is_db_exist(const std::wstring& name);
  // A new database object that reads the catalogue; the caller owns it.
  std::unique_ptr<udb_database> open_db(const std::wstring& name, udb_open_flags flags, const std::wstring& schema);

  // "[name]" with every "]" inside doubled; a name already in brackets, whose
  // inner "]" are all doubled, is kept.
  static std::wstring get_safe_name(const std::wstring& name);
  // "[schema].[table]"; a name without schema takes the login's (or dbo).
  std::wstring get_safe_tname(const std::wstring& name);
  static bool is_valid_fk_props(const std::wstring& rules);

  mss_version version = MSS_NOT_CONNECTED;
  std::wstring server;
  std::wstring login;
  std::wstring password;
  bool connected = false;
  bool fast_load = true;
  bool windows_auth = false;
  bool unicode = true;
  int32_t no_co_init = 0;
  std::unique_ptr<mss_source_opener> opener;
  std::vector<std::wstring> databases;
  bool as_dbo = false;
  bool view_owned = true;

 private:
  void connect_source(const std::wstring& server_name, const std::wstring& login_name,
                      const std::wstring& password_text, const std::wstring& database, bool fast_load_wanted,
                      bool trusted);
};

// Locale-independent comparison with letter case ignored (ASCII letters fold).
bool mss_equal_nocase(const std::wstring& a, const std::wstring& b);

bool udb_starts_with(const std::wstring& text, const std::wstring& prefix, bool case_sensitive);

// Options read from and written to a profile; nothing else reads them.
struct mss_dump_options {
  mss_dump_options();
  bool insert_comments = true;
  bool create_database = false;
  bool create_table = true;
};
