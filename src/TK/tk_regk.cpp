/*
 * Stores named numbers and texts in sections of a plain-text settings file, behind an interface of
 * registry keys. create loads a section into memory, get_value reads that copy, and set_value
 * changes the copy and notes the change. close merges the noted changes into the file as it then
 * stands, under a lock, so set_value alone puts nothing on disk. tk_serializer wraps one key and
 * loads or stores through the same call, chosen by a flag; open_key must come first. The key's
 * methods return 0 or an error number, and throw tk_mail_assertion for broken preconditions.
 */
#include "TK/tk_regk.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

// Holds no data: a root key is recognized by its address alone.
struct tk_reg_root_key {};

namespace {

const tk_reg_root_key current_user_root;

std::mutex root_mutex;
std::string settings_root;  // guarded by root_mutex; empty: the default place

std::string home_from_user_database() {
  long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  // The system's hint may be missing or too small, so the buffer starts at the hint or 4096 bytes
  // and doubles on ERANGE until it has reached 1 MiB.
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 4096);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    int rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (rc == ERANGE && buffer.size() < (size_t(1) << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != 0 || found == nullptr || found->pw_dir == nullptr) return std::string();
    // pw_dir points into the buffer, so it must be copied into the returned string before the
    // buffer goes.
    return found->pw_dir;
  }
}

// XDG rules: a relative XDG_CONFIG_HOME is to be ignored.
std::string config_home() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the user database. If that gives nothing either, the
  // result is empty, which create and write_settings report as ENOENT.
  std::string folder = home != nullptr && *home != '\0' ? std::string(home) : home_from_user_database();
  return folder.empty() ? folder : folder + "/.config";
}

std::string settings_folder() {
  std::string root;
  {
    // The lock covers just the copy, so the environment and the user database are read without
    // holding it.
    std::lock_guard<std::mutex> lock(root_mutex);
    root = settings_root;
  }
  if (root.empty()) root = config_home();
  return root.empty() ? root : root + "/Corvantis/Pellador";
}

// ---- the file format ----

void escape_into(std::string& out, const std::string& text, bool name) {
  // Keeps a value on one line and its name apart from its data: the name "a=b" is written as
  // "a\=b". A leading '[' in a name is escaped because the name "[x" with the text "y]" would
  // otherwise give "[x=SZ:y]", which is_header takes for a section.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      case '=':
        out += name ? "\\=" : "=";
        break;
      case '[':
        out += name && i == 0 ? "\\[" : "[";
        break;
      default: out += c;
    }
  }
}

bool unescape(const std::string& text, size_t begin, size_t end, std::string& out) {
  // Reverses escape_into on [begin, end). On an unknown escape it returns false with the text
  // decoded so far left in out, so callers must not use out then.
  out.clear();
  for (size_t i = begin; i < end; ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash as the last character has nothing to escape, and reading on would leave the
    // range.
    if (++i == end) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case '0': out += '\0'; break;
      case '=': out += '='; break;
      case '[': out += '['; break;
      default: return false;
    }
  }
  return true;
}

std::string value_line(const std::string& name, const tk_reg_key::value& data) {
  std::string line;
  escape_into(line, name, true);
  if (data.type == tk_reg_dword) {
    line += "=DWORD:" + std::to_string(data.number);
  } else {
    line += "=SZ:";
    escape_into(line, data.text, false);
  }
  return line;
}

bool parse_number(const std::string& digits, uint32_t& number) {
  // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum. 4294967296 has ten
  // digits too and is refused by the range check below.
  if (digits.empty() || digits.size() > 10) return false;
  uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > 0xFFFFFFFFu) return false;
  number = static_cast<uint32_t>(n);
  return true;
}

