/*
 * Forwards each call to the Engine singleton and caches nothing, so a value is what the engine
 * holds at that moment.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace ink {

double Time::GameTime() { return Engine::Instance().Time().gameTime; }
float Time::DeltaTime() { return Engine::Instance().Time().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Instance().Time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Engine::Instance().Time().fixedDeltaTime; }
int64_t Time::FrameCount() { return Engine::Instance().Time().frameCount; }
// The small addition stops rounding error from costing a millisecond: 1000.9999999999 gives 1001,
// not 1000.
int64_t Time::RealTimeMs() {
  return static_cast<int64_t>(std::floor(Engine::Instance().Time().realTime * 1000.0 + 1e-6));
}
int Time::TargetFrameRate() { return Engine::Instance().Time().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Engine::Instance().SetTargetFrameRate(framesPerSecond); }

}  // namespace ink
