// Bulk sinks: column bindings, the row of value slots, batches and the end
// of the load; the recording sink.
// The driver's bulk copy header comes first; it needs <cstddef> in C++.
#include <cstddef>
#include <sql.h>
#include <sqlext.h>
#define TDSODBC_BCP
#include <odbcss.h>

#include "MSS/mss_bulk.h"

#include <algorithm>
#include <cstring>

#include "MSS/odb_errs.h"
#include "MSS/odb_recs.h"
#include "MSS/odb_text.h"
#include "OLE/ole_types.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

// Decides how each column of a table is bound for bulk copy, keeps one row of values, and sends
// rows in batches. mss_bulk_columns makes the bindings; the bind calls fill the slots, insert_data
// passes the row to the derived sink and commits a batch once enough bytes are pending, and
// close_table ends the load. Slots are reused from row to row, and ordinals count from 1.
// mss_bcp_sink writes through the FreeTDS driver, while recording_bulk_sink only notes what it was
// asked to do. mss_bcp_open checks the schema, connects and builds the driver's sink.
std::function<void(const tk_exception&)> mss_bulk_failure_report;

// mss_value_too_long looks for the %s itself instead of using printf, so a percent sign in a
// column name does no harm. The text must keep its %s: without it find returns npos and replace
// throws.
const char mss_value_too_long_text[] = "Value of column '%s' does not fit the destination column.";

std::string mss_value_too_long(const std::wstring& column) {
  std::string name = tk_wstring_to_utf8(column);
  std::string text(mss_value_too_long_text);
  return text.replace(text.find("%s"), 2, name);
}

// Takes a copy of the engine's settings at this moment, so later changes to the engine do not
// reach an environment already handed out. The engine singleton must exist, as its pointer is used
// without a test.
mss_bulk_env mss_bulk_env::from_engine() {
  mss_engine* engine = tk_singleton<mss_engine>::ptr();
  mss_bulk_env env;
  env.version = engine->version;
  env.connected = engine->connected;
  env.unicode = engine->unicode;
  env.native_client = engine->native_client();
  return env;
}

