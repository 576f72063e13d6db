/*
 * Converts text between UTF-32 wide strings and UTF-8, trims blanks, writes hexadecimal and finds
 * the running program's path. Encoding takes two passes: measure_utf8 checks the chars and totals
 * their bytes, then write_utf8 fills storage of that size without checking again, so the second
 * pass must not run on text the first refused. Decoding is one pass in tk_utf8_decode. The string
 * forms turn a failed conversion into an exception and the pointer forms return false; both stop
 * at the first NUL, while the codec pair takes the whole view.
 */
#include "TK/tk_utils.h"

#include <unistd.h>

#include <cerrno>
#include <cwchar>
#include <cwctype>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

namespace {

// readlink adds no NUL and returns the bytes it placed, so that count alone gives the length. A
// path of 300 bytes fills the first buffer of 256; the next round offers 512, gets 300 and cuts
// the string to it. On failure path is left as it was.
bool read_module_path(std::string& path) {
  std::string buffer(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) return false;
    // A result that fills the buffer may have been cut: try again with more room.
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      path = std::move(buffer);
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool is_code_point(wchar_t c) {
  // wchar_t is signed here: a negative value turns into a huge one and fails too.
  auto u = static_cast<uint32_t>(c);
  // The surrogates D800 to DFFF lie inside the range but have no UTF-8 form of their own.
  return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
}

// The limits must match those in put_utf8: buffers are sized by this function and filled by that
// one, so a difference would overrun them or leave bytes unwritten.
size_t utf8_size(uint32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

// Expects a value that is_code_point has accepted, writes no NUL and returns the place after the
// last byte, so calls can be chained. U+20AC takes the third branch: 0x20AC >> 12 is 2, giving E2,
// then the two groups of six bits give 82 and AC.
char* put_utf8(uint32_t u, char* p) {
  if (u < 0x80) {
    *p++ = static_cast<char>(u);
  } else if (u < 0x800) {
    *p++ = static_cast<char>(0xC0 | (u >> 6));
    *p++ = static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (u >> 12));
    *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (u >> 18));
    *p++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return p;
}

// Bytes of the UTF-8 form; a char that is no code point cannot be written
// without losing it, so it fails the whole conversion instead.
bool measure_utf8(std::wstring_view text, size_t& bytes) {
  // After a failure this holds the total up to the bad char, so callers must test the result
  // before using it.
  bytes = 0;
  for (wchar_t c : text) {
    if (!is_code_point(c)) {
      errno = EILSEQ;
      return false;
    }
    bytes += utf8_size(static_cast<uint32_t>(c));
  }
  return true;
}

// Has no bound of its own: out needs room for the total from measure_utf8, and a caller that wants
// a NUL adds it.
void write_utf8(std::wstring_view text, char* out) {
  for (wchar_t c : text) out = put_utf8(static_cast<uint32_t>(c), out);
}

// Going through c_str() ends the view at the first NUL, even when the string holds more. The view
// borrows the string's storage and must not outlive it.
std::string_view up_to_nul(const std::string& text) { return std::string_view(text.c_str()); }
std::wstring_view up_to_nul(const std::wstring& text) { return std::wstring_view(text.c_str()); }

[[noreturn]] void throw_conversion(const char* prefix) {
  errno = EILSEQ;
  throw tk_exception_ex(prefix, tk_level_continue);
}

// Replaces *out with a new buffer, as the pointer conversions promise.
template <class C>
void replace_buffer(C** out, C* fresh) {
  // Deleting null does nothing, so *out may start as null; an uninitialised pointer would be freed
  // here.
  if (*out != fresh) delete[] *out;
  *out = fresh;
}

template <class S>
S trim_right_of(const S& text) {
  // The blank is built as the string's own char type, which lets one template serve narrow and
  // wide text. For "ab  " the last other char is at 1, so two chars are kept; npos covers both
  // empty and all-blank text.
  auto end = text.find_last_not_of(typename S::value_type(' '));
  if (end == S::npos) {
    if (!text.empty()) tk_logger::log(tk_log_detail, "Special processing for all-spaces-string");
    return S();
  }
  return text.substr(0, end + 1);
}

template <class S>
S trim_of(const S& text) {
  S right = trim_right_of(text);
  auto begin = right.find_first_not_of(typename S::value_type(' '));
  return begin == S::npos ? S() : right.substr(begin);
}

// The high half of the byte goes first: 0x3F becomes '3', 'F'. With a count of 0 only the NUL is
// written, at out[0].
template <class C>
void bytes_to_hex(uint32_t count, const uint8_t* data, C* out) {
  static const char digits[] = "0123456789ABCDEF";
  for (uint32_t i = 0; i < count; ++i) {
    out[2 * i] = static_cast<C>(digits[data[i] >> 4]);
    out[2 * i + 1] = static_cast<C>(digits[data[i] & 0x0F]);
  }
  out[2 * static_cast<size_t>(count)] = C(0);
}

}  // namespace

std::string tk_get_module_name() {
  std::string path;
  if (!read_module_path(path)) throw tk_mail_assertion("tk_utils", 119);
  return path;
}

std::wstring tk_get_module_wname() {
  std::string path;
  std::wstring wide;
  // A path that is not valid UTF-8 ends in the same exception as an unreadable link.
  if (!read_module_path(path) || !tk_utf8_decode(path, wide)) throw tk_mail_assertion("tk_utils", 132);
  return wide;
}

std::string tk_get_module_dir() {
  std::string path = tk_get_module_name();
  // For "/opt/app/run" rfind gives 8, so 9 chars are kept, the slash included. Without a slash
  // npos + 1 wraps to 0 and the result is empty.
  return path.substr(0, path.rfind('/') + 1);
}

bool tk_utf8_encode(std::wstring_view text, std::string& out) {
  // Cleared before the check, so a refused text leaves out empty.
  out.clear();
  size_t bytes = 0;
  if (!measure_utf8(text, bytes)) return false;
  out.resize(bytes);
  write_utf8(text, out.data());
  return true;
}

// Strict decoding: overlong forms, encoded surrogates, values past U+10FFFF,
// stray or missing continuation bytes fail. 8-bit text of another code page
// (Latin-1 names, say) is not UTF-8, and guessing would change its meaning.
bool tk_utf8_decode(std::string_view text, std::wstring& out) {
  out.clear();
  // Each wide char uses up at least one byte, so the text's length is room enough. After a failure
  // out still holds the chars decoded before the bad sequence.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    // extra counts the continuation bytes and least is the smallest value that needs this length.
    // C0 80 passes the byte tests with u = 0, then fails because 0 is below 0x80.
    size_t extra;
    uint32_t u, least;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, u = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, u = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, u = lead & 0x07, least = 0x10000;
    } else {
      errno = EILSEQ;
      return false;
    }
    // The lead byte is part of the remainder, so equality already means one byte is missing: E2 82
    // at the end leaves 2 with extra = 2. This check keeps text[i + k] in range.
    if (text.size() - i <= extra) {
      errno = EILSEQ;
      return false;
    }
    for (size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        errno = EILSEQ;
        return false;
      }
      // For E2 82 AC, u goes from 2 to 0x82 and then to 0x20AC.
      u = (u << 6) | (next & 0x3F);
    }
    // Four bytes can carry more than the last code point: F4 90 80 80 gives 0x110000.
    if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
      errno = EILSEQ;
      return false;
    }
    out += static_cast<wchar_t>(u);
    i += extra + 1;
  }
  return true;
}

