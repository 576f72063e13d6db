// Tokenize and write back the largest corpus scripts (no translation). Reports bytes per
// second; the "x10" runs show that time grows linearly with the input.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "corpus_text.h"
#include "sqlparser/parser_access.h"
#include "sqlparser/sqlparser.h"

namespace {

const char* kFiles[] = {
    "erikdarlingdata__DarlingData/Install-All/DarlingData.sql",
    "BrentOzarULTD__SQL-Server-First-Responder-Kit/Install-All-Scripts.sql",
};

std::string Load(int index, int copies) { return LoadCorpusText(kFiles[index], copies); }

// Tokenizer and writer alone: every token is read, then written back.
void BM_TokenizeAndWrite(benchmark::State& state) {
  const std::string text = Load(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (text.empty()) {
    state.SkipWithError("corpus file not found");
    return;
  }
  SqlParser parser;
  parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
  for (auto _ : state) {
    SqlParserTestAccess::Scanner(parser).BeginText(text.data(), static_cast<int32_t>(text.size()));
    while (parser.GetNextToken() != nullptr) {
    }
    char* out = nullptr;
    uint32_t len = 0;
    parser.BuildOutput(&out, &len);
    benchmark::DoNotOptimize(out);
    delete[] out;
    SqlParserTestAccess::Tokens(parser).DeleteAll();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.SetLabel(kFiles[state.range(0)]);
}

BENCHMARK(BM_TokenizeAndWrite)
    ->ArgNames({"file", "copies"})
    ->Args({0, 1})
    ->Args({0, 10})
    ->Args({1, 1})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace
