/*
 * Checks how column descriptors become a CREATE TABLE statement, how a second pass of ALTER TABLE
 * statements refines the types, and how dropping a table updates the database's list. No server is
 * involved: a fake connection records the statements in order and can refuse them by exact text or
 * by prefix. Descriptors are gathered in a schema of pointers, turned into column descriptions and
 * then into SQL. Tests that build SQL hold an engine_scope for as long as they do so, because the
 * chosen types depend on its settings.
 */
#include "MSS/mss_tdef.h"

#include <gtest/gtest.h>

#include "MSS/writer_fakes.h"
#include "TK/tk_excep.h"

namespace {

using writer_test::engine_scope;
using writer_test::fake_conn;

// Puts the name first, where the t_ftd constructor starts with the size, and leaves both flags
// false. Tests set identity, b_not_null, precision and scale on the result afterwards.
t_ftd col(const std::wstring& name, VARTYPE type, int32_t size, const ole_variant& def = ole_variant(),
          int32_t dw_reserved = 0, const std::wstring& native = L"") {
  return t_ftd(size, name, type, false, false, def, dw_reserved, native);
}

// A schema over the test's own descriptors.
struct schema_of {
  // The pointers are taken once the vector is in its final place. Growing columns later, or
  // copying the struct, would leave the schema pointing at other or freed descriptors.
  explicit schema_of(std::vector<t_ftd> cols) : columns(std::move(cols)) {
    for (t_ftd& c : columns) schema.push_back(&c);
  }
  std::vector<t_ftd> columns;
  udb_schema schema{0};
};

class fake_db : public udb_database {
 public:
  fake_db() : udb_database(L"db", 0, 0) {}
};

TEST(OdbCreateTable, StatementAndNamesMap) {
  engine_scope scope;
  fake_conn conn;
  fake_db db;
  t_ftd id = col(L"id", VT_I4, 0);
  // An identity column gets NOT NULL even though b_not_null is false.
  id.identity = true;
  schema_of s({id, col(L"name", VT_BSTR, 50)});
  EXPECT_EQ(odb_create_table(conn, db, L"[dbo].[T]", s.schema, udb_indexes()), 0);
  // Comparing the whole list also shows that no ALTER follows: neither column has a type that
  // needs refining.
  EXPECT_EQ(conn.sent, (std::vector<std::wstring>{
                           L"CREATE TABLE [dbo].[T] (\r\n\t[id] INT IDENTITY NOT NULL,\r\n\t[name] NVARCHAR(50))"}));
  // The map is keyed by the table name as passed, brackets included.
  EXPECT_EQ(db.names_map.fn_map.count(L"[dbo].[T]"), 1u);
}

TEST(OdbCreateTable, NamesAreBracketed) {
  engine_scope scope;
  fake_conn conn;
  fake_db db;
  schema_of s({col(L"x]; DROP TABLE y; --", VT_I4, 0)});
  odb_create_table(conn, db, L"T", s.schema, udb_indexes());
  // A closing bracket inside a name is doubled, so the rest of the text stays part of the
  // identifier. A table name without a schema gets no dbo prefix here.
  EXPECT_EQ(conn.sent.at(0), L"CREATE TABLE [T] (\r\n\t[x]]; DROP TABLE y; --] INT)");
  // Cleared so that at(0) is the statement of the second call, whose name is split at the dot
  // before each half is bracketed.
  conn.sent.clear();
  odb_create_table(conn, db, L"sales.a]b", s.schema, udb_indexes());
  EXPECT_EQ(conn.sent.at(0), L"CREATE TABLE [sales].[a]]b] (\r\n\t[x]]; DROP TABLE y; --] INT)");
}

// Covers both sides of each limit: 8000 bytes still fit VARBINARY(8000) and 8001 becomes MAX, and
// for wide text the switch lies between 4000 and 4001. Size 0 also means MAX. For VT_DATE the
// marker picks the type, with 1 for date and time, 2 for date and 3 for time, and the native flag
// decides between DATETIME2(6) and DATETIME.
TEST(OdbCreateTable, ColumnTypes) {
  struct Case {
    const char* what;
    t_ftd column;
    bool native;
    const wchar_t* expected;
  };
  t_ftd numeric = col(L"c", VT_DECIMAL, 0);
  numeric.precision = 10;
  numeric.scale = 2;
  // Copied after precision and scale are set, so only the precision differs: 39 is one more than
  // SQL Server's NUMERIC allows, and the type falls back to FLOAT.
  t_ftd wide_decimal = numeric;
  wide_decimal.precision = 39;
  const Case cases[] = {
      {"smallint", col(L"c", VT_I2, 0), true, L"SMALLINT"},
      {"int", col(L"c", VT_I4, 0), true, L"INT"},
      {"float", col(L"c", VT_R8, 0), true, L"FLOAT"},
      {"money", col(L"c", VT_CY, 0), true, L"MONEY"},
      {"bit", col(L"c", VT_BOOL, 0), true, L"BIT"},
      {"tinyint", col(L"c", VT_UI1, 0), true, L"TINYINT"},
      {"bigint", col(L"c", VT_I8, 0), true, L"BIGINT"},
      {"guid", col(L"c", VT_BSTR, 36, ole_variant(), 1), true, L"UNIQUEIDENTIFIER"},
      {"numeric", numeric, true, L"NUMERIC(10,2)"},
      {"wide decimal", wide_decimal, true, L"FLOAT"},
      {"datetime2", col(L"c", VT_DATE, 0, ole_variant(), 1), true, L"DATETIME2(6)"},
      {"datetime", col(L"c", VT_DATE, 0, ole_variant(), 1), false, L"DATETIME"},
      {"date", col(L"c", VT_DATE, 0, ole_variant(), 2), true, L"DATE"},
      {"time", col(L"c", VT_DATE, 0, ole_variant(), 3), true, L"TIME(4)"},
      {"varbinary 8000", col(L"c", VT_ARRAY_UI1, 8000), true, L"VARBINARY(8000)"},
      {"varbinary 8001", col(L"c", VT_ARRAY_UI1, 8001), true, L"VARBINARY(MAX)"},
      {"varbinary 0", col(L"c", VT_BLOB, 0), true, L"VARBINARY(MAX)"},
      {"varchar 8000", col(L"c", VT_BSTR, 8000, ole_variant(), 0, L"varchar"), true, L"VARCHAR(8000)"},
      {"varchar 8001", col(L"c", VT_BSTR, 8001, ole_variant(), 0, L"varchar"), true, L"VARCHAR(MAX)"},
      {"nvarchar 4000", col(L"c", VT_BSTR, 4000), true, L"NVARCHAR(4000)"},
      {"nvarchar 4001", col(L"c", VT_BSTR, 4001), true, L"NVARCHAR(MAX)"},
      {"nvarchar 0", col(L"c", VT_BSTR, 0), true, L"NVARCHAR(MAX)"},
      {"ntext", col(L"c", VT_BSTR, 16, ole_variant(), 0, L"NTEXT"), true, L"NVARCHAR(MAX)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case because the native flag differs between cases. It must exist before
    // the descriptions are built.
    engine_scope scope(MSS_2019, true, c.native);
    schema_of s({c.column});
    const std::vector<udb_column_desc> d = odb_column_descs(s.schema, udb_indexes());
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(odb_column_type_text(d[0]), c.expected);
  }
}

TEST(OdbCreateTable, Nullability) {
  engine_scope scope;
  // Identity on a text column is ignored: it gives neither auto_increment nor NOT NULL. On the
  // VT_BOOL column below it gives both.
  t_ftd identity_text = col(L"g", VT_BSTR, 10);
  identity_text.identity = true;
  t_ftd not_null = col(L"n", VT_I4, 0);
  not_null.b_not_null = true;
  t_ftd identity_bool = col(L"b", VT_BOOL, 0);
  identity_bool.identity = true;
  schema_of s({col(L"pk", VT_I4, 0), col(L"Pk2", VT_I4, 0), col(L"u", VT_I4, 0), identity_text, not_null,
               identity_bool});
  udb_indexes indexes;
  // The index names pk2 while the column is called Pk2, and that column stays nullable. The column
  // pk, spelled alike in both, becomes NOT NULL.
  indexes.push_back(udb_index(L"pk", true, true, {L"pk", L"pk2"}));
  // A unique index that is not primary leaves its column nullable.
  indexes.push_back(udb_index(L"ux", true, false, {L"u"}));
  const std::vector<udb_column_desc> d = odb_column_descs(s.schema, indexes);
  struct Expect {
    bool auto_increment;
    bool nullable;
  };
  // One row for each column, in the order of the schema above: pk, Pk2, u, g, n, b.
  const Expect expected[] = {{false, false}, {false, true}, {false, true}, {false, true}, {false, false},
                             {true, false}};
  for (size_t i = 0; i < d.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d[i].auto_increment, expected[i].auto_increment);
    EXPECT_EQ(d[i].nullable, expected[i].nullable);
  }
}

// Each case has a single column, so its DEFAULT clause is the end of the statement. Text is cut to
// one character less than the column size: with size 3, abcdef becomes 'ab'. A number whose text
// is not plain, such as 1e300, is left out, as are defaults on identity and binary columns.
TEST(OdbCreateTable, Defaults) {
  struct Case {
    const char* what;
    t_ftd column;
    const wchar_t* clause;  // after the type; "" for none
  };
  t_ftd identity = col(L"c", VT_I4, 0, ole_variant(5));
  identity.identity = true;
  const Case cases[] = {
      {"now", col(L"c", VT_DATE, 0, ole_variant(std::wstring(L"NOW()")), 1), L" DEFAULT CURRENT_TIMESTAMP"},
      {"marked timestamp", col(L"c", VT_DATE, 0, ole_variant(), 9), L" DEFAULT CURRENT_TIMESTAMP"},
      {"getdate", col(L"c", VT_DATE, 0, ole_variant(std::wstring(L"getdate()")), 1), L" DEFAULT GETDATE()"},
      {"bool", col(L"c", VT_BOOL, 0, ole_variant(true)), L" DEFAULT 1"},
      {"text", col(L"c", VT_BSTR, 10, ole_variant(std::wstring(L"it's"))), L" DEFAULT 'it''s'"},
      {"cut text", col(L"c", VT_BSTR, 3, ole_variant(std::wstring(L"abcdef"))), L" DEFAULT 'ab'"},
      {"number", col(L"c", VT_I4, 0, ole_variant(5)), L" DEFAULT 5"},
      {"negative", col(L"c", VT_I4, 0, ole_variant(-7)), L" DEFAULT -7"},
      {"sysdate", col(L"c", VT_BSTR, 30, ole_variant(std::wstring(L"to_char(sysdate,'yyyy-mm-dd hh24:mi:ss')"))),
       L" DEFAULT CONVERT(VARCHAR(19), GETDATE(), 120)"},
      {"not plain", col(L"c", VT_R8, 0, ole_variant(1e300)), L""},
      {"identity", identity, L""},
      {"binary", col(L"c", VT_ARRAY_UI1, 10, ole_variant(std::wstring(L"0x01"))), L""},
      {"none", col(L"c", VT_I4, 0), L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_scope scope;
    fake_conn conn;
    fake_db db;
    schema_of s({c.column});
    odb_create_table(conn, db, L"[dbo].[T]", s.schema, udb_indexes());
    ASSERT_FALSE(conn.sent.empty());
    // The first statement is the CREATE; ALTER statements may follow it for some types.
    const std::wstring& sql = conn.sent[0];
    const std::wstring tail = std::wstring(c.clause) + L")";
    // Guards the subtraction below, which would wrap around if the statement were shorter than the
    // expected tail.
    ASSERT_GE(sql.size(), tail.size());
    EXPECT_EQ(sql.substr(sql.size() - tail.size()), tail) << std::string(sql.begin(), sql.end());
    // With no clause the tail is just a bracket, which an unwanted default would also end with, so
    // the word itself has to be searched for.
    if (*c.clause == 0) {
      EXPECT_EQ(sql.find(L"DEFAULT"), std::wstring::npos);
    }
  }
}

TEST(OdbCreateTable, AlterPassGoesOnAfterRefusal) {
  engine_scope scope;
  fake_conn conn;
  fake_db db;
  // Precision 50 is beyond NUMERIC, so CREATE cannot express it, and the ALTER uses the native
  // type text instead. NOT NULL is repeated there along with the type.
  t_ftd decimal = col(L"d", VT_DECIMAL, 0, ole_variant(), 0, L"decimal(50,2)");
  decimal.precision = 50;
  decimal.b_not_null = true;
  schema_of s({col(L"r", VT_R8, 0, ole_variant(), 1), decimal, col(L"g", VT_BSTR, 36, ole_variant(), 1),
               col(L"o", VT_DATE, 0, ole_variant(), 0x11)});
  // Matched by exact text, so only the first ALTER fails. The refusal must not reach the caller or
  // stop the three that follow.
  conn.refused.insert(L"ALTER TABLE [dbo].[T] ALTER COLUMN [r] REAL");
  odb_create_table(conn, db, L"[dbo].[T]", s.schema, udb_indexes());
  const std::vector<std::wstring> expected{
      L"ALTER TABLE [dbo].[T] ALTER COLUMN [r] REAL",
      L"ALTER TABLE [dbo].[T] ALTER COLUMN [d] decimal(50,2) NOT NULL",
      L"ALTER TABLE [dbo].[T] ALTER COLUMN [g] uniqueidentifier",
      L"ALTER TABLE [dbo].[T] ALTER COLUMN [o] DATETIMEOFFSET",
  };
  // The fake records a statement before refusing it, so the refused ALTER is in the list too.
  EXPECT_EQ(conn.sent_starting(L"ALTER"), expected);
}

TEST(OdbCreateTable, RefusedCreatePassesOn) {
  engine_scope scope;
  fake_conn conn;
  fake_db db;
  // This column would need an ALTER, so the single statement counted below shows that the second
  // pass is not tried after a refused CREATE.
  schema_of s({col(L"r", VT_R8, 0, ole_variant(), 1)});
  conn.refused_prefixes.push_back(L"CREATE TABLE");
  EXPECT_THROW(odb_create_table(conn, db, L"[dbo].[T]", s.schema, udb_indexes()), odb_exception);
  EXPECT_EQ(conn.sent.size(), 1u);
  // The name is entered only once the table exists.
  EXPECT_TRUE(db.names_map.fn_map.empty());
}

TEST(OdbCreateTable, SetDefValueNeedsBothArguments) {
  t_ftd c = col(L"c", VT_I4, 0);
  udb_column_desc d;
  // Either null argument is enough for the assertion; the two calls test them one at a time.
  EXPECT_THROW(odb_set_def_value(nullptr, &d), tk_mail_assertion);
  EXPECT_THROW(odb_set_def_value(&c, nullptr), tk_mail_assertion);
}

TEST(OdbDeleteTab, DropsAndForgets) {
  engine_scope scope;
  fake_conn conn;
  fake_db db;
  // The list holds the name without brackets while the call passes it with them, so the lookup has
  // to treat both spellings as the same table.
  db.tables = {L"dbo.T"};
  EXPECT_TRUE(odb_delete_tab(conn, db, L"[dbo].[T]"));
  // The return value tells whether the name was in the list, not whether the server dropped
  // anything: the second call still sends its DROP but finds no entry.
  EXPECT_FALSE(odb_delete_tab(conn, db, L"[dbo].[T]"));
  EXPECT_EQ(conn.sent, (std::vector<std::wstring>{L"DROP TABLE [dbo].[T]", L"DROP TABLE [dbo].[T]"}));
  conn.refused.insert(L"DROP TABLE [dbo].[U]");
  db.tables = {L"dbo.U"};
  EXPECT_THROW(odb_delete_tab(conn, db, L"dbo.U"), odb_exception);
  // A refused DROP leaves the entry in place, so the list keeps matching the server.
  EXPECT_EQ(db.tables.size(), 1u);
}

}  // namespace
