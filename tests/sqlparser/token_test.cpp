#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "page_presence.h"
#include "parser_access.h"
#include "scan_fixture.h"
#include "sqlparser/token.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

std::string Replacement(const Token* t) { return std::string(t->replacement, t->replacement_len()); }

TEST(TokenChange, TakesLetterCaseOfThePattern) {
  struct Case {
    const char* source;  // the token being changed
    const char* model;   // pattern token, or nullptr for the token itself
    const char* text;
    const char* expected;
  } cases[] = {
      {"dbo", nullptr, "PUBLIC", "public"},
      {"Dbo", nullptr, "PUBLIC", "Public"},
      {"x1", nullptr, "ABC", "abc"},
      {"100", nullptr, "NULL", "Null"},
      {"1", nullptr, "null", "NULL"},
      {"x", "BEGIN", "declare", "DECLARE"},
      {"x", "begin", "DECLARE", "declare"},
      {"x", "Begin", "DECLARE", "Declare"},
      {"x", "Begin", "declare", "declare"},
      {"x", "Begin", " DECLARE", " Declare"},
      {"x", "MyProc", "DECLARE", "DECLARE"},
      {"x", "MyProc", "declare", "declare"},
      {"ab\xC3\xA9", nullptr, "XY\xC3\x89", "xy\xC3\x89"},
      // Patterns and texts of every length class, read eight bytes at a time.
      {"x", "Abcd", "DECLARE_A_LONG_NAME", "Declare_a_long_name"},
      {"x", "abcD", "declare", "declare"},
      {"x", "AbC", "select", "select"},
      {"x", "ABCDEFGHIJ", "declare_a_long_name", "DECLARE_A_LONG_NAME"},
      {"x", "abcdefghij", "DECLARE_A_LONG_NAME", "declare_a_long_name"},
      {"x", "abcdefghiJ", "Begin", "Begin"},
      {"x", "Abcdefghijklmnopq", "SELECT INTO", "Select into"},
      {"x", "ABCDEFGH", "begin", "BEGIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " / " + (c.model ? c.model : "-") + " / " + c.text);
    Scan scan(std::string(c.source) + " " + (c.model ? c.model : ""));
    scan.ReadAll();
    Token* t = scan.Find(c.source);
    Token* model = c.model ? scan.Find(c.model) : nullptr;
    ASSERT_NE(t, nullptr);
    Token::Change(t, c.text, model);
    EXPECT_EQ(Replacement(t), c.expected);
  }
}

TEST(TokenChange, TurnsLineFeedsIntoCrLf) {
  Scan scan(";");
  scan.ReadAll();
  Token* t = scan.Find(";");
  Token::Change(t, "\nEND;", nullptr);
  EXPECT_EQ(Replacement(t), "\r\nEND;");
  EXPECT_EQ(t->replacement_len(), 6u);

  // A CR already before the LF stays: CR LF becomes CR CR LF.
  Token::Change(t, "a\r\nb", nullptr);
  EXPECT_EQ(Replacement(t), "a\r\r\nb");
}

TEST(TokenChange, NullTextKeepsNoReplacement) {
  Scan scan("abc");
  scan.ReadAll();
  Token* t = scan.Find("abc");
  Token::Change(t, "x", nullptr);
  Token::Change(t, {}, nullptr);
  EXPECT_EQ(t->replacement, nullptr);
  EXPECT_EQ(TextOf(t), "abc");
  Token::Change(nullptr, "x", nullptr);  // no crash
}

// A replacement keeps its length beside its text, in the pool's text blocks,
// in a block of its own when long, or on the heap for a token outside the
// pool; a text may hold NUL bytes.
TEST(TokenChange, ReplacementKeepsItsLengthWhereverItIsStored) {
  const std::string texts[] = {"",   "x", std::string("a\0b", 3), std::string(40000, 'q'), std::string(600000, 'L'),
                               std::string(size_t{3} << 20, 'M'), "tail"};
  Token on_stack;  // not a block of the pool
  Token* pooled = new Token;
  for (Token* t : {&on_stack, pooled}) {
    for (const std::string& text : texts) {
      Token::ChangeRaw(t, text);
      ASSERT_NE(t->replacement, nullptr);
      EXPECT_EQ(t->replacement_len(), text.size());
      EXPECT_EQ(Replacement(t), text);
      EXPECT_EQ(t->replacement[text.size()], '\0');
      Token* copy = Token::Clone(t);
      EXPECT_EQ(Replacement(copy), text);
      delete copy;
    }
  }
  delete pooled;
  Token none;
  EXPECT_EQ(none.replacement_len(), 0u);
}

// Texts of many tokens fill more than one block, and long ones spans of
// their own; once every token is gone the pool carves the same memory again,
// and each text still reads back as set.
TEST(TokenChange, TextsOfManyTokensStayApartAcrossPoolResets) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::vector<Token*> tokens;
    std::vector<std::string> texts;
    for (int i = 0; i < 40000; ++i) {
      std::string text = std::to_string(round) + ":" + std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x');
      if (i % 10000 == 0) text += std::string(size_t{700000} + static_cast<size_t>(i), 'y');
      tokens.push_back(new Token);
      Token::ChangeRaw(tokens.back(), text);
      texts.push_back(std::move(text));
    }
    // Some texts change again, freeing nothing until the reset.
    for (size_t i = 0; i < tokens.size(); i += 7) {
      texts[i] = "again" + texts[i];
      Token::ChangeRaw(tokens[i], texts[i]);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
      ASSERT_EQ(Replacement(tokens[i]), texts[i]) << i;
      ASSERT_EQ(tokens[i]->replacement[texts[i].size()], '\0') << i;
    }
    for (Token* t : tokens) delete t;
    EXPECT_EQ(Token::LiveCount(), 0u);
  }
}

