// Token: one run of a routine's text, and TextBuffer, the growing text in
// which translators assemble replacement texts and names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

enum TokenType : uint8_t {
  TOKEN_WORD = 1,      // keyword, name, number, variable, unquoted dotted name
  TOKEN_IDENT = 3,     // quoted identifier, or any name the identifier conversion touched
  TOKEN_CHAR = 4,      // one character: a blank or a delimiter
  TOKEN_STRING = 6,    // string literal, quotes included
  TOKEN_COMMENT = 7,   // a comment, or a stretch of one
  TOKEN_BOM = 8,       // UTF-8 byte-order mark at the start of the text
  TOKEN_FUNCTION = 9,  // name of a translated function call
};

enum TokenFlag : uint8_t {
  TOKEN_REMOVED = 1u << 0,
  TOKEN_INSERTED = 1u << 1,
  TOKEN_PASSED = 1u << 2,  // passed over by a backward search for output (SqlParser::LastOutputToken)
};

// Data classes of the value a token stands for.
enum TokenDataClass : uint8_t {
  DATA_UNKNOWN = 0,
  DATA_DATETIME = 1,
  DATA_STRING = 2,
  DATA_NUMBER = 3,
  DATA_INTERVAL = 4,
  DATA_USER_TYPE = 5,
};

// Refinements of the data class.
enum TokenSubclass : uint8_t {
  SUBCLASS_NONE = 0,
  SUBCLASS_DATETIME = 1,
  SUBCLASS_DATE_WITH_TIME = 2,  // a DATE that holds a time of day too
  SUBCLASS_DATE = 3,
  SUBCLASS_INTEGER = 5,
  SUBCLASS_MONTHS = 6,          // interval units
  SUBCLASS_DAYS = 7,
  SUBCLASS_MINUTES = 8,
  SUBCLASS_SECONDS = 9,
  SUBCLASS_BOOLEAN = 10,
  SUBCLASS_USER_TYPE = 11,
};

// Marks translators leave on tokens they come back to.
enum TokenRole : uint8_t {
  ROLE_NONE = 0,
  ROLE_PLAIN_COLUMN = 1,     // a select-list item that is one identifier
  ROLE_SEQUENCE_NEXT = 2,    // a sequence's next value
  ROLE_POSITION_SEARCH = 3,  // name of a translated position-search function
};

class TextBuffer;
struct Token;

// Eight or four bytes of a text as one word, for scans a word at a time.
namespace token_bytes {
inline uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline uint64_t Load4(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
// The eight bytes with ASCII capitals made small, every other byte as it is.
inline uint64_t LowerAscii8(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  const uint64_t low7 = w & (0x7f * kOnes);
  const uint64_t at_least_a = low7 + (0x80 - 'A') * kOnes;  // top bit: byte >= 'A'
  const uint64_t past_z = low7 + (0x80 - 'Z' - 1) * kOnes;  // top bit: byte > 'Z'
  const uint64_t upper = at_least_a & ~past_z & ~w & (0x80 * kOnes);
  return w | (upper >> 2);
}
}  // namespace token_bytes

// Tokens live in one reserved stretch of address space, so that a link to
// one fits in 32 bits: its distance from the start in 4-byte steps. A token
// outside it (one on the stack) is linked through a table of such tokens.
namespace token_region {
constexpr uint64_t kBytes = uint64_t{1} << 33;  // 2^31 steps of 4 bytes
constexpr uint32_t kOutside = uint32_t{1} << 31;   // marks a link through the table
// Start of the stretch. Until it is reserved, a value no token's address
// is near: every address then lies outside.
inline constinit uintptr_t base = uintptr_t{1} << 63;
uint32_t LinkOutside(const Token* t);
Token* TokenOutside(uint32_t link);
}  // namespace token_region

// A link to a token: its value, encoded in 32 bits.
class TokenLink {
 public:
  constexpr TokenLink() = default;
  constexpr TokenLink(std::nullptr_t) {}
  explicit TokenLink(Token* t) : v_(Encode(t)) {}
  operator Token*() const { return Decode(v_); }
  Token* operator->() const { return Decode(v_); }
  TokenLink& operator=(Token* t) {
    v_ = Encode(t);
    return *this;
  }
  TokenLink& operator=(std::nullptr_t) {
    v_ = 0;
    return *this;
  }
  // Tested without reading the token's address.
  explicit operator bool() const { return v_ != 0; }
  bool operator==(std::nullptr_t) const { return v_ == 0; }
  // The 32 bits themselves, for tables keyed by token; 0 is null.
  uint32_t raw() const { return v_; }
  static Token* FromRaw(uint32_t v) { return Decode(v); }

