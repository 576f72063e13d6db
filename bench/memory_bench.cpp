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

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "heap_peak.h"
#include "sqlparser/sqlparser.h"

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

// One conversion in a child process that has never converted before.
Peak MeasurePeak(size_t size) {
  return MeasureInChild([&]() -> int64_t {
    const std::string text = ShortStatementRoutine(size);
    SqlParser parser;
    parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
    ResetHeapPeak();
    LearnAndConvert(parser, text);
    return HeapPeakSinceReset();
  });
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
