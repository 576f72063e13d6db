// The lists a translator keeps for one routine: the owning token list, the
// notes, saved blocks and scratch buffers, and the non-owning bookkeeping lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "sqlparser/token.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SPARE_NODE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SPARE_NODE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SPARE_NODE_POISON(p, n) ((void)(p), (void)(n))
#define SPARE_NODE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// Nodes that lists handed back, kept per thread so that the next lists take
// them instead of the heap. Every node in it came from `new Node`.
template <class Node>
class SpareNodes {
 public:
  constexpr SpareNodes() = default;
  ~SpareNodes() {
    closed_ = true;
    while (head_ != nullptr) {
      SPARE_NODE_UNPOISON(head_, sizeof(Node));
      Node* n = head_->next;
      delete head_;
      head_ = n;
    }
  }
  // A node set to `Node{args...}`.
  template <class... Args>
  Node* Make(Args... args) {
    Node* n = head_;
    if (n == nullptr) return new Node{args...};
    SPARE_NODE_UNPOISON(n, sizeof(Node));
    head_ = n->next;
    // A spare node was last touched when its list was freed, often a whole
    // routine ago: the next one is fetched while this one is used.
    if (head_ != nullptr) __builtin_prefetch(head_, 1);
    *n = Node{args...};
    return n;
  }
  // Takes the chain first..last linked by `next`.
  void Keep(Node* first, Node* last) {
    if (closed_) {
      // The thread is ending: the nodes go back to the heap.
      for (Node* n = first; n != nullptr;) {
        Node* next = n == last ? nullptr : n->next;
        delete n;
        n = next;
      }
      return;
    }
    Node* old = head_;
    last->next = old;
    head_ = first;
#if defined(__SANITIZE_ADDRESS__)
    // A spare node is not to be touched until it is handed out again.
    for (Node* n = first; n != old;) {
      Node* next = n->next;
      SPARE_NODE_POISON(n, sizeof(Node));
      n = next;
    }
#endif
  }

 private:
  Node* head_ = nullptr;
  bool closed_ = false;
};
template <class Node>
inline SpareNodes<Node>& Spares() {
  thread_local SpareNodes<Node> spares;
  return spares;
}

// The links and counters of an owning list whose nodes carry their own
// prev/next links.
template <class Node>
class LinkedNodes {
 public:
  // Appends `n`, which becomes the current node.
  void Add(Node* n) {
    if constexpr (requires { n->next.SetRaw(n); }) {
      // Past a single space after the tail that is not a token yet.
      n->prev.SetRaw(tail);
      n->next.SetRaw(nullptr);
      if (tail != nullptr) tail->next.SetRaw(n);
    } else {
      n->prev = tail;
      n->next = nullptr;
      if (tail != nullptr) tail->next = n;
    }
    if (tail == nullptr) head = n;
    tail = n;
    current = n;
    ++count;
  }

  Node* head = nullptr;
  Node* tail = nullptr;
  Node* current = nullptr;    // last node added; the writer's walking position
  Node* following = nullptr;  // the node after current during the writer's walk
  int32_t count = 0;
  uint8_t does_not_own = 0;

 protected:
  // Takes `other`'s nodes and leaves it empty.
  void Take(LinkedNodes& other) noexcept {
    head = other.head;
    tail = other.tail;
    current = other.current;
    following = other.following;
    count = other.count;
    does_not_own = other.does_not_own;
    other.head = other.tail = other.current = other.following = nullptr;
    other.count = 0;
    other.does_not_own = 0;
  }
};

class TokenList : public LinkedNodes<Token> {
 public:
  TokenList() = default;
  ~TokenList();
  TokenList(const TokenList&) = delete;
  TokenList& operator=(const TokenList&) = delete;
  // A move hands the tokens over and leaves `other` empty; assigning frees
  // what this list owned first.
  TokenList(TokenList&& other) noexcept { Take(other); }
  TokenList& operator=(TokenList&& other) noexcept {
    if (this != &other) {
      if (!does_not_own) DeleteAll();
      Take(other);
    }
    return *this;
  }

  void DeleteAll();
};

