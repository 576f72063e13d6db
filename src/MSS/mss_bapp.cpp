// Bulk append: a record converted column by column into the forms of its
// sink's bindings.
#include "MSS/mss_bapp.h"

#include <algorithm>
#include <cstring>

#include "MSS/odb_text.h"
#include "OLE/ole_guid.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// Turns one record into the value forms a bulk sink has bound and has the sink send it as a row.
// mss_fast_append opens the sink through mss_bulk_open when needed, then mss_bulk_append walks
// fields and columns together. A NULL is replaced by substitute_null or bound as NULL; other
// values go to bind_field, which picks the form by the column's type, not the field's. The forms
// must agree with the sink's bindings, since a value larger than its slot is refused. The row goes
// out in insert_data, after the last field, so a conversion that throws leaves it unsent.
bool is_null_field(const udb_field& field) { return field.get_type() == VT_EMPTY || field.variant.vt == VT_NULL; }

// A prefix test, so "varchar(50)" matches while "nvarchar(50)" and "ntext" do not, as they begin
// with another letter.
bool is_ansi_native_type(const std::wstring& native_type) {
  return udb_starts_with(native_type, L"varchar", false) || udb_starts_with(native_type, L"char", false) ||
         udb_starts_with(native_type, L"text", false);
}

// A null pointer together with size 0 is the form bind_data3 reads as NULL. The result is dropped,
// so an ordinal outside the row does nothing.
void bind_null(bulk_sink& loader, int ordinal) { loader.bind_data2(nullptr, 0, ordinal); }

// Binds a value the conversion made for the column; a refusal is a value
// that does not fit.
void bind_bytes(bulk_sink& loader, const void* data, uint32_t size, int ordinal, const t_ftd& column) {
  // bind_data3 sets the NULL flag when the size is 0 and the pointer is null. An empty vector may
  // give a null data pointer, so an address that is not null has to stand in for it; no byte is
  // read from it.
  static const uint8_t empty_value = 0;
  if (data == nullptr) data = &empty_value;  // an empty value is not NULL
  if (!loader.bind_data2(data, size, ordinal)) throw tk_exception(mss_value_too_long(column.name), 0);
}

// A NULL of a NOT NULL column takes the default, the empty text or a zero;
// false when the column is to be bound NULL.
bool substitute_null(udb_field& field, const t_ftd& column) {
  if (!column.b_not_null) return false;
  // The column's own default comes first. A default that is itself empty or NULL counts as none
  // and falls through to the empty text or the zero.
  VARTYPE def = column.default_value.variant.vt;
  if (def != VT_EMPTY && def != VT_NULL) {
    // The cast assigns through the ole_variant base of the field. The field belongs to the
    // caller's record, so the substitute stays there after the append.
    static_cast<ole_variant&>(field) = column.default_value;
    return true;
  }
  if (column.type == VT_BSTR) {
    static_cast<ole_variant&>(field) = ole_variant(std::wstring());
    return true;
  }
  try {
    ole_variant zero(0);
    // The zero is made in the column's own type, for instance a 0 of VT_I4 for a VT_I4 column. A
    // type that a number cannot be turned into either throws or keeps another vt; both end in
    // false, and the column is bound NULL.
    zero.change_type(column.type);
    if (zero.variant.vt != column.type) return false;
    static_cast<ole_variant&>(field) = zero;
    return true;
  } catch (const tk_exception&) {
    return false;
  }
}

// Gives the fraction of a second in billionths. The input is read by its number of digits: up to
// three are thousandths, four are ten-thousandths, five are hundred-thousandths. So 123 gives
// 123000000, 1234 gives 123400000 and 12345 gives 123450000. The largest 16-bit input, 65535,
// gives 655350000 and still fits 32 bits.
uint32_t date_fraction(uint32_t milliseconds) {
  if (milliseconds > 9999) return milliseconds * 10000;
  if (milliseconds >= 1000) return milliseconds * 100000;
  return milliseconds * 1000000;
}

