// The ODBC layer over FreeTDS against the TDS test server.
#include <gtest/gtest.h>

#include <string>

#include "MSS/odb_conn.h"
#include "MSS/odb_errs.h"
#include "MSS/odb_mdat.h"
#include "MSS/odb_recs.h"
#include "MSS/tds_fixture.h"
#include "TK/tk_test_support.h"
#include "TK/tk_utils.h"

namespace {

using tds_test::tds_server;

std::wstring wide(const std::string& text) { return tk_utf8_to_wstring(text); }

// Each test starts its own server as a local variable and connects ds_ to it. The server is
// therefore gone before the fixture's ds_ is released, and ds_ is released before init_, in
// reverse order of declaration.
class OdbOverTds : public ::testing::Test {
 protected:
  // Connects through the cascade; the private odbcinst.ini leads to FreeTDS.
  void connect(tds_server& server, const std::string& login, const std::string& password,
               const std::string& database = "") {
    init_.test_connection(ds_, wide(server.host()), wide(login), wide(password), wide(database));
  }

  odb_initializer init_;
  odb_data_source ds_;
};

TEST_F(OdbOverTds, LoginArrivesAndIsAccepted) {
  tds_server server("basics.json");
  ASSERT_TRUE(server.running()) << server.failure();
  connect(server, "u", "p", "db");
  ASSERT_TRUE(ds_);
  EXPECT_TRUE(init_.native_client);
  const auto logins = server.logins();
  // Exactly one login also shows that the first successful attempt ended the cascade.
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].user, "u");
  EXPECT_EQ(logins[0].password, "p");
  EXPECT_EQ(logins[0].database, "db");
  EXPECT_TRUE(logins[0].accepted);
}

TEST_F(OdbOverTds, PasswordsArriveIntact) {
  // These characters have a meaning in an ODBC connection string: the separator, both braces and
  // the equals sign. The last password adds a space and a non-ASCII letter in UTF-8.
  for (const char* password : {"p;w", "a}b", "{x}", "}", "sp ace=\xc3\xa9"}) {
    SCOPED_TRACE(password);
    tds_server server("basics.json", {{"u", password}});
    ASSERT_TRUE(server.running()) << server.failure();
    // A fresh server, initializer and data source for each password keep the login count at one.
    odb_data_source ds;
    odb_initializer init;
    EXPECT_NO_THROW(init.test_connection(ds, wide(server.host()), L"u", wide(password), L""));
    EXPECT_TRUE(ds);
    const auto logins = server.logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].password, password);
  }
}

TEST_F(OdbOverTds, BraceSemicolonIsRefusedBeforeConnecting) {
  // A closing brace directly followed by a semicolon is refused, although "a}b" and "p;w" each
  // pass in the test above.
  tds_server server("basics.json", {{"u", "x};y"}});
  ASSERT_TRUE(server.running()) << server.failure();
  try {
    connect(server, "u", "x};y");
    FAIL() << "connected";
  } catch (const odb_exception& e) {
    FAIL() << e.what();
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
  }
  // An empty login list proves that the refusal came before anything was sent.
  EXPECT_TRUE(server.logins().empty());
}

TEST_F(OdbOverTds, WrongPasswordIsAuthenticationFailure) {
  // The capture must exist before connecting, because the connection string is logged on the way.
  log_capture log;
  tds_server server("basics.json");
  ASSERT_TRUE(server.running()) << server.failure();
  try {
    connect(server, "u", "wrong-secret");
    FAIL() << "connected";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x80E4Du);
    EXPECT_STREQ(e.what(), "Login failed for user 'u'.");
  }
  EXPECT_FALSE(ds_);
  // The password must be masked in the log even when the login fails.
  EXPECT_EQ(log.text().find("wrong-secret"), std::string::npos);
  EXPECT_NE(log.text().find("PWD=***"), std::string::npos);
}

