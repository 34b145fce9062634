/*
 * Checks how layer names map to indices and how the collision matrix decides which objects touch.
 * The name test works on a bare PhysicsLayers; the others change the layers of the harness world
 * and then watch whether a ball rests on the ground or falls through it. Layers are switched
 * before contact, during contact, and in the same frame as a body type change.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsHarness.h"
#include "platform/physics/PhysicsLayers.h"

namespace ink::test {
namespace {

TEST(PhysicsLayerNames, NamesMapToStableIndicesAndUnknownNamesToMinusOne) {
  // Created before the lookups so that the warning about the unknown name is caught.
  LogCapture log;
  PhysicsLayers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("CantDrawOver"), -1);
  const int cant = layers.Define("CantDrawOver");
  EXPECT_EQ(cant, 1);
  EXPECT_EQ(layers.Define("CantDrawOver"), cant);
  EXPECT_TRUE(layers.DefineAt(4, "Water"));
  EXPECT_FALSE(layers.DefineAt(5, "Water"));  // already layer 4
  // The unknown name adds no bit to the mask and leaves a log message instead of failing the call.
  EXPECT_EQ(layers.GetMask({"Water", "CantDrawOver", "Typo"}), LayerMask::Of(4) | LayerMask::Of(cant));
  EXPECT_TRUE(log.ContainsSubstring("Typo"));

  // 29 layers are still free (0, 1 and 4 are named).
  for (int i = 0; i < 29; ++i) layers.Define("extra" + std::to_string(i));
  // The free indices are 2, 3 and 5 to 31, filled in ascending order, so the 29th name lands on 31
  // and the next Define has no room.
  EXPECT_EQ(layers.NameToLayer("extra28"), 31);
  EXPECT_EQ(layers.Define("one too many"), -1);
}

using PhysicsLayerMatrix = PhysicsHarness;

TEST_F(PhysicsLayerMatrix, LayersThatDoNotCollidePassThroughEachOther) {
  const int a = world().Layers().Define("A");
  const int b = world().Layers().Define("B");
  // Only the pair A and B is switched off; A against A keeps colliding, which the first case
  // relies on.
  world().Layers().SetCollision(a, b, false);
  struct Case {
    int groundLayer;
    bool rests;
  };
  const Case cases[] = {{a, true}, {b, false}};
  for (const Case& c : cases) {
    SceneObject* ground = Ground({0.0f, 0.0f}, {10.0f, 1.0f});
    ground->SetLayer(c.groundLayer);
    SceneObject* ball = Ball({0.0f, 1.5f}, 0.5f);
    ball->SetLayer(a);
    StepSeconds(1.0);
    // The ground's top is at 0.5 and the radius is 0.5, so a resting ball has its centre near 1.0.
    // After a second of free fall it would be far below 0.9.
    EXPECT_EQ(ball->transform().Position().y > 0.9f, c.rests) << "ground on layer " << c.groundLayer;
    // Both objects go before the next case, or the old ground would still be there to catch the
    // next ball.
    engine().DestroyImmediate(ground);
    engine().DestroyImmediate(ball);
  }
}

TEST_F(PhysicsLayerMatrix, ChangingAnObjectsLayerRefiltersItsContacts) {
  const int ghost = world().Layers().Define("Ghost");
  world().Layers().SetCollision(ghost, PhysicsLayers::kDefault, false);
  Ground({0.0f, 0.0f}, {10.0f, 1.0f});
  SceneObject* ball = Ball({0.0f, 1.5f}, 0.5f);
  StepSeconds(1.0);
  // The ball has to be resting first, so that the layer change meets a contact that already
  // exists.
  ASSERT_NEAR(ball->transform().Position().y, 1.0f, 0.03f);
  ball->SetLayer(ghost);
  StepSeconds(1.0);
  EXPECT_LT(ball->transform().Position().y, 0.0f);
}

// A finished stroke changes its layer and becomes dynamic in the same frame; its new contacts must follow the
// new layer whichever way the change goes.
TEST_F(PhysicsLayerMatrix, ALayerChangedWithTheBodyTypeInOneFrameFiltersByTheNewLayer) {
  const int ghost = world().Layers().Define("Ghost");
  world().Layers().SetCollision(ghost, PhysicsLayers::kDefault, false);
  struct Case {
    int fromLayer;
    int toLayer;
    bool rests;
  };
  const Case cases[] = {{ghost, PhysicsLayers::kDefault, true}, {PhysicsLayers::kDefault, ghost, false}};
  for (const Case& c : cases) {
    SceneObject* ground = Ground({0.0f, 0.0f}, {10.0f, 1.0f});
    SceneObject* ball = Ball({0.0f, 1.5f}, 0.5f, "Ball", BodyType::Kinematic);
    ball->SetLayer(c.fromLayer);
    // These frames let the kinematic ball exist on its old layer before both changes arrive
    // together.
    StepFrames(2);
    ball->SetLayer(c.toLayer);
    ball->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Dynamic);
    StepSeconds(1.0);
    EXPECT_EQ(ball->transform().Position().y > 0.9f, c.rests) << "to layer " << c.toLayer;
    engine().DestroyImmediate(ground);
    engine().DestroyImmediate(ball);
  }
}

}  // namespace
}  // namespace ink::test
