#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace ink {

// A value remembers the kind it was set with, so a read of the other kind can answer its default.
using StoredValue = std::variant<int, std::string>;
using StoredValueMap = std::map<std::string, StoredValue, std::less<>>;
using StoredKeySet = std::set<std::string, std::less<>>;

}  // namespace ink
