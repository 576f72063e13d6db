/*
 * Checks the log writer, which is created as an object but fed through the static functions log
 * and wlog. A line passes the minimum level and is then written, held back, captured or dropped,
 * depending on the writer's state and the calling thread. The file is emptied once per writer, at
 * the first use after enabling, and appended to from then on. The constructor takes the path,
 * whether writing is enabled, the minimum level and whether lines get a time prefix. Problems with
 * the file never reach the caller as exceptions; they are kept for a later query.
 */
#include "TK/tk_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <thread>

#include "TK/tk_excep.h"
#include "tk_test_support.h"

namespace {

// A log file in a fresh folder, holding text from an earlier run.
class TkLoggerFile : public ::testing::Test {
 protected:
  void SetUp() override { write_file(path_, "old run\r\n"); }

  temp_folder folder_;
  std::string path_ = folder_ / "run.log";
};

}  // namespace

TEST(TkLogger, CallsWithoutWriterDoNothing) {
  ASSERT_FALSE(tk_logger::exists());
  std::string default_file = tk_logger::default_file_name();
  // A default file that was there before proves nothing, so its absence is checked only if it did
  // not exist at the start.
  bool existed = file_exists(default_file);
  tk_logger::log(tk_log_user, "line %d", 1);
  tk_logger::wlog(tk_log_user, L"line %s", L"wide");
  if (!existed) {
    EXPECT_FALSE(file_exists(default_file));
  }
}

TEST_F(TkLoggerFile, DisabledWriterLeavesTheFileAlone) {
  tk_logger logger(path_.c_str(), false, 1, false);
  tk_logger::log(tk_log_user, "line");
  tk_logger::wlog(tk_log_user, L"line");
  EXPECT_EQ(read_file(path_), "old run\r\n");

  std::string missing = folder_ / "never.log";
  // Pointing a disabled writer at a new path must not create the file either.
  logger.set_path(missing.c_str());
  tk_logger::log(tk_log_user, "line");
  EXPECT_FALSE(file_exists(missing));
}

TEST_F(TkLoggerFile, FirstCallEmptiesEvenBelowMinimumThenLinesEndInCrLf) {
  // A null path is allowed in the constructor and selects the default file; set_path refuses it.
  tk_logger logger(nullptr, false, 3, false);
  logger.set_path(path_.c_str());
  logger.enable();
  tk_logger::log(tk_log_detail, "x");
  // The line itself is below the minimum of 3 and is dropped, but the call still empties the file.
  EXPECT_EQ(read_file(path_), "");
  tk_logger::log(tk_log_user, "Total: %d lines of code have been processed\n", 5);
  // The line end is added without looking at the text, so the newline in the message stays in
  // front of it.
  EXPECT_EQ(read_file(path_), "Total: 5 lines of code have been processed\n\r\n");
}

TEST_F(TkLoggerFile, EnabledAtConstructionEmptiesAtOnce) {
  tk_logger logger(path_.c_str(), true, 3, false);
  EXPECT_EQ(read_file(path_), "");
  tk_logger::log(tk_log_user, "a");
  tk_logger::log(tk_log_user, "b");
  EXPECT_EQ(read_file(path_), "a\r\nb\r\n");
}

TEST_F(TkLoggerFile, NewPathAfterFirstLineIsAppendedToNotEmptied) {
  tk_logger logger(path_.c_str(), true, 3, false);
  tk_logger::log(tk_log_user, "first");
  std::string second = folder_ / "second.log";
  write_file(second, "kept\r\n");
  // Emptying has already been used up by the first file, so the text in the second one is kept.
  logger.set_path(second.c_str());
  tk_logger::log(tk_log_user, "next");
  EXPECT_EQ(read_file(second), "kept\r\nnext\r\n");
  EXPECT_EQ(read_file(path_), "first\r\n");
}