// Tokens given the same short text may share one copy of it: a later
// change of one (a case-mapped one too) leaves the others as they were, a
// copy reads as its original, and after the pool starts over a text set
// again is read at its own length, not at that of what lies there now.
TEST(TokenChange, TokensGivenTheSameTextKeepItThroughChangesOfOthers) {
  ASSERT_EQ(Token::LiveCount(), 0u);
  Token model;
  model.source = "UPPER";
  model.source_len = 5;
  {
    Token* a = new Token;
    Token* b = new Token;
    Token* c = new Token;
    Token::ChangeRaw(a, "v_abc");
    Token::ChangeRaw(b, "v_abc");
    Token* copy = Token::Clone(a);
    Token::Change(c, "v_abc", nullptr);
    Token::Change(b, "v_abc", &model);  // letter case of the model
    EXPECT_EQ(Replacement(b), "V_ABC");
    EXPECT_EQ(Replacement(a), "v_abc");
    EXPECT_EQ(Replacement(copy), "v_abc");
    EXPECT_EQ(Replacement(c), "v_abc");
    Token::ChangeRaw(a, "other");
    EXPECT_EQ(Replacement(copy), "v_abc");
    // Each token given a "$" counts, also one given a text given before.
    for (int i = 0; i < 2; ++i) {
      const uint64_t before = Token::DollarCount();
      Token::ChangeRaw(i == 0 ? a : c, "$1");
      EXPECT_TRUE(Token::DollarSince(before, nullptr)) << i;
    }
    for (Token* t : {a, b, c, copy}) delete t;
  }
  ASSERT_EQ(Token::LiveCount(), 0u);
  Token* longer = new Token;
  Token* again = new Token;
  Token::ChangeRaw(longer, "v_abcdef");  // written where "v_abc" was
  Token::ChangeRaw(again, "v_abc");
  EXPECT_EQ(Replacement(longer), "v_abcdef");
  EXPECT_EQ(Replacement(again), "v_abc");
  delete again;
  delete longer;
}

// A long text given again (the opens at each exit of a routine) is kept
// once as well: each token reads it whole, a "$" in it counts for each, and
// a change of one, or a text of the same length and ends that differs
// inside, leaves the others as they were.
TEST(TokenChange, TokensGivenTheSameLongTextKeepItThroughChangesOfOthers) {
  ASSERT_EQ(Token::LiveCount(), 0u);
  std::string text = "IF x THEN OPEN cur FOR SELECT $1; END IF;";
  while (text.size() < 3000) text += " " + text;
  std::string inside = text;
  inside[inside.size() / 3] = '#';  // same length, same ends, same sampled words
  Token* a = new Token;
  Token* b = new Token;
  Token* c = new Token;
  Token::ChangeRaw(a, text);
  const uint64_t before = Token::DollarCount();
  Token::ChangeRaw(b, text);
  EXPECT_TRUE(Token::DollarSince(before, a));
  Token::ChangeRaw(c, inside);
  Token* copy = Token::Clone(a);
  Token::ChangeRaw(a, "other");
  EXPECT_EQ(Replacement(b), text);
  EXPECT_EQ(Replacement(copy), text);
  EXPECT_EQ(Replacement(c), inside);
  EXPECT_EQ(Replacement(a), "other");
  for (Token* t : {a, b, c, copy}) delete t;
  ASSERT_EQ(Token::LiveCount(), 0u);
}

