#pragma once

namespace ink {

// The tags the level's objects carry. Contacts report the other object's tag, and the gameplay code decides by
// it what a touch means (a dog dies in water, a bee turns back at a stroke), so builder and reader share these.
struct Tags {
  static constexpr const char* kMainCamera = "MainCamera";
  static constexpr const char* kGround = "Ground";
  static constexpr const char* kWater = "Water";
  static constexpr const char* kDog = "Dog";
  static constexpr const char* kBox = "Box";
  static constexpr const char* kDangerBall = "DangerBall";
  static constexpr const char* kWall = "Wall";
  static constexpr const char* kLineProtect = "LineProtect";
  static constexpr const char* kBee = "Bee";
};

}  // namespace ink
