#include "sqlparser/token.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>

#include "TK/tk_log.h"

namespace {

constexpr size_t kChunkAlign = 2 * 1024 * 1024;

// Token::OutputGrowth.
thread_local int64_t output_growth = 0;

// The stretch of address space the tokens live in (token_region): reserved
// once, its chunks made usable as the pools take them and never given back.
class Region {
 public:
  static Region& Get() {
    static Region region;
    return region;
  }
  // A chunk of kChunkAlign bytes; std::bad_alloc when none is left.
  char* NewChunk(bool large_pages) {
    char* chunk = NewSpan(kChunkAlign);
    // Large pages: a long routine's tokens span many megabytes.
    if (large_pages) madvise(chunk, kChunkAlign, MADV_HUGEPAGE);
    return chunk;
  }
  // `bytes` (a multiple of kChunkAlign) in one piece; std::bad_alloc when
  // there is not that much left.
  char* NewSpan(size_t bytes) {
    std::lock_guard<std::mutex> lock(lock_);
    if (next_ == nullptr || static_cast<size_t>(end_ - next_) < bytes) throw std::bad_alloc();
    if (mprotect(next_, bytes, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
    char* span = next_;
    next_ += bytes;
    made_.fetch_add(bytes, std::memory_order_relaxed);
    return span;
  }
  // Bytes of the chunks made so far.
  uint64_t Made() const { return made_.load(std::memory_order_relaxed); }

 private:
  Region() {
    // Where the address space is limited (ulimit -v), a third of it, the
    // rest being left to the heap and the threads; less when that fails.
    // 32 MB still holds the tokens of a routine of about a megabyte.
    uint64_t most = token_region::kBytes;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      most = std::min<uint64_t>(most, limit.rlim_cur / 3 & ~uint64_t{kChunkAlign - 1});
    for (uint64_t bytes = most; bytes >= (uint64_t{32} << 20); bytes /= 2) {
      void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p == MAP_FAILED) continue;
      char* start = static_cast<char*>(p);
      // Chunks start on a large page past the start: no token lies at
      // distance 0, the link that stands for null.
      next_ = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kChunkAlign) & ~uintptr_t{kChunkAlign - 1});
      end_ = start + bytes;
      token_region::base = reinterpret_cast<uintptr_t>(start);
      return;
    }
  }
  std::mutex lock_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::atomic<uint64_t> made_{0};  // read without the lock
};

// Reserved while the program starts, before any thread that could read
// token_region::base while it is set.
[[maybe_unused]] const bool kRegionReserved = (Region::Get(), true);

// Tokens outside the region that a link points to (on the stack, in
// tests' arrays), each once, found again by address.
class OutsideTokens {
 public:
  static OutsideTokens& Get() {
    static OutsideTokens* outside = new OutsideTokens;  // outlives the tokens of static duration
    return *outside;
  }
  uint32_t Link(const Token* t) {
    std::lock_guard<std::mutex> lock(lock_);
    auto [at, added] = index_.try_emplace(t, static_cast<uint32_t>(tokens_.size()));
    if (added) {
      if (tokens_.size() >= token_region::kOutside - 1) throw std::bad_alloc();
      tokens_.push_back(const_cast<Token*>(t));
    }
    return token_region::kOutside | at->second;
  }
  Token* Find(uint32_t link) {
    std::lock_guard<std::mutex> lock(lock_);
    return tokens_[link & ~token_region::kOutside];
  }

 private:
  std::mutex lock_;
  std::vector<Token*> tokens_;
  std::unordered_map<const Token*, uint32_t> index_;
};

// Replacement texts that could not go in the region (those of tokens outside
// every pool, or when the region is full): heap blocks, each in a slot of a
// table whose parts never move, so that a link is read without the lock.
class OutsideTexts {
 public:
  static OutsideTexts& Get() {
    static OutsideTexts* outside = new OutsideTexts;  // outlives the tokens of static duration
    return *outside;
  }
  uint32_t Add(char* block) {
    std::lock_guard<std::mutex> lock(lock_);
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      if (used_ == kParts * kPerPart) throw std::bad_alloc();
      if (used_ % kPerPart == 0) parts_[used_ / kPerPart] = new char*[kPerPart];
      slot = used_++;
    }
    parts_[slot / kPerPart][slot % kPerPart] = block;
    return text_region::kOutside | slot;
  }
  char* Block(uint32_t link) const {
    const uint32_t slot = link & ~text_region::kOutside;
    return parts_[slot / kPerPart][slot % kPerPart];
  }
  void Remove(uint32_t link) {
    std::lock_guard<std::mutex> lock(lock_);
    const uint32_t slot = link & ~text_region::kOutside;
    parts_[slot / kPerPart][slot % kPerPart] = nullptr;
    free_.push_back(slot);
  }

 private:
  // A short table of long parts: the table is cleared when made, a part's
  // slots are touched only as they are used.
  static constexpr uint32_t kPerPart = 1u << 16;
  static constexpr uint32_t kParts = 1u << 12;
  std::mutex lock_;
  char** parts_[kParts] = {};
  uint32_t used_ = 0;
  std::vector<uint32_t> free_;
};

// Chunks of token blocks that no thread's pool holds, for the next pool that
// needs one: a chunk touched before costs no page faults.
class SpareChunks {
 public:
  char* Take() {
    std::lock_guard<std::mutex> lock(lock_);
    if (chunks_.empty()) return nullptr;
    char* chunk = chunks_.back();
    chunks_.pop_back();
    return chunk;
  }
  // Chunks whose pages were given back go where they are taken last.
  void Put(std::vector<char*>& chunks, bool touched = true) {
    std::lock_guard<std::mutex> lock(lock_);
    chunks_.insert(touched ? chunks_.end() : chunks_.begin(), chunks.begin(), chunks.end());
    chunks.clear();
  }

 private:
  std::mutex lock_;
  std::vector<char*> chunks_;
};

// Outlives every thread's pool: the main thread's pools go before objects
// of static duration.
SpareChunks& Spares() {
  static SpareChunks spares;
  return spares;
}

