// Text parsers, type changes and numeric readers of ole_variant.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "OLE/ole_auto.h"
#include "OLE/ole_var.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// Caps how many bytes of a byte array change_from_bytes turns into text; bytes past the cap are
// left out of the string.
constexpr size_t max_text_bytes = 120000000;

// from_hex joins two results into one byte, so a bad character spoils its own half and no more:
// "1g" gives 0x10.
int hex_digit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return 0;  // not a digit: reads as 0
}

// A comma counts as a decimal point here, not as a digit separator, so "12,5" reads as 12.5. Works
// on its own copy, which leaves the caller's text as it was.
std::string commas_to_points(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

// Text that is no UTF-8 is a broken invariant at the caller's line.
std::wstring widen(const std::string& text, int line) {
  // Starts as null so that delete[] is harmless if the call fails before it allocates. The buffer
  // belongs to this function, and both ways out release it.
  wchar_t* wide = nullptr;
  if (!tk_ansi_to_unicode(text.c_str(), &wide)) {
    delete[] wide;
    throw tk_mail_assertion("ole_var", line);
  }
  std::wstring result(wide);
  delete[] wide;
  return result;
}

// Wider than ole_is_byte_array: VT_BLOB_OBJECT counts as binary when change_type picks a route,
// but change_from_bytes does not decode it as text.
bool is_byte_type(VARTYPE type) { return ole_is_byte_array(type) || type == VT_BLOB_OBJECT; }

// Half away from zero; false when the result leaves [low, high].
bool round_away(double value, double low, double high, int64_t& out) {
  // NaN compares false with both bounds, so it would slip through the range test below and reach a
  // cast with no defined result.
  if (std::isnan(value)) return false;
  double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
  // The test is on the rounded value: with a high of 32767, 32767.4 passes as 32767, while 32767.5
  // becomes 32768 and is refused.
  if (rounded < low || rounded > high) return false;
  out = static_cast<int64_t>(rounded);
  return true;
}

// Toward zero; 0 when out of range.
int32_t truncate_to_long(double value) {
  // The bounds are those of the value before truncation, so -2147483648.9 is still accepted and
  // gives -2147483648, and 2147483647.9 gives 2147483647.
  if (std::isnan(value) || value <= -2147483649.0 || value >= 2147483648.0) return 0;
  return static_cast<int32_t>(value);
}

int64_t round_to_i8(double value) {
  int64_t result = 0;
  // The upper bound is the largest double below 2^63. INT64_MAX has no exact double and would
  // round up to 2^63, which the cast cannot hold.
  if (!round_away(value, -9223372036854775808.0, 9223372036854774784.0, result)) return 0;
  return result;
}

// Adapts the status-returning converters for the readers below, which report no errors: a failed
// conversion gives zero, even if the converter had already written something.
template <class T, class F>
T or_zero(F convert) {
  T value{};
  return ole_hr::failed(convert(&value)) ? T{} : value;
}

}  // namespace

// Reads two hex digits per byte, with an optional "0x" or "\x" in front. Empty text and text of
// odd length give a default variant instead of an exception.
ole_variant ole_variant::from_hex(const std::wstring& text, VARTYPE type) {
  tk_logger::log(tk_log_detail, "GOT BLOB");
  ole_variant value;
  if (text.empty()) {
    tk_logger::log(tk_log_detail, "Empty BLOB");
    return value;
  }
  if (text.size() % 2 != 0) {
    tk_logger::log(tk_log_trace, "Incorrect BLOB (size is odd)");
    return value;
  }
  // Reading text[1] is fine here, since the text is neither empty nor of odd length and so has at
  // least two characters.
  bool prefix = (text[0] == L'0' || text[0] == L'\\') && (text[1] == L'x' || text[1] == L'X');
  if (prefix) tk_logger::log(tk_log_detail, "b_prefix=true");
  // The prefix takes up one pair: "0x1F2A" has six characters, so 6 / 2 - 1 = 2 bytes.
  size_t count = text.size() / 2 - (prefix ? 1 : 0);
  tk_logger::log(tk_log_detail, "Got BLOB size: %d", static_cast<int>(count));
  value.allocate_safe_array(static_cast<uint32_t>(count));
  size_t at = 0;
  // Stops early at a zero character; the bytes after that point stay as the allocation left them.
  // The loop takes at most count pairs, so the index stays inside the array.
  for (size_t i = prefix ? 2 : 0; i + 1 < text.size() && text[i] != 0 && text[i + 1] != 0; i += 2)
    value.variant.parray[at++] = static_cast<uint8_t>(hex_digit(text[i]) << 4 | hex_digit(text[i + 1]));
  // change_type treats VT_BLOB and VT_ARRAY_UI1 as synonyms, so going from one to the other
  // changes the tag and leaves the bytes alone.
  value.change_type(type);
  tk_logger::log(tk_log_detail, "Before return: res=%s", value.to_string().c_str());
  return value;
}

