/*
 * Builds the INSERT, UPDATE and DELETE statements for single rows and sends them over the table's
 * connection. The free functions make text from a schema and a record without touching the server;
 * the mss_table methods choose the statement, run it and log failures. Appending has two roads,
 * bulk copy and plain INSERT, and append_record moves from the first to the second when bulk copy
 * gives up. The table's key, indexes[n_u_index], decides which fields identify a row and which are
 * written.
 */
#include "MSS/mss_rows.h"

#include <memory>

#include "MSS/mss_bapp.h"
#include "MSS/mss_bulk.h"
#include "MSS/mss_engine.h"
#include "MSS/mss_table.h"
#include "MSS/mss_types.h"
#include "MSS/odb_errs.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {

bool is_binary(VARTYPE type) { return type == VT_BLOB || type == VT_BLOB_OBJECT || type == VT_ARRAY_UI1; }

[[noreturn]] void throw_structure() { throw tk_exception(std::string(mss_structure_text), tk_level_continue); }

// The bytes a binary value takes: a byte array's count, or the digits of a
// hexadecimal text ("0x..."); -1 when it cannot be told.
int64_t binary_length(const udb_field& field) {
  VARTYPE type = field.get_type();
  if (is_binary(type)) return field.get_size();
  if (type != VT_BSTR) return -1;
  std::wstring text = field.to_wstring();
  // Half the digits, rounded up, as the 0x prefix is 2 characters: 0x1A2B has 6 characters and
  // gives 5 / 2 = 2 bytes, 0x123 has 5 and gives 4 / 2 = 2, and a bare 0x gives 0.
  if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) return int64_t(text.size() - 1) / 2;
  return -1;
}

// "[name]=literal" of a field written to its column.
std::wstring assignment(const udb_field& field, const t_ftd& column) {
  return mss_engine::get_safe_name(field.name) + L"=" + mss_get_fld_append_str(&field, &column);
}

// Linear search through the key's columns. The update by key passes exact as false and ignores
// case, the update by condition passes true.
bool in_key(const std::vector<std::wstring>& key, const std::wstring& name, bool exact) {
  for (const std::wstring& k : key)
    if (exact ? k == name : mss_equal_nocase(k, name)) return true;
  return false;
}

}  // namespace

std::wstring mss_insert_text(const std::wstring& table_name, bool identity, const udb_schema& schema,
                             const udb_record& record) {
  // The switch travels in the same text as the INSERT, so it is on when the row's identity value
  // arrives. It stays on for the session until the table's destructor turns it off.
  std::wstring text = identity ? L"SET IDENTITY_INSERT " + table_name + L" ON;" : std::wstring();
  text += L"INSERT INTO " + table_name + L"(";
  std::wstring values = L" VALUES( ";
  for (size_t i = 0; i < schema.size(); ++i) {
    const t_ftd& column = *schema[i];
    // Fields are looked up by column name, so the record may hold them in another order than the
    // schema.
    if (!record.has_field(column.name)) {
      tk_logger::wlog(tk_log_trace, L"Field %s not found", column.name.c_str());
      throw_structure();
    }
    const udb_field& field = record.get_field(column.name);
    // Checked before anything is sent. Columns with a size outside 1 to 8000 are exempt, and a
    // length of -1 (cannot be told) passes because it is below any size tested here.
    if (is_binary(column.type) && column.size >= 1 && column.size <= 8000 && binary_length(field) > column.size)
      throw tk_exception(mss_value_too_long(column.name), tk_level_continue);
    if (i != 0) {
      text += L", ";
      values += L", ";
    }
    text += mss_engine::get_safe_name(column.name);
    values += mss_get_fld_append_str(&field, &column);
  }
  return text + L")" + values + L")";
}

