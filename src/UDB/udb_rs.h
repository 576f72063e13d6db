// A source of rows with its column descriptors and indexes. Readers call
// reset, then while !is_eof: get_item, read the fields, next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UDB/udb_idx.h"
#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

class udb_recordset {
 public:
  explicit udb_recordset(const std::wstring& table_name);
  udb_recordset(const udb_recordset&) = delete;
  udb_recordset& operator=(const udb_recordset&) = delete;
  // Resets the schema, so that an owning schema deletes its descriptors; a
  // recordset that borrows a caller's descriptors sets schema.owns to 0.
  virtual ~udb_recordset();

  virtual void append_record(const udb_record& record) = 0;
  virtual void update(const udb_record& record, const std::wstring& key);
  virtual void update(const udb_record& record);  // by the key index
  // The current row, owned by the recordset; null when there is none.
  virtual udb_record* get_item();
  virtual bool is_eof();
  virtual bool is_query() const;
  virtual void move_to(int32_t pos);
  virtual void next();
  virtual void reset();
  virtual void delete_key(const std::wstring& filter);
  virtual void delete_key(const udb_record& record);
  // The key columns of the record, by the key index; null when one is missing.
  virtual std::unique_ptr<udb_record> get_key(const udb_record& record);

  void add_index(const udb_index& index);
  // "<COL>value</COL>..." as the condition "COL"='value' and ...
  std::wstring get_filter_subquery(const std::wstring& filter);

  std::wstring sql;         // empty when opened by table name
  std::wstring table_name;  // empty for a query result
  int32_t n_u_index = -1;   // the key index in indexes, -1 when none
  udb_schema schema{1};
  udb_indexes indexes;
  uint64_t n_records = 0;
};
