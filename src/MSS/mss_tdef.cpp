/*
 * Creates and drops SQL Server tables for the writer. Each column of the schema is turned into a
 * description that settles type, size, nullability and default, and the descriptions are joined
 * into one CREATE TABLE statement. Once that has run, the column renames are registered with the
 * database and one ALTER COLUMN is sent for each column whose type the description cannot express.
 * The date types depend on the mss_engine singleton, which must be connected for the newer ones to
 * be chosen. No key or index is created here: the index list only decides which columns are NOT
 * NULL.
 */
#include "MSS/mss_tdef.h"

#include <cwchar>

#include "MSS/mss_engine.h"
#include "MSS/mss_names.h"
#include "MSS/mss_types.h"
#include "MSS/mss_vali.h"
#include "OLE/ole_excep.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "UDB/udb_names.h"
#include "UDB/udb_rule.h"

namespace {

// Counted in characters for NVARCHAR, in bytes for VARCHAR and VARBINARY; SQL Server takes longer
// columns only as MAX.
constexpr uint64_t kMaxNvarchar = 4000;
constexpr uint64_t kMaxVarchar = 8000;

// Zero and anything above the limit become MAX, which is how ODB_COLUMN_SIZE_MAX gets its text.
// With the limit 4000, a size of 4000 gives NVARCHAR(4000) and 4001 gives NVARCHAR(MAX).
std::wstring sized(const wchar_t* name, uint64_t size, uint64_t limit) {
  if (size >= 1 && size <= limit) return std::wstring(name) + L"(" + std::to_wstring(size) + L")";
  return std::wstring(name) + L"(MAX)";
}

bool ends_with_nocase(const std::wstring& text, const std::wstring& suffix) {
  // Without this test the subtraction below would wrap around for a text shorter than the suffix,
  // and substr would throw.
  if (text.size() < suffix.size()) return false;
  return udb_same_name(text.substr(text.size() - suffix.size()), suffix);
}

// A column of the primary index, by exact name.
bool is_primary_column(const udb_indexes& indexes, const std::wstring& name) {
  tk_logger::wlog(tk_log_detail, L"udb_indexes::is_idx_field(%s)", name.c_str());
  for (const udb_index& index : indexes) {
    if (!index.primary) continue;
    for (const std::wstring& field : index.fields) {
      if (field == name) return true;
    }
  }
  return false;
}

// Date and time columns when the server and driver know the refined types.
bool native_dates() {
  // The engine is asked on each call, so a description built before it is connected goes without
  // refine_date.
  const mss_engine* engine = tk_singleton<mss_engine>::ptr();
  return engine->connected && engine->native_client() && engine->version >= MSS_2008;
}

// Called only when native_dates holds. Scale 6 turns a timestamp into DATETIME2(6), where scale 0
// would give DATETIME; types without a case stay as they are.
void refine_date(udb_column_desc& desc) {
  tk_logger::log(tk_log_detail, "Got VT_DATE, cols[i].wType=%d", static_cast<int>(desc.wType));
  switch (desc.wType) {
    case DBTYPE_DBTIMESTAMP: case DBTYPE_212:
      tk_logger::log(tk_log_detail, "Processing datetime in MS SQL 2008+ way");
      desc.bScale = 6;
      break;
    case DBTYPE_DATE:
      tk_logger::log(tk_log_detail, "Processing pure date in MS SQL 2008+ way");
      desc.type_name = L"DATE";
      desc.ulColumnSize = 0;
      break;
    case DBTYPE_DBTIME2:
      tk_logger::log(tk_log_detail, "Processing pure time in MS SQL 2008+ way");
      desc.type_name = L"TIME";
      desc.ulColumnSize = 0;
      // Here the scale counts, not type_name: odb_column_type_text passes over the name for
      // DBTYPE_DBTIME2 and writes TIME(4).
      desc.bScale = 4;
      break;
    default:
      break;
  }
}

// NUMERIC holds at most 38 digits in SQL Server, so a wider column becomes FLOAT and gives up
// exact digits. Within the limit, precision 18 and scale 2 are written as NUMERIC(18,2) when wType
// is DBTYPE_NUMERIC.
void refine_decimal(const t_ftd& column, udb_column_desc& desc) {
  tk_logger::log(tk_log_trace, "Scale/precision for decimal column: (%d, %d)", column.scale, column.precision);
  if (column.precision > 38) {
    desc.wType = DBTYPE_R8;
    return;
  }
  tk_logger::log(tk_log_trace, "Scale/precision for decimal column: (%d, %d)", desc.bScale, desc.bPrecision);
  desc.bPrecision = static_cast<uint8_t>(column.precision);
  desc.bScale = static_cast<uint8_t>(column.scale);
}

// The order matters: the date and decimal refinements overwrite what the base mapping or a custom
// conversion chose, and the default comes last because it is skipped for the final type
// DBTYPE_BYTES. The index i serves only the log.
udb_column_desc describe(const t_ftd& column, const udb_indexes& indexes, size_t i) {
  tk_logger::wlog(tk_log_detail, L"Creating column '%s', type=%d, size=%d, native_type=%s", column.name.c_str(),
                  static_cast<int>(column.type), column.size, column.native_type.c_str());
  tk_logger::log(tk_log_detail, "schema[i]->b_auto_num=%d", column.identity ? 1 : 0);
  udb_column_desc desc;
  desc.auto_increment = odb_is_auto_increment(column);
  tk_logger::log(tk_log_detail, "b_auto_num(2)=%d", desc.auto_increment ? 1 : 0);
  // SQL Server allows no NULL in a primary key, so membership in the key overrides b_not_null. An
  // auto-increment column is made NOT NULL below for the same kind of reason.
  if (is_primary_column(indexes, column.name)) {
    tk_logger::log(tk_log_detail, "index field");
    tk_logger::log(tk_log_trace, "Field is a part of Primary Key");
    desc.nullable = false;
  } else {
    tk_logger::log(tk_log_detail, "non-index field");
    desc.nullable = !desc.auto_increment && !column.b_not_null;
  }
  desc.name = mss_engine::get_safe_name(column.name);
  tk_logger::wlog(tk_log_trace, L"uName.pwszName=%s", desc.name.c_str());
  // A custom conversion fills the description itself and the type and size mapping is skipped, but
  // the refinements further down still apply to its result.
  if (udb_custom_conversion::is_acceptable1(column)) {
    tk_logger::log(tk_log_detail, "Just before udb_custom_conversion::handle");
    udb_custom_conversion::handle1_1(column, desc);
  } else {
    desc.wType = odb_record::get_oledb_type(column);
    desc.ulColumnSize = column.size < 0 ? ODB_COLUMN_SIZE_MAX : static_cast<uint64_t>(column.size);
    tk_logger::log(tk_log_detail, ">> Binding column #%d (%d, %d)", static_cast<int>(i), static_cast<int>(desc.wType),
                   column.size);
    // The suffix matches both text and ntext. For these, and for strings of size zero, the given
    // size is no usable limit, so it is replaced and the type comes out as MAX.
    if (ends_with_nocase(column.native_type, L"text") || (column.size == 0 && column.type == VT_BSTR)) {
      tk_logger::log(tk_log_trace, "Setting flag for text/ntext column, old size=%d", column.size);
      desc.ulColumnSize = ODB_COLUMN_SIZE_MAX;
    }
  }
  if (column.type == VT_DATE && native_dates()) refine_date(desc);
  if (column.type == VT_DECIMAL) refine_decimal(column, desc);
  // Binary columns get no default, and neither do identity columns, since SQL Server refuses a
  // DEFAULT next to IDENTITY. The test reads column.identity, not auto_increment, so an identity
  // flag on a decimal column also suppresses the default.
  if (desc.ulColumnSize == 0 && desc.wType == DBTYPE_BYTES) {
    tk_logger::log(tk_log_trace, "Got BLOB field, set size=-1");
    desc.ulColumnSize = ODB_COLUMN_SIZE_MAX;
  } else if (!column.identity && desc.wType != DBTYPE_BYTES) {
    odb_set_def_value(&column, &desc);
  }
  return desc;
}

// The default part of a column clause; a value default that is not plain is dropped.
std::wstring default_clause(const udb_column_desc& desc) {
  // Written without quoting, so whoever sets default_text must have quoted it already, as
  // odb_set_def_value does. It wins over default_value.
  if (desc.default_text) return L" DEFAULT " + *desc.default_text;
  if (!desc.default_value) return std::wstring();
  const std::wstring text = desc.default_value->to_wstring();
  // 12.5 is written as it stands, while 1e+20 is not plain: it is logged and the column is created
  // without a default.
  if (mss_is_plain_default(text)) return L" DEFAULT " + text;
  tk_logger::wlog(tk_log_user, L"Default value '%s' of column %s is not written: it is not a number",
                  text.c_str(), desc.name.c_str());
  return std::wstring();
}

// The ALTER COLUMN type clause of a column; empty when none is needed.
std::wstring alter_clause(const t_ftd& column, bool refined_types) {
  tk_logger::log(tk_log_detail, "MSS: vt=%d, dw_reserved=%d", static_cast<int>(column.type), column.dw_reserved);
  // Each clause starts with a blank because refine_types appends it directly to the column name.
  if (refined_types && column.type == VT_BSTR && column.dw_reserved == UDB_TEXT_GUID) {
    tk_logger::log(tk_log_trace, "GOT MS SQL UUID");
    return L" uniqueidentifier";
  }
  if (column.type == VT_R8 && column.dw_reserved == 1) {
    tk_logger::log(tk_log_detail, "GOT MS SQL REAL");
    return L" REAL";
  }
  if (column.type == VT_DATE && (column.dw_reserved & UDB_DATE_OFFSET) != 0) {
    tk_logger::log(tk_log_trace, "GOT MS SQL DBTIMESTAMPOFFSET");
    return L" DATETIMEOFFSET";
  }
  if (column.type == VT_DECIMAL && !column.native_type.empty()) return L" " + column.native_type;
  return std::wstring();
}

// The table has just been created, so the type changes have no stored rows to convert. A refused
// statement is logged and the loop goes on, which leaves that column with its type from CREATE
// TABLE.
void refine_types(writer_conn& conn, const std::wstring& safe_table, const udb_schema& schema) {
  tk_logger::log(tk_log_trace, "Refining types for decimal & uniqueidentifier");
  const bool refined = native_dates();
  for (const t_ftd* column : schema) {
    std::wstring clause = alter_clause(*column, refined);
    if (clause.empty()) continue;
    // ALTER COLUMN does not keep the old nullability by itself; left out, the column could become
    // nullable again.
    if (column->b_not_null) clause += L" NOT NULL";
    const std::wstring sql =
        L"ALTER TABLE " + safe_table + L" ALTER COLUMN " + mss_engine::get_safe_name(column->name) + clause;
    tk_logger::wlog(tk_log_trace, L"Alter type query: %s", sql.c_str());
    try {
      conn.execute(sql);
    } catch (const ole_type_exception&) {
      tk_logger::wlog(tk_log_user, L"Invalid default value: %s", column->default_value.to_wstring().c_str());
    } catch (const tk_exception& e) {
      tk_logger::log(tk_log_user, "ERROR: %s", e.what());
    }
  }
}

// Schema-qualified names take their canonical form; a plain name its brackets.
std::wstring safe_table_name(const std::wstring& table) {
  std::wstring table_part;
  std::wstring schema_part;
  mss_split_tab_name(table, table_part, schema_part);
  if (schema_part.empty()) return tk_singleton<mss_engine>::ptr()->get_safe_name(table);
  return tk_singleton<mss_engine>::ptr()->get_safe_tname(table);
}

}  // namespace

