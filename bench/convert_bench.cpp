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

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corpus_text.h"
#include "generated_routines.h"
#include "heap_peak.h"
#include "sqlparser/sqlparser.h"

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

// One conversion in a child process that has never converted before.
Peak MeasurePeak(int file, int copies) {
  return MeasureInChild([&]() -> int64_t {
    std::string text = Load(file, copies);
    if (text.empty()) return -1;
    SqlParser parser;
    parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
    ResetHeapPeak();
    ConvertOnce(parser, text);
    return HeapPeakSinceReset();
  });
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

// Converts a routine of `count` items at each iteration; a routine that
// fails to convert is reported as the benchmark's error.
void ConvertItems(benchmark::State& state, const std::string& text, int count) {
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
  ConvertItems(state, text, count);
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
  ConvertItems(state, text, count);
}

BENCHMARK(BM_Cursors)->ArgName("cursors")->Arg(400)->Arg(3200)->Unit(benchmark::kMillisecond);

// One query of `count` branches joined by UNION ALL: the chain is read in a
// loop, so the time per branch must not grow with the count.
void BM_UnionBranches(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text = "CREATE PROCEDURE dbo.union_chain AS\r\nBEGIN\r\n    SELECT 0 AS n\r\n";
  for (int i = 1; i < count; ++i) text += "    UNION ALL SELECT " + std::to_string(i) + "\r\n";
  text += "END\r\n";
  ConvertItems(state, text, count);
}

BENCHMARK(BM_UnionBranches)->ArgName("branches")->Arg(150)->Arg(625)->Arg(1200)->Arg(5000)->Unit(benchmark::kMillisecond);

// One SELECT of `count` items ISNULL(cN, 0) + cN from a table of the script
// with those columns: each column's type is read ahead in the statement's
// FROM, so the time per item must not grow with the count.
void BM_WideSelect(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string table = "CREATE TABLE dbo.wide (";
  std::string text = "CREATE PROCEDURE dbo.wide_select AS\r\nBEGIN\r\n    SELECT ";
  for (int i = 1; i <= count; ++i) {
    const std::string c = "c" + std::to_string(i);
    table += (i > 1 ? ", " : "") + c + " INT";
    text += (i > 1 ? ", " : "") + ("ISNULL(" + c + ", 0) + " + c);
  }
  table += ")\r\n";
  text += "\r\n    FROM dbo.wide;\r\nEND\r\n";
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  parser.Learn(table.data(), static_cast<int32_t>(table.size()));
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

BENCHMARK(BM_WideSelect)->ArgName("items")->Arg(1000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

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

// Generated procedures in one text, converted whole: the time per routine
// must not grow with their number (8 times the routines, at most 10 times
// the time).
void BM_RoutinesInOneText(benchmark::State& state) {
  const std::string text = GeneratedScript(static_cast<int>(state.range(0)));
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) ConvertOnce(parser, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_RoutinesInOneText)->ArgName("procedures")->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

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
