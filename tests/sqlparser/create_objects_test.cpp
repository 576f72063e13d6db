// CREATE INDEX, VIEW, TYPE, SCHEMA, SEQUENCE, DATABASE and RULE, packages and
// DB2 storage statements, for PostgreSQL and the other targets.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::ConvertRoutine;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::ExpectConverted;

namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(CreateIndex, SqlServerIndexKindsAndClausesForPostgres) {
  const Case cases[] = {
      {"CREATE NONCLUSTERED INDEX ix ON dbo.t (a) INCLUDE (b) ON [PRIMARY]\nGO\n",
       "CREATE INDEX ix ON t (a) INCLUDE (b);\n"},
      {"CREATE UNIQUE CLUSTERED INDEX [ix_a] ON [dbo].[t] ([a] DESC, b ASC)\nGO\n",
       "CREATE UNIQUE INDEX ix_a ON t (a DESC, b ASC);\n"},
      {"CREATE CLUSTERED INDEX ix ON t (a)", "CREATE INDEX ix ON t (a);"},
      {"CREATE INDEX ix ON t (a) WHERE b IS NOT NULL AND c = 1\nGO\n",
       "CREATE INDEX ix ON t (a) WHERE b IS NOT NULL AND c = 1;\n"},
      {"CREATE UNIQUE INDEX ix ON t (a DESC, b)", "CREATE UNIQUE INDEX ix ON t (a DESC, b);"},
      {"CREATE INDEX ix ON t (a) WITH (FILLFACTOR = 80, PAD_INDEX = ON) ON [PRIMARY]\nGO\n",
       "CREATE INDEX ix ON t (a);\n"},
  };
  ExpectConverted(cases);
}

// The whole WITH list goes with the storage helper's options reader.
TEST(CreateIndex, UnknownIndexOptionsGoWithTheWholeList) {
  EXPECT_EQ(ConvertRoutine("CREATE NONCLUSTERED INDEX ix ON dbo.t (a) INCLUDE (b) WITH (SORT_IN_TEMPDB = OFF) ON "
                           "[PRIMARY]"),
            "CREATE INDEX ix ON t (a) INCLUDE (b);");
}

TEST(CreateIndex, SqlServerTargetKeepsTheIndexKind) {
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "CREATE NONCLUSTERED INDEX ix ON t (a)", SQL_SQLSERVER),
            "CREATE NONCLUSTERED INDEX ix ON t (a)");
}

TEST(CreateView, QueryAndNamesAreConverted) {
  const Case cases[] = {
      {"CREATE VIEW dbo.v AS SELECT TOP 5 a, ISNULL(b, 0) AS b FROM dbo.t\nGO\n",
       "CREATE VIEW v AS SELECT a, COALESCE(b, 0) AS b FROM t LIMIT 5;\n"},
      {"CREATE VIEW [v] (x, y) AS SELECT a, b FROM t WITH CHECK OPTION\nGO\n",
       "CREATE VIEW v (x, y) AS SELECT a, b FROM t WITH CHECK OPTION;\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateType, FromBaseTypeBecomesADomain) {
  const Case cases[] = {
      {"CREATE TYPE ssn FROM varchar(11) NOT NULL\nGO\n", "CREATE DOMAIN ssn AS varchar(11) NOT NULL;\n"},
      {"CREATE TYPE flag FROM bit;", "CREATE DOMAIN flag AS boolean;"},
  };
  ExpectConverted(cases);
}

TEST(CreateSchema, EndsWithSemicolonAndLosesGo) {
  const Case cases[] = {
      {"CREATE SCHEMA s AUTHORIZATION dbo\nGO\n", "CREATE SCHEMA s AUTHORIZATION dbo;\n"},
      {"CREATE SCHEMA s\nGO\nCREATE TABLE s.t (a INT)\nGO\n", "CREATE SCHEMA s;\n"},
  };
  ExpectConverted(cases);
}

TEST(CreateSequence, OptionsForPostgres) {
  const Case cases[] = {
      {"CREATE SEQUENCE dbo.s AS BIGINT START WITH 10 INCREMENT BY 5 NO CACHE\nGO\n",
       "CREATE SEQUENCE s AS BIGINT START WITH 10 INCREMENT BY 5;\n"},
      {"CREATE SEQUENCE s START WITH 1 MINVALUE 1 NO MAXVALUE NO CYCLE", "CREATE SEQUENCE s START WITH 1 MINVALUE 1 NO MAXVALUE NO CYCLE;"},
  };
  ExpectConverted(cases);
}

TEST(CreateRule, IsCommentedOutAsACheckConstraint) {
  const Case cases[] = {
      {"CREATE RULE r_pos AS @v > 0\nGO\n", "/* Converted to a CHECK constraint\nCREATE RULE r_pos AS @v > 0 */\n"},
      {"CREATE RULE r_s AS @v <> '*/' \nGO\n", "x"},
  };
  ExpectConverted(cases);
}

TEST(CreateOther, OtherTargets) {
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "CREATE SEQUENCE s START WITH 5", SQL_MYSQL), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "CREATE SEQUENCE [O'B] START WITH 5", SQL_MYSQL), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "CREATE TYPE ssn FROM varchar(11) NOT NULL;", SQL_ORACLE), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "CREATE SCHEMA s\nGO\n", SQL_ORACLE), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_DB2, "CREATE STOGROUP sg VOLUMES (v1, v2) VCAT cat;", SQL_POSTGRESQL), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_DB2, "CREATE AUX TABLE at IN db.ts STORES t COLUMN c;", SQL_POSTGRESQL), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_DB2, "CREATE STOGROUP sg VOLUMES (v1) VCAT cat;", SQL_DB2), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_MYSQL, "CREATE VIEW v AS SELECT a FROM t WITH READ ONLY;", SQL_MYSQL), "x");
  EXPECT_EQ(ConvertRoutineFrom(SQL_ORACLE, "CREATE UNIQUE INDEX ix ON t (a);", SQL_GREENPLUM), "x");
}

}  // namespace
