// PostgreSQL's key words as the checks count them: in any letter case, for
// the uses the list gives each, and no other word.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/postgres_keywords.h"

namespace {

const pgwords::Uses kAllUses[] = {pgwords::kQuotedName, pgwords::kLabelNeedsAs, pgwords::kBareName};

std::string Upper(std::string_view word) {
  std::string s(word);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

TEST(PostgresKeywords, EachWordCountsForItsUsesInAnyLetterCase) {
  for (const pgwords::Keyword& k : pgwords::kKeywords) {
    std::string mixed = Upper(k.word);
    mixed.back() = k.word.back();
    for (const std::string& form : {std::string(k.word), Upper(k.word), mixed})
      for (pgwords::Uses use : kAllUses) EXPECT_EQ(pgwords::Counts(form, use), (k.uses & use) != 0) << form << " " << int(use);
  }
}

TEST(PostgresKeywords, OtherWordsCountForNone) {
  const char* const words[] = {"", "customer", "selects", "selec", "_select", "@select", "#select", "1select",
                               "select_", "zzz", "a_word_longer_than_any_key_word_at_all"};
  for (const char* w : words)
    for (pgwords::Uses use : kAllUses) EXPECT_FALSE(pgwords::Counts(w, use)) << w;
}

}  // namespace
