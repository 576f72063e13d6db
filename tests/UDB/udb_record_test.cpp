#include "UDB/udb_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "TK/tk_test_support.h"

namespace {

// A field that counts how many of its kind are alive.
class counted_field : public udb_field {
 public:
  counted_field(const std::wstring& name, const ole_variant& value) : udb_field(name, 4, value) { ++alive; }
  ~counted_field() override { --alive; }
  static inline int alive = 0;
};

udb_record make_record(const std::vector<std::pair<std::wstring, ole_variant>>& cells) {
  udb_record record;
  for (const auto& [name, value] : cells) record.push_back(new udb_field(name, 0, value));
  return record;
}

}  // namespace

TEST(UdbField, KeepsNameSizeAndValue) {
  udb_field field(L"Qty", 4, ole_variant(int(42)));
  EXPECT_EQ(field.name, L"Qty");
  EXPECT_EQ(field.size, 4u);
  EXPECT_EQ(field.get_type(), VT_I4);
  EXPECT_EQ(field.to_string(), "42");

  udb_field copy(field);
  EXPECT_EQ(copy.name, L"Qty");
  EXPECT_EQ(copy.size, 4u);
  EXPECT_EQ(copy.to_wstring(), L"42");

  udb_field empty;
  EXPECT_EQ(empty.get_type(), VT_EMPTY);
  EXPECT_EQ(empty.size, 0u);
  EXPECT_TRUE(empty.name.empty());
}

TEST(UdbField, SizeComesFromArraysAndTextsElseFromTheSource) {
  const uint8_t bytes[] = {0x00, 0xAB, 0x10};
  ole_variant blob(uint32_t(3), bytes);
  blob.variant.vt = VT_BLOB;
  struct size_case {
    const char* what;
    ole_variant value;
    uint32_t stored;
    uint32_t expected;
  };
  const size_case cases[] = {
      {"byte array", ole_variant(uint32_t(3), bytes), 99, 3},
      {"blob", blob, 99, 3},
      {"text", ole_variant(std::wstring(L"abcd")), 99, 4},
      {"text with a zero inside", ole_variant(std::wstring(L"ab\0cd", 5)), 99, 5},
      {"integer", ole_variant(int(7)), 4, 4},
      {"empty", ole_variant(), 0, 0},
  };
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.what);
    udb_field field(L"c", c.stored, c.value);
    EXPECT_EQ(field.get_size(), c.expected);
  }
}

TEST(UdbRecord, LooksFieldsUpByNameIgnoringCaseFirstOneWins) {
  udb_record record = make_record({{L"ID", ole_variant(int(1))}, {L"Name", ole_variant(std::wstring(L"a"))},
                                   {L"name", ole_variant(std::wstring(L"b"))}});
  struct lookup_case {
    const wchar_t* name;
    bool found;
    const char* text;
  };
  const lookup_case cases[] = {
      {L"ID", true, "1"}, {L"id", true, "1"}, {L"NAME", true, "a"}, {L"name", true, "a"},
      {L"Nam", false, ""}, {L"", false, ""},
  };
  for (const lookup_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name " << testing::PrintToString(std::wstring(c.name)));
    EXPECT_EQ(record.has_field(c.name), c.found);
    EXPECT_EQ(record.get_field(c.name).to_string(), c.text);
  }
}

TEST(UdbRecord, AMissGivesAnEmptyFieldOutsideTheRecord) {
  udb_record record = make_record({{L"a", ole_variant(int(1))}});
  udb_field& missing = record.get_field(L"b");
  EXPECT_EQ(missing.get_type(), VT_EMPTY);
  EXPECT_EQ(missing.size, 0u);
  EXPECT_TRUE(missing.name.empty());
  missing = udb_field(L"x", 3, ole_variant(int(9)));
  // The next miss is empty again, at the same place, and the record is unchanged.
  udb_field& again = record.get_field(L"c");
  EXPECT_EQ(&again, &missing);
  EXPECT_EQ(again.get_type(), VT_EMPTY);
  EXPECT_EQ(record.size(), 1u);
  EXPECT_EQ(record.get_field(L"a").to_string(), "1");
}

TEST(UdbRecord, LookupsWriteTheirTraces) {
  log_capture log;
  udb_record record = make_record({{L"a", ole_variant(int(1))}, {L"b", ole_variant(int(2))}});
  record.get_field(L"B");
  EXPECT_TRUE(log.has_line("udb_record::get_field(B)"));
  EXPECT_TRUE(log.has_line("Field found at pos=1"));
}

TEST(UdbRecord, OwnsItsFieldsAndDestroysThemAll) {
  counted_field::alive = 0;
  {
    udb_record record;
    record.push_back(new counted_field(L"a", ole_variant(int(1))));
    record.push_back(nullptr);
    record.push_back(new counted_field(L"b", ole_variant(int(2))));
    EXPECT_EQ(counted_field::alive, 2);
  }
  EXPECT_EQ(counted_field::alive, 0);
}

TEST(UdbRecord, CopiesAreDeepAndIndependent) {
  auto original = std::make_unique<udb_record>(
      make_record({{L"a", ole_variant(int(1))}, {L"b", ole_variant(std::wstring(L"text"))}}));
  udb_record copy(*original);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_NE(copy[0], (*original)[0]);
  copy.get_field(L"a") = udb_field(L"a", 0, ole_variant(int(5)));
  EXPECT_EQ(original->get_field(L"a").to_string(), "1");
  original.reset();
  EXPECT_EQ(copy.get_field(L"b").to_wstring(), L"text");

  udb_record assigned = make_record({{L"z", ole_variant(int(0))}});
  assigned = copy;
  EXPECT_FALSE(assigned.has_field(L"z"));
  EXPECT_EQ(assigned.get_field(L"a").to_string(), "5");
}

TEST(UdbRecord, MovesHandTheFieldsOver) {
  counted_field::alive = 0;
  udb_record source;
  source.push_back(new counted_field(L"a", ole_variant(int(1))));
  udb_record target(std::move(source));
  EXPECT_TRUE(source.empty());
  EXPECT_EQ(counted_field::alive, 1);
  udb_record other;
  other.push_back(new counted_field(L"b", ole_variant(int(2))));
  other = std::move(target);
  EXPECT_EQ(counted_field::alive, 1);
  EXPECT_TRUE(other.has_field(L"a"));
  other.reset();
  EXPECT_EQ(counted_field::alive, 0);
}
