#include "sqlparser/functions/from_ahead.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "sqlparser/reader_words.h"
#include "sqlparser/token.h"

namespace {

// What a word tells the scans.
enum WordFlags : uint16_t {
  WORD_ENDS_COLUMN_SCAN = 1,  // ";" or a word the scan for FROM stops at
  WORD_ENDS_TABLE_SCAN = 2,   // ";" or a word the list of tables ends at
  WORD_FROM = 4,
  WORD_JOIN = 8,   // JOIN or APPLY
  WORD_COMMA = 16,
  WORD_NAME = 32,  // a name, not one of ( ) , ;
  WORD_CASE = 64,  // CASE, and END, which ReadWord reads as parentheses
  WORD_END = 128,
};

// What a byte starts for NextScanWord, read a byte at a time.
enum ScanByte : uint8_t {
  SCAN_OTHER = 0,
  SCAN_NAME,    // a letter, digit, _ @ # $ . or a byte beyond ASCII
  SCAN_QUOTED,  // [ or ", a quoted part of a name
  SCAN_STRING,  // '
  SCAN_DASH,    // a -- comment, when two
  SCAN_SLASH,   // a /* comment */, before a *
  SCAN_OPEN,    // (
  SCAN_CLOSE,   // )
  SCAN_DELIMITER,  // , or ;
};

constexpr std::array<uint8_t, 256> kScanBytes = [] {
  std::array<uint8_t, 256> bytes{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
        c == '#' || c == '$' || c == '.' || c >= 0x80)
      bytes[static_cast<size_t>(c)] = SCAN_NAME;
  }
  bytes['['] = bytes['"'] = SCAN_QUOTED;
  bytes['\''] = SCAN_STRING;
  bytes['-'] = SCAN_DASH;
  bytes['/'] = SCAN_SLASH;
  bytes['('] = SCAN_OPEN;
  bytes[')'] = SCAN_CLOSE;
  bytes[','] = bytes[';'] = SCAN_DELIMITER;
  return bytes;
}();

ScanByte ScanByteOf(char c) { return static_cast<ScanByte>(kScanBytes[static_cast<unsigned char>(c)]); }

// The word is `w` in any letter case.
bool SameWordAnyCase(std::string_view word, std::string_view w) {
  if (word.size() != w.size()) return false;
  for (size_t i = 0; i < w.size(); ++i)
    if ((word[i] | 0x20) != (w[i] | 0x20)) return false;
  return true;
}

// The words either scan stops at or looks for, with what each tells it.
struct ScanWord {
  std::string_view text;
  uint16_t flags;
};

// Those words by their length, so that a name is held against the few of
// its own length only; none is longer than kLongestScanWord. Most names
// begin with a letter none of those begins with: `first_letters` has bit
// (c | 0x20) % 32 set for the first byte c of each.
constexpr size_t kLongestScanWord = 16;
struct ScanWordsByLength {
  std::array<std::vector<ScanWord>, kLongestScanWord + 1> words;
  std::array<uint32_t, kLongestScanWord + 1> first_letters{};
};
uint32_t FirstLetterBit(char c) { return 1u << ((static_cast<unsigned char>(c) | 0x20u) % 32); }

const ScanWordsByLength& ScanWords() {
  static const ScanWordsByLength words = [] {
    std::vector<ScanWord> list = {{"FROM", WORD_FROM}, {"JOIN", WORD_JOIN}, {"APPLY", WORD_JOIN},
                                  {"CASE", WORD_CASE}, {"END", WORD_END}};
    for (const readerwords::ReaderWord& w : readerwords::kReaderWords) {
      uint16_t flags = 0;
      if (w.uses & readerwords::kEndsColumnScan) flags |= WORD_ENDS_COLUMN_SCAN;
      if (w.uses & readerwords::kEndsTableScan) flags |= WORD_ENDS_TABLE_SCAN;
      if (flags != 0) list.push_back({w.text, flags});
    }
    ScanWordsByLength by_length;
    for (const ScanWord& w : list) {
      if (w.text.size() > kLongestScanWord) throw std::logic_error("a scan word longer than kLongestScanWord");
      by_length.words[w.text.size()].push_back(w);
      by_length.first_letters[w.text.size()] |= FirstLetterBit(w.text[0]);
    }
    return by_length;
  }();
  return words;
}

