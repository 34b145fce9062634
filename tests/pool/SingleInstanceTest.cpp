/*
 * Runs one scenario against two ways of removing a second Keeper: at once with its tree marked, or
 * at the end of the frame without a mark. Keeper takes the shared static slot in its creation hook
 * and gives it back in its destruction hook, and the test reads the slot along the way. A frame
 * step and a second scene load then show which objects are left.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pool/SingleInstance.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

// A manager of its own, so that each rule can be tried on the same class.
class Keeper : public Behaviour {
 public:
  static inline SingleInstance<Keeper> instance;
  static inline DuplicateRule rule = DuplicateRule::MarkThenDestroyAtOnce;
  bool restOfCreateRan = false;
  void OnCreate() override {
    // The rule is read here, so it must be set before the component is added. The flag below shows
    // whether a refused copy still runs the lines after Take.
    instance.Take(*this, rule);
    restOfCreateRan = true;
  }
  void OnDestroy() override { instance.Release(*this); }
};

struct RuleCase {
  const char* name;
  DuplicateRule rule;
  bool goneAtOnce;
  bool treeMarked;  // the copy marked its tree to survive scene loads before it went
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class SingleInstanceRules : public EngineHarness, public ::testing::WithParamInterface<RuleCase> {
 protected:
  void SetUp() override {
    engine().Scenes().Register("First", [] {});
    engine().Scenes().Register("Second", [] {});
    ASSERT_TRUE(engine().Scenes().LoadImmediately("First"));
    Keeper::rule = GetParam().rule;
  }
};

TEST_P(SingleInstanceRules, ACopyPlacedInASceneLeavesAsItsRuleSaysAndTheFirstStays) {
  const RuleCase& c = GetParam();
  Keeper* first = Create("Keeper")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::instance.Get(), first);

  Ref<SceneObject> sceneRoot = Create("SceneRoot");
  Ref<SceneObject> copy = Create("Keeper (2)", &sceneRoot->transform());
  Keeper* added = copy->AddComponent<Keeper>();
  // Under the at-once rule the copy is already gone here, so added may be read only on the other
  // path.
  EXPECT_EQ(copy.IsEmpty(), c.goneAtOnce);
  if (!c.goneAtOnce) {
    EXPECT_TRUE(added->restOfCreateRan) << "a copy that goes later finishes its creation hook";
  }
  StepFrames(1);
  EXPECT_TRUE(copy.IsEmpty()) << "gone by the end of the frame";
  EXPECT_EQ(Keeper::instance.Get(), first);

  ASSERT_TRUE(engine().Scenes().LoadImmediately("Second"));
  EXPECT_TRUE(Keeper::instance.Get()) << "the first survives the load";
  // The parent outlives its destroyed child, so it shows whether the mark reached the whole tree:
  // marked, it stays through the load; unmarked, it goes with the first scene.
  EXPECT_EQ(sceneRoot.IsEmpty(), !c.treeMarked);

  engine().DestroyImmediate(&first->Owner());
  EXPECT_FALSE(Keeper::instance.Get());
}

INSTANTIATE_TEST_SUITE_P(Rules, SingleInstanceRules,
                         ::testing::Values(RuleCase{"MarkThenDestroyAtOnce", DuplicateRule::MarkThenDestroyAtOnce,
                                                    true, true},
                                           RuleCase{"DestroyAtEndOfFrame", DuplicateRule::DestroyAtEndOfFrame, false,
                                                    false}),
                         [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ink::test
