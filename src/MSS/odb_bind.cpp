/*
 * Turns the current row of an ODBC result into a record of typed fields. odb_describe_columns
 * gives each column an OLE DB type, odb_accessor::bind plans from that how to read it, and
 * get_record fetches every value with SQLGetData, binary columns as bytes and the rest as UTF-16
 * text. odb_record then converts each cell to a variant by its column type. A bind must come
 * before get_record, and the column list passed to it must outlive the accessor, which keeps only
 * a pointer. get_oledb_type goes the other way, from a field descriptor to a column type.
 */
#include "MSS/odb_bind.h"

#include <algorithm>

#include "MSS/mss_engine.h"
#include "MSS/odb_errs.h"
#include "MSS/odb_recs.h"
#include "MSS/odb_text.h"
#include "OLE/ole_date.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {

// The first chunk read of a value; later chunks grow up to kMaxChunk.
constexpr uint32_t kFirstChunk = 64 * 1024;
constexpr uint32_t kMaxChunk = 4 * 1024 * 1024;

// Date and time columns count as the server's own types only with a driver
// that reports them so, on SQL Server 2008 or later.
bool binds_native_dates() {
  const mss_engine& engine = mss_engine::ref();
  return engine.version >= MSS_2008 && engine.connected && engine.native_client();
}

bool is_text_type(DBTYPE type) { return type == DBTYPE_STR || type == DBTYPE_WSTR || type == DBTYPE_BSTR; }

