#include "app/StrokePlayback.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

using StrokePlaybackTest = EngineHarness;

// A stroke without points has nowhere to press or release: it is passed over, and the others play as usual.
TEST_F(StrokePlaybackTest, StrokeWithoutPointsIsPassedOver) {
  Camera* camera = Create("Main Camera")->AddComponent<Camera>();
  StrokePlayback playback({{}, {{1.0f, 2.0f}, {3.0f, 2.0f}}, {}}, /*waitFrames=*/0);
  std::vector<Vec2> presses, releases;
  for (int frame = 0; frame < 20 && !playback.Done(); ++frame) {
    playback.BeforeFrame(engine());
    StepFrames(1);
    const PointerInput& pointer = engine().Pointer();
    if (pointer.PressedThisFrame()) presses.push_back(camera->ScreenToWorldPoint(pointer.Position()));
    if (pointer.ReleasedThisFrame()) releases.push_back(camera->ScreenToWorldPoint(pointer.Position()));
  }
  EXPECT_TRUE(playback.Done());
  ASSERT_EQ(presses.size(), 1u);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_NEAR(presses[0].x, 1.0f, 1e-4);
  EXPECT_NEAR(releases[0].x, 3.0f, 1e-4);
}

}  // namespace
}  // namespace ink::test
