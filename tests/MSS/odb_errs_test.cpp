/*
 * Checks how ODBC diagnostics become exceptions. The records of a failed call, each a state, a
 * native number and a message, are first reduced to one result code by odb_hresult_of; the
 * exception then takes that code and the same records, from which it draws its message and source.
 * Bracketed driver prefixes are cut from the message and kept as the source. Fallback texts stand
 * in where the records are absent or carry no text, and odb_check ties this to the return code of
 * a call.
 */
#include "MSS/odb_errs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

odb_diag_record rec(const char* state, int32_t native, const wchar_t* message) { return {state, native, message}; }

// The native number can decide where the state does not: state 42000 gives 0x80E14 with 102, but
// 0x80E37 with 208 and 0x80E4D with 18456. State 28000 is enough by itself, with native number 0.
// When neither is known, the kind of failure chooses: 0x80E14 for a statement, 0x84005 for a
// connection.
TEST(OdbErrors, DiagnosticsMapToCodes) {
  struct Case {
    const char* state;
    int32_t native;
    odb_failure kind;
    uint32_t code;
  };
  const Case cases[] = {
      {"28000", 18456, odb_failure::connection, 0x80E4D},
      {"42000", 18456, odb_failure::connection, 0x80E4D},
      {"28000", 0, odb_failure::statement, 0x80E4D},
      {"42000", 229, odb_failure::statement, 0x80E09},
      {"42000", 230, odb_failure::statement, 0x80E09},
      {"42000", 262, odb_failure::statement, 0x80E09},
      {"42000", 916, odb_failure::connection, 0x80E09},
      {"42000", 102, odb_failure::statement, 0x80E14},
      {"42S02", 208, odb_failure::statement, 0x80E37},
      {"42000", 208, odb_failure::statement, 0x80E37},
      {"42S01", 2714, odb_failure::statement, 0x80E3F},
      {"23000", 2627, odb_failure::statement, 0x80E2F},
      {"HY000", 0, odb_failure::statement, 0x80E14},
      {"08001", 0, odb_failure::connection, 0x84005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.native));
    odb_exception e(odb_hresult_of({rec(c.state, c.native, L"text")}, c.kind), {rec(c.state, c.native, L"text")});
    EXPECT_EQ(e.code(), c.code);
    EXPECT_EQ(e.level(), 0);
  }
}

// Order matters only among records that are recognised: the leading 01000 notice is passed over,
// the 28000 record gives the login failure, and the general 08001 after it no longer counts.
TEST(OdbErrors, TheFirstKnownRecordDecides) {
  const std::vector<odb_diag_record> records = {rec("01000", 5701, L"[FreeTDS][SQL Server]Changed database context"),
                                                rec("28000", 18456, L"[FreeTDS][SQL Server]Login failed for user 'u'."),
                                                rec("08001", 0, L"[FreeTDS][SQL Server]Unable to connect")};
  EXPECT_EQ(odb_hresult_of(records, odb_failure::connection), ODB_E_AUTH_FAILED);
  EXPECT_EQ(odb_code_of(ODB_E_ERRORSINCOMMAND), 0x80E14u);
  EXPECT_EQ(odb_code_of(ODB_E_FAIL), 0x84005u);
}

// The first record has no text, so message and source both come from the second. Its three
// prefixes are joined with slashes to form the source.
TEST(OdbErrors, MessageIsTheFirstTextWithoutPrefixes) {
  odb_exception e(ODB_E_FAIL, {rec("08S01", 20009, L""),
                               rec("08001", 0, L"[unixODBC][FreeTDS][SQL Server]Unable to connect to data source")});
  EXPECT_STREQ(e.what(), "Unable to connect to data source");
  EXPECT_EQ(e.source, L"unixODBC/FreeTDS/SQL Server");
  EXPECT_TRUE(e.has_server_text());
}

