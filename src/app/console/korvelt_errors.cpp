// Console presentation of the error reporter: no questions, the level decides
// whether the process goes on.
#include <cstdio>
#include <cstdlib>

#include "TK/tk_log.h"
#include "app/console/korvelt.h"
#include "app/run/vdk_conv.h"

namespace {

// A log writer still held gets its lines now, unless its file is refused.
[[noreturn]] void exit_failed() {
  if (vendrik_convertor::exists()) vendrik_convertor::ref().settle_log();
  std::exit(-1);
}

// Each newline also flushes standard output.
void print_line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

void korvelt_error_handler::handle(const tk_exception& e, int /*final*/) {
  tk_logger::log(tk_log_trace, "error_handler::handle");
  if (e.level() == tk_level_internal) {
    tk_logger::log(tk_log_user, "Internal error:\n%s", e.message().c_str());
    print_line("Internal error: " + e.message());
    exit_failed();  // no unwinding: the settings of the previous run stay
  }
  std::string text = compose(e);
  tk_logger::log(tk_log_user, "Error:\n%s", text.c_str());
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (!silent) {
    print_line("Error:");
    print_line(text);
  }
  if (e.level() == tk_level_fail) {
    tk_logger::log(tk_log_detail, "Got 1-level error");
    exit_failed();
  }
  tk_logger::log(tk_log_detail, "Got 0-level error");
}
