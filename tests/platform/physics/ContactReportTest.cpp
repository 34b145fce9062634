#include <gtest/gtest.h>

#include "PhysicsHarness.h"
#include "platform/physics/EdgeCollider2D.h"

namespace ink::test {
namespace {

using PhysicsContacts = PhysicsHarness;
using Log = std::vector<std::string>;

TEST_F(PhysicsContacts, TriggerEnterAndExitReachBothObjectsWithTheOthersTag) {
  Log waterLog, dogLog;
  SceneObject* water = Make("water", {0.0f, 0.0f}, "Water");
  water->AddComponent<BoxCollider2D>(Vec2{4.0f, 1.0f})->SetTrigger(true);
  auto* waterRecorder = water->AddComponent<ContactRecorder>(&waterLog);
  SceneObject* dog = Ball({0.0f, 2.0f}, 0.25f, "Dog");
  auto* dogRecorder = dog->AddComponent<ContactRecorder>(&dogLog);

  StepSeconds(0.55);  // into the water, not yet out of it
  EXPECT_EQ(dogLog, (Log{"triggerEnter:Water"}));
  EXPECT_EQ(waterLog, (Log{"triggerEnter:Dog"}));
  EXPECT_EQ(dogRecorder->Last().other.Get(), water);
  EXPECT_EQ(waterRecorder->Last().other.Get(), dog);

  StepSeconds(1.0);  // a trigger stops nothing: the dog falls through and out
  EXPECT_EQ(dogLog, (Log{"triggerEnter:Water", "triggerExit:Water"}));
  EXPECT_EQ(waterLog, (Log{"triggerEnter:Dog", "triggerExit:Dog"}));
  EXPECT_LT(dog->transform().Position().y, -1.0f);
}

TEST_F(PhysicsContacts, CollisionIsReportedAfterTheStepWithNormalsFacingTheOther) {
  Log groundLog, ballLog;
  Ground({0.0f, 0.0f}, {10.0f, 1.0f})->AddComponent<ContactRecorder>(&groundLog);
  SceneObject* ball = Ball({0.0f, 1.5f}, 0.5f);
  auto* ballRecorder = ball->AddComponent<ContactRecorder>(&ballLog);
  auto* groundRecorder = engine().FindByName("ground")->GetComponent<ContactRecorder>();

  StepSeconds(1.0);
  EXPECT_EQ(ballLog, (Log{"collisionEnter:Ground"}));
  EXPECT_EQ(groundLog, (Log{"collisionEnter:Ball"}));
  const Contact2D& b = ballRecorder->Last();
  EXPECT_NEAR(b.normal.y, -1.0f, 1e-3f);  // from the ball towards the ground
  EXPECT_NEAR(groundRecorder->Last().normal.y, 1.0f, 1e-3f);
  EXPECT_GT(b.relativeVelocity.y, 1.0f);  // the ground's velocity minus the falling ball's
  EXPECT_NEAR(b.point.x, 0.0f, 0.01f);
  EXPECT_NEAR(b.point.y, 0.5f, 0.02f);
}

// What a behaviour does to its own object from inside its collision report.
enum class Reaction { DestroyImmediate, DestroyAtEndOfFrame, TurnStaticAndHide, AddCollider };

class Reactor : public Behaviour {
 public:
  explicit Reactor(Reaction reaction) : reaction_(reaction) {}
  void OnCollisionEnter(const Contact2D&) override {
    SceneObject& self = Owner();
    switch (reaction_) {
      case Reaction::DestroyImmediate: Engine::Instance().DestroyImmediate(&self); break;
      case Reaction::DestroyAtEndOfFrame: Engine::Instance().Destroy(&self); break;
      case Reaction::TurnStaticAndHide:
        self.SetActive(false);
        self.GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
        break;
      case Reaction::AddCollider: self.AddComponent<CircleCollider2D>(0.3f); break;
    }
  }

