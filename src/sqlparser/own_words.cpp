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

// The n bytes at p (n < 8) in a word, zeros after them; `limit` is where the
// text ends, which no load passes.
inline uint64_t LoadPart(const char* p, size_t n, const char* limit) {
  if (n == 0) return 0;
  if (limit - p >= 8) return token_bytes::Load8(p) & (~uint64_t{0} >> (64 - 8 * n));
  uint64_t w = 0;
  std::memcpy(&w, p, n);
  return w;
}

// A word's folded head (its first eight bytes, ASCII capitals made small)
// and its hash, the same in any ASCII letter case.
struct WordKey {
  uint64_t head;
  uint32_t hash;
};
inline WordKey KeyOf(const char* p, size_t n, const char* limit) {
  constexpr uint64_t kMul = 0xff51afd7ed558ccdull;
  uint64_t h = n * 0x9e3779b97f4a7c15ull;
  uint64_t head;
  size_t i = 0;
  if (n >= 8) {
    head = token_bytes::LowerAscii8(token_bytes::Load8(p));
    h = (h ^ head) * kMul;
    for (i = 8; i + 8 <= n; i += 8) h = (h ^ token_bytes::LowerAscii8(token_bytes::Load8(p + i))) * kMul;
    if (i < n) h = (h ^ token_bytes::LowerAscii8(LoadPart(p + i, n - i, limit))) * kMul;
  } else {
    head = token_bytes::LowerAscii8(LoadPart(p, n, limit));
    h = (h ^ head) * kMul;
  }
  return {head, static_cast<uint32_t>(h ^ h >> 32)};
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
        while (++p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_WORD) {
        }
        Add(static_cast<uint32_t>(from - begin), static_cast<uint32_t>(p - from));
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
        if (p > from) Add(static_cast<uint32_t>(from - begin), static_cast<uint32_t>(p - from));
        ++p;
        break;
      }
      default:
        while (++p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_OTHER) {
        }
    }
  }
}

bool OwnWords::SameWord(const Slot& slot, const char* word, uint32_t length, uint64_t head) const {
  return slot.head == head && slot.length == length &&
         (length <= 8 || EqualsNoCase(text_.data() + slot.start + 8, word + 8, length - 8));
}

void OwnWords::Add(uint32_t start, uint32_t length) {
  const char* word = text_.data() + start;
  const WordKey key = KeyOf(word, length, text_.data() + text_.size());
  const size_t mask = slots_.size() - 1;
  for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      slot = {key.head, start, length};
      if (++count_ * 2 > slots_.size()) Grow();
      return;
    }
    if (SameWord(slot, word, length, key.head)) return;
  }
}

void OwnWords::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  const char* const limit = text_.data() + text_.size();
  for (const Slot& slot : old) {
    if (slot.length == 0) continue;
    size_t i = KeyOf(text_.data() + slot.start, slot.length, limit).hash & mask;
    while (slots_[i].length != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool OwnWords::Contains(std::string_view word) const {
  if (count_ == 0 || word.empty() || word.size() > UINT32_MAX) return false;
  const uint32_t length = static_cast<uint32_t>(word.size());
  const WordKey key = KeyOf(word.data(), length, word.data() + length);
  const size_t mask = slots_.size() - 1;
  for (size_t i = key.hash & mask; slots_[i].length != 0; i = (i + 1) & mask)
    if (SameWord(slots_[i], word.data(), length, key.head)) return true;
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
