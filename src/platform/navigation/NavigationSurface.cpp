#include "platform/navigation/NavigationSurface.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavObstacle.h"

namespace ink {

namespace {

constexpr int kMaxCrowd = 1024;
constexpr int kQueryNodes = 2048;
constexpr float kNearReach = 1.0f;        // first, cheap search box around a point (half size)
constexpr float kHalfHeight = 1.0f;       // the floor is at y = 0
constexpr float kMovedEpsilon = 1e-3f;    // an object this far from where the agent left it was moved
constexpr float kSlideReach = 1.0f;       // moves up to this long slide the agent's path along
constexpr float kSlideTolerance = 1e-2f;
constexpr float kBrakeShare = 0.8f;       // brake on a gentler curve than the top deceleration: margin for lag
constexpr float kMinTurnSpeed = 0.05f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kSeparationWeight = 1.0f;
constexpr float kNeighbourReach = 6.0f;   // radii: how far an agent looks for others to keep apart from

// Every agent uses all walkable polygons.
const dtQueryFilter& Filter() {
  static const dtQueryFilter filter;
  return filter;
}

void ToDetour(Vec2 p, float (&out)[3]) {
  out[0] = p.x;
  out[1] = 0.0f;
  out[2] = p.y;
}

Vec2 FromDetour(const float* v) { return {v[0], v[2]}; }

// Where the crowd's path for this agent ends, measured along the corners it steers by.
float PathRemaining(const dtCrowdAgent& ag, Vec2 destination) {
  Vec2 at = FromDetour(ag.npos);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return Vec2::Distance(at, destination);  // not planned yet
  float d = 0.0f;
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vec2 c = FromDetour(&ag.cornerVerts[i * 3]);
    d += Vec2::Distance(at, c);
    at = c;
  }
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
    d += Vec2::Distance(at, FromDetour(ag.corridor.getTarget()));
  return d;
}

void TurnTowards(Transform& t, Vec2 velocity, float maxStep) {
  if (velocity.Length() < kMinTurnSpeed) return;
  const float current = t.Rotation();
  const float target = std::atan2(velocity.y, velocity.x) * kRadToDeg;
  const float delta = std::remainder(target - current, 360.0f);
  t.SetRotation(current + std::clamp(delta, -maxStep, maxStep));
}

}  // namespace

Ref<NavigationSurface> NavigationSurface::current_;

NavigationSurface::NavigationSurface() : driver_(this) {}

NavigationSurface::NavigationSurface(const NavigationSurface& other)
    : Behaviour(other),
      boundsMin(other.boundsMin),
      boundsMax(other.boundsMax),
      agentRadius(other.agentRadius),
      cellSize(other.cellSize),
      maxAgents(other.maxAgents),
      obstacles(other.obstacles),
      driver_(this) {}

NavigationSurface::~NavigationSurface() {
  // OnDisable has normally run; this covers a surface freed without it.
  if (registered_ && Engine::Exists()) Engine::Instance().RemoveSystem(&driver_);
}

NavigationSurface* NavigationSurface::Current() { return current_.Get(); }

void NavigationSurface::SetBounds(Vec2 min, Vec2 max) {
  boundsMin = min;
  boundsMax = max;
  needsBake_ = IsActiveAndEnabled();
}

void NavigationSurface::AddObstacle(NavShape worldShape) {
  obstacles.push_back(std::move(worldShape));
  needsBake_ = IsActiveAndEnabled();
}

void NavigationSurface::OnEnable() {
  NavigationSurface* previous = current_.Get();
  if (previous && previous != this) {
    Log::Warning("Navigation: surface '" + Owner().Name() + "' takes over from '" + previous->Owner().Name() + "'");
    previous->ReleaseAll();
  }
  current_ = this;
  if (!registered_ && Engine::Exists()) {
    Engine::Instance().AddSystem(&driver_);
    registered_ = true;
  }
  capacity_ = std::clamp(maxAgents, 1, kMaxCrowd);
  agents_.reserve(static_cast<size_t>(capacity_));
  needsBake_ = true;
  // Agents enabled before the surface (a scene builds in creation order) join now.
  if (!Engine::Exists()) return;
  foundAgents_.clear();
  Engine::Instance().FindObjectsOfType(foundAgents_);
  for (NavAgent* agent : foundAgents_)
    if (agent->live_ && !agent->surface_) Attach(*agent);
  foundAgents_.clear();
}

