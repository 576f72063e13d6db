/*
 * Splits paths into directory, name and extension, answers questions about files and folders, and
 * moves the current directory for a while. The narrow and wide name classes share two templates:
 * full_path makes a path absolute by text alone, then split_path cuts it at the last slash and the
 * last dot. Wide paths given to the tests are encoded to narrow ones, so both widths end in the
 * same checks. Permission is asked with AT_EACCESS, for the effective user and group. An answer
 * holds for the moment of the call, so a later open can still fail.
 */
#include "TK/tk_fname.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

bool current_dir(std::string& dir) {
  // With a null buffer getcwd allocates one as long as the path needs, which must be freed here
  // after the copy.
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return false;
  dir = cwd;
  std::free(cwd);
  // Linux marks a directory outside the process's root as "(unreachable)/...".
  return !dir.empty() && dir[0] == '/';
}

bool current_dir(std::wstring& dir) {
  std::string narrow;
  return current_dir(narrow) && tk_utf8_decode(narrow, dir);
}

// Joins a relative path to the current directory and folds ".", ".." and
// repeated slashes, without asking the file system: the file need not exist.
// A trailing slash, which names a folder, is kept.
template <class S>
bool full_path(const S& path, S& full) {
  using C = typename S::value_type;
  // In the current directory /a/b, "../c.sql" is joined to "/a/b/../c.sql", leaves the parts "a"
  // and "c.sql", and ends as "/a/c.sql".
  S joined = path;
  if (path.empty() || path[0] != C('/')) {
    S cwd;
    if (!current_dir(cwd)) return false;
    joined = cwd + C('/') + path;
  }
  std::vector<S> parts;
  for (size_t at = 0; at <= joined.size();) {
    size_t end = joined.find(C('/'), at);
    if (end == S::npos) end = joined.size();
    S part = joined.substr(at, end - at);
    bool dot = part.size() == 1 && part[0] == C('.');
    bool dot_dot = part.size() == 2 && part[0] == C('.') && part[1] == C('.');
    if (dot_dot) {
      // At the root ".." has nothing to remove and stays there. Links are not resolved, so
      // "/link/.." folds to "/" wherever the link leads.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && !dot) {
      parts.push_back(std::move(part));
    }
    at = end + 1;
  }
  full.assign(1, C('/'));
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) full += C('/');
    full += parts[i];
  }
  // The parts no longer show a trailing slash, so the joined text is asked. Without parts the
  // result is already "/", and adding one would make "//".
  if (!parts.empty() && joined.back() == C('/')) full += C('/');
  return true;
}

// The extension starts at the last dot of the last component; a leading dot
// (".bashrc") makes a hidden file's name, not an extension.
template <class S>
void split_path(const S& full, S& directory, S& name, S& extension) {
  using C = typename S::value_type;
  // A full path starts with '/', so a slash is found. "/a/b.tar.gz" gives "/a/", "b.tar" and
  // ".gz"; "/a/" gives an empty name and extension.
  size_t slash = full.rfind(C('/'));
  directory = full.substr(0, slash + 1);
  S base = full.substr(slash + 1);
  size_t dot = base.rfind(C('.'));
  if (dot == S::npos || dot == 0) {
    name = base;
    extension.clear();
  } else {
    name = base.substr(0, dot);
    extension = base.substr(dot);
  }
}

bool is_enterable_dir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