namespace {

// The largest declared size bound directly; 8000 still gets a slot and 8001 becomes a stream. For
// text the size counts characters, for binary columns bytes.
constexpr uint32_t kBlobThreshold = 8000;

bool starts_with_nocase(const std::wstring& text, const wchar_t* prefix) {
  return udb_starts_with(text, prefix, false);
}

// Text columns the server keeps as 8-bit characters.
bool is_ansi_native(const std::wstring& native_type) {
  return starts_with_nocase(native_type, L"varchar") || starts_with_nocase(native_type, L"char") ||
         starts_with_nocase(native_type, L"text");
}

bool is_binary_type(VARTYPE type) { return type == VT_BLOB || type == VT_BLOB_OBJECT || type == VT_ARRAY_UI1; }

// Slot is the largest byte count bind_data3 accepts for the column. Precision and scale start at
// 0, and the name is filled in later by mss_bulk_columns.
bulk_column fixed(DBTYPE type, uint32_t slot) { return bulk_column{type, slot, 0, 0, {}}; }

// The slot of 8 does not limit the data: bind_stream stores its bytes without comparing their
// number with the slot.
bulk_column stream_column() { return fixed(MSS_DBTYPE_IUNKNOWN, 8); }

// The starting point is a 16-byte timestamp, which stays in use when the server does not take the
// new types or the kind is not known. bind_date chooses its struct by the same tests, so the cases
// of both must agree.
bulk_column date_column(const t_ftd& column, const mss_bulk_env& env) {
  bulk_column result = fixed(DBTYPE_DBTIMESTAMP, 16);
  if (!env.new_dates()) return result;
  tk_logger::log(tk_log_detail, "Adjusting date/time columns (schema[i]->dw_reserved=%d)", column.dw_reserved);
  switch (column.dw_reserved & UDB_DATE_KIND_MASK) {
    case UDB_DATE_TIME:
      tk_logger::log(tk_log_trace, "Got DATETIME, bPrecision=%d", column.precision);
      result.scale = 3;
      break;
    case UDB_DATE_ONLY:
      tk_logger::log(tk_log_trace, "Got pure DATE");
      result = fixed(DBTYPE_DBDATE, 6);
      break;
    case UDB_TIME_ONLY:
      tk_logger::log(tk_log_trace, "Got pure TIME");
      // 12 bytes hold a DBTIME2: three 16-bit parts, two bytes of padding and a 32-bit fraction.
      result = fixed(DBTYPE_DBTIME2, 12);
      result.scale = 4;
      break;
    default:
      break;
  }
  return result;
}

bulk_column text_column(const t_ftd& column) {
  // Needs both the GUID mark and a text type, since dw_reserved means other things for other
  // types, such as the float width or the date kind. bind_text fills only 16 of the 72 bytes.
  if (column.dw_reserved == UDB_TEXT_GUID && column.type == VT_BSTR) return fixed(DBTYPE_GUID, 72);
  uint32_t size = column.size > 0 ? static_cast<uint32_t>(column.size) : 0;
  // A column without a size, or with one over the threshold, has no bounded slot and becomes a
  // stream.
  if (size == 0 || size > kBlobThreshold) return stream_column();
  if (is_ansi_native(column.native_type)) return fixed(DBTYPE_STR, size + 1);
  // Two bytes for each character plus room for one more: a size of 100 gives a slot of 202 bytes,
  // against 101 for 8-bit text.
  return fixed(DBTYPE_WSTR, size * 2 + 2);
}

// Maps a column to its binding type and slot. bind_field in the append code makes the matching
// values, so each slot must be at least as large as the value built there. VT_BOOL shows that it
// may be larger: the slot has 2 bytes and the value 1.
bulk_column bind_column(const t_ftd& column, const mss_bulk_env& env) {
  switch (column.type) {
    case VT_I1:
    case VT_I2:
      return fixed(DBTYPE_I2, 2);
    case VT_I4:
    case VT_UI2:
    case VT_INT:
      return fixed(DBTYPE_I4, 4);
    case VT_R4:
    case VT_R8:
      return column.dw_reserved == 1 ? fixed(DBTYPE_R4, 4) : fixed(DBTYPE_R8, 8);
    case VT_CY:
      return fixed(DBTYPE_CY, 8);
    case VT_DATE:
      return date_column(column, env);
    case VT_BOOL:
      return fixed(DBTYPE_BOOL, 2);
    case VT_DECIMAL:
      // 19 bytes are the whole DB_NUMERIC: precision, scale and sign with one byte each, then the
      // 16-byte magnitude. The precision kept here is what numeric_value later tests the digits
      // against.
      return bulk_column{DBTYPE_NUMERIC, 19, static_cast<uint8_t>(column.precision),
                         static_cast<uint8_t>(column.scale), {}};
    case VT_UI1:
      return fixed(DBTYPE_UI1, 1);
    case VT_UI4:
    case VT_I8:
    case VT_UINT:
      return fixed(DBTYPE_I8, 8);
    case VT_UI8:
      return fixed(DBTYPE_UI8, 8);
    default:
      break;
  }
  if (is_binary_type(column.type)) {
    uint32_t size = column.size > 0 ? static_cast<uint32_t>(column.size) : 0;
    if (size == 0 || size > kBlobThreshold) return stream_column();
    // Binary data gets exactly its declared size, with no extra room as text has.
    return fixed(DBTYPE_BYTES, size);
  }
  return text_column(column);
}

}  // namespace

