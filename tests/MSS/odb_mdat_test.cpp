/*
 * Checks the catalogue readers and the database wrapper against a small SQLite schema of two
 * tables, a unique index, a foreign key and a view. The schema is built for each test over ds_,
 * the connection that the base fixture opens. The readers are drained through column_texts, which
 * picks one column by its position.
 */
#include "MSS/odb_mdat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MSS/odb_errs.h"
#include "MSS/odb_sqlite.h"

namespace {

// Column `index` of every row.
std::vector<std::wstring> column_texts(odb_recordset& rs, size_t index) {
  std::vector<std::wstring> texts;
  // The reset comes first because a recordset holds no row until then.
  for (rs.reset(); !rs.is_eof(); rs.next()) texts.push_back(rs.get_item()->at(index)->to_wstring());
  return texts;
}

class OdbCatalogue : public odb_sqlite_test {
 protected:
  void SetUp() override {
    // The base must run first: it opens ds_, which every run() below uses.
    odb_sqlite_test::SetUp();
    run(L"CREATE TABLE parent(id integer PRIMARY KEY, code varchar(10))");
    run(L"CREATE UNIQUE INDEX parent_code ON parent(code)");
    run(L"CREATE TABLE child(id integer, parent_id integer REFERENCES parent(id))");
    run(L"CREATE VIEW v AS SELECT id FROM parent");
  }
};

TEST_F(OdbCatalogue, TablesWithoutViews) {
  odb_tl_meta_data tables(ds_, L"");
  std::vector<std::wstring> names = column_texts(tables, 2);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"child", L"parent"}));
}

TEST_F(OdbCatalogue, PrimaryKeyIndexesAndForeignKeys) {
  odb_pk_meta_data pk(ds_, L"parent", L"");
  // Positions count from 0, so 3 is the fourth column of ODBC's primary key result, COLUMN_NAME.
  EXPECT_EQ(column_texts(pk, 3), (std::vector<std::wstring>{L"id"}));
  odb_id_meta_data indexes(ds_, L"parent", L"");
  const std::vector<std::wstring> names = column_texts(indexes, 5);
  // Only membership is checked, so further index rows do not matter.
  EXPECT_NE(std::find(names.begin(), names.end(), L"parent_code"), names.end());
  odb_fk_meta_data fks(ds_, L"parent", L"");
  EXPECT_EQ(column_texts(fks, 6), (std::vector<std::wstring>{L"child"}));
}

TEST_F(OdbCatalogue, ReaderNeedsAConnection) {
  EXPECT_THROW(odb_tl_meta_data(nullptr, L""), tk_mail_assertion);
}

TEST_F(OdbCatalogue, DatabaseQueries) {
  odb_database db(L"test", ds_, 0xA1);
  EXPECT_EQ(db.flags, 0xA1);
  // A statement that returns no rows still yields a recordset, which is at its end after reset.
  auto none = db.query(L"UPDATE parent SET code = 'x' WHERE id = -1");
  none->reset();
  EXPECT_TRUE(none->is_eof());
  run(L"INSERT INTO parent VALUES (1, 'a'), (2, 'b')");
  auto rows = db.query(L"SELECT code FROM parent ORDER BY id");
  EXPECT_EQ(column_texts(static_cast<odb_recordset&>(*rows), 0), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_TRUE(db.test_query(L"SELECT 1"));
  EXPECT_FALSE(db.test_query(L"SELEC 1"));
  EXPECT_THROW(db.query(L"SELECT * FROM nowhere"), odb_exception);
}

}  // namespace
