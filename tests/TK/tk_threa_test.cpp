/*
 * Tests running jobs through tk_thread and checking log-file paths in tk_converter. A probe_thread
 * supplies the job through create_functor, and counting_job announces its start and then blocks on
 * a gate, so a test can act in the middle of a run without guessing at timing. Jobs owned by a
 * test are declared before their thread, because the thread's destructor waits for the run and
 * still needs the job. The converter tests compare the message, the stored path and the registered
 * logger after set_logfile.
 */
#include "TK/tk_threa.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "tk_test_support.h"

namespace {

// Holds a job inside its run until the test lets it go.
class gate {
 public:
  // The flag stays set, so a wait that begins after this call returns at once. Opening the gate
  // before a run starts therefore lets the job pass straight through.
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested under the lock, which covers both a wake-up without cause and an
    // open that came before the wait.
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

class counting_job : public tk_thread_functor {
 public:
  // Without a counter, deletions are not recorded; that is the form used for jobs the test owns.
  explicit counting_job(std::atomic<int>* deleted = nullptr) : deleted_(deleted) {}
  ~counting_job() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  void operator()() override {
    // Counted before started opens, so a test that has waited for started already sees this run.
    ++runs;
    started.open();
    release.wait();
  }

  std::atomic<int> runs{0};
  gate started;
  gate release;

 private:
  std::atomic<int>* deleted_;
};

// Hands out a job the test owns, or new owned ones when given a counter.
class probe_thread : public tk_thread {
 public:
  // Passes false so that the base class does not delete a job that belongs to the test.
  explicit probe_thread(tk_thread_functor* job) : tk_thread(false), job_(job) {}
  explicit probe_thread(std::atomic<int>* deleted) : tk_thread(true), deleted_(deleted) {}

  tk_thread_functor* create_functor() override {
    ++created;
    if (deleted_ == nullptr) return job_;
    auto* job = new counting_job(deleted_);
    // Opened before the job is handed over, since the test has no pointer to it and could not
    // release it later.
    job->release.open();
    return job;
  }
  // The run is over: the next start or cleanup will not find it running.
  void wait_until_finished() const {
    while (running()) {
    }
  }
  bool owns() const { return owns_functor_; }

  int created = 0;

 private:
  tk_thread_functor* job_ = nullptr;
  std::atomic<int>* deleted_ = nullptr;
};

// The number is part of the expected message, which ties each call to one particular assertion in
// tk_threa.
void expect_assertion(const std::function<void()>& call, int line) {
  try {
    call();
    ADD_FAILURE() << "no assertion for line " << line;
  } catch (const tk_mail_assertion& e) {
    EXPECT_EQ(e.message(), make_err_message("tk_threa", line));
  }
}

}  // namespace

TEST(TkThreadFunctor, DefaultRunStepsUntilDoneThenFinishesOnce) {
  class job : public tk_thread_functor {
   public:
    explicit job(int limit) : limit_(limit) {}
    bool is_done() override { return steps >= limit_; }
    void step() override { ++steps; }
    void finish() override { ++finishes; }
    int steps = 0, finishes = 0;

   private:
    int limit_;
  };
  // With limit 0 the job is done before its first step, so step is not called, yet finish still
  // runs once.
  for (int limit : {0, 1, 3}) {
    SCOPED_TRACE(limit);
    job run(limit);
    run();
    EXPECT_EQ(run.steps, limit);
    EXPECT_EQ(run.finishes, 1);
  }
}

TEST(TkThread, RunsTheJobOncePerStart) {
  counting_job job;
  // One open is enough for both runs because the gate does not close again.
  job.release.open();
  probe_thread thread(&job);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    thread.start();
    thread.wait_until_finished();
    EXPECT_EQ(job.runs, run);
    // The functor is requested anew at each start, even though this probe returns the same job.
    EXPECT_EQ(thread.created, run);
  }
  thread.cleanup();
  EXPECT_EQ(job.runs, 2);
}