// The result keeps the schema's order, so column i answers to ordinal i + 1 in the bind calls. The
// name is carried along only for messages about values that do not fit.
std::vector<bulk_column> mss_bulk_columns(const udb_schema& schema, const mss_bulk_env& env) {
  tk_logger::log(tk_log_trace, "CDynamicAccessorEx::BindColumns");
  std::vector<bulk_column> columns;
  columns.reserve(schema.size());
  for (const t_ftd* column : schema) {
    columns.push_back(bind_column(*column, env));
    columns.back().name = column->name;
  }
  return columns;
}

// Gives the size of the data itself, not of the slot: a UTF-16 column of 100 characters counts 200
// bytes although its slot has 202. A default environment is enough, because in bind_column only
// the date types look at it.
uint32_t mss_bulk_column_bytes(const t_ftd& column) {
  const uint32_t size = column.size > 0 ? static_cast<uint32_t>(column.size) : 0;
  const bulk_column bound = bind_column(column, mss_bulk_env{});
  switch (bound.type) {
    case DBTYPE_BYTES:
    case DBTYPE_STR:
      return size;
    case DBTYPE_WSTR:
      return size * 2;
    case DBTYPE_GUID:
      return 16;
    case MSS_DBTYPE_IUNKNOWN:
      // 0 stands for a stream without a declared size, which mss_bulk_fits refuses. A stream that
      // does have a size got here by being over the threshold, so the result is at least 8001.
      return size == 0 ? 0 : std::max(size, kBlobThreshold + 1);
    default:
      return bound.slot;
  }
}

// One column without a known size, or over the limit, rules out bulk copy for the whole table. An
// empty schema passes.
bool mss_bulk_fits(const udb_schema& schema) {
  for (const t_ftd* column : schema) {
    uint32_t bytes = mss_bulk_column_bytes(*column);
    if (bytes == 0 || bytes > MSS_BULK_MAX_COLUMN_BYTES) {
      tk_logger::wlog(tk_log_trace, L"Column %s takes no bulk copy", column->name.c_str());
      return false;
    }
  }
  return true;
}

// bulk_sink

bulk_sink::bulk_sink(std::vector<bulk_column> columns) : columns_(std::move(columns)), row_(columns_.size()) {
  tk_logger::log(tk_log_trace, "mss_fast_load::ctor");
}

// Only logs. Rows still waiting are committed by close_table, so the owner has to call it before
// letting the sink go.
bulk_sink::~bulk_sink() { tk_logger::log(tk_log_trace, "mss_fast_load::dtor"); }

// Outside 1 to the number of columns the answer is DBTYPE_EMPTY and not an exception.
DBTYPE bulk_sink::binding_type(int ordinal) const {
  if (ordinal < 1 || static_cast<size_t>(ordinal) > columns_.size()) return DBTYPE_EMPTY;
  return columns_[ordinal - 1].type;
}

// Null for an ordinal outside the row, which each bind call tests. The pointer leads into row_, so
// what is written there is what insert_data sends.
bulk_value* bulk_sink::slot(int ordinal) {
  if (ordinal < 1 || static_cast<size_t>(ordinal) > row_.size()) return nullptr;
  return &row_[ordinal - 1];
}

// Copies count bytes into the slot and records length beside them. The range and size tests come
// before the first write, so a refused value leaves both the slot and pending_bytes as they were.
// False means refused; an assertion is raised when the table is not open.
bool bulk_sink::bind_data3(const void* data, uint32_t count, uint32_t length, int ordinal) {
  tk_logger::log(tk_log_trace, "mss_fast_load::bind_data3(%u,%u,%d)", count, length, ordinal);
  if (!b_open_table) throw tk_mail_assertion("mss_floa", 80);
  bulk_value* value = slot(ordinal);
  if (value == nullptr) return false;
  if (count > columns_[ordinal - 1].slot) {
    tk_logger::log(tk_log_trace, "Value of %u bytes exceeds the slot of %u bytes", count, columns_[ordinal - 1].slot);
    return false;
  }
  // Adds to the sum that insert_data compares with the batch limit. Rows are therefore grouped by
  // the bytes bound, not by their number.
  pending_bytes += static_cast<int32_t>(length);
  value->length = length;
  // Both conditions are needed: size 0 with a real address is an empty value, and only size 0 with
  // a null pointer is NULL.
  value->is_null = count == 0 && data == nullptr;
  if (value->is_null) tk_logger::log(tk_log_detail, "Setting NULL-flag");
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // With a null pointer the range is empty, so nothing is added to or read through it.
  value->bytes.assign(bytes, bytes == nullptr ? bytes : bytes + count);
  tk_logger::log(tk_log_detail, "mss_fast_load::bind_data3 - END");
  return true;
}