// Byte types and VT_BSTR are built straight from the wide text; other types go through UTF-8 to
// from_string. Outside the hex route the text ends at its first zero character, because it is
// passed on as c_str().
ole_variant ole_variant::from_wstring(const std::wstring& text, VARTYPE type) {
  tk_logger::wlog(tk_log_detail, L"ole_variant::from_wstring(%s,%d)", text.c_str(), static_cast<int>(type));
  if (ole_is_byte_array(type)) return from_hex(text, type);
  if (type == VT_BSTR) return ole_variant(text.c_str());
  tk_logger::log(tk_log_detail, "=== RIGHT BEFORE W2A_EX ===");
  std::string narrow;
  // Text that cannot be encoded becomes empty, and from_string turns that into a default variant,
  // as VT_BSTR has already been dealt with.
  if (!tk_utf8_encode(std::wstring(text.c_str()), narrow)) narrow.clear();
  return from_string(narrow, type);
}

ole_variant ole_variant::from_string(const std::string& text, VARTYPE type) {
  tk_logger::log(tk_log_detail, "ole_variant::from_string('%s', 0x%08X)", text.c_str(), type);
  // No text means no value, not zero. VT_BSTR is let through because an empty string is a valid
  // one; it ends up in from_other.
  if (text.empty() && type != VT_BSTR) return ole_variant();
  const char* c = text.c_str();
  switch (type) {
    // atoi reads the leading digits and gives 0 if there are none. The narrow types then keep the
    // low bits: "70000" as VT_I2 becomes 70000 - 65536 = 4464.
    case VT_I2: return ole_variant(static_cast<short>(std::atoi(c)));
    case VT_I4: return ole_variant(std::atoi(c));
    case VT_I1: return ole_variant(static_cast<char>(std::atoi(c)));
    case VT_UI1: return ole_variant(static_cast<uint8_t>(std::atoi(c)));
    case VT_UI2: return ole_variant(static_cast<uint16_t>(std::atoi(c)));
    case VT_UI4: {
      unsigned value = 0;
      // atoi returns a signed int and could not deliver the upper half of the range, such as
      // 4000000000.
      if (std::sscanf(c, "%u", &value) != 1) value = 0;
      return ole_variant(static_cast<uint32_t>(value));
    }
    case VT_I8: return ole_variant(static_cast<long long>(std::atoll(c)));
    case VT_UI8: {
      uint64_t value = 0;
      if (std::sscanf(c, "%" SCNu64, &value) != 1) value = 0;
      return ole_variant(static_cast<unsigned long long>(value));
    }
    case VT_R4: return ole_variant(static_cast<float>(std::atof(commas_to_points(text).c_str())));
    case VT_R8: return ole_variant(std::atof(commas_to_points(text).c_str()));
    case VT_CY: {
      tk_logger::log(tk_log_detail, "GOT VT_CY");
      CY value;
      int32_t hr = VarCyFromStr(widen(commas_to_points(text), 1590), OLE_LOCALE_EN_US, 0, &value);
      // A refused amount gives a default variant, unlike VT_DECIMAL below, which falls back to a
      // double.
      if (!ole_hr::failed(hr)) return ole_variant(value);
      tk_logger::log(tk_log_trace, "VarCyFromStr failed: %08X", static_cast<unsigned>(hr));
      return ole_variant();
    }
    case VT_DECIMAL: {
      tk_logger::log(tk_log_detail, "GOT VT_DECIMAL");
      std::string copy = commas_to_points(text);
      DECIMAL value;
      int32_t hr = VarDecFromStr(widen(copy, 1620), OLE_LOCALE_EN_US, 0, &value);
      if (!ole_hr::failed(hr)) return ole_variant(value);
      tk_logger::log(tk_log_trace, "ERROR: VarDecFromStr for '%s' failed (hr=%08X)", copy.c_str(),
                     static_cast<unsigned>(hr));
      // The caller may thus get a double after asking for a decimal, so the type of the result has
      // to be checked before decVal is read.
      return ole_variant(std::atof(copy.c_str()));
    }
    case VT_DATE: {
      tk_logger::log(tk_log_detail, "GOT VT_DATE");
      ole_date date(text);
      // An unreadable date gives a default variant here, while change_type throws for the same
      // text.
      return date.is_valid() ? ole_variant(date) : ole_variant();
    }
    case VT_BOOL: {
      tk_logger::log(tk_log_detail, "ole_variant::from_string(VT_BOOL, '%s')", text.c_str());
      for (const char* word : {"1", "yes", "t", "true"})
        if (ole_equal_nocase(text, word)) return ole_variant(true);
      for (const char* word : {"0", "no", "f", "false"})
        if (ole_equal_nocase(text, word)) return ole_variant(false);
      // Text that is none of the words is judged by its leading number: "2" is true, and "maybe"
      // reads as 0 and is false. change_type is stricter and throws on unknown words.
      return ole_variant(std::atoi(c) != 0);
    }
    case VT_BLOB:
    case VT_ARRAY_UI1: {
      std::wstring wide;
      // Text that is not UTF-8 becomes empty, for which from_hex returns a default variant.
      if (!tk_utf8_decode(text, wide)) wide.clear();
      return from_hex(wide, type);
    }
    default: return from_other(text, type);
  }
}

