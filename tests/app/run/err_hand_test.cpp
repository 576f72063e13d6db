#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "MSS/odb_errs.h"
#include "app/run/err_hand.h"
#include "app/console/korvelt.h"

namespace {

class ErrorHandlerTest : public ::testing::Test {
 protected:
  korvelt_error_handler handler_{k_error_table_size, k_error_table};
};

tk_exception WithCode(const std::string& message, int level, uint32_t code) {
  tk_exception e(message, level);
  e.set_code(code);
  return e;
}

TEST_F(ErrorHandlerTest, ComposesPrefixAndTableText) {
  struct Case {
    const char* prefix;
    uint32_t code;
    const char* message;
    const char* expected;
  } cases[] = {
      {"dbo.Proc1", 0x80E4D, "provider text", "dbo.Proc1: Invalid user name or password."},
      {"dbo.Proc1", 42, "own text", "dbo.Proc1: own text"},
      {"", 42, "own text", "own text"},
      {"", 0x80E37, "x", "The specified table does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    handler_.set_prefix(std::wstring(c.prefix, c.prefix + std::char_traits<char>::length(c.prefix)));
    EXPECT_EQ(handler_.compose(WithCode(c.message, 0, c.code)), c.expected);
  }
}

// An ODBC failure the table maps keeps the server's text, which names what
// was refused or missing, on a line after the table's text.
TEST_F(ErrorHandlerTest, AMappedOdbcFailureKeepsTheServersText) {
  const std::string refused = "You are not allowed to access MS SQL database. Ask your\nsystem administrator to grant "
                              "you necessary privileges.";
  const odb_exception denied(ODB_E_PERMISSIONDENIED,
                             {{"42000", 229, L"[FreeTDS][SQL Server]The SELECT permission was denied on the object "
                                             L"'ROUTINES', database 'db', schema 'INFORMATION_SCHEMA'."}});
  handler_.set_prefix(L"dbo.p");
  EXPECT_EQ(handler_.compose(denied), "dbo.p: " + refused +
                                          "\nThe SELECT permission was denied on the object 'ROUTINES', database "
                                          "'db', schema 'INFORMATION_SCHEMA'.");
  handler_.set_prefix(L"");
  const odb_exception missing(ODB_E_NOTABLE, {{"42S02", 208, L"[FreeTDS][SQL Server]Invalid object name 't'."}});
  EXPECT_EQ(handler_.compose(missing), "The specified table does not exist.\nInvalid object name 't'.");
  const odb_exception exists(ODB_E_DUPLICATETABLEID,
                             {{"42S01", 2714, L"[FreeTDS][SQL Server]There is already an object named 't'."}});
  EXPECT_EQ(handler_.compose(exists),
            "The specified table already exists. Try to connect as database owner\nusing the appropriate checkbox on "
            "'Connect to MS SQL server' wizard page.\nThere is already an object named 't'.");
  // A failed login, a failure without the server's text, and a refusal that
  // is no ODBC failure keep the table's text alone.
  const odb_exception login(ODB_E_AUTH_FAILED, {{"28000", 18456, L"[FreeTDS][SQL Server]Login failed for user 'u'."}});
  EXPECT_EQ(handler_.compose(login), "Invalid user name or password.");
  EXPECT_EQ(handler_.compose(odb_exception(ODB_E_NOTABLE, {{"42S02", 208, L"[FreeTDS]"}})),
            "The specified table does not exist.");
  EXPECT_EQ(handler_.compose(odb_exception(ODB_E_NOTABLE, {})), "The specified table does not exist.");
  EXPECT_EQ(handler_.compose(WithCode("own text", 0, 0x80E09)), refused);
}

TEST_F(ErrorHandlerTest, TableNamesNoAddress) {
  for (uint32_t i = 0; i < k_error_table_size; ++i) {
    SCOPED_TRACE(k_error_table[i].text);
    EXPECT_EQ(std::string(k_error_table[i].text).find('@'), std::string::npos);
  }
}

TEST_F(ErrorHandlerTest, LevelZeroPrintsOnOneLineAndReturns) {
  handler_.set_prefix(L"A");
  testing::internal::CaptureStdout();
  handler_.handle(tk_exception("first\nsecond", 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error:\nA: first second\n");

  handler_.silent = true;
  testing::internal::CaptureStdout();
  handler_.handle(tk_exception("quiet", 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

using ErrorHandlerDeathTest = ErrorHandlerTest;

TEST_F(ErrorHandlerDeathTest, LevelOneEndsTheProcess) {
  EXPECT_EXIT(handler_.handle(tk_exception("bad path", 1), 0), testing::ExitedWithCode(255),
              "");
  handler_.silent = true;
  EXPECT_EXIT(handler_.handle(tk_exception("bad path", 1), 1), testing::ExitedWithCode(255), "");
}

TEST_F(ErrorHandlerDeathTest, InternalErrorIsPrintedEvenWhenSilent) {
  handler_.silent = true;
  handler_.set_prefix(L"ignored");
  EXPECT_EXIT(
      {
        handler_.handle(tk_mail_assertion("a.c", 7), 0);
      },
      testing::ExitedWithCode(255), "");
  // The text goes to standard output; check it in a child that writes it to stderr.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        handler_.handle(tk_mail_assertion("a.c", 7), 0);
      },
      testing::ExitedWithCode(255), "Internal error: Internal error: \ncode=612e635c37\n");
}

}  // namespace