// False for a line that is no value of a known type: such lines are kept as text.
bool parse_value_line(const std::string& line, std::string& name, tk_reg_key::value& data) {
  // Finds the first '=' that is not escaped, stepping over a backslash together with the character
  // after it. In "a\=b=SZ:x" the index goes 0, 1, 3, 4 and the name becomes "a=b". A step of two
  // can pass the end, hence the >= below.
  size_t eq = 0;
  while (eq < line.size() && line[eq] != '=') eq += line[eq] == '\\' ? 2 : 1;
  if (eq >= line.size() || !unescape(line, 0, eq, name)) return false;
  static const std::string dword = "DWORD:", sz = "SZ:";
  if (line.compare(eq + 1, dword.size(), dword) == 0) {
    // Set before the data is checked, so on a false result name and data may be partly filled;
    // callers pass fresh objects and drop them.
    data.type = tk_reg_dword;
    return parse_number(line.substr(eq + 1 + dword.size()), data.number);
  }
  if (line.compare(eq + 1, sz.size(), sz) == 0) {
    data.type = tk_reg_sz;
    return unescape(line, eq + 1 + sz.size(), line.size(), data.text);
  }
  return false;
}

bool is_header(const std::string& line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  // A newline ends a line and does not start another: "a\nb\n" gives two lines, "a\n\n" gives "a"
  // and an empty one. write_settings puts a newline after each line again, so blank lines survive
  // a rewrite.
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The body of the first section of that name: [begin, end) after its header.
bool find_section(const std::vector<std::string>& lines, const std::string& section, size_t& begin, size_t& end) {
  // The name must match exactly, including case. When the section is not found, begin and end are
  // left untouched, so callers set them themselves.
  std::string header = "[" + section + "]";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != header) continue;
    begin = end = i + 1;
    while (end < lines.size() && !is_header(lines[end])) ++end;
    return true;
  }
  return false;
}

// ---- the file ----

// What the file at the path (links followed) is when it is there and no
// regular file, for messages; empty otherwise.
std::string other_kind(const std::string& path) {
  struct stat st;
  // Empty is also the answer when stat fails, so it does not prove that a regular file is there.
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::string();
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "no regular file";
}

// A missing file reads as empty: loading must not depend on an earlier store.
// Only a regular file is read (a FIFO or a device would block or never end),
// and only up to the size limit.
int read_settings(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  struct stat st;
  // The type is asked of the open descriptor, not the path, so the file checked is the file read
  // even if the path is replaced meanwhile.
  int rc = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : tk_settings_not_regular;
  char chunk[8192];
  while (rc == 0) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      bytes.append(chunk, static_cast<size_t>(n));
      // Checked after each chunk, so at most one chunk beyond the limit is held in memory before
      // the loop ends.
      if (bytes.size() > tk_settings_max_bytes) rc = EFBIG;
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      rc = errno;
    }
  }
  close(fd);
  // A failed read hands out no partial content that could be taken for the whole file.
  if (rc != 0) bytes.clear();
  return rc;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link or is missing), so that a rewrite replaces the target, not the link.
int follow_links(const std::string& path, std::string& target) {
  target = path;
  // The limit ends a circle of links with ELOOP. Reading a link again because it grew counts
  // against it too.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A missing target is no error: a link to a file not yet there yields that file's path, and
    // the rewrite creates it.
    if (lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    // One byte more than the expected length, so a completely filled buffer shows that the link
    // text may have been cut. Some file systems report size 0 for links, hence the 255.
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(target.c_str(), buffer.data(), buffer.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) >= buffer.size()) continue;  // grew meanwhile: read it again
    std::string next(buffer.data(), static_cast<size_t>(n));
    if (next.empty()) return ENOENT;
    // A relative link counts from the folder of the link: "/a/settings" pointing to "../b/s" gives
    // "/a/../b/s".
    if (next[0] != '/') {
      size_t slash = target.rfind('/');
      next = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
    }
    target = next;
  }
  return ELOOP;
}

