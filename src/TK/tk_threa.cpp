/*
 * Runs a job object on a worker thread and checks a converter's log path before the logger gets
 * it. Starting a thread first joins the finished one and drops its job, then asks a virtual
 * factory for the next job. A future fulfilled after the job returns tells the owner whether it is
 * still busy. The converter is itself such a job.
 */
#include "TK/tk_threa.h"

#include <sys/stat.h>

#include <chrono>
#include <system_error>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"

namespace {

constexpr auto kRunningWait = std::chrono::milliseconds(10);
constexpr uint32_t kGenericWrite = 0x40000000u;

}  // namespace

// The test comes before the step, so a job that is already done goes straight to finish.
void tk_thread_functor::operator()() {
  while (!is_done()) step();
  finish();
}

bool tk_thread_functor::is_done() { return false; }

void tk_thread_functor::step() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

void tk_thread_functor::finish() {}

tk_thread::tk_thread(bool owns_functor) : owns_functor_(owns_functor) {}

tk_thread::~tk_thread() {
  // Joined, never terminated: a job cut short would leave its data half-done.
  if (thread_.joinable()) thread_.join();
  release();
}

tk_thread_functor* tk_thread::create_functor() {
  owns_functor_ = true;
  return new tk_thread_functor;
}

bool tk_thread::running() const {
  // The joinable test must come first: before the first start done_ has no shared state to wait
  // on.
  return thread_.joinable() && done_.wait_for(kRunningWait) == std::future_status::timeout;
}

void tk_thread::start() {
  if (running()) throw tk_mail_assertion("tk_threa", 92);
  // Must precede create_functor, which may set owns_functor_: the old job has to be released under
  // its own ownership flag.
  cleanup();
  functor_ = create_functor();
  if (functor_ == nullptr) throw tk_mail_assertion("tk_threa", 105);
  std::promise<void> done;
  done_ = done.get_future();
  try {
    thread_ = std::thread([job = functor_, done = std::move(done)]() mutable {
      thread_proc(job);
      // Signalled after the job has returned, so cleanup cannot delete a functor still in use.
      done.set_value();
    });
  } catch (const std::system_error&) {
    // No thread, nothing reported: the job simply never runs.
  }
}

int tk_thread::thread_proc(tk_thread_functor* functor) {
  if (functor == nullptr) throw tk_mail_assertion("tk_threa", 149);
  (*functor)();
  return 1;
}

void tk_thread::cleanup() {
  if (running()) throw tk_mail_assertion("tk_threa", 71);
  // The job has returned, so the join only waits for the thread's exit.
  if (thread_.joinable()) thread_.join();
  release();
}

void tk_thread::release() {
  if (owns_functor_) delete functor_;
  functor_ = nullptr;
}

tk_converter::tk_converter() { tk_logger::log(tk_log_trace, "tk_converter::ctor"); }

tk_converter::~tk_converter() = default;

void tk_converter::set_silent(bool value) { silent = value; }

void tk_converter::set_logfile(const std::string& path) {
  tk_logger::log(tk_log_detail, "tk_convertor::set_logfile(%s)", path.c_str());
  // Without a logger the path is neither checked nor kept.
  if (!tk_logger::exists()) return;
  log_file = path;
  if (path.empty()) {
    tk_logger::log(tk_log_detail, "Filename is empty");
    return;
  }
  if (tk_is_path_exist(path)) throw tk_exception("Logfile name specifies an existing path.", tk_level_fail);
  if (tk_is_file_exist1(path, 0x4000) && !tk_is_file_exist1(path, 1)) {
    throw tk_exception("Logfile name specifies an existing read-only file.", tk_level_fail);
  }
  // A pipe, socket or device (/dev/stderr) is written in place: its folder
  // does not matter.
  struct stat st;
  // stat follows links, so a link to a device counts as in place; a file yet to be created fails
  // stat and gets the folder checks.
  bool in_place = stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  std::string folder = tk_file_name(path).get_dir();
  if (!in_place && !tk_is_path_exist(folder)) {
    std::string cause = tk_folder_cause(folder);
    throw tk_exception(
        "Logfile path does not exist.\nPlease verify the correct path was given." + (cause.empty() ? "" : "\n" + cause),
        tk_level_fail);
  }
  if (!in_place && !tk_check_access1(folder.c_str(), kGenericWrite)) {
    throw tk_exception(
        "Cannot create log file. Make sure you have sufficient\nprivileges to create files in the directory.",
        tk_level_fail);
  }
  // Reached after every check has passed, so a refused path leaves the logger's current target
  // alone.
  tk_logger& logger = tk_logger::ref();
  logger.set_path(path.c_str());
  logger.enable();
}
