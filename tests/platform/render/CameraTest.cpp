/*
 * Checks how a camera maps points between world, viewport and a 540 by 960 screen, and which
 * camera counts as the main one. MakeCamera puts a placed, tagged object into the harness's engine
 * and returns its camera, which ExpectNear's callers then query. The corner figures rest on the
 * camera's default half height, so changing that default or the harness's screen size breaks them.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

class CameraTest : public EngineHarness {
 protected:
  Camera* MakeCamera(const std::string& name, Vec2 position, const std::string& tag = "MainCamera") {
    SceneObject* o = Create(name);
    o->SetTag(tag);
    o->transform().SetLocalPosition(position);
    return o->AddComponent<Camera>();
  }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CameraTest, ViewportCornersAreTheEdgesOfTheLevelView) {
  Camera* camera = MakeCamera("cam", {1.0f, 2.0f});
  // 8.9 above and below; 8.9 * 540 / 960 = 5.00625 to either side.
  const struct {
    Vec2 viewport;
    Vec2 world;
    Vec2 screen;
  } corners[] = {
      {{0, 0}, {1.0f - 5.00625f, 2.0f - 8.9f}, {0, 960}},
      {{0, 1}, {1.0f - 5.00625f, 2.0f + 8.9f}, {0, 0}},
      {{1, 1}, {1.0f + 5.00625f, 2.0f + 8.9f}, {540, 0}},
      {{1, 0}, {1.0f + 5.00625f, 2.0f - 8.9f}, {540, 960}},
      {{0.5f, 0.5f}, {1.0f, 2.0f}, {270, 480}},
  };
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << "viewport " << c.viewport.x << "," << c.viewport.y);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAndFollowTheCamera) {
  Camera* camera = MakeCamera("cam", {0.0f, 0.0f});
  // A half height of 5 makes one unit 960 / 10 = 96 pixels, so screen (10, 20) is world (-2.708,
  // 4.792).
  camera->orthographicSize = 5.0f;
  for (Vec2 screen : {Vec2{10, 20}, Vec2{270, 480}, Vec2{539, 1}, Vec2{123.5f, 900.25f}})
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 1e-2f);
  // y grows downwards on screen and upwards in the world.
  EXPECT_LT(camera->WorldToScreenPoint({0, 1}).y, camera->WorldToScreenPoint({0, 0}).y);
  // Moving the camera shifts what a fixed pixel shows by the same offset: (100, 100) goes from
  // about (-1.77, 3.96) to (1.23, -0.04).
  const Vec2 before = camera->ScreenToWorldPoint({100, 100});
  camera->transform().SetLocalPosition({3, -4});
  ExpectNear(camera->ScreenToWorldPoint({100, 100}), before + Vec2{3, -4});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* plain = MakeCamera("plain", {}, "Untagged");
  EXPECT_EQ(Camera::Main(), plain);  // no tagged camera: the first one
  Camera* tagged = MakeCamera("tagged", {});
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), plain);
  // Enabled again first, so that the fallback below comes from the destruction and not from the
  // disabled state. The pointer is dead after the next line.
  tagged->SetEnabled(true);
  engine().DestroyImmediate(&tagged->Owner());
  EXPECT_EQ(Camera::Main(), plain);
}

}  // namespace
}  // namespace ink::test
