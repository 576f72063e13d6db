/*
 * Holds the engine's rules that work on text alone: it turns the server's version text into a
 * code, puts names into brackets and checks foreign-key actions. It shares its state with the
 * connects, which set the version, the login and the database list. Table names without a schema
 * therefore depend on the current login and on as_dbo, and the same name can give another result
 * after a new connect. get_contents needs a connect first.
 */
#include "MSS/mss_engine.h"

#include <cwchar>

#include "MSS/mss_names.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// Only the letters A to Z are folded, independent of the locale; other letters match only when
// they are identical.
wchar_t fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

const wchar_t* const kDeleteActions[] = {L"ON DELETE CASCADE", L"ON DELETE NO ACTION", L"ON DELETE SET NULL",
                                         L"ON DELETE SET DEFAULT"};
const wchar_t* const kUpdateActions[] = {L"ON UPDATE CASCADE", L"ON UPDATE NO ACTION", L"ON UPDATE SET NULL",
                                         L"ON UPDATE SET DEFAULT"};

// The codes of the version prefixes, the newest (and longest) years first.
struct version_prefix {
  const wchar_t* prefix;
  mss_version code;
};
// The first matching prefix wins, so "200" has to stay behind "2008" and "2005", which it would
// otherwise catch. The first entry also serves parse_version as the newest known year, so a newer
// version belongs at the top.
const version_prefix kVersionPrefixes[] = {
    {L"2022", MSS_2022}, {L"2021", MSS_2021}, {L"2020", MSS_2020}, {L"2019", MSS_2019}, {L"2018", MSS_2018},
    {L"2017", MSS_2017}, {L"2016", MSS_2016}, {L"2015", MSS_2015}, {L"2014", MSS_2014}, {L"2013", MSS_2013},
    {L"2012", MSS_2012}, {L"2011", MSS_2011}, {L"2010", MSS_2010}, {L"2008", MSS_2008}, {L"2005", MSS_2005},
    {L"200", MSS_2000},  {L"7.", MSS_7},
};

// The year a version number starts with: four digits and no fifth; 0 without one.
int version_year(const std::wstring& number) {
  // A fifth digit means that the number is no year: "2025 (RTM" gives 2025, "20251" gives 0.
  if (number.size() < 4 || (number.size() > 4 && number[4] >= L'0' && number[4] <= L'9')) return 0;
  int year = 0;
  for (size_t i = 0; i < 4; ++i) {
    if (number[i] < L'0' || number[i] > L'9') return 0;
    year = year * 10 + (number[i] - L'0');
  }
  return year;
}

const wchar_t kServerPrefix[] = L"Microsoft SQL Server";
const wchar_t kAzurePrefix[] = L"Microsoft SQL Azure";

// True when the inner "]" of a bracketed name all come in pairs.
bool inner_brackets_doubled(const std::wstring& name) {
  for (std::wstring::size_type i = 1; i + 1 < name.size(); ++i) {
    if (name[i] != L']') continue;
    // A "]" needs a partner that is not the closing bracket itself. So "[a]]b]" passes, while
    // "[a]b]" and "[a]]" do not.
    if (i + 2 >= name.size() || name[i + 1] != L']') return false;
    ++i;
  }
  return true;
}

}  // namespace

bool mss_equal_nocase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::wstring::size_type i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

bool udb_starts_with(const std::wstring& text, const std::wstring& prefix, bool case_sensitive) {
  if (prefix.empty()) return true;
  if (text.size() < prefix.size()) return false;
  std::wstring head = text.substr(0, prefix.size());
  return case_sensitive ? head == prefix : mss_equal_nocase(head, prefix);
}

mss_engine::mss_engine(int32_t no_co_init_arg) : no_co_init(no_co_init_arg), opener(mss_make_odbc_opener()) {
  databases.clear();
  as_dbo = false;
  view_owned = true;
}

mss_engine::~mss_engine() = default;

bool mss_engine::is_initialized() { return exists(); }

void mss_engine::set_as_dbo(bool value) {
  tk_logger::log(tk_log_detail, "mss_engine::set_as_dbo(%d)", value ? 1 : 0);
  as_dbo = value;
}

bool mss_engine::native_client() const { return opener && opener->native_client(); }

// The engine takes over the opener. It has to be set before the connect that should use it, and
// must not be empty then, as the connects call it directly.
void mss_engine::set_opener(std::unique_ptr<mss_source_opener> value) { opener = std::move(value); }

