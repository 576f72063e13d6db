// What the readings of one text did to a keyed part of the script's
// knowledge: the keys they read and wrote. Texts read apart, each from a copy
// of the knowledge, are checked against one another with it, and what each
// wrote is moved into the knowledge the texts build in their order.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// A value of the knowledge that every copy of it may hold: shared, never
// changed in place (a change puts a new one), so that a copy of the
// knowledge for each worker copies a pointer, not the record.
template <class T>
class SharedRecord {
 public:
  explicit SharedRecord(T value) : p_(std::make_shared<const T>(std::move(value))) {}
  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }
  bool operator==(const SharedRecord& other) const { return p_ == other.p_ || *p_ == *other.p_; }

 private:
  std::shared_ptr<const T> p_;
};

// A list of the knowledge that the copies share until one of them changes
// it: Edit() first makes a shared list this copy's own. A pointer to the
// list (the statement's tables hold some) sees its changes.
template <class T>
class SharedList {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  const std::vector<T>& items() const { return p_ ? *p_ : Empty(); }
  const_iterator begin() const { return items().begin(); }
  const_iterator end() const { return items().end(); }
  size_t size() const { return p_ ? p_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_t i) const { return items()[i]; }
  std::vector<T>& Edit() {
    if (!p_) {
      p_ = std::make_shared<std::vector<T>>();
    } else if (p_.use_count() > 1) {
      p_ = std::make_shared<std::vector<T>>(*p_);
    } else {
      // The last other holder, on another thread, let go: what it read
      // comes before the change.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *p_;
  }
  void clear() {
    if (p_ && p_.use_count() > 1) p_.reset();
    else if (p_) Edit().clear();
  }
  bool operator==(const SharedList& other) const { return p_ == other.p_ || items() == other.items(); }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<std::vector<T>> p_;
};

template <class Map>
class KnowledgeLog {
 public:
  using Value = typename Map::mapped_type;
  // A written key and the value it was left with; none: absent.
  struct Change {
    std::string key;
    std::optional<Value> value;
  };

  // Starts (or stops) noting, with nothing noted; `reads`: the reads too,
  // not only the writes.
  void Start(bool on, bool reads = true) {
    on_ = on;
    reads_ = on && reads;
    read_.clear();
    last_read_.clear();
    presence_.clear();
    written_.clear();
    replaced_.clear();
  }
  bool on() const { return on_; }
  bool reads() const { return reads_; }
  // A read, or a change that keeps part of the value: what the readings do
  // depends on the value the key had, unless they replaced it whole before.
  void Read(const std::string& key) const {
    // A key read again changes nothing: the last one is let by unhashed.
    if (!reads_ || (!last_read_.empty() && key == last_read_)) return;
    if (!replaced_.count(key)) read_.insert(key);
    last_read_ = key;
  }
  // A read of whether the key has a value, which the readings took as
  // `present`: what they do depends on that alone.
  void ReadPresence(const std::string& key, bool present) const {
    if (reads_ && !replaced_.count(key)) presence_.emplace(key, present);
  }
  void Changed(const std::string& key) {
    if (!on_) return;
    Read(key);
    written_.insert(key);
  }
  // A change that gives the key a value of its own, whatever it was.
  void Replaced(const std::string& key) {
    if (!on_) return;
    if (reads_ && !read_.count(key)) replaced_.insert(key);
    written_.insert(key);
  }

  // Whether each written key has in `map` the value it has in `base`.
  bool SameAs(const Map& map, const Map& base) const {
    for (const std::string& key : written_) {
      auto x = map.find(key), y = base.find(key);
      if ((x == map.end()) != (y == base.end())) return false;
      if (x != map.end() && !(x->second == y->second)) return false;
    }
    return true;
  }
  std::vector<Change> Changes(const Map& map) const { return Values(map, written_); }
  static void Apply(Map& map, const std::vector<Change>& changes) {
    for (const Change& c : changes) {
      if (c.value) map.insert_or_assign(c.key, *c.value);
      else map.erase(c.key);
    }
  }
  // The written keys get `base`'s values back; nothing stays noted.
  void Revert(Map& map, const Map& base) {
    for (const std::string& key : written_) {
      auto it = base.find(key);
      if (it != base.end()) map.insert_or_assign(key, it->second);
      else map.erase(key);
    }
    Start(on_, reads_);
  }
  // The keys whose value the readings depended on.
  std::vector<std::string> Touched() const { return std::vector<std::string>(read_.begin(), read_.end()); }
  // The keys whose presence the readings depended on, with what they took it for.
  std::vector<std::pair<std::string, bool>> Presence() const {
    return std::vector<std::pair<std::string, bool>>(presence_.begin(), presence_.end());
  }
  static bool HoldsPresence(const Map& map, const std::vector<std::pair<std::string, bool>>& presence) {
    for (const auto& [key, present] : presence)
      if (map.contains(key) != present) return false;
    return true;
  }
  // The values `keys` have in `map`: what readings from it saw of them.
  template <class Keys>
  static std::vector<Change> Values(const Map& map, const Keys& keys) {
    std::vector<Change> values;
    values.reserve(keys.size());
    for (const std::string& key : keys) {
      auto it = map.find(key);
      values.push_back({key, it != map.end() ? std::optional<Value>(it->second) : std::nullopt});
    }
    return values;
  }
  // Whether each key has in `map` the value it had (absent or equal).
  static bool Holds(const Map& map, const std::vector<Change>& values) {
    for (const Change& c : values) {
      auto it = map.find(c.key);
      if ((it != map.end()) != c.value.has_value()) return false;
      if (c.value && !(it->second == *c.value)) return false;
    }
    return true;
  }
  const std::unordered_set<std::string>& written() const { return written_; }

 private:
  bool on_ = false;
  bool reads_ = false;
  mutable std::unordered_set<std::string> read_;
  mutable std::string last_read_;  // Read's last key
  mutable std::unordered_map<std::string, bool> presence_;  // the first answer for each key
  std::unordered_set<std::string> written_;
  std::unordered_set<std::string> replaced_;  // replaced whole before any read
};
