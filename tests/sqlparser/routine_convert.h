// Converts a routine text from SQL Server to PostgreSQL through the
// conversion entry, as the driver does.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "scan_fixture.h"
#include "sqlparser/sqlparser.h"

namespace testing_sqlparser {

// Converts texts in order with one parser, as a run converts a script's
// entries: what one routine tells of the script is known to the next.
class ScriptConverter {
 public:
  explicit ScriptConverter(SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL) {
    p_.SetDialects(source, target);
  }
  // Reads a text for what it tells of the script, as a run does with every
  // entry before converting any.
  void Learn(const std::string& text) {
    std::unique_ptr<char[]> exact(new char[text.size() ? text.size() : 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    p_.Learn(exact.get(), static_cast<int32_t>(text.size()));
  }
  std::string Convert(const std::string& text) {
    // From a buffer of exactly the text's size: no NUL follows it.
    std::unique_ptr<char[]> exact(new char[text.size() ? text.size() : 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    char* out = nullptr;
    uint32_t len = 0;
    int32_t lines = 0;
    p_.Convert(exact.get(), static_cast<int32_t>(text.size()), &out, &len, &lines);
    std::string result = out != nullptr ? std::string(out, len) : std::string();
    delete[] out;
    // The writer ends lines with CR LF; tests compare with LF.
    return WithoutCr(result);
  }
  SqlParser& parser() { return p_; }

 private:
  SqlParser p_;
};

inline std::string ConvertRoutineFrom(SqlDialect source, const std::string& text, SqlDialect target = SQL_POSTGRESQL) {
  ScriptConverter c(source, target);
  return c.Convert(text);
}

inline std::string ConvertRoutine(const std::string& text, SqlDialect target = SQL_POSTGRESQL) {
  return ConvertRoutineFrom(SQL_SQLSERVER, text, target);
}

// Expects ConvertRoutine to give each case's expected output.
template <class C, size_t N>
void ExpectConverted(const C (&cases)[N]) {
  ExpectEach(cases, [](const std::string& input) { return ConvertRoutine(input); });
}

// A conversion from one dialect to another and its expected output.
struct DialectCase {
  SqlDialect source;
  SqlDialect target;
  std::string input;
  std::string expected;
};

template <size_t N>
void ExpectDialects(const DialectCase (&cases)[N]) {
  for (const DialectCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ConvertRoutineFrom(c.source, c.input, c.target), c.expected);
  }
}

}  // namespace testing_sqlparser
