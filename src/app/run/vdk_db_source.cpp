// The entry list of a database, read from its catalogue.
#include "app/run/vdk_db_source.h"

#include <algorithm>
#include <stdexcept>

#include "TK/tk_log.h"
#include "UDB/udb_db.h"

const wchar_t vdk_routines_query[] =
    L"SELECT SPECIFIC_SCHEMA+'.'+ROUTINE_NAME, ROUTINE_TYPE, "
    L"CASE WHEN uses_quoted_identifier = 0 THEN N'SET QUOTED_IDENTIFIER OFF'+NCHAR(13)+NCHAR(10)+N'GO'+NCHAR(13)+NCHAR(10) "
    L"ELSE N'' END+definition FROM INFORMATION_SCHEMA.ROUTINES, "
    L"SYS.SQL_MODULES WHERE ROUTINE_TYPE IN ('FUNCTION','PROCEDURE') AND "
    L"object_id = OBJECT_ID(QUOTENAME(SPECIFIC_SCHEMA)+'.'+QUOTENAME(ROUTINE_NAME)) ORDER BY LEN(definition) ASC";

const wchar_t vdk_triggers_query[] =
    L"SELECT SCHEMA_NAME(so.schema_id)+'.'+so.name, "
    L"CASE WHEN sm.uses_quoted_identifier = 0 THEN N'SET QUOTED_IDENTIFIER OFF'+NCHAR(13)+NCHAR(10)+N'GO'+NCHAR(13)+NCHAR(10) "
    L"ELSE N'' END+sm.definition from sys.objects so LEFT JOIN sys.sql_modules sm "
    L"ON so.object_id = sm.object_id WHERE so.type='TR'";

namespace {

// The field at `column` of the row; a row that is short of it is a range
// error, as for any vector.
udb_field& column_of(udb_record& row, size_t column) {
  if (column >= row.size() || row[column] == nullptr) throw std::out_of_range("invalid vector subscript");
  return *row[column];
}

// Runs the query and hands each row to `take`, until the recordset ends or
// has no row to give.
template <typename Take>
void each_row(udb_database& db, const wchar_t* sql, Take take) {
  std::unique_ptr<udb_recordset> rows(db.query(sql));
  rows->reset();
  while (!rows->is_eof()) {
    udb_record* row = rows->get_item();
    if (row == nullptr) break;
    take(*row);
    rows->next();
  }
}

// A definition as UTF-8. A NUL reads as U+FFFD, so that nothing after it is
// lost; the log names the entry that held one.
std::string catalogue_definition_text(const udb_field& definition, const std::string& name) {
  if (definition.get_type() != VT_BSTR || definition.variant.bstrVal.find(L'\0') == std::wstring::npos)
    return definition.to_string();
  std::wstring text = definition.variant.bstrVal;
  std::replace(text.begin(), text.end(), L'\0', L'\xFFFD');
  tk_logger::log(tk_log_user, "Entry '%s' of the database %s", name.c_str(), vdk_nul_notice);
  return ole_variant(text).to_string();
}

}  // namespace

void db_entry_source::read(entry_list& list) {
  tk_logger::log(tk_log_trace, "vendrik_convertor::get_sps_from_db");
  std::unique_ptr<udb_database> db = open_();
  entries_.clear();
  list.clear();

  each_row(*db, vdk_routines_query, [&](udb_record& row) {
    udb_field& name = column_of(row, 0);
    udb_field& type = column_of(row, 1);
    udb_field& definition = column_of(row, 2);
    std::string narrow_name = name.to_string();
    tk_logger::log(tk_log_trace, "Got SP or function: %s (type=%s)", narrow_name.c_str(), type.to_string().c_str());
    list.emplace_back(name.to_wstring(), type.to_wstring());
    entries_.emplace(narrow_name, catalogue_definition_text(definition, narrow_name));
  });

  each_row(*db, vdk_triggers_query, [&](udb_record& row) {
    udb_field& name = column_of(row, 0);
    udb_field& definition = column_of(row, 1);
    std::string narrow_name = name.to_string();
    tk_logger::log(tk_log_trace, "Got trigger: %s", narrow_name.c_str());
    list.emplace_back(name.to_wstring(), L"TRIGGER");
    entries_.emplace(narrow_name, catalogue_definition_text(definition, narrow_name));
  });
}

std::vector<std::string> db_entry_source::names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& entry : entries_) names.push_back(entry.first);
  return names;
}

const std::string* db_entry_source::text(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() ? &it->second : nullptr;
}
