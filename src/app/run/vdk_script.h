// Cutting a T-SQL script into routines. Each starts at a header: a line
// that starts in code and whose first words are CREATE [OR ALTER] or ALTER,
// then FUNCTION, PROCEDURE, PROC or TRIGGER, then the name, with blanks, line
// breaks and comments between them as T-SQL allows (the entry starts at the
// CREATE or ALTER line). A CREATE line of something else that names one of
// the keywords anywhere, between blanks, starts one too.
// It runs through the first GO line after it (its batch end), or up to the
// next header; lines after a GO up to the next header belong to no routine.
// Only lines that start in code count as headers or GO lines: strings,
// quoted names and block comments are followed from line to line. A GO line
// in a block comment still ends the batch, as SQL Server's tools cut scripts.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/run/vdk_entries.h"
#include "app/run/vdk_entry_source.h"

// The object name written from `start` on: leading blanks skipped, a part in
// [...] or "..." taken whole without its quotes (blanks included), a stray "]"
// dropped, ended by a blank, "(", ")" or a comment once not empty; after a
// quoted part only a dot goes on. Blanks and comments may stand around a
// dot (dbo . p); `open_end`, when given, tells whether the name reached the
// line's end, so that a next line that starts with "." goes on with it.
std::string get_entry_name(const std::string& line, size_t start = 0, bool* open_end = nullptr);

// The batch an entry's text begins with when SET QUOTED_IDENTIFIER OFF came
// before it, outside the entries, with no SET QUOTED_IDENTIFIER ON since:
// the translator then reads "..." as a string, as SQL Server did.
inline constexpr char vdk_quoted_identifier_off[] = "SET QUOTED_IDENTIFIER OFF\r\nGO\r\n";
// Likewise for SET ANSI_NULLS OFF: the translator then compares with NULL as
// the routine was created to.
inline constexpr char vdk_ansi_nulls_off[] = "SET ANSI_NULLS OFF\r\nGO\r\n";

// The longest line, and the longest entry text, a script may have.
inline constexpr size_t vdk_default_script_limit = size_t(64) << 20;
size_t vdk_script_limit();
// Sets both limits, in bytes; 0 restores the default.
void vdk_set_script_limit(size_t bytes);

// Reads the script at `source` into `list` (every entry, in order) and
// `entries` (name to text, first text of a name kept), emptying both first.
// An entry's text is its lines as written, each ended by CR LF, but for a
// line end inside a string literal ('...', and "..." under SET
// QUOTED_IDENTIFIER OFF), which stays the script's (LF, CR LF or CR).
// The script is read front to back once, so a pipe or FIFO serves as well.
// Texts and names come out as UTF-8. A script that starts with FF FE is
// UTF-16LE, one that starts with FE FF is UTF-16BE (an unpaired surrogate
// reads as U+FFFD); after a UTF-8 byte-order mark every line is UTF-8, the
// bytes of a line that are not read as U+FFFD; without a mark a line that is
// UTF-8 stays so and one that is not is read as Windows-1252. A NUL reads as
// U+FFFD. Each of these, and the lines of no routine, is logged for the user
// (level 3), one log line per run of lines.
// Throws tk_exception (level 1) "Failed to read from the source file", its
// path and the reason, when the file cannot be opened or read, and one that names the limit when a line or
// an entry is longer than vdk_script_limit() (the entries closed before it are
// kept).
// `other_batches`, when given, gets the batches outside every entry that
// create something (text up to a GO line, in the entries' encoding).
// A string, quoted name or block comment that the script never closes ends
// where the first line after its start that would end a batch or start a
// routine in code stands: the entry it opened in runs up to there and is
// named in `failures`, when given, with the line it opened on; the lines
// after are read again as code. A block comment left open at a GO line ends
// there: its entry runs through that GO and fails so, and the lines after
// are read as code. One that closes after a GO line stays text. The routine
// headers that stay in a string or comment are logged.
void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries,
                         std::vector<std::string>* other_batches = nullptr, entry_map* failures = nullptr);

// The entries of the script at `path`, read by read_script_entries into a map
// that the caller owns.
class script_entry_source : public entry_source {
 public:
  // `other_batches` keeps the script's batches of no entry, and `failures`
  // the entries that cannot be converted, as `entries` the entries, for a
  // source made later for the run.
  script_entry_source(std::wstring path, entry_map& entries, std::vector<std::string>& other_batches,
                      entry_map& failures)
      : path_(std::move(path)), entries_(entries), other_batches_(other_batches), failures_(failures) {}

  void read(entry_list& list) override;
  std::vector<std::string> names() const override;
  const std::string* text(const std::string& name) const override;
  const std::vector<std::string>& other_batches() const override { return other_batches_; }
  const std::string* failure(const std::string& name) const override;

 private:
  std::wstring path_;
  entry_map& entries_;
  std::vector<std::string>& other_batches_;
  entry_map& failures_;
};
