#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {

std::string Join(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += "[" + p + "]";
  return s;
}

TEST(Tokenizer, CutsTextIntoTokens) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a-5", {"a", "-5"}},
      {"x - y", {"x", " ", "- y"}},
      {"a+b", {"a", "+b"}},
      {"a + b", {"a", " ", "+", " ", "b"}},
      {"[dbo].[Orders]", {"[dbo].[Orders]"}},
      {"dbo.[Orders]", {"dbo.[Orders]"}},
      // A temporary table, a table variable or a name with "#" or "$" before a
      // quoted part is one name with it.
      {"#IDs.[Id] = 1", {"#IDs.[Id]", " ", "=", " ", "1"}},
      {"@T.[Id]", {"@T.[Id]"}},
      {"x#y.[Id] a$b.[c]", {"x#y.[Id]", " ", "a$b.[c]"}},
      {"[dbo].Orders x", {"[dbo].Orders", " ", "x"}},
      {"dbo.Orders", {"dbo.Orders"}},
      {"db..tbl", {"db..tbl"}},
      {"a .b", {"a .b"}},
      {"N'abc'", {"N'abc'"}},
      {"'it''s' x", {"'it''s'", " ", "x"}},
      {"x::int", {"x", ":", ":", "int"}},
      {"v:=1", {"v", ":", "=", "1"}},
      {"@@ERROR #tmp @p1", {"@@ERROR", " ", "#tmp", " ", "@p1"}},
      {"@ x", {"@", " ", "x"}},
      {"lbl: x", {"lbl:", " ", "x"}},
      {"t.* *", {"t.*", " ", "*"}},
      {"f(a,b);", {"f", "(", "a", ",", "b", ")", ";"}},
      {"-- c\r\nx", {"--", " c", "\r\n", "x"}},
      {"--\nx", {"--", "", "\n", "x"}},
      {"a/* b\n */c", {"a", "/* b\n */", "c"}},
      // T-SQL nests block comments.
      {"a/* old: SELECT 1 /* note */ SELECT 2 */b", {"a", "/* old: SELECT 1 /* note */ SELECT 2 */", "b"}},
      {"/*/**/*/x", {"/*/**/*/", "x"}},
      {"/* a */ */", {"/* a */", " ", "*", "/"}},
      // T-SQL: blanks, line breaks and comments around the dot of a name
      // (dropped when the name is converted).
      {"dbo . p x", {"dbo . p", " ", "x"}},
      {"/* c */ dbo . p\n@a", {"/* c */", " ", "dbo . p", "\n", "@a"}},
      {"dbo/*c*/.p", {"dbo/*c*/.p"}},
      {"[dbo]\n.[p] x", {"[dbo]\n.[p]", " ", "x"}},
      {"dbo. -- c\n p", {"dbo. -- c\n p"}},
      {"1. AS", {"1.", " ", "AS"}},
      {"a. 5", {"a.", " ", "5"}},
      // A doubled closing bracket or quote belongs to the name.
      {"[x]]y] z", {"[x]]y]", " ", "z"}},
      {"[a]]].b", {"[a]]].b"}},
      {"\"a\"\"b\" z", {"\"a\"\"b\"", " ", "z"}},
      {"\"quoted name\".col", {"\"quoted name\".col"}},
      {"`b`", {"`b`"}},
      {"a\tb", {"a", "\t", "b"}},
      {"x\xC3\xA9y", {"x\xC3\xA9y"}},
      {"select 1", {"select", " ", "1"}},
      // Indentation after a line end is one token per run of one character.
      {"a\n    b", {"a", "\n", "    ", "b"}},
      {"a\r\n\t\t  b", {"a", "\r\n", "\t\t", " ", " ", "b"}},
      // A CR LF is one token; a CR alone, or one before another CR, is not.
      {"a\rb\r\r\n\n\rc\r\n", {"a", "\r", "b", "\r", "\r\n", "\n", "\r", "c", "\r\n"}},
      {"a\r", {"a", "\r"}},
      {"a  b\n c", {"a", " ", " ", "b", "\n", " ", "c"}},
      {"a\n  \n", {"a", "\n", "  ", "\n"}},
      {"a\n                   b", {"a", "\n", "                   ", "b"}},
      {"a\n\t\t\t\t\t\t\t\t\t\t", {"a", "\n", "\t\t\t\t\t\t\t\t\t\t"}},
      // "_", "#" and "$" inside a word, then what ends it or goes on with it.
      {"sp_who.x a_b#c$d .e f_g@h k_1,", {"sp_who.x", " ", "a_b#c$d .e", " ", "f_g@h", " ", "k_1", ","}},
      // Variables, then what ends them or goes on with them.
      {"@v .c @w,@x", {"@v .c", " ", "@w", ",", "@x"}},
      {"@_a @#t @a$b\n", {"@_a", " ", "@#t", " ", "@a$b", "\n"}},
      {"x @", {"x", " ", "@"}},
      // Strings and quoted names next to each other.
      {"'a'[b]\"c\"", {"'a'", "[b]", "\"c\""}},
      // A money literal is one word, with the minus before it.
      {"$5.25*2 -$.5", {"$5.25", "*", "2", " ", "-$.5"}},
      // So is "$" alone.
      {"($),$-1 $", {"(", "$", ")", ",", "$", "-1", " ", "$"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    EXPECT_EQ(Join(scan.Texts()), Join(c.tokens));
  }
}