 protected:
  [[gnu::always_inline]] static uint32_t Encode(const Token* t) {
    const uint64_t off = reinterpret_cast<uintptr_t>(t) - token_region::base;
    // The stretch's first blocks hold no token: 0 stays free for null.
    if (off < token_region::kBytes) [[likely]]
      return static_cast<uint32_t>(off >> 2);
    return t == nullptr ? 0 : token_region::LinkOutside(t);
  }
  [[gnu::always_inline]] static Token* Decode(uint32_t v) {
    if (v - 1 < token_region::kOutside - 1) [[likely]]
      return reinterpret_cast<Token*>(token_region::base + (static_cast<uintptr_t>(v) << 2));
    return v == 0 ? nullptr : token_region::TokenOutside(v);
  }
  uint32_t v_ = 0;
};

// A token's prev and next: read and written as a Token*. A single space the
// scanner read between two tokens is not made a token until something reads
// or changes the links around it (Token::blank_after): reading the link
// that leads to it, or writing one of the two links it stands between, first
// makes it a token of its own there. Raw() and SetRaw() see the links as
// they are.
class PrevLink : public TokenLink {
 public:
  using TokenLink::TokenLink;
  PrevLink(const PrevLink&) = delete;  // a link is read as a token, not copied
  PrevLink& operator=(const PrevLink& other) { return *this = static_cast<Token*>(other); }
  operator Token*() const;
  Token* operator->() const { return *this; }
  PrevLink& operator=(Token* t);
  PrevLink& operator=(std::nullptr_t) { return *this = static_cast<Token*>(nullptr); }
  Token* Raw() const { return Decode(v_); }
  void SetRaw(Token* t) { v_ = Encode(t); }
};
class NextLink : public TokenLink {
 public:
  using TokenLink::TokenLink;
  NextLink(const NextLink&) = delete;
  NextLink& operator=(const NextLink& other) { return *this = static_cast<Token*>(other); }
  operator Token*() const;
  Token* operator->() const { return *this; }
  NextLink& operator=(Token* t);
  NextLink& operator=(std::nullptr_t) { return *this = static_cast<Token*>(nullptr); }
  Token* Raw() const { return Decode(v_); }
  void SetRaw(Token* t) { v_ = Encode(t); }

 private:
  Token* Holder() const;
};

// Replacement texts live in the same stretch, 8-byte aligned, each after
// the four bytes of its length, so that a link to one fits in 32 bits too. A
// text that could not go there is linked through a table of heap texts.
namespace text_region {
constexpr uint32_t kOutside = token_region::kOutside;
char* TextOutside(uint32_t link);
}  // namespace text_region

// A link to a replacement text: read as a char*, set only by Token's own
// operations.
class TextLink {
 public:
  constexpr TextLink() = default;
  constexpr TextLink(std::nullptr_t) {}
  operator char*() const { return Decode(v_); }
  bool operator==(std::nullptr_t) const { return v_ == 0; }
  explicit operator bool() const { return v_ != 0; }
  // Whether the text goes with the pool's blocks rather than on its own.
  bool in_region() const { return v_ != 0 && v_ < text_region::kOutside; }
  uint32_t raw() const { return v_; }
  static TextLink FromRaw(uint32_t v) {
    TextLink l;
    l.v_ = v;
    return l;
  }

