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

// Reads the script at `source` into `list` (every entry, in order) and
// `entries` (name to text, first text of a name kept), emptying both first.
// A script that starts with FF FE is UTF-16LE and its texts come out as UTF-8;
// any other is taken byte for byte, a UTF-8 byte-order mark skipped.
// Throws tk_exception (level 1) "Failed to read from the source file" when the
// file cannot be opened, and std::range_error "bad conversion" on a UTF-16 line
// with an unpaired surrogate (the entries closed before it are kept).
void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries);
