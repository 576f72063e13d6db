// System procedure calls: sp_addtype, sp_bindrule, sp_addextendedproperty and
// RAISE_APPLICATION_ERROR.
#include <gtest/gtest.h>

#include <string>

#include "routine_convert.h"

using testing_sqlparser::Case;
using testing_sqlparser::ConvertRoutineFrom;
using testing_sqlparser::ExpectConverted;

namespace {

// The base type may be a literal or a bare word: 'char(3)' loses its quotes, and bit becomes
// boolean. A sys. prefix on the procedure makes no difference. The name tid needs public. because
// PostgreSQL by default searches pg_catalog first, where the bare name is a built-in type.
TEST(SystemProcedures, AddTypeBecomesADomain) {
  const Case cases[] = {
      // NOT NULL is the type's columns', as for CREATE TYPE ... FROM.
      {"EXEC sp_addtype ssn, 'varchar(11)', 'NOT NULL'\nGO\n", "CREATE DOMAIN ssn AS varchar(11) /* NOT NULL */;\n \n"},
      // Without EXEC the procedure name sets the letter case.
      {"sp_addtype ssn, 'varchar(11)', 'NOT NULL'", "create domain ssn as varchar(11) /* NOT NULL */;"},
      // PostgreSQL's own name: the script's type in public.
      {"EXEC sp_addtype tid, 'varchar(6)'", "CREATE DOMAIN public.tid AS varchar(6);"},
      {"EXEC sp_addtype flag, bit, 'NULL'", "CREATE DOMAIN flag AS boolean NULL;"},
      {"EXEC sys.sp_addtype code, 'char(3)'", "CREATE DOMAIN code AS char(3);"},
  };
  ExpectConverted(cases);
}

// The condition comes from the earlier CREATE RULE, so it has to be remembered past GO until the
// bind call names a column. Each use of the rule's variable is then replaced: with 'sales.t.c',
// both @x become c. The last part of the literal is the column and the rest is the table, with dbo
// dropped and sales kept. A third argument, 'futureonly', does not change the output.
TEST(SystemProcedures, BindRuleAddsTheRuleAsACheck) {
  const Case cases[] = {
      {"CREATE RULE r_pos AS @v > 0\nGO\nEXEC sp_bindrule r_pos, 'Orders.Qty'\nGO\n",
       "/* Converted to a CHECK constraint\nCREATE RULE r_pos AS @v > 0 */\n \n"
       "ALTER TABLE Orders ADD CHECK /*r_pos*/ (Qty > 0);\n \n"},
      // The rule's "*/" cannot end the comment early; the check keeps it.
      {"CREATE RULE r_s AS @v <> '*/'\nGO\nEXEC sp_bindrule r_s, 'dbo.Orders.[Code]'\nGO\n",
       "/* Converted to a CHECK constraint\nCREATE RULE r_s AS @v <> '* /' */\n \n"
       "ALTER TABLE Orders ADD CHECK /*r_s*/ (Code <> '*/');\n \n"},
      {"CREATE RULE r_in AS @x IN ('a', 'b') OR @x IS NULL\nGO\nEXEC sp_bindrule r_in, 'sales.t.c'",
       "/* Converted to a CHECK constraint\nCREATE RULE r_in AS @x IN ('a', 'b') OR @x IS NULL */\n \n"
       "ALTER TABLE sales.t ADD CHECK /*r_in*/ (c IN ('a', 'b') OR c IS NULL);"},
      {"CREATE RULE r_pos AS @v > 0\nGO\nEXEC sp_bindrule r_pos, 'Orders.Qty', 'futureonly'",
       "/* Converted to a CHECK constraint\nCREATE RULE r_pos AS @v > 0 */\n \n"
       "ALTER TABLE Orders ADD CHECK /*r_pos*/ (Qty > 0);"},
      // A rule named by a literal is not found: no condition.
      {"EXEC sp_bindrule 'r_x', 'Orders.Qty'", "ALTER TABLE Orders ADD CHECK /*'r_x'*/;"},
      // A rule name that would end its comment.
      {"EXEC sp_bindrule [r*/x], 'Orders.Qty'", "ALTER TABLE Orders ADD CHECK /*[r* /x]*/;"},
  };
  ExpectConverted(cases);
}

// These stay procedure calls for PostgreSQL, with EXEC spelled out and the N prefix gone from the
// literals.
TEST(SystemProcedures, OtherCallsKeepTheirForm) {
  const Case cases[] = {
      {"EXEC sp_rename 'a', 'b'", "EXECUTE sp_rename 'a', 'b'"},
      {"EXEC sp_addextendedproperty N'MS_Description', N'Orders table', N'SCHEMA', N'dbo', N'TABLE', N'Orders'",
       "EXECUTE sp_addextendedproperty 'MS_Description', 'Orders table', 'SCHEMA', 'dbo', 'TABLE', 'Orders';"},
  };
  ExpectConverted(cases);
}

TEST(SystemProcedures, OtherTargetsAndSources) {
  // Given by name, the arguments can be picked out: the table comes from @level1name and the
  // comment text from @value. The N prefix stays for MySQL.
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER,
                               "EXEC sp_addextendedproperty @name = N'MS_Description', @value = N'Orders table', "
                               "@level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', "
                               "@level1name = N'Orders'",
                               SQL_MYSQL),
            "ALTER TABLE Orders COMMENT  N'Orders table';");
  // The call itself is kept for Oracle, yet the type inside its literal is still converted, from
  // varchar to varchar2.
  EXPECT_EQ(ConvertRoutineFrom(SQL_SQLSERVER, "EXEC sp_addtype ssn, 'varchar(11)', 'NOT NULL'", SQL_ORACLE),
            "EXECUTE sp_addtype ssn, 'varchar2(11)', 'NOT NULL';");
  // One source text serves both targets below, so the differences in output come from the target
  // alone.
  const std::string raise = "CREATE PROCEDURE p AS BEGIN RAISE_APPLICATION_ERROR(-20001, 'Bad value'); END;\n/\n";
  // The slash line that ends the Oracle unit must not reach the output; the dollar quote and
  // LANGUAGE clause close the routine instead.
  EXPECT_EQ(ConvertRoutineFrom(SQL_ORACLE, raise, SQL_POSTGRESQL),
            "CREATE OR REPLACE PROCEDURE p() AS $$ BEGIN RAISE 'Bad value' USING ERRCODE = '-20001'; END;\n"
            "$$ LANGUAGE plpgsql;\n");
  // RAISERROR with a message text takes no error number, so -20001 is put at the front of the
  // message; 16 is the severity and 1 the state.
  EXPECT_EQ(ConvertRoutineFrom(SQL_ORACLE, raise, SQL_SQLSERVER),
            "CREATE PROCEDURE p AS BEGIN\n SET NOCOUNT ON; RAISERROR('-20001 Bad value', 16, 1); END;\nGO\n");
}

}  // namespace