TEST_F(TkLoggerFile, OnlyLevelsAtOrAboveMinimumAreWritten) {
  // With a minimum of 2 the trace level is just high enough and detail is too low, for narrow and
  // wide lines alike.
  tk_logger logger(path_.c_str(), true, 2, false);
  tk_logger::log(tk_log_detail, "detail");
  tk_logger::log(tk_log_trace, "trace");
  tk_logger::wlog(tk_log_detail, L"wide detail");
  tk_logger::log(tk_log_user, "user");
  tk_logger::wlog(tk_log_trace, L"wide trace");
  EXPECT_EQ(read_file(path_), "trace\r\nuser\r\nwide trace\r\n");
}

TEST_F(TkLoggerFile, NarrowLinesKeepTheirBytesAndArgumentsAreNeverFormats) {
  tk_logger logger(path_.c_str(), true, 1, false);
  // The argument contains conversions, among them %n, which would write to memory if the finished
  // text were used as a format again.
  tk_logger::log(tk_log_user, "%s", "50%d %s %n");
  // The byte E9 is not valid UTF-8 on its own; narrow text is passed on without being checked or
  // converted.
  tk_logger::log(tk_log_user, "caf\xE9 %s", "\xC3\xA9");
  // Long enough to show that a line is not cut to a fixed buffer.
  std::string long_text(20000, 'a');
  tk_logger::log(tk_log_user, "[%s]", long_text.c_str());
  EXPECT_EQ(read_file(path_), "50%d %s %n\r\ncaf\xE9 \xC3\xA9\r\n[" + long_text + "]\r\n");
}

TEST_F(TkLoggerFile, WideLinesAreWrittenAsUtf8) {
  tk_logger logger(path_.c_str(), true, 1, false);
  // The wide format's %s and %c take wide arguments.
  tk_logger::wlog(tk_log_user, L"Entry '%s' converted: %d lines processed\r\n", L"dbo.Prüfung", 12);
  // Widths count characters, not bytes: the euro sign takes three bytes in UTF-8 but still gets
  // four spaces to fill a width of 5. The doubled percent sign gives a literal one, and the s
  // after it is plain text.
  tk_logger::wlog(tk_log_user, L"[%-6s|%5s|%c|%lc|%ls|%%s]", L"ab", L"€", L'ß', L'x', L"y");
  // A precision also counts characters, so two of the three are kept. The last argument lies
  // outside the 16-bit range and takes four bytes.
  tk_logger::wlog(tk_log_user, L"%.2s%%%s", L"日本語", L"𝄞");
  EXPECT_EQ(read_file(path_),
            "Entry 'dbo.Pr\xC3\xBC" "fung' converted: 12 lines processed\r\n\r\n"
            "[ab    |    \xE2\x82\xAC|\xC3\x9F|x|y|%s]\r\n"
            "\xE6\x97\xA5\xE6\x9C\xAC%\xF0\x9D\x84\x9E\r\n");
}

TEST_F(TkLoggerFile, LongWideLineIsWrittenWhole) {
  tk_logger logger(path_.c_str(), true, 1, false);
  std::wstring long_text(15000, L'ä');
  tk_logger::wlog(tk_log_user, L"%s!", long_text.c_str());
  std::string expected;
  // Each character becomes two bytes, so 15000 characters give 30000 bytes.
  for (int i = 0; i < 15000; ++i) expected += "\xC3\xA4";
  EXPECT_EQ(read_file(path_), expected + "!\r\n");
}

TEST_F(TkLoggerFile, WideLineThatIsNoUnicodeIsDropped) {
  tk_logger logger(path_.c_str(), true, 1, false);
  // The valid letter in front shows that the line is dropped as a whole, not written up to the
  // character that cannot be converted.
  const wchar_t bad[] = {L'a', wchar_t(0xD800), L'\0'};
  tk_logger::wlog(tk_log_user, L"%s", bad);
  tk_logger::wlog(tk_log_user, L"after");
  EXPECT_EQ(read_file(path_), "after\r\n");
}