uint16_t WordFlagsOf(std::string_view word) {
  const char c = word[0];
  if (c == ';') return WORD_ENDS_COLUMN_SCAN | WORD_ENDS_TABLE_SCAN;
  if (c == ',') return WORD_COMMA;
  if (c == '(' || c == ')') return 0;
  uint16_t flags = WORD_NAME;
  if (word.size() > kLongestScanWord) return flags;
  const ScanWordsByLength& scan_words = ScanWords();
  if (!(scan_words.first_letters[word.size()] & FirstLetterBit(c))) return flags;
  for (const ScanWord& w : scan_words.words[word.size()])
    if (SameWordAnyCase(word, w.text)) flags |= w.flags;
  return flags;
}

// The next word of `text` from `i`, strings and comments skipped: a name
// as written, bracketed or double-quoted parts included, or one of the
// characters ( ) , ; on its own. `depth` counts the parentheses open; the
// word stands at `word_depth` (a ")" at the depth it closes to). `i` goes
// past the word; false at the text's end.
bool NextScanWord(std::string_view text, size_t& i, int32_t& depth, uint32_t& start, uint32_t& end, int32_t& word_depth) {
  const size_t size = text.size();
  // The word of one character at i.
  auto one = [&] {
    start = static_cast<uint32_t>(i);
    end = start + 1;
    word_depth = depth;
    ++i;
    return true;
  };
  while (i < size) {
    switch (ScanByteOf(text[i])) {
      case SCAN_STRING:
        for (++i; i < size; ++i)
          if (text[i] == '\'' && !(i + 1 < size && text[++i] == '\'')) break;
        break;
      case SCAN_DASH:
        if (i + 1 < size && text[i + 1] == '-') {
          const size_t line_end = text.find('\n', i);
          i = line_end == std::string_view::npos ? size : line_end;
        } else {
          ++i;
        }
        break;
      case SCAN_SLASH:
        if (i + 1 < size && text[i + 1] == '*') {
          const size_t close = text.find("*/", i + 2);
          i = close == std::string_view::npos ? size : close + 2;
        } else {
          ++i;
        }
        break;
      case SCAN_NAME:
      case SCAN_QUOTED:
        start = static_cast<uint32_t>(i);
        while (i < size) {
          const ScanByte b = ScanByteOf(text[i]);
          if (b == SCAN_NAME) {
            while (++i < size && ScanByteOf(text[i]) == SCAN_NAME) {
            }
          } else if (b == SCAN_QUOTED) {
            const size_t close = text.find(text[i] == '[' ? ']' : '"', i + 1);
            i = close == std::string_view::npos ? size : close + 1;
          } else {
            break;
          }
        }
        end = static_cast<uint32_t>(i);
        word_depth = depth;
        return true;
      case SCAN_OPEN:
        one();
        ++depth;
        return true;
      case SCAN_CLOSE:
        --depth;
        return one();
      case SCAN_DELIMITER:
        return one();
      default:
        while (++i < size && ScanByteOf(text[i]) == SCAN_OTHER) {
        }
    }
  }
  return false;
}

// Words read before the one a column asks from are let go once they are
// this many and at least half of those kept.
constexpr uint32_t kKeptBehind = 4096;

// A table with more columns than this is looked up by name.
constexpr size_t kColumnsByName = 32;

}  // namespace

