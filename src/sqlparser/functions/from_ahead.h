// The FROM ahead of a select-list column and the names it gives as tables,
// for number_kinds::ColumnKindAhead. The words of the text after the first
// column that asks are read once, with where the scan for FROM goes on after
// each, and kept for the columns after it: each column of a wide select list
// finds the statement's FROM in a few steps instead of reading the text up to
// it again. The answers are those of a scan of each column's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlparser/script_types.h"

class FromAhead {
 public:
  // The FROM that a scan of the `limit` characters after `after` (the end of
  // a column in the text being read) stops at: the first one at the
  // outermost depth of parentheses the scan reaches, before a ";" or a word
  // that ends a statement there. The number of names it gives as tables
  // within those characters (the last one cut where they end), or -1 when
  // the scan meets no such FROM.
  int Find(const char* after, size_t limit);

  // The kind of `column` in the script's table named by the `table`-th name
  // of the last Find; unknown when the script has no such table or column.
  ScriptTypes::Kind ColumnKind(const ScriptTypes& types, std::string_view routine, int table, std::string_view column);

  // The `table`-th name of the last Find, as its scan read it.
  std::string_view TableText(int table) const;

 private:
  // A word read, or one of the characters ( ) , ;
  struct Word {
    uint32_t start = 0;  // offsets in the text
    uint32_t end = 0;
    int32_t depth = 0;   // of parentheses, from where the reading began
    // A later word the scan for FROM goes on at after this one (the next
    // word at this depth or less), or one further on that it reaches
    // through it; kOpen until such a word is read.
    uint32_t next = 0;
    uint16_t flags = 0;
  };
  static constexpr uint32_t kOpen = UINT32_MAX;

  // A name FROM gives as a table, and what the script tells of it when it
  // was last asked.
  struct TableName {
    uint32_t word = 0;
    bool known = false;
    uint64_t version = 0;  // ScriptTypes::TablesVersion() then
    std::string routine;
    const ScriptTypes::Columns* columns = nullptr;
    // A wide table's columns sorted by their names, which `columns` holds;
    // the first of a name stands for it. Kept in one block, reused.
    std::vector<std::pair<std::string_view, ScriptTypes::Kind>> by_name;
  };
  struct FromTables {
    std::vector<TableName> names;
    uint32_t next = 0;  // the word to read next as a table's name
    bool done = false;  // the list has ended
  };

  Word& At(uint32_t index) { return words_[index - first_]; }
  const Word& At(uint32_t index) const { return words_[index - first_]; }
  void Restart(uint32_t at);
  bool ReadWord();
  uint32_t ScanToFrom(uint32_t word, uint32_t cut);
  void ReadTables(uint32_t from, FromTables& tables, uint32_t cut);
  void DropBefore(uint32_t index);

  std::string_view text_;       // the text being read, whole
  uint32_t read_to_ = 0;        // where reading goes on
  int32_t depth_ = 0;
  int32_t cases_open_ = 0;      // CASE ... END read as a depth, as parentheses are
  std::vector<Word> words_;
  uint32_t first_ = 0;          // the index of words_[0]
  std::vector<uint32_t> open_;  // the words whose `next` is kOpen, deepest last
  std::unordered_map<uint32_t, FromTables> froms_;  // by the index of FROM
  std::vector<uint32_t> passed_;  // ScanToFrom's, kept for its room
  FromTables* found_ = nullptr;  // the last Find's
  uint32_t cut_ = 0;             // where its scan ended
};
