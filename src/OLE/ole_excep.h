// Exceptions of the value conversions.
#pragma once

#include "TK/tk_excep.h"
#include "OLE/ole_types.h"

// A value cannot be converted to the type asked for (level 0).
class ole_cast_exception : public tk_exception {
 public:
  ole_cast_exception() : tk_exception(std::string("Cannot cast from source type to destination type"), 0) {}
};

// The type asked for is not served (level 1).
class ole_type_exception : public tk_exception {
 public:
  ole_type_exception() : tk_exception(std::string("The operating type is not supported yet"), 1) {}
};

// The two types whose values are written as quoted text.
inline bool is_date_or_bstr(VARTYPE type) { return type == VT_DATE || type == VT_BSTR; }