// A bracket quotes a name unless the source dialect reads it otherwise.
TEST(Tokenizer, QuotesByDialect) {
  struct Case {
    SqlDialect source;
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {SQL_SQLSERVER, "a [b] 'c'", {"a", " ", "[b]", " ", "'c'"}},
      {SQL_INFORMIX, "a [b] 'c'", {"a", " ", "[", "b", "]", " ", "'c'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text, c.source);
    scan.ReadAll();
    EXPECT_EQ(Join(scan.Texts()), Join(c.tokens));
  }
}

// With QUOTED_IDENTIFIER OFF "..." is a string, read as '...'.
TEST(Tokenizer, DoubleQuotesAreStringsWhenQuotedIdentifierIsOff) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"\"a\" [b]", {"'a'", " ", "[b]"}},
      {"\"it's \"\"x\"\"\"", {"'it''s \"x\"'"}},
      {"\"\" + 'y'", {"''", " ", "+", " ", "'y'"}},
      {"\"a\nb\" c", {"'a\nb'", " ", "c"}},
      {"\"open", {"'open'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    SqlParserTestAccess::Scanner(scan.parser()).double_quoted_strings = true;
    scan.ReadAll();
    EXPECT_EQ(Join(scan.Texts()), Join(c.tokens));
    EXPECT_EQ(scan.Tokens().front()->type, TOKEN_STRING);
  }
}

TEST(Tokenizer, GivesTokensTheirTypes) {
  struct Case {
    std::string text;
    uint8_t type;
  } cases[] = {
      {"[dbo].[Orders]", TOKEN_IDENT}, {"dbo.Orders", TOKEN_WORD}, {"N'abc'", TOKEN_STRING},
      {"'x'", TOKEN_STRING},           {"/* c */", TOKEN_COMMENT},  {"(", TOKEN_CHAR},
      {"\xEF\xBB\xBF", TOKEN_WORD},    // only the conversion entry knows a byte-order mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    ASSERT_FALSE(scan.Tokens().empty());
    EXPECT_EQ(scan.Tokens().front()->type, c.type);
  }
  Scan literal("N'abc'");
  literal.ReadAll();
  Token* s = literal.Tokens().front();
  EXPECT_EQ(s->source_len, 6u);
  EXPECT_EQ(s->data_class, DATA_STRING);
  EXPECT_EQ(s->may_be_null, 0);
}

// Text that never closes still ends up whole in one token.
TEST(Tokenizer, UnterminatedTextRunsToTheEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> tokens;
    uint8_t last_type;
  } cases[] = {
      {"x = 'abc\ndef", {"x", " ", "=", " ", "'abc\ndef"}, TOKEN_STRING},
      {"x [abc def", {"x", " ", "[abc def"}, TOKEN_IDENT},
      {"x dbo.[abc", {"x", " ", "dbo.[abc"}, TOKEN_IDENT},
      {"x \"abc", {"x", " ", "\"abc"}, TOKEN_IDENT},
      {"x /* abc", {"x", " ", "/* abc"}, TOKEN_COMMENT},
      {"x /* a /* b */ c", {"x", " ", "/* a /* b */ c"}, TOKEN_COMMENT},
      {"N'", {"N'"}, TOKEN_STRING},
      {"'", {"'"}, TOKEN_STRING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    EXPECT_EQ(Join(scan.Texts()), Join(c.tokens));
    EXPECT_EQ(scan.Tokens().back()->type, c.last_type);
    EXPECT_EQ(scan.Output(), c.text);
  }
}

TEST(Tokenizer, CountsLines) {
  struct Case {
    std::string text;
    int32_t lines;
  } cases[] = {
      {"a", 1},
      {"a\r\nb", 2},
      {"a\nb\n", 2},
      {"a\r\n", 1},
      {"a\rb", 2},
      {"a\n\n", 2},
      {"'x\ny'\nz", 3},
      {"/*\r\n*/x", 2},
      {"-- c\r\n-- d\r\ne", 3},
      {"[a\nb] c", 2},
      {"a \n .b", 2},
      // Every kind of line end inside one string or comment.
      {"'a\r\nb\rc\nd'", 4},
      {"/*a\r\r\n*/", 3},
      // A line end that is the text's last byte, inside an unclosed literal.
      {"'x\n", 1},
      {"'x\r", 1},
      {"/*x\r\n\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Scan scan(c.text);
    scan.ReadAll();
    EXPECT_EQ(SqlParserTestAccess::Scanner(scan.parser()).line, c.lines);
  }
}

TEST(Tokenizer, RecordsLinesOnWordsAndDelimiters) {
  // The line a word or delimiter starts on; blanks, strings and comments
  // have none (0).
  struct Case {
    std::string text;
    std::string token;
    uint32_t line;
  } cases[] = {
      {"a\r\nb (\n c", "a", 1},
      {"a\r\nb (\n c", "b", 2},
      {"a\r\nb (\n c", "(", 2},
      {"a\r\nb (\n c", "c", 3},
      {"a\rb", "b", 2},            // a CR alone ends a line
      {"a\r\n\r\nb", "b", 3},     // a CR LF is one line end
      {"'x\ny'\nz", "z", 3},       // line ends inside a string count
      {"/*\r\n\r\n*/ x", "x", 3},  // and inside a comment
      {"a \n .b c", "a \n .b", 1},  // a dotted name across lines: where it starts
      {"a \n .b c", "c", 2},
      {"x\n[a\nb] c", "[a\nb]", 2},
      {"x\n[a\nb] c", "c", 3},
      {"\xEF\xBB\xBF" "a\nb", "b", 2},
      {"a\n 'x'", "'x'", 0},
      {"a\n -- c", "--", 0},
      {"a\n\n", "\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.token);
    Scan scan(c.text);
    scan.ReadAll();
    Token* t = scan.Find(c.token);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Token::Line(t), c.line);
  }
}

TEST(Tokenizer, CopyThatLosesItsPositionKeepsItsLine) {
  Scan scan("a\n\nb c");
  scan.ReadAll();
  Token* b = scan.Find("b");
  ASSERT_NE(b, nullptr);
  Token* copy = Token::Clone(b);
  EXPECT_EQ(Token::Line(copy), 3u);
  copy->has_position = 0;  // as a saved block's copy
  EXPECT_EQ(Token::Line(copy), 3u);
  // And so does a copy of that copy.
  Token* again = Token::Clone(copy);
  EXPECT_EQ(Token::Line(again), 3u);
  delete again;
  delete copy;
}

// A character keeps where it ends in the text though it has no text of its
// own, and a copy keeps where the token it copies ends, also once it is
// given a text of its own.
TEST(Tokenizer, CopiesKeepThePlaceOfTheTokenTheyCopy) {
  struct Case {
    const char* token;
    uint32_t line;
  } cases[] = {{"b", 3}, {"(", 3}, {"[d]", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    Scan scan("a\r\n\r\nb ( c\n[d] e");
    scan.ReadAll();
    Token* t = scan.Find(c.token);
    ASSERT_NE(t, nullptr);
    const char* after = Token::PositionAfter(t);
    ASSERT_NE(after, nullptr);
    if (t->chr != 0) {
      EXPECT_EQ(static_cast<const char*>(t->source), nullptr);
    }
    const int32_t rest = Token::RemainingAfter(t);
    EXPECT_EQ(Token::Line(t), c.line);

    Token* plain = Token::Clone(t);
    EXPECT_EQ(Token::Line(plain), c.line);
    std::vector<Token*> copies = {plain};
    if (t->chr == 0) {
      copies.push_back(SqlParser::CloneWithSuffix(t, "_x"));
      copies.push_back(Token::Clone(copies.back()));  // a copy of an owned text
    }
    for (Token* copy : copies) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(Token::RemainingAfter(copy), rest);
      EXPECT_EQ(Token::PositionAfter(copy), after);
      delete copy;
    }
    // A saved block's copy owns its text and claims no position.
    SqlParser& p = scan.parser();
    p.SaveBlock(SAVED_ROUTINE, SAVED_CURSOR_QUERY, t, t, t);
    Token* saved = SqlParserTestAccess::SavedBlocks(p).head->tokens.head;
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Token::PositionAfter(saved), nullptr);
    EXPECT_EQ(Token::Line(saved), c.line);
    EXPECT_EQ(Token::RemainingAfter(saved), rest);
  }
}

// A token's source is kept in 4 bytes; every kind of address reads back as
// it was set: the text being read, texts read before it while their tokens
// stay alive, and addresses outside any text.
TEST(Tokenizer, SourcesReadBackAcrossTextsAndCopies) {
  auto first = std::make_unique<Scan>("alpha beta");
  first->ReadAll();
  Token* beta = first->Find("beta");
  ASSERT_NE(beta, nullptr);
  const char* beta_at = beta->source;
  Scan second("gamma ( delta");
  second.ReadAll();
  Scan third("epsilon");
  third.ReadAll();
  // The earlier texts' tokens, and copies of them made later.
  EXPECT_EQ(static_cast<const char*>(beta->source), beta_at);
  EXPECT_EQ(TextOf(beta), "beta");
  EXPECT_EQ(TextOf(second.Find("delta")), "delta");
  EXPECT_EQ(TextOf(third.Find("epsilon")), "epsilon");
  Token* copy = Token::Clone(beta);
  EXPECT_EQ(static_cast<const char*>(copy->source), beta_at);
  delete copy;
  // A character keeps where it ends, and still reads as having no source.
  Token* open = second.Find("(");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(static_cast<const char*>(open->source), nullptr);
  EXPECT_EQ(TextOf(open), "(");
  // Addresses outside any text, more than the cache holds, and one set twice.
  std::vector<std::string> others;
  for (int i = 0; i < 300; ++i) others.push_back("x" + std::to_string(i));
  std::vector<std::unique_ptr<Token>> made;
  for (const std::string& o : others) {
    made.push_back(std::make_unique<Token>());
    made.back()->source = o.data();
  }
  made.front()->source = others.back().data();
  made.front()->source = others.front().data();
  for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(static_cast<const char*>(made[i]->source), others[i].data()) << i;
  made.clear();
  // With no token of them alive, a new text starts the values again.
  first.reset();
  SqlParserTestAccess::Tokens(second.parser()).DeleteAll();
  SqlParserTestAccess::Tokens(third.parser()).DeleteAll();
  Scan fresh("zeta eta");
  fresh.ReadAll();
  EXPECT_EQ(fresh.Output(), "zeta eta");
  EXPECT_EQ(TextOf(fresh.Find("eta")), "eta");
}

// A single space between two tokens is made a token only when something
// reads or changes the links around it. The tests below run each edit on a
// list where no such space was looked at and on one where every space was
// made a token first: both must write the same text.

// The token whose text is `text`, found without looking at the spaces.
Token* FindPastSpaces(Scan& scan, const std::string& text) {
  for (Token* t = SqlParserTestAccess::Tokens(scan.parser()).head; t != nullptr; t = Token::NextPastBlank(t))
    if (TextOf(t) == text) return t;
  return nullptr;
}

TEST(SpacesNotYetTokens, AreMadeTokensWhereLookedAt) {
  Scan scan("a b  c\n d");
  scan.ReadAll();
  // The list counts a, b, the two spaces after it, c, the line end, the
  // indentation and d: the space after a is no token yet.
  EXPECT_EQ(SqlParserTestAccess::Tokens(scan.parser()).count, 8);
  EXPECT_EQ(Token::LiveCount(), 8u);
  Token* a = FindPastSpaces(scan, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->blank_after);
  EXPECT_EQ(scan.Output(), "a b  c\n d");
  // Reading the link makes it a token, with the place its token would have.
  Token* space = a->next;
  EXPECT_EQ(space->chr, ' ');
  EXPECT_FALSE(a->blank_after);
  EXPECT_EQ(Token::PositionAfter(space), Token::PositionAfter(a) + 1);
  EXPECT_EQ(space->next, FindPastSpaces(scan, "b"));
  EXPECT_EQ(FindPastSpaces(scan, "b")->prev, space);
  EXPECT_EQ(Token::SplitCount(), 1u);
  EXPECT_EQ(scan.CheckTokensCoverText(), "");
  EXPECT_EQ(scan.Output(), "a b  c\n d");
}

// While a later text is read, a space of an earlier one still takes its
// place in the text it was read from.
TEST(SpacesNotYetTokens, KeepTheirPlaceInAnEarlierText) {
  Scan first("p q");
  first.ReadAll();
  Scan later("x y");
  later.ReadAll();
  Token* p = FindPastSpaces(first, "p");
  ASSERT_TRUE(p->blank_after);
  Token* space = p->next;
  EXPECT_EQ(space->chr, ' ');
  EXPECT_EQ(Token::EndRead(space), Token::EndRead(p) + 1);
  EXPECT_EQ(first.Output(), "p q");
  EXPECT_EQ(later.Output(), "x y");
}

TEST(SpacesNotYetTokens, EditsWriteWhatTheyWriteWithSpaceTokens) {
  struct Edit {
    const char* name;
    std::function<void(Scan&)> run;
    const char* expected;
  };
  auto find = [](Scan& s, const char* text) { return FindPastSpaces(s, text); };
  const Edit edits[] = {
      {"Remove, the space after", [&](Scan& s) { Token::Remove(find(s, "b"), false); }, "a c, d\r\n  e ;"},
      {"Remove, the blanks before", [&](Scan& s) { Token::Remove(find(s, "b"), true); }, "a c, d\r\n  e ;"},
      {"RemoveRange", [&](Scan& s) { Token::RemoveRange(find(s, "b"), find(s, ",")); }, "a d\r\n  e ;"},
      {"RemoveSpaceAfter", [&](Scan& s) { Token::RemoveSpaceAfter(find(s, "a")); }, "ab c, d\r\n  e ;"},
      {"AppendRaw", [&](Scan& s) { s.parser().AppendRaw(find(s, "a"), "X"); }, "aX b c, d\r\n  e ;"},
      {"PrependRaw", [&](Scan& s) { s.parser().PrependRaw(find(s, "b"), "X"); }, "a Xb c, d\r\n  e ;"},
      {"Remove, then PrependRaw",
       [&](Scan& s) {
         Token::Remove(find(s, "b"), false);
         s.parser().PrependRaw(find(s, "c"), "X");
       },
       "a Xc, d\r\n  e ;"},
      {"a removed line keeps part of its indentation",
       [&](Scan& s) { Token::RemoveRange(find(s, "e"), find(s, ";")); }, "a b c, d\r\n "},
      {"a removed line is dropped at its line end",
       [&](Scan& s) { Token::RemoveRange(find(s, "c"), find(s, "d")); }, "a b\r\n  e ;"},
      // The search passes the spaces after b and after a; text linked in
      // before the first must void what it remembers.
      {"LastOutputToken, then AppendRaw",
       [&](Scan& s) {
         Token::Remove(find(s, "b"), false);
         Token::Remove(find(s, "c"), false);
         EXPECT_EQ(s.parser().LastOutputToken(find(s, "c")), find(s, "a"));
         s.parser().AppendRaw(find(s, "b"), "Y");
         s.parser().AppendRaw(s.parser().LastOutputToken(find(s, "c")), "]");
       },
       "a Y], d\r\n  e ;"},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    for (bool spaces_first : {false, true}) {
      Scan scan("a b c, d\r\n  e ;");
      scan.ReadAll();
      if (spaces_first) scan.Tokens();
      e.run(scan);
      EXPECT_EQ(scan.Output(), e.expected) << (spaces_first ? "spaces made tokens first" : "spaces left as they are");
    }
  }
}

// The reader that gave out a token with such a space after it goes on after
// that space, also when the space became a token and text was linked in
// after it meanwhile.
TEST(SpacesNotYetTokens, ReaderGoesOnAfterTheSpace) {
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "text linked in after the space" : "nothing linked");
    Scan scan("a b c");
    scan.ReadAll();
    SqlParser& p = scan.parser();
    Token* a = FindPastSpaces(scan, "a");
    Token* b = FindPastSpaces(scan, "b");
    p.PushBack(a);
    EXPECT_EQ(p.GetNextToken(), a);
    EXPECT_EQ(p.GetLastToken(), a);
    if (linked) {
      Token* x = p.PrependRaw(b, "X");
      EXPECT_EQ(x->prev->chr, ' ');
      EXPECT_EQ(p.GetNextToken(), x);
    }
    EXPECT_EQ(p.GetNextToken(), b);
    EXPECT_EQ(p.GetNextToken(), FindPastSpaces(scan, "c"));
    EXPECT_EQ(p.GetNextToken(), nullptr);
    EXPECT_EQ(scan.Output(), linked ? "a Xb c" : "a b c");
  }
}

