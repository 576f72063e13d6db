// The entries page: lists the routines and triggers of the source and lets
// the user pick the ones to convert. The logic works over a small view
// interface, so it runs without widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/run/vdk_entries.h"

class vendrik_convertor;

// The two-column list the page shows.
class entries_view {
 public:
  virtual ~entries_view() = default;
  // Once, on the first activation: the columns "Entry Name" and "Entry Type".
  virtual void setup_columns() = 0;
  virtual void clear() = 0;
  // A new row at the top.
  virtual void insert_top(const std::wstring& name, const std::wstring& type) = 0;
  virtual int count() const = 0;
  // The name column of a row.
  virtual std::wstring name_at(int row) const = 0;
  virtual void select(int row) = 0;
  // The selected rows from the top down.
  virtual std::vector<int> selected_rows() const = 0;
};

// Ignores letter case as the source names are compared.
bool vdk_same_source(const std::wstring& a, const std::wstring& b);

class entries_logic {
 public:
  // Reads the entry list with the wait dialog up; on failure the list holds
  // what was read before it.
  using list_job = std::function<void(entry_list& list)>;

  entries_logic(entries_view& view, list_job job);

  // Every activation: reads the list when the source changed, fills the view
  // and preselects the entries a profile named. True.
  bool page_init(vendrik_convertor& conv);
  // Stores the selected names, top down; nothing selected means all. 0.
  int on_next(vendrik_convertor& conv);

  const std::wstring& loaded_source() const { return loaded_source_; }

 private:
  void fill(const entry_list& list);
  void preselect(const vendrik_convertor& conv);

  entries_view& view_;
  list_job job_;
  bool columns_set_ = false;
  std::wstring loaded_source_;
};