// Words are read from `at` on, where the reading of a column's scan begins:
// what was read before is let go.
void FromAhead::Restart(uint32_t at) {
  words_.clear();
  open_.clear();
  froms_.clear();
  first_ = 0;
  read_to_ = at;
  depth_ = 0;
  cases_open_ = 0;
}

// One more word, with what it tells the words before it: it is the `next`
// of each open word at its depth or deeper. False at the text's end.
bool FromAhead::ReadWord() {
  size_t i = read_to_;
  Word w;
  if (!NextScanWord(text_, i, depth_, w.start, w.end, w.depth)) {
    read_to_ = static_cast<uint32_t>(text_.size());
    return false;
  }
  read_to_ = static_cast<uint32_t>(i);
  w.next = kOpen;
  const std::string_view word(text_.data() + w.start, w.end - w.start);
  w.flags = WordFlagsOf(word);
  // A CASE expression's words lie deeper, so that its ELSE and END do not
  // end the scan for FROM: a select list of CASE items finds its FROM.
  if (w.flags & WORD_CASE) {
    ++depth_;
    ++cases_open_;
  } else if (cases_open_ > 0 && (w.flags & WORD_END)) {
    --cases_open_;
    w.depth = --depth_;
    w.flags = WORD_NAME;
  }
  const uint32_t index = first_ + static_cast<uint32_t>(words_.size());
  while (!open_.empty() && At(open_.back()).depth >= w.depth) {
    At(open_.back()).next = index;
    open_.pop_back();
  }
  words_.push_back(w);
  open_.push_back(index);
  return true;
}

// The scan for FROM from `word` on, at the outermost depth it reaches:
// after a word it reads the next one at that depth or less (those deeper
// are inside parentheses it skips), until a FROM or a word that ends the
// statement. The word it stops at, or kOpen when it stops at none before
// `cut`. The words it passed lead to where it stopped from then on.
uint32_t FromAhead::ScanToFrom(uint32_t word, uint32_t cut) {
  std::vector<uint32_t>& passed = passed_;
  passed.clear();
  uint32_t at = word;
  uint32_t found = kOpen;
  while (At(at).start < cut) {
    if (At(at).flags & (WORD_ENDS_COLUMN_SCAN | WORD_FROM)) {
      found = at;
      break;
    }
    while (At(at).next == kOpen && read_to_ < cut && ReadWord()) {
    }
    if (At(at).next == kOpen) break;
    passed.push_back(at);
    at = At(at).next;
  }
  for (uint32_t p : passed) At(p).next = at;
  return found;
}

// The names after FROM, "," and JOIN or APPLY at FROM's depth, up to the
// end of its depth or a word that ends the list, read as far as `cut`.
void FromAhead::ReadTables(uint32_t from, FromTables& tables, uint32_t cut) {
  const int32_t from_depth = At(from).depth;
  while (!tables.done) {
    const uint32_t j = tables.next;
    if (j == first_ + words_.size()) {
      if (read_to_ >= cut) return;
      if (!ReadWord()) tables.done = true;
      continue;
    }
    if (At(j).start >= cut) return;
    const Word& before = At(j - 1);
    const Word& name = At(j);
    if (before.depth < from_depth || (before.depth == from_depth && (before.flags & WORD_ENDS_TABLE_SCAN))) {
      tables.done = true;
      return;
    }
    if (before.depth == from_depth && (j - 1 == from || (before.flags & (WORD_COMMA | WORD_JOIN))) &&
        name.depth == from_depth && (name.flags & WORD_NAME))
      tables.names.emplace_back().word = j;
    tables.next = j + 1;
  }
}

// Lets go of the words before `index` when they are many.
void FromAhead::DropBefore(uint32_t index) {
  const uint32_t behind = index - first_;
  if (behind < kKeptBehind || behind < words_.size() - behind) return;
  words_.erase(words_.begin(), words_.begin() + behind);
  first_ = index;
  open_.erase(open_.begin(), std::lower_bound(open_.begin(), open_.end(), index));
  std::erase_if(froms_, [index](const auto& from) { return from.first < index; });
}

