#include "app/run/vdk_script_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FindCase {
  const char* batch;
  std::vector<std::pair<std::string, std::string>> types;  // name, statement without ";\r\n"
  std::vector<bool> not_null = {};  // each type's, when given
};

TEST(ScriptTypes, FindsTheCreateTypeStatementsOfABatch) {
  const FindCase cases[] = {
      {"CREATE TYPE dbo.IdList AS TABLE (id INT NOT NULL PRIMARY KEY, name NVARCHAR(50))\r\n",
       {{"dbo.IdList", "CREATE TYPE dbo.IdList AS TABLE (id INT NOT NULL PRIMARY KEY, name NVARCHAR(50))"}}},
      // Nested parentheses, a ")" in a string or a comment, then what follows.
      {"create type [x].[T 1] as table (a DECIMAL(10, 2) CHECK (a > 0) DEFAULT ')', /* ) */ b INT) -- )\r\n"
       "GRANT EXECUTE ON TYPE::x.[T 1] TO public\r\n",
       {{"[x].[T 1]", "create type [x].[T 1] as table (a DECIMAL(10, 2) CHECK (a > 0) DEFAULT ')', /* ) */ b INT)"}}},
      // Alias types: the base type, its length and NULL or NOT NULL.
      {"CREATE TYPE dbo.Code FROM varchar(10) NOT NULL\r\nCREATE TYPE Flag FROM bit\r\nCREATE TYPE N FROM [int] NULL;",
       {{"dbo.Code", "CREATE TYPE dbo.Code FROM varchar(10) NOT NULL"},
        {"Flag", "CREATE TYPE Flag FROM bit"},
        {"N", "CREATE TYPE N FROM [int] NULL"}},
       {true, false, false}},
      // A type after an existence check keeps only its CREATE.
      {"IF TYPE_ID('dbo.Ids') IS NULL\r\n  CREATE TYPE dbo.Ids AS TABLE (id INT)\r\n",
       {{"dbo.Ids", "CREATE TYPE dbo.Ids AS TABLE (id INT)"}}},
      // A memory-optimized table type keeps its WITH (...) for the translator to drop and log.
      {"CREATE TYPE dbo.Mem AS TABLE (id INT INDEX ix NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)\r\nGRANT x\r\n",
       {{"dbo.Mem", "CREATE TYPE dbo.Mem AS TABLE (id INT INDEX ix NONCLUSTERED) WITH (MEMORY_OPTIMIZED = ON)"}}},
      {"CREATE TYPE dbo.W AS TABLE (id INT)\r\nWITH c AS (SELECT 1 AS a) SELECT a FROM c\r\n",
       {{"dbo.W", "CREATE TYPE dbo.W AS TABLE (id INT)"}}},
      // sp_addtype makes an alias type too, with or without EXEC and schema.
      {"execute sp_addtype tid     ,'varchar(6)'  ,'NOT NULL'\r\nEXEC sys.sp_addtype [Flag], bit, N'null'\r\n"
       "sp_addtype code, 'char(2)'",
       {{"tid", "execute sp_addtype tid     ,'varchar(6)'  ,'NOT NULL'"},
        {"[Flag]", "EXEC sys.sp_addtype [Flag], bit, N'null'"},
        {"code", "sp_addtype code, 'char(2)'"}},
       {true, false, false}},
      {"EXEC sp_addtype @typename = t, @phystype = 'int'\r\nEXEC sp_help 't'\r\nEXEC sp_addtype t\r\n", {}},
      // Not a type: words in strings and comments, other CREATEs, a cut-short statement.
      {"PRINT 'CREATE TYPE t FROM int' -- CREATE TYPE u FROM int\r\n/* CREATE TYPE v FROM int */", {}},
      {"CREATE TABLE t (a INT)\r\nCREATE TYPE", {}},
      {"CREATE TYPE t AS TABLE (a INT", {}},
      {"CREATE TYPE t EXTERNAL NAME a.b", {}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.batch);
    std::vector<script_type> found = find_script_types(c.batch);
    ASSERT_EQ(found.size(), c.types.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].name, c.types[i].first);
      EXPECT_EQ(found[i].text, c.types[i].second + ";\r\n");
      if (!c.not_null.empty()) EXPECT_EQ(found[i].not_null, c.not_null[i]) << found[i].name;
    }
  }
}

TEST(ScriptTypes, ALaterDefinitionReplacesAnEarlierOneInItsPlace) {
  std::vector<script_type> types = collect_script_types({
      "CREATE TYPE dbo.A FROM int\r\nCREATE TYPE B FROM int\r\n",
      "DROP TYPE a\r\nCREATE TYPE [a] FROM bigint\r\n",
  });
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].text, "CREATE TYPE [a] FROM bigint;\r\n");
  EXPECT_EQ(types[1].name, "B");
}

TEST(ScriptTypes, WrappedTypeLoadsTwice) {
  struct Case {
    const char* converted;
    const char* wrapped;
    const char* nullable_domain = "";
  };
  const Case cases[] = {
      {"CREATE DOMAIN code AS VARCHAR(10);\r\n",
       "DO $type$ BEGIN\r\nCREATE DOMAIN code AS VARCHAR(10);\r\nEXCEPTION WHEN duplicate_object THEN NULL;\r\nEND $type$;\r\n"},
      // A type made NOT NULL: a domain an earlier output made NOT NULL drops it.
      {"CREATE DOMAIN code AS VARCHAR(10) /* NOT NULL */;\r\n",
       "DO $type$ BEGIN\r\nCREATE DOMAIN code AS VARCHAR(10) /* NOT NULL */;\r\nEXCEPTION WHEN duplicate_object THEN "
       "ALTER DOMAIN public.code DROP NOT NULL;\r\nEND $type$;\r\n",
       "public.code"},
      // The tag is one the text does not hold.
      {"CREATE TYPE t AS (a VARCHAR(5) /* $type$ */);",
       "DO $type1$ BEGIN\r\nCREATE TYPE t AS (a VARCHAR(5) /* $type$ */);\r\nEXCEPTION WHEN duplicate_object THEN "
       "NULL;\r\nEND $type1$;\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_script_type(c.converted, c.nullable_domain), c.wrapped);
}

}  // namespace
