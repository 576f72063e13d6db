// The writer's connection: what the writer asks of the server. It runs
// statements and queries, reads the catalogue's keys, indexes and foreign
// keys, and opens bulk sinks. The ODBC implementation works over one
// connection of the odb_ layer; tests use a recording fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MSS/odb_conn.h"
#include "UDB/udb_rs.h"
#include "UDB/udb_schema.h"

class bulk_sink;  // MSS/mss_bulk.h

// One column of a table's primary key (SQLPrimaryKeys).
struct writer_pk_row {
  std::wstring pk_name;
  int32_t ordinal = 0;  // KEY_SEQ, from 1
  std::wstring column;
};

// One column of an index (SQLStatistics; table statistics rows are left out).
struct writer_index_row {
  std::wstring index_name;
  bool non_unique = false;
  int32_t ordinal = 0;  // ORDINAL_POSITION, from 1
  std::wstring column;
};

// One column pair of a foreign key (SQLForeignKeys, the table on the
// primary-key side). Rules as the server's sp_fkeys gives them.
struct writer_fk_row {
  std::wstring pk_schema;
  std::wstring pk_table;
  std::wstring pk_column;
  std::wstring fk_schema;
  std::wstring fk_table;
  std::wstring fk_column;
  int32_t update_rule = -1;  // -1: none
  int32_t delete_rule = -1;
  std::wstring fk_name;
  std::wstring pk_name;
};

// "CASCADE", "NO ACTION", "SET NULL", "SET DEFAULT" for 0 to 3; else empty.
std::wstring writer_rule_text(int32_t rule);

class writer_conn {
 public:
  virtual ~writer_conn() = default;

  // Runs a statement whose rows, if any, are dropped. Failures throw odb_exception.
  virtual void execute(const std::wstring& sql) = 0;
  // Runs a query; the recordset belongs to the caller and is read with
  // reset, is_eof, get_item and next. Failures throw odb_exception.
  virtual std::unique_ptr<udb_recordset> query(const std::wstring& sql) = 0;

  // Catalogue calls; an empty schema does not restrict.
  virtual std::vector<writer_pk_row> primary_keys(const std::wstring& table, const std::wstring& schema) = 0;
  virtual std::vector<writer_index_row> statistics(const std::wstring& table, const std::wstring& schema) = 0;
  virtual std::vector<writer_fk_row> foreign_keys(const std::wstring& table, const std::wstring& schema) = 0;

  // A new bulk sink into the table (canonical name) for rows of these
  // columns; failures throw (odb_exception or tk_exception).
  virtual std::unique_ptr<bulk_sink> open_bulk_sink(const std::wstring& table, const udb_schema& columns) = 0;
};

// Opens bulk sinks for the ODBC connection (the bulk-load side gives it).
using writer_bulk_opener =
    std::function<std::unique_ptr<bulk_sink>(const std::wstring& table, const udb_schema& columns)>;

// The ODBC connection of the writer. Without an opener, open_bulk_sink
// throws odb_exception "Bulk copy is not available".
class odb_writer_conn : public writer_conn {
 public:
  explicit odb_writer_conn(odb_data_source session, writer_bulk_opener bulk_opener = {});
  ~odb_writer_conn() override;

  void execute(const std::wstring& sql) override;
  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override;
  std::vector<writer_pk_row> primary_keys(const std::wstring& table, const std::wstring& schema) override;
  std::vector<writer_index_row> statistics(const std::wstring& table, const std::wstring& schema) override;
  std::vector<writer_fk_row> foreign_keys(const std::wstring& table, const std::wstring& schema) override;
  std::unique_ptr<bulk_sink> open_bulk_sink(const std::wstring& table, const udb_schema& columns) override;

  odb_data_source session;

 private:
  writer_bulk_opener bulk_opener_;
};
