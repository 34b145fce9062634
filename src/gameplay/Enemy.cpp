/*
 * Steers a bee by setting goals for its navigation agent and interrupting them with knock-backs.
 * InitAgent picks a dog and a first goal near it, SetDestinationToTarget turns the bee on the dog
 * a second later, and OnUpdate turns the head and renews the chase when the agent has all but
 * stopped. Contacts with strokes and dogs start Knockback, which halts the agent, pushes the body
 * and then sets a new goal; water returns the bee to the pool. The flags isFindDog, isKnockedBack,
 * isFindRandomPoint and isPauseBee decide which of these may steer.
 */
#include "gameplay/Enemy.h"

#include <cmath>

#include "gameplay/DogController.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LinesDrawer.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Rigidbody2D.h"
#include "pool/DieVFX.h"
#include "pool/SimplePool.h"
#include "scene/Tags.h"

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;

// Turns from `from` towards `to` (degrees) by the fraction t along the shorter way, as a 2D slerp does.
float TurnTowards(float from, float to, float t) {
  // Wrapping the difference into -180 to 180 picks the shorter way: from 350 to 10 gives -340,
  // then 20, so t = 0.25 ends at 355.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta * t;
}
}  // namespace

void Enemy::VisitRefs(RefVisitor& refs) {
  GameUnit::VisitRefs(refs);
  refs(agent, rb2D, headTrans, targetTransform, _dog);
}

void Enemy::SetDestination(Vec2 p) {
  if (NavAgent* a = agent.Get()) a->SetDestination(p);
}

void Enemy::InitAgent() {
  if (NavAgent* a = agent.Get()) {
    a->SetEnabled(true);
    a->updateRotation = false;
    a->updateUpAxis = false;
  }
  GameDrawController* c = GameDrawController::GetInstance();
  DogController* dog = c ? c->GetDogRandom() : nullptr;
  _dog = dog;
  targetTransform = dog ? &dog->Owner() : nullptr;
  if (dog) {
    // The first goal may lie up to 7 units from the dog on either axis, which spreads out bees
    // that leave the same hive.
    const float rx = Random::Range(-7.0f, 7.0f);
    const float ry = Random::Range(-7.0f, 7.0f);
    SetDestination(dog->transform().Position() + Vec2{rx, ry});
  }
  StartRoutine(SetDestinationToTarget());
}

void Enemy::MakeRoutinesAhead(std::vector<Routine>& routines) {
  // Its first chase, and two knock-backs: a new hit may land while the last one is settling.
  routines.push_back(SetDestinationToTarget());
  routines.push_back(Knockback({}));
  routines.push_back(Knockback({}));
}

Routine Enemy::SetDestinationToTarget() {
  co_await WaitForSeconds(1.0);
  // Set even during a knock-back, so that OnUpdate can take up the chase once it has ended.
  isFindDog = true;
  if (!isKnockedBack)
    if (SceneObject* target = targetTransform.Get()) SetDestination(target->transform().Position());
}

void Enemy::OnUpdate() {
  SceneObject* target = targetTransform.Get();
  if (!target) return;
  NavAgent* a = agent.Get();

  if (!isPauseBee) {
    bool hasWay = false;
    Vec2 way{};
    if (isFindDog && !isFindRandomPoint) {
      way = target->transform().Position() - transform().Position();
      hasWay = true;
    } else if (!isKnockedBack && a) {
      way = a->Velocity();
      hasWay = true;
    }
    if (hasWay)
      if (SceneObject* head = headTrans.Get()) {
        const float targetDegrees = std::atan2(way.y, way.x) * 180.0f / kPi;
        // The cap at 1 keeps a long frame from turning the head past its target; at 60 frames a
        // second t is about 0.25.
        const float t = std::min(Time::DeltaTime() * 15.0f, 1.0f);
        head->transform().SetRotation(TurnTowards(head->transform().Rotation(), targetDegrees, t));
      }
  }

  if (isFindDog && !isKnockedBack && !isPauseBee && a && a->Velocity().Length() <= 0.1f)
    SetDestination(target->transform().Position());
}

