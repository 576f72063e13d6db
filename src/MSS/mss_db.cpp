/*
 * Composes and runs the statements that create schemas and tables, and opens tables and queries
 * for writing. A new table passes from create_table through do_create_table, which joins one
 * clause per column, and is then opened again so that its columns can be compared with the
 * requested ones. Tables and queries opened here pass through amend_schema, which corrects column
 * descriptors from the type names in the shared columns map. That map has to be filled first,
 * which mss_open_writer_database does by reading the catalogue before it returns the database. The
 * statements of a database and its tables share one writer connection.
 */
#include "MSS/mss_db.h"

#include "MSS/mss_engine.h"
#include "MSS/mss_names.h"
#include "MSS/mss_types.h"
#include "MSS/odb_errs.h"
#include "MSS/odb_mdat.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

const char mss_support_address[] = "support@corvantis.example";

namespace {

bool is_one_of(const std::wstring& text, std::initializer_list<const wchar_t*> words) {
  for (const wchar_t* word : words)
    if (mss_equal_nocase(text, word)) return true;
  return false;
}

// Whether a nullable column is a field of the primary index (exact name).
bool is_primary_field(const std::wstring& name, const udb_indexes& indexes) {
  tk_logger::wlog(tk_log_detail, L"udb_indexes::is_idx_field(%s)", name.c_str());
  for (const udb_index& index : indexes) {
    if (!index.primary) continue;
    for (const std::wstring& field : index.fields) {
      if (field == name) {
        tk_logger::log(tk_log_detail, "index field");
        return true;
      }
    }
  }
  tk_logger::log(tk_log_detail, "non-index field");
  return false;
}

std::wstring null_part(const t_ftd& column, const udb_indexes& indexes) {
  // An identity column is written as NOT NULL even when its descriptor allows nulls.
  if (column.b_not_null || column.identity) return L" NOT NULL";
  // SQL Server refuses a primary key over a nullable column, so key fields are made NOT NULL
  // already in CREATE TABLE. For other columns the words are left out, and the nullability follows
  // the settings of the session and database.
  return is_primary_field(column.name, indexes) ? L" NOT NULL" : L"";
}

std::wstring default_part(const t_ftd& column) {
  // The two date markers are checked before the text, so they give a default even when
  // default_value is empty.
  if (column.type == VT_DATE && column.dw_reserved == UDB_DATE_DEFAULT_CURRENT_TIMESTAMP)
    return L" DEFAULT CURRENT_TIMESTAMP";
  if (column.type == VT_DATE && column.dw_reserved == UDB_DATE_DEFAULT_GETDATE) return L" DEFAULT getdate()";
  std::wstring text = column.default_value.to_wstring();
  tk_logger::wlog(tk_log_trace, L"Got safe default value: %s", text.c_str());
  if (text.empty()) return {};
  // Both spellings of a generated GUID become newid(), but only for a column marked UDB_TEXT_GUID.
  // In an ordinary text column the same text falls through to the quoting below and becomes the
  // literal 'newid()'.
  if (column.type == VT_BSTR && column.dw_reserved == UDB_TEXT_GUID &&
      is_one_of(text, {L"newid()", L"uuid_generate_v4()"}))
    return L" DEFAULT newid()";
  if (column.type == VT_DATE) {
    // SQL Server has no now() function, so it is translated to getdate().
    if (mss_equal_nocase(text, L"now()")) return L" DEFAULT getdate()";
    // These must be caught before the quoting below, which would turn the function call into a
    // string that is no date.
    if (is_one_of(text, {L"getdate()", L"CURRENT_TIMESTAMP", L"getutcdate()"})) {
      tk_logger::log(tk_log_trace, "Special processing for now/get...date()");
      return L" DEFAULT " + text;
    }
  }
  // Text and the remaining dates are written as literals with quotes doubled: it's becomes
  // 'it''s'.
  if (column.type == VT_DATE || column.type == VT_BSTR) return L" DEFAULT " + mss_quote_literal(text);
  // For the other types the text goes into the statement unquoted, so it has to pass
  // mss_is_plain_default. A text that does not pass costs the column its default but does not stop
  // the table from being created.
  if (!mss_is_plain_default(text)) {
    tk_logger::wlog(tk_log_user, L"Default value '%s' of column '%s' is not a number: dropped", text.c_str(),
                    column.name.c_str());
    return {};
  }
  return L" DEFAULT " + text;
}

void log_user(const std::string& prefix, const tk_exception& e) {
  tk_logger::log(tk_log_user, "%s: %s", prefix.c_str(), e.what());
}

}  // namespace