// Kinds of notes about objects met earlier in the routine's text.
enum ObjectNoteKind : uint32_t {
  NOTE_TABLE = 1,
  NOTE_TABLE_END = 2,
  NOTE_COLUMN = 3,
  NOTE_DISTRIBUTION = 4,
  NOTE_INDEX_START = 5,
  NOTE_INDEX_END = 6,
};

struct ObjectNote {
  ObjectNoteKind kind = NOTE_TABLE;
  Token* object = nullptr;
  Token* detail = nullptr;
  Token* position = nullptr;
  uint8_t distribution_key_given = 0;
  ObjectNote* prev = nullptr;
  ObjectNote* next = nullptr;
};

// Kinds of saved blocks: every block belongs to the routine being translated.
enum SavedBlockKind : uint32_t {
  SAVED_ROUTINE = 1,
};

// What a saved block holds: a handler body of one of the handler kinds, or
// the query of a cursor.
enum SavedBlockCondition : uint32_t {
  HANDLER_WARNING_ONLY = 0,
  HANDLER_EXIT_NOT_FOUND = 1,
  HANDLER_CONTINUE_NOT_FOUND = 2,
  HANDLER_EXIT_EXCEPTION = 3,
  HANDLER_CONTINUE_EXCEPTION = 4,
  HANDLER_EXIT_CONDITION = 5,
  HANDLER_CONTINUE_CONDITION = 6,
  SAVED_CURSOR_QUERY = 7,
  HANDLER_EXIT_SQLSTATE = 8,
  HANDLER_CONTINUE_SQLSTATE = 9,
  SAVED_CURSOR_VARIABLE_QUERY = 10,  // the query assigned to a T-SQL cursor variable
};

struct SavedBlock {
  SavedBlockKind kind = SAVED_ROUTINE;
  SavedBlockCondition condition = HANDLER_WARNING_ONLY;
  Token* anchor = nullptr;
  TokenList tokens;  // clones of the moved tokens, owned
  SavedBlock* next = nullptr;
  SavedBlock* prev = nullptr;
};

// Owning doubly linked list of nodes that carry their own prev/next links.
template <class Node>
class NodeList : public LinkedNodes<Node> {
  using Base = LinkedNodes<Node>;

 public:
  NodeList() = default;
  ~NodeList() { DeleteAll(); }
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  // A move hands the nodes over and leaves `other` empty; assigning frees
  // what this list owned first.
  NodeList(NodeList&& other) noexcept { Base::Take(other); }
  NodeList& operator=(NodeList&& other) noexcept {
    if (this != &other) {
      DeleteAll();
      Base::Take(other);
    }
    return *this;
  }

  void DeleteAll() {
    if (this->does_not_own) return;
    if constexpr (std::is_trivially_destructible_v<Node>) {
      if (this->head != nullptr) Spares<Node>().Keep(this->head, this->tail);
    } else {
      for (Node* n = this->head; n != nullptr;) {
        Node* next = n->next;
        delete n;
        n = next;
      }
    }
    this->head = this->tail = this->current = this->following = nullptr;
    this->count = 0;
  }
  // A fresh node for Add, taken from the spare ones when there are.
  static Node* New() {
    if constexpr (std::is_trivially_destructible_v<Node>) return Spares<Node>().Make();
    else return new Node;
  }
};

using ObjectNoteList = NodeList<ObjectNote>;
using SavedBlockList = NodeList<SavedBlock>;
using TextBufferList = NodeList<TextBuffer>;

// Value stored in the variables list to mark a scope boundary.
inline Token* const SCOPE_MARKER = reinterpret_cast<Token*>(static_cast<intptr_t>(-3));

struct TokenRef {
  Token* token = nullptr;
  TokenRef* prev = nullptr;
  TokenRef* next = nullptr;
};

// A list of records that hold token pointers but own no token: the records
// are freed with the list, the tokens stay.
template <class Node>
class RecordList {
 public:
  RecordList() = default;
  ~RecordList() { Clear(); }
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;
  // A move hands the nodes over and leaves `other` empty; assigning frees
  // this list's nodes first.
  RecordList(RecordList&& other) noexcept { Take(other); }
  RecordList& operator=(RecordList&& other) noexcept {
    if (this != &other) {
      Clear();
      Take(other);
    }
    return *this;
  }

