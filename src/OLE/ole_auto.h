// Conversions between the value types, with en-US rules: '.' is the decimal
// point, ',' groups digits, dates are written month first. Each returns
// ole_hr::ok or a failure code (ole_hr::type_mismatch for a text that is no
// number, ole_hr::overflow for a value out of the target's range). Numbers
// are rounded half to even where they lose digits.
#pragma once

#include <cstdint>
#include <string>

#include "OLE/ole_types.h"

// Tagged values.
void VariantInit(VARIANT* value);
void VariantClear(VARIANT* value);
// dest becomes a deep copy of source (dest may be source).
int32_t VariantCopy(VARIANT* dest, const VARIANT* source);
// dest becomes source converted to the type; dest may be source. On failure
// dest is left as it was.
int32_t VariantChangeType(VARIANT* dest, const VARIANT* source, uint16_t flags, VARTYPE type);

// Dates: days since 1899-12-30, the fraction the time of day (for days
// before that, the fraction still counts forward from midnight). Years 1 to
// 9999; year, month and day all 0 stand for a time alone on day 0.
bool SystemTimeToVariantTime(const SYSTEMTIME* time, double* date);
bool VariantTimeToSystemTime(double date, SYSTEMTIME* time);
// Month-first dates ("1/15/2020", "Jan 15, 2020", "2020-01-15"), times
// ("10:30:05.25", "10:30 PM") or both.
int32_t VarDateFromStr(const std::wstring& text, uint32_t locale, uint32_t flags, double* date);

// Texts.
int32_t VarCyFromStr(const std::wstring& text, uint32_t locale, uint32_t flags, CY* out);
int32_t VarDecFromStr(const std::wstring& text, uint32_t locale, uint32_t flags, DECIMAL* out);
int32_t VarBstrFromCy(const CY& value, uint32_t locale, uint32_t flags, std::wstring* out);
int32_t VarBstrFromDec(const DECIMAL& value, uint32_t locale, uint32_t flags, std::wstring* out);

// To decimal.
int32_t VarDecFromI2(int16_t value, DECIMAL* out);
int32_t VarDecFromI4(int32_t value, DECIMAL* out);
int32_t VarDecFromI8(int64_t value, DECIMAL* out);
int32_t VarDecFromUI2(uint16_t value, DECIMAL* out);
int32_t VarDecFromUI4(uint32_t value, DECIMAL* out);
int32_t VarDecFromUI8(uint64_t value, DECIMAL* out);
int32_t VarDecFromR4(float value, DECIMAL* out);
int32_t VarDecFromR8(double value, DECIMAL* out);

// From decimal.
int32_t VarI1FromDec(const DECIMAL& value, int8_t* out);
int32_t VarI2FromDec(const DECIMAL& value, int16_t* out);
int32_t VarUI2FromDec(const DECIMAL& value, uint16_t* out);
int32_t VarI4FromDec(const DECIMAL& value, int32_t* out);
int32_t VarUI4FromDec(const DECIMAL& value, uint32_t* out);
int32_t VarI8FromDec(const DECIMAL& value, int64_t* out);
int32_t VarUI8FromDec(const DECIMAL& value, uint64_t* out);
int32_t VarR4FromDec(const DECIMAL& value, float* out);
int32_t VarR8FromDec(const DECIMAL& value, double* out);

// From currency.
int32_t VarI4FromCy(const CY& value, int32_t* out);
int32_t VarI8FromCy(const CY& value, int64_t* out);
int32_t VarUI8FromCy(const CY& value, uint64_t* out);
int32_t VarR4FromCy(const CY& value, float* out);
int32_t VarR8FromCy(const CY& value, double* out);

// From floating point.
int32_t VarI8FromR4(float value, int64_t* out);
int32_t VarI8FromR8(double value, int64_t* out);
int32_t VarUI8FromR4(float value, uint64_t* out);
int32_t VarUI8FromR8(double value, uint64_t* out);

// Letter case ignored for ASCII letters only, whatever the locale.
bool ole_equal_nocase(const std::string& a, const std::string& b);
