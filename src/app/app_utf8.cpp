/*
 * Decodes in a single pass: the lead byte fixes how many bytes must follow and which second bytes
 * are allowed, then the inner loop gathers six bits from each.
 */
#include "app/app_utf8.h"

#include <cstdint>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

}  // namespace

std::wstring app_utf8_to_wstring_lenient(std::string_view text) {
  std::wstring out;
  // Each character uses at least one byte, so the output never outgrows this.
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte; the narrower ranges
    // exclude overlong forms, surrogates and code points past U+10FFFF.
    size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Stray continuation bytes, C0, C1 and F5 to FF cannot start a sequence.
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    size_t taken = 0;
    while (taken < extra && j < n) {
      auto c = static_cast<unsigned char>(text[j]);
      unsigned char lo = taken == 0 ? low : 0x80;
      unsigned char hi = taken == 0 ? high : 0xBF;
      if (c < lo || c > hi) break;
      // E2 82 AC goes from 2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
      ++j;
      ++taken;
    }
    out += taken == extra ? static_cast<wchar_t>(cp) : kReplacement;
    // The byte that broke a sequence is read again as a lead: E2 82 41 gives U+FFFD, then A.
    i = j;
  }
  return out;
}
