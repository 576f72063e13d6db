// Moves of the routine's lists: the nodes change hands, the moved-from list is
// left empty and an assignment frees what the target owned. The suite runs
// under AddressSanitizer, which fails a test that leaks or frees twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sqlparser/token.h"
#include "sqlparser/token_list.h"
#include "scan_fixture.h"

namespace {

// Tokens the reference lists point at; never freed by those lists.
Token g_words[4];

// How a test adds one element to a list of each type.
template <class List>
struct Fill;

template <>
struct Fill<TokenList> {
  static void Add(TokenList& list) { list.Add(new Token); }
};

template <>
struct Fill<TokenRefList> {
  static void Add(TokenRefList& list) { list.Add(&g_words[list.count % 4]); }
};

template <>
struct Fill<TokenTupleList> {
  static void Add(TokenTupleList& list) { list.Add(&g_words[0], &g_words[1]); }
};

template <>
struct Fill<TextBufferList> {
  static void Add(TextBufferList& list) {
    auto* text = new TextBuffer;
    text->Append("a text long enough to live on the heap, not in the string itself");
    list.Add(text);
  }
};

template <>
struct Fill<ObjectNoteList> {
  static void Add(ObjectNoteList& list) { list.Add(new ObjectNote); }
};

template <>
struct Fill<SavedBlockList> {
  // A saved block owns the clones of its tokens.
  static void Add(SavedBlockList& list) {
    auto* block = new SavedBlock;
    block->tokens.Add(new Token);
    block->tokens.Add(new Token);
    list.Add(block);
  }
};

template <class List>
List Filled(int count) {
  List list;
  for (int i = 0; i < count; ++i) Fill<List>::Add(list);
  return list;
}

template <class List>
void ExpectEmpty(const List& list) {
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(list.count, 0);
}

template <class List>
class ListMove : public ::testing::Test {};

using ListTypes =
    ::testing::Types<TokenList, TokenRefList, TokenTupleList, TextBufferList, ObjectNoteList, SavedBlockList>;
TYPED_TEST_SUITE(ListMove, ListTypes);

TYPED_TEST(ListMove, ConstructionTakesTheNodesAndEmptiesTheSource) {
  TypeParam from = Filled<TypeParam>(3);
  auto* head = from.head;
  auto* tail = from.tail;
  TypeParam to(std::move(from));
  EXPECT_EQ(to.head, head);
  EXPECT_EQ(to.tail, tail);
  EXPECT_EQ(to.count, 3);
  ExpectEmpty(from);
}

TYPED_TEST(ListMove, AssignmentFreesTheTargetsNodes) {
  TypeParam from = Filled<TypeParam>(2);
  TypeParam to = Filled<TypeParam>(3);
  auto* head = from.head;
  to = std::move(from);
  EXPECT_EQ(to.head, head);
  EXPECT_EQ(to.count, 2);
  ExpectEmpty(from);
}

TYPED_TEST(ListMove, AssigningAFreshListEmptiesTheTarget) {
  TypeParam list = Filled<TypeParam>(3);
  list = {};
  ExpectEmpty(list);
  // The emptied list links new nodes from scratch.
  Fill<TypeParam>::Add(list);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.head, list.tail);
}

TYPED_TEST(ListMove, SelfAssignmentKeepsTheNodes) {
  TypeParam list = Filled<TypeParam>(2);
  auto* head = list.head;
  TypeParam& same = list;
  list = std::move(same);
  EXPECT_EQ(list.head, head);
  EXPECT_EQ(list.count, 2);
}

// Lists that can borrow their nodes pass the borrowing on and never free
// borrowed nodes; the owner frees them once.
template <class List>
class BorrowingListMove : public ::testing::Test {};

using BorrowingTypes = ::testing::Types<TokenList, TextBufferList, ObjectNoteList, SavedBlockList>;
TYPED_TEST_SUITE(BorrowingListMove, BorrowingTypes);

TYPED_TEST(BorrowingListMove, BorrowedNodesStayWithTheirOwner) {
  TypeParam owner = Filled<TypeParam>(2);
  TypeParam view;
  view.head = owner.head;
  view.tail = owner.tail;
  view.count = owner.count;
  view.does_not_own = 1;

  TypeParam moved(std::move(view));
  EXPECT_EQ(moved.does_not_own, 1);
  EXPECT_EQ(view.does_not_own, 0);
  ExpectEmpty(view);

  TypeParam other = Filled<TypeParam>(1);
  other = std::move(moved);  // frees other's own node, takes the borrowed ones
  EXPECT_EQ(other.does_not_own, 1);
  EXPECT_EQ(other.head, owner.head);

  other = TypeParam{};  // a borrowing list frees nothing
  EXPECT_EQ(other.does_not_own, 0);
  EXPECT_EQ(owner.count, 2);
}