// A worker that makes no more tokens gives its pages back: not while one of
// its tokens is alive, and a thread that takes the memory again finds its
// tokens and texts as it sets them.
TEST(TokenPages, GivenBackOnlyWhenNoTokenIsAliveAndUsableAgain) {
  const long page = sysconf(_SC_PAGESIZE);
  auto resident = [page](uintptr_t at) {
    unsigned char in = 0;
    void* start = reinterpret_cast<void*>(at & ~static_cast<uintptr_t>(page - 1));
    return mincore(start, static_cast<size_t>(page), &in) == 0 && (in & 1) != 0;
  };
  auto make = [](int count, const std::string& mark, std::vector<Token*>& tokens) {
    for (int i = 0; i < count; ++i) {
      tokens.push_back(new Token);
      Token::ChangeRaw(tokens.back(), mark + std::to_string(i) + std::string(static_cast<size_t>(i % 61), 'x'));
    }
  };
  uintptr_t token_at = 0, text_at = 0;
  bool kept_while_alive = false, text_kept = false;
  std::thread worker([&] {
    std::vector<Token*> tokens;
    make(120000, "w", tokens);  // more than one chunk of tokens
    token_at = reinterpret_cast<uintptr_t>(tokens[5]);
    text_at = reinterpret_cast<uintptr_t>(static_cast<char*>(tokens[5]->replacement));
    Token::ReturnPages();
    kept_while_alive = resident(token_at) && resident(text_at);
    text_kept = Replacement(tokens[5]) == "w5xxxxx";
    for (Token* t : tokens) delete t;
    Token::ReturnPages();
  });
  worker.join();
  EXPECT_TRUE(kept_while_alive);
  EXPECT_TRUE(text_kept);
  EXPECT_FALSE(resident(token_at));
  EXPECT_FALSE(resident(text_at));
  // Another thread takes the chunks given back, and their pages come again.
  std::vector<std::string> wrong;
  std::thread next([&] {
    std::vector<Token*> tokens;
    make(120000, "n", tokens);
    for (size_t i = 0; i < tokens.size(); ++i) {
      const std::string want = "n" + std::to_string(i) + std::string(i % 61, 'x');
      if (Replacement(tokens[i]) != want || tokens[i]->next != nullptr) wrong.push_back(want);
    }
    for (Token* t : tokens) delete t;
  });
  next.join();
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " tokens read back wrong, first " << wrong.front();
}

// A routine's replacement texts fill their block's pages 64 KB at a time,
// each stretch present before it is written.
TEST(TokenPages, TextsMadePresentAStretchAtATime) {
  using testing_pages::PresentPages;
  if (!testing_pages::KernelPopulates()) GTEST_SKIP() << "this kernel does not populate pages on advice";
  const size_t page = testing_pages::PageSize();
  constexpr size_t kStretch = size_t(64) << 10;
  size_t first = 0, second = 0;
  std::thread worker([&] {
    Token* a = new Token;
    Token* b = new Token;
    Token::ChangeRaw(a, "first text of the routine");
    // Blocks lie on 2 MB boundaries.
    const auto text = reinterpret_cast<uintptr_t>(static_cast<const char*>(a->replacement));
    const char* block = reinterpret_cast<const char*>(text & ~uintptr_t{(2 << 20) - 1});
    first = PresentPages(block, kStretch);
    // Past the first stretch: the second is made present too.
    Token::ChangeRaw(b, std::string(kStretch + 100, 'x'));
    second = PresentPages(block, 2 * kStretch);
    delete a;
    delete b;
    Token::ReturnPages();
  });
  worker.join();
  EXPECT_EQ(first, kStretch / page);
  EXPECT_EQ(second, 2 * kStretch / page);
}

