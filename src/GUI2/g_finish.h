// The finish page: the outcome of the run (success, or the errors reported)
// and saving this conversion's settings as a profile. The logic works over a
// small view interface, so it runs without widgets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "GUI2/g_wiz_pg.h"
#include "TK/tk_excep.h"
#include "TK/tk_singl.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

inline constexpr wchar_t kFinishSuccessText[] =
    L"Wizard has converted MS SQL stored procedures into\nPostgreSQL format successfully.\n\n"
    L"Click 'Finish' to exit the wizard.";
inline constexpr wchar_t kFinishErrorText[] =
    L"There were some errors while converting the database.\nClick 'Finish' to exit the wizard.";
inline constexpr wchar_t kFinishTitle[] = L"Conversion is Completed";
inline constexpr wchar_t kSaveSettingsLabel[] = L"&Save Settings...";
inline constexpr wchar_t kSelectProfileTitle[] = L"Select Profile";
// The finish page lists the first errors reported, no more.
inline constexpr size_t kFinishMaxErrors = 20;

// What the page shows.
struct finish_display {
  std::wstring message;  // the success or the error text
  bool show_list = false;
  std::wstring list;  // each error on one line, then an empty line
};

// With errors, the error text and the list: each error's line feeds become
// blanks and "\r\n\r\n" follows it.
finish_display gui_finish_compose(const std::vector<std::string>& errors, const std::wstring& success_text,
                                  const std::wstring& error_text);

// "Profile Files (.<ext>)|*.<ext>|All Files (*.*)|*.*|" for an extension of
// 3 or 4 characters; any other length is a broken invariant.
std::wstring gui_finish_profile_filter(const std::wstring& profile_ext);

class finish_view {
 public:
  virtual ~finish_view() = default;
  // Cancel and Help off.
  virtual void disable_cancel_and_help() = 0;
  virtual void show(const finish_display& display) = 0;
  // The save-file dialog; no value when the user cancelled.
  virtual std::optional<std::wstring> ask_save_path(const std::wstring& filter, const std::wstring& title,
                                                    const std::wstring& default_ext) = 0;
};

// What the page saves a profile with: the converter's store_profile_file.
class finish_profile_store {
 public:
  virtual ~finish_profile_store() = default;
  virtual void store(const std::wstring& path) = 0;
};

class finish_logic {
 public:
  finish_logic(finish_view& view, std::wstring success_text, std::wstring error_text, std::wstring profile_ext);

  // Shows the outcome for the errors reported so far. True.
  bool page_init(const std::vector<std::string>& errors);
  // "Save Settings...": asks for a path and stores the profile there. 0.
  int on_store(finish_profile_store& store);

 private:
  finish_view& view_;
  std::wstring success_text_;
  std::wstring error_text_;
  std::wstring profile_ext_;
};

// The finish page (116): no header, the watermark on its left, only Finish.
class gui_finish_page : public wizard_page, public finish_view {
 public:
  gui_finish_page(std::wstring success_text, std::wstring error_text, std::wstring profile_ext,
                  QWidget* parent = nullptr);

  bool page_init() override;
  // "Save Settings...".
  int on_store();

  void disable_cancel_and_help() override;
  void show(const finish_display& display) override;
  std::optional<std::wstring> ask_save_path(const std::wstring& filter, const std::wstring& title,
                                            const std::wstring& default_ext) override;

  QLabel* text_label() const { return text_; }
  QPlainTextEdit* error_list() const { return list_; }
  QPushButton* save_button() const { return save_; }

 protected:
  virtual finish_profile_store& profile_store() = 0;

 private:
  QLabel* title_;
  QLabel* text_;
  QPlainTextEdit* list_;
  QPushButton* save_;
  finish_logic logic_;
};

// Saves the profile through the process's converter.
template <class t_converter>
class gui_finish_page_t : public gui_finish_page, private finish_profile_store {
 public:
  using gui_finish_page::gui_finish_page;

 protected:
  finish_profile_store& profile_store() override { return *this; }

 private:
  void store(const std::wstring& path) override {
    if (!tk_singleton<t_converter>::exists()) throw tk_mail_assertion("..\\TK/tk_singl", 64);
    tk_singleton<t_converter>::ref().store_profile_file(path);
  }
};
