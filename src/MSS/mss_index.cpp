/*
 * Builds and runs the SQL that gives a converted table its indexes, primary key and foreign keys
 * on the server. create_index asks mss_index_column_list whether the columns can form a key at
 * all, then picks one of three statement forms; create_indexes may add a clustered index
 * afterwards, depending on has_primary_key, which create_index sets. create_relationships needs
 * both tables in place and calls create_fk_index_if first, because a foreign key can only refer to
 * columns backed by a unique index or key.
 */
#include "MSS/mss_index.h"

#include <cwchar>

#include "MSS/mss_db.h"
#include "MSS/mss_engine.h"
#include "MSS/mss_types.h"
#include "MSS/odb_errs.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// Index keys may take at most this many bytes.
constexpr int32_t kMaxIndexBytes = 900;
// Low 16 bits of the code of a constraint the rows violate (23000).
constexpr uint32_t kIntegrityViolation = 0x0E2F;

// Being one of these types does not rule a column out by itself; both callers also test its size.
bool is_long_type(VARTYPE type) { return type == VT_BSTR || type == VT_BLOB || type == VT_ARRAY_UI1; }

// Quotes each name on its own, so {"a", "b]c"} gives "[a], [b]]c]".
std::wstring join_bracketed(const std::vector<std::wstring>& names) {
  std::wstring out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i != 0) out += L", ";
    out += mss_engine::get_safe_name(names[i]);
  }
  return out;
}

// The columns of a foreign key side as the target table names them.
std::vector<std::wstring> mapped_fields(const udb_names_map& names, const std::wstring& table,
                                        const std::vector<std::wstring>& fields) {
  std::vector<std::wstring> out;
  for (const std::wstring& field : fields) out.push_back(mss_get_fn_mapped_name(names, table, field));
  return out;
}

// Each pass handles one spelling: "[dbo].[t]" becomes "[t]" in the first and "dbo.t" becomes "t"
// in the second.
std::wstring without_dbo(const std::wstring& name) {
  tk_wstring text(name);
  tk_wstring step(text.replace_all(L"dbo].[", L""));
  return step.replace_all(L"dbo.", L"");
}

}  // namespace

std::wstring mss_get_fn_mapped_name(const udb_names_map& names, const std::wstring& table, const std::wstring& field) {
  tk_logger::wlog(tk_log_detail, L"udb_names_map::get_fn_mapped_name(%s,%s)", table.c_str(), field.c_str());
  auto it = names.fn_map.find(table);
  if (it == names.fn_map.end()) {
    tk_logger::wlog(tk_log_detail, L"Table '%s' not found", table.c_str());
    return field;
  }
  // Scans in stored order and takes the first exact match, so letter case matters here.
  for (const auto& [key, mapped] : it->second) {
    if (key == field) {
      tk_logger::wlog(tk_log_detail, L"Got mapped name: %s", mapped.c_str());
      return mapped;
    }
  }
  return field;
}

// Adds up the sizes column by column and gives up at the first column that breaks a rule, so the
// caller gets the whole key or nothing, not a shortened one. For fields a and b the list is "[a],
// [b]" and the filter " WHERE [a] IS NOT NULL AND [b] IS NOT NULL".
std::optional<mss_index_columns> mss_index_column_list(const udb_schema& columns, const udb_index& index,
                                                       bool with_filter) {
  mss_index_columns out;
  int32_t total = 0;
  for (size_t i = 0; i < index.fields.size(); ++i) {
    const std::wstring& field = index.fields[i];
    VARTYPE type = columns.get_field_type(field);
    int32_t size = columns.get_field_size(field);
    // Text counts two bytes per character against the limit: 450 characters make 900 and pass, 451
    // make 902 and do not.
    if (type == VT_BSTR) size *= 2;
    tk_logger::wlog(tk_log_detail, L"Index field '%s' has vt=%08X, size=%d", field.c_str(), unsigned(type), size);
    total += size;
    tk_logger::log(tk_log_detail, "Total index size=%d", total);
    // Compared unsigned: an unknown field (size -1) first makes it huge.
    if (uint32_t(total) > uint32_t(kMaxIndexBytes) || type == VT_BOOL ||
        (is_long_type(type) && (size < 1 || size > 8000)))
      return std::nullopt;
    if (i != 0) out.list += L", ";
    out.list += mss_engine::get_safe_name(field);
    if (with_filter) {
      out.filter += out.filter.empty() ? L" WHERE " : L" AND ";
      out.filter += mss_engine::get_safe_name(field) + L" IS NOT NULL";
    }
  }
  return out;
}

