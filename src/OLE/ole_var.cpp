/*
 * Builds, copies, moves and prints one tagged value. The tag in variant.vt decides where the
 * payload is read: 64-bit integers come from i8_mirror and ui8_mirror, dates from date_mirror, and
 * the other types from variant itself. Except for the moves, construction passes through
 * initialize() before a tag is set, and code that changes the type later clears the old value
 * first. A new way to store a 64-bit integer or a date must therefore fill the mirror as well as
 * the tag, or to_string() prints an old value. to_wstring() handles text and byte arrays itself
 * and leaves the other types to to_string().
 */
#include "OLE/ole_var.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "OLE/ole_auto.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// Byte arrays print at most this many bytes.
constexpr size_t max_printed_bytes = 120000000;

// The attribute lets the compiler check the arguments against the layout; it stands on a separate
// declaration because GCC does not accept it in this place on a definition.
std::string format(const char* layout, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* layout, ...) {
  char buffer[128];
  va_list args;
  va_start(args, layout);
  // vsnprintf cuts the output at 127 characters plus the terminator. The numeric layouts used by
  // to_string() stay far below that, so this helper suits numbers but not free text.
  std::vsnprintf(buffer, sizeof buffer, layout, args);
  va_end(args);
  return buffer;
}

std::string points_for_commas(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

// A failed conversion and an empty text both come back as the empty string, so callers cannot tell
// them apart. Only the pointer is handed over, not the length of the text.
std::string wide_to_ansi(const std::wstring& text) {
  std::string out;
  if (!tk_unicode_to_ansi3(text.c_str(), out)) return std::string();
  return out;
}

// Gives "0x" and two digits per byte, in the character type asked for. An empty array gives an
// empty text rather than a bare "0x", and an array above max_printed_bytes is cut there without a
// mark.
template <class Char>
std::basic_string<Char> bytes_as_hex(const SAFEARRAY& bytes) {
  size_t count = bytes.size() < max_printed_bytes ? bytes.size() : max_printed_bytes;
  if (count == 0) return std::basic_string<Char>();
  // One character more than the digits is reserved and dropped again by pop_back(). Three bytes
  // take a buffer of 7, keep 6 digits and return 8 characters with the prefix.
  std::basic_string<Char> text(2 * count + 1, Char(0));
  if constexpr (sizeof(Char) == 1)
    tk_bytes_to_hex(static_cast<uint32_t>(count), bytes.data(), text.data());
  else
    tk_bytes_to_whex(static_cast<uint32_t>(count), bytes.data(), text.data());
  text.pop_back();
  return std::basic_string<Char>{Char('0'), Char('x')} + text;
}

}  // namespace

ole_variant::ole_variant() {
  tk_logger::log(tk_log_detail, "ole_variant::empty ctor");
  initialize();
}

// The flag passed to copy_from() changes only what is logged; construction and assignment copy the
// same data.
ole_variant::ole_variant(const ole_variant& that) {
  tk_logger::log(tk_log_detail, "ole_variant::copy ctor (that.vt=%d)", that.variant.vt);
  initialize();
  copy_from(that, true);
  tk_logger::log(tk_log_detail, "ole_variant::copy ctor at the end");
}

// Being noexcept lets std::vector move its elements when it grows instead of copying them.
ole_variant::ole_variant(ole_variant&& that) noexcept
    : i8_mirror(that.i8_mirror),
      ui8_mirror(that.ui8_mirror),
      date_mirror(that.date_mirror),
      variant(std::move(that.variant)) {
  // Moving a VARIANT copies vt and leaves it set in the source, which would then claim a payload
  // it has lost. Resetting it gives VT_EMPTY; the mirrors of the source keep their numbers, but
  // to_string() does not read them under that tag.
  that.variant = VARIANT();
}

ole_variant::ole_variant(const SYSTEMTIME& value) {
  tk_logger::log(tk_log_detail, "Construct ole_variant from SYSTEMTIME");
  initialize();
  set_date(ole_date(value));
}