void NavigationSurface::OnDisable() {
  ReleaseAll();
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  polygonCount_ = 0;
  needsBake_ = false;
  if (registered_ && Engine::Exists()) Engine::Instance().RemoveSystem(&driver_);
  registered_ = false;
  if (current_ == Ref<NavigationSurface>(this)) current_.Reset();
}

void NavigationSurface::ReleaseAll() {
  for (Ref<NavAgent>& ref : agents_) {
    NavAgent* agent = ref.Get();
    if (!agent) continue;
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->removeAgent(agent->crowdIndex_);
    agent->surface_.Reset();
    agent->crowdIndex_ = -1;
    agent->destinationRef_ = 0;
    agent->hasDestination_ = false;
    agent->velocity_ = {};
  }
  agents_.clear();
}

void NavigationSurface::CollectObstacles() {
  bakeObstacles_.clear();
  bakeObstacles_.insert(bakeObstacles_.end(), obstacles.begin(), obstacles.end());
  if (!Engine::Exists()) return;
  foundObstacles_.clear();
  Engine::Instance().FindObjectsOfType(foundObstacles_);
  const int scene = Owner().SceneHandle();
  for (NavObstacle* obstacle : foundObstacles_)
    if (obstacle->Owner().SceneHandle() == scene) bakeObstacles_.push_back(obstacle->WorldShape());
  foundObstacles_.clear();
}

void NavigationSurface::Bake() {
  needsBake_ = false;
  const auto start = std::chrono::steady_clock::now();

  // The old crowd goes first: every agent's slot and polygon refs belong to it.
  for (Ref<NavAgent>& ref : agents_) {
    if (NavAgent* agent = ref.Get()) {
      agent->crowdIndex_ = -1;
      agent->destinationRef_ = 0;
    }
  }
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  polygonCount_ = 0;

  CollectObstacles();
  NavMeshBuilder::Input input;
  input.boundsMin = boundsMin;
  input.boundsMax = boundsMax;
  input.agentRadius = agentRadius;
  input.cellSize = cellSize;
  input.obstacles = bakeObstacles_;
  NavMeshBuilder::Result built = NavMeshBuilder::Build(input);
  bakeObstacles_.clear();

  std::string error = built.error;
  if (built.mesh) {
    NavMeshQueryPtr query(dtAllocNavMeshQuery());
    CrowdPtr crowd(dtAllocCrowd());
    capacity_ = std::clamp(maxAgents, 1, kMaxCrowd);
    // The crowd sizes its neighbour grid from this: about one cell per neighbour query keeps lookups cheap.
    const float crowdRadius = std::max(agentRadius, 0.05f) * kNeighbourReach / 3.0f;
    if (!query || dtStatusFailed(query->init(built.mesh.get(), kQueryNodes))) {
      error = "the mesh query could not be set up";
    } else if (!crowd || !crowd->init(capacity_, crowdRadius, built.mesh.get())) {
      error = "the crowd could not be set up";
    } else {
      mesh_ = std::move(built.mesh);
      query_ = std::move(query);
      crowd_ = std::move(crowd);
      polygonCount_ = built.polygonCount;
      bakedMin_ = boundsMin;
      bakedMax_ = boundsMax;
    }
  }
  lastBakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  if (!crowd_) {
    Log::Error("Navigation: surface '" + Owner().Name() + "' not baked: " + error + "; its agents will not move");
    for (Ref<NavAgent>& ref : agents_)
      if (NavAgent* agent = ref.Get()) agent->hasDestination_ = false;
    return;
  }
  Log::Info("Navigation: surface '" + Owner().Name() + "' baked, " + std::to_string(polygonCount_) + " polygons");

  if (static_cast<int>(agents_.size()) > capacity_) {
    Log::Warning("Navigation: surface '" + Owner().Name() + "' holds " + std::to_string(capacity_) +
                 " agents; the others leave it");
    for (size_t i = static_cast<size_t>(capacity_); i < agents_.size(); ++i) {
      if (NavAgent* agent = agents_[i].Get()) {
        agent->surface_.Reset();
        agent->hasDestination_ = false;
      }
    }
    agents_.resize(static_cast<size_t>(capacity_));
  }
  agents_.reserve(static_cast<size_t>(capacity_));
  for (Ref<NavAgent>& ref : agents_)
    if (NavAgent* agent = ref.Get()) JoinCrowd(*agent);
}

