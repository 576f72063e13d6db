// Text conversions of the GUI: lenient (never throw), so an error report
// cannot fail on a stray byte. Narrow text is UTF-8.
#pragma once

#include <QString>
#include <string>

inline std::wstring to_wide(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdWString(); }
inline std::string to_narrow(const std::wstring& text) { return QString::fromStdWString(text).toUtf8().toStdString(); }
inline QString qs(const std::wstring& text) { return QString::fromStdWString(text); }
