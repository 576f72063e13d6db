// A profile: the settings of a conversion saved as a text file of sections,
// "[name]" lines followed by "key=value" lines, UTF-8 with CR LF line ends.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// File dialogs offer profiles under this extension.
inline constexpr wchar_t udb_profile_extension[] = L"vdkc";
// A profile file larger than this is not read.
inline constexpr size_t udb_profile_max_bytes = size_t(16) << 20;

inline constexpr wchar_t udb_section_queries[] = L"Available Queries";
inline constexpr wchar_t udb_section_tables[] = L"Selected Tables";
inline constexpr wchar_t udb_section_views[] = L"Selected Views";
inline constexpr wchar_t udb_section_generic[] = L"Generic settings";

// Orders names as their UTF-16 code units would, whatever the width of wchar_t.
struct udb_utf16_less {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class udb_profile {
 public:
  using pair_list = std::vector<std::pair<std::wstring, std::wstring>>;

  // Starts with the four sections above, empty.
  udb_profile();

  // Appends the pair, creating the section; an existing key stays beside it.
  void set_value(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  void add_section(const std::wstring& section);
  // The value of the first pair with exactly this key; empty when there is none.
  std::wstring get_value(const std::wstring& section, const std::wstring& key) const;
  // False when `load` read that first pair from a line that is not valid
  // UTF-8 (its ill-formed bytes read as U+FFFD).
  bool value_is_utf8(const std::wstring& section, const std::wstring& key) const;

  // Throw tk_exception_ex (level 1) when the section was removed.
  const pair_list& get_queries() const;
  const pair_list& get_tables() const;
  const pair_list& get_views() const;

  // Adds the file's sections and pairs to this profile. False when the file
  // cannot be read (no regular file, such as a folder, a FIFO or a device,
  // or larger than udb_profile_max_bytes) or a line stands before the first
  // section (the lines before it stay loaded), with load_error telling why;
  // tk_exception (level 1) when there is no such file.
  bool load(const std::wstring& path);
  // Why the last load returned false, naming the file; empty after a load
  // that succeeded.
  const std::string& load_error() const { return load_error_; }
  // Writes every section, then `lists`; a key "password" is never written.
  // False when the file cannot be opened; tk_exception (level 1) when writing
  // or closing it fails.
  bool store(const std::wstring& path) const;

  std::map<std::wstring, pair_list, udb_utf16_less> sections;
  // Lines without "=" met by `load`, as read, under their section's name.
  std::map<std::wstring, std::vector<std::wstring>, udb_utf16_less> lists;

 private:
  const pair_list& section_or_throw(const wchar_t* name) const;
  bool refuse(const std::string& file, const std::string& reason);

  std::string load_error_;
  // Section and key of each first pair that `load` read from ill-formed UTF-8.
  std::vector<std::pair<std::wstring, std::wstring>> ill_formed_;
};
