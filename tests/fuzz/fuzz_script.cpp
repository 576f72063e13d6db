// libFuzzer target: the input as a whole script file, read by the script
// reader and converted by one conversion run into a temporary destination.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "TK/tk_excep.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"
#include "app/run/vdk_guard.h"
#include "app/run/vdk_script.h"
#include "app/run/vdk_script_types.h"

namespace {

// Counts the progress lines; a run that ends in an error box is a fault.
class counting_front_end : public vdk_front_end {
 public:
  void progress_line(const std::wstring&) override { ++lines; }
  void error_box(const std::string& text) override {
    std::fprintf(stderr, "run ended in an error box: %s\n", text.c_str());
    std::abort();
  }
  void error_box_unknown() override {
    std::fprintf(stderr, "run ended in an unknown exception\n");
    std::abort();
  }
  void start_progress_timer(unsigned) override {}

  size_t lines = 0;
};

// Any error reported to the handler is a fault, but for the translator's own
// refusal of one routine, which the run reports and goes on from (a routine
// written commented out, a string, name or comment the script reader finds
// left open), the guard's, which writes the entry commented out, and the end
// of a run that converted no routine, which keeps the old destination.
class aborting_error_handler : public error_handler {
 public:
  aborting_error_handler() : error_handler(k_error_table_size, k_error_table) {}
  void handle(const tk_exception& e, int final) override {
    if (e.level() == 0 && e.message() == kGuardMessage) {
      ++refused;
      return;
    }
    if (e.level() == tk_level_fail && e.message().rfind("No routine of '", 0) == 0) {
      nothing_converted = true;
      return;
    }
    if (e.level() == 0 && (e.message().rfind("Not converted: ", 0) == 0 ||
                           (e.message().rfind("Line ", 0) == 0 &&
                            e.message().find(" of the source script opens ") != std::string::npos))) {
      ++refused;
      return;
    }
    if (e.level() == 0 && (e.message() == "Statement nested too deeply" ||
                           e.message() == "Conversion does not progress" ||
                           e.message() == "Entry too large to convert")) {
      ++refused;
      return;
    }
    std::fprintf(stderr, "error reported (level %d, final %d): %s\n", static_cast<int>(e.level()), final,
                 e.message().c_str());
    std::abort();
  }

  size_t refused = 0;
  bool nothing_converted = false;
};

struct fixture {
  fixture() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/fuzz_script_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    tk_set_settings_root(folder);
    script = folder + "/in.sql";
    conv = std::make_unique<vendrik_convertor>();
    conv->set_front_end(&front);
    conv->direct_mode = false;
    conv->source = tk_utf8_to_wstring(script);
    conv->destination = tk_utf8_to_wstring(folder + "/out.sql");
  }
  ~fixture() {
    conv.reset();
    tk_set_settings_root("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string folder;
  std::string script;
  aborting_error_handler handler;
  counting_front_end front;
  std::unique_ptr<vendrik_convertor> conv;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fixture f;
  {
    std::ofstream out(f.script, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  entry_list list;
  try {
    f.conv->get_sps(list);
  } catch (const std::range_error&) {
    return 0;  // a UTF-16 script with an unpaired surrogate
  }
  f.front.lines = 0;
  f.handler.refused = 0;
  f.handler.nothing_converted = false;
  const std::string destination = f.folder + "/out.sql";
  std::remove(destination.c_str());
  f.conv->run();
  // The count line, then one verdict per entry, the script's types included:
  // a line for one converted, an error for one refused.
  if (f.front.lines + f.handler.refused != 1 + f.conv->entries.size() + collect_script_types(f.conv->other_batches).size()) {
    std::fprintf(stderr, "%zu progress lines for %zu entries\n", f.front.lines, f.conv->entries.size());
    std::abort();
  }
  // A run that converted nothing leaves no destination where there was none.
  if (f.handler.nothing_converted) {
    if (std::filesystem::exists(destination)) {
      std::fprintf(stderr, "a run that converted nothing wrote its destination\n");
      std::abort();
    }
    return 0;
  }
  // Loading the output runs nothing but the creation of routines, with what
  // the run writes around them.
  std::ifstream in(destination, std::ios::binary);
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string refused = vdk_guard_refused(output, guard_rules::output);
  if (!refused.empty()) {
    std::fprintf(stderr, "output holds a statement outside a routine: %.200s\n", refused.c_str());
    std::abort();
  }
  return 0;
}