// Holds the text as a string and converts it in place, which VariantChangeType allows. Failure
// throws ole_type_exception, not the ole_cast_exception used by change_type.
ole_variant ole_variant::from_other(const std::string& text, VARTYPE type) {
  tk_logger::log(tk_log_detail, "default processing");
  ole_variant value;
  value.attach_string(text);
  if (ole_hr::failed(VariantChangeType(&value.variant, &value.variant, 0, type))) throw ole_type_exception();
  tk_logger::log(tk_log_detail, "VariantChangeType succeeded");
  return value;
}

// Converts in place by the first case that fits, so the order of the tests matters. VT_I8, VT_UI8
// and VT_DATE sources keep their values in the mirror fields, not in the VARIANT, and must be
// caught before the general routes that read the VARIANT.
void ole_variant::change_type(VARTYPE type) {
  VARTYPE old = variant.vt;
  tk_logger::log(tk_log_detail, "ole_variant::change_type(old=%d,new=%d)", old, type);
  if ((old == VT_ARRAY_UI1 && type == VT_BLOB) || (old == VT_BLOB && type == VT_ARRAY_UI1)) {
    tk_logger::log(tk_log_detail, "Replace by synonym");
    variant.vt = type;
    return;
  }
  // These cases return without an exception. An empty or null value keeps its type whatever is
  // asked for, so callers cannot assume that vt equals the requested type afterwards.
  if (type == old || old == VT_EMPTY || old == VT_NULL || (is_byte_type(old) && is_byte_type(type))) {
    tk_logger::log(tk_log_detail, "Type cannot be changed");
    return;
  }
  // Accepts words alone: unlike from_string, the texts "1" and "0" throw here.
  if (old == VT_BSTR && type == VT_BOOL) {
    std::string text = to_string();
    for (const char* word : {"yes", "t", "true"})
      if (ole_equal_nocase(text, word)) return static_cast<void>(*this = ole_variant(true));
    for (const char* word : {"no", "f", "false"})
      if (ole_equal_nocase(text, word)) return static_cast<void>(*this = ole_variant(false));
    throw ole_cast_exception();
  }
  // Has to precede the target tests: change_to_int, for one, does not look at the mirrors and
  // would leave a VT_I8 source unconverted.
  if (old == VT_I8) return change_from_i8(type, true);
  if (old == VT_UI8) return change_from_i8(type, false);
  // A date converts to text and to nothing else; numeric and binary targets throw.
  if (old == VT_DATE) {
    if (type != VT_BSTR) throw ole_cast_exception();
    return attach_wstring(date_mirror.to_wstring(true));
  }
  if (type == VT_I8 || type == VT_UI8) return change_to_i8(type);
  if (type == VT_I4 || type == VT_UI4 || type == VT_I2 || type == VT_UI2 || type == VT_I1) return change_to_int(type);
  if (type == VT_DATE) {
    if (old != VT_BSTR) throw ole_cast_exception();
    ole_date date(to_string());
    if (!date.is_valid()) throw ole_cast_exception();
    return set_date(date);
  }
  if (is_byte_type(old)) return change_from_bytes(type);
  if (is_byte_type(type)) return change_to_bytes(type);
  // A failed call leaves the variant as it was, so the log line below can still print the old
  // value.
  if (ole_hr::failed(VariantChangeType(&variant, &variant, 0, type))) {
    tk_logger::log(tk_log_detail, "VariantChangeType failed");
    tk_logger::log(tk_log_detail, "to_string()=%s", to_string().c_str());
    throw ole_cast_exception();
  }
}

