// Whether two paths name one file, and the refusal of a destination that is
// the source script itself.
#pragma once

#include <string>

// True when both paths name one existing file, however they are written
// (relative, through links, by another hard link).
bool vdk_same_file(const std::string& a, const std::string& b);
bool vdk_same_file(const std::wstring& a, const std::wstring& b);

// Refused as a destination: the script the entries are read from.
extern const char vdk_dest_is_source_message[];

// Throws a level-1 tk_exception (vdk_dest_is_source_message) when the
// destination is the source script; an empty source is never the same.
void vdk_check_dest_not_source(const std::wstring& source, const std::wstring& destination);
