// The writer's table: a SQL Server table, or a query's result, read like any
// recordset and taking new rows, updates and deletions. Every statement goes
// through the writer connection; rows go by bulk copy when the engine's
// fast_load is on, else (or after the bulk road failed once) by INSERT.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MSS/mss_bulk.h"
#include "MSS/mss_wconn.h"
#include "TK/tk_excep.h"
#include "UDB/udb_idx.h"
#include "UDB/udb_rs.h"
#include "UDB/udb_schema.h"

// How a table's rowset is opened.
enum : int32_t {
  MSS_OPEN_READ_ONLY = 0x01,  // no identity flag is looked for
  MSS_OPEN_NO_ROWSET = 0x02,  // the value 2: the table was just created
  MSS_OPEN_APPEND = 0x08,     // reused by create_table in append mode
  MSS_OPEN_NO_KEYS = 0x60,    // both bits: keys and indexes are not read
};

// The bulk road could not open its sink: the row goes by INSERT instead.
class mss_fl_failed_exception : public tk_exception {
 public:
  mss_fl_failed_exception() : tk_exception(tk_level_fail) {}
};

// A table or query over the writer connection; the rows are counted when it
// is opened and again at each reset.
class odb_table : public udb_recordset {
 public:
  // A table by name.
  odb_table(std::shared_ptr<writer_conn> conn, const std::wstring& table_name, int32_t open_mode,
            udb_relationships* relationships);
  // A query.
  odb_table(std::shared_ptr<writer_conn> conn, const std::wstring& name, const std::wstring& sql, int32_t open_mode,
            udb_relationships* relationships);
  ~odb_table() override;

  udb_record* get_item() override;
  bool is_eof() override;
  void next() override;
  void reset() override;

  uint32_t get_records_cnt();
  void internal_initialize(int32_t mode);

  std::shared_ptr<writer_conn> conn;
  udb_relationships* relationships = nullptr;  // the database's list, not owned
  int32_t open_mode = 0;
  // The rows, opened by the first reset (or get_item) after construction.
  std::unique_ptr<udb_recordset> rowset;
  std::wstring rowset_text;  // what the rows are read with; empty with mode 2
  uint32_t cur_pos = 0;

 protected:
  void open_rowset(const std::wstring& text);

 private:
  // internal_initialize, once more under "[dbo].[table]" when the table is not found.
  void open_with_retry(int32_t mode, const std::wstring& name);
};

class mss_table : public odb_table {
 public:
  // 1: a table by name (canonical); reads column details, identity and keys.
  mss_table(const std::wstring& table_name, std::shared_ptr<writer_conn> conn, int32_t open_mode,
            udb_relationships* relationships);
  // 2: a query.
  mss_table(const std::wstring& name, const std::wstring& sql, std::shared_ptr<writer_conn> conn, int32_t open_mode,
            udb_relationships* relationships);
  // 3: a table just created with these columns (the descriptors are shared
  // with the caller, who keeps them alive).
  mss_table(const std::wstring& table_name, std::shared_ptr<writer_conn> conn, const std::vector<t_ftd*>& columns,
            udb_relationships* relationships);
  ~mss_table() override;

  // Row writing.
  void append_record(const udb_record& record) override;
  void update(const udb_record& record, const std::wstring& key) override;
  void update(const udb_record& record) override;
  void delete_key(const std::wstring& filter) override;
  void delete_key(const udb_record& record) override;

  // Reads the rows again through the query; the descriptors stay.
  mss_table* refine_by_sql_query(const std::wstring& sql);

  void slow_record(const udb_record& record);
  // Throws mss_fl_failed_exception when the sink cannot be opened.
  void fast_append(const udb_record& record);

  bool b_identity = false;
  bool slow_mode = false;
  std::unique_ptr<bulk_sink> loader;  // opened by the first bulk append

 private:
  void read_identity(const std::wstring& table_part, const std::wstring& schema_part);
  void read_keys(const std::wstring& table_part, const std::wstring& schema_part);
  void find_identity_column();
  // The statement road's checks of a value against its column.
  static void check_value_fits(const udb_field& field, const t_ftd& column);

  bool identity_insert_sent_ = false;    // SET IDENTITY_INSERT ... ON went by statement
  udb_relationships own_relationships_;  // when the opener gave none
};

// "The structure of data source does not conform to the destination table."
extern const char mss_structure_text[];
