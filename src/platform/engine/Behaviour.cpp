/*
 * Passes a behaviour's enabled changes and routine calls on to the scene graph its owner belongs
 * to. Without a graph, the stop calls do nothing and a start gives back an empty id.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"

namespace ink {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject& owner = Owner();
  // The flag is already stored by now, so a template or an object outside a graph keeps the
  // setting though no graph is told.
  if (owner.Graph() && !owner.IsTemplate() && IsAlive()) owner.Graph()->OnEnabledChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && IsAlive() && Owner().ActiveInHierarchy(); }

RoutineId Behaviour::StartRoutine(Routine routine) {
  SceneObject& owner = Owner();
  if (!owner.Graph() || !IsAlive() || !owner.ActiveInHierarchy()) {
    // Dropping the routine destroys its frame without running it.
    Log::Warning("Routine not started: object '" + owner.Name() + "' is inactive");
    return {};
  }
  return owner.Graph()->Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
  if (Owner().Graph()) Owner().Graph()->Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
  if (Owner().Graph()) Owner().Graph()->Routines().StopAll(this);
}

}  // namespace ink
