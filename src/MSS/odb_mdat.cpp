/*
 * Reads the database catalogue through ODBC's own catalogue functions and offers the results as
 * recordsets, and runs plain SQL on a connection. Each reader's constructor fills its restriction
 * slots and then calls internal_initialize, which runs the matching function on a new statement
 * and hands the result to the recordset base. The slot positions are shared between the
 * constructors and run_catalogue, so both must change together. odb_database makes a new command
 * for each query and test on its shared session.
 */
#include "MSS/odb_mdat.h"

#include "MSS/odb_errs.h"
#include "MSS/odb_text.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {

// A restriction as the catalogue functions take it: null when not set.
struct restriction_text {
  explicit restriction_text(const std::optional<std::wstring>& value) {
    if (value) text = odb_to_utf16(*value);
    set = value.has_value();
  }
  // The pointer is taken from this object's own buffer at the time of the call, so a copied
  // restriction_text does not point into the one it came from.
  SQLWCHAR* data() { return set ? odb_sqlw(text) : nullptr; }
  SQLSMALLINT length() const { return set ? static_cast<SQLSMALLINT>(text.size()) : 0; }

  std::u16string text;
  bool set = false;
};

// An empty schema argument thus means any schema.
std::optional<std::wstring> unless_empty(const std::wstring& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// Runs the catalogue function with the restrictions at the positions of the
// reader (catalog, schema, name, type ...), as the driver takes them.
SQLRETURN run_catalogue(SQLHSTMT stmt, odb_schema_rowset which, std::vector<restriction_text>& r) {
  switch (which) {
    case odb_schema_rowset::tables:
      return SQLTablesW(stmt, nullptr, 0, r[1].data(), r[1].length(), r[2].data(), r[2].length(), r[3].data(),
                        r[3].length());
    case odb_schema_rowset::primary_keys:
      return SQLPrimaryKeysW(stmt, nullptr, 0, r[1].data(), r[1].length(), r[2].data(), r[2].length());
    case odb_schema_rowset::indexes:
      // For indexes the table name sits in slot 4, not 2. SQL_INDEX_ALL asks for unique and
      // non-unique indexes alike, and SQL_QUICK takes row and page counts only when they are
      // readily available.
      return SQLStatisticsW(stmt, nullptr, 0, r[1].data(), r[1].length(), r[4].data(), r[4].length(), SQL_INDEX_ALL,
                            SQL_QUICK);
    case odb_schema_rowset::foreign_keys:
      // The table is given as the primary key side and the foreign key side is left null, so the
      // result lists the keys of other tables that refer to this table.
      return SQLForeignKeysW(stmt, nullptr, 0, r[1].data(), r[1].length(), r[2].data(), r[2].length(), nullptr, 0,
                             nullptr, 0, nullptr, 0);
  }
  return SQL_ERROR;
}

}  // namespace

template <size_t N>
odb_meta_data<N>::odb_meta_data(odb_data_source session) : odb_recordset(std::wstring()) {
  tk_logger::log(tk_log_detail, "odb_meta_data::ctor");
  if (!session) throw tk_mail_assertion("..\\MSS/odb_mdat", 38);
  schema_session = std::move(session);
}

template <size_t N>
odb_meta_data<N>::~odb_meta_data() = default;

// Call this after the restrictions are set, since they are copied here and later changes have no
// effect on the result.
template <size_t N>
void odb_meta_data<N>::internal_initialize(odb_schema_rowset which) {
  tk_logger::log(tk_log_detail, "odb_meta_data::internal_initialize");
  if (!schema_session) throw tk_mail_assertion("..\\MSS/odb_mdat", 62);
  auto statement = std::make_unique<odb_statement>(schema_session);
  std::vector<restriction_text> texts;
  for (const auto& r : restrictions) texts.emplace_back(r);
  while (texts.size() < 6) texts.emplace_back(std::nullopt);
  // The lambda owns its copy of the texts, so their buffers live as long as the callable. It is
  // mutable because data() is not const.
  statement->run([which, texts](SQLHSTMT stmt) mutable { return run_catalogue(stmt, which, texts); });
  if (statement->has_result()) this->rowset = std::move(statement);
  this->initialize(true);
}

