#pragma once

#include <string>
#include <string_view>

namespace ink {

// The installed app's version text. A phone build knows it from its package; the desktop program takes it from
// the settings (app.version), set by the app at start-up. Until then it is the settings' default. Main thread
// only.
class AppVersion {
 public:
  static void Set(std::string_view version);
  static const std::string& Get();

 private:
  static std::string& Storage();
};

}  // namespace ink