mss_version mss_engine::parse_version(const std::wstring& text) {
  const std::wstring server_prefix = kServerPrefix;
  // Ten characters after the product name are enough for the year, and the text must be longer
  // than that. "Microsoft SQL Server 2019 (RTM) and more" leaves "2019 (RTM" after trimming and
  // gives MSS_2019.
  if (text.size() > server_prefix.size() + 10 && text.compare(0, server_prefix.size(), server_prefix) == 0) {
    std::wstring number = tk_trim(text.substr(server_prefix.size(), 10));
    tk_logger::wlog(tk_log_detail, L"str_ver_num=%s", number.c_str());
    for (const version_prefix& p : kVersionPrefixes)
      if (udb_starts_with(number, p.prefix, true)) return p.code;
    // A year after the newest known is a newer server: it reads as the newest.
    if (version_year(number) > version_year(kVersionPrefixes[0].prefix)) return kVersionPrefixes[0].code;
    return MSS_UNKNOWN;
  }
  const std::wstring azure_prefix = kAzurePrefix;
  if (text.size() > azure_prefix.size() && text.compare(0, azure_prefix.size(), azure_prefix) == 0) {
    tk_logger::log(tk_log_trace, "Got Microsoft SQL Azure");
    return MSS_AZURE;
  }
  return MSS_UNKNOWN;
}

// The reference is to the engine's own list, which the next connect clears and fills again; a
// caller that needs it for longer must copy it.
const std::vector<std::wstring>& mss_engine::get_contents() {
  tk_logger::log(tk_log_detail, "mss_engine::get_contents");
  if (!connected) throw tk_mail_assertion("mss_engi", 287);
  if (version == MSS_AZURE) {
    tk_logger::log(tk_log_trace, "Cannot get list of databases on Azure SQL");
    throw tk_exception(std::string("Azure SQL does not allow to list databases.\r\nEnter database name directly."),
                       tk_level_fail);
  }
  return databases;
}

std::wstring mss_engine::get_safe_name(const std::wstring& name) {
  // A name that is already correctly bracketed is returned unchanged, so applying this twice does
  // no harm. Otherwise each "]" is doubled: a]b becomes [a]]b], and the malformed [a]b] becomes
  // [[a]]b]]]. An empty name gives [].
  if (name.size() >= 2 && name.front() == L'[' && name.back() == L']' && inner_brackets_doubled(name)) return name;
  std::wstring result = L"[";
  for (wchar_t c : name) {
    result += c;
    if (c == L']') result += L']';
  }
  return result + L"]";
}

std::wstring mss_engine::get_safe_tname(const std::wstring& name) {
  tk_logger::wlog(tk_log_trace, L"mss_engine::get_safe_tname(%s)", name.c_str());
  std::wstring table;
  std::wstring schema;
  mss_split_tab_name(name, table, schema);
  if (!schema.empty()) {
    tk_logger::log(tk_log_trace, "This is a full canonized table name");
    return get_safe_name(schema) + L"." + get_safe_name(table);
  }
  std::wstring prefix = L"[dbo].";
  // A name without a schema belongs to the login's own schema, so t becomes [loader].[t] for the
  // login loader. It goes to dbo for sa, when as_dbo is set, and when the login is empty, as after
  // a Windows-authentication connect.
  if (!login.empty() && !as_dbo && !mss_equal_nocase(login, L"sa")) prefix = get_safe_name(login) + L".";
  std::wstring result = prefix + get_safe_name(name);
  tk_logger::wlog(tk_log_trace, L"result=%s", result.c_str());
  return result;
}

bool mss_engine::is_valid_fk_props(const std::wstring& rules) {
  tk_logger::wlog(tk_log_trace, L"mss_engine::is_valid_fk_props(%s)", rules.c_str());
  // Tries the 16 pairs of actions in both orders, ignoring case. The text must hold both actions
  // with exactly one blank between them: "on update cascade on delete set null" is accepted, "ON
  // DELETE CASCADE" alone is not.
  for (int d = 0; d < 4; ++d) {
    for (int u = 0; u < 4; ++u) {
      tk_logger::log(tk_log_detail, "Processing pattern #%i-%i", d, u);
      const std::wstring del = kDeleteActions[d];
      const std::wstring upd = kUpdateActions[u];
      if (mss_equal_nocase(rules, del + L" " + upd)) {
        tk_logger::log(tk_log_trace, "At the end - TRUE(1)");
        return true;
      }
      if (mss_equal_nocase(rules, upd + L" " + del)) {
        tk_logger::log(tk_log_trace, "At the end - TRUE(2)");
        return true;
      }
    }
  }
  tk_logger::log(tk_log_detail, "At the end - FALSE");
  return false;
}

// The constructor assigns nothing itself, so initial values can come only from the declarations of
// the members.
mss_dump_options::mss_dump_options() { tk_logger::log(tk_log_trace, "mss_dump_options::ctor1"); }