bool odb_is_auto_increment(const t_ftd& column) {
  // The mask has one bit per VARTYPE: 2 and 3 (VT_I2, VT_I4), 11 (VT_BOOL) and 16 to 23 (VT_I1 to
  // VT_UINT). VT_I4 shifts bit 3 down and gives true; VT_DECIMAL is 14, whose bit is clear. The
  // test against 23 must come first, as a shift by 32 or more is undefined.
  return column.identity && column.type <= 23 && ((0xFF080Cu >> column.type) & 1u) != 0;
}

std::wstring odb_column_type_text(const udb_column_desc& desc) {
  // A time column has the type name TIME but goes on to the switch, since only there is its scale
  // added.
  if (!desc.type_name.empty() && desc.wType != DBTYPE_DBTIME2) return desc.type_name;
  switch (desc.wType) {
    case DBTYPE_I2: return L"SMALLINT";
    case DBTYPE_I4: return L"INT";
    case DBTYPE_R4: return L"REAL";
    case DBTYPE_R8: return L"FLOAT";
    case DBTYPE_CY: return L"MONEY";
    case DBTYPE_BOOL: return L"BIT";
    case DBTYPE_UI1: return L"TINYINT";
    case DBTYPE_I8: return L"BIGINT";
    case DBTYPE_GUID: return L"UNIQUEIDENTIFIER";
    case DBTYPE_NUMERIC:
      return L"NUMERIC(" + std::to_wstring(desc.bPrecision) + L"," + std::to_wstring(desc.bScale) + L")";
    case DBTYPE_DATE: return L"DATE";
    case DBTYPE_DBTIME2: return L"TIME(" + std::to_wstring(desc.bScale) + L")";
    case DBTYPE_DBTIMESTAMP: case DBTYPE_212:
      return desc.bScale != 0 ? L"DATETIME2(" + std::to_wstring(desc.bScale) + L")" : L"DATETIME";
    case DBTYPE_BYTES: return sized(L"VARBINARY", desc.ulColumnSize, kMaxVarchar);
    case DBTYPE_STR: return sized(L"VARCHAR", desc.ulColumnSize, kMaxVarchar);
    // A type without a case of its own is stored as text; with size zero that is NVARCHAR(MAX).
    default: return sized(L"NVARCHAR", desc.ulColumnSize, kMaxNvarchar);
  }
}

