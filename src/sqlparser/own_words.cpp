#include "sqlparser/own_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Of the 64 bytes at p, one bit a byte: in `word` the bytes of a word
// (BYTE_WORD), in `special` those that may open a comment, a string or a
// quoted name.
struct ByteMasks {
  uint64_t word = 0;
  uint64_t special = 0;
};
inline ByteMasks MasksOf64(const char* p) {
  ByteMasks masks;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    // A letter in either case, made small, is 0..25 past 'a'; a digit 0..9
    // past '0'; bytes beyond ASCII are negative as signed bytes.
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i digit = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const __m128i word = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter),
                                  _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit)),
                     _mm_cmplt_epi8(v, _mm_setzero_si128())),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')), _mm_cmpeq_epi8(v, _mm_set1_epi8('$'))),
                     _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('#')), _mm_cmpeq_epi8(v, _mm_set1_epi8('@')))));
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')), _mm_cmpeq_epi8(v, _mm_set1_epi8('/'))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(v, _mm_set1_epi8('['))),
                     _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
    masks.word |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(word))} << (16 * part);
    masks.special |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(special))} << (16 * part);
  }
  return masks;
}
#endif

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
  // The first of `c` at or after `from`, else the end.
  auto find = [end](const char* from, char c) {
    const void* at = std::memchr(from, c, static_cast<size_t>(end - from));
    return at != nullptr ? static_cast<const char*>(at) : end;
  };
  auto add = [&](const char* from, const char* to) {
    Add(static_cast<uint32_t>(from - begin), static_cast<uint32_t>(to - from));
  };
  // A - or / at `at` that opens no comment.
  auto lone = [end](const char* at) { return !(at + 1 < end && at[1] == (*at == '-' ? '-' : '*')); };
  // What starts at `at`, a byte of none of the words: a comment, a string or
  // a quoted name skipped, the name kept; else the byte alone. Where the
  // reading goes on; past the end when a string or a name is left open.
  auto skip = [&](const char* at) -> const char* {
    switch (kByteKinds[static_cast<unsigned char>(*at)]) {
      case BYTE_DASH:
        return lone(at) ? at + 1 : find(at, '\n');
      case BYTE_SLASH: {
        if (lone(at)) return at + 1;
        int depth = 0;  // T-SQL block comments nest
        do {
          if (*at == '/' && at + 1 < end && at[1] == '*') ++depth, at += 2;
          else if (*at == '*' && at + 1 < end && at[1] == '/') --depth, at += 2;
          else ++at;
          // Only a / or a * opens or closes one.
          if (depth > 0)
            while (at < end && *at != '/' && *at != '*') ++at;
        } while (at < end && depth > 0);
        return at;
      }
      case BYTE_QUOTE:
        // To the closing quote; a doubled quote stands inside.
        for (++at; (at = find(at, '\'')) < end && at + 1 < end && at[1] == '\'';) at += 2;
        return at + 1;
      case BYTE_BRACKET:
      case BYTE_DOUBLE: {
        const char* from = at + 1;
        at = find(from, *at == '[' ? ']' : '"');
        if (at > from) add(from, at);
        return at + 1;
      }
      default:
        return at + 1;
    }
  };
#if defined(__SSE2__)
  // Sixty-four bytes at a time: the words' ends and the next word or
  // special byte found in bit masks, not a byte at a time.
  while (end - p >= 64) {
    const ByteMasks masks = MasksOf64(p);
    const uint64_t stops = masks.word | masks.special;
    unsigned at = 0;  // in the block, below 64
    for (;;) {
      const uint64_t next = stops & (~uint64_t{0} << at);
      if (next == 0) {
        p += 64;
        break;
      }
      at = static_cast<unsigned>(std::countr_zero(next));
      if (masks.special >> at & 1) {
        // A lone - or / goes on in the block; anything longer is read
        // through and the block read again where it ends.
        if ((p[at] == '-' || p[at] == '/') && lone(p + at)) {
          if (++at == 64) {
            p += 64;
            break;
          }
          continue;
        }
        p = skip(p + at);
        break;
      }
      const uint64_t after = ~masks.word & (~uint64_t{0} << at);
      if (after == 0) {
        // The word goes on past the block.
        const char* from = p + at;
        p += 64;
        while (p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_WORD) ++p;
        add(from, p);
        break;
      }
      const unsigned word_end = static_cast<unsigned>(std::countr_zero(after));
      add(p + at, p + word_end);
      at = word_end;
    }
  }
#endif
  while (p < end) {
    switch (kByteKinds[static_cast<unsigned char>(*p)]) {
      case BYTE_WORD: {
        const char* from = p;
        while (++p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_WORD) {
        }
        add(from, p);
        break;
      }
      case BYTE_OTHER:
        while (++p < end && kByteKinds[static_cast<unsigned char>(*p)] == BYTE_OTHER) {
        }
        break;
      default:
        p = skip(p);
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
  // A prefix of one to eight bytes is matched against each word's folded
  // head, without going back to the text.
  const bool in_head = !prefix.empty() && prefix.size() <= 8;
  uint64_t head = 0, mask = 0;
  if (in_head) {
    std::memcpy(&head, prefix.data(), prefix.size());
    head = token_bytes::LowerAscii8(head);
    mask = ~uint64_t{0} >> (64 - 8 * prefix.size());
  }
  for (const Slot& slot : slots_) {
    if (slot.length < prefix.size()) continue;
    if (in_head ? (slot.head & mask) != head
                : !EqualsNoCase(text_.data() + slot.start, prefix.data(), prefix.size()))
      continue;
    std::string word(WordAt(slot));
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    words.push_back(std::move(word));
  }
  std::sort(words.begin(), words.end());
  return words;
}
