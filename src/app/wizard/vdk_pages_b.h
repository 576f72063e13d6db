// The wizard's entries page (109) and progress page (107) as Qt widgets over
// their logic.
#pragma once

#include <string>

#include "GUI2/g_wiz_pg.h"
#include "app/wizard/vdk_entries_pg.h"
#include "app/wizard/vdk_progress.h"
#include "common/dlg_anim.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTreeWidget;
class wizard_front_end;
class vendrik_convertor;

// Reads the converter's entry list into `list` on the calling thread,
// reporting its errors; never throws. The job that the entries page runs
// while its wait dialog is up.
void vdk_list_job(vendrik_convertor& conv, entry_list& list);

class conv_settings_page : public wizard_page, public entries_view {
 public:
  // `conv`: the run's settings, which the page reads and fills; not owned.
  explicit conv_settings_page(vendrik_convertor& conv, QWidget* parent = nullptr);

  bool page_init() override;
  int on_next() override;
  void on_help() override;

  void setup_columns() override;
  void clear() override;
  void insert_top(const std::wstring& name, const std::wstring& type) override;
  int count() const override;
  std::wstring name_at(int row) const override;
  void select(int row) override;
  std::vector<int> selected_rows() const override;

  QTreeWidget* tree() const { return tree_; }
  dlg_animation* wait_dialog() const { return waiter_.dialog(); }

 private:
  QTreeWidget* tree_;
  // The list is read while the wait dialog is up.
  dialog_waiter waiter_{this};
  vendrik_convertor& conv_;
  entries_logic logic_;
};

class progress_page : public wizard_page, public progress_view {
 public:
  // `conv`: the converter the page runs and follows; `front_end`: the run's
  // front end, whose stop request Cancel sets. Neither is owned.
  progress_page(vendrik_convertor& conv, wizard_front_end* front_end, QWidget* parent = nullptr);
  ~progress_page() override;

  bool page_init() override;
  void on_help() override;
  // While the run works, Yes asks it to stop; the wizard closes once it has.
  bool on_cancel() override;
  void on_timer() override;
  QPlainTextEdit* log_box() override { return log_; }

  void disable_buttons() override;
  void set_position(uint32_t position) override;
  void clear_lines() override;
  void set_status(const std::wstring& text) override;
  void stop_timer() override;
  void show_finish() override;
  void close_wizard() override;
  void disable_cancel() override;
  void request_stop() override;

  QProgressBar* bar() const { return bar_; }
  QLabel* status() const { return status_; }
  // Waits for the run to end, serving its calls to the widgets meanwhile
  // (for the end of the program; on the GUI thread).
  void join();

 private:
  QPlainTextEdit* log_;
  QLabel* status_;
  QProgressBar* bar_;
  vendrik_convertor& conv_;
  wizard_front_end* front_end_;
  progress_logic logic_;
};
