// The source and destination page: the database or script to read, the
// PostgreSQL script to write and the log file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/wizard/vdk_welcome.h"
#include "common/page_host.h"

// Controls of the source and destination page.
enum sel_file_ctrl {
  sel_ctrl_script = 1003,
  sel_ctrl_dest = 1004,
  sel_ctrl_log = 1005,
  sel_ctrl_dest_browse = 1104,
  sel_ctrl_log_browse = 1105,
  sel_ctrl_script_browse = 1107,
  sel_ctrl_db_combo = 1302,
  sel_ctrl_dest_label = 1312,
  sel_ctrl_source_label = 1334,
  sel_ctrl_explain = 1340,
};

// What a Browse button shows.
struct browse_info {
  int button;
  int field;
  bool save;  // the save kind of dialog; otherwise open, the file must exist
  std::wstring title;
  file_filters filters;
  std::wstring default_ext;  // without its dot; empty for none
};

const std::vector<browse_info>& sel_file_browse_infos();

// The name a destination field proposes for a path or database name: its
// extension, if any, replaced by ".sql", in the same folder ("Sales" gives
// "Sales.sql", "/d/b.txt" gives "/d/b.sql").
std::wstring propose_sql_name(const std::wstring& path);

class sel_file_view {
 public:
  virtual ~sel_file_view() = default;
  // For the database box: its edit text.
  virtual void set_text(int ctrl, const std::wstring& text) = 0;
  virtual std::wstring get_text(int ctrl) const = 0;
  virtual void show_ctrl(int ctrl, bool show) = 0;
  // The database box's list.
  virtual void clear_combo() = 0;
  virtual void add_combo_item(const std::wstring& text) = 0;
  virtual std::vector<std::wstring> combo_items() const = 0;
  virtual void select_combo_item(int index) = 0;
  // A file dialog with the field's text as the initial name; nothing when
  // the user cancelled.
  virtual std::optional<std::wstring> browse(const browse_info& info, const std::wstring& initial) = 0;
};

class vendrik_convertor;

class sel_file_logic {
 public:
  // The converter holds the run's settings; it must outlive the page.
  sel_file_logic(sel_file_view& view, page_host& host, vendrik_convertor& conv)
      : view_(view), host_(host), conv_(conv) {}

  // Every activation: fills the fields from the converter. True.
  bool page_init();
  // Checks the fields as the console does (the destination's folder by
  // making a file there, the log file by check_log_file) and asks before an
  // existing destination is replaced: 0 to go on, -1 to stay. The log writer
  // is released once its file passed.
  int on_next();
  // Stores the fields: 118 in direct mode, 103 in script mode, -1 to stay.
  int on_back();
  // Stores the fields in the converter and holds the log writer until the
  // log file is checked; a bad log file throws.
  void read_back();
  std::wstring get_sql_title();
  // The database box opens: filled from the server on the first opening.
  void on_dropdown();
  // The user chose a database: the destination follows it and a loaded
  // selection of entries is dropped.
  void on_sel_change();
  void on_browse(int button);

  bool combo_filled = false;

 private:
  int check_fields();

  sel_file_view& view_;
  page_host& host_;
  vendrik_convertor& conv_;
};
