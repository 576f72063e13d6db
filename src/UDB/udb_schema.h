// Column descriptors of a table or query result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OLE/ole_var.h"

// dw_reserved of a VT_DATE column: the low two bits give the kind, 0x10 an offset.
enum : int32_t {
  UDB_DATE_TIME = 1,
  UDB_DATE_ONLY = 2,
  UDB_TIME_ONLY = 3,
  UDB_DATE_KIND_MASK = 0x03,
  UDB_DATE_OFFSET = 0x10,
  UDB_DATE_DEFAULT_CURRENT_TIMESTAMP = 9,
  UDB_DATE_DEFAULT_GETDATE = 10,
};
// dw_reserved of a VT_BSTR column.
enum : int32_t {
  UDB_TEXT_GUID = 1,
  UDB_TEXT_GEOMETRY = 2,
  UDB_TEXT_GEOGRAPHY = 8,
  UDB_TEXT_XML = 11,
};

// One column's type.
struct t_ftd {
  t_ftd() = default;
  t_ftd(int32_t size, const std::wstring& name, VARTYPE type, bool b_not_null, bool identity,
        const ole_variant& default_value, int32_t dw_reserved, const std::wstring& native_type);

  int32_t size = 0;
  int32_t precision = 0;
  int32_t scale = 0;  // decimal scale, or fractional-seconds scale
  std::wstring name;
  VARTYPE type = VT_EMPTY;
  std::wstring native_type;  // the source's own type name
  bool identity = false;
  bool b_not_null = false;
  ole_variant default_value;
  int32_t dw_reserved = 0;  // refinement of type (above)
};

// Descriptors in column order. An owning schema deletes them on reset; the
// destructor never does, so that a schema may hold descriptors that others
// hold too. A recordset resets its own schema when it is destroyed.
class udb_schema : public std::vector<t_ftd*> {
 public:
  explicit udb_schema(int32_t owns);
  udb_schema(const udb_schema&) = delete;
  udb_schema& operator=(const udb_schema&) = delete;
  virtual ~udb_schema();

  void reset();

  bool find_field(const std::wstring& name) const;
  // The descriptor itself; a miss gives an empty descriptor that is not part
  // of the schema, lives as long as the schema and is emptied at each miss.
  t_ftd& get_field1(const std::wstring& name);
  t_ftd& get_field2(const std::wstring& name);
  int get_field_idx(const std::wstring& name) const;
  int32_t get_field_size(const std::wstring& name) const;  // -1 when absent
  VARTYPE get_field_type(const std::wstring& name) const;  // VT_NULL when absent

  int32_t owns = 0;
  int32_t seed = 1;       // identity seed
  int32_t increment = 1;  // identity increment

 private:
  int find_index(const std::wstring& name) const;
  t_ftd& lookup(const std::wstring& name);

  std::unique_ptr<t_ftd> missing_;
};
