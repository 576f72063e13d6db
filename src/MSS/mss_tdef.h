// Table creation of the ODBC layer's database: one description per column
// (type, size, auto-increment, nullability, default), sent as one CREATE
// TABLE, then an ALTER COLUMN pass for types the description cannot say;
// dropping a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MSS/mss_wconn.h"
#include "MSS/odb_bind.h"
#include "UDB/udb_db.h"
#include "UDB/udb_idx.h"
#include "UDB/udb_schema.h"

// Largest column size: a text or binary large object.
constexpr uint64_t ODB_COLUMN_SIZE_MAX = ~0ULL;

// The description of one column of a table to create.
struct udb_column_desc {
  std::wstring type_name;  // "DATE" or "TIME" from the date refinement, else empty
  std::wstring name;       // the bracketed column name
  DBTYPE wType = DBTYPE_EMPTY;
  uint64_t ulColumnSize = 0;
  uint8_t bPrecision = 0;
  uint8_t bScale = 0;
  // The column's properties.
  bool auto_increment = false;
  bool nullable = true;
  // The default as a text written into the statement as it stands; empty: none.
  std::optional<std::wstring> default_text;
  // The default as a value (numbers), written as its text when it is plain.
  std::optional<ole_variant> default_value;
};

// Whether the column counts as auto-increment (identity on an integer or
// boolean type).
bool odb_is_auto_increment(const t_ftd& column);

// The column type text of a description: SMALLINT, INT, FLOAT, MONEY, BIT,
// TINYINT, BIGINT, UNIQUEIDENTIFIER, NUMERIC(p,s), DATETIME2(6) (DATETIME
// without native dates), DATE, TIME(4), VARBINARY/VARCHAR/NVARCHAR(n|MAX).
std::wstring odb_column_type_text(const udb_column_desc& desc);

// Fills the default of a description from the column (set_def_value).
void odb_set_def_value(const t_ftd* column, udb_column_desc* desc);

// The descriptions of all columns, as create_table builds them.
std::vector<udb_column_desc> odb_column_descs(const udb_schema& schema, const udb_indexes& indexes);

// "CREATE TABLE <name> (\r\n\t<col> <type>[ IDENTITY][ NOT NULL][ DEFAULT x],\r\n...)".
std::wstring odb_create_table_text(const std::wstring& safe_table, const std::vector<udb_column_desc>& columns);

// Creates the table: CREATE TABLE, the names map entry, the ALTER COLUMN
// pass. A refused CREATE TABLE throws its odb_exception; refused ALTER
// statements are logged. Returns 0.
int32_t odb_create_table(writer_conn& conn, udb_database& db, const std::wstring& table, const udb_schema& schema,
                         const udb_indexes& indexes);

// DROP TABLE of the canonical name, then the name leaves the table list.
bool odb_delete_tab(writer_conn& conn, udb_database& db, const std::wstring& table);