bool bulk_sink::bind_data2(const void* data, uint32_t size, int ordinal) {
  tk_logger::log(tk_log_trace, "mss_fast_load::bind_data2");
  return bind_data3(data, size, size, ordinal);
}

// Stores the struct byte for byte, and numeric_value reads it back the same way, so both sides
// must use the same DB_NUMERIC layout. An unknown ordinal is ignored, as there is no result to
// report it.
void bulk_sink::bind_data4(const DB_NUMERIC& value, int ordinal) {
  tk_logger::log(tk_log_detail, "mss_fast_load::bind_data4");
  bulk_value* target = slot(ordinal);
  if (target == nullptr) return;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
  target->bytes.assign(bytes, bytes + sizeof(DB_NUMERIC));
  target->length = sizeof(DB_NUMERIC);
  target->is_null = false;
}

bool bulk_sink::bind_stream(std::vector<uint8_t> bytes, int ordinal) {
  if (!b_open_table) throw tk_mail_assertion("mss_floa", 80);
  bulk_value* value = slot(ordinal);
  if (value == nullptr) return false;
  pending_bytes += static_cast<int32_t>(bytes.size());
  // The length has to be taken before the vector is moved into the slot, because the moved vector
  // no longer tells it.
  value->length = static_cast<uint32_t>(bytes.size());
  value->is_null = false;
  value->bytes = std::move(bytes);
  return true;
}

void bulk_sink::insert_data() {
  tk_logger::log(tk_log_detail, "mss_fast_load::insert_data");
  if (!b_open_table) throw tk_mail_assertion("mss_floa", 137);
  // The row is sent before the limit is tested, so the row that crosses it still belongs to the
  // batch being committed. row_ is not cleared; the next record overwrites its slots.
  send_row(row_);
  if (pending_bytes >= MSS_BULK_BATCH_BYTES) {
    commit_batch();
    // Reset only after the commit has succeeded. If commit_batch throws, the sum stays at or above
    // the limit and the next row tries a commit again.
    pending_bytes = 0;
  }
}

void bulk_sink::set_identity_insert(const std::wstring& table_name) {
  // Comes first so that a refusal, which throws, leaves identity_table_ empty. close_table then
  // sends no OFF for a switch that was not made.
  keep_identity();
  identity_table_ = table_name;
}

void bulk_sink::execute(const std::wstring& sql) {
  tk_logger::wlog(tk_log_trace, L"Run SQL query: %s", sql.c_str());
  run_statement(sql);
}

void bulk_sink::close_table() {
  tk_logger::log(tk_log_detail, "mss_fast_load::close_table");
  if (!b_open_table) throw tk_mail_assertion("mss_floa", 225);
  // Cleared before the commit, so the sink counts as closed even when the commit fails. A second
  // close_table or a late insert_data then raises the assertion.
  b_open_table = false;
  std::string failure;
  try {
    // A failed commit is only remembered here, because IDENTITY_INSERT must still be switched off
    // before the failure is passed on.
    commit_done();
  } catch (const tk_exception& e) {
    failure = e.message();
    tk_logger::log(tk_log_detail, "m_spFastLoad->Commit failed: %s", failure.c_str());
  }
  if (!identity_table_.empty()) {
    try {
      // A failure here is logged and goes no further, so it cannot hide the commit's own failure.
      run_statement(L"SET IDENTITY_INSERT " + identity_table_ + L" OFF;");
    } catch (const tk_exception& e) {
      tk_logger::log(tk_log_user, "Failed to switch IDENTITY_INSERT off: %s", e.what());
    }
  }
  // A tk_exception from the commit is not thrown again; it goes to the report hook, if one is set.
  // Code that must learn of a failed final commit has to set mss_bulk_failure_report.
  if (!failure.empty() && mss_bulk_failure_report) mss_bulk_failure_report(tk_exception(failure, 0));
  tk_logger::log(tk_log_detail, "mss_fast_load::close_table - END");
}

