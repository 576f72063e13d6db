// The driver's catalogue results (tables, primary keys, indexes, foreign
// keys) read as recordsets, and the database object of the ODBC layer.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "MSS/odb_conn.h"
#include "MSS/odb_recs.h"
#include "UDB/udb_db.h"

// The catalogue functions behind the readers.
enum class odb_schema_rowset { tables, primary_keys, indexes, foreign_keys };

// A catalogue result with N restrictions; a restriction left empty does not
// restrict. The columns are the catalogue function's, in its order.
template <size_t N>
class odb_meta_data : public odb_recordset {
 public:
  explicit odb_meta_data(odb_data_source session);
  ~odb_meta_data() override;

 protected:
  void internal_initialize(odb_schema_rowset which);

  std::array<std::optional<std::wstring>, N> restrictions;
  odb_data_source schema_session;
};

// Tables of one schema (of every schema when it is empty): SQLTables with
// TABLE_TYPE "TABLE"; owner and name at positions 2 and 3.
class odb_tl_meta_data : public odb_meta_data<4> {
 public:
  odb_tl_meta_data(odb_data_source session, const std::wstring& schema);
};

// The primary key of a table: SQLPrimaryKeys.
class odb_pk_meta_data : public odb_meta_data<3> {
 public:
  odb_pk_meta_data(odb_data_source session, const std::wstring& table, const std::wstring& schema);
};

// The indexes of a table: SQLStatistics.
class odb_id_meta_data : public odb_meta_data<5> {
 public:
  odb_id_meta_data(odb_data_source session, const std::wstring& table, const std::wstring& schema);
};

// The foreign keys of other tables that point at the table: SQLForeignKeys.
class odb_fk_meta_data : public odb_meta_data<6> {
 public:
  odb_fk_meta_data(odb_data_source session, const std::wstring& table, const std::wstring& schema);
};

// A database over one ODBC connection, which it holds until it is deleted.
class odb_database : public udb_database {
 public:
  odb_database(const std::wstring& name, odb_data_source data_source, udb_open_flags flags);
  ~odb_database() override;

  // A new recordset over the statement's rows; at its end at once for a
  // statement without rows.
  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override;
  // Whether the statement could be run.
  bool test_query(const std::wstring& sql) override;

  odb_data_source session;  // the connection, which is data source and session in one
};

extern template class odb_meta_data<3>;
extern template class odb_meta_data<4>;
extern template class odb_meta_data<5>;
extern template class odb_meta_data<6>;
