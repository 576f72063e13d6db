/*
 * Checks opening, reading and writing of a file through tk_stdio_file, which takes an absolute
 * offset with each call. Each test starts from the same eight bytes, 01 to 08, in a fresh folder.
 * Failures arrive as tk_exception with level 1, and failure_of turns them into their message so
 * that they can stand in a table. Written content is compared after the object has gone out of
 * scope, when its buffered data has reached the disk.
 */
#include "TK/tk_file.h"

#include <cstdint>

#include "TK/tk_excep.h"
#include "tk_test_support.h"

namespace {

// A file of known bytes in a fresh folder.
class TkStdioFile : public ::testing::Test {
 protected:
  void SetUp() override { write_file(path_, bytes_); }

  temp_folder folder_;
  std::string path_ = folder_ / "data.bin";
  std::string bytes_ = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
};

// Exposes the stream position, which get_length must leave where it was.
struct positioned_file : tk_stdio_file {
  using tk_stdio_file::tk_stdio_file;
  // Reads the protected stream directly, without going through a method that could move it.
  off_t position() const { return ftello(stream_); }
};

// Runs the call and returns the message of the tk_exception it throws, or "no throw". Other
// exception types pass through and fail the test.
template <class F>
std::string failure_of(F&& call) {
  try {
    call();
  } catch (const tk_exception& error) {
    EXPECT_EQ(error.level(), 1);
    return error.message();
  }
  return "no throw";
}

}  // namespace

