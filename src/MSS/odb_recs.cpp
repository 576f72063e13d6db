/*
 * Runs SQL text over an ODBC connection and serves the rows through a cache that is refilled in
 * blocks. The command builds a statement, which executes the text, skips results without columns
 * and passes into the caller's holder. The recordset then describes the columns, builds its schema
 * and binds its accessor, and this must happen before the first cache fill. Moving past the last
 * cached row drops the block and fetches the next one, so an empty cache means the end of the
 * rows.
 */
#include "MSS/odb_recs.h"

#include "MSS/odb_errs.h"
#include "MSS/odb_text.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"

odb_statement::odb_statement(odb_data_source connection) : connection_(std::move(connection)) {
  if (!connection_ || !connection_->is_connected()) throw tk_mail_assertion("..\\OLE/ole_ptr", 94);
  // A failed allocation leaves no statement handle, so the error is read from the connection
  // handle.
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, connection_->handle(), &stmt_);
  odb_check(rc, SQL_HANDLE_DBC, connection_->handle());
}

odb_statement::~odb_statement() {
  if (stmt_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

void odb_statement::run(action call) {
  call_ = std::move(call);
  fetched_ = false;
  // Cleared first, so a call that ends with SQL_NO_DATA leaves has_result() false instead of
  // keeping an older column count.
  n_cols_ = 0;
  SQLRETURN rc = call_(stmt_);
  odb_check(rc, SQL_HANDLE_STMT, stmt_);
  open_ = rc != SQL_NO_DATA;
  if (open_) to_first_result();
}

void odb_statement::to_first_result() {
  // A batch can yield row counts before its rows. For an INSERT followed by a SELECT, the first
  // result has 0 columns, SQLMoreResults steps on, and the loop stops at the SELECT.
  for (;;) {
    SQLRETURN rc = SQLNumResultCols(stmt_, &n_cols_);
    odb_check(rc, SQL_HANDLE_STMT, stmt_);
    if (n_cols_ > 0) return;
    rc = SQLMoreResults(stmt_);
    if (rc == SQL_NO_DATA) break;
    odb_check(rc, SQL_HANDLE_STMT, stmt_);
  }
  open_ = false;
}

void odb_statement::rerun() {
  // While nothing was fetched the cursor still stands before the first row, so running the call
  // again would only repeat its side effects.
  if (!fetched_ || !call_) return;
  if (open_) SQLFreeStmt(stmt_, SQL_CLOSE);
  run(call_);
}

bool odb_statement::fetch() {
  if (!open_ || n_cols_ == 0) return false;
  // Set before the fetch, so a result that turns out to be empty is also run again by rerun().
  fetched_ = true;
  SQLRETURN rc = SQLFetch(stmt_);
  if (rc == SQL_NO_DATA) {
    SQLFreeStmt(stmt_, SQL_CLOSE);
    open_ = false;
    return false;
  }
  odb_check(rc, SQL_HANDLE_STMT, stmt_);
  return true;
}

odb_command::odb_command(odb_data_source session_arg) : session(std::move(session_arg)) {
  tk_logger::log(tk_log_detail, "odb_command::ctor(1)");
  if (!session) throw tk_mail_assertion("..\\OLE/ole_ptr", 94);
}

odb_command::~odb_command() = default;

void odb_command::execute(const std::wstring& sql, odb_rowset* rowset) {
  tk_logger::wlog(tk_log_trace, L"odb_command::execute(%s)", sql.c_str());
  if (!session) throw tk_mail_assertion("..\\OLE/ole_ptr", 94);
  auto statement = std::make_unique<odb_statement>(session);
  const std::u16string text = odb_to_utf16(sql);
  // The call keeps its own text, because rerun() may need it long after execute() has returned.
  // Each run takes a fresh copy, since the W function wants a non-const buffer.
  statement->run([text](SQLHSTMT stmt) {
    std::u16string copy = text;
    return SQLExecDirectW(stmt, odb_sqlw(copy), static_cast<SQLINTEGER>(copy.size()));
  });
  tk_logger::log(tk_log_trace, "Step #2");
  // Without a holder the statement is freed on return and its result is dropped.
  if (rowset != nullptr && statement->has_result()) *rowset = std::move(statement);
}

odb_recordset::odb_recordset(odb_rowset rowset_arg) : udb_recordset(std::wstring()), rowset(std::move(rowset_arg)) {
  tk_logger::log(tk_log_detail, "odb_recordset::ctor");
  // No row is read yet: is_eof() stays true until fill_cache() or reset() runs.
  initialize(true);
}

odb_recordset::odb_recordset(const std::wstring& table_name_arg) : udb_recordset(table_name_arg) {}

odb_recordset::~odb_recordset() {
  tk_logger::log(tk_log_detail, "odb_recordset::dtor");
  clean_cache();
  column_info.clear();
  tk_logger::log(tk_log_detail, "odb_recordset::dtor - END");
}

void odb_recordset::initialize(bool with_schema) {
  tk_logger::log(tk_log_detail, "odb_recordset::initialize");
  if (!rowset) {
    tk_logger::log(tk_log_trace, "Rowset isn't defined");
    return;
  }
  column_info = odb_describe_columns(*rowset);
  n_cols = static_cast<uint32_t>(column_info.size());
  tk_logger::log(tk_log_detail, "*** Got %d columns ***", static_cast<int>(n_cols));
  if (with_schema) build_schema();
  // Overwrites the pointers without deleting records, so the cache has to be empty when
  // initialize() is called.
  row_cache.fill(nullptr);
  accessor.bind(n_cols, &column_info);
}

void odb_recordset::build_schema() {
  schema.reset();
  for (uint32_t i = 0; i < n_cols; ++i) {
    const odb_column_info& c = column_info[i];
    tk_logger::wlog(tk_log_trace, L"Column '%s' (#%d) has type=%d, size=%08X", c.name.c_str(), static_cast<int>(i),
                    static_cast<int>(c.wType), static_cast<unsigned>(c.ulColumnSize & 0xFFFFFFFFu));
    int32_t mark = 0;
    const VARTYPE vt = odb_record::get_vartype(c.wType, c.ulColumnSize, c.dwFlags, mark);
    // Only the low 32 bits are kept. A size of 0xFFFFFFFF becomes -1, which the test for size > 0
    // keeps from being doubled; a 16-byte BYTES column gets 32.
    auto size = static_cast<int32_t>(static_cast<uint32_t>(c.ulColumnSize & 0xFFFFFFFFu));
    if (c.wType == DBTYPE_BYTES && size > 0) size *= 2;
    if (c.wType == DBTYPE_GUID) size = 36;
    int32_t reserved = mark;
    if (vt == VT_DATE) reserved = UDB_DATE_TIME;
    if (vt == VT_BSTR && c.wType == DBTYPE_GUID) reserved = UDB_TEXT_GUID;
    if (vt == VT_BLOB || vt == VT_ARRAY_UI1) size = 0;
    auto* d = new t_ftd(size, c.name, vt, (c.dwFlags & DBCOLUMNFLAGS_ISNULLABLE) == 0, false, ole_variant(), reserved,
                        std::wstring());
    if (vt == VT_DECIMAL) {
      d->precision = c.bPrecision;
      d->scale = c.bScale;
    } else if (vt == VT_DATE) {
      d->scale = c.bScale;
    }
    schema.push_back(d);
  }
}

void odb_recordset::clean_cache() {
  tk_logger::log(tk_log_detail, "odb_recordset::clean_cache(rows_obtaind=%d)", static_cast<int>(rows_obtaind));
  for (uint32_t i = 0; i < rows_obtaind; ++i) {
    delete row_cache[i];
    // next() tests slot 0 for null to notice the end, so deleted slots must not keep their
    // pointers.
    row_cache[i] = nullptr;
  }
  rows_obtaind = 0;
  tk_logger::log(tk_log_detail, "odb_recordset::clean_cache - END");
}

void odb_recordset::fill_cache() {
  tk_logger::log(tk_log_detail, "odb_recordset::fill_cache");
  if (!rowset) throw tk_mail_assertion("odb_recs", 183);
  // The room in the cache is tested before fetch(); the other way round, a row would be fetched
  // and lost whenever the cache is full.
  while (rows_obtaind < cache_size && rowset->fetch()) {
    row_cache[rows_obtaind] = accessor.get_record(*rowset);
    ++rows_obtaind;
  }
  tk_logger::log(tk_log_detail, "GetNextRows extracts %d records", static_cast<int>(rows_obtaind));
}

void odb_recordset::append_record(const udb_record&) { throw tk_mail_assertion("odb_recs", 55); }

udb_record* odb_recordset::get_item() {
  tk_logger::log(tk_log_detail, "odb_recordset::get_item(local_pos=%d, rows_obtaind=%d)", static_cast<int>(local_pos),
                 static_cast<int>(rows_obtaind));
  if (local_pos >= rows_obtaind) throw tk_mail_assertion("..\\MSS/odb_recs", 82);
  // The record stays owned by the cache, and the pointer dies with the next refill or reset.
  return row_cache[local_pos];
}

bool odb_recordset::is_eof() {
  tk_logger::log(tk_log_detail, "odb_recordset::is_eof(%d)", !rowset || rows_obtaind == 0 ? 1 : 0);
  return !rowset || rows_obtaind == 0;
}

void odb_recordset::next() {
  tk_logger::log(tk_log_detail, "odb_recordset::next(%d)", static_cast<int>(local_pos));
  if (row_cache[0] == nullptr) throw tk_mail_assertion("odb_recs", 213);
  if (local_pos + 1 < rows_obtaind) {
    ++local_pos;
  } else {
    // With 250 rows the fills bring 100, 100, 50 and then 0 records; the last one makes is_eof()
    // true.
    clean_cache();
    fill_cache();
    local_pos = 0;
  }
  ++cur_pos;
}

void odb_recordset::reset() {
  tk_logger::log(tk_log_detail, "odb_recordset::reset");
  if (!rowset) return;
  tk_logger::log(tk_log_detail, "cur_pos=%d, local_pos=%d", static_cast<int>(cur_pos), static_cast<int>(local_pos));
  // Executes the SQL again if rows were read, so the rows may differ from the first pass. The
  // cache must be emptied before the refill, which otherwise appends behind the old records.
  rowset->rerun();
  clean_cache();
  cur_pos = 0;
  local_pos = 0;
  fill_cache();
}
