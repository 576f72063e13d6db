// ConversionStats: an optional collector of what the translator met and how
// it converted it. The parser points to one only when its owner attaches it;
// every recording site tests that pointer first.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Token;

// One place where a construct occurred.
struct StatsOccurrence {
  std::string object_name;
  int32_t line = 0;
  std::string source_text;
};

// A construct with counters: 0 the total, 1 to 5 the count per conversion
// level (or flags, for MergeLevel), 6 to 10 the flags of SetLevel.
struct StatsRecord;
struct StatsEntry {
  static constexpr int kTotal = 0;
  static constexpr int kLevelCount = 1;  // counters 1 to 5
  static constexpr int kLevelFlag = 6;   // counters 6 to 10

  std::string name;
  std::array<int32_t, 11> counters{};
  std::vector<StatsOccurrence> occurrences;

  int32_t total() const { return counters[kTotal]; }
  int32_t level_count(int level) const { return counters[kLevelCount + level - 1]; }
  bool level_flag(int level) const { return counters[kLevelFlag + level - 1] != 0; }

  void CountLevel(int level);
  void SetLevel(int level);
  void SetLevelFrom(const StatsRecord* record);
  void MergeLevel(const StatsRecord* record);
};

// A construct with texts.
struct StatsRecord {
  int32_t count = 0;
  int32_t kind = 0;  // what MergeLevel reads: 0, 2, 3 or 5
  std::string description;
  std::string remark;
  std::string third_text;
  int32_t level = 0;  // what SetLevelFrom reads: 1 to 5
  std::vector<StatsOccurrence> occurrences;
};

// A detail of a data type.
struct StatsDetail {
  int32_t count = 0;
  std::string converted_text;
  int32_t level = 0;
  std::string description;
};

class ConversionStats {
 public:
  using EntryMap = std::map<std::string, StatsEntry>;
  using RecordMap = std::map<std::string, StatsRecord>;
  using DetailMap = std::map<std::string, StatsDetail>;
  using WordCountMap = std::map<std::string, int32_t>;

  static constexpr const char* kFunctionCallFile = "qz_func_calls.txt";

  // The function-call file goes to `folder`; an empty one means the current
  // directory.
  explicit ConversionStats(std::string folder = {}) : folder_(std::move(folder)) {}

  void SetObjectName(std::string_view name) { object_name_.assign(name); }
  const std::string& object_name() const { return object_name_; }
  std::string FunctionCallPath() const;

  // Word counts.
  static void CountWord(WordCountMap& map, std::string key, bool upper);
  static void CountTokenWord(WordCountMap& map, const Token* t, bool upper);

  // Records.
  void RecordObject(RecordMap& map, std::string key, const StatsRecord* record, const Token* first,
                    const Token* last, bool upper);
  void RecordToken(RecordMap& map, const Token* t, const StatsRecord* record, const Token* other);
  void RecordSpan(RecordMap& map, const Token* first, const Token* last, const StatsRecord* record,
                  const Token* detail_first, const Token* detail_last);

  // Details.
  static void MergeDetail(DetailMap& map, std::string key, const char* converted, StatsDetail& detail, bool upper);
  static void RecordDetail(DetailMap& map, const Token* t, StatsDetail& detail, bool upper);
  static void RecordDetailSpan(DetailMap& map, const Token* first, StatsDetail& detail, const Token* last,
                               bool upper);

  // Entries.
  void MergeEntry(EntryMap& map, std::string key, StatsEntry* entry, const Token* first, const Token* last,
                  bool upper);
  void RecordConstruct(EntryMap& map, const Token* t, StatsEntry* entry, const Token* last, bool upper);
  // The data-type converters' two entry points.
  void RecordConstructByName(const char* name, StatsEntry* entry, const Token* type, const Token* last);
  void RecordDetailByName(std::string name, StatsDetail& detail, const char* converted);

  // A built-in function's record under a key of its own, in the records by name.
  static void RecordText(ConversionStats* stats, const char* key, const StatsRecord* record, const Token* name,
                         const Token* last);

  // Function calls: one line of the function-call file per call.
  void WriteFunctionCall(const Token* first, const Token* last, std::string_view object_name);

  // The routine text from the start of `first` to the end of `last`.
  static std::string SpanText(const Token* first, const Token* last);

  // The maps, in the order of the collector's fields.
  EntryMap type_entries;              // data-type converters
  EntryMap declared_type_entries;     // anchored types, user exceptions, TYPE declarations
  DetailMap type_details;             // data-type converters' details
  RecordMap anchored_type_spans;      // anchored types (source span)
  EntryMap function_entries;          // built-in functions, SQL%ROWCOUNT, SQL%FOUND, SQL%NOTFOUND
  RecordMap function_records;         // built-in functions' records by name
  EntryMap function_calls;            // function-call dispatcher
  EntryMap sequence_statements;       // ALTER, CREATE and DROP SEQUENCE
  RecordMap sequence_options;         // by option text
  RecordMap sequence_option_spans;    // sequence options (source span)
  RecordMap sequence_references;      // sequence references in expressions
  RecordMap sequence_reference_spans; // sequence references (source span)
  EntryMap system_procedure_entries;  // system procedures, PRAGMA
  RecordMap system_procedure_records; // system procedures, PRAGMA
  EntryMap statements_first;          // ALTER, COMMENT, COMMIT, CONNECT, CREATE ...
  WordCountMap create_table_words;    // CREATE TABLE, columns, column constraints, DECLARE TABLE
  WordCountMap alter_table_words;     // ALTER TABLE, CHECK, FOREIGN KEY, PRIMARY KEY
  RecordMap outer_join_records;       // the outer-join marker
  RecordMap procedure_options;        // procedure options
  EntryMap statements_second;         // ALLOCATE, ASSOCIATE, CALL, CLOSE, DECLARE ...
  RecordMap exception_handlers;       // exception handlers
  EntryMap package_call_entries;      // package calls
  RecordMap package_call_records;     // package calls
  WordCountMap high_bit_words;        // scanned words holding a byte with the high bit set

 private:
  StatsOccurrence Occurrence(const Token* first, const Token* last) const;

  std::string folder_;
  std::string object_name_;
  bool first_write_ = true;  // the first function-call line empties the file
};
