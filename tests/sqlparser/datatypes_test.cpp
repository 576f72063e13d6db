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

constexpr int kCast = 2;
constexpr int kFunctionParameter = 4;
constexpr int kProcedureParameter = 6;
constexpr int kDeclaration = 8;
constexpr int kColonCast = 14;

struct Result {
  bool recognised = false;
  std::string output;
  std::string next;  // text of the first token read after the type
  uint8_t data_class = 0;
  uint8_t subclass = 0;
};

Result ConvertType(const std::string& text, int context, int source = SQL_SQLSERVER, int target = SQL_POSTGRESQL) {
  Scan scan(text, source, target);
  SqlParser& p = scan.parser();
  Token* type = p.GetNextToken();
  Result r;
  r.recognised = p.ParseDataType(type, context);
  Token* next = p.GetNextToken();
  r.next = next != nullptr ? TextOf(next) : "";
  p.PushBack(next);
  r.data_class = type->data_class;
  r.subclass = type->subclass;
  scan.ReadAll();
  r.output = scan.Output();
  return r;
}

struct Case {
  std::string input;
  int context;
  std::string expected;
};

void ExpectAll(const std::vector<Case>& cases, int source, int target) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " in context " + std::to_string(c.context));
    Result r = ConvertType(c.input, c.context, source, target);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
  }
}

