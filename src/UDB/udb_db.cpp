/*
 * Gives a database its base behaviour: maps of new names, an in-memory list of tables and a
 * default for each virtual operation. Some defaults do nothing, while those that must deliver rows
 * or an answer throw. Defaults call one another through virtual methods, so a derived class that
 * supplies create_index or query also makes create_indexes or empty_table work. Searches in the
 * table list compare names as case_sensitive says.
 */
#include "UDB/udb_db.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"

std::wstring udb_names_map::get_tn_mapped_name(const std::wstring& table, bool case_sensitive) const {
  tk_logger::wlog(tk_log_detail, L"udb_names_map::get_tn_mapped_name(%s)", table.c_str());
  // The map is ordered by exact spelling, so a search that ignores case has to walk it. The first
  // match in key order wins: with both "ORDERS" and "orders" as keys, either spelling then finds
  // the entry of "ORDERS".
  for (const auto& [key, mapped] : tn_map) {
    tk_logger::wlog(tk_log_detail, L"Comparing with (%s,%s)", key.c_str(), mapped.c_str());
    if (case_sensitive ? key == table : udb_same_name(key, table)) {
      tk_logger::wlog(tk_log_detail, L"Got mapped name: %s", mapped.c_str());
      return mapped;
    }
  }
  return table;
}

void udb_names_map::add_tn_mapping(const std::wstring& table, const std::wstring& mapped) {
  tn_map.emplace(table, mapped);
}

void udb_names_map::add_fn_map(const std::wstring& table, const std::map<std::wstring, std::wstring>& fields) {
  // For a table already present the whole new field map is dropped; the two are not merged.
  fn_map.emplace(table, fields);
}

// Only stores its arguments. The table list starts empty, so is_table_exist returns false until
// something fills it.
udb_database::udb_database(const std::wstring& name, udb_open_flags flags, int32_t case_sensitive)
    : flags(flags), name(name), case_sensitive(case_sensitive) {
  tk_logger::wlog(tk_log_trace, L"udb_database::ctor(%s,%d)", name.c_str(), flags);
}

udb_database::~udb_database() { tk_logger::log(tk_log_trace, "udb_database::dtor"); }

bool udb_database::same_table(const std::wstring& a, const std::wstring& b) const {
  return case_sensitive != 0 ? a == b : udb_same_name(a, b);
}

void udb_database::create_schema(const std::wstring&) {}

std::unique_ptr<udb_recordset> udb_database::create_table(const std::wstring&, udb_schema&, const udb_indexes&,
                                                          const std::wstring&) {
  // Does not fall back to the overload without a partition: a class that overrides just that one
  // still ends here.
  tk_logger::log(tk_log_trace, "udb_database::create_table(partition)");
  throw tk_mail_assertion("udb_db", 50);
}

// The writer's operations below have no base behaviour: a database that does
// not give them cannot be written to.
std::unique_ptr<udb_recordset> udb_database::create_table(const std::wstring&, udb_schema&, const udb_indexes&) {
  throw tk_mail_assertion("udb_db", __LINE__);
}

void udb_database::create_index(const std::wstring&, const udb_schema&, const udb_index&) {}

void udb_database::create_indexes(const std::wstring& table, const udb_schema& columns, const udb_indexes& indexes) {
  tk_logger::wlog(tk_log_trace, L"udb_database::create_indexes(%s)", table.c_str());
  tk_logger::log(tk_log_detail, "idxs.size=%d", int(indexes.size()));
  // Indexes are created in list order, and an exception from create_index leaves the earlier ones
  // in place.
  for (const udb_index& index : indexes) create_index(table, columns, index);
  tk_logger::wlog(tk_log_detail, L"udb_database::create_indexes - at the END");
}

void udb_database::create_sequences(const std::vector<udb_sequence>&) {}

void udb_database::create_views(const std::vector<udb_view>&) {}

// Takes the name off the list and runs no statement. Just the first match goes, and returning at
// once matters because erase invalidates the iterator.
bool udb_database::delete_tab(const std::wstring& table) {
  tk_logger::wlog(tk_log_trace, L"udb_database::delete_tab(%s)", table.c_str());
  for (auto it = tables.begin(); it != tables.end(); ++it) {
    if (same_table(*it, table)) {
      tables.erase(it);
      return true;
    }
  }
  tk_logger::log(tk_log_trace, "Table not found!");
  return false;
}

// The recordset that query returns is destroyed at once. With the base query this throws.
void udb_database::empty_table(const std::wstring& table) { query(L"delete from " + table); }

std::unique_ptr<udb_recordset> udb_database::get_query(const std::wstring&, const std::wstring&, int32_t) {
  throw tk_mail_assertion("udb_db", __LINE__);
}

void udb_database::get_schema_info(std::vector<std::wstring>& list) { list.clear(); }

std::unique_ptr<udb_recordset> udb_database::get_table1(const std::wstring&, int32_t) {
  throw tk_mail_assertion("udb_db", __LINE__);
}

std::unique_ptr<udb_recordset> udb_database::query(const std::wstring&) { throw tk_mail_assertion("udb_db", 111); }

bool udb_database::test_query(const std::wstring&) { throw tk_mail_assertion("udb_db", __LINE__); }

void udb_database::create_relationships(const udb_relationships&) {}

// Hands out the list itself, so a caller's changes show in is_table_exist and delete_tab.
std::vector<std::wstring>& udb_database::get_tables() { return tables; }

bool udb_database::is_table_exist(const std::wstring& table) {
  tk_logger::wlog(tk_log_trace, L"udb_database::is_table_exist(%s,case_sensitive=%d)", table.c_str(),
                  case_sensitive);
  // Just a trace: an empty list skips the loop and gives false.
  if (tables.empty()) tk_logger::log(tk_log_trace, "Tables list is EMPTY!");
  for (const std::wstring& entry : tables) {
    tk_logger::wlog(tk_log_trace, L"Compare with %s", entry.c_str());
    if (same_table(entry, table)) {
      tk_logger::log(tk_log_detail, "table exists");
      return true;
    }
  }
  tk_logger::log(tk_log_detail, "table not found");
  return false;
}
