// Settings kept between runs (the user's settings store) and the keys the
// converter moves into and out of a profile.
#include "app/run/vdk_conv.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/app_utf8.h"

namespace {

const wchar_t kSectionServer[] = L"MS SQL Server settings";

std::wstring flag_text(bool value) { return value ? L"1" : L"0"; }

// "0" clears, any other non-empty value sets, empty leaves the flag.
void load_zero_clears(const std::wstring& value, bool& flag) {
  if (!value.empty()) flag = value != L"0";
}

// "1" sets, any other non-empty value clears, empty leaves the flag.
void load_one_sets(const std::wstring& value, bool& flag) {
  if (!value.empty()) flag = value == L"1";
}

void load_text(const std::wstring& value, std::wstring& field) {
  if (!value.empty()) field = value;
}

void append_pairs(const udb_profile::pair_list& from, wstring_pairs& to) { to.insert(to.end(), from.begin(), from.end()); }

// A path as the settings keep it: relative to the current folder it would
// name another file in the folder of the next run, so it is made absolute
// ("./" parts dropped, ".." kept, since a link may stand before it). Empty,
// absolute, or with no current folder known, it is kept as it is.
std::string absolute_path(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return path;
  std::string full = cwd;
  std::free(cwd);
  if (full.empty() || full[0] != '/') return path;
  std::string_view rest(path);
  while (rest.substr(0, 2) == "./") {
    rest.remove_prefix(2);
    while (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
  }
  if (rest == ".") rest = {};
  if (full.back() != '/') full += '/';
  return full + std::string(rest);
}

std::wstring absolute_path(const std::wstring& path) {
  std::string narrow;
  std::wstring wide;
  if (path.empty() || path[0] == L'/' || !tk_utf8_encode(path, narrow) || !tk_utf8_decode(absolute_path(narrow), wide))
    return path;
  return wide;
}

// A path as messages show it: UTF-8, characters without an encoding as '?'.
std::string shown(const std::wstring& path) {
  return app_wstring_to_utf8_shown(path);
}

// The keys load_profile reads, by section; in the three sections of pairs
// every key is an entry's name or a query.
const wchar_t* const kGenericKeys[] = {L"src", L"dest", L"logfile", L"only definitions", L"mode", L"skip indexes"};
const wchar_t* const kServerKeys[] = {L"server",
                                      L"login",
                                      L"password",
                                      L"windows authentication",
                                      L"connect as DBO",
                                      L"schema",
                                      L"dump insert comments",
                                      L"dump create database",
                                      L"dump create table",
                                      L"direct mode"};

template <size_t N>
bool is_one_of(const std::wstring& key, const wchar_t* const (&keys)[N]) {
  for (const wchar_t* known : keys) {
    if (key == known) return true;
  }
  return false;
}

// The lines naming every section and key of the profile that loading does
// not read; `known` tells whether it holds at least one key that it reads.
std::vector<std::wstring> unknown_keys(const udb_profile& profile, const std::wstring& file, bool& known) {
  std::vector<std::wstring> lines;
  known = false;
  for (const auto& [section, pairs] : profile.sections) {
    bool generic = section == udb_section_generic;
    bool server = section == kSectionServer;
    if (section == udb_section_tables || section == udb_section_queries || section == udb_section_views) {
      known = known || !pairs.empty();
      continue;
    }
    if (!generic && !server) {
      lines.push_back(L"Profile " + file + L": unknown section [" + section + L"] ignored");
      continue;
    }
    for (const auto& pair : pairs) {
      if (generic ? is_one_of(pair.first, kGenericKeys) : is_one_of(pair.first, kServerKeys)) {
        known = true;
      } else {
        lines.push_back(L"Profile " + file + L": unknown key '" + pair.first + L"' in [" + section + L"] ignored");
      }
    }
  }
  return lines;
}

}  // namespace

bool vendrik_convertor::serialize(bool store) {
  tk_logger::log(tk_log_detail, "serialize( %d )", store ? 1 : 0);
  settings_error_ = open_key();
  if (settings_error_ != 0) return false;

  // A flag missing on load counts as true.
  auto flag = [&](const char* name, bool& field) {
    if (!store) field = true;
    return tk_serializer::serialize(name, field, store);
  };
  // Paths are stored absolute; the source is a path in script mode only.
  auto path = [&](const auto* name, auto& field, bool is_path) {
    if (!store || !is_path) return tk_serializer::serialize(name, field, store);
    auto full = absolute_path(field);
    return tk_serializer::serialize(name, full, store);
  };
  bool ok = true;
  ok &= path(L"dest", destination, true);
  ok &= flag("direct", direct_mode);
  ok &= path("log_file", log_file, true);
  ok &= tk_serializer::serialize(L"mssqlh", host, store);
  // The password ("mssqlp") is neither stored nor loaded: it would lie in
  // the settings file in plain text.
  ok &= tk_serializer::serialize(L"mssqlu", user, store);
  ok &= flag("sec_log", windows_auth);
  ok &= path(L"src", source, !direct_mode);
  ok &= flag("view_owned", engine.view_owned);
  // Stored values reach the file only when the key is closed.
  settings_error_ = close_key();
  ok &= settings_error_ == 0;
  return ok;
}

std::string vendrik_convertor::store_settings() {
  settings_stored_ = true;
  if (serialize(true) || settings_error_ == 0) return std::string();
  std::string path = tk_settings_path();
  std::string text = path.empty() ? "Cannot write the settings file: no home folder is known"
                                  : "Cannot write the settings file " + path + ": " +
                                        tk_settings_error_text(settings_error_);
  tk_logger::log(tk_log_user, "%s", text.c_str());
  return text;
}

void vendrik_convertor::check_settings() const {
  std::string refusal = tk_settings_refusal();
  if (!refusal.empty()) throw tk_exception(refusal, tk_level_fail);
}

void udb_converter::load_profile(const udb_profile& profile) {
  tk_logger::wlog(tk_log_trace, L"udb_converter::load_profile");
  for (const auto& [key, value] : profile.get_tables()) {
    tk_logger::wlog(tk_log_trace, value.empty() ? L"Loading table '%s'" : L"Loading query '%s'", key.c_str());
    selected_tables.emplace_back(key, value);
  }
  append_pairs(profile.get_queries(), available_queries);
  append_pairs(profile.get_views(), selected_views);

  load_text(profile.get_value(udb_section_generic, L"src"), source);
  load_text(profile.get_value(udb_section_generic, L"dest"), destination);
  std::wstring logfile = profile.get_value(udb_section_generic, L"logfile");
  if (!logfile.empty()) {
    std::string path = tk_wstring_to_ansi(logfile, -1);
    tk_logger::log(tk_log_detail, "Logfile=%s", path.c_str());
    set_logfile(path);  // may throw: the keys after this one stay unread
  }
  load_zero_clears(profile.get_value(udb_section_generic, L"only definitions"), only_definitions);
  std::wstring mode_value = profile.get_value(udb_section_generic, L"mode");
  if (mode_value.size() == 1) mode = static_cast<int32_t>(mode_value[0] - L'0');
  load_zero_clears(profile.get_value(udb_section_generic, L"skip indexes"), skip_indexes);
}

void udb_converter::store_profile(udb_profile& profile) const {
  tk_logger::wlog(tk_log_trace, L"udb_converter::store_profile");
  for (const auto& [key, value] : available_queries) {
    tk_logger::wlog(tk_log_trace, L"Available Query: (%s,%s)", key.c_str(), value.c_str());
    profile.set_value(udb_section_queries, key, value);
  }
  for (const auto& [key, value] : selected_tables) {
    tk_logger::wlog(tk_log_trace, L"Selected Query: (%s,%s)", key.c_str(), value.c_str());
    profile.set_value(udb_section_tables, key, value);
  }
  for (const auto& [key, value] : selected_views) {
    tk_logger::wlog(tk_log_trace, L"Selected View: (%s,%s)", key.c_str(), value.c_str());
    profile.set_value(udb_section_views, key, value);
  }
  profile.set_value(udb_section_generic, L"src", source);
  profile.set_value(udb_section_generic, L"dest", destination);
  profile.set_value(udb_section_generic, L"logfile", tk_ansi_to_wstring(log_file));
  profile.set_value(udb_section_generic, L"skip indexes", flag_text(skip_indexes));
  profile.set_value(udb_section_generic, L"only definitions", flag_text(only_definitions));
  profile.set_value(udb_section_generic, L"mode", std::wstring(1, static_cast<wchar_t>(L'0' + mode)));
}

void mssql_converter_impl::load_profile(const udb_profile& profile) {
  tk_logger::log(tk_log_trace, "mssql_converter_impl::load_profile");
  load_text(profile.get_value(kSectionServer, L"server"), host);
  load_text(profile.get_value(kSectionServer, L"login"), user);
  // Profiles of older versions may hold the password; it is still taken, never logged.
  load_text(profile.get_value(kSectionServer, L"password"), password);
  load_one_sets(profile.get_value(kSectionServer, L"windows authentication"), windows_auth);
  std::wstring as_dbo = profile.get_value(kSectionServer, L"connect as DBO");
  if (!as_dbo.empty()) engine.set_as_dbo(as_dbo == L"1");
  std::wstring schema = profile.get_value(kSectionServer, L"schema");
  if (!schema.empty()) {
    mss_schema = schema;
    tk_logger::wlog(tk_log_detail, L"mss_schema=%s", mss_schema.c_str());
  }
  load_one_sets(profile.get_value(kSectionServer, L"dump insert comments"), dump_options.insert_comments);
  load_one_sets(profile.get_value(kSectionServer, L"dump create database"), dump_options.create_database);
  load_one_sets(profile.get_value(kSectionServer, L"dump create table"), dump_options.create_table);
}

void mssql_converter_impl::store_profile(udb_profile& profile) const {
  tk_logger::log(tk_log_trace, "mssql_converter_impl::store_profile");
  if (!host.empty()) profile.set_value(kSectionServer, L"server", host);
  if (!user.empty()) profile.set_value(kSectionServer, L"login", user);
  // No "password": a profile is a plain text file that users pass around.
  profile.set_value(kSectionServer, L"windows authentication", flag_text(windows_auth));
  profile.set_value(kSectionServer, L"connect as DBO", flag_text(engine.as_dbo));
  if (!mss_schema.empty()) profile.set_value(kSectionServer, L"schema", mss_schema);
  profile.set_value(kSectionServer, L"dump insert comments", flag_text(dump_options.insert_comments));
  profile.set_value(kSectionServer, L"dump create database", flag_text(dump_options.create_database));
  profile.set_value(kSectionServer, L"dump create table", flag_text(dump_options.create_table));
}

void vendrik_convertor::load_profile(const udb_profile& profile) {
  udb_converter::load_profile(profile);
  mssql_converter_impl::load_profile(profile);
  // Every held table, earlier ones included, so a second load repeats names.
  for (const auto& table : selected_tables) selected_names.push_back(table.first);
  load_one_sets(profile.get_value(kSectionServer, L"direct mode"), direct_mode);
  if (!profile.get_value(kSectionServer, L"server").empty()) profile_named_server_ = true;
}

void vendrik_convertor::store_profile(udb_profile& profile) const {
  tk_logger::log(tk_log_trace, "vendrik_convertor::store_profile");
  for (const auto& name : selected_names) profile.set_value(udb_section_tables, name, L"");
  udb_converter::store_profile(profile);
  mssql_converter_impl::store_profile(profile);
  profile.set_value(kSectionServer, L"direct mode", flag_text(direct_mode));
}

bool vendrik_convertor::load_profile_file(const std::wstring& path) {
  profile_files.push_back(path);
  udb_profile profile;
  if (!profile.load(path)) throw tk_exception(profile.load_error(), tk_level_fail);
  bool known = false;
  std::vector<std::wstring> unknown = unknown_keys(profile, path, known);
  if (!known) throw tk_exception("The profile " + shown(path) + " holds no setting of a conversion", tk_level_fail);
  // As an option's value: read with replacement characters, a path would
  // name another file.
  auto check_utf8 = [&](const wchar_t* section, const auto& keys) {
    for (const wchar_t* key : keys) {
      if (!profile.value_is_utf8(section, key))
        throw tk_exception("The value of " + shown(key) + "= in the profile " + shown(path) + " is not valid UTF-8",
                           tk_level_fail);
    }
  };
  check_utf8(udb_section_generic, kGenericKeys);
  check_utf8(kSectionServer, kServerKeys);
  load_profile(profile);
  // After the profile's own log file, if it names one, has been set; kept
  // for the log chosen later when none is open yet.
  for (const std::wstring& line : unknown) {
    if (tk_logger::exists() && tk_logger::ref().enabled())
      tk_logger::wlog(tk_log_user, L"%s", line.c_str());
    else
      pending_log_lines_.push_back(line);
  }
  return true;
}

std::string vendrik_convertor::profile_mode_note() const {
  if (profile_files.empty() || profile_named_server_ || !direct_mode) return std::string();
  return "The profile " + shown(profile_files.back()) +
         " names no server and runs in direct mode (the mode of the last run, when it sets none); "
         "for a T-SQL script, put the line 'direct mode=0' under [MS SQL Server settings] in it.";
}

bool vendrik_convertor::store_profile_file(const std::wstring& path) const {
  udb_profile profile;
  store_profile(profile);
  return profile.store(path);
}