TEST(DataTypes, SqlServerTypesForPostgres) {
  ExpectAll(
      {
          {"BIGINT", kDeclaration, "BIGINT"},
          {"[BIGINT]", kDeclaration, "BIGINT"},
          {"bigint(8)", kDeclaration, "bigint"},
          {"BINARY(16)", kDeclaration, "BYTEA"},
          {"BINARY(MAX)", kDeclaration, "BYTEA"},
          {"BINARY VARYING(10)", kDeclaration, "BYTEA"},
          {"BIT", kDeclaration, "BOOLEAN"},
          {"[bit]", kDeclaration, "boolean"},
          {"CHAR(10)", kDeclaration, "CHAR(10)"},
          {"[CHAR](10)", kDeclaration, "CHAR(10)"},
          {"CHAR VARYING(20)", kDeclaration, "CHAR VARYING(20)"},
          {"CHAR VARYING", kDeclaration, "CHAR VARYING(1)"},
          {"CHAR VARYING(MAX)", kDeclaration, "TEXT"},
          {"char varying(max)", kDeclaration, "text"},
          {"CHAR(10 BYTE)", kDeclaration, "CHAR(10)"},
          {"CHAR(16) FOR BIT DATA", kDeclaration, "BYTEA"},
          {"CHARACTER(5)", kDeclaration, "CHARACTER(5)"},
          {"CHARACTER VARYING", kDeclaration, "CHARACTER VARYING(1)"},
          {"DATE", kDeclaration, "DATE"},
          {"[DATE]", kDeclaration, "DATE"},
          {"DATETIME", kDeclaration, "TIMESTAMP(3)"},
          {"[DATETIME]", kDeclaration, "TIMESTAMP(3)"},
          {"\"DATETIME\"", kDeclaration, "TIMESTAMP(3)"},
          {"datetime", kDeclaration, "timestamp(3)"},
          {"Datetime", kDeclaration, "Timestamp(3)"},
          {"DATETIME2", kDeclaration, "TIMESTAMP(6)"},
          {"DATETIME2(7)", kDeclaration, "TIMESTAMP(6)"},
          {"DATETIME2(3)", kDeclaration, "TIMESTAMP(3)"},
          {"[DATETIME2]", kDeclaration, "TIMESTAMP(6)"},
          {"DATETIMEOFFSET", kDeclaration, "TIMESTAMP(6) WITH TIME ZONE"},
          {"DATETIMEOFFSET(2)", kDeclaration, "TIMESTAMP(2) WITH TIME ZONE"},
          {"DATETIMEOFFSET(7)", kDeclaration, "TIMESTAMP(6) WITH TIME ZONE"},
          {"datetimeoffset(2)", kDeclaration, "timestamp(2) with time zone"},
          {"DECIMAL", kDeclaration, "DECIMAL(18,0)"},
          {"DEC", kDeclaration, "DEC(18,0)"},
          {"[DECIMAL]", kDeclaration, "DECIMAL(18,0)"},
          {"DECIMAL(10,2)", kDeclaration, "DECIMAL(10,2)"},
          {"DOUBLE PRECISION", kDeclaration, "DOUBLE PRECISION"},
          {"FLOAT", kDeclaration, "DOUBLE PRECISION"},
          {"FLOAT(24)", kDeclaration, "DOUBLE PRECISION"},
          {"[FLOAT](53)", kDeclaration, "DOUBLE PRECISION"},
          {"IMAGE", kDeclaration, "BYTEA"},
          {"[IMAGE]", kDeclaration, "BYTEA"},
          {"\"IMAGE\"", kDeclaration, "BYTEA"},
          {"INT", kDeclaration, "INT"},
          {"INT(11)", kDeclaration, "INT"},
          {"[INTEGER]", kDeclaration, "INTEGER"},
          {"MONEY", kDeclaration, "NUMERIC(19,4)"},
          {"[MONEY]", kDeclaration, "NUMERIC(19,4)"},
          {"money", kDeclaration, "numeric(19,4)"},
          {"NATIONAL CHARACTER VARYING(50)", kDeclaration, "CHARACTER VARYING(50)"},
          {"NATIONAL CHAR VARYING", kDeclaration, "CHAR VARYING(1)"},
          {"NATIONAL CHAR VARYING(MAX)", kDeclaration, "TEXT"},
          {"NATIONAL CHAR(10)", kDeclaration, "CHAR(10)"},
          {"NATIONAL TEXT", kDeclaration, "TEXT"},
          {"NATIONAL VARCHAR(10)", kDeclaration, "NATIONAL VARCHAR(10)"},
          {"NCHAR(5)", kDeclaration, "CHAR(5)"},
          {"[NCHAR](10)", kDeclaration, "CHAR(10)"},
          {"NCHAR VARYING(40)", kDeclaration, "VARCHAR(40)"},
          {"NCHAR VARYING", kDeclaration, "VARCHAR(1)"},
          {"NCHAR VARYING(MAX)", kDeclaration, "TEXT"},
          {"NTEXT", kDeclaration, "TEXT"},
          {"[NTEXT]", kDeclaration, "TEXT"},
          {"NUMERIC", kDeclaration, "NUMERIC(18,0)"},
          {"NUMERIC(12,4)", kDeclaration, "NUMERIC(12,4)"},
          {"[NUMERIC](10)", kDeclaration, "NUMERIC(10)"},
          {"NVARCHAR", kDeclaration, "VARCHAR(1)"},
          {"nvarchar", kDeclaration, "varchar(1)"},
          {"NVARCHAR(100)", kDeclaration, "VARCHAR(100)"},
          {"[NVARCHAR](50)", kDeclaration, "VARCHAR(50)"},
          {"NVARCHAR(MAX)", kDeclaration, "TEXT"},
          {"NVARCHAR(10, 2)", kDeclaration, "VARCHAR(10)"},
          {"REAL", kDeclaration, "REAL"},
          {"[REAL]", kDeclaration, "REAL"},
          {"ROWVERSION", kDeclaration, "BYTEA"},
          {"SMALLDATETIME", kDeclaration, "TIMESTAMP(0)"},
          {"[SMALLDATETIME]", kDeclaration, "TIMESTAMP(0)"},
          {"SMALLINT", kDeclaration, "SMALLINT"},
          {"[SMALLINT]", kDeclaration, "SMALLINT"},
          {"SMALLMONEY", kDeclaration, "NUMERIC(10,4)"},
          {"TEXT", kDeclaration, "TEXT"},
          {"[TEXT]", kDeclaration, "TEXT"},
          {"\"TEXT\"", kDeclaration, "TEXT"},
          {"TIME", kDeclaration, "TIME(6)"},
          {"[TIME]", kDeclaration, "TIME(6)"},
          {"TIME(7)", kDeclaration, "TIME(6)"},
          {"TIME(0)", kDeclaration, "TIME(0)"},
          {"TIME(3)", kDeclaration, "TIME(3)"},
          {"TIME WITH TIME ZONE", kDeclaration, "TIME(6) WITH TIME ZONE"},
          {"TIMESTAMP", kDeclaration, "BYTEA"},
          {"[TIMESTAMP]", kDeclaration, "BYTEA"},
          {"TINYINT", kDeclaration, "SMALLINT"},
          {"[TINYINT]", kDeclaration, "SMALLINT"},
          {"TINYINT(3)", kDeclaration, "SMALLINT"},
          {"UNIQUEIDENTIFIER", kDeclaration, "CHAR(36)"},
          {"[UNIQUEIDENTIFIER]", kDeclaration, "CHAR(36)"},
          {"VARBINARY", kDeclaration, "BYTEA"},
          {"VARBINARY(16)", kDeclaration, "BYTEA"},
          {"VARBINARY(MAX)", kDeclaration, "BYTEA"},
          {"VARCHAR", kDeclaration, "VARCHAR(1)"},
          {"[VARCHAR]", kDeclaration, "VARCHAR(1)"},
          {"VARCHAR(50)", kDeclaration, "VARCHAR(50)"},
          {"[VARCHAR](20)", kDeclaration, "VARCHAR(20)"},
          {"VARCHAR(MAX)", kDeclaration, "TEXT"},
          {"VARCHAR(10, 2)", kDeclaration, "VARCHAR(10)"},
          {"XML", kDeclaration, "XML"},
          {"[XML]", kDeclaration, "XML"},
      },
      SQL_SQLSERVER, SQL_POSTGRESQL);
}

