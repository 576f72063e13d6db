// UTF-8 decoding that never fails, for text read from users' files.
#pragma once

#include <string>
#include <string_view>

// Each maximal ill-formed subsequence becomes one U+FFFD, so a stray byte of
// another code page costs one character instead of the whole text.
std::wstring app_utf8_to_wstring_lenient(std::string_view text);
