/*
 * Pins the SQL text that the writer builds from single columns and values: native type names,
 * literals, quoting, plain defaults, generated index names and split table names. Most tests are
 * tables of input and exact expected text, in which stray blanks count. Text types and literals
 * depend on the current engine settings, so those tests hold an engine_scope, and two tests leave
 * it out to show which calls insist on one. Index names come from one counter shared by all
 * threads, so their test relies on no earlier call in the same process.
 */
#include "MSS/mss_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "MSS/writer_fakes.h"
#include "TK/tk_excep.h"

namespace {

using writer_test::engine_scope;

// A nullable column without default or native type, so that the type, size and marker alone decide
// the result.
t_ftd column(VARTYPE type, int32_t size, int32_t dw_reserved = 0) {
  return t_ftd(size, L"c", type, false, false, ole_variant(), dw_reserved, L"");
}

// These limits lie one below those of odb_column_type_text: 8000 bytes and 4000 characters already
// give MAX here. The blanks after VARBINARY(n) and NVARCHAR(n) and before uniqueidentifier are
// part of the result, and callers that join the text carry them along.
TEST(MssNativeType, TypeTable) {
  engine_scope scope;
  struct Case {
    const char* what;
    t_ftd col;
    const wchar_t* expected;
  };
  t_ftd decimal38 = column(VT_DECIMAL, 0);
  decimal38.precision = 38;
  decimal38.scale = 4;
  // Copied once precision and scale are set, so that only the step from 38 to 39 separates NUMERIC
  // from FLOAT.
  t_ftd decimal39 = decimal38;
  decimal39.precision = 39;
  t_ftd identity = column(VT_I4, 0);
  identity.identity = true;
  t_ftd identity8 = column(VT_I8, 0);
  identity8.identity = true;
  t_ftd custom = column(VT_I4, 0);
  // A native type name overrides the VARTYPE: this VT_I4 column comes out as geography, not INT.
  custom.native_type = L"geography";
  const Case cases[] = {
      {"decimal 38,4", decimal38, L"NUMERIC(38,4)"},
      {"decimal 39", decimal39, L"FLOAT"},
      {"decimal 0,0", column(VT_DECIMAL, 0), L"FLOAT"},
      {"binary 7999", column(VT_ARRAY_UI1, 7999), L"VARBINARY(7999) "},
      {"binary 8000", column(VT_BLOB, 8000), L"VARBINARY(MAX)"},
      {"text 3999", column(VT_BSTR, 3999), L"NVARCHAR(3999) "},
      {"text 4000", column(VT_BSTR, 4000), L"NVARCHAR(MAX)"},
      {"text 0", column(VT_BSTR, 0), L"NVARCHAR(MAX)"},
      {"guid", column(VT_BSTR, 3999, 1), L" uniqueidentifier"},
      {"identity int", identity, L"INT IDENTITY"},
      {"identity bigint", identity8, L"BIGINT IDENTITY"},
      {"small int", column(VT_I2, 0), L"INT"},
      {"real", column(VT_R4, 0), L"REAL"},
      {"single double", column(VT_R8, 0, 1), L"REAL"},
      {"double", column(VT_R8, 0), L"FLOAT"},
      {"offset date", column(VT_DATE, 0, 0x11), L"DATETIMEOFFSET"},
      {"pure date", column(VT_DATE, 0, 2), L"DATE"},
      {"pure time", column(VT_DATE, 0, 3), L"TIME"},
      {"date and time", column(VT_DATE, 0, 1), L"DATETIME2"},
      {"bool", column(VT_BOOL, 0), L"BIT"},
      {"custom", custom, L"geography"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(mss_get_native_type(c.col), c.expected);
  }
}

TEST(MssNativeType, NarrowTextWithoutUnicode) {
  engine_scope scope;
  // Without Unicode both halves change together: the column type loses its N, and so does the
  // literal's prefix.
  scope.engine.unicode = false;
  EXPECT_EQ(mss_get_native_type(column(VT_BSTR, 10)), L"VARCHAR(10) ");
  EXPECT_EQ(mss_get_native_type(column(VT_BSTR, 0)), L"VARCHAR(MAX)");
  EXPECT_EQ(to_mssql_str(L"x", VT_BSTR), L"'x'");
}

TEST(MssNativeType, TextNeedsEngine) {
  // No engine_scope here: a text column needs the engine's Unicode setting to choose its type,
  // while an integer does not.
  EXPECT_THROW(mss_get_native_type(column(VT_BSTR, 10)), tk_mail_assertion);
  EXPECT_EQ(mss_get_native_type(column(VT_I4, 0)), L"INT");
}

TEST(MssLiteral, Texts) {
  engine_scope scope;
  struct Case {
    const wchar_t* text;
    VARTYPE type;
    const wchar_t* expected;
  };
  // The type decides the wrapping, but quotes are doubled even in an unquoted number. A text
  // starting with "guid {" keeps the 36 characters after the brace, and the quote among them is
  // doubled afterwards. Binary text passes bare when it is hexadecimal with a 0x prefix or all
  // digits, a single character gives 0x, and the rest is quoted. Eight zeros for a date mean day
  // zero of OLE dates, 1899-12-30, and a time part is added when six more digits follow.
  const Case cases[] = {
      {L"it's", VT_BSTR, L"N'it''s'"},
      {L"it's", VT_I4, L"it''s"},
      {L"", VT_BSTR, L"''"},
      {L"", VT_I4, L"''"},
      {L"", VT_DATE, L"''"},
      {L"12", VT_I4, L"12"},
      {L"6F9619FF-8B86-D011-B42D-00C04FC964FF", VT_BSTR, L"'6F9619FF-8B86-D011-B42D-00C04FC964FF'"},
      {L"guid {abc'); DROP TABLE t; --12345678901234", VT_BSTR, L"'abc''); DROP TABLE t; --1234567890123'"},
      {L"0xABcd09", VT_ARRAY_UI1, L"0xABcd09"},
      {L"0X1f", VT_BLOB, L"0X1f"},
      {L"12345", VT_BLOB, L"12345"},
      {L"0xZZ", VT_BLOB, L"'0xZZ'"},
      {L"ab'c", VT_BLOB, L"'ab''c'"},
      {L"7", VT_BLOB, L"0x"},
      {L"00000000", VT_DATE, L"'1899-12-30'"},
      {L"00000000123000", VT_DATE, L"'1899-12-30 12:30:00'"},
      {L"20240131", VT_DATE, L"'2024-01-31'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)) << " type " << c.type);
    EXPECT_EQ(to_mssql_str(c.text, c.type), c.expected);
  }
}

// Even a number needs the engine here, unlike in mss_get_native_type.
TEST(MssLiteral, NeedsEngine) { EXPECT_THROW(to_mssql_str(L"x", VT_I4), tk_mail_assertion); }

TEST(MssSafeVariant, DoublesClamped) {
  struct Case {
    double in;
    double out;
  };
  // SQL Server's FLOAT has no denormal numbers, so 1e-320 moves to the smallest magnitude it
  // takes, 2.23e-308, with the sign kept. Zero itself must stay zero.
  const Case cases[] = {{1e-320, 2.23e-308}, {-1e-320, -2.23e-308}, {0.0, 0.0}, {1.5, 1.5}, {-2.5, -2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    ole_variant v = mssql_get_safe_variant(ole_variant(c.in));
    EXPECT_EQ(v.get_type(), VT_R8);
    EXPECT_EQ(v.to_double(), c.out);
  }
  // NaN has no FLOAT counterpart and becomes the lowest value of the range. Variants that are not
  // doubles pass through unchanged.
  EXPECT_EQ(mssql_get_safe_variant(ole_variant(std::nan(""))).to_double(), -1.79e308);
  EXPECT_EQ(mssql_get_safe_variant(ole_variant(L"x")).to_wstring(), L"x");
}

TEST(MssFieldLiteral, NullsAndDefaults) {
  engine_scope scope;
  t_ftd nullable = column(VT_I4, 0);
  t_ftd not_null_int = t_ftd(0, L"c", VT_I4, true, false, ole_variant(0), 0, L"");
  t_ftd not_null_text = t_ftd(10, L"c", VT_BSTR, true, false, ole_variant(), 0, L"");
  t_ftd not_null_bin = t_ftd(10, L"c", VT_ARRAY_UI1, true, false, ole_variant(), 0, L"");
  udb_field empty(L"c", 0, ole_variant());
  // An empty value becomes NULL only if the column permits it. Otherwise the default is used, or
  // without one an empty literal that fits the type: '' for text and 0x for binary.
  EXPECT_EQ(mss_get_fld_append_str(&empty, &nullable), L"NULL");
  EXPECT_EQ(mss_get_fld_append_str(&empty, &not_null_int), L"0");
  EXPECT_EQ(mss_get_fld_append_str(&empty, &not_null_text), L"''");
  EXPECT_EQ(mss_get_fld_append_str(&empty, &not_null_bin), L"0x");
  udb_field text(L"c", 6, ole_variant(std::wstring(L"O'Hara")));
  // The column is VT_I4, yet the literal is quoted as text: the value's own type decides, not the
  // column's.
  EXPECT_EQ(mss_get_fld_append_str(&text, &nullable), L"N'O''Hara'");
  udb_field empty_text(L"c", 0, ole_variant(std::wstring()));
  // An empty string is a value, not a null, even with field size 0.
  EXPECT_EQ(mss_get_fld_append_str(&empty_text, &nullable), L"''");
  udb_field number(L"c", 4, ole_variant(1));
  EXPECT_EQ(mss_get_fld_append_str(&number, &nullable), L"1");
  EXPECT_THROW(mss_get_fld_append_str(nullptr, &nullable), tk_mail_assertion);
  EXPECT_THROW(mss_get_fld_append_str(&number, nullptr), tk_mail_assertion);
}

TEST(MssWordTest, PrefixMatch) {
  icomparer now(L"now");
  // A match needs at least one character after the word, so a bare "now" at the end of the text
  // gives -1. Case is ignored, and "nowhere" matches because no word boundary is asked for.
  EXPECT_EQ(now.compare(L"now", 0), -1);
  EXPECT_EQ(now.compare(L"NOW()", 0), 0);
  EXPECT_EQ(now.compare(L"x nowhere", 2), 0);
  EXPECT_NE(now.compare(L"x abc()", 2), 0);
}

TEST(MssIndexName, CountsAcrossThreads) {
  std::wstring a;
  std::wstring b;
  std::thread t1([&] { a = gen_idx_name2(); });
  std::thread t2([&] { b = gen_idx_name2(); });
  t1.join();
  t2.join();
  // Either thread may draw first, so the names are compared as a set; a lost update would give
  // both the same name.
  EXPECT_EQ((std::set<std::wstring>{a, b}), (std::set<std::wstring>{L"IDX_1", L"IDX_2"}));
  EXPECT_EQ(gen_idx_name2(), L"IDX_3");
}

TEST(MssQuoting, LiteralsAndPlainDefaults) {
  EXPECT_EQ(mss_double_quotes(L"a'b''"), L"a''b''''");
  EXPECT_EQ(mss_quote_literal(L"it's"), L"'it''s'");
  struct Case {
    const wchar_t* text;
    bool plain;
  };
  // Plain means an optional sign, digits and an optional fraction, or one of a few function names
  // as the whole text. A digit must come first, so 3. passes and .5 does not. Brackets and
  // exponents are refused, too.
  const Case cases[] = {{L"1", true},          {L"-12.5", true},       {L"+3", true},
                        {L"3.", true},         {L"getdate()", true},   {L"GETUTCDATE()", true},
                        {L"current_timestamp", true}, {L"NEWID()", true}, {L"", false},
                        {L"-", false},         {L".5", false},         {L"1e5", false},
                        {L"1; DROP TABLE t", false}, {L"(1)", false},  {L"getdate() --", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    EXPECT_EQ(mss_is_plain_default(c.text), c.plain);
  }
}

TEST(MssRealName, BracketsUndoubled) {
  engine_scope scope;
  std::wstring table;
  std::wstring schema;
  // The table comes first among the output arguments, although the schema comes first in the text.
  // Doubled closing brackets become single again.
  mss_split_real_name(L"[sa]]les].[a]]b]", table, schema);
  EXPECT_EQ(table, L"a]b");
  EXPECT_EQ(schema, L"sa]les");
  mss_split_real_name(L"sales.T", table, schema);
  EXPECT_EQ(table, L"T");
  EXPECT_EQ(schema, L"sales");
}

}  // namespace