 private:
  static char* Decode(uint32_t v) {
    if (v - 1 < text_region::kOutside - 1) [[likely]]
      return reinterpret_cast<char*>(token_region::base + (static_cast<uintptr_t>(v) << 3) + 4);
    return v == 0 ? nullptr : text_region::TextOutside(v);
  }
  uint32_t v_ = 0;
};

// A token's `source` is kept in 4 bytes. An address in the text this thread
// is reading is its place there; any other address (a copy's own text, a
// constant, the text of a token alive when the next text began) is an entry
// in a table of the thread's, emptied when a text begins with no token
// alive. Null and what reads as null (a character's end, the value after
// the top bit) sort last.
namespace token_source {
constexpr uint32_t kOutside = uint32_t{1} << 30;  // entries, from kOutside + 1
constexpr uint32_t kNull = uint32_t{1} << 31;     // then the ends, from kNull + 1
// The text whose places are values, and how many places it has.
inline constinit thread_local uintptr_t begin = 0;
inline constinit thread_local uintptr_t span = 0;
uint32_t EncodeOther(const char* p);
const char* DecodeOther(uint32_t v);

inline uint32_t Encode(const char* p) {
  const uintptr_t d = reinterpret_cast<uintptr_t>(p) - begin;
  if (d < span) return static_cast<uint32_t>(d);
  return p == nullptr ? kNull : EncodeOther(p);
}
inline const char* Decode(uint32_t v) {
  if (v < kOutside) return reinterpret_cast<const char*>(begin + v);
  return v >= kNull ? nullptr : DecodeOther(v);
}
}  // namespace token_source

// The text a token was read from (`source`): read and written as a const
// char*. A token with none that was read from the text (a character) keeps
// here instead where it ends there; it still reads as null.
class TokenSource {
 public:
  constexpr TokenSource() = default;
  constexpr TokenSource(std::nullptr_t) {}
  operator const char*() const { return token_source::Decode(v_); }
  TokenSource& operator=(const char* p) {
    v_ = token_source::Encode(p);
    return *this;
  }
  // Whether it reads as null, told without working out the address.
  bool operator==(std::nullptr_t) const { return v_ >= token_source::kNull; }
  // Where a token without a text ends in the text being read, or null.
  const char* end() const { return v_ > token_source::kNull ? token_source::Decode(v_ - token_source::kNull - 1) : nullptr; }
  void set_end(const char* end) {
    v_ = end != nullptr ? token_source::Encode(end) + token_source::kNull + 1 : token_source::kNull;
  }

