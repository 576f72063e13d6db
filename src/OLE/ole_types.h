// The value types of the database layer: type tags, date, currency, decimal,
// byte array and the tagged value itself. Tags keep their VARTYPE numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using VARTYPE = uint16_t;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_BOOL = 11,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_SAFEARRAY = 27,
  VT_BLOB = 65,
  VT_BLOB_OBJECT = 70,
  VT_ARRAY = 0x2000,
};

// A byte array: VT_ARRAY | VT_UI1 (8209).
constexpr VARTYPE VT_ARRAY_UI1 = VT_ARRAY | VT_UI1;

using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The locale of every conversion (en-US).
constexpr uint32_t OLE_LOCALE_EN_US = 1033;

// Results of the conversions: 0 on success, a negative code on failure.
namespace ole_hr {
constexpr int32_t ok = 0;
constexpr int32_t type_mismatch = static_cast<int32_t>(0x80020005u);
constexpr int32_t overflow = static_cast<int32_t>(0x8002000Au);
constexpr int32_t invalid_arg = static_cast<int32_t>(0x80070057u);
inline bool failed(int32_t hr) { return hr < 0; }
}  // namespace ole_hr

// A calendar date and time; the day of the week is not used.
struct SYSTEMTIME {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};

// Currency: the amount times 10000.
struct CY {
  int64_t int64 = 0;
};

// Decimal: a 96-bit magnitude (Hi32:Lo64), a power-of-ten scale (0..28) and
// a sign byte (DECIMAL_NEG or 0). 16 bytes, laid out as the platform's.
struct DECIMAL {
  uint16_t wReserved = 0;
  uint8_t scale = 0;
  uint8_t sign = 0;
  uint32_t Hi32 = 0;
  uint64_t Lo64 = 0;
};
constexpr uint8_t DECIMAL_NEG = 0x80;
constexpr uint8_t DECIMAL_MAX_SCALE = 28;

// A one-dimensional byte array with lower bound 0.
using SAFEARRAY = std::vector<uint8_t>;

// The tagged value. vt says which member holds the value: the union for the
// numbers, boolVal, the date (days since 1899-12-30) and cyVal; decVal for
// VT_DECIMAL; bstrVal for VT_BSTR; parray for VT_ARRAY|VT_UI1 and VT_BLOB.
// Copies are deep.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    int8_t cVal;
    uint8_t bVal;
    int16_t iVal;
    uint16_t uiVal;
    int32_t lVal;
    uint32_t ulVal;
    int32_t intVal;
    uint32_t uintVal;
    int64_t llVal;
    uint64_t ullVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    double date;
    CY cyVal;
  };
  DECIMAL decVal;
  std::wstring bstrVal;
  SAFEARRAY parray;

  VARIANT() : llVal(0) {}
};

inline bool ole_is_byte_array(VARTYPE vt) { return vt == VT_ARRAY_UI1 || vt == VT_BLOB; }
