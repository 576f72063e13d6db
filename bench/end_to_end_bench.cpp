// The console program end to end, as a user runs it: a script read,
// converted and written, process start included; 4,000 generated procedures
// or a large corpus script.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "generated_routines.h"

extern char** environ;

namespace {

// Runs the program with `args`; its exit status, or -1 when it did not run.
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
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

}  // namespace