TEST(TkThread, StartOrCleanupWhileTheJobRunsIsABrokenInvariant) {
  counting_job job;
  {
    probe_thread thread(&job);
    thread.start();
    // Makes sure the job is inside its run; without this wait the calls below would depend on how
    // fast the thread gets going.
    job.started.wait();
    expect_assertion([&] { thread.start(); }, 92);
    expect_assertion([&] { thread.cleanup(); }, 71);
    // The refused start must fail before it asks for another functor.
    EXPECT_EQ(thread.created, 1);
    // Has to happen before the block ends: the destructor waits for the job, and the job waits for
    // this gate.
    job.release.open();
  }
  EXPECT_EQ(job.runs, 1);
}

TEST(TkThread, DestructorWaitsForTheJobToEnd) {
  // Longer than the 20 ms after which the job used to be cut off.
  class slow_job : public tk_thread_functor {
   public:
    void operator()() override {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ended = true;
    }
    std::atomic<bool> ended{false};
  };
  slow_job job;
  {
    probe_thread thread(&job);
    // No wait follows on purpose. The flag can be true after the block only if the destructor
    // stayed until the sleep was over.
    thread.start();
  }
  EXPECT_TRUE(job.ended);
}

TEST(TkThread, OwnedJobsAreDeletedOnceEach) {
  std::atomic<int> deleted{0};
  {
    probe_thread thread(&deleted);
    thread.start();
    // Starting again during the run would raise the assertion tested above.
    thread.wait_until_finished();
    thread.start();  // lets go of the first job
    EXPECT_EQ(deleted, 1);
  }
  // The second start deleted the first job and the destructor deleted the second, which makes 2.
  EXPECT_EQ(deleted, 2);

  // The default job is marked owned, whatever the constructor said.
  probe_thread plain(static_cast<tk_thread_functor*>(nullptr));
  // The qualified name bypasses the probe's override and calls the base version. The job is not
  // given to a thread, so the test has to delete it.
  std::unique_ptr<tk_thread_functor> job(plain.tk_thread::create_functor());
  EXPECT_NE(job, nullptr);
  EXPECT_TRUE(plain.owns());
}

TEST(TkThread, MissingJobIsABrokenInvariant) {
  probe_thread thread(static_cast<tk_thread_functor*>(nullptr));
  expect_assertion([&] { thread.start(); }, 105);
  expect_assertion([] { tk_thread::thread_proc(nullptr); }, 149);

  counting_job job;
  job.release.open();
  // Called directly, so the job runs on the test's own thread; with its gate closed it would block
  // here.
  EXPECT_EQ(tk_thread::thread_proc(&job), 1);
  EXPECT_EQ(job.runs, 1);
}

TEST(TkConverter, StartsEmpty) {
  // Comes before the converter so that the line from its constructor is captured.
  log_capture log;
  tk_converter converter;
  EXPECT_FALSE(converter.finished);
  EXPECT_FALSE(converter.is_silent());
  EXPECT_TRUE(converter.source.empty() && converter.destination.empty() && converter.log_file.empty());
  EXPECT_TRUE(log.has_line("tk_converter::ctor"));
  tk_thread_functor& job = converter;
  dynamic_cast<tk_converter&>(job).set_silent(true);
  EXPECT_TRUE(converter.is_silent());
}

namespace {

// Runs in a fresh folder holding a file and a sub-folder, with its log
// writer registered, so that paths may be given relative or absolute.
class TkConverterLogfile : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(folder_ / "old.log", "old run\r\n");
    ASSERT_EQ(mkdir((folder_ / "sub").c_str(), 0755), 0);
  }

  // The check failed with this message and changed nothing but the field.
  void expect_rejected(const std::string& path, const std::string& message) {
    SCOPED_TRACE(path);
    std::string logger_path = tk_logger::ref().path();
    try {
      converter_.set_logfile(path);
      ADD_FAILURE() << "accepted";
    } catch (const tk_exception& e) {
      EXPECT_EQ(e.message(), message);
      EXPECT_EQ(e.level(), 1);
    }
    EXPECT_EQ(converter_.log_file, path);
    EXPECT_EQ(tk_logger::ref().path(), logger_path);
    EXPECT_TRUE(log_.has_line("tk_convertor::set_logfile(" + path + ")"));
  }

  temp_folder folder_;
  log_capture log_;
  // Takes its path from folder_, so it has to be declared after it. Members are built in the order
  // they are listed.
  tk_temp_chdir cwd_{folder_.path()};
  tk_converter converter_;
};

