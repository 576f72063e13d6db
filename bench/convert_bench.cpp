// Convert the largest corpus scripts end to end through SqlParser::Convert.
// Reports bytes per second and the peak memory of one conversion: the most
// heap bytes live at once above what was live before it ("peak_x_input" is
// that peak over the input size), and the process's maximum resident size.
// The "x10" runs show whether time and memory grow linearly with the input.
//
// The peaks are measured before any benchmark runs, each in a child process
// of its own: the token pool keeps its blocks between conversions, so a
// process that has converted before would not show them again.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corpus_text.h"
#include "generated_routines.h"
#include "sqlparser/sqlparser.h"

namespace {

// Heap bytes live now and the most live since the last reset.
std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

constexpr size_t kHeader = 16;  // keeps the blocks 16-byte aligned

void* CountedAlloc(size_t n) {
  void* block = std::malloc(n + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(block) = n;
  int64_t live = g_live.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed) + static_cast<int64_t>(n);
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kHeader;
  g_live.fetch_sub(static_cast<int64_t>(*reinterpret_cast<size_t*>(block)), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

// Aligned blocks (the token pool's) are counted too: the block's real start
// is kept just before the aligned address handed out.
void* operator new(size_t n, std::align_val_t al) {
  size_t align = static_cast<size_t>(al);
  char* raw = static_cast<char*>(CountedAlloc(n + align + sizeof(void*)));
  uintptr_t start = reinterpret_cast<uintptr_t>(raw + sizeof(void*));
  char* aligned = reinterpret_cast<char*>((start + align - 1) & ~(uintptr_t(align) - 1));
  reinterpret_cast<void**>(aligned)[-1] = raw;
  return aligned;
}
void operator delete(void* p, std::align_val_t) noexcept {
  if (p != nullptr) CountedFree(reinterpret_cast<void**>(p)[-1]);
}
void operator delete(void* p, size_t, std::align_val_t al) noexcept { operator delete(p, al); }

namespace {

const char* kFiles[] = {
    "erikdarlingdata__DarlingData/Install-All/DarlingData.sql",
    "BrentOzarULTD__SQL-Server-First-Responder-Kit/Install-All-Scripts.sql",
    "microsoft__sql-server-samples/samples/databases/northwind-pubs/instnwnd.sql",
};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];
const int kCopies[] = {1, 10};

std::string Load(int index, int copies) { return LoadCorpusText(kFiles[index], copies); }

void ConvertOnce(SqlParser& parser, const std::string& text) {
  char* out = nullptr;
  uint32_t len = 0;
  int32_t lines = 0;
  parser.Convert(text.data(), static_cast<int32_t>(text.size()), &out, &len, &lines);
  benchmark::DoNotOptimize(out);
  delete[] out;
}

struct Peak {
  int64_t heap_bytes = -1;  // most bytes live above the level before the conversion
  int64_t maxrss_kb = -1;   // the child's maximum resident size
};

// One conversion in a child process that has never converted before.
Peak MeasurePeak(int file, int copies) {
  Peak peak;
  int fds[2];
  if (pipe(fds) != 0) return peak;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return peak;
  }
  if (pid == 0) {
    close(fds[0]);
    Peak child;
    std::string text = Load(file, copies);
    if (!text.empty()) {
      SqlParser parser;
      parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
      int64_t before = g_live.load();
      g_peak.store(before);
      ConvertOnce(parser, text);
      child.heap_bytes = g_peak.load() - before;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      child.maxrss_kb = usage.ru_maxrss;
    }
    ssize_t written = write(fds[1], &child, sizeof child);
    _exit(written == static_cast<ssize_t>(sizeof child) ? 0 : 1);
  }
  close(fds[1]);
  Peak got;
  if (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) peak = got;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return peak;
}

std::map<std::pair<int, int>, Peak>& Peaks() {
  static std::map<std::pair<int, int>, Peak> peaks;
  return peaks;
}

// Runs before main, so before the first conversion of this process.
[[maybe_unused]] const bool kPeaksMeasured = [] {
  for (int file = 0; file < kFileCount; ++file)
    for (int copies : kCopies) Peaks()[{file, copies}] = MeasurePeak(file, copies);
  return true;
}();

void BM_Convert(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  const int copies = static_cast<int>(state.range(1));
  const std::string text = Load(file, copies);
  if (text.empty()) {
    state.SkipWithError("corpus file not found");
    return;
  }
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  const Peak& peak = Peaks()[{file, copies}];
  state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak.heap_bytes) / 1e6;
  state.counters["peak_x_input"] = static_cast<double>(peak.heap_bytes) / static_cast<double>(text.size());
  state.counters["maxrss_MB"] = static_cast<double>(peak.maxrss_kb) / 1024.0;
  state.SetLabel(kFiles[file]);
}

BENCHMARK(BM_Convert)
    ->ArgNames({"file", "copies"})
    ->Args({0, 1})
    ->Args({0, 10})
    ->Args({1, 1})
    ->Args({1, 10})
    ->Args({2, 1})
    ->Args({2, 10})
    ->Unit(benchmark::kMillisecond);

// One routine declaring `count` variables and using each: a lookup of a
// name must not walk every declaration.
void BM_Variables(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = "CREATE PROCEDURE dbo.many_variables AS\r\nBEGIN\r\n";
  for (int i = 0; i < count; ++i) text += "    DECLARE @v" + std::to_string(i) + " INT = " + std::to_string(i) + ";\r\n";
  for (int i = 0; i < count; ++i) {
    std::string v = "@v" + std::to_string(i);
    text += "    SET " + v + " = " + v + " + 1;\r\n";
  }
  text += "END\r\n";
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
}

BENCHMARK(BM_Variables)->ArgName("variables")->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// One routine declaring `count` table variables or cursors and using each:
// a reference must not walk every declaration.
void BM_TableVariables(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = "CREATE PROCEDURE dbo.many_tables AS\r\nBEGIN\r\n";
  for (int i = 0; i < count; ++i) text += "    DECLARE @t" + std::to_string(i) + " TABLE (id INT);\r\n";
  for (int i = 0; i < count; ++i) {
    std::string t = "@t" + std::to_string(i);
    text += "    INSERT INTO " + t + " (id) VALUES (" + std::to_string(i) + ");\r\n";
    text += "    SELECT " + t + ".id FROM " + t + ";\r\n";
  }
  text += "END\r\n";
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

BENCHMARK(BM_TableVariables)->ArgName("tables")->Arg(400)->Arg(3200)->Unit(benchmark::kMillisecond);

void BM_Cursors(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = "CREATE PROCEDURE dbo.many_cursors AS\r\nBEGIN\r\n    DECLARE @x INT;\r\n";
  for (int i = 0; i < count; ++i) {
    std::string c = "c" + std::to_string(i);
    text += "    DECLARE " + c + " CURSOR FOR SELECT id FROM dbo.t;\r\n";
    text += "    OPEN " + c + ";\r\n    FETCH NEXT FROM " + c + " INTO @x;\r\n";
    text += "    CLOSE " + c + ";\r\n    DEALLOCATE " + c + ";\r\n";
  }
  text += "END\r\n";
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

BENCHMARK(BM_Cursors)->ArgName("cursors")->Arg(400)->Arg(3200)->Unit(benchmark::kMillisecond);

// One query of `count` branches joined by UNION ALL: the chain is read in a
// loop, so the time per branch must not grow with the count.
void BM_UnionBranches(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = "CREATE PROCEDURE dbo.union_chain AS\r\nBEGIN\r\n    SELECT 0 AS n\r\n";
  for (int i = 1; i < count; ++i) text += "    UNION ALL SELECT " + std::to_string(i) + "\r\n";
  text += "END\r\n";
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  try {
    for (auto _ : state) ConvertOnce(parser, text);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

BENCHMARK(BM_UnionBranches)->ArgName("branches")->Arg(150)->Arg(625)->Arg(1200)->Arg(5000)->Unit(benchmark::kMillisecond);

// Megabytes of generated procedures, each converted on its own as a script's
// entries are: the time per megabyte must not grow with the total.
void BM_Routines(benchmark::State& state) {
  const size_t megabytes = static_cast<size_t>(state.range(0));
  std::vector<std::string> routines;
  size_t total = 0;
  for (int i = 0; total < megabytes * 1000000; ++i) {
    routines.push_back(GeneratedProcedure(i));
    total += routines.back().size();
  }
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state)
    for (const std::string& routine : routines) ConvertOnce(parser, routine);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
  state.counters["routines"] = static_cast<double>(routines.size());
}

BENCHMARK(BM_Routines)->ArgName("MB")->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

// A corpus script cut at its GO lines and converted entry by entry, as the
// console program does: most entries hold no "$", and the time per entry
// must not grow with the number of entries.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> entries;
  std::string entry;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line(text.data() + at, end - at);
    size_t first = line.find_first_not_of(" \t");
    size_t last = line.find_last_not_of(" \t\r\n");
    bool go = first != std::string_view::npos && last != std::string_view::npos && last - first == 1 &&
              (line[first] | 0x20) == 'g' && (line[last] | 0x20) == 'o';
    if (go) {
      if (!entry.empty()) entries.push_back(std::move(entry));
      entry.clear();
    } else {
      entry.append(line);
    }
    at = end;
  }
  if (!entry.empty()) entries.push_back(std::move(entry));
  return entries;
}

void BM_Entries(benchmark::State& state) {
  const std::string text = Load(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (text.empty()) {
    state.SkipWithError("corpus file not found");
    return;
  }
  const std::vector<std::string> entries = Entries(text);
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state)
    for (const std::string& entry : entries) ConvertOnce(parser, entry);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["entries"] = static_cast<double>(entries.size());
  state.SetLabel(kFiles[state.range(0)]);
}

BENCHMARK(BM_Entries)->ArgNames({"file", "copies"})->ArgsProduct({{0, 1}, {1, 8}})->Unit(benchmark::kMillisecond);

// One routine of `count` statements that write nothing where they stand
// (empty statements, SET NOCOUNT ON, cursor declarations moved to the
// declarations): the end of each statement is found without walking back
// over the ones before it, so the time per statement must not grow with the
// count.
const char* const kSilentStatements[] = {";", "SET NOCOUNT ON\r\n", "DECLARE c CURSOR FOR SELECT 1\r\n"};

void BM_SilentStatements(benchmark::State& state) {
  const char* statement = kSilentStatements[state.range(0)];
  const int count = static_cast<int>(state.range(1));
  std::string text = "CREATE PROCEDURE dbo.silent AS\r\nBEGIN\r\n";
  for (int i = 0; i < count; ++i) text += statement;
  text += "\r\nEND\r\n";
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  state.SetLabel(statement[0] == ';' ? ";" : statement[0] == 'S' ? "SET NOCOUNT ON" : "DECLARE CURSOR");
}

BENCHMARK(BM_SilentStatements)
    ->ArgNames({"statement", "count"})
    ->ArgsProduct({{0, 1, 2}, {10000, 40000, 200000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
