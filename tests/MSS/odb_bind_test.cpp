/*
 * Checks the way of a result column from driver to program: the driver's SQL type becomes a
 * DBTYPE, the DBTYPE decides buffer size and C type of the binding, and the fetched text becomes a
 * typed field. The way back, from a column descriptor to a DBTYPE, is checked too. Both directions
 * use a small mark beside the VARTYPE, since dates, times and timestamps share VT_DATE. Tests
 * whose results depend on the engine keep an engine_state alive around the calls, because the
 * static functions of odb_record get no engine as an argument.
 */
#include "MSS/odb_bind.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MSS/mss_engine.h"
#include "UDB/udb_db.h"
#include "UDB/udb_rs.h"

namespace {

// An opener that only answers which kind of driver it used.
class native_opener : public mss_source_opener {
 public:
  explicit native_opener(bool native) : native_(native) {}
  // Gives no data source: engine_state marks its engine connected by itself, so the tests need no
  // connection from here.
  std::unique_ptr<mss_data_source> open(const std::wstring&, const std::wstring&, const std::wstring&,
                                        const std::wstring&, bool) override {
    return nullptr;
  }
  bool native_client() const override { return native_; }

 private:
  bool native_;
};

// A connected engine of the version, with or without a native driver.
class engine_state {
 public:
  // Version and connected flag are set directly in place of a real connect. The driver kind is
  // seen only through the opener: at version 15 DBTYPE_DBDATE gets mark 2 with a native driver and
  // 0 without.
  engine_state(mss_version version, bool native) : engine_(1) {
    engine_.set_opener(std::make_unique<native_opener>(native));
    engine_.version = version;
    engine_.connected = true;
  }
  mss_engine& engine() { return engine_; }