std::wstring mss_create_schema_text(const std::wstring& schema) {
  // CREATE SCHEMA must be the first statement of its batch and cannot stand directly inside IF, so
  // it runs as a batch of its own through sp_executesql. The name is bracketed first and the whole
  // inner statement quoted after that: o'b is compared as 'o''b' and created by N'CREATE SCHEMA
  // [o''b]'.
  return L"IF NOT EXISTS (SELECT  SCHEMA_NAME FROM    INFORMATION_SCHEMA.SCHEMATA WHERE   SCHEMA_NAME = " +
         mss_quote_literal(schema) + L" ) BEGIN EXEC sp_executesql N" +
         mss_quote_literal(L"CREATE SCHEMA " + mss_engine::get_safe_name(schema)) + L" END";
}

std::wstring mss_column_clause(const t_ftd& column, const udb_indexes& indexes) {
  // The null and default parts bring their own leading blank, so an absent part leaves no gap.
  return L"\t" + mss_engine::get_safe_name(column.name) + L" " + mss_get_native_type(column) +
         null_part(column, indexes) + default_part(column);
}

mss_writer_database::mss_writer_database(const std::wstring& name_arg, udb_open_flags flags_arg,
                                         std::shared_ptr<writer_conn> conn_arg)
    : udb_database(name_arg, flags_arg, 0), conn(std::move(conn_arg)) {
  tk_logger::wlog(tk_log_trace, L"mss_writer_database::ctor(%s)", name_arg.c_str());
}

mss_writer_database::~mss_writer_database() { tk_logger::log(tk_log_trace, "mss_writer_database::dtor"); }

void mss_writer_database::report(const tk_exception& e) {
  // A reporter that is set replaces the log entry. Either way report returns normally, and the
  // caller decides whether to go on.
  if (report_error) {
    report_error(error_prefix, e);
    return;
  }
  log_user(tk_wstring_to_utf8(error_prefix), e);
}

std::unique_ptr<udb_recordset> mss_writer_database::query(const std::wstring& sql) { return conn->query(sql); }

// Only odb_exception counts as a failed query; other exceptions pass through. The rows are
// discarded.
bool mss_writer_database::test_query(const std::wstring& sql) {
  try {
    conn->query(sql);
    return true;
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_trace, "ERROR: %s", e.what());
    return false;
  }
}

bool mss_writer_database::is_table_exist(const std::wstring& table) {
  tk_logger::wlog(tk_log_trace, L"mss_database::is_table_exist(%s)", table.c_str());
  if (table.empty()) return false;
  return udb_database::is_table_exist(mss_simplify_tab_name(table, L'.'));
}

bool mss_writer_database::is_index_exist(const std::wstring& index_name, bool as_constraint) {
  return mss_catalogue::is_index_exist(*this, index_name, as_constraint);
}

void mss_writer_database::create_schema(const std::wstring& schema) {
  tk_logger::wlog(tk_log_trace, L"mss_database::create_schema(%s)", schema.c_str());
  // Every SQL Server database already has the dbo schema, so no statement is sent for it.
  if (mss_equal_nocase(schema, L"dbo")) {
    tk_logger::log(tk_log_trace, "Skip 'dbo' schema");
    return;
  }
  conn->execute(mss_create_schema_text(schema));
}

