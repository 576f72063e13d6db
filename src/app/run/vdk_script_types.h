// The types a script creates between its routines (CREATE TYPE t AS TABLE,
// CREATE TYPE t FROM base and EXEC sp_addtype t, 'base'): the routines that
// use them need them, so the run writes each as an entry of its own before
// the routines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct script_type {
  std::string name;  // as written, brackets kept
  std::string text;  // the statement, from CREATE to its last token
  bool not_null = false;  // an alias type made NOT NULL
  // Made by sp_addtype: `text` is the CREATE TYPE it stands for, which the
  // script does not hold, so the run learns it on its own.
  bool from_addtype = false;
};

// The CREATE TYPE statements of one batch of no routine, in order, and its
// sp_addtype calls of positional arguments as CREATE TYPE ... FROM. A table
// type runs to the ")" that closes its columns; an alias type to its base
// type, its length and NULL or NOT NULL. Strings, quoted names and comments
// are skipped; a statement cut short by the batch's end is left out.
std::vector<script_type> find_script_types(std::string_view batch);

// The types of all the batches, each name once (as SQL Server compares
// names: any letter case, brackets and "dbo." aside): a later definition
// replaces an earlier one and keeps its place.
std::vector<script_type> collect_script_types(const std::vector<std::string>& batches);

// The idempotent form PostgreSQL loads: the converted statement in a DO
// block that passes over a type already there. `nullable_domain`, when not
// empty, names the domain of an alias type made NOT NULL, which the
// converted statement creates without it: one already there, which an
// earlier output may have made NOT NULL, drops it.
std::string wrap_script_type(std::string_view converted, std::string_view nullable_domain = {});
