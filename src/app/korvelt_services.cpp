// The console's answers to the services a conversion run asks of its front
// end. Kept apart so that a program may link its own answers instead.
#include <cstdio>
#include <string>

#include "TK/tk_log.h"
#include "app/korvelt.h"
#include "app/vdk_conv.h"

void vdk_progress_line(const std::wstring& line) {
  // The run has logged the line already.
  if (vendrik_convertor::ref().is_silent()) return;
  std::string text = korvelt_console_text(line);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void vdk_error_box(const std::string& text) {
  tk_logger::log(3, "ERROR:\n%s", text.c_str());
  if (vendrik_convertor::ref().is_silent()) return;
  std::fflush(stdout);  // keeps the order of the two streams on a shared terminal
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void vdk_error_box_unknown() {
  tk_logger::log(3, "ERROR:\nUnknown error");
  if (vendrik_convertor::ref().is_silent()) return;
  std::fflush(stdout);
  std::fputs("ERROR:\nUnknown error\n", stderr);
  std::fflush(stderr);
}

// The console shows no progress display to refresh.
void vdk_start_progress_timer(unsigned) {}