// Folders this creates get 0700 whatever the umask; existing ones are left alone.
int make_folders(const std::string& folder) {
  // Works from the top down: for "/a/b" the prefixes are "/a" and "/a/b". Starting at 1 skips the
  // leading slash, and at == folder.size() handles the full path.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    std::string prefix = folder.substr(0, at);
    struct stat st;
    if (stat(prefix.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return ENOTDIR;
      continue;
    }
    if (errno != ENOENT) return errno;
    // EEXIST is accepted because another program may create the folder between stat and mkdir.
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (chmod(prefix.c_str(), 0700) != 0) return errno;
  }
  return 0;
}

int write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered, so the next round goes on from done.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Replaces the file at `path` (no link) by a new one in its folder, with
// the permission bits given.
int replace_file(const std::string& path, const std::string& bytes, mode_t mode) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // The new file must lie in the same folder, as rename cannot cross file systems. mkostemp writes
  // the chosen name over the X's in temp.
  std::string temp = folder + "/settings.XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  // fchmod is not subject to the umask, so the file gets exactly the bits asked for.
  int rc = fchmod(fd, mode) != 0 ? errno : 0;
  if (rc == 0) rc = write_all(fd, bytes);
  // Written, renamed over the old file and the folder synced: the settings
  // are small and remembered paths only, so the file itself is not synced.
  if (close(fd) != 0 && rc == 0) rc = errno;
  // rename swaps the files in one step. create reads without taking the lock, and thanks to this
  // it sees the old content or the new, not a half-written file.
  if (rc == 0 && rename(temp.c_str(), path.c_str()) != 0) rc = errno;
  if (rc != 0) {
    // The old file is still in place here; just the temporary one is removed.
    unlink(temp.c_str());
    return rc;
  }
  // The new file is already in place, so a failure to open or sync the folder does not change the
  // result.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    [[maybe_unused]] int ignored = fsync(dir);
    close(dir);
  }
  return 0;
}

