#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/ObjectId.h"

namespace ink {

// The triangles a canvas's images cut in earlier frames, so that an image that neither moves nor changes is
// copied into the batch instead of being outlined, mitred and triangulated again every frame. Its room is set
// aside when the canvas is built, from the number of images it holds, and it never grows during play: an image
// that finds no room is cut every frame, as it would be without the store.
class UiShapeStore {
 public:
  // Where one image's triangles are kept. A copy holds nothing, so that a cloned image never shares (and
  // overwrites) the original's room.
  class Slot {
   public:
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) {
      place_ = {};
      return *this;
    }

   private:
    friend class UiShapeStore;
    struct Place {
      ObjectId store;
      uint32_t generation = 0;  // 0: holds nothing
      uint32_t firstVertex = 0, vertexCount = 0, vertexRoom = 0;
      uint32_t firstIndex = 0, indexCount = 0, indexRoom = 0;
    };
    Place place_;
  };

  UiShapeStore() = default;
  UiShapeStore(const UiShapeStore&) = delete;
  UiShapeStore& operator=(const UiShapeStore&) = delete;

  // Makes room for this many vertices and indices in all, for the store known as `owner` (its canvas).
  void Reserve(ObjectId owner, size_t vertices, size_t indices);
  // Room that images left behind when they outgrew their slot is only taken back here, between frames, once
  // an image found the store full: every image of the canvas is then cut again once.
  void BeginFrame();

  bool Holds(const Slot& slot) const;
  // Keeps an image's triangles: `indices` count from vertex `indexBase` of the batch they were cut into. The
  // slot is reused when they fit it; false (the slot then holds nothing) when there is no room left.
  bool Keep(Slot& slot, std::span<const SDL_Vertex> vertices, std::span<const int> indices, int indexBase);
  // Empties a slot whose triangles are no longer what its image draws.
  void Forget(Slot& slot);
  // What a slot holds, its indices counted from its first vertex.
  std::span<const SDL_Vertex> Vertices(const Slot& slot) const;
  std::span<const int> Indices(const Slot& slot) const;

 private:
  ObjectId owner_;
  uint32_t generation_ = 1;
  bool abandoned_ = false;  // some room is held by no image
  bool reclaim_ = false;
  std::vector<SDL_Vertex> vertices_;  // filled up to the room set aside, never past it
  std::vector<int> indices_;
};

}  // namespace ink
