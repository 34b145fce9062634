/*
 * Builds dogs with DogArt and checks them through their object tree, their animator and, for one
 * look, their rasterised picture. DogArtTest finds the faces by name under Rig/Body/Head, so
 * renaming those objects in the builder breaks these tests. Animation is driven by setting a
 * trigger and then stepping frames, since the faces are read from which objects are active after a
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/DogArt.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

// The object names of the faces under the head. Shown() reports in this order, and a face missing
// from this list would go unseen by the tests.
const char* const kFaces[] = {"Calm", "Blink", "Worried", "Hurt", "Happy"};

// The first warning or error logged, or "".
std::string FirstProblem(const LogCapture& log) {
  for (const LogEntry& e : log.Entries())
    if (e.level != LogLevel::Info) return e.message;
  return "";
}

class DogArtTest : public EngineHarness {
 protected:
  // Gives null when the head or the face is missing, but expects Rig and Body to exist.
  static SceneObject* Face(SceneObject* dog, const std::string& face) {
    Transform* head = dog->transform().Find("Rig")->Find("Body")->Find("Head");
    Transform* t = head ? head->Find(face) : nullptr;
    return t ? &t->Owner() : nullptr;
  }
  // The faces showing now.
  static std::vector<std::string> Shown(SceneObject* dog) {
    std::vector<std::string> shown;
    for (const char* f : kFaces)
      if (SceneObject* o = Face(dog, f); o && o->ActiveSelf()) shown.push_back(f);
    return shown;
  }
};

// The trigger is also the name of the state it must lead to; the test compares CurrentStateName()
// with it.
struct StateCase {
  const char* look;
  const char* trigger;
  const char* face;
};

class DogStates : public DogArtTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DogStates, EachTriggerShowsItsFaceAlone) {
  const StateCase& c = GetParam();
  SceneObject* dog = Create("Dog");
  DogArt::Parts parts = DogArt::Build(*dog, c.look, false);
  ASSERT_NE(parts.animator, nullptr);
  for (const char* state : {"Idle", "Anxious", "Hit", "Win"}) EXPECT_TRUE(parts.animator->HasState(state)) << state;
  StepFrames(1);
  // Comparing the whole list shows that Calm is on and also that the other four faces are off.
  EXPECT_EQ(Shown(dog), std::vector<std::string>{"Calm"});

  parts.animator->SetTrigger(c.trigger);
  // Leaves time for the change of state before the face is read.
  StepSeconds(0.3);
  EXPECT_EQ(parts.animator->CurrentStateName(), c.trigger);
  EXPECT_EQ(Shown(dog), std::vector<std::string>{c.face});
  EXPECT_EQ(FirstProblem(log()), "");
}

INSTANTIATE_TEST_SUITE_P(LooksAndStates, DogStates,
                         ::testing::Values(StateCase{"beagle", "Anxious", "Worried"},
                                           StateCase{"pug", "Hit", "Hurt"}, StateCase{"husky", "Win", "Happy"},
                                           StateCase{"beagle", "Win", "Happy"}, StateCase{"husky", "Hit", "Hurt"},
                                           StateCase{"pug", "Anxious", "Worried"}));

TEST_F(DogArtTest, IdleBlinksNowAndThenAndComesBackFromOtherStates) {
  SceneObject* dog = Create("Dog");
  DogArt::Parts parts = DogArt::Build(*dog, "beagle", false);
  bool blinked = false;
  for (int i = 0; i < 180; ++i) {  // three seconds: longer than one idle cycle
    StepFrames(1);
    // Counts only frames in which Blink has replaced the calm face, not ones that show both.
    blinked = blinked || Shown(dog) == std::vector<std::string>{"Blink"};
  }
  EXPECT_TRUE(blinked);

  parts.animator->SetTrigger("Hit");
  StepSeconds(1.0);
  parts.animator->SetTrigger("Idle");
  // A single frame is enough to be back on the calm face, so no trace of Hurt may linger after the
  // return to Idle.
  StepFrames(1);
  EXPECT_EQ(Shown(dog), std::vector<std::string>{"Calm"});
}

TEST_F(DogArtTest, HitFlashesRedAndEndsInItsOwnColours) {
  SceneObject* dog = Create("Dog");
  DogArt::Parts parts = DogArt::Build(*dog, "pug", false);
  auto* torso = dog->transform().Find("Rig")->Find("Body")->Find("Torso")->Owner().GetComponent<SpriteRenderer>();
  StepFrames(1);
  parts.animator->SetTrigger("Hit");
  // Looks early, while the flash is still strong: less green than 0.6 in the tint turns the
  // white-tinted picture red.
  StepSeconds(0.05);
  EXPECT_LT(torso->color.g, 0.6f);  // reddened
  StepSeconds(1.0);
  // White is the tint that leaves a picture's own colours unchanged, so the flash must end exactly
  // there.
  EXPECT_EQ(torso->color, Color::White());
}

TEST_F(DogArtTest, IconStartsHiddenAboveTheHeadOnTheSideTheDogFaces) {
  for (bool left : {false, true}) {
    SceneObject* dog = Create("Dog");
    DogArt::Parts parts = DogArt::Build(*dog, "husky", left);
    ASSERT_NE(parts.iconAnxious, nullptr);
    EXPECT_FALSE(parts.iconAnxious->ActiveSelf());
    // The icon hangs from the dog itself rather than from the rig, so the mirroring of the rig
    // does not flip it.
    EXPECT_EQ(parts.iconAnxious->transform().Parent(), &dog->transform());
    const Vec2 at = parts.iconAnxious->transform().LocalPosition();
    EXPECT_GT(at.y, DogArt::kBodySize.y * 0.5f);
    // Facing right puts the icon at positive x, facing left at negative x; the rig's horizontal
    // scale changes sign along with it.
    EXPECT_EQ(at.x > 0.0f, !left);
    EXPECT_EQ(dog->transform().Find("Rig")->LocalScale().x > 0.0f, !left);
  }
}

// A husky turned to the player, round-faced with upright ears, was taken for a cat; turned the way it walks, its
// muzzle sticks out in front of the head.
TEST_F(DogArtTest, HuskyHeadIsTurnedTheWayItWalksWithTheMuzzleOut) {
  SceneObject* dog = Create("Dog");
  DogArt::Build(*dog, "husky", false);
  const auto* head = dog->transform().Find("Rig")->Find("Body")->Find("Head")->Find("HeadArt")->Owner()
                         .GetComponent<SpriteRenderer>();
  ASSERT_NE(head, nullptr);
  Vec2 pivot;
  const PixelImage image = head->art->Rasterize(&pivot);
  // Start values for an empty picture: with no pixel more than half opaque, first stays at the
  // width and last at -1, and the assertion after the loop fails.
  int first = image.width, last = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).a > 128) first = std::min(first, x), last = std::max(last, x);
  ASSERT_LE(first, last);
  const float perUnit = head->art->PixelsPerUnit();
  const float origin = pivot.x * float(image.width);
  // Measures from the pivot to each outer edge; the 1 is added because last is a column's index
  // and its right edge lies one further. With a width of 100, a pivot of 0.5, first 10 and last
  // 97, ahead is 48 pixels and behind 40, which at 100 pixels per unit differ by 0.08.
  const float ahead = (float(last) + 1.0f - origin) / perUnit;
  const float behind = (origin - float(first)) / perUnit;
  EXPECT_GT(ahead - behind, 0.06f) << "ahead " << ahead << ", behind " << behind;
}

TEST_F(DogArtTest, UnknownLookIsDrawnAsABeagleWithAWarning) {
  SceneObject* dog = Create("Dog");
  DogArt::Parts parts = DogArt::Build(*dog, "poodle", false);
  EXPECT_NE(parts.animator, nullptr);
  // A look that is not known must leave a usable dog and a warning that names it.
  EXPECT_TRUE(log().ContainsSubstring("no dog look 'poodle'"));

  SceneObject* beagle = Create("Dog");
  DogArt::Build(*beagle, "beagle", false);
  auto art = [](SceneObject* d) {
    return d->transform().Find("Rig")->Find("Body")->Find("Torso")->Owner().GetComponent<SpriteRenderer>()->art;
  };
  // Compares the art pointers, so two equal pictures drawn separately would fail.
  EXPECT_EQ(art(dog), art(beagle));  // one shared picture, not a copy per dog
}

}  // namespace
}  // namespace ink::test
