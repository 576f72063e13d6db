// Keys of a table opened by name: its primary key, other indexes (with their
// included columns) and foreign keys, read from the catalogue calls or, on
// Azure, from the catalogue views.
#pragma once

#include <string>

#include "MSS/mss_wconn.h"
#include "UDB/udb_idx.h"
#include "UDB/udb_rs.h"

// The included columns of an index (schema, table and index quoted).
std::wstring mss_included_columns_text(const std::wstring& schema, const std::wstring& table,
                                       const std::wstring& index);
// The catalogue-view statements of the Azure road.
std::wstring mss_azure_index_text(const std::wstring& table, const std::wstring& schema);
std::wstring mss_azure_fk_text(const std::wstring& table, const std::wstring& schema);

// " ON UPDATE x" and " ON DELETE y", each only when given.
std::wstring mss_rule_text(const std::wstring& update_rule, const std::wstring& delete_rule);

// Catalogue calls: the primary key, the foreign keys of other tables that
// refer to this one, and the other indexes go into the table's indexes and
// the database's relationships. Failures throw odb_exception.
void odb_table_init_indexes(writer_conn& conn, udb_recordset& table, udb_relationships& relationships,
                            const std::wstring& table_part, const std::wstring& schema_part);

// Catalogue views (Azure): the indexes and the foreign keys this table declares.
void odb_table_init_indexes2(writer_conn& conn, udb_recordset& table, udb_relationships& relationships,
                             const std::wstring& table_part, const std::wstring& schema_part);
