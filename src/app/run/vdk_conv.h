// The converter: settings, the entries found in the source, the progress of
// a run, and the run itself (its call operator).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "MSS/mss_engine.h"
#include "TK/tk_regk.h"
#include "TK/tk_singl.h"
#include "TK/tk_threa.h"
#include "app/run/udb_prof.h"
#include "app/run/vdk_db_source.h"
#include "app/run/vdk_entries.h"
#include "app/run/vdk_entry_source.h"
#include "app/run/vdk_front_end.h"

using wstring_pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Refused as a destination: the settings file kept between runs.
extern const char vdk_dest_is_settings_message[];
// Throws a level-1 tk_exception (vdk_dest_is_settings_message) when the
// destination is the settings file (tk_settings_path), by any name (links
// included, or one name of a file yet to be made).
void vdk_check_dest_not_settings(const std::wstring& destination);

// Refused as a destination: a profile the run was read from.
extern const char vdk_dest_is_profile_message[];
// Throws a level-1 tk_exception (vdk_dest_is_profile_message) when the
// destination is one of the profiles, by any name (links included).
void vdk_check_dest_not_profile(const std::wstring& destination, const std::vector<std::wstring>& profiles);

// Generic converter settings and the progress of a run.
class udb_converter : public tk_converter {
 public:
  udb_converter();
  ~udb_converter() override;

  void load_profile(const udb_profile& profile);
  void store_profile(udb_profile& profile) const;

  // The name of the entry at hand: written by the run, read by the progress
  // display from another thread.
  std::wstring get_current_name() const;
  void set_current_name(const std::wstring& name);

  int32_t mode = 0;
  std::atomic<uint32_t> total{0};
  std::atomic<uint32_t> done{0};
  std::atomic<uint64_t> inner_total{0};
  std::atomic<uint64_t> inner_done{0};
  std::vector<std::wstring> selected_names;
  wstring_pairs selected_tables;
  wstring_pairs selected_views;
  wstring_pairs available_queries;
  bool only_definitions = false;
  bool skip_indexes = false;

 private:
  mutable std::mutex name_lock_;
  std::wstring current_name_;
};

// The SQL Server side of the converter.
class mssql_converter_impl {
 public:
  mssql_converter_impl();
  ~mssql_converter_impl();

  void load_profile(const udb_profile& profile);
  void store_profile(udb_profile& profile) const;
  std::vector<std::wstring> get_databases();
  // Connects the engine, for both programs. With a database named (the
  // wizard's connection page names the source): to that database with the
  // login, whatever the authentication. Without: to the server, by Windows
  // or SQL Server authentication.
  void connect_server(const std::wstring& database);

  bool windows_auth = false;
  std::wstring mss_schema;
  mss_dump_options dump_options;
  mss_engine engine{0};
  std::wstring host;
  std::wstring user;
  std::wstring password;  // kept in memory only: never stored in settings, profiles or the log
};

class vendrik_convertor : public udb_converter,
                          public mssql_converter_impl,
                          public tk_serializer,
                          public tk_singleton<vendrik_convertor> {
 public:
  vendrik_convertor();
  ~vendrik_convertor() override;

  // The conversion run over the entries of the source the settings choose;
  // the call operator is what a worker thread calls.
  void operator()() override { run(); }
  void run();
  // The run over the entries of `from`, which must outlive it.
  void run(entry_source& from);
  bool is_done() override { return false; }
  void finish() override {}
  void set_silent(bool value) override { silent = value; }

  // Fills the list and `entries` from the source the settings choose: the
  // functions, procedures and triggers of the source database (the engine
  // must be connected) or the routines of the script.
  void get_sps(entry_list& list);
  // Validates the destination; the file itself is left to the run. Ends
  // with check_log_file.
  void check_dest();
  // The log file may be neither the source script, the destination, a
  // profile read nor the settings file, by any name (links included, or one
  // name of a file yet to be made): a level-1 error that drops the log
  // writer's held lines and disables it. Otherwise the lines kept for a log
  // not yet open (see load_profile_file) are logged and a held log writer is
  // released.
  void check_log_file();
  // check_log_file without the error, for paths that end the process.
  void settle_log() noexcept;
  // Loads (false) or stores (true) the settings kept between runs.
  bool serialize(bool store);
  // Stores the settings now instead of at destruction. Empty when they were
  // stored; otherwise the message (logged for the user) that names the
  // settings file and why it could not be written: the run's result stands.
  std::string store_settings();
  // A level-1 error when the settings file is a FIFO, a device or a folder,
  // which no run may read or replace.
  void check_settings() const;

  void load_profile(const udb_profile& profile);
  void store_profile(udb_profile& profile) const;
  // Loads the profile and applies it; true. A profile that cannot be read
  // (see udb_profile::load), holds no key the converter knows, or gives one
  // of them a value that is no UTF-8 is a level-1 error naming the file, and
  // nothing of it is applied. Keys and sections it does not know are logged;
  // while no log file is open, those lines wait for check_log_file.
  bool load_profile_file(const std::wstring& path);
  bool store_profile_file(const std::wstring& path) const;
  // For the error of a failed connection in direct mode when profiles were
  // read and none named a server: says that the profile runs in direct mode
  // and how it asks for a script. Empty otherwise.
  std::string profile_mode_note() const;

  std::string get_title() const;

  // The front end the run reports to, not owned: it must outlive every run.
  // Without one (null) the run shows nothing.
  void set_front_end(vdk_front_end* front_end) { front_end_ = front_end; }
  vdk_front_end& front_end() const;

  bool direct_mode = true;
  // Routines read side by side in a run; 0: one per processor, at most 4.
  unsigned entry_workers = 0;
  // Set by a run that a standard or unknown exception ended: the old
  // destination was kept.
  bool ended_by_exception = false;
  entry_map entries;
  std::vector<std::wstring> profile_files;  // the profiles read, which the log may not be
  std::vector<std::string> other_batches;  // the script's batches of no entry, learnt from
  entry_map entry_failures;                 // the script's entries that cannot be converted, and why

 private:
  // Where the entries come from, chosen here alone for the list and the
  // run: the database in direct mode, otherwise the script. Over `entries`,
  // which the list fills and the run reads.
  std::unique_ptr<entry_source> chosen_entry_source();
  db_entry_source::opener source_opener();

  vdk_front_end* front_end_ = nullptr;
  bool settings_stored_ = false;
  bool profile_named_server_ = false;  // by a profile loaded
  std::vector<std::wstring> pending_log_lines_;  // for a log file not yet open
  int settings_error_ = 0;  // of the last open or close of the settings key
};
