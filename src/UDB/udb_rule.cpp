/*
 * Hands a column or value to the first user rule that accepts it, so the order of the list is the
 * order of precedence. The is_acceptable methods only ask, and the handle methods apply the rule
 * by running the same search again.
 */
#include "UDB/udb_rule.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {

// Null means that the singleton does not exist; otherwise the pointer leads into it and is good
// only while it lives.
const std::vector<std::unique_ptr<udb_conversion_rule>>* rule_list() {
  if (!udb_custom_conversion::exists()) return nullptr;
  return &udb_custom_conversion::ref().rules;
}

}  // namespace

bool udb_custom_conversion::is_acceptable1(const t_ftd& column) {
  tk_logger::log(tk_log_detail, "udb_custom_conversion::is_acceptable1");
  const auto* rules = rule_list();
  if (rules == nullptr) return false;
  for (const auto& rule : *rules) {
    if (rule->accepts_column(column)) return true;
  }
  return false;
}

bool udb_custom_conversion::is_acceptable2(const udb_field& value) {
  tk_logger::log(tk_log_detail, "udb_custom_conversion::is_acceptable2");
  const auto* rules = rule_list();
  if (rules == nullptr) return false;
  for (const auto& rule : *rules) {
    if (rule->accepts_value(value)) return true;
  }
  return false;
}

void udb_custom_conversion::handle1_1(const t_ftd& column, udb_column_desc& desc) {
  tk_logger::log(tk_log_detail, "udb_custom_conversion::handle1_1");
  const auto* rules = rule_list();
  if (rules == nullptr) return;
  for (const auto& rule : *rules) {
    if (rule->accepts_column(column)) {
      // Only one rule rewrites desc; if none accepts the column, desc stays as it came.
      rule->rewrite_column(column, desc);
      return;
    }
  }
}

std::wstring udb_custom_conversion::handle2(const udb_field& value) {
  tk_logger::log(tk_log_detail, "udb_custom_conversion::handle2");
  const auto* rules = rule_list();
  // Having no rules is a normal state and gives an empty text.
  if (rules == nullptr || rules->empty()) return std::wstring();
  for (const auto& rule : *rules) {
    if (rule->accepts_value(value)) return rule->value_text(value);
  }
  throw tk_mail_assertion("udb_rule", 88);
}
