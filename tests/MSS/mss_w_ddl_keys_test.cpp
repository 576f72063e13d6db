/*
 * Checks how the indexes and relationships of a table are collected from SQL Server.
 * odb_table_init_indexes asks the connection's catalogue calls for primary keys, foreign keys and
 * statistics, then queries the included columns of the indexes. odb_table_init_indexes2 is tried
 * with the Azure version and gets its data from two statements instead. Both receive one row per
 * column and must merge rows of the same name into one entry. The results land in the table's
 * `indexes` and in a separate relationships list.
 */
#include "MSS/mss_keys.h"

#include <gtest/gtest.h>

#include "MSS/writer_fakes.h"
#include "TK/tk_excep.h"

namespace {

using writer_test::engine_scope;
using writer_test::fake_conn;
using writer_test::row;

// A recordset that drops its rows, as these tests read just its index list and key position.
class plain_table : public udb_recordset {
 public:
  explicit plain_table(const std::wstring& name) : udb_recordset(name) {}
  void append_record(const udb_record&) override {}
};

// Builds one column pair of a foreign key from C to P. A key of several columns is made by several
// rows with the same name.
writer_fk_row fk(const std::wstring& name, const std::wstring& pk_col, const std::wstring& fk_col, int32_t upd,
                 int32_t del) {
  writer_fk_row r;
  r.pk_schema = L"dbo";
  r.pk_table = L"P";
  r.pk_column = pk_col;
  r.fk_schema = L"dbo";
  r.fk_table = L"C";
  r.fk_column = fk_col;
  r.update_rule = upd;
  r.delete_rule = del;
  r.fk_name = name;
  r.pk_name = L"pk_p";
  return r;
}

TEST(OdbInitIndexes, PrimaryKeyInKeyOrderAndOtherIndexes) {
  engine_scope scope;
  fake_conn conn;
  // The key columns arrive with position 2 before position 1, and the index must still list a
  // before b.
  conn.pk_rows[L"P"] = {{L"pk_p", 2, L"b"}, {L"pk_p", 1, L"a"}};
  // The flag marks an index as non-unique, so false means unique. The primary key turns up here
  // again and must not be added twice, and "ix" and "IX" are one index with two columns.
  conn.index_rows[L"P"] = {{L"pk_p", false, 1, L"a"}, {L"pk_p", false, 2, L"b"}, {L"ux", false, 1, L"u"},
                           {L"ix", true, 1, L"x"},     {L"IX", true, 2, L"y"}};
  const std::wstring included = mss_included_columns_text(L"dbo", L"P", L"ix");
  conn.answers[included] = {row{ole_variant(L"z")}};
  plain_table table(L"[dbo].[P]");
  udb_relationships relationships;
  odb_table_init_indexes(conn, table, relationships, L"P", L"dbo");
  ASSERT_EQ(table.indexes.size(), 3u);
  EXPECT_EQ(table.indexes[0].name, L"pk_p");
  EXPECT_TRUE(table.indexes[0].primary);
  EXPECT_EQ(table.indexes[0].fields, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(table.indexes[1].name, L"ux");
  EXPECT_TRUE(table.indexes[1].unique);
  EXPECT_FALSE(table.indexes[1].primary);
  EXPECT_EQ(table.indexes[2].fields, (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_FALSE(table.indexes[2].unique);
  EXPECT_EQ(table.indexes[2].included_fields, (std::vector<std::wstring>{L"z"}));
  // n_u_index is a position in `indexes`, here that of the primary key.
  EXPECT_EQ(table.n_u_index, 0);
  EXPECT_EQ(conn.catalogue_calls, (std::vector<std::wstring>{L"primary_keys(dbo.P)", L"foreign_keys(dbo.P)",
                                                             L"statistics(dbo.P)"}));
  // The included columns take one query per index, three for the three indexes.
  EXPECT_EQ(conn.sent_starting(L"SELECT col.name").size(), 3u);
}

TEST(OdbInitIndexes, UniqueIndexBecomesKeyWithoutPrimary) {
  engine_scope scope;
  fake_conn conn;
  // There is no primary key, and the non-unique index comes first. The key position must skip it
  // and point to the unique one at position 1.
  conn.index_rows[L"P"] = {{L"ix", true, 1, L"x"}, {L"ux", false, 1, L"u"}};
  plain_table table(L"[dbo].[P]");
  udb_relationships relationships;
  odb_table_init_indexes(conn, table, relationships, L"P", L"dbo");
  ASSERT_EQ(table.indexes.size(), 2u);
  EXPECT_EQ(table.n_u_index, 1);
}

TEST(OdbInitIndexes, TwoKeyNamesAreABrokenInvariant) {
  engine_scope scope;
  fake_conn conn;
  // A table has at most one primary key, so two names in its rows raise an assertion instead of
  // being merged.
  conn.pk_rows[L"P"] = {{L"pk1", 1, L"a"}, {L"pk2", 2, L"b"}};
  plain_table table(L"[dbo].[P]");
  udb_relationships relationships;
  EXPECT_THROW(odb_table_init_indexes(conn, table, relationships, L"P", L"dbo"), tk_mail_assertion);
}

TEST(OdbInitIndexes, ForeignKeysMergedWithRules) {
  struct Case {
    bool view_owned;
    const wchar_t* pk_table;
    const wchar_t* fk_table;
  };
  // The view_owned setting decides whether table names in a relationship stand alone or carry
  // their schema, as in "P" against "dbo.P".
  const Case cases[] = {{true, L"P", L"C"}, {false, L"dbo.P", L"dbo.C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view_owned);
    engine_scope scope;
    scope.engine.view_owned = c.view_owned;
    fake_conn conn;
    // The third row of fk1 names the key column a again. The whole pair is dropped, cc included,
    // so both field lists keep two entries and still correspond by position.
    conn.fk_rows[L"P"] = {fk(L"fk1", L"a", L"ca", 0, 2), fk(L"fk1", L"b", L"cb", 0, 2), fk(L"fk1", L"a", L"cc", 0, 2),
                          fk(L"fk2", L"a", L"da", 1, 3), fk(L"fk3", L"a", L"ea", -1, -1)};
    plain_table table(L"[dbo].[P]");
    udb_relationships relationships;
    odb_table_init_indexes(conn, table, relationships, L"P", L"dbo");
    // This check must be fatal, since the lines below index into the list.
    ASSERT_EQ(relationships.size(), 3u);
    const udb_relationship& r = relationships[0];
    EXPECT_EQ(r.name, L"fk1");
    EXPECT_EQ(r.pk_name, L"pk_p");
    EXPECT_EQ(r.pk_table, c.pk_table);
    EXPECT_EQ(r.fk_table, c.fk_table);
    EXPECT_EQ(r.pk_fields, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(r.fk_fields, (std::vector<std::wstring>{L"ca", L"cb"}));
    // Update rule 0 gives CASCADE and delete rule 2 gives SET NULL. For fk3 both rules are -1,
    // which adds no text at all.
    EXPECT_EQ(r.rules, L" ON UPDATE CASCADE ON DELETE SET NULL");
    EXPECT_EQ(relationships[1].rules, L" ON UPDATE NO ACTION ON DELETE SET DEFAULT");
    EXPECT_EQ(relationships[2].rules, L"");
  }
}

TEST(OdbInitIndexes, IncludedColumnsQuoted) {
  EXPECT_EQ(mss_included_columns_text(L"dbo", L"T", L"ix"),
            L"SELECT col.name FROM sys.indexes ind INNER JOIN      sys.index_columns ic ON  ind.object_id = "
            L"ic.object_id and ind.index_id = ic.index_id INNER JOIN      sys.columns col ON ic.object_id = "
            L"col.object_id and ic.column_id = col.column_id INNER JOIN      sys.tables t ON ind.object_id = "
            L"t.object_id INNER JOIN      sys.schemas sch ON t.schema_id = sch.schema_id WHERE      "
            L"ic.is_included_column=1 AND sch.name='dbo' AND t.name='T' AND ind.name='ix'");
  // Each of the three names ends up inside a quoted literal, so its apostrophe is doubled: s'
  // becomes 's'''.
  const std::wstring q = mss_included_columns_text(L"s'", L"t'", L"i'x");
  EXPECT_NE(q.find(L"sch.name='s''' AND t.name='t''' AND ind.name='i''x'"), std::wstring::npos);
}

TEST(OdbInitIndexes2, AzureIndexesAndDeclaredForeignKeys) {
  engine_scope scope(MSS_AZURE);
  fake_conn conn;
  conn.strict_queries = true;
  conn.answers[mss_azure_index_text(L"C", L"s")] = {
      row{ole_variant(L"pk_c"), ole_variant(L"id"), ole_variant(true), ole_variant(true)},
      row{ole_variant(L"PK_C"), ole_variant(L"id2"), ole_variant(true), ole_variant(true)},
      row{ole_variant(L"ix"), ole_variant(L"x"), ole_variant(false), ole_variant(false)},
  };
  // The two rows are the two column pairs of one key. Of the rule texts the first is the delete
  // rule and the second the update rule, as the expected rules text below shows.
  conn.answers[mss_azure_fk_text(L"C", L"s")] = {
      row{ole_variant(L"fk"), ole_variant(L"p1"), ole_variant(L"P"), ole_variant(L"id"), ole_variant(L"SET_NULL"),
          ole_variant(L"NO_ACTION")},
      row{ole_variant(L"fk"), ole_variant(L"p2"), ole_variant(L"P"), ole_variant(L"id2"), ole_variant(L"SET_NULL"),
          ole_variant(L"NO_ACTION")},
  };
  plain_table table(L"[s].[C]");
  udb_relationships relationships;
  odb_table_init_indexes2(conn, table, relationships, L"C", L"s");
  ASSERT_EQ(table.indexes.size(), 2u);
  EXPECT_TRUE(table.indexes[0].primary);
  // The rows "pk_c" and "PK_C" were merged without regard to case, with the columns in the order
  // of the rows.
  EXPECT_EQ(table.indexes[0].fields, (std::vector<std::wstring>{L"id", L"id2"}));
  EXPECT_FALSE(table.indexes[1].unique);
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0].fk_table, L"s.C");
  EXPECT_EQ(relationships[0].pk_table, L"s.P");
  // The rows carry no name for the referenced key, so it stays empty.
  EXPECT_EQ(relationships[0].pk_name, L"");
  EXPECT_EQ(relationships[0].rules, L" ON UPDATE NO ACTION ON DELETE SET NULL");
  EXPECT_EQ(relationships[0].fk_fields, (std::vector<std::wstring>{L"p1", L"p2"}));
  // This road must work through its statements alone, without the catalogue calls the other
  // function makes.
  EXPECT_TRUE(conn.catalogue_calls.empty());
}

TEST(OdbInitIndexes2, StatementsQuoteNames) {
  const std::wstring with_schema = mss_azure_index_text(L"T'", L"s'");
  EXPECT_NE(with_schema.find(L"WHERE      SCHEMA_NAME(t.schema_id)='s''' AND t.name='T''' AND t.is_ms_shipped=0 "
                             L"ORDER BY      t.name, ind.name, ind.index_id, ic.index_column_id"),
            std::wstring::npos);
  // Without a schema the condition on it is left out, and the table name follows WHERE directly.
  const std::wstring plain = mss_azure_fk_text(L"T'", L"");
  EXPECT_NE(plain.find(L"WHERE      tab1.name = 'T''' ORDER BY obj.name"), std::wstring::npos);
}

TEST(OdbInitIndexes2, FailurePassesOn) {
  engine_scope scope(MSS_AZURE);
  fake_conn conn;
  // The index statement is the one refused. Its error must pass through, so that missing rights or
  // a lost connection do not look like a table without indexes.
  conn.refused.insert(mss_azure_index_text(L"C", L""));
  plain_table table(L"C");
  udb_relationships relationships;
  EXPECT_THROW(odb_table_init_indexes2(conn, table, relationships, L"C", L""), odb_exception);
}

}  // namespace
