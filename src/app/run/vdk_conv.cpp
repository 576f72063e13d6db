// The converter object: construction, entries, destination.
#include "app/run/vdk_conv.h"

#include <climits>
#include <cerrno>
#include <cstdio>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "UDB/udb_db.h"
#include "app/run/vdk_db_source.h"
#include "app/run/vdk_dest.h"
#include "app/run/vdk_script.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether two paths name one existing file, however they are written.
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool same_file(const std::wstring& a, const std::wstring& b) {
  return same_file(tk_wstring_to_ansi(a, -1), tk_wstring_to_ansi(b, -1));
}

std::string folder_and_name(const std::string& path, std::string& folder) {
  size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a create through the path would make: a symbolic link to nothing
// leads to its target's name; any other path stays as it is.
std::string created_name(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || stat(path.c_str(), &st) == 0) break;
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target) break;
    std::string next(target, static_cast<size_t>(n));
    std::string folder;
    folder_and_name(path, folder);
    path = next[0] == '/' ? next : folder + "/" + next;
  }
  return path;
}

// As same_file, and also two names of one file yet to be made: the same
// last name in one folder.
bool same_file_or_name(const std::string& first, const std::string& second) {
  std::string a = created_name(first), b = created_name(second);
  struct stat sa, sb;
  bool a_exists = lstat(a.c_str(), &sa) == 0, b_exists = lstat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) return same_file(a, b);
  if (a_exists || b_exists) return false;
  std::string folder_a, folder_b;
  std::string name_a = folder_and_name(a, folder_a), name_b = folder_and_name(b, folder_b);
  return !name_a.empty() && name_a == name_b && same_file(folder_a, folder_b);
}

// A pipe, socket or device (a terminal): the log and the output may share
// it, as they share a console.
bool written_in_place(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

const char vdk_dest_is_settings_message[] =
    "Destination file is the settings file.\nPlease give another destination file name.";

void vdk_check_dest_not_settings(const std::wstring& destination) {
  if (!destination.empty() && same_file_or_name(tk_wstring_to_ansi(destination, -1), tk_settings_path()))
    throw tk_exception(vdk_dest_is_settings_message, 1);
}

const char vdk_dest_is_profile_message[] =
    "Destination file is the profile file itself.\nPlease give another destination file name.";

void vdk_check_dest_not_profile(const std::wstring& destination, const std::vector<std::wstring>& profiles) {
  if (destination.empty()) return;
  const std::string dest = tk_wstring_to_ansi(destination, -1);
  for (const std::wstring& profile : profiles) {
    if (same_file_or_name(dest, tk_wstring_to_ansi(profile, -1))) throw tk_exception(vdk_dest_is_profile_message, 1);
  }
}

udb_converter::udb_converter() { tk_logger::log(tk_log_trace, "udb_converter::ctor"); }

udb_converter::~udb_converter() = default;

std::wstring udb_converter::get_current_name() const {
  std::lock_guard<std::mutex> lock(name_lock_);
  return current_name_;
}

void udb_converter::set_current_name(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(name_lock_);
  current_name_ = name;
}

mssql_converter_impl::mssql_converter_impl() = default;

mssql_converter_impl::~mssql_converter_impl() = default;

std::vector<std::wstring> mssql_converter_impl::get_databases() { return engine.get_contents(); }

void mssql_converter_impl::connect_server(const std::wstring& database) {
  if (!database.empty()) {
    tk_logger::wlog(tk_log_trace, L"Connecting to non-default DB '%s'", database.c_str());
    tk_logger::wlog(tk_log_trace, L"mssql_converter_impl::connect_mssql_server(%s)", database.c_str());
    engine.connect(host, user, password, database, true);
    return;
  }
  tk_logger::log(tk_log_trace, "mssql_converter_impl::connect_mssql_server");
  if (windows_auth)
    engine.connect(host, true);
  else
    engine.connect(host, user, password, true);
}

vendrik_convertor::vendrik_convertor() : tk_serializer(tk_settings_key) {
  tk_logger::log(tk_log_trace, "vendrik_convertor::ctor");
  serialize(false);
}

vendrik_convertor::~vendrik_convertor() {
  tk_logger::log(tk_log_trace, "vendrik_convertor::dtor");
  if (!settings_stored_) serialize(true);
}

std::string vendrik_convertor::get_title() const {
  char title[64];
  std::snprintf(title, sizeof title, "Pellador %d.%d %s", 1, 3, "");
  return title;
}

void vendrik_convertor::get_sps(entry_list& list) { chosen_entry_source()->read(list); }

// The source database, opened for reading without its views.
db_entry_source::opener vendrik_convertor::source_opener() {
  return [this] { return engine.open_db(source, UDB_OPEN_CONVERT, L""); };
}

std::unique_ptr<entry_source> vendrik_convertor::chosen_entry_source() {
  if (direct_mode) return std::make_unique<db_entry_source>(source_opener(), entries);
  return std::make_unique<script_entry_source>(source, entries, other_batches, entry_failures);
}

void vendrik_convertor::check_dest() {
  tk_logger::log(tk_log_detail, "vendrik_convertor::check_dest");
  std::wstring dest = destination;
  common_check_dest(dest);
  // Writing the output over the script it is read from would destroy it.
  if (!direct_mode && !source.empty() && same_file(source, dest))
    throw tk_exception("Destination file is the source script itself.\nPlease give another destination file name.", 1);
  vdk_check_dest_not_settings(dest);
  vdk_check_dest_not_profile(dest, profile_files);
  // A link to nothing is refused before anything is created. An old file
  // stays until the run replaces it (vdk_output).
  vdk_dest_target(tk_wstring_to_ansi(dest, -1));
  check_log_file();
}

void vendrik_convertor::check_log_file() {
  if (!tk_logger::exists()) return;
  tk_logger& logger = tk_logger::ref();
  if (logger.enabled()) {
    const std::string& log = logger.path();
    const char* refusal = nullptr;
    if (!direct_mode && !source.empty() && same_file_or_name(log, tk_wstring_to_ansi(source, -1))) {
      refusal = "Log file is the source script itself.\nPlease give another log file name.";
    } else if (!destination.empty() && !written_in_place(log) &&
               same_file_or_name(log, tk_wstring_to_ansi(destination, -1))) {
      refusal = "Log file is the destination file itself.\nPlease give another log file name.";
    } else if (same_file_or_name(log, tk_settings_path())) {
      refusal = "Log file is the settings file.\nPlease give another log file name.";
    } else {
      for (const std::wstring& profile : profile_files) {
        if (same_file_or_name(log, tk_wstring_to_ansi(profile, -1)))
          refusal = "Log file is the profile file itself.\nPlease give another log file name.";
      }
    }
    if (refusal != nullptr) {
      // Nothing more goes into that file, not even this error; the lines
      // kept wait for another log file.
      logger.discard();
      throw tk_exception(refusal, 1);
    }
    for (const std::wstring& line : pending_log_lines_) tk_logger::wlog(tk_log_user, L"%s", line.c_str());
    pending_log_lines_.clear();
  }
  logger.release();
}

void vendrik_convertor::settle_log() noexcept {
  try {
    check_log_file();
  } catch (...) {
    // Refused: the log was dropped.
  }
}
