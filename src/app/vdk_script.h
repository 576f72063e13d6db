// Cutting a T-SQL script into routines. Each starts at a header line: one
// that begins with CREATE and names a FUNCTION, PROCEDURE, PROC or TRIGGER
// anywhere on it, or that begins with ALTER followed by one of these words.
// It runs through the first GO line after it (its batch end), or up to the
// next header; lines after a GO up to the next header belong to no routine.
// Only lines that start in code count as headers or GO lines: strings,
// quoted names and block comments are followed from line to line.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/vdk_entries.h"
#include "app/vdk_entry_source.h"

// The object name written from `start` on: leading blanks skipped, a part in
// [...] or "..." taken whole without its quotes (blanks included), a stray "]"
// dropped, ended by a blank, "(" or ")" once not empty.
std::string get_entry_name(const std::string& line, size_t start = 0);

// The longest line, and the longest entry text, a script may have.
inline constexpr size_t vdk_default_script_limit = size_t(64) << 20;
size_t vdk_script_limit();
// Sets both limits, in bytes; 0 restores the default.
void vdk_set_script_limit(size_t bytes);

// Reads the script at `source` into `list` (every entry, in order) and
// `entries` (name to text, first text of a name kept), emptying both first.
// An entry's text is its lines as written, each ended by CR LF.
// The script is read front to back once, so a pipe or FIFO serves as well.
// A script that starts with FF FE is UTF-16LE, one that starts with FE FF is
// UTF-16BE, and their texts come out as UTF-8, an unpaired surrogate as
// U+FFFD (with a trace line); any other is taken byte for byte when it is
// UTF-8 (a UTF-8 byte-order mark skipped), and read as Windows-1252 into
// UTF-8 when it is not.
// Throws tk_exception (level 1) "Failed to read from the source file" when the
// file cannot be opened or read, and one that names the limit when a line or
// an entry is longer than vdk_script_limit() (the entries closed before it are
// kept).
// `other_batches`, when given, gets the batches outside every entry that
// create something (text up to a GO line, in the entries' encoding).
void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries,
                         std::vector<std::string>* other_batches = nullptr);

// The entries of the script at `path`, read by read_script_entries into a map
// that the caller owns.
class script_entry_source : public entry_source {
 public:
  // `other_batches` keeps the script's batches of no entry, as `entries` the
  // entries, for a source made later for the run.
  script_entry_source(std::wstring path, entry_map& entries, std::vector<std::string>& other_batches)
      : path_(std::move(path)), entries_(entries), other_batches_(other_batches) {}

  void read(entry_list& list) override;
  std::vector<std::string> names() const override;
  const std::string* text(const std::string& name) const override;
  const std::vector<std::string>& other_batches() const override { return other_batches_; }

 private:
  std::wstring path_;
  entry_map& entries_;
  std::vector<std::string>& other_batches_;
};
