// Cuts T-SQL scripts into seed inputs with the script reader:
//   fuzz_seeds CORPUS_DIR ROUTINE_DIR SCRIPT_DIR [MAX_BYTES]
// Each routine of at most MAX_BYTES goes to ROUTINE_DIR; runs of routines of
// one script, up to MAX_BYTES together, go to SCRIPT_DIR as small scripts.
// Files are named by a hash of their bytes, so a text is written once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "TK/tk_excep.h"
#include "TK/tk_utils.h"
#include "app/run/vdk_script.h"

namespace fs = std::filesystem;

namespace {

size_t written = 0;

void write_seed(const fs::path& dir, const std::string& bytes) {
  char name[32];
  std::snprintf(name, sizeof name, "%016zx.sql", std::hash<std::string>{}(bytes));
  fs::path path = dir / name;
  if (fs::exists(path)) return;
  std::ofstream(path, std::ios::binary) << bytes;
  ++written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR ROUTINE_DIR SCRIPT_DIR [MAX_BYTES]\n", argv[0]);
    return 2;
  }
  fs::path routines = argv[2], scripts = argv[3];
  size_t max_bytes = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 16384;
  fs::create_directories(routines);
  fs::create_directories(scripts);
  size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(argv[1])) {
    if (!item.is_regular_file() || item.path().extension() != ".sql") continue;
    entry_list list;
    entry_map entries;
    try {
      read_script_entries(tk_utf8_to_wstring(item.path().string()), list, entries);
    } catch (const tk_exception&) {
      continue;
    } catch (const std::exception&) {
      continue;
    }
    ++files;
    std::string group;
    for (const auto& [name, text] : entries) {
      if (text.size() > max_bytes) continue;
      write_seed(routines, text);
      if (!group.empty() && group.size() + text.size() > max_bytes) {
        write_seed(scripts, group);
        group.clear();
      }
      group += text;
      if (group.back() != '\n') group += '\n';
    }
    if (!group.empty()) write_seed(scripts, group);
  }
  std::printf("%zu scripts read, %zu seeds written\n", files, written);
  return files != 0 ? 0 : 1;
}