bool NavigationSurface::Attach(NavAgent& agent) {
  if (agent.surface_ == Ref<NavigationSurface>(this)) return true;
  if (static_cast<int>(agents_.size()) >= capacity_) {
    Log::Warning("Navigation: surface '" + Owner().Name() + "' is full (" + std::to_string(capacity_) +
                 " agents); '" + agent.Owner().Name() + "' will not move");
    return false;
  }
  agents_.push_back(&agent);
  agent.surface_ = this;
  agent.crowdIndex_ = -1;
  agent.destinationRef_ = 0;
  if (crowd_) JoinCrowd(agent);
  return true;
}

void NavigationSurface::Detach(NavAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  std::erase(agents_, Ref<NavAgent>(&agent));
  agent.surface_.Reset();
  agent.crowdIndex_ = -1;
  agent.destinationRef_ = 0;
}

bool NavigationSurface::Snap(Vec2 p, Vec2& onSurface, uint64_t& ref) const {
  if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  float centre[3];
  ToDetour(p, centre);
  const float nearBox[3] = {kNearReach, kHalfHeight, kNearReach};
  dtPolyRef found = 0;
  float nearest[3] = {};
  query_->findNearestPoly(centre, nearBox, &Filter(), &found, nearest);
  if (!found) {
    // Far off: a box from p that reaches over the whole surface.
    const float farBox[3] = {
        std::max(std::fabs(p.x - bakedMin_.x), std::fabs(p.x - bakedMax_.x)) + kNearReach, kHalfHeight,
        std::max(std::fabs(p.y - bakedMin_.y), std::fabs(p.y - bakedMax_.y)) + kNearReach};
    query_->findNearestPoly(centre, farBox, &Filter(), &found, nearest);
  }
  if (!found) return false;
  onSurface = FromDetour(nearest);
  ref = found;
  return true;
}

bool NavigationSurface::ProjectDestination(Vec2 target, Vec2& onSurface, uint64_t& ref) {
  EnsureBaked();
  return Snap(target, onSurface, ref);
}

bool NavigationSurface::SamplePosition(Vec2 p, float maxDistance, Vec2& nearest) {
  EnsureBaked();
  if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.y) || !(maxDistance >= 0.0f)) return false;
  float centre[3];
  ToDetour(p, centre);
  const float reach = std::max(maxDistance, 1e-3f);
  const float box[3] = {reach, kHalfHeight, reach};
  dtPolyRef found = 0;
  float point[3] = {};
  query_->findNearestPoly(centre, box, &Filter(), &found, point);
  if (!found) return false;
  const Vec2 q = FromDetour(point);
  if (Vec2::Distance(p, q) > maxDistance + 1e-4f) return false;
  nearest = q;
  return true;
}

void NavigationSurface::FillParams(const NavAgent& agent, dtCrowdAgentParams& params) const {
  const float acceleration = std::max(0.0f, agent.acceleration);
  float top = std::max(0.0f, agent.speed);
  if (agent.hasDestination_ && !agent.stopped_) {
    // Brake so as to come to rest at the stopping distance rather than at the point itself.
    const float slack = agent.remaining_ - std::max(0.0f, agent.stoppingDistance);
    top = std::min(top, slack > 0.0f ? std::sqrt(2.0f * kBrakeShare * acceleration * slack) : 0.0f);
  }
  const float r = std::max(0.01f, agent.radius);
  params = dtCrowdAgentParams{};
  params.radius = r;
  params.height = 1.0f;
  params.maxAcceleration = acceleration;
  params.maxSpeed = top;
  params.collisionQueryRange = r * kNeighbourReach;
  params.pathOptimizationRange = r * 30.0f;
  // No velocity-sampling avoidance: it treats the surface's edges as walls to keep clear of, so an agent would
  // stall short of any point near an edge (a dog by the level's border). Separation and the crowd's overlap
  // resolution keep agents apart, for a fraction of the cost.
  params.separationWeight = kSeparationWeight;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = nullptr;
}

void NavigationSurface::JoinCrowd(NavAgent& agent) {
  const Vec2 p = agent.transform().Position();
  Vec2 q;
  uint64_t ref = 0;
  if (!Snap(p, q, ref)) return;
  dtCrowdAgentParams params;
  FillParams(agent, params);
  float pos[3];
  ToDetour(q, pos);
  const int index = crowd_->addAgent(pos, &params);
  if (index < 0) {
    Log::Warning("Navigation: no room in the crowd for '" + agent.Owner().Name() + "'");
    return;
  }
  agent.crowdIndex_ = index;
  agent.syncedFrom_ = p;
  agent.resync_ = false;
  agent.requestDirty_ = true;
}

