// Text conversions, blank trimming, hexadecimal digits and the program's own path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The running program's file: full path, and its folder ending in '/'.
std::string tk_get_module_name();
std::wstring tk_get_module_wname();
std::string tk_get_module_dir();

// The ANSI code page of this platform is UTF-8; wide text is UTF-32.
// Every conversion takes the text up to its first NUL.

// String forms: a failure throws tk_exception_ex at level 0 (errno EILSEQ).
std::wstring tk_ansi_to_wstring(const std::string& text);
std::wstring tk_utf8_to_wstring(const std::string& text);
// code_page: -1 or 0 for the ANSI code page, 65001 for UTF-8; any other fails (errno EINVAL).
std::string tk_wstring_to_ansi(const std::wstring& text, int code_page = -1);
std::string tk_wstring_to_utf8(const std::wstring& text);

// Pointer forms: false for a null text or a failed conversion. The buffers they
// allocate come from new[]; *out must be null or such a buffer, freed with delete[].
bool tk_ansi_to_unicode(const char* text, wchar_t** out);
// Fails, writing nothing past buffer_size, when the text does not fit with its NUL.
bool tk_unicode_to_ansi1(const wchar_t* text, char* buffer, size_t buffer_size);
bool tk_unicode_to_ansi2(const wchar_t* text, char** out);
bool tk_unicode_to_ansi3(const wchar_t* text, std::string& out);

// Quiet codec for the toolkit itself (no trace lines, embedded NULs kept).
// A char that is no code point, or malformed UTF-8, fails with errno EILSEQ.
bool tk_utf8_encode(std::wstring_view text, std::string& out);
bool tk_utf8_decode(std::string_view text, std::wstring& out);

// Only the blank (code 32) is trimmed; tabs and line ends stay.
std::string tk_trim_right(const std::string& text);
std::wstring tk_trim_right(const std::wstring& text);
std::string tk_trim(const std::string& text);
std::wstring tk_trim(const std::wstring& text);

// Two upper-case digits per byte and a NUL; out holds 2 * count + 1 chars.
void tk_bytes_to_hex(uint32_t count, const uint8_t* data, char* out);
void tk_bytes_to_whex(uint32_t count, const uint8_t* data, wchar_t* out);

class tk_wstring : public std::wstring {
 public:
  using std::wstring::wstring;
  using std::wstring::ends_with;
  tk_wstring() = default;
  tk_wstring(const std::wstring& text) : std::wstring(text) {}
  tk_wstring(std::wstring&& text) : std::wstring(std::move(text)) {}

  // Replaces every occurrence, left to right; inserted text is not searched again.
  std::wstring replace_all(const std::wstring& from, const std::wstring& to);
  // Without exact, letter case is ignored.
  bool ends_with(const std::wstring& suffix, bool exact) const;
};