// recording_bulk_sink

recording_bulk_sink::recording_bulk_sink(std::vector<bulk_column> columns) : bulk_sink(std::move(columns)) {}

// The flag clears itself, so exactly one row is refused and the next one is taken. The row is
// stored as a copy, since the sink reuses its slots.
void recording_bulk_sink::send_row(const std::vector<bulk_value>& row) {
  if (fail_next_row) {
    fail_next_row = false;
    throw odb_exception(ODB_E_INTEGRITYVIOLATION, {odb_diag_record{"23000", 2627, L"Row refused"}});
  }
  events.push_back(L"row");
  rows.push_back(row);
}

void recording_bulk_sink::commit_batch() { events.push_back(L"batch"); }
void recording_bulk_sink::commit_done() {
  // Unlike fail_next_row this flag stays set. The "done" event is written only after a commit that
  // succeeded.
  if (fail_done) throw odb_exception(ODB_E_FAIL, {odb_diag_record{"HY000", 0, L"Commit refused"}});
  events.push_back(L"done");
}
void recording_bulk_sink::run_statement(const std::wstring& sql) { events.push_back(L"sql:" + sql); }
void recording_bulk_sink::keep_identity() { events.push_back(L"keep_identity"); }

// mss_bcp_sink: FreeTDS bulk copy. Every column is bound before each row
// with a 4-byte length prefix (-1 for NULL) in front of its value; dates
// and times go as timestamp structs, numerics as numeric structs, text as
// UTF-8.

namespace {

// Server types of the bulk copy's host variables.
enum : int {
  BCP_SQLBINARY = 45,
  BCP_SQLCHAR = 47,
  BCP_SQLINT1 = 48,
  BCP_SQLBIT = 50,
  BCP_SQLINT2 = 52,
  BCP_SQLINT4 = 56,
  BCP_SQLREAL = 59,
  BCP_SQLMONEY = 60,
  BCP_SQLFLT8 = 62,
  BCP_SQLINT8 = 127,
  BCP_SQLNUMERIC = 108,
  BCP_SQLUNIQUEID = 36,
  BCP_SQLDATETIME2 = 42,
};

// Names the form of the bytes that wire_value makes, so the two must stay in step. Pure dates and
// times count as DATETIME2 because as_timestamp turns them into timestamps, and UTF-16 text falls
// to the default because it has become UTF-8 by then.
int bcp_type_of(DBTYPE type) {
  switch (type) {
    case DBTYPE_I2: return BCP_SQLINT2;
    case DBTYPE_I4: return BCP_SQLINT4;
    case DBTYPE_R4: return BCP_SQLREAL;
    case DBTYPE_R8: return BCP_SQLFLT8;
    case DBTYPE_CY: return BCP_SQLMONEY;
    case DBTYPE_BOOL: return BCP_SQLBIT;
    case DBTYPE_UI1: return BCP_SQLINT1;
    case DBTYPE_I8:
    case DBTYPE_UI8: return BCP_SQLINT8;
    case DBTYPE_NUMERIC: return BCP_SQLNUMERIC;
    case DBTYPE_GUID: return BCP_SQLUNIQUEID;
    case DBTYPE_BYTES: return BCP_SQLBINARY;
    case DBTYPE_DBDATE:
    case DBTYPE_DBTIME2:
    case DBTYPE_DBTIMESTAMP: return BCP_SQLDATETIME2;
    default: return BCP_SQLCHAR;
  }
}

template <class T>
T read_as(const std::vector<uint8_t>& bytes) {
  // The value starts zeroed and at most sizeof(T) bytes are copied, so short input leaves the rest
  // at zero. The copy also avoids reading a struct from an address that may not be aligned for it.
  // T must be a plain type that can be copied bytewise.
  T value{};
  std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof(T)));
  return value;
}

