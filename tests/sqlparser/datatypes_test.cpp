// Data type translation through the dispatcher: each case reads the type's
// first token, hands it to ParseDataType with a type context, reads the rest
// and compares the written text.
#include <gtest/gtest.h>

#include <string>

#include "expression_fixture.h"
#include "parser_access.h"
#include "scan_fixture.h"

using testing_sqlparser::Scan;
using testing_sqlparser::TextOf;

namespace {


// Checks how type names are recognised, rewritten and classified when SQL is translated from one
// dialect to another. Most tests are tables of inputs and expected texts that run through
// ConvertType, which builds a fresh scan per case and gathers the return value, the output, the
// token that follows the type and the class marks into this struct. The later tests drive the
// parser by hand, because they need two tokens at once, entries registered beforehand or a
// different entry point. In these the order of reads matters, since each GetNextToken call moves
// the shared parser along its input.
struct Result {
  bool recognised = false;
  std::string output;
  std::string next;  // text of the first token read after the type
  uint8_t data_class = 0;
  uint8_t subclass = 0;
};

// Follows the caller's side of the contract: the type's first token is already taken when
// ParseDataType is called, and the parser itself reads on for lengths and further words. The
// defaults are the SQL Server to PostgreSQL pair, so tests for that direction pass just text and
// context.
Result ConvertType(const std::string& text, TypeContext context, SqlDialect source = SQL_SQLSERVER, SqlDialect target = SQL_POSTGRESQL) {
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  // The pointer is kept because the parser records the data class on this same token, where it is
  // read back further down.
  Token* type = p.GetNextToken();
  Result r;
  r.recognised = p.ParseDataType(type, context);
  // Shows where the type parser stopped. For VARCHAR(10) NOT NULL this token is NOT; at the end of
  // the input there is no token and next stays an empty string.
  Token* next = p.GetNextToken();
  r.next = next != nullptr ? TextOf(next) : "";
  // Without giving the token back, ReadAll would start behind it. The call is made with a null
  // pointer too when the input has ended.
  p.PushBack(next);
  // Both marks are copied before the rest of the input is read, so they show the state that the
  // type parser left behind.
  r.data_class = type->data_class;
  r.subclass = type->subclass;
  scan.ReadAll();
  r.output = scan.Output();
  return r;
}

// One row for a table in which the cases share a source and a target dialect and differ in text
// and context.
struct TypeCase {
  std::string input;
  TypeContext context;
  std::string expected;
};

// Uses EXPECT checks, so a wrong row does not hide the ones after it. A type that comes out
// unchanged must still be reported as recognised, which tells a known type such as BIGINT from a
// name that was merely passed through.
void ExpectAll(const std::vector<TypeCase>& cases, SqlDialect source, SqlDialect target) {
  for (const TypeCase& c : cases) {
    // The context is printed as its number, which is needed to tell rows apart when the same text
    // is tested in several contexts.
    SCOPED_TRACE(c.input + " in context " + std::to_string(c.context));
    Result r = ConvertType(c.input, c.context, source, target);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
  }
}

// Brackets and double quotes around a known name are dropped, and a replaced name follows the
// letter case of the input: datetime gives timestamp(3) and Datetime gives Timestamp(3). Meaning
// goes before spelling, so SQL Server's TIMESTAMP, a binary row version, becomes BYTEA, and
// TINYINT, which reaches 255, becomes SMALLINT. NATIONAL disappears before CHAR, CHARACTER and
// TEXT but stays in NATIONAL VARCHAR(10).
TEST(DataTypes, SqlServerTypesForPostgres) {
  // Defaults that differ between the servers are written out: a bare DECIMAL becomes DECIMAL(18,0)
  // and a bare VARCHAR becomes VARCHAR(1), because PostgreSQL would otherwise accept values of any
  // length. Fraction digits are capped at PostgreSQL's limit of 6, so DATETIME2(7) gives
  // TIMESTAMP(6) while DATETIME2(3) keeps its 3. Arguments without a counterpart are consumed and
  // dropped, as in INT(11), and VARCHAR(10, 2) keeps just the first number.
  ExpectAll(
      {
          {"BIGINT", TYPE_DECLARATION, "BIGINT"},
          {"[BIGINT]", TYPE_DECLARATION, "BIGINT"},
          {"bigint(8)", TYPE_DECLARATION, "bigint"},
          {"BINARY(16)", TYPE_DECLARATION, "BYTEA"},
          {"BINARY(MAX)", TYPE_DECLARATION, "BYTEA"},
          {"BINARY VARYING(10)", TYPE_DECLARATION, "BYTEA"},
          {"BIT", TYPE_DECLARATION, "BOOLEAN"},
          {"[bit]", TYPE_DECLARATION, "boolean"},
          {"CHAR(10)", TYPE_DECLARATION, "CHAR(10)"},
          {"[CHAR](10)", TYPE_DECLARATION, "CHAR(10)"},
          {"CHAR VARYING(20)", TYPE_DECLARATION, "CHAR VARYING(20)"},
          {"CHAR VARYING", TYPE_DECLARATION, "CHAR VARYING(1)"},
          {"CHAR VARYING(MAX)", TYPE_DECLARATION, "TEXT"},
          {"char varying(max)", TYPE_DECLARATION, "text"},
          {"CHAR(10 BYTE)", TYPE_DECLARATION, "CHAR(10)"},
          {"CHAR(16) FOR BIT DATA", TYPE_DECLARATION, "BYTEA"},
          {"CHARACTER(5)", TYPE_DECLARATION, "CHARACTER(5)"},
          {"CHARACTER VARYING", TYPE_DECLARATION, "CHARACTER VARYING(1)"},
          {"DATE", TYPE_DECLARATION, "DATE"},
          {"[DATE]", TYPE_DECLARATION, "DATE"},
          {"DATETIME", TYPE_DECLARATION, "TIMESTAMP(3)"},
          {"[DATETIME]", TYPE_DECLARATION, "TIMESTAMP(3)"},
          {"\"DATETIME\"", TYPE_DECLARATION, "TIMESTAMP(3)"},
          {"datetime", TYPE_DECLARATION, "timestamp(3)"},
          {"Datetime", TYPE_DECLARATION, "Timestamp(3)"},
          {"DATETIME2", TYPE_DECLARATION, "TIMESTAMP(6)"},
          {"DATETIME2(7)", TYPE_DECLARATION, "TIMESTAMP(6)"},
          {"DATETIME2(3)", TYPE_DECLARATION, "TIMESTAMP(3)"},
          {"[DATETIME2]", TYPE_DECLARATION, "TIMESTAMP(6)"},
          {"DATETIMEOFFSET", TYPE_DECLARATION, "TIMESTAMP(6) WITH TIME ZONE"},
          {"DATETIMEOFFSET(2)", TYPE_DECLARATION, "TIMESTAMP(2) WITH TIME ZONE"},
          {"DATETIMEOFFSET(7)", TYPE_DECLARATION, "TIMESTAMP(6) WITH TIME ZONE"},
          {"datetimeoffset(2)", TYPE_DECLARATION, "timestamp(2) with time zone"},
          {"DECIMAL", TYPE_DECLARATION, "DECIMAL(18,0)"},
          {"DEC", TYPE_DECLARATION, "DEC(18,0)"},
          {"[DECIMAL]", TYPE_DECLARATION, "DECIMAL(18,0)"},
          {"DECIMAL(10,2)", TYPE_DECLARATION, "DECIMAL(10,2)"},
          {"DOUBLE PRECISION", TYPE_DECLARATION, "DOUBLE PRECISION"},
          {"FLOAT", TYPE_DECLARATION, "DOUBLE PRECISION"},
          {"FLOAT(24)", TYPE_DECLARATION, "DOUBLE PRECISION"},
          {"[FLOAT](53)", TYPE_DECLARATION, "DOUBLE PRECISION"},
          {"IMAGE", TYPE_DECLARATION, "BYTEA"},
          {"[IMAGE]", TYPE_DECLARATION, "BYTEA"},
          {"\"IMAGE\"", TYPE_DECLARATION, "BYTEA"},
          {"INT", TYPE_DECLARATION, "INT"},
          {"INT(11)", TYPE_DECLARATION, "INT"},
          {"[INTEGER]", TYPE_DECLARATION, "INTEGER"},
          {"MONEY", TYPE_DECLARATION, "NUMERIC(19,4)"},
          {"[MONEY]", TYPE_DECLARATION, "NUMERIC(19,4)"},
          {"money", TYPE_DECLARATION, "numeric(19,4)"},
          {"NATIONAL CHARACTER VARYING(50)", TYPE_DECLARATION, "CHARACTER VARYING(50)"},
          {"NATIONAL CHAR VARYING", TYPE_DECLARATION, "CHAR VARYING(1)"},
          {"NATIONAL CHAR VARYING(MAX)", TYPE_DECLARATION, "TEXT"},
          {"NATIONAL CHAR(10)", TYPE_DECLARATION, "CHAR(10)"},
          {"NATIONAL TEXT", TYPE_DECLARATION, "TEXT"},
          {"NATIONAL VARCHAR(10)", TYPE_DECLARATION, "NATIONAL VARCHAR(10)"},
          {"NCHAR(5)", TYPE_DECLARATION, "CHAR(5)"},
          {"[NCHAR](10)", TYPE_DECLARATION, "CHAR(10)"},
          {"NCHAR VARYING(40)", TYPE_DECLARATION, "VARCHAR(40)"},
          {"NCHAR VARYING", TYPE_DECLARATION, "VARCHAR(1)"},
          {"NCHAR VARYING(MAX)", TYPE_DECLARATION, "TEXT"},
          {"NTEXT", TYPE_DECLARATION, "TEXT"},
          {"[NTEXT]", TYPE_DECLARATION, "TEXT"},
          {"NUMERIC", TYPE_DECLARATION, "NUMERIC(18,0)"},
          {"NUMERIC(12,4)", TYPE_DECLARATION, "NUMERIC(12,4)"},
          {"[NUMERIC](10)", TYPE_DECLARATION, "NUMERIC(10)"},
          {"NVARCHAR", TYPE_DECLARATION, "VARCHAR(1)"},
          {"nvarchar", TYPE_DECLARATION, "varchar(1)"},
          {"NVARCHAR(100)", TYPE_DECLARATION, "VARCHAR(100)"},
          {"[NVARCHAR](50)", TYPE_DECLARATION, "VARCHAR(50)"},
          {"NVARCHAR(MAX)", TYPE_DECLARATION, "TEXT"},
          {"NVARCHAR(10, 2)", TYPE_DECLARATION, "VARCHAR(10)"},
          {"REAL", TYPE_DECLARATION, "REAL"},
          {"[REAL]", TYPE_DECLARATION, "REAL"},
          {"ROWVERSION", TYPE_DECLARATION, "BYTEA"},
          {"SMALLDATETIME", TYPE_DECLARATION, "TIMESTAMP(0)"},
          {"[SMALLDATETIME]", TYPE_DECLARATION, "TIMESTAMP(0)"},
          {"SMALLINT", TYPE_DECLARATION, "SMALLINT"},
          {"[SMALLINT]", TYPE_DECLARATION, "SMALLINT"},
          {"SMALLMONEY", TYPE_DECLARATION, "NUMERIC(10,4)"},
          {"TEXT", TYPE_DECLARATION, "TEXT"},
          {"[TEXT]", TYPE_DECLARATION, "TEXT"},
          {"\"TEXT\"", TYPE_DECLARATION, "TEXT"},
          {"TIME", TYPE_DECLARATION, "TIME(6)"},
          {"[TIME]", TYPE_DECLARATION, "TIME(6)"},
          {"TIME(7)", TYPE_DECLARATION, "TIME(6)"},
          {"TIME(0)", TYPE_DECLARATION, "TIME(0)"},
          {"TIME(3)", TYPE_DECLARATION, "TIME(3)"},
          {"TIME WITH TIME ZONE", TYPE_DECLARATION, "TIME(6) WITH TIME ZONE"},
          {"TIMESTAMP", TYPE_DECLARATION, "BYTEA"},
          {"[TIMESTAMP]", TYPE_DECLARATION, "BYTEA"},
          {"TINYINT", TYPE_DECLARATION, "SMALLINT"},
          {"[TINYINT]", TYPE_DECLARATION, "SMALLINT"},
          {"TINYINT(3)", TYPE_DECLARATION, "SMALLINT"},
          {"UNIQUEIDENTIFIER", TYPE_DECLARATION, "CHAR(36)"},
          {"[UNIQUEIDENTIFIER]", TYPE_DECLARATION, "CHAR(36)"},
          {"VARBINARY", TYPE_DECLARATION, "BYTEA"},
          {"VARBINARY(16)", TYPE_DECLARATION, "BYTEA"},
          {"VARBINARY(MAX)", TYPE_DECLARATION, "BYTEA"},
          {"VARCHAR", TYPE_DECLARATION, "VARCHAR(1)"},
          {"[VARCHAR]", TYPE_DECLARATION, "VARCHAR(1)"},
          {"VARCHAR(50)", TYPE_DECLARATION, "VARCHAR(50)"},
          {"[VARCHAR](20)", TYPE_DECLARATION, "VARCHAR(20)"},
          {"VARCHAR(MAX)", TYPE_DECLARATION, "TEXT"},
          {"VARCHAR(10, 2)", TYPE_DECLARATION, "VARCHAR(10)"},
          {"XML", TYPE_DECLARATION, "XML"},
          {"[XML]", TYPE_DECLARATION, "XML"},
      },
      SQL_SQLSERVER, SQL_POSTGRESQL);
}

// The same word changes with its context when it has no length: a bare VARCHAR gives 30 in a cast
// but 1 in a declaration, a parameter or a colon cast. A written length wins over the context, so
// VARCHAR(10) stays at 10 in a cast. A bare CHAR in a declaration needs no addition, since it
// means one character on both servers.
TEST(DataTypes, TypeContextsForPostgres) {
  ExpectAll(
      {
          // A CAST or CONVERT target without a length keeps SQL Server's 30 characters.
          {"VARCHAR", TYPE_CAST, "VARCHAR(30)"},
          {"NVARCHAR", TYPE_CAST, "VARCHAR(30)"},
          {"CHAR", TYPE_CAST, "CHAR(30)"},
          {"NCHAR", TYPE_CAST, "CHAR(30)"},
          {"CHAR VARYING", TYPE_CAST, "CHAR VARYING(30)"},
          {"NCHAR VARYING", TYPE_CAST, "VARCHAR(30)"},
          {"NATIONAL CHAR VARYING", TYPE_CAST, "CHAR VARYING(30)"},
          {"NATIONAL CHAR", TYPE_CAST, "CHAR(30)"},
          {"VARCHAR(10)", TYPE_CAST, "VARCHAR(10)"},
          {"CHAR(4)", TYPE_CAST, "CHAR(4)"},
          {"VARCHAR(MAX)", TYPE_CAST, "TEXT"},
          {"CHAR", TYPE_DECLARATION, "CHAR"},
          {"VARCHAR", TYPE_COLON_CAST, "VARCHAR(1)"},
          {"DATETIME", TYPE_CAST, "TIMESTAMP(3)"},
          {"INT", TYPE_CAST, "INT"},
          {"VARCHAR", TYPE_PROCEDURE_PARAMETER, "VARCHAR(1)"},
          {"NVARCHAR(4000)", TYPE_PROCEDURE_PARAMETER, "VARCHAR(4000)"},
          {"INT", TYPE_FUNCTION_PARAMETER, "INT"},
          {"DECIMAL", TYPE_PROCEDURE_PARAMETER, "DECIMAL(18,0)"},
          {"BIGINT", TYPE_PROCEDURE_PARAMETER, "BIGINT"},
      },
      SQL_SQLSERVER, SQL_POSTGRESQL);
}

// With the same dialect on both sides, no defaults are added: DECIMAL and VARCHAR stay bare
// because the target fills them in as the source did. Some normalising still happens. BINARY(0) is
// raised to 1, the smallest length SQL Server takes, NUM is written out as NUMERIC, and [CHAR](10)
// loses its brackets while [BIGINT] and [CHARACTER](10) keep theirs.
TEST(DataTypes, SqlServerTarget) {
  ExpectAll(
      {
          {"[BIGINT]", TYPE_DECLARATION, "[BIGINT]"},
          {"BIGINT(8)", TYPE_DECLARATION, "BIGINT"},
          {"BINARY(0)", TYPE_DECLARATION, "BINARY(1)"},
          {"DATETIME", TYPE_DECLARATION, "DATETIME"},
          {"\"DATETIME\"", TYPE_DECLARATION, "DATETIME"},
          {"[CHAR](10)", TYPE_DECLARATION, "CHAR(10)"},
          {"[CHARACTER](10)", TYPE_DECLARATION, "[CHARACTER](10)"},
          {"DECIMAL", TYPE_DECLARATION, "DECIMAL"},
          {"NUM", TYPE_DECLARATION, "NUMERIC"},
          {"MONEY", TYPE_DECLARATION, "MONEY"},
          {"VARCHAR", TYPE_DECLARATION, "VARCHAR"},
      },
      SQL_SQLSERVER, SQL_SQLSERVER);
}

// Oracle's NUMBER is mapped by its digits: 3 fit SMALLINT, 6 fit INT, and 10 need BIGINT because
// 9999999999 is above the INT limit of 2147483647. NUMBER(20) exceeds BIGINT and becomes
// DECIMAL(20), and a star as precision counts as 38. Without digits the context decides, giving
// DOUBLE PRECISION in a declaration and INT as a procedure parameter.
TEST(DataTypes, OtherDialects) {
  // Each row carries its own pair of dialects, which is why this table does not go through
  // ExpectAll.
  struct DialectCase {
    std::string input;
    TypeContext context;
    SqlDialect source;
    SqlDialect target;
    // Parameters for Oracle lose their lengths, as Oracle does not allow them there: INT is
    // NUMBER(10) in a declaration and NUMBER as a parameter. In the other direction a missing
    // length is supplied, so a bare VARCHAR2 parameter becomes VARCHAR(4000) while VARCHAR2(30)
    // keeps its 30. Oracle's DATE holds a time of day and therefore becomes TIMESTAMP(0), and
    // VARCHAR2(9000) passes SQL Server's limit of 8000 and turns into VARCHAR(MAX).
    std::string expected;
  } cases[] = {
      {"NUMBER(10)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "BIGINT"},
      {"NUMBER(3)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "SMALLINT"},
      {"NUMBER(2)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "SMALLINT"},
      {"NUMBER(6)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "INT"},
      {"NUMBER(10,2)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "DECIMAL(10,2)"},
      {"NUMBER(*,2)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "DECIMAL(38,2)"},
      {"NUMBER(20)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "DECIMAL(20)"},
      {"NUMBER", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"NUMBER", TYPE_PROCEDURE_PARAMETER, SQL_ORACLE, SQL_POSTGRESQL, "INT"},
      {"NUMBER(*)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"NUMBER(10)", TYPE_DECLARATION, SQL_ORACLE, SQL_ORACLE, "NUMBER(10)"},
      {"VARCHAR2(30 BYTE)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(30)"},
      {"VARCHAR2(30 CHAR)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(30)"},
      {"VARCHAR2", TYPE_PROCEDURE_PARAMETER, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(4000)"},
      {"VARCHAR2(30)", TYPE_PROCEDURE_PARAMETER, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(30)"},
      {"VARCHAR2(9000)", TYPE_DECLARATION, SQL_ORACLE, SQL_SQLSERVER, "VARCHAR(MAX)"},
      {"NVARCHAR2(20)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(20)"},
      {"NVARCHAR2", TYPE_FUNCTION_PARAMETER, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(2000)"},
      {"NVARCHAR2(20)", TYPE_FUNCTION_PARAMETER, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(20)"},
      {"DATE", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "TIMESTAMP(0)"},
      {"CLOB", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "TEXT"},
      {"BLOB(2 M)", TYPE_DECLARATION, SQL_DB2, SQL_POSTGRESQL, "BYTEA"},
      {"NCLOB(2G)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "TEXT"},
      {"RAW(16)", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "BYTEA"},
      {"SYS_REFCURSOR", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "REFCURSOR"},
      {"ROWID", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "CHAR(10)"},
      {"BINARY_DOUBLE", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"LONG RAW", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "BYTEA"},
      {"LONG", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "TEXT"},
      {"INTERVAL DAY(3) TO SECOND", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "INTERVAL DAY TO SECOND"},
      {"INTERVAL MINUTE TO FRACTION", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "INTERVAL MINUTE TO SECOND"},
      {"LVARCHAR", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "VARCHAR(2048)"},
      {"DATETIME YEAR TO SECOND", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "TIMESTAMP(0)"},
      {"DATETIME YEAR TO DAY", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "DATE"},
      {"MONEY(16)", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "NUMERIC(16,2)"},
      {"SERIAL", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "SERIAL"},
      {"BYTE IN blobspace", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "BYTEA"},
      {"TEXT IN blobspace", TYPE_DECLARATION, SQL_INFORMIX, SQL_POSTGRESQL, "TEXT"},
      {"BIT", TYPE_DECLARATION, SQL_POSTGRESQL, SQL_POSTGRESQL, "BIT"},
      {"BOOL", TYPE_DECLARATION, SQL_MYSQL, SQL_POSTGRESQL, "BOOL"},
      {"DOUBLE", TYPE_DECLARATION, SQL_MYSQL, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"MEDIUMINT", TYPE_DECLARATION, SQL_MYSQL, SQL_SQLSERVER, "INT"},
      {"TINYTEXT", TYPE_DECLARATION, SQL_MYSQL, SQL_ORACLE, "VARCHAR2(255)"},
      {"UNSIGNED INT", TYPE_DECLARATION, SQL_MYSQL, SQL_POSTGRESQL, "NUMERIC(10)"},
      {"UNIQUEIDENTIFIERSTR", TYPE_DECLARATION, SQL_DIALECT_9, SQL_POSTGRESQL, "UUID"},
      {"BYTEINT", TYPE_DECLARATION, SQL_TERADATA, SQL_POSTGRESQL, "INT"},
      {"BYTEINT", TYPE_DECLARATION, SQL_TERADATA, SQL_ORACLE, "NUMBER(3)"},
      {"YEAR", TYPE_DECLARATION, SQL_MYSQL, SQL_POSTGRESQL, "YEAR"},
      {"UUID", TYPE_DECLARATION, SQL_POSTGRESQL, SQL_POSTGRESQL, "UUID"},
      {"TIMETZ", TYPE_DECLARATION, SQL_POSTGRESQL, SQL_POSTGRESQL, "TIMETZ"},
      {"TIMESTAMPTZ", TYPE_DECLARATION, SQL_POSTGRESQL, SQL_ORACLE, "TIMESTAMP WITH TIME ZONE"},
      {"XMLTYPE", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL, "XML"},
      {"INT", TYPE_DECLARATION, SQL_SQLSERVER, SQL_ORACLE, "NUMBER(10)"},
      {"INT", TYPE_PROCEDURE_PARAMETER, SQL_SQLSERVER, SQL_ORACLE, "NUMBER"},
      {"BIGINT", TYPE_DECLARATION, SQL_SQLSERVER, SQL_ORACLE, "NUMBER(19)"},
      {"BIGINT", TYPE_FUNCTION_PARAMETER, SQL_SQLSERVER, SQL_ORACLE, "NUMBER"},
      {"CHAR(10)", TYPE_PROCEDURE_PARAMETER, SQL_SQLSERVER, SQL_ORACLE, "CHAR"},
      {"CHAR(10 BYTE)", TYPE_DECLARATION, SQL_ORACLE, SQL_ORACLE, "CHAR(10 BYTE)"},
      {"TINYINT", TYPE_DECLARATION, SQL_SQLSERVER, SQL_ORACLE, "NUMBER(3)"},
      {"TINYINT", TYPE_DECLARATION, SQL_SQLSERVER, SQL_MYSQL, "TINYINT UNSIGNED"},
      {"SMALLMONEY", TYPE_DECLARATION, SQL_SQLSERVER, SQL_ORACLE, "NUMBER"},
      {"DATETIME", TYPE_DECLARATION, SQL_SQLSERVER, SQL_MYSQL, "DATETIME(3)"},
      {"NVARCHAR", TYPE_DECLARATION, SQL_SQLSERVER, SQL_ORACLE, "NVARCHAR2(1)"},
      {"VARCHAR(MAX)", TYPE_DECLARATION, SQL_SQLSERVER, SQL_MYSQL, "LONGTEXT"},
      {"TIMESTAMP", TYPE_DECLARATION, SQL_SQLSERVER, SQL_MYSQL, "BINARY(8)"},
  };
  for (const DialectCase& c : cases) {
    // The text alone does not identify a row: BYTEINT and TINYINT appear with more than one
    // target, so both dialect numbers are part of the trace.
    SCOPED_TRACE(c.input + " from " + std::to_string(c.source) + " to " + std::to_string(c.target));
    Result r = ConvertType(c.input, c.context, c.source, c.target);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
  }
}

// A name that the dispatcher does not know must come out untouched with a false result, leaving
// the caller free to treat it as something else. The schema-qualified sales.MyType counts as one
// token here, since the token after it is already NOT.
TEST(DataTypes, UnknownNamesStayAsWritten) {
  for (const char* text : {"SQL_VARIANT", "HIERARCHYID", "sales.MyType", "LOGICAL", "MEMO", "NMEMO", "SHORT"}) {
    SCOPED_TRACE(text);
    // The added NOT NULL gives the parser something to read too far into; without it a wrongly
    // swallowed token could go unnoticed.
    Result r = ConvertType(std::string(text) + " NOT NULL", TYPE_DECLARATION);
    EXPECT_FALSE(r.recognised);
    EXPECT_EQ(r.output, std::string(text) + " NOT NULL");
    EXPECT_EQ(r.next, "NOT");  // nothing consumed
  }
}

// SYSNAME is SQL Server's NVARCHAR(128).
TEST(DataTypes, Sysname) {
  // There is no source field because the loop fixes it to SQL Server; the one check with another
  // source follows the loop.
  struct SysnameCase {
    const char* input;
    SqlDialect target;
    const char* expected;
  };
  // The replacement keeps what follows the type and copies the letter case, so sysname becomes
  // varchar(128). Oracle gets its national type, NVARCHAR2(128), and SQL Server as target keeps
  // the name itself.
  const SysnameCase cases[] = {
      {"SYSNAME NOT NULL", SQL_POSTGRESQL, "VARCHAR(128) NOT NULL"},
      {"sysname", SQL_POSTGRESQL, "varchar(128)"},
      {"[SYSNAME]", SQL_POSTGRESQL, "VARCHAR(128)"},
      {"SYSNAME", SQL_MYSQL, "VARCHAR(128)"},
      {"SYSNAME", SQL_ORACLE, "NVARCHAR2(128)"},
      {"SYSNAME", SQL_SQLSERVER, "SYSNAME"},
  };
  for (const SysnameCase& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " to " + std::to_string(c.target));
    // The source is passed explicitly because the target comes after it in the parameter list.
    Result r = ConvertType(c.input, TYPE_DECLARATION, SQL_SQLSERVER, c.target);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
  }
  // Other dialects have no such type.
  EXPECT_FALSE(ConvertType("SYSNAME", TYPE_DECLARATION, SQL_ORACLE, SQL_POSTGRESQL).recognised);
}

// Callers may pass on the null that GetNextToken returns at the end of the input, so a null token
// has to give a plain false.
TEST(DataTypes, NullTokenIsNoType) {
  Scan scan("INT", SQL_SQLSERVER, SQL_POSTGRESQL);
  EXPECT_FALSE(scan.parser().ParseDataType(nullptr, TYPE_DECLARATION));
  // INT is waiting in the input, and a count of 0 proves that the parser did not fetch it in place
  // of the missing token.
  EXPECT_EQ(SqlParserTestAccess::Tokens(scan.parser()).count, 0);
}

// Several types have optional trailing words, so the parser must look ahead and give back what
// turns out not to belong. FOR continues a type in CHAR(16) FOR BIT DATA but not in CHAR(4) FOR
// REPLICATION, and WITH belongs to TIME WITH TIME ZONE but not to a following common table
// expression.
TEST(DataTypes, ReadsOnlyWhatBelongsToTheType) {
  struct ReadCase {
    std::string input;
    std::string expected;
    // Catches a token that was swallowed or left over even where the written text happens to look
    // right. It is empty in the two rows whose parenthesis is never closed: VARCHAR(20 is written
    // back as it stands, while BIGINT( loses the parenthesis.
    std::string next;
  } cases[] = {
      {"DATETIME, @x INT", "TIMESTAMP(3), @x INT", ","},
      {"DATETIME)", "TIMESTAMP(3))", ")"},
      {"DATETIME DEFAULT GETDATE()", "TIMESTAMP(3) DEFAULT GETDATE()", "DEFAULT"},
      {"VARCHAR(10) NOT NULL", "VARCHAR(10) NOT NULL", "NOT"},
      {"CHAR(4) FOR REPLICATION", "CHAR(4) FOR REPLICATION", "FOR"},
      {"TIME\nWITH cte AS (SELECT 1)", "TIME(6)\nWITH cte AS (SELECT 1)", "WITH"},
      {"TEXT IN ('a')", "TEXT IN ('a')", "IN"},
      {"DECIMAL(10,2) = 1", "DECIMAL(10,2) = 1", "="},
      {"VARCHAR(20", "VARCHAR(20", ""},
      {"BIGINT(", "BIGINT", ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.input);
    Result r = ConvertType(c.input, TYPE_DECLARATION);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
    EXPECT_EQ(r.next, c.next);
  }
}

// The class depends on the source dialect as well as on the word: DATE is a plain date from SQL
// Server but a date with time from Oracle. Being recognised does not imply a class, since BIGINT
// stays DATA_UNKNOWN. A suffix can change it too, as CHAR(3) is a string and CHAR(3) FOR BIT DATA
// is not.
TEST(DataTypes, SetsDataClass) {
  struct ClassCase {
    std::string input;
    SqlDialect source;
    uint8_t data_class;
    uint8_t subclass;
  } cases[] = {
      {"DATETIME", SQL_SQLSERVER, DATA_DATETIME, SUBCLASS_DATETIME},
      {"[DATETIME]", SQL_SQLSERVER, DATA_DATETIME, SUBCLASS_DATETIME},
      {"DATE", SQL_SQLSERVER, DATA_DATETIME, SUBCLASS_DATE},
      {"DATE", SQL_ORACLE, DATA_DATETIME, SUBCLASS_DATE_WITH_TIME},
      {"INT(11)", SQL_SQLSERVER, DATA_NUMBER, SUBCLASS_INTEGER},
      {"[INTEGER]", SQL_SQLSERVER, DATA_NUMBER, SUBCLASS_INTEGER},
      {"NVARCHAR(MAX)", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"NVARCHAR", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"VARCHAR", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"NUMBER(10)", SQL_ORACLE, DATA_NUMBER, SUBCLASS_NONE},
      {"BYTEINT", SQL_TERADATA, DATA_NUMBER, SUBCLASS_INTEGER},
      {"CHAR(3)", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"NCHAR(3)", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"CHARACTER VARYING(3)", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"NATIONAL CHAR(3)", SQL_SQLSERVER, DATA_STRING, SUBCLASS_NONE},
      {"CHAR(3) FOR BIT DATA", SQL_DB2, DATA_UNKNOWN, SUBCLASS_NONE},
      {"BIGINT", SQL_SQLSERVER, DATA_UNKNOWN, SUBCLASS_NONE},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.input);
    // The target is the same for the whole table, so differences between rows come from the text
    // and the source dialect.
    Result r = ConvertType(c.input, TYPE_DECLARATION, c.source, SQL_POSTGRESQL);
    EXPECT_EQ(r.data_class, c.data_class);
    EXPECT_EQ(r.subclass, c.subclass);
  }
}

// Registers a collection type directly through the test access, without parsing a declaration, and
// then asks the dispatcher about its name.
TEST(DataTypes, UserDefinedTypes) {
  // A collection type declared earlier is marked; the name stays.
  Scan scan("t_list x", SQL_ORACLE, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* declared = p.GetNextToken();
  Token* element = p.GetNextToken();
  SqlParserTestAccess::Routine(p).collection_types.Add(declared, element);
  // The declaring token stands in for a later use of the same name.
  EXPECT_FALSE(p.ParseDataType(declared, TYPE_DECLARATION));
  // The false result above concerns the translation only. The token has still been marked, so a
  // caller must not take false to mean that nothing was changed.
  EXPECT_EQ(declared->data_class, DATA_USER_TYPE);
  EXPECT_EQ(declared->subclass, SUBCLASS_USER_TYPE);
  // The entry was added by hand, so it is also taken out by hand before the scan goes out of
  // scope.
  SqlParserTestAccess::Routine(p).collection_types.Clear();
}

// A user type is replaced by the tokens of its definition when the target is Oracle. The input
// plays both parts: its first five tokens serve as name and definition, x is a separator, and the
// last word is the use to be replaced.
TEST(DataTypes, UserTypeForOracleTakesBaseType) {
  Scan scan("phone VARCHAR2(20) x phone", SQL_SQLSERVER, SQL_ORACLE);
  SqlParser& p = scan.parser();
  Token* name = p.GetNextToken();
  Token* base = p.GetNextToken();
  Token* last = nullptr;
  // After three reads last points at the closing parenthesis, so base and last enclose
  // VARCHAR2(20) with its length. Stopping earlier would cut the copied text short.
  for (int i = 0; i < 3; ++i) last = p.GetNextToken();  // ( 20 )
  p.GetNextToken();                                      // x
  Token* use = p.GetNextToken();
  SqlParserTestAccess::UserTypes(p).Add(name, base, last);
  // Returns false although the output changes: the name is not a built-in type, yet its text is
  // replaced by the base type.
  EXPECT_FALSE(p.ParseDataType(use, TYPE_DECLARATION));
  scan.ReadAll();
  // Only the later phone is rewritten. The first one was registered as the name and never passed
  // to ParseDataType, so it stays.
  EXPECT_EQ(scan.Output(), "phone VARCHAR2(20) x VARCHAR2(20)");
  SqlParserTestAccess::UserTypes(p).Clear();
}

// Covers declarations whose type refers to a table or column. When the column is not known, a type
// is chosen from its name and the original reference is kept in a comment: t.total_amount gives
// DECIMAL(19,4) and t.name gives VARCHAR(4000).
TEST(DataTypes, AnchoredTypes) {
  struct AnchorCase {
    std::string input;
    SqlDialect target;
    // False means that the text is no anchored type and remains as written. That holds both for an
    // ordinary type such as INT and for a percent sign followed by an unknown word, as in t%FOO.
    bool handled;
    std::string expected;
  } cases[] = {
      {"v INT", SQL_POSTGRESQL, false, "v INT"},
      {"v t.total_amount%TYPE;", SQL_SQLSERVER, true,
       "v DECIMAL(19,4) /* Unresolved data type t.total_amount%TYPE */;"},
      {"v t.name%TYPE;", SQL_SQLSERVER, true, "v VARCHAR(4000) /* Unresolved data type t.name%TYPE */;"},
      {"v t.name%TYPE;", SQL_POSTGRESQL, true, "v VARCHAR(4000) /* Unresolved data type t.name%TYPE */;"},
      {"v t%ROWTYPE;", SQL_POSTGRESQL, true, ""},
      {"v t%FOO", SQL_POSTGRESQL, false, "v t%FOO"},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.input);
    Scan scan(c.input, SQL_SQLSERVER, c.target);
    SqlParser& p = scan.parser();
    // Name and type are both read before the call, and the parser takes the percent sign and the
    // word after it by itself. The name is needed as well because a row type can remove the whole
    // declaration, down to its semicolon.
    Token* name = p.GetNextToken();
    Token* type = p.GetNextToken();
    EXPECT_EQ(p.ParseAnchoredType(name, type), c.handled);
    scan.ReadAll();
    EXPECT_EQ(scan.Output(), c.expected);
  }
  // With Oracle as the source the row reference is reported as handled but its text is kept,
  // whereas the SQL Server row for t%ROWTYPE above ends with empty output.
  Scan kept("v t.c%ROWTYPE", SQL_ORACLE, SQL_POSTGRESQL);
  Token* name = kept.parser().GetNextToken();
  Token* type = kept.parser().GetNextToken();
  EXPECT_TRUE(kept.parser().ParseAnchoredType(name, type));
  kept.ReadAll();
  EXPECT_EQ(kept.Output(), "v t.c%ROWTYPE");
  // A missing name gives false even though the type token is a real one.
  EXPECT_FALSE(kept.parser().ParseAnchoredType(nullptr, type));
}

// The name's ending decides. CUSTOMER_ID and a plain ID count as numbers, but PAID does not,
// because its ID has no underscore before it. Case does not matter, and in t.customer_id the
// column part is what counts.
TEST(DataTypes, SuggestsTypeFromName) {
  struct SuggestCase {
    std::string name;
    SqlDialect target;
    // In these rows 3 goes with number types, 1 with date types and 0 with names that give no
    // hint.
    int result;
    // Depends on the target while the result does not: CUSTOMER_ID yields 3 for both servers, but
    // text is appended for SQL Server and none for PostgreSQL. Names without a hint get
    // VARCHAR(1000) on SQL Server.
    std::string appended;
  } cases[] = {
      {"ID", SQL_SQLSERVER, 3, "INT"},
      {"Id", SQL_SQLSERVER, 3, "INT"},
      {"CUSTOMER_ID", SQL_SQLSERVER, 3, "INT"},
      {"t.customer_id", SQL_SQLSERVER, 3, "INT"},
      {"CUSTOMER_ID", SQL_POSTGRESQL, 3, ""},
      {"PAID", SQL_SQLSERVER, 0, "VARCHAR(1000)"},
      {"ACCOUNT_BALANCE", SQL_MYSQL, 3, "DECIMAL(19,4)"},
      {"TOTALAMOUNT", SQL_MYSQL, 3, "DECIMAL(19,4)"},
      {"START_DATE", SQL_SQLSERVER, 1, "DATETIME"},
      {"UPDATE", SQL_SQLSERVER, 1, "DATETIME"},
      {"DATE", SQL_SQLSERVER, 0, "VARCHAR(1000)"},
      {"PAID", SQL_POSTGRESQL, 0, ""},
  };
  for (const SuggestCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scan scan(c.name, SQL_SQLSERVER, c.target);
    // The buffer is new for each case, so its content is exactly what this one call added.
    TextBuffer out;
    EXPECT_EQ(scan.parser().SuggestDataType(scan.parser().GetNextToken(), &out), c.result);
    EXPECT_EQ(out.text(), c.appended);
  }
  // Without a token even the VARCHAR(1000) fallback is left out, although the target is SQL
  // Server, and the buffer stays empty.
  Scan none("", SQL_SQLSERVER, SQL_SQLSERVER);
  TextBuffer out;
  EXPECT_EQ(none.parser().SuggestDataType(nullptr, &out), 0);
  EXPECT_EQ(out.text(), "");
}

// Enters through the expression translator instead of calling ParseDataType, which shows that the
// type after a double colon takes the same route. The MONEY row also checks that the expression
// goes on after the type, and the sysname row that the letter case is carried over.
TEST(DataTypes, ColonCastReachesTheDispatcher) {
  const testing_sqlparser::ExprCase cases[] = {
      {"", "a::DATETIME", "a::TIMESTAMP(3)"},
      {"", "a::NVARCHAR(MAX)", "a::TEXT"},
      {"", "a::MONEY + 1", "a::NUMERIC(19,4) + 1"},
      {"", "a::sysname", "a::varchar(128)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(testing_sqlparser::TranslateExpression(c), c.expected);
  }
}

}  // namespace