// Picks between three structs by the same two tests date_column uses for the binding, new_dates
// and the kind bits of dw_reserved. The two functions must change together, or the struct sent
// would not be the one bound.
void bind_date(bulk_sink& loader, const udb_field& field, const t_ftd& column, int ordinal, const mss_bulk_env& env) {
  tk_logger::log(tk_log_detail, "Processing date: %s", field.to_string().c_str());
  SYSTEMTIME st = field.to_systemtime();
  int kind = column.dw_reserved & UDB_DATE_KIND_MASK;
  if (env.new_dates() && kind == UDB_DATE_ONLY) {
    tk_logger::log(tk_log_detail, "Processing pure date in MS SQL 2008+ way");
    DBDATE date = mss_bulk_date(st);
    bind_bytes(loader, &date, sizeof(date), ordinal, column);
    return;
  }
  if (env.new_dates() && kind == UDB_TIME_ONLY) {
    tk_logger::log(tk_log_detail, "Processing pure time in MS SQL 2008+ way");
    DBTIME2 time = mss_bulk_time(st);
    bind_bytes(loader, &time, sizeof(time), ordinal, column);
    return;
  }
  // Microseconds are taken from the mirror only when the field itself holds a date. For other
  // field types 0 is passed, and mss_bulk_timestamp falls back to the milliseconds of st.
  int32_t microseconds = field.variant.vt == VT_DATE ? field.date_mirror.microseconds : 0;
  tk_logger::log(tk_log_detail, "Basic processing date/time value, microseconds=%d", microseconds);
  DBTIMESTAMP ts = mss_bulk_timestamp(st, microseconds);
  bind_bytes(loader, &ts, sizeof(ts), ordinal, column);
}

void bind_decimal(bulk_sink& loader, const udb_field& field, const t_ftd& column, int ordinal) {
  tk_logger::log(tk_log_detail, "Got VT_DECIMAL: %s", field.to_string().c_str());
  tk_logger::log(tk_log_detail, "Schema prec/scale: %d/%d", column.precision, column.scale);
  DECIMAL value;
  field.to_decimal(&value);
  // Goes through bind_data4 rather than bind_bytes, so no slot size is compared here. For the
  // FreeTDS sink the digits are held against the column's precision later, in numeric_value.
  loader.bind_data4(mss_bulk_numeric(value), ordinal);
}

// Returns a copy the caller owns, whatever the field holds. A byte array is copied directly; other
// types go through get_bytes1, where a negative count is taken as no bytes.
std::vector<uint8_t> field_bytes(const udb_field& field) {
  if (ole_is_byte_array(field.variant.vt)) return field.variant.parray;
  char* data = nullptr;
  int count = field.get_bytes1(&data);
  std::vector<uint8_t> bytes(data, data + std::max(count, 0));
  // Only for a text field is the buffer from get_bytes1 released here. For the other types it must
  // not be deleted, so this test has to follow the rules of get_bytes1.
  if (field.variant.vt == VT_BSTR) delete[] data;
  return bytes;
}

void bind_binary(bulk_sink& loader, const udb_field& field, const t_ftd& column, int ordinal) {
  std::vector<uint8_t> bytes = field_bytes(field);
  tk_logger::log(tk_log_detail, "Processing BLOB: size=%d", static_cast<int>(bytes.size()));
  // A column bound as a stream has no useful slot size, so its values take the other road below.
  // Here the declared size is checked first: 101 bytes for a column of 100 throw, as binary data
  // is refused and not cut. A size of 0 or less skips this check and leaves the slot to decide.
  if (loader.binding_type(ordinal) != MSS_DBTYPE_IUNKNOWN) {
    tk_logger::log(tk_log_detail, "Direct binding");
    if (column.size > 0 && bytes.size() > static_cast<size_t>(column.size))
      throw tk_exception(mss_value_too_long(column.name), 0);
    bind_bytes(loader, bytes.data(), static_cast<uint32_t>(bytes.size()), ordinal, column);
    return;
  }
  tk_logger::log(tk_log_detail, "Binding via CSeqStream");
  // The stream road takes no empty value: zero bytes raise the assertion, while the direct road
  // above binds them as an empty value.
  if (bytes.empty()) throw tk_mail_assertion("mss_tab", 1340);
  loader.bind_stream(std::move(bytes), ordinal);
}

