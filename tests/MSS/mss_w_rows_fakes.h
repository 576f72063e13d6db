// The recording writer connection with what the table writer reads besides
// rows: the columns of a rowset (by query text) and tables the server does
// not know. Helpers to describe columns and rows.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MSS/mss_cdet.h"
#include "MSS/writer_fakes.h"
#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

namespace rows_test {

using writer_test::row;

inline t_ftd column(const std::wstring& name, VARTYPE type, int32_t size = 0, bool identity = false,
                    bool not_null = false, const ole_variant& def = ole_variant(), int32_t reserved = 0) {
  return t_ftd(size, name, type, not_null, identity, def, reserved, L"");
}

// A schema that deletes its descriptors when it goes.
struct owned_schema : udb_schema {
  owned_schema() : udb_schema(1) {}
  ~owned_schema() override { reset(); }
};

// A schema owning copies of the descriptors.
inline std::unique_ptr<udb_schema> make_schema(const std::vector<t_ftd>& columns) {
  auto schema = std::make_unique<owned_schema>();
  for (const t_ftd& c : columns) schema->push_back(new t_ftd(c));
  return schema;
}

inline udb_record make_record(const std::vector<std::pair<std::wstring, ole_variant>>& cells) {
  udb_record record;
  for (const auto& [name, value] : cells) record.push_back(new udb_field(name, 0, value));
  return record;
}

class table_conn : public writer_test::fake_conn {
 public:
  // Columns the rowset of a query reports, by exact text.
  std::map<std::wstring, std::vector<t_ftd>> layouts;
  // Texts answered with "table not found" (42S02).
  std::set<std::wstring> missing;

  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override {
    if (missing.count(sql) != 0) {
      sent.push_back(sql);
      throw writer_test::server_error(sql, "42S02", 208);
    }
    std::unique_ptr<udb_recordset> rows = fake_conn::query(sql);
    auto it = layouts.find(sql);
    if (it != layouts.end())
      for (const t_ftd& c : it->second) rows->schema.push_back(new t_ftd(c));
    return rows;
  }

  // What opening a table by name reads: its count, its rows with these
  // columns and the column details (none).
  void add_table(const std::wstring& canonical, const std::wstring& table, const std::wstring& schema,
                 const std::vector<t_ftd>& columns, int count = 0) {
    answers[L"SELECT COUNT(*) FROM " + canonical] = {{ole_variant(count)}};
    answers[L"SELECT * FROM " + canonical] = {};
    layouts[L"SELECT * FROM " + canonical] = columns;
    answers[mss_column_details_text(table, schema)] = {};
  }
};

}  // namespace rows_test
