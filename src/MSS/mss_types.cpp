/*
 * Turns column descriptions and field values into SQL Server text: type names, literals and
 * defaults, with helpers for names and case-blind comparison. A field value is first brought into
 * the server's range by mssql_get_safe_variant, then written as a literal by to_mssql_str, and
 * mss_get_fld_append_str decides last whether NULL or the column's default takes its place. The
 * unicode flag of the mss_engine singleton selects NVARCHAR and N-prefixed literals. The only
 * state kept here is the atomic counter behind generated index names.
 */
#include "MSS/mss_types.h"

#include <atomic>
#include <cmath>
#include <cwctype>

#include "MSS/mss_engine.h"
#include "MSS/mss_names.h"
#include "OLE/ole_guid.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"
#include "UDB/udb_rule.h"

namespace {

// Atomic, so concurrent callers get different numbers. It starts again at zero in each process, so
// the names are distinct only within one run.
std::atomic<int64_t> index_counter{0};

bool is_binary_vartype(VARTYPE type) { return type == VT_BLOB || type == VT_BLOB_OBJECT || type == VT_ARRAY_UI1; }

bool engine_unicode() { return tk_singleton<mss_engine>::ptr()->unicode; }

std::wstring format_size(const wchar_t* format, int32_t size) {
  wchar_t buffer[64];
  // The limit is counted in wide characters, not bytes, hence the division.
  std::swprintf(buffer, sizeof buffer / sizeof buffer[0], format, size);
  return buffer;
}

std::wstring integer_type(const wchar_t* name, bool identity) {
  std::wstring text = name;
  if (identity) text += L" IDENTITY";
  return text;
}

std::wstring decimal_type(const t_ftd& column) {
  tk_logger::log(tk_log_detail, "Processing VT_DECIMAL with precision=%d", column.precision);
  // Precision 18 and scale 2 give NUMERIC(18,2); a precision of 0 or 39 is outside what SQL Server
  // accepts and gives FLOAT.
  if (column.precision >= 1 && column.precision <= 38) {
    wchar_t buffer[64];
    std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"NUMERIC(%d,%d)", column.precision, column.scale);
    return buffer;
  }
  return L"FLOAT";
}

std::wstring date_type(const t_ftd& column) {
  // The offset flag is tested first because it wins over the date-only and time-only kinds.
  if ((column.dw_reserved & UDB_DATE_OFFSET) != 0) return L"DATETIMEOFFSET";
  const int32_t kind = column.dw_reserved & UDB_DATE_KIND_MASK;
  if (kind == UDB_DATE_ONLY) return L"DATE";
  if (kind == UDB_TIME_ONLY) return L"TIME";
  tk_logger::log(tk_log_trace, "Got DATETIME2(%d,%d)", column.precision, column.scale);
  return L"DATETIME2";
}

std::wstring text_type(const t_ftd& column) {
  tk_logger::log(tk_log_detail, "mss_engine::get_native_type - process as VT_BSTR(dw_reserved=%d)",
                 column.dw_reserved);
  if (column.dw_reserved == UDB_TEXT_GUID) return L" uniqueidentifier";
  const bool unicode = engine_unicode();
  // Sizes outside 1 to 3999 become MAX, so 4000 already gives NVARCHAR(MAX) here.
  if (column.size >= 1 && column.size <= 3999)
    return format_size(unicode ? L"NVARCHAR(%d) " : L"VARCHAR(%d) ", column.size);
  return unicode ? L"NVARCHAR(MAX)" : L"VARCHAR(MAX)";
}

void replace_first(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  auto pos = text.find(what);
  if (pos != std::wstring::npos) text.replace(pos, what.size(), with);
}

std::wstring date_literal_text(const std::wstring& text) {
  ole_date date(text);
  if (date.time.wYear > 9999) {
    tk_logger::wlog(tk_log_user, L"Date '%s' is too much, truncating it", date.to_wstring(true).c_str());
    // Only the year is lowered; month and day stay, unlike in mssql_get_safe_variant, which puts a
    // fixed date.
    date.time.wYear = 9999;
  }
  std::wstring s = date.to_wstring(true);
  // SQL Server has no year zero, so the null date is replaced by 1899-12-30, day zero of OLE
  // dates; a time behind it is kept.
  if (s.find(L"0000-00-00") != std::wstring::npos) {
    tk_logger::log(tk_log_trace, "Null date has been found");
    replace_first(s, L"0000-00-00", L"1899-12-30");
  }
  return s;
}

bool is_hex_digit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// "0x" or "0X" and hexadecimal digits, or decimal digits only.
bool is_binary_literal(const std::wstring& s) {
  // The caller deals with texts under two characters first. 0x1F and 123 pass, 12ab does not, and
  // a bare 0x passes as an empty binary value.
  if (!is_digit(s[0])) return false;
  const bool hex = s[0] == L'0' && (s[1] == L'x' || s[1] == L'X');
  if (!hex && !is_digit(s[1])) return false;
  for (size_t i = 2; i < s.size(); ++i) {
    if (hex ? !is_hex_digit(s[i]) : !is_digit(s[i])) return false;
  }
  return true;
}

