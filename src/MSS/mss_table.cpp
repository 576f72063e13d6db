/*
 * Opens a table or a query result over the connection, giving its columns, row count and rows, and
 * prepares a table for writing. odb_table runs the query once for the schema and drops the result;
 * the rows are fetched again when get_item or reset asks for them. mss_table adds the identity
 * settings and keys in its constructor and switches IDENTITY_INSERT off and closes the bulk loader
 * in its destructor. Position and end are judged by cur_pos against n_records, not by the open
 * rowset.
 */
#include "MSS/mss_table.h"

#include <cwchar>

#include "MSS/mss_bapp.h"
#include "MSS/mss_cdet.h"
#include "MSS/mss_engine.h"
#include "MSS/mss_keys.h"
#include "MSS/mss_names.h"
#include "MSS/mss_types.h"
#include "MSS/odb_errs.h"
#include "TK/tk_log.h"

const char mss_structure_text[] = "The structure of data source does not conform to the destination table.";

namespace {

// Low 16 bits of the code of a table the server does not know (42S02).
constexpr uint32_t kNoTable = 0x0E37;

// Copies of the rowset's descriptors, for a schema that owns them.
void copy_schema(const udb_schema& from, udb_schema& to) {
  // The old descriptors go first. Each column is copied, because the rowset that holds the
  // originals is dropped soon after.
  to.reset();
  for (const t_ftd* column : from) to.push_back(new t_ftd(*column));
}

// The first column of the current row as wide text; empty without a row.
std::wstring first_value(udb_recordset& rows) {
  // get_item is not called at the end of the rows, and a null or empty record also gives the empty
  // text.
  udb_record* row = rows.is_eof() ? nullptr : rows.get_item();
  if (row == nullptr || row->empty()) return {};
  return (*row)[0]->to_wstring();
}

}  // namespace

// odb_table

odb_table::odb_table(std::shared_ptr<writer_conn> conn_arg, const std::wstring& table_name_arg, int32_t mode,
                     udb_relationships* relationships_arg)
    : udb_recordset(table_name_arg), conn(std::move(conn_arg)), relationships(relationships_arg), open_mode(mode) {
  tk_logger::wlog(tk_log_trace, L"odb_table::odb_table(%s,%d)", table_name.c_str(), mode);
  n_records = get_records_cnt();
  tk_logger::log(tk_log_trace, "Got %llu records", static_cast<unsigned long long>(n_records));
  // Without a rowset the schema and rowset_text stay empty; get_item then returns null and reset
  // just counts.
  if (mode != MSS_OPEN_NO_ROWSET) open_with_retry(mode, table_name_arg);
}

odb_table::odb_table(std::shared_ptr<writer_conn> conn_arg, const std::wstring& name, const std::wstring& sql_arg,
                     int32_t mode, udb_relationships* relationships_arg)
    : udb_recordset(name), conn(std::move(conn_arg)), relationships(relationships_arg), open_mode(mode) {
  // Set before opening and counting, since both choose between the query and the table name by
  // whether sql is empty.
  sql = sql_arg;
  tk_logger::wlog(tk_log_trace, L"odb_table::odb_table(%s,%d)", name.c_str(), mode);
  tk_logger::wlog(tk_log_detail, L"sql=%s", sql.c_str());
  if (mode != MSS_OPEN_NO_ROWSET) open_with_retry(mode, name);
  n_records = get_records_cnt();
  tk_logger::log(tk_log_trace, "Got %llu records", static_cast<unsigned long long>(n_records));
}

odb_table::~odb_table() { tk_logger::log(tk_log_detail, "odb_table::dtor"); }

void odb_table::open_with_retry(int32_t mode, const std::wstring& name) {
  try {
    internal_initialize(mode);
  } catch (const odb_exception& e) {
    // Other errors go to the caller. For an unknown table the owner is replaced by dbo and the
    // opening tried once more, so sales.t is looked for as t in dbo; no table is created here, and
    // a second failure is not caught.
    if ((e.code() & 0xFFFFu) != kNoTable) throw;
    tk_logger::wlog(tk_log_trace, L"Got table_not_exists error");
    std::wstring table;
    std::wstring owner;
    mss_split_tab_name(name, table, owner);
    table_name = L"[dbo]." + mss_engine::get_safe_name(table);
    tk_logger::wlog(tk_log_trace, L"Creating %s", table_name.c_str());
    internal_initialize(mode);
  }
}

void odb_table::internal_initialize(int32_t mode) {
  tk_logger::log(tk_log_trace, "odb_table::internal_initialize");
  if (sql.empty()) {
    tk_logger::log(tk_log_trace, (mode & MSS_OPEN_READ_ONLY) != 0 ? "Open rowset in read_only mode"
                                                                  : "Open rowset in create/append mode");
  }
  open_rowset(sql.empty() ? L"SELECT * FROM " + table_name : sql);
  // Has to happen before the rowset is dropped below, as the descriptors are read from it.
  copy_schema(rowset->schema, schema);
  // A result left open keeps the connection busy for the writer's
  // statements: the rows are read again from the first reset on.
  rowset.reset();
}