TEST(Tokenizer, KeepsNulBytes) {
  std::string text("a\0b", 3);
  Scan scan(text);
  scan.ReadAll();
  EXPECT_EQ(scan.Output(), text);
}

TEST(Readers, PushBackReplaysSignificantTokens) {
  Scan scan("SELECT /* c */ x , y");
  SqlParser& p = scan.parser();
  Token* select = p.GetNextToken();
  Token* x = p.GetNextToken();
  EXPECT_EQ(TextOf(x), "x");
  p.PushBack(select);
  EXPECT_EQ(p.GetNextToken(), select);
  EXPECT_EQ(p.GetNextToken(), x);  // the comment is skipped on replay too
  EXPECT_EQ(p.GetNextWordToken("FROM"), nullptr);
  EXPECT_EQ(TextOf(p.GetNextCharToken(',')), ",");
  EXPECT_EQ(p.PeekNextWordToken("Y")->source[0], 'y');
  EXPECT_EQ(TextOf(p.GetNextToken()), "y");
  EXPECT_EQ(p.GetNextToken(), nullptr);
  EXPECT_EQ(TextOf(p.GetLastToken()), "y");
}

TEST(Readers, TypedReadersGiveBackWhatTheyDoNotWant) {
  Scan scan("12 'abc' ( word");
  SqlParser& p = scan.parser();
  EXPECT_EQ(p.GetNextStringToken(), nullptr);
  EXPECT_EQ(TextOf(p.GetNextNumberToken()), "12");
  EXPECT_EQ(p.GetNextNumberToken(), nullptr);
  EXPECT_EQ(TextOf(p.GetNextStringToken()), "'abc'");
  Token* last = p.GetNextCharOrLast(')');
  EXPECT_EQ(TextOf(last), "'abc'");  // no ")": the last token read before it
  EXPECT_EQ(TextOf(p.GetNextCharToken('(')), "(");
  EXPECT_EQ(p.GetNextWordTokenIf(nullptr, "word"), nullptr);
  EXPECT_EQ(TextOf(p.GetNextIdentToken(IDENT_NAME)), "word");
  EXPECT_EQ(TextOf(p.GetPrevToken(p.GetLastToken())), "(");
}

