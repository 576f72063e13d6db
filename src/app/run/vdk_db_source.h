// The entries of a SQL Server database: its functions, procedures and
// triggers, read from the catalogue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/run/vdk_entries.h"
#include "app/run/vdk_entry_source.h"

class udb_database;

// Functions and procedures: qualified name, routine type, definition; the
// shortest definitions first. Each routine's module is found by its schema
// and its name. A module created with QUOTED_IDENTIFIER OFF comes with the
// batch SET QUOTED_IDENTIFIER OFF / GO before it, as a script gives it
// (vdk_quoted_identifier_off), for the translator to read "..." as strings.
extern const wchar_t vdk_routines_query[];
// Triggers: qualified name, definition (NULL without a module), likewise.
extern const wchar_t vdk_triggers_query[];

// Reads the routines through the database's `query` and the recordsets'
// reset, is_eof, get_item and next only.
class db_entry_source : public entry_source {
 public:
  // Opens the database the entries are read from; the source deletes it
  // when it is done. Not called until `read`.
  using opener = std::function<std::unique_ptr<udb_database>()>;

  // `entries` is the caller's map, which `read` fills.
  db_entry_source(opener open, entry_map& entries) : open_(std::move(open)), entries_(entries) {}

  // Opens the database, then empties `list` and the map and fills them:
  // routines first, then triggers. A name already in the map keeps its
  // first definition; the list takes every row. On a failure what was read
  // stays; a failed open changes neither.
  void read(entry_list& list) override;
  std::vector<std::string> names() const override;
  const std::string* text(const std::string& name) const override;

 private:
  opener open_;
  entry_map& entries_;
};
