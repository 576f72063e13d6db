// The FreeTDS bulk copy against the TDS test server: what the server
// receives for the values bound (scenario bulk.json).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MSS/mss_bapp.h"
#include "MSS/odb_errs.h"
#include "MSS/tds_fixture.h"
#include "MSS/writer_fakes.h"
#include "TK/tk_utils.h"
#include "mss_w_bulk_support.h"

namespace {

using namespace bulk_test;
using tds_test::tds_server;

odb_login login_of(const tds_server& server) {
  odb_login login;
  login.server = tk_utf8_to_wstring(server.host());
  login.login = L"u";
  login.password = L"p";
  return login;
}

// The records of a type, as key -> value texts.
std::vector<std::map<std::string, std::string>> records_of(const tds_server& server, const std::string& type) {
  // Records keep the order in which the server lists them, so the comparisons built on this helper
  // check row order as well as content.
  std::vector<std::map<std::string, std::string>> out;
  for (const auto& record : server.records())
    if (record.at("type") == type) out.push_back(record);
  return out;
}

std::vector<std::string> rows_of(const tds_server& server, const std::string& table) {
  // The values of a row are one text, a bracketed list in column order. Tests compare that text
  // whole, including its quotes and escapes.
  std::vector<std::string> out;
  for (const auto& record : records_of(server, "bulk_row"))
    if (record.at("table") == table) out.push_back(record.at("values"));
  return out;
}

// Matching by prefix lets a test name the start of a statement whose tail varies, such as the
// column list after "insert bulk [dbo].[T]". A batch shorter than the prefix does not match.
bool has_batch(const tds_server& server, const std::string& prefix) {
  for (const std::string& text : server.batches())
    if (text.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

// A writer connection whose bulk sinks are FreeTDS sinks on new connections.
struct bcp_conn {
  // The login is built once and copied into the lambda, so opening a sink later does not touch
  // `server`. Each call of the opener makes a connection of its own.
  explicit bcp_conn(const tds_server& server) {
    conn.bulk_opener = [login = login_of(server)](const std::wstring& table, const udb_schema& columns) {
      return mss_bcp_open(login, table, columns, new_server());
    };
  }
  writer_test::fake_conn conn;
};

class BulkOverTds : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so a server that did not start
  // shows up as its own failure text and not as a string of refused connections.
  void SetUp() override { ASSERT_TRUE(server.running()) << server.failure(); }
  // The framework builds a new fixture for each test, so every test has its own server and its
  // records and logins start from nothing.
  tds_server server{"bulk.json"};
  writer_test::engine_scope engine;
};

// One full row and one row of nulls go through the same loader, covering twelve column types. The
// dw_reserved value decides which part of a VT_DATE value is sent: the same `st` arrives as a date
// in one column and as a time in the next.
TEST_F(BulkOverTds, ValuesArriveInTheirColumnsTypes) {
  table t;
  t.add(L"id", VT_I4).identity = true;
  t.columns[0]->b_not_null = true;
  t.add(L"name", VT_BSTR, 50, L"nvarchar");
  t.add(L"amount", VT_DECIMAL);
  t.columns[2]->precision = 10;
  t.columns[2]->scale = 2;
  t.add(L"d", VT_DATE).dw_reserved = UDB_DATE_ONLY;
  t.add(L"t", VT_DATE).dw_reserved = UDB_TIME_ONLY;
  t.add(L"ts", VT_DATE).dw_reserved = UDB_DATE_TIME;
  t.add(L"g", VT_BSTR, 36, L"uniqueidentifier").dw_reserved = UDB_TEXT_GUID;
  t.add(L"b", VT_ARRAY_UI1, 10, L"varbinary");
  t.add(L"flag", VT_BOOL);
  t.add(L"big", VT_I8);
  t.add(L"f", VT_R8);
  t.add(L"m", VT_CY);

  DECIMAL amount;
  // A DECIMAL is an integer with a scale: 1234 with scale 2 and the negative sign is -12.34.
  amount.scale = 2;
  amount.sign = DECIMAL_NEG;
  amount.Lo64 = 1234;
  SYSTEMTIME st;
  st.wYear = 2024;
  st.wMonth = 2;
  st.wDay = 29;
  st.wHour = 10;
  st.wMinute = 11;
  st.wSecond = 12;
  // This is more than a SYSTEMTIME's usual 999. It arrives as the fraction .1234000 and is not
  // carried into the seconds, while the 5 set in `ts` arrives as .0050000.
  st.wMilliseconds = 1234;
  SYSTEMTIME ts = st;
  ts.wMilliseconds = 5;
  CY money;
  // A CY counts ten-thousandths, so 123456 is 12.3456.
  money.int64 = 123456;
  const uint8_t bytes[] = {1, 2, 3};

  bcp_conn bc(server);
  std::unique_ptr<bulk_sink> loader;
  udb_record full = make_record(
      t, {ole_variant(7), ole_variant(L"O'Hara \u00e9"), ole_variant(amount), ole_variant(st), ole_variant(st),
          ole_variant(ts), ole_variant(L"{00112233-4455-6677-8899-AABBCCDDEEFF}"), ole_variant(3u, bytes),
          ole_variant(true), ole_variant(static_cast<long long>(1) << 40), ole_variant(2.5), ole_variant(money)});
  // There is one null for each of the twelve columns. The first is then replaced by 8, because the
  // id column is marked not null.
  std::vector<ole_variant> nulls(12, null_value());
  nulls[0] = ole_variant(8);
  udb_record empty = make_record(t, nulls);
  ASSERT_TRUE(mss_fast_append(loader, bc.conn, L"[dbo].[T]", t.schema, true, full));
  ASSERT_TRUE(mss_fast_append(loader, bc.conn, L"[dbo].[T]", t.schema, true, empty));
  // The last batch is committed by the close, so the server's records are complete only after it.
  loader->close_table();

  // FMTONLY makes the server describe the result columns without returning rows.
  EXPECT_TRUE(has_batch(server, "SET FMTONLY ON select * from [dbo].[T] SET FMTONLY OFF"));
  EXPECT_TRUE(has_batch(server, "SET QUOTED_IDENTIFIER OFF; SET IDENTITY_INSERT [dbo].[T] ON; "));
  EXPECT_TRUE(has_batch(server, "insert bulk [dbo].[T]"));
  EXPECT_TRUE(has_batch(server, "SET IDENTITY_INSERT [dbo].[T] OFF;"));
  // The guid loses its braces on the way, and 1 << 40 is 1099511627776. The second row shows that
  // a null reaches the server as a null in each of the eleven nullable types, not as zero or an
  // empty text.
  EXPECT_EQ(rows_of(server, "[dbo].[T]"),
            (std::vector<std::string>{
                "[7, \"O'Hara \\u00e9\", \"-12.34\", \"2024-02-29\", \"10:11:12.1234000\", "
                "\"2024-02-29 10:11:12.0050000\", \"00112233-4455-6677-8899-AABBCCDDEEFF\", \"0x010203\", 1, "
                "1099511627776, 2.5, \"12.3456\"]",
                "[8, null, null, null, null, null, null, null, null, null, null, null]"}));
  EXPECT_TRUE(records_of(server, "error").empty());
}

// Both columns sit exactly on the 4000-byte limit: 4000 one-byte characters in the first, and 2000
// characters of two UTF-8 bytes in the second.
TEST_F(BulkOverTds, A4000ByteColumnArrivesWhole) {
  table t;
  t.add(L"v", VT_BSTR, 4000, L"varchar");
  t.add(L"n", VT_BSTR, 2000, L"nvarchar");
  const std::wstring v(4000, L'x');
  const std::wstring n(2000, L'\u00e9');  // 4000 bytes of UTF-8
  bcp_conn bc(server);
  std::unique_ptr<bulk_sink> loader;
  udb_record record = make_record(t, {ole_variant(v), ole_variant(n)});
  ASSERT_TRUE(mss_fast_append(loader, bc.conn, L"[dbo].[Wide]", t.schema, false, record));
  loader->close_table();
  std::string expected_n;
  // The server's text writes the letter as a six-character escape, so the expected text repeats
  // the escape and not the letter.
  for (int i = 0; i < 2000; ++i) expected_n += "\\u00e9";
  EXPECT_EQ(rows_of(server, "[dbo].[Wide]"),
            std::vector<std::string>{"[\"" + std::string(4000, 'x') + "\", \"" + expected_n + "\"]"});
}

// A text its column holds but whose UTF-8 passes the sink's limit is not
// refused: the row is left to the statement road, and the rows before it stay.
TEST_F(BulkOverTds, ATextOverTheSinkLimitIsLeftToStatements) {
  table t;
  t.add(L"v", VT_BSTR, 4000, L"varchar");
  t.add(L"n", VT_BSTR, 2000, L"nvarchar");
  bcp_conn bc(server);
  std::unique_ptr<bulk_sink> loader;
  udb_record short_row = make_record(t, {ole_variant(std::wstring(L"a")), ole_variant(std::wstring(L"b"))});
  ASSERT_TRUE(mss_fast_append(loader, bc.conn, L"[dbo].[Wide]", t.schema, false, short_row));
  // 2000 characters its column holds, 6000 bytes of UTF-8.
  udb_record euro_row = make_record(t, {ole_variant(std::wstring(L"c")), ole_variant(std::wstring(2000, L'\u20ac'))});
  // The exception has a type of its own, which lets a caller tell "send this row by statement"
  // from a real refusal. The loader stays usable: the close still commits the first row, and the
  // "c" of the unfit row does not reach the server.
  EXPECT_THROW(mss_fast_append(loader, bc.conn, L"[dbo].[Wide]", t.schema, false, euro_row), mss_bulk_unfit_exception);
  loader->close_table();
  EXPECT_EQ(rows_of(server, "[dbo].[Wide]"), std::vector<std::string>{"[\"a\", \"b\"]"});
}

// The loader commits a batch by the bytes bound, not by a row count. Thirty rows of 4000 bytes
// make 120000, so one batch ends during the load and the close commits the other five rows.
TEST_F(BulkOverTds, BatchesOf100000Bytes) {
  table t;
  t.add(L"v", VT_BSTR, 4000, L"varchar");
  t.add(L"n", VT_BSTR, 2000, L"nvarchar");
  bcp_conn bc(server);
  std::unique_ptr<bulk_sink> loader;
  for (int i = 0; i < 30; ++i) {
    // The second column is null and adds no bytes, which keeps the sum at 4000 a row.
    udb_record record = make_record(t, {ole_variant(std::wstring(4000, L'a')), null_value()});
    ASSERT_TRUE(mss_fast_append(loader, bc.conn, L"[dbo].[Wide]", t.schema, false, record));
  }
  loader->close_table();
  std::vector<std::string> counts;
  for (const auto& record : records_of(server, "bulk_done")) counts.push_back(record.at("rows"));
  EXPECT_EQ(counts, (std::vector<std::string>{"25", "5"})) << "the 25th row reaches 100000 bytes";
}

// The rows of A and B alternate, so both bulk copies are in progress at the same time. Two logins
// for six rows show that each loader keeps the connection it opened with its first row.
TEST_F(BulkOverTds, TwoTablesLoadAtOnceOnTwoConnections) {
  table a, b;
  a.add(L"x", VT_I4);
  b.add(L"y", VT_BSTR, 10, L"nvarchar");
  bcp_conn bc(server);
  std::unique_ptr<bulk_sink> la, lb;
  for (int i = 0; i < 3; ++i) {
    udb_record ra = make_record(a, {ole_variant(i)});
    udb_record rb = make_record(b, {ole_variant(L"r" + std::to_wstring(i))});
    ASSERT_TRUE(mss_fast_append(la, bc.conn, L"[dbo].[A]", a.schema, false, ra));
    ASSERT_TRUE(mss_fast_append(lb, bc.conn, L"[dbo].[B]", b.schema, false, rb));
  }
  la->close_table();
  lb->close_table();
  EXPECT_EQ(server.logins().size(), 2u);
  EXPECT_EQ(rows_of(server, "[dbo].[A]"), (std::vector<std::string>{"[0]", "[1]", "[2]"}));
  EXPECT_EQ(rows_of(server, "[dbo].[B]"), (std::vector<std::string>{"[\"r0\"]", "[\"r1\"]", "[\"r2\"]"}));
}

// A refused value must cost its own row and nothing else. The loader is used directly here, and
// the row sent before the refusal is still committed by the close.
TEST_F(BulkOverTds, ANumericBeyondItsPrecisionIsRefused) {
  table t;
  t.add(L"x", VT_I4);
  t.add(L"amount", VT_DECIMAL);
  t.columns[1]->precision = 4;
  t.columns[1]->scale = 2;
  DECIMAL fits, too_long;
  fits.scale = too_long.scale = 2;
  // With precision 4 and scale 2 the largest value is 99.99, stored as 9999. Adding one gives
  // 100.00, which needs five digits.
  fits.Lo64 = 9999;
  too_long.Lo64 = 10000;
  std::unique_ptr<bulk_sink> loader = mss_bcp_open(login_of(server), L"[dbo].[N]", t.schema, new_server());
  udb_record ok = make_record(t, {ole_variant(1), ole_variant(fits)});
  mss_bulk_append(*loader, t.schema, ok, new_server());
  udb_record refused = make_record(t, {ole_variant(2), ole_variant(too_long)});
  try {
    mss_bulk_append(*loader, t.schema, refused, new_server());
    FAIL() << "sent";
  } catch (const tk_exception& e) {
    // The level is 0 and the message names the column. By then the row's first value, 2, may
    // already be bound, yet no part of that row may appear at the server.
    EXPECT_EQ(e.level(), 0);
    EXPECT_STREQ(e.what(), "Value of column 'amount' does not fit the destination column.");
  }
  loader->close_table();
  EXPECT_EQ(rows_of(server, "[dbo].[N]"), std::vector<std::string>{"[1, \"99.99\"]"});
}

TEST_F(BulkOverTds, AnOlderServerGetsTimestampsForDates) {
  table t;
  t.add(L"dt", VT_DATE).dw_reserved = UDB_DATE_TIME;
  t.add(L"d", VT_DATE).dw_reserved = UDB_DATE_ONLY;
  // The same environment goes to the open and to the append, so that the column bindings and the
  // values are prepared for one server version.
  mss_bulk_env env = new_server();
  env.version = MSS_2005;
  SYSTEMTIME st;
  st.wYear = 2024;
  st.wMonth = 2;
  st.wDay = 29;
  st.wHour = 10;
  st.wMinute = 11;
  st.wSecond = 12;
  // 120 ms is exactly 36 steps of 1/300 second, the resolution of a SQL Server datetime, so the
  // expected .120 holds with or without that rounding.
  st.wMilliseconds = 120;
  std::unique_ptr<bulk_sink> loader = mss_bcp_open(login_of(server), L"[dbo].[D]", t.schema, env);
  // Column 2 is the date-only column. It is bound as a timestamp for this version, yet the server
  // still receives just the date.
  EXPECT_EQ(loader->binding_type(2), DBTYPE_DBTIMESTAMP);
  udb_record record = make_record(t, {ole_variant(st), ole_variant(st)});
  mss_bulk_append(*loader, t.schema, record, env);
  loader->close_table();
  EXPECT_EQ(rows_of(server, "[dbo].[D]"), std::vector<std::string>{"[\"2024-02-29 10:11:12.120\", \"2024-02-29\"]"});
}

// A binary value is refused when it is too long, not cut to the column's size. The ten-byte row
// that follows fits exactly and is the one row received, so the refused row leaves nothing behind
// in the loader.
TEST_F(BulkOverTds, ABinaryLongerThanItsColumnIsRefusedAndTheNextRowGoes) {
  table t;
  t.add(L"b", VT_ARRAY_UI1, 10, L"varbinary");
  std::vector<uint8_t> twenty(20, 0xAB), ten(10, 0xCD);
  std::unique_ptr<bulk_sink> loader = mss_bcp_open(login_of(server), L"[dbo].[Bin]", t.schema, new_server());
  udb_record refused = make_record(t, {ole_variant(20u, twenty.data())});
  EXPECT_THROW(mss_bulk_append(*loader, t.schema, refused, new_server()), tk_exception);
  udb_record fits = make_record(t, {ole_variant(10u, ten.data())});
  mss_bulk_append(*loader, t.schema, fits, new_server());
  loader->close_table();
  EXPECT_EQ(rows_of(server, "[dbo].[Bin]"), std::vector<std::string>{"[\"0xCDCDCDCDCDCDCDCDCDCD\"]"});
}

TEST_F(BulkOverTds, AnUnknownTableGetsNoSink) {
  table t;
  t.add(L"x", VT_I4);
  bcp_conn bc(server);
  // The same failure shows in two ways: mss_bcp_open throws, while mss_bulk_open gives back an
  // empty pointer. Callers of the second must test the pointer before using it.
  EXPECT_THROW(mss_bcp_open(login_of(server), L"[dbo].[Missing]", t.schema, new_server()), odb_exception);
  EXPECT_FALSE(mss_bulk_open(bc.conn, L"[dbo].[Missing]", t.schema, false));
}

}  // namespace
