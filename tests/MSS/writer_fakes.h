// A recording writer connection for the writer's tests: statements are kept
// in the order sent; queries and catalogue calls answer from a script; a
// statement may be set to fail; bulk sinks come from the test's opener.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MSS/mss_bulk.h"
#include "MSS/mss_engine.h"
#include "MSS/mss_fakes.h"
#include "MSS/mss_wconn.h"
#include "MSS/odb_errs.h"

namespace writer_test {

using mss_test::row;

// A failure of the server as the ODBC layer reports it.
inline odb_exception server_error(const std::wstring& sql, const std::string& state = "42000", int32_t native = 102) {
  return odb_exception({{state, native, L"[FreeTDS][SQL Server]Refused: " + sql}}, odb_failure::statement);
}

class fake_conn : public writer_conn {
 public:
  // Everything sent, statements and queries alike, in order.
  std::vector<std::wstring> sent;
  // Query answers by exact text; a query without one has no rows (strict:
  // it throws).
  std::map<std::wstring, std::vector<row>> answers;
  bool strict_queries = false;
  // Statements (or queries) the server refuses, by exact text.
  std::set<std::wstring> refused;
  // Refuse every text that begins with one of these.
  std::vector<std::wstring> refused_prefixes;
  // Catalogue answers by table part.
  std::map<std::wstring, std::vector<writer_pk_row>> pk_rows;
  std::map<std::wstring, std::vector<writer_index_row>> index_rows;
  std::map<std::wstring, std::vector<writer_fk_row>> fk_rows;
  // Catalogue calls as "primary_keys(schema.table)" and the like.
  std::vector<std::wstring> catalogue_calls;
  // Opens a bulk sink; unset: the open fails. Each call is counted.
  writer_bulk_opener bulk_opener;
  int bulk_opens = 0;

  void execute(const std::wstring& sql) override {
    sent.push_back(sql);
    check(sql);
  }

  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override {
    sent.push_back(sql);
    check(sql);
    auto it = answers.find(sql);
    if (it != answers.end()) return std::make_unique<mss_test::fake_rows>(it->second);
    if (strict_queries) throw server_error(sql, "42000", 102);
    return std::make_unique<mss_test::fake_rows>(std::vector<row>{});
  }

  std::vector<writer_pk_row> primary_keys(const std::wstring& table, const std::wstring& schema) override {
    catalogue_calls.push_back(L"primary_keys(" + schema + L"." + table + L")");
    return find(pk_rows, table);
  }
  std::vector<writer_index_row> statistics(const std::wstring& table, const std::wstring& schema) override {
    catalogue_calls.push_back(L"statistics(" + schema + L"." + table + L")");
    return find(index_rows, table);
  }
  std::vector<writer_fk_row> foreign_keys(const std::wstring& table, const std::wstring& schema) override {
    catalogue_calls.push_back(L"foreign_keys(" + schema + L"." + table + L")");
    return find(fk_rows, table);
  }

  std::unique_ptr<bulk_sink> open_bulk_sink(const std::wstring& table, const udb_schema& columns) override {
    ++bulk_opens;
    if (!bulk_opener) throw server_error(L"bulk copy into " + table, "HY000", 0);
    return bulk_opener(table, columns);
  }

  // The texts sent that begin with the prefix.
  std::vector<std::wstring> sent_starting(const std::wstring& prefix) const {
    std::vector<std::wstring> out;
    for (const std::wstring& s : sent)
      if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
    return out;
  }

 private:
  void check(const std::wstring& sql) const {
    bool fails = refused.count(sql) != 0;
    for (const std::wstring& p : refused_prefixes)
      if (sql.compare(0, p.size(), p) == 0) fails = true;
    if (fails) throw server_error(sql);
  }
  template <typename T>
  static std::vector<T> find(const std::map<std::wstring, std::vector<T>>& rows, const std::wstring& table) {
    auto it = rows.find(table);
    return it == rows.end() ? std::vector<T>{} : it->second;
  }
};

// An opener that only says whether the driver reports dates as their own types.
class native_opener : public mss_source_opener {
 public:
  explicit native_opener(bool native) : native_(native) {}
  std::unique_ptr<mss_data_source> open(const std::wstring&, const std::wstring&, const std::wstring&,
                                        const std::wstring&, bool) override {
    throw server_error(L"open");
  }
  bool native_client() const override { return native_; }

 private:
  bool native_;
};

// An engine for the writer's tests: connected, of the given version, with
// unicode on; it is the process's engine while it lives.
struct engine_scope {
  explicit engine_scope(mss_version version = MSS_2019, bool fast_load = true, bool native = true) : engine(0) {
    engine.version = version;
    engine.connected = true;
    engine.unicode = true;
    engine.fast_load = fast_load;
    engine.set_opener(std::make_unique<native_opener>(native));
  }
  mss_engine engine;
};

}  // namespace writer_test
