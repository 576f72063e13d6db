// libFuzzer target: the input as routine text through SqlParser::Convert,
// SQL Server to PostgreSQL.
//
// A parser learns the texts of its script first, as a run does, and keeps
// what they tell of the script (procedures, tables, functions); nothing else
// may pass from one conversion to the next.
// An input without a NUL byte is learnt, then converted twice by one parser:
// the second output must equal the first (state left by a routine changes
// the next). An input "A\0B" has one parser learn both, convert A, then B;
// B's output must equal that of a parser that learnt both and converts B
// alone (state leaking from one routine into the next).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "TK/tk_excep.h"
#include "sqlparser/sqlparser.h"

namespace {

bool IsRefusal(const std::string& message) {
  return message == "Statement nested too deeply" || message == "Conversion does not progress";
}

std::string Convert(SqlParser& p, const uint8_t* data, size_t size) {
  // An exact-size copy: no NUL after the text.
  std::unique_ptr<char[]> text(new char[size ? size : 1]);
  if (size != 0) std::memcpy(text.get(), data, size);
  char* out = nullptr;
  uint32_t len = 0;
  int32_t lines = 0;
  try {
    p.Convert(text.get(), static_cast<int32_t>(size), &out, &len, &lines);
  } catch (const tk_exception& e) {
    // The translator's own refusals of a routine are answers, not faults.
    if (e.level() != 0 || !IsRefusal(e.message())) throw;
    delete[] out;
    return "<refused: " + e.message() + ">";
  }
  std::string result = out != nullptr ? std::string(out, len) : std::string();
  delete[] out;
  return result;
}

void Learn(SqlParser& p, const uint8_t* data, size_t size) {
  std::unique_ptr<char[]> text(new char[size ? size : 1]);
  if (size != 0) std::memcpy(text.get(), data, size);
  p.Learn(text.get(), static_cast<int32_t>(size));
}

void NewParser(std::unique_ptr<SqlParser>& p) {
  p = std::make_unique<SqlParser>();
  p->SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
}

void Mismatch(const char* what, const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  size_t from = at > 60 ? at - 60 : 0;
  std::fprintf(stderr, "%s: outputs differ at byte %zu (sizes %zu, %zu)\n--- first:\n%.*s\n--- second:\n%.*s\n",
               what, at, a.size(), b.size(), static_cast<int>(std::min<size_t>(a.size() - from, 160)),
               a.data() + from, static_cast<int>(std::min<size_t>(b.size() - from, 160)), b.data() + from);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(INT32_MAX)) return -1;
  std::unique_ptr<SqlParser> p;
  NewParser(p);
  const void* nul = std::memchr(data, 0, size);
  if (nul == nullptr) {
    Learn(*p, data, size);
    std::string first = Convert(*p, data, size);
    std::string again = Convert(*p, data, size);
    if (first != again) Mismatch("same routine converted twice", first, again);
    return 0;
  }
  size_t split = static_cast<const uint8_t*>(nul) - data;
  const uint8_t* second = data + split + 1;
  size_t second_size = size - split - 1;
  Learn(*p, data, split);
  Learn(*p, second, second_size);
  Convert(*p, data, split);
  std::string reused = Convert(*p, second, second_size);
  std::unique_ptr<SqlParser> fresh;
  NewParser(fresh);
  Learn(*fresh, data, split);
  Learn(*fresh, second, second_size);
  std::string alone = Convert(*fresh, second, second_size);
  if (reused != alone) Mismatch("routine after another vs. alone", alone, reused);
  return 0;
}