// Puts the stored values into the file as it is now, not as it was loaded,
// so that values another program stored meanwhile survive.
int write_settings(const std::string& section, const std::map<std::string, tk_reg_key::value>& stored) {
  std::string folder = settings_folder();
  if (folder.empty()) return ENOENT;
  int rc = make_folders(folder);
  if (rc != 0) return rc;
  // The lock needs a file of its own: settings is replaced by rename, so a lock on it would stay
  // with the old file while another program locked the new one. O_NOFOLLOW refuses a link in its
  // place.
  int lock = open((folder + "/settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return errno;
  // Waits as long as another program holds the lock; a signal merely starts the wait again.
  while ((rc = flock(lock, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (rc != 0) rc = errno;

  // A link is written through: its target is what gets replaced, and keeps
  // its permission bits (a file shared that way may be meant to be read by
  // others); the programs' own file is private.
  std::string path;
  if (rc == 0) rc = follow_links(folder + "/settings", path);
  mode_t mode = 0600;
  struct stat target {};
  if (rc == 0 && path != folder + "/settings" && stat(path.c_str(), &target) == 0) mode = target.st_mode & 0777;
  std::string bytes;
  // Reading must come after locking, or values stored by another program in between would be
  // overwritten.
  if (rc == 0) rc = read_settings(path, bytes);
  if (rc == 0) {
    std::vector<std::string> lines = split_lines(bytes);
    size_t begin, end;
    if (!find_section(lines, section, begin, end)) {
      // Sets a new section apart with a blank line, unless the file is empty or already ends in
      // one.
      if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
      lines.push_back("[" + section + "]");
      begin = end = lines.size();
    }
    std::vector<std::string> added;
    for (const auto& [name, data] : stored) {
      bool replaced = false;
      // Rewrites the first line with this name and leaves later duplicates alone, which matches
      // loading, where the first one counts. Lines that do not parse are kept as they are.
      for (size_t i = begin; i < end && !replaced; ++i) {
        std::string old_name;
        tk_reg_key::value old;
        if (parse_value_line(lines[i], old_name, old) && old_name == name) {
          lines[i] = value_line(name, data);
          replaced = true;
        }
      }
      if (!replaced) added.push_back(value_line(name, data));
    }
    // New values go after the section's last non-blank line.
    size_t at = end;
    while (at > begin && lines[at - 1].empty()) --at;
    // With "[a]", "x=DWORD:1", "" and "[b]", begin is 1 and end is 3, so at stops at 2 and new
    // values land before the blank line.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());

    std::string out;
    for (const std::string& line : lines) out += line + '\n';
    rc = replace_file(path, out, mode);
  }
  // Closing the descriptor also releases the lock.
  close(lock);
  return rc;
}

}  // namespace

const tk_hkey tk_hkey_current_user = &current_user_root;

// Applies from the next path lookup on. An open key looks its path up again when it writes, so the
// root should be set before a key is opened. An empty folder brings back the default place.
void tk_set_settings_root(const std::string& folder) {
  std::lock_guard<std::mutex> lock(root_mutex);
  settings_root = folder;
}

std::string tk_settings_path() {
  std::string folder = settings_folder();
  return folder.empty() ? folder : folder + "/settings";
}

std::string tk_settings_refusal() {
  std::string path = tk_settings_path();
  // An empty answer means no objection was found: the file is regular, missing or cannot be
  // examined.
  std::string kind = path.empty() ? std::string() : other_kind(path);
  return kind.empty() ? kind : "Cannot use the settings file " + path + ": it is " + kind;
}

std::string tk_settings_error_text(int error) {
  // This code is not an errno value, so strerror has no text for it. The kind is looked up anew,
  // and the general wording serves if the file has changed since.
  if (error == tk_settings_not_regular) {
    std::string kind = other_kind(tk_settings_path());
    return kind.empty() ? "not a regular file" : "it is " + kind;
  }
  if (error == EFBIG) return "larger than " + std::to_string(tk_settings_max_bytes >> 20) + " MB";
  return std::strerror(error);
}

// ---- tk_reg_key ----

tk_reg_key::~tk_reg_key() { close(); }

int tk_reg_key::create(tk_hkey root, const char* subkey, const char*, uint32_t, uint32_t, const void*,
                       uint32_t* disposition) {
  // Writes nothing for the new key: a missing section is reported as created but enters the file
  // when close has a value to store. The unnamed parameters are ignored.
  if (root == nullptr) throw tk_mail_assertion("tk_regk", 64);
  // A section header holds its path on one line.
  if (root != tk_hkey_current_user || subkey == nullptr || std::strpbrk(subkey, "\r\n") != nullptr) return EINVAL;
  std::string path = tk_settings_path();
  if (path.empty()) return ENOENT;

  auto load = [&](std::map<std::string, value>& values, bool& found) {
    std::string bytes;
    int rc = read_settings(path, bytes);
    if (rc != 0) return rc;
    std::vector<std::string> lines = split_lines(bytes);
    size_t begin = 0, end = 0;
    found = find_section(lines, subkey, begin, end);
    for (size_t i = begin; i < end; ++i) {
      std::string name;
      value data;
      // try_emplace keeps the first of several lines with the same name.
      if (parse_value_line(lines[i], name, data)) values.try_emplace(name, std::move(data));
    }
    return 0;
  };

  std::map<std::string, value> values;
  bool found = false;
  // Loaded before the old key is closed, so on an error here that key stays open with its unsaved
  // changes.
  int rc = load(values, found);
  if (rc != 0) return rc;
  // Must be noted before close, which empties stored_.
  bool wrote = !stored_.empty();
  rc = close();
  if (wrote && rc == 0) {
    // The key closed just now may have written this very section.
    values.clear();
    int reload = load(values, found);
    if (reload != 0) return reload;
  }
  // Also reached when writing the old key failed: the new key is open then, and create returns the
  // old key's error.
  open_ = true;
  section_ = subkey;
  values_ = std::move(values);
  if (disposition != nullptr) *disposition = found ? tk_reg_opened_existing_key : tk_reg_created_new_key;
  return rc;
}

int tk_reg_key::close() {
  if (!open_) return 0;
  // Without stored values the file is not touched, so a key used just for reading creates no
  // folder or file. The state is cleared even if the write fails, so those changes are gone and a
  // second close returns 0.
  int rc = stored_.empty() ? 0 : write_settings(section_, stored_);
  open_ = false;
  section_.clear();
  values_.clear();
  stored_.clear();
  return rc;
}

const tk_reg_key::value* tk_reg_key::find(const std::string& name, uint32_t type) const {
  auto found = values_.find(name);
  // A value of another type counts as missing, so asking for a number under a text's name gives
  // ENOENT.
  return found != values_.end() && found->second.type == type ? &found->second : nullptr;
}

void tk_reg_key::put(const std::string& name, value data) {
  // values_ serves later reads from this key, stored_ is what close writes; both must get the
  // change.
  values_[name] = data;
  stored_[name] = std::move(data);
}

int tk_reg_key::get_value(uint32_t& value, const char* name) {
  if (name == nullptr) throw tk_mail_assertion("tk_regk", 98);
  tk_logger::log(tk_log_trace, "tk_reg_key::get_value(ulong, %s)", name);
  // EBADF stands for a key that is not open, ENOENT for a missing value. In both cases the
  // caller's number stays unchanged.
  int rc = EBADF;
  uint32_t type = 0, size = 0;
  if (open_) {
    const tk_reg_key::value* found = find(name, tk_reg_dword);
    rc = found != nullptr ? 0 : ENOENT;
    if (found != nullptr) {
      value = found->number;
      type = tk_reg_dword;
      size = sizeof value;
    }
  }
  tk_logger::log(tk_log_detail, "type=%d, size=%d", static_cast<int>(type), static_cast<int>(size));
  return rc;
}

int tk_reg_key::get_value(char* buffer, const char* name, uint32_t* size) {
  if (size == nullptr) throw tk_mail_assertion("tk_regk", 115);
  if (name == nullptr) throw tk_mail_assertion("tk_regk", 116);
  tk_logger::log(tk_log_trace, "tk_reg_key::get_value(LPSTR, %s)", name);
  int rc = open_ ? ENOENT : EBADF;
  uint32_t type = 0;
  const value* found = open_ ? find(name, tk_reg_sz) : nullptr;
  if (found != nullptr) {
    type = tk_reg_sz;
    // The size includes the terminating null: "abc" needs 4. A null buffer just asks for the size.
    // A buffer that is too small gets ERANGE and no data, but the needed size is still reported.
    auto needed = static_cast<uint32_t>(found->text.size() + 1);
    rc = buffer != nullptr && *size < needed ? ERANGE : 0;
    if (buffer != nullptr && rc == 0) std::memcpy(buffer, found->text.c_str(), needed);
    *size = needed;
  }
  tk_logger::log(tk_log_detail, "type=%d, size=%d", static_cast<int>(type), static_cast<int>(*size));
  return rc;
}

int tk_reg_key::get_value(wchar_t* buffer, const wchar_t* name, uint32_t* size) {
  if (size == nullptr) throw tk_mail_assertion("tk_regk", 132);
  if (name == nullptr) throw tk_mail_assertion("tk_regk", 133);
  tk_logger::wlog(tk_log_trace, L"tk_reg_key::get_value(LPWSTR, %s)", name);
  int rc = open_ ? ENOENT : EBADF;
  uint32_t type = 0;
  std::string narrow_name;
  // A name that cannot be encoded is treated like a missing value and ends in ENOENT.
  const value* found = open_ && tk_utf8_encode(name, narrow_name) ? find(narrow_name, tk_reg_sz) : nullptr;
  std::wstring text;
  if (found != nullptr && !tk_utf8_decode(found->text, text)) {
    rc = EILSEQ;
  } else if (found != nullptr) {
    type = tk_reg_sz;
    // Counted in bytes, not characters: with a 4-byte wchar_t, "abc" needs 16.
    auto needed = static_cast<uint32_t>((text.size() + 1) * sizeof(wchar_t));
    rc = buffer != nullptr && *size < needed ? ERANGE : 0;
    if (buffer != nullptr && rc == 0) std::memcpy(buffer, text.c_str(), needed);
    *size = needed;
  }
  tk_logger::log(tk_log_detail, "type=%d, size=%d", static_cast<int>(type), static_cast<int>(*size));
  return rc;
}

int tk_reg_key::set_value(uint32_t number, const char* name) {
  if (!open_) throw tk_mail_assertion("tk_regk", 149);
  value data;
  data.type = tk_reg_dword;
  data.number = number;
  // A null name stands for the empty name here, while get_value throws on null. The 0 returned
  // means the value is kept in memory; a write error shows up in close.
  put(name != nullptr ? name : "", std::move(data));
  return 0;
}

int tk_reg_key::set_value(const char* text, const char* name) {
  if (text == nullptr) throw tk_mail_assertion("tk_regk", 156);
  if (!open_) throw tk_mail_assertion("tk_regk", 157);
  value data;
  data.text = text;
  put(name != nullptr ? name : "", std::move(data));
  return 0;
}

int tk_reg_key::set_value(const wchar_t* text, const wchar_t* name) {
  if (text == nullptr) throw tk_mail_assertion("tk_regk", 164);
  if (!open_) throw tk_mail_assertion("tk_regk", 165);
  value data;
  std::string narrow_name;
  // Both conversions come before put, so a failure leaves the key as it was.
  if (!tk_utf8_encode(text, data.text) || !tk_utf8_encode(name != nullptr ? name : L"", narrow_name)) return EILSEQ;
  put(narrow_name, std::move(data));
  return 0;
}

// ---- tk_serializer ----

tk_serializer::tk_serializer(const char* key_path) : key_path_(key_path != nullptr ? key_path : "") {}

// The result is dropped here; a caller who needs to know whether the values were written must call
// close_key.
tk_serializer::~tk_serializer() { key_.close(); }

int tk_serializer::open_key() {
  return key_.create(tk_hkey_current_user, key_path_.c_str(), nullptr, 0, tk_key_all_access, nullptr, nullptr);
}

int tk_serializer::close_key() { return key_.close(); }

bool tk_serializer::serialize(const char* name, bool& value, bool store) {
  if (!key_.is_open()) return false;
  // Stored as the number 1 or 0; when loading, a nonzero number counts as true. If loading fails,
  // value keeps what it had, so the caller can set a default beforehand.
  if (store) return key_.set_value(value ? 1u : 0u, name) == 0;
  uint32_t number = 0;
  if (key_.get_value(number, name) != 0) return false;
  value = number != 0;
  return true;
}

bool tk_serializer::serialize(const char* name, std::string& value, bool store) {
  if (!key_.is_open()) return false;
  if (store) return key_.set_value(value.c_str(), name) == 0;
  uint32_t size = 0;
  // The first call asks for the size, the second fetches the text into a buffer of that size.
  if (key_.get_value(static_cast<char*>(nullptr), name, &size) != 0 || size == 0) return false;
  std::vector<char> buffer(size);
  if (key_.get_value(buffer.data(), name, &size) != 0) return false;
  // Stops at the first null character, so a text holding one is loaded just up to there.
  value.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
  return true;
}

bool tk_serializer::serialize(const wchar_t* name, std::wstring& value, bool store) {
  if (!key_.is_open()) return false;
  if (store) return key_.set_value(value.c_str(), name) == 0;
  uint32_t size = 0;
  if (key_.get_value(static_cast<wchar_t*>(nullptr), name, &size) != 0 || size == 0) return false;
  // As many wide characters as the value has bytes: more than enough.
  std::vector<wchar_t> buffer(size);
  if (key_.get_value(buffer.data(), name, &size) != 0) return false;
  value.assign(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
  return true;
}