// A link finds the token it was set to, whether the token is a block of the
// pool or lies outside it (on the stack, in a static array), and a link to
// null reads as null.
TEST(TokenLinks, FindTheTokenWhereverItLies) {
  static Token in_static;
  Token on_stack;
  Token* pooled = new Token;
  Token* const targets[] = {pooled, &on_stack, &in_static, nullptr};
  for (Token* from : {pooled, &on_stack}) {
    for (Token* to : targets) {
      from->next = to;
      from->prev = to;
      EXPECT_EQ(static_cast<Token*>(from->next), to);
      EXPECT_EQ(static_cast<Token*>(from->prev), to);
      EXPECT_EQ(from->next == nullptr, to == nullptr);
      EXPECT_EQ(static_cast<bool>(from->next), to != nullptr);
      if (to != nullptr) {
        EXPECT_EQ(&from->next->chr, &to->chr);
      }
    }
  }
  // A list that mixes both kinds is walked both ways.
  Token* chain[] = {pooled, &on_stack, &in_static};
  for (int i = 0; i < 3; ++i) {
    chain[i]->prev = i > 0 ? chain[i - 1] : nullptr;
    chain[i]->next = i < 2 ? chain[i + 1] : nullptr;
  }
  std::vector<Token*> forward, backward;
  for (Token* t = pooled; t != nullptr; t = t->next) forward.push_back(t);
  for (Token* t = &in_static; t != nullptr; t = t->prev) backward.push_back(t);
  EXPECT_EQ(forward, (std::vector<Token*>{pooled, &on_stack, &in_static}));
  EXPECT_EQ(backward, (std::vector<Token*>{&in_static, &on_stack, pooled}));
  for (Token* t : chain) t->prev = t->next = nullptr;
  delete pooled;
}

// The tokens read from a text still tile it once a run of indentation has
// given up characters to the blanks around a removal, and each token's
// worked-out end is where its text ends.
TEST(TokenPositions, ScannedTokensTileTheText) {
  const char* const texts[] = {"SELECT a, 'b' FROM t -- c\r\n    WHERE x = 1;", "x\n    f y", "a\n\t\tb\n\t\tc",
                               "x\n    f\n    y"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Scan scan(text);
    scan.ReadAll();
    if (Token* f = scan.Find("f")) Token::Remove(f, true);
    if (Token* b = scan.Find("b")) Token::Remove(b, false);
    EXPECT_EQ(scan.CheckTokensCoverText(), "");
    for (Token* t : scan.Tokens()) {
      const char* after = Token::PositionAfter(t);
      if (after == nullptr) continue;  // a string, read without one
      if (t->source != nullptr) {
        EXPECT_EQ(after, t->source + t->source_len);
      }
      EXPECT_EQ(std::strlen(after), static_cast<size_t>(Token::RemainingAfter(t)));
    }
  }
}

TEST(TokenTests, KeywordComparesWholeTextAtEqualLength) {
  Scan scan("BEG Begin begins");
  scan.ReadAll();
  EXPECT_FALSE(Token::IsWord(scan.Find("BEG"), "BEGIN"));
  EXPECT_TRUE(Token::IsWord(scan.Find("Begin"), "BEGIN"));
  EXPECT_FALSE(Token::IsWord(scan.Find("begins"), "BEGIN"));
  EXPECT_TRUE(Token::IsWordAt(scan.Find("begins"), "GIN", 2));
  EXPECT_FALSE(Token::IsWordAt(scan.Find("begins"), "GINSX", 2));
  EXPECT_FALSE(Token::IsExactWordAt(scan.Find("Begin"), "BEGIN", 0));
  EXPECT_TRUE(Token::IsExactWordAt(scan.Find("Begin"), "Beg", 0));
  EXPECT_FALSE(Token::IsWord(nullptr, "BEGIN"));
}

