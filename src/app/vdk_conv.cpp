// The converter object: construction, entries, destination.
#include "app/vdk_conv.h"

#include <cerrno>
#include <cstdio>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/vdk_dest.h"
#include "app/vdk_script.h"

#include <sys/stat.h>

namespace {

// Whether two paths name one existing file, however they are written.
bool same_file(const std::wstring& a, const std::wstring& b) {
  struct stat sa, sb;
  std::string pa = tk_wstring_to_ansi(a, -1), pb = tk_wstring_to_ansi(b, -1);
  if (stat(pa.c_str(), &sa) != 0 || stat(pb.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

udb_converter::udb_converter() { tk_logger::log(2, "udb_converter::ctor"); }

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

std::vector<std::wstring> mssql_converter_impl::get_databases() {
  engine.connect(host, user, password);  // fails: direct mode is not available
  return engine.databases;
}

vendrik_convertor::vendrik_convertor() : tk_serializer("Software\\Corvantis\\Pellador") {
  tk_logger::log(2, "vendrik_convertor::ctor");
  serialize(false);
}

vendrik_convertor::~vendrik_convertor() {
  tk_logger::log(2, "vendrik_convertor::dtor");
  serialize(true);
}

std::string vendrik_convertor::get_title() const {
  char title[64];
  std::snprintf(title, sizeof title, "Pellador %d.%d %s", 1, 3, "");
  return title;
}

void vendrik_convertor::get_sps(entry_list& list) {
  if (direct_mode) {
    engine.connect(host, user, password);  // fails: direct mode is not available
    return;
  }
  get_sps_from_script(list);
}

void vendrik_convertor::get_sps_from_script(entry_list& list) { read_script_entries(source, list, entries); }

void vendrik_convertor::check_dest() {
  tk_logger::log(1, "vendrik_convertor::check_dest");
  std::wstring dest = destination;
  common_check_dest(dest);
  // Writing the output over the script it is read from would destroy it.
  if (!direct_mode && !source.empty() && same_file(source, dest))
    throw tk_exception("Destination file is the source script itself.\nPlease give another destination file name.", 1);
  // A link to nothing is refused before anything is created. An old file
  // stays until the run replaces it (vdk_output).
  vdk_dest_target(tk_wstring_to_ansi(dest, -1));
}
