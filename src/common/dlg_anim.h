// The wait dialog: a small modal dialog with a turning icon while a job runs
// on a worker thread. The job starts when the dialog is shown and closes it
// by a queued call when done; the worker is joined after the dialog closed.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <atomic>
#include <functional>
#include <string>

#include "TK/tk_threa.h"
#include "common/page_host.h"

class QLabel;

class dlg_animation : public QDialog, public tk_thread_functor {
  Q_OBJECT

 public:
  static constexpr int frame_count = 8;
  static constexpr int first_icon = 502;

  explicit dlg_animation(QWidget* parent = nullptr);
  ~dlg_animation() override;

  // Shows the dialog modally and runs `job` on the worker meanwhile; returns
  // once the job has closed the dialog and the worker has been joined. The
  // job must not throw; one that does is reported and still closes it.
  void run(const std::function<void()>& job);

  // On the worker thread: the job, then the queued close.
  void operator()() override;

  QLabel* text_label() const { return label_; }
  QLabel* icon_label() const { return icon_; }

  // A text replacing the standard one; both jobs leave it empty.
  std::wstring text;
  // The icon shown while the dialog is up (0 to 7), -1 otherwise.
  std::atomic<int> frame{-1};
  // The animation period in milliseconds.
  int period = 500;

 protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // No button: Escape does nothing; only the job closes the dialog.
  void reject() override {}

 private:
  class worker : public tk_thread {
   public:
    explicit worker(tk_thread_functor& job) : tk_thread(false), job_(job) {}
    tk_thread_functor* create_functor() override { return &job_; }
    // Waits for the job's thread to end, however long.
    void join();

   private:
    tk_thread_functor& job_;
  };

  void show_frame(int index);
  // On the GUI thread, queued by the job.
  void end_by_job();

  QLabel* icon_;
  QLabel* label_;
  QPixmap icons_[frame_count];
  std::function<void()> job_;
  worker worker_{*this};
  int timer_id_ = 0;
  bool started_ = false;
  bool job_done_ = false;
};

// A wait_runner over a wait dialog that is a child of the page; without a
// page the dialog has no parent and the waiter deletes it.
class dialog_waiter : public wait_runner {
 public:
  explicit dialog_waiter(QWidget* page);
  ~dialog_waiter() override;
  dialog_waiter(const dialog_waiter&) = delete;
  dialog_waiter& operator=(const dialog_waiter&) = delete;

  void run_waiting(const std::function<void()>& job) override;
  dlg_animation* dialog() const { return dialog_; }

 private:
  QPointer<dlg_animation> dialog_;
};