std::vector<uint8_t> as_bytes(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

// DBDATE and DBTIME2 as the timestamp struct of the driver (16 bytes, the
// layout of DBTIMESTAMP); a time takes the date 1900-01-01.
std::vector<uint8_t> as_timestamp(DBTYPE type, const std::vector<uint8_t>& bytes) {
  DBTIMESTAMP ts;
  if (type == DBTYPE_DBDATE) {
    DBDATE date = read_as<DBDATE>(bytes);
    ts.year = date.year;
    ts.month = date.month;
    ts.day = date.day;
  } else if (type == DBTYPE_DBTIME2) {
    DBTIME2 time = read_as<DBTIME2>(bytes);
    ts.year = 1900;
    ts.month = 1;
    ts.day = 1;
    ts.hour = time.hour;
    ts.minute = time.minute;
    ts.second = time.second;
    // Both structs count the fraction in billionths of a second, so it is carried over without
    // scaling.
    ts.fraction = time.fraction;
  } else {
    ts = read_as<DBTIMESTAMP>(bytes);
  }
  return as_bytes(&ts, sizeof(ts));
}

std::vector<uint8_t> utf16_to_utf8(const std::vector<uint8_t>& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  // The units are copied as they lie in memory, which matches the low-byte-first order of
  // utf16_bytes on a little-endian machine. An odd last byte is left out by the division.
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  std::wstring text = odb_from_utf16(units);
  std::string utf8;
  if (!tk_utf8_encode(text, utf8)) utf8.clear();
  return std::vector<uint8_t>(utf8.begin(), utf8.end());
}

// The driver keeps money as its high 32 bits, then its low 32 bits.
std::vector<uint8_t> money_value(const std::vector<uint8_t>& bytes) {
  // Read as unsigned so that the shift brings in zeros for negative amounts too. An amount of
  // 12.34 is 123400 units and gives the halves 0 and 123400.
  const uint64_t amount = read_as<uint64_t>(bytes);
  const uint32_t halves[2] = {static_cast<uint32_t>(amount >> 32), static_cast<uint32_t>(amount)};
  return as_bytes(halves, sizeof(halves));
}

// The driver copies a numeric of the column's scale as it stands and sends
// as many bytes as the struct's precision asks: the struct takes the
// column's precision.
// A magnitude with more digits than that precision would be cut: refused.
std::vector<uint8_t> numeric_value(const bulk_column& column, const std::vector<uint8_t>& bytes) {
  DB_NUMERIC numeric = read_as<DB_NUMERIC>(bytes);
  // 38 is also the limit of the arithmetic below: 10 to the 38th still fits an unsigned 128-bit
  // number, while 10 to the 39th does not. Outside 1 to 38 the struct keeps the precision it came
  // with.
  if (column.precision > 0 && column.precision <= 38) {
    unsigned __int128 magnitude = 0, limit = 1;
    // val holds its lowest byte first, so the number is built from index 15 downwards.
    for (int i = 15; i >= 0; --i) magnitude = (magnitude << 8) | numeric.val[i];
    for (int i = 0; i < column.precision; ++i) limit *= 10;
    // With precision 4 the limit is 10000: a magnitude of 9999 passes and 12345 is refused. The
    // scale plays no part, as the digits are counted on the whole number without its point.
    if (magnitude >= limit) throw tk_exception(mss_value_too_long(column.name), 0);
    numeric.precision = column.precision;
  }
  return as_bytes(&numeric, sizeof(numeric));
}

// The bytes the driver converts from, for a column's binding type.
std::vector<uint8_t> wire_value(const bulk_column& column, const bulk_value& value) {
  switch (column.type) {
    case DBTYPE_DBDATE:
    case DBTYPE_DBTIME2:
    case DBTYPE_DBTIMESTAMP:
      return as_timestamp(column.type, value.bytes);
    case DBTYPE_WSTR:
      return utf16_to_utf8(value.bytes);
    case DBTYPE_BOOL:
      // Any first byte other than 0 becomes 1, and an empty value counts as 0.
      return std::vector<uint8_t>{static_cast<uint8_t>(!value.bytes.empty() && value.bytes[0] != 0)};
    case DBTYPE_CY:
      return money_value(value.bytes);
    case DBTYPE_NUMERIC:
      return numeric_value(column, value.bytes);
    default:
      return value.bytes;
  }
}

}  // namespace