TEST(Readers, SplitGivesTheRestOfAWordBack) {
  Scan scan("x :abc");
  SqlParser& p = scan.parser();
  p.GetNextToken();
  Token* colon = p.GetNextCharSplit(':');
  ASSERT_NE(colon, nullptr);
  EXPECT_EQ(colon->type, TOKEN_CHAR);
  EXPECT_EQ(TextOf(colon), ":");
  EXPECT_EQ(TextOf(p.GetNextToken()), "abc");
  EXPECT_EQ(scan.Output(), "x :abc");

  // A pushed-back word is not split: its text was read long ago.
  Scan replay("x :abc y");
  SqlParser& q = replay.parser();
  q.GetNextToken();
  Token* word = q.GetNextToken();
  q.GetNextToken();
  q.PushBack(word);
  EXPECT_EQ(q.GetNextCharSplit(':'), nullptr);
  EXPECT_EQ(q.GetNextToken(), word);
}

TEST(Readers, RestOfLineAndCharScan) {
  Scan scan("a rest of it\r\n ;");
  SqlParser& p = scan.parser();
  p.GetNextToken();
  Token* rest = p.GetRestOfLine();
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(TextOf(rest), " rest of it");
  EXPECT_EQ(p.GetRestOfLine(), nullptr);  // at the line end
  Token* semi = p.ScanCharOf(";,");
  ASSERT_NE(semi, nullptr);
  EXPECT_EQ(semi->chr, ';');
  EXPECT_EQ(p.ScanCharOf(";"), nullptr);
  EXPECT_EQ(scan.Output(), "a rest of it\r\n ;");
}

