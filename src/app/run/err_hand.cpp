#include "app/run/err_hand.h"

#include "MSS/odb_errs.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

// Where a text referred the user to the maker's address, it names none.
const tk_error_entry k_error_table[] = {
    {0x80E03, "Given values violate the database schema."},
    {0x80E07, "Literal value could not be converted to the correct type.Contact to support for the solution."},
    {0x80E09, "You are not allowed to access MS SQL database. Ask your\nsystem administrator to grant you necessary privileges."},
    {0x80E11, "Invalid column ID. Contact to support for the solution."},
    {0x80E13, "Invalid value. Contact to support for the solution."},
    {0x80E17, "Data source with the specified name already exists."},
    {0x80E1D, "Requested conversion is not supported."},
    {0x80E21, "Errors occurred. Contact to support for the solution."},
    {0x80E2F, "The specified record violates the integrity constraints.\nSee 'Troubleshooting' article of the product documentation\nfor solution."},
    {0x80E30, "The given type name is unrecognized."},
    {0x80E34, "The specified index already exists."},
    {0x80E35, "The specified index does not exist."},
    {0x80E37, "The specified table does not exist."},
    {0x80E3A, "The specified precision is invalid."},
    {0x80E3B, "The specified scale is invalid."},
    {0x80E3C, "Invalid table ID. Contact to support for the solution."},
    {0x80E3D, "The specified type is invalid."},
    {0x80E3E, "The column ID is occurred more than once in the specification."},
    {0x80E3F, "The specified table already exists. Try to connect as database owner\nusing the appropriate checkbox on 'Connect to MS SQL server' wizard page."},
    {0x80E42, "The specified record number is invalid."},
    {0x80E4D, "Invalid user name or password."},
    {0x80E55, "The specified column did not exist."},
    {0x80E57, "Literal value overflowed the range of the type of the associated column.\nContact to support for the solution."},
    {0x80E65, "The supplied columnID is invalid."},
    {0x80E72, "The index ID is invalid. Contact to support\nfor the solution."},
    {0x80EC1, "One or more column types are incompatible; conversion errors will\noccur during copying."},
    {0x80EDA, "Errors occurred. Contact to support for the solution."},
};
const uint32_t k_error_table_size = sizeof k_error_table / sizeof k_error_table[0];

error_handler::error_handler(uint32_t count, const tk_error_entry* table) : messages_(count, table) {
  tk_logger::log(tk_log_trace, "error_handler::ctor");
}

error_handler::~error_handler() = default;

void error_handler::set_prefix(const std::wstring& prefix) {
  prefix_ = prefix.empty() ? std::string() : tk_wstring_to_ansi(prefix, -1);
}

std::string error_handler::compose(const tk_exception& e) {
  std::string text = prefix_.empty() ? std::string() : prefix_ + ": ";
  std::string known = messages_.convert(e.code());
  text += known.empty() ? e.message() : known;
  // The server's own words name what was refused or missing (the object of
  // a catalogue query): they follow the table's text. A failed login's say
  // no more than the table's.
  const auto* odb = dynamic_cast<const odb_exception*>(&e);
  if (!known.empty() && e.code() != odb_code_of(ODB_E_AUTH_FAILED) && odb != nullptr && odb->has_server_text())
    text += "\n" + e.message();
  return text;
}