// Freeing a whole token list at once frees what its tokens own, and only
// theirs: a token outside the pool keeps its text, also once the pool's text
// blocks are reused, and a token freed one by one earlier (its block since
// reused) is not freed twice. AddressSanitizer reports a double free or a leak.
TEST(TokenListRelease, AllAtOnceFreesOwnedTextsOfPooledTokensOnly) {
  ASSERT_EQ(Token::LiveCount(), 0u);
  Token outside;
  Token::ChangeRaw(&outside, "kept");
  {
    TokenList list;
    Token* early = new Token;
    Token::ChangeRaw(early, "freed alone");
    delete early;
    for (int i = 0; i < 3; ++i) {
      Token* t = new Token;
      Token::ChangeRaw(t, "owned");
      t->set_call_open(t);
      list.Add(t);
    }
    list.DeleteAll();
    EXPECT_EQ(Token::LiveCount(), 0u);
  }
  // The pool's text blocks are reused now; the outside token's text is its own.
  Token* later = new Token;
  Token::ChangeRaw(later, "written over");
  delete later;
  ASSERT_NE(outside.replacement, nullptr);
  EXPECT_EQ(std::string(outside.replacement, outside.replacement_len()), "kept");
}

// A removal that parts a character from a run of indentation links a token
// the list does not count: freeing the list still takes back every token.
TEST(TokenListRelease, CharactersPartedFromRunsGoWithTheList) {
  ASSERT_EQ(Token::LiveCount(), 0u);
  {
    testing_sqlparser::Scan scan("x\n    b ,\n    c ,");
    scan.ReadAll();
    Token* b = scan.Find("b");
    Token* c = scan.Find("c");
    const size_t split = Token::SplitCount();  // the single spaces the search made tokens
    Token::Remove(b, true);
    Token::Remove(c, true);
    EXPECT_EQ(Token::SplitCount(), split + 2);
    EXPECT_EQ(scan.Output(), "x\n    ,\n    ,");
  }
  EXPECT_EQ(Token::LiveCount(), 0u);
  EXPECT_EQ(Token::SplitCount(), 0u);
}

// The index of declared names finds a name in any letter case, the newest
// and the first of a name declared again, and forgets one as its scope
// closes. Cleared for the next routine, it reuses its entries: no name of the
// routine before is found, and a name declared again starts afresh. A large
// routine's table goes and a small one is made again.
TEST(NameIndexTest, FindsWhatEachRoutineDeclared) {
  struct Name {
    std::string text;
    Token token;
  };
  auto make = [](std::vector<std::unique_ptr<Name>>& names, const std::string& text) {
    names.push_back(std::make_unique<Name>());
    Name& n = *names.back();
    n.text = text;
    n.token.source = n.text.data();
    n.token.source_len = static_cast<uint32_t>(n.text.size());
    return &n.token;
  };
  NameIndex index;
  for (int many : {10, 5000, 3}) {
    SCOPED_TRACE(many);
    std::vector<std::unique_ptr<Name>> names;
    Token* first_a = make(names, "@a");
    Token* b = make(names, "@B");
    Token* second_a = make(names, "@A");
    for (Token* t : {first_a, b, second_a}) index.Add(t);
    std::vector<Token*> more;
    for (int i = 0; i < many; ++i) {
      more.push_back(make(names, "@name_of_round_" + std::to_string(many) + "_" + std::to_string(i)));
      index.Add(more.back());
    }
    EXPECT_EQ(index.Newest("@a"), second_a);
    EXPECT_EQ(index.First("@a"), first_a);
    EXPECT_EQ(index.Newest("@b"), b);
    EXPECT_EQ(index.Newest("@c"), nullptr);
    for (int i = 0; i < many; ++i)
      ASSERT_EQ(index.Newest("@NAME_OF_ROUND_" + std::to_string(many) + "_" + std::to_string(i)), more[static_cast<size_t>(i)]) << i;
    // Names of the round before are gone.
    EXPECT_EQ(index.Newest("@name_of_round_10_0"), many == 10 ? more[0] : nullptr);
    index.Remove(second_a);
    EXPECT_EQ(index.Newest("@a"), first_a);
    index.Remove(first_a);
    EXPECT_EQ(index.Newest("@a"), nullptr);
    index.Add(first_a);
    index.Add(second_a);  // still declared as the routine ends
    index.Clear();
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.Newest("@b"), nullptr);
  }
}

}  // namespace