ole_variant::ole_variant(const ole_date& value) {
  tk_logger::log(tk_log_detail, "ole_variant::ole_variant( const ole_date& )");
  initialize();
  set_date(value);
  tk_logger::log(tk_log_detail, "ole_date=%s", value.to_string(true).c_str());
}

ole_variant::ole_variant(const std::wstring& text) {
  tk_logger::wlog(tk_log_detail, L"ole_variant::ctor from wstring(%s)", text.c_str());
  initialize();
  attach_wstring(text);
}

ole_variant::ole_variant(const std::string& text) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from string(%s)", text.c_str());
  initialize();
  attach_string(text);
  tk_logger::log(tk_log_detail, "ole_variant::ctor from string - END");
}

// A std::string must not be built from a null pointer, so null is replaced by "" and ends as an
// empty VT_BSTR, not as VT_EMPTY or VT_NULL.
ole_variant::ole_variant(const char* text) : ole_variant(std::string(text != nullptr ? text : "")) {}

ole_variant::ole_variant(const wchar_t* text) {
  tk_logger::log(tk_log_detail, "Construct ole_variant from BSTR");
  initialize();
  variant.vt = VT_BSTR;
  if (text != nullptr) variant.bstrVal = text;
}

ole_variant::ole_variant(double value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from double(%e)", value);
  initialize();
  variant.vt = VT_R8;
  variant.dblVal = value;
}

ole_variant::ole_variant(float value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from float(%f)", static_cast<double>(value));
  initialize();
  variant.vt = VT_R4;
  variant.fltVal = value;
}

