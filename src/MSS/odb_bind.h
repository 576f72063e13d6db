// Row binding: every column of a result is read as wide text (binary
// columns as bytes) and each value is rebuilt from its text by the column's
// type. Also the maps between the driver's SQL types, DBTYPE numbers and
// value types.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "OLE/ole_types.h"
#include "UDB/udb_field.h"
#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

class odb_statement;

// DBTYPE numbers the rules key on.
using DBTYPE = uint16_t;
enum : DBTYPE {
  DBTYPE_EMPTY = 0,
  DBTYPE_I2 = 2,
  DBTYPE_I4 = 3,
  DBTYPE_R4 = 4,
  DBTYPE_R8 = 5,
  DBTYPE_CY = 6,
  DBTYPE_DATE = 7,
  DBTYPE_BSTR = 8,
  DBTYPE_BOOL = 11,
  DBTYPE_DECIMAL = 14,
  DBTYPE_I1 = 16,
  DBTYPE_UI1 = 17,
  DBTYPE_UI2 = 18,
  DBTYPE_UI4 = 19,
  DBTYPE_I8 = 20,
  DBTYPE_UI8 = 21,
  DBTYPE_GUID = 72,
  DBTYPE_BYTES = 128,
  DBTYPE_STR = 129,
  DBTYPE_WSTR = 130,
  DBTYPE_NUMERIC = 131,
  DBTYPE_DBDATE = 133,
  DBTYPE_DBTIME = 134,
  DBTYPE_DBTIMESTAMP = 135,
  DBTYPE_XML = 141,
  DBTYPE_DBTIME2 = 145,
  DBTYPE_DBTIMESTAMPOFFSET = 146,
  DBTYPE_212 = 212,
};

// SQL Server's own SQL types.
enum : SQLSMALLINT {
  ODB_SQL_SS_VARIANT = -150,
  ODB_SQL_SS_UDT = -151,
  ODB_SQL_SS_XML = -152,
  ODB_SQL_SS_TABLE = -153,
  ODB_SQL_SS_TIME2 = -154,
  ODB_SQL_SS_TIMESTAMPOFFSET = -155,
};

constexpr uint32_t DBCOLUMNFLAGS_ISNULLABLE = 0x20;
constexpr uint64_t ODB_UNLIMITED = ~0ULL;
// The largest value, in bytes (a text as UTF-16 with its terminator).
constexpr uint32_t ODB_VALUE_CAP = 20000000;
// The budget of one row's values together.
constexpr uint32_t ODB_ROW_BUDGET = 200000000;

// One column of a result, as the driver describes it.
struct odb_column_info {
  std::wstring name;
  SQLSMALLINT sql_type = 0;
  DBTYPE wType = DBTYPE_WSTR;
  uint64_t ulColumnSize = 0;  // characters or bytes; ODB_UNLIMITED for (max)
  uint32_t dwFlags = 0;       // DBCOLUMNFLAGS_ISNULLABLE
  uint8_t bPrecision = 0;
  uint8_t bScale = 0;
};

// The DBTYPE number of a driver's SQL type; an unknown type reads as wide text.
DBTYPE odb_dbtype_of(SQLSMALLINT sql_type);
// The column descriptions of a statement's result.
std::vector<odb_column_info> odb_describe_columns(odb_statement& rowset);

// A cell value replaces to_wstring to trace it.
class odb_field : public udb_field {
 public:
  odb_field(const std::wstring& name, uint32_t size, const ole_variant& value);
  std::wstring to_wstring() const override;
};

// One column's value as read: null, text or bytes.
struct odb_cell {
  bool is_null = true;
  std::u16string text;
  std::vector<uint8_t> bytes;
};

class odb_record : public udb_record {
 public:
  odb_record(const std::vector<odb_cell>& cells, const std::vector<odb_column_info>& column_info);

  // The field of one column from its text; length is the text's size in bytes.
  // A text field keeps the whole text, NULs included.
  static odb_field* get_field(const odb_column_info& column, const std::wstring& text, uint32_t length);
  // The value type of a DBTYPE; mark receives the date/time/GUID/XML refinement.
  static VARTYPE get_vartype(DBTYPE type, uint64_t size, uint32_t flags, int32_t& mark);
  // The DBTYPE of a column descriptor (for table creation).
  static DBTYPE get_oledb_type(const t_ftd& descriptor);
};

// How one column is read.
struct odb_binding {
  SQLUSMALLINT iOrdinal = 0;
  SQLSMALLINT wType = SQL_C_WCHAR;  // SQL_C_WCHAR or SQL_C_BINARY
  uint32_t cbMaxLen = 0;            // the expected size of the value in bytes
};

// The binding of all columns of a result. Values are read with SQLGetData
// in column order, in chunks, so a value longer than its binding still
// arrives whole; one over ODB_VALUE_CAP is a level-0 error naming the column.
class odb_accessor {
 public:
  odb_accessor();
  ~odb_accessor();
  odb_accessor(const odb_accessor&) = delete;
  odb_accessor& operator=(const odb_accessor&) = delete;

  void bind(uint32_t n_cols, const std::vector<odb_column_info>* column_info);
  uint32_t get_bind_size(uint32_t i) const;
  // The current row of the statement as a new record (the caller owns it).
  odb_record* get_record(odb_statement& rowset);
  void clean_everything();

  uint32_t n_cols = 0;
  uint32_t row_size = 0;  // the sum of the bindings' sizes
  bool bound = false;
  const std::vector<odb_column_info>* column_info = nullptr;
  std::vector<odb_binding> bindings;

 private:
  void read_text(odb_statement& rowset, uint32_t i, odb_cell& cell) const;
  void read_bytes(odb_statement& rowset, uint32_t i, odb_cell& cell) const;
  [[noreturn]] void too_long(uint32_t i) const;
};
