/*
 * Holds column descriptors and finds them by name, case ignored, the first match winning. Both
 * get_field methods share lookup, which answers a miss with a placeholder, while the position,
 * size and type getters return a fixed value instead. Descriptors are deleted only by reset, and
 * only if the schema owns them, so an owner has to be reset before it is destroyed.
 */
#include "UDB/udb_schema.h"

#include <algorithm>

#include "TK/tk_log.h"
#include "UDB/udb_names.h"

// Precision and scale are not parameters and keep their default of 0 until a caller sets them.
t_ftd::t_ftd(int32_t size, const std::wstring& name, VARTYPE type, bool b_not_null, bool identity,
             const ole_variant& default_value, int32_t dw_reserved, const std::wstring& native_type)
    : size(size),
      name(name),
      type(type),
      native_type(native_type),
      identity(identity),
      b_not_null(b_not_null),
      default_value(default_value),
      dw_reserved(dw_reserved) {
  tk_logger::log(tk_log_detail, "t_ftd::ctor2");
  tk_logger::wlog(tk_log_detail, L"\tfield name='%s', vartype=%d, size=%d, b_not_null=%d, reserved=%d", name.c_str(),
                  int(type), size, int(b_not_null), dw_reserved);
}

udb_schema::udb_schema(int32_t owns) : owns(owns) { tk_logger::log(tk_log_detail, "udb_schema::ctor"); }

udb_schema::~udb_schema() {
  tk_logger::log(tk_log_detail, "udb_schema::dtor");
  clear();
  tk_logger::log(tk_log_detail, "udb_schema::dtor - at the end");
}

void udb_schema::reset() {
  tk_logger::log(tk_log_detail, "udb_schema::reset");
  if (owns != 0) {
    // A descriptor listed twice is deleted once.
    for (auto it = begin(); it != end(); ++it) {
      // Looks only at the entries before this one: in the list A, B, A the third search stops at
      // position 0, so A is not deleted again. The pointers must stay in the list until the loop
      // ends, since the search compares them.
      if (std::find(begin(), it, *it) == it) delete *it;
    }
  }
  // Borrowed descriptors leave the list here too, but stay alive for their owner.
  clear();
  tk_logger::log(tk_log_detail, "udb_schema::reset - END");
}

// Null entries are skipped but still counted, so the result is a true position in the list. The
// entry at a position found is not null, which lookup and the getters rely on when they
// dereference it.
int udb_schema::find_index(const std::wstring& name) const {
  for (size_t i = 0; i < size(); ++i) {
    const t_ftd* column = (*this)[i];
    if (column != nullptr && udb_same_name(column->name, name)) return int(i);
  }
  return -1;
}

// Matches by the same rule as find_index, so a true answer means that lookup will return a real
// descriptor and not the placeholder.
bool udb_schema::find_field(const std::wstring& name) const {
  tk_logger::wlog(tk_log_detail, L"udb_schema::find_field(%s)", name.c_str());
  tk_logger::log(tk_log_detail, "Schema size=%d", int(size()));
  for (size_t i = 0; i < size(); ++i) {
    const t_ftd* column = (*this)[i];
    if (column == nullptr) continue;
    tk_logger::log(tk_log_detail, "Iterating field #%d", int(i));
    tk_logger::wlog(tk_log_detail, L"Compare with field: '%s'", column->name.c_str());
    if (udb_same_name(column->name, name)) {
      tk_logger::log(tk_log_detail, "Field found!!!");
      return true;
    }
  }
  tk_logger::log(tk_log_detail, "Field NOT found!!!");
  return false;
}

// One object per schema, emptied at each miss: references to it stay usable.
t_ftd& udb_schema::lookup(const std::wstring& name) {
  int pos = find_index(name);
  if (pos >= 0) return *(*this)[pos];
  tk_logger::wlog(tk_log_trace, L"Field '%s' not found", name.c_str());
  if (missing_ == nullptr) {
    missing_ = std::make_unique<t_ftd>();
  } else {
    *missing_ = t_ftd();
  }
  // Misses share this object: after a second miss, a reference kept from the first shows an empty
  // descriptor again, and anything written through it is gone.
  return *missing_;
}

t_ftd& udb_schema::get_field1(const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"udb_schema::get_field1(%s)", name.c_str());
  return lookup(name);
}

t_ftd& udb_schema::get_field2(const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"udb_schema::get_field2(%s)", name.c_str());
  return lookup(name);
}

int udb_schema::get_field_idx(const std::wstring& name) const {
  tk_logger::wlog(tk_log_detail, L"udb_schema::get_field_idx(%s)", name.c_str());
  return find_index(name);
}

int32_t udb_schema::get_field_size(const std::wstring& name) const {
  int pos = find_index(name);
  if (pos >= 0) return (*this)[pos]->size;
  tk_logger::wlog(tk_log_user, L"Field '%s' not found", name.c_str());
  return -1;
}

VARTYPE udb_schema::get_field_type(const std::wstring& name) const {
  int pos = find_index(name);
  if (pos >= 0) return (*this)[pos]->type;
  tk_logger::wlog(tk_log_trace, L"Field '%s' not found", name.c_str());
  // A blank descriptor has type VT_EMPTY, so VT_NULL tells an absent column from one whose type
  // was not set.
  return VT_NULL;
}
