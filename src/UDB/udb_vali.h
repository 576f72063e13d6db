// Name checker of the database model: length limit, restricted names, illegal
// characters and names already in use.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class udb_validator {
 public:
  explicit udb_validator(uint32_t max_len);
  virtual ~udb_validator() = default;

  virtual bool is_acceptable(const std::wstring& name);
  virtual bool is_duplicated(const std::wstring& name);
  // An acceptable, unused name made from this one; it is not recorded.
  virtual std::wstring get_safe_name(const std::wstring& name);

  uint32_t max_len = 0;  // 0: no limit
  std::map<std::wstring, std::wstring> renames;
  std::vector<wchar_t> illegal_chars;
  std::vector<std::wstring> restricted_names;
  std::vector<std::wstring> existing_names;
};