int FromAhead::Find(const char* after, size_t limit) {
  found_ = nullptr;
  if (after == nullptr || token_text_end == nullptr || !(after < token_text_end) || after < token_text_begin)
    return -1;
  const std::string_view text(token_text_begin, static_cast<size_t>(token_text_end - token_text_begin));
  if (text.data() != text_.data() || text.size() != text_.size()) {
    text_ = text;
    Restart(0);
  }
  const uint32_t from_start = static_cast<uint32_t>(after - token_text_begin);
  const uint32_t cut = from_start + static_cast<uint32_t>(std::min<size_t>(text_.size() - from_start, limit));

  // The words read before serve when the first word after the column is
  // one of them: reading on from the start of a word gives the same words
  // wherever the reading began. Otherwise (a column inside what was read as
  // a comment or a string) they are let go.
  size_t i = from_start;
  int32_t depth = 0, word_depth = 0;
  uint32_t start = 0, end = 0;
  if (!NextScanWord(text_.substr(0, cut), i, depth, start, end, word_depth)) return -1;
  auto kept = std::lower_bound(words_.begin(), words_.end(), start,
                               [](const Word& w, uint32_t at) { return w.start < at; });
  uint32_t word = 0;
  if (kept != words_.end() && kept->start == start) {
    word = first_ + static_cast<uint32_t>(kept - words_.begin());
    DropBefore(word);
  } else {
    Restart(from_start);
    if (!ReadWord()) return -1;
    word = first_;
  }

  // A FROM that the scan's end cuts is no FROM to it, and a word it cuts
  // into one ("FROMAGE") has no names after it.
  const uint32_t from = ScanToFrom(word, cut);
  if (from == kOpen || !(At(from).flags & WORD_FROM) || At(from).end > cut) return -1;
  auto [entry, fresh] = froms_.try_emplace(from);
  FromTables& tables = entry->second;
  if (fresh) tables.next = from + 1;
  ReadTables(from, tables, cut);
  found_ = &tables;
  cut_ = cut;
  // A longer scan before may have read names past this one's end.
  auto past = std::partition_point(tables.names.begin(), tables.names.end(),
                                   [this](const TableName& n) { return At(n.word).start < cut_; });
  return static_cast<int>(past - tables.names.begin());
}

ScriptTypes::Kind FromAhead::ColumnKind(const ScriptTypes& types, std::string_view routine, int table,
                                        std::string_view column) {
  TableName& name = found_->names[static_cast<size_t>(table)];
  const Word& w = At(name.word);
  // A name the scan's end cuts short is looked up as the scan read it.
  if (w.end > cut_) return types.ColumnKind(routine, text_.substr(w.start, cut_ - w.start), column);
  if (!name.known || name.version != types.TablesVersion() || name.routine != routine) {
    name.known = true;
    name.version = types.TablesVersion();
    name.routine.assign(routine);
    name.columns = types.Find(routine, text_.substr(w.start, w.end - w.start));
    name.by_name.clear();
    if (name.columns != nullptr && name.columns->size() > kColumnsByName) {
      name.by_name.assign(name.columns->begin(), name.columns->end());
      std::stable_sort(name.by_name.begin(), name.by_name.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    }
  }
  if (name.by_name.empty()) return ScriptTypes::ColumnKind(name.columns, column);
  const std::string_view key = ScriptTypes::ColumnNameKey(column);
  auto it = std::lower_bound(name.by_name.begin(), name.by_name.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
  return it != name.by_name.end() && it->first == key ? it->second : ScriptTypes::KIND_UNKNOWN;
}

std::string_view FromAhead::TableText(int table) const {
  const Word& w = At(found_->names[static_cast<size_t>(table)].word);
  return text_.substr(w.start, std::min(w.end, cut_) - w.start);
}
