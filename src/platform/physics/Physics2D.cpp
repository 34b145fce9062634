/*
 * Answers overlap, cast and layer-name questions against the current physics world. A spatial
 * query first calls Prepare, which brings the world up to date or makes the query come back empty.
 * It then collects candidate fixtures by bounding box, drops those Accept refuses and runs an
 * exact shape test on the rest. Overlap queries return colliders, while casts compare hits by
 * their fraction of the path and keep the smallest. CircleCast without a radius and Raycast both
 * end in Linecast.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace ink {

namespace {

constexpr float kMaxCastDistance = 10000.0f;  // far beyond any level; keeps an "infinite" cast's box finite
// Below this length a direction counts as zero, so the casts do not divide by a vanishing number.
constexpr float kTinyLength = 1e-6f;

// Lets a lambda serve as Box2D's query callback. Its result steers the search: true asks for the
// next fixture, false ends the query.
template <class F>
class QueryAdapter : public b2QueryCallback {
 public:
  explicit QueryAdapter(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

 private:
  F f_;
};

// Box2D compares bounding boxes only, so `f` can be handed fixtures that merely come near the
// area. Each caller has to follow up with an exact test.
template <class F>
void Query(b2World& world, Vec2 lower, Vec2 upper, F f) {
  b2AABB box;
  box.lowerBound = ToB2(lower);
  box.upperBound = ToB2(upper);
  QueryAdapter<F> adapter(std::move(f));
  world.QueryAABB(&adapter, box);
}

// The world brought up to date, or nullptr when none runs.
b2World* Prepare() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Box2D forbids adding or removing fixtures while it steps, so a query made from inside a step
  // gives up here, before Sync.
  if (!world || world->IsStepping()) return nullptr;
  world->Sync();
  return &world->Box2DWorld();
}

Collider2D* Accept(const b2Fixture* fixture, LayerMask mask) {
  Collider2D* c = Collider2D::FromFixture(fixture);
  if (!c || !c->IsAlive()) return nullptr;
  // Sanitize makes an out-of-range layer count as Default: an object on layer 40 is found by a
  // mask holding bit 0. Without it, Contains would reject that object for every mask.
  return mask.Contains(PhysicsLayers::Sanitize(c->Owner().Layer())) ? c : nullptr;
}

b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

b2CircleShape Circle(Vec2 center, float radius) {
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  return circle;
}

bool Overlaps(const b2Shape& probe, const b2Fixture* fixture) {
  // The probe is already in world coordinates, hence the identity transform; only the fixture's
  // shape needs its body's transform.
  return b2TestOverlap(&probe, 0, fixture->GetShape(), 0, Identity(), fixture->GetBody()->GetTransform());
}

bool Contains(const b2Fixture* fixture, Vec2 point) {
  // An edge has no inside of its own, but its radius does.
  if (fixture->GetShape()->GetType() == b2Shape::e_edge) return Overlaps(Circle(point, 0.0f), fixture);
  return fixture->TestPoint(ToB2(point));
}

// A thick edge is a segment with a skin; Box2D's ray test sees the bare segment, so it is swept as a point.
bool IsThickEdge(const b2Fixture* fixture) {
  const b2Shape* shape = fixture->GetShape();
  // A new Box2D edge shape has b2_polygonRadius as its skin. The factor 1.5 keeps such an edge on
  // the ray test and leaves the sweep to visibly thickened ones.
  return shape->GetType() == b2Shape::e_edge && shape->m_radius > 1.5f * b2_polygonRadius;
}

// Moves the probe along `translation` while the fixture stands still. `fraction` is the share of
// the translation covered at first contact. Callers handle a probe that overlaps at the start
// before coming here.
bool Sweep(const b2Fixture* fixture, const b2CircleShape& probe, Vec2 translation, float& fraction, Vec2& point,
           Vec2& normal) {
  b2ShapeCastInput input;
  input.proxyA.Set(fixture->GetShape(), 0);
  input.proxyB.Set(&probe, 0);
  input.transformA = fixture->GetBody()->GetTransform();
  input.transformB = Identity();
  input.translationB = ToB2(translation);
  b2ShapeCastOutput output;
  if (!b2ShapeCast(&output, &input)) return false;
  fraction = output.lambda;
  point = FromB2(output.point);
  normal = FromB2(output.normal);
  return true;
}

Vec2 ClosestPoint(const b2Fixture* fixture, const b2CircleShape& probe) {
  b2DistanceInput input;
  input.proxyA.Set(fixture->GetShape(), 0);
  input.proxyB.Set(&probe, 0);
  input.transformA = fixture->GetBody()->GetTransform();
  input.transformB = Identity();
  // Counts the skins too; an edge's thickness is nothing but its radius.
  input.useRadii = true;
  b2SimplexCache cache;
  // Marks the cache as empty, so b2Distance does not start from uninitialised data.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return FromB2(output.pointA);
}

RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, Vec2 centroid, float fraction, float length) {
  RaycastHit2D hit;
  hit.collider = c;
  hit.object = &c->Owner();
  hit.point = point;
  hit.normal = normal;
  hit.centroid = centroid;
  hit.fraction = fraction;
  hit.distance = fraction * length;
  return hit;
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  b2World* world = Prepare();
  if (!world) return nullptr;
  const b2CircleShape probe = Circle(center, std::max(radius, 0.0f));
  const Vec2 extent{probe.m_radius, probe.m_radius};
  Collider2D* found = nullptr;
  Query(*world, center - extent, center + extent, [&](b2Fixture* f) {
    Collider2D* c = Accept(f, mask);
    if (c && Overlaps(probe, f)) found = c;
    // Stops at the first match. Which collider that is depends on Box2D's search order, not on how
    // near it lies.
    return found == nullptr;
  });
  return found;
}

size_t Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
  b2World* world = Prepare();
  if (!world) return 0;
  // Duplicates are looked for from here on only. A collider made of several fixtures is added once
  // per call, but one left in `out` by an earlier call is added and counted again.
  const size_t first = out.size();
  const b2CircleShape probe = Circle(center, std::max(radius, 0.0f));
  const Vec2 extent{probe.m_radius, probe.m_radius};
  Query(*world, center - extent, center + extent, [&](b2Fixture* f) {
    Collider2D* c = Accept(f, mask);
    if (c && Overlaps(probe, f) && std::find(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), c) == out.end())
      out.push_back(c);
    return true;
  });
  return out.size() - first;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  b2World* world = Prepare();
  if (!world) return nullptr;
  const Vec2 extent{b2_linearSlop, b2_linearSlop};
  Collider2D* found = nullptr;
  Query(*world, point - extent, point + extent, [&](b2Fixture* f) {
    Collider2D* c = Accept(f, mask);
    if (c && Contains(f, point)) found = c;
    return found == nullptr;
  });
  return found;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
  // The negated test also sends a NaN radius to the line cast.
  if (!(radius > 0.0f)) return Linecast(origin, origin + direction.Normalized() * std::max(distance, 0.0f), mask);
  b2World* world = Prepare();
  if (!world) return {};
  const b2CircleShape probe = Circle(origin, radius);
  const float length = direction.Length();
  const Vec2 extent{radius, radius};
  RaycastHit2D best;
  // Must come before the division by `length` below. Any one overlapping collider will do,
  // reported at distance 0 with a normal from its closest point towards the circle's centre.
  if (length < kTinyLength || !(distance > 0.0f)) {
    Query(*world, origin - extent, origin + extent, [&](b2Fixture* f) {
      Collider2D* c = Accept(f, mask);
      if (!c || !Overlaps(probe, f)) return true;
      const Vec2 point = ClosestPoint(f, probe);
      best = MakeHit(c, point, (origin - point).Normalized(), origin, 0.0f, 0.0f);
      return false;
    });
    return best;
  }
  const Vec2 dir = direction / length;
  // Hit fractions refer to this capped span, not to the requested distance: an infinite cast that
  // hits at 0.5 reports a distance of 5000.
  const float span = std::min(distance, kMaxCastDistance);
  const Vec2 translation = dir * span;
  const Vec2 end = origin + translation;
  const Vec2 lower{std::min(origin.x, end.x), std::min(origin.y, end.y)};
  const Vec2 upper{std::max(origin.x, end.x), std::max(origin.y, end.y)};
  // Real fractions lie in 0..1, so the first hit always replaces this.
  float bestFraction = 2.0f;
  Query(*world, lower - extent, upper + extent, [&](b2Fixture* f) {
    Collider2D* c = Accept(f, mask);
    if (!c) return true;
    if (Overlaps(probe, f)) {
      // The first collider found overlapping the start wins. Later ones fail this check, and no
      // sweep can get below 0. The normal simply opposes the motion.
      if (bestFraction > 0.0f) {
        bestFraction = 0.0f;
        best = MakeHit(c, ClosestPoint(f, probe), -dir, origin, 0.0f, span);
      }
      return true;
    }
    float fraction = 0.0f;
    Vec2 point{}, normal{};
    if (Sweep(f, probe, translation, fraction, point, normal) && fraction < bestFraction) {
      bestFraction = fraction;
      // The centroid is the circle's centre at contact, while `point` is where the surfaces meet.
      // A translation of 10 and a fraction of 0.3 put the centre 3 units from the origin.
      best = MakeHit(c, point, normal, origin + translation * fraction, fraction, span);
    }
    return true;
  });
  return best;
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  b2World* world = Prepare();
  if (!world) return {};
  const Vec2 delta = end - start;
  const float length = delta.Length();
  RaycastHit2D best;
  if (length < kTinyLength) {
    // A segment this short has no direction, so the hit carries a zero normal.
    if (Collider2D* c = OverlapPoint(start, mask)) best = MakeHit(c, start, {}, start, 0.0f, 0.0f);
    return best;
  }
  const Vec2 dir = delta / length;
  const Vec2 lower{std::min(start.x, end.x), std::min(start.y, end.y)};
  const Vec2 upper{std::max(start.x, end.x), std::max(start.y, end.y)};
  const b2CircleShape point = Circle(start, 0.0f);
  float bestFraction = 2.0f;
  Query(*world, lower, upper, [&](b2Fixture* f) {
    Collider2D* c = Accept(f, mask);
    if (!c) return true;
    if (Contains(f, start)) {
      if (bestFraction > 0.0f) {
        bestFraction = 0.0f;
        best = MakeHit(c, start, -dir, start, 0.0f, length);
      }
      return true;
    }
    float fraction = 0.0f;
    Vec2 at{}, normal{};
    bool hit = false;
    if (IsThickEdge(f)) {
      // Sweeping by the whole `delta` gives a fraction on the same scale as the ray test's, so the
      // two can be compared.
      hit = Sweep(f, point, delta, fraction, at, normal);
    } else {
      b2RayCastInput input;
      input.p1 = ToB2(start);
      input.p2 = ToB2(end);
      input.maxFraction = 1.0f;
      b2RayCastOutput output;
      hit = f->RayCast(&output, input, 0);
      if (hit) {
        fraction = output.fraction;
        normal = FromB2(output.normal);
        // The ray test returns no point, so it is worked out here: from x = 2 to x = 10, a
        // fraction of 0.25 lands on x = 4.
        at = start + delta * fraction;
      }
    }
    if (hit && fraction < bestFraction) {
      bestFraction = fraction;
      best = MakeHit(c, at, normal, at, fraction, length);
    }
    return true;
  });
  return best;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  // The cap keeps the end point finite for an infinite distance; a negative distance becomes 0.
  return Linecast(origin, origin + direction.Normalized() * std::min(std::max(distance, 0.0f), kMaxCastDistance), mask);
}

int Physics2D::NameToLayer(std::string_view name) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->Layers().NameToLayer(name) : -1;
}

LayerMask Physics2D::GetMask(std::initializer_list<std::string_view> names) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Without a world the mask is empty, and a query given it matches nothing.
  return world ? world->Layers().GetMask(names) : LayerMask{};
}

}  // namespace ink
