#pragma once

namespace ink {

// The scene the app opens with. For now it shows the title while the game's start-up grows around it.
class FirstScene {
 public:
  static constexpr const char* kName = "FirstScene";
  static void Build();
};

}  // namespace ink
