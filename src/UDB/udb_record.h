// One row: an owning list of fields in column order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UDB/udb_field.h"

class udb_record : public std::vector<udb_field*> {
 public:
  udb_record() = default;
  // Copies hold copies of the fields (as plain udb_field values).
  udb_record(const udb_record& that);
  udb_record& operator=(const udb_record& that);
  udb_record(udb_record&& that) noexcept;
  udb_record& operator=(udb_record&& that) noexcept;
  virtual ~udb_record();

  bool has_field(const std::wstring& name) const;
  // The first field of that name (case ignored). A miss gives an empty field
  // that is not part of the record; it lives as long as the record and is
  // emptied again at each miss.
  udb_field& get_field(const std::wstring& name);
  const udb_field& get_field(const std::wstring& name) const;

  // Deletes every field in list order and empties the list.
  void reset();

 private:
  int find_index(const std::wstring& name) const;
  udb_field& missing_field() const;

  mutable std::unique_ptr<udb_field> missing_;
};
