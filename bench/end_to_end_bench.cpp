// The console program end to end, as a user runs it: a script read,
// converted and written, process start included; 4,000 generated procedures
// or a large corpus script.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "generated_routines.h"

extern char** environ;

namespace {

// Runs the program with `args`; its exit status, or -1 when it did not run.
// `usage`, when given, gets the run's CPU time and peak memory.
int Run(const std::vector<std::string>& args, rusage* usage = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage ignored{};
  if (wait4(pid, &status, 0, usage != nullptr ? usage : &ignored) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// `script(count)` converted by the program, `count` from the benchmark's argument.
void RunGenerated(benchmark::State& state, std::string (*script_of)(int)) {
  const int count = static_cast<int>(state.range(0));
  char folder[] = "/tmp/pellador-e2e.XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = folder;
  const std::string script = script_of(count);
  std::ofstream(dir + "/in.sql", std::ios::binary) << script;
  // The remembered settings go to the temporary folder, not the user's.
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::vector<std::string> args = {KORVELT_PATH, "--src=" + dir + "/in.sql", "--dest=" + dir + "/out.sql",
                                         "--silent"};
  for (auto _ : state) {
    if (Run(args) != 0) {
      state.SkipWithError("KORVELT failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script.size()));
  state.counters["input_MB"] = static_cast<double>(script.size()) / 1e6;
  std::remove((dir + "/in.sql").c_str());
  std::remove((dir + "/out.sql").c_str());
  std::string rm = "rm -rf '" + dir + "'";
  [[maybe_unused]] int ignored = std::system(rm.c_str());
}

void BM_EndToEnd(benchmark::State& state) { RunGenerated(state, GeneratedScript); }

// Each procedure calls the one before: a chain of calls as long as the script.
void BM_EndToEndCallChain(benchmark::State& state) { RunGenerated(state, CallChainScript); }

BENCHMARK(BM_EndToEnd)->ArgName("procedures")->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EndToEndCallChain)->ArgName("procedures")->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Linear growth: 8 times the count should take at most about 10 times the time.
void BM_EndToEndTypeBatches(benchmark::State& state) { RunGenerated(state, TypeBatchesScript); }
void BM_EndToEndTempTables(benchmark::State& state) { RunGenerated(state, TempTablesScript); }

BENCHMARK(BM_EndToEndTypeBatches)->ArgName("types")->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EndToEndTempTables)->ArgName("tables")->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* const kScripts[] = {
    "erikdarlingdata__DarlingData/Install-All/DarlingData.sql",
    "BrentOzarULTD__SQL-Server-First-Responder-Kit/Install-All-Scripts.sql",
};

void BM_EndToEndScript(benchmark::State& state) {
  const std::string path = std::string(PELLADOR_CORPUS_DIR) + "/" + kScripts[state.range(0)];
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    state.SkipWithError("corpus file not found");
    return;
  }
  const auto bytes = static_cast<int64_t>(in.tellg());
  char folder[] = "/tmp/pellador-e2e.XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = folder;
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::vector<std::string> args = {KORVELT_PATH, "--src=" + path, "--dest=" + dir + "/out.sql", "--silent"};
  for (auto _ : state) {
    if (Run(args) != 0) {
      state.SkipWithError("KORVELT failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
  state.SetLabel(kScripts[state.range(0)]);
  std::string rm = "rm -rf '" + dir + "'";
  [[maybe_unused]] int ignored = std::system(rm.c_str());
}

BENCHMARK(BM_EndToEndScript)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three inputs each change reports its cost on: the speed inputs'
// generated procedures (0) and the two install scripts (1, 2). On a shared
// machine the wall time is noisy: cpu_s (user + sys of the program, a mean
// per run) is the figure to compare, peak_MB the largest resident size.
void BM_ConsoleInputs(benchmark::State& state) {
  char folder[] = "/tmp/pellador-e2e.XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = folder;
  const std::string rm = "rm -rf '" + dir + "'";
  std::string path;
  if (state.range(0) == 0) {
    path = dir + "/procs.sql";
    std::ofstream(path, std::ios::binary) << SpeedProceduresScript();
    state.SetLabel("generated procedures");
  } else {
    path = std::string(PELLADOR_CORPUS_DIR) + "/" + kScripts[state.range(0) - 1];
    state.SetLabel(kScripts[state.range(0) - 1]);
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    state.SkipWithError("input not found");
    [[maybe_unused]] int ignored = std::system(rm.c_str());
    return;
  }
  const auto bytes = static_cast<int64_t>(in.tellg());
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  const std::vector<std::string> args = {KORVELT_PATH, "--src=" + path, "--dest=" + dir + "/out.sql", "--silent"};
  double cpu_seconds = 0;
  long peak_kb = 0;
  for (auto _ : state) {
    rusage usage{};
    if (Run(args, &usage) != 0) {
      state.SkipWithError("KORVELT failed");
      break;
    }
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    cpu_seconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
  state.counters["cpu_s"] = benchmark::Counter(cpu_seconds, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024;
  [[maybe_unused]] int ignored = std::system(rm.c_str());
}

BENCHMARK(BM_ConsoleInputs)->ArgName("input")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