const char kFolderMessage[] = "Logfile name specifies an existing path.";
const char kReadOnlyMessage[] = "Logfile name specifies an existing read-only file.";
const std::string kMissingMessage = "Logfile path does not exist.\nPlease verify the correct path was given.\nFolder ";
const char kAccessMessage[] =
    "Cannot create log file. Make sure you have sufficient\nprivileges to create files in the directory.";

}  // namespace

TEST_F(TkConverterLogfile, RejectsPathsThatCannotBeALogFile) {
  // Relative paths appear in the message as absolute ones: missing/run.log is reported with the
  // full path of the missing folder. The / operator binds tighter than +, so the folder path is
  // joined before it is appended to the text.
  const struct {
    std::string path, message;
  } cases[] = {
      {folder_ / "sub", kFolderMessage},
      {"sub", kFolderMessage},
      {folder_ / "sub/", kFolderMessage},
      {folder_ / "missing/run.log", kMissingMessage + folder_ / "missing: No such file or directory"},
      {"missing/run.log", kMissingMessage + folder_ / "missing: No such file or directory"},
      // a file where the folder should be
      {folder_ / "old.log/run.log", kMissingMessage + folder_ / "old.log: Not a directory"},
  };
  for (const auto& c : cases) expect_rejected(c.path, c.message);
}

TEST_F(TkConverterLogfile, RejectsReadOnlyFileAndFolder) {
  SKIP_AS_ROOT();
  std::string file = folder_ / "old.log", locked = folder_ / "sub";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // The folder can be entered but not written to, so the path exists and only creating the file is
  // refused.
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  expect_rejected(file, kReadOnlyMessage);
  expect_rejected(locked + "/run.log", kAccessMessage);
  // Without the execute bits the folder cannot be entered, which changes the outcome from a
  // privilege message to a missing path with Permission denied.
  ASSERT_EQ(chmod(locked.c_str(), 0666), 0);  // not to be entered
  expect_rejected(locked + "/run.log", kMissingMessage + locked + ": Permission denied");
  chmod(locked.c_str(), 0755);
}

TEST_F(TkConverterLogfile, EmptyPathLeavesLoggingAsItWas) {
  converter_.log_file = "earlier.log";
  std::string logger_path = tk_logger::ref().path();
  converter_.set_logfile("");
  // The empty path still replaces the earlier one in the field; only the logger is left as it was.
  EXPECT_EQ(converter_.log_file, "");
  EXPECT_EQ(tk_logger::ref().path(), logger_path);
  EXPECT_TRUE(tk_logger::ref().enabled());
  EXPECT_TRUE(log_.has_line("Filename is empty"));
}

TEST(TkConverterLogfileAlone, WithoutLogWriterThePathIsNotEvenKept) {
  temp_folder folder;
  tk_converter converter;
  converter.log_file = "earlier.log";
  // A folder would be rejected if a logger were registered, so not throwing shows that the check
  // is skipped altogether.
  EXPECT_NO_THROW(converter.set_logfile(folder.path()));
  EXPECT_EQ(converter.log_file, "earlier.log");
}

TEST(TkConverterLogfileAlone, AcceptedFileIsEmptiedByTheNextLogCall) {
  temp_folder folder;
  std::string path = folder / "run.log";
  write_file(path, "old run\r\n");
  // As the entry points build it: no file of its own, disabled.
  tk_logger logger(nullptr, false, 3, false);
  tk_converter converter;
  converter.set_logfile(path);
  EXPECT_EQ(converter.log_file, path);
  EXPECT_EQ(logger.path(), path);
  EXPECT_TRUE(logger.enabled());
  // Accepting the path leaves the old content in place; the file is emptied only when the first
  // line is logged.
  EXPECT_EQ(read_file(path), "old run\r\n");
  tk_logger::log(tk_log_user, "first");
  EXPECT_EQ(read_file(path), "first\r\n");
}
