/*
 * Keeps the layer names and the matrix of colliding layers, one 32-bit row per layer. Names
 * resolve to indices by a linear scan, and masks are built from those indices. SetCollision writes
 * both rows of a pair, so the matrix stays symmetric, and raises the version only on a real
 * change.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/engine/Log.h"

namespace ink {

namespace {
bool Valid(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }
// LayerToName returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() {
  names_[kDefault] = "Default";
  collides_.fill(0xFFFFFFFFu);
}

int PhysicsLayers::Define(std::string_view name) {
  if (name.empty()) return -1;
  // Defining a known name again returns its index and uses no second slot.
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 0; i < kMaxLayers; ++i) {
    if (names_[i].empty()) {
      names_[i] = name;
      return i;
    }
  }
  Log::Error("PhysicsLayers: no free layer for '" + std::string(name) + "'");
  return -1;
}

bool PhysicsLayers::DefineAt(int layer, std::string_view name) {
  if (!Valid(layer) || name.empty()) return false;
  int existing = NameToLayer(name);
  // Keeps names unique, since lookup stops at the first match. Repeating a layer's own name is
  // accepted.
  if (existing >= 0 && existing != layer) return false;
  names_[layer] = name;
  return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Free slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kMaxLayers; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const { return Valid(layer) ? names_[layer] : kNoName; }

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("PhysicsLayers: unknown layer '" + std::string(name) + "' left out of a mask");
      continue;
    }
    mask |= LayerMask::Of(layer);
  }
  return mask;
}

void PhysicsLayers::SetCollision(int layerA, int layerB, bool collide) {
  // Bad indices are refused here, not mapped to Default as in Collides, so they cannot alter
  // Default's row.
  if (!Valid(layerA) || !Valid(layerB)) return;
  if (Collides(layerA, layerB) == collide) return;
  if (collide) {
    // For layers 2 and 5, row 2 gains bit 5 and row 5 gains bit 2.
    collides_[layerA] |= 1u << layerB;
    collides_[layerB] |= 1u << layerA;
  } else {
    collides_[layerA] &= ~(1u << layerB);
    collides_[layerB] &= ~(1u << layerA);
  }
  ++version_;
}

bool PhysicsLayers::Collides(int layerA, int layerB) const {
  layerA = Sanitize(layerA);
  layerB = Sanitize(layerB);
  return (collides_[layerA] >> layerB) & 1u;
}

LayerMask PhysicsLayers::CollisionMask(int layer) const { return {collides_[Sanitize(layer)]}; }

}  // namespace ink
