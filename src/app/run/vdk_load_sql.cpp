// The SQL the run writes around the entries: schemas, the call that drops
// older versions of a routine and its mark.
#include "app/run/vdk_load_sql.h"

#include <string>
#include <string_view>

#include "sqlparser/token_text.h"

namespace {

// A schema PostgreSQL has of its own, or refuses to create (pg_ names).
bool own_schema(const std::string& key) {
  return key == "public" || key == "information_schema" || key.compare(0, 3, "pg_") == 0;
}

// The text as a string literal.
std::string literal(std::string_view text) { return "'" + sqltext::QuotesDoubled(text) + "'"; }

// The parameter types in parentheses, as COMMENT and to_regprocedure read them.
std::string arguments(const OutputObject& routine) {
  std::string out = "(";
  for (size_t i = 0; i < routine.argument_types.size(); ++i) {
    if (i > 0) out += ", ";
    out += routine.argument_types[i];
  }
  return out + ")";
}

const char* kind_word(const OutputObject& routine) {
  return routine.kind == OutputObject::PROCEDURE ? "PROCEDURE" : "FUNCTION";
}

std::string create_schemas(const std::vector<OutputObject>& objects, std::set<std::string>& made) {
  std::string out;
  for (const OutputObject& object : objects) {
    if (object.schema.empty() || own_schema(object.schema_key) || !made.insert(object.schema_key).second) continue;
    out += "CREATE SCHEMA IF NOT EXISTS " + object.schema + ";\r\n";
  }
  return out;
}

bool replaces_older_versions(const OutputObject& object) {
  return object.kind != OutputObject::TYPE && object.schema_key != "pg_temp";
}

// The support file's procedure drops the versions an earlier output made.
// Without the support file the routine still loads: the older versions are
// kept, and a warning says so.
std::string drop_older_versions(const OutputObject& routine) {
  const std::string name = literal(routine.name);
  const std::string body = " BEGIN IF to_regprocedure('pellador_drop_older_versions(text, text, text)') IS NULL THEN "
                           "RAISE WARNING 'older versions of % are kept: the support file is not loaded', " +
                           name + "; ELSE CALL pellador_drop_older_versions('" + kind_word(routine) + "', " + name +
                           ", " + literal(arguments(routine)) + "); END IF; END ";
  std::string tag = "$replace$";
  for (int n = 1; body.find(tag) != std::string::npos; ++n) tag = "$replace" + std::to_string(n) + "$";
  return "DO " + tag + body + tag + ";\r\n";
}

std::string mark_routine(const OutputObject& routine) {
  return std::string("COMMENT ON ") + kind_word(routine) + " " + routine.name + arguments(routine) + " IS " + literal(kConvertedMark) +
         ";\r\n";
}

}  // namespace

entry_frame vdk_entry_frame(const std::vector<OutputObject>& objects, std::set<std::string>& schemas_made) {
  entry_frame frame;
  frame.before = create_schemas(objects, schemas_made);
  for (const OutputObject& object : objects) {
    if (!replaces_older_versions(object)) continue;
    frame.before += drop_older_versions(object);
    frame.after += mark_routine(object);
  }
  // The entry's text need not end its last line.
  if (!frame.after.empty()) frame.after.insert(0, "\r\n");
  return frame;
}
