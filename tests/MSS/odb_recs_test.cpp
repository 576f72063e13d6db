/*
 * Pins down how a recordset reads an SQLite result: rows arrive in batches, reset starts or
 * restarts the statement, and values come out with their variant types. The fixture opens a
 * private database, run() executes setup statements and open() turns a query into a recordset.
 * Nothing can be read before reset, and stepping or reading past the end throws an assertion. The
 * last tests cover statements without rows, driver errors and refused operations.
 */
#include "MSS/odb_recs.h"

#include <gtest/gtest.h>

#include <vector>

#include "MSS/odb_errs.h"
#include "MSS/odb_sqlite.h"

namespace {

// Reads every row; returns the cache fills seen (rows obtained per fill).
std::vector<uint32_t> read_all(odb_recordset& rs, std::vector<std::wstring>* ids = nullptr) {
  // A new batch shows itself by local_pos returning to 0. With 250 rows the result is 100, 100,
  // 50.
  std::vector<uint32_t> fills;
  rs.reset();
  // reset has already loaded the first batch, so it is counted before the loop.
  if (!rs.is_eof()) fills.push_back(rs.rows_obtaind);
  while (!rs.is_eof()) {
    if (ids != nullptr) ids->push_back(rs.get_item()->at(0)->to_wstring());
    rs.next();
    // The end test keeps a position of 0 after the last row from counting as another fill.
    if (rs.local_pos == 0 && !rs.is_eof()) fills.push_back(rs.rows_obtaind);
  }
  return fills;
}

using OdbRecordset = odb_sqlite_test;

TEST_F(OdbRecordset, RowsComeInBatchesOfOneHundred) {
  fill(250);
  auto rs = open(L"SELECT id, name FROM t ORDER BY id");
  EXPECT_TRUE(rs->is_eof()) << "nothing is read before reset";
  std::vector<std::wstring> ids;
  EXPECT_EQ(read_all(*rs, &ids), (std::vector<uint32_t>{100, 100, 50}));
  EXPECT_EQ(rs->cur_pos, 250);
  ASSERT_EQ(ids.size(), 250u);
  EXPECT_EQ(ids.front(), L"1");
  EXPECT_EQ(ids.back(), L"250");
}

TEST_F(OdbRecordset, ExactlyOneHundredRows) {
  fill(100);
  auto rs = open(L"SELECT id FROM t");
  // A full last batch must not be followed by an empty fill.
  EXPECT_EQ(read_all(*rs), (std::vector<uint32_t>{100}));
  EXPECT_EQ(rs->cur_pos, 100);
  EXPECT_THROW(rs->get_item(), tk_mail_assertion);
}

TEST_F(OdbRecordset, ResetRunsTheStatementAgain) {
  fill(3);
  auto rs = open(L"SELECT id FROM t");
  read_all(*rs);
  run(L"INSERT INTO t VALUES (4, 'n4')");
  std::vector<std::wstring> ids;
  read_all(*rs, &ids);
  // The fourth row appears only because the second reset executes the statement again; cur_pos
  // restarts too and ends at 4, not 7.
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
  EXPECT_EQ(rs->cur_pos, 4);
}

TEST_F(OdbRecordset, NullAndEmptyTexts) {
  run(L"CREATE TABLE s(a varchar(10), b varchar(10))");
  run(L"INSERT INTO s VALUES (NULL, '')");
  auto rs = open(L"SELECT a, b FROM s");
  rs->reset();
  ASSERT_FALSE(rs->is_eof());
  udb_record& row = *rs->get_item();
  ASSERT_EQ(row.size(), 2u);
  // NULL and an empty text stay distinct: VT_EMPTY against a VT_BSTR of no characters.
  EXPECT_EQ(row[0]->get_type(), VT_EMPTY);
  EXPECT_EQ(row[0]->size, 0u);
  EXPECT_EQ(row[1]->get_type(), VT_BSTR);
  EXPECT_EQ(row[1]->to_wstring(), L"");
  EXPECT_EQ(row[0]->name, L"a");
}

TEST_F(OdbRecordset, ValueLongerThanItsColumnArrivesWhole) {
  run(L"CREATE TABLE s(a varchar(5))");
  // The hex text holds 50,000 pairs "00", each replaced by four characters, which gives 200,000.
  run(L"INSERT INTO s VALUES (replace(hex(zeroblob(50000)), '00', 'xy\u00e9z'))");
  auto rs = open(L"SELECT a FROM s");
  ASSERT_EQ(rs->column_info.size(), 1u);
  EXPECT_EQ(rs->column_info[0].ulColumnSize, 5u);
  rs->reset();
  ASSERT_FALSE(rs->is_eof());
  const std::wstring text = rs->get_item()->at(0)->to_wstring();
  EXPECT_EQ(text.size(), 200000u);
  EXPECT_EQ(text.substr(0, 8), L"xy\u00e9zxy\u00e9z");
  // size counts bytes at two per character, whatever the width of wchar_t.
  EXPECT_EQ(rs->get_item()->at(0)->size, 400000u);
}

TEST_F(OdbRecordset, ValueOverTheCapIsALevelZeroError) {
  run(L"CREATE TABLE s(big text)");
  run(L"INSERT INTO s VALUES (hex(zeroblob(5000000)))");  // 10,000,000 characters
  auto rs = open(L"SELECT big FROM s");
  try {
    rs->reset();
    FAIL() << "read";
  } catch (const odb_exception&) {
    FAIL() << "wrong exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 0);
    EXPECT_STREQ(e.what(), "The value of column 'big' is longer than 20000000 bytes.");
  }
}

TEST_F(OdbRecordset, TypedValuesAndDescriptors) {
  run(L"CREATE TABLE v(i integer NOT NULL, r double, b blob, e blob, n numeric(10,2))");
  run(L"INSERT INTO v VALUES (42, 1.5, x'0A0B', x'', 12.25)");
  auto rs = open(L"SELECT i, r, b, e, n FROM v");
  rs->reset();
  ASSERT_FALSE(rs->is_eof());
  udb_record& row = *rs->get_item();
  EXPECT_EQ(row[0]->get_type(), VT_I4);
  EXPECT_EQ(row[0]->to_long(), 42);
  EXPECT_EQ(row[1]->get_type(), VT_R8);
  EXPECT_DOUBLE_EQ(row[1]->to_double(), 1.5);
  EXPECT_EQ(row[2]->get_type(), VT_ARRAY_UI1);
  EXPECT_EQ(row[2]->get_size(), 2u);
  // An empty blob reads as VT_EMPTY, unlike an empty text.
  EXPECT_EQ(row[3]->get_type(), VT_EMPTY);
  ASSERT_EQ(rs->schema.size(), 5u);
  EXPECT_EQ(rs->schema[0]->type, VT_I4);
  EXPECT_EQ(rs->schema[2]->type, VT_ARRAY_UI1);
  EXPECT_EQ(rs->schema[2]->size, 0);
}

TEST_F(OdbRecordset, StatementWithoutRows) {
  auto rs = open(L"CREATE TABLE w(a integer)");
  // open() has already executed the CREATE, so table w exists for the query further down.
  EXPECT_FALSE(rs->rowset);
  rs->reset();
  EXPECT_TRUE(rs->is_eof());
  auto empty = open(L"SELECT a FROM w");
  empty->reset();
  EXPECT_TRUE(empty->is_eof());
  EXPECT_THROW(empty->next(), tk_mail_assertion);
}

TEST_F(OdbRecordset, FailedStatementKeepsTheDriversTextWithoutPrefixes) {
  try {
    run(L"SELEC 1");
    FAIL() << "ran";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x80E14u);
    // ODBC drivers put bracketed component names before their message; no bracket may be left.
    EXPECT_EQ(std::string(e.what()).find('['), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
  }
}

TEST_F(OdbRecordset, AppendIsRefused) {
  fill(1);
  auto rs = open(L"SELECT id FROM t");
  EXPECT_THROW(rs->append_record(udb_record()), tk_mail_assertion);
}

TEST(OdbCommand, NeedsAConnection) {
  EXPECT_THROW(odb_command(nullptr), tk_mail_assertion);
}

}  // namespace