TEST(DataTypes, TypeContextsForPostgres) {
  ExpectAll(
      {
          // A CAST or CONVERT target without a length keeps SQL Server's 30 characters.
          {"VARCHAR", kCast, "VARCHAR(30)"},
          {"NVARCHAR", kCast, "VARCHAR(30)"},
          {"CHAR", kCast, "CHAR(30)"},
          {"NCHAR", kCast, "CHAR(30)"},
          {"CHAR VARYING", kCast, "CHAR VARYING(30)"},
          {"NCHAR VARYING", kCast, "VARCHAR(30)"},
          {"NATIONAL CHAR VARYING", kCast, "CHAR VARYING(30)"},
          {"NATIONAL CHAR", kCast, "CHAR(30)"},
          {"VARCHAR(10)", kCast, "VARCHAR(10)"},
          {"CHAR(4)", kCast, "CHAR(4)"},
          {"VARCHAR(MAX)", kCast, "TEXT"},
          {"CHAR", kDeclaration, "CHAR"},
          {"VARCHAR", kColonCast, "VARCHAR(1)"},
          {"DATETIME", kCast, "TIMESTAMP(3)"},
          {"INT", kCast, "INT"},
          {"VARCHAR", kProcedureParameter, "VARCHAR(1)"},
          {"NVARCHAR(4000)", kProcedureParameter, "VARCHAR(4000)"},
          {"INT", kFunctionParameter, "INT"},
          {"DECIMAL", kProcedureParameter, "DECIMAL(18,0)"},
          {"BIGINT", kProcedureParameter, "BIGINT"},
      },
      SQL_SQLSERVER, SQL_POSTGRESQL);
}

TEST(DataTypes, SqlServerTarget) {
  ExpectAll(
      {
          {"[BIGINT]", kDeclaration, "[BIGINT]"},
          {"BIGINT(8)", kDeclaration, "BIGINT"},
          {"BINARY(0)", kDeclaration, "BINARY(1)"},
          {"DATETIME", kDeclaration, "DATETIME"},
          {"\"DATETIME\"", kDeclaration, "DATETIME"},
          {"[CHAR](10)", kDeclaration, "CHAR(10)"},
          {"[CHARACTER](10)", kDeclaration, "[CHARACTER](10)"},
          {"DECIMAL", kDeclaration, "DECIMAL"},
          {"NUM", kDeclaration, "NUMERIC"},
          {"MONEY", kDeclaration, "MONEY"},
          {"VARCHAR", kDeclaration, "VARCHAR"},
      },
      SQL_SQLSERVER, SQL_SQLSERVER);
}