// The template bodies are in this source file, so each size in use has to be instantiated here: 3
// for primary keys, 4 for tables, 5 for indexes, 6 for foreign keys.
template class odb_meta_data<3>;
template class odb_meta_data<4>;
template class odb_meta_data<5>;
template class odb_meta_data<6>;

odb_tl_meta_data::odb_tl_meta_data(odb_data_source session, const std::wstring& schema)
    : odb_meta_data<4>(std::move(session)) {
  tk_logger::log(tk_log_detail, "odb_tl_meta_data::ctor");
  restrictions[1] = unless_empty(schema);
  // Limits the list to ordinary tables; views and system tables have other type names.
  restrictions[3] = L"TABLE";
  internal_initialize(odb_schema_rowset::tables);
}

odb_pk_meta_data::odb_pk_meta_data(odb_data_source session, const std::wstring& table, const std::wstring& schema)
    : odb_meta_data<3>(std::move(session)) {
  tk_logger::wlog(tk_log_detail, L"odb_pk_meta_data::ctor(%s)", table.c_str());
  restrictions[1] = unless_empty(schema);
  // Set even when the name is empty, unlike the schema, because SQLPrimaryKeys requires a table
  // name.
  restrictions[2] = table;
  internal_initialize(odb_schema_rowset::primary_keys);
}

odb_id_meta_data::odb_id_meta_data(odb_data_source session, const std::wstring& table, const std::wstring& schema)
    : odb_meta_data<5>(std::move(session)) {
  tk_logger::wlog(tk_log_detail, L"odb_id_meta_data::ctor(%s)", table.c_str());
  restrictions[1] = unless_empty(schema);
  restrictions[4] = table;
  internal_initialize(odb_schema_rowset::indexes);
}

odb_fk_meta_data::odb_fk_meta_data(odb_data_source session, const std::wstring& table, const std::wstring& schema)
    : odb_meta_data<6>(std::move(session)) {
  tk_logger::wlog(tk_log_detail, L"odb_fk_meta_data::ctor(%s)", table.c_str());
  restrictions[1] = unless_empty(schema);
  restrictions[2] = table;
  internal_initialize(odb_schema_rowset::foreign_keys);
}

odb_database::odb_database(const std::wstring& name_arg, odb_data_source data_source, udb_open_flags flags_arg)
    : udb_database(name_arg, flags_arg, 0), session(std::move(data_source)) {
  tk_logger::log(tk_log_trace, "odb_database::ctor");
}

odb_database::~odb_database() = default;

std::unique_ptr<udb_recordset> odb_database::query(const std::wstring& sql) {
  tk_logger::wlog(tk_log_detail, L"odb_database::query(%s)", sql.c_str());
  odb_command command(session);
  odb_rowset rowset;
  command.execute(sql, &rowset);
  // The rowset moves into the recordset, which carries the result on after the local command is
  // gone.
  return std::make_unique<odb_recordset>(std::move(rowset));
}

// The statement is really executed, so its side effects take place; only the result is dropped.
// Standard exceptions from execute become false, while one thrown on creating the command still
// reaches the caller.
bool odb_database::test_query(const std::wstring& sql) {
  tk_logger::wlog(tk_log_trace, L"odb_database::test_query(%s)", sql.c_str());
  odb_command command(session);
  try {
    odb_rowset rowset;
    command.execute(sql, &rowset);
  } catch (const std::exception&) {
    tk_logger::log(tk_log_detail, "Query failed");
    return false;
  }
  tk_logger::log(tk_log_detail, "Query succeeded");
  return true;
}
