// Checks of the destination script's path before a run writes it.
#pragma once

#include <string>

// Returns when the path may be written as the output script; throws a
// level-1 tk_exception that says what is wrong otherwise.
void common_check_dest(const std::wstring& path);
