// Error codes turned into message texts for the user.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// One record of a caller's constant code table.
struct tk_error_entry {
  uint32_t code;
  const char* text;
};

class tk_error_converter {
 public:
  tk_error_converter(uint32_t count, const tk_error_entry* table);

  // Adds the records in table order; the first text of a code stays.
  // A record without text maps its code to the empty text.
  void load_map(uint32_t count, const tk_error_entry* table);
  // The empty text when the code has none: the caller then falls back on
  // the exception's own message.
  std::string convert(uint32_t code) const;

 private:
  std::map<uint32_t, std::string> messages_;
};
