// The table writer over FreeTDS against the TDS test server: a table of 150
// rows opened for appending leaves the connection free for its INSERTs and
// gives its rows back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MSS/mss_db.h"
#include "MSS/mss_w_rows_fakes.h"
#include "MSS/odb_conn.h"
#include "MSS/tds_fixture.h"

namespace {

using rows_test::column;
using rows_test::make_record;
using rows_test::make_schema;

// The scenario beside this file.
std::string scenario() {
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/') + 1) + "mss_w_rows_tds.json";
}

TEST(mss_w_rows_tds, AppendToAnOpenedTableByStatements) {
  tds_test::tds_server server(scenario());
  ASSERT_TRUE(server.running()) << server.failure();
  writer_test::engine_scope engine(MSS_2019, false);
  odb_data_source session;
  odb_initializer init;
  const std::string host = server.host();
  init.test_connection(session, std::wstring(host.begin(), host.end()), L"u", L"p", L"db");
  ASSERT_TRUE(session);

  {
    mss_writer_database db(L"db", UDB_OPEN_APPEND, std::make_shared<odb_writer_conn>(session));
    db.tables = {L"T"};
    auto schema = make_schema({column(L"id", VT_I4, 4, true), column(L"name", VT_BSTR, 20)});
    std::unique_ptr<udb_recordset> table = db.create_table(L"T", *schema, udb_indexes());
    EXPECT_EQ(table->n_records, 150u);
    EXPECT_EQ(table->schema.at(1)->default_value.to_wstring(), L"it's");
    table->append_record(make_record({{L"id", ole_variant(151)}, {L"name", ole_variant(L"O'Hara")}}));
    EXPECT_EQ(table->n_records, 151u);

    // The rows are read again, through the connection's cache fills.
    int read = 0;
    std::wstring last;
    for (table->reset(); !table->is_eof(); table->next()) {
      udb_record* row = table->get_item();
      ASSERT_NE(row, nullptr);
      last = (*row)[1]->to_wstring();
      ++read;
    }
    EXPECT_EQ(read, 150);
    EXPECT_EQ(last, L"n150");
  }
  std::vector<std::string> batches = server.batches();
  const std::vector<std::string> expected = {
      "SET IDENTITY_INSERT [dbo].[T] ON;INSERT INTO [dbo].[T]([id], [name]) VALUES( 151, N'O''Hara')",
      "SET IDENTITY_INSERT [dbo].[T] OFF;"};
  ASSERT_GE(batches.size(), expected.size());
  auto insert = std::find(batches.begin(), batches.end(), expected[0]);
  ASSERT_NE(insert, batches.end());
  EXPECT_EQ(batches.back(), expected[1]);
  for (const auto& record : server.records()) EXPECT_NE(record.at("type"), "error");
}

}  // namespace
