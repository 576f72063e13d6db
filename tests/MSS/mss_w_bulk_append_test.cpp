// Bulk append: the forms each column's value takes on its way to the sink.
#include <gtest/gtest.h>

#include "MSS/mss_bapp.h"
#include "mss_w_bulk_support.h"

namespace {

using namespace bulk_test;

// Ties a table, an environment and a recording sink together. The sink's columns are worked out in
// the constructor, so the table must have all its columns before this is built.
struct loaded {
  explicit loaded(table& t, const mss_bulk_env& env = new_server())
      : env(env), sink(mss_bulk_columns(t.schema, env)), t(t) {}
  // Returns a reference into sink.rows, so it must not outlive this object. If mss_bulk_append()
  // throws, the exception passes through and no row is returned.
  const std::vector<bulk_value>& append(std::vector<ole_variant> values) {
    udb_record record = make_record(t, values);
    mss_bulk_append(sink, t.schema, record, env);
    return sink.rows.back();
  }
  mss_bulk_env env;
  recording_bulk_sink sink;
  table& t;
};

TEST(BulkAppend, NullInNotNullColumnTakesDefaultOrZero) {
  table t;
  t.add(L"with_default", VT_I4).b_not_null = true;
  t.columns[0]->default_value = ole_variant(5);
  t.add(L"no_default", VT_I4).b_not_null = true;
  t.add(L"nullable", VT_I4);
  t.add(L"text", VT_BSTR, 10).b_not_null = true;
  loaded l(t);
  // Calls mss_bulk_append() directly because the record itself is checked afterwards. The second
  // value is an empty variant, not null_value(), and must be treated as missing as well.
  udb_record record = make_record(t, {null_value(), ole_variant(), null_value(), null_value()});
  mss_bulk_append(l.sink, t.schema, record, l.env);
  const std::vector<bulk_value>& row = l.sink.rows.at(0);
  EXPECT_EQ(value_as<int32_t>(row[0]), 5);
  EXPECT_EQ(record[0]->to_long(), 5) << "the caller's record takes the default";
  EXPECT_FALSE(row[1].is_null);
  EXPECT_EQ(value_as<int32_t>(row[1]), 0);
  EXPECT_TRUE(row[2].is_null);
  // Missing text in a NOT NULL column without a default goes as an empty string, the counterpart
  // of 0 for the number above.
  EXPECT_FALSE(row[3].is_null);
  EXPECT_TRUE(row[3].bytes.empty());
}

TEST(BulkAppend, ZeroDateBecomesDayZeroOfTheCalendar) {
  table t;
  t.add(L"d", VT_DATE).dw_reserved = UDB_DATE_ONLY;
  t.add(L"ts", VT_DATE).dw_reserved = UDB_DATE_TIME;
  // Only the hour is set, so the value has a time but no date. The date part becomes 1899-12-30,
  // day zero of OLE automation dates.
  SYSTEMTIME zero;
  zero.wHour = 7;
  loaded l(t);
  const std::vector<bulk_value>& row = l.append({ole_variant(zero), ole_variant(zero)});
  DBDATE date = value_as<DBDATE>(row[0]);
  EXPECT_EQ(row[0].length, 6u);
  EXPECT_EQ(date.year, 1899);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.day, 30);
  DBTIMESTAMP ts = value_as<DBTIMESTAMP>(row[1]);
  EXPECT_EQ(row[1].length, 16u);
  EXPECT_EQ(ts.year, 1899);
  EXPECT_EQ(ts.month, 12);
  EXPECT_EQ(ts.day, 30);
  EXPECT_EQ(ts.hour, 7) << "the time is kept";
}

