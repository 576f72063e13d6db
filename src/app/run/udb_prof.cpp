#include "app/run/udb_prof.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/app_utf8.h"

namespace {

// The code units of a character as one number: the first unit in the high
// half, so a character beyond U+FFFF sorts by its lead surrogate.
uint64_t utf16_key(wchar_t c) {
  auto u = static_cast<uint32_t>(c);
  if (u < 0x10000) return uint64_t(u) << 16;
  u -= 0x10000;
  return (uint64_t(0xD800 + (u >> 10)) << 16) | (0xDC00 + (u & 0x3FF));
}

// The path as the file functions take it; false when it has no UTF-8 form.
bool narrow_path(const std::wstring& path, std::string& out) {
  char* buffer = nullptr;
  bool ok = tk_unicode_to_ansi2(path.c_str(), &buffer);
  if (ok) out = buffer;
  delete[] buffer;
  return ok;
}

bool is_password_key(const std::wstring& key) {
  static const std::wstring kPassword = L"password";
  if (key.size() != kPassword.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    wchar_t c = key[i] >= L'A' && key[i] <= L'Z' ? static_cast<wchar_t>(key[i] - L'A' + L'a') : key[i];
    if (c != kPassword[i]) return false;
  }
  return true;
}

void put_line(std::string& out, const std::wstring& text) {
  out += tk_wstring_to_utf8(text);
  out += "\r\n";
}

bool is_folder(const std::wstring& path) {
  std::string name;
  struct stat st;
  return narrow_path(path, name) && stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What a path that is no regular file is instead, for messages.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool udb_utf16_less::operator()(const std::wstring& a, const std::wstring& b) const {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    return utf16_key(a[i]) < utf16_key(b[i]);
  }
  return a.size() < b.size();
}

udb_profile::udb_profile() {
  add_section(udb_section_queries);
  add_section(udb_section_tables);
  add_section(udb_section_views);
  add_section(udb_section_generic);
}

void udb_profile::set_value(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  sections[section].emplace_back(key, value);
}

void udb_profile::add_section(const std::wstring& section) { sections.try_emplace(section); }

std::wstring udb_profile::get_value(const std::wstring& section, const std::wstring& key) const {
  auto found = sections.find(section);
  if (found == sections.end()) return std::wstring();
  for (const auto& [name, value] : found->second) {
    if (name == key) return value;
  }
  return std::wstring();
}

bool udb_profile::value_is_utf8(const std::wstring& section, const std::wstring& key) const {
  return std::find(ill_formed_.begin(), ill_formed_.end(), std::make_pair(section, key)) == ill_formed_.end();
}

const udb_profile::pair_list& udb_profile::section_or_throw(const wchar_t* name) const {
  auto found = sections.find(name);
  if (found == sections.end()) throw tk_exception_ex();
  return found->second;
}

const udb_profile::pair_list& udb_profile::get_queries() const { return section_or_throw(udb_section_queries); }
const udb_profile::pair_list& udb_profile::get_tables() const { return section_or_throw(udb_section_tables); }
const udb_profile::pair_list& udb_profile::get_views() const { return section_or_throw(udb_section_views); }

bool udb_profile::refuse(const std::string& file, const std::string& reason) {
  load_error_ = "Cannot read the profile " + file + ": " + reason;
  return false;
}

bool udb_profile::load(const std::wstring& path) {
  tk_logger::wlog(tk_log_trace, L"udb_profile::load(%s)", path.c_str());
  load_error_.clear();
  if (!tk_is_file_exist2(path, 0x4000) && !is_folder(path)) {
    throw tk_exception(std::wstring(L"Profile does not exist. Please verify the correct path/name was given."),
                       tk_level_fail);
  }
  std::string name;
  if (!narrow_path(path, name)) return refuse("", "the name is no UTF-8 text");

  // Only a regular file is read: a FIFO or a device would block or never
  // end. O_NONBLOCK keeps the open itself from waiting on a FIFO.
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return refuse(name, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse(name, std::string("it is ") + kind_of(st.st_mode));
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(name, std::strerror(errno));
  std::string bytes;
  int error = fstat(fd, &st) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(st.st_mode)) {
    close(fd);
    return refuse(name, std::string("it is ") + kind_of(st.st_mode));
  }
  char chunk[65536];
  while (error == 0) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    if (bytes.size() + static_cast<size_t>(n) > udb_profile_max_bytes) {
      close(fd);
      return refuse(name, "larger than " + std::to_string(udb_profile_max_bytes >> 20) + " MB");
    }
    bytes.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  if (error != 0) return refuse(name, std::strerror(error));
  // Editors of the other platform begin a UTF-8 file with a byte-order mark.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);

  // No path, name or setting holds a NUL, and the settings file could not keep one.
  if (size_t nul = bytes.find('\0'); nul != std::string::npos) {
    size_t line = 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
    return refuse(name, "line " + std::to_string(line) + " holds a NUL byte");
  }

  pair_list* current = nullptr;  // no section line read yet
  std::wstring current_name;
  size_t number = 0;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string_view raw(bytes.data() + at, end - at);
    at = end + 1;
    ++number;
    // Files from the other platform's text mode end their lines in CR LF.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::wstring decoded = app_utf8_to_wstring_lenient(raw);
    std::wstring line = tk_trim(decoded);
    if (line.empty()) continue;
    if (line.front() == L'[' && line.back() == L']') {
      current_name = line.substr(1, line.size() - 2);
      current = &sections[current_name];
      continue;
    }
    if (current == nullptr) return refuse(name, "line " + std::to_string(number) + " stands before the first section");
    size_t equals = line.find(L'=');
    if (equals != std::wstring::npos) {
      std::wstring key = tk_trim(line.substr(0, equals));
      // Only the first pair of a key is ever read.
      if (!app_is_utf8(raw) &&
          std::none_of(current->begin(), current->end(), [&](const auto& pair) { return pair.first == key; }))
        ill_formed_.emplace_back(current_name, key);
      current->emplace_back(std::move(key), line.substr(equals + 1));
    } else {
      current->emplace_back(line, std::wstring());
      lists[current_name].push_back(decoded);
    }
  }
  return true;
}

bool udb_profile::store(const std::wstring& path) const {
  tk_logger::wlog(tk_log_trace, L"udb_profile::store)", path.c_str());
  std::string name;
  if (!narrow_path(path, name)) return false;

  // The whole text first: a text without a UTF-8 form then fails before the
  // file is emptied.
  std::string text;
  for (const auto& [section, pairs] : sections) {
    put_line(text, L"[" + section + L"]");
    for (const auto& [key, value] : pairs) {
      // Profiles are plain text that users pass around.
      if (is_password_key(key)) continue;
      bool bare = value.empty() && section == udb_section_tables;
      put_line(text, bare ? key : key + L"=" + value);
    }
    text += "\r\n";
  }
  for (const auto& [section, lines] : lists) {
    put_line(text, L"[" + section + L"]");
    for (const std::wstring& line : lines) put_line(text, line);
  }

  std::unique_ptr<std::FILE, file_closer> file(std::fopen(name.c_str(), "wb"));
  if (!file) return false;
  // A full disk often shows only at the flush or the close.
  int error = 0;
  if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0) {
    error = errno;
  }
  if (std::fclose(file.release()) != 0 && error == 0) error = errno;
  if (error != 0) {
    throw tk_exception("Cannot write the profile file " + name + ": " + std::strerror(error), tk_level_fail);
  }
  return true;
}