// Only the text is folded, and only A to Z, so the prefix must be given in lower case.
bool begins_with_nocase(const std::wstring& text, const wchar_t* prefix) {
  size_t i = 0;
  for (; prefix[i] != 0; ++i) {
    if (i >= text.size()) return false;
    wchar_t c = text[i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Keeps the first buffer between 16 bytes and 64 KB and makes it even, so that it holds whole
// UTF-16 units: 0 gives 16, 101 gives 100, 102 stays.
uint32_t chunk_size(uint32_t bind_size) { return std::clamp(bind_size, 16u, kFirstChunk) & ~1u; }

}  // namespace

// The type chosen here also settles how a value is fetched: bind reads DBTYPE_BYTES as binary and
// every other type as text printed by the driver. That is why an unlisted type can fall back to
// DBTYPE_WSTR.
DBTYPE odb_dbtype_of(SQLSMALLINT sql_type) {
  switch (sql_type) {
    case SQL_SMALLINT: return DBTYPE_I2;
    case SQL_INTEGER: return DBTYPE_I4;
    case SQL_REAL: return DBTYPE_R4;
    case SQL_FLOAT:
    case SQL_DOUBLE: return DBTYPE_R8;
    case SQL_BIT: return DBTYPE_BOOL;
    case SQL_TINYINT: return DBTYPE_UI1;
    case SQL_BIGINT: return DBTYPE_I8;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return DBTYPE_NUMERIC;
    case SQL_TYPE_DATE:
    case SQL_DATE: return DBTYPE_DBDATE;
    case SQL_TYPE_TIME:
    case SQL_TIME: return DBTYPE_DBTIME;
    case ODB_SQL_SS_TIME2: return DBTYPE_DBTIME2;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return DBTYPE_DBTIMESTAMP;
    case ODB_SQL_SS_TIMESTAMPOFFSET: return DBTYPE_DBTIMESTAMPOFFSET;
    case ODB_SQL_SS_XML: return DBTYPE_XML;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR: return DBTYPE_STR;
    case SQL_GUID: return DBTYPE_GUID;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
    case ODB_SQL_SS_UDT: return DBTYPE_BYTES;
    default: return DBTYPE_WSTR;  // wide texts and anything the driver can print
  }
}

std::vector<odb_column_info> odb_describe_columns(odb_statement& rowset) {
  std::vector<odb_column_info> columns;
  // ODBC numbers result columns from 1; column 0 is the bookmark.
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(rowset.column_count()); ++i) {
    std::u16string name(256, u'\0');
    SQLSMALLINT name_length = 0;
    SQLSMALLINT sql_type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
    // name_length is the full length even when the name was cut. A name of 255 units fits the
    // first buffer with its terminator; one of 300 fails the test, the buffer grows to 301, and
    // the second call gets it whole.
    for (int attempt = 0; attempt < 2; ++attempt) {
      SQLRETURN rc = SQLDescribeColW(rowset.handle(), i, odb_sqlw(name), static_cast<SQLSMALLINT>(name.size()),
                                     &name_length, &sql_type, &size, &digits, &nullable);
      odb_check(rc, SQL_HANDLE_STMT, rowset.handle());
      if (static_cast<size_t>(name_length) < name.size()) break;
      name.assign(static_cast<size_t>(name_length) + 1, u'\0');
    }
    // Cuts off the zero padding left from the buffer.
    name.resize(std::min(static_cast<size_t>(name_length), name.size()));
    odb_column_info column;
    column.name = odb_from_utf16(name);
    column.sql_type = sql_type;
    column.wType = odb_dbtype_of(sql_type);
    column.ulColumnSize = size;
    const bool long_type = is_text_type(column.wType) || column.wType == DBTYPE_BYTES || column.wType == DBTYPE_XML;
    // Texts, binaries and XML with no stated size, or one this large, are marked as unlimited,
    // which get_bind_size and bind then handle apart from declared lengths.
    if (long_type && (size == 0 || size >= 0x3FFFFFFF)) column.ulColumnSize = ODB_UNLIMITED;
    // Unknown nullability counts as nullable; only a definite SQL_NO_NULLS leaves the flag off.
    if (nullable != SQL_NO_NULLS) column.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE;
    // Precision and scale are limited before the cast, because a larger value would wrap in eight
    // bits.
    if (column.wType == DBTYPE_NUMERIC) column.bPrecision = static_cast<uint8_t>(std::min<SQLULEN>(size, 255));
    column.bScale = static_cast<uint8_t>(std::clamp<SQLSMALLINT>(digits, 0, 255));
    columns.push_back(std::move(column));
  }
  return columns;
}

odb_field::odb_field(const std::wstring& name, uint32_t size, const ole_variant& value)
    : udb_field(name, size, value) {
  tk_logger::wlog(tk_log_detail, L"odb_field::ctor(%s,%d)", name.c_str(), static_cast<int>(size));
}

std::wstring odb_field::to_wstring() const {
  tk_logger::log(tk_log_detail, "odb_field::to_wstring");
  return ole_variant::to_wstring();
}

odb_record::odb_record(const std::vector<odb_cell>& cells, const std::vector<odb_column_info>& column_info) {
  tk_logger::log(tk_log_detail, "odb_record::ctor(size=%d)", static_cast<int>(cells.size()));
  // There may be more column descriptions than cells but never fewer, since both are read with the
  // same index.
  if (cells.size() > column_info.size()) throw tk_mail_assertion("odb_rec", 73);
  for (size_t i = 0; i < cells.size(); ++i) {
    const odb_cell& cell = cells[i];
    const odb_column_info& column = column_info[i];
    if (cell.is_null) {
      tk_logger::log(tk_log_detail, "Field #%d - NULL", static_cast<int>(i));
      // NULL gives a field with an empty variant for every column type. An empty but non-NULL text
      // goes through get_field, which keeps it as an empty string for string types.
      push_back(new odb_field(column.name, 0, ole_variant()));
    } else if (column.wType == DBTYPE_BYTES) {
      const auto length = static_cast<uint32_t>(cell.bytes.size());
      tk_logger::log(tk_log_detail, "Processing VT_BLOB: blob_len=%d", static_cast<int>(length));
      push_back(new odb_field(column.name, length, ole_variant(length, cell.bytes.data())));
    } else {
      // The length is in bytes of UTF-16, not characters: "abc" gives 6.
      const auto length = static_cast<uint32_t>(cell.text.size() * sizeof(char16_t));
      tk_logger::log(tk_log_detail, "Field #%d - OK, length=%d", static_cast<int>(i), static_cast<int>(length));
      push_back(get_field(column, odb_from_utf16(cell.text), length));
    }
  }
}

// Builds the field for a non-NULL cell fetched as text. The order of the tests matters: empty text
// is settled first so that no conversion sees it, then the types with a special text form, and
// last the general conversion by variant type.
odb_field* odb_record::get_field(const odb_column_info& column, const std::wstring& text, uint32_t length) {
  tk_logger::wlog(tk_log_detail, L"odb_record::get_field(%d, %s)", static_cast<int>(length), text.c_str());
  int32_t mark = 0;
  const VARTYPE vt = get_vartype(column.wType, column.ulColumnSize, column.dwFlags, mark);
  const auto column_size = static_cast<uint32_t>(column.ulColumnSize & 0xFFFFFFFFu);
  if (text.empty()) {
    // Only string types, GUID and XML among them, have an empty value of their own; for numbers
    // and dates an empty text becomes an empty variant.
    return new odb_field(column.name, 0, vt == VT_BSTR ? ole_variant(std::wstring()) : ole_variant());
  }
  const DBTYPE type = column.wType;
  // The other date and time types, such as DBTYPE_DBDATE, DBTYPE_DBTIME2 and
  // DBTYPE_DBTIMESTAMPOFFSET, are not caught here. They reach the last line and are converted as
  // VT_DATE.
  if (type == DBTYPE_DATE || type == DBTYPE_DBTIMESTAMP || type == DBTYPE_212) {
    return new odb_field(column.name, column_size, ole_variant(ole_date(text)));
  }
  // The length test keeps substr's size() - 2 from wrapping below zero on a one-character text.
  if (type == DBTYPE_GUID && text.size() >= 2) {
    tk_logger::log(tk_log_detail, "Processing GUID");
    // Braces are dropped only when the driver wrote them.
    const bool braced = text.front() == L'{' && text.back() == L'}';
    const std::wstring guid = braced ? text.substr(1, text.size() - 2) : text;
    return new odb_field(column.name, column_size, ole_variant::from_wstring(guid, vt));
  }
  if (vt == VT_BLOB || vt == VT_ARRAY_UI1) {
    return new odb_field(column.name, length, ole_variant::from_wstring(text, VT_ARRAY_UI1));
  }
  // A text stays whole, NULs included: its reader decides what they read as.
  if (vt == VT_BSTR) return new odb_field(column.name, length, ole_variant(text));
  return new odb_field(column.name, length, ole_variant::from_wstring(text, vt));
}

// Maps a column type to the variant type of its value. The unnamed size and flags have no effect
// on the result. mark is written only in the branches that set it, so the caller must initialise
// it, as get_field does with 0.
VARTYPE odb_record::get_vartype(DBTYPE type, uint64_t, uint32_t, int32_t& mark) {
  tk_logger::log(tk_log_detail, "odb_record::get_vartype(%d)", static_cast<int>(type));
  switch (type) {
    case DBTYPE_I2: case DBTYPE_I4: case DBTYPE_R4: case DBTYPE_R8: case DBTYPE_CY: case DBTYPE_BOOL:
    case DBTYPE_I1: case DBTYPE_UI1: case DBTYPE_UI2: case DBTYPE_UI4: case DBTYPE_I8: case DBTYPE_UI8:
      // For these simple types the OLE DB codes equal the VARTYPE codes, so the value passes
      // through unchanged.
      return type;
    case DBTYPE_DECIMAL:
    case DBTYPE_NUMERIC:
      return VT_DECIMAL;
    case DBTYPE_DATE:
    case DBTYPE_DBDATE:
      // The variant type is VT_DATE either way; only the mark depends on the engine. Without
      // native date support mark keeps the caller's value.
      if (binds_native_dates()) {
        tk_logger::log(tk_log_detail, "odb_record::get_vartype: Got pure date");
        mark = UDB_DATE_ONLY;
      }
      return VT_DATE;
    case DBTYPE_DBTIME:
    case DBTYPE_DBTIME2:
      if (binds_native_dates()) {
        tk_logger::log(tk_log_detail, "odb_record::get_vartype: Got pure time");
        mark = UDB_TIME_ONLY;
      }
      return VT_DATE;
    case DBTYPE_DBTIMESTAMP:
    case DBTYPE_DBTIMESTAMPOFFSET:
    case DBTYPE_212:
      tk_logger::log(tk_log_detail, "odb_record::get_vartype: Got datetime/timestamp");
      mark = UDB_DATE_TIME;
      return VT_DATE;
    case DBTYPE_XML:
      tk_logger::log(tk_log_detail, "Got DBTYPE_XML, set dw_reserved = 11");
      mark = UDB_TEXT_XML;
      return VT_BSTR;
    case DBTYPE_BSTR:
    case DBTYPE_STR:
    case DBTYPE_WSTR:
      return VT_BSTR;
    case DBTYPE_GUID:
      mark = UDB_TEXT_GUID;
      return VT_BSTR;
    default:
      return VT_ARRAY_UI1;
  }
}

// Picks the column type for values of a descriptor. Where SQL Server has no integer of the same
// range, a wider type is taken, so that the extremes fit: VT_UI2 up to 65535 needs DBTYPE_I4, and
// VT_UI4 up to 4294967295 needs DBTYPE_I8. VT_I1 goes to DBTYPE_I2 because the server's one-byte
// integer is unsigned.
DBTYPE odb_record::get_oledb_type(const t_ftd& descriptor) {
  tk_logger::log(tk_log_detail, "odb_record::get_oledb_type(%d)", static_cast<int>(descriptor.type));
  switch (descriptor.type) {
    case VT_I2: case VT_I1: return DBTYPE_I2;
    case VT_I4: case VT_UI2: case VT_INT: return DBTYPE_I4;
    case VT_R4: case VT_R8: return DBTYPE_R8;
    case VT_CY: return DBTYPE_CY;
    case VT_DATE: {
      tk_logger::log(tk_log_detail, "Got VT_DATE, flags=%d", static_cast<int>(descriptor.dw_reserved));
      const mss_engine& engine = mss_engine::ref();
      if (engine.version > 4 && engine.connected && engine.native_client()) {
        // The kind is masked out, so other bits of dw_reserved don't matter here; the GUID test
        // below compares the whole value.
        const int32_t kind = descriptor.dw_reserved & UDB_DATE_KIND_MASK;
        if (kind == UDB_DATE_ONLY) return DBTYPE_DATE;
        if (kind == UDB_TIME_ONLY) return DBTYPE_DBTIME2;
      }
      return DBTYPE_DBTIMESTAMP;
    }
    case VT_BSTR: {
      if (descriptor.dw_reserved == UDB_TEXT_GUID) {
        tk_logger::log(tk_log_trace, "Got GUID");
        return DBTYPE_GUID;
      }
      if (!mss_engine::ref().unicode) return DBTYPE_STR;
      const std::wstring& native = descriptor.native_type;
      // Matches from the first character, so "varchar(20)" is narrow while "nvarchar(20)",
      // beginning with "n", is wide.
      const bool narrow = begins_with_nocase(native, L"varchar") || begins_with_nocase(native, L"char") ||
                          begins_with_nocase(native, L"text");
      return narrow ? DBTYPE_STR : DBTYPE_WSTR;
    }
    case VT_BOOL: return DBTYPE_BOOL;
    case VT_DECIMAL:
      // 1 to 38 is the precision SQL Server accepts for numeric; anything else, including an unset
      // 0, is sent as a double.
      return descriptor.precision >= 1 && descriptor.precision <= 38 ? DBTYPE_NUMERIC : DBTYPE_R8;
    case VT_UI1: return DBTYPE_UI1;
    case VT_UI4: case VT_I8: case VT_UINT: return DBTYPE_I8;
    // The upper half of the unsigned 64-bit range doesn't fit DBTYPE_I8, so ordinary columns use a
    // double, which is exact for whole numbers only up to 2^53. Identity columns stay integers.
    case VT_UI8: return descriptor.identity ? DBTYPE_I8 : DBTYPE_R8;
    case VT_BLOB: case VT_BLOB_OBJECT: case VT_ARRAY_UI1: return DBTYPE_BYTES;
    default:
      tk_logger::log(tk_log_detail, "Got string (by default)!");
      return mss_engine::ref().unicode ? DBTYPE_WSTR : DBTYPE_STR;
  }
}

odb_accessor::odb_accessor() { tk_logger::log(tk_log_trace, "odb_accessor::ctor"); }

odb_accessor::~odb_accessor() {
  tk_logger::log(tk_log_detail, "odb_accessor::dtor");
  clean_everything();
  tk_logger::log(tk_log_detail, "odb_accessor::dtor - END");
}

// Clearing bound makes get_record throw until the next bind. column_info and n_cols keep their old
// values, which bind replaces.
void odb_accessor::clean_everything() {
  tk_logger::log(tk_log_detail, "odb_accessor::clean_everything");
  bindings.clear();
  bound = false;
  row_size = 0;
}

// Gives the buffer size in bytes for one column, before bind applies its cap. Fixed-size types get
// a constant large enough for their printed form; texts and binaries depend on the declared size.
uint32_t odb_accessor::get_bind_size(uint32_t i) const {
  tk_logger::log(tk_log_detail, "odb_accessor::get_bind_size(%d)", static_cast<int>(i));
  if (column_info == nullptr || i >= column_info->size()) throw tk_mail_assertion("odb_acc", 207);
  const odb_column_info& column = (*column_info)[i];
  const uint64_t size = column.ulColumnSize;
  switch (column.wType) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 10: case 11:
    case 16: case 17: case 18: case 19: case 20: case 21:
      return 52;
    case DBTYPE_DATE: case DBTYPE_DECIMAL: case DBTYPE_NUMERIC: case DBTYPE_DBDATE: case DBTYPE_DBTIMESTAMP:
    case DBTYPE_DBTIME2: case DBTYPE_DBTIMESTAMPOFFSET: case DBTYPE_212:
      return 102;
    case DBTYPE_BSTR: case DBTYPE_STR: case DBTYPE_WSTR:
      // Two bytes per character plus a terminator: a size of 50 gives 102. The 0 of an unlimited
      // text is a signal that bind replaces with its cap.
      return static_cast<uint32_t>(2 * std::min<uint64_t>(size + 1, ODB_VALUE_CAP));  // (max) wraps to 0
    case DBTYPE_GUID:
      return 78;
    case DBTYPE_BYTES:
      // Reserves four bytes for each byte of data plus two, so a size of 100 gives 402. An
      // unlimited size doesn't wrap to 0 here, and the minimum picks ODB_VALUE_CAP.
      return static_cast<uint32_t>(2 * std::min<uint64_t>(2 * size + 1, ODB_VALUE_CAP));
    default:
      return size == 0 ? ODB_VALUE_CAP : static_cast<uint32_t>(size);
  }
}