// Stores the mirror's value in the VARIANT. Narrow integer targets keep the low bits without a
// range check: 70000 to VT_I2 gives 4464. Cases that replace the whole variant return early; the
// others go on to set the tag at the end.
void ole_variant::change_from_i8(VARTYPE type, bool is_signed) {
  uint64_t bits = is_signed ? static_cast<uint64_t>(i8_mirror) : ui8_mirror;
  int64_t value = static_cast<int64_t>(bits);
  VARIANT& v = variant;
  switch (type) {
    case VT_I2: case VT_BOOL: case VT_UI2: v.uiVal = static_cast<uint16_t>(bits); break;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: v.ulVal = static_cast<uint32_t>(bits); break;
    case VT_I1: case VT_UI1: v.bVal = static_cast<uint8_t>(bits); break;
    // The signed and unsigned readings differ once the top bit is set: the bits of -1 would
    // otherwise become about 1.8e19.
    case VT_R4: v.fltVal = is_signed ? static_cast<float>(value) : static_cast<float>(bits); break;
    case VT_R8: v.dblVal = is_signed ? static_cast<double>(value) : static_cast<double>(bits); break;
    case VT_CY: {
      // Amounts beyond the currency's range are refused, not wrapped.
      int64_t scaled = 0;
      // Currency counts ten-thousandths, so 5 is stored as 50000 and the largest whole amount is
      // 922337203685477. Unsigned values above INT64_MAX are tested first, because they would look
      // negative in the multiplication.
      if ((!is_signed && bits > static_cast<uint64_t>(INT64_MAX)) || __builtin_mul_overflow(value, 10000, &scaled))
        throw ole_cast_exception();
      v.cyVal.int64 = scaled;
      break;
    }
    case VT_BSTR:
      attach_wstring(tk_utf8_to_wstring(is_signed ? std::to_string(value) : std::to_string(bits)));
      return;
    case VT_DECIMAL: {
      tk_logger::log(tk_log_detail, is_signed ? "VT_I8->VT_DECIMAL" : "VT_UI8->VT_DECIMAL");
      DECIMAL d;
      // Converted into a local first, so that a failure throws with the variant unchanged.
      int32_t hr = is_signed ? VarDecFromI8(value, &d) : VarDecFromUI8(bits, &d);
      if (ole_hr::failed(hr)) throw ole_cast_exception();
      v.decVal = d;
      break;
    }
    // The same 64 bits are kept under the other sign: 18446744073709551615 as VT_UI8 becomes -1 as
    // VT_I8.
    case VT_UI8: ui8_mirror = bits; break;
    case VT_I8: i8_mirror = value; break;
    default: {
      if (!is_byte_type(type)) throw ole_cast_exception();
      // The eight bytes of the mirror, in memory order.
      std::vector<uint8_t> bytes;
      *this = convert_to_byte_array(reinterpret_cast<const uint8_t*>(&bits), sizeof bits, bytes);
      return;
    }
  }
  v.vt = type;
}