TEST(Readers, AliasTestByDialect) {
  struct Case {
    SqlDialect source;
    const char* word;
    bool alias;
  } cases[] = {
      {SQL_SQLSERVER, "Where", false}, {SQL_SQLSERVER, "w", true},      {SQL_SQLSERVER, "exec", false},
      {SQL_SQLSERVER, "LIMIT", true},  {SQL_MYSQL, "limit", false},     {SQL_ORACLE, "minus", false},
      {SQL_POSTGRESQL, "GO", false},   {SQL_POSTGRESQL, "alias", true}, {SQL_TERADATA, "do", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " source " + std::to_string(c.source));
    Scan scan(c.word, c.source);
    Token* t = scan.parser().GetNextToken();
    EXPECT_EQ(scan.parser().IsValidAlias(t), c.alias);
  }
  Scan db2("ORDER BY", SQL_DB2);
  Token* order = db2.parser().GetNextToken();
  EXPECT_FALSE(db2.parser().IsValidAlias(order));
  EXPECT_EQ(TextOf(db2.parser().GetNextToken()), "BY");  // the look-ahead was given back
  EXPECT_FALSE(Scan("x").parser().IsValidAlias(nullptr));
}

// The dialect tests take only dialects: a bare number or a plain assignment
// of the members does not compile.
template <class P>
concept TakesNumberForDialect = requires(const P& p) { p.IsSource(12); } ||
                                requires(const P& p) { p.IsTarget(SQL_ORACLE, 5); };
