// Column details of a table opened by name: defaults, decimal precision and
// scale, time-zone dates and identity columns from the catalogue views, and
// default texts as the server stores them turned into values.
#pragma once

#include <string>

#include "MSS/mss_wconn.h"
#include "OLE/ole_var.h"
#include "UDB/udb_schema.h"

// The catalogue statement for a table (table and schema parts quoted).
std::wstring mss_column_details_text(const std::wstring& table, const std::wstring& schema);

// Reads the details of the table (its canonical or plain name) into the
// descriptors of the schema; rows are matched to descriptors by column name.
// Failures of the statement throw odb_exception.
void mss_table_init_schema(writer_conn& conn, const std::wstring& table_name, udb_schema& schema);

// The value of a default text ("((0))", "('it''s')", "(getdate())") for the
// column's type; VT_EMPTY when it cannot be converted.
ole_variant mss_table_get_def_value(const t_ftd& column, const std::wstring& text);