TEST_F(TkLoggerFile, TimePrefixPutsTwoDigitClockBeforeEachLine) {
  tk_logger logger(path_.c_str(), true, 1, true);
  tk_logger::log(tk_log_user, "x");
  tk_logger::wlog(tk_log_user, L"y");
  // Each line: "hh:mm:ss " with two digits each, then the text.
  std::string text = read_file(path_);
  // Each line has 9 characters of prefix, one letter and the line end, 12 in all, so the second
  // line starts at offset 12.
  ASSERT_EQ(text.size(), 2 * 9 + 6) << text;
  for (size_t line : {0, 12}) {
    // Offsets 2 and 5 hold the colons and 8 the space; the other six are digits.
    for (size_t i : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[line + i]))) << text;
    EXPECT_EQ(text.substr(line + 2, 1) + text.substr(line + 5, 1) + text.substr(line + 8, 1), ":: ");
  }
  EXPECT_EQ(text.substr(9, 3) + text.substr(21, 3), "x\r\ny\r\n");

  // The clock cannot be foreseen above, so fixed times show the padding with zeros.
  std::tm when{};
  when.tm_hour = 9, when.tm_min = 5, when.tm_sec = 3;
  EXPECT_EQ(tk_log_time_prefix(when), "09:05:03 ");
  when.tm_hour = 23, when.tm_min = 59, when.tm_sec = 0;
  EXPECT_EQ(tk_log_time_prefix(when), "23:59:00 ");
}

TEST_F(TkLoggerFile, SymbolicLinkIsWrittenThrough) {
  std::string link = folder_ / "link.log";
  ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
  tk_logger logger(link.c_str(), true, 1, false);
  tk_logger::log(tk_log_user, "through the link");
  EXPECT_EQ(read_file(path_), "through the link\r\n");
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  // The link itself must still be there, which rules out that the writer replaced it with a new
  // file.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(TkLoggerFile, FifoIsNeverEmptiedNorWaitedFor) {
  std::string fifo = folder_ / "pipe.log";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    // No reader yet: the writer must skip the file rather than block.
    tk_logger logger(fifo.c_str(), true, 1, false);
    // Opening a FIFO for writing normally waits for a reader, so a blocking open would hang the
    // test here.
    tk_logger::log(tk_log_user, "lost");
  }
  // The order matters: the reader opens without blocking, and only then can the feeder open at
  // once, since a reader now exists.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int feeder = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(feeder, 0);
  ASSERT_EQ(write(feeder, "pending", 7), 7);
  {
    tk_logger logger(fifo.c_str(), true, 3, false);
    // The first call, which would empty an ordinary file, must not take anything out of the pipe.
    tk_logger::log(tk_log_detail, "x");
    tk_logger::log(tk_log_user, "new");
  }
  char buffer[64] = {};
  ssize_t n = read(reader, buffer, sizeof buffer);
  // The bytes already waiting come first, then the new line; the detail line was below the
  // minimum.
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "pendingnew\r\n");
  close(feeder);
  close(reader);
}

TEST_F(TkLoggerFile, UnopenablePathIsSkippedSilently) {
  std::string inside_missing = folder_ / "missing/run.log";
  tk_logger logger(inside_missing.c_str(), true, 1, false);
  // The folder is missing, so the file cannot be opened. The caller must not notice it, and the
  // folder is not created.
  EXPECT_NO_THROW(tk_logger::log(tk_log_user, "x"));
  EXPECT_NO_THROW(tk_logger::wlog(tk_log_user, L"x"));
  EXPECT_FALSE(file_exists(inside_missing));
}

