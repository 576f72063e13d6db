// Table names of SQL Server: splitting a possibly qualified, possibly
// bracketed name into table and owner, and joining them again.
#pragma once

#include <string>

// Always true. A name of fewer than 3 characters is never split.
bool mss_split_tab_name(const std::wstring& name, std::wstring& table, std::wstring& owner);
// Owner, separator and table; the table alone when there is no owner.
std::wstring mss_simplify_tab_name(const std::wstring& name, wchar_t separator);
