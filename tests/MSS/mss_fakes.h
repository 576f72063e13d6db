// Fakes at the model's interfaces for the engine and catalogue tests: a
// server that answers statements by their exact text and records them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MSS/mss_engine.h"
#include "MSS/odb_errs.h"
#include "UDB/udb_db.h"

namespace mss_test {

// One row of values; an empty value (VT_EMPTY) stands for NULL.
using row = std::vector<ole_variant>;

// Rows of values.
class fake_rows : public udb_recordset {
 public:
  // A new recordset stands on no row: pos_ is 0 but current_ is null, so get_item() returns null
  // until reset() loads the first row. Calling next() first would go straight to the second.
  explicit fake_rows(std::vector<row> rows) : udb_recordset(L""), rows_(std::move(rows)) {}
  void append_record(const udb_record&) override {}
  udb_record* get_item() override { return current_.get(); }
  bool is_eof() override { return pos_ >= rows_.size(); }
  void next() override { load(pos_ + 1); }
  void reset() override { load(0); }

 private:
  // Destroys the previous record on each move, so a pointer from get_item() holds only until the
  // next one. Past the last row current_ stays null and is_eof() turns true.
  void load(size_t pos) {
    pos_ = pos;
    current_.reset();
    if (pos_ >= rows_.size()) return;
    current_ = std::make_unique<udb_record>();
    for (const ole_variant& value : rows_[pos_]) current_->push_back(new udb_field(L"", 0, value));
  }
  std::vector<row> rows_;
  size_t pos_ = 0;
  std::unique_ptr<udb_record> current_;
};

// An answer: rows, or a failure with a diagnostic record.
struct answer {
  std::vector<row> rows;
  bool fails = false;
  // The state and native code are read only when fails is true; an answer with rows ignores them.
  std::string state = "42S02";
  int32_t native = 208;
};

inline answer failure(const std::string& state = "42S02", int32_t native = 208) {
  answer a;
  a.fails = true;
  a.state = state;
  a.native = native;
  return a;
}

struct open_record {
  std::wstring server, login, password, database;
  bool fast_load = false;
};

// What the fake server knows and what it was sent.
struct fake_server {
  std::map<std::wstring, answer> script;
  std::map<std::wstring, std::wstring> logins{{L"u", L"p"}, {L"sa", L"pw"}, {L"bob", L"b"}};
  // Compared by exact text, so L"db" in this list does not refuse L"DB".
  std::vector<std::wstring> refused_databases;
  bool bulk_copy = true;  // whether the driver takes the fast-load switch
  std::vector<std::wstring> queries;
  std::vector<open_record> opens;

  // Records the statement before looking it up, so queries also holds those that failed. The
  // lookup is exact: a different space or letter case makes it a statement without an entry, which
  // throws.
  std::unique_ptr<udb_recordset> run(const std::wstring& sql) {
    queries.push_back(sql);
    auto it = script.find(sql);
    if (it == script.end()) throw odb_exception(ODB_E_ERRORSINCOMMAND, {{"42000", 102, L"Incorrect syntax"}});
    if (it->second.fails)
      throw odb_exception({{it->second.state, it->second.native, L"[FreeTDS][SQL Server]Failed: " + sql}},
                          odb_failure::statement);
    // The rows are copied out of the script, so running the same statement again gives the same
    // rows.
    return std::make_unique<fake_rows>(it->second.rows);
  }
};

// A database whose query answers from the server's script.
class fake_database : public udb_database {
 public:
  fake_database(fake_server& server, const std::wstring& name, udb_open_flags flags, const std::wstring& schema)
      : udb_database(name, flags, 0), server_(server), schema_(schema) {}
  std::unique_ptr<udb_recordset> query(const std::wstring& sql) override { return server_.run(sql); }
  const std::wstring& schema() const { return schema_; }

 private:
  // Held by reference and not owned: the fake_server must outlive this database.
  fake_server& server_;
  std::wstring schema_;
};

class fake_source : public mss_data_source {
 public:
  fake_source(fake_server& server, bool bulk) : server_(server), bulk_(bulk) {}
  bool fast_load_enabled() const override { return bulk_; }
  // Shares run() with the databases' query(), so queries keeps the statements of both in the order
  // they were sent.
  std::unique_ptr<udb_recordset> execute(const std::wstring& sql) override { return server_.run(sql); }
  std::unique_ptr<udb_database> open_database(const std::wstring& name, udb_open_flags flags,
                                              const std::wstring& schema) override {
    return std::make_unique<fake_database>(server_, name, flags, schema);
  }

 private:
  fake_server& server_;
  bool bulk_;
};

class fake_opener : public mss_source_opener {
 public:
  explicit fake_opener(fake_server& server) : server_(server) {}
  std::unique_ptr<mss_data_source> open(const std::wstring& server, const std::wstring& login,
                                        const std::wstring& password, const std::wstring& database,
                                        bool fast_load) override {
    // Recorded before the checks below, so a refused attempt still leaves its entry in opens.
    server_.opens.push_back({server, login, password, database, fast_load});
    // An empty login skips the password check altogether; a login missing from the map fails just
    // like a wrong password.
    if (!login.empty()) {
      auto it = server_.logins.find(login);
      if (it == server_.logins.end() || it->second != password)
        throw odb_exception({{"28000", 18456, L"[FreeTDS][SQL Server]Login failed for user '" + login + L"'."}},
                            odb_failure::connection);
    }
    // Comes after the login check, so a wrong password for a refused database is reported as
    // 28000, not 08004.
    for (const std::wstring& refused : server_.refused_databases)
      if (refused == database)
        throw odb_exception({{"08004", 4060, L"[FreeTDS][SQL Server]Cannot open database"}}, odb_failure::connection);
    // Fast load is on only if the caller asked for it and the server's bulk_copy allows it.
    return std::make_unique<fake_source>(server_, fast_load && server_.bulk_copy);
  }
  bool native_client() const override { return false; }

 private:
  fake_server& server_;
};

}  // namespace mss_test