  // The nodes go to the thread's spare ones.
  void Clear() {
    if (head != nullptr) Spares<Node>().Keep(head, tail);
    head = tail = nullptr;
    count = 0;
  }

  Node* head = nullptr;
  Node* tail = nullptr;
  int32_t count = 0;

 protected:
  // Links a new node in at the end.
  Node* Link(Node* node) {
    node->prev = tail;
    node->next = nullptr;
    if (tail != nullptr) tail->next = node;
    else head = node;
    tail = node;
    ++count;
    return node;
  }

 private:
  void Take(RecordList& other) noexcept {
    head = other.head;
    tail = other.tail;
    count = other.count;
    other.head = other.tail = nullptr;
    other.count = 0;
  }
};

class TokenRefList : public RecordList<TokenRef> {
 public:
  void Add(Token* t) { Link(Spares<TokenRef>().Make(t)); }
};

struct TokenTuple {
  void* first = nullptr;
  void* second = nullptr;
  void* third = nullptr;
  void* fourth = nullptr;
  void* fifth = nullptr;
  void* sixth = nullptr;
  int32_t value = 0;
  TokenTuple* prev = nullptr;
  TokenTuple* next = nullptr;

  Token* First() const { return static_cast<Token*>(first); }
  Token* Second() const { return static_cast<Token*>(second); }
  Token* Third() const { return static_cast<Token*>(third); }
  Token* Fourth() const { return static_cast<Token*>(fourth); }
};

class TokenTupleList : public RecordList<TokenTuple> {
 public:
  TokenTuple* Add(void* first, void* second = nullptr, void* third = nullptr, void* fourth = nullptr,
                  void* fifth = nullptr, void* sixth = nullptr) {
    return Link(Spares<TokenTuple>().Make(first, second, third, fourth, fifth, sixth));
  }
};

// Removes the newest node that `is_mark` accepts and every node after it;
// nothing when no node is accepted. Works on the non-owning lists.
template <class List, class Pred>
void PopDownTo(List& list, Pred is_mark) {
  auto* mark = list.tail;
  while (mark != nullptr && !is_mark(*mark)) mark = mark->prev;
  if (mark == nullptr) return;
  auto* keep = mark->prev;
  for (auto* n = mark; n != nullptr; n = n->next) --list.count;
  Spares<std::remove_reference_t<decltype(*mark)>>().Keep(mark, list.tail);
  list.tail = keep;
  if (keep != nullptr) keep->next = nullptr;
  else list.head = nullptr;
}

// A list whose first N items live in place: the short lists of a reader
// (select-list items, a declaration's names, tokens gathered before an edit)
// take no heap block, and readers nested in others keep their frames small.
template <typename T, size_t N>
class ShortList {
 public:
  struct Iterator {
    ShortList* list;
    size_t index;
    T& operator*() const { return (*list)[index]; }
    Iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index != other.index; }
  };
  void push_back(const T& item) {
    if (size_ < N) first_[size_] = item;
    else more_.push_back(item);
    ++size_;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return i < N ? first_[i] : more_[i - N]; }
  Iterator begin() { return {this, 0}; }
  Iterator end() { return {this, size_}; }

 private:
  T first_[N];
  std::vector<T> more_;
  size_t size_ = 0;
};


