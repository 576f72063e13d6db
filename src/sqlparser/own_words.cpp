#include "sqlparser/own_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "sqlparser/token.h"

namespace {

// What a byte starts, read a byte at a time by Read.
enum ByteKind : uint8_t {
  BYTE_OTHER = 0,
  BYTE_WORD,      // a letter, digit, _ $ # @ or a byte beyond ASCII
  BYTE_DASH,      // a -- comment, when two
  BYTE_SLASH,     // a /* comment */, before a *
  BYTE_QUOTE,     // a string literal
  BYTE_BRACKET,   // [name]
  BYTE_DOUBLE,    // "name"
};

constexpr std::array<uint8_t, 256> kByteKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
        c == '#' || c == '@' || c >= 0x80)
      kinds[static_cast<size_t>(c)] = BYTE_WORD;
  }
  kinds['-'] = BYTE_DASH;
  kinds['/'] = BYTE_SLASH;
  kinds['\''] = BYTE_QUOTE;
  kinds['['] = BYTE_BRACKET;
  kinds['"'] = BYTE_DOUBLE;
  return kinds;
}();

// A word's hash, the same in any ASCII letter case: each byte is taken with
// bit 5 set, which makes a capital its small letter.
constexpr uint32_t kHashStart = 2166136261u;
inline uint32_t HashStep(uint32_t hash, char c) { return (hash ^ (static_cast<unsigned char>(c) | 0x20u)) * 16777619u; }
uint32_t HashOf(std::string_view word) {
  uint32_t hash = kHashStart;
  for (char c : word) hash = HashStep(hash, c);
  return hash;
}

}  // namespace

void OwnWords::Clear() {
  text_ = {};
  count_ = 0;
  // The table of a long routine's words goes with it, not kept while the
  // next routines are converted; a small one serves the next.
  constexpr size_t kSlotsKept = 4096;
  if (slots_.capacity() > kSlotsKept) std::vector<Slot>().swap(slots_);
}

void OwnWords::Read(std::string_view text) {
  text_ = text;
  count_ = 0;
  // Room for the distinct words of a text of this length, as a rule; a long
  // routine repeats its names, and the table grows when it must.
  slots_.assign(std::bit_ceil(std::max<size_t>(256, text.size() / 128)), Slot{});
  const char* const begin = text.data();
  const char* p = begin;
  const char* const end = begin + text.size();
  // The first of `c` at or after p, else the end.
  auto find = [&](char c) {
    const void* at = std::memchr(p, c, static_cast<size_t>(end - p));
    return at != nullptr ? static_cast<const char*>(at) : end;
  };
  while (p < end) {
    switch (kByteKinds[static_cast<unsigned char>(*p)]) {
      case BYTE_WORD: {
        const char* from = p;
        uint32_t hash = kHashStart;
        do hash = HashStep(hash, *p);
        while (++p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_WORD);
        Add(static_cast<uint32_t>(from - begin), static_cast<uint32_t>(p - from), hash);
        break;
      }
      case BYTE_DASH:
        if (p + 1 < end && p[1] == '-') p = find('\n');
        else ++p;
        break;
      case BYTE_SLASH:
        if (p + 1 < end && p[1] == '*') {
          int depth = 0;  // T-SQL block comments nest
          do {
            if (*p == '/' && p + 1 < end && p[1] == '*') ++depth, p += 2;
            else if (*p == '*' && p + 1 < end && p[1] == '/') --depth, p += 2;
            else ++p;
            // Only a / or a * opens or closes one.
            if (depth > 0)
              while (p < end && *p != '/' && *p != '*') ++p;
          } while (p < end && depth > 0);
        } else {
          ++p;
        }
        break;
      case BYTE_QUOTE:
        // To the closing quote; a doubled quote stands inside.
        for (++p; (p = find('\'')) < end && p + 1 < end && p[1] == '\'';) p += 2;
        ++p;
        break;
      case BYTE_BRACKET:
      case BYTE_DOUBLE: {
        const char* from = ++p;
        p = find(p[-1] == '[' ? ']' : '"');
        if (p > from) Add(static_cast<uint32_t>(from - begin), static_cast<uint32_t>(p - from), HashOf({from, p}));
        ++p;
        break;
      }
      default:
        while (++p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_OTHER) {
        }
    }
  }
}

void OwnWords::Add(uint32_t start, uint32_t length, uint32_t hash) {
  const char* word = text_.data() + start;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      slot = {start, length, hash};
      if (++count_ * 2 > slots_.size()) Grow();
      return;
    }
    if (slot.hash == hash && slot.length == length && EqualsNoCase(text_.data() + slot.start, word, length)) return;
  }
}
void OwnWords::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.length == 0) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].length != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool OwnWords::Contains(std::string_view word) const {
  if (count_ == 0 || word.empty()) return false;
  const uint32_t hash = HashOf(word);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].length != 0; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && slot.length == word.size() &&
        EqualsNoCase(text_.data() + slot.start, word.data(), word.size()))
      return true;
  }
  return false;
}

std::vector<std::string> OwnWords::StartingWith(std::string_view prefix) const {
  std::vector<std::string> words;
  if (count_ == 0) return words;
  for (const Slot& slot : slots_) {
    if (slot.length < prefix.size() || !EqualsNoCase(text_.data() + slot.start, prefix.data(), prefix.size()))
      continue;
    std::string word(WordAt(slot));
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    words.push_back(std::move(word));
  }
  std::sort(words.begin(), words.end());
  return words;
}