// Probe only, never creates or empties: 0 when a create-always open of the
// path would succeed, else the errno it would most likely fail with.
int creatable(const std::string& path) {
  struct stat st;
  // Emptying an existing file needs write permission on the file itself; its folder matters just
  // for a new entry, below.
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  }
  int error = errno;
  if (error != ENOENT || path.empty()) return error;
  if (path.back() == '/') return EISDIR;
  size_t slash = path.rfind('/');
  // "x.sql" has the parent ".", "/x.sql" has "/", and "/a/x.sql" has "/a".
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (stat(parent.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool file_exist(const std::string& path, unsigned mode) {
  struct stat st;
  bool found = stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  if (mode == 0x4000) return found;
  if (mode == 1) return found && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  int error = creatable(path);
  if (error == 0) return true;
  // creatable returns its reason, such as EISDIR, without leaving it in errno, so it is put there
  // just before the throw.
  errno = error;
  throw tk_exception_ex();
}

int access_mode(uint32_t desired) {
  // Rights add up: 0xC0000000 asks for R_OK | W_OK.
  int mode = 0;
  if (desired & 0x80000000u) mode |= R_OK;
  if (desired & 0x40000000u) mode |= W_OK;
  if (desired & 0x20000000u) mode |= X_OK;
  if (desired & 0x10000000u) mode |= R_OK | W_OK | X_OK;
  // No generic right asked: whether the path is there at all.
  return mode == 0 ? F_OK : mode;
}

}  // namespace

tk_file_name::tk_file_name(const std::string& path) : tk_file_name(path.c_str()) {}

tk_file_name::tk_file_name(const char* path) {
  tk_logger::log(tk_log_detail, "tk_file_name::ctor(%s)", path != nullptr ? path : "");
  initialize(path);
}

void tk_file_name::initialize(const char* path) {
  // Both throws come before a part is assigned, so a failed call on an existing object leaves its
  // old parts in place.
  if (path == nullptr) throw tk_mail_assertion("tk_fname", 31);
  bool own = *path == '\0';
  std::string full;
  if (own) {
    full = tk_get_module_name();
  } else if (!full_path(std::string(path), full)) {
    throw tk_mail_assertion("tk_fname", 39);
  }
  drive.clear();
  split_path(full, directory, name, extension);
  // Cleared after the split, so directory and extension remain those of the program's file.
  if (own) name.clear();
}

std::string tk_file_name::get_dir() const { return drive + directory; }

// Plain joining adds no separators: a replaced directory must bring its trailing slash and a
// replaced extension its dot.
std::string tk_file_name::get_path() const { return drive + directory + name + extension; }

tk_file_wname::tk_file_wname(const std::wstring& path) : tk_file_wname(path.c_str()) {}

tk_file_wname::tk_file_wname(const wchar_t* path) {
  tk_logger::wlog(tk_log_detail, L"tk_file_name::ctor(%s)", path != nullptr ? path : L"");
  initialize(path);
}

void tk_file_wname::initialize(const wchar_t* path) {
  tk_logger::wlog(tk_log_detail, L"tk_file_wname::initialize(%s)", path != nullptr ? path : L"");
  if (path == nullptr) throw tk_mail_assertion("tk_fname", 83);
  bool own = *path == L'\0';
  std::wstring full;
  if (own) {
    full = tk_get_module_wname();
  } else if (!full_path(std::wstring(path), full)) {
    // Reached when the current directory cannot be read, and also when it does not decode to wide
    // characters.
    throw tk_mail_assertion("tk_fname", 91);
  }
  drive.clear();
  split_path(full, directory, name, extension);
  if (own) name.clear();
}

std::wstring tk_file_wname::get_dir() const { return drive + directory; }

std::wstring tk_file_wname::get_path() const { return drive + directory + name + extension; }

tk_temp_chdir::tk_temp_chdir(const std::string& folder) {
  tk_logger::log(tk_log_trace, "tk_temp_chdir::ctor");
  initialize(folder.empty() ? tk_get_module_dir() : folder);
}

void tk_temp_chdir::initialize(const std::string& folder) {
  tk_logger::log(tk_log_trace, "tk_temp_chdir::initialize(%s)", folder.c_str());
  tk_logger::log(tk_log_detail, "Step #1");
  // The old folder must be known before chdir, or there would be no way back. Failures do not
  // throw: changed() tells the caller, and the destructor then leaves the directory alone.
  if (!current_dir(saved_)) {
    tk_logger::log(tk_log_detail, "_getcwd failed");
    changed_ = false;
    return;
  }
  tk_logger::log(tk_log_detail, "Step #2");
  changed_ = chdir(folder.c_str()) == 0;
  if (!changed_) tk_logger::log(tk_log_detail, "_chdir failed");
}

tk_temp_chdir::~tk_temp_chdir() {
  tk_logger::log(tk_log_trace, "tk_temp_chdir::dtor");
  if (changed_ && chdir(saved_.c_str()) != 0) {
    // The saved folder went away meanwhile; there is nowhere better to go back to.
  }
  tk_logger::log(tk_log_trace, "tk_temp_chdir::dtor - at the END");
}

bool tk_is_file_exist1(const std::string& path, unsigned mode) {
  tk_logger::log(tk_log_detail, "tk_is_file_exist1(%s,%d)", path.c_str(), static_cast<int>(mode));
  return file_exist(path, mode);
}

bool tk_is_file_exist2(const std::wstring& path, unsigned mode) {
  tk_logger::wlog(tk_log_trace, L"tk_is_file_exist2(%s,%08X)", path.c_str(), mode);
  std::string narrow;
  // Going through c_str() cuts the path at its first null character, as the narrow test does. A
  // path that cannot be encoded counts as absent in the two plain modes, while the create probe
  // throws with EILSEQ.
  if (!tk_utf8_encode(std::wstring_view(path.c_str()), narrow)) {
    if (mode == 0x4000 || mode == 1) return false;
    errno = EILSEQ;
    throw tk_exception_ex();
  }
  return file_exist(narrow, mode);
}

bool tk_is_path_exist(const std::string& path) {
  tk_logger::log(tk_log_detail, "tk_is_path_exist(%s)", path.c_str());
  return is_enterable_dir(path.empty() ? tk_get_module_dir() : path);
}

bool tk_is_path_exist(const std::wstring& path) {
  tk_logger::wlog(tk_log_detail, L"tk_is_path_exist(%s)", path.c_str());
  char* narrow = nullptr;
  // The converter hands over an array that is freed here. On failure the && keeps a possibly null
  // pointer out of std::string.
  bool converted = tk_unicode_to_ansi2(path.c_str(), &narrow);
  bool found = converted && tk_is_path_exist(std::string(narrow));
  delete[] narrow;
  return found;
}

std::string tk_folder_cause(const std::string& folder) {
  std::string shown = folder;
  // Dropped for the message's sake, but "/" itself must stay.
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  struct stat st;
  int error = 0;
  if (stat(shown.c_str(), &st) != 0) {
    error = errno;
  } else if (!S_ISDIR(st.st_mode)) {
    error = ENOTDIR;
  } else if (faccessat(AT_FDCWD, shown.c_str(), X_OK, AT_EACCESS) != 0) {
    error = errno;
  }
  return error == 0 ? "" : "Folder " + shown + ": " + std::strerror(error);
}

std::string tk_no_file_cause(const std::string& path) {
  struct stat st;
  // For "/a/file/x", where "file" is no folder, stat fails with ENOTDIR, so the reason is returned
  // rather than an empty string.
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  return S_ISDIR(st.st_mode) ? "it is a folder" : "";
}

bool tk_check_access1(const char* path, uint32_t desired) {
  if (path == nullptr || *path == '\0') return false;
  return faccessat(AT_FDCWD, path, access_mode(desired), AT_EACCESS) == 0;
}

bool tk_check_access2(const wchar_t* path, uint32_t desired) {
  // Null must be caught before the encoder takes the pointer; an empty path is refused by the
  // narrow version.
  if (path == nullptr) return false;
  std::string narrow;
  return tk_utf8_encode(path, narrow) && tk_check_access1(narrow.c_str(), desired);
}