// Plans the reading of each column; no buffer is attached to the statement, as the values are
// fetched later by get_record. The old plan is cleared first, so an accessor can be bound again
// for another result. A failed argument check leaves the old plan in place.
void odb_accessor::bind(uint32_t n_cols_arg, const std::vector<odb_column_info>* column_info_arg) {
  tk_logger::log(tk_log_trace, "odb_accessor::bind(n_cols=%d)", static_cast<int>(n_cols_arg));
  if (column_info_arg == nullptr || column_info_arg->size() < n_cols_arg) throw tk_mail_assertion("odb_acc", 111);
  clean_everything();
  column_info = column_info_arg;
  n_cols = n_cols_arg;
  // Every column gets an equal share of the row budget, never above the limit for one value. The
  // test for 0 avoids a division by zero on a result without columns.
  const uint32_t cap = n_cols == 0 ? ODB_VALUE_CAP : std::min(ODB_ROW_BUDGET / n_cols, ODB_VALUE_CAP);
  for (uint32_t i = 0; i < n_cols; ++i) {
    const DBTYPE type = (*column_info)[i].wType;
    odb_binding binding;
    binding.iOrdinal = static_cast<SQLUSMALLINT>(i + 1);
    // A smaller size doesn't cut values short: it sets only the first chunk, and the read loops
    // continue until the value is complete.
    binding.cbMaxLen = std::min(get_bind_size(i), cap);
    if (binding.cbMaxLen == 0 && is_text_type(type)) binding.cbMaxLen = cap;
    binding.wType = type == DBTYPE_BYTES ? SQL_C_BINARY : SQL_C_WCHAR;
    tk_logger::log(tk_log_detail, "Bind column #%d, type=%d, size=%d", static_cast<int>(i), static_cast<int>(type),
                   static_cast<int>(binding.cbMaxLen));
    row_size += binding.cbMaxLen;
    bindings.push_back(binding);
  }
  bound = true;
}

