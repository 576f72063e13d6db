// In-memory stand-ins for the database model's interfaces: a recordset over
// rows held in memory and a database that answers statements by their exact
// text and records every text it is given. Header only; any test program that
// links pellador_direct may include it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TK/tk_excep.h"
#include "UDB/udb_db.h"
#include "UDB/udb_rs.h"

// One row from (column name, value) pairs.
inline udb_record udb_make_row(const std::vector<std::pair<std::wstring, ole_variant>>& cells) {
  udb_record row;
  for (const auto& [name, value] : cells) row.push_back(new udb_field(name, 0, value));
  return row;
}

// Rows read with the usual protocol: reset, then get_item and next until is_eof.
class udb_memory_recordset : public udb_recordset {
 public:
  explicit udb_memory_recordset(std::vector<udb_record> rows, const std::wstring& sql = L"")
      : udb_recordset(L""), rows_(std::move(rows)) {
    this->sql = sql;
  }
  void append_record(const udb_record& record) override { rows_.push_back(record); }
  udb_record* get_item() override { return pos_ < rows_.size() ? &rows_[pos_] : nullptr; }
  bool is_eof() override { return pos_ >= rows_.size(); }
  void next() override { ++pos_; }
  void reset() override { pos_ = 0; }

  const std::vector<udb_record>& rows() const { return rows_; }

 private:
  std::vector<udb_record> rows_;
  size_t pos_ = 0;
};

// Answers query by exact text: with rows, or by throwing what a failure
// throws. Another text throws tk_exception "unexpected statement: ..." (level 2).
class udb_script_database : public udb_database {
 public:
  using failure = std::function<void()>;

  explicit udb_script_database(const std::wstring& name = L"db", udb_open_flags flags = UDB_OPEN_CONVERT)
      : udb_database(name, flags, 0) {}

  void answer(const std::wstring& sql, std::vector<std::vector<std::pair<std::wstring, ole_variant>>> rows) {
    std::vector<udb_record> records;
    for (const auto& cells : rows) records.push_back(udb_make_row(cells));
    answers_[sql] = std::move(records);
  }
  void fail(const std::wstring& sql, failure thrower) { failures_[sql] = std::move(thrower); }

  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override {
    statements.push_back(sql);
    if (auto f = failures_.find(sql); f != failures_.end()) {
      f->second();
      throw tk_exception(std::string("failure did not throw"), tk_level_internal);
    }
    auto a = answers_.find(sql);
    if (a == answers_.end()) {
      throw tk_exception(L"unexpected statement: " + sql, tk_level_internal);
    }
    return std::make_unique<udb_memory_recordset>(a->second, sql);
  }
  bool test_query(const std::wstring& sql) override {
    statements.push_back(sql);
    return answers_.count(sql) != 0;
  }

  std::vector<std::wstring> statements;  // every text, in order

 private:
  std::map<std::wstring, std::vector<udb_record>> answers_;
  std::map<std::wstring, failure> failures_;
};