TEST(BulkAppend, OldServersGetTimestampsForDatesAndTimes) {
  table t;
  t.add(L"d", VT_DATE).dw_reserved = UDB_DATE_ONLY;
  t.add(L"t", VT_DATE).dw_reserved = UDB_TIME_ONLY;
  mss_bulk_env old_server = new_server();
  old_server.version = MSS_2005;
  // Either environment must give timestamps. The second has version MSS_2019 but false in its last
  // field, so a recent version by itself is not enough for the separate date and time types.
  for (const mss_bulk_env& env : {old_server, mss_bulk_env{MSS_2019, true, true, false}}) {
    std::vector<bulk_column> columns = mss_bulk_columns(t.schema, env);
    EXPECT_EQ(columns[0].type, DBTYPE_DBTIMESTAMP);
    EXPECT_EQ(columns[1].type, DBTYPE_DBTIMESTAMP);
  }
  std::vector<bulk_column> columns = mss_bulk_columns(t.schema, new_server());
  EXPECT_EQ(columns[0].type, DBTYPE_DBDATE);
  EXPECT_EQ(columns[1].type, DBTYPE_DBTIME2);
  EXPECT_EQ(columns[1].scale, 4);
}

// The fraction counts billionths of a second. Up to three digits are plain milliseconds, so 5
// gives 5000000; longer values are read as decimal digits of a second, so 1234 means 0.1234 s and
// 12345 means 0.12345 s.
TEST(BulkAppend, MillisecondsGiveTheTimeFraction) {
  struct {
    uint16_t milliseconds;
    uint32_t fraction;
  } cases[] = {{5, 5000000}, {1234, 123400000}, {12345, 123450000}};
  table t;
  t.add(L"t", VT_DATE).dw_reserved = UDB_TIME_ONLY;
  loaded l(t);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.milliseconds);
    SYSTEMTIME st;
    st.wHour = 10;
    st.wMilliseconds = c.milliseconds;
    EXPECT_EQ(mss_bulk_time(st).fraction, c.fraction);
    // The same fractions must come out of the timestamp conversion when its microseconds argument
    // is 0.
    SYSTEMTIME dated = st;
    dated.wYear = 2020;
    dated.wMonth = 1;
    dated.wDay = 2;
    EXPECT_EQ(mss_bulk_timestamp(dated, 0).fraction, c.fraction);
  }
  SYSTEMTIME st;
  st.wYear = 2020;
  st.wMonth = 1;
  st.wDay = 2;
  st.wMilliseconds = 5;
  // Sends the value through the whole append: the time column takes only the time of a dated
  // value, and its 5 ms survive.
  DBTIME2 time = value_as<DBTIME2>(l.append({ole_variant(st)})[0]);
  EXPECT_EQ(time.fraction, 5000000u);
  // 250 microseconds are 250000 billionths; the 5 ms in st are replaced, not added.
  EXPECT_EQ(mss_bulk_timestamp(st, 250).fraction, 250000u) << "microseconds win over milliseconds";
}

TEST(BulkAppend, YearsAfter9999AreCut) {
  SYSTEMTIME st;
  st.wYear = 10000;
  st.wMonth = 3;
  st.wDay = 4;
  EXPECT_EQ(mss_bulk_date(st).year, 9999);
  EXPECT_EQ(mss_bulk_timestamp(st, 0).year, 9999);
}

// The value is -12.34, stored as 1234 with scale 2. The precision sent is 38 although the column
// says 10, while the scale stays 2.
TEST(BulkAppend, NegativeDecimalGoesWithPrecision38) {
  table t;
  t.add(L"n", VT_DECIMAL);
  t.columns[0]->precision = 10;
  t.columns[0]->scale = 2;
  DECIMAL value;
  value.scale = 2;
  value.sign = DECIMAL_NEG;
  value.Lo64 = 1234;
  loaded l(t);
  const bulk_value& bound = l.append({ole_variant(value)})[0];
  ASSERT_EQ(bound.bytes.size(), sizeof(DB_NUMERIC));
  DB_NUMERIC numeric = value_as<DB_NUMERIC>(bound);
  EXPECT_EQ(numeric.precision, 38);
  EXPECT_EQ(numeric.scale, 2);
  // In DB_NUMERIC a sign of 0 means negative and 1 positive, unlike the DECIMAL_NEG flag set
  // above.
  EXPECT_EQ(numeric.sign, 0);
  // The magnitude is stored lowest byte first: 1234 is 4 * 256 + 210, so val[0] is 210, val[1] is
  // 4 and the rest are 0.
  EXPECT_EQ(numeric.val[0], 1234 & 0xFF);
  EXPECT_EQ(numeric.val[1], 1234 >> 8);
  for (int i = 2; i < 16; ++i) EXPECT_EQ(numeric.val[i], 0) << i;
}

