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
}

}  // namespace
