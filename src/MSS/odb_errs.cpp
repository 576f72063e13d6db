/*
 * Turns the diagnostic records of an ODBC handle into exceptions. The records are copied off the
 * handle first, then the first recognised one decides an HRESULT-like number, and the exception
 * derives its code from that number and its message from the first record that has text. The other
 * record-based constructors delegate to the one that does this work, and odb_check runs the whole
 * chain for a return code. GetErrorString works from the same records but joins all their texts.
 */
#include "MSS/odb_errs.h"

#include "MSS/odb_text.h"
#include "TK/tk_log.h"

namespace {

constexpr char kSupportAddress[] = "support@corvantis.example";
constexpr int32_t kDuplicateKeyNative = 2627;

bool is_permission_native(int32_t native) {
  return native == 229 || native == 230 || native == 262 || native == 916;
}

// The HRESULT-like number of one record, or 0 when the record says nothing known.
uint32_t hresult_of_record(const odb_diag_record& rec) {
  if (rec.state == "28000" || rec.native == 18456) return ODB_E_AUTH_FAILED;
  if (rec.state == "42000" && is_permission_native(rec.native)) return ODB_E_PERMISSIONDENIED;
  if (rec.state == "42S02" || rec.native == 208) return ODB_E_NOTABLE;
  if (rec.state == "42S01") return ODB_E_DUPLICATETABLEID;
  if (rec.state == "23000") return ODB_E_INTEGRITYVIOLATION;
  return 0;
}

}  // namespace

const char odb_duplicate_key_text[] = "Violation of PRIMARY KEY constraint.\nCannot insert duplicate key in the table.";

const std::string& odb_generic_text() {
  static const std::string text = std::string("Generic error occurred while migrating the data.\nContact to ") +
                                  kSupportAddress + " for the solution.";
  return text;
}

std::vector<odb_diag_record> odb_read_diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle) {
  std::vector<odb_diag_record> records;
  if (handle == SQL_NULL_HANDLE) return records;
  // Diagnostic records are numbered from 1, and the first call that does not succeed marks the end
  // of the list.
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // The first call passes no buffer and only asks for the length; the second fetches the text. A
    // length of 40 gives a buffer of 41 units, the extra one for the terminator, which the resize
    // then drops.
    SQLRETURN rc = SQLGetDiagRecW(handle_type, handle, i, state, &native, nullptr, 0, &length);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    rc = SQLGetDiagRecW(handle_type, handle, i, state, &native, odb_sqlw(text),
                        static_cast<SQLSMALLINT>(text.size()), &length);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
    text.resize(std::min<size_t>(static_cast<size_t>(length), text.size() - 1));
    odb_diag_record rec;
    // SQLSTATE characters are ASCII digits and capitals, so narrowing them one by one loses
    // nothing.
    for (int k = 0; k < 5 && state[k] != 0; ++k) rec.state.push_back(static_cast<char>(state[k]));
    rec.native = native;
    rec.message = odb_from_utf16(text);
    records.push_back(std::move(rec));
  }
  return records;
}

uint32_t odb_hresult_of(const std::vector<odb_diag_record>& records, odb_failure kind) {
  for (const odb_diag_record& rec : records) {
    // A record that maps to 0 does not hide a later one: a 01000 warning followed by 28000 still
    // gives ODB_E_AUTH_FAILED.
    if (uint32_t hr = hresult_of_record(rec)) return hr;
  }
  return kind == odb_failure::connection ? ODB_E_FAIL : ODB_E_ERRORSINCOMMAND;
}

// "[unixODBC][FreeTDS][SQL Server]Invalid object" comes back as "Invalid object". A "[" without a
// closing "]" ends the search and stays in the text.
std::wstring odb_strip_prefixes(const std::wstring& text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == L'[') {
    size_t close = text.find(L']', pos);
    if (close == std::wstring::npos) break;
    pos = close + 1;
  }
  return text.substr(pos);
}