std::unique_ptr<udb_recordset> mss_writer_database::create_table(const std::wstring& table, udb_schema& schema,
                                                                 const udb_indexes& indexes) {
  tk_logger::wlog(tk_log_trace, L"mss_database::create_table(%s, %d)", table.c_str(), flags);
  tk_logger::log(tk_log_trace, "schema.size()=%d", int(schema.size()));
  // A database opened read-only is refused before anything is looked up or sent.
  if ((flags & UDB_OPEN_READ_ONLY) != 0) throw tk_mail_assertion("mss_db", 440);
  bool exists = is_table_exist(table);
  std::unique_ptr<udb_recordset> result;
  // An existing table is accepted only in append mode. In append mode a missing table is still
  // created, by the last branch.
  if ((flags & UDB_OPEN_APPEND) != 0 && exists) {
    result = get_table1(table, MSS_OPEN_APPEND);
  } else if (exists) {
    throw odb_exception(std::wstring(L"The specified table already exists"));
  } else {
    has_primary_key = false;
    do_create_table(table, schema, indexes);
    // The name is added only after the statement succeeded, because do_create_table rethrows its
    // failure.
    tables.push_back(table);
    result = get_table2(table, schema);
  }
  tk_logger::log(tk_log_detail, "s.size()=%d", int(result->schema.size()));
  // The loop below pairs columns by position, so both schemas must have the same number of
  // columns. This also catches an existing table of another width in append mode.
  if (result->schema.size() != schema.size()) throw tk_exception(std::string(mss_structure_text), tk_level_fail);
  for (size_t i = 0; i < schema.size(); ++i) {
    t_ftd& dest = *result->schema[i];
    tk_logger::wlog(tk_log_detail, L"src[%d].name=%s, dest[%d].name=%s", int(i), schema[i]->name.c_str(), int(i),
                    dest.name.c_str());
    tk_logger::log(tk_log_detail, "src[%d].type=%d, dest[%d].type=%d", int(i), schema[i]->type, int(i), dest.type);
    // The caller's marker replaces the one amend_schema may have set, for example UDB_DATE_ONLY.
    // Names and types are only logged, not compared.
    dest.dw_reserved = schema[i]->dw_reserved;
  }
  tk_logger::log(tk_log_detail, "mss_database::create_table - END");
  return result;
}

void mss_writer_database::do_create_table(const std::wstring& table, const udb_schema& schema,
                                          const udb_indexes& indexes) {
  tk_logger::wlog(tk_log_trace, L"mss_database::do_create_table(%s)", table.c_str());
  std::wstring text = L"CREATE TABLE " + mss_engine::ref().get_safe_tname(table) + L" (\r\n";
  for (size_t i = 0; i < schema.size(); ++i) {
    // The separator goes in front of each column but the first, so none is left before the closing
    // parenthesis.
    if (i != 0) text += L",\r\n";
    text += mss_column_clause(*schema[i], indexes);
  }
  text += L")";
  tk_logger::wlog(tk_log_trace, L"Create table query: '%s'", text.c_str());
  try {
    conn->execute(text);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Failed to create table: %s", e.what());
    // The rethrow keeps create_table from registering and opening a table that was not created.
    throw;
  }
}

void mss_writer_database::empty_table(const std::wstring& table) {
  conn->execute(L"delete from " + mss_engine::get_safe_name(table));
}

std::unique_ptr<udb_recordset> mss_writer_database::get_query(const std::wstring& name, const std::wstring& sql,
                                                              int32_t mode) {
  tk_logger::wlog(tk_log_trace, L"mss_database::get_query(%s: %s)", name.c_str(), sql.c_str());
  return amend_schema(std::make_unique<mss_table>(name, sql, conn, mode, &relationships));
}

