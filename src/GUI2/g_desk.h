// Desktop services of the wizard: the clipboard, the bug-report mail and the
// version of the GUI library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Puts the text on the clipboard. The clipboard's content dies with the
// process, so the text is also saved as the report file; its path, or empty
// when it could not be saved.
std::string tk_copy_to_clipboard2(const std::wstring& text);

struct tk_mail_result {
  std::string saved_path;  // the report file, empty when it could not be saved
  bool launched = false;   // the mail composer was started
};

// Saves the report in the settings folder, then opens the user's mail
// composer (xdg-email) with the subject "Bug report on " + title, the body
// and, when one is configured, the support address as the recipient (a
// mailto URL of its own argument); nothing is sent without the user. The
// composer is not waited for.
tk_mail_result tk_send_bug(const std::string& title, const std::string& body);

// The settings value naming the recipient of bug reports (text, UTF-8).
inline constexpr char tk_support_address_name[] = "support_address";
// The configured support address, blanks around it dropped; empty when none
// is set. Read from the settings each time; the programs never write it.
std::string tk_support_address();

// Starts a program found on PATH with the arguments (argv[0] first); true
// when it started. Tests replace it; an empty function restores posix_spawnp.
using tk_launcher = std::function<bool(const std::vector<std::string>& argv)>;
void tk_set_mail_launcher(tk_launcher launcher);

// Where reports are saved: "<settings folder>/bug-report.txt".
std::string tk_report_path();

// The version of a GUI library as major << 16 | minor; 0 when unknown. Names
// starting with "Qt" answer the running Qt's version.
uint32_t get_dll_version(const wchar_t* library);
