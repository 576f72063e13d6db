// A database: its tables, sequences and foreign keys, and the operations that
// query it or create objects in it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UDB/udb_idx.h"
#include "UDB/udb_rs.h"
#include "UDB/udb_schema.h"

using udb_open_flags = int32_t;
enum : udb_open_flags {
  UDB_OPEN_READ_ONLY = 0x01,  // the writer refuses to create tables
  UDB_OPEN_APPEND = 0x08,     // existing tables are reused
  UDB_OPEN_0x20 = 0x20,       // read by nothing
  UDB_OPEN_NO_VIEWS = 0x80,   // the views are not read
  UDB_OPEN_CONVERT = 0xA1,    // how the converter opens its source
};

// Names the writer gave objects in the target: table to table, and per table
// field to field. A name without an entry maps to itself.
class udb_names_map {
 public:
  std::wstring get_tn_mapped_name(const std::wstring& table, bool case_sensitive) const;
  // An entry already present is kept.
  void add_tn_mapping(const std::wstring& table, const std::wstring& mapped);
  void add_fn_map(const std::wstring& table, const std::map<std::wstring, std::wstring>& fields);

  std::map<std::wstring, std::wstring> tn_map;
  std::map<std::wstring, std::map<std::wstring, std::wstring>> fn_map;
};

using udb_view = std::pair<std::wstring, std::wstring>;  // name, query text

class udb_database {
 public:
  udb_database(const std::wstring& name, udb_open_flags flags, int32_t case_sensitive);
  udb_database(const udb_database&) = delete;
  udb_database& operator=(const udb_database&) = delete;
  virtual ~udb_database();

  virtual void create_schema(const std::wstring& schema);
  virtual std::unique_ptr<udb_recordset> create_table(const std::wstring& table, udb_schema& columns,
                                                      const udb_indexes& indexes, const std::wstring& partition);
  virtual std::unique_ptr<udb_recordset> create_table(const std::wstring& table, udb_schema& columns,
                                                      const udb_indexes& indexes);
  virtual void create_index(const std::wstring& table, const udb_schema& columns, const udb_index& index);
  virtual void create_indexes(const std::wstring& table, const udb_schema& columns, const udb_indexes& indexes);
  virtual void create_sequences(const std::vector<udb_sequence>& list);
  virtual void create_views(const std::vector<udb_view>& list);
  virtual bool delete_tab(const std::wstring& table);
  virtual void empty_table(const std::wstring& table);
  virtual std::unique_ptr<udb_recordset> get_query(const std::wstring& name, const std::wstring& sql, int32_t mode);
  virtual void get_schema_info(std::vector<std::wstring>& list);
  virtual std::unique_ptr<udb_recordset> get_table1(const std::wstring& table, int32_t mode);
  // A new recordset over the statement's rows, owned by the caller.
  virtual std::unique_ptr<udb_recordset> query(const std::wstring& sql);
  virtual bool test_query(const std::wstring& sql);
  virtual void create_relationships(const udb_relationships& list);
  virtual std::vector<std::wstring>& get_tables();
  virtual bool is_table_exist(const std::wstring& table);

  udb_open_flags flags = 0;
  std::wstring name;
  int32_t case_sensitive = 0;  // nonzero: table names compared exactly
  std::vector<udb_view> views;
  std::vector<std::wstring> tables;
  udb_names_map names_map;
  std::vector<udb_sequence> sequences;
  udb_relationships relationships;

 protected:
  bool same_table(const std::wstring& a, const std::wstring& b) const;
};
