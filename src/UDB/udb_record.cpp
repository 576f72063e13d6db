/*
 * Keeps a row as a vector that owns its field pointers: copying clones each field, moving hands
 * the pointers over, and reset deletes them before emptying the list. Lookups go through
 * find_index, so has_field and get_field agree on the first match; a miss leads to a placeholder
 * kept outside the list.
 */
#include "UDB/udb_record.h"

#include "TK/tk_log.h"
#include "UDB/udb_names.h"

udb_record::udb_record(const udb_record& that) : std::vector<udb_field*>() {
  reserve(that.size());
  for (const udb_field* field : that) push_back(field != nullptr ? new udb_field(*field) : nullptr);
}

udb_record& udb_record::operator=(const udb_record& that) {
  if (this == &that) return *this;
  // Cloned before reset, so an allocation that throws leaves this row as it was; after the swap,
  // copy is left with an empty list.
  udb_record copy(that);
  reset();
  swap(copy);
  return *this;
}

udb_record::udb_record(udb_record&& that) noexcept : std::vector<udb_field*>(std::move(that)) { that.clear(); }

udb_record& udb_record::operator=(udb_record&& that) noexcept {
  if (this == &that) return *this;
  // The vector assignment would drop the old pointers without deleting their fields.
  reset();
  std::vector<udb_field*>::operator=(std::move(that));
  that.clear();
  return *this;
}

udb_record::~udb_record() {
  tk_logger::log(tk_log_detail, "udb_record::dtor");
  reset();
}

void udb_record::reset() {
  tk_logger::log(tk_log_detail, "udb_record::reset");
  for (udb_field* field : *this) delete field;
  clear();
}

int udb_record::find_index(const std::wstring& name) const {
  for (size_t i = 0; i < size(); ++i) {
    const udb_field* field = (*this)[i];
    if (field != nullptr && udb_same_name(field->name, name)) return int(i);
  }
  return -1;
}

bool udb_record::has_field(const std::wstring& name) const { return find_index(name) >= 0; }

// One object per record, emptied at each miss: references to it stay usable.
udb_field& udb_record::missing_field() const {
  if (missing_ == nullptr) {
    missing_ = std::make_unique<udb_field>();
  } else {
    *missing_ = udb_field();
  }
  return *missing_;
}

udb_field& udb_record::get_field(const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"udb_record::get_field(%s)", name.c_str());
  int pos = find_index(name);
  if (pos < 0) return missing_field();
  tk_logger::log(tk_log_detail, "Field found at pos=%d", pos);
  return *(*this)[pos];
}

const udb_field& udb_record::get_field(const std::wstring& name) const {
  // The search itself changes nothing; a miss writes only to the mutable placeholder.
  return const_cast<udb_record*>(this)->get_field(name);
}
