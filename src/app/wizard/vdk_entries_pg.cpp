#include "app/wizard/vdk_entries_pg.h"

#include <cwctype>

#include "TK/tk_log.h"
#include "app/run/vdk_conv.h"

bool vdk_same_source(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

entries_logic::entries_logic(entries_view& view, list_job job) : view_(view), job_(std::move(job)) {
  tk_logger::log(tk_log_detail, "conv_settings_page::ctor");
}

bool entries_logic::page_init(vendrik_convertor& conv) {
  tk_logger::log(tk_log_trace, "conv_settings_page::page_init");
  const bool reload = loaded_source_.empty() || !vdk_same_source(loaded_source_, conv.source);
  entry_list list;
  if (reload) {
    tk_logger::log(tk_log_user, "Loading list of SPs and functions");
    job_(list);
  }
  if (!columns_set_) {
    view_.setup_columns();
    columns_set_ = true;
  }
  if (!reload) {
    tk_logger::log(tk_log_trace, "No need to reload list of SPs and functions");
  } else {
    fill(list);
    loaded_source_ = conv.source;
  }
  preselect(conv);
  return true;
}

void entries_logic::fill(const entry_list& list) {
  view_.clear();
  for (const auto& [name, type] : list) view_.insert_top(name, type);
}

void entries_logic::preselect(const vendrik_convertor& conv) {
  tk_logger::log(tk_log_detail, "sel_tables.size=%d", static_cast<int>(conv.selected_tables.size()));
  for (int row = 0; row < view_.count(); ++row) {
    const std::wstring name = view_.name_at(row);
    tk_logger::wlog(tk_log_detail, L"Check item '%s' to select", name.c_str());
    for (const auto& pair : conv.selected_tables) {
      if (pair.first != name) continue;
      tk_logger::log(tk_log_detail, "Item #%d must be selected", row);
      view_.select(row);
      break;
    }
  }
}

int entries_logic::on_next(vendrik_convertor& conv) {
  std::vector<std::wstring> names;
  for (int row : view_.selected_rows()) {
    tk_logger::log(tk_log_trace, "Item #%d is selected", row);
    std::wstring name = view_.name_at(row);
    tk_logger::wlog(tk_log_trace, L"Item #%d text: %s", row, name.c_str());
    names.push_back(std::move(name));
  }
  conv.selected_names = std::move(names);
  return 0;
}
