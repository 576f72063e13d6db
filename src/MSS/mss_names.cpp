/*
 * Turns a table name, plain or qualified, into table and owner, and joins the two again with a
 * separator of the caller's choice. Both public functions share one split: mss_split_tab_name
 * finds the seam and its width, split_at cuts there, and mss_simplify_tab_name builds on that
 * result. An empty owner marks a simple name.
 */
#include "MSS/mss_names.h"

#include "MSS/mss_engine.h"
#include "TK/tk_log.h"

namespace {

void split_at(const std::wstring& text, std::wstring::size_type pos, std::wstring::size_type seam, std::wstring& table,
              std::wstring& owner) {
  // Without a seam the whole text is the table; owner is cleared so that nothing from the caller's
  // earlier use remains in it.
  if (pos == std::wstring::npos) {
    tk_logger::log(tk_log_detail, "Prepare blank owner for simple name (table only)");
    table = text;
    owner.clear();
    return;
  }
  owner = text.substr(0, pos);
  table = text.substr(pos + seam);
  tk_logger::log(tk_log_detail, "Getting owner for composed name");
}

}  // namespace

bool mss_split_tab_name(const std::wstring& name, std::wstring& table, std::wstring& owner) {
  tk_logger::wlog(tk_log_detail, L"mss_split_tab_name(%s)", name.c_str());
  // The shortest name with an owner, such as a.b, has 3 characters. Returning here also keeps
  // front and back off an empty string.
  if (name.size() < 3) {
    table = name;
    owner.clear();
    return true;
  }
  if (name.front() == L'[' && name.back() == L']') {
    tk_logger::log(tk_log_detail, "Name is enclosed in [...]");
    std::wstring inner = name.substr(1, name.size() - 2);
    // With the outer brackets gone, [dbo].[t] reads dbo].[t: the seam is found at 3 and is 3 wide,
    // which gives owner dbo and table t.
    split_at(inner, inner.find(L"].["), 3, table, owner);
  } else {
    tk_logger::log(tk_log_detail, "Name is NOT enclosed in [...]");
    tk_logger::log(tk_log_detail, "mss_engine::is_initialized()=%d", mss_engine::is_initialized() ? 1 : 0);
    tk_logger::log(tk_log_detail, "is_view_owned()=%d", mss_engine::ref().is_view_owned() ? 1 : 0);
    split_at(name, name.find(L'.'), 1, table, owner);
  }
  tk_logger::wlog(tk_log_detail, L"tab_name=%s, owner=%s", table.c_str(), owner.c_str());
  return true;
}

std::wstring mss_simplify_tab_name(const std::wstring& name, wchar_t separator) {
  tk_logger::wlog(tk_log_detail, L"mss_simplify_tab_name(%s)", name.c_str());
  std::wstring table;
  std::wstring owner;
  mss_split_tab_name(name, table, owner);
  if (!owner.empty()) {
    tk_logger::wlog(tk_log_detail, L"Processing compound table name %s.%s", owner.c_str(), table.c_str());
    return owner + separator + table;
  }
  tk_logger::wlog(tk_log_detail, L"Processing simple table name %s", table.c_str());
  return table;
}
