/*
 * Checks how the column details read from SQL Server's catalogue end up in the descriptors of a
 * schema. One group feeds stored default definitions to the parser and compares the type and text
 * that come out. The other checks the catalogue statement itself, then loads its rows through a
 * fake connection that looks up answers by the exact statement text. Rows are matched to
 * descriptors by column name, so the order of either side does not matter. An error of the
 * connection is expected to reach the caller.
 */
#include "MSS/mss_cdet.h"

#include <gtest/gtest.h>

#include "MSS/writer_fakes.h"

namespace {

using writer_test::engine_scope;
using writer_test::fake_conn;
using writer_test::row;

// The name is a filler; the tests vary the type, which decides how a stored default is read.
t_ftd typed(VARTYPE type, int32_t size = 0) { return t_ftd(size, L"c", type, false, false, ole_variant(), 0, L""); }

// A schema that deletes its descriptors at the end of the test.
struct owned_schema {
  ~owned_schema() { schema.reset(); }
  udb_schema schema{1};
};

TEST(MssDefValue, StoredTexts) {
  struct Case {
    const char* what;
    VARTYPE type;
    const wchar_t* stored;
    VARTYPE result_type;
    const wchar_t* result;
  };
  // Enclosing parentheses are removed while they form a pair: "((-1))" gives -1, but "(1) + (2)"
  // stays whole because its first and last parentheses do not belong together. A quoted text loses
  // its quotes and its doubled apostrophes. On a date column a function call is kept as text, with
  // now() turned into getdate(), and a text that is no date gives an empty value.
  const Case cases[] = {
      {"int", VT_I4, L"((0))", VT_I4, L"0"},
      {"negative", VT_I4, L"((-1))", VT_I4, L"-1"},
      {"text", VT_BSTR, L"('abc')", VT_BSTR, L"abc"},
      {"apostrophe", VT_BSTR, L"('it''s')", VT_BSTR, L"it's"},
      {"parenthesis in text", VT_BSTR, L"('a)')", VT_BSTR, L"a)"},
      {"getdate", VT_DATE, L"(getdate())", VT_BSTR, L"getdate()"},
      {"now", VT_DATE, L"(now())", VT_BSTR, L"getdate()"},
      {"utc", VT_DATE, L"(GetUtcDate())", VT_BSTR, L"GetUtcDate()"},
      {"sum stays", VT_BSTR, L"(1) + (2)", VT_BSTR, L"(1) + (2)"},
      {"not a date", VT_DATE, L"('nonsense')", VT_EMPTY, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ole_variant v = mss_table_get_def_value(typed(c.type), c.stored);
    EXPECT_EQ(v.get_type(), c.result_type);
    EXPECT_EQ(v.to_wstring(), c.result);
  }
  // A date literal becomes a real date value, unlike the function calls above. The type alone is
  // checked.
  ole_variant date = mss_table_get_def_value(typed(VT_DATE), L"('1999-12-31')");
  EXPECT_EQ(date.get_type(), VT_DATE);
}

// This text serves as the expected statement and as the key of the fake answers, so a changed
// space breaks both uses. The LEFT JOIN keeps columns that have no default.
const wchar_t kDetailsT[] =
    L"SELECT SC.name, t.name as type_name, SD.definition, SC.precision, SC.scale FROM sys.tables ST INNER JOIN "
    L"sys.columns SC ON ST.object_id = SC.object_id INNER JOIN sys.types t ON t.user_type_id = SC.user_type_id LEFT "
    L"JOIN sys.default_constraints SD ON ST.object_id = SD.parent_object_id AND SC.column_id = SD.parent_column_id "
    L"WHERE ST.name='T' and SCHEMA_NAME(ST.schema_id)='dbo'";

TEST(MssInitSchema, StatementQuotesNames) {
  EXPECT_EQ(mss_column_details_text(L"T", L"dbo"), kDetailsT);
  // The apostrophe in the name is doubled, and an empty schema name drops the schema condition
  // altogether.
  const std::wstring q = mss_column_details_text(L"O'Brien", L"");
  EXPECT_NE(q.find(L"WHERE ST.name='O''Brien'"), std::wstring::npos);
  EXPECT_EQ(q.find(L"SCHEMA_NAME"), std::wstring::npos);
}

TEST(MssInitSchema, RowsMatchedByName) {
  engine_scope scope;
  fake_conn conn;
  // Rows in another order than the schema, one name the schema lacks.
  conn.answers[kDetailsT] = {
      row{ole_variant(L"when"), ole_variant(L"datetime"), ole_variant(L"(getutcdate())"), ole_variant(0),
          ole_variant(0)},
      row{ole_variant(L"amount"), ole_variant(L"decimal"), ole_variant(), ole_variant(12), ole_variant(3)},
      row{ole_variant(L"id"), ole_variant(L"int identity"), ole_variant(), ole_variant(10), ole_variant(0)},
      row{ole_variant(L"ghost"), ole_variant(L"int"), ole_variant(L"((1))"), ole_variant(10), ole_variant(0)},
      row{ole_variant(L"NAME"), ole_variant(L"nvarchar"), ole_variant(L"('too long')"), ole_variant(0),
          ole_variant(0)},
      row{ole_variant(L"at"), ole_variant(L"datetimeoffset"), ole_variant(), ole_variant(0), ole_variant(0)},
      row{ole_variant(L"n"), ole_variant(L"int"), ole_variant(L"((-1))"), ole_variant(10), ole_variant(0)},
  };
  owned_schema owned;
  udb_schema& schema = owned.schema;
  // The descriptors are allocated here and released through `owned`, also when a check ends the
  // test early.
  schema.push_back(new t_ftd(0, L"id", VT_I4, false, false, ole_variant(), 0, L""));
  schema.push_back(new t_ftd(3, L"name", VT_BSTR, false, false, ole_variant(), 0, L""));
  schema.push_back(new t_ftd(0, L"amount", VT_DECIMAL, false, false, ole_variant(), 0, L""));
  schema.push_back(new t_ftd(0, L"when", VT_DATE, false, false, ole_variant(), 1, L""));
  schema.push_back(new t_ftd(0, L"at", VT_BSTR, false, false, ole_variant(), 0, L""));
  schema.push_back(new t_ftd(0, L"n", VT_I4, false, false, ole_variant(), 0, L""));
  mss_table_init_schema(conn, L"[dbo].[T]", schema);
  // One statement serves the whole table, and the bracketed name has been split into the schema
  // and table names it filters on.
  EXPECT_EQ(conn.sent, (std::vector<std::wstring>{kDetailsT}));
  // The flag comes from the type name "int identity"; the descriptor was built without it.
  EXPECT_TRUE(schema[0]->identity);
  // The row is named "NAME" and the descriptor "name", so matching ignores case. The default 'too
  // long' has 8 characters and the column holds 3.
  EXPECT_EQ(schema[1]->default_value.get_type(), VT_EMPTY);  // longer than the column: dropped
  EXPECT_EQ(schema[2]->precision, 12);
  EXPECT_EQ(schema[2]->scale, 3);
  EXPECT_EQ(schema[3]->default_value.to_wstring(), L"getutcdate()");
  // 9 is 1 | 8, so the 1 this column was built with is still present after the details are read.
  EXPECT_EQ(schema[3]->dw_reserved, 9);
  // The descriptor started as text; the type name datetimeoffset turns it into a date column.
  EXPECT_EQ(schema[4]->type, VT_DATE);
  EXPECT_EQ(schema[4]->dw_reserved, 0x10);
  EXPECT_EQ(schema[5]->default_value.to_long(), -1);
  EXPECT_FALSE(schema[5]->identity);
}

// The refused statement must surface as odb_exception, so that a caller does not go on with a
// schema that lacks its details.
TEST(MssInitSchema, FailurePassesOn) {
  engine_scope scope;
  fake_conn conn;
  conn.refused.insert(kDetailsT);
  udb_schema schema(1);
  EXPECT_THROW(mss_table_init_schema(conn, L"[dbo].[T]", schema), odb_exception);
}

}  // namespace