// Per-thread pool of token-sized blocks. A routine makes hundreds of
// thousands of tokens and frees them all at once: while any is alive freed
// blocks go to a free list, and once none is alive the pool starts again at
// its first block, so the next routine's tokens are laid out in list order
// and are handed out without touching the memory first.
class TokenPool {
 public:
  ~TokenPool() {
    // Chunks whose tokens are still alive are not handed on; those of
    // texts go too, one chunk at a time.
    if (token_cursor.live == 0) {
      ForgetLongTexts();
      for (const Span& s : spare_long_)
        for (size_t at = 0; at < s.bytes; at += kChunkAlign) text_blocks_.push_back(s.start + at);
      Spares().Put(text_blocks_);
      Spares().Put(chunks_);
    }
    token_cursor = TokenCursor{};
  }
  // A pool for a few tokens: its chunks' pages are touched one by one, as
  // used, not a large page at once.
  void MakeSmall() { small_ = true; }
  // With no token alive, the chunks go to the other threads' pools.
  void GiveChunks() {
    if (token_cursor.live != 0) return;
    ResetAll();
    HandOnChunks(true);
  }
  // With no token alive, the pages of the chunks and of the texts go back
  // to the system, their address space to the other threads' pools.
  void ReturnPages() {
    if (token_cursor.live != 0) return;
    ResetAll();
    for (char* chunk : chunks_) madvise(chunk, kChunkAlign, MADV_DONTNEED);
    for (char* block : text_blocks_) madvise(block, kChunkAlign, MADV_DONTNEED);
    Spares().Put(text_blocks_, false);
    text_ready_.clear();
    HandOnChunks(false);
  }
  // A block when the inline path found none: a freed one, else the next
  // chunk's first. Nothing changes when no chunk can be had
  // (std::bad_alloc): the next call tries again.
  void* Get() {
    TokenCursor& c = token_cursor;
    if (c.freed != nullptr) {
      void* s = c.freed;
      c.freed = NextFreed(s);
      ++c.live;
      return s;
    }
    if (c.next == c.end) {
      const size_t next = c.next != nullptr ? chunk_ + 1 : chunk_;
      if (next == chunks_.size()) {
        chunks_.reserve(chunks_.size() + 1);
        sorted_.reserve(sorted_.size() + 1);
        char* chunk = Spares().Take();
        if (chunk == nullptr) chunk = Region::Get().NewChunk(!small_);
        chunks_.push_back(chunk);
        sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), chunk), chunk);
      }
      chunk_ = next;
      c.next = chunks_[chunk_];
      c.end = c.next + kSlot * kPerChunk;
    }
    ++c.live;
    char* block = c.next;
    c.next += kSlot;
    return block;
  }
  size_t Live() const { return token_cursor.live; }
  size_t split_ = 0;  // live tokens marked split_char
  void ResetAll() {
    TokenCursor& c = token_cursor;
    c.live = 0;
    c.freed = nullptr;
    chunk_ = 0;
    c.next = chunks_.empty() ? nullptr : chunks_[0];
    c.end = chunks_.empty() ? nullptr : chunks_[0] + kSlot * kPerChunk;
    split_ = 0;
    owners_.clear();
    text_block_ = 0;
    text_used_ = 0;
    ++text_era_;
    ForgetLongTexts();
    ClearExtras();
    dollar_base_ += dollars_.size();
    dollars_.clear();
  }
  // The record of rarely used fields of `t`, made empty when there is none.
  // A reference lasts until the next record is made.
  TokenExtra& ExtraOf(const Token* t) {
    if ((extra_count_ + 1) * 2 > extra_slots_.size()) GrowExtras();
    ExtraSlot* s = FindSlot(t);
    if (s->key == nullptr) {
      s->key = t;
      s->extra = TokenExtra{};
      ++extra_count_;
    }
    return s->extra;
  }
  const TokenExtra* FindExtra(const Token* t) {
    if (extra_slots_.empty()) return nullptr;
    ExtraSlot* s = FindSlot(t);
    return s->key != nullptr ? &s->extra : nullptr;
  }
  // The slot stays with its block: the next token there starts empty.
  void EraseExtra(const Token* t) {
    if (extra_slots_.empty()) return;
    ExtraSlot* s = FindSlot(t);
    if (s->key != nullptr) s->extra = TokenExtra{};
  }
  // Short replacement texts given since the texts were last reset, so that
  // tokens given the same text (";", a converted name) share one copy.
  struct SharedText {
    uint64_t era = 0;
    uint32_t link = 0;
    uint32_t len = 0;
    bool dollar = false;
  };
  static constexpr size_t kSharedMax = 24;
  SharedText& SharedFor(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    uint64_t w = n;
    if (n >= 8) w ^= token_bytes::Load8(p) ^ (token_bytes::Load8(p + n - 8) * 0x9e3779b97f4a7c15ull);
    else if (n >= 4) w ^= token_bytes::Load4(p) ^ (token_bytes::Load4(p + n - 4) << 29);
    else if (n > 0) w ^= static_cast<unsigned char>(p[0]) << 8 ^ static_cast<unsigned char>(p[n - 1]) << 16;
    w *= 0xff51afd7ed558ccdull;
    return shared_[(w >> 40) & (kShared - 1)];
  }
  // Long texts are found by their length and a few of their words: one
  // repeated at each exit of a routine is kept once.
  static constexpr size_t kLongSharedMin = 1024;
  SharedText& LongSharedFor(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    uint64_t w = n * 0x9e3779b97f4a7c15ull;
    for (size_t at : {size_t{0}, n / 4, n / 2, n / 4 * 3, n - 8}) w = (w ^ token_bytes::Load8(p + at)) * 0xff51afd7ed558ccdull;
    return long_shared_[(w >> 40) & (kLongShared - 1)];
  }
  // The slot for `text` when `t` is one of the pool's tokens and the text
  // is short or long enough to be looked for.
  SharedText* SharedSlot(const Token* t, std::string_view text) {
    const size_t n = text.size();
    if ((n > kSharedMax && n < kLongSharedMin) || !Holds(t)) return nullptr;
    return n <= kSharedMax ? &SharedFor(text) : &LongSharedFor(text);
  }
  uint64_t TextEra() const { return text_era_; }
  void NoteDollar(const Token* t) { dollars_.push_back(t); }
  uint64_t DollarCount() const { return dollar_base_ + dollars_.size(); }
  bool DollarSince(uint64_t seen, const Token* except) const {
    for (size_t i = seen > dollar_base_ ? seen - dollar_base_ : 0; i < dollars_.size(); ++i)
      if (dollars_[i] != except) return true;
    return false;
  }
  // Room in the region, 8-byte aligned, for `n` bytes of text that lives
  // until no token is alive, when `t` is one of the pool's tokens; null
  // otherwise, or when the region has no room left.
  char* TextFor(const Token* t, size_t n) {
    if (!Holds(t)) return nullptr;
    n = (n + 7) & ~size_t{7};
    try {
      if (n > kChunkAlign / 4) return LongText(n);
      if (text_block_ == text_blocks_.size() || text_used_ + n > kChunkAlign) {
        if (text_block_ < text_blocks_.size()) ++text_block_;
        if (text_block_ == text_blocks_.size()) {
          text_ready_.reserve(text_blocks_.size() + 1);  // the two stay the same length
          char* chunk = Spares().Take();
          text_blocks_.push_back(chunk != nullptr ? chunk : Region::Get().NewSpan(kChunkAlign));
          text_ready_.push_back(0);
        }
        text_used_ = 0;
      }
      if (text_used_ + n > text_ready_[text_block_] && !small_) MakeTextReady(text_used_ + n);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    char* text = text_blocks_[text_block_] + text_used_;
    text_used_ += n;
    return text;
  }
  // Tokens that took an extra record or a heap text, so that freeing all
  // tokens at once visits only them. A token freed one by one has cleared its
  // fields, which makes a stale entry harmless.
  void NoteOwner(Token* t) {
    if (Holds(t)) owners_.push_back(t);
  }
  void ClearOwners() {
    for (Token* t : owners_) Token::Clear(t);
    owners_.clear();
  }
  void Put(void* p) {
    TokenCursor& c = token_cursor;
    if (--c.live == 0) {
      ResetAll();
      return;
    }
    std::memcpy(p, &c.freed, sizeof c.freed);
    c.freed = p;
  }

 private:
  // A freed block holds the next freed one in its first bytes, which a
  // block of 4-byte alignment may hold unaligned.
  static void* NextFreed(void* block) {
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
  }
  static constexpr size_t kSlot = (sizeof(Token) + alignof(Token) - 1) / alignof(Token) * alignof(Token);
  // As many blocks as one large page holds.
  static constexpr size_t kPerChunk = kChunkAlign / kSlot;
  std::vector<Token*> owners_;

  // The records of rarely used fields in an open-addressing table of plain
  // slots keyed by token, emptied with the pool: no node per record.
  struct ExtraSlot {
    const Token* key;
    TokenExtra extra;
  };
  std::vector<ExtraSlot> extra_slots_;  // a power of two slots, or none
  size_t extra_count_ = 0;              // slots in use
  ExtraSlot* FindSlot(const Token* t) {
    const size_t mask = extra_slots_.size() - 1;
    uint64_t hash = (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull;
    for (size_t i = static_cast<size_t>(hash >> 32) & mask;; i = (i + 1) & mask) {
      ExtraSlot& s = extra_slots_[i];
      if (s.key == t || s.key == nullptr) return &s;
    }
  }
  void GrowExtras() {
    std::vector<ExtraSlot> old(extra_slots_.empty() ? 64 : extra_slots_.size() * 2, ExtraSlot{});
    old.swap(extra_slots_);
    for (const ExtraSlot& s : old)
      if (s.key != nullptr) *FindSlot(s.key) = s;
  }
  void ClearExtras() {
    if (extra_count_ == 0) return;
    // A table far larger than the last routine needed is given back.
    if (extra_slots_.size() > 64 && extra_count_ * 8 < extra_slots_.size()) {
      std::vector<ExtraSlot>().swap(extra_slots_);
    } else {
      std::fill(extra_slots_.begin(), extra_slots_.end(), ExtraSlot{});
    }
    extra_count_ = 0;
  }

  // Tokens given a "$", from the count dollar_base_ on.
  std::vector<const Token*> dollars_;
  uint64_t dollar_base_ = 0;
  std::vector<char*> sorted_;  // the chunks by address

  // Whether `t` is a block of this pool (a token on the stack is not).
  bool Holds(const Token* t) const {
    const char* p = reinterpret_cast<const char*>(t);
    // Most texts go to tokens of the chunk being carved: tried first.
    if (chunk_ < chunks_.size()) {
      const char* current = chunks_[chunk_];
      if (!std::less<const char*>()(p, current) && std::less<const char*>()(p, current + kSlot * kPerChunk)) return true;
    }
    auto after = std::upper_bound(sorted_.begin(), sorted_.end(), p, std::less<const char*>());
    if (after == sorted_.begin()) return false;
    const char* chunk = *(after - 1);
    return std::less<const char*>()(p, chunk + kSlot * kPerChunk);
  }

  // Replacement texts of the pool's tokens, carved from chunks of the region
  // that are reused once no token is alive; a long text gets a span of its
  // own, kept for a later long text once its pages are given back.
  struct Span {
    char* start;
    size_t bytes;
  };
  static constexpr size_t kShared = 512;
  SharedText shared_[kShared];
  static constexpr size_t kLongShared = 64;
  SharedText long_shared_[kLongShared];
  uint64_t text_era_ = 1;  // bumped when the texts are reset: older shared ones are gone
  std::vector<char*> text_blocks_;
  // Of each block, the bytes whose pages are known present. A fault costs
  // microseconds a page: a routine's texts fill their block a stretch of
  // pages at a time, each stretch made present in one call.
  std::vector<size_t> text_ready_;
  static constexpr size_t kTextStretch = size_t(64) << 10;
  void MakeTextReady(size_t needed) {
    size_t& ready = text_ready_[text_block_];
    const size_t to = std::min((needed + kTextStretch - 1) & ~(kTextStretch - 1), kChunkAlign);
#ifdef MADV_POPULATE_WRITE
    // Where the kernel cannot, the pages fault in as they are written.
    madvise(text_blocks_[text_block_] + ready, to - ready, MADV_POPULATE_WRITE);
#endif
    ready = to;
  }
  size_t text_block_ = 0;  // block being carved
  size_t text_used_ = 0;   // bytes carved from it
  std::vector<Span> long_texts_;  // in use
  std::vector<Span> spare_long_;  // their pages given back
  char* LongText(size_t n) {
    const size_t bytes = (n + kChunkAlign - 1) & ~(kChunkAlign - 1);
    auto fits = std::find_if(spare_long_.begin(), spare_long_.end(), [&](const Span& s) { return s.bytes >= bytes; });
    Span span;
    if (fits != spare_long_.end()) {
      span = *fits;
      spare_long_.erase(fits);
    } else {
      span = {Region::Get().NewSpan(bytes), bytes};
    }
    long_texts_.push_back(span);
    return span.start;
  }
  void ForgetLongTexts() {
    for (const Span& s : long_texts_) {
      madvise(s.start, s.bytes, MADV_DONTNEED);
      spare_long_.push_back(s);
    }
    long_texts_.clear();
  }

  // The token chunks go to the spares (reset first); `touched`: their pages
  // are still present.
  void HandOnChunks(bool touched) {
    Spares().Put(chunks_, touched);
    sorted_.clear();
    chunk_ = 0;
    token_cursor.next = token_cursor.end = nullptr;
  }

  std::vector<char*> chunks_;
  size_t chunk_ = 0;  // chunk being carved, when the cursor is in one
  bool small_ = false;
};
static_assert(sizeof(Token) == Token::kSize && Token::kSize % alignof(Token) == 0,
              "the inline allocation takes blocks of Token::kSize bytes");

TokenPool& Pool() {
  thread_local TokenPool pool;
  return pool;
}

inline unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
inline unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
inline bool IsLowerAscii(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline bool IsUpperAscii(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Eight bytes at a time: the top bit of each byte that is an ASCII character
// in [lo, hi] (bytes of 0x80 and above never are).
constexpr uint64_t kOnes = 0x0101010101010101ull;
inline uint64_t InRange(uint64_t w, unsigned char lo, unsigned char hi) {
  const uint64_t low7 = w & (0x7f * kOnes);
  const uint64_t at_least = low7 + (0x80 - lo) * kOnes;
  const uint64_t past = low7 + (0x80 - hi - 1) * kOnes;
  return at_least & ~past & ~w & (0x80 * kOnes);
}
inline uint64_t UpperBytes(uint64_t w) { return InRange(w, 'A', 'Z'); }
inline uint64_t LowerBytes(uint64_t w) { return InRange(w, 'a', 'z'); }
using token_bytes::Load4;
using token_bytes::Load8;

// Which ASCII letters a text holds.
struct LetterCases {
  bool lower = false;
  bool upper = false;
  bool upper_after_first = false;  // an upper-case letter past the first byte
};

LetterCases CasesOf(const char* p, uint64_t n) {
  uint64_t lower = 0, upper = 0, upper_later = 0;
  if (n >= 8) {
    // The first word alone holds byte 0; the last may overlap the one before.
    uint64_t w = Load8(p);
    lower = LowerBytes(w);
    upper = UpperBytes(w);
    upper_later = upper & ~uint64_t{0x80};
    for (uint64_t i = 8; i < n; i += 8) {
      w = Load8(p + (i + 8 <= n ? i : n - 8));
      lower |= LowerBytes(w);
      upper_later |= UpperBytes(w);
    }
    upper |= upper_later;
  } else if (n > 0) {
    // Bytes read twice where the halves overlap; `first` marks every copy of byte 0.
    uint64_t w, first;
    if (n >= 4) {
      w = Load4(p) | (Load4(p + n - 4) << 32);
      first = n == 4 ? (0x80ull | 0x80ull << 32) : 0x80ull;
    } else {
      w = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
          static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
          static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
      first = n == 1 ? 0x808080ull : 0x80ull;
    }
    lower = LowerBytes(w);
    upper = UpperBytes(w);
    upper_later = upper & ~first;
  }
  return {lower != 0, upper != 0, upper_later != 0};
}

// Maps the ASCII letters of [p, p+n) to upper or lower case in place.
void MapCase(char* p, uint64_t n, bool to_upper) {
  auto map = [to_upper](uint64_t w) {
    return to_upper ? w & ~(LowerBytes(w) >> 2) : w | (UpperBytes(w) >> 2);
  };
  if (n < 8) {
    for (uint64_t i = 0; i < n; ++i) {
      unsigned char c = static_cast<unsigned char>(p[i]);
      p[i] = static_cast<char>(to_upper ? Upper(c) : Lower(c));
    }
    return;
  }
  uint64_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w = map(Load8(p + i));
    std::memcpy(p + i, &w, 8);
  }
  if (i < n) {
    // The last word overlaps mapped bytes, which map to themselves.
    uint64_t w = map(Load8(p + n - 8));
    std::memcpy(p + n - 8, &w, 8);
  }
}

char* CopyText(std::string_view text) {
  char* copy = new char[text.size() + 1];
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// Bytes before a replacement that hold its length.
constexpr size_t kLengthBytes = sizeof(uint32_t);

void FreeReplacement(Token* t) {
  if ((t->flags & (TOKEN_PASSED | TOKEN_REMOVED)) == TOKEN_PASSED) ++passed_token_edits;
  // A text of the pool's blocks goes with them.
  if (t->replacement && !t->replacement.in_region()) {
    delete[] (t->replacement - kLengthBytes);
    OutsideTexts::Get().Remove(t->replacement.raw());
  }
  t->replacement = nullptr;
}

// Copies [src, src+n) to dst and tells whether it holds a "$"; a short text
// goes a word at a time, without the calls.
bool CopyFindingDollar(char* dst, const char* src, size_t n) {
  if (n > 32) {
    std::memcpy(dst, src, n);
    return std::memchr(src, '$', n) != nullptr;
  }
  auto has_dollar = [](uint64_t w) {
    const uint64_t x = w ^ ('$' * kOnes);
    return ((x - kOnes) & ~x & (0x80 * kOnes)) != 0;
  };
  if (n >= 8) {
    bool found = false;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const uint64_t w = Load8(src + i);
      std::memcpy(dst + i, &w, 8);
      found |= has_dollar(w);
    }
    if (i < n) {
      // The last word overlaps bytes already copied.
      const uint64_t w = Load8(src + n - 8);
      std::memcpy(dst + n - 8, &w, 8);
      found |= has_dollar(w);
    }
    return found;
  }
  if (n >= 4) {
    const uint32_t lo = static_cast<uint32_t>(Load4(src));
    const uint32_t hi = static_cast<uint32_t>(Load4(src + n - 4));
    std::memcpy(dst, &lo, 4);
    std::memcpy(dst + n - 4, &hi, 4);
    return has_dollar(lo | static_cast<uint64_t>(hi) << 32);
  }
  bool found = false;
  for (size_t i = 0; i < n; ++i) {
    dst[i] = src[i];
    found |= src[i] == '$';
  }
  return found;
}

// `share`: the text may be one that other tokens were given, which is then
// never written to.
void SetReplacement(Token* t, std::string_view text, bool share = true) {
  if (text.size() > UINT32_MAX) throw std::length_error("replacement text too long");
  output_growth -= static_cast<int64_t>(Token::GetLength(t));
  FreeReplacement(t);
  const size_t n = text.size();
  output_growth += static_cast<int64_t>(n);
  TokenPool& pool = Pool();
  TokenPool::SharedText* shared = nullptr;
  if (share) shared = pool.SharedSlot(t, text);
  if (shared != nullptr) {
    if (shared->era == pool.TextEra() && shared->len == n &&
        std::memcmp(static_cast<const char*>(TextLink::FromRaw(shared->link)), text.data(), n) == 0) {
      t->replacement = TextLink::FromRaw(shared->link);
      if (shared->dollar) Token::NoteDollar(t);
      return;
    }
  }
  // The length goes in the bytes before the text.
  char* pooled = pool.TextFor(t, kLengthBytes + n + 1);
  char* block = pooled;
  uint32_t link = 0;
  if (pooled != nullptr) {
    link = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(pooled) - token_region::base) >> 3);
  } else {
    std::unique_ptr<char[]> owned(new char[kLengthBytes + n + 1]);
    link = OutsideTexts::Get().Add(owned.get());
    block = owned.release();
  }
  const uint32_t len = static_cast<uint32_t>(n);
  std::memcpy(block, &len, kLengthBytes);
  char* copy = block + kLengthBytes;
  const bool dollar = CopyFindingDollar(copy, text.data(), n);
  if (dollar) Token::NoteDollar(t);
  copy[n] = '\0';
  t->replacement = TextLink::FromRaw(link);
  if (pooled == nullptr) Token::NoteOwner(t);
  else if (shared != nullptr) *shared = {pool.TextEra(), link, static_cast<uint32_t>(n), dollar};
}

