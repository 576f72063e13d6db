// File dialogs of the wizard pages: open an existing file, or save under a
// name that gets a default extension when it lacks it. Qt's own dialog, no
// overwrite prompt, opened in the folder of the initial path (the process's
// current directory is left alone), in its detail view with the size, type
// and date of each file.
#pragma once

#include <QStringList>
#include <string>
#include <utility>

class QFileDialog;
class QWidget;

// (filter, title). The filter lists description and pattern texts, each
// ended by L'\0' (see `filter_from_bars`).
using filter_title = std::pair<std::wstring, std::wstring>;

// "Profile Files (.%s)|*.%s|All Files (*.*)|*.*|" style: each bar ends a text.
// `ext` fills every "%s".
std::wstring filter_from_bars(const std::wstring& bars, const std::wstring& ext = std::wstring());

// Qt name filters for a filter: the description's text is kept as shown,
// "*.*" matches every file.
QStringList name_filters(const std::wstring& filter);

// The save dialog's rule: `ext` (with its dot) is appended unless it occurs
// anywhere in `name` (case-sensitive).
std::wstring add_default_ext(const std::wstring& name, const std::wstring& ext);

class file_dialog {
 public:
  file_dialog(QWidget* owner, const filter_title& filter, const std::wstring& initial_path);
  virtual ~file_dialog() = default;
  file_dialog(const file_dialog&) = delete;
  file_dialog& operator=(const file_dialog&) = delete;

  // Shows the dialog; true when a file was chosen (its path in `file_name`).
  virtual bool show() = 0;

  // The proposed name on entry (no folder, no extension); the chosen path after.
  const std::wstring& file_name() const { return file_name_; }
  const std::wstring& initial_dir() const { return initial_dir_; }

 protected:
  bool run(bool save);

  QWidget* owner_;
  std::wstring filter_;
  std::wstring title_;
  std::wstring file_name_;
  std::wstring initial_dir_;
};

class open_file_dialog : public file_dialog {
 public:
  using file_dialog::file_dialog;
  bool show() override;
};

class save_file_dialog : public file_dialog {
 public:
  // `default_ext` with or without its dot; null is an internal error.
  save_file_dialog(QWidget* owner, const filter_title& filter, const std::wstring& initial_path,
                   const wchar_t* default_ext);
  bool show() override;
  const std::wstring& default_ext() const { return default_ext_; }

 private:
  std::wstring default_ext_;
};