template <class P>
concept ExposesDialectMembers = requires(P& p) { p._source; } || requires(P& p) { p._target; };
static_assert(!TakesNumberForDialect<SqlParser>);
static_assert(!ExposesDialectMembers<SqlParser>);

TEST(Readers, DialectTests) {
  SqlParser unset;
  EXPECT_FALSE(unset.IsSqlServerSource());  // no dialect until SetDialects
  EXPECT_FALSE(unset.IsTarget(SQL_POSTGRESQL));
  struct Case {
    SqlDialect source;
    bool sqlserver;  // IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING)
  };
  const Case cases[] = {
      {SQL_SQLSERVER, true},
      {SQL_SQLSERVER_SIBLING, true},
      {SQL_ORACLE, false},
      {SQL_DIALECT_9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    SqlParser p;
    p.SetDialects(c.source, SQL_POSTGRESQL);
    EXPECT_EQ(p.IsSource(SQL_SQLSERVER, SQL_SQLSERVER_SIBLING), c.sqlserver);
    EXPECT_EQ(p.IsSqlServerSource(), c.sqlserver);
    EXPECT_EQ(p.source(), c.source);
    EXPECT_TRUE(p.IsSource(c.source));
    EXPECT_TRUE(p.IsTarget(SQL_ORACLE, SQL_POSTGRESQL));
    EXPECT_FALSE(p.IsTarget(SQL_ORACLE, SQL_DB2, SQL_MYSQL));
    EXPECT_EQ(p.target(), SQL_POSTGRESQL);
  }
}

// Each named group holds exactly its dialects, as source or target.
TEST(Readers, DialectGroupsHoldTheirDialects) {
  struct Group {
    const char* name;
    bool (SqlParser::*test)() const;
    bool source;  // a test of the source dialect
    std::vector<SqlDialect> members;
  };
  const Group groups[] = {
      {"SqlServerSource", &SqlParser::IsSqlServerSource, true, {SQL_SQLSERVER, SQL_SQLSERVER_SIBLING}},
      {"SqlServerTarget", &SqlParser::IsSqlServerTarget, false, {SQL_SQLSERVER, SQL_SQLSERVER_SIBLING}},
      {"MySqlTarget", &SqlParser::IsMySqlTarget, false, {SQL_MYSQL, SQL_MYSQL_SIBLING}},
      {"AnyMySqlTarget", &SqlParser::IsAnyMySqlTarget, false, {SQL_MYSQL, SQL_MYSQL_SIBLING, SQL_MYSQL_SIBLING_2}},
      {"PostgreSqlOrGreenplumTarget", &SqlParser::IsPostgreSqlOrGreenplumTarget, false,
       {SQL_POSTGRESQL, SQL_GREENPLUM}},
      {"PostgreSqlFamilyTarget", &SqlParser::IsPostgreSqlFamilyTarget, false,
       {SQL_POSTGRESQL, SQL_GREENPLUM, SQL_POSTGRESQL_SIBLING}},
      {"SqlServerOrMySqlTarget", &SqlParser::IsSqlServerOrMySqlTarget, false,
       {SQL_SQLSERVER, SQL_MYSQL, SQL_MYSQL_SIBLING}},
      {"SqlServerOrOracleTarget", &SqlParser::IsSqlServerOrOracleTarget, false, {SQL_SQLSERVER, SQL_ORACLE}},
      {"OracleOrPostgreSqlTarget", &SqlParser::IsOracleOrPostgreSqlTarget, false, {SQL_ORACLE, SQL_POSTGRESQL}},
  };
  for (const Group& g : groups) {
    for (int code = SQL_SQLSERVER; code <= SQL_MYSQL_SIBLING_2; ++code) {
      const SqlDialect d = static_cast<SqlDialect>(code);
      SCOPED_TRACE(std::string(g.name) + " " + std::to_string(code));
      SqlParser p;
      // The other side is a dialect of no group, so a test of the wrong side fails.
      if (g.source) p.SetDialects(d, SQL_DIALECT_13);
      else p.SetDialects(SQL_DIALECT_13, d);
      const bool member = std::find(g.members.begin(), g.members.end(), d) != g.members.end();
      EXPECT_EQ((p.*g.test)(), member);
    }
  }
}

}  // namespace
