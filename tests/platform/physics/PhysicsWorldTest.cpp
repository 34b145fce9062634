/*
 * Runs bodies through the engine and reads the outcome back from transforms and Rigidbody2D. Code
 * and simulation both write to an object's transform: a position set by code moves the body before
 * the step, and the step writes the simulated position back. The tests cover resting, colliders on
 * child objects, bodies added or disabled late, type switches, impulses, teleports and clones. The
 * last one plays the same pile of balls twice and demands identical results.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PhysicsHarness.h"
#include "platform/physics/Physics2D.h"

namespace ink::test {
namespace {

using PhysicsBodies = PhysicsHarness;

TEST_F(PhysicsBodies, DynamicBoxFallsOntoStaticBoxAndComesToRest) {
  Ground({0.0f, 0.0f}, {10.0f, 1.0f});
  SceneObject* box = Make("box", {0.0f, 3.0f});
  auto* rb = box->AddComponent<Rigidbody2D>();
  // Added with its default size, which the resting height below shows to be 1 unit high: 0.5 for
  // the ground's top plus a half height of 0.5.
  box->AddComponent<BoxCollider2D>();

  StepSeconds(3.0);

  // Resting on the ground's top face (y 0.5) with its own half height, as the transform reads it.
  EXPECT_NEAR(box->transform().Position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->transform().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(box->transform().Rotation(), 0.0f, 0.1f);
  EXPECT_NEAR(rb->Velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsBodies, ColliderOnAChildIsPartOfItsParentsBody) {
  Ground({0.0f, 0.0f}, {10.0f, 1.0f});
  SceneObject* body = Make("body", {0.0f, 3.0f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  // Without this the body could tip over its foot, and the heights checked below would no longer
  // hold.
  rb->SetFreezeRotation(true);
  // The foot has no Rigidbody2D of its own, so its collider attaches to the one on the parent.
  SceneObject* foot = Create("foot", &body->transform());
  foot->transform().SetLocalPosition({0.0f, -1.0f});
  auto* box = foot->AddComponent<BoxCollider2D>();

  StepSeconds(3.0);

  EXPECT_EQ(box->AttachedRigidbody(), rb);
  // The foot stands on the ground (top at 0.5) and carries the body one unit above it.
  EXPECT_NEAR(body->transform().Position().y, 2.0f, 0.03f);
  EXPECT_NEAR(foot->transform().Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsBodies, BodyAddedLaterTakesOverTheCollidersAndGivesThemBackWhenDisabled) {
  SceneObject* o = Make("o", {0.0f, 3.0f});
  auto* circle = o->AddComponent<CircleCollider2D>(0.5f);
  StepFrames(1);
  ASSERT_TRUE(circle->IsBuilt());
  // Without a body the collider is still built, just attached to nothing.
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);

  // The collider came first, so the new body has to take over a shape that already exists.
  auto* rb = o->AddComponent<Rigidbody2D>();
  StepSeconds(0.5);
  EXPECT_EQ(circle->AttachedRigidbody(), rb);
  EXPECT_LT(o->transform().Position().y, 2.0f);

  rb->SetEnabled(false);
  // One frame passes before the position is noted, so the comparison starts after the disabling
  // has been handled.
  StepFrames(1);
  const Vec2 stopped = o->transform().Position();
  StepSeconds(0.5);
  EXPECT_EQ(o->transform().Position(), stopped);
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint(stopped), circle);  // still there, as a static shape of its own
}

TEST_F(PhysicsBodies, BodyTypeSwitchesAtRuntime) {
  SceneObject* o = Ball({0.0f, 3.0f}, 0.5f, "Ball", BodyType::Static);
  auto* rb = o->GetComponent<Rigidbody2D>();

  StepSeconds(1.0);
  EXPECT_EQ(o->transform().Position(), (Vec2{0.0f, 3.0f}));

  // Half a second of free fall from rest covers 0.5 * 9.81 * 0.25, about 1.23 units, and ends at
  // about 4.9 units per second downwards.
  rb->SetBodyType(BodyType::Dynamic);
  StepSeconds(0.5);
  EXPECT_NEAR(o->transform().Position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.5f, 0.1f);

  // Kinematic: no more gravity, the velocity it had carries on.
  rb->SetBodyType(BodyType::Kinematic);
  // Read after the switch, so it is the velocity the kinematic body carries on with; the fall
  // continues by v.y * 0.5 in the next half second.
  const Vec2 v = rb->Velocity();
  const float y = o->transform().Position().y;
  StepSeconds(0.5);
  EXPECT_NEAR(rb->Velocity().y, v.y, 1e-4f);
  EXPECT_NEAR(o->transform().Position().y, y + v.y * 0.5f, 0.02f);

  rb->SetBodyType(BodyType::Static);
  // Becoming static drops the velocity at once, with no step in between.
  EXPECT_EQ(rb->Velocity(), (Vec2{}));
}

TEST_F(PhysicsBodies, ImpulseChangesVelocityByImpulseOverTheBodysMass) {
  SceneObject* o = Make("o", {});
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetMass(2.0f);
  // A dense collider added in the same frame must not change the mass the body was given.
  o->AddComponent<CircleCollider2D>(0.5f)->SetDensity(10.0f);

  // An impulse of (4, 2) on a mass of 2 gives a velocity of (2, 1), readable before any step. Had
  // the density of 10 set the mass, the result would differ.
  rb->AddImpulse({4.0f, 2.0f});
  EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-4f);

  // With gravity off and no contacts the velocity stays constant, so one second moves the object
  // by (2, 1).
  StepSeconds(1.0);
  EXPECT_NEAR(o->transform().Position().x, 2.0f, 0.02f);
  EXPECT_NEAR(o->transform().Position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsBodies, KinematicMovePositionArrivesInOneStepAndLeavesNoVelocity) {
  SceneObject* o = Ball({0.0f, 0.0f}, 0.5f, "Ball", BodyType::Kinematic);
  auto* rb = o->GetComponent<Rigidbody2D>();
  // The move is carried out by the next step, not by this call. The velocity must be zero
  // afterwards, or the body would drift on past its target.
  rb->MovePosition({1.0f, 0.5f});
  StepFrames(1);
  EXPECT_NEAR(o->transform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o->transform().Position().y, 0.5f, 1e-4f);
  EXPECT_EQ(rb->Velocity(), (Vec2{}));
}

TEST_F(PhysicsBodies, ObjectMovedByCodeIsTeleportedBeforeTheStep) {
  SceneObject* o = Ball({0.0f, 0.0f}, 0.5f);
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  rb->SetVelocity({1.0f, 0.0f});
  // The body first moves under simulation, so the position set next has to win over one that the
  // physics wrote.
  StepFrames(1);
  o->transform().SetPosition({10.0f, 5.0f});
  // A frame lasts 1/60 s, so at 1 unit per second the ball ends 1/60 to the right of the new
  // position.
  StepFrames(1);
  // Moved from where the code put it, keeping its velocity.
  EXPECT_NEAR(o->transform().Position().x, 10.0f + 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(o->transform().Position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsBodies, CloneOfATemplateGetsAnIndependentBodyWithTheTemplatesSettings) {
  SceneObject* crate = engine().CreateTemplate("crate");
  auto* templateBody = crate->AddComponent<Rigidbody2D>();
  templateBody->SetMass(3.0f);
  templateBody->SetGravityScale(0.0f);
  crate->AddComponent<BoxCollider2D>();

  // Both clones start at the origin; b is moved away before any step so that the two crates do not
  // push each other.
  SceneObject* a = engine().Instantiate(*crate);
  SceneObject* b = engine().Instantiate(*crate);
  b->transform().SetPosition({5.0f, 0.0f});
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rbB = b->GetComponent<Rigidbody2D>();

  // A template takes no part in the simulation, so its component holds settings without a body
  // behind it.
  EXPECT_FALSE(templateBody->HasBody());
  ASSERT_TRUE(ra->HasBody());
  ASSERT_TRUE(rbB->HasBody());
  ra->AddImpulse({3.0f, 0.0f});
  EXPECT_NEAR(ra->Velocity().x, 1.0f, 1e-4f);  // the template's mass of 3
  StepSeconds(1.0);
  EXPECT_NEAR(a->transform().Position().x, 1.0f, 0.02f);
  // Compared exactly: the impulse on a must leave b completely untouched.
  EXPECT_EQ(b->transform().Position(), (Vec2{5.0f, 0.0f}));
  EXPECT_EQ(rbB->Velocity(), (Vec2{}));
  EXPECT_EQ(crate->transform().Position(), (Vec2{}));
}

// A pile of balls dropped onto the ground right where the room for contacts is made: what each heard and where
// each came to rest, to the bit.
class BallPile : public PhysicsHarness {
 public:
  // gtest declares TestBody pure virtual, so this empty override is what lets the test below
  // create the fixture directly and call Play on it.
  void TestBody() override {}
  std::vector<std::string> Play(int contactRoom) {
    if (contactRoom > 0) world().ReserveContacts(contactRoom);
    // One log is shared by the whole pile, so the order of reports across balls is compared too.
    std::vector<std::string> seen;
    Ground({4.0f, -0.5f}, {20.0f, 1.0f});
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 12; ++i) {
      // Two rows of six: i = 7 gives x = 0.55 and y = 0.95. The spacing of 0.55 is less than the
      // diameter of 0.6, so neighbours in a row overlap from the start and push apart, making
      // plenty of contacts.
      SceneObject* ball = Ball({0.55f * static_cast<float>(i % 6), 0.3f + 0.65f * static_cast<float>(i / 6)}, 0.3f);
      ball->AddComponent<ContactRecorder>(&seen);
      balls.push_back(ball);
    }
    StepSeconds(2.0);
    for (SceneObject* ball : balls) {
      char where[64];
      // The %a format prints the floats in hexadecimal without rounding, so a difference in the
      // last bit shows up in the text.
      std::snprintf(where, sizeof where, "%a %a", ball->transform().Position().x, ball->transform().Position().y);
      seen.push_back(where);
    }
    return seen;
  }
};

// Each temporary BallPile is destroyed at the end of its own statement, so the two engines never
// exist side by side.
TEST(PhysicsContactRoom, MakingRoomForContactsChangesNothingAStepDoes) {
  const std::vector<std::string> plain = BallPile().Play(0);
  const std::vector<std::string> roomy = BallPile().Play(500);
  EXPECT_EQ(roomy, plain);
}

}  // namespace
}  // namespace ink::test
