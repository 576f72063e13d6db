#include "common/page_host.h"

#include "TK/tk_errco.h"
#include "TK/tk_excep.h"
#include "TK/tk_utils.h"
#include "app/run/err_hand.h"

std::wstring page_text(const std::string& text) {
  std::wstring wide;
  if (tk_utf8_decode(text, wide)) return wide;
  wide.clear();
  for (unsigned char c : text) wide += c < 0x80 ? static_cast<wchar_t>(c) : L'\xFFFD';
  return wide;
}

std::wstring page_error_text(const tk_exception& e) {
  static const tk_error_converter table(k_error_table_size, k_error_table);
  std::string known = table.convert(e.code());
  return page_text(known.empty() ? e.message() : known);
}
