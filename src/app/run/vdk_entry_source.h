// Where the entries of a run come from: a script, or a database's catalogue.
// A run reads the entries through this interface only, so a new kind of
// source needs no change to the run.
#pragma once

#include <string>
#include <vector>

#include "app/run/vdk_entries.h"

// The log's words for a text whose NUL bytes read as U+FFFD, after what
// holds them: "Line 6 of the source script holds a NUL byte: read as U+FFFD".
inline constexpr char vdk_nul_notice[] = "holds a NUL byte: read as U+FFFD";
inline constexpr char vdk_nul_notice_many[] = "hold NUL bytes: read as U+FFFD";

class entry_source {
 public:
  entry_source() = default;
  virtual ~entry_source() = default;
  entry_source(const entry_source&) = delete;
  entry_source& operator=(const entry_source&) = delete;

  // Reads the source afresh: `list` gets every entry found, in the order
  // found, with its type (a name may repeat). Throws tk_exception when the
  // source cannot be read; entries read before the failure may stay.
  virtual void read(entry_list& list) = 0;
  // The entries a run converts when none are chosen: each name once, in byte
  // order.
  virtual std::vector<std::string> names() const = 0;
  // The text of the entry of that name, valid until the next read; null when
  // the source has none.
  virtual const std::string* text(const std::string& name) const = 0;
  // Why the entry of that name cannot be converted (a string the script
  // never closes in it), for the log; null when it can.
  virtual const std::string* failure(const std::string&) const { return nullptr; }
  // The source's texts that are no entry but tell of the entries (a script's
  // batches between routines: CREATE TABLE, CREATE TYPE), for the translator
  // to learn from before it converts; valid until the next read.
  virtual const std::vector<std::string>& other_batches() const {
    static const std::vector<std::string> none;
    return none;
  }
};
