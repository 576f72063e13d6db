// Names in any letter case, as SQL Server's usual collations compare them:
// ASCII letters and, in UTF-8 text, the letters of other scripts.
#pragma once

#include <string>
#include <string_view>

namespace namecase {

// Whether `text` holds a byte beyond ASCII.
bool HasNonAscii(std::string_view text);

// `text` with its letters in lower case: ASCII letters, and the letters of a
// UTF-8 character by the C library's wide-character case mapping of a UTF-8
// locale. Bytes that are no UTF-8 character stay as they are.
std::string Lower(std::string_view text);

}  // namespace namecase
