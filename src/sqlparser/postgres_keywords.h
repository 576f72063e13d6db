// PostgreSQL's key words of postgres_keywords.def and the checks derived
// from them: which bracketed names are quoted, which aliases take AS.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace pgwords {

// The word's category in PostgreSQL's key word list.
enum Category : uint8_t {
  kReserved,
  kUnreserved,
  kColumnName,        // non-reserved, but no function or type name
  kTypeFunctionName,  // reserved, but a function or type name
  kNotKeyword,        // PL/pgSQL's, or of a later PostgreSQL
};

// The checks that count the word.
enum Uses : uint8_t {
  kQuotedName = 1,    // a name part that is the word is double-quoted
  kLabelNeedsAs = 2,  // a select-list alias that is the word takes AS
  kBareName = 4,      // an unbracketed name that is the word is double-quoted
};

struct Keyword {
  std::string_view word;
  Category category;
  uint8_t uses;
};

inline constexpr Keyword kKeywords[] = {
#define PG_KEYWORD(word, category, uses) {word, category, uses},
#include "sqlparser/postgres_keywords.def"
#undef PG_KEYWORD
};

// The words are lower case and in order, so that a word lowered is searched.
static_assert(std::ranges::is_sorted(kKeywords, {}, &Keyword::word));
inline constexpr size_t kLongestKeyword = std::ranges::max(kKeywords, {}, [](const Keyword& k) {
                                            return k.word.size();
                                          }).word.size();

// Bit (c | 0x20) % 32 of the first byte c of each key word of a length, so
// that most names are told apart without a search.
inline constexpr auto kFirstBytes = [] {
  std::array<uint32_t, kLongestKeyword + 1> bits{};
  for (const Keyword& k : kKeywords) bits[k.word.size()] |= 1u << ((static_cast<unsigned char>(k.word[0]) | 0x20u) % 32);
  return bits;
}();

// Whether `word`, in any letter case, is a key word that `use` counts.
inline bool Counts(std::string_view word, Uses use) {
  if (word.data() == nullptr || word.empty() || word.size() > kLongestKeyword) return false;
  if (!(kFirstBytes[word.size()] & 1u << ((static_cast<unsigned char>(word[0]) | 0x20u) % 32))) return false;
  char lowered[kLongestKeyword];
  for (size_t i = 0; i < word.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(word[i]);
    lowered[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  const std::string_view key(lowered, word.size());
  const Keyword* k = std::lower_bound(std::begin(kKeywords), std::end(kKeywords), key,
                                      [](const Keyword& a, std::string_view b) { return a.word < b; });
  return k != std::end(kKeywords) && k->word == key && (k->uses & use) != 0;
}

// `word` double-quoted in lower case, as PostgreSQL folds it bare: the form
// of a bare T-SQL name that PostgreSQL reserves (kBareName).
inline std::string QuotedLower(std::string_view word) {
  std::string quoted = "\"";
  for (char c : word) quoted.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return quoted + "\"";
}

}  // namespace pgwords
