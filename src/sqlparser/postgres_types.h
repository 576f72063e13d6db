// PostgreSQL's own type names of postgres_types.def: an unqualified type
// name that is one of them is PostgreSQL's type, not a domain of the search
// path.
#pragma once

#include <algorithm>
#include <string_view>

namespace pgtypes {

inline constexpr std::string_view kNames[] = {
#define PG_TYPE(name) name,
#include "sqlparser/postgres_types.def"
#undef PG_TYPE
};

static_assert(std::ranges::is_sorted(kNames));

// Whether `name`, exactly as PostgreSQL reads it (folded already when it
// was unquoted), names one of its own types.
inline bool IsBuiltin(std::string_view name) { return std::ranges::binary_search(kNames, name); }

}  // namespace pgtypes
