#include <gtest/gtest.h>

#include "PhysicsHarness.h"
#include "platform/physics/CircleCollider2D.h"

namespace ink::test {
namespace {

using ContactReceivers = PhysicsHarness;
using Log = std::vector<std::string>;

// Hears collisions through an override that is not public.
class HiddenListener : public Behaviour {
 public:
  explicit HiddenListener(Log* log) : log_(log) {}

 protected:
  void OnCollisionEnter(const Contact2D& c) override { log_->push_back("hidden:" + c.otherTag); }

 private:
  Log* log_;
};

// Declares no hook itself; the ones it inherits are the recorder's.
class InheritedListener : public ContactRecorder {
 public:
  using ContactRecorder::ContactRecorder;
};

// Delivery passes over behaviours that keep the empty hooks (a stroke's collider per point); listeners among
// them, whatever way they override, still hear the report once.
TEST_F(ContactReceivers, ListenersAmongManyCollidersHearTheReportOnce) {
  Log log;
  Ground({0.0f, 0.0f}, {10.0f, 1.0f});
  SceneObject* ball = Ball({0.0f, 1.5f}, 0.5f);
  for (int i = 0; i < 20; ++i) ball->AddComponent<CircleCollider2D>(0.1f, Vec2{0.0f, 0.0f});
  ball->AddComponent<HiddenListener>(&log);
  ball->AddComponent<InheritedListener>(&log);

  StepSeconds(1.0);
  EXPECT_EQ(log, (Log{"hidden:Ground", "collisionEnter:Ground"}));
}

}  // namespace
}  // namespace ink::test
