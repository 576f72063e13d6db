// Finds a GUID in a text: 36 characters of digits and dashes, the same in
// braces, or a brace that follows the word "guid".
#pragma once

#include <cstdint>
#include <string>

#include "OLE/ole_excep.h"

class ole_guid_extractor {
 public:
  explicit ole_guid_extractor(const std::string& text);
  explicit ole_guid_extractor(const std::wstring& text);

  bool is_valid() const { return valid; }
  // The GUID text found; empty when none.
  std::wstring get_found_guid() const;
  // Its 32 hexadecimal digits without separators; empty when none.
  std::wstring get_guid_wstr();
  // Its 16 bytes in the memory layout of a GUID (first three fields little-endian).
  void get_bytes(uint8_t bytes[16]);

  int32_t pos = -1;
  std::wstring trimmed_text;
  bool valid = false;

 private:
  void init_from_string(const std::wstring& text);
};