// Works out the result in a local and touches the variant at the very end, so an exception leaves
// the old value in place. An unsigned result travels as its bit pattern in the signed local, and a
// negative integer source wraps: -1 to VT_UI8 gives 18446744073709551615.
void ole_variant::change_to_i8(VARTYPE type) {
  const VARIANT& v = variant;
  bool to_signed = type == VT_I8;
  int64_t value = 0;
  switch (v.vt) {
    case VT_I2: case VT_BOOL: value = v.iVal; break;
    case VT_I4: case VT_INT: value = v.lVal; break;
    case VT_I1: value = v.cVal; break;
    case VT_UI1: value = v.bVal; break;
    case VT_UI2: value = v.uiVal; break;
    case VT_UI4: case VT_UINT: value = v.ulVal; break;
    case VT_R4:
    case VT_R8: {
      double number = v.vt == VT_R4 ? static_cast<double>(v.fltVal) : v.dblVal;
      int32_t hr;
      if (to_signed) {
        // These converters round half to even, so 2.5 becomes 2 here, whereas the reader to_i8
        // gives 3.
        hr = v.vt == VT_R4 ? VarI8FromR4(v.fltVal, &value) : VarI8FromR8(number, &value);
        tk_logger::log(tk_log_detail, v.vt == VT_R4 ? "from FLOAT: res=%" PRId64 ", hr=%08X" : "from DOUBLE: res=%" PRId64 ", hr=%08X",
                       value, static_cast<unsigned>(hr));
      } else {
        uint64_t unsigned_value = 0;
        hr = v.vt == VT_R4 ? VarUI8FromR4(v.fltVal, &unsigned_value) : VarUI8FromR8(number, &unsigned_value);
        value = static_cast<int64_t>(unsigned_value);
        tk_logger::log(tk_log_detail, v.vt == VT_R4 ? "from FLOAT: res=%" PRIu64 ", hr=%08X" : "from DOUBLE: res=%" PRIu64 ", hr=%08X",
                       unsigned_value, static_cast<unsigned>(hr));
      }
      // A number out of range is refused rather than read as 0.
      if (ole_hr::failed(hr)) throw ole_cast_exception();
      break;
    }
    case VT_CY: {
      int32_t hr;
      if (to_signed) {
        hr = VarI8FromCy(v.cyVal, &value);
      } else {
        uint64_t unsigned_value = 0;
        hr = VarUI8FromCy(v.cyVal, &unsigned_value);
        value = static_cast<int64_t>(unsigned_value);
      }
      if (ole_hr::failed(hr)) throw ole_cast_exception();
      break;
    }
    case VT_DECIMAL: {
      tk_logger::log(tk_log_detail, to_signed ? "VT_DECIMAL->VT_I8" : "VT_DECIMAL->VT_UI8");
      int32_t hr;
      if (to_signed) {
        hr = VarI8FromDec(v.decVal, &value);
      } else {
        uint64_t unsigned_value = 0;
        hr = VarUI8FromDec(v.decVal, &unsigned_value);
        value = static_cast<int64_t>(unsigned_value);
      }
      if (ole_hr::failed(hr)) throw ole_cast_exception();
      break;
    }
    // Text, dates and byte arrays have no route to a 64-bit integer.
    default: throw ole_cast_exception();
  }
  // Must come after the switch, which reads through a reference to this same variant.
  VariantClear(&variant);
  variant.vt = type;
  if (to_signed)
    i8_mirror = value;
  else
    ui8_mirror = static_cast<uint64_t>(value);
}

void ole_variant::change_to_int(VARTYPE type) {
  VARIANT& v = variant;
  if (v.vt == VT_DECIMAL) {
    int32_t hr = ole_hr::ok;
    // The result is built in a separate VARIANT because the decimal being read sits in the old
    // one, which also stays whole if the conversion fails.
    VARIANT result;
    switch (type) {
      case VT_I4: tk_logger::log(tk_log_detail, "VT_DECIMAL->VT_I4"); hr = VarI4FromDec(v.decVal, &result.lVal); break;
      case VT_UI4: tk_logger::log(tk_log_detail, "VT_DECIMAL->VT_UI4"); hr = VarUI4FromDec(v.decVal, &result.ulVal); break;
      case VT_I2: tk_logger::log(tk_log_detail, "VT_DECIMAL->VT_I2"); hr = VarI2FromDec(v.decVal, &result.iVal); break;
      case VT_UI2: tk_logger::log(tk_log_detail, "VT_DECIMAL->VT_UI2"); hr = VarUI2FromDec(v.decVal, &result.uiVal); break;
      default: tk_logger::log(tk_log_detail, "VT_DECIMAL->VT_I1"); hr = VarI1FromDec(v.decVal, &result.cVal); break;
    }
    if (ole_hr::failed(hr)) throw ole_cast_exception();
    result.vt = type;
    v = result;
    return;
  }
  // Other sources, and VT_I1 as the target, return here with type and value unchanged and no
  // exception.
  if (type == VT_I1 || (v.vt != VT_R4 && v.vt != VT_R8)) return;
  double number = v.vt == VT_R4 ? static_cast<double>(v.fltVal) : v.dblVal;
  // The last branch covers the unsigned types. With a low of 0, -0.4 rounds to 0 and passes, while
  // -0.5 rounds to -1 and is refused.
  double low = type == VT_I4 ? INT32_MIN : type == VT_I2 ? INT16_MIN : 0;
  double high = type == VT_I4 ? INT32_MAX : type == VT_UI4 ? UINT32_MAX : type == VT_I2 ? INT16_MAX : UINT16_MAX;
  int64_t rounded = 0;
  // A number the type cannot hold is refused rather than wrapped.
  if (!round_away(number, low, high, rounded)) throw ole_cast_exception();
  // Clears the full eight bytes first, so that a two- or four-byte result does not leave pieces of
  // the old floating-point value beside it. The number was copied out above.
  v.llVal = 0;
  switch (type) {
    case VT_I4: v.lVal = static_cast<int32_t>(rounded); break;
    case VT_UI4: v.ulVal = static_cast<uint32_t>(rounded); break;
    case VT_I2: v.iVal = static_cast<int16_t>(rounded); break;
    default: v.uiVal = static_cast<uint16_t>(rounded); break;
  }
  v.vt = type;
}

