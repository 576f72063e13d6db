// The table writer over the ODBC writer connection, with SQLite's ODBC
// driver standing in for the server: a created table takes rows by INSERT
// and gives them back through a query. (What SQL Server itself accepts is
// not testable here.)
#include <gtest/gtest.h>

#include "MSS/mss_db.h"
#include "MSS/mss_w_rows_fakes.h"
#include "MSS/odb_sqlite.h"

namespace {

using rows_test::column;
using rows_test::make_record;
using rows_test::make_schema;

class writer_sqlite : public odb_sqlite_test {
 protected:
  void SetUp() override {
    odb_sqlite_test::SetUp();
    // The canonical names are [dbo].[...]; plain string literals for SQLite.
    run(L"ATTACH DATABASE ':memory:' AS dbo");
    engine.engine.unicode = false;
  }
  writer_test::engine_scope engine{MSS_2019, false};
};

TEST_F(writer_sqlite, CreatedTableTakesRowsAndGivesThemBack) {
  mss_writer_database db(L"db", 0, std::make_shared<odb_writer_conn>(ds_));
  auto schema = make_schema({column(L"a", VT_I4, 4), column(L"b", VT_BSTR, 20)});
  std::unique_ptr<udb_recordset> table = db.create_table(L"T", *schema, udb_indexes());
  table->append_record(make_record({{L"b", ole_variant(L"O'Hara")}, {L"a", ole_variant(2)}}));
  table->append_record(make_record({{L"a", ole_variant(1)}, {L"b", ole_variant(L"x")}}));
  EXPECT_EQ(table->n_records, 2u);

  std::unique_ptr<udb_recordset> rows = db.get_query(L"q", L"SELECT a, b FROM [dbo].[T] ORDER BY a", 1);
  std::vector<std::wstring> values;
  for (rows->reset(); !rows->is_eof(); rows->next()) {
    udb_record* row = rows->get_item();
    ASSERT_NE(row, nullptr);
    values.push_back((*row)[0]->to_wstring() + L":" + (*row)[1]->to_wstring());
  }
  EXPECT_EQ(values, (std::vector<std::wstring>{L"1:x", L"2:O'Hara"}));
}

}  // namespace

namespace {

TEST_F(writer_sqlite, OpenedDatabaseCreatesTables) {
  std::unique_ptr<mss_writer_database> db = mss_open_writer_database(L"db", L"", ds_, 0);
  ASSERT_NE(db, nullptr);
  auto schema = make_schema({column(L"a", VT_I4, 4)});
  std::unique_ptr<udb_recordset> table = db->create_table(L"U", *schema, udb_indexes());
  table->append_record(make_record({{L"a", ole_variant(7)}}));
  std::unique_ptr<udb_recordset> rows = db->query(L"SELECT a FROM [dbo].[U]");
  rows->reset();
  ASSERT_FALSE(rows->is_eof());
  EXPECT_EQ((*rows->get_item())[0]->to_long(), 7);
}

}  // namespace
