#include "OLE/ole_guid.h"

#include <cstdio>

#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

constexpr size_t guid_length = 36;

bool hex_or_dash(const std::wstring& text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    wchar_t c = text[i];
    bool hex = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
    if (!hex && c != L'-') return false;
  }
  return true;
}

std::wstring widen_guid_text(const std::string& text) {
  wchar_t* wide = nullptr;
  std::wstring result;
  if (tk_ansi_to_unicode(text.c_str(), &wide)) result = wide;
  delete[] wide;
  return result;
}

}  // namespace

ole_guid_extractor::ole_guid_extractor(const std::string& text) { init_from_string(widen_guid_text(text)); }

ole_guid_extractor::ole_guid_extractor(const std::wstring& text) { init_from_string(text); }

void ole_guid_extractor::init_from_string(const std::wstring& text) {
  pos = -1;
  valid = false;
  tk_logger::wlog(tk_log_detail, L"ole_guid_extractor::ctor(%s)", text.c_str());
  if (text.size() > 90) {
    tk_logger::log(tk_log_detail, "Text is too long for GUID(1)");
    return;
  }
  trimmed_text = tk_trim(text);
  size_t length = trimmed_text.size();
  if (length < guid_length) {
    tk_logger::log(tk_log_detail, "Text is too short for GUID");
    return;
  }
  if (length > 45) {
    tk_logger::log(tk_log_detail, "Text is too long for GUID(2)");
    return;
  }
  if (length == guid_length) {
    tk_logger::log(tk_log_detail, "Checking simple form (1)");
    valid = hex_or_dash(trimmed_text, 0, length);
    if (!valid) tk_logger::log(tk_log_detail, "Simple form (1) of GUID is NOT valid");
    return;
  }
  if (length == guid_length + 2 && trimmed_text.front() == L'{' && trimmed_text.back() == L'}') {
    tk_logger::log(tk_log_detail, "Checking simple form (2)");
    pos = 0;
    valid = hex_or_dash(trimmed_text, 1, length - 1);
    if (!valid) tk_logger::log(tk_log_detail, "Simple form (2) of GUID is NOT valid");
    return;
  }
  size_t lower = trimmed_text.find(L"guid");
  size_t upper = trimmed_text.find(L"GUID");
  tk_logger::log(tk_log_detail, "Locating 'guid' (%d : %d)", lower == std::wstring::npos ? -1 : static_cast<int>(lower),
                 upper == std::wstring::npos ? -1 : static_cast<int>(upper));
  size_t word = lower != std::wstring::npos ? lower : upper;
  if (word == std::wstring::npos) return;
  // The brace must be followed by the 36 characters of a GUID.
  for (size_t i = word + 4; i + guid_length < length; ++i) {
    if (trimmed_text[i] != L'{') continue;
    pos = static_cast<int32_t>(i);
    valid = true;
    tk_logger::log(tk_log_detail, "GUID is valid");
    return;
  }
}

std::wstring ole_guid_extractor::get_found_guid() const {
  if (!valid) return std::wstring();
  if (trimmed_text.size() <= guid_length) return trimmed_text;
  return trimmed_text.substr(static_cast<size_t>(pos) + 1, guid_length);
}

std::wstring ole_guid_extractor::get_guid_wstr() {
  tk_logger::log(tk_log_detail, "ole_guid_extractor::get_guid_wstr");
  if (!valid) return std::wstring();
  const std::wstring& src = trimmed_text;
  if (src.size() == guid_length) {
    tk_logger::log(tk_log_detail, "Simple form of GUID");
    return src.substr(0, 8) + src.substr(9, 4) + src.substr(14, 4) + src.substr(19, 4) + src.substr(24, 12);
  }
  if (src.size() == guid_length + 2) {
    tk_logger::log(tk_log_detail, "Simple form of GUID (2)");
    pos = 0;
  }
  tk_logger::wlog(tk_log_detail, L"src=%s, src.length()=%d, pos=%d", src.c_str(), static_cast<int>(src.size()), pos);
  size_t p = static_cast<size_t>(pos);
  return src.substr(p + 1, 8) + src.substr(p + 10, 4) + src.substr(p + 15, 4) + src.substr(p + 20, 4) +
         src.substr(p + 25, 12);
}

void ole_guid_extractor::get_bytes(uint8_t bytes[16]) {
  tk_logger::log(tk_log_detail, "ole_guid_extractor::get_bytes");
  std::string digits = tk_wstring_to_ansi(get_guid_wstr());
  if (digits.size() != 32) throw tk_mail_assertion("ole_guid", 168);
  static const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int pair = 0; pair < 16; ++pair) {
    unsigned char byte = 0;
    std::sscanf(digits.c_str() + 2 * pair, "%2hhx", &byte);
    bytes[order[pair]] = byte;
  }
}