void mss_writer_database::create_index(const std::wstring& table, const udb_schema& schema, const udb_index& index) {
  tk_logger::log(tk_log_trace, "mss_database::create_index");
  std::wstring n = mss_engine::get_safe_name(index.name);
  // For an empty field list mss_index_column_list returns empty text, not nullopt, and the
  // statement would end in "()".
  if (index.fields.empty()) {
    tk_logger::wlog(tk_log_user, L"Index '%s': no fields, cannot build index", n.c_str());
    return;
  }
  mss_engine& engine = mss_engine::ref();
  // The filter is not taken by the ALTER TABLE ... UNIQUE form.
  bool filter = engine.version >= MSS_2008 && index.unique && !index.primary && !index.unique_constraint;
  // SQL Server treats nulls in a unique index as equal, so without the filter a second row with a
  // null key would be refused. MSS_AZURE (100) passes the version test too.
  std::optional<mss_index_columns> cols = mss_index_column_list(schema, index, filter);
  if (!cols) {
    tk_logger::wlog(tk_log_user, L"Index '%s' has been skipped", index.name.c_str());
    return;
  }
  std::wstring t = engine.get_safe_tname(table);
  bool named = !index.name.empty();
  std::wstring text;
  if (index.primary) {
    text = L"ALTER TABLE " + t;
    // If the name is missing or already in use, the key is added without one and the server makes
    // up a name.
    text += named && !is_index_exist(index.name, true) ? L" ADD CONSTRAINT " + n + L" PRIMARY KEY NONCLUSTERED("
                                                       : std::wstring(L" ADD PRIMARY KEY NONCLUSTERED(");
  } else if (index.unique_constraint) {
    tk_logger::wlog(tk_log_trace, L"Processing unique constraint '%s'", n.c_str());
    text = L"ALTER TABLE " + t + L" ADD";
    if (named && !is_index_exist(index.name, true)) text += L" CONSTRAINT " + n;
    text += L" UNIQUE (";
  } else {
    text = index.unique ? L"CREATE UNIQUE INDEX " : L"CREATE INDEX ";
    // CREATE INDEX, unlike the constraint forms, cannot go without a name, so a generated one
    // steps in.
    text += named && !is_index_exist(index.name, false) ? n : gen_idx_name2();
    text += L" ON " + t + L"(";
  }
  // The filter part is empty for both ALTER TABLE forms, since with_filter was false for them.
  text += cols->list + L")" + cols->filter;
  tk_logger::wlog(tk_log_trace, L"Create index query: '%s'", text.c_str());
  try {
    conn->execute(text);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Error: %s", e.what());
    // A key the table was meant to have is not given up silently.
    if (index.primary || index.unique_constraint) throw;
    return;
  }
  // Reached only when the statement went through; a skipped or failed primary key leaves the flag
  // as it was.
  if (index.primary) has_primary_key = true;
}

void mss_writer_database::create_indexes(const std::wstring& table, const udb_schema& schema,
                                         const udb_indexes& indexes) {
  tk_logger::wlog(tk_log_trace, L"mss_database::create_indexes(%s)", table.c_str());
  udb_database::create_indexes(table, schema, indexes);
  // Tested after the base class has gone over the indexes, because create_index is what sets
  // has_primary_key.
  if (!has_primary_key && mss_engine::ref().version == MSS_AZURE) create_clustered_index(table, schema);
}

