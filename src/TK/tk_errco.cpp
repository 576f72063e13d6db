/*
 * Fills a map from code to message text out of constant tables and looks codes up in it.
 */
#include "TK/tk_errco.h"

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

tk_error_converter::tk_error_converter(uint32_t count, const tk_error_entry* table) {
  tk_logger::log(tk_log_trace, "tk_error_converter::ctor (map size=%d)", static_cast<int>(count));
  load_map(count, table);
}

void tk_error_converter::load_map(uint32_t count, const tk_error_entry* table) {
  tk_logger::log(tk_log_trace, "tk_error_converter::load_map (map size=%d)", static_cast<int>(count));
  if (table == nullptr) throw tk_mail_assertion("tk_errco", 43);
  for (uint32_t i = 0; i < count; ++i) {
    const tk_error_entry& entry = table[i];
    // try_emplace leaves an existing entry alone, so a table loaded later can add codes but not
    // replace texts. Null becomes "" because a std::string cannot be built from it.
    messages_.try_emplace(entry.code, entry.text != nullptr ? entry.text : "");
  }
}

std::string tk_error_converter::convert(uint32_t code) const {
  tk_logger::log(tk_log_trace, "tk_error_converter::convert(%d)", static_cast<int>(code));
  auto found = messages_.find(code);
  if (found == messages_.end()) {
    // An absent code and a code with an empty text return the same result; only the log differs.
    tk_logger::log(tk_log_detail, "Error message not found!");
    return std::string();
  }
  tk_logger::log(tk_log_detail, "Error message has been found: %s", found->second.c_str());
  return found->second;
}
