// Settings that persist between runs: keys of a settings file of the user,
// and a store that loads or stores a list of values in one direction.
//
// The file is $XDG_CONFIG_HOME/Corvantis/Pellador/settings ($HOME/.config
// when XDG_CONFIG_HOME is unset, empty or relative; the home folder from the
// user database when HOME is unset). Each key path is one section of it:
//
//   [Software\Corvantis\Pellador]
//   dest=SZ:/home/ann/out.sql
//   direct=DWORD:1
//
// Lines end in LF. A value line is name=TYPE:data with TYPE DWORD (data in
// decimal, 0 to 4294967295) or SZ (data as text, UTF-8 for wide texts). In
// names and data a backslash, CR, LF and NUL are written \\, \r, \n and \0;
// in names also '=' as \= and a leading '[' as \[, so that every value stays
// on one line and no name reads as a section header. A section runs from its
// header "[path]" to the next line that starts with '[' and ends with ']'.
// Lines the store does not understand, and other sections, are kept as they
// are when the file is rewritten. Names are compared exactly (case matters).
//
// Loading only reads, and only a regular file of at most 1 MB: a FIFO or a
// device in its place is refused, never waited on. Writing takes an exclusive flock on "settings.lock"
// beside the file, since two programs share it, reads the file again, puts
// the stored values into it, writes a temporary file in the same folder
// (mode 0600) and renames it over the old one; missing folders are created
// with mode 0700. A reader therefore sees either the old or the new file.
// A symbolic link as the file is written through: the temporary file goes
// into the folder of the link's target, takes the target's permission bits
// and is renamed over the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// Where the settings file lives: the folder given here stands in for the
// configuration home (the file is <folder>/Corvantis/Pellador/settings).
// The hook for tests and packaging; an empty folder restores the default.
void tk_set_settings_root(const std::string& folder);
// The full name of the settings file, or empty when no home folder is known.
std::string tk_settings_path();
// Empty when the settings file is missing or a regular file (links
// followed); otherwise a message that names it and says what it is instead
// (a FIFO, a device, a folder), which no run should read or replace.
std::string tk_settings_refusal();
// The reason a result of the settings store stands for, as messages show it.
std::string tk_settings_error_text(int error);

// Results beside the errno values: the settings file is no regular file.
inline constexpr int tk_settings_not_regular = 10000;
// A settings file larger than this is not read (EFBIG).
inline constexpr size_t tk_settings_max_bytes = size_t(1) << 20;

// The key path of the programs' own settings.
inline constexpr char tk_settings_key[] = "Software\\Corvantis\\Pellador";

// The root of a key path. The user's settings file is the only root.
struct tk_reg_root_key;
using tk_hkey = const tk_reg_root_key*;
extern const tk_hkey tk_hkey_current_user;

enum : uint32_t {
  tk_reg_sz = 1,     // value types, as traced by get_value
  tk_reg_dword = 4,
  tk_key_all_access = 0xF003F,
  tk_reg_created_new_key = 1,  // dispositions of create
  tk_reg_opened_existing_key = 2,
};

// One open section, held in memory from create to close. Results are 0 for
// success or an errno value: ENOENT for a missing value (or one of another
// type), ERANGE for a buffer too small, EBADF when no key is open, EFBIG
// for a file over the size limit, tk_settings_not_regular for a FIFO, a
// device or a folder in the file's place (never opened for writing).
class tk_reg_key {
 public:
  tk_reg_key() = default;
  ~tk_reg_key();
  tk_reg_key(const tk_reg_key&) = delete;
  tk_reg_key& operator=(const tk_reg_key&) = delete;

  // Loads the section; a missing file or section is empty, not an error, and
  // nothing is created. Class, options, access and security are accepted for
  // the callers' sake and have no effect here. On success a key held before
  // is closed first and its close result returned.
  int create(tk_hkey root, const char* subkey, const char* key_class = nullptr, uint32_t options = 0,
             uint32_t access = tk_key_all_access, const void* security = nullptr,
             uint32_t* disposition = nullptr);
  // Writes the section back when something was stored, then forgets it.
  int close();
  bool is_open() const { return open_; }

  int get_value(uint32_t& value, const char* name);
  // Sizes are in bytes with the terminating NUL; a null buffer asks for the size.
  int get_value(char* buffer, const char* name, uint32_t* size);
  int get_value(wchar_t* buffer, const wchar_t* name, uint32_t* size);
  // A null name stands for the empty one.
  int set_value(uint32_t value, const char* name);
  int set_value(const char* text, const char* name);
  int set_value(const wchar_t* text, const wchar_t* name);

  struct value {
    uint32_t type = tk_reg_sz;
    uint32_t number = 0;
    std::string text;  // bytes of an SZ value
  };

 private:
  const value* find(const std::string& name, uint32_t type) const;
  void put(const std::string& name, value data);

  bool open_ = false;
  std::string section_;
  std::map<std::string, value> values_;
  std::map<std::string, value> stored_;  // what close must write
};

// A two-way settings store: each serialize call loads a value into a
// variable or stores the variable, chosen by the store flag. A load leaves
// the variable unchanged when the value is missing or of another type.
class tk_serializer {
 public:
  explicit tk_serializer(const char* key_path);
  ~tk_serializer();
  tk_serializer(const tk_serializer&) = delete;
  tk_serializer& operator=(const tk_serializer&) = delete;

  // Open and close the key path under the current user, as the owner does
  // around its list of serialize calls.
  int open_key();
  int close_key();

  bool serialize(const char* name, bool& value, bool store);
  bool serialize(const char* name, std::string& value, bool store);
  bool serialize(const wchar_t* name, std::wstring& value, bool store);

 protected:
  tk_reg_key key_;
  std::string key_path_;
};