ole_variant::ole_variant(bool value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from bool (%d)", value ? 1 : 0);
  initialize();
  variant.vt = VT_BOOL;
  // True is stored as -1, the one value that to_string() prints as "1".
  variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

ole_variant::ole_variant(short value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from short(%d)", value);
  initialize();
  variant.vt = VT_I2;
  variant.iVal = value;
}

ole_variant::ole_variant(int value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from int(%d)", value);
  initialize();
  variant.vt = VT_I4;
  variant.lVal = value;
}

ole_variant::ole_variant(char value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from char(%d)", value);
  initialize();
  variant.vt = VT_I1;
  variant.cVal = static_cast<int8_t>(value);
}

ole_variant::ole_variant(uint8_t value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from byte(%d)", value);
  initialize();
  variant.vt = VT_UI1;
  variant.bVal = value;
}

ole_variant::ole_variant(uint16_t value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from ushort(%d)", value);
  initialize();
  variant.vt = VT_UI2;
  variant.uiVal = value;
}

ole_variant::ole_variant(uint32_t value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor from uint(%u)", value);
  initialize();
  variant.vt = VT_UI4;
  variant.ulVal = value;
}

// Goes through long long so that the tag is VT_I8 whether the platform's long has 32 or 64 bits.
ole_variant::ole_variant(long value) : ole_variant(static_cast<long long>(value)) {}

ole_variant::ole_variant(long long value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor(hyper, %lld)", value);
  initialize();
  variant.vt = VT_I8;
  // The number goes into the mirror only; variant.llVal does not receive it, so VT_I8 must not be
  // read through the union.
  i8_mirror = value;
}

ole_variant::ole_variant(unsigned long value) : ole_variant(static_cast<unsigned long long>(value)) {}

ole_variant::ole_variant(unsigned long long value) {
  tk_logger::log(tk_log_detail, "ole_variant::ctor(uhyper, %llu)", value);
  initialize();
  variant.vt = VT_UI8;
  ui8_mirror = value;
}

ole_variant::ole_variant(const CY& value) {
  tk_logger::log(tk_log_detail, "Construct ole_variant from CY");
  initialize();
  variant.vt = VT_CY;
  variant.cyVal = value;
}

ole_variant::ole_variant(const DECIMAL& value) {
  tk_logger::log(tk_log_detail, "Construct ole_variant from DECIMAL");
  initialize();
  // decVal is a member beside the tag and does not overlap it, so storing the decimal cannot
  // disturb vt.
  variant.decVal = value;
  variant.vt = VT_DECIMAL;
}

ole_variant::ole_variant(uint32_t count, const uint8_t* bytes) {
  tk_logger::log(tk_log_detail, "ole_variant::ole_variant( uint arr_size, const byte * that )");
  initialize();
  attach_binary(count, bytes);
}

ole_variant::~ole_variant() {
  tk_logger::log(tk_log_detail, "ole_variant::~ole_variant");
  release();
}

// Byte arrays are emptied and retagged VT_EMPTY here, so VariantClear() never meets an array tag
// on this path. The other types are left to VariantClear().
void ole_variant::release() {
  if (variant.vt == VT_SAFEARRAY || ole_is_byte_array(variant.vt)) {
    tk_logger::log(tk_log_trace, "Just before SafeArrayDestroy0");
    variant.parray.clear();
    variant.vt = VT_EMPTY;
  }
  VariantClear(&variant);
}

ole_variant& ole_variant::operator=(const ole_variant& that) {
  tk_logger::log(tk_log_detail, "ole_variant::operator = ");
  if (this != &that) copy_from(that, false);
  tk_logger::log(tk_log_detail, "ole_variant::operator => src.vt=%d", variant.vt);
  return *this;
}

ole_variant& ole_variant::operator=(ole_variant&& that) noexcept {
  if (this == &that) return *this;
  i8_mirror = that.i8_mirror;
  ui8_mirror = that.ui8_mirror;
  date_mirror = that.date_mirror;
  variant = std::move(that.variant);
  that.variant = VARIANT();
  return *this;
}

// The text is copied before the old value is cleared, because the pointer may lead into this
// object's own bstrVal.
ole_variant& ole_variant::operator=(const wchar_t* text) {
  tk_logger::log(tk_log_detail, "ole_variant::operator = (const BSTR)");
  std::wstring copy = text != nullptr ? text : L"";
  VariantClear(&variant);
  variant.vt = VT_BSTR;
  variant.bstrVal = std::move(copy);
  return *this;
}

ole_variant& ole_variant::operator=(const std::vector<uint8_t>& bytes) {
  tk_logger::log(tk_log_detail, "ole_variant::operator = ( const vector<byte>& that )");
  attach_binary(bytes);
  return *this;
}

// VariantCopy() carries the tagged value but knows nothing of the mirrors, so these are copied
// here for the tags that use them. For other tags the target keeps its old mirror numbers:
// assigning a VT_I4 over a VT_I8 leaves i8_mirror as it was, which does no harm as long as readers
// go by the tag.
void ole_variant::copy_from(const ole_variant& that, bool in_constructor) {
  VariantCopy(&variant, &that.variant);
  VARTYPE vt = that.variant.vt;
  if (vt == VT_I8 || vt == VT_UI8) {
    if (in_constructor) tk_logger::log(tk_log_detail, "Special processing for VT_(U)I8 type");
    i8_mirror = that.i8_mirror;
    ui8_mirror = that.ui8_mirror;
  } else if (vt == VT_DATE) {
    tk_logger::log(tk_log_detail, in_constructor ? "Special processing for VT_DATE" : "Processing VT_DATE");
    // Derives variant.date afresh from the copied mirror, so the two forms of the date come from
    // the same source.
    set_date(that.date_mirror);
    const SYSTEMTIME& t = date_mirror.time;
    tk_logger::log(tk_log_detail, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                   t.wSecond);
  }
}

// The mirror is the leading form of a date and variant.date is computed from it. If that
// computation fails, the failure is only logged: the tag is still VT_DATE and to_string() still
// prints the mirror.
void ole_variant::set_date(const ole_date& value) {
  if (variant.vt != VT_DATE) VariantClear(&variant);
  date_mirror = value;
  variant.vt = VT_DATE;
  if (!SystemTimeToVariantTime(&date_mirror.time, &variant.date))
    tk_logger::log(tk_log_trace, "Failed to convert SYSTEMTIME->VARIANT");
}

// date_mirror is not reset here; set_date() fills it before it sets the tag under which it is
// read.
void ole_variant::initialize() {
  tk_logger::log(tk_log_detail, "ole_variant::initialize");
  VariantInit(&variant);
  i8_mirror = 0;
  ui8_mirror = 0;
  tk_logger::log(tk_log_detail, "src.vt=%d", variant.vt);
}

// An existing byte array is resized in place: it keeps its leading bytes and its tag, so a VT_BLOB
// stays a VT_BLOB. Going from 3 to 5 bytes keeps the 3 and adds two zeros. A value of another type
// is cleared and becomes a zero-filled VT_ARRAY_UI1.
void ole_variant::allocate_safe_array(uint32_t count) {
  tk_logger::log(tk_log_detail, "ole_variant::allocate_safe_array (size=%d)", static_cast<int>(count));
  if (ole_is_byte_array(variant.vt)) {
    tk_logger::log(tk_log_detail, "Redimension array");
    if (variant.parray.size() != count) variant.parray.resize(count);
  } else {
    tk_logger::log(tk_log_detail, "Re-initialize VARIANT");
    VariantClear(&variant);
    variant.vt = VT_ARRAY_UI1;
    variant.parray.assign(count, 0);
  }
  tk_logger::log(tk_log_detail, "ole_variant::allocate_safe_array - END");
}

void ole_variant::attach_binary(const std::vector<uint8_t>& bytes) {
  tk_logger::log(tk_log_detail, "ole_variant::attach_binary(1)");
  tk_logger::log(tk_log_detail, "arr_size=%d", static_cast<int>(bytes.size()));
  if (bytes.empty()) return;
  // The value's own array is already in place, and memcpy must not be given overlapping memory.
  if (&bytes == &variant.parray) return;
  allocate_safe_array(static_cast<uint32_t>(bytes.size()));
  std::memcpy(variant.parray.data(), bytes.data(), bytes.size());
  tk_logger::log(tk_log_detail, "ole_variant::attach_binary(1) - end");
}

void ole_variant::attach_binary(uint32_t count, const uint8_t* bytes) {
  tk_logger::log(tk_log_detail, "ole_variant::attach_binary(2)");
  // The count is tested before the pointer, so a null pointer with a count of 0 is accepted and
  // changes nothing.
  if (count == 0) return;
  if (bytes == nullptr) throw tk_mail_assertion("ole_var", 1297);
  // The bytes may lie inside this object's own parray, which allocate_safe_array() can move or
  // shorten; the copy keeps them valid until memcpy.
  std::vector<uint8_t> copy(bytes, bytes + count);
  allocate_safe_array(count);
  std::memcpy(variant.parray.data(), copy.data(), count);
  tk_logger::log(tk_log_detail, "ole_variant::attach_binary(2) - end");
}

// Text that does not decode still turns the value into a VT_BSTR, only without the text being
// assigned. Callers get no error, just a log entry.
void ole_variant::attach_string(const std::string& text) {
  tk_logger::log(tk_log_detail, "ole_variant::attach_string('%s')", text.c_str());
  std::wstring wide;
  bool decoded = tk_utf8_decode(text, wide);
  VariantClear(&variant);
  variant.vt = VT_BSTR;
  if (!decoded) {
    tk_logger::log(tk_log_trace, "MultiByteToWideChar failed, error=%08X", 0x459u);
    return;
  }
  variant.bstrVal = std::move(wide);
  tk_logger::wlog(tk_log_detail, L"src.bstrVal=%s", variant.bstrVal.c_str());
}

void ole_variant::attach_wstring(const std::wstring& text) {
  tk_logger::wlog(tk_log_detail, L"ole_variant::attach_wstring('%s')", text.c_str());
  // Copied first because text may be a reference to this object's own bstrVal, which is cleared
  // next.
  std::wstring copy = text;
  VariantClear(&variant);
  variant.vt = VT_BSTR;
  variant.bstrVal = std::move(copy);
}

VARTYPE ole_variant::get_type() const {
  tk_logger::log(tk_log_detail, "ole_variant::get_type");
  return variant.vt;
}

std::string ole_variant::to_string() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_string (vt=%08X)", variant.vt);
  const VARIANT& v = variant;
  switch (v.vt) {
    case VT_I2: return format("%d", v.iVal);
    // lVal and intVal are both int32_t in the same union, so one branch reads either tag; VT_UI4
    // and VT_UINT share ulVal in the same way.
    case VT_I4:
    case VT_INT: return format("%d", v.lVal);
    // A float gets 7 significant digits and a double 17, enough to restore a double exactly. The
    // value 1.5 prints as "1.500000e+00" or "1.5000000000000000e+00".
    case VT_R4: return format("%.6e", static_cast<double>(v.fltVal));
    case VT_R8: return format("%.16e", v.dblVal);
    case VT_CY: {
      tk_logger::log(tk_log_detail, "Converting VT_CY");
      VARIANT text;
      // cyVal counts ten-thousandths, so an int64 of 12345 is the amount 1.2345; the conversion to
      // text places the point. On failure the result is empty.
      if (ole_hr::failed(VariantChangeType(&text, &v, 0, VT_BSTR))) return std::string();
      return points_for_commas(wide_to_ansi(text.bstrVal));
    }
    case VT_DATE:
      tk_logger::log(tk_log_detail, "Converting VT_DATE");
      // Prints the mirror, not variant.date, so a date written straight into the union would not
      // show here.
      return date_mirror.to_string(true);
    case VT_BSTR:
      tk_logger::log(tk_log_detail, "Processing VT_BSTR");
      return wide_to_ansi(v.bstrVal);
    case VT_BOOL:
      tk_logger::log(tk_log_detail, "to_string - bool: %d", v.boolVal);
      tk_logger::log(tk_log_detail, "Mapping BOOL like ANSI!");
      // The comparison is with -1 exactly: a boolVal of 1 prints "0".
      return v.boolVal == VARIANT_TRUE ? "1" : "0";
    case VT_DECIMAL: {
      tk_logger::log(tk_log_detail, "Converting VT_DECIMAL");
      std::wstring text;
      if (ole_hr::failed(VarBstrFromDec(v.decVal, OLE_LOCALE_EN_US, 0, &text))) {
        tk_logger::log(tk_log_detail, "tk_unicode_to_ansi after VarBstrFromDec failed");
        return std::string();
      }
      return points_for_commas(wide_to_ansi(text));
    }
    // The small integer is promoted to int, so it prints as a number: 'A' gives "65".
    case VT_I1: return format("%d", v.cVal);
    case VT_UI1: return format("%u", v.bVal);
    case VT_UI2: return format("%u", v.uiVal);
    case VT_UI4:
    case VT_UINT: return format("%u", v.ulVal);
    case VT_I8: return format("%" PRId64, i8_mirror);
    case VT_UI8: return format("%" PRIu64, ui8_mirror);
    case VT_BLOB:
    case VT_ARRAY_UI1:
      tk_logger::log(tk_log_detail, "Converting VT_ARRAY/VT_BLOB");
      tk_logger::log(tk_log_detail, "len=%d", static_cast<int>(v.parray.size()));
      return bytes_as_hex<char>(v.parray);
    // VT_EMPTY, VT_NULL and tags without a case above print as the empty text, the same as an
    // empty string does.
    default: return std::string();
  }
}

// Text is cut at its first zero character by c_str(), and byte arrays are written straight as wide
// digits. The rest calls the virtual to_string(), so a subclass that overrides it changes this
// result too.
std::wstring ole_variant::to_wstring() const {
  tk_logger::log(tk_log_detail, "ole_variant::to_wstring (vt=%08X)", variant.vt);
  if (variant.vt == VT_BSTR) return std::wstring(variant.bstrVal.c_str());
  if (ole_is_byte_array(variant.vt)) return bytes_as_hex<wchar_t>(variant.parray);
  return tk_utf8_to_wstring(to_string());
}
