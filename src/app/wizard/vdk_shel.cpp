// vendrik: the wizard that converts T-SQL routines to PostgreSQL. With a
// profile's path on the command line it converts that profile at once.
#include "app/wizard/vdk_shel.h"

#include <QApplication>
#include <exception>
#include <memory>
#include <string>

#include "GUI2/g_err_dlg.h"
#include "GUI2/g_finish.h"
#include "GUI2/g_front.h"
#include "GUI2/g_init.h"
#include "GUI2/g_wiz_sh.h"
#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/app_utf8.h"
#include "app/run/err_hand.h"
#include "app/run/vdk_conv.h"
#include "app/wizard/vdk_pages_a.h"
#include "app/wizard/vdk_pages_b.h"
#include "common/dlg_anim.h"

namespace {

// The wizard's objects, destroyed in the reverse order of their making.
struct wizard_objects {
  ~wizard_objects() {
    // The run has ended before the wizard closes; its worker is joined here.
    if (progress) progress->join();
    // The shell lets go of the pages before they go, activating none of them.
    if (shell) shell->blockSignals(true);
    shell.reset();
    finish.reset();
    progress.reset();
    entries.reset();
    files.reset();
    connection.reset();
    welcome.reset();
  }

  std::unique_ptr<wizard_shell> shell;
  std::unique_ptr<welcome_page> welcome;
  std::unique_ptr<mssql_settings_page> connection;
  std::unique_ptr<sel_file_page> files;
  std::unique_ptr<conv_settings_page> entries;
  std::unique_ptr<progress_page> progress;
  std::unique_ptr<gui_finish_page> finish;
};

// The quick launch's connect, with the wait dialog up and no page shown.
bool quick_connect(vendrik_convertor& conv) {
  dialog_waiter waiter(nullptr);
  std::unique_ptr<dlg_animation> dialog(waiter.dialog());
  connect_job job(wizard_host(), conv);
  waiter.run_waiting([&job] { job(); });
  return job.connected;
}

// Builds and runs the wizard; the exit code. `profile`: empty for the
// normal start, otherwise the path of the profile to convert at once.
int run_wizard(vendrik_convertor& conv, wizard_front_end& front_end, const std::string& profile,
               wizard_objects& w) {
  if (!profile.empty()) {
    wchar_t* wide = nullptr;
    const bool converted = tk_ansi_to_unicode(profile.c_str(), &wide);
    std::unique_ptr<wchar_t[]> path(wide);
    // Read with replacement characters, the path would name another file;
    // skipped, the last run's settings would run in its place.
    if (!converted)
      throw tk_exception("The profile path '" + app_utf8_repair(profile) + "' is not valid UTF-8", tk_level_fail);
    tk_logger::log(tk_log_trace, "QUICK LAUNCH: profile=%s", profile.c_str());
    conv.load_profile_file(path.get());
  }
  w.shell = std::make_unique<wizard_shell>(tk_ansi_to_wstring(conv.get_title()), 501, 311, 312);
  w.welcome = std::make_unique<welcome_page>(conv);
  w.connection = std::make_unique<mssql_settings_page>(conv);
  w.files = std::make_unique<sel_file_page>(conv);
  w.entries = std::make_unique<conv_settings_page>(conv);
  if (!profile.empty()) {
    if (conv.direct_mode && !quick_connect(conv)) return 255;
    conv.check_dest();
    entry_list list;
    conv.get_sps(list);
  } else {
    w.shell->add_page(w.welcome.get());
    w.shell->add_page(w.connection.get());
    w.shell->add_page(w.files.get());
    w.shell->add_page(w.entries.get());
  }
  w.progress = std::make_unique<progress_page>(conv, &front_end);
  w.finish = std::make_unique<gui_finish_page_t<vendrik_convertor>>(kFinishSuccessText, kFinishErrorText, L"vdkc");
  w.shell->add_page(w.progress.get());
  w.shell->add_page(w.finish.get());
  w.shell->exec();
  // Finish and Cancel alike.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing reaches a log file before check_dest has made sure it is not
  // the source or the destination.
  tk_logger logger(nullptr, false, 3, false);
  logger.hold();
  gui_error_handler handler(k_error_table_size, k_error_table);
  // The command line as given, before the GUI library reads its options.
  const std::string profile = vdk_quick_launch_path(argc, argv);
  std::unique_ptr<QApplication> app = gui_initialize(argc, argv);
  int code = 0;
  {
    wizard_front_end front_end;
    vendrik_convertor conv;
    conv.set_front_end(&front_end);
    {
      wizard_objects objects;
      try {
        code = run_wizard(conv, front_end, profile, objects);
      } catch (const tk_exception& e) {
        handler.handle(e, 1);
        code = 0;
      } catch (const tk_final_exception&) {
        code = 0;
      } catch (const std::exception& e) {
        try {
          wizard_shell::error(std::string(e.what()));
        } catch (...) {
          // A text that cannot be shown: nothing more to tell.
        }
        code = 0;
      }
    }
    conv.settle_log();
  }
  app.reset();
  return code;
}