// A case-blind index of declared names (the word tokens of a bookkeeping
// list), so that a lookup costs one hash instead of a walk of the list.
// Each name keeps its tokens in the order they were added.
class NameIndex {
 public:
  void Add(Token* t) {
    if (!Indexable(t)) {
      if (t != nullptr) ++others_;
      return;
    }
    std::string_view name(t->source, t->source_len);
    const uint64_t hash = HashOf(name);
    uint32_t* slot = SlotOf(name, hash);
    if (*slot == 0) {
      // An entry of an earlier routine is taken again with its capacity.
      const uint32_t at = static_cast<uint32_t>(names_.size());
      names_.append(name);
      if (used_ < entries_.size()) {
        Entry& e = entries_[used_];
        e.at = at;
        e.len = static_cast<uint32_t>(name.size());
        e.hash = hash;
        e.tokens.clear();
      } else {
        if (entries_.empty()) entries_.reserve(8);  // a routine's names, mostly
        entries_.push_back(Entry{at, static_cast<uint32_t>(name.size()), hash, {}});
      }
      *slot = ++used_;
      firsts_ |= uint64_t{1} << FirstKey(name);
      if (used_ * 2 > slots_.size()) Grow();
      entries_[used_ - 1].tokens.push_back(t);
      return;
    }
    entries_[*slot - 1].tokens.push_back(t);
  }
  // Forgets `t`, the newest token of its name as a scope closes.
  void Remove(Token* t) {
    if (!Indexable(t)) {
      if (t != nullptr && others_ > 0) --others_;
      return;
    }
    Entry* entry = Find(std::string_view(t->source, t->source_len));
    if (entry == nullptr) return;
    entry->tokens.EraseNewest(t);
  }
  // The newest (or the first) token whose text equals `name`, ignoring case;
  // `hash` is HashOf(name).
  Token* Newest(std::string_view name) const { return Newest(name, MayHold(name) ? HashOf(name) : 0); }
  Token* First(std::string_view name) const { return First(name, MayHold(name) ? HashOf(name) : 0); }
  Token* Newest(std::string_view name, uint64_t hash) const {
    const Entry* entry = Find(name, hash);
    return entry == nullptr || entry->tokens.empty() ? nullptr : entry->tokens.back();
  }
  Token* First(std::string_view name, uint64_t hash) const {
    const Entry* entry = Find(name, hash);
    return entry == nullptr || entry->tokens.empty() ? nullptr : entry->tokens.front();
  }
  bool empty() const { return used_ == 0; }
  // False when no name of the index starts like `name` (the first byte,
  // letters in either case): then none equals it, and no hash is needed.
  bool MayHold(std::string_view name) const { return (firsts_ >> FirstKey(name)) & 1; }
  // Forgets every name as a fresh index would, keeping the room of the table
  // (unless a large routine made it large).
  void Clear() {
    if (slots_.size() > 4096) {
      std::vector<Entry>().swap(entries_);
      std::vector<uint32_t>().swap(slots_);
      std::string().swap(names_);
    } else if (used_ != 0) {
      std::fill(slots_.begin(), slots_.end(), 0u);
    }
    names_.clear();
    used_ = 0;
    firsts_ = 0;
    others_ = 0;
  }
  static bool Indexable(const Token* t) { return t != nullptr && t->chr == 0 && t->source != nullptr; }
  // Whether tokens it does not index (characters, tokens without text) were
  // added and not removed: only such a token can equal one of their kind.
  bool HasOthers() const { return others_ != 0; }
  static uint64_t HashOf(std::string_view name) { return Hash()(name); }

 private:
  // A name met once stays, without tokens once its scopes have closed.
  // A name's tokens, oldest first; the first is held in place, as most
  // names are declared once and then need no heap block.
  class Tokens {
   public:
    bool empty() const { return head_ == nullptr; }
    Token* front() const { return head_; }
    Token* back() const { return rest_ == nullptr || rest_->empty() ? head_ : rest_->back(); }
    void push_back(Token* t) {
      if (head_ == nullptr) {
        head_ = t;
        return;
      }
      if (rest_ == nullptr) rest_ = std::make_unique<std::vector<Token*>>();
      rest_->push_back(t);
    }
    void clear() {
      head_ = nullptr;
      if (rest_ != nullptr) rest_->clear();
    }
    // Drops the newest occurrence of `t`, if any.
    void EraseNewest(Token* t) {
      const size_t more = rest_ == nullptr ? 0 : rest_->size();
      for (size_t i = more; i-- > 0;) {
        if ((*rest_)[i] == t) {
          rest_->erase(rest_->begin() + static_cast<std::ptrdiff_t>(i));
          return;
        }
      }
      if (head_ != t) return;
      if (more == 0) {
        head_ = nullptr;
        return;
      }
      head_ = rest_->front();
      rest_->erase(rest_->begin());
    }

