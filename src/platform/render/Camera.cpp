/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport. Screen
 * conversions go through one matrix and its inverse, while viewport ones scale by the view's size;
 * both are centred on the object's position.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace ink {

// Made on first use, so it exists whenever the first camera enables itself.
std::vector<Camera*>& Camera::Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera* Camera::Main() {
  const std::vector<Camera*>& cameras = Enabled();
  for (Camera* c : cameras)
    if (c->Owner().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
  auto& cameras = Enabled();
  // Enabling twice keeps a single entry, in its old place.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
  auto& cameras = Enabled();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// The configured size counts only if both sides are positive, so callers can divide by either.
Vec2 Camera::ScreenSize() {
  if (Engine::Exists()) {
    const EngineConfig& config = Engine::Instance().Config();
    if (config.screenWidth > 0 && config.screenHeight > 0)
      return {float(config.screenWidth), float(config.screenHeight)};
  }
  return {540.0f, 960.0f};
}

float Camera::Aspect() const {
  const Vec2 s = ScreenSize();
  return s.x / s.y;
}

Vec2 Camera::ViewSize() const { return ViewSizeFor(orthographicSize); }

// A size of 8.9 on 540 x 960 gives 17.8 units up and about 10.01 across.
Vec2 Camera::ViewSizeFor(float orthographicSize) {
  const Vec2 screen = ScreenSize();
  const float height = 2.0f * orthographicSize;
  return {height * screen.x / screen.y, height};
}

float Camera::PixelsPerUnit() const {
  // Keeps the division below away from zero.
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return ScreenSize().y / (2.0f * size);
}

Affine2 Camera::WorldToScreenMatrix() const {
  const Vec2 screen = ScreenSize();
  const Vec2 centre = transform().Position();
  const float ppu = PixelsPerUnit();
  // The y scale is negative because world y runs up and screen y down. The camera's position lands
  // in the middle of the screen.
  return {ppu, 0.0f, 0.0f, -ppu, screen.x * 0.5f - centre.x * ppu, screen.y * 0.5f + centre.y * ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
  const Vec2 size = ViewSize();
  const Vec2 centre = transform().Position();
  // Viewport y runs up like the world's, so nothing is flipped; (0.5, 0.5) is the camera's
  // position.
  return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (viewport.y - 0.5f) * size.y};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  const Vec2 size = ViewSize();
  const Vec2 centre = transform().Position();
  return {(world.x - centre.x) / size.x + 0.5f, (world.y - centre.y) / size.y + 0.5f};
}

}  // namespace ink
