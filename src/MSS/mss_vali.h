// Object-name validation for SQL Server: plain identifiers begin with a
// letter or "_", bracketed names are always taken; a name in use gets
// "_", "1", "_", "2", ... in front until it is free.
#pragma once

#include <string>
#include <vector>

#include "UDB/udb_schema.h"
#include "UDB/udb_vali.h"

class mss_validator : public udb_validator {
 public:
  mss_validator() : udb_validator(0) {}

  bool is_acceptable(const std::wstring& name) override;
  // The name itself when it is not in use; the result is not recorded.
  std::wstring get_safe_name(const std::wstring& name) override;

 protected:
  // The first-character rule; an empty name is a broken invariant.
  static bool is_plain_name(const std::wstring& name);
};

// Field names: the acceptable column names of a table are in use.
class mss_fn_validator : public mss_validator {
 public:
  explicit mss_fn_validator(const std::vector<t_ftd*>& columns);
};

// Table names: every name of both lists is in use.
class mss_tn_validator : public mss_validator {
 public:
  mss_tn_validator(const std::vector<std::wstring>& first, const std::vector<std::wstring>& second);
};
