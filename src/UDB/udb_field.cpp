/*
 * Adds a column name and a reported size to a typed value kept in the ole_variant base, and works
 * out the size of the cell from both.
 */
#include "UDB/udb_field.h"

#include "TK/tk_log.h"

udb_field::udb_field() { tk_logger::log(tk_log_detail, "udb_field::empty ctor"); }

udb_field::udb_field(const std::wstring& name, uint32_t size, const ole_variant& value)
    : ole_variant(value), size(size), name(name) {
  tk_logger::log(tk_log_detail, "udb_field::ctor #2");
  tk_logger::wlog(tk_log_detail, L"name=%s, size=%d", name.c_str(), int(size));
}

udb_field::udb_field(const udb_field& that) : ole_variant(that), size(that.size), name(that.name) {
  tk_logger::log(tk_log_detail, "udb_field::copy ctor");
}

udb_field& udb_field::operator=(const udb_field& that) {
  if (this == &that) return *this;
  // A hand-written assignment does not copy the base by itself; without this call the old value
  // would stay under the new name.
  ole_variant::operator=(that);
  size = that.size;
  name = that.name;
  return *this;
}

VARTYPE udb_field::get_type() const {
  tk_logger::log(tk_log_detail, "ole_variant::get_type");
  return variant.vt;
}

uint32_t udb_field::get_size() const {
  VARTYPE vt = variant.vt;
  if (vt == VT_SAFEARRAY || vt == VT_BLOB || vt == VT_ARRAY_UI1) return uint32_t(variant.parray.size());
  // The value's own length wins over the reported size: "abc" with size 50 gives 3.
  if (get_type() == VT_BSTR) return uint32_t(variant.bstrVal.size());
  return size;
}
