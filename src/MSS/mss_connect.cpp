// The engine's operations that reach the server: connects, version,
// database list, database test and opening a database.
#include <algorithm>

#include "MSS/mss_engine.h"
#include "MSS/odb_errs.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_db.h"

namespace {

// The text this returns goes to parse_version, which reads the product name and the year from its
// start.
const wchar_t kVersionQuery[] = L"SELECT @@VERSION";
const wchar_t kDatabasesQuery[] = L"SELECT name from master.sys.databases ORDER BY name";
const wchar_t kOldDatabasesQuery[] = L"SELECT name from master.sys.sysdatabases ORDER BY name";
// The fallback of init_db_contents for servers up to MSS_2000 on which the query above fails;
// newer servers are never asked this way.
const wchar_t kOldestDatabasesQuery[] = L"SELECT name from master.dbo.sysdatabases ORDER BY name";

// The first column of the current row as text; empty without a row.
std::wstring first_text(udb_recordset& rows) {
  // No current record, a record without fields and a null first item all read as an empty text, so
  // callers need no null checks of their own.
  udb_record* record = rows.get_item();
  if (record == nullptr || record->empty() || record->front() == nullptr) return {};
  return record->front()->to_wstring();
}

}  // namespace

void mss_engine::connect(const std::wstring& server_name, const std::wstring& login_name,
                         const std::wstring& password_text, const std::wstring& database, bool fast_load_wanted) {
  // The password is replaced by asterisks before it reaches the trace.
  tk_logger::wlog(tk_log_trace, L"mss_engine::connect( %s, %s, %s, %s, %d )", server_name.c_str(), login_name.c_str(),
                  L"***", database.c_str(), fast_load_wanted ? 1 : 0);
  tk_logger::log(tk_log_user, "Connecting to MS SQL server(3)...");
  connect_source(server_name, login_name, password_text, database, fast_load_wanted, false);
}

void mss_engine::connect(const std::wstring& server_name, const std::wstring& login_name,
                         const std::wstring& password_text, bool fast_load_wanted) {
  tk_logger::log(tk_log_user, "Connecting to MS SQL server(2)...");
  connect_source(server_name, login_name, password_text, L"", fast_load_wanted, false);
}

void mss_engine::connect(const std::wstring& server_name, bool fast_load_wanted) {
  tk_logger::log(tk_log_user, "Connecting to MS SQL server(1)...");
  connect_source(server_name, L"", L"", L"", fast_load_wanted, true);
}

void mss_engine::connect_source(const std::wstring& server_name, const std::wstring& login_name,
                                const std::wstring& password_text, const std::wstring& database, bool fast_load_wanted,
                                bool trusted) {
  // The open comes first because it can throw: the engine then still holds the server, login and
  // password of the previous connect. The source itself lives only until the end of this method;
  // is_db_exist and open_db open their own with the values stored below.
  std::unique_ptr<mss_data_source> source =
      opener->open(server_name, login_name, password_text, database, fast_load_wanted);
  // This assignment is what clears the field on a new connect, since enable_fast_load itself only
  // sets it to true. It ends up true only when fast load was asked for and the source reports it
  // enabled.
  fast_load = enable_fast_load(*source, fast_load_wanted);
  // A Windows-authentication connect forgets the login, so that every later
  // data source uses Windows authentication too.
  server = server_name;
  login = login_name;
  password = password_text;
  windows_auth = trusted;
  connected = true;
  // The version must be known before init_db_contents, which chooses its query by it.
  version = get_version(*source);
  tk_logger::log(tk_log_trace, "Got MS SQL version: %d", version);
  init_db_contents(*source);
  tk_logger::log(tk_log_detail, "mss_engine::connect - END");
}

bool mss_engine::enable_fast_load(mss_data_source& data_source, bool enable) {
  tk_logger::log(tk_log_trace, "mss_engine::enable_fast_load(%d)", enable ? 1 : 0);
  if (!enable || !data_source.fast_load_enabled()) return false;
  fast_load = true;
  return true;
}

