#include "app/vdk_script.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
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

std::string utf16_to_utf8(const std::u16string& units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00u);
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      throw std::range_error("bad conversion");
    }
    append_utf8(out, u);
  }
  return out;
}

// One line of the script at a time, without its line feed; `more` tells
// whether a line feed ended it (so another line, perhaps empty, follows).
class script_lines {
 public:
  script_lines(std::istream& in, bool utf16) : in_(in), utf16_(utf16) {}

  std::string next(bool& more) {
    if (!utf16_) {
      std::string line;
      std::getline(in_, line);
      more = in_.good();
      return line;
    }
    // Split at the 16-bit unit 0x000A: a byte 0x0A may be half of another character.
    std::streambuf* buffer = in_.rdbuf();
    units_.clear();
    more = false;
    for (;;) {
      auto lo = buffer->sbumpc();
      if (lo == std::char_traits<char>::eof()) break;
      auto hi = buffer->sbumpc();
      if (hi == std::char_traits<char>::eof()) break;  // an odd last byte is no character
      position_ += 2;
      char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(lo) | static_cast<unsigned char>(hi) << 8);
      if (unit == u'\n') {
        more = true;
        break;
      }
      units_ += unit;
    }
    if (!more) in_.setstate(std::ios::eofbit);
    std::string line = utf16_to_utf8(units_);
    tk_logger::log(1, "utf8=%s", line.c_str());
    if (more) tk_logger::log(1, "pos=%d", static_cast<int>(position_ - 1));
    return line;
  }

  void start_at(uint64_t position) { position_ = position; }

 private:
  std::istream& in_;
  bool utf16_;
  std::u16string units_;
  uint64_t position_ = 0;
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

void read_script_entries(const std::wstring& source, entry_list& list, entry_map& entries) {
  tk_logger::wlog(2, L"vendrik_convertor::get_sps_from_script(%s)", source.c_str());
  entries.clear();
  list.clear();

  std::string path = tk_wstring_to_utf8(source);
  std::error_code ignored;
  std::ifstream in;
  // A folder opens here but cannot be read: refuse it the same way.
  if (!std::filesystem::is_directory(path, ignored)) in.open(path, std::ios::binary);
  if (!in.is_open() || !in.good()) throw tk_exception(std::string("Failed to read from the source file"), tk_level_fail);

  char head[3] = {};
  in.read(head, 2);
  bool utf16 = in.gcount() == 2 && head[0] == '\xFF' && head[1] == '\xFE';
  uint64_t start = 2;
  if (utf16) {
    tk_logger::log(2, "Got BOM -> utf16");
  } else if (in.good()) {
    // A UTF-8 byte-order mark would keep the first line from being a header.
    in.seekg(0);
    in.read(head, 3);
    bool bom = in.gcount() == 3 && head[0] == '\xEF' && head[1] == '\xBB' && head[2] == '\xBF';
    start = bom ? 3 : 0;
    in.clear();
    in.seekg(static_cast<std::streamoff>(start));
  }

  script_lines lines(in, utf16);
  lines.start_at(start);
  entry_collector collector(list, entries);
  // A file shorter than two bytes leaves the stream failed: no lines at all.
  while (in.good()) {
    bool more = false;
    std::string line = lines.next(more);
    collector.take(line);
    if (!more) {
      collector.close();
      break;
    }
  }
  in.close();
  tk_logger::log(2, "vendrik_convertor::get_sps_from_script - END");
}