TEST(TokenTests, NumbersAndNumericStrings) {
  struct Case {
    const char* text;
    bool number;
    bool numeric_string;
    int32_t value;
  } cases[] = {
      {"42", true, false, 42},
      // T-SQL reads a number and the word against it: 42 and x.
      {"42x", true, false, 42},
      {"3.14", true, false, 3},
      {"12345678901", true, false, -1},  // 11 characters
      {"2147483648", true, false, -1},   // out of range, never wraps
      {"2147483647", true, false, 2147483647},
      {"'-1.5'", false, true, -1},
      {"N'7'", false, true, -1},
      {"'+.5'", false, true, -1},
      // A sign or point with no digit, or two points, is text.
      {"'-'", false, false, -1},
      {"'.'", false, false, -1},
      {"'+'", false, false, -1},
      {"'1.2.3'", false, false, -1},
      {"''", false, false, -1},
      {"'1a'", false, false, -1},
      {"abc", false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    Token* t = scan.Tokens().front();
    EXPECT_EQ(Token::IsNumber(t), c.number);
    EXPECT_EQ(Token::IsNumericString(t), c.numeric_string);
    EXPECT_EQ(Token::GetInt(t), c.value);
  }
  Scan scan("ab123cd");
  scan.ReadAll();
  Token* t = scan.Tokens().front();
  EXPECT_EQ(Token::GetIntAt(t, 2, 3), 123);
  EXPECT_EQ(Token::GetIntAt(t, 5, 3), -1);   // range runs past the text
  EXPECT_EQ(Token::GetIntAt(t, 7, 1), -1);   // position outside the text
  EXPECT_EQ(Token::GetIntAt(t, 0, 11), -1);  // more than ten characters
}

TEST(TokenRemove, TakesNeighbouringBlanks) {
  struct Case {
    const char* text;
    const char* target;
    bool flag;
    const char* expected;
  } cases[] = {
      {"a b ,", "b", true, "a ,"},      // b and the space before it
      {"a b c", "b", false, "a c"},     // b and the space after it
      {"a b c", "b", true, "a c"},      // a blank after: the space before goes
      {"a  b)", "b", true, "a )"},      // only the blank next to the token
      {"a  ", "a", true, "  "},          // nothing before: only the token goes
      {"a\tb;", "b", true, "a\r\n;"},   // the writer still breaks where the TAB stood
      {"a b", "a", false, " b"},        // no token before: nothing else goes
      {"x  b ", "x", false, "  b "},
      // Indentation kept as one token loses what single blanks would lose.
      {"x\n    b ,", "b", true, "x\n    ,"},    // one blank of the run
      {"x\n    b) ,", "b", true, "x\n   ) ,"},
      {"x\n    , y", ",", true, "x\n y"},      // the whole run
      {"x\n\t\t  , y", ",", true, "x\n y"},  // and the run before it
      {"x\n    b", "\n", false, "x   b"},      // the first blank after
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    Token* t = scan.Find(c.target);
    ASSERT_NE(t, nullptr);
    Token::Remove(t, c.flag);
    EXPECT_EQ(scan.Output(), c.expected);
  }
}

TEST(TokenRemove, LastTokenReadLooksAtTheInputAfterIt) {
  // Only "a b" has been read: the input after b decides about the blank.
  Scan scan("a b) x");
  SqlParser& p = scan.parser();
  p.GetNextToken();
  Token* b = p.GetNextToken();
  ASSERT_EQ(b, SqlParserTestAccess::Tokens(p).tail);
  Token::Remove(b, true);
  EXPECT_TRUE(b->prev->IsRemoved());
}

TEST(TokenRemove, RangeRemovesEveryTokenAndTidiesBlanks) {
  Scan scan("x = f(a, b) ;");
  scan.ReadAll();
  Token::RemoveRange(scan.Find("f"), scan.Find(")"));
  EXPECT_EQ(scan.Output(), "x =  ;");
  Scan single("a b c");
  single.ReadAll();
  Token::RemoveRange(single.Find("b"), nullptr);
  EXPECT_EQ(single.Output(), "a c");
  Scan indented("x\n    f y");
  indented.ReadAll();
  Token::RemoveRange(indented.Find("f"), indented.Find("f"));
  EXPECT_EQ(indented.Output(), "x\n    y");
}

TEST(TokenClone, CopiesOwnedTextsAndUnlinks) {
  Scan scan("abc def");
  scan.ReadAll();
  Token* t = scan.Find("abc");
  Token::Change(t, "XYZ", nullptr);
  Token* c = Token::Clone(t);
  EXPECT_EQ(c->prev, nullptr);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(c->source, t->source);  // shared: the original does not own it
  EXPECT_NE(c->replacement, t->replacement);
  EXPECT_EQ(TextOf(c), "xyz");

  delete c;

  Token* owner = new Token;
  char* text = new char[4];
  std::memcpy(text, "own", 4);
  owner->source = text;
  owner->source_len = 3;
  owner->owns_text = 1;
  Token* copy = Token::Clone(owner);
  EXPECT_NE(copy->source, owner->source);
  EXPECT_EQ(copy->owns_text, 1);
  delete owner;  // the copy's text must outlive the original
  EXPECT_EQ(TextOf(copy), "own");
  delete copy;
}

// The running count the writer sizes its buffer from: a replacement counts
// its length over what the token wrote before, a copy what it writes.
TEST(TokenChange, OutputGrowthCountsWhatChangesAdd) {
  Scan scan("abc\n   def");
  scan.ReadAll();
  Token* t = scan.Find("abc");
  Token* run = t->next->next;  // the line's indentation
  ASSERT_EQ(Token::RunLength(run), 3u);
  const int64_t start = Token::OutputGrowth();
  Token::ChangeRaw(t, "abcdefgh");  // 3 bytes written, then 8
  EXPECT_EQ(Token::OutputGrowth() - start, 5);
  Token::ChangeRaw(t, "x");
  EXPECT_EQ(Token::OutputGrowth() - start, -2);
  Token* copy = Token::Clone(t);
  Token* spaces = Token::Clone(run);
  EXPECT_EQ(Token::OutputGrowth() - start, -2 + 1 + 3);
  delete copy;
  delete spaces;
}

// The rarely used fields live in a side table of the pool: each token keeps
// its own record through set, clone, clear and delete of the others, and a
// block reused after a delete starts without one.
TEST(TokenExtraRecords, EachTokenKeepsItsOwnThroughSetsClonesAndDeletes) {
  constexpr int kCount = 600;
  std::vector<Token*> tokens(kCount, nullptr);
  std::map<int, int> expected;  // token index -> index its call_open names
  for (int i = 0; i < kCount; ++i) tokens[i] = new Token;
  auto check = [&]() {
    for (int i = 0; i < kCount; ++i) {
      if (tokens[i] == nullptr) continue;
      auto it = expected.find(i);
      Token* want = it != expected.end() ? tokens[it->second] : nullptr;
      ASSERT_EQ(tokens[i]->call_open(), want) << i;
    }
  };
  for (int i = 0; i < kCount; i += 3) {
    tokens[i]->set_call_open(tokens[(i + 1) % kCount]);
    expected[i] = (i + 1) % kCount;
  }
  check();
  // Clones take a copy of the record; the clone's own record then changes alone.
  for (int i = 0; i < kCount; i += 30) {
    Token* copy = Token::Clone(tokens[i]);
    EXPECT_EQ(copy->call_open(), tokens[i]->call_open());
    copy->set_call_open(copy);
    EXPECT_EQ(copy->call_open(), copy);
    delete copy;
  }
  check();
  // Records of deleted tokens go; their blocks come back without one.
  for (int i = 0; i < kCount; i += 4) {
    delete tokens[i];
    tokens[i] = nullptr;
    expected.erase(i);
    for (auto it = expected.begin(); it != expected.end();) {
      if (it->second != i) {
        ++it;
        continue;
      }
      tokens[it->first]->set_call_open(nullptr);
      it = expected.erase(it);
    }
  }
  check();
  for (int i = 0; i < kCount; i += 4) {
    tokens[i] = new Token;
    EXPECT_EQ(tokens[i]->call_open(), nullptr) << i;
  }
  for (int i = 1; i < kCount; i += 7) {
    int target = (i + 5) % kCount;
    tokens[i]->set_call_open(tokens[target]);
    expected[i] = target;
  }
  check();
  for (Token* t : tokens) delete t;
}

// A token given a "$" is counted, so that a text free of one needs no walk
// for its dollar quote; a text without one is not counted.
TEST(TokenDollarNotes, CountsTokensGivenADollar) {
  struct Case {
    const char* text;
    bool counted;
  } cases[] = {{"$1", true},
               {" AS $$", true},
               {"a$b", true},
               {"abc", false},
               {"", false},
               {"$bcd", true},
               {"abcdefg$", true},
               {"abcdefghi$", true},
               {"abcdefghijklmnopq", false},
               {"abcdefghijklmnopqrstuvwxyz0123456789$", true},
               {"abcdefghijklmnopqrstuvwxyz0123456789", false}};
  Token* keep = new Token;  // a live token keeps the pool from starting over
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Token* t = new Token;
    const uint64_t before = Token::DollarCount();
    Token::ChangeRaw(t, c.text);
    EXPECT_EQ(Replacement(t), c.text);
    EXPECT_EQ(Token::DollarSince(before, nullptr), c.counted);
    EXPECT_FALSE(Token::DollarSince(before, t));
    delete t;
  }
  // Copies of a "$" character and of an own text holding one count too.
  Token* dollar = new Token;
  dollar->type = TOKEN_CHAR;
  dollar->chr = '$';
  Token* owner = new Token;
  char* text = new char[3];
  std::memcpy(text, "a$", 3);
  owner->source = text;
  owner->source_len = 2;
  owner->owns_text = 1;
  for (Token* original : {dollar, owner}) {
    const uint64_t before = Token::DollarCount();
    Token* copy = Token::Clone(original);
    EXPECT_TRUE(Token::DollarSince(before, nullptr));
    EXPECT_FALSE(Token::DollarSince(before, copy));
    delete copy;
  }
  delete owner;
  delete dollar;
  delete keep;
}

