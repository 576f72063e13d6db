#include "UDB/udb_schema.h"

#include <gtest/gtest.h>

#include <memory>

#include "TK/tk_test_support.h"

namespace {

t_ftd* column(const wchar_t* name, int32_t size, VARTYPE type) {
  return new t_ftd(size, name, type, false, false, ole_variant(), 0, L"");
}

// Three columns, two of which differ only in case, and a null entry.
class UdbSchemaLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    schema_.push_back(nullptr);
    schema_.push_back(column(L"ID", 4, VT_I4));
    schema_.push_back(column(L"Name", 50, VT_BSTR));
    schema_.push_back(column(L"NAME", 10, VT_R8));
  }
  void TearDown() override { schema_.reset(); }

  udb_schema schema_{1};
};

}  // namespace

TEST(UdbSchema, DescriptorKeepsItsArguments) {
  t_ftd d(8, L"When", VT_DATE, true, true, ole_variant(int(3)), 1, L"datetime2");
  EXPECT_EQ(d.size, 8);
  EXPECT_EQ(d.precision, 0);
  EXPECT_EQ(d.scale, 0);
  EXPECT_EQ(d.name, L"When");
  EXPECT_EQ(d.type, VT_DATE);
  EXPECT_EQ(d.native_type, L"datetime2");
  EXPECT_TRUE(d.identity);
  EXPECT_TRUE(d.b_not_null);
  EXPECT_EQ(d.default_value.to_string(), "3");
  EXPECT_EQ(d.dw_reserved, 1);

  udb_schema schema(0);
  EXPECT_EQ(schema.owns, 0);
  EXPECT_EQ(schema.seed, 1);
  EXPECT_EQ(schema.increment, 1);
}

TEST_F(UdbSchemaLookup, FindsTheFirstColumnOfANameIgnoringCase) {
  struct lookup_case {
    const wchar_t* name;
    int idx;
    int32_t size;
    VARTYPE type;
  };
  const lookup_case cases[] = {
      {L"ID", 1, 4, VT_I4},        {L"id", 1, 4, VT_I4},           {L"name", 2, 50, VT_BSTR},
      {L"NAME", 2, 50, VT_BSTR},   {L"missing", -1, -1, VT_NULL},  {L"", -1, -1, VT_NULL},
  };
  for (const lookup_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name " << testing::PrintToString(std::wstring(c.name)));
    EXPECT_EQ(schema_.find_field(c.name), c.idx >= 0);
    EXPECT_EQ(schema_.get_field_idx(c.name), c.idx);
    EXPECT_EQ(schema_.get_field_size(c.name), c.size);
    EXPECT_EQ(schema_.get_field_type(c.name), c.type);
    t_ftd* expected = c.idx >= 0 ? schema_[c.idx] : nullptr;
    if (expected != nullptr) {
      EXPECT_EQ(&schema_.get_field1(c.name), expected);
      EXPECT_EQ(&schema_.get_field2(c.name), expected);
    }
  }
}

TEST_F(UdbSchemaLookup, AMissGivesAnEmptyDescriptorOutsideTheSchema) {
  t_ftd& missing = schema_.get_field1(L"nope");
  EXPECT_EQ(missing.size, 0);
  EXPECT_TRUE(missing.name.empty());
  EXPECT_EQ(missing.type, VT_EMPTY);
  EXPECT_FALSE(missing.identity);
  EXPECT_FALSE(missing.b_not_null);
  EXPECT_EQ(missing.default_value.get_type(), VT_EMPTY);
  EXPECT_EQ(missing.dw_reserved, 0);
  missing.name = L"changed";
  missing.size = 7;
  t_ftd& again = schema_.get_field2(L"other");
  EXPECT_EQ(&again, &missing);
  EXPECT_TRUE(again.name.empty());
  EXPECT_EQ(again.size, 0);
  EXPECT_EQ(schema_.size(), 4u);
}

TEST_F(UdbSchemaLookup, OnlyTheSizeMissReachesTheUsersLog) {
  log_capture log(3);
  EXPECT_EQ(schema_.get_field_size(L"Price"), -1);
  schema_.get_field_type(L"Other");
  schema_.get_field1(L"Other");
  EXPECT_EQ(schema_.get_field_idx(L"Other"), -1);
  EXPECT_EQ(log.text(), "Field 'Price' not found\r\n");
}

TEST_F(UdbSchemaLookup, TracesTheWalk) {
  log_capture log;
  schema_.find_field(L"Name");
  EXPECT_TRUE(log.has_line("udb_schema::find_field(Name)"));
  EXPECT_TRUE(log.has_line("Schema size=4"));
  EXPECT_FALSE(log.has_line("Iterating field #0"));  // the null entry
  EXPECT_TRUE(log.has_line("Iterating field #1"));
  EXPECT_TRUE(log.has_line("Compare with field: 'ID'"));
  EXPECT_TRUE(log.has_line("Field found!!!"));
  schema_.get_field_type(L"gone");
  EXPECT_TRUE(log.has_line("Field 'gone' not found"));
}

TEST(UdbSchema, NeitherAResetWithoutOwnershipNorTheDestructorDeletes) {
  std::unique_ptr<t_ftd> a(column(L"a", 1, VT_I4));
  std::unique_ptr<t_ftd> b(column(L"b", 2, VT_I4));
  {
    udb_schema borrowing(0);
    borrowing.push_back(a.get());
    borrowing.push_back(b.get());
    borrowing.reset();
    EXPECT_TRUE(borrowing.empty());
    borrowing.push_back(a.get());
  }
  {
    // Destroying an owning schema leaves its descriptors too.
    auto owning = std::make_unique<udb_schema>(1);
    owning->push_back(b.get());
    owning.reset();
  }
  EXPECT_EQ(a->name, L"a");
  EXPECT_EQ(b->size, 2);
}

TEST(UdbSchema, AnOwningResetDeletesEachDescriptorOnce) {
  // Run under the sanitizers: a descriptor listed twice is not freed twice.
  udb_schema schema(1);
  t_ftd* shared = column(L"x", 1, VT_I4);
  schema.push_back(shared);
  schema.push_back(column(L"y", 1, VT_I4));
  schema.push_back(shared);
  schema.reset();
  EXPECT_TRUE(schema.empty());
}
