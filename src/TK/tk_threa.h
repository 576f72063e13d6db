// Worker threads, the jobs they run, and the base of every converter.
#pragma once

#include <atomic>
#include <future>
#include <string>
#include <thread>

// A job for a worker thread. The default run calls step until is_done.
class tk_thread_functor {
 public:
  virtual ~tk_thread_functor() = default;
  virtual void operator()();
  virtual bool is_done();
  virtual void step();  // sleeps 100 ms
  virtual void finish();
};

// Runs one job at a time on its own thread.
//
// A thread is never terminated by force: the destructor joins a running
// thread, however long that takes. A job must therefore end by itself; long
// jobs check a stop flag of their own between units of work. A class that
// derives from tk_thread and owns its job as a member must see the job end
// before its own destructor lets that member go, because this destructor,
// which joins, runs only after the members are gone.
//
// An exception that leaves the job ends the process, as on any std::thread.
class tk_thread {
 public:
  explicit tk_thread(bool owns_functor);
  virtual ~tk_thread();
  tk_thread(const tk_thread&) = delete;
  tk_thread& operator=(const tk_thread&) = delete;

  // The default hands out a plain tk_thread_functor, owned, which never ends.
  virtual tk_thread_functor* create_functor();

  // Broken invariant when the previous job still runs after a 10 ms wait.
  void start();
  // The thread's body: runs the job once and answers 1.
  static int thread_proc(tk_thread_functor* functor);
  // Joins a finished thread and lets go of its job.
  void cleanup();

 protected:
  // A thread exists and has not finished its job within 10 ms.
  bool running() const;

  std::thread thread_;
  bool owns_functor_;
  tk_thread_functor* functor_ = nullptr;

 private:
  void release();

  // Becomes ready when the job has returned; std::thread has no timed join.
  std::future<void> done_;
};

class tk_converter : public tk_thread_functor {
 public:
  tk_converter();
  ~tk_converter() override;

  virtual void set_silent(bool value);
  bool is_silent() const { return silent; }
  // Checks the path and points the log writer at it; tk_exception (level 1)
  // when it cannot serve as a log file. The path is kept even then.
  void set_logfile(const std::string& path);

  // Set by the run on its worker thread and polled by the progress display
  // on the main thread.
  std::atomic<bool> finished{false};
  bool silent = false;
  std::wstring source;
  std::wstring destination;
  std::string log_file;
};