// The row buffers are sized through this->columns(), the base's own list, because the parameter of
// the same name has already been moved from. If bcp_init fails, the constructor throws and no sink
// comes into being.
mss_bcp_sink::mss_bcp_sink(odb_data_source connection, const std::wstring& table, std::vector<bulk_column> columns)
    : bulk_sink(std::move(columns)), connection_(std::move(connection)), table_(table), wire_(this->columns().size()) {
  tk_logger::wlog(tk_log_trace, L"mss_fast_load::open_table(%s)", table.c_str());
  std::u16string name = odb_to_utf16(table);
  // No data file is named, as the rows come from program memory through bcp_bind.
  if (bcp_initW(connection_->handle(), odb_sqlw(name), nullptr, nullptr, BCP_DIRECTION_IN) != SUCCEED)
    fail("bcp_init");
  tk_logger::log(tk_log_detail, "b_open_table->true");
}

mss_bcp_sink::~mss_bcp_sink() = default;

// Does not return. The error text is read from the connection's diagnostics, so it has to be
// called straight after the failing call, before another one on that handle replaces them.
void mss_bcp_sink::fail(const char* what) {
  odb_exception error(SQL_HANDLE_DBC, connection_->handle(), odb_failure::statement);
  tk_logger::log(tk_log_trace, "%s failed: Error code: %08X", what, error.hresult());
  throw error;
}

void mss_bcp_sink::send_row(const std::vector<bulk_value>& row) {
  // Every value is checked before the first is bound, so a row is sent whole
  // or not at all.
  std::vector<std::vector<uint8_t>> values(row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    // A NULL needs no conversion; its entry in values stays empty and the second loop gives it the
    // length -1.
    if (row[i].is_null) continue;
    const bulk_column& column = columns()[i];
    values[i] = wire_value(column, row[i]);
    // Measured after conversion, because that is the size that travels. mss_bulk_fits can judge
    // only the declared size, and UTF-8 may need more.
    if (values[i].size() <= MSS_BULK_MAX_COLUMN_BYTES) continue;
    // Text goes as UTF-8, which can take three bytes for a character its
    // column counts as one.
    if (column.type == DBTYPE_STR || column.type == DBTYPE_WSTR) throw mss_bulk_unfit_exception();
    throw tk_exception(mss_value_too_long(column.name), 0);
  }
  for (size_t i = 0; i < row.size(); ++i) {
    const bulk_column& column = columns()[i];
    const std::vector<uint8_t>& value = values[i];
    const int32_t length = row[i].is_null ? -1 : static_cast<int32_t>(value.size());  // -1: NULL
    // The driver keeps the address given to bcp_bind and reads it in bcp_sendrow, so the buffer is
    // a member and not a local. It may move when a longer value makes it grow, which is why each
    // row binds its columns again.
    std::vector<uint8_t>& wire = wire_[i];
    wire.assign(sizeof(length), 0);
    std::memcpy(wire.data(), &length, sizeof(length));
    // Prefix and value must lie together: the text abc is stored as the length 3 in four bytes,
    // then 61 62 63.
    wire.insert(wire.end(), value.begin(), value.end());
    // The prefix size tells the driver where the value begins, and SQL_VARLEN_DATA makes it take
    // the length from the prefix. No terminator is given, so text may hold zero bytes.
    if (bcp_bind(connection_->handle(), wire.data(), sizeof(length), SQL_VARLEN_DATA, nullptr, 0,
                 bcp_type_of(column.type), static_cast<int>(i + 1)) != SUCCEED)
      fail("bcp_bind");
  }
  if (bcp_sendrow(connection_->handle()) != SUCCEED) fail("bcp_sendrow");
}

