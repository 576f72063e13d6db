// The console program's own interfaces: its option parser, usage text,
// fatal-message exit and error presentation.
#pragma once

#include <string>

#include "app/run/err_hand.h"

// Prints the text on standard error unless the converter is silent, logs it
// and ends the process with status -1 without unwinding, so no settings are
// written back.
[[noreturn]] void exit_with_message(const std::string& text);

// The usage text, formatted with the program's version.
std::string korvelt_usage_text();

// Which of the run's paths no option named: they are the remembered
// settings' (the last run's).
struct korvelt_remembered_paths {
  bool source = false;
  bool destination = false;
};

// Applies the options over the converter's settings. False when an argument
// is no option; ends the process on --help and on a missing source or
// destination. `remembered`, when given, tells which paths the options left
// as the settings had them; `unknown`, when given, gets the line that names
// the first argument no option takes.
bool parse_cmd_line(int argc, const char* const* argv, korvelt_remembered_paths* remembered = nullptr,
                    std::string* unknown = nullptr);

// The line naming an argument no option takes: an option by its name alone,
// so that a mistyped password option shows no value.
std::string korvelt_unknown_argument_text(const char* argument);

// The console lines that name the paths taken from the remembered settings,
// so that a run without --dest says which file it writes over.
std::wstring korvelt_remembered_text(const korvelt_remembered_paths& remembered, const std::wstring& source,
                                     const std::wstring& destination);

// Stores the settings for the next run at the end of one whose output was
// written; when that fails, one line naming the settings file and the reason
// goes to standard error (unless silent) and the run's status stands.
void korvelt_store_settings();

// Wide text as the console shows it (UTF-8); characters that have no
// encoding become '?'.
std::string korvelt_console_text(const std::wstring& text);

// Console presentation of the error reporter: no questions, the level decides
// whether the process goes on.
class korvelt_error_handler : public error_handler {
 public:
  using error_handler::error_handler;
  void handle(const tk_exception& e, int final) override;
};