TEST(TkLogger, NullPathIsABrokenInvariant) {
  tk_logger logger(nullptr, false, 3, false);
  std::string before = logger.path();
  try {
    logger.set_path(nullptr);
    ADD_FAILURE() << "no throw";
  } catch (const tk_mail_assertion& error) {
    // hex of "..\TK/tk_log\82"
    EXPECT_EQ(error.message(), "Internal error: \ncode=2e2e5c544b2f746b5f6c6f675c3832");
  }
  // The null check comes before any change, so the old path remains in force.
  EXPECT_EQ(logger.path(), before);
}

TEST(TkLogger, DefaultFileIsTheProgramPathWithLogExtension) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  ASSERT_GT(n, 0);
  std::string program(exe, static_cast<size_t>(n));
  size_t slash = program.rfind('/');
  size_t dot = program.rfind('.');
  // A dot counts as the start of an extension only if at least one character stands between it and
  // the last slash. "/b/run.x" gives "/b/run", while "/b/.run" and "/b.d/run" stay whole.
  std::string stem = dot != std::string::npos && dot > slash + 1 ? program.substr(0, dot) : program;
  EXPECT_EQ(tk_logger::default_file_name(), stem + ".log");

  tk_logger logger(nullptr, false, 3, false);
  EXPECT_EQ(logger.path(), stem + ".log");
  EXPECT_FALSE(logger.enabled());
}

TEST_F(TkLoggerFile, HeldLinesReachTheFileOnlyWhenReleased) {
  tk_logger logger(nullptr, false, 3, false);
  // Holding starts before path and settings are known, so early lines can wait until both are
  // final.
  logger.hold();
  logger.set_path(path_.c_str());
  logger.enable();
  tk_logger::log(tk_log_user, "a");
  tk_logger::wlog(tk_log_user, L"b");
  // The minimum level applies while lines are held, so this one does not turn up after the
  // release.
  tk_logger::log(tk_log_detail, "below");
  EXPECT_TRUE(logger.held());
  // While held, even the emptying is put off, and the earlier text is still there.
  EXPECT_EQ(read_file(path_), "old run\r\n");
  logger.release();
  EXPECT_FALSE(logger.held());
  EXPECT_EQ(read_file(path_), "a\r\nb\r\n");
  tk_logger::log(tk_log_user, "c");
  // A second release must not write the held lines again or empty the file.
  logger.release();  // once only
  EXPECT_EQ(read_file(path_), "a\r\nb\r\nc\r\n");
}

