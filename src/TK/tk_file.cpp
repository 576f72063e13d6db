/*
 * Reads and writes a file at absolute offsets through one stdio stream. The base class checks and
 * canonizes the name and closes the stream, while the derived constructor opens it. Reads and
 * non-empty writes first ask get_length() for the current size and then seek, so callers need not
 * care where the last call left the position. Their failures go through fail(), which clears the
 * stream's error state before it throws.
 */
#include "TK/tk_file.h"

#include <sys/types.h>

#include <limits>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"

namespace {

// The highest offset that fits the signed off_t; a larger uint64_t would not survive the cast made
// for fseeko.
constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());

[[noreturn]] void fail(FILE* stream, const char* message) {
  // The object stays usable: a later call must not trip over an old error flag.
  if (stream != nullptr) clearerr(stream);
  throw tk_exception(message, tk_level_fail);
}

unsigned long long ull(uint64_t value) { return static_cast<unsigned long long>(value); }

}  // namespace

tk_file::tk_file(const std::string& name, tk_open_mode mode) : mode_(mode), name_(name) {
  tk_logger::log(tk_log_trace, "tk_file::tk_file(%s)", name.c_str());
  if (name.empty()) throw tk_mail_assertion("tk_file", 20);
  // The derived class opens name_, not its own argument, so the canonized path must be stored
  // before this constructor ends.
  name_ = tk_file_name(name).get_path();
  tk_logger::log(tk_log_detail, "Canonized file name: %s", name_.c_str());
  // A read-only open of a missing file fails here, before any stream is opened.
  if (!tk_has_mode(mode, tk_open_mode::write) && !tk_is_file_exist1(name_, 0x4000))
    throw tk_exception("Bad path or busy with another process", tk_level_fail);
}

tk_file::~tk_file() {
  tk_logger::log(tk_log_trace, "tk_file::~tk_file");
  if (stream_ != nullptr) std::fclose(stream_);
}

// The end flag is set by a read that runs past the end, not by reaching the last byte. Without a
// stream the answer is true.
bool tk_file::eof() { return stream_ == nullptr || std::feof(stream_) != 0; }

tk_stdio_file::tk_stdio_file(const std::string& name, tk_open_mode mode) : tk_file(name, mode) {
  tk_logger::log(tk_log_trace, "tk_stdio_file::ctor(%s)", name.c_str());
  // "w+" creates the file or empties an existing one, while "r+" needs the file to exist and keeps
  // its content. Both also allow reading, which put_at() and get_at() share the stream for.
  const char* how = tk_has_mode(mode, tk_open_mode::create_write) ? "w+be"
                    : tk_has_mode(mode, tk_open_mode::write)      ? "r+be"
                                                                  : "rbe";
  stream_ = std::fopen(name_.c_str(), how);
  if (stream_ == nullptr) throw tk_exception("Error opening file", tk_level_fail);
}

// Measures by seeking to the end and then restores the position. The seeks also provide the
// repositioning that C requires between writing and reading on one stream.
uint64_t tk_stdio_file::get_length() {
  tk_logger::log(tk_log_detail, "tk_stdio_file::get_length");
  off_t here = ftello(stream_);
  if (here < 0 || fseeko(stream_, 0, SEEK_END) != 0) fail(stream_, "Error reading from file");
  off_t size = ftello(stream_);
  if (size < 0 || fseeko(stream_, here, SEEK_SET) != 0) fail(stream_, "Error reading from file");
  tk_logger::log(tk_log_detail, "Got file size: %llu", ull(static_cast<uint64_t>(size)));
  return static_cast<uint64_t>(size);
}

void* tk_stdio_file::get_at(uint64_t offset, void* data, uint64_t length) {
  tk_logger::log(tk_log_detail, "tk_stdio_file::get_at(%llu,%llu)", ull(offset), ull(length));
  uint64_t size = get_length();
  // Written so that no sum can wrap around.
  if (length > size || offset > size - length) {
    tk_logger::log(tk_log_trace, "Reading out of range: offset=%llu, length=%llu, file size=%llu", ull(offset), ull(length),
                   ull(size));
    fail(stream_, "Error reading from file");
  }
  // A length of 0 reads no block and so fails as well.
  if (fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) != 0 || std::fread(data, length, 1, stream_) != 1)
    fail(stream_, "Error reading from file");
  return data;
}

uint8_t tk_stdio_file::get_byte(uint64_t offset) {
  uint8_t value = 0;
  get_at(offset, &value, sizeof value);
  return value;
}

// The bytes are taken in the machine's own order without swapping, and the offset needs no
// alignment.
uint16_t tk_stdio_file::get_word(uint64_t offset) {
  uint16_t value = 0;
  get_at(offset, &value, sizeof value);
  return value;
}

uint32_t tk_stdio_file::get_dword(uint64_t offset) {
  uint32_t value = 0;
  get_at(offset, &value, sizeof value);
  return value;
}

void tk_stdio_file::put_at(uint64_t offset, const void* data, uint64_t length) {
  tk_logger::log(tk_log_detail, "tk_stdio_file::put_at(%llu,%llu)", ull(offset), ull(length));
  // Returns before the offset is looked at, so an empty write neither pads nor fails.
  if (length == 0) return;
  // Beyond off_t no seek can reach the offset; refuse before padding toward it.
  if (offset > kMaxOffset) fail(stream_, "Error reading from file");
  uint64_t size = get_length();
  if (offset > size) {
    tk_logger::log(tk_log_detail, "offset > file_size, padding with nulls");
    if (fseeko(stream_, 0, SEEK_END) != 0) fail(stream_, "Error reading from file");
    static const char zeros[4096] = {};
    for (uint64_t left = offset - size; left > 0;) {
      // A gap of 10000 bytes is filled in blocks of 4096, 4096 and 1808.
      size_t chunk = left < sizeof zeros ? static_cast<size_t>(left) : sizeof zeros;
      if (std::fwrite(zeros, 1, chunk, stream_) != chunk) fail(stream_, "Cannot write into file");
      left -= chunk;
    }
  }
  // Needed for writes inside the file too, because get_length() went back to the position of the
  // previous call.
  if (fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) != 0) fail(stream_, "Error reading from file");
  if (std::fwrite(data, length, 1, stream_) != 1) fail(stream_, "Cannot write into file");
}
