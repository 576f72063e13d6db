// The words a routine's text writes outside strings and comments (names,
// bracketed or quoted names, variables, keywords, numbers), so that a name
// the translator makes up takes none of them. Words compare as T-SQL
// compares names: ASCII letters in any case. Read once per text: a table of
// places in the text, no copy of a word, and no allocation per word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OwnWords {
 public:
  // Forgets the last text and reads `text`, which must outlive the questions.
  void Read(std::string_view text);
  // Forgets the text: no word is known.
  void Clear();
  // Whether the words are those of `text`: read from the same place, of
  // the same length (a text is not changed while its words serve).
  bool Of(std::string_view text) const {
    return count_ > 0 && text_.data() == text.data() && text_.size() == text.size();
  }
  bool Contains(std::string_view word) const;
  // The words that begin with `prefix` (lower case), each once, in lower
  // case and sorted.
  std::vector<std::string> StartingWith(std::string_view prefix) const;

 private:
  // A word's first eight bytes with ASCII letters made small (zeros past a
  // shorter word's end): most words are told apart, or found equal, without
  // going back to the text. No hash is kept: it is made again when the
  // table grows, which keeps a slot at sixteen bytes.
  struct Slot {
    uint64_t head = 0;
    uint32_t start = 0;
    uint32_t length = 0;  // 0: free
  };
  void Add(uint32_t start, uint32_t length);
  bool SameWord(const Slot& slot, const char* word, uint32_t length, uint64_t head) const;
  void Grow();
  std::string_view WordAt(const Slot& slot) const { return text_.substr(slot.start, slot.length); }

  std::string_view text_;
  std::vector<Slot> slots_;  // open addressing; a power of two long
  uint32_t count_ = 0;
};
