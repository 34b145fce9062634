/*
 * Forwards game code's draws to the generator held by the Engine instance. Callers share one
 * sequence, so adding or removing a draw changes the values that later callers get for the same
 * seed.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace ink {

int Random::Range(int min, int maxExclusive) { return Engine::Instance().Rng().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Engine::Instance().Rng().Range(min, maxInclusive); }
float Random::Value() { return Engine::Instance().Rng().Value(); }
Vec3 Random::InsideUnitSphere() { return Engine::Instance().Rng().InsideUnitSphere(); }
Vec2 Random::InsideUnitCircle() { return Engine::Instance().Rng().InsideUnitCircle(); }

}  // namespace ink
