/*
 * Gives row sources their base behaviour: the cursor and change methods default to those of an
 * empty source, while key extraction, index registration and filter translation are shared logic.
 * add_index chooses the key index that get_key later reads. get_filter_subquery needs the schema
 * filled first, because it checks each column name there.
 */
#include "UDB/udb_rs.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

udb_recordset::udb_recordset(const std::wstring& table_name) : table_name(table_name) {
  tk_logger::log(tk_log_trace, "udb_recordset::ctor(default)");
}

udb_recordset::~udb_recordset() {
  tk_logger::log(tk_log_detail, "udb_recordset::dtor");
  schema.reset();
}

void udb_recordset::update(const udb_record&, const std::wstring&) {
  tk_logger::log(tk_log_detail, "udb_recordset::update2");
}

void udb_recordset::update(const udb_record&) { tk_logger::log(tk_log_detail, "udb_recordset::update1"); }

udb_record* udb_recordset::get_item() { return nullptr; }

bool udb_recordset::is_eof() { return true; }

bool udb_recordset::is_query() const { return !sql.empty(); }

void udb_recordset::move_to(int32_t pos) { tk_logger::log(tk_log_detail, "udb_recordset::move_to(%d)", pos); }

void udb_recordset::next() {}

void udb_recordset::reset() {}

void udb_recordset::delete_key(const std::wstring&) {}

void udb_recordset::delete_key(const udb_record&) {}

std::unique_ptr<udb_record> udb_recordset::get_key(const udb_record& record) {
  tk_logger::log(tk_log_detail, "udb_recordset::get_key(that.size=%d)", int(record.size()));
  // Catches both the -1 of no key index and a position past the list; testing the sign first keeps
  // a negative value from turning into a huge size_t.
  if (n_u_index < 0 || size_t(n_u_index) >= indexes.size()) {
    throw tk_exception(std::string("There's no primary/unique key"), tk_level_fail);
  }
  const udb_index& key = indexes[n_u_index];
  tk_logger::log(tk_log_detail, "u_k_flds.size=%d", int(key.fields.size()));
  auto result = std::make_unique<udb_record>();
  for (size_t i = 0; i < key.fields.size(); ++i) {
    const std::wstring& column = key.fields[i];
    tk_logger::log(tk_log_detail, "Step %d.1", int(i));
    if (!record.has_field(column)) {
      tk_logger::wlog(tk_log_user, L"Key field '%s' is not found in record", column.c_str());
      // One absent column gives null, not a partial key; the copies gathered so far are deleted
      // with result.
      return nullptr;
    }
    const udb_field& field = record.get_field(column);
    tk_logger::log(tk_log_detail, ">> Got key field: %s", field.to_string().c_str());
    result->push_back(new udb_field(field));
    tk_logger::log(tk_log_detail, "Step %d.2", int(i));
  }
  tk_logger::log(tk_log_detail, "Just before exit: result.size=%d", int(result->size()));
  return result;
}

void udb_recordset::add_index(const udb_index& index) {
  tk_logger::wlog(tk_log_trace, L"udb_recordset::add_index(%s, %d)", index.name.c_str(), n_u_index);
  // A refused name returns before the key choice, so n_u_index cannot point at an index that was
  // not stored.
  if (!indexes.is_acceptable_name(index.name)) {
    tk_logger::wlog(tk_log_trace, L"Index '%s' cannot be processed", index.name.c_str());
    return;
  }
  // The first primary or unique index wins and later ones do not replace it: after a plain, a
  // unique and a primary index, n_u_index is 1. The size is taken before push_back, so it is the
  // position the new index gets.
  if (n_u_index == -1 && (index.primary || index.unique)) {
    tk_logger::log(tk_log_trace, "Store primary/unique key");
    n_u_index = int32_t(indexes.size());
  }
  indexes.push_back(index);
}

namespace {

// A text between single quotes with its own quotes doubled.
std::wstring quoted_value(const std::wstring& value) {
  std::wstring out = L"'";
  for (wchar_t c : value) {
    out += c;
    // The value it's comes out as 'it''s'.
    if (c == L'\'') out += c;
  }
  return out + L"'";
}

// A name between double quotes with its own double quotes doubled.
std::wstring quoted_name(const std::wstring& name) {
  std::wstring out = L"\"";
  for (wchar_t c : name) {
    out += c;
    if (c == L'"') out += c;
  }
  return out + L"\"";
}

}  // namespace

std::wstring udb_recordset::get_filter_subquery(const std::wstring& filter) {
  tk_logger::wlog(tk_log_detail, L"udb_recordset::get_filter_subquery(%s)", filter.c_str());
  std::wstring result;
  std::wstring name;
  std::wstring value;
  // For <ID>5</ID> the first '<' sets opens to 1 and ID gathers in name; '>' appends "ID" and
  // turns in_value on; 5 gathers in value; the second '<' appends ='5' and sets opens to 0, so /ID
  // is skipped until the last '>' turns in_value off.
  int opens = 0;
  bool in_value = false;
  for (size_t pos = 0; pos < filter.size(); ++pos) {
    wchar_t c = filter[pos];
    if (c == L'<') {
      tk_logger::log(tk_log_detail, "Open XML-tag at pos=%d", int(pos));
      if (++opens > 1) {
        result += L"=" + quoted_value(value) + L" ";
        value.clear();
        opens = 0;
      }
    } else if (c == L'>') {
      tk_logger::log(tk_log_detail, "Close XML-tag at pos=%d", int(pos));
      if (!in_value) {
        if (!result.empty()) result += L" and ";
        // Checked first because get_field2 answers a miss with an empty descriptor, whose blank
        // name would end up in the condition. The schema's spelling is written, not the filter's:
        // id becomes "ID" if the column is named so.
        if (!schema.find_field(name)) {
          tk_logger::wlog(tk_log_trace, L"Field %s not found in the schema", name.c_str());
          throw tk_exception(std::string("The structure of data source does not conform to the destination table."),
                             tk_level_continue);
        }
        result += quoted_name(schema.get_field2(name).name);
        name.clear();
      }
      in_value = !in_value;
    } else if (opens == 1) {
      (in_value ? value : name) += c;
    }
  }
  return result;
}