// Takes the first column in schema order that can be indexed, with no regard to its values: the
// index is not unique, so duplicates do no harm. If no column fits, nothing is created.
void mss_writer_database::create_clustered_index(const std::wstring& table, const udb_schema& schema) {
  tk_logger::log(tk_log_trace, "mss_database::create_clustered_index");
  const t_ftd* key = nullptr;
  for (const t_ftd* column : schema) {
    if (is_long_type(column->type) && (column->size < 1 || column->size > 7999)) {
      tk_logger::wlog(tk_log_trace, L"Field '%s' is not suitable for building index", column->name.c_str());
      continue;
    }
    key = column;
    break;
  }
  if (key == nullptr) {
    tk_logger::log(tk_log_detail, "Failed to find a field for building clustered index");
    return;
  }
  // The suffix goes on before the quoting, so column id gives the index name [id_clust_idx].
  std::wstring text = L"CREATE CLUSTERED INDEX " + mss_engine::get_safe_name(key->name + L"_clust_idx") + L" ON " +
                      mss_engine::ref().get_safe_tname(table) + L"(" + mss_engine::get_safe_name(key->name) + L")";
  tk_logger::wlog(tk_log_trace, L"CLUSTERED-index-query: %s", text.c_str());
  // This index is an extra, so a failure is logged and the table is kept without it.
  try {
    conn->execute(text);
  } catch (const tk_exception& e) {
    tk_logger::log(tk_log_trace, "ERROR: %s", e.what());
  }
}

// For columns a and b it tries UIDX_a_b, then UIDX_a_b_00000 and so on up to UIDX_a_b_99999, and
// throws when all are refused. Only the indexes loaded with the given table are consulted.
std::wstring mss_writer_database::gen_idx_name(const udb_recordset* table, const std::vector<std::wstring>& cols) {
  tk_logger::log(tk_log_detail, "mss_database::gen_idx_name");
  if (table == nullptr) throw tk_mail_assertion("mss_db", 1227);
  std::wstring base = L"UIDX";
  for (const std::wstring& c : cols) base += L"_" + c;
  if (table->indexes.is_acceptable_name(base)) return base;
  for (int k = 0; k < 100000; ++k) {
    wchar_t suffix[16];
    std::swprintf(suffix, 16, L"_%05d", k);
    std::wstring candidate = base + suffix;
    if (table->indexes.is_acceptable_name(candidate)) return candidate;
  }
  throw tk_mail_assertion("mss_db", 1245);
}

// Makes sure the parent columns can be the target of a foreign key. The parent table is opened
// read only just to see its current indexes and to find a free name.
void mss_writer_database::create_fk_index_if(const std::wstring& pk_table, const std::vector<std::wstring>& cols) {
  tk_logger::wlog(tk_log_trace, L"mss_database::create_fk_index_if(%s)", pk_table.c_str());
  try {
    std::unique_ptr<udb_recordset> parent = get_table1(pk_table, MSS_OPEN_READ_ONLY);
    tk_logger::log(tk_log_detail, "udb_indexes::has_index_on_fields");
    for (const udb_index& index : parent->indexes) {
      if (!index.starts_with_fields(cols)) continue;
      if (index.unique) {
        tk_logger::wlog(tk_log_trace, L"Child index for table '%s' exists", pk_table.c_str());
        return;
      }
      break;
    }
    tk_logger::wlog(tk_log_trace, L"Child index for table '%s' does NOT exist", pk_table.c_str());
    std::wstring text = L"CREATE UNIQUE INDEX " + mss_engine::get_safe_name(gen_idx_name(parent.get(), cols)) +
                        L" ON " + mss_engine::ref().get_safe_tname(pk_table) + L"(" +
                        join_bracketed(mapped_fields(names_map, pk_table, cols)) + L")";
    tk_logger::wlog(tk_log_trace, L"str_query=%s", text.c_str());
    // A failure here, for instance from duplicate parent values, is only logged; the caller still
    // tries the foreign key, which then reports its own error.
    conn->execute(text);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Error while creating index for FK:\n%s\n", e.what());
  }
}

