#include "MSS/odb_conn.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MSS/odb_errs.h"
#include "MSS/odb_test_env.h"
#include "TK/tk_test_support.h"

namespace {

const odb_driver_step kMicrosoft{L"ODBC Driver 18 for SQL Server", odb_driver_kind::microsoft};
const odb_driver_step kFreeTds{L"FreeTDS", odb_driver_kind::freetds};

// A local port nothing listens on: bound, then closed again.
int closed_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

TEST(OdbConnectionString, Table) {
  struct Case {
    const odb_driver_step* step;
    odb_login login;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {&kFreeTds, {L"host,1444", L"u", L"p", L"db"},
       L"Driver={FreeTDS};Server={host};Port={1444};UID={u};PWD={p};Database={db};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"", L"u", L"", L""},
       L"Driver={FreeTDS};Server={localhost};UID={u};PWD={};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"h\\inst", L"", L"ignored", L""},
       L"Driver={FreeTDS};Server={h\\inst};Trusted_Connection=yes;TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"h", L"u", L"p;w", L""},
       L"Driver={FreeTDS};Server={h};UID={u};PWD={p;w};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kFreeTds, {L"h", L"u", L"a}b", L""},
       L"Driver={FreeTDS};Server={h};UID={u};PWD={a}b};TDS_Version=7.4;ClientCharset=UTF-8"},
      {&kMicrosoft, {L"host,1444", L"u", L"a}b;c", L"d}b"},
       L"Driver={ODBC Driver 18 for SQL Server};Server={host,1444};UID={u};PWD={a}}b;c};Database={d}}b}"},
      {&kMicrosoft, {L",1444", L"", L"", L""},
       L"Driver={ODBC Driver 18 for SQL Server};Server={localhost,1444};Trusted_Connection=yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.login.server.begin(), c.login.server.end()));
    EXPECT_EQ(odb_connection_string(*c.step, c.login, false), c.expected);
  }
}

TEST(OdbConnectionString, FreeTdsRefusesBraceSemicolon) {
  for (const wchar_t* password : {L"x};y", L"};"}) {
    try {
      odb_connection_string(kFreeTds, {L"h", L"u", password, L""}, false);
      FAIL() << "accepted";
    } catch (const odb_exception&) {
      FAIL() << "wrong exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.level(), 1);
      EXPECT_EQ(std::string(e.what()).find("x};y"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("'PWD'"), std::string::npos);
    }
  }
  EXPECT_EQ(odb_brace(L"PWD", L"x};y", odb_driver_kind::microsoft), L"{x}};y}");
}

TEST(OdbConnectionString, MaskedPassword) {
  EXPECT_EQ(odb_connection_string(kFreeTds, {L"h", L"u", L"secret", L""}, true),
            L"Driver={FreeTDS};Server={h};UID={u};PWD=***;TDS_Version=7.4;ClientCharset=UTF-8");
  struct Case {
    const wchar_t* text;
    const wchar_t* masked;
  };
  const Case cases[] = {
      {L"Driver=X;PWD=secret;UID=u", L"Driver=X;PWD=***;UID=u"},
      {L"Driver=X;pwd={se}}c;ret};UID=u", L"Driver=X;pwd=***;UID=u"},
      {L"Driver=X; Password = {s;t}", L"Driver=X; Password =***"},
      {L"Driver=SQLite3;Database=/tmp/a.db", L"Driver=SQLite3;Database=/tmp/a.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text);
    EXPECT_EQ(odb_mask_connection_string(c.text), c.masked);
  }
}

TEST(OdbCascade, DefaultSteps) {
  const std::vector<odb_driver_step>& steps = odb_default_cascade();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].driver, L"ODBC Driver 18 for SQL Server");
  EXPECT_EQ(steps[1].driver, L"ODBC Driver 17 for SQL Server");
  EXPECT_EQ(steps[2].driver, L"FreeTDS");
  EXPECT_TRUE(steps[3].driver.ends_with(L"/libtdsodbc.so"));
  EXPECT_EQ(steps[1].kind, odb_driver_kind::microsoft);
  EXPECT_EQ(steps[3].kind, odb_driver_kind::freetds);
}

TEST(OdbCascade, MissingDriverMovesOnToFreeTds) {
  log_capture log;
  odb_initializer init;  // the private odbcinst.ini names a missing ODBC Driver 18
  odb_data_source ds;
  const std::wstring server = L"127.0.0.1," + std::to_wstring(closed_port());
  try {
    init.test_connection(ds, server, L"u", L"pass;word", L"db");
    FAIL() << "connected";
  } catch (const odb_exception& e) {
    EXPECT_EQ(e.code(), 0x84005u);
    EXPECT_NE(std::string(e.what()).find("connect"), std::string::npos) << e.what();
    EXPECT_NE(e.source.find(L"FreeTDS"), std::wstring::npos);
  }
  EXPECT_FALSE(ds);
  EXPECT_FALSE(init.native_client);
  const std::string text = log.text();
  EXPECT_NE(text.find("Driver={ODBC Driver 18 for SQL Server}"), std::string::npos);
  EXPECT_NE(text.find("Driver={FreeTDS}"), std::string::npos);
  EXPECT_EQ(text.find("pass"), std::string::npos);
}

// Runs in a process of its own: the driver manager keeps the first driver
// list it read. Exits 0 when the cascade reached FreeTDS by its library path.
void connect_with_only_a_missing_driver_listed() {
  setenv("ODBCSYSINI", (odb_test_ini_dir() + "/missing_only").c_str(), 1);
  log_capture log;
  odb_initializer init;
  odb_data_source ds;
  try {
    init.test_connection(ds, L"127.0.0.1," + std::to_wstring(closed_port()), L"u", L"p", L"");
  } catch (const odb_exception& e) {
    const bool by_path = log.text().find("Driver={/") != std::string::npos;
    const bool freetds = e.code() == 0x84005u && e.source.find(L"FreeTDS") != std::wstring::npos;
    std::fprintf(stderr, by_path && freetds ? "reached the library path\n" : "did not: %s\n", e.what());
    std::exit(by_path && freetds ? 0 : 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "did not: %s\n", e.what());
    std::exit(1);
  }
  std::exit(2);
}

TEST(OdbCascade, OnlyAMissingDriverListedLeadsToFreeTdsByPath) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(connect_with_only_a_missing_driver_listed(), testing::ExitedWithCode(0), "reached the library path");
}