// Decodes a byte array as UTF-8 text. Other targets, and VT_BLOB_OBJECT as the source, leave the
// variant as it is.
void ole_variant::change_from_bytes(VARTYPE type) {
  tk_logger::log(tk_log_detail, "src.vt is binary, a_type=%d", type);
  if (type != VT_BSTR || !ole_is_byte_array(variant.vt)) return;
  const SAFEARRAY& bytes = variant.parray;
  // Handled apart so that the data pointer of an empty array, which may be null, does not reach
  // memchr.
  if (bytes.empty()) return attach_wstring(to_wstring());
  size_t count = bytes.size() < max_text_bytes ? bytes.size() : max_text_bytes;
  const void* zero = std::memchr(bytes.data(), 0, count);
  // The text ends at the first zero byte: 41 42 00 43 gives "AB".
  if (zero != nullptr) count = static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes.data());
  std::wstring text;
  // Bytes that are not UTF-8 leave the variant binary, with no exception. The text is decoded into
  // its own string because the source bytes live in the variant that attach_wstring replaces.
  if (!tk_utf8_decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), count), text)) return;
  attach_wstring(text);
}

// Copies the value's raw memory, so the byte order is that of the machine: VT_I4 1 gives 01 00 00
// 00 on a little-endian one. VT_I8 and VT_UI8 do not come here; change_from_i8 handles them.
void ole_variant::change_to_bytes(VARTYPE type) {
  tk_logger::log(tk_log_detail, "a_type is binary, src.vt=%d", variant.vt);
  const VARIANT& v = variant;
  // Default source for the plain numbers, whose fields start at the same address; the switch then
  // sets how many bytes count.
  const void* data = &v.llVal;
  size_t size = 0;
  std::string text;
  switch (v.vt) {
    case VT_I2: case VT_BOOL: case VT_UI2: size = 2; break;
    case VT_I4: case VT_R4: case VT_UI4: case VT_INT: case VT_UINT: size = 4; break;
    case VT_R8: case VT_CY: case VT_DATE: size = 8; break;
    case VT_I1: case VT_UI1: size = 1; break;
    case VT_DECIMAL: data = &v.decVal; size = sizeof(DECIMAL); break;
    case VT_BSTR:
      tk_logger::log(tk_log_detail, "VT_BSTR->binary");
      // Text the code page cannot hold gives no bytes.
      if (!tk_unicode_to_ansi3(v.bstrVal.c_str(), text)) text.clear();
      tk_logger::log(tk_log_detail, "char_buf=%s", text.c_str());
      data = text.data();
      size = text.size();
      break;
    default: throw ole_cast_exception();
  }
  // The bytes are copied out before the assignment below, since data may point into the variant
  // being overwritten.
  std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  (void)type;
  *this = bytes;
}

bool ole_variant::to_bool() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_bool(vt=%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_I2: return v.iVal != 0;
    case VT_I4: case VT_INT: return v.lVal != 0;
    case VT_R4: return v.fltVal != 0.0f;
    case VT_R8: return v.dblVal != 0.0;
    // Judged after rounding to a whole number: 0.4 is false as currency or decimal but true as
    // VT_R8. An amount outside the 32-bit range reads as 0 and so as false.
    case VT_CY: case VT_DECIMAL: return to_long() != 0;
    case VT_BOOL: return v.boolVal == VARIANT_TRUE;
    case VT_I1: return v.cVal != 0;
    case VT_UI1: return v.bVal != 0;
    case VT_UI2: return v.uiVal != 0;
    case VT_UI4: case VT_UINT: return v.ulVal != 0;
    case VT_I8: return i8_mirror != 0;
    case VT_UI8: return ui8_mirror != 0;
    default: return false;
  }
}

// Reports no conversion errors. Floating-point values are cut toward zero (2.9 gives 2) and
// currency and decimals are rounded, with 0 for what does not fit. Wider integers keep their low
// 32 bits: 4294967297 gives 1. Text, dates and bytes give 0.
int32_t ole_variant::to_long() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_long(vt=%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: case VT_INT: return v.lVal;
    case VT_R4: return truncate_to_long(v.fltVal);
    case VT_R8: return truncate_to_long(v.dblVal);
    case VT_CY: return or_zero<int32_t>([&](int32_t* out) { return VarI4FromCy(v.cyVal, out); });
    case VT_BOOL: return v.boolVal == VARIANT_TRUE ? 1 : 0;
    case VT_DECIMAL: return or_zero<int32_t>([&](int32_t* out) { return VarI4FromDec(v.decVal, out); });
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: case VT_UINT: return static_cast<int32_t>(v.ulVal);
    case VT_I8: return static_cast<int32_t>(static_cast<uint32_t>(i8_mirror));
    case VT_UI8: return static_cast<int32_t>(static_cast<uint32_t>(ui8_mirror));
    default: return 0;
  }
}

