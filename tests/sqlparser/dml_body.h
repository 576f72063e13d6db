// Converts one statement inside a procedure body and returns the converted
// statement text.
#pragma once

#include <string>

#include "routine_convert.h"

namespace testing_dml {

inline std::string ConvertInBody(const std::string& statement, SqlDialect target = SQL_POSTGRESQL) {
  std::string text =
      "CREATE PROCEDURE p @a INT, @b INT OUTPUT AS\nBEGIN\nDECLARE @sql NVARCHAR(100), @s INT, @rc INT\n" + statement +
      "\nEND\n";
  std::string out = testing_sqlparser::ConvertRoutine(text, target);
  std::string open = "BEGIN\n";
  size_t from = out.find(open);
  size_t to = out.rfind("\nEND");
  if (from == std::string::npos || to == std::string::npos || to < from + open.size()) return out;
  return out.substr(from + open.size(), to - from - open.size());
}

// Expects ConvertInBody to give each case's expected output.
template <class C, size_t N>
void ExpectInBody(const C (&cases)[N]) {
  testing_sqlparser::ExpectEach(cases, [](const std::string& input) { return ConvertInBody(input); });
}

}  // namespace testing_dml
