#pragma once

#include <map>
#include <set>
#include <string>

namespace ink {

// What goes with every "Admob" load: keywords and extra parameters. A banner loaded with the extra "collapsible"
// ("bottom" or "top") is a collapsible banner; "collapsible_request_id" tells the SDK which request the expanded
// state belongs to, so the same id never expands twice.
struct AdmobAdRequest {
  std::set<std::string> keywords;
  std::map<std::string, std::string> extras;
};

}  // namespace ink