TEST_F(OdbOverTds, QueryReadsEveryKindOfValue) {
  tds_server server("basics.json");
  ASSERT_TRUE(server.running()) << server.failure();
  connect(server, "u", "p");
  odb_database db(L"db", ds_, 0xA1);
  auto rs = db.query(L"SELECT kinds");
  rs->reset();
  ASSERT_FALSE(rs->is_eof());
  udb_record* row = rs->get_item();
  ASSERT_EQ(row->size(), 6u);
  const std::wstring text = (*row)[0]->to_wstring();
  // One '<', 10,000 times ten digits and one '>' make 100,002 characters.
  EXPECT_EQ(text.size(), 100002u);
  EXPECT_EQ(text.substr(0, 11), L"<0123456789");
  EXPECT_EQ(text.back(), L'>');
  EXPECT_EQ((*row)[1]->get_type(), VT_I4);
  EXPECT_EQ((*row)[1]->to_long(), -7);
  EXPECT_EQ((*row)[2]->get_type(), VT_I8);
  // 9,000,000,000 does not fit in 32 bits, so a narrowed value would show here.
  EXPECT_EQ((*row)[2]->to_i8(), 9000000000LL);
  EXPECT_EQ((*row)[3]->get_type(), VT_BOOL);
  EXPECT_TRUE((*row)[3]->to_bool());
  EXPECT_EQ((*row)[4]->get_type(), VT_ARRAY_UI1);
  EXPECT_EQ((*row)[4]->get_size(), 3u);
  EXPECT_EQ((*row)[5]->to_wstring(), L"\u00e9t\u00e9 \u20ac");
  // A (max) column has no fixed length and is described by -1.
  EXPECT_EQ(rs->schema[0]->size, -1);
  rs->next();
  ASSERT_FALSE(rs->is_eof());
  // The second row is NULL in every column, and each type must map to VT_EMPTY.
  for (udb_field* field : *rs->get_item()) EXPECT_EQ(field->get_type(), VT_EMPTY) << field->name.c_str();
  rs->next();
  ASSERT_FALSE(rs->is_eof());
  row = rs->get_item();
  // In the third row the empty text stays a VT_BSTR, while the empty binary value becomes
  // VT_EMPTY.
  EXPECT_EQ((*row)[0]->get_type(), VT_BSTR);
  EXPECT_EQ((*row)[0]->to_wstring(), L"");
  EXPECT_EQ((*row)[4]->get_type(), VT_EMPTY);
  rs->next();
  EXPECT_TRUE(rs->is_eof());
  // The statement was sent once: the first reset reads the result that query already opened.
  EXPECT_EQ(server.batches(), (std::vector<std::string>{"SELECT kinds"}));
}

TEST_F(OdbOverTds, StatementErrorsMapToCodes) {
  tds_server server("basics.json");
  ASSERT_TRUE(server.running()) << server.failure();
  connect(server, "u", "p");
  odb_database db(L"db", ds_, 0xA1);
  struct Case {
    const wchar_t* sql;
    uint32_t code;
    const char* message;
  };
  // Each server error becomes one code: a missing object 0x80E37, a denied permission 0x80E09, and
  // the unanswered batch 0x80E14, the same code SQLite's syntax error gets.
  const Case cases[] = {
      {L"SELECT * FROM missing", 0x80E37, "Invalid object name 'missing'."},
      {L"SELECT name FROM secret", 0x80E09,
       "The SELECT permission was denied on the object 'secret', database 'db', schema 'dbo'."},
      {L"SELECT nothing known", 0x80E14, "No answer for this batch in the scenario."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sql);
    try {
      db.query(c.sql);
      FAIL() << "ran";
    } catch (const odb_exception& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // test_query reports the same failure as false instead of throwing, and a statement without rows
  // counts as success.
  EXPECT_FALSE(db.test_query(L"SELECT * FROM missing"));
  EXPECT_TRUE(db.test_query(L"SET NOCOUNT ON"));
}

TEST_F(OdbOverTds, TablesOfTheCatalogue) {
  tds_server server("basics.json");
  ASSERT_TRUE(server.running()) << server.failure();
  connect(server, "u", "p");
  odb_tl_meta_data tables(ds_, L"");
  std::vector<std::wstring> names;
  for (tables.reset(); !tables.is_eof(); tables.next()) {
    udb_record* row = tables.get_item();
    // Columns 1 and 2, counted from 0, are the schema and the table name of ODBC's table list.
    names.push_back((*row)[1]->to_wstring() + L"." + (*row)[2]->to_wstring());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"dbo.t1", L"sales.orders"}));
  const auto rpcs = server.rpcs();
  ASSERT_FALSE(rpcs.empty());
  EXPECT_EQ(rpcs[0].name, "sp_tables");
  // The request itself must carry the table type, so the filtering is asked of the server.
  EXPECT_NE(rpcs[0].params.find("TABLE"), std::string::npos) << rpcs[0].params;
}

TEST_F(OdbOverTds, FastLoadIsAskedBeforeConnecting) {
  tds_server server("basics.json");
  ASSERT_TRUE(server.running()) << server.failure();
  // The last argument asks for bulk copy, which has to be set on the connection before it opens.
  // Left out, as for the second connection, it is off.
  init_.test_connection(ds_, wide(server.host()), L"u", L"p", L"", true);
  ASSERT_TRUE(ds_);
  EXPECT_TRUE(ds_->bulk_copy_enabled());
  odb_data_source plain;
  init_.test_connection(plain, wide(server.host()), L"u", L"p", L"");
  EXPECT_FALSE(plain->bulk_copy_enabled());
}

}  // namespace
