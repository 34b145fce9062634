/*
 * Exercises how scene objects and their components are created, copied from templates and
 * destroyed, driving a real engine through the harness. Destruction is watched from two sides:
 * Refs taken beforehand, which must read empty afterwards, and a journal of hook names that shows
 * which hooks ran and in what order. The cloning tests build a template tree whose components
 * refer to things inside and outside it, instantiate it, then compare the copy with the template.
 * Frames are stepped only where a test depends on them, so hooks that run inside a call can be
 * told from hooks that wait for a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"
#include "support/EngineHarness.h"
#include "support/Journal.h"

namespace ink::test {
namespace {

using ObjectLifetime = EngineHarness;

// Holds a Ref to a part of its own template, which a clone must point at its own copy of.
class Holder : public Behaviour {
 public:
  Ref<SceneObject> part;
  int value = 0;
  // Only handles are listed. The plain value needs no redirecting, and the clone test checks that
  // it is copied all the same.
  void VisitRefs(RefVisitor& refs) override { refs(part); }
};

// Counts the calls a persistent listener makes on it.
class Counter : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

// Every kind of member a clone walks: a handle, a list of handles and an event whose listeners name components.
class Linker : public Behaviour {
 public:
  Ref<SceneObject> part;
  Ref<SceneObject> outside;
  std::vector<Ref<Counter>> counters;
  UiEvent onPoke;
  // The Ref named outside is listed too, although its target is not in the tree: being visited
  // must not by itself change where a Ref points.
  void VisitRefs(RefVisitor& refs) override { refs(part, outside, counters, onPoke); }
};

// Destroys its own object from inside its every-frame hook, the way a unit removes itself.
class SelfDestroyer : public RecordingBehaviour {
 public:
  using RecordingBehaviour::RecordingBehaviour;
  void OnUpdate() override {
    // Runs first so that the update entry precedes the disable and destroy entries in the journal.
    RecordingBehaviour::OnUpdate();
    // Kept as the last statement: the disable and destroy hooks run inside this call, so nothing
    // after it may count on this component.
    Engine::Instance().DestroyImmediate(&Owner());
  }
};

TEST_F(ObjectLifetime, RefToDestroyedObjectOrComponentReadsEmpty) {
  SceneObject* o = Create("o");
  auto* b = o->AddComponent<Holder>();
  // Both handles are taken before the destroy, which names only the object; the component's handle
  // must be emptied along with it.
  Ref<SceneObject> objectRef = o;
  Ref<Holder> componentRef = b;
  ASSERT_EQ(objectRef.Get(), o);
  engine().DestroyImmediate(o);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  // The freed slot is reused by the next object; the stale Ref must not follow it.
  SceneObject* next = Create("next");
  EXPECT_FALSE(objectRef);
  // A Ref made from the new object resolves, so the old one is empty because it is stale and not
  // because the slot is unusable.
  EXPECT_EQ(Ref<SceneObject>(next).Get(), next);
}

TEST_F(ObjectLifetime, DestroyWaitsForTheEndOfTheFrameWhileDestroyImmediateDoesNot) {
  Journal& j = journal();
  SceneObject* later = Create("later");
  later->AddComponent<RecordingBehaviour>(&j, "later");
  SceneObject* now = Create("now");
  now->AddComponent<RecordingBehaviour>(&j, "now");
  // Gets create, enable, start and a first update out of the way, so that after the clear the
  // journal holds only what destruction adds.
  StepFrames(1);
  j.clear();
  Ref<SceneObject> laterRef = later, nowRef = now;

  engine().Destroy(later);
  engine().DestroyImmediate(now);
  EXPECT_FALSE(nowRef);
  EXPECT_EQ(j, (Journal{"now.disable", "now.destroy"}));
  ASSERT_TRUE(laterRef) << "a deferred destroy keeps the object for the rest of the frame";
  // Until the frame ends the doomed object is still part of the scene, so a search by name finds
  // it too.
  EXPECT_EQ(engine().FindByName("later"), later);

  j.clear();
  StepFrames(1);
  // Still updated in the frame it was doomed in, destroyed at that frame's end.
  EXPECT_EQ(j, (Journal{"later.update", "later.disable", "later.destroy"}));
  EXPECT_FALSE(laterRef);
}

TEST_F(ObjectLifetime, DestroyingAParentDestroysItsChildren) {
  Journal& j = journal();
  SceneObject* parent = Create("parent");
  SceneObject* child = Create("child", &parent->transform());
  child->AddComponent<RecordingBehaviour>(&j, "child");
  Ref<SceneObject> childRef = child;
  engine().DestroyImmediate(parent);
  EXPECT_FALSE(childRef);
  // There is no start or update entry because no frame ran between creation and destruction.
  EXPECT_EQ(j, (Journal{"child.create", "child.enable", "child.disable", "child.destroy"}));
  EXPECT_EQ(engine().Graph().LiveObjectCount(), 0u);
}

TEST_F(ObjectLifetime, ObjectMayDestroyItselfInsideItsOwnHook) {
  Journal& j = journal();
  Create("self")->AddComponent<SelfDestroyer>(&j, "self");
  Create("other")->AddComponent<RecordingBehaviour>(&j, "other");
  StepFrames(2);
  // Both starts come before any update. In the first frame self updates once and is gone, yet
  // other still gets its update in that same frame, and the last entry is its second frame.
  // Removing an object during the loop must neither skip its neighbour nor update it twice.
  EXPECT_EQ(j, (Journal{"self.create", "self.enable", "other.create", "other.enable", "self.start", "other.start",
                        "self.update", "self.disable", "self.destroy", "other.update", "other.update"}));
}

TEST_F(ObjectLifetime, CloneCopiesTreeAndFieldsAndRemapsInnerRefs) {
  SceneObject* tmpl = engine().CreateTemplate("bee");
  tmpl->SetTag("Enemy");
  tmpl->transform().SetLocalPosition({1, 2});
  SceneObject* wing = engine().CreateTemplate("wing", &tmpl->transform());
  auto* holder = tmpl->AddComponent<Holder>();
  holder->part = wing;
  holder->value = 7;

  SceneObject* parent = Create("pool");
  parent->transform().SetLocalPosition({10, 0});
  SceneObject* clone = engine().Instantiate(*tmpl, &parent->transform());
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->IsTemplate());
  EXPECT_EQ(clone->Tag(), "Enemy");
  // The local position (1, 2) is kept and taken relative to the parent at (10, 0), which gives
  // (11, 2).
  EXPECT_EQ(clone->transform().Position(), Vec2(11, 2));
  auto* cloned = clone->GetComponent<Holder>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->value, 7);
  ASSERT_TRUE(cloned->part);
  // wing is the template's only child, so Child(0) of the clone is its copy. Comparing with that
  // object shows that the Ref was moved, not emptied or left on the template's wing.
  EXPECT_EQ(cloned->part.Get(), &clone->transform().Child(0)->Owner());
  EXPECT_EQ(holder->part.Get(), wing) << "the template keeps its own reference";
  EXPECT_EQ(engine().FindObjectOfType<Holder>(), cloned) << "templates are never found";
}

TEST_F(ObjectLifetime, CloneMovesEveryListedRefThatPointsInsideTheTreeAndKeepsTheOthers) {
  SceneObject* world = Create("world");
  auto* worldCounter = world->AddComponent<Counter>();
  SceneObject* tmpl = engine().CreateTemplate("gadget");
  SceneObject* part = engine().CreateTemplate("part", &tmpl->transform());
  auto* partCounter = part->AddComponent<Counter>();
  auto* linker = tmpl->AddComponent<Linker>();
  linker->part = part;
  linker->outside = world;
  // One element lies inside the tree and one outside, so the elements of a single list have to be
  // decided one by one.
  linker->counters = {partCounter, worldCounter};
  linker->onPoke.AddPersistentListener(partCounter, &Counter::Hit);
  linker->onPoke.AddPersistentListener(worldCounter, &Counter::Hit);

  SceneObject* clone = engine().Instantiate(*tmpl);
  ASSERT_NE(clone, nullptr);
  SceneObject* clonePart = &clone->transform().Child(0)->Owner();
  auto* cloned = clone->GetComponent<Linker>();
  auto* clonePartCounter = clonePart->GetComponent<Counter>();
  ASSERT_NE(cloned, nullptr);
  ASSERT_NE(clonePartCounter, nullptr);

  EXPECT_EQ(cloned->part.Get(), clonePart);
  EXPECT_EQ(cloned->outside.Get(), world);
  ASSERT_EQ(cloned->counters.size(), 2u);
  EXPECT_EQ(cloned->counters[0].Get(), clonePartCounter);
  EXPECT_EQ(cloned->counters[1].Get(), worldCounter);
  // Calls each listener of the clone's event once. Hits of 1, 0 and 1 then tell the copied
  // counter, the template's own and the shared outside one apart.
  cloned->onPoke.Invoke();
  EXPECT_EQ(clonePartCounter->hits, 1) << "the listener inside the tree follows it to the clone";
  EXPECT_EQ(partCounter->hits, 0);
  EXPECT_EQ(worldCounter->hits, 1) << "a listener outside the tree stays where it was";

  EXPECT_EQ(linker->part.Get(), part) << "the template keeps its own references";
  EXPECT_EQ(linker->counters[0].Get(), partCounter);
}

TEST_F(ObjectLifetime, TemplateNeverRunsHooks) {
  Journal& j = journal();
  SceneObject* tmpl = engine().CreateTemplate("t");
  tmpl->AddComponent<RecordingBehaviour>(&j, "t");
  StepFrames(2);
  EXPECT_TRUE(j.empty());
  engine().Instantiate(*tmpl);
  // Create and enable run inside Instantiate, without a frame. The clone writes to the same
  // journal under the same name, so its component received the arguments given to the template's.
  EXPECT_EQ(j, (Journal{"t.create", "t.enable"}));
}

TEST_F(ObjectLifetime, FindByTypeSkipsInactiveUnlessAsked) {
  SceneObject* off = Create("off");
  auto* hidden = off->AddComponent<Holder>();
  off->SetActive(false);
  EXPECT_EQ(engine().FindObjectOfType<Holder>(), nullptr);
  // The argument true includes inactive objects in the search.
  EXPECT_EQ(engine().FindObjectOfType<Holder>(true), hidden);
  auto* shown = Create("on")->AddComponent<Holder>();
  EXPECT_EQ(engine().FindObjectOfType<Holder>(), shown);
}

TEST_F(ObjectLifetime, ReparentKeepsWorldPositionWhenAsked) {
  SceneObject* a = Create("a");
  a->transform().SetLocalPosition({5, 5});
  a->transform().SetLocalRotation(90);
  SceneObject* b = Create("b");
  b->transform().SetLocalPosition({6, 5});
  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(b->transform().Position().x, 6, 1e-4);
  EXPECT_NEAR(b->transform().Position().y, 5, 1e-4);
  // b lies one unit along world x from a: (6, 5) minus (5, 5) is (1, 0). Undoing the 90 degree
  // turn of a gives the local position (0, -1).
  EXPECT_NEAR(b->transform().LocalPosition().y, -1, 1e-4) << "a quarter turn maps world +x to local -y";
  // b left the list of roots when it gained a parent, so a alone remains.
  EXPECT_EQ(engine().Graph().Roots().size(), 1u);
}

}  // namespace
}  // namespace ink::test
