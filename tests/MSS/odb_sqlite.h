// A private SQLite database reached through SQLite's ODBC driver: the
// generic ODBC layer's test bed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "MSS/odb_conn.h"
#include "MSS/odb_recs.h"
#include "TK/tk_test_support.h"

class odb_sqlite_test : public ::testing::Test {
 protected:
  void SetUp() override {
    odb_initializer init;
    const std::string file = folder_ / "test.db";
    ASSERT_TRUE(init.test_generic_connection(ds_, L"Driver=SQLite3;Database=" + std::wstring(file.begin(), file.end())));
  }

  void run(const std::wstring& sql) {
    odb_command command(ds_);
    command.execute(sql, nullptr);
  }

  std::unique_ptr<odb_recordset> open(const std::wstring& sql) {
    odb_command command(ds_);
    odb_rowset rowset;
    command.execute(sql, &rowset);
    return std::make_unique<odb_recordset>(std::move(rowset));
  }

  // Rows 1..count of table t(id integer, name varchar(20)).
  void fill(int count) {
    run(L"CREATE TABLE t(id integer, name varchar(20))");
    run(L"INSERT INTO t WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<" +
        std::to_wstring(count) + L") SELECT x, 'n' || x FROM c");
  }

  temp_folder folder_;
  odb_data_source ds_;
};
