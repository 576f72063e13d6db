#include "app/vdk_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/app_utf8.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Position of `word` (upper case) in `line`, letter case ignored; npos when absent.
size_t find_nocase(std::string_view line, std::string_view word) {
  if (word.size() > line.size()) return std::string_view::npos;
  for (size_t i = 0; i + word.size() <= line.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && ascii_upper(line[i + k]) == word[k]) ++k;
    if (k == word.size()) return i;
  }
  return std::string_view::npos;
}

struct header_keyword {
  const char* pattern;  // with its blank on each side
  const char* type;
  const char* trace;
};

// The first keyword of this order found anywhere in the line decides. " PROC "
// needs a blank after the C, so it never matches inside " PROCEDURE "; tried
// after PROCEDURE, a full PROCEDURE elsewhere on the line still wins.
const header_keyword kKeywords[] = {
    {" FUNCTION ", "FUNCTION", "Got 'CREATE FUNCTION'"},
    {" PROCEDURE ", "PROCEDURE", "Got 'CREATE PROCEDURE'"},
    {" PROC ", "PROCEDURE", "Got 'CREATE PROC'"},
    {" TRIGGER ", "TRIGGER", "Got 'CREATE TRIGGER'"},
};

// The keyword of a header line and where its name starts; null for other lines.
const header_keyword* match_header(std::string_view line, size_t& name_start) {
  if (line.size() < 7 || find_nocase(line.substr(0, 7), "CREATE ") != 0) return nullptr;
  for (const header_keyword& keyword : kKeywords) {
    std::string_view pattern(keyword.pattern);
    size_t at = find_nocase(line, pattern);
    if (at != std::string_view::npos) {
      name_start = at + pattern.size();
      return &keyword;
    }
  }
  return nullptr;
}

std::string strip_leading_blanks(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  return std::string(line.substr(i));
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Unpaired surrogates become U+FFFD, each with a trace line.
std::string utf16_to_utf8(const std::u16string& units, uint64_t line_number) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00u);
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      tk_logger::log(2, "Unpaired UTF-16 surrogate %04X on line %llu replaced by U+FFFD", static_cast<unsigned>(u),
                     static_cast<unsigned long long>(line_number));
      u = 0xFFFD;
    }
    append_utf8(out, u);
  }
  return out;
}

std::atomic<size_t> script_limit{vdk_default_script_limit};

std::string limit_message(const std::string& what) {
  return what + " of the source script is longer than " + std::to_string(script_limit.load()) + " bytes.";
}

// The script's bytes, read front to back only, so a pipe reads like a file.
class byte_source {
 public:
  explicit byte_source(int fd) : fd_(fd) {}

  // The next byte, or -1 at the end.
  int get() {
    if (at_ == size_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[at_++]);
  }

  // Appends bytes up to a line feed (dropped); true when one was met.
  bool take_line(std::string& line, size_t limit) {
    for (;;) {
      if (at_ == size_ && !fill()) return false;
      const char* begin = buffer_ + at_;
      const char* stop = static_cast<const char*>(std::memchr(begin, '\n', size_ - at_));
      size_t n = stop != nullptr ? static_cast<size_t>(stop - begin) : size_ - at_;
      if (n > limit - line.size()) throw tk_exception(limit_message("A line"), tk_level_fail);
      line.append(begin, n);
      at_ += n;
      if (stop != nullptr) {
        ++at_;
        return true;
      }
    }
  }

  // Puts back the few bytes got so far, in their order.
  void put_back(const char* bytes, size_t count) {
    std::memmove(buffer_ + count, buffer_ + at_, size_ - at_);
    std::memcpy(buffer_, bytes, count);
    size_ = count + size_ - at_;
    at_ = 0;
  }

 private:
  bool fill() {
    for (;;) {
      ssize_t n = read(fd_, buffer_, kChunk);
      if (n > 0) {
        at_ = 0;
        size_ = static_cast<size_t>(n);
        return true;
      }
      if (n == 0) return false;
      if (errno != EINTR) throw tk_exception(std::string("Failed to read from the source file"), tk_level_fail);
    }
  }

  static constexpr size_t kChunk = 65536;
  static constexpr size_t kPutBackRoom = 4;

  int fd_;
  char buffer_[kChunk + kPutBackRoom];
  size_t at_ = 0;
  size_t size_ = 0;
};

enum class script_encoding { bytes, utf16le, utf16be };

// One line of the script at a time, without its line feed; `more` tells
// whether a line feed ended it (so another line, perhaps empty, follows).
class script_lines {
 public:
  script_lines(byte_source& in, script_encoding encoding) : in_(in), encoding_(encoding) {}

