#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace ink {

class NavigationSurface;

// Moves its object over the current navigation surface, in the x-y plane. While enabled it is a member of the
// surface's crowd; disabling it (or deactivating its object, as pools do) takes it out and clears its path and
// its stopped state, and enabling it again puts it back where its object stands.
//
// The object's transform is the truth: whenever it is found somewhere else than where the agent left it
// (moved by hand, pushed by physics while the agent was stopped), the agent carries on from there. A stopped
// agent never writes its object's position, so a physics body may move it freely.
class NavAgent : public Behaviour {
 public:
  NavAgent() = default;
  NavAgent(const NavAgent& other);  // settings only

  // Settings.
  float speed = 3.5f;             // top speed, world units per second
  float acceleration = 8.0f;      // world units per second squared, for speeding up and braking
  float stoppingDistance = 0.0f;  // the agent brakes to rest this far from its destination
  float radius = 0.2f;            // keeps agents apart from each other
  float angularSpeed = 120.0f;    // degrees per second, when it turns its object
  bool updateRotation = true;     // turn the object's rotation to face the way it moves
  // Kept for scenes that set it: the surface always lies in the x-y plane, so there is no up axis to align
  // and the flag changes nothing.
  bool updateUpAxis = true;

  // Heads for the point of the surface nearest to target (a point off the surface is clamped onto it; when
  // the nearest point cannot be reached, the agent goes as close as the surface allows). False when the agent
  // is not on a baked surface or target is not a finite point. Repeating the same target costs nothing.
  bool SetDestination(Vec2 target);
  Vec2 Destination() const { return destination_; }  // the clamped point; meaningful while HasPath()

  // A stopped agent halts at once (no braking) and keeps its destination; a destination set while stopped
  // waits for Resume. Resume plans again from wherever the object now stands.
  void Stop();
  void Resume();
  void SetStopped(bool stopped) { stopped ? Stop() : Resume(); }
  bool IsStopped() const { return stopped_; }
  // Forgets the destination; the agent brakes to rest.
  void ResetPath();

  // A destination is set (kept while stopped, dropped by ResetPath, on disable and when the surface goes).
  bool HasPath() const { return hasDestination_; }
  Vec2 Velocity() const { return stopped_ || crowdIndex_ < 0 ? Vec2{} : velocity_; }
  // Along the path; 0 without a path. Before the path is planned, the straight distance.
  float RemainingDistance() const { return hasDestination_ ? remaining_ : 0.0f; }
  // A member of a baked surface's crowd.
  bool IsOnSurface() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSurface;
  void ClearRuntime();

  Ref<NavigationSurface> surface_;
  int crowdIndex_ = -1;
  uint64_t destinationRef_ = 0;  // polygon of destination_ on the current mesh; 0 when it must be looked up
  Vec2 requested_{};             // the raw point last asked for
  Vec2 destination_{};
  Vec2 velocity_{};
  Vec2 syncedFrom_{};            // where the object stood when the crowd last matched it
  float remaining_ = 0.0f;
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool requestDirty_ = false;    // the crowd has not been told the latest destination / stop / reset
  bool resync_ = false;          // match the crowd to the object even if it seems unmoved
  bool live_ = false;            // between OnEnable and OnDisable
};

}  // namespace ink