TEST(TokenChangeOps, ReplaceFromOtherTokensAndNumbers) {
  Scan scan("abc defgh");
  scan.ReadAll();
  Token* a = scan.Find("abc");
  Token* d = scan.Find("defgh");
  Token::ChangeToToken(a, d);
  EXPECT_EQ(Replacement(a), "defgh");
  Token::ChangeToInt(a, -17);
  EXPECT_EQ(Replacement(a), "-17");
  Token::ChangeToPart(a, d, 1, 3);
  EXPECT_EQ(Replacement(a), "efg");
  Token::ChangeToPart(a, d, 3, 4);  // would run past the end: only what is there
  EXPECT_EQ(Replacement(a), "gh");
  Token::ChangeToPart(a, d, 0, 5);  // not shorter than the text: unchanged
  EXPECT_EQ(Replacement(a), "gh");
  Token::BlankOut(d);
  EXPECT_EQ(Replacement(d), "     ");
  TextBuffer empty;
  Token::ChangeToText(a, empty);
  EXPECT_EQ(a->replacement, nullptr);
}

TEST(TokenEquality, IgnoresCaseAndComparesCharacters) {
  Scan scan("@Name @NAME @Nam ( (");
  scan.ReadAll();
  auto tokens = scan.Tokens();
  Token* name = tokens[0];
  Token* upper = tokens[2];
  Token* shorter = tokens[4];
  EXPECT_TRUE(Token::Equals(name, upper));
  EXPECT_FALSE(Token::Equals(name, shorter));
  EXPECT_TRUE(Token::EqualsFirst(name, shorter, 4));
  EXPECT_TRUE(Token::Equals(tokens[6], tokens[8]));
  EXPECT_FALSE(Token::Equals(tokens[6], name));
}

TEST(TextBufferOps, BuildsText) {
  Scan scan("tbl");
  scan.ReadAll();
  TextBuffer b(scan.Find("tbl"));
  b.Append("_seq");
  b.AppendInt(12);
  EXPECT_EQ(b.text(), "tbl_seq12");
  EXPECT_EQ(b.length(), 9u);
  EXPECT_TRUE(b.EqualsWord("TBL_SEQ12"));
  EXPECT_TRUE(b.IsCharAt('_', 3));
  EXPECT_FALSE(b.IsCharAt('x', 40));

  TextBuffer c;
  c.AppendRange(b, 3, 4);
  EXPECT_EQ(c.text(), "_seq");
  c.AppendRange(b, 8, 5);  // outside: nothing changes
  EXPECT_EQ(c.text(), "_seq");
  c.AppendPart(scan.Find("tbl"), 1, 10);  // never reads past the token's text
  EXPECT_EQ(c.text(), "_seqbl");
  EXPECT_TRUE(Token::EqualsText(scan.Find("tbl"), TextBuffer(scan.Find("tbl"))));
  c.AssignBuffer(b);
  EXPECT_EQ(c.text(), b.text());
}

}  // namespace
