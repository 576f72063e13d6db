// Name comparison of the database model: case ignored, the same on every
// machine (no locale is consulted).
#pragma once

#include <string>

// The lower-case twin of an upper-case letter of Basic Latin, Latin-1,
// Latin Extended-A, Greek or Cyrillic; every other character as it is.
wchar_t udb_fold_case(wchar_t c);

// Same length and the same characters once folded.
bool udb_same_name(const std::wstring& a, const std::wstring& b);
