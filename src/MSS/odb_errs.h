// Errors of the ODBC layer: every failed ODBC call becomes an odb_exception
// whose message is the driver's own text and whose code comes from an
// HRESULT-like number, so that the error handler's code table applies.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TK/tk_excep.h"

// HRESULT-like numbers the diagnostics are mapped to.
constexpr uint32_t ODB_E_FAIL = 0x80004005;                 // a failed connection
constexpr uint32_t ODB_E_ERRORSINCOMMAND = 0x80040E14;      // a failed statement
constexpr uint32_t ODB_E_PERMISSIONDENIED = 0x80040E09;     // 42000, native 229, 230, 262, 916
constexpr uint32_t ODB_E_INTEGRITYVIOLATION = 0x80040E2F;   // 23000
constexpr uint32_t ODB_E_NOTABLE = 0x80040E37;              // 42S02, native 208
constexpr uint32_t ODB_E_DUPLICATETABLEID = 0x80040E3F;     // 42S01
constexpr uint32_t ODB_E_AUTH_FAILED = 0x80040E4D;          // 28000, native 18456

// What failed: the call tells which default code a diagnostic without a
// known state gets.
enum class odb_failure { statement, connection };

// One diagnostic record of a handle.
struct odb_diag_record {
  std::string state;     // SQLSTATE, five characters
  int32_t native = 0;    // the server's (or driver's) error number
  std::wstring message;  // the text as the driver gives it, prefixes included
};

std::vector<odb_diag_record> odb_read_diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle);

// The HRESULT-like number of a failure: the first record with a known state
// or native number decides, else the default of the failure's kind.
uint32_t odb_hresult_of(const std::vector<odb_diag_record>& records, odb_failure kind);

// The code of an exception built from an HRESULT-like number.
constexpr uint32_t odb_code_of(uint32_t hresult) { return 0x80000u | (hresult & 0xFFFFu); }

// A driver text without its leading bracketed prefixes ("[unixODBC][FreeTDS]...").
std::wstring odb_strip_prefixes(const std::wstring& text);
// The bracketed prefixes of a driver text, without the brackets, joined by "/".
std::wstring odb_prefix_source(const std::wstring& text);

// "Generic error occurred while migrating the data.\nContact to ... for the solution."
const std::string& odb_generic_text();
extern const char odb_duplicate_key_text[];

class odb_exception : public tk_exception {
 public:
  // A failure described by diagnostic records (read at once from the handle).
  odb_exception(uint32_t hresult, const std::vector<odb_diag_record>& records);
  odb_exception(const std::vector<odb_diag_record>& records, odb_failure kind);
  odb_exception(SQLSMALLINT handle_type, SQLHANDLE handle, odb_failure kind);
  // A failure with a message of the caller's choosing: code 0, level 0.
  explicit odb_exception(const std::wstring& message);

  // All texts of the handle's diagnostics joined by "\n"; without any, the
  // duplicate-key text when a record has native error 2627, else the generic text.
  static std::wstring GetErrorString(SQLSMALLINT handle_type, SQLHANDLE handle);
  static std::wstring GetErrorString(const std::vector<odb_diag_record>& records);

  uint32_t hresult() const { return hresult_; }
  // Whether the message is a diagnostic's own text, not a text of ours.
  bool has_server_text() const { return server_text_; }

  std::wstring source;  // the driver that gave the message; empty when none did

 private:
  uint32_t hresult_ = 0;
  bool server_text_ = false;
};

// A login that may not open a database.
class mss_no_perm_exception : public tk_exception {
 public:
  mss_no_perm_exception(const std::wstring& login, const std::wstring& database);
};

// The checking rule of every ODBC call site: a failed call (SQL_ERROR,
// SQL_INVALID_HANDLE) logs "Error code: %08X" and throws odb_exception with
// the handle's diagnostics. Success, warnings and SQL_NO_DATA pass.
void odb_check(SQLRETURN rc, SQLSMALLINT handle_type, SQLHANDLE handle,
               odb_failure kind = odb_failure::statement);
inline bool odb_failed(SQLRETURN rc) { return rc == SQL_ERROR || rc == SQL_INVALID_HANDLE; }
