// The writer's table: opening it, and writing rows by statement or by bulk copy.
#include <gtest/gtest.h>

#include "MSS/mss_bapp.h"
#include "MSS/mss_bulk.h"
#include "MSS/mss_rows.h"
#include "MSS/mss_table.h"
#include "MSS/mss_w_rows_fakes.h"
#include "MSS/odb_errs.h"

namespace {

using rows_test::column;
using rows_test::make_record;
using rows_test::make_schema;
using rows_test::table_conn;

// Exercises mss_table over the fake connection, from opening it to writing, updating and deleting
// rows. A table is either opened by name, which reads its count, columns, details, identity and
// keys, or built from a schema by created(). append_record then sends an INSERT or, with fast_load
// on, passes the row to a bulk sink opened at the first row; if that opening fails, the table
// stays on INSERTs. Destroying an identity table sends IDENTITY_INSERT OFF, so some tests close it
// in an inner block before looking at what was sent.
const wchar_t kTable[] = L"[dbo].[T]";
// The text has to equal the writer's query exactly, as the fake finds answers by text. The columns
// are name, last value and increment.
const wchar_t kIdentityQuery[] =
    L"SELECT NAME AS COLUMNNAME,CAST(LAST_VALUE AS INT),CAST(INCREMENT_VALUE AS INT) FROM SYS.IDENTITY_COLUMNS WHERE "
    L"OBJECT_NAME(OBJECT_ID)='T' AND OBJECT_SCHEMA_NAME(OBJECT_ID)='dbo'";

struct table_fixture : ::testing::Test {
  // Without fast_load rows go out as INSERT statements; bulk_fixture passes true.
  explicit table_fixture(bool fast_load = false) : engine(MSS_2019, fast_load) {}

  // A table just created: identity column a, text b.
  std::unique_ptr<mss_table> created(const std::vector<t_ftd>& columns) {
    // The schema stays in the fixture because the table shares its descriptors. A second call
    // replaces it, so a table from an earlier call must be gone by then.
    schema = make_schema(columns);
    conn->answers[L"SELECT COUNT(*) FROM " + std::wstring(kTable)] = {{ole_variant(0)}};
    return std::make_unique<mss_table>(kTable, conn, *schema, nullptr);
  }
  std::vector<t_ftd> identity_columns() const { return {column(L"a", VT_I4, 4, true), column(L"b", VT_BSTR, 10)}; }

  writer_test::engine_scope engine;
  std::shared_ptr<table_conn> conn = std::make_shared<table_conn>();
  std::unique_ptr<udb_schema> schema;
};

// Opening.

TEST_F(table_fixture, OpenByNameReadsCountRowsDetailsIdentityAndKeys) {
  // The count of 2 comes from the COUNT(*) answer; the rowset itself is left empty.
  conn->add_table(kTable, L"T", L"dbo", {column(L"id", VT_I4, 4), column(L"v", VT_BSTR, 10)}, 2);
  // The word identity in the type name is what marks the column, and so sets b_identity.
  conn->answers[mss_column_details_text(L"T", L"dbo")] = {{ole_variant(L"id"), ole_variant(L"int identity")}};
  // The last value 10 becomes the seed and 2 the increment.
  conn->answers[kIdentityQuery] = {{ole_variant(L"id"), ole_variant(10), ole_variant(2)}};
  conn->pk_rows[L"T"] = {{L"pk", 1, L"id"}};
  udb_relationships relationships;
  mss_table table(kTable, conn, 0, &relationships);
  // The order is part of the check. Keys are read through the catalogue calls and so don't appear
  // among the sent texts.
  EXPECT_EQ(conn->sent, (std::vector<std::wstring>{L"SELECT COUNT(*) FROM [dbo].[T]", L"SELECT * FROM [dbo].[T]",
                                                   mss_column_details_text(L"T", L"dbo"), kIdentityQuery}));
  EXPECT_EQ(table.n_records, 2u);
  EXPECT_EQ(table.schema.size(), 2u);
  EXPECT_TRUE(table.b_identity);
  EXPECT_EQ(table.schema.seed, 10);
  EXPECT_EQ(table.schema.increment, 2);
  ASSERT_EQ(table.indexes.size(), 1u);
  // The primary key is the table's one index, so the unique index is at position 0.
  EXPECT_EQ(table.n_u_index, 0);
}

// Bits act in combination: 0x61 and 0x21 differ by 0x40 alone, and that bit turns off the reading
// of keys there, yet 0x40 by itself still reads them. Identity is skipped in both modes that
// contain 0x21.
TEST_F(table_fixture, OpenModesDecideKeysAndIdentity) {
  struct mode_case {
    int32_t mode;
    bool keys;
    bool identity;
  };
  for (const mode_case& c :
       {mode_case{0x61, false, false}, mode_case{0x21, true, false}, mode_case{0x40, true, true}}) {
    SCOPED_TRACE(c.mode);
    // A new connection for each mode, so that catalogue calls of the previous case don't count.
    conn = std::make_shared<table_conn>();
    conn->add_table(kTable, L"T", L"dbo", {column(L"id", VT_I4, 4)});
    conn->answers[mss_column_details_text(L"T", L"dbo")] = {{ole_variant(L"id"), ole_variant(L"int identity")}};
    mss_table table(kTable, conn, c.mode, nullptr);
    EXPECT_EQ(!conn->catalogue_calls.empty(), c.keys);
    EXPECT_EQ(table.b_identity, c.identity);
  }
}

TEST_F(table_fixture, IdentityOfOneAndOneKeepsTheDefaults) {
  conn->add_table(kTable, L"T", L"dbo", {column(L"id", VT_I4, 4)});
  conn->answers[kIdentityQuery] = {{ole_variant(L"id"), ole_variant(1), ole_variant(1)}};
  mss_table table(kTable, conn, MSS_OPEN_NO_KEYS, nullptr);
  EXPECT_EQ(table.schema.seed, 1);
  EXPECT_EQ(table.schema.increment, 1);
}

TEST_F(table_fixture, TableNotFoundIsOpenedAgainUnderDbo) {
  conn->add_table(kTable, L"T", L"dbo", {column(L"id", VT_I4, 4)});
  // The count under the first name is answered, so the "not found" error comes from the rowset
  // query. The table then takes the dbo name as its own.
  conn->answers[L"SELECT COUNT(*) FROM [sales].[T]"] = {{ole_variant(0)}};
  conn->missing.insert(L"SELECT * FROM [sales].[T]");
  mss_table table(L"[sales].[T]", conn, MSS_OPEN_NO_KEYS, nullptr);
  EXPECT_EQ(table.table_name, kTable);
  EXPECT_EQ(table.schema.size(), 1u);
}

// A refusal other than "table not found" is not retried and reaches the caller.
TEST_F(table_fixture, OtherOpenFailuresPass) {
  conn->add_table(kTable, L"T", L"dbo", {column(L"id", VT_I4, 4)});
  conn->refused.insert(L"SELECT * FROM [dbo].[T]");
  EXPECT_THROW(mss_table(kTable, conn, 0, nullptr), odb_exception);
}

// The end is judged by position against n_records, not by fetched rows: the rowset is empty, yet
// with a count of 1 the first position is not the end. After reset the new count of 0 makes
// position 0 the end.
TEST_F(table_fixture, EndIsTheCountAndResetCountsAgain) {
  conn->add_table(kTable, L"T", L"dbo", {column(L"id", VT_I4, 4)}, 1);
  mss_table table(kTable, conn, MSS_OPEN_NO_KEYS, nullptr);
  EXPECT_FALSE(table.is_eof());
  table.next();
  EXPECT_TRUE(table.is_eof());
  conn->answers[L"SELECT COUNT(*) FROM [dbo].[T]"] = {{ole_variant(0)}};
  table.reset();
  EXPECT_TRUE(table.is_eof());
}

TEST_F(table_fixture, QueryIsCountedAsASubquery) {
  conn->answers[L"select 1"] = {{ole_variant(1)}};
  // The query text is wrapped as a subquery to get its count, so it must be valid in that place.
  conn->answers[L"SELECT COUNT(*) FROM (select 1) as query"] = {{ole_variant(1)}};
  mss_table table(L"q", L"select 1", conn, 0, nullptr);
  EXPECT_EQ(table.n_records, 1u);
  EXPECT_TRUE(table.is_query());
}

TEST_F(table_fixture, CreatedTableKnowsItsIdentityAndSwitchesItOff) {
  {
    std::unique_ptr<mss_table> table = created(identity_columns());
    EXPECT_TRUE(table->b_identity);
    // Equal entries mean that the table refers to the descriptors of the schema it was given.
    EXPECT_EQ(table->schema[0], (*schema)[0]);
  }
  // OFF is sent when the table is destroyed at the end of the block, even though no row was
  // inserted.
  EXPECT_EQ(conn->sent_starting(L"SET IDENTITY_INSERT"),
            std::vector<std::wstring>{L"SET IDENTITY_INSERT [dbo].[T] OFF;"});
}

// Statement road.

TEST_F(table_fixture, InsertTextsFollowTheSchema) {
  // Values follow the schema's column order, whatever the record's order, and names match without
  // regard to case: {b, A} becomes ([a], [b]). Each INSERT carries its own ON in the same text,
  // and a quote in a value is doubled.
  std::unique_ptr<mss_table> table = created(identity_columns());
  table->append_record(make_record({{L"b", ole_variant(L"x")}, {L"A", ole_variant(1)}}));
  table->append_record(make_record({{L"a", ole_variant(2)}, {L"b", ole_variant(L"O'Hara")}}));
  EXPECT_EQ(conn->sent_starting(L"SET"),
            (std::vector<std::wstring>{
                L"SET IDENTITY_INSERT [dbo].[T] ON;INSERT INTO [dbo].[T]([a], [b]) VALUES( 1, N'x')",
                L"SET IDENTITY_INSERT [dbo].[T] ON;INSERT INTO [dbo].[T]([a], [b]) VALUES( 2, N'O''Hara')"}));
  EXPECT_EQ(table->n_records, 2u);
}

// A closing bracket in a name is doubled, so the rest of the name stays inside the identifier.
TEST_F(table_fixture, NamesAreBracketed) {
  std::unique_ptr<mss_table> table = created({column(L"x]; DROP TABLE y; --", VT_I4, 4)});
  table->append_record(make_record({{L"x]; DROP TABLE y; --", ole_variant(1)}}));
  EXPECT_EQ(conn->sent.back(), L"INSERT INTO [dbo].[T]([x]]; DROP TABLE y; --]) VALUES( 1)");
}

TEST_F(table_fixture, StructureMismatchSendsNothing) {
  std::unique_ptr<mss_table> table = created(identity_columns());
  // Creating the table may already have sent texts, so the checks compare with this count.
  size_t before = conn->sent.size();
  // One record lacks a column, one has a column too many, and one has the right number but an
  // unknown name, which a check of the sizes alone would let pass.
  const std::vector<udb_record> records = {
      make_record({{L"a", ole_variant(1)}}),
      make_record({{L"a", ole_variant(1)}, {L"b", ole_variant(L"x")}, {L"c", ole_variant(3)}}),
      make_record({{L"a", ole_variant(1)}, {L"zz", ole_variant(L"x")}}),
  };
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      table->append_record(records[i]);
      // A non-fatal failure, so the remaining records are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), "The structure of data source does not conform to the destination table.");
      EXPECT_EQ(e.level(), 0);
    }
  }
  EXPECT_EQ(conn->sent.size(), before);
  EXPECT_EQ(table->n_records, 0u);
}

// The length is checked before anything is sent: 20 bytes for a column of 10 are refused, while
// exactly 10 pass.
TEST_F(table_fixture, BinaryValueLongerThanItsColumnIsRefused) {
  std::unique_ptr<mss_table> table = created({column(L"bin", VT_ARRAY_UI1, 10)});
  std::vector<uint8_t> bytes(20, 0xAB);
  size_t before = conn->sent.size();
  try {
    table->append_record(make_record({{L"bin", ole_variant(uint32_t(bytes.size()), bytes.data())}}));
    FAIL() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "Value of column 'bin' does not fit the destination column.");
    EXPECT_EQ(e.level(), 0);
  }
  EXPECT_EQ(conn->sent.size(), before);
  table->append_record(make_record({{L"bin", ole_variant(uint32_t(10), bytes.data())}}));
  EXPECT_EQ(conn->sent.size(), before + 1);
}

// The row is counted after the server has taken it, so a failed INSERT leaves n_records at 0.
TEST_F(table_fixture, ServerFailureOfAnInsertPasses) {
  std::unique_ptr<mss_table> table = created({column(L"a", VT_I4, 4)});
  conn->refused_prefixes = {L"INSERT"};
  EXPECT_THROW(table->append_record(make_record({{L"a", ole_variant(1)}})), odb_exception);
  EXPECT_EQ(table->n_records, 0u);
}

// Updates and deletes.

TEST_F(table_fixture, UpdateByKey) {
  std::unique_ptr<mss_table> table = created(identity_columns());
  // The key is matched as a despite the spelling A, and zz, which the table doesn't have, is left
  // out of the statement.
  udb_record record = make_record({{L"A", ole_variant(1)}, {L"b", ole_variant(L"y")}, {L"zz", ole_variant(3)}});
  table->update(record);
  // Without a key there is no condition to find the row by, so update returns without sending
  // anything, rather than changing the whole table.
  EXPECT_TRUE(conn->sent_starting(L"UPDATE").empty());
  table->add_index(udb_index(L"pk", true, true, {L"a"}));
  table->update(record);
  EXPECT_EQ(conn->sent_starting(L"UPDATE"), std::vector<std::wstring>{L"UPDATE [dbo].[T] SET [b]=N'y' WHERE [A]=1"});
  conn->refused_prefixes = {L"UPDATE"};
  EXPECT_THROW(table->update(record), odb_exception);
}

TEST_F(table_fixture, UpdateByCondition) {
  std::unique_ptr<mss_table> table = created(identity_columns());
  table->add_index(udb_index(L"pk", true, true, {L"a"}));
  // An empty condition sends nothing, even though the table has a key.
  table->update(make_record({{L"a", ole_variant(1)}, {L"b", ole_variant(L"y")}}), L"");
  EXPECT_TRUE(conn->sent_starting(L"UPDATE").empty());
  // Beside b, the key column a is left out of the SET list. The next record has just A, and that
  // one is set.
  table->update(make_record({{L"a", ole_variant(1)}, {L"b", ole_variant(L"y")}}), L"[a]=1");
  table->update(make_record({{L"A", ole_variant(1)}}), L"[a]=1");
  EXPECT_EQ(conn->sent_starting(L"UPDATE"), (std::vector<std::wstring>{L"UPDATE [dbo].[T] SET [b]=N'y' WHERE [a]=1",
                                                                       L"UPDATE [dbo].[T] SET [A]=1 WHERE [a]=1"}));
  conn->refused_prefixes = {L"UPDATE"};
  EXPECT_THROW(table->update(make_record({{L"b", ole_variant(L"y")}}), L"[a]=1"), odb_exception);
}

TEST_F(table_fixture, DeleteByRecordAndByFilter) {
  std::unique_ptr<mss_table> table = created(identity_columns());
  // Columns the table knows are joined by AND in the record's order; zz is skipped.
  table->delete_key(make_record({{L"a", ole_variant(1)}, {L"zz", ole_variant(2)}, {L"b", ole_variant(L"x")}}));
  // The filter is a list of tags, each a column with its value. Values are all written as quoted
  // text, so 1 becomes '1', and the quote in it's is doubled.
  table->delete_key(std::wstring(L"<a>1</a><B>it's</B>"));
  EXPECT_EQ(conn->sent_starting(L"DELETE"),
            (std::vector<std::wstring>{L"DELETE FROM [dbo].[T] WITH (ROWLOCK) WHERE [a]=1 AND [b]=N'x'",
                                       L"DELETE FROM [dbo].[T] WITH (ROWLOCK) WHERE \"a\"='1'  and \"b\"='it''s' "}));
  conn->refused_prefixes = {L"DELETE"};
  EXPECT_THROW(table->delete_key(make_record({{L"a", ole_variant(1)}})), odb_exception);
}

// Bulk road.

struct bulk_fixture : table_fixture {
  bulk_fixture() : table_fixture(true) {}
  // Each table's sink records; the last one opened is kept here.
  void give_sinks() {
    // The sink is handed over as a unique_ptr, so last_sink is a borrowed pointer: read it while
    // the table is alive. Without this opener the bulk copy can't be opened, which
    // FailedOpenSendsThisAndLaterRowsByInsert relies on.
    conn->bulk_opener = [this](const std::wstring&, const udb_schema& columns) {
      auto sink = std::make_unique<recording_bulk_sink>(mss_bulk_columns(columns, mss_bulk_env::from_engine()));
      last_sink = sink.get();
      return sink;
    };
  }
  recording_bulk_sink* last_sink = nullptr;
};

// Three rows share one opening of the sink. No IDENTITY_INSERT is sent up to here, although a is
// an identity column.
TEST_F(bulk_fixture, RowsGoToTheSinkAndCountOnce) {
  give_sinks();
  std::unique_ptr<mss_table> table = created(identity_columns());
  for (int i = 1; i <= 3; ++i) table->append_record(make_record({{L"a", ole_variant(i)}, {L"b", ole_variant(L"x")}}));
  EXPECT_EQ(table->n_records, 3u);
  EXPECT_EQ(conn->bulk_opens, 1);
  ASSERT_NE(last_sink, nullptr);
  EXPECT_EQ(last_sink->rows.size(), 3u);
  EXPECT_TRUE(conn->sent_starting(L"INSERT").empty());
  EXPECT_TRUE(conn->sent_starting(L"SET IDENTITY_INSERT").empty());
}

TEST_F(bulk_fixture, CallersRecordKeepsItsNull) {
  give_sinks();
  // The column is NOT NULL with default 5. The sink must get a value in place of the empty one,
  // while the caller's record stays VT_EMPTY.
  std::unique_ptr<mss_table> table = created({column(L"n", VT_I4, 4, false, true, ole_variant(5))});
  udb_record record = make_record({{L"n", ole_variant()}});
  table->append_record(record);
  EXPECT_EQ(record[0]->get_type(), VT_EMPTY);
  ASSERT_EQ(last_sink->rows.size(), 1u);
  EXPECT_FALSE(last_sink->rows[0][0].is_null);
}

TEST_F(bulk_fixture, FailedRowIsNotCounted) {
  give_sinks();
  std::unique_ptr<mss_table> table = created({column(L"a", VT_I4, 4)});
  table->append_record(make_record({{L"a", ole_variant(1)}}));
  // The sink exists from the first append on, so the failure can't be arranged earlier. A failed
  // row is not a failed opening: slow_mode stays off and the row is not resent by INSERT.
  last_sink->fail_next_row = true;
  EXPECT_THROW(table->append_record(make_record({{L"a", ole_variant(2)}})), odb_exception);
  EXPECT_EQ(table->n_records, 1u);
  EXPECT_FALSE(table->slow_mode);
}

TEST_F(bulk_fixture, BinaryValueLongerThanItsColumnIsRefused) {
  give_sinks();
  std::unique_ptr<mss_table> table = created({column(L"bin", VT_ARRAY_UI1, 10)});
  std::vector<uint8_t> bytes(20, 0xAB);
  try {
    table->append_record(make_record({{L"bin", ole_variant(uint32_t(bytes.size()), bytes.data())}}));
    FAIL() << "no exception";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "Value of column 'bin' does not fit the destination column.");
    EXPECT_EQ(e.level(), 0);
  }
  // The sink is already open when the value is checked, but no part of the row reaches it.
  ASSERT_NE(last_sink, nullptr);
  EXPECT_TRUE(last_sink->rows.empty());
  EXPECT_EQ(table->n_records, 0u);
}

TEST_F(bulk_fixture, FailedOpenSendsThisAndLaterRowsByInsert) {
  {
    std::unique_ptr<mss_table> table = created(identity_columns());
    for (int i = 1; i <= 3; ++i) table->append_record(make_record({{L"a", ole_variant(i)}, {L"b", ole_variant(L"x")}}));
    // One attempt for three rows: after the failure the opening is not tried again. The row that
    // met it is sent by INSERT too, so none is lost.
    EXPECT_EQ(conn->bulk_opens, 1);
    EXPECT_TRUE(table->slow_mode);
    EXPECT_EQ(table->n_records, 3u);
    EXPECT_EQ(conn->sent_starting(L"SET IDENTITY_INSERT [dbo].[T] ON;INSERT INTO").size(), 3u);
  }
  // The block has ended, so OFF is the last text sent, after the three INSERTs.
  EXPECT_EQ(conn->sent_starting(L"SET IDENTITY_INSERT [dbo].[T] OFF;").size(), 1u);
  EXPECT_EQ(conn->sent.back(), L"SET IDENTITY_INSERT [dbo].[T] OFF;");
}

TEST_F(bulk_fixture, UnlimitedTextColumnTakesTheStatementRoad) {
  conn->bulk_opener = mss_make_bcp_opener(odb_login{});
  // Size 0 stands for text without a length limit. Neither column is an identity, so the INSERT
  // below has no SET in front.
  std::unique_ptr<mss_table> table = created({column(L"a", VT_I4, 4), column(L"t", VT_BSTR, 0)});
  table->append_record(make_record({{L"a", ole_variant(1)}, {L"t", ole_variant(L"long")}}));
  EXPECT_TRUE(table->slow_mode);
  EXPECT_EQ(conn->sent.back(), L"INSERT INTO [dbo].[T]([a], [t]) VALUES( 1, N'long')");
}

}  // namespace
