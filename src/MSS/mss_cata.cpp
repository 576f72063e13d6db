/*
 * Fills a database object's lists of tables, columns, sequences and views by running catalogue
 * statements through that object's own query and copying each row out. The constructor near the
 * end passes itself to read, which runs the readers one after another so that a refused statement
 * costs only its own part. Reading the tables ends by reading the columns, so those two share one
 * error handler. The engine's view_owned setting runs through it all: it decides whether
 * statements filter by schema and whether stored names carry an owner. The schema and index
 * questions query the server at each call instead of using the lists.
 */
#include "MSS/mss_cata.h"

#include "MSS/mss_engine.h"
#include "MSS/mss_names.h"
#include "MSS/odb_errs.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace mss_catalogue {

namespace {

// The head ends in "where " and the tail is a complete condition, so the statement holds with or
// without the schema condition, which brings its own " and ".
const wchar_t kColumnsHead[] = L"select TABLE_NAME, COLUMN_NAME, DATA_TYPE from INFORMATION_SCHEMA.COLUMNS where ";
const wchar_t kColumnsTail[] = L"TABLE_NAME not in ('sysalternates','sysconstraints','syssegments')";

// Removed from a view's text, in this order.
const wchar_t* const kViewNoise[] = {
    L"TOP 100 PERCENT",
    L"top 100 percent",
    L"TOP (100) PERCENT",
    L"top (100) percent",
    L"WITH (NOLOCK)",
    L"with (nolock)",
    L"WITH SCHEMABINDING",
    L"with schemabinding",
    L"WITH VIEW_METADATA",
    L"with view_metadata",
    L"[",
    L"]",
};

// A value inside '...': its apostrophes doubled.
std::wstring literal(const std::wstring& value) {
  std::wstring result;
  for (wchar_t c : value) {
    result += c;
    if (c == L'\'') result += L'\'';
  }
  return result;
}

// Columns count from 0. A missing column or null value gives an empty text, so the readers need
// not check a row's width.
std::wstring text_at(const udb_record& record, size_t column) {
  if (column >= record.size() || record[column] == nullptr) return {};
  return record[column]->to_wstring();
}

// Returns a reference: to the static empty value, which outlives the call, or into the record,
// which must then outlive the use.
const ole_variant& value_at(const udb_record& record, size_t column) {
  static const ole_variant empty;
  if (column >= record.size() || record[column] == nullptr) return empty;
  return *record[column];
}

// Calls each(record) for every row of the statement.
template <class F>
void for_each_row(udb_recordset& rows, F each) {
  // The reset must come before the first is_eof. A null item is skipped and the loop goes on to
  // the next row.
  for (rows.reset(); !rows.is_eof(); rows.next()) {
    udb_record* record = rows.get_item();
    if (record != nullptr) each(*record);
  }
}

// Folds A to Z only, so matching keywords does not depend on the locale.
wchar_t fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Folds while comparing and leaves the text alone, so the offset returned is valid in the original
// text.
std::wstring::size_type find_nocase(const std::wstring& text, const std::wstring& what) {
  if (what.size() > text.size()) return std::wstring::npos;
  for (std::wstring::size_type i = 0; i + what.size() <= text.size(); ++i) {
    std::wstring::size_type k = 0;
    while (k < what.size() && fold(text[i + k]) == fold(what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::wstring::npos;
}

}  // namespace

// init_sequencies reads these columns by position, so their order must stay. The limits are cast
// to bigint because a sequence's default limits may exceed an int; the reader narrows them.
const wchar_t sequences_text[] =
    L"SELECT CAST(name AS varchar), CAST(start_value AS int), CAST(increment AS int), CAST(minimum_value AS "
    L"bigint), CAST(maximum_value AS bigint), is_cycling FROM SYS.SEQUENCES";
const wchar_t views_text[] =
    L"select name, definition from sys.objects o join sys.sql_modules m on m.object_id = o.object_id where "
    L"o.type = 'V'";

std::wstring sp_tables_text(const std::wstring& schema, bool with_owner) {
  std::wstring text = L"exec sp_tables ";
  // With schema "sales" the result is: exec sp_tables @table_owner='sales', @table_type="'TABLE'".
  // The type's value must itself contain apostrophes, hence the double quotes around it.
  if (with_owner) text += L"@table_owner='" + literal(schema) + L"', ";
  return text + L"@table_type=\"'TABLE'\"";
}

std::wstring columns_text(const std::wstring& schema, bool with_schema) {
  std::wstring text = kColumnsHead;
  if (with_schema) text += L"TABLE_SCHEMA='" + literal(schema) + L"' and ";
  return text + kColumnsTail;
}

std::wstring schemas_text(const std::wstring& database) {
  // The database name stands here as an identifier, not inside apostrophes, so it goes through
  // get_safe_name and not through literal.
  return L"SELECT name FROM " + mss_engine::get_safe_name(database) + L".sys.schemas where principal_id < 16384";
}

std::wstring index_text(const std::wstring& name, bool as_constraint) {
  // Constraints and indexes are listed in different catalogue views. The name alone is matched,
  // without a table, so the count can be above 1.
  std::wstring text = as_constraint
                          ? L"SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_NAME='"
                          : L"SELECT COUNT(*) FROM SYS.INDEXES WHERE NAME='";
  return text + literal(name) + L"'";
}

void read(udb_database& db, const std::wstring& schema, const mss_tables_rowset& tables_rowset,
          mss_column_map& columns) {
  // Only the table reader gets "dbo" for an empty schema, because its statements filter by it. The
  // sequence and view readers use the schema just for their trace line.
  std::wstring table_schema = (mss_engine::ref().view_owned && schema.empty()) ? std::wstring(L"dbo") : schema;
  // Each reader has its own handler, so what earlier ones stored stays. An exception of another
  // type leaves read, and the constructor with it.
  try {
    init_tables(db, table_schema, tables_rowset, columns);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Error while extracting tables:\n%s\n", e.what());
  }
  try {
    init_sequencies(db, schema);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Error while extracting sequencies:\n%s\n", e.what());
  }
  if ((db.flags & UDB_OPEN_NO_VIEWS) != 0) return;
  try {
    init_views(db, schema);
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Error while extracting views:\n%s\n", e.what());
  }
}

// Tries the rowset first and sp_tables second. The second runs whenever the list is still empty:
// no rowset function, a null rowset, no rows, or a failure before the first row. Rows stored
// before a failure are kept and rule the second method out.
void init_tables(udb_database& db, const std::wstring& schema, const mss_tables_rowset& tables_rowset,
                 mss_column_map& columns) {
  tk_logger::wlog(tk_log_trace, L"mss_database::init_tables(%s)", schema.c_str());
  const bool view_owned = mss_engine::ref().is_view_owned();
  tk_logger::log(tk_log_detail, "mss_engine::ref().is_view_owned()=%d", view_owned ? 1 : 0);
  try {
    std::unique_ptr<udb_recordset> rows = tables_rowset ? tables_rowset(schema) : nullptr;
    if (rows) {
      for_each_row(*rows, [&db](const udb_record& record) {
        // Positions count from 0, so 1 and 2 are the header's columns 2 and 3.
        std::wstring owner = text_at(record, 1);
        std::wstring name = text_at(record, 2);
        tk_logger::wlog(tk_log_trace, L"Got table (1): (name=%s, owner=%s)", name.c_str(), owner.c_str());
        db.tables.push_back(owner + L"." + name);
        tk_logger::wlog(tk_log_detail, L"Stored as %s", db.tables.back().c_str());
      });
    }
  } catch (...) {
    // The catalogue rowset is optional: the second method follows.
  }
  if (db.tables.empty()) {
    tk_logger::log(tk_log_trace, "No tables were found! Trying another method.");
    std::unique_ptr<udb_recordset> rows =
        db.query(sp_tables_text(schema, view_owned && !mss_equal_nocase(schema, L"sa")));
    for_each_row(*rows, [&db, view_owned](const udb_record& record) {
      std::wstring owner = text_at(record, 1);
      std::wstring name = text_at(record, 2);
      tk_logger::wlog(tk_log_trace, L"Got table (2): (name=%s, owner=%s)", name.c_str(), owner.c_str());
      // Table orders of owner dbo is stored as orders when view_owned is on, else as
      // [dbo].[orders].
      db.tables.push_back(view_owned ? name : L"[" + owner + L"].[" + name + L"]");
    });
  }
  tk_logger::log(tk_log_trace, "Tables count: %d", static_cast<int>(db.tables.size()));
  // This stands outside the inner try, so a refused column statement reaches the handler in read,
  // with the tables already stored.
  init_columns(db, schema, columns);
}

void init_columns(udb_database& db, const std::wstring& schema, mss_column_map& columns) {
  tk_logger::wlog(tk_log_trace, L"mss_database::init_columns(%s)", schema.c_str());
  // A map that already has entries is kept as it is, so reading again needs an empty map.
  if (!columns.empty()) return;
  mss_engine& engine = mss_engine::ref();
  std::unique_ptr<udb_recordset> rows = db.query(columns_text(schema, engine.is_view_owned()));
  for_each_row(*rows, [&](const udb_record& record) {
    // The key is the name as get_safe_tname gives it; a lookup in the map must use the same form.
    std::wstring table = engine.get_safe_tname(text_at(record, 0));
    std::wstring column = text_at(record, 1);
    std::wstring type = text_at(record, 2);
    columns[table][column] = type;
    tk_logger::wlog(tk_log_trace, L"Database column (table, column, type): %s, %s, %s", table.c_str(), column.c_str(),
                    type.c_str());
  });
}

void init_sequencies(udb_database& db, const std::wstring& schema) {
  tk_logger::wlog(tk_log_trace, L"mss_database::init_sequencies(%s)", schema.c_str());
  std::unique_ptr<udb_recordset> rows = db.query(sequences_text);
  for_each_row(*rows, [&db](const udb_record& record) {
    int64_t minimum = value_at(record, 3).to_i8();
    int64_t maximum = value_at(record, 4).to_i8();
    // The limits are narrowed while still 64 bits wide, since a plain cast would drop the high
    // bits. A maximum of 9223372036854775807 becomes 2147483647, a minimum of -9223372036854775808
    // becomes -2147483648.
    if (minimum < INT32_MIN) minimum = INT32_MIN;
    if (maximum > INT32_MAX) maximum = INT32_MAX;
    db.sequences.emplace_back(text_at(record, 0), value_at(record, 1).to_long(), value_at(record, 2).to_long(),
                              static_cast<int32_t>(minimum), static_cast<int32_t>(maximum),
                              value_at(record, 5).to_bool());
  });
}

bool view_text(const std::wstring& definition, bool view_owned, std::wstring& text) {
  std::wstring::size_type start = definition.size() < 6 ? std::wstring::npos : find_nocase(definition, L"select");
  if (start == std::wstring::npos) return false;
  // Dropping everything before the select removes the "create view ... as" part. With view_owned,
  // CREATE VIEW [dbo].[v] AS SELECT a FROM [dbo].[t] ends as SELECT a FROM t.
  tk_wstring view = definition.substr(start);
  for (const wchar_t* noise : kViewNoise) view.replace_all(noise, L"");
  // Must follow the bracket removal: [dbo].[t] contains "dbo." only once it has become dbo.t.
  if (view_owned) view.replace_all(L"dbo.", L"");
  text = tk_trim(static_cast<const std::wstring&>(view));
  return true;
}

void init_views(udb_database& db, const std::wstring& schema) {
  tk_logger::wlog(tk_log_trace, L"mss_database::init_views(%s)", schema.c_str());
  const bool view_owned = mss_engine::ref().is_view_owned();
  std::unique_ptr<udb_recordset> rows = db.query(views_text);
  for_each_row(*rows, [&db, view_owned](const udb_record& record) {
    std::wstring name = text_at(record, 0);
    std::wstring definition = text_at(record, 1);
    // Cuts the definition at its first null character. Without one, find gives npos and substr
    // keeps the whole text.
    definition = definition.substr(0, definition.find(L'\0'));
    std::wstring text;
    if (!view_text(definition, view_owned, text)) {
      tk_logger::log(tk_log_trace, "'select' not found in the view");
      // Leaves only the callback: this view is skipped and the next row follows.
      return;
    }
    tk_logger::wlog(tk_log_trace, L"Got view: ('%s', '%s')", name.c_str(), text.c_str());
    db.views.emplace_back(name, text);
  });
}

void get_schema_info(udb_database& db, std::vector<std::wstring>& list) {
  tk_logger::log(tk_log_trace, "mss_database::get_schema_info");
  list.clear();
  try {
    std::unique_ptr<udb_recordset> rows = db.query(schemas_text(db.name));
    for_each_row(*rows, [&list](const udb_record& record) {
      list.push_back(text_at(record, 0));
      tk_logger::wlog(tk_log_trace, L"Got schema: name=%s", list.back().c_str());
    });
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_trace, "%s", e.what());
  }
  // The caller gets at least one schema, even when the query failed or returned no rows. Names
  // read before a failure are kept.
  if (list.empty()) list.push_back(L"dbo");
}

bool is_index_exist(udb_database& db, const std::wstring& name, bool as_constraint) {
  tk_logger::wlog(tk_log_detail, L"mss_database::is_index_exist('%s',%d)", name.c_str(), as_constraint ? 1 : 0);
  // Stays 0 when the query fails, so a failure is logged and answered as "does not exist".
  int32_t count = 0;
  try {
    std::unique_ptr<udb_recordset> rows = db.query(index_text(name, as_constraint));
    rows->reset();
    if (!rows->is_eof() && rows->get_item() != nullptr) count = value_at(*rows->get_item(), 0).to_long();
  } catch (const odb_exception& e) {
    tk_logger::log(tk_log_user, "Error extracting indexes:\n%s\n", e.what());
  }
  tk_logger::log(tk_log_detail, "n_recs=%d", count);
  return count != 0;
}

}  // namespace mss_catalogue

mss_database::mss_database(const std::wstring& name_arg, const std::wstring& schema, odb_data_source data_source,
                           udb_open_flags flags_arg)
    : odb_database(name_arg, std::move(data_source), flags_arg) {
  tk_logger::wlog(tk_log_trace, L"mss_database::ctor2(%s,%s)", name_arg.c_str(), schema.c_str());
  // The data_source argument was moved into the base class, so the connection is taken from
  // session. The lambda captures its own copy.
  odb_data_source connection = session;
  mss_catalogue::read(
      *this, schema,
      [connection](const std::wstring& owner) -> std::unique_ptr<udb_recordset> {
        return std::make_unique<odb_tl_meta_data>(connection, owner);
      },
      columns);
}

mss_database::~mss_database() = default;

void mss_database::get_schema_info(std::vector<std::wstring>& list) { mss_catalogue::get_schema_info(*this, list); }

bool mss_database::is_table_exist(const std::wstring& table) {
  tk_logger::wlog(tk_log_trace, L"mss_database::is_table_exist(%s)", table.c_str());
  // An empty name is answered here, before it is simplified and passed to the base class's search.
  if (table.empty()) return false;
  return udb_database::is_table_exist(mss_simplify_tab_name(table, L'.'));
}

bool mss_database::is_index_exist(const std::wstring& index_name, bool as_constraint) {
  return mss_catalogue::is_index_exist(*this, index_name, as_constraint);
}
