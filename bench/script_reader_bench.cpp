// The script reader alone: a corpus script cut into its entries, and a
// generated script of N and 8N short lines to show it is linear.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/run/vdk_script.h"
#include "corpus_text.h"

namespace {

const char* kFiles[] = {
    "erikdarlingdata__DarlingData/Install-All/DarlingData.sql",
    "BrentOzarULTD__SQL-Server-First-Responder-Kit/Install-All-Scripts.sql",
};

// `text` in a temporary file, removed when done.
class TempScript {
 public:
  explicit TempScript(const std::string& text) {
    char name[] = "/tmp/pellador-reader.XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempScript() { std::remove(path_.c_str()); }
  std::wstring path() const { return std::wstring(path_.begin(), path_.end()); }

 private:
  std::string path_;
};

void ReadAll(benchmark::State& state, const std::string& text) {
  TempScript script(text);
  entry_list list;
  entry_map entries;
  std::vector<std::string> other;
  for (auto _ : state) {
    read_script_entries(script.path(), list, entries, &other);
    benchmark::DoNotOptimize(entries.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["entries"] = static_cast<double>(list.size());
}

void BM_ReadCorpusScript(benchmark::State& state) {
  ReadAll(state, LoadCorpusText(kFiles[state.range(0)], 1));
}
BENCHMARK(BM_ReadCorpusScript)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Procedures of short lines, LF or CR LF line ends.
void BM_ReadShortLines(benchmark::State& state) {
  const int procedures = static_cast<int>(state.range(0));
  const char* end = state.range(1) != 0 ? "\r\n" : "\n";
  std::string text;
  for (int p = 0; p < procedures; ++p) {
    text += "CREATE PROCEDURE dbo.p" + std::to_string(p) + end;
    text += std::string("AS") + end + "BEGIN" + end;
    for (int k = 0; k < 20; ++k) text += "  SET @x = @x + 1; -- step" + std::string(end);
    text += std::string("END") + end + "GO" + end;
  }
  ReadAll(state, text);
}
BENCHMARK(BM_ReadShortLines)
    ->ArgNames({"procedures", "crlf"})
    ->Args({1000, 0})
    ->Args({8000, 0})
    ->Args({1000, 1})
    ->Args({8000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
