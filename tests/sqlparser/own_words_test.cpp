// The words a routine writes (OwnWords), which names made up must not take:
// case-blind, only outside strings and comments, a table that grows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sqlparser/own_words.h"

namespace {

struct WordCase {
  const char* text;
  const char* word;
  bool written;
};

TEST(OwnWords, ContainsTheWordsWrittenOutsideStringsAndComments) {
  const WordCase cases[] = {
      {"SELECT cur2 FROM t", "CUR2", true},                     // any letter case
      {"DECLARE @Total INT", "@total", true},                    // a variable
      {"SELECT [my col] FROM t", "my col", true},                // a bracketed name, whole
      {"SELECT \"Quoted\" FROM t", "quoted", true},
      {"SELECT 'cur' FROM t", "cur", false},                     // in a string
      {"SELECT 'it''s cur' FROM t", "cur", false},               // past a doubled quote
      {"SELECT 1 -- cur\nFROM t", "cur", false},                 // in a line comment
      {"/* a /* cur */ still */ SELECT x", "cur", false},        // nested block comments
      {"/* a /* b */ still */ SELECT cur", "cur", true},         // after them
      {"SELECT curx FROM t", "cur", false},                      // a longer word only
      {"SELECT t.cur FROM t", "cur", true},                      // each part of a dotted name
      {"SELECT é_cur FROM t", "É_CUR", false},                   // only ASCII letters fold
      {"SELECT é_cur FROM t", "é_CUR", true},
      {"SELECT Customer_Name1 FROM t", "customer_name2", false},  // apart only past the eighth byte
      {"SELECT Customer_Name1 FROM t", "CUSTOMER_NAME1", true},
      {"SELECT Customer_Name1 FROM t", "customer_name", false},   // a shorter word only
      {"SELECT ABCDEFGH FROM t", "abcdefgh", true},               // eight bytes exactly
      {"SELECT [a@b] FROM t", "a`b", false},                      // only letters fold
      {"SELECT x FROM Table_At_End", "table_at_end", true},      // the text's last word
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.text);
    OwnWords words;
    words.Read(c.text);
    EXPECT_EQ(words.Contains(c.word), c.written) << c.word;
  }
}

// Words, gaps and comments longer than sixteen bytes, and the bytes next to
// the word bytes' ranges, which end a word.
TEST(OwnWords, FindsWordEndsInLongRunsAndAtEveryKindOfByte) {
  const std::string text =
      "SELECT long_word_past_sixteen_bytes_1234567890$#@é:abc`def{ghi~jkl^mno\x7fpqr\\stu]vwx}yz , ,,,,,,,,,,,,,,,,,,,,, "
      "cur1 /* a comment longer than sixteen bytes /* nested cur2 ....................... */ still cur3 */ cur4"
      "'a string longer than sixteen bytes cur5' -- a line comment longer than sixteen cur6\n"
      "[a bracketed name longer than sixteen] cur7";
  const WordCase cases[] = {
      {"", "long_word_past_sixteen_bytes_1234567890$#@é", true},
      {"", "long_word_past_sixteen_bytes", false},
      {"", "abc", true}, {"", "def", true}, {"", "ghi", true}, {"", "jkl", true}, {"", "mno", true},
      {"", "pqr", true}, {"", "stu", true}, {"", "vwx", true}, {"", "yz", true}, {"", "abc`def", false},
      {"", "cur1", true}, {"", "cur2", false}, {"", "cur3", false}, {"", "cur4", true},
      {"", "cur5", false}, {"", "cur6", false}, {"", "a bracketed name longer than sixteen", true}, {"", "cur7", true},
  };
  OwnWords words;
  words.Read(text);
  for (const WordCase& c : cases) EXPECT_EQ(words.Contains(c.word), c.written) << c.word;
}

// The same words wherever the text stands against the 64 bytes read at a
// time: each word, comment and string in turn crosses a block's end.
TEST(OwnWords, ReadsTheSameWordsAtEveryOffset) {
  const std::string text =
      "SELECT a-b, c/d, [Bracketed Name] FROM t -- note cur9\nWHERE x = 'it''s cur8' /* c /* d */ e */ AND "
      "long_word_of_more_than_sixty_four_bytes_which_crosses_any_block_boundary = 1 \"Quoted\" É_name";
  const char* const written[] = {"1", "a", "and", "b", "bracketed name", "c", "d", "from",
                                  "long_word_of_more_than_sixty_four_bytes_which_crosses_any_block_boundary",
                                  "quoted", "select", "t", "where", "x", "É_name"};
  const char* const not_written[] = {"cur9", "note", "it", "s", "cur8", "e", "long_word_of", "any_block_boundary"};
  for (size_t pad = 0; pad < 200; ++pad) {
    const std::string padded = std::string(pad, ' ') + text;  // outlives the questions
    OwnWords words;
    words.Read(padded);
    for (const char* w : written) EXPECT_TRUE(words.Contains(w)) << pad << " " << w;
    for (const char* w : not_written) EXPECT_FALSE(words.Contains(w)) << pad << " " << w;
  }
}

TEST(OwnWords, KeepsEveryWordOfALongTextAndForgetsItOnClear) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "SELECT name" + std::to_string(i) + " FROM t;\n";
  OwnWords words;
  words.Read(text);
  for (int i : {0, 1, 777, 4999}) EXPECT_TRUE(words.Contains("NAME" + std::to_string(i))) << i;
  EXPECT_FALSE(words.Contains("name5000"));
  EXPECT_FALSE(words.Contains(""));
  words.Clear();
  EXPECT_FALSE(words.Contains("select"));
  EXPECT_TRUE(words.StartingWith("name").empty());
}

TEST(OwnWords, StartingWithGivesEachWordOnceInLowerCaseSorted) {
  OwnWords words;
  words.Read("OPEN Cur2; FETCH cur2; OPEN CUR; SELECT 'cur9', current_total, c FROM t");
  EXPECT_EQ(words.StartingWith("cur"), (std::vector<std::string>{"cur", "cur2", "current_total"}));
  // Up to, and past, the eight bytes a word's folded head holds.
  const struct {
    const char* prefix;
    std::vector<std::string> words;
  } cases[] = {
      {"current_", {"current_total"}}, {"current_t", {"current_total"}}, {"current_x", {}},
      {"curz", {}},                    {"c", {"c", "cur", "cur2", "current_total"}},
  };
  for (const auto& c : cases) EXPECT_EQ(words.StartingWith(c.prefix), c.words) << c.prefix;
}

// Of: the words were read from this text, at the same place, of the same length.
TEST(OwnWords, AreOfTheTextTheyWereReadFrom) {
  const std::string text = "SELECT cur FROM t";
  const std::string copy = text;
  OwnWords words;
  EXPECT_FALSE(words.Of(text));  // none read
  words.Read(text);
  EXPECT_TRUE(words.Of(text));
  EXPECT_FALSE(words.Of(copy));                                   // the same bytes elsewhere
  EXPECT_FALSE(words.Of(std::string_view(text).substr(0, 10)));  // a part of it
  words.Clear();
  EXPECT_FALSE(words.Of(text));
}

}  // namespace
