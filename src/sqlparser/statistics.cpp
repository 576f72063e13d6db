// The conversion-statistics collector and the parser's few calls into it.
#include "sqlparser/statistics.h"

#include <algorithm>
#include <cstdio>

#include "sqlparser/sqlparser.h"
#include "sqlparser/token.h"

namespace {

void UpperInPlace(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool HasText(const Token* t) { return t != nullptr && t->source != nullptr && t->source_len > 0; }

std::string TextOf(const Token* t) { return std::string(t->source, t->source_len); }

}  // namespace

// ---------------------------------------------------------------------------
// StatsEntry

void StatsEntry::CountLevel(int level) {
  ++counters[kTotal];
  if (level >= 1 && level <= 5) ++counters[kLevelCount + level - 1];
}

void StatsEntry::SetLevel(int level) {
  auto flag = [this](int l) -> int32_t& { return counters[kLevelFlag + l - 1]; };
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
  if (record == nullptr) return;
  auto c = [this](int l) -> int32_t& { return counters[kLevelCount + l - 1]; };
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
  counters[kTotal] = 1;
}

// ---------------------------------------------------------------------------
// ConversionStats

std::string ConversionStats::FunctionCallPath() const {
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
  if (first->owns_text) return first->source != nullptr ? TextOf(first) : std::string();
  const char* start = nullptr;
  int64_t base = 0;
  if (first->source != nullptr && first->source_len > 0) {
    start = first->source;
    base = first->source_len;
  } else if (first->source == nullptr && first->position_after != nullptr) {
    start = first->position_after - 1;  // a one-character token
    base = 1;
  } else {
    return {};
  }
  const int64_t most = base + std::max<int64_t>(first->remaining_after, 0);
  const int64_t len = base + static_cast<int64_t>(first->remaining_after) - last->remaining_after;
  return std::string(start, static_cast<size_t>(std::clamp<int64_t>(len, 0, most)));
}

StatsOccurrence ConversionStats::Occurrence(const Token* first, const Token* last) const {
  if (first == nullptr || last == nullptr) return {};
  return {object_name_, static_cast<int32_t>(first->line), SpanText(first, last)};
}

void ConversionStats::CountWord(WordCountMap& map, std::string key, bool upper) {
  if (upper) UpperInPlace(key);
  ++map[std::move(key)];
}

void ConversionStats::CountTokenWord(WordCountMap& map, const Token* t, bool upper) {
  if (HasText(t)) CountWord(map, TextOf(t), upper);
}

void ConversionStats::RecordObject(RecordMap& map, std::string key, const StatsRecord* record, const Token* first,
                                   const Token* last, bool upper) {
  if (record == nullptr) return;
  if (upper) UpperInPlace(key);
  auto found = map.find(key);
  if (found == map.end()) {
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
  if (HasText(t)) RecordObject(map, TextOf(t), record, t, other, true);
}

void ConversionStats::RecordSpan(RecordMap& map, const Token* first, const Token* last, const StatsRecord* record,
                                 const Token* detail_first, const Token* detail_last) {
  if (first == nullptr || last == nullptr || first->source == nullptr || last->source == nullptr) return;
  RecordObject(map, SpanText(first, last), record, detail_first, detail_last, true);
}

void ConversionStats::MergeDetail(DetailMap& map, std::string key, const char* converted, StatsDetail& detail,
                                  bool upper) {
  if (upper) UpperInPlace(key);
  auto found = map.find(key);
  if (found != map.end()) {
    ++found->second.count;
    return;
  }
  detail.count = 1;
  if (converted != nullptr) {
    detail.converted_text = converted;
    if (upper) UpperInPlace(detail.converted_text);
  }
  map.emplace(std::move(key), detail);
}

void ConversionStats::RecordDetail(DetailMap& map, const Token* t, StatsDetail& detail, bool upper) {
  if (HasText(t)) MergeDetail(map, TextOf(t), t->replacement, detail, upper);
}

void ConversionStats::RecordDetailSpan(DetailMap& map, const Token* first, StatsDetail& detail, const Token* last,
                                       bool upper) {
  if (!HasText(first) || last == nullptr) return;
  MergeDetail(map, SpanText(first, last), first->replacement, detail, upper);
}

void ConversionStats::MergeEntry(EntryMap& map, std::string key, StatsEntry* entry, const Token* first,
                                 const Token* last, bool upper) {
  if (entry == nullptr) return;
  if (entry->counters[StatsEntry::kTotal] == 0) {
    entry->counters[StatsEntry::kTotal] = 1;
    ++entry->counters[StatsEntry::kLevelCount];
  }
  entry->occurrences.push_back(Occurrence(first, last));
  if (upper) UpperInPlace(key);
  auto found = map.find(key);
  if (found == map.end()) {
    map.emplace(std::move(key), *entry);
    return;
  }
  StatsEntry& stored = found->second;
  for (size_t i = 0; i < stored.counters.size(); ++i) stored.counters[i] += entry->counters[i];
  if (!entry->occurrences.empty()) stored.occurrences.push_back(entry->occurrences.front());
}

void ConversionStats::RecordConstruct(EntryMap& map, const Token* t, StatsEntry* entry, const Token* last,
                                      bool upper) {
  if (HasText(t)) MergeEntry(map, TextOf(t), entry, t, last, upper);
}

void ConversionStats::RecordConstructByName(const char* name, StatsEntry* entry, const Token* type,
                                            const Token* last) {
  if (name != nullptr) MergeEntry(type_entries, name, entry, type, last, true);
}

void ConversionStats::RecordDetailByName(std::string name, StatsDetail& detail, const char* converted) {
  MergeDetail(type_details, std::move(name), converted, detail, true);
}

void ConversionStats::RecordText(ConversionStats* stats, const char* key, const StatsRecord* record,
                                 const Token* name, const Token* last) {
  if (stats != nullptr && key != nullptr) stats->RecordObject(stats->function_records, key, record, name, last, true);
}

void ConversionStats::WriteFunctionCall(const Token* first, const Token* last, std::string_view object_name) {
  if (first == nullptr || last == nullptr) return;
  const bool empty_it = first_write_;
  first_write_ = false;
  std::FILE* f = std::fopen(FunctionCallPath().c_str(), empty_it ? "w" : "a");
  if (f == nullptr) return;
  const std::string name(object_name);
  const char* text = first->source != nullptr ? first->source : "";
  const int len = first->source != nullptr ? static_cast<int>(first->source_len) : 0;
  std::fprintf(f, "%s,%d,%.*s,", name.c_str(), static_cast<int>(first->line), len, text);
  std::fputs("\n", f);
  std::fclose(f);
}

// ---------------------------------------------------------------------------
// The parser's recording sites that live here

void SqlParser::AttachStatistics(ConversionStats* stats, std::string_view object_name) {
  _stats = stats;
  _stats_object_name.assign(object_name);
  if (_stats != nullptr) _stats->SetObjectName(object_name);
}

void SqlParser::CountHighBitWord(const Token* word) {
  if (_stats == nullptr || word == nullptr || word->source == nullptr) return;
  for (uint32_t i = 0; i < word->source_len; ++i) {
    if ((static_cast<unsigned char>(word->source[i]) & 0x80) != 0) {
      ConversionStats::CountTokenWord(_stats->high_bit_words, word, true);
      return;
    }
  }
}

void SqlParser::RecordFunctionCall(Token* name) {
  if (_stats != nullptr) _stats->WriteFunctionCall(name, GetLastToken(), _stats_object_name);
}

void SqlParser::RecordUnknownFunction(Token* name) {
  if (_stats == nullptr) return;
  StatsEntry entry;
  _stats->RecordConstruct(_stats->function_calls, name, &entry, GetLastToken(), true);
}

void SqlParser::RecordSequenceReference(Token* t, bool next) {
  if (_stats == nullptr) return;
  StatsRecord record;
  record.description = next ? "The next value of sequence" : "The current value of sequence";
  _stats->RecordObject(_stats->sequence_references, next ? ".NEXTVAL" : ".CURRVAL", &record, t, t, true);
}
