#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/navigation/DetourDeleter.h"
#include "platform/navigation/NavShape.h"

struct dtCrowdAgentParams;

namespace ink {

class NavAgent;
class NavObstacle;

// The level's walkable surface and the crowd of agents on it. Put one on an object of the level scene; it
// bakes on the first frame after it is enabled (or earlier, the moment an agent or a query needs it), from its
// bounds, its own obstacle list and the NavObstacle components of its scene. Loading a new level destroys the
// old surface and bakes the new one.
//
// Frame point: the crowd moves once per frame in the engine's late phase (EngineSystem::OnLateFrame, after
// every-frame hooks and routines, before drawing). So a destination set, an agent stopped or an object moved
// by hand in OnUpdate or a routine is taken into account in the same frame, and physics impulses applied
// during the fixed steps are seen before the crowd moves. Changes made by end-of-frame routines are taken on
// the next frame.
//
// Only one surface is current at a time (the last one enabled); agents join the current surface.
class NavigationSurface : public Behaviour {
 public:
  NavigationSurface();
  NavigationSurface(const NavigationSurface& other);  // settings only; the clone bakes its own mesh
  ~NavigationSurface() override;

  // Scene data, read when the surface bakes (SetBounds and AddObstacle also ask for a new bake).
  Vec2 boundsMin{};          // world x-y rectangle the floor covers
  Vec2 boundsMax{};
  float agentRadius = 0.2f;  // clearance kept from obstacles and the bounds' edges, world units
  float cellSize = 0.0f;     // raster cell, world units; 0 picks half the agent's radius
  int maxAgents = 64;        // crowd capacity, fixed at bake time
  std::vector<NavShape> obstacles;  // world footprints given by the level builder, besides NavObstacle components

  static NavigationSurface* Current();

  void SetBounds(Vec2 min, Vec2 max);
  void AddObstacle(NavShape worldShape);
  // Bakes now, reading the settings and the scene's obstacles again. Agents already on the surface stay on it
  // and keep their destinations.
  void Bake();
  bool IsBaked() const { return mesh_ != nullptr; }
  int PolygonCount() const { return polygonCount_; }
  int AgentCount() const { return static_cast<int>(agents_.size()); }
  double LastBakeMilliseconds() const { return lastBakeMs_; }

  // The point of the surface nearest to p, if one lies within maxDistance (0: p itself must be walkable).
  bool SamplePosition(Vec2 p, float maxDistance, Vec2& nearest);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavAgent;

  // The surface joins the frame through this, so it is not itself an EngineSystem (whose hooks would clash
  // with the behaviour's).
  class Driver : public EngineSystem {
   public:
    explicit Driver(NavigationSurface* owner) : owner_(owner) {}
    void OnLateFrame(float dt) override { owner_->Tick(dt); }

   private:
    NavigationSurface* owner_;
  };

  void EnsureBaked() {
    if (needsBake_) Bake();
  }
  void Tick(float dt);
  bool Attach(NavAgent& agent);
  void Detach(NavAgent& agent);
  void ReleaseAll();
  // The nearest point of the mesh to p: first close by, then anywhere on the surface.
  bool Snap(Vec2 p, Vec2& onSurface, uint64_t& ref) const;
  bool ProjectDestination(Vec2 target, Vec2& onSurface, uint64_t& ref);
  void JoinCrowd(NavAgent& agent);
  void Reconcile(NavAgent& agent, Vec2 position);
  void ApplyRequest(NavAgent& agent);
  void Prepare(NavAgent& agent);
  void Finish(NavAgent& agent, float dt);
  void FillParams(const NavAgent& agent, dtCrowdAgentParams& params) const;
  void CollectObstacles();

  static Ref<NavigationSurface> current_;

  Driver driver_;
  NavMeshPtr mesh_;
  NavMeshQueryPtr query_;
  CrowdPtr crowd_;
  std::vector<Ref<NavAgent>> agents_;    // capacity reserved for maxAgents: joining never allocates
  std::vector<NavShape> bakeObstacles_;  // scratch for a bake
  std::vector<NavObstacle*> foundObstacles_;  // scratch for a bake
  std::vector<NavAgent*> foundAgents_;        // scratch for adopting agents
  Vec2 bakedMin_{};                      // bounds of the baked mesh
  Vec2 bakedMax_{};
  int polygonCount_ = 0;
  int capacity_ = 0;                     // maxAgents as of the last bake
  double lastBakeMs_ = 0.0;
  bool needsBake_ = false;
  bool registered_ = false;              // driver_ is in the engine's system list
};

}  // namespace ink