void Enemy::OnCollisionEnter(const Contact2D& contact) {
  if (contact.otherTag == Tags::kLineProtect) {
    if (isKnockedBack) return;
    StartRoutine(Knockback(Random::InsideUnitSphere()));
    if (DogController* dog = _dog.Get())
      if (dog->stateDog == StateDog::Idle) dog->ChangeAnixousState();
  } else if (contact.otherTag == Tags::kDog) {
    if (isKnockedBack) return;
    SceneObject* other = contact.other.Get();
    DogController* touched = other ? other->GetComponent<DogController>() : nullptr;
    StartRoutine(Knockback(Random::InsideUnitSphere()));
    if (GameDrawController* c = GameDrawController::GetInstance())
      if (!c->isLoss) c->isLoss = true;
    if (touched && touched->stateDog != StateDog::Hit) touched->ChangeHitState();
  } else if (contact.otherTag == Tags::kWater) {
    HitWater();
  }
}

void Enemy::OnTriggerEnter(const Contact2D& contact) {
  if (contact.otherTag == Tags::kWater) HitWater();
}

void Enemy::HitWater() {
  SimplePool::Spawn<DieVFX>(PoolType::BeeDieVFX, transform().Position(), 0.0f);
  SimplePool::Despawn(this);
}

Routine Enemy::Knockback(Vec3 direction) {
  NavAgent* a = agent.Get();
  Rigidbody2D* body = rb2D.Get();
  if (isPauseBee) {
    if (body) body->SetVelocity({});
    if (a) {
      a->Stop();
      a->ResetPath();
    }
    co_return;
  }
  isKnockedBack = true;
  co_await EndOfFrame{};
  // The agent and the body are looked up again after the waits, as either may have gone meanwhile.
  // The agent is halted and its path dropped before the impulse, so that it does not steer against
  // the push.
  if ((a = agent.Get())) a->Stop();
  co_await EndOfFrame{};
  if ((a = agent.Get())) a->ResetPath();
  co_await EndOfFrame{};
  direction.z = 0.0f;
  const float r = Random::Range(0.1f, 1.0f);
  if ((body = rb2D.Get())) body->AddImpulse(Vec2{direction.x, direction.y} * knockbackForce * r);
  co_await WaitForSeconds(knockbackDuration);

  const Vec3 u = Random::InsideUnitSphere();
  const Vec2 flat{u.x, u.y};
  // Normalising the flat part leaves only the direction, so the factor below alone sets the
  // distance; a vector of nearly no length becomes zero rather than being divided.
  const Vec2 d = flat.Length() > 0.00001f ? flat.Normalized() : Vec2{};
  Vec2 destination{};
  // Goals alternate: one knock-back sends the bee 1 to 3 radii away from a point on a stroke, the
  // next to within one radius of its dog.
  if (isFindRandomPoint) {
    const Vec2 dogAt = targetTransform ? targetTransform->transform().Position() : transform().Position();
    destination = dogAt + d * Random::Range(0.0f, radius);
    isFindRandomPoint = false;
  } else {
    GameDrawController* c = GameDrawController::GetInstance();
    LinesDrawer* drawer = c ? c->linesDrawer.Get() : nullptr;
    const Vec2 onStroke = drawer ? drawer->GetPosRandomPoint() : transform().Position();
    destination = onStroke + d * radius * Random::Range(1.0f, 3.0f);
    isFindRandomPoint = true;
  }
  isKnockedBack = false;
  co_await EndOfFrame{};
  if ((body = rb2D.Get())) body->SetVelocity({});
  co_await EndOfFrame{};
  if ((a = agent.Get())) a->Resume();
  co_await EndOfFrame{};
  SetDestination(destination);
}

void Enemy::PauseAgentBee() {
  // Routines go first: a Knockback left waiting would otherwise resume the agent and give it a new
  // goal after the pause.
  StopAllRoutines();
  isPauseBee = true;
  if (Rigidbody2D* body = rb2D.Get()) body->SetVelocity({});
  if (NavAgent* a = agent.Get()) a->ResetPath();
}

}  // namespace ink