// Unlike to_long, rounds floating-point values half away from zero: 2.7 gives 3, not 2.
// Out-of-range numbers and types without a case give 0.
int64_t ole_variant::to_i8() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_i8(%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: case VT_INT: return v.lVal;
    case VT_R4: return round_to_i8(v.fltVal);
    case VT_R8: return round_to_i8(v.dblVal);
    case VT_CY: return or_zero<int64_t>([&](int64_t* out) { return VarI8FromCy(v.cyVal, out); });
    case VT_BOOL: return v.boolVal == VARIANT_TRUE ? 1 : 0;
    case VT_DECIMAL: return or_zero<int64_t>([&](int64_t* out) { return VarI8FromDec(v.decVal, out); });
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: case VT_UINT: return v.ulVal;
    case VT_I8: return i8_mirror;
    // Values above INT64_MAX come out negative; to_ui8 turns to the mirror itself for these.
    case VT_UI8: return static_cast<int64_t>(ui8_mirror);
    default: return 0;
  }
}

// Types that can hold numbers above INT64_MAX without being signed integers get their own case.
// The rest go through to_i8, so a negative integer wraps: -1 gives 18446744073709551615.
uint64_t ole_variant::to_ui8() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_i8(%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_R4: return or_zero<uint64_t>([&](uint64_t* out) { return VarUI8FromR4(v.fltVal, out); });
    case VT_R8: return or_zero<uint64_t>([&](uint64_t* out) { return VarUI8FromR8(v.dblVal, out); });
    case VT_CY: return or_zero<uint64_t>([&](uint64_t* out) { return VarUI8FromCy(v.cyVal, out); });
    case VT_DECIMAL: return or_zero<uint64_t>([&](uint64_t* out) { return VarUI8FromDec(v.decVal, out); });
    case VT_UI8: return ui8_mirror;
    default: return static_cast<uint64_t>(to_i8());
  }
}

// Stricter than the integer readers: empty and null read as 0, but text, dates and byte arrays
// throw.
double ole_variant::to_double() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_double(%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_EMPTY: case VT_NULL: return 0;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_CY: return or_zero<double>([&](double* out) { return VarR8FromCy(v.cyVal, out); });
    case VT_DECIMAL: return or_zero<double>([&](double* out) { return VarR8FromDec(v.decVal, out); });
    case VT_UI8: return static_cast<double>(ui8_mirror);
    case VT_I8: return static_cast<double>(i8_mirror);
    case VT_I2: case VT_I4: case VT_INT: case VT_BOOL: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
      // These types have at most 32 bits, so the detour through to_i8 loses nothing in a double.
      return static_cast<double>(to_i8());
    default: throw tk_mail_assertion("ole_var", 932);
  }
}

float ole_variant::to_float() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_float(%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_R4: return v.fltVal;
    case VT_CY: return or_zero<float>([&](float* out) { return VarR4FromCy(v.cyVal, out); });
    case VT_DECIMAL: return or_zero<float>([&](float* out) { return VarR4FromDec(v.decVal, out); });
    case VT_UI8: return static_cast<float>(ui8_mirror);
    case VT_I8: return static_cast<float>(i8_mirror);
    case VT_EMPTY: case VT_NULL: case VT_R8: case VT_I2: case VT_I4: case VT_INT: case VT_BOOL: case VT_I1:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
      // Empty and null get their 0 from the default case of to_i8. Integers beyond 24 bits may
      // lose digits: 16777217 becomes 16777216.
      return static_cast<float>(v.vt == VT_R8 ? v.dblVal : static_cast<double>(to_i8()));
    default: throw tk_mail_assertion("ole_var", 792);
  }
}

