#include "UDB/udb_rs.h"

#include <gtest/gtest.h>

#include <vector>

#include "TK/tk_test_support.h"
#include "UDB/udb_fakes.h"

namespace {

// The base behaviour only.
class bare_recordset : public udb_recordset {
 public:
  bare_recordset() : udb_recordset(L"dbo.t") {}
  void append_record(const udb_record&) override {}
};

udb_record row(int id, const std::wstring& name) {
  udb_record r;
  r.push_back(new udb_field(L"ID", 4, ole_variant(id)));
  r.push_back(new udb_field(L"Name", 0, ole_variant(name)));
  return r;
}

void add_column(udb_recordset& rs, const wchar_t* name) {
  rs.schema.push_back(new t_ftd(0, name, VT_BSTR, false, false, ole_variant(), 0, L""));
}

}  // namespace

TEST(UdbRecordset, BaseOperationsAnswerNothing) {
  log_capture log;
  bare_recordset rs;
  EXPECT_EQ(rs.table_name, L"dbo.t");
  EXPECT_TRUE(rs.sql.empty());
  EXPECT_EQ(rs.n_u_index, -1);
  EXPECT_EQ(rs.schema.owns, 1);
  EXPECT_EQ(rs.n_records, 0u);
  EXPECT_EQ(rs.get_item(), nullptr);
  EXPECT_TRUE(rs.is_eof());
  EXPECT_FALSE(rs.is_query());
  rs.sql = L"select 1";
  EXPECT_TRUE(rs.is_query());
  rs.move_to(7);
  rs.update(row(1, L"a"));
  rs.update(row(1, L"a"), L"<ID>1</ID>");
  rs.next();
  rs.reset();
  rs.delete_key(L"<ID>1</ID>");
  rs.delete_key(row(1, L"a"));
  EXPECT_TRUE(log.has_line("udb_recordset::ctor(default)"));
  EXPECT_TRUE(log.has_line("udb_recordset::move_to(7)"));
  EXPECT_TRUE(log.has_line("udb_recordset::update1"));
  EXPECT_TRUE(log.has_line("udb_recordset::update2"));
}

TEST(UdbRecordset, ReadsRowsWithTheProtocol) {
  std::vector<udb_record> rows;
  rows.push_back(row(1, L"a"));
  rows.push_back(row(2, L"b"));
  udb_memory_recordset rs(std::move(rows));
  rs.append_record(row(3, L"c"));
  std::wstring seen;
  rs.reset();
  while (!rs.is_eof()) {
    udb_record* r = rs.get_item();
    ASSERT_NE(r, nullptr);
    seen += r->get_field(L"id").to_wstring() + r->get_field(L"NAME").to_wstring() + L";";
    rs.next();
  }
  EXPECT_EQ(seen, L"1a;2b;3c;");
}

TEST(UdbRecordset, TheFirstPrimaryOrUniqueIndexIsTheKey) {
  bare_recordset rs;
  rs.add_index(udb_index(L"plain", false, false, {L"a"}));
  EXPECT_EQ(rs.n_u_index, -1);
  rs.add_index(udb_index(L"uq", true, false, {L"b"}));
  EXPECT_EQ(rs.n_u_index, 1);
  rs.add_index(udb_index(L"pk", false, true, {L"c"}));
  EXPECT_EQ(rs.n_u_index, 1);
  // A name already present is refused, also for a primary key.
  rs.add_index(udb_index(L"plain", false, true, {L"d"}));
  ASSERT_EQ(rs.indexes.size(), 3u);
  EXPECT_FALSE(rs.indexes[0].primary);
}

TEST(UdbRecordset, KeyRecordCopiesTheKeyColumnsInKeyOrder) {
  bare_recordset rs;
  rs.add_index(udb_index(L"pk", false, true, {L"name", L"id"}));
  std::unique_ptr<udb_record> key = rs.get_key(row(7, L"x"));
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->size(), 2u);
  EXPECT_EQ((*key)[0]->name, L"Name");
  EXPECT_EQ((*key)[0]->to_wstring(), L"x");
  EXPECT_EQ((*key)[1]->name, L"ID");
  EXPECT_EQ((*key)[1]->size, 4u);
  EXPECT_EQ((*key)[1]->to_string(), "7");
}

TEST(UdbRecordset, KeyRecordFailures) {
  bare_recordset rs;
  try {
    rs.get_key(row(1, L"a"));
    ADD_FAILURE() << "no exception";
  } catch (const tk_mail_assertion&) {
    ADD_FAILURE() << "an assertion";
  } catch (const tk_exception& e) {
    EXPECT_EQ(e.message(), "There's no primary/unique key");
    EXPECT_EQ(e.level(), tk_level_fail);
  }

  log_capture log(3);
  rs.add_index(udb_index(L"pk", false, true, {L"ID", L"Missing"}));
  EXPECT_EQ(rs.get_key(row(1, L"a")), nullptr);
  EXPECT_EQ(log.text(), "Key field 'Missing' is not found in record\r\n");
}

TEST(UdbRecordset, FilterBecomesACondition) {
  struct filter_case {
    const wchar_t* filter;
    const wchar_t* expected;
  };
  const filter_case cases[] = {
      {L"<ID>5</ID><NAME>abc</NAME>", L"\"ID\"='5'  and \"Name\"='abc' "},
      {L"<ID>5</ID>", L"\"ID\"='5' "},
      {L"<ID></ID>", L"\"ID\"='' "},
      {L"", L""},
      {L"junk<ID>5</ID>", L"\"ID\"='5' "},
      {L"<id>5", L"\"ID\""},
      {L"<Name>O'Hara</Name>", L"\"Name\"='O''Hara' "},
      {L"<Say \"hi\">x</Say \"hi\">", L"\"Say \"\"hi\"\"\"='x' "},
  };
  bare_recordset rs;
  add_column(rs, L"ID");
  add_column(rs, L"Name");
  add_column(rs, L"Say \"hi\"");
  for (const filter_case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.filter)));
    EXPECT_EQ(rs.get_filter_subquery(c.filter), c.expected);
  }
}

TEST(UdbRecordset, FilterNamingNoColumnIsALevelZeroError) {
  bare_recordset rs;
  add_column(rs, L"ID");
  for (const wchar_t* filter : {L"<ID/>", L"<Other>1</Other>"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(filter)));
    try {
      rs.get_filter_subquery(filter);
      ADD_FAILURE() << "no exception";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), "The structure of data source does not conform to the destination table.");
      EXPECT_EQ(e.level(), tk_level_continue);
    }
  }
}

TEST(UdbRecordset, DestroyingItDeletesTheDescriptorsItOwns) {
  // Under the sanitizers a leak shows; a borrowed schema is left alone.
  auto rs = std::make_unique<bare_recordset>();
  add_column(*rs, L"ID");
  rs.reset();

  t_ftd borrowed(0, L"x", VT_I4, false, false, ole_variant(), 0, L"");
  auto borrower = std::make_unique<bare_recordset>();
  borrower->schema.owns = 0;
  borrower->schema.push_back(&borrowed);
  borrower.reset();
  EXPECT_EQ(borrowed.name, L"x");
}
