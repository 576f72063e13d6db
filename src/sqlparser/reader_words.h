// The words of reader_words.def: the sets of words that the readers of
// several areas look for, each a column of one table.
#pragma once

#include <cstdint>
#include <string_view>

namespace readerwords {

// The checks that count a word.
enum Uses : uint8_t {
  kEndsOutputWalk = 1,  // a backward walk from OUTPUT stops at it
  kEndsColumnScan = 2,  // the scan ahead of a select column for its FROM stops at it
  kEndsTableScan = 4,   // the scan of that FROM for its tables stops at it
  kBeforeOperand = 8,   // a CHAR( after it begins an operand
  kWritesTable = 16,    // a trigger body that runs it may fire the trigger again
};

// The sources in which a word is never an alias.
enum AliasSources : uint8_t {
  kTsql = 1,
  kOracle = 2,
  kDb2 = 4,
  kMySql = 8,
  kInformix = 16,
  kTeradata = 32,
  kOtherSources = 64,  // every source but SQL Server's, Oracle, DB2 and Informix
};

struct ReaderWord {
  std::string_view text;
  uint8_t uses;
  uint8_t never_alias;
  std::string_view db2_before;  // blank-separated words; empty: always
};

inline constexpr ReaderWord kReaderWords[] = {
#define READER_WORD(text, uses, never_alias, db2_before) {text, uses, never_alias, db2_before},
#include "sqlparser/reader_words.def"
#undef READER_WORD
};

// Calls `f` with each word that `use` counts until it answers true; whether
// it did.
template <typename F>
bool AnyWord(Uses use, F f) {
  for (const ReaderWord& w : kReaderWords)
    if ((w.uses & use) != 0 && f(w.text)) return true;
  return false;
}

}  // namespace readerwords
