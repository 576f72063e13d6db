// The welcome page: the choice between a database and a script, and the
// loading of a profile.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Controls of the welcome page.
enum welcome_ctrl {
  welcome_ctrl_load = 1115,
  welcome_ctrl_link = 1320,
  welcome_ctrl_direct = 1329,
  welcome_ctrl_script = 1330,
  welcome_ctrl_title = 1337,
};

// (description, pattern) pairs of a file dialog.
using file_filters = std::vector<std::pair<std::wstring, std::wstring>>;

// Splits "Description|pattern|...|" into its pairs; a last description
// without a pattern is dropped.
file_filters split_filter(const std::wstring& filter);

class welcome_view {
 public:
  virtual ~welcome_view() = default;
  // Checks "Load from &MS SQL database" (true) or "Load from &T-SQL script".
  virtual void check_direct(bool direct) = 0;
  virtual bool direct_checked() const = 0;
  // The open-file dialog; nothing when the user cancelled.
  virtual std::optional<std::wstring> open_file(const file_filters& filters, const std::wstring& title) = 0;
};

class vendrik_convertor;

class welcome_logic {
 public:
  // The converter holds the run's settings; it must outlive the page.
  welcome_logic(welcome_view& view, vendrik_convertor& conv) : view_(view), conv_(conv) {}

  // Every activation. True.
  bool show();
  // The radio buttons follow the converter's direct_mode.
  void set_source_choice();
  // Stores the choice: 0 (the connection page) in direct mode, 106 (the
  // source and destination page) in script mode.
  int on_next();
  // The page that Next leads to for the choice shown, without storing it.
  int next_id() const;
  // "&Load Settings...": loads a chosen profile. 0. A profile that cannot be
  // read throws after the radio buttons followed what it changed.
  int on_load();

  std::wstring profile_ext = L"vdkc";

 private:
  welcome_view& view_;
  vendrik_convertor& conv_;
};