// Splits the record in one pass: key fields go to the condition, the others to the SET list. With
// key id and a record of id and name, the result is UPDATE t SET [name]=x WHERE [id]=y.
std::wstring mss_update_by_key_text(const std::wstring& table_name, const udb_schema& schema,
                                    const std::vector<std::wstring>& key, const udb_record& record) {
  std::wstring sets;
  std::wstring conditions;
  for (const udb_field* field : record) {
    tk_logger::wlog(tk_log_detail, L"Process field: %s", field->name.c_str());
    int idx = schema.get_field_idx(field->name);
    if (idx < 0) {
      tk_logger::wlog(tk_log_user, L"Cannot update '%s': field '%s' is not found in schema", table_name.c_str(),
                      field->name.c_str());
      continue;
    }
    if (in_key(key, field->name, false)) {
      tk_logger::wlog(tk_log_detail, L"Field %s is a part of UKey", field->name.c_str());
      if (!conditions.empty()) conditions += L" AND ";
      conditions += assignment(*field, *schema[idx]);
    } else {
      tk_logger::wlog(tk_log_detail, L"Field %s is NOT a part of UKey", field->name.c_str());
      if (!sets.empty()) sets += L", ";
      sets += assignment(*field, *schema[idx]);
    }
  }
  // None of the record's fields is a key column, so there is no way to name the row; the empty
  // text tells update to send nothing.
  if (conditions.empty()) return {};
  return L"UPDATE " + table_name + L" SET " + sets + L" WHERE " + conditions;
}

std::wstring mss_update_text(const std::wstring& table_name, const udb_schema& schema,
                             const std::vector<std::wstring>& key, const udb_record& record,
                             const std::wstring& condition) {
  std::wstring sets;
  for (const udb_field* field : record) {
    tk_logger::wlog(tk_log_detail, L"Process field: %s", field->name.c_str());
    int idx = schema.get_field_idx(field->name);
    if (idx < 0) {
      tk_logger::wlog(tk_log_user, L"Cannot update '%s': field '%s' is not found in schema", table_name.c_str(),
                      field->name.c_str());
      continue;
    }
    // Key columns keep their values here, since the row is picked by the caller's condition and
    // not by the record.
    if (in_key(key, field->name, true)) {
      tk_logger::wlog(tk_log_detail, L"Field %s is a part of UKey", field->name.c_str());
      continue;
    }
    if (!sets.empty()) sets += L", ";
    sets += assignment(*field, *schema[idx]);
  }
  return L"UPDATE " + table_name + L" SET " + sets + L" WHERE " + condition;
}

std::wstring mss_delete_text(const std::wstring& table_name, const udb_schema& schema, const udb_record& record) {
  std::wstring text = L"DELETE FROM " + table_name + L" WITH (ROWLOCK) WHERE ";
  // A flag and not the loop position decides about AND, because a skipped first field would
  // otherwise leave the condition starting with AND.
  bool first = true;
  for (const udb_field* field : record) {
    int idx = schema.get_field_idx(field->name);
    if (idx < 0) {
      tk_logger::wlog(tk_log_detail, L"Field '%s' is not found in schema", field->name.c_str());
      continue;
    }
    if (!first) text += L" AND ";
    first = false;
    text += assignment(*field, *schema[idx]);
  }
  return text;
}

// Row writing of mss_table.

void mss_table::append_record(const udb_record& record) {
  tk_logger::log(tk_log_detail, "mss_table::append_record(schema size=%d, record size=%d", int(schema.size()),
                 int(record.size()));
  // The counts must agree before either road is tried; a mismatch throws and leaves n_records as
  // it was.
  if (record.size() != schema.size()) {
    tk_logger::log(tk_log_trace, "that.size()=%d, schema.size()=%d", int(record.size()), int(schema.size()));
    throw_structure();
  }
  if (!mss_engine::ref().fast_load || slow_mode) {
    slow_record(record);
  } else {
    // The two exceptions caught here mean that bulk copy cannot take the row; other exceptions go
    // to the caller. The same record is then sent as an INSERT, so the row that caused the switch
    // is not lost.
    try {
      fast_append(record);
    } catch (const mss_fl_failed_exception&) {
      tk_logger::log(tk_log_detail, "Got mss_fl_failed_exception, switch to slow_append");
      // Set before the INSERT is tried, so later rows go straight to slow_record even if this one
      // fails.
      slow_mode = true;
      slow_record(record);
    } catch (const mss_bulk_unfit_exception&) {
      tk_logger::log(tk_log_detail, "A text is too long for bulk copy, switch to slow_append");
      slow_mode = true;
      slow_record(record);
    }
  }
  // Reached when no exception left the roads above. is_eof compares the position with this count,
  // so it has to follow the rows written.
  ++n_records;
}

