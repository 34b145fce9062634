#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/physics/LayerMask.h"

namespace ink {

// Collision layers by name and the matrix of which layers collide. Layer 0 is "Default"; the game names the
// others at start-up. Every pair collides until told otherwise. A scene object's Layer() is an index here.
class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr int kDefault = 0;

  PhysicsLayers();

  // The index of `name`, defining it at the lowest free index when it is new; -1 when the name is empty or
  // all 32 layers are taken.
  int Define(std::string_view name);
  // Names the layer at a fixed index (scene data may rely on the number); false when the index is out of range
  // or the name already belongs to another layer.
  bool DefineAt(int layer, std::string_view name);

  int NameToLayer(std::string_view name) const;  // -1 when unknown
  const std::string& LayerToName(int layer) const;  // empty when unnamed or out of range
  // Unknown names are logged and left out, so a typo in scene data shows up instead of silently matching.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  void SetCollision(int layerA, int layerB, bool collide);  // symmetric
  bool Collides(int layerA, int layerB) const;
  LayerMask CollisionMask(int layer) const;  // the layers that `layer` collides with

  // Bumped by every change of the matrix, so the world knows when to filter existing contacts again.
  uint64_t Version() const { return version_; }

  // A layer index as the physics uses it: indices outside 0..31 count as Default.
  static int Sanitize(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : kDefault; }

 private:
  std::array<std::string, kMaxLayers> names_;
  std::array<uint32_t, kMaxLayers> collides_;  // row per layer: bit j set when it collides with layer j
  uint64_t version_ = 0;
};

}  // namespace ink