void mss_bcp_sink::commit_batch() {
  // bcp_batch returns the number of rows saved and -1 on failure, so it is tested for a negative
  // value and not against SUCCEED. A batch of 0 rows is no error.
  if (bcp_batch(connection_->handle()) < 0) fail("bcp_batch");
}

void mss_bcp_sink::commit_done() {
  tk_logger::log(tk_log_detail, "Right before m_spFastLoad->Commit");
  // Returns a row count like bcp_batch. It saves the rows sent since the last batch and ends the
  // bulk copy.
  if (bcp_done(connection_->handle()) < 0) fail("bcp_done");
  tk_logger::log(tk_log_detail, "Right after m_spFastLoad->Commit");
}

// Runs on the sink's own connection, which matters because SET options hold only for the session
// that sends them.
void mss_bcp_sink::run_statement(const std::wstring& sql) { odb_command(connection_).execute(sql, nullptr); }

void mss_bcp_sink::keep_identity() {
  // The option's value 1 is passed in the pointer argument itself and is not an address. It makes
  // the server keep the identity values in the rows instead of making new ones. The call needs
  // bcp_init before it, which the constructor has done.
  if (bcp_control(connection_->handle(), BCPKEEPIDENTITY, reinterpret_cast<void*>(1)) != SUCCEED)
    fail("bcp_control");
}

// Takes over a connection that is already open and has bulk copy enabled. It tests neither this
// nor the schema; mss_bcp_open does both before calling it.
std::unique_ptr<bulk_sink> mss_bcp_open_on(odb_data_source connection, const std::wstring& table,
                                           const udb_schema& schema, const mss_bulk_env& env) {
  return std::make_unique<mss_bcp_sink>(std::move(connection), table, mss_bulk_columns(schema, env));
}

std::unique_ptr<bulk_sink> mss_bcp_open(const odb_login& login, const std::wstring& table, const udb_schema& schema,
                                        const mss_bulk_env& env) {
  tk_logger::wlog(tk_log_trace, L"mss_bcp_open(%s)", table.c_str());
  // Tested before connecting, so a table that cannot be loaded this way costs no login.
  if (!mss_bulk_fits(schema)) throw tk_exception(std::string("The table has a column too long for bulk copy."), 1);
  odb_data_source connection;
  odb_initializer initializer;
  // Only the FreeTDS steps of the cascade are tried, as the sink depends on that driver's bulk
  // copy calls. The first step that connects ends the loop; if none does, the connection stays
  // empty and the test below throws.
  for (const odb_driver_step& step : odb_default_cascade()) {
    if (step.kind != odb_driver_kind::freetds) continue;
    if (initializer.test_native_connection(connection, step, login, true)) break;
  }
  if (!connection) throw tk_exception(odb_no_driver_text, 1);
  // Asked before the sink is built, because its constructor calls bcp_init at once.
  if (!connection->bulk_copy_enabled())
    throw tk_exception(std::string("The driver refused the bulk copy switch."), 1);
  return mss_bcp_open_on(std::move(connection), table, schema, env);
}