// Walks the same brackets as odb_strip_prefixes but keeps their contents: the prefixes
// [unixODBC][FreeTDS][SQL Server] give "unixODBC/FreeTDS/SQL Server".
std::wstring odb_prefix_source(const std::wstring& text) {
  std::wstring source;
  size_t pos = 0;
  while (pos < text.size() && text[pos] == L'[') {
    size_t close = text.find(L']', pos);
    if (close == std::wstring::npos) break;
    if (!source.empty()) source += L'/';
    source += text.substr(pos + 1, close - pos - 1);
    pos = close + 1;
  }
  return source;
}

odb_exception::odb_exception(uint32_t hresult, const std::vector<odb_diag_record>& records)
    : tk_exception(0), hresult_(hresult) {
  // The low 16 bits of the number survive in the code: 0x80040E14 becomes 0x80E14.
  set_code(odb_code_of(hresult));
  tk_logger::log(tk_log_trace, "odb_exception::extract_from_records(%d)", static_cast<int>(records.size()));
  if (records.empty()) {
    tk_logger::log(tk_log_trace, "dump_error: no diagnostic records");
    return;
  }
  std::wstring message;
  for (const odb_diag_record& rec : records) {
    tk_logger::log(tk_log_trace, "SQLSTATE:\t%s", rec.state.c_str());
    tk_logger::log(tk_log_trace, "Native Error:\t%ld", static_cast<long>(rec.native));
    message = odb_strip_prefixes(rec.message);
    source = odb_prefix_source(rec.message);
    tk_logger::wlog(tk_log_detail, L"Process record: msg=%s, source=%s", message.c_str(), source.c_str());
    // Records that hold nothing but prefixes are passed over. Message and source are set together,
    // so a message that is found has the source of its own record.
    if (!message.empty()) break;
  }
  if (message.empty()) {
    set_message(odb_generic_text());
  } else {
    // The temporary tk_exception converts the wide text into the form that set_message takes.
    set_message(tk_exception(message, 0).message());
    server_text_ = true;
  }
}

odb_exception::odb_exception(SQLSMALLINT handle_type, SQLHANDLE handle, odb_failure kind)
    : odb_exception(odb_read_diagnostics(handle_type, handle), kind) {}

odb_exception::odb_exception(const std::vector<odb_diag_record>& records, odb_failure kind)
    : odb_exception(odb_hresult_of(records, kind), records) {}

odb_exception::odb_exception(const std::wstring& message) : tk_exception(message, 0) {}

std::wstring odb_exception::GetErrorString(SQLSMALLINT handle_type, SQLHANDLE handle) {
  tk_logger::log(tk_log_trace, "odb_exception::GetErrorString");
  return GetErrorString(odb_read_diagnostics(handle_type, handle));
}

std::wstring odb_exception::GetErrorString(const std::vector<odb_diag_record>& records) {
  std::wstring text;
  bool duplicate_key = false;
  for (const odb_diag_record& rec : records) {
    if (rec.native == kDuplicateKeyNative) duplicate_key = true;
    std::wstring message = odb_strip_prefixes(rec.message);
    if (message.empty()) continue;
    if (!text.empty()) text += L'\n';
    text += message;
  }
  if (!text.empty()) return text;
  // The two branches differ in type, so the result is a temporary string, whose life the const
  // reference extends to the end of the function.
  const std::string& fallback = duplicate_key ? std::string(odb_duplicate_key_text) : odb_generic_text();
  return std::wstring(fallback.begin(), fallback.end());
}

mss_no_perm_exception::mss_no_perm_exception(const std::wstring& login, const std::wstring& database)
    : tk_exception(L"User '" + login + L"' does not have permission to access database '" + database + L"'", 0) {}

// SQL_NO_DATA passes through silently, so a caller that cares about an empty result must test for
// it. The records are read before anything else can touch the handle.
void odb_check(SQLRETURN rc, SQLSMALLINT handle_type, SQLHANDLE handle, odb_failure kind) {
  if (!odb_failed(rc)) return;
  std::vector<odb_diag_record> records = odb_read_diagnostics(handle_type, handle);
  uint32_t hresult = odb_hresult_of(records, kind);
  tk_logger::log(tk_log_trace, "Error code: %08X", hresult);
  throw odb_exception(hresult, records);
}
