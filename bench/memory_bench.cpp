// Peak memory of one long routine of short statements, learned and then
// converted as the console program does with every text. Reports the most
// heap bytes live at once above what was live before ("peak_MB", and
// "peak_x_input" over the routine's size) and the process's maximum
// resident size ("maxrss_MB"). Two sizes show whether the peak grows
// linearly with the routine.
//
// Each peak is measured in a child process that has never converted: the
// token pool keeps its blocks between conversions, so a process that has
// converted before would not show them again.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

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

// A procedure whose body is `size` bytes of short statements.
std::string ShortStatementRoutine(size_t size) {
  std::string text = "CREATE PROCEDURE dbo.short_statements AS\r\nBEGIN\r\n    DECLARE @a INT = 0, @b INT;\r\n";
  const size_t end = text.size() + size;
  for (int i = 0; text.size() < end; ++i) {
    switch (i % 3) {
      case 0: text += "    SET @a = @a + 1\r\n"; break;
      case 1: text += "    SELECT @b = 2\r\n"; break;
      default: text += "    DECLARE @v" + std::to_string(i) + " INT\r\n"; break;
    }
  }
  text += "END\r\n";
  return text;
}

void LearnAndConvert(SqlParser& parser, const std::string& text) {
  const int32_t length = static_cast<int32_t>(text.size());
  parser.Learn(text.data(), length);
  char* out = nullptr;
  uint32_t len = 0;
  int32_t lines = 0;
  parser.Convert(text.data(), length, &out, &len, &lines);
  benchmark::DoNotOptimize(out);
  delete[] out;
}

struct Peak {
  int64_t heap_bytes = -1;  // most bytes live above the level before the conversion
  int64_t maxrss_kb = -1;   // the child's maximum resident size
};

// One conversion in a child process that has never converted before.
Peak MeasurePeak(size_t size) {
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
    {
      const std::string text = ShortStatementRoutine(size);
      SqlParser parser;
      parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
      const int64_t before = g_live.load();
      g_peak.store(before);
      LearnAndConvert(parser, text);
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

constexpr size_t kSizesKb[] = {512, 2048};

std::map<size_t, Peak>& Peaks() {
  static std::map<size_t, Peak> peaks;
  return peaks;
}

// Runs before main, so before the first conversion of this process.
[[maybe_unused]] const bool kPeaksMeasured = [] {
  for (size_t kb : kSizesKb) Peaks()[kb] = MeasurePeak(kb * 1024);
  return true;
}();

void BM_ShortStatementsPeak(benchmark::State& state) {
  const size_t kb = static_cast<size_t>(state.range(0));
  const std::string text = ShortStatementRoutine(kb * 1024);
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) LearnAndConvert(parser, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  const Peak& peak = Peaks()[kb];
  state.counters["input_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak.heap_bytes) / 1e6;
  state.counters["peak_x_input"] = static_cast<double>(peak.heap_bytes) / static_cast<double>(text.size());
  state.counters["maxrss_MB"] = static_cast<double>(peak.maxrss_kb) / 1024.0;
}

BENCHMARK(BM_ShortStatementsPeak)->ArgName("KB")->Arg(512)->Arg(2048)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
