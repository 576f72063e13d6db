// Indexes, sequences and foreign keys of the database model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One index of a table.
struct udb_index {
  udb_index(const std::wstring& name, bool unique, bool primary, const std::vector<std::wstring>& fields);

  // Whether the key columns begin with these, position by position (case ignored).
  bool starts_with_fields(const std::vector<std::wstring>& columns) const;

  std::wstring name;
  bool unique = false;
  bool primary = false;
  bool unique_constraint = false;  // the index stands for a unique constraint
  std::vector<std::wstring> fields;           // key columns in key order
  std::vector<std::wstring> included_fields;  // included, non-key columns
};

// The indexes of a table in the order they were added. push_back merges an
// index into one of the same name; push_back_direct only adds a new name.
class udb_indexes : public std::vector<udb_index> {
 public:
  void push_back(const udb_index& index);
  void push_back_direct(const udb_index& index);
  bool is_acceptable_name(const std::wstring& name) const;

  // The index of that name (exact comparison); null when there is none.
  const udb_index* find2(const std::wstring& name) const;
  // The index of that name; a missing one is a broken invariant.
  udb_index& get_index(const std::wstring& name);
};

struct udb_sequence {
  udb_sequence(const std::wstring& name, int32_t start, int32_t increment, int32_t minimum, int32_t maximum,
               bool cycling);

  std::wstring name;
  int32_t increment = 1;
  int32_t start = 1;
  int32_t minimum = 0;
  int32_t maximum = 0;
  bool cycling = false;
};

// One foreign key.
struct udb_relationship {
  udb_relationship(const std::wstring& name, const std::wstring& pk_name, const std::wstring& fk_table,
                   const std::wstring& pk_table, const std::vector<std::wstring>& fk_fields,
                   const std::vector<std::wstring>& pk_fields, const std::wstring& rules);

  std::wstring name;      // the foreign key's name
  std::wstring pk_name;   // the referenced key's name
  std::wstring fk_table;  // the referencing table
  std::wstring pk_table;  // the referenced table
  std::wstring rules;     // " ON UPDATE ..." and " ON DELETE ..." when given
  std::vector<std::wstring> fk_fields;
  std::vector<std::wstring> pk_fields;  // in the order of fk_fields
};

class udb_relationships : public std::vector<udb_relationship> {
 public:
  bool find(const std::wstring& name, const std::wstring& pk_table, const std::wstring& fk_table) const;
  // Broken invariants when missing: callers ask find first.
  udb_relationship& get(const std::wstring& name, const std::wstring& pk_table, const std::wstring& fk_table);
  udb_relationship& get_index(const std::wstring& name);
  bool is_acceptable_name(const std::wstring& name) const;
};
