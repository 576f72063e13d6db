/*
 * Checks the index, sequence and relationship descriptions and the lists that hold them. The
 * central rule is how udb_indexes treats a repeated name: push_back merges by strength, while
 * push_back_direct keeps the entry it already has. Relationships may share a name, so their
 * lookups also use the two tables. Looking up an absent entry raises an assertion, so callers need
 * to test with find or is_acceptable_name first.
 */
#include "UDB/udb_idx.h"

#include <gtest/gtest.h>

#include "TK/tk_test_support.h"
#include "UDB/udb_test_support.h"

namespace {

enum kind { plain, unique, primary, constraint };

// The constructor takes no constraint flag, so it is set afterwards. A constraint is also marked
// unique, but a primary index is not, which the merge checks rely on.
udb_index make_index(const std::wstring& name, kind k, std::vector<std::wstring> fields) {
  udb_index index(name, k == unique || k == constraint, k == primary, fields);
  index.unique_constraint = k == constraint;
  return index;
}

}  // namespace

TEST(UdbIndex, ConstructorLeavesTheConstraintFlagAndIncludedColumnsEmpty) {
  udb_index index(L"ix", true, false, {L"a", L"b"});
  EXPECT_EQ(index.name, L"ix");
  EXPECT_TRUE(index.unique);
  EXPECT_FALSE(index.primary);
  EXPECT_FALSE(index.unique_constraint);
  EXPECT_EQ(index.fields, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_TRUE(index.included_fields.empty());
}

TEST(UdbIndex, StartsWithFieldsComparesPositionByPositionIgnoringCase) {
  udb_index index(L"ix", false, false, {L"A", L"b", L"C"});
  struct prefix_case {
    std::vector<std::wstring> columns;
    bool expected;
  };
  // Order matters: a, c fails although the index has both, because its second column is b. No
  // columns fit trivially, and four cannot fit an index of three.
  const prefix_case cases[] = {
      {{}, true},
      {{L"a"}, true},
      {{L"A", L"B"}, true},
      {{L"a", L"b", L"c"}, true},
      {{L"b"}, false},
      {{L"a", L"c"}, false},
      {{L"a", L"b", L"c", L"d"}, false},
  };
  for (const prefix_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "columns " << c.columns.size());
    EXPECT_EQ(index.starts_with_fields(c.columns), c.expected);
  }
}

TEST(UdbIndexes, PushBackMergesAnIndexIntoOneOfTheSameName) {
  struct merge_case {
    const char* what;
    kind existing;
    kind added;
    kind result;
    bool replaced;  // the columns are the added index's
  };
  // The stronger kind wins: primary replaces unique and plain, constraint replaces unique and
  // plain, and unique replaces plain. On a tie the existing index stays, along with its columns.
  const merge_case cases[] = {
      {"primary stays", primary, primary, primary, false},
      {"primary beats unique", unique, primary, primary, true},
      {"primary beats plain", plain, primary, primary, true},
      {"constraint stays", constraint, unique, constraint, false},
      {"constraint replaces plain", plain, constraint, constraint, true},
      {"unique stays", unique, unique, unique, false},
      {"constraint replaces unique", unique, constraint, constraint, true},
      {"plain stays", plain, plain, plain, false},
      {"unique replaces plain", plain, unique, unique, true},
  };
  for (const merge_case& c : cases) {
    SCOPED_TRACE(c.what);
    udb_indexes list;
    // An unrelated entry in front shows that merging happens in place: the list stays at two, and
    // ix keeps position 1.
    list.push_back(make_index(L"other", plain, {L"z"}));
    list.push_back(make_index(L"ix", c.existing, {L"old"}));
    list.push_back(make_index(L"ix", c.added, {L"new"}));
    ASSERT_EQ(list.size(), 2u);
    const udb_index& merged = list[1];
    EXPECT_EQ(merged.primary, c.result == primary);
    EXPECT_EQ(merged.unique_constraint, c.result == constraint);
    // When primary replaces unique, this expects false, so the flags are taken over from the added
    // index and not combined with the old ones.
    EXPECT_EQ(merged.unique, c.result == unique || c.result == constraint);
    EXPECT_EQ(merged.fields[0], c.replaced ? L"new" : L"old");
    EXPECT_EQ(list[0].name, L"other");
  }
}

