// UTF-8 checks and decodings for text read from users' files.
#pragma once

#include <string>
#include <string_view>

// Each maximal ill-formed subsequence becomes one U+FFFD, so a stray byte of
// another code page costs one character instead of the whole text.
std::wstring app_utf8_to_wstring_lenient(std::string_view text);

// The same, as UTF-8: well-formed sequences kept, each maximal ill-formed
// subsequence replaced by U+FFFD (EF BF BD). `repaired`, when given, tells
// whether anything was replaced.
std::string app_utf8_repair(std::string_view text, bool* repaired = nullptr);

// Whether the bytes are well-formed UTF-8: no overlong forms, no encoded
// surrogates, nothing past U+10FFFF, no stray or missing continuation bytes.
bool app_is_utf8(std::string_view text);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) become the C1 controls of the same value.
std::string app_cp1252_to_utf8(std::string_view text);

// Wide text as messages show it: UTF-8, each character without an encoding
// (a lone surrogate) as '?'.
std::string app_wstring_to_utf8_shown(const std::wstring& text);
