// One cell of a row: a typed value with its column name and a size.
#pragma once

#include <cstdint>
#include <string>

#include "OLE/ole_var.h"

class udb_field : public ole_variant {
 public:
  udb_field();
  udb_field(const std::wstring& name, uint32_t size, const ole_variant& value);
  udb_field(const udb_field& that);
  udb_field& operator=(const udb_field& that);
  ~udb_field() override = default;

  // The value's type tag.
  virtual VARTYPE get_type() const;
  // A byte array's element count, a text's length in characters, else size.
  uint32_t get_size() const;

  uint32_t size = 0;  // what the source reported; 0 for an empty cell
  std::wstring name;  // the column name
};