TEST(UdbIndexes, ReplacingCopiesEveryField) {
  udb_indexes list;
  list.push_back(make_index(L"ix", plain, {L"a"}));
  udb_index upgrade = make_index(L"ix", primary, {L"b", L"c"});
  upgrade.included_fields = {L"d"};
  list.push_back(upgrade);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].fields, (std::vector<std::wstring>{L"b", L"c"}));
  EXPECT_EQ(list[0].included_fields, (std::vector<std::wstring>{L"d"}));
}

TEST(UdbIndexes, PushBackDirectOnlyAddsNewNames) {
  log_capture log;
  udb_indexes list;
  list.push_back_direct(make_index(L"ix", plain, {L"a"}));
  list.push_back_direct(make_index(L"ix", primary, {L"b"}));
  // Names are compared with case here, so IX is a new name beside ix, while the second ix is
  // logged and dropped even though it is primary.
  list.push_back_direct(make_index(L"IX", primary, {L"c"}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].primary);
  EXPECT_TRUE(log.has_line("Index with the same name exists"));
  EXPECT_FALSE(list.is_acceptable_name(L"ix"));
  EXPECT_TRUE(list.is_acceptable_name(L"iy"));
  expect_assertion([&] { list.get_index(L"none"); }, "..\\UDB/udb_idx", 179);
}

TEST(UdbSequence, ConstructorTakesStartBeforeIncrement) {
  log_capture log;
  // Start and increment differ, so swapping the two arguments would show up in the checks below.
  udb_sequence s(L"seq", 10, 2, -5, 100, true);
  EXPECT_EQ(s.name, L"seq");
  EXPECT_EQ(s.start, 10);
  EXPECT_EQ(s.increment, 2);
  EXPECT_EQ(s.minimum, -5);
  EXPECT_EQ(s.maximum, 100);
  EXPECT_TRUE(s.cycling);
  EXPECT_TRUE(log.has_line("udb_sequence::ctor(seq,10,2,-5,100,1)"));
}

TEST(UdbRelationships, FindAndGetMatchNameAndBothTables) {
  udb_relationships list;
  list.push_back(udb_relationship(L"fk1", L"pk", L"child", L"parent", {L"pid"}, {L"id"}, L" ON DELETE CASCADE"));
  list.push_back(udb_relationship(L"fk1", L"pk", L"child2", L"parent", {L"pid"}, {L"id"}, L""));
  const udb_relationship& r = list[0];
  EXPECT_EQ(r.pk_name, L"pk");
  EXPECT_EQ(r.fk_table, L"child");
  EXPECT_EQ(r.pk_table, L"parent");
  EXPECT_EQ(r.rules, L" ON DELETE CASCADE");
  EXPECT_EQ(r.fk_fields, std::vector<std::wstring>{L"pid"});
  EXPECT_EQ(r.pk_fields, std::vector<std::wstring>{L"id"});

  // The lookup takes the parent table before the child, the reverse of the constructor's order.
  // Both entries are named fk1, so the child table picks the second one; with the tables swapped
  // nothing matches.
  EXPECT_TRUE(list.find(L"fk1", L"parent", L"child2"));
  EXPECT_FALSE(list.find(L"fk1", L"child", L"parent"));
  EXPECT_EQ(&list.get(L"fk1", L"parent", L"child2"), &list[1]);
  // By name alone, the first of the two fk1 entries is returned.
  EXPECT_EQ(&list.get_index(L"fk1"), &list[0]);
  EXPECT_FALSE(list.is_acceptable_name(L"fk1"));
  EXPECT_TRUE(list.is_acceptable_name(L"fk2"));
  expect_assertion([&] { list.get(L"fk1", L"x", L"child"); }, "udb_rel", 177);
  expect_assertion([&] { list.get_index(L"fk2"); }, "udb_rel", 160);
}