 private:
  Reaction reaction_;
};

struct ReactionCase {
  Reaction reaction;
  bool ballSurvives;
  bool ballHearsEnter;  // its recorder comes after the reactor
  bool groundHearsExit;
};

class PhysicsContactReactions : public PhysicsHarness, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(PhysicsContactReactions, ChangesMadeInsideAReportAreAppliedSafely) {
  const ReactionCase& c = GetParam();
  Log groundLog, ballLog;
  Ground({0.0f, 0.0f}, {10.0f, 1.0f})->AddComponent<ContactRecorder>(&groundLog);
  SceneObject* ball = Ball({0.0f, 1.5f}, 0.5f);
  ball->AddComponent<Reactor>(c.reaction);
  ball->AddComponent<ContactRecorder>(&ballLog);  // after the reactor: a destroyed ball must not reach it
  Ref<SceneObject> ballRef = ball;

  StepSeconds(2.0);

  EXPECT_EQ(static_cast<bool>(ballRef), c.ballSurvives);
  Log expected{"collisionEnter:Ball"};
  if (c.groundHearsExit) expected.push_back("collisionExit:Ball");
  EXPECT_EQ(groundLog, expected);
  EXPECT_EQ(ballLog, c.ballHearsEnter ? Log{"collisionEnter:Ground"} : Log{});
  if (c.reaction == Reaction::AddCollider) {
    std::vector<CircleCollider2D*> circles;
    ball->GetComponents(circles);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_TRUE(circles[1]->IsBuilt());
    EXPECT_EQ(circles[1]->AttachedRigidbody(), ball->GetComponent<Rigidbody2D>());
  }
}

INSTANTIATE_TEST_SUITE_P(PhysicsReactions, PhysicsContactReactions,
                         ::testing::Values(ReactionCase{Reaction::DestroyImmediate, false, false, true},
                                           // Destroyed at the end of the frame: still there for this dispatch.
                                           ReactionCase{Reaction::DestroyAtEndOfFrame, false, true, true},
                                           // Inactive objects hear nothing more.
                                           ReactionCase{Reaction::TurnStaticAndHide, true, false, true},
                                           ReactionCase{Reaction::AddCollider, true, true, false}));

TEST_F(PhysicsContacts, AColliderMadeOfManyFixturesReportsOnceWhenTouchedAndOnceWhenLeft) {
  Log ballLog;
  // Landing on the joint: two segments and the round cap between them touch the ball at once.
  Make("line", {}, "LineProtect")
      ->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}}, 0.1f);
  SceneObject* ball = Ball({0.0f, 1.0f}, 0.2f);
  ball->AddComponent<ContactRecorder>(&ballLog);
  StepSeconds(1.0);
  EXPECT_EQ(ballLog, (Log{"collisionEnter:LineProtect"}));

  ball->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 5.0f});
  StepSeconds(0.3);
  EXPECT_EQ(ballLog, (Log{"collisionEnter:LineProtect", "collisionExit:LineProtect"}));
}

TEST_F(PhysicsContacts, EdgeColliderGrowingPointByPointKeepsItsContacts) {
  Log restingLog;
  SceneObject* line = Make("line", {}, "LineProtect");
  line->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  auto* edge = line->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1.0f, 0.0f}, {0.0f, 0.0f}}, 0.1f);
  SceneObject* resting = Ball({-0.5f, 0.5f}, 0.2f);
  resting->AddComponent<ContactRecorder>(&restingLog);
  // Held in the air until the line has grown underneath it.
  SceneObject* late = Ball({3.0f, 0.5f}, 0.2f, "Ball", BodyType::Static);
  StepSeconds(1.0);
  ASSERT_EQ(restingLog, (Log{"collisionEnter:LineProtect"}));

  // The stroke grows the way the drawer feeds it: the whole point list again, one point longer each frame.
  std::vector<Vec2> points = edge->Points();
  for (int i = 1; i <= 40; ++i) {
    points.push_back({0.1f * static_cast<float>(i), 0.0f});
    edge->SetPoints(points);
    StepFrames(1);
  }
  EXPECT_EQ(restingLog, (Log{"collisionEnter:LineProtect"}));  // no exit and enter again while growing
  EXPECT_NEAR(resting->transform().Position().y, 0.3f, 0.02f);

  late->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Dynamic);
  StepSeconds(1.0);
  EXPECT_NEAR(late->transform().Position().y, 0.3f, 0.02f);  // caught by the newest segments
}

}  // namespace
}  // namespace ink::test