void NavigationSurface::Reconcile(NavAgent& agent, Vec2 p) {
  agent.resync_ = false;
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  float target[3];
  ToDetour(p, target);
  if (ag->state == DT_CROWDAGENT_STATE_WALKING && Vec2::Distance(FromDetour(ag->npos), p) <= kSlideReach) {
    // A nudge (a physics push, a small correction): slide along the surface and keep the planned path.
    ag->corridor.movePosition(target, query_.get(), &Filter());
    const float* slid = ag->corridor.getPos();
    if (Vec2::Distance(FromDetour(slid), p) <= kSlideTolerance) {
      dtVcopy(ag->npos, slid);
      agent.syncedFrom_ = p;
      return;
    }
  }
  // A jump, or a move the surface does not allow (through a wall, off the edge): start again at the nearest
  // point of the surface and plan afresh from there.
  Vec2 q;
  uint64_t ref = 0;
  if (!Snap(p, q, ref)) return;
  float velocity[3];
  dtVcopy(velocity, ag->vel);
  dtCrowdAgentParams params;
  FillParams(agent, params);
  crowd_->removeAgent(agent.crowdIndex_);
  float pos[3];
  ToDetour(q, pos);
  agent.crowdIndex_ = crowd_->addAgent(pos, &params);  // the slot just freed makes room
  if (agent.crowdIndex_ < 0) return;
  if (!agent.stopped_) dtVcopy(crowd_->getEditableAgent(agent.crowdIndex_)->vel, velocity);
  agent.syncedFrom_ = p;
  agent.requestDirty_ = true;
}

void NavigationSurface::ApplyRequest(NavAgent& agent) {
  agent.requestDirty_ = false;
  const int index = agent.crowdIndex_;
  if (agent.stopped_ || !agent.hasDestination_) {
    crowd_->resetMoveTarget(index);
    return;
  }
  if (agent.destinationRef_ == 0 || !query_->isValidPolyRef(static_cast<dtPolyRef>(agent.destinationRef_), &Filter())) {
    Vec2 q;
    uint64_t ref = 0;
    if (!Snap(agent.requested_, q, ref)) {
      agent.hasDestination_ = false;
      crowd_->resetMoveTarget(index);
      return;
    }
    agent.destination_ = q;
    agent.destinationRef_ = ref;
  }
  float pos[3];
  ToDetour(agent.destination_, pos);
  crowd_->requestMoveTarget(index, static_cast<dtPolyRef>(agent.destinationRef_), pos);
}

void NavigationSurface::Prepare(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) JoinCrowd(agent);
  if (agent.crowdIndex_ < 0) return;
  const Vec2 p = agent.transform().Position();
  if (agent.resync_ || Vec2::Distance(p, agent.syncedFrom_) > kMovedEpsilon) Reconcile(agent, p);
  if (agent.crowdIndex_ < 0) return;
  if (agent.requestDirty_) ApplyRequest(agent);
  dtCrowdAgentParams params;
  FillParams(agent, params);
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  if (agent.stopped_) {
    // Halts at once; its object now belongs to whoever moves it (physics).
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  }
  // Without a goal, avoidance must not invent a speed of its own.
  if (agent.stopped_ || !agent.hasDestination_) ag->desiredSpeed = 0.0f;
}

void NavigationSurface::Finish(NavAgent& agent, float dt) {
  if (agent.crowdIndex_ < 0) return;
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  if (agent.stopped_) {
    agent.velocity_ = {};
    return;
  }
  Transform& t = agent.transform();
  t.SetPosition(FromDetour(ag->npos));
  agent.syncedFrom_ = t.Position();
  agent.velocity_ = FromDetour(ag->vel);
  if (agent.hasDestination_) agent.remaining_ = PathRemaining(*ag, agent.destination_);
  if (agent.updateRotation) TurnTowards(t, agent.velocity_, std::max(0.0f, agent.angularSpeed) * dt);
}

void NavigationSurface::Tick(float dt) {
  EnsureBaked();
  // An agent always leaves in its OnDisable; this only guards against one freed some other way.
  std::erase_if(agents_, [](const Ref<NavAgent>& ref) { return ref.IsEmpty(); });
  if (!crowd_) return;
  for (Ref<NavAgent>& ref : agents_)
    if (NavAgent* agent = ref.Get()) Prepare(*agent);
  if (dt > 0.0f) crowd_->update(dt, nullptr);
  for (Ref<NavAgent>& ref : agents_)
    if (NavAgent* agent = ref.Get()) Finish(*agent, dt);
}

}  // namespace ink
