#include "platform/navigation/NavAgent.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/navigation/NavigationSurface.h"

namespace ink {

namespace {
// A game may ask for the same point every frame; closer than this it is the same point.
constexpr float kSameTarget = 1e-4f;
}  // namespace

NavAgent::NavAgent(const NavAgent& other)
    : Behaviour(other),
      speed(other.speed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      angularSpeed(other.angularSpeed),
      updateRotation(other.updateRotation),
      updateUpAxis(other.updateUpAxis) {}

void NavAgent::ClearRuntime() {
  destinationRef_ = 0;
  velocity_ = {};
  remaining_ = 0.0f;
  hasDestination_ = false;
  stopped_ = false;
  requestDirty_ = false;
  resync_ = false;
}

void NavAgent::OnEnable() {
  live_ = true;
  ClearRuntime();
  if (NavigationSurface* surface = NavigationSurface::Current()) surface->Attach(*this);
}

void NavAgent::OnDisable() {
  live_ = false;
  if (NavigationSurface* surface = surface_.Get()) surface->Detach(*this);
  surface_.Reset();
  crowdIndex_ = -1;
  ClearRuntime();
}

bool NavAgent::SetDestination(Vec2 target) {
  NavigationSurface* surface = surface_.Get();
  if (!surface || !live_ || !std::isfinite(target.x) || !std::isfinite(target.y)) return false;
  if (hasDestination_ && destinationRef_ != 0 && Vec2::Distance(target, requested_) <= kSameTarget) return true;
  Vec2 onSurface;
  uint64_t ref = 0;
  // May bake the surface, which puts this agent into the new crowd.
  if (!surface->ProjectDestination(target, onSurface, ref) || !IsOnSurface()) return false;
  requested_ = target;
  destination_ = onSurface;
  destinationRef_ = ref;
  hasDestination_ = true;
  requestDirty_ = true;
  remaining_ = Vec2::Distance(transform().Position(), onSurface);
  return true;
}

void NavAgent::Stop() {
  if (stopped_) return;
  stopped_ = true;
  requestDirty_ = true;
  velocity_ = {};
}

void NavAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  requestDirty_ = true;
  resync_ = true;  // it may have been pushed around while stopped
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  destinationRef_ = 0;
  remaining_ = 0.0f;
  requestDirty_ = true;
}

}  // namespace ink