 private:
  uint32_t v_ = token_source::kNull;
};

// Where the token pool of this thread hands out its next blocks, kept apart
// so that taking a block is a few instructions at the call site.
struct TokenCursor {
  char* next = nullptr;  // next unused block of the chunk being carved
  char* end = nullptr;   // end of that chunk
  void* freed = nullptr; // blocks freed one by one, taken first
  size_t live = 0;       // tokens of this thread not yet deleted
};
inline constinit thread_local TokenCursor token_cursor;

// Bumped when a token that a backward search for output passed over gets a
// new text while it stays, or a token is linked in before it: what the
// searches of this thread remember is then void.
inline constinit thread_local uint64_t passed_token_edits = 0;

// The text this thread is reading: a token read from it ends between them.
inline constinit thread_local const char* token_text_begin = nullptr;
inline constinit thread_local const char* token_text_end = nullptr;

// Plain record; every operation is static and accepts a null token.
// Fields that few tokens need, kept apart so that every token stays small.
struct TokenExtra {
  const char* column_type = nullptr;  // declared type of a select-list column; not owned
  Token* column_table = nullptr;      // table a select-list column comes from; not owned
  Token* call_open = nullptr;         // "(" of a translated call
  Token* call_close = nullptr;        // last token of a translated call
  const char* text_end = nullptr;     // where a token given a text of its own ended in the text read
  const char* text_start = nullptr;   // where a name read over blanks and comments began (CompactNameGaps)
  bool call_done = false;             // a call's name, once the call stands as a statement
};

// Where a reader goes on after a single space not yet made a token
// (Token::blank_after): if the space is made a token meanwhile, `blank` is
// that token. Kept in a list of the thread's while the reader waits there.
struct BlankWatch;
inline constinit thread_local BlankWatch* blank_watches = nullptr;
void ForgetBlankWatch(BlankWatch& w);
struct BlankWatch {
  Token* after = nullptr;
  Token* blank = nullptr;
  BlankWatch* next = nullptr;
  BlankWatch() = default;
  BlankWatch(const BlankWatch&) = delete;
  BlankWatch& operator=(const BlankWatch&) = delete;
  ~BlankWatch() { ForgetBlankWatch(*this); }
  // Starts watching the space after `t`.
  void Watch(Token* t) {
    ForgetBlankWatch(*this);
    after = t;
    next = blank_watches;
    blank_watches = this;
  }
};
// Stops watching, if it did.
inline void ForgetBlankWatch(BlankWatch& w) {
  if (w.after == nullptr) return;
  for (BlankWatch** p = &blank_watches; *p != nullptr; p = &(*p)->next) {
    if (*p == &w) {
      *p = w.next;
      break;
    }
  }
  w.after = w.blank = nullptr;
  w.next = nullptr;
}

struct Token {
  PrevLink prev = nullptr;
  NextLink next = nullptr;
  TokenSource source = nullptr;  // points into the routine text unless owns_text
  // NUL-terminated; in the pool's text blocks, or owned. Its length is kept
  // in the four bytes before it (replacement_len).
  TextLink replacement = nullptr;
  // A routine text is at most 2 GB (its length is a signed 32-bit count).
  // A blank character token with no source may stand for a run of its
  // character: source_len copies of chr (see RunLength).
  uint32_t source_len = 0;
  char chr = 0;                 // character of a one-character token
  uint8_t type : 4 = 0;
  uint8_t flags : 3 = 0;        // TokenFlag bits
  // A single space read after it in the text and not yet a token of its
  // own: the list goes on as if that token stood between it and next.
  uint8_t blank_after : 1 = 0;
  uint8_t role : 2 = ROLE_NONE;  // TokenRole
  uint8_t data_class : 3 = DATA_UNKNOWN;  // TokenDataClass
  uint8_t has_position : 1 = 0;  // read from the text: PositionAfter tells where it ends there
  uint8_t may_be_null : 1 = 1;
  uint8_t owns_text : 1 = 0;    // source is a private copy freed with the token
  uint8_t subclass : 4 = SUBCLASS_NONE;  // TokenSubclass
  uint8_t blank_removed : 1 = 0;  // that space (blank_after) is removed: TOKEN_REMOVED
  uint8_t has_extra : 1 = 0;    // has a record of rarely used fields (ExtraOf)
  uint8_t has_line : 1 = 0;     // read where a line was counted: see Line
  // Not in its list's count: parted from a run of indentation, or a single
  // space made a token after it was read (MakeBlankAfter).
  uint8_t split_char : 1 = 0;

  // Every field zero but may_be_null, set in a few wide stores.
  Token() {
    std::memset(static_cast<void*>(this), 0, sizeof(Token));
    source = TokenSource();
    may_be_null = 1;
  }
  // A stale link that still reads this block finds no space after it.
  ~Token() {
    blank_after = 0;
    Clear(this);
  }
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  static constexpr size_t kSize = 24;

  // Tokens come from a per-thread pool: a routine makes hundreds of
  // thousands of them and frees them all at once.
  static void* operator new(size_t size) {
    TokenCursor& c = token_cursor;
    if (size == kSize && c.freed == nullptr && c.next != c.end) {
      void* block = c.next;
      c.next += kSize;
      ++c.live;
      // The next blocks are about to be written: fetch them early.
      __builtin_prefetch(c.next + 20 * kSize, 1);
      return block;
    }
    return NewBlock(size);
  }
  static void* NewBlock(size_t size);
  // Bytes of token blocks the process has made usable so far; they are
  // kept for later tokens, never given back.
  static uint64_t ChunkBytes();
  // The bytes the changes on this thread added to what the tokens write
  // (a replacement's length over the text it replaces, a copy's text), less
  // those they took away: a running count, never reset. Removals are not
  // counted.
  static int64_t OutputGrowth();
  static void operator delete(void* p) noexcept;
  // Tokens of this thread not yet deleted.
  static size_t LiveCount();
  // Characters of this thread parted from runs of indentation by removals,
  // and single spaces made tokens after they were read: linked into a list
  // without counting in it.
  static size_t SplitCount();
  // Frees what the tokens of this thread own and forgets them all at once;
  // only when none is in use.
  static void ReleaseAll();
  // When no token of this thread is alive, hands its pool's memory to the
  // pools of threads that need it next.
  static void GiveChunks();
  // When no token of this thread is alive, gives its pool's pages back to
  // the system: a thread that makes no more tokens holds no memory for them.
  static void ReturnPages();
  // This thread makes few tokens (a short text read apart): its memory is
  // not taken a large page at a time.
  static void SmallPool();
  // Records that `t` owns memory (replacement, extra record, own text).
  static void NoteOwner(Token* t);
  // Tokens given a text holding a "$" (replacement, own text or character),
  // counted over the thread's life: a text free of "$" needs a token walk
  // only when one was given since the count it last saw.
  static void NoteDollar(const Token* t);
  static void NoteIfDollar(const Token* t);
  static uint64_t DollarCount();
  // Whether a token given a "$" since the count `seen` is other than `except`.
  static bool DollarSince(uint64_t seen, const Token* except);