// Sets default_text or default_value, never both, and neither when there is no default or it
// cannot be converted. The text is a finished piece of SQL; the value must still pass
// default_clause.
void odb_set_def_value(const t_ftd* column, udb_column_desc* desc) {
  tk_logger::log(tk_log_detail, "odb_database::set_def_value");
  if (column == nullptr) throw tk_mail_assertion("odb_db", 524);
  if (desc == nullptr) throw tk_mail_assertion("odb_db", 525);
  const std::wstring text = column->default_value.to_wstring();
  tk_logger::wlog(tk_log_detail, L"Got default value: '%s', type=%d", text.c_str(), static_cast<int>(column->type));
  const bool is_date = column->type == VT_DATE;
  // The dw_reserved flag is enough on its own, for any column type and with an empty default text.
  // This test and the GETDATE one therefore have to stand before the return on empty text.
  if ((is_date && (udb_same_name(text, L"CURRENT_TIMESTAMP") || udb_same_name(text, L"now()"))) ||
      column->dw_reserved == UDB_DATE_DEFAULT_CURRENT_TIMESTAMP) {
    tk_logger::log(tk_log_trace, "Special processing for CURRENT_TIMESTAMP");
    desc->default_text = L"CURRENT_TIMESTAMP";
    return;
  }
  if ((is_date && udb_same_name(text, L"GETDATE()")) || column->dw_reserved == UDB_DATE_DEFAULT_GETDATE) {
    tk_logger::log(tk_log_trace, "Got getdate() def.value");
    desc->default_text = L"GETDATE()";
    return;
  }
  if (text.empty()) return;
  if (column->type == VT_BOOL) {
    tk_logger::log(tk_log_trace, "Special processing for VT_BOOL def.values");
    // BIT takes 1 and 0, so any nonzero value is written as 1.
    desc->default_text = column->default_value.to_long() != 0 ? L"1" : L"0";
    return;
  }
  // An Oracle expression for the current time as text. Style 120 of CONVERT gives the same
  // yyyy-mm-dd hh:mi:ss form, 19 characters long; it must stay unquoted to be evaluated.
  if (column->type == VT_BSTR && text == L"to_char(sysdate,'yyyy-mm-dd hh24:mi:ss')") {
    tk_logger::log(tk_log_trace, "Special processing for sysdate def.value");
    desc->default_text = L"CONVERT(VARCHAR(19), GETDATE(), 120)";
    return;
  }
  ole_variant safe;
  try {
    // Converting to the column's type tests the default and brings it into SQL Server's range. On
    // failure the description simply has no default and the table is still created.
    safe = mssql_get_safe_variant(ole_variant::from_wstring(text, column->type));
  } catch (const ole_type_exception&) {
    tk_logger::log(tk_log_trace, "Invalid default value");
    return;
  } catch (const ole_cast_exception&) {
    tk_logger::log(tk_log_trace, "Invalid default value");
    return;
  }
  std::wstring s = safe.to_wstring();
  const bool quoted = is_date_or_bstr(column->type);
  // Cut before quoting, so that the enclosing quotes and doubled inner ones do not count towards
  // the column size.
  if (quoted && column->size > 0 && s.size() > static_cast<size_t>(column->size)) {
    s.resize(static_cast<size_t>(column->size - 1));
    tk_logger::wlog(tk_log_trace, L"Truncate def.value to %d bytes: '%s'", column->size - 1, s.c_str());
  }
  // A time-only default may carry the null date in front; 0000-00-00 08:15:00 becomes 08:15:00,
  // the eleven characters including the blank.
  if (is_date && (column->dw_reserved & UDB_DATE_KIND_MASK) == UDB_TIME_ONLY) {
    tk_logger::log(tk_log_detail, "Def.value for pure time");
    const auto pos = s.find(L"0000-00-00 ");
    if (s.size() >= 11 && pos != std::wstring::npos) {
      tk_logger::log(tk_log_trace, "odb_database::set_def_value: Null date has been found");
      s.erase(pos, 11);
    }
  }
  tk_logger::wlog(tk_log_trace, L"Got safe default value: %s", s.c_str());
  if (quoted) {
    tk_logger::log(tk_log_detail, "Def.value is quotable");
    desc->default_text = mss_quote_literal(s);
  } else {
    tk_logger::log(tk_log_detail, "Def.value NOT quotable");
    desc->default_value = safe;
  }
}

