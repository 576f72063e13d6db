// What the run writes into the output besides the entries, so that it loads
// as a whole into PostgreSQL: the client encoding first, the schemas the
// entries create their objects in, and around each routine the drop of the
// older versions an earlier output created and the mark that tells the next
// load it is the converter's.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "sqlparser/output_objects.h"

// Before anything else: psql reads the output as UTF-8, which it is, whatever
// the client encoding it starts with (a Windows console's WIN1252).
inline constexpr char kEncodingLine[] = "SET client_encoding = 'UTF8';\r\n";

// The comment every converted routine carries; only a routine with it is
// ever dropped.
inline constexpr char kConvertedMark[] = "Converted by Pellador";

// The SQL the output holds around a converted entry. Before it: CREATE
// SCHEMA IF NOT EXISTS for each schema its objects are the first to need
// (PostgreSQL's own, such as public and pg_temp, are never created), and for
// each of its routines one line that calls the support file's
// pellador_drop_older_versions (or, where that file is not loaded, warns
// that the older versions are kept), which drops every routine of that schema and
// name that carries the mark (an earlier output created it) and is not this
// one: another signature, or the same one of the other kind. A drop that
// something depends on fails with PostgreSQL's message. After it: the COMMENT
// that marks each routine. A temporary procedure (pg_temp) lives for its
// session only: it is neither dropped nor marked.
struct entry_frame {
  std::string before;
  std::string after;
};
// `schemas_made`: the schemas made by the entries before, as PostgreSQL
// reads their names; those this entry makes are added.
entry_frame vdk_entry_frame(const std::vector<OutputObject>& objects, std::set<std::string>& schemas_made);
