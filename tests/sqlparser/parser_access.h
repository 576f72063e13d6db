// The tests' and benchmarks' way to the translator's private members; a
// friend of SqlParser.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "sqlparser/sqlparser.h"

// Hands out fields of the given SqlParser, by reference except for one pointer, so a test can
// overwrite the parser's state as well as read it. A reference is valid only while that parser
// lives.
class SqlParserTestAccess {
 public:
  static RoutineState& Routine(SqlParser& p) { return p.routine_; }
  // Host-language settings that the conversion run never chooses.
  static int16_t& Mode(SqlParser& p) { return p._mode; }
  static int16_t& Language(SqlParser& p) { return p._language; }
  // Returned by value: a caller can reach the converter but cannot make the parser point to
  // another.
  static CobolConverter* Cobol(SqlParser& p) { return p._cobol; }
  static RoutineFrame& Frame(SqlParser& p) { return p.frame_; }
  static ScanState& Scanner(SqlParser& p) { return p.scan_; }
  static TokenList& Tokens(SqlParser& p) { return p._tokens; }
  static ObjectNoteList& Notes(SqlParser& p) { return p._notes; }
  static SavedBlockList& SavedBlocks(SqlParser& p) { return p._saved_blocks; }
  static TokenTupleList& UserTypes(SqlParser& p) { return p._user_types; }
  static CreatedObject& CreateKind(SqlParser& p) { return p._create_kind; }
  static uint8_t& DropSchema(SqlParser& p) { return p._drop_schema; }
  // A reference to the pointer itself, so assigning to it changes which token the parser holds.
  static Token*& PackageBody(SqlParser& p) { return p._package_body; }
  // Reading with [] adds an empty entry for an unknown key to the parser's own map; find does not.
  static std::map<std::string, std::map<std::string, std::string>>& TableColumns(SqlParser& p) {
    return p._table_columns;
  }
  static std::map<std::string, std::string>& NameMap(SqlParser& p) { return p._name_map; }
  static std::set<std::string>& FuncsToProcs(SqlParser& p) { return p._funcs_to_procs; }
};
