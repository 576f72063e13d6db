// PostgreSQL's own function names of postgres_functions.def: an unqualified
// call of one of them reaches pg_catalog's function first.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace pgfunctions {

inline constexpr std::string_view kNames[] = {
#define PG_FUNCTION(name) name,
#include "sqlparser/postgres_functions.def"
#undef PG_FUNCTION
};

static_assert(std::ranges::is_sorted(kNames));

// Whether `name`, exactly as PostgreSQL reads it (folded already when it
// was unquoted), names a function of pg_catalog.
inline bool IsBuiltin(std::string_view name) { return std::ranges::binary_search(kNames, name); }

}  // namespace pgfunctions
