// The wizard's frame: the QWizard that holds the pages, and the one place
// through which the rest of the wizard talks to the user outside a page
// (message boxes, help, the progress timer, progress lines, the error list).
#pragma once

#include <QPointer>
#include <QWizard>
#include <atomic>
#include <string>
#include <vector>

#include "GUI2/g_help.h"
#include "TK/tk_singl.h"

class QTimer;
class wizard_page;

// Flags of `wizard_shell::question`.
enum box_flags : unsigned {
  mb_defbutton1 = 0x000,  // Yes is the default
  mb_defbutton2 = 0x100,  // No is the default
};

// Button ids of `enable_button`.
enum shell_button_id : int {
  id_back_button = 0x3023,
  id_next_button = 0x3024,
  id_finish_button = 0x3025,
  id_cancel_button = 2,
  id_help_button = 9,
};

class wizard_shell : public QWizard, public tk_singleton<wizard_shell> {
  Q_OBJECT

 public:
  // Images are resource ids (icon 501, watermark 311, header 312); 0 means none.
  wizard_shell(const std::wstring& title, int icon_id, int watermark_id, int header_id, QWidget* parent = nullptr);
  ~wizard_shell() override;

  // Adds a page; pages follow one another in the order they were added.
  void add_page(wizard_page* page);
  // The page added after the one with `idd`, or -1.
  int following_page(int idd) const;
  wizard_page* find_page(int idd) const;
  // Takes a page out of the wizard (a page going away calls it).
  void forget_page(int idd);

  // One-time set-up on the first page activation: title, icon, centring.
  void initialize_if();
  // True when a shell exists and its first page has been activated.
  static bool is_initialized();

  // The progress timer: ticks reach the current page's `on_timer`. Any thread.
  void start_timer(unsigned period_ms);
  void stop_timer();
  bool timer_running() const { return timer_running_; }

  // Appends to the current page's log box (its `log_box`). Any thread.
  void write_log(const std::wstring& text);

  // Help: the help file beside the program, at a topic (1010, 1012, 1016) or
  // at its start.
  void display_help(int topic);
  void display_help();
  // The help window once shown (for tests), or null.
  help_dialog* help_window() const { return help_; }
  // The help file: the program's path with ".html". Tests may point it elsewhere.
  static std::wstring help_path();
  static void set_help_path(const std::wstring& path);

  // Enables one of the shell's own buttons (ids above).
  void enable_button(int button_id, bool enable);
  // The wizard buttons of the current page: 1 Back, 2 Next, 4 Finish.
  void set_wizard_buttons(unsigned mask);

  // Message boxes, from any thread, with or without a shell. Before the first
  // page activation the caption is "Error" (etc.) and the box has no owner;
  // afterwards it is the title followed by " Error" and the wizard owns it.
  static void error(const std::wstring& text);
  static void error(const std::string& text);
  static void message(const std::wstring& text);
  static bool question(const std::wstring& text, unsigned flags);
  // The caption of a box of `kind` ("Error", "Message", "Question").
  static std::wstring caption(const std::wstring& kind);

  const std::wstring& title() const { return title_; }

  // Error texts kept for the finish page, at most 20.
  static constexpr std::size_t max_errors = 20;
  const std::vector<std::string>& errors() const { return errors_; }
  // Any thread; the list is changed on the GUI thread.
  void add_error(const std::string& text);

  wizard_page* current_page() const { return current_page_; }
  void set_current_page(wizard_page* page) { current_page_ = page; }

  // Runs the current page's `on_back` and goes back as it says.
  void back_clicked();

 public slots:
  // Cancel, Escape and the close box ask the current page's `on_cancel`.
  void reject() override;

 protected:
  bool validateCurrentPage() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void on_current_id_changed(int id);
  void on_help_requested();
  void on_tick();
  void go_back_to(int idd);

  int icon_id_;
  std::wstring title_;
  bool timer_running_ = false;
  wizard_page* current_page_ = nullptr;
  std::atomic<bool> initialized_{false};
  std::vector<std::string> errors_;
  std::vector<int> order_;
  QTimer* timer_ = nullptr;
  QPixmap watermark_;
  QPointer<help_dialog> help_;
};
