// The catalogue of an opened SQL Server database: the readers that fill a
// database object's tables, columns, sequences and views, and its schema,
// table and index questions. They work on any database's query, so that
// the database object runs them on itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MSS/odb_mdat.h"
#include "UDB/udb_db.h"

// Table name (canonical, get_safe_tname) -> column name -> data type name.
using mss_column_map = std::map<std::wstring, std::map<std::wstring, std::wstring>>;
// The TABLES catalogue rowset (owner at column 2, name at column 3),
// restricted to the schema when it is not empty.
using mss_tables_rowset = std::function<std::unique_ptr<udb_recordset>(const std::wstring& schema)>;

namespace mss_catalogue {

// The catalogue texts; values inserted into them have their "'" doubled.
std::wstring sp_tables_text(const std::wstring& schema, bool with_owner);
std::wstring columns_text(const std::wstring& schema, bool with_schema);
extern const wchar_t sequences_text[];
extern const wchar_t views_text[];
std::wstring schemas_text(const std::wstring& database);
std::wstring index_text(const std::wstring& name, bool as_constraint);

// The constructor's reading: tables and columns, sequences, and the views
// unless flag 0x80 is set. A reader's odb_exception is logged and the next
// reader runs.
void read(udb_database& db, const std::wstring& schema, const mss_tables_rowset& tables_rowset,
          mss_column_map& columns);
void init_tables(udb_database& db, const std::wstring& schema, const mss_tables_rowset& tables_rowset,
                 mss_column_map& columns);
void init_columns(udb_database& db, const std::wstring& schema, mss_column_map& columns);
void init_sequencies(udb_database& db, const std::wstring& schema);
void init_views(udb_database& db, const std::wstring& schema);
// A view's text from its definition: from the first "select" on, without
// TOP 100 PERCENT, hints, brackets and (view_owned) "dbo."; false when the
// definition holds no "select".
bool view_text(const std::wstring& definition, bool view_owned, std::wstring& text);

void get_schema_info(udb_database& db, std::vector<std::wstring>& list);
bool is_index_exist(udb_database& db, const std::wstring& name, bool as_constraint);

}  // namespace mss_catalogue

// An opened SQL Server database; its constructor reads the catalogue.
class mss_database : public odb_database {
 public:
  mss_database(const std::wstring& name, const std::wstring& schema, odb_data_source data_source, udb_open_flags flags);
  ~mss_database() override;

  void get_schema_info(std::vector<std::wstring>& list) override;
  bool is_table_exist(const std::wstring& table) override;
  bool is_index_exist(const std::wstring& name, bool as_constraint);

  bool has_primary_key = false;
  mss_column_map columns;
};
