#include "app/wizard/vdk_srcdst.h"

#include <sys/stat.h>
#include <unistd.h>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/vdk_conv.h"
#include "app/run/vdk_dest.h"
#include "app/wizard/vdk_same_file.h"

namespace {

const wchar_t kDirectExplain[] =
    L"Specify MS SQL database name and destination file. Drop down the combo box to see all available MS SQL "
    L"databases (you must have sufficient permissions).";
const wchar_t kScriptExplain[] = L"On this page you need to specify source T-SQL script and the destination file.";

// An existing regular file, links followed: what the overwrite question is about.
bool is_regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A log file the page has not checked gets nothing until it has: the log
// writer is held unless it goes on writing the file it writes now.
void hold_unchecked_log(const std::string& log_file) {
  if (log_file.empty() || !tk_logger::exists()) return;
  tk_logger& logger = tk_logger::ref();
  const bool live = logger.enabled() && !logger.held();
  if (!live || logger.path() != log_file) logger.hold();
}

}  // namespace

const std::vector<browse_info>& sel_file_browse_infos() {
  static const std::vector<browse_info> table = {
      {sel_ctrl_dest_browse, sel_ctrl_dest, true, L"Select Output File",
       {{L"Script Files (.sql)", L"*.sql"}, {L"All Files (*.*)", L"*.*"}}, L"sql"},
      {sel_ctrl_log_browse, sel_ctrl_log, false, L"Select Log File",
       {{L"Log Files (.log)", L"*.log"}, {L"All Files (*.*)", L"*.*"}}, L""},
      {sel_ctrl_script_browse, sel_ctrl_script, true, L"Select Input File",
       {{L"T-SQL Script Files (.sql)", L"*.sql"}, {L"All Files (*.*)", L"*.*"}}, L"sql"},
  };
  return table;
}

std::wstring propose_sql_name(const std::wstring& path) {
  size_t slash = path.rfind(L'/');
  size_t name_start = slash == std::wstring::npos ? 0 : slash + 1;
  size_t dot = path.rfind(L'.');
  // A leading dot belongs to the name (a hidden file), not to an extension.
  bool has_ext = dot != std::wstring::npos && dot > name_start;
  return (has_ext ? path.substr(0, dot) : path) + L".sql";
}

bool sel_file_logic::page_init() {
  tk_logger::log(tk_log_detail, "sel_file_page::page_init");
  bool direct = conv_.direct_mode;
  view_.set_text(sel_ctrl_explain, direct ? kDirectExplain : kScriptExplain);
  view_.set_text(sel_ctrl_source_label, direct ? L"M&S SQL database:" : L"&T-SQL script file:");
  view_.show_ctrl(sel_ctrl_db_combo, direct);
  view_.show_ctrl(sel_ctrl_script, !direct);
  view_.show_ctrl(sel_ctrl_script_browse, !direct);
  if (!conv_.log_file.empty()) view_.set_text(sel_ctrl_log, page_text(conv_.log_file));
  if (!combo_filled) view_.clear_combo();
  tk_logger::wlog(tk_log_detail, L"dest_name=%s", conv_.destination.c_str());
  if (!conv_.source.empty() || !conv_.destination.empty()) {
    view_.set_text(direct ? sel_ctrl_db_combo : sel_ctrl_script, conv_.source);
    view_.set_text(sel_ctrl_dest, propose_sql_name(conv_.destination.empty() ? conv_.source : conv_.destination));
  }
  return true;
}

std::wstring sel_file_logic::get_sql_title() {
  tk_logger::log(tk_log_detail, "sel_file_page::get_sql_title");
  std::wstring text = view_.get_text(sel_ctrl_db_combo);
  if (text.empty()) {
    tk_logger::log(tk_log_trace, "Failed to exract text of selected item");
    return text;
  }
  tk_logger::wlog(tk_log_detail, L"text=%s", text.c_str());
  return text;
}

