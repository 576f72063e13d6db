// The console's way out on a fatal message, apart from the option parser so
// that a harness can link the parser with an exit of its own.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TK/tk_log.h"
#include "app/console/korvelt.h"
#include "app/run/vdk_conv.h"

void exit_with_message(const std::string& text) {
  tk_logger::log(tk_log_user, "%s", text.c_str());
  if (!vendrik_convertor::ref().is_silent()) {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  vendrik_convertor::ref().settle_log();
  std::exit(-1);
}
