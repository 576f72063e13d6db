// libFuzzer target: the console's option parser over a settings file and a
// profile. The input is three texts split at the line "%%":
//   arguments, one per line | the settings file | the profile file "p.vdkc"
// Everything happens in a private folder, where the settings store points;
// in an argument "@" stands for that folder and a "/", so "--profile=@p.vdkc"
// names the profile. Arguments that hold a "/" themselves are left out, so
// nothing outside the folder is read or written.
// Properties: no crash or undefined behaviour; a parse that returns true
// leaves a source and a destination; the destination stored in the settings
// file is the one the next converter loads.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_regk.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"
#include "app/run/vdk_conv.h"

namespace {

// What the console's exit on a fatal message (usage, no source or no
// destination) becomes here: an exception the target catches.
struct message_exit {
  std::string text;
};

// Errors are the parser's answers, not faults: they are counted only.
class quiet_error_handler : public error_handler {
 public:
  quiet_error_handler() : error_handler(k_error_table_size, k_error_table) {}
  void handle(const tk_exception&, int) override {}
};

struct fixture {
  fixture() {
    // Memory-backed when there is one: every run rewrites the settings file.
    const char* base = std::getenv("TMPDIR");
    std::string folder_base = base != nullptr && *base != '\0' ? base
                              : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                          : "/tmp";
    std::string pattern = folder_base + "/fuzz_options_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    tk_set_settings_root(folder + "/cfg");
    std::filesystem::create_directories(folder + "/cfg/Corvantis/Pellador");
    settings = tk_settings_path();
  }
  ~fixture() {
    tk_set_settings_root("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string folder;
  std::string settings;
  quiet_error_handler handler;
};

void write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

// The text up to the next "\n%%\n" (or the end), and what follows it.
std::string_view cut(std::string_view& rest) {
  static const std::string_view separator = "\n%%\n";
  size_t at = rest.find(separator);
  std::string_view chunk = rest.substr(0, at);
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + separator.size());
  return chunk;
}

}  // namespace

void exit_with_message(const std::string& text) { throw message_exit{text}; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fixture f;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view arguments = cut(rest);
  std::string_view settings = cut(rest);
  std::string_view profile = rest;

  std::vector<std::string> args = {"KORVELT"};
  while (!arguments.empty()) {
    size_t end = arguments.find('\n');
    std::string arg(arguments.substr(0, end));
    arguments = end == std::string_view::npos ? std::string_view() : arguments.substr(end + 1);
    if (arg.find('/') != std::string::npos || args.size() > 64) return 0;
    arg = arg.c_str();  // as main would see it: up to a NUL
    for (size_t at = arg.find('@'); at != std::string::npos; at = arg.find('@', at + f.folder.size() + 1)) {
      arg.replace(at, 1, f.folder + "/");
    }
    args.push_back(arg);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  // Whatever the last input left (a folder, a FIFO made by nobody) goes.
  std::error_code ignored;
  std::filesystem::remove_all(f.folder + "/p.vdkc", ignored);
  write(f.settings, settings);
  write(f.folder + "/p.vdkc", profile);
  f.handler.silent = false;

  std::wstring stored_dest;
  {
    auto conv = std::make_unique<vendrik_convertor>();
    conv->set_silent(true);
    bool parsed = false;
    try {
      parsed = parse_cmd_line(static_cast<int>(argv.size() - 1), argv.data());
    } catch (const message_exit&) {
      return 0;
    } catch (const tk_exception&) {
      return 0;  // a level-1 error, a bad profile, more than 20 stray arguments
    }
    if (!parsed) return 0;
    if (conv->source.empty() || conv->destination.empty()) {
      std::fprintf(stderr, "parse succeeded without a source or a destination\n");
      std::abort();
    }
    std::string problem = conv->store_settings();
    if (!problem.empty()) {
      std::fprintf(stderr, "settings not stored: %s\n", problem.c_str());
      std::abort();
    }
    if (conv->destination[0] == L'/') stored_dest = conv->destination;
  }
  if (!stored_dest.empty()) {
    vendrik_convertor next;
    if (next.destination != stored_dest) {
      std::fprintf(stderr, "stored destination did not come back\n");
      std::abort();
    }
  }
  return 0;
}
