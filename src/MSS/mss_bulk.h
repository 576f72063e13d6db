// Bulk load: a table's rows go to the server through a bulk sink instead of
// one INSERT per row. The sink keeps one row of column slots, sends a row on
// insert_data, starts a new batch every 100000 bound bytes and ends the load
// on close_table. The FreeTDS sink sends through the driver's bulk copy on a
// connection of its own; the recording sink keeps the rows for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MSS/mss_engine.h"
#include "MSS/odb_bind.h"
#include "MSS/odb_conn.h"
#include "UDB/udb_schema.h"

// A column bound as a stream object (a long value).
constexpr DBTYPE MSS_DBTYPE_IUNKNOWN = 13;

// The value forms a sink receives (little-endian, packed as the OLE DB ones).
struct DBDATE {
  int16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
};
struct DBTIME2 {
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t padding = 0;
  uint32_t fraction = 0;  // nanoseconds
};
struct DBTIMESTAMP {
  int16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint32_t fraction = 0;  // nanoseconds
};
#pragma pack(push, 1)
struct DB_NUMERIC {
  uint8_t precision = 0;
  uint8_t scale = 0;
  uint8_t sign = 1;      // 1 positive, 0 negative
  uint8_t val[16] = {};  // unsigned little-endian magnitude
};
#pragma pack(pop)
static_assert(sizeof(DBDATE) == 6 && sizeof(DBTIME2) == 12 && sizeof(DBTIMESTAMP) == 16 && sizeof(DB_NUMERIC) == 19);

// Bound bytes after which a batch is committed.
constexpr int32_t MSS_BULK_BATCH_BYTES = 100000;
// Largest column (bytes) the FreeTDS sink takes: its bulk copy corrupts
// memory above 4 KiB.
constexpr uint32_t MSS_BULK_MAX_COLUMN_BYTES = 4000;

// The level-0 text of a row refused for a value longer than its column:
// "Value of column '%s' does not fit the destination column."
extern const char mss_value_too_long_text[];
// That text for a column.
std::string mss_value_too_long(const std::wstring& column);

// A text its column holds but the FreeTDS sink cannot carry (more than
// MSS_BULK_MAX_COLUMN_BYTES of UTF-8): the row goes by INSERT instead.
class mss_bulk_unfit_exception : public tk_exception {
 public:
  mss_bulk_unfit_exception() : tk_exception(std::string("A text value is too long for bulk copy."), 0) {}
};

// Where a refused final commit is reported (the front end's error handler
// with final set, when it sets this); unset: the log line only.
extern std::function<void(const tk_exception&)> mss_bulk_failure_report;

// What the bulk road reads of the engine.
struct mss_bulk_env {
  mss_version version = MSS_NOT_CONNECTED;
  bool connected = false;
  bool unicode = true;
  bool native_client = false;
  // The engine's settings (tk_mail_assertion "..\TK/tk_singl" 64 without one).
  static mss_bulk_env from_engine();
  // Servers from 2008 through a native driver take DBDATE and DBTIME2.
  bool new_dates() const { return version >= MSS_2008 && connected && native_client; }
};

// One column of a sink: its binding type and the size of its value slot.
struct bulk_column {
  DBTYPE type = DBTYPE_EMPTY;
  uint32_t slot = 0;  // bytes the value may take
  uint8_t precision = 0;
  uint8_t scale = 0;
  std::wstring name;
};

// The bindings of a table's columns, in schema order: dates and times by
// dw_reserved on new servers, GUID, 8-bit and UTF-16 text, and any column
// over 8000 (or of unlimited size) as a stream.
std::vector<bulk_column> mss_bulk_columns(const udb_schema& schema, const mss_bulk_env& env);
// A column's largest value in bytes; 0 for unlimited.
uint32_t mss_bulk_column_bytes(const t_ftd& column);
// Whether every column is at most 4000 bytes and none unlimited.
bool mss_bulk_fits(const udb_schema& schema);

// One value slot of the row.
struct bulk_value {
  bool is_null = true;
  std::vector<uint8_t> bytes;  // the value; a stream's whole content
  uint32_t length = 0;         // the length given with it
  bool operator==(const bulk_value&) const = default;
};

class bulk_sink {
 public:
  explicit bulk_sink(std::vector<bulk_column> columns);
  virtual ~bulk_sink();
  bulk_sink(const bulk_sink&) = delete;
  bulk_sink& operator=(const bulk_sink&) = delete;

