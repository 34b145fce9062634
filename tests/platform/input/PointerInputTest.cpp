/*
 * Checks how pointer events sent between frames show up to a behaviour. The probe stores one
 * snapshot of flags and position per OnUpdate, while the tests inject events through the harness,
 * step frames and then compare the stored list, so the order of injecting and stepping decides
 * which frame sees what.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

using PointerInputFrames = EngineHarness;

// What a drawing behaviour sees of the pointer, frame by frame.
class PointerProbe : public Behaviour {
 public:
  struct Seen {
    bool down, held, up;
    Vec2 at;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> frames;
  void OnUpdate() override {
    frames.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::PointerPosition()});
  }
};

TEST_F(PointerInputFrames, PressDragReleaseAreSeenOncePerFrame) {
  auto* probe = Create("probe")->AddComponent<PointerProbe>();
  PressAt({10, 20});
  StepFrames(1);
  MoveTo({15, 25});
  // Both moves fall before the same step, so the frame reports the last position, {30, 40}, and
  // {15, 25} is never seen.
  MoveTo({30, 40});
  StepFrames(1);
  StepFrames(1);
  Release({31, 41});
  StepFrames(1);
  using S = PointerProbe::Seen;
  EXPECT_EQ(probe->frames, (std::vector<S>{{true, true, false, {10, 20}},
                                           {false, true, false, {30, 40}},
                                           {false, true, false, {30, 40}},
                                           {false, false, true, {31, 41}}}));
}

TEST_F(PointerInputFrames, TapWithinOneFrameIsBothDownAndUp) {
  auto* probe = Create("probe")->AddComponent<PointerProbe>();
  PressAt({5, 5});
  Release({5, 5});
  StepFrames(2);
  ASSERT_EQ(probe->frames.size(), 2u);
  EXPECT_TRUE(probe->frames[0].down);
  EXPECT_TRUE(probe->frames[0].up);
  // The pointer is already up again when the frame runs, so held is false although down and up are
  // both true.
  EXPECT_FALSE(probe->frames[0].held);
  EXPECT_FALSE(probe->frames[1].down || probe->frames[1].up);
}

}  // namespace
}  // namespace ink::test
