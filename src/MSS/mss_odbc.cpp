// The engine's data sources over ODBC: the driver cascade opens a
// connection; statements run through the ODBC layer's commands.
#include "MSS/mss_cata.h"
#include "MSS/mss_engine.h"
#include "MSS/odb_conn.h"
#include "MSS/odb_recs.h"
#include "TK/tk_excep.h"

namespace {

// Holds one open connection, over which execute runs statements until open_database passes it on
// to a database object.
class odbc_source : public mss_data_source {
 public:
  explicit odbc_source(odb_data_source connection) : connection_(std::move(connection)) {}

  bool fast_load_enabled() const override { return connection_->bulk_copy_enabled(); }

  std::unique_ptr<udb_recordset> execute(const std::wstring& sql) override {
    odb_command command(connection_);
    odb_rowset rowset;
    command.execute(sql, &rowset);
    // The rowset is moved into the recordset, which outlives this call; the command is gone when
    // it returns.
    return std::make_unique<odb_recordset>(std::move(rowset));
  }

  std::unique_ptr<udb_database> open_database(const std::wstring& name, udb_open_flags flags,
                                              const std::wstring& schema) override {
    // The connection leaves by move, so this must be the last call on the source: execute and
    // fast_load_enabled both work through connection_.
    return std::make_unique<mss_database>(name, schema, std::move(connection_), flags);
  }

 private:
  odb_data_source connection_;
};

class odbc_opener : public mss_source_opener {
 public:
  std::unique_ptr<mss_data_source> open(const std::wstring& server, const std::wstring& login,
                                        const std::wstring& password, const std::wstring& database,
                                        bool fast_load) override {
    odb_data_source connection;
    // The connection is passed in empty and filled by the initializer; the source made next takes
    // it over.
    initializer_.test_connection(connection, server, login, password, database, fast_load);
    return std::make_unique<odbc_source>(std::move(connection));
  }
  // Read from the same initializer_ that open uses, so the answer belongs to this opener and not
  // to a source it returned.
  bool native_client() const override { return initializer_.native_client; }

 private:
  odb_initializer initializer_;
};

}  // namespace

std::unique_ptr<mss_source_opener> mss_make_odbc_opener() { return std::make_unique<odbc_opener>(); }
