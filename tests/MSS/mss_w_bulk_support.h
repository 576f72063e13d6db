// Tables and rows for the bulk-load tests.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MSS/mss_bulk.h"
#include "UDB/udb_record.h"
#include "UDB/udb_schema.h"

namespace bulk_test {

// Columns of a table; the descriptors live as long as the table.
struct table {
  table() : schema(0) {}
  t_ftd& add(const std::wstring& name, VARTYPE type, int32_t size = 0, const std::wstring& native_type = L"") {
    auto column = std::make_unique<t_ftd>(size, name, type, false, false, ole_variant(), 0, native_type);
    schema.push_back(column.get());
    columns.push_back(std::move(column));
    return *columns.back();
  }
  std::vector<std::unique_ptr<t_ftd>> columns;
  udb_schema schema;
};

// A record of the values, named after the columns in order.
inline udb_record make_record(const table& t, const std::vector<ole_variant>& values) {
  udb_record record;
  for (size_t i = 0; i < values.size(); ++i) record.push_back(new udb_field(t.columns[i]->name, 0, values[i]));
  return record;
}

inline ole_variant null_value() {
  ole_variant value;
  value.variant.vt = VT_NULL;
  return value;
}

template <class T>
T value_as(const bulk_value& value) {
  T result{};
  std::memcpy(&result, value.bytes.data(), std::min(sizeof(T), value.bytes.size()));
  return result;
}

inline std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// An environment of a new server through a native driver.
inline mss_bulk_env new_server() {
  mss_bulk_env env;
  env.version = MSS_2019;
  env.connected = true;
  env.native_client = true;
  return env;
}

}  // namespace bulk_test