  bool IsRemoved() const { return (flags & TOKEN_REMOVED) != 0; }

  // Makes the single space after t (blank_after) a token of its own, linked
  // after t; that token.
  static Token* MakeBlankAfter(Token* t);
  // The token after t, skipping a single space not yet made a token; for
  // walks that pass over blanks anyway.
  static Token* NextPastBlank(const Token* t) { return t->next.Raw(); }
  // The token before t, the same way.
  static Token* PrevPastBlank(const Token* t) { return t->prev.Raw(); }
  // Whether a single space not yet made a token lies right before t.
  static bool BlankBefore(const Token* t) {
    const Token* p = t->prev.Raw();
    return p != nullptr && p->blank_after;
  }

  // Line of the text being read where the token starts (the first is 1);
  // 0 for a token read with none counted (blanks, strings, comments) and
  // for one made from nothing. A copy has the line of the token it copies.
  static uint32_t Line(const Token* t);
  // Starts reading a text: the lines of its tokens are counted in it.
  static void BeginText(const char* start, int32_t length);

  // Length of the replacement, 0 without one.
  uint32_t replacement_len() const {
    if (replacement == nullptr) return 0;
    uint32_t n;
    std::memcpy(&n, replacement - sizeof n, sizeof n);
    return n;
  }
  // Where the token ends in the text this thread is reading, or null for a
  // token that was not read from it.
  static const char* PositionAfter(const Token* t) { return t->has_position ? EndInText(t) : nullptr; }
  // Characters of the text being read after where the token ends: 0 for a
  // token with no place there (one made from nothing, or given a text of
  // its own). A copy keeps the place of the token it copies.
  static int32_t RemainingAfter(const Token* t) {
    const char* end = EndInText(t);
    return end != nullptr ? static_cast<int32_t>(token_text_end - end) : 0;
  }
  // Before a token is given a text of its own: keeps where it ends in the
  // text being read, which its text then no longer tells.
  static void KeepPlace(Token* t) {
    if (t->owns_text) return;  // kept when it was given one
    if (const char* end = EndInText(t)) t->Extra().text_end = end;
  }
  // KeepPlace, and where the token began too (see KeptStart).
  static void KeepSpan(Token* t) {
    if (t->owns_text || t->source == nullptr) return;
    const char* start = t->source;
    KeepPlace(t);
    t->Extra().text_start = start;
  }
  // Where a token given a text of its own began in the text read, when that
  // was kept; null otherwise.
  static const char* KeptStart(const Token* t) { return t->has_extra ? FindExtra(t)->text_start : nullptr; }
  // Notes where a token without a text (a character, a run) ends in the
  // text being read.
  static void SetEnd(Token* t, const char* end) { t->source.set_end(end); }
  // Where the token ends in the text it was read from, whichever text is
  // being read now; null for a token with no place in one.
  static const char* EndRead(const Token* t) {
    const char* s = t->source;
    return t->owns_text ? (t->has_extra ? FindExtra(t)->text_end : nullptr)
           : s != nullptr ? s + t->source_len
                          : t->source.end();
  }
  // Where the token ends in the text being read, read or not, or null when
  // that is not in the text.
  static const char* EndInText(const Token* t) {
    const char* end = EndRead(t);
    if (end == nullptr || token_text_end == nullptr || std::less<const char*>()(token_text_end, end) ||
        std::less<const char*>()(end, token_text_begin))
      return nullptr;
    return end;
  }