TEST(DataTypes, OtherDialects) {
  struct DialectCase {
    std::string input;
    int context;
    int source;
    int target;
    std::string expected;
  } cases[] = {
      {"NUMBER(10)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "BIGINT"},
      {"NUMBER(3)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "SMALLINT"},
      {"NUMBER(2)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "SMALLINT"},
      {"NUMBER(6)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "INT"},
      {"NUMBER(10,2)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "DECIMAL(10,2)"},
      {"NUMBER(*,2)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "DECIMAL(38,2)"},
      {"NUMBER(20)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "DECIMAL(20)"},
      {"NUMBER", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"NUMBER", kProcedureParameter, SQL_ORACLE, SQL_POSTGRESQL, "INT"},
      {"NUMBER(*)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"NUMBER(10)", kDeclaration, SQL_ORACLE, SQL_ORACLE, "NUMBER(10)"},
      {"VARCHAR2(30 BYTE)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(30)"},
      {"VARCHAR2(30 CHAR)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(30)"},
      {"VARCHAR2", kProcedureParameter, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(4000)"},
      {"VARCHAR2(30)", kProcedureParameter, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(30)"},
      {"VARCHAR2(9000)", kDeclaration, SQL_ORACLE, SQL_SQLSERVER, "VARCHAR(MAX)"},
      {"NVARCHAR2(20)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(20)"},
      {"NVARCHAR2", kFunctionParameter, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(2000)"},
      {"NVARCHAR2(20)", kFunctionParameter, SQL_ORACLE, SQL_POSTGRESQL, "VARCHAR(20)"},
      {"DATE", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "TIMESTAMP(0)"},
      {"CLOB", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "TEXT"},
      {"BLOB(2 M)", kDeclaration, SQL_DB2, SQL_POSTGRESQL, "BYTEA"},
      {"NCLOB(2G)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "TEXT"},
      {"RAW(16)", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "BYTEA"},
      {"SYS_REFCURSOR", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "REFCURSOR"},
      {"ROWID", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "CHAR(10)"},
      {"BINARY_DOUBLE", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"LONG RAW", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "BYTEA"},
      {"LONG", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "TEXT"},
      {"INTERVAL DAY(3) TO SECOND", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "INTERVAL DAY TO SECOND"},
      {"INTERVAL MINUTE TO FRACTION", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "INTERVAL MINUTE TO SECOND"},
      {"LVARCHAR", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "VARCHAR(2048)"},
      {"DATETIME YEAR TO SECOND", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "TIMESTAMP(0)"},
      {"DATETIME YEAR TO DAY", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "DATE"},
      {"MONEY(16)", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "NUMERIC(16,2)"},
      {"SERIAL", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "SERIAL"},
      {"BYTE IN blobspace", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "BYTEA"},
      {"TEXT IN blobspace", kDeclaration, SQL_INFORMIX, SQL_POSTGRESQL, "TEXT"},
      {"BIT", kDeclaration, SQL_POSTGRESQL, SQL_POSTGRESQL, "BIT"},
      {"BOOL", kDeclaration, SQL_MYSQL, SQL_POSTGRESQL, "BOOL"},
      {"DOUBLE", kDeclaration, SQL_MYSQL, SQL_POSTGRESQL, "DOUBLE PRECISION"},
      {"MEDIUMINT", kDeclaration, SQL_MYSQL, SQL_SQLSERVER, "INT"},
      {"TINYTEXT", kDeclaration, SQL_MYSQL, SQL_ORACLE, "VARCHAR2(255)"},
      {"UNSIGNED INT", kDeclaration, SQL_MYSQL, SQL_POSTGRESQL, "NUMERIC(10)"},
      {"UNIQUEIDENTIFIERSTR", kDeclaration, 9, SQL_POSTGRESQL, "UUID"},
      {"BYTEINT", kDeclaration, SQL_TERADATA, SQL_POSTGRESQL, "INT"},
      {"BYTEINT", kDeclaration, SQL_TERADATA, SQL_ORACLE, "NUMBER(3)"},
      {"YEAR", kDeclaration, SQL_MYSQL, SQL_POSTGRESQL, "YEAR"},
      {"UUID", kDeclaration, SQL_POSTGRESQL, SQL_POSTGRESQL, "UUID"},
      {"TIMETZ", kDeclaration, SQL_POSTGRESQL, SQL_POSTGRESQL, "TIMETZ"},
      {"TIMESTAMPTZ", kDeclaration, SQL_POSTGRESQL, SQL_ORACLE, "TIMESTAMP WITH TIME ZONE"},
      {"XMLTYPE", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL, "XML"},
      {"INT", kDeclaration, SQL_SQLSERVER, SQL_ORACLE, "NUMBER(10)"},
      {"INT", kProcedureParameter, SQL_SQLSERVER, SQL_ORACLE, "NUMBER"},
      {"BIGINT", kDeclaration, SQL_SQLSERVER, SQL_ORACLE, "NUMBER(19)"},
      {"BIGINT", kFunctionParameter, SQL_SQLSERVER, SQL_ORACLE, "NUMBER"},
      {"CHAR(10)", kProcedureParameter, SQL_SQLSERVER, SQL_ORACLE, "CHAR"},
      {"CHAR(10 BYTE)", kDeclaration, SQL_ORACLE, SQL_ORACLE, "CHAR(10 BYTE)"},
      {"TINYINT", kDeclaration, SQL_SQLSERVER, SQL_ORACLE, "NUMBER(3)"},
      {"TINYINT", kDeclaration, SQL_SQLSERVER, SQL_MYSQL, "TINYINT UNSIGNED"},
      {"SMALLMONEY", kDeclaration, SQL_SQLSERVER, SQL_ORACLE, "NUMBER"},
      {"DATETIME", kDeclaration, SQL_SQLSERVER, SQL_MYSQL, "DATETIME(3)"},
      {"NVARCHAR", kDeclaration, SQL_SQLSERVER, SQL_ORACLE, "NVARCHAR2(1)"},
      {"VARCHAR(MAX)", kDeclaration, SQL_SQLSERVER, SQL_MYSQL, "LONGTEXT"},
      {"TIMESTAMP", kDeclaration, SQL_SQLSERVER, SQL_MYSQL, "BINARY(8)"},
  };
  for (const DialectCase& c : cases) {
    SCOPED_TRACE(c.input + " from " + std::to_string(c.source) + " to " + std::to_string(c.target));
    Result r = ConvertType(c.input, c.context, c.source, c.target);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
  }
}

TEST(DataTypes, UnknownNamesStayAsWritten) {
  for (const char* text : {"SQL_VARIANT", "HIERARCHYID", "dbo.MyType", "LOGICAL", "MEMO", "NMEMO", "SHORT"}) {
    SCOPED_TRACE(text);
    Result r = ConvertType(std::string(text) + " NOT NULL", kDeclaration);
    EXPECT_FALSE(r.recognised);
    EXPECT_EQ(r.output, std::string(text) + " NOT NULL");
    EXPECT_EQ(r.next, "NOT");  // nothing consumed
  }
}

// SYSNAME is SQL Server's NVARCHAR(128).
TEST(DataTypes, Sysname) {
  struct SysnameCase {
    const char* input;
    int target;
    const char* expected;
  };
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
    Result r = ConvertType(c.input, kDeclaration, SQL_SQLSERVER, c.target);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
  }
  // Other dialects have no such type.
  EXPECT_FALSE(ConvertType("SYSNAME", kDeclaration, SQL_ORACLE, SQL_POSTGRESQL).recognised);
}

TEST(DataTypes, NullTokenIsNoType) {
  Scan scan("INT", SQL_SQLSERVER, SQL_POSTGRESQL);
  EXPECT_FALSE(scan.parser().ParseDataType(nullptr, kDeclaration));
  EXPECT_EQ(SqlParserTestAccess::Tokens(scan.parser()).count, 0);
}

TEST(DataTypes, ReadsOnlyWhatBelongsToTheType) {
  struct ReadCase {
    std::string input;
    std::string expected;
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
    Result r = ConvertType(c.input, kDeclaration);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(r.output, c.expected);
    EXPECT_EQ(r.next, c.next);
  }
}

TEST(DataTypes, SetsDataClass) {
  struct ClassCase {
    std::string input;
    int source;
    uint8_t data_class;
    uint8_t subclass;
  } cases[] = {
      {"DATETIME", SQL_SQLSERVER, DATA_DATETIME, 1},
      {"[DATETIME]", SQL_SQLSERVER, DATA_DATETIME, 1},
      {"DATE", SQL_SQLSERVER, DATA_DATETIME, 3},
      {"DATE", SQL_ORACLE, DATA_DATETIME, 2},
      {"INT(11)", SQL_SQLSERVER, DATA_NUMBER, 5},
      {"[INTEGER]", SQL_SQLSERVER, DATA_NUMBER, 5},
      {"NVARCHAR(MAX)", SQL_SQLSERVER, DATA_STRING, 0},
      {"NVARCHAR", SQL_SQLSERVER, DATA_STRING, 0},
      {"VARCHAR", SQL_SQLSERVER, DATA_STRING, 0},
      {"NUMBER(10)", SQL_ORACLE, DATA_NUMBER, 0},
      {"BYTEINT", SQL_TERADATA, DATA_NUMBER, 5},
      {"CHAR(3)", SQL_SQLSERVER, 0, 0},
      {"BIGINT", SQL_SQLSERVER, 0, 0},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.input);
    Result r = ConvertType(c.input, kDeclaration, c.source, SQL_POSTGRESQL);
    EXPECT_EQ(r.data_class, c.data_class);
    EXPECT_EQ(r.subclass, c.subclass);
  }
}

TEST(DataTypes, UserDefinedTypes) {
  // A collection type declared earlier is marked; the name stays.
  Scan scan("t_list x", SQL_ORACLE, SQL_POSTGRESQL);
  SqlParser& p = scan.parser();
  Token* declared = p.GetNextToken();
  Token* element = p.GetNextToken();
  SqlParserTestAccess::Routine(p).collection_types.Add(declared, element);
  // The declaring token stands in for a later use of the same name.
  EXPECT_FALSE(p.ParseDataType(declared, kDeclaration));
  EXPECT_EQ(declared->data_class, DATA_USER_TYPE);
  EXPECT_EQ(declared->subclass, 11);
  SqlParserTestAccess::Routine(p).collection_types.Clear();
}

TEST(DataTypes, UserTypeForOracleTakesBaseType) {
  Scan scan("phone VARCHAR2(20) x phone", SQL_SQLSERVER, SQL_ORACLE);
  SqlParser& p = scan.parser();
  Token* name = p.GetNextToken();
  Token* base = p.GetNextToken();
  Token* last = nullptr;
  for (int i = 0; i < 3; ++i) last = p.GetNextToken();  // ( 20 )
  p.GetNextToken();                                      // x
  Token* use = p.GetNextToken();
  SqlParserTestAccess::UserTypes(p).Add(name, base, last);
  EXPECT_FALSE(p.ParseDataType(use, kDeclaration));
  scan.ReadAll();
  EXPECT_EQ(scan.Output(), "phone VARCHAR2(20) x VARCHAR2(20)");
  SqlParserTestAccess::UserTypes(p).Clear();
}

TEST(DataTypes, AnchoredTypes) {
  struct AnchorCase {
    std::string input;
    int target;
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
    Token* name = p.GetNextToken();
    Token* type = p.GetNextToken();
    EXPECT_EQ(p.ParseAnchoredType(name, type), c.handled);
    scan.ReadAll();
    EXPECT_EQ(scan.Output(), c.expected);
  }
  Scan kept("v t.c%ROWTYPE", SQL_ORACLE, SQL_POSTGRESQL);
  Token* name = kept.parser().GetNextToken();
  Token* type = kept.parser().GetNextToken();
  EXPECT_TRUE(kept.parser().ParseAnchoredType(name, type));
  kept.ReadAll();
  EXPECT_EQ(kept.Output(), "v t.c%ROWTYPE");
  EXPECT_FALSE(kept.parser().ParseAnchoredType(nullptr, type));
}

TEST(DataTypes, SuggestsTypeFromName) {
  struct SuggestCase {
    std::string name;
    int target;
    int result;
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
    TextBuffer out;
    EXPECT_EQ(scan.parser().SuggestDataType(scan.parser().GetNextToken(), &out), c.result);
    EXPECT_EQ(out.text(), c.appended);
  }
  Scan none("", SQL_SQLSERVER, SQL_SQLSERVER);
  TextBuffer out;
  EXPECT_EQ(none.parser().SuggestDataType(nullptr, &out), 0);
  EXPECT_EQ(out.text(), "");
}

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
