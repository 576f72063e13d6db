// Cutting a T-SQL script into routines: each starts at a CREATE FUNCTION,
// PROCEDURE, PROC or TRIGGER line and runs up to the next one. Nothing else of
// T-SQL is understood: comments, strings and GO lines are plain text here.
#pragma once

#include <cstddef>
#include <string>

#include "app/vdk_entries.h"

// The object name written from `start` on: leading blanks skipped, "[" and "]"
// dropped wherever they stand, ended by a blank, "(" or ")" once not empty.
std::string get_entry_name(const std::string& line, size_t start = 0);

// The longest line, and the longest entry text, a script may have.
inline constexpr size_t vdk_default_script_limit = size_t(64) << 20;
size_t vdk_script_limit();
// Sets both limits, in bytes; 0 restores the default.
void vdk_set_script_limit(size_t bytes);

// Reads the script at `source` into `list` (every entry, in order) and
// `entries` (name to text, first text of a name kept), emptying both first.
// The script is read front to back once, so a pipe or FIFO serves as well.
// A script that starts with FF FE is UTF-16LE, one that starts with FE FF is
// UTF-16BE, and their texts come out as UTF-8, an unpaired surrogate as
// U+FFFD (with a trace line); any other is taken byte for byte, a UTF-8
// byte-order mark skipped.
// Throws tk_exception (level 1) "Failed to read from the source file" when the
// file cannot be opened or read, and one that names the limit when a line or
// an entry is longer than vdk_script_limit() (the entries closed before it are
// kept).
void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries);