std::unique_ptr<udb_recordset> mss_writer_database::get_table1(const std::wstring& table, int32_t mode) {
  tk_logger::wlog(tk_log_trace, L"mss_database::get_table1(%s)", table.c_str());
  // The table is opened by its two-part bracketed name: t becomes [dbo].[t] for the login sa.
  std::wstring canonical = tk_singleton<mss_engine>::ptr()->get_safe_tname(table);
  return amend_schema(std::make_unique<mss_table>(canonical, conn, mode, &relationships));
}

std::unique_ptr<mss_table> mss_writer_database::get_table2(const std::wstring& table, const udb_schema& schema) {
  tk_logger::wlog(tk_log_trace, L"mss_database::get_table2(%s)", table.c_str());
  std::wstring canonical = tk_singleton<mss_engine>::ptr()->get_safe_tname(table);
  return amend_schema(std::make_unique<mss_table>(canonical, conn, schema, &relationships));
}

// Corrects descriptors by the catalogue's type names and, at the same time, builds a SELECT over
// all columns in case one of them has to be read in another form. With columns id and g, where g
// is geometry, the text is SELECT [id],[g].STAsText() as [g] FROM and the table name.
std::unique_ptr<mss_table> mss_writer_database::amend_schema(std::unique_ptr<mss_table> table) {
  tk_logger::log(tk_log_trace, "mss_database::amend_schema");
  if (!table) return nullptr;
  std::wstring text = L"SELECT ";
  bool requery = false;
  std::map<std::wstring, std::wstring>& types = columns[table->table_name];
  for (size_t i = 0; i < table->schema.size(); ++i) {
    t_ftd& column = *table->schema[i];
    if (i != 0) text += L",";
    text += mss_engine::get_safe_name(column.name);
    // A column the map does not know gets an empty entry here. An empty type matches neither
    // branch, so its descriptor stays as the table reported it.
    const std::wstring& type = types[column.name];
    if (type == L"date" || type == L"time") {
      tk_logger::wlog(tk_log_trace, type == L"date" ? L"Refine date column '%s'" : L"Refine time column '%s'",
                      column.name.c_str());
      // Dates and times share VT_DATE; only dw_reserved tells which half of the value counts.
      column.dw_reserved = type == L"date" ? UDB_DATE_ONLY : UDB_TIME_ONLY;
      column.type = VT_DATE;
    } else if (type == L"geometry" || type == L"geography") {
      tk_logger::wlog(tk_log_trace, L"Refine geometry/geography column '%s'", column.name.c_str());
      column.dw_reserved = type == L"geometry" ? UDB_TEXT_GEOMETRY : UDB_TEXT_GEOGRAPHY;
      column.size = 0;
      column.type = VT_BSTR;
      // STAsText gives the shape as readable text. The alias is needed because a computed column
      // has no name of its own.
      text += L".STAsText() as " + mss_engine::get_safe_name(column.name);
      requery = true;
    }
  }
  text += L" FROM " + table->table_name;
  tk_logger::log(tk_log_trace, "mss_database::amend_schema - END");
  // Without a geometry or geography column the built text is dropped and the table keeps its first
  // query.
  if (requery) table->refine_by_sql_query(text);
  return table;
}

std::unique_ptr<mss_writer_database> mss_open_writer_database(const std::wstring& name, const std::wstring& schema,
                                                              odb_data_source session, udb_open_flags flags,
                                                              writer_bulk_opener bulk_opener) {
  auto conn = std::make_shared<odb_writer_conn>(session, std::move(bulk_opener));
  auto db = std::make_unique<mss_writer_database>(name, flags, conn);
  // The catalogue fills both the database object and its column map, so this has to come before
  // the first table is opened. If it throws, the half-built database is released with its pointer.
  mss_catalogue::read(
      *db, schema, [session](const std::wstring& owner) { return std::make_unique<odb_tl_meta_data>(session, owner); },
      db->columns);
  return db;
}
