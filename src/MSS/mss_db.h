// The create side of a SQL Server database: schemas, tables, indexes,
// foreign keys, sequences and views, and the writer's tables (mss_table)
// opened by name, by query or right after creation. Every statement goes
// through the writer connection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MSS/mss_cata.h"
#include "MSS/mss_table.h"
#include "MSS/mss_wconn.h"
#include "TK/tk_excep.h"
#include "UDB/udb_db.h"

// Reports a failure the user should see, with the name of the object in
// front (the error handler's place); the default logs it at level 3.
using mss_error_reporter = std::function<void(const std::wstring& prefix, const tk_exception& e)>;

// The address the writer's failure texts name.
extern const char mss_support_address[];

class mss_writer_database : public udb_database {
 public:
  mss_writer_database(const std::wstring& name, udb_open_flags flags, std::shared_ptr<writer_conn> conn);
  ~mss_writer_database() override;

  // Schemas and tables.
  void create_schema(const std::wstring& schema) override;
  using udb_database::create_table;
  std::unique_ptr<udb_recordset> create_table(const std::wstring& table, udb_schema& columns,
                                              const udb_indexes& indexes) override;
  void do_create_table(const std::wstring& table, const udb_schema& columns, const udb_indexes& indexes);
  void empty_table(const std::wstring& table) override;
  std::unique_ptr<udb_recordset> get_query(const std::wstring& name, const std::wstring& sql, int32_t mode) override;
  std::unique_ptr<udb_recordset> get_table1(const std::wstring& table, int32_t mode) override;
  std::unique_ptr<mss_table> get_table2(const std::wstring& table, const udb_schema& columns);
  std::unique_ptr<mss_table> amend_schema(std::unique_ptr<mss_table> table);

  // Indexes and foreign keys.
  void create_index(const std::wstring& table, const udb_schema& columns, const udb_index& index) override;
  void create_indexes(const std::wstring& table, const udb_schema& columns, const udb_indexes& indexes) override;
  void create_clustered_index(const std::wstring& table, const udb_schema& columns);
  void create_fk_index_if(const std::wstring& pk_table, const std::vector<std::wstring>& columns);
  std::wstring gen_idx_name(const udb_recordset* table, const std::vector<std::wstring>& columns);
  void create_relationships(const udb_relationships& list) override;

  // Sequences and views.
  void create_sequences(const std::vector<udb_sequence>& list) override;
  void create_views(const std::vector<udb_view>& list) override;
  static std::wstring refine_view(const std::wstring& text);

  // The connection's answers.
  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override;
  bool test_query(const std::wstring& sql) override;
  bool is_table_exist(const std::wstring& table) override;
  bool is_index_exist(const std::wstring& name, bool as_constraint);

  bool has_primary_key = false;
  mss_column_map columns;  // filled by the catalogue; amend_schema reads it
  std::shared_ptr<writer_conn> conn;
  mss_error_reporter report_error;
  std::wstring error_prefix;  // the object named in front of reported failures; kept between reports

 private:
  // Reports through report_error with error_prefix.
  void report(const tk_exception& e);
  // Whether the table exists under the name, its form without "dbo", or its canonical form.
  bool table_exists_somehow(const std::wstring& name);
};

// The database over an ODBC connection, its catalogue read (tables, columns,
// sequences and views of the schema).
std::unique_ptr<mss_writer_database> mss_open_writer_database(const std::wstring& name, const std::wstring& schema,
                                                              odb_data_source session, udb_open_flags flags,
                                                              writer_bulk_opener bulk_opener = {});

// Statement texts (names bracketed, values quoted with "'" doubled).
std::wstring mss_create_schema_text(const std::wstring& schema);
// The clause of one column: "\t[name] TYPE[ NOT NULL][ DEFAULT x]".
std::wstring mss_column_clause(const t_ftd& column, const udb_indexes& indexes);
