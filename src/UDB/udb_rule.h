// User rules that change how the writer types a column or writes a value.
// Neither program creates the rule list, so every question meets none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TK/tk_singl.h"
#include "UDB/udb_field.h"
#include "UDB/udb_schema.h"

// The column description the writer's table creation builds.
struct udb_column_desc;

class udb_conversion_rule {
 public:
  virtual ~udb_conversion_rule() = default;
  virtual bool accepts_value(const udb_field& value) const = 0;
  virtual bool accepts_column(const t_ftd& column) const = 0;
  virtual std::wstring value_text(const udb_field& value) const = 0;
  virtual void rewrite_column(const t_ftd& column, udb_column_desc& desc) const = 0;
};

class udb_custom_conversion : public tk_singleton<udb_custom_conversion> {
 public:
  static bool is_acceptable1(const t_ftd& column);
  static bool is_acceptable2(const udb_field& value);
  static void handle1_1(const t_ftd& column, udb_column_desc& desc);
  // Callers ask is_acceptable2 first: rules of which none accepts the value
  // are a broken invariant.
  static std::wstring handle2(const udb_field& value);

  std::vector<std::unique_ptr<udb_conversion_rule>> rules;
};