mss_version mss_engine::get_version(mss_data_source& data_source) {
  tk_logger::log(tk_log_trace, "mss_engine::get_version(priv)");
  std::unique_ptr<udb_recordset> rows = data_source.execute(kVersionQuery);
  // The recordset is put on its first row before is_eof is asked.
  rows->reset();
  // A result without a row reads as an empty text: an unknown version.
  std::wstring text = rows->is_eof() ? std::wstring() : first_text(*rows);
  tk_logger::wlog(tk_log_trace, L"MS SQL version string: %s", text.c_str());
  return parse_version(text);
}

void mss_engine::init_db_contents(mss_data_source& data_source) {
  tk_logger::log(tk_log_trace, "mss_engine::init_db_contents");
  // A repeated connect starts from an empty list instead of adding to the old one. On Azure the
  // list stays empty, and get_contents throws there rather than return it.
  databases.clear();
  if (version == MSS_AZURE) return;
  std::unique_ptr<udb_recordset> rows;
  try {
    // The comparison needs the version codes to ascend with the age of the server, the newest
    // highest.
    rows = data_source.execute(version <= MSS_2000 ? kOldDatabasesQuery : kDatabasesQuery);
  } catch (const odb_exception&) {
    // Only old servers get a second attempt. For a newer one the original exception goes on to the
    // caller of connect.
    if (version > MSS_2000) throw;
    tk_logger::log(tk_log_trace, "Try the second approach for MS SQL <= v2000...");
    rows = data_source.execute(kOldestDatabasesQuery);
  }
  for (rows->reset(); !rows->is_eof(); rows->next()) {
    std::wstring name = first_text(*rows);
    tk_logger::wlog(tk_log_detail, L"Got database: %s", name.c_str());
    databases.push_back(name);
  }
}

// The answer has three forms: true when the database opens, false when it is not in the list or
// the list cannot be had, and mss_no_perm_exception when the open fails. Azure has no list, so
// there a name that cannot be opened gives the exception and not false.
bool mss_engine::is_db_exist(const std::wstring& name) {
  tk_logger::wlog(tk_log_trace, L"mss_engine::is_db_exist(%s)", name.c_str());
  if (!connected) throw tk_mail_assertion("mss_engi", 177);
  if (version != MSS_AZURE) {
    tk_logger::log(tk_log_detail, "Step #1: check via get_contents()");
    try {
      // This is the list kept by init_db_contents, not a new query, so a database created on the
      // server since then is not in it.
      std::vector<std::wstring> list = get_contents();
      bool found = std::any_of(list.begin(), list.end(),
                               [&name](const std::wstring& entry) { return mss_equal_nocase(entry, name); });
      if (!found) {
        tk_logger::wlog(tk_log_detail, L"Database %s has NOT been found", name.c_str());
        return false;
      }
      tk_logger::wlog(tk_log_detail, L"Database %s has been found", name.c_str());
    } catch (const odb_exception& e) {
      tk_logger::log(tk_log_detail, "ERROR: %s", e.what());
      return false;
    }
  }
  tk_logger::log(tk_log_detail, "Step #2: check via test_connection(...)");
  try {
    // The returned source is dropped at once; only whether the open throws matters.
    opener->open(server, login, password, name, false);
  } catch (const odb_exception&) {
    throw mss_no_perm_exception(login, name);
  }
  tk_logger::log(tk_log_trace, "mss_engine::is_db_exist -- end");
  return true;
}

std::unique_ptr<udb_database> mss_engine::open_db(const std::wstring& name, udb_open_flags flags,
                                                  const std::wstring& schema) {
  tk_logger::wlog(tk_log_trace, L"mss_engine::open_db(%s)", name.c_str());
  tk_logger::wlog(tk_log_user, L"Opening MS SQL database '%s'", name.c_str());
  if (!connected) throw tk_mail_assertion("mss_engi", 262);
  // Fast load is not requested here, whatever the connect asked for. The source is destroyed when
  // this method returns, so the database it hands out must not rely on the source object staying
  // alive.
  std::unique_ptr<mss_data_source> source = opener->open(server, login, password, name, false);
  tk_logger::log(tk_log_detail, "Connection to the database was establish successfully");
  return source->open_database(name, flags, schema);
}
