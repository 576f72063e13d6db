// What one conversion created for PostgreSQL, as its output names it: the
// conversion run makes the schemas these live in and has a routine's new
// version replace the old ones an earlier output created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OutputObject {
  enum Kind : uint8_t { FUNCTION, PROCEDURE, TYPE };
  Kind kind = FUNCTION;
  std::string name;        // as the output writes it, schema and quotes kept
  std::string schema;      // the schema part of `name` as written; empty without one
  std::string schema_key;  // that schema as PostgreSQL reads it: unquoted, a bare name in lower case
  // A routine's parameter types that PostgreSQL tells its overloads apart
  // by (IN and INOUT, in order), as the output writes them.
  std::vector<std::string> argument_types;
  bool operator==(const OutputObject&) const = default;
};
