// Statements and recordsets: odb_command runs one SQL text on a connection
// and hands back its result; odb_recordset reads a result row by row,
// 100 rows per cache fill.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MSS/odb_bind.h"
#include "MSS/odb_conn.h"
#include "UDB/udb_rs.h"

// One statement handle and the call that produced its result, kept so that
// the result can be produced again.
class odb_statement {
 public:
  using action = std::function<SQLRETURN(SQLHSTMT)>;

  explicit odb_statement(odb_data_source connection);
  ~odb_statement();
  odb_statement(const odb_statement&) = delete;
  odb_statement& operator=(const odb_statement&) = delete;

  SQLHSTMT handle() const { return stmt_; }
  // Runs the call and moves to the first result with columns.
  void run(action call);
  // Produces the result again; nothing to do while no row was fetched.
  void rerun();
  // Whether the current result has columns.
  bool has_result() const { return n_cols_ > 0; }
  SQLSMALLINT column_count() const { return n_cols_; }
  // The next row; false at the end of the result (the cursor is then closed,
  // which frees the connection for other statements).
  bool fetch();

 private:
  void to_first_result();

  odb_data_source connection_;
  SQLHSTMT stmt_ = SQL_NULL_HSTMT;
  action call_;
  SQLSMALLINT n_cols_ = 0;
  bool fetched_ = false;
  bool open_ = false;
};

// A statement's result as the caller holds it (empty when there is none).
using odb_rowset = std::unique_ptr<odb_statement>;

class odb_command {
 public:
  explicit odb_command(odb_data_source session);
  ~odb_command();

  // Runs the text; with a holder, the result goes into it (left empty for a
  // statement without rows).
  void execute(const std::wstring& sql, odb_rowset* rowset);

  odb_data_source session;
};

class odb_recordset : public udb_recordset {
 public:
  explicit odb_recordset(odb_rowset rowset);
  explicit odb_recordset(const std::wstring& table_name);
  ~odb_recordset() override;

  void initialize(bool build_schema);
  void clean_cache();
  void fill_cache();

  void append_record(const udb_record& record) override;
  udb_record* get_item() override;
  bool is_eof() override;
  void next() override;
  void reset() override;

  static constexpr uint32_t cache_size = 100;

  uint32_t n_cols = 0;
  int32_t cur_pos = 0;
  odb_accessor accessor;
  odb_rowset rowset;
  std::vector<odb_column_info> column_info;
  uint32_t local_pos = 0;
  uint32_t rows_obtaind = 0;
  std::array<odb_record*, cache_size> row_cache{};

 private:
  void build_schema();
};