TEST(OdbCascade, NoDriverLeftIsALevelOneError) {
  odb_initializer init({{L"/nonexistent/libnone.so", odb_driver_kind::freetds},
                        {L"No Such Driver", odb_driver_kind::microsoft}});
  odb_data_source ds;
  try {
    init.test_connection(ds, L"h", L"", L"", L"");
    FAIL() << "connected";
  } catch (const odb_exception&) {
    FAIL() << "wrong exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
    EXPECT_STREQ(e.what(),
                 "Failed to load ODBC driver for MS SQL server. You should install it\r\nto proceed with the "
                 "application.\r\n");
  }
  EXPECT_FALSE(ds);
}

TEST(OdbCascade, GenericConnectionOverSqlite) {
  temp_folder folder;
  odb_initializer init;
  init.native_client = true;
  odb_data_source ds;
  const std::string file = folder / "g.db";
  ASSERT_TRUE(init.test_generic_connection(ds, L"Driver=SQLite3;Database=" + std::wstring(file.begin(), file.end())));
  ASSERT_TRUE(ds);
  EXPECT_TRUE(ds->is_connected());
  EXPECT_FALSE(init.native_client);
  EXPECT_FALSE(ds->bulk_copy_enabled());
  odb_data_source none;
  EXPECT_FALSE(init.test_generic_connection(none, L"Driver=No Such Driver"));
  EXPECT_FALSE(none);
}

}  // namespace