  bool call_done() const { return has_extra && FindExtra(this)->call_done; }
  void set_call_done() { Extra().call_done = true; }
  const char* column_type() const { return has_extra ? FindExtra(this)->column_type : nullptr; }
  Token* column_table() const { return has_extra ? FindExtra(this)->column_table : nullptr; }
  Token* call_open() const { return has_extra ? FindExtra(this)->call_open : nullptr; }
  Token* call_close() const { return has_extra ? FindExtra(this)->call_close : nullptr; }
  void set_column_type(const char* type) { Extra().column_type = type; }
  void set_column_table(Token* table) { Extra().column_table = table; }
  void set_call_open(Token* open) { Extra().call_open = open; }
  void set_call_close(Token* close) { Extra().call_close = close; }

  static void Clear(Token* t);
  static void Write(const Token* t, std::string& out);
  static uint64_t GetLength(const Token* t);

  static void Change(Token* t, std::string_view text, const Token* model);
  static void ChangeRaw(Token* t, std::string_view text);
  static void ChangeToToken(Token* t, const Token* other);
  static void ChangeToInt(Token* t, int number);
  static void ChangeToPart(Token* t, const Token* other, uint64_t pos, uint64_t count);
  static void ChangeToText(Token* t, const TextBuffer& text);
  static void BlankOut(Token* t);

  static bool IsChar(const Token* t, char c);
  static bool IsCharAt(const Token* t, char c, uint64_t pos);
  static bool IsWord(const Token* t, std::string_view word);
  static bool IsWordAt(const Token* t, std::string_view word, uint64_t pos);
  static bool IsExactWordAt(const Token* t, std::string_view word, uint64_t pos);
  static bool IsChangedTo(const Token* t, std::string_view word);
  static bool Equals(const Token* a, const Token* b);
  static bool EqualsFirst(const Token* a, const Token* b, uint64_t count);
  static bool EqualsText(const Token* t, const TextBuffer& text);
  static bool IsBlank(const Token* t);
  // Copies of chr a character token writes: more than one for a run of
  // indentation, which the tokenizer keeps as one token.
  static uint32_t RunLength(const Token* t) { return t->source == nullptr && t->source_len > 1 ? t->source_len : 1; }
  // A CR LF of the text, read as one line feed: it writes its two characters
  // of text instead of its character.
  static bool IsCrLf(const Token* t) { return t->chr == '\n' && t->source != nullptr && t->source_len == 2; }
  static Token* SkipBlanks(Token* t);
  static bool IsNumber(const Token* t);
  static bool IsNumericString(const Token* t);
  static int32_t GetInt(const Token* t);
  static int32_t GetIntAt(const Token* t, uint64_t pos, uint64_t count);
  static Token* Clone(const Token* t);

  static void Remove(Token* t, bool flag);
  static void RemoveRange(Token* first, Token* last);
  // Removes the single space not yet a token after t where it stands, as
  // Remove(its token, true) would; false when t has none or is a space or
  // TAB itself.
  static bool RemoveBlankAfter(Token* t);
  // Removes the token after t when it is a space (a run of them too).
  static void RemoveSpaceAfter(Token* t);

 private:
  // The record of rarely used fields, kept apart so that every token stays
  // small; made on first use, freed with the token.
  TokenExtra& Extra() { return ExtraOf(this); }
  static TokenExtra& ExtraOf(Token* t);
  static const TokenExtra* FindExtra(const Token* t);
};

// The walks over the list are bound by memory: a token is kept to 24 bytes.
static_assert(sizeof(Token) == Token::kSize);
// Every value fits its field.
static_assert(TOKEN_FUNCTION < 16 && TOKEN_PASSED < 8 && ROLE_POSITION_SEARCH < 4 && DATA_USER_TYPE < 8 &&
              SUBCLASS_USER_TYPE < 16);

class TextBuffer {
 public:
  explicit TextBuffer(const Token* t = nullptr);