TEST_F(TkStdioFile, OpenModes) {
  struct Case {
    const char* name;
    std::string path;
    tk_open_mode mode;
    std::string failure;  // empty when the open succeeds
    std::string content_after;
  };
  std::string missing = folder_ / "missing.bin";
  // Read and create without write report a bad path, while the two writing modes get as far as the
  // open itself and report an error there. Only create_write may create or empty a file.
  const Case cases[] = {
      {"read existing", path_, tk_open_mode::read, "", bytes_},
      {"read-write existing", path_, tk_open_mode::write, "", bytes_},
      {"create without write is read-only", path_, tk_open_mode::create, "", bytes_},
      {"create_write empties an existing file", path_, tk_open_mode::create_write, "", ""},
      {"read missing", missing, tk_open_mode::read, "Bad path or busy with another process", ""},
      {"create without write, missing", missing, tk_open_mode::create, "Bad path or busy with another process", ""},
      {"read a folder", folder_.path(), tk_open_mode::read, "Bad path or busy with another process", ""},
      {"read-write missing passes the first check", missing, tk_open_mode::write, "Error opening file", ""},
      {"read-write a folder", folder_.path(), tk_open_mode::write, "Error opening file", ""},
      {"create in a missing folder", folder_ / "no/such.bin", tk_open_mode::create_write, "Error opening file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the bytes on each pass, because the create_write case empties the file.
    write_file(path_, bytes_);
    // The object lives only inside the lambda, so the file is closed again before its content is
    // compared.
    std::string failure = failure_of([&] { tk_stdio_file file(c.path, c.mode); });
    EXPECT_EQ(failure, c.failure.empty() ? "no throw" : c.failure);
    if (c.path == path_) {
      EXPECT_EQ(read_file(path_), c.content_after);
    }
  }
  // None of the modes tried on the missing name may have created it.
  EXPECT_FALSE(file_exists(missing));
}

TEST_F(TkStdioFile, CreateWriteCreatesAMissingFile) {
  std::string fresh = folder_ / "out.sql";
  {
    tk_stdio_file file(fresh, tk_open_mode::create_write);
    file.put_at(0, "abc", 3);
  }
  EXPECT_EQ(read_file(fresh), "abc");
}

TEST_F(TkStdioFile, EmptyNameIsABrokenInvariant) {
  try {
    tk_stdio_file file("", tk_open_mode::create_write);
    ADD_FAILURE() << "no throw";
  } catch (const tk_mail_assertion& error) {
    EXPECT_EQ(error.message(), "Internal error: \ncode=746b5f66696c655c3230");  // "tk_file\20"
  }
}

TEST_F(TkStdioFile, RelativeNameIsStoredAsFullPath) {
  // A relative spelling of path_ from the current directory, which the test
  // must not change; "sub" does not exist, the name is folded without asking.
  std::string relative = ".";
  // One "/.." for each slash climbs from the current directory to the root. From /w/b with the
  // folder /tmp/t the name becomes ".//../..//tmp/t/./sub/../data.bin" without the second slash
  // after the dot, which folds to /tmp/t/data.bin.
  for (char c : current_dir())
    if (c == '/') relative += "/..";
  relative += "//" + folder_.path().substr(1) + "/./sub/../data.bin";

  log_capture log(1);
  tk_stdio_file file(relative, tk_open_mode::read);
  EXPECT_EQ(file.name(), path_);
  EXPECT_EQ(file.get_byte(0), 1);
  EXPECT_TRUE(log.has_line("tk_file::tk_file(" + relative + ")"));
  EXPECT_TRUE(log.has_line("Canonized file name: " + path_));
  EXPECT_TRUE(log.has_line("tk_stdio_file::ctor(" + relative + ")"));
}

TEST_F(TkStdioFile, ReadsNumbersInPlatformOrder) {
  tk_stdio_file file(path_, tk_open_mode::read);
  EXPECT_EQ(file.get_byte(4), 0x05);
  // The lowest byte comes first: offset 1 holds 02 03, which reads as 0x0302. The offset needs no
  // alignment.
  EXPECT_EQ(file.get_word(1), 0x0302);
  EXPECT_EQ(file.get_dword(4), 0x08070605u);
  // Four bytes from offset 5 would need offset 8, one past the last byte.
  EXPECT_EQ(failure_of([&] { file.get_dword(5); }), "Error reading from file");
}

TEST_F(TkStdioFile, ReadRangeIsCheckedWithoutWrapping) {
  tk_stdio_file file(path_, tk_open_mode::read);
  const uint64_t size = bytes_.size();
  struct Case {
    const char* name;
    uint64_t offset;
    uint64_t length;
    bool ok;
  };
  // In the last two cases offset plus length wraps to 1 in 64 bits, so a check that simply adds
  // them would let the read through. A length of 0 is refused even at a valid offset.
  const Case cases[] = {
      {"last four bytes", size - 4, 4, true},
      {"one byte past the end", size - 3, 4, false},
      {"whole file", 0, size, true},
      {"length 0", 0, 0, false},
      {"length 0 at the end", size, 0, false},
      {"offset past the end", size + 1, 1, false},
      {"offset that wraps the sum", UINT64_MAX, 2, false},
      {"length that wraps the sum", 2, UINT64_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sixteen bytes are enough because the longest read that may succeed is the whole file of
    // eight.
    char buffer[16] = {};
    std::string failure = failure_of([&] { file.get_at(c.offset, buffer, c.length); });
    if (c.ok) {
      EXPECT_EQ(failure, "no throw");
      EXPECT_EQ(std::string(buffer, c.length), bytes_.substr(c.offset, c.length));
    } else {
      EXPECT_EQ(failure, "Error reading from file");
    }
  }
}

TEST_F(TkStdioFile, WriteBeyondTheEndPadsWithZeros) {
  {
    tk_stdio_file file(path_, tk_open_mode::write);
    // Offset 18 in a file of 8 bytes: ten zeros fill the gap, then two bytes follow, which makes
    // 20.
    file.put_at(bytes_.size() + 10, "XY", 2);
    EXPECT_EQ(file.get_length(), bytes_.size() + 12);
    // A write inside the file replaces bytes in place and leaves the rest, including the length,
    // as it was.
    file.put_at(1, "ab", 2);
  }
  std::string expected = bytes_ + std::string(10, '\0') + "XY";
  expected.replace(1, 2, "ab");
  EXPECT_EQ(read_file(path_), expected);
}

TEST_F(TkStdioFile, ZeroLengthWriteSucceedsAndWritesNothing) {
  {
    tk_stdio_file file(path_, tk_open_mode::write);
    // Unlike a read of length 0, which throws, an empty write is accepted.
    EXPECT_NO_THROW(file.put_at(0, "", 0));
    EXPECT_NO_THROW(file.put_at(100, "", 0));  // no padding either
    EXPECT_EQ(file.get_length(), bytes_.size());
  }
  EXPECT_EQ(read_file(path_), bytes_);
}

TEST_F(TkStdioFile, FailedWriteLeavesTheObjectUsable) {
  tk_stdio_file file(path_, tk_open_mode::read);
  EXPECT_EQ(failure_of([&] { file.put_at(0, "zz", 2); }), "Cannot write into file");
  // Here the padding before the data would already have to be written, and it fails with the same
  // message.
  EXPECT_EQ(failure_of([&] { file.put_at(bytes_.size() + 3, "zz", 2); }), "Cannot write into file");
  // An offset whose sum with the length wraps is refused with the reading message, although this
  // is a write.
  EXPECT_EQ(failure_of([&] { file.put_at(UINT64_MAX, "zz", 2); }), "Error reading from file");
  // A failed write must not leave the stream in a state that spoils later reads.
  EXPECT_EQ(file.get_dword(0), 0x04030201u);
  EXPECT_EQ(file.get_length(), bytes_.size());
}

TEST_F(TkStdioFile, GetLengthKeepsTheStreamPosition) {
  positioned_file file(path_, tk_open_mode::write);
  char buffer[3];
  file.get_at(2, buffer, 3);
  // Three bytes read from offset 2 leave the stream at 5, which is neither the start nor the end,
  // so a lost position would show.
  ASSERT_EQ(file.position(), 5);
  EXPECT_EQ(file.get_length(), bytes_.size());
  EXPECT_EQ(file.position(), 5);
}

TEST_F(TkStdioFile, TracesOffsetsAndPadding) {
  // The inner block ends before the log is examined, because the last expected line comes from the
  // destructor.
  log_capture log(1);
  {
    tk_stdio_file file(path_, tk_open_mode::write);
    file.put_at(10, "z", 1);
    char c;
    EXPECT_THROW(file.get_at(20, &c, 1), tk_exception);
  }
  EXPECT_TRUE(log.has_line("tk_stdio_file::put_at(10,1)"));
  EXPECT_TRUE(log.has_line("offset > file_size, padding with nulls"));
  EXPECT_TRUE(log.has_line("Got file size: 8"));
  EXPECT_TRUE(log.has_line("tk_stdio_file::get_at(20,1)"));
  // The size is 11 by now: 8 bytes, 2 zeros of padding up to offset 10, and the one byte written
  // there.
  EXPECT_TRUE(log.has_line("Reading out of range: offset=20, length=1, file size=11"));
  EXPECT_TRUE(log.has_line("tk_file::~tk_file"));
}
