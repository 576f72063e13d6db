// Bulk sinks: opening through the writer's connection, the statement sent
// on the sink, slots, closing, and which tables get a sink.
#include <gtest/gtest.h>

#include "MSS/mss_bapp.h"
#include "MSS/writer_fakes.h"
#include "mss_w_bulk_support.h"

namespace {

using namespace bulk_test;

// A connection whose sinks are recording sinks, kept for the test to read.
struct recording_conn {
  // The opener captures `this`, so a recording_conn must stay where it was built. Moving or
  // copying it would leave the lambda writing to the old object's vectors.
  recording_conn() {
    conn.bulk_opener = [this](const std::wstring& table_name, const udb_schema& columns) {
      // The raw pointer is taken before the sink is moved into the returned pointer. The loader
      // owns the sink, so an entry of `sinks` can be read only while its loader is alive.
      auto sink = std::make_unique<recording_bulk_sink>(mss_bulk_columns(columns, new_server()));
      sinks.push_back(sink.get());
      names.push_back(table_name);
      return std::unique_ptr<bulk_sink>(std::move(sink));
    };
  }
  writer_test::fake_conn conn;
  std::vector<recording_bulk_sink*> sinks;
  std::vector<std::wstring> names;
};

// The loader starts out null and is passed to three appends. The first append opens the sink and
// fills the pointer, the next two reuse it, and so one sink and three "row" events are expected.
TEST(BulkSink, OpensOnTheFirstRowAndSendsTheSettingsOnTheSink) {
  writer_test::engine_scope engine;
  table t;
  t.add(L"id", VT_I4);
  recording_conn rc;
  std::unique_ptr<bulk_sink> loader;
  for (int i = 0; i < 3; ++i) {
    udb_record record = make_record(t, {ole_variant(i)});
    ASSERT_TRUE(mss_fast_append(loader, rc.conn, L"[dbo].[T]", t.schema, true, record));
  }
  ASSERT_EQ(rc.sinks.size(), 1u);
  EXPECT_EQ(rc.names[0], L"[dbo].[T]");
  // The close has to come before the events are read, because "done" and the statement that turns
  // IDENTITY_INSERT off are added by it.
  loader->close_table();
  EXPECT_EQ(rc.sinks[0]->events,
            (std::vector<std::wstring>{L"keep_identity",
                                       L"sql:SET QUOTED_IDENTIFIER OFF; SET IDENTITY_INSERT [dbo].[T] ON; ", L"row",
                                       L"row", L"row", L"done", L"sql:SET IDENTITY_INSERT [dbo].[T] OFF;"}));
  EXPECT_TRUE(rc.conn.sent.empty()) << "nothing goes over the writer's own connection";
}

// With the identity argument false there is no "keep_identity", no IDENTITY_INSERT in the opening
// statement and no statement after "done". No row is appended, so this is also the sequence of an
// empty load.
TEST(BulkSink, WithoutIdentityOnlyQuotedIdentifierIsSet) {
  writer_test::engine_scope engine;
  table t;
  t.add(L"id", VT_I4);
  recording_conn rc;
  std::unique_ptr<bulk_sink> loader = mss_bulk_open(rc.conn, L"[dbo].[T]", t.schema, false);
  ASSERT_TRUE(loader);
  loader->close_table();
  EXPECT_EQ(rc.sinks[0]->events, (std::vector<std::wstring>{L"sql:SET QUOTED_IDENTIFIER OFF; ", L"done"}));
}

TEST(BulkSink, ARefusedOpenWritesNothing) {
  writer_test::engine_scope engine;
  table t;
  t.add(L"id", VT_I4);
  // The append reports a failed open by returning false and leaving the loader null, not by
  // throwing. The count of 1 shows that one call makes a single attempt.
  writer_test::fake_conn conn;  // no opener: the open fails
  std::unique_ptr<bulk_sink> loader;
  udb_record record = make_record(t, {ole_variant(1)});
  EXPECT_FALSE(mss_fast_append(loader, conn, L"[dbo].[T]", t.schema, false, record));
  EXPECT_FALSE(loader);
  EXPECT_EQ(conn.bulk_opens, 1);
}

// Rows of two tables alternate on one connection object, with a loader for each table. Table A is
// appended to first, so sinks[0] belongs to A and sinks[1] to B.
TEST(BulkSink, TwoTablesLoadAtOnceOnTwoSinks) {
  writer_test::engine_scope engine;
  table a, b;
  a.add(L"x", VT_I4);
  b.add(L"y", VT_BSTR, 10, L"nvarchar");
  recording_conn rc;
  std::unique_ptr<bulk_sink> la, lb;
  for (int i = 0; i < 2; ++i) {
    udb_record ra = make_record(a, {ole_variant(i)});
    udb_record rb = make_record(b, {ole_variant(L"v")});
    ASSERT_TRUE(mss_fast_append(la, rc.conn, L"[dbo].[A]", a.schema, false, ra));
    ASSERT_TRUE(mss_fast_append(lb, rc.conn, L"[dbo].[B]", b.schema, false, rb));
  }
  la->close_table();
  lb->close_table();
  ASSERT_EQ(rc.sinks.size(), 2u);
  EXPECT_EQ(rc.sinks[0]->rows.size(), 2u);
  EXPECT_EQ(rc.sinks[1]->rows.size(), 2u);
  EXPECT_EQ(value_as<int32_t>(rc.sinks[0]->rows[1][0]), 1);
  EXPECT_EQ(rc.sinks[1]->rows[1][0].bytes, (std::vector<uint8_t>{'v', 0}));
}

// Here the sink is handed to mss_bulk_append directly, without a loader or a connection. A row the
// sink refuses surfaces as odb_exception, and `rows` stays empty.
TEST(BulkSink, ARefusedRowThrowsAndIsNotKept) {
  table t;
  t.add(L"id", VT_I4);
  recording_bulk_sink sink(mss_bulk_columns(t.schema, new_server()));
  sink.fail_next_row = true;
  udb_record record = make_record(t, {ole_variant(1)});
  EXPECT_THROW(mss_bulk_append(sink, t.schema, record, new_server()), odb_exception);
  EXPECT_TRUE(sink.rows.empty());
}

TEST(BulkSink, ARefusedFinalCommitIsReportedNotThrown) {
  recording_bulk_sink sink({bulk_column{DBTYPE_I4, 4, 0, 0, L"i"}});
  // This records "keep_identity" but sends no ON statement. It also makes the close send the OFF
  // statement, which the last check expects even though the commit was refused.
  sink.set_identity_insert(L"[dbo].[T]");
  sink.fail_done = true;
  std::vector<std::string> reports;
  mss_bulk_failure_report = [&reports](const tk_exception& e) {
    reports.push_back(std::to_string(e.level()) + ":" + e.what());
  };
  EXPECT_NO_THROW(sink.close_table());
  // The hook is global and its lambda holds a reference to the local `reports`, so it must be
  // cleared before the test ends.
  mss_bulk_failure_report = nullptr;
  EXPECT_EQ(reports, std::vector<std::string>{"0:Commit refused"});
  EXPECT_FALSE(sink.b_open_table);
  EXPECT_EQ(sink.events, (std::vector<std::wstring>{L"keep_identity", L"sql:SET IDENTITY_INSERT [dbo].[T] OFF;"}));
}

TEST(BulkSink, SlotsTakeNoMoreThanTheirSize) {
  recording_bulk_sink sink({bulk_column{DBTYPE_BYTES, 4, 0, 0, L"b"}});
  const uint8_t data[] = {1, 2, 3, 4, 5};
  // Columns count from 1, and the last argument picks one. Five bytes do not fit the 4-byte slot,
  // so nothing is bound and pending_bytes stays 0; four bytes fit exactly.
  EXPECT_FALSE(sink.bind_data2(data, 5, 1));
  EXPECT_EQ(sink.pending_bytes, 0);
  EXPECT_FALSE(sink.bind_data2(data, 1, 2)) << "no such column";
  EXPECT_TRUE(sink.bind_data2(data, 4, 1));
  // A null pointer with length 0 binds a null. It replaces the four bytes bound just before, so
  // the inserted row holds the null.
  EXPECT_TRUE(sink.bind_data2(nullptr, 0, 1));
  sink.insert_data();
  EXPECT_TRUE(sink.rows[0][0].is_null);
}

TEST(BulkSink, BindingBeforeOpenIsAnInternalError) {
  recording_bulk_sink sink({bulk_column{DBTYPE_I4, 4, 0, 0, L"i"}});
  // Closing is what makes the sink unusable here. After it, both a bind and a second close raise
  // tk_mail_assertion, so a caller must close a sink exactly once.
  sink.close_table();
  int32_t value = 1;
  EXPECT_THROW(sink.bind_data2(&value, 4, 1), tk_mail_assertion);
  EXPECT_THROW(sink.close_table(), tk_mail_assertion);
}

TEST(BulkSink, OnlyTablesOfShortColumnsGetABulkCopy) {
  // The limit is 4000 bytes a column. An nvarchar character counts as two, so 2000 characters fit
  // and 2001 do not, while varchar reaches 4000. Size 0 stands for a max column, which never fits.
  struct {
    const char* label;
    VARTYPE type;
    int32_t size;
    const wchar_t* native;
    bool fits;
  } cases[] = {
      {"nvarchar(2000)", VT_BSTR, 2000, L"nvarchar", true},
      {"nvarchar(2001)", VT_BSTR, 2001, L"nvarchar", false},
      {"nvarchar(max)", VT_BSTR, 0, L"nvarchar", false},
      {"varchar(4000)", VT_BSTR, 4000, L"varchar", true},
      {"varchar(4001)", VT_BSTR, 4001, L"varchar", false},
      {"varbinary(4000)", VT_ARRAY_UI1, 4000, L"varbinary", true},
      {"varbinary(max)", VT_ARRAY_UI1, 0, L"varbinary", false},
      {"int", VT_I4, 4, L"int", true},
      {"datetime2", VT_DATE, 8, L"datetime2", true},
      {"decimal", VT_DECIMAL, 19, L"decimal", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    table t;
    t.add(L"id", VT_I4, 4, L"int");
    t.add(L"c", c.type, c.size, c.native);
    // The int column fits, so the outcome turns on the second column: a single long column is
    // enough to keep the whole table from bulk copy.
    EXPECT_EQ(mss_bulk_fits(t.schema), c.fits);
  }
}

TEST(BulkSink, ALongTableIsRefusedBeforeAnyConnection) {
  table t;
  t.add(L"c", VT_BSTR, 0, L"nvarchar");
  odb_login login;
  login.server = L"127.0.0.1,1";
  try {
    mss_bcp_open(login, L"[dbo].[T]", t.schema, new_server());
    // Without this line a successful open would let the test pass, since the check sits in the
    // handler.
    FAIL() << "opened";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.level(), 1);
  }
}

}  // namespace
