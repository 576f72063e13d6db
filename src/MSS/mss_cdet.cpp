/*
 * Completes the column descriptors of a schema with what the server's catalogue knows: default
 * value, identity, decimal precision and scale, and the date offset mark. mss_table_init_schema
 * queries one table, matches rows to fields by name and gives each match to apply_row. That in
 * turn has mss_table_get_def_value turn the default's SQL text into a variant, by one path for
 * dates and another for the rest. The descriptors must already have their types, because the type
 * chooses the conversion.
 */
#include "MSS/mss_cdet.h"

#include "MSS/mss_types.h"
#include "OLE/ole_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"

namespace {

// A missing column, an empty value and a NULL all read as 0.
int32_t int_of(const udb_record& row, size_t i) {
  if (i >= row.size()) return 0;
  const VARTYPE type = row[i]->get_type();
  if (type == VT_EMPTY || type == VT_NULL) return 0;
  return row[i]->to_long();
}

// A single apostrophe passes as both first and last character, so callers also test the size
// before cutting.
bool starts_and_ends_with(const std::wstring& s, wchar_t first, wchar_t last) {
  return !s.empty() && s.front() == first && s.back() == last;
}

// Whether the "(" at the start is closed by the ")" at the end; texts in
// apostrophes do not count.
bool outer_pair_matches(const std::wstring& s) {
  if (s.size() < 2 || s.front() != L'(' || s.back() != L')') return false;
  int depth = 0;
  bool in_literal = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    // A doubled apostrophe inside a literal flips the flag twice, so the scan is still inside the
    // literal afterwards.
    if (c == L'\'') in_literal = !in_literal;
    if (in_literal) continue;
    if (c == L'(') ++depth;
    // The first return to depth 0 decides. In (1)+(2) that happens at index 2, before the end, so
    // the pair does not match; in ((0)) it is the last character.
    if (c == L')' && --depth == 0) return i + 1 == s.size();
  }
  return false;
}

// The count n serves the log line only; the matching loop does the removal. ((0)) becomes 0, while
// (1)+(2) stays whole.
std::wstring strip_outer_parentheses(std::wstring b) {
  size_t n = 0;
  while (n < b.size() && b[n] == L'(') ++n;
  tk_logger::log(tk_log_detail, "Before removing round brackets, pos0=%d, size=%d", static_cast<int>(n),
                 static_cast<int>(b.size()) - 2 * static_cast<int>(n));
  while (outer_pair_matches(b)) b = b.substr(1, b.size() - 2);
  tk_logger::wlog(tk_log_detail, L"mss_table::get_def_value - buf=[%s]", b.c_str());
  return b;
}

// Returns one of three things: a current-time function as text, a parsed date, or an empty variant
// for what is neither. apply_row tells the function from the date by the variant's type.
ole_variant date_default(std::wstring b) {
  if (b.size() > 1 && starts_and_ends_with(b, L'\'', L'\'')) b = b.substr(1, b.size() - 2);
  if (b.size() > 1 && starts_and_ends_with(b, L'(', L')')) b = b.substr(1, b.size() - 2);
  // now() is replaced by the server's own name before the test below, so it is stored as
  // getdate().
  if (udb_same_name(b, L"now()")) b = L"getdate()";
  if (udb_same_name(b, L"getdate()") || udb_same_name(b, L"getutcdate()") ||
      udb_same_name(b, L"sysdatetimeoffset()")) {
    tk_logger::log(tk_log_trace, "Special processing for now/get...date()");
    return ole_variant(b);
  }
  ole_date date(b);
  if (date.is_valid()) return ole_variant(date);
  return ole_variant();
}

ole_variant other_default(const t_ftd& column, std::wstring b) {
  if (column.type == VT_BSTR && b.size() > 2 && starts_and_ends_with(b, L'\'', L'\'')) b = b.substr(1, b.size() - 2);
  tk_logger::wlog(tk_log_detail, L"Got string def.value: [%s]", b.c_str());
  if (b.size() > 2) {
    std::wstring::size_type pos = 0;
    while ((pos = b.find(L"''", pos)) != std::wstring::npos) b.erase(pos++, 1);
  }
  try {
    return ole_variant::from_wstring(b, column.type);
  } catch (const ole_type_exception&) {
    // A default that does not convert to the column's type, such as a function call on a number
    // column, gives an empty variant instead of an error.
    return ole_variant();
  } catch (const ole_cast_exception&) {
    return ole_variant();
  }
}

