#include <gtest/gtest.h>

#include "support/EngineHarness.h"

namespace ink::test {
namespace {

using UpdateList = EngineHarness;

class CountsUpdates : public Behaviour {
 public:
  explicit CountsUpdates(int* count) : count_(count) {}
  void OnUpdate() override { ++*count_; }

 private:
  int* count_;
};

// Declares no OnUpdate of its own: the one it inherits is not Behaviour's empty one.
class InheritsUpdates : public CountsUpdates {
 public:
  using CountsUpdates::CountsUpdates;
};

// Its override is not public, which the engine cannot inspect from outside.
class HidesUpdates : public Behaviour {
 public:
  explicit HidesUpdates(int* count) : count_(count) {}

 protected:
  void OnUpdate() override { ++*count_; }

 private:
  int* count_;
};

class NoUpdates : public Behaviour {};

// Behaviours that keep the empty OnUpdate are left out of the frame loop; every kind of override must stay in.
TEST_F(UpdateList, EveryKindOfOverrideIsUpdatedDirectlyAndInAClone) {
  int direct = 0, inherited = 0, hidden = 0, clonedInherited = 0, clonedHidden = 0;
  SceneObject* o = Create("o");
  o->AddComponent<NoUpdates>();
  o->AddComponent<CountsUpdates>(&direct);
  o->AddComponent<InheritsUpdates>(&inherited);
  o->AddComponent<HidesUpdates>(&hidden);
  SceneObject* t = engine().CreateTemplate("t");
  t->AddComponent<NoUpdates>();
  t->AddComponent<InheritsUpdates>(&clonedInherited);
  t->AddComponent<HidesUpdates>(&clonedHidden);
  engine().Instantiate(*t);

  StepFrames(3);
  EXPECT_EQ(direct, 3);
  EXPECT_EQ(inherited, 3);
  EXPECT_EQ(hidden, 3);
  EXPECT_EQ(clonedInherited, 3);
  EXPECT_EQ(clonedHidden, 3);
}

}  // namespace
}  // namespace ink::test