  std::string next(bool& more) {
    ++line_number_;
    size_t limit = script_limit.load();
    if (encoding_ == script_encoding::bytes) {
      std::string line;
      more = in_.take_line(line, limit);
      return line;
    }
    // Split at the 16-bit unit 0x000A: a byte 0x0A may be half of another character.
    units_.clear();
    more = false;
    for (;;) {
      int first = in_.get();
      if (first < 0) break;
      int second = in_.get();
      if (second < 0) break;  // an odd last byte is no character
      position_ += 2;
      auto lo = static_cast<unsigned>(encoding_ == script_encoding::utf16le ? first : second);
      auto hi = static_cast<unsigned>(encoding_ == script_encoding::utf16le ? second : first);
      char16_t unit = static_cast<char16_t>(lo | hi << 8);
      if (unit == u'\n') {
        more = true;
        break;
      }
      if (units_.size() >= limit / 2) throw tk_exception(limit_message("A line"), tk_level_fail);
      units_ += unit;
    }
    std::string line = utf16_to_utf8(units_, line_number_);
    tk_logger::log(1, "utf8=%s", line.c_str());
    if (more) tk_logger::log(1, "pos=%d", static_cast<int>(position_ - 1));
    return line;
  }

  void start_at(uint64_t position) { position_ = position; }

 private:
  byte_source& in_;
  script_encoding encoding_;
  std::u16string units_;
  uint64_t position_ = 0;
  uint64_t line_number_ = 0;
};

class entry_collector {
 public:
  entry_collector(entry_list& list, entry_map& entries) : list_(list), entries_(entries) {}

  void take(const std::string& raw) {
    // The line stops at a NUL byte, as a C string would.
    std::string line = strip_leading_blanks(std::string_view(raw.c_str()));
    size_t name_start = 0;
    if (const header_keyword* keyword = match_header(line, name_start)) {
      tk_logger::log(1, "%s", keyword->trace);
      std::string name = get_entry_name(line, name_start);
      close();
      tk_logger::log(2, "Got %s '%s'", keyword->type, name.c_str());
      name_ = name;
      type_ = keyword->type;
      text_.clear();
    }
    // Lines before the first header, and under a header without a name, are dropped.
    if (!name_.empty()) {
      size_t limit = script_limit.load();
      if (text_.size() > limit || line.size() + 2 > limit - text_.size())
        throw tk_exception(limit_message("Entry '" + name_ + "'"), tk_level_fail);
      text_ += line;
      text_ += "\r\n";
    }
  }

  void close() {
    if (name_.empty() || type_.empty()) return;
    list_.emplace_back(app_utf8_to_wstring_lenient(name_), app_utf8_to_wstring_lenient(type_));
    entries_.emplace(name_, text_);  // keeps the first text of a repeated name
    name_.clear();
    type_.clear();
    text_.clear();
  }

 private:
  entry_list& list_;
  entry_map& entries_;
  std::string name_;
  std::string type_;
  std::string text_;
};

}  // namespace

std::string get_entry_name(const std::string& line, size_t start) {
  tk_logger::log(2, "get_entry_name(%s, %d)", line.c_str(), static_cast<int>(start));
  std::string name;
  for (size_t i = start; i < line.size(); ++i) {
    char c = line[i];
    if (name.empty() && is_blank(c)) continue;
    if (c == '[' || c == ']') continue;
    if (!name.empty() && (is_blank(c) || c == '(' || c == ')')) break;
    name += c;
  }
  tk_logger::log(2, "res=%s", name.c_str());
  return name;
}

size_t vdk_script_limit() { return script_limit.load(); }

void vdk_set_script_limit(size_t bytes) { script_limit = bytes != 0 ? bytes : vdk_default_script_limit; }

void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries) {
  tk_logger::wlog(2, L"vendrik_convertor::get_sps_from_script(%s)", source.c_str());
  entries.clear();
  list.clear();

  std::string path = tk_wstring_to_utf8(source);
  // A folder opens here but cannot be read: refuse it the same way.
  int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) throw tk_exception(std::string("Failed to read from the source file"), tk_level_fail);
  std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { close(*f); });
  byte_source in(fd);

  // The byte-order mark is read forward only; bytes of no mark are put back.
  script_encoding encoding = script_encoding::bytes;
  uint64_t start = 0;
  char head[3] = {};
  size_t got = 0;
  for (int b; got < 3 && (b = in.get()) >= 0;) head[got++] = static_cast<char>(b);
  auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
  if (got >= 2 && b0 == 0xFF && b1 == 0xFE) {
    encoding = script_encoding::utf16le;
  } else if (got >= 2 && b0 == 0xFE && b1 == 0xFF) {
    encoding = script_encoding::utf16be;
  }
  if (encoding != script_encoding::bytes) {
    tk_logger::log(2, "Got BOM -> utf16");
    start = 2;
    in.put_back(head + 2, got - 2);
  } else if (got == 3 && head[0] == '\xEF' && head[1] == '\xBB' && head[2] == '\xBF') {
    // A UTF-8 byte-order mark would keep the first line from being a header.
    start = 3;
  } else {
    in.put_back(head, got);
  }

  script_lines lines(in, encoding);
  lines.start_at(start);
  entry_collector collector(list, entries);
  for (;;) {
    bool more = false;
    std::string line = lines.next(more);
    collector.take(line);
    if (!more) {
      collector.close();
      break;
    }
  }
  tk_logger::log(2, "vendrik_convertor::get_sps_from_script - END");
}