// Parses an optionally signed decimal integer at the start of [p, p+len),
// as "%d" would; false when there is no number or it does not fit 32 bits.
bool ParseInt(const char* p, uint64_t len, int32_t* out) {
  uint64_t i = 0;
  while (i < len && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r')) ++i;
  bool negative = false;
  if (i < len && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  if (i >= len || !IsDigit(p[i])) return false;
  int64_t value = 0;
  for (; i < len && IsDigit(p[i]); ++i) {
    value = value * 10 + (p[i] - '0');
    if (value > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// Punctuation after which a blank before a removed token goes too.
bool IsTrailingPunct(char c) { return c == ')' || c == ',' || c == ';'; }

// Whether the text right after the last scanned token allows removing the
// blank before it: a space or closing punctuation with more input behind it.
bool InputAfterAllows(const Token* t) {
  const char* after = Token::PositionAfter(t);
  if (after == nullptr || token_text_end - after <= 1) return false;
  char c = *after;
  return c == ' ' || IsTrailingPunct(c);
}

bool NeighbourAllows(const Token* n) {
  return Token::IsBlank(n) || (n->chr != 0 && IsTrailingPunct(n->chr));
}

bool IsSpaceOrTabChar(const Token* t) { return t->chr == ' ' || t->chr == '\t'; }

// Whether t is a run of indentation that can give up one of its characters.
bool IsSplittableRun(const Token* t) { return Token::RunLength(t) > 1 && t->replacement == nullptr; }

// A character of a run of indentation as a token of its own, taken from the
// run's end (after the run) or its start (before it). The run is never the
// list's head or tail here: a token stands on the side the character goes.
Token* SplitOffChar(Token* run, bool from_end) {
  Token* c = new Token;
  c->split_char = 1;
  ++Pool().split_;
  c->type = run->type;
  c->chr = run->chr;
  c->flags = run->flags;
  c->has_line = run->has_line;
  uint32_t rest = run->source_len - 1;
  run->source_len = rest > 1 ? rest : 0;
  const char* run_end = run->source.end();
  if (from_end) {
    c->has_position = run->has_position;
    if (run_end != nullptr) {
      Token::SetEnd(c, run_end);
      Token::SetEnd(run, run_end - 1);
    }
    c->prev = run;
    c->next = run->next;
    run->next->prev = c;
    run->next = c;
  } else {
    c->has_position = run->has_position;
    if (run_end != nullptr) Token::SetEnd(c, run_end - rest);
    c->next = run;
    c->prev = run->prev;
    run->prev->next = c;
    run->prev = c;
  }
  return c;
}

// The text this thread is reading, and where its line ends are, found on
// the first question of a line.
struct TextLines {
  const char* begin = nullptr;
  int32_t length = 0;
  bool indexed = false;
  std::vector<uint32_t> ends;  // offsets of the line ends that count, in order
};
thread_local TextLines text_lines;

// As the scanner counts them: an LF, a CR without an LF after it, never
// the text's last byte.
void IndexLineEnds(TextLines& l) {
  l.ends.clear();
  l.indexed = true;
  if (l.length < 2) return;
  const char* const begin = l.begin;
  const char* const last = begin + l.length - 1;  // never counts
  for (const char* c = begin; (c = static_cast<const char*>(std::memchr(c, '\n', last - c))) != nullptr; ++c)
    l.ends.push_back(static_cast<uint32_t>(c - begin));
  // A CR alone is rare: merged in when there is one.
  const size_t lf = l.ends.size();
  for (const char* c = begin; (c = static_cast<const char*>(std::memchr(c, '\r', last - c))) != nullptr; ++c)
    if (c[1] != '\n') l.ends.push_back(static_cast<uint32_t>(c - begin));
  if (l.ends.size() != lf) std::inplace_merge(l.ends.begin(), l.ends.begin() + lf, l.ends.end());
}

}  // namespace

namespace {

// The addresses `source` values of this thread's tokens stand for besides
// places in the text (entries from 1). A small cache gives an address met
// again (the line end of inserted lines) the entry it already has.
struct SourceValues {
  static constexpr size_t kCache = 64;
  std::vector<const char*> at;
  const char* cached[kCache] = {};
  uint32_t entry[kCache] = {};
  void Clear() {
    at.clear();
    std::fill(std::begin(cached), std::end(cached), nullptr);
  }
};
thread_local SourceValues source_values;

}  // namespace

uint32_t token_source::EncodeOther(const char* p) {
  SourceValues& o = source_values;
  const size_t slot = (reinterpret_cast<uintptr_t>(p) * 0x9e3779b97f4a7c15ull) >> 58;
  if (o.cached[slot] == p) return o.entry[slot];
  // The last entry is left out: a character's end that is an entry sits
  // above kNull.
  if (o.at.size() + 2 >= kOutside) throw std::bad_alloc();
  o.at.push_back(p);
  const uint32_t v = kOutside | static_cast<uint32_t>(o.at.size());
  o.cached[slot] = p;
  o.entry[slot] = v;
  return v;
}

const char* token_source::DecodeOther(uint32_t v) {
  const SourceValues& o = source_values;
  const size_t i = (v & (kOutside - 1)) - 1;
  assert(i < o.at.size() && "a token outlived the table of its thread");
  return i < o.at.size() ? o.at[i] : nullptr;
}

void Token::BeginText(const char* start, int32_t length) {
  // While tokens of an earlier text are alive their places keep counting
  // from it; the new text's addresses are then entries.
  if (Pool().Live() == 0) {
    source_values.Clear();
    token_source::begin = reinterpret_cast<uintptr_t>(start);
    // The end of the text has a value too; a text too long for the values
    // leaves the rest to entries.
    token_source::span = start != nullptr && length >= 0
                             ? std::min<uintptr_t>(static_cast<uintptr_t>(length) + 1, token_source::kOutside)
                             : 0;
  }
  TextLines& l = text_lines;
  l.begin = start;
  l.length = length;
  l.indexed = false;
  // A long text's index is not kept for the next.
  if (l.ends.capacity() > (size_t{1} << 20)) std::vector<uint32_t>().swap(l.ends);
  token_text_begin = start;
  token_text_end = start + length;
}

// Every token alive belongs to the text being read (they all go when it
// ends): a copy that no longer claims its position still has its place,
// unless it was given a text of its own.
uint32_t Token::Line(const Token* t) {
  if (t == nullptr || !t->has_line) return 0;
  TextLines& l = text_lines;
  if (l.begin == nullptr) return 0;
  const char* after = EndInText(t);
  if (after == nullptr) return 0;
  const int64_t end = after - l.begin;
  const int64_t start = std::clamp<int64_t>(end - (t->source != nullptr ? t->source_len : RunLength(t)), 0, l.length);
  if (!l.indexed) IndexLineEnds(l);
  return 1 + static_cast<uint32_t>(std::lower_bound(l.ends.begin(), l.ends.end(), static_cast<uint32_t>(start)) -
                                   l.ends.begin());
}

uint32_t token_region::LinkOutside(const Token* t) { return OutsideTokens::Get().Link(t); }

char* text_region::TextOutside(uint32_t link) { return OutsideTexts::Get().Block(link) + kLengthBytes; }

Token* token_region::TokenOutside(uint32_t link) { return OutsideTokens::Get().Find(link); }

uint64_t Token::ChunkBytes() { return Region::Get().Made(); }

int64_t Token::OutputGrowth() { return output_growth; }

void* Token::NewBlock(size_t size) {
  if (size != sizeof(Token)) return ::operator new(size);
  return Pool().Get();
}

void Token::operator delete(void* p) noexcept {
  if (p != nullptr) Pool().Put(p);
}

size_t Token::LiveCount() { return Pool().Live(); }

size_t Token::SplitCount() { return Pool().split_; }

void Token::GiveChunks() { Pool().GiveChunks(); }
void Token::ReturnPages() { Pool().ReturnPages(); }

void Token::SmallPool() { Pool().MakeSmall(); }

void Token::ReleaseAll() {
  Pool().ClearOwners();
  Pool().ResetAll();
}

TokenExtra& Token::ExtraOf(Token* t) {
  if (!t->has_extra) {
    t->has_extra = 1;
    NoteOwner(t);
  }
  return Pool().ExtraOf(t);
}

const TokenExtra* Token::FindExtra(const Token* t) {
  static const TokenExtra kNone;
  const TokenExtra* e = t->has_extra ? Pool().FindExtra(t) : nullptr;
  return e != nullptr ? e : &kNone;
}

void Token::NoteDollar(const Token* t) { Pool().NoteDollar(t); }

void Token::NoteIfDollar(const Token* t) {
  if (t == nullptr) return;
  if (t->chr == '$' || (t->source != nullptr && std::memchr(t->source, '$', t->source_len) != nullptr) ||
      (t->replacement != nullptr && std::memchr(t->replacement, '$', t->replacement_len()) != nullptr))
    NoteDollar(t);
}

uint64_t Token::DollarCount() { return Pool().DollarCount(); }

bool Token::DollarSince(uint64_t seen, const Token* except) { return Pool().DollarSince(seen, except); }

Token* Token::MakeBlankAfter(Token* t) {
  Token* n = t->next.Raw();
  // The space follows t in the text t was read from, which may be an
  // earlier text than the one being read now.
  const char* end = EndRead(t);
  Token* b = new Token;
  // As the scanner makes a single space.
  b->type = TOKEN_CHAR;
  b->chr = ' ';
  assert(end != nullptr && *end == ' ');
  if (end != nullptr) SetEnd(b, end + 1);
  b->has_position = 1;
  // A backward search for output that passed the token before the space
  // may have passed the space too (SqlParser::LastOutputToken).
  b->flags = static_cast<uint8_t>((t->blank_removed ? TOKEN_REMOVED : 0) | (t->flags & TOKEN_PASSED));
  b->split_char = 1;
  ++Pool().split_;
  t->blank_after = 0;
  t->blank_removed = 0;
  b->prev.SetRaw(t);
  b->next.SetRaw(n);
  t->next.SetRaw(b);
  if (n != nullptr) n->prev.SetRaw(b);
  for (BlankWatch* w = blank_watches; w != nullptr; w = w->next)
    if (w->after == t) w->blank = b;
  return b;
}

void Token::NoteOwner(Token* t) {
  // A token noted twice is cleared twice, which does nothing the second time.
  if (t == nullptr) return;
  Pool().NoteOwner(t);
}

void Token::Clear(Token* t) {
  if (t == nullptr) return;
  if (t->split_char) {
    --Pool().split_;
    t->split_char = 0;
  }
  if (t->has_extra) {
    Pool().EraseExtra(t);
    t->has_extra = 0;
  }
  if (t->owns_text) {
    delete[] t->source;
    t->source = nullptr;
    t->owns_text = 0;
  }
  FreeReplacement(t);
}

uint64_t Token::GetLength(const Token* t) {
  if (t == nullptr || t->IsRemoved()) return 0;
  if (t->replacement != nullptr) return t->replacement_len();
  if (t->chr != 0 && !IsCrLf(t)) return RunLength(t);
  return t->source != nullptr ? t->source_len : 0;
}

void Token::Change(Token* t, std::string_view replacement, const Token* model) {
  const char* text = replacement.data();
  uint64_t len = replacement.size();
  if (t == nullptr) {
    tk_logger::log(tk_log_detail, "Token::Change([%s]->[%s])", "<null>", "");
    return;
  }
  tk_logger::log(tk_log_detail, "Token::Change([%.*s]->[%.*s])", static_cast<int>(t->source ? t->source_len : 0),
                 t->source ? t->source : "", static_cast<int>(text ? len : 0), text ? text : "");
  if (text == nullptr) {
    FreeReplacement(t);
    return;
  }
  // SetReplacement frees the old text.
  if (std::memchr(text, '\n', len) != nullptr) {
    std::string converted;
    converted.reserve(len + 8);
    for (uint64_t i = 0; i < len; ++i) {
      if (text[i] == '\n') converted.push_back('\r');
      converted.push_back(text[i]);
    }
    SetReplacement(t, converted, false);
  } else {
    SetReplacement(t, replacement, false);
  }

  const char* pattern = nullptr;
  uint64_t plen = 0;
  if (model != nullptr && model->source != nullptr) {
    pattern = model->source;
    plen = model->source_len;
  } else if (t->source != nullptr) {
    pattern = t->source;
    plen = t->source_len;
  }
  if (pattern == nullptr) return;

  const LetterCases cases = CasesOf(pattern, plen);
  bool first_lower = plen > 0 && IsLowerAscii(static_cast<unsigned char>(pattern[0]));

  char* r = t->replacement;
  uint64_t rlen = t->replacement_len();
  if (!first_lower && plen != 1 && !cases.upper_after_first) {
    // Capitalised pattern, or one without letters.
    if (rlen > 0 && IsUpperAscii(static_cast<unsigned char>(r[0]))) {
      MapCase(r + 1, rlen - 1, false);
    } else if (rlen > 1 && r[0] == ' ' && IsUpperAscii(static_cast<unsigned char>(r[1]))) {
      MapCase(r + 2, rlen - 2, false);
    }
    return;
  }
  if (!cases.lower) {
    MapCase(r, rlen, true);
  } else if (!cases.upper) {
    MapCase(r, rlen, false);
  }
}

void Token::ChangeRaw(Token* t, std::string_view replacement) {
  if (t == nullptr) return;
  if (replacement.data() == nullptr) {
    FreeReplacement(t);
    return;
  }
  SetReplacement(t, replacement);  // frees the old text first
}

void Token::ChangeToToken(Token* t, const Token* other) {
  if (t == nullptr) return;
  FreeReplacement(t);
  if (other == nullptr) return;
  if (other->replacement != nullptr) {
    SetReplacement(t, std::string_view(other->replacement, other->replacement_len()));
  } else if (other->source != nullptr) {
    SetReplacement(t, std::string_view(other->source, other->source_len));
  }
}

void Token::ChangeToInt(Token* t, int number) {
  if (t == nullptr) return;
  char digits[16];
  int n = std::snprintf(digits, sizeof digits, "%d", number);
  SetReplacement(t, std::string_view(digits, static_cast<size_t>(n)));
}

void Token::ChangeToPart(Token* t, const Token* other, uint64_t pos, uint64_t count) {
  if (t == nullptr || other == nullptr || other->source == nullptr) return;
  if (count >= other->source_len) return;
  if (pos > other->source_len) return;
  // Never copy past the end of the other token's text.
  uint64_t n = count <= other->source_len - pos ? count : other->source_len - pos;
  SetReplacement(t, std::string_view(other->source + pos, n));
}

void Token::ChangeToText(Token* t, const TextBuffer& text) {
  if (t == nullptr) return;
  FreeReplacement(t);
  if (text.text().empty()) return;
  uint64_t len = text.length() <= text.text().size() ? text.length() : text.text().size();
  SetReplacement(t, std::string_view(text.text().data(), len));
}

void Token::BlankOut(Token* t) {
  if (t == nullptr) return;
  FreeReplacement(t);
  if (t->source == nullptr || t->source_len == 0) return;
  std::string blanks(t->source_len, ' ');
  SetReplacement(t, blanks);
}

bool Token::IsCharAt(const Token* t, char c, uint64_t pos) {
  return t != nullptr && t->source != nullptr && pos < t->source_len && t->source[pos] == c;
}

bool Token::IsWordAt(const Token* t, std::string_view word, uint64_t pos) {
  return t != nullptr && t->source != nullptr && word.data() != nullptr && pos <= t->source_len &&
         word.size() <= t->source_len - pos && EqualsNoCase(t->source + pos, word.data(), word.size());
}

bool Token::IsExactWordAt(const Token* t, std::string_view word, uint64_t pos) {
  // The source length is not checked by design, but never compare past it.
  return t != nullptr && t->source != nullptr && word.data() != nullptr && pos <= t->source_len &&
         word.size() <= t->source_len - pos && std::memcmp(t->source + pos, word.data(), word.size()) == 0;
}

bool Token::IsChangedTo(const Token* t, std::string_view word) {
  return t != nullptr && t->replacement != nullptr && word.data() != nullptr && t->replacement_len() == word.size() &&
         EqualsNoCase(t->replacement, word.data(), word.size());
}

bool Token::EqualsFirst(const Token* a, const Token* b, uint64_t count) {
  return a != nullptr && b != nullptr && a->source != nullptr && b->source != nullptr &&
         a->source_len >= count && b->source_len >= count && EqualsNoCase(a->source, b->source, count);
}

bool Token::EqualsText(const Token* t, const TextBuffer& text) {
  return t != nullptr && t->source != nullptr && t->source_len == text.length() &&
         text.text().size() >= text.length() && EqualsNoCase(t->source, text.text().data(), t->source_len);
}

Token* Token::SkipBlanks(Token* t) {
  while (t != nullptr && IsBlank(t)) t = t->next;
  return t;
}

bool Token::IsNumber(const Token* t) {
  if (t == nullptr || t->source == nullptr) return false;
  for (uint64_t i = 0; i < t->source_len; ++i) {
    char c = t->source[i];
    if (IsDigit(c) || c == '.') continue;
    if (i == 0 && (c == '+' || c == '-')) continue;
    return false;
  }
  return true;
}

bool Token::IsNumericString(const Token* t) {
  if (t == nullptr || t->type != TOKEN_STRING || t->source == nullptr) return false;
  // N'5' is a number as much as '5'.
  uint64_t open = t->source_len > 0 && t->source[0] == 'N' ? 1 : 0;
  if (t->source_len == open || t->source_len == open + 2) return false;
  // At least one digit, at most one point: '-' and '.' alone are text.
  bool digit = false, point = false;
  for (uint64_t i = open + 1; i + 1 < t->source_len; ++i) {
    char c = t->source[i];
    if (IsDigit(c)) {
      digit = true;
      continue;
    }
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (i == open + 1 && (c == '+' || c == '-')) continue;
    return false;
  }
  return digit;
}

int32_t Token::GetInt(const Token* t) {
  if (t == nullptr || t->source == nullptr || t->source_len == 0 || t->source_len > 10) return -1;
  int32_t value;
  return ParseInt(t->source, t->source_len, &value) ? value : -1;
}

int32_t Token::GetIntAt(const Token* t, uint64_t pos, uint64_t count) {
  if (t == nullptr || t->source == nullptr || count > 10 || pos >= t->source_len ||
      count > t->source_len - pos)
    return -1;
  int32_t value;
  return ParseInt(t->source + pos, count, &value) ? value : -1;
}

Token* Token::Clone(const Token* t) {
  if (t == nullptr) return nullptr;
  Token* c = new Token;
  // Every field in one copy; then those the copy does not share are reset.
  std::memcpy(static_cast<void*>(c), t, sizeof(Token));
  c->prev.SetRaw(nullptr);
  c->next.SetRaw(nullptr);
  c->blank_after = 0;
  c->blank_removed = 0;
  c->replacement = nullptr;
  c->flags = static_cast<uint8_t>(t->flags & ~TOKEN_PASSED);
  c->owns_text = 0;
  c->has_extra = 0;
  c->split_char = 0;
  output_growth += static_cast<int64_t>(GetLength(c));
  if (t->has_extra) {
    const TokenExtra extra = *FindExtra(t);  // copied first: making c's record may move it
    ExtraOf(c) = extra;
  }
  if (t->owns_text && t->source != nullptr) {
    c->source = CopyText(std::string_view(t->source, t->source_len));
    c->owns_text = 1;
    NoteOwner(c);
  }
  if (t->replacement != nullptr) SetReplacement(c, std::string_view(t->replacement, t->replacement_len()));
  if (c->chr == '$' || c->owns_text) NoteIfDollar(c);
  return c;
}

// A removal that reaches such a space stops at t, which is no space or TAB.
bool Token::RemoveBlankAfter(Token* t) {
  if (!t->blank_after || IsSpaceOrTabChar(t)) return false;
  t->blank_removed = 1;
  return true;
}

void Token::Remove(Token* t, bool flag) {
  while (t != nullptr) {
    t->flags |= TOKEN_REMOVED;
    if (t->prev == nullptr) return;
    if (flag) {
      Token* p = t->prev;
      if (!IsSpaceOrTabChar(p)) return;
      // A space not yet a token after t allows it.
      bool go_on = t->blank_after || (t->next != nullptr ? NeighbourAllows(t->next) : InputAfterAllows(t));
      if (!go_on) return;
      // Blank by blank, the second blank before t would go only if t allows
      // it: otherwise a run loses its last character alone.
      if (IsSplittableRun(p) && !NeighbourAllows(t)) p = SplitOffChar(p, true);
      t = p;
    } else {
      // The blank after t: one character of a run.
      if (RemoveBlankAfter(t)) return;
      Token* n = t->next;
      if (n == nullptr || n->chr != ' ') return;
      t = IsSplittableRun(n) ? SplitOffChar(n, false) : n;
      flag = true;
    }
  }
}

void Token::RemoveSpaceAfter(Token* t) {
  if (t == nullptr) return;
  if (t->blank_after) t->blank_removed = 1;
  else if (t->next != nullptr && t->next->chr == ' ') t->next->flags |= TOKEN_REMOVED;
}

void Token::RemoveRange(Token* first, Token* last) {
  for (Token* t = first; t != nullptr;) {
    t->flags |= TOKEN_REMOVED;
    if (t->prev != nullptr) {
      // A blank before t, and what follows t, as Remove reads them; a space
      // not yet a token on either side is a blank.
      Token* before = PrevPastBlank(t);
      const bool space_before = before->blank_after && !IsSpaceOrTabChar(before);
      Token* p = space_before ? nullptr : static_cast<Token*>(t->prev);
      if (space_before || IsSpaceOrTabChar(p)) {
        Token* n = t->blank_after ? nullptr : static_cast<Token*>(t->next);
        bool go_on = t->blank_after || (n != nullptr ? NeighbourAllows(n) : InputAfterAllows(t));
        if (go_on) {
          if (space_before) RemoveBlankAfter(before);
          else Remove(IsSplittableRun(p) && !NeighbourAllows(t) ? SplitOffChar(p, true) : p, true);
        }
      }
    }
    if (last == nullptr || t == last) break;
    // The space after t, when it is no token yet: the next in the range.
    if (RemoveBlankAfter(t)) {
      t = NextPastBlank(t);
      continue;
    }
    t = t->next;
  }
}

// ---------------------------------------------------------------------------

TextBuffer::TextBuffer(const Token* t) {
  if (t == nullptr) return;
  if (t->replacement != nullptr) Assign(std::string_view(t->replacement, t->replacement_len()));
  else if (t->source != nullptr) Assign(std::string_view(t->source, t->source_len));
}

void TextBuffer::Append(std::string_view text) {
  if (text.data() != nullptr) text_.append(text);
  length_ += text.size();
}

void TextBuffer::AppendBuffer(const TextBuffer& other) {
  uint64_t before = text_.size();
  text_.append(other.text_);
  length_ += text_.size() - before;
}

void TextBuffer::AppendRange(const TextBuffer& other, uint64_t pos, uint64_t count) {
  if (pos > other.text_.size() || count > other.text_.size() - pos) return;
  text_.append(other.text_, pos, count);
  length_ += count;
}

void TextBuffer::AppendInt(int number) {
  char digits[16];
  int n = std::snprintf(digits, sizeof digits, "%d", number);
  text_.append(digits, static_cast<size_t>(n));
  length_ += static_cast<uint64_t>(n);
}

void TextBuffer::AppendPart(const Token* t, uint64_t pos, uint64_t count) {
  if (t == nullptr || pos >= t->source_len) return;
  const char* text = t->replacement != nullptr ? t->replacement : t->source;
  uint64_t len = t->replacement != nullptr ? t->replacement_len() : t->source_len;
  if (text != nullptr && pos < len) text_.append(text + pos, count <= len - pos ? count : len - pos);
  length_ += count;
}

void TextBuffer::AppendToken(const Token* t, bool use_source) {
  if (t == nullptr) return;
  if (t->replacement != nullptr && !use_source) {
    text_.append(t->replacement, t->replacement_len());
    length_ += t->replacement_len();
  } else if (t->source != nullptr) {
    text_.append(t->source, t->source_len);
    length_ += t->source_len;
  } else if (t->chr != 0) {
    text_.append(Token::RunLength(t), t->chr);
    length_ += Token::RunLength(t);
  }
}

void TextBuffer::Assign(std::string_view text) {
  if (text.data() == nullptr) {
    text_.clear();
  } else {
    text_.assign(text);
  }
  length_ = text.size();
}

void TextBuffer::AssignBuffer(const TextBuffer& other) {
  if (&other == this) return;
  text_ = other.text_;
  length_ = other.length_;
}

bool TextBuffer::IsCharAt(char c, uint64_t index) const {
  return index < length_ && index < text_.size() && text_[index] == c;
}

bool TextBuffer::EqualsWord(std::string_view word) const {
  return word.data() != nullptr && length_ == word.size() && text_.size() >= word.size() &&
         EqualsNoCase(text_.data(), word.data(), word.size());
}
