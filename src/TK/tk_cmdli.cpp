/*
 * Walks the arguments one by one and sorts each into an option or a positional; the constructor
 * already matches the first, so id() and value() can be read before next() is called.
 */
#include "TK/tk_cmdli.h"

#include <cstring>

TCmdLine::~TCmdLine() = default;

void TCmdLine::match(const char* argument) {
  if (!has_more()) throw tk_mail_assertion("tk_cmdli", 19);
  const option_entry* row = options_;
  // The end row's empty prefix starts every argument, so the walk always ends.
  while (std::strncmp(argument, row->prefix, std::strlen(row->prefix)) != 0) ++row;
  // With a prefix "-o", the argument "-ofile" gives "file"; the pointer leads into the argument
  // itself.
  value_ = argument + std::strlen(row->prefix);
  if (row->prefix[0] == '\0') {
    id_ = positional_id;
    add_positional(argument);
  } else {
    id_ = row->id;
  }
}

ansi_cmd_line::ansi_cmd_line(int argc, const char* const* argv, const option_entry* options)
    : TCmdLine(options), cursor_(argv + 1), remaining_(argc - 1) {
  if (remaining_ > 0) match(*cursor_);
}

ansi_cmd_line::~ansi_cmd_line() = default;

void ansi_cmd_line::next() {
  if (!has_more()) throw tk_mail_assertion("tk_cmdli", 60);
  ++cursor_;
  --remaining_;
  if (has_more()) match(*cursor_);
}
