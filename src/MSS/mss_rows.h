// Statements of the table writer's row operations: INSERT of one row (with
// the SET IDENTITY_INSERT prefix), UPDATE by key or by condition, DELETE by
// a record. Names are bracketed, values written as the column's literals.
#pragma once

#include <string>
#include <vector>

#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

// "[SET IDENTITY_INSERT <t> ON;]INSERT INTO <t>([a], [b]) VALUES( x, y)".
// Columns in schema order; a column without a field of its name, or a
// binary value longer than its column, throws tk_exception level 0.
std::wstring mss_insert_text(const std::wstring& table_name, bool identity, const udb_schema& schema,
                             const udb_record& record);

// "UPDATE <t> SET [a]=x, ... WHERE [k]=y AND ..." (by key: the key columns,
// case ignored, make the condition); empty conditions give an empty text.
std::wstring mss_update_by_key_text(const std::wstring& table_name, const udb_schema& schema,
                                    const std::vector<std::wstring>& key, const udb_record& record);

// "UPDATE <t> SET [a]=x, ... WHERE <condition>"; key columns (exact names) are skipped.
std::wstring mss_update_text(const std::wstring& table_name, const udb_schema& schema,
                             const std::vector<std::wstring>& key, const udb_record& record,
                             const std::wstring& condition);

// "DELETE FROM <t> WITH (ROWLOCK) WHERE [a]=x AND ..." for the fields in the schema.
std::wstring mss_delete_text(const std::wstring& table_name, const udb_schema& schema, const udb_record& record);
