/*
 * Carries the writer's statements, queries and catalogue reads over one ODBC session. Each
 * statement or query runs on a command of its own. The three catalogue calls share one path: a
 * metadata recordset is walked row by row, columns are picked by position, and NULL or absent ones
 * get a default, so callers receive plain structs. Bulk loading is passed to the opener given at
 * construction.
 */
#include "MSS/mss_wconn.h"

#include <algorithm>
#include <map>

#include "MSS/mss_bulk.h"
#include "MSS/odb_errs.h"
#include "MSS/odb_mdat.h"
#include "MSS/odb_recs.h"
#include "TK/tk_log.h"

namespace {

// Positions of the catalogue functions' columns.
namespace pk_col {
// These count from 0, one less than ODBC's own column numbers: KEY_SEQ is column 5 of
// SQLPrimaryKeys and 4 here.
constexpr size_t column = 3, key_seq = 4, pk_name = 5;
}
namespace stat_col {
constexpr size_t non_unique = 3, index_name = 5, type = 6, ordinal = 7, column = 8;
}
namespace fk_col {
constexpr size_t pk_schema = 1, pk_table = 2, pk_column = 3, fk_schema = 5, fk_table = 6, fk_column = 7,
                 update_rule = 9, delete_rule = 10, fk_name = 11, pk_name = 12;
}

bool is_null(const udb_field* field) {
  const VARTYPE type = field->get_type();
  return type == VT_EMPTY || type == VT_NULL;
}

std::wstring text_at(const udb_record& row, size_t i) {
  if (i >= row.size() || is_null(row[i])) return std::wstring();
  return row[i]->to_wstring();
}

// A row too short for the column counts as NULL, so the caller's if_null covers both cases.
int32_t int_at(const udb_record& row, size_t i, int32_t if_null) {
  if (i >= row.size() || is_null(row[i])) return if_null;
  return row[i]->to_long();
}

template <typename F>
void for_each_catalogue_row(udb_recordset& rows, F&& f) {
  // reset() must run before the first is_eof() test. A null item is skipped and does not end the
  // walk.
  for (rows.reset(); !rows.is_eof(); rows.next()) {
    const udb_record* row = rows.get_item();
    if (row != nullptr) f(*row);
  }
}

}  // namespace

std::wstring writer_rule_text(int32_t rule) {
  // The numbers differ from the ODBC constants of similar names: 3 is SQL_NO_ACTION there but SET
  // DEFAULT here. The -1 of a missing rule falls to the default and gives an empty text.
  switch (rule) {
    case 0: return L"CASCADE";
    case 1: return L"NO ACTION";
    case 2: return L"SET NULL";
    case 3: return L"SET DEFAULT";
    default: return std::wstring();
  }
}

odb_writer_conn::odb_writer_conn(odb_data_source session_arg, writer_bulk_opener bulk_opener)
    : session(std::move(session_arg)), bulk_opener_(std::move(bulk_opener)) {
  tk_logger::log(tk_log_detail, "odb_writer_conn::ctor");
}

odb_writer_conn::~odb_writer_conn() { tk_logger::log(tk_log_detail, "odb_writer_conn::dtor"); }

void odb_writer_conn::execute(const std::wstring& sql) {
  tk_logger::wlog(tk_log_detail, L"odb_writer_conn::execute(%s)", sql.c_str());
  odb_command command(session);
  command.execute(sql, nullptr);
}

std::unique_ptr<udb_recordset> odb_writer_conn::query(const std::wstring& sql) {
  tk_logger::wlog(tk_log_detail, L"odb_writer_conn::query(%s)", sql.c_str());
  odb_command command(session);
  odb_rowset rowset;
  command.execute(sql, &rowset);
  // The command is destroyed on return, so the rowset is moved into the recordset the caller
  // keeps.
  return std::make_unique<odb_recordset>(std::move(rowset));
}

std::vector<writer_pk_row> odb_writer_conn::primary_keys(const std::wstring& table, const std::wstring& schema) {
  std::vector<writer_pk_row> out;
  odb_pk_meta_data rows(session, table, schema);
  for_each_catalogue_row(rows, [&](const udb_record& row) {
    out.push_back({text_at(row, pk_col::pk_name), int_at(row, pk_col::key_seq, 0), text_at(row, pk_col::column)});
  });
  return out;
}

std::vector<writer_index_row> odb_writer_conn::statistics(const std::wstring& table, const std::wstring& schema) {
  std::vector<writer_index_row> out;
  odb_id_meta_data rows(session, table, schema);
  for_each_catalogue_row(rows, [&](const udb_record& row) {
    // SQL_TABLE_STAT is 0, so a row with a NULL type is dropped as well. The return leaves only
    // the lambda; the walk goes on.
    if (int_at(row, stat_col::type, 0) == SQL_TABLE_STAT) return;
    out.push_back({text_at(row, stat_col::index_name), int_at(row, stat_col::non_unique, 0) != 0,
                   int_at(row, stat_col::ordinal, 0), text_at(row, stat_col::column)});
  });
  // Each index's columns in key order; indexes in the order first met.
  std::map<std::wstring, size_t> first_seen;
  // emplace ignores a name already present, so each index keeps the number of its first row: names
  // B, A, B give B=0 and A=1.
  for (const writer_index_row& r : out) first_seen.emplace(r.index_name, first_seen.size());
  // Rows (B,2), (A,1), (B,1) come out as (B,1), (B,2), (A,1). Every name is already in the map, so
  // the [] lookups insert nothing.
  std::stable_sort(out.begin(), out.end(), [&](const writer_index_row& a, const writer_index_row& b) {
    const size_t ia = first_seen[a.index_name];
    const size_t ib = first_seen[b.index_name];
    return ia != ib ? ia < ib : a.ordinal < b.ordinal;
  });
  return out;
}

std::vector<writer_fk_row> odb_writer_conn::foreign_keys(const std::wstring& table, const std::wstring& schema) {
  std::vector<writer_fk_row> out;
  odb_fk_meta_data rows(session, table, schema);
  for_each_catalogue_row(rows, [&](const udb_record& row) {
    writer_fk_row r;
    r.pk_schema = text_at(row, fk_col::pk_schema);
    r.pk_table = text_at(row, fk_col::pk_table);
    r.pk_column = text_at(row, fk_col::pk_column);
    r.fk_schema = text_at(row, fk_col::fk_schema);
    r.fk_table = text_at(row, fk_col::fk_table);
    r.fk_column = text_at(row, fk_col::fk_column);
    // The default can't be 0 here, since 0 means CASCADE.
    r.update_rule = int_at(row, fk_col::update_rule, -1);
    r.delete_rule = int_at(row, fk_col::delete_rule, -1);
    r.fk_name = text_at(row, fk_col::fk_name);
    r.pk_name = text_at(row, fk_col::pk_name);
    out.push_back(r);
  });
  return out;
}

std::unique_ptr<bulk_sink> odb_writer_conn::open_bulk_sink(const std::wstring& table, const udb_schema& columns) {
  tk_logger::wlog(tk_log_trace, L"odb_writer_conn::open_bulk_sink(%s)", table.c_str());
  // Calling an empty std::function would throw std::bad_function_call, which is not the error type
  // callers are told to expect.
  if (!bulk_opener_) throw odb_exception(std::wstring(L"Bulk copy is not available"));
  return bulk_opener_(table, columns);
}
