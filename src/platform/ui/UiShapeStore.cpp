/*
 * Packs the triangles of many slots into two shared arrays, where a slot records the start, count
 * and room of its own range. Keep writes a range, Vertices and Indices read it back, and Forget
 * gives it up. A slot holds something only while its generation and owner match the store's, so
 * BeginFrame can empty the store by moving the generation on, without visiting the slots.
 */
#include "platform/ui/UiShapeStore.h"

#include <algorithm>

namespace ink {

void UiShapeStore::Reserve(ObjectId owner, size_t vertices, size_t indices) {
  owner_ = owner;
  vertices_.reserve(vertices);
  indices_.reserve(indices);
}

void UiShapeStore::BeginFrame() {
  if (!reclaim_) return;
  vertices_.clear();
  indices_.clear();
  if (++generation_ == 0) generation_ = 1;  // 0 is a slot that holds nothing
  abandoned_ = reclaim_ = false;
}

bool UiShapeStore::Holds(const Slot& slot) const {
  const Slot::Place& p = slot.place_;
  return p.generation != 0 && p.generation == generation_ && p.store == owner_;
}

bool UiShapeStore::Keep(Slot& slot, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                        int indexBase) {
  const bool held = Holds(slot);
  Slot::Place& p = slot.place_;
  // Room keeps its first size while the count may shrink: a slot made for 12 vertices can take 8,
  // then 12 again, in place.
  if (held && vertices.size() <= p.vertexRoom && indices.size() <= p.indexRoom) {
    std::copy(vertices.begin(), vertices.end(), vertices_.begin() + p.firstVertex);
    for (size_t i = 0; i < indices.size(); ++i) indices_[p.firstIndex + i] = indices[i] - indexBase;
    p.vertexCount = static_cast<uint32_t>(vertices.size());
    p.indexCount = static_cast<uint32_t>(indices.size());
    return true;
  }
  if (held) abandoned_ = true;
  p = {};
  // Checked before inserting, so the vectors never reallocate here: with room for 100 vertices and
  // 90 used, 12 more are refused.
  if (vertices_.size() + vertices.size() > vertices_.capacity() ||
      indices_.size() + indices.size() > indices_.capacity()) {
    // Without abandoned room a clear would win nothing back, and a full store would be emptied and
    // refilled over and over.
    reclaim_ = abandoned_;
    return false;
  }
  p.store = owner_;
  p.generation = generation_;
  p.firstVertex = static_cast<uint32_t>(vertices_.size());
  p.firstIndex = static_cast<uint32_t>(indices_.size());
  p.vertexCount = p.vertexRoom = static_cast<uint32_t>(vertices.size());
  p.indexCount = p.indexRoom = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (const int i : indices) indices_.push_back(i - indexBase);
  return true;
}

void UiShapeStore::Forget(Slot& slot) {
  if (Holds(slot)) abandoned_ = true;
  slot.place_ = {};
}

std::span<const SDL_Vertex> UiShapeStore::Vertices(const Slot& slot) const {
  if (!Holds(slot)) return {};
  return {vertices_.data() + slot.place_.firstVertex, slot.place_.vertexCount};
}

std::span<const int> UiShapeStore::Indices(const Slot& slot) const {
  if (!Holds(slot)) return {};
  return {indices_.data() + slot.place_.firstIndex, slot.place_.indexCount};
}

}  // namespace ink
