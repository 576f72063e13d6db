/*
 * Tests whether a name can serve as a SQL Server object name and derives a free name from one
 * already taken. The two derived constructors fill existing_names, the list inherited from
 * udb_validator. Acceptance runs the base class check first and the first-character rule only if
 * that passes.
 */
#include "MSS/mss_vali.h"

#include <locale.h>

#include <cwctype>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {

// Prefixes pile up: a taken "T" is tried as "_T", then "1_T", "_1_T" and "2_1_T", until
// is_duplicated says no.
const wchar_t* const kPrefixCycle[] = {L"_", L"1", L"_", L"2", L"_", L"3"};

// Letters of every script: the character classes of C.UTF-8, whatever the
// process's locale.
bool is_letter(wchar_t c) {
  // Created once, on the first call, and kept until the process ends. If C.UTF-8 can't be opened,
  // the test falls back to the process's current locale.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 != static_cast<locale_t>(nullptr)) return iswalpha_l(static_cast<wint_t>(c), utf8) != 0;
  return std::iswalpha(static_cast<wint_t>(c)) != 0;
}

}  // namespace

bool mss_validator::is_plain_name(const std::wstring& name) {
  // Must come first: front() and back() are undefined on an empty string.
  if (name.empty()) throw tk_mail_assertion("mss_vali", 115);
  if (name.front() == L'[' && name.back() == L']') {
    tk_logger::log(tk_log_detail, "Names enclosed in [...] are always acceptable");
    return true;
  }
  const wchar_t first = name.front();
  return first == L'_' || is_letter(first);
}

bool mss_validator::is_acceptable(const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"mss_validator::is_acceptable(%s)", name.c_str());
  if (!udb_validator::is_acceptable(name)) return false;
  tk_logger::log(tk_log_detail, "udb_validator::is_acceptable has been passed");
  return is_plain_name(name);
}

std::wstring mss_validator::get_safe_name(const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"mss_validator::get_safe_name(%s)", name.c_str());
  std::wstring s = name;
  for (size_t k = 0; is_duplicated(s); ++k) {
    tk_logger::log(tk_log_trace, "Duplicate table name was found");
    s = kPrefixCycle[k % 6] + s;
  }
  return s;
}

mss_fn_validator::mss_fn_validator(const std::vector<t_ftd*>& columns) {
  tk_logger::log(tk_log_trace, "mss_fn_validator::ctor1");
  for (const t_ftd* column : columns) {
    // Names that fail the check are left out of the list. Each pointer is dereferenced untested,
    // so the list must hold no null.
    if (!is_acceptable(column->name)) continue;
    tk_logger::wlog(tk_log_detail, L"udb_validator::add_existing_name(%s)", column->name.c_str());
    existing_names.push_back(column->name);
  }
}

mss_tn_validator::mss_tn_validator(const std::vector<std::wstring>& first, const std::vector<std::wstring>& second) {
  tk_logger::log(tk_log_detail, "mss_tn_validator::ctor");
  for (const auto* list : {&first, &second}) {
    for (const std::wstring& name : *list) {
      tk_logger::wlog(tk_log_detail, L"udb_validator::add_existing_name(%s)", name.c_str());
      existing_names.push_back(name);
    }
  }
}