TEST(BulkAppend, NumbersTakeTheirColumnsWidths) {
  table t;
  t.add(L"small", VT_I2);
  t.add(L"real", VT_R4).dw_reserved = 1;
  t.add(L"double", VT_R8);
  t.add(L"flag", VT_BOOL);
  t.add(L"byte", VT_UI1);
  t.add(L"big", VT_I8);
  t.add(L"money", VT_CY);
  CY money;
  // A CY counts ten-thousandths, so 12345 is 1.2345; the sink must get the raw integer, not a
  // rescaled amount.
  money.int64 = 12345;
  loaded l(t);
  // The values probe the widths: 200 does not fit a signed byte, 1 << 40 does not fit 32 bits, and
  // 1.5 and 2.25 are exact in binary, so they can be compared with ==.
  const std::vector<bulk_value>& row = l.append({ole_variant(int(-3)), ole_variant(1.5), ole_variant(2.25),
                                                 ole_variant(true), ole_variant(int(200)),
                                                 ole_variant(static_cast<long long>(1) << 40), ole_variant(money)});
  EXPECT_EQ(value_as<int16_t>(row[0]), -3);
  EXPECT_EQ(row[1].length, 4u);
  EXPECT_EQ(value_as<float>(row[1]), 1.5f);
  EXPECT_EQ(value_as<double>(row[2]), 2.25);
  EXPECT_EQ(row[3].bytes, std::vector<uint8_t>{1});
  EXPECT_EQ(row[4].bytes, std::vector<uint8_t>{200});
  EXPECT_EQ(value_as<int64_t>(row[5]), static_cast<int64_t>(1) << 40);
  EXPECT_EQ(value_as<int64_t>(row[6]), 12345);
}

// The row is still sent and nothing is thrown, but the 7 is replaced by an explicit null.
TEST(BulkAppend, BigintOnAVersion2ServerIsBoundNull) {
  table t;
  t.add(L"big", VT_I8);
  mss_bulk_env env;
  env.version = MSS_7;
  loaded l(t, env);
  l.append({ole_variant(static_cast<long long>(7))});
  EXPECT_TRUE(l.sink.rows.back()[0].is_null) << "not left with an earlier row's value";
}

TEST(BulkAppend, TextBindsAsItsColumnSays) {
  table t;
  t.add(L"n", VT_BSTR, 3, L"nvarchar");
  t.add(L"v", VT_BSTR, 3, L"varchar");
  // Size 0 marks a column without a length limit; it is bound as a stream, and its text is not
  // cut.
  t.add(L"long", VT_BSTR, 0, L"nvarchar");
  loaded l(t);
  const std::vector<bulk_value>& row = l.append({ole_variant(L"abcd"), ole_variant(L"\u00e9te"), ole_variant(L"xy")});
  EXPECT_EQ(row[0].bytes, (std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0})) << "cut to 3 UTF-16 units";
  // In UTF-8 the text is C3 A9 74 65, four bytes. The limit of 3 counts bytes, not characters, so
  // only the final "e" is dropped.
  EXPECT_EQ(row[1].bytes, bytes_of("\xC3\xA9t")) << "cut to 3 bytes, not inside a character";
  EXPECT_EQ(l.sink.binding_type(3), MSS_DBTYPE_IUNKNOWN);
  EXPECT_EQ(row[2].bytes, (std::vector<uint8_t>{'x', 0, 'y', 0}));
}

TEST(BulkAppend, WithoutUnicodeWideColumnsTakeEightBitText) {
  table t;
  t.add(L"n", VT_BSTR, 3, L"nvarchar");
  mss_bulk_env env = new_server();
  env.unicode = false;
  loaded l(t, env);
  // The nvarchar column gets the two UTF-8 bytes of the character instead of the UTF-16 unit E9
  // 00.
  EXPECT_EQ(l.append({ole_variant(L"\u00e9")})[0].bytes, bytes_of("\xC3\xA9"));
}