std::wstring tk_ansi_to_wstring(const std::string& text) {
  std::wstring wide;
  if (!tk_utf8_decode(up_to_nul(text), wide)) throw_conversion("Cannot convert to UNICODE string: ");
  return wide;
}

std::wstring tk_utf8_to_wstring(const std::string& text) {
  std::wstring wide;
  if (!tk_utf8_decode(up_to_nul(text), wide)) throw_conversion("Cannot convert to UNICODE string: ");
  return wide;
}

std::string tk_wstring_to_ansi(const std::wstring& text, int code_page) {
  if (code_page != -1 && code_page != 0 && code_page != 65001) {
    errno = EINVAL;
    throw tk_exception_ex("Cannot convert to ANSI string: ", tk_level_continue);
  }
  std::string narrow;
  if (!tk_utf8_encode(up_to_nul(text), narrow)) throw_conversion("Cannot convert to ANSI string: ");
  return narrow;
}

std::string tk_wstring_to_utf8(const std::wstring& text) {
  std::string narrow;
  if (!tk_utf8_encode(up_to_nul(text), narrow)) throw_conversion("Cannot convert to UTF8 string: ");
  return narrow;
}

// Null arguments leave *out alone. Otherwise the old buffer is replaced before decoding, so a
// failure leaves the caller with an empty string that still has to be freed.
bool tk_ansi_to_unicode(const char* text, wchar_t** out) {
  if (text == nullptr || out == nullptr) return false;
  std::string_view narrow(text);
  // Never more wide chars than bytes.
  replace_buffer(out, new wchar_t[narrow.size() + 1]);
  (*out)[0] = L'\0';
  std::wstring wide;
  if (!tk_utf8_decode(narrow, wide)) return false;
  wmemcpy(*out, wide.c_str(), wide.size() + 1);
  return true;
}

