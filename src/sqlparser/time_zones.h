// SQL Server's time-zone names, which are Windows names ('Pacific Standard
// Time'), and the IANA names PostgreSQL knows the same zones by.
#pragma once

#include <string_view>

namespace timezones {

// The IANA name of a Windows zone name in any letter case, as a zone's
// main city has it; empty for a name not in the table.
std::string_view IanaName(std::string_view windows_name);

}  // namespace timezones