TEST(BulkAppend, GuidGoesAsSixteenBytes) {
  table t;
  t.add(L"g", VT_BSTR, 36).dw_reserved = UDB_TEXT_GUID;
  loaded l(t);
  // With braces the text has 38 characters, more than the column's 36, and must still convert
  // whole. The first three groups are stored lowest byte first, so 00112233 becomes 33 22 11 00;
  // the last two keep their written order.
  const bulk_value& bound = l.append({ole_variant(L"{00112233-4455-6677-8899-AABBCCDDEEFF}")})[0];
  EXPECT_EQ(bound.bytes, (std::vector<uint8_t>{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB,
                                               0xCC, 0xDD, 0xEE, 0xFF}));
}

TEST(BulkAppend, TextThatHoldsNoGuidIsRefused) {
  table t;
  t.add(L"g", VT_BSTR, 36).dw_reserved = UDB_TEXT_GUID;
  loaded l(t);
  udb_record record = make_record(t, {ole_variant(L"not a guid")});
  try {
    mss_bulk_append(l.sink, t.schema, record, l.env);
    FAIL() << "sent";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 0);
  }
  // The conversion fails before the row reaches the sink, so no partial row is left behind.
  EXPECT_TRUE(l.sink.rows.empty());
}

// The declared column size picks the binding, not the length of the value: the same three bytes go
// directly for 8000 and as a stream for 8001 or for size 0. The bytes received must be equal
// either way.
TEST(BulkAppend, BinaryDirectUpTo8000ThenStream) {
  table t;
  t.add(L"b8000", VT_ARRAY_UI1, 8000);
  t.add(L"b8001", VT_ARRAY_UI1, 8001);
  t.add(L"bmax", VT_ARRAY_UI1, 0);
  std::vector<bulk_column> columns = mss_bulk_columns(t.schema, new_server());
  EXPECT_EQ(columns[0].type, DBTYPE_BYTES);
  EXPECT_EQ(columns[1].type, MSS_DBTYPE_IUNKNOWN);
  EXPECT_EQ(columns[2].type, MSS_DBTYPE_IUNKNOWN);
  const uint8_t data[] = {1, 2, 3};
  loaded l(t);
  const std::vector<bulk_value>& row = l.append({ole_variant(3u, data), ole_variant(3u, data), ole_variant(3u, data)});
  for (const bulk_value& value : row) EXPECT_EQ(value.bytes, std::vector<uint8_t>(data, data + 3));
}

// Binary data that is too long is refused, whereas text is cut to its column. Here 20 bytes meet a
// limit of 10.
TEST(BulkAppend, BinaryLongerThanItsColumnIsRefused) {
  table t;
  t.add(L"b", VT_ARRAY_UI1, 10);
  std::vector<uint8_t> twenty(20, 0xAB);
  loaded l(t);
  udb_record record = make_record(t, {ole_variant(20u, twenty.data())});
  try {
    mss_bulk_append(l.sink, t.schema, record, l.env);
    FAIL() << "no refusal";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 0);
    EXPECT_STREQ(e.what(), "Value of column 'b' does not fit the destination column.");
  }
  // Checks events rather than rows, so a batch call without a row would be noticed too.
  EXPECT_TRUE(l.sink.events.empty()) << "nothing sent";
}

// The limit is tested after a row is sent, so the row that crosses it still belongs to the batch
// being closed, and the byte count then starts again from 0.
TEST(BulkAppend, BatchFollowsTheRowThatReaches100000Bytes) {
  table t;
  t.add(L"b", VT_ARRAY_UI1, 8000);
  std::vector<uint8_t> block(8000, 1);
  loaded l(t);
  for (int i = 0; i < 13; ++i) l.append({ole_variant(8000u, block.data())});
  std::vector<std::wstring> expected(13, L"row");
  expected.push_back(L"batch");
  EXPECT_EQ(l.sink.events, expected) << "12 rows make 96000 bytes, the 13th 104000";
  EXPECT_EQ(l.sink.pending_bytes, 0);
}

}  // namespace