void sel_file_logic::read_back() {
  conv_.source = conv_.direct_mode ? get_sql_title() : view_.get_text(sel_ctrl_script);
  conv_.destination = view_.get_text(sel_ctrl_dest);
  const std::string log_file = tk_wstring_to_ansi(view_.get_text(sel_ctrl_log), -1);
  hold_unchecked_log(log_file);
  conv_.set_logfile(log_file);
}

int sel_file_logic::on_next() {
  try {
    return check_fields();
  } catch (const tk_exception& e) {
    host_.error(page_error_text(e));
    return -1;
  }
}

int sel_file_logic::check_fields() {
  read_back();
  if (conv_.source.empty()) {
    host_.message(conv_.direct_mode ? L"You should enter MS SQL database name"
                                   : L"You should enter name of T-SQL script file");
    return -1;
  }
  if (conv_.destination.empty()) {
    host_.message(L"You should enter PostgreSQL script file name");
    return -1;
  }
  if (conv_.direct_mode) {
    if (!conv_.engine.is_db_exist(conv_.source)) {
      host_.message(L"MS SQL database does not exist");
      return -1;
    }
  } else if (!tk_is_file_exist2(conv_.source, 0x4000)) {
    std::string cause = tk_no_file_cause(tk_wstring_to_utf8(conv_.source));
    host_.message(L"T-SQL script file does not exist" + (cause.empty() ? L"" : L": " + tk_utf8_to_wstring(cause)));
    return -1;
  }
  common_check_dest(conv_.destination);
  // Never ask to replace, or delete, the script the entries come from.
  if (!conv_.direct_mode) vdk_check_dest_not_source(conv_.source, conv_.destination);
  vdk_check_dest_not_settings(conv_.destination);
  vdk_check_dest_not_profile(conv_.destination, conv_.profile_files);
  // The console's check of the log file (not the script, the destination or
  // a profile), with its texts.
  conv_.check_log_file();
  std::string dest = tk_wstring_to_ansi(conv_.destination, -1);
  if (!is_regular_file(dest)) return 0;
  // The old file stays until a run that converts replaces it (vdk_output).
  if (!host_.question(L"Destination file already exists. Overwrite?")) return -1;
  return 0;
}

int sel_file_logic::on_back() {
  bool direct = conv_.direct_mode;
  try {
    read_back();
  } catch (const tk_exception& e) {
    host_.error(page_text(e.message()));
    return -1;
  }
  combo_filled = false;
  return direct ? 118 : 103;
}

void sel_file_logic::on_dropdown() {
  tk_logger::log(tk_log_detail, "sel_file_page::on_dropdown");
  if (!combo_filled) {
    try {
      for (const std::wstring& name : conv_.get_databases()) view_.add_combo_item(name);
      combo_filled = true;
    } catch (const tk_exception& e) {
      host_.error(page_text(e.message()));
      return;
    }
  }
  if (conv_.source.empty()) return;
  std::vector<std::wstring> items = view_.combo_items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (udb_starts_with(items[i], conv_.source, false)) {
      view_.select_combo_item(static_cast<int>(i));
      return;
    }
  }
}

void sel_file_logic::on_sel_change() {
  tk_logger::log(tk_log_detail, "sel_file_page::on_sel_change");
  // The destination follows the chosen database, in the folder it names.
  std::wstring dest = view_.get_text(sel_ctrl_dest);
  size_t slash = dest.rfind(L'/');
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : dest.substr(0, slash + 1);
  std::wstring title = get_sql_title();
  if (!title.empty()) view_.set_text(sel_ctrl_dest, propose_sql_name(folder + title));
  conv_.selected_names.clear();
  conv_.selected_tables.clear();
  conv_.selected_views.clear();
  conv_.available_queries.clear();
}

void sel_file_logic::on_browse(int button) {
  for (const browse_info& info : sel_file_browse_infos()) {
    if (info.button != button) continue;
    std::optional<std::wstring> path = view_.browse(info, view_.get_text(info.field));
    if (path) view_.set_text(info.field, *path);
    return;
  }
}