// Cutting stops at the first character outside a leading bracket pair, so [x] within the text
// survives. A bracket that is never closed counts as text and stays.
TEST(OdbErrors, PrefixesAreStrippedOnlyAtTheStart) {
  EXPECT_EQ(odb_strip_prefixes(L"[A][B]Bad [x] here"), L"Bad [x] here");
  EXPECT_EQ(odb_strip_prefixes(L"No prefix"), L"No prefix");
  EXPECT_EQ(odb_strip_prefixes(L"[open only"), L"[open only");
  EXPECT_EQ(odb_prefix_source(L"No prefix"), L"");
}

// Without records the code passed in is still kept; just the text falls back.
TEST(OdbErrors, NoRecordsGiveTheDefaultText) {
  odb_exception e(ODB_E_ERRORSINCOMMAND, {});
  EXPECT_STREQ(e.what(), "Unknown exception");
  EXPECT_EQ(e.code(), 0x80E14u);
  EXPECT_TRUE(e.source.empty());
  EXPECT_FALSE(e.has_server_text());
}

// A record holding nothing but a prefix is empty once that is cut. This gives the generic text,
// unlike an empty list, which gives "Unknown exception".
TEST(OdbErrors, RecordsWithoutTextGiveTheGenericText) {
  odb_exception e(ODB_E_FAIL, {rec("HY000", 0, L"[FreeTDS]")});
  EXPECT_EQ(std::string(e.what()), odb_generic_text());
  EXPECT_FALSE(e.has_server_text());
  // A search from position 0 that returns 0 means the text starts this way; what follows "Contact
  // to " is left open.
  EXPECT_EQ(odb_generic_text().rfind("Generic error occurred while migrating the data.\nContact to ", 0), 0u);
}

// Unlike what(), which shows one text, this joins the texts of all records with line breaks,
// prefixes cut. A record without text can still be explained by its native number, as 2627 is
// here, and an empty list gives the generic text.
TEST(OdbErrors, ErrorStringJoinsAllTexts) {
  EXPECT_EQ(odb_exception::GetErrorString({rec("23000", 2627, L"[X]one"), rec("01000", 3621, L"[X]two")}),
            L"one\ntwo");
  EXPECT_EQ(odb_exception::GetErrorString({rec("23000", 2627, L"")}),
            L"Violation of PRIMARY KEY constraint.\nCannot insert duplicate key in the table.");
  const std::string generic = odb_generic_text();
  EXPECT_EQ(odb_exception::GetErrorString({}), std::wstring(generic.begin(), generic.end()));
}

// A message given directly comes with code 0 and does not count as server text, so callers can
// tell it from a diagnostic.
TEST(OdbErrors, MessageOfTheCallersChoice) {
  odb_exception e(std::wstring(L"Cannot create table"));
  EXPECT_STREQ(e.what(), "Cannot create table");
  EXPECT_EQ(e.code(), 0u);
  EXPECT_FALSE(e.has_server_text());
  EXPECT_EQ(e.level(), 0);
}

TEST(OdbErrors, PermissionText) {
  mss_no_perm_exception e(L"u", L"db");
  EXPECT_STREQ(e.what(), "User 'u' does not have permission to access database 'db'");
  EXPECT_EQ(e.level(), 0);
}

// SQL_NO_DATA is the normal end of a fetch and SQL_SUCCESS_WITH_INFO a mere warning, so neither
// may throw.
TEST(OdbErrors, CheckPassesSuccessWarningsAndNoData) {
  for (SQLRETURN rc : {SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, SQL_NO_DATA}) {
    SCOPED_TRACE(rc);
    EXPECT_NO_THROW(odb_check(rc, SQL_HANDLE_STMT, SQL_NULL_HANDLE));
  }
  // A null handle has no diagnostics to read. The code therefore comes from the failure kind
  // alone, 0x84005 for a connection, and the text is the one for an empty record list.
  try {
    odb_check(SQL_ERROR, SQL_HANDLE_DBC, SQL_NULL_HANDLE, odb_failure::connection);
    FAIL() << "no exception";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x84005u);
    EXPECT_STREQ(e.what(), "Unknown exception");
  }
}

}  // namespace