  void Append(std::string_view text);
  void AppendBuffer(const TextBuffer& other);
  void AppendRange(const TextBuffer& other, uint64_t pos, uint64_t count);
  void AppendInt(int number);
  void AppendPart(const Token* t, uint64_t pos, uint64_t count);
  void AppendToken(const Token* t, bool use_source);
  void Assign(std::string_view text);
  void AssignBuffer(const TextBuffer& other);
  bool IsCharAt(char c, uint64_t index) const;
  bool EqualsWord(std::string_view word) const;

  const std::string& text() const { return text_; }
  // The text up to its counted length, never past what it holds.
  std::string_view view() const {
    return std::string_view(text_).substr(0, length_ < text_.size() ? length_ : text_.size());
  }
  uint64_t length() const { return length_; }

  TextBuffer* prev = nullptr;
  TextBuffer* next = nullptr;

 private:
  std::string text_;
  uint64_t length_ = 0;
};

// ASCII-only, locale-independent comparison ignoring letter case.
inline bool EqualsNoCase(const char* a, const char* b, uint64_t len) {
  for (uint64_t i = 0; i < len; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    if ((x | 0x20) != (y | 0x20) || static_cast<unsigned char>((x | 0x20) - 'a') > 'z' - 'a') return false;
  }
  return true;
}

// Every read of a link passes here.
inline Token* NextLink::Holder() const {
  return reinterpret_cast<Token*>(const_cast<char*>(reinterpret_cast<const char*>(this)) - offsetof(Token, next));
}
inline NextLink::operator Token*() const {
  Token* holder = Holder();
  if (holder->blank_after) [[unlikely]]
    return Token::MakeBlankAfter(holder);
  return Decode(v_);
}
inline NextLink& NextLink::operator=(Token* t) {
  Token* holder = Holder();
  if (holder->blank_after) [[unlikely]]
    Token::MakeBlankAfter(holder);
  v_ = Encode(t);
  return *this;
}
inline PrevLink::operator Token*() const {
  Token* p = Decode(v_);
  if (p != nullptr && p->blank_after) [[unlikely]]
    return Token::MakeBlankAfter(p);
  return p;
}
inline PrevLink& PrevLink::operator=(Token* t) {
  Token* p = Decode(v_);
  if (p != nullptr && p->blank_after) [[unlikely]]
    Token::MakeBlankAfter(p);
  v_ = Encode(t);
  return *this;
}

// The per-token tests and the writer, inline: they run for every token.
inline bool Token::IsChar(const Token* t, char c) {
  return t != nullptr && t->chr == c && (c != 0 || t->type == TOKEN_CHAR);
}

[[gnu::always_inline]] inline bool Token::IsWord(const Token* t, std::string_view word) {
  if (t == nullptr || t->source_len != word.size() || t->source == nullptr || word.data() == nullptr) return false;
  // Most tests end at the length or the first byte, here in the caller: a
  // first byte that differs beyond letter case is no match.
  if (!word.empty() && ((static_cast<unsigned char>(t->source[0]) ^ static_cast<unsigned char>(word[0])) & ~0x20u) != 0)
    return false;
  return EqualsNoCase(t->source, word.data(), word.size());
}

inline bool Token::Equals(const Token* a, const Token* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a->chr != 0 || b->chr != 0) return a->chr == b->chr;
  return a->source != nullptr && b->source != nullptr && a->source_len == b->source_len &&
         EqualsNoCase(a->source, b->source, a->source_len);
}

inline bool Token::IsBlank(const Token* t) {
  return t != nullptr && (t->chr == ' ' || t->chr == '\n' || t->chr == '\t' || t->chr == '\r');
}

inline void Token::Write(const Token* t, std::string& out) {
  if (t == nullptr || t->IsRemoved()) return;
  if (t->replacement != nullptr) {
    out.append(t->replacement, t->replacement_len());
  } else if (t->chr != 0 && !IsCrLf(t)) {
    out.append(RunLength(t), t->chr);
  } else if (t->source != nullptr) {
    out.append(t->source, t->source_len);
  }
}
