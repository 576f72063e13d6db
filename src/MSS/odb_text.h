// Texts at the ODBC boundary: the W functions take UTF-16 (SQLWCHAR), while
// the rest of the system keeps wide strings.
#pragma once

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR is expected to hold UTF-16");

std::u16string odb_to_utf16(const std::wstring& text);
std::wstring odb_from_utf16(const char16_t* text, size_t length);
inline std::wstring odb_from_utf16(const std::u16string& text) { return odb_from_utf16(text.data(), text.size()); }

// The buffer of a UTF-16 text as the W functions take it.
inline SQLWCHAR* odb_sqlw(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }
