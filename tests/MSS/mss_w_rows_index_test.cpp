// Indexes and foreign keys of the create side.
#include <gtest/gtest.h>

#include "MSS/mss_db.h"
#include "MSS/mss_index.h"
#include "MSS/mss_w_rows_fakes.h"
#include "MSS/odb_errs.h"

namespace {

using rows_test::column;
using rows_test::make_schema;
using rows_test::table_conn;

// Drives mss_writer_database against a fake connection and judges it by the statements it sends. A
// test first stores the answers to the catalogue questions, then calls create_index,
// create_indexes or create_relationships, then compares the recorded texts, with the SELECTs
// filtered out. Answers are found by exact text, so they must be in place before the call and
// match the writer's wording to the letter. Failures surface either as exceptions or through the
// report_error callback, which the fixture collects in reports.
const wchar_t kConstraintQuery[] = L"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_NAME=";
const wchar_t kIndexQuery[] = L"SELECT COUNT(*) FROM SYS.INDEXES WHERE NAME=";

// Member order matters: the engine version is set before the connection and the database exist,
// and db takes conn in its initializer, so conn has to be declared above it.
struct index_fixture : ::testing::Test {
  explicit index_fixture(mss_version version = MSS_2019) : engine(version) {}
  writer_test::engine_scope engine;
  std::shared_ptr<table_conn> conn = std::make_shared<table_conn>();
  mss_writer_database db{L"db", 0, conn};
  std::unique_ptr<udb_schema> schema =
      make_schema({column(L"a", VT_I4, 4), column(L"b", VT_BSTR, 10), column(L"n450", VT_BSTR, 450),
                   column(L"n451", VT_BSTR, 451), column(L"flag", VT_BOOL, 1), column(L"blob", VT_ARRAY_UI1, 0)});
  std::vector<std::pair<std::wstring, std::string>> reports;

