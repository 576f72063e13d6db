/*
 * Models indexes, sequences and foreign keys, and keeps indexes and foreign keys in lists searched
 * from front to back by exact name. Adding an index under a name already present lets the stronger
 * kind win, in the order primary key, unique constraint, unique index, plain index. Lookups return
 * pointers or references into the list's own storage, so adding an element can invalidate them.
 */
#include "UDB/udb_idx.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"

// unique_constraint and included_fields are no arguments and start as false and empty. Set them
// before push_back, which stores a copy and looks at the constraint flag.
udb_index::udb_index(const std::wstring& name, bool unique, bool primary, const std::vector<std::wstring>& fields)
    : name(name), unique(unique), primary(primary), fields(fields) {
  tk_logger::wlog(tk_log_detail, L"udb_index::ctor('%s',%d,%d)", name.c_str(), int(unique), int(primary));
}

bool udb_index::starts_with_fields(const std::vector<std::wstring>& columns) const {
  // Keeps fields[i] in range below. A key of (a, b, c) starts with (A, b) but not with (b, a), and
  // an empty list always matches.
  if (columns.size() > fields.size()) {
    tk_logger::log(tk_log_detail, "starts_with_fields returns false");
    return false;
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!udb_same_name(fields[i], columns[i])) {
      tk_logger::wlog(tk_log_detail, L"Field '%s' not found", columns[i].c_str());
      return false;
    }
  }
  tk_logger::log(tk_log_detail, "starts_with_fields returns true");
  return true;
}

const udb_index* udb_indexes::find2(const std::wstring& name) const {
  tk_logger::log(tk_log_detail, "udb_indexes::find2");
  for (const udb_index& index : *this) {
    if (index.name == name) return &index;
  }
  return nullptr;
}

udb_index& udb_indexes::get_index(const std::wstring& name) {
  tk_logger::wlog(tk_log_trace, L"udb_indexes::get_index(%s)", name.c_str());
  for (udb_index& index : *this) {
    if (index.name == name) return index;
  }
  throw tk_mail_assertion("..\\UDB/udb_idx", 179);
}

void udb_indexes::push_back(const udb_index& index) {
  tk_logger::wlog(tk_log_trace, L"udb_indexes::push_back(%s)", index.name.c_str());
  if (find2(index.name) == nullptr) {
    tk_logger::log(tk_log_trace, "Index does not exist, add it");
    // The qualified name reaches the vector's own method; a plain push_back would call this one
    // again without end.
    std::vector<udb_index>::push_back(index);
    return;
  }
  // find2 has just found the name, so this cannot throw. The reference stays valid because nothing
  // is added from here on.
  udb_index& existing = get_index(index.name);
  // The strongest kind is tested first. An existing primary key stays even when the new index is
  // primary too and has other fields.
  if (existing.primary) {
    tk_logger::log(tk_log_trace, "Primary key with the same name exists, skip it.");
    return;
  }
  if (index.primary) {
    tk_logger::log(tk_log_trace, "Upgrade existing index to primary key.");
    // The whole entry is replaced, fields and included fields too, but it keeps its place in the
    // list.
    existing = index;
    return;
  }
  if (existing.unique_constraint) {
    tk_logger::log(tk_log_trace, "Unique constraint with the same name exists, skip it.");
    return;
  }
  if (index.unique_constraint) {
    tk_logger::log(tk_log_trace, "Set unique constraint attributes for existing index.");
    // Going on from here changes nothing more: existing now equals index, so one of the next two
    // tests returns whether unique is set or not.
    existing = index;
  }
  if (existing.unique) {
    tk_logger::log(tk_log_trace, "Unique index with the same name exists, skip it.");
    return;
  }
  // A plain index does not replace another plain one, even if their fields differ.
  if (!index.unique) return;
  tk_logger::log(tk_log_trace, "Set unique attribute for existing index.");
  existing = index;
}

void udb_indexes::push_back_direct(const udb_index& index) {
  tk_logger::wlog(tk_log_trace, L"udb_indexes::push_back_direct(%s)", index.name.c_str());
  // The first entry stays whatever its kind: a primary key is dropped when a plain index already
  // has its name.
  if (find2(index.name) != nullptr) {
    tk_logger::log(tk_log_trace, "Index with the same name exists");
    return;
  }
  std::vector<udb_index>::push_back(index);
}

// Case counts, so "idx1" is accepted beside "IDX1".
bool udb_indexes::is_acceptable_name(const std::wstring& name) const {
  tk_logger::wlog(tk_log_detail, L"udb_indexes::is_acceptable_name(%s)", name.c_str());
  for (const udb_index& index : *this) {
    if (index.name == name) return false;
  }
  return true;
}

udb_sequence::udb_sequence(const std::wstring& name, int32_t start, int32_t increment, int32_t minimum,
                           int32_t maximum, bool cycling)
    : name(name), increment(increment), start(start), minimum(minimum), maximum(maximum), cycling(cycling) {
  tk_logger::wlog(tk_log_trace, L"udb_sequence::ctor(%s,%d,%d,%d,%d,%d)", name.c_str(), start, increment, minimum,
                  maximum, int(cycling));
}

// The referencing table comes before the referenced one here, but find and get take them the other
// way round. All are strings, so the compiler does not notice a swap. The two field lists pair up
// by position, and their lengths are not compared.
udb_relationship::udb_relationship(const std::wstring& name, const std::wstring& pk_name,
                                   const std::wstring& fk_table, const std::wstring& pk_table,
                                   const std::vector<std::wstring>& fk_fields,
                                   const std::vector<std::wstring>& pk_fields, const std::wstring& rules)
    : name(name),
      pk_name(pk_name),
      fk_table(fk_table),
      pk_table(pk_table),
      rules(rules),
      fk_fields(fk_fields),
      pk_fields(pk_fields) {}

bool udb_relationships::find(const std::wstring& name, const std::wstring& pk_table,
                             const std::wstring& fk_table) const {
  tk_logger::wlog(tk_log_detail, L"udb_relationships::find(%s,%s,%s)", name.c_str(), pk_table.c_str(),
                  fk_table.c_str());
  for (const udb_relationship& r : *this) {
    // Name and both tables must agree, so foreign keys of different tables may share a name.
    if (r.name == name && r.pk_table == pk_table && r.fk_table == fk_table) return true;
  }
  return false;
}

udb_relationship& udb_relationships::get(const std::wstring& name, const std::wstring& pk_table,
                                         const std::wstring& fk_table) {
  for (udb_relationship& r : *this) {
    if (r.name == name && r.pk_table == pk_table && r.fk_table == fk_table) return r;
  }
  throw tk_mail_assertion("udb_rel", 177);
}

// Matches by name alone; if several tables use the name, the first one added is returned.
udb_relationship& udb_relationships::get_index(const std::wstring& name) {
  for (udb_relationship& r : *this) {
    if (r.name == name) return r;
  }
  throw tk_mail_assertion("udb_rel", 160);
}

// Stricter than find: a name used between any two tables counts as taken.
bool udb_relationships::is_acceptable_name(const std::wstring& name) const {
  for (const udb_relationship& r : *this) {
    if (r.name == name) return false;
  }
  return true;
}