  // The binding type of a column by ordinal (from 1); DBTYPE_EMPTY when none.
  DBTYPE binding_type(int ordinal) const;
  const std::vector<bulk_column>& columns() const { return columns_; }

  // Copies count bytes into the column's slot and gives it the length;
  // null data with count 0 binds NULL. False when the ordinal names no
  // column or the bytes exceed the slot (nothing is copied then).
  bool bind_data3(const void* data, uint32_t count, uint32_t length, int ordinal);
  bool bind_data2(const void* data, uint32_t size, int ordinal);
  // The 19 bytes of the numeric; no length, no status, no byte count.
  void bind_data4(const DB_NUMERIC& value, int ordinal);
  // A long value as a stream (columns bound as MSS_DBTYPE_IUNKNOWN).
  bool bind_stream(std::vector<uint8_t> bytes, int ordinal);

  // Sends the bound row; commits a batch once 100000 bytes were bound.
  // Failures throw odb_exception.
  void insert_data();
  // Ends the load (with SET IDENTITY_INSERT ... OFF when ON was sent); a
  // refused final commit is logged and handed to mss_bulk_failure_report
  // as a level-0 tk_exception; nothing is thrown for it.
  void close_table();
  // Runs a statement on the sink's connection (the sink's own settings).
  void execute(const std::wstring& sql);
  // Keeps the identity values of the rows; close_table then switches the
  // table's identity insert off again.
  void set_identity_insert(const std::wstring& table_name);

  bool b_open_table = true;
  int32_t pending_bytes = 0;

 protected:
  // The transport.
  virtual void send_row(const std::vector<bulk_value>& row) = 0;
  virtual void commit_batch() = 0;
  virtual void commit_done() = 0;  // throws odb_exception when refused
  virtual void run_statement(const std::wstring& sql) = 0;
  virtual void keep_identity() = 0;

  const std::vector<bulk_value>& row() const { return row_; }

 private:
  bulk_value* slot(int ordinal);

  std::vector<bulk_column> columns_;
  std::vector<bulk_value> row_;
  std::wstring identity_table_;
};

// Keeps everything a sink receives, for tests.
class recording_bulk_sink : public bulk_sink {
 public:
  explicit recording_bulk_sink(std::vector<bulk_column> columns);

  // One entry per call, in order: "row", "batch", "done", "keep_identity",
  // "sql:<text>".
  std::vector<std::wstring> events;
  std::vector<std::vector<bulk_value>> rows;
  // Makes the next send_row throw odb_exception (once).
  bool fail_next_row = false;
  // Makes the final commit fail.
  bool fail_done = false;

 protected:
  void send_row(const std::vector<bulk_value>& row) override;
  void commit_batch() override;
  void commit_done() override;
  void run_statement(const std::wstring& sql) override;
  void keep_identity() override;
};

// A FreeTDS bulk-copy sink on a connection of its own (opened by
// mss_bcp_open). One bulk copy per connection.
class mss_bcp_sink : public bulk_sink {
 public:
  mss_bcp_sink(odb_data_source connection, const std::wstring& table, std::vector<bulk_column> columns);
  ~mss_bcp_sink() override;

 protected:
  void send_row(const std::vector<bulk_value>& row) override;
  void commit_batch() override;
  void commit_done() override;
  void run_statement(const std::wstring& sql) override;
  void keep_identity() override;

 private:
  [[noreturn]] void fail(const char* what);

  odb_data_source connection_;
  std::wstring table_;
  std::vector<std::vector<uint8_t>> wire_;  // per column: length prefix and value
};

// A FreeTDS bulk sink into the table over a connection opened with the
// bulk copy switch. Failures throw odb_exception.
std::unique_ptr<bulk_sink> mss_bcp_open_on(odb_data_source connection, const std::wstring& table,
                                           const udb_schema& schema, const mss_bulk_env& env);
// Opens a FreeTDS bulk sink into the table (canonical name) over a new
// connection to the login's server and database. A table with a column
// over 4000 bytes or of unlimited size gets none: tk_exception (level 1).
// Connection failures throw odb_exception.
std::unique_ptr<bulk_sink> mss_bcp_open(const odb_login& login, const std::wstring& table, const udb_schema& schema,
                                        const mss_bulk_env& env);