// Reads the row the statement stands on; it doesn't fetch the next one. The returned record is
// allocated here and belongs to the caller.
odb_record* odb_accessor::get_record(odb_statement& rowset) {
  tk_logger::log(tk_log_detail, "odb_accessor::get_record");
  if (!bound) throw tk_mail_assertion("odb_acc", 194);
  std::vector<odb_cell> cells(n_cols);
  // Columns are read in ascending order because ODBC drivers need not support SQLGetData in any
  // other order.
  for (uint32_t i = 0; i < n_cols; ++i) {
    if (bindings[i].wType == SQL_C_BINARY) {
      read_bytes(rowset, i, cells[i]);
    } else {
      read_text(rowset, i, cells[i]);
    }
  }
  return new odb_record(cells, *column_info);
}

// Collects a text of unknown length through repeated SQLGetData calls, each continuing where the
// last one stopped. With a 16-byte chunk, 8 units with 7 usable, a text of 20 characters yields 7
// on the first call; the chunk doubles to 16 units, and the second call brings the remaining 13.
void odb_accessor::read_text(odb_statement& rowset, uint32_t i, odb_cell& cell) const {
  std::u16string chunk(chunk_size(bindings[i].cbMaxLen) / sizeof(char16_t), u'\0');
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(rowset.handle(), bindings[i].iOrdinal, SQL_C_WCHAR, chunk.data(),
                              static_cast<SQLLEN>(chunk.size() * sizeof(char16_t)), &indicator);
    // Earlier calls have already delivered the whole value, so what is in the cell is complete.
    if (rc == SQL_NO_DATA) return;
    odb_check(rc, SQL_HANDLE_STMT, rowset.handle());
    if (indicator == SQL_NULL_DATA) return;
    // Set before the length is looked at, so a zero-length value stays distinct from NULL, which
    // returned above with the cell untouched.
    cell.is_null = false;
    const size_t room = chunk.size() - 1;  // the terminator takes one
    // SQL_SUCCESS_WITH_INFO alone may be some other warning, so the indicator must confirm the
    // cut. It gives the bytes that were left before this call, or SQL_NO_TOTAL when the driver
    // can't tell.
    const bool more = rc == SQL_SUCCESS_WITH_INFO &&
                      (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) / sizeof(char16_t) > room);
    const size_t got = more ? room : static_cast<size_t>(indicator) / sizeof(char16_t);
    cell.text.append(chunk.data(), std::min(got, room));
    // Tested after every chunk, with the terminator counted in, so an oversized value is given up
    // early and not loaded in full.
    if ((cell.text.size() + 1) * sizeof(char16_t) > ODB_VALUE_CAP) too_long(i);
    if (!more) return;
    // Doubling keeps the number of calls low for long values: from 64 KB, six doublings reach 4
    // MB, where growth stops.
    if (chunk.size() * sizeof(char16_t) < kMaxChunk) chunk.resize(chunk.size() * 2);
  }
}

