#include "app/console/korvelt_services.h"

#include <cstdio>
#include <string>

#include "TK/tk_log.h"
#include "app/console/korvelt.h"

void korvelt_front_end::progress_line(const std::wstring& line) {
  // The run has logged its lines already.
  if (silent) return;
  std::string text = korvelt_console_text(line);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void korvelt_front_end::error_box(const std::string& text) {
  tk_logger::log(tk_log_user, "ERROR:\n%s", text.c_str());
  if (silent) return;
  std::fflush(stdout);  // keeps the order of the two streams on a shared terminal
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void korvelt_front_end::error_box_unknown() {
  tk_logger::log(tk_log_user, "ERROR:\nUnknown error");
  if (silent) return;
  std::fflush(stdout);
  std::fputs("ERROR:\nUnknown error\n", stderr);
  std::fflush(stderr);
}

void korvelt_front_end::start_progress_timer(unsigned) {}
