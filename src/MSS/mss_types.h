// SQL Server type names and value texts of the writer: the column type of a
// descriptor, the T-SQL literal of a value, values clamped to what the
// server takes, field literals for INSERT, UPDATE and DELETE, a prefix word
// test and index names.
#pragma once

#include <cstdint>
#include <string>

#include "OLE/ole_var.h"
#include "UDB/udb_field.h"
#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

// The column type text for CREATE TABLE (blanks at either end are part of it).
std::wstring mss_get_native_type(const t_ftd& column);
// The T-SQL literal of a value given as text: N'...' strings, '...' dates,
// other types unquoted.
std::wstring to_mssql_str(const std::wstring& text, VARTYPE type);
// Dates after 9999 and doubles beyond the server's range clamped.
ole_variant mssql_get_safe_variant(const ole_variant& value);
// The literal standing for one field of a row written to this column.
std::wstring mss_get_fld_append_str(const udb_field* field, const t_ftd* column);

// Case-insensitive test whether a text continues with the pattern at an offset.
class icomparer {
 public:
  explicit icomparer(const std::wstring& pattern);
  // 0 when equal; -1 also when the pattern reaches the text's last character.
  int32_t compare(const std::wstring& text, uint32_t offset) const;

 private:
  std::wstring pattern_;
};

// "IDX_1", "IDX_2", ... for the whole process; any thread may call it.
std::wstring gen_idx_name2();

// Quoting of outside text inside statements.
// Every "'" doubled.
std::wstring mss_double_quotes(const std::wstring& text);
// "'" + text with "'" doubled + "'".
std::wstring mss_quote_literal(const std::wstring& text);
// Whether a default of a column that is neither text nor date may be written
// into a statement: a number (optional sign, digits, optional decimal part)
// or getdate(), CURRENT_TIMESTAMP, getutcdate(), newid() (case ignored).
bool mss_is_plain_default(const std::wstring& text);
// The table and schema parts of a table name as the server names them (in a
// bracketed name "]]" stands for "]"); the schema part may be empty.
void mss_split_real_name(const std::wstring& name, std::wstring& table, std::wstring& schema);
// The wide text of a catalogue row's column; empty for NULL or a short row.
std::wstring mss_row_text(const udb_record& row, size_t column);