// Works like read_text, but binary data has no terminator, so the whole chunk is usable: a 16-byte
// value fits a 16-byte chunk in one call.
void odb_accessor::read_bytes(odb_statement& rowset, uint32_t i, odb_cell& cell) const {
  std::vector<uint8_t> chunk(chunk_size(bindings[i].cbMaxLen));
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(rowset.handle(), bindings[i].iOrdinal, SQL_C_BINARY, chunk.data(),
                              static_cast<SQLLEN>(chunk.size()), &indicator);
    if (rc == SQL_NO_DATA) return;
    odb_check(rc, SQL_HANDLE_STMT, rowset.handle());
    if (indicator == SQL_NULL_DATA) return;
    cell.is_null = false;
    const bool more = rc == SQL_SUCCESS_WITH_INFO &&
                      (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > chunk.size());
    // When more is to come the chunk is full, and the indicator can't serve as a count: it may be
    // SQL_NO_TOTAL or the size of all that was left.
    const size_t got = more ? chunk.size() : std::min(static_cast<size_t>(indicator), chunk.size());
    cell.bytes.insert(cell.bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    if (cell.bytes.size() > ODB_VALUE_CAP) too_long(i);
    if (!more) return;
    if (chunk.size() < kMaxChunk) chunk.resize(chunk.size() * 2);
  }
}

// Does not return: the read loops rely on the exception to abandon the row, and no record is built
// from a partial value.
void odb_accessor::too_long(uint32_t i) const {
  const std::wstring& name = (*column_info)[i].name;
  tk_logger::wlog(tk_log_trace, L"Value of column '%s' over the cap", name.c_str());
  throw tk_exception(L"The value of column '" + name + L"' is longer than " + std::to_wstring(ODB_VALUE_CAP) +
                         L" bytes.",
                     0);
}
