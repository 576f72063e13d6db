// The conversion-statistics collector and the parser's few calls into it.
#include "sqlparser/statistics.h"

#include <algorithm>
#include <cstdio>

#include "sqlparser/sqlparser.h"
#include "sqlparser/token.h"

namespace {

// Changes the ASCII letters a to z and leaves other bytes as they are, so the bytes of multi-byte
// characters pass through unaltered. Keys go through here so that nvl and NVL end up in one map
// row.
void UpperInPlace(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// Guards SourceTextOf, which builds a string from source and source_len without testing either. A
// one-character token may have a position but a null source, and it fails this test.
bool HasText(const Token* t) { return t != nullptr && t->source != nullptr && t->source_len > 0; }

// Copies exactly source_len bytes, so the source needs no terminating zero. The caller must
// already know that source is not null.
std::string SourceTextOf(const Token* t) { return std::string(t->source, t->source_len); }

}  // namespace

// ---------------------------------------------------------------------------
// StatsEntry

void StatsEntry::CountLevel(int level) {
  // The total goes up even when the level is outside 1 to 5. CountLevel(2) adds one to the total
  // and one to counters[kLevelCount + 1]. A total above zero also keeps MergeEntry from adding its
  // own default level.
  ++counters[kTotal];
  if (level >= 1 && level <= 5) ++counters[kLevelCount + level - 1];
}

void StatsEntry::SetLevel(int level) {
  // Levels are numbered from 1 and the flag slots from 0, hence the - 1. The lambda returns a
  // reference, so the cases below can both test and assign a slot.
  auto flag = [this](int l) -> int32_t& { return counters[kLevelFlag + l - 1]; };
  // The flags hold 0 or 1 here and a lower level does not displace a higher one: after
  // SetLevel(4), SetLevel(2) finds flag 4 set and changes nothing. A level outside 1 to 5 is
  // ignored. The total is not touched, unlike in CountLevel.
  switch (level) {
    case 1:
      if (!flag(2) && !flag(3) && !flag(4) && !flag(5)) flag(1) = 1;
      break;
    case 2:
      if (!flag(3) && !flag(4) && !flag(5)) flag(2) = 1, flag(1) = 0;
      break;
    case 3:
      if (!flag(4) && !flag(5)) flag(3) = 1, flag(1) = 0;
      break;
    case 4:
      if (!flag(5)) flag(4) = 1, flag(1) = 0, flag(3) = 0;
      break;
    case 5:
      flag(5) = 1, flag(1) = 0, flag(3) = 0, flag(4) = 0;
      break;
    default:
      break;
  }
}

void StatsEntry::SetLevelFrom(const StatsRecord* record) {
  if (record != nullptr) SetLevel(record->level);
}

void StatsEntry::MergeLevel(const StatsRecord* record) {
  // Folds the kind of one record, not its level, into the level counters, which serve here as 0 or
  // 1 marks rather than as running counts.
  if (record == nullptr) return;
  auto c = [this](int l) -> int32_t& { return counters[kLevelCount + l - 1]; };
  // The kinds rank 5, then 0, then 3, then 2, and kind 0 is marked in the level 1 slot. A stronger
  // kind clears the weaker marks and a weaker one is blocked, so the order of the calls does not
  // matter. Kinds 2, 3, 2 give: slot 2 set; slot 3 set and slot 2 cleared; no change.
  switch (record->kind) {
    case 5:
      c(5) = 1, c(1) = 0, c(2) = 0, c(3) = 0, c(4) = 0;
      break;
    case 3:
      if (!c(1) && !c(4) && !c(5)) c(3) = 1, c(2) = 0;
      break;
    case 2:
      if (!c(1) && !c(3) && !c(4) && !c(5)) c(2) = 1;
      break;
    case 0:
      if (!c(5)) c(1) = 1, c(2) = 0, c(3) = 0, c(4) = 0;
      break;
    default:
      break;
  }
  // Assigned rather than incremented, so a statement with many options still counts once. It is
  // set for unlisted kinds too, which means MergeEntry will not add its default level 1 to an
  // entry that has been through here.
  counters[kTotal] = 1;
}

// ---------------------------------------------------------------------------
// ConversionStats

std::string ConversionStats::FunctionCallPath() const {
  // Without a folder the bare file name is used, which resolves against the working directory. The
  // early return also ensures that path.back() below is not called on an empty string.
  if (folder_.empty()) return kFunctionCallFile;
  std::string path = folder_;
  if (path.back() != '/' && path.back() != '\\') path += '/';
  return path + kFunctionCallFile;
}

// A token read from the routine text knows how much of the text follows it,
// so the span's length is the difference; a token with a private copy of
// its text spans only that copy, and the span never runs past the text.
std::string ConversionStats::SpanText(const Token* first, const Token* last) {
  if (first == nullptr || last == nullptr) return {};
  // The remaining length of a private copy says nothing about the routine text, so last is ignored
  // here and the result is the first token's own text.
  if (first->owns_text) return first->source != nullptr ? SourceTextOf(first) : std::string();
  const char* start = nullptr;
  int64_t base = 0;
  if (first->source != nullptr && first->source_len > 0) {
    start = first->source;
    base = first->source_len;
  } else if (first->source == nullptr && first->has_position) {
    // The token has no source pointer of its own, so its start is found by stepping back one byte
    // from the position just after it.
    start = Token::PositionAfter(first) - 1;  // a one-character token
    base = 1;
  } else {
    return {};
  }
  const int64_t first_after = Token::RemainingAfter(first);
  // The longest possible span is the first token plus everything behind it. Raising a negative
  // remainder to 0 keeps this bound at least as large as base, so the limits given to std::clamp
  // stay in order.
  const int64_t most = base + std::max<int64_t>(first_after, 0);
  // For the text "NVL(a, 0)" with first at NVL and last at the comma, base is 3, six bytes follow
  // NVL and three follow the comma, so len is 3 + 6 - 3 = 6 and the span is "NVL(a,". A last token
  // that lies before first can make len negative, which the clamp turns into an empty string.
  const int64_t len = base + first_after - Token::RemainingAfter(last);
  return std::string(start, static_cast<size_t>(std::clamp<int64_t>(len, 0, most)));
}

StatsOccurrence ConversionStats::Occurrence(const Token* first, const Token* last) const {
  // A null token gives a default occurrence, which the callers still append. The object name is
  // read at this moment, so SetObjectName has to run before anything of that object is recorded.
  if (first == nullptr || last == nullptr) return {};
  return {object_name_, static_cast<int32_t>(Token::Line(first)), SpanText(first, last)};
}

void ConversionStats::CountWord(WordCountMap& map, std::string key, bool upper) {
  // The key is taken by value, so it can be changed and moved into the map without touching the
  // caller's string.
  if (upper) UpperInPlace(key);
  ++map[std::move(key)];
}

void ConversionStats::CountTokenWord(WordCountMap& map, const Token* t, bool upper) {
  if (HasText(t)) CountWord(map, SourceTextOf(t), upper);
}

void ConversionStats::RecordObject(RecordMap& map, std::string key, const StatsRecord* record, const Token* first,
                                   const Token* last, bool upper) {
  // The first sighting of a key decides the description, level and kind that are kept. Later calls
  // with the same key raise the count and add an occurrence, and the rest of their record is
  // ignored.
  if (record == nullptr) return;
  if (upper) UpperInPlace(key);
  auto found = map.find(key);
  if (found == map.end()) {
    // Works on a copy because the caller may pass the same record to several maps, as
    // RecordSequenceOption does. A count the caller has already set is kept; zero becomes 1 for
    // this sighting.
    StatsRecord copy = *record;
    if (copy.count == 0) copy.count = 1;
    copy.occurrences.push_back(Occurrence(first, last));
    map.emplace(std::move(key), std::move(copy));
    return;
  }
  ++found->second.count;
  found->second.occurrences.push_back(Occurrence(first, last));
}

void ConversionStats::RecordToken(RecordMap& map, const Token* t, const StatsRecord* record, const Token* other) {
  // The key is the text of t alone, while the occurrence runs from t to other. Calls with
  // different arguments therefore share a row but keep their own full text.
  if (HasText(t)) RecordObject(map, SourceTextOf(t), record, t, other, true);
}

void ConversionStats::RecordSpan(RecordMap& map, const Token* first, const Token* last, const StatsRecord* record,
                                 const Token* detail_first, const Token* detail_last) {
  // Here the whole span is the key, and the detail tokens choose the text and line of the
  // occurrence. Both ends need a source pointer, so a span that ends in a token without one is not
  // recorded.
  if (first == nullptr || last == nullptr || first->source == nullptr || last->source == nullptr) return;
  RecordObject(map, SpanText(first, last), record, detail_first, detail_last, true);
}

void ConversionStats::MergeDetail(DetailMap& map, std::string key, const char* converted, StatsDetail& detail,
                                  bool upper) {
  if (upper) UpperInPlace(key);
  auto found = map.find(key);
  // A known key is only counted. The converted text of the first sighting stays, and the caller's
  // detail is left unchanged.
  if (found != map.end()) {
    ++found->second.count;
    return;
  }
  // Writes into the caller's detail before copying it to the map. With a null converted text,
  // whatever the detail already holds is stored.
  detail.count = 1;
  if (converted != nullptr) {
    detail.converted_text = converted;
    if (upper) UpperInPlace(detail.converted_text);
  }
  map.emplace(std::move(key), detail);
}

void ConversionStats::RecordDetail(DetailMap& map, const Token* t, StatsDetail& detail, bool upper) {
  // The token's replacement is used as the converted text, so it has to be set before this call if
  // it is to appear in the row.
  if (HasText(t)) MergeDetail(map, SourceTextOf(t), t->replacement, detail, upper);
}

void ConversionStats::RecordDetailSpan(DetailMap& map, const Token* first, StatsDetail& detail, const Token* last,
                                       bool upper) {
  if (!HasText(first) || last == nullptr) return;
  // The key covers the whole span, but the converted text is the replacement of the first token
  // alone.
  MergeDetail(map, SpanText(first, last), first->replacement, detail, upper);
}

void ConversionStats::MergeEntry(EntryMap& map, std::string key, StatsEntry* entry, const Token* first,
                                 const Token* last, bool upper) {
  if (entry == nullptr) return;
  // An entry that nobody has counted stands for one use at level 1: the total becomes 1 and the
  // first level slot goes up by one. Recorders rely on this when they pass a plain StatsEntry.
  if (entry->counters[StatsEntry::kTotal] == 0) {
    entry->counters[StatsEntry::kTotal] = 1;
    ++entry->counters[StatsEntry::kLevelCount];
  }
  // The caller's entry is modified here, and a merge into an existing row copies just the front
  // occurrence. Pass a fresh entry for each merge; an entry that has been merged before would hand
  // over its old occurrence again.
  entry->occurrences.push_back(Occurrence(first, last));
  if (upper) UpperInPlace(key);
  auto found = map.find(key);
  if (found == map.end()) {
    map.emplace(std::move(key), *entry);
    return;
  }
  StatsEntry& stored = found->second;
  // Adds up slot by slot, so 0 or 1 marks in single entries become counts in the row. Two calls
  // that each did CountLevel(2) leave a total of 2 and 2 at level 2. The name of the first entry
  // is kept.
  for (size_t i = 0; i < stored.counters.size(); ++i) stored.counters[i] += entry->counters[i];
  if (!entry->occurrences.empty()) stored.occurrences.push_back(entry->occurrences.front());
}

void ConversionStats::RecordConstruct(EntryMap& map, const Token* t, StatsEntry* entry, const Token* last,
                                      bool upper) {
  // The key is the text of t, and the span from t to last goes into the occurrence. A token
  // without text records nothing.
  if (HasText(t)) MergeEntry(map, SourceTextOf(t), entry, t, last, upper);
}

void ConversionStats::RecordConstructByName(const char* name, StatsEntry* entry, const Token* type,
                                            const Token* last) {
  // For names that differ from the token's text, such as a type written in brackets. The null test
  // comes first because name is turned into a std::string for the key.
  if (name != nullptr) MergeEntry(type_entries, name, entry, type, last, true);
}

void ConversionStats::RecordDetailByName(std::string name, StatsDetail& detail, const char* converted) {
  MergeDetail(type_details, std::move(name), converted, detail, true);
}

void ConversionStats::RecordText(ConversionStats* stats, const char* key, const StatsRecord* record,
                                 const Token* name, const Token* last) {
  // Static and tolerant of a null collector, so a caller can pass its pointer on without testing
  // it. The rows go to function_records under the given key, in upper case.
  if (stats != nullptr && key != nullptr) stats->RecordObject(stats->function_records, key, record, name, last, true);
}

void ConversionStats::WriteFunctionCall(const Token* first, const Token* last, std::string_view object_name) {
  if (first == nullptr || last == nullptr) return;
  // The first call opens the file with "w" and so empties it; later calls append. The flag is
  // cleared before the open, so a failed first open is not followed by another attempt to empty
  // the file.
  const bool empty_it = first_write_;
  first_write_ = false;
  std::FILE* f = std::fopen(FunctionCallPath().c_str(), empty_it ? "w" : "a");
  if (f == nullptr) return;
  const std::string name(object_name);
  const char* text = first->source != nullptr ? first->source : "";
  const int len = first->source != nullptr ? static_cast<int>(first->source_len) : 0;
  // Writes the object name, the line and the name token's text, each followed by a comma, as in
  // "P1,12,NVL,". The precision in %.*s limits the read to the token's length, since the source
  // runs on into the following text. The last token is tested for null but not written.
  std::fprintf(f, "%s,%d,%.*s,", name.c_str(), static_cast<int>(Token::Line(first)), len, text);
  std::fputs("\n", f);
  std::fclose(f);
}

// ---------------------------------------------------------------------------
// The parser's recording sites that live here

void SqlParser::AttachStatistics(ConversionStats* stats, std::string_view object_name) {
  // A null pointer switches recording off, as the recorders test _stats before they use it. The
  // collector is kept by pointer, so it must stay alive while the parser records.
  _stats = stats;
  // The name is kept twice: the parser's copy goes to WriteFunctionCall, and the collector's copy
  // goes into the occurrences. Both have to change together when the parser moves to another
  // object.
  _stats_object_name.assign(object_name);
  if (_stats != nullptr) _stats->SetObjectName(object_name);
}

void SqlParser::CountHighBitWord(const Token* word) {
  if (_stats == nullptr || word == nullptr || word->source == nullptr) return;
  for (uint32_t i = 0; i < word->source_len; ++i) {
    // One byte of 0x80 or above is enough, and the return makes a word count once however many
    // such bytes it has. Words in plain ASCII are not counted.
    if ((static_cast<unsigned char>(word->source[i]) & 0x80) != 0) {
      ConversionStats::CountTokenWord(_stats->high_bit_words, word, true);
      return;
    }
  }
}

void SqlParser::RecordFunctionCall(Token* name) {
  // GetLastToken() marks the end of the construct here and in the recorders below, so they have to
  // run after the construct has been read, not when its first word is seen.
  if (_stats != nullptr) _stats->WriteFunctionCall(name, GetLastToken(), _stats_object_name);
}

void SqlParser::RecordUnknownFunction(Token* name) {
  if (_stats == nullptr) return;
  // An Oracle collection element v(i) is no function call.
  if (IsSource(SQL_ORACLE) && FindVariableOrParameter(name) != nullptr) return;
  // Left empty on purpose of the default in MergeEntry: each unknown call counts once at level 1.
  StatsEntry entry;
  _stats->RecordConstruct(_stats->function_calls, name, &entry, GetLastToken(), true);
}

void SqlParser::RecordSequenceReference(Token* t, bool next) {
  if (_stats == nullptr) return;
  StatsRecord record;
  // The sequences share two rows, .NEXTVAL and .CURRVAL, and the single uses are told apart by
  // their occurrences. The description of a row comes from the first use.
  record.description = next ? "The next value of sequence" : "The current value of sequence";
  _stats->RecordObject(_stats->sequence_references, next ? ".NEXTVAL" : ".CURRVAL", &record, t, t, true);
}

// ---------------------------------------------------------------------------
// Statements, types, constraints, sequences, procedures and handlers

namespace {

bool IsText(const Token* t, std::string_view word) {
  // Comparing the lengths first makes this a whole-word test: the token NOCACHED does not match
  // NOCACHE.
  return HasText(t) && t->source_len == word.size() && Token::IsWordAt(t, word, 0);
}

// The next token after `t` that is no blank or comment, up to `last`.
const Token* NextWordUpTo(const Token* t, const Token* last) {
  // Nothing follows within the span once t is last. The token last itself can still be returned
  // when it is reached from an earlier one; with a null last the walk goes on to the end of the
  // list.
  if (t == nullptr || t == last) return nullptr;
  for (const Token* n = t->next; n != nullptr; n = n->next) {
    if (n->type != TOKEN_CHAR && n->type != TOKEN_COMMENT) return n;
    if (n->type == TOKEN_CHAR && !Token::IsBlank(n)) return n;
    if (n == last) break;
  }
  return nullptr;
}

// The converters' descriptions, by the plain upper-case name.
struct TypeDescription {
  const char* name;
  const char* description;
};
// The names are compared exactly with upper-case text, so new rows must be in upper case. "LONG
// RAW" needs its single blank, because RecordDataType joins the two words that way.
constexpr TypeDescription kTypeDescriptions[] = {
    {"BLOB", "Binary large object"},
    {"BOOLEAN", "Logical value"},
    {"BOOL", "Logical value"},
    {"CHAR", "Fixed-length string"},
    {"CLOB", "Character large object"},
    {"DECIMAL", "Fixed-point number"},
    {"DEC", "Fixed-point number"},
    {"FLOAT", "Floating-point number"},
    {"INT", "Integer number"},
    {"INTEGER", "Integer number"},
    {"LONG", "Character large object"},
    {"LONG RAW", "Binary large data"},
    {"NCHAR", "National fixed-length string"},
    {"NCLOB", "National character large object"},
    {"NUMBER", "Numeric value"},
    {"NVARCHAR2", "National variable-length string"},
    {"RAW", "Binary data"},
    {"SYS_REFCURSOR", "Reference cursor"},
    {"REFCURSOR", "Reference cursor"},
    {"ROWID", "Physical row address"},
    {"TIMESTAMP", "Date and time"},
    {"VARCHAR", "Character string"},
    {"VARCHAR2", "Character string"},
};

const char* TypeDescriptionOf(const std::string& name) {
  for (const TypeDescription& d : kTypeDescriptions)
    if (name == d.name) return d.description;
  // Null tells the caller to leave the entry's name unset. The strings returned otherwise are
  // literals and stay valid for the whole run.
  return nullptr;
}

// The handled exception names of an EXCEPTION section: description, level
// and kind of their records.
struct ExceptionDescription {
  const char* name;
  const char* description;
  // Passed to SetLevel, so it chooses a level flag of the enclosing block.
  int level;
  // Passed to MergeLevel, so it chooses a level counter. A row with 2, 0 sets flag 2 and the level
  // 1 counter of a fresh block; a row with 5, 3 sets flag 5 and the level 3 counter.
  int kind;
};
constexpr ExceptionDescription kExceptionDescriptions[] = {
    {"DUP_VAL_ON_INDEX", "Insert duplicate values", 2, 0},
    {"NO_DATA_FOUND", "SELECT INTO returns no rows", 2, 0},
    {"OTHERS", "All other conditions", 2, 0},
    {"TOO_MANY_ROWS", "SELECT INTO returns more than one row", 2, 0},
    {"ACCESS_INTO_NULL", "Assign attribute of NULL object", 5, 3},
    {"CASE_NOT_FOUND", "No condition met in CASE", 5, 3},
    {"COLLECTION_IS_NULL", "Assigning to NULL collection", 5, 3},
    {"CURSOR_ALREADY_OPEN", "Cursor already open", 5, 3},
    {"INVALID_CURSOR", "Operation on non-open cursor", 5, 3},
    {"INVALID_NUMBER", "String does not represent valid number", 5, 3},
    {"LOGIN_DENIED", "Invalid user name or password", 5, 3},
    {"NO_DATA_NEEDED", "Early exit from pipelined function", 5, 3},
    {"NOT_LOGGED_ON", "Not connected", 5, 3},
    {"PROGRAM_ERROR", "Internal error", 5, 3},
    {"ROWTYPE_MISMATCH", "Incompatible types", 5, 3},
    {"SELF_IS_NULL", "Invoke method of NULL instance", 5, 3},
    {"STORAGE_ERROR", "Out of memory", 5, 3},
    {"SUBSCRIPT_BEYOND_COUNT", "Index number too large", 5, 3},
    {"SUBSCRIPT_OUTSIDE_LIMIT", "Index number is out of range", 5, 3},
    {"SYS_INVALID_ROWID", "Invalid rowid", 5, 3},
    {"TIMEOUT_ON_RESOURCE", "Timeout", 5, 3},
    {"VALUE_ERROR", "Expression error", 5, 3},
    {"ZERO_DIVIDE", "Divide a number by zero", 5, 3},
};

// Sequence options: the word, whether a number follows (the key then ends
// in " num"), the description, the remark, the third text, level and kind.
struct SequenceOption {
  // Compared with the option's first token as a whole word, so NOCACHE does not hit the CACHE row
  // and the order of the rows is free.
  const char* word;
  const char* key;  // null: the word
  const char* description;
  const char* remark;
  const char* third;
  // Stored in the option's record. The statement's counters depend on kind alone, since
  // RecordSequenceOption calls MergeLevel and not SetLevelFrom.
  int level;
  int kind;
};
constexpr const char* kRemovedAsDefault = "Option is not supported, removed as it is default";
constexpr const char* kCommented = "Option is not supported, commented";
constexpr SequenceOption kSequenceOptions[] = {
    {"START", "START WITH num", "Initial value", "", "", 1, 0},
    {"INCREMENT", "INCREMENT BY num", "Positive or negative increment", "", "", 1, 0},
    {"MINVALUE", "MINVALUE num", "Minimum value", "", "", 1, 0},
    {"NOMINVALUE", nullptr, "No minimum value", "", "", 1, 0},
    {"MAXVALUE", "MAXVALUE num", "Maximum value", "", "", 1, 0},
    {"NOMAXVALUE", nullptr, "No maximum value", "", "", 1, 0},
    {"CACHE", "CACHE num", "Number of sequence values to cache", "", "", 1, 0},
    {"NOCACHE", nullptr, "Do not preallocate sequence values", "", "", 1, 0},
    {"NOCYCLE", nullptr, "Do not reuse values after reaching the limit", "", "", 1, 0},
    {"CYCLE", nullptr, "Reuse values after reaching the limit", "", "", 1, 0},
    {"NOORDER", nullptr, "No need to guarantee sequence numbers in order of requests", kRemovedAsDefault, "", 2, 2},
    {"ORDER", nullptr, "Guarantee sequence numbers in order of requests", kCommented, "sequence_order", 3, 3},
    {"NOKEEP", nullptr, "Do not keep the original value during replay", kRemovedAsDefault, "", 2, 2},
    {"KEEP", nullptr, "Keep the original value during replay", kCommented, "", 3, 3},
    {"GLOBAL", nullptr, "A regular sequence visible to all sessions", kRemovedAsDefault, "", 2, 2},
};

// Built-in functions: the description of the handler's entry and the
// level 2 it counts on every call; the levels that depend on the target or
// the arguments are counted in FunctionLevels.
struct FunctionDescription {
  const char* name;
  const char* description;
  // False does not mean that nothing is counted: RecordBuiltinFunction may add a level by its own
  // rules, and otherwise MergeEntry counts level 1. Do not set it for a function those rules
  // already count, such as CEIL or MOD, or one call would count twice.
  bool level2;
};
constexpr FunctionDescription kFunctionDescriptions[] = {
    {"ABS", "Get the absolute value", true},
    {"ASCII", "Get code by character", false},
    {"AVG", "Calculate the average value", true},
    {"BITAND", "Bit-wise logical AND operation", false},
    {"CEIL", "Round to the largest integer", false},
    {"CHR", "Get the character by its code", false},
    {"COALESCE", "Return first non-null value", true},
    {"CONCAT", "Concatenate strings", false},
    {"COUNT", "Count rows", true},
    {"DECODE", "Evaluate conditions", false},
    {"FLOOR", "Round to the smallest integer", true},
    {"GREATEST", "Get the maximum value of operands", true},
    {"HEXTORAW", "Convert a hex string to binary data", false},
    {"INSTR", "Get the position of substring", false},
    {"INSTRB", "Get the position of substring", false},
    {"LAST_DAY", "Get the last day of month", false},
    {"LEAST", "Get the minimum value of operands", true},
    {"LENGTH", "Get the length of string", false},
    {"LENGTHB", "Get the length of string", false},
    {"LOG", "Calculate the logarithm", true},
    {"LOWER", "Convert to lowercase string", true},
    {"LPAD", "Pad the left-side of string", false},
    {"LTRIM", "Remove leading spaces", false},
    {"MAX", "Get the maximum value", false},
    {"MIN", "Get the minimum value", false},
    {"MOD", "Get the remainder of division", false},
    {"NEXT_DAY", "Get date for the next week day", false},
    {"NVL", "Replace NULL value", false},
    {"NVL2", "Replace NULL value", false},
    {"POWER", "Raise number to the specified power", false},
    {"RANK", "Calculate the rank of value in a group", false},
    {"REGEXP_LIKE", "Match the regular expression", false},
    {"REGEXP_SUBSTR", "Replace substring with regular expression", false},
    {"REPLACE", "Replace substring", false},
    {"ROUND", "Get the rounded value", false},
    {"ROW_NUMBER", "Get the number of given row", false},
    {"RPAD", "Pad the right-side of string", false},
    {"RTRIM", "Remove trailing spaces", false},
    {"SIGN", "Return the sign of expression", false},
    {"SQLERRM", "Get error message", false},
    {"SQRT", "Return the square root of expression", true},
    {"SUBSTR", "Get a substring", false},
    {"SUBSTRB", "Get a substring", false},
    {"SUM", "Calculate the sum value", true},
    {"SYS_CONTEXT", "Get the context information", false},
    {"TO_CHAR", "Convert to string", false},
    {"TO_DATE", "Convert to date", false},
    {"TO_NUMBER", "Convert to number", false},
    {"TO_TIMESTAMP", "Convert to timestamp", false},
    {"TO_TIMESTAMP_TZ", "Convert to timestamp with timezone", false},
    {"TRANSLATE", "Replace characters", false},
    {"TRIM", "Remove leading and trailing blanks", true},
    {"TRUNC", "Truncate value", false},
    {"UPPER", "Convert to uppercase string", true},
    {"XMLAGG", "Create XML from elements", false},
    {"XMLELEMENT", "Create XML element", false},
};

std::string UpperText(const Token* t) {
  // A null or empty token gives an empty string, so callers can compare the result without a test
  // of their own.
  std::string text = HasText(t) ? SourceTextOf(t) : std::string();
  UpperInPlace(text);
  return text;
}

// The first "," between the arguments of the call from `name` to `last`
// (none inside inner parentheses); null for a call of one argument.
const Token* FirstArgumentComma(const Token* name, const Token* last) {
  // The depth is 1 inside the call's own parentheses. In F(G(a, b), c) the comma between a and b
  // is met at depth 2 and passed over, and the one before c is returned. Looking at t->next means
  // that last is examined too, but name is not.
  int depth = 0;
  for (const Token* t = name; t != nullptr && t != last; t = t->next) {
    const Token* n = t->next;
    if (n == nullptr) break;
    if (Token::IsChar(n, '(')) ++depth;
    else if (Token::IsChar(n, ')')) --depth;
    else if (depth == 1 && Token::IsChar(n, ',')) return n;
  }
  return nullptr;
}

// Also true for a call with empty parentheses and for a bare name, because neither has a comma.
bool OneArgument(const Token* name, const Token* last) { return FirstArgumentComma(name, last) == nullptr; }

// The first significant token of the second argument of the call from
// `name` to `last`, when it is the argument's only token.
const Token* SecondArgument(const Token* name, const Token* last) {
  const Token* comma = FirstArgumentComma(name, last);
  if (comma == nullptr) return nullptr;
  const Token* arg = NextWordUpTo(comma, last);
  const Token* after = NextWordUpTo(arg, last);
  // The token after the argument must close the call or start a third argument. TO_CHAR(d, 'YYYY')
  // yields the literal, while a format built with an operator, as in 'YYYY' || x, yields null.
  return Token::IsChar(after, ')') || Token::IsChar(after, ',') ? arg : nullptr;
}

}  // namespace

void SqlParser::RecordStatement(bool ddl, Token* first, const char* key, const char* description, int level) {
  if (_stats == nullptr || first == nullptr) return;
  StatsEntry entry;
  if (description != nullptr) entry.name = description;
  // A level of 0 or less leaves the total at 0, and MergeEntry then counts the statement at level
  // 1.
  if (level > 0) entry.CountLevel(level);
  ConversionStats::EntryMap& map = ddl ? _stats->statements_first : _stats->statements_second;
  // Without a key the row is named after the statement's first token. With one, statements that
  // begin with the same word can be kept in separate rows.
  if (key != nullptr) _stats->MergeEntry(map, key, &entry, first, GetLastToken(), true);
  else _stats->RecordConstruct(map, first, &entry, GetLastToken(), true);
}

void SqlParser::RecordStatementDetail(bool ddl, Token* first, const char* key, const char* description, int level,
                                      int kind) {
  if (_stats == nullptr || first == nullptr) return;
  StatsEntry entry;
  if (description != nullptr) entry.name = description;
  StatsRecord detail;
  detail.level = level;
  detail.kind = kind;
  // The two numbers go to different slots: the level sets a flag and the kind sets a counter and
  // the total. There is no fallback to the first token's text as in RecordStatement, so key must
  // be given.
  entry.SetLevelFrom(&detail);
  entry.MergeLevel(&detail);
  _stats->MergeEntry(ddl ? _stats->statements_first : _stats->statements_second, key, &entry, first, GetLastToken(),
                     true);
}

void SqlParser::RecordStatementEntry(bool ddl, Token* first, const char* key, StatsEntry* levels) {
  if (_stats == nullptr || first == nullptr || key == nullptr) return;
  StatsEntry entry;
  // Copies the caller's levels, because MergeEntry changes the entry it is given. The caller's own
  // entry keeps its counters and gains no occurrence.
  if (levels != nullptr) entry = *levels;
  _stats->MergeEntry(ddl ? _stats->statements_first : _stats->statements_second, key, &entry, first, GetLastToken(),
                     true);
}

void SqlParser::RecordSequenceStatement(Token* first, const char* key, StatsEntry* options) {
  if (_stats == nullptr || first == nullptr) return;
  StatsEntry entry;
  // An entry into which RecordSequenceOption has merged the options can be passed here, so the
  // options have to be recorded before the statement. With null the statement counts at level 1.
  if (options != nullptr) entry = *options;
  _stats->MergeEntry(_stats->sequence_statements, key, &entry, first, GetLastToken(), true);
}

void SqlParser::RecordSequenceOption(Token* option, Token* last, StatsEntry* statement) {
  if (_stats == nullptr || option == nullptr) return;
  for (const SequenceOption& o : kSequenceOptions) {
    if (!IsText(option, o.word)) continue;
    StatsRecord record;
    record.description = o.description;
    record.remark = o.remark;
    record.third_text = o.third;
    record.level = o.level;
    record.kind = o.kind;
    // Each option is recorded twice: under its general form, such as CACHE num, and below under
    // the text as written, such as CACHE 20. The first shows which options occur, the second which
    // values.
    _stats->RecordObject(_stats->sequence_options, o.key != nullptr ? o.key : o.word, &record, option, last, true);
    _stats->RecordSpan(_stats->sequence_option_spans, option, last, &record, option, last);
    if (statement != nullptr) statement->MergeLevel(&record);
    // A word that is not in the table falls out of the loop with nothing recorded and the
    // statement's levels unchanged.
    return;
  }
}

void SqlParser::RecordDataType(Token* type) {
  if (_stats == nullptr || !HasText(type)) return;
  Token* last = GetLastToken();
  std::string name = UpperText(type);
  // Takes off one character at each end, so [INT] becomes INT and finds its description. The size
  // test leaves a bare pair of quotes alone, which would otherwise become an empty name.
  const bool wrapped = name.size() > 2 && (name.front() == '[' || name.front() == '"');
  if (wrapped) name = name.substr(1, name.size() - 2);
  // LONG is the one type looked up with a second word. The search stops at last, so a word that
  // follows the type in the statement is not taken for part of it.
  if (name == "LONG") {
    const Token* second = NextWordUpTo(type, last);
    if (second != nullptr && second->type == TOKEN_WORD) name += " " + UpperText(second);
  }
  StatsEntry entry;
  if (name == "DATE" && IsSource(SQL_ORACLE)) entry.name = "Date and time with seconds";
  else if (name == "DATE") entry.name = "Date (year, month and day)";
  else if (const char* d = TypeDescriptionOf(name)) entry.name = d;
  StatsDetail detail;
  // The first token's text is not the wanted key here, as it has brackets or quotes or holds just
  // the first of two words, so the cleaned name is used. No replacement text is passed on for the
  // detail.
  if (wrapped || name.find(' ') != std::string::npos) {
    _stats->RecordConstructByName(name == "DEC" ? "DECIMAL" : name.c_str(), &entry, type, last);
    _stats->RecordDetailByName(name == "DEC" ? "DECIMAL" : name, detail, nullptr);
  } else {
    // The entry is keyed by the type word and the detail by the full text. VARCHAR2(30) and
    // VARCHAR2(50) add to one entry, VARCHAR2, but make two detail rows.
    _stats->RecordConstruct(_stats->type_entries, type, &entry, last, true);
    if (last != nullptr && last != type) _stats->RecordDetailSpan(_stats->type_details, type, detail, last, true);
    else _stats->RecordDetail(_stats->type_details, type, detail, true);
  }
  // Short character strings are also counted together.
  const Token* open = NextWordUpTo(type, last);
  const Token* length = Token::IsChar(open, '(') ? NextWordUpTo(open, last) : nullptr;
  // The -1 stands for a type without a numeric length and fails the range test below. Lengths from
  // 0 to 128 pass, and 129 does not.
  const int32_t n = Token::IsNumber(length) ? Token::GetInt(length) : -1;
  if (n < 0 || n > 128) return;
  StatsDetail shorter;
  if (name == "CHAR") {
    _stats->RecordDetailByName("CHAR(<=128)", shorter, nullptr);
  } else if (name == "VARCHAR2") {
    std::string key = "VARCHAR2(<=128";
    const Token* unit = NextWordUpTo(length, last);
    // The length unit stays in the key, so VARCHAR2(64 CHAR) counts under VARCHAR2(<=128 CHAR) and
    // VARCHAR2(64) under VARCHAR2(<=128). Both have VARCHAR(<=128) as their converted text.
    if (IsText(unit, "BYTE") || IsText(unit, "CHAR")) key += " " + UpperText(unit);
    ConversionStats::MergeDetail(_stats->type_details, key + ")", "VARCHAR(<=128)", shorter, true);
  }
}

void SqlParser::RecordAnchoredType(Token* type, bool rowtype) {
  if (_stats == nullptr || type == nullptr) return;
  Token* last = GetLastToken();
  StatsEntry entry;
  entry.name = rowtype ? "Type derived from a table" : "Type derived from a column";
  // For other targets the entry stays uncounted and gets level 1 in MergeEntry.
  if (IsTarget(SQL_ORACLE, SQL_POSTGRESQL, SQL_POSTGRESQL_SIBLING, SQL_MYSQL_SIBLING_2)) entry.CountLevel(2);
  _stats->MergeEntry(_stats->declared_type_entries, rowtype ? "%ROWTYPE" : "%TYPE", &entry, type, last, true);
  StatsRecord record;
  record.description = entry.name;
  // The entry above has one row for %TYPE and one for %ROWTYPE; this adds a row for each distinct
  // reference as written, with the table or column name in it.
  _stats->RecordSpan(_stats->anchored_type_spans, type, last, &record, type, last);
}

void SqlParser::CountStatsWord(bool alter_table, const char* word) {
  if (_stats == nullptr || word == nullptr) return;
  ConversionStats::CountWord(alter_table ? _stats->alter_table_words : _stats->create_table_words, word, true);
}

void SqlParser::RecordSystemProcedure(Token* name, const char* description) {
  if (_stats == nullptr || name == nullptr) return;
  Token* last = GetLastToken();
  StatsEntry entry;
  if (description != nullptr) entry.name = description;
  // The call goes into two maps under the same key: the entry carries the level counters, the
  // record a count with the description. Both get the occurrence from name to last.
  _stats->RecordConstruct(_stats->system_procedure_entries, name, &entry, last, true);
  StatsRecord record;
  record.description = entry.name;
  _stats->RecordToken(_stats->system_procedure_records, name, &record, last);
}

void SqlParser::RecordProcedureOption(Token* option, const char* description) {
  if (_stats == nullptr || option == nullptr) return;
  StatsRecord record;
  if (description != nullptr) record.description = description;
  // The option word is the key, and its value shows up in the occurrence, which runs to the last
  // token read.
  _stats->RecordToken(_stats->procedure_options, option, &record, GetLastToken());
}

void SqlParser::RecordExceptionName(Token* name, StatsEntry* block) {
  if (_stats == nullptr || name == nullptr) return;
  StatsRecord record;
  const std::string key = UpperText(name);
  for (const ExceptionDescription& e : kExceptionDescriptions) {
    // The names in the table are distinct, so at most one row fills the record. An exception
    // declared by the user matches none and is still recorded, with the record's default values.
    if (key != e.name) continue;
    record.description = e.description;
    record.level = e.level;
    record.kind = e.kind;
  }
  _stats->RecordToken(_stats->exception_handlers, name, &record, name);
  if (block != nullptr) {
    // The block gathers the levels of its handlers over several calls, so the same entry should be
    // passed for each handler of one EXCEPTION section.
    block->SetLevelFrom(&record);
    block->MergeLevel(&record);
  }
}

void SqlParser::RecordBuiltinFunction(Token* name) {
  if (_stats == nullptr || !HasText(name)) return;
  Token* last = GetLastToken();
  std::string key = UpperText(name);
  if (key == "SQL") {
    // SQL%ROWCOUNT, SQL%NOTFOUND and SQL%FOUND record under their own key.
    const Token* percent = NextWordUpTo(name, last);
    const Token* word = Token::IsChar(percent, '%') ? NextWordUpTo(percent, last) : nullptr;
    StatsEntry entry;
    if (IsText(word, "ROWCOUNT")) {
      entry.name = "Get the number of rows affected";
      _stats->MergeEntry(_stats->function_entries, "SQL%ROWCOUNT", &entry, name, last, true);
    } else if (IsText(word, "NOTFOUND") || IsText(word, "FOUND")) {
      // FOUND and NOTFOUND share the SQL%NOTFOUND row on purpose of a single entry for both tests.
      // Any other attribute after SQL% is left unrecorded by the return below.
      entry.name = "No rows returned";
      _stats->MergeEntry(_stats->function_entries, "SQL%NOTFOUND", &entry, name, last, true);
    }
    return;
  }
  StatsEntry entry;
  for (const FunctionDescription& f : kFunctionDescriptions) {
    // A function that is missing from the table is still recorded further down, without a
    // description and at the default level.
    if (key != f.name) continue;
    entry.name = f.description;
    if (f.level2) entry.CountLevel(2);
  }
  const bool dialect12or17 = IsTarget(SQL_MYSQL_SIBLING, SQL_MYSQL_SIBLING_2);
  if ((key == "CEIL" || key == "CONCAT" || key == "ROW_NUMBER") && dialect12or17) entry.CountLevel(2);
  if (key == "BITAND" && (dialect12or17 || IsTarget(SQL_MYSQL))) entry.CountLevel(3), entry.SetLevel(2);
  if ((key == "MOD" || key == "SUBSTR") && !IsTarget(SQL_SQLSERVER)) entry.CountLevel(2);
  // MAX and MIN count at level 2 with a single argument; with more they keep the default level 1
  // from MergeEntry.
  if ((key == "MAX" || key == "MIN") && OneArgument(name, last)) entry.CountLevel(2);
  if (key == "TO_DATE" && IsTarget(SQL_MYSQL_SIBLING_2)) entry.CountLevel(2);
  if (key == "TO_TIMESTAMP_TZ" && IsTarget(SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_MYSQL_SIBLING_2)) entry.SetLevel(3);
  _stats->RecordConstruct(_stats->function_entries, name, &entry, last, true);
  if (key == "TO_CHAR" || key == "TO_DATE" || key == "TO_NUMBER" || key == "TO_TIMESTAMP") {
    // A format written as a literal is recorded with the call's form.
    const Token* format = SecondArgument(name, last);
    // A format held in a variable or built from several tokens is left out, since its text is not
    // known here. The call itself has already been recorded above.
    if (format == nullptr || format->type != TOKEN_STRING || !HasText(format)) return;
    StatsRecord record;
    record.description = entry.name;
    // With the format literal in the key, each distinct format gets its own row in
    // function_records. The key is put in upper case, literal included, so formats that differ
    // only in letter case share a row.
    ConversionStats::RecordText(_stats, (key + "(value, " + SourceTextOf(format) + ")").c_str(), &record, name, last);
  }
}

void SqlParser::RecordDeclaredType(Token* first, const char* key) {
  if (_stats == nullptr || first == nullptr || key == nullptr) return;
  StatsEntry entry;
  // Shares its map with the %TYPE and %ROWTYPE rows of RecordAnchoredType, so key must differ from
  // those two. The plain entry counts at level 1.
  _stats->MergeEntry(_stats->declared_type_entries, key, &entry, first, GetLastToken(), true);
}

void SqlParser::RecordPragma(Token* pragma, Token* name) {
  if (_stats == nullptr || pragma == nullptr || !HasText(name)) return;
  Token* last = GetLastToken();
  const std::string key = "PRAGMA " + UpperText(name);
  StatsEntry entry;
  _stats->MergeEntry(_stats->system_procedure_entries, key, &entry, pragma, last, true);
  StatsRecord record;
  _stats->RecordObject(_stats->system_procedure_records, key, &record, pragma, last, true);
}