// Writes to the caller's DECIMAL and leaves the variant alone. Types without a case, among them
// currency, booleans, text and empty values, throw.
void ole_variant::to_decimal(DECIMAL* out) const {
  tk_logger::log(tk_log_detail, "ole_variant::to_decimal(%08X)", variant.vt);
  if (out == nullptr) throw tk_mail_assertion("ole_var", 800);
  const VARIANT& v = variant;
  int32_t hr = ole_hr::ok;
  switch (v.vt) {
    case VT_I2: tk_logger::log(tk_log_detail, "VT_I2->VT_DECIMAL"); hr = VarDecFromI2(v.iVal, out); break;
    case VT_I4: tk_logger::log(tk_log_detail, "VT_I4->VT_DECIMAL"); hr = VarDecFromI4(v.lVal, out); break;
    case VT_R4: tk_logger::log(tk_log_detail, "VT_R4->VT_DECIMAL"); hr = VarDecFromR4(v.fltVal, out); break;
    case VT_R8: tk_logger::log(tk_log_detail, "VT_R8->VT_DECIMAL"); hr = VarDecFromR8(v.dblVal, out); break;
    case VT_UI2: tk_logger::log(tk_log_detail, "VT_UI2->VT_DECIMAL"); hr = VarDecFromUI2(v.uiVal, out); break;
    case VT_UI4: tk_logger::log(tk_log_detail, "VT_UI4->VT_DECIMAL"); hr = VarDecFromUI4(v.ulVal, out); break;
    case VT_I8: tk_logger::log(tk_log_detail, "VT_I8->VT_DECIMAL"); hr = VarDecFromI8(i8_mirror, out); break;
    case VT_UI8: tk_logger::log(tk_log_detail, "VT_UI8->VT_DECIMAL"); hr = VarDecFromUI8(ui8_mirror, out); break;
    case VT_DECIMAL: tk_logger::log(tk_log_detail, "VT_DECIMAL->VT_DECIMAL"); *out = v.decVal; break;
    default: throw ole_cast_exception();
  }
  if (ole_hr::failed(hr)) throw ole_cast_exception();
}

// Ownership depends on the type. For VT_BSTR the caller gets a new[] buffer to release with
// delete[]; for a byte array it gets a pointer into this variant, which must not be freed and is
// valid only while the array stays unchanged. On a return of 0 for an empty value or failed
// encoding, *out is not written.
int ole_variant::get_bytes1(char** out) const {
  tk_logger::log(tk_log_detail, "ole_variant::get_bytes1(%d)", variant.vt);
  if (variant.vt == VT_EMPTY || variant.vt == VT_NULL) {
    tk_logger::log(tk_log_detail, "OLE_Variant is empty");
    return 0;
  }
  // Tested after the empty case, so a null pointer is accepted for a variant that has nothing to
  // hand out.
  if (out == nullptr) throw tk_mail_assertion("ole_var", 1221);
  if (variant.vt == VT_BSTR) {
    tk_logger::wlog(tk_log_detail, L"Processing VT_BSTR: '%s'", variant.bstrVal.c_str());
    std::string text;
    if (!tk_unicode_to_ansi3(variant.bstrVal.c_str(), text)) return 0;
    // One extra byte holds the closing zero, which the returned count leaves out: "abc" takes four
    // bytes and returns 3.
    char* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *out = buffer;
    // The count of bytes handed out, so that no character is cut off.
    tk_logger::log(tk_log_detail, "n_unicode=%d", static_cast<int>(text.size()));
    return static_cast<int>(text.size());
  }
  if (ole_is_byte_array(variant.vt)) {
    tk_logger::log(tk_log_detail, "Processing binary");
    *out = reinterpret_cast<char*>(const_cast<uint8_t*>(variant.parray.data()));
    return get_safe_array_size(&variant.parray);
  }
  throw tk_mail_assertion("ole_var", 1221);
}

// The calendar fields come from the mirror, without a conversion from the day number; other types
// give a default SYSTEMTIME.
SYSTEMTIME ole_variant::to_systemtime() const {
  return variant.vt == VT_DATE ? date_mirror.time : SYSTEMTIME();
}

// A null array counts as empty. The log shows bounds, not a size, so an empty array appears with
// an upper bound of -1.
int get_safe_array_size(const SAFEARRAY* array) {
  tk_logger::log(tk_log_detail, "get_safe_array_size");
  if (array == nullptr) return 0;
  tk_logger::log(tk_log_detail, "lower=%d, upper=%d", 0, static_cast<int>(array->size()) - 1);
  return static_cast<int>(array->size());
}

// Replaces what out held and returns that same vector, so the result lives as long as the caller's
// object.
std::vector<uint8_t>& convert_to_byte_array(const uint8_t* bytes, uint32_t count, std::vector<uint8_t>& out) {
  tk_logger::log(tk_log_detail, "convert_to_byte_array(%d)", static_cast<int>(count));
  // With a null source the count must drop to 0, so that assign gets an empty range and simply
  // clears out.
  if (bytes == nullptr) count = 0;
  out.assign(bytes, bytes + count);
  return out;
}
