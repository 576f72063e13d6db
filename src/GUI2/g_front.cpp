#include "GUI2/g_front.h"

#include "GUI2/g_wiz_sh.h"

void wizard_front_end::progress_line(const std::wstring& line) {
  if (wizard_shell::exists()) wizard_shell::ref().write_log(line);
}

void wizard_front_end::error_box(const std::string& text) { wizard_shell::error(text); }

void wizard_front_end::error_box_unknown() { wizard_shell::error(std::wstring(L"Unknown exception")); }

void wizard_front_end::start_progress_timer(unsigned interval_ms) {
  if (wizard_shell::exists()) wizard_shell::ref().start_timer(interval_ms);
}
