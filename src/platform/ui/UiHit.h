#pragma once

namespace ink {

class SceneObject;
class UiSelectable;

// What the pointer is over: the top-most UI object that takes it, and the control that answers for it (the
// nearest enabled selectable on it or above it; null over a plain panel). Raw pointers: this frame only.
struct UiHit {
  SceneObject* object = nullptr;
  UiSelectable* selectable = nullptr;
  bool blockedByCanvas = false;  // no element was hit, but a canvas that blocks what lies below covers the point

  bool Any() const { return object != nullptr; }
};

}  // namespace ink