   private:
    Token* head_ = nullptr;
    // The tokens after the first; made only for a name declared again.
    std::unique_ptr<std::vector<Token*>> rest_;
  };
  // 32 bytes: a routine may declare tens of thousands of names.
  struct Entry {
    uint32_t at = 0;   // the name's place in names_
    uint32_t len = 0;
    uint64_t hash = 0;
    Tokens tokens;
  };
  std::string_view NameOf(const Entry& e) const { return std::string_view(names_.data() + e.at, e.len); }

  struct Hash {
    static uint64_t Lowered(uint64_t w) { return token_bytes::LowerAscii8(w); }
    static uint64_t Mix(uint64_t h, uint64_t w) {
      h = (h ^ w) * 0x9e3779b97f4a7c15ull;
      return h ^ (h >> 29);
    }
    // Spreads every bit over the low ones, which pick the slot: names that
    // differ only in a few bytes must not crowd into neighbouring slots.
    static uint64_t Final(uint64_t h) {
      h ^= h >> 33;
      h *= 0xff51afd7ed558ccdull;
      h ^= h >> 33;
      return h;
    }
    static uint64_t Load8(const char* p) { return token_bytes::Load8(p); }
    static uint64_t Load4(const char* p) { return token_bytes::Load4(p); }
    // The length and the bytes: a name of eight or more ends with its last
    // eight bytes, a shorter one is read in two overlapping halves.
    uint64_t operator()(std::string_view s) const {
      const char* p = s.data();
      size_t n = s.size();
      uint64_t h = 1469598103934665603ull ^ n;
      if (n >= 8) {
        const char* end = p + n;
        for (; n > 8; p += 8, n -= 8) h = Mix(h, Lowered(Load8(p)));
        return Final(Mix(h, Lowered(Load8(end - 8))));
      }
      uint64_t w = 0;
      if (n >= 4) {
        w = Load4(p) | (Load4(p + n - 4) << 32);
      } else if (n > 0) {
        w = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
            static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
            static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
      }
      return Final(Mix(h, Lowered(w)));
    }
  };
  // Names equal but for the case of letters have the same key.
  static unsigned FirstKey(std::string_view name) {
    return name.empty() ? 0 : (static_cast<unsigned char>(name[0]) | 0x20u) & 63u;
  }
  // EqualsNoCase, eight bytes at a time where they are the same (the last
  // eight may overlap the ones before).
  static bool SameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n < 8) return EqualsNoCase(p, q, n);
    for (size_t i = 0; i + 8 < n; i += 8) {
      if (Hash::Load8(p + i) != Hash::Load8(q + i) && !EqualsNoCase(p + i, q + i, 8)) return false;
    }
    return Hash::Load8(p + n - 8) == Hash::Load8(q + n - 8) || EqualsNoCase(p + n - 8, q + n - 8, 8);
  }

  // Open addressing: a slot holds an entry's number (its index plus one), 0
  // when free; at most half the slots are taken.
  const Entry* Find(std::string_view name, uint64_t hash) const {
    if (!MayHold(name)) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      uint32_t n = slots_[i];
      if (n == 0) return nullptr;
      const Entry& e = entries_[n - 1];
      if (e.hash == hash && SameName(NameOf(e), name)) return &e;
    }
  }
  Entry* Find(std::string_view name) {
    return const_cast<Entry*>(static_cast<const NameIndex*>(this)->Find(name, MayHold(name) ? HashOf(name) : 0));
  }
  // The slot that holds `name`, else the free slot where it goes.
  uint32_t* SlotOf(std::string_view name, uint64_t hash) {
    if (slots_.empty()) slots_.assign(16, 0);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      uint32_t n = slots_[i];
      if (n == 0) return &slots_[i];
      const Entry& e = entries_[n - 1];
      if (e.hash == hash && SameName(NameOf(e), name)) return &slots_[i];
    }
  }
  void Grow() {
    std::vector<uint32_t> slots(slots_.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (size_t n = 0; n < used_; ++n) {
      size_t i = entries_[n].hash & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = static_cast<uint32_t>(n + 1);
    }
    slots_.swap(slots);
  }

  std::vector<Entry> entries_;  // the first used_ are this routine's names
  std::string names_;           // their texts, one after the other
  std::vector<uint32_t> slots_;
  uint32_t used_ = 0;
  uint64_t firsts_ = 0;  // bit FirstKey of every name
  uint32_t others_ = 0;
};