// Keeps a double within the range of FLOAT, which has no NaN or infinity: infinity becomes
// 1.79e308 and 1e-310 becomes 2.23e-308. Zero must not be passed, as it would come out as
// -2.23e-308; mssql_get_safe_variant filters it.
double clamp_double(double v) {
  if (std::isnan(v)) return -1.79e308;
  if (v > 0) {
    if (v > 1.79e308) return 1.79e308;
    if (v <= 2.23e-308) return 2.23e-308;
    return v;
  }
  if (v < -1.79e308) return -1.79e308;
  if (v >= -2.23e-308) return -2.23e-308;
  return v;
}

}  // namespace

std::wstring mss_get_native_type(const t_ftd& column) {
  tk_logger::wlog(tk_log_trace, L"mss_get_native_type(%s)", column.name.c_str());
  tk_logger::wlog(tk_log_detail, L"t_ftd.name=%s, t_ftd.type=%d, t_ftd.size=%d, t_ftd.native_type=%s",
                  column.name.c_str(), static_cast<int>(column.type), column.size, column.native_type.c_str());
  // A native type is returned as it stands, so no size, precision or IDENTITY is added to it.
  if (!column.native_type.empty()) {
    tk_logger::log(tk_log_trace, "Field has custom type mapping defined");
    return column.native_type;
  }
  switch (column.type) {
    case VT_I2: case VT_I4: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_INT: case VT_UINT:
      return integer_type(L"INT", column.identity);
    case VT_I8: case VT_UI8:
      return integer_type(L"BIGINT", column.identity);
    case VT_R4:
      return L"REAL";
    case VT_R8:
      return column.dw_reserved == 1 ? L"REAL" : L"FLOAT";
    case VT_CY: case VT_DECIMAL:
      return decimal_type(column);
    case VT_DATE:
      return date_type(column);
    case VT_BOOL:
      return L"BIT";
    case VT_BLOB: case VT_BLOB_OBJECT: case VT_ARRAY_UI1:
      if (column.size >= 1 && column.size <= 7999) return format_size(L"VARBINARY(%d) ", column.size);
      return L"VARBINARY(MAX)";
    default:
      return text_type(column);
  }
}

std::wstring to_mssql_str(const std::wstring& text, VARTYPE type) {
  const bool unicode = engine_unicode();
  tk_logger::wlog(tk_log_detail, L"to_mssql_str(%s,%d), unicode=%d", text.c_str(), static_cast<int>(type),
                  unicode ? 1 : 0);
  // Applies to each type, numbers too; mss_get_fld_append_str relies on this result to recognise a
  // missing value.
  if (text.empty()) return L"''";
  std::wstring s = text;
  if (type == VT_DATE) {
    s = date_literal_text(s);
  } else if (type == VT_BSTR) {
    ole_guid_extractor guid(s);
    // The found GUID alone is returned, quoted and without the N prefix.
    if (guid.is_valid()) {
      tk_logger::log(tk_log_detail, "BSTR IS AN GUID");
      return mss_quote_literal(guid.get_found_guid());
    }
  } else if (is_binary_vartype(type)) {
    tk_logger::log(tk_log_detail, "Processing BLOB");
    if (s.size() < 2) return L"0x";
    // A hexadecimal or decimal text goes on unquoted; other binary text becomes a quoted string.
    if (!is_binary_literal(s)) return mss_quote_literal(s);
  }
  // Inner quotes are doubled before the outer ones are added, otherwise those would be doubled as
  // well. With unicode on, O'Neil becomes N'O''Neil'; a number leaves without quotes.
  s = mss_double_quotes(s);
  if (is_date_or_bstr(type)) s = L"'" + s + L"'";
  if (type == VT_BSTR && unicode) s = L"N" + s;
  return s;
}

ole_variant mssql_get_safe_variant(const ole_variant& value) {
  tk_logger::log(tk_log_detail, "mssql_get_safe_variant");
  tk_logger::log(tk_log_detail, "ole_variant::get_type");
  const VARTYPE type = value.get_type();
  tk_logger::log(tk_log_detail, "vt=%d", static_cast<int>(type));
  if (type == VT_DATE) {
    ole_date date(value.variant);
    if (date.time.wYear > 9999) {
      tk_logger::log(tk_log_user, "Date '%s' is out of range", value.to_string().c_str());
      return ole_variant::from_wstring(L"9999-12-30", VT_DATE);
    }
  } else if (type == VT_R8 && value.variant.dblVal != 0) {
    return ole_variant(clamp_double(value.variant.dblVal));
  }
  tk_logger::log(tk_log_detail, "mssql_get_safe_variant - DEFAULT");
  return value;
}