// UTF-16 code units, little-endian, of at most max_units units (a pair is
// not split).
std::vector<uint8_t> utf16_bytes(const std::wstring& text, size_t max_units) {
  std::u16string units = odb_to_utf16(text);
  size_t n = std::min(units.size(), max_units);
  // If the last unit kept is a high surrogate, its partner lies past the cut, so it is dropped
  // too. With a limit of 3 and the units a, b, high, low, n goes from 3 to 2.
  if (n > 0 && n < units.size() && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
  std::vector<uint8_t> bytes(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // Low byte first, written by hand so that the result does not depend on the machine's byte
    // order.
    bytes[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
  }
  return bytes;
}

// The 8-bit text cut to at most max_bytes without splitting a character.
std::string ansi_cut(const std::string& text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  // The byte at the cut is the first one left out. While it is a UTF-8 continuation byte the cut
  // moves back, so the character is dropped whole. The bytes 61 62 C3 A9 with a limit of 3 end as
  // 61 62. Reading text[n] is in range because the text is longer than the limit at this point.
  size_t n = max_bytes;
  while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

// The default road of bind_field, driven by the sink's binding type: GUID first, then stream, then
// 8-bit text, then UTF-16. The order matters, because the test for 8-bit text also looks at the
// native type and would catch a stream column declared as text. Text that is too long is cut to
// the column's size, whereas binary data is refused.
void bind_text(bulk_sink& loader, const udb_field& field, const t_ftd& column, int ordinal, const mss_bulk_env& env) {
  tk_logger::log(tk_log_detail, "Convert as a string");
  std::wstring text = field.to_wstring();
  tk_logger::wlog(tk_log_detail, L"str=%s", text.c_str());
  DBTYPE type = loader.binding_type(ordinal);
  tk_logger::wlog(tk_log_detail, L"Binding type %d, native type %s", type, column.native_type.c_str());
  bool ansi_native = is_ansi_native_type(column.native_type);
  if (type == DBTYPE_GUID) {
    tk_logger::log(tk_log_trace, "Binding GUID via binary array");
    ole_guid_extractor guid(field.to_string());
    if (!guid.is_valid()) throw tk_exception(mss_value_too_long(column.name), 0);  // no GUID in the text
    // The GUID travels as its 16 bytes, not as text; the text only has to contain something the
    // extractor accepts.
    uint8_t bytes[16] = {};
    guid.get_bytes(bytes);
    bind_bytes(loader, bytes, sizeof(bytes), ordinal, column);
    return;
  }
  if (type == MSS_DBTYPE_IUNKNOWN) {
    tk_logger::log(tk_log_detail, "Binding via CSeqStream");
    std::vector<uint8_t> bytes;
    if (!env.unicode || ansi_native) {
      tk_logger::log(tk_log_detail, "MAPPING WSTRING->STRING");
      std::string ansi = tk_wstring_to_ansi(text);
      bytes.assign(ansi.begin(), ansi.end());
    } else {
      // One wide character can need two UTF-16 units, so twice the length is a limit that cannot
      // cut anything. A stream column takes the whole text.
      bytes = utf16_bytes(text, text.size() * 2);
    }
    tk_logger::log(tk_log_detail, "%d bytes processed", static_cast<int>(bytes.size()));
    loader.bind_stream(std::move(bytes), ordinal);
    return;
  }
  const size_t size = column.size > 0 ? static_cast<size_t>(column.size) : 0;
  if (type == DBTYPE_STR || (!env.unicode && type == DBTYPE_WSTR) || ansi_native) {
    std::string ansi = tk_wstring_to_ansi(text);
    tk_logger::log(tk_log_detail, "Binding ANSI string: expected size=%d, actual size=%d", column.size,
                   static_cast<int>(ansi.size()));
    tk_logger::wlog(tk_log_detail, L"String value=%s", text.c_str());
    std::string cut = ansi_cut(ansi, size);
    bind_bytes(loader, cut.data(), static_cast<uint32_t>(cut.size()), ordinal, column);
    return;
  }
  std::vector<uint8_t> bytes = utf16_bytes(text, size);
  tk_logger::log(tk_log_detail, "Binding UNICODE string: expected size=%d, actual size=%d", column.size,
                 static_cast<int>(text.size() * 2));
  tk_logger::wlog(tk_log_detail, L"String value=%s", text.c_str());
  bind_bytes(loader, bytes.data(), static_cast<uint32_t>(bytes.size()), ordinal, column);
}

// The case groups mirror those of bind_column in the bulk sinks: VT_I1 and VT_I2 share a 2-byte
// value, VT_I4, VT_UI2 and VT_INT a 4-byte one. A type moved to a wider form here must be moved
// there as well, or bind_data3 refuses the value.
void bind_field(bulk_sink& loader, const udb_field& field, const t_ftd& column, int ordinal, const mss_bulk_env& env) {
  switch (column.type) {
    case VT_I1:
    case VT_I2: {
      int16_t value = static_cast<int16_t>(field.to_long());
      tk_logger::log(tk_log_detail, "Got VT_I1/2: %d", value);
      return bind_bytes(loader, &value, sizeof(value), ordinal, column);
    }
    case VT_I4:
    case VT_UI2:
    case VT_INT: {
      int32_t value = field.to_long();
      tk_logger::log(tk_log_detail, "Got VT_UI2/I4: %d", value);
      return bind_bytes(loader, &value, sizeof(value), ordinal, column);
    }
    case VT_R4:
    case VT_R8:
      // The width comes from dw_reserved and not from VT_R4 or VT_R8. bind_column makes the same
      // test, so a 4-byte float meets a 4-byte slot.
      if (column.dw_reserved == 1) {
        float value = field.to_float();
        tk_logger::log(tk_log_detail, "Got VT_R4: %f", value);
        return bind_bytes(loader, &value, sizeof(value), ordinal, column);
      } else {
        double value = field.to_double();
        tk_logger::log(tk_log_detail, "Got VT_R8: %lg", value);
        return bind_bytes(loader, &value, sizeof(value), ordinal, column);
      }
    case VT_CY: {
      // Works on a copy, as the field is const and may need a change of type. A currency value is
      // a whole number of ten-thousandths, so 12.34 is bound as 123400.
      ole_variant money(field);
      if (money.variant.vt != VT_CY) money.change_type(VT_CY);
      int64_t value = money.variant.cyVal.int64;
      return bind_bytes(loader, &value, sizeof(value), ordinal, column);
    }
    case VT_DATE:
      return bind_date(loader, field, column, ordinal, env);
    case VT_BOOL: {
      uint8_t value = field.to_bool() ? 1 : 0;
      tk_logger::log(tk_log_detail, "Got VT_BOOL: %d", value);
      return bind_bytes(loader, &value, sizeof(value), ordinal, column);
    }
    case VT_DECIMAL:
      return bind_decimal(loader, field, column, ordinal);
    case VT_UI1: {
      uint8_t value = static_cast<uint8_t>(field.to_long());
      tk_logger::log(tk_log_detail, "Got VT_UI1: %d", value);
      return bind_bytes(loader, &value, sizeof(value), ordinal, column);
    }
    case VT_UI4:
    case VT_I8:
    case VT_UINT:
    case VT_UI8: {
      // A server before 2000 has no bigint: the column goes NULL.
      if (env.version < MSS_2000) return bind_null(loader, ordinal);
      // An unsigned 64-bit value is read as unsigned first and then carried with the same bits in
      // the signed variable, so going through int64_t loses none of them.
      int64_t value = column.type == VT_UI8 ? static_cast<int64_t>(field.to_ui8()) : field.to_i8();
      tk_logger::log(tk_log_detail, "Got VT_I8: %lld", static_cast<long long>(value));
      return bind_bytes(loader, &value, sizeof(value), ordinal, column);
    }
    case VT_BLOB:
    case VT_BLOB_OBJECT:
    case VT_ARRAY_UI1:
      return bind_binary(loader, field, column, ordinal);
    default:
      return bind_text(loader, field, column, ordinal, env);
  }
}

}  // namespace

DBDATE mss_bulk_date(const SYSTEMTIME& st) {
  DBDATE date;
  // A zero in any of the three parts makes the whole date 1899-12-30, day zero of OLE dates. The
  // month and day of a partly filled date are not kept.
  if (st.wYear == 0 || st.wMonth == 0 || st.wDay == 0) {
    tk_logger::log(tk_log_trace, "Found 0000-00-00 date, replace it");
    date.year = 1899;
    date.month = 12;
    date.day = 30;
    return date;
  }
  date.year = static_cast<int16_t>(st.wYear);
  date.month = st.wMonth;
  date.day = st.wDay;
  if (st.wYear > 9999) {
    tk_logger::log(tk_log_trace, "Date is too much, truncating it");
    // Only the year is capped, so month and day stay as they came: 12000-05-06 becomes 9999-05-06.
    date.year = 9999;
  }
  return date;
}

DBTIME2 mss_bulk_time(const SYSTEMTIME& st) {
  DBTIME2 time;
  time.hour = st.wHour;
  time.minute = st.wMinute;
  time.second = st.wSecond;
  time.fraction = date_fraction(st.wMilliseconds);
  return time;
}

DBTIMESTAMP mss_bulk_timestamp(const SYSTEMTIME& st, int32_t microseconds) {
  DBTIMESTAMP ts;
  ts.year = static_cast<int16_t>(st.wYear);
  ts.month = st.wMonth;
  ts.day = st.wDay;
  ts.hour = st.wHour;
  ts.minute = st.wMinute;
  ts.second = st.wSecond;
  // Microseconds win when they are not 0, since they are finer: 123456 becomes 123456000
  // billionths. With 0 the milliseconds are used, so 123 gives 123000000.
  ts.fraction = microseconds != 0 ? static_cast<uint32_t>(microseconds) * 1000 : date_fraction(st.wMilliseconds);
  tk_logger::log(tk_log_detail, "ts.fraction=%u", ts.fraction);
  if (st.wYear == 0 || st.wMonth == 0 || st.wDay == 0) {
    tk_logger::log(tk_log_trace, "Found 0000-00-00 date, replace it");
    // Only the date part is replaced. Hour, minute, second and fraction were set above and stay,
    // so a bare time of 10:30 becomes 1899-12-30 10:30.
    ts.year = 1899;
    ts.month = 12;
    ts.day = 30;
    tk_logger::log(tk_log_detail, "ts.hour=%d, ts.minute=%d, ts.second=%d", ts.hour, ts.minute, ts.second);
  } else if (st.wYear > 9999) {
    tk_logger::log(tk_log_trace, "Datetime is too much, truncating it");
    ts.year = 9999;
  }
  return ts;
}

DB_NUMERIC mss_bulk_numeric(const DECIMAL& value) {
  DB_NUMERIC numeric;
  numeric.precision = 38;
  numeric.scale = value.scale;
  // The two structs have opposite signs: DECIMAL marks a value that is not negative with 0,
  // DB_NUMERIC with 1.
  numeric.sign = value.sign == 0 ? 1 : 0;
  // Writes the 96-bit magnitude lowest byte first, Lo64 into bytes 0 to 7 and Hi32 into 8 to 11.
  // For 12.34 the magnitude is 1234 (hex 04D2) with scale 2, so val[0] is D2 and val[1] is 04.
  for (int i = 0; i < 8; ++i) numeric.val[i] = static_cast<uint8_t>(value.Lo64 >> (8 * i));
  for (int i = 0; i < 4; ++i) numeric.val[8 + i] = static_cast<uint8_t>(value.Hi32 >> (8 * i));
  return numeric;
}

std::unique_ptr<bulk_sink> mss_bulk_open(writer_conn& conn, const std::wstring& table_name, const udb_schema& schema,
                                         bool b_identity) {
  std::unique_ptr<bulk_sink> loader;
  try {
    // Only a refusal to open is caught and turned into null. An exception from the SET statements
    // further down reaches the caller.
    loader = conn.open_bulk_sink(table_name, schema);
  } catch (const tk_exception& e) {
    tk_logger::log(tk_log_trace, "Bulk sink refused: %s", e.what());
  }
  if (!loader) {
    tk_logger::log(tk_log_trace, "Failed to open table for fast_append, switch to slow_append");
    return nullptr;
  }
  std::wstring sql = L"SET QUOTED_IDENTIFIER OFF; ";
  if (b_identity) {
    // Must come before the first row. It also makes the sink remember the table, so that
    // close_table can switch IDENTITY_INSERT off again.
    loader->set_identity_insert(table_name);
    sql += L"SET IDENTITY_INSERT " + table_name + L" ON; ";
  }
  loader->execute(sql);
  return loader;
}

void mss_bulk_append(bulk_sink& loader, const udb_schema& schema, udb_record& record, const mss_bulk_env& env) {
  tk_logger::log(tk_log_detail, "Record has %d fields", static_cast<int>(record.size()));
  // Only positions present in both the record and the schema are converted.
  const size_t count = std::min(record.size(), schema.size());
  for (size_t i = 0; i < count; ++i) {
    udb_field& field = *record[i];
    const t_ftd& column = *schema[i];
    const int ordinal = static_cast<int>(i + 1);
    tk_logger::log(tk_log_detail, "Field %d has vartype=%d", static_cast<int>(i), field.get_type());
    // The order of the two tests matters: substitute_null changes the field, so it may run only
    // for a NULL. When it succeeds, the field now holds a real value and goes on to bind_field.
    if (is_null_field(field) && !substitute_null(field, column)) {
      bind_null(loader, ordinal);
      continue;
    }
    bind_field(loader, field, column, ordinal, env);
  }
  loader.insert_data();
  tk_logger::log(tk_log_detail, "mss_table::fast_append - END");
}

bool mss_fast_append(std::unique_ptr<bulk_sink>& loader, writer_conn& conn, const std::wstring& table_name,
                     const udb_schema& schema, bool b_identity, udb_record& record) {
  tk_logger::log(tk_log_detail, "mss_table::fast_append");
  // A sink that was closed by close_table still exists but takes no more rows, so it is replaced
  // by a new one. If opening fails, the caller's pointer is left null and the next call tries
  // again.
  if (!loader || !loader->b_open_table) {
    loader = mss_bulk_open(conn, table_name, schema, b_identity);
    if (!loader) return false;
  }
  mss_bulk_append(*loader, schema, record, mss_bulk_env::from_engine());
  return true;
}

writer_bulk_opener mss_make_bcp_opener(const odb_login& login) {
  // The login is captured by value, so the opener may outlive the reference it was made from. The
  // engine's settings are read at each opening, not when the opener is made.
  return [login](const std::wstring& table, const udb_schema& columns) {
    return mss_bcp_open(login, table, columns, mss_bulk_env::from_engine());
  };
}