  void SetUp() override {
    // The callback captures the fixture, so a database that borrows it, as in
    // OrphanedRowsAreNamed, adds to the same reports vector.
    db.report_error = [this](const std::wstring& prefix, const tk_exception& e) {
      reports.emplace_back(prefix, e.message());
    };
  }
  // Count 0 means the name is free, 1 that it is taken. The name goes in single quotes after the
  // query's closing equals sign, e.g. ...NAME='ix'.
  void known(const std::wstring& query, const std::wstring& name, int count) {
    conn->answers[query + std::wstring(L"'") + name + L"'"] = {{ole_variant(count)}};
  }
  // The statements sent, without the catalogue questions.
  std::vector<std::wstring> statements() const {
    std::vector<std::wstring> out;
    for (const std::wstring& s : conn->sent)
      if (s.rfind(L"SELECT", 0) != 0) out.push_back(s);
    return out;
  }
};

// A free name is used as the constraint name. An empty name and a taken one (pk2, count 1) both
// lead to a key without a CONSTRAINT clause, so a name clash costs the name and not the key.
TEST_F(index_fixture, PrimaryKeyNamedWhenTheNameIsFree) {
  known(kConstraintQuery, L"pk", 0);
  db.create_index(L"T", *schema, udb_index(L"pk", true, true, {L"a"}));
  db.create_index(L"T", *schema, udb_index(L"", true, true, {L"a", L"b"}));
  known(kConstraintQuery, L"pk2", 1);
  db.create_index(L"T", *schema, udb_index(L"pk2", true, true, {L"a"}));
  EXPECT_EQ(statements(), (std::vector<std::wstring>{
                              L"ALTER TABLE [dbo].[T] ADD CONSTRAINT [pk] PRIMARY KEY NONCLUSTERED([a])",
                              L"ALTER TABLE [dbo].[T] ADD PRIMARY KEY NONCLUSTERED([a], [b])",
                              L"ALTER TABLE [dbo].[T] ADD PRIMARY KEY NONCLUSTERED([a])",
                          }));
  EXPECT_TRUE(db.has_primary_key);
}

// SQL Server treats NULLs as equal in a unique index, so without the filter a second row with the
// same NULLs would be refused. Each indexed column adds its own IS NOT NULL term.
TEST_F(index_fixture, UniqueIndexGetsAFilterFrom2008) {
  known(kIndexQuery, L"ix", 0);
  db.create_index(L"T", *schema, udb_index(L"ix", true, false, {L"a", L"b"}));
  EXPECT_EQ(statements(),
            std::vector<std::wstring>{
                L"CREATE UNIQUE INDEX [ix] ON [dbo].[T]([a], [b]) WHERE [a] IS NOT NULL AND [b] IS NOT NULL"});
}

// Filtered indexes arrived with SQL Server 2008, so the same call under this version has to leave
// out the WHERE clause.
struct index_2005_fixture : index_fixture {
  index_2005_fixture() : index_fixture(MSS_2005) {}
};

TEST_F(index_2005_fixture, UniqueIndexHasNoFilterOn2005) {
  known(kIndexQuery, L"ix", 0);
  db.create_index(L"T", *schema, udb_index(L"ix", true, false, {L"a", L"b"}));
  EXPECT_EQ(statements(), std::vector<std::wstring>{L"CREATE UNIQUE INDEX [ix] ON [dbo].[T]([a], [b])"});
}

// CREATE INDEX can't go without a name as a primary key can, so an empty or taken name is replaced
// by a generated one. Just its IDX_ prefix is fixed, hence the search for the pieces around it.
TEST_F(index_fixture, UnnamedOrTakenIndexNamesAreGenerated) {
  known(kIndexQuery, L"taken", 1);
  db.create_index(L"T", *schema, udb_index(L"", false, false, {L"a"}));
  db.create_index(L"T", *schema, udb_index(L"taken", false, false, {L"a"}));
  std::vector<std::wstring> sent = statements();
  ASSERT_EQ(sent.size(), 2u);
  for (const std::wstring& s : sent) {
    SCOPED_TRACE(std::string(s.begin(), s.end()));
    EXPECT_EQ(s.rfind(L"CREATE INDEX IDX_", 0), 0u);
    EXPECT_NE(s.find(L" ON [dbo].[T]([a])"), std::wstring::npos);
  }
  // Both indexes are on the same table and column, so the generated part alone has to keep the
  // names apart.
  EXPECT_NE(sent[0], sent[1]);
}

// The unique_constraint flag turns the index into an ALTER TABLE without a filter, and its name is
// looked up among the constraints instead of SYS.INDEXES.
TEST_F(index_fixture, UniqueConstraintForm) {
  known(kConstraintQuery, L"uq", 0);
  udb_index uq(L"uq", true, false, {L"a"});
  uq.unique_constraint = true;
  db.create_index(L"T", *schema, uq);
  EXPECT_EQ(statements(), std::vector<std::wstring>{L"ALTER TABLE [dbo].[T] ADD CONSTRAINT [uq] UNIQUE ([a])"});
}

TEST_F(index_fixture, TooWideBitAndLongColumnsSkipTheIndex) {
  known(kIndexQuery, L"i", 0);
  struct skip_case {
    std::vector<std::wstring> fields;
    bool built;
  };
  // The width limit lies between 450 and 451. Column a can be indexed by itself, so in {a, flag}
  // it is the bit column that rules out the whole index. An unknown column or an empty list skips
  // the index without an exception.
  const std::vector<skip_case> cases = {
      {{L"n450"}, true},  {{L"n451"}, false},    {{L"a", L"flag"}, false},
      {{L"blob"}, false}, {{L"unknown"}, false}, {{}, false},
  };
  for (const skip_case& c : cases) {
    SCOPED_TRACE(c.fields.empty() ? std::string("no fields") : std::string(c.fields[0].begin(), c.fields[0].end()));
    // Clearing the record lets each case count its own statements.
    conn->sent.clear();
    db.create_index(L"T", *schema, udb_index(L"i", false, false, c.fields));
    EXPECT_EQ(statements().size(), c.built ? 1u : 0u);
  }
}

TEST_F(index_fixture, RefusedIndexIsLoggedAndTheNextFollows) {
  // The prefix doesn't match CREATE UNIQUE INDEX, so the first index fails and the second can
  // pass. create_indexes swallows the failure of the first and goes on.
  conn->refused_prefixes = {L"CREATE INDEX"};
  udb_indexes list;
  list.push_back(udb_index(L"", false, false, {L"a"}));
  list.push_back(udb_index(L"", true, false, {L"b"}));
  db.create_indexes(L"T", *schema, list);
  EXPECT_EQ(conn->sent_starting(L"CREATE UNIQUE INDEX").size(), 1u);
}

// Called directly, create_index lets the server's error through, and has_primary_key stays false
// because no key was made.
TEST_F(index_fixture, RefusedPrimaryKeyPassesTheErrorAndSetsNoFlag) {
  conn->refused_prefixes = {L"ALTER TABLE"};
  EXPECT_THROW(db.create_index(L"T", *schema, udb_index(L"", true, true, {L"a"})), odb_exception);
  EXPECT_FALSE(db.has_primary_key);
}

struct azure_fixture : index_fixture {
  azure_fixture() : index_fixture(MSS_AZURE) {}
};

// With no indexes given, a clustered index is put on c]1, passing over the 8000 wide first column.
// The suffix is added before bracketing, so c]1 becomes [c]]1_clust_idx] with the inner bracket
// doubled.
TEST_F(azure_fixture, TableWithoutPrimaryKeyGetsAClusteredIndex) {
  auto wide = make_schema({column(L"big", VT_BSTR, 8000), column(L"c]1", VT_I4, 4)});
  db.create_indexes(L"x]y", *wide, udb_indexes());
  EXPECT_EQ(statements(),
            std::vector<std::wstring>{L"CREATE CLUSTERED INDEX [c]]1_clust_idx] ON [dbo].[x]]y]([c]]1])"});
}

TEST_F(azure_fixture, TableWithPrimaryKeyGetsNone) {
  udb_indexes list;
  list.push_back(udb_index(L"", true, true, {L"a"}));
  db.create_indexes(L"T", *schema, list);
  EXPECT_TRUE(conn->sent_starting(L"CREATE CLUSTERED").empty());
}

// Foreign keys.

struct fk_fixture : index_fixture {
  // The base SetUp must run too, or nothing would be collected in reports. The parent P gets a
  // readable rowset; C is just listed in tables.
  void SetUp() override {
    index_fixture::SetUp();
    db.tables = {L"C", L"P"};
    conn->add_table(L"[dbo].[P]", L"P", L"dbo", {column(L"id", VT_I4, 4), column(L"k", VT_I4, 4)});
  }
  static udb_relationships list_of(const std::vector<udb_relationship>& items) {
    udb_relationships out;
    for (const udb_relationship& r : items) out.push_back(r);
    return out;
  }
  // Columns pair by position: pid refers to id and pk to k. Here pk is an ordinary column name of
  // the child.
  udb_relationship fk(const std::wstring& name, const std::wstring& rules) {
    return udb_relationship(name, L"", L"C", L"P", {L"pid", L"pk"}, {L"id", L"k"}, rules);
  }
};

// P reports no key, and a foreign key needs a unique one to refer to, so the index is sent first.
// It carries no IS NOT NULL filter, since SQL Server doesn't accept a filtered index as the
// target. The double blank comes from the rules text, which starts with its own.
TEST_F(fk_fixture, ForeignKeyGetsAUniqueParentIndexFirst) {
  db.create_relationships(list_of({fk(L"fk1", L" ON UPDATE CASCADE ON DELETE NO ACTION")}));
  EXPECT_EQ(statements(), (std::vector<std::wstring>{
                              L"CREATE UNIQUE INDEX [UIDX_id_k] ON [dbo].[P]([id], [k])",
                              L"ALTER TABLE [dbo].[C] ADD CONSTRAINT [fk1] FOREIGN KEY ([pid], [pk]) REFERENCES "
                              L"[dbo].[P]([id], [k])  ON UPDATE CASCADE ON DELETE NO ACTION",
                          }));
  EXPECT_TRUE(reports.empty());
}

TEST_F(fk_fixture, ExistingUniqueParentIndexIsKept) {
  // Two rows under one name describe a single key over id and k, in the order 1, 2. It covers the
  // referenced columns, so no index is created. The unknown rule text is dropped from the
  // statement.
  conn->pk_rows[L"P"] = {{L"pkP", 1, L"id"}, {L"pkP", 2, L"k"}};
  db.create_relationships(list_of({fk(L"", L" ON DELETE SOMETHING")}));
  EXPECT_EQ(statements(), std::vector<std::wstring>{
                              L"ALTER TABLE [dbo].[C] ADD FOREIGN KEY ([pid], [pk]) REFERENCES [dbo].[P]([id], [k])"});
}

// Nope is not in db.tables. The failure goes to report_error under the key's name, and the loop
// continues with fk1.
TEST_F(fk_fixture, MissingTableIsReportedAndTheNextFollows) {
  udb_relationship missing(L"fk0", L"", L"Nope", L"P", {L"pid"}, {L"id"}, L"");
  db.create_relationships(list_of({missing, fk(L"fk1", L"")}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, L"Foreign key 'fk0'");
  EXPECT_EQ(reports[0].second, "Can't create foreign key. Contact to support@corvantis.example for the solution.");
  EXPECT_EQ(conn->sent_starting(L"ALTER TABLE").size(), 1u);
}

TEST_F(fk_fixture, OrphanedRowsAreNamed) {
  // The server's integrity error (23000).
  struct orphan_conn : table_conn {
    void execute(const std::wstring& sql) override {
      // Recorded before the throw. CREATE UNIQUE INDEX passes, so the failure comes from the
      // foreign key itself.
      sent.push_back(sql);
      if (sql.rfind(L"ALTER TABLE", 0) == 0) throw writer_test::server_error(sql, "23000", 547);
    }
  };
  auto orphans = std::make_shared<orphan_conn>();
  // The second connection needs the same canned answers and columns, or P could not be opened
  // through it.
  orphans->answers = conn->answers;
  orphans->layouts = conn->layouts;
  mss_writer_database other(L"db", 0, orphans);
  other.tables = db.tables;
  other.report_error = db.report_error;
  other.create_relationships(list_of({fk(L"", L"")}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, L"C");
  EXPECT_EQ(reports[0].second,
            "There are orphaned records that prevent from creating foreign key. For more\ninformation see "
            "Troubleshooting article of the product documentation.");
}

// Append mode returns before any query is sent. Together with UDB_OPEN_NO_VIEWS the keys are
// created again.
TEST_F(fk_fixture, AppendModeAloneCreatesNoForeignKeys) {
  db.flags = UDB_OPEN_APPEND;
  db.create_relationships(list_of({fk(L"fk1", L"")}));
  EXPECT_TRUE(conn->sent.empty());
  db.flags = UDB_OPEN_APPEND | UDB_OPEN_NO_VIEWS;
  db.create_relationships(list_of({fk(L"fk1", L"")}));
  EXPECT_EQ(conn->sent_starting(L"ALTER TABLE").size(), 1u);
}

TEST_F(fk_fixture, GeneratedIndexNameAvoidsTakenNames) {
  udb_recordset* none = nullptr;
  EXPECT_THROW(db.gen_idx_name(none, {L"a"}), tk_mail_assertion);
  // A bare recordset that supplies append_record and holds a list of indexes for the name search.
  struct names_only : udb_recordset {
    names_only() : udb_recordset(L"") {}
    void append_record(const udb_record&) override {}
  } table;
  EXPECT_EQ(db.gen_idx_name(&table, {L"a", L"b"}), L"UIDX_a_b");
  // The clash is on the name alone: this index covers just a, yet the new name for a and b gets
  // the suffix _00000.
  table.indexes.push_back(udb_index(L"UIDX_a_b", false, false, {L"a"}));
  EXPECT_EQ(db.gen_idx_name(&table, {L"a", L"b"}), L"UIDX_a_b_00000");
}

// The lookup is case-sensitive, and a miss on the table or the field gives back the name as
// passed.
TEST(mss_w_rows_names_map, FieldNamesMapByExactKeys) {
  udb_names_map names;
  names.fn_map[L"T"] = {{L"a", L"a2"}};
  EXPECT_EQ(mss_get_fn_mapped_name(names, L"T", L"a"), L"a2");
  EXPECT_EQ(mss_get_fn_mapped_name(names, L"T", L"A"), L"A");
  EXPECT_EQ(mss_get_fn_mapped_name(names, L"U", L"a"), L"a");
}

}  // namespace