void odb_table::open_rowset(const std::wstring& text) {
  // Kept so that get_item and reset can run the same query again after the result has been
  // dropped.
  rowset_text = text;
  rowset = conn->query(text);
  // This rewinds the recordset through its own reset; rowset.reset() with a dot destroys it
  // instead.
  rowset->reset();
  cur_pos = 0;
}

uint32_t odb_table::get_records_cnt() {
  tk_logger::log(tk_log_trace, "odb_table::get_records_cnt");
  // A query is counted as a derived table, which SQL Server accepts only with an alias, hence the
  // name behind it.
  std::wstring text =
      sql.empty() ? L"SELECT COUNT(*) FROM " + table_name : L"SELECT COUNT(*) FROM (" + sql + L") as query";
  std::unique_ptr<udb_recordset> rows = conn->query(text);
  rows->reset();
  std::wstring value = first_value(*rows);
  // A count without a row counts nothing.
  if (value.empty()) return 0;
  return static_cast<uint32_t>(std::wcstol(value.c_str(), nullptr, 10));
}

udb_record* odb_table::get_item() {
  // A dropped result is opened again on demand and then stands at its first row, with cur_pos back
  // at 0.
  if (!rowset && !rowset_text.empty()) open_rowset(rowset_text);
  return rowset ? rowset->get_item() : nullptr;
}

bool odb_table::is_eof() {
  tk_logger::log(tk_log_detail, "odb_table::is_eof(%u:%llu)", cur_pos, static_cast<unsigned long long>(n_records));
  // The count dates from the last reset or from opening, raised by one for each record appended
  // since.
  return cur_pos >= n_records;
}

void odb_table::next() {
  // The position advances even when no rowset is open, so a loop that just steps still reaches the
  // end.
  if (rowset) rowset->next();
  ++cur_pos;
}

void odb_table::reset() {
  tk_logger::log(tk_log_detail, "odb_table::reset()");
  // Counted first: the count must not wait behind the open rows.
  n_records = get_records_cnt();
  tk_logger::log(tk_log_detail, "n_records=%llu", static_cast<unsigned long long>(n_records));
  // An open result is rewound, a dropped one is run again; with neither a rowset nor a text there
  // is nothing to open.
  if (rowset)
    rowset->reset();
  else if (!rowset_text.empty())
    open_rowset(rowset_text);
  cur_pos = 0;
}

// mss_table

mss_table::mss_table(const std::wstring& table_name_arg, std::shared_ptr<writer_conn> conn_arg, int32_t mode,
                     udb_relationships* relationships_arg)
    : odb_table(std::move(conn_arg), table_name_arg, mode, relationships_arg) {
  // read_keys dereferences the pointer, so a caller without a relationships list gets the table's
  // own.
  if (relationships == nullptr) relationships = &own_relationships_;
  tk_logger::wlog(tk_log_trace, L"mss_table::ctor1(%s)", table_name.c_str());
  mss_table_init_schema(*conn, table_name, schema);
  tk_logger::log(tk_log_detail, "mss_table::split_tab_name");
  std::wstring table_part;
  std::wstring schema_part;
  // Splits table_name and not the argument, because the retry in the base class may have moved the
  // name to dbo.
  mss_split_tab_name(table_name, table_part, schema_part);
  read_identity(table_part, schema_part);
  // Compared with the whole mask: the keys are skipped only when all bits of MSS_OPEN_NO_KEYS are
  // set.
  if ((mode & MSS_OPEN_NO_KEYS) != MSS_OPEN_NO_KEYS) read_keys(table_part, schema_part);
  if ((mode & MSS_OPEN_READ_ONLY) == 0) find_identity_column();
}

mss_table::mss_table(const std::wstring& name, const std::wstring& sql_arg, std::shared_ptr<writer_conn> conn_arg,
                     int32_t mode, udb_relationships* relationships_arg)
    : odb_table(std::move(conn_arg), name, sql_arg, mode, relationships_arg) {
  // For a query this constructor reads neither identity settings nor keys; the schema is the one
  // copied from the result.
  if (relationships == nullptr) relationships = &own_relationships_;
  tk_logger::wlog(tk_log_trace, L"mss_table::ctor2(%s)", name.c_str());
}

