#include "UDB/udb_names.h"

namespace {

// Latin Extended-A: pairs of upper and lower case side by side, the upper
// one first, on even code points in two runs and on odd ones in two others.
wchar_t fold_latin_extended_a(wchar_t c) {
  bool even_pairs = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (even_pairs && c % 2 == 0) return c + 1;
  if (odd_pairs && c % 2 == 1) return c + 1;
  if (c == 0x178) return 0xFF;
  return c;
}

}  // namespace

wchar_t udb_fold_case(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c + (L'a' - L'A');
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  if (c >= 0x100 && c <= 0x17F) return fold_latin_extended_a(c);
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

bool udb_same_name(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && udb_fold_case(a[i]) != udb_fold_case(b[i])) return false;
  }
  return true;
}
