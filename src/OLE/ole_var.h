// The typed value of the database layer: one cell, a default value, a value
// to write. 64-bit integers and dates are kept in mirrors beside the tagged
// value; the tag always says the type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OLE/ole_date.h"
#include "OLE/ole_excep.h"
#include "OLE/ole_types.h"

class ole_variant {
 public:
  ole_variant();
  ole_variant(const ole_variant& that);
  // Moves leave the source VT_EMPTY.
  ole_variant(ole_variant&& that) noexcept;
  ole_variant(const SYSTEMTIME& value);
  ole_variant(const ole_date& value);
  ole_variant(const std::wstring& text);
  // Read as UTF-8.
  ole_variant(const std::string& text);
  ole_variant(const char* text);
  // Up to the first zero character.
  ole_variant(const wchar_t* text);
  ole_variant(double value);
  ole_variant(float value);
  ole_variant(bool value);
  ole_variant(short value);
  ole_variant(int value);
  ole_variant(char value);
  ole_variant(uint8_t value);
  ole_variant(uint16_t value);
  ole_variant(uint32_t value);
  ole_variant(long value);
  ole_variant(long long value);
  ole_variant(unsigned long value);
  ole_variant(unsigned long long value);
  ole_variant(const CY& value);
  ole_variant(const DECIMAL& value);
  // A byte array of the count; a count of 0 gives VT_EMPTY.
  ole_variant(uint32_t count, const uint8_t* bytes);
  virtual ~ole_variant();

  ole_variant& operator=(const ole_variant& that);
  ole_variant& operator=(ole_variant&& that) noexcept;
  // Up to the first zero character.
  ole_variant& operator=(const wchar_t* text);
  // An empty vector leaves the value as it is.
  ole_variant& operator=(const std::vector<uint8_t>& bytes);

  void initialize();
  void allocate_safe_array(uint32_t count);
  void attach_binary(const std::vector<uint8_t>& bytes);
  void attach_binary(uint32_t count, const uint8_t* bytes);
  void attach_string(const std::string& text);
  void attach_wstring(const std::wstring& text);
  VARTYPE get_type() const;

  virtual std::string to_string() const;
  virtual std::wstring to_wstring() const;

  // Conversions.
  static ole_variant from_wstring(const std::wstring& text, VARTYPE type);
  static ole_variant from_string(const std::string& text, VARTYPE type);
  void change_type(VARTYPE type);
  bool to_bool() const;
  int32_t to_long() const;
  int64_t to_i8() const;
  uint64_t to_ui8() const;
  float to_float() const;
  double to_double() const;
  void to_decimal(DECIMAL* out) const;
  // VT_BSTR: a new buffer (delete[]) of the 8-bit text; byte arrays: the
  // value's own bytes. Returns the count.
  int get_bytes1(char** out) const;
  SYSTEMTIME to_systemtime() const;

  int64_t i8_mirror = 0;
  uint64_t ui8_mirror = 0;
  ole_date date_mirror;
  VARIANT variant;

 private:
  void copy_from(const ole_variant& that, bool in_constructor);
  void set_date(const ole_date& value);
  void release();
  void change_from_i8(VARTYPE type, bool is_signed);
  void change_to_i8(VARTYPE type);
  void change_to_int(VARTYPE type);
  void change_from_bytes(VARTYPE type);
  void change_to_bytes(VARTYPE type);
  static ole_variant from_hex(const std::wstring& text, VARTYPE type);
  static ole_variant from_other(const std::string& text, VARTYPE type);
};

// Element count of the array (0 for none).
int get_safe_array_size(const SAFEARRAY* array);
std::vector<uint8_t>& convert_to_byte_array(const uint8_t* bytes, uint32_t count, std::vector<uint8_t>& out);