mss_table::mss_table(const std::wstring& table_name_arg, std::shared_ptr<writer_conn> conn_arg,
                     const std::vector<t_ftd*>& columns, udb_relationships* relationships_arg)
    : odb_table(std::move(conn_arg), table_name_arg, MSS_OPEN_NO_ROWSET, relationships_arg) {
  if (relationships == nullptr) relationships = &own_relationships_;
  tk_logger::wlog(tk_log_trace, L"mss_table::ctor3(%s)", table_name.c_str());
  // The descriptors stay the caller's.
  schema.reset();
  schema.owns = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i]->identity && !b_identity) {
      tk_logger::log(tk_log_trace, "Auto-increment found: field #%d", int(i));
      b_identity = true;
    }
    // The pointer itself is stored, so the caller's columns must live as long as this table uses
    // its schema.
    schema.push_back(columns[i]);
  }
}

mss_table::~mss_table() {
  tk_logger::log(tk_log_trace, "mss_table::dtor(b_identity=%d)", b_identity ? 1 : 0);
  // The engine is asked for only if it still exists; without it fast_load counts as false.
  bool fast_load = tk_singleton<mss_engine>::exists() && mss_engine::ref().fast_load;
  tk_logger::log(tk_log_trace, "fast_load=%d", fast_load ? 1 : 0);
  // Switched off whenever it was switched on by statement, also after a
  // fall-back from the bulk road.
  if (identity_insert_sent_ || (!fast_load && b_identity)) {
    tk_logger::log(tk_log_trace, "setting IDENTITY_INSERT -> OFF");
    // An exception leaving a destructor would end the program, so errors are logged here and the
    // loader below still gets closed.
    try {
      conn->execute(L"SET IDENTITY_INSERT " + table_name + L" OFF;");
    } catch (const std::exception& e) {
      tk_logger::log(tk_log_user, "ERROR: %s", e.what());
    }
  }
  if (loader && loader->b_open_table) {
    try {
      loader->close_table();
    } catch (const std::exception& e) {
      tk_logger::log(tk_log_user, "ERROR: %s", e.what());
    }
  }
}

void mss_table::read_identity(const std::wstring& table_part, const std::wstring& schema_part) {
  std::wstring text =
      L"SELECT NAME AS COLUMNNAME,CAST(LAST_VALUE AS INT),CAST(INCREMENT_VALUE AS INT) FROM SYS.IDENTITY_COLUMNS "
      L"WHERE OBJECT_NAME(OBJECT_ID)=" +
      mss_quote_literal(table_part);
  // Without this condition, tables of the same name in other schemas would match as well.
  if (!schema_part.empty()) text += L" AND OBJECT_SCHEMA_NAME(OBJECT_ID)=" + mss_quote_literal(schema_part);
  try {
    std::unique_ptr<udb_recordset> rows = conn->query(text);
    rows->reset();
    udb_record* row = rows->is_eof() ? nullptr : rows->get_item();
    // No row means that the table has no identity column; the schema keeps the values it had.
    if (row == nullptr || row->size() < 3) return;
    int32_t seed = (*row)[1]->to_long();
    int32_t increment = (*row)[2]->to_long();
    // The pair 1 and 1 changes nothing in the schema. The seed is taken from LAST_VALUE, so a
    // table that has reached 1000 in steps of 1 gives seed 1000 and increment 1.
    if (seed == 1 && increment == 1) return;
    schema.seed = seed;
    schema.increment = increment;
    tk_logger::log(tk_log_trace, "Autoincrement: seed=%d, increment=%d", seed, increment);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Failed to exract auto_increment properties: %s", e.what());
  }
}

void mss_table::read_keys(const std::wstring& table_part, const std::wstring& schema_part) {
  try {
    if (mss_engine::ref().version == MSS_AZURE) {
      tk_logger::log(tk_log_trace, "Alternate init_indexes for SQL Azure");
      odb_table_init_indexes2(*conn, *this, *relationships, table_part, schema_part);
    } else {
      odb_table_init_indexes(*conn, *this, *relationships, table_part, schema_part);
    }
  } catch (const odb_exception& e) {
    // A failure does not stop the table from opening; it goes on with the keys read so far.
    // Without a usable key, update(record) sends nothing.
    tk_logger::log(tk_log_user, "Error while init_indexes: %s", e.what());
  }
}

void mss_table::find_identity_column() {
  for (size_t i = 0; i < schema.size(); ++i) {
    if (schema[i]->identity) {
      tk_logger::log(tk_log_trace, "Auto-increment found: field #%d", int(i));
      b_identity = true;
      // SQL Server allows one identity column in a table, so the search can stop at the first.
      return;
    }
  }
}

mss_table* mss_table::refine_by_sql_query(const std::wstring& text) {
  tk_logger::wlog(tk_log_user, L"mss_table::refine_by_sql_query(%s)", text.c_str());
  // The old result goes first, so that it does not keep the connection busy for the new query.
  rowset.reset();
  open_rowset(text);
  // The text has been run once, so a faulty one throws here, and it stays in rowset_text for the
  // next get_item or reset. The schema is not changed.
  rowset.reset();
  // The same object is returned, not a new one, so the caller must not take ownership of it a
  // second time.
  return this;
}
