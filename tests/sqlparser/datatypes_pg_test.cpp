// Every SQL Server type, converted for PostgreSQL, must be accepted by a real
// PostgreSQL 15 in CREATE TABLE. The test starts a private server once for the
// suite, reachable only through a Unix socket in a temporary folder.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pg_load.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;

namespace {

// Turns a list of type texts into one SQL script, runs it once and compares what the server's
// catalog reports for the resulting columns. Each text goes through ParseDataType as a
// declaration, and the converted spelling becomes the single column of a table numbered after its
// case. That index links the case list, the converted texts and the rows that come back, so the
// loops must number alike. A refused type shows up as a missing table, and the collected error
// text is then printed with the failure.
std::string ConvertForPostgres(const std::string& type) {
  Scan scan(type, SQL_SQLSERVER, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  p.ParseDataType(p.GetNextToken(), TYPE_DECLARATION);
  scan.ReadAll();
  return scan.Output();
}

class PostgresAcceptance : public testing_pg::PgTest {
 protected:
  // Hands the script to the shared server and returns its output as text. Messages come back
  // separately through errors, so the caller can split the rows without sorting complaints out of
  // them.
  static std::string RunScript(const std::string& script, std::string* errors) {
    return testing_pg::PgServer::Get().RunScript(script, errors);
  }
};

TEST_F(PostgresAcceptance, EverySqlServerTypeMakesATable) {
  // {SQL Server type, the type PostgreSQL reports, or "" where any will do}
  struct Case {
    std::string type;
    // Compared with the text of format_type, which uses PostgreSQL's own names and not the
    // converter's spelling: INT is expected back as integer and a bare CHAR as character(1).
    std::string reported;
  } cases[] = {
      {"BIGINT", "bigint"},
      {"[BIGINT]", "bigint"},
      {"BINARY", "bytea"},
      {"BINARY(16)", "bytea"},
      {"BINARY VARYING(16)", "bytea"},
      {"BIT", "boolean"},
      {"CHAR", "character(1)"},
      {"CHAR(10)", "character(10)"},
      {"[CHAR](10)", "character(10)"},
      {"CHARACTER(5)", "character(5)"},
      {"CHAR VARYING", "character varying(1)"},
      {"CHAR VARYING(20)", "character varying(20)"},
      {"CHAR VARYING(MAX)", "text"},
      {"CHARACTER VARYING(20)", "character varying(20)"},
      {"DATE", "date"},
      {"[DATE]", "date"},
      {"DATETIME", "timestamp(3) without time zone"},
      {"[DATETIME]", "timestamp(3) without time zone"},
      {"\"DATETIME\"", "timestamp(3) without time zone"},
      {"datetime", "timestamp(3) without time zone"},
      {"DATETIME2", "timestamp(6) without time zone"},
      {"DATETIME2(7)", "timestamp(6) without time zone"},
      {"DATETIME2(3)", "timestamp(3) without time zone"},
      {"DATETIMEOFFSET", "timestamp(6) with time zone"},
      {"DATETIMEOFFSET(2)", "timestamp(2) with time zone"},
      {"DATETIMEOFFSET(7)", "timestamp(6) with time zone"},
      {"DECIMAL", "numeric(18,0)"},
      {"DEC", "numeric(18,0)"},
      {"DECIMAL(10,2)", "numeric(10,2)"},
      {"[DECIMAL](38,10)", "numeric(38,10)"},
      {"DOUBLE PRECISION", "double precision"},
      {"FLOAT", "double precision"},
      {"FLOAT(24)", "double precision"},
      {"FLOAT(53)", "double precision"},
      {"IMAGE", "bytea"},
      {"[IMAGE]", "bytea"},
      {"INT", "integer"},
      {"INTEGER", "integer"},
      {"[INT]", "integer"},
      {"MONEY", "numeric(19,4)"},
      {"[MONEY]", "numeric(19,4)"},
      {"NATIONAL CHAR(10)", "character(10)"},
      {"NATIONAL CHARACTER(10)", "character(10)"},
      {"NATIONAL CHAR VARYING(20)", "character varying(20)"},
      {"NATIONAL CHARACTER VARYING", "character varying(1)"},
      {"NATIONAL CHARACTER VARYING(MAX)", "text"},
      {"NATIONAL TEXT", "text"},
      {"NCHAR", "character(1)"},
      {"NCHAR(10)", "character(10)"},
      {"[NCHAR](10)", "character(10)"},
      {"NCHAR VARYING(40)", "character varying(40)"},
      {"NCHAR VARYING(MAX)", "text"},
      {"NTEXT", "text"},
      {"[NTEXT]", "text"},
      {"NUMERIC", "numeric(18,0)"},
      {"NUMERIC(12,4)", "numeric(12,4)"},
      {"[NUMERIC](10)", "numeric(10,0)"},
      {"NVARCHAR", "character varying(1)"},
      {"NVARCHAR(100)", "character varying(100)"},
      {"[NVARCHAR](50)", "character varying(50)"},
      {"NVARCHAR(4000)", "character varying(4000)"},
      {"NVARCHAR(MAX)", "text"},
      {"REAL", "real"},
      {"[REAL]", "real"},
      {"ROWVERSION", "bytea"},
      {"SMALLDATETIME", "timestamp(0) without time zone"},
      {"SMALLINT", "smallint"},
      {"[SMALLINT]", "smallint"},
      {"SMALLMONEY", "numeric(10,4)"},
      {"TEXT", "text"},
      {"[TEXT]", "text"},
      {"TIME", "time(6) without time zone"},
      {"TIME(7)", "time(6) without time zone"},
      {"TIME(3)", "time(3) without time zone"},
      {"TIME(0)", "time(0) without time zone"},
      {"TIMESTAMP", "bytea"},
      {"[TIMESTAMP]", "bytea"},
      {"TINYINT", "smallint"},
      {"[TINYINT]", "smallint"},
      {"UNIQUEIDENTIFIER", "character(36)"},
      {"[UNIQUEIDENTIFIER]", "character(36)"},
      {"VARBINARY", "bytea"},
      {"VARBINARY(16)", "bytea"},
      {"VARBINARY(MAX)", "bytea"},
      {"VARCHAR", "character varying(1)"},
      {"[VARCHAR]", "character varying(1)"},
      {"VARCHAR(50)", "character varying(50)"},
      {"VARCHAR(8000)", "character varying(8000)"},
      {"VARCHAR(MAX)", "text"},
      {"XML", "xml"},
      {"[XML]", "xml"},
  };
  std::string script;
  std::vector<std::string> converted;
  for (size_t i = 0; i < std::size(cases); ++i) {
    converted.push_back(ConvertForPostgres(cases[i].type));
    // Case 0 gives CREATE TABLE t_0 (c BIGINT); with the converted text pasted in as it is, so
    // PostgreSQL's own parser judges the spelling.
    script += "CREATE TABLE t_" + std::to_string(i) + " (c " + converted.back() + ");\n";
  }
  // The doubled backslash reaches the server as a single one, which makes LIKE match a real
  // underscore instead of an arbitrary character. The filter on column c leaves out the system
  // columns that a table also has, and passing atttypmod makes format_type include lengths and
  // precisions such as (10,2).
  script +=
      "SELECT c.relname || '|' || format_type(a.atttypid, a.atttypmod) FROM pg_class c "
      "JOIN pg_attribute a ON a.attrelid = c.oid WHERE c.relname LIKE 't\\_%' AND a.attname = 'c';\n";
  std::string errors;
  std::istringstream lines(RunScript(script, &errors));
  std::map<std::string, std::string> made;  // table -> reported type
  for (std::string line; std::getline(lines, line);) {
    // A row such as t_6|character(1) is cut at its first bar into table name and type. A line
    // without a bar is passed over, so other output between the rows does not end up in the map.
    size_t bar = line.find('|');
    if (bar != std::string::npos) made[line.substr(0, bar)] = line.substr(bar + 1);
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].type + " -> " + converted[i]);
    auto table = made.find("t_" + std::to_string(i));
    if (table == made.end()) {
      // The messages belong to the whole script, so the trace above is what tells which type is
      // meant. The continue keeps the end iterator from being dereferenced below and lets the
      // remaining cases be checked.
      ADD_FAILURE() << "PostgreSQL refused the table:\n" << errors;
      continue;
    }
    if (!cases[i].reported.empty()) {
      EXPECT_EQ(table->second, cases[i].reported);
    }
  }
}

}  // namespace
