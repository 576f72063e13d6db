/*
 * Lowers names in two steps: ASCII letters by plain arithmetic, and letters beyond ASCII by
 * decoding each UTF-8 sequence, mapping the character with the C library and encoding the result
 * again. Bytes that do not decode are copied one at a time, so malformed text passes through
 * without an error. The only shared state is one locale object, opened on first use and kept for
 * the life of the process.
 */
#include "sqlparser/name_case.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace {

// A locale object of its own: a name's key must not depend on the process's
// locale, which may map no letter beyond ASCII.
locale_t Utf8Locale() {
  // Opened once, on the first call. Null when the system has none of the three locales; Lower then
  // maps ASCII letters only.
  static const locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
      if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
    return static_cast<locale_t>(nullptr);
  }();
  return locale;
}

// The character of the UTF-8 sequence at `s[i]` and its length; length 0
// when the bytes there are no character (overlong, a surrogate, cut short).
uint32_t DecodeAt(std::string_view s, size_t i, size_t* length) {
  *length = 0;
  const auto lead = static_cast<unsigned char>(s[i]);
  size_t count = 0;
  uint32_t c = 0, least = 0;
  // `least` is the smallest character that needs this many bytes; a smaller result is an overlong
  // form. For C3 84, lead & 0x1F is 3, and the loop gives (3 << 6) | 4 = 0xC4.
  if (lead >= 0xC2 && lead <= 0xDF) count = 2, c = lead & 0x1F, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) count = 3, c = lead & 0x0F, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) count = 4, c = lead & 0x07, least = 0x10000;
  else return 0;
  if (i + count > s.size()) return 0;
  for (size_t k = 1; k < count; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *length = count;
  return c;
}

void Encode(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

namespace namecase {

bool HasNonAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

std::string Lower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Pure ASCII text never opens the locale.
  const locale_t locale = HasNonAscii(text) ? Utf8Locale() : static_cast<locale_t>(nullptr);
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    size_t length = 0;
    const uint32_t wide = locale != nullptr && static_cast<unsigned char>(c) >= 0x80 ? DecodeAt(text, i, &length) : 0;
    // Length 0 covers ASCII bytes, undecodable bytes and a missing locale alike.
    if (length == 0) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
      ++i;
      continue;
    }
    const auto lower = static_cast<uint32_t>(towlower_l(static_cast<wint_t>(wide), locale));
    Encode(lower <= 0x10FFFF && !(lower >= 0xD800 && lower <= 0xDFFF) ? lower : wide, out);
    // Advance by the length read, not written: the lower-case form may take a different number of
    // bytes.
    i += length;
  }
  return out;
}

}  // namespace namecase