std::vector<udb_column_desc> odb_column_descs(const udb_schema& schema, const udb_indexes& indexes) {
  std::vector<udb_column_desc> out;
  out.reserve(schema.size());
  for (size_t i = 0; i < schema.size(); ++i) out.push_back(describe(*schema[i], indexes, i));
  return out;
}

std::wstring odb_create_table_text(const std::wstring& safe_table, const std::vector<udb_column_desc>& columns) {
  std::wstring sql = L"CREATE TABLE " + safe_table + L" (\r\n";
  for (size_t i = 0; i < columns.size(); ++i) {
    const udb_column_desc& c = columns[i];
    if (i > 0) sql += L",\r\n";
    // The parts follow in the order type, IDENTITY, NOT NULL, DEFAULT. An identity integer named
    // [id] gives [id] INT IDENTITY NOT NULL.
    sql += L"\t" + c.name + L" " + odb_column_type_text(c);
    if (c.auto_increment) sql += L" IDENTITY";
    if (!c.nullable) sql += L" NOT NULL";
    sql += default_clause(c);
  }
  return sql + L")";
}

int32_t odb_create_table(writer_conn& conn, udb_database& db, const std::wstring& table, const udb_schema& schema,
                         const udb_indexes& indexes) {
  tk_logger::wlog(tk_log_trace, L"odb_database::create_table(%s, n_indexes=%d)", table.c_str(),
                  static_cast<int>(indexes.size()));
  const std::wstring safe_table = safe_table_name(table);
  tk_logger::wlog(tk_log_trace, L"Got safe table name: %s", safe_table.c_str());
  mss_fn_validator validator(schema);
  tk_logger::log(tk_log_trace, "Schema size=%d", static_cast<int>(schema.size()));
  const std::vector<udb_column_desc> columns = odb_column_descs(schema, indexes);
  const std::wstring sql = odb_create_table_text(safe_table, columns);
  tk_logger::log(tk_log_trace, "Right before creating the table");
  conn.execute(sql);
  tk_logger::log(tk_log_trace, "Right after CreateTable");
  // Reached only when CREATE TABLE did not throw, so a refused table leaves no entry in names_map.
  tk_logger::wlog(tk_log_trace, L"udb_names_map::add_fn_map(%s)", safe_table.c_str());
  db.names_map.add_fn_map(safe_table, validator.renames);
  refine_types(conn, safe_table, schema);
  return 0;
}

bool odb_delete_tab(writer_conn& conn, udb_database& db, const std::wstring& table) {
  tk_logger::wlog(tk_log_trace, L"odb_database::delete_tab(%s)", table.c_str());
  // The drop goes first: if it throws, the table keeps its place in the database's list.
  conn.execute(L"DROP TABLE " + mss_engine::ref().get_safe_tname(table));
  // The qualified call runs the base class version even where delete_tab is overridden, and its
  // result is what the caller gets.
  return db.udb_database::delete_tab(mss_simplify_tab_name(table, L'.'));
}