 private:
  mss_engine engine_;
};

odb_column_info column(DBTYPE type, uint64_t size, const wchar_t* name = L"c") {
  odb_column_info c;
  c.name = name;
  c.wType = type;
  c.ulColumnSize = size;
  return c;
}

// Text columns take two bytes per character and room for one more: size 10 gives (10 + 1) * 2 =
// 22. An unlimited column gets a capped buffer instead, 20000000 bytes as the only one of three
// columns, but 10000000 when twenty of them share the row.
TEST(OdbBinding, SizesAndTheCap) {
  std::vector<odb_column_info> three = {column(DBTYPE_I4, 4), column(DBTYPE_WSTR, ODB_UNLIMITED),
                                        column(DBTYPE_WSTR, 10)};
  odb_accessor acc;
  acc.bind(3, &three);
  EXPECT_EQ(acc.bindings[0].cbMaxLen, 52u);
  EXPECT_EQ(acc.bindings[1].cbMaxLen, 20000000u);
  EXPECT_EQ(acc.bindings[2].cbMaxLen, 22u);
  EXPECT_EQ(acc.bindings[1].wType, SQL_C_WCHAR);

  std::vector<odb_column_info> twenty(20, column(DBTYPE_WSTR, ODB_UNLIMITED));
  // Binding again replaces the earlier bindings: if the first three were kept, the 52 bytes of the
  // integer column would fail the loop.
  acc.bind(20, &twenty);
  for (const odb_binding& b : acc.bindings) EXPECT_EQ(b.cbMaxLen, 10000000u);

  struct Case {
    DBTYPE type;
    uint64_t size;
    uint32_t bytes;
  };
  // Numbers are sized by type and not by column size: sizes 1 and 19 both give 52. A GUID needs 78
  // bytes, (38 + 1) * 2, for its 36 characters, two braces and a terminator. XML reports size 0
  // and gets the same cap as an unlimited text.
  const Case cases[] = {
      {DBTYPE_BOOL, 1, 52},       {DBTYPE_I8, 19, 52},         {DBTYPE_NUMERIC, 18, 102},
      {DBTYPE_DBDATE, 10, 102},   {DBTYPE_GUID, 16, 78},       {DBTYPE_BYTES, 16, 66},
      {DBTYPE_STR, 30, 62},       {DBTYPE_XML, 0, 20000000},   {DBTYPE_DBTIME, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<odb_column_info> one = {column(c.type, c.size)};
    acc.bind(1, &one);
    EXPECT_EQ(acc.get_bind_size(0), c.bytes);
    // Of these types just DBTYPE_BYTES is fetched raw. Numbers, dates and GUIDs arrive as wide
    // text, the form that get_field parses.
    EXPECT_EQ(acc.bindings[0].wType, c.type == DBTYPE_BYTES ? SQL_C_BINARY : SQL_C_WCHAR);
  }
}

// A null column list with a count of 1, and a size asked for before any binding, are assertions. A
// count of 0 is valid and leaves no bindings.
TEST(OdbBinding, WithoutColumnsOrBinding) {
  odb_accessor acc;
  EXPECT_THROW(acc.bind(1, nullptr), tk_mail_assertion);
  EXPECT_THROW(acc.get_bind_size(0), tk_mail_assertion);
  std::vector<odb_column_info> none;
  acc.bind(0, &none);
  EXPECT_TRUE(acc.bindings.empty());
}

// The expected values are written as numbers, so a changed DBTYPE constant fails here too. Several
// SQL types share one result: a variant is read as wide text, 130, just like SQL_WVARCHAR.
TEST(OdbBinding, DriverTypesMapToDbtypes) {
  struct Case {
    SQLSMALLINT sql;
    DBTYPE db;
  };
  const Case cases[] = {
      {SQL_SMALLINT, 2},   {SQL_INTEGER, 3},      {SQL_REAL, 4},          {SQL_FLOAT, 5},       {SQL_DOUBLE, 5},
      {SQL_BIT, 11},       {SQL_TINYINT, 17},     {SQL_BIGINT, 20},       {SQL_NUMERIC, 131},   {SQL_DECIMAL, 131},
      {SQL_TYPE_DATE, 133}, {ODB_SQL_SS_TIME2, 145}, {SQL_TYPE_TIMESTAMP, 135}, {ODB_SQL_SS_TIMESTAMPOFFSET, 146},
      {ODB_SQL_SS_XML, 141}, {SQL_WVARCHAR, 130}, {SQL_WLONGVARCHAR, 130}, {SQL_VARCHAR, 129}, {SQL_LONGVARCHAR, 129},
      {SQL_GUID, 72},      {SQL_VARBINARY, 128},  {SQL_LONGVARBINARY, 128}, {ODB_SQL_SS_VARIANT, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(odb_dbtype_of(c.sql), c.db);
  }
}

// The mark keeps what the VARTYPE loses: 1 for a timestamp, 2 for a date, 3 for a time, all
// VT_DATE. A date gets its 2 only with a native driver and a recent enough version; version 4, or
// version 15 without the native driver, gives 0.
TEST(OdbBinding, VartypesAndMarks) {
  struct Case {
    DBTYPE type;
    mss_version version;
    bool native;
    VARTYPE vt;
    int32_t mark;
  };
  const Case cases[] = {
      {DBTYPE_I4, 15, true, VT_I4, 0},          {DBTYPE_NUMERIC, 15, true, VT_DECIMAL, 0},
      {DBTYPE_DBDATE, 15, true, VT_DATE, 2},    {DBTYPE_DBDATE, 15, false, VT_DATE, 0},
      {DBTYPE_DBDATE, 4, true, VT_DATE, 0},     {DBTYPE_DBTIME2, 15, true, VT_DATE, 3},
      {DBTYPE_DBTIMESTAMP, 4, false, VT_DATE, 1}, {DBTYPE_DBTIMESTAMPOFFSET, 15, true, VT_DATE, 1},
      {DBTYPE_XML, 15, true, VT_BSTR, 11},      {DBTYPE_WSTR, 15, true, VT_BSTR, 0},
      {DBTYPE_GUID, 15, true, VT_BSTR, 1},      {DBTYPE_BYTES, 15, true, VT_ARRAY_UI1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " v" << c.version << " native " << c.native);
    engine_state state(c.version, c.native);
    // Reset for each case, so that no mark is carried over from the case before.
    int32_t mark = 0;
    EXPECT_EQ(odb_record::get_vartype(c.type, 0, 0, mark), c.vt);
    EXPECT_EQ(mark, c.mark);
  }
}

// The marks of get_vartype are read back here as `reserved`. Types without a direct match widen:
// VT_UI2 goes to DBTYPE_I4, since 65535 does not fit a signed 16-bit integer. A decimal stays
// DBTYPE_NUMERIC at precision 38, but 0 and 39 fall back to DBTYPE_R8. The native type name is
// matched whatever its case and with a length behind it, as in VarChar(10).
TEST(OdbBinding, DbtypesOfDescriptors) {
  engine_state state(15, true);
  struct Case {
    VARTYPE vt;
    int32_t reserved;
    int32_t precision;
    const wchar_t* native_type;
    bool unicode;
    DBTYPE db;
  };
  const Case cases[] = {
      {VT_I1, 0, 0, L"", true, DBTYPE_I2},          {VT_UI2, 0, 0, L"", true, DBTYPE_I4},
      {VT_R4, 0, 0, L"", true, DBTYPE_R8},          {VT_DATE, 2, 0, L"", true, DBTYPE_DATE},
      {VT_DATE, 3, 0, L"", true, DBTYPE_DBTIME2},   {VT_DATE, 1, 0, L"", true, DBTYPE_DBTIMESTAMP},
      {VT_BSTR, 1, 0, L"", true, DBTYPE_GUID},      {VT_BSTR, 0, 0, L"VarChar(10)", true, DBTYPE_STR},
      {VT_BSTR, 0, 0, L"nvarchar", true, DBTYPE_WSTR}, {VT_BSTR, 0, 0, L"nvarchar", false, DBTYPE_STR},
      {VT_DECIMAL, 0, 38, L"", true, DBTYPE_NUMERIC}, {VT_DECIMAL, 0, 0, L"", true, DBTYPE_R8},
      {VT_DECIMAL, 0, 39, L"", true, DBTYPE_R8},    {VT_UI8, 0, 0, L"", true, DBTYPE_R8},
      {VT_ARRAY_UI1, 0, 0, L"", true, DBTYPE_BYTES}, {VT_NULL, 0, 0, L"", false, DBTYPE_STR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vt << " " << c.reserved << " " << c.precision);
    // One engine serves all cases, so each sets the flag anew: nvarchar becomes DBTYPE_WSTR with
    // it and DBTYPE_STR without.
    state.engine().unicode = c.unicode;
    t_ftd d(0, L"c", c.vt, false, false, ole_variant(), c.reserved, c.native_type);
    d.precision = c.precision;
    EXPECT_EQ(odb_record::get_oledb_type(d), c.db);
  }
}

// The last argument of get_field is the text's length in bytes at two per character: the braced
// GUID has 38 characters, hence 76. The braces are dropped, so both spellings read the same.
TEST(OdbBinding, FieldsFromTexts) {
  engine_state state(15, true);
  std::unique_ptr<odb_field> guid(odb_record::get_field(column(DBTYPE_GUID, 16), L"{6F9619FF-8B86-D011-B42D-00C04FC964FF}", 76));
  EXPECT_EQ(guid->get_type(), VT_BSTR);
  EXPECT_EQ(guid->to_wstring(), L"6F9619FF-8B86-D011-B42D-00C04FC964FF");
  std::unique_ptr<odb_field> bare(odb_record::get_field(column(DBTYPE_GUID, 16), L"6F9619FF-8B86-D011-B42D-00C04FC964FF", 72));
  EXPECT_EQ(bare->to_wstring(), L"6F9619FF-8B86-D011-B42D-00C04FC964FF");
  // The field reports the 16 of its column, not the 72 bytes of its text.
  EXPECT_EQ(bare->size, 16u);

  // The fraction is filled up to six digits, so .5 reads back as .500000.
  std::unique_ptr<odb_field> stamp(odb_record::get_field(column(DBTYPE_DBTIMESTAMP, 23), L"2020-01-15 10:30:45.5", 42));
  EXPECT_EQ(stamp->get_type(), VT_DATE);
  EXPECT_EQ(stamp->to_wstring(), L"2020-01-15 10:30:45.500000");

  // An empty text for a number column gives an empty value, not 0.
  std::unique_ptr<odb_field> empty_int(odb_record::get_field(column(DBTYPE_I4, 4), L"", 0));
  EXPECT_EQ(empty_int->get_type(), VT_EMPTY);
  std::unique_ptr<odb_field> number(odb_record::get_field(column(DBTYPE_NUMERIC, 10), L"12.25", 10));
  EXPECT_EQ(number->get_type(), VT_DECIMAL);
  EXPECT_EQ(number->size, 10u);

  // A text keeps what follows a NUL: its reader decides what that reads as.
  const std::wstring with_nul(L"a\0b", 3);
  // Six bytes are the three characters a, NUL and b; a length taken up to the NUL would lose the
  // last one.
  std::unique_ptr<odb_field> text(odb_record::get_field(column(DBTYPE_WSTR, 0), with_nul, 6));
  EXPECT_EQ(text->get_type(), VT_BSTR);
  EXPECT_EQ(text->variant.bstrVal, with_nul);
}

}  // namespace
