#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ink {

// The platform kind the app reports. A phone build knows it from the system; the desktop program takes it from
// the settings (app.platform), so that code written for the phone takes the same paths here as it does there.
// Main thread only.
class AppPlatform {
 public:
  static constexpr std::array<std::string_view, 7> knownKinds{
      "Android", "iOS", "Linux", "Windows", "macOS", "Editor:Windows", "Editor:macOS"};
  static constexpr std::string_view defaultKind = "Android";

  // An unknown kind is kept as given (it counts as a desktop program) after one warning.
  static void Set(std::string_view kind);
  static const std::string& Kind();

  // A phone: "Android" or "iOS".
  static bool IsMobile();
  // The engine's desktop editor, on Windows or macOS: "Editor:Windows" or "Editor:macOS".
  static bool IsEditor();

 private:
  static std::string& Storage();
};

}  // namespace ink
