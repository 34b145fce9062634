#pragma once

#include <cmath>

#include "platform/engine/Vec2.h"

namespace ink {

// Only the few places that think in three axes use this (random directions, camera depth).
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float px, float py, float pz) : x(px), y(py), z(pz) {}
  constexpr explicit Vec3(Vec2 v, float pz = 0.0f) : x(v.x), y(v.y), z(pz) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  constexpr Vec2 XY() const { return {x, y}; }
};

}  // namespace ink
