// KORVELT: converts T-SQL routines to PostgreSQL from the command line.
#include <malloc.h>

#include <cstdio>
#include <exception>
#include <string>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"
#include "app/console/korvelt_services.h"
#include "app/run/vdk_conv.h"
#include "app/run/vdk_dest.h"

namespace {

// A run reads, converts and writes megabytes in buffers that come and go:
// the heap keeps what is freed for the next routine instead of handing it
// back to the system and faulting it in again.
void keep_heap() {
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  keep_heap();
  // Nothing is logged until a log file is chosen, and nothing reaches that
  // file before check_dest has made sure it is not the source or destination.
  // An interrupted run leaves no half-written output beside the destination.
  vdk_remove_temp_on_signals();
  tk_logger logger(nullptr, false, 3, false);
  logger.hold();
  korvelt_error_handler handler(k_error_table_size, k_error_table);
  korvelt_front_end front_end;
  vendrik_convertor conv;
  conv.set_front_end(&front_end);
  try {
    if (argc == 1) exit_with_message(korvelt_usage_text());
    korvelt_remembered_paths remembered;
    std::string unknown;
    if (!parse_cmd_line(argc, argv, &remembered, &unknown)) exit_with_message(unknown + "\n" + korvelt_usage_text());
    front_end.silent = conv.is_silent();
    // Before anything is read or written.
    front_end.progress_line(korvelt_remembered_text(remembered, conv.source, conv.destination));

    if (conv.direct_mode) {
      front_end.progress_line(L"Connecting to MS SQL server...");
      try {
        // The server's default database: the source is checked next, with
        // the console's own message.
        conv.connect_server(L"");
      } catch (const tk_exception& e) {
        // A profile that names no server may have meant a script.
        std::string note = conv.profile_mode_note();
        if (note.empty()) throw;
        tk_exception noted(handler.compose(e) + "\n" + note, e.level());
        throw noted;
      }
      front_end.progress_line(L"done\n");
      if (!conv.engine.is_db_exist(conv.source))
        exit_with_message("Database '" + korvelt_console_text(conv.source) + "' does not exist");
    } else if (!tk_is_file_exist2(conv.source, 0x4000)) {
      std::string cause = tk_no_file_cause(tk_wstring_to_utf8(conv.source));
      exit_with_message("File '" + korvelt_console_text(conv.source) + "' does not exist" +
                        (cause.empty() ? "" : ": " + cause));
    }

    conv.check_dest();
    {
      entry_list list;
      front_end.progress_line(L"Reading MS SQL stored procedures and functions...");
      conv.get_sps(list);
      front_end.progress_line(L"done\n");
      conv();
    }
    korvelt_store_settings();
    // The run's error is on the console; the old destination was kept.
    if (conv.ended_by_exception) return -1;
    // Lines lost after the output was written fail the run all the same.
    if (std::string lost = tk_logger::failure(); !lost.empty()) {
      if (!front_end.silent) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", lost.c_str());
      }
      return -1;
    }
  } catch (const tk_exception& e) {
    handler.handle(e, 0);  // levels 1 and 2 end the process here
    conv.settle_log();
    return -1;
  } catch (const std::exception& e) {
    exit_with_message(e.what());
  }
  return 0;
}
