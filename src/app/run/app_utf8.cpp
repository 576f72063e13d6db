#include "app/run/app_utf8.h"

#include <cstdint>
#include <cstring>

#include "TK/tk_utils.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// The code points of the bytes 80 to 9F; from A0 on a byte is its own code point.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Bytes of the sequence that starts with `lead`, and the range of its second
// byte; 0 for a byte no sequence starts with.
size_t sequence_length(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    return 4;
  }
  return 0;
}

// Calls `take` with each code point of `text`, its offset and its length in
// bytes; each maximal ill-formed subsequence gives U+FFFD of length 0.
template <typename Take>
void decode_lenient(std::string_view text, Take take) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      take(lead, i, 1);
      ++i;
      continue;
    }
    unsigned char low = 0, high = 0;
    size_t length = sequence_length(lead, low, high);
    if (length == 0) {
      take(kReplacement, i, 0);
      ++i;
      continue;
    }
    uint32_t cp = lead & (0x7F >> length);
    size_t j = i + 1;
    size_t taken = 0;
    while (taken + 1 < length && j < n) {
      auto c = static_cast<unsigned char>(text[j]);
      if (c < (taken == 0 ? low : 0x80) || c > (taken == 0 ? high : 0xBF)) break;
      cp = (cp << 6) | (c & 0x3F);
      ++j;
      ++taken;
    }
    if (taken + 1 == length) take(cp, i, length);
    else take(kReplacement, i, 0);
    i = j;
  }
}

}  // namespace

std::wstring app_utf8_to_wstring_lenient(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  decode_lenient(text, [&out](uint32_t cp, size_t, size_t) { out += static_cast<wchar_t>(cp); });
  return out;
}

std::string app_utf8_repair(std::string_view text, bool* repaired) {
  std::string out;
  out.reserve(text.size() + 2);
  bool any = false;
  decode_lenient(text, [&out, &any, text](uint32_t, size_t at, size_t length) {
    if (length != 0) {
      out.append(text.substr(at, length));
    } else {
      out += "\xEF\xBF\xBD";
      any = true;
    }
  });
  if (repaired != nullptr) *repaired = any;
  return out;
}

bool app_is_utf8(std::string_view text) {
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    // Plain ASCII, eight bytes at a time.
    while (n - i >= 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      i += 8;
    }
    if (i == n) break;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    unsigned char low = 0, high = 0;
    size_t length = sequence_length(lead, low, high);
    if (length == 0 || n - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

std::string app_cp1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char byte : text) {
    auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) {
      out += byte;
      continue;
    }
    char32_t cp = b < 0xA0 ? kCp1252High[b - 0x80] : b;
    if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string app_wstring_to_utf8_shown(const std::wstring& text) {
  std::string out;
  if (tk_utf8_encode(text, out)) return out;
  out.clear();
  for (wchar_t c : text) {
    std::string one;
    out += tk_utf8_encode(std::wstring_view(&c, 1), one) ? one : "?";
  }
  return out;
}
