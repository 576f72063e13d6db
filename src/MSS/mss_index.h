// Indexes and foreign keys of the SQL Server writer: the helpers behind
// mss_writer_database's create_index, create_fk_index_if and
// create_relationships.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "UDB/udb_db.h"
#include "UDB/udb_idx.h"
#include "UDB/udb_schema.h"

// The name a field has in the target table (the names map's field map of
// the table, exact keys); the field name itself without an entry.
std::wstring mss_get_fn_mapped_name(const udb_names_map& names, const std::wstring& table, const std::wstring& field);

// "[a], [b]" of an index's key columns and the filter " WHERE [a] IS NOT
// NULL AND ..." (when with_filter); nothing when the index must be skipped:
// over 900 counted bytes, a BIT column, or a text or binary column whose
// counted size is not from 1 to 8000.
struct mss_index_columns {
  std::wstring list;
  std::wstring filter;
};
std::optional<mss_index_columns> mss_index_column_list(const udb_schema& columns, const udb_index& index,
                                                       bool with_filter);
