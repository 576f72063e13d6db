/*
 * Tests names against a length limit, restricted names, illegal characters and names in use, and
 * derives a free name when a test fails. get_safe_name cuts and cleans the name, then tries
 * numbered suffixes, putting each candidate to the virtual is_acceptable and is_duplicated, so
 * overriding either changes its choice.
 */
#include "UDB/udb_vali.h"

#include <cwchar>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"

namespace {

// Suffixes run from 00000 to 99999, all that five digits can hold.
constexpr int kSuffixCount = 100000;

}  // namespace

udb_validator::udb_validator(uint32_t max_len) : max_len(max_len) {
  tk_logger::log(tk_log_trace, "udb_validator::ctor");
}

bool udb_validator::is_acceptable(const std::wstring& name) {
  tk_logger::wlog(tk_log_trace, L"udb_validator::is_acceptable(%s)", name.c_str());
  if (max_len != 0 && name.size() > max_len) {
    tk_logger::log(tk_log_detail, "The name is too long");
    return false;
  }
  for (const std::wstring& restricted : restricted_names) {
    if (udb_same_name(name, restricted)) {
      tk_logger::log(tk_log_trace, "The name is restricted");
      return false;
    }
  }
  for (wchar_t c : illegal_chars) {
    if (name.find(c) != std::wstring::npos) {
      tk_logger::wlog(tk_log_trace, L"The name contains illegal: %c", c);
      return false;
    }
  }
  return true;
}

bool udb_validator::is_duplicated(const std::wstring& name) {
  tk_logger::wlog(tk_log_trace, L"udb_validator::is_duplicated(%s)", name.c_str());
  for (const std::wstring& existing : existing_names) {
    tk_logger::wlog(tk_log_detail, L"Processing %s", existing.c_str());
    if (udb_same_name(name, existing)) {
      tk_logger::log(tk_log_trace, "Name is duplicated");
      return true;
    }
  }
  return false;
}

std::wstring udb_validator::get_safe_name(const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"udb_validator::get_safe_name(%s)", name.c_str());
  std::wstring s = name;
  // Cuts to one below the limit: with max_len 10, a name of 12 characters keeps 9.
  if (max_len != 0 && s.size() > max_len) s.resize(max_len - 1);
  for (wchar_t& c : s) {
    for (wchar_t illegal : illegal_chars) {
      if (c == illegal) c = L'_';
    }
  }
  if (is_acceptable(s) && !is_duplicated(s)) return s;

  // The limits are unsigned: below 6 they wrap and nothing is cut.
  if (max_len != 0 && s.size() > uint32_t(max_len - 5)) {
    // Makes room for the five digits: with max_len 30, a name longer than 25 is cut to 24 and
    // becomes 29 with its suffix.
    uint32_t keep = max_len - 6;
    // Keeps a wrapped limit from lengthening the name.
    if (keep < s.size()) s.resize(keep);
  }
  for (int k = 0; k < kSuffixCount; ++k) {
    wchar_t suffix[16];
    std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L"%05d", k);
    std::wstring candidate = s + suffix;
    if (is_acceptable(candidate) && !is_duplicated(candidate)) return candidate;
  }
  // Reached when every suffix is refused.
  throw tk_mail_assertion("udb_vali", 54);
}