// Tries the name as given, then without dbo, then in full bracketed form, and stops at the first
// hit.
bool mss_writer_database::table_exists_somehow(const std::wstring& name) {
  return is_table_exist(name) || is_table_exist(without_dbo(name)) ||
         is_table_exist(mss_engine::ref().get_safe_tname(name));
}

void mss_writer_database::create_relationships(const udb_relationships& list) {
  tk_logger::log(tk_log_trace, "mss_database::create_relationships");
  if (flags == UDB_OPEN_APPEND) {
    tk_logger::log(tk_log_user, "Foreign keys are not converted in append mode");
    return;
  }
  // The try block sits inside the loop so that one bad key does not by itself keep the later ones
  // from being tried.
  for (const udb_relationship& rel : list) {
    tk_logger::wlog(tk_log_user, L"Processing '%s', properties=%s", rel.name.c_str(), rel.rules.c_str());
    try {
      tk_logger::wlog(tk_log_detail, L"eye->fk_table=%s", rel.fk_table.c_str());
      std::wstring c = names_map.get_tn_mapped_name(rel.fk_table, true);
      tk_logger::wlog(tk_log_detail, L"fk_table_name=%s", c.c_str());
      // Checked before any SQL is run, so that the log names the missing table; the message
      // reported below is a general one.
      if (!table_exists_somehow(c)) throw tk_exception(L"Table '" + c + L"' not exists", tk_level_continue);
      tk_logger::wlog(tk_log_detail, L"eye->pk_table=%s", rel.pk_table.c_str());
      std::wstring p = names_map.get_tn_mapped_name(rel.pk_table, true);
      tk_logger::wlog(tk_log_detail, L"pk_table_name=%s", p.c_str());
      if (!table_exists_somehow(p)) throw tk_exception(L"Table '" + p + L"' not exists", tk_level_continue);
      // Must come before the ALTER TABLE, which the server refuses when the parent columns have no
      // unique index.
      create_fk_index_if(p, rel.pk_fields);
      mss_engine& engine = mss_engine::ref();
      std::wstring text = L"ALTER TABLE " + engine.get_safe_tname(c) + L" ADD";
      if (!rel.name.empty()) text += L" CONSTRAINT " + mss_engine::get_safe_name(rel.name);
      text += L" FOREIGN KEY (" + join_bracketed(mapped_fields(names_map, c, rel.fk_fields)) + L") REFERENCES " +
              engine.get_safe_tname(p) + L"(" + join_bracketed(mapped_fields(names_map, p, rel.pk_fields)) + L")";
      // Trimmed for the test because mss_rule_text starts its result with a blank. Rules that fail
      // the test are dropped and the key is created without them.
      if (!rel.rules.empty() && mss_engine::is_valid_fk_props(tk_trim(rel.rules))) text += L" " + rel.rules;
      tk_logger::wlog(tk_log_trace, L"Foreign key query: '%s'", text.c_str());
      conn->execute(text);
    } catch (const tk_exception& e) {
      tk_logger::log(tk_log_user, "Error while creating FK:\n%s\n", e.what());
      // Set before report is called; a key without a name is identified by its child table.
      error_prefix = rel.name.empty() ? rel.fk_table : L"Foreign key '" + rel.name + L"'";
      std::string message =
          (e.code() & 0xFFFFu) == kIntegrityViolation
              ? std::string(
                    "There are orphaned records that prevent from creating foreign key. For more\n"
                    "information see Troubleshooting article of the product documentation.")
              : std::string("Can't create foreign key. Contact to ") + mss_support_address + " for the solution.";
      report(tk_exception(message, tk_level_continue));
    }
  }
}
