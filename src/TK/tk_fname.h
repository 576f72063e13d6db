// File names split into their parts, and tests on files and folders.
#pragma once

#include <cstdint>
#include <string>

// A path made full against the current directory (lexically: the file need not
// exist) and split into its parts. Paths are POSIX: drive stays empty and
// directory runs from the root with a leading and a trailing '/'.
class tk_file_name {
 public:
  explicit tk_file_name(const std::string& path);
  explicit tk_file_name(const char* path);

  // An empty path stands for the program's file, with the name left empty.
  void initialize(const char* path);
  std::string get_dir() const;   // drive and directory
  std::string get_path() const;  // all four parts joined

  // Open to the owner: replace a part, then join them again.
  std::string extension;  // with its dot, e.g. ".sql"
  std::string drive;
  std::string name;  // without extension; a hidden file's leading dot belongs here
  std::string directory;
};

class tk_file_wname {
 public:
  explicit tk_file_wname(const std::wstring& path);
  explicit tk_file_wname(const wchar_t* path);

  void initialize(const wchar_t* path);
  std::wstring get_dir() const;
  std::wstring get_path() const;

  std::wstring extension;
  std::wstring drive;
  std::wstring name;
  std::wstring directory;
};

// Changes the process's current directory for its lifetime. The directory is
// process-wide: other threads resolve relative paths against it meanwhile.
class tk_temp_chdir {
 public:
  // An empty folder stands for the program's folder.
  explicit tk_temp_chdir(const std::string& folder);
  ~tk_temp_chdir();
  tk_temp_chdir(const tk_temp_chdir&) = delete;
  tk_temp_chdir& operator=(const tk_temp_chdir&) = delete;

  void initialize(const std::string& folder);
  bool changed() const { return changed_; }

 private:
  bool changed_ = true;
  std::string saved_;
};

// Modes of tk_is_file_exist1/2: 0x4000 an existing non-folder, 1 that and
// writable; any other mode asks whether a create-always open would succeed and
// throws tk_exception_ex (level 1) when it would not.
bool tk_is_file_exist1(const std::string& path, unsigned mode);
bool tk_is_file_exist2(const std::wstring& path, unsigned mode);

// An existing folder the process may enter; an empty path tests the program's folder.
bool tk_is_path_exist(const std::string& path);
bool tk_is_path_exist(const std::wstring& path);

// The cause added after a message about a folder that cannot hold a new
// file: "Folder /a/b: " and the system's reason ("No such file or directory",
// "Not a directory", "Permission denied"); empty when the process may enter it.
std::string tk_folder_cause(const std::string& folder);

// Why a path names no existing file that is no folder: "it is a folder", or
// the system's reason; empty when nothing is there (the name alone is missing).
std::string tk_no_file_cause(const std::string& path);

// Generic rights: read 0x80000000, write 0x40000000, execute 0x20000000, all 0x10000000.
bool tk_check_access1(const char* path, uint32_t desired);
bool tk_check_access2(const wchar_t* path, uint32_t desired);
