// Bulk append: one record of a table converted into the forms its bulk sink
// takes (NULLs in NOT NULL columns, dates and times, numerics, binary, GUID
// and text) and sent. The table writer's fast append calls these.
#pragma once

#include <memory>
#include <string>

#include "MSS/mss_bulk.h"
#include "MSS/mss_wconn.h"
#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

// Opens the table's sink on its first row through the connection and sends
// "SET QUOTED_IDENTIFIER OFF; " (and "SET IDENTITY_INSERT <table> ON; "
// with identity) on the sink. Null when the sink cannot be had, after the
// level-2 line "Failed to open table for fast_append, switch to slow_append";
// the caller then takes the statement road.
std::unique_ptr<bulk_sink> mss_bulk_open(writer_conn& conn, const std::wstring& table_name, const udb_schema& schema,
                                         bool b_identity);

// Converts the record (field i to column i, ordinal i + 1) and inserts it.
// NULLs of NOT NULL columns are replaced in the caller's record. A binary
// value longer than its column throws tk_exception level 0 (nothing sent);
// the sink's failures throw odb_exception.
void mss_bulk_append(bulk_sink& loader, const udb_schema& schema, udb_record& record, const mss_bulk_env& env);

// The whole fast append of a table: opens the loader when it is not open,
// then appends. False when the loader cannot be opened (nothing written).
bool mss_fast_append(std::unique_ptr<bulk_sink>& loader, writer_conn& conn, const std::wstring& table_name,
                     const udb_schema& schema, bool b_identity, udb_record& record);

// The opener of odb_writer_conn: a FreeTDS sink per table, each on a new
// connection with the login.
writer_bulk_opener mss_make_bcp_opener(const odb_login& login);

// The value forms (exposed for tests).
DBTIME2 mss_bulk_time(const SYSTEMTIME& st);
DBDATE mss_bulk_date(const SYSTEMTIME& st);
DBTIMESTAMP mss_bulk_timestamp(const SYSTEMTIME& st, int32_t microseconds);
DB_NUMERIC mss_bulk_numeric(const DECIMAL& value);