void mss_table::fast_append(const udb_record& record) {
  tk_logger::log(tk_log_detail, "mss_table::fast_append");
  // The bulk road fills NULLs of NOT NULL columns in; the caller's record stays.
  udb_record row(record);
  // A plain false becomes the exception that append_record takes as the sign to switch roads.
  if (!mss_fast_append(loader, *conn, table_name, schema, b_identity, row)) throw mss_fl_failed_exception();
  tk_logger::log(tk_log_detail, "mss_table::fast_append - END");
}

void mss_table::slow_record(const udb_record& record) {
  tk_logger::log(tk_log_detail, "mss_table::slow_record(schema size=%d, record size=%d", int(schema.size()),
                 int(record.size()));
  if (schema.empty() || record.empty()) return;
  if (record.size() != schema.size()) {
    tk_logger::log(tk_log_trace, "that.size()=%d, schema.size()=%d", int(record.size()), int(schema.size()));
    throw_structure();
  }
  std::wstring text = mss_insert_text(table_name, b_identity, schema, record);
  tk_logger::wlog(tk_log_trace, L"Run SQL query: %s\n", text.c_str());
  conn->execute(text);
  // Remembered for the destructor, which must send the OFF statement even when the engine's
  // fast_load is set.
  if (b_identity) identity_insert_sent_ = true;
}

void mss_table::update(const udb_record& record) {
  tk_logger::log(tk_log_detail, "mss_table::update(n_u_index=%d)", n_u_index);
  // A negative or too large n_u_index means that no key is known. This is logged and not thrown,
  // so the caller gets no sign that the row stayed as it was.
  if (n_u_index < 0 || size_t(n_u_index) >= indexes.size()) {
    tk_logger::wlog(tk_log_user, L"Cannot update '%s': there's no primary/unique key", table_name.c_str());
    return;
  }
  tk_logger::log(tk_log_detail, "indexes.size=%d", int(indexes.size()));
  std::wstring text = mss_update_by_key_text(table_name, schema, indexes[n_u_index].fields, record);
  if (text.empty()) {
    tk_logger::log(tk_log_detail, "Missing primary/unique key");
    return;
  }
  tk_logger::wlog(tk_log_trace, L"UPDATE QUERY: %s", text.c_str());
  try {
    conn->execute(text);
  } catch (const odb_exception& e) {
    // Logged here for the trace, then passed on: the caller decides whether the failure ends the
    // work.
    tk_logger::log(tk_log_trace, "ERROR on UPDATE0: %s", e.what());
    throw;
  }
}

void mss_table::update(const udb_record& record, const std::wstring& key) {
  tk_logger::wlog(tk_log_detail, L"mss_table::update(key=%s)", key.c_str());
  if (key.empty()) {
    tk_logger::log(tk_log_detail, "Missing key for update");
    return;
  }
  // Stays empty when the table has no key; every field known to the schema is then set.
  std::vector<std::wstring> key_columns;
  if (n_u_index >= 0 && size_t(n_u_index) < indexes.size()) {
    tk_logger::log(tk_log_detail, "There's primary/unique key");
    key_columns = indexes[n_u_index].fields;
  }
  // Despite its name, key is the finished condition and goes behind WHERE unchanged, while
  // key_columns holds the names to leave out of the SET list.
  std::wstring text = mss_update_text(table_name, schema, key_columns, record, key);
  tk_logger::wlog(tk_log_trace, L"UPDATE QUERY: %s", text.c_str());
  try {
    conn->execute(text);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "ERROR on UPDATE: %s", e.what());
    throw;
  }
}

void mss_table::delete_key(const std::wstring& filter) {
  tk_logger::wlog(tk_log_trace, L"mss_table::delete_key(%s)", filter.c_str());
  // The filter is not used as it stands: get_filter_subquery turns it into the text behind WHERE.
  std::wstring text = L"DELETE FROM " + table_name + L" WITH (ROWLOCK) WHERE " + get_filter_subquery(filter);
  try {
    conn->execute(text);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_trace, "ERROR on DELETE: %s", e.what());
    throw;
  }
}

void mss_table::delete_key(const udb_record& record) {
  tk_logger::log(tk_log_detail, "mss_table::delete_key");
  // The condition uses all fields of the record that the schema knows, not just the key columns.
  // Rows that agree in all of them are deleted together.
  std::wstring text = mss_delete_text(table_name, schema, record);
  try {
    conn->execute(text);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_trace, "ERROR on DELETE: %s", e.what());
    throw;
  }
}