std::wstring mss_get_fld_append_str(const udb_field* field, const t_ftd* column) {
  if (field == nullptr) throw tk_mail_assertion("mss_util", 110);
  if (column == nullptr) throw tk_mail_assertion("mss_util", 111);
  tk_logger::log(tk_log_detail, "mss_get_fld_append_str");
  tk_logger::log(tk_log_detail, "fld->size=%d", static_cast<int>(field->size));
  // The type comes from the value, not from the column, so a field may hold VT_NULL whatever the
  // column is.
  const VARTYPE type = field->get_type();
  if (is_binary_vartype(type)) {
    tk_logger::log(tk_log_detail, "Simplify processing BLOBs");
    return field->size != 0 ? field->to_wstring() : L"0x";
  }
  tk_logger::wlog(tk_log_detail, L"Before mssql_get_safe_variant: %s", field->to_wstring().c_str());
  const std::wstring literal = to_mssql_str(mssql_get_safe_variant(*field).to_wstring(), type);
  tk_logger::wlog(tk_log_detail, L"Got string after mssql_get_safe_variant: %s", literal.c_str());
  // A custom conversion replaces the literal and returns before the NULL handling below.
  if (udb_custom_conversion::is_acceptable2(*field)) return udb_custom_conversion::handle2(*field);
  // An empty string stays '' and is not NULL, while an empty number or date, which also came back
  // as '', counts as missing.
  const bool is_null = type == VT_NULL || (type != VT_BSTR && (literal.empty() || literal == L"''"));
  if (!is_null) return literal;
  tk_logger::log(tk_log_detail, "Put NULL-field");
  if (!column->b_not_null) return L"NULL";
  // The literal '' is character data, which SQL Server does not convert to VARBINARY implicitly,
  // so an empty binary value is written instead.
  if (is_binary_vartype(column->type)) {
    tk_logger::log(tk_log_detail, "Special processing for VT_BLOB/NULL");
    return L"0x";
  }
  // A NOT NULL column receives its default as a literal; without a default this gives ''.
  return to_mssql_str(column->default_value.to_wstring(), column->type);
}

icomparer::icomparer(const std::wstring& pattern) : pattern_(pattern) {
  tk_logger::wlog(tk_log_detail, L"icomparer::ctor(%s)", pattern_.c_str());
}

int32_t icomparer::compare(const std::wstring& text, uint32_t offset) const {
  tk_logger::wlog(tk_log_detail, L"icomparer::compare('%s',%d)", text.c_str(), static_cast<int>(offset));
  // Leaving here also keeps substr from throwing on an offset past the end. The sum is made in
  // size_t.
  if (static_cast<size_t>(offset) + pattern_.size() >= text.size()) return -1;
  const std::wstring part = text.substr(offset, pattern_.size());
  tk_logger::wlog(tk_log_detail, L"Got substring: '%s'", part.c_str());
  for (size_t i = 0; i < pattern_.size(); ++i) {
    const wchar_t a = udb_fold_case(pattern_[i]);
    const wchar_t b = udb_fold_case(part[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

std::wstring gen_idx_name2() {
  tk_logger::log(tk_log_detail, "gen_idx_name2");
  // Incremented before use, so the first name is IDX_1.
  const int64_t n = ++index_counter;
  return L"IDX_" + std::to_wstring(n);
}

std::wstring mss_double_quotes(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    out += c;
    if (c == L'\'') out += L'\'';
  }
  return out;
}

std::wstring mss_quote_literal(const std::wstring& text) { return L"'" + mss_double_quotes(text) + L"'"; }

bool mss_is_plain_default(const std::wstring& text) {
  // These functions are accepted by name, ignoring case, as they must be written unquoted.
  static const wchar_t* const functions[] = {L"getdate()", L"CURRENT_TIMESTAMP", L"getutcdate()", L"newid()"};
  for (const wchar_t* f : functions)
    if (udb_same_name(text, f)) return true;
  // Otherwise an optional sign, at least one digit and an optional fraction must fill the whole
  // text: -12.50 passes, while .5 and 1e5 do not.
  size_t i = 0;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  const size_t digits_from = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == digits_from) return false;
  if (i < text.size() && text[i] == L'.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i;
  }
  return i == text.size();
}

void mss_split_real_name(const std::wstring& name, std::wstring& table, std::wstring& schema) {
  mss_split_tab_name(name, table, schema);
  // Only a bracketed name has its closing brackets doubled; a plain one is left as it was split.
  if (name.empty() || name.front() != L'[') return;
  for (std::wstring* part : {&table, &schema}) {
    // One bracket of each pair is erased and the search moves past the other, so a]]b becomes a]b
    // and four brackets become two, not one.
    std::wstring::size_type pos = 0;
    while ((pos = part->find(L"]]", pos)) != std::wstring::npos) part->erase(pos++, 1);
  }
}

std::wstring mss_row_text(const udb_record& row, size_t column) {
  // A column past the end, an empty value and NULL all give an empty text, so the caller cannot
  // tell them from an empty string.
  if (column >= row.size()) return std::wstring();
  const VARTYPE type = row[column]->get_type();
  if (type == VT_EMPTY || type == VT_NULL) return std::wstring();
  return row[column]->to_wstring();
}