bool tk_unicode_to_ansi1(const wchar_t* text, char* buffer, size_t buffer_size) {
  tk_logger::log(tk_log_detail, "tk_unicode_to_ansi1");
  if (text == nullptr || buffer == nullptr) return false;
  std::wstring_view wide(text);
  tk_logger::log(tk_log_detail, "n_ansi=%d, n_unicode=%d", static_cast<int>(buffer_size), static_cast<int>(wide.size() + 1));
  size_t bytes = 0;
  // The whole size is known before the first byte is written, so no char is cut in half. U+20AC
  // needs a buffer of 4; with 3 the result is an empty string and false. This function sets no
  // errno for lack of room.
  if (!measure_utf8(wide, bytes) || bytes + 1 > buffer_size) {
    if (buffer_size > 0) buffer[0] = '\0';
    return false;
  }
  write_utf8(wide, buffer);
  buffer[bytes] = '\0';
  return true;
}

bool tk_unicode_to_ansi2(const wchar_t* text, char** out) {
  tk_logger::log(tk_log_detail, "tk_unicode_to_ansi2");
  if (text == nullptr || out == nullptr) return false;
  std::wstring_view wide(text);
  size_t bytes = 0;
  bool ok = measure_utf8(wide, bytes);
  // Text that cannot be converted still gets a buffer, of one char for the NUL.
  size_t size = ok ? bytes + 1 : 1;
  tk_logger::log(tk_log_detail, "n_ansi=%d, n_unicode=%d", static_cast<int>(size), static_cast<int>(wide.size() + 1));
  replace_buffer(out, new char[size]);
  (*out)[0] = '\0';
  if (!ok) return false;
  write_utf8(wide, *out);
  (*out)[bytes] = '\0';
  return true;
}

bool tk_unicode_to_ansi3(const wchar_t* text, std::string& out) {
  tk_logger::log(tk_log_detail, "tk_unicode_to_ansi2");
  size_t bytes = 0;
  // The null test must come first, since a view cannot be built from a null pointer. Empty text
  // counts as failure here, unlike in the other two forms.
  bool ok = text != nullptr && measure_utf8(text, bytes) && bytes > 0;
  if (ok) {
    out.resize(bytes);
    write_utf8(text, out.data());
  } else {
    out.clear();
  }
  tk_logger::log(tk_log_detail, ok ? "tk_unicode_to_ansi3 - return true" : "tk_unicode_to_ansi3 - return false");
  return ok;
}

std::string tk_trim_right(const std::string& text) { return trim_right_of(text); }
std::wstring tk_trim_right(const std::wstring& text) { return trim_right_of(text); }
std::string tk_trim(const std::string& text) { return trim_of(text); }
std::wstring tk_trim(const std::wstring& text) { return trim_of(text); }

void tk_bytes_to_hex(uint32_t count, const uint8_t* data, char* out) {
  if (out == nullptr || (data == nullptr && count > 0)) throw tk_mail_assertion("tk_utils", 904);
  bytes_to_hex(count, data, out);
}

void tk_bytes_to_whex(uint32_t count, const uint8_t* data, wchar_t* out) {
  if (out == nullptr || (data == nullptr && count > 0)) throw tk_mail_assertion("tk_utils", 918);
  bytes_to_hex(count, data, out);
}

std::wstring tk_wstring::replace_all(const std::wstring& from, const std::wstring& to) {
  tk_logger::wlog(tk_log_detail, L"tk_wstring::replace_all(%s,%s)", from.c_str(), to.c_str());
  // An empty search text is found at every position and would not move start forward, so the loop
  // would not end.
  if (from.empty()) return *this;
  std::wstring result;
  size_t start = 0;
  // The search resumes behind the match: replacing "aa" by "b" in "aaa" matches at 0, goes on at 2
  // and gives "ba".
  for (size_t at; (at = find(from, start)) != npos; start = at + from.size()) {
    result.append(*this, start, at - start);
    result += to;
  }
  result.append(*this, start, npos);
  // The object itself changes; the return value is a separate copy of the new text.
  assign(std::move(result));
  return *this;
}

bool tk_wstring::ends_with(const std::wstring& suffix, bool exact) const {
  if (suffix.empty()) return true;
  // Must precede the subtraction below, which would wrap for a suffix longer than the text.
  if (size() < suffix.size()) return false;
  const wchar_t* tail = data() + (size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    // Case is folded char by char with towlower, so the result depends on the current C locale.
    if (exact ? tail[i] != suffix[i]
              : std::towlower(static_cast<wint_t>(tail[i])) != std::towlower(static_cast<wint_t>(suffix[i])))
      return false;
  }
  return true;
}