// Applies one catalogue row to its descriptor.
void apply_row(t_ftd& column, const std::wstring& type_name, const std::wstring& definition, int32_t precision,
               int32_t scale) {
  if (!definition.empty()) {
    tk_logger::wlog(tk_log_trace, L"Got default string: %s", definition.c_str());
    ole_variant value = mss_table_get_def_value(column, definition);
    const std::wstring value_text = value.to_wstring();
    tk_logger::wlog(tk_log_trace, L"Got default variant: %s", value_text.c_str());
    // A text default longer than its column is dropped, and the rest of the row with it. With size
    // 3, abc is kept and abcd is not.
    if (column.type == VT_BSTR && static_cast<size_t>(column.size) < value_text.size()) {
      tk_logger::wlog(tk_log_trace, L"Def.value '%s' is out of range", value_text.c_str());
      return;
    }
    column.default_value = value;
    tk_logger::log(tk_log_detail, "v.get_type()=%08X", static_cast<unsigned>(value.get_type()));
    // Text in a date column can only be a function name from date_default.
    if (column.type == VT_DATE && value.get_type() == VT_BSTR) {
      tk_logger::log(tk_log_detail, "Tuning for DATE functions as def.values");
      column.dw_reserved = UDB_DATE_DEFAULT_CURRENT_TIMESTAMP;
    }
  }
  const std::wstring suffix = L"identity";
  column.identity =
      type_name.size() >= suffix.size() && type_name.compare(type_name.size() - suffix.size(), suffix.size(), suffix) == 0;
  if (udb_same_name(type_name, L"datetimeoffset")) {
    tk_logger::log(tk_log_detail, "Got datetimeoffset");
    column.type = VT_DATE;
    // Adds its bit with |= after the default's step, which assigns dw_reserved outright; in the
    // other order the offset mark would be lost.
    column.dw_reserved |= UDB_DATE_OFFSET;
  }
  tk_logger::log(tk_log_detail, "ftd.b_auto_num=%d", column.identity ? 1 : 0);
  if (column.type == VT_DECIMAL) {
    column.precision = precision;
    column.scale = scale;
    tk_logger::log(tk_log_trace, ">>(prec/scale)=%d/%d", precision, scale);
  }
  tk_logger::log(tk_log_detail, ">>> reserved=%d", column.dw_reserved);
}

}  // namespace

std::wstring mss_column_details_text(const std::wstring& table, const std::wstring& schema) {
  // The LEFT JOIN keeps columns that have no default, so their type, precision and scale still
  // arrive. The caller reads the five columns by position.
  std::wstring sql =
      L"SELECT SC.name, t.name as type_name, SD.definition, SC.precision, SC.scale FROM sys.tables ST INNER JOIN "
      L"sys.columns SC ON ST.object_id = SC.object_id INNER JOIN sys.types t ON t.user_type_id = SC.user_type_id "
      L"LEFT JOIN sys.default_constraints SD ON ST.object_id = SD.parent_object_id AND SC.column_id = "
      L"SD.parent_column_id WHERE ST.name='" +
      mss_double_quotes(table) + L"'";
  // Without a schema, tables of this name in every schema match.
  if (!schema.empty()) sql += L" and SCHEMA_NAME(ST.schema_id)='" + mss_double_quotes(schema) + L"'";
  return sql;
}

void mss_table_init_schema(writer_conn& conn, const std::wstring& table_name, udb_schema& schema) {
  tk_logger::log(tk_log_trace, "mss_table::init_schema");
  tk_logger::log(tk_log_detail, "mss_table::split_tab_name");
  std::wstring table;
  std::wstring owner;
  mss_split_real_name(table_name, table, owner);
  const std::wstring sql = mss_column_details_text(table, owner);
  tk_logger::wlog(tk_log_user, L"query=%s", sql.c_str());
  std::unique_ptr<udb_recordset> rows = conn.query(sql);
  tk_logger::log(tk_log_detail, "schema.size()=%d", static_cast<int>(schema.size()));
  for (rows->reset(); !rows->is_eof(); rows->next()) {
    const udb_record* row = rows->get_item();
    if (row == nullptr) break;
    const std::wstring name = mss_row_text(*row, 0);
    const std::wstring type_name = mss_row_text(*row, 1);
    tk_logger::wlog(tk_log_trace, L"Got field name/type: %s/%s", name.c_str(), type_name.c_str());
    // A server column the schema does not list is skipped, and a schema field without a row keeps
    // its descriptor.
    if (!schema.find_field(name)) continue;
    apply_row(schema.get_field1(name), type_name, mss_row_text(*row, 2), int_of(*row, 3), int_of(*row, 4));
  }
}

ole_variant mss_table_get_def_value(const t_ftd& column, const std::wstring& text) {
  tk_logger::wlog(tk_log_detail, L"mss_table::get_def_value(type=0x%08X, src='%s')", static_cast<unsigned>(column.type),
                  text.c_str());
  // Parentheses go first because they enclose the apostrophes. For a text column, ('it''s')
  // becomes 'it''s', then it''s, and other_default makes it it's.
  std::wstring b = strip_outer_parentheses(text);
  if (b.size() > 2 && starts_and_ends_with(b, L'\'', L'\'')) {
    b = b.substr(1, b.size() - 2);
    tk_logger::wlog(tk_log_detail, L"mss_table::get_def_value - buf=[%s]", b.c_str());
  }
  if (column.type == VT_DATE) return date_default(b);
  return other_default(column, b);
}