TEST_F(TkLoggerFile, DiscardedLinesNeverReachTheFile) {
  struct Case {
    const char* what;
    bool enable;
  } cases[] = {{"enabled", true}, {"never enabled", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string missing = folder_ / "never.log";
    {
      tk_logger logger(nullptr, false, 1, false);
      logger.hold();
      logger.set_path(c.enable ? path_.c_str() : missing.c_str());
      if (c.enable) logger.enable();
      tk_logger::log(tk_log_user, "line");
      // Throws away the held lines and disables the writer, so neither the later line nor the
      // release can touch the file.
      logger.discard();
      EXPECT_FALSE(logger.enabled());
      tk_logger::log(tk_log_user, "after");
      logger.release();
    }
    EXPECT_EQ(read_file(path_), "old run\r\n");
    EXPECT_FALSE(file_exists(missing));
  }
}

TEST_F(TkLoggerFile, MuteDropsTheCallingThreadsLinesOnlyWhileItLives) {
  tk_logger logger(path_.c_str(), true, 1, false);
  tk_logger::log(tk_log_user, "before");
  {
    tk_log_mute mute;
    {
      // Muting nests: the end of the inner object must not end the outer one, which the "outer"
      // line below checks.
      tk_log_mute inner;
      tk_logger::log(tk_log_user, "inner");
    }
    tk_logger::log(tk_log_user, "outer");
    tk_logger::wlog(tk_log_user, L"wide");
    std::thread other([] { tk_logger::log(tk_log_user, "other thread"); });
    // The join is inside the scope, so the other thread certainly writes while this thread is
    // muted.
    other.join();
  }
  tk_logger::log(tk_log_user, "after");
  EXPECT_EQ(read_file(path_), "before\r\nother thread\r\nafter\r\n");
}

TEST_F(TkLoggerFile, CapturedLinesAreWrittenOnlyWhenReplayed) {
  tk_logger logger(path_.c_str(), true, 2, true);
  // Declared before the capture, which is given its address, so that it outlives it.
  std::vector<std::string> kept;
  tk_logger::log(tk_log_user, "before");
  {
    tk_log_capture capture(&kept);
    tk_logger::log(tk_log_user, "narrow %d", 1);
    tk_logger::log(tk_log_detail, "below the minimum");
    tk_logger::wlog(tk_log_trace, L"wide %s", L"caf\u00E9");
    // Capturing concerns only the calling thread; this line goes straight to the file.
    std::thread other([] { tk_logger::log(tk_log_user, "other thread"); });
    other.join();
  }
  tk_logger::log(tk_log_user, "after");
  // Kept lines have passed the level check and are stored as UTF-8 without prefix or line end.
  EXPECT_EQ(kept, (std::vector<std::string>{"narrow 1", "wide caf\xC3\xA9"}));
  tk_logger::replay(kept);
  // Each line gets its time prefix and line end as it is written.
  std::string text = read_file(path_);
  const char* expected[] = {"before\r\n", "other thread\r\n", "after\r\n", "narrow 1\r\n", "wide caf\xC3\xA9\r\n"};
  size_t at = 0;
  for (const char* line : expected) {
    SCOPED_TRACE(line);
    size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << text;
    // Nothing but a 9-character prefix may stand between two lines. "before" is found at 9 and is
    // 8 long with its line end, so the next prefix starts at 17.
    EXPECT_EQ(found - at, 9u) << "hh:mm:ss prefix";
    at = found + std::strlen(line);
  }
  EXPECT_EQ(at, text.size());
  {
    tk_log_mute mute;
    // Replaying obeys the mute of the calling thread like any other line.
    tk_logger::replay(kept);
  }
  EXPECT_EQ(read_file(path_), text);
}

// A line that cannot be written is lost without a stop, but the writer keeps
// the first reason, until it is pointed at another file.
TEST_F(TkLoggerFile, FirstWriteFailureIsKeptUntilTheNextPath) {
  struct Case {
    const char* what;
    std::string path;
    int error;  // 0: written
  } cases[] = {
      {"a full device", "/dev/full", ENOSPC},
      {"a missing folder", folder_ / "missing/run.log", ENOENT},
      {"a FIFO without a reader", folder_ / "pipe.log", ENXIO},
      {"a file", path_, 0},
  };
  ASSERT_EQ(mkfifo((folder_ / "pipe.log").c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct stat st;
    // The full device is not present on every system, so its case is skipped where it is missing.
    if (c.error == ENOSPC && stat(c.path.c_str(), &st) != 0) continue;
    tk_logger logger(nullptr, false, 1, false);
    // A new writer starts without a failure, whatever the writer of the previous pass met.
    EXPECT_EQ(tk_logger::failure(), "");
    logger.set_path(c.path.c_str());
    logger.enable();
    tk_logger::log(tk_log_user, "first");
    tk_logger::log(tk_log_user, "second");
    EXPECT_EQ(logger.write_error(), c.error);
    EXPECT_EQ(tk_logger::failure(), c.error == 0 ? "" : "Cannot write the log file " + c.path + ": " + std::strerror(c.error));
    logger.set_path(path_.c_str());
    // The error is cleared by setting the path, before anything has been written to the new file.
    EXPECT_EQ(logger.write_error(), 0);
    tk_logger::log(tk_log_user, "third");
    EXPECT_EQ(tk_logger::failure(), "");
    // Only the presence of the line is checked, because the text before it differs: in the last
    // case both files are the same and already hold two lines.
    EXPECT_NE(read_file(path_).find("third\r\n"), std::string::npos);
  }
}
