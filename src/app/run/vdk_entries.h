// The entries found in a source: shown to the user as a list, converted from a map.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// (name, type) per entry, in the order found; a name may repeat.
// The type is "FUNCTION", "PROCEDURE" or "TRIGGER".
using entry_list = std::vector<std::pair<std::wstring, std::wstring>>;

// Name to definition text, each name once (the first definition found wins).
using entry_map = std::map<std::string, std::string>;
