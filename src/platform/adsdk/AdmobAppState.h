#pragma once

#include <string_view>

namespace ink {

// Where the whole app is, as the "Admob" app-state notifier reports it.
enum class AdmobAppState { Background, Foreground };

// "Background" or "Foreground".
constexpr std::string_view AdmobAppStateName(AdmobAppState state) {
  return state == AdmobAppState::Background ? "Background" : "Foreground";
}

}  // namespace ink
