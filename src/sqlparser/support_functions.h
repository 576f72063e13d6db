// The names of the support file's functions (sql/pellador_support.sql), which
// the build lists in support_functions.def: a call of one of them runs once
// the file is loaded.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace supportfunctions {

inline constexpr std::string_view kNames[] = {
#define SUPPORT_FUNCTION(name) name,
#include "sqlparser/support_functions.def"
#undef SUPPORT_FUNCTION
};

static_assert(std::ranges::is_sorted(kNames));

// Whether `name`, in lower case, is a function of the support file.
inline bool Has(std::string_view name) { return std::ranges::binary_search(kNames, name); }

}  // namespace supportfunctions
