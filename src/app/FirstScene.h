#pragma once

namespace ink {

// The scene the app opens with: the title while the game starts up, then the home scene.
class FirstScene {
 public:
  static constexpr const char* kName = "FirstScene";
  static void Build();
};

}  // namespace ink
