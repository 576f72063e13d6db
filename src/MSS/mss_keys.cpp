/*
 * Reads a table's primary key, indexes and foreign keys from the server into its index list and a
 * shared relationship list. There are two routes: odb_table_init_indexes uses the connection's
 * catalogue calls plus one query per index for included columns, while odb_table_init_indexes2
 * does it with two catalogue queries. Both get one row per column, so the first row of an index or
 * key creates the entry and later rows append to it. Column order therefore follows row order,
 * except in the primary key, which is placed by ordinal.
 */
#include "MSS/mss_keys.h"

#include <algorithm>

#include "MSS/mss_engine.h"
#include "MSS/mss_types.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"

namespace {

// Reads a flag whatever type the driver gives it: numbers count as true when not zero, text only
// when it is "1" or "true". A missing column, an empty value or null is false.
bool flag_of(const udb_record& row, size_t i) {
  if (i >= row.size()) return false;
  const VARTYPE type = row[i]->get_type();
  if (type == VT_EMPTY || type == VT_NULL) return false;
  if (type == VT_BSTR) {
    const std::wstring text = row[i]->to_wstring();
    return text == L"1" || udb_same_name(text, L"true");
  }
  return row[i]->to_long() != 0;
}

// Rewinds first, so the recordset may already have been read. A null row ends the loop even if
// is_eof has not been reached.
template <typename F>
void for_each_row(udb_recordset& rows, F&& f) {
  for (rows.reset(); !rows.is_eof(); rows.next()) {
    const udb_record* row = rows.get_item();
    if (row == nullptr) break;
    f(*row);
  }
}

// Without a schema the bare table name is returned, so no stray leading dot appears.
std::wstring qualified(const std::wstring& schema, const std::wstring& table) {
  return schema.empty() ? table : schema + L"." + table;
}

bool contains(const std::vector<std::wstring>& list, const std::wstring& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The result points into the list, so use it before anything is added there; null means no such
// index.
udb_index* find_nocase(udb_indexes& list, const std::wstring& name) {
  for (udb_index& index : list)
    if (udb_same_name(index.name, name)) return &index;
  return nullptr;
}

// The primary key in key order; its name in pk_name (empty when none).
std::vector<std::wstring> read_primary_key(writer_conn& conn, const std::wstring& table, const std::wstring& schema,
                                           std::wstring& pk_name) {
  tk_logger::log(tk_log_trace, "Initializing primary key");
  std::vector<std::wstring> columns;
  bool any = false;
  // Rows may come in any order, since the ordinal decides the place: ordinal 2 first grows the
  // list to two and fills the second slot, then ordinal 1 fills the first.
  for (const writer_pk_row& row : conn.primary_keys(table, schema)) {
    if (!any) {
      pk_name = row.pk_name;
      tk_logger::wlog(tk_log_trace, L"Got pr.key: %s", pk_name.c_str());
      any = true;
    } else if (row.pk_name != pk_name) {
      // A table has at most one primary key, so rows with two different names mean the result
      // cannot be trusted.
      throw tk_mail_assertion("mss_tab", 165);
    }
    tk_logger::wlog(tk_log_trace, L"Got pk column #%d: '%s'", row.ordinal, row.column.c_str());
    // Ordinals count from 1; a lower one would give an index outside the list.
    if (row.ordinal < 1) continue;
    if (columns.size() < static_cast<size_t>(row.ordinal)) columns.resize(static_cast<size_t>(row.ordinal));
    columns[static_cast<size_t>(row.ordinal) - 1] = row.column;
  }
  return columns;
}

// Rows with the same key name, parent and child belong together: a->x and b->y under one name
// become fk_fields {a, b} and pk_fields {x, y}. The two lists must stay the same length, as
// columns are paired by position.
void read_foreign_keys(writer_conn& conn, udb_relationships& relationships, const std::wstring& table,
                       const std::wstring& schema) {
  tk_logger::log(tk_log_trace, "Initializing foreign keys");
  const bool view_owned = mss_engine::ref().view_owned;
  for (const writer_fk_row& row : conn.foreign_keys(table, schema)) {
    // With view_owned off, the tables carry their schema, and the lookup below must use the same
    // form as the stored names.
    const std::wstring pk_table = view_owned ? row.pk_table : row.pk_schema + L"." + row.pk_table;
    const std::wstring fk_table = view_owned ? row.fk_table : row.fk_schema + L"." + row.fk_table;
    tk_logger::wlog(tk_log_trace, L"fk_name=%s, pk_table=%s, fk_table=%s", row.fk_name.c_str(), pk_table.c_str(),
                    fk_table.c_str());
    if (relationships.find(row.fk_name, pk_table, fk_table)) {
      tk_logger::wlog(tk_log_trace, L"GOT EXISTING FOREIGN KEY: %s", row.fk_name.c_str());
      udb_relationship& r = relationships.get(row.fk_name, pk_table, fk_table);
      // The list comes from the caller and may already hold this key from an earlier read; without
      // the check its columns would be added twice.
      if (contains(r.pk_fields, row.pk_column) || contains(r.fk_fields, row.fk_column)) {
        tk_logger::wlog(tk_log_trace, L"Column %s->%s already exists in FK, skip it", row.pk_column.c_str(),
                        row.fk_column.c_str());
        continue;
      }
      r.pk_fields.push_back(row.pk_column);
      r.fk_fields.push_back(row.fk_column);
      tk_logger::wlog(tk_log_trace, L"Add FK column (2): %s->%s", row.pk_column.c_str(), row.fk_column.c_str());
      continue;
    }
    tk_logger::wlog(tk_log_trace, L"GOT NEW FOREIGN KEY: %s", row.fk_name.c_str());
    // The rules are taken from the first row of a key only, as they hold for the key as a whole.
    const std::wstring update_rule = writer_rule_text(row.update_rule);
    const std::wstring delete_rule = writer_rule_text(row.delete_rule);
    tk_logger::wlog(tk_log_detail, L"update rule=%s, delete_rule=%s", update_rule.c_str(), delete_rule.c_str());
    tk_logger::wlog(tk_log_trace, L"Add FK column (1): %s->%s", row.pk_column.c_str(), row.fk_column.c_str());
    relationships.push_back(udb_relationship(row.fk_name, row.pk_name, fk_table, pk_table, {row.fk_column},
                                             {row.pk_column}, mss_rule_text(update_rule, delete_rule)));
  }
}

// Groups the rows into a local list first, so that the included columns can be filled in before
// the indexes reach the table.
udb_indexes read_other_indexes(writer_conn& conn, const std::wstring& table, const std::wstring& schema,
                               const std::wstring& pk_name) {
  tk_logger::log(tk_log_trace, "Initializing other indexes");
  udb_indexes local;
  for (const writer_index_row& row : conn.statistics(table, schema)) {
    tk_logger::wlog(tk_log_detail, L"udb_indexes::is_acceptable_name(%s)", row.index_name.c_str());
    udb_index* known = find_nocase(local, row.index_name);
    if (known == nullptr) {
      const bool unique = !row.non_unique;
      // The catalogue rows do not say which index backs the primary key, so it is recognised by
      // its name, which must match exactly.
      const bool primary = !pk_name.empty() && row.index_name == pk_name;
      tk_logger::wlog(tk_log_trace, L"Got index: %s (%d,%d)", row.index_name.c_str(), unique ? 1 : 0, primary ? 1 : 0);
      tk_logger::wlog(tk_log_trace, L"Add idx.column: '%s'", row.column.c_str());
      local.push_back_direct(udb_index(row.index_name, unique, primary, {row.column}));
      continue;
    }
    tk_logger::wlog(tk_log_detail, L"udb_indexes::get_index(%s)", row.index_name.c_str());
    // The entry for the primary key keeps just its first column here; its full column list has
    // already been built by read_primary_key.
    if (known->primary) {
      tk_logger::log(tk_log_trace, "Skip Primary Key DoubleInitialization");
      continue;
    }
    known->fields.push_back(row.column);
    tk_logger::wlog(tk_log_trace, L"Add idx.column: '%s'", row.column.c_str());
  }
  return local;
}

// Runs one query for each index. The names come from splitting the table's own table_name, not
// from the parts given to odb_table_init_indexes.
void add_with_included_columns(writer_conn& conn, udb_recordset& table, udb_indexes& local) {
  tk_logger::log(tk_log_trace, "Right before copying indexes (size=%d)", static_cast<int>(local.size()));
  std::wstring table_part;
  std::wstring schema_part;
  mss_split_real_name(table.table_name, table_part, schema_part);
  for (udb_index& index : local) {
    const std::wstring sql = mss_included_columns_text(schema_part, table_part, index.name);
    tk_logger::wlog(tk_log_trace, L"list_inc_idx_col_qry=%s", sql.c_str());
    std::unique_ptr<udb_recordset> rows = conn.query(sql);
    for_each_row(*rows, [&](const udb_record& row) {
      const std::wstring column = mss_row_text(row, 0);
      tk_logger::wlog(tk_log_detail, L"Got included column for index '%s': '%s'", index.name.c_str(), column.c_str());
      index.included_fields.push_back(column);
    });
    // Called after the rows are read, so the table is given the index with its included columns in
    // place.
    table.add_index(index);
  }
}

// The catalogue writes actions as NO_ACTION or SET_NULL, while the ON UPDATE and ON DELETE clauses
// need NO ACTION and SET NULL.
std::wstring underscores_to_blanks(std::wstring text) {
  std::replace(text.begin(), text.end(), L'_', L' ');
  return text;
}

void read_azure_indexes(writer_conn& conn, udb_recordset& table, const std::wstring& table_part,
                        const std::wstring& schema_part) {
  const std::wstring sql = mss_azure_index_text(table_part, schema_part);
  tk_logger::wlog(tk_log_trace, L"Index query: %s", sql.c_str());
  std::unique_ptr<udb_recordset> rows = conn.query(sql);
  for_each_row(*rows, [&](const udb_record& row) {
    const std::wstring name = mss_row_text(row, 0);
    const std::wstring column = mss_row_text(row, 1);
    tk_logger::wlog(tk_log_detail, L"udb_indexes::is_acceptable_name(%s)", name.c_str());
    // Looks in the table's own list, so add_index below has to make the new index visible there
    // before the next row is read.
    udb_index* known = find_nocase(table.indexes, name);
    if (known == nullptr) {
      tk_logger::wlog(tk_log_trace, L"Got index: %s", name.c_str());
      // The query returns the primary flag before the unique flag, but the constructor takes
      // unique first, hence 3 before 2.
      table.add_index(udb_index(name, flag_of(row, 3), flag_of(row, 2), {column}));
      return;
    }
    tk_logger::wlog(tk_log_detail, L"udb_indexes::get_index(%s)", name.c_str());
    known->fields.push_back(column);
  });
}

void read_azure_foreign_keys(writer_conn& conn, udb_relationships& relationships, const std::wstring& table_part,
                             const std::wstring& schema_part) {
  const std::wstring sql = mss_azure_fk_text(table_part, schema_part);
  tk_logger::wlog(tk_log_trace, L"FK query: %s", sql.c_str());
  std::unique_ptr<udb_recordset> rows = conn.query(sql);
  for_each_row(*rows, [&](const udb_record& row) {
    const std::wstring name = mss_row_text(row, 0);
    const std::wstring column = mss_row_text(row, 1);
    const std::wstring referenced_column = mss_row_text(row, 3);
    // A name that is no longer acceptable is already in the list, so this row is a further column
    // pair of that key. Unlike read_foreign_keys, the name alone identifies the key here.
    if (!relationships.is_acceptable_name(name)) {
      udb_relationship& r = relationships.get_index(name);
      r.fk_fields.push_back(column);
      r.pk_fields.push_back(referenced_column);
      return;
    }
    tk_logger::wlog(tk_log_trace, L"GOT FOREIGN KEY: %s", name.c_str());
    const std::wstring fk_table = qualified(schema_part, table_part);
    const std::wstring pk_table = qualified(schema_part, mss_row_text(row, 2));
    // Column 4 is the delete action and column 5 the update action, the reverse of the order
    // mss_rule_text takes them in.
    const std::wstring delete_rule = underscores_to_blanks(mss_row_text(row, 4));
    const std::wstring update_rule = underscores_to_blanks(mss_row_text(row, 5));
    tk_logger::wlog(tk_log_detail, L"update rule=%s, delete_rule=%s", update_rule.c_str(), delete_rule.c_str());
    // The query does not fetch the name of the parent's key, so that argument stays empty.
    relationships.push_back(udb_relationship(name, std::wstring(), fk_table, pk_table, {column}, {referenced_column},
                                             mss_rule_text(update_rule, delete_rule)));
  });
}

}  // namespace

// Returns only the INCLUDE columns of one index; key columns are left out by is_included_column=1.
// The names go into quoted literals, so each passes through mss_double_quotes.
std::wstring mss_included_columns_text(const std::wstring& schema, const std::wstring& table,
                                       const std::wstring& index) {
  return L"SELECT col.name FROM sys.indexes ind INNER JOIN      sys.index_columns ic ON  ind.object_id = ic.object_id "
         L"and ind.index_id = ic.index_id INNER JOIN      sys.columns col ON ic.object_id = col.object_id and "
         L"ic.column_id = col.column_id INNER JOIN      sys.tables t ON ind.object_id = t.object_id INNER JOIN      "
         L"sys.schemas sch ON t.schema_id = sch.schema_id WHERE      ic.is_included_column=1 AND sch.name='" +
         mss_double_quotes(schema) + L"' AND t.name='" + mss_double_quotes(table) + L"' AND ind.name='" +
         mss_double_quotes(index) + L"'";
}

// read_azure_indexes reads the result by position, so the four selected columns must keep their
// order. Tables shipped with the server are left out.
std::wstring mss_azure_index_text(const std::wstring& table, const std::wstring& schema) {
  const std::wstring head =
      L"SELECT      ind.name, col.name, ind.is_primary_key, ind.is_unique FROM      sys.indexes ind INNER JOIN      "
      L"sys.index_columns ic ON  ind.object_id = ic.object_id and ind.index_id = ic.index_id INNER JOIN      "
      L"sys.columns col ON ic.object_id = col.object_id and ic.column_id = col.column_id INNER JOIN      sys.tables "
      L"t ON ind.object_id = t.object_id WHERE      ";
  const std::wstring tail = L" ORDER BY      t.name, ind.name, ind.index_id, ic.index_column_id";
  // Without a schema the table is matched by name alone, in whatever schema it is.
  if (schema.empty())
    return head + L"t.name = '" + mss_double_quotes(table) + L"' AND t.is_ms_shipped = 0" + tail;
  return head + L"SCHEMA_NAME(t.schema_id)='" + mss_double_quotes(schema) + L"' AND t.name='" +
         mss_double_quotes(table) + L"' AND t.is_ms_shipped=0" + tail;
}

// Gives one row per column pair: key name, child column, parent table, parent column, delete
// action, update action. read_azure_foreign_keys depends on this order.
std::wstring mss_azure_fk_text(const std::wstring& table, const std::wstring& schema) {
  const std::wstring head =
      L"SELECT       obj.name, col1.name, tab2.name, col2.name,      fks.delete_referential_action_desc, "
      L"fks.update_referential_action_desc FROM      sys.foreign_keys fks INNER JOIN sys.foreign_key_columns fkc      "
      L"ON fks.object_id = fkc.constraint_object_id INNER JOIN sys.objects obj     ON obj.object_id = "
      L"fkc.constraint_object_id INNER JOIN sys.tables tab1     ON tab1.object_id = fkc.parent_object_id INNER JOIN "
      L"sys.columns col1     ON col1.column_id = parent_column_id AND col1.object_id = tab1.object_id INNER JOIN "
      L"sys.tables tab2     ON tab2.object_id = fkc.referenced_object_id INNER JOIN sys.columns col2     ON "
      L"col2.column_id = referenced_column_id AND col2.object_id = tab2.object_id WHERE      ";
  const std::wstring tail = L" ORDER BY obj.name";
  if (schema.empty()) return head + L"tab1.name = '" + mss_double_quotes(table) + L"'" + tail;
  return head + L"SCHEMA_NAME(tab1.schema_id)='" + mss_double_quotes(schema) + L"' AND tab1.name = '" +
         mss_double_quotes(table) + L"'" + tail;
}

// CASCADE and NO ACTION give " ON UPDATE CASCADE ON DELETE NO ACTION". An empty rule leaves out
// its clause, and two empty rules give empty text. A result with a clause starts with a blank.
std::wstring mss_rule_text(const std::wstring& update_rule, const std::wstring& delete_rule) {
  std::wstring rules;
  if (!update_rule.empty()) rules += L" ON UPDATE " + update_rule;
  if (!delete_rule.empty()) rules += L" ON DELETE " + delete_rule;
  return rules;
}

// The primary key has to be read first, because read_other_indexes needs pk_name to mark the index
// behind it. A table without a primary key passes on an empty name, and no index is then marked as
// primary.
void odb_table_init_indexes(writer_conn& conn, udb_recordset& table, udb_relationships& relationships,
                            const std::wstring& table_part, const std::wstring& schema_part) {
  tk_logger::wlog(tk_log_trace, L"odb_table::init_indexes(%s,%s)", table_part.c_str(), schema_part.c_str());
  std::wstring pk_name;
  const std::vector<std::wstring> pk_columns = read_primary_key(conn, table_part, schema_part, pk_name);
  if (pk_columns.empty()) {
    tk_logger::log(tk_log_trace, "Primary key was NOT found");
  } else {
    table.add_index(udb_index(pk_name, true, true, pk_columns));
  }
  read_foreign_keys(conn, relationships, table_part, schema_part);
  udb_indexes local = read_other_indexes(conn, table_part, schema_part, pk_name);
  add_with_included_columns(conn, table, local);
}

// Needs no separate step for the primary key: the index query returns it among the other indexes,
// with its own flag.
void odb_table_init_indexes2(writer_conn& conn, udb_recordset& table, udb_relationships& relationships,
                             const std::wstring& table_part, const std::wstring& schema_part) {
  tk_logger::wlog(tk_log_trace, L"odb_table::init_indexes2(%s,%s)", table_part.c_str(), schema_part.c_str());
  read_azure_indexes(conn, table, table_part, schema_part);
  read_azure_foreign_keys(conn, relationships, table_part, schema_part);
}
